/*
 * Lists a customer's other orders at one company and previews a product comparison between the
 * selected one and the document being entered. The properties have to be set before the window is
 * shown, because showing it runs the search; each return to the front runs it again, so the grid
 * follows changes made elsewhere. ComPedClick takes the current row's number, builds title and
 * rows through PriceComparison and hands the finished report to the preview.
 */
#include "orders/lookups/price_comparison_172.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/price_comparison.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/lookup_reads.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet172::TRepForDet172(QWidget* parent) : OrderListWindow(OrderListDescriptor::comparison172(), parent)
{
    setObjectName(QStringLiteral("RepForDet172"));
    setWindowTitle(descriptor().caption);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    LbNomCli = new QLabel(this);
    LBNomRep = new QLabel(this);
    LBPedCom = new QLabel(this);
    for (QLabel* l : {LbNomCli, LBNomRep, LBPedCom})
        head->addWidget(l, 1);
    root->addLayout(head);
    placeGrid(root);
    ComPed = new QPushButton(QStringLiteral("Compara com o pedido selecionado"), this);
    ComPed->setObjectName(QStringLiteral("ComPed"));
    CicloPed = new QPushButton(QStringLiteral("Ciclo Pedido"), this);
    CicloPed->setObjectName(QStringLiteral("CicloPed"));
    hideMarkingButtons();
    auto* foot = new QHBoxLayout;
    placeButtons(foot, {ComPed, ListButton::View, CicloPed});
    foot->addStretch(1);
    root->addLayout(foot);
    connect(ComPed, &QPushButton::clicked, this, &TRepForDet172::ComPedClick);
    connect(CicloPed, &QPushButton::clicked, this, &TRepForDet172::CicloPedClick);
    resize(1150, 620);
    StyleFormOnCreate();
    setGridEscCloses();
}

void TRepForDet172::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    ListOtherOrdersOfCustomer();
}

void TRepForDet172::changeEvent(QEvent* e)
{
    // The event comes for losing activation as well as for gaining it, hence the isActiveWindow
    // test; isVisible keeps a window not yet shown from searching.
    OrderListWindow::changeEvent(e);
    // back at the front after a preview or the settlement detail: the list again
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        ListOtherOrdersOfCustomer();
}

void TRepForDet172::ListOtherOrdersOfCustomer()
{
    if (!DMTab)
        return;
    const QDate today = QDate::currentDate();
    OrderListQuery q;
    q.from = descriptor().periodStart(today);
    q.to = today;
    q.customer = CodCli;
    q.company = CodRep;
    q.exclude = Pedido;
    // Without a customer or a company the grid is emptied and the database is not asked.
    if (CodCli == 0 || CodRep == 0) {
        showRows({});
        return;
    }
    QList<ListedOrder> rows;
    try {
        // Events are pumped during the search so the window can repaint, but user input is held
        // back so a click or key cannot start another action meanwhile.
        rows = OrderListSource::search(*DMTab, descriptor(), q, [](int) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return false;
        });
    } catch (const DbError& e) {
        // rows is still empty here, because it is assigned only when search returns, so a failure
        // clears the grid.
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    showRows(std::move(rows));
}

void TRepForDet172::ComPedClick()
{
    const ListedOrder* r = current();
    if (!r || !DMTab)
        return;
    const int compared = r->pedido;
    try {
        const QString agency = LookupReads::agencyName(*DMTab, session().CodUS);
        // The kind picks the item table and title of the current document; the compared side is
        // read as an order whatever PorOrc holds.
        const SalesDocumentKind& kind = SalesDocumentKind::byComparisonNumber(PorOrc);
        report::showPreview(PriceComparison::prepare(agency, PriceComparison::title(Pedido, kind, compared),
                                                     PriceComparison::rows(*DMTab, Pedido, kind, compared)),
                            this);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    } catch (const report::ReportError& e) {
        Messages::plain(e.message(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
}

void TRepForDet172::CicloPedClick() { openSettlementDetail(); }

// The label's text is the only copy of each value, so what an opener writes is what the window
// shows.
QString TRepForDet172::customerName() const { return LbNomCli->text(); }
void TRepForDet172::setCustomerName(const QString& s) { LbNomCli->setText(s); }
QString TRepForDet172::companyName() const { return LBNomRep->text(); }
void TRepForDet172::setCompanyName(const QString& s) { LBNomRep->setText(s); }
QString TRepForDet172::documentTitle() const { return LBPedCom->text(); }
void TRepForDet172::setDocumentTitle(const QString& s) { LBPedCom->setText(s); }
