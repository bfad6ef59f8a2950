#pragma once
#include "platform/core/money.h"
#include "registries/excel_import_store.h"

#include <QSqlDatabase>
#include <functional>

// What the user chose for a run of the product import.
struct ProductImportOptions {
    int company = 0;
    QString classField;      // the window's class field
    QString collectionField; // the window's collection field
    bool sameCodes = false;  // "DESEJO IMPORTAR PRODUTOS COM CÓDIGO IGUAIS"
    int firstRow = 0;        // sheet row of the first product (1 = first)
};

struct ProductImportOutcome {
    enum class End { NoTable, Finished, BlockEnd, NoTitleRow };
    End end = End::Finished;
    int stored = 0;       // rows written
    int nextFirstRow = 0; // after a block end: the row after "FIM"
    QString message;      // the text the window shows
};

// The product import from a workbook: each sheet row creates or updates one product of the
// company with its price references, sizes, colours and dated discount. A run (up to the last
// row or to a "FIM" row) is one transaction: a row that cannot be written ends the run naming
// its sheet row and nothing of it stays.
class ProductImport {
public:
    // The column map IMPPROEXC of a company: the 29 fields.
    static ExcelColumnMap::Definition mapDefinition(int company);
    // "Limpa dados": every map row of the company. Throws DbError.
    static void clearColumnMap(QSqlDatabase main, int company);

    ProductImport(QSqlDatabase transfer, const ExcelColumnMap& map, const sheet::SheetGrid& grid);

    // Called with each row's factory code before it is written.
    std::function<void(const QString& code)> progress;

    // Throws ImportRowError (a bad row; nothing stored) and DbError.
    ProductImportOutcome run(const ProductImportOptions& options);

    // Description and the extra texts joined by blanks, cut to 120, brackets blanked, capitals.
    static QString composeDescription(const QString& d, const QString& a1, const QString& a2, const QString& a3);

private:
    QSqlDatabase db_;
    const ExcelColumnMap& map_;
    const sheet::SheetGrid& grid_;
};
