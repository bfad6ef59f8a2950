/*
 * Runs the floating panels of the entry window: each one reads its rows through store classes over
 * the shared DMTab, fills a grid, and reports to the window by signals such as chosen, change, pay
 * or closed. Grid rows carry a key under Qt::UserRole, which is a record id in the payment and
 * cheque panels and a position in a cached list in the chart and the searches. openFor sets the
 * record a panel works on and has to run before its buttons mean anything. Payments and cheque
 * edits are written at once and the grid is then read again, while the totals of the whole entry
 * are settled only when the panel closes. In the cheque panel the models' itemChanged signal does
 * the saving, so loading_ must be set whenever code writes cells.
 */
#include "finance/payables/financial_entry_panels.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/payables/entry_cheques.h"
#include "finance/payables/entry_settlement.h"
#include "finance/payables/financial_entries.h"
#include "finance/payables/payables_store.h"
#include "finance/payables/payables_widgets.h"
#include "finance/posting_numbers.h"
#include "registries/customers/customer_notes.h"
#include "ui/calendar_popup.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace {
using namespace PayablesWidgets;

// With this mask the text of a blank field still holds its slashes, so isEmpty() cannot tell
// whether a date was typed. The panels parse the text with CalendarDates::fromField and test the
// resulting date instead.
QLineEdit* dateEdit(QWidget* parent, const QString& name)
{
    auto* e = lineEdit(parent, name);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

void formatValue(QLineEdit* e) { valueExit(e); }

// The cheque grid's SIT column and those before it.
constexpr int kChequeStateColumn = 5;

// The panels lie over other widgets of the window. A plain child widget paints no background by
// default, so without the auto fill what lies underneath would show through. They start hidden and
// appear only when opened.
void panelFrame(QWidget* w, const QString& name)
{
    w->setObjectName(name);
    w->setAutoFillBackground(true);
    w->hide();
}
}

// --- chart -----------------------------------------------------------------------------------

EntryChartPanel::EntryChartPanel(QWidget* parent) : QWidget(parent)
{
    panelFrame(this, QStringLiteral("TelaCon"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Plano de contas financeiro"), this));
    DBGrid2 = grid(this, QStringLiteral("DBGrid2"), model_,
                   {QStringLiteral("CODRED"), QStringLiteral("CODIGOEXPANDIDO"), QStringLiteral("DESCRICAO")});
    lay->addWidget(DBGrid2, 1);
    TipoConsulta = new RadioGroup(QStringLiteral("Por código"), {QStringLiteral("Reduzido"), QStringLiteral("Expandido")}, this);
    TipoConsulta->setObjectName(QStringLiteral("TipoConsulta"));
    auto* row = new QHBoxLayout;
    row->addWidget(TipoConsulta);
    SpeedButton8 = button(this, QStringLiteral("SpeedButton8"), QStringLiteral("Seleciona"));
    SpeedButton9 = button(this, QStringLiteral("SpeedButton9"), QStringLiteral("Retorna"));
    row->addWidget(SpeedButton8);
    row->addWidget(SpeedButton9);
    lay->addLayout(row);
    // A click here lists the whole chart in the chosen order, even when openFor had narrowed it to
    // one type. If the read fails, show is not reached and the rows already listed stay.
    connect(TipoConsulta, &RadioGroup::clicked, this, [this](int i) {
        try {
            show(AccountChart(*DMTab).all(i == 0 ? QStringLiteral("CODRED") : QStringLiteral("CODIGOEXPANDIDO")));
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
        // An empty list gives row -1, which selects nothing.
        DBGrid2->selectRow(model_->rowCount() - 1);
    });
    connect(SpeedButton8, &QPushButton::clicked, this, &EntryChartPanel::choose);
    connect(DBGrid2, &QTableView::doubleClicked, this, &EntryChartPanel::choose);
    // The flag tells the receiver how the chart was left: false for this button, true for Escape
    // in the grid.
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { emit back(false); });
    DBGrid2->installEventFilter(this);
}

// Each row's key is the account's position in accounts_, so the cached list and the model must be
// replaced together; choose looks the account up by that key. This fills the grid only and does
// not make the panel visible.
void EntryChartPanel::show(const QList<AccountChart::Account>& accounts)
{
    accounts_ = accounts;
    model_->setRowCount(0);
    for (int i = 0; i < accounts.size(); ++i)
        addRow(model_, i, {QString::number(accounts[i].codRed), accounts[i].codigoExpandido, accounts[i].descricao});
}

// Opens the chart with just the accounts whose type equals tipo. The chart is read in full and
// filtered here, keeping the CODRED order.
void EntryChartPanel::openFor(int tipo)
{
    QList<AccountChart::Account> of;
    try {
        for (const auto& a : AccountChart(*DMTab).all(QStringLiteral("CODRED")))
            if (a.tipo == tipo)
                of << a;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // This stands after the try, so a failed read opens an empty grid instead of leaving the
    // accounts of an earlier type to be chosen.
    show(of);
    FloatingPanel::open(this, pos(), DBGrid2);
    DBGrid2->selectRow(0);
}

void EntryChartPanel::openAll()
{
    try {
        show(AccountChart(*DMTab).all(QStringLiteral("CODRED")));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The list was just read by CODRED, which is what the first button stands for, so the buttons
    // are brought back in line with the rows.
    TipoConsulta->setItemIndex(0);
    FloatingPanel::open(this, pos(), DBGrid2);
    DBGrid2->selectRow(model_->rowCount() - 1);
}

void EntryChartPanel::choose()
{
    // The current index is tested rather than the key, because key 0 is a real row here: the first
    // account of the list.
    const QModelIndex i = DBGrid2->currentIndex();
    if (!i.isValid())
        return;
    // The panel does not hide itself; closing it is left to whoever receives the signal.
    emit chosen(accounts_.at(keyOf(DBGrid2)));
}

// Return picks the current account and Escape leaves the chart. Both are consumed, so the grid
// does not act on them as well; other keys go on to it and still move the selection.
bool EntryChartPanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid2 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit back(true);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// --- payment ---------------------------------------------------------------------------------

PaymentPanel::PaymentPanel(QWidget* parent) : QWidget(parent)
{
    panelFrame(this, QStringLiteral("TelPag"));
    auto* lay = new QGridLayout(this);
    Image4 = button(this, QStringLiteral("Image4"), QStringLiteral("X"));
    lay->addWidget(Image4, 0, 0);
    lay->addWidget(new QLabel(QStringLiteral("Baixa de títulos"), this), 0, 1);
    lay->addWidget(new QLabel(QStringLiteral("Clique para efetivar o pagamento"), this), 1, 0, 1, 2);
    lay->addWidget(new QLabel(QStringLiteral("Clique para efetivar o pagamento"), this), 1, 2, 1, 2);
    DBGridItemPag = grid(this, QStringLiteral("DBGridItemPag"), items_,
                         {QStringLiteral("It."), QStringLiteral("Dt.Vcto."), QStringLiteral("VALOR"), QStringLiteral("Sit"),
                          QStringLiteral("Val.Pago")});
    DBGridChePag = grid(this, QStringLiteral("DBGridChePag"), cheques_,
                        {QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"), QStringLiteral("CHEQUE"),
                         QStringLiteral("VALOR")});
    lay->addWidget(DBGridItemPag, 2, 0, 1, 2);
    lay->addWidget(DBGridChePag, 2, 2, 1, 2);
    auto* form = new QFormLayout;
    DatPag = dateEdit(this, QStringLiteral("DatPag"));
    SpeedButton7 = button(this, QStringLiteral("SpeedButton7"), QStringLiteral("F2"), false);
    ValPag = amountEdit(this, QStringLiteral("ValPag"));
    ValPag->setAlignment(Qt::AlignRight);
    Historico = RegistryFields::caseEdit(this, QStringLiteral("Historico"), 90);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DatPag);
    dateRow->addWidget(SpeedButton7);
    form->addRow(QStringLiteral("Data do pagamento"), dateRow);
    form->addRow(QStringLiteral("Valor Pago"), ValPag);
    form->addRow(QStringLiteral("Histórico"), Historico);
    lay->addLayout(form, 3, 0, 1, 3);
    BitBtn1 = button(this, QStringLiteral("BitBtn1"), QStringLiteral("Efetiva"));
    lay->addWidget(BitBtn1, 3, 3);
    connect(Image4, &QPushButton::clicked, this, &PaymentPanel::close);
    connect(BitBtn1, &QPushButton::clicked, this, &PaymentPanel::BitBtn1Click);
    connect(DBGridItemPag, &QTableView::doubleClicked, this, &PaymentPanel::chooseInstalment);
    connect(DBGridChePag, &QTableView::clicked, this, &PaymentPanel::chooseCheque);
    // A single click on an instalment drops the earlier choice, because the value proposed
    // belonged to another row or cheque. A payment then needs a new choice, by a double-click on
    // an instalment or a click on a cheque.
    connect(DBGridItemPag, &QTableView::clicked, this, [this] {
        Baixa = 0;
        loadCheques();
    });
    connect(ValPag, &QLineEdit::editingFinished, this, [this] { formatValue(ValPag); });
}

// Callers take 0 to mean that no row is current.
int PaymentPanel::currentId(QTableView* g) const { return keyOf(g); }

// Returns true only when the panel was opened. checkOpen answers with the text of a refusal, empty
// when the entry may be paid; on a refusal or a database error the panel keeps its former state
// and the caller gets false.
bool PaymentPanel::openFor(int entry)
{
    EntrySettlement s(*DMTab);
    try {
        const QString refused = s.checkOpen(entry);
        if (!refused.isEmpty()) {
            ShowMessageForm(refused);
            return false;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
    // Set before loadInstalments, which reads the entry from this field. A value other than 0 also
    // marks the panel as open for close().
    entry_ = entry;
    // Baixa says what BitBtn1Click will pay: 0 nothing chosen yet, 1 the instalment itself, 2 one
    // of its cheques.
    Baixa = 0;
    loadInstalments();
    show();
    raise();
    DBGridItemPag->setFocus(Qt::OtherFocusReason);
    return true;
}

// Lists only the instalments still open, so one that has been settled drops out at the next
// reload. The first row is then selected, and its cheques follow from that selection.
void PaymentPanel::loadInstalments()
{
    items_->setRowCount(0);
    try {
        for (const PayablesStore::Instalment& i : PayablesStore::EntryInstalments(*DMTab, entry_, PayablesStore::Instalments::Open))
            addRow(items_, i.id, {QString::number(i.id), dateText(i.vencimento), moneyText(i.valor), i.situacao, moneyText(i.valorPago)});
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    if (items_->rowCount() > 0)
        DBGridItemPag->selectRow(0);
    loadCheques();
}

void PaymentPanel::loadCheques()
{
    // Cleared before the instalment is looked up, so with no current row the grid stays empty and
    // does not keep another instalment's cheques.
    cheques_->setRowCount(0);
    const int item = currentId(DBGridItemPag);
    if (item == 0)
        return;
    try {
        for (const PayablesStore::Cheque& c : PayablesStore::InstalmentCheques(*DMTab, item, PayablesStore::Instalments::Open))
            addRow(cheques_, c.id, {c.banco, c.agencia, c.conta, c.cheque, moneyText(c.valor)});
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Chooses the instalment itself for payment. Its open cheques are read again first: if there are
// any, the instalment is not taken as a whole and the user is sent to the cheque grid to settle
// them there.
void PaymentPanel::chooseInstalment()
{
    loadCheques();
    if (cheques_->rowCount() > 0) {
        ShowMessageForm(EntrySettlement::chequesPendingMessage());
        DBGridChePag->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QModelIndex i = DBGridItemPag->currentIndex();
    if (!i.isValid())
        return;
    Baixa = 1;
    // Column 2 is VALOR. The proposal is the full value as shown, and the user may type another
    // amount over it before confirming.
    ValPag->setText(items_->item(i.row(), 2)->text());
    DatPag->setFocus(Qt::OtherFocusReason);
    // A valid date already in the field is kept, so several payments in a row can share one date;
    // otherwise today is proposed.
    if (CalendarDates::fromField(DatPag->text()).isValid() == false)
        DatPag->setText(CalendarDates::toField(QDate::currentDate()));
}

void PaymentPanel::chooseCheque()
{
    const QModelIndex i = DBGridChePag->currentIndex();
    if (!i.isValid()) {
        ShowMessageForm(EntrySettlement::noChequesMessage());
        DBGridItemPag->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The payment will name the cheque as well as its instalment. The amount comes from column 4,
    // which is VALOR in this grid and not column 2 as in the instalment grid.
    Baixa = 2;
    ValPag->setText(cheques_->item(i.row(), 4)->text());
    if (!CalendarDates::fromField(DatPag->text()).isValid())
        DatPag->setText(CalendarDates::toField(QDate::currentDate()));
    DatPag->setFocus(Qt::OtherFocusReason);
}

// Pays what Baixa points at. The amount goes on as typed text, so reading and judging it belongs
// to EntrySettlement::pay, whose message is shown whatever the outcome.
void PaymentPanel::BitBtn1Click()
{
    if (Baixa == 0) {
        ShowMessageForm(QStringLiteral("ESCOLHA A PARCELA OU O CHEQUE A BAIXAR"));
        DBGridItemPag->setFocus(Qt::OtherFocusReason);
        return;
    }
    EntrySettlement::Payment p;
    p.entry = entry_;
    p.instalment = currentId(DBGridItemPag);
    // The instalment id is passed in both cases and 0 stands for no cheque. With instalment 7 and
    // cheque 12 current, Baixa 1 sends 7 and 0, while Baixa 2 sends 7 and 12.
    p.cheque = Baixa == 2 ? currentId(DBGridChePag) : 0;
    p.date = CalendarDates::fromField(DatPag->text());
    p.amount = ValPag->text();
    p.historico = Historico->text();
    try {
        const auto out = EntrySettlement(*DMTab).pay(p);
        ShowMessageForm(out.message);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Read again after success and failure alike, so the grids show what is stored and a settled
    // instalment leaves the list.
    loadInstalments();
    DBGridItemPag->setFocus(Qt::OtherFocusReason);
}

// Leaves the panel and brings the settlement of the whole entry up to date, which is done once
// here and not after each payment. With entry_ at 0 there is nothing open and the call does
// nothing, so closed is not emitted twice for one opening.
void PaymentPanel::close()
{
    if (entry_ == 0)
        return;
    hide();
    const int entry = entry_;
    try {
        EntrySettlement(*DMTab).RecomputeEntrySettlement(entry);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Cleared before the signal, with the id kept in a local. A receiver that opens the panel
    // again for another entry would otherwise have its entry_ wiped on return.
    entry_ = 0;
    emit closed(entry);
}

// --- cheques ---------------------------------------------------------------------------------

ChequePanel::ChequePanel(QWidget* parent) : QWidget(parent)
{
    panelFrame(this, QStringLiteral("TelDeb"));
    auto* lay = new QGridLayout(this);
    Image3 = button(this, QStringLiteral("Image3"), QStringLiteral("X"));
    ValTotL = new QLabel(this);
    ValTotL->setObjectName(QStringLiteral("ValTotL"));
    lay->addWidget(Image3, 0, 0);
    lay->addWidget(ValTotL, 0, 1);
    DBGridItem = grid(this, QStringLiteral("DBGridItem"), items_,
                      {QStringLiteral("It."), QStringLiteral("Dt.Vcto."), QStringLiteral("VALOR"), QStringLiteral("Val.Pag."),
                       QStringLiteral("Sit"), QStringLiteral("Dt.Pgto."), QStringLiteral("SEQDEBCLI")},
                      true);
    lay->addWidget(DBGridItem, 1, 0, 3, 2);
    auto* under = new QHBoxLayout;
    EliRegItem = button(this, QStringLiteral("EliRegItem"), QStringLiteral("ELIMINA REG."));
    NovaParcela = button(this, QStringLiteral("NovaParcela"), QStringLiteral("Nova parcela"));
    SpeedButton4 = button(this, QStringLiteral("SpeedButton4"), QStringLiteral("Tira os pontos para altaração"));
    under->addWidget(EliRegItem);
    under->addWidget(NovaParcela);
    under->addWidget(SpeedButton4);
    lay->addLayout(under, 4, 0, 1, 2);
    SpeedButton21 = button(this, QStringLiteral("SpeedButton21"), QStringLiteral("Associa cheque(s)"));
    lay->addWidget(SpeedButton21, 1, 2);
    auto* form = new QFormLayout;
    Banco = lineEdit(this, QStringLiteral("Banco"), 6);
    Agencia = RegistryFields::caseEdit(this, QStringLiteral("Agencia"), 30);
    Conta = RegistryFields::caseEdit(this, QStringLiteral("Conta"), 30);
    Cheque = RegistryFields::caseEdit(this, QStringLiteral("Cheque"), 40);
    ValChe = amountEdit(this, QStringLiteral("ValChe"));
    DatVenChe = dateEdit(this, QStringLiteral("DatVenChe"));
    ObsChe = RegistryFields::caseEdit(this, QStringLiteral("ObsChe"), 90);
    form->addRow(QStringLiteral("Banco"), Banco);
    form->addRow(QStringLiteral("Agência"), Agencia);
    form->addRow(QStringLiteral("Nr.Conta"), Conta);
    form->addRow(QStringLiteral("Cheque"), Cheque);
    form->addRow(QStringLiteral("Valor do cheque"), ValChe);
    SpeedButton3 = button(this, QStringLiteral("SpeedButton3"), QStringLiteral("F2"), false);
    auto* dueRow = new QHBoxLayout;
    dueRow->addWidget(DatVenChe);
    dueRow->addWidget(SpeedButton3);
    form->addRow(QStringLiteral("Data do vencimento"), dueRow);
    form->addRow(QStringLiteral("Observação"), ObsChe);
    lay->addLayout(form, 1, 3, 2, 1);
    GravaCheque = button(this, QStringLiteral("GravaCheque"), QStringLiteral("GRAVA"));
    lay->addWidget(GravaCheque, 3, 3);
    DBGrid1 = grid(this, QStringLiteral("DBGrid1"), cheques_,
                   {QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("CONTA"), QStringLiteral("CHEQUE"),
                    QStringLiteral("VALOR"), QStringLiteral("SIT")},
                   true);
    lay->addWidget(DBGrid1, 4, 2, 1, 2);
    EliRegChe = button(this, QStringLiteral("EliRegChe"), QStringLiteral("Elimina reg."));
    lay->addWidget(EliRegChe, 5, 3);
    connect(Image3, &QPushButton::clicked, this, &ChequePanel::close);
    connect(GravaCheque, &QPushButton::clicked, this, &ChequePanel::GravaChequeClick);
    connect(EliRegItem, &QPushButton::clicked, this, &ChequePanel::EliRegItemClick);
    connect(EliRegChe, &QPushButton::clicked, this, &ChequePanel::EliRegCheClick);
    connect(NovaParcela, &QPushButton::clicked, this, &ChequePanel::AddBlankInstalment);
    connect(SpeedButton4, &QPushButton::clicked, this, &ChequePanel::SpeedButton4Click);
    connect(DBGridItem, &QTableView::clicked, this, &ChequePanel::loadCheques);
    // Prepares the cheque fields for the current instalment. A refusal from checkOpen stops it
    // before any field is changed; otherwise the instalment's value and a note built from the
    // party's name are proposed, and typing starts at the bank.
    connect(SpeedButton21, &QPushButton::clicked, this, [this] {
        const QString refused = EntryCheques(*DMTab).checkOpen(currentInstalment());
        if (!refused.isEmpty()) {
            ShowMessageForm(refused);
            DBGridItem->setFocus(Qt::OtherFocusReason);
            return;
        }
        // With no current cell the row is -1, so qMax takes the first row instead; with no rows at
        // all the value is left blank.
        ValChe->setText(items_->rowCount() ? items_->item(qMax(0, DBGridItem->currentIndex().row()), 2)->text() : QString());
        ObsChe->setText(EntryCheques::proposedNote(party_));
        Banco->setFocus(Qt::OtherFocusReason);
    });
    connect(ValChe, &QLineEdit::editingFinished, this, [this] { formatValue(ValChe); });
    // itemChanged is emitted for changes made by code as well as for typing, setText and
    // setEditable included. Both handlers therefore return at once while loading_ is set.
    connect(items_, &QStandardItemModel::itemChanged, this, &ChequePanel::itemEdited);
    connect(cheques_, &QStandardItemModel::itemChanged, this, &ChequePanel::chequeEdited);
}

int ChequePanel::currentInstalment() const { return keyOf(DBGridItem); }

// The party name is kept in party_ because SpeedButton21 proposes the note again for each further
// cheque. The entry must be set before loadInstalments, which may also add a blank instalment to
// it.
void ChequePanel::openFor(int entry, const QString& partyName)
{
    entry_ = entry;
    party_ = partyName;
    ObsChe->setText(EntryCheques::proposedNote(partyName));
    loadInstalments();
    show();
    raise();
    DBGridItem->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the instalment grid from the database together with shownInstalments_, the copy of each
// row that itemEdited hands over when it saves. The selection is kept by id, and the cheques of
// the selected row are loaded last.
void ChequePanel::loadInstalments()
{
    loading_ = true;
    // Read before the rows are cleared, since the id lives in the grid itself.
    const int keep = currentInstalment();
    items_->setRowCount(0);
    shownInstalments_.clear();
    try {
        for (const PayablesStore::Instalment& i : PayablesStore::EntryInstalments(*DMTab, entry_)) {
            addRow(items_, i.id, {QString::number(i.id), dateText(i.vencimento), moneyText(i.valor), moneyText(i.valorPago),
                                  i.situacao, dateText(i.pagamento), i.seqDebCli});
            // the due date and the value are typed over in the grid
            const int row = items_->rowCount() - 1;
            items_->item(row, 1)->setEditable(true);
            items_->item(row, 2)->setEditable(true);
            const auto title = [&](int c) { return items_->horizontalHeaderItem(c) ? items_->horizontalHeaderItem(c)->text() : QString(); };
            // The second argument is what the row would save if nobody touched it, so it is taken
            // by reading the cell texts back just as itemEdited does, and not from the raw record.
            // A value cell that cannot be read falls back to the stored amount. The captions pair
            // each column with its heading in the grid.
            shownInstalments_.insert_or_assign(
                i.id, LoadedRow::fill(StoredRow::of(QVariantMap{{QStringLiteral("ID"), i.id},
                                                               {QStringLiteral("DATA_VENCIMENTO"), i.vencimento},
                                                               {QStringLiteral("VALOR"), i.valor}}),
                                      EntryCheques::instalmentColumns(CalendarDates::fromField(items_->item(row, 1)->text()),
                                                                      PostingNumbers::readField(items_->item(row, 2)->text())
                                                                          .value_or(Money::fromVariant(i.valor))),
                                      {{QStringLiteral("DATA_VENCIMENTO"), title(1)}, {QStringLiteral("VALOR"), title(2)}}));
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Starts at the last row and moves to the kept id if it is still there. With ids 10, 12, 15
    // and keep 12, row goes from 2 to 1; if 12 has been deleted, row stays at 2. An empty grid
    // gives -1 and selects nothing.
    int row = items_->rowCount() - 1;
    for (int r = 0; r < items_->rowCount(); ++r)
        if (items_->item(r, 0)->data(Qt::UserRole).toInt() == keep)
            row = r;
    if (row >= 0)
        DBGridItem->selectRow(row);
    loading_ = false;
    // When blankWhenEmpty is set, an open entry without instalments gets a blank one to type over.
    // AddBlankInstalment calls this method again, and that inner call loads the cheques, hence the
    // return.
    if (items_->rowCount() == 0 && blankWhenEmpty && entry_ != 0) {
        AddBlankInstalment();
        return;
    }
    loadCheques();
}

// Lists the cheques of the current instalment and rebuilds shownCheques_, the copies that
// chequeEdited saves against. The last cheque ends up selected.
void ChequePanel::loadCheques()
{
    // The former value is put back at the end, not plain false, so a caller that was itself
    // loading stays guarded after this returns.
    const bool wasLoading = std::exchange(loading_, true);
    cheques_->setRowCount(0);
    shownCheques_.clear();
    if (const int item = currentInstalment()) {
        try {
            for (const PayablesStore::Cheque& c : PayablesStore::InstalmentCheques(*DMTab, item)) {
                addRow(cheques_, c.id, {c.banco, c.agencia, c.conta, c.cheque, moneyText(c.valor), c.situacao});
                // bank, branch, account, number and value are typed over; the state is the payment's
                const int row = cheques_->rowCount() - 1;
                for (int c = 0; c < kChequeStateColumn; ++c)
                    cheques_->item(row, c)->setEditable(true);
                const QVariantMap stored{{QStringLiteral("ID"), c.id},         {QStringLiteral("BANCO"), c.banco},
                                         {QStringLiteral("AGENCIA"), c.agencia}, {QStringLiteral("CONTA"), c.conta},
                                         {QStringLiteral("CHEQUE"), c.cheque},   {QStringLiteral("VALOR"), c.valor}};
                const auto text = [&](int col) { return cheques_->item(row, col)->text(); };
                QVariantMap untouched;
                try {
                    // The cells go through chequeColumns, which turns their text into the columns
                    // an untouched row would save.
                    untouched = EntryCheques::chequeColumns({text(0), text(1), text(2), text(3), text(4)});
                } catch (const EntryRefused&) {
                    // a stored cheque its cells cannot save again: its cells stand for the row itself
                    untouched = stored;
                }
                QMap<QString, QString> captions;
                // The names must stand in the order of grid columns 0 to 4, because the loop pairs
                // each one with the heading at the same position.
                const char* columns[] = {"BANCO", "AGENCIA", "CONTA", "CHEQUE", "VALOR"};
                for (int col = 0; col < 5; ++col)
                    if (QStandardItem* h = cheques_->horizontalHeaderItem(col))
                        captions.insert(QLatin1String(columns[col]), h->text());
                shownCheques_.insert_or_assign(c.id, LoadedRow::fill(StoredRow::of(stored), untouched, captions));
            }
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
    if (cheques_->rowCount() > 0)
        DBGrid1->selectRow(cheques_->rowCount() - 1);
    loading_ = wasLoading;
}

// Saves a cheque as soon as one of its cells is changed. All five cells of the row are sent
// together with the copy made when it was loaded, or a null pointer if there is none. SIT is
// outside the editable columns and is ignored.
void ChequePanel::chequeEdited(QStandardItem* item)
{
    if (loading_ || !item || item->column() >= kChequeStateColumn)
        return;
    // Taken now because loadCheques removes the rows and deletes their items, after which item
    // must not be used.
    const int row = item->row();
    const auto cell = [&](int c) { return cheques_->item(row, c)->text(); };
    try {
        // The id sits under Qt::UserRole in the first cell; the text of that cell is the bank.
        const int id = cheques_->item(row, 0)->data(Qt::UserRole).toInt();
        EntryCheques(*DMTab).editCheque(id, {cell(0), cell(1), cell(2), cell(3), cell(4)},
                                        shownCheques_.contains(id) ? &shownCheques_[id] : nullptr);
    } catch (const EntryRefused& r) {
        ShowMessageForm(r.message);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    loadCheques(); // as stored: a refused edit is undone
    // loadCheques selects the last cheque, so the selection is brought back to the row that was
    // edited, if the list still reaches that far.
    if (row < cheques_->rowCount())
        DBGrid1->selectRow(row);
}

// Rewrites the VALOR cells with a pattern that has two decimals and no grouping, so 1234.5 shows
// its four whole digits unbroken and is easier to type over. Only the display changes: nothing is
// stored, cells that cannot be read are left alone, and the next reload brings the usual format
// back.
void ChequePanel::SpeedButton4Click()
{
    // Without the guard the first setText would enter itemEdited, which saves the row and reloads
    // the grid in the middle of this loop.
    loading_ = true;
    for (int r = 0; r < items_->rowCount(); ++r)
        if (const auto v = PostingNumbers::readField(items_->item(r, 2)->text()))
            items_->item(r, 2)->setText(PostingNumbers::formatted(*v, QStringLiteral("#######0.00")));
    loading_ = false;
    DBGridItem->setFocus(Qt::OtherFocusReason);
}

// Saves an instalment when its due date or value is changed in the grid; other columns are
// ignored. Both cells are read whichever one changed, because editInstalment takes the two
// together.
void ChequePanel::itemEdited(QStandardItem* item)
{
    if (loading_ || !item || (item->column() != 1 && item->column() != 2))
        return;
    const int row = item->row();
    const int id = items_->item(row, 0)->data(Qt::UserRole).toInt();
    const QDate due = CalendarDates::fromField(items_->item(row, 1)->text());
    const std::optional<Money> value = PostingNumbers::readField(items_->item(row, 2)->text());
    try {
        // Text that is not an amount is reported and nothing is saved for the row, not even its
        // due date.
        if (!value)
            ShowMessageForm(Money::unreadMessage(QStringLiteral("VALOR"), items_->item(row, 2)->text()));
        else
            EntryCheques(*DMTab).editInstalment(id, due, *value,
                                                shownInstalments_.contains(id) ? &shownInstalments_[id] : nullptr);
    } catch (const EntryRefused& r) {
        ShowMessageForm(r.message);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Reloaded on every path, so text that was refused or could not be read gives way to the
    // stored value. The row is found again by id; item was deleted by the reload and must not be
    // used after it.
    loadInstalments();
}

// Stores the typed cheque under the current instalment. On a refusal or a database error it
// returns before any field is cleared, so the user can correct the entry and try again.
void ChequePanel::GravaChequeClick()
{
    EntryCheques::Cheque c{currentInstalment(), Banco->text(), Agencia->text(), Conta->text(), Cheque->text(), ValChe->text(),
                           CalendarDates::fromField(DatVenChe->text()), ObsChe->text()};
    try {
        EntryCheques(*DMTab).addCheque(c);
    } catch (const EntryRefused& r) {
        ShowMessageForm(r.message);
        return;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // ready for the next cheque of the same account
    ValChe->clear();
    loadCheques();
    Banco->setFocus(Qt::OtherFocusReason);
}

// Adds an instalment dated today to the open entry, for the user to type over in the grid. It
// serves the button and also loadInstalments when an entry has none.
void ChequePanel::AddBlankInstalment()
{
    try {
        EntryCheques(*DMTab).addBlankInstalment(entry_, QDate::currentDate());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Without a current row loadInstalments has no id to keep and settles on the last row, loading
    // that row's cheques. Otherwise the earlier row would be kept, and its cheques would remain
    // listed when the last row is selected below.
    DBGridItem->setCurrentIndex({});
    loadInstalments();
    DBGridItem->selectRow(items_->rowCount() - 1);
}

void ChequePanel::EliRegItemClick()
{
    const int item = currentInstalment();
    if (item == 0)
        return;
    try {
        EntryCheques(*DMTab).deleteInstalment(item);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The deleted id is no longer found, so the selection falls to the last row. If that was the
    // only instalment and blankWhenEmpty is set, a blank one takes its place.
    loadInstalments();
}

void ChequePanel::EliRegCheClick()
{
    const int cheque = keyOf(DBGrid1);
    if (cheque == 0)
        return;
    try {
        EntryCheques(*DMTab).deleteCheque(cheque);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Deleting a cheque reloads only the cheque grid, which leaves the selected instalment where
    // it was.
    loadCheques();
}

// Closes the panel and reconciles the entry's instalment values, left until now because
// instalments are added, edited and deleted one at a time while it is open. A database error is
// shown, but the panel still hides and closed is still emitted.
void ChequePanel::close()
{
    if (entry_ == 0)
        return;
    const int entry = entry_;
    // Zeroed first, so a second close arriving while a message is on screen returns at the test
    // above.
    entry_ = 0;
    try {
        EntryCheques(*DMTab).ReconcileInstalmentValues(entry);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    hide();
    emit closed(entry);
}

// --- searches --------------------------------------------------------------------------------

EntrySearchPanel::EntrySearchPanel(bool byDueDate, QWidget* parent) : QWidget(parent), byDueDate_(byDueDate)
{
    // The same class serves both searches, and both panels live in one window. The widgets
    // therefore take different object names in each, so that a lookup by name finds the right one.
    panelFrame(this, byDueDate ? QStringLiteral("TelPesVcto") : QStringLiteral("TelPes"));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Image2 = button(this, byDueDate ? QStringLiteral("Image5") : QStringLiteral("Image2"), QStringLiteral("X"));
    top->addWidget(Image2);
    top->addWidget(new QLabel(byDueDate ? QStringLiteral("Pesquisa por data de vencimento") : QStringLiteral("Pesquisa de lançamentos"),
                              this), 1);
    lay->addLayout(top);
    auto* code = new QHBoxLayout;
    CodPes = lineEdit(this, byDueDate ? QStringLiteral("CodPesV") : QStringLiteral("CodPes"), 6);
    LCPes = new QLabel(this);
    LCPes->setObjectName(byDueDate ? QStringLiteral("LCPesV") : QStringLiteral("LCPes"));
    code->addWidget(new QLabel(QStringLiteral("Cod.(= 0 todos)"), this));
    code->addWidget(CodPes);
    for (const char* key : {"F2", "F3", "F4", "F5"}) {
        auto* b = button(this, QString(), QLatin1String(key));
        // The buttons must not take the focus: leaving CodPes sends FocusOut through eventFilter,
        // which could start a lookup of the half-typed code just as the button asks for another.
        b->setFocusPolicy(Qt::NoFocus);
        // Turns the digit of the caption into the key code: for "F4", '4' - '2' is 2, and
        // Qt::Key_F2 + 2 is Qt::Key_F4. Buttons and real keys thus send the same value through
        // lookup.
        const int k = key[1] - '2' + Qt::Key_F2;
        connect(b, &QPushButton::clicked, this, [this, k] { emit lookup(k); });
        code->addWidget(b);
    }
    code->addWidget(LCPes, 1);
    lay->addLayout(code);
    PeriodFields::Options o;
    o.startName = byDueDate ? QStringLiteral("D3") : QStringLiteral("D1");
    o.endName = byDueDate ? QStringLiteral("D4") : QStringLiteral("D2");
    o.startCaption = o.endCaption = QStringLiteral("Data do lançamento");
    o.shape = PeriodFields::Shape::Line;
    Period = new PeriodFields(this, o);
    lay->addWidget(Period);
    auto* choices = new QHBoxLayout;
    TipLanCon = new RadioGroup(QStringLiteral("Tipo lan."), {QStringLiteral("A Receber"), QStringLiteral("A Pagar")}, this);
    TipLanCon->setItemIndex(0);
    Op = new RadioGroup(QStringLiteral("Opc."), {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Quitados")}, this);
    Op->setItemIndex(0);
    Pesq = button(this, byDueDate ? QStringLiteral("PesVcto") : QStringLiteral("Pesq"), QStringLiteral("Pesquisar"));
    choices->addWidget(TipLanCon);
    choices->addWidget(Op);
    choices->addWidget(Pesq);
    lay->addLayout(choices);
    // The titles must keep the number and order of the cells that PesqClick adds for the same kind
    // of search.
    const QStringList titles = byDueDate
        ? QStringList{QStringLiteral("It."), QStringLiteral("Título"), QStringLiteral("Nome"), QStringLiteral("CodExp"),
                      QStringLiteral("Dt.Vencimento"), QStringLiteral("Val.Tit"), QStringLiteral("Dt. Pgto."),
                      QStringLiteral("ValorPago"), QStringLiteral("Banco"), QStringLiteral("Agencia"), QStringLiteral("Conta"),
                      QStringLiteral("Cheque")}
        : QStringList{QStringLiteral("Título"), QStringLiteral("Data lan."), QStringLiteral("Valor total"),
                      QStringLiteral("Cod. Expandido"), QStringLiteral("Val. pago"), QStringLiteral("Hist.")};
    Grid = grid(this, byDueDate ? QStringLiteral("DBGrid7") : QStringLiteral("DBGridLanFin"), model_, titles);
    lay->addWidget(Grid, 1);
    auto* actions = new QHBoxLayout;
    Alterar = button(this, byDueDate ? QStringLiteral("SpeedButton12") : QStringLiteral("SpeedButton6"), QStringLiteral("Alterar "));
    Elimina = button(this, byDueDate ? QStringLiteral("SpeedButton18") : QStringLiteral("EliLanFin"), QStringLiteral("Elimina"));
    Efetiva = button(this, byDueDate ? QStringLiteral("SpeedButton19") : QStringLiteral("SpeedButton5"),
                     QStringLiteral("Efetiva o pagamento"));
    actions->addWidget(Alterar);
    actions->addWidget(Elimina);
    actions->addWidget(Efetiva);
    lay->addLayout(actions);
    connect(Pesq, &QPushButton::clicked, this, &EntrySearchPanel::PesqClick);
    // Tied straight to the signal: the panel does not hide itself here, the receiver has to do it.
    connect(Image2, &QPushButton::clicked, this, &EntrySearchPanel::closed);
    connect(Alterar, &QPushButton::clicked, this, [this] {
        if (const int e = currentEntry())
            emit change(e);
    });
    connect(Efetiva, &QPushButton::clicked, this, [this] {
        if (const int e = currentEntry())
            emit pay(e);
    });
    connect(Elimina, &QPushButton::clicked, this, [this] {
        // This is the id of the entry in both searches. In the due-date list a row is one
        // instalment, yet deleting it removes the whole entry it belongs to.
        const int e = currentEntry();
        if (e == 0)
            return;
        try {
            FinancialEntries(*DMTab).remove(e);
            ShowMessageForm(QStringLiteral("REGISTROS EXCLUÍDOS"));
        } catch (const DbError& err) {
            ShowMessageForm(err.logged());
        }
        // The search runs again so that the rows and the cached list, which the row keys point
        // into, are rebuilt together.
        PesqClick();
        emit removed();
    });
    connect(Grid, &QTableView::clicked, this, &EntrySearchPanel::rowShown);
    CodPes->installEventFilter(this);
}

// Puts in the party found by a lookup. Its kind stays in LanCod and applies to later searches
// until another party is set.
void EntrySearchPanel::setParty(int kind, int code, const QString& name)
{
    LanCod = kind;
    CodPes->setText(QString::number(code));
    LCPes->setText(name);
}

// Gives the entry id of the current row, or 0 when there is none. The index is checked first
// because key 0 is the first row of the cached list. A due-date line has its own id, so the entry
// is taken from idLanFin.
int EntrySearchPanel::currentEntry() const
{
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return 0;
    const int k = keyOf(Grid);
    return byDueDate_ ? lines_.value(k).idLanFin : entries_.value(k).id;
}

// Only the list by entry date carries the customer in its rows, so the due-date search answers 0.
int EntrySearchPanel::currentCustomer() const
{
    if (byDueDate_ || !Grid->currentIndex().isValid())
        return 0;
    return entries_.value(keyOf(Grid)).customer;
}

// Runs the search for the period, party, type and state chosen. Both dates must be valid before
// anything is cleared, so a bad period leaves the former result on screen.
void EntrySearchPanel::PesqClick()
{
    const QDate from = Period->from(), to = Period->to();
    if (!from.isValid() || !to.isValid()) {
        ShowMessageForm(QStringLiteral("Data Inválida"));
        return;
    }
    bool ok = false;
    // A blank or non-numeric code leaves ok false and is passed on as 0, which the caption beside
    // the field gives as all.
    const int code = CodPes->text().trimmed().toInt(&ok);
    // Until a party has been set LanCod is 0, and the search goes by Company.
    const int kind = LanCod == 0 ? FinancialEntries::Company : LanCod;
    // Emptied before the query, so a failed search leaves no rows. The cached list may still hold
    // the earlier result, but without a current index it is not reached.
    model_->setRowCount(0);
    try {
        EntryRows rows(*DMTab);
        if (byDueDate_) {
            lines_ = rows.SearchByDueDate(from, to, qMax(0, TipLanCon->itemIndex()), qMax(0, Op->itemIndex()), kind, ok ? code : 0);
            for (int i = 0; i < lines_.size(); ++i) {
                const EntryRows::Line& l = lines_[i];
                // The paid value is optional: a line without one shows a blank cell, not a zero
                // amount. The key is the position in lines_.
                addRow(model_, i, {QString::number(l.id), l.titulo, l.nome, l.codExp, dateText(l.vencimento),
                                   PostingNumbers::formatted(l.valor, kListMoney), dateText(l.pagamento),
                                   l.valorPago ? PostingNumbers::formatted(*l.valorPago, kListMoney) : QString(), l.banco,
                                   l.agencia, l.conta, l.cheque});
            }
        } else {
            entries_ = rows.SearchByEntryDate(from, to, qMax(0, TipLanCon->itemIndex()), qMax(0, Op->itemIndex()), kind, ok ? code : 0);
            for (int i = 0; i < entries_.size(); ++i) {
                const EntryRows::Entry& e = entries_[i];
                addRow(model_, i, {e.titulo, dateText(e.data), PostingNumbers::formatted(e.total, kListMoney), e.codExp,
                                   PostingNumbers::formatted(e.pago, kListMoney), e.historico});
                if (e.settledShown())
                    for (int c = 0; c < model_->columnCount(); ++c)
                        model_->item(i, c)->setForeground(Qt::darkGreen);
            }
            // Only the search by entry date announces an empty result and returns to the code
            // field; the due-date search just leaves its grid empty.
            if (entries_.isEmpty()) {
                ShowMessageForm(QStringLiteral("NÃO FOI ENCONTRADO LANÇAMENTOS"));
                CodPes->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (model_->rowCount() > 0) {
        // The due-date list starts on its first row, the entry list on its last.
        Grid->selectRow(byDueDate_ ? 0 : model_->rowCount() - 1);
        Grid->setFocus(Qt::OtherFocusReason);
        // Emitted by hand because selectRow does not raise the clicked signal that normally leads
        // to rowShown.
        emit rowShown();
    }
}

// Watches the code field. F2 to F5 ask for a lookup and Escape for closing, and both are consumed;
// the rest only serves to decide, when the focus leaves, whether the code has to be looked up.
bool EntrySearchPanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == CodPes && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key >= Qt::Key_F2 && key <= Qt::Key_F5) {
            emit lookup(key);
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit closed();
            return true;
        }
    }
    // lastKey_ holds Escape from the moment the field gains the focus until a key is pressed.
    // Clicking in and out leaves it there and nothing happens. Typing 15 and then Tab leaves it at
    // Tab, so codeLeft is emitted. The function keys return earlier and do not change it.
    if (o == CodPes && e->type() == QEvent::KeyPress)
        lastKey_ = static_cast<QKeyEvent*>(e)->key();
    else if (o == CodPes && e->type() == QEvent::FocusIn)
        lastKey_ = Qt::Key_Escape; // left without typing: nothing to look up
    else if (o == CodPes && e->type() == QEvent::FocusOut && lastKey_ != Qt::Key_Escape) {
        // Code 0 means every party, so there is no name to look up and the label says so directly.
        if (CodPes->text().trimmed() == QLatin1String("0"))
            LCPes->setText(QStringLiteral("TODOS"));
        else
            emit codeLeft();
    }
    return QWidget::eventFilter(o, e);
}

// --- customer notes --------------------------------------------------------------------------

EntryNotesPanel::EntryNotesPanel(QWidget* parent) : QWidget(parent)
{
    panelFrame(this, QStringLiteral("TelaCliObls"));
    auto* lay = new QVBoxLayout(this);
    Label12 = new QLabel(QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE"), this);
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setWordWrap(true);
    CliObs = new QPlainTextEdit(this);
    CliObs->setObjectName(QStringLiteral("CliObs"));
    Apresenta = new QCheckBox(QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"), this);
    Apresenta->setObjectName(QStringLiteral("Apresenta"));
    Trans = new QCheckBox(QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"), this);
    Trans->setObjectName(QStringLiteral("Trans"));
    auto* buttons = new QHBoxLayout;
    GraCliObs = button(this, QStringLiteral("GraCliObs"), QStringLiteral("GRAVA"));
    DelCliObs = button(this, QStringLiteral("DelCliObs"), QStringLiteral("Deletar"));
    CanCliObs = button(this, QStringLiteral("CanCliObs"), QStringLiteral("SAIR"));
    buttons->addWidget(GraCliObs);
    buttons->addWidget(DelCliObs);
    buttons->addWidget(CanCliObs);
    lay->addWidget(Label12);
    lay->addWidget(CliObs, 1);
    lay->addWidget(Apresenta);
    lay->addWidget(Trans);
    lay->addLayout(buttons);
    connect(GraCliObs, &QPushButton::clicked, this, &EntryNotesPanel::GraCliObsClick);
    connect(DelCliObs, &QPushButton::clicked, this, &EntryNotesPanel::DelCliObsClick);
    connect(CanCliObs, &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
}

// Keeps the customer for the save and delete buttons, which act on whoever the panel was last
// opened for.
void EntryNotesPanel::openFor(int customer, const QString& name, const QString& cgc)
{
    customer_ = customer;
    Label12->setText(QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE - ") + name + QStringLiteral(" / ") + cgc);
    try {
        // The 1 passed here is repeated in the save and the deletion; all three must agree to
        // reach the same note.
        const CustomerNotes::Note n = CustomerNotes(*DMTab).read(customer, 1);
        CliObs->setPlainText(n.text);
        Apresenta->setChecked(n.apresenta);
        Trans->setChecked(n.trans);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    show();
    raise();
    CliObs->setFocus(Qt::OtherFocusReason);
}

// The text is checked before the database is touched, and a refusal leaves it in place for
// correction. save reports whether it changed an existing note or added one, and the message
// follows that answer.
void EntryNotesPanel::GraCliObsClick()
{
    const QString refused = CustomerNotes::refusal(CliObs->toPlainText());
    if (!refused.isEmpty()) {
        ShowMessageForm(refused);
        return;
    }
    try {
        const auto saved = CustomerNotes(*DMTab).save(customer_, 1, CliObs->toPlainText(), Apresenta->isChecked(), Trans->isChecked());
        ShowMessageForm(saved == CustomerNotes::Saved::Updated ? QStringLiteral("Registro ALTERADO") : QStringLiteral("Registro Incluido"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    CliObs->setFocus(Qt::OtherFocusReason);
}

// Removes the customer's note and empties the text, leaving the panel open so that a new note can
// be typed and saved.
void EntryNotesPanel::DelCliObsClick()
{
    try {
        CustomerNotes(*DMTab).remove(customer_, 1);
        ShowMessageForm(QStringLiteral("Registro Excluído"));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    CliObs->clear();
    CliObs->setFocus(Qt::OtherFocusReason);
}
