// The drawing of laid bands onto pages: where each goes, the page it breaks to, a band split
// over pages, rows in band columns, the page count put in once known, a page handed out.
#include "platform/report/report_engine_p.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Shifts an item in place. A line has end points instead of a box; pictures and barcodes hold a
// second rectangle, which must move with the box or they would be drawn away from it.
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
        // A line may be stored running upward, so its top is the smaller of its two ends.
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

} // namespace

// ---- pages

void Engine::put(Laid& laid, double x, double y)
{
    // On a page that isn't wanted the items are dropped, but callers still move y_ by the band's
    // height, so the page breaks fall where they would if it were drawn.
    if (!drawing()) {
        laid.items.clear();
        laid.pending.clear();
        return;
    }
    // Taken before the items are appended: pending holds positions within the band. With 40 items
    // already on the page, position 2 becomes 42.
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
    // Comes first because drawing() and the resume slot below both depend on the new page number.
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
    // The old page's footer has already been laid out by finishPage(), so its sums can be cleared
    // here.
    resetAggregates(aggsResetByPage_);
    bottom_ = printable_.bottom() - (pageFooter_ && pageFooter_->isVisible() ? pageFooter_->height() : 0);
    if (pageNo_ == 1)
        printFixed(title_);
    printFixed(pageHeader_);
    // Marks where the flow begins under the header. place() and flushLine() compare y_ with it to
    // tell whether anything stands in this page or column yet.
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
    // Count and Draw keep no pages. Draw was given the total beforehand, so the marks are replaced
    // at once and the page goes straight to the sink.
    if (pass_ != Pass::Whole) {
        const bool wanted = drawing();
        if (wanted) {
            const QString total = QString::number(total_);
            for (int i : pending_)
                putTotal(page_.items[size_t(i)], total);
        }
        pending_.clear();
        // Passes on the fonts made so far beyond the shared ones: with 5 shared and 7 in out_, the
        // page gets the last 2. At -1 it gets none.
        if (wanted && sharedFonts_ >= 0 && out_.fonts.size() > size_t(sharedFonts_))
            page_.fonts.assign(out_.fonts.begin() + sharedFonts_, out_.fonts.end());
        if (wanted && sink_)
            sink_(pageNo_, page_);
        page_.fonts.clear();
        page_.items.clear();
        // Thrown only after the sink has received the page. It ends the run from inside whichever
        // call was finishing the page, so nothing after that call is executed.
        if (pass_ == Pass::Draw && pageNo_ >= to_)
            throw Finished{};
        return;
    }
    // The total is still unknown in a Whole pass, so each marked item is copied with its place.
    // The page number is right only because this runs before the push_back below.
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
    // Line breaks stay as they were; only the lines holding the mark are measured again, since the
    // total's digits have another width than the mark.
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
    // A page can begin in the middle of a row's printing, so the current row number is set aside
    // while the hooks and layout run with 0, then restored.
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
    // With 3 columns, columns 0 and 1 move on to the next one at flowTop_; column 2 ends the page.
    // Changing column draws no footer and resets no page sums.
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
    // `extra` is room that must remain under the band: at y_ 250 with bottom_ 280, a height of 20
    // and an extra of 15 break the page though the band alone fits. At the top of the flow no
    // break is made, as a new page would give no more room.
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
    // A sketch carries a height but no items, so there is nothing to split. Forgetting that the
    // band was laid out whole makes layout() do it in full again.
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
        // Without this exit the same remainder would come back on page after page and the loop
        // would never end.
        if (laid.items.empty() && rest.height >= before - eps) {
            // Nothing fits even on an empty page (a line taller than the page): print it clipped.
            laid = std::move(rest);
            break;
        }
        // Must precede finishPage(), whose footer may show the page's sums.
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
    // put() empties the item lists but leaves the height, so it can still be read here.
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
        // Counts the whole lines above the room's end. With room 50, box top 30, padY 2 and line
        // height 8, two lines fit and the cut rises to 48; if none fits, it rises to the top of
        // the box.
        const int fit = std::max(0, int(std::floor((room - t->box.top() - t->padY + eps) / t->lineHeight)));
        // When all lines fit, only the empty lower part of the box crosses, and the cut stays.
        if (fit < t->lines.size())
            cut = std::min(cut, t->box.top() + (fit > 0 ? t->padY + fit * t->lineHeight : 0));
    }
    cut = std::max(0.0, cut);
    Laid keep, rest;
    // Items are renumbered as they are dealt out to the two parts, so the pending positions become
    // flags by old index and add() records the new ones.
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
            // Copied while the item still has all its lines and its full box; both are trimmed
            // below.
            TextItem tail = *t;
            tail.lines = t->lines.mid(fit);
            tail.widths = t->widths.mid(fit);
            // Both parts align to the top, otherwise centred or bottom-aligned lines would shift
            // within the shortened boxes.
            tail.vAlign = VAlign::Top;
            tail.box = QRectF(t->box.left(), 0, t->box.width(), std::max(0.0, t->box.bottom() - cut));
            t->lines = t->lines.mid(0, fit);
            t->widths = t->widths.mid(0, fit);
            t->vAlign = VAlign::Top;
            t->box.setBottom(cut);
            // The frame stays open at the break: no bottom edge above it, no top edge below it.
            if (tail.frame.sides) {
                t->frame.sides &= ~Frame::Bottom;
                tail.frame.sides &= ~Frame::Top;
            }
            // An upper part with no line, fill or frame left would print nothing, so it isn't
            // kept.
            if (!t->lines.isEmpty() || t->fill.isValid() || t->frame.sides)
                add(keep, std::move(item), false);
            add(rest, DrawItem(std::move(tail)), pendingItem[i]);
        } else if (auto* l = std::get_if<LineItem>(&item)) {
            // Only a vertical line is cut in two. Another one goes over whole, its top at 0.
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
    // An item moved whole can reach lower than the band did: for a band 70 high cut at 50, 20
    // remain, but a picture 40 high makes the rest 40. laid.height must be read before laid is
    // replaced below.
    if (!rest.items.empty())
        restHeight = std::max(restHeight, laid.height - cut);
    rest.height = restHeight;
    keep.height = cut;
    laid = std::move(keep);
    return rest;
}

void Engine::flushLine()
{
    // Also keeps lineBand_, null while no line is open, from being used below.
    if (line_.empty())
        return;
    double h = 0;
    for (const Laid& l : line_)
        h = std::max(h, l.height);
    const double eps = 0.01;
    // The rows side by side move on together, judged by the tallest of them.
    if (y_ + h + lineExtra_ > bottom_ + eps && y_ > flowTop_ + eps)
        advanceFlow();
    // Follows the possible page change, so the rows count on the page that shows them.
    countOnPage();
    const double width = lineBand_->columnWidth() > 0 ? lineBand_->columnWidth()
                                                      : printable_.width() / lineBand_->columnCount();
    // With a column width of 60 and a gap of 5, the rows start at 0, 65 and 130 from flowX().
    for (size_t i = 0; i < line_.size(); ++i)
        put(line_[i], flowX() + double(i) * (width + lineBand_->columnGap()), y_);
    y_ += h;
    line_.clear();
    lineExtra_ = 0;
    lineBand_ = nullptr;
}

} // namespace report
