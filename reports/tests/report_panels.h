#pragma once
// A report window's panel filled so that its run goes ahead over December 2025, the month of the
// bulk orders: the period and the further pairs, the years typed, and the filters a window will
// not run without (the company of the price list, the collection of 146 and 147, the seller of
// 156).
#include "reports/frame/report_window.h"
#include "frame_part.h"
#include "reports/yearly/yearly_window.h"
#include "ui/lookup_filter.h"
#include "ui/period_fields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace reporttests {

inline void fillPanel(reports::ReportWindow& w)
{
    const QString from = QStringLiteral("01/12/2025"), to = QStringLiteral("31/12/2025"), year = QStringLiteral("2025");
    w.setPeriodText(from, to);
    for (PeriodFields* p : w.periodPairs()) {
        p->start()->setText(from);
        p->end()->setText(to);
    }
    // the quota reports' year, the yearly chart's three
    for (const reports::OptionSpec& o : w.definition().options)
        if (o.name == QLatin1String("Ano") || QRegularExpression(QStringLiteral("^A\\d$")).match(o.name).hasMatch())
            w.textField(o.name)->setText(year);
    if (auto* y = qobject_cast<reports::yearly::YearlyFollowUpWindow*>(&w))
        y->Edit1->setText(year);
    const QString name = w.definition().window;
    if (name == QLatin1String("TRepForDet091"))
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("EMPRESA 1"));
    if (name == QLatin1String("TRepForDet146") || name == QLatin1String("TRepForDet147")) {
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("EMPRESA 1"));
        // the first collection the window asks for (146's first column)
        for (const reports::FilterSpec& f : w.definition().filters)
            if (f.kind && f.kind->name.startsWith(QLatin1String("collection"))) {
                w.setFilter(f.kind->name, 0, QStringLiteral("VERAO"), QStringLiteral("VERAO"));
                break;
            }
    }
    if (name == QLatin1String("TRepForDet156"))
        w.setFilter(QStringLiteral("seller"), 5, QStringLiteral("JOAO VENDEDOR"), QStringLiteral("5"));
}

// The button that runs the window's report as a person finds it: the print, or the workbook's
// where that is the window's only output.
inline QPushButton* runButton(reports::ReportWindow& w)
{
    if (reporttests::frameButton(w, "Executa2") && reporttests::frameButton(w, "Executa2")->isVisibleTo(&w))
        return reporttests::frameButton(w, "Executa2");
    return reporttests::frameButton(w, "SpeedButton2") && reporttests::frameButton(w, "SpeedButton2")->isVisibleTo(&w) ? reporttests::frameButton(w, "SpeedButton2") : nullptr;
}

// The request the run of `button` takes for the panel fillPanel leaves: December 2025, or the
// whole year for a yearly follow-up.
inline reports::ReportRequest panelRequest(reports::ReportWindow& w, const QPushButton* button)
{
    reports::ReportRequest q = w.request();
    if (button == reporttests::frameButton(w, "SpeedButton2") && w.definition().sheetRequest)
        q = w.definition().sheetRequest(q);
    q.from = QDate(2025, 12, 1);
    q.to = QDate(2025, 12, 31);
    if (qobject_cast<reports::yearly::YearlyFollowUpWindow*>(&w))
        q.from = QDate(2025, 1, 1);
    q.fromText = q.from.toString(QStringLiteral("dd/MM/yyyy"));
    q.toText = q.to.toString(QStringLiteral("dd/MM/yyyy"));
    return q;
}

} // namespace reporttests
