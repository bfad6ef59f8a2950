/*
 * Fills the window registry with the report windows, tying each name to the code that can build
 * the window. Windows that need nothing beyond their constructor are registered by type, while the
 * one that needs the document outputs gets a factory of its own. The commission and quota windows
 * are added by their own functions, called from here with the same registry. No window is built
 * while this runs.
 */
#include "reports/reports.h"

#include "reports/commissions/commission_windows.h"
#include "reports/customers/birthdays_150.h"
#include "reports/customers/collection_movement_146.h"
#include "reports/customers/customer_contacts_144.h"
#include "reports/customers/customer_debts_081.h"
#include "reports/customers/customer_export_149.h"
#include "reports/customers/customer_share_127.h"
#include "reports/customers/last_purchase_119.h"
#include "reports/customers/no_purchase_123.h"
#include "reports/customers/products_per_customer_126.h"
#include "reports/customers/quantity_ceilings_121.h"
#include "reports/orders/abc_curve_096.h"
#include "reports/orders/cancelled_orders_100.h"
#include "reports/general/customer_report_055.h"
#include "reports/general/customers_by_place_062.h"
#include "reports/general/last_orders_065.h"
#include "reports/general/price_list_091.h"
#include "reports/general/product_share_074.h"
#include "reports/general/programmed_orders_070.h"
#include "reports/general/registry_lists.h"
#include "reports/orders/confirmed_orders_053.h"
#include "reports/orders/confirmed_quotes_167.h"
#include "reports/orders/invoiced_orders_099.h"
#include "reports/orders/order_invoiced_value_104.h"
#include "reports/orders/order_sent_value_165.h"
#include "reports/orders/order_situation_098.h"
#include "reports/orders/order_situation_detail_116.h"
#include "reports/orders/orders_by_region_105.h"
#include "reports/orders/products_sold_095.h"
#include "reports/quotas/quota_windows.h"
#include "reports/yearly/yearly_windows.h"
#include "ui/window_registry.h"

void registerReportWindows(WindowRegistry& reg, DocumentOutputs* outputs)
{
    // The name is a plain string that the compiler does not compare with the class, so a slip
    // between the two would still build. A window added here also needs its header among the
    // includes above.
    reg.registerWindow<TRepForDet053>(QStringLiteral("TRepForDet053"));
    reg.registerWindow<TRepForDet167>(QStringLiteral("TRepForDet167"));
    reg.registerWindow<TRepForDet098>(QStringLiteral("TRepForDet098"));
    reg.registerWindow<TRepForDet104>(QStringLiteral("TRepForDet104"));
    reg.registerWindow<TRepForDet099>(QStringLiteral("TRepForDet099"));
    reg.registerWindow<TRepForDet100>(QStringLiteral("TRepForDet100"));
    reg.registerWindow<TRepForDet165>(QStringLiteral("TRepForDet165"));
    reg.registerWindow<TRepForDet105>(QStringLiteral("TRepForDet105"));
    reg.registerWindow<TRepForDet116>(QStringLiteral("TRepForDet116"));
    reg.registerWindow<TRepForDet096>(QStringLiteral("TRepForDet096"));
    reg.registerWindow<TRepForDet157>(QStringLiteral("TRepForDet157"));
    reg.registerWindow<TRepForDet158>(QStringLiteral("TRepForDet158"));
    reg.registerWindow<TRepForDet160>(QStringLiteral("TRepForDet160"));
    reg.registerWindow<TRepForDet130>(QStringLiteral("TRepForDet130"));
    reg.registerWindow<TRepForDet097>(QStringLiteral("TRepForDet097"));
    reg.registerWindow<TRepForDet124>(QStringLiteral("TRepForDet124"));
    reg.registerWindow<TRepForDet057>(QStringLiteral("TRepForDet057"));
    reg.registerWindow<TRepForDet056>(QStringLiteral("TRepForDet056"));
    reg.registerWindow<TRepForDet058>(QStringLiteral("TRepForDet058"));
    reg.registerWindow<TRepForDet055>(QStringLiteral("TRepForDet055"));
    reg.registerWindow<TRepForDet062>(QStringLiteral("TRepForDet062"));
    reg.registerWindow<TRepForDet065>(QStringLiteral("TRepForDet065"));
    reg.registerWindow<TRepForDet070>(QStringLiteral("TRepForDet070"));
    reg.registerWindow<TRepForDet074>(QStringLiteral("TRepForDet074"));
    reg.registerWindow<TRepForDet091>(QStringLiteral("TRepForDet091"));
    // The factory keeps a copy of the pointer, not of the object, so whatever `outputs` points to
    // must outlive the last window built through it. The pointer may be null, the default in the
    // declaration, and is then passed on as null.
    reg.registerFactory(QStringLiteral("TRepForDet095"), [outputs] {
        // A fresh window without a parent is made on each call, so its ownership passes to the
        // caller. The outputs are set before the window is handed over.
        auto* w = new TRepForDet095;
        w->setOutputs(outputs);
        // Without the cast the lambda's return type would be deduced as TRepForDet095*; the cast
        // makes it QWidget*.
        return static_cast<QWidget*>(w);
    });
    // These two groups receive the registry alone, so `outputs` does not reach their windows from
    // here.
    registerCommissionWindows(reg);
    registerQuotaWindows(reg);
    reg.registerWindow<TRepForDet081>(QStringLiteral("TRepForDet081"));
    reg.registerWindow<TRepForDet150>(QStringLiteral("TRepForDet150"));
    reg.registerWindow<TRepForDet144>(QStringLiteral("TRepForDet144"));
    reg.registerWindow<TRepForDet119>(QStringLiteral("TRepForDet119"));
    reg.registerWindow<TRepForDet121>(QStringLiteral("TRepForDet121"));
    reg.registerWindow<TRepForDet126>(QStringLiteral("TRepForDet126"));
    reg.registerWindow<TRepForDet127>(QStringLiteral("TRepForDet127"));
    reg.registerWindow<TRepForDet123>(QStringLiteral("TRepForDet123"));
    reg.registerWindow<TRepForDet146>(QStringLiteral("TRepForDet146"));
    reg.registerWindow<TRepForDet149>(QStringLiteral("TRepForDet149"));
}
