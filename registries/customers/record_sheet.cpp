/*
 * Prints a customer's record sheet from shared queries. selectCustomer() puts QCli on the
 * customer; summary() and complete() then open the sub-record queries, copy the rows into memory
 * datasets, pick a template and bind the copies to its dataset names. Copying walks a query to its
 * end, so copyOf() puts the cursor back for the other users of that query. The public fields keep
 * the values of the last sheet.
 */
#include "registries/customers/record_sheet.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/empty_values.h"
#include "data/shared_query.h"
#include "platform/report/report.h"
#include "platform/text/cp1252.h"

#include <QSqlField>
#include <QSqlRecord>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initRecordSheetResources() { Q_INIT_RESOURCE(record_sheet); }

namespace recordsheet {

// A query's rows as the sheet prints them: memos as text, ".." (a text left empty) as nothing.
std::unique_ptr<report::MemoryDataset> rowsOf(QSqlQuery& q)
{
    auto ds = std::make_unique<report::MemoryDataset>();
    const QSqlRecord rec = q.record();
    QStringList cols;
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i);
    ds->setColumns(cols);
    // Starts from the first row wherever the query stood, and leaves it past the last one. A query
    // without rows gives a dataset that has its columns but no rows.
    if (q.first()) {
        do {
            QVariantList row;
            for (int i = 0; i < rec.count(); ++i) {
                QVariant v = q.value(i);
                // Memos arrive as bytes and are decoded first, so the test for the dots below also
                // covers a memo that holds nothing else.
                if (v.metaType().id() == QMetaType::QByteArray)
                    v = cp1252::decode(v.toByteArray());
                if (v.metaType().id() == QMetaType::QString && v.toString() == kDots)
                    v = QString();
                row << v;
            }
            ds->addRow(row);
        } while (q.next());
    }
    // Adding rows is finished, so the dataset is handed over standing on its first row.
    ds->first();
    return ds;
}

} // namespace recordsheet

CustomerRecordSheet::CustomerRecordSheet(TDMTab& dm) : dm_(dm) {}
CustomerRecordSheet::~CustomerRecordSheet() = default;

QString CustomerRecordSheet::completeTemplateName(const QString& rua, const QString& ruaCob, const QString& ruaEnt)
{
    // The streets are compared character by character: a blank billing street, another letter case
    // or a trailing space is enough to choose the template with all addresses.
    return rua != ruaCob || rua != ruaEnt ? QStringLiteral("frxReport2_TodosEnd") : QStringLiteral("frxReport2");
}

QString CustomerRecordSheet::templatePath(const QString& templateName)
{
    // The static's initialiser registers the resources on the first call only, before any path
    // into them is returned.
    static const bool once = (initRecordSheetResources(), true);
    Q_UNUSED(once);
    if (templateName == u"frxReport1")
        return QStringLiteral(":/customers/record_sheet_summary.json");
    if (templateName == u"frxReport2")
        return QStringLiteral(":/customers/record_sheet_complete.json");
    // Any name other than the two above ends here, not just "frxReport2_TodosEnd".
    return QStringLiteral(":/customers/record_sheet_all_addresses.json");
}

void CustomerRecordSheet::selectCustomer(int codPos)
{
    CodPos = codPos;
    SharedQuery& cli = dm_.Q(QStringLiteral("QCli"));
    cli.open(QStringLiteral("select * from CLIENTE where CODIGO = :Codigo"), {{QStringLiteral(":Codigo"), codPos}});
    cli.first();
}

std::unique_ptr<report::MemoryDataset> CustomerRecordSheet::copyOf(const QString& queryName)
{
    SharedQuery& q = dm_.Q(queryName);
    // The position is noted before the copy, because rowsOf() moves the cursor of this same query.
    const int at = q.rowIndex();
    auto ds = recordsheet::rowsOf(q.raw());
    // The shared query stays where it stood.
    if (at >= 0)
        q.seek(at);
    else
        q.first();
    return ds;
}

report::PreparedReport CustomerRecordSheet::summary(int codPos)
{
    // The code selects only the sub-records. The customer's own data come from QCli as it stands,
    // so selectCustomer() must have been called with the same code, or the sheet would mix two
    // customers.
    const QVariantMap code{{QStringLiteral(":CodCli"), codPos}};
    dm_.Q(QStringLiteral("QCliNotFisEle"))
        .open(QStringLiteral("select * from CLINOTFISELE where CODCLI = :CodCli order by CODCLI"), code);
    dm_.Q(QStringLiteral("QCliSoc")).open(QStringLiteral("select * from CLISOC where CODCLI = :CodCli"), code);
    auto customer = copyOf(QStringLiteral("QCli"));
    auto invoiceEmails = copyOf(QStringLiteral("QCliNotFisEle"));
    auto partners = copyOf(QStringLiteral("QCliSoc"));
    templateUsed = QStringLiteral("frxReport1");
    report::Report r = report::Report::fromFile(templatePath(templateUsed));
    // The report gets plain pointers, while the datasets stay owned by the local variables, which
    // live until prepare() has returned.
    r.setDataset(QStringLiteral("frxDBDataset2"), customer.get());
    r.setDataset(QStringLiteral("frxDBDataset1"), invoiceEmails.get());
    r.setDataset(QStringLiteral("frxDBDataset3"), partners.get());
    return r.prepare();
}

report::PreparedReport CustomerRecordSheet::complete()
{
    SharedQuery& cli = dm_.Q(QStringLiteral("QCli"));
    // Unlike summary(), this takes the customer from QCli's current row, so CodPos follows if that
    // row has changed since selectCustomer().
    CodPos = cli.integer(QStringLiteral("CODIGO"));
    Rua = cli.text(QStringLiteral("RUA"));
    RuaEnt = cli.text(QStringLiteral("RUAENT"));
    RuaCob = cli.text(QStringLiteral("RUACOB"));
    CodGru = cli.integer(QStringLiteral("CODGRU"), 0);

    NomGru.clear();
    SharedQuery& gru = dm_.Q(QStringLiteral("QGruCli"));
    // Closed even when the customer has no group, so no row of an earlier group is left in the
    // shared query.
    gru.close();
    if (CodGru != 0) {
        // A failed read of the group's name costs only the heading: the sheet is still printed,
        // with NomGru empty.
        const bool read = bestEffort("the group's name in the sheet's heading, which keeps its text", [&] {
            gru.open(QStringLiteral("select * from GRUCLI where CODIGO = :Codigo"), {{QStringLiteral(":Codigo"), CodGru}});
            const QVariant d = gru.value(QStringLiteral("DESCRICAO"));
            if (gru.hasRow() && !d.isNull())
                NomGru = QStringLiteral("Nome do grupo:  ") + d.toString();
        });
        if (!read)
            NomGru.clear();
    }

    const QVariantMap code{{QStringLiteral(":CodCli"), CodPos}};
    dm_.Q(QStringLiteral("QCliNotFisEle"))
        .open(QStringLiteral("select * from CLINOTFISELE where CODCLI = :CodCli order by CODCLI"), code);
    dm_.Q(QStringLiteral("QCliRefCom"))
        .open(QStringLiteral("select * from CLIREFCOM where CODCLI = :CodCli order by CODCLI, SEQ"), code);
    dm_.Q(QStringLiteral("QCliSoc")).open(QStringLiteral("select * from CLISOC where CODCLI = :CodCli"), code);
    dm_.Q(QStringLiteral("QCliComFic")).open(QStringLiteral("select * from CLICOMFIC where CODCLI = :CodCli"), code);
    dm_.Q(QStringLiteral("QCliBan")).open(QStringLiteral("select * from CLIBAN where CODCLI = :CodCli"), code);
    // Only the customers' contacts: a represented company's contact may carry the same number.
    dm_.Q(QStringLiteral("QContatos"))
        .open(QStringLiteral("select * from CONTATOS where CODASS = :CodCli and ASSOCIA = 1"), code);

    std::unique_ptr<report::MemoryDataset> group;
    // Without a group the dataset gets a column but no rows. Running the query with 0 would
    // instead list every customer whose CODGRU is 0.
    if (CodGru != 0) {
        // A query of its own is used here, so QCli stays on the sheet's customer while the group's
        // members are read from the same table.
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select * from CLIENTE where CODGRU = :CodGru"),
                                {{QStringLiteral(":CodGru"), CodGru}});
        group = recordsheet::rowsOf(q);
    } else {
        group = std::make_unique<report::MemoryDataset>(QStringList{QStringLiteral("CODIGO")});
    }

    // Copies are taken after the last open, and complete() binds these copies rather than the live
    // queries.
    auto customer = copyOf(QStringLiteral("QCli"));
    auto invoiceEmails = copyOf(QStringLiteral("QCliNotFisEle"));
    auto partners = copyOf(QStringLiteral("QCliSoc"));
    auto banks = copyOf(QStringLiteral("QCliBan"));
    auto references = copyOf(QStringLiteral("QCliRefCom"));
    auto sheet = copyOf(QStringLiteral("QCliComFic"));
    auto contacts = copyOf(QStringLiteral("QContatos"));

    templateUsed = completeTemplateName(Rua, RuaCob, RuaEnt);
    report::Report r = report::Report::fromFile(templatePath(templateUsed));
    // The template's own text stays in place when there is no group name to show.
    if (!NomGru.isEmpty())
        r.text(QStringLiteral("MemoGrupo1")).setText(NomGru);
    r.setDataset(QStringLiteral("frxDBDataset2"), customer.get());
    r.setDataset(QStringLiteral("frxDBDataset1"), invoiceEmails.get());
    r.setDataset(QStringLiteral("frxDBDataset3"), partners.get());
    r.setDataset(QStringLiteral("frxDBDatasetBan"), banks.get());
    r.setDataset(QStringLiteral("frxDBDatasetRefCom"), references.get());
    r.setDataset(QStringLiteral("frxDBDatasetCliComFic"), sheet.get());
    r.setDataset(QStringLiteral("frxDBDatasetContatos"), contacts.get());
    r.setDataset(QStringLiteral("frxDBDatasetGruCli"), group.get());
    return r.prepare();
}
