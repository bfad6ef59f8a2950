#pragma once
#include "registries/excel_import_store.h"

#include <QDate>
#include <QSet>
#include <memory>

// The customer import: every sheet row from the first data row on becomes a customer through
// the column map `IMPCLIEXC`, in one transaction on the main database. Rows whose document is
// invalid are reported and skipped; customers that exist (rows of this run included) are
// skipped silently. The segment links are written after the customers are committed.
class CustomerImport {
public:
    static constexpr int kFields = 37;
    static ExcelColumnMap::Definition MapDefinition();
    // (billing or delivery field, main field): the first takes the second's column.
    static const QList<QPair<int, int>>& CompletionPairs();

    explicit CustomerImport(TDMTab& dm);

    ExcelColumnMap& map() { return map_; }
    void EnsureImportMap() { map_.EnsureImportMap(); }
    // Gives the unmapped billing and delivery fields their main field's column; failures ignored.
    void CompleteMap();

    enum class Outcome { Imported, FirstRowNotANumber, NothingToRead, BadRow, Failed };
    struct Result {
        Outcome outcome = Outcome::Imported;
        int stored = 0;
        int skipped = 0;  // invalid document or customer already present
        int sheetRow = 0; // the bad row
        QString message;
    };

    // Verify by document only ("Ver"), the day written as DataCadastro, and where the
    // invalid-document messages go during the run.
    bool byDocumentOnly = true;
    QDate today = QDate::currentDate();
    std::function<void(const QString&)> notice;

    Result Process(const QString& inicio, const sheet::SheetGrid* grid, const ExcelImportRun::Progress& progress = {});

    // A CPF or CNPJ read from the sheet in its mask layout; nullopt when invalid.
    static std::optional<QString> Document(const QString& text);
    // Digits only, zero-padded on the left to eight, as "99999-999".
    static QString Cep(const QString& text);

    static const QString& FirstRowMessage();
    static const QString& NothingMessage();
    static const QString& DoneMessage();

private:
    void StoreImportedCustomer(QSqlDatabase& db, const QStringList& values, int sheetRow);
    void startRun(QSqlDatabase& db);
    void LinkSegments();
    TDMTab& dm_;
    ExcelColumnMap map_;
    // What a run reads once, inside its transaction: the next code, the documents (and, when
    // a zero document is checked by name, the names) already stored, rows of this run added.
    bool started_ = false;
    int nextCode_ = 0;
    QSet<QString> documents_;
    std::optional<QSet<QString>> names_;
    std::unique_ptr<Sql::Prepared> insert_;
    int skipped_ = 0;
    QList<QPair<int, int>> links_; // customer, segment
};
