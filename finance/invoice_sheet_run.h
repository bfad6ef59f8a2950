#pragma once
#include "finance/invoice_posting.h"
#include "finance/posting_reads.h"
#include "finance/sheet_run.h"
#include "registries/excel_import_store.h"

#include <QString>
#include <functional>
#include <optional>

class InvoicePostingFields;
class OrderPostingList;
class TDMTab;

// "Baixa pelo excel" of the posting window: each row of a sheet of invoiced orders is posted
// against its order as the panel would post it, or (ticked) the invoice of its order dated on
// its invoicing date is reversed. Each row is one unit, whole or not at all; a row that cannot be
// done becomes a line of the failure workbook and the run goes on with the next one.
class InvoiceSheetRun {
public:
    enum Field {
        CodRep = 1, NomeCliente, CnpjCliente, Pedido, OrdCom, ValFat, PerCom, NotaFiscal, DatFat, DatPagCom, QtdBaix
    };
    // IMPBAIEXC, local database.
    static ExcelColumnMap::Definition mapDefinition();
    static QString failureTitle() { return QStringLiteral("PEDIDOS COM ERRO AO IMPORTAR"); }

    // The window's order list and posting fields: the run fills them as the row's order is
    // taken.
    InvoiceSheetRun(TDMTab& dm, OrderPostingList& list, InvoicePostingFields& fields, FailureBook& failures)
        : dm_(dm), reads_(dm), list_(list), fields_(fields), failures_(failures)
    {
    }

    // The texts of a row's fields.
    struct Row {
        QString codRepExc, nomeCliExc, cnpjExc, pedidoExc, ordComExc, valFatExc, perComExc, notFisExc, datFatExc,
            datPagComFatExc, qtdBaiExc;
    };
    static Row read(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int gridRow);

    // A sheet value as the posting takes it (a person's amount), written "00000000,00"
    // ("1.234,5" and "1234,5" give "00001234,50", an empty cell "00000000,00"); nullopt when it
    // does not read ("1234.5").
    static std::optional<QString> normalisedValue(const QString& text);
    // A percentage with a comma the same way; one without stays as it is.
    static QString normalisedPercent(const QString& text);

    enum class RowResult { Posted, Reversed, Refused };
    struct RowOutcome {
        RowResult result = RowResult::Refused;
        int pedido = 0;       // the order the row named (0: none found)
        QString failure;      // the failure line's text
        InvoicePosting::Outcome posting;
    };
    // One row (its values as read); a refusal is added to the failure workbook.
    RowOutcome process(Row row, bool reverse);

    struct Options {
        QString inicio;      // the first data row as typed
        bool reverse = false;
    };
    struct Outcome : SheetRun::Walk {
        int done = 0, refused = 0;
        QString failureFile; // the failure workbook shown after the run, when it refused rows
    };
    // The rows from the first data row to the grid's last; messages through Messages.
    Outcome run(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const Options& o);

    // After each row (the window shows it and keeps painting); true from `cancelled` ends the
    // run after the row.
    std::function<void(int gridRow, const QString& pedidoExc)> progress;
    std::function<bool()> cancelled;

private:
    RowOutcome refuse(RowOutcome out, const Row& row, const QString& text);
    // The orders of the rows from `gridRow` on, a chunk ahead, read before those rows.
    void readAhead(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int gridRow);
    TDMTab& dm_;
    PostingReads reads_;
    int readUpTo_ = 0; // the grid rows before it have their orders read
    OrderPostingList& list_;
    InvoicePostingFields& fields_;
    FailureBook& failures_;
};
