#pragma once
#include "data/schema_catalogue.h"

#include <QString>

// What sets one kind of sales document apart (orders, quotes, warranties, bonus orders): its
// tables, its number register and where that lives, and where numbering starts. The rules
// (numbering, header storage) are written once over this description.
struct SalesDocumentKind {
    enum class Base {
        LastRegisterRow, // the register's highest number
        HighestHeader,   // the highest number among the stored headers
    };

    QString headerTable;   // CapPed
    QString itemTable;     // ImpPed
    QString discountTable; // PerMul
    QString numberColumn;  // PEDIDO, in the header and in the register
    DbId headerDatabase = DbId::Main;
    QString numberTable;   // CONTPED
    DbId numberDatabase = DbId::Trans;
    Base base = Base::LastRegisterRow;
    QString inUseColumn;   // SEL
    // "DO PEDIDO": the document as the messages name it.
    QString messageNoun;

    static const SalesDocumentKind& order();
    static const SalesDocumentKind& quote();
};
