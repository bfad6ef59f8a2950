/*
 * Drives the registry windows with simulated keys and clicks against a test database, then checks
 * both what the form shows and what the table holds. The data-driven tests name a registry, turn
 * that name into a Registry value that supplies seeding, table, name field and window factory, and
 * repeat the same steps for regions, sellers and users; the remaining tests open the region window
 * directly. Messages are captured by a recorder renewed for each run, so an expected silence can
 * be asserted as well as a text. Each test declares its TestDb before its window, which makes the
 * window go first on destruction.
 */
#include "registry_cases.h"

#include "registries/registries.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace cases;

namespace {
// Anything other than "sellers" or "users" falls through to regions, so a misspelt name in a data
// row would run the region case instead of failing.
Registry registryNamed(const QString& name)
{
    if (name == QLatin1String("sellers"))
        return sellers();
    if (name == QLatin1String("users"))
        return users();
    return regions();
}
}

// The registry pattern run on several tables through their own windows.
class RegistryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a test with its data by the `_data` suffix, so the two slots have to be
    // renamed together.
    void includeTakesNextCode_data();
    void includeTakesNextCode();
    void loadThenSaveUpdates_data();
    void loadThenSaveUpdates();
    void unknownCode_data();
    void unknownCode();
    void escInCodeCloses_data();
    void escInCodeCloses();
    void deleteRemovesRecord_data();
    void deleteRemovesRecord();
    void saveRefusedWithEmptyCode_data();
    void saveRefusedWithEmptyCode();
    void engineRefusalSaidInPortuguese_data();
    void engineRefusalSaidInPortuguese();

    void regionDeleteTakesListRowNotLoadedRecord();
    void regionNoteKeepsAccents();
    void regionTextOutsideCodePageRefused();
    void noteTravelsOrIsRefused_data();
    void noteTravelsOrIsRefused();
    void twoWindowsIncludingNeverOverwrite();
    void consultaLoadsLookupChoice();

private:
    // Copy of the global session taken in init() and written back in cleanup(), so a value changed
    // by one run does not reach the next.
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

// Runs once, ahead of the first test. The same window registry is asked later, in
// consultaLoadsLookupChoice, for the look-up that is open.
void RegistryWindowTest::initTestCase() { registerRegistryWindows(windowRegistry()); }

// Qt Test calls this before every data row, not just once per test function, so each row starts
// with an empty recorder.
void RegistryWindowTest::init()
{
    saved_ = session();
    // Changed after the copy is taken; the other way round cleanup() would bring back 0 instead of
    // the earlier value.
    session().TelExp = 0;
    rec_ = std::make_unique<MessageRecorder>();
}

// Also runs after a failed check, because QVERIFY and QCOMPARE merely return from the test
// function. Restoring the session here rather than at the end of a test therefore covers failures
// too.
void RegistryWindowTest::cleanup()
{
    rec_.reset();
    session() = saved_;
}

// The expected code is the highest existing one plus one: codes 1 and 5 give 6, leaving the gap at
// 2 to 4 unfilled, and an empty table gives 1. An empty code and a typed "0" both have to start a
// new record.
void RegistryWindowTest::includeTakesNextCode_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    for (const char* r : {"regions", "sellers", "users"}) {
        QTest::addRow("%s empty table", r) << QString::fromLatin1(r) << QList<int>{} << QString() << 1;
        QTest::addRow("%s codes 1 and 5", r) << QString::fromLatin1(r) << QList<int>{1, 5} << QString() << 6;
        QTest::addRow("%s zero typed", r) << QString::fromLatin1(r) << QList<int>{3} << QStringLiteral("0") << 4;
    }
}

void RegistryWindowTest::includeTakesNextCode()
{
    QFETCH(QString, registry);
    QFETCH(QList<int>, existing);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    TestDb db;
    const Registry r = registryNamed(registry);
    for (int c : existing)
        r.seed(db, c, QStringLiteral("R%1").arg(c));
    std::unique_ptr<RegistryWindow> w(r.make());
    QVERIFY(showActive(*w));
    typeCode(*w, typed);
    QCOMPARE(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    // While a new record is being entered the field reads INC and Cod stays 0; the number is
    // settled at the save.
    QCOMPARE(w->Cod, 0);

    auto* name = w->findChild<QLineEdit*>(r.nameField);
    QVERIFY(name);
    QVERIFY(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("NOVA"));
    QTest::mouseClick(kqtest::registrySave(*w), Qt::LeftButton);

    QCOMPARE(count(db, r), existing.size() + 1);
    QCOMPARE(nameOf(db, r, expected), QStringLiteral("NOVA"));
    // Not every registry window has a list, so the position check applies just where one is found.
    if (kqtest::registryList(*w))
        QCOMPARE(w->store().currentCode(), expected); // the list stands on the new record
    QVERIFY(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->hasFocus());
    QVERIFY(name->text().isEmpty());
    QVERIFY(rec_->entries().isEmpty()); // no message confirms a save
}

// One row per registry. Four other data functions call this one, so a column or row added here
// reaches their tests as well.
void RegistryWindowTest::loadThenSaveUpdates_data()
{
    QTest::addColumn<QString>("registry");
    QTest::newRow("regions") << QStringLiteral("regions");
    QTest::newRow("sellers") << QStringLiteral("sellers");
    QTest::newRow("users") << QStringLiteral("users");
}

void RegistryWindowTest::loadThenSaveUpdates()
{
    QFETCH(QString, registry);
    TestDb db;
    const Registry r = registryNamed(registry);
    r.seed(db, 1, QStringLiteral("NORTE"));
    r.seed(db, 2, QStringLiteral("SUL"));
    std::unique_ptr<RegistryWindow> w(r.make());
    QVERIFY(showActive(*w));
    auto* name = w->findChild<QLineEdit*>(r.nameField);

    typeCode(*w, QStringLiteral("2"));
    QCOMPARE(w->Cod, 2);
    QCOMPARE(name->text(), QStringLiteral("SUL"));
    // Selects the loaded text so that typing replaces it; otherwise the new keys would be added to
    // "SUL".
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("SUL NOVO"));
    QTest::mouseClick(kqtest::registrySave(*w), Qt::LeftButton);

    // A count still at 2 shows that the save updated instead of inserting, and the untouched
    // "NORTE" shows that the update was limited to the loaded code.
    QCOMPARE(count(db, r), 2);
    QCOMPARE(nameOf(db, r, 2), QStringLiteral("SUL NOVO"));
    QCOMPARE(nameOf(db, r, 1), QStringLiteral("NORTE"));
    if (kqtest::registryList(*w))
        QCOMPARE(w->store().currentCode(), 2);
    // Sellers keep the code after an update; regions come back empty.
    QCOMPARE(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->text(), w->descriptor().keepCodeOnEnter ? QStringLiteral("2") : QString());
}

void RegistryWindowTest::unknownCode_data() { loadThenSaveUpdates_data(); }

void RegistryWindowTest::unknownCode()
{
    QFETCH(QString, registry);
    TestDb db;
    const Registry r = registryNamed(registry);
    r.seed(db, 1, QStringLiteral("NORTE"));
    std::unique_ptr<RegistryWindow> w(r.make());
    QVERIFY(showActive(*w));
    typeCode(*w, QStringLiteral("77"));
    // Compares the whole list of messages, so a second message for the same mistake would fail
    // too.
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("Código Inexiste")});
    QVERIFY(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->hasFocus());
    // The descriptor decides whether the rejected 77 stays in the field or is wiped; in both cases
    // no record counts as loaded.
    if (w->descriptor().keepCodeOnEnter)
        QCOMPARE(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->text(), QStringLiteral("77"));
    else
        QVERIFY(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->text().isEmpty());
    QCOMPARE(w->Cod, 0);
    QVERIFY(w->findChild<QLineEdit*>(r.nameField)->text().isEmpty());
}

void RegistryWindowTest::escInCodeCloses_data() { loadThenSaveUpdates_data(); }

void RegistryWindowTest::escInCodeCloses()
{
    QFETCH(QString, registry);
    TestDb db;
    const Registry r = registryNamed(registry);
    r.seed(db, 1, QStringLiteral("NORTE"));
    std::unique_ptr<RegistryWindow> w(r.make());
    QVERIFY(showActive(*w));
    kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->setFocus();
    // Code 1 exists on purpose: if Esc let the field finish its normal entry, the record would
    // load and Cod would become 1.
    QTest::keyClicks(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo")), QStringLiteral("1"));
    QTest::keyClick(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo")), Qt::Key_Escape);
    // The window is still read after it closes and is owned by the unique_ptr, so closing must
    // hide it and not delete it.
    QVERIFY(!w->isVisible());
    QCOMPARE(w->Cod, 0); // nothing loaded
    QVERIFY(rec_->entries().isEmpty());
}

void RegistryWindowTest::deleteRemovesRecord_data() { loadThenSaveUpdates_data(); }

void RegistryWindowTest::deleteRemovesRecord()
{
    QFETCH(QString, registry);
    TestDb db;
    const Registry r = registryNamed(registry);
    r.seed(db, 1, QStringLiteral("NORTE"));
    r.seed(db, 2, QStringLiteral("SUL"));
    std::unique_ptr<RegistryWindow> w(r.make());
    QVERIFY(showActive(*w));
    typeCode(*w, QStringLiteral("1"));
    QTest::mouseClick(kqtest::registryDelete(*w), Qt::LeftButton);
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("Registro Excluído")});
    // One record left and no name under code 1 together mean that the loaded record went and the
    // other stayed.
    QCOMPARE(count(db, r), 1);
    QVERIFY(nameOf(db, r, 1).isEmpty());
    QVERIFY(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->hasFocus());
    QVERIFY(w->findChild<QLineEdit*>(r.nameField)->text().isEmpty());
}

void RegistryWindowTest::saveRefusedWithEmptyCode_data() { loadThenSaveUpdates_data(); }

void RegistryWindowTest::saveRefusedWithEmptyCode()
{
    QFETCH(QString, registry);
    TestDb db;
    const Registry r = registryNamed(registry);
    std::unique_ptr<RegistryWindow> w(r.make());
    QVERIFY(showActive(*w));
    kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->setFocus();
    // A click would move the focus away, and leaving an empty code starts a new record, as
    // includeTakesNextCode shows. The direct call keeps the code truly empty; ErroGra then reports
    // the refusal, with no message.
    w->GravaClick(); // not through the mouse: the code field is never left
    QCOMPARE(w->ErroGra, 1);
    QCOMPARE(count(db, r), 0);
    QVERIFY(kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"))->hasFocus());
    QVERIFY(rec_->entries().isEmpty());
}

void RegistryWindowTest::engineRefusalSaidInPortuguese_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<bool>("deleting");
    for (const char* r : {"regions", "sellers", "users"}) {
        QTest::addRow("%s save", r) << QString::fromLatin1(r) << false;
        QTest::addRow("%s delete", r) << QString::fromLatin1(r) << true;
    }
}

// A trigger refuses the change: the clerk reads the sentence alone, the engine's words go to the
// log, and the row stays as it was.
void RegistryWindowTest::engineRefusalSaidInPortuguese()
{
    QFETCH(QString, registry);
    QFETCH(bool, deleting);
    TestDb db;
    const Registry r = registryNamed(registry);
    r.seed(db, 1, QStringLiteral("NORTE"));
    // The exception has to exist before the trigger that names it. The trigger covers update and
    // delete alone and is created after seeding, so the row itself goes in normally.
    db.exec(r.db, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
    db.exec(r.db, QStringLiteral("create trigger KQ_KEEP_ROW for %1 before update or delete as begin exception KQ_KEEP; end")
                      .arg(r.table));
    std::unique_ptr<RegistryWindow> w(r.make());
    QVERIFY(showActive(*w));
    typeCode(*w, QStringLiteral("1"));
    QCOMPARE(w->Cod, 1);
    // Created once the window is open and the record loaded, so the capture spans the edit and the
    // button press but not the start-up.
    kqtest::LogCapture log;
    QPushButton* button = kqtest::registrySave(*w);
    if (deleting) {
        button = kqtest::registryDelete(*w);
        // The answer is queued ahead because the question comes up while the click is being
        // handled. Registries with no delete question get none, so no answer is left over.
        if (!w->descriptor().deleteQuestion.isEmpty())
            rec_->queueAnswers({Messages::Answer::Yes});
    } else {
        auto* name = w->findChild<QLineEdit*>(r.nameField);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("SUL"));
    }
    // Press and release are sent apart, with a turn of the event loop between them, so events
    // posted by the press are handled before the release completes the click.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::qWait(0);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Has to come before last(), which needs at least one recorded message.
    QVERIFY(!rec_->texts().isEmpty());
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec_->last().text, QStringLiteral("registro protegido"), log, 1);
    QVERIFY(!rec_->contains(w->descriptor().deletedMessage));
    QCOMPARE(count(db, r), 1);
    QCOMPARE(nameOf(db, r, 1), QStringLiteral("NORTE"));
}

// Deleting follows the list's current row, not the code held in the fields. Here region 1 is
// loaded while the list stands on row index 1, which is code 2, so region 2 goes and region 1
// stays although it is the one on display.
void RegistryWindowTest::regionDeleteTakesListRowNotLoadedRecord()
{
    TestDb db;
    const Registry r = regions();
    r.seed(db, 1, QStringLiteral("NORTE"));
    r.seed(db, 2, QStringLiteral("SUL"));
    TRepForDet014 w;
    QVERIFY(showActive(w));
    typeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Descricao->text(), QStringLiteral("NORTE"));
    // The user moves the list to the other region and deletes.
    kqtest::registryList(w)->setCurrentIndex(kqtest::registryList(w)->model()->index(1, 0));
    QCOMPARE(w.store().currentCode(), 2);
    w.EliminaClick();
    QCOMPARE(nameOf(db, r, 1), QStringLiteral("NORTE"));
    QVERIFY(nameOf(db, r, 2).isEmpty());
    QCOMPARE(kqtest::registryList(w)->model()->rowCount(), 1);
}

void RegistryWindowTest::regionNoteKeepsAccents()
{
    TestDb db;
    TRepForDet014 w;
    QVERIFY(showActive(w));
    typeCode(w, QString());
    // The name is left blank on purpose, both to reach the note with Return and to see what is
    // stored for an empty name.
    QTest::keyClick(w.Descricao, Qt::Key_Return);
    QVERIFY(w.Observacao->hasFocus());
    w.Observacao->setPlainText(QStringLiteral("Região de ação: São João"));
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    // Stored as Windows-1252 bytes, an empty name as "..".
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from REGIAO where CODIGO = 1")).toString(),
             QStringLiteral(".."));
    const QByteArray bytes = db.scalar(DbId::Trans, QStringLiteral("select OBSERVACAO from REGIAO where CODIGO = 1")).toByteArray();
    // One byte per accented letter: ã is E3 and ç is E7, where UTF-8 would need two. In such
    // literals a hex escape swallows any hex digits that follow it, so a letter from a to f right
    // after one needs a split string.
    QCOMPARE(bytes, QByteArray("Regi\xe3o de a\xe7\xe3o: S\xe3o Jo\xe3o"));
    typeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Observacao->toPlainText(), QStringLiteral("Região de ação: São João"));
}

void RegistryWindowTest::regionTextOutsideCodePageRefused()
{
    TestDb db;
    TRepForDet014 w;
    QVERIFY(showActive(w));
    typeCode(w, QString());
    // "≤" has no place in Windows-1252. The whole save is refused, leaving the table empty, and
    // the message quotes the character so the user can find it.
    w.Descricao->setText(QStringLiteral("ZONA ≤ 5"));
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO")).toInt(), 0);
    QCOMPARE(rec_->entries().size(), 1);
    QVERIFY(rec_->last().text.contains(QStringLiteral("≤")));
    QCOMPARE(w.ErroGra, 1);
}

// A note (here the region's "Observações") is handled as a one-line field: mapped where a
// near character exists, otherwise refused before the save with nothing written; the ".."
// that stands for an empty note is neither shown back nor added to a note with text.
void RegistryWindowTest::noteTravelsOrIsRefused_data()
{
    QTest::addColumn<QString>("before"); // stored first ("" = the window saves an empty note)
    QTest::addColumn<QString>("typed");  // typed at the start of the reloaded note
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shownBack");
    QTest::newRow("accents kept") << "" << "Ação: São João" << false << QByteArray("A\xe7\xe3o: S\xe3o Jo\xe3o")
                                  << "Ação: São João";
    // ă and ș are missing from the code page but have close letters, so they are stored, and shown
    // again, as a and s.
    QTest::newRow("near character mapped") << "" << "Nota ă ș fim" << false << QByteArray("Nota a s fim") << "Nota a s fim";
    QTest::newRow("emoji and sign refused") << "" << "Nota 😀 ≤ fim" << true << QByteArray("..") << "";
    // The unsupported character sits on the second line, so checking the first line alone would
    // let this note through.
    QTest::newRow("second line refused") << "" << "linha 1\nlinha ≤ 2" << true << QByteArray("..") << "";
    QTest::newRow("lines kept") << "" << "linha 1\nlinha 2" << false << QByteArray("linha 1\nlinha 2")
                                << "linha 1\nlinha 2";
    QTest::newRow("empty stays dots, never shown") << "" << "" << false << QByteArray("..") << "";
    // The typed text ends in a space and goes in front of "antes", giving "Nova antes".
    QTest::newRow("text over an earlier note") << "antes" << "Nova " << false << QByteArray("Nova antes") << "Nova antes";
}

void RegistryWindowTest::noteTravelsOrIsRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shownBack);
    TestDb db;
    TRepForDet014 w;
    QVERIFY(showActive(w));
    // the first save: an empty note (stored as "..") or the earlier text
    typeCode(w, QString());
    w.Descricao->setText(QStringLiteral("NORTE"));
    w.Observacao->setPlainText(before);
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO")).toInt(), 1);
    typeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Observacao->toPlainText(), before); // never ".."
    // typed at the start of the note, as a user clicking into it would
    w.Observacao->setFocus();
    // insertPlainText writes at the cursor, so its position decides whether the typed text lands
    // before or after the earlier note.
    w.Observacao->moveCursor(QTextCursor::Start);
    w.Observacao->insertPlainText(typed);
    // Drops whatever the first save recorded, so the count of one below belongs to the second
    // save.
    rec_->clear();
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    const QByteArray bytes = db.scalar(DbId::Trans, QStringLiteral("select OBSERVACAO from REGIAO where CODIGO = 1")).toByteArray();
    QCOMPARE(w.ErroGra, refused ? 1 : 0);
    if (refused) {
        QCOMPARE(rec_->entries().size(), 1);
        QVERIFY(rec_->last().text.startsWith(QStringLiteral("O TEXTO CONTÉM CARACTERES QUE NÃO PODEM SER GRAVADOS")));
        QVERIFY(w.Observacao->hasFocus());
        QCOMPARE(w.Observacao->toPlainText(), typed + before); // nothing lost from the field
        // The refused save must leave the bytes of the first one. toLatin1 agrees with
        // Windows-1252 on accented letters but not on characters such as the euro sign, which
        // matters when adding rows with an earlier note.
        QCOMPARE(bytes, before.isEmpty() ? QByteArray("..") : before.toLatin1());
        return;
    }
    QCOMPARE(bytes, stored);
    typeCode(w, QStringLiteral("1"));
    QCOMPARE(w.Observacao->toPlainText(), shownBack);
}

// Both windows start a new record while 1 is the last code. The one opened second saves first and
// takes 2, and the other then takes 3; if the code were fixed when entry began, both would hold 2
// and one record would be lost.
void RegistryWindowTest::twoWindowsIncludingNeverOverwrite()
{
    TestDb db;
    regions().seed(db, 1, QStringLiteral("NORTE"));
    TRepForDet014 a, b;
    QVERIFY(showActive(a));
    typeCode(a, QString());
    a.Descricao->setText(QStringLiteral("LESTE"));
    QVERIFY(showActive(b));
    typeCode(b, QString());
    b.Descricao->setText(QStringLiteral("OESTE"));
    // Both saw the same last code; each save takes its code inside its own transaction.
    b.GravaClick();
    a.GravaClick();
    QCOMPARE(nameOf(db, regions(), 2), QStringLiteral("OESTE"));
    QCOMPARE(nameOf(db, regions(), 3), QStringLiteral("LESTE"));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO")).toInt(), 3);
}

void RegistryWindowTest::consultaLoadsLookupChoice()
{
    TestDb db;
    regions().seed(db, 1, QStringLiteral("NORTE"));
    regions().seed(db, 2, QStringLiteral("SUL"));
    regions().seed(db, 3, QStringLiteral("SUDESTE"));
    TRepForDet014 w;
    QVERIFY(showActive(w));
    bool sawLookup = false;
    // Must be queued before the click: the look-up runs its own event loop, so the click does not
    // return until it is closed, and the timer fires inside that loop to act as the user.
    QTimer::singleShot(0, [&] {
        auto* l = windowRegistry().instance(QStringLiteral("TRepForDet011"));
        sawLookup = l != nullptr;
        if (!l)
            return;
        auto* list = l->findChild<QTableView*>();
        // "su" would still match both SUL and SUDESTE; the "d" singles out SUDESTE, in spite of
        // the lower case, and Return hands code 3 back to the window.
        QTest::keyClicks(list, QStringLiteral("sude"));
        QTest::keyClick(list, Qt::Key_Return);
    });
    QTest::mouseClick(kqtest::control<QPushButton>(w, QStringLiteral("Consulta")), Qt::LeftButton);
    QVERIFY(sawLookup);
    QCOMPARE(w.Cod, 3);
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("3"));
    QCOMPARE(w.Descricao->text(), QStringLiteral("SUDESTE"));
    // The list beside the fields shows the look-up's result until the next reload.
    QCOMPARE(kqtest::registryList(w)->model()->rowCount(), 1);
    // Once a choice is made the look-up has to be gone from the registry, not just hidden behind
    // the window.
    QVERIFY(!windowRegistry().instance(QStringLiteral("TRepForDet011")));
}

KQ_REGISTER_TEST(RegistryWindowTest, "test_registry_window");
#include "test_registry_window.moc"
