/*
 * Checks the customer list: its order, the search that narrows it as keys are typed, the customer
 * it stands on, its footer, and the order or quote opened from it. Most tests drive a CustomerList
 * directly, with keys passed to its handler; the last steps up to the window use a started main
 * window with real key events and a fake entry window that records what it is handed. Rows are
 * read lazily, a screen at a time, so a check on the first screen has to come before the helper
 * that reads the rest. init seeds six customers, one of them deactivated, and several tests
 * replace them with their own.
 */
#include "app/main_window_001.h"
#include "app/tests/app_fixture.h"
#include "testsupport/collated_names.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

namespace {
// Reads all remaining rows before collecting the codes, which changes the model: a rowCount or
// allRead check meant for the first screen must come before this call.
QList<int> codes(CustomerList& l)
{
    QList<int> out;
    CustomerListModel* m = l.model();
    while (m->canFetchMore())
        m->fetchMore();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->record(r).value(0).toInt();
    return out;
}
// keys typed on the grid; "<" is Backspace
void type(CustomerList& l, const QString& keys)
{
    for (QChar c : keys) {
        // Backspace goes in with its key code and character 8, any other key as a bare character
        // with key code 0. So "mariax<" is seven calls, and "<" itself cannot be searched for
        // through this helper.
        if (c == u'<')
            l.HandleCustomerListKey(Qt::Key_Backspace, QChar(8), true);
        else
            l.HandleCustomerListKey(0, c, true);
    }
}
}

class TestCustomerList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { db_.reset(); }
    void typeAhead_data();
    void typeAhead();
    void startsOrderedByCodeWithMarkedTitle();
    void titleClickDuringSearchRestoresAndOrders();
    void relocationOrdersByNameAndStandsOnTheCustomer();
    void textColumnsInPortugueseOrder_data();
    void textColumnsInPortugueseOrder();
    void footerShowsSituationAndGroup();
    void footerSaysAFailedGroupRead();
    void openingADocument_data();
    void openingADocument();
    void enterOnTheGridHandsTheRowUnderTheCursorOver();
    void narrowsInMemoryOverSeveralScreens();
    void searchReadsAgainOnlyWhenStale();
    void homeEndAndPagesMoveTheCurrentCustomer();

private:
    std::unique_ptr<TestDb> db_;
};

void TestCustomerList::init()
{
    // The session is global, and the tests that open an order change it, so it starts anew each
    // time.
    session() = Session{};
    db_ = std::make_unique<TestDb>();
    TestDb& d = *db_;
    seedCustomer(d, 1, QStringLiteral("MARIA SILVA"), 0, QStringLiteral("maria@abc.com"), QStringLiteral("33"));
    seedCustomer(d, 12, QStringLiteral("JOSE MARIANO"), 0, QStringLiteral("jose@x.com"), QStringLiteral("11"));
    seedCustomer(d, 112, QStringLiteral("ANA MARIA"), 2, QStringLiteral("ana@cab.com"), QStringLiteral("22"));
    seedCustomer(d, 120, QStringLiteral("PEDRO ÁVILA"), 3, QStringLiteral("pedro@y.com"), QStringLiteral("44"));
    // Her name contains MARIA and her address AB, so she would turn up in several searches below
    // if deactivated customers were not left out.
    seedCustomer(d, 5, QStringLiteral("MARIAZINHA"), 1, QStringLiteral("ab@z.com"), QStringLiteral("55")); // deactivated
    // The only name with a digit, a percent sign and an accented É, which the wildcard and
    // relocation tests make use of.
    seedCustomer(d, 7, QStringLiteral("CAFÉ 100% BOM"), 0, QStringLiteral("cafe@q.com"), QStringLiteral("66"));
}

// Column clicked first (-1: none), keys typed on the grid, the rows that remain in order.
void TestCustomerList::typeAhead_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("field");
    // Without a title click the search is on the code, which must be equal: 112 and 120 also
    // contain "12" but stay out.
    QTest::newRow("code matches exactly") << -1 << "12" << QList<int>{12} << "12";
    QTest::newRow("one digit code") << -1 << "1" << QList<int>{1} << "1";
    // A name matches anywhere in the text, and the result comes in name order: ANA MARIA, JOSE
    // MARIANO, MARIA SILVA.
    QTest::newRow("name contains, by name") << 1 << "maria" << QList<int>{112, 12, 1} << "MARIA";
    QTest::newRow("name, accent made capital") << 1 << "ávila" << QList<int>{120} << "ÁVILA";
    QTest::newRow("email lower case") << 9 << "AB" << QList<int>{112, 1} << "AB";
    // The % stands for any run of characters: in CAFÉ 100% BOM it covers everything between CAF
    // and BOM, accent included.
    QTest::newRow("percent is a wildcard") << 1 << "caf%bom" << QList<int>{7} << "CAF%BOM";
    // The key is dropped before it reaches the field, so all five active customers remain, ordered
    // by address from ana@ to pedro@.
    QTest::newRow("at sign is no search key") << 9 << "@" << QList<int>{112, 7, 12, 1, 120} << "";
    QTest::newRow("quote is no search key") << 1 << "'" << QList<int>{112, 7, 12, 1, 120} << "";
    // "MARIAX" finds nothing, so the Backspace has to bring back rows that the previous key had
    // removed.
    QTest::newRow("backspace narrows back") << 1 << "mariax<" << QList<int>{112, 12, 1} << "MARIA";
    // Removing the last character ends the search: the full list returns in code order and
    // filtered() is false.
    QTest::newRow("backspace on one key restores") << -1 << "1<" << QList<int>{1, 7, 12, 112, 120} << "";
    QTest::newRow("nothing found") << 1 << "zz" << QList<int>{} << "ZZ";
}

void TestCustomerList::typeAhead()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QList<int>, rows);
    QFETCH(QString, field);
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    // The title has to be clicked before typing, because a click clears a search in progress. -1
    // leaves the order by code.
    if (column >= 0)
        l.DBGridCliTitleClick(column);
    type(l, keys);
    QCOMPARE(codes(l), rows);
    QCOMPARE(l.searchField(), field);
    QCOMPARE(l.filtered(), !field.isEmpty());
    // A text of one or two characters, such as "1" or "AB", could occur in a statement or
    // parameter by chance, so the check starts at three.
    if (field.size() >= 3) {
        // the typed text narrows the rows in memory: it never enters a statement
        QVERIFY(!l.lastSql().contains(field, Qt::CaseInsensitive));
        for (const QVariant& v : l.lastParams())
            QVERIFY(!v.toString().contains(field, Qt::CaseInsensitive));
    }
    // The codes helper has read all rows by now, and that must not have moved the cursor: it is on
    // the first match, or -1 when nothing matched.
    QCOMPARE(l.currentRow(), rows.isEmpty() ? -1 : 0);
}

void TestCustomerList::startsOrderedByCodeWithMarkedTitle()
{
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    QCOMPARE(codes(l), (QList<int>{1, 7, 12, 112, 120}));
    CustomerListModel* m = l.model();
    // The column that orders the list has its title in red and without a star; the other titles
    // checked here carry one. After a click on CNPJ the star is gone there, while the name has its
    // own.
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CÓD."));
    QCOMPARE(m->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Telefone2*"));
    QCOMPARE(m->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Contato*"));
    QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome *"));
    QCOMPARE(m->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // Tipo is the number of the ordering column: 0 for the code at the start, 8 after a click on
    // CNPJ.
    QCOMPARE(l.Tipo, 0);
    QCOMPARE(l.TakeCurrentCustomerCode(), 1);
}

void TestCustomerList::titleClickDuringSearchRestoresAndOrders()
{
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    l.DBGridCliTitleClick(1);
    type(l, QStringLiteral("mar"));
    QCOMPARE(codes(l).size(), 3);
    // The click comes with "MAR" still in the field. It has to drop the search and order the full
    // list, not the three rows found.
    l.DBGridCliTitleClick(8); // CNPJ
    QVERIFY(l.searchField().isEmpty());
    QVERIFY(!l.filtered());
    QCOMPARE(l.Tipo, 8);
    QCOMPARE(l.CampoT, QStringLiteral("CGC"));
    // By CNPJ the seeds run 11, 22, 33, 44, 66, which are customers 12, 112, 1, 120 and 7; 55 is
    // deactivated.
    QCOMPARE(codes(l), (QList<int>{12, 112, 1, 120, 7}));
    QCOMPARE(l.model()->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CNPJ"));
    QCOMPARE(l.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome *"));
}

void TestCustomerList::relocationOrdersByNameAndStandsOnTheCustomer()
{
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    l.RelocateCustomer(12);
    // The list was in code order before. Relocation puts it in name order without a title click
    // and keeps all the rows.
    QCOMPARE(codes(l), (QList<int>{112, 7, 12, 1, 120}));
    QCOMPARE(l.TakeCurrentCustomerCode(), 12);
    // with a search active the search runs again and the list stands on the customer
    type(l, QStringLiteral("1"));
    l.RelocateCustomer(1);
    // The search is still on the code although the rows stand in name order: searched as a name,
    // "1" would match CAFÉ 100% BOM, customer 7.
    QCOMPARE(codes(l), QList<int>{1});
    QCOMPARE(l.TakeCurrentCustomerCode(), 1);
}

void TestCustomerList::textColumnsInPortugueseOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("name") << 1;
    QTest::newRow("trade name") << 2;
    QTest::newRow("city") << 4;
    QTest::newRow("contact") << 7;
    QTest::newRow("relocated by name") << -1;
}

// A title clicked on a text column, or the list ordered by name again after a relocation, puts
// accented, lower-case and "Ç" texts among their letters.
void TestCustomerList::textColumnsInPortugueseOrder()
{
    QFETCH(int, column);
    db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    const QStringList names = kqtest::namesAsTyped();
    // The same text goes into all four text columns, so one expected list serves whichever column
    // is ordered. Situation 0 keeps the customers in the list.
    for (int i = 0; i < names.size(); ++i)
        kqtest::seed::customer(*db_, i + 1, names.at(i),
                               {{"NOMEFAN", names.at(i)}, {"CIDADE", names.at(i)}, {"CONTATO", names.at(i)}, {"SITUACAO", 0}});
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    // -1 takes the other way to name order, a relocation. Customer 3 merely has to exist, so the
    // name list needs at least three entries.
    if (column < 0)
        l.RelocateCustomer(3);
    else
        l.DBGridCliTitleClick(column);
    CustomerListModel* m = l.model();
    while (m->canFetchMore())
        m->fetchMore();
    QStringList read;
    // A column's number in the grid is also its place in the record. For the relocated case
    // max(-1, 1) gives 1, the name.
    for (int r = 0; r < m->rowCount(); ++r)
        read << m->record(r).value(std::max(column, 1)).toString();
    QCOMPARE(read, kqtest::namesInOrder());
}

void TestCustomerList::footerShowsSituationAndGroup()
{
    // The group is created and given to customer 112 before the list loads; customer 1 stays
    // without one and shows "SEM GRUPO".
    db_->exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (4, 'ATACADO')"));
    db_->exec(DbId::Main, QStringLiteral("update CLIENTE set CODGRU = 4 where CODIGO = 112"));
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    CustomerList::Footer f = l.ShowCustomerSituation();
    QCOMPARE(f.situation, QStringLiteral("ATIVADO"));
    QCOMPARE(f.group, QStringLiteral("SEM GRUPO"));
    l.RelocateCustomer(112);
    // Footer is a copy of values, so it has to be asked for again after the list moves. Customer
    // 112 has situation 2, which reads BLOQUEADO and sets the alert.
    f = l.ShowCustomerSituation();
    QCOMPARE(f.SitCli, 2);
    QCOMPARE(f.situation, QStringLiteral("BLOQUEADO"));
    QCOMPARE(f.group, QStringLiteral("Grupo: ATACADO"));
    QVERIFY(f.alert);
}

// A group that cannot be read is said, never shown as "SEM GRUPO" (a fact about the customer).
void TestCustomerList::footerSaysAFailedGroupRead()
{
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    // Dropped after the list has loaded, so the customer and the situation are still at hand and
    // the group lookup alone fails.
    db_->exec(DbId::Main, QStringLiteral("drop table GRUCLI"));
    // The log capture and the recorder must exist before the footer is read, as that read is what
    // raises the error they are checked for.
    kqtest::LogCapture log;
    MessageRecorder rec;
    const CustomerList::Footer f = l.ShowCustomerSituation();
    QCOMPARE(f.situation, QStringLiteral("ATIVADO"));
    // Empty, so a failed read can be told from a customer who really has no group.
    QCOMPARE(f.group, QString());
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("Table unknown"), log);
}

// The checks before an order or a quote opens for the current customer.
void TestCustomerList::openingADocument_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<int>("customer");
    QTest::addColumn<bool>("order");
    QTest::addColumn<int>("answer"); // to "Cancela ...?": 0 none asked, 1 Yes, 2 No
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");
    QTest::newRow("order") << "11.222.333/0001-81" << 12 << true << 0 << true << "";
    QTest::newRow("quote") << "11.222.333/0001-81" << 12 << false << 0 << true << "";
    // The question asks whether to cancel, so Yes stops the order and No lets it go on. The
    // blocked message comes first in either case.
    QTest::newRow("blocked, cancelled") << "11.222.333/0001-81" << 112 << true << 1 << false << "ESTE CLIENTE ESTÁ BLOQUEADO";
    QTest::newRow("blocked, goes on") << "11.222.333/0001-81" << 112 << true << 2 << true << "ESTE CLIENTE ESTÁ BLOQUEADO";
    QTest::newRow("blocked quote, goes on") << "11.222.333/0001-81" << 112 << false << 2 << true << "ESTE CLIENTE ESTÁ BLOQUEADO";
    // An empty CNPJ arrives as its input mask, with the dots, slash and dash but no digits, so a
    // test for an empty text would not catch it.
    QTest::newRow("agency without cnpj") << "  .   .   /    -  " << 12 << true << 0 << false
                                         << "É OBRIGATÓRIO COLOCAR UM CNPJ VÁLIDO NO USUÁRIO DO SISTEMA";
    QTest::newRow("no customer") << "11.222.333/0001-81" << 0 << true << 0 << false
                                 << "Cliente não existe!! - Voce deve cadastrar pelo menos um cliente";
}

void TestCustomerList::openingADocument()
{
    QFETCH(QString, cnpj);
    QFETCH(int, customer);
    QFETCH(bool, order);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    MessageRecorder rec;
    // The answer must be queued before the document is opened, since the question comes up during
    // that call. With 0 nothing is queued, because no question is expected.
    if (answer)
        rec.queueAnswers({answer == 1 ? Messages::Answer::Yes : Messages::Answer::No});
    seedAgency(*db_, 1, cnpj);
    if (customer == 0)
        db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    MenuRig rig(*db_);
    rig.add("TRepForDet037");
    rig.add("TRepForDet004");
    // Opened after seedAgency, so that QUsu holds the CNPJ of this data row.
    db_->dm().Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = 1"));
    rig.list.LoadCustomerList();
    if (customer)
        rig.list.RelocateCustomer(customer);
    if (order)
        rig.docs.OpenOrderForCustomer();
    else
        rig.docs.OpenQuoteForCustomer();
    // A refused document leaves no window, so a null pointer is the expected result when opens is
    // false, and the hand-over is looked at only when it is true.
    FakeEntryWindow* w = rig.window(order ? "TRepForDet037" : "TRepForDet004");
    QCOMPARE(w != nullptr, opens);
    if (opens) {
        QCOMPARE(w->handOver.CodCli, customer);
        QCOMPARE(w->handOver.Label12, (order ? QStringLiteral("Pedido: ") : QStringLiteral("Orçamento: "))
                                          + rig.list.current().nome);
    }
    QCOMPARE(message.isEmpty() ? QStringList() : QStringList{message},
             rec.texts(Messages::Window::Message));
    // The wording of the question follows the document, Pedido or Orçamento, and must appear
    // exactly once.
    if (answer)
        QCOMPARE(rec.texts(Messages::Window::Question),
                 QStringList{order ? QStringLiteral("Cancela Pedido?") : QStringLiteral("Cancela Orçamento?")});
    // the agency window opens (modally) only when the CNPJ is missing
    QCOMPARE(rec.contains(QStringLiteral("É OBRIGATÓRIO COLOCAR UM CNPJ VÁLIDO NO USUÁRIO DO SISTEMA")),
             cnpj.trimmed().startsWith(u'.'));
}

void TestCustomerList::enterOnTheGridHandsTheRowUnderTheCursorOver()
{
    MessageRecorder rec;
    seedAgency(*db_, 1, QStringLiteral("11.222.333/0001-81"));
    // Registered before the main window starts, so the order opened by Enter is the fake one,
    // which keeps what it was handed.
    windowRegistry().registerWindow<FakeEntryWindow>(QStringLiteral("TRepForDet037"));
    StartedMainWindow started(*db_);
    TRepFor001& w = *started;
    QVERIFY(w.Tela1->isVisible());
    w.DBGridCli->setFocus();
    // Sends the signal of a click on the name title, which puts the list in name order and turns
    // the keys that follow into a name search.
    emit w.DBGridCli->horizontalHeader()->sectionClicked(1);
    QTest::keyClicks(w.DBGridCli, QStringLiteral("mar"));
    QCOMPARE(w.CamPes->text(), QStringLiteral("MAR"));
    // "MAR" leaves ANA MARIA (112), JOSE MARIANO (12) and MARIA SILVA (1). The first is current,
    // so one Down leads to 12.
    QTest::keyClick(w.DBGridCli, Qt::Key_Down);
    QCOMPARE(w.customerList().TakeCurrentCustomerCode(), 12);
    QCOMPARE(w.SituacaoCliente->text(), QStringLiteral("ATIVADO"));
    QTest::keyClick(w.DBGridCli, Qt::Key_Return);
    auto* order = windowRegistry().instanceAs<FakeEntryWindow>(QStringLiteral("TRepForDet037"));
    QVERIFY(order);
    QCOMPARE(order->handOver.CodCli, 12);
    QCOMPARE(order->handOver.Label12, QStringLiteral("Pedido: JOSE MARIANO"));
    QCOMPARE(session().CodCliGuarda, 12);
    // Enter again while the order window is open but not maximised only restores it
    order->showNormal();
    // A number that can be recognised later: the second Enter passes it to the window as pending,
    // while handOvers staying at 1 shows that the customer was not handed over again.
    session().PedTra = 77;
    QTest::keyClick(w.DBGridCli, Qt::Key_Return);
    QCOMPARE(order->pending, 77);
    QCOMPARE(order->handOvers, 1);
    QVERIFY(rec.contains(QStringLiteral("Está minimizado - vou restaruar")));
    // The test removes the window itself, so that none is left open under this name for a later
    // test.
    delete order;
}

// More customers than one screen: each key shows its first screen at once and the grid finds
// the rest as it scrolls, through rows read lazily; narrowing, widening and the rows read
// later all agree with the plain contains-match.
void TestCustomerList::narrowsInMemoryOverSeveralScreens()
{
    db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    static const char* const first[] = {"MARIA", "JOSE", "ANA MARIA", "MARCOS", "RITA"};
    struct C {
        int code;
        QString nome;
        int situacao;
    };
    QList<C> all;
    for (int i = 1; i <= 1500; ++i) {
        // Every seventh customer is deactivated: 7 becomes "ANA MARIA 0007" with situation 1. The
        // number padded to four digits keeps names in the same order as text and as numbers, and
        // plain letters let a simple string comparison agree with the list's order.
        const C c{i, QStringLiteral("%1 %2").arg(QLatin1String(first[i % 5])).arg(i, 4, 10, QLatin1Char('0')),
                  i % 7 == 0 ? 1 : 0};
        seedCustomer(*db_, c.code, c.nome, c.situacao);
        all << c;
    }
    std::sort(all.begin(), all.end(), [](const C& a, const C& b) { return a.nome < b.nome; });
    // The reference result: a plain contains match over all active customers in name order, worked
    // out without the list.
    const auto expected = [&](const QString& text) {
        QList<int> out;
        for (const C& c : std::as_const(all))
            if (c.situacao != 1 && c.nome.contains(text))
                out << c.code;
        return out;
    };
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    l.DBGridCliTitleClick(1); // by name; only the first screen is read
    // Has to be checked before the codes helper runs, as that reads everything.
    QVERIFY(!l.model()->allRead());
    // The steps build on one another, and text is what the field holds after the keys: "MARI" less
    // one is "MAR", less two more is "M", and "c" makes "MC", which no name contains.
    const struct {
        const char* keys;
        const char* text;
    } steps[] = {{"m", "M"}, {"a", "MA"}, {"r", "MAR"}, {"i", "MARI"}, {"<", "MAR"}, {"<<", "M"}, {"c", "MC"}};
    for (const auto& st : steps) {
        type(l, QString::fromLatin1(st.keys));
        const QList<int> want = expected(QString::fromLatin1(st.text));
        // Counted before the rest is read: a key shows at most one screen, or fewer rows when
        // fewer match. The current customer is the first match, or 0 when there is none.
        QCOMPARE(l.model()->rowCount(), std::min<int>(int(want.size()), CustomerListModel::kScreen));
        QCOMPARE(l.TakeCurrentCustomerCode(), want.isEmpty() ? 0 : want.first());
        QCOMPARE(codes(l), want);
    }
    // the row of a customer far down a narrowed list is found
    type(l, QStringLiteral("<a"));
    // The field held "MC", so "<a" makes it "MA". The last match in name order is "MARIA 1500",
    // customer 1500, far beyond the first screen.
    const QList<int> ma = expected(QStringLiteral("MA"));
    l.RelocateCustomer(ma.last());
    QCOMPARE(l.TakeCurrentCustomerCode(), ma.last());
}

// The search narrows the rows in memory; after another window changed customers (the list
// marked stale, or a relocation) it reads the table again.
void TestCustomerList::searchReadsAgainOnlyWhenStale()
{
    CustomerList l(db_->dm());
    l.LoadCustomerList();
    l.DBGridCliTitleClick(1);
    // Added after the list was read and without telling it, so the search that follows runs on the
    // old rows and finds nothing.
    seedCustomer(*db_, 300, QStringLiteral("MARIA NOVA"));
    type(l, QStringLiteral("nova"));
    QCOMPARE(codes(l), QList<int>{});
    // Four Backspaces clear "NOVA", so the same word can be typed again, this time with the list
    // marked stale.
    type(l, QStringLiteral("<<<<"));
    l.markStale();
    type(l, QStringLiteral("nova"));
    QCOMPARE(codes(l), QList<int>{300});
    db_->exec(DbId::Main, QStringLiteral("update CLIENTE set NOME = 'MARIA VELHA' where CODIGO = 300"));
    // The search for "NOVA" stays active and the customer is now called "MARIA VELHA", so the
    // result is empty: relocation does not drop the search to show the customer.
    l.RelocateCustomer(300); // the search runs again on the table as it is
    QCOMPARE(codes(l), QList<int>{});
}

// Home, End, Page Up and Page Down on the list move the customer an order would be taken for,
// as the arrows do; End reaches the last customer beyond the rows read so far.
void TestCustomerList::homeEndAndPagesMoveTheCurrentCustomer()
{
    db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    // 44 more than one screen, so the last customer lies beyond the rows read at first and End has
    // to fetch them.
    const int customers = CustomerListModel::kScreen + 44;
    for (int i = 1; i <= customers; ++i)
        seedCustomer(*db_, i, QStringLiteral("CLIENTE %1").arg(i, 4, 10, QLatin1Char('0')));
    seedAgency(*db_, 1, QStringLiteral("11.222.333/0001-81"));
    windowRegistry().registerWindow<FakeEntryWindow>(QStringLiteral("TRepForDet037"));
    StartedMainWindow started(*db_);
    TRepFor001& w = *started;
    // The window must be on screen before the position of a row can be used for the click below.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableView* grid = w.DBGridCli;
    kqtest::pressAndRelease(grid->viewport(), grid->visualRect(grid->model()->index(0, 1)).center());
    QCoreApplication::processEvents();
    QVERIFY(grid->hasFocus());
    const auto current = [&w] { return w.customerList().TakeCurrentCustomerCode(); };
    // The key goes to whichever widget has the focus, as it would for a user, so the test also
    // fails if the grid loses it. Pending events are handled before the current customer is read.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    };
    QCOMPARE(current(), 1);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(current(), 3);
    press(Qt::Key_Home);
    QCOMPARE(current(), 1);
    press(Qt::Key_End);
    QCOMPARE(current(), customers);
    press(Qt::Key_Home);
    QCOMPARE(current(), 1);
    press(Qt::Key_PageDown);
    // The length of a page depends on the height of the grid, so no exact row is expected: it must
    // go further than two rows, and Page Up from the second page must come back to the same
    // customer.
    const int page = current();
    QVERIFY2(page > 2, qPrintable(QString::number(page)));
    press(Qt::Key_PageDown);
    QVERIFY(current() > page);
    press(Qt::Key_PageUp);
    QCOMPARE(current(), page);
    press(Qt::Key_End);
    // Page Up from the end must work on rows that were fetched just now.
    press(Qt::Key_PageUp);
    QVERIFY(current() < customers);
    // the order goes to the customer the list stands on
    press(Qt::Key_Home);
    press(Qt::Key_Return);
    auto* order = windowRegistry().instanceAs<FakeEntryWindow>(QStringLiteral("TRepForDet037"));
    QVERIFY(order);
    // Customer 1 proves that Home moved the list's own customer and not merely the highlighted
    // row, since the order is opened for the former.
    QCOMPARE(order->handOver.CodCli, 1);
    delete order;
}

KQ_REGISTER_TEST(TestCustomerList, "test_customer_list");
#include "test_customer_list.moc"
