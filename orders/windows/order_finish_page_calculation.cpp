// The finish page's "Cálculo": the calculation of the order shown with its checks, the totals
// and pieces it shows and the outputs that follow it.
#include "orders/windows/order_finish_page.h"
#include "orders/windows/order_finish_page_p.h"
#include "orders/windows/order_finish_history_panel.h"

#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "orders/service/order_calculation_run.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

void OrderFinishPage::ShowAverageDiscount()
{
    // unread, the label is left empty rather than showing a discount of 0,00 %
    emit averageDiscountShown(
        bestEffort("the average discount beside the totals", [&] { return store_.averageDiscountText(order()); }).value_or(QString()));
}

void OrderFinishPage::CalPedidoClick()
{
    if (order() == 0 || company() == 0)
        return;
    if (!kind_.finish.policyChecks) {
        calculateWithCompanyChecks();
        return;
    }
    CalculationRequest req;
    req.order = order();
    req.company = company();
    const FinishOrderView v = view();
    req.finalCondition = c_->CondicaoPagamentoFinal->text();
    req.headerCondition = v.headerCondition;
    req.carrier = c_->CodTra->text();
    req.programmingDate = v.programmingDate;
    req.noPolicy = c_->PolVen->isChecked();
    req.note = c_->ObsPed->toPlainText();
    req.par = ParString(v.par);
    CalculationHooks hooks;
    hooks.preview = [this] { emit previewRequested(); };
    hooks.pdfCopy = [this] { CopPdfClick(); };
    hooks.calculated = [this](const CalculateOrderOutcome& c) {
        emit orderCalculated();
        // the header shows what was stored before any preview reads it
        if (c.stored)
            emit totalsStored(c.result.value, c.result.quantity, c.result.totDes);
    };
    const OrderCalculate::Outcome run = OrderCalculate(*DMTab).normal(req, hooks);
    if (!run.ran) {
        ShowMessageForm(run.message);
        return;
    }
    const CalculationOutcome& out = run.normal;
    emit companyOptionsRead(out.parEmp);
    finalConditions = out.finalConditions;
    using F = CalculationOutcome::Focus;
    if (out.refused) {
        (out.focus == F::ObsPed ? static_cast<QWidget*>(c_->ObsPed) : c_->CondicaoPagamentoFinal)->setFocus();
        return;
    }
    // the boxes follow the company's options, storing nothing
    emit optionBoxesRefresh();
    if (out.calculated)
        emit averageDiscountShown(out.averageDiscount);
    c_->LTotPcs->setText(out.pieces);
}

void OrderFinishPage::calculateWithCompanyChecks()
{
    // the field being edited is left, and stored, first
    c_->ObsPed->setFocus();
    KindCalculation::Request req;
    req.number = order();
    req.note = c_->ObsPed->toPlainText();
    const FinishOrderView v = view();
    req.headerCondition = v.headerCondition;
    req.carrier = c_->CodTra->text();
    req.par = ParString(v.par);
    // a long document shows the strip moving between its rows
    constexpr int kLongDocument = 200;
    std::optional<ProgressScope> busy;
    req.progress = [&](int done, int total) {
        if (total < kLongDocument)
            return;
        if (!busy)
            busy.emplace(window(), c_->Progresso);
        c_->Progresso->advance();
        if (done == total)
            busy.reset(); // stored: the window is the user's again before the closing message
    };
    KindCalculation::Hooks hooks;
    hooks.calculated = [this, &busy](const KindCalculation::Full& full) {
        busy.reset();
        // no longer pending only now that the totals are stored
        emit orderCalculated();
        const OrderCalcResult& r = full.run.result;
        showTotals(r.value, r.quantity, r.totDes);
        emit averageDiscountShown(full.averageDiscount);
    };
    hooks.preview = [this] { emit previewRequested(); };
    const KindCalculation::Outcome out = KindCalculation::run(*DMTab, kind_, req, hooks);
    busy.reset();
    using F = KindCalculation::Outcome::Focus;
    if (out.refused) {
        (out.focus == F::CodTra ? static_cast<QWidget*>(c_->CodTra) : c_->CondicaoPagamentoFinal)->setFocus();
        return;
    }
    if (!out.message.isEmpty()) {
        ShowMessageForm(out.message);
        return;
    }
    if (out.calculated)
        c_->LTotPcs->setText(out.pieces);
}

void OrderFinishPage::outputsChanged()
{
    if (host_)
        c_->TelHis->setPreviewAvailable(
            host_->outputs().of(kind_.finish.historyYears > 0 ? kind_ : SalesDocumentKind::order()).prints());
}

void OrderFinishPage::CopPdfClick() { emit pdfCopyRequested(); }
