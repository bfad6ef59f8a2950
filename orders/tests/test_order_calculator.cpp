// Load, calculate and store on real database files: the rows and totals written, the flags of
// the window's callers, the phone-order recalculation and the single transaction.
#include "orders/service/order_calculate.h"
#include "data/db_error.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
// The statements below write 77 and 2 out in their text, so a change here has to be made there
// too.
const int kCalcOrder = 77;
const int kCompany = 2;

// Declared ahead because seedCalculator, which wraps it, comes first.
void seedRows(TestDb& db, bool outlet, bool items);
void seedCalculator(TestDb& db, bool outlet = false, bool items = true)
{
    // A QFAIL in a helper would return from the helper alone and let the test go on with missing
    // rows. qFatal ends the program with the database's message instead.
    try {
        seedRows(db, outlet, items);
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}
void seedRows(TestDb& db, bool outlet, bool items)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    // ATIVADO 3 makes the product an outlet one, whose discounts the calculation refuses; 1 is an
    // ordinary product.
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, ATIVADO) values (2, 1, 1, 'REF1', :A)"),
            {{QStringLiteral("A"), outlet ? 3 : 1}});
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF) values (77, 5, 2, 0)"));
    // Left out by the tests that need an empty order or insert an item of their own.
    if (items) {
        // 2 pieces at 100 with 10 % on the item, followed by the chain of 10 % and 5 % below: 100,
        // 90, 81, 76,95. The total is 153,9, and most figures expected in these tests start from
        // there.
        db.exec(DbId::Main, QStringLiteral(
            "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
            "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (77, 2, 1, 1, 'AZUL', 1, 1, 'REF1', 2, 2, 100, 10, 0, 0)"));
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (77, 1, 'REF1', 'AZUL', 1, 10)"));
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (77, 1, 'REF1', 'AZUL', 2, 5)"));
    }
}

// What the database holds after a calculation, as opposed to the result object the call returns. A
// test compares both where they may differ, as when nothing is to be written.
struct Stored {
    // unit and total come from item 1; value, totDes and quantity come from the order's header.
    Money unit, total, value, totDes, quantity;
    // des is the item's chain as text and desMul the order's final discounts, both with a blank
    // after each percentage.
    QString des, desMul;
};

// A price that was never stored reads as zero, and the tests take a zero here as the sign that
// nothing was written.
Stored stored(TestDb& db)
{
    Stored s;
    s.unit = Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select PRECOUNITARIO from IMPPED where PEDIDO = 77 and ITEM = 1")));
    s.total = Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select PRECOTOTAL from IMPPED where PEDIDO = 77 and ITEM = 1")));
    s.des = db.scalar(DbId::Main, QStringLiteral("select DES from IMPPED where PEDIDO = 77 and ITEM = 1")).toString();
    s.value = Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 77")));
    s.totDes = Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select TOTDES from CAPPED where PEDIDO = 77")));
    s.quantity = Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select QTDTOTAL from CAPPED where PEDIDO = 77")));
    s.desMul = db.scalar(DbId::Main, QStringLiteral("select DESMUL from CAPPED where PEDIDO = 77")).toString();
    return s;
}

// Amounts are written with a decimal comma, as in "76,95", and parsed straight to Money without
// passing through a double.
Money calcMoney(const char* text) { return Money::parse(QString::fromLatin1(text)); }
}

class TestOrderCalculator : public QObject {
    Q_OBJECT
private slots:
    void finalDiscount_data()
    {
        QTest::addColumn<bool>("incItens");
        QTest::addColumn<Money>("unit");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("totPed");
        QTest::addColumn<Money>("value");
        // The final 10 % is taken from the unit price: 76,95 becomes 69,255, and two pieces give
        // 138,51 throughout.
        QTest::newRow("in the prices") << false << calcMoney("69,255") << calcMoney("138,51") << calcMoney("138,51") << calcMoney("138,51");
        // The prices keep 76,95 and 153,9, and the 10 % comes off at the end. The stored value is
        // again 138,51, but totPed stays at the sum before that discount.
        QTest::newRow("on the total") << true << calcMoney("76,95") << calcMoney("153,9") << calcMoney("153,9") << calcMoney("138,51");
    }
    // Twice: the second run reads what the first stored and changes nothing.
    void finalDiscount()
    {
        QFETCH(bool, incItens);
        QFETCH(Money, unit);
        QFETCH(Money, total);
        QFETCH(Money, totPed);
        QFETCH(Money, value);
        TestDb db;
        seedCalculator(db);
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (77, 1, 10)"));
        MessageRecorder rec;
        // The switch is stored for the company and not passed in the request; the calculation
        // reads it from there.
        CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) { o.setDescontoSobreTotal(incItens); });
        CalculateOrderRequest req{kCalcOrder, kCompany};
        int backups = 0;
        for (int run = 0; run < 2; ++run) {
            const auto out = CalculateOrder(db.dm(), req, [&](const OrderCalcResult&) { ++backups; });
            QVERIFY(out.ran);
            QCOMPARE(out.result.totPed, totPed);
            const Stored s = stored(db);
            QCOMPARE(s.unit, unit);
            QCOMPARE(s.total, total);
            QCOMPARE(s.value, value);
            // The discount total is 200 - 138,51 wherever the final 10 % was taken, so both data
            // rows share it.
            QCOMPARE(s.totDes, calcMoney("61,49"));
            QCOMPARE(s.quantity, calcMoney("2"));
            // The text lists the chain's 10 and 5. The 10 % typed on the item lowers the price but
            // has no place in it.
            QCOMPARE(s.des, QStringLiteral("10% 5% "));
            QCOMPARE(s.desMul, QStringLiteral("10% "));
        }
        // The callback is called once for each run that stores and shows its closing message.
        QCOMPARE(backups, 2);
        QCOMPARE(rec.texts(), QStringList({QStringLiteral("Cálculo efetuado!!"), QStringLiteral("Cálculo efetuado!!")}));
    }

    void flags_data()
    {
        QTest::addColumn<bool>("agilizar");
        QTest::addColumn<int>("semMen");
        QTest::addColumn<int>("retItem");
        QTest::addColumn<bool>("outlet");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("backups");
        QTest::addColumn<QStringList>("messages");
        const QString done = QStringLiteral("Cálculo efetuado!!");
        const QString out = QStringLiteral(" Item: 1 COM DESCONTO INDEVIDO REF1");
        // There is one item, yet two item messages and a count of 2: the figure follows the
        // messages and not the items.
        const QString count = QStringLiteral("Encontrado(s) 2 Produtos que não podem ser aplicdo desconto");
        // The shortcut leaves before the calculation, so even an outlet product brings no message
        // and nothing is stored.
        QTest::newRow("Agilizar") << true << 0 << 0 << true << false << 0 << QStringList();
        // Calculates and returns the total but stores nothing, shows no closing message and makes
        // no copy.
        QTest::newRow("RetItem 9") << false << 0 << 9 << false << false << 0 << QStringList();
        // Stores the result without closing message or copy. Value 2 in the next row brings the
        // message back, still without the copy.
        QTest::newRow("SemMen 1") << false << 1 << 0 << false << true << 0 << QStringList();
        QTest::newRow("SemMen 2 no copy") << false << 2 << 0 << false << true << 0 << QStringList{done};
        QTest::newRow("outlet") << false << 0 << 0 << true << true << 1 << QStringList{out, out, count, done};
        // Both flags together: nothing is stored and there is no closing message, but the outlet
        // messages and their count are shown all the same.
        QTest::newRow("outlet silent, RetItem 9") << false << 1 << 9 << true << false << 0 << QStringList{out, out, count};
    }
    void flags()
    {
        QFETCH(bool, agilizar);
        QFETCH(int, semMen);
        QFETCH(int, retItem);
        QFETCH(bool, outlet);
        QFETCH(bool, written);
        QFETCH(int, backups);
        QFETCH(QStringList, messages);
        TestDb db;
        seedCalculator(db, outlet);
        MessageRecorder rec;
        CalculateOrderRequest req{kCalcOrder, kCompany};
        req.agilizar = agilizar;
        req.semMen = semMen;
        req.retItem = retItem;
        int copies = 0;
        const auto res = CalculateOrder(db.dm(), req, [&](const OrderCalcResult&) { ++copies; });
        QCOMPARE(res.ran, !agilizar);
        QCOMPARE(copies, backups);
        QCOMPARE(rec.texts(), messages);
        const Stored s = stored(db);
        // In runs that must not write, the seeded header and item are still without value and
        // price.
        QCOMPARE(s.value.isZero(), !written);
        QCOMPARE(s.unit.isZero(), !written);
        // The outlet price stays at the typed 100, because the three discounts are refused.
        if (written)
            QCOMPARE(s.unit, outlet ? calcMoney("100") : calcMoney("76,95"));
        // Checked also where nothing was stored: with retItem 9 the total is still returned, 153,9
        // or 2 x 100 for the outlet product.
        if (!agilizar)
            QCOMPARE(res.result.totPed, outlet ? calcMoney("200") : calcMoney("153,9"));
    }

    void taxesAndPositions_data()
    {
        QTest::addColumn<QString>("options15");
        QTest::addColumn<QString>("options37");
        QTest::addColumn<bool>("si");
        QTest::addColumn<bool>("sb");
        QTest::addColumn<QString>("ipiIncide");
        QTest::addColumn<int>("sitIpi");
        QTest::addColumn<Money>("unit");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("value");
        // Figures from order_calc_reference.py (ST of 84,645 at 5 % is a tie the double sends down).
        QTest::newRow("taxes") << "0" << "0" << false << false << "N" << 0 << calcMoney("88,8772") << calcMoney("177,7544") << calcMoney("177,7544");
        // Position 15 keeps the taxes out of the item's unit price and total, while the order's
        // value still includes them.
        QTest::newRow("position 15") << "1" << "0" << false << false << "N" << 0 << calcMoney("76,95") << calcMoney("153,9") << calcMoney("177,7544");
        // Position 37 keeps them out of the unit price alone; the item's total has them.
        QTest::newRow("position 37") << "0" << "1" << false << false << "N" << 0 << calcMoney("76,95") << calcMoney("177,7544") << calcMoney("177,7544");
        // Without IPI the 5 % is taken on 76,95 itself, giving 80,7975. The IpiIncide 'S' row
        // reaches the same figures through the supplier.
        QTest::newRow("SI") << "0" << "0" << true << false << "N" << 0 << calcMoney("80,7975") << calcMoney("161,595") << calcMoney("161,595");
        // Without the second tax just the 10 % is added: 76,95 becomes 84,645, and two pieces give
        // 169,29.
        QTest::newRow("SB") << "0" << "0" << false << true << "N" << 0 << calcMoney("84,645") << calcMoney("169,29") << calcMoney("169,29");
        QTest::newRow("IpiIncide") << "0" << "0" << false << false << "S" << 0 << calcMoney("80,7975") << calcMoney("161,595") << calcMoney("161,595");
        // An exempt customer pays neither tax, although both rates are on the item.
        QTest::newRow("exempt") << "0" << "0" << false << false << "N" << 1 << calcMoney("76,95") << calcMoney("153,9") << calcMoney("153,9");
    }
    void taxesAndPositions()
    {
        QFETCH(QString, options15);
        QFETCH(QString, options37);
        QFETCH(bool, si);
        QFETCH(bool, sb);
        QFETCH(QString, ipiIncide);
        QFETCH(int, sitIpi);
        QFETCH(Money, unit);
        QFETCH(Money, total);
        QFETCH(Money, value);
        TestDb db;
        seedCalculator(db);
        // 10 % is added first and 5 % is taken on the sum: 76,95 becomes 84,645, then 88,8772.
        // There is one item, so no where clause is needed.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set IPIPER = 10, SUBTRI = 5"));
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set SITIPI = :S"), {{QStringLiteral("S"), sitIpi}});
        db.exec(DbId::Trans, QStringLiteral("update REPRES set IPIINCIDE = :I"), {{QStringLiteral("I"), ipiIncide}});
        QString opt(70, u'0');
        // Index 14 is position 15 and index 36 is position 37: option positions count from 1, the
        // string from 0.
        opt[14] = options15.at(0);
        opt[36] = options37.at(0);
        // Inserted before the update below, which then has to change its own two switches and keep
        // the positions set here; the rows for 15 and 37 would fail otherwise.
        db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"), {{QStringLiteral("P"), opt}});
        MessageRecorder rec;
        CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) {
            o.setSemIpi(si);
            o.setSemSubTributaria(sb);
        });
        CalculateOrderRequest req{kCalcOrder, kCompany};
        req.semMen = 1;
        CalculateOrder(db.dm(), req);
        const Stored s = stored(db);
        QCOMPARE(s.unit, unit);
        QCOMPARE(s.total, total);
        QCOMPARE(s.value, value);
    }

    void noItems()
    {
        TestDb db;
        seedCalculator(db, false, false);
        // Old totals are put in on purpose. An order without items has to overwrite them with
        // zeros, not leave them standing.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORPEDIDO = 9, TOTDES = 9, QTDTOTAL = 9 where PEDIDO = 77"));
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (77, 1, 7.5)"));
        MessageRecorder rec;
        CalculateOrder(db.dm(), CalculateOrderRequest{kCalcOrder, kCompany});
        const Stored s = stored(db);
        QVERIFY(s.value.isZero());
        QVERIFY(s.totDes.isZero());
        QVERIFY(s.quantity.isZero());
        // The final discount's text is written even when there is nothing to discount, with a
        // decimal comma.
        QCOMPARE(s.desMul, QStringLiteral("7,5% "));
        // Called directly, the calculation of an empty order still ends with its usual message.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Cálculo efetuado!!")});
    }

    // A failure while writing the totals leaves the items as they were: one transaction.
    void failedSaveChangesNothing()
    {
        TestDb db;
        seedCalculator(db);
        // The exception has to exist before the trigger that names it can be created.
        db.exec(DbId::Main, QStringLiteral("create exception E_CALC_TEST 'falha'"));
        // Fires just when a positive order value is written. The 153,9 of this order sets it off,
        // while an update that leaves the value empty or 0 goes through.
        db.exec(DbId::Main, QStringLiteral(
            "create trigger T_CALC_TEST for CAPPED before update as begin if (new.VALORPEDIDO > 0) then exception E_CALC_TEST; end"));
        MessageRecorder rec;
        QVERIFY_THROWS_EXCEPTION(DbError, CalculateOrder(db.dm(), CalculateOrderRequest{kCalcOrder, kCompany}));
        const Stored s = stored(db);
        // No price and no discount text on the item: whatever the run had written to it was rolled
        // back together with the failed header.
        QVERIFY(s.unit.isZero());
        QVERIFY(s.des.isEmpty());
        QVERIFY(!rec.contains(QStringLiteral("Cálculo efetuado!!")));
    }

    void importedOrder_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<Money>("unit");
        QTest::addColumn<Money>("value");
        QTest::addColumn<Money>("totDes");
        QTest::addColumn<bool>("onTotal");
        // 2 x 100 is 200, and the final 10 % leaves 180 with 20 as discount. The item keeps its
        // full price of 100, and the company's discount-on-total switch is on afterwards.
        QTest::newRow("flag 0") << 0 << calcMoney("100") << calcMoney("180") << calcMoney("20") << true;
        // The header gets the same 180 and 20, but the item's stored price is not touched and the
        // switch stays off.
        QTest::newRow("flag 1: items kept") << 1 << calcMoney("0") << calcMoney("180") << calcMoney("20") << false;
    }
    void importedOrder()
    {
        QFETCH(int, flag);
        QFETCH(Money, unit);
        QFETCH(Money, value);
        QFETCH(Money, totDes);
        QFETCH(bool, onTotal);
        TestDb db;
        seedCalculator(db, false, false);
        // Unlike the seeded item, this one has no sizes, item discount or tax rates: those columns
        // are left out, and the quantity comes from QTDTOTAL alone.
        db.exec(DbId::Main, QStringLiteral(
            "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO) "
            "values (77, 2, 1, 1, 'AZUL', 1, 1, 'REF1', 2, 100)"));
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (77, 1, 10)"));
        QString opt(70, u'0');
        opt[14] = u'1'; // the registry's switch: stored prices without taxes
        db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"), {{QStringLiteral("P"), opt}});
        MessageRecorder rec;
        RecalculateImportedOrder(db.dm(), kCalcOrder, flag, kCompany);
        const Stored s = stored(db);
        QCOMPARE(s.unit, unit);
        // With flag 1 the item is not rewritten, so there is no total to compare.
        if (flag == 0)
            QCOMPARE(s.total, calcMoney("200"));
        QCOMPARE(s.value, value);
        QCOMPARE(s.totDes, totDes);
        // Read from the database after the call, because the recalculation may change the
        // company's stored options. at(15) counts from 1 and is the character set through opt[14].
        const CompanyOptions after = CompanyOptions::read(db.dm(), kCompany);
        QCOMPARE(after.at(15), QChar(u'1')); // the registry's position is kept
        QCOMPARE(after.descontoSobreTotal(), onTotal);
        // This path shows no message at all, not even the closing one.
        QVERIFY(rec.texts().isEmpty());
    }
};

KQ_REGISTER_TEST(TestOrderCalculator, "test_order_calculator");
#include "test_order_calculator.moc"
