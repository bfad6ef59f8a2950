#pragma once
#include "registries/excel_import_store.h"

#include <QSet>
#include <functional>
#include <memory>

// The postal-code import: the rows of a sheet become CEPQUIB rows through the column map
// `ImpCep` (transfer database). The state of the first row's CEP, when stored, is replaced
// whole on the user's word; the replacement and every row are one transaction, so a bad row
// leaves the table as it was.
class PostalCodeImport {
public:
    static ExcelColumnMap::Definition MapDefinition();

    explicit PostalCodeImport(TDMTab& dm);

    ExcelColumnMap& map() { return map_; }
    // The map table is made from the catalogue when missing; its missing rows are added.
    // Throws DbError.
    void EnsureImportMap() { map_.EnsureImportMap(ExcelColumnMap::Table::MadeWhenMissing); }

    enum class Outcome {
        Imported,
        FirstRowNotANumber, // "Inicio" is not a number
        NothingToRead,      // no sheet, or no CEP on the first data row
        Declined,           // the state's replacement was refused: nothing written
        BadRow,             // a row that cannot be stored: nothing written
        Failed,             // the database refused: nothing written
    };
    struct Result {
        Outcome outcome = Outcome::Imported;
        int stored = 0;
        int sheetRow = 0;
        QString replacedUf; // the state replaced, when one was
        QString message;
    };

    // Asks the replacement question; true for Yes. Messages::ask by default.
    std::function<bool(const QString& question)> confirmReplace;

    Result Process(const QString& inicio, const sheet::SheetGrid* grid,
                   const ExcelImportRun::Progress& progress = {});

    // "Elimina todos os ceps": every row removed in one transaction. Throws DbError.
    void DeleteAll();

    // The CEP as stored: the cell upper-cased without its dots and hyphens; nullopt when what
    // is left is not 1 to 9 digits.
    static std::optional<QString> CepFromCell(const QString& cell);

    static QString replaceQuestion(const QString& uf);
    static const QString& DoneMessage();
    static const QString& DeletedAllMessage();

private:
    void StorePostalCode(QSqlDatabase& db, const QStringList& values, int sheetRow);
    TDMTab& dm_;
    ExcelColumnMap map_;
    const sheet::SheetGrid* grid_ = nullptr; // the sheet of the run under way
    QString replaceUf_; // the state the run replaces (empty: none)
    bool replaced_ = false;
    QSet<QString> seen_;
    std::unique_ptr<Sql::Prepared> insert_;
};
