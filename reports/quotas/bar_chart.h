#pragma once
// A bar chart of the performance windows and the quota tab: one bar series over the window's
// rows (a bar set per series of values, or, where each bar has a colour of its own, a stacked
// series with a set per bar holding a value at its own label only), its "EM 3D" box above it,
// the title and the value axis' format; and its print, the same drawing on a printer or a PDF.
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractBarSeries;
class QChart;
class QChartView;
class QCheckBox;
class QPagedPaintDevice;
class QPrinter;

namespace reports::quotas {

struct BarSeriesData {
    QString name;
    QList<double> values; // one per label
};

class BarChart : public QWidget {
    Q_OBJECT
public:
    // `chartName` names the view ("DBChart1"), `boxName` its "EM 3D" box ("Cb3d").
    BarChart(QWidget* parent, const QString& chartName, const QString& boxName, const QString& designTitle);

    QChartView* view() const { return view_; }
    QChart* chart() const;
    QCheckBox* box() const { return box_; }
    // The series drawn; nullptr before the first fill.
    QAbstractBarSeries* series() const { return series_; }
    // Each bar in a colour of its own (one series only); otherwise a colour per series.
    void setColourPerBar(bool on) { perBar_ = on; }
    bool colourPerBar() const { return perBar_; }
    // The share of its slot a bar takes (0.2: a fifth); unset, half or, beside others, most.
    void setBarWidth(double share) { barWidth_ = share; }
    // What is drawn, read back from the series: how many series, a series' value per label,
    // the labels under the bars (one per bar, repeated labels included).
    int seriesCount() const;
    QList<double> values(int series = 0) const;
    QStringList labels() const;
    // The depth drawn behind each bar when shaded, in the chart's pixels: 17 % of a bar's slot
    // (of the plot's height where that is less); 0 when flat.
    double depth() const;

    // The bars: one category per bar (its position), the label under it, a set per series; the
    // value axis from 0 to `maxValue` when given (else to the highest bar), its labels
    // "##,###,##0.00" (or whole numbers).
    void setBars(const QStringList& labels, const QList<BarSeriesData>& sets, std::optional<double> maxValue = {},
                 bool wholeNumbers = false);
    // The legend (hidden unless asked): a line per bar where each has its colour, else per series.
    void setLegendShown(bool shown);
    void setTitle(const QString& title);
    QString title() const;
    // Shaded, bevelled and drawn with depth (the box ticked) or flat.
    void setShaded(bool shaded);
    bool shaded() const { return shaded_; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class Decoration;
    void applyLook();
    // The bars' rectangles in the chart's coordinates: [series][label].
    QList<QList<QRectF>> barRects() const;
    QChartView* view_ = nullptr;
    Decoration* decoration_ = nullptr;
    QStringList labels_;
    QMargins margins_;
    QFont labelFont_;
    QColor labelColour_;
    QCheckBox* box_ = nullptr;
    QAbstractBarSeries* series_ = nullptr;
    bool perBar_ = false;
    std::optional<double> barWidth_;
    bool drawnPerBar_ = false;
    bool shaded_ = true;
};

namespace ChartPrint {
// The page's drawing area: 15 % of its width off each side, 31 % of its height off the top and
// the bottom.
QRectF area(const QRectF& page);
// The chart drawn into that area of the device's page, keeping its on-screen proportions.
void draw(const BarChart& chart, QPagedPaintDevice& device);
// The printer dialog, then the chart printed on the printer it leaves chosen; a cancelled dialog
// prints nothing (false).
bool print(const BarChart& chart, QWidget* parent);
// Tests replace the dialog: it is given the printer to set and answers true to print.
using Dialog = std::function<bool(QPrinter&, QWidget*)>;
Dialog setDialog(Dialog d);
inline const QString kPrintCaption = QStringLiteral("Imprime gráfico (poderá selecionar impressora em pdf)");
}

} // namespace reports::quotas
