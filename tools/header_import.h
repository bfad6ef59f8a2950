#pragma once
#include "finance/sheet_run.h"
#include "platform/core/money.h"
#include "registries/excel_import_store.h"

#include <QDate>
#include <functional>
#include <optional>

// The order-header import for one customer firm: each sheet row (customer document, payment
// condition, date, value, invoice, the company's order number) becomes an order header of one
// company under a new number, in a transaction of its own; a row that cannot be stored is
// said and logged and the import goes on. Also the deletion of the company's orders of a
// period, whole, so a period can be imported again.
class HeaderImport {
public:
    static ExcelColumnMap::Definition MapDefinition();

    explicit HeaderImport(TDMTab& dm);

    ExcelColumnMap& map() { return map_; }
    void EnsureImportMap() { map_.EnsureImportMap(ExcelColumnMap::Table::MadeWhenMissing); }
    void ClearMap();

    // The installation's CNPJ of the customer firm (setting "menu/tarvelaCnpj", empty by
    // default) against the agency record's, as digits: the firm's installation presets the
    // company 6 and names the menu entry after it.
    static QString firmCnpjSetting();
    static bool isFirmCnpj(const QString& agencyCgc);
    bool isFirmInstallation(int agencyRecord) const;
    static constexpr int kFirmCompany = 6;

    // The document as the customer registry stores it: the CNPJ (13 digits get their leading
    // zero) or the CPF in its mask; nullopt when it is neither.
    static std::optional<QString> formattedDocument(const QString& cell);

    struct Request {
        int company = 0;
        QString inicio;
        const sheet::SheetGrid* grid = nullptr;
    };
    enum class Outcome { Imported, FirstRowNotANumber, NothingToRead };
    struct Result {
        Outcome outcome = Outcome::Imported;
        int imported = 0;
        int skipped = 0;
        QList<int> orders;
        QStringList said;  // the plain messages of the rows, in order
        QString message;
    };
    using Progress = std::function<void(int sheetRow, const QString& cnpj)>;
    Result Process(const Request& request, const Progress& progress = {});

    // The log: a row imported with its formatted document and value, one not imported with its
    // document cell and its own value cell.
    FailureBook& log() { return log_; }

    // "Elimina no período": the company's orders dated in the period, each with every row that
    // hangs on it, in one transaction per database, the main one committed first. Returns how
    // many; nullopt (said) when a date or the company is missing, when an order has invoices,
    // or when the transfer database failed after the orders went (the message names them).
    // Throws DbError (nothing deleted).
    std::optional<int> DeletePeriod(int company, const QDate& from, const QDate& to);
    static QString periodMessage() { return QStringLiteral("INFORME A REPRESENTADA E AS DATAS DO PERÍODO"); }
    static QString doneDeletingMessage() { return QStringLiteral("PROCESSO EFETIVADO"); }

    std::function<void(int sheetRow)> beforeCommit;

private:
    TDMTab& dm_;
    ExcelColumnMap map_;
    FailureBook log_;
};
