#pragma once
#include "finance/instalment_settlement.h"
#include "finance/posting_reads.h"
#include "finance/sheet_run.h"
#include "registries/excel_import_store.h"

#include <QString>
#include <functional>

class TDMTab;

// "Baixa pelo excel" of the debt settlement window: each row of a sheet of paid instalments
// (company, invoice, the instalment's position, the commission base, the payment date and the
// company's rate) settles its instalment as "Efetiva" would, or, run the other way, opens it
// again. Each row stands alone; a row that cannot be done becomes a line of the run's error
// workbook.
class DebtSheetRun {
public:
    enum Field { CodRep = 1, NotaFiscal, Parcela, BaseComissao, DatPagamento, PerComissao };
    // BAIDEBCLIEXC, local database.
    static ExcelColumnMap::Definition mapDefinition();
    static QString errorTitle() { return QStringLiteral("DÉBITO DO CLIENTE  COM ERRO AO IMPORTAR"); }

    explicit DebtSheetRun(TDMTab& dm) : dm_(dm), reads_(dm) {}

    enum class RowResult { Settled, Reopened, Skipped, Error };
    struct RowOutcome {
        RowResult result = RowResult::Error;
        QStringList errorLine; // the two texts of the error line
    };
    // One row: the texts of its six fields (values[0] is field 1).
    RowOutcome process(const QStringList& values, bool reverse);

    struct Options {
        QString inicio;
        bool reverse = false; // "Extorna a parcela da planilha"
    };
    struct Outcome : SheetRun::Walk {
        int done = 0, errors = 0;
        QString errorFile; // the error workbook shown after a run with errors
    };
    // Messages (and the seller question of a settlement) through Messages.
    Outcome run(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const Options& o);

    // After each row; `cancelled` true ends the run after the row.
    std::function<void(int gridRow)> progress;
    std::function<bool()> cancelled;

private:
    // The orders of the instalments of the rows from `gridRow` on, a chunk ahead.
    void readAhead(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int gridRow);
    TDMTab& dm_;
    PostingReads reads_;
    int readUpTo_ = 0;
};
