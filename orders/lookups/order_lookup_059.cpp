/*
 * Finds orders either by period and filters or by one typed key, lists them in a shared model, and
 * can rebuild the balances of the listed orders. The queries are OrderFinder's; this window
 * gathers their input, shows the rows and reports errors. Long runs stay on the interface thread:
 * the finder calls progress() with an order number, which now and then handles pending events and
 * returns whether to stop. CanPes ties this together, going from 0 to 9 for a run, to 1 on a
 * cancel click, and back to 0 at the end. Handlers that start work refuse unless it is 0.
 */
#include "orders/lookups/order_lookup_059.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/found_orders_model.h"
#include "orders/lookups/order_list_actions.h"
#include "orders/calc/order_arith.h"
#include "ui/period_fields.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/radio_group.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The values are positions in TipFil, so they must follow the order of the captions given to it in
// buildDirectAccess.
enum OrderLookupKey { ByOrder = 0, ByPurchaseOrder = 1, ByInvoice = 2, ByBlock = 3 };
} // namespace

TRepForDet059::TRepForDet059(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet059"));
    setWindowTitle(QStringLiteral("Cons.pedido por ped/ord.com/nf - 059"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Tela1 = new QFrame(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    root->addWidget(Tela1);
    auto* v = new QVBoxLayout(Tela1);

    auto* top = new QHBoxLayout;
    // The builders run before the binding and connecting steps, which use the widgets they create:
    // a filter binding, for example, needs its label from buildFilters and DatPedIni from
    // buildPeriod.
    buildFilters(top);
    buildPeriod(top);
    top->addStretch(1);
    v->addLayout(top);
    buildRunButtons(v);
    buildDirectAccess(v);
    buildList(v);
    bindFiltersAndDates();
    connectButtons();

    resize(1300, 700);
    StyleFormOnCreate();
    // Esc walks back through the window: from the grid to NumPed, from there or from DatPedFin to
    // DatPedIni, and from DatPedIni it closes.
    conventions().setEscCloses(DatPedIni);
    conventions().setEscTarget(DatPedFin, DatPedIni);
    conventions().setEscTarget(NumPed, DatPedIni);
    conventions().setEscTarget(DBGrid1, NumPed);
    conventions().setEnterAction(NumPed, [this] { SearchTypedKey(); });
}

// The company, customer and seller filters: the filter button, what it holds, "Desfazer".
void TRepForDet059::buildFilters(QHBoxLayout* top)
{
    auto* filters = new QGridLayout;
    // The button and label parameters are references to pointers, so one call both creates a row's
    // widgets and fills the class members. Row 0, for instance, sets SpeedButton22, FRep and
    // SpeedButton5.
    const auto filterRow = [&](int row, QPushButton*& choose, const char* name, const QString& caption, QLabel*& label,
                               const char* labelName, QPushButton*& undo, const char* undoName) {
        choose = FormWidgets::button(Tela1, name, caption);
        label = new QLabel(QString::fromLatin1(LookupFilter::kNoFilter), Tela1);
        label->setObjectName(QString::fromLatin1(labelName));
        // a long name is cut, never widening the window
        label->setMinimumWidth(150);
        label->setMaximumWidth(300);
        undo = FormWidgets::button(Tela1, undoName, QStringLiteral("Desfazer"));
        filters->addWidget(choose, row, 0);
        filters->addWidget(label, row, 1);
        filters->addWidget(undo, row, 2);
    };
    filterRow(0, SpeedButton22, "SpeedButton22", QStringLiteral("Filtrar por representada"), FRep, "FRep", SpeedButton5, "SpeedButton5");
    filterRow(1, SpeedButton6, "SpeedButton6", QStringLiteral("Filtrar por cliente"), FCli, "FCli", SpeedButton7, "SpeedButton7");
    filterRow(2, XIT, "XIT", QStringLiteral("Filtrar por vendedor"), FVen, "FVen", SpeedButton3, "SpeedButton3");
    top->addLayout(filters);
}

// The period of the order dates, each date with its calendar button.
void TRepForDet059::buildPeriod(QHBoxLayout* top)
{
    PeriodFields::Options o;
    o.popupHost = Tela1;
    Period = new PeriodFields(Tela1, o);
    // These members are shortcuts to widgets inside Period, not further fields; changing DatPedIni
    // changes the period control itself.
    DatPedIni = Period->start();
    DatPedFin = Period->end();
    SpeedButton23 = Period->startButton();
    SpeedButton8 = Period->endButton();
    Cal = Period->calendar();
    top->addWidget(Period);
}

void TRepForDet059::buildRunButtons(QVBoxLayout* v)
{
    auto* second = new QHBoxLayout;
    Executa = FormWidgets::button(Tela1, "Executa", QStringLiteral("Executar Pesquisa"));
    SBCanPes = FormWidgets::button(Tela1, "SBCanPes", QStringLiteral("Cancela pesquisa"));
    SpeedButton9 = FormWidgets::button(Tela1, "SpeedButton9", QStringLiteral("Refaz saldo do pedido"));
    for (QPushButton* b : {Executa, SBCanPes, SpeedButton9})
        second->addWidget(b);
    second->addStretch(1);
    v->addLayout(second);
}

// "ACESSE O PEDIDO DIRETO:": the key typed and what kind of key it is.
void TRepForDet059::buildDirectAccess(QVBoxLayout* v)
{
    auto* third = new QHBoxLayout;
    third->addWidget(new QLabel(QStringLiteral("ACESSE O PEDIDO DIRETO:"), Tela1));
    NumPed = FormWidgets::edit(Tela1, "NumPed", 20);
    NumPed->setMaximumWidth(180);
    third->addWidget(NumPed);
    TipFil = new RadioGroup(QStringLiteral("Filtro"), {QStringLiteral("Pedido"), QStringLiteral("Ord.comp."), QStringLiteral("Nf"),
                                                      QStringLiteral("Nr. bloco")},
                            Tela1);
    TipFil->setObjectName(QStringLiteral("TipFil"));
    third->addWidget(TipFil);
    third->addStretch(1);
    v->addLayout(third);
}

// The orders found with the list family's buttons, the progress strip and "Capa do pedido ".
void TRepForDet059::buildList(QVBoxLayout* v)
{
    using F = FoundOrdersModel::Field;
    // The model has to exist before OrderListActions, which receives it together with the foot
    // layout.
    model_ = new FoundOrdersModel(FoundOrdersModel::columns({F::Sel, F::Pedido, F::Nf, F::DataPedido, F::ValorPedido, F::OrdCom,
                                                             F::PedRep, F::Representada, F::Cliente, F::Condicao, F::DataEntrega,
                                                             F::DesMul}),
                                  this);
    TelaRodaPe = new QFrame(Tela1);
    TelaRodaPe->setObjectName(QStringLiteral("TelaRodaPe"));
    auto* foot = new QHBoxLayout(TelaRodaPe);
    actions_ = new OrderListActions(Tela1, model_, foot, OrderListActions::ReasonEsc::Hides);
    // The grid, the three buttons and the cancellation panel come from actions_; the members here
    // point to the same objects.
    DBGrid1 = actions_->grid;
    VerPed = actions_->verPed;
    SpeedButton1 = actions_->sitCancelado;
    CicloPed = actions_->cicloPed;
    TelCan = actions_->telCan;
    v->addWidget(DBGrid1, 1);

    Progresso = new ProgressStrip(Tela1);
    Progresso->setFixedHeight(8);
    Progresso->hide();
    v->addWidget(Progresso);

    SElParPed = FormWidgets::button(TelaRodaPe, "SElParPed", QStringLiteral("Capa do pedido "));
    foot->addWidget(SElParPed);
    foot->addStretch(1);
    v->addWidget(TelaRodaPe);
}

void TRepForDet059::bindFiltersAndDates()
{
    // The filter gets the address of CodRep, the same variable ListOrdersOfPeriod copies into its
    // period, so a choice takes effect at the next run. The customer and seller filters work
    // alike.
    filters_.add({LookupFilterKinds::company(), &CodRep, FRep, DatPedIni}, SpeedButton22, SpeedButton5, this);
    filters_.add({LookupFilterKinds::customer(), &CodCliFil, FCli, DatPedIni}, SpeedButton6, SpeedButton7, this);
    filters_.add({LookupFilterKinds::seller(), &CodVenFil, FVen, DatPedIni}, XIT, SpeedButton3, this);
}

void TRepForDet059::connectButtons()
{
    connect(Executa, &QPushButton::clicked, this, &TRepForDet059::ExecutaClick);
    connect(SBCanPes, &QPushButton::clicked, this, &TRepForDet059::SBCanPesClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet059::SpeedButton9Click);
    connect(SElParPed, &QPushButton::clicked, this, &TRepForDet059::SElParPedClick);
    // Choosing a key kind moves the focus to NumPed, which through eventFilter also empties the
    // list of the previous search.
    connect(TipFil, &RadioGroup::clicked, this, [this] { NumPed->setFocus(Qt::OtherFocusReason); });
    OrderListActions::keepUpperCase(NumPed);
    NumPed->installEventFilter(this);
}

void TRepForDet059::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // The dates and the first listing are set up once; a later show keeps what the window held.
    if (!JaFez)
        FormActivate();
}

void TRepForDet059::FormActivate()
{
    CanPes = 0;
    const QDate today = QDate::currentDate();
    // The proposed period starts 20 days back: on 21 March it runs from 1 March to 21 March.
    DatPedIni->setText(CalendarDates::toField(today.addDays(-20)));
    DatPedFin->setText(CalendarDates::toField(today));
    RoundEditCorners(Tela1);
    // Set before the listing, since the run handles pending events and a show event among them
    // would otherwise enter FormActivate again.
    JaFez = 1;
    Executa->setEnabled(false);
    ListOrdersOfPeriod();
    // progress() leaves the last order number on the button, so the caption is put back after the
    // run.
    Executa->setText(captionIdle());
    Executa->setEnabled(true);
    DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet059::closeEvent(QCloseEvent* e)
{
    // a run takes pending clicks: the window stays until it has ended
    if (CanPes == 9) {
        e->ignore();
        return;
    }
    StyledWindow::closeEvent(e);
}

bool TRepForDet059::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the key field starts a new search and clears the old rows. Focus that merely
    // returns from another window is exempt, so the list survives a switch away and back.
    if (watched == NumPed && event->type() == QEvent::FocusIn && !IsWindowSwitch(event))
        showRows({}, false);
    return StyledWindow::eventFilter(watched, event);
}

void TRepForDet059::showRows(QList<FoundOrder> rows, bool atLast)
{
    model_->setRows(std::move(rows));
    // With 12 rows, atLast selects row 11 and otherwise row 0. An empty list has no row to select,
    // hence the check.
    if (model_->rowCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(atLast ? model_->rowCount() - 1 : 0, 0));
}

bool TRepForDet059::progress(int pedido)
{
    // The timer is invalid at the start of a run, so the first order shows at once. With calls at
    // 0, 20, 49 and 55 ms, the display moves at 0 and 55.
    if (!shown_.isValid() || shown_.elapsed() >= 50) {
        Executa->setText(QString::number(pedido));
        Progresso->advance();
        // The click on SBCanPes is delivered here and changes CanPes, which the return below then
        // reads. Without this call a run could not be cancelled.
        QCoreApplication::processEvents();
        shown_.restart();
    }
    return CanPes == 1;
}

void TRepForDet059::setRunning(bool running)
{
    // SBCanPes is left out on purpose of use: it has to stay clickable during the run. The other
    // controls listed would start work or change the filters while events are being handled.
    for (QWidget* w : std::initializer_list<QWidget*>{Executa, SpeedButton9, NumPed, TipFil, VerPed, SpeedButton1, CicloPed,
                                                      SElParPed, SpeedButton22, SpeedButton5, SpeedButton6, SpeedButton7, XIT,
                                                      SpeedButton3})
        w->setEnabled(!running);
    if (running) {
        Progresso->show();
        Progresso->start();
    } else {
        Progresso->stop();
        Progresso->hide();
    }
    shown_.invalidate();
}

void TRepForDet059::ListOrdersOfPeriod()
{
    showRows({}, false);
    if (!DMTab)
        return;
    // The dates and filters are copied before the run starts, so editing a date field while it
    // goes on affects the next run only.
    OrderFinder::Period p;
    p.from = CalendarDates::fromField(DatPedIni->text());
    p.to = CalendarDates::fromField(DatPedFin->text());
    p.company = CodRep;
    p.customer = CodCliFil;
    p.seller = CodVenFil;
    CanPes = 9;
    setRunning(true);
    QList<FoundOrder> rows;
    try {
        // On a DbError the assignment does not happen, rows stays empty and the list is shown
        // empty after the message.
        rows = OrderFinder(*DMTab).listOfPeriod(p, [this](int pedido) { return progress(pedido); });
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reached after success, cancel and DbError alike. If CanPes stayed at 9 or 1, the next search
    // would be refused.
    CanPes = 0;
    setRunning(false);
    showRows(std::move(rows), true);
}

void TRepForDet059::ExecutaClick()
{
    if (CanPes != 0)
        return;
    Executa->setEnabled(false);
    ListOrdersOfPeriod();
    Executa->setText(captionIdle());
    Executa->setEnabled(true);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet059::SBCanPesClick()
{
    // A click while idle must leave 0 in place: nothing would reset a 1, and the handlers that
    // require 0 would stop responding.
    if (CanPes == 9)
        CanPes = 1;
}

void TRepForDet059::SearchTypedKey()
{
    if (!DMTab || CanPes != 0)
        return;
    // The old rows go first, so a failed search leaves an empty list and not the result of an
    // earlier key.
    showRows({}, false);
    OrderFinder finder(*DMTab);
    const QString key = NumPed->text();
    try {
        if (TipFil->itemIndex() == ByInvoice) {
            const OrderFinder::InvoiceResult r = finder.findByInvoice(key);
            // The rows found are shown even when the invoice also names an order that is gone; the
            // message then comes on top of them.
            showRows(r.rows, false);
            if (r.missingOrder != 0)
                ShowMessageForm(QStringLiteral("O PEDIDO %1 DA NOTA %2 NÃO EXISTE MAIS").arg(r.missingOrder).arg(key));
        } else {
            // Position 1 searches purchase orders and 3 the block number; whatever else remains,
            // position 0 included, searches by order number.
            const OrderFinder::Key kind = TipFil->itemIndex() == ByPurchaseOrder ? OrderFinder::Key::PurchaseContains
                                          : TipFil->itemIndex() == ByBlock       ? OrderFinder::Key::Block
                                                                                 : OrderFinder::Key::Order;
            const OrderFinder::KeyResult r = finder.findByKey(kind, key);
            if (r.badNumber)
                ShowMessageForm(OrderArith::badNumberMessage(FormWidgets::captionOf(NumPed), key));
            showRows(r.rows, false);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The focus goes to the grid, which also keeps the result: entering NumPed again would clear
    // it.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet059::SpeedButton9Click()
{
    if (!DMTab || CanPes != 0)
        return;
    if (model_->rowCount() == 0) {
        ShowMessageForm(QStringLiteral("VO. DEVE EXECUTAR PESQUISA PARA COLOCAR OS DEVIDOS SALDOS"));
        return;
    }
    QList<int> orders;
    // The numbers of all listed rows are copied, marked or not, so the rebuild works from its own
    // list and not from the model.
    for (const FoundOrder& o : model_->rows())
        orders << o.pedido;
    CanPes = 9;
    setRunning(true);
    OrderFinder::Rebuild r;
    try {
        r = OrderFinder(*DMTab).rebuildBalances(orders, [this](int pedido) { return progress(pedido); });
    } catch (const DbError& e) {
        // The exception text goes into the same field as an error the finder returns, so both are
        // reported below, once the window is idle again.
        r.error = e.logged();
    }
    CanPes = 0;
    setRunning(false);
    Executa->setText(captionIdle());
    if (!r.error.isEmpty()) {
        // A nonzero stoppedAt names the order whose balance failed: 120 gives a message about
        // order 120, saying the ones before it were rebuilt. At 0 the error text stands alone.
        ShowMessageForm(r.stoppedAt != 0 ? QStringLiteral("O SALDO DO PEDIDO %1 NÃO FOI REFEITO (OS ANTERIORES FORAM)\n%2")
                                               .arg(r.stoppedAt)
                                               .arg(r.error)
                                         : r.error);
        return;
    }
    ShowMessageForm(QStringLiteral("PROCESSO EFETIVADO!!!"));
}

void TRepForDet059::SElParPedClick()
{
    if (CanPes != 0)
        return;
    // currentOrder() gives 0 when there is no order to hand over; PedTra then keeps its earlier
    // value, and the window closes either way.
    if (const int n = actions_->currentOrder(); n != 0)
        session().PedTra = n;
    close();
}
