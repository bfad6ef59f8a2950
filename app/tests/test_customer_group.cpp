/*
 * Opens the group, contacts and numbers panels over a customer list and checks what their grids,
 * titles, messages and focus show. Before each test function or data row, init clears the session
 * and seeds seven customers; the test then builds a Rig, which loads the list, stands it on a
 * customer and holds the panels. The moment of a database change matters: made before the Rig, the
 * list has read it; made after, only a panel that reads for itself can see it. Messages are
 * collected by a recorder, and the panels tell the host when they close.
 */
#include "registries/customers/customer_group_data.h"
#include "registries/customers/customer_group_panels.h"
#include "app/tests/app_fixture.h"
#include "testsupport/test_main.h"
#include "ui/lookup_list_model.h"
#include "ui/message_recorder.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {
// Compared as a whole list with one entry, so the text must match letter for letter and a second
// message would fail the test too.
const QString kNoGroup = QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLIENTE");
const QString kNoContacts = QStringLiteral("Não há contatos para este cliente");

void contact(TestDb& db, int code, int associa, int codAss, const QString& nome)
{
    // The columns that no test looks at are filled with "." so that a call needs just the key, the
    // two association columns and the name.
    db.exec(DbId::Main,
            QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, "
                           "EMAIL, DIAMESANI, OBSERVACAO) values (:C, :A, :S, :N, '.', '.', '.', '.', '.', '.', '.')"),
            {{QStringLiteral("C"), code}, {QStringLiteral("A"), associa}, {QStringLiteral("S"), codAss},
             {QStringLiteral("N"), nome}});
}

void number(TestDb& db, int company, int customer, const QString& atCompany)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (:R, :C, :N)"),
            {{QStringLiteral("R"), company}, {QStringLiteral("C"), customer}, {QStringLiteral("N"), atCompany}});
}

QList<QVariant> column(const QAbstractItemModel* m, int c)
{
    // Takes the display values in row order, so a comparison with a list checks the order as well
    // as the contents.
    QList<QVariant> out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data();
    return out;
}

// A cell without a foreground role yields a default brush, which is black, so one uncoloured cell
// is enough to make the row not red.
bool rowIsRed(const QAbstractItemModel* m, int r)
{
    bool all = true;
    for (int c = 0; c < m->columnCount(); ++c)
        all = all && m->index(r, c).data(Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::red);
    return all;
}
}

// The group, contacts and numbers panels over the customer list, on a real database.
class TestCustomerGroup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void groupPanelListsTheActiveMembers_data();
    void groupPanelListsTheActiveMembers();
    void groupCommandWithoutAGroup_data();
    void groupCommandWithoutAGroup();
    void groupCommandSaysAnUnreadGroup();
    void contactsAreTheCustomersOwn_data();
    void contactsAreTheCustomersOwn();
    void contactsWithoutACustomer();
    void numbersRunFromOneAndNameTheCompany();
    void closingReportsToTheHost_data();
    void closingReportsToTheHost();
    void numbersButtonNamesTheCurrentRow();

private:
    // A page control with the three panels and a list standing on `customer` (0: none).
    struct Rig {
        // Members are built in the order they are declared below, not in the order of this list:
        // host needs reg and list, and the panels need host and tela. Destruction runs backwards,
        // so the panels go while host and tela still exist. Keep that order when adding a member.
        Rig(TestDb& db, int customer)
            : list(db.dm()), host(list, reg), group(db.dm(), host, &tela),
              contacts(db.dm(), host, &tela), numbers(db.dm(), host, &tela)
        {
            tela.resize(1000, 600);
            tela.show();
            tela.activateWindow();
            // Kept for the tests that check focus: a widget has no focus while its window is
            // inactive, so they verify this flag first and a failure then points to the window,
            // not to the panel.
            active = QTest::qWaitForWindowActive(&tela);
            list.LoadCustomerList();
            // With 0 the list stays on the row that loading left it on, or on none when the table
            // is empty.
            if (customer)
                list.RelocateCustomer(customer);
        }
        WindowRegistry reg;
        CustomerList list;
        PanelHost host;
        QWidget tela;
        GroupPanel group;
        ContactsPanel contacts;
        NumbersPanel numbers;
        bool active = false;
    };
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<MessageRecorder> rec_;
};

void TestCustomerGroup::init()
{
    // The session is global, so values left by one test would otherwise reach the next.
    session() = Session{};
    rec_ = std::make_unique<MessageRecorder>();
    db_ = std::make_unique<TestDb>();
    TestDb& d = *db_;
    // Group 4 is the one group with a description; codes 0 and 8, used further down, have no row
    // here.
    d.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (4, 'ATACADO')"));
    // The number after the name is the situation and the last argument the group. Customers 1 to 4
    // share group 4 with situations 0 to 3, so one opening of that group covers them all.
    seedCustomer(d, 1, QStringLiteral("ANA"), 0, {}, QStringLiteral("11.111.111/0001-11"), QStringLiteral("SANTOS"), 4);
    seedCustomer(d, 2, QStringLiteral("BETO"), 1, {}, {}, {}, 4); // deactivated
    seedCustomer(d, 3, QStringLiteral("CARLA"), 2, QStringLiteral("carla@x.com"), {}, {}, 4); // blocked
    seedCustomer(d, 4, QStringLiteral("DANI"), 3, {}, {}, {}, 4); // potential
    seedCustomer(d, 5, QStringLiteral("EDU"), 0, {}, {}, {}, 0);
    seedCustomer(d, 6, QStringLiteral("FABI"), 0, {}, {}, {}, 0);
    seedCustomer(d, 7, QStringLiteral("GUTO"), 1, {}, {}, {}, 0); // deactivated
    d.exec(DbId::Main, QStringLiteral("update CLIENTE set FAX = '99-9' where CODIGO = 3"));
}

void TestCustomerGroup::cleanup()
{
    // The database goes first, while the recorder is still there to take a message.
    db_.reset();
    rec_.reset();
}

// The customer standing in the list, a change made after the list was read, what F8 shows.
void TestCustomerGroup::groupPanelListsTheActiveMembers_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<QVariant>>("codes");
    QTest::addColumn<QList<QVariant>>("red");
    // Group 4 holds 1, 2, 3 and 4. Customer 2 is deactivated and left out; 3 (blocked) and 4
    // (potential) are red, and 1 keeps the normal colour.
    QTest::newRow("described group, from a blocked member")
        << 3 << "" << "GRUPO: ATACADO" << QList<QVariant>{1, 3, 4} << QList<QVariant>{3, 4};
    QTest::newRow("group 0 has no description") << 5 << "" << "" << QList<QVariant>{5, 6} << QList<QVariant>{};
    // The list still holds group 4 for customer 1 when the panel opens. Codes 1, 5, 6 instead of
    // 1, 3, 4 prove that the group comes from the table.
    QTest::newRow("group read afresh, not from the list")
        << 1 << "update CLIENTE set CODGRU = 0 where CODIGO = 1" << "" << QList<QVariant>{1, 5, 6}
        << QList<QVariant>{};
}

void TestCustomerGroup::groupPanelListsTheActiveMembers()
{
    QFETCH(int, customer);
    QFETCH(QString, change);
    QFETCH(QString, title);
    QFETCH(QList<QVariant>, codes);
    QFETCH(QList<QVariant>, red);
    // The Rig must come before the change, or the list would already know the new group and the
    // third row would prove nothing.
    Rig rig(*db_, customer);
    if (!change.isEmpty())
        db_->exec(DbId::Main, change);
    rig.group.openForCurrentCustomer();
    QVERIFY(rec_->texts().isEmpty());
    QVERIFY(rig.group.isVisible());
    QCOMPARE(rig.group.pos(), QPoint(50, 10));
    QCOMPARE(rig.group.Label29->text(), title);
    const QAbstractItemModel* m = rig.group.DBGrid1->model();
    QCOMPARE(column(m, 0), codes);
    QList<QVariant> redCodes;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (rowIsRed(m, r))
            redCodes << m->index(r, 0).data();
        else // a row is red in every cell or in none
            QVERIFY(!m->index(r, 1).data(Qt::ForegroundRole).isValid());
        // The role holds a combination of flags, so the bit is tested by itself and any vertical
        // alignment is accepted.
        QVERIFY(m->index(r, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    }
    QCOMPARE(redCodes, red);
    // The cursor starts on the first member, not on the customer the panel was opened for: from
    // customer 3 it stands on 1.
    QCOMPARE(rig.group.DBGrid1->currentIndex().row(), 0);
    QVERIFY(rig.active);
    QVERIFY(rig.group.DBGrid1->hasFocus());
    // the list keeps its rows and its customer
    QCOMPARE(rig.list.TakeCurrentCustomerCode(), customer);
    // Seven customers less the deactivated 2 and 7 leave five; the change in the third data row
    // touches the group alone, so the count holds there too.
    QCOMPARE(rig.list.model()->rowCount(), 5); // the list leaves out deactivated customers
}

void TestCustomerGroup::groupCommandWithoutAGroup_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("empty customer list") << "delete from CLIENTE";
    // A null group code means no group and brings the message, whereas code 0 counts as a group
    // and opens the panel with an empty title.
    QTest::newRow("customer without a group code") << "update CLIENTE set CODGRU = null where CODIGO = 1";
}

void TestCustomerGroup::groupCommandWithoutAGroup()
{
    QFETCH(QString, change);
    // Unlike in the group listing test, the change comes before the Rig, so the list itself loads
    // without the customer or without the group code.
    db_->exec(DbId::Main, change);
    Rig rig(*db_, 1);
    rig.group.openForCurrentCustomer();
    QCOMPARE(rec_->texts(Messages::Window::Message), QStringList{kNoGroup});
    QVERIFY(!rig.group.isVisible());
    // The group code is passed as text. One that is not a plain number gives false, while "4"
    // gives true in the numbers button test.
    QVERIFY(!rig.group.ShowCustomerGroupPanel(QStringLiteral("4 or 1=1")));
}

// A group that cannot be read is said, never "no group for this customer".
void TestCustomerGroup::groupCommandSaysAnUnreadGroup()
{
    Rig rig(*db_, 1);
    // Copies of a QSqlDatabase share one connection, so closing this one also closes it for the
    // panel.
    QSqlDatabase main = db_->dm().db(DbId::Main);
    main.close(); // the list stays in memory; the group's read fails
    rig.group.openForCurrentCustomer();
    // Opened again before the checks, because a failing check returns at once and would leave the
    // connection closed for cleanup.
    main.open();
    QCOMPARE(rec_->texts().size(), 1);
    QVERIFY2(!rec_->texts().contains(kNoGroup), qPrintable(rec_->texts().join(u'|')));
    QVERIFY(!rig.group.isVisible());
}

// Contacts of customer 3 and customer 1, and a company's contact with the code 3.
void TestCustomerGroup::contactsAreTheCustomersOwn_data()
{
    QTest::addColumn<int>("customer");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two contacts") << 3 << QStringList{QStringLiteral("C1"), QStringLiteral("C2")};
    QTest::newRow("one contact") << 1 << QStringList{QStringLiteral("OUTRO")};
    // Customer 6 exists but has no contacts: the panel opens with an empty grid and no message.
    // The message is for a list with no customer at all.
    QTest::newRow("none") << 6 << QStringList{};
}

void TestCustomerGroup::contactsAreTheCustomersOwn()
{
    QFETCH(int, customer);
    QFETCH(QStringList, names);
    // CODASS 3 appears with ASSOCIA 1, 0 and 2, and the rows with 1 alone belong to the customer.
    // A panel filtering by CODASS without ASSOCIA would show four names instead of C1 and C2.
    contact(*db_, 1, 1, 3, QStringLiteral("C1"));
    contact(*db_, 2, 1, 3, QStringLiteral("C2"));
    contact(*db_, 3, 0, 3, QStringLiteral("DA REPRESENTADA"));
    contact(*db_, 4, 2, 3, QStringLiteral("DO GRUPO"));
    contact(*db_, 5, 1, 1, QStringLiteral("OUTRO"));
    Rig rig(*db_, customer);
    rig.contacts.ShowCustomerContacts();
    QVERIFY(rec_->texts().isEmpty());
    QVERIFY(rig.contacts.isVisible());
    QCOMPARE(rig.contacts.pos(), QPoint(0, 10));
    // The grid must hold the SharedQueryModel itself, with no proxy between, because the cast
    // takes it as that type to reach columnOf.
    auto* m = static_cast<SharedQueryModel*>(rig.contacts.DBGridItem->model());
    QCOMPARE(m->columnCount(), 11); // every column of CONTATOS
    QStringList shown;
    for (const QVariant& v : column(m, m->columnOf(QStringLiteral("NOME"))))
        shown << v.toString();
    // Sorted here, so the order in which the panel lists contacts is left open.
    shown.sort();
    QCOMPARE(shown, names);
    QVERIFY(rig.active);
    QVERIFY(rig.contacts.DBGridItem->hasFocus());
}

void TestCustomerGroup::contactsWithoutACustomer()
{
    contact(*db_, 1, 1, 3, QStringLiteral("C1"));
    db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    Rig rig(*db_, 0);
    rig.contacts.ShowCustomerContacts();
    QCOMPARE(rec_->texts(Messages::Window::Message), QStringList{kNoContacts});
    QVERIFY(!rig.contacts.isVisible());
}

void TestCustomerGroup::numbersRunFromOneAndNameTheCompany()
{
    seedCompany(*db_, 10, QStringLiteral("ALFA"));
    seedCompany(*db_, 20, QStringLiteral("BETA"));
    // Inserted as 20, 30, 10 but expected as 10, 20, 30, so the order has to come from the panel.
    // The last row belongs to customer 1 and must not appear.
    number(*db_, 20, 3, QStringLiteral("B-1"));
    number(*db_, 30, 3, QStringLiteral("X9")); // company deleted since
    number(*db_, 10, 3, QStringLiteral("A-77"));
    number(*db_, 10, 1, QStringLiteral("DE OUTRO"));
    // The list is left on its first row, customer 1, while the panel is asked for 3: the argument
    // decides, not the list.
    Rig rig(*db_, 0);
    rig.numbers.ShowCustomerNumbers(3);
    QVERIFY(rig.numbers.isVisible());
    QCOMPARE(rig.numbers.pos(), QPoint(0, 10));
    const QAbstractItemModel* m = rig.numbers.DBGridNumCli->model();
    QCOMPARE(column(m, 0), (QList<QVariant>{1, 2, 3}));
    QCOMPARE(column(m, 1), (QList<QVariant>{"A-77", "B-1", "X9"}));
    // Company 30 has no record, yet its number stays in the list with a text that carries the code
    // in place of the name.
    QCOMPARE(column(m, 2), (QList<QVariant>{"ALFA", "BETA", "REPRESENTADA 30 NÃO CADASTRADA"}));
    // each opening starts afresh
    rig.numbers.ShowCustomerNumbers(5);
    // The model pointer from the first opening is used again, so the panel has to refill its
    // model, not replace it. Customer 5 has no numbers and the panel still opens.
    QCOMPARE(m->rowCount(), 0);
    QVERIFY(rig.numbers.isVisible());
}

void TestCustomerGroup::closingReportsToTheHost_data()
{
    QTest::addColumn<int>("panel"); // 0 group, 1 contacts, 2 numbers
    QTest::addColumn<bool>("byEsc");
    QTest::addColumn<bool>("toGroupGrid");
    QTest::newRow("group, Esc") << 0 << true << false;
    QTest::newRow("group, Retorna") << 0 << false << false;
    QTest::newRow("contacts, Esc") << 1 << true << false;
    QTest::newRow("contacts, Retorna") << 1 << false << false;
    // The numbers panel reports true on closing, the other two false, and the way of closing makes
    // no difference.
    QTest::newRow("numbers, Esc") << 2 << true << true;
    QTest::newRow("numbers, Retorna") << 2 << false << true;
}

void TestCustomerGroup::closingReportsToTheHost()
{
    QFETCH(int, panel);
    QFETCH(bool, byEsc);
    QFETCH(bool, toGroupGrid);
    Rig rig(*db_, 3);
    QWidget* shown = nullptr;
    QTableView* grid = nullptr;
    QPushButton* back = nullptr;
    switch (panel) {
    case 0:
        rig.group.openForCurrentCustomer();
        shown = &rig.group, grid = rig.group.DBGrid1, back = rig.group.Retorna;
        break;
    case 1:
        rig.contacts.ShowCustomerContacts();
        shown = &rig.contacts, grid = rig.contacts.DBGridItem, back = rig.contacts.Retorna;
        break;
    default:
        rig.numbers.ShowCustomerNumbers(3);
        shown = &rig.numbers, grid = rig.numbers.DBGridNumCli, back = rig.numbers.SpeedButton18;
        break;
    }
    QVERIFY(shown->isVisible());
    QVERIFY(rig.host.closings.isEmpty());
    if (byEsc)
        QTest::keyClick(grid, Qt::Key_Escape);
    else
        QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(!shown->isVisible());
    // One entry exactly: a panel that reported its closing twice would fail here.
    QCOMPARE(rig.host.closings, QList<bool>{toGroupGrid});
}

void TestCustomerGroup::numbersButtonNamesTheCurrentRow()
{
    Rig rig(*db_, 1);
    rig.group.openForCurrentCustomer();
    QSignalSpy asked(&rig.group, &GroupPanel::numbersRequested);
    // The grid opens on row 0, so one Down leads to row 1 of 1, 3, 4, which is customer 3.
    QTest::keyClick(rig.group.DBGrid1, Qt::Key_Down);
    QTest::mouseClick(rig.group.SpeedButton34, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 3); // second row of 1, 3, 4
    // the group panel stays open under the numbers panel
    QVERIFY(rig.group.isVisible());
    // an empty group names nobody
    db_->exec(DbId::Main, QStringLiteral("update CLIENTE set CODGRU = 8"));
    // All customers are now in group 8, so group 4 opens with no rows. That still counts as
    // success, and the button then has no current row to send, so the signal count stays at 1.
    QVERIFY(rig.group.ShowCustomerGroupPanel(QStringLiteral("4")));
    QCOMPARE(rig.group.DBGrid1->model()->rowCount(), 0);
    QTest::mouseClick(rig.group.SpeedButton34, Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
}

// The .moc include that follows must stay: the Q_OBJECT class is declared in this .cpp, so its
// meta-object code has to be built along with it.
KQ_REGISTER_TEST(TestCustomerGroup, "test_customer_group");
#include "test_customer_group.moc"
