/*
 * Ties each payables window class to the text name under which the registry knows it. Other code
 * refers to windows by these texts, not by type: the supplier registry's descriptor names its
 * look-up as "TRepForDet139". A renamed class therefore needs its string changed here and in the
 * descriptors that use it, since the compiler does not compare them.
 */
#include "finance/payables/payables_windows.h"

#include "finance/payables/chart_of_accounts_132.h"
#include "finance/payables/entries_lookup_134.h"
#include "finance/payables/finance_menu_135.h"
#include "finance/payables/financial_balance_137.h"
#include "finance/payables/financial_entry_133.h"
#include "finance/payables/payables_report_136.h"
#include "finance/payables/supplier_lookup_139.h"
#include "finance/payables/suppliers_138.h"
#include "ui/window_registry.h"

void registerPayablesWindows(WindowRegistry& reg)
{
    reg.registerWindow<TRepForDet132>(QStringLiteral("TRepForDet132"));
    reg.registerWindow<TRepForDet133>(QStringLiteral("TRepForDet133"));
    reg.registerWindow<TRepForDet134>(QStringLiteral("TRepForDet134"));
    reg.registerWindow<TRepForDet135>(QStringLiteral("TRepForDet135"));
    reg.registerWindow<TRepForDet136>(QStringLiteral("TRepForDet136"));
    reg.registerWindow<TRepForDet137>(QStringLiteral("TRepForDet137"));
    reg.registerWindow<TRepForDet138>(QStringLiteral("TRepForDet138"));
    reg.registerWindow<TRepForDet139>(QStringLiteral("TRepForDet139"));
}
