#pragma once
#include "registries/customers/customer_mark_list.h"

#include <functional>

class TDMTab;

// The rules of "Associa clientes a um grupo": the shared mark Selecionado of CLIENTE, the chosen
// group written into every marked customer, and the lists the window shows. A mark is one
// update in the connection's automatic commit; the group goes to all marked customers in one
// transaction, so a failure changes none of them.
class GroupAssignment {
public:
    explicit GroupAssignment(TDMTab& dm);

    CustomerMarkList& list() { return list_; }
    const CustomerMarkList& list() const { return list_; }
    int CodGru = 0; // the chosen group, 0 = none

    // The window's resting list: active and blocked customers, table order, no filter.
    void showActive();
    void showMarked();
    void showGroup();

    // A click on a row: the mark flips; true when a customer already in a group was marked
    // (the window warns, the mark is set all the same). The list is read again and stands on it.
    bool toggle(int codigo);
    // Writes CodGru into every marked customer; false (nothing written) with no group chosen.
    // The list then holds the marked customers. Throws DbError with nothing written.
    bool assign();
    // Runs before each customer's update of assign() (a second workstation in the tests).
    std::function<void(int codigo)> beforeRow;
    // Clears every mark (also other windows' marks: the column is shared).
    void clearMarks();

private:
    TDMTab& dm_;
    CustomerMarkList list_;
};
