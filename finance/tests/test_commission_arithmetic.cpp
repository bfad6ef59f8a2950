// The commission arithmetic against the reference cases: each expected value worked out with
// halves to even, where half away from zero would give another cent or ten-thousandth.
#include "data/db_error.h"
#include "finance/commission_arithmetic.h"
#include "finance/posting_numbers.h"
#include "finance/receivable_instalments.h"
#include "finance/seller_rate.h"
#include "testsupport/test_main.h"

#include <QtTest>
#include <functional>

using namespace CommissionArithmetic;

namespace {
// Reads a literal in the field format, with a comma for decimals. It goes through fieldValue, so a
// literal that does not read throws DbError under the caption "T" instead of counting as 0 and
// letting a comparison pass by chance.
Money arithM(const char* text) { return PostingNumbers::fieldValue(QString::fromLatin1(text), QStringLiteral("T")); }
Money typedM(const QString& text) { return PostingNumbers::fieldValue(text, QStringLiteral("T")); }
// Four decimals without thousands points, so that a difference of one ten-thousandth shows up,
// which two decimals would hide.
QString arith4(Money m) { return m.toString(4, false); }

// An order of 1000 with 100 and 50 of taxes, so its base is 850 without them. The last figure is
// the list row's own percentage, left at 0 so that a test falls through to the company's rate
// unless it sets perComRep.
ListedOrder arithOrder1000()
{
    return {arithM("1000"), arithM("100"), arithM("50"), Money()};
}
}

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. Every
// test builds its inputs from literals and calls the arithmetic directly, so the tests share no
// state and can be reordered.
class TestCommissionArithmetic : public QObject {
    Q_OBJECT
private slots:
    void fieldTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: unreadable
        QTest::newRow("thousands and comma") << "1.234,56" << "1234,5600";
        // In these rows a point is taken only where it parts groups of three digits: "1.234" reads
        // as 1234, while "1234.56" and "1.2.3.4.5" do not read at all.
        QTest::newRow("point dropped, not a decimal") << "1.234" << "1234,0000";
        QTest::newRow("plain") << "5" << "5,0000";
        QTest::newRow("comma decimals") << "5,5" << "5,5000";
        QTest::newRow("points between single digits") << "1.2.3.4.5" << "";
        QTest::newRow("point as decimals") << "1234.56" << "";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("empty") << "" << "";
        // 0,00005 lies halfway between 0,0000 and 0,0001 and goes to the even 0,0000; rounding
        // away from zero would give 0,0001. The next row, halfway between 0,0001 and 0,0002, goes
        // up to the even 0,0002, which rules out plain cutting off.
        QTest::newRow("half to even") << "0,00005" << "0,0000";
        QTest::newRow("half to even up") << "0,00015" << "0,0002";
    }
    void fieldTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        // readField and fieldValue must agree on which texts read. They differ only on the empty
        // text: readField gives no value, fieldValue gives 0.
        const std::optional<Money> m = PostingNumbers::readField(text);
        QCOMPARE(m.has_value(), !value.isEmpty());
        if (m)
            QCOMPARE(arith4(*m), value);
        // a typed figure: empty is 0, a text that does not read is refused by its caption
        try {
            const Money typed = PostingNumbers::fieldValue(text, QStringLiteral("Valor Entregue"));
            QVERIFY(m || text.isEmpty());
            // For the empty text m holds nothing, so value_or supplies the 0 that fieldValue must
            // return.
            QCOMPARE(typed, m.value_or(Money()));
        } catch (const DbError& e) {
            // The empty text must not end up here, although readField gives no value for it
            // either.
            QVERIFY(!m && !text.isEmpty());
            QCOMPARE(e.message(), QStringLiteral("NÚMERO INVÁLIDO EM \"Valor Entregue\": ") + text);
        }
    }

    // A typed rate or delivered value that does not read is refused by its caption: never taken
    // for 0, so never replaced by the order's or the company's rate.
    void unreadTypedFiguresRefused_data()
    {
        QTest::addColumn<QString>("valEnt");
        QTest::addColumn<QString>("comPed");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        // Each row spoils one of the two typed figures and leaves the other readable, so the
        // caption in the message shows which figure was refused.
        QTest::newRow("rate, point decimals") << "100" << "2.5" << "Comissão do pedido" << "2.5";
        QTest::newRow("rate, two commas") << "100" << "1,2,3" << "Comissão do pedido" << "1,2,3";
        QTest::newRow("delivered, point decimals") << "1234.56" << "5" << "Valor Entregue" << "1234.56";
        QTest::newRow("delivered, letters") << "abc" << "5" << "Valor Entregue" << "abc";
    }
    void unreadTypedFiguresRefused()
    {
        QFETCH(QString, valEnt);
        QFETCH(QString, comPed);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // The list row's 3 % and the company's 4 % are both there to fall back on. If an
        // unreadable rate were taken for 0, one of them would step in, nothing would be thrown and
        // the test would fail.
        const ListedOrder listed{arithM("1000"), std::nullopt, std::nullopt, arithM("3")};
        const CompanyRules company{0, arithM("4"), {}, 0};
        const QString said = Money::unreadMessage(caption, text);
        // True only when the call throws a DbError with exactly the expected message. A call that
        // returns normally gives false.
        const auto refused = [&](const std::function<void()>& run) {
            try {
                run();
            } catch (const DbError& e) {
                return e.message() == said;
            }
            return false;
        };
        const PreviewInput in{valEnt, comPed, listed, company};
        QVERIFY(refused([&] { CommissionArithmetic::preview(in); }));
        // commissionTotal does not take the delivered value, so only the rows with a bad rate can
        // be refused there; previewRate is asked for the same rows.
        if (caption == u"Comissão do pedido") {
            QVERIFY(refused([&] { CommissionArithmetic::commissionTotal(listed, comPed, company); }));
            QVERIFY(refused([&] { CommissionArithmetic::previewRate(in); }));
        }
    }

    void shownFormats_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("money") << "1234,56" << PostingNumbers::kMoneyPattern << "1.234,56";
        // 0,125 is halfway between 0,12 and 0,13 and goes to the even cent 0,12. 0,135 in the next
        // row goes to 0,14.
        QTest::newRow("cent half to even") << "0,125" << PostingNumbers::kMoneyPattern << "0,12";
        QTest::newRow("cent half up to even") << "0,135" << PostingNumbers::kMoneyPattern << "0,14";
        // The percent pattern shows two decimals and no thousands point, unlike the money pattern;
        // the pieces pattern has the point but no decimals.
        QTest::newRow("percent") << "1234,5" << PostingNumbers::kPercentPattern << "1234,50";
        QTest::newRow("pieces") << "1234" << PostingNumbers::kPiecesPattern << "1.234";
    }
    void shownFormats()
    {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(PostingNumbers::formatted(typedM(value), pattern), shown);
    }

    // Whole-order commission, delivered commission and the preview.
    void wholeOrder()
    {
        // The first figure of CompanyRules decides the base: 1 takes the taxes off, 0 leaves them
        // in. At 5 % the order gives (1000 - 100 - 50) × 0,05 = 42,50 or 1000 × 0,05 = 50.
        CompanyRules withoutTaxes{1, Money(), {}, 0};
        CompanyRules withTaxes{0, Money(), {}, 0};
        QCOMPARE(commissionTotal(arithOrder1000(), QStringLiteral("5,00"), withoutTaxes), arithM("42,50"));
        QCOMPARE(commissionTotal(arithOrder1000(), QStringLiteral("5,00"), withTaxes), arithM("50"));
        // 30,73 × 0,005 = 0,15365: halves to even keeps 0,1536 (away from zero: 15,37)
        const ListedOrder odd{arithM("3073"), arithM("0"), arithM("0"), Money()};
        // The expected value also fixes the order of the steps. The product is rounded to four
        // decimals while still a hundredth of the result, and 0,1536 × 100 gives 15,36; 3073 ×
        // 0,005 worked out directly would be 15,365.
        QCOMPARE(commissionTotal(odd, QStringLiteral("0,50"), withTaxes), arithM("15,36"));
        // "5" is five percent, not a twentieth of one
        QCOMPARE(commissionTotal(arithOrder1000(), QStringLiteral("5"), withTaxes), arithM("50"));
        QCOMPARE(commissionTotal(arithOrder1000(), QStringLiteral("5,5"), withTaxes), arithM("55"));
        // no percentage typed: the list row's, then the company's; none at all: 0
        ListedOrder listed = arithOrder1000();
        listed.perComRep = arithM("2");
        // A typed "0" counts as no percentage, just like an empty field, so the list row's 2 % of
        // 1000 applies.
        QCOMPARE(commissionTotal(listed, QStringLiteral("0"), withTaxes), arithM("20"));
        QCOMPARE(commissionTotal(arithOrder1000(), QString(), CompanyRules{0, arithM("3"), {}, 0}), arithM("30"));
        QVERIFY(commissionTotal(arithOrder1000(), QString(), withTaxes).isZero());

        // The order carries its own rate of 5 %, which deliveredCommission uses. A delivery of 600
        // out of 1000 takes the same share of the untaxed 850, which is 510, and 5 % of that is
        // 25,50; with taxes left in it is 600 × 0,05 = 30.
        OrderValues order{arithM("1000"), Money(), arithM("100"), arithM("50"), arithM("5"), Money(), {}};
        QCOMPARE(deliveredCommission(arithM("600"), order, withoutTaxes), arithM("25,50"));
        QCOMPARE(deliveredCommission(arithM("600"), order, withTaxes), arithM("30"));
        // Here the list row's 2 % goes before the 5 % held in the order values: 850 × 0,02 = 17.
        QCOMPARE(orderCommission(arithM("1000"), order, listed, withoutTaxes), arithM("17"));
    }

    void preview_data()
    {
        QTest::addColumn<int>("comIpi");
        QTest::addColumn<QString>("soma");
        QTest::addColumn<QString>("base");
        // The delivery is 500 of an order of 1000 with 100 of taxes. Without taxes its base is
        // 450, so 10 % gives 45; the company's 20 % then comes off the base shown, 450 - 90 = 360,
        // but not off the commission. With taxes the same steps give 50 and 400.
        QTest::newRow("without taxes") << 1 << "45,0000" << "360,0000";
        QTest::newRow("with taxes") << 0 << "50,0000" << "400,0000";
    }
    void preview()
    {
        QFETCH(int, comIpi);
        QFETCH(QString, soma);
        QFETCH(QString, base);
        // The typed 10 % settles the rate, so the products' rates are not consulted and byItems
        // must stay false.
        PreviewInput in{QStringLiteral("500,00"), QStringLiteral("10"),
                        {arithM("1000"), arithM("50"), arithM("50"), Money()},
                        {comIpi, Money(), arithM("20"), 0}};
        const Preview p = CommissionArithmetic::preview(in);
        QCOMPARE(arith4(p.somaComissao), soma);
        QCOMPARE(arith4(p.totPedSemImp), base);
        // calCom is the plain 10 % of the 500 delivered, with the taxes left in, so it is the same
        // in both rows.
        QCOMPARE(arith4(p.calCom), QStringLiteral("50,0000"));
        QVERIFY(!p.byItems);
    }

    // No percentage anywhere: the products' rates over the whole order, prorated by the
    // delivered share (the factor is the whole order, so it is never 0).
    void previewByProducts()
    {
        PreviewInput in{QStringLiteral("250"), QString(), {arithM("1000"), arithM("0"), arithM("0"), Money()},
                        {0, Money(), {}, 0}};
        // A rate of 0 from every source is the condition for going by the products, so it is
        // checked before the preview itself.
        QVERIFY(previewRate(in).isZero());
        // Only the first line earns: 10 % of 600 is 60. The line of 400 has no rate and adds
        // neither commission nor base, so the base stays at 600. That base is for the whole order,
        // while the commission is cut to the 250 delivered out of 1000.
        const QList<ItemLine> lines{{arithM("600"), arithM("6"), arithM("100"), {}, {}, arithM("10")},
                                    {arithM("400"), arithM("4"), arithM("100"), {}, {}, std::nullopt},
                                    {arithM("0"), arithM("1"), arithM("1"), {}, {}, arithM("0")}};
        const Preview p = CommissionArithmetic::preview(in, lines);
        QVERIFY(p.byItems);
        QCOMPARE(p.somaComissao, arithM("15")); // 60 × 25 %
        QCOMPARE(p.totPedSemImp, arithM("600"));
        // without taxes: the line's IPI and ST come off its base
        const QList<ItemLine> taxed{{arithM("110"), arithM("10"), arithM("10"), arithM("10"), arithM("0"), arithM("10")}};
        QCOMPARE(itemCommission(taxed, 1).commission, arithM("10"));
    }

    void typedAndSeller()
    {
        TypedSplit s = typedSplit(arithM("100"), arithM("30"), arithM("30"));
        QCOMPARE(s.later, arithM("70"));
        QCOMPARE(s.onInvoicing, arithM("30"));
        // The seller gets 0,30 of each part of the split: 70 × 0,30 = 21 later and 30 × 0,30 = 9
        // on invoicing, together the 30 in comissaoVendedor. calCom2 adds the later part to the 5
        // already paid: 21 + 5 = 26.
        SellerInput in{arithM("0,30"), s, arithM("100"), arithM("5"), 0, 0, {0, Money(), arithM("30"), 0}};
        const SellerPart part = sellerPart(in);
        QCOMPARE(part.sellerCommission, arithM("21"));
        QCOMPARE(part.onInvoicing, arithM("9"));
        QCOMPARE(part.calCom2, arithM("26"));
        QCOMPARE(part.comissaoVendedor, arithM("30"));
        // released at the customer's payments: nothing now, the paid total still grows
        in.company = {0, Money(), arithM("0"), 1};
        in.split = typedSplit(arithM("100"), arithM("0"), {});
        const SellerPart held = sellerPart(in);
        QVERIFY(held.sellerCommission.isZero());
        // The whole 100 is now left for later, so the paid total grows by 100 × 0,30 to 5 + 30 =
        // 35, even though the commission to post is 0.
        QCOMPARE(held.calCom2, arithM("35"));
        // The seller's own flag overrides the company's hold, and the 30 is given at once.
        in.sellerConCom = 1;
        QCOMPARE(sellerPart(in).sellerCommission, arithM("30"));

        // Both ends of the range come out alike: a share of 100 at rate 5 and a share of 0 at rate
        // 100 each leave the whole commission for later and nothing on invoicing.
        for (const auto& [fat, rate] : {std::pair{std::optional(arithM("100")), std::optional(arithM("5"))},
                                        std::pair{std::optional(arithM("0")), std::optional(arithM("100"))}}) {
            const TypedSplit all = typedSplit(arithM("100"), fat, rate);
            QCOMPARE(all.later, arithM("100"));
            QVERIFY(all.onInvoicing.isZero());
        }
        QCOMPARE(typedSplit(arithM("100"), std::nullopt, std::nullopt).later, arithM("100"));
    }

    void split()
    {
        // The seller's own part is 50 × 0,5 = 25. The shares are taken from 70 × 0,5 = 35: 50 % is
        // 17,5, 30 % is 10,5, and a partner without a percentage gets 0 but keeps a place in the
        // list.
        const SplitPart p = splitPart(arithM("50"), arithM("70"), arithM("0,5"),
                                      {{7, arithM("50")}, {8, arithM("30")}, {9, std::nullopt}}, 0, arithM("1"));
        QCOMPARE(p.comissaoVendedor, arithM("25"));
        QCOMPARE(p.shares.size(), 3);
        QCOMPARE(p.shares[0].share, arithM("17,5"));
        QCOMPARE(p.shares[1].share, arithM("10,5"));
        QVERIFY(p.shares[2].share.isZero());
        // The paid total runs on from share to share, starting at the 1 passed in: 1 + 17,5 + 10,5
        // = 29 at the last one.
        QCOMPARE(p.shares[2].comissaoPagaVendedor, arithM("29"));
        // With the flag at 1 the shares are held at 0. Looping over the member of the returned
        // value keeps the whole temporary alive until the loop ends.
        for (const SplitShare& s : splitPart(arithM("50"), arithM("70"), arithM("0,5"), {{7, arithM("50")}}, 1, {}).shares)
            QVERIFY(s.share.isZero());
    }

    void balances_data()
    {
        QTest::addColumn<QString>("delivered");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("comTot");
        QTest::addColumn<QString>("saldo"); // order's commission balance before
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fraction");
        QTest::addColumn<QString>("balance0");
        QTest::addColumn<QString>("balance1");
        // balance0 and balance1 are the results for pagCom 0 and 1. Here 400 of 1000 is 0,4; of
        // the commission of 50, one balance keeps 30 and the other 20.
        QTest::newRow("first of 1000") << "400" << "1000" << "0" << "50" << "0" << "20" << "0,4000" << "30,0000" << "20,0000";
        // The fraction is rounded to four decimals before it is used, so the figures are 45 ×
        // 0,3333 = 14,9985 and 45 - 14,9985 = 30,0015, not 15 and 30.
        QTest::newRow("thirds") << "300" << "900" << "0" << "45" << "0" << "0" << "0,3333" << "30,0015" << "14,9985";
        // The fraction is taken of what was still open: 15 / (1000 - 400) = 0,025. The earlier
        // balance of 40 loses the typed 15 for pagCom 0 and stays at 40 for pagCom 1.
        QTest::newRow("second invoice") << "15" << "1000" << "400" << "50" << "40" << "15" << "0,0250" << "25,0000" << "40,0000";
        // Nothing is open after 1000 of 1000, so the divisor would be 0; the fraction must come
        // out as 0.
        QTest::newRow("nothing left") << "10" << "1000" << "1000" << "50" << "0" << "0" << "0,0000" << "0,0000" << "50,0000";
    }
    void balances()
    {
        QFETCH(QString, delivered);
        QFETCH(QString, value);
        QFETCH(QString, before);
        QFETCH(QString, comTot);
        QFETCH(QString, saldo);
        QFETCH(QString, typed);
        QFETCH(QString, fraction);
        QFETCH(QString, balance0);
        QFETCH(QString, balance1);
        // The fraction comes first because commissionBalance takes it as an input; both values of
        // pagCom are then tried on the same one.
        const Money f = deliveredFraction(typedM(delivered), typedM(value),
                                          typedM(before));
        QCOMPARE(arith4(f), fraction);
        const auto b = [&](int pagCom) {
            return commissionBalance(pagCom, typedM(saldo), typedM(typed),
                                     typedM(comTot), f);
        };
        QCOMPARE(arith4(b(0).saldoComissao), balance0);
        QCOMPARE(arith4(b(1).saldoComissao), balance1);
    }

    void orderBalances()
    {
        QCOMPARE(orderBalance(arithM("1000"), arithM("0"), arithM("400")), arithM("600"));
        // 1000 - 400 - 700 would be -100; an order delivered beyond its value has a balance of 0,
        // not a negative one.
        QVERIFY(orderBalance(arithM("1000"), arithM("400"), arithM("700")).isZero());
        QVERIFY(balanceCounts(arithM("1")));
        QVERIFY(!balanceCounts(arithM("0,75")));
    }

    void sellerChains_data()
    {
        QTest::addColumn<int>("chain"); // 0 panel entry, 1 seller field, 2 posting, 3 settlement
        QTest::addColumn<bool>("emptyOrder");
        QTest::addColumn<QString>("rate");
        // order 2, company × seller 4, customer any company 6, customer and company 8, seller 10
        QTest::newRow("entry: the order's own") << 0 << false << "2";
        QTest::newRow("entry: order empty, the tables") << 0 << true << "8";
        QTest::newRow("seller field: the tables over the order") << 1 << false << "8";
        QTest::newRow("posting: the order's last") << 2 << false << "2";
        QTest::newRow("posting: order empty skipped") << 2 << true << "8";
        QTest::newRow("settlement: the order's first") << 3 << false << "2";
        QTest::newRow("settlement: order empty, customer's") << 3 << true << "8";
    }
    void sellerChains()
    {
        QFETCH(int, chain);
        QFETCH(bool, emptyOrder);
        QFETCH(QString, rate);
        SellerRate::Facts f;
        // The first figure says that a row was found, the second is its percentage, the third its
        // release flag. An empty order is a found row without a percentage, which is not the same
        // as no row.
        f.order = {true, emptyOrder ? std::nullopt : std::optional(arithM("2")), {}};
        f.companySeller = {true, arithM("4"), 1};
        f.customerAnyCompany = {true, arithM("6"), {}};
        f.customerCompany = {true, arithM("8"), 0};
        f.seller = {true, arithM("10"), {}};
        // The order must match the chain numbers used in the rows, since the number is the index.
        const SellerRate::Chain* chains[] = {&SellerRate::panelEntry(), &SellerRate::sellerField(), &SellerRate::posting(),
                                             &SellerRate::settlement()};
        QCOMPARE(SellerRate::resolve(*chains[chain], f), typedM(rate));
        // Company × seller says 1 but customer and company says 0, and the more specific row
        // decides.
        QCOMPARE(SellerRate::releaseFlag(f), 0);
    }

    void sellerChainFallbacks()
    {
        SellerRate::Facts f;
        f.order = {true, arithM("0"), {}};
        f.seller = {true, arithM("10"), {}};
        // The two panel chains pass over a 0 as if no rate were given and go on to the seller's
        // 10.
        QCOMPARE(SellerRate::resolve(SellerRate::panelEntry(), f), arithM("10"));
        QCOMPARE(SellerRate::resolve(SellerRate::sellerField(), f), arithM("10"));
        // the posting takes the order's 0 over the seller's 10; settlement the first value, 0
        QVERIFY(SellerRate::resolve(SellerRate::posting(), f).isZero());
        QVERIFY(SellerRate::resolve(SellerRate::settlement(), f).isZero());
        f.companySeller = {true, std::nullopt, 1};
        // a found row with an empty percentage counts as 0 where the panel reads it
        QCOMPARE(SellerRate::resolve(SellerRate::panelEntry(), f), arithM("10"));
        // The flag is read from the company × seller row even though its percentage is empty.
        QCOMPARE(SellerRate::releaseFlag(f), 1);
        // With no row found anywhere the rate is 0, not an error.
        QVERIFY(SellerRate::resolve(SellerRate::posting(), SellerRate::Facts{}).isZero());
    }

    void conditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QList<int>>("days");
        QTest::newRow("slashes") << "30/60/90" << QList<int>{30, 60, 90};
        QTest::newRow("blanks and DD") << "30 60 90 DD" << QList<int>{30, 60, 90};
        QTest::newRow("dias") << "28 DIAS" << QList<int>{28};
        QTest::newRow("blanks around the slash") << "30 / 60" << QList<int>{30, 60};
        QTest::newRow("letters only") << "A VISTA" << QList<int>{};
        // A letter between digits is dropped and the digits close up, so "3X0" gives one term of
        // 30 days, not 3 and 0.
        QTest::newRow("skipped inside a group") << "3X0" << QList<int>{30};
        // A group too long to be a number of days gives -1 in its place, so the list still has one
        // entry for it.
        QTest::newRow("too long") << "1234567" << QList<int>{-1};
    }
    void conditions()
    {
        QFETCH(QString, condition);
        QFETCH(QList<int>, days);
        QCOMPARE(ReceivableInstalments::conditionDays(condition), days);
    }

    void instalments_data()
    {
        QTest::addColumn<QString>("valEnt");
        QTest::addColumn<QString>("valorPd");
        QTest::addColumn<QString>("perComFat");
        QTest::addColumn<QString>("perAju");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("value");
        QTest::newRow("300 in three") << "300" << "0" << "0" << "0" << "30/60/90" << "100,0000";
        // Every instalment is the same rounded value. The three add up to 99,9999, and the last
        // one does not take up the difference.
        QTest::newRow("100 in three") << "100" << "0" << "0" << "0" << "30/60/90" << "33,3333";
        // When ValorPd is given it replaces the delivered value: 1000 less 20 % is 800, and 800 /
        // 3 = 266,6667.
        QTest::newRow("ValorPd less the invoicing share") << "300" << "1000" << "20" << "0" << "30/60/90" << "266,6667";
        // 10,0001 / 2 = 5,00005 is a tie and goes to the even 5,0000.
        QTest::newRow("half to even") << "10,0001" << "0" << "0" << "0" << "30/60" << "5,0000";
        // PerAju 50 leaves half of the 300, and 150 / 2 = 75.
        QTest::newRow("PerAju") << "300" << "0" << "0" << "50" << "30/60" << "75,0000";
    }
    void instalments()
    {
        QFETCH(QString, valEnt);
        QFETCH(QString, valorPd);
        QFETCH(QString, perComFat);
        QFETCH(QString, perAju);
        QFETCH(QString, condition);
        QFETCH(QString, value);
        ReceivableInstalments::PlanInput in{arithM(valEnt.toLatin1()), arithM(valorPd.toLatin1()), arithM(perComFat.toLatin1()),
                                            arithM(perAju.toLatin1()), condition, QDate(2025, 1, 10), QStringLiteral("77")};
        const auto plan = ReceivableInstalments::plan(in);
        // One instalment for each term of the condition. This check also protects last() below,
        // which needs a plan that is not empty.
        QCOMPARE(plan.size(), ReceivableInstalments::conditionDays(condition).size());
        for (const auto& i : plan)
            QCOMPARE(arith4(i.value), value);
        QCOMPARE(plan.last().title, QStringLiteral("77/%1").arg(plan.size()));
    }

    void dueDates()
    {
        ReceivableInstalments::PlanInput in{arithM("300"), {}, {}, {}, QStringLiteral("30/60/90"), QDate(2025, 1, 10),
                                            QStringLiteral("512-1")};
        const auto plan = ReceivableInstalments::plan(in);
        QCOMPARE(plan.size(), 3);
        // Each term counts from the invoice date and not from the previous due date: 10 January
        // plus 30, 60 and 90 days.
        QCOMPARE(plan[0].due, QDate(2025, 2, 9));
        QCOMPARE(plan[1].due, QDate(2025, 3, 11));
        QCOMPARE(plan[2].due, QDate(2025, 4, 10));
        QCOMPARE(plan[0].title, QStringLiteral("512-1/1"));
        in.nf.clear();
        QVERIFY(ReceivableInstalments::plan(in).isEmpty());
        // The number is put back before the value is cleared, so each of the two reasons for an
        // empty plan is tried alone.
        in.nf = QStringLiteral("1");
        in.valEnt = Money();
        QVERIFY(ReceivableInstalments::plan(in).isEmpty());
    }

    void noticeName()
    {
        const QDateTime at(QDate(2025, 3, 4), QTime(9, 8, 7));
        QCOMPARE(ReceivableInstalments::noticeBaseName(QStringLiteral("JOSE DA SILVA"), at),
                 QStringLiteral("TitCob_JOSE_DA_SILVA_04032025_090807"));
        const QString many = ReceivableInstalments::noticeBaseName(QStringLiteral("A B C D E F G H I J K L M N"), at);
        QCOMPARE(many.count(u' '), 2); // only the first twelve blanks become "_"
        // A separator left in the name would turn it into a path to another folder, so both kinds
        // must be gone while the prefix stays.
        const QString unsafe = ReceivableInstalments::noticeBaseName(QStringLiteral("../../etc/X"), at);
        QVERIFY(!unsafe.contains(u'/'));
        QVERIFY(!unsafe.contains(u'\\'));
        QVERIFY(unsafe.startsWith(QStringLiteral("TitCob_")));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp; without it
// the class's meta-object code would not be linked.
KQ_REGISTER_TEST(TestCommissionArithmetic, "test_commission_arithmetic");
#include "test_commission_arithmetic.moc"
