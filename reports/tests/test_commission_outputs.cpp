// The commission reports' outputs: the statement's PDF and its mail hand-off, and the three
// workbooks read back at the cells their layouts give.
#include "commission_fixture.h"
#include "pdf_figures.h"

#include "platform/core/app_paths.h"
#include "platform/tests/report_test_support.h"
#include "reports/commissions/commission_outputs.h"
#include "reports/commissions/commission_reports.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace commissiontest;

namespace {

// The period of every statement and comparison run here. sellerLabels spells the same two days as
// text and does not derive them, so changing a date means changing it in both places.
const QDate kMarch1(2024, 3, 1), kMarch31(2024, 3, 31);

// Labels are handed to the outputs beside the result, and nothing ties them to the query. A test
// that runs the statement with the one twelfth passes the same flag here, and statementMail
// replaces the seller label to match its own filter.
CommissionReportLabels sellerLabels(bool ag)
{
    CommissionReportLabels l;
    l.fromText = QStringLiteral("01/03/2024");
    l.toText = QStringLiteral("31/03/2024");
    l.sellerLabel = QStringLiteral("PEDRO ALVES");
    l.agency = QStringLiteral("AGENCIA MODELO");
    l.obs = QStringLiteral("PAGAMENTO NO DIA 10");
    l.ag = ag;
    return l;
}

// Returns the path it saved to, so a call can be nested straight inside workbookCells or
// typedCells. The directory belongs to the caller's QTemporaryDir, which must outlive the reading.
QString written(const sheet::XlsxWriter& w, const QString& dir, const QString& name)
{
    const QString path = dir + u'/' + name;
    w.save(path);
    return path;
}

// Each cell as [kind, number format, value]: kind "s" text, "n" number, "d" date.
QJsonObject typedCells(const QString& path)
{
    // The workbook is read by openpyxl, not by the code that wrote it. With -c, Python puts the
    // path in sys.argv[1]. All three entries of a cell are JSON strings, so a date reads as
    // "2024-03-10 00:00:00" and a number has to be compared as text or converted.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import datetime,json,sys,openpyxl\n"
                            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                            "k=lambda x: 'd' if isinstance(x,datetime.datetime) else 's' if isinstance(x,str) else 'n'\n"
                            "print(json.dumps({c.coordinate:[k(c.value),c.number_format,str(c.value)]"
                            " for r in ws.iter_rows() for c in r if c.value is not None}))"),
             path});
    // A Python that does not start, runs over a minute or exits with an error gives an empty
    // object. The caller has to check for that first, otherwise each later lookup just finds an
    // empty array.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Rows and columns count from 1, so (5, 10) gives "J5". One letter is made by adding to 'A', which
// holds for columns 1 to 26; a wider sheet would need two letters.
QString cellName(int row, int column) { return QChar(u'A' + column - 1) + QString::number(row); }

// A page's texts with where they stand, to tell two layouts of one page apart.
QStringList pageTexts(const report::PreparedReport& p, int index)
{
    QStringList out;
    // Text items alone are compared; other drawn items are skipped. The box is part of each
    // string, so the same words moved or resized on the page count as a difference.
    for (const report::DrawItem& item : p.pages.page(size_t(index))->items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            out << QStringLiteral("%1,%2 %3x%4 %5").arg(t->box.x()).arg(t->box.y()).arg(t->box.width()).arg(t->box.height()).arg(t->text);
    return out;
}

// Enough rows over a few companies for many pages with the company subtotals between them.
CommissionStatementResult manyStatementRows()
{
    CommissionStatementResult r;
    for (int n = 1; n <= 420; ++n) {
        CommissionStatementRow row;
        // Integer division keeps each company's rows together: rows 1 to 70 are company 1, 71 to
        // 140 company 2, and so on to company 6, which leaves the groups long enough to run across
        // page breaks.
        row.codigoRepresentada = 1 + (n - 1) / 70;
        row.representada = QStringLiteral("%1 - REPRESENTADA %1").arg(row.codigoRepresentada);
        row.pedido = 1000 + n;
        // The day runs from 1 to 28, so the date is valid for each n.
        row.dataPedido = QDate(2024, 3, 1 + n % 28);
        row.nf = QStringLiteral("NF%1").arg(n);
        row.cliente = QStringLiteral("CLIENTE %1").arg(n % 13);
        // Amounts are built as whole cents and divided at the end, so row 1 is 1.000,37 and
        // neighbouring rows differ. A row drawn on the wrong page would therefore show up in the
        // comparison.
        row.valorPedido = Money::fromDouble((100000 + n * 37) / 100.0);
        row.valorEntregue = Money::fromDouble((50000 + n * 11) / 100.0);
        row.perRep = Money::fromDouble((500) / 100.0);
        row.perVen = Money::fromDouble((200) / 100.0);
        if (n % 17 != 0) // now and then a movement whose commission could not be read
            row.comissaVendedor = Money::fromDouble((1000 + n) / 100.0);
        row.comissaoPedido = Money::fromDouble((2500 + n) / 100.0);
        row.pedRep = QStringLiteral("OC%1").arg(n);
        r.rows << row;
    }
    // The closing figures are set on their own and do not sum the rows above. The paging test
    // needs them to be the same for both layouts, not to agree with the list.
    r.figures = CommissionStatement::figures(Money::fromDouble((123456) / 100.0), Money::fromDouble((1000) / 100.0), Money::fromDouble((2000) / 100.0), Money(),
                                             Money::fromDouble((1000) / 100.0), true, false);
    return r;
}

// Unlike the statement's figures, these totals are summed while the rows are made, because the
// result carries them ready for the closing line. They come to 452.711,70 in order values and
// 13.484,10 in commission.
CommissionForecastResult manyForecastRows()
{
    CommissionForecastResult r;
    for (int n = 1; n <= 420; ++n) {
        CommissionForecastRow row;
        row.pedido = n;
        row.cliente = QStringLiteral("CLIENTE %1").arg(n % 13);
        row.representada = QStringLiteral("REPRESENTADA %1").arg(n % 5);
        row.dataPedido = QDate(2024, 3, 1 + n % 28);
        // A cent amount that grows by 37 per row: row 1 is 1.000,37 and row 420 is 1.155,40.
        row.valorPedido = Money::fromDouble((100000 + n * 37) / 100.0);
        row.valorComissao = Money::fromDouble((3000 + n) / 100.0);
        r.totalValor += row.valorPedido;
        r.totalComissao += row.valorComissao;
        r.rows << row;
    }
    return r;
}

// One list serves both groupings. Customers change every 60 rows (7 of them) and sellers every 90
// (5, the last with 60 rows), so the two reports break their groups at different places and cannot
// pass with each other's pages.
CommissionComparisonResult manyComparisonRows()
{
    CommissionComparisonResult r;
    for (int n = 1; n <= 420; ++n) {
        CommissionComparisonRow row;
        row.codigoRepresentada = 1 + n % 4;
        row.representada = QStringLiteral("REPRESENTADA %1").arg(row.codigoRepresentada);
        row.pedido = 2000 + n;
        row.dataPedido = QDate(2024, 3, 1 + n % 28);
        row.nf = QStringLiteral("NF%1").arg(n);
        row.cliente = QStringLiteral("%1 - CLIENTE").arg(1 + (n - 1) / 60);
        row.vendedor = QStringLiteral("%1 - VENDEDOR").arg(1 + (n - 1) / 90);
        // Every nineteenth row keeps its order value unset, 22 rows in all, so both layouts also
        // have to deal with a missing value.
        if (n % 19 != 0)
            row.valorPedido = Money::fromDouble((100000 + n * 37) / 100.0);
        row.valorEntregue = Money::fromDouble((50000 + n * 11) / 100.0);
        row.perRep = Money::fromDouble((500) / 100.0);
        row.perVen = Money::fromDouble((200) / 100.0);
        row.comissaVendedor = Money::fromDouble((1000 + n) / 100.0);
        row.comissaoPedido = Money::fromDouble((2500 + n) / 100.0);
        // Both commissions were set just above, which makes the dereference valid; a row made
        // without one would have to be left out of these sums. The totals are 11.384,10 received
        // and 5.084,10 paid.
        r.received += *row.comissaoPedido;
        r.paid += *row.comissaVendedor;
        r.rows << row;
    }
    return r;
}

}

// Most tests here seed a database, run a report class and hand its result with the labels to
// CommissionOutputs, then read the PDF or workbook back from disk. The paging test and the
// forecast's build their results by hand. QVERIFY and QCOMPARE return from the test function at
// the first failure, so later lines may rely on what earlier ones checked.
class TestCommissionOutputs : public QObject {
    Q_OBJECT
private slots:
    // Title, a group per company, the summary; the order value only when asked for; the one
    // twelfth only with "Agregar 1/12".
    // The pages drawn one at a time when shown are the pages of the report laid out whole:
    // the company subtotals, the group headers and the closing block where they were.
    void pagesOnDemandAsLaidOutWhole_data()
    {
        // The string picks the report inside the test. "131v" is the same comparison as "131",
        // with the flag that groups it by seller.
        QTest::addColumn<QString>("report");
        QTest::newRow("demonstrativo") << QStringLiteral("078");
        QTest::newRow("previsão") << QStringLiteral("063");
        QTest::newRow("comparativa por cliente") << QStringLiteral("131");
        QTest::newRow("comparativa por vendedor") << QStringLiteral("131v");
    }
    void pagesOnDemandAsLaidOutWhole()
    {
        QFETCH(QString, report);
        const CommissionReportLabels l = sellerLabels(true);
        const QDate printed(2024, 4, 2);
        // Each call builds the rows and the report anew, so the two preparations share no state.
        // The branches must all return the same type, since the lambda's return type is deduced.
        const auto make = [&] {
            if (report == QLatin1String("078"))
                return CommissionOutputs::statementReport(manyStatementRows(), l, printed);
            if (report == QLatin1String("063"))
                return CommissionOutputs::forecastReport(manyForecastRows(), l, printed);
            return CommissionOutputs::comparisonReport(manyComparisonRows(), l, report == QLatin1String("131v"), printed);
        };
        const report::PreparedReport whole = make().report.prepare();
        const report::PreparedReport onDemand = make().onDemand();
        // With fewer than four pages the later limit of three held pages would be met without any
        // page being let go, and the test would prove nothing about it.
        QVERIFY2(whole.pageCount() >= 4, qPrintable(QString::number(whole.pageCount())));
        // Checked before any page is read, because the loop below uses the whole report's count to
        // index both.
        QCOMPARE(onDemand.pageCount(), whole.pageCount());
        // the last page first, then every page backwards
        QCOMPARE(pageTexts(onDemand, whole.pageCount() - 1), pageTexts(whole, whole.pageCount() - 1));
        // Going backwards asks for each page when the one before it has not just been drawn, so a
        // page that depended on being reached in reading order would differ here.
        for (int k = whole.pageCount() - 1; k >= 0; --k)
            QCOMPARE(pageTexts(onDemand, k), pageTexts(whole, k));
        QCOMPARE(onDemand.toCsv(), whole.toCsv());
        // This has to follow the loop: by now every page has been asked for, and at most three may
        // still be in memory.
        QVERIFY(onDemand.pages.pagesHeld() <= 3);
        // what the window shows is the pages drawn on demand
        const report::PreparedReport shown = report == QLatin1String("078") ? CommissionOutputs::statement(manyStatementRows(), l, printed)
                                             : report == QLatin1String("063")
                                                 ? CommissionOutputs::forecast(manyForecastRows(), l, printed)
                                                 : CommissionOutputs::comparison(manyComparisonRows(), l, report == QLatin1String("131v"), printed);
        // The public functions must give the same pages as the reports prepared above. One page
        // from the middle is compared with the whole layout, the page count standing for the rest.
        QCOMPARE(shown.pageCount(), whole.pageCount());
        QCOMPARE(pageTexts(shown, whole.pageCount() / 2), pageTexts(whole, whole.pageCount() / 2));
    }

    void statementPdf_data()
    {
        // The two options are switched together: the first row has neither, the second both. The
        // expected texts are worked out from the flags inside the test.
        QTest::addColumn<bool>("ag");
        QTest::addColumn<bool>("showValue");
        QTest::newRow("padrão") << false << false;
        QTest::newRow("1/12 e valor do pedido") << true << true;
    }
    void statementPdf()
    {
        QFETCH(bool, ag);
        QFETCH(bool, showValue);
        TestDb db;
        seedMarch(db);
        // The request reads: from, to, company, seller, one twelfth. Zero for the company means no
        // filter, which is why the page says "Sem Filtro Representada" further down.
        const auto r = CommissionStatement(db.dm()).run({kMarch1, kMarch31, 0, 7, ag});
        CommissionReportLabels l = sellerLabels(ag);
        // The label says hide where the test column says show, hence the negation.
        l.hideValPed = !showValue;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
        CommissionOutputs::statement(r, l, {2024, 4, 2}).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(t.contains(QStringLiteral("COMISSÕES EFETIVADAS")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("AGENCIA MODELO")));
        QVERIFY(t.contains(QStringLiteral("01/03/2024 A 31/03/2024")));
        QVERIFY(t.contains(QStringLiteral("PEDRO ALVES")));
        QVERIFY(t.contains(QStringLiteral("Sem Filtro Representada")));
        // Companies are ordered as text, so "10 - ZETA" comes before "2 - ACME" although 10 is the
        // larger code.
        QVERIFY(t.indexOf(QStringLiteral("10 - ZETA")) < t.indexOf(QStringLiteral("2 - ACME")));
        QVERIFY(t.contains(QStringLiteral("PAGAMENTO NO DIA 10")));
        QVERIFY(t.contains(QStringLiteral("Impresso em: 02/04/2024")));
        QVERIFY(t.contains(QStringLiteral("Pagina 1 de 1")));
        QCOMPARE(t.contains(QStringLiteral("1.000,00")), showValue);
        QCOMPARE(t.contains(QStringLiteral("A pagar 1/12:")), ag);
        // One twelfth of the seeded commission: 1.300,00 / 12 = 108,33.
        QCOMPARE(t.contains(QStringLiteral("108,33")), ag);
        // Without the twelfth: 1300 + 150 credit - 50 debit = 1400, less 72 of tax, gives
        // 1.328,00. With it: 1508,3333 less 78 gives 1.430,33. The pattern allows any white space
        // between label and figure, because the PDF's text does not fix how they are separated.
        QVERIFY(QRegularExpression(QStringLiteral("Líquido:\\s+") + (ag ? QStringLiteral("1.430,33") : QStringLiteral("1.328,00")))
                    .match(t)
                    .hasMatch());
        // The 6 % falls on the commission less the exempt 100,00: 1200 x 0,06 = 72. With the
        // twelfth both parts grow by it: 84,50 less 6,50 is 78.
        QVERIFY(QRegularExpression(QStringLiteral("Impostos:\\s+") + (ag ? QStringLiteral("78,00") : QStringLiteral("72,00")))
                    .match(t)
                    .hasMatch());
        // the order's value on each line at the size of the line's other figures
        const QString small = reporttests::smallFigure(pdf);
        QVERIFY2(small.isEmpty(), qPrintable(small));
    }

    // The taxes are a double: the page prints them rounded once to the cents (72,0049996 is 72,00,
    // never 72,0050 and then 72,01) and the workbook's cell holds the double for its format.
    void taxesRoundedOnce()
    {
        TestDb db;
        seedMarch(db);
        auto r = CommissionStatement(db.dm()).run({kMarch1, kMarch31, 0, 7, false});
        // Set after the run, because the seeded data gives exactly 72,00 and would not show how a
        // fraction just below half a cent is rounded.
        r.figures.totImp = 72.0049996;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
        CommissionOutputs::statement(r, sellerLabels(false), {2024, 4, 2}).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(QRegularExpression(QStringLiteral("Impostos:\\s+72,00")).match(t).hasMatch(), qPrintable(t));
        const auto c = workbookCells(written(CommissionOutputs::statementSheet(r, sellerLabels(false)), dir.path(), "s.xlsx"));
        // L18 is the tax row when there is no one twelfth; with it the row would be 19. QCOMPARE
        // on doubles is tight enough to tell this value from 72.005, so a cell rounded to four
        // decimals fails.
        QCOMPARE(c.value("L18").toDouble(), 72.0049996);
    }

    // The PDF goes into the e-mail folder under the seller's label, the list holds its path
    // alone, and the draft is addressed to the filtered seller, to nobody without a filter.
    void statementMail_data()
    {
        // The label is not looked up from the seller, so each row has to pair them. The prefix
        // shows the label's spaces turned into underscores for the file name.
        QTest::addColumn<int>("seller");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("to");
        QTest::newRow("vendedor") << 7 << "PEDRO ALVES" << "ComVen_PEDRO_ALVES_" << "pedro@agencia.com";
        QTest::newRow("sem filtro") << 0 << "SEM FILTRO" << "ComVen_SEM_FILTRO_" << "";
    }
    void statementMail()
    {
        QFETCH(int, seller);
        QFETCH(QString, label);
        QFETCH(QString, prefix);
        QFETCH(QString, to);
        TestDb db;
        seedMarch(db);
        const auto r = CommissionStatement(db.dm()).run({kMarch1, kMarch31, 0, seller});
        CommissionReportLabels l = sellerLabels(false);
        l.sellerLabel = label;
        QDir().mkpath(AppPaths::emailDir());
        // The 7 in the list's name is the third argument of statementMail padded to three digits,
        // not the seller: the row without a filter uses seller 0 and still expects Anexo007.
        QFile old(AppPaths::emailDir() + QStringLiteral("/Anexo007.TXT"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Two earlier paths are left in the list on purpose. The exact comparison after the call
        // then fails if the new path is appended, or if part of the old content survives.
        old.write("/antigo/arquivo.pdf\r\n/outro.pdf\r\n");
        old.close();
        QString why;
        const auto out = CommissionOutputs::statementMail(r, l, 7, QDateTime({2024, 12, 15}, {1, 33, 0}), &why);
        QVERIFY2(out, qPrintable(why));
        // The stamp is day, month, year, hour, minute and second run together: 15/12/2024 01:33:00
        // becomes 15122024013300. The time is passed in, which makes the name predictable.
        QCOMPARE(out->pdfPath, AppPaths::emailDir() + u'/' + prefix + QStringLiteral("15122024013300.pdf"));
        QVERIFY(QFile::exists(out->pdfPath));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), out->pdfPath.toUtf8() + "\r\n");
        // For the row without a filter the expected address is empty, while the subject and body
        // stay the same for both.
        QCOMPARE(out->draft.to, to);
        QCOMPARE(out->draft.body, QStringLiteral("RELAÇÃO DE COMISSÃO"));
        QCOMPARE(out->draft.subject, QStringLiteral("Relatório de comissão 01/03/2024 A 31/03/2024 - AGENCIA MODELO"));
        QVERIFY(out->draft.useListFile);
    }

    // A list that cannot be written is named and no draft is made.
    void attachmentListFails()
    {
        TestDb db;
        seedMarch(db);
        const auto r = CommissionStatement(db.dm()).run({kMarch1, kMarch31, 0, 7});
        // A directory standing where the list should be cannot be opened for writing, which forces
        // the failure. It takes number 3 because the e-mail folder is shared with statementMail,
        // which has to open its own list, number 7, as a file.
        QVERIFY(QDir().mkpath(AppPaths::emailDir() + QStringLiteral("/Anexo003.TXT")));
        QString why;
        QVERIFY(!CommissionOutputs::statementMail(r, sellerLabels(false), 3, QDateTime::currentDateTime(), &why));
        QVERIFY2(why.contains(QStringLiteral("Anexo003.TXT")), qPrintable(why));
    }

    // The statement's workbook: the company totals under the paid value's title, the summary
    // block with or without the one twelfth.
    void statementSheet_data()
    {
        QTest::addColumn<bool>("ag");
        QTest::newRow("sem 1/12") << false;
        QTest::newRow("com 1/12") << true;
    }
    void statementSheet()
    {
        QFETCH(bool, ag);
        TestDb db;
        seedMarch(db);
        const auto r = CommissionStatement(db.dm()).run({kMarch1, kMarch31, 0, 7, ag});
        QTemporaryDir dir;
        // Row 5 holds the titles. ZETA has its line on row 6 and totals on row 7, row 8 stays
        // empty, ACME follows on rows 9 and 10, and the summary starts on row 12.
        const auto c = workbookCells(written(CommissionOutputs::statementSheet(r, sellerLabels(ag)), dir.path(), "s.xlsx"));
        QCOMPARE(c.value("A1").toString(), QStringLiteral("COMISSÃO EFETIVADAS"));
        QCOMPARE(c.value("A4").toString(), QStringLiteral("VEND.: PEDRO ALVES"));
        QCOMPARE(c.value("J5").toString(), QStringLiteral("PERC,VEND."));
        QCOMPARE(c.value("A6").toString(), QStringLiteral("10 - ZETA"));
        QCOMPARE(c.value("B6").toDouble(), 101.0);
        QCOMPARE(c.value("C6").toString(), QStringLiteral("2024-03-10|dd mm yyyy"));
        QCOMPARE(c.value("M6").toDouble(), 100.0);
        QCOMPARE(c.value("J7").toDouble(), 2000.0);
        // The totals do not stand under the column they sum: ZETA's one line has its seller
        // commission in M6, and the same 100 is totalled in L7.
        QCOMPARE(c.value("L7").toDouble(), 100.0);
        QVERIFY(!c.contains("A8"));
        QCOMPARE(c.value("A9").toString(), QStringLiteral("2 - ACME"));
        QCOMPARE(c.value("J10").toDouble(), 24000.0);
        QCOMPARE(c.value("J12").toString(), QStringLiteral("COMISSÕES:"));
        QCOMPARE(c.value("K12").toDouble(), 2600.0);
        QCOMPARE(c.value("L12").toDouble(), 1300.0);
        // The one twelfth takes row 14 when asked for and pushes everything from the credit down
        // by one. The rows below are counted from here, so the same checks serve both cases.
        const int credit = ag ? 15 : 14;
        if (ag) {
            QCOMPARE(c.value("J14").toString(), QStringLiteral("A PAGAR 1/12:"));
            // The cell holds four decimals, 108.3333, and not the full quotient of 1300 / 12;
            // QCOMPARE would reject the longer value.
            QCOMPARE(c.value("L14").toDouble(), 108.3333);
        }
        QCOMPARE(c.value(QStringLiteral("J%1").arg(credit)).toString(), QStringLiteral("Crédito:"));
        QCOMPARE(c.value(QStringLiteral("L%1").arg(credit)).toDouble(), 150.0);
        QCOMPARE(c.value(QStringLiteral("J%1").arg(credit + 1)).toString(), QStringLiteral("Débito:"));
        QCOMPARE(c.value(QStringLiteral("J%1").arg(credit + 3)).toString(), QStringLiteral("TOTAL A PAGAR:"));
        // 1300 + 150 - 50 = 1400, plus 108,3333 when the twelfth is added. Tax and net follow on
        // the next two rows.
        QCOMPARE(c.value(QStringLiteral("L%1").arg(credit + 3)).toDouble(), ag ? 1508.3333 : 1400.0);
        QCOMPARE(c.value(QStringLiteral("L%1").arg(credit + 4)).toDouble(), ag ? 78.0 : 72.0);
        QCOMPARE(c.value(QStringLiteral("J%1").arg(credit + 5)).toString(), QStringLiteral("LIQUIDO:"));
        QCOMPARE(c.value(QStringLiteral("L%1").arg(credit + 5)).toDouble(), ag ? 1430.3333 : 1328.0);
    }

    // The statement's workbook is drawn from the window's declared columns: each title is the
    // column's caption, each line's cell has the column's kind and format, and the company
    // totals and closing figures are numbers in the format of the money they sum.
    void statementSheetFollowsColumns()
    {
        TestDb db;
        seedMarch(db);
        const auto r = CommissionStatement(db.dm()).run({kMarch1, kMarch31, 0, 7, true});
        QTemporaryDir dir;
        const QJsonObject c = typedCells(written(CommissionOutputs::statementSheet(r, sellerLabels(true)), dir.path(), "s.xlsx"));
        // typedCells gives an empty object when Python fails; stopping here names that cause
        // instead of a wrong title further on.
        QVERIFY(!c.isEmpty());
        const reports::ReportColumns& declared = CommissionReports::statement078().columns;
        // The fields stand in the sheet's column order, Representada in A to ComissaVendedor in M.
        // The index gives the cell, so a column moved in the workbook has to move here too.
        const char* const fields[] = {"Representada", "PEDIDO", "DATAPEDIDO", "NF", "PedRep", "Cliente", "CidCli",
                                      "ValorPedido", "PerRep", "PerVen", "ValorEntregue", "ComissaoPedido", "ComissaVendedor"};
        QString money;
        for (int k = 0; k < 13; ++k) {
            const reports::ReportColumn* col = declared.find(QLatin1String(fields[k]));
            QVERIFY2(col, fields[k]);
            const QString title = c.value(cellName(5, k + 1)).toArray().at(2).toString();
            QCOMPARE(title, col->caption);
            const QJsonArray line = c.value(cellName(6, k + 1)).toArray();
            const QString kind = col->numeric() ? QStringLiteral("n")
                                 : col->type == reports::ReportColumn::Type::Date ? QStringLiteral("d")
                                                                                  : QStringLiteral("s");
            QVERIFY2(line.at(0).toString() == kind, fields[k]);
            // Text cells have no format to check. For the others the column's own sheet format
            // wins, and its window format serves when that is empty.
            if (kind != QLatin1String("s"))
                QCOMPARE(line.at(1).toString(), col->sheetFormat.isEmpty() ? col->format : col->sheetFormat);
            // Keeps the format of the last money column met, which the totals and closing figures
            // below are held to.
            if (col->type == reports::ReportColumn::Type::Money)
                money = col->format;
        }
        QCOMPARE(c.value("C6").toArray().at(2).toString(), QStringLiteral("2024-03-10 00:00:00"));
        // the first company's totals (row 7) and the closing figures
        for (const char* at : {"J7", "K7", "L7", "K12", "L12", "L14", "L15", "L16", "L18", "L19", "L20"}) {
            const QJsonArray cell = c.value(QLatin1String(at)).toArray();
            QVERIFY2(cell.at(0).toString() == QLatin1String("n"), at);
            // These addresses are those of a workbook with the one twelfth: L14 is the twelfth
            // itself, L15 and L16 credit and debit, L18 to L20 total, tax and net.
            QVERIFY2(cell.at(1).toString() == money, at);
        }
    }

    // The forecast's totals stand two rows below the last line, on row 10 when there is none.
    void forecastSheet()
    {
        QTemporaryDir dir;
        CommissionReportLabels l = sellerLabels(false);
        // With no rows the totals must still be written, as zeros on row 10: lines would start on
        // row 9, so the last one counts as row 8, and 8 + 2 = 10.
        CommissionForecastResult empty;
        auto c = workbookCells(written(CommissionOutputs::forecastSheet(empty, l), dir.path(), "e.xlsx"));
        QCOMPARE(c.value("A2").toString(), QStringLiteral("PREVISÃO DE COMISSÃO"));
        QCOMPARE(c.value("A5").toString(), QStringLiteral("PEDRO ALVES"));
        QCOMPARE(c.value("D7").toString(), QStringLiteral("REPRESETNADA"));
        QCOMPARE(c.value("E10").toDouble(), 0.0);
        QVERIFY(c.contains("F10"));

        CommissionForecastResult one;
        // One line on row 9 moves the totals to row 11. They are set by hand below, as the sheet
        // is given them in the result.
        one.rows << CommissionForecastRow{10, QStringLiteral("CLIENTE UM"), QStringLiteral("ACME"), {2024, 3, 5},
                                          Money::fromInt(1000), Money::fromInt(5)};
        one.totalValor = Money::fromInt(1000);
        one.totalComissao = Money::fromInt(5);
        c = workbookCells(written(CommissionOutputs::forecastSheet(one, l), dir.path(), "o.xlsx"));
        QCOMPARE(c.value("A9").toDouble(), 10.0);
        QCOMPARE(c.value("B9").toString(), QStringLiteral("2024-03-05|dd mm yyyy"));
        QCOMPARE(c.value("E9").toDouble(), 1000.0);
        QCOMPARE(c.value("F11").toDouble(), 5.0);
    }

    // The comparison's workbook by company name, an unreadable order value marked "*"; its
    // report ends with the difference.
    void comparisonOutputs()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        company(db, 3, QStringLiteral("BETA"));
        seller(db, 7, QStringLiteral("PEDRO"));
        customer(db, 1, QStringLiteral("CLIENTE UM"));
        // Order 5 of BETA is entered before order 6 of ACME, so finding ACME on row 9 shows that
        // the sheet sorts by name and not by entry or order number.
        order(db, {.pedido = 5, .company = 3});
        order(db, {.pedido = 6, .valor = std::nullopt});
        movement(db, {.pedido = 5, .company = 3, .perVen = 2.5, .comPedido = 100, .comVendedor = 30});
        movement(db, {.pedido = 6, .comPedido = 10, .comVendedor = 1});
        const auto r = CommissionComparison(db.dm()).run({kMarch1, kMarch31});
        QTemporaryDir dir;
        const auto c = workbookCells(written(CommissionOutputs::comparisonSheet(r, sellerLabels(false)), dir.path(), "c.xlsx"));
        QCOMPARE(c.value("A2").toString(), QStringLiteral("COMISSÃO COMPARATIVA"));
        QCOMPARE(c.value("J7").toString(), QStringLiteral("COMISSÃO DO REPRESENTANTE "));
        QCOMPARE(c.value("D9").toString(), QStringLiteral("ACME"));
        QCOMPARE(c.value("G9").toDouble(), 0.0);
        // Order 6 has no value: its cell shows 0 and the mark stands in L. BETA's order has one,
        // so L10 must not exist at all.
        QCOMPARE(c.value("L9").toString(), QStringLiteral("*"));
        QCOMPARE(c.value("D10").toString(), QStringLiteral("BETA"));
        QCOMPARE(c.value("I10").toDouble(), 2.5);
        QVERIFY(!c.contains("L10"));

        const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
        // The false asks for the grouping by customer, not by seller.
        CommissionOutputs::comparison(r, sellerLabels(false), false).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(t.contains(QStringLiteral("Comissão comparativa")), qPrintable(t));
        // Received less paid: (100 + 10) - (30 + 1) = 79.
        QVERIFY(QRegularExpression(QStringLiteral("Diferença:\\s+79,00")).match(t).hasMatch());
    }
};

// Q_OBJECT in a .cpp needs the generated .moc included after the class, or the test does not link.
KQ_REGISTER_TEST(TestCommissionOutputs, "test_commission_outputs");
#include "test_commission_outputs.moc"
