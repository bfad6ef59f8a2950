// The blocks the quote layouts run and the steps their reports take while prepared, on the real
// templates of the quote kind, read from the pages a preview request prepares.
#include "quote_fixture.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kQuote;
using printtest::seedQuote;

namespace {

// The reports of the quote kind by the layout and TipEnd that print them (the seeded customer
// has billing and delivery streets of its own).
struct QuoteReportAt {
    int report, layout, tipEnd;
};
// Reads as {report, layout, TipEnd}. A layout that prints another report for each TipEnd has two
// entries, such as layout 7 with report 10 for TipEnd 0 and report 11 for TipEnd 1. Number 27 has
// no entry, so a range that spans it gives no row for it.
const QuoteReportAt kQuoteReports[] = {{1, 0, 0},   {2, 0, 1},   {3, 3, 0},   {4, 2, 1},   {5, 2, 0},   {6, 5, 1},   {7, 5, 0},
                                       {8, 4, 0},   {9, 6, 0},   {10, 7, 0},  {11, 7, 1},  {12, 8, 1},  {13, 8, 0},  {14, 10, 1},
                                       {15, 10, 0}, {16, 11, 0}, {17, 11, 1}, {18, 9, 1},  {19, 9, 0},  {20, 12, 0}, {21, 1, 0},
                                       {22, 1, 1},  {23, 13, 0}, {24, 14, 0}, {25, 15, 1}, {26, 16, 0}, {28, 17, 1}, {29, 18, 0},
                                       {30, 19, 0}, {31, 20, 1}};

// Must run before addQuoteReportRows, and its order must match what that function streams into
// each row: report, layout, TipEnd. The tests fetch these columns by name, so a rename here has to
// be made in their QFETCH lines too.
void addQuoteReportColumns()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
}

// Both ends of the range are inclusive and `more` adds single reports outside it. The filter walks
// the table and not the arguments, so a report named twice still gives one row, and a number the
// table lacks gives none. For example (4, 13, {19, 29}) adds twelve rows: reports 4 to 13, then 19
// and 29.
void addQuoteReportRows(int from = 1, int to = 13, std::initializer_list<int> more = {})
{
    for (const QuoteReportAt& r : kQuoteReports)
        if ((r.report >= from && r.report <= to) || std::find(more.begin(), more.end(), r.report) != more.end())
            QTest::addRow("frxReport%d", r.report) << r.report << r.layout << r.tipEnd;
}

// Compares the whole text, case included, and returns the first match in page order and then item
// order, or null. The pointer leads into `pages`, so it is good only as long as that report lives
// and is not changed.
const report::TextItem* quoteTextItem(const report::PreparedReport& pages, const QString& text)
{
    for (const report::PreparedPage& p : pages.pages)
        for (const report::DrawItem& item : p.items)
            if (const auto* t = std::get_if<report::TextItem>(&item); t && t->text == text)
                return t;
    return nullptr;
}

// Because the match is on the whole text, a page that holds "2,00" does not count as printing "2",
// and "Vl.Liq." differs from "Vl.LIQ.". Many of the absence checks below depend on this.
bool quotePrints(const report::PreparedReport& pages, const QString& text)
{
    return quoteTextItem(pages, text) != nullptr;
}

// The first text of `present` the pages lack or of `absent` they hold, marked; empty when none.
QString misprinted(const report::PreparedReport& pages, const QStringList& present, const QStringList& absent)
{
    // The texts that must print are checked first, so a missing one is reported even when a
    // forbidden one printed as well. Only one fault is named per call.
    for (const QString& t : present)
        if (!quotePrints(pages, t))
            return QStringLiteral("missing: ") + t;
    for (const QString& t : absent)
        if (quotePrints(pages, t))
            return QStringLiteral("printed: ") + t;
    return {};
}

// A picture printed with its frame's left edge at `left` (report units from the paper's edge).
bool quotePictureAt(const report::PreparedReport& pages, double left)
{
    // Looks at the first page only, and needs the report to have one, since front() is not valid
    // on an empty list. The half-unit tolerance absorbs rounding between millimetres and report
    // units.
    for (const report::DrawItem& item : pages.pages.front().items)
        if (const auto* im = std::get_if<report::ImageItem>(&item); im && qAbs(im->box.left() - left) < 0.5)
            return true;
    return false;
}

// The report margin, in report units, before every left edge of the templates.
constexpr double kQuoteMargin = 10 * 96 / 25.4;

// The seeded quote, shared by the rows of one test function (seeding a database per row is
// most of the time these tests take). Each row starts with row(): it puts back the seeded
// values of whatever a row of the function may change, then sets the company's TipEnd.
struct QuoteBench {
    // Declared first, so it is destroyed last, after the recorder and the saved values that go
    // with it.
    TestDb db;
    std::optional<MessageRecorder> rec;
    // Filled by pages() on each preview, so it describes the latest one only. Read the reason
    // before asking for another layout.
    PrintResult result;

    // Takes the snapshot right after seeding, before any row has changed a value. row() can only
    // put back what is read here or what it resets by hand, so a test that changes a further
    // column between rows needs that column added to the list.
    QuoteBench()
    {
        seedQuote(db);
        struct Columns {
            DbId id;
            QString table, key;
            QStringList columns;
        };
        // Each entry picks one record by its key and names the columns to save, 17 values in all.
        // The customer's key is the seeded code 15, which is why row() has to restore that code
        // before it restores the rest.
        const Columns changed[] = {
            {DbId::Trans, "REPRES", "CODIGO = 7", {"PRIORIDADE", "NOME", "NOMEFANTASIA", "ITEM", "CASADECIMAL", "PEDREP", "TABPREVIG"}},
            {DbId::Trans, "USUARIO", "CODIGO = 1", {"PRIORIDADE", "NOME", "NOMEFANTASIA"}},
            {DbId::Main, "CLIENTE", "CODIGO = 15", {"NOME", "BAIRROENT", "CIDADEENT"}},
            {DbId::Main, "ORCCAP", "PEDIDO = 4321", {"CODIGOCLIENTE", "TOTIPI", "DESMUL", "REFERENCIA"}}};
        // Builds one update per column, for example "update ORCCAP set TOTIPI = :V where PEDIDO =
        // 4321". Table and column names have to be part of the text because SQL cannot bind them.
        // The value is bound, so a seeded null goes back as a null and text needs no quoting.
        for (const Columns& t : changed)
            for (const QString& column : t.columns)
                seeded_.push_back({t.id, QStringLiteral("update %1 set %2 = :V where %3").arg(t.table, column, t.key),
                                   db.scalar(t.id, QStringLiteral("select %1 from %2 where %3").arg(column, t.table, t.key))});
        // Keeps the whole option text of company 7 as seeded. Positions are counted from 1 in the
        // tests and from 0 in this string, so position 36 is character 35.
        options_ = CompanyOptions::read(db.dm(), 7).text();
    }
    void sql(DbId id, const QString& statement) { db.exec(id, statement); }
    // Returns an empty optional when the quote could not be prepared, with the explanation in
    // `result`. The data is read at the time of the call, so change tables and options first and
    // preview afterwards.
    std::optional<report::PreparedReport> pages(int layout) { return printtest::previewQuote(db, layout, &result); }

    // Undoes what an earlier row of the same function left behind, whatever order the rows run in
    // and even when one of them failed halfway. The tests make their own changes after this call.
    void row(int tipEnd)
    {
        rec.emplace(); // this row's messages only
        // Clears the outcome of the previous row, so that a failure reason from there cannot show
        // up in this row's message.
        result = {};
        // Has to come before the loop below. customerLine renumbers customer 15 to 123, and the
        // saved updates look for CODIGO = 15, so they would match no record while the customer
        // still had the other code. When no row renumbered it, this statement changes nothing.
        sql(DbId::Main, QStringLiteral("update CLIENTE set CODIGO = 15 where CODIGO = 123"));
        for (const Seeded& c : seeded_)
            db.exec(c.id, c.update, {{"V", c.value}});
        // Written out by hand because the value depends on the item: item 1 gets 'AZUL' and the
        // others '..', while a saved update holds a single value.
        sql(DbId::Main, QStringLiteral("update ORCCOR set COMPLEMENTO = case ITEM when 1 then 'AZUL' else '..' end where PEDIDO = 4321"));
        // customerLine inserts into this table and frameBlocks into the next one. Without the two
        // deletes a row that expects no number, or no invoice settings, would still find the
        // record of an earlier row.
        sql(DbId::Main, QStringLiteral("delete from NUMCLI"));
        sql(DbId::Main, QStringLiteral("delete from CLINOTFISELE"));
        // These are the positions that the tests of this class set: 1 in forecastLabel, 6 in
        // customerLine, 9 in frameBlocks, 11 in numberFormats, 36 and 37 in the discount tests. A
        // test that sets another one has to add it here. The saved text must reach at least 37
        // characters for at() to be valid.
        for (const int position : {1, 6, 9, 11, 36, 37})
            printtest::setQuoteOption(db.dm(), position, options_.at(position - 1));
        // TipEnd is not among the saved columns, since it comes from the caller on every row.
        // Together with the layout it decides which report prints.
        db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPEND = :T where CODIGO = 7"), {{"T", tipEnd}});
    }

private:
    // One column to put back: the finished update with its :V placeholder, and the value to bind
    // there, which may be null.
    struct Seeded {
        DbId id;
        QString update;
        QVariant value;
    };
    std::vector<Seeded> seeded_;
    QString options_;
};

} // namespace

// Qt Test drives this class through its private slots. A test fetches its row, calls bench() once,
// changes the data, previews a layout and checks the texts or frames on the pages. Calling bench()
// again within a test would throw those changes away.
class TestQuoteBlocks : public QObject {
    Q_OBJECT

    std::unique_ptr<QuoteBench> bench_;
    QByteArray benchOf_; // the test function bench_ was seeded for

    // The bench of the running test function, ready for the row.
    QuoteBench& bench(int tipEnd = 0)
    {
        // currentTestFunction() gives the same name for all data rows of one function, so the
        // database is seeded at the first row and kept for the others. A new function gets a new
        // database, so changes that row() does not undo cannot reach it.
        if (!bench_ || benchOf_ != QTest::currentTestFunction()) {
            bench_.reset(); // its files closed before the next one's
            bench_ = std::make_unique<QuoteBench>();
            benchOf_ = QTest::currentTestFunction();
        }
        // Runs for the first row too, so a fresh bench and a reused one start from the same state
        // and both have the asked TipEnd. The reference returned stays good until another test
        // function asks for its bench.
        bench_->row(tipEnd);
        return *bench_;
    }

private slots:
    // Qt Test calls this after the last test function, so the last database is closed then and not
    // only when the test object goes away.
    void cleanupTestCase() { bench_.reset(); }
    // Qt Test pairs the slots by name: it calls X_data first to build the rows and then X once for
    // each row. sizeTitles has no such partner and runs once.
    void customerLine_data();
    void customerLine();
    void nameOrLogo_data();
    void nameOrLogo();
    void quoteNumbers_data();
    void quoteNumbers();
    void frameBlocks_data();
    void frameBlocks();
    void itemColumn_data();
    void itemColumn();
    void numberFormats_data();
    void numberFormats();
    void sizeTitles();
    void forecastLabel_data();
    void forecastLabel();
    void priceTable_data();
    void priceTable();
    void netWording_data();
    void netWording();
    void hiddenDiscountColumns_data();
    void hiddenDiscountColumns();
    void descriptionWithComplement_data();
    void descriptionWithComplement();
};

// The expected line shows which number stands before the name. A company number replaces the
// customer code, and with position 6 on the code follows after a slash: 4711 and 123 give "4711 /
// 123 - ACME". No record and a record with a null number are separate cases, and both fall back to
// "123 - ACME".
void TestQuoteBlocks::customerLine_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVariant>("number");   // NUMCLI.Cliente; invalid: no row
    QTest::addColumn<QChar>("pos6");
    QTest::addColumn<QString>("line");
    // Customer 123, "ACME".
    QTest::newRow("no number at the company") << 2 << QVariant() << QChar(u'1') << "123 - ACME";
    QTest::newRow("number, position 6 off") << 2 << QVariant("4711") << QChar(u'0') << "4711 - ACME";
    QTest::newRow("number, position 6 on") << 2 << QVariant("4711") << QChar(u'1') << "4711 / 123 - ACME";
    QTest::newRow("the number as text, the code as digits") << 4 << QVariant("0123") << QChar(u'1') << "0123 / 123 - ACME";
    QTest::newRow("empty number") << 5 << QVariant("") << QChar(u'1') << "123 - ACME";
    QTest::newRow("null number") << 7 << QVariant(QMetaType::fromType<QString>()) << QChar(u'1') << "123 - ACME";
    QTest::newRow("unguarded routine") << 6 << QVariant("4711") << QChar(u'1') << "4711 / 123 - ACME";
    QTest::newRow("layout 8") << 8 << QVariant("4711") << QChar(u'1') << "4711 / 123 - ACME";
    // The size-grid layouts never add the code.
    QTest::newRow("layout 0") << 0 << QVariant("4711") << QChar(u'1') << "4711 - ACME";
    QTest::newRow("layout 3") << 3 << QVariant("4711") << QChar(u'1') << "4711 - ACME";
    QTest::newRow("layout 3 without number") << 3 << QVariant() << QChar(u'1') << "123 - ACME";
    // Layout 15: with position 6 on the number stands in the customer's code text, so the line
    // is never extended.
    QTest::newRow("layout 15, position 6 on") << 15 << QVariant("4711") << QChar(u'1') << "4711 - ACME";
    QTest::newRow("layout 15, position 6 off") << 15 << QVariant("4711") << QChar(u'0') << "4711 - ACME";
    QTest::newRow("layout 15 without number") << 15 << QVariant() << QChar(u'1') << "123 - ACME";
    // With the rows above, each layout from 0 to 20 has at least one row. A new layout needs a row
    // either here or among the exceptions.
    for (const int layout : {1, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20})
        QTest::addRow("layout %d", layout) << layout << QVariant("4711") << QChar(u'1') << "4711 / 123 - ACME";
}

// Gives the customer a code that differs from the company's number, so that the two can be told
// apart on the page. It then previews the quote twice: with a name, where the line must match, and
// without one, where printing must be refused.
void TestQuoteBlocks::customerLine()
{
    QFETCH(int, layout);
    QFETCH(QVariant, number);
    QFETCH(QChar, pos6);
    QFETCH(QString, line);
    QuoteBench& b = bench();
    b.sql(DbId::Main, QStringLiteral("update CLIENTE set CODIGO = 123, NOME = 'ACME' where CODIGO = 15"));
    // The quote has to follow the renumbered customer, otherwise it would still refer to code 15,
    // which no customer has at this point.
    b.sql(DbId::Main, QStringLiteral("update ORCCAP set CODIGOCLIENTE = 123"));
    // isValid() is true for a typed null, so the null case does insert a record, with a null in
    // CLIENTE. Only a default QVariant() means that no record is made.
    if (number.isValid())
        b.db.exec(DbId::Main, QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 123, :N)"), {{"N", number}});
    printtest::setQuoteOption(b.db.dm(), 6, pos6);
    const std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    QVERIFY2(quotePrints(*pages, line), qPrintable(printtest::pageTexts(*pages).filter(QStringLiteral("ACME")).join(u'|')));
    QVERIFY(!quotePrints(*pages, QStringLiteral("EU SOU O BOM")));

    // A customer without a name: the quote is not printed, and the user is told why.
    b.sql(DbId::Main, QStringLiteral("update CLIENTE set NOME = null where CODIGO = 123"));
    // Uses the same bench without a reset, so the number and position 6 stay as the row set them
    // and the missing name is the only difference from the preview above.
    QVERIFY(!b.pages(layout));
    QVERIFY(!b.result.done);
    // The recorder has been collecting since bench(). Comparing with a list of one text therefore
    // also requires that the successful preview before it gave no message.
    QCOMPARE(b.rec->texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 4321 - o cliente não tem razão social")});
}

// The priority picks what stands in a company's or agency's block: 0 the name, 1 the trade name, 2
// the logo, 3 nothing, and null counts as 0. Where a name is due but missing, ".." prints. The
// later rows are layouts that depart from this or place the logo elsewhere.
void TestQuoteBlocks::nameOrLogo_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariant>("priority");
    QTest::addColumn<bool>("nullName");
    QTest::addColumn<QString>("name");     // the name printed; empty: none
    QTest::addColumn<bool>("logo");
    QTest::addColumn<double>("logoLeft");  // the picture's left edge in the template
    const QVariant null(QMetaType::fromType<int>());
    // Runs the same seven cases for the agency and for the company, 14 rows. Both tuples must have
    // the same type for the braced list to compile, so the left edge is written 0.0 and not 0. The
    // table name stays a plain C string, as the %s of addRow needs.
    for (const auto& [table, name, trade, left] :
         {std::tuple{"USUARIO", "AGENCIA QUIB", "QUIB REPRESENTACOES", 0.0}, std::tuple{"REPRES", "FABRICA DE MALHAS SUL", "MALHAS SUL", 320.0}}) {
        QTest::addRow("%s 0", table) << 2 << 1 << table << QVariant(0) << false << name << false << left;
        QTest::addRow("%s 1", table) << 5 << 0 << table << QVariant(1) << false << trade << false << left;
        QTest::addRow("%s 2", table) << 2 << 1 << table << QVariant(2) << false << QString() << true << left;
        QTest::addRow("%s 3", table) << 7 << 1 << table << QVariant(3) << false << QString() << false << left;
        QTest::addRow("%s null", table) << 4 << 0 << table << null << false << name << false << left;
        QTest::addRow("%s 0 without a name", table) << 2 << 1 << table << QVariant(0) << true << ".." << false << left;
        QTest::addRow("%s 1 without a trade name", table) << 7 << 0 << table << QVariant(1) << true << ".." << false << left;
    }
    // Layout 8 has no company block: report 13 shows the company's logo as designed, never a
    // name, whatever its priority.
    QTest::newRow("report 13, company 0") << 8 << 0 << "REPRES" << QVariant(0) << false << QString() << true << 320.0;
    QTest::newRow("report 13, company 3") << 8 << 0 << "REPRES" << QVariant(3) << false << QString() << true << 320.0;
    QTest::newRow("layout 6, agency 2") << 6 << 0 << "USUARIO" << QVariant(2) << false << QString() << true << 0.0;
    // Layout 13 runs the company block too; its landscape template puts the logo at 150.7 mm.
    const double landscapeLogo = 150.7 * 96 / 25.4;
    // The 150.7 mm come to about 569.6 report units. With the margin of about 37.8 added in the
    // check, the picture is looked for near 607.4 from the paper's edge.
    QTest::newRow("report 23, company 0") << 13 << 0 << "REPRES" << QVariant(0) << false << "FABRICA DE MALHAS SUL" << false << landscapeLogo;
    QTest::newRow("report 23, company 2") << 13 << 1 << "REPRES" << QVariant(2) << false << QString() << true << landscapeLogo;
    QTest::newRow("report 23, agency 1") << 13 << 0 << "USUARIO" << QVariant(1) << false << "QUIB REPRESENTACOES" << false << 0.0;
    // The line-item page of layout 9 prints the company's registered name whatever its priority.
    QTest::newRow("report 19, company 2") << 9 << 0 << "REPRES" << QVariant(2) << false << "FABRICA DE MALHAS SUL" << false << 320.0;
    QTest::newRow("report 19, agency 2") << 9 << 0 << "USUARIO" << QVariant(2) << false << QString() << true << 0.0;
    QTest::newRow("report 28, company 1") << 17 << 0 << "REPRES" << QVariant(1) << false << "MALHAS SUL" << false << 320.0;
    QTest::newRow("report 30, company 2") << 19 << 0 << "REPRES" << QVariant(2) << false << QString() << true << 320.0;
    QTest::newRow("report 31, agency 0 without a name") << 20 << 0 << "USUARIO" << QVariant(0) << true << ".." << false << 0.0;
}

// Checks the block from both sides: the expected name or logo has to be there, and the
// alternatives have to be missing.
void TestQuoteBlocks::nameOrLogo()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, table);
    QFETCH(QVariant, priority);
    QFETCH(bool, nullName);
    QFETCH(QString, name);
    QFETCH(bool, logo);
    QFETCH(double, logoLeft);
    QuoteBench& b = bench(tipEnd);
    // Reports 23 and 30 print the complement in a column of its own: ".." there is no name.
    b.sql(DbId::Main, QStringLiteral("update ORCCOR set COMPLEMENTO = 'LISO' where COMPLEMENTO = '..'"));
    b.db.exec(DbId::Trans, QStringLiteral("update %1 set PRIORIDADE = :P").arg(table), {{"P", priority}});
    // Clears both names at once, so priority 0 and priority 1 alike have nothing to print and have
    // to fall back to "..".
    if (nullName)
        b.sql(DbId::Trans, QStringLiteral("update %1 set NOME = null, NOMEFANTASIA = null").arg(table));
    const std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    const bool agency = table == u"USUARIO";
    const QStringList names = agency ? QStringList{"AGENCIA QUIB", "QUIB REPRESENTACOES", ".."}
                                     : QStringList{"FABRICA DE MALHAS SUL", "MALHAS SUL", ".."};
    // Each candidate must print exactly when it is the expected one. For the company with priority
    // 1 that means "MALHAS SUL" is there while "FABRICA DE MALHAS SUL" and ".." are not. When the
    // expected name is empty it equals none of them, so all three must be missing.
    for (const QString& n : names)
        QVERIFY2(quotePrints(*pages, n) == (n == name), qPrintable(n));
    // logoLeft is measured in the template, from inside the margin, and quotePictureAt measures
    // from the paper's edge, hence the sum. The comparison also fails when a picture stands there
    // although none is expected.
    QCOMPARE(quotePictureAt(*pages, kQuoteMargin + logoLeft), logo);
}

void TestQuoteBlocks::quoteNumbers_data()
{
    addQuoteReportColumns();
    // Report 19 chooses between other numbers (test_quote_remaining).
    addQuoteReportRows(1, 18, {20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31});
}

// Goes through all values of PedRep inside one row and previews the report for each, on the same
// bench. Only PEDREP changes between the previews.
void TestQuoteBlocks::quoteNumbers()
{
    QFETCH(int, report);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QuoteBench& b = bench(tipEnd);
    // The quote's number 4321 and the company's sequence 55, by the company's PedRep; layout 13
    // prints both whatever it says.
    const bool chooses = layout != 13;
    const QVariant null(QMetaType::fromType<int>());
    // Each case is PedRep, whether 4321 prints, whether 55 prints. 1 keeps the quote's number
    // only, 2 the company's sequence only, and 0 prints both. Null and the unlisted value 3 must
    // behave like 0.
    const std::tuple<QVariant, bool, bool> cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {null, true, true}, {3, true, true}};
    for (const auto& [pedRep, ours, theirs] : cases) {
        b.db.exec(DbId::Trans, QStringLiteral("update REPRES set PEDREP = :P"), {{"P", pedRep}});
        const std::optional<report::PreparedReport> pages = b.pages(layout);
        QVERIFY2(pages, qPrintable(b.result.reason));
        const QString where = QStringLiteral("report %1, PedRep %2").arg(report).arg(pedRep.toString());
        // On layout 13 `chooses` is false, so both expectations become true for every PedRep. With
        // PedRep 2, for example, 4321 must be missing on layout 2 but must print on layout 13.
        QVERIFY2(quotePrints(*pages, QStringLiteral("4321")) == (ours || !chooses), qPrintable(where));
        QVERIFY2(quotePrints(*pages, QStringLiteral("55")) == (theirs || !chooses), qPrintable(where));
        // The caption is looked up by report number, so this ties the layout and TipEnd of the
        // table entry to the report that really printed.
        QVERIFY(quotePrints(*pages, printtest::quoteCaption(QStringLiteral("frxReport%1").arg(report))));
    }
}

// Each row is one block in one state: what to change first, then the texts that must and must not
// be on the pages. The layouts differ in which blocks they run, so the same change can have other
// results elsewhere: TOTIPI 12.5 switches the total label on layout 7 and leaves that of layout 6
// alone.
void TestQuoteBlocks::frameBlocks_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("main");       // SQL on the main database first
    QTest::addColumn<QString>("trans");      // and on the transfer database
    QTest::addColumn<int>("option9");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QString none;
    QTest::newRow("seller") << 2 << 1 << none << none << 0 << QStringList{"JOAO VENDEDOR", "Repres.:"} << QStringList();
    QTest::newRow("no seller on the quote") << 2 << 1 << none << none << 1 << QStringList() << QStringList{"JOAO VENDEDOR", "Repres.:"};
    QTest::newRow("no seller on layout 6") << 6 << 0 << none << none << 1 << QStringList() << QStringList{"JOAO VENDEDOR", "Repres.: "};
    QTest::newRow("no IPI") << 2 << 0 << none << none << 0 << QStringList{"Tot. Pedido:"} << QStringList{"Tot.  C /  Imp.:"};
    QTest::newRow("IPI unknown") << 5 << 1 << "update ORCCAP set TOTIPI = null" << none << 0 << QStringList{"Tot. Pedido:"}
                                 << QStringList{"Tot.  C /  Imp.:"};
    QTest::newRow("with IPI") << 7 << 1 << "update ORCCAP set TOTIPI = 12.5" << none << 0 << QStringList{"Tot.  C /  Imp.:"}
                              << QStringList{"Tot. Pedido:"};
    QTest::newRow("layout 4 keeps its label") << 4 << 0 << none << none << 0 << QStringList{"Tot.  C /  Imp.:"} << QStringList{"Tot. Pedido:"};
    QTest::newRow("layout 6 keeps its label") << 6 << 0 << "update ORCCAP set TOTIPI = 12.5" << none << 0 << QStringList{"Total Pedido:"}
                                              << QStringList{"Tot. Pedido:", "Tot.  C /  Imp.:"};
    QTest::newRow("layout 8, IPI") << 8 << 1 << "update ORCCAP set TOTIPI = 12.5" << none << 0 << QStringList{"Total Pedido:"}
                                   << QStringList{"Tot. Pedido:"};
    const char* regimes[] = {"Regime Especial Tributário", "Simples Nacional", "Normal"};
    // Values 0, 1 and 2 each name the regime at that place in the list, and 3 lies past its end,
    // so none of the three may print. Even values run on layout 2 and odd ones on layout 8, which
    // covers both layouts without doubling the rows.
    for (int sit = 0; sit <= 3; ++sit) {
        QStringList present{"nf@loja.com"}, absent;
        // Sorts the three names into the two lists. For 1, "Simples Nacional" joins `present` next
        // to the e-mail and the other two go to `absent`. For 3 all of them go to `absent` and
        // only the e-mail is expected.
        for (int k = 0; k < 3; ++k)
            (k == sit ? present : absent) << QString::fromUtf8(regimes[k]);
        QTest::addRow("tax regime %d", sit) << (sit % 2 ? 8 : 2) << 0
                                            << QStringLiteral("insert into CLINOTFISELE (CODCLI, SITNOT, EMAIL) values (15, %1, 'nf@loja.com')").arg(sit)
                                            << none << 0 << present << absent;
    }
    QTest::newRow("no invoice settings") << 7 << 0 << none << none << 0 << QStringList{"Sit.NF:"}
                                         << QStringList{"Regime Especial Tributário", "Simples Nacional", "Normal"};
    QTest::newRow("discount chain") << 2 << 1 << none << none << 0 << QStringList{"Desc.Mult.:", "5+3"} << QStringList();
    QTest::newRow("no discount chain") << 5 << 0 << "update ORCCAP set DESMUL = null" << none << 0 << QStringList() << QStringList{"Desc.Mult.:"};
    QTest::newRow("empty discount chain") << 6 << 0 << "update ORCCAP set DESMUL = ''" << none << 0 << QStringList{"Desc.Mult.:"} << QStringList();
    // Layout 0 with two addresses prints the delivery address the customer keeps.
    const QString delivery = QStringLiteral("update CLIENTE set BAIRROENT = 'JARDIM ENTREGA', CIDADEENT = 'VILA ENTREGA' where CODIGO = 15");
    QTest::newRow("delivery address, layout 0") << 0 << 0 << delivery << none << 0 << QStringList{"JARDIM ENTREGA", "VILA ENTREGA"}
                                                << QStringList();
    QTest::newRow("one address, layout 0") << 0 << 1 << delivery << none << 0 << QStringList()
                                           << QStringList{"JARDIM ENTREGA", "VILA ENTREGA"};
    QTest::newRow("no discount chain, layout 0") << 0 << 0 << "update ORCCAP set DESMUL = null" << none << 0 << QStringList()
                                                 << QStringList{"Desc.Mult.:"};
    // Layout 13 prints seller and total label as designed; 9's line-item page has neither.
    QTest::newRow("seller on layout 13 whatever the option") << 13 << 0 << none << none << 1 << QStringList{"JOAO VENDEDOR", "Repres.:"}
                                                             << QStringList();
    QTest::newRow("layout 13 keeps its label") << 13 << 1 << none << none << 0 << QStringList{"Tot.  C /  Imp.:"} << QStringList{"Tot. Pedido:"};
    QTest::newRow("line-item page of layout 9") << 9 << 0 << none << none << 1 << QStringList{"Total Pedido:"}
                                                << QStringList{"JOAO VENDEDOR", "Tot. Pedido:"};
    QTest::newRow("size grid of layout 9, IPI") << 9 << 1 << "update ORCCAP set TOTIPI = 12.5" << none << 1 << QStringList{"Total :"}
                                                << QStringList{"JOAO VENDEDOR", "Tot. Pedido:"};
    QTest::newRow("no seller on layout 19") << 19 << 0 << none << none << 1 << QStringList() << QStringList{"JOAO VENDEDOR", "Repres.:"};
    QTest::newRow("no discount chain on layout 19") << 19 << 0 << "update ORCCAP set DESMUL = null" << none << 0 << QStringList()
                                                    << QStringList{"Desc.mult.sob total:"};
    QTest::newRow("no seller on layout 12") << 12 << 0 << none << none << 1 << QStringList{"Tot. Pedido:"} << QStringList{"JOAO VENDEDOR"};
    // Layouts 17, 19 and 20 print no tax regime.
    const QString normal = QStringLiteral("insert into CLINOTFISELE (CODCLI, SITNOT, EMAIL) values (15, 2, 'nf@loja.com')");
    // The same invoice settings do print on other layouts, as the two rows after this loop show.
    // Here the caption "Sit.NF:" has to stay while both the regime and the e-mail are missing.
    for (const int layout : {17, 19, 20})
        QTest::addRow("no tax regime on layout %d", layout) << layout << 0 << normal << none << 0 << QStringList{"Sit.NF:"}
                                                           << QStringList{"Normal", "nf@loja.com"};
    QTest::newRow("tax regime on layout 13") << 13 << 0 << normal << none << 0 << QStringList{"Normal", "nf@loja.com"} << QStringList();
    QTest::newRow("tax regime on layout 9's line-item page") << 9 << 0 << normal << none << 0 << QStringList{"Normal", "nf@loja.com"}
                                                             << QStringList();
}

// Applies the row's SQL and option before the preview, because the blocks act on what the database
// holds when the report is prepared.
void TestQuoteBlocks::frameBlocks()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, main);
    QFETCH(QString, trans);
    QFETCH(int, option9);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QuoteBench& b = bench(tipEnd);
    // An empty text means the row needs no change in that database, and no statement is sent then.
    if (!main.isEmpty())
        b.sql(DbId::Main, main);
    if (!trans.isEmpty())
        b.sql(DbId::Trans, trans);
    // The option text holds characters, so the number of the row is turned into '0' or '1'. With
    // '1' the seller is left off on the layouts that follow this position.
    printtest::setQuoteOption(b.db.dm(), 9, option9 ? u'1' : u'0');
    const std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    const QString wrong = misprinted(*pages, present, absent);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// "S" hides the item numbers, while "N" and null show them. Numbers and title are expected
// separately because some layouts treat them differently: layout 5 with "S" loses the numbers but
// keeps "It.".
void TestQuoteBlocks::itemColumn_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QVariant>("item");        // REPRES.ITEM
    QTest::addColumn<bool>("numbers");         // the item numbers print
    QTest::addColumn<QString>("title");        // the title over them, or the title line
    QTest::addColumn<bool>("titleShown");
    const QVariant S("S"), N("N"), null(QMetaType::fromType<QString>());
    QTest::newRow("2 S") << 2 << 0 << S << false << "It." << false;
    QTest::newRow("2 N") << 2 << 1 << N << true << "It." << true;
    QTest::newRow("2 null") << 2 << 0 << null << true << "It." << true;
    QTest::newRow("4 S") << 4 << 0 << S << false << "It." << false;
    QTest::newRow("4 N") << 4 << 0 << N << true << "It." << true;
    // Layout 5: the item number follows the company; the template's own "It." stays.
    QTest::newRow("5 S") << 5 << 0 << S << false << "It." << true;
    QTest::newRow("5 N") << 5 << 1 << N << true << "It." << true;
    // Layouts 6 and 8: the title line, with or without the item title.
    QTest::newRow("6 S") << 6 << 0 << S << false << printkind::titleLine(6, false) << true;
    QTest::newRow("6 N") << 6 << 0 << N << true << printkind::titleLine(6, true) << true;
    QTest::newRow("8 S, one address") << 8 << 1 << S << false << printkind::titleLine(8, false) << true;
    QTest::newRow("8 N, two addresses") << 8 << 0 << N << true << printkind::titleLine(8, true) << true;
    // Layout 7 prints the item numbers whatever the company says.
    QTest::newRow("7 S") << 7 << 0 << S << true << "It." << true;
    QTest::newRow("7 S, one address") << 7 << 1 << S << true << "It." << true;
    // Layout 13 prints its item column as designed.
    QTest::newRow("13 S") << 13 << 0 << S << true << "It." << true;
    QTest::newRow("14 S") << 14 << 0 << S << false << "It." << false;
    QTest::newRow("14 null") << 14 << 1 << null << true << "It." << true;
    QTest::newRow("18 S") << 18 << 0 << S << false << "It." << false;
    QTest::newRow("18 N") << 18 << 1 << N << true << "It." << true;
}

void TestQuoteBlocks::itemColumn()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QVariant, item);
    QFETCH(bool, numbers);
    QFETCH(QString, title);
    QFETCH(bool, titleShown);
    QuoteBench& b = bench(tipEnd);
    b.db.exec(DbId::Trans, QStringLiteral("update REPRES set ITEM = :I"), {{"I", item}});
    const std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    // The seeded quote has three items, so a shown column gives exactly three numbers and a hidden
    // one none. A partly filled column fails either way.
    QCOMPARE(printtest::itemNumbers(*pages), numbers ? 3 : 0);
    const report::TextItem* t = quoteTextItem(*pages, title);
    // Checks the title in both directions, and leaves `t` null on the rows where no title is
    // expected, so it has to be tested again before use.
    QCOMPARE(t != nullptr, titleShown);
    if (t && layout == 6) {
        // The long line stays inside the narrow title's frame.
        QVERIFY(t->clip);
        QVERIFY(t->box.width() < 40);
    }
}

// Two settings act apart from each other. CasaDecimal 1 prints quantities whole, while 0 and null
// give two decimals. Position 11 on gives prices and totals four decimals instead of two. So 1
// with position 11 on prints "2" and "9,5000", and 0 with it off prints "2,00" and "9,50".
void TestQuoteBlocks::numberFormats_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QVariant>("casaDecimal");
    QTest::addColumn<QChar>("pos11");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Item 1: quantity 2, typed value 10, net price 9.5, total 19.
    const QVariant null(QMetaType::fromType<int>());
    QTest::newRow("2 two decimals") << 2 << 0 << QVariant(0) << QChar(u'0') << QStringList{"2,00", "10,00", "9,50", "19,00"}
                                    << QStringList{"9,5000"};
    QTest::newRow("2 whole quantities, four decimals") << 2 << 1 << QVariant(1) << QChar(u'1')
                                                       << QStringList{"2", "10,0000", "9,5000", "19,0000"} << QStringList{"2,00", "9,50"};
    QTest::newRow("4 null CasaDecimal") << 4 << 0 << null << QChar(u'1') << QStringList{"2,00", "9,5000", "19,0000"} << QStringList{"9,50"};
    QTest::newRow("5 whole quantities") << 5 << 0 << QVariant(1) << QChar(u'0') << QStringList{"2", "9,50"} << QStringList{"2,00"};
    QTest::newRow("6 four decimals") << 6 << 0 << QVariant(0) << QChar(u'1') << QStringList{"2,00", "10,0000", "9,5000", "19,0000"}
                                     << QStringList{"9,50"};
    // The gross column stays hidden on report 10; report 11 shows it with positions 36 and 37 off.
    QTest::newRow("7 four decimals") << 7 << 0 << QVariant(1) << QChar(u'1') << QStringList{"2", "9,5000", "19,0000"}
                                     << QStringList{"10,0000", "2,00"};
    QTest::newRow("7 one address") << 7 << 1 << QVariant(0) << QChar(u'1') << QStringList{"2,00", "10,0000", "9,5000"} << QStringList{"9,50"};
    QTest::newRow("8 four decimals") << 8 << 0 << QVariant(0) << QChar(u'1') << QStringList{"2,00", "10,0000", "9,5000"} << QStringList{"9,50"};
    QTest::newRow("1 whole quantities") << 1 << 1 << QVariant(1) << QChar(u'1') << QStringList{"2", "4", "6"} << QStringList{"2,00"};
    // "2" may be listed as absent next to a required "2,00" because the search compares whole
    // texts.
    QTest::newRow("1 two decimals") << 1 << 0 << QVariant(0) << QChar(u'1') << QStringList{"2,00", "4,00"} << QStringList{"2"};
    // The line-item page of layout 9 has no typed value.
    QTest::newRow("9 whole quantities, four decimals") << 9 << 0 << QVariant(1) << QChar(u'1') << QStringList{"2", "9,5000", "19,0000"}
                                                       << QStringList{"2,00", "9,50", "10,0000"};
    QTest::newRow("9 two decimals") << 9 << 0 << QVariant(0) << QChar(u'0') << QStringList{"2,00", "9,50", "19,00"} << QStringList{"9,5000"};
    QTest::newRow("12 whole quantities") << 12 << 1 << QVariant(1) << QChar(u'0') << QStringList{"2", "4"} << QStringList{"2,00"};
    // On layout 13 the typed value follows position 11 as well.
    QTest::newRow("13 four decimals") << 13 << 0 << QVariant(1) << QChar(u'1') << QStringList{"2", "10,0000", "9,5000", "19,0000"}
                                      << QStringList{"2,00", "9,50"};
    QTest::newRow("14 four decimals") << 14 << 0 << QVariant(1) << QChar(u'1') << QStringList{"2", "10,0000", "9,5000", "19,0000"}
                                      << QStringList{"2,00", "9,50"};
    QTest::newRow("18 whole quantities") << 18 << 1 << QVariant(1) << QChar(u'0') << QStringList{"2", "10,00", "9,50", "19,00"}
                                         << QStringList{"2,00", "9,5000"};
}

void TestQuoteBlocks::numberFormats()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QVariant, casaDecimal);
    QFETCH(QChar, pos11);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QuoteBench& b = bench(tipEnd);
    // A null in the row is bound as a null, so the case of an unknown CasaDecimal really reaches
    // the database.
    b.db.exec(DbId::Trans, QStringLiteral("update REPRES set CASADECIMAL = :C"), {{"C", casaDecimal}});
    printtest::setQuoteOption(b.db.dm(), 11, pos11);
    const std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    const QString wrong = misprinted(*pages, present, absent);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestQuoteBlocks::sizeTitles()
{
    // Grids 1 and 2 of the company, a "." in the fourth size of grid 1, sizes 11 to 15 for the
    // landscape report; rows C to F stay blank, letters included.
    QuoteBench& b = bench();
    // row() does not remove these records. That works because this test has no data rows, so they
    // are inserted once, and the next test function starts on a new database.
    b.sql(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T11, T15) "
                                      "values (7, 1, 'PP', 'P', 'M', '.', 'GG', 'X11', 'X15')"));
    b.sql(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 2, '36', '38')"));
    // Both reports are previewed from the same two grids, so any difference between them comes
    // from the layout.
    for (const int layout : {0, 3}) {
        const std::optional<report::PreparedReport> pages = b.pages(layout);
        QVERIFY2(pages, qPrintable(b.result.reason));
        for (const char* t : {"A", "B", "PP", "P", "M", "GG", "36", "38"})
            QVERIFY2(quotePrints(*pages, QString::fromLatin1(t)), t);
        // "." in the fourth size must come out blank and not as a point. Rows C to F have no grid
        // here, so even their letters have to be missing.
        for (const char* t : {"C", "D", "E", "F", "GG/GG", "."})
            QVERIFY2(!quotePrints(*pages, QString::fromLatin1(t)), t);
        // Only the landscape report has sizes 11 to 15.
        QCOMPARE(quotePrints(*pages, QStringLiteral("X11")), layout == 3);
        QCOMPARE(quotePrints(*pages, QStringLiteral("X15")), layout == 3);
    }
}

// Takes the whole table, 30 reports, since the label must follow the option on each of them.
void TestQuoteBlocks::forecastLabel_data()
{
    addQuoteReportColumns();
    addQuoteReportRows(1, 31);
}

void TestQuoteBlocks::forecastLabel()
{
    QFETCH(int, report);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QuoteBench& b = bench(tipEnd);
    // Position 1 picks the label: '1' gives "Prv.Fat.:" and '0' gives "Prv.Ent.:". Each pass
    // checks that one prints and the other does not, so a page with both or neither fails.
    for (const QChar pos1 : {u'1', u'0'}) {
        printtest::setQuoteOption(b.db.dm(), 1, pos1);
        const std::optional<report::PreparedReport> pages = b.pages(layout);
        QVERIFY2(pages, qPrintable(b.result.reason));
        QCOMPARE(quotePrints(*pages, QStringLiteral("Prv.Fat.:")), pos1 == u'1');
        QCOMPARE(quotePrints(*pages, QStringLiteral("Prv.Ent.:")), pos1 == u'0');
        // None of these other wordings may be left on the page under either setting. They are
        // decoded as UTF-8 because "Previsão" is not plain ASCII.
        for (const char* design : {"Entrega:", "Prv.faturm.:", "Previsão de entrega:", "Prv.entrg:", "Prev.entr.:"})
            QVERIFY2(!quotePrints(*pages, QString::fromUtf8(design)), qPrintable(QStringLiteral("report %1 %2").arg(report).arg(design)));
    }
}

// The company's table prints unless it is null or "..", then the quote's own reference takes its
// place. When that is null too, ".." prints. So ".." with REF-Q9 prints "REF-Q9", while "." on
// report 4 counts as a table and prints as it is.
void TestQuoteBlocks::priceTable_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QVariant>("table");       // REPRES.TABPREVIG
    QTest::addColumn<QVariant>("reference");   // the quote's REFERENCIA
    QTest::addColumn<QString>("printed");
    const QVariant null(QMetaType::fromType<QString>());
    QTest::newRow("the company's table wins") << 2 << 1 << QVariant("TAB-2026") << QVariant("REF-Q9") << "TAB-2026";
    QTest::newRow("\"..\": the quote's reference") << 2 << 0 << QVariant("..") << QVariant("REF-Q9") << "REF-Q9";
    QTest::newRow("null: the quote's reference") << 0 << 0 << null << QVariant("REF-Q9") << "REF-Q9";
    QTest::newRow("neither known") << 7 << 1 << QVariant("..") << null << "..";
    // Only report 29 takes "." for an empty table.
    QTest::newRow("\".\" on report 4") << 2 << 1 << QVariant(".") << QVariant("REF-Q9") << ".";
    QTest::newRow("report 12 prints what the step sets") << 8 << 1 << QVariant("..") << QVariant("REF-Q9") << "REF-Q9";
    QTest::newRow("report 12, the company's table") << 8 << 1 << QVariant("TAB-2026") << QVariant("REF-Q9") << "TAB-2026";
    QTest::newRow("report 3") << 3 << 0 << QVariant("..") << QVariant("REF-Q9") << "REF-Q9";
    QTest::newRow("report 18") << 9 << 1 << QVariant("..") << QVariant("REF-Q9") << "REF-Q9";
    QTest::newRow("report 21") << 1 << 0 << QVariant("TAB-2026") << QVariant("REF-Q9") << "TAB-2026";
    QTest::newRow("report 24") << 14 << 0 << null << QVariant("REF-Q9") << "REF-Q9";
    QTest::newRow("report 26") << 16 << 0 << QVariant("..") << null << "..";
}

void TestQuoteBlocks::priceTable()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QVariant, table);
    QFETCH(QVariant, reference);
    QFETCH(QString, printed);
    QuoteBench& b = bench(tipEnd);
    b.db.exec(DbId::Trans, QStringLiteral("update REPRES set TABPREVIG = :T"), {{"T", table}});
    b.db.exec(DbId::Main, QStringLiteral("update ORCCAP set REFERENCIA = :R"), {{"R", reference}});
    const std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    QVERIFY(quotePrints(*pages, printed));
    // Whatever was not chosen must not appear anywhere. If the company's table printed, "REF-Q9"
    // must be missing, and the other way round. With ".." as the result all three are checked,
    // "Tabela" among them.
    for (const char* other : {"TAB-2026", "REF-Q9", "Tabela"})
        if (printed != QLatin1String(other))
            QVERIFY2(!quotePrints(*pages, QString::fromLatin1(other)), other);
}

void TestQuoteBlocks::netWording_data()
{
    addQuoteReportColumns();
    addQuoteReportRows(4, 9);
}

// Previews the same quote with position 36 off and then on. The two wordings differ partly in
// letter case alone, so the checks depend on the search being case-sensitive.
void TestQuoteBlocks::netWording()
{
    QFETCH(int, report);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QuoteBench& b = bench(tipEnd);
    const bool hasTotal = report != 9;   // report 9 names its total otherwise
    // Set explicitly, so that the first half does not depend on what the seeded option text holds
    // at this position.
    printtest::setQuoteOption(b.db.dm(), 36, u'0');
    std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    QVERIFY(quotePrints(*pages, QStringLiteral("Vl.Bruto")) && quotePrints(*pages, QStringLiteral("Vl.Liq.")));
    QVERIFY(quotePrints(*pages, QStringLiteral("Tot.Bruto:")));
    // The gross total of the seeded items: 2 + 4 + 6 at 10,00.
    QVERIFY(quotePrints(*pages, QStringLiteral("120,00")));

    printtest::setQuoteOption(b.db.dm(), 36, u'1');
    pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    QVERIFY(quotePrints(*pages, QStringLiteral("Vl.LIQ.")));
    QVERIFY(quotePrints(*pages, QStringLiteral("Vl.BRUTO")));
    QVERIFY(!quotePrints(*pages, QStringLiteral("Vl.Bruto")) && !quotePrints(*pages, QStringLiteral("Vl.Liq.")));
    QVERIFY(!quotePrints(*pages, QStringLiteral("Tot.Bruto:")));
    QVERIFY(!quotePrints(*pages, QStringLiteral("120,00")));
    // With the position on, a report shows one of the two total labels: "TOT.BRUTO" on reports 4
    // to 8 and "Total Pedido:" on report 9.
    QCOMPARE(quotePrints(*pages, QStringLiteral("TOT.BRUTO")), hasTotal);
    QCOMPARE(quotePrints(*pages, QStringLiteral("Total Pedido:")), !hasTotal);
}

// Covers the four combinations of the two positions. Position 37 on removes the gross total, but
// the gross column goes only when position 36 is off as well. The placement follows: set for gross
// with 36 on, for net with both off, and untouched when the column is hidden.
void TestQuoteBlocks::hiddenDiscountColumns_data()
{
    QTest::addColumn<QChar>("pos36");
    QTest::addColumn<QChar>("pos37");
    QTest::addColumn<bool>("gross");          // "Vl.Bruto"/"Vl.LIQ." title and the typed values
    QTest::addColumn<bool>("grossTotal");     // "Tot.Bruto:" and its sum
    QTest::addColumn<QString>("netTitle");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("placement");   // the columns set for gross, for net, or the template's own
    QTest::newRow("1 0") << QChar(u'1') << QChar(u'0') << true << true << "Vl.BRT." << "TOT.BRUTO" << "gross";
    QTest::newRow("1 1") << QChar(u'1') << QChar(u'1') << true << false << "Vl.BRT." << "TOT.BRUTO" << "gross";
    QTest::newRow("0 0") << QChar(u'0') << QChar(u'0') << true << true << "Vl.Liq." << "Tot. Pedido:" << "net";
    QTest::newRow("0 1") << QChar(u'0') << QChar(u'1') << false << false << "Vl.Liq." << "Tot. Pedido:" << "template";
}

// Works on layout 7 with TipEnd 1, which is report 11. It first checks which texts print and then
// compares the left edges of three columns, title and cell, with the expected placement.
void TestQuoteBlocks::hiddenDiscountColumns()
{
    QFETCH(QChar, pos36);
    QFETCH(QChar, pos37);
    QFETCH(bool, gross);
    QFETCH(bool, grossTotal);
    QFETCH(QString, netTitle);
    QFETCH(QString, total);
    QFETCH(QString, placement);
    QuoteBench& b = bench(1);
    // IPI 12 and ST 3 on every item, so their columns can be found.
    b.sql(DbId::Main, QStringLiteral("update ORCCOR set IPIPER = 12, SUBTRI = 3"));
    printtest::setQuoteOption(b.db.dm(), 36, pos36);
    printtest::setQuoteOption(b.db.dm(), 37, pos37);
    const std::optional<report::PreparedReport> pages = b.pages(7);
    QVERIFY2(pages, qPrintable(b.result.reason));
    QCOMPARE(quotePrints(*pages, QStringLiteral("10,00")), gross);
    // The title over the typed values changes its wording with position 36, so the text to look
    // for has to be picked first. In the "0 1" case it is "Vl.Bruto" that must be missing.
    QCOMPARE(quotePrints(*pages, pos36 == u'1' ? QStringLiteral("Vl.LIQ.") : QStringLiteral("Vl.Bruto")), gross);
    QCOMPARE(quotePrints(*pages, QStringLiteral("Tot.Bruto:")), grossTotal);
    QCOMPARE(quotePrints(*pages, QStringLiteral("120,00")), grossTotal);
    QVERIFY(quotePrints(*pages, total));

    // Left edges: the step's placements, or the template's own.
    report::Report design = PrintRequest::openTemplate(printkind::quote(), QStringLiteral("frxReport11"));
    // The order matters: the three titles for IPI, ST and net price, then their cells in the same
    // order. The edges in `placements` and the texts in `printed` are matched to these names by
    // index.
    const char* names[] = {"Memo40", "Memo42", "Memo38", "Memo32", "Memo33", "PreUni"};
    const auto geometry = [&](const char* name) { return design.find(QString::fromLatin1(name))->geometry(); };
    // for the gross price, the IPI and ST in front of the net price inside the room the three
    // take in the template, each title moved with its cell
    const QRectF ipi = geometry("Memo32"), st = geometry("Memo33"), net = geometry("PreUni");
    // The leftmost edge of the three cells becomes the place of the IPI. Say the template has IPI
    // at 500 to 530, ST at 535 to 560 and the net price at 440 to 490: then the IPI moves to 440.
    const double ipiAt = std::min({ipi.left(), st.left(), net.left()});
    // Keeps the gap the template has between IPI and ST. In the same example that is 440 + 30 + 5
    // = 475.
    const double stAt = ipiAt + ipi.width() + (st.left() - ipi.right());
    // Aligns the net price with the rightmost edge of the three, so the columns do not grow past
    // their room: 560 - 50 = 510 in the example.
    const double netAt = std::max({ipi.right(), st.right(), net.right()}) - net.width();
    // For "gross" each title moves by the same distance as its cell, which keeps their offset. For
    // "net" the edges are fixed numbers. "template" has no entry on purpose of the lookup below,
    // which then takes the geometry of the template itself.
    const QHash<QString, QVector<double>> placements{
        {"gross", {geometry("Memo40").left() + ipiAt - ipi.left(), geometry("Memo42").left() + stAt - st.left(),
                   geometry("Memo38").left() + netAt - net.left(), ipiAt, stAt, netAt}},
        {"net", {493.36220472, 532.51181102, 580.11028748, 494.8503937, 533.33070866, 576.39394}}};
    // 12,00 and 3,00 are the percentages set above on all items, and 9,50 is the net price of the
    // first item. The net title is the one the row expects, since its wording depends on position
    // 36.
    const QString printed[] = {"Ipi %", "St.%", netTitle, "12,00", "3,00", "9,50"};
    for (int i = 0; i < 6; ++i) {
        const double left = placements.contains(placement) ? placements.value(placement)[i]
                                                           : design.find(QString::fromLatin1(names[i]))->geometry().left();
        // The first match is enough for a cell, because the rows of one column share their left
        // edge.
        const report::TextItem* t = quoteTextItem(*pages, printed[i]);
        QVERIFY2(t, qPrintable(printed[i]));
        // Takes the margin off again, since the page measures from the paper's edge and the
        // template from the margin. The tolerance is far tighter than for pictures, because a
        // column shifted by a fraction of a unit should be noticed.
        QVERIFY2(qAbs(t->box.left() - kQuoteMargin - left) < 0.01,
                 qPrintable(QStringLiteral("%1 at %2, not %3").arg(printed[i]).arg(t->box.left() - kQuoteMargin).arg(left)));
    }
}

void TestQuoteBlocks::descriptionWithComplement_data()
{
    addQuoteReportColumns();
    addQuoteReportRows(4, 13, {19, 29});
}

// A real complement is appended to the description after a space, while "." and ".." count as no
// complement and must leave the description alone.
void TestQuoteBlocks::descriptionWithComplement()
{
    QFETCH(int, report);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QuoteBench& b = bench(tipEnd);
    // Item 1 "AZUL", item 2 ".", item 3 "..".
    b.sql(DbId::Main, QStringLiteral("update ORCCOR set COMPLEMENTO = '.' where ITEM = 2"));
    // At this point bench() has put '..' on items 2 and 3 and the update above has changed item 2,
    // so a single preview covers all three kinds of complement.
    const std::optional<report::PreparedReport> pages = b.pages(layout);
    QVERIFY2(pages, qPrintable(b.result.reason));
    for (const char* t : {"CAMISA POLO 1 AZUL", "BERMUDA 2", "ALPARGATA 3"})
        QVERIFY2(quotePrints(*pages, QString::fromLatin1(t)), qPrintable(QStringLiteral("report %1 %2").arg(report).arg(t)));
    // The opposite outcome for each item: the first description without its complement, the other
    // two with their points. Because whole texts are compared, "CAMISA POLO 1" does not match the
    // longer "CAMISA POLO 1 AZUL".
    for (const char* t : {"CAMISA POLO 1", "BERMUDA 2 .", "ALPARGATA 3 .."})
        QVERIFY2(!quotePrints(*pages, QString::fromLatin1(t)), t);
}

// The moc output is included after this line and has to stay below the class, because a Q_OBJECT
// class defined in a .cpp file needs its generated code compiled where the full definition is
// visible.
KQ_REGISTER_TEST(TestQuoteBlocks, "test_quote_blocks");
#include "test_quote_blocks.moc"
