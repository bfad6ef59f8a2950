/*
 * Checks the registry of users, both the folder handling of UserStore and the window
 * TRepForDet049, which edits rows of USUSEN. The folder tests call the store on real files under
 * the root of a TestDb; the window tests enter a code, fill in fields, save and read the row back.
 * An empty code begins a new user and an existing one loads that user. init and cleanup surround
 * each test and each data row, so neither session changes nor recorded messages pass from one to
 * the next.
 */
#include "registry_cases.h"

#include "platform/core/app_paths.h"
#include "platform/secrets/password_verifier.h"
#include "registries/user_store.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTableView>

using namespace cases;

class UsersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void folderNormalised_data();
    void folderNormalised();
    void newFolderGetsCopyOfLocalDatabase();
    void existingFileKept();
    void failedCopyReportedAndLeavesNothing();
    void folderThatCannotBeCreated();
    void emptyWindowSavesDefaultsAndVerifier();
    void passwordNeverLoadedAndKeptWhenUntouched();
    void unreadSellerSaidAndItsCodeKept();
    void restrictionBoxes_data();
    void restrictionBoxes();
    void windowReportsCopy();
    void fullWidthNameSought();

private:
    // The session as it stood before the test; the tests change the shared one in place.
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void UsersTest::init()
{
    saved_ = session();
    session().TelExp = 0;
    // A new recorder for each test, so that counts such as "one message" start from nothing.
    rec_ = std::make_unique<MessageRecorder>();
}

// QTest calls this after a failed test too, so a failure does not leave its session to the
// following tests.
void UsersTest::cleanup()
{
    rec_.reset();
    session() = saved_;
}

void UsersTest::folderNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // "{root}", "{cwd}" and "{cur}" stand for those folders
    QTest::newRow("empty: current folder") << "" << "{cur}";
    QTest::newRow("final separator added") << "/dados/ana" << "/dados/ana/";
    // "x/.." cancels out, "." disappears and the doubled separator becomes one.
    QTest::newRow("dots resolved") << "/dados/./x/../ana//" << "/dados/ana/";
    // A relative name is taken from the working directory of the process, not from the user's
    // current folder, which serves only when nothing is typed.
    QTest::newRow("relative made absolute") << "ana" << "{cwd}/ana/";
    // The drive and first folder give way to the root, and the backslashes become slashes.
    QTest::newRow("Windows path under the root") << "C:\\RepQuib\\Ana" << "{root}/Ana/";
}

void UsersTest::folderNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TestDb db; // sets the root
    const QString cur = db.root() + QStringLiteral("/DadosFB/");
    expected.replace(QStringLiteral("{root}"), AppPaths::root())
        .replace(QStringLiteral("{cwd}"), QDir::currentPath())
        .replace(QStringLiteral("{cur}"), cur);
    // cleanPath drops a final separator and one is added back, so the result must end in exactly
    // one, however the expected text was written.
    QCOMPARE(UserStore::normaliseFolder(typed, cur), QDir::cleanPath(expected) + u'/');
}

void UsersTest::newFolderGetsCopyOfLocalDatabase()
{
    TestDb db;
    const QString cur = db.root() + QStringLiteral("/DadosFB/");
    const QString target = db.root() + QStringLiteral("/Ana/");
    UserStore store(db.dm());
    // The source is a database in use at this moment, which is what makes the copy delicate: the
    // connection has to work again afterwards.
    QVERIFY(db.dm().isConnected(DbId::Local));
    // The new folder comes first and the folder to copy from second.
    const auto r = store.prepareFolder(target, cur);
    QVERIFY(r.ok);
    QCOMPARE(r.copy, UserStore::Copy::Copied);
    QFile a(cur + QLatin1String(TDMTab::kLocalFile)), b(target + QLatin1String(TDMTab::kLocalFile));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
    // The local database is open again and works.
    QVERIFY(db.dm().isConnected(DbId::Local));
    QVERIFY(db.scalar(DbId::Local, QStringLiteral("select count(*) from Parrametro")).toInt() >= 1);
}

void UsersTest::existingFileKept()
{
    TestDb db;
    const QString cur = db.root() + QStringLiteral("/DadosFB/");
    const QString target = db.root() + QStringLiteral("/Ana/");
    QVERIFY(QDir().mkpath(target));
    QFile own(target + QLatin1String(TDMTab::kLocalFile));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // Four bytes that are no database, so an overwritten file could not be mistaken for the kept
    // one.
    own.write("dela");
    // Closing writes the bytes out before the store looks at the file, and lets the same object be
    // opened for reading below.
    own.close();
    UserStore store(db.dm());
    const auto r = store.prepareFolder(target, cur);
    QCOMPARE(r.copy, UserStore::Copy::NotNeeded);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("dela"));
}

void UsersTest::failedCopyReportedAndLeavesNothing()
{
    TestDb db;
    // The folder exists but holds no database file, so the copy has nothing to read.
    const QString empty = db.root() + QStringLiteral("/SemBanco/");
    QVERIFY(QDir().mkpath(empty));
    const QString target = db.root() + QStringLiteral("/Ana/");
    UserStore store(db.dm());
    const auto r = store.prepareFolder(target, empty);
    // ok speaks of the folder and copy of the file: the folder was made, so ok stays true while
    // the copy failed.
    QVERIFY(r.ok);
    QCOMPARE(r.copy, UserStore::Copy::Failed);
    // No partly written file may remain, since prepareFolder keeps a file it finds and would take
    // it for the user's own.
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList());
}

void UsersTest::folderThatCannotBeCreated()
{
    TestDb db;
    UserStore store(db.dm());
    // The parent "nao" does not exist, so "existe" cannot be made. The "/Ana/" of the other tests
    // works because its parent is the root.
    const auto r = store.prepareFolder(db.root() + QStringLiteral("/nao/existe/"), db.root() + QStringLiteral("/DadosFB/"));
    QVERIFY(!r.ok); // one level only
}

void UsersTest::emptyWindowSavesDefaultsAndVerifier()
{
    TestDb db;
    TRepForDet049 w;
    QVERIFY(showActive(w));
    QCOMPARE(w.GuardaCaminhoLocal, db.root() + QStringLiteral("/DadosFB/"));
    typeCode(w, QString());
    // "INC" in the code field marks a new user; the number is given by the save, here 1, the first
    // in the table.
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    // Queries the table at each call, so it must be used after the save. The column name is put
    // into the text because it cannot be bound.
    const auto col = [&](const char* c) {
        return db.scalar(DbId::Main, QStringLiteral("select %1 from USUSEN where CODUSU = 1").arg(QLatin1String(c)));
    };
    // An empty name is stored as two dots, and the password left empty gets the same default, kept
    // as a verifier and not as the text itself.
    QCOMPARE(col("NOME").toString(), QStringLiteral(".."));
    QCOMPARE(col("PASTA").toString(), db.root() + QStringLiteral("/DadosFB/"));
    QCOMPARE(col("CODVEN").toInt(), 0);
    const QString senha = col("SENHA").toString();
    QVERIFY(Secrets::PasswordVerifier::isVerifier(senha));
    QVERIFY(Secrets::PasswordVerifier::verify(senha, QStringLiteral("..")));
    QVERIFY(rec_->entries().isEmpty()); // same folder: nothing copied, nothing said
}

// A user's seller whose name cannot be read: the failure said and the stored code kept, never
// the seller 0 a save would then store.
void UsersTest::unreadSellerSaidAndItsCodeKept()
{
    TestDb db;
    users().seed(db, 1, QStringLiteral("ANA"));
    db.exec(DbId::Main, QStringLiteral("update USUSEN set CODVEN = 5 where CODUSU = 1"));
    TRepForDet049 w;
    QVERIFY(showActive(w));
    QSqlDatabase trans = db.dm().db(DbId::Trans);
    // QSqlDatabase is a handle to a shared connection, so closing it here closes it for the window
    // as well. This comes after the window is shown, so that only the reading of the seller fails.
    trans.close();
    typeCode(w, QStringLiteral("1"));
    // Opened again before the checks, so that the failure is confined to loading the user.
    trans.open();
    QCOMPARE(w.Nome->text(), QStringLiteral("ANA"));
    QCOMPARE(w.CodVen->text(), QStringLiteral("5"));
    QCOMPARE(rec_->texts(Messages::Window::Message).size(), 1);
}

void UsersTest::passwordNeverLoadedAndKeptWhenUntouched()
{
    TestDb db;
    users().seed(db, 1, QStringLiteral("ANA"));
    db.exec(DbId::Main, QStringLiteral("update USUSEN set SENHA = :S where CODUSU = 1"),
            {{QStringLiteral("S"), Secrets::PasswordVerifier::make(QStringLiteral("abc"))}});
    const QString before = db.scalar(DbId::Main, QStringLiteral("select SENHA from USUSEN where CODUSU = 1")).toString();
    TRepForDet049 w;
    QVERIFY(showActive(w));
    typeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Nome->text(), QStringLiteral("ANA"));
    // The field stays empty although a password is stored. Empty therefore means untouched, and
    // the save below must leave SENHA exactly as it was.
    QVERIFY(w.Senha->text().isEmpty());
    QCOMPARE(w.Senha->echoMode(), QLineEdit::Password);
    w.GravaClick();
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SENHA from USUSEN where CODUSU = 1")).toString(), before);

    // A typed password needs its confirmation to match.
    typeCode(w, QStringLiteral("1"));
    w.Senha->setText(QStringLiteral("nova"));
    w.Confirma->setText(QStringLiteral("outra"));
    w.GravaClick();
    // The refusal is said once and the stored verifier stays the same.
    QCOMPARE(rec_->texts(Messages::Window::Plain), QStringList{QStringLiteral("Confirmação   não bate com a SENHA ")});
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SENHA from USUSEN where CODUSU = 1")).toString(), before);
    // The refused save kept the user and the typed password in the window, so correcting the
    // confirmation is enough to save.
    w.Confirma->setText(QStringLiteral("nova"));
    w.GravaClick();
    const QString after = db.scalar(DbId::Main, QStringLiteral("select SENHA from USUSEN where CODUSU = 1")).toString();
    // stored as the upper-case login box can type it
    QVERIFY(Secrets::PasswordVerifier::verify(after, QStringLiteral("NOVA")));
    QVERIFY(!Secrets::PasswordVerifier::verify(after, QStringLiteral("nova")));

    // typed in lower case, the fields show and keep it in upper case
    typeCode(w, QStringLiteral("1"));
    w.Senha->setFocus();
    // Sent as key presses and not with setText, because what the field makes of typing is being
    // checked.
    QTest::keyClicks(w.Senha, QStringLiteral("abc"));
    QCOMPARE(w.Senha->text(), QStringLiteral("ABC"));
    w.Confirma->setFocus();
    QTest::keyClicks(w.Confirma, QStringLiteral("abc"));
    w.GravaClick();
    const QString typed = db.scalar(DbId::Main, QStringLiteral("select SENHA from USUSEN where CODUSU = 1")).toString();
    QVERIFY(Secrets::PasswordVerifier::verify(typed, QStringLiteral("ABC")));
    // and so does the store, whatever its caller hands it
    UserStore(db.dm()).save(1, {{QStringLiteral("NOME"), QStringLiteral("ANA")}}, QStringLiteral("xyz"));
    QVERIFY(Secrets::PasswordVerifier::verify(
        db.scalar(DbId::Main, QStringLiteral("select SENHA from USUSEN where CODUSU = 1")).toString(), QStringLiteral("XYZ")));
}

void UsersTest::restrictionBoxes_data()
{
    QTest::addColumn<bool>("resAce");
    QTest::addColumn<bool>("resAcePa");
    QTest::addColumn<int>("stored");
    QTest::newRow("none") << false << false << 0;
    QTest::newRow("restricted") << true << false << 1;
    QTest::newRow("partly") << false << true << 2;
    // Both boxes together store 2, the same as the partial one alone, so the partial restriction
    // wins.
    QTest::newRow("both") << true << true << 2;
}

void UsersTest::restrictionBoxes()
{
    QFETCH(bool, resAce);
    QFETCH(bool, resAcePa);
    QFETCH(int, stored);
    TestDb db;
    users().seed(db, 1, QStringLiteral("ANA"));
    db.exec(DbId::Main, QStringLiteral("update USUSEN set NAOMUDVEN = 1 where CODUSU = 1"));
    users().seed(db, 2, QStringLiteral("BIA"));
    TRepForDet049 w;
    QVERIFY(showActive(w));
    // User 1 is loaded first only to tick NaoMudVen. Loading user 2 must clear it, or a save would
    // give user 2 the setting of the user before.
    typeCode(w, QStringLiteral("1"));
    QVERIFY(w.NaoMudVen->isChecked());
    typeCode(w, QStringLiteral("2"));
    QVERIFY(!w.NaoMudVen->isChecked());
    w.ResAce->setChecked(resAce);
    w.ResAcePa->setChecked(resAcePa);
    w.GravaClick();
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select RESACE from USUSEN where CODUSU = 2")).toInt(), stored);
}

void UsersTest::windowReportsCopy()
{
    TestDb db;
    TRepForDet049 w;
    QVERIFY(showActive(w));
    typeCode(w, QString());
    // Typed without the final separator; the stored folder below has it.
    w.Pasta->setText(db.root() + QStringLiteral("/Ana"));
    w.GravaClick();
    // One save does both things: it copies the local database into the new folder and writes the
    // row. The whole list is compared, so a second plain message would fail.
    QCOMPARE(rec_->texts(Messages::Window::Plain), QStringList{QStringLiteral("Arquivo copiado com sucesso")});
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PASTA from USUSEN where CODUSU = 1")).toString(),
             db.root() + QStringLiteral("/Ana/"));
    QVERIFY(QFile::exists(db.root() + QStringLiteral("/Ana/") + QLatin1String(TDMTab::kLocalFile)));
}

// A name of the column's full width typed into a new user and saved, then the user sought by
// its code: the name field, which narrows the list as it changes, takes it whole; nothing is
// said and the list shows the user.
void UsersTest::fullWidthNameSought()
{
    TestDb db;
    const QString name = QStringLiteral("MARIA APARECIDA DOS SANTOS LIM");
    // Guards the test's own premise: with a shorter name the full width would no longer be tried.
    QCOMPARE(name.size(), 30);
    TRepForDet049 w;
    QVERIFY(showActive(w));
    typeCode(w, QString());
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    kqtest::pressAndRelease(w.Nome);
    QCOMPARE(QApplication::focusWidget(), w.Nome);
    // Each key changes the field, so the list is narrowed by beginnings of 1 up to 30 characters,
    // the last being the edge case.
    QTest::keyClicks(w.Nome, name);
    QCOMPARE(w.Nome->text(), name);
    kqtest::pressAndRelease(kqtest::registrySave(w));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select NOME from USUSEN where CODUSU = 1")).toString(), name);
    // Loading the user puts the full name into the field at one stroke, a second way for it to
    // reach the list's filter.
    typeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Nome->text(), name);
    QCOMPARE(rec_->texts(Messages::Window::Message), QStringList());
    const QTableView* list = kqtest::registryList(w);
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->index(0, 0).data().toInt(), 1);
}

KQ_REGISTER_TEST(UsersTest, "test_users");
#include "test_users.moc"
