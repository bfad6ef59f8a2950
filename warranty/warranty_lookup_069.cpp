/*
 * Lists claims by period, company and customer on the shared list window and acts on the current
 * or the marked rows. The first show runs FormActivate(), which proposes the period and may search
 * at once. The situation panel works on panelNumber_, which loadPanel() takes from the current row
 * and panelClosed() uses again to correct that row's mark. Without DMTab there is no panel and no
 * search.
 */
#include "warranty/warranty_lookup_069.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/lookup_reads.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"
#include "warranty/warranty_situation_panel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet069::TRepForDet069(DocumentOutputs* outputs, QWidget* parent)
    : OrderListWindow(OrderListDescriptor::warranties069(), parent)
{
    setObjectName(QStringLiteral("RepForDet069"));
    setWindowTitle(descriptor().caption);
    buildFrame([this] {
        Frame frame;
        frame.companyCode = &CodRepFil;
        frame.customerCode = &CodCliFilter;
        // Without DMTab the panel stays null, which is why its users test TelSitGar first.
        if (DMTab) {
            TelSitGar = new WarrantySituationPanel(*DMTab, SalesDocumentKind::warranty(), this);
            TelSitGar->setNumber([this] { return QString::number(panelNumber_); });
            connect(TelSitGar, &WarrantySituationPanel::closed, this, &TRepForDet069::panelClosed);
            TelSitGar->setMaximumWidth(420); // the list keeps most of the window beside it
            frame.side = TelSitGar;
        }
        SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("Situação da garantia"));
        CadGruCli = FormWidgets::button(this, "CadGruCli", QStringLiteral("Enviar por email"));
        SElParPed = FormWidgets::button(this, "SElParPed", QStringLiteral("Capa da garantia "));
        frame.foot = {{SpeedButton1, ListButton::MarkAll, ListButton::UnmarkAll, ListButton::View, CadGruCli, SElParPed}};
        return frame;
    });

    connect(this, &OrderListWindow::searchPressed, this, &TRepForDet069::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet069::SpeedButton1Click);
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet069::CadGruCliClick);
    connect(SElParPed, &QPushButton::clicked, this, &TRepForDet069::SElParPedClick);
    // the panel follows the row: what it saves is always the current claim's
    connect(this, &OrderListWindow::currentChanged, this, [this] {
        if (TelSitGar && TelSitGar->isVisible())
            loadPanel();
    });

    resize(1150, 640);
    StyleFormOnCreate();
    PeriodKeys keys;
    keys.searchBackToEnd = true;
    keys.enterSteps = true;
    periodKeys(keys);
    // outputsChanged() uses CadGruCli, which is created in the buildFrame() callback, so the
    // outputs are set after the frame is built.
    setOutputs(outputs);
}

TRepForDet069::~TRepForDet069() = default;

QString TRepForDet069::fRep() const { return companyLabel(); }
void TRepForDet069::setFRep(const QString& t) { setCompanyLabel(t); }
QString TRepForDet069::fCli() const { return customerLabel(); }
void TRepForDet069::setFCli(const QString& t) { setCustomerLabel(t); }

void TRepForDet069::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    // JaFez limits this to the first show; showing the window again keeps its period and list.
    // Modality is read here because the opener sets it after construction.
    if (JaFez != 1) {
        modal_ = isModal() || windowModality() != Qt::NonModal;
        FormActivate();
    }
}

void TRepForDet069::FormActivate()
{
    JaFez = 1;
    // Padded with zeros to three digits: user 7 gives "007", while 1234 stays "1234".
    CodUsu = QStringLiteral("%1").arg(session().CodUsu, 3, 10, QLatin1Char('0'));
    proposePeriod(QDate::currentDate());
    if (CodRepFil != 0 || CodCli != 0)
        return; // the opener's filters: the list waits for "Executa pesquisa"
    BitBtn1Click();
}

void TRepForDet069::BitBtn1Click()
{
    if (!DMTab)
        return;
    OrderListQuery q;
    q.from = periodFrom();
    q.to = periodTo();
    q.company = CodRepFil;
    q.customer = CodCliFilter;
    runSearch(q);
    fitGridColumns();
    focusGrid();
}

void TRepForDet069::VerPedClick() { viewCurrent(notSelectedMessage()); }

void TRepForDet069::outputsChanged(bool prints) { CadGruCli->setEnabled(prints); }

void TRepForDet069::CadGruCliClick() { mailMarked(WarrantyMailBatch::mailProfile(), openMail); }

// Leaves the claim's header and its customer open in the shared queries for whoever reads them
// next. When the claim is gone, customer keeps its value and no customer is opened.
bool TRepForDet069::positionClaim(int number, int& customer)
{
    const SalesDocumentKind& k = SalesDocumentKind::warranty();
    SharedQuery& head = LookupReads::openDocumentHeader(*DMTab, k, number);
    if (!head.hasRow())
        return false;
    customer = head.integer(QStringLiteral("CODIGOCLIENTE"));
    LookupReads::openCustomer(*DMTab, customer);
    return true;
}

void TRepForDet069::SElParPedClick()
{
    const ListedOrder* r = current();
    int customer = 0;
    bool placed = false;
    // Three results are told apart: an empty optional when the read failed, false when the claim
    // is no longer stored, true when it was placed. The last two meet at the check of placed,
    // where a missing claim is treated like no row chosen.
    if (r && DMTab) {
        // an unread claim is said as such, not as no claim chosen
        const std::optional<bool> read = runUserStep([&] { return positionClaim(r->pedido, customer); });
        if (!read) {
            focusGrid();
            return;
        }
        placed = *read;
    }
    if (!placed) {
        ShowMessageForm(notSelectedMessage());
        focusGrid();
        return;
    }
    // placed can be true only if r was set, so r is not null here.
    const int number = r->pedido;
    // a modal opener takes the claim itself; only the main window's list hands it over there
    if (modal_)
        emit documentChosen(number);
    else
        session().GarTra = number;
    close();
}

void TRepForDet069::SpeedButton1Click()
{
    if (!TelSitGar)
        return;
    if (!current()) {
        ShowMessageForm(notSelectedMessage());
        return;
    }
    loadPanel();
}

// Doesn't test TelSitGar itself: both callers do so before calling. With no current row the panel
// is hidden, so it can't go on showing a claim that is no longer current.
void TRepForDet069::loadPanel()
{
    const ListedOrder* r = current();
    if (!r) {
        TelSitGar->hide();
        return;
    }
    // Taken before open(), which shows the panel; asked afterwards, a first opening would look
    // like a reload and the grid would take the focus.
    const bool reload = TelSitGar->isVisible();
    // Set before open(), since the panel gets its claim number through the callback that reads
    // panelNumber_.
    panelNumber_ = r->pedido;
    TelSitGar->open(QPoint(0, 0));
    if (reload)
        focusGrid(); // moving through the rows keeps the grid
}

void TRepForDet069::panelClosed()
{
    // the row drawn as its stored situation says now
    if (DMTab && panelNumber_ != 0) {
        // The situation is read again instead of taken from the panel. Stored situation 1 marks
        // the row as unattended; situation 0, or no row at all after an undo, clears the mark.
        bestEffort("the listed claim's mark redrawn after its situation panel", [&] {
            const std::optional<WarrantySituationRow> row = WarrantySituation(*DMTab).read(panelNumber_);
            for (ListedOrder& o : list()->rowsForUpdate())
                if (o.pedido == panelNumber_)
                    o.unattended = row && row->situacao == 1;
        });
        repaintGrid();
    }
    focusGrid();
}
