#pragma once
#include "data/schema_catalogue.h"

#include <QString>

// A register of document numbers (CONTPED and its twins, the load orders' CONTORDCAR): where a
// number is held, how the next one is counted, the headers that carry the numbers (a number one
// of them carries is never held again; an open document's in-use mark is theirs) and how the
// messages name what is numbered.
struct NumberRegister {
    enum class Base {
        LastRegisterRow, // the register's highest number
        HighestHeader,   // the highest number among the stored headers
    };

    QString table;  // CONTPED
    QString column; // PEDIDO, in the register and in the headers
    DbId database = DbId::Trans;
    Base base = Base::LastRegisterRow;
    QString noun; // "DO PEDIDO"
    QString headerTable;   // CapPed
    DbId headerDatabase = DbId::Main;
    QString inUseColumn;   // SEL
};
