// Engine behaviour a band report must keep on real orders: bands taller than a page, very long
// texts, CSV columns that hold from page to page, barcodes that cannot be encoded, text blobs.
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "report_test_support.h"
#include "testsupport/test_main.h"

#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>

using namespace report;
using reporttest::fixture;

namespace {

const char* kTallJson = R"({"name": "alto", "page": {"paper": "A4", "margins": 10}, "bands": [
  {"type": "pageHeader", "name": "PageHeader1", "height": 30, "objects": [
    {"type": "text", "name": "Cab", "left": 0, "top": 0, "width": 300, "height": 20, "text": "Cabeçalho da página"}]},
  {"type": "masterData", "name": "MasterData1", "dataset": "obs", "height": 60, "objects": [
    {"type": "line", "name": "Regua", "left": 0, "top": 0, "width": 0, "height": 60, "stretchToBand": true},
    {"type": "text", "name": "Obs", "left": 10, "top": 0, "width": 600, "height": 20, "grow": true,
     "frame": "all", "dataset": "obs", "field": "Texto"},
    {"type": "text", "name": "Abaixo", "left": 10, "top": 30, "width": 300, "height": 20, "text": "fim da linha [Line#]"}]},
  {"type": "pageFooter", "name": "PageFooter1", "height": 20, "objects": [
    {"type": "text", "name": "Rod", "left": 0, "top": 0, "width": 300, "height": 18, "text": "Pagina [Page] de [TotalPages#]"}]}
]})";

QString words(int n)
{
    QStringList w;
    for (int i = 0; i < n; ++i) w << QStringLiteral("palavra%1").arg(i);
    return w.join(u' ');
}

// The lines a single layout of the whole paragraph gives (the reference).
QStringList referenceWrap(const QString& text, const QFont& font, double width)
{
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(qRound(96 / 0.0254));
    dev.setDotsPerMeterY(qRound(96 / 0.0254));
    QTextLayout tl(text, font, &dev);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    tl.setTextOption(opt);
    tl.beginLayout();
    QStringList out;
    for (QTextLine l = tl.createLine(); l.isValid(); l = tl.createLine()) {
        l.setLineWidth(width);
        QString s = text.mid(l.textStart(), l.textLength());
        while (s.endsWith(u' ')) s.chop(1);
        out << s;
    }
    tl.endLayout();
    return out;
}

// The lines of a text of several paragraphs: "\r\n", "\r" and "\n" each end one; a paragraph
// whose advance fits is one line as it stands (blanks kept), a longer one breaks as one layout of
// it alone would; an empty text has no lines.
QStringList referenceParagraphs(const QString& text, const QFont& font, double width)
{
    if (text.isEmpty())
        return {};
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(qRound(96 / 0.0254));
    dev.setDotsPerMeterY(qRound(96 / 0.0254));
    const QFontMetricsF m(font, &dev);
    QStringList out;
    for (const QString& para : t.split(u'\n')) {
        if (para.size() <= 1 || m.horizontalAdvance(para) <= width)
            out << para;
        else
            out << referenceWrap(para, font, width);
    }
    return out;
}

// The lines `text` prints in the report's text object `name` at `width`, beside the lines of
// one layout of it; no lines at all when the report does not print it.
struct Wrapped {
    QStringList lines, reference;
};
Wrapped wrapIn(Report& r, const QString& name, const QString& text, double width)
{
    r.text(name).setWidth(width);
    r.text(name).setText(text);
    const PreparedReport p = r.prepare();
    const TextItem* t = reporttest::item(p, text);
    if (!t)
        return {};
    return {t->lines, referenceWrap(text, p.fonts[size_t(t->font)], width)};
}

} // namespace

class TestReportEngineGaps : public QObject {
    Q_OBJECT
private slots:
    void bandTallerThanAPageGoesOn();
    void longTextsWrapAsOneLayoutWould_data();
    void longTextsWrapAsOneLayoutWould();
    void wordsWrapAsOneLayoutWould_data();
    void wordsWrapAsOneLayoutWould();
    void paragraphsBreakEachAlone_data();
    void paragraphsBreakEachAlone();
    void csvColumnsHoldOnEveryPage();
    void barcodeThatCannotBeEncodedIsReported();
    void textBlobsAreWindows1252_data();
    void textBlobsAreWindows1252();
    void templateFromABaseWithItsDifferences();
    void compositionErrors_data();
    void compositionErrors();
};

void TestReportEngineGaps::bandTallerThanAPageGoesOn()
{
    Report r(parseTemplate(kTallJson, QStringLiteral("alto.json")));
    MemoryDataset ds({"Texto"});
    const QString note = words(1800);  // about 16 KB: an order note can be that long
    ds.addRow({QStringLiteral("curta")});
    ds.addRow({note});
    ds.addRow({QStringLiteral("depois")});
    r.setDataset(QStringLiteral("obs"), &ds);
    const PreparedReport p = r.prepare();
    QVERIFY(p.pageCount() >= 3);

    const double paperBottom = p.pages[0].size.height() - mm(10);
    const double footerTop = paperBottom - 20;
    QStringList printed;
    for (int pg = 0; pg < p.pageCount(); ++pg) {
        int headers = 0, footers = 0;
        for (const auto& it : p.pages[size_t(pg)].items) {
            if (const auto* t = std::get_if<TextItem>(&it)) {
                if (t->text == QStringLiteral("Cabeçalho da página")) { ++headers; QVERIFY(t->box.top() < mm(10) + 1); }
                if (t->text.startsWith(QStringLiteral("Pagina "))) {
                    ++footers;
                    QCOMPARE(t->lines.value(0), QStringLiteral("Pagina %1 de %2").arg(pg + 1).arg(p.pageCount()));
                    continue;
                }
                // Nothing runs over the footer or off the paper.
                QVERIFY2(t->box.bottom() <= footerTop + 0.5, qPrintable(QStringLiteral("página %1").arg(pg + 1)));
                if (t->text == note) printed << t->lines;
            } else if (const auto* l = std::get_if<LineItem>(&it)) {
                QVERIFY(l->line.y2() <= footerTop + 0.5);
            }
        }
        QCOMPARE(headers, 1);
        QCOMPARE(footers, 1);
    }
    // Every line of the note printed once, in order, split between pages.
    QCOMPARE(printed.join(u' ').simplified(), note);
    // The rows before and after keep their place around the note.
    int pg = -1;
    QVERIFY(reporttest::item(p, QStringLiteral("curta"), &pg) && pg == 0);
    QVERIFY(reporttest::item(p, QStringLiteral("depois"), &pg) && pg == p.pageCount() - 1);
    QVERIFY(reporttest::item(p, QStringLiteral("fim da linha 2"), &pg) && pg == p.pageCount() - 1);
}

void TestReportEngineGaps::longTextsWrapAsOneLayoutWould_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::newRow("words") << words(400) << 300.0;
    QTest::newRow("no spaces") << QString(5000, u'x') << 300.0;
    // The same texts again at other widths: a text once broken is not taken as broken alike.
    QTest::newRow("no spaces, narrower") << QString(5000, u'x') << 120.0;
    QTest::newRow("number in a narrow column") << QStringLiteral("6890") << 14.0;
    QTest::newRow("number in a narrower column") << QStringLiteral("6890") << 9.0;
    QTest::newRow("long word among words") << (words(30) + u' ' + QString(3000, u'W') + u' ' + words(30)) << 250.0;
    QTest::newRow("narrow") << words(200) << 40.0;
    QTest::newRow("mixed widths") << QString::fromUtf8("iiiiiiiiiiWWWWWWWWWW.,;: ").repeated(200) << 180.0;
}

void TestReportEngineGaps::longTextsWrapAsOneLayoutWould()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    Report r(parseTemplate(R"({"name": "w", "bands": [{"type": "reportTitle", "name": "T", "height": 20, "objects": [
        {"type": "text", "name": "Longo", "left": 0, "top": 0, "width": 100, "height": 20, "padding": [0, 0]}]}]})",
                           QStringLiteral("w.json")));
    const Wrapped left = wrapIn(r, QStringLiteral("Longo"), text, width);
    QVERIFY(!left.lines.isEmpty());
    QCOMPARE(left.lines, left.reference);

    // Right-aligned, the same lines, each placed by its own measured width.
    r.text(QStringLiteral("Longo")).setHAlign(HAlign::Right);
    const PreparedReport right = r.prepare();
    const TextItem* rt = reporttest::item(right, text);
    QVERIFY(rt);
    QCOMPARE(rt->lines, left.lines);
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(qRound(96 / 0.0254));
    dev.setDotsPerMeterY(qRound(96 / 0.0254));
    const QFontMetricsF m(right.fonts[size_t(rt->font)], &dev);
    QCOMPARE(rt->widths.size(), rt->lines.size());
    for (qsizetype i = 0; i < rt->lines.size(); ++i)
        QCOMPARE(rt->widths.at(i), m.horizontalAdvance(rt->lines.at(i)));
}

void TestReportEngineGaps::wordsWrapAsOneLayoutWould_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Segoe UI Light 8") << "Segoe UI Light" << 8.0 << false;
    QTest::newRow("Arial 9 bold") << "Arial" << 9.0 << true;
    QTest::newRow("Tahoma 10") << "Tahoma" << 10.0 << false;
    QTest::newRow("Times New Roman 11") << "Times New Roman" << 11.0 << false;
}

// Descriptions of letters, digits and blanks in narrow columns, some breaks decided by a hair and
// some words broken anywhere: each text broken breaks where one layout of the whole text does.
void TestReportEngineGaps::wordsWrapAsOneLayoutWould()
{
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    const QString json = QStringLiteral(R"({"name": "w", "bands": [{"type": "reportTitle", "name": "T", "height": 20,
        "objects": [{"type": "text", "name": "Desc", "left": 0, "top": 0, "width": 100, "height": 20,
        "padding": [0, 0], "font": {"name": "%1", "size": %2, "bold": %3}}]}]})")
                             .arg(family).arg(size).arg(bold ? "true" : "false");
    Report r(parseTemplate(json.toUtf8(), QStringLiteral("w.json")));
    const QString letters = QString::fromUtf8("AAAABCDEFGHIJKLMNOPQRSTUVWXYZÇÉÃÕÜWWVVTTYYLLfiflaeioumrtv0123456789");
    quint32 seed = 4;
    auto next = [&](quint32 below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    // Two that a window of the text once broke otherwise: its cut right after a word, and a
    // line going on from a word broken anywhere.
    const std::pair<const char*, double> known[] = {
        {"49L VWWÃilRLC DAW ToHoZ7 4OvHVGÃQ eTVJ  vHCv LÉr A XJao6AA8P", 76},
        {"TrACWfVK0 529KG C8Lt  Ã2QA0L5ÃT Y AWeIivT  LHW HutO552A  ÜfWVfYAQ Um77FA Z8R", 55}};
    for (const auto& [k, width] : known) {
        const Wrapped w = wrapIn(r, QStringLiteral("Desc"), QString::fromUtf8(k), width);
        QVERIFY(!w.lines.isEmpty());
        QCOMPARE(w.lines, w.reference);
    }
    for (int i = 0; i < 600; ++i) {
        QString text;
        const int words = 2 + int(next(14));
        for (int w = 0; w < words; ++w) {
            if (w > 0)
                text += next(6) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
            const int len = 1 + int(next(9));
            for (int k = 0; k < len; ++k)
                text += letters.at(next(quint32(letters.size())));
        }
        const double width = 40 + next(160);
        const Wrapped w = wrapIn(r, QStringLiteral("Desc"), text, width);
        QVERIFY(!w.lines.isEmpty());
        // A text whose advance fits prints on one line (a glyph's overhang past the frame aside).
        if (w.lines.size() < 2)
            continue;
        QCOMPARE(w.lines, w.reference);
    }
}

void TestReportEngineGaps::paragraphsBreakEachAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("align");
    // at 100 units, in the report's Arial 10
    QTest::newRow("vazio") << QString() << "left";
    QTest::newRow("só uma quebra") << QStringLiteral("\n") << "left";
    QTest::newRow("quebras de cada tipo") << QStringLiteral("um\r\ndois\rtrês\nquatro") << "left";
    QTest::newRow("CR antes de CRLF, LF antes de CR") << QStringLiteral("a\r\r\nb\n\rc") << "left";
    QTest::newRow("linhas vazias e quebra no fim") << QStringLiteral("\n\nmeio\n\n") << "left";
    QTest::newRow("brancos no fim das linhas") << QStringLiteral("curta   \nainda curta \n   ") << "left";
    QTest::newRow("brancos no fim de uma linha que quebra")
        << QStringLiteral("observação bem mais longa que a coluna      \nfim") << "left";
    QTest::newRow("palavra maior que a largura") << QStringLiteral("Descriçãolongademaisparaumalinhasó\nok") << "left";
    QTest::newRow("uma letra") << QStringLiteral("W\nW") << "left";
    QTest::newRow("linhas que quebram, à direita")
        << QStringLiteral("FABRICA 3 - Ped.: 12345 - 01/02/2025\r\nFABRICA 17 - Ped.: 9 - 30/60 - 5 1.000,00\n") << "right";
    QTest::newRow("linhas de pedidos") << QStringLiteral("FABRICA 3 - Ped.: 12345 - 01/02/2025\nFABRICA 17 - Ped.: 9 - 30/60\n")
                                       << "left";
}

// Each paragraph of a text breaks as it would alone, at the line ends of every kind: a text of
// exactly the width of its frame stays on one line, one wider breaks before its last word.
void TestReportEngineGaps::paragraphsBreakEachAlone()
{
    QFETCH(QString, text);
    QFETCH(QString, align);
    const QString json = QStringLiteral(R"({"name": "w", "font": {"name": "Arial", "size": 10}, "bands": [
        {"type": "reportTitle", "name": "T", "height": 20, "objects": [{"type": "text", "name": "Obs", "left": 0,
        "top": 0, "width": 100, "height": 20, "padding": [0, 0], "grow": true, "align": "%1"},
        {"type": "text", "name": "Marca", "left": 50, "top": 20, "width": 100, "height": 20, "text": "marca"},
        {"type": "text", "name": "Fundo", "left": 120, "top": 40, "width": 60, "height": 20, "text": "fundo"},
        {"type": "text", "name": "Lado", "left": 200, "top": 40, "width": 60, "height": 20, "text": "lado"},
        {"type": "text", "name": "Cima", "left": 200, "top": 0, "width": 60, "height": 20, "text": "cima"}]}]})")
                             .arg(align);
    Report r(parseTemplate(json.toUtf8(), QStringLiteral("w.json")));
    r.text(QStringLiteral("Obs")).setText(text);
    const PreparedReport p = r.prepare();
    const TextItem* marca = reporttest::item(p, QStringLiteral("marca"));
    QVERIFY(marca);
    const QFont& font = p.fonts[size_t(marca->font)];
    const TextItem* obs = text.isEmpty() ? nullptr : reporttest::item(p, text);
    const QStringList lines = obs ? obs->lines : QStringList();
    QCOMPARE(lines, referenceParagraphs(text, font, 100));
    // the band grows by the lines, what lies below moving down with it, and what lies below that
    // (beside the text) with what it lies under; its row moves whole, so what stands beside that
    // moves too; what lies beside the growing text stays
    const TextItem* fundo = reporttest::item(p, QStringLiteral("fundo"));
    const TextItem* lado = reporttest::item(p, QStringLiteral("lado"));
    const TextItem* cima = reporttest::item(p, QStringLiteral("cima"));
    QVERIFY(fundo && lado && cima);
    const double grown = obs ? std::max(0.0, lines.size() * obs->lineHeight - 20) : 0;
    QCOMPARE(fundo->box.top(), marca->box.top() + 20);
    QCOMPARE(lado->box.top(), fundo->box.top());
    QCOMPARE(fundo->box.top(), cima->box.top() + 40 + grown);
    if (obs)
        QCOMPARE(marca->box.top(), obs->box.top() + 20 + grown);

    // a paragraph exactly as wide as its frame stays whole; a hair narrower, it breaks
    const QString exact = QStringLiteral("linha %1 exata").arg(text.size());
    QImage dev(1, 1, QImage::Format_RGB32);
    dev.setDotsPerMeterX(qRound(96 / 0.0254));
    dev.setDotsPerMeterY(qRound(96 / 0.0254));
    const double w = QFontMetricsF(font, &dev).horizontalAdvance(exact);
    const QString twoParagraphs = text + u'\n' + exact;
    r.text(QStringLiteral("Obs")).setText(twoParagraphs);
    for (const double width : {w, w - 0.5}) {
        r.text(QStringLiteral("Obs")).setWidth(width);
        const PreparedReport q = r.prepare();
        const TextItem* t = reporttest::item(q, twoParagraphs);
        QVERIFY(t);
        QCOMPARE(t->lines, referenceParagraphs(twoParagraphs, font, width));
        QCOMPARE(t->lines.endsWith(exact), width == w);
    }
}

void TestReportEngineGaps::csvColumnsHoldOnEveryPage()
{
    Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
    MemoryDataset ds({"Codigo", "Descricao", "Valor"});
    for (int i = 1; i <= 70; ++i)
        ds.addRow({i, i % 7 == 0 ? QString() : QStringLiteral("Item %1").arg(i), 10.25 * i});
    r.setDataset(QStringLiteral("itens"), &ds);
    const PreparedReport p = r.prepare();
    QVERIFY(p.pageCount() >= 3);
    const QList<QByteArray> rows = p.toCsv().split('\n');
    int data = 0;
    for (const QByteArray& row : rows) {
        QVERIFY2(!row.contains("Pagina"), row.constData());
        QVERIFY2(!row.contains("Impresso em"), row.constData());
        const QList<QByteArray> cells = row.trimmed().split(';');
        bool isNumber = false;
        const int code = cells.value(0).toInt(&isNumber);
        if (!isNumber)
            continue;
        ++data;
        // Code, description and value in the same three columns on every page, an empty
        // description included.
        QCOMPARE(cells.size(), 3);
        QCOMPARE(cells[1], code % 7 == 0 ? QByteArray() : "Item " + QByteArray::number(code));
        QVERIFY(!cells[2].isEmpty());
    }
    QCOMPARE(data, 70);
    // The column titles once.
    QCOMPARE(int(std::count(rows.begin(), rows.end(), QByteArray("C\xF3" "digo;Descri\xE7\xE3o;Valor\r"))), 1);
}

void TestReportEngineGaps::barcodeThatCannotBeEncodedIsReported()
{
    Report r(parseTemplate(R"({"name": "b", "bands": [{"type": "reportTitle", "name": "T", "height": 60, "objects": [
        {"type": "barcode", "name": "CodBar", "left": 0, "top": 0, "width": 200, "height": 50, "text": "x"},
        {"type": "picture", "name": "Foto", "left": 300, "top": 0, "width": 50, "height": 50, "frame": "all"}]}]})",
                           QStringLiteral("b.json")));
    auto& bc = *r.findBarcode(QStringLiteral("CodBar"));
    bc.setText(QStringLiteral("REF-01"));
    QVERIFY(r.prepare().notices.isEmpty());
    bc.setText(QString());
    QVERIFY(r.prepare().notices.isEmpty());
    bc.setText(QStringLiteral("AÇÃO-01"));
    const PreparedReport p = r.prepare();
    QCOMPARE(p.notices.size(), 1);
    QVERIFY(p.notices[0].contains(QStringLiteral("\"CodBar\"")));
    QVERIFY(p.notices[0].contains(QStringLiteral("AÇÃO-01")));
    // A picture that cannot be read keeps its empty frame, without a notice.
    QVERIFY(!r.picture(QStringLiteral("Foto")).loadFile(QStringLiteral("/nao/existe.jpg")));
    bc.setText(QStringLiteral("REF-01"));
    const PreparedReport q = r.prepare();
    QVERIFY(q.notices.isEmpty());
    int frames = 0;
    for (const auto& it : q.pages[0].items)
        if (const auto* img = std::get_if<ImageItem>(&it)) {
            QVERIFY(img->image.isNull());
            QCOMPARE(img->frame.sides, int(Frame::All));
            ++frames;
        }
    QCOMPARE(frames, 1);
}

void TestReportEngineGaps::textBlobsAreWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("euro and dash") << QByteArray("\x80 10 \x96 20") << QStringLiteral("€ 10 – 20");
    QTest::newRow("curly quotes") << QByteArray("\x93sim\x94 \x91n\x92") << QStringLiteral("“sim” ‘n’");
    QTest::newRow("accents") << QByteArray("a\xE7\xE3o") << QStringLiteral("ação");
}

void TestReportEngineGaps::textBlobsAreWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Value::fromVariant(QVariant(bytes)).toText(), text);
}

void TestReportEngineGaps::templateFromABaseWithItsDifferences()
{
    const Template t = loadTemplate(fixture(QStringLiteral("compose_derived.json")));
    QCOMPARE(t.name, QStringLiteral("Derivado"));
    QVERIFY(t.page.landscape());
    QStringList bands;
    for (const Band& b : t.bands) bands << b.name();
    QCOMPARE(bands, QStringList({"ReportTitle1", "PageHeader1", "MasterData1", "ReportSummary1", "PageFooter1"}));
    const auto* memo12 = static_cast<const TextObject*>(t.findObject(QStringLiteral("Memo12")));
    QCOMPARE(memo12->text(), QStringLiteral("Tot.  C /  Imp.:"));
    QCOMPARE(memo12->left(), 50.0);
    QCOMPARE(memo12->geometry().width(), 150.0);
    QCOMPARE(memo12->geometry().top(), 30.0);  // kept from the base
    QVERIFY(!t.findObject(QStringLiteral("Memo13")));
    QVERIFY(t.findObject(QStringLiteral("Memo147")));
    QVERIFY(!t.findObject(QStringLiteral("Rodape"))->isVisible());
    QCOMPARE(t.findBand(QStringLiteral("MasterData1"))->height(), 25.0);
    // The base itself is untouched.
    const Template base = loadTemplate(fixture(QStringLiteral("compose_base.json")));
    QVERIFY(base.findObject(QStringLiteral("Memo13")));
    QVERIFY(!base.page.landscape());
    // And the composed template prints.
    Report r{Template(t)};
    MemoryDataset ds({"Descricao", "Valor"});
    ds.addRow({QStringLiteral("Camisa"), 12.5});
    ds.addRow({QStringLiteral("Calça"), 30});
    r.setDataset(QStringLiteral("itens"), &ds);
    const PreparedReport p = r.prepare();
    QVERIFY(reporttest::item(p, QStringLiteral("Total: 42,5")));
    QVERIFY(reporttest::item(p, QStringLiteral("Cabeçalho")));
    QVERIFY(!reporttest::item(p, QStringLiteral("Pagina 1")));
}

void TestReportEngineGaps::compositionErrors_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("base outside the folder") << QByteArray(R"({"base": "../x.json", "bands": []})") << "mesma pasta";
    QTest::newRow("absolute base") << QByteArray(R"({"base": "/etc/passwd", "bands": []})") << "mesma pasta";
    QTest::newRow("missing base") << QByteArray(R"({"base": "nao_existe.json", "bands": []})") << "não pode ser lido";
    QTest::newRow("itself") << QByteArray(R"({"base": "compose_loop.json", "bands": []})") << "aninhada";
    QTest::newRow("unknown object") << QByteArray(R"({"base": "compose_base.json", "changes": {"Memo99": {"left": 1}}})") << "Memo99";
    QTest::newRow("unknown removal") << QByteArray(R"({"base": "compose_base.json", "remove": ["Memo99"]})") << "Memo99";
    QTest::newRow("misspelt property") << QByteArray(R"({"base": "compose_base.json", "changes": {"Memo12": {"lef": 1}}})") << "lef";
    QTest::newRow("unknown fragment band") << QByteArray(R"({"name": "f", "bands": [{"fragment": "compose_fragment.json", "band": "Nada"}]})") << "Nada";
}

void TestReportEngineGaps::compositionErrors()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    try {
        parseTemplate(json, fixture(QStringLiteral("teste.json")));
        QFAIL("the template was accepted");
    } catch (const TemplateError& e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

KQ_REGISTER_TEST(TestReportEngineGaps, "test_report_engine_gaps");
#include "test_report_engine_gaps.moc"
