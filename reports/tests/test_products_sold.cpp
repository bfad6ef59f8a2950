// The products sold over the marked orders of window 095: the marks, the sums per product and
// their report, and what the list hands on (the order's preview, its cycle, its header).
#include "report_fixture.h"

#include "orders/lookups/order_list_search_bar.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "platform/report/report_preview.h"
#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "reports/orders/products_sold.h"
#include "reports/orders/products_sold_095.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/grid_gesture.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Stands in for the printing library: records what it is asked to print.
class RecordingOutputs : public DocumentOutputs {
public:
    struct Call {
        QString kind;
        int mode;
        OutputRequest request;
    };
    QList<Call> calls;
    bool prints(const SalesDocumentKind&) const override { return true; }
    OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) override
    {
        calls.append({kind.headerTable, mode, r});
        OutputOutcome o;
        o.done = true;
        return o;
    }
    bool mailHandOff(const SalesDocumentKind&, const OutputRequest&) override { return false; }
    OutputOutcome sheet(const SalesDocumentKind&, int, SheetForm, const QString&) override { return {}; }
};

void seed095(TestDb& db)
{
    seedAgency(db);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TIPORELATORIO = 4 where CODIGO = 2"));
    const QDate today = QDate::currentDate();
    auto order = [&](int pedido, int rep, int cancelado) {
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, VALORPEDIDO, CANCELADO)"
                               " values (:p, :r, 10, :d, 100, :c)"),
                {{":p", pedido}, {":r", rep}, {":d", today.addDays(-2)}, {":c", cancelado}});
    };
    order(3001, 1, 0);
    order(3002, 2, 0);
    order(3003, 1, 5); // cancelled by the representative
    order(3004, 1, 3); // 3 is not cancelled
    insertItem(db, 3001, 2, QStringLiteral("B-200"), 1, 4, 1);
    insertItem(db, 3001, 1, QStringLiteral("A-100"), 1, 3, 1);
    insertItem(db, 3002, 1, QStringLiteral("A-100"), 1, 7, 1);
    insertItem(db, 3002, 2, QStringLiteral("A-100"), 1, 1, 1);
    db.exec(DbId::Main, QStringLiteral("update IMPPED set DESCRICAO = 'OUTRA DESCRICAO' where PEDIDO = 3002"));
}

int rowOf(TRepForDet095& w, int pedido)
{
    for (int i = 0; i < w.list()->shownCount(); ++i)
        if (w.list()->shownRow(i)->pedido == pedido)
            return i;
    return -1;
}

} // namespace

class TestProductsSold : public QObject {
    Q_OBJECT
private slots:
    // A product of two orders (and twice in one) is one line with the sum of its pieces and the
    // description of its first item; a cancelled order cannot be marked; with no mark nothing runs.
    void marksAndSums()
    {
        TestDb db;
        seed095(db);
        MessageRecorder rec;
        TRepForDet095 w;
        w.show();
        QCOMPARE(w.list()->shownCount(), 4);
        QCOMPARE(w.list()->shownRow(rowOf(w, 3003))->mark(), QString("C"));
        QCOMPARE(w.list()->shownRow(rowOf(w, 3004))->mark(), QString(" "));

        report::PreparedReport shown;
        report::PreviewSink old = report::setPreviewSink([&shown](const report::PreparedReport& p) { shown = p; });
        w.CadGruCliClick();
        QCOMPARE(rec.texts(), QStringList{productsSold::noneMarkedMessage()});
        QVERIFY(!w.lastResult().has_value());

        w.toggleMark(rowOf(w, 3003));
        QCOMPARE(rec.texts().last(), OrderListModel::cancelledMessage());
        w.toggleMark(rowOf(w, 3001));
        w.toggleMark(rowOf(w, 3002));
        w.CadGruCliClick();
        report::setPreviewSink(old);
        QVERIFY(w.lastResult().has_value());
        const ReportTable& t = w.lastResult()->rows;
        QCOMPARE(int(t.rows.size()), 2);
        QCOMPARE(t.value(0, "Produto").toString(), QString("A-100"));
        QCOMPARE(t.value(0, "Qtd").toLongLong(), 11LL);
        QCOMPARE(t.value(0, "Descricao").toString(), QString("DESCR A-100"));
        QCOMPARE(t.value(1, "Produto").toString(), QString("B-200"));
        QCOMPARE(t.value(1, "Qtd").toLongLong(), 4LL);
        const QStringList texts = reporttest::texts(shown, 0);
        QVERIFY(texts.contains("PRODUTOS VENDIDOS NO PERÍODO"));
        QVERIFY(texts.contains("15"));
        QVERIFY(texts.contains("Pagina 1 de 1"));
        // the marks stay
        QCOMPARE(w.marked().size(), 2);
        // a swipe up moves the list forward, to its last row here
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(0, 0));
        QVERIFY(swipeGrid(kqtest::orderListGrid(w), QStringLiteral("sgiUp")));
        QCOMPARE(kqtest::orderListGrid(w)->currentIndex().row(), 3);
    }

    // A year of marked orders: the list of their numbers runs over many pieces, numbers of every
    // width cut at the pieces' ends, and each order's items count once (against sums made here).
    void manyMarkedOrders()
    {
        TestDb db;
        seedAgency(db);
        {
            QSqlDatabase main = db.dm().db(DbId::Main);
            QVERIFY(main.transaction());
            QSqlQuery ins(main);
            QVERIFY(ins.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO,"
                                                   " QTDTOTAL, DESCRICAO) values (?, 1, 1, 1, '.', ?, ?, ?, ?, ?)")));
            for (int p = 1; p <= 400000; p = p < 1000 ? p + 1 : p + 97) {
                const QVariantList rows[2] = {{p, 1, 1, QStringLiteral("P%1").arg(p % 7), p % 5 + 1, QStringLiteral("D%1").arg(p)},
                                              {p, 2, 2, QStringLiteral("P%1").arg(p * 3 % 11), 2, QStringLiteral("E%1").arg(p)}};
                for (const QVariantList& row : rows) {
                    for (int k = 0; k < row.size(); ++k)
                        ins.bindValue(k, row.at(k));
                    QVERIFY2(ins.exec(), qPrintable(ins.lastError().text()));
                }
            }
            QVERIFY(main.commit());
        }
        QHash<QString, qint64> pieces;
        QHash<QString, QString> first;
        ReportRequest q;
        for (int p = 1; p <= 400000; p = p < 1000 ? p + 1 : p + 97) {
            if (p % 3 == 0)
                continue; // marked orders are a subset
            q.marked << p;
            const QString a = QStringLiteral("P%1").arg(p % 7), b = QStringLiteral("P%1").arg(p * 3 % 11);
            pieces[a] += p % 5 + 1;
            pieces[b] += 2;
            if (!first.contains(a))
                first[a] = QStringLiteral("D%1").arg(p);
            if (!first.contains(b))
                first[b] = QStringLiteral("E%1").arg(p);
        }
        q.marked << 999999; // marked, then gone
        std::reverse(q.marked.begin(), q.marked.end());
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(productsSold095(), run);
        QCOMPARE(int(r.rows.rows.size()), int(pieces.size()));
        for (int i = 0; i < r.rows.rowCount(); ++i) {
            const QString produto = r.rows.value(i, "Produto").toString();
            QCOMPARE(r.rows.value(i, "Qtd").toLongLong(), pieces.value(produto));
            QCOMPARE(r.rows.value(i, "Descricao").toString(), first.value(produto));
        }
    }

    // "Ver pedidos" hands the current order's number and stored company to the outputs; on an
    // empty list it and the cycle and the header say so and open nothing; a header that cannot
    // be opened is said and the window stays.
    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        QTest::newRow("orders searched") << "search" << "alter table CAPPED alter DATAPEDIDO to DATAPEDIDO_VELHA" << "DATAPEDIDO";
        QTest::newRow("products gathered") << "gather" << "alter table IMPPED alter QTDTOTAL to QTDTOTAL_VELHA" << "QTDTOTAL";
    }
    // A column the list or the products' sums read is named otherwise in an older database: the
    // clerk reads the Portuguese sentence alone, the engine's words go to the log, nothing is
    // printed and the marks stay.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, step);
        QFETCH(QString, change);
        QFETCH(QString, words);
        TestDb db;
        seed095(db);
        MessageRecorder rec;
        TRepForDet095 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.list()->shownCount(), 4);
        const auto press = [](QWidget* b, QPoint at = {}) { kqtest::pressAndRelease(b, at); };
        // a double click on order 3001 marks it: press, release, then the second press
        const QPoint order = kqtest::orderListGrid(w)->visualRect(w.list()->index(rowOf(w, 3001), 0)).center();
        press(kqtest::orderListGrid(w)->viewport(), order);
        QTest::mouseDClick(kqtest::orderListGrid(w)->viewport(), Qt::LeftButton, {}, order);
        QTest::mouseRelease(kqtest::orderListGrid(w)->viewport(), Qt::LeftButton, {}, order);
        QCOMPARE(w.marked().size(), 1);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        db.exec(DbId::Main, change);
        kqtest::LogCapture log;
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        press(step == QLatin1String("search") ? kqtest::control<QPushButton>(w, QStringLiteral("Executa")) : w.CadGruCli);
        report::setPreviewSink(old);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, log, 1);
        QCOMPARE(previews, 0);
        QVERIFY(!w.lastResult().has_value());
        if (step == QLatin1String("gather"))
            QCOMPARE(w.marked().size(), 1);
        QVERIFY(w.isEnabled());
    }

    void handsOn()
    {
        TestDb db;
        seed095(db);
        MessageRecorder rec;
        RecordingOutputs outputs;
        TRepForDet095 w;
        w.setOutputs(&outputs);
        w.show();
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(rowOf(w, 3002), 0));
        w.VerPedClick();
        QCOMPARE(outputs.calls.size(), 1);
        QCOMPARE(outputs.calls.at(0).request.number, 3002);
        QCOMPARE(outputs.calls.at(0).request.company, 2);
        QCOMPARE(outputs.calls.at(0).request.layout, 4);
        QCOMPARE(outputs.calls.at(0).mode, 0);
        QCOMPARE(outputs.calls.at(0).request.caller, OutputCaller::ProductsSold);

        // this executable has no order window
        QVERIFY(!windowRegistry().isAvailable("TRepForDet037"));
        w.ShowOrderHeader095();
        QCOMPARE(rec.texts().last(), TRepForDet095::headerFailedMessage(3002));
        QVERIFY(w.isVisible());

        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni"))->setText(QStringLiteral("01/01/2001"));
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"))->setText(QStringLiteral("02/01/2001"));
        w.ListSelectedOrders095();
        QCOMPARE(w.list()->shownCount(), 0);
        const int before = rec.texts().size();
        w.VerPedClick();
        w.CicloPedClick();
        w.ShowOrderHeader095();
        QCOMPARE(rec.texts().mid(before), QStringList(3, TRepForDet095::emptyListMessage()));
        QCOMPARE(outputs.calls.size(), 1);
        QVERIFY(w.isVisible());
    }
};

KQ_REGISTER_TEST(TestProductsSold, "test_products_sold");
#include "test_products_sold.moc"
