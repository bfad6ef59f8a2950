#pragma once
#include "registries/customers/customer_mark_list.h"

class TDMTab;

// The rules of "Associa clientes a um grupo": the shared mark Selecionado of CLIENTE, the chosen
// group written into every marked customer, and the lists the window shows. Each row is one
// update in the connection's automatic commit.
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
    // The list then holds the marked customers.
    bool assign();
    // Clears every mark (also other windows' marks: the column is shared).
    void clearMarks();

private:
    TDMTab& dm_;
    CustomerMarkList list_;
};
