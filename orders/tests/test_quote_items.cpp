// A quote's lines typed through the shared item code over the quote's tables: the values
// shown, stored and calculated by one step; the save's numbering and chains; the product
// policy; the last order; the colour lists.
#include "orders/calc/order_calculator.h"
#include "orders/service/list_import.h"
#include "orders/service/order_items_colour_list.h"
#include "orders/service/save_order_line.h"
#include "orders/store/order_calc_store.h"
#include "orders/store/order_discount_rules.h"
#include "orders/store/order_items_last_purchase.h"
#include "registries/products/product_details.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QSqlRecord>
#include <QtTest>

namespace {
// Each service, store and calculation call below that takes a document kind gets this one, except
// a single labels() call in the last-order case. It is what sends the writes to ORCCAP, ORCCOR and
// ORCPERMUL; with the order's kind the same calls would work on other tables, which is why one
// case counts IMPPED and PERMUL and expects no rows.
const SalesDocumentKind& kQuote = SalesDocumentKind::quote();
// The SQL texts below spell out 70 instead of using this constant, so changing it alone would
// leave the header row of quoteShop and the query of quoteRow on the old number.
constexpr int kQuoteNo = 70;

Money quoteM(const char* text) { return Money::parse(QString::fromLatin1(text)); }

// Company 2 (grid 1: PP, P, M, G), customer 5, quote 70 and the products the cases need.
void quoteShop(TestDb& db, bool exempt = false, const char* perNfPF = "0")
{
    // SITIPI 1 is the only place where the exempt case tells the entry about the exemption. The
    // draft gets no flag for it, so the entry has to find it through the quote's customer.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', :S)"),
            {{QStringLiteral("S"), exempt ? 1 : 0}});
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral("P"), QString(70, u'0')}});
    // M stands in both T3 and T5, so a size name alone does not settle a grid position.
    // quoteProduct therefore writes the position of each size next to its name.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5) "
                                        "values (2, 1, 'PP', 'P', 'M', 'G', 'M')"));
    // The header starts with a total of 123 and a quantity of 4 so that a reset can be seen:
    // saveNumbersAndChains expects VALORPEDIDO to be 0 after a save, which a header already at 0
    // would not prove.
    db.exec(DbId::Main, QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, "
                                       "QTDTOTAL, DATAPEDIDO) values (70, 5, 2, :N, 123, 4, '2026-03-02')"),
            {{QStringLiteral("N"), quoteM(perNfPF).toDouble()}});
}

// A product of company 2; `sizes` "P:2,M:3" puts each size at its grid position.
void quoteProduct(TestDb& db, const QString& code, int seq, const QVariant& seqTam, const QString& sizes = {},
             int lanPorRef = 0)
{
    // The product is keyed by company 2, class 1 and `seq`, so each product of a case needs its
    // own `seq`. A null `seqTam` leaves it without a size grid. `lanPorRef` is 2 for the colour
    // list kept as one line and 3 for one line per colour.
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                        "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE, LANPORREF) values "
                                        "(2, 1, :S, :C, :D, 100, 10, 5, :T, 0, 'PC', :L)"),
            {{QStringLiteral("S"), seq}, {QStringLiteral("C"), code}, {QStringLiteral("D"), QStringLiteral("CAMISA ") + code},
             {QStringLiteral("T"), seqTam}, {QStringLiteral("L"), lanPorRef}});
    // "P:2,M:3" gives the rows (2, 'P') and (3, 'M'). Skipping empty parts matters for the default
    // argument: an empty text would otherwise split into one empty part and insert a nameless size
    // at position 0.
    for (const QString& s : sizes.split(u',', Qt::SkipEmptyParts))
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, :S, :P, :T)"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("P"), s.section(u':', 1).toInt()},
                 {QStringLiteral("T"), s.section(u':', 0, 0)}});
}

// Builds the draft the page would hand over for one typed line. The product must already be in the
// tables. IPI, ST and discount start at 0 even though the product row carries IPI 10 and ST 5, so
// a case that wants taxes has to put them in the draft itself.
OrderItemDraft quoteDraft(TestDb& db, const QString& code, const QStringList& edits, const QString& price = QStringLiteral("100"))
{
    ProductPick pick(db.dm());
    OrderItemDraft d;
    d.pedido = kQuoteNo;
    d.company = 2;
    d.product = pick.byCode(code, {2, 0, {}}).value(0);
    if (!d.product)
        qFatal("no product %s", qPrintable(code));
    // The grid is worked out from the product but kept in the draft on its own. Clearing the
    // product later does not clear it, and uncheckedLineAfterSizedProduct relies on that.
    d.grid = pick.sizeGrid(*d.product);
    d.code = code;
    d.descricao = d.product->descricao;
    d.unidade = QStringLiteral("PC");
    d.valDig = price;
    d.percIpi = QStringLiteral("0");
    d.subTri = QStringLiteral("0");
    d.desconto = QStringLiteral("0");
    // One text per size edit, in edit order. A product without sizes uses just the first one, and
    // the colour list cases pass none because their quantities come with the colour rows.
    d.edits = edits;
    return d;
}

// Looks the line up by ITEM, not by SEQ; the two differ once items have gaps. A missing line gives
// an empty record whose values are invalid variants, so a case fails on its comparison and does
// not read a row that is not there.
QSqlRecord quoteRow(TestDb& db, int item)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from ORCCOR where PEDIDO = 70 and ITEM = :I"),
                            {{QStringLiteral("I"), item}});
    return q.next() ? q.record() : QSqlRecord();
}
// Amounts are compared as Money on both sides, so a test does not hang on how a double from the
// database prints or rounds.
Money quoteMoney(const QSqlRecord& r, const char* c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); }
int quoteCount(TestDb& db, const QString& sql) { return db.scalar(DbId::Main, sql).toInt(); }

// Files percentages for a line that has no ITEM yet, under quote number, product code and colour.
// Code and colour must be those of the draft saved later, or the save will not find them. The
// order of the list is the order of the chain: "10" then "5" ends up as "10% 5% " in DES.
void quotePending(TestDb& db, const QString& code, const QString& colour, std::initializer_list<const char*> percents)
{
    for (const char* p : percents)
        ItemDiscounts(db.dm(), kQuote).addPending(kQuoteNo, code, colour, quoteM(p));
}

// The stored rows as the document calculation reads them, worked out.
OrderCalcResult quoteCalculated(TestDb& db, const OrderCalcSwitches& sw)
{
    // Works from the stored rows alone, so it has to run after the save. The switches come from
    // the caller and must match the draft that was saved; otherwise two different lines would be
    // compared.
    return OrderCalculator::calculate(OrderCalcStore(db.dm(), kQuote).load(kQuoteNo, 2, sw));
}
} // namespace

// Each slot opens its own TestDb, and Qt Test runs a slot once per row of its _data partner, so
// neither cases nor rows see each other's records. A case must therefore seed everything it reads.
class TestQuoteItems : public QObject {
    Q_OBJECT
private slots:
    // The line shown while typing, the row stored and the line "Cálcula" works out are one:
    // typed value 100, item discount 10, chain 5, IPI 10, ST 5 unless a case says otherwise.
    void lineShownIsStoredIsCalculated_data()
    {
        // The rows below stream their values by position, in the order and with the types of these
        // columns. The four booleans in a row are, from left to right, incItens, si, sb and
        // exempt.
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("chain");     // the line's pending rows
        QTest::addColumn<QStringList>("typedList"); // PERMULTEM
        QTest::addColumn<QStringList>("finalChain");
        QTest::addColumn<bool>("incItens");
        QTest::addColumn<bool>("si");
        QTest::addColumn<bool>("sb");
        QTest::addColumn<bool>("exempt");
        QTest::addColumn<QString>("perNfPF");
        QTest::addColumn<QString>("unitNoTax"); // ValLiqUniSI
        QTest::addColumn<QString>("unitWithTax"); // ValLiqUni
        QTest::addColumn<QString>("des");
        const QStringList none;
        const QStringList five{QStringLiteral("5")};
        const QStringList two{QStringLiteral("2")};
        // 100 less 10% is 90, less 5% is 85,5. IPI of 10% adds 8,55 and gives 94,05; ST of 5% is
        // taken on that sum, 4,7025, and gives 98,7525. DES lists the chain but not the item
        // discount, hence "5% " alone.
        QTest::newRow("worked example") << "10" << five << none << none << false << false << false << false << "0"
                                        << "85,5" << "98,7525" << "5% ";
        // the document discount on each line: ST on 92,169 is 4,60845, a tie that goes to 4,6084
        QTest::newRow("document discount on the lines") << "10" << five << none << two << false << false << false << false
                                                        << "0" << "83,79" << "96,7774" << "5% ";
        // With incItens on, the same 2% leaves the line alone: the unit stays at 85,5, where the
        // row above brings it to 83,79.
        QTest::newRow("document discount on the total") << "10" << five << none << two << true << false << false << false
                                                         << "0" << "85,5" << "98,7525" << "5% ";
        // Without IPI the ST base is the net price itself: 5% of 85,5 is 4,275, which gives
        // 89,775.
        QTest::newRow("SI") << "10" << five << none << none << false << true << false << false << "0"
                            << "85,5" << "89,775" << "5% ";
        // Without ST only the IPI of 8,55 is added to 85,5, which gives 94,05.
        QTest::newRow("SB") << "10" << five << none << none << false << false << true << false << "0"
                            << "85,5" << "94,05" << "5% ";
        // The typed rates of 10 and 5 stay in the draft, yet neither is added for an exempt
        // customer, so both unit values are 85,5.
        QTest::newRow("exempt") << "10" << five << none << none << false << false << false << true << "0"
                                << "85,5" << "85,5" << "5% ";
        // The price path is that of the worked example, 100 to 90 to 85,5, but both percentages
        // come from the typed list and none from the item discount. That is why DES names both.
        QTest::newRow("typed list") << "0" << none << QStringList{QStringLiteral("10"), QStringLiteral("5")} << none
                                    << false << false << false << false << "0" << "85,5" << "98,7525" << "10% 5% ";
        // The unit values are left empty, which makes the test skip the fixed figures. What is
        // still checked is that the shown, stored and calculated values agree with one another,
        // and that DES is "5% ".
        QTest::newRow("PerNfPF 50") << "10" << five << none << none << false << false << false << false << "50"
                                    << "" << "" << "5% ";
    }
    void lineShownIsStoredIsCalculated()
    {
        QFETCH(QString, discount);
        QFETCH(QStringList, chain);
        QFETCH(QStringList, typedList);
        QFETCH(QStringList, finalChain);
        QFETCH(bool, incItens);
        QFETCH(bool, si);
        QFETCH(bool, sb);
        QFETCH(bool, exempt);
        QFETCH(QString, perNfPF);
        QFETCH(QString, unitNoTax);
        QFETCH(QString, unitWithTax);
        QFETCH(QString, des);
        TestDb db;
        // The byte array made by toLatin1 lives until the end of this full statement, so the
        // pointer is valid during the call. Keeping the pointer in a variable for later use would
        // leave it dangling.
        quoteShop(db, exempt, perNfPF.toLatin1().constData());
        quoteProduct(db, QStringLiteral("A1"), 1, QVariant());
        // The typed list sits in the Local database and carries neither quote nor product, unlike
        // the pending chain, which is filed under both.
        TypedDiscounts list(db.dm().db(DbId::Local));
        for (const QString& p : typedList)
            list.append(p.toDouble());
        for (const QString& p : chain)
            ItemDiscounts(db.dm(), kQuote).addPending(kQuoteNo, QStringLiteral("A1"), QString(), Money::parse(p));
        int seq = 0;
        for (const QString& p : finalChain)
            db.exec(DbId::Main, QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (70, :S, :P)"),
                    {{QStringLiteral("S"), ++seq}, {QStringLiteral("P"), p.toDouble()}});
        // The draft is built after the product is stored, because quoteDraft looks the product up.
        // Discount, rates and switches are then set by hand to replace the zero defaults.
        OrderItemDraft d = quoteDraft(db, QStringLiteral("A1"), {QStringLiteral("1")});
        d.desconto = discount;
        d.percIpi = QStringLiteral("10");
        d.subTri = QStringLiteral("5");
        d.incItens = incItens;
        d.si = si;
        d.sb = sb;

        // Taken before the save, while the chain is still pending. The save moves those rows under
        // the line's ITEM, so the same call afterwards would start from another state.
        const auto shown = OrderItemEntry(db.dm(), kQuote).values(d);
        // QVERIFY leaves the slot on failure, which protects the dereferences of `shown` further
        // down.
        QVERIFY(shown);
        const OrderItemOutcome o = SaveOrderLine(db.dm(), kQuote).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.values.unitWithTax, shown->unitWithTax);
        // An empty expectation means the case has no fixed figures. Those cases still go through
        // every comparison below.
        if (!unitNoTax.isEmpty()) {
            QCOMPARE(shown->unitNoTax, Money::parse(unitNoTax));
            QCOMPARE(shown->unitWithTax, Money::parse(unitWithTax));
        }
        // These switches repeat for the calculation what the draft told the entry: si is noIpi, sb
        // is noSt and incItens is finalOnTotal. A new switch in the draft needs its partner here.
        OrderCalcSwitches sw;
        sw.exempt = exempt;
        sw.noIpi = si;
        sw.noSt = sb;
        sw.finalOnTotal = incItens;
        const OrderCalcResult calc = quoteCalculated(db, sw);
        QCOMPARE(calc.lines.size(), 1);
        const QSqlRecord r = quoteRow(db, 1);
        // In a calculated step `v` is the unit value with taxes and `u` the one without. The
        // worked example has 98,7525 and 85,5.
        QCOMPARE(calc.lines.first().step.v, shown->unitWithTax);
        QCOMPARE(calc.lines.first().step.u, shown->unitNoTax);
        QCOMPARE(quoteMoney(r, "PRECOUNITARIO"), calc.lines.first().prices.unit);
        QCOMPARE(quoteMoney(r, "PRECOTOTAL"), calc.lines.first().prices.total);
        QCOMPARE(quoteMoney(r, "VALLIQCOMIMP"), shown->unitWithTax);
        QCOMPARE(r.value("DES").toString(), calc.lines.first().step.des);
        // DES is compared with the calculation and with the literal text. The first comparison
        // alone would also pass if both sides changed in the same way.
        QCOMPARE(r.value("DES").toString(), des);
        // The IPI amount is stored as zero even though a rate of 10 was typed. The tax shows up in
        // VALLIQCOMIMP instead.
        QCOMPARE(quoteMoney(r, "IPI"), Money());
        QCOMPARE(r.value("CODESC").toInt(), 0);
    }

    // A line not checked against the products, typed after a product with sizes, is a line of
    // its T1 quantity (999/1/1), not a line of no quantity.
    void uncheckedLineAfterSizedProduct()
    {
        TestDb db;
        quoteShop(db);
        quoteProduct(db, QStringLiteral("B1"), 1, 1, QStringLiteral("P:2,M:3"));
        OrderItemDraft d = quoteDraft(db, QStringLiteral("B1"), {QStringLiteral("3,5")});
        // `verificar` set together with an empty product is what makes this an unchecked line. The
        // grid of B1, with P and M, stays in the draft on purpose: the save must not spread the
        // quantity over sizes that belong to the earlier product.
        d.verificar = true;
        d.product.reset();
        d.code = QStringLiteral("AVULSO");
        d.descricao = QStringLiteral("PECA AVULSA");
        const OrderItemOutcome o = SaveOrderLine(db.dm(), kQuote).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        const QSqlRecord r = quoteRow(db, 1);
        // The line is filed under supplier 999 and not under company 2, although the draft still
        // names company 2.
        QCOMPARE(r.value("FORNECEDOR").toInt(), 999);
        // The fraction has to survive: 3,5 typed in the first edit is the whole quantity of the
        // line.
        QCOMPARE(quoteMoney(r, "QTDTOTAL"), Money::parse(QStringLiteral("3,5")));
        QCOMPARE(r.value("TIPO").toString().trimmed(), QString());
    }

    // The package multiple in fixed point: 0,3 is a multiple of 0,1.
    void packageMultiples_data()
    {
        // Both numbers stay text up to Money::parse. As doubles, 0.3 divided by 0.1 leaves a
        // remainder just under 0.1, and a valid quantity would be refused.
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("ok");
        QTest::newRow("12 of 6") << "6" << "12" << true;
        QTest::newRow("10 of 6") << "6" << "10" << false;
        QTest::newRow("0,3 of 0,1") << "0,1" << "0,3" << true;
        QTest::newRow("0,35 of 0,1") << "0,1" << "0,35" << false;
    }
    void packageMultiples()
    {
        QFETCH(QString, package);
        QFETCH(QString, quantity);
        QFETCH(bool, ok);
        // The quantity goes first and the package second, the reverse of the column order.
        // Swapped, "12 of 6" would ask whether 6 is a multiple of 12 and fail.
        QCOMPARE(SizeGrid::multipleOk(Money::parse(quantity), Money::parse(package)), ok);
    }

    // The dated rule of a product in a quote: a discount until its date, none after it;
    // 01/01/1900 is no date at all.
    void datedProductDiscount_data()
    {
        QTest::addColumn<QDate>("limit");
        QTest::addColumn<bool>("warns");
        QTest::addColumn<QString>("discount");
        // The limits are counted from the current day, so the rows keep their meaning whenever the
        // test runs.
        const QDate today = QDate::currentDate();
        QTest::newRow("past") << today.addDays(-1) << false << "";
        // The limit day itself no longer counts: a rule ending today gives no discount and no
        // warning.
        QTest::newRow("today") << today << false << "";
        // Only a real limit still ahead gives both the discount and the warning. The "no limit"
        // row has the same 7,50 without a warning.
        QTest::newRow("future") << today.addDays(10) << true << "7,50";
        QTest::newRow("no limit") << QDate(1900, 1, 1) << false << "7,50";
    }
    void datedProductDiscount()
    {
        QFETCH(QDate, limit);
        QFETCH(bool, warns);
        QFETCH(QString, discount);
        TestDb db;
        quoteShop(db);
        // The table has to be ensured before the insert below, which would fail without it.
        ProDesDatStore(db.dm().db(DbId::Trans)).ensureTable();
        db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, CODPRO, DESCONTO, DATLIM) values "
                                            "(1, 2, 'A1', 7.5, :D)"),
                {{QStringLiteral("D"), limit}});
        // The last argument is the quote's own rule on whether dated discounts end, so these
        // expectations hold for the quote's kind and say nothing about the order's.
        const DatedDiscountStep s = DatedDiscountStep::of(db.dm(), 2, QStringLiteral("A1"), QDate::currentDate(),
                                                          kQuote.itemRules().datedDiscountEnds);
        // The rule is found in all four cases, the expired one included. Expiry shows only as an
        // empty discount text.
        QVERIFY(s.rule);
        QCOMPARE(s.warn, warns);
        QCOMPARE(s.desconto, discount);
    }

    // The search as typed: the typed text is a value, "%" and "_" stand for themselves.
    void searchAsTypedTakesTheTextLiterally()
    {
        TestDb db;
        quoteShop(db);
        quoteProduct(db, QStringLiteral("AB%1"), 1, QVariant());
        quoteProduct(db, QStringLiteral("ABX1"), 2, QVariant());
        quoteProduct(db, QStringLiteral("O'NEIL"), 3, QVariant());
        ProductPick pick(db.dm());
        // Searches under company 2 and keeps just the codes, in the order the search returns them;
        // the comparisons below check that order too.
        const auto codes = [&](const QString& typed) {
            QStringList out;
            for (const ProductRow& r : pick.searchAsTyped(typed, {2, 0, {}}))
                out << r.code;
            return out;
        };
        // The text is found inside the code, not only at its start. Taken as a wildcard, "B%"
        // would bring ABX1 as well.
        QCOMPARE(codes(QStringLiteral("B%")), QStringList{QStringLiteral("AB%1")});
        // Taken as a wildcard, "_" would match both the "%" of AB%1 and the "X" of ABX1. Taken
        // literally it matches neither.
        QCOMPARE(codes(QStringLiteral("B_1")), QStringList());
        // A quote mark pasted into the SQL text would end the string there and break the
        // statement, so this row also proves that the text is bound as a value.
        QCOMPARE(codes(QStringLiteral("'N")), QStringList{QStringLiteral("O'NEIL")});
        // The extra parentheses keep the comma between the braces from splitting the arguments of
        // the macro.
        QCOMPARE(codes(QStringLiteral("AB")), (QStringList{QStringLiteral("AB%1"), QStringLiteral("ABX1")}));
    }

    // Eighteen sizes: the first fifteen are typed and placed; the rest have no edit.
    void eighteenSizes()
    {
        TestDb db;
        quoteShop(db);
        QStringList names, grid;
        // arg replaces both markers at once, so i = 3 gives "S3:3": size S3 at grid position 3.
        for (int i = 1; i <= 18; ++i)
            names << QStringLiteral("S%1:%1").arg(i);
        // quoteShop has already stored grid 1 of company 2 with five sizes. It has to go before
        // the grid of eighteen takes the same number.
        db.exec(DbId::Trans, QStringLiteral("delete from REPTAM"));
        QStringList cols, vals;
        for (int i = 1; i <= 18; ++i) {
            cols << QStringLiteral("T%1").arg(i);
            vals << QStringLiteral("'S%1'").arg(i);
        }
        db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, %1) values (2, 1, %2)")
                                 .arg(cols.join(u','), vals.join(u',')));
        quoteProduct(db, QStringLiteral("C1"), 1, 1, names.join(u','));
        const OrderItemDraft d = quoteDraft(db, QStringLiteral("C1"), QStringList(15, QStringLiteral("1")));
        // The product has eighteen sizes, but the grid offers only fifteen captions, which matches
        // the fifteen edits of the draft.
        QCOMPARE(d.grid.captions().size(), 15);
        const OrderItemOutcome o = SaveOrderLine(db.dm(), kQuote).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        const QSqlRecord r = quoteRow(db, 1);
        // 15 and not 18: sizes S16 to S18 add nothing to the quantity.
        QCOMPARE(quoteMoney(r, "QTDTOTAL"), Money::fromInt(15));
        for (int k = 1; k <= 15; ++k)
            QCOMPARE(r.value(QStringLiteral("T%1").arg(k)).toInt(), 1);
    }

    // Numbering, change, duplicates and the chains a save moves, copies or stages.
    void saveNumbersAndChains()
    {
        TestDb db;
        quoteShop(db);
        quoteProduct(db, QStringLiteral("A1"), 1, QVariant());
        quoteProduct(db, QStringLiteral("A2"), 2, QVariant());
        // The items are 1, 2 and 5 with SEQ 1, 2 and 3. The gap tells the rules apart: the next
        // ITEM by highest value is 6, while counting the lines would give 4.
        for (const auto& [item, seq, code] : {std::tuple{1, 1, 11}, {2, 2, 12}, {5, 3, 15}})
            db.exec(DbId::Main, QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL, VALORDIGITADO, PERCDES) values (70, 2, 1, :U, '.', :S, "
                                               ":I, :P, 1, 10, 0)"),
                    {{QStringLiteral("U"), code}, {QStringLiteral("S"), seq}, {QStringLiteral("I"), item},
                     {QStringLiteral("P"), QStringLiteral("X%1").arg(code)}});
        // a new line: the highest ITEM + 1 and the last SEQ + 1; the header's totals reset
        SaveOrderLine save(db.dm(), kQuote);
        OrderItemOutcome o = save.save(quoteDraft(db, QStringLiteral("A1"), {QStringLiteral("2")}));
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.where.item, 6);
        QCOMPARE(o.where.seq, 4);
        // The header was seeded with 123, so 0 shows that storing a line cleared the total.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 70")).toDouble(), 0.0);

        // the same product and colour again: refused unless it changes the stored line
        o = save.save(quoteDraft(db, QStringLiteral("A1"), {QStringLiteral("3")}));
        // The quantity differs, 3 against 2, but that does not make it another line; product and
        // colour decide.
        QVERIFY(!o.saved);
        QCOMPARE(o.message, OrderItemEntry::duplicateMessage(false));
        // The same draft becomes a change through `alterou` and `acao`. It names no ITEM, so the
        // save has to find the stored line by product and colour.
        OrderItemDraft change = quoteDraft(db, QStringLiteral("A1"), {QStringLiteral("3")});
        change.alterou = true;
        change.acao = 1;
        o = save.save(change);
        QVERIFY2(o.saved, qPrintable(o.message));
        // A change keeps both numbers of the line. A new ITEM here would cut the line off from its
        // chain in ORCPERMUL, which is tied to it by ITEM.
        QCOMPARE(o.where.item, 6);
        QCOMPARE(o.where.seq, 4);
        QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from ORCCOR where PRODUTO = 'A1'")), 1);
        QCOMPARE(quoteMoney(quoteRow(db, 6), "QTDTOTAL"), Money::fromInt(3));
        // a complement tells the same product apart
        OrderItemDraft other = quoteDraft(db, QStringLiteral("A1"), {QStringLiteral("1")});
        other.cor = QStringLiteral("LISO");
        QVERIFY(save.save(other).saved);

        // three pending rows go under an item that has SEQ 1 and 2: 3, 4, 5
        db.exec(DbId::Main, QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                           "(70, 6, 'A1', '*', 1, 1)"));
        db.exec(DbId::Main, QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                           "(70, 6, 'A1', '*', 2, 2)"));
        // The new rows are numbered on from the highest SEQ under the item. Starting again at 1
        // would repeat the numbers of the two rows stored above.
        quotePending(db, QStringLiteral("A1"), QString(), {"3", "4", "5"});
        o = save.save(change);
        QVERIFY2(o.saved, qPrintable(o.message));
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select SEQ, PERCENTUAL from ORCPERMUL where PEDIDO = 70 and ITEM = 6 order by SEQ"));
        QList<int> seqs;
        while (q.next())
            seqs << q.value(0).toInt();
        QCOMPARE(seqs, (QList<int>{1, 2, 3, 4, 5}));
        // Moved, not copied: once the line is saved, nothing may stay behind for the next line of
        // the same product to pick up.
        QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from ORCPERMUL where ITEM = 999999")), 0);

        // a line without a chain of its own keeps the typed list (10, 5) under its ITEM
        TypedDiscounts list(db.dm().db(DbId::Local));
        // The typed list is filled only now, after the saves of A1, so only the A2 line can take
        // it.
        list.append(10);
        list.append(5);
        o = save.save(quoteDraft(db, QStringLiteral("A2"), {QStringLiteral("1")}));
        QVERIFY2(o.saved, qPrintable(o.message));
        // A line without a colour has its chain rows under COR '*'.
        QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from ORCPERMUL where ITEM = %1 and COR = '*'").arg(o.where.item)), 2);
        QCOMPARE(quoteRow(db, o.where.item).value("DES").toString(), QStringLiteral("10% 5% "));
        // nothing of the order's tables was touched
        QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from IMPPED")), 0);
        QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from PERMUL")), 0);
    }

    // Mode 3: one line per colour with a quantity, each with its own copy of the typed chain.
    void colourLinesEachTakeTheChain()
    {
        TestDb db;
        quoteShop(db);
        quoteProduct(db, QStringLiteral("M3"), 3, QVariant(), {}, 3);
        // The chain is filed once, without a colour, for the product as a whole. Two lines will be
        // stored, so the two pending rows must become four.
        quotePending(db, QStringLiteral("M3"), QString(), {"10", "5"});
        // Each row holds the colour's number, its name, the quantity and the product's key:
        // company 2, class 1, sequence 3. PRETO has quantity 0 and must not become a line.
        const QList<ColourListRow> rows{{1, QStringLiteral("AZUL"), 4, {2, 1, 3}},
                                        {2, QStringLiteral("PRETO"), 0, {2, 1, 3}},
                                        {3, QStringLiteral("VERDE"), 6, {2, 1, 3}}};
        const ColourEntry::Posted p
            = ColourEntry::postLines(db.dm(), quoteDraft(db, QStringLiteral("M3"), {}), rows, kQuote);
        QVERIFY2(p.message.isEmpty(), qPrintable(p.message));
        QCOMPARE(p.stored, 2);
        // This step runs after all colour lines are posted. The pending chain must still be there
        // when the second line takes its copy, so the check that nothing is left pending comes
        // after this call.
        QVERIFY(SaveOrderLine(db.dm(), kQuote).afterColourListPosted(kQuoteNo).isEmpty());
        // COR holds the colour's number as text, not its name. The items are numbered 1 and 2
        // without a gap, although colour 2 was skipped.
        for (const auto& [item, colour, qty] : {std::tuple{1, "1", 4}, {2, "3", 6}}) {
            const QSqlRecord r = quoteRow(db, item);
            QCOMPARE(r.value("COR").toString(), QString::fromLatin1(colour));
            QCOMPARE(quoteMoney(r, "QTDTOTAL"), Money::fromInt(qty));
            QCOMPARE(r.value("DES").toString(), QStringLiteral("10% 5% "));
            QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from ORCPERMUL where ITEM = %1").arg(item)), 2);
        }
        QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from ORCPERMUL where ITEM = 999999")), 0);
    }

    // Mode 2: one line listing the colours; a list too long for the description is refused
    // before anything is stored.
    void colourListOneLine()
    {
        TestDb db;
        quoteShop(db);
        quoteProduct(db, QStringLiteral("M2"), 4, QVariant(), {}, 2);
        // The same row layout as in mode 3. BRANCO has no quantity and must not appear in the
        // description.
        const QList<ColourListRow> rows{{1, QStringLiteral("AZUL"), 10, {2, 1, 4}},
                                        {2, QStringLiteral("BRANCO"), 0, {2, 1, 4}},
                                        {3, QStringLiteral("PRETO"), 5, {2, 1, 4}}};
        OrderItemOutcome o = ColourEntry::saveByReference(db.dm(), quoteDraft(db, QStringLiteral("M2"), {}), rows, kQuote);
        QVERIFY2(o.saved, qPrintable(o.message));
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select DESCRICAO, QTDTOTAL from ORCCOR"));
        QVERIFY(q.next());
        // The description of the product is followed by one "name->quantity " piece per colour,
        // the last with its trailing space. The line's quantity is the sum, 10 + 5 = 15.
        QCOMPARE(q.value(0).toString(), QStringLiteral("CAMISA M2 AZUL->10 PRETO->5 "));
        QCOMPARE(q.value(1).toDouble(), 15.0);

        QList<ColourListRow> many;
        // Thirty pieces such as "COR NUMERO 1->1 " of 16 or 17 characters come to about 500, far
        // beyond the limit of 250.
        for (int i = 1; i <= 30; ++i)
            many.append({i, QStringLiteral("COR NUMERO %1").arg(i), 1, {2, 1, 4}});
        OrderItemDraft again = quoteDraft(db, QStringLiteral("M2"), {});
        // Another colour keeps the duplicate check out of the way, so the refusal can only come
        // from the length.
        again.cor = QStringLiteral("OUTRA");
        o = ColourEntry::saveByReference(db.dm(), again, many, kQuote);
        QVERIFY(!o.saved);
        QVERIFY2(o.message.contains(QStringLiteral("250")), qPrintable(o.message));
        // The one row is the line stored at the start; the refused list added none.
        QCOMPARE(quoteCount(db, QStringLiteral("select count(*) from ORCCOR")), 1);
    }

    // The product's policy by value: the first row by ID that covers the line's value.
    void productPolicy_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("discount"); // empty: none
        // The bounds are inclusive: 500 and 1000 both fall to the row with ID 1, which ends at
        // 1000 and gives 5.
        QTest::newRow("under the first bound") << "500" << "5";
        QTest::newRow("on the first bound") << "1000" << "5";
        // 3000 is past the row with ID 1. ID 2 belongs to another product, so ID 3 answers, and
        // its 8.4 is shown as "8".
        QTest::newRow("between") << "3000" << "8";
        // 6000 is above the 5000 of the last row for A1 in company 2. The rows that reach 99999
        // belong to product B9 or to company 3 and must not step in.
        QTest::newRow("above every bound") << "6000" << "";
    }
    void productPolicy()
    {
        QFETCH(QString, value);
        QFETCH(QString, discount);
        TestDb db;
        quoteShop(db);
        // IDs not in value order: the scan goes by ID, so the wider row read first would win
        for (const auto& [id, rep, code, fin, per] : {std::tuple{3, 2, "A1", 5000, 8.4}, {1, 2, "A1", 1000, 5.0},
                                                      {2, 2, "B9", 99999, 50.0}, {4, 3, "A1", 99999, 40.0}})
            db.exec(DbId::Trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODPRO, VALINI, VALFIN, PER) values "
                                                "(:I, :R, :C, 0, :F, :P)"),
                    {{QStringLiteral("I"), id}, {QStringLiteral("R"), rep}, {QStringLiteral("C"), QString::fromLatin1(code)},
                     {QStringLiteral("F"), fin}, {QStringLiteral("P"), per}});
        // No matching row gives an empty result and not a discount of 0; the next line turns it
        // into the empty text of the table.
        const auto d = ProductPolicyRule::discount(db.dm(), 2, QStringLiteral("A1"), Money::parse(value));
        QCOMPARE(d ? ProductPolicyRule::text(*d) : QString(), discount);
    }

    // The customer's last order of the product (never an earlier quote), on two labels.
    void lastOrderOnTwoLabels()
    {
        TestDb db;
        quoteShop(db);
        const auto order = [&](int n, const char* date) {
            db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) "
                                               "values (:P, 5, 2, :D)"),
                    {{QStringLiteral("P"), n}, {QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate)}});
        };
        // The quantity also serves as SEQ and ITEM, so lines of one order need different
        // quantities.
        const auto item = [&](int n, const char* colour, int qty, double price) {
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO) values (:P, 2, 1, 1, :C, "
                                               ":Q, :Q, 'A1', :Q, :U, 1000)"),
                    {{QStringLiteral("P"), n}, {QStringLiteral("C"), QString::fromLatin1(colour)},
                     {QStringLiteral("Q"), qty}, {QStringLiteral("U"), price}});
        };
        order(120, "2026-01-10");
        item(120, "AZUL", 5, 10);
        order(150, "2026-03-20");
        item(150, "AZUL", 6, 11);
        // Two lines of the same order: the quantity on the label is their sum, 6 + 1494 = 1.500,
        // and the price is that of this line, not the 11 of the AZUL line.
        item(150, "VERDE", 1494, 1234.5);
        order(160, "2026-04-01"); // later, without the product
        // a quote numbered like an order is no order of the customer
        db.exec(DbId::Main, QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                           "PRODUTO, QTDTOTAL) values (70, 2, 1, 1, '.', 1, 1, 'A1', 99)"));
        // Order 160 is newer but does not have A1, so 150 is the answer. The 99 pieces of the
        // quote's own line must not enter the quantity.
        const auto lp = LastPurchase::find(db.dm(), QStringLiteral("A1"), 5, 2, 150, kQuote);
        QVERIFY(lp);
        QCOMPARE(lp->labels(kQuote), (QStringList{QStringLiteral("Ult.Ped. 150 em: 20/03/2026"),
                                                  QStringLiteral("Preço: R$ 1.234,50     S/Ipi: R$ 1.000,00     Qtd.: 1.500")}));
        // The same purchase gives four labels for the order's kind. The split depends on the kind
        // passed here, not on the one used in find.
        QCOMPARE(lp->labels(SalesDocumentKind::order()).size(), 4);
        // Company 3 has no order of this customer, so the result is empty; the caller has to test
        // it before asking for labels.
        QVERIFY(!LastPurchase::find(db.dm(), QStringLiteral("A1"), 5, 3, 0, kQuote));
    }
};

KQ_REGISTER_TEST(TestQuoteItems, "test_quote_items");
#include "test_quote_items.moc"
