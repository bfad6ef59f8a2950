#include "quotes/quote_entry_004.h"

#include "data/dm_tab.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_header_page.h"
#include "orders/windows/order_items_lists.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/quote_swipes.h"

#include <QChildEvent>
#include <QEvent>
#include <QLayout>
#include <QTableWidget>

namespace {
// The best-seller panel is made the first time it is opened: its grid takes the quote's
// scroller when the panel is polished for showing.
class RankingSwipes : public QObject {
public:
    RankingSwipes(QWidget* host, bool* stop) : QObject(host), stop_(stop) { host->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ChildPolished)
            if (auto* panel = qobject_cast<QuickListPanel*>(static_cast<QChildEvent*>(e)->child()))
                if (panel->kind() == ListImport::Kind::Ranking)
                    QuoteSwipes::enableRankingSwipes(panel->grid, stop_);
        return false;
    }

private:
    bool* stop_;
};
} // namespace

TRepForDet004::TRepForDet004(DocumentOutputs* outputs, QWidget* parent) : TRepForDet037(SalesDocumentKind::quote(), parent)
{
    setObjectName(QStringLiteral("TRepForDet004"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    f->refresh();
    enableSwipes();
}

void TRepForDet004::enableSwipes()
{
    auto* items = findChild<OrderItemsPage*>();
    enableSwipeScrolling(items->productList(), &FimLerDbGrid, QuoteSwipes::products);
    enableSwipeScrolling(choiceGrid(), &FimLerDbGrid, QuoteSwipes::lookup);
    new RankingSwipes(items->pageWidget(), &FimLerDbGrid);
}
