/*
 * Keeps the code under which a customer is known at each company. Picking a customer lists that
 * customer's codes and reopens the companies; double-clicking a company narrows the codes to that
 * pair and moves to the entry field, from which a code is saved. The company grid shows the shared
 * QRep query, and moving in the grid moves the query's current row, so currentCompany() asks the
 * query and not the grid. Customer and company code 0 stand for "none" throughout.
 */
#include "registries/customers/company_codes_114.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/customers/customer_store.h"
#include "registries/registry_lists_store.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/row_list_keys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet114::TRepForDet114(QWidget* parent)
    : CustomerMarkWindow(LookupSearchText::defaultAccepted(), parent), customers_(*DMTab), store_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet114"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(buildTop(QStringLiteral("Associa clientes ao código das empresas - 114"), nullptr));
    outer->addWidget(buildListPage(), 1);
    resize(1100, 660);
    StyleFormOnCreate();
    // The two lines need NumCliRep and DBGridRep, which buildListPage() creates. Enter in the code
    // field only moves to the save button, so saving takes a further press; Escape goes back to
    // the companies.
    conventions().setEnterAction(NumCliRep, [this] { GraCapItem->setFocus(Qt::OtherFocusReason); });
    conventions().setEscTarget(NumCliRep, DBGridRep);
}

// The customers over the companies and the customer's codes at them.
QWidget* TRepForDet114::buildListPage()
{
    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    auto* lay = new QVBoxLayout(tela1);
    lay->addWidget(buildList(tela1, customers_,
                             {{1, QStringLiteral("Cod."), 60}, {2, QStringLiteral("NOME"), 280},
                              {3, QStringLiteral("NOMEFAN"), 180}, {4, QStringLiteral("CIDADE"), 140},
                              {5, QStringLiteral("TELEFONE"), 110}, {6, QStringLiteral("CGC"), 130}}),
                   3);
    // Clicks cover the mouse only; moving by keyboard is picked up in eventFilter().
    connect(DBGridCli, &QTableView::clicked, this, &TRepForDet114::LoadCustomerCodes);
    lay->addLayout(buildCodesPanel(tela1), 2);
    return tela1;
}

// The companies, the customer's codes and the entry of a code.
QLayout* TRepForDet114::buildCodesPanel(QWidget* tela1)
{
    auto* lower = new QHBoxLayout;
    DBGridRep = RegistryFields::readOnlyGrid(tela1, QStringLiteral("DBGridRep"));
    DBGridRep->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reps_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QRep")),
                                 {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                                  {QStringLiteral("NOME"), QStringLiteral("NOME"), 200},
                                  {QStringLiteral("NOMEFANTASIA"), QStringLiteral("NOMEFANTASIA"), 150}},
                                 this);
    DBGridRep->setModel(reps_);
    lower->addWidget(DBGridRep, 2);
    auto* right = new QVBoxLayout;
    NomCli = new QLabel(QStringLiteral("Sem Assoc."), tela1);
    NomCli->setObjectName(QStringLiteral("NomCli"));
    NomRep = new QLabel(QStringLiteral("Sem assoc."), tela1);
    NomRep->setObjectName(QStringLiteral("NomRep"));
    right->addWidget(NomCli);
    right->addWidget(NomRep);
    DBGridNumCli = RegistryFields::readOnlyGrid(tela1, QStringLiteral("DBGridNumCli"));
    codes_ = new QStandardItemModel(0, 2, this);
    codes_->setHorizontalHeaderLabels({QStringLiteral("Cod.Rep."), QStringLiteral("Cliente na repres.")});
    DBGridNumCli->setModel(codes_);
    right->addWidget(DBGridNumCli, 1);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Cód.da Repres."), tela1));
    NumCliRep = new QLineEdit(tela1);
    NumCliRep->setObjectName(QStringLiteral("NumCliRep"));
    entry->addWidget(NumCliRep, 1);
    GraCapItem = new QPushButton(QStringLiteral("Grava num."), tela1);
    SpeedButton10 = new QPushButton(QStringLiteral("Deleta"), tela1);
    SpeedButton10->setStyleSheet(QStringLiteral("color: red;"));
    entry->addWidget(GraCapItem);
    entry->addWidget(SpeedButton10);
    right->addLayout(entry);
    lower->addLayout(right, 2);
    connect(DBGridRep, &QTableView::doubleClicked, this, &TRepForDet114::ChooseCompany);
    // setModel() gives the view a new selection model, so this connection has to come after it. An
    // invalid index, as when the grid loses its current row, leaves the query where it stands.
    connect(DBGridRep->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& i) {
                if (i.isValid())
                    DMTab->Q(QStringLiteral("QRep")).seek(i.row());
            });
    connect(GraCapItem, &QPushButton::clicked, this, &TRepForDet114::GravaNum);
    connect(SpeedButton10, &QPushButton::clicked, this, &TRepForDet114::Deleta);
    DBGridRep->installEventFilter(this);
    return lower;
}

TRepForDet114::~TRepForDet114() = default;

// The row is checked against the list as well as the index, because the list may have become
// shorter than the row the grid still points to. The result is 0 when no customer can be told.
int TRepForDet114::currentCustomer() const
{
    const QModelIndex i = DBGridCli->currentIndex();
    return i.isValid() && i.row() < customers_.count() ? customers_.at(i.row()).codigo : 0;
}

int TRepForDet114::currentCompany() const
{
    const SharedQuery& q = DMTab->Q(QStringLiteral("QRep"));
    return q.hasRow() ? q.integer(QStringLiteral("CODIGO")) : 0;
}

// Stands on the customer with the given code, or on the first row when the code is 0 or not in the
// list. With an empty list no row is set, and LoadCustomerCodes() returns at once because the
// customer is 0.
void TRepForDet114::refresh(int standOnCode)
{
    model_->reset();
    int at = standOnCode != 0 ? customers_.indexOfCode(standOnCode) : -1;
    if (at < 0)
        at = 0;
    if (at < customers_.count())
        DBGridCli->setCurrentIndex(model_->index(at, 0));
    LoadCustomerCodes();
}

void TRepForDet114::readFirstList() { customers_.read(CustomerMarkList::Source::Active, 0, CliTra); }

void TRepForDet114::showCodes(int customer, int company)
{
    // The old rows go before the read, so a read that throws leaves an empty grid and not another
    // customer's codes.
    codes_->removeRows(0, codes_->rowCount());
    for (const auto& c : store_.codesOf(customer, company)) {
        auto* a = new QStandardItem(QString::number(c.codigoRepres));
        auto* b = new QStandardItem(c.cliente);
        a->setEditable(false);
        b->setEditable(false);
        codes_->appendRow({a, b});
    }
    // Standing on the first row gives Deleta() a row to act on without a click.
    if (codes_->rowCount() > 0)
        DBGridNumCli->setCurrentIndex(codes_->index(0, 0));
}

void TRepForDet114::LoadCustomerCodes()
{
    const int customer = currentCustomer();
    if (customer == 0)
        return;
    try {
        showCodes(customer, 0);
        // The query is reopened before the model refreshes from it, and only then is a row chosen;
        // choosing it also moves QRep through the selection connection.
        SharedQuery& rep = RegistryLists::OpenCompanies(*DMTab);
        reps_->refresh();
        if (rep.hasRow())
            DBGridRep->setCurrentIndex(reps_->index(0, 0));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The customer was checked above to be other than 0, so the current row is within the list.
    NomCli->setText(customers_.at(DBGridCli->currentIndex().row()).text[2]);
    // The name stays blank until a company is double-clicked, although QRep may already stand on
    // the first one, which GravaNum() would use.
    NomRep->setText(QStringLiteral("  "));
}

// The first press of the double-click has already made the row current and moved QRep to it, so
// the query gives the name and code of the company clicked.
void TRepForDet114::ChooseCompany()
{
    const SharedQuery& rep = DMTab->Q(QStringLiteral("QRep"));
    NomRep->setText(rep.text(QStringLiteral("NOME")));
    try {
        showCodes(currentCustomer(), currentCompany());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    NumCliRep->setFocus(Qt::OtherFocusReason);
}

// Saves the typed code for the current customer and QRep's current company, and does nothing when
// either is missing.
void TRepForDet114::GravaNum()
{
    const int customer = currentCustomer();
    const int company = currentCompany();
    if (customer == 0 || company == 0)
        return;
    QString replaced;
    bool had = false;
    if (!tellCustomerFailure([&] {
            // Asked before saving: afterwards the pair would have a code in any case, and a
            // replacement could not be told from a first entry.
            had = !store_.codesOf(customer, company).isEmpty();
            store_.save(company, customer, NumCliRep->text(), &replaced);
        }))
        return;
    // The message comes after the save and reports the code that save() put into replaced; it does
    // not ask for consent.
    if (had)
        ShowMessageForm(QStringLiteral("CODIOG JÁ LANÇADO - ") + replaced);
    showCodes(customer, company);
}

void TRepForDet114::Deleta()
{
    const QModelIndex i = DBGridNumCli->currentIndex();
    if (!i.isValid())
        return;
    // The company comes from the chosen code's own row, not from QRep, because the list can hold
    // codes of companies other than the current one.
    const int company = codes_->item(i.row(), 0)->text().toInt();
    const int customer = currentCustomer();
    try {
        store_.remove(company, customer);
        // Company 0 brings back the customer's wider list, even if it was narrowed to one company
        // before.
        showCodes(customer, 0);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    DBGridCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet114::searchLabelFocused()
{
    ShowMessageForm(QStringLiteral("DIGITE A PESQUISA NA PRÓPRIA GRADE DOS DADOS DO CLIENTE"));
}

bool TRepForDet114::eventFilter(QObject* watched, QEvent* event)
{
    // Completes the way back by Escape: from the code field to the companies, and from there to
    // the customers. Returning true ends the key here, so the base class doesn't see it.
    if (watched == DBGridRep && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        DBGridCli->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // The release is used because at the press the grid has not moved yet, and the codes of the
    // row being left would be loaded. The event still goes on to the base class.
    if (watched == DBGridCli && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (RowListKeys::movesRow(key))
            LoadCustomerCodes();
    }
    return CustomerMarkWindow::eventFilter(watched, event);
}
