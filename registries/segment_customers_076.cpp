/*
 * Links customers to product segments on one window with three grids over shared queries:
 * customers, segments, and the segments of the current customer. Typed keys reach the customer
 * grid through eventFilter and go to SearchKey, which collects them in the hidden Edit1 and
 * filters the loaded rows; emptying Edit1 reloads the list through Edit1Change. Tipo picks both
 * the order of the list and the column searched. A new current customer must be followed by
 * ShowCustomerSegments, because the third grid does not follow the first by itself. The two
 * buttons act on the rows the shared queries stand on, which the selection handlers keep equal to
 * the highlighted ones.
 */
#include "registries/segment_customers_076.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/text/pattern_filter.h"
#include "registries/registry_lists_store.h"
#include "registries/segments_store.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/row_list_keys.h"
#include "ui/form_widgets.h"
#include "ui/user_action.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

// The local filter on the loaded customers: the mode's column LIKE the pattern.
class CustomerFilterModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setPattern(const QString& field, const QString& pattern)
    {
        field_ = field;
        pattern_ = pattern;
        filter_ = PatternFilter(pattern); // compiled once for every row
        invalidateFilter();
    }
    // An empty pattern accepts each row, so this shows the whole loaded list without a new query.
    void lift() { setPattern({}, {}); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (pattern_.isEmpty())
            return true;
        // The cast holds because the window's constructor gives this filter a SharedQueryModel as
        // its source.
        auto* m = static_cast<SharedQueryModel*>(sourceModel());
        // The column is looked up by name for each row, since the query is reopened with different
        // SQL and positions need not stay the same. A field the result lacks hides all rows.
        const int col = m->columnOf(field_);
        if (col < 0)
            return false;
        return filter_.matches(m->index(row, col, parent).data().toString().trimmed());
    }

private:
    QString field_, pattern_;
    PatternFilter filter_;
};

namespace {
// These three arrays and Tipo share one index, so their order must change together. Tipo 2, for
// example, means field CIDADE, resting title "Cidade *" and chosen title "CIDADE". The loops below
// count to 4 by hand.
const char* const kSearchFields[] = {"CODIGO", "NOME", "CIDADE", "NOMEFAN"};
const char* const kTitles[] = {"Código *", "Nome *", "Cidade *", "NomeFan *"};
const char* const kChosen[] = {"CÓDIGO", "NOME", "CIDADE", "NOMEFAN"};
// Characters a search may contain; SearchKey drops others. The % is among them, so a user can type
// a wildcard into a code search, which gets none added.
const QString kAccepted = QStringLiteral(" %&-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz")
    + QStringLiteral("ÁÃÇÉÕáçé");

}

TRepForDet076::TRepForDet076(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet076"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    auto* title = FormWidgets::windowTitle(this, QStringLiteral("Associa ao cliente segemento(s) do produto - 076"));
    outer->addWidget(title);
    auto* body = new QHBoxLayout;
    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    auto* l1 = new QVBoxLayout(tela1);
    Label3 = new QLabel(tela1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(tela1);
    // Never shown: it holds the search text, and its textChanged signal is what updates Label3 and
    // resets the list.
    Edit1->hide();
    DBGridCli = RegistryFields::readOnlyGrid(tela1, QStringLiteral("DBGridCli"));
    cliModel_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QCli")), {}, this);
    filter_ = new CustomerFilterModel(this);
    filter_->setSourceModel(cliModel_);
    // The grid works on the filter, so its row numbers are filter rows and not rows of QCli; cells
    // must be read through filter_.
    DBGridCli->setModel(filter_);
    DBGridCli->horizontalHeader()->setSectionsClickable(true);
    l1->addWidget(Label3);
    l1->addWidget(DBGridCli, 1);
    body->addWidget(tela1, 3);

    auto* tela2 = new QWidget(this);
    tela2->setObjectName(QStringLiteral("Tela2"));
    auto* l2 = new QVBoxLayout(tela2);
    l2->addWidget(new QLabel(QStringLiteral("Seqgmentos"), tela2));
    DBGrid1 = RegistryFields::readOnlyGrid(tela2, QStringLiteral("DBGrid1"));
    segModel_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QSeg")),
                                     {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                                      {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 220}},
                                     this);
    DBGrid1->setModel(segModel_);
    l2->addWidget(DBGrid1, 1);
    l2->addWidget(new QLabel(QStringLiteral("Associado(s) ao cliente"), tela2));
    DBGrid2 = RegistryFields::readOnlyGrid(tela2, QStringLiteral("DBGrid2"));
    segCliModel_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QSegCli")),
                                        {{QStringLiteral("CODSEG"), QStringLiteral("CODSEG"), 60},
                                         {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 220}},
                                        this);
    DBGrid2->setModel(segCliModel_);
    l2->addWidget(DBGrid2, 1);
    auto* buttons = new QHBoxLayout;
    SpeedButton8 = new QPushButton(QStringLiteral("ASSOCCIA"), tela2);
    SpeedButton12 = new QPushButton(QStringLiteral("DESFAZ ASSOCIAÇÃO"), tela2);
    buttons->addWidget(SpeedButton8);
    buttons->addWidget(SpeedButton12);
    l2->addLayout(buttons);
    body->addWidget(tela2, 2);
    outer->addLayout(body, 1);

    connect(SpeedButton8, &QPushButton::clicked, this, &TRepForDet076::SpeedButton8Click);
    connect(SpeedButton12, &QPushButton::clicked, this, &TRepForDet076::SpeedButton12Click);
    connect(DBGridCli->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet076::DBGridCliTitleClick);
    connect(DBGridCli, &QTableView::clicked, this, &TRepForDet076::ShowCustomerSegments);
    connect(Edit1, &QLineEdit::textChanged, this, &TRepForDet076::Edit1Change);
    // Moves the shared query to the highlighted row, which SpeedButton8Click then reads. This grid
    // has no filter between, so grid row and query row agree. The connection must come after
    // setModel, which gives the view a new selection model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [](const QModelIndex& i) {
        if (i.isValid())
            DMTab->Q(QStringLiteral("QSeg")).seek(i.row());
    });
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [](const QModelIndex& i) {
        if (i.isValid())
            DMTab->Q(QStringLiteral("QSegCli")).seek(i.row());
    });
    resize(1100, 650);
    StyleFormOnCreate();
    DBGridCli->installEventFilter(this);
    Label3->installEventFilter(this);
}

TRepForDet076::~TRepForDet076() = default;

void TRepForDet076::showEvent(QShowEvent* event)
{
    StyledWindow::showEvent(event);
    // The lists are loaded at the first showing only; a later one keeps the rows and the search
    // mode.
    if (JaFez == 1)
        return;
    JaFez = 1;
    Par = session().Par;
    DBGridCli->setFocus(Qt::OtherFocusReason);
    Tipo = 0;
    OrderCustomerList();
    Tipo = 1; // typed text searches names while the list stays in code order
    const int col = cliModel_->columnOf(QStringLiteral("NOME"));
    if (col >= 0) {
        cliModel_->setTitle(col, QStringLiteral("NOME"));
        cliModel_->setTitleColour(col, Qt::red);
    }
    try {
        RegistryLists::OpenSegments(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    segModel_->refresh();
    if (segModel_->rowCount() > 0)
        DBGrid1->setCurrentIndex(segModel_->index(0, 0));
    ShowCustomerSegments();
}

void TRepForDet076::refreshCustomers()
{
    cliModel_->refresh();
    if (filter_->rowCount() > 0)
        DBGridCli->setCurrentIndex(filter_->index(0, 0));
}

void TRepForDet076::OrderCustomerList()
{
    // Lifted before the query is reopened, so that a pattern meant for the old rows is not applied
    // to the new ones.
    filter_->lift();
    try {
        DMTab->Q(QStringLiteral("QCli")).open(Segments::CustomerListSql(Tipo));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshCustomers();
}

int TRepForDet076::currentCustomer() const
{
    const QModelIndex i = DBGridCli->currentIndex();
    const int col = cliModel_->columnOf(QStringLiteral("CODIGO"));
    if (!i.isValid() || col < 0)
        return 0;
    // The column number comes from the source model but is valid on the filter too, because the
    // filter drops rows and leaves columns alone. The row is already the filter's.
    return filter_->index(i.row(), col).data().toInt();
}

// Reloads the third grid for the current customer, with code 0 when there is none. It also moves
// both segment grids: the last association and the first segment become current, so a caller that
// wants to keep the place in DBGrid1 must not use it.
void TRepForDet076::ShowCustomerSegments()
{
    try {
        Segments::ShowCustomerSegments(*DMTab, currentCustomer());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    segCliModel_->refresh();
    const int last = segCliModel_->rowCount() - 1;
    if (last >= 0)
        DBGrid2->setCurrentIndex(segCliModel_->index(last, 0));
    if (segModel_->rowCount() > 0)
        DBGrid1->setCurrentIndex(segModel_->index(0, 0));
}

// Puts the four searchable columns back to their resting titles in dark blue, skipping those the
// result lacks. Callers mark the chosen column afterwards, or this would wipe the mark.
void TRepForDet076::resetTitles()
{
    for (int i = 0; i < 4; ++i) {
        const int col = cliModel_->columnOf(QLatin1String(kSearchFields[i]));
        if (col >= 0) {
            cliModel_->setTitle(col, QString::fromUtf8(kTitles[i]));
            cliModel_->setTitleColour(col, QColor(Qt::darkBlue));
        }
    }
}

void TRepForDet076::DBGridCliTitleClick(int column)
{
    // Clearing runs Edit1Change at once, still with the previous CampoT; the clicked column is
    // taken only below, and the list is then opened again in its order.
    if (!Edit1->text().isEmpty())
        Edit1->clear(); // lifts the search and reloads the list
    const QString field = cliModel_->columns().value(column).field;
    CampoT = field;
    resetTitles();
    // A title outside the four search fields matches nothing and leaves Tipo, and so the order and
    // search column, as it was.
    for (int i = 0; i < 4; ++i)
        if (field.compare(QLatin1String(kSearchFields[i]), Qt::CaseInsensitive) == 0)
            Tipo = i;
    OrderCustomerList();
    const int col = cliModel_->columnOf(QLatin1String(kSearchFields[Tipo]));
    if (col >= 0) {
        cliModel_->setTitle(col, QString::fromUtf8(kChosen[Tipo]));
        cliModel_->setTitleColour(col, Qt::red);
    }
    ShowCustomerSegments();
}

void TRepForDet076::SearchKey(int key, const QString& text)
{
    QString t = Edit1->text();
    if (key == Qt::Key_Backspace) {
        // Backspace on an empty search does nothing: the text stays equal, so textChanged is not
        // emitted and no reload happens.
        t.chop(1);
    } else if (text.size() == 1 && kAccepted.contains(text.at(0))) {
        const QChar c = text.at(0);
        t.append(c >= u'a' && c <= u'z' ? c.toUpper() : c);
    } else {
        return;
    }
    // Edit1Change runs inside this call. It must come before the pattern is set below, since a
    // reset there lifts the filter.
    Edit1->setText(t);
    if (t.isEmpty())
        return; // the reset has run
    const QString upper = t.toUpper();
    // A code must match as typed, other columns anywhere in the text: "12" stays "12" with Tipo 0,
    // while "silva" becomes "%SILVA%" with Tipo 1.
    const QString pattern = Tipo == 0 ? upper : u'%' + upper + u'%';
    if (JaFezSql == 0) {
        // The first search takes every customer, of every situation, as the list to filter.
        try {
            DMTab->Q(QStringLiteral("QCli")).open(Segments::AllCustomersSql());
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
        cliModel_->refresh();
        JaFezSql = 1;
    }
    filter_->setPattern(Segments::SearchColumn(Tipo), pattern);
    if (filter_->rowCount() > 0)
        DBGridCli->setCurrentIndex(filter_->index(0, 0));
    ShowCustomerSegments();
}

void TRepForDet076::Edit1Change()
{
    const QString t = Edit1->text();
    Label3->setText(t);
    // Longer text only updates the label; the filtering itself is done by SearchKey. A lone space
    // counts as empty here.
    if (!t.isEmpty() && t != QLatin1String(" "))
        return;
    Label3->clear();
    // Lets the cleared label repaint before the query runs, while keys and clicks wait, so no new
    // search can start in the middle of the reset.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    resetTitles();
    // Before the first title click CampoT is empty, nothing matches, and Tipo keeps its value.
    for (int i = 0; i < 4; ++i)
        if (CampoT.compare(QLatin1String(kSearchFields[i]), Qt::CaseInsensitive) == 0)
            Tipo = i;
    OrderCustomerList();
    const int col = cliModel_->columnOf(QLatin1String(kSearchFields[Tipo]));
    if (col >= 0 && !CampoT.isEmpty()) {
        cliModel_->setTitle(col, QString::fromUtf8(kChosen[Tipo]));
        cliModel_->setTitleColour(col, QColor(Qt::gray));
    }
}

void TRepForDet076::SpeedButton8Click()
{
    const int customer = currentCustomer();
    SharedQuery& seg = DMTab->Q(QStringLiteral("QSeg"));
    if (customer == 0 || !seg.hasRow())
        return;
    try {
        const auto r = Segments::Associate(*DMTab, customer, seg.integer(QStringLiteral("CODIGO")),
                                           seg.text(QStringLiteral("DESCRICAO")));
        if (r == Segments::AssociateResult::AlreadyThere) {
            ShowMessageForm(QStringLiteral("JÁ LANÇADO !!"));
            DBGridCli->setFocus(Qt::OtherFocusReason);
            ShowCustomerSegments();
            return;
        }
        // Taken before the grids are touched. With five segments, index 4 gives 5, which is past
        // the end, so row 0 is chosen below. ShowCustomerSegments is not called on this path
        // because it would put DBGrid1 back on its first row.
        const int next = seg.rowIndex() + 1;
        Segments::ShowCustomerSegments(*DMTab, customer);
        segCliModel_->refresh();
        if (segCliModel_->rowCount() > 0)
            DBGrid2->setCurrentIndex(segCliModel_->index(segCliModel_->rowCount() - 1, 0));
        // Ready for the next click: the following segment, or the first after the last.
        DBGrid1->setCurrentIndex(segModel_->index(next < segModel_->rowCount() ? next : 0, 0));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet076::SpeedButton12Click()
{
    const int customer = currentCustomer();
    const SharedQuery& sc = DMTab->Q(QStringLiteral("QSegCli"));
    // Without a customer or an association nothing is removed, yet the grid is still reloaded and
    // the focus still returns to the customers.
    if (customer != 0 && sc.hasRow()) {
        runUserAction([&] {
            Segments::Dissociate(*DMTab, customer, sc.integer(QStringLiteral("CODSEG")));
        });
    }
    ShowCustomerSegments();
    DBGridCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet076::closeEvent(QCloseEvent* event)
{
    // If the same window is shown again, showEvent skips its reload, and a filter left on would
    // still hide customers.
    filter_->lift();
    StyledWindow::closeEvent(event);
}

bool TRepForDet076::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label3 && event->type() == QEvent::MouseButtonPress) {
        DBGridCli->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == DBGridCli) {
        if (event->type() == QEvent::FocusIn)
            ShowCustomerSegments();
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Escape) {
                close();
                return true;
            }
            if (k->key() == Qt::Key_Backspace || (k->text().size() == 1 && k->text().at(0).isPrint())) {
                SearchKey(k->key(), k->text());
                // The key is consumed even when SearchKey rejects the character, so the table's
                // own type-to-find never moves the row.
                return true;
            }
        }
        // Handled on release because at the press this filter runs before the grid does, when the
        // old row is still current.
        if (event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (RowListKeys::movesRow(key))
                ShowCustomerSegments();
        }
    }
    return StyledWindow::eventFilter(watched, event);
}
