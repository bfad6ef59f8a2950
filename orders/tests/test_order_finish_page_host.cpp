// The finish page with no order window around it: it reads the document through a host double
// and asks for the window's steps by its signals, so any shell that answers them can hold it.
#include "data/dm_tab.h"
#include "data/session.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/finish_page_fixture.h"
#include "orders/windows/order_finish_page.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {
// Document 77 of customer 5 at company 2, shown stored and awaiting its calculation.
struct HostDouble : OrderFinishHost {
    // Handed out by value on each finishOrder() call, so a test changes what the page reads by
    // editing it here.
    FinishOrderView v;
    // Mutable because outputs() is const yet passes out a writable pointer to it.
    mutable FakeDocumentOutputs outs;
    int accessAsked = 0;
    // Starts as a refusal; the sending test turns it off between two clicks to see both answers.
    bool refuse = true;
    HostDouble()
    {
        v.shown.cond = 1;
        v.shown.calculationPending = true;
        v.shown.number = QStringLiteral("77");
        v.shown.company = QStringLiteral("2");
        v.shown.customer = 5;
        v.headerCondition = QStringLiteral("30 DIAS");
    }
    FinishOrderView finishOrder() const override { return v; }
    // The result carries the address of outs, so the host must outlive its use. The tests declare
    // the host before the page, which is therefore destroyed first.
    OrderEntryOutputs outputs() const override { return {*DMTab, SalesDocumentKind::order(), &outs}; }
    bool accessRefused() override
    {
        ++accessAsked;
        return refuse;
    }
};

void seed(TestDb& db)
{
    finishfix::seedParties(db, finishfix::options({}));
    finishfix::seedDocument(db, QStringLiteral("CAPPED"), QStringLiteral("IMPPED"));
    // This rule covers '30 DIAS' between 100 and 1000. The order calculates to 500, inside that
    // range, so '30 DIAS' passes, while 'A VISTA' has no rule here and is refused.
    db.exec(DbId::Trans, QStringLiteral("insert into POLVENCONPAG (ID, CODREP, VALINI, VALFIN, CONPAG) values (1, 2, 100, 1000, '30 DIAS')"));
}
} // namespace

class TestOrderFinishPageHost : public QObject {
    Q_OBJECT
private slots:
    // What each control asks of the shell: a click (key 0) or a key in the control.
    void requestsGoAsSignals_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("signal");
        // Compared whole with the arguments the spy recorded, so an empty list means the signal
        // carries none.
        QTest::addColumn<QVariantList>("args");
        QTest::newRow("RETORNA CAPA") << "SpeedButton73" << 0 << QByteArray("pageRequested(int)") << QVariantList{1};
        QTest::newRow("RETORNA ITENS") << "SpeedButton71" << 0 << QByteArray("pageRequested(int)") << QVariantList{2};
        QTest::newRow("AJUSTAR") << "SpeedButton20" << 0 << QByteArray("optionsRequested()") << QVariantList{};
        QTest::newRow("condition F2 button") << "SpeedButton38" << 0 << QByteArray("finalConditionListRequested()") << QVariantList{};
        QTest::newRow("condition F2") << "CondicaoPagamentoFinal" << int(Qt::Key_F2) << QByteArray("finalConditionListRequested()")
                                      << QVariantList{};
        QTest::newRow("freight F2") << "Frete" << int(Qt::Key_F2) << QByteArray("choiceListRequested(int)") << QVariantList{10};
        QTest::newRow("payment form F2 button") << "SpeedButton28" << 0 << QByteArray("choiceListRequested(int)")
                                                << QVariantList{11};
        // A click on this button raises two signals: the list request of the row above and this
        // note of Esc. A row spies on one signal, so the button takes two rows.
        QTest::newRow("payment form button notes Esc") << "SpeedButton28" << 0 << QByteArray("keyNoted(int)")
                                                       << QVariantList{int(Qt::Key_Escape)};
        QTest::newRow("key in a field") << "PerComRep" << int(Qt::Key_A) << QByteArray("keyNoted(int)") << QVariantList{int(Qt::Key_A)};
        QTest::newRow("customer notes") << "SpeedButton80" << 0 << QByteArray("customerNotesRequested()") << QVariantList{};
    }
    void requestsGoAsSignals()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, args);
        TestDb db;
        seed(db);
        // The session is global, so each row starts from a default one and not from what an
        // earlier test left.
        session() = Session{};
        HostDouble host;
        OrderFinishPage page(SalesDocumentKind::order());
        page.setHost(&host);
        // The leading "2" is the mark Qt's SIGNAL() macro puts before a signature; the text
        // constructor of QSignalSpy expects it. A misspelt signature leaves the spy invalid, which
        // the next line catches before a zero count could mislead.
        QSignalSpy spy(&page, QByteArray("2" + signal).constData());
        QVERIFY(spy.isValid());
        QWidget* c = page.findChild<QWidget*>(control);
        QVERIFY(c);
        if (key)
            QTest::keyClick(c, Qt::Key(key));
        else
            static_cast<QAbstractButton*>(c)->click();
        // Exactly one emission: a control connected twice would fail here too.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), args);
    }

    // "Cálculo" over the host: the totals stored and announced, the preview asked of the shell,
    // the company's options handed back and the boxes to follow; a refused condition announces
    // no calculation.
    void calculationOverTheHost()
    {
        TestDb db;
        seed(db);
        session() = Session{};
        MessageRecorder rec;
        HostDouble host;
        OrderFinishPage page(SalesDocumentKind::order());
        page.setHost(&host);
        QSignalSpy calculated(&page, &OrderFinishPage::orderCalculated);
        QSignalSpy totals(&page, &OrderFinishPage::totalsStored);
        QSignalSpy preview(&page, &OrderFinishPage::previewRequested);
        QSignalSpy options(&page, &OrderFinishPage::companyOptionsRead);
        QSignalSpy boxes(&page, &OrderFinishPage::optionBoxesRefresh);
        auto* condition = page.findChild<QLineEdit*>(QStringLiteral("CondicaoPagamentoFinal"));
        condition->setText(QStringLiteral("A VISTA"));
        page.CalPedidoClick();
        // Counts cannot be negative, so a zero sum proves that none of the four signals was sent.
        QCOMPARE(calculated.count() + totals.count() + preview.count() + boxes.count(), 0);
        QCOMPARE(options.count(), 1); // read before the condition was refused
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 77")).toDouble(), 0.0);
        // Drops the messages of the refused run, so the text checked below must come from the
        // second one.
        rec.clear();
        condition->setText(QStringLiteral("30 DIAS"));
        page.CalPedidoClick();
        QVERIFY2(rec.contains(QStringLiteral("Cálculo efetuado!!")), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(calculated.count(), 1);
        QCOMPARE(totals.count(), 1);
        // The total value comes first, 500; the second argument, 10, is the same figure LTotPcs
        // shows at the end.
        QCOMPARE(totals.first().at(0).value<Money>(), Money::fromInt(500));
        QCOMPARE(totals.first().at(1).value<Money>(), Money::fromInt(10));
        QCOMPARE(preview.count(), 1);
        // One read from the refused run and one from this run.
        QCOMPARE(options.count(), 2);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("LTotPcs"))->text(), QStringLiteral("10"));
    }

    // "Enviar para a fábrica" asks the shell for the access rights first (a refusal opens
    // nothing), then opens on the company and date the host shows.
    void sendingAsksTheAccessRights()
    {
        TestDb db;
        seed(db);
        session() = Session{};
        QVariantMap seen;
        windowRegistry().registerFactory(QStringLiteral("TRepForDet007"), [&seen] {
            auto* d = new QDialog;
            // Queued so that it runs from the event loop, after the page has set the properties on
            // the dialog this factory returns. A direct call would read them before they exist.
            // accept() then ends the dialog, so the click can return.
            QMetaObject::invokeMethod(
                d,
                [d, &seen] {
                    for (const char* p : {"CodRep", "FRep", "CodCliFil", "DatPedIni"})
                        seen[QString::fromLatin1(p)] = d->property(p);
                    d->accept();
                },
                Qt::QueuedConnection);
            return d;
        });
        HostDouble host;
        host.v.companyName = QStringLiteral("FABRICA");
        host.v.orderDate = QStringLiteral("02/03/2026");
        OrderFinishPage page(SalesDocumentKind::order());
        page.setHost(&host);
        auto* send = page.findChild<QPushButton*>(QStringLiteral("SpeedButton51"));
        send->click();
        // The page asked once, was refused, and the factory was not used: seen is still empty.
        QCOMPARE(host.accessAsked, 1);
        QVERIFY(seen.isEmpty());
        host.refuse = false;
        send->click();
        // Removed before the comparisons below, because a failing one returns at once and would
        // leave a factory holding a reference to the dead local.
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet007"));
        QCOMPARE(host.accessAsked, 2);
        // The host gives the company as the text "2"; the window receives a value that reads as
        // the number 2.
        QCOMPARE(seen.value("CodRep").toInt(), 2);
        QCOMPARE(seen.value("FRep").toString(), QStringLiteral("FABRICA"));
        QCOMPARE(seen.value("CodCliFil").toInt(), 5);
        QCOMPARE(seen.value("DatPedIni").toString(), QStringLiteral("02/03/2026"));
    }
};

KQ_REGISTER_TEST(TestOrderFinishPageHost, "test_order_finish_page_host");
#include "test_order_finish_page_host.moc"
