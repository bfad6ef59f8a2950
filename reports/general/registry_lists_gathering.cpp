/*
 * Defines three registry lists that differ only in window, title, table, template and columns.
 * Each public function builds its definition once through registryList, which stores a gathering
 * that selects exactly the declared columns of the table. The column list thus serves twice, as
 * the select list and as the result's table, so the two cannot drift apart.
 */
#include "reports/general/registry_lists_gathering.h"

#include "reports/frame/report_run.h"
#include "reports/general/general_templates.h"
#include "reports/general/registry_names.h"

#include <QSqlQuery>

namespace reports {

namespace {

// Every row of the table with the columns the list prints.
ReportResult wholeTable(ReportRun& run, const QString& table, const ReportColumns& columns)
{
    // The column names and the table name are pasted into the statement, since identifiers cannot
    // be bound as parameters; here they come from literals in this code. Columns CODIGO, NOME and
    // UF give "select CODIGO, NOME, UF from" the table.
    ReportResult r;
    r.rows = ReportTable(columns);
    QStringList names;
    for (const ReportColumn& c : columns.list)
        names << c.name;
    QSqlQuery q = run.exec(DbId::Trans, QStringLiteral("select %1 from %2").arg(names.join(QStringLiteral(", ")), table));
    readRows(q, r.rows);
    return r;
}

// The registry's columns the list prints: its code, and texts as read.
ReportColumns textColumns(std::initializer_list<const char*> names)
{
    ReportColumns c{ReportColumn::integer("CODIGO")};
    for (const char* n : names)
        c << ReportColumn::text(n);
    return c;
}

ReportDefinition registryList(const char* window, const char* title, const char* table, const char* layout,
                              ReportColumns columns)
{
    ReportDefinition d;
    d.window = QLatin1String(window);
    // The titles hold accented letters and are decoded as UTF-8; the window and table names are
    // plain ASCII.
    d.title = QString::fromUtf8(title);
    // an empty registry still previews its list, as every print does
    d.printsWhenEmpty = true;
    d.columns = std::move(columns);
    d.period.present = false;
    d.escClosesWindow = true;
    d.nameOptions = false;
    d.stoppable = false;
    d.printCaption = QStringLiteral("IMPRIMIR");
    const QString t = QLatin1String(table);
    // The columns are copied from d.columns because the parameter was moved from above. The table
    // name is captured as a QString of its own.
    d.gather = [t, columns = d.columns](ReportRun& run) { return wholeTable(run, t, columns); };
    // Only the pointer to the template name is captured, so callers must pass a string that
    // outlives the definition, as the literals below do.
    d.layout = [layout](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = general::templatePath(layout);
        c.mailable = false;
        return c;
    };
    return d;
}

} // namespace

const ReportDefinition& companiesList057()
{
    static const ReportDefinition d =
        registryList("TRepForDet057", "Relatório das representadas - 057", "REPRES", "registry_companies_057",
                     textColumns({"NOME", "NOMEFANTASIA", "IE", "ENDERECO", "CNPJ", "CIDADE", "UF", "BAIRRO", "CEP",
                                  "EMAIL"}));
    return d;
}

const ReportDefinition& sellersList056()
{
    static const ReportDefinition d =
        registryList("TRepForDet056", "Relatório de vendedores - 056", "VENDEDOR", "registry_sellers_056",
                     textColumns({"NOME", "TELEFONE", "RUA", "CELULAR", "CIDADE", "UF", "CNPJ", "BAIRRO", "CEP",
                                  "BANCO", "AGENCIA", "CONTACORRENTE", "EMAIL"}));
    return d;
}

const ReportDefinition& carriersList058()
{
    static const ReportDefinition d =
        registryList("TRepForDet058", "Relatório das transportadoras - 058", "TRANSP", "registry_carriers_058",
                     textColumns({"DESCRICAO", "CNPJ", "ENDERECO", "IE", "BAIRRO", "UF", "CIDADE", "CEP", "EMAIL"}));
    return d;
}

} // namespace reports
