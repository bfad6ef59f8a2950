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

    // The items window worked on as a set (040 and its twins): its registry name and what the
    // twin's window lacks or does otherwise.
    struct ItemsWindow {
        QString name;                          // "TRepForDet040"
        bool marks = true;                     // the deletion mark column (CODESC) and its deletions
        bool complementToColour = true;        // Enter carries the complement into the colour
        bool sizeTotal = true;                 // the grid's size total beside the sizes
        bool rateByClass = true;               // the simple discount for one class only
        bool tidyRenumbers = true;             // "Arruma " renumbers and cleans; else it cleans the texts
        bool complementIntoDescription = true; // "Coloca comp. na descrição"
        bool modeless = false;                 // shown without waiting: each activation reads again
        bool refusesMinimise = false;          // "Vc não tem permissão para minimizar"
        bool repairTakesRates = false;         // the registry repair takes IPI and ST for every item found
        bool sizesByPosition = false;          // only the product's size positions titled and open
        bool chainStepRecalculatesAll = false; // a step added to one chain recalculates every item
    };
    ItemsWindow itemsWindow;
    // The best-seller list: any registry row makes a product exist (else only state 0), and
    // its import passes rows it took before without a word.
    bool rankingAnyState = false;
    bool rankingQuietOnTaken = false;
    // The workbook import of items.
    struct ExcelImport {
        int mapFields = 7;            // the map's rows read (the order's seventh: a discount list)
        bool addsToDuplicates = true; // the option to add a product met again to its line, and its question
        bool freeItems = false;       // unchecked products filed as "INEXISTE" when asked
        bool wholeQuantities = false; // a quantity must be a whole number
        bool datedDiscounts = false;  // the product's dated discount applies, listed while its date runs
        bool tablePriceWhenUnmapped = false; // no price column: the reference's table price first
        bool productPolicy = false;   // the product's sales policy (POLVEN by CODPRO) sets the discount
        bool customerStOverSheet = false; // the company's ST for the customer beats the sheet's
    };
    ExcelImport excelImport;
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
