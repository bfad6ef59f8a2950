// The entry window's hooks for the footer's own commands: what they set of the window.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_header_page.h"
#include "ui/form_widgets.h"

#include <QPushButton>

void TRepForDet037::takeCustomer(int customer, const QString& caption)
{
    CodCli = customer;
    Header->setTitle(caption);
}

void TRepForDet037::showNumber(const QString& number, const QString& blockNumber)
{
    Header->setNumber(number);
    if (!blockNumber.isEmpty())
        Header->setBlockNumber(blockNumber);
}

void TRepForDet037::reloadDocument()
{
    if (OrderHeaderStore::validNumber(Header->number()))
        LoadOrder();
}

void TRepForDet037::documentRemoved()
{
    if (markedInUse_ == Header->number().trimmed().toInt())
        forgetInUse();
    dm_.Q(kind_.entry.sharedHeaderQuery).close();
    apply(state.showHeaderPage());
    state.SitPed = 0;
    // nothing stored stands behind the fields any more: the commands on it refuse
    state.Cond = 0;
}

void TRepForDet037::selectPageIfReady(OrderEntryState::Page page)
{
    if (pageReady(page))
        selectPage(int(page));
}
