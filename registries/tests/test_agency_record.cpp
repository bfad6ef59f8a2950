/*
 * The agency store and its window run here against a new TestDb per test, and the checks read the
 * stored rows back by SQL. One save can touch three places: the agency in USUARIO, its parameter
 * string in Parrametro under the same code, and the general password in row 999 of VENSEN. Some
 * tests call AgencyStore directly; the others open TRepForDet021, type a code and call the save or
 * delete handler. Messages go to a recorder, which also gives the queued answers to questions.
 */
#include "registry_cases.h"

#include "registries/agency_record_021.h"
#include "platform/secrets/password_verifier.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cases;

// Qt Test pairs each slot ending in _data with the test of the same name and runs that test once
// for each row. The moc include at the end of the file is needed because this Q_OBJECT class is
// declared in a .cpp.
class AgencyRecordTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and again before each data row, with cleanup after it, so a row cannot
    // see the session or messages of the row before.
    void init();
    void cleanup();
    void parametersRowMadeAndSwitchesWritten_data();
    void parametersRowMadeAndSwitchesWritten();
    void newCodes_data();
    void newCodes();
    void generalPasswordIsAVerifier_data();
    void generalPasswordIsAVerifier();
    void windowNeverLoadsTheVerifier();
    void logoKeptOrChosen();
    void deleteAsksAndKeepsRows();
    void unknownCodeTellsHowToInclude();

private:
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void AgencyRecordTest::init()
{
    // A copy of the whole session is taken before TelExp changes, so cleanup can put back whatever
    // else a window alters too.
    saved_ = session();
    session().TelExp = 0;
    rec_ = std::make_unique<MessageRecorder>();
}

void AgencyRecordTest::cleanup()
{
    // Releasing the recorder here means the next init does not build a new one while the old one
    // is still alive.
    rec_.reset();
    session() = saved_;
}

static QString parOf(TestDb& db, int code)
{
    return db.scalar(DbId::Local, QStringLiteral("select Parametro from Parrametro where Codigo = :C"), {{QStringLiteral("C"), code}})
        .toString();
}

void AgencyRecordTest::parametersRowMadeAndSwitchesWritten_data()
{
    QTest::addColumn<QVariant>("stored"); // null: no row
    // Length of the string after a save: shorter strings are filled up to 100 (70 becomes 100),
    // while longer ones keep their size (120 stays 120).
    QTest::addColumn<int>("length");
    QTest::newRow("no row") << QVariant() << 100;
    QTest::newRow("70 zeros") << QVariant(QString(70, u'0')) << 100;
    QTest::newRow("120 characters") << QVariant(QString(120, u'X')) << 120;
}

void AgencyRecordTest::parametersRowMadeAndSwitchesWritten()
{
    QFETCH(QVariant, stored);
    QFETCH(int, length);
    TestDb db;
    // Clears any row with this code first, so that "no row" is really without one and the insert
    // below cannot meet a duplicate.
    db.exec(DbId::Local, QStringLiteral("delete from Parrametro where Codigo = 7"));
    if (!stored.isNull())
        db.exec(DbId::Local, QStringLiteral("insert into Parrametro (Codigo, Parametro) values (7, :P)"),
                {{QStringLiteral("P"), stored}});
    AgencyStore store(db.dm());
    const ParString loaded = store.loadParameters(7);
    // Loading alone has to create the missing row, with 100 zeros; nothing has been saved yet.
    if (stored.isNull())
        QCOMPARE(parOf(db, 7), QString(100, u'0'));
    // Zeros, a filled-up string and a row of X all have to read as Aviso unchecked.
    QCOMPARE(AgencyStore::switchesOf(loaded).Aviso, false);
    AgencyStore::Switches s;
    s.Preposto = true;
    s.AprPed = true; // Aviso left unchecked: the reminder stays on ("S")
    store.saveParameters(7, s);
    const QString par = parOf(db, 7);
    QCOMPARE(par.size(), length);
    // Positions count from 1 and QString from 0, so at(38) reads index 37.
    const auto at = [&](int pos) { return par.at(pos - 1); };
    // Two switches are on, yet three positions hold S, because Aviso is stored the other way
    // round: unchecked writes S.
    QCOMPARE(at(38), u'S');
    QCOMPARE(at(80), u'S');
    QCOMPARE(at(43), u'S');
    // Switches left off are written as N, replacing the 0 or X that was there.
    for (int pos : {39, 42, 52, 57, 63, 81, 82})
        QCOMPARE(at(pos), u'N');
    if (length == 120)
        QCOMPARE(at(1), u'X'); // positions other windows own survive
}

void AgencyRecordTest::newCodes_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty table") << QList<int>{} << 1;
    // The new code is the highest plus one, so the gap between 1 and 5 is not filled.
    QTest::newRow("1 and 5") << QList<int>{1, 5} << 6;
}

void AgencyRecordTest::newCodes()
{
    QFETCH(QList<int>, existing);
    QFETCH(int, expected);
    TestDb db;
    // Only the codes of the data row may count towards the next code, so agencies already in the
    // test database go first.
    db.exec(DbId::Trans, QStringLiteral("delete from USUARIO"));
    for (int c : existing)
        db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (:C, 'X')"), {{QStringLiteral("C"), c}});
    // Declared after db, so the window is destroyed first, while its database still exists.
    TRepForDet021 w;
    QVERIFY(showActive(w));
    // Enter on an empty code field starts a new record and shows INC in place of a number; the
    // real code appears only after the save.
    typeCode(w, QString());
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    w.Nome->setText(QStringLiteral("AGENCIA NOVA"));
    w.GravaClick();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select NOME from USUARIO where CODIGO = :C"), {{QStringLiteral("C"), expected}})
                 .toString(),
             QStringLiteral("AGENCIA NOVA"));
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QString::number(expected));
    QCOMPARE(w.query().integer(QStringLiteral("CODIGO")), expected); // QUsu stays on the saved record
    // Saving a new agency also makes its parameter row, under the code just given.
    QCOMPARE(parOf(db, expected).size(), 100);
    // The CGC was not typed, so the empty mask filled with zeros is stored.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select CGC from USUARIO where CODIGO = :C"), {{QStringLiteral("C"), expected}})
                 .toString(),
             QStringLiteral("00.000.000/0000-00"));
}

void AgencyRecordTest::generalPasswordIsAVerifier_data()
{
    QTest::addColumn<QString>("stored"); // "" none, "clear:x" a legacy clear value, "v:x" a verifier of x
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("oldTyped");
    QTest::addColumn<QString>("nowAccepts"); // the password row 999 checks after the save
    QTest::newRow("none stored") << "" << "nova" << "" << "nova";
    QTest::newRow("right old one") << "v:velha" << "nova" << "velha" << "nova";
    // A wrong old password, or none, leaves the stored one in force: after typing "nova" with
    // "xx", row 999 still accepts "velha".
    QTest::newRow("wrong old one") << "v:velha" << "nova" << "xx" << "velha";
    QTest::newRow("old one not typed") << "v:velha" << "nova" << "" << "velha";
    QTest::newRow("nothing typed keeps it") << "v:velha" << "" << "" << "velha";
    // A password stored as clear text can be replaced too, provided the old one is typed
    // correctly.
    QTest::newRow("legacy clear value, right old one") << "clear:abc" << "nova" << "abc" << "nova";
}

void AgencyRecordTest::generalPasswordIsAVerifier()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, oldTyped);
    QFETCH(QString, nowAccepts);
    TestDb db;
    // The prefix tells how to store the rest: "v:velha" becomes a verifier of "velha", "clear:abc"
    // is stored as "abc", and an empty value inserts no row, so the save has to create it.
    if (stored.startsWith(QLatin1String("v:")))
        db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'X', :S)"),
                {{QStringLiteral("S"), Secrets::PasswordVerifier::make(stored.mid(2))}});
    else if (stored.startsWith(QLatin1String("clear:")))
        db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'X', :S)"),
                {{QStringLiteral("S"), stored.mid(6)}});
    AgencyStore store(db.dm());
    // Code 0 saves a new agency; the last argument carries the typed password first and the old
    // one second.
    store.save(0, {{QStringLiteral("NOME"), QStringLiteral("AGENCIA")}}, {typed, oldTyped});
    const QString row = db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).toString();
    QVERIFY(Secrets::PasswordVerifier::check(row, nowAccepts).matches);
    QVERIFY(Secrets::PasswordVerifier::isVerifier(row)); // never the password itself
}

void AgencyRecordTest::windowNeverLoadsTheVerifier()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'AGENCIA', :S)"),
            {{QStringLiteral("S"), Secrets::PasswordVerifier::make(QStringLiteral("velha"))}});
    TRepForDet021 w;
    QVERIFY(showActive(w));
    typeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Nome->text(), QStringLiteral("AGENCIA"));
    // The field stays empty although a password exists; SenhaGuardada is what tells the window
    // that one is stored.
    QVERIFY(w.Senha->text().isEmpty());
    QVERIFY(w.SenhaGuardada);
    QVERIFY(!w.SenhaConfirma->isVisible());
    // A new password asks for the old one.
    w.Senha->setFocus();
    QTest::keyClicks(w.Senha, QStringLiteral("nova"));
    // Enter in the password field reveals the field for the old password and moves the focus
    // there, so the next keys must land in it.
    QTest::keyClick(w.Senha, Qt::Key_Return);
    QVERIFY(w.SenhaConfirma->isVisible());
    QVERIFY(w.SenhaConfirma->hasFocus());
    QTest::keyClicks(w.SenhaConfirma, QStringLiteral("velha"));
    w.GravaClick();
    QCOMPARE(w.lastPasswordOutcome(), AgencyStore::PasswordOutcome::Stored);
    const QString row = db.scalar(DbId::Trans, QStringLiteral("select SENHA from VENSEN where CODVEN = 999")).toString();
    QVERIFY(Secrets::PasswordVerifier::verify(row, QStringLiteral("nova")));
    // After a successful save both password fields go back to their first state, leaving no typed
    // password on screen.
    QVERIFY(w.Senha->text().isEmpty());
    QVERIFY(!w.SenhaConfirma->isVisible());
}

void AgencyRecordTest::logoKeptOrChosen()
{
    TestDb db;
    QTemporaryDir dir;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString file = dir.filePath(QStringLiteral("logo.jpg"));
    QVERIFY(img.save(file, "JPG"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The raw file is kept for comparison, so a logo decoded and encoded again on its way to the
    // table would fail the test.
    const QByteArray bytes = f.readAll();
    QByteArray stored;
    {
        // A logo of another size and colour, so the bytes already stored for agency 1 differ from
        // those of the chosen file.
        QImage other(4, 4, QImage::Format_RGB32);
        other.fill(Qt::red);
        QBuffer buf(&stored);
        buf.open(QIODevice::WriteOnly);
        other.save(&buf, "JPG");
    }
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, FIGURA) values (1, 'A', :F)"), {{QStringLiteral("F"), stored}});
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (2, 'B')"));
    const auto figura = [&](int c) {
        return db.scalar(DbId::Trans, QStringLiteral("select FIGURA from USUARIO where CODIGO = :C"), {{QStringLiteral("C"), c}}).toByteArray();
    };
    TRepForDet021 w;
    QVERIFY(showActive(w));
    typeCode(w, QStringLiteral("1"));
    w.GravaClick();
    QCOMPARE(figura(1), stored); // saving without choosing keeps the logo
    typeCode(w, QStringLiteral("2"));
    // A file that cannot be loaded returns false and gives one message; the valid choice after it
    // must still work.
    QVERIFY(!w.ChooseLogoFile(dir.filePath(QStringLiteral("missing.jpg"))));
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("Logo não selecinada")});
    QVERIFY(w.ChooseLogoFile(file));
    // This 2 is an id in the Prior group, not the code of the agency: choosing a file also
    // switches the option.
    QCOMPARE(w.Prior->checkedId(), 2);
    w.GravaClick();
    QCOMPARE(figura(2), bytes); // exactly the file's bytes
    // Loading another record has to drop the chosen file, otherwise this save would write agency
    // 2's logo into agency 1.
    typeCode(w, QStringLiteral("1"));
    w.GravaClick();
    QCOMPARE(figura(1), stored); // the other record does not take the chosen file
}

void AgencyRecordTest::deleteAsksAndKeepsRows()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (3, 'A')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENSEN (CODVEN, NOME, SENHA) values (999, 'A', 'v')"));
    TRepForDet021 w;
    QVERIFY(showActive(w));
    typeCode(w, QStringLiteral("3")); // creates the Parrametro row
    // The answer is queued before the click, since the question is asked and answered inside
    // EliminaClick.
    rec_->queueAnswers({Messages::Answer::No});
    w.EliminaClick();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from USUARIO where CODIGO = 3")).toInt(), 1);
    rec_->queueAnswers({Messages::Answer::Yes});
    w.EliminaClick();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from USUARIO where CODIGO = 3")).toInt(), 0);
    QCOMPARE(rec_->texts(Messages::Window::Question), (QStringList{"Elimina a registro? )", "Elimina a registro? )"}));
    QVERIFY(rec_->contains(QStringLiteral("REGISTRO EXCLUÍDO")));
    // Deleting removes only the USUARIO row: the parameter string and the general password in row
    // 999 both stay.
    QCOMPARE(parOf(db, 3).size(), 100);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from VENSEN where CODVEN = 999")).toInt(), 1);
}

void AgencyRecordTest::unknownCodeTellsHowToInclude()
{
    TestDb db;
    TRepForDet021 w;
    QVERIFY(showActive(w));
    typeCode(w, QStringLiteral("42"));
    QCOMPARE(rec_->texts(),
             QStringList{QStringLiteral("CÓDIGO INEXISTE - SE DESEJA INCLUIR LIMPE O CAMPO DE \"CODIGO\" E TECLE <ENTER>")});
    // Focus stays in the code field, so the user can clear it and press Enter as the message says.
    QVERIFY(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->hasFocus());
}

KQ_REGISTER_TEST(AgencyRecordTest, "test_agency_record");
#include "test_agency_record.moc"
