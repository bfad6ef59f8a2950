/*
 * Gathers one company's catalogue into a row per product, spreads its price tables and colours
 * over numbered columns, and declares how the result is printed or written to a workbook.
 * gatherPrices first reads classes, prices and colours into hashes, then walks the products once,
 * and fills the numbered columns in a second pass, because their order and number are known only
 * after the last product. The totals carry the outcome onward: PorVariosPreco picks the template,
 * TIT1 to TIT8 title the price columns, and Cores tells the workbook how many colour columns to
 * add.
 */
#include "reports/general/price_list_091_gathering.h"

#include "reports/frame/report_run.h"
#include "reports/general/general_templates.h"
#include "ui/lookup_filter.h"

#include <QHash>
#include <QSqlQuery>

namespace reports {

namespace priceList {

QString needsCompanyMessage() { return QStringLiteral("VOCÊ DEVE SELECINAR UMA EMPRESA"); }

QString templateFor(int tables)
{
    // Zero tables and more than eight share the plain template, in step with gatherPrices, which
    // reports 0 when there are more than eight.
    if (tables <= 0 || tables > kMaxTables)
        return general::templatePath("price_list_091");
    // Counts round up to the next layout: 3 tables take the template for four, whose last price
    // column then stays unfilled, and 7 take the one for eight.
    if (tables <= 2)
        return general::templatePath("price_list_2_091");
    if (tables <= 4)
        return general::templatePath("price_list_4_091");
    if (tables <= 6)
        return general::templatePath("price_list_6_091");
    return general::templatePath("price_list_8_091");
}

} // namespace priceList

namespace {

// Marks a run bound for the workbook: sheetRequest sets it, and check reads it to let such a run
// go ahead without a company.
const QString kPriceSheet = QStringLiteral("priceListSheet");

// Class and sequence together identify a product in PREPRO, CORPRO and PRODUTO, which each name
// the two columns differently.
struct ProductKey {
    int classe = 0, seq = 0;
    bool operator==(const ProductKey& o) const { return classe == o.classe && seq == o.seq; }
};
// The class fills the upper 32 bits and the sequence the lower, so distinct keys pack to distinct
// numbers before hashing. The cast to quint32 stops a negative sequence from spreading its sign
// over the class bits.
size_t qHash(const ProductKey& k, size_t seed = 0) { return ::qHash(qint64(k.classe) << 32 | quint32(k.seq), seed); }

struct Price {
    QString table;
    Money price;
};

ReportResult gatherPrices(ReportRun& run)
{
    const ReportRequest& q = run.request();
    ReportResult r = resultOf(priceList091());
    const int company = q.code(QStringLiteral("company"));
    // Set before the early return, so that the layout and the workbook find explicit zeros there
    // too.
    r.totals.insert(QStringLiteral("PorVariosPreco"), 0);
    r.totals.insert(QStringLiteral("Cores"), 0);
    // the workbook without a company holds its titles alone
    if (company == 0)
        return r;
    const QVariantMap byCompany{{QStringLiteral(":Rep"), company}};

    QHash<int, QString> classes;
    {
        // The braces end each query object before the next read begins.
        QSqlQuery c = run.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from CLASSE"));
        while (c.next())
            classes.insert(c.value(0).toInt(), c.value(1).toString().left(20));
    }
    // every price row of the company, one product's rows by table name
    QHash<ProductKey, QList<Price>> prices;
    {
        // The order by REFERENCIA matters beyond tidiness: it decides which table a product names
        // first, and with that the order of the price columns.
        QSqlQuery p = run.exec(DbId::Trans, QStringLiteral("select CLASSE, SEQ, REFERENCIA, PRECO from PREPRO where LINHA = :Rep"
                                                           " order by CLASSE, SEQ, REFERENCIA"),
                               byCompany);
        while (p.next())
            prices[{p.value(0).toInt(), p.value(1).toInt()}].append({p.value(2).toString(), Money::fromVariant(p.value(3))});
    }
    QHash<ProductKey, QStringList> colours;
    {
        // SEQUENCIACOR fixes which colour lands in Cor1, Cor2 and so on.
        QSqlQuery c = run.exec(DbId::Trans, QStringLiteral("select CODIGOCLASSE, SEQUENCIA, DESCRICAO from CORPRO"
                                                           " where CODIGOFORNECEDOR = :Rep order by CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR"),
                               byCompany);
        while (c.next())
            colours[{c.value(0).toInt(), c.value(1).toInt()}].append(c.value(2).toString());
    }

    QString sql = QStringLiteral("select COD_DA_FABRICA, COD_CLASSE, SEQ_USUARIO, COD_BARRA, DESCRICAO, UNIDADE, EMBALAGEM1,"
                                 " PRECO_VENDA, PERCIPI, SUBTRI from PRODUTO where COD_LINHA = :Rep");
    // A copy, since :Col belongs to this statement alone.
    QVariantMap params = byCompany;
    if (const QString col = q.filterText(QStringLiteral("collection")); !col.isEmpty()) {
        sql += QStringLiteral(" and LINHA = :Col");
        params.insert(QStringLiteral(":Col"), col);
    }
    sql += QStringLiteral(" order by COD_DA_FABRICA");
    QSqlQuery p = run.exec(DbId::Trans, sql, params);
    // the tables in the order the listed products first name them
    QStringList tables;
    // rowPrices and rowColours run parallel to r.rows: entry i belongs to row i. Each product adds
    // one entry to both before the loop can break, so a stopped run keeps the three equally long.
    std::vector<QList<Price>> rowPrices;
    int mostColours = 0;
    std::vector<QStringList> rowColours;
    while (p.next()) {
        const ProductKey key{p.value(1).toInt(), p.value(2).toInt()};
        const QString barcode = p.value(3).toString().left(20);
        // A null IPI or ST goes in as 0.0, and a class not found in CLASSE shows a single blank.
        // The barcode is kept twice, plain for the print and with a suffix for the workbook: 789
        // becomes "789 -".
        r.rows.add()
            .set("Produto", p.value(0).toString().left(20))
            .set("Classe", key.classe)
            .set("SeqPro", key.seq)
            .set("CodigoBarra", barcode)
            .set("Descricao", p.value(4).toString().left(90))
            .set("Und", p.value(5).toString().left(5))
            .set("Embalagem", p.value(6).toString().left(30))
            .set("Preco", Money::fromVariant(p.value(7)))
            .set("PERIPI", p.value(8).isNull() ? 0.0 : p.value(8).toDouble())
            .set("ST", p.value(9).isNull() ? 0.0 : p.value(9).toDouble())
            .set("DesCla", classes.value(key.classe, QStringLiteral(" ")))
            .set("CodigoBarraPlanilha", barcode + QStringLiteral(" -"));
        const QList<Price> own = prices.value(key);
        // If the first product has tables A and C and the second B, the list ends as A, C, B, and
        // these become P1, P2 and P3.
        for (const Price& pr : own)
            if (!tables.contains(pr.table))
                tables << pr.table;
        rowPrices.push_back(own);
        rowColours.push_back(colours.value(key));
        // The widest product sets the number of colour columns for the whole table.
        mostColours = std::max(mostColours, int(rowColours.back().size()));
        // A stop takes effect after a complete product, and the rows gathered so far still get
        // their prices and colours below.
        if (run.step())
            break;
    }
    // Past eight tables no table column is filled at all, rather than the first eight; the count
    // and the titles below follow the same flag.
    const bool columns = tables.size() <= priceList::kMaxTables;
    // Must come before the look-ups by name below, which need Cor1 up to the last colour to exist.
    r.rows.addMembers(QStringLiteral("Cor#"), mostColours);
    // each table's column and each colour's, found once
    QList<int> priceColumns, colourColumns;
    // Entry k - 1 holds the position of Pk, matching the zero-based index of the table in tables.
    for (int k = 1; k <= priceList::kMaxTables; ++k)
        priceColumns << r.rows.column(QStringLiteral("P%1").arg(k));
    for (int c = 1; c <= mostColours; ++c)
        colourColumns << r.rows.column(QStringLiteral("Cor%1").arg(c));
    // indexOf always finds the table, because the list was built from these same prices. If a
    // product has two prices under one table name, the one read last stands.
    for (int i = 0; i < r.rows.rowCount(); ++i) {
        // the price columns stand null where the product has no price of that table
        if (columns)
            for (const Price& pr : rowPrices[size_t(i)])
                r.rows.set(i, priceColumns.at(tables.indexOf(pr.table)), QVariant::fromValue(pr.price));
        // value gives an empty text past the end of a product's own list: with 2 colours where the
        // widest has 5, Cor3 to Cor5 are empty.
        for (int c = 0; c < mostColours; ++c)
            r.rows.set(i, colourColumns.at(c), rowColours[size_t(i)].value(c));
    }
    r.totals.insert(QStringLiteral("PorVariosPreco"), columns ? int(tables.size()) : 0);
    r.totals.insert(QStringLiteral("Cores"), mostColours);
    // All eight titles are written whatever the count; with 3 tables, TIT4 to TIT8 are empty.
    for (int k = 0; k < priceList::kMaxTables; ++k)
        r.totals.insert(QStringLiteral("TIT%1").arg(k + 1), columns ? tables.value(k) : QString());
    return r;
}

ReportDefinition make091()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet091");
    d.codeOptions = {kPriceSheet};
    d.title = QStringLiteral("Lista de preços - 091");
    // a company without products still previews the list, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        const QString money = QStringLiteral("\"R$ \"#,##0.00");
        d.columns = {C::text("Produto", "PRODUTO"),
                     C::text("CodigoBarraPlanilha", "CODIGO BARRA"),
                     C::text("CodigoBarra", "CODIGO BARRA"),
                     C::text("Descricao", "DESCRIÇÃO"),
                     C::text("Und", "UNIDADE"),
                     C::text("Embalagem", "EMBALAGEM"),
                     C::money("Preco", "PRECO").inSheet(money),
                     C::real("PERIPI", "IPI", "0.00"),
                     C::real("ST", "ST", "0.00"),
                     C::integer("Classe", "CODIGO CLASSE"),
                     C::text("DesCla", "DESC. CLASSE"),
                     // a price per table and a colour per column, titled by the run
                     // the further tables print without their places where they have none ("12,5", a zero blank)
                     C::money("P#", "", "##,###.##").inSheet(money).numbered(priceList::kMaxTables),
                     C::text("Cor#"),
                     C::integer("SeqPro")};
    }
    d.period.present = false;
    FilterSpec collection = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton6", "FCol", "SpeedButton7",
                                           QStringLiteral("FILTRAR POR COLEÇÃO"), "FilCliR");
    collection.needsCompanyMessage = priceList::needsCompanyMessage();
    collection.steeredByCompany = true;
    d.filters << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                                QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR")
              << collection;
    // Relies on the company being the first filter added above.
    d.filters.first().memoAlways = true;
    d.nameOptions = false;
    d.stopDiscards = true;
    d.stopCaption = QStringLiteral("CANCELA RELATÓRIO");
    // Refuses a print without a company. The workbook passes, and gatherPrices then returns no
    // rows.
    d.check = [](const ReportRequest& q, TDMTab&) {
        return q.code(QStringLiteral("company")) == 0 && !q.ticked(kPriceSheet) ? priceList::needsCompanyMessage() : QString();
    };
    d.gather = gatherPrices;
    d.rowOrder = [](const ReportRequest&) { return QStringList{QStringLiteral("Produto")}; };
    d.layout = [](const ReportRequest&, const ReportResult& r) {
        const int tables = r.totals.value(QStringLiteral("PorVariosPreco")).toInt();
        LayoutChoice c;
        c.templatePath = priceList::templateFor(tables);
        c.mailable = false;
        // Unused titles are passed on as empty texts, so each of the eight memos gets a value.
        for (int k = 1; k <= priceList::kMaxTables; ++k)
            c.memos.insert(QStringLiteral("TIT%1").arg(k), r.totals.value(QStringLiteral("TIT%1").arg(k)).toString());
        return c;
    };
    // Works on a copy, so the caller's request does not keep the workbook option.
    d.sheetRequest = [](const ReportRequest& q) {
        ReportRequest s = q;
        s.options.insert(kPriceSheet, true);
        return s;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult& r) {
        SheetLayout s;
        s.baseName = QStringLiteral("ListaDePreco");
        s.headRow = 1;
        s.headLines = {QStringLiteral("LISTA DE PREÇO"), QStringLiteral("REPRESENTADA: ") + q.label(QStringLiteral("company")),
                       QStringLiteral("Coleção: ") + q.label(QStringLiteral("collection"))};
        // Three head lines from row 1 leave a row to spare above the titles; a longer heading has
        // to move both row numbers.
        s.titleRow = 5;
        s.firstDataRow = 6;
        // the barcode as the print shows it is the print's alone; each table's price and each colour
        // after the declared columns, titled by the run
        s.leftOut = {QStringLiteral("CodigoBarra")};
        // All eight price columns are added even where fewer tables exist; the rest have no title
        // and no prices.
        for (int k = 1; k <= priceList::kMaxTables; ++k)
            s.more << SheetColumn::of(QStringLiteral("P%1").arg(k)).titled(r.totals.value(QStringLiteral("TIT%1").arg(k)).toString());
        for (int c = 1; c <= r.totals.value(QStringLiteral("Cores")).toInt(); ++c)
            s.more << SheetColumn::of(QStringLiteral("Cor%1").arg(c));
        return s;
    };
    return d;
}

} // namespace

const ReportDefinition& priceList091()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. make091 must not call this function while building, as that would re-enter the
    // initialisation.
    static const ReportDefinition d = make091();
    return d;
}

} // namespace reports
