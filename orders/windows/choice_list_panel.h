#pragma once
// The order window's choice panel (TelaCon): one list of values, with a code beside each
// value where the list has codes, offered over the pages for the field that asked for it.
#include "orders/store/order_choice_lists.h"

#include <QFrame>
#include <initializer_list>
#include <optional>

class QPushButton;
class QTableWidget;

class ChoiceListPanel : public QFrame {
    Q_OBJECT
public:
    explicit ChoiceListPanel(QWidget* parent);

    QTableWidget* grid() const { return GridCon; }
    // The rows under their column caption (NOME and CODIGO when there are codes), the first
    // current, shown at `at` with the focus on the list.
    void showList(const QString& column, const QStringList& values, const QStringList& codes, const QPoint& at);
    // The value and the code of the current row (nullopt / empty when there is none).
    std::optional<QString> currentChoice() const;
    QString currentCode() const;

signals:
    // "SELECIONAR" or a double click; "CANCELAR".
    void selectRequested();
    void cancelRequested();

private:
    QTableWidget* GridCon = nullptr;
    QPushButton* SpeedButton16 = nullptr; // "SELECIONAR"
    QPushButton* SpeedButton17 = nullptr; // "CANCELAR"
};

// A page's part of the panel's outcome, over `fields` (the page's own controls the panel
// fills): the one the outcome names takes its text when it writes, the one it names for the
// focus takes the focus. The window hands the outcome to every page.
void takeChoiceInto(const OrderChoiceOutcome& o, std::initializer_list<QWidget*> fields);
