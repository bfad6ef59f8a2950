#include "registries/customers/customer_debts_panel.h"
#include "registries/customers/customer_group_panels.h"
#include "app/main_window_001.h"
#include "registries/customers/customer_notes_panel.h"
#include "app/tests/app_fixture.h"
#include "registries/agency_record_021.h"
#include "registries/birthdays.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/window_registry.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "reports/quotas/quota_chart_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {
// A window of another library as the footer sees it: it keeps the fields set on it before it
// was shown (and whether its query button was run).
class FieldRecorder : public QDialog {
    Q_OBJECT
public:
    // Keyed by window name and static, so the recorded fields can still be read after the dialog
    // has closed or been deleted. cleanup empties it between rows.
    static inline QHash<QString, QVariantMap> seen;
    explicit FieldRecorder(QString name) : name_(std::move(name)) {}
    // Invokable, so it can be run by name through the meta-object without knowing this class. The
    // stored true later reads as the text "true" in the comparison.
    Q_INVOKABLE void Button3Click() { seen[name_].insert(QStringLiteral("Button3Click"), true); }

protected:
    // Setting a property the class doesn't declare creates a dynamic property, so the names listed
    // at show time are the fields the caller set beforehand.
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // The [] creates the entry even when no field was set, so a name present in the map means
        // that its window was shown or its button run.
        QVariantMap& m = seen[name_];
        for (const QByteArray& p : dynamicPropertyNames())
            m.insert(QString::fromLatin1(p), property(p));
        // A modal dialog would hold the test in its own event loop. The zero timer accepts it once
        // that loop runs, after the show event has finished.
        if (isModal())
            QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QString name_;
};
// Shared by the test that registers the recorders and by cleanup, which removes them. A window
// used in commandSetsTheFieldsOfItsWindow_data has to be listed here too.
const char* const kFooterWindows[] = {"TRepForDet008", "TRepForDet108", "TRepForDet141", "TRepForDet107", "TF_001"};
}

// The footer of the main window's customer list: its F-keys and buttons open the panels over
// the list, the panels give the focus back where they were opened from, and the cell viewer.
class TestFooter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandOpensItsPanel_data();
    void commandOpensItsPanel();
    void panelsOverTheGroupReturnToItsGrid();
    void typingInAPanelStaysThere();
    void notesNeedACustomer();
    void cellViewerCopiesTheCell();
    void birthdayReturnKeepsTheCustomer();
    void commandSetsTheFieldsOfItsWindow_data();
    void commandSetsTheFieldsOfItsWindow();
    void activationReopensTheAgencyRecord_data();
    void activationReopensTheAgencyRecord();
    void phoneImportButtonIsHidden();
    void quotaTabTakesItsEsc();

private:
    // Members are destroyed in reverse order, so the window goes before the database it works on,
    // as in cleanup.
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<TRepFor001> w_;
    std::unique_ptr<MessageRecorder> rec_;
    void start();
};

// Runs before every test row. The counts and texts expected further down come from these rows: two
// customers seeded with group 3, one NUMCLI row for customer 1 and one seller.
void TestFooter::init()
{
    // The session is global state, so values left by an earlier test must not carry over.
    session() = Session{};
    rec_ = std::make_unique<MessageRecorder>();
    db_ = std::make_unique<TestDb>();
    TestDb& d = *db_;
    seedCustomer(d, 1, QStringLiteral("ANA LOJA"), 0, {}, QStringLiteral("11.111.111/0001-91"), {}, 3);
    seedCustomer(d, 2, QStringLiteral("BETO LOJA"), 0, {}, {}, {}, 3);
    seedCompany(d, 10, QStringLiteral("FABRICA DEZ"));
    d.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (3, 'REDE TRES')"));
    d.exec(DbId::Main, QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (10, 1, 'X-77')"));
    d.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (1, 'VENDEDOR UM')"));
}

void TestFooter::cleanup()
{
    for (const char* n : kFooterWindows) {
        // Deleting a null pointer does nothing, so names whose window was never opened need no
        // check.
        delete windowRegistry().instance(QLatin1String(n));
        windowRegistry().registerFactory(QLatin1String(n), {});
    }
    FieldRecorder::seen.clear();
    // The window is released while the database still exists.
    w_.reset();
    db_.reset();
    rec_.reset();
}

// Brings the window to the state most tests assume: shown, active, customer 1 current, focus in
// the grid. Data a test needs at opening must be seeded before this call.
void TestFooter::start()
{
    const QString cwd = QDir::currentPath();
    // The working directory is the test database's root only while the window is built, shown and
    // activated. It is process-wide, so it is put back right after.
    QDir::setCurrent(db_->root());
    w_ = std::make_unique<TRepFor001>();
    w_->resize(1200, 800);
    w_->show();
    w_->FormActivate();
    QDir::setCurrent(cwd);
    QVERIFY(w_->Tela1->isVisible());
    // focus needs an active window
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    QCoreApplication::processEvents();
    // The position is set before the focus, and the check below confirms that customer 1 is really
    // current, since later expectations name ANA LOJA.
    w_->RelocateCustomer(1);
    w_->DBGridCli->setFocus();
    QCOMPARE(w_->customerList().TakeCurrentCustomerCode(), 1);
}

// The command (an F-key on the grid, or a footer button without one), the panel it shows.
void TestFooter::commandOpensItsPanel_data()
{
    // A key of 0 means that the command has no F-key and its button is clicked instead. The button
    // column is filled in both cases, because the test also checks that the button exists and is
    // enabled.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::newRow("F3 notes") << int(Qt::Key_F3) << "SpeedButton7Click" << "TelaCliObls";
    QTest::newRow("F4 debts") << int(Qt::Key_F4) << "SpeedButton6Click" << "TelaDebCli2";
    QTest::newRow("F7 contacts") << int(Qt::Key_F7) << "CarConClick" << "TelaContatos";
    QTest::newRow("F8 group") << int(Qt::Key_F8) << "SpeedButton11Click" << "TelaGru";
    QTest::newRow("Num.Cli") << 0 << "SpeedButton15Click" << "TelaNumCli";
}

void TestFooter::commandOpensItsPanel()
{
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(QString, panel);
    start();
    QAbstractButton* b = w_->menuButton(button);
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    if (key)
        QTest::keyClick(w_->DBGridCli, Qt::Key(key));
    else
        b->click();
    // Only direct children of the tab widget count, so the panel must lie over the tabs and not
    // inside one of the pages.
    QWidget* p = w_->Tela1->findChild<QWidget*>(panel, Qt::FindDirectChildrenOnly);
    QVERIFY(p);
    QVERIFY(p->isVisible());
    // Being visible isn't enough: the focus must be inside the panel, or the Esc sent below would
    // go to another widget.
    QVERIFY(p->isAncestorOf(QApplication::focusWidget()));
    // what each panel shows of customer 1
    if (panel == QLatin1String("TelaDebCli2"))
        QCOMPARE(w_->TelaDebCli2->Title->text(),
                 QStringLiteral("DEBITO DO CLIENTE - ANA LOJA / 11.111.111/0001-91"));
    if (panel == QLatin1String("TelaDebCli2"))
        QCOMPARE(w_->TelaDebCli2->Seller->text(), QStringLiteral("Vendedor: VENDEDOR UM"));
    // ANA LOJA and BETO LOJA were both seeded with group 3, hence 2 rows.
    if (panel == QLatin1String("TelaGru"))
        QCOMPARE(w_->TelaGru->DBGrid1->model()->rowCount(), 2);
    if (panel == QLatin1String("TelaNumCli"))
        QCOMPARE(w_->TelaNumCli->DBGridNumCli->model()->rowCount(), 1);
    // Esc leaves the panel for the customer grid
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The focus widget is read again for the second Esc, because the first one has moved the focus
    // inside the panel.
    if (panel == QLatin1String("TelaCliObls")) // Esc in the memo goes to the company field first
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!p->isVisible());
    QCOMPARE(QApplication::focusWidget(), w_->DBGridCli);
}

// Opens panels on top of the group panel and checks that closing them leads to the group's grid,
// not to the customer grid underneath. Only the Esc pressed in the group's own grid goes back to
// the customer list.
void TestFooter::panelsOverTheGroupReturnToItsGrid()
{
    start();
    QTest::keyClick(w_->DBGridCli, Qt::Key_F8);
    QVERIFY(w_->TelaGru->isVisible());
    // Makes the first group row current before the button opens the next panel, whose single row
    // is the NUMCLI entry of customer 1.
    w_->TelaGru->DBGrid1->setCurrentIndex(w_->TelaGru->DBGrid1->model()->index(0, 0));
    w_->TelaGru->SpeedButton34->click();
    QVERIFY(w_->TelaNumCli->isVisible());
    QCOMPARE(w_->TelaNumCli->DBGridNumCli->model()->rowCount(), 1);
    w_->TelaNumCli->SpeedButton18->click();
    QVERIFY(!w_->TelaNumCli->isVisible());
    QCOMPARE(QApplication::focusWidget(), w_->TelaGru->DBGrid1);
    // the notes opened over the group go back to it as well
    w_->menu().run("SpeedButton7Click");
    QVERIFY(w_->TelaCliObls->isVisible());
    w_->TelaCliObls->CanCliObs->click();
    QCOMPARE(QApplication::focusWidget(), w_->TelaGru->DBGrid1);
    QTest::keyClick(w_->TelaGru->DBGrid1, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w_->DBGridCli);
}

void TestFooter::typingInAPanelStaysThere()
{
    start();
    QTest::keyClick(w_->DBGridCli, Qt::Key_F3);
    QCOMPARE(QApplication::focusWidget(), w_->TelaCliObls->CliObs);
    QTest::keyClicks(w_->TelaCliObls->CliObs, QStringLiteral("paga em dia"));
    QCOMPARE(w_->TelaCliObls->CliObs->toPlainText(), QStringLiteral("paga em dia"));
    // CamPes staying empty shows that none of the typed letters were diverted from the memo to
    // that field.
    QCOMPARE(w_->CamPes->text(), QString());
}

// Opens the window itself instead of calling start, which requires customer 1 to exist. The
// customers are deleted before the window is built, so it opens on an empty list.
void TestFooter::notesNeedACustomer()
{
    db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(db_->root());
    w_ = std::make_unique<TRepFor001>();
    w_->show();
    w_->FormActivate();
    QDir::setCurrent(cwd);
    // Drops whatever was reported while opening, so the exact comparison below covers only the
    // answer to F3.
    rec_->clear();
    QTest::keyClick(w_->DBGridCli, Qt::Key_F3);
    QVERIFY(!w_->TelaCliObls->isVisible());
    QCOMPARE(rec_->texts(),
             QStringList{QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")});
}

void TestFooter::cellViewerCopiesTheCell()
{
    start();
    const QModelIndex cell = w_->DBGridCli->model()->index(w_->customerList().currentRow(), 1);
    w_->DBGridCli->setCurrentIndex(cell);
    // Emitting the signal directly replaces a simulated double click, so the result doesn't depend
    // on where the cell is on the screen.
    emit w_->DBGridCli->doubleClicked(cell);
    QVERIFY(w_->TelIma->isVisible());
    QCOMPARE(w_->MostraCampo->text(), QStringLiteral("ANA LOJA"));
    rec_->clear();
    w_->SpeedButton23->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ANA LOJA"));
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("TEXTO COPIADO PARA ÁREA DE TRANSFERÊNCIA")});
    QVERIFY(!w_->TelIma->isVisible());
    QCOMPARE(w_->Tela1->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), w_->DBGridCli);
}

// Esc in the quota tab's collection field stays in the tab, back in the company field; in the
// company field it goes one tab back, once.
void TestFooter::quotaTabTakesItsEsc()
{
    start();
    w_->Tela1->setCurrentIndex(2);
    auto* quota = w_->Tela1->findChild<QuotaChartPanel*>();
    QVERIFY(quota);
    quota->Colecao->setFocus();
    // Focus changes may arrive through the event loop, so this check retries instead of looking
    // once.
    QTRY_COMPARE(QApplication::focusWidget(), quota->Colecao);
    QTest::keyClick(quota->Colecao, Qt::Key_Escape);
    QCOMPARE(w_->Tela1->currentIndex(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), quota->CodigoRep);
    QTest::keyClick(quota->CodigoRep, Qt::Key_Escape);
    // From tab 2 a single step back gives 1. If the same Esc were handled twice, the index would
    // be 0.
    QCOMPARE(w_->Tela1->currentIndex(), 1);
}

void TestFooter::birthdayReturnKeepsTheCustomer()
{
    start();
    w_->RelocateCustomer(2);
    // Zeroed first, so the 2 found afterwards must have been stored by the return. Customer 2 is
    // used because start leaves the list on customer 1.
    session().CodCliGuarda = 0;
    w_->TelAni->show();
    w_->TelAni->Retorna->click();
    QVERIFY(!w_->TelAni->isVisible());
    QCOMPARE(session().CodCliGuarda, 2);
    QCOMPARE(QApplication::focusWidget(), w_->DBGridCli);
}

// Every footer command that opens a window of another library sets that window's fields from
// the current customer (ANA LOJA, code 1) before showing it.
void TestFooter::commandSetsTheFieldsOfItsWindow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QVariantMap>("fields");
    const QString cnpj = QStringLiteral("11.111.111/0001-91");
    // Expected values are texts because the test converts each recorded value with toString: a
    // code stored as the number 1 and one stored as "1" both match.
    QTest::newRow("Cliente(F2)") << int(Qt::Key_F2) << "CliClick" << "TRepForDet008"
                                 << QVariantMap{{"Cod", "1"}, {"CodCliTra", "1"}, {"CodCliTra2", "1"}, {"Edit1", "1"}};
    QTest::newRow("Ped.cli.(F9)") << int(Qt::Key_F9) << "SpeedButton12Click" << "TRepForDet108"
                                  << QVariantMap{{"Pelo001", "1"}, {"CodCliFil", "1"}};
    QTest::newRow("Tel.Mark.") << 0 << "TelMarClick" << "TRepForDet141" << QVariantMap{{"CODCLI", "1"}};
    QTest::newRow("Ficha tec.") << 0 << "SpeedButton8Click" << "TRepForDet107" << QVariantMap{{"CodPos", "1"}};
    QTest::newRow("Con.cnpj") << 0 << "SpeedButton39Click" << "TF_001"
                              << QVariantMap{{"EditCnpj", cnpj}, {"Button3Click", "true"}};
}

void TestFooter::commandSetsTheFieldsOfItsWindow()
{
    QFETCH(int, key);
    QFETCH(QString, handler);
    QFETCH(QString, window);
    QFETCH(QVariantMap, fields);
    seedAgency(*db_, 1, QStringLiteral("22.222.222/0001-91"));
    // All the windows get a recorder, not just the expected one, so a command that opens the wrong
    // one of them is recorded under that name and fails the size check at the end.
    for (const char* n : kFooterWindows) {
        const QString name = QLatin1String(n);
        // The name is captured by value, since the factory runs long after this loop iteration has
        // ended.
        windowRegistry().registerFactory(name, [name] { return new FieldRecorder(name); });
    }
    start();
    QAbstractButton* b = w_->menuButton(handler);
    QVERIFY(b);
    QVERIFY(b->isEnabled());
    if (key)
        QTest::keyClick(w_->DBGridCli, Qt::Key(key));
    else
        b->click();
    QTRY_VERIFY(FieldRecorder::seen.contains(window));
    QVariantMap got;
    const QVariantMap seen = FieldRecorder::seen.value(window);
    // Names starting with an underscore are left out, as Qt uses such dynamic properties for
    // itself. The whole maps are then compared, so an extra field fails just like a missing one.
    for (auto it = seen.begin(); it != seen.end(); ++it)
        if (!it.key().startsWith(QLatin1Char('_')))
            got.insert(it.key(), it.value().toString());
    QCOMPARE(got, fields);
    QCOMPARE(FieldRecorder::seen.size(), 1);
}

// A window that moves QUsu (the agency record on another record, or on none after an unknown
// code) must not make F6 check the wrong agency's CNPJ: every activation reopens it on CodUS.
void TestFooter::activationReopensTheAgencyRecord_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("another agency") << "2";
    QTest::newRow("unknown code") << "77";
}

void TestFooter::activationReopensTheAgencyRecord()
{
    QFETCH(QString, code);
    seedAgency(*db_, 1, QStringLiteral("22.222.222/0001-91"));
    // Agency 2 has only the punctuation of a CNPJ and no digits, so a check made on its record
    // would differ from one made on agency 1.
    seedAgency(*db_, 2, QStringLiteral("  .   .   /    -  "));
    start();
    {
        // The inner block destroys this window before the main window is activated again.
        TRepForDet021 a;
        a.show();
        a.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        kqtest::control<QLineEdit>(a, QStringLiteral("Codigo"))->setFocus();
        QTest::keyClicks(kqtest::control<QLineEdit>(a, QStringLiteral("Codigo")), code);
        QTest::keyClick(kqtest::control<QLineEdit>(a, QStringLiteral("Codigo")), Qt::Key_Return);
        SharedQuery& q = DMTab->Q(QStringLiteral("QUsu"));
        // Confirms the starting point: code 2 leaves the query on another record and 77 may leave
        // it without a row. Without this the later check for 1 could pass with nothing having
        // moved.
        QVERIFY(!q.hasRow() || q.integer(QStringLiteral("CODIGO")) != 1); // the window moved it
        a.close();
    }
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    w_->FormActivate();
    QCOMPARE(DMTab->Q(QStringLiteral("QUsu")).integer(QStringLiteral("CODIGO")), 1);
    rec_->clear();
    w_->DBGridCli->setFocus();
    QTest::keyClick(w_->DBGridCli, Qt::Key_F6);
    // Other messages from F6 are allowed; only this one must be absent. A failure prints all
    // recorded texts.
    QVERIFY2(!rec_->texts().contains(QStringLiteral("É OBRIGATÓRIO COLOCAR UM CNPJ VÁLIDO NO USUÁRIO DO SISTEMA")),
             qPrintable(rec_->texts().join(u'|')));
}

// The phone app's database import sits hidden in the orders panel; run without a phone file it
// says to call support, and the list stands on the customer it stood on.
void TestFooter::phoneImportButtonIsHidden()
{
    start();
    auto* b = w_->findChild<QPushButton*>(QStringLiteral("SpeedButton108"));
    QVERIFY(b);
    QCOMPARE(b->parentWidget()->objectName(), QStringLiteral("PnlMenuPed"));
    // isHidden is true only for a widget hidden itself, whereas !isVisible would also hold if just
    // its parent panel were hidden.
    QVERIFY(b->isHidden());
    QCOMPARE(b->text(), QStringLiteral("Importa  pedidos do celula"));
    rec_->clear();
    // Called directly, because a hidden button can't be pressed by a user.
    w_->SpeedButton108Click();
    QCOMPARE(rec_->texts().size(), 1);
    // Only the first line of the message is fixed here; the text after the line break may vary.
    QVERIFY2(rec_->texts()[0].startsWith(QStringLiteral("Entre em contato com o suporte para configurar este processo\n")),
             qPrintable(rec_->texts()[0]));
    QCOMPARE(w_->customerList().TakeCurrentCustomerCode(), 1);
}

KQ_REGISTER_TEST(TestFooter, "test_footer");
#include "test_footer.moc"
