// The order window's commands on the stored order: copy, deletion, change of customer, and the
// shortcuts of the footer and bottom bar to other windows.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/order_copier.h"
#include "orders/store/shared_header_query.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_copies_164.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_p.h"
#include "orders/windows/order_finish_page.h"
#include "orders/windows/order_header_page.h"
#include "registries/customers/customer_lookup_031.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPushButton>

// Sends the header page's copy, delete, change-customer and cycle commands through the footer bar,
// so each runs by the same route as the bar's own. The three slots below add nothing to the bar's
// command: rules and messages belong behind footer_->run, not here. The header page must exist
// when this wiring runs, while footer_ is read only when a command is asked for.
void TRepForDet037::wireOrderCommands()
{
    // The window registry is asked once, during wiring, so a window registered later does not
    // enable its header command.
    const auto available = [](const char* window) { return windowRegistry().isAvailable(QString::fromLatin1(window)); };
    c_->Header->enableCommands(available("TRepForDet031"), available("TRepForDet008"), available("TRepForDet083"));
    connect(c_->Header, &OrderHeaderPage::copyRequested, this, &TRepForDet037::SpeedButton33Click);
    connect(c_->Header, &OrderHeaderPage::deleteRequested, this, &TRepForDet037::SpeedButton29Click);
    // Captures this rather than the bar, so footer_ is looked up at the time of the click.
    connect(c_->Header, &OrderHeaderPage::changeCustomerRequested, this, [this] { footer_->run(DocumentCommand::ChangeCustomer); });
    connect(c_->Header, &OrderHeaderPage::cycleRequested, this, &TRepForDet037::CicloPedClick);
}

void TRepForDet037::SpeedButton33Click() { footer_->run(DocumentCommand::Copy); }

void TRepForDet037::SpeedButton29Click() { footer_->run(DocumentCommand::Delete); }

void TRepForDet037::CicloPedClick() { footer_->run(DocumentCommand::Cycle); }
