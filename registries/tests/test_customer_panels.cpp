/*
 * Builds the notes and debts panels with either window's layout on one fixed customer and checks
 * where the two owners differ: control names, extra buttons, messages, focus and deletion.
 * BothWindowsPanelHost plays the window: the panels ask it for the customer and the registry, and
 * write the company code back through its fields. The cases are data rows carrying a PanelsOwner,
 * which two small functions turn into a layout. init() builds database, recorder, host and page in
 * that order, and cleanup() drops them in a different one that starts with the page, because
 * panels use the rest.
 */
#include "registries/customers/customer_debts_panel.h"
#include "registries/customers/customer_notes_panel.h"
#include "registries/customers/customer_panel_host.h"
#include "registries/customers/customer_notes.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The notes and debts panels as each of their two windows lays them out: the main window's
// over its customer list, the customer registry's in place of its fields.
namespace {

// Column type of the data rows, so that one test body runs for both windows.
enum class PanelsOwner { MainWindow, CustomerRegistry };

// One customer, the panel fields of the host's own and a registry without the company look-up.
class BothWindowsPanelHost : public CustomerPanelHost {
public:
    // Customer 5 is the one init() seeds and the one seedPanelsDebt files its debts under; the
    // code has to change in all three places together.
    PanelCustomer shownCustomer() override
    {
        return {true, 5, QStringLiteral("CINCO"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("CAMPINAS"),
                QStringLiteral("SP"), 0};
    }
    // The panels store through these fields: notesLeavingTheCompanyField finds the typed company
    // in codRep, although the host does not set it after its initial 0.
    CustomerPanelFields panelFields() override { return {codCli, codRep, cicloOk}; }
    // Keeps the flag of each closing in order instead of acting on it.
    void panelClosed(bool toGroupGrid) override { closings << toGroupGrid; }
    WindowRegistry& registry() override { return reg; }
    int codCli = 0, codRep = 0, cicloOk = 0;
    QList<bool> closings;
    // Nothing is registered in it, so the F2 company look-up has no window to open and ends
    // without a choice.
    WindowRegistry reg;
};

// Any value but MainWindow gives the registry's layout, so a third owner added to the enum would
// get that one unnoticed; debtsLayoutOf works the same way.
const CustomerNotesPanel::Layout& notesLayoutOf(PanelsOwner o)
{
    return o == PanelsOwner::MainWindow ? CustomerNotesPanel::mainWindow() : CustomerNotesPanel::customerRegistry();
}

const CustomerDebtsPanel::Layout& debtsLayoutOf(PanelsOwner o)
{
    return o == PanelsOwner::MainWindow ? CustomerDebtsPanel::mainWindow() : CustomerDebtsPanel::customerRegistry();
}

// Rows differ by company and sequence; the customer (5), due date and value are the same in each.
void seedPanelsDebt(TestDb& db, int rep, int seq)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, Situacao, SaldoPedido, "
                           "CodCli, CodVen, Tipo) values (:R, :S, '2024-01-10', 10, 1, 0, 0, 5, 0, 0)"),
            {{QStringLiteral(":R"), rep}, {QStringLiteral(":S"), seq}});
}

// Shared by the two main-window rows that expect it. The comparison is exact, trailing dots
// included.
const QString kNoNoteForCompany = QStringLiteral("NÃO HÁ OBSERVAÇÃO PARA ESTE CLIENTE COM ESTA REPRESENTADA...");

} // namespace

// Lets the QTest columns carry the enum in a QVariant. The macro has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(PanelsOwner)

class CustomerPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void notesControls_data();
    void notesControls();
    void notesLeavingTheCompanyField_data();
    void notesLeavingTheCompanyField();
    void debtsControls_data();
    void debtsControls();
    void debtsF2WithNothingChosen_data();
    void debtsF2WithNothingChosen();
    void debtsCtrlDelete_data();
    void debtsCtrlDelete();

private:
    // A panel made with page_ as its parent works with db_ and host_, so those two have to outlive
    // the page.
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<MessageRecorder> rec_;
    std::unique_ptr<BothWindowsPanelHost> host_;
    std::unique_ptr<QWidget> page_;
};

void CustomerPanelsTest::init()
{
    db_ = std::make_unique<TestDb>();
    customertest::seedCustomer(*db_, 5, QStringLiteral("CINCO"));
    // Companies 5 and 6 both exist, but a note is saved for 5 alone. That separates a company
    // without a note (6) from an unknown one (99).
    db_->exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (5, 'FABRICA CINCO')"));
    db_->exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (6, 'FABRICA SEIS')"));
    rec_ = std::make_unique<MessageRecorder>();
    host_ = std::make_unique<BothWindowsPanelHost>();
    page_ = std::make_unique<QWidget>();
    page_->resize(900, 600);
}

void CustomerPanelsTest::cleanup()
{
    // The page goes first: it deletes its child panels while the host and the database they were
    // given still exist.
    page_.reset();
    host_.reset();
    rec_.reset();
    db_.reset();
}

void CustomerPanelsTest::notesControls_data()
{
    QTest::addColumn<PanelsOwner>("owner");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("companyName");
    QTest::addColumn<QString>("grava");
    QTest::addColumn<bool>("hasF2");
    QTest::addColumn<bool>("printsAndSavesForTheGroup");
    QTest::newRow("main window") << PanelsOwner::MainWindow << "Label21" << "LR" << "GravaObs" << false << true;
    QTest::newRow("customer registry") << PanelsOwner::CustomerRegistry << "Label11" << "Label47" << "Button1" << true << false;
}

// Each window's names for the panel's controls, and the buttons only one of them has.
void CustomerPanelsTest::notesControls()
{
    QFETCH(PanelsOwner, owner);
    QFETCH(QString, title);
    QFETCH(QString, companyName);
    QFETCH(QString, grava);
    QFETCH(bool, hasF2);
    QFETCH(bool, printsAndSavesForTheGroup);
    // A local with page_ as parent: it is destroyed when the test function ends and takes itself
    // out of the page, so cleanup() does not delete it again.
    CustomerNotesPanel panel(db_->dm(), *host_, notesLayoutOf(owner), page_.get());
    QCOMPARE(panel.Title->objectName(), title);
    QCOMPARE(panel.CompanyName->objectName(), companyName);
    QCOMPARE(panel.Grava->objectName(), grava);
    // F2 is null where the layout has no such button, so code shared by both windows has to test
    // it before use.
    QCOMPARE(panel.F2 != nullptr, hasF2);
    // Looked up by object name: findChild gives null where the layout leaves the button out.
    QCOMPARE(panel.findChild<QPushButton*>(QStringLiteral("ImprimeObs")) != nullptr, printsAndSavesForTheGroup);
    QCOMPARE(panel.findChild<QPushButton*>(QStringLiteral("GravaObsGru")) != nullptr, printsAndSavesForTheGroup);
    QVERIFY(panel.isHidden());
}

void CustomerPanelsTest::notesLeavingTheCompanyField_data()
{
    QTest::addColumn<PanelsOwner>("owner");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("backInTheField");
    const QString unknown = QStringLiteral("Registro Inexiste");
    QTest::newRow("main: company with a note") << PanelsOwner::MainWindow << "5" << "FABRICA CINCO" << "nota da cinco"
                                               << QStringList{} << false;
    QTest::newRow("main: company without a note") << PanelsOwner::MainWindow << "6" << "FABRICA SEIS" << ""
                                                  << QStringList{kNoNoteForCompany} << false;
    // Messages are compared in order: first the missing company, then the missing note.
    QTest::newRow("main: unknown company") << PanelsOwner::MainWindow << "99" << "" << ""
                                           << QStringList{unknown, kNoNoteForCompany} << false;
    QTest::newRow("registry: company with a note") << PanelsOwner::CustomerRegistry << "5" << "FABRICA CINCO"
                                                   << "nota da cinco" << QStringList{} << false;
    QTest::newRow("registry: company without a note") << PanelsOwner::CustomerRegistry << "6" << "FABRICA SEIS" << ""
                                                      << QStringList{} << false;
    // The empty name and memo of this row are not compared, since the test ends once the focus is
    // back in the field.
    QTest::newRow("registry: unknown company") << PanelsOwner::CustomerRegistry << "99" << "" << "" << QStringList{unknown}
                                               << true;
}

// Enter in the company field, as a user leaves it: the company's note is loaded; the main
// window tells of a missing note and always moves on to the memo, the registry takes an
// unknown company back to the field.
void CustomerPanelsTest::notesLeavingTheCompanyField()
{
    QFETCH(PanelsOwner, owner);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, memo);
    QFETCH(QStringList, messages);
    QFETCH(bool, backInTheField);
    CustomerNotes(db_->dm()).save(5, 5, QStringLiteral("nota da cinco"), true, false);
    // Owned by page_, which deletes it in cleanup().
    auto* panel = new CustomerNotesPanel(db_->dm(), *host_, notesLayoutOf(owner), page_.get());
    page_->show();
    page_->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(page_.get()));
    QVERIFY(panel->open());
    panel->Rep->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(panel->Rep));
    // Selected so that the typed digits replace whatever the field holds: 6 has to be read as 6
    // and not be appended to another code.
    panel->Rep->selectAll();
    QTest::keyClicks(panel->Rep, typed);
    QTest::keyClick(panel->Rep, Qt::Key_Return);
    // Events queued by leaving the field run before the messages and the focus are compared.
    QCoreApplication::processEvents();
    QCOMPARE(rec_->texts(), messages);
    // The host receives the typed code even when the company is unknown: 99 arrives as 99.
    QCOMPARE(host_->codRep, typed.toInt());
    // The cast gives both branches the common type QWidget*.
    QWidget* focused = backInTheField ? static_cast<QWidget*>(panel->Rep) : panel->CliObs;
    QCOMPARE(QApplication::focusWidget(), focused);
    if (!backInTheField) {
        QCOMPARE(panel->CompanyName->text(), name);
        QCOMPARE(panel->CliObs->toPlainText(), memo);
        // The check box follows the note: ticked for company 5, off where the memo is empty.
        QCOMPARE(panel->Apresenta->isChecked(), !memo.isEmpty());
    }
}

void CustomerPanelsTest::debtsControls_data()
{
    QTest::addColumn<PanelsOwner>("owner");
    QTest::addColumn<QString>("panelName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("seller");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("sair");
    QTest::addColumn<bool>("searchesAndPrints");
    QTest::newRow("main window") << PanelsOwner::MainWindow << "TelaDebCli2" << "Label32" << "Lv" << "SpeedButton13"
                                 << "SpeedButton14" << true;
    QTest::newRow("customer registry") << PanelsOwner::CustomerRegistry << "TelaDebCli" << "Label39" << "Label41"
                                       << "SpeedButton31" << "SpeedButton32" << false;
}

void CustomerPanelsTest::debtsControls()
{
    QFETCH(PanelsOwner, owner);
    QFETCH(QString, panelName);
    QFETCH(QString, title);
    QFETCH(QString, seller);
    QFETCH(QString, f2);
    QFETCH(QString, sair);
    QFETCH(bool, searchesAndPrints);
    CustomerDebtsPanel panel(db_->dm(), *host_, debtsLayoutOf(owner), page_.get());
    QCOMPARE(panel.objectName(), panelName);
    QCOMPARE(panel.Title->objectName(), title);
    QCOMPARE(panel.Seller->objectName(), seller);
    QCOMPARE(panel.F2->objectName(), f2);
    QCOMPARE(panel.Sair->objectName(), sair);
    // The three search controls come together or not at all, so one flag covers them.
    QCOMPARE(panel.Pesquisa != nullptr, searchesAndPrints);
    QCOMPARE(panel.TipPes != nullptr, searchesAndPrints);
    QCOMPARE(panel.Executa != nullptr, searchesAndPrints);
    QVERIFY(panel.isHidden());
}

void CustomerPanelsTest::debtsF2WithNothingChosen_data()
{
    QTest::addColumn<PanelsOwner>("owner");
    QTest::addColumn<bool>("fromButton");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("messages");
    const QStringList none{QStringLiteral("Registro inexiste!")};
    QTest::newRow("main: button") << PanelsOwner::MainWindow << true << "0" << QStringList{};
    QTest::newRow("main: key") << PanelsOwner::MainWindow << false << "0" << QStringList{};
    QTest::newRow("registry: button") << PanelsOwner::CustomerRegistry << true << "" << none;
    QTest::newRow("registry: key") << PanelsOwner::CustomerRegistry << false << "0" << QStringList{};
}

// The company look-up that yields nothing (none to open here): "0" in the field, except from
// the registry's button, which says so and empties it.
void CustomerPanelsTest::debtsF2WithNothingChosen()
{
    QFETCH(PanelsOwner, owner);
    QFETCH(bool, fromButton);
    QFETCH(QString, field);
    QFETCH(QStringList, messages);
    CustomerDebtsPanel panel(db_->dm(), *host_, debtsLayoutOf(owner), page_.get());
    panel.open();
    // A code is put in first, so that "0" or an empty field afterwards is the look-up's doing.
    panel.RepDebCli->setText(QStringLiteral("12"));
    // F2Click(false) is the key's way in, the click is the button's. The main window treats both
    // alike; the registry does not.
    if (fromButton)
        panel.F2->click();
    else
        panel.F2Click(false);
    QCOMPARE(panel.RepDebCli->text(), field);
    QCOMPARE(rec_->texts(), messages);
}

void CustomerPanelsTest::debtsCtrlDelete_data()
{
    QTest::addColumn<PanelsOwner>("owner");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("main window") << PanelsOwner::MainWindow << true;
    QTest::newRow("customer registry") << PanelsOwner::CustomerRegistry << false;
}

// Ctrl+Del in the grid deletes the instalment (after the question) in the main window only.
void CustomerPanelsTest::debtsCtrlDelete()
{
    QFETCH(PanelsOwner, owner);
    QFETCH(bool, deletes);
    seedPanelsDebt(*db_, 1, 1);
    // Both instalments have sequence 1 and differ in company, so a delete matching on customer and
    // sequence alone would leave 0 rows instead of 1.
    seedPanelsDebt(*db_, 2, 1);
    CustomerDebtsPanel panel(db_->dm(), *host_, debtsLayoutOf(owner), page_.get());
    panel.open();
    QCOMPARE(panel.model()->rowCount(), 2);
    panel.DBGridDebCli->setCurrentIndex(panel.model()->index(0, 0));
    // Queued before the key because the question is asked inside the handler. In the registry no
    // question may come, which the empty list of texts checks.
    rec_->queueAnswers({Messages::Answer::Yes});
    // The handler's return value tells whether the key led to a delete.
    QCOMPARE(panel.DBGridDebCliKeyPress(Qt::Key_Delete, Qt::ControlModifier), deletes);
    QCOMPARE(rec_->texts(), deletes ? QStringList{QStringLiteral("EXCLUI ESTE TÍTULO?")} : QStringList{});
    QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), deletes ? 1 : 2);
    // The grid's model is compared as well as the table, since the panel has to show the row gone.
    QCOMPARE(panel.model()->rowCount(), deletes ? 1 : 2);
}

KQ_REGISTER_TEST(CustomerPanelsTest, "test_customer_panels");
#include "test_customer_panels.moc"
