/*
 * Exercises contacts by three routes into the CONTATOS table: ContactImport taking workbook rows
 * through a column map, the registry window TRepForDet093, and the look-up window TRepForDet094.
 * The import tests write a workbook with writeSheet, read it back with sheet::readWorkbook and
 * hand the grid to Process; the window TRepForDet151 is then driven over the same path. Results
 * are checked with SQL on the table or through the messages a recorder collects. init and cleanup
 * give each test a fresh recorder and put the global session back, so the tests do not depend on
 * each other.
 */
#include "data/session.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/contact_lookup_094.h"
#include "registries/contacts_093.h"
#include "registries/contacts_import.h"
#include "registries/contacts_import_151.h"
#include "registries/contacts_store.h"
#include "registries/master_data_windows.h"
#include "registries/registries.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Text throughout, so that a test can put in values a number could not hold, such as "cli" or
// "12A". writeSheet does not write ramal, celular and obs.
struct Contact {
    QString associa, codass, nome, cargo, telefone, ramal, celular, email, ani, obs;
};

// A cell typed as a number where the text reads as one, as text otherwise.
void setNumberOrText(sheet::XlsxWriter& w, int row, int column, const QString& text)
{
    bool number = false;
    // "1933334444" converts and becomes a number cell; "(19) 3333-5555" and an empty string do
    // not, and stay text. The import thus meets both kinds of cell in the same column.
    const double v = text.toDouble(&number);
    if (number)
        w.setNumber(row, column, v);
    else
        w.setText(row, column, text);
}

// The fixture sheet: titles on row 1, one contact a row from row 2, written by our own writer.
// Columns: A associa, B code, C name, D role, E phone (a number), F e-mail, G birthday.
QString writeSheet(const QString& path, const QList<Contact>& rows, bool noteBelow = false)
{
    // The writer counts rows and columns from 0, while Process and its messages count sheet rows
    // from 1. Index 1 here is sheet row 2.
    sheet::XlsxWriter w;
    const char* titles[] = {"ASSOCIA", "CODIGO", "NOME", "CARGO", "FONE", "EMAIL", "ANIVERSARIO"};
    for (int c = 0; c < 7; ++c)
        w.setText(0, c, QString::fromLatin1(titles[c]));
    int r = 1;
    for (const Contact& c : rows) {
        setNumberOrText(w, r, 0, c.associa);
        // The code is written as text even when it is all digits, so the import has to turn "10"
        // into a number itself.
        w.setText(r, 1, c.codass);
        w.setText(r, 2, c.nome);
        w.setText(r, 3, c.cargo);
        setNumberOrText(w, r, 4, c.telefone);
        w.setText(r, 5, c.email);
        w.setText(r, 6, c.ani);
        ++r;
    }
    // After three contacts r is 4, so the note goes to index 5, sheet row 6, and row 5 stays blank
    // between data and note.
    if (noteBelow)
        w.setText(r + 1, 9, QStringLiteral("fim da lista")); // outside every mapped column
    w.save(path);
    // Handing the path back lets a call sit directly inside readWorkbook.
    return path;
}

// The rows differ on purpose: one company and two customers, a name with an accent, an empty role,
// a punctuated phone, and a contact without e-mail or birthday.
QList<Contact> threeContacts()
{
    return {{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("Ana Souza"), QStringLiteral("Compradora"),
             QStringLiteral("1933334444"), {}, {}, QStringLiteral("ana@loja.com.br"), QStringLiteral("05/03"), {}},
            {QStringLiteral("2"), QStringLiteral("200"), QStringLiteral("João Lima"), QString(),
             QStringLiteral("(19) 3333-5555"), {}, {}, QStringLiteral("joao@x.com"), QStringLiteral("1/1"), {}},
            {QStringLiteral("2"), QStringLiteral("201"), QStringLiteral("Rita"), QStringLiteral("Gerente"),
             QStringLiteral("1"), {}, {}, QString(), QString(), {}}};
}

void mapContactColumns(ContactImport& imp)
{
    imp.EnsureImportMap();
    // A, B, C, D, E, F, G for fields 1-5, 8 and 9; Ramal, Celular and the note left unmapped.
    const int columns[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {8, 6}, {9, 7}};
    // Field number first, then the sheet column counted from 1: {8, 6} takes field 8, the e-mail,
    // from column F.
    for (const auto& c : columns)
        imp.map().setColumn(c[0], c[1]);
}

int contactCount(TestDb& db) { return db.scalar(DbId::Main, QStringLiteral("select count(*) from CONTATOS")).toInt(); }

// A code that is not in the table gives an empty map, whose values convert to 0 or an empty
// string. When a test expects such a value, it should also check the count or a name.
QVariantMap contactRow(TestDb& db, int code)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from CONTATOS where CODIGO = :C"),
                            {{QStringLiteral("C"), code}});
    // Keys are upper-cased, so look-ups do not depend on the case in which the driver reports
    // field names.
    QVariantMap out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out.insert(q.record().fieldName(i).toUpper(), q.value(i));
    return out;
}

// Puts ".." in the text fields a test does not care about, the same filler the registry window
// stores for fields left empty. The default birthday is likewise what NormaliseBirthday gives for
// no date.
void seedContact(TestDb& db, int code, int associa, int codass, const QString& nome, const QString& ani = QStringLiteral("00/00"))
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, "
                           "EMAIL, DIAMESANI, OBSERVACAO) values (:C, :A, :S, :N, '..', '..', '..', '..', '..', :D, '..')"),
            {{QStringLiteral("C"), code}, {QStringLiteral("A"), associa}, {QStringLiteral("S"), codass},
             {QStringLiteral("N"), nome}, {QStringLiteral("D"), ani}});
}
}

// Contacts: the import through the column map, the registry and its look-up.
class ContactsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importStoresEveryRowThroughTheMap();
    void badRowStoresNothingAndRerunAfterMendingStoresOnce_data();
    void badRowStoresNothingAndRerunAfterMendingStoresOnce();
    void trailingRowWithoutContactEndsImport();
    void importRefusals_data();
    void importRefusals();
    void importContinuesAfterExistingCodes();

    void birthdayNormalised_data();
    void birthdayNormalised();

    void registrySavesFromMenuWithoutKind();
    void registryLoadsAndUpdates();
    void registryRefusesNonNumericAssociationCode();
    void registryOpenedForOneContactReturnsToIt();
    void lookupSearchesNamesAndFiltersByKind();

    void importWindowEndToEnd();
    void importWindowShowsReaderMessage();

private:
    // One directory serves the whole class, so tests use different file names; data rows of one
    // test overwrite the same file. It is removed with the object.
    QTemporaryDir dir_;
    // Holds the global session by value while a test runs.
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void ContactsTest::initTestCase()
{
    // QtTest calls initTestCase once, before the first test, so the global window registry is
    // filled a single time and not again for each test.
    registerRegistryWindows(windowRegistry());
    registerMasterDataWindows(windowRegistry());
}

void ContactsTest::init()
{
    // The copy has to be taken before TelExp is changed, or cleanup would put back the test's own
    // value.
    saved_ = session();
    session().TelExp = 0;
    // init also runs before each data row, so messages from one row cannot satisfy a check in the
    // next.
    rec_ = std::make_unique<MessageRecorder>();
}

void ContactsTest::cleanup()
{
    // QtTest runs cleanup after a failed test too, so the recorder and the changed session do not
    // leak into the test that follows.
    rec_.reset();
    session() = saved_;
}

void ContactsTest::importStoresEveryRowThroughTheMap()
{
    TestDb db;
    const QString path = writeSheet(dir_.filePath(QStringLiteral("ok.xlsx")), threeContacts());
    const sheet::SheetGrid grid = sheet::readWorkbook(path);
    ContactImport imp(db.dm());
    mapContactColumns(imp);
    QList<int> progress;
    // Starting at "2" skips the title row. The callback collects the sheet row numbers it is
    // given.
    const auto res = imp.Process(QStringLiteral("2"), &grid, [&](int row, const QStringList&) { progress << row; });
    QCOMPARE(int(res.outcome), int(ContactImport::Outcome::Imported));
    QCOMPARE(res.message, QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
    QCOMPARE(res.stored, 3);
    // One call per contact, in sheet order, and none for the titles.
    QCOMPARE(progress, (QList<int>{2, 3, 4}));
    QCOMPARE(contactCount(db), 3);

    // The table was empty, so codes start at 1 and follow the order of the sheet.
    const QVariantMap ana = contactRow(db, 1);
    QCOMPARE(ana.value(QStringLiteral("ASSOCIA")).toInt(), 0); // sheet 1 = company, stored 0
    QCOMPARE(ana.value(QStringLiteral("CODASS")).toInt(), 10);
    QCOMPARE(ana.value(QStringLiteral("NOME")).toString(), QStringLiteral("Ana Souza")); // case unchanged
    // This cell was a number in the sheet; it must come back as plain digits, with no decimals or
    // exponent.
    QCOMPARE(ana.value(QStringLiteral("TELEFONE")).toString(), QStringLiteral("1933334444"));
    // Fields without a column get a single dot, unlike the ".." the registry window writes.
    QCOMPARE(ana.value(QStringLiteral("RAMAL")).toString(), QStringLiteral("."));      // unmapped
    QCOMPARE(ana.value(QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("."));
    QCOMPARE(ana.value(QStringLiteral("DIAMESANI")).toString(), QStringLiteral("05/03"));
    const QVariantMap joao = contactRow(db, 2);
    QCOMPARE(joao.value(QStringLiteral("ASSOCIA")).toInt(), 1); // sheet 2 = customer, stored 1
    QCOMPARE(joao.value(QStringLiteral("NOME")).toString(), QStringLiteral("João Lima"));
    QCOMPARE(joao.value(QStringLiteral("CARGO")).toString(), QString()); // empty cell stays empty
    QCOMPARE(joao.value(QStringLiteral("DIAMESANI")).toString(), QStringLiteral("1/1")); // not normalised
    QCOMPARE(contactRow(db, 3).value(QStringLiteral("CODASS")).toInt(), 201);
}

void ContactsTest::badRowStoresNothingAndRerunAfterMendingStoresOnce_data()
{
    QTest::addColumn<int>("field"); // 1 associa, 2 code, 3 name
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("reasonHas");
    QTest::newRow("associa 3") << 1 << QStringLiteral("3") << QStringLiteral("Associa");
    QTest::newRow("associa 0") << 1 << QStringLiteral("0") << QStringLiteral("Associa");
    QTest::newRow("associa text") << 1 << QStringLiteral("cli") << QStringLiteral("Associa");
    QTest::newRow("code not a number") << 2 << QStringLiteral("12A") << QStringLiteral("Cod.do Associado");
    // A comma decimal is refused rather than cut to 1, which would tie the contact to another
    // code.
    QTest::newRow("code with decimals") << 2 << QStringLiteral("1,5") << QStringLiteral("Cod.do Associado");
    QTest::newRow("name outside code page") << 3 << QStringLiteral("ANA ≤ 3") << QStringLiteral("Nome");
    // 61 characters is one over the limit, and the message has to name the limit of 60.
    QTest::newRow("name too long") << 3 << QString(61, u'N') << QStringLiteral("60");
}

void ContactsTest::badRowStoresNothingAndRerunAfterMendingStoresOnce()
{
    QFETCH(int, field);
    QFETCH(QString, bad);
    QFETCH(QString, reasonHas);
    TestDb db;
    QList<Contact> rows = threeContacts();
    // A reference, so the bad value reaches the list that is written out. Spoiling the last row
    // leaves two good ones ahead of it, which the failed import has to take back.
    Contact& third = rows[2]; // sheet row 4
    if (field == 1)
        third.associa = bad;
    else if (field == 2)
        third.codass = bad;
    else
        third.nome = bad;
    const QString path = dir_.filePath(QStringLiteral("bad.xlsx"));
    // The same path is used for the bad sheet and the mended one, as when a user corrects the file
    // and tries again.
    writeSheet(path, rows);
    ContactImport imp(db.dm());
    mapContactColumns(imp);
    sheet::SheetGrid grid = sheet::readWorkbook(path);
    const auto res = imp.Process(QStringLiteral("2"), &grid);
    QCOMPARE(int(res.outcome), int(ContactImport::Outcome::BadRow));
    QCOMPARE(res.sheetRow, 4);
    QVERIFY2(res.message.startsWith(QStringLiteral("LINHA 4 DA PLANILHA")), qPrintable(res.message));
    QVERIFY2(res.message.contains(reasonHas), qPrintable(res.message));
    QCOMPARE(contactCount(db), 0); // the rows before it were not kept either

    writeSheet(path, threeContacts());
    grid = sheet::readWorkbook(path);
    // Runs on the same ContactImport with the same map, so a failed run must leave nothing behind
    // in the object that blocks or alters the next.
    QCOMPARE(int(imp.Process(QStringLiteral("2"), &grid).outcome), int(ContactImport::Outcome::Imported));
    QCOMPARE(contactCount(db), 3);
    // A highest code of 3 shows that the failed run used up no codes.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select max(CODIGO) from CONTATOS")).toInt(), 3);
}

void ContactsTest::trailingRowWithoutContactEndsImport()
{
    TestDb db;
    const QString path = writeSheet(dir_.filePath(QStringLiteral("nota.xlsx")), threeContacts(), true);
    const sheet::SheetGrid grid = sheet::readWorkbook(path);
    QCOMPARE(grid.rowCount(), 6); // the note makes the used range one row longer than the data
    ContactImport imp(db.dm());
    mapContactColumns(imp);
    // Row 5 is blank and row 6 has text in an unmapped column alone. Neither holds a contact, so
    // the import must finish with success and not report a bad row.
    const auto res = imp.Process(QStringLiteral("2"), &grid);
    QCOMPARE(int(res.outcome), int(ContactImport::Outcome::Imported));
    QCOMPARE(contactCount(db), 3);
}

void ContactsTest::importRefusals_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<bool>("withSheet");
    QTest::addColumn<bool>("mapField1");
    QTest::addColumn<QString>("message");
    const QString first = ContactImport::FirstRowMessage();
    const QString nothing = ContactImport::NothingMessage();
    QTest::newRow("first row not a number") << QStringLiteral("dois") << true << true << first;
    QTest::newRow("first row empty") << QString() << true << true << first;
    // With withSheet false the test passes a null grid, which Process must answer with a message.
    QTest::newRow("no sheet read") << QStringLiteral("2") << false << true << nothing;
    QTest::newRow("field 1 not mapped") << QStringLiteral("2") << true << false << nothing;
    // The data ends at row 4, so row 9 is a valid number with nothing to import.
    QTest::newRow("first data row empty there") << QStringLiteral("9") << true << true << nothing;
    // "0" parses as a number and so passes the first-row check; the refusal comes from there being
    // no such row in the sheet.
    QTest::newRow("row 0") << QStringLiteral("0") << true << true << nothing;
}

void ContactsTest::importRefusals()
{
    QFETCH(QString, inicio);
    QFETCH(bool, withSheet);
    QFETCH(bool, mapField1);
    QFETCH(QString, message);
    TestDb db;
    const sheet::SheetGrid grid =
        sheet::readWorkbook(writeSheet(dir_.filePath(QStringLiteral("r.xlsx")), threeContacts()));
    ContactImport imp(db.dm());
    mapContactColumns(imp);
    // Unmaps field 1 and leaves the others mapped, so this one gap is enough to refuse the import.
    if (!mapField1)
        imp.map().setColumn(1, std::nullopt);
    const auto res = imp.Process(inicio, withSheet ? &grid : nullptr);
    QCOMPARE(res.message, message);
    QCOMPARE(contactCount(db), 0);
}

void ContactsTest::importContinuesAfterExistingCodes()
{
    TestDb db;
    // Code 7 is the highest in the table, so the two imported contacts must get 8 and 9, not 1 and
    // 2.
    seedContact(db, 7, 0, 1, QStringLiteral("ANTIGO"));
    const sheet::SheetGrid grid =
        sheet::readWorkbook(writeSheet(dir_.filePath(QStringLiteral("c.xlsx")), threeContacts()));
    ContactImport imp(db.dm());
    mapContactColumns(imp);
    QCOMPARE(imp.Process(QStringLiteral("3"), &grid).stored, 2); // from row 3: row 2 never read
    QCOMPARE(contactRow(db, 8).value(QStringLiteral("NOME")).toString(), QStringLiteral("João Lima"));
    QCOMPARE(contactRow(db, 9).value(QStringLiteral("NOME")).toString(), QStringLiteral("Rita"));
}

void ContactsTest::birthdayNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("full") << QStringLiteral("25/12") << QStringLiteral("25/12");
    // Blanks left by the edit mask are dropped and each part is padded on the left: "5 " becomes
    // "05" and "3 " becomes "03".
    QTest::newRow("one digit each") << QStringLiteral("5 /3 ") << QStringLiteral("05/03");
    QTest::newRow("3 blank 12") << QStringLiteral("3 /12") << QStringLiteral("03/12");
    QTest::newRow("blank mask") << QStringLiteral("  /  ") << QStringLiteral("00/00");
    // Half a date is not kept: with the month blank, the typed day 12 is dropped too.
    QTest::newRow("no month") << QStringLiteral("12/  ") << QStringLiteral("00/00");
    QTest::newRow("empty") << QString() << QStringLiteral("00/00");
    QTest::newRow("no calendar check") << QStringLiteral("45/19") << QStringLiteral("45/19");
}

void ContactsTest::birthdayNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(Contacts::NormaliseBirthday(typed), stored);
}

namespace {
// Key presses and focus need an active window. The wait can time out and return false, so callers
// wrap this in QVERIFY.
bool contactShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}
}

void ContactsTest::registrySavesFromMenuWithoutKind()
{
    TestDb db;
    TRepForDet093 w;
    QVERIFY(contactShowActive(w));
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QString());
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return); // empty: include mode
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    w.Nome->setText(QStringLiteral("MARIA"));
    // Set as the mask leaves it, with a blank in the day, to show that saving passes the birthday
    // through the normalising.
    w.DiaMesAni->setText(QStringLiteral("3 /12"));
    w.GravaClick();
    QCOMPARE(contactCount(db), 1);
    const QVariantMap row = contactRow(db, 1);
    // No kind was chosen, and the combo box's index of -1 is stored as it is.
    QCOMPARE(row.value(QStringLiteral("ASSOCIA")).toInt(), -1);
    // The associated code was not touched, which saves as 0; clearing the field is refused, as
    // registryRefusesNonNumericAssociationCode shows.
    QCOMPARE(row.value(QStringLiteral("CODASS")).toInt(), 0);
    QCOMPARE(row.value(QStringLiteral("NOME")).toString(), QStringLiteral("MARIA"));
    QCOMPARE(row.value(QStringLiteral("CARGO")).toString(), QStringLiteral(".."));
    QCOMPARE(row.value(QStringLiteral("EMAIL")).toString(), QStringLiteral(".."));
    QCOMPARE(row.value(QStringLiteral("DIAMESANI")).toString(), QStringLiteral("03/12"));
    QCOMPARE(w.Nome->text(), QString()); // back to the code field, empty
}

void ContactsTest::registryLoadsAndUpdates()
{
    TestDb db;
    seedContact(db, 4, 1, 33, QStringLiteral("PEDRO"), QStringLiteral("01/02"));
    TRepForDet093 w;
    QVERIFY(contactShowActive(w));
    QVERIFY(w.LoadCode(4));
    QCOMPARE(w.Nome->text(), QStringLiteral("PEDRO"));
    // ASSOCIA is used directly as the combo index: 1 selects entry 1, and choosing entry 2 below
    // stores 2.
    QCOMPARE(w.AQuem->currentIndex(), 1);
    QCOMPARE(w.CodAss->text(), QStringLiteral("33"));
    w.AQuem->setCurrentIndex(2);
    w.Cargo->setText(QStringLiteral("DONO"));
    w.GravaClick();
    const QVariantMap row = contactRow(db, 4);
    QCOMPARE(row.value(QStringLiteral("ASSOCIA")).toInt(), 2);
    QCOMPARE(row.value(QStringLiteral("CARGO")).toString(), QStringLiteral("DONO"));
    // Still one row, so the save updated contact 4 and did not insert another.
    QCOMPARE(contactCount(db), 1);

    kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setFocus();
    // 99 is not in the table, and typing it must bring a message.
    QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), QStringLiteral("99"));
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    QVERIFY(rec_->contains(QStringLiteral("Código Inexiste")));
}

void ContactsTest::registryRefusesNonNumericAssociationCode()
{
    TestDb db;
    TRepForDet093 w;
    QVERIFY(contactShowActive(w));
    // Enter on the empty code field starts a new contact, so the save below gets as far as
    // checking the fields.
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    w.Nome->setText(QStringLiteral("SEM CODIGO"));
    // Empties the field outright, since an untouched one would be saved as 0.
    w.CodAss->clear();
    w.GravaClick();
    QCOMPARE(contactCount(db), 0);
    // The window marks the refused save in ErroGra, besides showing a message and writing no row.
    QCOMPARE(w.ErroGra, 1);
    QVERIFY(!rec_->texts().isEmpty());
}

void ContactsTest::registryOpenedForOneContactReturnsToIt()
{
    TestDb db;
    // Both contacts belong to customer 50, so the code alone tells them apart. CLARA is the
    // second, so a window that opened the customer's first contact would show OUTRO.
    seedContact(db, 1, 1, 50, QStringLiteral("OUTRO"));
    seedContact(db, 2, 1, 50, QStringLiteral("CLARA"));
    TRepForDet093 w;
    // The code and the kind are set before the window is shown, because the code must already be
    // in the field when it appears.
    w.CodTraAlt = 2;
    w.AQuem->setCurrentIndex(Contacts::Customer);
    QVERIFY(contactShowActive(w));
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("2"));
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    QCOMPARE(w.Nome->text(), QStringLiteral("CLARA"));
    w.Cargo->setText(QStringLiteral("FINANCEIRO"));
    w.GravaClick();
    QCOMPARE(contactRow(db, 2).value(QStringLiteral("CARGO")).toString(), QStringLiteral("FINANCEIRO"));
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("2")); // back on the same contact
}

void ContactsTest::lookupSearchesNamesAndFiltersByKind()
{
    TestDb db;
    seedContact(db, 1, 0, 1, QStringLiteral("MARIANA"));
    seedContact(db, 2, 2, 3, QStringLiteral("JULIANA"));
    seedContact(db, 3, 1, 4, QStringLiteral("PEDRO"));
    TRepForDet094 w;
    QVERIFY(contactShowActive(w));
    // The window's list runs on this shared query, so its row count and current row show what the
    // user would see.
    SharedQuery& q = db.dm().Q(QStringLiteral("QContatos"));
    QCOMPARE(q.rowCount(), 3);
    // JULIANA has code 2 but comes before MARIANA and PEDRO in name order.
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("JULIANA")); // by name, first row
    kqtest::lookupList(w)->setFocus();
    QTest::keyClicks(kqtest::lookupList(w), QStringLiteral("ana"));
    // Letters typed in lower case are searched in upper case, as the names are stored.
    QCOMPARE(w.searchText(), QStringLiteral("ANA"));
    // MARIANA and JULIANA both contain "ANA" without starting with it, so the search looks inside
    // the name.
    QCOMPARE(q.rowCount(), 2);
    // One Backspace for each letter typed; an empty search brings back all three contacts.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(kqtest::lookupList(w), Qt::Key_Backspace);
    QCOMPARE(q.rowCount(), 3);

    // JULIANA is the one contact seeded with kind 2, the group.
    w.AQuem->setCurrentIndex(Contacts::Group);
    w.AplicaClick();
    QCOMPARE(q.rowCount(), 1);
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("JULIANA"));
    w.LimpaFiltroClick();
    QCOMPARE(q.rowCount(), 3);
    // Clearing the filter also resets the combo box to no choice, so the box and the list agree.
    QCOMPARE(w.AQuem->currentIndex(), -1);
}

void ContactsTest::importWindowEndToEnd()
{
    TestDb db;
    const QString path = writeSheet(dir_.filePath(QStringLiteral("janela.xlsx")), threeContacts());
    TRepForDet151 w;
    QVERIFY(contactShowActive(w));
    // The map has ten rows, one for each field of a contact, whether or not it gets a column.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPCON")).toInt(), 10);
    ContactImport& imp = w.import();
    const int columns[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {8, 6}, {9, 7}};
    // Model rows count from 0 and fields from 1, so field 8 is row 7; model column 1 takes the
    // sheet column.
    for (const auto& c : columns)
        QVERIFY(w.mapModel()->setData(w.mapModel()->index(c[0] - 1, 1), c[1]));
    // Reads the map back from the import object, which shows that an edit in the grid reaches the
    // map Process uses and is not just displayed.
    QCOMPARE(imp.map().columnOf(8), std::optional<int>(6));
    QVERIFY(w.OpenWorkbook(path));
    QCOMPARE(w.AbrExe, 1);
    w.Inicio->setText(QStringLiteral("2"));
    // This handler starts the import, in spite of its name.
    w.SpeedButtonCancelaClick();
    QCOMPARE(rec_->last().text, QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
    QCOMPARE(contactCount(db), 3);
    // After the run the button must be usable again with its usual caption, ready for another
    // import.
    QVERIFY(w.Processa->isEnabled());
    QCOMPARE(w.Processa->text(), QStringLiteral("PROCESSA"));
}

void ContactsTest::importWindowShowsReaderMessage()
{
    TestDb db;
    const QString path = dir_.filePath(QStringLiteral("falsa.xlsx"));
    {
        // The inner block closes the file, so the text is on disk before the window tries to read
        // it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma planilha");
    }
    TRepForDet151 w;
    QVERIFY(contactShowActive(w));
    QVERIFY(!w.OpenWorkbook(path));
    QString expected;
    try {
        // The expected text is taken from the reader's own exception, so the test holds when that
        // wording changes and checks just that the window passes it on.
        sheet::readWorkbook(path);
    } catch (const sheet::SheetError& e) {
        expected = e.message();
    }
    // Had the reader not thrown, expected would be empty and the check for it would prove nothing.
    QVERIFY(!expected.isEmpty());
    QVERIFY(rec_->contains(expected));
    w.Inicio->setText(QStringLiteral("2"));
    w.SpeedButtonCancelaClick(); // the sheet is still unread: it asks for one, then refuses
    QCOMPARE(rec_->last().text, ContactImport::NothingMessage());
    QCOMPARE(contactCount(db), 0);
}

KQ_REGISTER_TEST(ContactsTest, "test_contacts");
#include "test_contacts.moc"
