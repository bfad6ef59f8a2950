// The best-seller and launch lists against a build that follows the stored orders one by
// one, on six seeded months; the lists' filter, order and marks; group prices.
#include "orders/store/purchase_ranking.h"
#include "testsupport/test_main.h"

#include "item_panels_fixture.h"

#include <QRandomGenerator>

using namespace panelsfx;

namespace {
// Seeds a test database with dated orders or quotes, runs PurchaseRanking on it and compares the
// outcome with perOrder, a slow reference that walks the stored documents one at a time. Both
// sides pass through sorted and dump, so they meet as text in product order. Dates hang on one
// fixed day, which keeps the six-month window at 15/12/2025 to 15/06/2026 whatever day the tests
// run. The other cases use small hand-made orders for single rules, or feed rows straight to
// QuickList with no database. A test that needs a database builds its own, so none relies on
// another's data.
const QDate kToday(2026, 6, 15);

// A header of the kind's table.
void rankedHeader(TestDb& db, const SalesDocumentKind& k, int pedido, int customer, int company, const QDate& date)
{
    // The table name goes in through arg because SQL cannot bind an identifier; the values are
    // bound. The amounts stay 0, as the lists compared here take their quantities from the item
    // lines.
    db.exec(DbId::Main,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, QTDTOTAL, "
                           "DATAPEDIDO) values (:P, :C, :R, 0, 0, 0, :D)").arg(k.headerTable),
            {{QStringLiteral("P"), pedido}, {QStringLiteral("C"), customer}, {QStringLiteral("R"), company},
             {QStringLiteral("D"), date}});
}

// P01..P12: P04 deactivated, P05 a launch, P06 in promotion, P11/P12 launches nobody bought;
// "GONE" is sold but has no product row. The documents are the kind's.
void seedMonths(TestDb& db, const SalesDocumentKind& k = SalesDocumentKind::order())
{
    shop(db);
    try {
        for (int i = 1; i <= 12; ++i) {
            // The states are 1 for P04, 2 for P05, P11 and P12, 4 for P06 and 0 for the rest, so
            // the registry holds each state that the lists treat differently.
            const int state = i == 4 ? 1 : (i == 5 || i >= 11) ? 2 : i == 6 ? 4 : 0;
            const QByteArray code = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
            // The price is ten times the index, so P06 costs 60 and a price read from the wrong
            // product shows at once. The temporary behind constData lives until the end of this
            // statement, long enough for the call but not for keeping the pointer.
            product(db, {code.constData(), i, QByteArray::number(10 * i).constData(), "1", state});
        }
        // For orders the header with number 50 is already in CAPPED and only needs today's date,
        // which puts it inside the window. For another kind the header table has no such row yet,
        // so it is inserted.
        if (k.headerTable == SalesDocumentKind::order().headerTable)
            db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = :D where PEDIDO = 50"),
                    {{QStringLiteral("D"), kToday}});
        else
            rankedHeader(db, k, kOrder, kCustomer, kCompany, kToday);
        // The fixed seed gives the same documents on each run. The draws share one sequence, so
        // adding, removing or reordering a bounded call changes all the data drawn after it.
        QRandomGenerator rng(26);
        // Eight months of orders: the first two fall outside the period; company 3 never counts.
        int pedido = 100;
        // This makes 81 documents, numbered 101 to 181. The window opens 182 days before kToday,
        // so 101 to 120 (days -240 to -183) lie before it and 121 (day -180) is the first one
        // inside.
        for (int day = -240; day <= 0; day += 3) {
            const int customer = rng.bounded(3) == 0 ? kCustomer : 6;
            const int company = rng.bounded(10) == 0 ? 3 : kCompany;
            rankedHeader(db, k, ++pedido, customer, company, kToday.addDays(day));
            const int lines = 1 + rng.bounded(4);
            for (int l = 1; l <= lines; ++l) {
                // The draw runs from 1 to 10 and 10 becomes GONE, so P10, P11 and P12 are never
                // sold. A product may be drawn twice in one document, which makes the lists add up
                // lines within a document as well as between documents.
                const int p = 1 + rng.bounded(10);
                const QString code = p == 10 ? QStringLiteral("GONE") : QStringLiteral("P%1").arg(p, 2, 10, QLatin1Char('0'));
                // SEQ and ITEM both take the line counter, which keeps two lines of one product
                // apart. The description carries the document number, so the comparison shows
                // which line a list took its text from.
                db.exec(DbId::Main,
                        QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                       "QTDTOTAL, DESCRICAO) values (:P, :F, 1, :S, '.', :L, :L, :C, :Q, :D)").arg(k.itemTable),
                        {{QStringLiteral("P"), pedido}, {QStringLiteral("F"), company}, {QStringLiteral("S"), p},
                         {QStringLiteral("L"), l}, {QStringLiteral("C"), code}, {QStringLiteral("Q"), 1 + rng.bounded(9)},
                         {QStringLiteral("D"), QStringLiteral("DESC %1 DO PEDIDO %2").arg(code).arg(pedido)}});
            }
        }
        // The order shown holds P03, which is never counted from it.
        db.exec(DbId::Main, QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                           "QTDTOTAL, DESCRICAO) values (50, 2, 1, 3, '.', 1, 1, 'P03', 500, 'AGORA')").arg(k.itemTable));
    } catch (const DbError& e) {
        // A helper that returns nothing cannot fail the test for its caller, so a seeding error
        // ends the whole run instead of letting the lists be compared on half the data.
        qFatal("%s", qPrintable(e.display()));
    }
}

// The lists as the stored documents give them, one after the other in date order. A quote's
// list takes any registry row as the product's.
QList<QuickListRow> perOrder(TestDb& db, bool launches, const SalesDocumentKind& k = SalesDocumentKind::order())
{
    // The reference repeats the kind's own switch for which registry rows count as existing, so
    // one function serves orders and quotes.
    const bool anyState = k.rankingAnyState;
    const QSqlDatabase main = db.dm().db(DbId::Main);
    const QDate from = kToday.addMonths(-6);
    // Both ends of the window are included. The SQL writes 50 and 2 where the request passes
    // kOrder and kCompany, so these have to stay in step. The sort by date and then number decides
    // which line is met first and which purchase counts as the latest.
    QSqlQuery orders = Sql::exec(main,
        QStringLiteral("select PEDIDO, CODIGOCLIENTE, DATAPEDIDO from %1 where DATAPEDIDO >= :I and DATAPEDIDO <= :F "
                       "and PEDIDO <> 50 and CODIGOFORNECEDOR = 2 order by DATAPEDIDO, PEDIDO").arg(k.headerTable),
        {{QStringLiteral("I"), from}, {QStringLiteral("F"), kToday}});
    struct O {
        int pedido, customer;
        QDate date;
    };
    QList<O> list;
    while (orders.next())
        list << O{orders.value(0).toInt(), orders.value(1).toInt(), orders.value(2).toDate()};
    // Gives the registry state of a code, or -1 when no row is found. The -1 keeps a missing
    // product apart from state 0, which is a product that exists.
    auto state = [&](const QString& code) {
        const QVariant v = db.scalar(DbId::Trans, QStringLiteral("select ATIVADO from PRODUTO where COD_LINHA = 2 and "
                                                                 "COD_DA_FABRICA = :C"),
                                     {{QStringLiteral("C"), code}});
        return v.isNull() ? -1 : v.toInt();
    };
    QList<QuickListRow> out;
    QMap<QString, int> at;
    for (const O& o : list) {
        QSqlQuery items = Sql::exec(main, QStringLiteral("select PRODUTO, QTDTOTAL, DESCRICAO from %1 where PEDIDO = :P "
                                                         "order by ITEM, SEQ").arg(k.itemTable),
                                    {{QStringLiteral("P"), o.pedido}});
        while (items.next()) {
            const QString code = items.value(0).toString();
            // Only launches met in a sold line get through here, so a launch nobody bought is
            // absent from this result and the caller has to add it.
            if (launches && state(code) != 2)
                continue;
            // A product already listed only gains quantity. Its description and marks stay as set
            // at the first line met, which the date order makes the earliest.
            if (at.contains(code)) {
                out[at[code]].qtd += Money::fromVariant(items.value(1));
                continue;
            }
            QuickListRow r;
            r.produto = code;
            r.qtd = Money::fromVariant(items.value(1));
            r.descricao = items.value(2).toString();
            QString last = QStringLiteral(".");
            // The loop does not stop at a match: the list is in date order, so the last match
            // leaves the customer's most recent date. With no match the dot stays, meaning never
            // bought in the period.
            for (const O& c : list)
                if (c.customer == kCustomer
                    && one(db, QStringLiteral("select count(*) from %1 where PEDIDO = :P and FORNECEDOR = 2 and PRODUTO = :C").arg(k.itemTable),
                           {{QStringLiteral("P"), c.pedido}, {QStringLiteral("C"), code}})
                               .toInt()
                        > 0)
                    last = c.date.toString(QStringLiteral("dd/MM/yyyy"));
            // What counts as existing depends on the list: state 2 for launches, any registry row
            // when the kind allows any state, otherwise state 0 alone. P06 with state 4 is thus
            // missing from an order's ranking but present in a quote's.
            const bool exists = launches ? state(code) == 2 : anyState ? state(code) >= 0 : state(code) == 0;
            r.sel = exists ? QStringLiteral("0") : QStringLiteral("1");
            // A product that does not count as existing gets a zero price even if the registry has
            // one. The lookup goes by code alone, which is enough while the seed stores each code
            // once.
            r.preco = exists ? Money::fromVariant(db.scalar(DbId::Trans, QStringLiteral("select PRECO_VENDA from PRODUTO where "
                                                                                       "COD_DA_FABRICA = :C"),
                                                            {{QStringLiteral("C"), code}}))
                             : Money();
            const bool inOrder = one(db, QStringLiteral("select count(*) from %1 where PEDIDO = 50 and FORNECEDOR = 2 and "
                                                        "PRODUTO = :C").arg(k.itemTable),
                                     {{QStringLiteral("C"), code}})
                                     .toInt()
                > 0;
            // Being in the document shown outranks the purchase date, so P03 gets the asterisk
            // even if the customer bought it before.
            r.data = inOrder ? QStringLiteral("*") : last;
            // The index is the list's size before the row is appended, so this line must stay
            // ahead of the append; after it, later quantities would go one place too far.
            at.insert(code, int(out.size()));
            out << r;
        }
    }
    return out;
}

QList<QuickListRow> sorted(QList<QuickListRow> rows)
{
    // A product appears once per list, so sorting by code leaves no ties and two equal lists end
    // up in the same order. The rows arrive by value, so the caller's list keeps its own order.
    std::sort(rows.begin(), rows.end(), [](const QuickListRow& a, const QuickListRow& b) { return a.produto < b.produto; });
    return rows;
}

QString dump(const QList<QuickListRow>& rows)
{
    QStringList out;
    // Six fields take part in the comparison. qtdImp is not among them, so a difference in it
    // would go unseen here.
    for (const QuickListRow& r : rows)
        out << QStringList{r.produto, r.qtd.toString(0), r.descricao, r.data, r.sel, r.preco.toString(2)}.join(u'|');
    return out.join(u'\n');
}

// The defaults describe a product that exists and has no import number. Description and price stay
// at the row's own defaults, so a test that compares them has to fill them in.
QuickListRow row(const QString& p, int qtd, const QString& data, const QString& sel = QStringLiteral("0"), int imp = 0)
{
    QuickListRow r;
    r.produto = p;
    r.qtd = Money::fromInt(qtd);
    r.data = data;
    r.sel = sel;
    r.qtdImp = imp;
    return r;
}
}

class TestPurchaseRanking : public QObject {
    Q_OBJECT
private slots:
    void equalsPerOrderBuild_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::newRow("orders") << false;
        QTest::newRow("quotes") << true;
    }
    void equalsPerOrderBuild()
    {
        QFETCH(bool, quote);
        const SalesDocumentKind& k = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        TestDb db;
        seedMonths(db, k);
        const PurchaseRanking::Request req{kOrder, kCompany, kCustomer, kToday};
        const QList<QuickListRow> ranking = PurchaseRanking(db.dm(), k).ranking(req);
        // The two builds emit rows in different orders, hence the sort on both sides. This checks
        // content only; the display order is tested on QuickList in listView.
        QCOMPARE(dump(sorted(ranking)), dump(sorted(perOrder(db, false, k))));
        // the other kind's documents never count
        QVERIFY(PurchaseRanking(db.dm(), quote ? SalesDocumentKind::order() : SalesDocumentKind::quote()).ranking(req).isEmpty());

        // An unlisted code gives a default row with an empty produto, which is what the check on
        // P11 below relies on.
        auto find = [&](const QString& code) {
            for (const QuickListRow& r : ranking)
                if (r.produto == code)
                    return r;
            return QuickListRow();
        };
        // What the seed is there to show: for orders only "Ativado" exists, for quotes any row.
        const QString inactive = quote ? QStringLiteral("0") : QStringLiteral("1");
        QCOMPARE(find(QStringLiteral("P04")).sel, inactive); // deactivated
        QCOMPARE(find(QStringLiteral("P05")).sel, inactive); // a launch
        QCOMPARE(find(QStringLiteral("P06")).sel, inactive); // promotion
        // A quote accepts P06 in state 4 and shows its 60; an order treats it as missing and shows
        // zero.
        QCOMPARE(find(QStringLiteral("P06")).preco.isZero(), !quote);
        QCOMPARE(find(QStringLiteral("GONE")).sel, QStringLiteral("1"));
        QCOMPARE(find(QStringLiteral("P03")).data, QStringLiteral("*"));
        QCOMPARE(find(QStringLiteral("P01")).sel, QStringLiteral("0"));
        QCOMPARE(find(QStringLiteral("P01")).preco, Money::fromInt(10));
        // Order 50 holds a single line of 500, so a sum that included it could not be below 500.
        QVERIFY(find(QStringLiteral("P03")).qtd < Money::fromInt(500)); // the order shown is not counted
        QVERIFY(find(QStringLiteral("P11")).produto.isEmpty());
    }

    // Past a few hundred sold codes the products are read in ranges of the sorted codes: a
    // code missing among them, an inactive one, one stored under two classes (the first in
    // list order wins) and codes the engine sorts otherwise than the program all come right.
    void manySoldCodesReadInRanges()
    {
        TestDb db;
        shop(db);
        QStringList codes;
        for (int i = 1; i <= 600; ++i)
            codes << QStringLiteral("R%1").arg(i, 4, 10, QLatin1Char('0'));
        // These three land at indexes 600 to 602 and differ from the regular codes by case,
        // underscore or blank. A database collation may place them elsewhere than a plain
        // character comparison does, so a range cut in one order and read in the other could lose
        // them.
        codes << QStringLiteral("r0300") << QStringLiteral("R_0001") << QStringLiteral("R 0002");
        {
            // The block ends the query and its transaction before the next step uses the database,
            // and one transaction with one prepared statement keeps some six hundred inserts
            // quick.
            TxGuard tx(db.dm().db(DbId::Trans));
            QSqlQuery p(tx.db());
            p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                     "PRECO_VENDA, ATIVADO) values (2, :Cl, :S, :C, 'X', :P, :A)"));
            for (int i = 0; i < codes.size(); ++i) {
                if (i == 99) // R0100 is sold but not in the registry
                    continue;
                p.bindValue(QStringLiteral(":Cl"), 2);
                p.bindValue(QStringLiteral(":S"), i + 1);
                p.bindValue(QStringLiteral(":C"), codes.at(i));
                // The price is the index plus one, so it identifies the row: R0300 costs 300,
                // while r0300 at index 600 costs 601. Mixing up the two spellings would show.
                p.bindValue(QStringLiteral(":P"), i + 1);
                p.bindValue(QStringLiteral(":A"), i == 199 ? 1 : 0); // R0200 deactivated
                QVERIFY(p.exec());
            }
            // R0005 once more, first in list order, at another price
            p.bindValue(QStringLiteral(":Cl"), 1);
            // The other products are in class 2, so class 1 puts this row ahead of the R0005
            // stored above, whose price is 5.
            p.bindValue(QStringLiteral(":S"), 1);
            p.bindValue(QStringLiteral(":C"), QStringLiteral("R0005"));
            p.bindValue(QStringLiteral(":P"), 777);
            p.bindValue(QStringLiteral(":A"), 0);
            QVERIFY(p.exec());
            tx.commit();
        }
        order(db, 90, 6, kCompany, kToday.addDays(-3));
        {
            TxGuard tx(db.dm().db(DbId::Main));
            QSqlQuery i(tx.db());
            i.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                     "QTDTOTAL, DESCRICAO) values (90, 2, 1, :S, '.', :S, :S, :C, 1, 'X')"));
            // R0100 is written here too, although the registry skipped it: it has to come out as
            // sold but missing.
            for (int n = 0; n < codes.size(); ++n) {
                i.bindValue(QStringLiteral(":S"), n + 1);
                i.bindValue(QStringLiteral(":C"), codes.at(n));
                QVERIFY(i.exec());
            }
            tx.commit();
        }
        const auto rows = PurchaseRanking(db.dm()).ranking({kOrder, kCompany, kCustomer, kToday});
        // One row per code means 603 rows: a code lost between two ranges, or R0300 merged with
        // r0300, would change the count.
        QCOMPARE(rows.size(), codes.size());
        for (const QuickListRow& r : rows) {
            const int at = int(codes.indexOf(r.produto));
            QVERIFY2(at >= 0, qPrintable(r.produto));
            const bool exists = at != 99 && at != 199;
            QCOMPARE(r.sel, exists ? QStringLiteral("0") : QStringLiteral("1"));
            // Index 4 is R0005, where the class 1 price of 777 must win over 5. The missing R0100
            // and the deactivated R0200 show zero, and the others show their index plus one.
            QCOMPARE(r.preco, !exists ? Money() : at == 4 ? Money::fromInt(777) : Money::fromInt(at + 1));
        }
    }

    void launchesEqualPerOrderBuild()
    {
        TestDb db;
        seedMonths(db);
        const PurchaseRanking::Request req{kOrder, kCompany, kCustomer, kToday};
        const QList<QuickListRow> launches = PurchaseRanking(db.dm()).launches(req);
        QList<QuickListRow> expected = perOrder(db, true);
        // perOrder sees sold launches only, so the two unsold ones are added by hand: quantity 0,
        // never bought, and a price from the code's digits, 110 for P11 and 120 for P12. With no
        // order line to quote, their text is the product's own.
        for (const char* unsold : {"P11", "P12"}) {
            QuickListRow r = row(QString::fromLatin1(unsold), 0, QStringLiteral("."));
            r.descricao = QStringLiteral("PRODUTO ") + QString::fromLatin1(unsold);
            r.preco = Money::fromInt(QString::fromLatin1(unsold).mid(1).toInt() * 10);
            expected << r;
        }
        QCOMPARE(dump(sorted(launches)), dump(sorted(expected)));
        QCOMPARE(launches.size(), 3); // P05 sold, P11 and P12 not
        // Shown by quantity, an unsold launch comes first: a new build does not ask.
        QuickList l;
        l.replace(launches);
        QCOMPARE(l.keepOrRebuild(), QuickList::Keep::Rebuild);
    }

    // The customer's latest order of the period, never the order shown, nor an order of
    // another company or outside the period.
    void latestPurchase()
    {
        TestDb db;
        shop(db);
        product(db, {"A", 1, "10", "1"});
        order(db, 60, kCustomer, kCompany, kToday.addMonths(-7));
        order(db, 61, kCustomer, kCompany, kToday.addMonths(-6));
        order(db, 62, kCustomer, kCompany, kToday.addMonths(-1));
        order(db, 63, kCustomer, 3, kToday);
        order(db, 64, 6, kCompany, kToday);
        // The line's company is 2 even for order 63, whose header names company 3, so only the
        // header can keep 63 out of the sum.
        for (int p : {50, 60, 61, 62, 63, 64})
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL, DESCRICAO) values (:P, 2, 1, 1, '.', 1, 1, 'A', 1, 'A')"),
                    {{QStringLiteral("P"), p}});
        // A line left in the order shown would turn the mark into an asterisk and hide the date
        // this test is about.
        db.exec(DbId::Main, QStringLiteral("delete from IMPPED where PEDIDO = 50"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = :D where PEDIDO = 50"), {{QStringLiteral("D"), kToday}});
        const auto rows = PurchaseRanking(db.dm()).ranking({kOrder, kCompany, kCustomer, kToday});
        QCOMPARE(rows.size(), 1);
        // Order 60 is a month too old and 63 belongs to another company. Order 64 is another
        // customer's: it adds to the quantity but must not become this customer's latest date,
        // which stays that of 62, 15/05/2026.
        QCOMPARE(rows[0].qtd, Money::fromInt(3)); // 61 (first day of the period), 62, 64
        QCOMPARE(rows[0].data, kToday.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy")));
        // Another customer never bought it.
        QCOMPARE(PurchaseRanking(db.dm()).ranking({kOrder, kCompany, 8, kToday})[0].data, QStringLiteral("."));
    }

    // The description shown is the first row's met in date, number, item (none first) and
    // sequence order within the period, however many the product has; another product's
    // lines in the same orders never count. Lines: order:day:item:sequence:product:description,
    // "-" no item, "~" no description.
    void firstDescription_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one description") << "71:-10:1:1:A:IGUAL;72:-5:1:1:A:IGUAL" << "IGUAL";
        QTest::newRow("earliest date") << "71:-5:1:1:A:DEPOIS;72:-10:1:1:A:ANTES" << "ANTES";
        // Day -190 lies before the 182-day window, so the text of order 71 must not be shown
        // although it is the oldest.
        QTest::newRow("across the period edge") << "71:-190:1:1:A:FORA;72:-100:1:1:A:DENTRO;73:-10:1:1:A:ULTIMA" << "DENTRO";
        QTest::newRow("same day, lower number") << "72:-10:1:1:A:SETENTA E DOIS;71:-10:1:1:A:SETENTA E UM" << "SETENTA E UM";
        QTest::newRow("lower item in the order")
            << "71:-10:0:3:B:OUTRO;71:-10:2:1:A:SEGUNDA;71:-10:1:2:A:PRIMEIRA;72:-20:1:1:B:B ANTES" << "PRIMEIRA";
        QTest::newRow("no item first") << "71:-10:1:1:A:COM ITEM;71:-10:-:2:A:SEM ITEM" << "SEM ITEM";
        QTest::newRow("lower sequence in the item") << "71:-10:1:2:A:SEQ DOIS;71:-10:1:1:A:SEQ UM;72:-5:1:3:A:X" << "SEQ UM";
        // SQL comparison ignores trailing blanks, so 'X ' and 'X' count as equal there. The
        // expected blank shows that the text comes from the first row itself.
        QTest::newRow("trailing blank") << "71:-10:1:1:A:X ;72:-5:1:1:A:X" << "X ";
        QTest::newRow("no description first") << "71:-10:1:1:A:~;72:-5:1:1:A:TEXTO" << "";
        QTest::newRow("no description later") << "71:-10:1:1:A:TEXTO;72:-5:1:1:A:~" << "TEXTO";
    }
    void firstDescription()
    {
        QFETCH(QString, lines);
        QFETCH(QString, expected);
        TestDb db;
        shop(db);
        product(db, {"A", 1, "10", "1"});
        QSet<int> orders;
        for (const QString& line : lines.split(u';')) {
            const QStringList f = line.split(u':');
            const int pedido = f[0].toInt();
            // Several lines may share an order, but its header is inserted once, with the day
            // given in the first of them.
            if (!orders.contains(pedido)) {
                order(db, pedido, 6, kCompany, kToday.addDays(f[1].toInt()));
                orders.insert(pedido);
            }
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL, DESCRICAO) values (:P, 2, 1, :S, '.', :Q, :I, :C, 1, :D)"),
                    {{QStringLiteral("P"), pedido}, {QStringLiteral("S"), f[4] == u"A" ? 1 : 2},
                     {QStringLiteral("Q"), f[3].toInt()},
                     {QStringLiteral("I"), f[2] == u"-" ? QVariant(QMetaType(QMetaType::Int)) : QVariant(f[2].toInt())},
                     {QStringLiteral("C"), f[4]},
                     {QStringLiteral("D"), f[5] == u"~" ? QVariant(QMetaType(QMetaType::QString)) : QVariant(f[5])}});
        }
        db.exec(DbId::Main, QStringLiteral("delete from IMPPED where PEDIDO = 50"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = :D where PEDIDO = 50"), {{QStringLiteral("D"), kToday}});
        const auto rows = PurchaseRanking(db.dm()).ranking({kOrder, kCompany, kCustomer, kToday});
        // The start value is not empty because one case expects an empty description; otherwise a
        // product missing from the list would pass as one without text.
        QString shown = QStringLiteral("(not listed)");
        for (const QuickListRow& r : rows)
            if (r.produto == u"A")
                shown = r.descricao;
        QCOMPARE(shown, expected);
    }

    void listView_data()
    {
        QTest::addColumn<bool>("onlyBought");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("imports");
        QTest::addColumn<QString>("next");
        // The view goes by rising quantity, D 1, C 3, A 5, then B and E with 9 each. The filter
        // hides rows marked with a dot or an asterisk, leaving C and A. Import order follows the
        // import numbers 1, 2 and 4, leaves out rows with 0 and ignores the filter.
        QTest::newRow("all") << false << "D,C,A,B,E" << "A,B,E" << "B";
        QTest::newRow("only bought") << true << "C,A" << "A,B,E" << "B";
    }
    void listView()
    {
        QFETCH(bool, onlyBought);
        QFETCH(QString, shown);
        QFETCH(QString, imports);
        QFETCH(QString, next);
        QuickList l;
        l.replace({row("A", 5, "01/02/2026", "0", 1), row("B", 9, ".", "0", 2), row("C", 3, "03/03/2026"),
                   row("D", 1, "*"), row("E", 9, "*", "0", 4)});
        // The filter is set after replace, because a new set of rows switches it off again, as
        // keepOrRebuild shows.
        l.setOnlyBought(onlyBought);
        // The lists of indexes point into rows() in its stored order, not into the view, so they
        // are turned into codes before comparing.
        auto codes = [&](const QList<int>& idx) {
            QStringList out;
            for (int i : idx)
                out << l.rows()[i].produto;
            return out.join(u',');
        };
        QCOMPARE(codes(l.view()), shown);
        QCOMPARE(codes(l.importOrder()), imports);
        QCOMPARE(l.rows()[l.nextToContinue()].produto, next);
    }

    void keepOrRebuild()
    {
        QuickList l;
        QCOMPARE(l.keepOrRebuild(), QuickList::Keep::Rebuild); // never built
        l.replace({});
        QCOMPARE(l.keepOrRebuild(), QuickList::Keep::Rebuild); // empty
        // B sold 0 and so comes first in the rising order, which is enough to ask for a new build
        // although A has sales.
        l.replace({row("A", 2, "."), row("B", 0, "*")});
        QCOMPARE(l.keepOrRebuild(), QuickList::Keep::Rebuild); // first shown sold nothing
        l.setOnlyBought(true);
        QCOMPARE(l.keepOrRebuild(), QuickList::Keep::Rebuild); // every row filtered out
        // The filter was on, and it hides both a dot and an asterisk. Getting Ask here means
        // replace has cleared it, so that A with quantity 2 is the first row shown.
        l.replace({row("A", 2, "."), row("B", 4, "*")});
        QCOMPARE(l.keepOrRebuild(), QuickList::Keep::Ask);
    }

    void marks_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("sel");
        QTest::addColumn<int>("mark");
        QTest::newRow("plain") << "01/01/2026" << "0" << int(QuickList::Mark::Plain);
        QTest::newRow("never bought") << "." << "0" << int(QuickList::Mark::Plain);
        QTest::newRow("missing") << "." << "1" << int(QuickList::Mark::Missing);
        // A missing product stays marked as missing even when the order already holds it: sel 1 is
        // weighed before the asterisk.
        QTest::newRow("missing and in order") << "*" << "1" << int(QuickList::Mark::Missing);
        QTest::newRow("in order") << "*" << "0" << int(QuickList::Mark::Entered);
        QTest::newRow("imported") << "." << "9" << int(QuickList::Mark::Entered);
    }
    void marks()
    {
        QFETCH(QString, data);
        QFETCH(QString, sel);
        QFETCH(int, mark);
        QCOMPARE(int(QuickList::mark(row("X", 1, data, sel))), mark);
    }

    void groupPrices()
    {
        TestDb db;
        shop(db);
        product(db, {"A", 1, "10", "1"});
        order(db, 70, 6, kCompany, kToday.addDays(-10));
        // Typed value and unit price differ, 11.25 against 9.5, so swapping the two columns would
        // be noticed.
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                           "QTDTOTAL, PRECOUNITARIO, VALORDIGITADO, DESCRICAO) values (70, 2, 1, 1, '.', 1, 1, "
                                           "'A', 3, 9.5, 11.25, 'A')"));
        const auto g = GroupPrices::build(db.dm(), kCustomer, kCompany, kOrder, QStringLiteral("A"));
        QVERIFY(g);
        QCOMPARE(g->title, QStringLiteral("Preço praticado com clientes do grupo: REDE SUL"));
        QCOMPARE(g->rows.size(), 2);
        // Customer 5 never bought it: no price of the customer before it in the list.
        QCOMPARE(g->rows[0].codCli, 5);
        // A group customer without a purchase still has a row, with order number 0 and zero
        // prices.
        QCOMPARE(g->rows[0].pedido, 0);
        QVERIFY(g->rows[0].valDig.isZero());
        QCOMPARE(g->rows[1].codCli, 6);
        QCOMPARE(g->rows[1].pedido, 70);
        QCOMPARE(g->rows[1].valDig, Money::parse(QStringLiteral("11,25")));
        QCOMPARE(g->rows[1].preUni, Money::parse(QStringLiteral("9,5")));
        // Customer 8 gets no result at all, which is different from a result with an empty list of
        // rows.
        QVERIFY(!GroupPrices::build(db.dm(), 8, kCompany, kOrder, QStringLiteral("A")));
    }
};

KQ_REGISTER_TEST(TestPurchaseRanking, "test_purchase_ranking");
#include "test_purchase_ranking.moc"
