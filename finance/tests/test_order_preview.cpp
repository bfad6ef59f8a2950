// "Ver o pedido" of the invoicing windows through the outputs it is handed: the order's preview
// on the layout given, the print's reason when not done, and a clear message with none.
#include "finance/order_preview.h"
#include "orders/tests/outputs_recorder.h"
#include "testsupport/test_main.h"

#include <QtTest>

using outputstest::OutputsRecorder;

class TestOrderPreview : public QObject {
    Q_OBJECT
private slots:
    void previewsTheOrder()
    {
        OutputsRecorder outputs;
        QCOMPARE(previewPostingOrder(&outputs, 77, 10, 6), QString());
        QCOMPARE(outputs.calls.size(), 1);
        QCOMPARE(outputs.calls[0].table, SalesDocumentKind::order().headerTable);
        QCOMPARE(outputs.calls[0].mode, 0);
        QCOMPARE(outputs.calls[0].request.number, 77);
        QCOMPARE(outputs.calls[0].request.company, 10);
        QCOMPARE(outputs.calls[0].request.layout, 6);
    }

    void whyNot_data()
    {
        QTest::addColumn<int>("outputs"); // 0 none, 1 without the order's print, 2 failing
        QTest::addColumn<QString>("why");
        QTest::newRow("no outputs") << 0 << "IMPRESSÃO DO PEDIDO NÃO DISPONÍVEL";
        QTest::newRow("no print for orders") << 1 << "IMPRESSÃO DO PEDIDO NÃO DISPONÍVEL";
        QTest::newRow("print failed") << 2 << "o pedido não existe mais";
    }
    void whyNot()
    {
        QFETCH(int, outputs);
        QFETCH(QString, why);
        OutputsRecorder recorder;
        recorder.printsKind = outputs == 2;
        recorder.failWith = QStringLiteral("o pedido não existe mais");
        QCOMPARE(previewPostingOrder(outputs ? &recorder : nullptr, 77, 10, 6), why);
        QCOMPARE(recorder.calls.size(), outputs == 2 ? 1 : 0);
    }
};

KQ_REGISTER_TEST(TestOrderPreview, "test_order_preview");
#include "test_order_preview.moc"
