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
    // --- the footer's commands: copies, conversion, cancellation, PDF copy, mail, workbook ---
    // The defaults are the order's; a twin sets its own below its profile.
    // The table of the cancellation date (PEDIDO, DATCANPED); empty: the complement row.
    QString cancellationTable;
    // "GRAVA" with nobody chosen stores CANCELADO 3 instead of being refused.
    bool cancelWithoutChoice = false;
    // A copy keeps the source's buyer instead of taking the new customer's contact.
    bool copyKeepsBuyer = false;
    // The mail's line before the number, and the subject of the second mail to the company
    // (empty: the kind sends none).
    QString mailLine = QStringLiteral(" Pedido nr: ");
    QString companyMailSubject;
    // The PDF copy: the setting file at the root naming its folder, the copy's name prefix and
    // the message of a copy made.
    QString pdfCopySetting = QStringLiteral("ArqConPas.TXT");
    QString pdfCopyPrefix = QStringLiteral("PED_");
    QString pdfCopyDone = QStringLiteral("COPIA E F E T I V A D A !!! Para: ");
    // The first cell of its workbook, before the number, and the workbook's file name stem.
    QString sheetTitle = QStringLiteral("Pedido: ");
    QString sheetFile = QStringLiteral("Pedido_");
    // The table holding the cancellation date.
    const QString& cancellationDates() const { return cancellationTable.isEmpty() ? complementTable : cancellationTable; }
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
