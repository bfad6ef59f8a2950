// The reports with figures on paper: each template a report window prints money with, laid out by
// the frame over rows built from the window's declared columns (once with ordinary values, once
// with the widest each column holds: money 15 significant digits, quantities 7, percentages 3
// integer digits), written to PDF as the program writes it and its rows of figures measured on
// the page (kqtest::paperFaults).
#include "report_templates.h"

#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "reports/frame/report_run.h"
#include "testsupport/paper_figures.h"
#include "testsupport/test_main.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

enum class Kind { None, Money, Quantity, Percent };

bool reads(const QString& field, const char* pattern)
{
    return QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption).match(field).hasMatch();
}

// What a declared column holds, as its type, total and name say.
Kind kindOf(const ReportColumn& c)
{
    const bool quantity = reads(c.name, "^(qtd|quant|totpec|q\\d*$|peso|pesuni|pestot|pec)");
    const bool percent = reads(c.name, "^(per|perc|ipiper|percentual|part)");
    switch (c.type) {
    case ReportColumn::Type::Money: return Kind::Money;
    case ReportColumn::Type::Decimal:
        if (c.total == ReportColumn::Total::Ratio || percent)
            return Kind::Percent;
        return quantity || !c.format.contains(u'.') ? Kind::Quantity : Kind::Money;
    case ReportColumn::Type::Real:
        if (quantity)
            return Kind::Quantity;
        return reads(c.name, "^(val|preco|pre[ctbl]|tot|vl|saldo)") ? Kind::Money : Kind::Percent;
    case ReportColumn::Type::Int: return quantity && !c.code ? Kind::Quantity : Kind::None;
    default: return Kind::None;
    }
}

// A value of the column's kind: ordinary, or the widest the column holds (`onePiece`: a quantity
// of one, where the template multiplies it by a price).
QVariant valueFor(const ReportColumn& c, bool widest, bool onePiece = false)
{
    const Kind k = kindOf(c);
    const double money = widest ? 9999999999999.99 : 1234.57;
    const double quantity = onePiece ? 1 : widest ? 9999999 : 12;
    const double percent = widest ? 999.99 : 7.5;
    const double number = k == Kind::Money ? money : k == Kind::Quantity ? quantity : percent;
    switch (c.type) {
    case ReportColumn::Type::Money:
    case ReportColumn::Type::Decimal: return QVariant::fromValue(Money::fromDouble(number));
    case ReportColumn::Type::Real: return number;
    case ReportColumn::Type::Int: return k == Kind::Quantity ? qint64(quantity) : qint64(15);
    case ReportColumn::Type::Date: return QDate(2026, 1, 5);
    case ReportColumn::Type::DayText: return QStringLiteral("05/01/2026");
    case ReportColumn::Type::Flag: return true;
    case ReportColumn::Type::Text: break;
    }
    return QStringLiteral("TEXTO");
}

// The declared columns of a table with their members, by the table's names.
QList<std::pair<QString, const ReportColumn*>> fieldsOf(const ReportColumns& columns)
{
    QList<std::pair<QString, const ReportColumn*>> out;
    for (const ReportColumn& c : columns.list) {
        if (!c.family()) {
            out << std::pair{c.name, &c};
            continue;
        }
        for (int k = 1; k <= (c.members ? c.members : 12); ++k)
            out << std::pair{c.member(k), &c};
    }
    return out;
}

// Whether the template prints a declared money column of its dataset.
bool printsMoney(const QString& templatePath, const QString& dataset, const ReportColumns& columns)
{
    try {
        const report::Report rep = report::Report::fromFile(templatePath);
        for (const ColumnObject& o : columnObjects(rep, dataset, columns))
            if (kindOf(*o.column) == Kind::Money)
                return true;
    } catch (const std::exception&) {
        // a template that does not load fails the column tests
    }
    return false;
}

// The texts a percentage or a quantity of these values prints, which read like money: the
// value, three rows' sum, and a ratio of two equal sums; with the widest values, a difference
// a layout works out between two of them.
kqtest::PaperValues paperValues(bool widest)
{
    if (widest)
        return {true,
                {"999,99", "999,990", "999,9", "999,9900", "9.999.999", "9.999.999,00", "9999999", "9999999,00", "100,00", "100,0",
                 "100,000", "0,00", "0,0000"},
                13,
                {}};
    return {false,
            {"7,50", "7,5", "7,500", "22,50", "22,5", "12,00", "12,000", "36,00", "36,000", "100,00", "100,0", "100,000"},
            0,
            {}};
}

} // namespace

class TestReportPaper : public QObject {
    Q_OBJECT
private slots:
    void figuresOnPaper_data();
    void figuresOnPaper();
};

void TestReportPaper::figuresOnPaper_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("templatePath");
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("widest");
    QSet<QString> seen;
    const auto add = [&](const QString& window, const ReportDefinition& def, const QString& path, const QString& dataset, bool items) {
        const QString tag = window + u' ' + QFileInfo(path).fileName();
        if (seen.contains(tag) || !printsMoney(path, dataset, items ? def.itemColumns : def.columns))
            return;
        seen.insert(tag);
        for (const bool widest : {false, true})
            QTest::newRow(qPrintable(tag + (widest ? QStringLiteral(" widest") : QStringLiteral(" ordinary"))))
                << window << path << dataset << items << widest;
    };
    const auto windows = reportWindows();
    for (const auto& [name, def] : windows)
        for (const Printed& p : printedBy(def))
            add(name, def, p.templatePath, p.dataset, p.items);
    for (const QStringList& e : kChosenElsewhere)
        for (const auto& [name, def] : windows)
            if (name == e.at(0))
                add(name, def, e.at(1), e.at(2), false);
}

void TestReportPaper::figuresOnPaper()
{
    QFETCH(QString, window);
    QFETCH(QString, templatePath);
    QFETCH(QString, dataset);
    QFETCH(bool, items);
    QFETCH(bool, widest);
    const std::optional<ReportDefinition> windowDef = reportWindow(window);
    QVERIFY(windowDef);
    ReportDefinition def = *windowDef;
    // the first panel request whose layout chooses the template prints it as the window does
    // (its header lines, order and hooks); a template chosen elsewhere is printed as it stands
    ReportRequest request = requestFor(def);
    const auto own = def.layout;
    for (const ReportRequest& q : panelRequests(def)) {
        try {
            const LayoutChoice c = own ? own(q, ReportResult{}) : LayoutChoice{};
            if (c.templatePath == templatePath && c.dataset == dataset) {
                request = q;
                break;
            }
        } catch (const std::exception&) {
            continue; // a request its layout refuses prints nothing
        }
    }
    def.layout = [own, templatePath, dataset, items](const ReportRequest& q, const ReportResult& result) {
        LayoutChoice c = own ? own(q, result) : LayoutChoice{};
        if (c.templatePath != templatePath || c.dataset != dataset) {
            c = LayoutChoice{};
            c.templatePath = templatePath;
            c.dataset = dataset;
            c.items = items;
        }
        return c;
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    // three rows of ordinary values; one of the widest, so that a sum holds the column's digits,
    // and where a quantity times a price passes them (the engine stops on the overflow), of one
    // piece
    for (const bool onePiece : {false, true}) {
        ReportResult r = resultOf(def);
        ReportTable& table = items ? r.items : r.rows;
        const ReportColumns& columns = items ? def.itemColumns : def.columns;
        for (const ReportColumn& c : columns.list)
            if (c.family() && !c.members)
                table.addMembers(c.name, 12);
        const auto fields = fieldsOf(columns);
        for (int n = 0; n < (widest ? 1 : 3); ++n) {
            table.add();
            for (const auto& [field, column] : fields)
                table.set(table.rowCount() - 1, table.column(field), valueFor(*column, widest, onePiece));
        }
        try {
            preparePages(def, request, r, QStringLiteral("AGÊNCIA"), QDate(2026, 1, 5)).writePdf(pdf, false);
            break;
        } catch (const report::ReportError& e) {
            QFAIL(qPrintable(e.message()));
        } catch (const MoneyOverflow&) {
            QVERIFY2(widest && !onePiece, "money overflow");
        }
    }
    const QStringList faults = kqtest::paperFaults(pdf, paperValues(widest));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
}

KQ_REGISTER_TEST(TestReportPaper, "test_report_paper");
#include "test_report_paper.moc"
