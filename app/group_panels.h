#pragma once
#include <QFrame>

class CustomerPanelHost;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class SharedQueryModel;
class TDMTab;
struct Session;

// The group panel `TelaGru` over the customer list: the other customers of a group, blocked
// and potential ones in red. "Num. cliente nas representadas" asks for the numbers panel of
// the row under the cursor (the main window connects numbersRequested).
class GroupPanel : public QFrame {
    Q_OBJECT
public:
    GroupPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent);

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

    void RetornaClick();
    void SpeedButton34Click();

    QStandardItemModel* model() const { return model_; }

signals:
    void numbersRequested(int customerCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDMTab& dm_;
    CustomerPanelHost& host_;
    QStandardItemModel* model_ = nullptr;
};

// The contacts panel `TelaContatos`: the current customer's contacts through `QContatos`.
class ContactsPanel : public QFrame {
    Q_OBJECT
public:
    ContactsPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent);

    QLabel* Titulo = nullptr;
    QTableView* DBGridItem = nullptr;
    QPushButton* Retorna = nullptr;

    // Reads the current customer's contacts and shows the panel; with no customer (or a
    // failed reading) "Não há contatos para este cliente" and nothing shown.
    void ShowCustomerContacts();
    void RetornaClick();

    SharedQueryModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDMTab& dm_;
    CustomerPanelHost& host_;
    SharedQueryModel* model_ = nullptr;
};

// The panel `TelaNumCli`: the customer's code at each represented company. Closing it sends
// the focus back to the group grid when the group panel is open.
class NumbersPanel : public QFrame {
    Q_OBJECT
public:
    NumbersPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent);

    QLabel* Titulo = nullptr;
    QTableView* DBGridNumCli = nullptr;
    QPushButton* SpeedButton18 = nullptr; // "Retorna"

    // A failed reading shows the database's message and leaves the panel as it was.
    void ShowCustomerNumbers(int customerCode);
    void SpeedButton18Click();

    QStandardItemModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDMTab& dm_;
    CustomerPanelHost& host_;
    QStandardItemModel* model_ = nullptr;
};
