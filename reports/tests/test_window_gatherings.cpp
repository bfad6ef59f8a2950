// The waits of a clerk over many orders, each with the window's event loop turning at least every
// 50 ms from the press of the button until the result is handed on: the products-sold window's
// search and report, a yearly follow-up, the confirmed orders' workbook and e-mail, and a class
// target's realised figures. What is shown and written is what the fixture gives.
#include "testsupport/mail_window_double.h"
#include "window_gathering_fixture.h"
#include "frame_part.h"

#include "data/session.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "reports/commissions/seller_commission_078.h"
#include "reports/frame/report_run.h"
#include "reports/orders/confirmed_documents.h"
#include "reports/orders/confirmed_orders_053.h"
#include "reports/orders/products_sold_095.h"
#include "reports/yearly/yearly_windows.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>

using namespace reports;
using namespace reporttests;
using namespace gatheringtest;

namespace {

constexpr int kGatheringOrders = 30000;

// The bulk fixture's order i is of day 1 + i % 28.
bool earlyDecember(int i) { return i % 28 < 4; }
QString ownProduct(int i) { return QStringLiteral("Q%1").arg(i); }

// Stands in for the desktop: takes the workbook's file.
class WorkbookOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The print button of `w` pressed with the previews handed to `preview` and the e-mail drafts
// kept from none: the loop's gaps from the press on. The stand-in e-mail window is registered
// before the window is made.
template <class Window>
LoopGaps pressPrintMailing(Window& w, const report::PreviewSink& preview)
{
    kqtest::MailWindowDouble::seen.clear();
    const report::PreviewSink old = report::setPreviewSink(preview);
    const LoopGaps g = measureLoopGaps([&w] { return !reporttests::frameButton(w, "Executa2")->isEnabled(); }, [&w] { pressButton(reporttests::frameButton(w, "Executa2")); });
    report::setPreviewSink(old);
    return g;
}

} // namespace

class TestWindowGatherings : public QObject {
    Q_OBJECT
    TestDb db_;

private slots:
    void initTestCase()
    {
        seedBulkOrders(db_, kGatheringOrders);
        // the orders of 1–4 December also sell a product of their own each: a long report
        TxGuard tx(db_.dm().db(DbId::Main));
        QSqlQuery it(tx.db());
        it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO,"
                                  " QTDTOTAL, PRECOUNITARIO, PRECOTOTAL) values (:p, 1, 1, 3, '.', 3, 3, :pr, :pr, 1, 5, 5)"));
        // and their commissions are settled on the day of the order, for seller 5
        QSqlQuery mv(tx.db());
        mv.prepare(QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN,"
                                  " CODIGOREPRESENTADA, VALORENTREGUE, COMISSAOPEDIDO, COMISSAOVENDEDOR, NF)"
                                  " values (:p, 1, :d, :c, 5, 0, 5, :r, 100, 10, 5, :nf)"));
        for (int i = 0; i < kGatheringOrders; ++i)
            if (earlyDecember(i)) {
                it.bindValue(QStringLiteral(":p"), kBulkFirstOrder + i);
                it.bindValue(QStringLiteral(":pr"), ownProduct(i));
                QVERIFY(it.exec());
                mv.bindValue(QStringLiteral(":p"), kBulkFirstOrder + i);
                mv.bindValue(QStringLiteral(":d"), day(1 + i % 28, 12, 2025));
                mv.bindValue(QStringLiteral(":c"), kBulkFirstCustomer + i);
                mv.bindValue(QStringLiteral(":r"), 1 + i % 2);
                mv.bindValue(QStringLiteral(":nf"), QStringLiteral("NF%1").arg(kBulkFirstOrder + i));
                QVERIFY(mv.exec());
            }
        tx.commit();
        db_.exec(DbId::Trans, QStringLiteral("update VENDEDOR set EMAIL = 'joao@agencia.com' where CODIGO = 5"));
        ClassTargets(db_.dm()).save(decemberTarget(), 0);
    }

    // "Pesquisa" of window 095 over December: every order listed, read on a connection of the
    // search's own while the window answers.
    void productsSoldSearchAnswers()
    {
        MessageRecorder rec;
        TRepForDet095 w;
        w.show();
        QPushButton* run = kqtest::control<QPushButton>(w, QStringLiteral("Executa"));
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni"))->setText(QStringLiteral("01/12/2025"));
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"))->setText(QStringLiteral("31/12/2025"));
        // the window's own connection is looked at a few times while the list is read
        OpenStatements window(db_.dm().KalmetQuib());
        int looks = 0;
        bool windowReads = false;
        const LoopGaps g = measureLoopGaps(
            [&] {
                const bool busy = !run->isEnabled();
                if (busy && looks < 3) {
                    ++looks;
                    windowReads = windowReads || window.any();
                }
                return busy;
            },
            [run] { pressButton(run); });
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(looks, 3);
        QVERIFY2(!windowReads, "the list was read on the window's connection");
        QCOMPARE(w.list()->shownCount(), kGatheringOrders);
        QCOMPARE(w.list()->shownRow(0)->dataPedido, QDate(2025, 12, 1));
        QCOMPARE(w.list()->shownRow(0)->cliente, QStringLiteral("CLIENTE 0"));
        QVERIFY(run->isEnabled());
        QCOMPARE(run->text(), QStringLiteral("Pesquisa"));
        KQ_EXPECT_ANSWERED(g);
    }

    // "Gera produtos vendidos" over every order of 1–4 December: the pieces of each product
    // summed, the preview handed its pages, the window answering from the press until then.
    void productsSoldReportAnswers()
    {
        MessageRecorder rec;
        TRepForDet095 w;
        w.show();
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni"))->setText(QStringLiteral("01/12/2025"));
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"))->setText(QStringLiteral("04/12/2025"));
        pressButton(kqtest::control<QPushButton>(w, QStringLiteral("Executa")));
        pressButton(kqtest::orderListMarkAll(w)); // "Seleciona todos"
        QTest::qWait(20); // the grid laid out again for its marks before the measure starts
        // the fixture's orders of those days: two items of two pieces each and one of its own
        QHash<QString, qint64> pieces;
        int orders = 0;
        for (int i = 0; i < kGatheringOrders; ++i)
            if (earlyDecember(i)) {
                ++orders;
                for (int item = 1; item <= 2; ++item)
                    pieces[QStringLiteral("P%1").arg((i + item) % kBulkProducts)] += 2;
                pieces[ownProduct(i)] += 1;
            }
        QCOMPARE(w.marked().size(), orders);
        int pages = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p.pageCount(); });
        const LoopGaps g = measureLoopGaps([&w] { return !w.CadGruCli->isEnabled(); }, [&w] { pressButton(w.CadGruCli); });
        report::setPreviewSink(old);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(pages > 1);
        const ReportTable& t = w.lastResult()->rows;
        QCOMPARE(int(t.rows.size()), int(pieces.size()));
        for (int r = 0; r < int(t.rows.size()); ++r)
            QCOMPARE(t.value(r, "Qtd").toLongLong(), pieces.value(t.value(r, "Produto").toString()));
        KQ_EXPECT_ANSWERED(g);
    }

    // A yearly follow-up by customer over company 1's orders of the year, each of a customer of
    // its own: one row a customer, the preview handed its pages, the window answering meanwhile.
    void yearlyFollowUpAnswers()
    {
        MessageRecorder rec;
        TRepForDet130 w;
        w.show();
        w.Edit1->setText(QStringLiteral("2025"));
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("REPRESENTADA UM"));
        int pages = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p.pageCount(); });
        const LoopGaps g = measureLoopGaps([&w] { return w.gathering() || !reporttests::frameButton(w, "Executa2")->isEnabled(); },
                                           [&w] { pressButton(reporttests::frameButton(w, "Executa2")); });
        report::setPreviewSink(old);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(w.lastResult().has_value());
        QCOMPARE(int(w.lastResult()->rows.rows.size()), kGatheringOrders / 2);
        QVERIFY(pages > 1);
        KQ_EXPECT_ANSWERED(g);
    }

    // "PARA O EXCEL" of the confirmed orders over 1–4 December: the workbook written and handed
    // to the desktop, the window answering from the press until then.
    void confirmedOrdersWorkbookAnswers()
    {
        MessageRecorder rec;
        TRepForDet053 w;
        w.show();
        w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("04/12/2025"));
        WorkbookOpener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        const LoopGaps g = measureLoopGaps([&w] { return !reporttests::frameButton(w, "SpeedButton2")->isEnabled(); }, [&w] { pressButton(reporttests::frameButton(w, "SpeedButton2")); });
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(rec.texts(), QStringList{sheetDoneMessage()});
        QCOMPARE(opener.opened.size(), 1);
        QVERIFY(QFileInfo(opener.opened.at(0).toLocalFile()).size() > 0);
        KQ_EXPECT_ANSWERED(g);
    }

    // The confirmed orders of 1–4 December sent by e-mail: the PDF written and the draft handed
    // to the e-mail window, the window answering from the press until then.
    void confirmedOrdersMailAnswers()
    {
        MessageRecorder rec;
        kqtest::MailWindowDouble::install();
        session().CodUsu = 7;
        TRepForDet053 w;
        w.show();
        w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("04/12/2025"));
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
        int previews = 0;
        const LoopGaps g = pressPrintMailing(w, [&](const report::PreparedReport&) { ++previews; });
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        session().CodUsu = 0;
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(previews, 0);
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QVERIFY(QFileInfo(kqtest::MailWindowDouble::last().firstListed()).size() > 0);
        KQ_EXPECT_ANSWERED(g);
    }

    // The confirmed orders of 1–4 December with their items and "Enviar por e-mail" ticked: that
    // layout is not mailed, so it is previewed, laid out off the window's thread all the same.
    void confirmedOrdersWithItemsNotMailedAnswers()
    {
        MessageRecorder rec;
        kqtest::MailWindowDouble::install();
        TRepForDet053 w;
        w.show();
        w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("04/12/2025"));
        w.check(confirmed::kWithItems)->setChecked(true);
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
        int pages = 0;
        const LoopGaps g = pressPrintMailing(w, [&](const report::PreparedReport& p) { pages = p.pageCount(); });
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(pages > 1);
        QVERIFY(kqtest::MailWindowDouble::seen.isEmpty());
        KQ_EXPECT_ANSWERED(g);
    }

    // Seller 5's commission statement of 1–4 December sent by e-mail: the PDF written and the
    // draft handed to the e-mail window, the window answering from the press until then.
    void commissionStatementMailAnswers()
    {
        MessageRecorder rec;
        kqtest::MailWindowDouble::install();
        session().CodUsu = 7;
        TRepForDet078 w;
        w.show();
        w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("04/12/2025"));
        w.setFilter(QStringLiteral("seller"), 5, QStringLiteral("JOAO VENDEDOR"));
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
        int previews = 0;
        const LoopGaps g = pressPrintMailing(w, [&](const report::PreparedReport&) { ++previews; });
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        session().CodUsu = 0;
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(previews, 0);
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(kqtest::MailWindowDouble::seen.at(0).draft.to, QStringLiteral("joao@agencia.com"));
        const QStringList pdfs = QDir(AppPaths::emailDir()).entryList({QStringLiteral("ComVen_JOAO_VENDEDOR_*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        KQ_EXPECT_ANSWERED(g);
    }

    // "BUSCA/ATUALIZA META REALIZADA" of window 152: the figures stored as counted from the
    // fixture, the window answering meanwhile and usable after.
    void classTargetRealiseAnswers()
    {
        db_.exec(DbId::Trans, QStringLiteral("update COTACLASSE set QTDMETREAL = 0, VALMETREAL = 0, PERQTDMET = 0, PERVALMET = 0"));
        MessageRecorder rec;
        TRepForDet152 w;
        takeTargetForChange(w);
        const LoopGaps g = measureLoopGaps([&w] { return !w.Busca->isEnabled(); }, [&w] { pressButton(w.Busca); });
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        // the even orders of 30 000: 15 000 × 2 items × 2 pieces, × 2 × 50
        const int half = kGatheringOrders / 2;
        QCOMPARE(storedRealised(db_), (QStringList{QString::number(half * 4), QString::number(half * 100),
                                                   QString::number(half * 4 * 100 / 1000), QString::number(half * 100 * 100 / 10000)}));
        QCOMPARE(w.gridRows(), 1); // listed again by the period's start
        QVERIFY(w.Busca->isEnabled());
        KQ_EXPECT_ANSWERED(g);
    }
};

KQ_REGISTER_TEST(TestWindowGatherings, "test_window_gatherings");
#include "test_window_gatherings.moc"
