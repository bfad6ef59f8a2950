/*
 * Builds the claim window from the order window by giving it the claim kind, and adds the
 * situation panel. The footer's Situation command opens the panel, and closing it returns the
 * focus to Pedido.
 */
#include "warranty/warranty_entry_067.h"

#include "data/dm_tab.h"
#include "orders/windows/document_footer_bar.h"
#include "warranty/warranty_situation_panel.h"

TRepForDet067::TRepForDet067(DocumentOutputs* outputs, QWidget* parent)
    : TRepForDet037(SalesDocumentKind::warranty(), parent)
{
    setObjectName(QStringLiteral("TRepForDet067"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    f->refresh();
    TelSitGar = new WarrantySituationPanel(*DMTab, kind(), this);
    // Passed as a function, so the number is the one shown when asked, not at construction.
    TelSitGar->setNumber([this] { return shown().number; });
    connect(TelSitGar, &WarrantySituationPanel::closed, this, [this] { focusField(OrderEntryState::Focus::Pedido); });
    connect(f, &DocumentFooterBar::windowCommand, this, [this](SalesDocumentKind::Command c) {
        if (c == SalesDocumentKind::Command::Situation)
            SpeedButton52Click();
    });
}

void TRepForDet067::SpeedButton52Click() { TelSitGar->open(pagesArea().topLeft()); }
