#include "platform/report/report.h"

#include "platform/core/fonts.h"
#include "platform/report/code128.h"
#include "platform/report/report_error.h"
#include "platform/report/text_map.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <QScopeGuard>
#include <QSet>
#include <QVarLengthArray>
#include <mutex>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace report {

namespace {

// [TotalPages#] is unknown until the last page is laid out; it prints this mark meanwhile.
const QChar kTotalPagesMark(0xE000);

std::atomic<quint64> g_epoch{0};

// Text is measured at 96 dpi, so a report lays out the same on every device.
const QPaintDevice* measureDevice()
{
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = qRound(96 / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &img;
}

void translate(DrawItem& item, double dx, double dy)
{
    std::visit([&](auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, LineItem>) {
            it.line.translate(dx, dy);
        } else {
            it.box.translate(dx, dy);
            if constexpr (std::is_same_v<T, ImageItem>) it.target.translate(dx, dy);
            if constexpr (std::is_same_v<T, BarcodeItem>) it.bars.translate(dx, dy);
        }
    }, item);
}

double itemTop(const DrawItem& item)
{
    return std::visit([](const auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, LineItem>) return std::min(it.line.y1(), it.line.y2());
        else return it.box.top();
    }, item);
}

double itemBottom(const DrawItem& item)
{
    return std::visit([](const auto& it) {
        using T = std::decay_t<decltype(it)>;
        if constexpr (std::is_same_v<T, LineItem>) return std::max(it.line.y1(), it.line.y2());
        else return it.box.bottom();
    }, item);
}

// What a font's texts measure at 96 dpi, kept with the font from one report to the next: the
// words of descriptions, units and amounts, the item numbers and codes broken in narrow
// columns, come back print after print.
struct FontWidths {
    TextMap<double> texts;
    std::array<double, 256> latin1;  // single characters, -1 until measured
    // Paragraphs a text layout broke, by text, each at the widths it was broken to.
    struct Broken {
        double width;
        bool measured;
        QStringList lines;
        QVector<double> widths;
    };
    TextMap<std::vector<Broken>> broken;
    size_t brokenCount = 0;
    FontWidths() { latin1.fill(-1); }
};

// Calls `fn` with each paragraph of the text: a line end closes one, be it \n, \r\n or \r.
template <typename Fn>
void eachParagraph(QStringView text, Fn&& fn)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        fn(text.mid(from, i - from));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    fn(text.mid(from));
}

// An object of a band where the band's rows put it: grown by its text, moved by what grew above.
struct Placed {
    const ReportObject* o;
    QRectF g;
    double grown = 0;
    double shift = 0;
};

// Texts that stand on one row: overlapping by half the lower one's height and starting within
// it (a tall cell beside several rows is in none of them).
bool oneRow(const Placed& a, const Placed& b)
{
    if (a.o->kind() != ReportObject::Kind::Text || b.o->kind() != ReportObject::Kind::Text ||
        a.o->stretchesToBand() || b.o->stretchesToBand())
        return false;
    const double half = 0.5 * std::min(a.g.height(), b.g.height());
    const double overlap = std::min(a.g.bottom(), b.g.bottom()) - std::max(a.g.top(), b.g.top());
    return half > 0 && overlap >= half - 0.01 && std::abs(a.g.top() - b.g.top()) < half;
}

// Objects below a growing object move down with it (and with whatever it pushed), and a row
// moves whole: what stands beside a pushed text moves with it, while what stands beside the
// growing text stays. Each is left where it prints, and the band's height comes back.
template <typename Objs>
double settle(Objs& objs, double height)
{
    // from the top down, those at the same height in the band's order
    QVarLengthArray<qsizetype, 64> order(objs.size());
    for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype c) {
        const double ta = objs[a].g.top(), tc = objs[c].g.top();
        return ta < tc || (ta == tc && a < c);
    });
    // the rows' texts, asked for only once something was pushed
    std::optional<std::vector<QVarLengthArray<qsizetype, 16>>> rows;
    const auto rowOf = [&](qsizetype i) -> const QVarLengthArray<qsizetype, 16>& {
        if (!rows) {
            rows.emplace(size_t(objs.size()));
            for (qsizetype a = 0; a < objs.size(); ++a)
                for (qsizetype c = a + 1; c < objs.size(); ++c)
                    if (oneRow(objs[a], objs[c])) {
                        (*rows)[size_t(a)].append(c);
                        (*rows)[size_t(c)].append(a);
                    }
        }
        return (*rows)[size_t(i)];
    };
    // only what grew or moved moves what lies below it; a row pushed at one of its texts moves
    // whole: a text read before the one of its row pushed lowest goes down on another pass, and
    // what lies below it with it
    QVarLengthArray<qsizetype, 16> moved;
    for (bool uneven = true; uneven;) {
        moved.clear();
        for (const qsizetype oi : order) {
            Placed& o = objs[oi];
            if (o.o->shifts()) {
                double shift = o.shift;
                for (const qsizetype pj : moved) {
                    const Placed& p = objs[pj];
                    const bool above = p.g.bottom() <= o.g.top() + 0.5;
                    const bool overlap = p.g.left() < o.g.right() && o.g.left() < p.g.right();
                    if (above && overlap)
                        shift = std::max(shift, p.shift + p.grown);
                }
                if (!moved.isEmpty())
                    for (const qsizetype pj : rowOf(oi))
                        if (objs[pj].o->shifts())
                            shift = std::max(shift, objs[pj].shift);
                o.shift = shift;
            }
            if (o.grown > 0 || o.shift > 0)
                moved.append(oi);
        }
        uneven = false;
        if (rows)
            for (qsizetype i = 0; i < objs.size() && !uneven; ++i)
                if (objs[i].o->shifts())
                    for (const qsizetype pj : (*rows)[size_t(i)])
                        if (objs[pj].o->shifts() && objs[pj].shift > objs[i].shift + 0.001)
                            uneven = true;
    }
    for (Placed& o : objs) {
        o.g.translate(0, o.shift);
        o.g.setHeight(o.g.height() + o.grown);
        if (o.grown > 0 || o.shift > 0)
            height = std::max(height, o.g.bottom());
    }
    return height;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The layout engine: one run of prepare().

// Where a page's layout may resume: the top of the last row begun before the page began, with
// everything the layout carries from row to row. Taken by the count pass.
struct ResumePoint {
    size_t section = 0;
    int row = 0;                // 1-based row of the section's data band
    std::vector<Value> keys;    // the row's group keys
    std::vector<std::pair<Money, qint64>> sums;  // every aggregate's sum and count
    int pageNo = 0, pageColumn = 0;
    double y = 0, flowTop = 0, bottom = 0;
};

class Engine : public expr::Context {
public:
    // Whole: every page laid out and kept. Count: the page breaks alone, nothing kept. Draw: the
    // pages from..to (1-based) made into items and handed to `sink`, the others only counted.
    enum class Pass { Whole, Count, Draw };
    using Sink = std::function<void(int page, PreparedPage& items)>;

    explicit Engine(Report& r)
        : r_(r), t_(r.tpl_), epoch_(++g_epoch),
          printDate_(r.printDate_.isValid() ? r.printDate_ : QDate::currentDate()) {}
    // fonts: in a Draw pass, how many fonts the count pass's report holds; a font made beyond
    // them goes with the page that uses it.
    Engine(Report& r, Pass pass, int from = 0, int to = 0, int total = 0, Sink sink = {}, int fonts = -1) : Engine(r)
    {
        pass_ = pass;
        from_ = from;
        to_ = to;
        total_ = total;
        sink_ = std::move(sink);
        sharedFonts_ = fonts;
    }

    using Resume = ResumePoint;

    PreparedReport run();
    int pagesCounted() const { return counted_; }
    // Count pass: each page's resume point, or nothing where it is laid out from the start.
    std::vector<std::optional<Resume>> takeResumes() { return std::move(resumes_); }
    // Draw pass: start there instead of at the report's beginning.
    void resumeAt(const Resume& r) { resumeAt_ = r; }
    // `figure`, when given, tells whether the text shows one number or date (see isFigure).
    QString textOf(const TextObject& o, bool* figure = nullptr);

    // expr::Context
    Dataset* dataset(const QString& name) override { return r_.dataset(name); }
    Value variable(expr::Variable v) override;
    Value aggregate(const expr::Node& node) override;

private:
    struct Laid {
        double height = 0;
        std::vector<DrawItem> items;
        std::vector<int> pending;  // items that print [TotalPages#]
        bool sketch = false;       // only its height, on a page nobody looks at
    };
    // The last page wanted has been drawn.
    struct Finished {};
    struct Section {
        Band* master = nullptr;
        std::vector<Band*> groups;   // outer first
        std::vector<Band*> footers;  // one per group, null where it has none
    };
    struct Aggregate {
        const expr::Node* node = nullptr;
        const Band* over = nullptr;   // the data band it runs over
        Money sum;
        qint64 count = 0;
        bool perPage = false;         // shown in the page header or footer, reset on each page
    };
    struct FontRef {
        int index;
        const QFontMetricsF* metrics;
        double lineSpacing, ascent;
    };
    struct FontMeasure {
        std::unique_ptr<QFontMetricsF> metrics;
        double lineSpacing, ascent;
        std::shared_ptr<FontWidths> widths;
    };

    [[noreturn]] void fail(const QString& what, const QString& object) const
    {
        throw ReportError(QStringLiteral("Erro no modelo de relatório \"%1\", objeto %2: %3.").arg(t_.file, object, what));
    }

    // Pages and flow.
    void startPage();
    void finishPage();
    void advanceFlow();
    double flowX() const;
    void put(Laid& laid, double x, double y);
    void place(Band& band, Laid& laid, bool inColumns, double extra);
    static Laid splitAt(Laid& laid, double room);
    void printFixed(Band* band);
    void flushLine();

    // Bands.
    void callHooks(Band& b);
    Laid layout(Band& b);
    // True while the page being laid out is one whose items are wanted.
    bool drawing() const { return pass_ == Pass::Whole || (pass_ == Pass::Draw && pageNo_ >= from_ && pageNo_ <= to_); }
    // The height of a band on a page nobody looks at, from the lines of its growing texts alone,
    // as layout() would give it; nothing where only a whole layout tells (a barcode whose notice
    // the run must give, band columns, a text whose width is its own), or before the band has
    // been laid out whole once in this run so its fields are checked.
    std::optional<double> sketchHeight(const Band& b);
    void putTotal(DrawItem& item, const QString& total);
    void printSection(Section& s, const Resume* from = nullptr);
    void printRow(Section& s, bool endsSection, int closeFrom, bool more);
    void openGroups(Section& s, int from);
    void closeGroups(Section& s, int from);
    double footersHeight(Section& s, int closeFrom, bool more);
    std::vector<Value> groupKeys(Section& s);

    // Objects.
    FontRef font(const FontInfo& fi);
    // `exact`: every line's width measured; otherwise a line that surely fits is left
    // unmeasured (width -1) and the painter aligns it.
    // `leftAligned`: a broken line that surely fits needs no width either.
    void wrap(const QString& text, const FontRef& f, double width, bool wordWrap, bool exact, bool leftAligned,
              QStringList& lines, QVector<double>& widths);
    // A figure wider than its room drawn whole in a smaller size of its font, never under
    // kFigureFloorPoints; its line height stays the cell's.
    void fitFigure(const FontInfo& fi, double room, TextItem& it);
    // A text printed whole broken as wrap() breaks it, its words wrapping where its template
    // keeps it on one line only where its frame would cut it.
    void wrapData(const TextObject& t, const QString& text, const FontRef& f, double width, QStringList& lines,
                  QVector<double>& widths);
    // How many lines wrap() breaks the text into (not exact), without keeping them.
    qsizetype lineCount(const QString& text, const FontRef& f, double width, bool wordWrap, bool leftAligned);
    // True when the line is certainly no wider than `room`: a bound from its characters'
    // advances with room for kerning, without shaping it.
    bool surelyFits(const FontRef& f, QStringView line, double room);
    // True when the line is certainly wider than `room` (the same bound, kerning taken off).
    bool surelyOverflows(const FontRef& f, QStringView line, double room);
    // The sum of the line's characters' advances, `perChar` added to each; NaN when it holds a
    // character outside Latin-1's printable range. Stops once it passes `stopAbove`.
    double latin1Bound(const FontRef& f, QStringView line, double perChar, double stopAbove);
    // A line's natural width, measured once per font and text: shaping is most of a text's
    // layout, and headers, units and amounts repeat from row to row.
    double advance(const FontRef& f, QStringView line);
    // The lines of a paragraph wider than `width`, broken as QTextLayout breaks them.
    // breakPlain does it from the characters' advances alone for a paragraph of words of Latin
    // letters and digits when every break is certain; false leaves it to the layout.
    bool breakPlain(const QString& para, const FontRef& f, double width, bool measure, QStringList& lines,
                    QVector<double>& widths);
    void breakLines(const QString& para, const FontRef& f, const QFont& font, double width, bool measure,
                    QStringList& lines, QVector<double>& widths);
    // `owner`: the object printing it, whose binding is kept for the run.
    Value fieldValue(const void* owner, const QString& ds, const QString& field, const QString& object);
    QString evaluate(const ParsedText& pt, const DisplayFormat& fmt, const QString& object, bool* figure = nullptr);
    // What a text or barcode object prints: its bound field, its brackets evaluated, or its text.
    QString contentOf(const ReportObject& o, const ExpressionText& text, const DataBinding& binding,
                      const DisplayFormat& fmt, bool* figure = nullptr);
    QImage fitted(const QImage& img, const QSizeF& target);

    // Aggregates.
    void registerAggregates();
    int registerAggregate(const expr::Node& node, const Band* scope);
    void accumulate(const Band& band);
    void countOnPage();
    void resetAggregates(const QVector<int>& which);

    Report& r_;
    Template& t_;
    PreparedReport out_;
    Pass pass_ = Pass::Whole;
    int from_ = 0, to_ = 0, total_ = 0;
    Sink sink_;
    int counted_ = 0;  // pages finished
    // Draw pass: the count pass's fonts, numbered alike here; -1 where they are not (no figure fitted)
    int sharedFonts_ = -1;
    // the count pass notes each row's top and gives it to the pages that begin within the row
    bool takeResumes_ = false;
    std::optional<Resume> rowTop_;
    std::vector<std::optional<Resume>> resumes_;
    std::optional<Resume> resumeAt_;
    void noteRowTop(size_t section, const std::vector<Value>& keys);
    struct Sketch {
        bool ok = true;
        bool autoWidth = false;  // a text whose width follows its lines: it may move what grows past it
        std::vector<const TextObject*> growing;
    };
    QHash<const Band*, Sketch> sketchable_;
    QSet<const Band*> laidWhole_;
    quint64 epoch_ = 0;
    QDate printDate_;

    QRectF printable_;
    Band* title_ = nullptr;
    Band* pageHeader_ = nullptr;
    Band* pageFooter_ = nullptr;
    Band* summary_ = nullptr;
    std::vector<Section> sections_;
    Section* lastSection_ = nullptr;

    int pageNo_ = 0;
    double y_ = 0;
    double flowTop_ = 0;
    double bottom_ = 0;
    int pageColumn_ = 0;
    // The page being laid out; finished pages go to out_.pages as display lists.
    PreparedPage page_;
    size_t lastItemCount_ = 0;
    // Items of the current page that print [TotalPages#], and those of the finished pages, kept
    // to be put back once the count is known.
    std::vector<int> pending_;
    struct Fix {
        size_t page, index;
        DrawItem item;
    };
    std::vector<Fix> fixes_;

    // Band columns: the rows of the line being filled.
    Band* lineBand_ = nullptr;
    std::vector<Laid> line_;
    double lineExtra_ = 0;

    const Band* current_ = nullptr;
    int row_ = 0;

    std::vector<Aggregate> aggs_;
    QHash<QString, int> aggKeys_;
    QHash<const Band*, QVector<int>> aggsOver_;
    QHash<const Band*, QVector<int>> aggsResetByGroup_;
    QVector<int> aggsResetByPage_;
    // What the rows not yet on a page add to the page's sums: a row counts on the page it is
    // put on, which is known only once it has been placed.
    struct Unplaced {
        int slot;
        Money value;
    };
    std::vector<Unplaced> unplaced_;

    std::vector<FontInfo> fontInfos_;
    std::vector<FontMeasure> metrics_;
    QHash<const FontInfo*, int> fontOf_;  // where an object's font was found last
    struct Bound {
        QString dataset, field;
        Dataset* data = nullptr;
        int index = -1;
    };
    QHash<const void*, Bound> bound_;  // by the object that prints the field
    std::optional<Value> date_;
    QHash<QString, QImage> scaled_;
};

// ---- expr::Context

Value Engine::variable(expr::Variable v)
{
    switch (v) {
    case expr::Variable::Date:
        // made once: a date at midnight asks the time zone every time it is made
        if (!date_)
            date_ = Value::date(printDate_);
        return *date_;
    case expr::Variable::Page: return Value::number(Money::fromInt(pageNo_));
    case expr::Variable::TotalPages: return Value::text(QString(kTotalPagesMark));
    case expr::Variable::Line: return Value::number(Money::fromInt(row_));
    }
    return {};
}

Value Engine::aggregate(const expr::Node& node)
{
    int slot = node.slot;
    if (node.slotEpoch != epoch_ || slot < 0)
        slot = registerAggregate(node, current_);
    if (slot < 0)
        return Value::number(Money());
    const Aggregate& a = aggs_[size_t(slot)];
    return Value::number(node.isCount ? Money::fromInt(a.count) : a.sum);
}

// ---- aggregates

int Engine::registerAggregate(const expr::Node& node, const Band* scope)
{
    const Band* over = nullptr;
    if (node.band.isEmpty()) {
        for (const Section& s : sections_)
            if (s.master) { over = s.master; break; }
    } else {
        over = t_.findBand(node.band);
    }
    if (!over || over->type() != BandType::MasterData)
        return -1;
    // One accumulator per aggregate text and printing band: two objects of a footer showing the
    // same sum share it.
    const QString key = node.source + u'\x1f' + (scope ? scope->name() : QString()) + u'\x1f' + over->name();
    int slot = aggKeys_.value(key, -1);
    if (slot < 0) {
        slot = int(aggs_.size());
        aggs_.push_back(Aggregate{&node, over, Money(), 0});
        aggKeys_.insert(key, slot);
        aggsOver_[over].append(slot);
        if (scope && scope->type() == BandType::GroupFooter) {
            if (const Band* header = t_.findBand(scope->groupHeader()))
                aggsResetByGroup_[header].append(slot);
        } else if (scope && (scope->type() == BandType::PageFooter || scope->type() == BandType::PageHeader)) {
            aggsResetByPage_.append(slot);
            aggs_[size_t(slot)].perPage = true;
        }
    }
    node.slot = slot;
    node.slotEpoch = epoch_;
    return slot;
}

void Engine::registerAggregates()
{
    for (Band& b : t_.bands) {
        for (const auto& obj : b.objects()) {
            if (obj->kind() != ReportObject::Kind::Text)
                continue;
            for (const auto& part : static_cast<const TextObject&>(*obj).parsedText().parts())
                if (part.expr)
                    for (const expr::Node* n : part.expr->aggregates())
                        registerAggregate(*n, &b);
        }
    }
}

void Engine::accumulate(const Band& band)
{
    const auto it = aggsOver_.constFind(&band);
    if (it == aggsOver_.constEnd())
        return;
    for (int slot : *it) {
        Aggregate& a = aggs_[size_t(slot)];
        Money value;
        if (!a.node->isCount && a.node->a) {
            try {
                value = expr::evaluate(*a.node->a, *this, epoch_).toNumber();
            } catch (const expr::Unresolved& u) {
                fail(u.what, a.node->source);
            }
        }
        if (a.perPage) {
            unplaced_.push_back({slot, value});
            continue;
        }
        ++a.count;
        a.sum += value;
    }
}

void Engine::countOnPage()
{
    for (const Unplaced& u : unplaced_) {
        Aggregate& a = aggs_[size_t(u.slot)];
        ++a.count;
        a.sum += u.value;
    }
    unplaced_.clear();
}

void Engine::resetAggregates(const QVector<int>& which)
{
    for (int slot : which) {
        aggs_[size_t(slot)].sum = Money();
        aggs_[size_t(slot)].count = 0;
    }
}

// ---- values and text

Value Engine::fieldValue(const void* owner, const QString& ds, const QString& field, const QString& object)
{
    Bound& b = bound_[owner];
    if (!b.data || b.dataset != ds || b.field != field) {
        Dataset* d = r_.dataset(ds);
        if (!d)
            fail(QStringLiteral("o conjunto de dados \"%1\" não foi informado").arg(ds), object);
        const int idx = d->fieldIndex(field);
        if (idx < 0)
            fail(QStringLiteral("o campo \"%1\" não existe em \"%2\"").arg(field, ds), object);
        b = Bound{ds, field, d, idx};
    }
    return Value::fromVariant(b.data->value(b.index));
}

namespace {

// A number or a date is one figure: drawn on one line, never broken (a text under a number or
// date format, or one value alone that is a number or a date).
bool isFigure(const DisplayFormat& fmt, const Value& alone)
{
    return (fmt.kind != DisplayFormat::Kind::None && !fmt.isNone()) || alone.isNumber() || alone.isDate();
}

// A text printing data is printed whole: where its value does not fit its cell, its words wrap
// and the cell grows by the lines it needs, as a growing text does. A caption, a figure and a
// text whose width follows it keep their frame; so does a page footer's, whose height is kept
// free at the foot of every page before it is laid out, and a label's on a sheet of labels (a
// page in columns), whose labels are cut to one size.
bool printsWhole(const TextObject& t, BandType band, bool labels)
{
    return !t.grows() && !t.autoWidth() && !labels && band != BandType::PageFooter &&
           (t.isDataBound() || t.parsedText().hasExpressions());
}

// A line measured past its frame's edge (past its padding: the frame's clip cuts its ink).
bool pastFrame(const QVector<double>& widths, double room, double padX)
{
    for (double w : widths)
        if (w > room + padX + 0.01)
            return true;
    return false;
}

// How much a text of `lines` lines grows its frame: a growing text to hold them all; a text
// printed whole only past the lines its frame holds (one at least), so a value that fits its
// cell prints as it always did.
double growthOf(const TextObject& t, bool whole, const QRectF& g, qsizetype lines, double lineHeight)
{
    const double need = lines * lineHeight + 2 * t.paddingY();
    if (need <= g.height() + 0.01 || !(t.grows() || whole))
        return 0;
    if (!t.grows() && lines <= std::max<qsizetype>(1, qsizetype((g.height() - 2 * t.paddingY()) / lineHeight + 0.01)))
        return 0;
    return need - g.height();
}

} // namespace

QString Engine::evaluate(const ParsedText& pt, const DisplayFormat& fmt, const QString& object, bool* figure)
{
    QString s;
    Value alone;
    int values = 0;
    bool literal = false;
    for (const auto& part : pt.parts()) {
        if (!part.expr) {
            s += part.literal;
            literal = literal || !part.literal.trimmed().isEmpty();
            continue;
        }
        try {
            const Value v = part.expr->evaluate(*this, epoch_);
            if (figure && values++ == 0)
                alone = v;
            s += fmt.apply(v);
        } catch (const expr::Unresolved& u) {
            if (pt.isStrict())
                fail(u.what, object);
            s += part.raw;
            literal = true;
        }
    }
    if (figure)
        *figure = isFigure(fmt, values == 1 && !literal ? alone : Value());
    return s;
}

QString Engine::textOf(const TextObject& o, bool* figure)
{
    return contentOf(o, o, o, o.format(), figure);
}

QString Engine::contentOf(const ReportObject& o, const ExpressionText& text, const DataBinding& binding,
                          const DisplayFormat& fmt, bool* figure)
{
    if (binding.isDataBound()) {
        const Value v = fieldValue(&o, binding.dataset(), binding.field(), o.name());
        if (figure)
            *figure = isFigure(fmt, v);
        return fmt.apply(v);
    }
    const ParsedText& pt = text.parsedText();
    if (!pt.hasExpressions()) {
        if (figure)
            *figure = isFigure(fmt, Value());
        return text.text();
    }
    return evaluate(pt, fmt, o.name(), figure);
}

Engine::FontRef Engine::font(const FontInfo& fi)
{
    // An object asks for its font at every row: try the one it got last time first.
    const auto hint = fontOf_.constFind(&fi);
    if (hint != fontOf_.constEnd() && fontInfos_[size_t(*hint)] == fi) {
        const size_t i = size_t(*hint);
        return {int(i), metrics_[i].metrics.get(), metrics_[i].lineSpacing, metrics_[i].ascent};
    }
    for (size_t i = 0; i < fontInfos_.size(); ++i)
        if (fontInfos_[i] == fi) {
            fontOf_.insert(&fi, int(i));
            return {int(i), metrics_[i].metrics.get(), metrics_[i].lineSpacing, metrics_[i].ascent};
        }
    fontOf_.insert(&fi, int(fontInfos_.size()));
    // The fonts of earlier reports, kept with their metrics: a font set up anew looks its face
    // up and loads it again at every print. Kept for the application's own thread, and let go
    // with the application (a font outliving it is not safe to destroy).
    struct Known {
        FontInfo info;
        QFont font;
        double lineSpacing, ascent;
        std::shared_ptr<FontWidths> widths;
    };
    static std::vector<Known> kept;
    std::vector<Known> local;
    const bool keep = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    static bool watched = false;  // read and set in the application's thread only
    if (keep && !watched) {
        watched = true;
        qAddPostRoutine([] {
            kept.clear();
            watched = false;
        });
        // A font added or removed may change what a family resolves to, and so every measure.
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { kept.clear(); });
    }
    std::vector<Known>& known = keep ? kept : local;
    auto k = std::find_if(known.begin(), known.end(), [&](const Known& x) { return x.info == fi; });
    if (k == known.end()) {
        QFont f(Fonts::resolve(fi.family));
        f.setPointSizeF(fi.size);
        f.setBold(fi.bold);
        f.setItalic(fi.italic);
        f.setUnderline(fi.underline);
        f.setStrikeOut(fi.strikeOut);
        // Unhinted outlines scale linearly, so widths measured here hold on paper and on screen.
        f.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF m(f, measureDevice());
        if (known.size() >= 64)
            known.clear();
        known.push_back({fi, f, m.lineSpacing(), m.ascent(), std::make_shared<FontWidths>()});
        k = known.end() - 1;
    }
    const QFont& f = k->font;
    fontInfos_.push_back(fi);
    metrics_.push_back({std::make_unique<QFontMetricsF>(f, measureDevice()), k->lineSpacing, k->ascent, k->widths});
    out_.fonts.push_back(f);
    const double lineSpacing = k->lineSpacing, ascent = k->ascent;
    return {int(fontInfos_.size() - 1), metrics_.back().metrics.get(), lineSpacing, ascent};
}

double Engine::advance(const FontRef& f, QStringView line)
{
    // Bounded, so reports of many distinct texts do not keep them all: once full it starts over.
    constexpr size_t kKept = 20000;
    TextMap<double>& known = metrics_[size_t(f.index)].widths->texts;
    const auto it = known.find(line);
    if (it != known.end())
        return it->second;
    QString text = line.toString();
    const double w = f.metrics->horizontalAdvance(text);
    if (known.size() >= kKept)
        known.clear();
    known.emplace(std::move(text), w);
    return w;
}

double Engine::latin1Bound(const FontRef& f, QStringView line, double perChar, double stopAbove)
{
    FontMeasure& m = metrics_[size_t(f.index)];
    double bound = 0;
    for (const QChar c : line) {
        // Tabs and other controls depend on where they fall; other scripts are shaped.
        if (c.unicode() < 0x20 || c.unicode() >= 0x100)
            return qQNaN();
        double& adv = m.widths->latin1[c.unicode()];
        if (adv < 0)
            adv = m.metrics->horizontalAdvance(c);
        bound += adv + perChar;
        if (bound > stopAbove)
            break;
    }
    return bound;
}

bool Engine::surelyFits(const FontRef& f, QStringView line, double room)
{
    if (line.isEmpty())
        return true;
    // Kerning moves a glyph by far less than a tenth of the line height.
    const double bound = latin1Bound(f, line, 0.1 * f.lineSpacing, room);
    if (!(bound <= room))
        return false;
    // Trailing blanks count in a measured width, not where the painter aligns a line.
    return !line.back().isSpace();
}

bool Engine::surelyOverflows(const FontRef& f, QStringView line, double room)
{
    const double bound = latin1Bound(f, line, -0.1 * f.lineSpacing, std::numeric_limits<double>::infinity());
    return bound > room;
}

void Engine::wrap(const QString& text, const FontRef& f, double width, bool wordWrap, bool exact, bool leftAligned,
                  QStringList& lines, QVector<double>& widths)
{
    if (text.isEmpty())
        return;
    const QFont& font = out_.fonts[size_t(f.index)];
    eachParagraph(text, [&](QStringView para) {
        // a text of one paragraph is its own line, sharing its characters
        const auto line = [&] { return para.size() == text.size() ? text : para.toString(); };
        if (!exact && surelyFits(f, para, width)) {
            lines << line();
            widths << -1;
            return;
        }
        // A paragraph that surely goes past its frame is broken without measuring it whole.
        const bool breaks = wordWrap && para.size() > 1 && surelyOverflows(f, para, width);
        const double w = breaks ? 0 : advance(f, para);
        if (!breaks && (!wordWrap || w <= width || para.size() <= 1)) {
            lines << line();
            widths << w;
            return;
        }
        breakLines(line(), f, font, width, exact || !leftAligned, lines, widths);
    });
}

void Engine::wrapData(const TextObject& t, const QString& text, const FontRef& f, double width, QStringList& lines,
                      QVector<double>& widths)
{
    const bool leftAligned = t.hAlign() == HAlign::Left;
    wrap(text, f, width, t.wordWrap(), false, leftAligned, lines, widths);
    // a text kept on one line by its template breaks by words only where its frame would cut it
    if (!t.wordWrap() && pastFrame(widths, width, t.paddingX())) {
        lines.clear();
        widths.clear();
        wrap(text, f, width, true, false, leftAligned, lines, widths);
    }
}

void Engine::fitFigure(const FontInfo& fi, double room, TextItem& it)
{
    double w = it.widths.value(0);
    if (w < 0 || w <= room + 0.01 || room <= 0)
        return;
    // a cell set below the floor keeps its own size
    const double floorSize = std::min(kFigureFloorPoints, fi.size);
    // Unhinted outlines scale nearly linearly: one step down mostly fits. Where the face's sizes
    // come in steps, a size a little smaller may measure the same: each further step goes down a
    // quarter point at least, so the figure ends inside its padding, never over it.
    FontInfo smaller = fi;
    for (int tries = 0; tries < 24 && w > room + 0.01 && smaller.size > floorSize; ++tries) {
        smaller.size = std::max(floorSize, std::min(std::floor(smaller.size * room / w * 0.99 * 100) / 100, smaller.size - 0.25));
        const FontRef f = font(smaller);
        w = advance(f, it.lines.front());
        // the line's height and baseline stay: a smaller figure sits on its row's baseline
        it.font = f.index;
    }
    it.widths[0] = w;
}

qsizetype Engine::lineCount(const QString& text, const FontRef& f, double width, bool wordWrap, bool leftAligned)
{
    if (text.isEmpty())
        return 0;
    qsizetype n = 0;
    QStringList lines;
    QVector<double> widths;
    eachParagraph(text, [&](QStringView para) {
        if (surelyFits(f, para, width)) {
            ++n;
            return;
        }
        lines.clear();
        widths.clear();
        wrap(para.size() == text.size() ? text : para.toString(), f, width, wordWrap, false, leftAligned, lines, widths);
        n += lines.size();
    });
    return n;
}

namespace {

// A text's first lines, known at once: allocated once (later paragraphs grow them as lists grow).
void reserveLines(QStringList& lines, QVector<double>& widths, qsizetype n)
{
    lines.reserve(n);
    widths.reserve(n);
}

// Latin letters and digits: no line may break between two of them, only after a run of blanks.
bool plainWordChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
           || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

} // namespace

bool Engine::breakPlain(const QString& para, const FontRef& f, double width, bool measure, QStringList& lines,
                        QVector<double>& widths)
{
    if (para.isEmpty() || para.front() == u' ')
        return false;
    for (const QChar c : para)
        if (c != u' ' && !plainWordChar(c.unicode()))
            return false;
    FontMeasure& m = metrics_[size_t(f.index)];
    double& blank = m.widths->latin1[u' '];
    if (blank < 0)
        blank = m.metrics->horizontalAdvance(u' ');
    // A line is its words, each measured as it stands (measured once per font and word), and
    // the blanks between them; kerning across a blank is bounded as in surelyFits. The layout
    // counts the last glyph's ink rather than its advance, so either answer leaves a margin
    // for the side bearing.
    const double kerning = 0.1 * f.lineSpacing, overhang = 0.25 * f.lineSpacing;
    QVarLengthArray<std::pair<qsizetype, qsizetype>, 8> spans;  // each line's start and length
    const qsizetype n = para.size();
    qsizetype start = 0;
    while (start < n) {
        // Words from `start`: the line takes them while they surely fit; the first that surely
        // does not ends it. A word that may or may not fit leaves the paragraph to the layout.
        double sum = 0, slack = 0;  // from start to the end of the last word taken
        qsizetype end = start, pos = start;
        bool broke = false;
        while (pos < n) {
            double s = sum, k = slack;
            qsizetype q = pos;
            if (para.at(q) == u' ') {
                while (q < n && para.at(q) == u' ') { s += blank; ++q; }
                if (q == n)
                    break;  // blanks at the paragraph's end hang: the line ends at its last word
                k += 2 * kerning;
            }
            const qsizetype w = q;
            while (q < n && para.at(q) != u' ')
                ++q;
            s += advance(f, QStringView(para).mid(w, q - w));
            if (s + k + overhang <= width) {
                sum = s;
                slack = k;
                end = q;
                pos = q;
                continue;
            }
            if (end == start || !(s - k - overhang > width))
                return false;  // a first word too wide for a line, or no certain answer
            broke = true;
            break;
        }
        spans.append({start, end - start});
        if (!broke)
            break;
        start = end;
        while (start < n && para.at(start) == u' ')
            ++start;
    }
    if (lines.isEmpty())
        reserveLines(lines, widths, spans.size());
    for (const auto& [from, length] : spans) {
        QString line = para.mid(from, length);
        widths << (measure ? advance(f, line) : -1);
        lines << std::move(line);
    }
    return true;
}

void Engine::breakLines(const QString& para, const FontRef& f, const QFont& font, double width, bool measure,
                        QStringList& lines, QVector<double>& widths)
{
    if (breakPlain(para, f, width, measure, lines, widths))
        return;
    // Laid out once per font, width and text: the layout is most of the time of a text.
    FontWidths& known = *metrics_[size_t(f.index)].widths;
    if (const auto it = known.broken.find(QStringView(para)); it != known.broken.end())
        for (const FontWidths::Broken& b : it->second)
            if (b.width == width && b.measured == measure) {
                lines << b.lines;
                widths << b.widths;
                return;
            }
    const qsizetype firstLine = lines.size();
    // Over a window a little wider than one line: laying out a whole long paragraph at once
    // costs time quadratic in its length when it has no spaces. The lines of one window come
    // from one layout. Where the window cuts the text short, its last line and the one before
    // it (whose break was decided against that line's first word) start the next window, which
    // begins after a blank.
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const double avg = std::max(1.0, f.metrics->averageCharWidth());
    qsizetype window = qsizetype(std::max(1.0, width) / avg) * 2 + 32;
    qsizetype start = 0;
    QVarLengthArray<std::pair<qsizetype, qsizetype>, 8> got;  // lines of the window: start and length
    while (start < para.size()) {
        const qsizetype len = std::min(window, para.size() - start);
        const bool last = start + len >= para.size();
        const QString chunk = para.mid(start, len);
        QTextLayout tl(chunk, font, measureDevice());
        tl.setTextOption(opt);
        tl.beginLayout();
        got.clear();
        qsizetype at = 0;
        while (at < len) {
            QTextLine l = tl.createLine();
            if (!l.isValid())
                break;
            l.setLineWidth(qMax(1.0, width));
            const qsizetype taken = l.textLength();
            if (!last && at + taken >= len) {
                // The next window starts after a blank: a line that begins inside a word broken
                // anywhere is laid out with the word it continues.
                if (!got.empty() && got.back().second > 0) {
                    got.pop_back();
                    while (!got.empty() && got.back().second > 0 && chunk.at(got.back().first + got.back().second - 1) != u' ')
                        got.pop_back();
                }
                at = got.empty() ? 0 : got.back().first + std::max<qsizetype>(got.back().second, 1);
                break;
            }
            // Not even one character fits: it goes on a line of its own (length 0 marks it),
            // and the rest on another window.
            got.emplace_back(at, taken);
            at += std::max<qsizetype>(taken, 1);
            if (taken <= 0)
                break;
        }
        tl.endLayout();
        if (lines.isEmpty())
            reserveLines(lines, widths, got.size());
        for (const auto& [from, taken] : got) {
            QString s = chunk.mid(from, std::max<qsizetype>(taken, 1));
            while (s.endsWith(u' '))
                s.chop(1);
            widths << (!measure && surelyFits(f, s, width) ? -1 : advance(f, s));
            lines << std::move(s);
        }
        // Nothing kept: the first line may go on past the window; look again with a wider one.
        if (got.empty())
            window *= 2;
        start += at;
    }
    // Bounded, so reports of many distinct texts do not keep them all: once full it starts over.
    constexpr size_t kKeptBroken = 4096;
    if (known.brokenCount >= kKeptBroken) {
        known.broken.clear();
        known.brokenCount = 0;
    }
    known.broken[para].push_back({width, measure, lines.mid(firstLine), widths.mid(firstLine)});
    ++known.brokenCount;
}

QImage Engine::fitted(const QImage& img, const QSizeF& target)
{
    // Pictures go to paper at up to 300 dpi; a photo far larger is scaled down once, so a PDF of
    // many items stays small.
    const QSize max = (target * (300.0 / 96.0)).toSize().expandedTo(QSize(1, 1));
    if (img.width() <= max.width() * 3 / 2 && img.height() <= max.height() * 3 / 2)
        return img;
    const QString key = QString::number(img.cacheKey()) + u'/' + QString::number(max.width()) + u'x' +
                        QString::number(max.height());
    auto it = scaled_.constFind(key);
    if (it != scaled_.constEnd())
        return *it;
    const QImage s = img.scaled(max, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled_.insert(key, s);
    return s;
}

// ---- band layout

std::optional<double> Engine::sketchHeight(const Band& b)
{
    if (!laidWhole_.contains(&b))
        return std::nullopt;
    auto it = sketchable_.find(&b);
    if (it == sketchable_.end()) {
        Sketch k;
        // rows of band columns are laid out before the line they share knows its page
        k.ok = b.columnCount() <= 1;
        // every object, shown or not: a hook may show it on a later row
        for (const auto& up : b.objects()) {
            const ReportObject& o = *up;
            if (o.kind() == ReportObject::Kind::Barcode)
                k.ok = false;
            if (o.kind() == ReportObject::Kind::Text) {
                const auto& t = static_cast<const TextObject&>(o);
                if (t.autoWidth())
                    k.autoWidth = true;
                if (t.grows() && t.autoWidth())
                    k.ok = false;
                else if (t.grows() || printsWhole(t, b.type(), t_.page.columns > 1))
                    k.growing.push_back(&t);
            }
        }
        it = sketchable_.insert(&b, std::move(k));
    }
    if (!it->ok)
        return std::nullopt;
    const Band* savedCurrent = current_;
    current_ = &b;
    const auto restore = qScopeGuard([&] { current_ = savedCurrent; });
    // Only the number of lines of each growing text matters: broken as layout() breaks them,
    // the lines themselves dropped. A line that surely fits is not broken at all.
    std::vector<std::pair<const TextObject*, double>> grown;
    for (const TextObject* t : it->growing) {
        if (!t->isVisible())
            continue;
        bool figure = false;
        const QString text = textOf(*t, &figure);
        if (text.isEmpty())
            continue;
        const QRectF g = t->geometry();
        const double room = g.width() - 2 * t->paddingX();
        const FontRef f = font(t->font());
        const bool whole = !figure && printsWhole(*t, b.type(), t_.page.columns > 1);
        // a data text of one line that surely fits its cell grows nothing: most rows of a list
        if (whole && !t->grows() && !text.contains(u'\n') && surelyFits(f, text, room))
            continue;
        qsizetype count = 0;
        if (whole && !t->wordWrap()) {
            QStringList lines;
            QVector<double> widths;
            wrapData(*t, text, f, room, lines, widths);
            count = lines.size();
        } else {
            count = lineCount(text, f, room, t->wordWrap() && !figure, t->hAlign() == HAlign::Left);
        }
        if (const double by = growthOf(*t, whole, g, count, f.lineSpacing); by > 0)
            grown.emplace_back(t, by);
    }
    if (grown.empty())
        return b.height();
    // what moves below a grown text depends on the widths a text of its own width would take
    if (it->autoWidth)
        return std::nullopt;
    QVarLengthArray<Placed, 32> objs;
    for (const auto& up : b.objects()) {
        const ReportObject* o = up.get();
        if (!o->isVisible())
            continue;
        Placed p{o, o->geometry()};
        for (const auto& [t, by] : grown)
            if (t == o)
                p.grown = by;
        objs.append(p);
    }
    return settle(objs, b.height());
}

Engine::Laid Engine::layout(Band& b)
{
    if (!drawing())
        if (const std::optional<double> height = sketchHeight(b)) {
            Laid laid;
            laid.height = *height;
            laid.sketch = true;
            return laid;
        }
    if (pass_ != Pass::Whole)
        laidWhole_.insert(&b);
    const Band* savedCurrent = current_;
    current_ = &b;
    Laid laid;
    struct Obj : Placed {
        DrawItem item;
        bool pending = false;
    };
    std::vector<Obj> objs;
    objs.reserve(b.objects().size());
    bool anyGrowth = false;

    for (const auto& up : b.objects()) {
        ReportObject* o = up.get();
        if (!o->isVisible())
            continue;
        Obj ob{{o, o->geometry()}, LineItem{}, false};
        switch (o->kind()) {
        case ReportObject::Kind::Text: {
            auto& t = static_cast<TextObject&>(*o);
            TextItem it;
            bool figure = false;
            const QString text = textOf(t, &figure);
            const FontRef f = font(t.font());
            it.font = f.index;
            it.color = t.fontColor();
            it.fill = t.fill();
            it.frame = t.frame();
            it.hAlign = t.hAlign();
            it.vAlign = t.vAlign();
            it.padX = t.paddingX();
            it.padY = t.paddingY();
            it.lineHeight = f.lineSpacing;
            it.ascent = f.ascent;
            it.text = text;
            it.band = b.type();
            const bool whole = !figure && printsWhole(t, b.type(), t_.page.columns > 1);
            if (whole)
                wrapData(t, text, f, ob.g.width() - 2 * it.padX, it.lines, it.widths);
            else
                wrap(text, f, ob.g.width() - 2 * it.padX, t.wordWrap() && !t.autoWidth() && !figure, t.autoWidth(),
                     it.hAlign == HAlign::Left, it.lines, it.widths);
            if (t.autoWidth()) {
                double w = 0;
                for (double x : it.widths) w = std::max(w, x);
                ob.g.setWidth(w + 2 * it.padX);
            }
            const double need = it.lines.size() * it.lineHeight + 2 * it.padY;
            if (const double by = growthOf(t, whole, ob.g, it.lines.size(), it.lineHeight); by > 0) {
                ob.grown = by;
                anyGrowth = true;
            }
            // Pages drawn one by one share the fonts the count pass registered: a smaller size
            // made while one page is drawn travels with that page. The count pass keeps the
            // report's fonts as every drawing pass registers them.
            if (figure && !t.autoWidth() && it.lines.size() == 1 &&
                (pass_ == Pass::Whole || (pass_ == Pass::Draw && sharedFonts_ >= 0)))
                fitFigure(t.font(), ob.g.width() - 2 * it.padX, it);
            // Clipping costs a clip path per item in a PDF: only text that overflows its frame gets
            // one. A figure is never cut at its sides: one too wide even at the floor prints whole.
            double widest = 0;
            for (double x : it.widths) widest = std::max(widest, x);
            const bool figureLine = figure && it.lines.size() == 1;
            it.clip = (!figureLine && widest > ob.g.width() - 2 * it.padX + 0.01) || need > ob.g.height() + ob.grown + 0.01;
            ob.pending = text.contains(kTotalPagesMark);
            ob.item = std::move(it);
            break;
        }
        case ReportObject::Kind::Picture: {
            auto& p = static_cast<PictureObject&>(*o);
            ImageItem it;
            it.fill = p.fill();
            it.frame = p.frame();
            QImage img;
            if (p.isDataBound()) {
                const Dataset* d = r_.dataset(p.dataset());
                if (!d)
                    fail(QStringLiteral("o conjunto de dados \"%1\" não foi informado").arg(p.dataset()), p.name());
                const QVariant v = d->value(p.field());
                if (v.typeId() == QMetaType::QByteArray)
                    img = QImage::fromData(v.toByteArray());
            } else {
                img = p.image();
            }
            if (!img.isNull())
                it.image = img;
            ob.item = std::move(it);
            break;
        }
        case ReportObject::Kind::Line: {
            auto& l = static_cast<LineObject&>(*o);
            LineItem it;
            it.width = l.lineWidth();
            it.color = l.color();
            ob.item = it;
            break;
        }
        case ReportObject::Kind::Shape: {
            auto& s = static_cast<ShapeObject&>(*o);
            ShapeItem it;
            it.shape = s.shape();
            it.fill = s.fill();
            it.gradientEnd = s.gradientEnd();
            it.gradientVertical = s.gradientVertical();
            it.frame = s.frame();
            ob.item = it;
            break;
        }
        case ReportObject::Kind::Barcode: {
            auto& bc = static_cast<BarcodeObject&>(*o);
            BarcodeItem it;
            it.color = bc.color();
            it.fill = bc.fill();
            it.frame = bc.frame();
            const QString data = contentOf(bc, bc, bc, DisplayFormat());
            it.widths = code128::encodeB(data, bc.gs1());
            it.modules = code128::moduleCount(it.widths);
            if (it.widths.isEmpty() && !data.isEmpty()) {
                const QString notice = QStringLiteral("O código de barras \"%1\" não foi impresso: o texto \"%2\" tem "
                                                      "caracteres que o Code 128 não codifica.").arg(bc.name(), data);
                if (!out_.notices.contains(notice))
                    out_.notices << notice;
            }
            if (bc.showText() && it.modules > 0) {
                it.text = data;
                it.textFont = font(bc.font()).index;
            }
            ob.item = std::move(it);
            break;
        }
        }
        objs.push_back(std::move(ob));
    }

    const double height = anyGrowth ? settle(objs, b.height()) : b.height();
    laid.items.reserve(objs.size());
    for (Obj& o : objs) {
        if (o.o->stretchesToBand())
            o.g.setBottom(std::max(o.g.top(), height));
        std::visit([&](auto& it) {
            using T = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                it.line = QLineF(o.g.topLeft(), o.g.bottomRight());
            } else {
                it.box = o.g;
                if constexpr (std::is_same_v<T, ImageItem>) {
                    if (!it.image.isNull()) {
                        const auto& p = static_cast<const PictureObject&>(*o.o);
                        QSizeF s = it.image.size();
                        if (p.fit() == PictureObject::Fit::Stretch)
                            s = o.g.size();
                        else if (p.fit() == PictureObject::Fit::Contain)
                            s.scale(o.g.size(), Qt::KeepAspectRatio);
                        QPointF at = o.g.topLeft();
                        if (p.centered())
                            at += QPointF((o.g.width() - s.width()) / 2, (o.g.height() - s.height()) / 2);
                        it.target = QRectF(at, s);
                        it.image = fitted(it.image, s);
                    }
                }
                if constexpr (std::is_same_v<T, BarcodeItem>) {
                    double textH = 0;
                    if (it.textFont >= 0)
                        textH = metrics_[size_t(it.textFont)].lineSpacing;
                    it.bars = QRectF(o.g.left(), o.g.top(), o.g.width(), std::max(0.0, o.g.height() - textH));
                }
            }
        }, o.item);
        if (o.pending)
            laid.pending.push_back(int(laid.items.size()));
        laid.items.push_back(std::move(o.item));
    }
    laid.height = height;
    current_ = savedCurrent;
    return laid;
}

// ---- pages

void Engine::put(Laid& laid, double x, double y)
{
    if (!drawing()) {
        laid.items.clear();
        laid.pending.clear();
        return;
    }
    const int base = int(page_.items.size());
    for (DrawItem& item : laid.items) {
        translate(item, x, y);
        page_.items.push_back(std::move(item));
    }
    for (int i : laid.pending)
        pending_.push_back(base + i);
    laid.items.clear();
    laid.pending.clear();
}

void Engine::startPage()
{
    ++pageNo_;
    if (takeResumes_) {
        resumes_.resize(size_t(pageNo_));
        resumes_[size_t(pageNo_ - 1)] = rowTop_;
    }
    // about as many items as the page before
    page_ = PreparedPage{t_.page.sizeUnits(), {}, {}};
    page_.items.reserve(lastItemCount_);
    y_ = printable_.top();
    pageColumn_ = 0;
    resetAggregates(aggsResetByPage_);
    bottom_ = printable_.bottom() - (pageFooter_ && pageFooter_->isVisible() ? pageFooter_->height() : 0);
    if (pageNo_ == 1)
        printFixed(title_);
    printFixed(pageHeader_);
    flowTop_ = y_;
}

void Engine::finishPage()
{
    if (pageFooter_) {
        const int savedRow = row_;
        row_ = 0;
        callHooks(*pageFooter_);
        if (pageFooter_->isVisible()) {
            Laid laid = layout(*pageFooter_);
            put(laid, printable_.left(), printable_.bottom() - laid.height);
        }
        row_ = savedRow;
    }
    ++counted_;
    if (pass_ != Pass::Whole) {
        const bool wanted = drawing();
        if (wanted) {
            const QString total = QString::number(total_);
            for (int i : pending_)
                putTotal(page_.items[size_t(i)], total);
        }
        pending_.clear();
        if (wanted && sharedFonts_ >= 0 && out_.fonts.size() > size_t(sharedFonts_))
            page_.fonts.assign(out_.fonts.begin() + sharedFonts_, out_.fonts.end());
        if (wanted && sink_)
            sink_(pageNo_, page_);
        page_.fonts.clear();
        page_.items.clear();
        if (pass_ == Pass::Draw && pageNo_ >= to_)
            throw Finished{};
        return;
    }
    for (int i : pending_)
        fixes_.push_back({out_.pages.size(), size_t(i), page_.items[size_t(i)]});
    pending_.clear();
    lastItemCount_ = page_.items.size();
    out_.pages.push_back(page_);
    page_.items.clear();
}

void Engine::putTotal(DrawItem& item, const QString& total)
{
    auto* t = std::get_if<TextItem>(&item);
    if (!t)
        return;
    t->text.replace(kTotalPagesMark, total);
    for (qsizetype i = 0; i < t->lines.size(); ++i) {
        if (!t->lines[i].contains(kTotalPagesMark))
            continue;
        t->lines[i].replace(kTotalPagesMark, total);
        t->widths[i] = metrics_[size_t(t->font)].metrics->horizontalAdvance(t->lines[i]);
    }
}

void Engine::printFixed(Band* band)
{
    if (!band)
        return;
    const int savedRow = row_;
    row_ = 0;
    callHooks(*band);
    if (band->isVisible()) {
        Laid laid = layout(*band);
        put(laid, printable_.left(), y_);
        y_ += laid.height;
    }
    row_ = savedRow;
}

void Engine::advanceFlow()
{
    if (t_.page.columns > 1 && pageColumn_ + 1 < t_.page.columns) {
        ++pageColumn_;
        y_ = flowTop_;
        return;
    }
    finishPage();
    startPage();
}

double Engine::flowX() const
{
    double x = printable_.left();
    if (t_.page.columns > 1)
        x += t_.page.columnPositions.value(pageColumn_);
    return x;
}

void Engine::place(Band& band, Laid& laid, bool inColumns, double extra)
{
    const double eps = 0.01;
    if (y_ + laid.height + extra > bottom_ + eps && y_ > flowTop_ + eps) {
        if (inColumns) {
            advanceFlow();
        } else {
            finishPage();
            startPage();
        }
        // Page numbers and the like follow the band to its new page.
        laid = layout(band);
    }
    if (laid.sketch && laid.height > bottom_ - y_ + eps) {
        // split between pages: its lines decide where
        laidWhole_.remove(&band);
        laid = layout(band);
    }
    // A band taller than the room left on a fresh page goes on over the next pages, its texts
    // split between lines; a row counts on the page where it starts.
    while (laid.height > bottom_ - y_ + eps) {
        const double before = laid.height;
        Laid rest = splitAt(laid, bottom_ - y_);
        if (laid.items.empty() && rest.height >= before - eps) {
            // Nothing fits even on an empty page (a line taller than the page): print it clipped.
            laid = std::move(rest);
            break;
        }
        if (!laid.items.empty())
            countOnPage();
        put(laid, inColumns ? flowX() : printable_.left(), y_);
        if (inColumns)
            advanceFlow();
        else {
            finishPage();
            startPage();
        }
        laid = std::move(rest);
    }
    countOnPage();
    put(laid, inColumns ? flowX() : printable_.left(), y_);
    y_ += laid.height;
}

// Keeps in laid what fits in room and returns the rest, its coordinates starting at 0.
Engine::Laid Engine::splitAt(Laid& laid, double room)
{
    const double eps = 0.01;
    // The cut goes above the first line of text that would cross the bottom of the room.
    double cut = room;
    for (const DrawItem& item : laid.items) {
        const auto* t = std::get_if<TextItem>(&item);
        if (!t || t->box.top() >= cut - eps || t->box.bottom() <= room + eps || t->lines.isEmpty())
            continue;
        const int fit = std::max(0, int(std::floor((room - t->box.top() - t->padY + eps) / t->lineHeight)));
        if (fit < t->lines.size())
            cut = std::min(cut, t->box.top() + (fit > 0 ? t->padY + fit * t->lineHeight : 0));
    }
    cut = std::max(0.0, cut);
    Laid keep, rest;
    std::vector<bool> pendingItem(laid.items.size(), false);
    for (int i : laid.pending) pendingItem[size_t(i)] = true;
    auto add = [](Laid& to, DrawItem&& item, bool pending) {
        if (pending) to.pending.push_back(int(to.items.size()));
        to.items.push_back(std::move(item));
    };
    for (size_t i = 0; i < laid.items.size(); ++i) {
        DrawItem& item = laid.items[i];
        const double top = itemTop(item), bottom = itemBottom(item);
        if (bottom <= cut + eps) {
            add(keep, std::move(item), pendingItem[i]);
            continue;
        }
        if (top >= cut - eps) {
            translate(item, 0, -cut);
            add(rest, std::move(item), pendingItem[i]);
            continue;
        }
        // Crosses the cut.
        if (auto* t = std::get_if<TextItem>(&item)) {
            const int fit = std::clamp(int(std::floor((cut - t->box.top() - t->padY + eps) / t->lineHeight)), 0,
                                       int(t->lines.size()));
            TextItem tail = *t;
            tail.lines = t->lines.mid(fit);
            tail.widths = t->widths.mid(fit);
            tail.vAlign = VAlign::Top;
            tail.box = QRectF(t->box.left(), 0, t->box.width(), std::max(0.0, t->box.bottom() - cut));
            t->lines = t->lines.mid(0, fit);
            t->widths = t->widths.mid(0, fit);
            t->vAlign = VAlign::Top;
            t->box.setBottom(cut);
            if (tail.frame.sides) {
                t->frame.sides &= ~Frame::Bottom;
                tail.frame.sides &= ~Frame::Top;
            }
            if (!t->lines.isEmpty() || t->fill.isValid() || t->frame.sides)
                add(keep, std::move(item), false);
            add(rest, DrawItem(std::move(tail)), pendingItem[i]);
        } else if (auto* l = std::get_if<LineItem>(&item)) {
            if (l->line.dx() == 0) {
                LineItem tail = *l;
                tail.line = QLineF(l->line.x1(), 0, l->line.x2(), bottom - cut);
                l->line = QLineF(l->line.x1(), top, l->line.x2(), cut);
                add(keep, std::move(item), false);
                add(rest, DrawItem(std::move(tail)), false);
            } else {
                translate(item, 0, -std::min(cut, top));
                add(rest, std::move(item), false);
            }
        } else if (auto* sh = std::get_if<ShapeItem>(&item)) {
            ShapeItem tail = *sh;
            tail.box = QRectF(sh->box.left(), 0, sh->box.width(), bottom - cut);
            sh->box.setBottom(cut);
            add(keep, std::move(item), false);
            add(rest, DrawItem(std::move(tail)), false);
        } else {
            // Pictures and barcodes are not cut: they go whole to the next page.
            translate(item, 0, -top);
            add(rest, std::move(item), pendingItem[i]);
        }
    }
    // Empty space left of the band after its last object is not carried over.
    double restHeight = 0;
    for (const DrawItem& item : rest.items)
        restHeight = std::max(restHeight, itemBottom(item));
    if (!rest.items.empty())
        restHeight = std::max(restHeight, laid.height - cut);
    rest.height = restHeight;
    keep.height = cut;
    laid = std::move(keep);
    return rest;
}

void Engine::flushLine()
{
    if (line_.empty())
        return;
    double h = 0;
    for (const Laid& l : line_)
        h = std::max(h, l.height);
    const double eps = 0.01;
    if (y_ + h + lineExtra_ > bottom_ + eps && y_ > flowTop_ + eps)
        advanceFlow();
    countOnPage();
    const double width = lineBand_->columnWidth() > 0 ? lineBand_->columnWidth()
                                                      : printable_.width() / lineBand_->columnCount();
    for (size_t i = 0; i < line_.size(); ++i)
        put(line_[i], flowX() + double(i) * (width + lineBand_->columnGap()), y_);
    y_ += h;
    line_.clear();
    lineExtra_ = 0;
    lineBand_ = nullptr;
}

// ---- bands over data

void Engine::callHooks(Band& b)
{
    current_ = &b;
    PrintEvent ev{r_, b, b.type() == BandType::MasterData ? row_ : 0, pageNo_};
    if (r_.hook_)
        r_.hook_(ev);
    if (r_.bandHooks_.isEmpty())
        return;
    const auto it = r_.bandHooks_.constFind(b.name().toLower());
    if (it != r_.bandHooks_.constEnd() && *it)
        (*it)(ev);
}

std::vector<Value> Engine::groupKeys(Section& s)
{
    std::vector<Value> keys;
    keys.reserve(s.groups.size());
    for (Band* g : s.groups) {
        try {
            keys.push_back(g->conditionExpression().evaluate(*this, epoch_));
        } catch (const expr::Unresolved& u) {
            fail(u.what, g->name());
        }
    }
    return keys;
}

void Engine::openGroups(Section& s, int from)
{
    flushLine();
    for (size_t level = size_t(from); level < s.groups.size(); ++level) {
        Band* g = s.groups[level];
        resetAggregates(aggsResetByGroup_.value(g));
        callHooks(*g);
        if (g->isVisible()) {
            Laid laid = layout(*g);
            place(*g, laid, true, 0);
        }
    }
}

void Engine::closeGroups(Section& s, int from)
{
    flushLine();
    for (int level = int(s.groups.size()) - 1; level >= from; --level) {
        Band* f = s.footers[size_t(level)];
        if (!f)
            continue;
        callHooks(*f);
        if (f->isVisible()) {
            Laid laid = layout(*f);
            place(*f, laid, true, 0);
        }
    }
}

double Engine::footersHeight(Section& s, int closeFrom, bool more)
{
    double h = 0;
    if (closeFrom >= 0)
        for (size_t level = size_t(closeFrom); level < s.groups.size(); ++level)
            if (Band* f = s.footers[level]; f && f->isVisible())
                h += layout(*f).height;
    if (!more && &s == lastSection_ && summary_ && summary_->isVisible())
        h += layout(*summary_).height;
    return h;
}

void Engine::printRow(Section& s, bool endsSection, int closeFrom, bool more)
{
    Band& b = *s.master;
    callHooks(b);
    if (!b.isVisible())
        return;
    // A line of another band's rows goes out before this row is counted.
    if (b.columnCount() > 1 && lineBand_ != &b)
        flushLine();
    accumulate(b);
    Laid laid = layout(b);
    const bool keep = endsSection && b.keepsFooter();
    if (b.columnCount() > 1) {
        lineBand_ = &b;
        line_.push_back(std::move(laid));
        if (keep)
            lineExtra_ = footersHeight(s, closeFrom, more);
        if (int(line_.size()) >= b.columnCount() || endsSection)
            flushLine();
        return;
    }
    place(b, laid, true, keep ? footersHeight(s, closeFrom, more) : 0);
}

void Engine::noteRowTop(size_t section, const std::vector<Value>& keys)
{
    if (!rowTop_)
        rowTop_.emplace();
    Resume& r = *rowTop_;
    r.section = section;
    r.row = row_;
    r.keys = keys;
    r.sums.resize(aggs_.size());
    for (size_t i = 0; i < aggs_.size(); ++i)
        r.sums[i] = {aggs_[i].sum, aggs_[i].count};
    r.pageNo = pageNo_;
    r.pageColumn = pageColumn_;
    r.y = y_;
    r.flowTop = flowTop_;
    r.bottom = bottom_;
}

void Engine::printSection(Section& s, const Resume* from)
{
    Band& master = *s.master;
    Dataset* ds = r_.dataset(master.dataset());
    if (!ds)
        fail(QStringLiteral("o conjunto de dados \"%1\" não foi informado").arg(master.dataset()), master.name());
    row_ = 0;
    if (!ds->first()) {
        row_ = 0;
        return;
    }
    const bool lookahead = !s.groups.empty() || master.keepsFooter();
    std::vector<Value> keys;
    if (from) {
        // on the row where the count pass noted the page's resume point
        for (int k = 1; k < from->row; ++k)
            ds->next();
        row_ = from->row - 1;
        keys = from->keys;
    } else {
        keys = groupKeys(s);
        openGroups(s, 0);
    }
    const size_t section = size_t(&s - sections_.data());
    for (;;) {
        ++row_;
        if (takeResumes_ && unplaced_.empty() && line_.empty())
            noteRowTop(section, keys);
        if (!lookahead) {
            printRow(s, false, -1, true);
            if (!ds->next())
                break;
            continue;
        }
        // Peek at the next row: does it end this row's groups, or the data?
        int closeFrom = -1;
        std::vector<Value> next;
        const bool more = ds->next();
        if (more) {
            next = groupKeys(s);
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i] != next[i]) { closeFrom = int(i); break; }
            ds->previous();
        } else {
            closeFrom = 0;
        }
        printRow(s, !more || closeFrom >= 0, closeFrom, more);
        if (!more) {
            closeGroups(s, 0);
            break;
        }
        if (closeFrom >= 0)
            closeGroups(s, closeFrom);
        ds->next();
        keys = std::move(next);
        if (closeFrom >= 0)
            openGroups(s, closeFrom);
    }
    flushLine();
    row_ = 0;
}

PreparedReport Engine::run()
{
    static const bool fontsReady = [] { Fonts::installSubstitutions(); return true; }();
    Q_UNUSED(fontsReady);

    out_.name = t_.name;
    out_.paperMm = t_.page.paperMm;
    printable_ = t_.page.printableUnits();

    std::vector<Band*> pendingGroups;
    for (Band& b : t_.bands) {
        switch (b.type()) {
        case BandType::ReportTitle: title_ = &b; break;
        case BandType::PageHeader: pageHeader_ = &b; break;
        case BandType::PageFooter: pageFooter_ = &b; break;
        case BandType::ReportSummary: summary_ = &b; break;
        case BandType::GroupHeader: pendingGroups.push_back(&b); break;
        case BandType::MasterData:
            sections_.push_back(Section{&b, pendingGroups, std::vector<Band*>(pendingGroups.size(), nullptr)});
            pendingGroups.clear();
            break;
        case BandType::GroupFooter:
            if (!sections_.empty()) {
                Section& s = sections_.back();
                for (size_t i = 0; i < s.groups.size(); ++i)
                    if (s.groups[i]->name().compare(b.groupHeader(), Qt::CaseInsensitive) == 0)
                        s.footers[i] = &b;
            }
            break;
        }
    }
    if (!sections_.empty())
        lastSection_ = &sections_.back();
    registerAggregates();
    if (pass_ != Pass::Whole) {
        // the same fonts in the same order in every pass, so a page drawn alone refers to the
        // report's fonts
        for (Band& b : t_.bands)
            for (const auto& obj : b.objects()) {
                if (obj->kind() == ReportObject::Kind::Text)
                    font(static_cast<const TextObject&>(*obj).font());
                else if (obj->kind() == ReportObject::Kind::Barcode)
                    font(static_cast<const BarcodeObject&>(*obj).font());
            }
        if (sharedFonts_ != int(out_.fonts.size()))
            sharedFonts_ = -1;
    }
    for (const Section& sec : sections_) {
        const Band& m = *sec.master;
        if (!m.isVisible())
            continue;
        const double width = m.columnWidth() > 0 ? m.columnWidth() : printable_.width() / m.columnCount();
        for (int c = 0; c < m.columnCount(); ++c)
            for (const auto& obj : m.objects())
                if (obj->kind() == ReportObject::Kind::Text && obj->isVisible())
                    out_.csvColumns.push_back(printable_.left() + c * (width + m.columnGap()) + obj->left());
        break;
    }

    // Resume points need every row's state at its top: rows of band columns carry a line of
    // rows laid out before it is placed.
    bool resumable = pass_ == Pass::Count;
    for (const Section& sec : sections_)
        if (sec.master->columnCount() > 1)
            resumable = false;
    takeResumes_ = resumable;
    try {
        size_t firstSection = 0;
        if (resumeAt_) {
            const Resume& r = *resumeAt_;
            for (size_t i = 0; i < aggs_.size() && i < r.sums.size(); ++i) {
                aggs_[i].sum = r.sums[i].first;
                aggs_[i].count = r.sums[i].second;
            }
            pageNo_ = r.pageNo;
            counted_ = r.pageNo - 1;
            pageColumn_ = r.pageColumn;
            y_ = r.y;
            flowTop_ = r.flowTop;
            bottom_ = r.bottom;
            page_ = PreparedPage{t_.page.sizeUnits(), {}, {}};
            firstSection = r.section;
            printSection(sections_[firstSection], &r);
            ++firstSection;
        } else {
            startPage();
        }
        for (size_t i = firstSection; i < sections_.size(); ++i)
            printSection(sections_[i]);
        if (summary_) {
            callHooks(*summary_);
            if (summary_->isVisible()) {
                Laid laid = layout(*summary_);
                place(*summary_, laid, false, 0);
            }
        }
        finishPage();
    } catch (const Finished&) {
        return std::move(out_);
    }
    if (pass_ != Pass::Whole)
        return std::move(out_);

    // Now the page count is known.
    const QString total = QString::number(out_.pages.size());
    for (Fix& fix : fixes_) {
        putTotal(fix.item, total);
        out_.pages.replaceItem(fix.page, fix.index, std::move(fix.item));
    }
    return std::move(out_);
}

// ---------------------------------------------------------------------------------------------

Report::Report(Template t) : tpl_(std::move(t)) {}
Report::~Report() = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

Report Report::fromFile(const QString& path)
{
    return Report(loadTemplate(path));
}

Report Report::fromFile(const QString& path, const QString& bases)
{
    return Report(loadTemplate(path, bases));
}

ReportObject* Report::find(const QString& name)
{
    return tpl_.findObject(name);
}

TextObject* Report::findText(const QString& name)
{
    ReportObject* o = find(name);
    return o && o->kind() == ReportObject::Kind::Text ? static_cast<TextObject*>(o) : nullptr;
}

PictureObject* Report::findPicture(const QString& name)
{
    ReportObject* o = find(name);
    return o && o->kind() == ReportObject::Kind::Picture ? static_cast<PictureObject*>(o) : nullptr;
}

BarcodeObject* Report::findBarcode(const QString& name)
{
    ReportObject* o = find(name);
    return o && o->kind() == ReportObject::Kind::Barcode ? static_cast<BarcodeObject*>(o) : nullptr;
}

Band* Report::findBand(const QString& name)
{
    return tpl_.findBand(name);
}

static ReportError missing(const Template& t, const QString& name)
{
    return ReportError(QStringLiteral("O objeto \"%1\" não existe no modelo de relatório \"%2\".").arg(name, t.file));
}

TextObject& Report::text(const QString& name)
{
    if (TextObject* o = findText(name))
        return *o;
    throw missing(tpl_, name);
}

PictureObject& Report::picture(const QString& name)
{
    if (PictureObject* o = findPicture(name))
        return *o;
    throw missing(tpl_, name);
}

Band& Report::band(const QString& name)
{
    if (Band* b = findBand(name))
        return *b;
    throw missing(tpl_, name);
}

void Report::setDataset(const QString& name, Dataset* dataset)
{
    if (dataset)
        datasets_.insert(name.toLower(), dataset);
    else
        datasets_.remove(name.toLower());
}

Dataset* Report::dataset(const QString& name) const
{
    return datasets_.value(name.toLower(), nullptr);
}

void Report::setBeforePrint(const QString& bandName, BeforePrint hook)
{
    bandHooks_.insert(bandName.toLower(), std::move(hook));
}

PreparedReport Report::prepare()
{
    Engine engine(*this);
    struct Running {
        Report& r;
        Engine* prev;
        Running(Report& rep, Engine* e) : r(rep), prev(rep.running_) { r.running_ = e; }
        ~Running() { r.running_ = prev; }
    } running(*this, &engine);
    return engine.run();
}

namespace {

// The pages of a report laid out once for its page breaks, each drawn again when asked for. The
// report's datasets are shared cursors: one pass at a time.
class PagesOnDemand : public PageMaker {
public:
    PagesOnDemand(Report&& r, std::shared_ptr<void> keep) : report_(std::move(r)), keep_(std::move(keep)) {}

    PreparedReport count()
    {
        const std::lock_guard guard(lock_);
        Engine engine(report_, Engine::Pass::Count);
        PreparedReport out = engine.run();
        count_ = size_t(engine.pagesCounted());
        fonts_ = int(out.fonts.size());
        resumes_ = engine.takeResumes();
        size_ = report_.layout().page.sizeUnits();
        return out;
    }
    size_t count() const override { return count_; }
    QSizeF size() const override { return size_; }
    PreparedPage make(size_t index) const override
    {
        PreparedPage page;
        draw(index, index, [&](int, PreparedPage& p) { page = std::move(p); });
        return page;
    }
    void each(size_t from, size_t to, const std::function<void(size_t, const PreparedPage&)>& fn) const override
    {
        draw(from, to, [&](int page, PreparedPage& p) { fn(size_t(page - 1), p); });
    }

private:
    void draw(size_t from, size_t to, Engine::Sink sink) const
    {
        const std::lock_guard guard(lock_);
        Engine engine(report_, Engine::Pass::Draw, int(from) + 1, int(to) + 1, int(count_), std::move(sink), fonts_);
        // from the top of the row the page begins in, not from the report's beginning
        if (from < resumes_.size() && resumes_[from])
            engine.resumeAt(*resumes_[from]);
        try {
            engine.run();
        } catch (const ReportError& e) {
            // the count pass laid out every band and read every field it names; what a later row
            // could still refuse leaves its page short rather than end the preview
            qWarning("página do relatório desenhada em parte: %s", qUtf8Printable(e.message()));
        }
    }

    mutable Report report_;
    std::shared_ptr<void> keep_;
    mutable std::recursive_mutex lock_;
    size_t count_ = 0;
    int fonts_ = -1;
    QSizeF size_;
    std::vector<std::optional<Engine::Resume>> resumes_;
};

} // namespace

PreparedReport Report::prepareOnDemand(Report&& report, std::shared_ptr<void> keep)
{
    if ((report.hook_ || !report.bandHooks_.isEmpty()) && !report.hooksReplay_) {
        PreparedReport whole = report.prepare();
        return whole;
    }
    auto pages = std::make_shared<PagesOnDemand>(std::move(report), std::move(keep));
    PreparedReport out = pages->count();
    out.pages = PageList(std::move(pages));
    return out;
}

QString Report::currentText(const TextObject& obj)
{
    if (running_)
        return running_->textOf(obj);
    Engine engine(*this);
    return engine.textOf(obj);
}

} // namespace report
