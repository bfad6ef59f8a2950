#pragma once
#include <QString>

class QWidget;
class WindowRegistry;

// The customer the panels work on: the current row of the main window's customer list, or
// the customer shown in the customer registry.
struct PanelCustomer {
    bool ok = false; // false when there is none
    int code = 0;
    QString nome, cgc, cidade, uf;
    int codVen = 0;

    // "Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"
    static QString missingMessage();
};

// The window fields the notes and debts panels keep their state in: the session's for the
// main window (other windows read them), the customer registry's own for it.
struct CustomerPanelFields {
    int& CodCli;  // the customer whose note or debts are shown
    int& CodRep;  // the company of the note shown
    int& CicloOk; // 1 once the debts grid has had the focus since the company field was entered
};

// What the panels over a customer (notes, debts, group, contacts, numbers) need of the window
// that holds them. Tests drive the panels through small hosts of their own.
class CustomerPanelHost {
public:
    virtual ~CustomerPanelHost() = default;
    virtual PanelCustomer shownCustomer() = 0;
    virtual CustomerPanelFields panelFields() = 0;
    // A panel closed: the main window puts the focus in the group panel's grid when
    // `toGroupGrid` and that panel is visible, otherwise in the customer grid; the customer
    // registry goes back to its main panel.
    virtual void panelClosed(bool toGroupGrid) = 0;
    // Where the panels find the windows they open (the company look-up, the order detail).
    virtual WindowRegistry& registry() = 0;
    // TakeCurrentCustomerCode: the main window keeps its current customer (CodCliGuarda)
    // around a look-up that may move its list, and RelocateCustomer stands the list on it again.
    virtual int takeCurrentCustomer() { return shownCustomer().code; }
    virtual void RelocateCustomer(int code) { (void)code; }
    // CheckSystemUserCnpj: makes the customer the data module's current one. Throws DbError.
    virtual void checkSystemUserCnpj() {}
};

// Shows a panel where its window put it: one the window's layout places as it is, one floating
// over its parent at the parent's top left (as large as the parent when `fillParent`).
void showCustomerPanel(QWidget* panel, bool fillParent);
