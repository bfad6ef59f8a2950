/*
 * Drives the customer group windows and the window for customer codes per company against a test
 * database, then compares window state, recorded messages and stored rows. A test creates its
 * TestDb first, seeds rows, usually builds a window after that, and calls handlers directly or
 * sends keys and clicks. Groups and customers are written to the Main database, companies to
 * Trans. Besides the window registry, filled once at the start, the tests share the message
 * recorder, which init and cleanup renew around each test function and data row, so message counts
 * start from zero.
 */
#include "registries/customers/company_codes_114.h"
#include "registries/customers/customer_company_codes.h"
#include "registries/customers/customer_groups.h"
#include "registries/customers/customer_groups_016.h"
#include "registries/customers/group_assignment_111.h"
#include "registries/registries.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace customertest;

namespace {
// A NULL or a value that does not read as a number also comes back as 0, so a comparison with 0
// cannot tell an unset column from a stored zero.
int scalarInt(TestDb& db, const QString& sql) { return db.scalar(DbId::Main, sql).toInt(); }

// Types a group into window 016 as a user would and saves it. An empty code asks for a new group,
// since CodigoExit turns it into INC; a typed code makes CodigoExit load that group into the
// fields. That is why CodigoExit runs before the description and minimum are set: run later, it
// could overwrite them.
void saveGroup(TRepForDet016& w, const QString& code, const QString& desc, const QString& min)
{
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setText(code);
    w.CodigoExit();
    w.Descricao->setText(desc);
    w.ValMin->setText(min);
    w.GravaClick();
}

// Companies live in the Trans database, unlike the customers and groups. The single value bound to
// :N fills both name columns.
void company(TestDb& db, int code, const QString& name)
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA) values (:C, :N, :N)"),
            {{"C", code}, {"N", name}});
}

enum class MarkWindowKind { GroupAssignment, CompanyCodes };
}

// addColumn and QFETCH carry the enum through Qt's meta-type system, which needs this declaration.
// The macro specialises a Qt template, so it has to stand at global scope, after the unnamed
// namespace is closed.
Q_DECLARE_METATYPE(MarkWindowKind)

// Groups (016, 017), group assignment (111) and customer codes per company (114).
class CustomerGroupsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    // Qt Test calls this before each data row as well as before each plain test, so last(),
    // texts() and contains() never see messages of an earlier row.
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    // Runs even when a check in the test has failed, so the recorder does not outlive its row.
    void cleanup() { rec_.reset(); }

    void minimumValue_data();
    void minimumValue();
    void groupCodesAndEmptyFields();
    void membersList();
    void groupLookupSearch();
    void assignmentRefusesWithoutGroup();
    void assignmentMarksAndWrites();
    void assignmentFailsWhole();
    void assignmentListsSayWhyTheyFail_data();
    void assignmentListsSayWhyTheyFail();
    void assignmentSearchAndClose();
    void assignmentScrollPress();
    void markWindowSearch_data();
    void markWindowSearch();
    void codesSaveReplaceDelete();
    void codesEngineRefusalSaidInPortuguese_data();
    void codesEngineRefusalSaidInPortuguese();
    void codesWindowForOneCustomer();
    void codesFollowHomeAndEnd();

private:
    std::unique_ptr<MessageRecorder> rec_;
};

void CustomerGroupsTest::minimumValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The dot groups thousands and the comma marks decimals, so this text reads as 1500 and is
    // shown unchanged, while the plain 250 below gains its two decimals.
    QTest::newRow("thousands") << "1.500,00" << "1.500,00";
    QTest::newRow("plain") << "250" << "250,00";
    // A text that does not read stays in the field as typed, so the user can mend it instead of
    // finding it replaced by a zero.
    QTest::newRow("letters: kept and refused") << "abc" << "abc";
    // The dot is not accepted as a decimal mark: the text is refused, not taken as 1500 or as
    // 150000.
    QTest::newRow("dot decimal: kept and refused") << "1500.00" << "1500.00";
    // An empty field is no error. It becomes a bare 0, without the decimals that a typed number
    // gets.
    QTest::newRow("empty") << "" << "0";
}

void CustomerGroupsTest::minimumValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestDb db;
    TRepForDet016 w;
    w.show();
    w.ValMin->setText(typed);
    w.ValMinExit();
    QCOMPARE(w.ValMin->text(), shown);
    // Does not depend on the data row: the static parser has to give 1500 for the grouped form
    // each time.
    QCOMPARE(CustomerGroups::parseMinimum(QStringLiteral("1.500,00")), Money::fromInt(1500));
    // what does not read is said by the field's caption and its text
    bool read = false;
    // The parser itself decides whether a message is expected. For "abc" read stays false, so
    // exactly one message ending in abc must be recorded; the empty text is exempt whatever the
    // parser reports for it.
    Money::parse(typed, &read);
    QCOMPARE(rec_->texts(), read || typed.isEmpty() ? QStringList()
                                                    : QStringList{QStringLiteral("NÚMERO INVÁLIDO EM \"Valor mínimo de todos os pedidos dos clientes no grupo\": ") + typed});
}

// Follows the codes given to new groups, the defaults stored for empty fields, and the loading of
// a typed code.
void CustomerGroupsTest::groupCodesAndEmptyFields()
{
    TestDb db;
    TRepForDet016 w;
    w.show();
    // All three fields empty is still a valid save: the group gets code 1, two dots as its
    // description and a minimum that reads as 0.
    saveGroup(w, QString(), QString(), QString());
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Descricao from GRUCLI where Codigo = 1")).toString(), QStringLiteral(".."));
    QCOMPARE(scalarInt(db, QStringLiteral("select VALMINPED from GRUCLI where Codigo = 1")), 0);
    saveGroup(w, QString(), QStringLiteral("ATACADO"), QStringLiteral("1.500,00"));
    QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select VALMINPED from GRUCLI where Codigo = 2"))),
             Money::fromInt(1500));
    // Frees code 1 while code 2 stays in use. The next new group must get 3, so a gap left by a
    // deleted group is not filled and customers still carrying the old code do not slip into a new
    // group.
    db.exec(DbId::Main, QStringLiteral("delete from GRUCLI where Codigo = 1"));
    saveGroup(w, QString(), QStringLiteral("VAREJO"), QString());
    QCOMPARE(scalarInt(db, QStringLiteral("select max(Codigo) from GRUCLI")), 3);
    // A typed code only loads.
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setText(QStringLiteral("2"));
    w.CodigoExit();
    QCOMPARE(w.Descricao->text(), QStringLiteral("ATACADO"));
    QCOMPARE(w.ValMin->text(), QStringLiteral("1.500,00"));
    // No group 77 exists, so leaving the field gives a message.
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setText(QStringLiteral("77"));
    w.CodigoExit();
    QCOMPARE(rec_->last().text, QStringLiteral("Código Inexiste"));
}

void CustomerGroupsTest::membersList()
{
    TestDb db;
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (5, 'LOJAS')"));
    // Customers 1 to 3 share group 5 but differ in status, and customer 4 is in group 6. The
    // member list is expected to hold 3 rows: it goes by group and does not filter on status.
    seedCustomer(db, 1, QStringLiteral("ATIVO"), 0, 5);
    seedCustomer(db, 2, QStringLiteral("DESATIVADO"), 1, 5);
    seedCustomer(db, 3, QStringLiteral("POTENCIAL"), 3, 5);
    seedCustomer(db, 4, QStringLiteral("OUTRO GRUPO"), 0, 6);
    TRepForDet016 w;
    w.show();
    // An emptied code becomes INC, which stands for a group not yet saved. It has no members to
    // show, so ShowMembers refuses and the panel stays hidden.
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setText(QString());
    w.CodigoExit();
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    w.ShowMembers();
    QCOMPARE(rec_->last().text, QStringLiteral("VC.DEVE SELECIONAR UM GRUPO"));
    QVERIFY(!w.TelaGru->isVisible());
    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setText(QStringLiteral("5"));
    w.CodigoExit();
    w.ShowMembers();
    QVERIFY(w.TelaGru->isVisible());
    QCOMPARE(w.membersModel()->rowCount(), 3);
    QCOMPARE(w.Label29->text(), QStringLiteral("Grupo: LOJAS"));
    // Deleting the group leaves its members' code; the list still finds them.
    rec_->queueAnswers({Messages::Answer::Yes});
    w.HideMembers();
    w.store().openList();
    w.refreshList();
    // Takes the Yes queued above as the answer to its question, so the answer has to be queued
    // before this call.
    w.EliminaClick();
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from GRUCLI")), 0);
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from CLIENTE where CodGru = 5")), 3);
    // Members are found through CodGru in the customer rows, so the lookup still gives 3 after the
    // GRUCLI row is gone.
    QCOMPARE(CustomerGroups::members(db.dm(), 5).size(), 3);
}

// Checks the lookup's search as letters are typed and removed, reading the result from the shared
// query behind the list.
void CustomerGroupsTest::groupLookupSearch()
{
    TestDb db;
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (1, 'VAREJO')"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (2, 'MAGAZINES')"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (3, 'ATACADO MA')"));
    TRepForDet017 w;
    w.show();
    // This is the query the window itself filters, so its row count changes with each key sent
    // below.
    SharedQuery& q = db.dm().Q(QStringLiteral("QGruCli"));
    QCOMPARE(q.rowCount(), 3);
    // Lower case finds upper case, and the text may stand anywhere in the description: "ma"
    // matches MAGAZINES and ATACADO MA but not VAREJO.
    QTest::keyClicks(kqtest::lookupSearchField(w), QStringLiteral("ma"));
    QCOMPARE(q.rowCount(), 2);
    // Two Backspaces empty the two-letter search, and the full list of 3 comes back.
    QTest::keyClick(kqtest::lookupSearchField(w), Qt::Key_Backspace);
    QTest::keyClick(kqtest::lookupSearchField(w), Qt::Key_Backspace);
    QCOMPARE(q.rowCount(), 3);
    q.first();
    // The list is ordered by description, not by code: ATACADO MA comes first although its code 3
    // is the highest.
    QCOMPARE(q.text(QStringLiteral("DESCRICAO")), QStringLiteral("ATACADO MA"));
    // A plus sign is not taken into the search text, which stays empty.
    QTest::keyClicks(kqtest::lookupSearchField(w), QStringLiteral("+"));
    QCOMPARE(w.searchText(), QString());
}

// With CodGru left as the window sets it, marking a customer is possible but writing is refused,
// and the customer keeps group 0.
void CustomerGroupsTest::assignmentRefusesWithoutGroup()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("SEM GRUPO"));
    seedCustomer(db, 2, QStringLiteral("COM GRUPO"), 0, 4);
    TRepForDet111 w;
    w.show();
    // The mark goes to the grid's current row, so a row has to be current before
    // ToggleCustomerMark is called.
    w.DBGridCli->setCurrentIndex(w.model()->index(0, 1));
    w.ToggleCustomerMark();
    w.AssociateClick();
    QCOMPARE(rec_->last().text, QStringLiteral("NÃO HÁ GRUPO SELECIONADO"));
    QCOMPARE(scalarInt(db, QStringLiteral("select CodGru from CLIENTE where Codigo = 1")), 0);
    // No group chosen: the group list is the customers without one.
    w.ShowGroupClick();
    // Customer 2 already has group 4, so only customer 1 remains.
    QCOMPARE(w.rules().list().codes(), QList<int>({1}));
}

// Takes marks from the click to the stored group: customers 1, 3 and 5 are marked, written to
// group 9, listed, and unmarked when the window closes.
void CustomerGroupsTest::assignmentMarksAndWrites()
{
    TestDb db;
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (9, 'NOVO')"));
    for (int c = 1; c <= 5; ++c)
        seedCustomer(db, c, QStringLiteral("CLIENTE %1").arg(c), 0, c == 3 ? 4 : 0);
    // The deactivated customer is left out of the opening list, which therefore counts 5 and not
    // 6.
    seedCustomer(db, 6, QStringLiteral("DESATIVADO"), 1);
    TRepForDet111 w;
    w.show();
    QCOMPARE(w.rules().list().count(), 5);
    // Set directly in place of choosing the group in the lookup; AssociateClick and ShowGroupClick
    // both work with this value.
    w.CodGru = 9;
    for (int code : {1, 3, 5}) {
        // A customer's row is looked up by code, because the position in the list need not follow
        // the code.
        w.DBGridCli->setCurrentIndex(w.model()->index(w.rules().list().indexOfCode(code), 1));
        rec_->clear();
        w.ToggleCustomerMark();
        // Customer 3 already belongs to group 4. The message is a warning, not a refusal: the mark
        // is set all the same, and the customer moves to group 9 below.
        QCOMPARE(rec_->contains(QStringLiteral("este cliente ja está num grupo - VERIFIQUE!!!")), code == 3);
        // Toggling must leave the same customer current, or the next click would mark another one.
        QCOMPARE(w.currentCode(), code);
    }
    // A second click unmarks; a third marks again.
    w.DBGridCli->setCurrentIndex(w.model()->index(w.rules().list().indexOfCode(5), 1));
    // Customer 5 was marked in the loop, so this call clears the stored mark. The call after the
    // check sets it again; without it, customer 5 would not be among those written.
    w.ToggleCustomerMark();
    QCOMPARE(scalarInt(db, QStringLiteral("select Selecionado from CLIENTE where Codigo = 5")), 0);
    w.ToggleCustomerMark();
    w.AssociateClick();
    QCOMPARE(rec_->last().text, QStringLiteral("PROCESSO EFETIVADO!!"));
    // The inner select sorts the codes so that the joined text has a fixed order to compare with.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(Codigo) from (select Codigo from CLIENTE where CodGru = 9 order by Codigo)")).toString(),
             QStringLiteral("1,3,5"));
    QCOMPARE(w.rules().list().codes(), QList<int>({1, 3, 5}));
    // Writing the group does not clear the marks. They are a column of CLIENTE and stay set until
    // the window is closed.
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from CLIENTE where Selecionado = 1")), 3);
    w.ShowGroupClick();
    QCOMPARE(w.rules().list().count(), 3);
    // Marks are cleared on close.
    w.close();
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from CLIENTE where Selecionado = 1")), 0);
}

// Another workstation changes a marked customer while the group is written: the error is
// shown, not the success, and no customer takes the group.
void CustomerGroupsTest::assignmentFailsWhole()
{
    TestDb db;
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (9, 'NOVO')"));
    for (int c = 1; c <= 3; ++c)
        seedCustomer(db, c, QStringLiteral("CLIENTE %1").arg(c));
    // Marks are stored in the customer rows, so this statement does the work of toggling all three
    // customers by hand.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set Selecionado = 1"));
    // A second connection has its own transactions, so its change to a customer is a real conflict
    // with the one the window is writing in.
    OtherConnection other(db, DbId::Main);
    TRepForDet111 w;
    w.show();
    w.CodGru = 9;
    // The hook is handed the code of the customer about to be written. Acting on code 2 alone puts
    // the foreign change in the middle of the run, after the window's transaction has begun.
    w.rules().beforeRow = [&other](int code) {
        if (code != 2)
            return;
        QSqlDatabase o = other.db();
        // On failure QVERIFY normally returns from the enclosing function, which here is the
        // lambda. That marks the test as failed, but the write goes on.
        QVERIFY(o.transaction());
        QSqlQuery q(o);
        QVERIFY(q.exec(QStringLiteral("update CLIENTE set Nome = 'MUDADO' where Codigo = 2")));
        // Committed before the hook returns, so the window meets a finished change, and the new
        // name outlasts the window's own rollback.
        QVERIFY(o.commit());
    };
    w.AssociateClick();
    QVERIFY(!rec_->contains(QStringLiteral("PROCESSO EFETIVADO!!")));
    QCOMPARE(rec_->texts().size(), 1);
    // Zero, not one or two: the customers that had no conflict are undone together with customer
    // 2.
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from CLIENTE where CodGru = 9")), 0);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select Nome from CLIENTE where Codigo = 2")).toString(),
             QStringLiteral("MUDADO"));
    // Nothing in the way any more: all three take the group.
    w.rules().beforeRow = {};
    rec_->clear();
    // Nobody is marked again in between, so this also shows that the failed attempt left the marks
    // in place.
    w.AssociateClick();
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("PROCESSO EFETIVADO!!")});
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from CLIENTE where CodGru = 9")), 3);
}

// The list buttons with the database gone: a message, and the window stays.
void CustomerGroupsTest::assignmentListsSayWhyTheyFail_data()
{
    QTest::addColumn<QString>("button");
    // The row label is the button's caption; the value is the member name that the test maps to a
    // button.
    QTest::newRow("Mostra os selecionados") << "SpeedButton5";
    QTest::newRow("Mostrar clientes do grupo") << "SpeedButton6";
}

void CustomerGroupsTest::assignmentListsSayWhyTheyFail()
{
    QFETCH(QString, button);
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    TRepForDet111 w;
    w.show();
    QCOMPARE(w.rules().list().count(), 1);
    QPushButton* b = button == QLatin1String("SpeedButton5") ? w.SpeedButton5 : w.SpeedButton6;
    // Closed only after the window has loaded its first list, so the failure belongs to the
    // button's own query.
    db.dm().db(DbId::Main).close();
    b->click();
    QCOMPARE(rec_->texts().size(), 1);
    QVERIFY(w.isVisible());
    // Opened again so that whatever runs when the window and the TestDb leave scope finds a
    // working connection.
    QVERIFY(db.dm().db(DbId::Main).open());
}

void CustomerGroupsTest::assignmentSearchAndClose()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("SILVA ATIVO"));
    seedCustomer(db, 2, QStringLiteral("SILVEIRA DESATIVADO"), 1);
    seedCustomer(db, 3, QStringLiteral("SOUZA"));
    TRepForDet111 w;
    w.show();
    QCOMPARE(w.rules().list().count(), 2);
    // Letters typed on the grid are collected in Label3 in upper case. Once a search has run,
    // deactivated customers are listed too, so customer 2 appears although the opening list left
    // it out.
    QTest::keyClicks(w.DBGridCli, QStringLiteral("sil"));
    QCOMPARE(w.Label3->text(), QStringLiteral("SIL"));
    QCOMPARE(w.rules().list().codes(), QList<int>({1, 2}));
    // The text goes from SIL to SI, to S, to empty. The last step runs no new search: a fresh
    // opening list would hold 1 and 3, but the result for S stays.
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QVERIFY(w.Label3->text().isEmpty());
    QCOMPARE(w.rules().list().codes(), QList<int>({1, 2, 3})); // the filter of "S"
    w.TitleClick(4);
    QCOMPARE(w.Tipo, 4);
    // Return pressed on the grid closes the window.
    QTest::keyClick(w.DBGridCli, Qt::Key_Return);
    QVERIFY(!w.isVisible());
}

// Drives the timed scrolling by hand. No event loop runs between the calls, so the timer cannot
// fire by itself and the row depends on the explicit ticks alone.
void CustomerGroupsTest::assignmentScrollPress()
{
    TestDb db;
    for (int c = 1; c <= 40; ++c)
        seedCustomer(db, c, QStringLiteral("C%1").arg(c));
    TRepForDet111 w;
    w.show();
    w.DBGridCli->setCurrentIndex(w.model()->index(0, 1));
    // False scrolls down and true scrolls up, both starting from the current row.
    w.ScrollPress(false, 10);
    QVERIFY(w.Timer1->isActive());
    // The cap of 30 ends the loop even if the timer never stops. The scroll has to stop by itself
    // at row 15, well before the last row, 39.
    for (int i = 0; i < 30 && w.Timer1->isActive(); ++i)
        w.Timer1Tick();
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(w.currentRow(), 15);
    // The way back covers the same 15 rows and stops at the first one.
    w.ScrollPress(true, 10);
    while (w.Timer1->isActive())
        w.Timer1Tick();
    QCOMPARE(w.currentRow(), 0);
}

void CustomerGroupsTest::markWindowSearch_data()
{
    QTest::addColumn<MarkWindowKind>("kind");
    QTest::addColumn<Qt::Key>("closingKey");
    QTest::newRow("group assignment, Esc") << MarkWindowKind::GroupAssignment << Qt::Key_Escape;
    QTest::newRow("group assignment, Enter") << MarkWindowKind::GroupAssignment << Qt::Key_Return;
    QTest::newRow("company codes, Esc") << MarkWindowKind::CompanyCodes << Qt::Key_Escape;
    QTest::newRow("company codes, Enter") << MarkWindowKind::CompanyCodes << Qt::Key_Return;
}

// Both windows that mark or number customers search their list as the keys come, over every
// customer once searched, and close on Esc or Enter there.
void CustomerGroupsTest::markWindowSearch()
{
    QFETCH(MarkWindowKind, kind);
    QFETCH(Qt::Key, closingKey);
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("SILVA ATIVO"));
    seedCustomer(db, 2, QStringLiteral("SILVEIRA DESATIVADO"), 1);
    seedCustomer(db, 3, QStringLiteral("SOUZA"));
    TRepForDet111 assignment;
    TRepForDet114 codes;
    // The two windows are different classes, and the conditional operator finds no common type for
    // them by itself. Casting one operand to the base makes the other convert as well.
    CustomerMarkWindow& w = kind == MarkWindowKind::GroupAssignment ? static_cast<CustomerMarkWindow&>(assignment) : codes;
    // The windows reach their list by different routes, so the lambda hides the choice and reads
    // the current codes at each call.
    auto listed = [&] { return kind == MarkWindowKind::GroupAssignment ? assignment.rules().list().codes() : codes.list().codes(); };
    w.show();
    QCOMPARE(listed(), QList<int>({1, 3}));
    QTest::keyClicks(w.DBGridCli, QStringLiteral("sil"));
    QCOMPARE(w.Label3->text(), QStringLiteral("SIL"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("SIL"));
    // Set once a search has run; from then on the list covers every status.
    QCOMPARE(w.JaFezSql, 1);
    QCOMPARE(listed(), QList<int>({1, 2}));
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QCOMPARE(w.Label3->text(), QStringLiteral("S"));
    QCOMPARE(listed(), QList<int>({1, 2, 3}));
    // Removing the last letter leaves the result for S standing, so customer 2 stays listed
    // although the opening list did not have it.
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QVERIFY(w.Label3->text().isEmpty());
    QCOMPARE(listed(), QList<int>({1, 2, 3}));
    // Checked just before the closing key, so that the key, and not the Backspaces, must be what
    // hides the window.
    QVERIFY(w.isVisible());
    QTest::keyClick(w.DBGridCli, closingKey);
    QVERIFY(!w.isVisible());
}

// Exercises the storage class without a window. Its arguments are company, customer, code, and a
// pair of company and customer holds one row.
void CustomerGroupsTest::codesSaveReplaceDelete()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("UM"));
    CustomerCompanyCodes codes(db.dm());
    codes.save(10, 1, QStringLiteral("A-1"));
    // An empty code is stored as a row of its own and counts among the three; it is not treated as
    // a deletion.
    codes.save(20, 1, QString());
    codes.save(30, 1, QStringLiteral("C-1"));
    QCOMPARE(codes.codesOf(1).size(), 3);
    QCOMPARE(codes.codesOf(1, 20).first().cliente, QString());
    QString old;
    // The last argument receives the code being replaced, here A-1, and the row is overwritten
    // instead of a second one being added.
    codes.save(10, 1, QStringLiteral("A-2"), &old);
    QCOMPARE(old, QStringLiteral("A-1"));
    QCOMPARE(codes.codesOf(1, 10).size(), 1);
    QCOMPARE(codes.codesOf(1, 10).first().cliente, QStringLiteral("A-2"));
    codes.remove(10, 1);
    QCOMPARE(codes.codesOf(1).size(), 2);
    // The sign has no place in Windows-1252, so the save throws, and the empty code stored for
    // company 20 stays as it was.
    QVERIFY_THROWS_EXCEPTION(CustomerError, codes.save(20, 1, QStringLiteral("≤")));
    QCOMPARE(codes.codesOf(1, 20).first().cliente, QString());
}

void CustomerGroupsTest::codesEngineRefusalSaidInPortuguese_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("save") << false;
    QTest::newRow("delete") << true;
}

// A trigger refuses the code's change: the sentence alone on screen, the engine's words in the
// log, the stored code unchanged.
void CustomerGroupsTest::codesEngineRefusalSaidInPortuguese()
{
    QFETCH(bool, deleting);
    TestDb db;
    seedCustomer(db, 120, QStringLiteral("CENTO E VINTE"));
    company(db, 1, QStringLiteral("EMPRESA UM"));
    // Stored before the trigger exists, because the trigger would refuse this insert too.
    CustomerCompanyCodes(db.dm()).save(1, 120, QStringLiteral("X9"));
    db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'codigo protegido'"));
    // Covers insert, update and delete, so the same trigger refuses both data rows, however the
    // save is carried out.
    db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_CODE for NUMCLI before insert or update or delete as "
                                       "begin exception KQ_KEEP; end"));
    TRepForDet114 w;
    // Set before show, because the window reads it when opening to limit its list to this
    // customer.
    w.CliTra = 120;
    w.show();
    QPushButton* pressed = w.GraCapItem;
    // Deleting works on the current row of the codes grid, saving on the typed text, so each case
    // prepares just what its button needs.
    if (deleting) {
        QCOMPARE(w.codesModel()->rowCount(), 1);
        w.DBGridNumCli->setCurrentIndex(w.codesModel()->index(0, 0));
        pressed = w.SpeedButton10;
    } else {
        w.NumCliRep->setText(QStringLiteral("Y7"));
    }
    rec_->clear();
    // Capturing starts right before the press, so the log holds the refusal and not the set-up
    // statements.
    kqtest::LogCapture log;
    QTest::mousePress(pressed, Qt::LeftButton);
    // One turn of the event loop lets work queued by the press run while the button is still down.
    QTest::qWait(0);
    QTest::mouseRelease(pressed, Qt::LeftButton);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec_->texts(), QStringLiteral("codigo protegido"), log, 1);
    // Reads the whole table: X9 alone means that Y7 was neither added nor put in its place, and
    // that nothing was deleted.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(CLIENTE) from NUMCLI")).toString(), QStringLiteral("X9"));
}

void CustomerGroupsTest::codesWindowForOneCustomer()
{
    TestDb db;
    seedCustomer(db, 120, QStringLiteral("CENTO E VINTE"));
    seedCustomer(db, 121, QStringLiteral("OUTRO"));
    seedCustomer(db, 122, QStringLiteral("INATIVO"), 1);
    company(db, 1, QStringLiteral("EMPRESA UM"));
    company(db, 2, QStringLiteral("EMPRESA DOIS"));
    TRepForDet114 w;
    w.CliTra = 120;
    w.show();
    QCOMPARE(w.list().codes(), QList<int>({120}));
    QCOMPARE(w.NomCli->text(), QStringLiteral("CENTO E VINTE"));
    // The first company is current; a code goes to it.
    w.NumCliRep->setText(QStringLiteral("X9"));
    // Saves the typed code for the current customer and the current company, so no company has to
    // be picked first.
    w.GravaNum();
    QCOMPARE(w.codesModel()->rowCount(), 1);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CLIENTE from NUMCLI where CODIGOCLIENTE = 120")).toString(), QStringLiteral("X9"));
    // Saved again for the same pair: replaced, with the stored code in the message.
    w.NumCliRep->setText(QStringLiteral("Y7"));
    w.GravaNum();
    QCOMPARE(rec_->last().text, QStringLiteral("CODIOG JÁ LANÇADO - X9"));
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from NUMCLI where CODIGOCLIENTE = 120")), 1);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CLIENTE from NUMCLI where CODIGOCLIENTE = 120")).toString(), QStringLiteral("Y7"));
    // Deleta removes the code that is current in this grid, so the row has to be selected first.
    w.DBGridNumCli->setCurrentIndex(w.codesModel()->index(0, 0));
    w.Deleta();
    QCOMPARE(scalarInt(db, QStringLiteral("select count(*) from NUMCLI")), 0);
    // A title click drops the one-customer restriction: active and blocked customers by name.
    w.TitleClick(1);
    // Customer 122 is deactivated and stays out even without the restriction.
    QCOMPARE(w.list().codes(), QList<int>({120, 121}));
}

// Home and End move the customer list as the arrows do, and the codes shown follow.
void CustomerGroupsTest::codesFollowHomeAndEnd()
{
    TestDb db;
    seedCustomer(db, 120, QStringLiteral("ANA"));
    seedCustomer(db, 121, QStringLiteral("BETO"));
    seedCustomer(db, 122, QStringLiteral("CIRO"));
    company(db, 1, QStringLiteral("EMPRESA UM"));
    // Only CIRO, the last customer by name, has a code. The number of code rows therefore tells
    // which customer is current: 1 at the end of the list, 0 at ANA.
    CustomerCompanyCodes(db.dm()).save(1, 122, QStringLiteral("Z3"));
    TRepForDet114 w;
    w.show();
    // The grid can take the focus and the keys reliably only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Orders the list by name, which puts CIRO last, where End must land.
    w.TitleClick(1);
    w.DBGridCli->setFocus();
    QTest::keyClick(w.DBGridCli, Qt::Key_End);
    QCOMPARE(w.codesModel()->rowCount(), 1);
    QCOMPARE(w.codesModel()->index(0, 1).data().toString(), QStringLiteral("Z3"));
    QTest::keyClick(w.DBGridCli, Qt::Key_Home);
    QCOMPARE(w.codesModel()->rowCount(), 0);
}

// The class is declared in a .cpp file, so the moc output has to be included below; without it the
// Q_OBJECT members would have no definition.
KQ_REGISTER_TEST(CustomerGroupsTest, "test_customer_groups");
#include "test_customer_groups.moc"
