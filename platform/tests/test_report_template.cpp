// Template files: what the loader accepts, what it refuses and why, and finding objects by name.
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "report_test_support.h"
#include "testsupport/test_main.h"

#include <QTemporaryDir>
#include <QTest>

using namespace report;

// QTest pairs each slot with the _data slot of the same name, so refused() runs once per row of
// refused_data(). The other slots load fixtures of their own, and no state passes between them, so
// their order does not matter.
class TestReportTemplate : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void missingFileNamesIt();
    void pageAndUnits();
    void fontsInherit();
    void findByNameIgnoresCase();
    void copiesAreIndependent();
};

namespace {
// The band text is spliced in verbatim between the brackets of the list. A caller can therefore
// pass several bands separated by commas, as the "two titles" row does, or a deliberately wrong
// one, and the rest of the template stays well formed.
QByteArray withBand(const char* band)
{
    return QByteArray(R"({"name": "t", "bands": [)") + band + "]}";
}
}

// Each row but the first is well-formed JSON with one thing wrong, so the reason found belongs to
// that fault alone. The reasons are fragments of the message, taken as UTF-8, and must match its
// wording, accents and case.
void TestReportTemplate::refused_data()
{
    // The column names have to equal the variable names in the QFETCH lines of refused(), because
    // QTest looks them up by name.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not JSON") << QByteArray("{\"name\": \"t\", \"bands\": [") << "JSON inválido na posição";
    QTest::newRow("root not an object") << QByteArray("[1, 2]") << "a raiz deve ser um objeto";
    QTest::newRow("no bands") << QByteArray(R"({"name": "t"})") << "falta a lista \"bands\"";
    // The required "bands" list is present, so only the extra key can be refused. The message also
    // tells where the key stood, here the root.
    QTest::newRow("unknown root key") << QByteArray(R"({"name": "t", "bandas": [], "bands": []})")
                                      << "propriedade desconhecida \"bandas\" em raiz";
    QTest::newRow("unknown band type") << withBand(R"({"type": "detail", "name": "D"})") << "tipo de banda desconhecido \"detail\"";
    QTest::newRow("band without name") << withBand(R"({"type": "reportTitle"})") << "sem nome";
    // A misspelt key is refused instead of being skipped, since otherwise the object would quietly
    // keep its default width. The message names the object that holds it.
    QTest::newRow("misspelt property") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "text", "name": "M", "witdh": 10}]})") << "propriedade desconhecida \"witdh\" em objeto M";
    QTest::newRow("unknown object type") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "chart", "name": "G"}]})") << "tipo de objeto desconhecido \"chart\"";
    // Names are compared without regard to case, as the look-ups do, so Memo1 and MEMO1 collide.
    // The second spelling is the one reported.
    QTest::newRow("repeated name, other case") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "text", "name": "Memo1"}, {"type": "text", "name": "MEMO1"}]})") << "nome repetido \"MEMO1\"";
    QTest::newRow("unclosed bracket") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "text", "name": "M", "text": "Pagina [Page"}]})") << "colchete sem fechamento";
    QTest::newRow("bad expression") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "text", "name": "M", "text": "[1 +]"}]})") << "expressão inválida [1 +]";
    // The text becomes one bracket with 100000 opening parentheses, a 1 and as many closing ones.
    // It is balanced, so only its depth can be refused. The parentheses sit inside a JSON string,
    // so the JSON itself stays shallow and the limit tested is that of the expression parser,
    // where unbounded recursion would exhaust the stack.
    const QByteArray deep = QByteArray(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "text", "name": "M", "text": "[)") + QByteArray(100000, '(') + "1"
                            + QByteArray(100000, ')') + R"(]"}]})";
    QTest::newRow("nested past the stack") << withBand(deep.constData()) << "expressão aninhada demais";
    QTest::newRow("page columns past any sheet") << QByteArray(R"({"name": "t", "page": {"columns": {"count": 100000}}, "bands": []})")
                                           << "número de colunas da página inválido";
    // 1e12 is a valid JSON number but far above 2147483647, the largest 32-bit int. The range has
    // to be checked while the value is still a double, because converting it first is undefined
    // behaviour.
    QTest::newRow("band columns past int") << withBand(R"({"type": "masterData", "name": "M", "dataset": "ds", "columns": {"count": 1e12}})")
                                           << "número de colunas inválido em";
    QTest::newRow("unknown variable") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "text", "name": "M", "text": "[Pagina]"}]})") << "nome desconhecido \"Pagina\"";
    QTest::newRow("bad colour") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "text", "name": "M", "font": {"color": "azulado"}}]})") << "cor inválida \"azulado\"";
    QTest::newRow("negative height") << withBand(R"({"type": "reportTitle", "name": "T", "height": -3})") << "\"height\" negativo";
    QTest::newRow("data band without dataset") << withBand(R"({"type": "masterData", "name": "MasterData1"})")
                                               << "não tem \"dataset\"";
    // In a raw string the backslashes reach the JSON text, where they escape the quotes, so the
    // condition read is ds."A".
    QTest::newRow("group header without data band") << withBand(R"({"type": "groupHeader", "name": "G", "condition": "ds.\"A\""})")
                                                    << "não tem banda de dados depois dele";
    // The data band is complete in itself, so the refusal comes from the footer, whose group "G"
    // no header in the list declares.
    QTest::newRow("group footer of no header") << withBand(R"({"type": "masterData", "name": "M", "dataset": "ds"},
        {"type": "groupFooter", "name": "F", "group": "G"})") << "não fecha um cabeçalho de grupo";
    QTest::newRow("two titles") << withBand(R"({"type": "reportTitle", "name": "A"}, {"type": "reportTitle", "name": "B"})")
                                << "só pode aparecer uma vez";
    // The second argument of SUM names the band to add over. S exists, but it is the summary band
    // itself, so finding the name is not enough and its type must be checked too.
    QTest::newRow("sum over a band that is not data") << withBand(R"({"type": "masterData", "name": "M", "dataset": "ds"},
        {"type": "reportSummary", "name": "S", "objects": [{"type": "text", "name": "T", "text": "[SUM(ds.A, S)]"}]})")
        << "não nomeia uma banda de dados";
    QTest::newRow("unknown paper") << QByteArray(R"({"name": "t", "page": {"paper": "B7"}, "bands": []})")
                                   << "papel desconhecido \"B7\"";
    QTest::newRow("margins leave no room") << QByteArray(R"({"name": "t", "page": {"margins": 150}, "bands": []})")
                                           << "as margens não deixam área";
    QTest::newRow("unknown barcode") << withBand(R"({"type": "reportTitle", "name": "T", "objects": [
        {"type": "barcode", "name": "B", "symbology": "ean13"}]})") << "não suportado";
}

// QFAIL records a failure and leaves the function, so a template that parses cannot reach the end
// unnoticed. An exception of another type is not caught here and fails the row as well.
void TestReportTemplate::refused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    try {
        // The bytes come from the row and the path is only passed along beside them. The error has
        // to carry it back, both in file() and within the full message.
        parseTemplate(json, QStringLiteral("reports/pedido_21.json"));
        QFAIL("template accepted");
    } catch (const TemplateError& e) {
        QVERIFY2(e.reason().contains(reason), qPrintable(e.reason()));
        QCOMPARE(e.file(), QStringLiteral("reports/pedido_21.json"));
        QVERIFY(e.message().contains(QStringLiteral("reports/pedido_21.json")));
        QVERIFY(e.message().startsWith(QStringLiteral("Modelo de relatório inválido")));
    }
}

void TestReportTemplate::missingFileNamesIt()
{
    QTemporaryDir dir;
    // The folder is new and nothing is written into it, so the path is certain not to exist.
    const QString path = dir.filePath(QStringLiteral("sumiu.json"));
    try {
        Report::fromFile(path);
        QFAIL("missing file accepted");
    } catch (const TemplateError& e) {
        QCOMPARE(e.file(), path);
        QVERIFY(e.message().contains(path));
        QVERIFY(e.reason().contains(QStringLiteral("não existe")));
    }
}

void TestReportTemplate::pageAndUnits()
{
    const Template lab = loadTemplate(reporttest::fixture(QStringLiteral("labels.json")));
    QCOMPARE(lab.page.paperMm, QSizeF(210, 297));
    // QMarginsF takes left, top, right, bottom, so this page keeps 210 - 5 - 2 = 203 mm of width.
    QCOMPARE(lab.page.marginsMm, QMarginsF(5, 12, 2, 5));
    QCOMPARE(lab.page.columns, 5);
    QCOMPARE(lab.page.columnPositions.size(), 5);
    // Paper and margins stay in millimetres, while column positions are held in report units, 96
    // to the inch. The fifth column starts at 162.5 * 96 / 25.4, about 614.17. The tolerance
    // absorbs floating-point rounding.
    QVERIFY(qAbs(lab.page.columnPositions[4] - mm(162.5)) < 1e-9);
    const ReportObject* bc = lab.findObject(QStringLiteral("BarCode1"));
    // A null pointer ends the test here, before geometry() is called through it.
    QVERIFY(bc);
    // Millimetre templates are held in report units.
    QVERIFY(qAbs(bc->geometry().width() - 35.5 * 96 / 25.4) < 1e-9);
    QVERIFY(qAbs(lab.findBand(QStringLiteral("MasterData1"))->height() - mm(21.5)) < 1e-9);

    const Template land = loadTemplate(reporttest::fixture(QStringLiteral("landscape.json")));
    QCOMPARE(land.page.paperMm, QSizeF(297, 220));
    QVERIFY(land.page.landscape());
}

// The checks read the resolved font of each object, so the expected values depend on the root,
// band and object fonts in list.json and change along with that fixture.
void TestReportTemplate::fontsInherit()
{
    Report r = Report::fromFile(reporttest::fixture(QStringLiteral("list.json")));
    // Root font, then the band's, then the object's own keys.
    QCOMPARE(r.text(QStringLiteral("Codigo")).font().family, QStringLiteral("Arial"));
    QCOMPARE(r.text(QStringLiteral("Codigo")).font().size, 9.0);
    QVERIFY(r.text(QStringLiteral("TitCod")).font().bold);
    QCOMPARE(r.text(QStringLiteral("Descricao")).font().family, QStringLiteral("Tahoma"));
    QCOMPARE(r.text(QStringLiteral("Memo69")).font().size, 8.0);
    QCOMPARE(r.text(QStringLiteral("Titulo")).font().family, QStringLiteral("Segoe UI Light"));
}

void TestReportTemplate::findByNameIgnoresCase()
{
    Report r = Report::fromFile(reporttest::fixture(QStringLiteral("list.json")));
    QVERIFY(r.findText(QStringLiteral("memo69")));
    // Both calls return pointers, so this proves that the two spellings reach the very same
    // object. Two nulls would compare equal too, which the check above rules out.
    QCOMPARE(r.findText(QStringLiteral("MEMO69")), r.findText(QStringLiteral("Memo69")));
    QVERIFY(r.findPicture(QStringLiteral("logo")));
    QVERIFY(r.findBand(QStringLiteral("masterdata1")));
    // Typed look-ups do not hand out an object of another kind.
    QVERIFY(!r.findText(QStringLiteral("Logo")));
    QVERIFY(!r.find(QStringLiteral("Memo999")));
    // The find functions answer a missing name with null, but text() hands out a reference and so
    // has to throw. Its message must hold the name asked for and the template file, so that a
    // wrong name can be traced.
    try {
        r.text(QStringLiteral("Memo999"));
        QFAIL("missing object handed out");
    } catch (const ReportError& e) {
        QVERIFY(e.message().contains(QStringLiteral("Memo999")));
        QVERIFY(e.message().contains(QStringLiteral("list.json")));
    }
}

void TestReportTemplate::copiesAreIndependent()
{
    const Template t = loadTemplate(reporttest::fixture(QStringLiteral("list.json")));
    // Each report gets its own copy of t. A copy that shared its objects with t would let the
    // changes made through a show up in b.
    Report a{Template(t)};
    Report b{Template(t)};
    a.text(QStringLiteral("Titulo")).setText(QStringLiteral("mudado"));
    a.find(QStringLiteral("TitVal"))->setVisible(false);
    QCOMPARE(b.text(QStringLiteral("Titulo")).text(), QStringLiteral("Relação de itens"));
    QVERIFY(b.find(QStringLiteral("TitVal"))->isVisible());
}

KQ_REGISTER_TEST(TestReportTemplate, "test_report_template");
#include "test_report_template.moc"
