// The sales documents on paper: every layout of every kind printed through the print entry, once
// with ordinary values and once with the widest values its columns hold (money 15 significant
// digits, quantities 7, rates 3 integer digits), its first page read back by poppler. Per row of
// figures: each figure a word of its own and whole; with ordinary values every money figure at
// the height of the row's unit price; with the widest ones no money figure under 5 pt and 1 mm
// at least between a figure and the word beside it.
#include "twin_print_kinds.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace printtest::twins;

namespace {

// Layouts whose cells do not hold the widest values yet, one data tag a line: the list only
// shrinks (a layout that holds them passes unexpectedly and fails).
const QStringList kOpenLayouts = {
    "order 0/0 ordinary",
    "order 0/0 widest",
    "order 0/1 ordinary",
    "order 0/1 widest",
    "order 3 ordinary",
    "order 3 widest",
    "order 4 widest",
    "order 5/0 widest",
    "order 5/1 widest",
    "order 6 widest",
    "order 7/0 widest",
    "order 7/1 widest",
    "order 8/0 widest",
    "order 8/1 widest",
    "order 9 ordinary",
    "order 9 widest",
    "order 10/0 widest",
    "order 10/1 widest",
    "order 11/0 ordinary",
    "order 11/0 widest",
    "order 11/1 ordinary",
    "order 11/1 widest",
    "order 15 widest",
    "order 16 widest",
    "order 18 widest",
    "quote 0/0 ordinary",
    "quote 0/0 widest",
    "quote 0/1 ordinary",
    "quote 0/1 widest",
    "quote 3 ordinary",
    "quote 3 widest",
    "quote 4 widest",
    "quote 5/0 widest",
    "quote 5/1 widest",
    "quote 7/0 widest",
    "quote 7/1 widest",
    "quote 8/0 widest",
    "quote 8/1 widest",
    "quote 9/1 ordinary",
    "quote 9/1 widest",
    "quote 10/0 widest",
    "quote 10/1 widest",
    "quote 11/0 ordinary",
    "quote 11/0 widest",
    "quote 11/1 ordinary",
    "quote 11/1 widest",
    "quote 15 widest",
    "quote 16 widest",
    "quote 18 widest",
    "claim 0/0 ordinary",
    "claim 0/0 widest",
    "claim 0/1 ordinary",
    "claim 0/1 widest",
    "claim 3 ordinary",
    "claim 3 widest",
    "claim 4 widest",
    "claim 5/0 widest",
    "claim 5/1 widest",
    "claim 6 widest",
    "claim 7/0 widest",
    "claim 7/1 widest",
    "claim 8/0 widest",
    "claim 8/1 widest",
    "claim 10/0 widest",
    "claim 10/1 widest",
    "claim 11/0 ordinary",
    "claim 11/0 widest",
    "claim 11/1 ordinary",
    "claim 11/1 widest",
    "claim 15 widest",
    "claim 16 widest",
    "claim 18 widest",
    "bonus 0/0 ordinary",
    "bonus 0/0 widest",
    "bonus 0/1 ordinary",
    "bonus 0/1 widest",
    "bonus 3 ordinary",
    "bonus 3 widest",
    "bonus 4 widest",
    "bonus 5/0 widest",
    "bonus 5/1 widest",
    "bonus 6 widest",
    "bonus 7/0 widest",
    "bonus 7/1 widest",
    "bonus 8/0 widest",
    "bonus 8/1 widest",
    "bonus 10/0 widest",
    "bonus 10/1 widest",
    "bonus 11/0 ordinary",
    "bonus 11/0 widest",
    "bonus 11/1 ordinary",
    "bonus 11/1 widest",
    "bonus 15 widest",
    "bonus 16 widest",
};

// The order's own print beside the twins.
constexpr int kPaperOrder = -1;

const DocKind& printKindOf(int kind) { return kind == kPaperOrder ? printkind::order() : printed(kind).print(); }

// What a table row seeds on the items and the header, and how each value prints.
struct PaperValues {
    int items;
    QString itemSet, headerSet;
    // the texts a rate or a quantity of these values prints, which look like money
    QStringList notMoney;
    // the widest values: the integer digits every money figure carries
    int moneyDigits;
};

const PaperValues& paperValues(bool widest)
{
    static const PaperValues ordinary{
        3,
        QStringLiteral("VALORDIGITADO = 1234.57, PRECOUNITARIO = 1197.53, PRECOTOTAL = 89.9, IPI = 119.75, "
                       "VALLIQCOMIMP = 1317.28, IPIPER = 7, PERCDES = 3.33, SUBTRI = 4.5"),
        QStringLiteral("VALORPEDIDO = 2469.14, TOTIPI = 246.91, TOTDES = 10, TOTSUBTRI = 111.1, VALDESDIG = 123.45, "
                       "VALPEDCOM = 2222.22"),
        {"7,00", "7,0", "7,000", "3,33", "3,330", "4,50", "4,500", "2,00", "4,00", "6,00", "12,00"},
        0};
    // one item of one piece: a sum over the items, or a quantity times a price, stays within
    // the digits money holds (past them the engine stops on an overflow)
    static const PaperValues wide{
        1,
        QStringLiteral("VALORDIGITADO = 9999999999999.99, PRECOUNITARIO = 9999999999999.99, PRECOTOTAL = 9999999999999.99, "
                       "IPI = 9999999999999.99, VALLIQCOMIMP = 9999999999999.99, IPIPER = 999.99, PERCDES = 999.99, "
                       "SUBTRI = 999.99, QTDTOTAL = 1, TIPO = 'A', T1 = 9999999, T2 = 9999999, T3 = 9999999, T4 = 9999999, "
                       "T5 = 9999999, T6 = 9999999, T7 = 9999999, T8 = 9999999, T9 = 9999999, T10 = 9999999, T11 = 9999999, "
                       "T12 = 9999999, T13 = 9999999, T14 = 9999999, T15 = 9999999"),
        QStringLiteral("VALORPEDIDO = 9999999999999.99, TOTIPI = 9999999999999.99, TOTDES = 9999999999999.99, "
                       "TOTSUBTRI = 9999999999999.99, VALDESDIG = 9999999999999.99, VALPEDCOM = 9999999999999.99"),
        {"999,99", "999,990", "9.999.999", "9.999.999,00", "9999999", "1,00"},
        13};
    return widest ? wide : ordinary;
}

// The unit price of the ordinary values as the layouts print it: the net price, or where a
// layout prints only the typed one, that.
bool isUnitPrice(const QString& w) { return w == u"1.197,53" || w == u"1197,53"; }
bool isTypedPrice(const QString& w) { return w == u"1.234,57" || w == u"1234,57"; }

// A word that carries a figure with places (digits, a comma, two digits), whole or not.
bool carriesFigure(const QString& w)
{
    static const QRegularExpression places(QStringLiteral("\\d,\\d\\d"));
    return places.match(w).hasMatch();
}

// A figure as the formats print it, alone in its word.
bool wholeFigure(const QString& w)
{
    static const QRegularExpression figure(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})*|\\d+),\\d{1,4}$"));
    return figure.match(w).hasMatch();
}

int integerDigits(const QString& w)
{
    const QStringView whole = QStringView(w).left(w.indexOf(u','));
    return int(std::count_if(whole.cbegin(), whole.cend(), [](QChar c) { return c.isDigit(); }));
}

// The words of a page in rows: a word joins the row whose first word's middle it overlaps by
// half the smaller height; each row left to right.
QList<QList<kqtest::PdfWord>> pageRows(QList<kqtest::PdfWord> words)
{
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.box.center().y() < b.box.center().y(); });
    QList<QList<kqtest::PdfWord>> rows;
    for (const kqtest::PdfWord& w : words) {
        bool placed = false;
        for (auto& row : rows) {
            const QRectF& first = row.first().box;
            if (std::abs(first.center().y() - w.box.center().y()) < std::min(first.height(), w.box.height()) / 2) {
                row << w;
                placed = true;
                break;
            }
        }
        if (!placed)
            rows << QList<kqtest::PdfWord>{w};
    }
    for (auto& row : rows)
        std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.box.left() < b.box.left(); });
    return rows;
}

// The height pdftotext gives a figure printed at 5 pt by the engine, in the templates' faces:
// the smallest of them, so that no face's 5 pt reads as less.
double fivePointHeight()
{
    static const double height = [] {
        QTemporaryDir dir;
        double least = 0;
        for (const char* face : {"Arial", "Tahoma"}) {
            const QString tpl = QStringLiteral(R"({"name": "Cinco", "page": {"paper": "A4", "margins": 10},
                "font": {"name": "%1", "size": 5}, "bands": [{"type": "reportTitle", "name": "T", "height": 40, "objects": [
                {"type": "text", "name": "Valor", "left": 0, "top": 0, "width": 400, "height": 20,
                 "text": "9.999.999.999.999,99"}]}]})")
                                    .arg(QLatin1String(face));
            report::Report r{report::parseTemplate(tpl.toUtf8(), QStringLiteral("cinco.json"))};
            const QString path = dir.filePath(QStringLiteral("cinco-%1.pdf").arg(QLatin1String(face)));
            r.prepare().writePdf(path, false);
            const QList<kqtest::PdfWord> words = kqtest::pdfWords(path);
            if (words.size() != 1)
                return 0.0;
            least = least == 0 ? words.first().box.height() : std::min(least, words.first().box.height());
        }
        return least;
    }();
    return height;
}

void unseedEveryKind(TestDb& db)
{
    printtest::unseedOrders(db);
    unseedKinds(db);
}

} // namespace

class TestPaperFigures : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void fivePoints();
    void figuresOnPaper_data();
    void figuresOnPaper();
};

// The floor the widest rows are measured against: a 5 pt figure reads shorter than 5 pt and
// taller than its digits.
void TestPaperFigures::fivePoints()
{
    const double h = fivePointHeight();
    QVERIFY2(h > 3.5 && h < 6.5, qPrintable(QString::number(h)));
}

void TestPaperFigures::figuresOnPaper_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<bool>("widest");
    const std::pair<int, const char*> kinds[] = {
        {kPaperOrder, "order"}, {int(Quote), "quote"}, {int(Warranty), "claim"}, {int(Bonus), "bonus"}};
    for (const auto& [kind, name] : kinds) {
        const QString printName = printKindOf(kind).name;
        QList<std::pair<int, int>> layouts;
        for (const Recipe& r : printkind::recipes())
            // 200 prints an imported invoice, not the document
            if (r.kind == printName && r.layout != 200)
                layouts << std::pair{r.layout, r.variant};
        std::sort(layouts.begin(), layouts.end());
        for (const auto& [layout, variant] : layouts)
            for (const bool widest : {false, true}) {
                const QString tag = QStringLiteral("%1 %2%3 %4")
                                        .arg(QLatin1String(name))
                                        .arg(layout)
                                        .arg(variant < 0 ? QString() : QStringLiteral("/%1").arg(variant))
                                        .arg(widest ? QStringLiteral("widest") : QStringLiteral("ordinary"));
                QTest::newRow(qPrintable(tag)) << kind << layout << std::max(variant, 0) << widest;
            }
    }
}

void TestPaperFigures::figuresOnPaper()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(bool, widest);
    const PaperValues& v = paperValues(widest);
    TestDb& db = rows_.next(unseedEveryKind);
    printtest::seedOrder(db, v.items, tipEnd);
    db.exec(DbId::Main, QStringLiteral("update IMPPED set ") + v.itemSet);
    db.exec(DbId::Main, QStringLiteral("update CAPPED set ") + v.headerSet);
    if (kind != kPaperOrder) {
        printtest::copyOrderAs(db, printed(kind).kind(), printed(kind).number);
        updateItems(db, kind, v.itemSet);
        updateHeader(db, kind, v.headerSet);
    }
    MessageRecorder rec;
    const PrintResult r = kind == kPaperOrder ? printtest::printOrder(db, 9, layout) : print(db, kind, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));

    const double mm = 72 / 25.4;
    const double floor = fivePointHeight();
    QVERIFY(floor > 0);
    const bool open = kOpenLayouts.contains(QString::fromLatin1(QTest::currentDataTag()));
    QStringList faults;
    int figureRows = 0;
    for (const QList<kqtest::PdfWord>& row : pageRows(kqtest::pdfWords(r.pdfPath))) {
        QList<kqtest::PdfWord> money;
        const kqtest::PdfWord* price = nullptr;
        for (const kqtest::PdfWord& w : row) {
            if (!carriesFigure(w.text))
                continue;
            if (!wholeFigure(w.text)) {
                faults << QStringLiteral("\"%1\" não é um número só").arg(w.text);
                continue;
            }
            if (v.notMoney.contains(w.text))
                continue;
            if (widest && integerDigits(w.text) != v.moneyDigits)
                faults << QStringLiteral("\"%1\" partido ou cortado").arg(w.text);
            money << w;
        }
        if (money.isEmpty())
            continue;
        ++figureRows;
        if (!widest) {
            for (const auto& w : money)
                if (isUnitPrice(w.text) || (isTypedPrice(w.text) && !price))
                    price = &w;
        }
        // ordinary values: the row's unit price, or its tallest money figure, sets its size
        double size = 0;
        for (const kqtest::PdfWord& w : money)
            size = std::max(size, w.box.height());
        if (price)
            size = price->box.height();
        const kqtest::PdfWord* line = nullptr; // the first figure of the row's size: its baseline
        for (const kqtest::PdfWord& w : money) {
            if (!widest && std::abs(w.box.height() - size) > 0.05 * size)
                faults << QStringLiteral("%1 a %2 pt de altura, a linha a %3").arg(w.text).arg(w.box.height()).arg(size);
            if (widest && w.box.height() < floor - 0.01)
                faults << QStringLiteral("%1 a %2 pt de altura, 5 pt são %3").arg(w.text).arg(w.box.height()).arg(floor);
            if (std::abs(w.box.height() - size) >= 0.2)
                continue;
            if (!line)
                line = &w;
            else if (std::abs(w.box.bottom() - line->box.bottom()) > 0.3 * mm)
                faults << QStringLiteral("%1 fora da linha de %2").arg(w.text, line->text);
        }
        // a figure and the word beside it
        const auto figureLike = [&](const QString& t) { return carriesFigure(t) || v.notMoney.contains(t); };
        for (qsizetype i = 1; i < row.size(); ++i) {
            if (!figureLike(row[i - 1].text) && !figureLike(row[i].text))
                continue;
            const double gap = row[i].box.left() - row[i - 1].box.right();
            if (gap < mm - 0.05)
                faults << QStringLiteral("\"%1\" e \"%2\" a %3 pt").arg(row[i - 1].text, row[i].text).arg(gap, 0, 'f', 2);
        }
    }
    if (figureRows == 0)
        faults << QStringLiteral("nenhum valor na página");
    if (open)
        QEXPECT_FAIL("", qPrintable(faults.value(0)), Continue);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

KQ_REGISTER_TEST(TestPaperFigures, "test_paper_figures");
#include "test_paper_figures.moc"
