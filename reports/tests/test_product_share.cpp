// The product share: pieces and value per product from one grouped read, joined to the
// catalogue under the product filters; ranked within each company from the most pieces (a
// company code of 3000 ranks as any other); the catalogue's unsold products; the pieces the
// other customers bought; the workbook's code as plain text.
#include "report_fixture.h"
#include "frame_part.h"

#include "reports/frame/report_run.h"
#include "reports/general/product_share_074.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/refusal_check.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// The description begins with "CAT" while item() writes "ITEM", so a test can tell which of the
// two tables a printed description was read from. The price 9.9 comes back as ValPro.
void product(TestDb& db, int rep, int classe, int seq, const char* code, const char* linha)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA, PRECO_VENDA)"
                           " values (:r, :c, :s, :p, :d, :l, 9.9)"),
            {{":r", rep}, {":c", classe}, {":s", seq}, {":p", QString::fromLatin1(code)},
             {":d", QStringLiteral("CAT ") + QString::fromLatin1(code)}, {":l", QString::fromLatin1(linha)}});
}

// The order's head holds the customer, seller and date that the filters work on; its pieces are
// added by item() under the same order number.
void order(TestDb& db, int pedido, int cli, int rep, int ven, const char* date)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO)"
                           " values (:p, :c, :r, :v, :d)"),
            {{":p", pedido}, {":c", cli}, {":r", rep}, {":v", ven}, {":d", QDate::fromString(QString::fromLatin1(date), Qt::ISODate)}});
}

// The class is fixed at 1 and the sequence is the item number, neither of which matches the
// catalogue's keys. Items can therefore be joined to products by code, and a class filter has to
// take the class from the catalogue.
void item(TestDb& db, int pedido, int it, int rep, const char* code, double qtd, double valor)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO,"
                           " QTDTOTAL, PRECOTOTAL) values (:p, :r, 1, :i, '.', :i, :i, :pr, :d, :q, :v)"),
            {{":p", pedido}, {":r", rep}, {":i", it}, {":pr", QString::fromLatin1(code)},
             {":d", QStringLiteral("ITEM ") + QString::fromLatin1(code)}, {":q", qtd}, {":v", valor}});
}

void seedShare(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (3000, 'GAMA TEXTIL')"));
    product(db, 1, 7, 1, "0012", "VERAO");
    product(db, 1, 7, 2, "0013", "VERAO");
    product(db, 1, 8, 3, "0014", "INVERNO");
    // 0099 is in no order: it appears, with zeros, when the unsold products are asked for.
    product(db, 1, 7, 4, "0099", "VERAO");
    product(db, 3000, 9, 1, "G1", "VERAO");
    product(db, 3000, 9, 2, "G2", "INVERNO");
    // Company 3000 has a product with the same code as company 1's 0012. The report gives the code
    // one row, under company 1, with the pieces of both: 5 + 3 + 4 + 7 = 19.
    product(db, 3000, 9, 3, "0012", "VERAO");
    order(db, 3001, 10, 1, 5, "2026-01-05");
    item(db, 3001, 1, 1, "0012", 5, 50);
    item(db, 3001, 2, 1, "0012", 3, 30); // a second colour of the same product
    item(db, 3001, 3, 1, "0013", 2, 20);
    // Were these 100 pieces counted, the total would be 141 instead of 41 and all the shares would
    // shrink.
    item(db, 3001, 4, 1, "XXXX", 100, 1000); // not in the catalogue: not counted
    // The last day of the period; with order 3004 on the first day it shows that both ends are
    // included.
    order(db, 3002, 11, 1, 5, "2026-01-31");
    item(db, 3002, 1, 1, "0012", 4, 44);
    item(db, 3002, 2, 1, "0014", 6, 60);
    order(db, 3003, 10, 3000, 5, "2026-01-10");
    item(db, 3003, 1, 3000, "G1", 10, 100);
    item(db, 3003, 2, 3000, "G2", 1, 10);
    item(db, 3003, 3, 3000, "0012", 7, 70); // same code at the other company: one row, company 1's
    // Customer 12 and seller 6 appear in this order alone, so its 3 pieces of G2 are the whole
    // result of the seller case and the others' pieces beside customer 10's G2.
    order(db, 3004, 12, 3000, 6, "2026-01-01");
    item(db, 3004, 1, 3000, "G2", 3, 30);
    order(db, 3005, 11, 1, 5, "2026-02-01"); // after the period
    item(db, 3005, 1, 1, "0013", 50, 500);
}

// The period is given twice, as typed text and as dates; the workbook test expects the same two
// days in the sheet as "01/01/2026 A 31/01/2026".
ReportRequest january()
{
    ReportRequest q;
    q.fromText = QStringLiteral("01/01/2026");
    q.toText = QStringLiteral("31/01/2026");
    q.from = day(1, 1, 2026);
    q.to = day(31, 1, 2026);
    return q;
}

// "code qty value share others" per printed row
QStringList printed(ReportResult r, const ReportRequest& q)
{
    // The result is taken by value, so sorting its rows by the layout's keys leaves the caller's
    // copy in the order it was gathered.
    r.rows.sortBy(productShare074().layout(q, r).sortKeys);
    QStringList out;
    for (int i = 0; i < int(r.rows.rows.size()); ++i)
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r.rows.value(i, "Produto").toString())
                   .arg(r.rows.value(i, "Qtd").toLongLong())
                   .arg(r.rows.value(i, "Valor").value<Money>().toString(2, false))
                   .arg(QString::number(r.rows.value(i, "Per").toDouble(), 'f', 2))
                   .arg(r.rows.value(i, "QTDCOM").toLongLong());
    return out;
}

} // namespace

class TestProductShare : public QObject {
    Q_OBJECT
private slots:
    void share_data()
    {
        QTest::addColumn<QVariantMap>("filters"); // kind -> code or text
        QTest::addColumn<bool>("zerados");
        QTest::addColumn<int>("answer"); // to the others' question: 1 yes, 2 no
        QTest::addColumn<QStringList>("rows");
        // Shares go by pieces, not by value: 19 of 41 pieces is 46.34, whereas 194 of 414 in value
        // would be 46.86. G1's 10 pieces come after 0013's 2 because the ranking restarts with
        // each company.
        QTest::newRow("no filter, company 3000 after company 1")
            << QVariantMap{} << false << 0
            << QStringList{"0012 19 194,00 46.34 0", "0014 6 60,00 14.63 0", "0013 2 20,00 4.88 0", "G1 10 100,00 24.39 0",
                           "G2 4 40,00 9.76 0"};
        // The total follows the filter: 12 + 6 + 2 = 20 pieces, so 0012 has 60.00. The 7 pieces
        // sold under company 3000 are gone from its row.
        QTest::newRow("company with unsold products")
            << QVariantMap{{"company", 1}} << true << 0
            << QStringList{"0012 12 124,00 60.00 0", "0014 6 60,00 30.00 0", "0013 2 20,00 10.00 0", "0099 0 0,00 0.00 0"};
        // Answer 2, a No, is the one that fills the last column. Customer 10 bought 5 + 3 + 7 = 15
        // of 0012 and customer 11 the other 4; the share stays 15 of the customer's own 28.
        QTest::newRow("customer, the others' purchases")
            << QVariantMap{{"customer", 10}} << false << 2
            << QStringList{"0012 15 150,00 53.57 4", "0013 2 20,00 7.14 0", "G1 10 100,00 35.71 0", "G2 1 10,00 3.57 3"};
        // After a Yes the last column is zero, while pieces, values and shares are the same as in
        // the case above.
        QTest::newRow("customer, without the others")
            << QVariantMap{{"customer", 10}} << false << 1
            << QStringList{"0012 15 150,00 53.57 0", "0013 2 20,00 7.14 0", "G1 10 100,00 35.71 0", "G2 1 10,00 3.57 0"};
        QTest::newRow("class") << QVariantMap{{"company", 1}, {"productClass", 8}} << false << 0
                               << QStringList{"0014 6 60,00 100.00 0"};
        // INVERNO is set on 0014 of company 1 and G2 of company 3000, so without a company the
        // collection reaches across both: 6 and 4 of 10 pieces.
        QTest::newRow("collection without company")
            << QVariantMap{{"collection", "INVERNO"}} << false << 0 << QStringList{"0014 6 60,00 60.00 0", "G2 4 40,00 40.00 0"};
        QTest::newRow("seller") << QVariantMap{{"seller", 6}} << false << 0 << QStringList{"G2 3 30,00 100.00 0"};
        // What remains is order 3002 of customer 11. 0014 leads with 6 pieces against 4, so the
        // ranking follows the filtered figures. A group filter raises no question.
        QTest::newRow("customer group") << QVariantMap{{"customerGroup", 2}} << false << 0
                                        << QStringList{"0014 6 60,00 60.00 0", "0012 4 44,00 40.00 0"};
        // An empty result is valid: no rows, and the sum of shares below is not checked.
        QTest::newRow("a period without orders") << QVariantMap{{"company", 2}} << false << 0 << QStringList{};
    }
    void share()
    {
        QFETCH(QVariantMap, filters);
        QFETCH(bool, zerados);
        QFETCH(int, answer);
        QFETCH(QStringList, rows);
        TestDb db;
        seedShare(db);
        MessageRecorder rec;
        ReportRequest q = january();
        // A filter chosen by text has code 0 and the text in both string fields; one chosen by
        // code has its number and a label, here just "X".
        for (auto it = filters.cbegin(); it != filters.cend(); ++it)
            if (it.value().typeId() == QMetaType::QString)
                q.filters.insert(it.key(), {0, it.value().toString(), it.value().toString()});
            else
                q.filters.insert(it.key(), {it.value().toInt(), {}, QStringLiteral("X")});
        q.options.insert(QLatin1String(productShare::kZerados), zerados);
        if (answer)
            rec.queueAnswers({answer == 1 ? Messages::Answer::Yes : Messages::Answer::No});
        // The question comes before the run is built, so that the run is made from the request as
        // ask() leaves it.
        productShare074().ask(q);
        // Exactly one question with a customer filter, and none in the other cases.
        QCOMPARE(rec.texts().size(), answer ? 1 : 0);
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(productShare074(), run);
        QCOMPARE(printed(r, q), rows);
        // grouped reads, never one per order or item
        QVERIFY2(r.statements <= 6, qPrintable(QString::number(r.statements)));
        // The unrounded shares are added up. The printed ones need not reach 100: 53.57 + 7.14 +
        // 35.71 + 3.57 is 99.99.
        double shares = 0;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            shares += r.rows.value(i, "Per").toDouble();
        if (!r.rows.rows.empty())
            QVERIFY(qAbs(shares - 100) < 1e-9);
    }

    // The figures against a plain sum over the items; the rank key past 32 bits.
    void againstPlainSums()
    {
        TestDb db;
        seedShare(db);
        ReportRequest q = january();
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(productShare074(), run);
        for (int i = 0; i < int(r.rows.rows.size()); ++i) {
            const QString code = r.rows.value(i, "Produto").toString();
            // The plain sum goes by code alone, with no company. It agrees with the report for
            // 0012 too, because the report also merges both companies' items of that code. XXXX
            // has no row, so it is not asked for.
            const QString plain = QStringLiteral(" from IMPPED where PRODUTO = :p and PEDIDO in (select PEDIDO from CAPPED"
                                                 " where DATAPEDIDO >= '2026-01-01' and DATAPEDIDO <= '2026-01-31')");
            const QVariant qtd = db.scalar(DbId::Main, QStringLiteral("select sum(QTDTOTAL)") + plain, {{":p", code}});
            const QVariant valor = db.scalar(DbId::Main, QStringLiteral("select sum(PRECOTOTAL)") + plain, {{":p", code}});
            QCOMPARE(r.rows.value(i, "Qtd").toLongLong(), qint64(qtd.toDouble()));
            QCOMPARE(r.rows.value(i, "Valor").value<Money>(), Money::fromVariant(valor));
            if (code == QStringLiteral("G1")) {
                // 3000000002 is above 2147483647, the largest signed 32-bit value, so the key has
                // to be held and read as 64 bits; a narrower one would turn negative and break the
                // order of the companies.
                QCOMPARE(r.rows.value(i, "ORDEM").toLongLong(), Q_INT64_C(3000000002));
                QCOMPARE(r.rows.value(i, "NomRep").toString(), QString("GAMA TEXTIL"));
            }
            if (code == QStringLiteral("0012")) {
                QCOMPARE(r.rows.value(i, "CodRep").toInt(), 1);
                // The description comes from the order's item, since the catalogue would give "CAT
                // 0012", while the price below comes from the catalogue.
                QCOMPARE(r.rows.value(i, "Descricao").toString(), QString("ITEM 0012"));
                QCOMPARE(r.rows.value(i, "ValPro").value<Money>(), Money::parse("9,9"));
            }
        }
    }

    // The PDF's company groups; the workbook's rows 13 and 15 on, the code as text.
    void pdfAndWorkbook()
    {
        TestDb db;
        seedShare(db);
        ReportRequest q = january();
        const ReportDefinition& def = productShare074();
        ReportRun run(db.dm(), q);
        ReportResult r = gather(def, run);
        const QString pdf = db.root() + QStringLiteral("/share.pdf");
        preparePages(def, q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains("REPRESENTATIVIDADES DOS PRODUTOS"), qPrintable(t));
        QVERIFY(t.indexOf("ALFA CALCADOS") < t.indexOf("GAMA TEXTIL"));
        // G1 has to come after its company's name, so the group heading stands above its products.
        QVERIFY(t.indexOf("GAMA TEXTIL") < t.indexOf("G1"));
        // The print puts the value before the pieces and writes the share with a decimal comma.
        QVERIFY2(t.contains(QRegularExpression("0012\\s+ITEM 0012\\s+194,00\\s+19\\s+46,34")), qPrintable(t));

        sheet::XlsxWriter book;
        ReportTable rows = r.rows;
        fillSheet(sheetOf(def, q, r), rows, book);
        const QString xlsx = db.root() + QStringLiteral("/share.xlsx");
        book.save(xlsx);
        const QString read = QStringLiteral(
            "import openpyxl,sys\n"
            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
            "print(ws.cell(1,1).value); print(ws.cell(8,1).value); print(ws.cell(13,8).value)\n"
            "print(repr(ws.cell(15,1).value), type(ws.cell(15,4).value).__name__, ws.cell(15,4).value, ws.cell(15,6).value,"
            " round(ws.cell(15,7).value, 4), ws.cell(14,1).value)\n");
        KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
        const QStringList lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
        QCOMPARE(lines.value(0), QString("REPRESENTATIVIVIDADE DOS PRODUTOS"));
        QCOMPARE(lines.value(1), QString("01/01/2026 A 31/01/2026"));
        QCOMPARE(lines.value(2), QString("QUANTIDADE QUE OUTROS COMPRAM"));
        // The quotes show the code kept as text, since as a number it would lose its zeros. 19 /
        // 41 gives 46.3415 in a numeric cell, and row 14, between headings and data, is empty in
        // its first column.
        QCOMPARE(lines.value(3), QString("'0012' int 194 19 46.3415 None"));
    }

    // "FILTRAR CLASSE" lists the chosen company's own classes in the window's panel; SELECIONA
    // takes the row chosen, CANCELA keeps the filter as it was.
    void classPanel()
    {
        TestDb db;
        seedShare(db);
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (7, 1, 'CAMISAS')"));
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (8, 1, 'CALCAS')"));
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (9, 3000, 'MALHAS')"));
        // Neither company 3000's class nor this one, stored under company 0, may be offered for
        // company 1.
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (11, 0, 'GERAL')"));
        MessageRecorder rec;
        TRepForDet074 w;
        w.show();
        auto* classButton = w.findChild<QPushButton*>(QStringLiteral("SpeedButton14"));
        auto* label = w.findChild<QLabel*>(QStringLiteral("FCla"));
        QVERIFY(classButton && label);
        classButton->click(); // no company yet
        QCOMPARE(rec.texts(), QStringList{productShare::needsCompanyMessage()});
        // The panel may not exist before it is first needed, so the pointer is tested before its
        // visibility.
        QVERIFY(!w.TelaCon || !w.TelaCon->isVisible());
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA"));
        classButton->click();
        QVERIFY(w.TelaCon && w.TelaCon->isVisible());
        QStringList listed;
        for (int i = 0; i < w.LBCON->count(); ++i)
            listed << w.LBCON->item(i)->text();
        // The names are sorted here, so the panel's own order is not under test; the row to choose
        // is likewise found by its text.
        listed.sort();
        QCOMPARE(listed, (QStringList{"CALCAS", "CAMISAS"}));
        const int at = w.LBCON->row(w.LBCON->findItems(QStringLiteral("CALCAS"), Qt::MatchExactly).value(0));
        w.LBCON->setCurrentRow(at);
        w.SelConClick();
        QVERIFY(!w.TelaCon->isVisible());
        QCOMPARE(label->text(), QStringLiteral("CALCAS"));
        classButton->click();
        // The selection is cleared before cancelling, so a filter that remains was kept by
        // CanConClick() and not set again from the list.
        w.LBCON->setCurrentRow(-1);
        w.CanConClick();
        QCOMPARE(label->text(), QStringLiteral("CALCAS"));
        classButton->click();
        w.LBCON->setCurrentRow(-1);
        // With the same empty selection, confirming differs from cancelling: it removes the filter
        // and the label goes back to "SEM FILTRO".
        w.SelConClick(); // nothing chosen
        QCOMPARE(label->text(), QStringLiteral("SEM FILTRO"));
    }

    // The company's classes that cannot be read are said as the engine's failure, never as a
    // company without classes, and no list opens.
    void classesUnreadSaid()
    {
        TestDb db;
        seedShare(db);
        // Renaming a column that the list needs makes the read itself fail while the table and its
        // rows stay in place.
        db.exec(DbId::Trans, QStringLiteral("alter table CLASSE alter column DESCRICAO to DESCRICAO_ANTIGA"));
        MessageRecorder rec;
        TRepForDet074 w;
        w.show();
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA"));
        kqtest::LogCapture log;
        kqtest::pressAndRelease(w.findChild<QPushButton*>(QStringLiteral("SpeedButton14")));
        // This is the text for a company without classes; showing it here would pass off a failed
        // read as an empty list.
        QVERIFY(!rec.texts().contains(QStringLiteral("Não há Classe")));
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("DESCRICAO"), log);
        QVERIFY(!w.TelaCon || !w.TelaCon->isVisible());
    }

    // The window's own creation: nothing restyled or rounded but the work panel and the
    // calendar, and the panel at its design size in the middle of the window, resized or not.
    void ownCreationStyling()
    {
        TestDb db;
        TRepForDet074 w;
        w.show();
        QWidget* panel = reporttests::part<QWidget>(w, "Tela1");
        QWidget* area = panel->parentWidget();
        // The panel lies in an area inside the window, not in the window itself, so its position
        // is measured against that area.
        QVERIFY(area && area != &w);
        const QSize design = panel->size();
        // Minimum and maximum equal to the size fix the panel, so no layout can stretch it.
        QCOMPARE(panel->minimumSize(), design);
        QCOMPARE(panel->maximumSize(), design);
        // Each half is rounded down on its own: for widths 800 and 401 the left edge is 400 - 200
        // = 200, while (800 - 401) / 2 would give 199. The sizes are read again at each call, so
        // the check can be repeated after a resize.
        const auto centred = [&] {
            return panel->pos() == QPoint(area->width() / 2 - panel->width() / 2, area->height() / 2 - panel->height() / 2);
        };
        // The position may settle only once events have run, so the check is retried for a while
        // before it fails.
        QTRY_VERIFY(centred());
        QVERIFY(panel->geometry().top() >= 0 && panel->geometry().bottom() < area->height());
        w.resize(w.width() + 120, w.height() + 60);
        QTRY_VERIFY(centred());
        QCOMPARE(panel->size(), design);
        QVERIFY(panel->property("kq_rounded").toBool());
        QWidget* cal = w.findChild<QWidget*>(QStringLiteral("Cal"));
        QVERIFY(cal && cal->property("kq_rounded").toBool());
        // A property that was never set reads as false, so these widgets pass untouched.
        for (QWidget* other : {static_cast<QWidget*>(reporttests::part<QLineEdit>(w, "DatPedIni")), static_cast<QWidget*>(reporttests::frameButton(w, "Executa2"))})
            QVERIFY(!other->property("kq_rounded").toBool());
        // an edit keeps its frame: the usual creation takes it off for the corners
        QVERIFY(reporttests::part<QLineEdit>(w, "DatPedIni")->hasFrame());
    }
};

KQ_REGISTER_TEST(TestProductShare, "test_product_share");
#include "test_product_share.moc"
