/*
 * Lists the contacts of the customers whose SITUACAO is 0, one row a contact with the customer's
 * code and name repeated on it. customerContacts144() keeps the one definition that make144()
 * fills in; gather144() reads the rows, rowOrder sorts them and layout names the print template
 * and its dataset.
 */
#include "reports/customers/customer_contacts_144_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"

#include <QSqlQuery>

namespace reports {
namespace contacts {
namespace {

// A contact belongs to a customer when ASSOCIA is 1 and CODASS holds the customer's code; both
// conditions sit in the join. The field names set here must match the columns declared in
// make144().
ReportResult gather144(ReportRun& run)
{
    // a customer without contacts has no line, so it prints no header either; the names are put in
    // order by the frame (rowOrder), a contact's code keeping equal names apart
    QSqlQuery c = run.exec(DbId::Main,
                           QStringLiteral("select cl.CODIGO, cl.NOME, co.NOME, co.CARGO, co.TELEFONE, co.CELULAR, co.EMAIL,"
                                          " co.DIAMESANI from CLIENTE cl join CONTATOS co on co.ASSOCIA = 1 and co.CODASS = cl.CODIGO"
                                          " where cl.SITUACAO = 0 order by cl.CODIGO, co.CODIGO"));
    ReportResult out = resultOf(customerContacts144());
    while (c.next()) {
        out.rows.add()
            .set("CODIGO", c.value(0).toInt())
            .set("NOMECLI", c.value(1).toString())
            .set("NOME", c.value(2).toString())
            .set("CARGO", c.value(3).toString())
            .set("TELEFONE", c.value(4).toString())
            .set("CELULAR", c.value(5).toString())
            .set("EMAIL", c.value(6).toString())
            .set("DIAMESANI", c.value(7).toString());
        // Called after the row is added, so the row just read is kept when the loop ends early.
        if (run.step())
            break;
    }
    return out;
}

ReportDefinition make144()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet144");
    d.title = QStringLiteral("Relatório contatos dos clientes-144");
    // no contacts still previews the list, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        // The group is the code, not the name, so two customers with the same name keep separate
        // headers.
        d.columns = {C::integer("CODIGO").grouped(),
                     C::text("NOMECLI"),
                     C::text("NOME"),
                     C::text("CARGO"),
                     C::text("TELEFONE"),
                     C::text("CELULAR"),
                     C::text("EMAIL"),
                     C::text("DIAMESANI")};
    }
    d.period.present = false;
    d.nameOptions = false;
    d.stoppable = false;
    d.escClosesWindow = true;
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.gather = gather144;
    // CODIGO stands between the two names to keep a customer's contacts together. If customers 5
    // and 9 are both called ANA, sorting by name and contact alone would mix their rows and break
    // the grouping by CODIGO.
    d.rowOrder = [](const ReportRequest&) {
        return QStringList{QStringLiteral("NOMECLI"), QStringLiteral("CODIGO"), QStringLiteral("NOME")};
    };
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(QStringLiteral("customer_contacts_144.json"));
        c.dataset = QStringLiteral("frxDBDatasetContatos");
        c.mailable = false;
        return c;
    };
    return d;
}

} // namespace
} // namespace contacts

const ReportDefinition& customerContacts144()
{
    // Built on the first call and shared afterwards; gather144() asks for it again through
    // resultOf, when it is already complete.
    static const ReportDefinition d = contacts::make144();
    return d;
}

} // namespace reports
