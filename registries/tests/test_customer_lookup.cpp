/*
 * Drives the customer look-up window TRepForDet031 and its list over a small seeded CLIENTE table,
 * checking which codes are listed after typing, title clicks and backspaces. A test seeds a TestDb
 * first and builds the window after it, so the window is destroyed before the database it works
 * on. Settings such as FazPes and CliPos are put in before show(), and the list is compared after
 * it. The chosen row leaves the window through the shared query QCli, so the last tests read that
 * query once the window is closed.
 */
#include "registries/customers/customer_lookup_031.h"
#include "registries/customers/customer_lookup_list.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace customertest;

namespace {
// The data gives the searches near misses: 12 is also part of 112 and 120, SILVA and SILVEIRA
// share SILV, and D'AVILA holds a quote. The fourth argument is the situation: 7 and 8 get 1 and
// 3, the two that FazPes hides, while 112 has 2 and stays.
void seedLookupCustomers(TestDb& db)
{
    seedCustomer(db, 12, QStringLiteral("MARIA DA SILVA"));
    seedCustomer(db, 112, QStringLiteral("JOSE SILVEIRA"), 2);
    seedCustomer(db, 120, QStringLiteral("BAR D'AVILA"));
    seedCustomer(db, 7, QStringLiteral("ANTONIO DESATIVADO"), 1);
    seedCustomer(db, 8, QStringLiteral("PEDRO POTENCIAL SILVA"), 3);
    seedCustomer(db, 30, QStringLiteral("ZELIA"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set EMAIL = 'maria@silva.com.br', CIDADE = 'BLUMENAU' where Codigo = 12"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CIDADE = 'ARARAS' where Codigo = 112"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CIDADE = 'CURITIBA' where Codigo = 120"));
    // Code 40 must not turn up in a list: openingListsNamedCustomers expects six codes from these
    // seven rows.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo) values (40)")); // no name
}

// Keys as typed; characters beyond ASCII go with their own text.
void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // Qt's key codes for Latin-1 letters equal the upper-case code point: ç (U+00E7) is sent
        // as key U+00C7 while its text stays lower case, so the upper-casing is left to the
        // window.
        if (c.unicode() < 128)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Sorted, so a comparison tests which customers are listed and not their order;
// titleClickSortsKeepingFilter reads the rows itself because it needs the order.
QList<int> customerListed(TRepForDet031& w)
{
    QList<int> out;
    for (int i = 0; i < w.list().count(); ++i)
        out << w.list().at(i).codigo;
    std::sort(out.begin(), out.end());
    return out;
}
}

// "Consulta clientes- 031", driven as a user would, on one table of customers.
class CustomerLookupTest : public QObject {
    Q_OBJECT
private slots:
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    void cleanup() { rec_.reset(); }

    void openingListsNamedCustomers();
    void searchByTyping_data();
    void searchByTyping();
    void quoteTakenLiterally();
    void fazPesHidesDeactivatedAndPotential();
    void cliPos_data();
    void cliPos();
    void backspaceToEmptyKeepsLastFilter();
    void titleClickSortsKeepingFilter();
    void emptyResultLeavesNoRow();
    void chosenRowLeftInQCli();

private:
    // Made anew for each test function and data row, so the messages of one case do not reach the
    // next.
    std::unique_ptr<MessageRecorder> rec_;
};

void CustomerLookupTest::openingListsNamedCustomers()
{
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.show();
    QCOMPARE(customerListed(w), QList<int>({7, 8, 12, 30, 112, 120}));
    QCOMPARE(w.model()->title(1), QStringLiteral("NOME"));
    QCOMPARE(w.Tipo, 1);
}

void CustomerLookupTest::searchByTyping_data()
{
    QTest::addColumn<int>("titleColumn"); // -1: the name, as opened
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("lower-case name") << -1 << "silva" << "SILVA" << QList<int>{8, 12};
    QTest::newRow("name anywhere") << -1 << "ilv" << "ILV" << QList<int>{8, 12, 112};
    // A code is matched whole unless % is typed: 12 skips 112 and 120, while 1% in the next row
    // brings all three.
    QTest::newRow("code 12 only") << 0 << "12" << "12" << QList<int>{12};
    QTest::newRow("code pattern") << 0 << "1%" << "1%" << QList<int>{12, 112, 120};
    // The stored address is in lower case: the box shows capitals, yet the row is found.
    QTest::newRow("e-mail lower-cased") << 5 << "MARIA" << "MARIA" << QList<int>{12};
    // The @ does not enter the text, and the search stands on MARIA as in the row before.
    QTest::newRow("at sign refused") << 5 << "maria@" << "MARIA" << QList<int>{12};
    QTest::newRow("city") << 2 << "ara" << "ARA" << QList<int>{112};
    QTest::newRow("cedilla upper-cased") << -1 << "ç" << "Ç" << QList<int>{};
}

void CustomerLookupTest::searchByTyping()
{
    QFETCH(int, titleColumn);
    QFETCH(QString, typed);
    QFETCH(QString, searchText);
    QFETCH(QList<int>, codes);
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.show();
    if (titleColumn >= 0)
        w.TitleClick(titleColumn);
    typeKeys(w.CamPes, typed);
    QCOMPARE(w.searchText(), searchText);
    QCOMPARE(customerListed(w), codes);
}

void CustomerLookupTest::quoteTakenLiterally()
{
    TestDb db;
    seedLookupCustomers(db);
    CustomerLookupList list(db.dm());
    list.load();
    // Fits BAR D'AVILA alone. A quote passed on as it is would end the SQL text early, which the
    // lone quote further down tries in its shortest form.
    list.search(QStringLiteral("D'A"));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.at(0).codigo, 120);
    list.search(QStringLiteral("'"));
    QCOMPARE(list.count(), 1);
}

void CustomerLookupTest::fazPesHidesDeactivatedAndPotential()
{
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.FazPes = 1;
    w.show();
    QCOMPARE(customerListed(w), QList<int>({12, 30, 112, 120}));
    // SILV also fits customer 8, who must stay hidden while a search is on.
    QTest::keyClicks(w.CamPes, QStringLiteral("SILV"));
    QCOMPARE(customerListed(w), QList<int>({12, 112}));
    w.TitleClick(2);
    QTest::keyClicks(w.DBGridCli, QStringLiteral("A"));
    QVERIFY(!customerListed(w).contains(7) && !customerListed(w).contains(8));
}

void CustomerLookupTest::cliPos_data()
{
    QTest::addColumn<int>("cliPos");
    QTest::addColumn<int>("fazPes");
    QTest::addColumn<bool>("standsOnIt");
    QTest::newRow("present") << 120 << 0 << true;
    QTest::newRow("absent") << 999 << 0 << false;
    // Customer 7 exists, but FazPes 1 takes it off the list, so the first row is current, as for
    // the unknown code 999.
    QTest::newRow("hidden by FazPes") << 7 << 1 << false;
}

void CustomerLookupTest::cliPos()
{
    QFETCH(int, cliPos);
    QFETCH(int, fazPes);
    QFETCH(bool, standsOnIt);
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.CliPos = cliPos;
    w.FazPes = fazPes;
    w.show();
    if (standsOnIt)
        QCOMPARE(w.currentCode(), cliPos);
    else
        QCOMPARE(w.DBGridCli->currentIndex().row(), 0);
}

void CustomerLookupTest::backspaceToEmptyKeepsLastFilter()
{
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.show();
    w.TitleClick(1);
    QTest::keyClicks(w.DBGridCli, QStringLiteral("SIL"));
    QCOMPARE(customerListed(w), QList<int>({8, 12, 112}));
    QCOMPARE(w.CamPes->text(), QStringLiteral("SIL")); // typed in the grid, shown above it
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QCOMPARE(w.searchText(), QStringLiteral("S"));
    // S alone brings back 7 through DESATIVADO; ZELIA and BAR D'AVILA hold no S.
    QCOMPARE(customerListed(w), QList<int>({7, 8, 12, 112}));
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QCOMPARE(w.searchText(), QString());
    QVERIFY(w.CamPes->text().isEmpty());
    // The list keeps the filter of the last one-character text; the titles are reset.
    QCOMPARE(customerListed(w), QList<int>({7, 8, 12, 112}));
    QCOMPARE(w.model()->title(1), QStringLiteral("NOME"));
    QCOMPARE(w.model()->title(2), QStringLiteral("Cidade *"));
}

void CustomerLookupTest::titleClickSortsKeepingFilter()
{
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.show();
    QTest::keyClicks(w.CamPes, QStringLiteral("SIL"));
    QCOMPARE(customerListed(w), QList<int>({8, 12, 112}));
    w.TitleClick(2);
    QCOMPARE(w.Tipo, 2);
    QVERIFY(w.searchText().isEmpty());
    QVERIFY(w.CamPes->text().isEmpty());
    QCOMPARE(w.model()->title(2), QStringLiteral("CIDADE"));
    // Still the name filter, now ordered by city ("..", ARARAS, BLUMENAU).
    QList<int> order;
    for (int i = 0; i < w.list().count(); ++i)
        order << w.list().at(i).codigo;
    QCOMPARE(order, QList<int>({8, 112, 12}));
}

void CustomerLookupTest::emptyResultLeavesNoRow()
{
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.show();
    QTest::keyClicks(w.CamPes, QStringLiteral("XYZ"));
    QCOMPARE(w.list().count(), 0);
    // With no row the code is 0, and closing must leave QCli without a row, or a caller would read
    // a customer nobody chose.
    QCOMPARE(w.currentCode(), 0);
    w.close();
    const SharedQuery& q = db.dm().Q(QStringLiteral("QCli"));
    QVERIFY(!q.hasRow());
    QCOMPARE(q.integer(QStringLiteral("Codigo"), 0), 0);
}

void CustomerLookupTest::chosenRowLeftInQCli()
{
    TestDb db;
    seedLookupCustomers(db);
    TRepForDet031 w;
    w.show();
    w.TitleClick(2);
    QTest::keyClicks(w.DBGridCli, QStringLiteral("CURI"));
    QCOMPARE(w.currentCode(), 120);
    QCOMPARE(w.Sit->text(), QStringLiteral("ATIVADO"));
    // Enter takes the current row: the window closes and QCli stands on customer 120 for the
    // caller.
    QTest::keyClick(w.DBGridCli, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    const SharedQuery& q = db.dm().Q(QStringLiteral("QCli"));
    QCOMPARE(q.integer(QStringLiteral("Codigo")), 120);
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("BAR D'AVILA"));
    QCOMPARE(q.text(QStringLiteral("CIDADE")), QStringLiteral("CURITIBA"));
}

KQ_REGISTER_TEST(CustomerLookupTest, "test_customer_lookup");
#include "test_customer_lookup.moc"
