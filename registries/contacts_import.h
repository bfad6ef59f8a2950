#pragma once
#include "registries/excel_import_store.h"

#include <memory>

// The contact import: every sheet row from the first data row on becomes a contact, through
// the column map `IMPCON` (main database). The whole import is one transaction.
class ContactImport {
public:
    static ExcelColumnMap::Definition MapDefinition();

    explicit ContactImport(TDMTab& dm);

    ExcelColumnMap& map() { return map_; }
    // Adds the map rows that are missing and reads the map. Throws DbError.
    void EnsureImportMap() { map_.EnsureImportMap(); }

    enum class Outcome {
        Imported,
        FirstRowNotANumber, // "Inicio" is not a number
        NothingToRead,      // no sheet, field 1 unmapped, or the first data row empty there
        BadRow,             // a row that cannot become a contact: nothing stored
        Failed,             // the database refused: nothing stored
    };
    struct Result {
        Outcome outcome = Outcome::Imported;
        int stored = 0;
        int sheetRow = 0; // the bad row
        QString message;  // what the message window shows
    };

    // `inicio` is the text of the first-data-row field; `grid` the sheet read (null: none).
    Result Process(const QString& inicio, const sheet::SheetGrid* grid,
                   const ExcelImportRun::Progress& progress = {});

    // The sheet's association code as stored: 1 (company) -> 0, 2 (customer) -> 1; nullopt
    // for anything else.
    static std::optional<int> AssociaFromSheet(const QString& text);

    static const QString& FirstRowMessage();
    static const QString& NothingMessage();
    static const QString& DoneMessage();

private:
    void StoreImportedContact(QSqlDatabase& db, const QStringList& values, int sheetRow);
    ExcelColumnMap map_;
    // Read and prepared once per run, inside its transaction.
    int nextCode_ = 0;
    std::unique_ptr<Sql::Prepared> insert_;
};
