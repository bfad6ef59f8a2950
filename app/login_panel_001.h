#pragma once
#include "app/login.h"

#include <QFrame>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The login panel `TelUsuSen` that floats over the main window: the users' grid, the password
// box (capitals, six characters) and "Cancela". The window checks the password and logs in.
class LoginPanel001 : public QFrame {
public:
    explicit LoginPanel001(QWidget* parent);

    // The users in the grid, the first one chosen.
    void showUsers(const QList<Login::User>& users);
    // The user of the chosen row, or nothing when no row is chosen.
    std::optional<int> chosenUser() const;
    // The password box emptied without a change being told.
    void clearPassword();
    // The panel's own keys and clicks, previewed by the window; true when taken.
    bool panelEvent(QObject* o, QEvent* e);

    QTableView* DBGrid2 = nullptr;
    QLineEdit* PassTxtUsu = nullptr;
    QPushButton* SpeedButtonCancela = nullptr;

private:
    QStandardItemModel* users_ = nullptr;
};
