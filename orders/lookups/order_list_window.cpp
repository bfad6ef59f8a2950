/*
 * Builds and drives a window around one grid of orders, whose rows, marks and sort order live in
 * an OrderListModel. The search takes one of two shapes, a search bar or a line of period fields,
 * and whether bar_ is null decides which one the period, label and button methods talk to. Rows
 * come from OrderListSource through runSearch or NumPedChange, go into the model, and the grid's
 * cursor is then set by hand. Previews, the entry window and mailing work from the current or
 * marked rows, through the shared DMTab and the outputs set with setOutputs.
 */
#include "orders/lookups/order_list_window.h"
#include "orders/lookups/order_list_window_p.h"
#include "orders/lookups/order_outputs.h"
#include "orders/store/lookup_reads.h"
#include "orders/store/shared_header_query.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/document_handover.h"
#include "orders/lookups/cancellation_panel.h"
#include "orders/lookups/order_list_mail_batch.h"
#include "ui/form_widgets.h"
#include "ui/grid_columns.h"
#include "ui/grid_gesture.h"
#include "ui/lookup_filter.h"
#include "ui/window_registry.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "orders/lookups/order_list_search_bar.h"
#include "ui/calendar_dates.h"
#include "ui/calendar_popup.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/progress_strip.h"
#include "ui/user_action.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Makes the model, the grid and the three base buttons but lays nothing out; that is left to
// buildFrame or to the derived window's own layouts. The model comes first because descriptor()
// reads through it.
OrderListWindow::OrderListWindow(const OrderListDescriptor& d, QWidget* parent)
    : StyledWindow(parent), ui_(std::make_unique<Controls>())
{
    model_ = new OrderListModel(d, this);
    ui_->DBGrid1 = new QTableView(this);
    ui_->DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui_->DBGrid1->setModel(model_);
    // Without editsInMemory no key or click opens a cell editor, so typing in the grid cannot
    // change a row. With it, editing starts from the edit key or any typed key, but not from a
    // double click, which is kept for marking.
    ui_->DBGrid1->setEditTriggers(d.editsInMemory ? QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
    ui_->DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui_->DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ui_->DBGrid1->verticalHeader()->hide();
    ui_->DBGrid1->horizontalHeader()->setSectionsClickable(true);
    if (!d.hint.isEmpty())
        ui_->DBGrid1->setToolTip(d.hint);
    ui_->SpeedButton4 = new QPushButton(QStringLiteral("Seleciona todos"), this);
    ui_->SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    ui_->SpeedButton9 = new QPushButton(QStringLiteral("Tira Seleção"), this);
    ui_->SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    ui_->VerPed = new QPushButton(d.viewCaption, this);
    ui_->VerPed->setObjectName(QStringLiteral("VerPed"));
    // Stays disabled until setOutputs brings outputs that can print this kind of document.
    ui_->VerPed->setEnabled(false);

    connect(ui_->DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { toggleMark(i.row()); });
    // The cursor moves only when the model accepts the column for sorting; a click on any other
    // title leaves the current row where it was.
    connect(ui_->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (model_->sortByColumn(column))
            toFirstRow();
    });
    // after the editor has closed: the message is modal
    connect(model_, &OrderListModel::editRefused, this, [](const QString& m) { ShowMessageForm(m); }, Qt::QueuedConnection);
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &OrderListWindow::SpeedButton4Click);
    connect(ui_->SpeedButton9, &QPushButton::clicked, this, &OrderListWindow::SpeedButton9Click);
    connect(ui_->VerPed, &QPushButton::clicked, this, [this] { VerPedClick(); });
    // Routes the grid's key presses through eventFilter below before the grid itself sees them.
    ui_->DBGrid1->installEventFilter(this);
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would be tied to the old one.
    connect(ui_->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &OrderListWindow::currentChanged);
    // The swipe gets the address of FimLerDbGrid, not its value, so setting the member later ends
    // a swipe already running.
    if (d.swipes)
        enableSwipeScrolling(ui_->DBGrid1, &FimLerDbGrid, SwipeCounts{d.swipes->up, d.swipes->down, d.swipes->pauses});
}

OrderListWindow::OrderListWindow::~OrderListWindow() = default;

// Order matters here: the search controls are built first, then `own` runs, then the filters are
// wired with the codes it returned, and the grid and footer close the layout. The filter buttons,
// labels and date fields must exist by the time `own` returns, since the wiring uses them.
void OrderListWindow::buildFrame(const std::function<Frame()>& own)
{
    const OrderListDescriptor& d = descriptor();
    auto* root = new QVBoxLayout(this);
    if (d.titleLine) {
        auto* title = new QLabel(d.caption, this);
        title->setObjectName(QStringLiteral("TitleLabel"));
        root->addWidget(title);
    }
    Controls& s = *ui_;
    // Set only in the period search; the later use of it sits under the s.Period test, which holds
    // in that same case.
    QHBoxLayout* line = nullptr;
    if (d.search == OrderListDescriptor::Search::Bar) {
        root->addWidget(makeSearchBar());
    } else {
        auto* filters = new QGridLayout;
        addFilterRow(filters, 0, s.SpeedButton22, "SpeedButton22", QStringLiteral("FILTRAR POR REPRESENTADA"), s.FRep, "FRep",
                     s.SpeedButton5, "SpeedButton5");
        addFilterRow(filters, 1, s.SpeedButton6, "SpeedButton6", QStringLiteral("FILTRAR POR CLIENTE"), s.FCli, "FCli",
                     s.SpeedButton7, "SpeedButton7");
        filters->setColumnStretch(1, 1);
        root->addLayout(filters);
        line = new QHBoxLayout;
        PeriodFields::Options po;
        po.shape = PeriodFields::Shape::Line;
        po.check = PeriodFields::Check::Strict;
        po.popupHost = this;
        po.fieldWidth = 110; // the whole dd/mm/yyyy in view
        if (!d.periodEndCaption.isEmpty())
            po.endCaption = d.periodEndCaption;
        s.Period = new PeriodFields(this, po);
        line->addWidget(s.Period);
        s.Executa = FormWidgets::button(this, "Executa", QStringLiteral("Executa pesquisa"));
        line->addWidget(s.Executa);
        line->addStretch(1);
        root->addLayout(line);
        // In the period search the button only emits searchPressed. ExecutaClick does nothing
        // without a bar, so the derived window answers the signal and hands its own query to
        // runSearch.
        connect(s.Executa, &QPushButton::clicked, this, &OrderListWindow::searchPressed);
    }
    const Frame f = own();
    if (s.Period) {
        if (!f.searchRow.isEmpty()) {
            auto* row = new QHBoxLayout;
            for (QWidget* w : f.searchRow) {
                row->addWidget(w);
                // Each call takes Executa out of the tab chain and puts it back after w. With a
                // and b in the row, the order goes from start, end, Executa, a, b to start, end,
                // a, Executa, b, and then to start, end, a, b, Executa.
                QWidget::setTabOrder(w, s.Executa);
            }
            // Taken out of the date line first, so that the button belongs to one layout only when
            // it joins the new row.
            line->removeWidget(s.Executa);
            row->addWidget(s.Executa);
            row->addStretch(1);
            root->addLayout(row);
        }
        // A filter is wired only when the window supplied a place for its code. With a null code
        // pointer the buttons get no action here, and the window can give them one through
        // onFilterButton.
        periodFilters_ = std::make_unique<LookupFilterSet>();
        if (f.companyCode)
            periodFilters_->add({LookupFilterKinds::company(), f.companyCode, s.FRep, s.Period->start()}, s.SpeedButton22,
                                s.SpeedButton5, this);
        if (f.customerCode)
            periodFilters_->add({LookupFilterKinds::customer(), f.customerCode, s.FCli, s.Period->start()},
                                s.SpeedButton6, s.SpeedButton7, this);
        // The bar search already has its strip from makeSearchBar; this makes the one for the
        // period search. Either way it is hidden at first and is placed under the grid further
        // down.
        if (d.busyIndicator && !ui_->Progresso) {
            ui_->Progresso = new ProgressStrip(this);
            ui_->Progresso->setFixedHeight(8);
            ui_->Progresso->hide();
        }
    }
    if (d.hintLine) {
        auto* hint = new QLabel(d.hint, this);
        hint->setObjectName(QStringLiteral("Label3"));
        root->addWidget(hint);
    }
    auto* body = new QHBoxLayout;
    if (f.side)
        body->addWidget(f.side);
    body->addWidget(ui_->DBGrid1, 1);
    root->addLayout(body, 1);
    if (ui_->Progresso)
        root->addWidget(ui_->Progresso);
    // The label exists only when makeSearchBar ran. Without sendingLine it is kept out of the
    // layout and hidden, because as a child of the window it would otherwise show on top of the
    // other widgets.
    if (ui_->SitPedCap) {
        if (d.sendingLine)
            root->addWidget(ui_->SitPedCap);
        else
            ui_->SitPedCap->hide();
    }
    for (const QList<FootButton>& row : f.foot) {
        auto* foot = new QHBoxLayout;
        placeButtons(foot, row);
        foot->addStretch(1);
        root->addLayout(foot);
    }
}

// From here on bar_ is set, which switches the shared period, label and search methods from the
// period fields to the bar. The strip and the status label are made here but not placed:
// buildFrame or the window does that.
QWidget* OrderListWindow::makeSearchBar()
{
    bar_ = new OrderListSearchBar(descriptor(), this);
    if (!descriptor().numberHint.isEmpty())
        bar_->setNumberHint(descriptor().numberHint);
    ui_->SitPedCap = new QLabel(this);
    ui_->SitPedCap->setObjectName(QStringLiteral("SitPedCap"));
    if (descriptor().busyIndicator) {
        ui_->Progresso = new ProgressStrip(this);
        ui_->Progresso->setFixedHeight(8);
        ui_->Progresso->hide();
    }
    // Qt calls slots in the order they were connected, so the base's search has already filled the
    // list when searchPressed goes out. The same holds for NumPedChange and numberChanged;
    // swapping a pair would show listeners the previous rows.
    connect(bar_, &OrderListSearchBar::searchAsked, this, &OrderListWindow::ExecutaClick);
    connect(bar_, &OrderListSearchBar::searchAsked, this, &OrderListWindow::searchPressed);
    connect(bar_, &OrderListSearchBar::numberChanged, this, &OrderListWindow::NumPedChange);
    connect(bar_, &OrderListSearchBar::numberChanged, this, &OrderListWindow::numberChanged);
    // Letters are turned to capitals as they are typed: "12a" is written back as "12A". Text
    // already in capitals is left alone, so the field is not rewritten at every key.
    connect(bar_, &OrderListSearchBar::numberEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            bar_->setNumber(t.toUpper());
    });
    connect(ui_->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (descriptor().sendingLine)
            ShowOrderSendingStatus();
    });
    return bar_;
}

void OrderListWindow::hideNumberField()
{
    bar_->hideNumber();
}

// Dropping every searchAsked connection to this window also drops the one that emits
// searchPressed, so after this call the signal no longer follows a search from the bar. Needs the
// bar to exist.
void OrderListWindow::replaceSearch(const std::function<void()>& search)
{
    disconnect(bar_, &OrderListSearchBar::searchAsked, this, nullptr);
    connect(bar_, &OrderListSearchBar::searchAsked, this, search);
}

void OrderListWindow::periodKeys(const PeriodKeys& keys)
{
    if (bar_)
        bar_->periodKeys(conventions(), keys, ui_->DBGrid1);
    else
        wirePeriodKeys(conventions(), {ui_->Period->start(), ui_->Period->end(), ui_->Executa}, keys, ui_->DBGrid1);
}

// The bar works out its period from `today` by itself, while the period fields are given the
// descriptor's periodDays.
void OrderListWindow::proposePeriod(const QDate& today)
{
    if (bar_)
        bar_->resetPeriod(today);
    else
        ui_->Period->proposeEndingOn(today, descriptor().periodDays);
}

// This and the methods below that choose between bar_ and the ui_ fields need one of the two
// searches built beforehand; before that, both pointers are unset.
QString OrderListWindow::periodStartText() const { return bar_ ? bar_->periodStartText() : ui_->Period->start()->text(); }

QString OrderListWindow::periodEndText() const { return bar_ ? bar_->periodEndText() : ui_->Period->end()->text(); }

void OrderListWindow::setPeriodStartText(const QString& text)
{
    if (bar_)
        bar_->setPeriodStartText(text);
    else
        ui_->Period->start()->setText(text);
}

void OrderListWindow::setPeriodEndText(const QString& text)
{
    if (bar_)
        bar_->setPeriodEndText(text);
    else
        ui_->Period->end()->setText(text);
}

void OrderListWindow::setPeriodTexts(const QString& from, const QString& to)
{
    setPeriodStartText(from);
    setPeriodEndText(to);
}

// Both dates are parsed from the field's text at each call, so they follow what was typed or set
// by setPeriodTexts with no stored copy to keep in step.
QDate OrderListWindow::periodFrom() const { return CalendarDates::fromField(periodStartText()); }

QDate OrderListWindow::periodTo() const { return CalendarDates::fromField(periodEndText()); }

void OrderListWindow::focusPeriodStart()
{
    if (bar_)
        bar_->focusPeriodStart();
    else
        ui_->Period->start()->setFocus(Qt::OtherFocusReason);
}

void OrderListWindow::focusPeriodEnd()
{
    if (bar_)
        bar_->focusPeriodEnd();
    else
        ui_->Period->end()->setFocus(Qt::OtherFocusReason);
}

bool OrderListWindow::isPeriodField(const QWidget* w) const
{
    if (bar_)
        return bar_->isPeriodField(w);
    return w && (w == ui_->Period->start() || w == ui_->Period->end());
}

QString OrderListWindow::companyLabel() const { return bar_ ? bar_->companyLabel() : ui_->FRep->text(); }

void OrderListWindow::setCompanyLabel(const QString& text) { bar_ ? bar_->setCompanyLabel(text) : ui_->FRep->setText(text); }

QString OrderListWindow::customerLabel() const { return bar_ ? bar_->customerLabel() : ui_->FCli->text(); }

void OrderListWindow::setCustomerLabel(const QString& text) { bar_ ? bar_->setCustomerLabel(text) : ui_->FCli->setText(text); }

// Works on the period search's buttons only, so it is called after they are built, for instance
// inside `own`. The action is added to the button's connections and replaces none: a second call
// for the same button makes one click run both actions.
void OrderListWindow::onFilterButton(FilterButton button, const std::function<void()>& action)
{
    QPushButton* b = button == FilterButton::ChooseCompany ? ui_->SpeedButton22
                     : button == FilterButton::UndoCompany ? ui_->SpeedButton5
                     : button == FilterButton::ChooseCustomer ? ui_->SpeedButton6
                                                              : ui_->SpeedButton7;
    connect(b, &QPushButton::clicked, this, action);
}

// The LookupFilter is a temporary for this one call, working on the caller's `code` and the period
// search's label. The start date passed as its last value is where the focus goes afterwards;
// dropFilter leaves it out.
void OrderListWindow::chooseFilter(FilterRow row, int* code)
{
    if (row == FilterRow::Company)
        LookupFilter{LookupFilterKinds::company(), code, ui_->FRep, ui_->Period->start()}.apply();
    else
        LookupFilter{LookupFilterKinds::customer(), code, ui_->FCli, ui_->Period->start()}.apply();
}

void OrderListWindow::dropFilter(FilterRow row, int* code)
{
    if (row == FilterRow::Company)
        LookupFilter{LookupFilterKinds::company(), code, ui_->FRep}.clear();
    else
        LookupFilter{LookupFilterKinds::customer(), code, ui_->FCli}.clear();
}

// This and the two getters below read the bar directly and have no period search counterpart; a
// window with the period search keeps its own codes in the ints it gave to Frame.
OrderListWindow::FilterChoice OrderListWindow::companyFilter() const { return {bar_->companyCode(), bar_->companyLabel()}; }

OrderListWindow::FilterChoice OrderListWindow::customerFilter() const { return {bar_->customerCode(), bar_->customerLabel()}; }

OrderListWindow::FilterChoice OrderListWindow::sellerFilter() const
{
    return {bar_->sellerCode(), bar_->sellerLabel()};
}

void OrderListWindow::clearFilterLabels()
{
    if (bar_) {
        bar_->clearFilterLabels();
        return;
    }
    ui_->FCli->clear();
    ui_->FRep->clear();
}

void OrderListWindow::dropCompanyAndCustomerFilters()
{
    bar_->dropCompanyAndCustomer();
}

OrderListQuery OrderListWindow::searchQuery() const { return bar_->query(); }

void OrderListWindow::setSearchEnabled(bool enabled)
{
    if (bar_)
        bar_->setSearchEnabled(enabled);
    else
        ui_->Executa->setEnabled(enabled);
}

void OrderListWindow::setSearchCaption(const QString& caption)
{
    if (bar_)
        bar_->setSearchCaption(caption);
    else
        ui_->Executa->setText(caption);
}

void OrderListWindow::searchBarKeys(bool enterToGrid)
{
    bar_->searchKeys(conventions(), true, enterToGrid ? ui_->DBGrid1 : nullptr);
}

// Three digits is a minimum width: user 7 gives "007" and user 1234 stays "1234". The options and
// the period are set before ExecutaClick because it reads the bar's query as it stands at that
// moment. Needs the search bar.
void OrderListWindow::firstSearch(QString& codUsu)
{
    codUsu = QStringLiteral("%1").arg(session().CodUsu, 3, 10, QLatin1Char('0'));
    reloadCompanyOptions();
    bar_->resetPeriod(QDate::currentDate());
    ExecutaClick();
}

void OrderListWindow::ExecutaClick()
{
    if (!bar_ || !DMTab)
        return;
    runSearch(bar_->query());
    // Asked again even when the search found nothing. No row is selected then, and the line of an
    // order from the previous list would otherwise stay on screen.
    if (descriptor().sendingLine)
        ShowOrderSendingStatus();
    // Runs after runSearch, which may have hidden the grid; a hidden widget cannot hold the focus.
    ui_->DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Shared by both kinds of search. The button is disabled first and enabled last, since the event
// loop is run while the rows are read and a second search must not start inside this one.
void OrderListWindow::runSearch(const OrderListQuery& q)
{
    if (!DMTab)
        return;
    setSearchEnabled(false);
    if (ui_->Progresso) {
        ui_->DBGrid1->hide();
        ui_->Progresso->show();
        ui_->Progresso->start();
    }
    QList<ListedOrder> rows;
    try {
        // The callback runs during the read: it moves the strip and lets the window repaint. User
        // input is excluded, so clicks and keys cannot reach the list halfway through.
        rows = OrderListSource::search(*DMTab, descriptor(), q, [this](int) {
            if (ui_->Progresso)
                ui_->Progresso->advance();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return false;
        });
    } catch (const DbError& e) {
        // The assignment to rows never completed, so the list is still empty and showRows below
        // clears the grid instead of leaving the earlier result under an error.
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    if (ui_->Progresso) {
        ui_->Progresso->stop();
        ui_->Progresso->hide();
        ui_->DBGrid1->show();
    }
    showRows(std::move(rows));
    // Puts the standard caption back in case the window changed it through setSearchCaption while
    // searching.
    setSearchCaption(QStringLiteral("Executa Pesquisa"));
    setSearchEnabled(true);
}

// Runs at each change of the typed number, so it does without the strip and the disabled button of
// runSearch. The cursor goes to the first row, where a search ends on the last.
void OrderListWindow::NumPedChange()
{
    if (!bar_ || !DMTab)
        return;
    // a failed read is said, never shown as "no such order"; the list is left empty
    QList<ListedOrder> rows;
    runUserAction([&] { rows = OrderListSource::byNumber(*DMTab, descriptor(), bar_->number()); });
    const GridColumns::WidthsHeld held(ui_->DBGrid1); // a key: the columns stay as the search fitted them
    model_->setRows(std::move(rows));
    toFirstRow();
}

// Reads the situation of the current order from the tables at each call. With no current row or no
// DMTab a default SendingLine is used, which replaces what the previous order showed.
void OrderListWindow::ShowOrderSendingStatus()
{
    if (!ui_->SitPedCap)
        return;
    const ListedOrder* r = current();
    const OrderListSource::SendingLine line =
        r && DMTab ? OrderListSource::sendingLine(*DMTab, r->pedido) : OrderListSource::SendingLine{};
    // set only when it changes: a new text or colour lays the row out again
    ui_->SitPedCap->setText(line.text);
    const QString colour = line.text.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(line.colour.name());
    if (ui_->SitPedCap->styleSheet() != colour)
        ui_->SitPedCap->setStyleSheet(colour);
}

// Returning true keeps the key from the grid. Keys not handled here, and events of other objects,
// go on to StyledWindow's filter, so its own key handling still works.
bool OrderListWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // from a cell's editor (focus inside the grid) the key only ends the edit
            const QWidget* focus = QApplication::focusWidget();
            if (!focus || focus == ui_->DBGrid1 || !ui_->DBGrid1->isAncestorOf(focus))
                VerPedClick();
            // Swallowed even when no preview was opened, so the table never adds its own reaction
            // to Enter.
            return true;
        }
        // Without a bar there is no number field to go to, and Esc passes on to the base class's
        // filter.
        if (key == Qt::Key_Escape && bar_) {
            bar_->focusNumber();
            return true;
        }
        if (key == Qt::Key_Tab && gridTab())
            return true;
        if (key == Qt::Key_Delete && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier)
            && descriptor().editsInMemory) {
            deleteCurrentRow();
            return true;
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

// The row is tested before the question, so an empty list asks nothing. Only the model loses the
// row; no table is written.
void OrderListWindow::deleteCurrentRow()
{
    const int row = ui_->DBGrid1->currentIndex().row();
    if (!model_->shownRow(row) || Messages::ask(deleteRowQuestion()) != Messages::Answer::Yes)
        return;
    model_->removeShownRow(row);
    // The cursor keeps its position, now on the row that moved up. Of five rows, deleting row 1
    // leaves it on 1, and deleting row 4 gives min(4, 3) = 3. Deleting the only row gives -1 and
    // nothing is selected.
    const int next = std::min(row, model_->shownCount() - 1);
    if (next >= 0)
        ui_->DBGrid1->setCurrentIndex(model_->index(next, 0));
}

// The pointer is kept but never deleted here, so the outputs must live as long as the window may
// use them. Null is allowed: outputsChanged is then called with false, so derived windows can
// disable their buttons too.
void OrderListWindow::setOutputs(DocumentOutputs* outputs)
{
    outputs_ = outputs;
    const bool prints = outputs_ && outputs_->prints(descriptor().documentKind());
    ui_->VerPed->setEnabled(prints);
    outputsChanged(prints);
}

// Copies the rows in the order the grid shows them, so the result stays valid after the list is
// sorted, filtered or replaced.
QList<ListedOrder> OrderListWindow::shown() const
{
    QList<ListedOrder> out;
    for (int i = 0; i < model_->shownCount(); ++i)
        out << *model_->shownRow(i);
    return out;
}

// Without a current index the row is -1 and the answer is null, which the callers test before
// using the order.
const ListedOrder* OrderListWindow::current() const
{
    return model_->shownRow(ui_->DBGrid1->currentIndex().row());
}

void OrderListWindow::toggleMark(int gridRow)
{
    if (model_->toggle(gridRow) == OrderListModel::Toggle::Cancelled)
        ShowMessageForm(OrderListModel::cancelledMessage());
    // Held within the list in case the toggle leaves fewer rows shown: with gridRow 2 and two rows
    // left, the cursor goes to row 1.
    const int row = std::min(gridRow, model_->shownCount() - 1);
    if (row >= 0)
        ui_->DBGrid1->setCurrentIndex(model_->index(row, 0));
}

void OrderListWindow::SpeedButton4Click()
{
    model_->markAll(true);
    toLastRow();
}

void OrderListWindow::SpeedButton9Click()
{
    model_->markAll(false);
    toLastRow();
}

void OrderListWindow::showRows(QList<ListedOrder> rows)
{
    model_->setRows(std::move(rows));
    toLastRow();
}

void OrderListWindow::toLastRow()
{
    if (model_->shownCount() > 0)
        ui_->DBGrid1->setCurrentIndex(model_->index(model_->shownCount() - 1, 0));
}

void OrderListWindow::toFirstRow()
{
    if (model_->shownCount() > 0)
        ui_->DBGrid1->setCurrentIndex(model_->index(0, 0));
}

// With nothing marked the full list is shown again, so the user is not left in front of an empty
// grid.
bool OrderListWindow::showMarkedOnly(const QString& noneMarkedMessage)
{
    if (model_->marked().isEmpty()) {
        ShowMessageForm(noneMarkedMessage);
        model_->setMarkedOnly(false);
        toFirstRow();
        return false;
    }
    model_->setMarkedOnly(true);
    toFirstRow();
    return true;
}

void OrderListWindow::showAll()
{
    model_->setMarkedOnly(false);
    toLastRow();
}

// The tests run from left to right, so the header is reopened only with a row and DMTab at hand.
// If that fails, positionHeader has already told the user and no preview opens.
void OrderListWindow::VerPedClick()
{
    const ListedOrder* r = current();
    // the shared header follows the order looked at: the picker's callers read it afterwards
    if (!r || !DMTab || !positionHeader())
        return;
    OrderLookups::showOrder(*DMTab, outputs_, descriptor().documentKind(), r->pedido, descriptor().previewCaller);
}

// Unlike VerPedClick, it does not move the shared header; a window that needs something positioned
// first does it in `before`.
void OrderListWindow::viewCurrent(const QString& notSelected, const std::function<void(int)>& before)
{
    const ListedOrder* r = current();
    if (!r) {
        ShowMessageForm(notSelected);
        return;
    }
    // Copied before `before` runs, because that callback may change the list and the row pointer
    // could then no longer be used.
    const int number = r->pedido;
    if (!DMTab)
        return;
    if (before)
        before(number);
    OrderLookups::showOrder(*DMTab, outputs_, descriptor().documentKind(), number, descriptor().previewCaller);
}

bool OrderListWindow::positionHeader()
{
    const ListedOrder* r = current();
    if (!r || !DMTab)
        return false;
    // a header that cannot be read again is said: the callers would show nothing
    return runUserAction([&] { ReopenSharedHeader(*DMTab, r->pedido); });
}

// The window's availability is checked before the header is read, so nothing is read or reported
// when the detail cannot be shown. The number is copied ahead of positionHeader for the call that
// follows it.
void OrderListWindow::openSettlementDetail()
{
    const QString detail = QStringLiteral("TRepForDet083");
    const ListedOrder* r = current();
    if (!r || !windowRegistry().isAvailable(detail))
        return;
    const int pedido = r->pedido;
    if (positionHeader())
        OrderLookups::showSettlementDetail(pedido);
}

// The two separators after the name meet, so the text has a double space: NOME "LOJA", CIDADE
// "RECIFE", UF "PE" and CGC "1" give "Pedido: LOJA -  / RECIFE - PE - 1". When the customer cannot
// be read the caption is empty and the entry window still opens.
QString OrderListWindow::entryCaption(int customer)
{
    if (!DMTab)
        return {};
    return bestEffort("the customer in the entry window's caption", [&] {
               SharedQuery& cli = LookupReads::openCustomer(*DMTab, customer);
               return QStringLiteral("Pedido: ") + cli.text(QStringLiteral("NOME")) + QStringLiteral(" - ") + QStringLiteral(" / ")
                      + cli.text(QStringLiteral("CIDADE")) + QStringLiteral(" - ") + cli.text(QStringLiteral("UF"))
                      + QStringLiteral(" - ") + cli.text(QStringLiteral("CGC"));
           })
        .value_or(QString());
}

bool OrderListWindow::openInEntryWindow()
{
    const QString entry = QStringLiteral("TRepForDet037");
    const ListedOrder* r = current();
    // positionHeader stands last on purpose: the shared header moves only once it is known that
    // the window exists and is not open yet.
    if (!r || !windowRegistry().isAvailable(entry) || windowRegistry().instance(entry) || !positionHeader())
        return false;
    const DocumentHandOver h{r->pedido, 1, r->codigoCliente, entryCaption(r->codigoCliente)};
    // The lambda holds its own copy of the hand-over and does not depend on the row pointer. Only
    // a window that implements DocumentEntryWindow receives it; the property is set on whatever
    // window is made.
    windowRegistry().showModal(entry, [h](QWidget* w) {
        w->setProperty("PodeMinimizar", 1);
        if (auto* e = dynamic_cast<DocumentEntryWindow*>(w))
            e->setHandOver(h);
    });
    return true;
}

void OrderListWindow::showCancellation(CancellationPanel* panel)
{
    const ListedOrder* r = current();
    if (r && DMTab)
        ShowCancellationPanel(*panel, *DMTab, r->pedido);
}

void OrderListWindow::reloadCompanyOptions()
{
    if (!DMTab)
        return;
    bestEffort("the company options stay as last read", [] { LookupReads::reloadCompanyOptions(*DMTab); });
}

// The marked rows are copied before the view is restricted. The action is called even with an
// empty list, as it is the one to report NoneMarked. After Done the restriction stays, and lifting
// it is up to the caller, as both mailMarked methods do.
OrderListMailing::Outcome OrderListWindow::onMarked(
    const std::function<OrderListMailing::Outcome(const QList<ListedOrder>&)>& action)
{
    const QList<ListedOrder> marked = model_->marked();
    if (!marked.isEmpty())
        model_->setMarkedOnly(true);
    const OrderListMailing::Outcome o = action(marked);
    if (o != OrderListMailing::Outcome::Done) {
        showAll();
        if (o == OrderListMailing::Outcome::NoneMarked)
            toFirstRow();
    }
    return o;
}

OrderListMailing::Outcome OrderListWindow::mailMarked(const std::function<bool(const MailDraft&)>& open)
{
    if (!DMTab)
        return OrderListMailing::Outcome::Failed;
    OrderListMailing mailing(*DMTab, outputs_);
    // An empty `open` is not assigned, so the mailing keeps its own way of opening the e-mail.
    if (open)
        mailing.openMail = open;
    const OrderListMailing::Outcome o = onMarked([&](const QList<ListedOrder>& marked) { return mailing.sendByMail(marked); });
    showAll(); // the marks stay, the whole list shown again
    return o;
}

// The Outcome of onMarked is not passed on; the caller judges by the numbers returned. An empty
// list is the answer both when no document was mailed and when there is no DMTab.
QList<int> OrderListWindow::mailMarked(const ListMailProfile& profile, const std::function<bool(const MailDraft&)>& open)
{
    if (!DMTab)
        return {};
    ListMailBatch batch(*DMTab, outputs_, profile);
    if (open)
        batch.openMail = open;
    onMarked([&](const QList<ListedOrder>& m) { return batch.send(m); });
    showAll(); // the marks stay, the whole list shown again, on its last row
    return batch.sent();
}

// The three pointers are references to the caller's members and are filled here, so they can be
// wired only after this call. No click is connected at this point.
void OrderListWindow::addFilterRow(QGridLayout* grid, int row, QPushButton*& choose, const char* chooseName,
                                   const QString& caption, QLabel*& label, const char* labelName, QPushButton*& undo,
                                   const char* undoName)
{
    choose = FormWidgets::button(this, chooseName, caption, false);
    label = new QLabel(QString::fromLatin1(LookupFilter::kNoFilter), this);
    label->setObjectName(QLatin1String(labelName));
    undo = FormWidgets::button(this, undoName, QStringLiteral("Desfazer"), false);
    grid->addWidget(choose, row, 0);
    grid->addWidget(label, row, 1);
    grid->addWidget(undo, row, 2);
}

CancellationPanel* OrderListWindow::makeCancellationPanel()
{
    auto* panel = new CancellationPanel(this, CancellationPanel::Mode::ReadOnly);
    panel->hide();
    // With the panel itself as the receiver, the button only hides it; the same panel can be shown
    // again by showCancellation.
    connect(panel->Sair, &QPushButton::clicked, panel, &QWidget::hide);
    return panel;
}

// The returned row has no parent layout yet; the caller adds it to its own. Adding the grid here
// takes the place of placeGrid.
QBoxLayout* OrderListWindow::gridWithCancellationPanel(CancellationPanel*& panel)
{
    auto* row = new QHBoxLayout;
    panel = makeCancellationPanel();
    row->addWidget(panel);
    row->addWidget(ui_->DBGrid1, 1);
    return row;
}

void OrderListWindow::placeGrid(QBoxLayout* layout, int stretch) { layout->addWidget(ui_->DBGrid1, stretch); }

// The label comes from makeSearchBar, so this and the sending text methods below are for windows
// with the search bar.
void OrderListWindow::placeSendingLine(QBoxLayout* layout) { layout->addWidget(ui_->SitPedCap); }

// A FootButton holds either the window's own button or the name of a base one, and isBase tells
// which. The last branch is the view button, the only ListButton value left.
void OrderListWindow::placeButtons(QBoxLayout* row, const QList<FootButton>& buttons)
{
    for (const FootButton& b : buttons) {
        if (!b.isBase)
            row->addWidget(b.own);
        else if (b.base == ListButton::MarkAll)
            row->addWidget(ui_->SpeedButton4);
        else if (b.base == ListButton::UnmarkAll)
            row->addWidget(ui_->SpeedButton9);
        else
            row->addWidget(ui_->VerPed);
    }
}

// The base buttons are children of the window from the constructor on, so leaving them out of the
// footer does not make them invisible; they have to be hidden.
void OrderListWindow::hideMarkingButtons()
{
    ui_->SpeedButton4->hide();
    ui_->SpeedButton9->hide();
}

void OrderListWindow::hideSendingLine() { ui_->SitPedCap->hide(); }

void OrderListWindow::setSendingText(const QString& text) { ui_->SitPedCap->setText(text); }

void OrderListWindow::clearSendingText() { ui_->SitPedCap->clear(); }

// Holds until the next setOutputs, which sets the button again from what the outputs can print.
void OrderListWindow::setViewEnabled(bool enabled) { ui_->VerPed->setEnabled(enabled); }

bool OrderListWindow::viewEnabled() const { return ui_->VerPed->isEnabled(); }

void OrderListWindow::focusGrid() { ui_->DBGrid1->setFocus(Qt::OtherFocusReason); }

void OrderListWindow::setGridEscCloses() { conventions().setEscCloses(ui_->DBGrid1); }

void OrderListWindow::setGridEscTarget(QWidget* target) { conventions().setEscTarget(ui_->DBGrid1, target); }

bool OrderListWindow::isGrid(const QObject* o) const { return o == ui_->DBGrid1; }

void OrderListWindow::fitGridColumns() { FitGridColumns(ui_->DBGrid1); }

// The table paints its cells on the viewport, so the viewport is what has to be updated.
void OrderListWindow::repaintGrid() { ui_->DBGrid1->viewport()->update(); }

void OrderListWindow::enableGridSwipe(bool* stop) { enableSwipeScrolling(ui_->DBGrid1, stop); }

// Unlike runSearch, this leaves the grid visible beside the strip. The strip must exist, which
// takes busyIndicator in the descriptor and a search already built; the same goes for the two
// methods below.
void OrderListWindow::startProgress()
{
    ui_->Progresso->show();
    ui_->Progresso->start();
}

void OrderListWindow::advanceProgress() { ui_->Progresso->advance(); }

void OrderListWindow::stopProgress()
{
    ui_->Progresso->stop();
    ui_->Progresso->hide();
}
