// The items page's side of the quick-entry lists: the colour list of a product entered by its
// colours, the group prices, and the products and lines the lists hand over.
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_entry_037_items_p.h"

#include "data/db_error.h"
#include "orders/service/save_order_line.h"
#include "ui/messages.h"

#include <QLineEdit>
#include <QMetaMethod>

// PostColourListItems: one line per colour with a quantity, stored by the list's own posting;
// the line's fields start again.
void OrderItemsPage::PostColourListItems()
{
    // The steps below work on the order after posting, so the signal goes first. The code and
    // colour are still read from their fields afterwards, which is why the clearing has to wait.
    emit colourListPostRequested();
    afterLinesChanged();
    // A failure here is only reported; the fields are reset all the same, since the list's posting
    // has already been requested.
    if (const QString failed = SaveOrderLine(dm_, kind_).afterColourListPosted(order(), c_->COD_DA_FABRICA->text(), c_->CorP->text());
        !failed.isEmpty())
        ShowMessageForm(failed);
    ClearItemFields();
    c_->DesP->clear();
    c_->CorP->clear();
    colours_.clear();
    LanPorCor = 0;
    ConPerMul = 0;
    c_->COD_DA_FABRICA->setFocus();
    emit listImportContinued();
}

bool OrderItemsPage::LoadProductColours()
{
    // Without a listener nobody would open the list, so the product is refused here and the flags
    // stay untouched.
    if (!product || !ColourList::entersByList(product->lanPorRef)
        || !isSignalConnected(QMetaMethod::fromSignal(&OrderItemsPage::colourListRequested)))
        return false;
    try {
        colours_.load(pick_, *product, orderView().options.at(34) == u'1');
    } catch (const DbError& e) {
        sayUnread(QStringLiteral("AS CORES DO PRODUTO"), e);
        c_->COD_DA_FABRICA->setFocus();
        return false;
    }
    // Set before the signal, because a directly connected slot runs inside the emit and may
    // already call colourListClosed(); setting NaoFazPag afterwards would undo its reset to 0.
    LanPorCor = 1;
    NaoFazPag = 1;
    CanCor = 0;
    emit colourListRequested();
    return true;
}

void OrderItemsPage::colourListClosed(bool cancelled)
{
    NaoFazPag = 0;
    c_->suggestions->colourPanel()->hide();
    if (cancelled) {
        CanCor = 1;
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    // Products with lanPorRef 3 go on to the value field, the others return to the code for the
    // next entry.
    if (colours_.lanPorRef() == 3)
        c_->ValDig->setFocus();
    else
        c_->COD_DA_FABRICA->setFocus();
}

void OrderItemsPage::SpeedButton83Click()
{
    if (c_->COD_DA_FABRICA->text().trimmed().isEmpty()) {
        ShowMessageForm(QStringLiteral("ESCOLHA O PRODUTO QUE DESEJA LANÇAR"));
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    emit groupPricesRequested();
}

void OrderItemsPage::takeGroupPrice(const QString& valDig)
{
    // The text is used as handed over, with no parsing: "12,50" fills the field and shows as "R$
    // 12,50".
    c_->ValDig->setText(valDig);
    c_->LPreco->setText(QStringLiteral("R$ ") + valDig);
    c_->LPreco->show();
    c_->DesP->setFocus();
}

void OrderItemsPage::reloadItemsAfterExternalAdd()
{
    afterLinesChanged();
}

bool OrderItemsPage::calculateAfterPanel()
{
    // The grid is refreshed even when the calculation fails, and the caller still gets the
    // calculation's own result.
    const bool done = calculate();
    RefreshItemGrid();
    return done;
}

void OrderItemsPage::enterListProduct(const QString& code)
{
    Sai = 777;
    c_->suggestions->hide();
    c_->COD_DA_FABRICA->setText(code);
    if (code.isEmpty()) {
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    // After the code field's own entry step, which a save or a closing list may have queued
    // and which empties the item fields.
    QMetaObject::invokeMethod(
        this,
        [this, code] {
            // Both are set again because steps that ran in between may have changed them; the code
            // comes from the captured copy, not the field.
            Sai = 777;
            c_->COD_DA_FABRICA->setText(code);
            std::optional<ProductRow> p;
            try {
                // Only an exact match counts, whatever else byCode() returns. A failed read leaves
                // p empty and, after its message, ends like a code not found, with focus on the
                // code field.
                for (const ProductRow& r : pick_.byCode(code, filter()))
                    if (r.code == code) {
                        p = r;
                        break;
                    }
            } catch (const DbError& e) {
                ShowMessageForm(e.logged());
            }
            if (!p) {
                c_->COD_DA_FABRICA->setFocus();
                return;
            }
            LanPorCor = 0;
            if (!takeProduct(*p, true))
                return;
            // isVisibleTo() the parent asks whether the size field itself was hidden, so the
            // answer holds even while the page is not on screen.
            if (ColourList::entersByList(p->lanPorRef) || !c_->sizes->edit(0)->isVisibleTo(c_->sizes->edit(0)->parentWidget()))
                c_->DesP->setFocus();
            else
                c_->sizes->edit(0)->setFocus();
        },
        Qt::QueuedConnection);
}

void OrderItemsPage::backToCode(bool empty)
{
    // Takes back the 777 that enterListProduct() sets; with `empty` false the code stays for
    // correction.
    Sai = 0;
    if (empty)
        c_->COD_DA_FABRICA->clear();
    c_->COD_DA_FABRICA->setFocus();
}
