/*
 * Runs the invoice posting window as a stack of pages over one shared order list and one set of
 * posting fields. An order reaches the list by a typed number, a customer and period search, or an
 * NF-e file, and is then opened in the posting page, whose values are packed into a request for
 * InvoicePosting. After a posting, control goes to the instalment page or straight back to the
 * list. A spreadsheet run drives the same list and fields. Focus and key events pass through
 * eventFilter, so moving the focus is itself an action: entering the order number field empties
 * the list and drops the invoice read from XML.
 */
#include "finance/invoice_posting_045.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "finance/instalment_review_panel.h"
#include "finance/invoice_posting_045_orders.h"
#include "finance/invoice_posting_045_parts.h"
#include "finance/invoice_posting_045_period.h"
#include "finance/invoice_posting_045_posting.h"
#include "finance/invoice_posting_045_search.h"
#include "finance/invoice_sheet_run.h"
#include "finance/order_preview.h"
#include "finance/sheet_run_panel.h"
#include "orders/store/shared_header_query.h"
#include "registries/company_code_field.h"
#include "registries/customers/customer_lookup_031.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/tape_calculator.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Keys into the window registry. The handlers ask isAvailable before showModal, so a build or user
// without one of these windows gets no look-up, not an error.
const QString kOrderLookup = QStringLiteral("TRepForDet003");
const QString kOrderDetail = QStringLiteral("TRepForDet083");
const QString kCustomerLookup = QStringLiteral("TRepForDet031");

} // namespace

// build() has to run first, because connectHandlers() dereferences the widget pointers that
// build() fills in. With WA_DeleteOnClose an accepted close also destroys the window, so nothing
// may keep using it after that.
TRepForDet045::TRepForDet045(QWidget* parent)
    : StyledWindow(parent), list_(*DMTab), fields_(*DMTab, list_),
      failures_(InvoiceSheetRun::failureTitle(), QStringLiteral("PedidosComErro"))
{
    setObjectName(QStringLiteral("RepForDet045"));
    setWindowTitle(QStringLiteral("Lançamento do fatur. do pedido/Baixa-045"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    StyleFormOnCreate();
    connectHandlers();
}

TRepForDet045::~TRepForDet045() = default;

// The pages are created before showOnly() and before the handlers are connected. A new page must
// be added to pages_ here, since showOnly() can switch just to widgets already in the stack.
void TRepForDet045::build()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("TelaTop"));
    auto* topLayout = new QHBoxLayout(top);
    auto* title = new QLabel(QStringLiteral("Lançamento do fatur. do pedido/Baixa-045"), top);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 4);
    title->setFont(tf);
    topLayout->addWidget(title);
    root->addWidget(top);

    pages_ = new QStackedWidget(this);
    buildListPanel();
    pages_->addWidget(Tela2);
    buildPeriodPanel();
    pages_->addWidget(TelaRep);
    buildPostingPanel();
    pages_->addWidget(TelaBai);
    buildSearchPanel();
    pages_->addWidget(Tela1);
    TelDebCli = new InstalmentReviewPanel(*DMTab, this);
    pages_->addWidget(TelDebCli);
    TelaExcel = new SheetRunPanel(this, InvoiceSheetRun::mapDefinition(),
                                  {"DBGrid2", "SpeedButtonCancela", "ExtornarPedidos",
                                   QStringLiteral("Extornar os pedidos da planilha"), nullptr, QString()});
    pages_->addWidget(TelaExcel);
    root->addWidget(pages_, 1);
    root->addWidget(buildFooter());
    showOnly(Tela2);
}

// The panel object creates the widgets and the window copies their pointers, so handlers can name
// them directly. These are aliases to the same widgets: a change through either name is seen by
// both.
void TRepForDet045::buildListPanel()
{
    orders_ = std::make_unique<OrderListPanel045>(this, list_);
    Tela2 = orders_->Tela2;
    NumPed = orders_->NumPed;
    TipFil = orders_->TipFil;
    SpeedButton2 = orders_->SpeedButton2;
    LR = orders_->LR;
    LC = orders_->LC;
    DetalheNF = orders_->DetalheNF;
    NumNfDet = orders_->NumNfDet;
    ValNfDet = orders_->ValNfDet;
    DatFatDet = orders_->DatFatDet;
    DBGrid1 = orders_->DBGrid1;
}

void TRepForDet045::buildPeriodPanel()
{
    period_ = std::make_unique<PeriodSearchPanel045>(this);
    TelaRep = period_->TelaRep;
    CodigoRep = period_->CodigoRep;
    SpeedButton7 = period_->SpeedButton7;
    LRDebCli = period_->LRDebCli;
    Period = period_->Period;
    DatIni = period_->DatIni;
    DatFin = period_->DatFin;
    BitBtn3 = period_->BitBtn3;
}

void TRepForDet045::buildPostingPanel()
{
    posting_ = std::make_unique<PostingPanel045>(this, *DMTab, fields_, Key2);
    TelaBai = posting_->TelaBai;
    NomVen = posting_->NomVen;
    NomCli = posting_->NomCli;
    NomRep = posting_->NomRep;
    ColBai = posting_->ColBai;
    ValEnt = posting_->ValEnt;
    SpeedButton5 = posting_->SpeedButton5;
    ComPed = posting_->ComPed;
    ComVen = posting_->ComVen;
    QuantidadeFaturada = posting_->QuantidadeFaturada;
    QtdPcs = posting_->QtdPcs;
    CodTra = posting_->CodTra;
    SpeedButton25 = posting_->SpeedButton25;
    LTra = posting_->LTra;
    ConPag = posting_->ConPag;
    ValCom = posting_->ValCom;
    NotFis = posting_->NotFis;
    DatFat = posting_->DatFat;
    DataPagCom = posting_->DataPagCom;
    BuscaComPar = posting_->BuscaComPar;
    OrdCom = posting_->OrdCom;
    BitBtn1 = posting_->BitBtn1;
    BitBtn4 = posting_->BitBtn4;
    TitGra = posting_->TitGra;
    Mostra = posting_->Mostra;
}

void TRepForDet045::buildSearchPanel()
{
    search_ = std::make_unique<InvoiceSearchPanel045>(this, *DMTab);
    Tela1 = search_->Tela1;
    RepC = search_->RepC;
    SpeedButton4 = search_->SpeedButton4;
    LRC = search_->LRC;
    NF2 = search_->NF2;
    BitBtn5 = search_->BitBtn5;
    DBGrid3 = search_->DBGrid3;
}

// footer_ is remembered because the sheet run hands this frame to TelaExcel->during().
QFrame* TRepForDet045::buildFooter()
{
    auto* f = footer_ = new QFrame(this);
    f->setObjectName(QStringLiteral("TelaRodaPe"));
    auto* l = new QHBoxLayout(f);
    SpeedButton3 = FormWidgets::button(f, "SpeedButton3", QStringLiteral("Busca dados xml"));
    SpeedButton31 = FormWidgets::button(f, "SpeedButton31", QStringLiteral("Pesquisa pedidos"));
    VerPed = FormWidgets::button(f, "VerPed", QStringLiteral("Ver o pedido"));
    CadGruCli = FormWidgets::button(f, "CadGruCli", QStringLiteral("Executa baixa"));
    BaiExc = FormWidgets::button(f, "BaiExc", QStringLiteral("Baixa pelo excel"));
    SpeedButton1 = FormWidgets::button(f, "SpeedButton1", QStringLiteral("Busca ped.por clientes"));
    ConNf = FormWidgets::button(f, "ConNf", QStringLiteral("Con.NF"));
    CicloPed = FormWidgets::button(f, "CicloPed", QStringLiteral("Ciclo Pedido"));
    for (QPushButton* b : {SpeedButton3, SpeedButton31, VerPed, CadGruCli, BaiExc, SpeedButton1, ConNf, CicloPed})
        l->addWidget(b);
    return f;
}

// Wires buttons, panel callbacks, the Enter and Esc routes and the event filter. It relies on
// every panel having been built, and it runs once, from the constructor, so no signal is connected
// twice.
void TRepForDet045::connectHandlers()
{
    offerWindow(SpeedButton31, kOrderLookup, QStringLiteral("Pesquisa pedidos"));
    offerWindow(CicloPed, kOrderDetail, QStringLiteral("Ciclo do pedido"));
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet045::SpeedButton3Click);
    connect(SpeedButton31, &QPushButton::clicked, this, &TRepForDet045::SpeedButton31Click);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet045::VerPedClick);
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet045::OpenPostingPanel);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { CustomerSearch(false); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { CustomerSearch(true); });
    connect(ConNf, &QPushButton::clicked, this, &TRepForDet045::ConNfClick);
    connect(CicloPed, &QPushButton::clicked, this, &TRepForDet045::CicloPedClick);
    connect(BaiExc, &QPushButton::clicked, this, &TRepForDet045::BaiExcClick);
    connect(TelaExcel->Processa, &QPushButton::clicked, this, &TRepForDet045::SpeedButtonCancelaClick);
    connect(TelaExcel, &SheetRunPanel::cancelPressed, this, &TRepForDet045::SpeedButton44Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet045::BitBtn3Click);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] {
        CodigoRep->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
        checkSearchCompany();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { CancelPostingPanel(true); });
    connect(BitBtn4, &QPushButton::clicked, this, &TRepForDet045::CalculatorClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet045::CalculatorClick);
    connect(SpeedButton25, &QPushButton::clicked, this, [this] { posting_->chooseCarrier(); });
    connect(BuscaComPar, &QPushButton::clicked, this, &TRepForDet045::BuscaComParClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TRepForDet045::BitBtn5Click);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { search_->chooseCompany(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { OpenPostingPanel(); });
    connect(DBGrid3, &QTableView::doubleClicked, this, &TRepForDet045::ChooseSearchedInvoice);
    // The panels call back into the window through these function members, because changing pages
    // and refreshing the list belong to the window and not to a panel.
    TelDebCli->onLeave = [this] { LeaveInstalments(); };
    posting_->showListRow = [this](int row) { refreshList(row); };
    posting_->cancel = [this] { CancelPostingPanel(false); };
    posting_->calculator = [this] { CalculatorClick(); };

    // Esc walks backwards through the fields: from DataPagCom to DatFat, then NotFis, then ValCom.
    // The step back from ValCom is missing here because it depends on a session parameter and is
    // set in showEvent().
    WindowConventions& c = conventions();
    c.setEscCloses(NumPed);
    c.setEscTarget(ComPed, ValEnt);
    c.setEscTarget(ComVen, ComPed);
    c.setEscTarget(QuantidadeFaturada, ComVen);
    c.setEscTarget(CodTra, QuantidadeFaturada);
    c.setEscTarget(ConPag, CodTra);
    c.setEscTarget(NotFis, ValCom);
    c.setEscTarget(DatFat, NotFis);
    c.setEscTarget(DataPagCom, DatFat);
    c.setEscTarget(BuscaComPar, DataPagCom);
    c.setEscTarget(OrdCom, ConPag);
    c.setEscTarget(DatIni, CodigoRep);
    c.setEscTarget(DatFin, DatIni);
    c.setEscTarget(BitBtn3, DatFin);
    c.setEscTarget(NF2, RepC);
    c.setEscTarget(BitBtn5, NF2);
    c.setEnterAction(NumPed, [this] { FindTyped(); });
    c.setEnterAction(BuscaComPar, [this] { BuscaComParClick(); });
    c.setEnterAction(BitBtn3, [this] { BitBtn3Click(); });
    c.setEnterAction(NF2, [this] { BitBtn5->setFocus(); });
    c.setEnterAction(BitBtn5, [this] { BitBtn5Click(); });
    // Widgets in this list report focus and keys to fieldEntered, fieldLeft and fieldKey. A branch
    // added there for another widget has no effect until that widget is listed here too, unless
    // some other code installs the filter on it.
    for (QWidget* w : {static_cast<QWidget*>(NumPed), static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(ValEnt),
                       static_cast<QWidget*>(ComPed), static_cast<QWidget*>(ComVen), static_cast<QWidget*>(QuantidadeFaturada),
                       static_cast<QWidget*>(CodTra), static_cast<QWidget*>(ConPag), static_cast<QWidget*>(ValCom),
                       static_cast<QWidget*>(NotFis), static_cast<QWidget*>(DatFat), static_cast<QWidget*>(DataPagCom),
                       static_cast<QWidget*>(OrdCom), static_cast<QWidget*>(CodigoRep), static_cast<QWidget*>(DatIni),
                       static_cast<QWidget*>(DatFin), static_cast<QWidget*>(RepC), static_cast<QWidget*>(DBGrid3)})
        w->installEventFilter(this);
}

// The set-up below the guard happens on the first show alone. Later shows, such as after
// minimising or hiding, must not reset the calculator memories or drop an invoice already read.
void TRepForDet045::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (JaFez)
        return;
    JaFez = 1;
    M1 = M2 = QStringLiteral("0");
    PorExc = 0;
    fields_.xml.reset();
    // Parameter 82 equal to 'S' gives 1 and keeps the full field sequence; any other value gives 0
    // and the shortened one. fieldKey() passes the same flag to the posting panel, so both follow
    // one setting.
    CpoBai = session().parAt(82) == u'S' ? 1 : 0;
    // Not every field: leaving the company percentage goes straight to the commission value.
    if (CpoBai == 0) {
        conventions().setEnterTarget(ComPed, ValCom);
        conventions().setEscTarget(ValCom, QuantidadeFaturada);
    } else {
        conventions().setEscTarget(ValCom, ConPag);
    }
    orders_->clearNames();
    // The focus is asked for from the event loop, after the show event has been handled. Using
    // NumPed as context drops the call if the field is destroyed first.
    QTimer::singleShot(0, NumPed, [this] { NumPed->setFocus(); });
}

bool TRepForDet045::closeRefused() const
{
    // a sheet run uses the window's list and fields until its last row
    return TelaExcel->running();
}

// Ignoring the event also prevents the deletion that WA_DeleteOnClose would cause, which matters
// because the running sheet holds references to list_, fields_ and failures_ and callbacks that
// capture this window.
void TRepForDet045::closeEvent(QCloseEvent* e)
{
    if (closeRefused()) {
        e->ignore();
        return;
    }
    StyledWindow::closeEvent(e);
}

// When open() returns false the current page stays, so the user is not left on a sheet page with
// nothing in it.
void TRepForDet045::BaiExcClick()
{
    if (!TelaExcel->open())
        return;
    showOnly(TelaExcel);
    TelaExcel->mapGrid->setFocus();
}

// Ends the sheet page and returns to an empty search. Focusing NumPed goes through NumPedEnter(),
// which also clears the rows the run left in the list.
void TRepForDet045::SpeedButton44Click()
{
    TelaExcel->runEnded();
    TelaExcel->MostraPlanilhaButton->setEnabled(true);
    TelaExcel->hide();
    showOnly(Tela2);
    NumPed->clear();
    NumPed->setFocus();
}

void TRepForDet045::SpeedButtonCancelaClick()
{
    PorExc = 1;
    if (!TelaExcel->firstRowGiven())
        return;
    const sheet::SheetGrid& grid = TelaExcel->sheetForRun();
    InvoiceSheetRun run(*DMTab, list_, fields_, failures_);
    // Called back by the run with the grid row and order text. The run works on the window's own
    // list_, so refreshing at row 0 shows the order being handled.
    run.progress = [this](int gridRow, const QString& pedidoExc) {
        PedidoExc = pedidoExc;
        NumPed->setText(pedidoExc);
        refreshList(0);
        TelaExcel->rowDone(QString::number(gridRow));
    };
    // A cancel is a request that the run asks about through this callback; nothing here interrupts
    // a row from outside.
    run.cancelled = [this] { return TelaExcel->cancelRequested(); };
    const InvoiceSheetRun::Outcome out = TelaExcel->during(
        footer_, [&] { return run.run(TelaExcel->map(), grid, {TelaExcel->Inicio->text(), TelaExcel->check->isChecked()}); });
    // sheet mode ends with the run: a posting by hand afterwards asks its questions again
    PorExc = 0;
    // The run did not start, so the sheet page stays open with the focus on the first-row field.
    // The button is disabled only when stoppedAt is the no-table message; with any other reason,
    // such as a first row that can be retyped, it is enabled.
    if (!out.ran) {
        // no sheet or a wrong first row: "PROCESSA" waits for "CANCELA"
        TelaExcel->Processa->setEnabled(out.stoppedAt != SheetRun::noTableMessage());
        TelaExcel->Inicio->setFocus();
        return;
    }
    TelaExcel->hide();
    showOnly(Tela2);
    // An empty list has no row 0 to select, so -1 is passed for "no current row".
    refreshList(list_.rows().isEmpty() ? -1 : 0);
    NumPed->setFocus();
}

void TRepForDet045::showOnly(QWidget* page)
{
    pages_->setCurrentWidget(page);
}

bool TRepForDet045::xmlMode() const { return posting_->xmlMode(); }

void TRepForDet045::refreshList(int current) { orders_->refresh(current); }

int TRepForDet045::currentListOrder() const { return orders_->currentOrder(); }

// The footer buttons work on two pages, so the order comes from the invoice search grid when that
// page is in front and from the order list otherwise. Callers treat 0 as nothing chosen.
int TRepForDet045::chosenOrder() const
{
    if (pages_->currentWidget() == Tela1)
        return search_->chosenOrder();
    return currentListOrder();
}

// Runs whenever NumPed gains the focus outside the posting page, by code as well as by the user.
// Code that needs the listed rows or fields_.xml to survive must therefore focus DBGrid1 instead,
// as ReadInvoiceFile() and BitBtn3Click() do.
void TRepForDet045::NumPedEnter()
{
    DetalheNF->hide();
    // a new search: the invoice read from a file is no longer being posted
    fields_.xml.reset();
    list_.clear();
    refreshList();
    orders_->clearNames();
}

// Text that is empty or not a whole number is ignored without a message. The typed text and its
// number are both passed on, and the TipFil index selects which of the order's identifiers is
// searched.
void TRepForDet045::FindTyped()
{
    bool ok = false;
    const int number = NumPed->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    try {
        const auto f = list_.find(NumPed->text().trimmed(), number, OrderPostingList::SearchBy(TipFil->itemIndex()), PorExc == 1);
        // The list is redrawn before the result is judged, so a failed search does not leave the
        // previous rows on screen.
        refreshList(f.index);
        if (!f.found || !f.sellerRead)
            ShowMessageForm(QStringLiteral("NÃO CONSEGUI LER O VENDEDOR!!!"));
        posting_->showOrderNames(f);
        if (!f.found)
            return;
        LR->setText(f.company.nome);
        LC->setText(f.customerName);
        // A closed order is still listed and can be selected; this is a notice. OpenPostingPanel()
        // reads the order again and is the place that turns it away.
        if (f.order.lancado == 2)
            ShowMessageForm(QStringLiteral("Pedido fechado - nao pode mais ser faturado"));
        DBGrid1->setFocus();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        posting_->showOrderNames({});
    }
}

// Reads the order from the database rather than relying on the list row, because it may have been
// closed (lancado 2) since it was listed. The page changes only after that check, so a refusal or
// database error leaves the user on the list.
void TRepForDet045::OpenPostingPanel()
{
    const int pedido = currentListOrder();
    if (pedido == 0)
        return;
    try {
        const PostingOrder o = PostingOrder::read(*DMTab, pedido);
        NumPed->setText(QString::number(pedido));
        if (o.lancado == 2) {
            Messages::plain(QStringLiteral("Pedido fechado - nao pode mais ser faturado - ") + PedidoExc);
            return;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // The previous invoice number is cleared so that it cannot be carried into the next posting.
    NotFis->clear();
    showOnly(TelaBai);
    ValEnt->setFocus();
}

void TRepForDet045::CancelPostingPanel(bool hideDetail)
{
    if (hideDetail)
        DetalheNF->hide();
    showOnly(Tela2);
    DBGrid1->setFocus();
}

// Return path of a completed posting, directly or after the instalment page. It depends on
// lastPosting_ holding the posted order, and it enables BuscaComPar again, which a successful
// posting leaves disabled.
void TRepForDet045::backToList()
{
    TitGra->clear();
    DetalheNF->hide();
    showOnly(Tela2);
    BuscaComPar->setEnabled(true);
    const PostingOrder o = PostingOrder::read(*DMTab, lastPosting_.pedido);
    const int by = TipFil->itemIndex();
    // Shows the order by the identifier the search is set to, so pressing Enter finds it again.
    // With TipFil at 1 the text is the ordCom, at 2 the pedSeqRep, and otherwise the order number.
    NumPed->setText(by == 1 ? o.ordCom : by == 2 ? QString::number(o.pedSeqRep) : QString::number(o.pedido));
    // If the list came from a period search, the search is repeated with the same filters so the
    // rows show the new state. Otherwise the posted order is located in the existing list.
    if (FezPelaBusca == 1) {
        BitBtn3Click();
        DBGrid1->setFocus();
    } else {
        refreshList(list_.indexOf(o.pedido));
        NumPed->setFocus();
    }
}

// Opens the customer look-up and then the period page. The footer button, F2 and the list panel's
// button all lead here; only the last one clears the mark that makes backToList() repeat a period
// search.
void TRepForDet045::CustomerSearch(bool fromPanelButton)
{
    if (fromPanelButton)
        FezPelaBusca = 0;
    if (windowRegistry().isAvailable(kCustomerLookup)) {
        // Copied to a local so the look-up opens on the customer used last; 0 means there is none
        // and the look-up keeps its own position.
        const int at = CodCli;
        windowRegistry().showModal(kCustomerLookup, [at](QWidget* w) {
            if (auto* l = qobject_cast<TRepForDet031*>(w)) {
                l->FazPes = 1;
                if (at != 0)
                    l->CliPos = at;
            }
        });
    }
    // The choice comes back through the shared QCli query: its current row is the customer. No
    // row, or a failed read, gives 0, and CodCliFil hands that value to the period search.
    CodCli = bestEffort("the customer the look-up left, taken as none", [&] {
                 SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
                 return q.hasRow() ? q.integer(QStringLiteral("CODIGO")) : 0;
             }).value_or(0);
    CodCliFil = CodCli;
    showOnly(TelaRep);
    CodigoRep->setFocus();
}

// An empty code or "0" means no company was named, so there is nothing to look up and the focus
// moves on. Any other code must exist.
void TRepForDet045::checkSearchCompany()
{
    const QString code = CodigoRep->text().trimmed();
    if (code.isEmpty() || code == u"0") {
        DBGrid1->setFocus();
        return;
    }
    try {
        const CompanyCodeField::Company c = CompanyCodeField::find(*DMTab, code.toInt());
        if (!c.found) {
            ShowMessageForm(QStringLiteral("Registro Inexiste!"));
            // This can run while CodigoRep is losing the focus. Setting it back at once would
            // compete with the change under way, so it waits for the event loop.
            QTimer::singleShot(0, CodigoRep, [this] { CodigoRep->setFocus(); });
            return;
        }
        LRDebCli->setText(c.nome);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Lists the orders of the chosen period, customer and company. It is also called by backToList()
// and by Esc in CodigoRep, so it reads its filters from the fields and CodCliFil and takes no
// arguments.
void TRepForDet045::BitBtn3Click()
{
    CodRep = period_->companyFilter();
    showOnly(Tela2);
    try {
        list_.listPeriod(InvoicePostingFields::dateOf(DatIni->text()), InvoicePostingFields::dateOf(DatFin->text()), CodCliFil,
                         CodRep);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Selects the last row: 5 rows give index 4, and an empty list gives -1, no selection.
    refreshList(int(list_.rows().size()) - 1);
    FezPelaBusca = 1;
    DBGrid1->setFocus();
}

void TRepForDet045::VerPedClick()
{
    const int pedido = chosenOrder();
    if (pedido == 0) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"));
        return;
    }
    try {
        const PostingOrder o = PostingOrder::read(*DMTab, pedido);
        const PostingCompany c = PostingCompany::read(*DMTab, o.codigoFornecedor);
        const QString why = previewPostingOrder(outputs_, pedido, o.codigoFornecedor, c.tipoRelatorio);
        if (!why.isEmpty())
            ShowMessageForm(why);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// The shared order header is reopened on the chosen order before the detail window is shown, and
// the number is also passed as a property. If reopening fails the window is not opened, so it
// cannot show a different order's header.
void TRepForDet045::CicloPedClick()
{
    const int pedido = chosenOrder();
    if (pedido == 0 || !windowRegistry().isAvailable(kOrderDetail)) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"));
        return;
    }
    try {
        ReopenSharedHeader(*DMTab, pedido);
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"));
        return;
    }
    windowRegistry().showModal(kOrderDetail, [pedido](QWidget* w) { w->setProperty("Pedido", pedido); });
}

void TRepForDet045::SpeedButton31Click()
{
    if (!windowRegistry().isAvailable(kOrderLookup))
        return;
    // Both filters are set to 0 before the look-up is shown, then the chosen order is read from
    // the shared QCapPed query. No row or a failed read empties NumPed. The order is not searched
    // yet: that waits for Enter.
    windowRegistry().showModal(kOrderLookup, [](QWidget* w) {
        w->setProperty("CodCli", 0);
        w->setProperty("CodRep", 0);
    });
    NumPed->setText(bestEffort("the order the look-up left, taken as none", [&] {
                        SharedQuery& q = DMTab->Q(QStringLiteral("QCapPed"));
                        return q.hasRow() ? q.text(QStringLiteral("PEDIDO")) : QString();
                    }).value_or(QString()));
    NumPed->setFocus();
}

// Dots are stripped from the amount and the memories before they are handed over, so "1.234,56"
// goes in as "1234,56". On closing, the tape and both memories are kept for the next use; the
// displayed result is not written into ValEnt.
void TRepForDet045::CalculatorClick()
{
    const QString name = QStringLiteral("TfrmCalc");
    if (!windowRegistry().isAvailable(name))
        return;
    TapeCalculator::State preset;
    preset.display = QString(ValEnt->text()).remove(u'.');
    preset.tape = Mostra->toPlainText();
    preset.m1 = QString(M1).remove(u'.');
    preset.m2 = QString(M2).remove(u'.');
    windowRegistry().showModal(name, [this, preset](QWidget* w) {
        auto* calc = qobject_cast<TapeCalculator*>(w);
        if (!calc)
            return;
        calc->setState(preset);
        if (auto* d = qobject_cast<QDialog*>(w))
            connect(d, &QDialog::finished, this, [this, calc] {
                const TapeCalculator::State back = calc->state();
                Mostra->setPlainText(back.tape);
                M1 = back.m1;
                M2 = back.m2;
            });
    });
    ValEnt->setFocus();
}

void TRepForDet045::SpeedButton3Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("NF-e (*.xml *.XML)"));
    if (path.isEmpty()) {
        ShowMessageForm(QStringLiteral("NOTA NÃO SELECIONADA"));
        NumPed->setFocus();
        return;
    }
    ReadInvoiceFile(path);
}

// Reads an NF-e and lists the orders it may be posted against. Nothing is posted here: the values
// wait in fields_.xml until BuscaComParClick() puts them in a request.
void TRepForDet045::ReadInvoiceFile(const QString& path)
{
    InvoiceFileReading::Outcome out;
    try {
        out = InvoiceFileReading(*DMTab).read(path);
    } catch (const DbError& e) {
        out.message = e.logged();
    }
    if (out.status != InvoiceFileReading::Status::Read) {
        // a reading that failed ends the XML mode: no posting stores an invoice it did not read
        fields_.xml.reset();
    }
    // A reading can fail and still bring values. They are shown so the user can see which invoice
    // was meant, although fields_.xml has already been emptied and they cannot be posted.
    if (out.values)
        orders_->showInvoice(*out.values);
    if (out.status != InvoiceFileReading::Status::Read) {
        ShowMessageForm(out.message);
        NumPed->setFocus();
        return;
    }
    // The company and customer found in the file become the search filters, so later period
    // searches start from them as well.
    CodRep = out.codRep;
    CodCli = CodCliFil = out.codCli;
    fields_.xml = out.values;
    const QDate today = QDate::currentDate();
    period_->proposeLastYear();
    try {
        // Twelve months back from today; QDate shortens the day where needed, so 29 February 2024
        // starts at 28 February 2023.
        list_.listPeriod(today.addMonths(-12), today, CodCliFil, CodRep);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList(int(list_.rows().size()) - 1);
    DBGrid1->setFocus();
}

// Finds the row by fields_.pedido, the order the posting fields were filled for, and not by the
// grid's selection. If that order is no longer listed nothing happens. excelRun and reads keep
// their defaults, so the posting asks its questions.
void TRepForDet045::BuscaComParClick()
{
    const int at = list_.indexOf(fields_.pedido);
    const OrderListRow* row = list_.row(at);
    if (!row)
        return;
    InvoicePosting::Request r;
    r.listed = *row;
    r.nf = fields_.nf;
    posting_->fillRequest(r);
    r.valComOri = fields_.valComOri;
    r.xml = fields_.xml;
    // Disabled before post(), whose questions let the window go on handling events; a second click
    // could otherwise start another posting. Refused, Stopped and Failed enable it here, Posted
    // through backToList().
    BuscaComPar->setEnabled(false);
    lastPosting_ = InvoicePosting(*DMTab).post(r);
    switch (lastPosting_.status) {
    // A refusal names the field at fault, and the user is put back in it with the posting page
    // still filled in.
    case InvoicePosting::Status::Refused:
        BuscaComPar->setEnabled(true);
        if (QWidget* f = findChild<QWidget*>(lastPosting_.focus))
            f->setFocus();
        return;
    case InvoicePosting::Status::Stopped:
    case InvoicePosting::Status::Failed:
        BuscaComPar->setEnabled(true);
        return;
    case InvoicePosting::Status::Posted: break;
    }
    // The request shared this same object, so a mark made during the posting is visible here. An
    // invoice already stored must not be offered to the next posting.
    if (fields_.xml && fields_.xml->posted)
        fields_.xml.reset();
    // The instalment page comes before the return to the list. Its onLeave callback reaches
    // backToList(), so both routes end in the same clean-up.
    if (lastPosting_.instalmentPanel) {
        DetalheNF->hide();
        const PostingOrder o = PostingOrder::read(*DMTab, lastPosting_.pedido);
        TelDebCli->open({o.pedido, o.codigoFornecedor, o.codigoCliente, o.codigoVendedor, lastPosting_.nf, DatFat->text(),
                         ConPag->text(), PostingCompany::read(*DMTab, o.codigoFornecedor).nome});
        showOnly(TelDebCli);
        return;
    }
    backToList();
}

void TRepForDet045::LeaveInstalments() { backToList(); }

void TRepForDet045::ConNfClick()
{
    showOnly(Tela1);
    RepC->setFocus();
}

void TRepForDet045::BitBtn5Click() { search_->search(); }

// The order number is written before the focus moves. Entering NumPed clears the list but keeps
// the text and selects it, so Enter then searches for this order.
void TRepForDet045::ChooseSearchedInvoice()
{
    const int row = search_->chosenRow();
    if (row < 0) {
        ShowMessageForm(QStringLiteral("NÃO HÁ PEDIDO SELCIONADO"));
        return;
    }
    NumPed->setText(search_->orderOf(row));
    showOnly(Tela2);
    NumPed->setFocus();
}

// Focus entry for the filtered widgets. The posting panel is asked first whether the field is its
// own; database errors are caught here so that none escapes into Qt's event handling.
void TRepForDet045::fieldEntered(QWidget* f, Qt::FocusReason reason)
{
    try {
        if (posting_->runs(f)) {
            posting_->entered(f, NumPed->text().toInt());
        } else if (f == NumPed) {
            // While the posting page is in front the focus is sent to ValEnt, because
            // NumPedEnter() would clear the list and the XML invoice the posting still needs.
            if (pages_->currentWidget() == TelaBai) {
                ValEnt->setFocus();
            } else {
                NumPedEnter();
                // the number shown (the order just posted or chosen) is typed over, not added to
                if (reason != Qt::MouseFocusReason)
                    NumPed->selectAll();
            }
        } else if (f == CodigoRep) {
            if (pages_->currentWidget() == TelaBai) {
                ValEnt->setFocus();
                return;
            }
            // With its slashes removed an unfilled date is blank, and only then is a period
            // proposed. Dates already entered are kept.
            if (QString(DatIni->text()).remove(u'/').trimmed().isEmpty())
                period_->proposeLastYear();
            LRDebCli->clear();
        } else if (f == RepC) {
            Key2 = 0;
            search_->companyEntered();
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Key2 holds the last key seen by fieldKey(). Leaving by Esc skips the company checks, so the user
// can back out of a field holding an invalid code; the posting panel is told of the Esc and
// decides for itself.
void TRepForDet045::fieldLeft(QWidget* f)
{
    const bool esc = Key2 == Qt::Key_Escape;
    Key2 = 0; // the key that left this field does not leave the next one
    try {
        if (posting_->runs(f)) {
            posting_->left(f, esc);
        } else if (esc) {
            return;
        } else if (f == CodigoRep) {
            // Leaving the code empty opens the company chooser, and the answer is checked like a
            // typed code.
            if (CodigoRep->text().trimmed().isEmpty())
                CodigoRep->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
            checkSearchCompany();
        } else if (f == RepC) {
            search_->companyLeft();
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Returning true swallows the key; false lets it go on to the widget. Key2 is stored before
// anything else because a branch below may move the focus, and fieldLeft() then needs to know
// which key did it.
bool TRepForDet045::fieldKey(QWidget* f, QKeyEvent* k)
{
    Key2 = k->key();
    if (posting_->runs(f))
        return posting_->key(f, k, CpoBai != 0);
    if (f == NumPed) {
        if (k->key() == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            CustomerSearch(false);
            return true;
        }
        // numberKey() tells which keys are accepted, so the negation swallows the rest. Special
        // keys such as F2 have to be handled above this line.
        return !posting045::numberKey(k, false);
    }
    // the lists: Enter chooses the row, Esc goes back to the field they came from
    if (f == DBGrid1 || f == DBGrid3) {
        if (posting045::isEnter(k->key())) {
            if (f == DBGrid3) {
                ChooseSearchedInvoice();
            } else if (const OrderListRow* r = list_.row(DBGrid1->currentIndex().row())) {
                NumPed->setText(QString::number(r->pedido));
                OpenPostingPanel();
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            (f == DBGrid3 ? static_cast<QWidget*>(NF2) : NumPed)->setFocus();
            return true;
        }
        // typing on the order list goes on in the order number field
        if (f == DBGrid1 && k->key() == Qt::Key_Backspace) {
            // The qMin keeps the count within the text: "123" becomes "12" and an empty field
            // stays empty. NumPed is edited without receiving the focus, so the list and the XML
            // invoice survive.
            NumPed->setText(NumPed->text().chopped(qMin<qsizetype>(1, NumPed->text().size())));
            return true;
        }
        if (f == DBGrid1 && k->text().size() == 1
            && (k->text().at(0).isLetterOrNumber() || QStringLiteral(" %&-./_").contains(k->text().at(0)))) {
            NumPed->setText(NumPed->text() + k->text().toUpper());
            return true;
        }
        return false;
    }
    if (f == CodigoRep) {
        if (k->key() == Qt::Key_F2) {
            CodigoRep->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
            checkSearchCompany();
            return true;
        }
        // Esc here runs the period search instead of abandoning it. Since Key2 is already Esc, the
        // loss of focus that follows does not check the company again or open the chooser.
        if (k->key() == Qt::Key_Escape) {
            BitBtn3Click();
            return true;
        }
    }
    if (f == RepC && k->key() == Qt::Key_Escape) {
        showOnly(Tela2);
        NumPed->setFocus();
        return true;
    }
    if (f == RepC && k->key() == Qt::Key_F2) {
        search_->chooseCompany();
        return true;
    }
    if (f == CodigoRep || f == RepC)
        return !posting045::numberKey(k, false);
    return false;
}

// Focus changes caused by switching windows are ignored. Without that, coming back from another
// program with the cursor in NumPed would count as a new search and empty the list. Focus events
// are always passed on; a key is held back when fieldKey() has used it.
bool TRepForDet045::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!IsWindowSwitch(event))
            fieldEntered(w, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusOut:
        if (!IsWindowSwitch(event))
            fieldLeft(w);
        break;
    case QEvent::KeyPress:
        if (fieldKey(w, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default: break;
    }
    return StyledWindow::eventFilter(watched, event);
}
