/*
 * Lists a period's orders, lets some be marked and turns the marked ones into a preview of the
 * pieces sold per product. The constructor lays out search bar, grid and buttons; the first show
 * proposes a period and lists it, and the search button repeats that listing. Listing and report
 * both do their database work on a worker while a ProgressScope covers the window, and a DbError
 * from either ends in a message here. The buttons that act on a single order share haveRow() as
 * their guard.
 */
#include "reports/orders/products_sold_095.h"

#include "reports/frame/report_worker.h"
#include "ui/progress_strip.h"

#include "reports/frame/report_run.h"
#include "reports/orders/products_sold.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/form_widgets.h"
#include "ui/grid_gesture.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>
#include <atomic>

using namespace reports;

TRepForDet095::TRepForDet095(QWidget* parent)
    : OrderListWindow(productsSoldList095(), parent), last_(std::make_unique<std::optional<ReportResult>>())
{
    setObjectName(QStringLiteral("RepForDet095"));
    auto* root = new QVBoxLayout(this);
    auto* title = FormWidgets::windowTitle(this, productsSold095().title);
    title->setObjectName(QStringLiteral("TitleLabel"));
    root->addWidget(title);
    QWidget* b = makeSearchBar();
    setSearchCaption(QStringLiteral("Pesquisa"));
    // the list is read by the period and the filters alone
    hideNumberField();
    hideSendingLine();
    root->addWidget(b);
    auto* hint = new QLabel(descriptor().hint, this);
    root->addWidget(hint);
    placeGrid(root);
    CadGruCli = FormWidgets::button(this, "CadGruCli", QStringLiteral("Gera produtos vendidos"));
    SElParPed = FormWidgets::button(this, "SElParPed", QStringLiteral("Capa do pedido "));
    CicloPed = FormWidgets::button(this, "CicloPed", QStringLiteral("Ciclo Pedido"));
    auto* foot = new QHBoxLayout;
    placeButtons(foot, {ListButton::MarkAll, ListButton::UnmarkAll, CadGruCli, ListButton::View, CicloPed, SElParPed});
    foot->addStretch(1);
    root->addLayout(foot);
    replaceSearch([this] { ListSelectedOrders095(); });
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet095::CadGruCliClick);
    connect(CicloPed, &QPushButton::clicked, this, &TRepForDet095::CicloPedClick);
    connect(SElParPed, &QPushButton::clicked, this, &TRepForDet095::ShowOrderHeader095);
    offerWindow(CicloPed, QStringLiteral("TRepForDet083"), QStringLiteral("Ciclo Pedido"));
    // The flag is passed by address, so it is a member and not a local of the constructor.
    enableGridSwipe(&stopScroll_);
    resize(1150, 640);
    StyleFormOnCreate();
    periodKeys({});
}

// Defaulted here because the header only declares ReportResult, and destroying the pointer's
// target needs the complete type.
TRepForDet095::~TRepForDet095() = default;

// Empty until a run has produced pages; a refused or failed run leaves the earlier value in place.
const std::optional<ReportResult>& TRepForDet095::lastResult() const { return *last_; }

void TRepForDet095::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    // A window can be hidden and shown again. Only the first show proposes a period and lists it,
    // so a later one keeps the period typed and the marks set.
    if (JaFez)
        return;
    // Set before the listing, which keeps the event loop turning: a show event arriving meanwhile
    // already finds it true and starts no second listing.
    JaFez = true;
    proposePeriod(QDate::currentDate());
    ListSelectedOrders095();
    focusGrid();
}

bool TRepForDet095::eventFilter(QObject* watched, QEvent* event)
{
    if (isGrid(watched) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Returning true uses up the key, so neither the grid nor the base class acts on Esc.
        focusPeriodStart();
        return true;
    }
    return OrderListWindow::eventFilter(watched, event);
}

void TRepForDet095::ListSelectedOrders095()
{
    if (!DMTab)
        return;
    const PeriodCheck::Outcome p = PeriodCheck::resolve(periodStartText(), periodEndText(), QDate::currentDate(),
                                                        descriptor().periodDays);
    if (!p.ok) {
        ShowMessageForm(PeriodCheck::invalidMessage());
        // Field 1 is the start of the period; any other value sends the focus to its end.
        if (p.field == 1)
            focusPeriodStart();
        else
            focusPeriodEnd();
        return;
    }
    // Written back so that the two fields show the period as resolve() understood it.
    setPeriodTexts(p.fromText, p.toText);
    setSearchEnabled(false);
    // Assigned only once the search has returned. After a DbError it is still empty, so the grid
    // is filled with no rows and does not keep the previous listing.
    QList<ListedOrder> rows;
    try {
        // read on a worker with connections of its own, the window disabled and answering; the
        // button shows the order at hand, taken from the worker between turns of the loop
        ProgressScope busy(this, nullptr);
        // Query and descriptor are taken on the window's thread, so the worker's lambda touches no
        // widget.
        const OrderListQuery query = searchQuery();
        const OrderListDescriptor& d = descriptor();
        // Written by the worker and read by the timer every 30 ms; 0 means no order yet and leaves
        // the caption alone. It is declared before the timer, so the timer, whose handler refers
        // to it, is destroyed first.
        std::atomic_int reading{0};
        QTimer shown;
        shown.setInterval(30);
        connect(&shown, &QTimer::timeout, this, [&reading, this] {
            if (const int pedido = reading.load())
                setSearchCaption(QString::number(pedido));
        });
        shown.start();
        // The lambda writes to locals by reference, so this call must not return before the worker
        // has ended.
        runOnWorker(*DMTab, [&](TDMTab& dm) {
            rows = OrderListSource::search(dm, d, query, [&reading](int pedido) {
                reading = pedido;
                return false;
            });
        });
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    showRows(std::move(rows));
    setSearchCaption(QStringLiteral("Pesquisa"));
    setSearchEnabled(true);
}

void TRepForDet095::CadGruCliClick()
{
    if (!DMTab)
        return;
    const ReportDefinition& def = productsSold095();
    ReportRequest q = requestFor(def);
    q.fromText = periodStartText();
    q.toText = periodEndText();
    q.today = QDate::currentDate();
    for (const auto& [key, f] : {std::pair{"company", companyFilter()}, std::pair{"customer", customerFilter()},
                                 std::pair{"seller", sellerFilter()}})
        q.filters.insert(QLatin1String(key), {f.code, {}, f.label});
    for (const ListedOrder& o : marked())
        q.marked << o.pedido;
    q.codUs = session().CodUS;
    // Asked before a worker is started: a non-empty text is the reason for refusing and is shown
    // as it stands.
    if (const QString refused = def.check(q, *DMTab); !refused.isEmpty()) {
        ShowMessageForm(refused);
        toFirstRow();
        return;
    }
    try {
        // Declared outside the inner block so that the ProgressScope has ended, and the window is
        // usable again, before a message or the preview opens.
        ReportWorker::Outcome o;
        {
            // gathered and laid out on a worker; the window waits, disabled, with its event loop
            // turning
            ProgressScope busy(this, nullptr);
            ReportWorker worker(*DMTab, def, q);
            // The lambda holds its own copy of the request and reads the agency's name through the
            // connection it is handed, not through DMTab.
            worker.layOutPages([&def, q](ReportResult& result, TDMTab& dm) {
                return preparePages(def, q, result, agencyName(dm, q.codUs));
            });
            o = ReportWorker::runAndWait(worker);
        }
        // An error in gathering takes precedence over one in the layout, so one message appears at
        // most. Missing pages without an error text end the run silently.
        const QString failed = !o.error.isEmpty() ? o.error : o.pagesError;
        if (!failed.isEmpty() || !o.pages) {
            if (!failed.isEmpty())
                Messages::plain(failed, QStringLiteral("Erro"), Messages::Icon::Error);
            toLastRow();
            return;
        }
        *last_ = o.result.value_or(ReportResult{});
        // The result is stored before the preview opens, so lastResult() has this run's figures
        // even when showing the pages throws.
        report::showPreview(std::move(*o.pages), this);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    } catch (const report::ReportError& e) {
        Messages::plain(e.message(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    toLastRow();
}

bool TRepForDet095::haveRow()
{
    if (current())
        return true;
    ShowMessageForm(emptyListMessage());
    return false;
}

void TRepForDet095::VerPedClick()
{
    if (haveRow())
        OrderListWindow::VerPedClick();
}

void TRepForDet095::CicloPedClick()
{
    if (haveRow())
        openSettlementDetail();
}

void TRepForDet095::ShowOrderHeader095()
{
    if (!haveRow())
        return;
    // Taken before the call below, so the failure message names the order that was current when
    // the button was pressed.
    const int pedido = current()->pedido;
    if (!openInEntryWindow()) {
        ShowMessageForm(headerFailedMessage(pedido));
        return;
    }
    // Closed only once the header has been taken over; after a failure the list stays open for
    // another choice.
    close();
}
