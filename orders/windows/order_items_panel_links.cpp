#include "orders/windows/order_items_panel_links.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/service/nfe_items.h"
#include "orders/service/order_calculate.h"
#include "orders/store/order_choice_lists.h"
#include "orders/windows/document_swipes.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_items_dated_warning.h"
#include "orders/windows/order_items_excel_panel.h"
#include "orders/windows/order_items_lists.h"
#include "ui/messages.h"

ItemPanelLinks::ItemPanelLinks(OrderItemsPage& page) : QObject(&page), page_(page)
{
    OrderItemsPage* p = &page;
    QWidget* host = page.pageWidget();
    // BuildPurchaseRanking and BuildPurchaseEntryList: the two lists' panels.
    connect(p, &OrderItemsPage::rankingRequested, this, [this, host, p] {
        openRanking(host, context());
        // the best sellers' grid, once its panel is made, swipes as the kind says
        if (const auto& rows = p->kind().swipes.ranking)
            for (auto* panel : host->findChildren<QuickListPanel*>(Qt::FindDirectChildrenOnly))
                if (panel->kind() == ListImport::Kind::Ranking)
                    DocumentSwipes::enableRankingSwipes(panel->grid, &rankingSwipeStop_, DocumentSwipes::counts(*rows));
    });
    connect(p, &OrderItemsPage::launchesRequested, this, [this, host] { openLaunches(host, context()); });
    // ShowGroupPrices
    connect(p, &OrderItemsPage::groupPricesRequested, this, [this, host, p] {
        ItemPanelContext ctx = context();
        ctx.priceChosen = [p](const QString& text) { p->takeGroupPrice(text); };
        openGroupPrices(host, ctx);
    });
    connect(p, &OrderItemsPage::excelImportRequested, this, [this, host] { openExcelItemImport(host, context()); });
    connect(p, &OrderItemsPage::invoiceImportRequested, this, &ItemPanelLinks::openInvoice);
    connect(p, &OrderItemsPage::colourListRequested, this, [this, host, p] { openColourList(host, context(), p->draft()); });
    connect(p, &OrderItemsPage::colourListPostRequested, this, [this, host, p] {
        ItemPanelContext ctx = context();
        ctx.itemsAdded = {}; // the page reads its items again after the posting
        postColourListItems(host, ctx, p->draft());
    });
    connect(p, &OrderItemsPage::listImportContinued, this, [this, host] { continueListImport(host, context()); });
    connect(p, &OrderItemsPage::codeEntered, this, [host] { hideImportStripWhenDone(host); });
    connect(p, &OrderItemsPage::datedWarningRequested, this, [host, p](const QDate& limit, const QPoint& at) {
        auto* panel = itemPanel<DatedProductWarningPanel>(host);
        if (!panel) {
            panel = new DatedProductWarningPanel(host, p->kind().noun);
            connect(panel, &DatedProductWarningPanel::codeRequested, p, &OrderItemsPage::focusCode);
            connect(panel, &DatedProductWarningPanel::referenceRequested, p, &OrderItemsPage::focusReference);
        }
        panel->open(limit, at);
    });
}

ItemPanelContext ItemPanelLinks::context()
{
    OrderItemsPage* p = &page_;
    const ItemsOrderView v = page_.orderView();
    ItemPanelContext c;
    c.dm = DMTab;
    c.kind = &page_.kind();
    c.order = v.number;
    c.company = v.company;
    c.customer = v.customer;
    // The box's "all collections" entries filter nothing.
    const QString collection = v.collection.trimmed();
    c.collection = OrderChoiceLists::isRealCollection(collection) ? collection : QString();
    c.reference = v.reference.trimmed();
    c.colour = page_.colourText();
    c.productCode = page_.productCode();
    c.si = v.si;
    c.sb = v.sb;
    c.incItens = v.incItens;
    c.multiples = v.multiples;
    c.noPolicy = v.noPolicy;
    c.colours = &page_.colourList();
    c.itemsAdded = [p] { p->reloadItemsAfterExternalAdd(); };
    // The order calculated after a panel stored lines: silent (the panel says when it is done),
    // priced by its own company, and the page's list and totals shown again.
    c.calculate = [p] { return p->calculateAfterPanel(); };
    c.enterProduct = [p](const QString& code) { p->enterListProduct(code); };
    c.listClosed = [p](bool cancelled) { p->colourListClosed(cancelled); };
    c.toCode = [p](bool empty) { p->backToCode(empty); };
    c.toDescription = [p] { p->focusDescription(); };
    return c;
}

// ImportItemsFromInvoiceXml (orders/service/nfe_items): the invoice's items into the order.
void ItemPanelLinks::openInvoice()
{
    const NfeItemImport::Outcome o = openNfeItems(page_.pageWidget(), context(), chooseInvoice);
    if (!o.stored) {
        page_.focusCode();
        return;
    }
    // The items window opens on the imported lines, as "ITENS PED." opens it.
    page_.SpeedButton22Click();
}

ItemPanelLinks* attachItemPanels(OrderItemsPage& page)
{
    if (auto* links = page.findChild<ItemPanelLinks*>(QString(), Qt::FindDirectChildrenOnly))
        return links;
    return new ItemPanelLinks(page);
}
