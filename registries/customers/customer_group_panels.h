#pragma once
#include <QFrame>

class CustomerPanelHost;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SharedQueryModel;
class TDMTab;

// A panel over the customer list: a title, one read-only grid and a return button; the
// button and Esc in the grid hide it and hand the focus back (to the group grid when
// `toGroupGrid` and the group panel is open).
class ListPanel : public QFrame {
    Q_OBJECT
public:
    void RetornaClick();

protected:
    struct Names {
        const char* panel;
        const char* title;
        const char* grid;
        const char* returnButton;
    };
    ListPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent, const Names& names, const QString& title,
              bool toGroupGrid);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shown at (left, top) of the page control, as large as it leaves room for, first row focused.
    void showAt(int left, int top);

    TDMTab& dm_;
    CustomerPanelHost& host_;
    QLabel* title_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* return_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;

private:
    bool toGroupGrid_;
};

// The group panel `TelaGru` over the customer list: the other customers of a group, blocked
// and potential ones in red. "Num. cliente nas representadas" asks for the numbers panel of
// the row under the cursor (the main window connects numbersRequested).
class GroupPanel : public ListPanel {
    Q_OBJECT
public:
    GroupPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent);

    QLabel* Label29 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* Retorna = nullptr;
    QPushButton* SpeedButton34 = nullptr; // "Num. cliente nas representadas"

    // Fills the list for the group (its code as text) and shows the panel with the grid
    // focused. False, and nothing shown, when the text is no group code or the reading fails.
    bool ShowCustomerGroupPanel(const QString& group);
    // "Grupo(F8)": the current customer's group, read afresh; any failure tells
    // "NÃO HÁ GRUPO PARA ESTE CLIENTE".
    void openForCurrentCustomer();

    void SpeedButton34Click();

    QStandardItemModel* model() const { return model_; }

signals:
    void numbersRequested(int customerCode);

private:
    QStandardItemModel* model_ = nullptr;
};

// The contacts panel `TelaContatos`: the current customer's contacts through `QContatos`.
class ContactsPanel : public ListPanel {
    Q_OBJECT
public:
    ContactsPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent);

    QLabel* Titulo = nullptr;
    QTableView* DBGridItem = nullptr;
    QPushButton* Retorna = nullptr;

    // Reads the current customer's contacts and shows the panel; with no customer (or a
    // failed reading) "Não há contatos para este cliente" and nothing shown.
    void ShowCustomerContacts();

    SharedQueryModel* model() const { return model_; }

private:
    SharedQueryModel* model_ = nullptr;
};

// The panel `TelaNumCli`: the customer's code at each represented company. Closing it sends
// the focus back to the group grid when the group panel is open.
class NumbersPanel : public ListPanel {
    Q_OBJECT
public:
    NumbersPanel(TDMTab& dm, CustomerPanelHost& host, QWidget* parent);

    QLabel* Titulo = nullptr;
    QTableView* DBGridNumCli = nullptr;
    QPushButton* SpeedButton18 = nullptr; // "Retorna"

    // A failed reading shows the database's message and leaves the panel as it was.
    void ShowCustomerNumbers(int customerCode);
    void SpeedButton18Click() { RetornaClick(); }

    QStandardItemModel* model() const { return model_; }

private:
    QStandardItemModel* model_ = nullptr;
};
