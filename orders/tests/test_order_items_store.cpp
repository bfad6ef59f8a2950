// The items page's rules on real database files: the line's values beside what the order
// calculation stores, the save's numbering, duplicates, "Soma", chains per line, the typed
// list, deletion, and the product search and last purchase.
#include "data/db_error.h"
#include "orders/service/order_calculate.h"
#include "orders/service/order_items_entry.h"
#include "orders/store/order_items_last_purchase.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
// The seeded order. The SQL texts in this file spell 50 out instead of using the constant, so the
// two must change together.
const int kOrder = 50;

// Takes the text forms a user types, such as "83,79" or "1.234,56", with the comma as the decimal
// mark.
Money m(const QString& t) { return Money::parse(t); }

// Turns "5;2" into a chain of two percentages, in the order written. Skipping empty parts makes an
// empty text an empty chain rather than a chain with one empty entry.
QList<Money> listOf(const QString& t)
{
    QList<Money> out;
    for (const QString& s : t.split(u';', Qt::SkipEmptyParts))
        out << m(s);
    return out;
}

// Lets DbError escape, so it is called through seed(). The expected values in the tests rest on
// these rows: company 2, order 50 for customer 5, and customer 6 as the one who differs in SITIPI.
void seedRows(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (6, 'ISENTA', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE, DIRFIG) values (2, 'FABRICA', 'N', '/tmp/figs')"));
    // The header starts with a value of 123 on purpose: numbering() expects 0 after its saves,
    // which a header seeded with 0 could not show.
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, "
                                       "QTDTOTAL, DATAPEDIDO) values (50, 5, 2, 0, 123, 4, '2026-03-01')"));
    // Grid 1 of company 2. REF1 is the product tied to it, so its quantities land in T1 to T4 by
    // these positions.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (2, 1, 'PP', 'P', 'M', 'G')"));
    // The four texts are the product's sequence, its code, a grid mark and the last character of
    // its collection. The grid mark is only tested for being empty: "0" gives SEQTAM 1, an empty
    // text gives null. The codes with "_" and "%" exist for the search tests, where those
    // characters would be LIKE wildcards.
    const char* products[][4] = {{"1", "REF1", "0", "1"}, {"2", "REF2", "", "1"}, {"3", "AB-1", "", "1"},
                                 {"4", "AB_2", "", "1"}, {"5", "XAB%", "", "1"}, {"6", "ABC", "", "2"}};
    for (const auto& p : products)
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                               "PRECO_VENDA, PERCIPI, SUBTRI, LINHA, SEQTAM, ATIVADO, UNIDADE, EMBALAGEM1) values "
                               "(2, 1, :S, :C, :D, 100, 10, 0, :L, :T, 0, 'PC', '6')"),
                {{QStringLiteral("S"), QString::fromLatin1(p[0]).toInt()}, {QStringLiteral("C"), QString::fromLatin1(p[1])},
                 {QStringLiteral("D"), QStringLiteral("PRODUTO ") + QString::fromLatin1(p[1])},
                 {QStringLiteral("L"), QStringLiteral("VERAO") + QString::fromLatin1(p[3])},
                 {QStringLiteral("T"), QString::fromLatin1(p[2]).isEmpty() ? QVariant() : QVariant(1)}});
    // The same code under company 3. A search held to company 2 must leave it out, and a search
    // over every company must find both.
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                        "PRECO_VENDA) values (3, 1, 1, 'AB-1', 'OUTRA', 50)"));
    // REF1 is made only in positions 2 to 4 of the grid, so PP is not among its sizes. The first
    // typed box therefore belongs to T2, not T1: typing 5 and 2 stores T2 = 5 and T3 = 2.
    for (const char* s : {"2:P", "3:M", "4:G"})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, 1, :P, :T)"),
                {{QStringLiteral("P"), QString::fromLatin1(s).section(u':', 0, 0).toInt()},
                 {QStringLiteral("T"), QString::fromLatin1(s).section(u':', 1)}});
    // The price table row belongs to sequence 2, which is REF2, and differs from its sale price of
    // 100 so that the two sources can be told apart.
    db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 2, 'TAB A', 80)"));
    // An ST rate for company 2 with customer 6, while the products themselves carry 0.
    db.exec(DbId::Trans, QStringLiteral("insert into SUBTRIEMPCLI (CODREP, CODCLI, PER) values (2, 6, 7)"));
}

// A failed insert ends the whole run with the database's own text. Going on would make later
// comparisons fail for reasons that have nothing to do with them.
void seed(TestDb& db)
{
    try {
        seedRows(db);
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

// A typed line of one of the seeded products.
OrderItemDraft draft(TestDb& db, const QString& code, const QString& cor, const QStringList& edits)
{
    // The product and its sizes come from the same lookup class that the search tests exercise, so
    // a draft carries real keys and a real grid.
    ProductPick pick(db.dm());
    OrderItemDraft d;
    d.pedido = kOrder;
    d.company = 2;
    const QList<ProductRow> rows = pick.byCode(code, {2, 0, {}});
    // A code that finds nothing leaves product, grid and description unset.
    // unknownCodeWithoutCheck() depends on that.
    if (!rows.isEmpty()) {
        d.product = rows.first();
        d.grid = pick.sizeGrid(*d.product);
        d.descricao = d.product->descricao;
    }
    d.code = code;
    d.cor = cor;
    d.unidade = QStringLiteral("PC");
    // The price is fixed at 100,00 and both tax rates at 0, overriding the product's IPI of 10, so
    // that a chain of 10 gives a plain 90. Tests about taxes set the rates themselves.
    d.valDig = QStringLiteral("100,00");
    d.percIpi = QStringLiteral("0");
    d.subTri = QStringLiteral("0");
    // One text per size box, in the order of the product's sizes; a product without a grid has a
    // single box.
    d.edits = edits;
    return d;
}

QVariant one(TestDb& db, const QString& sql) { return db.scalar(DbId::Main, sql); }

// Gives an item's stored discounts as one text, such as "10;5", and an empty text when it has
// none. It selects by item number alone, not by code or colour, so two lines of the same product
// can be told apart.
QString chainOf(TestDb& db, int item)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select PERCENTUAL from PERMUL where PEDIDO = 50 and ITEM = :I order by SEQ"),
                            {{QStringLiteral("I"), item}});
    QStringList out;
    while (q.next())
        out << OrderArith::shortText(Money::fromVariant(q.value(0)));
    return out.join(u';');
}
}

// Each test builds and seeds its own TestDb, so no rows pass from one to the next and the tests
// can run in any order. Qt pairs a slot with the slot of the same name ending in _data and runs it
// once per row.
class TestOrderItemsStore : public QObject {
    Q_OBJECT
private slots:
    // Amounts are texts, read later with m() and listOf(). The flags column holds a word that
    // lineValues() looks for as a substring, so a new word must not contain an existing one. Shown
    // and stored results have separate columns because the last row makes them differ.
    void lineValues_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("chain");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("perNf");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("st");
        QTest::addColumn<QString>("q");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("u");
        QTest::addColumn<QString>("v");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("storedUnit");
        QTest::addColumn<QString>("storedTotal");

        // 100 less 10 % is 90, less 5 % is 85,50, less 2 % is 83,79. IPI of 10 % makes 92,169 and
        // three pieces 276,507. Rounding the unit to 92,17 first would give 276,51, so the third
        // decimal has to survive.
        QTest::newRow("10, 5 and 2, IPI 10, 3 pieces") << "100" << "10" << "5;2" << "" << "" << "10" << "0" << "3" << ""
                                                       << "83,79" << "92,169" << "276,507" << "92,169" << "276,507";
        // The line's own discount comes on top of the chain, even when the percentages are equal:
        // 100 to 90, to 81, to 76,95.
        QTest::newRow("10 then 5") << "100" << "10" << "10;5" << "" << "" << "0" << "0" << "1" << "" << "76,95"
                                   << "76,95" << "76,95" << "76,95" << "76,95";
        // The same percentages in the other order must end on the same 76,95.
        QTest::newRow("5 then 10") << "100" << "10" << "5;10" << "" << "" << "0" << "0" << "1" << "" << "76,95"
                                   << "76,95" << "76,95" << "76,95" << "76,95";
        // The order's final discount is taken off the unit before tax: 100 becomes 90, then 99
        // with IPI, and 198 for two pieces.
        QTest::newRow("final 10 on the items") << "100" << "0" << "" << "10" << "" << "10" << "0" << "2" << "" << "90"
                                               << "99" << "198" << "99" << "198";
        // With "inc" the final discount leaves the line untouched, so the unit stays at 100 and
        // two pieces make 220.
        QTest::newRow("final 10 on the total") << "100" << "0" << "" << "10" << "" << "10" << "0" << "2" << "inc"
                                               << "100" << "110" << "220" << "110" << "220";
        // IPI falls on 60 % of the price only: 10 % of 60 is 6, hence 106 and not 110.
        QTest::newRow("split 60 %") << "100" << "0" << "" << "" << "60" << "10" << "0" << "1" << "" << "100" << "106"
                                    << "106" << "106" << "106";
        // Both rates are set, yet neither is charged: an exempt customer pays the bare 100.
        QTest::newRow("exempt customer") << "100" << "0" << "" << "" << "" << "10" << "5" << "1" << "exempt" << "100"
                                         << "100" << "100" << "100" << "100";
        // In this row and the next two, one of the two 10 % taxes drops out, which leaves 110
        // where the full pair gives 121.
        QTest::newRow("SI") << "100" << "0" << "" << "" << "" << "10" << "10" << "1" << "si" << "100" << "110" << "110"
                            << "110" << "110";
        QTest::newRow("SB") << "100" << "0" << "" << "" << "" << "10" << "10" << "1" << "sb" << "100" << "110" << "110"
                            << "110" << "110";
        QTest::newRow("IpiIncide") << "100" << "0" << "" << "" << "" << "10" << "10" << "1" << "ipioff" << "100"
                                   << "110" << "110" << "110" << "110";
        // The second tax is computed on the price that already holds the first: 100 to 110 to 121.
        // Adding the rates would give 120.
        QTest::newRow("IPI and ST") << "100" << "0" << "" << "" << "" << "10" << "10" << "1" << "" << "100" << "121"
                                    << "121" << "121" << "121";
        // The one row where the page and the database part: the page shows 110 and 220 with tax,
        // while the row stores 100 and 200 without it.
        QTest::newRow("prices without taxes (15)") << "100" << "0" << "" << "" << "" << "10" << "0" << "2" << "pos15"
                                                   << "100" << "110" << "220" << "100" << "200";
    }
    void lineValues()
    {
        QFETCH(QString, typed);
        QFETCH(QString, discount);
        QFETCH(QString, chain);
        QFETCH(QString, final);
        QFETCH(QString, perNf);
        QFETCH(QString, ipi);
        QFETCH(QString, st);
        QFETCH(QString, q);
        QFETCH(QString, flags);
        QFETCH(QString, u);
        QFETCH(QString, v);
        QFETCH(QString, total);
        QFETCH(QString, storedUnit);
        QFETCH(QString, storedTotal);
        LineInput in;
        in.typedPrice = m(typed);
        in.discount = m(discount);
        in.chain = listOf(chain);
        in.ipiRate = m(ipi);
        in.stRate = m(st);
        // The quantity is given twice, as the first size and as the line's sum, and the two have
        // to agree.
        in.sizes[0] = m(q);
        in.quantity = m(q);
        in.si = flags.contains(QLatin1String("si"));
        in.sb = flags.contains(QLatin1String("sb"));
        in.incItens = flags.contains(QLatin1String("inc"));
        LineContext ctx;
        ctx.finalChain = listOf(final);
        // An empty perNf means no split. The first row leaves it empty and still pays IPI on the
        // whole 83,79.
        ctx.perNfPF = m(perNf);
        ctx.sw.exempt = flags.contains(QLatin1String("exempt"));
        ctx.sw.ipiOff = flags.contains(QLatin1String("ipioff"));
        ctx.sw.pricesWithoutTaxes = flags.contains(QLatin1String("pos15"));
        const LineValues r = CalculateItemValues(in, ctx);
        QCOMPARE(r.unitNoTax, m(u));
        QCOMPARE(r.unitWithTax, m(v));
        QCOMPARE(r.total, m(total));
        QCOMPARE(r.stored.unit, m(storedUnit));
        QCOMPARE(r.stored.total, m(storedTotal));
    }

    // The values a saved line holds are those the order calculation writes for it.
    void shownEqualsStored()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        // A final discount on the order itself, so that the saved line and the order calculation
        // both have to deal with it.
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (50, 1, 10)"));
        // Pending discounts wait under order, code and colour until a line with that same code and
        // colour is saved. The colour here is empty, as it is in the draft below.
        ItemDiscounts(db.dm()).addPending(kOrder, QStringLiteral("REF2"), QString(), m(QStringLiteral("7,5")));
        ItemDiscounts(db.dm()).addPending(kOrder, QStringLiteral("REF2"), QString(), m(QStringLiteral("3")));
        OrderItemEntry entry(db.dm());
        OrderItemDraft d = draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("3")});
        // Values with uneven decimals: with round ones, a difference in rounding between the save
        // and the calculation could stay hidden.
        d.valDig = QStringLiteral("1.234,56");
        d.desconto = QStringLiteral("2,5");
        d.percIpi = QStringLiteral("12,5");
        d.subTri = QStringLiteral("8,33");
        // Asked before the save, because saving takes the pending discounts away and the same
        // draft would then find no chain to show.
        const auto shown = entry.values(d);
        QVERIFY(shown);
        const OrderItemOutcome o = entry.save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.values.unitWithTax, shown->unitWithTax);
        // Needs no item number, as order 50 has a single line in this test.
        const auto col = [&](const char* c) {
            return Money::fromVariant(one(db, QStringLiteral("select %1 from IMPPED where PEDIDO = 50").arg(QLatin1String(c))));
        };
        // Read before CalculateOrder() runs, since the calculation writes to these same columns
        // and the earlier values would be lost.
        const Money unit = col("PRECOUNITARIO"), total = col("PRECOTOTAL"), qty = col("QTDTOTAL");
        const QString des = one(db, QStringLiteral("select DES from IMPPED where PEDIDO = 50")).toString();
        QCOMPARE(col("VALLIQCOMIMP"), shown->unitWithTax);
        QCOMPARE(total, shown->total);
        // DES lists the chain alone, each entry followed by "% " with its trailing blank. The
        // line's own 2,5 is not part of it.
        QCOMPARE(des, QStringLiteral("7,5% 3% "));
        CalculateOrderRequest req;
        req.pedido = kOrder;
        req.company = 2;
        req.semMen = 1;
        // Recalculating the order must leave the line exactly as the save wrote it, so opening and
        // calculating an order never shifts its prices.
        CalculateOrder(db.dm(), req);
        QCOMPARE(col("PRECOUNITARIO"), unit);
        QCOMPARE(col("PRECOTOTAL"), total);
        QCOMPARE(col("QTDTOTAL"), qty);
        QCOMPARE(one(db, QStringLiteral("select DES from IMPPED where PEDIDO = 50")).toString(), des);
    }

    void numbering()
    {
        TestDb db;
        seed(db);
        OrderItemEntry entry(db.dm());
        for (const char* cor : {"A", "B", "C"}) {
            const OrderItemOutcome o = entry.save(draft(db, QStringLiteral("REF2"), QString::fromLatin1(cor), {QStringLiteral("1")}));
            QVERIFY2(o.saved, qPrintable(o.message));
        }
        QCOMPARE(one(db, QStringLiteral("select ITEM from IMPPED where PEDIDO = 50 and COR = 'A'")).toInt(), 1);
        QCOMPARE(one(db, QStringLiteral("select SEQ from IMPPED where PEDIDO = 50 and COR = 'B'")).toInt(), 2);
        OrderLineStore store(db.dm());
        // Finds the line by company, class and sequence, here REF2, plus its colour. The result is
        // dereferenced at once, so the line has to exist.
        store.deleteLine(*store.find(kOrder, {2, 1, 2}, QStringLiteral("B")));
        const OrderItemOutcome o = entry.save(draft(db, QStringLiteral("REF2"), QStringLiteral("D"), {QStringLiteral("1")}));
        QCOMPARE(o.where.item, 4);
        QCOMPARE(o.where.seq, 4);
        // The header's totals wait for the next calculation.
        QCOMPARE(one(db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50")).toDouble(), 0.0);
    }

    // A line counts as a duplicate when the order already holds its code and colour. A different
    // colour makes it a new line, and action 3 adds it despite the match.
    void duplicates()
    {
        TestDb db;
        seed(db);
        OrderItemEntry entry(db.dm());
        QVERIFY(entry.save(draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("1")})).saved);
        const OrderItemOutcome again = entry.save(draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("2")}));
        QVERIFY(!again.saved);
        QCOMPARE(again.message, OrderItemEntry::duplicateMessage(false));
        // The cursor is sent to the colour field, since changing the colour is one way out of the
        // refusal.
        QCOMPARE(again.focus, OrderItemOutcome::Focus::CorP);
        QVERIFY(entry.save(draft(db, QStringLiteral("REF2"), QStringLiteral("LISO"), {QStringLiteral("2")})).saved);
        OrderItemDraft inclui = draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("3")});
        inclui.acao = 3;
        QVERIFY(entry.save(inclui).saved);
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 3);
        // An empty colour is stored as ".", so both lines saved without one are found under that
        // text.
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50 and COR = '.'")).toInt(), 2);
    }

    // The duplicate is said before the line's other refusals, as the check comes first.
    void duplicateBeforeOtherRefusals_data()
    {
        // An empty description in a row means that the draft keeps the product's own.
        QTest::addColumn<QString>("valDig");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("zero value") << QStringLiteral("0") << QString();
        // One character over the limit, the shortest text that must be refused.
        QTest::newRow("description too long") << QStringLiteral("100,00") << QString(OrderLineStore::kDescriptionWidth + 1, u'X');
    }
    void duplicateBeforeOtherRefusals()
    {
        QFETCH(QString, valDig);
        QFETCH(QString, descricao);
        TestDb db;
        seed(db);
        OrderItemEntry entry(db.dm());
        OrderItemDraft fresh = draft(db, QStringLiteral("REF2"), QStringLiteral("AZUL"), {QStringLiteral("1")});
        fresh.valDig = valDig;
        if (!descricao.isEmpty())
            fresh.descricao = descricao;
        // Saved first with no AZUL line in the order. This proves that the draft is refused for
        // its own fault, so the later change of message can only come from the duplicate.
        const OrderItemOutcome alone = entry.save(fresh);
        QVERIFY(!alone.saved);
        QVERIFY(alone.message != OrderItemEntry::duplicateMessage(false));
        QVERIFY(entry.save(draft(db, QStringLiteral("REF2"), QStringLiteral("AZUL"), {QStringLiteral("1")})).saved);
        const OrderItemOutcome again = entry.save(fresh);
        QVERIFY(!again.saved);
        QCOMPARE(again.message, OrderItemEntry::duplicateMessage(false));
        // Only the valid AZUL line is there; neither attempt with the bad draft left a row.
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50 and COR = 'AZUL'")).toInt(), 1);
    }

    // The company's rules and the typed list the page holds give the row the save's own reads give.
    void handedInAsRead()
    {
        // Saves the same line twice, once letting save() read the company's rules and the typed
        // list, and once handing both in. Equal totals, DES texts and chains show that the two
        // routes agree.
        TestDb db;
        seed(db);
        // Changed from the seeded 'N' before the rules are read below, because the held copy is a
        // snapshot and would not notice a later update.
        db.exec(DbId::Trans, QStringLiteral("update REPRES set IPIINCIDE = 'S' where CODIGO = 2"));
        // One pending discount for each colour, as the first save uses up its own and would leave
        // nothing for the second.
        ItemDiscounts(db.dm()).addPending(kOrder, QStringLiteral("REF2"), QStringLiteral("AZUL"), Money::parse(QStringLiteral("10")));
        ItemDiscounts(db.dm()).addPending(kOrder, QStringLiteral("REF2"), QStringLiteral("VERDE"), Money::parse(QStringLiteral("10")));
        OrderItemEntry entry(db.dm());
        OrderItemDraft read = draft(db, QStringLiteral("REF2"), QStringLiteral("AZUL"), {QStringLiteral("2")});
        read.percIpi = QStringLiteral("10");
        OrderItemDraft held = read;
        // Another colour keeps the second save from being refused as a duplicate of the first.
        held.cor = QStringLiteral("VERDE");
        held.companyRules = LineContext::Company::read(db.dm(), 2);
        held.typedList = ItemDiscounts(db.dm()).typedList();
        const OrderItemOutcome a = entry.save(read);
        const OrderItemOutcome b = entry.save(held);
        QVERIFY(a.saved && b.saved);
        QCOMPARE(b.values.total, a.values.total);
        QCOMPARE(b.values.des, a.values.des);
        QCOMPARE(chainOf(db, b.where.item), chainOf(db, a.where.item));
        QCOMPARE(chainOf(db, a.where.item), QStringLiteral("10"));
    }

    // With verificar set, a code that matches no product is still saved, under the fixed key
    // 999/1/1. The description has to be typed, since there is no product to supply it.
    void unknownCodeWithoutCheck()
    {
        TestDb db;
        seed(db);
        OrderItemDraft d = draft(db, QStringLiteral("NAOEXISTE"), QString(), {QStringLiteral("2,5")});
        QVERIFY(!d.product);
        d.verificar = true;
        d.descricao = QStringLiteral("AVULSO");
        const OrderItemOutcome o = OrderItemEntry(db.dm()).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(one(db, QStringLiteral("select FORNECEDOR || '/' || CLASSE || '/' || SEQUSUARIO from IMPPED")).toString(),
                 QStringLiteral("999/1/1"));
        // A line without a size grid keeps a fractional quantity as typed.
        QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select QTDTOTAL from IMPPED"))), m(QStringLiteral("2,5")));
        // TIPO stays empty here, while a line with a size grid gets "A", as somaAddsToStored()
        // shows.
        QCOMPARE(one(db, QStringLiteral("select TIPO from IMPPED")).toString(), QString());
    }

    // Covers the two ways to change a stored line: action 2 adds the typed quantities to it and
    // action 1 puts them in its place. Both keep the single row.
    void somaAddsToStored()
    {
        TestDb db;
        seed(db);
        OrderItemEntry entry(db.dm());
        // Sizes P, M, G in the grid PP, P, M, G.
        QVERIFY(entry.save(draft(db, QStringLiteral("REF1"), QString(), {QStringLiteral("5"), QStringLiteral("2"), QString()})).saved);
        QCOMPARE(one(db, QStringLiteral("select TIPO from IMPPED where PEDIDO = 50")).toString(), QStringLiteral("A"));
        OrderItemDraft soma = draft(db, QStringLiteral("REF1"), QString(), {QString(), QStringLiteral("1"), QString()});
        // Needs the first save to have succeeded, as the result is dereferenced without a test.
        const OrderLine stored = *entry.existing(soma);
        soma.acao = 2;
        soma.alterou = true;
        // The stored sizes travel with the draft as the base of the sum. M goes from 2 to 3, P
        // stays at 5 because its box is empty, and the total becomes 8.
        soma.ta = stored.sizes;
        const OrderItemOutcome o = entry.save(soma);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.where.item, stored.item);
        QCOMPARE(one(db, QStringLiteral("select T3 from IMPPED where PEDIDO = 50")).toInt(), 3);
        QCOMPARE(one(db, QStringLiteral("select T2 from IMPPED where PEDIDO = 50")).toInt(), 5);
        QCOMPARE(one(db, QStringLiteral("select QTDTOTAL from IMPPED where PEDIDO = 50")).toInt(), 8);
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 1);
        // "Altera" replaces: the typed quantities alone.
        OrderItemDraft altera = draft(db, QStringLiteral("REF1"), QString(), {QStringLiteral("1"), QString(), QString()});
        // Only P is typed, with 1, so the total falls from 8 to 1 and M goes from 3 to 0: empty
        // boxes clear their sizes here instead of keeping them.
        altera.acao = 1;
        altera.alterou = true;
        QVERIFY(entry.save(altera).saved);
        QCOMPARE(one(db, QStringLiteral("select QTDTOTAL from IMPPED where PEDIDO = 50")).toInt(), 1);
        QCOMPARE(one(db, QStringLiteral("select T3 from IMPPED where PEDIDO = 50")).toInt(), 0);
    }

    // Two lines with the same code and colour must each keep their own discounts, through saving,
    // calculating and deleting.
    void chainsPerLine()
    {
        TestDb db;
        seed(db);
        OrderItemEntry entry(db.dm());
        ItemDiscounts disc(db.dm());
        disc.addPending(kOrder, QStringLiteral("REF2"), QString(), m(QStringLiteral("10")));
        QVERIFY(entry.save(draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("1")})).saved);
        // Added only after the first line is saved. Had both been pending at once, the first save
        // would have taken them together as one chain.
        disc.addPending(kOrder, QStringLiteral("REF2"), QString(), m(QStringLiteral("5")));
        OrderItemDraft second = draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("1")});
        // Action 3 is what allows a second line with the same code and an empty colour.
        second.acao = 3;
        const OrderItemOutcome o = entry.save(second);
        QVERIFY(o.saved);
        QCOMPARE(chainOf(db, 1), QStringLiteral("10"));
        QCOMPARE(chainOf(db, 2), QStringLiteral("5"));
        // Saving moves the pending discounts to the line, so none are left for a third one to pick
        // up.
        QVERIFY(!disc.hasPending(kOrder, QStringLiteral("REF2"), QString()));
        // Each line calculates with its own chain.
        QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select PRECOUNITARIO from IMPPED where ITEM = 1"))), m(QStringLiteral("90")));
        // 100 less 5 %. If the first line's chain leaked in, the price would be 85,50.
        QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select PRECOUNITARIO from IMPPED where ITEM = 2"))), m(QStringLiteral("95")));
        // Deleting the second line leaves the first one's chain.
        OrderLineStore store(db.dm());
        // Picked by item number from the list, because the code and colour that find() goes by are
        // the same on both lines.
        OrderLine line2;
        for (const OrderLine& l : store.lines(kOrder))
            if (l.item == 2)
                line2 = l;
        store.deleteLine(line2);
        QCOMPARE(chainOf(db, 1), QStringLiteral("10"));
        QCOMPARE(chainOf(db, 2), QString());
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(), 1);
        // A chain whose rows carry another colour text (the items window keeps the complement
        // there) still goes with its line; another product's pending row stays.
        Sql::exec(db.dm().db(DbId::Main), QStringLiteral("update PERMUL set COR = 'AZUL CLARO' where PEDIDO = 50 and ITEM = 1"));
        disc.addPending(kOrder, QStringLiteral("REF1"), QString(), m(QStringLiteral("3")));
        // Item 1 is the only line left, so it is the first of the list.
        store.deleteLine(store.lines(kOrder).first());
        QCOMPARE(one(db, QStringLiteral("select count(*) from PERMUL where PEDIDO = 50 and ITEM = 1")).toInt(), 0);
        QVERIFY(disc.hasPending(kOrder, QStringLiteral("REF1"), QString()));
    }

    // A line without pending discounts takes the list typed by the user, in typing order. Pending
    // discounts for its code and colour win over that list and are not combined with it: colour X
    // ends with 20 alone.
    void typedListBecomesTheChain()
    {
        TestDb db;
        seed(db);
        // The typed list lives in the local database, apart from the orders, and belongs to no
        // order or product.
        TypedDiscounts typed(db.dm().db(DbId::Local));
        typed.append(10);
        typed.append(5);
        OrderItemEntry entry(db.dm());
        QVERIFY(entry.save(draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("1")})).saved);
        QCOMPARE(chainOf(db, 1), QStringLiteral("10;5"));
        QCOMPARE(one(db, QStringLiteral("select DES from IMPPED where ITEM = 1")).toString(), QStringLiteral("10% 5% "));
        // A line with a chain of its own ignores the typed list.
        ItemDiscounts(db.dm()).addPending(kOrder, QStringLiteral("REF2"), QStringLiteral("X"), m(QStringLiteral("20")));
        QVERIFY(entry.save(draft(db, QStringLiteral("REF2"), QStringLiteral("X"), {QStringLiteral("1")})).saved);
        QCOMPARE(chainOf(db, 2), QStringLiteral("20"));
    }

    // A draft that says it replaces a line, when no such line is stored, is refused rather than
    // saved as a new one. Only the start of the message is compared.
    void replacedLineGone()
    {
        TestDb db;
        seed(db);
        OrderItemDraft d = draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("1")});
        d.alterou = true;
        d.acao = 1;
        const OrderItemOutcome o = OrderItemEntry(db.dm()).save(d);
        QVERIFY(!o.saved);
        QVERIFY(o.message.startsWith(QStringLiteral("ITEM NÃO FOI GRAVADO\n")));
    }

    // Bad numbers in any field of the line: refused with a Portuguese message, nothing written
    void badInputStoresNothing_data()
    {
        // The field column names the part of the draft that gets the bad text; "size" puts it in
        // the second quantity box.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString pct = OrderArith::badPercentMessage();
        const QString neg = OrderArith::negativeMessage();
        QTest::newRow("discount 150") << "desconto" << "150" << pct;
        QTest::newRow("discount -5") << "desconto" << "-5" << pct;
        QTest::newRow("price -5") << "valDig" << "-5" << neg;
        QTest::newRow("price 1.2.3") << "valDig" << "1.2.3" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": 1.2.3";
        // Exponent notation is refused as text, even though a general number parser would accept
        // it.
        QTest::newRow("price 1e20") << "valDig" << "1e20" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": 1e20";
        QTest::newRow("IPI 1,,5") << "percIpi" << "1,,5" << "NÚMERO INVÁLIDO EM \"Perc.Ipi\": 1,,5";
        QTest::newRow("ST -1") << "subTri" << "-1" << neg;
        QTest::newRow("size -5") << "size" << "-5" << neg;
        // This is a well-formed number and passes the reading of the field. With the draft's 1000
        // pieces the total would be close to 10 to the power of 17, so it is the calculation that
        // refuses it.
        QTest::newRow("beyond the calculation") << "valDig" << "99.999.999.999.999" << OrderArith::Overflow::message();
    }
    void badInputStoresNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDb db;
        seed(db);
        OrderItemEntry entry(db.dm());
        // A good line goes in first, so that the snapshot has a row that a failed save could
        // damage.
        QVERIFY(entry.save(draft(db, QStringLiteral("REF2"), QString(), {QStringLiteral("3")})).saved);
        // A successful save sets the header's value to 0. Putting 77 there makes a header touched
        // by a refused save visible.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORPEDIDO = 77 where PEDIDO = 50"));
        // Flattens every column of the order's lines, the header's value and the number of
        // discount rows into one list, so a single comparison covers all three tables.
        const auto snapshot = [&] {
            QStringList rows;
            QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from IMPPED where PEDIDO = 50 order by ITEM"));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    rows << q.value(i).toString();
            rows << one(db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 50")).toString()
                 << one(db, QStringLiteral("select count(*) from PERMUL")).toString();
            return rows;
        };
        const QStringList before = snapshot();
        // REF1 and not REF2, as the stored line would otherwise cause a refusal for being a
        // duplicate before the bad field is reached.
        OrderItemDraft d = draft(db, QStringLiteral("REF1"), QString(), {QStringLiteral("1000"), QString(), QString()});
        if (field == u"desconto")
            d.desconto = text;
        else if (field == u"valDig")
            d.valDig = text;
        else if (field == u"percIpi")
            d.percIpi = text;
        else if (field == u"subTri")
            d.subTri = text;
        else
            d.edits = QStringList{QStringLiteral("1"), text, QString()};
        const OrderItemOutcome o = entry.save(d);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, message);
        QCOMPARE(snapshot(), before);
    }

    // Each row spoils one field and leaves the others acceptable, so the message can only come
    // from that field.
    void checks_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("valDig");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no description") << "" << "10" << "1" << "Produto Inválido";
        QTest::newRow("zero value") << "X" << "0,00" << "1" << "Valor Unitário zerado";
        QTest::newRow("not a number") << "X" << "abc" << "1" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": abc";
        QTest::newRow("dots out of place") << "X" << "1.2.3" << "1" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": 1.2.3";
        // The message names the box: a lone quantity box is called "Qtd.".
        QTest::newRow("two commas") << "X" << "10" << "1,,5" << "NÚMERO INVÁLIDO EM \"Qtd.\": 1,,5";
        QTest::newRow("exponent") << "X" << "1e20" << "1" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": 1e20";
        QTest::newRow("negative price") << "X" << "-5" << "1" << "VALOR NEGATIVO NÃO É PERMITIDO";
        QTest::newRow("negative quantity") << "X" << "10" << "-5" << "VALOR NEGATIVO NÃO É PERMITIDO";
        QTest::newRow("no quantity") << "X" << "10" << "" << "Quantidade zerada";
    }
    // validate() works on the draft alone, with no database. It returns the refusal, or nothing
    // when the line may go on.
    void checks()
    {
        QFETCH(QString, desc);
        QFETCH(QString, valDig);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        OrderItemDraft d;
        d.code = QStringLiteral("C");
        d.descricao = desc;
        d.valDig = valDig;
        d.edits = QStringList{qty};
        const auto r = OrderItemEntry::validate(d);
        QVERIFY(r);
        QCOMPARE(r->message, message);
        // Fourteen empty boxes and a 1 in the last, so a check that looked only at the first boxes
        // would wrongly report a zero quantity.
        d.edits = QStringList{QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                              QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("1")};
        d.descricao = QStringLiteral("X");
        d.valDig = QStringLiteral("10");
        QVERIFY(!OrderItemEntry::validate(d)); // a quantity in T15 alone passes
    }

    void productSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("agencyType");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("codes");
        // No product has exactly the code AB, so the search falls back to codes that contain it.
        // They come sorted by character code, "-" before "C" before "_", and company 3's AB-1 is
        // left out.
        QTest::newRow("contains") << "AB" << 0 << "" << "AB-1,ABC,AB_2,XAB%";
        // As a wildcard, "_" would also bring AB-1, ABC and XAB%.
        QTest::newRow("underscore is itself") << "AB_" << 0 << "" << "AB_2";
        // As a wildcard, "%" would match every code with a B in it; taken literally, only XAB%
        // remains.
        QTest::newRow("percent is itself") << "B%" << 0 << "" << "XAB%";
        QTest::newRow("exact code") << "ABC" << 0 << "" << "ABC";
        // Agency type 1 lifts the limit to one company, so the code is found under company 2 and
        // company 3.
        QTest::newRow("exact, every company") << "AB-1" << 1 << "" << "AB-1,AB-1";
        // Only ABC was seeded in VERAO2; the other codes containing AB belong to VERAO1.
        QTest::newRow("collection") << "AB" << 0 << "VERAO2" << "ABC";
        // The quote must travel as data: the search finds nothing and raises no SQL error.
        QTest::newRow("quote") << "A'B" << 0 << "" << "";
    }
    void productSearch()
    {
        QFETCH(QString, typed);
        QFETCH(int, agencyType);
        QFETCH(QString, collection);
        QFETCH(QString, codes);
        TestDb db;
        seed(db);
        QStringList got;
        for (const ProductRow& p : ProductPick(db.dm()).searchAsTyped(typed, {2, agencyType, collection}))
            got << p.code;
        QCOMPARE(got.join(u','), codes);
    }

    // Follows a found product into the fields of an order line, where the price, the taxes and the
    // package size each depend on more than the product's own row.
    void productIntoItem()
    {
        TestDb db;
        seed(db);
        ProductPick pick(db.dm());
        const ProductRow p = pick.byCode(QStringLiteral("REF2"), {2, 0, {}}).first();
        QCOMPARE(pick.tablePrice(p.key, QStringLiteral("TAB A")), m(QStringLiteral("80")));
        // A table that has no price for the product gives zero, not an error.
        QCOMPARE(pick.tablePrice(p.key, QStringLiteral("TAB B")), Money());
        // A table price of zero means that there is none, so the line takes the product's sale
        // price of 100.
        const ProductItemFields plain = pick.applyToItem(p, Money(), 5, true);
        QCOMPARE(plain.valDig, m(QStringLiteral("100")));
        QCOMPARE(plain.percIpi, m(QStringLiteral("10")));
        QCOMPARE(plain.valMulEmb, m(QStringLiteral("6")));
        // Exempt, then the company-and-customer ST.
        const ProductItemFields exempt = pick.applyToItem(p, m(QStringLiteral("80")), 6, false);
        // A table price that is not zero wins over the sale price.
        QCOMPARE(exempt.valDig, m(QStringLiteral("80")));
        // Customer 6 has SITIPI 1, which clears the product's 10 %.
        QCOMPARE(exempt.percIpi, Money());
        // The rate seeded for this company and customer replaces the product's own 0.
        QCOMPARE(exempt.subTri, m(QStringLiteral("7")));
        // The last argument decides whether the package size is taken over: 6 with true above,
        // zero with false here.
        QCOMPARE(exempt.valMulEmb, Money());
        // A picture named from data stays in the company's folder.
        QCOMPARE(pick.picturePath(2, QStringLiteral("REF2")), QStringLiteral("/tmp/figs/REF2.jpg"));
        QVERIFY(pick.picturePath(2, QStringLiteral("../../etc/x")).startsWith(QStringLiteral("/tmp/figs/")));
    }

    // The last purchase is the customer's newest other order holding the product. Orders 10 and 11
    // share a date and the higher number wins. Its quantities are added up over its lines, while
    // the price comes from one of them.
    void lastPurchase()
    {
        TestDb db;
        seed(db);
        for (int p : {10, 11, 12})
            db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) "
                                               "values (:P, 5, 2, :D)"),
                    {{QStringLiteral("P"), p}, {QStringLiteral("D"), p == 12 ? QDate(2026, 2, 1) : QDate(2026, 1, 1)}});
        // Order 12 is newer and its line has the key of REF2, but its code is written as OUTRO.
        // Passing over it shows that the search goes by the stored code and not by the key.
        const auto line = [&](int p, const char* cor, int seq, int q, double price) {
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO) values (:P, 2, 1, 2, :C, :S, :S, "
                                               ":Pr, :Q, :U, :U)"),
                    {{QStringLiteral("P"), p}, {QStringLiteral("C"), QString::fromLatin1(cor)}, {QStringLiteral("S"), seq},
                     {QStringLiteral("Pr"), p == 12 ? QStringLiteral("OUTRO") : QStringLiteral("REF2")},
                     {QStringLiteral("Q"), q}, {QStringLiteral("U"), price}});
        };
        line(10, "A", 1, 3, 70);
        line(11, "A", 1, 5, 80);
        line(11, "B", 2, 7, 85);
        line(12, "A", 1, 9, 90);
        line(50, "A", 1, 1, 1); // the current order is never the last purchase
        const auto lp = LastPurchase::find(db.dm(), QStringLiteral("REF2"), 5, 2, kOrder);
        QVERIFY(lp);
        QCOMPARE(lp->line1(), QStringLiteral("Ult.Pd.11 : 01/01/2026"));
        // Both lines of order 11 count, 5 in colour A and 7 in colour B.
        QCOMPARE(lp->line3(), QStringLiteral("Qtd.: 12"));
        // The price is that of line B, the later of the two, not an average and not the 80 of line
        // A.
        QCOMPARE(lp->line2(), QStringLiteral("Prc: R$85,00"));
        // A code never bought gives no result at all, rather than one with empty texts.
        QVERIFY(!LastPurchase::find(db.dm(), QStringLiteral("NUNCA"), 5, 2, kOrder));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// after it or the test will not link.
KQ_REGISTER_TEST(TestOrderItemsStore, "test_order_items_store");
#include "test_order_items_store.moc"
