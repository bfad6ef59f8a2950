#pragma once
// The templates each report window prints, with the dataset and the declared columns they read:
// every layout a panel's requests choose, and those chosen from the result or by a window's own
// outputs.
#include "reports/frame/report_definition.h"
#include "reports/orders/products_sold.h"
#include "reports/reports.h"
#include "ui/lookup_filter.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"
#include "reports/frame/report_window.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

namespace reporttests {

using namespace reports;

// Every request a panel can make: each option's values (all combinations while they are few,
// else one option at a time), with no filter set and with every filter set.
inline QList<ReportRequest> panelRequests(const ReportDefinition& def)
{
    ReportRequest base;
    base.from = QDate(2025, 12, 1);
    base.to = QDate(2025, 12, 31);
    base.fromText = QStringLiteral("01/12/2025");
    base.toText = QStringLiteral("31/12/2025");
    base.today = QDate(2026, 1, 5);
    struct Axis {
        QString name;
        QVariantList values;
    };
    QList<Axis> axes;
    for (const OptionSpec& o : def.options) {
        switch (o.kind) {
        case OptionSpec::Kind::Check: axes << Axis{o.name, {false, true}}; break;
        case OptionSpec::Kind::Choice: {
            QVariantList v;
            for (int i = 0; i < o.items.size(); ++i)
                v << i;
            axes << Axis{o.name, v};
            break;
        }
        case OptionSpec::Kind::Text: axes << Axis{o.name, {QString(), QStringLiteral("1")}}; break;
        case OptionSpec::Kind::List: axes << Axis{o.name, {o.items.value(0), o.items.value(1)}}; break;
        case OptionSpec::Kind::Date: axes << Axis{o.name, {QStringLiteral("01/01/1900"), base.fromText}}; break;
        }
        base.options.insert(o.name, axes.last().values.first());
    }
    for (const QString& name : def.codeOptions)
        axes << Axis{name, {false, true}};
    for (const PeriodPairSpec& p : def.periodPairs) {
        base.options.insert(p.startName, base.fromText);
        base.options.insert(p.endName, base.toText);
    }
    qint64 combinations = 1;
    for (const Axis& a : axes)
        combinations *= a.values.size();
    QList<ReportRequest> options;
    if (combinations <= 4096) {
        options << base;
        for (const Axis& a : axes) {
            QList<ReportRequest> more;
            for (const ReportRequest& r : options)
                for (const QVariant& v : a.values) {
                    ReportRequest x = r;
                    x.options.insert(a.name, v);
                    more << x;
                }
            options = more;
        }
    } else {
        options << base;
        for (const Axis& a : axes)
            for (const QVariant& v : a.values) {
                ReportRequest x = base;
                x.options.insert(a.name, v);
                options << x;
            }
    }
    QList<ReportRequest> out = options;
    for (ReportRequest r : options) {
        for (const FilterSpec& f : def.filters)
            if (f.kind)
                r.filters.insert(f.kind->name, FilterValue{1, QStringLiteral("1"), QStringLiteral("FILTRO")});
        r.filters.insert(QStringLiteral("segment"), FilterValue{1, {}, QStringLiteral("SEGMENTO - 1")});
        out << r;
    }
    return out;
}

struct Printed {
    QString templatePath, dataset;
    bool items = false;
    QHash<QString, QString> totalFormats;
};

// The templates a definition's layout chooses over every panel request.
inline QList<Printed> printedBy(const ReportDefinition& def)
{
    QList<Printed> out;
    if (!def.layout)
        return out;
    ReportResult empty;
    for (const ReportRequest& r : panelRequests(def)) {
        LayoutChoice c;
        try {
            c = def.layout(r, empty);
        } catch (...) {
            continue;
        }
        if (c.templatePath.isEmpty())
            continue;
        const bool seen = std::any_of(out.cbegin(), out.cend(), [&](const Printed& p) {
            return p.templatePath == c.templatePath && p.dataset == c.dataset;
        });
        if (!seen)
            out << Printed{c.templatePath, c.dataset, c.items, c.totalFormats};
    }
    return out;
}

// Templates a layout chooses from the result (the price list by its tables), or that a window's
// own outputs print: window, file, dataset.
inline const QList<QStringList> kChosenElsewhere = {
    {QStringLiteral("TRepForDet091"), QStringLiteral(":/reports/price_list_2_091.json"), QStringLiteral("frxDBDatasetCapPed")},
    {QStringLiteral("TRepForDet091"), QStringLiteral(":/reports/price_list_4_091.json"), QStringLiteral("frxDBDatasetCapPed")},
    {QStringLiteral("TRepForDet091"), QStringLiteral(":/reports/price_list_6_091.json"), QStringLiteral("frxDBDatasetCapPed")},
    {QStringLiteral("TRepForDet091"), QStringLiteral(":/reports/price_list_8_091.json"), QStringLiteral("frxDBDatasetCapPed")},
    {QStringLiteral("TRepForDet078"), QStringLiteral(":/reports/commissions/commission_statement_078.json"), QStringLiteral("frxDBDatasetComVen")},
    {QStringLiteral("TRepForDet063"), QStringLiteral(":/reports/commissions/commission_forecast_063.json"), QStringLiteral("frxDBDatasetCapPed")},
    {QStringLiteral("TRepForDet131"), QStringLiteral(":/reports/commissions/commission_comparison_131.json"), QStringLiteral("frxDBDatasetComVen")},
    {QStringLiteral("TRepForDet131"), QStringLiteral(":/reports/commissions/commission_comparison_131_vendedor.json"), QStringLiteral("frxDBDatasetComVen")},
    {QStringLiteral("TRepForDet095"), QStringLiteral(":/reports/products_sold_095.json"), QStringLiteral("frxDBDatasetCapPed")},
};

// The registry's report windows with their definitions.
inline QList<std::pair<QString, ReportDefinition>> reportWindows()
{
    QList<std::pair<QString, ReportDefinition>> out;
    registerReportWindows(windowRegistry());
    MessageRecorder rec;
    for (const QString& n : windowRegistry().names()) {
        QWidget* w = windowRegistry().open(n);
        if (auto* r = qobject_cast<ReportWindow*>(w))
            out << std::pair{n, r->definition()};
        delete w;
    }
    // the products sold print from the order list's marks
    out << std::pair{QStringLiteral("TRepForDet095"), productsSold095()};
    return out;
}

// The definition of one of those windows, by its name; none where it is not a report window.
inline std::optional<ReportDefinition> reportWindow(const QString& window)
{
    const auto windows = reportWindows();
    const auto it = std::find_if(windows.cbegin(), windows.cend(), [&](const auto& w) { return w.first == window; });
    if (it == windows.cend())
        return std::nullopt;
    return it->second;
}

} // namespace reporttests
