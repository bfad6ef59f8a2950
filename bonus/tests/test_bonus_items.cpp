// A bonus's lines typed on its items page and stored: the pending discount rows moved under
// them, the values shown being those "Cálculo do pedido" stores, and the colour lists.
#include "orders/service/order_calculation_run.h"
#include "bonus/tests/bonus_fixture.h"
#include "orders/service/list_import.h"
#include "orders/service/save_order_line.h"
#include "orders/tests/kind_lines_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
using panelsfx::kOrder;
const SalesDocumentKind& bonus() { return SalesDocumentKind::bonus(); }

// The shop with a bonus 50 of customer 5 in place of the order.
void bonusShop(TestDb& db)
{
    panelsfx::shop(db);
    bonusfx::insertHeader(db.dm().db(DbId::Main), kOrder, Money());
}

// Typed with IPI 10 % and ST 5 %.
OrderItemDraft typed(TestDb& db, const QString& code)
{
    OrderItemDraft d = kindlines::typed(db, code);
    d.percIpi = QStringLiteral("10");
    d.subTri = QStringLiteral("5");
    return d;
}

QVariant one(TestDb& db, const QString& sql) { return db.scalar(DbId::Main, sql); }
QString rows(TestDb& db, const QString& sql) { return kindlines::kindRows(db, bonus(), sql); }
void pending(TestDb& db, const QString& product, int seq, int percent)
{
    bonusfx::insertChainRow(db.dm().db(DbId::Main), kOrder, ItemDiscounts::kPending, product, QStringLiteral("*"), seq,
                            Money::fromInt(percent));
}
} // namespace

class TestBonusItems : public QObject {
    Q_OBJECT
private slots:
    // The rows typed for a line before it was saved go under its ITEM: a line changed ("Já
    // lançado - Alterar?") that has one row takes them as SEQ 2 and 3; another product's pending
    // rows stay pending, and a new line of the product starts its own chain.
    void pendingRowsMoved()
    {
        TestDb db;
        bonusShop(db);
        panelsfx::product(db, {"A", 1, "100", "1"});
        panelsfx::product(db, {"B", 2, "100", "1"});
        OrderItemEntry entry(db.dm(), bonus());
        QVERIFY(entry.save(typed(db, QStringLiteral("A"))).saved);
        bonusfx::insertChainRow(db.dm().db(DbId::Main), kOrder, 1, QStringLiteral("A"), QStringLiteral("*"), 1, Money::fromInt(3));
        pending(db, QStringLiteral("A"), 1, 10);
        pending(db, QStringLiteral("A"), 2, 5);
        pending(db, QStringLiteral("B"), 1, 7);
        OrderItemDraft change = typed(db, QStringLiteral("A"));
        change.alterou = true;
        change.acao = 1;
        const OrderItemOutcome o = entry.save(change);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.where.item, 1);
        QCOMPARE(rows(db, QStringLiteral("select ITEM, PRODUTO, SEQ, PERCENTUAL from BONIFPERMUL where PEDIDO = 50 order by PRODUTO, ITEM, SEQ")),
                 QStringLiteral("1,A,1,3 1,A,2,10 1,A,3,5 999999,B,1,7"));
        // the line shows what it stores: 100 less 3 %, 10 %, 5 %, IPI, then ST on the price with IPI
        QCOMPARE(o.values.unitWithTax, Money::parse(QStringLiteral("95,7899")));
        QCOMPARE(o.values.total, Money::parse(QStringLiteral("191,5798")));
        MessageRecorder messages;
        QVERIFY(KindCalculation::calculate(db.dm(), SalesDocumentKind::bonus(), kOrder, QString()).run.stored);
        QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select PRECOTOTAL from BONIFCOR where PEDIDO = 50 and ITEM = 1"))),
                 o.values.total);
    }

    // A product entered by colour list (mode 3): one line per colour with a quantity, its
    // colour the list's line number and the colour's name after the description, each taking
    // the typed line's pending chain under its own item; then only that product's pending rows
    // go, another product's stay for its line.
    void colourListLines()
    {
        TestDb db;
        bonusShop(db);
        panelsfx::product(db, {"A", 1, "100", "1", 0, false, 3});
        panelsfx::product(db, {"B", 2, "100", "1"});
        pending(db, QStringLiteral("A"), 1, 10);
        pending(db, QStringLiteral("A"), 2, 5);
        pending(db, QStringLiteral("B"), 1, 7);
        const QList<ColourListRow> list{{1, QStringLiteral("AZUL"), 3, {}}, {2, QStringLiteral("ROSA"), 0, {}},
                                        {3, QStringLiteral("VERDE"), 2, {}}};
        const ColourEntry::Posted posted = ColourEntry::postLines(db.dm(), typed(db, QStringLiteral("A")), list, bonus());
        QVERIFY2(posted.message.isEmpty(), qPrintable(posted.message));
        QCOMPARE(posted.stored, 2);
        QVERIFY(SaveOrderLine(db.dm(), bonus()).afterColourListPosted(kOrder, QStringLiteral("A"), QString()).isEmpty());
        QCOMPARE(rows(db, QStringLiteral("select ITEM, COR from BONIFCOR order by ITEM")), QStringLiteral("1,1 2,3"));
        QCOMPARE(rows(db, QStringLiteral("select cast(QTDTOTAL as integer) from BONIFCOR order by ITEM")), QStringLiteral("3 2"));
        QCOMPARE(rows(db, QStringLiteral("select DESCRICAO from BONIFCOR order by ITEM")),
                 QStringLiteral("PRODUTO A  AZUL     PRODUTO A  VERDE    "));
        QCOMPARE(rows(db, QStringLiteral("select ITEM, PRODUTO, PERCENTUAL from BONIFPERMUL order by ITEM, SEQ")),
                 QStringLiteral("1,A,10 1,A,5 2,A,10 2,A,5 999999,B,7"));
    }

    // A product entered by reference (mode 2): one line with the whole quantity, its
    // description listing each colour and quantity; one that would pass 250 characters is
    // refused before anything is written.
    void referenceListLine()
    {
        TestDb db;
        bonusShop(db);
        panelsfx::product(db, {"A", 1, "100", "1", 0, false, 2});
        panelsfx::product(db, {"C", 3, "100", "1", 0, false, 2});
        const QList<ColourListRow> list{{1, QStringLiteral("AZUL"), 3, {}}, {2, QStringLiteral("VERDE"), 2, {}}};
        const OrderItemOutcome o = ColourEntry::saveByReference(db.dm(), typed(db, QStringLiteral("A")), list, bonus());
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(rows(db, QStringLiteral("select DESCRICAO, cast(QTDTOTAL as integer) from BONIFCOR")),
                 QStringLiteral("PRODUTO A AZUL->3 VERDE->2 ,5"));
        QList<ColourListRow> many;
        for (int k = 1; k <= 30; ++k)
            many.append({k, QStringLiteral("COR NUMERO %1").arg(k), 1, {}});
        const OrderItemOutcome refused = ColourEntry::saveByReference(db.dm(), typed(db, QStringLiteral("C")), many, bonus());
        QVERIFY(!refused.saved);
        QVERIFY2(refused.message.contains(QStringLiteral("250")), qPrintable(refused.message));
        QCOMPARE(one(db, QStringLiteral("select count(*) from BONIFCOR")).toInt(), 1);
    }
};

KQ_REGISTER_TEST(TestBonusItems, "test_bonus_items");
#include "test_bonus_items.moc"
