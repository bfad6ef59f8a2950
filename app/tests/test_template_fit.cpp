// Every text of every template holds what it prints, laid out alone by the engine in its own
// font and frame (the program links every library, so every template is here):
// - a caption (fixed text) fits its frame on the lines the frame holds;
// - a figure (a data field or an expression printing a value) holds on ONE line the widest value
//   its column can take under its format: money 15 digits with the places the format shows (four
//   where it shows four; without a format the four places a value prints), quantities 7 digits,
//   percentages 3, dates dd/mm/yyyy; every digit the font's widest. No sign is counted.
// What a field is: a report's declared column says it (Money money; Decimal money, but a
// quantity where its format shows no places or its name reads as one, a percentage where it is a
// ratio or reads as one; Real, a share worked out in floating point, a percentage unless its name
// reads as a quantity or money; Int a quantity where its name reads as one; Date and DayText a
// date); elsewhere its name (Qtd, Quant and weights: a quantity; Per, Perc, IPIPER: a
// percentage; Dat, Data: a date) and then the object's format (a date pattern a date; a number
// pattern with places money, without places a quantity), a field without either money where its
// name reads so (Val, Preco, Tot, Vl, Saldo). Codes and document numbers (their width is the
// registry's, not a column size) and texts such as names and addresses are not figures: they may
// wrap where their frame grows.
// The texts of one row (a band's texts overlapping by half the lower one's height) read alike and
// apart: a figure prints at its row's size (its row's largest figure's: a cell shrunk for its
// widest value prints every value small), a caption no smaller than the smallest text beside it;
// no two texts within 1 mm where both print their widest values; figures of one size on one
// baseline; a caption's frame holds its font's full height, descenders too; a figure drawn
// smaller for its widest value reads at 5 pt at least.
#include "reports/tests/report_templates.h"

#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "reports/frame/report_run.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <limits>
#include <map>

// The resources of a static library are linked only when referenced: every set of templates.
static void initTemplateResources()
{
    Q_INIT_RESOURCE(order_lookup_reports);
    Q_INIT_RESOURCE(payables_reports);
    Q_INIT_RESOURCE(debit_credit);
    Q_INIT_RESOURCE(finance_reports);
    Q_INIT_RESOURCE(customer_notes);
    Q_INIT_RESOURCE(customer_debts);
    Q_INIT_RESOURCE(record_sheet);
    Q_INIT_RESOURCE(product_reports);
    Q_INIT_RESOURCE(mail_reports);
    Q_INIT_RESOURCE(quote_reports);
    Q_INIT_RESOURCE(printing_reports);
    Q_INIT_RESOURCE(warranty_reports);
    Q_INIT_RESOURCE(warranty_wide_reports);
    Q_INIT_RESOURCE(bonus_reports);
    Q_INIT_RESOURCE(bonus_wide_reports);
    Q_INIT_RESOURCE(tools);
    Q_INIT_RESOURCE(commission_layouts);
    Q_INIT_RESOURCE(order_reports);
    Q_INIT_RESOURCE(report_templates);
    Q_INIT_RESOURCE(quota_layouts);
    Q_INIT_RESOURCE(customer_reports);
    Q_INIT_RESOURCE(general_templates);
    Q_INIT_RESOURCE(yearly_templates);
}

namespace {

using reports::ReportColumn;

// A template file of the tree: where its resource lies and where its source does.
struct TemplateFile {
    QString resource, source;
};

// Every JSON file the tree's resource lists name (tests aside), with its resource path.
QList<TemplateFile> resourceJsonFiles()
{
    QList<TemplateFile> out;
    const QString root = kqtest::sourceDir();
    for (const QString& top : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (top == u"build" || top.startsWith(u'.') || top == u"fuzz" || top == u"bench")
            continue;
        QDirIterator it(root + u'/' + top, {QStringLiteral("*.qrc")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString qrc = it.next();
            if (qrc.contains(QLatin1String("/tests/")))
                continue;
            QFile f(qrc);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            QXmlStreamReader xml(&f);
            QString prefix;
            while (!xml.atEnd()) {
                if (!xml.readNextStartElement())
                    continue;
                if (xml.name() == u"qresource") {
                    prefix = xml.attributes().value(QLatin1String("prefix")).toString();
                } else if (xml.name() == u"file") {
                    const QString alias = xml.attributes().value(QLatin1String("alias")).toString();
                    const QString file = xml.readElementText();
                    if (!file.endsWith(QLatin1String(".json")))
                        continue;
                    QString res = prefix;
                    if (!res.endsWith(u'/'))
                        res += u'/';
                    res += alias.isEmpty() ? file : alias;
                    out << TemplateFile{u':' + res, QDir(root).relativeFilePath(QFileInfo(qrc).dir().filePath(file))};
                }
            }
        }
    }
    return out;
}

// A template loaded as it prints: an overlay whose base lies in the folder above reads its bases
// from there (the print kinds' sets sit below the order set, their files named alike).
report::Template loadAsPrinted(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QString base = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("base")).toString();
        const QString above = QFileInfo(path).dir().absolutePath().section(u'/', 0, -2);
        if (!base.isEmpty() && QFileInfo::exists(above + u'/' + base))
            return report::loadTemplate(path, above);
    }
    return report::loadTemplate(path);
}

bool isTemplate(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    return root.contains(QLatin1String("bands")) || root.contains(QLatin1String("base"));
}

enum class Figure { None, Money, Quantity, Percent, Date };

bool named(const QString& field, const char* pattern)
{
    return QRegularExpression(QLatin1String(pattern), QRegularExpression::CaseInsensitiveOption).match(field).hasMatch();
}
bool readsAsQuantity(const QString& f) { return named(f, "^(qtd|quant|totpec|q\\d+$|peso|pesuni|pestot)"); }
// an item's SUBTRI is its ST rate; the header's TOTSUBTRI is money
bool readsAsPercent(const QString& f) { return named(f, "^(per|perc|ipiper|percentual)|^(ipi|subtri)$"); }
bool readsAsDate(const QString& f) { return named(f, "^(dat|data)"); }
bool readsAsMoney(const QString& f) { return named(f, "^(val|preco|pre[ctbl]|tot|vl|saldo|v\\d+$)"); }

// What a field prints, from its declared column (null when none) or else its format and name.
Figure figureOf(const QString& field, const ReportColumn* column, const report::DisplayFormat& format)
{
    if (column) {
        switch (column->type) {
        case ReportColumn::Type::Date:
        case ReportColumn::Type::DayText: return Figure::Date;
        case ReportColumn::Type::Money: return Figure::Money;
        case ReportColumn::Type::Decimal:
            if (column->total == ReportColumn::Total::Ratio || readsAsPercent(field))
                return Figure::Percent;
            return readsAsQuantity(field) || !column->format.contains(u'.') ? Figure::Quantity : Figure::Money;
        case ReportColumn::Type::Real:
            if (readsAsQuantity(field))
                return Figure::Quantity;
            return readsAsMoney(field) ? Figure::Money : Figure::Percent;
        case ReportColumn::Type::Int: return readsAsQuantity(field) && !column->code ? Figure::Quantity : Figure::None;
        case ReportColumn::Type::Text:
        case ReportColumn::Type::Flag: return Figure::None;
        }
    }
    if (format.kind == report::DisplayFormat::Kind::Date && !format.isNone())
        return Figure::Date;
    if (readsAsDate(field))
        return Figure::Date;
    if (readsAsPercent(field))
        return Figure::Percent;
    if (readsAsQuantity(field))
        return Figure::Quantity;
    if (format.kind == report::DisplayFormat::Kind::Number && !format.isNone())
        return format.pattern.contains(u'.') ? Figure::Money : Figure::Quantity;
    return readsAsMoney(field) ? Figure::Money : Figure::None;
}

// The column sizes: integer digits of money, quantities and percentages.
constexpr int kMoneyDigits = 15;
constexpr int kQuantityDigits = 7;
constexpr int kPercentDigits = 3;

// The widest text of a figure under its format, every digit an '8' (the test puts the font's
// widest digit in its place).
QString widestText(Figure figure, const report::DisplayFormat& format)
{
    if (figure == Figure::None)
        return {};
    const auto eights = [](QString s) {
        for (QChar& c : s)
            if (c.isDigit())
                c = u'8';
        return s;
    };
    if (figure == Figure::Date) {
        if (format.kind == report::DisplayFormat::Kind::Date && !format.isNone())
            return eights(report::formatDate(QDate(2888, 12, 28), QTime(18, 58, 58), format.pattern));
        return QStringLiteral("88/88/8888");
    }
    const bool number = format.kind == report::DisplayFormat::Kind::Number && !format.isNone();
    const auto print = [&](Money v) { return number ? report::formatNumber(v, format.pattern) : report::Value::number(v).toText(); };
    // one integer digit with the places the format shows (a quantity without a format prints
    // whole), then the integer digits of the column in its place, grouped as the format groups
    QString text = print(figure == Figure::Quantity && !number ? Money::fromInt(8) : Money::fromRaw(88888));
    const bool grouped = print(Money::fromInt(8888)).contains(u'.');
    // money's digits are significant digits, the format's places among them
    const qsizetype comma = text.lastIndexOf(u',');
    const int places = comma < 0 ? 0 : int(std::count_if(text.cbegin() + comma + 1, text.cend(), [](QChar c) { return c.isDigit(); }));
    const int digits = figure == Figure::Money ? kMoneyDigits - places
        : figure == Figure::Quantity           ? kQuantityDigits
                                               : kPercentDigits;
    QString whole(digits, u'8');
    if (grouped)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u'.');
    const qsizetype first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }) - text.cbegin();
    qsizetype end = first;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    text.replace(first, end - first, whole);
    return eights(text);
}

// A column's ordinary values as its format prints them: percentages 5,00, 10,00 and 99,99;
// quantities 1 to 9.999; money 0,01 to 99.999,99. A date has none apart from its widest.
QStringList ordinaryTexts(Figure figure, const report::DisplayFormat& format)
{
    QList<Money> values;
    switch (figure) {
    case Figure::None:
    case Figure::Date: return {};
    case Figure::Percent: values = {Money::fromInt(5), Money::fromInt(10), Money::fromRaw(999900)}; break;
    case Figure::Quantity: values = {Money::fromInt(1), Money::fromInt(9999)}; break;
    case Figure::Money: values = {Money::fromRaw(100), Money::fromRaw(999999900)}; break;
    }
    const bool number = format.kind == report::DisplayFormat::Kind::Number && !format.isNone();
    QStringList out;
    for (Money v : values)
        out << (number ? report::formatNumber(v, format.pattern) : report::Value::number(v).toText());
    return out;
}

// A report template's declared columns, by the dataset they fill.
struct Declared {
    QString dataset;
    reports::ReportColumns columns;
    QHash<QString, QString> totalFormats;
};

// The text alone on a page of its own, as the engine lays out its lines; with `natural`, on a
// line as wide as it needs.
// With `asFigure`, the content is printed as the engine prints a figure (a document's own fitting
// of a figure wider than its cell applies).
report::TextItem layOutAlone(const report::Template& loaded, const report::TextObject& text, bool natural,
                             const QString& content = QString(), bool asContent = false, bool asFigure = false,
                             QFont* drawnFont = nullptr)
{
    report::Template alone;
    alone.page = loaded.page;
    report::Band title(report::BandType::ReportTitle, QStringLiteral("Titulo"));
    title.setHeight(text.geometry().height());
    std::unique_ptr<report::ReportObject> copy = text.clone();
    copy->setGeometry(QRectF(QPointF(0, 0), text.geometry().size()));
    copy->setVisible(true);
    auto& t = static_cast<report::TextObject&>(*copy);
    t.setAutoWidth(natural);
    if (asContent) {
        t.setDataField(QString(), QString());
        t.setFormat(asFigure ? report::DisplayFormat::number(QStringLiteral("#,##0.00")) : report::DisplayFormat{});
        t.setExpressionsEnabled(false);
        t.setText(content);
    }
    title.add(std::move(copy));
    alone.bands.push_back(std::move(title));
    report::Report rep(std::move(alone));
    const report::PreparedReport pages = rep.prepare();
    const auto page = pages.pages.page(0);
    for (const report::DrawItem& item : page->items)
        if (const auto* drawn = std::get_if<report::TextItem>(&item)) {
            if (drawnFont)
                *drawnFont = pages.fontOf(*page, drawn->font);
            return *drawn;
        }
    return report::TextItem{};
}

// The widest digit of a text's font, as the engine measures it.
QChar widestDigit(const report::Template& loaded, const report::TextObject& text)
{
    // an '8' where digits are alike: a figure of zeros reads as the value 0 where it is formatted
    QChar best = u'8';
    double widest = layOutAlone(loaded, text, true, QString(10, best), true).box.width();
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        const report::TextItem drawn = layOutAlone(loaded, text, true, QString(10, QChar(d)), true);
        if (drawn.box.width() > widest) {
            widest = drawn.box.width();
            best = QChar(d);
        }
    }
    return best;
}

// Templates loaded once, by resource path.
std::map<QString, report::Template>& loadedTemplates()
{
    static std::map<QString, report::Template> loaded;
    return loaded;
}

// The engine draws a figure wider than its cell smaller, never under this size.
constexpr double kFloorPoints = 5;

struct TemplateText {
    QString resource, source, bandName, name;
    int band = 0, object = 0;
    QString content; // the widest figure; empty for a caption
    QStringList ordinary; // the figure with its columns' ordinary values
    enum class Kind { Caption, Figure, Text } kind = Kind::Caption;
};

// Every text of every template, with the widest figure it prints; the templates stay loaded as
// their reports format them.
const std::vector<TemplateText>& templateTexts()
{
    static std::vector<TemplateText> out;
    if (!out.empty())
        return out;
    {
        initTemplateResources();
        // the columns of each report template, from the windows that print it
        QHash<QString, Declared> declared;
        for (const auto& [name, def] : reporttests::reportWindows()) {
            QList<reporttests::Printed> printed = reporttests::printedBy(def);
            for (const QStringList& e : reporttests::kChosenElsewhere)
                if (e.at(0) == name)
                    printed << reporttests::Printed{e.at(1), e.at(2), false, {}};
            for (const reporttests::Printed& p : printed)
                if (!declared.contains(p.templatePath))
                    declared.insert(p.templatePath, Declared{p.dataset, p.items ? def.itemColumns : def.columns, p.totalFormats});
        }
        // a base printed only through the templates built on it prints their columns
        for (const QString& path : declared.keys()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString base = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("base")).toString();
            const QString basePath = QFileInfo(path).dir().filePath(base);
            if (!base.isEmpty() && !declared.contains(basePath))
                declared.insert(basePath, declared.value(path));
        }
        loadedTemplates().clear();
        for (const TemplateFile& f : resourceJsonFiles()) {
            if (!QFileInfo::exists(f.resource) || !isTemplate(f.resource))
                continue;
            report::Template tpl;
            try {
                tpl = loadAsPrinted(f.resource);
            } catch (const std::exception&) {
                continue; // everyTemplateLoads names it
            }
            // a report's objects with the formats its columns give them, and the column of each
            std::optional<report::Report> rep;
            QHash<const report::ReportObject*, const ReportColumn*> columnOf;
            const auto d = declared.constFind(f.resource);
            if (d != declared.cend()) {
                rep.emplace(tpl);
                reports::applyColumnFormats(*rep, d->dataset, d->columns, d->totalFormats);
                for (const reports::ColumnObject& c : reports::columnObjects(*rep, d->dataset, d->columns))
                    columnOf.insert(c.object, c.column);
            }
            const report::Template& read = rep ? rep->layout() : tpl;
            for (int b = 0; b < int(read.bands.size()); ++b) {
                const report::Band& band = read.bands[b];
                for (int o = 0; o < int(band.objects().size()); ++o) {
                    const auto* text = dynamic_cast<const report::TextObject*>(band.objects()[o].get());
                    if (!text || text->autoWidth())
                        continue;
                    const ReportColumn* column = columnOf.value(text, nullptr);
                    const auto columnFor = [&](const QString& field) -> const ReportColumn* {
                        if (column)
                            return column;
                        return d != declared.cend() ? d->columns.find(field) : nullptr;
                    };
                    QString content;
                    QStringList ordinary;
                    if (text->isDataBound()) {
                        const Figure fig = figureOf(text->field(), columnFor(text->field()), text->format());
                        content = widestText(fig, text->format());
                        ordinary = ordinaryTexts(fig, text->format());
                        if (content.isEmpty()) {
                            out.push_back({f.resource, f.source, band.name(), text->name(), b, o, {}, {}, TemplateText::Kind::Text});
                            continue;
                        }
                    } else if (text->parsedText().hasExpressions()) {
                        // each bracket its widest figure; a bracket that prints a text makes no figure
                        bool figure = true;
                        QList<QStringList> parts; // each bracket's ordinary values, or the literal
                        bool ordinaryBrackets = false;
                        for (const report::ParsedText::Part& part : text->parsedText().parts()) {
                            if (!part.expr) {
                                content += part.literal;
                                parts << QStringList{part.literal};
                                continue;
                            }
                            const report::expr::Node* root = part.expr->root();
                            if (root && root->kind == report::expr::Node::Kind::Variable) {
                                if (root->variable == report::expr::Variable::Date) {
                                    const report::DisplayFormat dateFormat =
                                        text->format().kind == report::DisplayFormat::Kind::Date ? text->format() : report::DisplayFormat{};
                                    content += widestText(Figure::Date, dateFormat);
                                    parts << QStringList{widestText(Figure::Date, dateFormat)};
                                    continue;
                                }
                                figure = false; // a page number is no column
                                break;
                            }
                            const QList<const report::expr::Node*> fields = part.expr->fields();
                            Figure fig = Figure::None;
                            for (const report::expr::Node* n : fields)
                                if (fig == Figure::None)
                                    fig = figureOf(n->field, columnFor(n->field), text->format());
                            if (fig == Figure::None && root && root->kind == report::expr::Node::Kind::Aggregate && root->isCount)
                                fig = Figure::Quantity;
                            const QString widest = widestText(fig, text->format());
                            if (widest.isEmpty()) {
                                figure = false;
                                break;
                            }
                            content += widest;
                            const QStringList usual = ordinaryTexts(fig, text->format());
                            ordinaryBrackets = ordinaryBrackets || !usual.isEmpty();
                            parts << (usual.isEmpty() ? QStringList{widest} : usual);
                        }
                        if (!figure) {
                            out.push_back({f.resource, f.source, band.name(), text->name(), b, o, {}, {}, TemplateText::Kind::Text});
                            continue;
                        }
                        // the n-th ordinary value of each bracket together, a bracket's last where it has fewer
                        qsizetype count = 0;
                        for (const QStringList& p : parts)
                            count = std::max(count, p.size());
                        for (qsizetype n = 0; ordinaryBrackets && n < count; ++n) {
                            QString one;
                            for (const QStringList& p : parts)
                                one += p.at(std::min(n, p.size() - 1));
                            ordinary << one;
                        }
                    } else if (text->text().trimmed().isEmpty()) {
                        continue;
                    }
                    out.push_back({f.resource, f.source, band.name(), text->name(), b, o, content, ordinary,
                                   content.isEmpty() ? TemplateText::Kind::Caption : TemplateText::Kind::Figure});
                }
            }
            loadedTemplates().insert_or_assign(f.resource, rep ? rep->layout() : tpl);
        }
    }
    return out;
}

// A text as it prints its widest value: its frame's place in its band, and where its ink lies.
struct Laid {
    const TemplateText* entry = nullptr;
    const report::TextObject* object = nullptr;
    report::TextItem drawn;
    QFont font;
    double left = 0, right = 0; // the widest line's edges in the band, by its alignment
};

Laid layOutWidest(const report::Template& loaded, const TemplateText& t)
{
    const auto& text = static_cast<const report::TextObject&>(*loaded.bands[size_t(t.band)].objects()[size_t(t.object)]);
    Laid out;
    out.entry = &t;
    out.object = &text;
    const bool figure = t.kind == TemplateText::Kind::Figure;
    QString content = t.content;
    if (figure)
        content.replace(u'8', widestDigit(loaded, text));
    out.drawn = layOutAlone(loaded, text, false, content, figure, false, &out.font);
    if (figure) {
        const double room = out.drawn.box.width() - 2 * out.drawn.padX;
        if (out.drawn.lines.size() > 1 || out.drawn.widths.value(0) > room + 0.01)
            out.drawn = layOutAlone(loaded, text, false, content, true, true, &out.font);
    }
    const report::TextItem& d = out.drawn;
    double widest = 0;
    for (qsizetype i = 0; i < d.lines.size(); ++i) {
        double w = d.widths.value(i);
        if (w < 0) // not measured where it surely fits: measured alone
            w = layOutAlone(loaded, text, true, d.lines.at(i), true).box.width() - 2 * d.padX;
        widest = std::max(widest, w);
    }
    const double x = text.geometry().left();
    switch (d.hAlign) {
    case report::HAlign::Right: out.left = x + d.box.width() - d.padX - widest; break;
    case report::HAlign::Center: out.left = x + (d.box.width() - widest) / 2; break;
    default: out.left = x + d.padX; break;
    }
    out.right = out.left + widest;
    return out;
}

// The size a figure's widest value holds its cell at: the engine's fitted size, or where even its
// smallest size leaves the figure wider than its room, the size it would need.
double fittedSize(const Laid& l)
{
    const report::TextItem& d = l.drawn;
    const double room = d.box.width() - 2 * d.padX;
    const double w = d.widths.value(0);
    const double size = l.font.pointSizeF();
    if (l.entry->kind != TemplateText::Kind::Figure || d.lines.size() != 1 || w <= room + 0.01)
        return size;
    return std::floor(size * room / w * 100) / 100;
}

// Two texts of one band share a row where they overlap by half the lower one's height.
bool sameRow(const report::TextObject& a, const report::TextObject& b)
{
    const QRectF ga = a.geometry(), gb = b.geometry();
    const double overlap = std::min(ga.bottom(), gb.bottom()) - std::max(ga.top(), gb.top());
    return overlap >= 0.5 * std::min(ga.height(), gb.height()) - 0.01;
}

// The size a band gives a row: its figures' largest. A cell shrunk to fit its widest value
// prints every value small, and a row of them would set its own size: the row's other figures
// show what it reads at.
double rowSize(const std::vector<const report::TextObject*>& figures)
{
    double size = 0;
    for (const report::TextObject* t : figures)
        size = std::max(size, t->font().size);
    return size;
}

// The columns that place a template's text, and a test row for one, named by its file and object.
void textColumns()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("object");
}
// The template and the text the current test row names.
std::pair<const report::Template*, const report::TextObject*> fetchedText()
{
    QFETCH(QString, resource);
    QFETCH(int, band);
    QFETCH(int, object);
    const report::Template& loaded = loadedTemplates().at(resource);
    return {&loaded, &static_cast<const report::TextObject&>(*loaded.bands[size_t(band)].objects()[size_t(object)])};
}
QTestData& textRow(const TemplateText& t)
{
    return QTest::newRow(qPrintable(t.source + u' ' + (t.name.isEmpty() ? t.bandName : t.name))) << t.resource << t.band << t.object;
}

// A band laid out alone, its growing text `grower` given `lines` lines and every other value a
// short one that grows nothing: where each visible object's frame lands (null where hidden).
std::vector<std::optional<QRectF>> layOutGrown(const report::Template& loaded, int bandIndex, int grower, int lines)
{
    const report::Band& source = loaded.bands[size_t(bandIndex)];
    report::Template alone;
    alone.page = loaded.page;
    report::Band band(report::BandType::ReportTitle, QStringLiteral("Titulo"));
    band.setHeight(source.height());
    for (int o = 0; o < int(source.objects().size()); ++o) {
        std::unique_ptr<report::ReportObject> copy = source.objects()[size_t(o)]->clone();
        if (o == grower)
            copy->setVisible(true);
        if (auto* t = dynamic_cast<report::TextObject*>(copy.get())) {
            const bool value = t->isDataBound() || t->parsedText().hasExpressions();
            if (o == grower || value) {
                t->setDataField(QString(), QString());
                t->setFormat(report::DisplayFormat{});
                t->setExpressionsEnabled(false);
                QStringList words;
                for (int i = 0; i < (o == grower ? lines : 1); ++i)
                    words << QStringLiteral("Linha");
                t->setText(o == grower ? words.join(u'\n') : QStringLiteral("1"));
            }
        } else if (auto* bound = dynamic_cast<report::DataBinding*>(copy.get())) {
            bound->setDataField(QString(), QString());
        }
        band.add(std::move(copy));
    }
    alone.bands.push_back(std::move(band));
    report::Report rep(std::move(alone));
    const report::PreparedReport pages = rep.prepare();
    const auto page = pages.pages.page(0);
    std::vector<std::optional<QRectF>> out(source.objects().size());
    size_t at = 0;
    for (int o = 0; o < int(source.objects().size()); ++o) {
        if (!(o == grower || source.objects()[size_t(o)]->isVisible()) || at >= page->items.size())
            continue;
        std::visit([&](const auto& it) {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, report::LineItem>)
                out[size_t(o)] = QRectF(it.line.p1(), it.line.p2()).normalized();
            else
                out[size_t(o)] = it.box;
        }, page->items[at++]);
    }
    return out;
}


// The longest value each text column stores, by column name: the schema catalogue's widest
// CHAR/VARCHAR of that name over every table.
const QHash<QString, int>& textLengths()
{
    static QHash<QString, int> out;
    if (!out.isEmpty())
        return out;
    static const QRegularExpression text(QStringLiteral("^(VAR)?CHAR\\((\\d+)\\)"), QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(kqtest::sourceDir() + QStringLiteral("/data/schema"), {QStringLiteral("*.json")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue c : QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("columns")).toArray()) {
            const QRegularExpressionMatch m = text.match(c[QLatin1String("type")].toString());
            if (!m.hasMatch())
                continue;
            const QString name = c[QLatin1String("name")].toString().toUpper();
            out[name] = std::max(out.value(name), m.captured(2).toInt());
        }
    }
    return out;
}

// A shown data text of a template (a field, not an expression).
bool shownField(const TemplateText& t)
{
    const report::ReportObject& o = *loadedTemplates().at(t.resource).bands[size_t(t.band)].objects()[size_t(t.object)];
    const auto* text = dynamic_cast<const report::TextObject*>(&o);
    return t.kind == TemplateText::Kind::Text && text && text->isVisible() && text->isDataBound();
}

// The longest value a field stores: its catalogue column's length; a name the query gives a
// column of its own (no table's) as long as a long name or address.
int longestOf(const QString& field)
{
    constexpr int kAliasLength = 100;
    const int length = textLengths().value(field.toUpper());
    return length > 0 ? length : kAliasLength;
}

// A value of `length` characters in words of a name or an address, the last one cut short.
QString longestWords(int length)
{
    static const QString words = QStringLiteral("JOSÉ MARIA DOS SANTOS COMÉRCIO DE CONFECÇÕES LTDA AVENIDA BRIGADEIRO "
                                                "WASHINGTON LUÍS MEZANINO ");
    QString out;
    while (out.size() < length)
        out += words;
    out.truncate(length);
    return out;
}

// A band laid out alone with each of `longest` (its texts by object) holding its value and
// every other value a short one: what each visible object prints (null where hidden).
std::vector<std::optional<report::DrawItem>> layOutLongest(const report::Template& loaded, int bandIndex,
                                                           const QHash<int, QString>& longest)
{
    const report::Band& source = loaded.bands[size_t(bandIndex)];
    report::Template alone;
    alone.page = loaded.page;
    report::Band band(report::BandType::ReportTitle, QStringLiteral("Titulo"));
    band.setHeight(source.height());
    QStringList fields;
    QVariantList values;
    for (int o = 0; o < int(source.objects().size()); ++o) {
        std::unique_ptr<report::ReportObject> copy = source.objects()[size_t(o)]->clone();
        if (auto* t = dynamic_cast<report::TextObject*>(copy.get())) {
            if (longest.contains(o)) {
                // still a data text, as the engine prints one
                fields << QStringLiteral("F%1").arg(o);
                values << longest.value(o);
                t->setDataField(QStringLiteral("Longo"), fields.back());
                t->setFormat(report::DisplayFormat{});
            } else if (t->isDataBound() || t->parsedText().hasExpressions()) {
                t->setDataField(QString(), QString());
                t->setFormat(report::DisplayFormat{});
                t->setExpressionsEnabled(false);
                t->setText(QStringLiteral("1"));
            }
        } else if (auto* bound = dynamic_cast<report::DataBinding*>(copy.get())) {
            bound->setDataField(QString(), QString());
        }
        band.add(std::move(copy));
    }
    alone.bands.push_back(std::move(band));
    report::MemoryDataset data(fields);
    data.addRow(values);
    data.setCurrentRow(0);
    report::Report rep(std::move(alone));
    rep.setDataset(QStringLiteral("Longo"), &data);
    const report::PreparedReport pages = rep.prepare();
    std::vector<std::optional<report::DrawItem>> out(source.objects().size());
    size_t at = 0;
    for (size_t p = 0; p < pages.pages.size(); ++p) {
        const auto page = pages.pages.page(p);
        for (const report::DrawItem& item : page->items) {
            while (at < out.size() && !source.objects()[at]->isVisible())
                ++at;
            if (at < out.size())
                out[at++] = item;
        }
    }
    return out;
}

QRectF boxOf(const report::DrawItem& item)
{
    return std::visit([](const auto& it) -> QRectF {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, report::LineItem>)
            return QRectF(it.line.p1(), it.line.p2()).normalized();
        else
            return it.box;
    }, item);
}
} // namespace

class TestTemplateFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initTemplateResources(); }

    // Every template the tree's resource lists hold is in the program and loads as printed.
    void everyTemplateLoads()
    {
        initTemplateResources();
        QStringList missing, refused;
        for (const TemplateFile& f : resourceJsonFiles()) {
            if (!QFileInfo::exists(f.resource)) {
                missing << f.source;
                continue;
            }
            if (!isTemplate(f.resource))
                continue;
            try {
                loadAsPrinted(f.resource);
            } catch (const std::exception& e) {
                refused << f.source + QStringLiteral(": ") + QString::fromUtf8(e.what());
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("fora dos recursos lidos aqui: ") + missing.join(u' ')));
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QStringLiteral("; "))));
    }

    void textsFit_data()
    {
        textColumns();
        QTest::addColumn<QString>("content");
        for (const TemplateText& t : templateTexts())
            if (t.kind != TemplateText::Kind::Text)
                textRow(t) << t.content;
    }
    // The texts of one row read alike and apart: every one at the size its band gives the row,
    // none within 1 mm of its neighbour when both print their widest values, its figures on one
    // baseline; a caption's frame holds its font's full height, descenders too.
    void rowsRead_data()
    {
        QTest::addColumn<QString>("resource");
        QStringList seen;
        for (const TemplateText& t : templateTexts())
            if (!seen.contains(t.resource)) {
                seen << t.resource;
                QTest::newRow(qPrintable(t.source)) << t.resource;
            }
    }
    void rowsRead()
    {
        QFETCH(QString, resource);
        const report::Template& loaded = loadedTemplates().at(resource);
        std::map<int, std::vector<const TemplateText*>> byBand;
        for (const TemplateText& t : templateTexts())
            if (t.resource == resource)
                byBand[t.band].push_back(&t);
        QStringList small, close, cut, tiny, offBaseline;
        const auto objectOf = [&](const TemplateText* t) -> const report::TextObject& {
            return static_cast<const report::TextObject&>(*loaded.bands[size_t(t->band)].objects()[size_t(t->object)]);
        };
        const auto nameOf = [](const TemplateText* t) { return t->name.isEmpty() ? t->bandName : t->name; };
        for (const auto& [band, texts] : byBand) {
            std::vector<Laid> laid;
            for (const TemplateText* t : texts)
                if (t->kind != TemplateText::Kind::Text)
                    laid.push_back(layOutWidest(loaded, *t));
            // every figure at its row's size; a caption no smaller than the smallest text beside it
            for (const TemplateText* t : texts) {
                if (t->kind == TemplateText::Kind::Text)
                    continue;
                const report::TextObject& self = objectOf(t);
                std::vector<const report::TextObject*> figures;
                double smallest = std::numeric_limits<double>::infinity();
                for (const TemplateText* u : texts)
                    if (u != t && sameRow(self, objectOf(u))) {
                        if (u->kind == TemplateText::Kind::Figure)
                            figures.push_back(&objectOf(u));
                        smallest = std::min(smallest, objectOf(u).font().size);
                    }
                const double size = t->kind == TemplateText::Kind::Figure ? rowSize(figures)
                                    : std::isinf(smallest)                  ? 0
                                                                            : smallest;
                if (self.font().size < size - 0.01)
                    small << QStringLiteral("%1 %2 pt na linha de %3 pt").arg(nameOf(t)).arg(self.font().size).arg(size);
            }
            for (const Laid& a : laid) {
                const report::TextItem& d = a.drawn;
                const double lh = d.lineHeight;
                if (a.entry->kind == TemplateText::Kind::Caption) {
                    const QFontMetricsF fm(a.font);
                    const double descent = fm.descent() * lh / fm.lineSpacing();
                    const double textH = d.lines.size() * lh;
                    double y = d.padY;
                    if (d.vAlign == report::VAlign::Center) y = (d.box.height() - textH) / 2;
                    else if (d.vAlign == report::VAlign::Bottom) y = d.box.height() - d.padY - textH;
                    const double bottom = y + (d.lines.size() - 1) * lh + d.ascent + descent;
                    if (y < -0.01 || bottom > d.box.height() + 0.01)
                        cut << QStringLiteral("%1 \"%2\": %3 de altura, pede %4").arg(nameOf(a.entry), a.object->text())
                                      .arg(d.box.height()).arg(bottom - std::min(0.0, y), 0, 'f', 1);
                } else if (const double size = fittedSize(a); size < kFloorPoints - 0.01) {
                    tiny << QStringLiteral("%1 \"%2\" a %3 pt").arg(nameOf(a.entry), a.entry->content).arg(size, 0, 'f', 2);
                }
            }
            // figures of one size in a row print on its baseline
            const auto baseline = [](const Laid& l) {
                const report::TextItem& d = l.drawn;
                double y = d.padY;
                if (d.vAlign == report::VAlign::Center) y = (d.box.height() - d.lineHeight) / 2;
                else if (d.vAlign == report::VAlign::Bottom) y = d.box.height() - d.padY - d.lineHeight;
                return l.object->geometry().top() + y + d.ascent;
            };
            for (size_t i = 0; i < laid.size(); ++i)
                for (size_t j = i + 1; j < laid.size(); ++j) {
                    const Laid &a = laid[i], &b = laid[j];
                    if (a.entry->kind != TemplateText::Kind::Figure || b.entry->kind != TemplateText::Kind::Figure ||
                        a.object->font().size != b.object->font().size || !sameRow(*a.object, *b.object))
                        continue;
                    if (std::abs(baseline(a) - baseline(b)) > report::mm(0.3))
                        offBaseline << QStringLiteral("%1 e %2 a %3 mm").arg(nameOf(a.entry), nameOf(b.entry))
                                           .arg((baseline(b) - baseline(a)) / report::kUnitsPerMm, 0, 'f', 2);
                }
            for (size_t i = 0; i < laid.size(); ++i)
                for (size_t j = 0; j < laid.size(); ++j) {
                    const Laid &a = laid[i], &b = laid[j];
                    if (i == j || !sameRow(*a.object, *b.object) || a.left > b.left)
                        continue;
                    // a figure too wide for its cell even at the engine's smallest size runs past
                    // it: the floor's fault, the gap is held once its cell holds it
                    const auto pastItsCell = [](const Laid& l) {
                        return l.entry->kind == TemplateText::Kind::Figure && fittedSize(l) < kFloorPoints - 0.01 &&
                               l.drawn.widths.value(0) > l.drawn.box.width() - 2 * l.drawn.padX + 0.01;
                    };
                    if (pastItsCell(a) || pastItsCell(b))
                        continue;
                    if (b.left - a.right < report::mm(1) - 0.01)
                        close << QStringLiteral("%1 e %2 a %3 mm").arg(nameOf(a.entry), nameOf(b.entry))
                                      .arg((b.left - a.right) / report::kUnitsPerMm, 0, 'f', 2);
                }
        }
        const auto hold = [](const QStringList& faults, const char* rule) {
            QVERIFY2(faults.isEmpty(), qPrintable(QLatin1String(rule) + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        };
        hold(small, "ao tamanho da linha");
        hold(close, "a 1 mm do vizinho");
        hold(offBaseline, "na linha de base");
        hold(cut, "legenda inteira");
        hold(tiny, "a 5 pt ao menos");
    }

    // A figure's ordinary values print at its cell's own size, the row's: the engine's fit is for
    // the widest values alone.
    void ordinaryValuesAtTheirSize_data()
    {
        textColumns();
        QTest::addColumn<QStringList>("values");
        for (const TemplateText& t : templateTexts())
            if (t.kind == TemplateText::Kind::Figure)
                textRow(t) << t.ordinary;
    }
    void ordinaryValuesAtTheirSize()
    {
        QFETCH(QStringList, values);
        const auto [loadedAt, textAt] = fetchedText();
        const report::Template& loaded = *loadedAt;
        const report::TextObject& text = *textAt;
        QStringList fitted;
        for (const QString& value : values) {
            QFont drawnFont;
            const report::TextItem drawn = layOutAlone(loaded, text, false, value, true, true, &drawnFont);
            const report::TextItem plain = layOutAlone(loaded, text, false, value, true);
            const double room = drawn.box.width() - 2 * drawn.padX;
            if (drawn.lines.size() != 1 || drawn.widths.value(0) > room + 0.01 || drawn.font != plain.font)
                fitted << QStringLiteral("\"%1\" a %2 pt (%3 mm de largura, pede %4)")
                              .arg(value)
                              .arg(drawnFont.pointSizeF(), 0, 'f', 2)
                              .arg(text.geometry().width() / report::kUnitsPerMm, 0, 'f', 2)
                              .arg(layOutAlone(loaded, text, true, value, true).box.width() / report::kUnitsPerMm, 0, 'f', 2);
        }
        QVERIFY2(fitted.isEmpty(), qPrintable(QStringLiteral("%1 pt: ").arg(text.font().size) + fitted.join(QStringLiteral("; "))));
    }

    // A text grown by one to three lines moves what lies below it row by row: every row keeps
    // its texts on one baseline, and the grown text's own row stays where it stood.
    void grownTextsKeepRows_data()
    {
        textColumns();
        QStringList seen;
        for (const TemplateText& t : templateTexts()) {
            if (seen.contains(t.resource))
                continue;
            seen << t.resource;
            const report::Template& loaded = loadedTemplates().at(t.resource);
            for (int b = 0; b < int(loaded.bands.size()); ++b)
                for (int o = 0; o < int(loaded.bands[size_t(b)].objects().size()); ++o)
                    if (const auto* text = dynamic_cast<const report::TextObject*>(loaded.bands[size_t(b)].objects()[size_t(o)].get());
                        text && text->grows() && !text->autoWidth())
                        QTest::newRow(qPrintable(t.source + u' ' + (text->name().isEmpty() ? loaded.bands[size_t(b)].name() : text->name())))
                            << t.resource << b << o;
        }
    }
    void grownTextsKeepRows()
    {
        QFETCH(QString, resource);
        QFETCH(int, band);
        QFETCH(int, object);
        const report::Template& loaded = loadedTemplates().at(resource);
        const report::Band& source = loaded.bands[size_t(band)];
        const auto& grower = static_cast<const report::TextObject&>(*source.objects()[size_t(object)]);
        // the lines its frame holds, from one line laid out alone
        const report::TextItem one = layOutAlone(loaded, grower, false, QStringLiteral("Linha"), true);
        const int held = std::max(1, int((grower.geometry().height() - 2 * one.padY) / one.lineHeight + 0.01));
        QStringList uneven;
        for (int more = 1; more <= 3; ++more) {
            const std::vector<std::optional<QRectF>> placed = layOutGrown(loaded, band, object, held + more);
            const auto shiftOf = [&](int o) { return placed[size_t(o)]->top() - source.objects()[size_t(o)]->geometry().top(); };
            if (placed[size_t(object)] && std::abs(placed[size_t(object)]->height() - grower.geometry().height()) < 0.01)
                uneven << QStringLiteral("%1 não cresceu com %2 linhas").arg(grower.name()).arg(held + more);
            for (int a = 0; a < int(source.objects().size()); ++a)
                for (int b = a + 1; b < int(source.objects().size()); ++b) {
                    const auto* ta = dynamic_cast<const report::TextObject*>(source.objects()[size_t(a)].get());
                    const auto* tb = dynamic_cast<const report::TextObject*>(source.objects()[size_t(b)].get());
                    if (!ta || !tb || !placed[size_t(a)] || !placed[size_t(b)] || !sameRow(*ta, *tb))
                        continue;
                    // a cell beside several rows stands in none of them
                    if (std::abs(ta->geometry().top() - tb->geometry().top()) >=
                        0.5 * std::min(ta->geometry().height(), tb->geometry().height()))
                        continue;
                    if (std::abs(shiftOf(a) - shiftOf(b)) > 0.01)
                        uneven << QStringLiteral("%1 +%2 linhas: %3 desce %4 mm, %5 %6 mm")
                                      .arg(grower.name()).arg(more).arg(ta->name())
                                      .arg(shiftOf(a) / report::kUnitsPerMm, 0, 'f', 2).arg(tb->name())
                                      .arg(shiftOf(b) / report::kUnitsPerMm, 0, 'f', 2);
                }
        }
        uneven.removeDuplicates();
        QVERIFY2(uneven.isEmpty(), qPrintable(uneven.join(QStringLiteral("; "))));
    }


    // Every data text of a band at its column's longest value at once (the catalogue's length,
    // in words): every word prints, on lines its grown cell holds, and no text it pushed lands on
    // a neighbour it stood clear of. A page footer's texts keep their frame (its height is kept
    // free on every page before it is laid out), and so do a label sheet's (labels of one size).
    void longestTextsWhole_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("band");
        QSet<QString> seen;
        for (const TemplateText& t : templateTexts()) {
            const QString key = t.resource + u'#' + QString::number(t.band);
            if (seen.contains(key) || !shownField(t))
                continue;
            seen.insert(key);
            const report::Template& loaded = loadedTemplates().at(t.resource);
            const report::Band& b = loaded.bands[size_t(t.band)];
            if (b.type() == report::BandType::PageFooter || loaded.page.columns > 1)
                continue;
            QTest::newRow(qPrintable(t.source + u' ' + t.bandName)) << t.resource << t.band;
        }
    }
    void longestTextsWhole()
    {
        QFETCH(QString, resource);
        QFETCH(int, band);
        const report::Template& loaded = loadedTemplates().at(resource);
        const report::Band& source = loaded.bands[size_t(band)];
        QHash<int, QString> longest;
        for (const TemplateText& t : templateTexts())
            if (t.resource == resource && t.band == band && shownField(t)) {
                const auto& text = static_cast<const report::TextObject&>(*source.objects()[size_t(t.object)]);
                longest.insert(t.object, longestWords(longestOf(text.field())));
            }
        QVERIFY(!longest.isEmpty());
        const std::vector<std::optional<report::DrawItem>> laid = layOutLongest(loaded, band, longest);
        const auto nameOf = [&](int o) {
            const report::ReportObject& obj = *source.objects()[size_t(o)];
            return obj.name().isEmpty() ? QString::number(o) : obj.name();
        };
        QStringList faults;
        for (auto it = longest.cbegin(); it != longest.cend(); ++it) {
            const int o = it.key();
            const auto& text = static_cast<const report::TextObject&>(*source.objects()[size_t(o)]);
            const report::TextItem* d = laid[size_t(o)] ? std::get_if<report::TextItem>(&*laid[size_t(o)]) : nullptr;
            const QString what = QStringLiteral("%1 (%2, %3 caracteres)").arg(nameOf(o), text.field()).arg(it.value().size());
            if (!d) {
                faults << what + QStringLiteral(" não foi impresso");
                continue;
            }
            QString printed = d->lines.join(QString()), stored = it.value();
            printed.remove(u' ');
            stored.remove(u' ');
            if (printed != stored)
                faults << what + QStringLiteral(" imprime \"%1\"").arg(d->lines.join(u'|'));
            const double room = d->box.width() - 2 * d->padX;
            double widest = 0;
            for (qsizetype i = 0; i < d->lines.size(); ++i)
                widest = std::max(widest, d->widths.value(i) < 0 ? 0 : d->widths.value(i));
            const double need = d->lines.size() * d->lineHeight + 2 * d->padY;
            // a line is broken where its ink fits: its last glyph's side bearing may pass the room
            if (widest > room + 0.1 * d->lineHeight || (d->lines.size() > 1 && need > d->box.height() + 0.01))
                faults << what + QStringLiteral(" cortado: %1 linhas de até %2 em %3 x %4")
                                     .arg(d->lines.size()).arg(widest, 0, 'f', 1).arg(room, 0, 'f', 1).arg(d->box.height(), 0, 'f', 1);
        }
        // texts that stood clear of each other stay clear, the grown ones and those they pushed
        const auto textAt = [&](int o) { return laid[size_t(o)] && std::holds_alternative<report::TextItem>(*laid[size_t(o)]); };
        for (int a = 0; a < int(source.objects().size()); ++a)
            for (int b = a + 1; b < int(source.objects().size()); ++b) {
                if (!textAt(a) || !textAt(b) ||
                    !source.objects()[size_t(a)]->geometry().intersected(source.objects()[size_t(b)]->geometry()).isEmpty())
                    continue;
                const QRectF now = boxOf(*laid[size_t(a)]).intersected(boxOf(*laid[size_t(b)]));
                if (now.width() > 0.01 && now.height() > 0.01)
                    faults << QStringLiteral("%1 cobre %2").arg(nameOf(a), nameOf(b));
            }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void textsFit()
    {
        QFETCH(QString, content);
        const auto [loadedAt, textAt] = fetchedText();
        const report::Template& loaded = *loadedAt;
        const report::TextObject& text = *textAt;
        const bool figure = !content.isEmpty();
        if (figure) {
            const QChar digit = widestDigit(loaded, text);
            content.replace(u'8', digit);
        }
        const report::TextItem drawn = layOutAlone(loaded, text, false, content, figure);
        QVERIFY(!drawn.lines.isEmpty());
        const double room = drawn.box.width() - 2 * drawn.padX;
        const double widest = *std::max_element(drawn.widths.cbegin(), drawn.widths.cend());
        // a figure on one line; a caption on the lines the frame holds (one at least: a frame
        // lower than its font is not cut)
        const qsizetype held =
            figure ? 1 : std::max(1, int((drawn.box.height() - 2 * drawn.padY) / drawn.lineHeight + 0.01));
        const bool fits = widest <= room + 0.01 && drawn.lines.size() <= held;
        // The engine draws a figure wider than its cell in a smaller size of its font, on a
        // document laid out whole as on a report's page drawn alone: the cell keeps a size its
        // usual figures read at, and the widest one still prints whole on one line inside it.
        if (!fits && figure) {
            const report::TextItem fitted = layOutAlone(loaded, text, false, content, true, true);
            if (fitted.lines.size() == 1 && fitted.widths.value(0) <= room + 0.01 && fitted.font != drawn.font)
                return;
        }
        if (!fits)
            QFAIL(qPrintable(QStringLiteral("\"%1\" (%2 pt): %3 de largura, pede %4")
                                 .arg(figure ? content : text.text())
                                 .arg(text.font().size)
                                 .arg(text.geometry().width())
                                 .arg(layOutAlone(loaded, text, true, content, figure).box.width(), 0, 'f', 1)));
    }
};

KQ_REGISTER_TEST(TestTemplateFit, "test_template_fit");
#include "test_template_fit.moc"
