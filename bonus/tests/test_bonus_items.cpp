// A bonus's lines typed on its items page and stored: numbered past the highest, the pending
// discount rows moved under them in one transaction, sizes placed by their titles, the values
// shown being those "Cálculo do pedido" stores, and a failure leaving nothing.
#include "orders/service/order_calculation_run.h"
#include "bonus/tests/bonus_fixture.h"
#include "orders/service/list_import.h"
#include "orders/service/save_order_line.h"
#include "orders/tests/item_panels_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
using panelsfx::kCompany;
using panelsfx::kOrder;
const SalesDocumentKind& bonus() { return SalesDocumentKind::bonus(); }

// The shop with a bonus 50 of customer 5 in place of the order.
void bonusShop(TestDb& db)
{
    panelsfx::shop(db);
    bonusfx::insertHeader(db.dm().db(DbId::Main), kOrder, Money());
}

OrderItemDraft typed(TestDb& db, const QString& code, const QStringList& edits = {QStringLiteral("2")})
{
    ProductPick pick(db.dm());
    OrderItemDraft d;
    d.pedido = kOrder;
    d.company = kCompany;
    d.product = pick.byCode(code, {kCompany, 0, {}}).value(0);
    d.grid = pick.sizeGrid(*d.product);
    d.code = code;
    d.descricao = d.product->descricao;
    d.unidade = QStringLiteral("PC");
    d.valDig = QStringLiteral("100");
    d.percIpi = QStringLiteral("10");
    d.subTri = QStringLiteral("5");
    d.edits = edits;
    return d;
}

QVariant one(TestDb& db, const QString& sql) { return db.scalar(DbId::Main, sql); }
QString rows(TestDb& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), sql);
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i).toString();
        out << r.join(u',');
    }
    return out.join(u' ');
}
void pending(TestDb& db, const QString& product, int seq, int percent)
{
    bonusfx::insertChainRow(db.dm().db(DbId::Main), kOrder, ItemDiscounts::kPending, product, QStringLiteral("*"), seq,
                            Money::fromInt(percent));
}
} // namespace

class TestBonusItems : public QObject {
    Q_OBJECT
private slots:
    // A new line takes the highest ITEM + 1 and SEQ + 1, whatever gaps lie below; the header's
    // totals wait for the next calculation.
    void numberedPastTheHighest()
    {
        TestDb db;
        bonusShop(db);
        for (const char* c : {"A", "B", "C", "D"})
            panelsfx::product(db, {c, int(c[0]), "100", "1"});
        OrderItemEntry entry(db.dm(), bonus());
        for (const char* c : {"A", "B", "C"})
            QVERIFY(entry.save(typed(db, QString::fromLatin1(c))).saved);
        db.exec(DbId::Main, QStringLiteral("update BONIFCOR set ITEM = 5, SEQ = 5 where PEDIDO = 50 and ITEM = 3"));
        db.exec(DbId::Main, QStringLiteral("update BONIFCAP set VALORPEDIDO = 99, QTDTOTAL = 9 where PEDIDO = 50"));
        const OrderItemOutcome o = entry.save(typed(db, QStringLiteral("D")));
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.where.item, 6);
        QCOMPARE(o.where.seq, 6);
        QCOMPARE(rows(db, QStringLiteral("select VALORPEDIDO, QTDTOTAL from BONIFCAP where PEDIDO = 50")), QStringLiteral("0,0"));
        // never an order's row
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED")).toInt(), 0);
    }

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
        // 191,5798 at the company's two places
        QCOMPARE(o.values.total, Money::parse(QStringLiteral("191,58")));
        MessageRecorder messages;
        QVERIFY(KindCalculation::calculate(db.dm(), SalesDocumentKind::bonus(), kOrder, QString()).run.stored);
        QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select PRECOTOTAL from BONIFCOR where PEDIDO = 50 and ITEM = 1"))),
                 o.values.total);
    }

    // A failure in the middle of the save (the discount rows refused by the database) leaves
    // neither the row nor a moved discount, and the header as it was.
    void failureLeavesNothing()
    {
        TestDb db;
        bonusShop(db);
        panelsfx::product(db, {"A", 1, "100", "1"});
        pending(db, QStringLiteral("A"), 1, 10);
        db.exec(DbId::Main, QStringLiteral("update BONIFCAP set VALORPEDIDO = 99 where PEDIDO = 50"));
        db.exec(DbId::Main, QStringLiteral("create exception KQ_NO 'refused'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_NO_MOVE for BONIFPERMUL before update as begin exception KQ_NO; end"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_NO_INSERT for BONIFPERMUL before insert as begin exception KQ_NO; end"));
        const OrderItemOutcome o = OrderItemEntry(db.dm(), bonus()).save(typed(db, QStringLiteral("A")));
        QVERIFY(!o.saved);
        QVERIFY2(o.message.startsWith(OrderLineStore::notSavedMessage()), qPrintable(o.message));
        QCOMPARE(one(db, QStringLiteral("select count(*) from BONIFCOR")).toInt(), 0);
        QCOMPARE(rows(db, QStringLiteral("select ITEM, SEQ from BONIFPERMUL")), QStringLiteral("999999,1"));
        QCOMPARE(one(db, QStringLiteral("select VALORPEDIDO from BONIFCAP where PEDIDO = 50")).toDouble(), 99.0);
    }

    // A chain whose text would pass DES's 90 characters refuses the line before anything is
    // written: the rows stay pending for it.
    void chainPastDesWidth()
    {
        TestDb db;
        bonusShop(db);
        panelsfx::product(db, {"A", 1, "100", "1"});
        for (int s = 1; s <= 16; ++s) // "12,5% " sixteen times: 96 characters
            bonusfx::insertChainRow(db.dm().db(DbId::Main), kOrder, ItemDiscounts::kPending, QStringLiteral("A"), QStringLiteral("*"), s,
                                    Money::parse(QStringLiteral("12,5")));
        const OrderItemOutcome o = OrderItemEntry(db.dm(), bonus()).save(typed(db, QStringLiteral("A")));
        QVERIFY(!o.saved);
        QVERIFY2(o.message.contains(OrderLineStore::chainTooLongMessage()), qPrintable(o.message));
        QCOMPARE(one(db, QStringLiteral("select count(*) from BONIFCOR")).toInt(), 0);
        QCOMPARE(one(db, QStringLiteral("select count(*) from BONIFPERMUL where ITEM = 999999")).toInt(), 16);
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

    // Sizes go to the grid column of their title and come back from it; a size no column
    // carries refuses the line by its name; the grid letter is stored in TIPO.
    // A company without a size grid: the line's description is stored with two blanks and its
    // colour after it; with a grid, as typed. A colour "." adds nothing.
    void colourAfterTheDescription_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no grid") << false << "VERDE" << "PRODUTO A  VERDE";
        QTest::newRow("no grid, colour dot") << false << "." << "PRODUTO A";
        QTest::newRow("a grid") << true << "VERDE" << "PRODUTO A";
    }
    void colourAfterTheDescription()
    {
        QFETCH(bool, grid);
        QFETCH(QString, colour);
        QFETCH(QString, stored);
        TestDb db;
        bonusShop(db);
        panelsfx::product(db, {"A", 1, "100", "1"});
        if (!grid)
            db.exec(DbId::Trans, QStringLiteral("delete from REPTAM where CODIGOREP = :C"), {{QStringLiteral("C"), kCompany}});
        MessageRecorder rec;
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        d.cor = colour;
        QVERIFY2(SaveOrderLine(db.dm(), bonus()).save(d).saved, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(one(db, QStringLiteral("select DESCRICAO from BONIFCOR where PEDIDO = %1").arg(kOrder)).toString(), stored);
    }

    void sizesByTitle_data()
    {
        QTest::addColumn<QString>("sizes");  // position:title of the product's sizes
        QTest::addColumn<QString>("grid");   // the company's grid titles T1..
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("stored"); // T1..T5 stored, or the refusal
        QTest::newRow("positions 1, 2, 4") << "1:P,2:M,4:GG" << "P,M,G,GG,XG" << "1,2,3" << "1,2,0,3,0";
        QTest::newRow("grid in another order") << "1:P,2:M" << "M,P" << "4,5" << "5,4,0,0,0";
        QTest::newRow("a title twice") << "1:P,2:P" << "P,M,P" << "1,2" << "3,0,0,0,0";
        QTest::newRow("off the grid") << "1:P,2:XXG" << "P,M" << "1,2"
                                      << SizeGrid::unplacedMessage(QStringLiteral("XXG"));
        QTest::newRow("no quantity off the grid") << "1:P,2:XXG" << "P,M" << "1,0" << "1,0,0,0,0";
    }
    void sizesByTitle()
    {
        QFETCH(QString, sizes);
        QFETCH(QString, grid);
        QFETCH(QString, edits);
        QFETCH(QString, stored);
        TestDb db;
        bonusShop(db);
        db.exec(DbId::Trans, QStringLiteral("delete from REPTAM"));
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                            "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, UNIDADE) values (2, 1, 9, 'S', 'SAPATO', 100, 0, 0, 3, 'PR')"));
        QString cols, vals;
        const QStringList titles = grid.split(u',');
        for (int i = 0; i < titles.size(); ++i) {
            cols += QStringLiteral(", T%1").arg(i + 1);
            vals += QStringLiteral(", '%1'").arg(titles.at(i));
        }
        db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ%1) values (2, 3%2)").arg(cols, vals));
        for (const QString& s : sizes.split(u','))
            db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                                "values (2, 1, 9, :P, :T)"),
                    {{QStringLiteral("P"), s.section(u':', 0, 0).toInt()}, {QStringLiteral("T"), s.section(u':', 1)}});
        const OrderItemOutcome o = OrderItemEntry(db.dm(), bonus()).save(typed(db, QStringLiteral("S"), edits.split(u',')));
        if (!stored.contains(u',')) {
            QVERIFY(!o.saved);
            QCOMPARE(o.message, stored);
            QCOMPARE(one(db, QStringLiteral("select count(*) from BONIFCOR")).toInt(), 0);
            return;
        }
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(rows(db, QStringLiteral("select cast(T1 as integer), cast(T2 as integer), cast(T3 as integer), cast(T4 as integer), "
                                         "cast(T5 as integer) from BONIFCOR")),
                 stored);
        QCOMPARE(one(db, QStringLiteral("select TIPO from BONIFCOR")).toString(), QStringLiteral("C"));
    }

    // Typed numbers are refused before anything is written: a discount outside 0–100 %, a
    // negative price or quantity.
    void refusedNumbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("discount 101") << "desconto" << "101" << OrderArith::badPercentMessage();
        QTest::newRow("discount -1") << "desconto" << "-1" << OrderArith::badPercentMessage();
        QTest::newRow("negative price") << "valDig" << "-10" << OrderArith::negativeMessage();
        QTest::newRow("negative quantity") << "edit" << "-3" << OrderArith::negativeMessage();
    }
    void refusedNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDb db;
        bonusShop(db);
        panelsfx::product(db, {"A", 1, "100", "1"});
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        (field == u"desconto" ? d.desconto : field == u"valDig" ? d.valDig : d.edits[0]) = text;
        const OrderItemOutcome o = SaveOrderLine(db.dm(), bonus()).save(d);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, message);
        QCOMPARE(one(db, QStringLiteral("select count(*) from BONIFCOR")).toInt(), 0);
    }

    // "Não verificar a existência do produto": the line goes under the key 999/1/1.
    void unverifiedKey()
    {
        TestDb db;
        bonusShop(db);
        OrderItemDraft d;
        d.pedido = kOrder;
        d.company = kCompany;
        d.verificar = true;
        d.code = QStringLiteral("AVULSO");
        d.descricao = QStringLiteral("AVULSO");
        d.valDig = QStringLiteral("10");
        d.edits = QStringList{QStringLiteral("3")};
        const OrderItemOutcome o = OrderItemEntry(db.dm(), bonus()).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(rows(db, QStringLiteral("select FORNECEDOR, CLASSE, SEQUSUARIO, cast(QTDTOTAL as integer) from BONIFCOR")),
                 QStringLiteral("999,1,1,3"));
    }
};

KQ_REGISTER_TEST(TestBonusItems, "test_bonus_items");
#include "test_bonus_items.moc"
