#include "orders/windows/order_entry_037_items_link.h"

#include "data/db_error.h"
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
    ShellItemsHost(TRepForDet037& shell, OrderItemsPage& page) : QObject(&page), w_(shell) {}

    ItemsOrderView itemsOrder() const override
    {
        ItemsOrderView v;
        v.number = w_.Pedido->text().toInt();
        v.company = w_.CodigoFornecedor->text().toInt();
        v.companyTyped = !w_.CodigoFornecedor->text().trimmed().isEmpty();
        v.customer = w_.CodCli;
        v.collection = w_.Colecao->currentText();
        v.reference = w_.Referencia->text();
        v.multiples = w_.MulEmb == 1;
        v.options = w_.ParEmp;
        v.par = w_.Par;
        v.si = w_.SI->isChecked();
        v.sb = w_.SB->isChecked();
        v.incItens = w_.IncItens->isChecked();
        v.noPolicy = w_.Finish && w_.Finish->noPolicy();
        v.cond = w_.state.Cond;
        v.headerStored = w_.state.headerStored();
        return v;
    }
    bool calculateOrder(CalcMode mode) override { return w_.CalculateOrder(mode); }
    bool choiceListOpen() const override { return w_.TelaCon->isVisible(); }
    void closeChoiceList() override { w_.TelaCon->hide(); }
    QString reloadParameters() override
    {
        try {
            w_.Par = ParameterRow::read(*DMTab, session().CodUS).par().text();
        } catch (const DbError&) {
        }
        return w_.Par;
    }
    void writeParameters(const std::function<void(ParString&)>& change) override { w_.WriteParameterString(change); }

private:
    TRepForDet037& w_;
};
} // namespace

void linkItemsPage(TRepForDet037& shell, OrderItemsPage& page)
{
    auto* host = new ShellItemsHost(shell, page);
    page.setHost(host);
    TRepForDet037* w = &shell;
    QObject::connect(&page, &OrderItemsPage::linesChanged, host, [w] { w->state.SitPed = OrderEntryState::kPending; });
    QObject::connect(&page, &OrderItemsPage::pageRequested, host, [w](int p) { w->selectPage(p); });
    QObject::connect(&page, &OrderItemsPage::shellFieldRequested, host, [w](OrderItemsPage::ShellField f) {
        (f == OrderItemsPage::ShellField::OrderNumber ? static_cast<QWidget*>(w->Pedido) : w->ObsPed)->setFocus();
    });
    QObject::connect(&page, &OrderItemsPage::choiceListRequested, host, [w](int kind) { w->ShowChoiceList(kind); });
    QObject::connect(&page, &OrderItemsPage::referenceRepriced, w->Referencia, &QLineEdit::setText);
}
