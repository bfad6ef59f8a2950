/*
 * Lists bonuses by period, company and customer on top of the shared list window. The first show
 * runs FormActivate, which proposes a period and searches; later searches come from the search
 * signal. A chosen row leaves through session().BonTra, and marked rows go to the mail batch.
 */
#include "bonus/bonus_lookup_087.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/lookup_reads.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet087::TRepForDet087(QWidget* parent) : OrderListWindow(OrderListDescriptor::bonuses087(), parent)
{
    setObjectName(QStringLiteral("RepForDet087"));
    setWindowTitle(descriptor().caption);
    // The frame receives the addresses of CodRep and CodCliFil, the same fields SearchBonuses puts
    // in its query.
    buildFrame([this] {
        CadGruCli = FormWidgets::button(this, "CadGruCli", QStringLiteral("Enviar por email para a representada e cliente"));
        SElParPed = FormWidgets::button(this, "SElParPed", QStringLiteral("Capa da bonificação "));
        Frame frame;
        frame.companyCode = &CodRep;
        frame.customerCode = &CodCliFil;
        frame.foot = {{ListButton::MarkAll, ListButton::UnmarkAll, ListButton::View, CadGruCli, SElParPed}};
        return frame;
    });
    CadGruCli->setEnabled(false); // until the outputs are handed over
    connect(this, &OrderListWindow::searchPressed, this, [this] { SearchBonuses(); });
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet087::CadGruCliClick);
    connect(SElParPed, &QPushButton::clicked, this, [this] { HandOverBonus(); });

    resize(1100, 640);
    StyleFormOnCreate();
    periodKeys({});
}

void TRepForDet087::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    // Only the first show activates the window, so showing it again keeps its period and filters.
    if (JaFez != 1)
        FormActivate();
}

void TRepForDet087::FormActivate()
{
    // Set before the search, so a show event arriving meanwhile cannot start a second activation.
    JaFez = 1;
    // Padded with zeros to three digits: user 7 becomes "007".
    CodUsu = QStringLiteral("%1").arg(session().CodUsu, 3, 10, QLatin1Char('0'));
    // A modal window drops any company or customer set before it was shown; a non-modal one
    // searches with them.
    if (windowModality() != Qt::NonModal) {
        // over the bonus window: no filter, the labels empty
        CodRep = 0;
        CodCliFil = 0;
        clearFilterLabels();
        SElParPed->setVisible(true);
    }
    proposePeriod(QDate::currentDate());
    SearchBonuses();
}

bool TRepForDet087::SearchBonuses()
{
    // a period that does not read is said before anything is read
    for (const bool start : {true, false})
        if (!(start ? periodFrom() : periodTo()).isValid()) {
            // The start is tested first: with both dates invalid, one message appears and the
            // focus goes to the start field.
            ShowMessageForm(invalidDateMessage());
            start ? focusPeriodStart() : focusPeriodEnd();
            return false;
        }
    OrderListQuery q;
    q.from = periodFrom();
    q.to = periodTo();
    q.company = CodRep;
    q.customer = CodCliFil;
    runSearch(q);
    focusGrid();
    return true;
}

void TRepForDet087::VerPedClick() { viewCurrent(notSelectedMessage()); }

bool TRepForDet087::HandOverBonus()
{
    const ListedOrder* r = current();
    bool customerFound = false;
    if (r && DMTab) {
        // the stored bonus's customer, whatever the list shows; unread, said as such
        const std::optional<bool> found = runUserStep([&] {
            const OrderLookups::DocumentParties p = OrderLookups::readDocumentParties(*DMTab, SalesDocumentKind::bonus(), r->pedido);
            return p.found && LookupReads::openCustomerForBonus(*DMTab, p.customer).hasRow();
        });
        // An empty optional means the read itself failed, which differs from a read that found no
        // customer: that one holds false and falls through to the message below.
        if (!found) {
            focusGrid();
            return false;
        }
        customerFound = *found;
    }
    // Also reached with no current row or no data module, since customerFound then keeps its
    // initial false.
    if (!customerFound) {
        ShowMessageForm(notSelectedMessage());
        focusGrid();
        return false;
    }
    // Set before close(), so the code that resumes when the window closes already finds the
    // number.
    session().BonTra = r->pedido;
    close();
    return true;
}

void TRepForDet087::CadGruCliClick() { mailMarked(BonusMailBatch::mailProfile(), openMail); }

void TRepForDet087::outputsChanged(bool prints) { CadGruCli->setEnabled(prints); }
