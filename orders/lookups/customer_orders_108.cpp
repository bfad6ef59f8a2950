/*
 * Lists the orders of one customer, narrowed by a company code and a period, and offers mailing,
 * cancellation details and opening an order on the rows found. The caller sets Pelo001 and
 * CodCliFil before the first show, because FormActivate reads them once and decides from them
 * whether to search at once. BitBtn3Click turns the fields into a query and replaces the list,
 * while the event filter on the company code empties the list, opens the look-up or checks the
 * code. The period counts only through D1_Ok and D2_Ok, which dateLeft sets when a date field is
 * left.
 */
#include "orders/lookups/customer_orders_108.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/order_list_mailing.h"
#include "orders/store/lookup_reads.h"
#include "ui/calendar_popup.h"
#include "ui/period_fields.h"
#include "ui/styled_window.h"
#include "ui/lookup_filter.h"
#include "ui/mail_handoff.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet108::TRepForDet108(QWidget* parent) : OrderListWindow(OrderListDescriptor::customer108(), parent)
{
    setObjectName(QStringLiteral("RepForDet108"));
    setWindowTitle(descriptor().caption);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Codigo representada (zero para todas as representadas)"), this));
    CodigoRepEdit = new QLineEdit(this);
    CodigoRepEdit->setObjectName(QStringLiteral("CodigoRep"));
    CodigoRepEdit->setMaxLength(6);
    CodigoRepEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CodigoRepEdit));
    head->addWidget(CodigoRepEdit);
    SpeedButton7 = new QPushButton(QStringLiteral("F2"), this);
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    // Taking no focus also means that a click causes no FocusOut in the code field, which, when
    // empty, would open the look-up a second time.
    SpeedButton7->setFocusPolicy(Qt::NoFocus); // Enter in the code goes on to the dates
    head->addWidget(SpeedButton7);
    LR = new QLabel(this);
    head->addWidget(LR, 1);
    PeriodFields::Options po;
    po.startName = QStringLiteral("DatIni");
    po.endName = QStringLiteral("DatFin");
    po.startCaption = QStringLiteral("Dt.inicial da pesquisa");
    po.endCaption = QStringLiteral("Dt. final da pesquisa");
    po.calendar = false;
    po.check = PeriodFields::Check::Blank;
    po.shape = PeriodFields::Shape::Line;
    Period = new PeriodFields(this, po);
    DatIni = Period->start();
    DatFin = Period->end();
    head->addWidget(Period);
    BitBtn3 = new QPushButton(QStringLiteral("Pesquisa"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    head->addWidget(BitBtn3);
    root->addLayout(head);
    NomCli = new QLabel(this);
    NomCli->setObjectName(QStringLiteral("NomCli"));
    root->addWidget(NomCli);
    root->addLayout(gridWithCancellationPanel(TelCan), 1);
    auto button = [this](const char* name, const QString& caption) { return FormWidgets::button(this, name, caption); };
    CadGruCli = button("CadGruCli", QStringLiteral("Enviar por email"));
    // Starts disabled because the list is still empty; outputsChanged switches it afterwards.
    CadGruCli->setEnabled(false);
    SElParPed = button("SElParPed", QStringLiteral("Capa do pedido  - TAB"));
    SpeedButton1 = button("SpeedButton1", QStringLiteral("Sit.Cancelado"));
    CicloPed = button("CicloPed", QStringLiteral("Ciclo Pedido"));
    auto* foot = new QHBoxLayout;
    placeButtons(foot, {ListButton::MarkAll, ListButton::UnmarkAll, ListButton::View, CadGruCli, SElParPed, SpeedButton1, CicloPed});
    foot->addStretch(1);
    root->addLayout(foot);

    connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet108::BitBtn3Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet108::SpeedButton7Click);
    CodigoRepEdit->installEventFilter(this);
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet108::CadGruCliClick);
    connect(SElParPed, &QPushButton::clicked, this, &TRepForDet108::OpenOrderInEntryWindow);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet108::SpeedButton1Click);
    connect(CicloPed, &QPushButton::clicked, this, &TRepForDet108::CicloPedClick);
    connect(Period, &PeriodFields::left, this, &TRepForDet108::dateLeft);

    resize(1150, 640);
    StyleFormOnCreate();
    // Esc walks the fields backwards: from the search button to the end date, the start date and
    // the company code, and from there it closes the window.
    conventions().setEscCloses(CodigoRepEdit);
    conventions().setEscTarget(DatIni, CodigoRepEdit);
    conventions().setEscTarget(DatFin, DatIni);
    conventions().setEscTarget(BitBtn3, DatFin);
}

QString TRepForDet108::companyText() const { return CodigoRepEdit->text(); }
void TRepForDet108::setCompanyText(const QString& s) { CodigoRepEdit->setText(s); }

void TRepForDet108::outputsChanged(bool prints) { CadGruCli->setEnabled(prints); }

void TRepForDet108::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    // Show events come again whenever the window is hidden and shown; JaFez keeps the set-up to
    // the first one, so typed filters are not reset.
    if (!JaFez)
        FormActivate();
}

void TRepForDet108::FormActivate()
{
    JaFez = 1;
    // Padded with zeros to three digits: user 7 becomes "007", while 1234 stays "1234".
    CodUsu = QStringLiteral("%1").arg(session().CodUsu, 3, 10, QLatin1Char('0'));
    if (DMTab) {
        bestEffort("the customer's name above the list", [&] {
            SharedQuery& cli = LookupReads::openCustomer(*DMTab, CodCliFil);
            NomCli->setText(cli.text(QStringLiteral("NOME")) + QStringLiteral(" / ") + cli.text(QStringLiteral("CIDADE"))
                            + QStringLiteral(" - ") + cli.text(QStringLiteral("UF")));
        });
    }
    reloadCompanyOptions();
    LR->setText(QStringLiteral(" "));
    SElParPed->setVisible(Pelo001 == 1);
    CodigoRepEdit->setFocus(Qt::OtherFocusReason);
    // With Pelo001 at 1 or 108 the window waits for the user to search; with another value it
    // fills in the dates and searches immediately.
    if (Pelo001 != 1 && Pelo001 != 108) {
        const QDate today = QDate::currentDate();
        DatIni->setText(CalendarDates::toField(descriptor().periodStart(today)));
        DatFin->setText(CalendarDates::toField(today));
        BitBtn3Click(); // the flags are still 0: every order of the customer
    }
}

void TRepForDet108::leaveDate(int field)
{
    // The flags are not touched here; they change when the left signal of Period reaches dateLeft.
    Period->leave(field);
}

// The start's flag follows every exit; the end's only a text that is not the empty mask.
void TRepForDet108::dateLeft(int field, PeriodFields::Left state)
{
    if (field == 1)
        D1_Ok = state == PeriodFields::Left::Valid ? 1 : 0;
    else if (state == PeriodFields::Left::Valid || state == PeriodFields::Left::Invalid)
        D2_Ok = state == PeriodFields::Left::Valid ? 1 : 0;
}

void TRepForDet108::BitBtn3Click()
{
    if (!DMTab)
        return;
    // The search below runs the event loop, so the button stays disabled until the rows are shown.
    BitBtn3->setEnabled(false);
    OrderListQuery q;
    q.customer = CodCliFil;
    // Both dates must have been left as valid for the period to count. Texts set by code do not
    // raise the flags, so from and to may hold dates while period is false.
    q.period = D1_Ok == 1 && D2_Ok == 1;
    q.from = CalendarDates::fromField(DatIni->text());
    q.to = CalendarDates::fromField(DatFin->text());
    const QString company = CodigoRepEdit->text().trimmed();
    // Empty and "0" both mean all companies and leave q.company at its default; "12" searches
    // company 12.
    if (!company.isEmpty() && company != u"0")
        q.company = company.toInt();
    QList<ListedOrder> rows;
    try {
        // The callback lets the window repaint during a long search but holds back keys and
        // clicks, so the user cannot change the filters or start another action halfway.
        rows = OrderListSource::search(*DMTab, descriptor(), q, [](int) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return false;
        });
        if (q.company == 0 && !company.isEmpty() && company != u"0")
            rows.clear(); // a code that is not a number lists nothing
    } catch (const DbError& e) {
        // rows is still empty here, so after the message the previous list is replaced by an empty
        // one rather than left looking like the answer to the new filters.
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    showRows(std::move(rows));
    BitBtn3->setEnabled(true);
    focusGrid();
}

void TRepForDet108::CadGruCliClick()
{
    // An openMail that is set takes the place of the common window. With the common one, each
    // outcome except NotSent is reported as true.
    mailMarked(openMail ? openMail : [](const MailDraft& d) { return openMailWindow(d) != MailOutcome::NotSent; });
}

void TRepForDet108::SpeedButton1Click() { showCancellation(TelCan); }

void TRepForDet108::CicloPedClick() { openSettlementDetail(); }

void TRepForDet108::OpenOrderInEntryWindow()
{
    if (Pelo001 != 1)
        return;
    if (!openInEntryWindow()) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
        focusGrid();
    }
    reloadCompanyOptions();
    BitBtn3Click(); // changes made to the order show; the marks are lost
}

bool TRepForDet108::gridTab()
{
    if (Pelo001 == 1)
        OpenOrderInEntryWindow();
    // The result is true whether or not an order was opened.
    return true;
}

void TRepForDet108::CheckCompanyCode()
{
    const QString code = CodigoRepEdit->text().trimmed();
    // No code means all companies, so there is nothing to look up and LR stays as it is.
    if (code.isEmpty() || code == u"0" || !DMTab)
        return;
    try {
        // A name ends the check. An empty optional means that the company does not exist and falls
        // through to the refusal below, whereas a failed read shows its own message and leaves the
        // focus alone.
        if (const std::optional<QString> name = LookupReads::companyName(*DMTab, code.toInt())) {
            LR->setText(*name);
            return;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged()); // an unread company is not one that does not exist
        return;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste!"));
    // If the field had lost the focus, getting it back also runs the FocusIn branch of
    // eventFilter, which clears the list and LR.
    CodigoRepEdit->setFocus(Qt::OtherFocusReason);
}

void TRepForDet108::SpeedButton7Click()
{
    const LookupFilterKind& k = LookupFilterKinds::company();
    // Checked first, because this method also runs from merely leaving the field empty, where an
    // unavailable window must not be opened.
    if (!DMTab || !windowRegistry().isAvailable(k.window))
        return;
    windowRegistry().showModal(k.window);
    SharedQuery& rep = DMTab->Q(k.query);
    // Without a current row the code becomes "0", so the field is no longer empty and leaving it
    // does not open the look-up again.
    CodigoRepEdit->setText(rep.hasRow() ? rep.text(k.codeColumn, QStringLiteral("0")) : QStringLiteral("0"));
    CheckCompanyCode();
}

bool TRepForDet108::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CodigoRepEdit) {
        if (event->type() == QEvent::FocusIn) {
            list()->clear(); // entering the company empties the list
            LR->clear();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F2) {
                SpeedButton7Click();
                return true;
            }
            // Unlike F2, Enter is not consumed: after the check the key goes on to the base class
            // filter.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                CheckCompanyCode();
        } else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event) && CodigoRepEdit->text().trimmed().isEmpty()) {
            // leaving it empty asks for the company; going to another window does not leave it
            SpeedButton7Click();
        }
    }
    return OrderListWindow::eventFilter(watched, event);
}
