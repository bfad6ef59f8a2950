/*
 * Checks a product search list against small tables seeded for the purpose: what a typed text
 * finds, when the table is read again, in which order rows appear and how filters combine. The
 * list tests share one path: seed a TestDb, build a ProductLookup on its Trans connection, call
 * open with a LookupSteering, then send searches and filter changes and compare the codes or
 * sequence numbers shown. Seeding comes before open, because rows added later appear only after
 * invalidate and another search. Closing rules, price simulation and picture paths are checked
 * through static calls that need no database.
 */
#include "data/dm_tab.h"
#include "registries/products/product_lookup.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Mind the column names: the company number goes into COD_LINHA, while LINHA holds the collection
// text. Company, class and sequence together form the key that positioning uses, such as {10, 5,
// 1}, so the same sequence may recur in another company. Price 10 and ATIVADO 0 are the same for
// every seeded row.
void seedLookupProduct(TestDb& db, int rep, int cla, int seq, const QString& code, const QString& desc,
                       const QString& col)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA, "
                           "PRECO_VENDA, ATIVADO) values (:R, :C, :S, :F, :D, :L, 10, 0)"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq},
             {QStringLiteral("F"), code}, {QStringLiteral("D"), desc}, {QStringLiteral("L"), col}});
}

// The rows are picked to tell near misses apart: company 1 against 10, CAMISA against CALCA after
// two letters, class 6 and collection INVERNO on A2 alone, and a literal percent sign in C1's
// description. Changing a value here shifts the expected codes in several tests.
void seedLookupList(TestDb& db)
{
    seedLookupProduct(db, 1, 5, 1, QStringLiteral("A1"), QStringLiteral("CAMISA"), QStringLiteral("VERAO"));
    seedLookupProduct(db, 1, 6, 2, QStringLiteral("A2"), QStringLiteral("BOLSA"), QStringLiteral("INVERNO"));
    seedLookupProduct(db, 10, 5, 1, QStringLiteral("B1"), QStringLiteral("CALCA"), QStringLiteral("VERAO"));
    seedLookupProduct(db, 2, 5, 1, QStringLiteral("C1"), QStringLiteral("SAPATO 50%"), QStringLiteral("VERAO"));
}

// Joins the codes in display order, so comparing the result checks order as well as content. The
// codes used must not contain a comma.
QString shownCodes(const ProductLookup& l)
{
    QStringList codes;
    for (int r = 0; r < l.count(); ++r)
        codes << l.at(r).factoryCode;
    return codes.join(u',');
}

// For tests where only the set of rows matters. An empty code vanishes in the split, so rows
// without a code have to be compared in another way, as emptiedSearchOrdersEachRead does by
// sequence number.
QString sortedCodes(const ProductLookup& l)
{
    QStringList codes = shownCodes(l).split(u',', Qt::SkipEmptyParts);
    codes.sort();
    return codes.join(u',');
}
}

// QtTest runs the private slots as tests and calls a slot once per row of the _data slot with the
// same name. No lookup or database is kept in members, so the tests don't depend on their order.
class ProductLookupTest : public QObject {
    Q_OBJECT
private slots:
    void searches_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("codes");
        QTest::newRow("descrição contém CA") << "DESCRICAO" << "ca" << 0 << "A1,B1";
        QTest::newRow("% qualquer sequência") << "DESCRICAO" << "BO%A" << 0 << "A2";
        // A lone percent sign is a wildcard: it shows all four rows, not just C1, whose
        // description really contains one.
        QTest::newRow("% digitado sozinho") << "DESCRICAO" << "%" << 0 << "A1,A2,B1,C1";
        // The company column compares numbers for equality. With "contains", as used for codes and
        // descriptions, the text 1 would also find company 10 and add B1.
        QTest::newRow("empresa 1 não é 10") << "COD_LINHA" << "1" << 0 << "A1,A2";
        // Text that is no number leaves the list unfiltered instead of emptying it.
        QTest::newRow("empresa não numérica") << "COD_LINHA" << "X" << 0 << "A1,A2,B1,C1";
        QTest::newRow("código contém") << "COD_DA_FABRICA" << "1" << 0 << "A1,B1,C1";
        QTest::newRow("coleção exata") << "LINHA" << "verao" << 0 << "A1,B1,C1";
        // The steering's company and the typed text both apply: CA finds CAMISA and CALCA, and
        // company 1 leaves only CAMISA.
        QTest::newRow("com filtro de empresa") << "DESCRICAO" << "CA" << 1 << "A1";
    }
    void searches()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(int, company);
        QFETCH(QString, codes);
        TestDb db;
        seedLookupList(db);
        // The lookup works on a connection owned by the TestDb, so db is declared first and
        // destroyed last.
        ProductLookup l(db.dm().db(DbId::Trans));
        LookupSteering s;
        s.filRepTra = company;
        l.open(s);
        l.chooseColumn(column);
        l.search(text);
        QCOMPARE(sortedCodes(l), codes);
    }

    // Keystrokes narrow the loaded rows; only a reset reads the table again.
    void loadsOncePerReset()
    {
        TestDb db;
        seedLookupList(db);
        ProductLookup l(db.dm().db(DbId::Trans));
        l.open({});
        // Counts are compared relative to this one, so the test doesn't fix how many reads opening
        // itself takes.
        const int afterOpen = l.loads();
        l.search(QStringLiteral("C"));
        const int afterFirst = l.loads();
        QCOMPARE(afterFirst, afterOpen); // the list is still the one read at opening
        l.search(QStringLiteral("CA"));
        l.search(QStringLiteral("CAM"));
        // A filter change counts like a keystroke here: it works on the loaded rows and must not
        // raise the read count.
        l.applyCompany(1);
        QCOMPARE(l.loads(), afterFirst);
        l.invalidate(); // a click in the grid
        l.search(QStringLiteral("CAMI"));
        QCOMPARE(l.loads(), afterFirst + 1);
        // The first search after a reset reads the list ordered by description; the company
        // filter stays in force.
        l.invalidate();
        // All four descriptions contain an A, but company 1 keeps only BOLSA and CAMISA.
        // Description order puts BOLSA first, hence A2 before A1, the reverse of code order, which
        // is why shownCodes is used.
        l.search(QStringLiteral("A"));
        QCOMPARE(shownCodes(l), QStringLiteral("A2,A1"));
    }

    // Keys typed one after another: a longer text narrows the rows shown, a shorter one (or a
    // filter in between) widens them again to what a fresh search shows.
    void keySequences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("codes");
        QTest::newRow("mais letras estreitam") << QStringList{"C", "CA", "CAM"} << "A1";
        QTest::newRow("apagar alarga") << QStringList{"C", "CAM", "CA"} << "A1,B1";
        QTest::newRow("apagar até uma letra") << QStringList{"CAM", "CA", "C"} << "A1,B1";
        QTest::newRow("% depois do texto") << QStringList{"BO", "BO%", "BO%A"} << "A2";
        // The underscore stands for exactly one character. SA alone also finds CAMISA and BOLSA,
        // but both end there; only SAPATO continues with SAPA, which fits SA_A.
        QTest::newRow("_ depois do texto") << QStringList{"SA", "SA_A"} << "C1";
        QTest::newRow("filtro entre teclas") << QStringList{"C", "rep:1", "CA"} << "A1";
        // C under company 1 shows only CAMISA. If the next key narrowed just those rows after the
        // undo, CALCA would be missing, so B1 in the result proves that the search widened again.
        QTest::newRow("desfaz empresa entre teclas") << QStringList{"rep:1", "C", "undo", "CA"} << "A1,B1";
        QTest::newRow("outra coluna entre teclas") << QStringList{"A", "col:COD_DA_FABRICA", "A1"} << "A1";
        QTest::newRow("leitura nova entre teclas") << QStringList{"C", "invalidate", "CA"} << "A1,B1";
    }
    void keySequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, codes);
        TestDb db;
        seedLookupList(db);
        ProductLookup l(db.dm().db(DbId::Trans));
        l.open({});
        for (const QString& step : steps) {
            // The prefixes rep: and col: are four characters long, which is what mid(4) cuts off.
            // A step that matches no command is typed as search text, so a new command word needs
            // a branch before the final else.
            if (step.startsWith(QLatin1String("rep:")))
                l.applyCompany(step.mid(4).toInt());
            else if (step == QLatin1String("undo"))
                l.undoCompany();
            else if (step.startsWith(QLatin1String("col:")))
                l.chooseColumn(step.mid(4));
            else if (step == QLatin1String("invalidate"))
                l.invalidate();
            else
                l.search(step);
        }
        QCOMPARE(sortedCodes(l), codes);
    }

    void sizeGridColumnRead()
    {
        TestDb db;
        seedLookupList(db);
        // Set by a separate update because the seeding helper leaves SEQTAM out of its insert.
        db.exec(DbId::Trans, QStringLiteral("update PRODUTO set SEQTAM = 3 where COD_DA_FABRICA = 'A2'"));
        ProductLookup l(db.dm().db(DbId::Trans));
        l.open({});
        l.search(QStringLiteral("BOLSA"));
        QCOMPARE(l.count(), 1);
        QCOMPARE(l.at(0).seqTam, 3);
    }

    // An emptied search puts the rows in memory in factory-code order and narrows them by the
    // opener's code, without reading the table again.
    void emptiedSearchUsesOpenersCode()
    {
        TestDb db;
        seedLookupList(db);
        ProductLookup l(db.dm().db(DbId::Trans));
        LookupSteering s;
        // The opener's code narrows the list only while the search is empty. SAPATO therefore
        // finds C1 although its code doesn't begin with A, and clearing the text brings A1 and A2
        // back. A single blank counts as empty too.
        s.filProTra = QStringLiteral("A");
        l.open(s);
        QCOMPARE(shownCodes(l), QStringLiteral("A1,A2"));
        l.search(QStringLiteral("SAPATO"));
        QCOMPARE(shownCodes(l), QStringLiteral("C1"));
        const int before = l.loads();
        l.search(QString());
        QCOMPARE(l.loads(), before);
        QCOMPARE(shownCodes(l), QStringLiteral("A1,A2"));
        l.search(QStringLiteral(" "));
        QCOMPARE(shownCodes(l), QStringLiteral("A1,A2"));
    }

    // The order the emptied search gives from memory is the database's own "order by
    // COD_DA_FABRICA": Windows-1252 bytes ("Š" before "Á"), blanks, prefixes, digits as text.
    void emptiedSearchOrdersAsTheDatabase()
    {
        TestDb db;
        // Listed out of order on purpose, and with descriptions numbered by position, so that
        // neither insertion order nor description order can pass for code order.
        const QStringList codes{QStringLiteral("B1"), QStringLiteral("A10"), QStringLiteral("ÁA"), QStringLiteral("a1"),
                                QStringLiteral("A 1"), QStringLiteral("A"), QStringLiteral("ŠA"), QStringLiteral("A1"),
                                QStringLiteral("9"), QStringLiteral("A-1"), QStringLiteral("ZZ"), QStringLiteral("A1!")};
        int seq = 0;
        for (const QString& c : codes) {
            ++seq;
            seedLookupProduct(db, 1, 5, seq, c, QStringLiteral("PRODUTO %1").arg(seq), QStringLiteral("VERAO"));
        }
        QStringList expected;
        {
            // The expected order comes from the database itself rather than a hand-written list.
            // The block ends this query before the lookup starts reading.
            QSqlQuery q(db.dm().db(DbId::Trans));
            QVERIFY(q.exec(QStringLiteral("select COD_DA_FABRICA from PRODUTO order by COD_DA_FABRICA")));
            while (q.next())
                expected << q.value(0).toString();
        }
        QCOMPARE(expected.size(), codes.size());
        ProductLookup l(db.dm().db(DbId::Trans));
        l.open({});
        l.search(QStringLiteral("PRODUTO 1")); // by description: another order
        const int before = l.loads();
        l.search(QString());
        QCOMPARE(l.loads(), before);
        QCOMPARE(shownCodes(l), expected.join(u','));
        // The re-sorted rows narrow as freshly read ones would.
        l.search(QStringLiteral("PRODUTO 1"));
        // PRODUTO 1 matches positions 1, 10, 11 and 12, which hold B1, A-1, ZZ and A1!. Sorted as
        // text, the hyphen comes before the digit.
        QCOMPARE(sortedCodes(l), QStringLiteral("A-1,A1!,B1,ZZ"));
        // Emptied again: the rows are in that order already and keep their places.
        const int generation = l.generation();
        l.search(QString());
        // Emptying widens the list from four rows back to twelve, yet the generation stays: it
        // must not change when the rows are already in code order.
        QCOMPARE(l.generation(), generation);
        QCOMPARE(shownCodes(l), expected.join(u','));
        // Read again by description, an emptied search orders them once more.
        l.invalidate();
        l.search(QStringLiteral("PRODUTO"));
        QCOMPARE(l.loads(), before + 1);
        l.search(QString());
        QCOMPARE(shownCodes(l), expected.join(u','));
    }

    // The emptied search's order is made when the rows are read: equal codes ("A" and "A " too)
    // keep the order of that read, nulls come first, and rows read again (after a click, with
    // rows added meanwhile, in description order) are ordered as read then, the filters kept.
    void emptiedSearchOrdersEachRead()
    {
        TestDb db;
        const QList<QPair<QString, QString>> rows{
            {QStringLiteral("B"), QStringLiteral("PRODUTO D")},  {QStringLiteral("A"), QStringLiteral("PRODUTO B")},
            {QString(), QStringLiteral("PRODUTO F")},            {QStringLiteral("B"), QStringLiteral("PRODUTO A")},
            {QStringLiteral("A "), QStringLiteral("PRODUTO E")}, {QStringLiteral(""), QStringLiteral("PRODUTO C")},
            {QString(), QStringLiteral("PRODUTO G")},            {QStringLiteral("Á"), QStringLiteral("PRODUTO H")},
            {QStringLiteral("A"), QStringLiteral("PRODUTO 0")}};
        // Can be called in stages, so rows can be added after the lookup has read the table.
        // Companies cycle through 1, 2 and 3 by index, and the sequence number is index + 1,
        // unique across companies, which lets the tests identify a row by it alone.
        const auto seed = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const int rep = i % 3 + 1;
                seedLookupProduct(db, rep, 5, i + 1, rows[i].first, rows[i].second, QStringLiteral("VERAO"));
                // isNull, not isEmpty: a default QString becomes a database null, while the row
                // given as "" keeps an empty code. The two must stay distinct because nulls sort
                // ahead.
                if (rows[i].first.isNull())
                    db.exec(DbId::Trans, QStringLiteral("update PRODUTO set COD_DA_FABRICA = null where SEQ_USUARIO = :S"),
                            {{QStringLiteral("S"), i + 1}});
            }
        };
        // The database's order of each row's code (nulls first), so that the rows shown before
        // an emptying, sorted stably by it, are what the emptying must show.
        const auto byDatabase = [&](const ProductLookup& l) {
            // The rank is the number of codes strictly smaller, so codes the database holds equal
            // share a rank and the stable sort keeps them in the order shown. A failed query
            // returns an empty list, which then fails the comparison; QVERIFY can't be used here,
            // since it returns without a value.
            QHash<int, int> rank;
            QSqlQuery q(db.dm().db(DbId::Trans));
            if (!q.exec(QStringLiteral("select p.SEQ_USUARIO, case when p.COD_DA_FABRICA is null then -1 else (select "
                                       "count(*) from PRODUTO o where o.COD_DA_FABRICA < p.COD_DA_FABRICA) end from PRODUTO p")))
                return QList<int>();
            while (q.next())
                rank.insert(q.value(0).toInt(), q.value(1).toInt());
            QList<int> seqs;
            for (int r = 0; r < l.count(); ++r)
                seqs << l.at(r).seq;
            std::stable_sort(seqs.begin(), seqs.end(), [&](int a, int b) { return rank.value(a) < rank.value(b); });
            return seqs;
        };
        const auto shownSeqs = [](const ProductLookup& l) {
            QList<int> seqs;
            for (int r = 0; r < l.count(); ++r)
                seqs << l.at(r).seq;
            return seqs;
        };
        seed(0, 6);
        ProductLookup l(db.dm().db(DbId::Trans));
        l.open({});
        QCOMPARE(l.count(), 6);
        // Taken before the emptying, because the order currently shown decides between equal
        // codes. The same holds after the second read below.
        QList<int> expected = byDatabase(l);
        l.search(QStringLiteral("PRODUTO"));
        l.search(QString());
        QCOMPARE(shownSeqs(l), expected);
        QCOMPARE(l.at(0).factoryCode, QString()); // a null code first

        seed(6, int(rows.size()));
        l.invalidate();
        l.search(QStringLiteral("%")); // read again, by description
        QCOMPARE(l.count(), int(rows.size()));
        // Sequence 9 is PRODUTO 0, added last but first by description, which shows that the new
        // rows were read and in that order.
        QCOMPARE(l.at(0).seq, 9);
        expected = byDatabase(l);
        l.search(QString());
        QCOMPARE(shownSeqs(l), expected);

        // A company chosen before the emptying keeps its rows in that order.
        l.applyCompany(2);
        l.search(QStringLiteral("PRODUTO"));
        l.search(QString());
        // Reverses the seeding formula: sequences 2, 5 and 8 belong to company 2, since (5 - 1) %
        // 3 + 1 = 2. Filtering the full expected list keeps its order.
        QList<int> ofCompany;
        for (int seq : std::as_const(expected))
            if ((seq - 1) % 3 + 1 == 2)
                ofCompany << seq;
        QCOMPARE(shownSeqs(l), ofCompany);
    }

    void undoAndRestore()
    {
        TestDb db;
        seedLookupList(db);
        ProductLookup l(db.dm().db(DbId::Trans));
        LookupSteering s;
        s.filRepTra = 1;
        s.filColTra = QStringLiteral("VERAO");
        l.open(s);
        QCOMPARE(shownCodes(l), QStringLiteral("A1"));
        // Undoing the company clears the collection as well, so all four rows return, but both
        // values are remembered for the next emptied search.
        l.undoCompany();
        QCOMPARE(l.companyFilter(), 0);
        QVERIFY(l.collectionFilter().isEmpty());
        QCOMPARE(sortedCodes(l), QStringLiteral("A1,A2,B1,C1"));
        // Backspace to empty brings the last company and collection back.
        l.search(QString());
        QCOMPARE(shownCodes(l), QStringLiteral("A1"));

        // Another company choice is remembered; undoing the class keeps company and collection.
        l.applyCompany(10);
        l.applyClass(5);
        QCOMPARE(shownCodes(l), QStringLiteral("B1"));
        l.undoCollection();
        l.undoClass();
        QCOMPARE(shownCodes(l), QStringLiteral("B1"));
        l.undoCompany();
        l.search(QString());
        QCOMPARE(l.companyFilter(), 10);
        QCOMPARE(shownCodes(l), QStringLiteral("B1"));
    }

    void classFilterAndPositioning()
    {
        TestDb db;
        seedLookupList(db);
        ProductLookup l(db.dm().db(DbId::Trans));
        LookupSteering s;
        s.filClaTra = 5;
        s.filRepTra = 1;
        l.open(s);
        QCOMPARE(shownCodes(l), QStringLiteral("A1"));

        // Reopening starts from the new steering alone: B1 belongs to company 10 and could not be
        // chosen if the company 1 filter of the previous opening were still in force.
        LookupSteering p;
        p.start = {10, 5, 1};
        l.open(p);
        QCOMPARE(l.chosen(), (ProductKey{10, 5, 1}));
        LookupSteering none;
        // No seeded row has this key, so the position falls back to numLer.
        none.start = {9, 9, 9};
        none.numLer = 1;
        l.open(none);
        QCOMPARE(l.current(), 1);
        // A search without matches leaves no row to choose, and chosen then gives a null key
        // rather than the previous one.
        l.search(QStringLiteral("NADA"));
        QVERIFY(l.chosen().isNull());
    }

    void closing_data()
    {
        QTest::addColumn<int>("ret");
        QTest::addColumn<int>("naoSai");
        QTest::addColumn<int>("peloInicial");
        // SelectButton, GridDoubleClick, SearchEsc, SearchEnter, GridEnter, GridEsc
        QTest::addColumn<QString>("closes");
        // One digit per event, 1 for closes. By default only Esc in the grid keeps the window
        // open. Ret 1 closes on all six and overrides NaoSai 9, but with peloInicial 9 it has no
        // effect: only the select button and Esc in the search field close.
        QTest::newRow("padrão") << 0 << 0 << 0 << "111110";
        QTest::newRow("Ret 1") << 1 << 0 << 0 << "111111";
        QTest::newRow("NaoSai 9") << 0 << 9 << 0 << "111000";
        QTest::newRow("Ret 1 e NaoSai 9") << 1 << 9 << 0 << "111111";
        QTest::newRow("navegador") << 0 << 0 << 9 << "101000";
        QTest::newRow("navegador com Ret 1") << 1 << 0 << 9 << "101000";
    }
    void closing()
    {
        QFETCH(int, ret);
        QFETCH(int, naoSai);
        QFETCH(int, peloInicial);
        QFETCH(QString, closes);
        LookupSteering s;
        s.ret = ret;
        s.naoSai = naoSai;
        s.peloInicial = peloInicial;
        // Must keep the order of the digits in the data rows, as the result is compared position
        // by position.
        const LookupClose events[] = {LookupClose::SelectButton, LookupClose::GridDoubleClick, LookupClose::SearchEsc,
                                      LookupClose::SearchEnter,  LookupClose::GridEnter,       LookupClose::GridEsc};
        QString got;
        for (LookupClose e : events)
            got += ProductLookup::closes(e, s) ? u'1' : u'0';
        QCOMPARE(got, closes);
    }

    void simulation_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("ipi");
        QTest::addColumn<double>("st");
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("total");
        // Discounts apply one after another: 100 × 0.90 × 0.95 = 85.5, not 85. Adding 10 percent
        // IPI gives 94.05.
        QTest::newRow("exemplo") << 100.0 << 10.0 << 0.0 << QList<double>{10, 5} << 85.5 << 94.05;
        // The taxes compound as well: 100 × 1.10 × 1.05 = 115.5, where adding the rates would give
        // 115.
        QTest::newRow("sem descontos") << 100.0 << 10.0 << 5.0 << QList<double>{} << 100.0 << 115.5;
        QTest::newRow("zero na lista") << 100.0 << 0.0 << 0.0 << QList<double>{0} << 100.0 << 100.0;
        // A discount above 100 is not capped, so the net price turns negative.
        QTest::newRow("acima de 100") << 100.0 << 0.0 << 0.0 << QList<double>{120} << -20.0 << -20.0;
    }
    void simulation()
    {
        QFETCH(double, price);
        QFETCH(double, ipi);
        QFETCH(double, st);
        QFETCH(QList<double>, percents);
        QFETCH(double, net);
        QFETCH(double, total);
        QList<TypedDiscount> rows;
        // Rows are numbered from 1 in the order typed. Results are compared with a small tolerance
        // because these decimal fractions are not exact in a double.
        for (double p : percents)
            rows.append({int(rows.size()) + 1, p});
        const auto r = ProductLookup::simulate(price, ipi, st, rows);
        QVERIFY2(qAbs(r.net - net) < 1e-9, qPrintable(QString::number(r.net)));
        QVERIFY2(qAbs(r.withTaxes - total) < 1e-9, qPrintable(QString::number(r.withTaxes)));
    }

    void picturePathStaysInFolder()
    {
        const QString dir = QDir::tempPath() + QStringLiteral("/fig");
        QCOMPARE(ProductLookup::picturePath(dir, QStringLiteral("AB-1")), dir + QStringLiteral("/AB-1.jpg"));
        const QString escaped = ProductLookup::picturePath(dir, QStringLiteral("../../etc/passwd"));
        // The prefix alone proves little, since a path climbing out with ../ would also begin with
        // the folder. The next check adds that no further slash follows, so the name stays a
        // single component directly inside it.
        QVERIFY(escaped.startsWith(dir + u'/'));
        QVERIFY(!escaped.mid(dir.size() + 1).contains(u'/'));
        QVERIFY(ProductLookup::picturePath(QString(), QStringLiteral("AB")).isEmpty());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc has to be included at
// the end; without it the meta-object code would be missing at link time.
KQ_REGISTER_TEST(ProductLookupTest, "test_product_lookup");
#include "test_product_lookup.moc"
