// A typed line of each kind stored past the highest stored item whatever gaps lie below, the
// pending chain moved under it and the header's totals waiting for the next calculation; a chain
// too long for its text refused before anything is written.
#include "orders/service/save_order_line.h"
#include "orders/store/order_items_discounts.h"
#include "orders/tests/kind_lines_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace kindlines;

namespace linenumbering {
// Lines of product A in colours COR1, COR2... typed and stored on document 50 of the kind.
bool storeColours(TestDb& db, const SalesDocumentKind& k, int count, bool byEntry)
{
    for (int i = 1; i <= count; ++i) {
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        d.cor = QStringLiteral("COR%1").arg(i);
        const OrderItemOutcome o = byEntry ? OrderItemEntry(db.dm(), k).save(d) : SaveOrderLine(db.dm(), k).save(d);
        if (!o.saved) {
            qWarning("%s", qPrintable(o.message));
            return false;
        }
    }
    return true;
}

// The lines stored in the other kinds' tables.
int othersLines(TestDb& db, const SalesDocumentKind& k)
{
    int n = 0;
    for (const SalesDocumentKind* other : SalesDocumentKind::all())
        if (other != &k && other->itemTable != k.itemTable)
            n += db.scalar(other->headerDatabase, QStringLiteral("select count(*) from %1").arg(other->itemTable)).toInt();
    return n;
}
} // namespace linenumbering

using namespace linenumbering;

class TestLineNumbering : public QObject {
    Q_OBJECT
private slots:
    // `stored` lines typed, then `gap` over them (%1 the kind's lines): the next line takes the
    // highest ITEM + 1 and SEQ + 1, its colour's pending row under it and none left pending,
    // no IPI nor mark of its own; the header's totals are 0 until the next calculation, and no
    // other kind's table takes a row. The entry's save and the items page's alike.
    void numberedPastTheHighest_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byEntry");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("seq");
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            kindRow(*k, QStringLiteral("a gap below the highest"))
                << true << 3 << "update %1 set ITEM = 5, SEQ = 5 where PEDIDO = :P and ITEM = 3" << 6 << 6;
            kindRow(*k, QStringLiteral("only the last left"))
                << false << 7 << "delete from %1 where PEDIDO = :P and ITEM < 7" << 8 << 8;
        }
    }
    void numberedPastTheHighest()
    {
        QFETCH(int, kind);
        QFETCH(bool, byEntry);
        QFETCH(int, stored);
        QFETCH(QString, gap);
        QFETCH(int, item);
        QFETCH(int, seq);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        kindShop(db, k);
        product(db, {"A", 1, "100", "1"});
        MessageRecorder rec;
        QVERIFY(storeColours(db, k, stored, byEntry));
        kindExec(db, k, gap);
        kindExec(db, k, QStringLiteral("update %3 set VALORPEDIDO = 99, QTDTOTAL = 9 where PEDIDO = :P"));
        ItemDiscounts(db.dm(), k).addPending(panelsfx::kOrder, QStringLiteral("A"), QStringLiteral("VERDE"), Money::fromInt(5));
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        d.cor = QStringLiteral("VERDE");
        const OrderItemOutcome o = byEntry ? OrderItemEntry(db.dm(), k).save(d) : SaveOrderLine(db.dm(), k).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.where.item, item);
        QCOMPARE(o.where.seq, seq);
        QCOMPARE(kindRows(db, k, QStringLiteral("select ITEM, PERCENTUAL from %2 where PEDIDO = :P")),
                 QStringLiteral("%1,5").arg(item));
        QCOMPARE(kindOne(db, k, QStringLiteral("select coalesce(IPI, 0) + coalesce(CODESC, 0) from %1 where PEDIDO = :P and ITEM = ")
                                    + QString::number(item))
                     .toInt(),
                 0);
        QCOMPARE(kindRows(db, k, QStringLiteral("select VALORPEDIDO, QTDTOTAL from %3 where PEDIDO = :P")), QStringLiteral("0,0"));
        QCOMPARE(othersLines(db, k), 0);
    }

    // Sixteen pending rows of 12,5 % make a DES of 96 characters, past its 90: the line is refused
    // before anything is written, the rows left pending for it.
    void chainPastDesWidth_data() { rowPerKind(QStringLiteral("sixteen steps")); }
    void chainPastDesWidth()
    {
        QFETCH(int, kind);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        kindShop(db, k);
        product(db, {"A", 1, "100", "1"});
        for (int s = 1; s <= 16; ++s)
            kindExec(db, k, QStringLiteral("insert into %2 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                           "(:P, 999999, 'A', '*', %1, 12.5)")
                                .arg(s));
        const OrderItemOutcome o = OrderItemEntry(db.dm(), k).save(typed(db, QStringLiteral("A")));
        QVERIFY(!o.saved);
        QVERIFY2(o.message.contains(OrderLineStore::chainTooLongMessage()), qPrintable(o.message));
        QCOMPARE(kindLineCount(db, k), 0);
        QCOMPARE(kindOne(db, k, QStringLiteral("select count(*) from %2 where PEDIDO = :P and ITEM = 999999")).toInt(), 16);
    }
};

KQ_REGISTER_TEST(TestLineNumbering, "test_line_numbering");
#include "test_line_numbering.moc"
