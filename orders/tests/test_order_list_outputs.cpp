// What the document lists print, through the outputs they are handed: "Ver pedidos" of a
// document of each kind by number on its stored company's layout, and the imported invoice's
// preview; none to print with, or an unknown number, said once and nothing asked of the outputs.
#include "orders/lookups/order_outputs.h"
#include "orders/tests/outputs_recorder.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using outputstest::OutputsRecorder;

namespace {

using KindOf = const SalesDocumentKind& (*)();

// Document 100 of every kind, each of its own company (2 to 5) with its own layout (6 to 12):
// a list reading the wrong kind's header shows another company's layout.
void seedListedDocuments(TestDb& db)
{
    const struct {
        KindOf kind;
        int company, layout;
    } documents[] = {{&SalesDocumentKind::order, 2, 6},
                     {&SalesDocumentKind::quote, 3, 8},
                     {&SalesDocumentKind::warranty, 4, 10},
                     {&SalesDocumentKind::bonus, 5, 12}};
    for (const auto& d : documents) {
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (:C, :N, :L)"),
                {{QStringLiteral(":C"), d.company}, {QStringLiteral(":N"), QStringLiteral("FABRICA %1").arg(d.company)},
                 {QStringLiteral(":L"), d.layout}});
        const SalesDocumentKind& k = d.kind();
        kqtest::seed::row(db, k.headerDatabase, k.headerTable,
                          {{QStringLiteral("PEDIDO"), 100}, {QStringLiteral("CODIGOCLIENTE"), 5}, {QStringLiteral("CODIGOFORNECEDOR"), d.company}});
    }
}

} // namespace

Q_DECLARE_METATYPE(KindOf)

class TestOrderListOutputs : public QObject {
    Q_OBJECT
private slots:
    void showsTheDocumentOfItsKind_data()
    {
        QTest::addColumn<KindOf>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("layout");
        QTest::newRow("order") << KindOf(&SalesDocumentKind::order) << "CapPed" << 2 << 6;
        QTest::newRow("quote") << KindOf(&SalesDocumentKind::quote) << "OrcCap" << 3 << 8;
        QTest::newRow("warranty") << KindOf(&SalesDocumentKind::warranty) << "GarCap" << 4 << 10;
        QTest::newRow("bonus") << KindOf(&SalesDocumentKind::bonus) << "BonifCap" << 5 << 12;
    }
    void showsTheDocumentOfItsKind()
    {
        QFETCH(KindOf, kind);
        QFETCH(QString, table);
        QFETCH(int, company);
        QFETCH(int, layout);
        TestDb db;
        seedListedDocuments(db);
        MessageRecorder rec;
        OutputsRecorder outputs;
        QVERIFY(OrderLookups::showOrder(db.dm(), &outputs, kind(), 100).done);
        QCOMPARE(outputs.calls.size(), 1);
        const outputstest::PrintCall& c = outputs.calls.first();
        QCOMPARE(c.table, table);
        QCOMPARE(c.mode, 0);
        QCOMPARE(c.request.number, 100);
        QCOMPARE(c.request.company, company);
        QCOMPARE(c.request.layout, layout);
        QVERIFY(rec.texts().isEmpty());
    }

    // Nothing to print with, or a number no header of the kind holds: said, the outputs asked nothing.
    void refusals_data()
    {
        QTest::addColumn<KindOf>("kind");
        QTest::addColumn<int>("outputs"); // 0 none, 1 without the kind's print, 2 printing
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        const QString noPrint = QStringLiteral("A IMPRESSÃO DE PEDIDOS NÃO ESTÁ DISPONÍVEL");
        const struct {
            const char* name;
            KindOf kind;
            const char* notFound;
        } kinds[] = {{"order", &SalesDocumentKind::order, "PEDIDO 999 NÃO ENCONTRADO"},
                     {"quote", &SalesDocumentKind::quote, "ORÇAMENTO 999 NÃO ENCONTRADO"},
                     {"warranty", &SalesDocumentKind::warranty, "GARANTIA 999 NÃO ENCONTRADA"},
                     {"bonus", &SalesDocumentKind::bonus, "BONIFICAÇÃO 999 NÃO ENCONTRADA"}};
        for (const auto& k : kinds) {
            QTest::addRow("%s, no outputs", k.name) << k.kind << 0 << 100 << noPrint;
            QTest::addRow("%s, no print for the kind", k.name) << k.kind << 1 << 100 << noPrint;
            QTest::addRow("%s, unknown number", k.name) << k.kind << 2 << 999 << QString::fromUtf8(k.notFound);
        }
    }
    void refusals()
    {
        QFETCH(KindOf, kind);
        QFETCH(int, outputs);
        QFETCH(int, number);
        QFETCH(QString, message);
        TestDb db;
        seedListedDocuments(db);
        MessageRecorder rec;
        OutputsRecorder recorder;
        recorder.printsKind = outputs == 2;
        const OutputOutcome r = OrderLookups::showOrder(db.dm(), outputs ? &recorder : nullptr, kind(), number);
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
