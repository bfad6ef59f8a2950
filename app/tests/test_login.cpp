#include "app/backup_171.h"
#include "app/login_check.h"
#include "app/main_window_001.h"
#include "app/tests/app_fixture.h"
#include "data/parameters.h"
#include "data/schema_upgrade.h"
#include "platform/secrets/password_verifier.h"
#include "testsupport/database_sources.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <QSemaphore>
#include <atomic>
#include <optional>

using Secrets::PasswordVerifier;

class TestLogin : public FreshDatabaseTest {
    Q_OBJECT
private slots:
    void password_data();
    void password();
    void clearLegacyPasswordBecomesAVerifier();
    void clearPasswordsLeftByAnEarlierVersion_data();
    void clearPasswordsLeftByAnEarlierVersion();
    void rightsAtEntries_data();
    void rightsAtEntries();
    void personalLocalDatabase_data();
    void personalLocalDatabase();
    void userFolderHoldingAnotherFile_data();
    void userFolderHoldingAnotherFile();
    void deactivatedSellerEndsTheProgram();
    void sellerCheckOfTheUsersCodVen_data();
    void sellerCheckOfTheUsersCodVen();
    void reactivatedSellerLogsInAgain();
    void deactivatedSellerSeesNothingAndTheProgramEnds_data();
    void deactivatedSellerSeesNothingAndTheProgramEnds();
    void panelLogsInOnTheKeystrokeThatCompletesThePassword();
    void verifierOfEarlierLimitsLogsInAndIsRemade();
    void typedPasswordReachesNoOtherField_data();
    void typedPasswordReachesNoOtherField();
    void checkRunsOffTheGuiThreadAndNewerKeysSupersede();

private:
    QString stored(const QString& kind, const QString& clear)
    {
        return kind == QLatin1String("verifier") ? PasswordVerifier::make(clear) : clear;
    }
};

void TestLogin::password_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("verifier right") << "verifier" << "SEN123" << true;
    QTest::newRow("verifier wrong") << "verifier" << "SEN124" << false;
    QTest::newRow("verifier prefix") << "verifier" << "SEN12" << false;
    QTest::newRow("verifier, typed in lower case") << "verifier" << "sen123" << true;
    QTest::newRow("clear right") << "clear" << "SEN123" << true;
    QTest::newRow("clear wrong") << "clear" << "XEN123" << false;
    QTest::newRow("empty never") << "clear" << "" << false;
}

void TestLogin::password()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    seedUser(*db_, 1, QStringLiteral("ANA"), stored(kind, QStringLiteral("SEN123")));
    Login login(db_->dm(), session());
    QCOMPARE(login.passwordMatches(1, typed), matches);
    QVERIFY(!login.passwordMatches(2, QStringLiteral("SEN123"))); // no such user
}

void TestLogin::clearLegacyPasswordBecomesAVerifier()
{
    seedUser(*db_, 1, QStringLiteral("ANA"), QStringLiteral("ABC"));
    seedUser(*db_, 2, QStringLiteral("BIA"), QStringLiteral("XYZ"));
    Login login(db_->dm(), session());
    QVERIFY(!login.passwordMatches(1, QStringLiteral("ABD")));
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = 1")).toString(),
             QStringLiteral("ABC")); // a wrong password changes nothing
    QVERIFY(login.passwordMatches(1, QStringLiteral("ABC")));
    const QString now = db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = 1")).toString();
    QVERIFY(PasswordVerifier::isVerifier(now));
    QVERIFY(!now.contains(QStringLiteral("ABC")));
    QVERIFY(login.passwordMatches(1, QStringLiteral("ABC")));
    QVERIFY(!login.passwordMatches(1, QStringLiteral("ABCD")));
    // the other user's row is left alone
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = 2")).toString(),
             QStringLiteral("XYZ"));
}

// ResAce 1 stops every protected entry with the message before anything else happens; 2 and
// 0 pass; unprotected entries open for everyone. Nobody logged in while users exist is refused.
// An older installation's users and general access kept in the clear: once the program has
// opened the databases (its start, or the upgrade alone) none is readable, and every old
// password still logs in.
void TestLogin::clearPasswordsLeftByAnEarlierVersion_data()
{
    QTest::addColumn<bool>("start"); // false: the upgrade alone
    QTest::newRow("the start") << true;
    QTest::newRow("the upgrade") << false;
}

void TestLogin::clearPasswordsLeftByAnEarlierVersion()
{
    QFETCH(bool, start);
    MessageRecorder rec;
    const QString pasta = QStringLiteral("C:\\RepQuib\\DadosFB\\");
    const QList<std::pair<int, QString>> clear{{1, QStringLiteral("AB1")}, {2, QStringLiteral("ZZ9")}, {3, QStringLiteral("QW7")}};
    for (const auto& [code, password] : clear)
        seedUser(*db_, code, QStringLiteral("USU%1").arg(code), password, 0, pasta);
    const QString made = PasswordVerifier::make(QStringLiteral("VV1"));
    seedUser(*db_, 4, QStringLiteral("VER"), made, 0, pasta);  // a verifier already
    seedUser(*db_, 5, QStringLiteral("SEM"), QString(), 0, pasta); // none
    db_->exec(DbId::Trans, QStringLiteral("update or insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'AGENCIA', 'GERAL1') "
                                          "matching (CODVEN)"));
    std::optional<StartedMainWindow> started;
    if (start)
        started.emplace(*db_);
    else
        QCOMPARE(SchemaUpgrade(db_->dm()).run().protectedPasswords, 4);
    const auto stored = [&](int code) {
        return db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = %1").arg(code)).toString();
    };
    for (const auto& [code, password] : clear) {
        QVERIFY2(PasswordVerifier::isVerifier(stored(code)), qPrintable(stored(code)));
        QVERIFY(PasswordVerifier::check(stored(code), password).replacement.isEmpty()); // today's limits
    }
    QCOMPARE(stored(4), made);
    QVERIFY(stored(5).isEmpty());
    const QString general = db_->scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).toString();
    QVERIFY2(PasswordVerifier::isVerifier(general), qPrintable(general));
    QVERIFY(PasswordVerifier::check(general, QStringLiteral("GERAL1")).matches);
    QVERIFY(!PasswordVerifier::check(general, QStringLiteral("GERAL2")).matches);
    // every old password logs in, nothing else does
    Login login(db_->dm(), session());
    for (const auto& [code, password] : clear) {
        QVERIFY(!login.passwordMatches(code, password + u'X'));
        QVERIFY(login.passwordMatches(code, password));
    }
    QVERIFY(login.passwordMatches(4, QStringLiteral("VV1")));
    QVERIFY(!login.passwordMatches(5, QString()));
}

void TestLogin::rightsAtEntries_data()
{
    QTest::addColumn<int>("resAce");
    QTest::addColumn<int>("codUsu");
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("negaAcesso");
    QTest::newRow("restricted, users window") << 1 << 1 << QByteArray("SpeedButton44Click") << false << 1;
    QTest::newRow("restricted, commission report") << 1 << 1 << QByteArray("SPBPreComClick") << false << 1;
    QTest::newRow("restricted, receive orders") << 1 << 1 << QByteArray("SDBRecPedFAbClick") << false << 1;
    QTest::newRow("restricted, ABC curve") << 1 << 1 << QByteArray("SPBCurABCClick") << true << 0;
    QTest::newRow("partly restricted, users window") << 2 << 1 << QByteArray("SpeedButton44Click") << true << 2;
    QTest::newRow("free, users window") << 0 << 1 << QByteArray("SpeedButton44Click") << true << 0;
    QTest::newRow("nobody logged in") << 0 << 0 << QByteArray("SpeedButton44Click") << false << 1;
}

void TestLogin::rightsAtEntries()
{
    QFETCH(int, resAce);
    QFETCH(int, codUsu);
    QFETCH(QByteArray, handler);
    QFETCH(bool, opens);
    QFETCH(int, negaAcesso);
    MessageRecorder rec;
    seedUser(*db_, 1, QStringLiteral("ANA"), QStringLiteral("X"), resAce);
    seedCustomer(*db_, 1, QStringLiteral("CLIENTE UM"));
    session().CodUsu = codUsu;
    MenuRig rig(*db_);
    for (const char* w : {"TRepForDet049", "TRepForDet063", "TRepForDet048", "TRepForDet096"})
        rig.add(w);
    rig.list.LoadCustomerList();
    const MenuEntry* e = findMenuEntry(handler.constData());
    QVERIFY(e);
    QObject untilTheEnd; // the close below never runs after this test when the window stayed shut
    if (e->shown == MenuShow::Modal)
        QTimer::singleShot(0, &untilTheEnd, [&] {
            if (QWidget* w = rig.reg.instance(QString::fromUtf8(e->window)))
                w->close();
        });
    rig.host.interval = -1;
    rig.dispatcher.run(*e);
    const bool opened = rig.reg.instance(QString::fromUtf8(e->window)) != nullptr || (e->shown == MenuShow::Modal && rig.host.relocatedTo >= 0);
    QCOMPARE(opened, opens);
    QCOMPARE(session().NegaAcesso, e->isProtected() ? negaAcesso : 0);
    QCOMPARE(rec.contains(QStringLiteral("ACESSO RESTRITO!!")), negaAcesso == 1 && e->isProtected());
    if (!opens)
        QCOMPARE(rig.host.interval, -1); // a refused "Recebe ped." did not touch the look-out
}

void TestLogin::personalLocalDatabase_data()
{
    QTest::addColumn<QString>("folder"); // "own", "same" or "missing"
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("ends");
    QTest::newRow("own folder") << "own" << true << false;
    QTest::newRow("folder of ArqDir") << "same" << false << false;
    QTest::newRow("folder without database") << "missing" << false << true;
}

void TestLogin::personalLocalDatabase()
{
    QFETCH(QString, folder);
    QFETCH(bool, moved);
    QFETCH(bool, ends);
    MessageRecorder rec;
    Session& s = session();
    s.GuardaCaminhoLocal = QFileInfo(db_->file(DbId::Local)).absolutePath() + u'/';
    // the user's own local database: a copy whose parameters switch the look-out on
    const QString own = db_->root() + QStringLiteral("/Usu2/");
    db_->close();
    QDir().mkpath(own);
    QVERIFY(QFile::copy(db_->file(DbId::Local), own + QLatin1String(TDMTab::kLocalFile)));
    db_->reopen();
    {
        TDMTab& dm = db_->dm();
        dm.disconnect(DbId::Local);
        dm.setDatabase(DbId::Local, own + QLatin1String(TDMTab::kLocalFile));
        dm.connect(DbId::Local);
        ParameterRow::update(dm, 1, [](ParString& p) { p.set(ParPos::AviPed, u'S'); });
        dm.disconnect(DbId::Local);
        dm.setDatabase(DbId::Local, db_->file(DbId::Local));
        dm.connect(DbId::Local);
    }
    Parameters::loadIntoSession(db_->dm(), s);
    QVERIFY(!Parameters::current().isOn(ParPos::AviPed));

    const QString pasta = folder == QLatin1String("own") ? own
                          : folder == QLatin1String("same") ? s.GuardaCaminhoLocal
                                                            : db_->root() + QStringLiteral("/Nada/");
    seedUser(*db_, 7, QStringLiteral("BIA"), QStringLiteral("X"), 0, pasta);
    Login login(db_->dm(), s);
    const Login::Outcome out = login.completeLogin(7);
    QCOMPARE(s.CodUsu, 7);
    QCOMPARE(s.NomUsu, QStringLiteral("BIA"));
    QCOMPARE(s.NMV, 1);
    QCOMPARE(out.movedLocal, moved);
    QCOMPARE(out.endProgram, ends);
    QCOMPARE(Parameters::current().isOn(ParPos::AviPed), moved);
    if (moved)
        QCOMPARE(db_->dm().databasePath(DbId::Local), own + QLatin1String(TDMTab::kLocalFile));
    else if (!ends)
        QCOMPARE(db_->dm().databasePath(DbId::Local), db_->file(DbId::Local));
    QCOMPARE(rec.contains(QStringLiteral("ERRO!!! - USUÁRIO OU PASTA INCORRETA - ") + pasta
                          + QStringLiteral("KALMETQUIBLOCAL_FB.FDB - VERIFIQUE")),
             ends);
}

// What lies under the local database's name in the user's folder: only the program's own local
// database is taken; any other file ends the program, named with what it is, and is left as it
// was, with the local connection still on the file it was on.
void TestLogin::userFolderHoldingAnotherFile_data()
{
    QTest::addColumn<QString>("kind"); // what the file is
    QTest::addColumn<QString>("what"); // what the refusal says of it; "" = taken
    QTest::newRow("the program's local database") << "local" << "";
    QTest::newRow("the main database") << "main" << "É O BANCO DE DADOS PRINCIPAL DO SISTEMA, NÃO O BANCO LOCAL";
    QTest::newRow("the transfer database") << "trans" << "É O BANCO DE TRANSFERÊNCIA DO SISTEMA, NÃO O BANCO LOCAL";
    QTest::newRow("another program's database") << "other" << "NÃO É O BANCO LOCAL DO SISTEMA (FALTA A TABELA ";
    QTest::newRow("random bytes") << "random" << "NÃO ABRE COMO BANCO DE DADOS";
}

void TestLogin::userFolderHoldingAnotherFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, what);
    MessageRecorder rec;
    Session& s = session();
    s.GuardaCaminhoLocal = QFileInfo(db_->file(DbId::Local)).absolutePath() + u'/';
    const QString pasta = db_->root() + QStringLiteral("/Usu2/");
    const QString file = pasta + QLatin1String(TDMTab::kLocalFile);
    db_->close();
    const DbId source = kind == QLatin1String("main") ? DbId::Main : kind == QLatin1String("trans") ? DbId::Trans : DbId::Local;
    const auto from = [&](DbId d) { return db_->file(d == DbId::Local ? source : d); };
    const kqtest::SourceFault fault = kind == QLatin1String("other")    ? kqtest::SourceFault::OtherProgram
                                      : kind == QLatin1String("random") ? kqtest::SourceFault::RandomBytes
                                                                        : kqtest::SourceFault::None;
    QVERIFY(kqtest::writeSourceSet(pasta, from, fault, DbId::Local));
    db_->reopen();
    Parameters::loadIntoSession(db_->dm(), s);
    const QList<QByteArray> before = kqtest::bytesOf({file});

    seedUser(*db_, 7, QStringLiteral("BIA"), QStringLiteral("X"), 0, pasta);
    Login login(db_->dm(), s);
    const Login::Outcome out = login.completeLogin(7);
    const QString refused = QStringLiteral("ERRO!!! - USUÁRIO OU PASTA INCORRETA - ") + file + QStringLiteral(" - VERIFIQUE");
    if (what.isEmpty()) {
        QVERIFY(!out.endProgram);
        QVERIFY(out.movedLocal);
        QCOMPARE(db_->dm().databasePath(DbId::Local), file);
        QVERIFY(db_->dm().isConnected(DbId::Local));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        return;
    }
    QVERIFY(out.endProgram);
    QVERIFY(!out.movedLocal);
    QCOMPARE(rec.texts().size(), 1);
    const QString said = rec.texts().first();
    QVERIFY2(said.startsWith(refused + u'\n') && said.contains(what), qPrintable(said));
    QVERIFY2(kqtest::bytesOf({file}) == before, "a refused file was changed");
    QCOMPARE(db_->dm().databasePath(DbId::Local), db_->file(DbId::Local)); // never pointed at it
}

void TestLogin::deactivatedSellerEndsTheProgram()
{
    db_->exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (3, 'VEND', 1)"));
    db_->exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (4, 'VEND2', 0)"));
    session().GuardaCaminhoLocal = QFileInfo(db_->file(DbId::Local)).absolutePath() + u'/';
    seedUser(*db_, 1, QStringLiteral("ANA"), QStringLiteral("X"), 0, session().GuardaCaminhoLocal, 3);
    seedUser(*db_, 2, QStringLiteral("BIA"), QStringLiteral("X"), 0, session().GuardaCaminhoLocal, 4);
    seedUser(*db_, 3, QStringLiteral("CAU"), QStringLiteral("X"), 0, session().GuardaCaminhoLocal, 99);
    Login login(db_->dm(), session());
    QVERIFY(login.completeLogin(1).endProgram);
    QVERIFY(!login.completeLogin(2).endProgram);
    QVERIFY(!login.completeLogin(3).endProgram); // no such seller: the login goes on
}

// The user's CODVEN as stored (an SQL literal; the empty text in a text column, as an older
// file may hold it) against the seller rows there are: only a deactivated seller it names ends
// the program.
void TestLogin::sellerCheckOfTheUsersCodVen_data()
{
    QTest::addColumn<QString>("codVen");
    QTest::addColumn<QStringList>("sellers"); // CODIGO, ATIVADO
    QTest::addColumn<bool>("ends");
    const QString off0 = QStringLiteral("0, 1"), on0 = QStringLiteral("0, 0"), off3 = QStringLiteral("3, 1");
    QTest::newRow("nulo, vendedor 0 desativado") << "null" << QStringList{off0} << false;
    QTest::newRow("nulo, vendedor 0 ativo") << "null" << QStringList{on0} << false;
    QTest::newRow("nulo, nenhum vendedor") << "null" << QStringList{} << false;
    QTest::newRow("vazio, vendedor 0 desativado") << "''" << QStringList{off0} << false;
    QTest::newRow("brancos, vendedor 0 desativado") << "'   '" << QStringList{off0} << false;
    QTest::newRow("0, vendedor 0 desativado") << "0" << QStringList{off0} << true;
    QTest::newRow("0, vendedor 0 ativo") << "0" << QStringList{on0} << false;
    QTest::newRow("0, sem vendedor 0") << "0" << QStringList{off3} << false;
    QTest::newRow("vendedor desativado") << "3" << QStringList{off0, off3} << true;
    QTest::newRow("nenhum vendedor com o código") << "99" << QStringList{off0, off3} << false;
}

void TestLogin::sellerCheckOfTheUsersCodVen()
{
    QFETCH(QString, codVen);
    QFETCH(QStringList, sellers);
    QFETCH(bool, ends);
    for (const QString& s : sellers)
        db_->exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (%1, 'VEND', %2)")
                                   .arg(s.section(u',', 0, 0).trimmed(), s.section(u',', 1, 1).trimmed()));
    session().GuardaCaminhoLocal = QFileInfo(db_->file(DbId::Local)).absolutePath() + u'/';
    seedUser(*db_, 1, QStringLiteral("ANA"), QStringLiteral("X"), 0, session().GuardaCaminhoLocal);
    if (codVen.startsWith(u'\''))
        db_->exec(DbId::Main, QStringLiteral("alter table UsuSen alter CODVEN type varchar(20)"));
    db_->exec(DbId::Main, QStringLiteral("update UsuSen set CODVEN = %1 where CODUSU = 1").arg(codVen));
    MessageRecorder rec;
    Login login(db_->dm(), session());
    QCOMPARE(login.completeLogin(1).endProgram, ends);
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|'))); // nothing unread on the way
}

// The seller deactivated, then activated again, then deactivated: each login reads it anew.
void TestLogin::reactivatedSellerLogsInAgain()
{
    db_->exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (3, 'VEND', 1)"));
    session().GuardaCaminhoLocal = QFileInfo(db_->file(DbId::Local)).absolutePath() + u'/';
    seedUser(*db_, 1, QStringLiteral("ANA"), QStringLiteral("X"), 0, session().GuardaCaminhoLocal, 3);
    Login login(db_->dm(), session());
    QVERIFY(login.completeLogin(1).endProgram);
    db_->exec(DbId::Trans, QStringLiteral("update VENDEDOR set ATIVADO = 0 where CODIGO = 3"));
    QVERIFY(!login.completeLogin(1).endProgram);
    db_->exec(DbId::Trans, QStringLiteral("update VENDEDOR set ATIVADO = 1 where CODIGO = 3"));
    QVERIFY(login.completeLogin(1).endProgram);
}

namespace testlogin {
// Counts the showings of the widgets it watches.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(std::initializer_list<QWidget*> watched)
    {
        for (QWidget* w : watched)
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            shown << o->objectName();
        return false;
    }
    QStringList shown;
};
} // namespace testlogin

// A person whose seller is deactivated types the password: nothing of the program opens for
// the user (no menu, no list, not the user's own folder) and the program ends, whatever the
// backup reminder is answered.
void TestLogin::deactivatedSellerSeesNothingAndTheProgramEnds_data()
{
    QTest::addColumn<QString>("answer"); // the reminder's button pressed
    QTest::addColumn<QString>("pasta");
    const QString same = QStringLiteral("C:\\RepQuib\\DadosFB\\");
    QTest::newRow("Não quero sair do sistema") << "NaoSair" << same;
    QTest::newRow("Cancela cópia") << "Can" << same;
    QTest::newRow("own folder without a database") << "NaoSair" << QStringLiteral("C:\\RepQuib\\Nada\\");
}

void TestLogin::deactivatedSellerSeesNothingAndTheProgramEnds()
{
    QFETCH(QString, answer);
    QFETCH(QString, pasta);
    MessageRecorder rec;
    db_->exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (5, 'VEND', 1)"));
    seedUser(*db_, 1, QStringLiteral("ANA"), PasswordVerifier::make(QStringLiteral("AB1")), 0, pasta, 5);
    seedCustomer(*db_, 5, QStringLiteral("CLIENTE CINCO"));
    registerBackupWindows(windowRegistry());
    StartedMainWindow started(*db_);
    TRepFor001& w = *started;
    QVERIFY(w.TelUsuSen->isVisible());
    session().Par[42] = u'S'; // the backup reminder at exit
    testlogin::ShowCounter menu({w.Tela1, w.PnlMenu, w.RodaPeTela1});
    QSignalSpy ended(&w, &TRepFor001::ended);
    // the reminder, answered as a person answers it
    QStringList reminded;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* r = qobject_cast<TRepForDet171*>(QApplication::activeModalWidget());
        if (!r || !r->isVisible())
            return;
        reminded << answer;
        kqtest::pressAndRelease(answer == QLatin1String("Can") ? r->Can : r->NaoSair, {}, 20);
    });
    answerer.start(20);
    w.DBGrid2->setCurrentIndex(w.DBGrid2->model()->index(0, 0));
    w.PassTxtUsu->setFocus();
    QTest::keyClicks(w.PassTxtUsu, QStringLiteral("ab1"));
    QTRY_COMPARE(ended.count(), 1);
    answerer.stop();
    windowRegistry().unregisterFactory(QStringLiteral("TRepForDet171"));
    QCOMPARE(reminded, QStringList{answer});
    QVERIFY2(menu.shown.isEmpty(), qPrintable(menu.shown.join(u',')));
    QVERIFY(!w.isVisible());
    for (const QString& t : rec.texts())
        QVERIFY2(!t.startsWith(QStringLiteral("ERRO!!!")), qPrintable(t)); // the folder is never tried
    QCOMPARE(session().NaoSair, 0);
}

void TestLogin::panelLogsInOnTheKeystrokeThatCompletesThePassword()
{
    MessageRecorder rec;
    seedUser(*db_, 1, QStringLiteral("ANA"), PasswordVerifier::make(QStringLiteral("AB1")));
    seedUser(*db_, 2, QStringLiteral("BIA"), QStringLiteral("ZZ9"), 0, QStringLiteral("C:\\RepQuib\\DadosFB\\"));
    seedCustomer(*db_, 5, QStringLiteral("CLIENTE CINCO"));
    StartedMainWindow started(*db_);
    TRepFor001& w = *started;
    QVERIFY(w.TelUsuSen->isVisible());
    QVERIFY(!w.Tela1->isVisible());
    QCOMPARE(session().ConUsu, 1);
    // nothing in the panel holds a password
    const QAbstractItemModel* m = w.DBGrid2->model();
    QCOMPARE(m->columnCount(), 2);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY(!m->index(r, c).data().toString().contains(QStringLiteral("argon")));
    // the menu refuses everything before the login
    MenuRig rig(*db_);
    rig.add("TRepForDet096");
    rig.list.LoadCustomerList();
    rig.dispatcher.run("SPBCurABCClick");
    QVERIFY(!rig.window("TRepForDet096"));

    w.DBGrid2->setCurrentIndex(m->index(1, 0)); // BIA, clear legacy password, lower case typed
    w.PassTxtUsu->setFocus();
    QTest::keyClicks(w.PassTxtUsu, QStringLiteral("zz"));
    QVERIFY(w.TelUsuSen->isVisible());
    QCOMPARE(w.PassTxtUsu->text(), QStringLiteral("ZZ"));
    QSignalSpy logged(&w.loginCheck(), &LoginCheck::matched);
    QTest::keyClicks(w.PassTxtUsu, QStringLiteral("9"));
    QVERIFY(logged.wait());
    QVERIFY(!w.TelUsuSen->isVisible());
    QVERIFY(w.Tela1->isVisible());
    QVERIFY(w.PnlMenu->isVisible());
    QCOMPARE(session().CodUsu, 2);
    QCOMPARE(session().ConUsu, 0);
    QCOMPARE(w.LBNomUsu->text(), QStringLiteral("BIA"));
    QVERIFY(w.PassTxtUsu->text().isEmpty());
    QVERIFY(PasswordVerifier::isVerifier(
        db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = 2")).toString()));
    QVERIFY(!rec.contains(QStringLiteral("ACESSO RESTRITO!!")));
}

void TestLogin::verifierOfEarlierLimitsLogsInAndIsRemade()
{
    const QString old = PasswordVerifier::makeWithLimits(QStringLiteral("SEN123"), 2, size_t(64) << 20);
    seedUser(*db_, 1, QStringLiteral("ANA"), old);
    Login login(db_->dm(), session());
    QVERIFY(!login.passwordMatches(1, QStringLiteral("SEN12")));
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = 1")).toString(), old);
    QVERIFY(login.passwordMatches(1, QStringLiteral("SEN123")));
    const QString now = db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = 1")).toString();
    QVERIFY(now != old);
    QVERIFY(PasswordVerifier::check(now, QStringLiteral("SEN123")).matches);
    QVERIFY(PasswordVerifier::check(now, QStringLiteral("SEN123")).replacement.isEmpty());
}

// The keys a user sends to the window, from its first activation on: whatever has the focus,
// no key typed while the panel is up reaches the search field or the customer grid, and the
// first Enter only moves to the password box.
void TestLogin::typedPasswordReachesNoOtherField_data()
{
    QTest::addColumn<QString>("start");       // where the focus is when the typing starts
    QTest::addColumn<bool>("activatedTwice"); // a second activation (a message window closed)
    QTest::newRow("Enter, then the password") << "enter" << false;
    QTest::newRow("typed on the users' grid") << "grid" << false;
    QTest::newRow("focus left on the hidden list") << "hidden list" << false;
    QTest::newRow("after a second activation") << "enter" << true;
}

void TestLogin::typedPasswordReachesNoOtherField()
{
    QFETCH(QString, start);
    QFETCH(bool, activatedTwice);
    MessageRecorder rec;
    seedUser(*db_, 1, QStringLiteral("ANA"), PasswordVerifier::make(QStringLiteral("ABC123")));
    seedUser(*db_, 2, QStringLiteral("BIA"), PasswordVerifier::make(QStringLiteral("XYZ999")));
    for (int c = 1; c <= 3; ++c)
        seedCustomer(*db_, c, QStringLiteral("CLIENTE %1").arg(c));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(db_->root());
    TRepFor001 w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.FormActivate();
    QDir::setCurrent(cwd);
    QVERIFY(w.TelUsuSen->isVisible());
    if (activatedTwice) {
        w.FormActivate();
        QCoreApplication::processEvents();
    }
    QCOMPARE(QApplication::focusWidget(), w.DBGrid2);
    QSignalSpy logged(&w.loginCheck(), &LoginCheck::matched);
    QWindow* win = w.windowHandle();
    if (start == QLatin1String("enter")) {
        QTest::keyClick(win, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.PassTxtUsu);
    } else if (start == QLatin1String("hidden list")) {
        // the focus on the hidden grid, as an earlier version left it: the keys still go to the box
        w.DBGridCli->setFocus();
    }
    // "b" would choose BIA in a grid search; the keys are the password's
    for (const char c : QByteArray("abc123"))
        QTest::keyClick(win, c);
    if (w.TelUsuSen->isVisible())
        QVERIFY(logged.wait());
    QVERIFY(!w.TelUsuSen->isVisible());
    QCOMPARE(session().CodUsu, 1);
    QVERIFY(w.CamPes->text().isEmpty());
    QCOMPARE(w.DBGridCli->model()->rowCount(), 3);
    QVERIFY(!rec.contains(QStringLiteral("Cliente não estabelecido!!!")));
    QVERIFY(w.PassTxtUsu->text().isEmpty());
}

// While a check runs the event loop answers; keys typed meanwhile supersede it: the text that
// was being checked never logs in once the box holds another, only the latest text is checked.
void TestLogin::checkRunsOffTheGuiThreadAndNewerKeysSupersede()
{
    seedUser(*db_, 1, QStringLiteral("ANA"), QStringLiteral("AB"));
    Login login(db_->dm(), session());
    QSemaphore gate;
    std::atomic<int> started{0};
    QStringList checked;
    QMutex m;
    LoginCheck check(login, [&](const QString& stored, const QString& typed) {
        {
            QMutexLocker l(&m);
            checked << typed;
        }
        ++started;
        gate.acquire();
        return PasswordVerifier::check(stored, typed);
    });
    QSignalSpy matched(&check, &LoginCheck::matched);
    check.request(1, QStringLiteral("AB"));
    QTRY_COMPARE(started.load(), 1);
    // the GUI thread is free: a timer fires while the check is held
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QVERIFY(check.busy());
    // two more keys: the first is superseded before it starts
    check.request(1, QStringLiteral("ABX"));
    check.request(1, QStringLiteral("AB")); // back to the password (a key and a backspace)
    gate.release(); // the first check ("AB") matches, but its text has been typed over since
    QTRY_COMPARE(started.load(), 2);
    QCOMPARE(matched.count(), 0);
    gate.release();
    QVERIFY(matched.wait());
    QCOMPARE(matched.count(), 1);
    QCOMPARE(matched.at(0).at(0).toInt(), 1);
    QCOMPARE(checked, (QStringList{QStringLiteral("AB"), QStringLiteral("AB")}));
    // a clear stored password became a verifier at the match
    QVERIFY(PasswordVerifier::isVerifier(
        db_->scalar(DbId::Main, QStringLiteral("select SENHA from UsuSen where CODUSU = 1")).toString()));
    // a cancelled check never reports
    check.request(1, QStringLiteral("AB"));
    check.cancel();
    gate.release();
    QTRY_VERIFY(!check.busy());
    QCOMPARE(matched.count(), 1);
}

KQ_REGISTER_TEST(TestLogin, "test_login");
#include "test_login.moc"
