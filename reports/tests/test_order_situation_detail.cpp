// The detailed order situation: the pieces and value of the items that pass the product
// filters, an order without matching pieces left out of the list and of the totals, its invoices
// under it, and a print asked with a date that is no date refused before anything is read.
#include "order_report_fixture.h"
#include "frame_part.h"

#include "platform/report/report_preview.h"
#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_situation_detail_116.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Seeds orders that all share one date, 2025-12-03, so the date cannot settle the order of the
// lines. Every item has its own piece count and value (3 for 30, 5 for 55, 4 for 44, 0 for 10, 9
// for 90), so an item wrongly kept or dropped shows in the sums that listing() compares.
void seed116(TestDb& db)
{
    seedAgency(db);
    // SEQ_USUARIO is taken from the last character of the code, "A2" giving 2, so a code has to
    // end in a digit; toInt() turns anything else into 0.
    auto product = [&](int rep, const char* code, int cla, const char* linha) {
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA)"
                               " values (:r, :c, :s, :f, :f, :l)"),
                {{":r", rep}, {":c", cla}, {":s", QString::fromLatin1(code).right(1).toInt()}, {":f", QString::fromLatin1(code)},
                 {":l", QString::fromLatin1(linha)}});
    };
    product(1, "A1", 7, "VERAO");
    product(1, "A2", 8, "INVERNO");
    product(2, "A1", 8, "INVERNO"); // the same code at the other company
    auto order = [&](int pedido, int rep, int cancelado, int bordero) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                               " CANCELADO, BORDERO) values (:p, :r, 10, 5, '2025-12-03', :c, :b)"),
                {{":p", pedido}, {":r", rep}, {":c", cancelado}, {":b", bordero}});
    };
    // Every item gets FORNECEDOR 1 and CLASSE 0, even that of 8002, whose order belongs to company
    // 2. The rows expected below therefore hold only when the product is found by the order's
    // company and the product code: the A1 of 8002 must count as class 8, not as class 7 like
    // company 1's A1.
    auto item = [&](int pedido, int n, const char* code, double qtd, double total) {
        db.exec(DbId::Main,
                QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, PRECOTOTAL)"
                               " values (:p, 1, 0, :n, '.', :n, :n, :f, :q, :t)"),
                {{":p", pedido}, {":n", n}, {":f", QString::fromLatin1(code)}, {":q", qtd}, {":t", total}});
    };
    order(8001, 1, 0, 0);
    item(8001, 1, "A1", 3, 30);
    item(8001, 2, "A2", 5, 55);
    order(8002, 2, 0, 0);
    item(8002, 1, "A1", 4, 44);
    order(8003, 1, 0, 0); // a product of 0 pieces only
    item(8003, 1, "A1", 0, 10);
    order(8004, 1, 5, 3); // cancelled
    item(8004, 1, "A1", 9, 90);
    auto invoice = [&](const char* nf, int pedido, double valor, double qtd) {
        insertInvoice(db, QString::fromLatin1(nf), pedido, valor, day(10, 12, 2025), qtd);
    };
    invoice("N1", 8001, 20, 2);
    invoice("N2", 8001, 30, 3);
    // 8003 has no pieces and is not listed; if its invoice still counted, the invoiced totals
    // would be 6 and 60,00 instead of 5 and 50,00.
    invoice("N3", 8003, 10, 1);
}

} // namespace

class TestOrderSituationDetail : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this first and then runs listing() once for each row, every run on a database
    // of its own.
    void listing_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<int>("productClass");
        QTest::addColumn<QStringList>("expected"); // order pieces value invoice
        QTest::addColumn<QString>("totals");       // pieces and value ordered, pieces and value invoiced
        // 8001 stands once per invoice with its full figures, yet the totals take it once: 8 + 4 =
        // 12 pieces and 85 + 44 = 129; invoiced 2 + 3 = 5 and 20 + 30 = 50. The blank that ends
        // the 8002 text is the separator before an empty invoice number.
        QTest::newRow("no product filter")
            << "" << 0 << QStringList{"8001 8 85,00 N1", "8001 8 85,00 N2", "8002 4 44,00 "} << "12 129,00 5 50,00";
        // A1 is VERAO at the first company only
        QTest::newRow("collection") << "VERAO" << 0 << QStringList{"8001 3 30,00 N1", "8001 3 30,00 N2"} << "3 30,00 5 50,00";
        // A product filter narrows the ordered figures but not the invoiced ones: 5 + 4 = 9 pieces
        // and 55 + 44 = 99, while N1 and N2 still count whole.
        QTest::newRow("class 8") << "" << 8 << QStringList{"8001 5 55,00 N1", "8001 5 55,00 N2", "8002 4 44,00 "}
                                 << "9 99,00 5 50,00";
        QTest::newRow("both") << "INVERNO" << 8 << QStringList{"8001 5 55,00 N1", "8001 5 55,00 N2", "8002 4 44,00 "}
                              << "9 99,00 5 50,00";
        // 8001 has one VERAO item and one of class 8, but no single product is both. The two
        // filters must hold for the same item, so the order drops out and its invoices leave the
        // totals with it.
        QTest::newRow("none match") << "VERAO" << 8 << QStringList{} << "0 0,00 0 0,00";
    }
    void listing()
    {
        QFETCH(QString, collection);
        QFETCH(int, productClass);
        QFETCH(QStringList, expected);
        QFETCH(QString, totals);
        TestDb db;
        seed116(db);
        ReportRequest q = decemberRequest();
        // An empty collection and class 0 mean no filter: the key is left out of the request
        // instead of being sent with an empty value.
        if (!collection.isEmpty())
            q.filters.insert(QStringLiteral("collection"), {0, collection, collection});
        if (productClass != 0)
            q.filters.insert(QStringLiteral("productClass"), {productClass, {}, QStringLiteral("CLASSE")});
        const ReportResult r = gatherSorted(db, orderSituationDetail116(), q);
        QStringList got;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.rows.value(i, "Pedido").toInt())
                       .arg(r.rows.value(i, "QTD").value<Money>().toString(0))
                       .arg(r.rows.value(i, "ValPed").value<Money>().toString())
                       .arg(r.rows.value(i, "NotFis").toString());
        QCOMPARE(got, expected);
        // Pieces are held as Money too, so the caller gives the decimals: 0 for pieces, 2 for
        // values.
        auto total = [&](const char* n, int d) { return r.totals.value(QLatin1String(n)).value<Money>().toString(d); };
        QCOMPARE(QStringList({total("TotQtdPed", 0), total("TotValPed", 2), total("TotQtdFat", 0), total("TotValFat", 2)}).join(u' '),
                 totals);
    }

    // Through the window: a start that is no date is refused before anything is read; then the
    // report with its order line, invoice lines, the line without invoice and the totals.
    void windowRun()
    {
        TestDb db;
        seed116(db);
        MessageRecorder rec;
        TRepForDet116 w;
        w.show();
        report::PreparedReport shown;
        // The sink writes to a local through a reference, so the old one must be put back before
        // shown goes out of scope.
        report::PreviewSink old = report::setPreviewSink([&shown](const report::PreparedReport& p) { shown = p; });
        // February has no 31st. The end date is valid and stays in the window, so the second run
        // needs only the start corrected.
        w.setPeriodText(QStringLiteral("31/02/2025"), QStringLiteral("31/12/2025"));
        w.Executa2Click();
        QCOMPARE(rec.texts(), QStringList{"Data Inválida"});
        QVERIFY(shown.pages.empty());
        // No result is held either, so the run stopped before the gathering and not just before
        // the preview.
        QVERIFY(!w.lastResult().has_value());

        reporttests::part<QLineEdit>(w, "DatPedIni")->setText(QStringLiteral("01/12/2025"));
        w.Executa2Click();
        report::setPreviewSink(old);
        // Still the single message of the refused run; the good run adds none.
        QCOMPARE(rec.texts().size(), 1);
        const QStringList texts = reporttest::texts(shown, 0);
        QVERIFY(texts.contains("Situação detalhada dos pedidos com qtd. de peças"));
        QVERIFY(texts.contains("SEM FILTRO")); // the region line
        QVERIFY(texts.contains("N2"));
        QVERIFY(texts.contains("129,00"));
        QVERIFY(texts.contains("50,00"));
        QVERIFY(texts.contains("Tot.Faturado:"));
        // The list is searched for whole texts, so this shows the order number printed once on the
        // page although 8001 has two invoice lines.
        QCOMPARE(texts.count("8001"), 1);
    }
};

KQ_REGISTER_TEST(TestOrderSituationDetail, "test_order_situation_detail");
#include "test_order_situation_detail.moc"
