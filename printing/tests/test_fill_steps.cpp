// The shared fill steps on a small template holding every object they address, over the
// shared queries of a seeded order.
#include "print_fixture.h"
#include "platform/report/report_error.h"
#include "printing/fill_steps.h"
#include "printing/print_request.h"
#include "testsupport/test_main.h"

#include <QtTest>

using printtest::seedOrder;

namespace {

// Some starting texts are chosen to show whether a step wrote at all: EmailNF holds "x" and NomCli
// a phrase, so an empty result can only come from the step. The data fields in the band must match
// the column names of the dataset that s2Formats supplies.
const char* kSteps = R"({"name": "etapas", "bands": [
  {"type": "reportTitle", "name": "ReportTitle1", "height": 200, "objects": [
    {"type": "text", "name": "Cabecalho", "left": 0, "top": 0, "width": 700, "height": 18, "text": "modelo"},
    {"type": "text", "name": "Memo147", "left": 0, "top": 20, "width": 30, "height": 18, "text": "It."},
    {"type": "text", "name": "TitNomVen", "left": 0, "top": 40, "width": 60, "height": 18, "text": "Repres.: "},
    {"type": "text", "name": "NomVen", "left": 60, "top": 40, "width": 200, "height": 18, "text": "v"},
    {"type": "text", "name": "TotPed", "left": 0, "top": 60, "width": 200, "height": 18, "text": "Tot.  C /  Imp.:"},
    {"type": "text", "name": "SitNf", "left": 0, "top": 80, "width": 200, "height": 18, "text": ""},
    {"type": "text", "name": "EmailNF", "left": 200, "top": 80, "width": 200, "height": 18, "text": "x"},
    {"type": "text", "name": "NomCli", "left": 0, "top": 100, "width": 400, "height": 18, "text": "EU SOU O BOM"},
    {"type": "text", "name": "Memo66", "left": 0, "top": 120, "width": 80, "height": 18, "text": "Desc.Mult.:"},
    {"type": "text", "name": "NomUsu", "left": 0, "top": 140, "width": 200, "height": 18, "text": ""},
    {"type": "picture", "name": "ImaUsu", "left": 200, "top": 140, "width": 50, "height": 18},
    {"type": "text", "name": "NomRep", "left": 300, "top": 140, "width": 200, "height": 18, "text": ""},
    {"type": "picture", "name": "ImaRep", "left": 500, "top": 140, "width": 50, "height": 18},
    {"type": "text", "name": "Memo26", "left": 0, "top": 160, "width": 100, "height": 18, "text": "1"},
    {"type": "text", "name": "Memo27", "left": 100, "top": 160, "width": 100, "height": 18, "text": "55"}]},
  {"type": "masterData", "name": "MasterData1", "dataset": "frxDBDataset2", "height": 20, "objects": [
    {"type": "text", "name": "Item", "left": 0, "top": 0, "width": 30, "height": 18, "text": "[frxDBDataset2.ITEM]"},
    {"type": "text", "name": "QtdTot", "left": 40, "top": 0, "width": 60, "height": 18, "text": "[frxDBDataset2.QTDTOTAL]"},
    {"type": "text", "name": "ValDig", "left": 100, "top": 0, "width": 60, "height": 18, "text": "[frxDBDataset2.VALORDIGITADO]"},
    {"type": "text", "name": "PreUni", "left": 160, "top": 0, "width": 60, "height": 18, "text": "[frxDBDataset2.PRECOUNITARIO]"},
    {"type": "text", "name": "PreTot", "left": 220, "top": 0, "width": 60, "height": 18, "text": "[frxDBDataset2.PRECOTOTAL]"}]}]})";

// A test changes the database or the public fields, calls step, then reads the outcome from r
// through text and visible. The report is parsed once per Fixture, so a second step works on what
// the first one left.
struct Fixture {
    TestDb db;
    Recipe recipe;
    report::Report r{report::parseTemplate(kSteps, QStringLiteral("etapas.json"))};
    // Position n of the company's options is index n - 1, so options[10] is position 11. All are
    // off at the start.
    QString options = QString(70, u'0');
    // Equal to the code of the seeded customer, which matches hasNumber being false: the customer
    // has no number of its own at the company.
    QString customerNumber = QStringLiteral("15");
    bool hasNumber = false;

    Fixture()
    {
        seedOrder(db);
        // The seeded order comes without this table, and S6 reads it. It stays empty unless a test
        // adds the customer's row.
        db.exec(DbId::Main, QStringLiteral("create table CLINOTFISELE (CODCLI integer, SITNOT integer, EMAIL varchar(100))"));
        db.reopen();
    }
    // Reads everything again with fixed codes, so updates made since the last step are seen.
    // QCliNotFisEle may come back without a row, which is a case S6 has to handle.
    void open()
    {
        TDMTab& dm = db.dm();
        printtest::positionOrder(db);
        dm.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = 7"));
        dm.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = 15"));
        dm.Q(QStringLiteral("QUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = 1"));
        dm.Q(QStringLiteral("QImpPed")).open(QStringLiteral("select * from IMPPED where PEDIDO = 1 order by ITEM"));
        dm.Q(QStringLiteral("QCliNotFisEle")).open(QStringLiteral("select * from CLINOTFISELE where CODCLI = 15"));
    }
    // Runs a single step by its id. Queries, context and CompanyOptions are rebuilt on each call,
    // so a change to options between two calls takes effect. With guarded left false, a missing
    // template object raises ReportError.
    void step(const char* id, const QVariantMap& args = {}, bool guarded = false)
    {
        open();
        const PrintContext ctx{db.dm(), printkind::order(), printkind::orderProfile(), recipe, CompanyOptions(options),
                               customerNumber, hasNumber, 9, 6, 0, 1, 7};
        fillsteps::run(RecipeStep{QString::fromLatin1(id), args, guarded}, ctx, r);
    }
    QString text(const char* name) { return r.text(QString::fromLatin1(name)).text(); }
    // The result of find is used directly, so the name must be one that kSteps holds.
    bool visible(const char* name) { return r.find(QString::fromLatin1(name))->isVisible(); }
};

const QString kWith = QStringLiteral("It.  Código");
// Six spaces stand where the item title was, so the heading keeps the rest of its line instead of
// starting at the left edge.
const QString kWithout = QStringLiteral("      Código");

} // namespace

class TestFillSteps : public QObject {
    Q_OBJECT
private slots:
    void s1ItemColumn_data();
    void s1ItemColumn();
    void s2Formats_data();
    void s2Formats();
    void s4SellerHidden();
    void s5TotalLabel_data();
    void s5TotalLabel();
    void s6TaxRegime_data();
    void s6TaxRegime();
    void s7CustomerLine_data();
    void s7CustomerLine();
    void s8MultipleDiscount();
    void s9AndS11NameOrLogo_data();
    void s9AndS11NameOrLogo();
    void s10OrderNumbers_data();
    void s10OrderNumbers();
    void lookupSizeGrade();
};

// Only "S" hides the column. An empty or null setting counts as not set and leaves it shown.
void TestFillSteps::s1ItemColumn_data()
{
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<bool>("shown");
    QTest::newRow("S") << QVariant("S") << false;
    QTest::newRow("N") << QVariant("N") << true;
    QTest::newRow("empty") << QVariant("") << true;
    // A null of type QString reaches the database as NULL, a different case from the empty string
    // above.
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << true;
}

void TestFillSteps::s1ItemColumn()
{
    QFETCH(QVariant, item);
    QFETCH(bool, shown);
    Fixture f;
    // Has to come before the step, which opens QRep and so reads the new value.
    f.db.exec(DbId::Trans, QStringLiteral("update REPRES set ITEM = :I where CODIGO = 7"), {{"I", item}});
    // The title over the item column alone.
    f.step("S1", {{"item", "Item"}, {"title", "Memo147"}}, true);
    // In this form the column's title is an object of its own and is hidden along with the item.
    QCOMPARE(f.visible("Item"), shown);
    QCOMPARE(f.visible("Memo147"), shown);
    // The whole title line.
    f.step("S1", {{"item", "Item"}, {"heading", "Cabecalho"}, {"without", kWithout}, {"with", kWith}}, true);
    QCOMPARE(f.visible("Item"), shown);
    // Here the title is part of one long text, so the step swaps the whole heading and leaves the
    // object in place.
    QCOMPARE(f.text("Cabecalho"), shown ? kWith : kWithout);
    // Guarded: an object the template lacks skips the step quietly.
    f.step("S1", {{"item", "Nada"}, {"title", "Memo147"}}, true);
    // The same missing object, now unguarded, must raise the error. The guarded call above would
    // fail the test by itself if it threw.
    bool thrown = false;
    try {
        f.step("S1", {{"item", "Nada"}, {"title", "Memo147"}}, false);
    } catch (const report::ReportError&) {
        thrown = true;
    }
    QVERIFY(thrown);
}

// The two settings work apart: CASADECIMAL 1 drops the decimals of the quantity, 19,00 to 19, and
// position 11 widens the values, 9,50 to 9,5000. The last row checks that they combine.
void TestFillSteps::s2Formats_data()
{
    QTest::addColumn<int>("casaDecimal");
    QTest::addColumn<QChar>("pos11");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("value");
    QTest::newRow("defaults") << 0 << QChar(u'0') << "19,00" << "9,50";
    QTest::newRow("whole quantities") << 1 << QChar(u'0') << "19" << "9,50";
    QTest::newRow("four decimals") << 0 << QChar(u'1') << "19,00" << "9,5000";
    QTest::newRow("both") << 1 << QChar(u'1') << "19" << "9,5000";
}

// A display format shows only in prepared output, so after the step the test feeds one row to the
// band, prepares the report and looks through the texts drawn.
void TestFillSteps::s2Formats()
{
    QFETCH(int, casaDecimal);
    QFETCH(QChar, pos11);
    QFETCH(QString, quantity);
    QFETCH(QString, value);
    Fixture f;
    f.db.exec(DbId::Trans, QStringLiteral("update REPRES set CASADECIMAL = :C where CODIGO = 7"), {{"C", casaDecimal}});
    f.db.exec(DbId::Main, QStringLiteral("update IMPPED set QTDTOTAL = 19, PRECOUNITARIO = 9.5"));
    // Position 11, counted from 1.
    f.options[10] = pos11;
    f.step("S2", {{"quantity", "QtdTot"}, {"values", QStringList{"ValDig", "PreUni", "PreTot"}}});
    // The report is given a pointer, so the dataset must stay alive until prepare has run.
    report::MemoryDataset items({"ITEM", "QTDTOTAL", "VALORDIGITADO", "PRECOUNITARIO", "PRECOTOTAL"});
    // The figures agree with one another: 19 pieces at 9.5 make 180.5.
    items.addRow({1, 19, 10, 9.5, 180.5});
    f.r.setDataset(QStringLiteral("frxDBDataset2"), &items);
    const report::PreparedReport p = f.r.prepare();
    QStringList texts;
    // Prepared items are a variant, and only the text ones carry something to compare.
    for (const auto& it : p.pages[0].items)
        if (const auto* t = std::get_if<report::TextItem>(&it)) texts << t->text;
    // The list is searched for a whole entry, so "19,00" does not pass for the expected "19".
    QVERIFY2(texts.contains(quantity), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(value), qPrintable(texts.join(u'|')));
}

// The first run, with position 9 off, shows that the step leaves title and name visible. Without
// it, the second check could pass for a step that always hides them.
void TestFillSteps::s4SellerHidden()
{
    Fixture f;
    f.step("S4");
    QVERIFY(f.visible("TitNomVen") && f.visible("NomVen"));
    f.options[8] = u'1';
    f.step("S4");
    QVERIFY(!f.visible("TitNomVen") && !f.visible("NomVen"));
}

// The boundary lies just above zero: a tax total of 0,01 already keeps the label that mentions
// taxes, while zero and null both give the plain one.
void TestFillSteps::s5TotalLabel_data()
{
    QTest::addColumn<QVariant>("totIpi");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << QVariant(0.0) << "Tot. Pedido:";
    QTest::newRow("null") << QVariant(QMetaType::fromType<double>()) << "Tot. Pedido:";
    // The expected label is the template's own, odd spacing included, so this row passes only if
    // the step keeps or writes exactly that text.
    QTest::newRow("0,01") << QVariant(0.01) << "Tot.  C /  Imp.:";
}

void TestFillSteps::s5TotalLabel()
{
    QFETCH(QVariant, totIpi);
    QFETCH(QString, label);
    Fixture f;
    f.db.exec(DbId::Main, QStringLiteral("update CAPPED set TOTIPI = :T where PEDIDO = 1"), {{"T", totIpi}});
    f.step("S5", {{"label", "TotPed"}});
    QCOMPARE(f.text("TotPed"), label);
}

// Codes 0 to 2 have a wording. Code 3 has none and prints blank, yet the e-mail still prints
// because the customer's row exists.
void TestFillSteps::s6TaxRegime_data()
{
    QTest::addColumn<QVariant>("sitNot");
    QTest::addColumn<bool>("row");
    QTest::addColumn<QString>("sitNf");
    QTest::addColumn<QString>("email");
    QTest::newRow("0") << QVariant(0) << true << "Regime Especial Tributário" << "nf@loja.com";
    QTest::newRow("1") << QVariant(1) << true << "Simples Nacional" << "nf@loja.com";
    QTest::newRow("2") << QVariant(2) << true << "Normal" << "nf@loja.com";
    QTest::newRow("3") << QVariant(3) << true << "" << "nf@loja.com";
    // The empty QVariant is never bound, because row is false and the insert is skipped. Both
    // texts must end up empty, the template's "x" included.
    QTest::newRow("no row") << QVariant() << false << "" << "";
}

void TestFillSteps::s6TaxRegime()
{
    QFETCH(QVariant, sitNot);
    QFETCH(bool, row);
    QFETCH(QString, sitNf);
    QFETCH(QString, email);
    Fixture f;
    if (row)
        f.db.exec(DbId::Main, QStringLiteral("insert into CLINOTFISELE (CODCLI, SITNOT, EMAIL) values (15, :S, 'nf@loja.com')"), {{"S", sitNot}});
    f.step("S6", {}, true);
    QCOMPARE(f.text("SitNf"), sitNf);
    QCOMPARE(f.text("EmailNF"), email);
}

// Covers which numbers stand before the name: the customer's number at the company, the customer's
// code, or both with a slash between.
void TestFillSteps::s7CustomerLine_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<QChar>("pos6");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    // With position 6 off the code 15 is left out, although it differs from the number.
    QTest::newRow("number at the company") << "88" << true << QChar(u'0') << QVariant("LOJA CENTRAL") << 15 << "88 - LOJA CENTRAL";
    // Position 6 is on, but without a number of its own the customer's code would print twice, so
    // it appears once.
    QTest::newRow("no number: the code") << "4521" << false << QChar(u'1') << QVariant("LOJA CENTRAL") << 4521 << "4521 - LOJA CENTRAL";
    QTest::newRow("number and code") << "4521" << true << QChar(u'1') << QVariant("LOJA CENTRAL") << 88 << "4521 / 88 - LOJA CENTRAL";
    // A null name empties the whole line; the numbers are not printed alone.
    QTest::newRow("null name") << "88" << true << QChar(u'1') << QVariant(QMetaType::fromType<QString>()) << 15 << "";
}

void TestFillSteps::s7CustomerLine()
{
    QFETCH(QString, number);
    QFETCH(bool, hasNumber);
    QFETCH(QChar, pos6);
    QFETCH(QVariant, name);
    QFETCH(int, code);
    QFETCH(QString, line);
    Fixture f;
    f.db.exec(DbId::Main, QStringLiteral("update CLIENTE set NOME = :N, CODIGO = :C where CODIGO = 15"), {{"N", name}, {"C", code}});
    // The order has to follow the customer's new code, or it would point to a customer that no
    // longer exists.
    f.db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOCLIENTE = :C"), {{"C", code}});
    f.customerNumber = number;
    f.hasNumber = hasNumber;
    // Position 6, counted from 1.
    f.options[5] = pos6;
    f.open();
    // open looks for customer 15, which the update above may have renumbered, for instance to
    // 4521. QCli is therefore opened again with the row's code, and step cannot be used here
    // because it would call open and undo this.
    f.db.dm().Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = :C"), {{"C", code}});
    const PrintContext ctx{f.db.dm(), printkind::order(), printkind::orderProfile(), f.recipe, CompanyOptions(f.options),
                           f.customerNumber, f.hasNumber, 9, 6, 0, 1, 7};
    fillsteps::run(RecipeStep{QStringLiteral("S7"), {}, false}, ctx, f.r);
    QCOMPARE(f.text("NomCli"), line);
}

// The seeded order has a multiple discount, so the label stays at first. Once DESMUL is null the
// label becomes a single space, not an empty string.
void TestFillSteps::s8MultipleDiscount()
{
    Fixture f;
    f.step("S8");
    QCOMPARE(f.text("Memo66"), QStringLiteral("Desc.Mult.:"));
    f.db.exec(DbId::Main, QStringLiteral("update CAPPED set DESMUL = null"));
    f.step("S8");
    QCOMPARE(f.text("Memo66"), QStringLiteral(" "));
}

// Priority picks what identifies each party: null, 0 and 1 print a name, 2 the picture, and
// another value such as 5 neither. Null behaves as 0, while 1 switches to the other name.
void TestFillSteps::s9AndS11NameOrLogo_data()
{
    QTest::addColumn<QVariant>("priority");
    QTest::addColumn<QString>("agency");
    QTest::addColumn<bool>("nameShown");
    QTest::addColumn<bool>("logoShown");
    QTest::newRow("empty") << QVariant(QMetaType::fromType<int>()) << "AGENCIA QUIB" << true << false;
    QTest::newRow("0") << QVariant(0) << "AGENCIA QUIB" << true << false;
    QTest::newRow("1") << QVariant(1) << "QUIB REPRESENTACOES" << true << false;
    // The expected name is empty because NomUsu starts empty in the template and is not given a
    // text when it is hidden.
    QTest::newRow("2") << QVariant(2) << "" << false << true;
    QTest::newRow("5") << QVariant(5) << "" << false << false;
}

void TestFillSteps::s9AndS11NameOrLogo()
{
    QFETCH(QVariant, priority);
    QFETCH(QString, agency);
    QFETCH(bool, nameShown);
    QFETCH(bool, logoShown);
    Fixture f;
    f.db.exec(DbId::Trans, QStringLiteral("update USUARIO set PRIORIDADE = :P"), {{"P", priority}});
    // S9 is tested on the agency's row and S11 on the company's. Both get the same priority, so
    // one pair of expected flags serves the two steps.
    f.db.exec(DbId::Trans, QStringLiteral("update REPRES set PRIORIDADE = :P"), {{"P", priority}});
    f.step("S9");
    QCOMPARE(f.text("NomUsu"), agency);
    QCOMPARE(f.visible("NomUsu"), nameShown);
    QCOMPARE(f.visible("ImaUsu"), logoShown);
    f.step("S11");
    QCOMPARE(f.visible("NomRep"), nameShown);
    QCOMPARE(f.visible("ImaRep"), logoShown);
    // The company's name is checked only where it is visible, and by a part of it, so the rows for
    // 0 and 1 can share the check.
    if (nameShown)
        QVERIFY(f.text("NomRep").contains(QStringLiteral("SUL")));
}

// 1 keeps only Memo26 and 2 only Memo27. The values 0 and 3 show both, so a number is hidden just
// for those two settings.
void TestFillSteps::s10OrderNumbers_data()
{
    QTest::addColumn<int>("pedRep");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("theirs");
    QTest::newRow("0") << 0 << true << true;
    QTest::newRow("1") << 1 << true << false;
    QTest::newRow("2") << 2 << false << true;
    QTest::newRow("3") << 3 << true << true;
}

void TestFillSteps::s10OrderNumbers()
{
    QFETCH(int, pedRep);
    QFETCH(bool, ours);
    QFETCH(bool, theirs);
    Fixture f;
    f.db.exec(DbId::Trans, QStringLiteral("update REPRES set PEDREP = :P"), {{"P", pedRep}});
    f.step("S10");
    QCOMPARE(f.visible("Memo26"), ours);
    QCOMPARE(f.visible("Memo27"), theirs);
}

// Needs only the fixture's database, not its report: the lookup leaves its result in the QRepTam
// query, where the test reads it.
void TestFillSteps::lookupSizeGrade()
{
    Fixture f;
    f.db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 2, 'P', 'M')"));
    fillsteps::LookupSizeGrade(f.db.dm(), 7, 2);
    QCOMPARE(f.db.dm().Q(QStringLiteral("QRepTam")).text(QStringLiteral("T2")), QStringLiteral("M"));
    // The sequence 5 was never inserted. The query must then have no row, so the grade found by
    // the previous lookup does not linger.
    fillsteps::LookupSizeGrade(f.db.dm(), 7, 5);
    QVERIFY(!f.db.dm().Q(QStringLiteral("QRepTam")).hasRow());
}

KQ_REGISTER_TEST(TestFillSteps, "test_fill_steps");
#include "test_fill_steps.moc"
