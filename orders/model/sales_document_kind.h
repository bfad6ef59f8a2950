#pragma once
#include "data/schema_catalogue.h"

#include <QString>

// What sets one kind of sales document apart (orders, quotes, warranties, bonus orders): its
// tables, its number register and where that lives, where numbering starts, how messages and
// titles name it, which pages and buttons its window has and which print recipes it uses. The
// rules (numbering, storage, calculation, copies, deletion) are written once over this
// description; no other file names a document table.
//
// A table a kind does not have is an empty name: code that needs it checks `has()` and says so
// (DbError through `require()`), never falling back to the order's table.
struct SalesDocumentKind {
    enum class Base {
        LastRegisterRow, // the register's highest number
        HighestHeader,   // the highest number among the stored headers
    };
    // Which set of print recipes (layouts, file prefixes, hand-off) serves the kind.
    enum class Print { Order, Quote, Warranty, Bonus };

    // Which of the shared pages the entry window shows.
    struct Pages {
        bool header = true;
        bool items = true;
        bool finish = true;
    };
    // Commands that exist for some kinds only.
    struct Buttons {
        bool programmedDate = false;  // programmed orders (PROGRAMADO, DATAPROGRAMACAO)
        bool complement = false;      // the order complement / cancellation panel
        bool convertToOrder = false;  // "TRANSFORMA EM PEDIDO"
        bool situation = false;       // the document's situation row
        bool sendToCompany = false;   // sent-mail marks of the batch sender
        bool invoices = false;        // invoice rows (NfPed) and their reversal
    };

    QString headerTable;          // CapPed
    QString itemTable;            // ImpPed
    QString discountTable;        // PerMul: the item discount chains
    QString finalDiscountTable;   // PerMulFin: the document discount chain
    QString invoiceDiscountTable; // PERMULNF: the invoiced share's chains (TIPO 1 PD, 2 PF)
    QString complementTable;      // PedCom
    QString situationTable;       // SitPed
    QString invoiceTable;         // NfPed
    // Debts, commissions, their split and the customer history hang on its number (DEBCLI,
    // COMVEN, RATCOM, HISCLI), and go with it.
    bool accounts = false;
    // Its calculation applies the invoiced share (PERNFPF) with the share's chains.
    bool invoicedShare = false;
    QString numberColumn;         // PEDIDO, in the header and in the register
    DbId headerDatabase = DbId::Main;
    DbId situationDatabase = DbId::Trans;
    QString numberTable;          // CONTPED
    DbId numberDatabase = DbId::Trans;
    Base base = Base::LastRegisterRow;
    QString inUseColumn;          // SEL
    // "DO PEDIDO": the document as the messages name it; "PEDIDO" alone.
    QString messageNoun;
    QString noun;
    QString entryTitle;           // "Inclusão de pedidos - 037"
    QString itemsTitle;           // "Itens do pedido - 040"
    // Where its XML copies go below the copy folder: empty for orders; each twin its own, since
    // the copies share their file names and a restore reads one kind's files only.
    QString copySubfolder;
    Pages pages;
    Buttons buttons;
    Print print = Print::Order;

    // How its calculation rounds and what it leaves out: the order's rules by default, the
    // quote's where its calculation works otherwise.
    struct Calculation {
        bool exactDecimal = false;      // percentage steps on the exact decimal value, totals in fixed point
        bool discountPerUnit = false;   // each discount adds R(R(b × p/100) × q) to the discount total
        bool zeroRowsInDes = false;     // a line's 0 % rows are listed in its DES too
        bool outletRule = true;         // outlet products (ATIVADO 3) take no discount
        bool companyIpiSwitch = true;   // the company's IPIINCIDE "S" turns IPI off
        bool agilizar = true;           // the window's Agilizar box skips the calculation
        bool valueOnItemsPage = false;  // the running total goes to the items page (TotPedItem)
    };
    Calculation calculation;
    // Its totals page: the order's "Cálculo" with the sales policy, the value check and the
    // programming, or the company's two checks only; how the remarks are stored.
    struct Finish {
        bool policyChecks = true;      // PolVen, the payment-condition policy, the programming
        bool notesOnChange = false;    // the remarks written at every change (else on leaving)
        bool cifClearsRedispatch = false; // freight "CIF" or "CIF PAGO" puts 0 in the redispatch
        bool pendingOnEntry = false;   // entering a carrier, freight or payment field marks it uncalculated
        QString calculateCaption = QStringLiteral("Cálculo");
    };
    Finish finish;

    // True when the kind has `table` (one of the fields above).
    static bool has(const QString& table) { return !table.isEmpty(); }
    // The table, or a DbError naming what this kind lacks ("O documento (ORÇAMENTO) não tem ...").
    const QString& require(const QString& table, const char* what) const;

    static const SalesDocumentKind& order();
    static const SalesDocumentKind& quote();
    // The other twins' profiles, for the code that reads their rows beside an order (a
    // customer's open warranties) until their own windows are built on them.
    static const SalesDocumentKind& warranty();
    static const SalesDocumentKind& bonus();
};
