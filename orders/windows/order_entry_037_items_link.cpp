// Ties the items page to the order window it sits in: the page reads the header through the
// window (OrderItemsHost) and the window answers the page's signals. Lives as long as the page.
#include "data/db_error.h"
#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_finish_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// The order window as the items page's host.
class ShellItemsHost : public QObject, public OrderItemsHost {
public:
    // The page is the QObject parent and deletes the host; the window is held by reference only
    // and has to outlive it.
    ShellItemsHost(TRepForDet037& shell, OrderItemsPage& page) : QObject(&page), w_(shell) {}

    // Each call builds a fresh snapshot, so a view kept by the page does not follow later changes
    // in the header.
    ItemsOrderView itemsOrder() const override
    {
        ItemsOrderView v;
        const OrderShown shown = w_.shown();
        // toInt() gives 0 for blank or non-numeric text. That is why companyTyped is kept apart: a
        // blank company gives 0 and false, a typed "0" gives 0 and true.
        v.number = shown.number.toInt();
        v.company = shown.company.toInt();
        v.companyTyped = !shown.company.trimmed().isEmpty();
        v.customer = w_.CodCli;
        v.collection = w_.collection();
        v.reference = w_.reference();
        v.multiples = w_.sellsInMultiples();
        v.options = w_.ParEmp;
        v.par = w_.Par;
        const OrderCalcSwitches boxes = w_.optionSwitches();
        v.si = boxes.noIpi;
        v.sb = boxes.noSt;
        v.incItens = boxes.finalOnTotal;
        v.noPolicy = w_.noPolicy();
        v.cond = w_.state.Cond;
        v.headerStored = w_.state.headerStored();
        return v;
    }
    bool calculateOrder(CalcMode mode) override { return w_.CalculateOrder(mode); }
    bool choiceListOpen() const override { return w_.choiceListOpen(); }
    void closeChoiceList() override { w_.closeChoiceList(); }
    QString reloadParameters() override
    {
        // When the read fails there is no value, the assignment is skipped and the window's
        // earlier Par is what gets returned; the caller receives a usable string either way.
        if (const auto par = bestEffort("the user's switches read again; those read before stay",
                                        [] { return ParameterRow::read(*DMTab, session().CodUS).par().text(); }))
            w_.Par = *par;
        return w_.Par;
    }
    void writeParameters(const std::function<void(ParString&)>& change) override { w_.WriteParameterString(change); }

private:
    TRepForDet037& w_;
};
} // namespace

void TRepForDet037::linkItemsPage(OrderItemsPage& page)
{
    // Nothing here deletes the host, as its constructor hands it to the page.
    auto* host = new ShellItemsHost(*this, page);
    page.setHost(host);
    TRepForDet037* w = this;
    // The host is the context object of these connections, so they end with the page although the
    // lambdas hold the window. Changed lines put the order back to pending.
    QObject::connect(&page, &OrderItemsPage::linesChanged, host, [w] { w->state.SitPed = OrderEntryState::kPending; });
    QObject::connect(&page, &OrderItemsPage::pageRequested, host, [w](int p) { w->selectPage(p); });
    // Two targets only: a request for anything but the order number lands on ObsPed.
    QObject::connect(&page, &OrderItemsPage::shellFieldRequested, host, [w](OrderItemsPage::ShellField f) {
        w->focusField(f == OrderItemsPage::ShellField::OrderNumber ? OrderEntryState::Focus::Pedido
                                                                   : OrderEntryState::Focus::ObsPed);
    });
    QObject::connect(&page, &OrderItemsPage::choiceListRequested, host, [w](int kind) { w->ShowChoiceList(kind); });
    QObject::connect(&page, &OrderItemsPage::referenceRepriced, host, [w](const QString& r) { w->setReference(r); });
}
