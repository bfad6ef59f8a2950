/*
 * Ties window names to the code that builds them. Two windows print through the outputs and take a
 * factory that passes the pointer on before returning the window; the others need nothing beyond
 * their type.
 */
#include "finance/finance.h"

#include "finance/debit_credit_report_109.h"
#include "finance/debt_settlement_079.h"
#include "finance/invoice_posting_045.h"
#include "finance/payables/payables_windows.h"
#include "finance/seller_entries_101.h"
#include "ui/window_registry.h"

void registerFinanceWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    // The lambda keeps the bare pointer, so a non-null outputs object has to outlive every later
    // opening.
    reg.registerFactory(QStringLiteral("TRepForDet045"), [outputs] {
        auto* w = new TRepForDet045;
        w->setOutputs(outputs);
        return static_cast<QWidget*>(w);
    });
    reg.registerFactory(QStringLiteral("TRepForDet079"), [outputs] {
        auto* w = new TRepForDet079;
        w->setOutputs(outputs);
        return static_cast<QWidget*>(w);
    });
    reg.registerWindow<TRepForDet101>(QStringLiteral("TRepForDet101"));
    reg.registerWindow<TRepForDet109>(QStringLiteral("TRepForDet109"));
    registerPayablesWindows(reg);
}
