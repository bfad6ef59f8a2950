/*
 * Drives the general and seller update panels against temporary databases and a cloud folder, then
 * checks the messages shown, the rows that land in the databases and the stamp files left behind.
 * PanelsMachine prepares both sides and the global session(), which the panels and the fixture's
 * helpers all read, so it has to be built before a panel. The tests then act on a panel by direct
 * calls or by real mouse and key events, and read the outcome back through the machine. Engine
 * refusals are provoked by changing the database schema under a panel. The last test skips the
 * panels and checks the order of the seller list.
 */
#include "app/central_update.h"
#include "app/update_panels.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "data/parameters.h"
#include "data/session.h"
#include "exchange/remote_update_format.h"
#include "platform/secrets/password_verifier.h"
#include "platform/text/cp1252.h"
#include "testsupport/collated_names.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Result = CloudUpdateCommands::Result;
// QFETCH and addColumn carry values through QVariant, which needs this declaration before Result
// can be a column type.
Q_DECLARE_METATYPE(CloudUpdateCommands::Result)

namespace {

// Date and time stand side by side with no separator, then CR LF. The tests compare the local
// stamp with these exact bytes, so a copy that trimmed or reformatted the line would fail.
const QByteArray kPanelsStamp = "17/05/202414:30:00\r\n";

// Writes a file of the cloud folder, replacing what was there. A QVERIFY that fails here marks the
// test as failed but returns from this helper alone, so the caller runs on.
void writePanelFile(const QString& path, const QByteArray& bytes)
{
    // QFile does not create folders, and the seller files sit in one of their own, such as VEN007.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A seller's machine whose cloud folder holds the central office's copies of the three
// databases (each with a marker row the local files lack) and its stamp.
struct PanelsMachine {
    // Declared before cloud, since the constructor derives the cloud path from this database's
    // root.
    TestDb db;
    QString cloud;
    PanelsMachine()
    {
        cloud = db.root() + QStringLiteral("/nuvem");
        Session& s = session();
        // session() is global and outlives a test, so it is reset whole before its fields are set;
        // nothing a former test left can leak in.
        s = Session{};
        s.CodUS = 2;
        s.SouPreposto = 1;
        s.CaminhoDasNuvens = cloud + u'/';
        // The local stamp therefore lands beside the transfer database. The closing slash matters,
        // as localStampFile() simply appends the file name.
        s.GuardaCaminhoTrans = QFileInfo(db.file(DbId::Trans)).absolutePath() + u'/';
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (7, 'JOAO', 0)"));
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (8, 'ANA', 0)"));
        // JOAO alone gets a password row. ANA, code 8, has none and serves the case of a seller
        // without password.
        db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (7, 'JOAO', '123')"));
        // Rows 1 and 2 both start as a hundred '0' characters, so a later 'S' shows that the mark
        // was written and in which row. They are stored before the files are copied, so the
        // central copies hold them too.
        db.exec(DbId::Local, QStringLiteral("update or insert into Parrametro (Codigo, Parametro) values (1, :P) matching (Codigo)"),
                {{QStringLiteral("P"), QString(100, u'0')}});
        db.exec(DbId::Local, QStringLiteral("update or insert into Parrametro (Codigo, Parametro) values (2, :P) matching (Codigo)"),
                {{QStringLiteral("P"), QString(100, u'0')}});
        // the central copies
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (900, 'CENTRAL')"));
        // The marker rows go in before the copy and are deleted locally after it: 900 then exists
        // in the cloud copies alone, and finding it locally proves that a file was replaced.
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (900, 'CENTRAL')"));
        // The connections are closed so that the plain file copies below take databases nobody is
        // writing to.
        db.close();
        QDir().mkpath(cloud);
        // Each copy keeps the file name of its local database, which is the name
        // generalUpdateFailingCopy later looks for.
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            QFile::copy(db.file(d), cloud + u'/' + QFileInfo(db.file(d)).fileName());
        db.reopen();
        db.exec(DbId::Trans, QStringLiteral("delete from REGIAO where CODIGO = 900"));
        db.exec(DbId::Main, QStringLiteral("delete from CLIENTE where CODIGO = 900"));
        writePanelFile(cloud + QStringLiteral("/DatAtu.txt"), kPanelsStamp);
    }
    // Markers exist in the transfer and main databases only; the local database is judged by
    // sellersCopyMark().
    bool replaced()
    {
        return db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO where CODIGO = 900")).toInt() == 1
            && db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE where CODIGO = 900")).toInt() == 1;
    }
    // Not the opposite of replaced(): if just one of the two files had been exchanged, both
    // functions would return false. That is how a half-done update is caught.
    bool untouched()
    {
        return db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO where CODIGO = 900")).toInt() == 0
            && db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE where CODIGO = 900")).toInt() == 0;
    }
    QString localStampFile() const { return session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt"); }
    // Reads the stamp as raw bytes. A missing file gives an empty array, which lets sellerUpdate
    // compare the failing cases with QByteArray().
    QByteArray localStamp() const
    {
        QFile f(localStampFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads the mark from the database row with this code, not from session(), so it shows what
    // was really stored.
    QChar sellersCopyMark(int row)
    {
        return ParameterRow::read(db.dm(), row).par().at(ParPos::Preposto);
    }
};

} // namespace

// Qt Test runs each test once per row of the function with the same name plus "_data". Every run
// builds its own databases, so the rows do not depend on their order.
class TestUpdatePanels : public QObject {
    Q_OBJECT
private slots:
    // "ATUALIZAR GERAL" against the password of the general file.
    void generalUpdate_data()
    {
        QTest::addColumn<QString>("senhaGeral"); // "verifier:" + password = as a publication carries it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Result>("result");
        QTest::newRow("right password") << "verifier:abc123" << "abc123" << Result::Done;
        QTest::newRow("wrong password") << "verifier:abc123" << "abc124" << Result::WrongPassword;
        QTest::newRow("case counts") << "verifier:abc123" << "ABC123" << Result::WrongPassword;
        // With this word as the general password, whatever is typed is accepted.
        QTest::newRow("SEM SENHA") << "SEM SENHA" << "qualquer" << Result::Done;
        QTest::newRow("no password line") << "" << "" << Result::Done;
        // A value that is no verifier is compared as plain text, so a publication that carries the
        // password itself still works.
        QTest::newRow("clear value of an older publication") << "abc123" << "abc123" << Result::Done;
    }
    void generalUpdate()
    {
        QFETCH(QString, senhaGeral);
        QFETCH(QString, typed);
        QFETCH(Result, result);
        // Created before the machine and the panel, so a message raised while either is set up is
        // recorded as well and would upset the exact comparisons below.
        MessageRecorder rec;
        PanelsMachine m;
        // The prefix has nine characters, so "verifier:abc123" becomes a verifier made from
        // "abc123"; other values are stored as they stand.
        SenhaGeral() = senhaGeral.startsWith(QLatin1String("verifier:"))
                           ? Secrets::PasswordVerifier::make(senhaGeral.mid(9))
                           : senhaGeral;
        GeneralUpdatePanel panel(m.db.dm(), session(), nullptr);
        QSignalSpy updated(&panel, &GeneralUpdatePanel::updated);
        panel.ShowGeneralUpdatePanel();
        panel.Edit2->setText(typed);
        panel.SpeedButton3Click();
        // Checked before the results part ways: a refused password must leave the three databases
        // connected just as a finished update does.
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            QVERIFY(m.db.dm().isConnected(d));
        if (result == Result::WrongPassword) {
            QCOMPARE(rec.texts(), QStringList{QString::fromUtf8(CloudUpdateCommands::kWrongGeneral)});
            QVERIFY(panel.isVisible());
            QVERIFY(m.untouched());
            // The file must not exist at all; localStamp() could not tell a missing file from an
            // empty one.
            QVERIFY(!QFileInfo::exists(m.localStampFile()));
            QCOMPARE(updated.count(), 0);
            return;
        }
        // the desktop has no notification area here: the message window says it
        QCOMPARE(rec.texts(), QStringList{QString::fromUtf8(CloudUpdateCommands::kNotice)});
        QVERIFY(!panel.isVisible());
        QCOMPARE(updated.count(), 1);
        QVERIFY(m.replaced());
        QCOMPARE(m.localStamp(), kPanelsStamp);
        // a seller's copy from now on, written to the agency record's own row
        QCOMPARE(session().Par.at(int(ParPos::Preposto) - 1), QChar(u'S'));
        // The machine sets CodUS to 2, so row 2 takes the mark and row 1, checked next, keeps its
        // '0'. Checking both catches a write to a fixed row.
        QCOMPARE(m.sellersCopyMark(2), QChar(u'S'));
        QCOMPARE(m.sellersCopyMark(1), QChar(u'0'));
    }

    // A copy that cannot be made leaves all three files as they were, named in the message.
    void generalUpdateFailingCopy()
    {
        MessageRecorder rec;
        PanelsMachine m;
        SenhaGeral() = QStringLiteral("SEM SENHA");
        // Halving the local database's copy leaves a file that is present but damaged, while the
        // other two copies stay whole. untouched() below then proves that the good ones were not
        // left in place on their own.
        QFile cut(m.cloud + QStringLiteral("/KALMETQUIBLOCAL_FB.FDB"));
        QVERIFY(cut.resize(cut.size() / 2));
        GeneralUpdatePanel panel(m.db.dm(), session(), nullptr);
        panel.ShowGeneralUpdatePanel();
        panel.SpeedButton3Click();
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("A ATUALIZAÇÃO GERAL NÃO FOI FEITA")));
        QVERIFY(rec.last().text.contains(QStringLiteral("KALMETQUIBLOCAL_FB.FDB")));
        QVERIFY(panel.isVisible());
        QVERIFY(m.untouched());
        QVERIFY(!QFileInfo::exists(m.localStampFile()));
        // The mark is part of a finished update, so it must still be '0' after the failure.
        QCOMPARE(m.sellersCopyMark(2), QChar(u'0'));
    }

    // "ATUALIZAR VENDEDOR": the seller's password, then the seller's file applied whole or not
    // at all.
    void sellerUpdate_data()
    {
        // Each row gives the seller, the typed password, the bytes of the update file, the
        // expected result and how the first message begins.
        QTest::addColumn<int>("seller");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("file"); // the seller's update file
        QTest::addColumn<Result>("result");
        QTest::addColumn<QString>("message");
        // customer 55 with every field of its line, then a file cut short
        QList<QByteArray> fields;
        for (const RemoteUpdateFormat::Field& f : RemoteUpdateFormat::customer().fields)
            fields << (f.kind == RemoteUpdateFormat::Kind::Text ? QByteArray("..") : QByteArray("0"));
        // Overrides the filler where the test needs real values: field 0 is the code 55 that
        // sellerUpdate looks up in CLIENTE, field 1 a name, field 3 a valid date.
        fields[0] = "55";
        fields[1] = "NOVO";
        fields[3] = "01/02/2024";
        const QByteArray good = RemoteUpdateFormat::recordLine(RemoteUpdateFormat::kCustomer, fields);
        // A valid customer line comes first and an impossible date, 99/99/9999, after it. Customer
        // 55 must still be absent afterwards, which shows that the lines already read are undone.
        const QByteArray bad = good + "006DATA99/99/999901/01/2024\r\n";
        // Holds the first 20 fields alone and drops the last two bytes, so the line ends early.
        const QByteArray cutCustomer = RemoteUpdateFormat::recordLine(RemoteUpdateFormat::kCustomer, fields.mid(0, 20)).chopped(2);
        QList<QByteArray> item;
        for (const RemoteUpdateFormat::Field& f : RemoteUpdateFormat::item().fields)
            item << (f.kind == RemoteUpdateFormat::Kind::Text ? QByteArray(".") : QByteArray("1"));
        const QByteArray lastItem = RemoteUpdateFormat::recordLine(RemoteUpdateFormat::kItem, item);
        QTest::newRow("right password") << 7 << "123" << good << Result::Done << QString::fromUtf8(CloudUpdateCommands::kApplied);
        QTest::newRow("wrong password") << 7 << "124" << good << Result::WrongPassword
                                        << QString::fromUtf8(CloudUpdateCommands::kWrongSeller);
        QTest::newRow("a seller without password") << 8 << "" << good << Result::Done
                                                   << QString::fromUtf8(CloudUpdateCommands::kApplied);
        QTest::newRow("a file that fails") << 7 << "123" << bad << Result::Failed << "A ATUALIZAÇÃO NÃO FOI FEITA";
        QTest::newRow("a customer line cut after 20 fields")
            << 7 << "123" << QByteArray(good + cutCustomer) << Result::Failed << "A ATUALIZAÇÃO NÃO FOI FEITA";
        // The customer and the 006 line are whole and the item line stops halfway, so the fault
        // appears only at the very end of the file.
        QTest::newRow("a file cut inside its last item line")
            << 7 << "123" << QByteArray(good + "006DATA01/01/202431/12/2024\r\n" + lastItem.left(lastItem.size() / 2))
            << Result::Failed << "A ATUALIZAÇÃO NÃO FOI FEITA";
    }
    void sellerUpdate()
    {
        QFETCH(int, seller);
        QFETCH(QString, typed);
        QFETCH(QByteArray, file);
        QFETCH(Result, result);
        QFETCH(QString, message);
        MessageRecorder rec;
        PanelsMachine m;
        // The code is padded to three digits and used twice: seller 7 gives /VEN007/VEN007.Txt.
        const QString path = m.cloud + QStringLiteral("/VEN%1/VEN%1.Txt").arg(seller, 3, 10, QLatin1Char('0'));
        writePanelFile(path, file);
        SellerUpdatePanel panel(m.db.dm(), session(), nullptr);
        QSignalSpy updated(&panel, &SellerUpdatePanel::updated);
        // Showing the panel already puts the published transfer database in place, so untouched()
        // cannot judge a failure here; the checks below use customer 55, the update file, the
        // stamp and the mark.
        QVERIFY(panel.ShowSellerUpdatePanel());
        // by name: ANA, JOAO
        panel.chooseRow(seller == 8 ? 0 : 1);
        panel.PassTxt->setText(typed);
        panel.SpeedButton16Click();
        QVERIFY(!rec.texts().isEmpty());
        // Only the beginning is compared, because a failure message goes on with details. The
        // texts are printed in full if it does not match.
        QVERIFY2(rec.texts().first().startsWith(message), qPrintable(rec.texts().join(u'|')));
        const bool done = result == Result::Done;
        QCOMPARE(updated.count(), done ? 1 : 0);
        QCOMPARE(panel.isVisible(), !done);
        QCOMPARE(m.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE where CODIGO = 55")).toInt(),
                 done ? 1 : 0);
        // An applied file is removed from the cloud folder; a refused or failing one stays there.
        QCOMPARE(QFileInfo::exists(path), !done);
        QCOMPARE(m.localStamp(), done ? kPanelsStamp : QByteArray());
        QCOMPARE(m.sellersCopyMark(2), done ? QChar(u'S') : QChar(u'0'));
        // A failure must not be followed by the success message further down the list, which the
        // check of the first text would miss.
        if (!done)
            QVERIFY(!rec.contains(QString::fromUtf8(CloudUpdateCommands::kApplied)));
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("applied");
        // The password column is renamed, so the engine refuses while the password is being
        // checked and nothing is applied.
        QTest::newRow("seller's password") << int(DbId::Trans) << "alter table VENSEN alter column SENHA to SENHA_ANTIGA"
                                           << "SENHA" << false;
        // Here the refusal comes late: the seller's file is applied and announced, and only then
        // does the trigger stop the update that marks the row. The test therefore expects two
        // messages.
        QTest::newRow("seller's copy marked")
            << int(DbId::Local) << "create trigger KQ_KEEP_ROW for Parrametro before update as begin exception KQ_KEEP; end"
            << "registro protegido" << true;
    }
    // "ATUALIZAR VENDEDOR" meets an engine refusal (a column an older database names otherwise, a
    // trigger of the agency's own): the clerk reads the sentence alone, the engine's words go to
    // the log.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(int, where);
        QFETCH(QString, change);
        QFETCH(QString, words);
        QFETCH(bool, applied);
        MessageRecorder rec;
        PanelsMachine m;
        writePanelFile(m.cloud + QStringLiteral("/VEN007/VEN007.Txt"), QByteArray());
        SellerUpdatePanel panel(m.db.dm(), session(), nullptr);
        QVERIFY(panel.ShowSellerUpdatePanel());
        panel.show();
        panel.activateWindow();
        // The test sends real keys and mouse events, and focus behaves as it does for a clerk only
        // in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.chooseRow(1); // JOAO
        // the published transfer database is in place now
        m.db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        // The change is made after the panel is shown, since showing it replaces the transfer
        // database and would discard an earlier change. The trigger also needs the exception
        // created just before it in the same database.
        m.db.exec(DbId(where), change);
        rec.clear();
        panel.PassTxt->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(panel.PassTxt, QStringLiteral("123"));
        // Capturing starts after the password is typed, so the log holds what the click causes.
        kqtest::LogCapture log;
        QTest::mousePress(panel.SpeedButton16, Qt::LeftButton);
        // One turn of the event loop between press and release lets whatever the press has queued
        // run before the click is complete.
        QTest::qWait(0);
        QTest::mouseRelease(panel.SpeedButton16, Qt::LeftButton);
        QStringList said = rec.texts();
        // The success message is taken off the list, so that what remains is the refusal alone.
        if (applied)
            QCOMPARE(said.takeFirst(), QString::fromUtf8(CloudUpdateCommands::kApplied));
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, words, log, 1);
    }

    void cancelRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<bool>("general");
        QTest::newRow("general panel") << true;
        QTest::newRow("seller panel") << false;
    }
    // "CANCELAR" reconnects and brings the databases up to date; the engine refuses a table the
    // update makes (a trigger of the agency's own on new tables): the clerk reads the sentence
    // alone, the engine's words go to the log.
    void cancelRefusalSaidInPortuguese()
    {
        QFETCH(bool, general);
        MessageRecorder rec;
        PanelsMachine m;
        // The missing table gives the schema update something to create; with ANEXO in place the
        // trigger below would not be set off by it.
        m.db.exec(DbId::Main, QStringLiteral("drop table ANEXO"));
        m.db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'tabela recusada'"));
        m.db.exec(DbId::Main, QStringLiteral("create trigger KQ_NO_NEW_TABLE before create table as begin exception KQ_KEEP; end"));
        // Holds either panel through their common base so the steps after the choice are shared.
        // The panels have no parent, so this pointer owns them, and being declared after the
        // machine it destroys them while the databases still exist.
        std::unique_ptr<QFrame> panel;
        QPushButton* cancel = nullptr;
        if (general) {
            auto* g = new GeneralUpdatePanel(m.db.dm(), session(), nullptr);
            panel.reset(g);
            g->ShowGeneralUpdatePanel();
            cancel = g->SpeedButton4;
        } else {
            auto* v = new SellerUpdatePanel(m.db.dm(), session(), nullptr);
            panel.reset(v);
            QVERIFY(v->ShowSellerUpdatePanel());
            cancel = v->SpeedButton17;
        }
        panel->show();
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        rec.clear();
        kqtest::LogCapture log;
        QTest::mousePress(cancel, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(cancel, Qt::LeftButton);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("tabela recusada"), log, 1);
        // The sentence is compared whole and names the table as "Anexo", although the statement
        // above wrote it in capitals.
        QCOMPARE(rec.texts().first(), QStringLiteral("NÃO FOI POSSÍVEL CRIAR A TABELA Anexo"));
    }

    // "CANCELAR" of the seller panel with its box ticked: the update is not offered again, and
    // the transfer database is the published one.
    void sellerCancel()
    {
        MessageRecorder rec;
        PanelsMachine m;
        SellerUpdatePanel panel(m.db.dm(), session(), nullptr);
        QVERIFY(panel.ShowSellerUpdatePanel());
        // The ticked box is what makes the cancel store the central stamp locally, even though no
        // update was applied.
        panel.ApreAviVen->setChecked(true);
        panel.SpeedButton17Click();
        QCOMPARE(m.localStamp(), kPanelsStamp);
        QCOMPARE(m.db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO where CODIGO = 900")).toInt(), 1);
        // The machine started with 2, so cancelling has changed the session to 1.
        QCOMPARE(session().CodUS, 1);
        QVERIFY(m.db.dm().isConnected(DbId::Main));
    }

    // The sellers to choose from, active ones or all, put accented, lower-case and "Ç" names
    // among their letters.
    void sellersInPortugueseOrder_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("active") << false;
        QTest::newRow("all") << true;
    }
    void sellersInPortugueseOrder()
    {
        QFETCH(bool, all);
        TestDb db;
        // No PanelsMachine is built here, so the session is reset by hand.
        session() = Session{};
        // Clears sellers already in the test database, so that the list read back can equal the
        // expected names exactly.
        db.exec(DbId::Trans, QStringLiteral("delete from VENDEDOR"));
        const QStringList names = kqtest::namesAsTyped();
        // Codes follow the order of typing, so a list sorted by code would differ from one sorted
        // by name. ATIVADO is 0 for everyone, which counts as active, so both rows of the test
        // expect the same list.
        for (int i = 0; i < names.size(); ++i)
            db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (:C, :N, 0)"),
                    {{QStringLiteral("C"), i + 1}, {QStringLiteral("N"), names.at(i)}});
        CloudUpdateCommands commands(db.dm(), session());
        QVERIFY(commands.reloadSellers(all));
        SharedQuery& ven = db.dm().Q(QStringLiteral("QVen"));
        QStringList read;
        // An empty result makes first() false and leaves the list empty, which then fails the
        // comparison instead of passing unnoticed.
        for (bool more = ven.first(); more; more = ven.next())
            read << ven.text(QStringLiteral("NOME"));
        QCOMPARE(read, kqtest::namesInOrder());
    }
};

KQ_REGISTER_TEST(TestUpdatePanels, "test_update_panels");
#include "test_update_panels.moc"
