#pragma once
#include "app/customer_list.h"

class WindowRegistry;

// What the panels over the customer list (notes, group, contacts, numbers, debts) need of the
// main window. The main window implements it; tests drive the panels through a small host of
// their own over a real customer list.
class CustomerPanelHost {
public:
    virtual ~CustomerPanelHost() = default;
    // The row of the customer list that has the focus (ok is false when the list is empty).
    virtual CustomerList::Row currentCustomer() = 0;
    // TakeCurrentCustomerCode: CodCliGuarda := the current customer's code (0 when none).
    virtual int takeCurrentCustomer() = 0;
    // Stands the customer list on `code` again.
    virtual void RelocateCustomer(int code) = 0;
    // A panel closed: the focus goes to the group panel's grid when `toGroupGrid` and that
    // panel is visible, otherwise to the customer grid.
    virtual void panelClosed(bool toGroupGrid) = 0;
    // CheckSystemUserCnpj: makes the current customer the current row of QCli. Throws DbError.
    virtual void checkSystemUserCnpj() = 0;
    // Where the panels find the windows they open (the company look-up, the order detail,
    // the e-mail window).
    virtual WindowRegistry& registry() = 0;
};
