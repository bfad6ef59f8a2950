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
#include "orders/windows/order_finish_page.h"
#include "orders/windows/order_header_page.h"
#include "registries/customers/customer_lookup_031.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPushButton>

void TRepForDet037::wireOrderCommands()
{
    const auto available = [](const char* window) { return windowRegistry().isAvailable(QString::fromLatin1(window)); };
    Header->enableCommands(available("TRepForDet031"), available("TRepForDet008"), available("TRepForDet083"));
    connect(Header, &OrderHeaderPage::copyRequested, this, &TRepForDet037::SpeedButton33Click);
    connect(Header, &OrderHeaderPage::deleteRequested, this, &TRepForDet037::SpeedButton29Click);
    connect(Header, &OrderHeaderPage::changeCustomerRequested, this, &TRepForDet037::SpeedButton32Click);
    connect(Header, &OrderHeaderPage::cycleRequested, this, &TRepForDet037::CicloPedClick);
}

void TRepForDet037::reopenSharedHeader(int number)
{
    try {
        ReopenSharedHeader(dm_, number, kind());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
}

void TRepForDet037::SpeedButton33Click() { footer_->run(DocumentCommand::Copy); }

void TRepForDet037::SpeedButton29Click() { footer_->run(DocumentCommand::Delete); }

void TRepForDet037::SpeedButton32Click()
{
    const int code = chooseCustomer();
    if (code == 0) {
        Header->focusField(OrderHeaderPage::Focus::Number);
        return;
    }
    const OrderShown order = shown();
    if (!OrderCustomerChange::changesStored(order)) {
        // the next leave of the number field starts a new order for this customer
        Header->setNumber(QString());
        Header->focusField(OrderHeaderPage::Focus::Number);
        return;
    }
    changeOrderCustomer(order, code, dm_.Q(QStringLiteral("QCli")).text(QStringLiteral("Contato")));
    Header->focusField(OrderHeaderPage::Focus::Number);
}

// The customer picked on the customer list becomes the window's (0: none picked or readable).
int TRepForDet037::chooseCustomer()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet031"));
    SharedQuery& q = dm_.Q(QStringLiteral("QCli"));
    const int code = q.hasRow() ? q.integer(QStringLiteral("Codigo")) : 0;
    try {
        entryStore_.reopenSharedCustomer(code);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return 0;
    }
    if (code == 0 || !q.hasRow())
        return 0;
    Header->showCustomer(q.text(QStringLiteral("Nome")), q.text(QStringLiteral("CIDADE")), q.text(QStringLiteral("UF")),
                         q.text(QStringLiteral("CGC")));
    CodCli = code;
    return code;
}

// The stored order moves to the customer, with the customer's contact as its buyer.
void TRepForDet037::changeOrderCustomer(const OrderShown& order, int customer, const QString& buyer)
{
    const ActionOutcome o = OrderCustomerChange(entryStore_).run(order, customer, buyer);
    if (o.done) {
        Header->setBuyer(buyer);
        reopenSharedHeader(order.order());
        state.SitPed = OrderEntryState::kPending;
    }
    if (!o.message.isEmpty())
        ShowMessageForm(o.message);
}

void TRepForDet037::CicloPedClick() { footer_->run(DocumentCommand::Cycle); }
