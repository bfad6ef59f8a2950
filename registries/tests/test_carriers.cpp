/*
 * Drives the carriers window TRepForDet013 and the PostalCodes store against a TestDb filled by
 * the small insert helpers, then checks both the widgets and the rows left in TRANSP. Control runs
 * from simulated keys or direct handler calls, through the window, to the database. Dialogs are
 * met by a MessageRecorder, which hands back queued answers and keeps the texts shown, so answers
 * are queued before the action that asks. The windows are given no database, so each test declares
 * its TestDb first and the windows are destroyed before it. The global session is shared by the
 * tests; init() copies it and cleanup() puts it back.
 */
#include "data/session.h"
#include "registries/carriers_013.h"
#include "registries/carriers_store.h"
#include "registries/master_data_windows.h"
#include "registries/registries.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {
// Sets just the code and the name; the other TRANSP columns are left to the table.
void carrier(TestDb& db, int code, const QString& name)
{
    db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (:C, :N)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
}
// Street type, district and city are fixed here, which is why the address checks expect "RUA "
// before the street name, CENTRO and CAMPINAS.
void carrierCep(TestDb& db, const QString& code, const QString& rua, const QString& uf)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                           "values (:C, 'RUA', :R, 'CENTRO', 'CAMPINAS', :U)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("R"), rua}, {QStringLiteral("U"), uf}});
}
// A column name cannot be a bound parameter, so it is put into the SQL text with arg(); pass
// literal column names only. The code stays a bound value.
QString carrierColumn(TestDb& db, int code, const QString& col)
{
    return db.scalar(DbId::Trans, QStringLiteral("select %1 from TRANSP where CODIGO = :C").arg(col),
                     {{QStringLiteral("C"), code}})
        .toString();
}
// Focus checks hold only in an active window. The wait returns false on a timeout, so callers wrap
// it in QVERIFY and stop there instead of failing later on a focus check.
bool carrierShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}
}

// Carriers: the registry with its chosen codes, CNPJ check, postal-code panel and deletions.
class CarriersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unknownCodeTakenAfterQuestionThenNextCodeFollows();
    void unknownCodeRefusedReturnsToCodeField();
    void blankCnpjWarnsAndStillSaves();
    void postalCodesReadOnceFilteredInMemoryAndReadAgainAfterTransfer();
    void f10SearchFillsAddress();
    void deleteAllAsksAndReportsCount();
    void minimiseCommandOnlyFromMainMenu();

private:
    // Copy of the global session from before the test, so that changes such as TelExp or CodUS do
    // not reach the next one.
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void CarriersTest::initTestCase()
{
    registerRegistryWindows(windowRegistry());
    registerMasterDataWindows(windowRegistry());
}

void CarriersTest::init()
{
    saved_ = session();
    session().TelExp = 0;
    rec_ = std::make_unique<MessageRecorder>();
}

void CarriersTest::cleanup()
{
    // The recorder is destroyed here rather than left until the next init(), so none is alive
    // between two tests.
    rec_.reset();
    session() = saved_;
}

void CarriersTest::unknownCodeTakenAfterQuestionThenNextCodeFollows()
{
    TestDb db;
    carrier(db, 3, QStringLiteral("RAPIDO"));
    TRepForDet013 w;
    QVERIFY(carrierShowActive(w));
    // The question comes up while the Return key below is being handled, so its answer must
    // already be in the queue.
    rec_->queueAnswers({Messages::Answer::Yes});
    QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), QStringLiteral("50"));
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    QCOMPARE(rec_->last().text, QStringLiteral("Código inexiste - Desjea cadastrar com este código?"));
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("50"));
    // CodIne holds the accepted but not yet stored code: 50 after the Yes, and 0 again once
    // GravaClick() has written the row.
    QCOMPARE(w.CodIne, 50);
    w.Descricao->setText(QStringLiteral("EXPRESSO SUL"));
    w.GravaClick();
    QCOMPARE(carrierColumn(db, 50, QStringLiteral("DESCRICAO")), QStringLiteral("EXPRESSO SUL"));
    // The phone was never filled in; the saved row carries ".." in its place, not an empty text.
    QCOMPARE(carrierColumn(db, 50, QStringLiteral("FONE")), QStringLiteral(".."));
    QCOMPARE(w.CodIne, 0);

    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return); // INC
    w.Descricao->setText(QStringLiteral("NOVA"));
    w.GravaClick();
    // The new code follows the highest one in the table, 50 + 1 = 51, and does not fill the gap
    // after carrier 3.
    QCOMPARE(carrierColumn(db, 51, QStringLiteral("DESCRICAO")), QStringLiteral("NOVA"));
}

void CarriersTest::unknownCodeRefusedReturnsToCodeField()
{
    TestDb db;
    TRepForDet013 w;
    QVERIFY(carrierShowActive(w));
    rec_->queueAnswers({Messages::Answer::No});
    QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), QStringLiteral("9"));
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    QVERIFY(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->hasFocus());
    // After a No the typed 9 is gone and focus is back in the field, so the clerk can type another
    // code straight away.
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QString());
    QCOMPARE(w.CodIne, 0);
    QVERIFY(!rec_->contains(QStringLiteral("Código Inexiste")));
}

void CarriersTest::blankCnpjWarnsAndStillSaves()
{
    TestDb db;
    TRepForDet013 w;
    QVERIFY(carrierShowActive(w));
    // Return in the empty code field starts a new record. The table is empty, so the row is saved
    // under code 1, which the checks below read.
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    QVERIFY(w.Descricao->hasFocus());
    w.Descricao->setText(QStringLiteral("TRANS X"));
    QTest::keyClick(w.Descricao, Qt::Key_Return);
    QVERIFY(w.Cnpj->hasFocus());
    QTest::keyClick(w.Cnpj, Qt::Key_Return);
    QVERIFY(rec_->contains(QStringLiteral("Cnpj inválido")));
    w.GravaClick();
    // An unfilled masked field is stored with its separators and blanks. Code that looks for a
    // missing CNPJ or CEP in the table must expect this pattern and not an empty string.
    QCOMPARE(carrierColumn(db, 1, QStringLiteral("CNPJ")), QStringLiteral("  .   .   /    -  "));
    QCOMPARE(carrierColumn(db, 1, QStringLiteral("CEP")), QStringLiteral("     -   "));

    // The warning from the first half is still recorded; without clearing it the last check would
    // fail.
    rec_->clear();
    QVERIFY(w.LoadCode(1));
    w.Cnpj->setFocus();
    // The check digits fit: the weighted sum of the first twelve digits is 102, 102 mod 11 = 3 and
    // 11 - 3 = 8; with the 8 added the sum is 120, 120 mod 11 = 10 and 11 - 10 = 1, giving 81.
    w.Cnpj->setText(QStringLiteral("11.222.333/0001-81"));
    QTest::keyClick(w.Cnpj, Qt::Key_Return);
    QVERIFY(!rec_->contains(QStringLiteral("Cnpj inválido")));
}

void CarriersTest::postalCodesReadOnceFilteredInMemoryAndReadAgainAfterTransfer()
{
    TestDb db;
    carrierCep(db, QStringLiteral("13010100"), QStringLiteral("BARAO"), QStringLiteral("SP"));
    carrierCep(db, QStringLiteral("13020200"), QStringLiteral("GLICERIO"), QStringLiteral("SP"));
    carrierCep(db, QStringLiteral("80010000"), QStringLiteral("XV"), QStringLiteral("PR"));
    PostalCodes pc(db.dm());
    pc.FilterPostalCodes(QStringLiteral("CEP"), QStringLiteral("130"), QStringLiteral("SP"));
    QCOMPARE(pc.count(), 2);
    carrierCep(db, QStringLiteral("13030300"), QStringLiteral("NOVA"), QStringLiteral("SP"));
    pc.FilterPostalCodes(QStringLiteral("CEP"), QStringLiteral("1303"), QStringLiteral("SP"));
    QCOMPARE(pc.count(), 0); // filtered in memory: the new row is not read
    // 0200 is the tail of 13020200, so the filter finds text anywhere in the code and not just at
    // its start.
    pc.FilterPostalCodes(QStringLiteral("CEP"), QStringLiteral("0200"), QStringLiteral("SP"));
    QCOMPARE(pc.count(), 1);
    const auto a = pc.Transfer(0);
    QVERIFY(a.has_value());
    QCOMPARE(a->endereco, QStringLiteral("RUA GLICERIO"));
    QCOMPARE(a->cep, QStringLiteral("13020-200"));
    QCOMPARE(a->cidade, QStringLiteral("CAMPINAS"));
    // The transfer leaves this mark at 0, and the next filter call reads the table again although
    // the state is still SP.
    QCOMPARE(pc.JaFezCepQuib, 0);
    pc.FilterPostalCodes(QStringLiteral("CEP"), QStringLiteral("1303"), QStringLiteral("SP"));
    QCOMPARE(pc.count(), 1); // read again after the transfer
    pc.FilterPostalCodes(QStringLiteral("CEP"), QString(), QStringLiteral("PR"));
    QCOMPARE(pc.count(), 1); // another state is read
    QCOMPARE(pc.UfFil, QStringLiteral("PR"));
    // One row is loaded, so index 5 is out of range and gives an empty optional.
    QVERIFY(!pc.Transfer(5).has_value());
}

void CarriersTest::f10SearchFillsAddress()
{
    TestDb db;
    // The state of the session's user is the one the postal-code panel opens with.
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, UF) values (1, 'SP')"));
    session().CodUS = 1;
    carrierCep(db, QStringLiteral("13010100"), QStringLiteral("BARAO"), QStringLiteral("SP"));
    carrierCep(db, QStringLiteral("13020200"), QStringLiteral("GLICERIO"), QStringLiteral("SP"));
    TRepForDet013 w;
    QVERIFY(carrierShowActive(w));
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    w.Endereco->setFocus();
    QTest::keyClick(w.Endereco, Qt::Key_F10);
    QVERIFY(w.TelaCep->isVisible());
    QCOMPARE(w.UFQuib->currentText(), QStringLiteral("SP"));
    QVERIFY(w.EditCep->hasFocus());
    // 1302 occurs in 13020200 but not in 13010100, so the grid narrows to one row while typing.
    QTest::keyClicks(w.EditCep, QStringLiteral("1302"));
    QCOMPARE(w.DBGridCep->model()->rowCount(), 1);
    w.DBGridCep->setFocus();
    // Return on the grid row copies the address and closes the panel. Focus then goes to the house
    // number, which the postal-code row does not hold.
    QTest::keyClick(w.DBGridCep, Qt::Key_Return);
    QVERIFY(!w.TelaCep->isVisible());
    QCOMPARE(w.Endereco->text(), QStringLiteral("RUA GLICERIO"));
    QCOMPARE(w.Bairro->text(), QStringLiteral("CENTRO"));
    QCOMPARE(w.Uf->text(), QStringLiteral("SP"));
    QCOMPARE(w.Cep->displayText(), QStringLiteral("13020-200"));
    QVERIFY(w.Numero->hasFocus());
}

void CarriersTest::deleteAllAsksAndReportsCount()
{
    TestDb db;
    carrier(db, 1, QStringLiteral("A"));
    carrier(db, 2, QStringLiteral("B"));
    TRepForDet013 w;
    QVERIFY(carrierShowActive(w));
    // Answers are used up in order: the first click gets Cancel and keeps both rows, the second
    // gets Yes and deletes them.
    rec_->queueAnswers({Messages::Answer::Cancel, Messages::Answer::Yes});
    w.SpeedButton1Click();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from TRANSP")).toInt(), 2);
    w.SpeedButton1Click();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from TRANSP")).toInt(), 0);
    QCOMPARE(rec_->last().text, QStringLiteral("Processo efetivado!!! \n2 transportadora(s) eliminada(s)."));
}

void CarriersTest::minimiseCommandOnlyFromMainMenu()
{
    TestDb db;
    TRepForDet013 fromOrder;
    fromOrder.show();
    QVERIFY(!(fromOrder.windowFlags() & Qt::WindowMinimizeButtonHint));
    TRepForDet013 fromMenu;
    // Set before show(), since the flags are checked right after it. The window above keeps the
    // default and gets no minimise button.
    fromMenu.PodeMinimizar = 1;
    fromMenu.show();
    QVERIFY(fromMenu.windowFlags() & Qt::WindowMinimizeButtonHint);
}

KQ_REGISTER_TEST(CarriersTest, "test_carriers");
#include "test_carriers.moc"
