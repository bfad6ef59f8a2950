// The items page's save of the line typed ("GRAVA"): the line's checks and its store are
// SaveOrderLine's, the page shows the outcome; and the order's totals that follow each save.
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_entry_037_items_fields.h"
#include "orders/windows/order_entry_037_items_p.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "orders/service/order_calculation_run.h"
#include "orders/service/save_order_line.h"
#include "orders/store/order_items_page_reads.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

using namespace order037items;

// SaveOrderLine: the line's checks and its save are the service's; the page shows the outcome.
void OrderItemsPage::GravaItemClick()
{
    if (const auto bad = SaveOrderLine::refusal(draft())) {
        ShowMessageForm(bad->message);
        focusOutcome(*bad);
        return;
    }
    for (QLineEdit* e : {c_->PercIpi, c_->SubTri, c_->Desconto})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    if (product && product->lanPorRef == 3 && LanPorCor == 1
        && isSignalConnected(QMetaMethod::fromSignal(&OrderItemsPage::colourListPostRequested))) {
        PostColourListItems();
        return;
    }
    c_->GravaItem->setEnabled(false);
    OrderItemDraft typed = draft();
    if (const auto rules = bestEffort("the company's rules ahead of the save, which reads them itself and says a failure",
                                      [&] { return companyRules(); }))
        typed.companyRules = *rules;
    const OrderItemOutcome o = SaveOrderLine(dm_, kind_).save(typed);
    c_->GravaItem->setEnabled(true);
    if (!o.saved) {
        // Nothing stored: the fields stay as typed and the order is not calculated.
        ShowMessageForm(o.message);
        focusOutcome(o);
        return;
    }
    ConPerMul = 0;
    Alterou = 0;
    Acao = 0;
    TA = {};
    QtdSemTam = Money();
    c_->ValLiqDis->setText(valueText(o.values.total));
    c_->ValLiqUni->setText(valueText(o.values.unitWithTax));
    c_->ValLiqUniSI->setText(valueText(o.values.unitNoTax));
    if ((c_->TelaAjuste->limpar() && kind_.itemRules().clearsProductAfterSave) || barcodeMode())
        c_->COD_DA_FABRICA->clear();
    afterLinesChanged();
    c_->COD_DA_FABRICA->setFocus();
    emit listImportContinued();
}

LineContext::Company OrderItemsPage::companyRules() const
{
    const int c = company();
    if (!companyRules_ || companyRules_->first != c) {
        const ItemsOrderView v = orderView();
        companyRules_.emplace(c, v.company == c ? LineContext::Company::read(dm_, c, v.options)
                                                : LineContext::Company::read(dm_, c));
    }
    return companyRules_->second;
}

QWidget* OrderItemsPage::outcomeField(const OrderItemOutcome& o) const
{
    using F = OrderItemOutcome::Focus;
    switch (o.focus) {
    case F::Code: return c_->COD_DA_FABRICA;
    case F::ValDig: return c_->ValDig;
    case F::DesP: return c_->DesP;
    case F::CorP: return c_->CorP;
    case F::T1: return c_->sizes->edit(o.sizeEdit >= 0 && o.sizeEdit < 15 ? o.sizeEdit : 0);
    case F::Desconto: return c_->Desconto;
    case F::PercIpi: return c_->PercIpi;
    case F::SubTri: return c_->SubTri;
    case F::None: break;
    }
    return nullptr;
}

void OrderItemsPage::focusOutcome(const OrderItemOutcome& o)
{
    if (QWidget* f = outcomeField(o))
        f->setFocus();
}

void OrderItemsPage::afterLinesChanged()
{
    emit linesChanged();
    RefreshItemGrid();
    if (kind_.calculation.valueOnItemsPage) {
        showRunningTotal();
        return;
    }
    if ((!kind_.itemRules().totalSwitch || par(66) == u'S') && !c_->buttons->Agilizar->isChecked())
        calculate();
}

// The kind's running total: the value its calculation would store, priced as that run prices
// (the stored company's switches, not the window's boxes), shown and not written (the stored
// totals stay reset until the document is calculated).
void OrderItemsPage::showRunningTotal()
{
    try {
        const OrderCalcResult r = KindCalculation::running(dm_, kind_, order());
        c_->TotPedItem2->setText(valueText(r.value));
        c_->LMosQtd2->setText(valueText(r.quantity));
    } catch (const DbError& e) {
        c_->TotPedItem2->setText(QStringLiteral("0,00"));
        c_->LMosQtd2->setText(QStringLiteral("0,00"));
        ShowMessageForm(e.logged());
    }
    c_->TotPedItem2->show();
    c_->LMosQtd2->show();
}

void OrderItemsPage::showTotals()
{
    // a kind calculated on its totals page alone keeps its stored totals reset until then
    if (kind_.calculation.valueOnItemsPage) {
        showRunningTotal();
        return;
    }
    try {
        const OrderItemsPageReads::Totals t = OrderItemsPageReads(dm_, kind_).totals(order());
        c_->TotPedItem2->setText(valueText(t.value));
        c_->LMosQtd2->setText(valueText(t.quantity));
    } catch (const DbError& e) {
        // no total is shown rather than a wrong one
        c_->TotPedItem2->clear();
        c_->LMosQtd2->clear();
        sayUnread(QStringLiteral("O TOTAL"), e);
    }
    // a kind without the switch always shows its running total
    const bool show = (!kind_.itemRules().totalSwitch || par(66) != u'N') && !c_->buttons->Agilizar->isChecked();
    c_->TotPedItem2->setVisible(show);
    c_->LMosQtd2->setVisible(show);
}

bool OrderItemsPage::calculate()
{
    // a kind calculated on its totals page alone shows what it would store and stays pending
    if (kind_.calculation.valueOnItemsPage) {
        showRunningTotal();
        return false;
    }
    return host_ && host_->calculateOrder(CalcMode::Silent);
}
