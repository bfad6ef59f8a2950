// The items page's stored lines: the list read and a row taken back into the line, the choices
// for a product already in the order, the deletion, and the page buttons.
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_entry_037_items_fields.h"
#include "orders/windows/order_entry_037_items_p.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/store/order_items_store.h"
#include "orders/windows/order_items_window_040.h"
#include "registries/products/typed_discounts.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace order037items;

void OrderItemsPage::SetItemGridSizeTitles(int row, bool quiet)
{
    c_->lines->setSizeTitles({});
    const OrderLine* line = c_->lines->at(row);
    if (!line)
        return;
    try {
        const auto p = pick_.byKey(line->key);
        if (!p) {
            const QString code = line->produto.trimmed();
            const bool noCode = code.isEmpty() || code == QLatin1String("*") || code == QLatin1String(".");
            if (!quiet && !noCode && !c_->TelaAjuste->verificar())
                ShowMessageForm(QStringLiteral("Produto não encontrado"));
            return;
        }
        c_->lines->setSizeTitles(pick_.sizeGrid(*p).itemGridTitles());
    } catch (const DbError& e) {
        if (!quiet)
            sayUnread(QStringLiteral("A GRADE DO PRODUTO"), e);
    }
}

void OrderItemsPage::RefreshItemGrid()
{
    QList<OrderLine> lines;
    try {
        lines = OrderLineStore(dm_, kind_).lines(order());
    } catch (const DbError& e) {
        // the list left as it was would not show what is stored
        sayUnread(QStringLiteral("OS ITENS"), e);
        return;
    }
    c_->lines->showLines(lines);
}

void OrderItemsPage::TakeGridRow()
{
    const OrderLine* current = c_->lines->at(c_->lines->currentRow());
    if (!current)
        return;
    const OrderLine& l = *current;
    SaiOnC = 1;
    c_->COD_DA_FABRICA->setText(l.produto);
    c_->DesP->setText(l.descricao);
    c_->CorP->setText(l.complemento);
    try {
        if (const auto p = pick_.byKey(l.key))
            takeProduct(*p, true);
    } catch (const DbError& e) {
        product.reset();
        sayUnread(QStringLiteral("O PRODUTO"), e);
    }
    if (c_->TelaAcao->isVisible())
        c_->TelaAcao->confirmButton()->setFocus();
    else
        c_->DesP->setFocus();
}

void OrderItemsPage::ShowItem(const OrderLine& line)
{
    c_->Desconto->setText(line.percDes.toString(3, false));
    c_->ValDig->setText(valueText(line.valorDigitado));
    c_->SubTri->setText(line.subTri.toString(2, false));
    c_->PercIpi->setText(line.ipiPer.toString(2, false));
    // Under "Soma" the stored quantities are added on save, so the cells start empty.
    if (barcodeMode() || Acao == 2) {
        c_->sizes->clear();
        return;
    }
    c_->sizes->showBack(grid.showBack(line.sizes, line.tipo, line.qtdTotal));
    // the caption's clicks count on from a whole quantity, from none over a fraction
    const std::optional<Money> first = SizeGrid::count(c_->sizes->edit(0)->text());
    WT[0] = first ? int(first->raw() / Money::kScale) : 0;
}

void OrderItemsPage::ShowItemActionPanel()
{
    NaoFazComplemento = 1;
    Acao = 0;
    c_->TelaAcao->open(c_->COD_DA_FABRICA->pos() + QPoint(100, 0));
}

void OrderItemsPage::ConfAcaoClick() { c_->TelaAcao->confirm(); }

void OrderItemsPage::takeAction(int index)
{
    NaoFazComplemento = 0;
    if (index == 3) {
        Acao = 3;
        c_->ReferenciaItem->setFocus();
        return;
    }
    TA = {};
    QtdSemTam = Money();
    Acao = index;
    if (index == 0) {
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    std::optional<OrderLine> e;
    // an unread line is no missing one
    if (!readExisting(e, QStringLiteral("O ITEM"), c_->COD_DA_FABRICA))
        return;
    if (!e) {
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    if (index == 2) {
        if (!grid.hasSizes())
            QtdSemTam = e->qtdTotal;
        else
            TA = e->sizes;
    }
    Alterou = 1;
    ShowItem(*e);
    ApplyDatedProductDiscount();
    c_->ReferenciaItem->setFocus();
}

void OrderItemsPage::DeleteItemClick()
{
    const OrderLine* line = c_->lines->at(c_->lines->currentRow());
    if (!line)
        return;
    if (Messages::ask(QStringLiteral("Elimina O ITEM?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    try {
        OrderLineStore(dm_, kind_).deleteLine(*line);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    RefreshItemGrid();
    ShowMessageForm(QStringLiteral("Item eliminado!!!!!"));
    emit linesChanged();
    c_->COD_DA_FABRICA->setFocus();
}

void OrderItemsPage::rememberDesignedWidths()
{
    TamCol1 = c_->lines->view()->columnWidth(ColCompl);
    TamCol2 = c_->lines->view()->columnWidth(ColVlDigit);
}

void OrderItemsPage::fitToCompany(bool hasSizeGrid)
{
    c_->lines->view()->setColumnHidden(ColQtdTot, hasSizeGrid);
    if (hasSizeGrid)
        return;
    c_->lines->view()->setColumnWidth(ColDescricao, 2 * TamCol1 + 80);
    c_->lines->view()->setColumnWidth(ColCompl, 2 * TamCol2 + 80);
}

void OrderItemsPage::widenForNoSizeGrid()
{
    c_->lines->view()->setColumnWidth(ColCompl, 2 * TamCol1);
    c_->lines->view()->setColumnWidth(ColVlDigit, TamCol2 + 100);
}

bool OrderItemsPage::refusedWhileListOpen()
{
    if (NaoFazPag != 1)
        return false;
    ShowMessageForm(QStringLiteral("VC DEVE FECHAR A TELA DE LANÇAMENTO DE REFERÊNCIAS"));
    return true;
}

void OrderItemsPage::SpeedButton10Click()
{
    if (refusedWhileListOpen())
        return;
    Sai = 999;
    emit shellFieldRequested(ShellField::OrderNumber);
    emit pageRequested(1);
}

void OrderItemsPage::SpeedButton11Click()
{
    if (refusedWhileListOpen())
        return;
    Sai = 999;
    emit pageRequested(3);
    emit shellFieldRequested(ShellField::Notes);
}

void OrderItemsPage::SpeedButton22Click()
{
    // the kind's own items window, never another kind's on a document of the same number
    const QString& items = kind_.itemsWindow.name;
    if (!windowRegistry().isAvailable(items) || refusedWhileListOpen())
        return;
    const auto pointAtDocument = [this](QWidget* w) {
        w->setProperty("Pedido", order());
        w->setProperty("CodRep", company());
        if (auto* window040 = qobject_cast<TRepForDet040*>(w))
            connect(window040, &TRepForDet040::referenceRepriced, this, &OrderItemsPage::referenceRepriced,
                    Qt::UniqueConnection);
    };
    if (kind_.itemsWindow.showing == SalesDocumentKind::ItemsWindow::Showing::Modeless) {
        // shown without waiting: it reads the document again on every activation, and the
        // document counts as changed until it is calculated again
        if (QWidget* open = windowRegistry().instance(items))
            pointAtDocument(open);
        windowRegistry().showModeless(items, pointAtDocument);
        emit linesChanged();
        return;
    }
    // LoadTypedDiscounts: the typed list kept before the window opens (it empties it) ...
    QList<TypedDiscount> kept;
    try {
        kept = TypedDiscounts(dm_.db(DbId::Local)).list();
    } catch (const DbError& e) {
        // the window empties the list: unread, it could not be put back
        sayUnread(QStringLiteral("A LISTA DE DESCONTOS DIGITADOS"), e);
        return;
    }
    windowRegistry().showModal(items, pointAtDocument);
    try {
        // ... and SaveTypedDiscounts: put back as it was once it closed.
        TypedDiscounts(dm_.db(DbId::Local)).restore(kept);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    calculate();
    emit linesChanged();
    RefreshItemGrid();
    if (host_)
        host_->closeChoiceList();
    if (c_->COD_DA_FABRICA->isVisible())
        c_->COD_DA_FABRICA->setFocus();
    else
        emit shellFieldRequested(ShellField::Notes);
}
