// The price comparison between orders on real database files: the other orders listed, the
// product pairs, and the report read back from its PDF.
#include "data/db_error.h"
#include "orders/lookups/price_comparison.h"
#include "orders/model/sales_document_kind.h"
#include "orders/lookups/price_comparison_172.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace comparetest {

void insertCompareItem(TestDb& db, const QString& table, int order, int item, const QString& product, const QString& colour,
                       double qtd, double gross, double net)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, QTDTOTAL, "
                           "VALORDIGITADO, PRECOUNITARIO) values (:P, 7, 1, :I, :C, :I, :I, :Pr, :D, :Q, :G, :N)").arg(table),
            {{"P", order}, {"I", item}, {"C", colour}, {"Pr", product}, {"D", "DESC " + product + " " + colour},
             {"Q", qtd}, {"G", gross}, {"N", net}});
}

// Customer 1 at company 7: order 10 being entered (P1; P2 in two colours), order 11 to compare
// (P2, P3), order 12 of another company, 13 older than 36 months, 14 cancelled (BORDERO 3),
// 15 of another customer; quote 10 with one P3 item.
void seedComparison(TestDb& db)
{
    // Dates are counted back from today because the 36-month limit moves with the calendar; fixed
    // dates would make order 11 drop out of the list in time. Order 13 lies one day beyond the
    // limit.
    const QDate today = QDate::currentDate();
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME) values (1, 'LOJA')");
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME) values (2, 'OUTRA LOJA')");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME) values (7, 'FABRICA')");
    struct O { int pedido, cli, rep, bordero; QDate date; };
    for (const O& o : QList<O>{{10, 1, 7, 0, today}, {11, 1, 7, 2, today.addDays(-30)}, {12, 1, 8, 0, today.addDays(-5)},
                               {13, 1, 7, 0, today.addMonths(-36).addDays(-1)}, {14, 1, 7, 3, today.addMonths(-2)},
                               {15, 2, 7, 0, today.addDays(-3)}})
        db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO, DATAPEDIDO) "
                            "values (:P, :C, :R, :B, :D)",
                {{"P", o.pedido}, {"C", o.cli}, {"R", o.rep}, {"B", o.bordero}, {"D", o.date}});
    // P2 is the one product orders 10 and 11 share. P1 is only in order 10 and P3 only in order
    // 11, so neither may give a pair between them.
    insertCompareItem(db, "IMPPED", 10, 1, "P1", "AZUL", 5, 10, 9);
    insertCompareItem(db, "IMPPED", 10, 2, "P2", "AZUL", 12, 20.5, 18.25);
    insertCompareItem(db, "IMPPED", 10, 3, "P2", "VERDE", 24, 21.5, 19.75);
    insertCompareItem(db, "IMPPED", 11, 1, "P2", "PRETO", 36, 1234.5, 1100);
    insertCompareItem(db, "IMPPED", 11, 2, "P3", "AZUL", 1, 3, 3);
    // The quote has the same number as order 10 but another product, so reading the wrong item
    // table would show up as P2 pairs instead of P3.
    insertCompareItem(db, "ORCCOR", 10, 1, "P3", "AZUL", 2, 4, 3.5);
}

// Writes the report to a temporary PDF and returns its text. The text is read before the directory
// object goes out of scope, which removes the file with it.
QString comparePdfText(const report::PreparedReport& r)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.pdf");
    r.writePdf(path, false);
    return kqtest::pdfText(path);
}

} // namespace comparetest

using namespace comparetest;

// Each test seeds its own database, so items added by one do not reach the next. The first checks
// the pairs as data, the second the same pairs as printed, and the third the window that offers
// the orders to compare.
class TestPriceComparison : public QObject {
    Q_OBJECT
private slots:
    void productPairs()
    {
        TestDb db;
        seedComparison(db);
        const QList<ComparisonRow> rows = PriceComparison::rows(db.dm(), 10, SalesDocumentKind::order(), 11);
        // Items pair by product code whatever their colour: P2 AZUL and P2 VERDE of order 10 each
        // meet P2 PRETO of order 11, giving two rows.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].id, 1);
        QCOMPARE(rows[0].codPro, QStringLiteral("P2"));
        QCOMPARE(rows[0].desPro, QStringLiteral("DESC P2 AZUL"));
        QCOMPARE(rows[1].qtdProOri, 24.0);
        QCOMPARE(rows[1].qtdProCom, 36.0);
        QCOMPARE(rows[1].preLiqPedCom, 1100.0);
        // two current and three compared items of one product: six pairs
        for (int i = 3; i <= 5; ++i)
            insertCompareItem(db, "IMPPED", 11, i, "P2", "X", 1, 1, 1);
        // The two earlier pairs remain beside the six new ones: 2 current items x 4 compared items
        // = 8.
        QCOMPARE(PriceComparison::rows(db.dm(), 10, SalesDocumentKind::order(), 11).size(), 8);
        // the quote's items are its own table's
        const QList<ComparisonRow> quote = PriceComparison::rows(db.dm(), 10, SalesDocumentKind::quote(), 11);
        QCOMPARE(quote.size(), 1);
        QCOMPARE(quote[0].codPro, QStringLiteral("P3"));
        QCOMPARE(PriceComparison::title(10, SalesDocumentKind::quote(), 11), QStringLiteral("Orçmento atual: 10    Pedido a comparar: 11"));
    }

    void reportLines()
    {
        TestDb db;
        seedComparison(db);
        // The print date is passed in, so the "Impresso em" line can be checked against a fixed
        // day.
        const QString text = comparePdfText(PriceComparison::prepare(
            "AGENCIA", PriceComparison::title(10, SalesDocumentKind::order(), 11), PriceComparison::rows(db.dm(), 10, SalesDocumentKind::order(), 11), QDate(2026, 12, 17)));
        QVERIFY2(text.simplified().contains("AGENCIA Pedido atual: 10 Pedido a comparar: 11"), qPrintable(text));
        QVERIFY2(text.simplified().contains("Produto Descrição produto Qtd. Atual Qtd. Comp. Pr.bruto atual Pr.bruto comp."),
                 qPrintable(text));
        QVERIFY(text.contains("Pr.liquido comp."));
        QVERIFY(text.contains("Impresso em: 17/12/2026"));
        QVERIFY(text.contains("Pagina 1 de 1"));
        // Keeps the product rows only: a P, a digit and a space. Headings such as "Pr.bruto" and
        // the "Pagina" line have no digit after the P.
        const QStringList lines = text.split('\n').filter(QRegularExpression("^\\s*P\\d\\s"));
        QCOMPARE(lines.size(), 2);
        // Figures alternate current and compared: quantities 12 and 36, gross 20,50 and 1.234,50,
        // net 18,25 and 1.100,00. Seeded 1234.5 must gain the thousands point and two decimals,
        // while quantities print without any.
        QVERIFY2(lines[0].simplified() == "P2 DESC P2 AZUL 12 36 20,50 1.234,50 18,25 1.100,00", qPrintable(lines[0]));
        QVERIFY2(lines[1].simplified() == "P2 DESC P2 VERDE 24 36 21,50 1.234,50 19,75 1.100,00", qPrintable(lines[1]));
        QVERIFY(!text.contains("P1 ") && !text.contains("P3 "));
    }

    void otherOrdersOfTheCustomer()
    {
        TestDb db;
        seedComparison(db);
        MessageRecorder rec;
        TRepForDet172 w;
        // The customer, company, current order and title are given as properties before show(),
        // and the list is read after it.
        w.setProperty("CodCli", 1);
        w.setProperty("CodRep", 7);
        w.setProperty("Pedido", 10);
        w.setProperty("Titulo", "Pedido ATUAL: 10");
        w.show();
        QCOMPARE(w.LBPedCom->text(), QStringLiteral("Pedido ATUAL: 10"));
        QList<int> listed;
        for (const ListedOrder& r : w.rows())
            listed << r.pedido;
        // Order 10 is left out as the current one, 12 for its company, 13 for its age and 15 for
        // its customer. Cancelled order 14 is still listed, ahead of the more recent 11.
        QCOMPARE(listed, (QList<int>{14, 11}));
        QCOMPARE(w.current()->pedido, 11); // the newest
        // Row 0 is order 14: being listed does not make it selectable, and trying to mark it gives
        // the cancelled message.
        w.toggleMark(0);
        QCOMPARE(rec.texts(), QStringList{"NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!"});
    }
};

// The test class is defined in a .cpp file, so its moc output has to be included after it for the
// Q_OBJECT members to be defined.
KQ_REGISTER_TEST(TestPriceComparison, "test_price_comparison");
#include "test_price_comparison.moc"
