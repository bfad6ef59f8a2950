/*
 * Lays out the search fields and turns them into an OrderListQuery. The lookup filters write the
 * chosen codes into members of the bar, and query() combines those codes with the dates and status
 * read from the widgets at the moment of the call. User actions leave the bar as signals, while
 * the owner sets texts, captions and key order through small methods that hide the widgets. The
 * descriptor decides whether the seller and status fields exist, so their pointers may be null.
 */
#include "orders/lookups/order_list_search_bar.h"

#include "ui/calendar_popup.h"
#include "ui/form_widgets.h"
#include "ui/styled_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The order matters: query() uses the index itself as the status, and the constructor selects the
// last entry by its index, 4.
QStringList OrderListSearchBar::statusItems()
{
    return {QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"), QStringLiteral("Cancelado"),
            QStringLiteral("Todos")};
}

// The descriptor is kept by reference and read again in resetPeriod(), so it must outlive the bar.
OrderListSearchBar::OrderListSearchBar(const OrderListDescriptor& d, QWidget* parent) : QWidget(parent), d_(d)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* filters = new QGridLayout;
    // The button and label parameters are references to the member pointers, so a call fills the
    // members. Until its row is built, a member is null.
    auto filterRow = [&](int row, QPushButton*& choose, const QString& caption, QLabel*& label, QPushButton*& undo,
                         const char* name) {
        // flat buttons: outside the tab order, as the F2 ones
        choose = FormWidgets::button(this, name, caption, false);
        label = new QLabel(QString::fromLatin1(LookupFilter::kNoFilter), this);
        undo = FormWidgets::button(this, "", QStringLiteral("Desfazer"), false);
        filters->addWidget(choose, row, 0);
        filters->addWidget(label, row, 1);
        filters->addWidget(undo, row, 2);
    };
    filterRow(0, SpeedButton22, QStringLiteral("Filtrar por representada"), FRep, SpeedButton5, "SpeedButton22");
    filterRow(1, SpeedButton6, QStringLiteral("Filtrar por cliente"), FCli, SpeedButton7, "SpeedButton6");
    // Without this row XIT, FVen and SpeedButton3 stay null.
    if (d.sellerFilter) {
        filterRow(2, XIT, QStringLiteral("Filtrar por vendedor"), FVen, SpeedButton3, "XIT");
        FVen->setObjectName(QStringLiteral("FVen"));
    }
    // Named after filterRow() has created the labels; earlier the pointers would be null.
    FRep->setObjectName(QStringLiteral("FRep"));
    FCli->setObjectName(QStringLiteral("FCli"));
    filters->setColumnStretch(1, 1);
    v->addLayout(filters);

    auto* period = new QHBoxLayout;
    DatPedIni = new QLineEdit(this);
    DatPedIni->setObjectName(QStringLiteral("DatPedIni"));
    DatPedFin = new QLineEdit(this);
    DatPedFin->setObjectName(QStringLiteral("DatPedFin"));
    SpeedButton23 = FormWidgets::button(this, "SpeedButton23", QStringLiteral("F2"), false);
    SpeedButton8 = FormWidgets::button(this, "SpeedButton8", QStringLiteral("F2"), false);
    period->addWidget(new QLabel(QStringLiteral("Data inicial (data do pedido)"), this));
    period->addWidget(DatPedIni);
    period->addWidget(SpeedButton23);
    period->addWidget(new QLabel(QStringLiteral("Data final (data do pedido)"), this));
    period->addWidget(DatPedFin);
    period->addWidget(SpeedButton8);
    Executa = new QPushButton(QStringLiteral("Executa pesquisa"), this);
    Executa->setObjectName(QStringLiteral("Executa"));
    period->addWidget(Executa);
    period->addStretch(1);
    v->addLayout(period);
    // the status and the order typed on a row of their own: the period keeps room for its dates
    auto* access = new QHBoxLayout;
    if (d.statusFilter) {
        StatusPed = new QComboBox(this);
        StatusPed->setObjectName(QStringLiteral("StatusPed"));
        StatusPed->addItems(statusItems());
        StatusPed->setCurrentIndex(4);
        access->addWidget(new QLabel(QStringLiteral("Selec.o STATUS"), this));
        access->addWidget(StatusPed);
    }
    numberCaption_ = new QLabel(QStringLiteral("Acessa pedido"), this);
    access->addWidget(numberCaption_);
    NumPed = new QLineEdit(this);
    NumPed->setObjectName(QStringLiteral("NumPed"));
    // The starting limit; even nine digits, 999999999, fit a 32-bit int. setNumberLength() can
    // change it.
    NumPed->setMaxLength(9);
    access->addWidget(NumPed);
    access->addStretch(1);
    v->addLayout(access);

    Cal = new CalendarPopup(parent);
    // Each date is paired with the F2 button beside it, so fields and buttons must exist by now.
    Cal->addDateField(DatPedIni, SpeedButton23);
    Cal->addDateField(DatPedFin, SpeedButton8);

    connect(Executa, &QPushButton::clicked, this, &OrderListSearchBar::searchAsked);
    // textChanged also fires when setNumber() changes the text, while textEdited fires for the
    // user's editing alone. A listener that calls setNumber() should therefore expect
    // numberChanged again, but not numberEdited.
    connect(NumPed, &QLineEdit::textChanged, this, &OrderListSearchBar::numberChanged);
    connect(NumPed, &QLineEdit::textEdited, this, &OrderListSearchBar::numberEdited);
    // Qt emits this on Enter as well as when the field loses the focus.
    connect(NumPed, &QLineEdit::editingFinished, this, &OrderListSearchBar::numberLeft);

    // The set receives the addresses of the code members, so these must stay where they are while
    // the filters are in use.
    filters_.add({LookupFilterKinds::company(), &CodRep, FRep, DatPedIni}, SpeedButton22, SpeedButton5, this);
    filters_.add({LookupFilterKinds::customer(), &CodCliFil, FCli, DatPedIni}, SpeedButton6, SpeedButton7, this);
    // A seller row may be shown without acting: its buttons are then not wired and CodVenFil stays
    // 0.
    if (d.sellerFilter && d.sellerFilterActs)
        filters_.add({LookupFilterKinds::seller(), &CodVenFil, FVen}, XIT, SpeedButton3, this);
}

void OrderListSearchBar::resetPeriod(const QDate& today)
{
    // The descriptor works out the start from the given day; the end is that day itself.
    DatPedIni->setText(CalendarDates::toField(d_.periodStart(today)));
    DatPedFin->setText(CalendarDates::toField(today));
}

OrderListQuery OrderListSearchBar::query() const
{
    OrderListQuery q;
    q.from = CalendarDates::fromField(DatPedIni->text());
    q.to = CalendarDates::fromField(DatPedFin->text());
    // A code of 0 stands for no filter: the three codes start there and dropCompanyAndCustomer()
    // returns two of them to it.
    q.company = CodRep;
    q.customer = CodCliFil;
    q.seller = CodVenFil;
    if (StatusPed && StatusPed->currentIndex() >= 0 && StatusPed->currentIndex() < 4)
        q.status = StatusPed->currentIndex();
    return q;
}

QString OrderListSearchBar::periodStartText() const { return DatPedIni->text(); }

QString OrderListSearchBar::periodEndText() const { return DatPedFin->text(); }

void OrderListSearchBar::setPeriodStartText(const QString& text) { DatPedIni->setText(text); }

void OrderListSearchBar::setPeriodEndText(const QString& text) { DatPedFin->setText(text); }

void OrderListSearchBar::focusPeriodStart() { DatPedIni->setFocus(Qt::OtherFocusReason); }

void OrderListSearchBar::focusPeriodEnd() { DatPedFin->setFocus(Qt::OtherFocusReason); }

// A null widget gives false, so the caller may pass the result of a focus lookup unchecked.
bool OrderListSearchBar::isPeriodField(const QWidget* w) const { return w && (w == DatPedIni || w == DatPedFin); }

QString OrderListSearchBar::companyLabel() const { return FRep->text(); }

QString OrderListSearchBar::customerLabel() const { return FCli->text(); }

QString OrderListSearchBar::sellerLabel() const { return FVen ? FVen->text() : QString(); }

// Changes the text alone; the code that query() uses stays as it was.
void OrderListSearchBar::setCompanyLabel(const QString& text) { FRep->setText(text); }

void OrderListSearchBar::setCustomerLabel(const QString& text) { FCli->setText(text); }

// Empties the labels but keeps the codes, so query() still filters by them.
// dropCompanyAndCustomer() is the one that removes the filters.
void OrderListSearchBar::clearFilterLabels()
{
    FCli->clear();
    FRep->clear();
}

// Code and label go together, so no dropped filter is still named on screen. The seller filter is
// left alone.
void OrderListSearchBar::dropCompanyAndCustomer()
{
    CodRep = 0;
    CodCliFil = 0;
    FRep->clear();
    FCli->clear();
}

void OrderListSearchBar::setSearchCaption(const QString& caption) { Executa->setText(caption); }

void OrderListSearchBar::setSearchEnabled(bool enabled) { Executa->setEnabled(enabled); }

QString OrderListSearchBar::number() const { return NumPed->text(); }

void OrderListSearchBar::setNumber(const QString& text) { NumPed->setText(text); }

// QLineEdit cuts text that is already longer than the new limit.
void OrderListSearchBar::setNumberLength(int length) { NumPed->setMaxLength(length); }

void OrderListSearchBar::setNumberHint(const QString& hint) { NumPed->setToolTip(hint); }

void OrderListSearchBar::focusNumber() { NumPed->setFocus(Qt::OtherFocusReason); }

// The caption is a separate label and has to be hidden with the field. The field still exists, so
// number() and setNumber() go on working.
void OrderListSearchBar::hideNumber()
{
    NumPed->hide();
    numberCaption_->hide();
}

void OrderListSearchBar::periodKeys(WindowConventions& c, const PeriodKeys& keys, QWidget* grid) const
{
    wirePeriodKeys(c, {DatPedIni, DatPedFin, Executa}, keys, grid);
}

void OrderListSearchBar::searchKeys(WindowConventions& c, bool searchBackToEnd, QWidget* numberEnter) const
{
    // Passes no grid, so a window that wants the grid's Esc wired calls periodKeys() itself.
    periodKeys(c, {.endBackToStart = true, .searchBackToEnd = searchBackToEnd}, nullptr);
    // Joins the number to the period's chain: Esc goes from number to end date, and from there to
    // the start date.
    c.setEscTarget(NumPed, DatPedFin);
    if (numberEnter)
        c.setEnterTarget(NumPed, numberEnter);
}
