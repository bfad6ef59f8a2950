/*
 * Shows a look-up list over a shared query and narrows it as the user types. A key caught by
 * eventFilter() goes through HandleSearchKey() into the search text; RunLookupSearch() then
 * reopens the query and refreshList() brings the view into line. The query's current row is the
 * shared state: moving in the list seeks it, and choice() reads it while the window is visible.
 * PorDBG tells where the key was typed and has to be set before the key is handled. Closing copies
 * the current record, so leaving with Esc also leaves a choice.
 */
#include "ui/lookup_window.h"
#include "ui/lookup_window_p.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "ui/grid_columns.h"
#include "ui/lookup_frame.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// search_ reads d_.accepted, not the parameter, which has been moved from by then. This relies on
// d_ being declared before search_ in the class.
LookupWindow::LookupWindow(LookupDescriptor descriptor, QWidget* parent)
    : StyledWindow(parent), ui_(std::make_unique<Controls>()), d_(std::move(descriptor)), search_(d_.accepted)
{
    search_.cedillaAsTyped = d_.cedillaAsTyped;
    setObjectName(d_.windowName);
    setWindowTitle(QStringLiteral("KalumetQuib"));
    column_ = d_.searchColumn;
    exact_ = d_.searchExact;
    numeric_ = d_.searchNumeric;
    Tipo = exact_ ? 0 : 1;

    const LookupFrame frame = LookupFrame::build(this, d_.title, d_.listName);
    ui_->TitleLabel = frame.title;
    ui_->CamPes = frame.search;
    // With the field read-only and out of the focus chain, typing goes to the list, and
    // followTyped() copies the text up here for display.
    if (d_.typedInList) {
        ui_->CamPes->setReadOnly(true);
        ui_->CamPes->setFocusPolicy(Qt::NoFocus);
    }
    ui_->Edit1 = frame.edit1;
    ui_->Lista = frame.list;
    ui_->Seleciona = frame.choose;
    ui_->Lista->setSortingEnabled(false);
    if (d_.listTakesSwipe)
        ui_->Lista->grabGesture(Qt::SwipeGesture);
    QList<SharedQueryModel::Column> cols;
    for (const auto& c : d_.columns)
        cols.append({c.field, c.title, c.width});
    model_ = new SharedQueryModel(query(), cols, this);
    model_->setHiddenFields(d_.hiddenColumns);
    model_->setReadInSteps(true);
    ui_->Lista->setModel(model_);
    for (int c = 0; c < cols.size(); ++c)
        if (cols.at(c).width > 0)
            ui_->Lista->setColumnWidth(c, cols.at(c).width);
    // names as wide as they are ("JOSÉ ..." is no name), titles never cut: measured when the
    // list opens, not at each key
    GridColumns::fitOnOpening(ui_->Lista);

    // Connected after setModel(), because setting a model gives the view a new selection model and
    // an earlier connection would stay on the old one. The seek keeps the query on the row the
    // user sees, which is the row choice() returns.
    connect(ui_->Lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && !loading_)
                    query().seek(current.row());
            });
    connect(ui_->Lista, &QTableView::doubleClicked, this, [this] {
        PorDBG = 1;
        Choose();
    });
    connect(ui_->Lista->horizontalHeader(), &QHeaderView::sectionClicked, this, &LookupWindow::ChooseSearchColumn);
    connect(ui_->Seleciona, &QPushButton::clicked, this, &LookupWindow::Choose);
    connect(ui_->Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    resize(900, 600);

    WindowStyle style;
    style.refuseMinimise = d_.refuseMinimise;
    style.restingColour = bgrColour(Colours::RestingSearch); // the search field's resting colour
    StyleFormOnCreate(style);
    // After the conventions, so the search keys are seen first (Enter chooses, not moves on).
    ui_->CamPes->installEventFilter(this);
    ui_->Lista->installEventFilter(this);
}

LookupWindow::~LookupWindow() = default;

SharedQuery& LookupWindow::query() const { return DMTab->Q(d_.queryName); }

// The active filter applies to the opening list, but to searches only with activeFilterInSearch.
// Without it, typing can bring up inactive rows that the opening list left out. The company
// condition applies to both; a null company means no restriction.
QList<LookupCondition> LookupWindow::conditions(bool searching) const
{
    QList<LookupCondition> out;
    if (!d_.activeColumn.isEmpty() && !includeInactive() && (!searching || d_.activeFilterInSearch))
        out.append({d_.activeColumn, d_.activeValue, false});
    if (!d_.companyColumn.isEmpty() && Company.isValid() && !Company.isNull())
        out.append({d_.companyColumn, Company, false});
    return out;
}

void LookupWindow::refreshList()
{
    model_->refresh();
    // Setting the current index fires currentRowChanged, whose handler would seek the query to the
    // row it already stands on; the flag suppresses that. A negative row index, as with no current
    // row, selects nothing.
    loading_ = true;
    const int row = query().rowIndex();
    if (row >= 0)
        ui_->Lista->setCurrentIndex(model_->index(row, 0));
    loading_ = false;
}

void LookupWindow::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    // Opening happens at the first show only; showing the window again keeps its rows, position
    // and search text.
    if (JaFez == 1)
        return;
    JaFez = 1;
    Par = session().Par;
    try {
        OpenLookupList(query(), d_.table, d_.displayOrder, conditions(false) + openingConditions());
        if (d_.firstRowCurrent)
            query().first();
        // Comes after first(), so that a requested position replaces the first row as the current
        // one.
        if (PositionOn.isValid() && !PositionOn.isNull() && !d_.columns.isEmpty())
            query().locate(d_.columns.first().field, PositionOn);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reached after a database error too, so the view follows the query whether or not it opened.
    // FirstActivation() then finds the list already refreshed.
    refreshList();
    FirstActivation();
    ui_->Lista->setFocus(Qt::OtherFocusReason);
    RoundEditCorners(findChild<QWidget*>(QStringLiteral("Tela1")));
}

void LookupWindow::RunLookupSearch(const QString& text)
{
    try {
        // An empty text goes back to the ordered list, but without openingConditions(), so it can
        // show more rows than the window opened with. A single blank is not empty and searches for
        // "% %".
        if (text.isEmpty())
            OpenLookupList(query(), d_.table, d_.displayOrder, conditions(true));
        else
            FindRecordsLike(query(), d_.table, column_, text, exact_, conditions(true), numeric_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList();
}

void LookupWindow::HandleSearchKey(int key, const QString& text)
{
    Key2 = key;
    // When the text differs, setting Edit1 runs Edit1Change() inside this call, so SearchCleared()
    // comes before the new search. Backspace on an empty text leaves Edit1 unchanged but still
    // reopens the list.
    switch (search_.keyInFields(key, text, PorDBG == 1, ui_->Edit1, ui_->CamPes)) {
    case LookupSearchText::Outcome::Changed:
        RunLookupSearch(search_.text());
        break;
    case LookupSearchText::Outcome::ToSearchField:
        Key2 = 0;
        break;
    case LookupSearchText::Outcome::Choose:
        Choose();
        break;
    case LookupSearchText::Outcome::Ignored:
        break;
    }
}

void LookupWindow::Edit1Change()
{
    if (LookupSearchText::followTyped(ui_->Edit1, ui_->CamPes, PorDBG == 1))
        SearchCleared();
}

void LookupWindow::ChooseSearchColumn(int column)
{
    if (!d_.titleChoosesColumn || column < 0 || column >= d_.columns.size())
        return;
    const LookupDescriptor::Column& c = d_.columns.at(column);
    if (!c.searchable)
        return;
    // Titles back to their captions, the chosen one by its name in red.
    for (int i = 0; i < d_.columns.size(); ++i) {
        model_->setTitle(i, d_.columns.at(i).title);
        model_->setTitleColour(i, QColor());
    }
    // Without a chosenTitle, "Nome *" loses its two-character mark and becomes "NOME".
    QString name = c.title;
    if (name.endsWith(QStringLiteral(" *")))
        name.chop(2);
    model_->setTitle(column, c.chosenTitle.isEmpty() ? name.toUpper() : c.chosenTitle);
    model_->setTitleColour(column, Qt::red);
    CampoT = c.field;
    column_ = c.field;
    exact_ = c.exact;
    numeric_ = c.numeric;
    Tipo = exact_ ? 0 : 1;
    // A new column starts a new text; the rows stay until the next key.
    search_.clear();
    PorDBG = 0;
    ui_->Edit1->clear();
    ui_->CamPes->clear();
}

// Once closing has begun or the window is hidden, the saved copy answers, because the shared query
// may since have been moved or reopened elsewhere.
QSqlRecord LookupWindow::choice() const
{
    if (closing_ || !isVisible())
        return choice_;
    return query().record();
}

bool LookupWindow::hasChoice() const { return !choice().isEmpty(); }

void LookupWindow::keepChoice() { choice_ = query().record(); }

void LookupWindow::Choose()
{
    keepChoice();
    // In the staying mode the record goes out by signal and the list remains open for further
    // choices; otherwise closeEvent() finishes the job.
    if (!CloseOnChoice) {
        emit chosen(choice_);
        return;
    }
    close();
}

void LookupWindow::closeEvent(QCloseEvent* event)
{
    keepChoice();
    // Set before the base class handles the event, so code running from there that asks for
    // choice() gets the saved record.
    closing_ = true;
    StyledWindow::closeEvent(event);
}

bool LookupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Stands ahead of the modifier test and the general list keys, otherwise Esc would move the
    // focus to the search field.
    if (d_.escapeInListCloses && watched == ui_->Lista && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (event->type() == QEvent::KeyPress && (watched == ui_->CamPes || watched == ui_->Lista)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int key = k->key();
            if (watched == ui_->CamPes) {
                if (key == Qt::Key_Escape) {
                    close();
                    return true;
                }
                if (key == Qt::Key_Down) {
                    ui_->Lista->setFocus(Qt::OtherFocusReason);
                    return true;
                }
                // followTyped() writes to the search field when this is 1. Since the field also
                // receives the key itself, a stale 1 would make a typed "A" appear twice.
                PorDBG = 0;
                HandleSearchKey(key, k->text());
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    return true;
                return false; // the field shows the key too
            }
            // In the list: text keys search, navigation keys move the row.
            if (LookupSearchText::isListSearchKey(*k)) {
                // Makes Esc lead to the search field and has the typed text mirrored there. The
                // key is then consumed, so the table does not act on it as well.
                PorDBG = 1;
                HandleSearchKey(key, k->text());
                return true;
            }
        }
    }
    return StyledWindow::eventFilter(watched, event);
}
