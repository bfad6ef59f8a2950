/*
 * Gathers the customer list of report 055 and builds the definition by which the frame runs,
 * prints and exports it. gatherCustomers narrows the customers by city, segment and company in
 * turn, writes the resulting set as selection marks, then reads the list with a statement that
 * carries region, seller and situation, and drops the rows outside the set. A workbook run differs
 * by one option, kCustomerSheet, which widens the columns read and has addSheetColumns fill in
 * names and segments. make055 hands these functions to the frame as callbacks, and gatherCustomers
 * goes back to the finished definition for the shape of its result.
 */
#include "reports/general/customer_report_055_gathering.h"

#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "reports/general/general_templates.h"
#include "reports/general/registry_names.h"
#include "data/db_error.h"
#include "platform/report/report.h"
#include "ui/grid_gesture.h"
#include "ui/lookup_filter.h"

#include <QSet>
#include <QSqlQuery>

namespace reports {

namespace customerReport {

// A value that is no number comes back as its own text, and a number outside the four names as its
// digits: 1 gives DESATIVADO, 7 gives "7".
QString situationText(const QVariant& situacao)
{
    static const char* const names[] = {"ATIVO", "DESATIVADO", "BLOQUEADO", "EM POTENCIAL"};
    bool ok = false;
    const int s = situacao.toInt(&ok);
    if (!ok)
        return situacao.toString();
    return s >= 0 && s <= 3 ? QString::fromLatin1(names[s]) : QString::number(s);
}

} // namespace customerReport

namespace {

// No control on the panel sets this option: sheetRequest adds it to its copy of the request.
// columnsRead, rowOrder and gatherCustomers test it to tell a workbook run from a print.
const QString kCustomerSheet = QStringLiteral("customerSheet");

// A registry row cut down to what the passes test. The situation stays a QVariant so that a null
// can be told from 0, which is ATIVO; region and seller become plain integers, where a null reads
// as 0 and so matches no chosen code.
struct Customer {
    int codigo = 0;
    QString cidade;
    QVariant situacao;
    int regiao = 0, vendedor = 0;
};

// The radio group's item: 0 every situation, else SITUACAO = item - 1.
struct Conditions {
    // Zero means no region or seller was chosen, and -1 no situation. The radio item is shifted
    // down by one: item 2, DESATIVADOS, becomes situation 1.
    int region = 0, seller = 0, situation = -1;
    bool admits(const Customer& c) const
    {
        // The same tests stand in the final statement of gatherCustomers, so a change here has to
        // be made there too. Without the null test, a customer with no situation would convert to
        // 0 and pass as ATIVO, while the statement's SITUACAO = 0 leaves it out.
        return c.codigo < 99999999 && (region == 0 || c.regiao == region) && (seller == 0 || c.vendedor == seller)
               && (situation < 0 || (!c.situacao.isNull() && c.situacao.toInt() == situation));
    }
};

QString situationTitle(const ReportRequest& q)
{
    static const char* const titles[] = {"SOMENTE OS ATIVADOS - ", "SOMENTE OS DESATIVADOS - ", "SOMENTE OS BLOQUEADOS - ",
                                         "SOMENTE OS EM POTENCIAL - "};
    const int item = q.choice(QLatin1String(customerReport::kSituation));
    if (item <= 0 || item > 4)
        return QStringLiteral("TODOS");
    return QString::fromUtf8(titles[item - 1]) + q.label(QStringLiteral("segment"));
}

// The customers of the sheet with their registries' names and one column per segment.
void addSheetColumns(ReportRun& run, ReportResult& r)
{
    // Reads a whole registry into a map from code to name, one statement per registry instead of
    // one per customer. Where a code comes twice, the later row's name stands.
    auto names = [&run](DbId db, const QString& sql) {
        QHash<int, QString> out;
        QSqlQuery q = run.exec(db, sql);
        while (q.next())
            out.insert(q.value(0).toInt(), q.value(1).toString());
        return out;
    };
    const QHash<int, QString> carriers = names(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from TRANSP"));
    const QHash<int, QString> regions = names(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO"));
    const QHash<int, QString> sellers = names(DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR"));
    const QHash<int, QString> groups = names(DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI"));
    // The order by CODIGO fixes which segment is Seg1, Seg2 and so on. The cells below and the
    // workbook's titles both count on this order.
    QStringList segments;
    {
        QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select DESCRICAO from SEGMENTO order by CODIGO"));
        while (s.next())
            segments << s.value(0).toString();
    }
    // The segments each customer has bought, by customer code. They are kept by description, not
    // by segment code, so a cell is filled only where SEGCLI and SEGMENTO spell the segment alike.
    QHash<int, QStringList> bought;
    {
        QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODCLI, DESCRICAO from SEGCLI"));
        while (s.next())
            bought[s.value(0).toInt()] << s.value(1).toString();
    }
    ReportTable& t = r.rows;
    // The segment columns are added before any column index is taken, so the indices below hold
    // wherever the new columns are placed.
    t.addMembers(QStringLiteral("Seg#"), int(segments.size()));
    auto column = [&t](const char* name) { return t.column(QLatin1String(name)); };
    const int codigo = column("CODIGO"), situacao = column("SITUACAO"), cadastro = column("DATACADASTRO"),
              transportadora = column("CODIGOTRANSPORTADORA"), regiao = column("CODIGOREGIAO"), grupo = column("CODGRU"),
              vendedor = column("CODVEN"), observacao = column("OBSERVACAO"), comercial = column("REFERENCIACOMERCIAL"),
              representante = column("REFERENCIAREPRESENTANTE");
    // a code's own column and its name's: 0 and the words for none where the registry lacks it
    auto known = [&t](int row, const char* codeColumn, const char* nameColumn, const QHash<int, QString>& names,
                      const QVariant& code, const char* none) {
        // Code 0 counts as none even if the registry has a row for it. A region code 12 that
        // REGIAO lacks is written as 0 with "SEM REGIÃO", so the number and the name always agree.
        const int c = code.toInt();
        const bool found = names.contains(c) && c != 0;
        t.set(row, t.column(QLatin1String(codeColumn)), found ? c : 0);
        t.set(row, t.column(QLatin1String(nameColumn)), found ? names.value(c) : QString::fromUtf8(none));
    };
    for (int row = 0; row < t.rowCount(); ++row) {
        t.set(row, column("SitTexto"), customerReport::situationText(t.cell(row, situacao)));
        const QDate cad = t.date(row, cadastro);
        // A missing or unreadable date becomes the words SEM DATA; 5 March 2024 becomes
        // "05/03/2024".
        t.set(row, column("DataCadTexto"), cad.isValid() ? cad.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("SEM DATA"));
        known(row, "CodTra", "NomTra", carriers, t.cell(row, transportadora), "SEM TRANSPORTADORA");
        known(row, "CodReg", "NomReg", regions, t.cell(row, regiao), "SEM REGIÃO");
        known(row, "CodGru", "NomGru", groups, t.cell(row, grupo), "SEM GRUPO DE CLIENTE");
        // The seller is not put through known(): a code the registry lacks is still shown, so 37
        // stays "37" beside VENDEDOR NÃO ENCONTRADO. A null shows as ".." and is tested by itself,
        // since it would convert to 0 and could take the name of a seller with that code.
        const QVariant ven = t.cell(row, vendedor);
        t.set(row, column("CodVenTexto"), ven.isNull() ? QStringLiteral("..") : QString::number(ven.toInt()));
        t.set(row, column("NomVen"),
              sellers.contains(ven.toInt()) && !ven.isNull() ? sellers.value(ven.toInt()) : QStringLiteral("VENDEDOR NÃO ENCONTRADO"));
        t.set(row, column("ObservacaoCli"),
              t.text(row, observacao) + QStringLiteral("   ") + t.text(row, comercial) + u' ' + t.text(row, representante));
        // A segment the customer bought puts its own name in the cell, and the others leave it
        // empty. With segments A, B and C and a customer who bought A and C, Seg1 holds A, Seg2 is
        // empty and Seg3 holds C.
        const QStringList own = bought.value(t.cell(row, codigo).toInt());
        for (int s = 0; s < segments.size(); ++s)
            t.set(row, t.column(QStringLiteral("Seg%1").arg(s + 1)), own.contains(segments.at(s)) ? segments.at(s) : QString());
    }
    // The sheet callback sees only the request and the result, so the segment names travel in the
    // totals to become the column titles.
    r.totals.insert(QStringLiteral("Segmentos"), segments);
}

// The boxes can be ticked together, so the order of the tests decides: code and name first, then
// by city, then notes, and the full layout when none is ticked. rowOrder repeats the first two
// tests and must keep the same precedence.
QString layoutPath(const ReportRequest& q)
{
    if (q.ticked(QLatin1String(customerReport::kCodeAndName)))
        return general::templatePath("customers_code_055");
    if (q.ticked(QLatin1String(customerReport::kByCity)))
        return general::templatePath("customers_by_city_055");
    if (q.ticked(QLatin1String(customerReport::kNotes)))
        return general::templatePath("customers_notes_055");
    return general::templatePath("customers_055");
}

// What the run prints: the chosen layout's fields, or the workbook's columns and the codes its
// names come from. Every other column stays in the engine: the three notes are blobs, each
// fetched by a call of its own per row.
QStringList columnsRead(const ReportRequest& q)
{
    // CODIGO is read whatever the layout prints, because gatherCustomers needs it to match rows
    // against the marked set.
    QStringList out{QStringLiteral("CODIGO")};
    if (q.ticked(kCustomerSheet)) {
        // addSheetColumns takes its codes, date and notes from these columns, so a name dropped
        // here would leave the column made from it without its source.
        for (const char* n : {"SITUACAO", "NOME", "NOMEFAN", "DATACADASTRO", "IE", "CGC", "CONTATO", "RUA", "NUMERO", "COMPLEMENTO",
                              "BAIRRO", "CIDADE", "UF", "CEP", "TELEFONE", "FAX", "EMAIL", "RUACOB", "BAIRROCOB", "CIDADECOB",
                              "UFCOB", "CEPCOB", "TELEFONECOB", "FAXCOB", "CGCCOB", "IECOB", "RUAENT", "CIDADEENT", "BAIRROENT",
                              "UFENT", "CEPENT", "CGCENT", "IEENT", "CODIGOTRANSPORTADORA", "CODIGOREGIAO", "CODGRU", "CODVEN",
                              "OBSERVACAO", "REFERENCIACOMERCIAL", "REFERENCIAREPRESENTANTE"})
            out << QLatin1String(n);
        return out;
    }
    // The fields are taken from the template file itself, so a field added to a layout is read
    // without a change here. The default dataset name is the right one because the layout callback
    // leaves it as it is. Names are compared without regard to case, so "Nome" and "NOME" give one
    // column.
    for (const TemplateField& f : templateFields(report::Report::fromFile(layoutPath(q)), LayoutChoice{}.dataset))
        if (!out.contains(f.field, Qt::CaseInsensitive))
            out << f.field.toUpper();
    return out;
}

// Runs on the worker's thread. The marks are written before the list is read, and the sheet's
// columns are filled last, for the rows that remain.
ReportResult gatherCustomers(ReportRun& run)
{
    const ReportRequest& q = run.request();
    Conditions cond;
    cond.region = q.code(QStringLiteral("region"));
    cond.seller = q.code(QStringLiteral("seller"));
    cond.situation = q.choice(QLatin1String(customerReport::kSituation)) - 1;
    const int company = q.code(QStringLiteral("company"));
    const int segment = q.code(QStringLiteral("segment"));

    // the registry read for the passes only: without a city, segment or company every customer
    // the conditions admit is listed by the statement below
    std::vector<Customer> all;
    if (!q.cities.isEmpty() || segment != 0 || company != 0) {
        QSqlQuery c = run.exec(DbId::Main, QStringLiteral("select CODIGO, CIDADE, SITUACAO, CODIGOREGIAO, CODVEN from CLIENTE"));
        while (c.next())
            all.push_back({c.value(0).toInt(), c.value(1).toString(), c.value(2), c.value(3).toInt(), c.value(4).toInt()});
    }
    // the chosen set, pass by pass
    QSet<int> marked;
    // These flags record that a pass was made, which an empty set cannot tell. Cities that match
    // nobody must give an empty list, not the whole registry.
    bool byCity = false, bySegment = false, byCompany = false;
    if (!q.cities.isEmpty()) {
        byCity = true;
        // This pass starts the set: customers of the chosen cities that meet the conditions. The
        // city is compared as exact text, so case and accents count.
        const QSet<QString> cities(q.cities.cbegin(), q.cities.cend());
        for (const Customer& c : all)
            if (cities.contains(c.cidade) && cond.admits(c))
                marked.insert(c.codigo);
    }
    if (segment != 0) {
        QSet<int> buyers;
        QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODCLI from SEGCLI where CODSEG = :Seg"),
                               {{QStringLiteral(":Seg"), segment}});
        while (s.next())
            buyers.insert(s.value(0).toInt());
        QSet<int> kept;
        // With cities chosen, only customers already marked are looked at; without them, the whole
        // registry is. Cities that left {1, 2, 3} and buyers {2, 3, 9} give {2, 3}.
        for (const Customer& c : all)
            if (!byCity || marked.contains(c.codigo)) {
                bySegment = true;
                if (buyers.contains(c.codigo))
                    kept.insert(c.codigo);
            }
        marked = kept;
    }
    if (company != 0) {
        byCompany = true;
        QSet<int> ordered;
        QSqlQuery o = run.exec(DbId::Main, QStringLiteral("select distinct CODIGOCLIENTE from CAPPED where CODIGOFORNECEDOR = :Rep"),
                               {{QStringLiteral(":Rep"), company}});
        while (o.next())
            ordered.insert(o.value(0).toInt());
        // After an earlier pass the company can only take customers away; with none before it, it
        // builds the set itself. From a marked {2, 3} and orders by {3, 8}, customer 2 is removed,
        // 3 stays and 8 is passed over.
        const bool narrowed = byCity || bySegment;
        for (const Customer& c : all) {
            if (!cond.admits(c) || (narrowed && !marked.contains(c.codigo)))
                continue;
            if (ordered.contains(c.codigo))
                marked.insert(c.codigo);
            else
                marked.remove(c.codigo);
        }
    }
    // The set is written even when it is empty. A failure ends the run before the list is read,
    // with the selection's own message put ahead of the database's text.
    try {
        CustomerSelectionMarks::writeSet(run.dm({DbId::Main}).KalmetQuib(), QList<int>(marked.cbegin(), marked.cend()));
    } catch (const DbError& e) {
        throw DbError(CustomerSelectionMarks::failedMessage() + QStringLiteral("\n") + e.logged());
    }

    // The conditions are stated again here because the segment pass does not test them, and
    // because with no pass made this statement alone chooses the customers. Only column names are
    // put into the text; the chosen values go in as parameters.
    QString sql = QStringLiteral("select %1 from CLIENTE where CODIGO < 99999999").arg(columnsRead(q).join(QStringLiteral(", ")));
    QVariantMap params;
    if (cond.region != 0) {
        sql += QStringLiteral(" and CODIGOREGIAO = :Reg");
        params.insert(QStringLiteral(":Reg"), cond.region);
    }
    if (cond.seller != 0) {
        sql += QStringLiteral(" and CODVEN = :Ven");
        params.insert(QStringLiteral(":Ven"), cond.seller);
    }
    if (cond.situation >= 0) {
        sql += QStringLiteral(" and SITUACAO = :Sit");
        params.insert(QStringLiteral(":Sit"), cond.situation);
    }
    // by city and name, or by name, in the frame's order (rowOrder); equal names by code
    sql += QStringLiteral(" order by CODIGO");
    QSqlQuery c = run.exec(DbId::Main, sql, params);
    // Asking for the definition here is sound because the gathering runs only after it has been
    // built; make055 merely stores this function.
    ReportResult r = resultOf(customerReport055());
    readRows(c, r.rows);
    // Without a pass the set is empty and must not be applied, or it would remove every row the
    // statement gave.
    if (byCity || bySegment || byCompany) {
        const int codigo = r.rows.column(QStringLiteral("CODIGO"));
        r.rows.keepOnly([&marked, codigo](const ReportTable::Row& row) { return marked.contains(row.value(codigo).toInt()); });
    }
    if (q.ticked(kCustomerSheet))
        addSheetColumns(run, r);
    return r;
}

ReportDefinition make055()
{
    ReportDefinition d;
    // The worker opens its snapshot transactions only for definitions that do not write, and rolls
    // them back at the end. This one writes the marks, so it runs without them, and its reads are
    // not held to one moment of the database.
    d.writes = true;
    d.window = QStringLiteral("TRepForDet055");
    d.codeOptions = {kCustomerSheet};
    d.title = QStringLiteral("Relatório de clientes  - 055");
    // an empty list still prints, the company named in the title
    d.printsWhenEmpty = true;
    // Names in capitals are fields of CLIENTE; those in mixed case, such as SitTexto or NomTra,
    // are filled by addSheetColumns for the workbook. Both are looked up by name, so renaming one
    // means changing the strings there and in columnsRead.
    d.columns = {ReportColumn::integer("CODIGO", "CÓDIGO"),
                 ReportColumn::text("SitTexto", "SITUAÇAO"),
                 ReportColumn::text("NOME", "NOME"),
                 ReportColumn::text("NOMEFAN", "NOME FANTASIA"),
                 ReportColumn::dayText("DataCadTexto", "DATA DE CADASTRO"),
                 ReportColumn::text("IE", "INSC.ESTATUAL"),
                 ReportColumn::text("CGC", "CNPJ"),
                 ReportColumn::text("CONTATO", "CONTATO"),
                 ReportColumn::text("RUA", "END.PRINCIPAL"),
                 ReportColumn::text("BAIRRO", "BAIRRO"),
                 ReportColumn::text("CIDADE", "CIDADE"),
                 ReportColumn::text("UF", "UF"),
                 ReportColumn::text("CEP", "CEP"),
                 ReportColumn::text("TELEFONE", "TELEFONE"),
                 ReportColumn::text("FAX", "CELULAR"),
                 ReportColumn::text("EMAIL", "EMAIL"),
                 ReportColumn::text("RUACOB", "END. COBRANÇA"),
                 ReportColumn::text("BAIRROCOB", "BAIRRO COBRANÇA"),
                 ReportColumn::text("CIDADECOB", "CIDADE COBRANÇA"),
                 ReportColumn::text("UFCOB", "U.F. COBRANÇA"),
                 ReportColumn::text("CEPCOB", "CEP COBRANÇA"),
                 ReportColumn::text("TELEFONECOB", "TELEFONE COBRANÇA"),
                 ReportColumn::text("FAXCOB", "CELULAR COBRANÇA"),
                 ReportColumn::text("CGCCOB", "CNPJ COBRANÇA"),
                 ReportColumn::text("IECOB", "INSC.EST. COBRANÇA"),
                 ReportColumn::text("RUAENT", "END. ENTREGA"),
                 ReportColumn::text("CIDADEENT", "CIDADE ENTREGA"),
                 ReportColumn::text("BAIRROENT", "BAIRRO ENTREGA"),
                 ReportColumn::text("UFENT", "U.F. ENTREGA"),
                 ReportColumn::text("CEPENT", "CEP. ENTREGA"),
                 ReportColumn::text("CGCENT", "CNPJ. ENTREGA"),
                 ReportColumn::text("IEENT", "INSCR.EST. ENTREGA"),
                 ReportColumn::integer("CodTra", "CÓDIGO TRANSPORTADORA"),
                 ReportColumn::text("NomTra", "TRANSPORTADORA"),
                 ReportColumn::integer("CodReg", "CÓDIGO REGIÃO"),
                 ReportColumn::text("NomReg", "REGIÃO"),
                 ReportColumn::integer("CodGru", "CÓDIGO GRUPO DE CLIENTE"),
                 ReportColumn::text("NomGru", "GRUPO DE CLIENTE"),
                 ReportColumn::text("CodVenTexto", "CÓDIGO VENDEDOR"),
                 ReportColumn::text("NomVen", "NOME VENDEDOR"),
                 ReportColumn::text("ObservacaoCli", "OBSERVAÇÃO CLIENTE"),
                 ReportColumn::text("COMPLEMENTO", "COMPLEMENTO"),
                 ReportColumn::text("NUMERO", "NÚMERO"),
                 ReportColumn::text("OBSERVACAO", "OBSERVAÇÃO"),
                 ReportColumn::text("Seg#"),
                 // the registry's codes and notes the workbook's columns are made of
                 ReportColumn::integer("SITUACAO"),
                 ReportColumn::date("DATACADASTRO"),
                 ReportColumn::integer("CODIGOTRANSPORTADORA"),
                 ReportColumn::integer("CODIGOREGIAO"),
                 ReportColumn::integer("CODGRU"),
                 ReportColumn::integer("CODVEN"),
                 ReportColumn::text("REFERENCIACOMERCIAL"),
                 ReportColumn::text("REFERENCIAREPRESENTANTE")};
    // Sorting by city goes with the by-city layout alone. If code and name is ticked as well,
    // layoutPath picks that layout and the rows go by name, as they do in a workbook whatever is
    // ticked.
    d.rowOrder = [](const ReportRequest& q) {
        const bool byCityLayout = !q.ticked(QLatin1String(customerReport::kCodeAndName))
                                  && q.ticked(QLatin1String(customerReport::kByCity)) && !q.ticked(kCustomerSheet);
        return byCityLayout ? QStringList{QStringLiteral("CIDADE"), QStringLiteral("NOME")} : QStringList{QStringLiteral("NOME")};
    };
    d.period.present = false;
    d.escClosesWindow = true;
    // a swipe up moves the segment grid 13 rows forward, a swipe down 21 back
    d.hooks.segmentGrid = [](QAbstractItemView* grid, bool* stop) { enableSwipeScrolling(grid, stop, {13, 21}); };
    d.filters << FilterSpec::of(LookupFilterKinds::region(), "SpeedButton1", "FReg", "SpeedButton7",
                                QStringLiteral("FILTRAR POR REGIÃO"), "FilRegR")
              << FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                QStringLiteral("FILTRAR POR VENDENDOR"), "FilVenR")
              << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton3",
                                QStringLiteral("FILTRAR POR REPRESENTADA (nos pedidos)"), "FilRepR");
    for (FilterSpec& f : d.filters)
        f.memoAlways = true;
    d.options << OptionSpec::choice(QLatin1String(customerReport::kSituation), QStringLiteral("SELECIONE PARA IMPRESSÃO"),
                                    {QStringLiteral("TODOS"), QStringLiteral("ATIVADOS"), QStringLiteral("DESATIVADOS"),
                                     QStringLiteral("BLOQUEADOS"), QStringLiteral("EM POTENCIAL")},
                                    0)
              << OptionSpec::check(QLatin1String(customerReport::kNotes), QStringLiteral("Com observação"))
              << OptionSpec::check(QLatin1String(customerReport::kByCity), QStringLiteral("Simplificado - quebrando por cidade"))
              << OptionSpec::check(QLatin1String(customerReport::kCodeAndName), QStringLiteral("Somente cód. e razão social "));
    d.citySelection = true;
    // gatherCustomers writes the marks itself, once the city, segment and company passes have
    // settled the set.
    d.ownMarks = true;
    d.segmentChoice = true;
    d.nameOptions = false;
    d.stoppable = false;
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.gather = gatherCustomers;
    // The template comes from the same layoutPath that columnsRead used, so the fields the page
    // asks for are the ones that were read.
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = layoutPath(q);
        c.memos.insert(QStringLiteral("SitRel"), situationTitle(q));
        c.memos.insert(QStringLiteral("SegRel"), q.label(QStringLiteral("segment")));
        c.mailable = false;
        return c;
    };
    // The option goes into a copy, so the panel's own request still describes a print.
    d.sheetRequest = [](const ReportRequest& q) {
        ReportRequest s = q;
        s.options.insert(kCustomerSheet, true);
        return s;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult& r) {
        SheetLayout s;
        s.baseName = QStringLiteral("RelacaoDeClientes");
        // The four heading lines take rows 1 to 4, the titles row 5, and the data starts at 7,
        // leaving row 6 between them. Another heading line would need the two rows below moved
        // down.
        s.headRow = 1;
        s.headLines = {QStringLiteral("RELAÇÃO DE CLIENTES"), QStringLiteral("REP.:  ") + q.label(QStringLiteral("company")),
                       QStringLiteral("VEND.: ") + q.label(QStringLiteral("seller")),
                       QStringLiteral("REG.:  ") + q.label(QStringLiteral("region"))};
        s.titleRow = 5;
        s.firstDataRow = 7;
        using C = SheetColumn;
        // the print's own fields stay out
        s.leftOut = {QStringLiteral("COMPLEMENTO"), QStringLiteral("NUMERO"), QStringLiteral("OBSERVACAO")};
        // One column per segment, in the order addSheetColumns stored them: index 0 is Seg1, under
        // the first segment's name. The numbering from 1 has to match the names used there.
        const QStringList segments = r.totals.value(QStringLiteral("Segmentos")).toStringList();
        for (int i = 0; i < segments.size(); ++i) {
            s.more << C::of(QStringLiteral("Seg%1").arg(i + 1)).titled(segments.at(i));
        }
        return s;
    };
    return d;
}

} // namespace

const ReportDefinition& customerReport055()
{
    // Built at the first call and kept to the program's end, so the reference stays good. The
    // gathering calls this from the worker's thread, and C++ initialises a local static once even
    // when threads meet here. make055 must not call it, as the static would still be under
    // construction.
    static const ReportDefinition d = make055();
    return d;
}

} // namespace reports
