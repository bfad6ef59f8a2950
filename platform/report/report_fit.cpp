// The fit of texts and figures in their cells: the fonts and what their texts measure, lines
// broken as the painter breaks them, a figure too wide for its cell drawn smaller.
#include "platform/report/report_engine_p.h"

#include "platform/core/fonts.h"
#include "platform/report/text_map.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextLayout>
#include <QThread>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace report {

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

namespace {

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

// A line measured past its frame's edge (past its padding: the frame's clip cuts its ink).
bool pastFrame(const QVector<double>& widths, double room, double padX)
{
    for (double w : widths)
        if (w > room + padX + 0.01)
            return true;
    return false;
}

} // namespace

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

} // namespace report
