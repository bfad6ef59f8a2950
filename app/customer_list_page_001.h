#pragma once
#include "app/customer_list.h"
#include "registries/customers/customer_panel_host.h"

#include <QMetaObject>
#include <QWidget>

class MainMenu001;
class MenuDispatcher;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class SalesDocuments;
class TDMTab;

// The main window's customer tab: the search field over the customer grid, the footer bar of
// entries, the cell viewer, and the panels shown over the list (notes, group, contacts,
// numbers, debts), for which it is the host. The keys the window previews on the grid and the
// search field come here; the window decides where the focus goes.
class CustomerListPage001 : public QWidget, public CustomerPanelHost {
    Q_OBJECT
public:
    // The panels over the list are made at once, over `tabs`; the list itself by buildList.
    CustomerListPage001(TDMTab& dm, CustomerList& list, SalesDocuments& docs, MenuDispatcher& dispatcher,
                        QTabWidget* tabs);

    // The search field, the grid, the footer bar and the cell viewer; the page then goes in
    // the first tab.
    void buildList(MainMenu001& menu);
    QLineEdit* CamPes = nullptr;
    QTableView* DBGridCli = nullptr;
    QFrame* TelaRodaPe2 = nullptr;

    // The grid follows the list's current row; the footer shows its customer.
    void syncGrid();
    void ShowCustomerSituation();
    // The keys previewed on the grid and in the search field; true when taken.
    bool gridKey(QKeyEvent* k);
    bool searchFieldKey(QKeyEvent* k);

    // Cell viewer: the value of a double-clicked cell, "Retorna" and "Copia".
    void SpeedButton22Click();
    void SpeedButton23Click();
    QFrame* TelIma = nullptr;
    QLineEdit* MostraCampo = nullptr;
    QPushButton* SpeedButton22 = nullptr;
    QPushButton* SpeedButton23 = nullptr;

    // The panels over the list, opened by footer entries, by name.
    bool hasPanel(const QString& name) const;
    void showPanel(const QString& name);
    class CustomerNotesPanel* TelaCliObls = nullptr;
    class GroupPanel* TelaGru = nullptr;
    class ContactsPanel* TelaContatos = nullptr;
    class NumbersPanel* TelaNumCli = nullptr;
    class CustomerDebtsPanel* TelaDebCli2 = nullptr;

    // CustomerPanelHost
    PanelCustomer shownCustomer() override;
    CustomerPanelFields panelFields() override;
    int takeCurrentCustomer() override;
    void RelocateCustomer(int code) override;
    void panelClosed(bool toGroupGrid) override;
    void checkSystemUserCnpj() override;
    WindowRegistry& registry() override;

signals:
    // The customer list takes the focus (or the update panel over it keeps it).
    void listFocusWanted();
    // The current customer's situation and group, for the window's footer.
    void situationShown(const CustomerList::Footer& f);

private:
    void actOnListKey(int result);
    void ShowSelectedCell();

    TDMTab& dm_;
    CustomerList& list_;
    SalesDocuments& docs_;
    MenuDispatcher& dispatcher_;
    QTabWidget* tabs_;
    bool settingSearchField_ = false;
    QMetaObject::Connection rowChanged_;
};
