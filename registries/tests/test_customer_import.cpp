/*
 * Checks the import of customers from xls and xlsx workbooks, both through the CustomerImport
 * class and through its window 050. A sheet is read into a grid, the field map says which column
 * feeds which customer field, and Process checks the lines, stores the new customers and then
 * links them to segments. The map has to be set before Process runs, since an unmapped document
 * makes every line invalid. A line with an invalid document is reported and passed over, while a
 * value that cannot be stored stops the run and leaves nothing behind.
 */
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/workbook_reader.h"
#include "registries/customers/customer_import.h"
#include "registries/customers/customer_import_050.h"
#include "registries/registries.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace customertest;

namespace {
QString importFixture(const QString& name)
{
    return kqtest::sourcePath(QStringLiteral("registries/tests/fixtures/customers/") + name);
}

// The sheet's columns A..R as make_customer_sheets.py writes them.
void mapSheet(CustomerImport& imp)
{
    // Has the map rows in place before columns are assigned to them.
    imp.EnsureImportMap();
    // Pairs of field code and sheet column, with columns counted from 1, so A is 1 and R is 18. Up
    // to 15 the two agree; after that fields are skipped, for example field 34 reads column 17,
    // which is Q.
    const QList<QPair<int, int>> cols{{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},
                                      {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12},
                                      {13, 13}, {14, 14}, {15, 15}, {18, 16}, {34, 17}, {37, 18}};
    for (const auto& [f, c] : cols)
        imp.map().setColumn(f, c);
}

// The column name goes into the SQL text because an identifier cannot be bound as a parameter; the
// customer's name is bound. If several customers share the name, the lowest code wins.
QVariant cell(TestDb& db, const QString& column, const QString& nome)
{
    return db.scalar(DbId::Main, QStringLiteral("select first 1 %1 from CLIENTE where NOME = :N order by CODIGO").arg(column),
                     {{"N", nome}});
}

int customers(TestDb& db) { return db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(); }

// The window shown with the sheet's map, to import from line 2 the file `chosen` names.
bool openCustomerImport(TRepForDet050& w, std::function<QString()> chosen)
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    // Done after show, because opening the window creates the map rows.
    mapSheet(w.import());
    // Takes the place of the file dialog. The window keeps the callable, so whatever it captures
    // by reference must outlive the import.
    w.chooseFile = std::move(chosen);
    w.Inicio->setText(QStringLiteral("2"));
    return true;
}
}

// The customer import of 050: map rows and completion, document layouts, existing customers,
// one transaction, the segment links after it.
class CustomerImportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    void cleanup() { rec_.reset(); }

    void mapRowsCreatedAndCompleted();
    void documents_data();
    void documents();
    void cep_data();
    void cep();
    void edgeCases_data();
    void edgeCases();
    void storedCustomersComparedAsTheEngineDoes();
    void badRowStoresNothingThenMendedImportsOnce_data();
    void badRowStoresNothingThenMendedImportsOnce();
    void startChecks();
    void blankRowReportedAndSkipped_data();
    void blankRowReportedAndSkipped();
    void workbookWithoutSheetRefused_data();
    void workbookWithoutSheetRefused();

private:
    std::unique_ptr<MessageRecorder> rec_;
};

void CustomerImportTest::mapRowsCreatedAndCompleted()
{
    TestDb db;
    TRepForDet050 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Showing the window is enough to fill the map table with its 37 fields.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPCLIEXC")).toInt(), 37);
    // The trailing blank is part of the stored caption and has to be kept in the comparison.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DESCRICAO from IMPCLIEXC where CODIGO = 6")).toString(),
             QStringLiteral("Enderêço "));
    QVERIFY(w.Ver->isChecked());
    CustomerImport& imp = w.import();
    imp.map().setColumn(4, 4);
    imp.map().setColumn(6, 6);
    imp.map().setColumn(27, 9);
    // Completion copies the column of a main field to related fields that have none: 4 passes to
    // 16 and 25, and 6 passes to 18. Field 27 keeps its own column 9, and 17 stays unset because
    // nothing mapped here feeds it.
    imp.CompleteMap();
    QCOMPARE(imp.map().columnOf(16), std::optional<int>(4));
    QCOMPARE(imp.map().columnOf(18), std::optional<int>(6));
    QCOMPARE(imp.map().columnOf(27), std::optional<int>(9)); // typed columns stay
    QCOMPARE(imp.map().columnOf(17), std::nullopt);
    // Reads the map back from the database, which shows that CompleteMap stored its result and did
    // not only change it in memory.
    imp.map().load();
    QCOMPARE(imp.map().columnOf(25), std::optional<int>(4)); // stored
}

void CustomerImportTest::documents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // empty: invalid
    QTest::newRow("cnpj masked") << "11.222.333/0001-81" << "11.222.333/0001-81";
    // Fourteen digits are masked as a CNPJ; the eleven digits of the next row are masked as a CPF.
    QTest::newRow("cnpj digits") << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("cpf digits") << "52998224725" << "529.982.247-25";
    QTest::newRow("cpf masked") << "529.982.247-25" << "529.982.247-25";
    // A mask without digits means no document. It is accepted and stored as the zero CNPJ, and
    // eleven zeros are likewise accepted as the zero CPF.
    QTest::newRow("empty mask") << "  .   .   /    -  " << "00.000.000/0000-00";
    QTest::newRow("zeros cpf") << "00000000000" << "000.000.000-00";
    // The check digits for this number are 81, so 82 is refused.
    QTest::newRow("wrong digit") << "11.222.333/0001-82" << "";
    QTest::newRow("short") << "12345" << "";
    // The length decides which rule applies: this valid CPF padded to fourteen digits is judged as
    // a CNPJ and fails.
    QTest::newRow("cpf number as 14") << "00052998224725" << "";
    // The length fits a CPF, but a CPF takes digits only. Letters are accepted in a CNPJ, as the
    // blank row test shows.
    QTest::newRow("letters") << "ABCDEFGHIJK" << "";
}

void CustomerImportTest::documents()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // An invalid document gives no value, which is folded into an empty text here. That is
    // unambiguous because no valid document is stored as empty.
    QCOMPARE(CustomerImport::Document(text).value_or(QString()), stored);
}

void CustomerImportTest::cep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cep");
    QTest::newRow("masked") << "89.201-100" << "89201-100";
    // Short codes are filled with zeros on the left: 8920110 becomes 08920110 and is then split
    // five and three.
    QTest::newRow("seven digits") << "8920110" << "08920-110";
    QTest::newRow("empty") << "" << "00000-000";
    // Nine digits are cut to the first eight, so the final 9 is dropped.
    QTest::newRow("too long") << "892011009" << "89201-100";
}

void CustomerImportTest::cep()
{
    QFETCH(QString, text);
    QFETCH(QString, cep);
    QCOMPARE(CustomerImport::Cep(text), cep);
}

void CustomerImportTest::edgeCases_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("byDocument");
    QTest::addColumn<QStringList>("imported");
    // The two lists differ by ZETA alone, which is imported only when byDocumentOnly is off.
    const QStringList byDoc{"ALFA LTDA", "GAMA", "EPSILON"};
    const QStringList byName{"ALFA LTDA", "GAMA", "EPSILON", "ZETA"};
    QTest::newRow("xlsx, by document") << "edge.xlsx" << true << byDoc;
    QTest::newRow("xls, by document") << "edge.xls" << true << byDoc;
    QTest::newRow("xlsx, by name") << "edge.xlsx" << false << byName;
    QTest::newRow("xls, by name") << "edge.xls" << false << byName;
}

void CustomerImportTest::edgeCases()
{
    QFETCH(QString, file);
    QFETCH(bool, byDocument);
    QFETCH(QStringList, imported);
    TestDb db;
    seedCustomer(db, 7, QStringLiteral("ANTIGO"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = '99.887.766/0001-05' where CODIGO = 7"));
    // Makes sure that customer 7 has a document with correct check digits, so a line carrying it
    // would be passed over as existing and not as invalid.
    QVERIFY(CustomerImport::Document(QStringLiteral("99.887.766/0001-05")).has_value());
    // Segments belong to the Trans database. This is the only one that exists, so a line naming
    // another segment gets no link.
    db.exec(DbId::Trans, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (5, 'CALCADOS')"));
    const sheet::SheetGrid grid = sheet::readWorkbook(importFixture(file));
    CustomerImport imp(db.dm());
    mapSheet(imp);
    imp.byDocumentOnly = byDocument;
    // A fixed date makes the stored DataCadastro predictable.
    imp.today = QDate(2026, 3, 4);
    QStringList notices;
    // Without a window, the messages about single lines arrive through this callback and are
    // collected in order.
    imp.notice = [&notices](const QString& m) { notices << m; };
    const CustomerImport::Result r = imp.Process(QStringLiteral("2"), &grid);
    QCOMPARE(r.message, CustomerImport::DoneMessage());
    QCOMPARE(r.stored, int(imported.size()));
    // Exactly one line is reported. The notice shows the zero document together with the name
    // DELTA, and the run goes on after it.
    QCOMPARE(notices, QStringList{QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - CLIENTE - 00.000.000/0000-00 - DELTA")});
    QStringList names;
    // New codes continue from the highest stored one, which is 7. Three imported customers are 8
    // to 10, four are 8 to 11, in the order of the sheet.
    for (int code = 8; code < 8 + imported.size(); ++code)
        names << db.scalar(DbId::Main, QStringLiteral("select NOME from CLIENTE where CODIGO = :C"), {{"C", code}})
                     .toString();
    QCOMPARE(names, imported);
    QCOMPARE(customers(db), 1 + int(imported.size()));

    QCOMPARE(cell(db, "NomeFan", "ALFA LTDA").toString(), QString(50, u'F'));
    QCOMPARE(cell(db, "Cep", "ALFA LTDA").toString(), QStringLiteral("89201-100"));
    QCOMPARE(cell(db, "CepCob", "ALFA LTDA").toString(), QStringLiteral("89201-100"));
    QCOMPARE(cell(db, "CodVen", "ALFA LTDA").toInt(), 0);
    QCOMPARE(cell(db, "CGCCob", "ALFA LTDA").toString(), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(cell(db, "BairroEnt", "ALFA LTDA").toString(), QStringLiteral("CENTRO"));
    // A mapped column counts even when its cell is empty, so RuaCob does not fall back to Rua.
    // RuaEnt has no column of its own and does.
    QCOMPARE(cell(db, "RuaCob", "ALFA LTDA").toString(), QString()); // mapped, empty cell
    QCOMPARE(cell(db, "RuaEnt", "ALFA LTDA").toString(), QStringLiteral("RUA XV")); // completed from Rua
    QCOMPARE(cell(db, "ContatoCompra", "ALFA LTDA").toString(), QStringLiteral("JOANA"));
    QCOMPARE(cell(db, "Site", "ALFA LTDA").toString(), QStringLiteral("."));
    QCOMPARE(cell(db, "DataCadastro", "ALFA LTDA").toDate(), QDate(2026, 3, 4));
    QCOMPARE(cell(db, "CGC", "GAMA").toString(), QStringLiteral("529.982.247-25"));
    QCOMPARE(cell(db, "Cep", "GAMA").toString(), QStringLiteral("08920-110"));
    QCOMPARE(cell(db, "CodVen", "GAMA").toInt(), 1);
    QCOMPARE(cell(db, "Cep", "EPSILON").toString(), QStringLiteral("00000-000"));
    QCOMPARE(cell(db, "CGC", "EPSILON").toString(), QStringLiteral("00.000.000/0000-00"));
    // The segment link: only for a segment that exists.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from SEGCLI")).toInt(), 1);
    // Customer 8 is ALFA LTDA, the first one imported. The link carries the segment's description
    // as well as its code.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from SEGCLI where CODCLI = 8 and CODSEG = 5"))
                 .toString(),
             QStringLiteral("CALCADOS"));
}

// The customers a line is checked against: stored ones as the engine compares texts (trailing
// blanks do not count), a name as it would be stored (mapped to Windows-1252), and the lines
// the run imported before.
void CustomerImportTest::storedCustomersComparedAsTheEngineDoes()
{
    TestDb db;
    seedCustomer(db, 1, QStringLiteral("IONESCU "));
    seedCustomer(db, 2, QStringLiteral("ANA"));
    seedCustomer(db, 3, QStringLiteral("BETA"));
    // With the zero document on these two, only the name can identify them.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = '00.000.000/0000-00' where CODIGO in (1, 2)"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = '11.222.333/0001-81 ' where CODIGO = 3"));
    sheet::SheetGrid grid;
    // The first three lines meet stored customers: IONESCU despite the trailing blank, the second
    // because its first letter is mapped to a plain A, the third by document. NOVO and OUTRO are
    // new, and each is followed by a line that repeats its name or its document. That makes 2
    // stored and 5 skipped.
    const char* const lines[][2] = {{"IONESCU", "00000000000000"}, {"\xc4\x82NA", "00000000000000"},
                                    {"OUTRA BETA", "11222333000181"}, {"NOVO", "00000000000000"},
                                    {"NOVO", "00000000000000"},       {"OUTRO", "11444777000161"},
                                    {"OUTRO 2", "11444777000161"}};
    int row = 1;
    for (const auto& l : lines) {
        grid.set(row, 0, QString::fromUtf8(l[0]));
        grid.set(row, 3, QString::fromLatin1(l[1]));
        ++row;
    }
    CustomerImport imp(db.dm());
    mapSheet(imp);
    // With this off, lines holding the zero document are compared by name, while real documents
    // still decide for the others.
    imp.byDocumentOnly = false;
    const CustomerImport::Result r = imp.Process(QStringLiteral("2"), &grid);
    QCOMPARE(r.message, CustomerImport::DoneMessage());
    QCOMPARE(r.stored, 2);
    QCOMPARE(r.skipped, 5);
    // Codes 1 to 3 are the seeded customers, so anything above was stored by this run.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(NOME, '|') from (select NOME from CLIENTE where CODIGO > 3 "
                                                  "order by CODIGO)"))
                 .toString(),
             QStringLiteral("NOVO|OUTRO"));
}

// A row that cannot be stored, in either workbook format: too long for its column, or with a
// character outside Windows-1252 that has no near match.
void CustomerImportTest::badRowStoresNothingThenMendedImportsOnce_data()
{
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QString>("named"); // besides the row and the field
    QTest::newRow("name too long, xlsx") << "row40_bad.xlsx" << "row40_mended.xlsx" << "COM MAIS DE";
    QTest::newRow("name too long, xls") << "row40_bad.xls" << "row40_mended.xls" << "COM MAIS DE";
    // The message must show the offending character itself.
    QTest::newRow("outside Windows-1252") << "row40_cp1252.xlsx" << "row40_mended.xlsx" << QString(QChar(0x2264));
}

void CustomerImportTest::badRowStoresNothingThenMendedImportsOnce()
{
    QFETCH(QString, bad);
    QFETCH(QString, mended);
    QFETCH(QString, named);
    TestDb db;
    TRepForDet050 w;
    QString next = importFixture(bad);
    // The lambda refers to next, so changing that variable later gives the same window another
    // file.
    QVERIFY(openCustomerImport(w, [&next] { return next; }));
    w.SpeedButtonCancelaClick();
    QCOMPARE(customers(db), 0);
    QCOMPARE(rec_->texts().size(), 1);
    const QString msg = rec_->texts().at(0);
    // The user must be able to find the cell, so the message has to give the line and the field's
    // caption.
    QVERIFY2(msg.contains(QLatin1String("40")) && msg.contains(QLatin1String("Nome Cliente")), qPrintable(msg));
    QVERIFY2(msg.contains(named), qPrintable(msg));
    // After a refusal the button must be usable again with its normal caption, or the mended file
    // could not be imported from the same window.
    QVERIFY(w.SpeedButtonCancela->isEnabled());
    QCOMPARE(w.SpeedButtonCancela->text(), QStringLiteral("PROCESSA"));

    rec_->clear();
    w.AbrExe = 0;
    next = importFixture(mended);
    w.SpeedButtonCancelaClick();
    QCOMPARE(rec_->texts(), QStringList{CustomerImport::DoneMessage()});
    QCOMPARE(customers(db), 39);
    // With 39 customers the highest code is also 39, so the refused run used up no codes.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select max(CODIGO) from CLIENTE")).toInt(), 39);
    // Again: every customer exists, nothing more is stored.
    rec_->clear();
    w.SpeedButtonCancelaClick();
    QCOMPARE(customers(db), 39);
}

void CustomerImportTest::startChecks()
{
    TestDb db;
    const sheet::SheetGrid grid = sheet::readWorkbook(importFixture(QStringLiteral("edge.xlsx")));
    CustomerImport imp(db.dm());
    mapSheet(imp);
    // The first line arrives as typed text, so something that is not a number has to be refused
    // before any line is read.
    QCOMPARE(imp.Process(QStringLiteral("A"), &grid).message, CustomerImport::FirstRowMessage());
    QCOMPARE(imp.Process(QStringLiteral("2"), nullptr).message, CustomerImport::NothingMessage());
    QCOMPARE(imp.Process(QStringLiteral("50"), &grid).message, CustomerImport::NothingMessage());
    // The document unmapped: every line refused as invalid.
    imp.map().setColumn(4, std::nullopt);
    int notices = 0;
    imp.notice = [&notices](const QString&) { ++notices; };
    // An unmapped document is not taken as the zero document: the eight lines give eight notices
    // and no customer.
    const auto r = imp.Process(QStringLiteral("2"), &grid);
    QCOMPARE(r.stored, 0);
    QCOMPARE(notices, 8);
    QCOMPARE(customers(db), 0);
}

// An empty line between customers: reported as the invalid document it holds and skipped, the
// customers before and after it imported.
void CustomerImportTest::blankRowReportedAndSkipped_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "blank_row.xlsx";
    QTest::newRow("xls") << "blank_row.xls";
}

void CustomerImportTest::blankRowReportedAndSkipped()
{
    QFETCH(QString, file);
    TestDb db;
    TRepForDet050 w;
    QVERIFY(openCustomerImport(w, [file] { return importFixture(file); }));
    w.SpeedButtonCancelaClick();
    // The notice ends after the last dash because the blank line has no name. The closing message
    // must follow it, which shows that the run went on.
    QCOMPARE(rec_->texts(), (QStringList{QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - CLIENTE - 00.000.000/0000-00 - "),
                                         CustomerImport::DoneMessage()}));
    QStringList names;
    // The blank line uses up no code, so the four customers are numbered 1 to 4 without a gap.
    for (int code = 1; code <= 4; ++code)
        names << db.scalar(DbId::Main, QStringLiteral("select NOME from CLIENTE where CODIGO = :C"), {{"C", code}}).toString();
    QCOMPARE(names, (QStringList{"ANTES UM", "ANTES DOIS", "DEPOIS UM", "DEPOIS DOIS"}));
    QCOMPARE(customers(db), 4);
    // A CNPJ may hold letters in its first twelve places; the two check digits stay numeric. It is
    // stored with the usual mask.
    QCOMPARE(cell(db, "CGC", "DEPOIS UM").toString(), QStringLiteral("12.ABC.345/01DE-35"));
}

// A workbook that holds no worksheet says so (the reader's text), instead of importing nothing
// without a word.
void CustomerImportTest::workbookWithoutSheetRefused_data()
{
    QTest::addColumn<QString>("file");
    // These workbooks belong to the sheet reader's own fixtures, so the path is given from the
    // source root and not through importFixture.
    QTest::newRow("xls") << "platform/tests/fixtures/sheet/forged_no_sheet.xls";
    QTest::newRow("xlsx") << "platform/tests/fixtures/sheet/refuse_no_worksheet.xlsx";
}

void CustomerImportTest::workbookWithoutSheetRefused()
{
    QFETCH(QString, file);
    TestDb db;
    TRepForDet050 w;
    const QString path = kqtest::sourcePath(file);
    QVERIFY(openCustomerImport(w, [path] { return path; }));
    w.SpeedButtonCancelaClick();
    QVERIFY2(!rec_->texts().isEmpty(), "no message");
    // The expected text is built from the same path that the window was given, so the comparison
    // covers the whole message and not just its kind.
    QCOMPARE(rec_->texts().first(), sheet::SheetError::messageFor(sheet::SheetError::Kind::Damaged, path));
    QVERIFY(!rec_->contains(CustomerImport::DoneMessage()));
    QCOMPARE(customers(db), 0);
}

// As the class is declared in this .cpp file, its moc output has to be included below for the
// Q_OBJECT members to be defined.
KQ_REGISTER_TEST(CustomerImportTest, "test_customer_import");
#include "test_customer_import.moc"
