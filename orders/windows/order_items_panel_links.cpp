#include "orders/windows/order_items_panel_links.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/service/nfe_items.h"
#include "orders/calc/order_calculator.h"
#include "orders/store/order_choice_lists.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_finish_page.h"
#include "orders/windows/order_items_dated_warning.h"
#include "orders/windows/order_items_excel_panel.h"
#include "orders/windows/order_items_lists.h"
#include "orders/store/order_xml_copy.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

ItemPanelLinks::ItemPanelLinks(OrderItemsPage& page) : QObject(&page), page_(page)
{
    setObjectName(QStringLiteral("ItemPanelLinks"));
    OrderItemsPage* p = &page;
    QWidget* host = page.pageWidget();
    page.setPanelHandler(QStringLiteral("SpeedButton69"), [this, host] { openRanking(host, context()); });
    page.setPanelHandler(QStringLiteral("SpeedButton88"), [this, host] { openLaunches(host, context()); });
    page.setPanelHandler(QStringLiteral("SpeedButton83"), [this, host, p] {
        ItemPanelContext ctx = context();
        ctx.priceChosen = [p](const QString& text) {
            p->ValDig->setText(text);
            p->LPreco->setText(QStringLiteral("R$ ") + text);
            p->LPreco->show();
            p->DesP->setFocus();
        };
        openGroupPrices(host, ctx);
    });
    page.setPanelHandler(QStringLiteral("SpeedButton43"), [this, host] { openExcelItemImport(host, context()); });
    page.setPanelHandler(QStringLiteral("SpeedButton31"), [this] { openInvoice(); });
    page.setPanelHandler(QStringLiteral("TelLanCor"), [this, host, p] { openColourList(host, context(), p->draft()); });
    page.setPanelHandler(QStringLiteral("PostColourListItems"), [this, host, p] {
        ItemPanelContext ctx = context();
        ctx.itemsAdded = {}; // the page reads its items again after the posting
        postColourListItems(host, ctx, p->draft());
    });
    page.setPanelHandler(QStringLiteral("ContinueListImport"), [this, host] { continueListImport(host, context()); });
    page.setPanelHandler(QStringLiteral("TelaLanTam"), [host] { hideImportStripWhenDone(host); });
    page.setPanelHandler(QStringLiteral("TelDes"), [host, p] {
        auto* panel = itemPanel<DatedProductWarningPanel>(host);
        if (!panel) {
            panel = new DatedProductWarningPanel(host);
            panel->toCode = [p] { p->COD_DA_FABRICA->setFocus(); };
            panel->toReference = [p] { p->ReferenciaItem->setFocus(); };
        }
        panel->open(p->datedStep().limit, p->COD_DA_FABRICA->pos());
    });
}

ItemPanelContext ItemPanelLinks::context()
{
    TRepForDet037& w = page_.window();
    OrderItemsPage* p = &page_;
    ItemPanelContext c;
    c.dm = DMTab;
    c.order = page_.orderNumber();
    c.company = page_.companyCode();
    c.customer = page_.customerCode();
    // The box's "all collections" entries filter nothing.
    const QString collection = w.Colecao->currentText().trimmed();
    c.collection = OrderChoiceLists::isRealCollection(collection) ? collection : QString();
    c.reference = w.Referencia->text().trimmed();
    c.colour = page_.colourText();
    c.productCode = page_.productCode();
    c.si = w.SI->isChecked();
    c.sb = w.SB->isChecked();
    c.incItens = w.IncItens->isChecked();
    c.multiples = w.MulEmb == 1;
    c.noPolicy = w.Finish && w.Finish->noPolicy();
    c.colours = &page_.colourList();
    c.itemsAdded = [p] { p->reloadItemsAfterExternalAdd(); };
    // The order calculated after a panel stored lines: silent (the panel says when it is done),
    // priced by its own company, and the page's list and totals shown again.
    TRepForDet037* win = &w;
    c.calculate = [win, p] {
        const bool done = win->CalculateOrder(CalcMode::Silent);
        p->RefreshItemGrid();
        return done;
    };
    c.enterProduct = [p](const QString& code) { p->enterListProduct(code); };
    c.listClosed = [p](bool cancelled) { p->colourListClosed(cancelled); };
    c.toCode = [p](bool empty) { p->backToCode(empty); };
    c.toDescription = [p] { p->DesP->setFocus(); };
    return c;
}

void ItemPanelLinks::openInvoice()
{
    const NfeItemImport::Outcome o = openNfeItems(page_.pageWidget(), context(), chooseInvoice);
    if (!o.stored) {
        page_.COD_DA_FABRICA->setFocus();
        return;
    }
    // The items window opens on the imported lines, as "ITENS PED." opens it.
    page_.SpeedButton22Click();
}

ItemPanelLinks* attachItemPanels(OrderItemsPage& page)
{
    if (auto* links = page.findChild<ItemPanelLinks*>(QStringLiteral("ItemPanelLinks"), Qt::FindDirectChildrenOnly))
        return links;
    return new ItemPanelLinks(page);
}
