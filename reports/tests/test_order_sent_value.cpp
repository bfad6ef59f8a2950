// Order value against the value sent to the company: the sent value where one is stored, else
// the value less the company's commission; a bad order left out and named once while the others
// are listed; the lines by order number and the totals.
#include "order_report_fixture.h"
#include "frame_part.h"

#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_sent_value_165.h"
#include "platform/report/report_preview.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QPushButton>

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

void seed165(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PERCENTUALCOMISSAO = 10 where CODIGO = 1"));
    db.exec(DbId::Trans, QStringLiteral("update REPRES set NOME = 'BETA MODAS E CONFECCOES LTDA' where CODIGO = 2"));
    auto order = [&](int pedido, int rep, int cli, const char* date, QVariant valor, int cancelado) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                               " VALORPEDIDO, QTDTOTAL, CANCELADO) values (:p, :r, :c, 5, :d, :v, 3, :ca)"),
                {{":p", pedido}, {":r", rep}, {":c", cli}, {":d", QDate::fromString(QString::fromLatin1(date), Qt::ISODate)},
                 {":v", valor}, {":ca", cancelado}});
    };
    auto sent = [&](int pedido, QVariant value) {
        db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, VALTOTPED) values (:p, :v)"), {{":p", pedido}, {":v", value}});
    };
    order(7004, 1, 10, "2025-12-01", 1000, 0); // no complement: less 10 %
    order(7001, 1, 10, "2025-12-05", 1000, 0);
    sent(7001, 950);
    order(7002, 1, 11, "2025-12-03", 1000, 5); // cancelled, complement 0
    sent(7002, 0);
    order(7003, 2, 12, "2025-12-02", 1000, 0); // complement above, company without a rate
    sent(7003, 1100);
    order(7005, 1, 99, "2025-12-04", 500, 0);  // its customer is gone
    order(7006, 1, 10, "2025-12-06", QVariant(), 0); // no value
    order(7007, 2, 12, "2025-12-07", 300, 0);  // null complement, null rate
    sent(7007, QVariant());
}

} // namespace

class TestOrderSentValue : public QObject {
    Q_OBJECT
private slots:
    void values()
    {
        TestDb db;
        seed165(db);
        db.exec(DbId::Trans, QStringLiteral("update REPRES set PERCENTUALCOMISSAO = null where CODIGO = 2"));
        const ReportResult r = gatherSorted(db, orderSentValue165(), decemberRequest());
        QStringList got;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            got << QStringLiteral("%1 %2 %3 %4")
                       .arg(r.rows.value(i, "Pedido").toInt())
                       .arg(r.rows.value(i, "ValPed").value<Money>().toString())
                       .arg(r.rows.value(i, "ValFab").value<Money>().toString())
                       .arg(r.rows.value(i, "Dif").value<Money>().toString());
        // by order number; the sent value, else the value less the company's 10 %
        QCOMPARE(got, (QStringList{"7001 1.000,00 950,00 50,00", "7002 1.000,00 900,00 100,00",
                                   "7003 1.000,00 1.100,00 -100,00", "7004 1.000,00 900,00 100,00",
                                   "7007 300,00 300,00 0,00"}));
        // the running number follows the read by date, the failed orders counted too
        QCOMPARE(r.rows.value(0, "Id").toInt(), 5);
        QCOMPARE(r.rows.value(0, "NomRep").toString(), QString("ALFA CALCADOS"));
        QCOMPARE(r.rows.value(2, "NomRep").toString(), QString("BETA MODAS E CONFECC"));
        QCOMPARE(r.problems, (QStringList{"Pedido com problema: 7005", "Pedido com problema: 7006"}));
        QCOMPARE(r.rows.sum("Dif"), r.rows.sum("ValPed") - r.rows.sum("ValFab"));
        QCOMPARE(r.statements, 2);
    }

    // The run through the window: the report shown, the bad orders said once after it, the print
    // button enabled again; a failed order query is said and leaves the button enabled too.
    void windowRun()
    {
        TestDb db;
        seed165(db);
        MessageRecorder rec;
        TRepForDet165 w;
        w.show();
        w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
        report::PreparedReport shown;
        report::PreviewSink old = report::setPreviewSink([&shown](const report::PreparedReport& p) { shown = p; });
        w.Executa2Click();
        QCOMPARE(rec.texts().filter("Pedido com problema").size(), 1);
        QVERIFY(rec.texts().filter("Pedido com problema").value(0).contains("7005"));
        QVERIFY(rec.texts().filter("Pedido com problema").value(0).contains("7006"));
        QVERIFY(!shown.pages.empty());
        const QStringList texts = reporttest::texts(shown, 0);
        QVERIFY(texts.contains("Valor peddido x Valor enviado para a empresa"));
        QVERIFY(texts.contains("Sem Filtro Cliente"));
        QVERIFY(texts.contains("Totais:"));
        QVERIFY(texts.contains("4.300,00"));
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());

        db.exec(DbId::Main, QStringLiteral("drop table PEDCOM"));
        const int before = rec.texts().size();
        shown = {};
        w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(rec.texts().size(), before + 1);
        QVERIFY(shown.pages.empty());
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
    }
};

KQ_REGISTER_TEST(TestOrderSentValue, "test_order_sent_value");
#include "test_order_sent_value.moc"
