/*
 * Window that lists a period's orders and sends the marked ones by e-mail, or previews and mails
 * their bordereau. A search turns the fields and the chosen company and customer codes into a
 * filter and fills the list, and the sending buttons then work on its marked rows. Changing the
 * period, company or customer clears the list, so that the rows shown belong to the filter on
 * screen. Database errors in the button handlers end in a message box here instead of leaving the
 * slot.
 */
#include "mail/order_sending_007.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "mail/bordereau.h"
#include "mail/lookup_filter.h"
#include "mail/mail_store.h"
#include "orders/service/order_print.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/calendar_popup.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/progress_strip.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using Mail::SendListRow;


TRepForDet007::TRepForDet007(QWidget* parent) : OrderListWindow(OrderListDescriptor::sending007(), parent)
{
    setObjectName(QStringLiteral("RepForDet007"));
    setWindowTitle(descriptor().caption);
    // Has to run before the connects below, because the buttons they use are created inside this
    // callback.
    buildFrame([this] {
        Frame frame;
        NaoCopCli = new QCheckBox(QStringLiteral("Não enviar cópia para os clientes"), this);
        NaoCopCli->setObjectName(QStringLiteral("NaoCopCli"));
        Enviados = new QCheckBox(QStringLiteral("Não deve aparecer os já enviados"), this);
        Enviados->setObjectName(QStringLiteral("Enviados"));
        Enviados->setChecked(true);
        frame.searchRow = {NaoCopCli, Enviados};
        EniaPorPed = FormWidgets::button(this, "EniaPorPed", QStringLiteral("Enviar por email"));
        SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("Visualisar borderô"));
        SpeedButton2 = FormWidgets::button(this, "SpeedButton2", QStringLiteral("Enviar borderô"));
        frame.foot = {{ListButton::MarkAll, ListButton::UnmarkAll, ListButton::View, EniaPorPed, SpeedButton1, SpeedButton2}};
        return frame;
    });

    connect(this, &OrderListWindow::searchPressed, this, &TRepForDet007::ExecutaClick);
    setViewEnabled(true);
    connect(EniaPorPed, &QPushButton::clicked, this, &TRepForDet007::EniaPorPedClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet007::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet007::SpeedButton2Click);
    onFilterButton(FilterButton::ChooseCompany, [this] { SpeedButton22Click(); });
    onFilterButton(FilterButton::UndoCompany, [this] { SpeedButton5Click(); });
    onFilterButton(FilterButton::ChooseCustomer, [this] { SpeedButton6Click(); });
    onFilterButton(FilterButton::UndoCustomer, [this] { SpeedButton7Click(); });

    // Entering a period field closes the list.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The old rows would no longer match a period about to be edited, so they go as soon as
        // focus enters the field. focusChanged reports the whole application, hence the test for
        // this window's own fields.
        if (isPeriodField(now))
            closeList();
    });
    resize(1150, 640);
    StyleFormOnCreate();
    PeriodKeys keys;
    keys.endBackToStart = false;
    keys.searchBackToEnd = true;
    keys.gridBackToEnd = true;
    periodKeys(keys);
}


// The window can be shown many times, but its defaults are loaded only the first time, so a later
// show keeps what the user has typed.
void TRepForDet007::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (!JaFez)
        FormActivate();
}

void TRepForDet007::FormActivate()
{
    // Set before the work, so a failure below does not cause another attempt at the next show.
    JaFez = true;
    if (DMTab) {
        bestEffort("the no-copies default from the agency's parameters", [&] {
            const ParameterRow par = ParameterRow::read(*DMTab, session().CodUS);
            // Only 'S' changes the box; anything else leaves it unticked as built.
            if (par.par().at(Mail::OrderSendList::kNoCopiesPos) == u'S')
                NaoCopCli->setChecked(true);
        });
    }
    // Fills in today only when the start field is really blank: an empty mask of slashes and
    // spaces trims to nothing, while a half-typed date such as "12/" is left for the user.
    if (!periodFrom().isValid() && periodStartText().remove(u'/').trimmed().isEmpty()) {
        setPeriodTexts(CalendarDates::toField(QDate::currentDate()), CalendarDates::toField(QDate::currentDate()));
    }
}

void TRepForDet007::closeList()
{
    list()->clear();
}

void TRepForDet007::ExecutaClick()
{
    if (!DMTab)
        return;
    try {
        // Stored before the search, so the choice is remembered even when loading the orders then
        // fails.
        Mail::OrderSendList::rememberNoCopies(*DMTab, session().CodUS, NaoCopCli->isChecked());
        Mail::SendListFilter f;
        f.from = periodFrom();
        f.to = periodTo();
        f.company = CodRep;
        f.customer = CodCliFil;
        f.hideSent = Enviados->isChecked();
        f.programmedByOrderDate = ParameterRow::read(*DMTab, session().CodUS).par().at(Mail::OrderSendList::kProgrammedByOrderDatePos) == u'S';
        setSearchEnabled(false);
        startProgress();
        // If load throws, setRows is not reached and the list keeps the rows it had.
        list()->setRows(Mail::OrderSendList::load(*DMTab, f, [this](int pedido) {
            setSearchCaption(QString::number(pedido));
            advanceProgress();
        }));
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    // Reached after success and after a DbError alike, so the search button cannot stay disabled
    // with an order number as its caption.
    stopProgress();
    setSearchCaption(QStringLiteral("Executa pesquisa"));
    setSearchEnabled(true);
    toFirstRow();
    focusGrid();
}

// For the bordereau buttons, which cover one company: needs marked rows first, then a company in
// the filter, and tells the user when that is missing.
bool TRepForDet007::showMarkedOfCompany()
{
    if (!checkMarked())
        return false;
    if (CodRep == 0) {
        ShowMessageForm(QString::fromUtf8(kFilterCompany));
        return false;
    }
    return true;
}

bool TRepForDet007::checkMarked()
{
    return showMarkedOnly(QString::fromUtf8(kNothingMarked));
}

// An injected `mail` takes the place of the real e-mail window; batch and bordereau both send
// through here.
MailOutcome TRepForDet007::sendMail(const MailDraft& d)
{
    return mail ? mail(d) : openMailWindow(d);
}

void TRepForDet007::EniaPorPedClick()
{
    if (!DMTab || !checkMarked())
        return;
    Mail::OrderBatchSender s(*DMTab);
    s.outputs = outputs();
    s.mail = [this](const MailDraft& d) { return sendMail(d); };
    // Assigned only when set, so otherwise the sender falls back to the short sheet of its
    // outputs.
    if (shortSheet)
        s.shortSheet = shortSheet;
    s.noCustomerCopies = NaoCopCli->isChecked();
    startProgress();
    s.step = [this](int) {
        advanceProgress();
        // Lets the strip repaint during the send while clicks and keys are held back, so the user
        // cannot start a second send from inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    try {
        // Replaced only when send returns; after a DbError it still holds the previous batch's
        // result.
        lastBatch_ = s.send(marked());
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    stopProgress();
}

void TRepForDet007::SpeedButton1Click()
{
    if (!showMarkedOfCompany())
        return;
    try {
        // Without a data module the name comes from the label on the window, so the preview still
        // works.
        const QString nome = DMTab ? MailStore::CompanyName(*DMTab, CodRep) : companyLabel();
        report::showPreview(Mail::Bordereau::prepare(marked(), nome), this);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    } catch (const report::ReportError& e) {
        Messages::plain(e.message(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    // Only a successful preview brings the unmarked rows back; both error paths return before
    // this.
    showAll();
}

void TRepForDet007::SpeedButton2Click()
{
    if (!DMTab || !showMarkedOfCompany())
        return;
    try {
        // The draft is optional: when none is produced, no e-mail window opens and nothing is
        // sent.
        const auto draft = Mail::Bordereau::mail(*DMTab, marked(), CodRep, session().CodUS, session().CodUsu);
        if (draft)
            sendMail(*draft);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    } catch (const report::ReportError& e) {
        Messages::plain(e.message(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
}

void TRepForDet007::SpeedButton22Click()
{
    // Cleared before the choice is made, so the list is empty even if the user keeps the same
    // company.
    closeList();
    chooseFilter(FilterRow::Company, &CodRep);
}

void TRepForDet007::SpeedButton5Click()
{
    dropFilter(FilterRow::Company, &CodRep);
}

void TRepForDet007::SpeedButton6Click()
{
    closeList();
    chooseFilter(FilterRow::Customer, &CodCliFil);
}

void TRepForDet007::SpeedButton7Click()
{
    dropFilter(FilterRow::Customer, &CodCliFil);
}
