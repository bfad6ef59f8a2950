/*
 * Lets the user find a customer's instalments by company and invoice, settle one in a floating
 * panel, or settle or reverse many from a sheet. Most of the flow hangs on focus: eventFilter()
 * turns entering and leaving a field into the matching Entered, Left or Changed call. Company 0
 * sends a search to the posted invoices, and picking one fills in the company. ChooseInstalment()
 * loads the panel and stores its identity in the panel members, which EfetivaClick() and the rate
 * and seller writes rely on. PorExc is 1 while the window works from a sheet and switches off
 * several of the interactive rules.
 */
#include "finance/debt_settlement_079.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/debt_sheet_run.h"
#include "finance/posting_numbers.h"
#include "finance/sheet_run_panel.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/shared_header_query.h"
#include "registries/company_code_field.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/keyed_rows_model.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/window_fit.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Registry names of the seller lookup and the order detail; both are checked with isAvailable()
// before being opened.
const QString kSellerLookup079 = QStringLiteral("TRepForDet009");
const QString kOrderDetail079 = QStringLiteral("TRepForDet083");

QLabel* label079(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

KeyedRowsModel* rows079(const QString& table, DbId db, QList<KeyedRowsModel::Column> columns, QObject* parent)
{
    // Makes every column read-only whatever the list says, because these grids serve to show and
    // pick rows. The list is taken by value so that it can be changed and moved on.
    for (auto& c : columns)
        c.editable = false;
    return new KeyedRowsModel(KeyedCellEdit::forTable(table, db), std::move(columns), parent);
}

// Qt reports the main Return key and the keypad Enter as different keys.
bool isEnter079(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

// DMTab must already exist, since debts_ binds to it here. build() has to run before
// connectHandlers(), which dereferences the widgets it creates. With WA_DeleteOnClose an accepted
// close destroys the window, so nobody may keep a pointer to it afterwards.
TRepForDet079::TRepForDet079(QWidget* parent) : StyledWindow(parent), debts_(*DMTab)
{
    setObjectName(QStringLiteral("RepForDet079"));
    setWindowTitle(QStringLiteral("Baixa Débitos dos clientes - 079"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    StyleFormOnCreate();
    connectHandlers();
}

TRepForDet079::~TRepForDet079() = default;

// Creates all the widgets once; later code only shows, hides or refills them. Object names are
// more than labels: EfetivaClick() finds the field to focus through its object name.
void TRepForDet079::build()
{
    auto* root = new QVBoxLayout(this);
    auto* title = label079(this, QStringLiteral("Baixa Débitos dos clientes - 079"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 4);
    title->setFont(tf);
    root->addWidget(title);

    // the search area, or the sheet panel in its place
    searchArea_ = new QStackedWidget(this);
    Tela1 = new QFrame(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    auto* search = new QGridLayout(Tela1);
    search->addWidget(label079(Tela1, QStringLiteral("Representada")), 0, 0);
    Rep = RegistryFields::digitsEdit(Tela1, QStringLiteral("Rep"), 6);
    Rep->setToolTip(QStringLiteral("Esccolha a representada ou zero para todas."));
    search->addWidget(Rep, 0, 1);
    SpeedButton3 = FormWidgets::button(Tela1, "SpeedButton3", QStringLiteral("F2"), false);
    search->addWidget(SpeedButton3, 0, 2);
    LR = label079(Tela1, QString(), "LR");
    LR->setStyleSheet(QStringLiteral("color: red"));
    search->addWidget(LR, 0, 3);
    search->addWidget(label079(Tela1, QStringLiteral("Nota fiscal")), 1, 0);
    NF = RegistryFields::caseEdit(Tela1, QStringLiteral("NF"), 60);
    search->addWidget(NF, 1, 1, 1, 2);
    Pesquisa = FormWidgets::button(Tela1, "Pesquisa", QStringLiteral("Pesquisa"));
    search->addWidget(Pesquisa, 1, 3);
    // The caption order must match DebtSettlement::Situation, because search() casts the item
    // index straight to it: the second caption has index 1, which is Open and filters on SITUACAO
    // = 0.
    Sit = new RadioGroup(QStringLiteral("Tipo de título"),
                         {QStringLiteral("Todos"), QStringLiteral("Somente os em abertos"), QStringLiteral("Somente os pagos")},
                         Tela1, Qt::Horizontal, 1);
    Sit->setObjectName(QStringLiteral("Sit"));
    search->addWidget(Sit, 0, 4, 2, 1);
    search->setColumnStretch(3, 1);
    searchArea_->addWidget(Tela1);
    TelaExcel = new SheetRunPanel(this, DebtSheetRun::mapDefinition(),
                                  {"DBGrid3", "SpeedButton1", nullptr, QString(), "SpeedButton2",
                                   QStringLiteral("Extorna a parcela da planilha")});
    searchArea_->addWidget(TelaExcel);
    searchArea_->setCurrentWidget(Tela1);
    WindowFit::sizeToCurrentPage(searchArea_); // the sheet panel's height only while it shows
    root->addWidget(searchArea_);

    // Tela2: the instalments found
    auto* caption = new QHBoxLayout;
    caption->addWidget(label079(this, QStringLiteral("Clique para baixar o título")));
    NomCli = label079(this, QString(), "NomCli");
    NomCli->setStyleSheet(QStringLiteral("color: red"));
    NomCli->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->addWidget(NomCli, 1);
    root->addLayout(caption);
    DBGrid1 = RegistryFields::readOnlyGrid(this, QStringLiteral("DBGrid1"));
    instalments_ = rows079(QStringLiteral("DEBCLI"), DbId::Trans,
                           {{QStringLiteral("TITULO"), QStringLiteral("Titulo")},
                            {QStringLiteral("NRPEDIDO"), QStringLiteral("Pedido")},
                            {QStringLiteral("NF"), QStringLiteral("Nf.")},
                            {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Dt.Vcto.")},
                            {QStringLiteral("VALOR"), QStringLiteral("Valor"), 2, false, Qt::AlignRight},
                            {QStringLiteral("DATAPAGAMENTO"), QStringLiteral("Dt.Pgto.")},
                            {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")}},
                           this);
    DBGrid1->setModel(instalments_);
    root->addWidget(DBGrid1, 2);

    // Tela3: the settlement of the chosen instalment
    Tela3 = new QFrame(this);
    // Tela3 is a child of the window but is not added to the root layout, so FloatingPanel::open()
    // can place it without pushing the lists down.
    Tela3->setObjectName(QStringLiteral("Tela3"));
    Tela3->setFrameShape(QFrame::Box);
    Tela3->setAutoFillBackground(true); // laid over the window's top while it shows
    auto* t3 = new QGridLayout(Tela3);
    DatPag = FormWidgets::edit(Tela3, "DatPag");
    // The mask keeps the slashes in text() even when no digit has been typed, so a blank date does
    // not read as an empty string.
    DatPag->setInputMask(QStringLiteral("99/99/9999;_"));
    ValEnt = FormWidgets::numberEdit(Tela3, "ValEnt", 0, true);
    ValEnt->setAlignment(Qt::AlignRight);
    Documento = RegistryFields::caseEdit(Tela3, QStringLiteral("Documento"), 20);
    Efetiva = FormWidgets::button(Tela3, "Efetiva", QStringLiteral("Efetiva"));
    CanT3 = FormWidgets::button(Tela3, "CanT3", QStringLiteral("Cancela"));
    CodVen = FormWidgets::numberEdit(Tela3, "CodVen", 6);
    NomVen = label079(Tela3, QString(), "NomVen");
    PerRepMud = FormWidgets::numberEdit(Tela3, "PerRepMud", 0, true);
    PerVenMud = FormWidgets::numberEdit(Tela3, "PerVenMud", 0, true);
    DatDia = new QCheckBox(QStringLiteral("Que a data de pagamento seja a data do dia"), Tela3);
    DatDia->setObjectName(QStringLiteral("DatDia"));
    t3->addWidget(label079(Tela3, QStringLiteral("Data do pagamento")), 0, 0);
    t3->addWidget(DatPag, 0, 1);
    t3->addWidget(label079(Tela3, QStringLiteral("Valor Entregue")), 0, 2);
    t3->addWidget(ValEnt, 0, 3);
    t3->addWidget(label079(Tela3, QStringLiteral("Documento")), 0, 4);
    t3->addWidget(Documento, 0, 5);
    t3->addWidget(Efetiva, 0, 6);
    t3->addWidget(CanT3, 0, 7);
    t3->addWidget(label079(Tela3, QStringLiteral("Vendedor")), 1, 0);
    t3->addWidget(CodVen, 1, 1);
    t3->addWidget(NomVen, 1, 2, 1, 2);
    t3->addWidget(label079(Tela3, QStringLiteral("Perc.Rep.")), 1, 4);
    t3->addWidget(PerRepMud, 1, 5);
    t3->addWidget(label079(Tela3, QStringLiteral("Perc.vend")), 1, 6);
    t3->addWidget(PerVenMud, 1, 7);
    t3->addWidget(DatDia, 2, 0, 1, 8);
    Tela3->hide();
    // Efetiva follows Documento directly, so an ordinary settlement can be tabbed through without
    // entering the seller and rate fields, where leaving a field writes to the order.
    setTabOrder(DatPag, ValEnt);
    setTabOrder(ValEnt, Documento);
    setTabOrder(Documento, Efetiva);
    setTabOrder(Efetiva, CanT3);
    setTabOrder(CanT3, CodVen);
    setTabOrder(CodVen, PerRepMud);
    setTabOrder(PerRepMud, PerVenMud);
    setTabOrder(PerVenMud, DatDia);

    // TelaCad: the commission movements
    TelaCad = new QFrame(this);
    TelaCad->setObjectName(QStringLiteral("TelaCad"));
    auto* cad = new QVBoxLayout(TelaCad);
    cad->setContentsMargins(0, 0, 0, 0);
    DBGrid2 = RegistryFields::readOnlyGrid(TelaCad, QStringLiteral("DBGrid2"));
    commissions_ = rows079(QStringLiteral("COMVEN"), DbId::Main,
                           {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido")},
                            {QStringLiteral("DATAMOVIMENTO"), QStringLiteral("Data Mov.")},
                            {QStringLiteral("NF"), QStringLiteral("Titulo")},
                            {QStringLiteral("COMISSAOPEDIDO"), QStringLiteral("Comissão"), 2, false, Qt::AlignRight},
                            {QStringLiteral("PERREP"), QStringLiteral("Per.rep")},
                            {QStringLiteral("PERVEN"), QStringLiteral("Per. ven")}},
                           this);
    DBGrid2->setModel(commissions_);
    cad->addWidget(DBGrid2);
    root->addWidget(TelaCad, 1);

    // TelNf: the posted invoices of the number, for a search over every company
    TelNf = new QFrame(this);
    TelNf->setObjectName(QStringLiteral("TelNf"));
    auto* nf = new QVBoxLayout(TelNf);
    nf->addWidget(label079(TelNf, QStringLiteral("Notas lançadas")));
    DBGNfPed = RegistryFields::readOnlyGrid(TelNf, QStringLiteral("DBGNfPed"));
    nfPed_ = rows079(QStringLiteral("NFPED"), DbId::Trans,
                     {{QStringLiteral("NF"), QStringLiteral("NF")},
                      {QStringLiteral("REP"), QStringLiteral("Repres.")},
                      {QStringLiteral("PEDIDO"), QStringLiteral("Pedido")},
                      {QStringLiteral("DATAPEDIDO"), QStringLiteral("Data pedido")},
                      {QStringLiteral("DATAFATURAMENTO"), QStringLiteral("Data Fatur.")},
                      {QStringLiteral("VALOR"), QStringLiteral("Valor"), 2, false, Qt::AlignRight}},
                     this);
    DBGNfPed->setModel(nfPed_);
    nf->addWidget(DBGNfPed, 1);
    auto* nfButtons = new QHBoxLayout;
    Sel = FormWidgets::button(TelNf, "Sel", QStringLiteral("Seleciiona"));
    SpeedButtonCancela = FormWidgets::button(TelNf, "SpeedButtonCancela", QStringLiteral("Cancela"));
    nfButtons->addWidget(Sel);
    nfButtons->addWidget(SpeedButtonCancela);
    nfButtons->addStretch(1);
    nf->addLayout(nfButtons);
    TelNf->hide();
    root->addWidget(TelNf, 1);

    // TelNfPed: the posted invoices holding the text
    TelNfPed = new QFrame(this);
    TelNfPed->setObjectName(QStringLiteral("TelNfPed"));
    auto* nfPed = new QVBoxLayout(TelNfPed);
    DBGrid4 = RegistryFields::readOnlyGrid(TelNfPed, QStringLiteral("DBGrid4"));
    nfPed4_ = rows079(QStringLiteral("NFPED"), DbId::Trans,
                      {{QStringLiteral("NF"), QStringLiteral("N.f.")},
                       {QStringLiteral("REP"), QStringLiteral("Cod. Reprs.")},
                       {QStringLiteral("PEDIDO"), QStringLiteral("Pedido")},
                       {QStringLiteral("DATAPEDIDO"), QStringLiteral("Dt. pedido")}},
                      this);
    DBGrid4->setModel(nfPed4_);
    nfPed->addWidget(DBGrid4, 1);
    FechaNfPed = FormWidgets::button(TelNfPed, "FechaNfPed", QStringLiteral("FECHA"));
    nfPed->addWidget(FechaNfPed, 0, Qt::AlignLeft);
    TelNfPed->hide();
    root->addWidget(TelNfPed, 1);

    footer_ = new QFrame(this);
    footer_->setObjectName(QStringLiteral("TelaRodape"));
    auto* foot = new QHBoxLayout(footer_);
    SpeedButton11 = FormWidgets::button(footer_, "SpeedButton11", QStringLiteral("Ciclo do pedido"));
    VerPed = FormWidgets::button(footer_, "VerPed", QStringLiteral("Ver pedidos"));
    BaiExc = FormWidgets::button(footer_, "BaiExc", QStringLiteral("Baixa pelo excel"));
    foot->addWidget(SpeedButton11);
    foot->addWidget(VerPed);
    foot->addWidget(BaiExc);
    foot->addStretch(1);
    root->addWidget(footer_);
}

void TRepForDet079::connectHandlers()
{
    offerWindow(SpeedButton11, kOrderDetail079, QStringLiteral("Ciclo do pedido"));
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet079::RepF2);
    connect(Pesquisa, &QPushButton::clicked, this, &TRepForDet079::PesquisaClick);
    connect(Sel, &QPushButton::clicked, this, &TRepForDet079::SelClick);
    connect(SpeedButtonCancela, &QPushButton::clicked, this, [this] {
        TelNf->hide();
        Rep->setFocus();
    });
    connect(DBGrid4, &QTableView::clicked, this, &TRepForDet079::InvoiceFoundClick);
    connect(FechaNfPed, &QPushButton::clicked, this, [this] {
        TelNfPed->hide();
        NF->setFocus();
    });
    connect(DBGrid1, &QTableView::clicked, this, &TRepForDet079::ChooseInstalment);
    // clicked, not toggled: ChooseInstalment() and ProcessaClick() tick the box with setChecked(),
    // which emits no clicked, so loading a panel does not write the company option.
    connect(DatDia, &QCheckBox::clicked, this, &TRepForDet079::DatDiaClick);
    connect(Efetiva, &QPushButton::clicked, this, &TRepForDet079::EfetivaClick);
    connect(CanT3, &QPushButton::clicked, this, &TRepForDet079::CanT3Click);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet079::VerPedClick);
    connect(SpeedButton11, &QPushButton::clicked, this, &TRepForDet079::SpeedButton11Click);
    connect(BaiExc, &QPushButton::clicked, this, &TRepForDet079::BaiExcClick);
    // Both buttons run the same sheet through the same path; the flag alone tells a settlement
    // from a reversal.
    connect(TelaExcel->Processa, &QPushButton::clicked, this, [this] { ProcessaClick(false); });
    connect(TelaExcel->extra, &QPushButton::clicked, this, [this] { ProcessaClick(true); });
    connect(TelaExcel, &SheetRunPanel::cancelPressed, this, &TRepForDet079::CancelaClick);

    // Escape steps back through the fields and closes the window from Rep, the first of them.
    // Escape on DatPag and on the instalment grid is handled in eventFilter() instead, since the
    // panel has to be hidden there too.
    WindowConventions& c = conventions();
    c.setEscCloses(Rep);
    c.setEscTarget(NF, Rep);
    c.setEscTarget(Pesquisa, NF);
    c.setEnterAction(Pesquisa, [this] { PesquisaClick(); });
    c.setEscTarget(ValEnt, DatPag);
    c.setEscTarget(Documento, ValEnt);
    c.setEscTarget(Efetiva, Documento);
    c.setEnterAction(Efetiva, [this] { EfetivaClick(); });
    c.setEscTarget(CodVen, DatPag);
    c.setEscTarget(PerRepMud, DatPag);
    c.setEscTarget(PerVenMud, PerRepMud);
    c.setEnterTarget(PerVenMud, Documento);
    // Only these widgets reach the focus and key rules of eventFilter(); a new field needs an
    // entry here as well as a branch there. The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(Rep), static_cast<QWidget*>(NF), static_cast<QWidget*>(DBGrid1),
                       static_cast<QWidget*>(DatPag), static_cast<QWidget*>(ValEnt), static_cast<QWidget*>(CodVen),
                       static_cast<QWidget*>(PerRepMud), static_cast<QWidget*>(PerVenMud)})
        w->installEventFilter(this);
}

void TRepForDet079::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // Qt sends a show event each time the window is shown again, and a later one must not reset
    // PorExc or pull the focus back to Rep.
    if (!firstShow_)
        return;
    firstShow_ = false;
    PorExc = 0;
    // Deferred to the event loop so that the focus is set once the showing has been processed.
    QTimer::singleShot(0, Rep, [this] { Rep->setFocus(); });
}

bool TRepForDet079::closeRefused() const
{
    // a sheet run fills the settlement panel until its last row
    return TelaExcel->running();
}

void TRepForDet079::closeEvent(QCloseEvent* e)
{
    // An accepted close would delete the window while ProcessaClick() is still on the stack and
    // using its widgets.
    if (closeRefused()) {
        e->ignore();
        return;
    }
    StyledWindow::closeEvent(e);
}

// Reads the company from the field at each call, so it follows a setText() at once. Empty or
// non-numeric text gives 0, which the callers take as no particular company.
int TRepForDet079::company() const
{
    bool ok = false;
    const int c = Rep->text().trimmed().toInt(&ok);
    return ok ? c : 0;
}

int TRepForDet079::currentOrder() const
{
    // An invalid current index has row -1, which yields 0, the value the callers treat as no order
    // selected.
    const int row = DBGrid1->currentIndex().row();
    return row >= 0 ? instalments_->field(row, QStringLiteral("NRPEDIDO")).toInt() : 0;
}

// Replaces the movement list and selects its last or first row. The queries sort ascending, so
// with `last` and 3 rows the selection lands on row 2, the latest movement. An empty list skips
// the selection, as there is no row to point at.
void TRepForDet079::showCommissions(const QList<QSqlRecord>& rows, bool last)
{
    commissions_->setRows(rows, DMTab->db(DbId::Main));
    if (!rows.isEmpty())
        DBGrid2->setCurrentIndex(commissions_->index(last ? int(rows.size()) - 1 : 0, 0));
}

// Entering the company field starts a new search: the panel, both lists, the customer, the company
// name and the invoice number are cleared. Code that needs NF to survive must therefore fill Rep
// without focusing it.
void TRepForDet079::RepEntered()
{
    Tela3->hide();
    NomCli->clear();
    commissions_->setRows({}, DMTab->db(DbId::Main));
    instalments_->setRows({}, DMTab->db(DbId::Trans));
    NF->clear();
    LR->clear();
}

void TRepForDet079::RepF2()
{
    // setText() does not move the focus, so the check that normally runs on leaving the field is
    // called by hand.
    Rep->setText(CompanyCodeField::choose(windowRegistry(), *DMTab));
    RepLeft();
}

// Checks the company and lists its movements. An unregistered code stops before the list is loaded
// and sends the user back to the field; a registered one shows its name and moves on to NF. Code 0
// has no name to look up and leaves the focus where it went.
void TRepForDet079::RepLeft()
{
    if (Rep->text().trimmed().isEmpty())
        Rep->setText(QStringLiteral("0"));
    const int code = company();
    try {
        if (code != 0) {
            const std::optional<QString> name = debts_.companyName(code);
            if (!name) {
                ShowMessageForm(DebtSettlement::unknownMessage());
                // This can run inside Rep's own FocusOut, while Qt is still moving the focus to
                // another widget. Posting the call lets that move finish first, so that this one
                // wins.
                QTimer::singleShot(0, Rep, [this] { Rep->setFocus(); });
                return;
            }
            LR->setText(*name);
            QTimer::singleShot(0, NF, [this] { NF->setFocus(); });
        }
        showCommissions(debts_.companyCommissions(code), true);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// A new number makes the instalments, the panel and the invoice choice outdated, so they are
// dropped on entry. NFLeft() brings back either the movements or the posted invoices.
void TRepForDet079::NFEntered()
{
    Tela3->hide();
    NF->selectAll();
    instalments_->setRows({}, DMTab->db(DbId::Trans));
    TelNf->hide();
    TelaCad->hide();
}

// Without a company the number may belong to several, so the posted invoices are offered for
// SelClick() to pick from. With one, its movements for exactly that number are listed. The two
// areas replace each other: TelaCad is hidden when TelNf appears.
void TRepForDet079::NFLeft()
{
    try {
        if (company() == 0) {
            nfPed_->setRows(debts_.invoicesNumbered(NF->text().trimmed()), DMTab->db(DbId::Trans));
            TelaCad->hide();
            TelNf->show();
            if (nfPed_->rowCount() > 0)
                DBGNfPed->setCurrentIndex(nfPed_->index(0, 0));
        } else {
            showCommissions(debts_.invoiceCommissions(company(), NF->text().trimmed()), true);
            TelaCad->show();
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet079::SelClick()
{
    const int row = DBGNfPed->currentIndex().row();
    if (row < 0)
        return;
    // From here company() returns the chosen invoice's company. Rep is not focused, because
    // RepEntered() would clear the number that the query below still needs.
    Rep->setText(nfPed_->field(row, QStringLiteral("REP")).toString());
    TelNf->hide();
    try {
        showCommissions(debts_.invoiceCommissions(company(), NF->text().trimmed(), true), true);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    TelaCad->show();
    // Leaves the user on the button, where Enter runs the search with the company just filled in.
    Pesquisa->setFocus();
}

void TRepForDet079::PesquisaClick() { search(false); }

// Lists the invoices containing the text when no company is given, otherwise the company's
// instalments of that exact number. `quiet` suppresses the not-found message and is used for
// refreshes after another action, where an empty result is no news to the user. In either mode the
// panel is closed first, as its instalment may no longer be listed.
void TRepForDet079::search(bool quiet)
{
    Tela3->hide();
    const QString nf = NF->text().trimmed();
    try {
        if (company() == 0) {
            nfPed4_->setRows(debts_.invoicesContaining(nf), DMTab->db(DbId::Trans));
            TelNfPed->show();
            if (nfPed4_->rowCount() > 0)
                DBGrid4->setCurrentIndex(nfPed4_->index(0, 0));
            DBGrid4->setFocus();
            return;
        }
        const QList<QSqlRecord> rows = debts_.instalments(company(), nf, DebtSettlement::Situation(Sit->itemIndex()));
        instalments_->setRows(rows, DMTab->db(DbId::Trans));
        std::optional<QString> customer;
        if (!rows.isEmpty()) {
            DBGrid1->setCurrentIndex(instalments_->index(0, 0));
            // The customer is taken from the order of the first instalment and shown for the whole
            // list.
            customer = debts_.customerOfOrder(rows.first().value(QStringLiteral("NRPEDIDO")).toInt());
        }
        if (!customer) {
            NomCli->clear();
            if (!quiet)
                ShowMessageForm(DebtSettlement::notFoundMessage());
            // If the focus was elsewhere, this runs NFEntered(), which also empties the instalment
            // list.
            NF->setFocus();
            return;
        }
        NomCli->setText(*customer);
        DBGrid1->setFocus();
    } catch (const DbError&) {
        if (!quiet)
            ShowMessageForm(DebtSettlement::notFoundMessage());
        NF->setFocus();
    }
}

void TRepForDet079::InvoiceFoundClick()
{
    const int row = DBGrid4->currentIndex().row();
    if (row < 0)
        return;
    // Both texts are set before NF gets the focus, and Rep never receives it here, so RepEntered()
    // cannot wipe the number. Leaving NF afterwards finds a company and lists its movements.
    NF->setText(nfPed4_->field(row, QStringLiteral("NF")).toString());
    Rep->setText(nfPed4_->field(row, QStringLiteral("REP")).toString());
    TelNfPed->hide();
    NF->setFocus();
}

// Opens the settlement panel for the current row, from a click or from Enter in the grid. The row
// supplies only the key, company and SEQ; the panel is read afresh from the database, so an
// instalment paid since the list was loaded is still recognised as settled.
void TRepForDet079::ChooseInstalment()
{
    const int row = DBGrid1->currentIndex().row();
    if (row < 0)
        return;
    const int rep = instalments_->field(row, QStringLiteral("REPRESENTADA")).toInt();
    const int seq = instalments_->field(row, QStringLiteral("SEQ")).toInt();
    DebtSettlement::Panel p;
    try {
        p = debts_.panel(rep, seq, PorExc == 1);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (!p.found)
        return;
    DatDia->setChecked(p.datDia);
    if (p.settled) {
        ShowMessageForm(InstalmentSettlement::alreadySettledMessage());
        DBGrid1->setFocus();
        return;
    }
    // The instalment is remembered by key, not by grid row, so settling and the order writes keep
    // their target if the selection moves. The order's company is held separately because it can
    // differ from the instalment's, and the date option belongs to the order's.
    panelCompany_ = rep;
    panelSeq_ = seq;
    panelOrder_ = p.pedido;
    panelOrderCompany_ = p.orderCompany;
    DatPag->setText(p.datPag);
    ValEnt->setText(p.valEnt);
    Documento->setText(p.documento);
    CodVen->setText(p.codVen);
    NomVen->setText(p.nomVen);
    PerRepMud->setText(p.perRepMud);
    PerVenMud->setText(p.perVenMud);
    FloatingPanel::open(Tela3, {10, 30});
    // Focusing DatPag runs DatPagEntered(), which replaces the proposed due date with today when
    // DatDia is ticked. DatDia must therefore be set before this point.
    if (PorExc != 1)
        DatPag->setFocus();
}

void TRepForDet079::DatPagEntered()
{
    if (DatDia->isChecked())
        DatPag->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TRepForDet079::DatDiaClick()
{
    // A sheet run ticks the box for its own purposes, so nothing is stored in that mode, nor
    // before a panel has supplied a company.
    if (PorExc == 1 || panelOrderCompany_ == 0)
        return;
    try {
        debts_.setTodayOption(panelOrderCompany_, DatDia->isChecked());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// A value that does not read is kept as typed, refused by its caption as it is left.
void TRepForDet079::ValEntChanged(bool leaving)
{
    // Formats on entry and on leaving alike; a blank field becomes zero in the money pattern.
    // Unreadable text is tolerated on entry, so the user can correct it.
    if (const std::optional<QString> shown = DebtSettlement::valueText(ValEnt->text()))
        ValEnt->setText(*shown);
    else if (leaving)
        FormWidgets::refuseUnreadFigure(ValEnt);
}

// Resolves the seller as CodVen is left and stores it in the order at once. A blank code opens the
// lookup; a typed one must be registered. Every refusal or database error returns the focus to the
// field and leaves the order's seller untouched.
void TRepForDet079::CodVenLeft()
{
    // Posted rather than direct, because the handler runs during CodVen's FocusOut.
    const auto back = [this] { QTimer::singleShot(0, CodVen, [this] { CodVen->setFocus(); }); };
    try {
        if (CodVen->text().trimmed().isEmpty()) {
            if (windowRegistry().isAvailable(kSellerLookup079))
                windowRegistry().showModal(kSellerLookup079);
            // The lookup's choice is read from the current row of the shared query QVen; without a
            // row there is nothing to take.
            SharedQuery& q = DMTab->Q(QStringLiteral("QVen"));
            if (!q.hasRow()) {
                back();
                return;
            }
            CodVen->setText(q.text(QStringLiteral("CODIGO")));
            NomVen->setText(q.text(QStringLiteral("NOME")));
        }
        const int code = CodVen->text().trimmed().toInt();
        // Code 0 skips the registry check, yet it is still stored below as the order's seller.
        if (code != 0) {
            const std::optional<QString> name = debts_.sellerName(code);
            if (!name) {
                ShowMessageForm(DebtSettlement::unknownMessage());
                back();
                return;
            }
            NomVen->setText(*name);
        }
        if (panelOrder_ != 0)
            debts_.storeSeller(panelOrder_, code);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        back();
    }
}

// Shared by both rate fields; `column` names the order column that goes with the field. Entering
// only formats the text, while leaving also writes it, even if the figure has not changed.
void TRepForDet079::rateChanged(QLineEdit* field, const QString& column, bool leaving)
{
    const std::optional<QString> shown = DebtSettlement::percentText(field->text());
    if (!shown) {
        // kept as typed and refused, never written to the order as 0
        if (leaving)
            FormWidgets::refuseUnreadFigure(field);
        return;
    }
    field->setText(*shown);
    if (!leaving || panelOrder_ == 0)
        return;
    try {
        // Reads the formatted text back rather than the typed one, so the order receives the
        // figure exactly as displayed. The dereference relies on formatted text being readable by
        // readField().
        debts_.storeRate(panelOrder_, column, *PostingNumbers::readField(*shown));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet079::PerRepMudChanged(bool leaving)
{
    rateChanged(PerRepMud, QStringLiteral("PERCOMREP"), leaving);
}

void TRepForDet079::PerVenMudChanged(bool leaving)
{
    rateChanged(PerVenMud, QStringLiteral("PERCOMVEN"), leaving);
}

void TRepForDet079::EfetivaClick()
{
    // Zero means no instalment is loaded, either because none was chosen or because the last one
    // was settled or cancelled.
    if (panelSeq_ == 0)
        return;
    InstalmentSettlement::Input in;
    in.company = panelCompany_;
    in.seq = panelSeq_;
    // The texts are passed as the fields hold them; settle() answers with a status and, where one
    // applies, the name of the field to correct.
    in.datPag = DatPag->text();
    in.valEnt = ValEnt->text();
    in.documento = Documento->text();
    in.perRepMud = PerRepMud->text();
    in.perVenMud = PerVenMud->text();
    // Keeps a second press from starting another settlement while this one is running.
    Efetiva->setEnabled(false);
    const InstalmentSettlement::Outcome out = InstalmentSettlement(*DMTab).settle(in);
    Efetiva->setEnabled(true);
    // A refusal that names a field keeps the panel open there with the input intact. Any other
    // outcome, including a refusal without a field, goes on to refresh the lists and close the
    // panel.
    if (out.status == InstalmentSettlement::Status::Refused && !out.focus.isEmpty()) {
        if (QWidget* f = findChild<QWidget*>(out.focus))
            f->setFocus();
        return;
    }
    // the lists again, settled or not
    search(true);
    Tela3->hide();
    panelSeq_ = 0;
    try {
        // These rows are sorted by ID, so the selected last one is the movement with the highest
        // ID.
        showCommissions(debts_.allCommissions(), true);
        TelaCad->show();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    DBGrid1->setFocus();
}

// Abandons the instalment only: a seller or rate already stored on leaving its field stays in the
// order. Clearing panelSeq_ makes EfetivaClick() do nothing until another instalment is chosen.
void TRepForDet079::CanT3Click()
{
    Tela3->hide();
    panelSeq_ = 0;
    DBGrid1->setFocus();
}

void TRepForDet079::VerPedClick()
{
    // The order comes from the grid's current row, not from the panel, so it works with Tela3
    // closed.
    const int pedido = currentOrder();
    if (pedido == 0) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
        Rep->setFocus();
        return;
    }
    OrderLookups::showOrder(*DMTab, outputs_, SalesDocumentKind::order(), pedido);
}

void TRepForDet079::SpeedButton11Click()
{
    const int pedido = currentOrder();
    if (pedido == 0) {
        ShowMessageForm(QStringLiteral(" VC DEVE BUSACAR O PEDIDO PARA A CONSULTA"));
        NF->setFocus();
        return;
    }
    if (!windowRegistry().isAvailable(kOrderDetail079))
        return;
    try {
        // The shared header is put on this order before the detail is opened; if that fails, the
        // detail is not shown.
        ReopenSharedHeader(*DMTab, pedido);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    OrderLookups::showSettlementDetail(pedido);
    // The instalments are read again after the detail call, without a message if none are found.
    search(true);
}

void TRepForDet079::BaiExcClick()
{
    // Set before open(), so that Rep losing the focus from here on no longer runs RepLeft(). It is
    // put back to 0 when open() reports failure.
    PorExc = 1;
    if (!TelaExcel->open()) {
        PorExc = 0;
        return;
    }
    searchArea_->setCurrentWidget(TelaExcel);
    TelaExcel->mapGrid->setFocus();
}

// Runs the whole sheet, settling its rows or, with `reverse`, reversing them. The panel is opened
// first with DatDia ticked. If the first row is missing or the run does not start, the window
// stays on the sheet page with PorExc at 1, so the user can correct the input and press again.
void TRepForDet079::ProcessaClick(bool reverse)
{
    DatDia->setChecked(true);
    FloatingPanel::open(Tela3, {10, 30});
    PorExc = 1;
    if (!TelaExcel->firstRowGiven())
        return;
    const sheet::SheetGrid& grid = TelaExcel->sheetForRun();
    DebtSheetRun run(*DMTab);
    // The run knows nothing of the widgets: it reports rows and asks about cancelling through
    // these two callbacks. They use this window, which closeRefused() keeps open while the run
    // lasts.
    run.progress = [this](int gridRow) { TelaExcel->rowDone(QStringLiteral("Linha: ") + QString::number(gridRow)); };
    run.cancelled = [this] { return TelaExcel->cancelRequested(); };
    const DebtSheetRun::Outcome out =
        TelaExcel->during(footer_, [&] { return run.run(TelaExcel->map(), grid, {TelaExcel->Inicio->text(), reverse}); });
    if (!out.ran) {
        TelaExcel->Inicio->setFocus();
        return;
    }
    // Sheet mode has to end before Rep gets the focus, otherwise leaving Rep later would skip its
    // check. Focusing Rep also clears the lists, so the next search starts empty.
    PorExc = 0;
    searchArea_->setCurrentWidget(Tela1);
    Tela3->hide();
    panelSeq_ = 0;
    Rep->setFocus();
}

void TRepForDet079::CancelaClick()
{
    // Resets the sheet panel's run state before the search page returns; ending sheet mode then
    // lets Rep's leave check work again.
    TelaExcel->runEnded();
    searchArea_->setCurrentWidget(Tela1);
    PorExc = 0;
    Rep->setFocus();
}

// Routes focus and key events of the watched fields to their handlers. Focus handling does not
// consume the event, so the widget still processes it; the keys fully dealt with here return true
// and go no further.
bool TRepForDet079::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus changes that IsWindowSwitch() recognises are ignored, because entering Rep again
        // would otherwise wipe the search and leaving a field would run its checks and writes.
        if (IsWindowSwitch(event))
            break;
        if (w == Rep)
            RepEntered();
        else if (w == NF)
            NFEntered();
        else if (w == DatPag)
            DatPagEntered();
        else if (w == ValEnt)
            ValEntChanged(false);
        else if (w == PerRepMud)
            PerRepMudChanged(false);
        else if (w == PerVenMud)
            PerVenMudChanged(false);
        break;
    case QEvent::FocusOut: {
        if (IsWindowSwitch(event))
            break;
        // Key2 holds the last key pressed in a watched field. Escape in NF, for example, stores
        // Key_Escape, the focus goes back to Rep, and this FocusOut then skips NFLeft(). Resetting
        // it keeps an old Escape from silencing the next field.
        const bool esc = Key2 == Qt::Key_Escape;
        Key2 = 0;
        // The figure fields come before the Escape test on purpose: they are formatted, and the
        // rates stored, however they are left. Only Rep, NF and CodVen can be left by Escape
        // without their checks.
        if (w == ValEnt)
            ValEntChanged(true);
        else if (w == PerRepMud)
            PerRepMudChanged(true);
        else if (w == PerVenMud)
            PerVenMudChanged(true);
        else if (esc)
            break;
        else if (w == Rep && PorExc != 1)
            RepLeft();
        else if (w == NF)
            NFLeft();
        else if (w == CodVen)
            CodVenLeft();
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Recorded before any early return, since the FocusOut that a key causes reads it.
        Key2 = k->key();
        if (w == Rep && k->key() == Qt::Key_F2) {
            RepF2();
            return true;
        }
        // Returning true keeps the grid and the base window from acting on the same key a second
        // time.
        if (w == DBGrid1) {
            if (isEnter079(k->key())) {
                ChooseInstalment();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                Tela3->hide();
                NF->setFocus();
                return true;
            }
        }
        // DatPag is the panel's first field, so Escape here closes the panel and returns to the
        // list.
        if (w == DatPag && k->key() == Qt::Key_Escape) {
            Tela3->hide();
            DBGrid1->setFocus();
            return true;
        }
        break;
    }
    default: break;
    }
    // Events not consumed above still go to the base class, which must see them for its own key
    // and focus handling.
    return StyledWindow::eventFilter(watched, event);
}
