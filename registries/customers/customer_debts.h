#pragma once
#include "data/keyed_cell_edit.h"
#include "platform/core/money.h"
#include "platform/report/dataset.h"
#include "platform/report/prepared_report.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TDMTab;
struct Session;

// The receivable instalments of one customer (`DEBCLI`, transfer database) as the debts panel
// `TelaDebCli2` lists, corrects and prints them. The list lives in the data module's `QDebCli`.
// Database failures surface as DbError unless a method says otherwise.
class CustomerDebts {
public:
    // TipoDebCli: 0 every instalment, 1 only the settled ones, 2 only the open ones.
    enum Situation { All = 0, Settled = 1, Open = 2 };
    // TipPes: search by invoice (0) or by order (1).
    enum SearchBy { ByNf = 0, ByOrder = 1 };

    CustomerDebts(TDMTab& dm, Session& s) : dm_(dm), s_(s) {}

    // QDebCli := the customer's instalments in that situation; company 0 = every company, in
    // due-date and invoice order (the entry load); a company code narrows to that company.
    void Load(int codCli, int company, int situation);

    struct Company {
        bool found = false;
        QString nome;
    };
    // Leaving the company field: "0" (or empty) keeps the list as loaded (found, no name);
    // otherwise the company is looked up in REPRES (QRep) and, when found, the list narrows to
    // it. A code REPRES lacks leaves the list unchanged.
    Company ApplyCompany(int codCli, const QString& companyText, int situation);

    // The instalments of one invoice (ByNf) or one order (ByOrder), the typed text as a value,
    // exact match, whatever company and situation. An order text that is not a whole number
    // finds nothing.
    void Search(int codCli, int searchBy, const QString& text);

    // "Vendedor: " + the seller's name, or empty when the seller is unknown (QVen is re-read).
    // Never throws.
    QString SellerLabel(int codVen);

    // The report rows `TDebCli`: one row per instalment whose order header exists, in ORDEM
    // order. Columns as reportColumns(). The company is taken from the order.
    static QStringList reportColumns();
    report::MemoryDataset PrintCustomerDebts(int codCli, int company, int situation);
    // ORDEM: company code (6 digits) + due date yyyyMMdd + customer name + invoice + customer
    // code (6 digits).
    static QString orderKey(int company, const QDate& due, const QString& customer, const QString& nf,
                            int customerCode);

    struct ReportTexts {
        QString FilCliR;  // the customer's name
        QString FilRepR;  // "Sem Filtro Representada" or the company's name
    };
    // The report over `rows` (registries/customers/customer_debts.json), agency name of CodUS.
    // Throws report::ReportError / TemplateError.
    report::PreparedReport PrepareReport(report::MemoryDataset& rows, const ReportTexts& texts,
                                         const QDate& printDate = {});

    // The grid's columns, in order, and their titles.
    static const QStringList& gridFields();
    static const QStringList& gridTitles();

    struct EditResult {
        bool ok = false;
        QString message;      // why the value was refused
        int representada = 0; // the row's key after the edit
        int seq = 0;
        bool changedElsewhere = false; // refused: another workstation changed the cell
    };
    // Writes one grid cell to the DEBCLI row (representada, seq). The text is checked first:
    // dates dd/mm/yyyy, whole numbers, VALOR as "1.234,56"; a refused value changes nothing.
    // With `shown` (the cell's stored value as the grid showed it, in `shownText`) a cell
    // another workstation changed meanwhile is refused, as a row it deleted is. Database failures
    // come back refused with their text, never thrown.
    EditResult Edit(int representada, int seq, const QString& field, const QString& text,
                    const std::optional<QVariant>& shown = std::nullopt, const QString& shownText = {});
    // The checks of Edit for any grid of instalments (the company must exist, the situation
    // is 0 or 1).
    KeyedCellEdit cellEdit() const;

    // Deletes the DEBCLI row; false when it was already gone.
    bool Delete(int representada, int seq);

    // The order header of an instalment in QCapPed; 0 when CAPPED has no such order.
    int FindOrder(int nrPedido);

private:
    QString situationClause(int situation) const;
    // The customer's DEBCLI rows, of one company (0: every company) and situation; the
    // parameters go into `params`.
    QString filteredSelect(int codCli, int company, int situation, QVariantMap& params) const;
    TDMTab& dm_;
    Session& s_;
};
