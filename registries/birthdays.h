#pragma once
#include "registries/birthdays_store.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTableView;
class SharedQueryModel;
class TDMTab;

// The birthday panel `TelAni` the main window lays over its page control: the grid `DBGrid3`
// on `QContatos`, "Enviar email", "Para copiar contatos e email de todos" with its memo, and
// "Retorna". The main window calls ShowTodaysBirthdays() after start (or after a login) and
// sends the focus back to DBGrid3 while the panel is visible.
class BirthdayPanel : public QWidget {
    Q_OBJECT
public:
    explicit BirthdayPanel(QWidget* parent = nullptr);

    QTableView* DBGrid3 = nullptr;
    QPlainTextEdit* MemoContato = nullptr;
    QPushButton* SpeedButton19 = nullptr; // "Enviar email"
    QPushButton* SpeedButton20 = nullptr; // "Para copiar contatos e email de todos"
    QPushButton* Retorna = nullptr;

    // Loads today's birthdays and shows the panel (at its parent's top left, the grid
    // focused) when `session().RecAni` is set and there is one. Returns whether it is shown.
    bool ShowTodaysBirthdays(const QDate& today = QDate::currentDate());

    // "Enviar email": the common e-mail window to the contact of the grid's current row.
    void SpeedButton19Click();
    void SpeedButton20Click();
    void RetornaClick();

signals:
    // "Retorna" (or Esc in the grid) hid the panel: the customer grid takes the focus.
    void returned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SharedQueryModel* model_ = nullptr;
    QDate day_;
};
