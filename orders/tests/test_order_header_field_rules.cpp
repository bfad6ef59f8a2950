// The header fields' defaults (only while the order has no stored header) and their checks.
#include "orders/service/order_header_field_rules.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// Fixed so that the expected dates do not move with the day the test runs: the forecast row's
// 09/03/2026 lies six days on, a Monday.
const QDate kToday(2026, 3, 3); // a Tuesday

// Customer and users go into DbId::Main, sellers, companies and conditions into DbId::Trans. User
// 1 has no seller of his own (0) and user 2 has seller 6, against the customer's seller 4, so a
// result of 4 or 6 tells which source was used.
void seedFieldRules(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CODVEN, CONTATO) values (5, 'LOJA A', 4, 'MARIA')"));
    db.exec(DbId::Main, QStringLiteral("insert into USUSEN (CODUSU, NOME, CODVEN) values (1, 'ANA', 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into USUSEN (CODUSU, NOME, CODVEN) values (2, 'BETO', 6)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (6, 'PEDRO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'FABRICA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (3, 'GRADE')"));
    // This one row is what gives company 3 a size grid; company 2 has none.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ) values (3, 1)"));
    // The three conditions differ in TABPRE: a table name, two dots and null. Only the first can
    // turn into a reference by that column.
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO, PRAZOMEDIO, TABPRE) values (2, 1, '30/60', '45', 'TAB1')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO, PRAZOMEDIO, TABPRE) values (2, 2, 'A VISTA', '0', '..')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO, PRAZOMEDIO) values (2, 3, 'SEM TABELA', '28')"));
}

// Positions count from 1, so opts({19}) sets s[18]. They have to stay between 1 and 70, the length
// of the text.
CompanyOptions opts(std::initializer_list<int> on)
{
    QString s(70, u'0');
    for (int p : on)
        s[p - 1] = u'1';
    return CompanyOptions(s);
}
}

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows of its
// namesake. With Q_OBJECT in a .cpp the .moc include at the end has to stay, or the class will not
// link.
class TestOrderHeaderFieldRules : public QObject {
    Q_OBJECT
private slots:
    void defaults_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("cond");
        QTest::addColumn<QString>("arg");   // user, condition text or field text
        QTest::addColumn<QString>("options");
        // False stands for an empty optional: the rule leaves the field as it is. That differs
        // from a change to empty text, which the row without a condition expects.
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QString>("value");
        QTest::newRow("seller: customer's") << "seller" << 0 << "1" << "" << true << "4";
        QTest::newRow("seller: user's own") << "seller" << 0 << "2" << "" << true << "6";
        // User 0 has no USUSEN row and user 1 has one with seller 0; both leave the customer's
        // seller 4 standing.
        QTest::newRow("seller: nobody logged in") << "seller" << 0 << "0" << "" << true << "4";
        QTest::newRow("seller: stored order") << "seller" << 1 << "2" << "" << false << "";
        QTest::newRow("buyer: contact") << "buyer" << 0 << "" << "" << true << "MARIA";
        QTest::newRow("buyer: stored order") << "buyer" << 1 << "" << "" << false << "";
        QTest::newRow("date: empty mask") << "date" << 0 << "  /  /    " << "" << true << "03/03/2026";
        QTest::newRow("date: stored order keeps") << "date" << 1 << "01/02/2026" << "" << false << "";
        // Even a stored order loses a date that cannot be read: 99/99/2026 gives way to today,
        // while the readable 01/02/2026 is kept.
        QTest::newRow("date: unreadable") << "date" << 1 << "99/99/2026" << "" << true << "03/03/2026";
        QTest::newRow("reference: TABPRE") << "reference" << 0 << "30/60" << "" << true << "TAB1";
        QTest::newRow("reference: two dots keep") << "reference" << 0 << "A VISTA" << "" << false << "";
        QTest::newRow("reference: no TABPRE keeps") << "reference" << 0 << "SEM TABELA" << "" << false << "";
        QTest::newRow("reference: average term") << "reference" << 0 << "30/60" << "25" << true << "45";
        // Position 25 swaps the table for the average term. With no CONPGT row to read the term
        // from, the result is a change to empty text.
        QTest::newRow("reference: no condition row") << "reference" << 0 << "NENHUMA" << "25" << true << "";
        QTest::newRow("reference: stored order") << "reference" << 1 << "30/60" << "25" << false << "";
        QTest::newRow("forecast: position 19") << "forecast" << 0 << "" << "19" << true << "09/03/2026";
        QTest::newRow("forecast: off") << "forecast" << 0 << "" << "" << false << "";
        QTest::newRow("forecast: stored order") << "forecast" << 1 << "" << "19" << false << "";
    }
    void defaults()
    {
        QFETCH(QString, field);
        QFETCH(int, cond);
        QFETCH(QString, arg);
        QFETCH(QString, options);
        QFETCH(bool, changes);
        TestDb db;
        seedFieldRules(db);
        OrderHeaderFieldRules f(db.dm());
        // The options column holds one position at most, turned into a number here; empty text
        // takes default-constructed options.
        const CompanyOptions o = options.isEmpty() ? CompanyOptions() : opts({options.toInt()});
        std::optional<QString> got;
        if (field == QLatin1String("seller"))
            got = f.sellerOnEntry(cond, 4, arg.toInt());
        else if (field == QLatin1String("buyer")) {
            // The buyer rule answers with a text and a message. Only the text is compared here;
            // buyerOfUnknownCustomer covers the message.
            if (const auto b = f.buyerOnEntry(cond, 5))
                got = b->text;
        } else if (field == QLatin1String("date"))
            got = OrderHeaderFieldRules::orderDateOnEntry(cond, arg, kToday);
        else if (field == QLatin1String("reference"))
            got = f.referenceOnEntry(cond, 0, 2, arg, o);
        else
            got = OrderHeaderFieldRules::forecastOnEntry(cond, o, kToday);
        // QCOMPARE ends the test on a mismatch, so the dereference below is reached only when the
        // optional holds a value.
        QCOMPARE(got.has_value(), changes);
        if (changes)
            QTEST(*got, "value");
    }

    // The same call as the average-term row, which gives 45, except for the second argument: 1 in
    // place of 0 holds the default back.
    void referenceListHandingOver()
    {
        TestDb db;
        seedFieldRules(db);
        OrderHeaderFieldRules f(db.dm());
        QVERIFY(!f.referenceOnEntry(0, 1, 2, QStringLiteral("30/60"), opts({25})));
    }

    // Customer 99 is not seeded, yet the optional holds a value: a caller gets empty text to write
    // and a message to show, not "no change".
    void buyerOfUnknownCustomer()
    {
        TestDb db;
        seedFieldRules(db);
        const auto b = OrderHeaderFieldRules(db.dm()).buyerOnEntry(0, 99);
        QVERIFY(b);
        QVERIFY(b->text.isEmpty());
        QCOMPARE(b->message, OrderHeaderFieldRules::contactErrorMessage());
    }

    // The last argument decides whose seller wins: false keeps the typed one, true puts the
    // customer's in its place. Empty text becomes 0 and counts as found, though no VENDEDOR row
    // has that code.
    void leavingSeller()
    {
        TestDb db;
        seedFieldRules(db);
        OrderHeaderFieldRules f(db.dm());
        auto s = f.leaveSeller(QString(), 4, false);
        QCOMPARE(s.text, QStringLiteral("0"));
        QVERIFY(s.found);
        s = f.leaveSeller(QStringLiteral("6"), 4, false);
        QCOMPARE(s.nome, QStringLiteral("PEDRO"));
        // NMV: the customer's seller comes back
        s = f.leaveSeller(QStringLiteral("6"), 4, true);
        QCOMPARE(s.text, QStringLiteral("4"));
        QCOMPARE(s.nome, QStringLiteral("JOAO"));
        // With 0 as the customer's seller there is nothing to fall back on, and 77 is in no row
        // either, so the search fails.
        s = f.leaveSeller(QStringLiteral("77"), 0, true);
        QVERIFY(!s.found);
    }

    void leavingCompany()
    {
        TestDb db;
        seedFieldRules(db);
        OrderHeaderFieldRules f(db.dm());
        QVERIFY(!f.leaveCompany(QString()).found);
        QVERIFY(!f.leaveCompany(QStringLiteral("9")).found);
        auto c = f.leaveCompany(QStringLiteral("2"));
        QVERIFY(c.found);
        QCOMPARE(c.nome, QStringLiteral("FABRICA"));
        QCOMPARE(c.parEmp.text(), QString(70, u'0'));
        // Leaving the company field can write: company 2 had no PAREMP row, and now one with
        // seventy zeros is stored.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 2")).toString(),
                 QString(70, u'0'));
        QVERIFY(!c.sizeGrid);
        // Company 3 gets its row before the field is left, so the stored options are read and not
        // the zeros a missing row would get.
        db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (3, :P)"),
                {{QStringLiteral(":P"), opts({22, 35}).text()}});
        c = f.leaveCompany(QStringLiteral("3"));
        QVERIFY(c.maskedForecast);
        QCOMPARE(c.mulEmb, 1);
        QVERIFY(c.sizeGrid);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // 2028 is a leap year and 2027 is not, so the same day and month pass in one year only.
        QTest::newRow("date") << "29/02/2028" << true;
        QTest::newRow("not a leap year") << "29/02/2027" << false;
        QTest::newRow("empty mask") << "  /  /    " << false;
        QTest::newRow("month 13") << "01/13/2026" << false;
    }
    void dates()
    {
        QFETCH(QString, text);
        QTEST(OrderHeaderFieldRules::readDate(text).isValid(), "valid");
    }

    // The chain names the first required field still open, in the order collection, payment
    // condition, reference. A single dot counts as empty in the collection and in the reference.
    void quickHeaderChain()
    {
        using R = OrderHeaderFieldRules::Required;
        const CompanyOptions all = opts({3, 20, 23});
        // A first argument of 0 asks for nothing, even with the fields empty and the options on.
        QCOMPARE(OrderHeaderFieldRules::quickHeaderChain(0, all, "", "", "", false), R::None);
        QCOMPARE(OrderHeaderFieldRules::quickHeaderChain(9, all, ".", "", "", false), R::Colecao);
        // True as the last argument passes over the collection, so the same empty fields now stop
        // at the payment condition.
        QCOMPARE(OrderHeaderFieldRules::quickHeaderChain(9, all, ".", "", "", true), R::CondicaoPagamento);
        QCOMPARE(OrderHeaderFieldRules::quickHeaderChain(9, all, "VERAO", "30/60", ".", false), R::Referencia);
        QCOMPARE(OrderHeaderFieldRules::quickHeaderChain(9, all, "VERAO", "30/60", "TAB1", false), R::None);
    }

    // A warranty counts as open only once GARCAP and SITGAR both have a row for its PEDIDO. The
    // call takes the company before the customer, while the insert lists them the other way round.
    void openWarranties()
    {
        TestDb db;
        seedFieldRules(db);
        OrderHeaderFieldRules f(db.dm());
        db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (1, 5, 2)"));
        QVERIFY(!f.hasOpenWarranties(2, 5));
        db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO) values (1, 0)"));
        QVERIFY(f.hasOpenWarranties(2, 5));
        // Company and customer have to match together: one matching half, as in these two calls,
        // finds nothing.
        QVERIFY(!f.hasOpenWarranties(3, 5));
        QVERIFY(!f.hasOpenWarranties(2, 6));
    }
};

KQ_REGISTER_TEST(TestOrderHeaderFieldRules, "test_order_header_field_rules");
#include "test_order_header_field_rules.moc"
