#include "app/debts_panel.h"
#include "app/group_panels.h"
#include "app/main_window_001.h"
#include "app/notes_panel.h"
#include "app/tests/app_fixture.h"
#include "registries/birthdays.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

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

private:
    std::unique_ptr<TestDb> db_;
    std::unique_ptr<TRepFor001> w_;
    std::unique_ptr<MessageRecorder> rec_;
    void start();
};

void TestFooter::init()
{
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
    w_.reset();
    db_.reset();
    rec_.reset();
}

void TestFooter::start()
{
    const QString cwd = QDir::currentPath();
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
    w_->RelocateCustomer(1);
    w_->DBGridCli->setFocus();
    QCOMPARE(w_->customerList().TakeCurrentCustomerCode(), 1);
}

// The command (an F-key on the grid, or a footer button without one), the panel it shows.
void TestFooter::commandOpensItsPanel_data()
{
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
    QWidget* p = w_->Tela1->findChild<QWidget*>(panel, Qt::FindDirectChildrenOnly);
    QVERIFY(p);
    QVERIFY(p->isVisible());
    QVERIFY(p->isAncestorOf(QApplication::focusWidget()));
    // what each panel shows of customer 1
    if (panel == QLatin1String("TelaDebCli2"))
        QCOMPARE(w_->TelaDebCli2->Label32->text(),
                 QStringLiteral("DEBITO DO CLIENTE - ANA LOJA / 11.111.111/0001-91"));
    if (panel == QLatin1String("TelaDebCli2"))
        QCOMPARE(w_->TelaDebCli2->Lv->text(), QStringLiteral("Vendedor: VENDEDOR UM"));
    if (panel == QLatin1String("TelaGru"))
        QCOMPARE(w_->TelaGru->DBGrid1->model()->rowCount(), 2);
    if (panel == QLatin1String("TelaNumCli"))
        QCOMPARE(w_->TelaNumCli->DBGridNumCli->model()->rowCount(), 1);
    // Esc leaves the panel for the customer grid
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    if (panel == QLatin1String("TelaCliObls")) // Esc in the memo goes to the company field first
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!p->isVisible());
    QCOMPARE(QApplication::focusWidget(), w_->DBGridCli);
}

void TestFooter::panelsOverTheGroupReturnToItsGrid()
{
    start();
    QTest::keyClick(w_->DBGridCli, Qt::Key_F8);
    QVERIFY(w_->TelaGru->isVisible());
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
    QCOMPARE(w_->CamPes->text(), QString());
}

void TestFooter::notesNeedACustomer()
{
    db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(db_->root());
    w_ = std::make_unique<TRepFor001>();
    w_->show();
    w_->FormActivate();
    QDir::setCurrent(cwd);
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

void TestFooter::birthdayReturnKeepsTheCustomer()
{
    start();
    w_->RelocateCustomer(2);
    session().CodCliGuarda = 0;
    w_->TelAni->show();
    w_->TelAni->Retorna->click();
    QVERIFY(!w_->TelAni->isVisible());
    QCOMPARE(session().CodCliGuarda, 2);
    QCOMPARE(QApplication::focusWidget(), w_->DBGridCli);
}

KQ_REGISTER_TEST(TestFooter, "test_footer");
#include "test_footer.moc"
