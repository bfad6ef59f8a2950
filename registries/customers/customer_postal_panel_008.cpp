/*
 * Lets the user find an address by postal code or by street and hands the chosen row to its owner.
 * Both searches fill the shared query QCEP, refreshList() re-reads it into the grid, and
 * chosenAddress() turns the grid's current row into column values. The two buttons only emit
 * signals; what follows is left to the receiver. chosenAddress() has to come before closeList(),
 * which closes the query it reads.
 */
#include "registries/customers/customer_postal_panel_008.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/customers/postal_codes.h"
#include "ui/floating_panel.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

CustomerPostalPanel::CustomerPostalPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TelaCep"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* cepLay = new QVBoxLayout(this);
    auto* cepTop = new QHBoxLayout;
    UFQuib = new QComboBox(this);
    UFQuib->setObjectName(QStringLiteral("UFQuib"));
    UFQuib->addItems(CustomerPostalCodes::states());
    EditCep = new QLineEdit(this);
    EditCep->setObjectName(QStringLiteral("EditCep"));
    EditCep->setMaxLength(10);
    EditLogradouro = RegistryFields::caseEdit(this, QStringLiteral("EditLogradouro"), 80);
    cepTop->addWidget(new QLabel(QStringLiteral("Escolha a U.F."), this));
    cepTop->addWidget(UFQuib);
    cepTop->addWidget(new QLabel(QStringLiteral("C.e.p."), this));
    cepTop->addWidget(EditCep);
    cepTop->addWidget(new QLabel(QStringLiteral("Endereço"), this));
    cepTop->addWidget(EditLogradouro, 1);
    cepLay->addLayout(cepTop);
    GridCep = new QTableView(this);
    GridCep->setObjectName(QStringLiteral("DBGridCep"));
    GridCep->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridCep->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCep->verticalHeader()->hide();
    model_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QCEP")),
                                  {{QStringLiteral("CEP"), QStringLiteral("CEP"), 80},
                                   {QStringLiteral("TIPOLOGRADOURO"), QStringLiteral("TIPO LOG."), 60},
                                   {QStringLiteral("LOGRADOURO"), QStringLiteral("LOGRADOURO"), 240},
                                   {QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"), 140},
                                   {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 140},
                                   {QStringLiteral("UF"), QStringLiteral("UF"), 30}},
                                  this);
    GridCep->setModel(model_);
    cepLay->addWidget(GridCep, 1);
    auto* cepButtons = new QHBoxLayout;
    Transfere = new QPushButton(QStringLiteral("TRANSFERE"), this);
    Transfere->setObjectName(QStringLiteral("SpeedButton19"));
    auto* fecha = new QPushButton(QStringLiteral("FECHA"), this);
    fecha->setObjectName(QStringLiteral("SpeedButton23"));
    cepButtons->addWidget(Transfere);
    cepButtons->addWidget(fecha);
    cepLay->addLayout(cepButtons);
    connect(Transfere, &QPushButton::clicked, this, &CustomerPostalPanel::transferRequested);
    connect(fecha, &QPushButton::clicked, this, &CustomerPostalPanel::closeRequested);
    // Qt emits editingFinished on Enter as well as when the focus leaves, so a search can also
    // start with the focus still in the field.
    connect(EditCep, &QLineEdit::editingFinished, this, &CustomerPostalPanel::EditCepExit);
    connect(EditLogradouro, &QLineEdit::editingFinished, this, &CustomerPostalPanel::EditLogradouroExit);
    // Without this the panel would appear together with its parent; it stays hidden until open().
    hide();
}

void CustomerPostalPanel::open(const QString& state, const QPoint& at, const QSize& size, bool onCep)
{
    // findText() gives -1 for a state that isn't listed; the combo then keeps the choice it had.
    if (const int i = UFQuib->findText(state); i >= 0)
        UFQuib->setCurrentIndex(i);
    resize(size);
    // The cast gives both branches of the conditional one type, since QLineEdit* and QComboBox*
    // don't convert to each other.
    FloatingPanel::open(this, at, onCep ? static_cast<QWidget*>(EditCep) : UFQuib);
}

void CustomerPostalPanel::refreshList()
{
    model_->refresh();
    // Selecting the first row also makes it current, so a transfer works without a click in the
    // list.
    if (model_->rowCount() > 0)
        GridCep->selectRow(0);
}

void CustomerPostalPanel::EditCepExit()
{
    try {
        CustomerPostalCodes::searchByCode(*DMTab, EditCep->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reached after a failed search too, so the grid shows what QCEP holds once the error has been
    // told.
    refreshList();
}

void CustomerPostalPanel::EditLogradouroExit()
{
    try {
        // The chosen state takes part in this search only; the one by code passes just the text of
        // EditCep.
        CustomerPostalCodes::searchByStreet(*DMTab, UFQuib->currentText(), EditLogradouro->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList();
}

QMap<QString, QString> CustomerPostalPanel::chosenAddress()
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QCEP"));
    // The shared query's own position need not match the grid, so it is moved to the grid's
    // current row first. With no current row it stays where it stands.
    if (GridCep->currentIndex().isValid())
        q.seek(GridCep->currentIndex().row());
    QMap<QString, QString> values;
    try {
        values = CustomerPostalCodes::transferValues(*DMTab);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    return values;
}

void CustomerPostalPanel::closeList()
{
    // Closed before the refresh, so that the model finds no rows to show.
    DMTab->Q(QStringLiteral("QCEP")).close();
    model_->refresh();
    hide();
}
