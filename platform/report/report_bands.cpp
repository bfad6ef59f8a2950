// The layout of bands: a band's objects made into items, its texts grown by their lines and
// what stands below them moved down, or only its height on a page nobody looks at.
#include "platform/report/report_engine_p.h"

#include "platform/report/code128.h"

#include <QScopeGuard>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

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

} // namespace report
