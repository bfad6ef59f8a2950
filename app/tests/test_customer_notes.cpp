/*
 * Drives the customer note panel and its storage class against a new test database for each test,
 * and checks the messages, widgets, session codes and CLIOBS rows that result. A test usually
 * seeds notes, builds a NotesRig, calls the panel's handlers directly or sends it keys, then reads
 * the rows back with stored(). A note belongs to a pair of customer and company, with company 0 as
 * the general note. The pair being edited lives in the global session(), which is why init()
 * resets it before seeding. Printing is observed through a replaced preview sink, and the sheet's
 * text through a PDF made from it.
 */
#include "registries/customers/customer_notes.h"
#include "registries/customers/customer_notes_panel.h"
#include "app/tests/app_fixture.h"
#include "data/db_error.h"
#include "platform/report/report_preview.h"
#include "platform/text/cp1252.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Answer = Messages::Answer;

namespace {

// Expected when the company field is left and the customer has no note for that company. Opening
// the panel on a missing general note stays silent instead.
const QString kNoNote = QStringLiteral("NÃO HÁ OBSERVAÇÃO PARA ESTE CLIENTE COM ESTA REPRESENTADA...");

// With no row for the pair, rows stays 0 and the strings stay empty, so a test that must tell a
// missing note from an empty one has to look at rows.
struct Stored {
    int rows = 0;
    QString text;
    QString apresenta, trans;
};

// Counts the rows separately from reading them: a save that inserted a second row instead of
// changing the first would give rows == 2, which the text of the first row alone would not show.
// The blob is decoded from Windows-1252, so callers compare ordinary strings.
Stored stored(TestDb& db, int customer, int company)
{
    const QVariantMap p{{QStringLiteral(":C"), customer}, {QStringLiteral(":R"), company}};
    Stored s;
    s.rows = db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS where CODIGO = :C and CODREP = :R"), p).toInt();
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select OBSERVACAO, APRESENTA, TRANS from CLIOBS where CODIGO = :C and CODREP = :R"), p);
    if (q.next()) {
        s.text = cp1252::decode(q.value(0).toByteArray());
        s.apresenta = q.value(1).toString();
        s.trans = q.value(2).toString();
    }
    return s;
}

// Writes the row directly, without the panel, encoding the text as stored() expects to decode it.
// Both switches default to 'N', so tests that check a switch name it explicitly.
void seedNote(TestDb& db, int customer, int company, const QString& text, const char* apresenta = "N",
              const char* trans = "N")
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (:C, :R, :O, :A, :T)"),
            {{QStringLiteral(":C"), customer}, {QStringLiteral(":R"), company},
             {QStringLiteral(":O"), cp1252::encode(text)}, {QStringLiteral(":A"), QString::fromLatin1(apresenta)},
             {QStringLiteral(":T"), QString::fromLatin1(trans)}});
}

} // namespace

// The panel over a real customer list, as the main window lays it over its page control.
struct NotesRig {
    // Members are built in declaration order, so reg and list must stay declared before host,
    // which is constructed from them. They are destroyed in reverse, so page goes while the host,
    // list and registry that the panel was given still exist.
    explicit NotesRig(TestDb& db) : list(db.dm()), host(list, reg)
    {
        list.LoadCustomerList();
        page.resize(900, 600);
        panel = new CustomerNotesPanel(db.dm(), host, CustomerNotesPanel::mainWindow(), &page);
    }
    // Selects the row in the list, which must already be loaded; the panel takes its customer from
    // there when it opens.
    void standOn(int code) { list.RelocateCustomer(code); }
    // The panel open on the customer with the company typed and left (its note loaded).
    void openOn(int customer, const QString& company)
    {
        standOn(customer);
        panel->open();
        // setText() moves no focus, so the leave handler is called by hand on the next line. A
        // company without a note leaves a message in the recorder, which callers clear if they
        // count messages later.
        panel->Rep->setText(company);
        panel->RepExit();
    }
    WindowRegistry reg;
    CustomerList list;
    PanelHost host;
    QWidget page;
    CustomerNotesPanel* panel = nullptr;
};

class TestCustomerNotes : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Each test's rig is a local object and is already gone when this runs, so the database is
    // released last.
    void cleanup() { db_.reset(); }
    void openingAndSavingStoresTheGeneralNote();
    void openingWithoutACustomerStops();
    void noteText_data();
    void noteText();
    void leavingTheCompanyField_data();
    void leavingTheCompanyField();
    void keysInTheCompanyField();
    void typingTheCompanyWithTheFocus();
    void groupSaveWritesOneNotePerCustomer();
    void groupSaveFailingLeavesEveryNote();
    void customerWithoutGroup_data();
    void customerWithoutGroup();
    void deleting_data();
    void deleting();
    void printedSheet();
    void longNoteRunsOnToTheNextPage();
    void printingWithoutANote();

private:
    std::unique_ptr<TestDb> db_;
    // One directory serves the whole class, so the tests that write PDFs use different file names.
    QTemporaryDir dir_;
};

void TestCustomerNotes::init()
{
    // Tests leave their own customer and company codes in the session; without this reset they
    // would carry over into the next test.
    session() = Session{};
    db_ = std::make_unique<TestDb>();
    TestDb& d = *db_;
    // Customers 1, 2 and 3 form group 4, each with a different status value. Customer 9 has group
    // 0, and customer 10 points at group 77, which has no row in GRUCLI, so both count as having
    // no group.
    d.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (4, 'ATACADO')"));
    seedCustomer(d, 1, QStringLiteral("MARIA SILVA"), 0, QStringLiteral("maria@abc.com"), QStringLiteral("11.222.333/0001-81"),
                 QStringLiteral("CAMPINAS"), 4);
    seedCustomer(d, 2, QStringLiteral("JOSE DESATIVADO"), 1, {}, {}, {}, 4);
    seedCustomer(d, 3, QStringLiteral("ANA BLOQUEADA"), 2, {}, {}, {}, 4);
    seedCustomer(d, 9, QStringLiteral("PEDRO SEM GRUPO"), 0, {}, {}, {}, 0);
    seedCustomer(d, 10, QStringLiteral("LUCAS GRUPO PERDIDO"), 0, {}, {}, {}, 77);
    seedCompany(d, 5, QStringLiteral("FABRICA CINCO"));
    seedCompany(d, 6, QStringLiteral("FABRICA SEIS"));
}

// F3 then "Grava" at once: the general note, whatever company the panel used before; the
// second save updates the one row; opening again loads the note without a message.
void TestCustomerNotes::openingAndSavingStoresTheGeneralNote()
{
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.standOn(1);
    // Company 5 is left in the session and given a note with both switches on. If open() kept the
    // earlier company, the checks on the code, the memo and the switches would all fail.
    session().CodRep = 5; // a company used before
    seedNote(*db_, 1, 5, QStringLiteral("nota da cinco"), "S", "S");

    rig.panel->open();
    QVERIFY(!rig.panel->isHidden());
    QCOMPARE(rig.panel->pos(), QPoint(0, 0));
    QCOMPARE(session().CodCli, 1);
    QCOMPARE(session().CodRep, 0);
    QCOMPARE(rig.panel->Rep->text(), QStringLiteral("0"));
    QCOMPARE(rig.panel->Title->text(), QStringLiteral("OBSERVAÇÃO - MARIA SILVA / 11.222.333/0001-81 / CAMPINAS - SP"));
    QVERIFY(rig.panel->CliObs->toPlainText().isEmpty());
    QVERIFY(!rig.panel->Apresenta->isChecked());
    QVERIFY(!rig.panel->Trans->isChecked());
    QVERIFY(rec.texts().isEmpty());

    rig.panel->CliObs->setPlainText(QStringLiteral("cliente paga em dia"));
    rig.panel->Apresenta->setChecked(true);
    rig.panel->GravaObsClick();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Registro Incluido")});
    Stored s = stored(*db_, 1, 0);
    QCOMPARE(s.rows, 1);
    QCOMPARE(s.text, QStringLiteral("cliente paga em dia"));
    QCOMPARE(s.apresenta, QStringLiteral("S"));
    QCOMPARE(s.trans, QStringLiteral("N"));
    QCOMPARE(stored(*db_, 1, 5).text, QStringLiteral("nota da cinco")); // untouched

    rig.panel->CliObs->setPlainText(QStringLiteral("cliente paga com atraso"));
    rig.panel->Apresenta->setChecked(false);
    rig.panel->Trans->setChecked(true);
    rig.panel->GravaObsClick();
    QCOMPARE(rec.last().text, QStringLiteral("Registro ALTERADO"));
    s = stored(*db_, 1, 0);
    QCOMPARE(s.rows, 1);
    QCOMPARE(s.text, QStringLiteral("cliente paga com atraso"));
    // The two switches are joined so that one comparison covers both: "NS" means APRESENTA is 'N'
    // and TRANS is 'S'.
    QCOMPARE(s.apresenta + s.trans, QStringLiteral("NS"));

    rec.clear();
    rig.panel->CanCliObsClick();
    QVERIFY(rig.panel->isHidden());
    QCOMPARE(rig.host.closings, QList<bool>{true});
    // The text must come back together with the switches as last saved, first off and second on,
    // the reverse of the first save.
    rig.panel->open();
    QCOMPARE(rig.panel->CliObs->toPlainText(), QStringLiteral("cliente paga com atraso"));
    QVERIFY(!rig.panel->Apresenta->isChecked());
    QVERIFY(rig.panel->Trans->isChecked());
    QVERIFY(rec.texts().isEmpty());
}

void TestCustomerNotes::openingWithoutACustomerStops()
{
    // The customers are deleted before the rig loads its list, so the list is empty and there is
    // no row to take a customer from.
    db_->exec(DbId::Main, QStringLiteral("delete from CLIENTE"));
    MessageRecorder rec;
    NotesRig rig(*db_);
    // A recognisable code, so the last check can show that a refused opening leaves the session's
    // customer as it was.
    session().CodCli = 42;
    rig.panel->open();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente")});
    QVERIFY(rig.panel->isHidden());
    QCOMPARE(session().CodCli, 42);
}

// What the memo holds, what the blob keeps (Windows-1252), and the refusal before the save.
void TestCustomerNotes::noteText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("refused");
    QTest::newRow("accents and dash") << QStringLiteral("Atenção: entregar às 8h — frágil, não empilhar")
                                      << QStringLiteral("Atenção: entregar às 8h — frágil, não empilhar") << false;
    QTest::newRow("several lines") << QStringLiteral("linha 1\nlinha 2\n\nlinha 4") << QStringLiteral("linha 1\nlinha 2\n\nlinha 4")
                                   << false;
    // Neither Ș nor ă exists in Windows-1252, so each is stored as its base letter. The character
    // ≤ in the next row has no such substitute, and the save is refused instead of storing an
    // altered note.
    QTest::newRow("mapped to the nearest") << QStringLiteral("Ștefan ă") << QStringLiteral("Stefan a") << false;
    QTest::newRow("no such character") << QStringLiteral("preço ≤ 10") << QString() << true;
}

void TestCustomerNotes::noteText()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, refused);
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.standOn(1);
    rig.panel->open();
    rig.panel->CliObs->setPlainText(typed);
    rig.panel->GravaObsClick();
    // Both saves run on the same text. When it is accepted, the first inserts the note of customer
    // 1 and the second covers group 4 under company 0, so customer 3 has it too. When it is
    // refused, each save gives its own message, hence two, and CLIOBS stays empty.
    rig.panel->GravaObsGruClick();
    if (refused) {
        QCOMPARE(rec.texts().size(), 2);
        QVERIFY(rec.texts().first().startsWith(QStringLiteral("O TEXTO CONTÉM CARACTERES QUE NÃO PODEM SER GRAVADOS")));
        QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS")).toInt(), 0);
        return;
    }
    QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Registro Incluido"), QStringLiteral("PROCESSO EFETIVADO!!!")}));
    // Compares the raw bytes, because going through stored() would decode them and could hide a
    // wrong encoding.
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select OBSERVACAO from CLIOBS where CODIGO = 1 and CODREP = 0")).toByteArray(),
             cp1252::encode(kept));
    QCOMPARE(stored(*db_, 3, 0).text, kept);
    rig.panel->open();
    QCOMPARE(rig.panel->CliObs->toPlainText(), kept);
}

// Leaving Rep: the company's name, the note of the pair and the messages.
void TestCustomerNotes::leavingTheCompanyField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("codRep");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("company with a note") << "5" << 5 << "FABRICA CINCO" << "nota da cinco" << QStringList{};
    QTest::newRow("company without a note") << "6" << 6 << "FABRICA SEIS" << "" << QStringList{kNoNote};
    // An unknown code is still accepted as the current company: the session takes 99, and both the
    // missing company and the missing note are reported.
    QTest::newRow("unknown company") << "99" << 99 << "" << "" << QStringList{QStringLiteral("Registro Inexiste"), kNoNote};
    // An empty field stands for company 0: no company is looked up, so there is no name and no
    // message.
    QTest::newRow("empty is the general note") << "" << 0 << "" << "nota geral" << QStringList{};
}

void TestCustomerNotes::leavingTheCompanyField()
{
    QFETCH(QString, typed);
    QFETCH(int, codRep);
    QFETCH(QString, name);
    QFETCH(QString, memo);
    QFETCH(QStringList, messages);
    seedNote(*db_, 1, 5, QStringLiteral("nota da cinco"), "S", "N");
    seedNote(*db_, 1, 0, QStringLiteral("nota geral"), "N", "S");
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.standOn(1);
    rig.panel->open();
    // Entering the field must drop the general note that open() has just loaded, with its TRANS
    // switch on. What the memo shows further down can then only have been loaded on leaving.
    rig.panel->RepEnter();
    QVERIFY(rig.panel->CliObs->toPlainText().isEmpty());
    QVERIFY(!rig.panel->Trans->isChecked());
    rig.panel->Rep->setText(typed);
    rig.panel->RepExit();
    QCOMPARE(rec.texts(), messages);
    QCOMPARE(session().CodRep, codRep);
    QCOMPARE(rig.panel->CompanyName->text(), name);
    QCOMPARE(rig.panel->CliObs->toPlainText(), memo);
    // The two seeded notes have opposite switches, S/N for company 5 and N/S for company 0, so the
    // code alone tells which box must be ticked. For 6 and 99 nothing is loaded and both stay off.
    QCOMPARE(rig.panel->Apresenta->isChecked(), codRep == 5);
    QCOMPARE(rig.panel->Trans->isChecked(), codRep == 0);
    QCOMPARE(rig.panel->Rep->text(), typed.isEmpty() ? QStringLiteral("0") : typed);
}

// Letters never reach Rep; Esc there closes the panel, saving nothing and loading nothing.
void TestCustomerNotes::keysInTheCompanyField()
{
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.standOn(1);
    rig.panel->open();
    rig.panel->RepEnter();
    rig.panel->Rep->clear();
    // Of the four keys only the digit gets through, so the field holds "5". Backspace must still
    // work, which the check after it covers.
    QTest::keyClicks(rig.panel->Rep, QStringLiteral("a5x%"));
    // The accented letter is sent as a ready-made key event carrying its own text, so the filter
    // is tried with a letter outside ASCII as well.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(rig.panel->Rep, &accented);
    QCOMPARE(rig.panel->Rep->text(), QStringLiteral("5"));
    QTest::keyClick(rig.panel->Rep, Qt::Key_Backspace);
    QVERIFY(rig.panel->Rep->text().isEmpty());
    QTest::keyClicks(rig.panel->Rep, QStringLiteral("6"));
    rig.panel->CliObs->setPlainText(QStringLiteral("não deve ser gravado"));
    QTest::keyClick(rig.panel->Rep, Qt::Key_Escape);
    QVERIFY(rig.panel->isHidden());
    QCOMPARE(rig.host.closings, QList<bool>{true});
    // The field still holds 6, a company with no note for this customer. A load here would set
    // CodRep to 6 and report the missing note, so the two checks below would catch it.
    rig.panel->RepExit(); // leaving after Esc loads nothing
    QVERIFY(rec.texts().isEmpty());
    QCOMPARE(session().CodRep, 0);
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS")).toInt(), 0);
}

// The field driven through the focus as a user does: entering clears, Enter leaves it and
// loads the company's note into the memo, Esc in the memo goes back to the field.
void TestCustomerNotes::typingTheCompanyWithTheFocus()
{
    seedNote(*db_, 1, 5, QStringLiteral("nota da cinco"), "S", "N");
    seedNote(*db_, 1, 0, QStringLiteral("nota geral"));
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.standOn(1);
    rig.page.show();
    // Focus moves only in an active window, so the page has to be shown and activated before the
    // panel opens.
    QVERIFY(QTest::qWaitForWindowActive(&rig.page));
    rig.panel->open();
    // Retried until it holds, since the focus may settle only after events have been processed.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rig.panel->CliObs));
    QCOMPARE(rig.panel->CliObs->toPlainText(), QStringLiteral("nota geral"));
    QTest::keyClick(rig.panel->CliObs, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rig.panel->Rep));
    QVERIFY(rig.panel->CliObs->toPlainText().isEmpty());
    // Selecting first makes the typed digit replace what the field holds instead of being added to
    // it, such as "05" after an opening that left "0".
    rig.panel->Rep->selectAll();
    QTest::keyClicks(rig.panel->Rep, QStringLiteral("5"));
    // Nothing calls RepExit() here: Enter must move the focus to the memo, and that move alone
    // must load the note of company 5.
    QTest::keyClick(rig.panel->Rep, Qt::Key_Return);
    QVERIFY(!rig.panel->Rep->hasFocus());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rig.panel->CliObs));
    QCOMPARE(session().CodRep, 5);
    QCOMPARE(rig.panel->CompanyName->text(), QStringLiteral("FABRICA CINCO"));
    QCOMPARE(rig.panel->CliObs->toPlainText(), QStringLiteral("nota da cinco"));
    QVERIFY(rig.panel->Apresenta->isChecked());
    QVERIFY(rec.texts().isEmpty());
}

// A group of three, one of them deactivated: one note per customer for the company, the
// same text and switches; other customers and companies untouched.
void TestCustomerNotes::groupSaveWritesOneNotePerCustomer()
{
    seedNote(*db_, 2, 5, QStringLiteral("antiga do dois"), "S", "S");
    seedNote(*db_, 1, 0, QStringLiteral("geral do um"));
    seedNote(*db_, 9, 5, QStringLiteral("outro cliente"));
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.openOn(1, QStringLiteral("5"));
    // Customer 1 has no note for company 5, so opening on it has already produced a message; it is
    // cleared so that only the one from the save is compared.
    rec.clear();
    rig.panel->CliObs->setPlainText(QStringLiteral("grupo: só entregar pela manhã"));
    rig.panel->Trans->setChecked(true);
    rig.panel->GravaObsGruClick();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("PROCESSO EFETIVADO!!!")});
    // Customer 2 already had a note with both switches on. It must end with a single row holding
    // the new text and "NS", just like customers 1 and 3, who had none.
    for (int c : {1, 2, 3}) {
        const Stored s = stored(*db_, c, 5);
        QCOMPARE(s.rows, 1);
        QCOMPARE(s.text, QStringLiteral("grupo: só entregar pela manhã"));
        QCOMPARE(s.apresenta + s.trans, QStringLiteral("NS"));
    }
    QCOMPARE(stored(*db_, 1, 0).text, QStringLiteral("geral do um"));
    QCOMPARE(stored(*db_, 9, 5).text, QStringLiteral("outro cliente"));
    // Three rows were seeded: (2,5), (1,0) and (9,5). The save replaces the first and adds (1,5)
    // and (3,5), which makes five; a duplicate or a lost row would change the count.
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS")).toInt(), 5);
}

// A customer whose note cannot be written half-way through: every customer keeps the note
// it had, and no success is reported.
void TestCustomerNotes::groupSaveFailingLeavesEveryNote()
{
    seedNote(*db_, 1, 5, QStringLiteral("antiga do um"));
    seedNote(*db_, 2, 5, QStringLiteral("antiga do dois"), "S", "S");
    db_->exec(DbId::Main, QStringLiteral("CREATE EXCEPTION KQ_FALHA 'nota recusada'"));
    // The notes are seeded before the trigger exists, since it would refuse the one for customer 2
    // as well. It fires on inserts only, so the failure expected below also means that the group
    // save inserts for a customer who already has a row.
    db_->exec(DbId::Main, QStringLiteral("CREATE TRIGGER KQ_RECUSA FOR CLIOBS BEFORE INSERT AS BEGIN "
                                         "IF (NEW.CODIGO = 2) THEN EXCEPTION KQ_FALHA; END"));
    CustomerNotes notes(db_->dm());
    // Calls the storage class directly, where the failure arrives as an exception. The second half
    // repeats the save through the panel, where the same failure must become a message.
    QVERIFY_THROWS_EXCEPTION(DbError, notes.SaveNoteForGroup(4, 5, QStringLiteral("nova"), true, true));
    QCOMPARE(stored(*db_, 1, 5).text, QStringLiteral("antiga do um"));
    const Stored two = stored(*db_, 2, 5);
    QCOMPARE(two.rows, 1);
    QCOMPARE(two.text, QStringLiteral("antiga do dois"));
    // Customer 3 had no note before, so after the failure there must still be none, not one left
    // over from a partly finished save.
    QCOMPARE(stored(*db_, 3, 5).rows, 0);

    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.standOn(1);
    rig.panel->open();
    rig.panel->CliObs->setPlainText(QStringLiteral("nova"));
    rig.panel->GravaObsGruClick();
    QCOMPARE(rec.texts().size(), 1);
    QVERIFY(rec.texts().first() != QStringLiteral("PROCESSO EFETIVADO!!!"));
    // The panel stays open with the typed text, so the user can try again without losing it.
    QVERIFY(!rig.panel->isHidden());
    QCOMPARE(rig.panel->CliObs->toPlainText(), QStringLiteral("nova"));
    // The panel was opened on company 0, for which nothing was seeded, so a row found here would
    // come from the failed save.
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS where CODREP = 0")).toInt(), 0);
}

void TestCustomerNotes::customerWithoutGroup_data()
{
    QTest::addColumn<int>("customer");
    QTest::newRow("group 0") << 9;
    QTest::newRow("group missing from GRUCLI") << 10;
}

void TestCustomerNotes::customerWithoutGroup()
{
    QFETCH(int, customer);
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.standOn(customer);
    rig.panel->open();
    rig.panel->CliObs->setPlainText(QStringLiteral("para o grupo"));
    rig.panel->GravaObsGruClick();
    // Both cases get the same message, whether the group is 0 or a code with no row in GRUCLI, and
    // no note is written, not even for the current customer.
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLEIENTE")});
    QCOMPARE(db_->scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS")).toInt(), 0);
}

void TestCustomerNotes::deleting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("rep");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<bool>("memoCleared");
    // The last two columns are independent. A confirmed deletion removes the row and clears the
    // memo, and an invalid code leaves both alone. Answering no or cancel keeps the row but still
    // clears the memo.
    QTest::newRow("yes") << int(Answer::Yes) << "5" << QStringList{QStringLiteral("Registro Excluído")} << true << true;
    QTest::newRow("yes, code not a number")
        << int(Answer::Yes) << "5a" << QStringList{QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO")}
        << false << false;
    QTest::newRow("yes, empty code")
        << int(Answer::Yes) << "" << QStringList{QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO")}
        << false << false;
    QTest::newRow("no") << int(Answer::No) << "5" << QStringList{} << false << true;
    QTest::newRow("cancel") << int(Answer::Cancel) << "5" << QStringList{} << false << true;
}

void TestCustomerNotes::deleting()
{
    QFETCH(int, answer);
    QFETCH(QString, rep);
    QFETCH(QStringList, messages);
    QFETCH(bool, gone);
    QFETCH(bool, memoCleared);
    seedNote(*db_, 1, 5, QStringLiteral("nota da cinco"));
    seedNote(*db_, 1, 0, QStringLiteral("nota geral"));
    MessageRecorder rec;
    NotesRig rig(*db_);
    rig.openOn(1, QStringLiteral("5"));
    // Setting the text from code bypasses the key filter, which would not let the letter of "5a"
    // in. The note of company 5 is already loaded, so a memo that was not cleared is recognisable.
    rig.panel->Rep->setText(rep);
    // The answer has to be queued before the click, because the question is asked while the
    // handler runs.
    rec.queueAnswers({Answer(answer)});
    rig.panel->DelCliObsClick();
    QCOMPARE(rec.entries().first().text, QStringLiteral("Elimina Registro?"));
    QCOMPARE(rec.entries().first().buttons, Messages::Buttons::YesNoCancel);
    // The first entry is the question itself, so only the messages after it are compared with the
    // row's list.
    QCOMPARE(rec.texts().mid(1), messages);
    QCOMPARE(stored(*db_, 1, 5).rows, gone ? 0 : 1);
    // The general note of the same customer must survive whatever the answer is: a deletion
    // concerns the pair, not the customer.
    QCOMPARE(stored(*db_, 1, 0).rows, 1);
    QCOMPARE(rig.panel->CliObs->toPlainText().isEmpty(), memoCleared);
}

// The sheet through its PDF: the customer block, the note with its accents, the footer; the
// customer list keeps its rows.
void TestCustomerNotes::printedSheet()
{
    db_->exec(DbId::Main, QStringLiteral("update CLIENTE set NOMEFAN = 'MARIA FANTASIA', IE = '123.456.789', SUFRAMA = 'SF77', "
                                         "RUA = 'RUA DAS FLORES', NUMERO = '321', COMPLEMENTO = 'SALA 4', BAIRRO = 'CENTRO', "
                                         "FAX = '19 99999-0000', CEP = '13000-000' where CODIGO = 1"));
    const QString note = QStringLiteral("Atenção: entregar às 8h — frágil.\nCobrança só por boleto.");
    seedNote(*db_, 1, 0, note);
    MessageRecorder rec;
    NotesRig rig(*db_);
    const int rows = rig.list.model()->rowCount();
    rig.standOn(1);
    rig.panel->open();
    std::vector<report::PreparedReport> shown;
    // The sink takes the place of the preview and keeps the report for inspection. The previous
    // one is put back right after the click, because this lambda refers to a local vector and must
    // not outlive it.
    const auto previous = report::setPreviewSink([&](const report::PreparedReport& r) { shown.push_back(r); });
    rig.panel->ImprimeObsClick();
    report::setPreviewSink(previous);
    QCOMPARE(shown.size(), size_t(1));
    QVERIFY(rec.texts().isEmpty());
    // Printing asks the host for the CNPJ check exactly once. When there is no note to print,
    // printingWithoutANote expects no check at all.
    QCOMPARE(rig.host.cnpjChecks, 1);
    QCOMPARE(rig.list.model()->rowCount(), rows);
    // Producing the sheet must not disturb the list: it keeps its number of rows and stays on
    // customer 1.
    QCOMPARE(rig.list.TakeCurrentCustomerCode(), 1);

    const QString path = dir_.filePath(QStringLiteral("nota.pdf"));
    shown.front().writePdf(path);
    const QString text = kqtest::pdfText(path);
    // Empty text points to the extraction tool and not to the sheet, so it gets its own message
    // before the contents are searched.
    QVERIFY2(!text.isEmpty(), "pdftotext is missing or failed");
    for (const QString& s : {QStringLiteral("OBSERVAÇÃO DO CLIENTE"), QStringLiteral("Nome:"), QStringLiteral("MARIA SILVA"),
                             QStringLiteral("Nom.Fan.:"), QStringLiteral("MARIA FANTASIA"), QStringLiteral("CNPJ.:"),
                             QStringLiteral("11.222.333/0001-81"), QStringLiteral("I.E.:"), QStringLiteral("123.456.789"),
                             QStringLiteral("Suf."), QStringLiteral("SF77"), QStringLiteral("Endereço.:"),
                             QStringLiteral("RUA DAS FLORES"), QStringLiteral("321"), QStringLiteral("Comp.:"),
                             QStringLiteral("SALA 4"), QStringLiteral("Cidade:"), QStringLiteral("CAMPINAS"),
                             QStringLiteral("Bairro:"), QStringLiteral("CENTRO"), QStringLiteral("CEP:"),
                             QStringLiteral("EmailNF:"), QStringLiteral("Telefone:"), QStringLiteral("1001"),
                             QStringLiteral("Celular:"), QStringLiteral("19 99999-0000"),
                             QStringLiteral("Atenção: entregar às 8h — frágil."), QStringLiteral("Cobrança só por boleto."),
                             QStringLiteral("Impresso em: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                             QStringLiteral("Pagina 1 de 1")})
        QVERIFY2(text.contains(s), qPrintable(s));
    QCOMPARE(text.count(QStringLiteral("maria@abc.com")), 2); // "Email:" and "EmailNF:"
    // The postal code was stored above, so its absence shows that the sheet leaves it out, not
    // that there was none.
    QVERIFY(!text.contains(QStringLiteral("13000-000")));     // "CEP:" carries no value
}

// A note longer than a page, with a paragraph far wider than a line: nothing lost, the rest
// on the next pages.
void TestCustomerNotes::longNoteRunsOnToTheNextPage()
{
    QStringList words;
    for (int i = 1; i <= 400; ++i)
        words << QStringLiteral("palavra%1").arg(i);
    // The first paragraph is 400 words on a single line, which has to be wrapped; the 60 short
    // lines after it push the text past one page.
    QStringList lines{words.join(u' ')};
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("linha número %1").arg(i);
    seedNote(*db_, 1, 5, lines.join(u'\n'));
    CustomerNotes notes(db_->dm());
    const CustomerNotes::Note n = notes.read(1, 5);
    QVERIFY(n.found);
    // The sheet is built directly with a fixed date, so the footer can be compared with a
    // constant, 01/07/2024.
    const report::PreparedReport r = notes.noteSheet(1, n.text, QDate(2024, 7, 1));
    QVERIFY(r.pageCount() >= 2);
    const QString path = dir_.filePath(QStringLiteral("longa.pdf"));
    r.writePdf(path);
    const QString all = kqtest::pdfText(path);
    QVERIFY2(!all.isEmpty(), "pdftotext is missing or failed");
    // The space after "palavra1" matters: without it the search would also match palavra10 or
    // palavra100. The samples come from the start, middle and end of the long paragraph and from
    // the short lines.
    for (const QString& w : {QStringLiteral("palavra1 "), QStringLiteral("palavra200"), QStringLiteral("palavra400"),
                             QStringLiteral("linha número 2"), QStringLiteral("linha número 60")})
        QVERIFY2(all.contains(w), qPrintable(w));
    const QString last = kqtest::pdfText(path, r.pageCount());
    QVERIFY(last.contains(QStringLiteral("linha número 60")));
    // arg() replaces both %1 markers with the same number, so a sheet of two pages must end with
    // "Pagina 2 de 2".
    QVERIFY(last.contains(QStringLiteral("Pagina %1 de %1").arg(r.pageCount())));
    // The title belongs to the first page only, so the last page must not repeat it.
    QVERIFY(!last.contains(QStringLiteral("OBSERVAÇÃO DO CLIENTE")));
    QVERIFY(kqtest::pdfText(path, 1).contains(QStringLiteral("Impresso em: 01/07/2024")));
}

void TestCustomerNotes::printingWithoutANote()
{
    seedNote(*db_, 1, 0, QStringLiteral("nota geral"));
    MessageRecorder rec;
    NotesRig rig(*db_);
    // Customer 1 has a general note but none for company 6. Printing must refuse instead of
    // falling back on the general one.
    rig.openOn(1, QStringLiteral("6"));
    rec.clear();
    int previews = 0;
    const auto previous = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
    rig.panel->ImprimeObsClick();
    report::setPreviewSink(previous);
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO CONSIGO LER A OBSEFVAÇÃO")});
    QCOMPARE(previews, 0);
    QCOMPARE(rig.host.cnpjChecks, 0);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
KQ_REGISTER_TEST(TestCustomerNotes, "test_customer_notes");
#include "test_customer_notes.moc"
