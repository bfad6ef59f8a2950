/*
 * Publishes a seller's update or a general one from a seeded central machine and checks what
 * reaches the cloud folder, what the clerk is told and what stays untouched when a step fails.
 * CentralMachine builds the databases, puts old entries in the cloud folder and points the global
 * session at both; its run() drives the form, while two tests call RemoteUpdatePublication
 * directly. Each test builds its own machine, and building one resets the session, so two must not
 * be alive at once. Faults are planted after the machine is built and before the run starts; the
 * checks then compare files, messages, the outcome and the databases.
 */
#include "data/db_files.h"
#include "data/session.h"
#include "exchange/conrem_store.h"
#include "exchange/remote_update_046.h"
#include "exchange/tests/remote_update_fixture.h"
#include "platform/secrets/password_verifier.h"
#include "registries/agency_store.h"
#include "testsupport/database_sources.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace rufix;
using Pub = RemoteUpdatePublication;

namespace {

// Date and time stand together without a space: 10 + 8 characters plus CR LF make 20 bytes, the
// size a fresh stamp is also checked for. A run that succeeds must replace these bytes, and one
// that fails must leave them.
const QString kOldStamp = QStringLiteral("01/01/202400:00:00\r\n");

// The central machine: its databases, a cloud folder that already holds a user's note, the
// order packages' folder and what an earlier publication left.
struct CentralMachine {
    // Declared first because the cloud folder lies under its root, so both go by the same
    // temporary place.
    TestDb db;
    QString cloud;
    CentralMachine()
    {
        cloud = db.root() + QStringLiteral("/nuvem");
        Session& s = session();
        // The session is global, so it is emptied before the paths are set. Otherwise a value from
        // an earlier test would reach this one.
        s = Session{};
        // The session's path ends in a slash and `cloud` does not, which is why the checks put "/"
        // before the names they append to `cloud`.
        s.CaminhoDasNuvens = cloud + u'/';
        // The transfer database's own folder, again with the closing slash; the checks append
        // "DatAtuLoc.txt" to it directly.
        s.GuardaCaminhoTrans = QFileInfo(db.file(DbId::Trans)).absolutePath() + u'/';
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO, EMAIL) values "
                                            "(7, 'JOAO', 0, 'joao@example.com')"));
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CODVEN) values (10, 'CLIENTE', 7)"));
        // 10 March 2024 lies inside the default period of run(), so a run for seller 7 has an
        // order to carry.
        seedOrder(db, 500, 7, QDate(2024, 3, 10));
        writeBytes(cloud + QStringLiteral("/leia-me.txt"), "do usuario");
        writeBytes(cloud + QStringLiteral("/PEDIDOS/ArqEnv_1.rar"), "pacote");
        writeBytes(cloud + QStringLiteral("/DatAtu.txt"), kOldStamp.toLatin1());
        // The stamp's name in another case, a second file where the file system tells case apart.
        // The expected listings hold DatAtu.txt alone, so a run that succeeds must clear this
        // spelling away.
        writeBytes(cloud + QStringLiteral("/datatu.TXT"), "velho");
        // Not a database at all. A general run must put a real copy in its place, since the .FDB
        // entries are opened afterwards, and a seller run must remove it, since its expected
        // listing has no such name.
        writeBytes(cloud + QStringLiteral("/KALMETQUIB_FB.FDB"), "copia antiga");
    }
    // Folders and hidden entries are listed too, so a temporary file left at the top level would
    // show up. The listing does not go into subfolders.
    QStringList entries() const
    {
        QStringList e = QDir(cloud).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        return e;
    }
    // Fills in the form and executes it as the clerk would, then returns the form's last outcome.
    // An empty `seller` asks for the general run; the default period is the whole of March 2024.
    Pub::Outcome run(const QString& seller, const QString& first = QStringLiteral("01/03/2024"),
                     const QString& last = QStringLiteral("31/03/2024"))
    {
        TRepForDet046 w;
        // The copy work runs inside the call itself, so everything is finished when ExecutaClick()
        // returns and the outcome can be read without waiting.
        w.copyRunner = [](const std::function<void()>& work) { work(); };
        w.show();
        w.Vendedor->setEditText(seller);
        w.DatPedIni->setText(first);
        w.DatPedFin->setText(last);
        w.ExecutaClick();
        // The form is destroyed when this method returns, so the label's text is kept in the
        // machine for the checks.
        outcomeL1 = w.L1->text();
        return w.lastOutcome();
    }
    QString outcomeL1;
};

// Every file under `folder` with its bytes.
QMap<QString, QByteArray> contents(const QString& folder)
{
    // Keyed by full path, so two results are equal just when the same files exist with the same
    // bytes. An empty folder that appears or goes is not noticed.
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(path, readBytes(path));
    }
    return out;
}

// Splitting at CR LF leaves an empty last element after the closing break: a file of two lines
// gives 3 elements, a file of one line gives 2.
QStringList generalFileLines(const CentralMachine& m)
{
    return cp1252::decode(readBytes(m.cloud + QStringLiteral("/GERAL/GERAL.Txt"))).split(QStringLiteral("\r\n"));
}

} // namespace

class TestRemoteUpdate046 : public QObject {
    Q_OBJECT
private slots:
    // What a seller run and a general run leave in the cloud folder: the Part's entries, the
    // user's own files and the order packages; each copy opens as a database.
    void runsLeaveTheirEntries_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("textFile");
        // What both kinds of run leave behind: the stamp, the transfer database's copy, and the
        // two entries that are not part of the publication and must survive it.
        const QStringList common{QStringLiteral("DatAtu.txt"), QStringLiteral("KALMETQUIBTRANS_FB.FDB"),
                                 QStringLiteral("PEDIDOS"), QStringLiteral("leia-me.txt")};
        QTest::newRow("seller 7") << "007 - JOAO" << QStringList(common + QStringList{QStringLiteral("VEN007")})
                                  << "VEN007/VEN007.Txt";
        QTest::newRow("general") << ""
                                 << QStringList(common + QStringList{QStringLiteral("GERAL"), QStringLiteral("KALMETQUIB_FB.FDB"),
                                                                     QStringLiteral("KALMETQUIBLOCAL_FB.FDB")})
                                 << "GERAL/GERAL.Txt";
        // The code lacks its leading zeros. "007 - " is taken as seller 7, but "7 - " is not, and
        // the run falls back to the general publication without an error.
        QTest::newRow("a name typed by hand is a general run")
            << "7 - JOAO"
            << QStringList(common + QStringList{QStringLiteral("GERAL"), QStringLiteral("KALMETQUIB_FB.FDB"),
                                                QStringLiteral("KALMETQUIBLOCAL_FB.FDB")})
            << "GERAL/GERAL.Txt";
    }
    void runsLeaveTheirEntries()
    {
        QFETCH(QString, seller);
        QFETCH(QStringList, entries);
        QFETCH(QString, textFile);
        MessageRecorder rec;
        CentralMachine m;
        const Pub::Outcome o = m.run(seller);
        QVERIFY2(o.ok(), qPrintable(o.message));
        QVERIFY(rec.contains(QString::fromUtf8(Pub::kPublished)));
        QCOMPARE(m.outcomeL1, QStringLiteral("FIM DE PROCESSO"));
        // Both lists are sorted the same way so that listing order does not matter. The comparison
        // itself still tells case apart, so a wrongly spelled name fails.
        entries.sort(Qt::CaseInsensitive);
        QStringList got = m.entries();
        got.sort(Qt::CaseInsensitive);
        QCOMPARE(got, entries);
        QVERIFY(QFileInfo::exists(m.cloud + u'/' + textFile));
        QCOMPARE(readBytes(m.cloud + QStringLiteral("/leia-me.txt")), QByteArray("do usuario"));
        QCOMPARE(readBytes(m.cloud + QStringLiteral("/PEDIDOS/ArqEnv_1.rar")), QByteArray("pacote"));
        // checkDatabase() answers with an empty text when it finds nothing wrong, so a failing
        // comparison shows the reason.
        for (const QString& e : got)
            if (e.endsWith(QLatin1String(".FDB")))
                QCOMPARE(DbFiles::checkDatabase(m.cloud + u'/' + e), QString());
        // a new stamp in the cloud and beside the transfer database; the connections are back
        QVERIFY(readBytes(m.cloud + QStringLiteral("/DatAtu.txt")) != kOldStamp.toLatin1());
        // Same shape as the old stamp: 10 characters of date, 8 of time and CR LF.
        QCOMPARE(readBytes(m.cloud + QStringLiteral("/DatAtu.txt")).size(), 20);
        QVERIFY(QFileInfo::exists(session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt")));
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            QVERIFY(m.db.dm().isConnected(d));
    }

    // A copy that fails is named, no success is said, and the old stamp stays, so no seller's
    // machine takes the publication.
    void copyFailureKeepsTheStamp_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("named");
        // Both rows name files that belong to the general run, which is why the test runs without
        // a seller.
        QTest::newRow("a folder where the copy goes") << 0 << "KALMETQUIBLOCAL_FB.FDB";
        QTest::newRow("a database on a server") << 1 << "KALMETQUIB_FB.FDB";
    }
    void copyFailureKeepsTheStamp()
    {
        QFETCH(int, cause);
        QFETCH(QString, named);
        MessageRecorder rec;
        CentralMachine m;
        const QString mainFile = m.db.dm().databasePath(DbId::Main);
        // Cause 0 puts a folder under the very name the copy needs. Cause 1 gives the main
        // database a server prefix, so its path no longer reads as a plain local file.
        if (cause == 0)
            QDir().mkpath(m.cloud + QStringLiteral("/KALMETQUIBLOCAL_FB.FDB"));
        else
            m.db.dm().setDatabase(DbId::Main, QStringLiteral("localhost/3050:") + mainFile);
        const Pub::Outcome o = m.run({});
        // A failed QCOMPARE leaves the method at once, so the real path is put back before the
        // first check and not at the end.
        m.db.dm().setDatabase(DbId::Main, mainFile);
        QCOMPARE(o.status, Pub::Status::CopiesFailed);
        QVERIFY(o.copyFailures.join(u'\n').contains(named));
        QVERIFY(rec.texts().join(u'\n').contains(named));
        QVERIFY(!rec.contains(QString::fromUtf8(Pub::kPublished)));
        QCOMPARE(readBytes(m.cloud + QStringLiteral("/DatAtu.txt")), kOldStamp.toLatin1());
        // The local stamp must be missing as well: it is written for a publication that succeeded,
        // as runsLeaveTheirEntries() checks.
        QVERIFY(!QFileInfo::exists(session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt")));
    }

    // A database the run would publish that is not this program's database of its place is
    // named with what it is before the cloud folder is touched: every entry there stays as it
    // was, the stamps too, so no seller's machine takes a part of the publication.
    void foreignDatabaseRefusedBeforeAnything_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<int>("place");    // the connection pointed at another file
        QTest::addColumn<QString>("holds"); // that file: a copy of "main", "trans", or "other"
        QTest::addColumn<QString>("what");
        QTest::newRow("general, main on the transfer database")
            << "" << int(DbId::Main) << "trans"
            << "KALMETQUIB_FB.FDB: É O BANCO DE TRANSFERÊNCIA DO SISTEMA, NÃO O BANCO DE DADOS PRINCIPAL";
        // The expected text stops just before the table's name. The check is contains(), so the
        // row does not depend on which missing table is found first.
        QTest::newRow("general, main on another program's database")
            << "" << int(DbId::Main) << "other" << "KALMETQUIB_FB.FDB: NÃO É O BANCO DE DADOS PRINCIPAL DO SISTEMA (FALTA A TABELA ";
        QTest::newRow("general, local on the main database")
            << "" << int(DbId::Local) << "main" << "KALMETQUIBLOCAL_FB.FDB: É O BANCO DE DADOS PRINCIPAL DO SISTEMA, NÃO O BANCO LOCAL";
        QTest::newRow("general, transfer on the main database")
            << "" << int(DbId::Trans) << "main"
            << "KALMETQUIBTRANS_FB.FDB: É O BANCO DE DADOS PRINCIPAL DO SISTEMA, NÃO O BANCO DE TRANSFERÊNCIA";
        // Of the three databases, a seller run leaves only the transfer copy in the cloud, so that
        // is the place to spoil here.
        QTest::newRow("seller 7, transfer on another program's database")
            << "007 - JOAO" << int(DbId::Trans) << "other"
            << "KALMETQUIBTRANS_FB.FDB: NÃO É O BANCO DE TRANSFERÊNCIA DO SISTEMA (FALTA A TABELA ";
    }
    void foreignDatabaseRefusedBeforeAnything()
    {
        QFETCH(QString, seller);
        QFETCH(int, place);
        QFETCH(QString, holds);
        QFETCH(QString, what);
        MessageRecorder rec;
        CentralMachine m;
        const DbId at = DbId(place);
        const QString own = m.db.dm().databasePath(at);
        // The foreign file carries the standard name of the place it takes, in another folder. Its
        // name therefore gives nothing away, and the refusal has to come from its content.
        const QString foreign = m.db.root() + QStringLiteral("/outro/") + DbFiles::standardFileName(at);
        // The databases are closed while their files are copied, so that the copy is not taken
        // from a file the engine is still writing. They are reopened before one connection is
        // redirected.
        m.db.close();
        QDir().mkpath(QFileInfo(foreign).absolutePath());
        if (holds == QLatin1String("other"))
            QVERIFY(kqtest::writeOtherProgramsDatabase(foreign));
        else
            QVERIFY(QFile::copy(m.db.file(holds == QLatin1String("main") ? DbId::Main : DbId::Trans), foreign));
        m.db.reopen();
        // The order matters: the connection is dropped, given the new path, and opened again, so
        // that the run meets a live connection to the foreign file.
        m.db.dm().disconnect(at);
        m.db.dm().setDatabase(at, foreign);
        m.db.dm().connect(at);
        // Taken after all the preparation and right before the run, so any difference found later
        // is the run's own doing.
        const QMap<QString, QByteArray> before = contents(m.cloud);

        // No form here: the publication is called directly with a runner that works in place, and
        // the refusal is read from the outcome's message instead of a dialog.
        Pub pub(m.db.dm(), session(), [](const std::function<void()>& work) { work(); });
        const Pub::Outcome o = pub.run({seller, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")});
        QCOMPARE(o.status, Pub::Status::CopiesFailed);
        QVERIFY2(o.message.contains(what), qPrintable(o.message));
        QCOMPARE(contents(m.cloud), before);
        QVERIFY(!QFileInfo::exists(session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt")));
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            QVERIFY(m.db.dm().isConnected(d));
        // Gives the place its own path back for the machine's teardown. The connection stays
        // closed, since nothing reads it after this.
        m.db.dm().disconnect(at);
        m.db.dm().setDatabase(at, own);
    }

    // The general file's second line is a verifier of the password typed in the agency record,
    // never the password itself; a clear value an earlier version stored is turned into one.
    void generalAccessLine_data()
    {
        QTest::addColumn<QString>("stored"); // "typed:" = through the agency record
        QTest::addColumn<QString>("password");
        QTest::newRow("typed in the agency record") << "typed:abc123" << "abc123";
        QTest::newRow("clear value of an earlier version") << "velha1" << "velha1";
        // "<null>" is a marker of this table and not a password: the row is stored with SENHA as
        // NULL, which differs from having no row at all.
        QTest::newRow("no password") << "<null>" << "";
    }
    void generalAccessLine()
    {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        MessageRecorder rec;
        CentralMachine m;
        // The password after "typed:" goes through AgencyStore, as the agency record would save
        // it; mid(6) drops the six characters of the marker. The other rows write SENHA straight
        // into row 999, bypassing whatever protection the store applies.
        if (stored.startsWith(QLatin1String("typed:"))) {
            m.db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA')"));
            AgencyStore(m.db.dm()).save(1, {{QStringLiteral("NOME"), QStringLiteral("AGENCIA")}}, {stored.mid(6), {}});
        } else {
            m.db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'AGENCIA', :S)"),
                      {{QStringLiteral("S"), stored == QLatin1String("<null>") ? QVariant() : QVariant(stored)}});
        }
        QVERIFY(m.run({}).ok());
        const QStringList lines = generalFileLines(m);
        QCOMPARE(lines.size(), 3); // two lines, each ended by CR LF
        // "dd/MM/yyyyHH:mm:ss" without a space: 10 + 8 characters. The line break was removed by
        // the split.
        QCOMPARE(lines.at(0).size(), 18);
        QVERIFY(QDateTime::fromString(lines.at(0), QStringLiteral("dd/MM/yyyyHH:mm:ss")).isValid());
        // The row exists but has no password, so the line is still written, with fixed words in
        // place of a verifier.
        if (password.isEmpty()) {
            QCOMPARE(lines.at(1), QStringLiteral("SEM SENHA"));
            return;
        }
        QVERIFY(Secrets::PasswordVerifier::isVerifier(lines.at(1)));
        QVERIFY(Secrets::PasswordVerifier::check(lines.at(1), password).matches);
        // A wrong password must be refused too; without this check, a verifier that accepts
        // everything would pass.
        QVERIFY(!Secrets::PasswordVerifier::check(lines.at(1), password + u'x').matches);
        const QByteArray everything = readBytes(m.cloud + QStringLiteral("/GERAL/GERAL.Txt"));
        QVERIFY(!everything.contains(password.toLatin1()));
        // The line published is the one now stored in the database. For the clear value this also
        // proves that the run rewrote the row and not just the file.
        QCOMPARE(m.db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).toString(),
                 lines.at(1));
    }

    // An older database holding passwords in the clear (the general access, the head-office
    // FTP account, a user's): once published, no file in the cloud folder holds any of them,
    // not even in the record versions the engine keeps of a row it rewrote; the copies are
    // whole databases that still hold the rows.
    void noClearPasswordTravels_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::newRow("general run") << "";
        QTest::newRow("seller run") << "007 - JOAO";
    }
    void noClearPasswordTravels()
    {
        QFETCH(QString, seller);
        MessageRecorder rec;
        CentralMachine m;
        m.db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'AGENCIA', 'ABC123')"));
        m.db.exec(DbId::Trans, QStringLiteral("insert into CONREM (CODIGO, SERVIDOR, PORTA, USUARIO, SENHA) "
                                              "values (1, 'ftp.matriz', 21, 'agencia', 'FTP9X7')"));
        m.db.exec(DbId::Main, QStringLiteral("insert into UsuSen (CODUSU, NOME, SENHA, NIVEL) values (1, 'ANA', 'USU4K2', 0)"));
        const QList<QByteArray> secrets{"ABC123", "FTP9X7", "USU4K2"};
        // the clear values are on the pages of the files as they stand
        m.db.close();
        // Shows that a plain byte search does find a stored password in a database file. Without
        // this, finding none in the cloud later would prove nothing.
        QVERIFY(readBytes(m.db.file(DbId::Trans)).contains("ABC123"));
        m.db.reopen();
        const Pub::Outcome o = m.run(seller);
        QVERIFY2(o.ok(), qPrintable(o.message));
        // Goes through subfolders and hidden files as well, so text files, database copies and
        // leftovers are all searched.
        QDirIterator it(m.cloud, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            const QByteArray bytes = readBytes(path);
            ++files;
            for (const QByteArray& secret : secrets)
                QVERIFY2(!bytes.contains(secret), qPrintable(path + QStringLiteral(" holds ") + QString::fromLatin1(secret)));
        }
        // Guards against a loop that passes because it found next to nothing. The user's note, the
        // order package and the stamp already make three.
        QVERIFY(files >= 3);
        QCOMPARE(DbFiles::checkDatabase(m.cloud + QStringLiteral("/KALMETQUIBTRANS_FB.FDB")), QString());
        // the rows travel, their passwords protected; the machine's own copies are the same
        QVERIFY(Secrets::PasswordVerifier::check(
                    m.db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).toString(),
                    QStringLiteral("ABC123"))
                    .matches);
        // The FTP password has to come back as it was entered, so it is protected in a form that
        // can be read again, unlike the access password above, which can merely be checked.
        QCOMPARE(ConRemStore(m.db.dm().KalmetQuibTransFB()).load().password, QStringLiteral("FTP9X7"));
        QCOMPARE(m.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE where CODIGO = 10")).toInt(), 1);
    }

    // Without row 999 the second line is left out altogether: one line and its CR LF split into 2
    // elements. A row whose password is NULL gives "SEM SENHA" instead.
    void noAccessRowNoAccessLine()
    {
        MessageRecorder rec;
        CentralMachine m;
        QVERIFY(m.run({}).ok());
        QCOMPARE(generalFileLines(m).size(), 2);
    }

    // A blank or wrong period date stops even a general run before anything is written.
    void invalidPeriod_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The separators without digits, which is a text but not a date. The other row has the
        // right shape but names a day February does not have.
        QTest::newRow("blank start") << "  /  /    " << "31/03/2024";
        QTest::newRow("wrong end") << "01/03/2024" << "31/02/2024";
    }
    void invalidPeriod()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        MessageRecorder rec;
        CentralMachine m;
        const QStringList before = m.entries();
        const Pub::Outcome o = m.run({}, first, last);
        QVERIFY(!o.ok());
        // The whole list is compared, so a second message, or a success after the refusal, fails
        // the test.
        QCOMPARE(rec.texts(), QStringList{QString::fromUtf8(Pub::kInvalidPeriod)});
        QCOMPARE(m.entries(), before);
    }

    // The engine refuses a step of the publication (a column an older database names otherwise,
    // a trigger of the agency's own): the clerk reads the sentences alone, the engine's words go
    // to the log, and no success is said.
    void engineRefusalSaidInPortuguese_data()
    {
        // False means that the run is never started: the refusal must already come from showing
        // the form or clicking its seller list.
        QTest::addColumn<bool>("executes");
        QTest::addColumn<QString>("seller");
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("seller list") << false << "" << int(DbId::Trans)
                                     << "alter table VENDEDOR alter column ATIVADO to ATIVADO_ANTIGO" << "ATIVADO"
                                     << "ERRO NO";
        QTest::newRow("seller file") << true << "007 - JOAO" << int(DbId::Main)
                                     << "alter table CAPPED alter column DATAPEDIDO to DATAPEDIDO_ANTIGA" << "DATAPEDIDO"
                                     << "ERRO NO";
        // The trigger raises its exception on an update of UsuSen, so the run is stopped at the
        // point where it replaces a user's clear password. The words searched for are the
        // exception's own text.
        QTest::newRow("clear passwords") << true << "" << int(DbId::Main)
                                         << "create trigger KQ_KEEP_PASS for UsuSen before update as begin exception KQ_KEEP; end"
                                         << "senha protegida" << "AS SENHAS GUARDADAS SEM PROTEÇÃO NÃO PUDERAM SER PROTEGIDAS";
    }
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(bool, executes);
        QFETCH(QString, seller);
        QFETCH(int, where);
        QFETCH(QString, change);
        QFETCH(QString, words);
        QFETCH(QString, sentence);
        MessageRecorder rec;
        CentralMachine m;
        // The user with a clear password gives the third row's trigger an update to refuse; with
        // no such row there would be nothing to protect.
        m.db.exec(DbId::Main, QStringLiteral("insert into UsuSen (CODUSU, NOME, SENHA, NIVEL) values (1, 'ANA', 'USU4K2', 0)"));
        // Created before `change` runs, because the trigger in the last row refers to it by name.
        // The other rows do not use it.
        m.db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'senha protegida'"));
        m.db.exec(DbId(where), change);
        kqtest::LogCapture log;
        TRepForDet046 w;
        w.copyRunner = [](const std::function<void()>& work) { work(); };
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Real mouse events are sent, with a turn of the event loop between press and release, so
        // the list is opened the way a clerk opens it. In the row that does not execute, this is
        // the last action before the checks.
        QTest::mousePress(w.Vendedor, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(w.Vendedor, Qt::LeftButton);
        if (executes) {
            w.Vendedor->setEditText(seller);
            w.DatPedIni->setText(QStringLiteral("01/03/2024"));
            w.DatPedFin->setText(QStringLiteral("31/03/2024"));
            QTest::mousePress(w.Executa, Qt::LeftButton);
            QTest::qWait(0);
            QTest::mouseRelease(w.Executa, Qt::LeftButton);
            QVERIFY(!w.lastOutcome().ok());
        }
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, log);
        QVERIFY2(rec.texts().first().contains(sentence), qPrintable(rec.texts().first()));
        QVERIFY(!rec.contains(QString::fromUtf8(Pub::kPublished)));
    }

    // Checks the draft of the mail: the address comes from the seller's row and the agency's name
    // from USUARIO. Seller code 0, which has no row, must give a draft without an addressee and
    // not a failure.
    void noticeToTheSeller()
    {
        CentralMachine m;
        m.db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA BOA')"));
        Pub pub(m.db.dm(), session());
        const MailDraft d = pub.notice(7);
        QCOMPARE(d.to, QStringLiteral("joao@example.com"));
        QCOMPARE(d.subject, QStringLiteral("Atualização de dados"));
        QVERIFY(d.body.contains(QStringLiteral(" FOI ENVIADO UMA ATUALIZAÇÃO DE DADOS DA AGENCIA BOA")));
        QCOMPARE(pub.notice(0).to, QString());
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the generated .moc has to be included after it
// in the same file.
KQ_REGISTER_TEST(TestRemoteUpdate046, "test_remote_update_046");
#include "test_remote_update_046.moc"
