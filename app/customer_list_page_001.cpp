/*
 * Runs the customer list tab: it builds the widgets, turns key presses into list actions and keeps
 * the grid's current row and the list's current row the same. buildList has to run before the key
 * handlers and syncGrid, which use the widgets it creates. Keys go from gridKey or searchFieldKey
 * to the list, and the result comes back through actOnListKey, which moves the focus, opens an
 * order or syncs the grid. Customer codes and the situation are left in the shared session.
 */
#include "app/customer_list_page_001.h"

#include "app/main_menu_001.h"
#include "app/menu_dispatch.h"
#include "app/sales_documents.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "registries/customers/customer_debts_panel.h"
#include "registries/customers/customer_group_panels.h"
#include "registries/customers/customer_notes_panel.h"
#include "ui/grid_columns.h"
#include "ui/messages.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

CustomerListPage001::CustomerListPage001(TDMTab& dm, CustomerList& list, SalesDocuments& docs,
                                         MenuDispatcher& dispatcher, QTabWidget* tabs)
    : QWidget(tabs), dm_(dm), list_(list), docs_(docs), dispatcher_(dispatcher), tabs_(tabs)
{
    TelaCliObls = new CustomerNotesPanel(dm_, *this, CustomerNotesPanel::mainWindow(), tabs);
    TelaGru = new GroupPanel(dm_, *this, tabs);
    TelaContatos = new ContactsPanel(dm_, *this, tabs);
    TelaNumCli = new NumbersPanel(dm_, *this, tabs);
    TelaDebCli2 = new CustomerDebtsPanel(dm_, *this, CustomerDebtsPanel::mainWindow(), tabs);
    // Qt shows a child widget together with its parent unless the child was hidden explicitly, so
    // without this the panels would appear with the window.
    for (QWidget* p : std::initializer_list<QWidget*>{TelaCliObls, TelaGru, TelaContatos, TelaNumCli, TelaDebCli2})
        p->hide();
    connect(TelaGru, &GroupPanel::numbersRequested, TelaNumCli, &NumbersPanel::ShowCustomerNumbers);
}

void CustomerListPage001::buildList(MainMenu001& menu)
{
    auto* cl = new QVBoxLayout(this);
    CamPes = new QLineEdit(this);
    CamPes->setObjectName(QStringLiteral("CamPes"));
    DBGridCli = new QTableView(this);
    DBGridCli->setObjectName(QStringLiteral("DBGridCli"));
    DBGridCli->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridCli->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridCli->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCli->setTabKeyNavigation(false);
    DBGridCli->verticalHeader()->hide();
    DBGridCli->setModel(list_.model());
    DBGridCli->setToolTip(QStringLiteral("F5 - Email para o cliente  /  Clique duas vezes no campo para visualiza - copiar / <ENTER> Faz pedido para o cliente posicionado"));
    // The loop reads one width per grid column, so raising kGridColumns above ten needs more
    // entries here.
    const int widths[] = {37, 255, 157, 46, 101, 101, 83, 55, 107, 378};
    for (int c = 0; c < CustomerListModel::kGridColumns; ++c)
        DBGridCli->setColumnWidth(c, widths[c]);
    GridColumns::fitOnOpening(DBGridCli); // a key narrows the rows under the widths fitted at opening
    DBGridCli->horizontalHeader()->setSectionsClickable(true);
    // A title click can leave the list on another row, so the grid is synced straight after it.
    connect(DBGridCli->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        list_.DBGridCliTitleClick(c);
        syncGrid();
    });
    connect(DBGridCli, &QTableView::doubleClicked, this, &CustomerListPage001::ShowSelectedCell);
    // Model columns from kGridColumns on are hidden from the user. This is repeated after a reset
    // because the column count may have changed; being connected after setModel, it runs once the
    // view has dealt with the reset itself.
    connect(list_.model(), &QAbstractItemModel::modelReset, this, [this] {
        for (int c = CustomerListModel::kGridColumns; c < list_.model()->columnCount(); ++c)
            DBGridCli->setColumnHidden(c, true);
    });
    // The list writes its own text into the search field here. setText emits textChanged before it
    // returns, so the flag is up just long enough to stop that text from coming back as a new
    // search. end(false) puts the caret after the text with nothing selected.
    list_.onSearchFieldSet = [this](const QString& t) {
        settingSearchField_ = true;
        CamPes->setText(t);
        CamPes->end(false);
        settingSearchField_ = false;
    };
    connect(CamPes, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Text set by the list stops here; typing, pasting, insert() and backspace() go on to the
        // search.
        if (settingSearchField_)
            return;
        list_.searchFieldChanged(t);
        syncGrid();
    });
    cl->addWidget(CamPes);
    cl->addWidget(DBGridCli, 1);

    TelaRodaPe2 = new QFrame(this);
    TelaRodaPe2->setObjectName(QStringLiteral("TelaRodaPe2"));
    auto* fl = new QHBoxLayout(TelaRodaPe2);
    fl->setContentsMargins(0, 0, 0, 0);
    for (const MenuEntry& e : menuEntries())
        if (e.place == MenuPlace::Footer)
            fl->addWidget(menu.entryButton(e, TelaRodaPe2, false));
    fl->addStretch(1);
    cl->addWidget(TelaRodaPe2);

    // the cell viewer
    TelIma = new QFrame(this);
    TelIma->setObjectName(QStringLiteral("TelIma"));
    TelIma->setFrameShape(QFrame::StyledPanel);
    TelIma->setAutoFillBackground(true);
    auto* vl = new QHBoxLayout(TelIma);
    MostraCampo = new QLineEdit(TelIma);
    MostraCampo->setObjectName(QStringLiteral("MostraCampo"));
    MostraCampo->setReadOnly(true);
    MostraCampo->setAlignment(Qt::AlignCenter);
    vl->addWidget(MostraCampo, 1);
    SpeedButton22 = new QPushButton(QStringLiteral("Retorna"), TelIma);
    SpeedButton22->setObjectName(QStringLiteral("SpeedButton22"));
    SpeedButton23 = new QPushButton(QStringLiteral("Copia"), TelIma);
    SpeedButton23->setObjectName(QStringLiteral("SpeedButton23"));
    vl->addWidget(SpeedButton22);
    vl->addWidget(SpeedButton23);
    connect(SpeedButton22, &QPushButton::clicked, this, &CustomerListPage001::SpeedButton22Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &CustomerListPage001::SpeedButton23Click);
    // The viewer is a child of the page but is in none of its layouts, so its size is set by hand
    // and ShowSelectedCell places it.
    TelIma->resize(700, 60);
    TelIma->hide();
}

// Copies the list's current row to the grid, then listens for row changes made in the grid and
// sends them back to the list. With no current row (-1) the grid's index stays as it is. Call it
// after anything that may move the list.
void CustomerListPage001::syncGrid()
{
    const int r = list_.currentRow();
    // With no current cell column() is -1, and max() turns that into column 0; otherwise the
    // user's column is kept.
    if (r >= 0)
        DBGridCli->setCurrentIndex(list_.model()->index(r, std::max(0, DBGridCli->currentIndex().column())));
    if (auto* sm = DBGridCli->selectionModel()) {
        // This method runs many times, so the previous connection is dropped first; otherwise the
        // handlers would pile up and one row change would refresh the footer several times. On the
        // first call rowChanged_ is empty and the disconnect does nothing.
        disconnect(rowChanged_);
        rowChanged_ = connect(sm, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
            list_.setCurrentRow(i.isValid() ? i.row() : -1);
            ShowCustomerSituation();
        });
    }
    ShowCustomerSituation();
}

void CustomerListPage001::ShowCustomerSituation()
{
    const CustomerList::Footer f = list_.ShowCustomerSituation();
    // Stored before the signal goes out, so a directly connected slot already finds the new
    // situation in the session.
    session().SitCli = f.SitCli;
    emit situationShown(f);
}

void CustomerListPage001::RelocateCustomer(int code)
{
    list_.RelocateCustomer(code);
    syncGrid();
}

// These names must match the branches of showPanel: a name missing there would be accepted here
// and then open nothing.
bool CustomerListPage001::hasPanel(const QString& name) const
{
    return name == QLatin1String("TelaCliObls") || name == QLatin1String("TelaGru")
           || name == QLatin1String("TelaContatos") || name == QLatin1String("TelaNumCli")
           || name == QLatin1String("TelaDebCli2");
}

void CustomerListPage001::showPanel(const QString& name)
{
    if (name == QLatin1String("TelaCliObls"))
        TelaCliObls->open();
    else if (name == QLatin1String("TelaGru"))
        TelaGru->openForCurrentCustomer();
    else if (name == QLatin1String("TelaContatos"))
        TelaContatos->ShowCustomerContacts();
    else if (name == QLatin1String("TelaNumCli"))
        TelaNumCli->ShowCustomerNumbers(list_.TakeCurrentCustomerCode());
    else if (name == QLatin1String("TelaDebCli2"))
        TelaDebCli2->open();
}

// The values are filled in by position, so their order must follow the fields of PanelCustomer.
// When ok is false the other values describe no customer.
PanelCustomer CustomerListPage001::shownCustomer()
{
    const CustomerList::Row r = list_.current();
    return {r.ok, r.code, r.nome, r.cgc, r.cidade, r.uf, r.codVen};
}

CustomerPanelFields CustomerListPage001::panelFields()
{
    Session& s = session();
    return {s.CodCli, s.CodRep, s.CicloOk};
}

// Besides returning the code it overwrites CodCliGuarda in the session, so a caller that needs an
// earlier value must keep its own copy.
int CustomerListPage001::takeCurrentCustomer()
{
    return session().CodCliGuarda = list_.TakeCurrentCustomerCode();
}

void CustomerListPage001::panelClosed(bool toGroupGrid)
{
    if (toGroupGrid && TelaGru->isVisible())
        TelaGru->DBGrid1->setFocus();
    else
        emit listFocusWanted();
}

void CustomerListPage001::checkSystemUserCnpj() { docs_.CheckSystemUserCnpj(); }

WindowRegistry& CustomerListPage001::registry() { return windowRegistry(); }

// Carries out what the list decided about a key, for both the grid and the search field. The int
// is a CustomerList::KeyResult cast by the caller.
void CustomerListPage001::actOnListKey(int result)
{
    using R = CustomerList::KeyResult;
    Session& s = session();
    switch (R(result)) {
    case R::FocusSearchField:
        CamPes->setFocus();
        // With the old text selected, the next character typed replaces it.
        CamPes->selectAll();
        break;
    case R::FocusGrid:
        emit listFocusWanted();
        break;
    case R::OpenOrder:
        s.CodCliGuarda = list_.current().code;
        ReopenAgencyRecord(dm_, s); // the agency record as it stands now
        docs_.OpenOrderForCustomer();
        break;
    case R::NoCustomer:
        ShowMessageForm(QStringLiteral("Cliente não estabelecido!!!"));
        break;
    case R::Searched:
        syncGrid();
        break;
    case R::Ignored:
        break;
    }
}

// The order of the tests matters: Tab and the function keys are taken whichever tab is in front,
// while Enter, Escape and typed characters count on the first tab alone. Returning false leaves
// the key to the grid.
bool CustomerListPage001::gridKey(QKeyEvent* k)
{
    const int key = k->key();
    if (key == Qt::Key_Tab)
        return true;
    const struct {
        int key;
        const char* handler;
    } fkeys[] = {{Qt::Key_F2, "CliClick"}, {Qt::Key_F3, "SpeedButton7Click"}, {Qt::Key_F4, "SpeedButton6Click"},
                 {Qt::Key_F7, "CarConClick"}, {Qt::Key_F8, "SpeedButton11Click"}, {Qt::Key_F9, "SpeedButton12Click"}};
    for (const auto& f : fkeys)
        if (key == f.key) {
            // Refreshes the footer and the session's SitCli first, so the handler starts from the
            // customer now current.
            ShowCustomerSituation();
            dispatcher_.run(f.handler);
            return true;
        }
    // The key counts as taken even when the e-mail window is not available.
    if (key == Qt::Key_F5) {
        const QString win = QStringLiteral("TRepForDet002");
        const QString to = list_.current().email;
        if (windowRegistry().isAvailable(win))
            windowRegistry().showModeless(win, [&](QWidget* w) { w->setProperty("edtTo", to); });
        return true;
    }
    if (key == Qt::Key_F6) {
        docs_.OpenQuoteForCustomer();
        return true;
    }
    if (tabs_->currentIndex() != 0)
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // An order window that is open but not maximised is brought back instead of asking the
        // list for an order; the key then stops here.
        QWidget* order = windowRegistry().instance(QString::fromLatin1(SalesDocuments::kOrderWindow));
        if (order && order->isVisible() && !WindowRegistry::showsMaximised(order)) {
            ShowMessageForm(QStringLiteral("Está minimizado - vou restaruar"));
            if (auto* e = dynamic_cast<DocumentEntryWindow*>(order))
                e->setPendingNumber(session().PedTra);
            // Clears the minimised bit, sets the maximised one and leaves the rest: minimised and
            // active (1 + 8) becomes maximised and active (2 + 8).
            order->setWindowState((order->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            return true;
        }
    }
    // Arrow keys carry no text, so ch stays null and they fall through to the grid. Escape,
    // Backspace and Enter are named in the test because their text is a control character, which
    // isPrint() rejects.
    const QChar ch = k->text().isEmpty() ? QChar() : k->text().at(0);
    if (key == Qt::Key_Escape || key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter
        || (!ch.isNull() && ch.isPrint())) {
        actOnListKey(int(list_.HandleCustomerListKey(key, ch, true)));
        return true;
    }
    return false;
}

// Passes false as the last argument of HandleCustomerListKey where gridKey passes true, which
// tells the list where the key was pressed.
bool CustomerListPage001::searchFieldKey(QKeyEvent* k)
{
    const int key = k->key();
    if (key == Qt::Key_Down) {
        emit listFocusWanted();
        return true;
    }
    if (key == Qt::Key_F2) {
        ShowMessageForm(QStringLiteral("VC DEVE POSICONAR O CLIENTE PARA SELECIONAR"));
        emit listFocusWanted();
        return true;
    }
    const QChar ch = k->text().isEmpty() ? QChar() : k->text().at(0);
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        actOnListKey(int(list_.HandleCustomerListKey(key, ch, false)));
        return true;
    }
    if (key == Qt::Key_Backspace) {
        // searched with the text before the field changes; then the field takes over
        actOnListKey(int(list_.HandleCustomerListKey(key, ch, false)));
        // Changes the text, which starts the search through textChanged. The key is then reported
        // as taken, or the field would delete a second character.
        CamPes->backspace();
        return true;
    }
    if (!ch.isNull() && ch.isPrint()) {
        actOnListKey(int(list_.HandleCustomerListKey(key, ch, false)));
        // Typing "a" puts "A" in the field. Returning true keeps the field from adding the "a" as
        // well.
        CamPes->insert(ch.toUpper());
        return true;
    }
    return false;
}

void CustomerListPage001::ShowSelectedCell()
{
    const QModelIndex i = DBGridCli->currentIndex();
    if (!i.isValid())
        return;
    MostraCampo->setText(i.data().toString());
    // Centred over the grid's parent, then raised, because the viewer shares that parent with the
    // grid and could otherwise lie beneath it.
    CenterPanel(DBGridCli->parentWidget(), TelIma);
    TelIma->show();
    TelIma->raise();
    MostraCampo->setFocus();
}

void CustomerListPage001::SpeedButton22Click()
{
    TelIma->hide();
    tabs_->setCurrentIndex(0);
    emit listFocusWanted();
}

// Copies the whole value whatever part is selected, then closes the viewer by the same path as the
// return button.
void CustomerListPage001::SpeedButton23Click()
{
    QGuiApplication::clipboard()->setText(MostraCampo->text());
    ShowMessageForm(QStringLiteral("TEXTO COPIADO PARA ÁREA DE TRANSFERÊNCIA"));
    SpeedButton22Click();
}
