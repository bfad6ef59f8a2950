// What the order lists print, through the outputs they are handed: "Ver pedidos" of a document
// by kind and number on its stored company's layout, and the imported invoice's preview; none
// to print with, or an unknown number, said once and nothing asked of the outputs.
#include "orders/lookups/order_outputs.h"
#include "orders/tests/outputs_recorder.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using outputstest::OutputsRecorder;

namespace {

// Document 100 as an order of company 2 and as a quote of company 3, each company with its
// own layout.
void seedListedDocuments(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (2, 'FABRICA DOIS', 6)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (3, 'FABRICA TRES', 8)"));
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (100, 5, 2)"));
    db.exec(DbId::Main, QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (100, 5, 3)"));
}

} // namespace

class TestOrderListOutputs : public QObject {
    Q_OBJECT
private slots:
    void showsTheDocumentOfItsKind_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("layout");
        QTest::newRow("order") << false << "CapPed" << 2 << 6;
        QTest::newRow("quote") << true << "OrcCap" << 3 << 8;
    }
    void showsTheDocumentOfItsKind()
    {
        QFETCH(bool, quote);
        QFETCH(QString, table);
        QFETCH(int, company);
        QFETCH(int, layout);
        TestDb db;
        seedListedDocuments(db);
        MessageRecorder rec;
        OutputsRecorder outputs;
        const SalesDocumentKind& kind = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        QVERIFY(OrderLookups::showOrder(db.dm(), &outputs, kind, 100).done);
        QCOMPARE(outputs.calls.size(), 1);
        const outputstest::PrintCall& c = outputs.calls.first();
        QCOMPARE(c.table, table);
        QCOMPARE(c.mode, 0);
        QCOMPARE(c.request.number, 100);
        QCOMPARE(c.request.company, company);
        QCOMPARE(c.request.layout, layout);
        QVERIFY(rec.texts().isEmpty());
    }

    // Nothing to print with, or a number no header holds: said, the outputs asked nothing.
    void refusals_data()
    {
        QTest::addColumn<int>("outputs"); // 0 none, 1 without the kind's print, 2 printing
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("no outputs") << 0 << 100 << "A IMPRESSÃO DE PEDIDOS NÃO ESTÁ DISPONÍVEL";
        QTest::newRow("no print for the kind") << 1 << 100 << "A IMPRESSÃO DE PEDIDOS NÃO ESTÁ DISPONÍVEL";
        QTest::newRow("unknown number") << 2 << 999 << "PEDIDO 999 NÃO ENCONTRADO";
    }
    void refusals()
    {
        QFETCH(int, outputs);
        QFETCH(int, number);
        QFETCH(QString, message);
        TestDb db;
        seedListedDocuments(db);
        MessageRecorder rec;
        OutputsRecorder recorder;
        recorder.printsKind = outputs == 2;
        const OutputOutcome r = OrderLookups::showOrder(db.dm(), outputs ? &recorder : nullptr, SalesDocumentKind::order(), number);
        QVERIFY(!r.done);
        QCOMPARE(r.reason, message);
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(recorder.calls.isEmpty());
    }

    // A failed print is the print's to tell: the list adds nothing.
    void failedPrintAddsNoMessage()
    {
        TestDb db;
        seedListedDocuments(db);
        MessageRecorder rec;
        OutputsRecorder outputs;
        outputs.failWith = QStringLiteral("o modelo não está disponível");
        const OutputOutcome r = OrderLookups::showOrder(db.dm(), &outputs, SalesDocumentKind::order(), 100);
        QVERIFY(!r.done);
        QCOMPARE(r.reason, outputs.failWith);
        QVERIFY(rec.texts().isEmpty());
    }

    void importedInvoiceOnLayout200()
    {
        OutputsRecorder outputs;
        QVERIFY(OrderLookups::previewImportedInvoice(outputs, 1000, 10).done);
        QCOMPARE(outputs.calls.size(), 1);
        const outputstest::PrintCall& c = outputs.calls.first();
        QCOMPARE(c.table, SalesDocumentKind::order().headerTable);
        QCOMPARE(c.mode, 0);
        QCOMPARE(c.request.number, 1000);
        QCOMPARE(c.request.company, 10);
        QCOMPARE(c.request.layout, 200);
    }
};

KQ_REGISTER_TEST(TestOrderListOutputs, "test_order_list_outputs");
#include "test_order_list_outputs.moc"
