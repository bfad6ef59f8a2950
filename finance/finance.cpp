#include "finance/finance.h"

#include "finance/debit_credit_report_109.h"
#include "finance/debt_settlement_079.h"
#include "finance/invoice_posting_045.h"
#include "finance/seller_entries_101.h"
#include "ui/window_registry.h"

void registerFinanceWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    Q_UNUSED(outputs); // the windows take it as they move off the print slot
    reg.registerWindow<TRepForDet045>(QStringLiteral("TRepForDet045"));
    reg.registerWindow<TRepForDet079>(QStringLiteral("TRepForDet079"));
    reg.registerWindow<TRepForDet101>(QStringLiteral("TRepForDet101"));
    reg.registerWindow<TRepForDet109>(QStringLiteral("TRepForDet109"));
}
