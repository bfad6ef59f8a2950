// The order items window's commands on real database files: bulk changes, "Aplica", the
// tidy-up with its renumbering, description cleaning, the recalculation beside what the
// order's close stores, repricing by reference, the size total, deletions that keep other
// items' discounts, and commands that fail leaving every item as it was.
#include "data/db_error.h"
#include "orders/service/order_calculate.h"
#include "orders/service/order_calculation_run.h"
#include "orders/store/order_calc_store.h"
#include "orders/store/order_items_window_store.h"
#include "orders/tests/items_window_fixture.h"
#include "orders/tests/kind_lines_fixture.h"
#include "registries/option_string.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
// Several SQL texts below spell this number out as 60, so the two have to change together.
const int kOrder = 60;

Money m(const QString& t) { return Money::parse(t); }

// Empty parts are skipped, so an empty text gives an empty list and not a list with a zero. The
// row that applies an empty list relies on this.
QList<Money> listOf(const QString& t)
{
    QList<Money> out;
    for (const QString& s : t.split(u';', Qt::SkipEmptyParts))
        out << m(s);
    return out;
}

using Seeded = itemswinfx::SeedLine;

void seedBase(TestDb& db) { itemswinfx::seedHeader(db, SalesDocumentKind::order(), kOrder); }

void seedItems(TestDb& db, const QList<Seeded>& items)
{
    itemswinfx::seedLines(db, SalesDocumentKind::order(), kOrder, items);
}

// Adds a registry product for company 2. The amounts are texts with a decimal comma, read through
// Money. The default LINHA matters to the last test, which moves the order to another collection
// so that these products no longer match.
void seedProduct(TestDb& db, int classe, int seq, const QString& code, const char* preco, const char* ipi, const char* st,
                 const QString& linha = QStringLiteral("VERAO"))
{
    kqtest::seed::product(db, 2, classe, seq, code,
                          {{"DESCRICAO", QStringLiteral("PRODUTO ") + code}, {"PRECO_VENDA", m(QString::fromLatin1(preco)).toDouble()},
                           {"PERCIPI", m(QString::fromLatin1(ipi)).toDouble()}, {"SUBTRI", m(QString::fromLatin1(st)).toDouble()},
                           {"LINHA", linha}, {"ATIVADO", 0}});
}

// Joins one column of all items in item order with ';'. Amounts carry a decimal comma and a null
// shows as nothing, so ";0;" means that only item 2 has a value.
QString column(TestDb& db, const char* col) { return itemswinfx::column(db, SalesDocumentKind::order(), kOrder, col); }

// Writes the percentages of an item with ';' between them and '|' between items: "20|10;5|1;2" is
// three items. An item without discounts leaves its place empty.
QString chains(TestDb& db) { return itemswinfx::chains(db, SalesDocumentKind::order(), kOrder); }

// Document 60 of the kind at kinds' index `kind` with `lines`, its store and its lines read back.
struct ItemsOfKind {
    // Lets one test body run on each kind of document, whose lines and chains sit in tables, and
    // possibly a database, of their own. The constructor seeds the document, so the helpers can be
    // used at once.
    const SalesDocumentKind& kind;
    TestDb db;
    ItemsOfKind(int index, const QList<Seeded>& lines)
        : kind(kindlines::kindAt(index))
    {
        itemswinfx::seedDocument(db, kind, kOrder, lines);
    }
    // Each call builds a store over the same database, so nothing carries over between stores
    // except what is stored.
    OrderItemsStore store() { return OrderItemsStore(db.dm(), kOrder, 2, kind); }
    QString column(const char* col) { return itemswinfx::column(db, kind, kOrder, col); }
    QString chains() { return itemswinfx::chains(db, kind, kOrder); }
    // `sql` over the kind's lines (%1) or their chains (%2), on the kind's database
    void exec(const QString& sql) { db.exec(kind.headerDatabase, kindlines::kindSql(kind, sql)); }
    int count(const QString& sql) { return db.scalar(kind.headerDatabase, kindlines::kindSql(kind, sql)).toInt(); }
};

// The fields run: item, code, class, sequence, colour, complement, description, price, quantity,
// discount, IPI, ST, chain. Each rate column mixes zeros with other values (ST is 0;4;0), which
// lets a test tell filling the gaps from replacing. Items 1 and 3 are of class 1, and item 2 alone
// has no chain.
const QList<Seeded> kThree{
    {1, "A1", 1, 1, ".", "AZUL", "CAMISA", "100", "2", "0", "5", "0", "20"},
    {2, "B2", 2, 1, ".", ".", "CALCA", "50", "1", "3", "0", "4", ""},
    {3, "C3", 1, 3, ".", "VERDE", "MEIA", "10", "4", "8", "0", "0", "1;2"},
};
}

// The slots call the store without a window and read the results back from the tables. Each one
// seeds its own database, so none depends on another.
class TestOrderItemsWindowStore : public QObject {
    Q_OBJECT
private slots:
    // Each row packs a command into one text. A rate of 0 clears, a rate above 0 without a class
    // fills only the zeros, and a class makes the rate replace what its items have. The typed list
    // replaces whole chains, either for all the items named or for those that have none.
    void bulkChanges_data()
    {
        QTest::addColumn<QString>("command"); // rate:COLUMN:value:class or typed:all|without:list:items
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ST 0 clears every item") << "rate:SUBTRI:0:0" << "SUBTRI" << "0;0;0";
        // ST starts as 0;4;0, so the 4 stays and the two zeros become 7.
        QTest::newRow("ST 7 fills only the zeros") << "rate:SUBTRI:7:0" << "SUBTRI" << "7;4;7";
        QTest::newRow("IPI 2 fills only the zeros") << "rate:IPIPER:2:0" << "IPIPER" << "5;2;2";
        QTest::newRow("discount 5, no class") << "rate:PERCDES:5:0" << "PERCDES" << "5;3;8";
        // Discounts start as 0;3;8. Items 1 and 3 are of class 1, so the 8 is overwritten too,
        // while item 2 keeps its 3.
        QTest::newRow("discount 5 for class 1 replaces theirs") << "rate:PERCDES:5:1" << "PERCDES" << "5;3;5";
        QTest::newRow("discount 0 for class 2") << "rate:PERCDES:0:2" << "PERCDES" << "0;0;8";
        QTest::newRow("Aplica to all") << "typed:all:10;5:1;2;3" << "chains" << "10;5|10;5|10;5";
        QTest::newRow("Aplica to those without") << "typed:without:10;5:1;2;3" << "chains" << "20|10;5|1;2";
        // The doubled colon leaves the list part empty, so the chains are removed and nothing
        // takes their place.
        QTest::newRow("Aplica an empty list to all") << "typed:all::1;2;3" << "chains" << "||";
        // The last part names the items a filter has left in view. Item 3 is not among them and
        // keeps 1;2; item 2 had no chain to begin with.
        QTest::newRow("Aplica under a filter: only the listed") << "typed:all:10;5:1" << "chains" << "10;5||1;2";
        QTest::newRow("Aplica without, under a filter") << "typed:without:7:2" << "chains" << "20|7|1;2";
    }
    void bulkChanges()
    {
        QFETCH(QString, command);
        QFETCH(QString, checked);
        QFETCH(QString, expected);
        TestDb db;
        seedBase(db);
        seedItems(db, kThree);
        MessageRecorder rec;
        OrderItemsStore store(db.dm(), kOrder, 2);
        // Part 0 is the kind of command. For a rate, parts 1 to 3 are column, value and class; for
        // the typed list they are target, percentages and items.
        const QStringList c = command.split(u':');
        if (c.at(0) == u"rate") {
            const auto col = c.at(1) == u"SUBTRI" ? OrderItemsStore::RateColumn::SubTri
                : c.at(1) == u"IPIPER"            ? OrderItemsStore::RateColumn::IpiPer
                                                  : OrderItemsStore::RateColumn::PercDes;
            store.applyRate(col, m(c.at(2)), c.at(3).toInt());
        } else {
            QList<int> items;
            for (const QString& i : c.at(3).split(u';'))
                items << i.toInt();
            store.applyTypedList(c.at(1) == u"all" ? OrderItemsStore::TypedTarget::All
                                                   : OrderItemsStore::TypedTarget::WithoutDiscounts,
                                 listOf(c.at(2)), items);
            // every item recalculated from its new chain
            const OrderCalcData data = OrderCalcStore(db.dm()).load(kOrder, 2, {});
            // DES and the unit price are compared with a fresh calculation over the order as now
            // stored. A command that wrote the new chains but left the old prices would be caught
            // here.
            const OrderCalcResult r = OrderCalculator::calculate(data);
            QStringList des, unit;
            for (const OrderCalcLine& l : r.lines) {
                des << l.step.des;
                unit << OrderArith::shortText(l.prices.unit);
            }
            QCOMPARE(column(db, "DES"), des.join(u';'));
            QCOMPARE(column(db, "PRECOUNITARIO"), unit.join(u';'));
        }
        QCOMPARE(checked == u"chains" ? chains(db) : column(db, checked.toLatin1().constData()), expected);
    }

    // Two items of one product and colour, each recalculated on its own chain whatever the other
    // holds, and a row waiting for a line being typed on the items page counting for neither;
    // deleting one keeps the other's rows and the waiting row.
    void eachItemOnItsOwnChain_data()
    {
        // Adds one row for each kind of document, with the index that ItemsOfKind turns back into
        // a kind.
        kindlines::rowPerKind(QStringLiteral("twins"));
    }
    void eachItemOnItsOwnChain()
    {
        QFETCH(int, kind);
        // Items 1 and 2 differ only in their chains, 10 and 5. If chains were read by product and
        // colour, both items would get both discounts, 85,5 each, instead of 90 and 95.
        ItemsOfKind t(kind, {{1, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "100", "1", "0", "0", "0", "10"},
                             {2, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "100", "1", "0", "0", "0", "5"},
                             {3, "Y20", 1, 2, "VERDE", "VERDE", "PRODUTO", "50", "2", "0", "0", "0", ""}});
        // The waiting row carries item number 999999 with the product and colour of items 1 and 2.
        // Were its 50 % to count, item 1 would come to 45.
        t.exec(QStringLiteral("insert into %2 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                              "(60, 999999, 'X10AXA', 'AZUL', 9, 50)"));
        MessageRecorder rec;
        OrderItemsStore store = t.store();
        store.RecalculateOrderItems();
        QCOMPARE(t.column("PRECOUNITARIO"), QStringLiteral("90;95;50"));
        // Each percentage is followed by "% ", and item 3, without a chain, leaves its part empty.
        QCOMPARE(t.column("DES"), QStringLiteral("10% ;5% ;"));
        store.deleteItem(1);
        QCOMPARE(t.column("ITEM"), QStringLiteral("2;3"));
        // What is left is the 5 of item 2 and the empty chain of item 3. Deleting does not
        // renumber: the items are still 2 and 3.
        QCOMPARE(t.chains(), QStringLiteral("5|"));
        QCOMPARE(t.count(QStringLiteral("select count(*) from %2 where ITEM = 999999")), 1);
    }

    // Deleting an item, the marked ones or all keeps only the discounts of the items that stay.
    void deletionKeepsTheOtherItemsDiscounts_data()
    {
        kindlines::rowPerKind(QStringLiteral("one, the marked, all"));
    }
    // Runs the three deletions one after another on the same document, each starting from what the
    // one before left.
    void deletionKeepsTheOtherItemsDiscounts()
    {
        QFETCH(int, kind);
        // two items of one product and colour, each with its own chain, and another product
        ItemsOfKind t(kind, {{1, "A1", 1, 1, ".", ".", "CAMISA", "100", "1", "0", "0", "0", "10"},
                             {2, "A1", 1, 1, ".", ".", "CAMISA", "100", "1", "0", "0", "0", "20;5"},
                             {3, "B2", 2, 1, ".", ".", "CALCA", "50", "1", "0", "0", "0", "7"}});
        // Item 3 is marked straight in the table, so deleteMarked() has to find it by its stored
        // CODESC of 1.
        t.exec(QStringLiteral("update %1 set CODESC = 1 where PEDIDO = 60 and ITEM = 3"));
        OrderItemsStore store = t.store();
        store.deleteItem(1);
        QCOMPARE(t.column("ITEM"), QStringLiteral("2;3"));
        QCOMPARE(t.chains(), QStringLiteral("20;5|7"));
        QCOMPARE(store.deleteMarked(), 1);
        QCOMPARE(t.chains(), QStringLiteral("20;5"));
        // The return value is the number of items deleted. A second call finds no mark, returns 0
        // and leaves item 2 in place.
        QCOMPARE(store.deleteMarked(), 0);
        store.deleteAll();
        QCOMPARE(t.count(QStringLiteral("select count(*) from %1 where PEDIDO = 60")), 0);
        // The chains are counted apart from the lines, because chain rows that lost their item
        // would not show in chains().
        QCOMPARE(t.count(QStringLiteral("select count(*) from %2 where PEDIDO = 60")), 0);
    }

    void markCycle()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, kThree);
        // Puts the marks at null, the state before any toggle. From there the cycle runs null, 0,
        // 1, 0, and null does not come back.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set CODESC = null where PEDIDO = 60"));
        OrderItemsStore store(db.dm(), kOrder, 2);
        QCOMPARE(store.toggleMark(2), 0);
        // Items 1 and 3 still show as empty, so the toggle wrote to item 2 alone.
        QCOMPARE(column(db, "CODESC"), QStringLiteral(";0;"));
        QCOMPARE(store.toggleMark(2), 1);
        QCOMPARE(store.toggleMark(2), 0);
    }

    // Sorts the items by product and then colour, numbers them anew from 1 and cleans their
    // descriptions. The chains have to move with their items although old and new numbers overlap:
    // item 2 becomes 1 while the old item 1 still has rows under that number.
    void tidyRenumbersWithTheDiscounts()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "B", 2, 1, "1", "1", "BOLSA [GRANDE]", "10", "1", "0", "0", "0", "1"},
                       {2, "A", 1, 1, "1", "1", "ANEL: OURO; 18K", "10", "1", "0", "0", "0", "2;2,5"},
                       {3, "A", 1, 1, "2", "2", "ANEL - PRATA", "10", "1", "0", "0", "0", "3"}});
        // a pending row of the item page stays where it is
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                           "(60, 999999, 'A', '1', 9, 4)"));
        OrderItemsStore(db.dm(), kOrder, 2).tidy();
        QCOMPARE(column(db, "PRODUTO"), QStringLiteral("A;A;B"));
        QCOMPARE(column(db, "COR"), QStringLiteral("1;2;1"));
        QCOMPARE(column(db, "SEQ"), QStringLiteral("1;2;3"));
        // Old items 2, 3 and 1 are now 1, 2 and 3, so the chains 1|2;2,5|3 read 2;2,5|3|1. A chain
        // that stayed under its old number, or was merged on the way, would show here.
        QCOMPARE(chains(db), QStringLiteral("2;2,5|3|1"));
        // Each cleaned character becomes one space and none are closed up, hence the double spaces
        // and the one at the end of "BOLSA  GRANDE ".
        QCOMPARE(column(db, "DESCRICAO"), QStringLiteral("ANEL  OURO  18K;ANEL   PRATA;BOLSA  GRANDE "));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where ITEM = 999999")).toInt(), 1);
    }

    // Cleaning replaces a limited number of each character: four for the dash and the opening
    // bracket, 36 for the colon. What lies past the limit stays, and the length of the text does
    // not change.
    void cleaning_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("one of each, length kept") << "A[B]C:D;E-F" << "A B C D E F";
        QTest::newRow("empty stays empty") << "" << "";
        // Of the five dashes the first four become spaces; the one before the 6 is left.
        QTest::newRow("a fifth dash stays") << "1-2-3-4-5-6" << "1 2 3 4 5-6";
        QTest::newRow("a fifth bracket stays") << "[[[[[X" << "    [X";
        QTest::newRow("the 37th colon stays") << QString(37, u':') << QString(36, u' ') + u':';
        QTest::newRow("nothing to clean") << "CAMISA POLO" << "CAMISA POLO";
    }
    void cleaning()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(OrderItemsStore::cleanDescription(in), out);
    }

    // The command cleans the description, appends a space and the complement, and resets the
    // complement to ".". It does not treat "." as empty, so a second run appends it like any other
    // text.
    void complementIntoDescriptionTwice()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "A", 1, 1, ".", "AZUL", "CAMISA-POLO", "10", "1", "0", "0", "0", ""}});
        OrderItemsStore store(db.dm(), kOrder, 2);
        store.complementIntoDescription();
        QCOMPARE(column(db, "DESCRICAO"), QStringLiteral("CAMISA POLO AZUL"));
        QCOMPARE(column(db, "COMPLEMENTO"), QStringLiteral("."));
        store.complementIntoDescription();
        QCOMPARE(column(db, "DESCRICAO"), QStringLiteral("CAMISA POLO AZUL ."));
        // a description that would pass the column's width: nothing changes
        db.exec(DbId::Main, QStringLiteral("update IMPPED set DESCRICAO = :D, COMPLEMENTO = 'VERMELHO'"),
                {{QStringLiteral("D"), QString(245, u'X')}});
        // 245 characters, a space and the 8 of VERMELHO make 254, more than the column takes. The
        // refusal has to come before anything is written, so the complement must still hold its
        // text.
        QVERIFY_THROWS_EXCEPTION(OrderItemsRefused, store.complementIntoDescription());
        QCOMPARE(column(db, "COMPLEMENTO"), QStringLiteral("VERMELHO"));
    }

    // The new text goes into both the complement and the colour of one item, and also into the COR
    // of that item's chain rows. Otherwise the chain would go on naming the old colour.
    void copyComplementToColour()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "A", 1, 1, "AZUL", "AZUL", "CAMISA", "10", "1", "0", "0", "0", "10;5"},
                       {2, "A", 1, 1, "VERDE", "VERDE", "CAMISA", "10", "1", "0", "0", "0", "3"}});
        OrderItemsStore(db.dm(), kOrder, 2).copyComplementToColour(1, QStringLiteral("ROSA"));
        QCOMPARE(column(db, "COR"), QStringLiteral("ROSA;VERDE"));
        QCOMPARE(column(db, "COMPLEMENTO"), QStringLiteral("ROSA;VERDE"));
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select ITEM, COR from PERMUL where PEDIDO = 60 order by ITEM, SEQ"));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u':' + q.value(1).toString();
        // Item 1 has two chain rows and both change. Item 2 has the same product but keeps VERDE.
        QCOMPARE(rows.join(u' '), QStringLiteral("1:ROSA 1:ROSA 2:VERDE"));
    }

    // Works the price through five cases. Item 1 goes from 100 to 95, 92,625 and, after its own 10
    // % discount, 83,3625. Item 4 goes from 100 to 90 to 81. In item 5 ST is taken on the price
    // with IPI: 100 + 10 = 110, and 10 % of that is 11, giving 121.
    void recalculationExample()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "A", 1, 1, ".", ".", "X", "100", "12", "10", "10", "5", "5;2,5"},
                       {2, "B", 1, 2, ".", ".", "X", "100", "3", "0", "0", "0", ""},
                       {3, "C", 1, 3, ".", ".", "X", "100", "0", "0", "0", "0", ""},
                       {4, "D", 1, 4, ".", ".", "X", "100", "1", "0", "0", "0", "10;0;10"},
                       {5, "E", 1, 5, ".", ".", "X", "100", "1", "0", "10", "10", ""}});
        OrderItemsStore store(db.dm(), kOrder, 2);
        const ItemsRecalc r = store.RecalculateOrderItems();
        // A zero quantity is reported by item number and does not stop the run: item 3 still gets
        // its unit price of 100, with a total of 0.
        QCOMPARE(r.zeroQuantity, QList<int>{3});
        QCOMPARE(OrderItemsStore::zeroQuantityMessage(3),
                 QStringLiteral("A QUANTIDADE DO ITEM 3 ESTÁ ZERADA - POR FAVOR CORRIJA ISTO!!!!"));
        // 83,3625 + IPI 8,3362 (the half goes to even) = 91,6987; ST 4,5849 → 96,2836
        QCOMPARE(column(db, "PRECOUNITARIO"), QStringLiteral("96,2836;100;100;81;121"));
        QCOMPARE(column(db, "PRECOTOTAL"), QStringLiteral("1155,4032;300;0;81;121"));
        // The 0 in the middle of item 4's chain is left out of the text, and items without a chain
        // get an empty one.
        QCOMPARE(column(db, "DES"), QStringLiteral("5% 2,5% ;;;10% 10% ;"));
        // one item alone leaves the others as they are
        db.exec(DbId::Main, QStringLiteral("update IMPPED set VALORDIGITADO = 50 where PEDIDO = 60"));
        // All five typed prices were just set to 50, so a recalculation that strayed beyond item 2
        // would change the other unit prices as well.
        store.RecalculateOneItem(2);
        QCOMPARE(column(db, "PRECOUNITARIO"), QStringLiteral("96,2836;50;100;81;121"));
    }

    // The window's recalculation stores, line by line, what each kind's own calculation gives
    // the same items: document discounts, the invoiced share, the customer's exemption and the
    // company's options all count.
    void recalculationStoresWhatTheCalculationStores_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("setup"); // %3 the header, %4 the document chain
        QTest::addColumn<QString>("options"); // "position=char;..."
        QTest::addColumn<QString>("firstLine"); // A's quantity and chain
        QTest::addColumn<QString>("worked"); // A's unit, total and DES as stored, where shown
        // A document discount of 10 %, with the table left as %4 because each kind keeps these
        // rows in its own table.
        const QString fin = QStringLiteral("insert into %4 (PEDIDO, SEQ, PERCENTUAL) values (60, 1, 10)");
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            const bool quote = k == &SalesDocumentKind::quote(), bonus = k == &SalesDocumentKind::bonus();
            // Quantity before the colon, chain after it. The test splits at the colon, so the
            // chain can use ';' freely.
            const QString first = quote ? QStringLiteral("3:5;2,5") : bonus ? QStringLiteral("12:10;5") : QStringLiteral("12:5;2,5");
            // 83,3625 + IPI 8,3362 (the half goes to even) = 91,6987; ST 4,5849 → 96,2836; the
            // totals at four places
            const QString worked = quote ? QStringLiteral("96,2836|288,8508|5% 2,5% ")
                : bonus                  ? QStringLiteral("88,8772|1066,5264|10% 5% ")
                                         : QStringLiteral("96,2836|1155,4032|5% 2,5% ");
            // The bonus, traced: 100 less 10 % and 5 % is 85,5, less the line's 10 % is 76,95. IPI
            // adds 7,695 to give 84,645, and ST of 5 % is 4,23225, stored as 4,2322. The unit is
            // 88,8772, and times 12 it is 1066,5264.
            kindlines::kindRow(*k, "plain") << "" << "" << first << worked;
            kindlines::kindRow(*k, "final discounts") << fin << "" << first << "";
            // "41=S" puts an S at position 41 of the company's options, counted from 1.
            kindlines::kindRow(*k, "final discounts on the total") << fin << "41=S" << first << "";
            kindlines::kindRow(*k, "exempt customer") << "update CLIENTE set SITIPI = 1" << "" << first << "";
            // The share is filled in here through %1, while %3 stays for the test to replace with
            // the header table.
            kindlines::kindRow(*k, "invoiced share") << QStringLiteral("update %3 set PERNFPF = %1").arg(bonus ? 30 : 40) << "" << first << "";
            kindlines::kindRow(*k, "prices without taxes") << "" << "15=1" << first << "";
            kindlines::kindRow(*k, "total with taxes") << "" << "37=1" << first << "";
            kindlines::kindRow(*k, "without IPI and ST") << "" << "40=S;42=S" << first << "";
        }
    }
    // Recalculates with the window's store, keeps the results as texts, then lets the kind's own
    // calculation work on the same document and compares. The two paths must agree for each mix of
    // options and discounts.
    void recalculationStoresWhatTheCalculationStores()
    {
        QFETCH(int, kind);
        QFETCH(QString, setup);
        QFETCH(QString, options);
        QFETCH(QString, firstLine);
        QFETCH(QString, worked);
        const SalesDocumentKind& k = kindlines::kindAt(kind);
        TestDb db;
        itemswinfx::seedHeader(db, k, kOrder);
        // The byte arrays are named so that they outlive the seedLines call, which is given raw
        // pointers into them.
        const QByteArray qtyA = firstLine.section(u':', 0, 0).toLatin1(), chainA = firstLine.section(u':', 1).toLatin1();
        itemswinfx::seedLines(db, k, kOrder,
                              {{1, "A", 1, 1, ".", ".", "PRODUTO", "100", qtyA.constData(), "10", "10", "5", chainA.constData()},
                               {2, "B", 1, 2, ".", ".", "PRODUTO", "33,33", "7", "0", "12", "3", "1"}});
        if (!setup.isEmpty()) // the customers live in the main file, the document where its kind keeps it
            db.exec(setup.contains(QLatin1String("CLIENTE")) ? DbId::Main : k.headerDatabase,
                    QString(setup).replace(QLatin1String("%3"), k.headerTable).replace(QLatin1String("%4"), k.finalDiscountTable));
        QString par(70, u'0');
        // Positions count from 1 and the string from 0, so "41=S" changes par[40]. Several options
        // are separated by ';'.
        for (const QString& o : options.split(u';', Qt::SkipEmptyParts))
            par[o.section(u'=', 0, 0).toInt() - 1] = o.section(u'=', 1).at(0);
        // The options have to be stored before the recalculation, since both calculations read
        // them from this row.
        db.exec(DbId::Trans, QStringLiteral("update PAREMP set PARAMETRO = :P where CODIGO = 2"), {{QStringLiteral("P"), par}});
        MessageRecorder rec;
        OrderItemsStore(db.dm(), kOrder, 2, k).RecalculateOrderItems();
        const auto col = [&](const char* c) { return itemswinfx::column(db, k, kOrder, c); };
        // Taken now because the second calculation writes the same columns; read later, they would
        // be compared with themselves.
        const QString unit = col("PRECOUNITARIO"), total = col("PRECOTOTAL"), des = col("DES");
        if (!worked.isEmpty())
            QCOMPARE(unit.section(u';', 0, 0) + u'|' + total.section(u';', 0, 0) + u'|' + des.section(u';', 0, 0), worked);
        // For the quote the comparison is made in memory: its lines are loaded and calculated
        // inside a transaction, nothing is written, and the slot returns before the stored
        // comparison below.
        if (&k == &SalesDocumentKind::quote()) {
            // what the quote's own calculation gives the same items
            QSqlDatabase main = db.dm().db(DbId::Main);
            TxGuard tx(main);
            const OrderCalcData data = OrderCalcStore(db.dm(), k).loadStored(tx.db(), kOrder, false);
            QStringList u, t;
            for (const OrderCalcLine& l : OrderCalculator::calculate(data).lines) {
                u << OrderArith::shortText(l.prices.unit);
                t << OrderArith::shortText(l.prices.total);
            }
            QCOMPARE(unit, u.join(u';'));
            QCOMPARE(total, t.join(u';'));
            return;
        }
        if (&k == &SalesDocumentKind::order()) {
            // the order's close, priced by the same options of the order's company
            CalculateOrderRequest req;
            req.pedido = kOrder;
            req.company = 2;
            req.semMen = 1;
            CalculateOrder(db.dm(), req);
        } else {
            // The run must report that it stored something. If it had written nothing, the columns
            // would still hold the window's own values and the checks below would pass without
            // proving anything.
            QVERIFY(KindCalculation::calculate(db.dm(), k, kOrder, QString()).run.stored);
        }
        QCOMPARE(col("PRECOUNITARIO"), unit);
        QCOMPARE(col("PRECOTOTAL"), total);
        QCOMPARE(col("DES"), des);
    }

    // updateGridTotal() returns the sum of the sizes it is given, and writes it to QTDTOTAL only
    // when those sizes are the ones stored for the item.
    void gridTotal()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "A", 1, 1, ".", ".", "X", "10", "1", "0", "0", "0", ""}});
        db.exec(DbId::Main, QStringLiteral("update IMPPED set T1 = 3, T2 = 0, T3 = 5"));
        OrderItemsStore store(db.dm(), kOrder, 2);
        // The braces set all sizes to zero; index 0 stands for T1, so index 2 is T3.
        SizeColumns s{};
        s[0] = m(QStringLiteral("3"));
        s[2] = m(QStringLiteral("5"));
        QCOMPARE(store.updateGridTotal(1, s), m(QStringLiteral("8")));
        // The item was seeded with a quantity of 1, so the 8 shows that the total was written.
        QCOMPARE(column(db, "QTDTOTAL"), QStringLiteral("8"));
        // sizes not yet stored: shown, nothing written
        s[1] = m(QStringLiteral("2"));
        // T2 is 0 in the table and 2 here. The caller gets 3 + 2 + 5 = 10, but the stored 8 stays
        // until the sizes themselves are stored.
        QCOMPARE(store.updateGridTotal(1, s), m(QStringLiteral("10")));
        QCOMPARE(column(db, "QTDTOTAL"), QStringLiteral("8"));
        // all zero: nothing
        QCOMPARE(store.updateGridTotal(1, SizeColumns{}), Money());
        QCOMPARE(column(db, "QTDTOTAL"), QStringLiteral("8"));
        // a FLOAT quantity that SQL equality with a double would miss
        db.exec(DbId::Main, QStringLiteral("update IMPPED set T1 = 0.7, T2 = 0, T3 = 0"));
        SizeColumns f{};
        f[0] = m(QStringLiteral("0,7"));
        // 0,7 has no exact binary form. If the stored size were not recognised as the same number,
        // QTDTOTAL would stay at 8.
        store.updateGridTotal(1, f);
        QCOMPARE(column(db, "QTDTOTAL"), QStringLiteral("0,7"));
    }

    // Adding or removing a percentage also recalculates that item, and leaves the prices of the
    // others alone.
    void addAndDeleteDiscount()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "A", 1, 1, ".", ".", "X", "100", "2", "0", "0", "0", "10"},
                       {2, "A", 1, 1, ".", ".", "X", "100", "2", "0", "0", "0", ""}});
        OrderItemsStore store(db.dm(), kOrder, 2);
        store.addDiscount(2, m(QStringLiteral("5,5")));
        store.addDiscount(2, m(QStringLiteral("10")));
        QCOMPARE(chains(db), QStringLiteral("10|5,5;10"));
        // 100 less 5,5 % is 94,5, less 10 % is 85,05. Item 1 keeps its unit price of 0, although
        // its product and colour are the same and it has a chain of its own.
        QCOMPARE(column(db, "PRECOUNITARIO"), QStringLiteral("0;85,05"));
        // The second argument picks the discount within the item's chain; 1 is the first one
        // added, 5,5. The remaining 10 gives 90.
        store.deleteDiscount(2, 1);
        QCOMPARE(chains(db), QStringLiteral("10|10"));
        QCOMPARE(column(db, "PRECOUNITARIO"), QStringLiteral("0;90"));
        store.deleteAllDiscounts();
        // One separator between two empty chains: both items are still there.
        QCOMPARE(chains(db), QStringLiteral("|"));
    }

    // Takes column names with the values typed in the cells. Numbers are read in the local style,
    // an empty description becomes ".", and input that cannot be stored raises OrderItemsRefused.
    void writeBack()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "A", 1, 1, ".", ".", "X", "100", "2", "0", "0", "0", ""}});
        OrderItemsStore store(db.dm(), kOrder, 2);
        // The point groups thousands and the comma is the decimal mark, so "1.234,5" is stored as
        // 1234,5.
        store.writeBack(1, {{QStringLiteral("VALORDIGITADO"), QStringLiteral("1.234,5")},
                            {QStringLiteral("DESCRICAO"), QString()},
                            {QStringLiteral("T3"), QStringLiteral("4")}});
        QCOMPARE(column(db, "VALORDIGITADO"), QStringLiteral("1234,5"));
        QCOMPARE(column(db, "DESCRICAO"), QStringLiteral("."));
        QCOMPARE(column(db, "T3"), QStringLiteral("4"));
        // PRECOTOTAL is a result of the recalculation and is not accepted as a typed column, even
        // with a valid number.
        QVERIFY_THROWS_EXCEPTION(OrderItemsRefused, store.writeBack(1, {{QStringLiteral("PRECOTOTAL"), 1}}));
        QVERIFY_THROWS_EXCEPTION(OrderItemsRefused, store.writeBack(1, {{QStringLiteral("SUBTRI"), QStringLiteral("dez")}}));
        QVERIFY_THROWS_EXCEPTION(OrderItemsRefused,
                                 store.writeBack(1, {{QStringLiteral("COMPLEMENTO"), QString(31, u'A')}}));
        // The text of 31 characters was refused whole and not cut to fit, so the seeded "." is
        // still there.
        QCOMPARE(column(db, "COMPLEMENTO"), QStringLiteral("."));
    }

    // The store's product filter takes "%" and "_" as typed.
    void filterIsLiteral_data() { kindlines::rowPerKind(QStringLiteral("10%_A")); }
    void filterIsLiteral()
    {
        QFETCH(int, kind);
        // All three codes would match if "%" and "_" acted as LIKE wildcards: in X10AXA the "%"
        // could take A and the "_" take X. Read as typed, "10%_A" occurs only in Y10%_AZ, in the
        // middle of the code.
        ItemsOfKind t(kind, {{1, "X10AXA", 1, 1, ".", ".", "X", "1", "1", "0", "0", "0", ""},
                             {2, "Y10%_AZ", 1, 2, ".", ".", "X", "1", "1", "0", "0", "0", ""},
                             {3, "Z10%XA", 1, 3, ".", ".", "X", "1", "1", "0", "0", "0", ""}});
        const OrderItemsStore store = t.store();
        const QList<OrderLine> l = store.lines(QStringLiteral("10%_A"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().item, 2);
        QVERIFY(store.lines(QStringLiteral("NADA")).isEmpty());
        // Called without a filter, lines() gives all the items.
        QCOMPARE(store.lines().size(), 3);
    }

    // The list holds the references that company 2 has prices under, each once, and is also
    // written to CONREF.
    void referenceList()
    {
        TestDb db;
        seedBase(db);
        // A row left from an earlier list. It has to go, or the count below would be 3.
        db.exec(DbId::Local, QStringLiteral("insert into CONREF (REFERENCIA) values ('ANTIGA')"));
        // Each text is LINHA, CLASSE, SEQ and reference. TAB A is there for two products and must
        // be listed once; OUTRA belongs to LINHA 3 and must not be listed for company 2.
        for (const char* r : {"2:1:1:TAB A", "2:1:2:TAB A", "2:1:1:TAB B", "3:1:1:OUTRA"})
            db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:L, :C, :S, :R, 1)"),
                    {{QStringLiteral("L"), QString::fromLatin1(r).section(u':', 0, 0).toInt()},
                     {QStringLiteral("C"), QString::fromLatin1(r).section(u':', 1, 1).toInt()},
                     {QStringLiteral("S"), QString::fromLatin1(r).section(u':', 2, 2).toInt()},
                     {QStringLiteral("R"), QString::fromLatin1(r).section(u':', 3)}});
        OrderItemsStore store(db.dm(), kOrder, 2);
        QStringList refs = store.buildReferenceList();
        // Sorted here so that the comparison does not depend on the order in which the store
        // returns them.
        refs.sort();
        QCOMPARE(refs, (QStringList{QStringLiteral("TAB A"), QStringLiteral("TAB B")}));
        QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from CONREF")).toInt(), 2);
        QVERIFY(store.hasReference(QStringLiteral("TAB B")));
        QVERIFY(!store.hasReference(QStringLiteral("OUTRA")));
    }

    // Each row gives price, IPI and class after repricing. A product without a price under the
    // reference falls back to its registry price, and "." asks for the registry prices outright. A
    // registry price of 0 leaves the line as it was, so B keeps 50 and its IPI of 0, not the
    // registry's 7.
    void repricing_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("classe");
        // A has a price under TAB A; B's list price is 0; C's code now belongs to class 3
        QTest::newRow("partial reference") << "TAB A" << "80;50;30" << "10;0;2" << "1;1;1";
        // This is the one row in which C's class changes. The named references take C's price of
        // 30 and IPI of 2 but leave the class at 1.
        QTest::newRow("registry prices re-key") << "." << "100;50;30" << "10;0;2" << "1;1;3";
        QTest::newRow("a reference no product has") << "NENHUMA" << "100;50;30" << "10;0;2" << "1;1;1";
    }
    void repricing()
    {
        QFETCH(QString, reference);
        QFETCH(QString, valor);
        QFETCH(QString, ipi);
        QFETCH(QString, classe);
        TestDb db;
        seedBase(db);
        // A's typed price of 99 differs from both 80 and 100, so the result shows which source was
        // used.
        seedItems(db, {{1, "A", 1, 1, ".", ".", "X", "99", "1", "0", "0", "0", ""},
                       {2, "B", 1, 2, ".", ".", "X", "50", "1", "0", "0", "0", ""},
                       {3, "C", 1, 3, ".", ".", "X", "40", "1", "0", "0", "0", ""}});
        seedProduct(db, 1, 1, QStringLiteral("A"), "100", "10", "0");
        seedProduct(db, 1, 2, QStringLiteral("B"), "0", "7", "0");
        // C is class 3, sequence 1 in the registry but class 1, sequence 3 on the line, so it can
        // only be found by its code.
        seedProduct(db, 3, 1, QStringLiteral("C"), "30", "2", "0");
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB A', 80)"));
        OrderItemsStore(db.dm(), kOrder, 2).reprice(reference);
        QCOMPARE(column(db, "VALORDIGITADO"), valor);
        QCOMPARE(column(db, "IPIPER"), ipi);
        QCOMPARE(column(db, "CLASSE"), classe);
        // The header takes the reference as asked for, also when it is "." or a name no product
        // has a price under.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select REFERENCIA from CAPPED where PEDIDO = 60")).toString(), reference);
        // recalculated with the new prices
        QCOMPARE(column(db, "PRECOTOTAL").section(u';', 0, 0),
                 OrderArith::shortText(OrderArith::round4(m(valor.section(u';', 0, 0)).toDouble()
                                                          * (1 + m(ipi.section(u';', 0, 0)).toDouble() / 100))));
    }

    // The registry's reads of a repricing share one transaction whatever the order's size; one
    // each had made two commits a line.
    void repricingReadsTheRegistryInOneTransaction()
    {
        // Guards the number of transactions, which the prices alone would not show: twenty lines
        // are repriced while the database's own counter is watched.
        TestDb db;
        seedBase(db);
        // The lines below hold raw pointers into these byte arrays, so the arrays have to stay
        // alive and in place until seedItems() has read them.
        static const QList<QByteArray> codes = [] {
            QList<QByteArray> c;
            for (int i = 1; i <= 20; ++i)
                c << "P" + QByteArray::number(i);
            return c;
        }();
        QList<Seeded> lines;
        for (int i = 1; i <= codes.size(); ++i) {
            seedProduct(db, 1, i, QString::fromLatin1(codes.at(i - 1)), "10", "5", "0");
            lines << Seeded{i, codes.at(i - 1).constData(), 1, i, ".", ".", "X", "99", "1", "0", "0", "0", ""};
        }
        seedItems(db, lines);
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB A', 80)"));
        const auto started = [&] {
            // Firebird's running transaction number. The difference between two readings tells how
            // many transactions were started in between, this query's own among them.
            return db.scalar(DbId::Trans, QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
        };
        const qint64 before = started();
        OrderItemsStore(db.dm(), kOrder, 2).reprice(QStringLiteral("TAB A"));
        // a few for the whole run (the recalculation reads the company's rules on its own)
        const qint64 transactions = started() - before;
        // One transaction for each line would make at least twenty, so anything below the number
        // of lines rules that out while leaving room for a few fixed ones.
        QVERIFY2(transactions < codes.size(), qPrintable(QString::number(transactions)));
        // Only P1 has a price under TAB A; P2 takes the registry's 10. Both differ from the typed
        // 99, so the repricing did take place.
        QCOMPARE(column(db, "VALORDIGITADO").section(u';', 0, 1), QStringLiteral("80;10"));
    }

    // Repricing is all or nothing. Item 1 could be repriced to 80, but item 2 has no product in
    // the registry, so item 1 and the header must stay as they were too.
    void repricingWithAMissingProductChangesNothing()
    {
        TestDb db;
        seedBase(db);
        seedItems(db, {{1, "A", 1, 1, ".", ".", "X", "99", "1", "0", "0", "0", ""},
                       {2, "GONE", 1, 2, ".", ".", "X", "50", "1", "0", "0", "0", ""}});
        seedProduct(db, 1, 1, QStringLiteral("A"), "100", "10", "0");
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB A', 80)"));
        // Item 2 does have a price under TAB A, so the refusal can only come from the missing
        // product.
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 2, 'TAB A', 45)"));
        OrderItemsStore store(db.dm(), kOrder, 2);
        // Caught by hand because the text matters as well: it has to name the item the user must
        // look at.
        try {
            store.reprice(QStringLiteral("TAB A"));
            QFAIL("the repricing went on without the product");
        } catch (const OrderItemsRefused& e) {
            QVERIFY2(e.why().contains(QStringLiteral("ITEM 2")), qPrintable(e.why()));
        }
        QCOMPARE(column(db, "VALORDIGITADO"), QStringLiteral("99;50"));
        // The reference the header was seeded with. It must not be replaced when the prices are
        // not.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select REFERENCIA from CAPPED where PEDIDO = 60")).toString(),
                 QStringLiteral("VELHA"));
        // outside the order's collection the product is not found either
        db.exec(DbId::Main, QStringLiteral("update IMPPED set PRODUTO = 'A' where ITEM = 2"));
        // Item 2 now names A, which exists, but A's LINHA is VERAO and the order asks for INVERNO.
        // What is refused this time is the collection, not the code.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set COLECAO = 'INVERNO'"));
        QVERIFY_THROWS_EXCEPTION(OrderItemsRefused, store.reprice(QStringLiteral("TAB A")));
        QCOMPARE(column(db, "VALORDIGITADO"), QStringLiteral("99;50"));
    }
};

KQ_REGISTER_TEST(TestOrderItemsWindowStore, "test_order_items_window_store");
#include "test_order_items_window_store.moc"
