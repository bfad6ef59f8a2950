#pragma once
// The report engine's own parts, shared by its files: the band layout (report_bands.cpp), the
// fit of texts and figures in their cells (report_fit.cpp), the drawing of laid bands onto
// pages (report_draw.cpp) and the run over the data with its entry points (report.cpp).
#include "platform/report/expression.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"

#include <QDate>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// [TotalPages#] is unknown until the last page is laid out; it prints this mark meanwhile.
const QChar kTotalPagesMark(0xE000);

// What a font's texts measure, kept with the font from one report to the next (report_fit.cpp).
struct FontWidths;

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

    explicit Engine(Report& r);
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

    // Pages and flow (report_draw.cpp, putTotal too).
    void startPage();
    void finishPage();
    void advanceFlow();
    double flowX() const;
    void put(Laid& laid, double x, double y);
    void place(Band& band, Laid& laid, bool inColumns, double extra);
    static Laid splitAt(Laid& laid, double room);
    void printFixed(Band* band);
    void flushLine();

    // Bands: laid out in report_bands.cpp, run over the data in report.cpp.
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

    // Objects: fonts and lines in report_fit.cpp, values in report.cpp, pictures in report_bands.cpp.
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

    // Aggregates (report.cpp).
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

} // namespace report
