// The document look-ups' hand-over ("Capa ..."), the chosen document unreadable: said as a
// failure, never as a document not found or not chosen, and the look-up stays on its list.
#include "bonus/bonus_lookup_087.h"
#include "data/session.h"
#include "orders/model/sales_document_kind.h"
#include "quotes/quote_lookup_006.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "warranty/warranty_lookup_069.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

class TestLookupHandoverUnread : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs unreadDocumentSaid once for each row this slot adds, pairing the two by the
    // _data suffix.
    void unreadDocumentSaid_data();
    void unreadDocumentSaid();
};

void TestLookupHandoverUnread::unreadDocumentSaid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("lookupWords"); // what the look-up says of a document it has not got
    QTest::newRow("quote picker") << "quote" << QStringList{TRepForDet006::notFoundMessage(10), TRepForDet006::notSelectedMessage()};
    QTest::newRow("claim look-up") << "claim" << QStringList{TRepForDet069::notSelectedMessage()};
    QTest::newRow("bonus look-up") << "bonus" << QStringList{TRepForDet087::notSelectedMessage()};
}

void TestLookupHandoverUnread::unreadDocumentSaid()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, lookupWords);
    // A kind other than "quote" or "claim" is taken as the bonus one, here and in the window
    // chosen below.
    const SalesDocumentKind& k = kind == u"quote" ? SalesDocumentKind::quote()
        : kind == u"claim"                        ? SalesDocumentKind::warranty()
                                                  : SalesDocumentKind::bonus();
    session() = Session{};
    TestDb db;
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (1, 'ANA')"));
    db.exec(k.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO, DATAPEDIDO) values (10, 1, 7, 0, :D)")
                .arg(k.headerTable),
            {{QStringLiteral("D"), QDate::currentDate()}});
    // The button is a member of each look-up's own class, so it is fetched before the window goes
    // to the base pointer. w owns the window and, declared after db, is destroyed before it.
    std::unique_ptr<OrderListWindow> w;
    QPushButton* handOver = nullptr;
    if (kind == u"quote") {
        auto* q = new TRepForDet006;
        q->prepareAsPicker();
        handOver = q->SElParPed;
        w.reset(q);
    } else if (kind == u"claim") {
        auto* c = new TRepForDet069;
        handOver = c->SElParPed;
        w.reset(c);
    } else {
        auto* b = new TRepForDet087;
        b->setWindowModality(Qt::ApplicationModal); // over the bonus window, as it opens it
        handOver = b->SElParPed;
        w.reset(b);
    }
    w->show();
    // Order 10 must be listed while its database is still open; otherwise the failure would lie in
    // filling the list and not in the hand-over.
    QTRY_COMPARE(w->list()->rowCount(), 1);
    QVERIFY(handOver->isVisible() && handOver->isEnabled());
    // The connection closed is the one the header row was written to, which depends on the kind.
    db.dm().db(k.headerDatabase).close();
    MessageRecorder rec;
    kqtest::LogCapture log;
    kqtest::pressAndRelease(handOver, {}, 50);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("database not open"), log);
    // Both the right message and the absence of the wrong ones are checked, since a failure could
    // be said and then followed by "not found".
    for (const QString& words : lookupWords)
        QVERIFY2(!rec.contains(words), qPrintable(words));
    QVERIFY(w->isVisible());
}

KQ_REGISTER_TEST(TestLookupHandoverUnread, "test_lookup_handover_unread");
#include "test_lookup_handover_unread.moc"
