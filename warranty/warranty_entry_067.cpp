#include "warranty/warranty_entry_067.h"

#include "data/dm_tab.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_header_page.h"
#include "ui/grid_gesture.h"
#include "warranty/warranty_situation_panel.h"

TRepForDet067::TRepForDet067(DocumentOutputs* outputs, QWidget* parent)
    : TRepForDet037(SalesDocumentKind::warranty(), parent)
{
    setObjectName(QStringLiteral("TRepForDet067"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    f->refresh();
    TelSitGar = new WarrantySituationPanel(*DMTab, kind(), this);
    auto* header = findChild<OrderHeaderPage*>();
    TelSitGar->setNumber([header] { return header->number(); });
    connect(TelSitGar, &WarrantySituationPanel::closed, this, [this] { focusField(OrderEntryState::Focus::Pedido); });
    connect(f, &DocumentFooterBar::windowCommand, this, [this](SalesDocumentKind::Command c) {
        if (c == SalesDocumentKind::Command::Situation)
            SpeedButton52Click();
    });
    enableSwipes();
}

void TRepForDet067::enableSwipes()
{
    // a swipe moves the product list and the document chain 16 rows on or 21 back, at once
    constexpr SwipeCounts counts{16, 21, false};
    enableSwipeScrolling(findChild<OrderItemsPage*>()->productList(), &FimLerDbGrid, counts);
    if (auto* finals = findChild<QAbstractItemView*>(QStringLiteral("GridPerMulFin")))
        enableSwipeScrolling(finals, &FimLerDbGrid, counts);
}

void TRepForDet067::SpeedButton52Click() { TelSitGar->open(pagesArea().topLeft()); }
