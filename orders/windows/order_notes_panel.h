#pragma once
// One of the order window's two customer-notes panels (TelaCliObs on the header page,
// TelaCliObs2 over the window): the customer's note for a company, stored, deleted or handed
// over to the order's note by its own buttons.
#include <QFrame>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class OrderCustomerNotes;
class TDMTab;

class OrderNotesPanel : public QFrame {
    Q_OBJECT
public:
    // `second`: the panel over the window (its controls named ...2 and the second set of buttons).
    OrderNotesPanel(TDMTab& dm, OrderCustomerNotes& notes, bool second, const QString& title, QWidget* parent);

    // The customer whose notes the buttons store and delete, as the window holds it then.
    void setCustomer(std::function<int()> customer) { customer_ = std::move(customer); }
    // A note shown at `at` with the focus on its text.
    struct Note {
        QString company; // Rep
        QString companyName;
        QString text;
        bool apresenta = false;
        bool trans = false;
    };
    void showNote(const Note& n, const QPoint& at);

signals:
    // "SAIR": the panel hid itself.
    void closed();
    // "Transfere": the note's text into the order's note.
    void transferRequested(const QString& text);

private:
    void build(bool second, const QString& title);
    // "GRAVAR", "Deletar" and "F2".
    void save();
    void remove();
    void chooseCompany();
    int company();
    int customer() const;

    TDMTab& dm_;
    OrderCustomerNotes& notes_;
    std::function<int()> customer_;
    QLineEdit* Rep = nullptr;
    QToolButton* F2 = nullptr;
    QLabel* LRObs = nullptr;
    QPlainTextEdit* CliObs = nullptr;
    QCheckBox* Trans = nullptr;
    QCheckBox* ApresCliObs = nullptr;
    QPushButton* Gravar = nullptr;
    QPushButton* Deletar = nullptr;
    QPushButton* Sair = nullptr;
    QPushButton* Transfere = nullptr;
};
