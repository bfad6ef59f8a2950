/*
 * Paints the draw items of prepared pages and turns them into PNG, PDF, print and CSV output. The
 * painting routes meet in paintItems(), which sizes the fonts for the device and sends the items
 * to a Painter visitor in list order, so later items cover earlier ones. The OnDevice methods
 * first scale the painter from report units to device dots, which paintItems() itself expects to
 * be done already. toCsv() and find() use no painter: they read the whole text that text items
 * carry beside their wrapped lines. Writers report failure by throwing ReportError, while print()
 * returns false.
 */
#include "platform/report/prepared_report.h"

#include "platform/report/report_error.h"
#include "platform/text/cp1252.h"

#include <QFile>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <optional>

namespace report {

namespace {

// A full frame is drawn as one rectangle. Single sides are separate lines, whose square caps reach
// half a pen width past their ends so that two neighbouring sides close their corner.
void drawFrame(QPainter& p, const Frame& f, const QRectF& r)
{
    // Returns before the pen is touched. Painter::frame() repeats this test to know whether the
    // pen has changed, so the two conditions must stay the same.
    if (!f.sides || f.width <= 0)
        return;
    QPen pen(f.color, f.width * kUnitsPerPoint, Qt::SolidLine, Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (f.sides == Frame::All) {
        p.drawRect(r);
        return;
    }
    if (f.sides & Frame::Left) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.sides & Frame::Top) p.drawLine(r.topLeft(), r.topRight());
    if (f.sides & Frame::Right) p.drawLine(r.topRight(), r.bottomRight());
    if (f.sides & Frame::Bottom) p.drawLine(r.bottomLeft(), r.bottomRight());
}

// Visitor for one page's items. Its operators are const because paintItems() visits with a const
// object, hence the mutable memory of font and pen. That memory is right only while pen changes go
// through setTextPen(), setPen() or frame().
struct Painter {
    QPainter& p;
    const std::vector<QFont>& fonts;
    // What the texts last set: a font or pen set again costs the painter a font resolved for
    // the device and a graphics state, once per text.
    mutable int font = -1;
    mutable std::optional<QColor> textPen;

    void setTextFont(int index) const
    {
        if (font != index) {
            p.setFont(fonts[size_t(index)]);
            font = index;
        }
    }
    void setTextPen(const QColor& c) const
    {
        if (!textPen || *textPen != c) {
            p.setPen(c);
            textPen = c;
        }
    }
    // Forgets the text colour, since the painter now holds another pen and the next text has to
    // set its own again.
    void setPen(const QPen& pen) const
    {
        p.setPen(pen);
        textPen.reset();
    }

    void operator()(const TextItem& t) const
    {
        if (t.fill.isValid())
            p.fillRect(t.box, t.fill);
        if (!t.lines.isEmpty()) {
            // set outside the clip's save, so they outlive its restore
            setTextFont(t.font);
            setTextPen(t.color);
            if (t.clip) {
                p.save();
                p.setClipRect(t.box, Qt::IntersectClip);
            }
            // Three lines of 15 units in a box 60 high start 7.5 below its top when centred: (60 -
            // 45) / 2. Centring ignores padY; top and bottom alignment keep it.
            const double textH = t.lines.size() * t.lineHeight;
            double y = t.box.top() + t.padY;
            if (t.vAlign == VAlign::Center) y = t.box.top() + (t.box.height() - textH) / 2;
            else if (t.vAlign == VAlign::Bottom) y = t.box.bottom() - t.padY - textH;
            for (qsizetype i = 0; i < t.lines.size(); ++i) {
                // value() gives 0 for a missing entry, which would count as measured, so widths
                // needs one entry per line wherever the text is not left aligned.
                const double w = t.widths.value(i);
                const double top = y + double(i) * t.lineHeight;
                if (w < 0 && t.hAlign != HAlign::Left) {
                    // Not measured: aligned while it is laid out for painting, shaped once.
                    const int flags = (t.hAlign == HAlign::Right ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop
                                      | Qt::TextSingleLine | Qt::TextDontClip;
                    p.drawText(QRectF(t.box.left() + t.padX, top, t.box.width() - 2 * t.padX, t.lineHeight), flags,
                               t.lines.at(i));
                    continue;
                }
                double x = t.box.left() + t.padX;
                if (t.hAlign == HAlign::Right) x = t.box.right() - t.padX - w;
                else if (t.hAlign == HAlign::Center) x = t.box.left() + (t.box.width() - w) / 2;
                // Drawing at a point takes the baseline, hence the ascent. The rectangle form
                // above takes the top of the line.
                p.drawText(QPointF(x, top + t.ascent), t.lines.at(i));
            }
            if (t.clip)
                p.restore();
        }
        // Drawn last and outside the clip, so the border lies over the fill and text and keeps the
        // half of its width that falls outside the box.
        frame(t.frame, t.box);
    }
    void operator()(const ImageItem& im) const
    {
        if (im.fill.isValid())
            p.fillRect(im.box, im.fill);
        if (!im.image.isNull()) {
            p.save();
            // The target may reach past the box, so the picture is cut at the box's edges.
            p.setClipRect(im.box, Qt::IntersectClip);
            p.drawImage(im.target, im.image);
            p.restore();
        }
        frame(im.frame, im.box);
    }
    void frame(const Frame& f, const QRectF& r) const
    {
        // drawFrame() sets the painter's pen directly, so the remembered text colour is dropped
        // here whenever it will do so.
        if (f.sides && f.width > 0)
            textPen.reset();
        drawFrame(p, f, r);
    }
    void operator()(const LineItem& l) const
    {
        // Flat caps end the line exactly at its end points.
        setPen(QPen(l.color, l.width * kUnitsPerPoint, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(l.line);
    }
    void operator()(const ShapeItem& s) const
    {
        // A gradient needs both colours; an end colour without a fill leaves the shape unfilled.
        if (s.fill.isValid() && s.gradientEnd.isValid()) {
            QLinearGradient g(s.box.topLeft(), s.gradientVertical ? s.box.bottomLeft() : s.box.topRight());
            g.setColorAt(0, s.fill);
            g.setColorAt(1, s.gradientEnd);
            p.setBrush(g);
        } else if (s.fill.isValid()) {
            p.setBrush(s.fill);
        } else {
            p.setBrush(Qt::NoBrush);
        }
        // A shape without a border still sets a pen, or it would be outlined with whatever pen the
        // item before it left.
        if (s.frame.sides && s.frame.width > 0)
            setPen(QPen(s.frame.color, s.frame.width * kUnitsPerPoint));
        else
            setPen(QPen(Qt::NoPen));
        switch (s.shape) {
        case ShapeObject::Shape::Rectangle: p.drawRect(s.box); break;
        case ShapeObject::Shape::RoundRect: {
            // The corner radius is an eighth of the shorter side: 5 for a box of 80 by 40.
            const double r = std::min(s.box.width(), s.box.height()) / 8;
            p.drawRoundedRect(s.box, r, r);
            break;
        }
        case ShapeObject::Shape::Ellipse: p.drawEllipse(s.box); break;
        }
    }
    void operator()(const BarcodeItem& b) const
    {
        if (b.fill.isValid())
            p.fillRect(b.box, b.fill);
        // Zero modules means nothing to encode: neither bars nor text are drawn, and the division
        // below is avoided.
        if (b.modules > 0) {
            p.save();
            // Crisp bars: no blending at their edges.
            p.setRenderHint(QPainter::Antialiasing, false);
            // Width of one module. Bars 190 wide with 95 modules give 2 units each, so widths 3,
            // 1, 2 become a bar of 6, a space of 2 and a bar of 4.
            const double mw = b.bars.width() / b.modules;
            double x = b.bars.left();
            for (qsizetype i = 0; i < b.widths.size(); ++i) {
                const double w = b.widths.at(i) * mw;
                if (i % 2 == 0)
                    p.fillRect(QRectF(x, b.bars.top(), w, b.bars.height()), b.color);
                x += w;
            }
            // Restored before the text, which is smoothed again. Font and pen are set after it, so
            // the remembered ones still match the painter.
            p.restore();
            if (b.textFont >= 0 && !b.text.isEmpty()) {
                setTextFont(b.textFont);
                setTextPen(b.color);
                p.drawText(QRectF(b.box.left(), b.bars.bottom(), b.box.width(), b.box.bottom() - b.bars.bottom()),
                           Qt::AlignHCenter | Qt::AlignTop, b.text);
            }
        }
        frame(b.frame, b.box);
    }
};

// The size is given upright and the orientation apart: paper of 297 by 210 becomes 210 by 297 in
// landscape. Margins are zero because report units count from the paper's corner.
QPageLayout layoutFor(const QSizeF& paperMm)
{
    const QSizeF portrait(std::min(paperMm.width(), paperMm.height()), std::max(paperMm.width(), paperMm.height()));
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, paperMm.width() > paperMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QString csvCell(QString s)
{
    // The pair goes first, so a CR LF becomes one space and not two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\n', u' ');
    s.replace(u'\r', u' ');
    if (s.contains(u';') || s.contains(u'"')) {
        // Inner quotes are doubled before the outer ones are added, otherwise the outer ones would
        // be doubled too.
        s.replace(QLatin1String("\""), QLatin1String("\"\""));
        s = u'"' + s + u'"';
    }
    return s;
}

} // namespace

void PreparedReport::paintPage(QPainter& painter, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    // The shared pointer returned by page() lives until paintItems() returns, so the page stays
    // valid even if the list lets go of it meanwhile.
    paintItems(painter, *pages.page(size_t(index)));
}

void PreparedReport::paintItems(QPainter& painter, const PreparedPage& page) const
{
    // Fonts carry their size in points at 96 dpi; the painter's device resolves points by its own
    // resolution, under a transform that already maps report units.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Report fonts first, then the page's own: the order in which items number them.
    std::vector<QFont> deviceFonts = fonts;
    deviceFonts.insert(deviceFonts.end(), page.fonts.begin(), page.fonts.end());
    // A 12 point font on a 1200 dpi device becomes 0.96 points, which is 16 units there; the
    // transform's factor of 12.5 brings it back to 12 points. Fonts must be sized in points, as
    // pointSizeF() gives -1 for one sized in pixels.
    for (QFont& f : deviceFonts)
        f.setPointSizeF(f.pointSizeF() * 96.0 / dpi);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Starts with no remembered font or pen, since the painter's state before the page is unknown.
    const Painter visitor{painter, deviceFonts, -1, std::nullopt};
    for (const DrawItem& item : page.items)
        std::visit(visitor, item);
    painter.restore();
}

void PreparedReport::paintItemsOnDevice(QPainter& painter, const PreparedPage& page) const
{
    const double s = (painter.device() ? painter.device()->logicalDpiX() : 96) / 96.0;
    painter.save();
    painter.scale(s, s);
    paintItems(painter, page);
    painter.restore();
}

void PreparedReport::paintPageOnDevice(QPainter& painter, int index, double zoom) const
{
    const double s = (painter.device() ? painter.device()->logicalDpiX() : 96) / 96.0 * zoom;
    painter.save();
    painter.scale(s, s);
    paintPage(painter, index);
    painter.restore();
}

QImage PreparedReport::toImage(int index, double dpi) const
{
    // An index out of range gives a null image, which writePng() turns into its error.
    if (index < 0 || index >= pageCount())
        return {};
    const QSizeF px = pages.pageSize(size_t(index)) * (dpi / 96.0);
    QImage img(qCeil(px.width()), qCeil(px.height()), QImage::Format_RGB32);
    // The resolution is set before painting starts because paintItems() reads it back from the
    // device to size the fonts.
    const int dpm = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(dpi / 96.0, dpi / 96.0);
    paintPage(p, index);
    p.end();
    return img;
}

void PreparedReport::writePng(const QString& path, int index, double dpi) const
{
    const QImage img = toImage(index, dpi);
    if (img.isNull() || !img.save(path, "PNG"))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

void PreparedReport::writePdf(const QString& path, bool archival, const QString& title) const
{
    QPdfWriter writer(path);
    writer.setPdfVersion(archival ? QPagedPaintDevice::PdfVersion_A1b : QPagedPaintDevice::PdfVersion_1_6);
    writer.setTitle(title.isEmpty() ? name : title);
    writer.setPageLayout(layoutFor(paperMm));
    QPainter p;
    if (!p.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    // The test guards the subtraction: size() is unsigned, so an empty list would give a huge last
    // index.
    if (!pages.empty())
        pages.forEach(0, pages.size() - 1, [&](size_t i, const PreparedPage& page) {
            // begin() has already opened the first page.
            if (i > 0)
                writer.newPage();
            paintItemsOnDevice(p, page);
        });
    if (pages.empty())
        p.fillRect(QRectF(0, 0, 1, 1), Qt::white);
    if (!p.end())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

QByteArray PreparedReport::toCsv() const
{
    std::vector<double> columns = csvColumns;
    if (columns.empty()) {
        // No data band: the columns of every text of the report, so all pages agree.
        if (!pages.empty())
            pages.forEach(0, pages.size() - 1, [&](size_t, const PreparedPage& page) {
                for (const DrawItem& item : page.items)
                    if (const auto* t = std::get_if<TextItem>(&item))
                        if (t->band != BandType::PageFooter && !t->text.trimmed().isEmpty())
                            columns.push_back(t->box.left());
            });
    }
    std::sort(columns.begin(), columns.end());
    std::vector<double> merged;
    // Edges within 2 units of the last one kept are the same column: 10, 11.5 and 13 give 10 and
    // 13, as 13 is compared with 10 and not with 11.5.
    for (double l : columns)
        if (merged.empty() || l > merged.back() + 2) merged.push_back(l);
    auto columnOf = [&](double l) {
        int i = 0;
        // With columns at 10 and 100, a text at 98.5 goes to the second and one at 97 to the
        // first. A text left of the first column also lands there.
        for (int c = 0; c < int(merged.size()); ++c)
            if (merged[size_t(c)] <= l + 2) i = c;
        return i;
    };
    QString out;
    auto onePage = [&](size_t pageIndex, const PreparedPage& page) {
        struct Cell { double top, left; QString text; };
        std::vector<Cell> cells;
        for (const DrawItem& item : page.items) {
            const auto* t = std::get_if<TextItem>(&item);
            if (!t || t->text.trimmed().isEmpty() || t->band == BandType::PageFooter ||
                (t->band == BandType::PageHeader && pageIndex > 0))
                continue;
            cells.push_back({t->box.top(), t->box.left(), t->text});
        }
        std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.top < b.top; });
        size_t i = 0;
        while (i < cells.size()) {
            const double rowTop = cells[i].top;
            QStringList row;
            std::vector<const Cell*> inRow;
            // A row takes the cells within 2 units of its first cell's top, so slight offsets do
            // not split it. The stable sorts keep item order among equals.
            for (; i < cells.size() && cells[i].top <= rowTop + 2; ++i)
                inRow.push_back(&cells[i]);
            std::stable_sort(inRow.begin(), inRow.end(), [](const Cell* a, const Cell* b) { return a->left < b->left; });
            for (const Cell* c : inRow) {
                // Skipped columns become empty cells, but a row ends at its last text, so rows can
                // differ in length. Texts sharing a column are joined by a space.
                const int col = columnOf(c->left);
                while (row.size() <= col) row << QString();
                row[col] = row[col].isEmpty() ? c->text : row[col] + u' ' + c->text;
            }
            // Quoted after joining, so the quotes enclose the complete cell.
            for (QString& s : row) s = csvCell(s);
            out += row.join(u';') + QLatin1String("\r\n");
        }
    };
    if (!pages.empty())
        pages.forEach(0, pages.size() - 1, onePage);
    return cp1252::encode(out);
}

void PreparedReport::writeCsv(const QString& path) const
{
    // QSaveFile replaces the target only on commit(), so a failed write leaves an earlier file as
    // it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toCsv()) < 0 || !f.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
}

bool PreparedReport::print(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(paperMm));
    int from = printer.fromPage(), to = printer.toPage();
    // An unset range is 0 at both ends and means the whole report. In a report of 5 pages, 3 to 9
    // prints 3 to 5. An empty report gives to = 0 and returns below, before to - 1 is used as an
    // index.
    if (from <= 0) from = 1;
    if (to <= 0 || to > pageCount()) to = pageCount();
    if (from > to)
        return false;
    QPainter p;
    if (!p.begin(&printer))
        return false;
    pages.forEach(size_t(from - 1), size_t(to - 1), [&](size_t i, const PreparedPage& page) {
        // Compared with the start of the range, since begin() has opened its first page.
        if (int(i) > from - 1)
            printer.newPage();
        paintItemsOnDevice(p, page);
    });
    return p.end();
}

std::vector<std::pair<int, int>> PreparedReport::find(const QString& text) const
{
    std::vector<std::pair<int, int>> out;
    if (text.isEmpty())
        return out;
    if (pages.empty())
        return out;
    pages.forEach(0, pages.size() - 1, [&](size_t pg, const PreparedPage& page) {
        const auto& items = page.items;
        // Counts items of all kinds, so the result indexes page.items directly.
        for (int i = 0; i < int(items.size()); ++i)
            if (const auto* t = std::get_if<TextItem>(&items[size_t(i)]))
                if (t->text.contains(text, Qt::CaseInsensitive))
                    out.emplace_back(int(pg), i);
    });
    return out;
}

} // namespace report
