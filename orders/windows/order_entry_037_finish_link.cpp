// Ties the finish page to the order window it sits in: the page reads the document through the
// window (OrderFinishHost), its cancellation panel docks on the header page and the window
// answers the page's signals. Lives as long as the page.
#include "orders/windows/order_entry_037.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_finish_page.h"
#include "ui/messages.h"

namespace {
// The order window as the finish page's host.
class ShellFinishHost : public QObject, public OrderFinishHost {
public:
    ShellFinishHost(TRepForDet037& shell, OrderFinishPage& page) : QObject(&page), w_(shell) {}

    FinishOrderView finishOrder() const override
    {
        FinishOrderView v;
        v.shown = w_.shown();
        v.par = w_.Par;
        v.headerCondition = w_.headerCondition();
        v.programmingDate = w_.programmingDate();
        v.companyName = w_.companyName();
        v.orderDate = w_.orderDateText();
        v.switches = w_.optionSwitches();
        return v;
    }
    OrderEntryOutputs outputs() const override { return w_.outputs(); }
    bool accessRefused() override { return w_.CheckAccessRights() == 1; }

private:
    TRepForDet037& w_;
};
} // namespace

void TRepForDet037::linkFinishPage(OrderFinishPage& page)
{
    auto* host = new ShellFinishHost(*this, page);
    page.setHost(host);
    TRepForDet037* w = this;
    using P = OrderFinishPage;
    QObject::connect(&page, &P::orderChanged, host, [w] { w->state.SitPed = OrderEntryState::kPending; });
    QObject::connect(&page, &P::orderCalculated, host, [w] { w->state.SitPed = 0; });
    QObject::connect(&page, &P::totalsStored, host, [w](Money value, Money quantity, Money totDes) {
        w->ShowTotals(value, quantity, totDes);
    });
    QObject::connect(&page, &P::companyOptionsRead, host, [w](const CompanyOptions& o) { w->ParEmp = o; });
    QObject::connect(&page, &P::optionBoxesRefresh, host, [w] { w->ShowCompanyOptionsPanel(false); });
    QObject::connect(&page, &P::previewRequested, host, [w] {
        w->VerPedClick();
        // a kind whose preview follows its calculation says when nothing prints it
        const QString& unavailable = w->kind().finish.previewUnavailable;
        if (!unavailable.isEmpty() && !w->footer()->actions().available(DocumentCommand::Preview))
            Messages::showMessageForm(unavailable);
    });
    QObject::connect(&page, &P::pdfCopyRequested, host, [w] { w->footer()->run(DocumentCommand::PdfCopy); });
    QObject::connect(&page, &P::optionsRequested, host, [w] { w->openOptions(1); });
    QObject::connect(&page, &P::pageRequested, host, [w](int p) { w->selectPage(p); });
    QObject::connect(&page, &P::conditionTaken, host, [w](const QString& c) { w->setHeaderCondition(c); });
    QObject::connect(&page, &P::numberFieldRequested, host, [w] { w->focusField(OrderEntryState::Focus::Pedido); });
    QObject::connect(&page, &P::choiceListRequested, host, [w](int tipCon) { w->ShowChoiceList(tipCon); });
    QObject::connect(&page, &P::finalConditionListRequested, host, [w] { w->ShowPaymentConditionLookup(true); });
    QObject::connect(&page, &P::keyNoted, host, [w](int key) { w->noteKey(key); });
}
