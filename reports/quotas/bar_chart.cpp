/*
 * Shows one Qt bar chart under a check box that switches its shaded look, and prints that same
 * chart. setBars() replaces the series and axes and sets the state the other methods read: the
 * series, the kept labels and whether each bar is a set of its own. A graphics item inside the
 * chart adds the labels and the sides that suggest depth, placing the sides by rectangles worked
 * out from the value axis and the plot area. Printing fits the chart into the middle of a page and
 * renders its scene there, after a dialog that can be replaced.
 */
#include "reports/quotas/bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QStackedBarSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace reports::quotas {

namespace {

const QColor kGradientEnd(0x1D, 0x7B, 0x63); // $637B1D, Windows' BGR order

// The six colours repeat, so index 7 gives the same one as index 1. The index must not be
// negative, as at() needs a valid position.
QColor paletteColour(int i)
{
    static const QList<QColor> colours{QColor(0x4F, 0x81, 0xBD), QColor(0xC0, 0x50, 0x4D), QColor(0x9B, 0xBB, 0x59),
                                       QColor(0x80, 0x64, 0xA2), QColor(0x4B, 0xAC, 0xC6), QColor(0xF7, 0x96, 0x46)};
    return colours.at(i % colours.size());
}

// Built on the first call and returned by reference, which lets setDialog() swap the function that
// print() will use.
ChartPrint::Dialog& dialog()
{
    static ChartPrint::Dialog d = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dlg(&printer, parent);
        return dlg.exec() == QDialog::Accepted;
    };
    return d;
}

// Between the chart's grid and its bars: each bar's depth is drawn behind it, its front covering
// its neighbour's side as a 3D chart shows them.
constexpr double kDecorationZ = 6.5;
constexpr double kDepthShare = 0.17;

} // namespace

// The bars' labels and, shaded, their depth. The category axis carries each bar's position (its
// categories must differ: a repeated label would merge two bars and slide the values after
// them), so the labels are drawn here under their bars.
class BarChart::Decoration : public QGraphicsItem {
public:
    // As a child of the chart, the item draws in the chart's coordinates, those of plotArea() and
    // barRects(), and is deleted with the chart.
    Decoration(const BarChart& owner, QChart* chart) : QGraphicsItem(chart), owner_(owner), chart_(chart)
    {
        setZValue(kDecorationZ);
    }
    // The whole chart, because the labels lie below the plot area and the sides can reach beyond
    // it.
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), chart_->size()); }
    void refresh()
    {
        prepareGeometryChange();
        update();
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (!owner_.series_)
            return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The depth is 0 when the look is flat: the sides are skipped and the labels are still
        // drawn.
        if (const double d = owner_.depth(); d > 0) {
            const QList<QList<QRectF>> rects = owner_.barRects();
            // The y axis of a scene grows downwards, so this offset points up and to the right:
            // with a depth of 10, a corner at (100, 50) has its far corner at (110, 40).
            const QPointF back(d, -d);
            for (int s = 0; s < rects.size(); ++s)
                for (int i = 0; i < rects[s].size(); ++i) {
                    const QRectF& r = rects[s][i];
                    // The same choice applyLook() makes for the fronts. Drawn per bar, barRects()
                    // returns a single series and the bar's index is that of its set.
                    const QColor c = paletteColour(owner_.drawnPerBar_ ? i : s);
                    p->setPen(QPen(c.darker(170), 1));
                    p->setBrush(c.lighter(125));
                    p->drawPolygon(QPolygonF{r.topLeft(), r.topRight(), r.topRight() + back, r.topLeft() + back});
                    p->setBrush(c.darker(140));
                    p->drawPolygon(QPolygonF{r.topRight(), r.topRight() + back, r.bottomRight() + back, r.bottomRight()});
                }
        }
        const QRectF area = chart_->plotArea();
        const int n = int(owner_.labels_.size());
        if (n > 0) {
            p->setFont(owner_.labelFont_);
            p->setPen(owner_.labelColour_);
            const QFontMetricsF fm(owner_.labelFont_);
            // One equal slot per label, matching the categories of the axis: a plot 600 wide with
            // 4 labels gives 150 each, and the third label's cell starts 300 from the left. A
            // longer label is cut with an ellipsis to stay out of its neighbour's cell.
            const double slot = area.width() / n;
            for (int i = 0; i < n; ++i) {
                const QRectF cell(area.left() + i * slot, area.bottom() + kLabelGap, slot, fm.height());
                p->drawText(cell, Qt::AlignHCenter | Qt::AlignTop, fm.elidedText(owner_.labels_.at(i), Qt::ElideRight, slot));
            }
        }
        p->restore();
    }
    static constexpr double kLabelGap = 6;

private:
    const BarChart& owner_;
    QChart* chart_;
};

BarChart::BarChart(QWidget* parent, const QString& chartName, const QString& boxName, const QString& designTitle)
    : QWidget(parent)
{
    setObjectName(chartName + QStringLiteral("Panel"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    box_ = new QCheckBox(QStringLiteral("EM 3D"), this);
    box_->setObjectName(boxName);
    // Ticked before the box is connected, so setShaded() does not run yet; shaded_ already starts
    // as true.
    box_->setChecked(true);
    lay->addWidget(box_);
    auto* c = new QChart;
    c->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c->setLocalizeNumbers(true);
    c->setBackgroundBrush(Qt::white);
    c->legend()->hide();
    c->setTitle(designTitle);
    c->setTitleFont(QFont(QStringLiteral("Segoe UI Light"), 10));
    view_ = new QChartView(c, this);
    view_->setObjectName(chartName);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumSize(200, 150);
    // Mouse events of a graphics view arrive at its viewport, so a filter on the view itself would
    // miss the clicks.
    view_->viewport()->installEventFilter(this);
    lay->addWidget(view_, 1);
    margins_ = c->margins();
    labelFont_ = c->font();
    labelColour_ = Qt::black;
    decoration_ = new Decoration(*this, c);
    // The plot area moves with every resize and new layout, and the labels and sides have to
    // follow it.
    connect(c, &QChart::plotAreaChanged, this, [this] { decoration_->refresh(); });
    connect(box_, &QCheckBox::toggled, this, &BarChart::setShaded);
    applyLook();
}

QChart* BarChart::chart() const { return view_->chart(); }

bool BarChart::eventFilter(QObject* watched, QEvent* e)
{
    // The release of any mouse button counts as a click, and the event still goes on to the view.
    if (watched == view_->viewport() && e->type() == QEvent::MouseButtonRelease)
        emit clicked();
    return QWidget::eventFilter(watched, e);
}

void BarChart::setBars(const QStringList& labels, const QList<BarSeriesData>& sets, std::optional<double> maxValue,
                       bool wholeNumbers)
{
    QChart* c = chart();
    // Deletes the old series too, so series_ must not be read again until it is assigned below.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a);
    // a stacked set per bar, holding its value at its own label only, gives each bar its colour
    drawnPerBar_ = perBar_ && sets.size() == 1;
    double top = 0;
    if (drawnPerBar_) {
        series_ = new QStackedBarSeries;
        series_->setBarWidth(barWidth_.value_or(0.5));
        const BarSeriesData& d = sets.first();
        // the legend, where shown, names each bar by its label
        for (int i = 0; i < d.values.size(); ++i) {
            auto* set = new QBarSet(labels.value(i, d.name));
            // Values 5, 8 and 3 become the sets (5, 0, 0), (0, 8, 0) and (0, 0, 3); stacked, each
            // category shows one bar at its full height.
            for (int k = 0; k < d.values.size(); ++k)
                *set << (k == i ? d.values.at(i) : 0.0);
            top = std::max(top, d.values.at(i));
            series_->append(set);
        }
    } else {
        series_ = new QBarSeries;
        series_->setBarWidth(barWidth_.value_or(sets.size() > 1 ? 0.8 : 0.5));
        for (const BarSeriesData& d : sets) {
            auto* set = new QBarSet(d.name);
            for (double v : d.values) {
                *set << v;
                top = std::max(top, v);
            }
            series_->append(set);
        }
    }
    c->addSeries(series_);
    // a category per bar, its position; the labels under the bars are the decoration's
    labels_ = labels.mid(0, sets.isEmpty() ? 0 : int(sets.first().values.size()));
    auto* x = new QBarCategoryAxis;
    // Only labels with a value in the first set were kept: five labels over three values give the
    // categories 1, 2 and 3.
    for (int i = 0; i < labels_.size(); ++i)
        x->append(QString::number(i + 1));
    c->addAxis(x, Qt::AlignBottom);
    series_->attachAxis(x);
    // the axis' font as it stands, every property its own rather than the painter's device's
    labelFont_ = x->labelsFont();
    labelFont_.setResolveMask(QFont::AllPropertiesResolved);
    labelColour_ = x->labelsBrush().color();
    x->setLabelsVisible(false);
    // The hidden axis labels leave no room for the drawn ones, so the bottom margin grows by a
    // line and the gap: 20 with a font 16 high becomes 42. It starts from the margins saved in the
    // constructor, otherwise each refill would widen it further.
    c->setMargins(margins_ + QMargins(0, 0, 0, int(QFontMetricsF(labelFont_).height() + Decoration::kLabelGap)));
    auto* y = new QValueAxis;
    y->setLabelFormat(wholeNumbers ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    // Without a given maximum the axis ends a tenth above the highest value, 220 for 200. With
    // nothing above zero it ends at 1, because barRects() gives no bars for an empty range.
    y->setRange(0, maxValue.value_or(top > 0 ? top * 1.1 : 1));
    c->addAxis(y, Qt::AlignLeft);
    series_->attachAxis(y);
    // Brushes and pens belong to the sets, which are new, so the look has to be applied again
    // after each fill.
    applyLook();
    decoration_->refresh();
}

int BarChart::seriesCount() const
{
    if (!series_)
        return 0;
    // Drawn per bar, the sets are the bars of one series, so their number is not the number of
    // series.
    return drawnPerBar_ ? 1 : int(series_->count());
}

QList<double> BarChart::values(int series) const
{
    QList<double> out;
    // An index out of range gives an empty list, as does a chart not yet filled.
    if (!series_ || series < 0 || series >= seriesCount())
        return out;
    const QList<QBarSet*> sets = series_->barSets();
    if (drawnPerBar_) {
        // Reads the diagonal that setBars() wrote: the sets (5, 0, 0), (0, 8, 0) and (0, 0, 3)
        // give back 5, 8, 3.
        for (int i = 0; i < sets.size(); ++i)
            out << sets.at(i)->at(i);
        return out;
    }
    const QBarSet* s = sets.at(series);
    for (int i = 0; i < s->count(); ++i)
        out << s->at(i);
    return out;
}

QStringList BarChart::labels() const { return labels_; }

double BarChart::depth() const
{
    if (!shaded_ || !series_ || labels_.isEmpty())
        return 0;
    const QRectF area = chart()->plotArea();
    // With a plot of 600 by 300 and four bars the slot of 150 is the smaller side and the depth is
    // 25.5; with one bar the height of 300 limits it to 51. The test above also keeps the division
    // from meeting zero labels.
    return kDepthShare * std::min(area.width() / double(labels_.size()), area.height());
}

QList<QList<QRectF>> BarChart::barRects() const
{
    QList<QList<QRectF>> out;
    auto* y = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).value(0));
    // Without labels or with an empty value range the divisions below have no meaning, so no bars
    // are returned.
    if (!series_ || labels_.isEmpty() || !y || y->max() <= y->min())
        return out;
    const QRectF area = chart()->plotArea();
    const double slot = area.width() / double(labels_.size());
    // Two series with a bar width of 0.8 in a slot of 100 form a group of 80 with bars of 40,
    // starting 10 and 50 from the slot's left edge.
    const double group = series_->barWidth() * slot;
    const int sets = seriesCount();
    const double width = drawnPerBar_ ? group : group / sets;
    const auto yOf = [&](double v) {
        // A value above the axis' maximum stops at the top of the plot, so no side is drawn
        // outside it.
        v = std::clamp(v, y->min(), y->max());
        return area.bottom() - (v - y->min()) / (y->max() - y->min()) * area.height();
    };
    for (int s = 0; s < sets; ++s) {
        const QList<double> v = values(s);
        QList<QRectF> bars;
        for (int i = 0; i < int(labels_.size()) && i < int(v.size()); ++i) {
            const double left = area.left() + i * slot + (slot - group) / 2 + (drawnPerBar_ ? 0 : s * width);
            const double top = yOf(v.at(i)), base = yOf(0);
            bars << QRectF(QPointF(left, std::min(top, base)), QPointF(left + width, std::max(top, base)));
        }
        out << bars;
    }
    return out;
}

void BarChart::setLegendShown(bool shown)
{
    chart()->legend()->setFont(QFont(QStringLiteral("Segoe UI Light"), 8));
    chart()->legend()->setVisible(shown);
}

void BarChart::setTitle(const QString& title) { chart()->setTitle(title); }
QString BarChart::title() const { return chart()->title(); }

void BarChart::setShaded(bool shaded)
{
    shaded_ = shaded;
    // Ticking the box emits toggled and enters this method again; by then shaded_ and the box
    // agree, so the second call goes no deeper.
    if (box_->isChecked() != shaded)
        box_->setChecked(shaded);
    applyLook();
}

void BarChart::applyLook()
{
    chart()->setDropShadowEnabled(shaded_);
    if (decoration_)
        decoration_->refresh();
    if (!series_)
        return;
    const QList<QBarSet*> sets = series_->barSets();
    for (int i = 0; i < sets.size(); ++i) {
        const QColor c = paletteColour(i);
        if (shaded_) {
            QLinearGradient g(0, 0, 1, 0);
            // In this mode 0 to 1 spans the shape being filled, so the gradient runs from left to
            // right across each bar whatever its size.
            g.setCoordinateMode(QGradient::ObjectBoundingMode);
            g.setColorAt(0, c.lighter(130));
            g.setColorAt(1, kGradientEnd);
            sets[i]->setBrush(g);
            sets[i]->setPen(QPen(c.darker(150), 2));
        } else {
            sets[i]->setBrush(c);
            sets[i]->setPen(QPen(c, 1));
        }
    }
}

namespace ChartPrint {

QRectF area(const QRectF& page)
{
    // A page of 1000 by 1000 leaves an area 700 wide and 380 high, starting at (150, 310).
    return page.adjusted(page.width() * 0.15, page.height() * 0.31, -page.width() * 0.15, -page.height() * 0.31);
}

void draw(const BarChart& chart, QPagedPaintDevice& device)
{
    QPainter p(&device);
    const QRectF page(0, 0, device.width(), device.height());
    const QRectF target = area(page);
    QChartView* v = chart.view();
    QSize shown = v->size();
    // A view this small has no useful proportions to keep, so a fixed size stands in for it.
    if (shown.width() < 50 || shown.height() < 50)
        shown = QSize(800, 500);
    // the on-screen proportions kept inside the area
    QSizeF s = QSizeF(shown).scaled(target.size(), Qt::KeepAspectRatio);
    // A chart of 800 by 500 in an area of 700 by 380 is scaled by 0.76 to 608 by 380 and centred,
    // with 46 free on either side.
    const QRectF placed(target.center() - QPointF(s.width() / 2, s.height() / 2), s);
    QChart* c = v->chart();
    // The chart on the screen is the one being drawn, so its geometry is kept here and put back
    // after the rendering.
    const QRectF old = c->geometry();
    c->resize(shown);
    // the chart lays out its title, legend and series on posted events: laid out before it is
    // drawn, without delivering what the rest of the program has queued
    QGraphicsScene* scene = c->scene();
    QCoreApplication::sendPostedEvents(c);
    QCoreApplication::sendPostedEvents(c->legend());
    QCoreApplication::sendPostedEvents(scene);
    scene->render(&p, placed, QRectF(QPointF(0, 0), QSizeF(shown)), Qt::KeepAspectRatio);
    c->setGeometry(old);
}

bool print(const BarChart& chart, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!dialog()(printer, parent))
        return false;
    draw(chart, printer);
    return true;
}

// Returns the function it replaces, so a caller can put that one back afterwards.
Dialog setDialog(Dialog d)
{
    Dialog old = dialog();
    dialog() = std::move(d);
    return old;
}

} // namespace ChartPrint

} // namespace reports::quotas
