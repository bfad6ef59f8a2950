#pragma once
// One print request of a sales document: loads the document's rows into the shared queries,
// chooses the recipe of (layout, address variant), fills the template, prepares it and shows
// the preview or writes the PDF with its hand-off file.
#include "orders/service/order_print.h"
#include "printing/print_context.h"
#include "platform/report/report.h"

#include <QList>
#include <QSqlDatabase>
#include <deque>
#include <optional>

class SharedQueryDataset;
class TDMTab;

class PrintRequest {
public:
    PrintRequest(TDMTab& dm, const DocKind& kind, const PrintProfile& profile);

    // Prints the current row of the kind's header query.
    PrintResult run(int mode, int layout);
    // Prints the document numbered `number`: the header query is opened on it from
    // `headerTable` here, with its items, customer and company read afresh; where the shared
    // queries stood before does not matter, and no waiting event runs between the reading and
    // the pages.
    PrintResult run(int mode, int layout, int number, const QString& headerTable);

    // The hand-off file of a user number: "ArqTra.TXT" for 0, else "ArqTra" + at least three
    // digits + ".TXT".
    static QString handOffName(int codUsu);
    // "P" + number + "_" + ddMMyyyyHHmmss.
    static QString pdfBaseName(const QString& prefix, int number, const QDateTime& when);
    // Where the compiled-in templates live.
    static QString templatePath(const QString& templateName);
    // The kind's own template of that name (its folder of the tree, or the order set).
    static QString templatePath(const DocKind& kind, const QString& templateName);
    // The kind's template read, its base taken from the order set where it is an overlay.
    // Throws report::TemplateError.
    static report::Report openTemplate(const DocKind& kind, const QString& templateName);

    // Request state as the last run left it (tests).
    int variant() const { return variant_; }
    const QString& customerNumber() const { return customerNumber_; }

private:
    PrintResult runOn(int mode, int layout, int number, const QString& headerTable);
    // The stages of runOn; a result where the request ends there.
    std::optional<PrintResult> askGate(int number, PrintGate& gate);
    std::optional<PrintResult> prepareFolder(int number, QString& emailDir);
    PrintResult printDocument(int mode, int layout, int number, const QString& headerTable, const QString& emailDir);
    QList<QSqlDatabase> readConnections() const;
    void reorderItems(const QString& itemOrder);
    void fillTemplate(report::Report& r, const PrintContext& ctx, std::deque<SharedQueryDataset>& datasets);
    PrintResult deliver(int mode, int number, const report::PreparedReport& pages, const QString& emailDir);
    // The header of `number` read from the kind's own header table into its shared query.
    void openHeader(const QString& headerTable, int number);
    void loadRows(const CompanyOptions& options);
    void readCustomerNumber(const QVariant& company, const QVariant& customer);
    void chooseAddressVariant();
    PrintResult fail(int number, const QString& reason);
    QString overflowReason() const;
    static QString noRecipe(int layout, int variant);
    // The kind's own refusal: its message as it stands, once.
    PrintResult refuse(const QString& reason);

    TDMTab& dm_;
    const DocKind& kind_;
    const PrintProfile& profile_;
    int variant_ = 0;
    QString customerNumber_;
    bool hasCompanyNumber_ = false;
};
