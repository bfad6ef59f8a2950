/*
 * Drives the telemarketing, load-order and sales-policy windows against a seeded database and
 * checks what they say, store and list. Each test opens a ProgramDb and a MessageRecorder, seeds
 * its rows and only then builds the window, because several windows already list their rows on
 * construction. Outcomes are read from the widgets and rows(), from the recorded messages, or
 * straight from the tables. The two policy windows run through the same test bodies, switched by a
 * `conditions` column.
 */
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/report/report_preview.h"
#include "testsupport/collated_names.h"
#include "testsupport/program_db.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "tools/load_order_162.h"
#include "tools/load_order_lookup_163.h"
#include "tools/policy_conditions_176.h"
#include "tools/policy_discounts_174.h"
#include "tools/telemarketing_log_140.h"
#include "tools/telemarketing_returns_141.h"
#include "tools/tests/tools_fixture.h"
#include "ui/message_recorder.h"
#include "ui/period_fields.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QLabel>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using namespace toolsfixture;

namespace {
// The company look-up: stands on a company (none when `code` is 0) and closes as if chosen.
class ChoosingCompanyLookup : public QDialog {
public:
    explicit ChoosingCompanyLookup(int code) : code_(code) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        // The choice is left in the shared QRep query, which is opened before the dialog closes.
        // Code 0 matches none of the seeded companies, so the query then stands on no row.
        DMTab->Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = :C"), {{QStringLiteral("C"), code_}});
        QDialog::showEvent(e);
        // Queued, so the dialog finishes showing and is accepted on a later turn of the event
        // loop; a direct call would close it from inside its own show event.
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }

private:
    int code_;
};

// One of the two sales-policy windows as the tests drive it.
struct PolicyWindow {
    // Owns the window; the plain pointers below are borrowed from it and the functions capture it,
    // so none of them may be used once `w` is reset.
    std::unique_ptr<QWidget> w;
    QLineEdit *Rep = nullptr, *ValMin = nullptr, *after = nullptr; // `after`: the field after the company's
    QTableWidget* grid = nullptr;
    QLabel* LR = nullptr;
    // Both read the window at the moment of the call, so a test can ask again after each step.
    std::function<int()> id, shown;
    std::function<void()> select;
    QToolButton* f2 = nullptr;

    // The two window classes are handled without a common base: set() copies the members they name
    // alike, and only the field after the company and the row count are bound per class.
    explicit PolicyWindow(bool conditions)
    {
        if (conditions) {
            auto* x = new TRepForDet176;
            w.reset(x);
            set(x);
            after = x->ValMin;
            shown = [x] { return int(x->shown().size()); };
        } else {
            auto* x = new TRepForDet174;
            w.reset(x);
            set(x);
            after = x->COD_DA_FABRICA;
            shown = [x] { return int(x->shown().size()); };
        }
    }
    ~PolicyWindow() { w->close(); } // the focus leaves its field while the window still stands
    template <class W>
    void set(W* x)
    {
        Rep = x->Rep;
        ValMin = x->ValMin;
        grid = x->DBGrid1;
        LR = x->LR;
        f2 = x->SpeedButton3;
        id = [x] { return x->ID; };
        // Goes through the real button, so a disabled button would load nothing and the test would
        // notice.
        select = [x] { x->SpeedButton1->click(); };
    }
};

// Gives companies 2 and 3 three rules in the table of the chosen window, all for the range 0 to
// 100.
void seedPolicyRules(TestDb& db, bool conditions)
{
    seedCompany(db, 2, QStringLiteral("MOINHO DOIS"));
    seedCompany(db, 3, QStringLiteral("MOINHO TRES"));
    for (int id = 1; id <= 3; ++id) {
        // Rules 1 and 2 go to company 2 and rule 3 to company 3, so a list narrowed to company 2
        // has 2 rows, to company 3 has 1, and an open list has 3.
        const QVariantMap v{{QStringLiteral("I"), id}, {QStringLiteral("R"), id == 3 ? 3 : 2}};
        if (conditions)
            db.exec(DbId::Trans, QStringLiteral("insert into PolVenConPag (ID, CODREP, VALINI, VALFIN, CONPAG) values (:I, :R, 0, 100, 'A VISTA')"), v);
        else
            db.exec(DbId::Trans, QStringLiteral("insert into PolVen (ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA) values (:I, :R, '..', 0, 100, 1, 0)"), v);
    }
}

// Order 100 of today at company 2 with one item of a registered product.
void seedTodaysOrder(TestDb& db)
{
    seedCompany(db, 2, QStringLiteral("MOINHO DOIS"));
    seedCustomer(db, {});
    seedProduct(db, {});
    // Only the date is changed from the defaults; order 100, customer 5, company 2 and product P-1
    // already agree across the fixture's structs.
    Order a;
    a.date = QDate::currentDate();
    seedOrder(db, a);
    seedItem(db, {});
}

// Counts previews instead of showing them, and puts the former sink back at the end of the scope.
// The sink captures `this`, so the object must stay where it was built and outlive every preview
// of the test.
struct NoPreview {
    report::PreviewSink before = report::setPreviewSink([this](const report::PreparedReport&) { ++shown; });
    int shown = 0;
    ~NoPreview() { report::setPreviewSink(before); }
};
}

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the
// table whose rows its namesake then receives through QFETCH.
class TestToolsWindows : public QObject {
    Q_OBJECT
private slots:
    void returnListNeedsTwoDates_data();
    void returnListNeedsTwoDates();
    void logWithoutCustomerIsNotSaved();
    void logChangedElsewhereKeepsWhatWasTyped();
    void selectedRuleStaysLoadedWhenAnotherRowIsClicked_data();
    void selectedRuleStaysLoadedWhenAnotherRowIsClicked();
    void ruleFieldsAreLookedUp();
    void enteringCompanyStartsOver_data();
    void enteringCompanyStartsOver();
    void companyLookUpKeepsItsChoice_data();
    void companyLookUpKeepsItsChoice();
    void loadOrderDeletionOnlyOnYes_data();
    void loadOrderDeletionOnlyOnYes();
    void loadOrderEngineRefusalSaidInPortuguese_data();
    void loadOrderEngineRefusalSaidInPortuguese();
    void cancelledOrderCannotBeMarked();
    void loadOrderWithNothingMarkedRefused();
    void titlesSortTheirColumns_data();
    void titlesSortTheirColumns();
    void namesSortInPortugueseOrder_data();
    void namesSortInPortugueseOrder();
};

void TestToolsWindows::returnListNeedsTwoDates_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("printed");
    QTest::newRow("both") << QStringLiteral("01/04/2025") << QStringLiteral("30/04/2025") << true;
    QTest::newRow("end empty") << QStringLiteral("01/04/2025") << QString() << false;
    // 31 February has the right shape but is no calendar date, so this row needs a real date check
    // and not just a filled field.
    QTest::newRow("start invalid") << QStringLiteral("31/02/2025") << QStringLiteral("30/04/2025") << false;
}

void TestToolsWindows::returnListNeedsTwoDates()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, printed);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    NoPreview preview;
    TRepForDet141 w;
    // The fields are filled directly and the print handler is called without showing the window,
    // so the check has to sit in the handler and not in a focus event.
    w.period->start()->setText(start);
    w.period->end()->setText(end);
    w.SpeedButton9Click();
    // Either one preview or the message, never both. No returns are seeded here, so a valid period
    // is previewed even though the test put nothing in it.
    QCOMPARE(preview.shown, printed ? 1 : 0);
    QCOMPARE(rec.contains(QStringLiteral("DATA INVÁLIDA")), !printed);
}

void TestToolsWindows::logWithoutCustomerIsNotSaved()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    TRepForDet140 w;
    // Code "0" stands for no customer chosen; text is typed all the same, so the refusal can only
    // come from the missing customer.
    w.CODCLI = QStringLiteral("0");
    w.LoadLog();
    w.Negociacao->setPlainText(QStringLiteral("ligação"));
    w.Button1Click();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("DEVE SELECIONAR O CLIENTE")});
    QCOMPARE(count(p.db, DbId::Main, QStringLiteral("TelMar")), 0);
}

// Another workstation saved the log while this window had it open: GRAVA says so with the
// other note and stores nothing; the typed text stays, and the next GRAVA stores it.
void TestToolsWindows::logChangedElsewhereKeepsWhatWasTyped()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    Customer customer;
    customer.code = 7;
    seedCustomer(p.db, customer);
    // Plays the second workstation: it works on the same database without passing through the
    // window.
    TelemarketingLog other(p.db.dm());
    const QDate today = QDate::currentDate();
    // The log has to exist before the window loads it; otherwise the test would cover two first
    // saves rather than a change to a log already open.
    QCOMPARE(other.save(other.customer(7), {QStringLiteral("INICIO"), {}, {}, {}, false}, today).outcome,
             TelemarketingLog::Saved::Saved);
    TRepForDet140 w;
    w.CODCLI = QStringLiteral("7");
    w.LoadLog();
    // The other side opens the log again and hands its loaded state to save(), so its change rests
    // on the current text and is accepted. The window still holds the older state from LoadLog().
    const auto elsewhere = other.open(other.customer(7), today);
    QCOMPARE(other.save(other.customer(7), {QStringLiteral("INICIO NOTA-B"), {}, {}, {}, false}, today, elsewhere.loaded).outcome,
             TelemarketingLog::Saved::Saved);
    w.Negociacao->setPlainText(QStringLiteral("INICIO NOTA-A"));
    w.Button1Click();
    QCOMPARE(rec.texts().size(), 1);
    // The single message must both open with the standard sentence and quote the other note, so
    // the clerk can merge the two texts by hand.
    QVERIFY2(rec.texts().first().startsWith(TelemarketingLog::changedElsewhereMessage()), qPrintable(rec.texts().first()));
    QVERIFY2(rec.texts().first().contains(QStringLiteral("INICIO NOTA-B")), qPrintable(rec.texts().first()));
    // Two things must hold after the refusal: the typed text is still in the field, and the table
    // still has the other workstation's note.
    QCOMPARE(w.Negociacao->toPlainText(), QStringLiteral("INICIO NOTA-A"));
    QCOMPARE(other.read(7)->negociacao, QStringLiteral("INICIO NOTA-B"));
    // There is no LoadLog() between the two presses: after the refusal the window accepts the next
    // save, here with both notes merged. The message count stays at 1, so the second press is
    // silent.
    w.Negociacao->setPlainText(QStringLiteral("INICIO NOTA-B NOTA-A"));
    w.Button1Click();
    QCOMPARE(rec.texts().size(), 1);
    QCOMPARE(other.read(7)->negociacao, QStringLiteral("INICIO NOTA-B NOTA-A"));
    // Four save attempts leave one row, so the accepted ones after the first changed the log in
    // place instead of adding to it.
    QCOMPARE(count(p.db, DbId::Main, QStringLiteral("TelMar")), 1);
}

void TestToolsWindows::selectedRuleStaysLoadedWhenAnotherRowIsClicked_data()
{
    QTest::addColumn<bool>("conditions");
    QTest::newRow("discounts 174") << false;
    QTest::newRow("payment conditions 176") << true;
}

void TestToolsWindows::selectedRuleStaysLoadedWhenAnotherRowIsClicked()
{
    QFETCH(bool, conditions);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    seedCompany(p.db, 2, QStringLiteral("MOINHO DOIS"));
    for (int id = 1; id <= 3; ++id) {
        if (conditions)
            p.db.exec(DbId::Trans, QStringLiteral("insert into PolVenConPag (ID, CODREP, VALINI, VALFIN, CONPAG) values (:I, 2, 0, 100, 'A VISTA')"),
                      {{QStringLiteral("I"), id}});
        else
            p.db.exec(DbId::Trans, QStringLiteral("insert into PolVen (ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA) values (:I, 2, '..', 0, 100, 1, 0)"),
                      {{QStringLiteral("I"), id}});
    }
    // Reads the upper limit from the table itself, so the check doesn't depend on what the grid or
    // the fields show after saving.
    const auto stored = [&](int id) {
        return p.db.scalar(DbId::Trans, QStringLiteral("select VALFIN from %1 where ID = :I").arg(conditions ? "PolVenConPag" : "PolVen"),
                           {{QStringLiteral("I"), id}}).toDouble();
    };
    std::unique_ptr<QWidget> w;
    QTableWidget* grid = nullptr;
    QLineEdit* valMax = nullptr;
    std::function<void()> select, save;
    if (conditions) {
        auto* x = new TRepForDet176;
        w.reset(x);
        grid = x->DBGrid1;
        valMax = x->ValMax;
        select = [x] { x->SpeedButton1->click(); };
        save = [x] { x->GravaClick(); };
    } else {
        auto* x = new TRepForDet174;
        w.reset(x);
        grid = x->DBGrid1;
        valMax = x->ValMax;
        select = [x] { x->SpeedButton1->click(); };
        save = [x] { x->GravaClick(); };
    }
    QCOMPARE(grid->rowCount(), 3);
    grid->setCurrentCell(1, 0); // rule 2
    select();
    // Moves the grid's cursor to rule 3 without loading it. Saving must follow the rule that was
    // loaded, not the current row, or rule 3 would be overwritten.
    grid->setCurrentCell(2, 0); // another row clicked
    // Typed the Brazilian way, with a dot for thousands and a comma for decimals: "2.500,00" is to
    // be stored as 2500.0.
    valMax->setText(QStringLiteral("2.500,00"));
    save();
    QCOMPARE(stored(2), 2500.0);
    QCOMPARE(stored(3), 100.0);
    // Still three rules: the save updated rule 2 and did not insert a fourth.
    QCOMPARE(count(p.db, DbId::Trans, conditions ? QStringLiteral("PolVenConPag") : QStringLiteral("PolVen")), 3);
}

// Calls the three leave handlers directly. A hit returns true and fills the label beside the
// field; a miss returns false and leaves one message, and the messages are compared together at
// the end.
void TestToolsWindows::ruleFieldsAreLookedUp()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    seedCompany(p.db, 2, QStringLiteral("MOINHO DOIS"));
    seedProduct(p.db, {});
    // Class 4 belongs to company 2, the same company as the default product and the one entered
    // first below.
    p.db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, DESCRICAO, REPRESENTADA) values (4, 'FARINHAS', 2)"));
    TRepForDet174 w;
    w.Rep->setText(QStringLiteral("2"));
    QVERIFY(w.RepExit());
    QCOMPARE(w.LR->text(), QStringLiteral("MOINHO DOIS"));
    w.COD_DA_FABRICA->setText(QStringLiteral("P-1"));
    QVERIFY(w.ProductExit());
    QCOMPARE(w.LP->text(), QStringLiteral("FARINHA 1KG"));
    w.COD_DA_FABRICA->setText(QStringLiteral("P-9"));
    QVERIFY(!w.ProductExit());
    w.CodCla->setText(QStringLiteral("4"));
    QVERIFY(w.ClassExit());
    QCOMPARE(w.LC->text(), QStringLiteral("FARINHAS"));
    w.CodCla->setText(QStringLiteral("5"));
    QVERIFY(!w.ClassExit());
    w.Rep->setText(QStringLiteral("9"));
    QVERIFY(!w.RepExit());
    // The order follows the three misses: product P-9, class 5, company 9. The class and company
    // texts differ only by the exclamation mark, so each must keep its own wording.
    QCOMPARE(rec.texts(), (QStringList{QStringLiteral("PRODUTO NÃO ENCONTRADO"), QStringLiteral("Registro Inexiste!"),
                                       QStringLiteral("Registro Inexiste")}));
}

void TestToolsWindows::enteringCompanyStartsOver_data()
{
    QTest::addColumn<bool>("conditions");
    QTest::addColumn<bool>("byClick"); // else Shift+Tab from the next field
    QTest::newRow("174 click") << false << true;
    QTest::newRow("174 back tab") << false << false;
    QTest::newRow("176 click") << true << true;
    QTest::newRow("176 back tab") << true << false;
}

void TestToolsWindows::enteringCompanyStartsOver()
{
    QFETCH(bool, conditions);
    QFETCH(bool, byClick);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    seedPolicyRules(p.db, conditions);
    PolicyWindow x(conditions);
    x.w->show();
    // Focus only moves for real in the active window; without this wait the leave and enter events
    // the test relies on might not arrive.
    QVERIFY(QTest::qWaitForWindowActive(x.w.get()));
    x.Rep->setText(QStringLiteral("2"));
    x.after->setFocus(Qt::TabFocusReason); // leaving the company narrows the list
    QCOMPARE(x.LR->text(), QStringLiteral("MOINHO DOIS"));
    QCOMPARE(x.shown(), 2);
    // Row 0 is rule 1, whose lower limit 0 appears as "0,00". Having a rule loaded first gives the
    // later reset something to clear.
    x.grid->setCurrentCell(0, 0);
    x.select();
    QCOMPARE(x.id(), 1);
    QCOMPARE(x.ValMin->text(), QStringLiteral("0,00"));
    if (byClick)
        QTest::mouseClick(x.Rep, Qt::LeftButton);
    else {
        // Puts the focus back on the field after the company's, wherever selecting the rule left
        // it, so that one Shift+Tab lands on the company.
        x.after->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(x.after, Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QCOMPARE(QApplication::focusWidget(), x.Rep);
    // ID 0 means no rule is loaded. Without this reset, a save after choosing another company
    // could still go to rule 1.
    QCOMPARE(x.id(), 0);
    QCOMPARE(x.Rep->text(), QString());
    QCOMPARE(x.LR->text(), QString());
    QCOMPARE(x.ValMin->text(), QString());
    QCOMPARE(x.shown(), 3); // every company's rules
    // Emptying the company is not a failed look-up, so nothing may be said.
    QVERIFY(rec.texts().isEmpty());
}

void TestToolsWindows::companyLookUpKeepsItsChoice_data()
{
    QTest::addColumn<bool>("conditions");
    QTest::addColumn<bool>("byKey"); // else the "F2" button
    QTest::addColumn<int>("chosen"); // 0: the look-up closes on no company
    QTest::addColumn<QString>("field");
    QTest::newRow("174 F2") << false << true << 3 << QStringLiteral("3");
    QTest::newRow("174 button") << false << false << 3 << QStringLiteral("3");
    // Closing on no company ends differently by route: F2 leaves "0" in the field, while the
    // button leaves it empty, as the next row expects.
    QTest::newRow("174 F2, none") << false << true << 0 << QStringLiteral("0");
    QTest::newRow("174 button, none") << false << false << 0 << QString();
    QTest::newRow("176 F2") << true << true << 3 << QStringLiteral("3");
    QTest::newRow("176 button") << true << false << 3 << QStringLiteral("3");
    QTest::newRow("176 button, none") << true << false << 0 << QString();
}

void TestToolsWindows::companyLookUpKeepsItsChoice()
{
    QFETCH(bool, conditions);
    QFETCH(bool, byKey);
    QFETCH(int, chosen);
    QFETCH(QString, field);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    seedPolicyRules(p.db, conditions);
    // Stands in for the company look-up under the name it is opened by. It is registered before
    // the key or button is used, and `chosen` is captured by value for each data row.
    windowRegistry().registerFactory(QStringLiteral("TRepForDet023"), [chosen] { return new ChoosingCompanyLookup(chosen); });
    PolicyWindow x(conditions);
    x.w->show();
    QVERIFY(QTest::qWaitForWindowActive(x.w.get()));
    // Entering the field clears company and list, so what is found there afterwards comes from the
    // look-up.
    QTest::mouseClick(x.Rep, Qt::LeftButton);
    if (byKey)
        QTest::keyClick(x.Rep, Qt::Key_F2);
    else
        x.f2->click();
    x.w->activateWindow(); // as the desktop does when the look-up closes
    QVERIFY(QTest::qWaitForWindowActive(x.w.get()));
    // The focus returns to the company field, whose entry normally starts over. The checks below
    // show that this return does not wipe the choice just made.
    QCOMPARE(QApplication::focusWidget(), x.Rep);
    windowRegistry().unregisterFactory(QStringLiteral("TRepForDet023"));
    QCOMPARE(x.Rep->text(), field);
    // With company 3 chosen the list holds only rule 3. With none chosen there is no name or
    // narrowed list to check, just the field's text.
    if (chosen) {
        QCOMPARE(x.LR->text(), QStringLiteral("MOINHO TRES"));
        QCOMPARE(x.shown(), 1); // the chosen company's rules
    }
}

void TestToolsWindows::loadOrderDeletionOnlyOnYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // The answers travel as int, a type the test table already knows, and are cast back when
    // queued.
    QTest::newRow("Yes") << int(Messages::Answer::Yes) << true;
    QTest::newRow("No") << int(Messages::Answer::No) << false;
    QTest::newRow("Cancel") << int(Messages::Answer::Cancel) << false;
}

void TestToolsWindows::loadOrderDeletionOnlyOnYes()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    LoadOrders lo(p.db.dm());
    // OrdCar must exist before the plain inserts below.
    lo.ensureTables();
    const QDate today = QDate::currentDate();
    // Three item rows share load order 4 and the same order text, and the window lists them as one
    // row; deleting that row must remove all three.
    for (int item = 1; item <= 3; ++item)
        p.db.exec(DbId::Main, QStringLiteral("insert into OrdCar (ORDCAR, PEDNOMCLI, ITEM, DATFAT) values (4, '100 - 5 - X', :I, :D)"),
                  {{QStringLiteral("I"), item}, {QStringLiteral("D"), today}});
    TRepForDet163 w;
    QCOMPARE(w.rows().size(), 1);
    // Queued beforehand, because the question is asked and answered inside SpeedButton1Click().
    rec.queueAnswers({Messages::Answer(answer)});
    w.SpeedButton1Click();
    QCOMPARE(rec.texts(Messages::Window::Question), QStringList{QStringLiteral("Elimina Registro?")});
    QCOMPARE(count(p.db, DbId::Main, QStringLiteral("OrdCar")), deleted ? 0 : 3);
    QCOMPARE(w.rows().size(), deleted ? 0 : 1); // listed afresh either way
}

void TestToolsWindows::loadOrderEngineRefusalSaidInPortuguese_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("162 build") << false << "A ORDEM DE CARGA NÃO FOI GRAVADA";
    QTest::newRow("163 delete") << true << "A ORDEM DE CARGA NÃO FOI ELIMINADA";
}

// A trigger refuses the load order's rows: the clerk reads the sentences alone, the engine's words
// go to the log.
void TestToolsWindows::loadOrderEngineRefusalSaidInPortuguese()
{
    QFETCH(bool, deleting);
    QFETCH(QString, sentence);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    NoPreview preview;
    seedTodaysOrder(p.db);
    LoadOrders lo(p.db.dm());
    lo.ensureTables();
    // The row to be deleted goes in before the trigger is created, since the trigger refuses
    // inserts as well.
    if (deleting)
        p.db.exec(DbId::Main, QStringLiteral("insert into OrdCar (ORDCAR, PEDNOMCLI, ITEM, DATFAT) values (4, '100 - 5 - X', 1, :D)"),
                  {{QStringLiteral("D"), QDate::currentDate()}});
    p.db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
    // One trigger covers both cases: the insert when window 162 builds a load order and the delete
    // from window 163.
    p.db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_ROW for OrdCar before insert or delete as begin exception KQ_KEEP; end"));
    std::unique_ptr<QWidget> w;
    QPushButton* button = nullptr;
    if (deleting) {
        auto* l = new TRepForDet163;
        w.reset(l);
        QCOMPARE(l->rows().size(), 1);
        button = l->SpeedButton1;
        rec.queueAnswers({Messages::Answer::Yes});
    } else {
        auto* b = new TRepForDet162;
        w.reset(b);
        QCOMPARE(b->rows().size(), 1);
        // With nothing marked the build would stop at its own message and never reach the trigger.
        b->markAll(true);
        button = b->CadGruCli;
    }
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Started only now, so that the log holds what the button press causes and not the set-up.
    kqtest::LogCapture log;
    // Press and release are sent apart with a turn of the event loop between them, so whatever the
    // press or the focus change queues has run before the click.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::qWait(0);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Leaves out the yes/no question of the deletion, which is recorded under another window kind.
    const QStringList said = rec.texts(Messages::Window::Message);
    KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("registro protegido"), log, 2);
    QCOMPARE(said.first().split(u'\n').first(), sentence);
    // The refused deletion keeps its row and the refused build leaves none behind, so neither
    // write is half done.
    QCOMPARE(count(p.db, DbId::Main, QStringLiteral("OrdCar")), deleting ? 1 : 0);
    QCOMPARE(preview.shown, 0);
}

void TestToolsWindows::cancelledOrderCannotBeMarked()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    NoPreview preview;
    seedTodaysOrder(p.db);
    // A second order of today, with CANCELADO other than 0; the window shows it with "C" in the
    // mark column.
    Order c;
    c.pedido = 101;
    c.date = QDate::currentDate();
    c.cancelado = 6;
    c.bordero = 3;
    seedOrder(p.db, c);
    TRepForDet162 w;
    QCOMPARE(w.rows().size(), 2);
    // Marking all gives order 100 its "X" but passes over the cancelled one without a message.
    // Only the direct attempt on row 1 is answered with a refusal.
    w.markAll(true);
    QCOMPARE(w.rows()[0].sel, QStringLiteral("X"));
    QCOMPARE(w.rows()[1].sel, QStringLiteral("C"));
    w.toggleMark(1);
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO PODE SER SELECIONADO - PEDIDO CANCELADO!!")});
    const int n = w.CadGruCliClick();
    QCOMPARE(n, 1);
    QCOMPARE(preview.shown, 1);
    QCOMPARE(w.rows().size(), 1); // the list shows what went into the load order
    // The new load order has number 1 and a single row; order 100 has one item, and the cancelled
    // order added nothing.
    QCOMPARE(count(p.db, DbId::Main, QStringLiteral("OrdCar"), QStringLiteral("ORDCAR = 1")), 1);
}

// "Gera Ordem de carga" pressed with nothing marked: said, no preview, the list as it was.
void TestToolsWindows::loadOrderWithNothingMarkedRefused()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    NoPreview preview;
    seedTodaysOrder(p.db);
    TRepForDet162 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.rows().size(), 1);
    QTest::mousePress(w.CadGruCli, Qt::LeftButton);
    // Lets queued events and short timers run while the button is held down, as with a real,
    // slower click.
    QTest::qWait(50);
    QTest::mouseRelease(w.CadGruCli, Qt::LeftButton);
    QCOMPARE(rec.texts(), QStringList{LoadOrders::nothingMarkedMessage()});
    QCOMPARE(preview.shown, 0);
    QCOMPARE(w.rows().size(), 1);
    // The refused press need not have created the table, so it is ensured here before counting.
    LoadOrders(p.db.dm()).ensureTables();
    QCOMPARE(count(p.db, DbId::Main, QStringLiteral("OrdCar")), 0);
}

void TestToolsWindows::titlesSortTheirColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<QString>("title");
    // 100: ZECA, seller's order 7, 03/03; 101: ANA, 9, 01/03; 102: MARIA, 8, 02/03
    QTest::newRow("order") << 1 << QList<int>{100, 101, 102} << QStringLiteral("PEDIDO");
    QTest::newRow("seller's order") << 2 << QList<int>{100, 102, 101} << QStringLiteral("PED. VEND.");
    QTest::newRow("date") << 3 << QList<int>{101, 102, 100} << QStringLiteral("DATA PEDIDO");
    QTest::newRow("customer") << 4 << QList<int>{101, 102, 100} << QStringLiteral("CLIENTE");
    // Column 6 does not sort, so the orders stay by date: 101, 102, 100.
    QTest::newRow("seller's name: no sort") << 6 << QList<int>{101, 102, 100} << QStringLiteral("NOME VEN.");
}

void TestToolsWindows::titlesSortTheirColumns()
{
    QFETCH(int, column);
    QFETCH(QList<int>, orders);
    QFETCH(QString, title);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    seedCompany(p.db, 2, QStringLiteral("MOINHO DOIS"));
    seedCustomer(p.db, {5, QStringLiteral("ZECA")});
    // The further customers get their own CGC, as the struct's default would otherwise be
    // repeated.
    seedCustomer(p.db, {6, QStringLiteral("ANA"), QStringLiteral("11.444.777/0001-61")});
    seedCustomer(p.db, {7, QStringLiteral("MARIA"), QStringLiteral("11.444.777/0002-42")});
    const QDate today = QDate::currentDate();
    // The three columns are ordered differently on purpose. The day offsets 0, -2, -1 give 101,
    // 102, 100 by date, while the seller's numbers 7, 9, 8 give 100, 102, 101.
    const struct { int pedido, customer, seller, days; } rows[] = {{100, 5, 7, 0}, {101, 6, 9, -2}, {102, 7, 8, -1}};
    for (const auto& r : rows) {
        Order o;
        o.pedido = r.pedido;
        o.customer = r.customer;
        o.date = today.addDays(r.days);
        seedOrder(p.db, o);
        // seedOrder() does not set the seller's order number, so it is written afterwards.
        p.db.exec(DbId::Main, QStringLiteral("update CAPPED set PEDIDOVENDEDOR = :V where PEDIDO = :P"),
                  {{QStringLiteral("V"), r.seller}, {QStringLiteral("P"), r.pedido}});
    }
    TRepForDet162 w;
    QCOMPARE(w.DBGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("DATA PEDIDO")); // the search's order
    // The list opens by date with the cursor on the last row, the newest order; sorting by a title
    // moves it to the first row.
    QCOMPARE(w.DBGrid1->currentRow(), 2);
    w.sortByColumn(column);
    QList<int> shown;
    for (const auto& r : w.rows())
        shown << r.pedido;
    QCOMPARE(shown, orders);
    QCOMPARE(w.DBGrid1->horizontalHeaderItem(column)->text(), title);
    // The sorted column is drawn in red and its title stands plain, while the date title gains "
    // *" once another column leads. Column 6 changes none of this, so it is left out.
    if (column != 6) {
        QCOMPARE(w.DBGrid1->currentRow(), 0);
        QCOMPARE(w.DBGrid1->item(0, column)->foreground().color(), QColor(Qt::red));
        if (column != 3)
            QCOMPARE(w.DBGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("DATA PEDIDO *"));
    }
}

void TestToolsWindows::namesSortInPortugueseOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("customer") << 4;
    QTest::newRow("company") << 5;
}

// A customer or company title puts accented, lower-case and "Ç" names among their letters.
void TestToolsWindows::namesSortInPortugueseOrder()
{
    QFETCH(int, column);
    kqtest::ProgramDb p;
    MessageRecorder rec;
    const QStringList names = kqtest::namesAsTyped();
    for (int i = 0; i < names.size(); ++i) {
        // Each name serves as a company and as a customer of the same order: index 3 gives company
        // 13, customer 23 and order 103. Both columns thus hold the same names, and one expected
        // list fits either.
        seedCompany(p.db, 10 + i, names.at(i));
        seedCustomer(p.db, {20 + i, names.at(i), QString::number(i)});
        Order o;
        o.pedido = 100 + i;
        o.customer = 20 + i;
        o.company = 10 + i;
        o.date = QDate::currentDate();
        seedOrder(p.db, o);
    }
    TRepForDet162 w;
    w.sortByColumn(column);
    QStringList shown;
    for (const auto& r : w.rows())
        shown << (column == 4 ? r.cliente : r.representada);
    QCOMPARE(shown, kqtest::namesInOrder());
}

KQ_REGISTER_TEST(TestToolsWindows, "test_tools_windows");
#include "test_tools_windows.moc"
