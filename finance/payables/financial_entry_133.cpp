/*
 * Builds the window where a receivable or payable is typed, saved, changed, paid or deleted, and
 * docks side panels over it for accounts, cheques, payments, searches and notes. A save collects
 * the fields into a header, stores it through FinancialEntries, reloads the list and hands the
 * entry to the cheque panel, whose closing ends the change. Altera tells a new entry (0) from a
 * change begun in a search panel (1) or in the list (2). Tipcon says whose code field a party
 * lookup fills: the form's (0) or a search panel's (1, 2). LanCod holds the party kind. Focus
 * events drive the field checks, so the order of state changes and setFocus calls matters.
 */
#include "finance/payables/financial_entry_133.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "finance/payables/account_chart.h"
#include "finance/payables/financial_entry_panels.h"
#include "finance/payables/payables_store.h"
#include "finance/payables/payables_widgets.h"
#include "finance/posting_numbers.h"
#include "ui/calendar_popup.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/tape_calculator.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
using namespace PayablesWidgets;

QTableView* list(QWidget* p, const QString& name, QStandardItemModel*& model, const QStringList& titles)
{
    return grid(p, name, model, titles);
}
QLineEdit* edit(QWidget* p, const QString& name, int max = 0, const QString& accepted = {})
{
    return lineEdit(p, name, max, accepted);
}
// Indexed by party kind - 1, so the order must stay that of FinancialEntries::PartyKind: kind 3
// (Seller) opens the third name. PartyLookup checks the range 1 to 4 before indexing.
const char* const kPartyWindows[] = {"TRepForDet023", "TRepForDet031", "TRepForDet009", "TRepForDet139"};
}

// Works in a fixed order: fields, lists, panels, connections, and last the event filter, because
// the handlers and eventFilter use the panels through their pointers. The widgets are children of
// Tela1 or of the window, so Qt's parent ownership deletes them.
TRepForDet133::TRepForDet133(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet133"));
    Tela1 = new QWidget(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    auto* outer = new QVBoxLayout(Tela1);
    auto* title = new QLabel(QStringLiteral("Lança contas a pagar/receber - 133"), Tela1);
    title->setObjectName(QStringLiteral("TitleLabel"));
    outer->addWidget(title);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    auto* form = new QFormLayout;
    Titulo = RegistryFields::caseEdit(Tela1, QStringLiteral("Titulo"), 40);
    CodRed = edit(Tela1, QStringLiteral("CodRed"), 6);
    ConPla = button(Tela1, QStringLiteral("ConPla"), QStringLiteral("F2"), false);
    Codigo = edit(Tela1, QStringLiteral("Codigo"), 6, QStringLiteral("\\d*"));
    ConFor2 = button(Tela1, QStringLiteral("ConFor2"), QStringLiteral("F2"), false);
    ConCli = button(Tela1, QStringLiteral("ConCli"), QStringLiteral("F3"), false);
    ConVen = button(Tela1, QStringLiteral("ConVen"), QStringLiteral("F4"), false);
    ConForCR = button(Tela1, QStringLiteral("ConForCR"), QStringLiteral("F5"), false);
    DataLancamento = edit(Tela1, QStringLiteral("DataLancamento"));
    ValTit = edit(Tela1, QStringLiteral("ValTit"), 0, QStringLiteral("[\\d,.]*"));
    ConPag = RegistryFields::caseEdit(Tela1, QStringLiteral("ConPag"), 60);
    ValEnt = edit(Tela1, QStringLiteral("ValEnt"), 0, QStringLiteral("[\\d,.]*"));
    NumVez = edit(Tela1, QStringLiteral("NumVez"), 4, QStringLiteral("[\\d,]*"));
    HistoLinFin = RegistryFields::caseEdit(Tela1, QStringLiteral("HistoLinFin"), 120);
    GravaReg = button(Tela1, QStringLiteral("GravaReg"), QStringLiteral("GRAVA"));
    TipoDebCli = new RadioGroup(QStringLiteral("Tipo lançamento"), {QStringLiteral("A Receber"), QStringLiteral("A Pagar")}, Tela1);
    TipoDebCli->setObjectName(QStringLiteral("TipoDebCli"));
    TipoDebCli->setItemIndex(0);
    LP = new QLabel(Tela1);
    LP->setObjectName(QStringLiteral("LP"));
    LC = new QLabel(Tela1);
    LC->setObjectName(QStringLiteral("LC"));
    for (QLabel* l : {LP, LC})
        l->setMinimumWidth(40);
    ConFor2->setToolTip(QStringLiteral("Fornecedor"));
    ConCli->setToolTip(QStringLiteral("Clientes"));
    ConVen->setToolTip(QStringLiteral("Vendedores"));
    ConForCR->setToolTip(QStringLiteral("For.Ctas.P/R"));
    Alterando = new QLabel(QStringLiteral("A L T E R A N D O"), Tela1);
    Alterando->setObjectName(QStringLiteral("Alterando"));
    Alterando->hide();
    auto row = [&](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        return h;
    };
    form->addRow(QStringLiteral("Titulo"), Titulo);
    form->addRow(QStringLiteral("Cod.red.pla.conta"), row({CodRed, ConPla, LP}));
    form->addRow(QStringLiteral("Cod."), row({Codigo, ConFor2, ConCli, ConVen, ConForCR, LC}));
    Cal = new CalendarPopup(Tela1);
    auto* calButton = button(Tela1, QStringLiteral("SpeedButtonDat"), QStringLiteral("F2"), false);
    Cal->addDateField(DataLancamento, calButton);
    form->addRow(QStringLiteral("Data do lançamento"), row({DataLancamento, calButton}));
    form->addRow(QStringLiteral("Valor"), ValTit);
    form->addRow(QStringLiteral("CondIção de pagamento"), ConPag);
    auto* nrVezes = new QLabel(QStringLiteral("Nr.Vezes"), Tela1);
    form->addRow(QStringLiteral("Valor entrada"), row({ValEnt, nrVezes, NumVez}));
    form->addRow(QStringLiteral("Histórico "), HistoLinFin);
    form->addRow(TipoDebCli, GravaReg);
    auto* hint = new QLabel(QStringLiteral("Clique no título para entrar no modo de A L T E R A Ç Ã O"), Tela1);
    hint->setWordWrap(true);
    form->addRow(Alterando, hint);
    body->addLayout(form, 2);

    auto* lists = new QVBoxLayout;
    DBGLINFIN = list(Tela1, QStringLiteral("DBGLINFIN"), entries_,
                     {QStringLiteral("Título"), QStringLiteral("Data lan."), QStringLiteral("Valor total"),
                      QStringLiteral("Cod. Expandido"), QStringLiteral("Valor pago")});
    DBGrid4 = list(Tela1, QStringLiteral("DBGrid4"), instalments_,
                   {QStringLiteral("Dt.Vcto."), QStringLiteral("Valor"), QStringLiteral("Vl.Pgto."), QStringLiteral("Dt.Pgto")});
    lists->addWidget(DBGLINFIN, 2);
    lists->addWidget(DBGrid4, 1);
    BaixaTit = button(Tela1, QStringLiteral("BaixaTit"), QStringLiteral("Pagamento"));
    AlteraReg = button(Tela1, QStringLiteral("AlteraReg"), QStringLiteral("Altera registro"));
    EliminaReg = button(Tela1, QStringLiteral("EliminaReg"), QStringLiteral("Elimina registro"));
    CanAlt = button(Tela1, QStringLiteral("CanAlt"), QStringLiteral("CACELA ALTERAÇÃO"));
    lists->addLayout(row({BaixaTit, AlteraReg}));
    lists->addLayout(row({EliminaReg, CanAlt}));
    body->addLayout(lists, 3);
    auto* side = new QVBoxLayout;
    DatLan = button(Tela1, QStringLiteral("DatLan"), QStringLiteral("Data de lanç."));
    DatVen = button(Tela1, QStringLiteral("DatVen"), QStringLiteral("Data de venc."));
    ChamaCalculadora = button(Tela1, QStringLiteral("ChamaCalculadora"), QStringLiteral("Calculadora"));
    side->addWidget(DatLan);
    side->addWidget(DatVen);
    side->addWidget(ChamaCalculadora);
    side->addStretch();
    body->addLayout(side);
    for (QTableView* g : {DBGLINFIN, DBGrid4})
        g->setMinimumWidth(200);

    auto* footer = new QHBoxLayout;
    const struct {
        const char* name;
        QString caption;
        const char* window;
    } opens[] = {{"SpeedButtonCli", QStringLiteral("Cad. clientes "), "TRepForDet008"},
                 {"SpeedButtonFor", QStringLiteral("Cad. fornec."), "TRepForDet022"},
                 {"SpeedButtonVen", QStringLiteral("Cad. vended."), "TRepForDet012"},
                 {"SpeedButton20", QStringLiteral("Cad.fornc.ctas pagar/receber"), "TRepForDet138"}};
    for (const auto& o : opens) {
        QPushButton* b = button(Tela1, QLatin1String(o.name), o.caption);
        // Copied into a QString that the lambda captures by value: the array and the loop variable
        // are gone once the constructor returns, while the click comes later.
        const QString window = QLatin1String(o.window);
        connect(b, &QPushButton::clicked, this, [window] { windowRegistry().showModal(window); });
        footer->addWidget(b);
    }
    SpeedButton22 = button(Tela1, QStringLiteral("SpeedButton22"), QStringLiteral("Obs.cliente - F3"));
    footer->addWidget(SpeedButton22);
    outer->addLayout(footer);

    TelaCon = new EntryChartPanel(Tela1);
    TelDeb = new ChequePanel(Tela1);
    TelPag = new PaymentPanel(Tela1);
    TelPes = new EntrySearchPanel(false, Tela1);
    TelPesVcto = new EntrySearchPanel(true, Tela1);
    TelaCliObls = new EntryNotesPanel(Tela1);
    // the calendar serves the date fields of the panels too
    Cal->addDateField(TelPag->DatPag, TelPag->SpeedButton7);
    Cal->addDateField(TelDeb->DatVenChe, TelDeb->SpeedButton3);

    connect(GravaReg, &QPushButton::clicked, this, &TRepForDet133::GravaRegClick);
    connect(AlteraReg, &QPushButton::clicked, this, &TRepForDet133::AlteraRegClick);
    connect(DBGLINFIN, &QTableView::doubleClicked, this, &TRepForDet133::AlteraRegClick);
    // The entry's number travels in the UserRole data of the row's first item, put there by
    // reloadEntries. The other handlers that act on a list row read it from the same place, so
    // column 0 must keep it.
    connect(DBGLINFIN, &QTableView::clicked, this, [this](const QModelIndex& i) {
        OpenEntryInstalments(entries_->item(i.row(), 0)->data(Qt::UserRole).toInt());
    });
    connect(CanAlt, &QPushButton::clicked, this, &TRepForDet133::CanAltClick);
    connect(EliminaReg, &QPushButton::clicked, this, &TRepForDet133::EliminaRegClick);
    connect(BaixaTit, &QPushButton::clicked, this, &TRepForDet133::BaixaTitClick);
    connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet133::SpeedButton22Click);
    connect(ChamaCalculadora, &QPushButton::clicked, this, &TRepForDet133::LaunchCalculator);
    connect(ConPla, &QPushButton::clicked, this, [this] { TelaCon->openFor(TipLan); dockLeft(TelaCon); });
    // Tipcon is set to 0 first because PartyLookup picks the target field from it; a value left by
    // a search panel would send the chosen code to that panel instead of Codigo. The argument is
    // the PartyKind number.
    connect(ConFor2, &QPushButton::clicked, this, [this] { Tipcon = 0; PartyLookup(1); });
    connect(ConCli, &QPushButton::clicked, this, [this] { Tipcon = 0; PartyLookup(2); });
    connect(ConVen, &QPushButton::clicked, this, [this] { Tipcon = 0; PartyLookup(3); });
    connect(ConForCR, &QPushButton::clicked, this, [this] { Tipcon = 0; PartyLookup(4); });
    // TipLan is the radio index plus one, so receivable (index 0) is 1 and payable (index 1) is 2.
    // It is the numbering accountExit compares with an account's tipo, while the stored header
    // keeps the 0/1 index.
    connect(TipoDebCli, &RadioGroup::clicked, this, [this](int i) {
        TipLan = i + 1;
        Titulo->setFocus(Qt::OtherFocusReason);
    });
    // The two search panels dock at the same place, so one is hidden before the other opens.
    // Tipcon then directs lookups to the open one: 1 for this panel, 2 for the search by due date.
    connect(DatLan, &QPushButton::clicked, this, [this] {
        Tipcon = 1;
        TelPesVcto->hide();
        dockLeft(TelPes);
        TelPes->CodPes->setFocus(Qt::OtherFocusReason);
    });
    connect(DatVen, &QPushButton::clicked, this, [this] {
        Tipcon = 2;
        TelPes->hide();
        dockLeft(TelPesVcto);
        TelPesVcto->CodPes->setFocus(Qt::OtherFocusReason);
    });
    connect(TelaCon, &EntryChartPanel::chosen, this, [this](const AccountChart::Account& a) {
        TelaCon->hide();
        TakeChosenAccount(a);
    });
    // Leaving the chart by Esc also empties CodRed; going back in another way keeps what was typed
    // there. Focus returns to the account field in both cases.
    connect(TelaCon, &EntryChartPanel::back, this, [this](bool escaped) {
        TelaCon->hide();
        if (escaped)
            CodRed->clear();
        CodRed->setFocus(Qt::OtherFocusReason);
    });
    // This is where a saved change ends. Altera is read first, to know where the user came from,
    // and reset to 0 before Titulo takes the focus: the title's FocusIn clears the form for a new
    // entry only while Altera is 0. The reload comes after CanAltClick, whose own reload stands on
    // the last row, so that the list ends on the entry just handled.
    connect(TelDeb, &ChequePanel::closed, this, [this](int entry) {
        if (Altera == 1)
            dockLeft(TelPes);
        else if (Altera == 2)
            CanAltClick();
        Altera = 0;
        reloadEntries(entry);
        Titulo->setFocus(Qt::OtherFocusReason);
    });
    connect(TelPag, &PaymentPanel::closed, this, [this](int entry) {
        reloadEntries(entry);
        Titulo->setFocus(Qt::OtherFocusReason);
    });
    for (EntrySearchPanel* s : {TelPes, TelPesVcto}) {
        // Altera becomes 1 before the entry is loaded. Loading ends with the focus on Titulo, and
        // with Altera still 0 that FocusIn would wipe the fields just filled.
        connect(s, &EntrySearchPanel::change, this, [this, s](int entry) {
            Altera = 1;
            s->hide();
            LoadEntryForChange(entry);
        });
        connect(s, &EntrySearchPanel::pay, this, [this](int entry) {
            if (TelPag->openFor(entry))
                dockLeft(TelPag);
        });
        connect(s, &EntrySearchPanel::closed, this, [this, s] {
            Altera = 0;
            s->hide();
            Alterando->hide();
            Titulo->setFocus(Qt::OtherFocusReason);
        });
        // Function keys map to party kinds by their distance from F2: F2 gives 1 (Company), F3
        // gives 2 (Customer), F5 gives 4 (Supplier). A key outside that span yields a kind
        // PartyLookup ignores.
        connect(s, &EntrySearchPanel::lookup, this, [this, s](int key) {
            Tipcon = s->byDueDate() ? 2 : 1;
            PartyLookup(key - Qt::Key_F2 + 1);
        });
        connect(s, &EntrySearchPanel::codeLeft, this, [this, s] {
            Tipcon = s->byDueDate() ? 2 : 1;
            // A panel that has no party kind yet searches by Company. ShowPartyOfCode writes the
            // kind back to the panel, so the next search there starts from it.
            LanCod = s->LanCod == 0 ? FinancialEntries::Company : s->LanCod;
            if (s->CodPes->text().trimmed().isEmpty()) {
                // a supplier's empty code matches no party
                if (LanCod != FinancialEntries::Supplier)
                    PartyLookup(LanCod);
                return;
            }
            ShowPartyOfCode();
            // ShowPartyOfCode empties the field when the code is no number or names no party, so
            // an empty field here means the code was refused and the user is put back on it. A
            // typed 0 is kept in a search panel and lets the focus go on.
            if (s->CodPes->text().isEmpty())
                s->CodPes->setFocus(Qt::OtherFocusReason);
        });
        connect(s, &EntrySearchPanel::rowShown, this, [this, s] {
            // A row without a customer gives 0 and leaves NoteCustomer as it was, so the notes
            // button still refers to the last customer seen.
            if (const int c = s->currentCustomer())
                NoteCustomer = c;
        });
    }
    // the typed title narrows the entry list to the titles that hold it
    connect(Titulo, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Remembers the first matching row so that it can be selected once the others are hidden.
        // The signal is textEdited, which Qt sends for the user's typing but not for setText or
        // clear, so loading an entry does not narrow the list by its title.
        int first = -1;
        for (int r = 0; r < entries_->rowCount(); ++r) {
            const bool shown = text.isEmpty() || entries_->item(r, 0)->text().contains(text, Qt::CaseInsensitive);
            DBGLINFIN->setRowHidden(r, !shown);
            if (shown && first < 0)
                first = r;
        }
        if (!text.isEmpty() && first >= 0)
            DBGLINFIN->selectRow(first);
    });
    connect(TelaCliObls, &EntryNotesPanel::closed, this, [this] { Codigo->setFocus(Qt::OtherFocusReason); });

    // Only these six fields get their key and focus handling from eventFilter. A field newly
    // handled there must be added here too, or its branch never runs.
    for (QWidget* w : {static_cast<QWidget*>(Titulo), static_cast<QWidget*>(CodRed), static_cast<QWidget*>(Codigo),
                       static_cast<QWidget*>(ValTit), static_cast<QWidget*>(ValEnt), static_cast<QWidget*>(ConPag)})
        w->installEventFilter(this);
    resize(1300, 700);
    StyleFormOnCreate({.mainPanel = Tela1});
    WindowConventions& c = conventions();
    // Each pair is a field and the one Esc leads back to. Titulo has no pair because eventFilter
    // treats its Esc itself: it cancels a change or closes the window.
    c.setEscTarget(CodRed, Titulo);
    c.setEscTarget(Codigo, CodRed);
    c.setEscTarget(DataLancamento, Codigo);
    c.setEscTarget(ValTit, DataLancamento);
    c.setEscTarget(ConPag, ValTit);
    c.setEscTarget(ValEnt, ConPag);
    c.setEscTarget(NumVez, ConPag);
    c.setEscTarget(HistoLinFin, ValEnt);
    c.setEscTarget(GravaReg, ValEnt);
}

TRepForDet133::~TRepForDet133() = default;

void TRepForDet133::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // A widget can be shown more than once, so the first fill is guarded by JaFez; repeated, it
    // would reset Altera in the middle of a change and reload the list. A date already in the
    // field is kept.
    if (JaFez == 0) {
        JaFez = 1;
        Altera = 0;
        NoteCustomer = session().CodCliGuarda;
        if (DataLancamento->text().trimmed().isEmpty())
            DataLancamento->setText(CalendarDates::toField(QDate::currentDate()));
        reloadEntries();
    }
}

void TRepForDet133::closeEvent(QCloseEvent* e)
{
    // an open cheque panel is reconciled before the window goes
    TelDeb->close();
    TelPag->close();
    StyledWindow::closeEvent(e);
}

// Gives the panel the full height of Tela1 and the larger of its own hint and three fifths of the
// width, but no more than Tela1 has. With Tela1 1000 wide, a hint of 400 gives 600 and a hint of
// 1200 gives 1000.
void TRepForDet133::dockLeft(QWidget* panel)
{
    panel->resize(qMin(Tela1->width(), qMax(panel->sizeHint().width(), Tela1->width() * 3 / 5)), Tela1->height());
    FloatingPanel::open(panel, {0, 0});
}

// Refills the list and stands on the entry numbered standOn, or on the last row when no row has
// that number. Its instalments are loaded as well, so the two lists show the same entry
// afterwards.
void TRepForDet133::reloadEntries(int standOn)
{
    entries_->setRowCount(0);
    try {
        for (const PayablesStore::Entry& e : PayablesStore::Entries(*DMTab)) {
            QList<QStandardItem*> items;
            for (const QString& t : {e.titulo, dateText(e.data), moneyText(e.valorTotal), e.codigoExpandido, moneyText(e.valorPago)})
                items << new QStandardItem(t);
            items.first()->setData(e.id, Qt::UserRole);
            // An entry whose paid value equals its total is shown in green. The amounts are
            // compared as Money, not as the texts on display, and an entry with both at zero
            // counts as equal too.
            if (Money::fromVariant(e.valorPago) == Money::fromVariant(e.valorTotal))
                for (QStandardItem* it : items)
                    it->setForeground(Qt::darkGreen);
            entries_->appendRow(items);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // Starts at the last row: 5 rows without a match stand on row 4, and an empty list gives -1,
    // which clears the instalments below instead of leaving those of an earlier entry.
    int row = entries_->rowCount() - 1;
    for (int r = 0; r < entries_->rowCount(); ++r)
        if (entries_->item(r, 0)->data(Qt::UserRole).toInt() == standOn)
            row = r;
    if (row >= 0) {
        DBGLINFIN->selectRow(row);
        OpenEntryInstalments(entries_->item(row, 0)->data(Qt::UserRole).toInt());
    } else {
        instalments_->setRowCount(0);
    }
}

void TRepForDet133::OpenEntryInstalments(int entry)
{
    // Emptied before the read, so a failed read leaves an empty list under the message and not the
    // instalments of the entry shown before.
    instalments_->setRowCount(0);
    try {
        for (const PayablesStore::Instalment& i : PayablesStore::EntryInstalments(*DMTab, entry)) {
            QList<QStandardItem*> items;
            for (const QString& t : {dateText(i.vencimento), moneyText(i.valor), moneyText(i.valorPago), dateText(i.pagamento)})
                items << new QStandardItem(t);
            instalments_->appendRow(items);
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Runs when Titulo gets the focus with no change under way and the cheque panel closed. The date
// and the receivable/payable choice are not touched, so entries typed one after another keep them.
// Clearing CodExp and codExpAccount_ makes GravaRegClick refuse a save until an account has been
// taken again.
void TRepForDet133::clearForNew()
{
    LanCod = 0;
    LP->clear();
    LC->clear();
    for (QLineEdit* e : {Titulo, CodRed, Codigo, ValTit, ConPag, ValEnt, NumVez, HistoLinFin})
        e->clear();
    CodExp.clear();
    codExpAccount_ = 0;
    CodEmp = 0;
}

// Reads the form as it stands, without checking it: a code that is blank or no number becomes 0,
// and a negative radio index becomes 0 (receivable). GravaRegClick does its checks around this
// call. holdLoaded uses the same reading, so what was loaded and what is saved go through one
// conversion.
FinancialEntries::Header TRepForDet133::header() const
{
    FinancialEntries::Header h;
    h.titulo = Titulo->text();
    h.data = CalendarDates::fromField(DataLancamento->text());
    h.codigoExpandido = CodExp;
    h.tipo = qMax(0, TipoDebCli->itemIndex());
    h.total = PostingNumbers::fieldValue(ValTit->text(), QStringLiteral("Valor"));
    h.entrada = PostingNumbers::fieldValue(ValEnt->text(), QStringLiteral("Valor entrada"));
    h.partyKind = LanCod;
    h.partyCode = Codigo->text().trimmed().toInt();
    h.condicao = ConPag->text();
    h.codRed = CodRed->text().trimmed().toInt();
    h.historico = HistoLinFin->text();
    h.numeroDeVezes = InstalmentPlan::countOf(NumVez->text());
    return h;
}

// Checks the form, stores it, then moves on to the cheques. Each refusal returns before anything
// is written and leaves the fields as they are. Altera is not reset here: the cheque panel's
// closed handler still needs it to know where to go back to.
void TRepForDet133::GravaRegClick()
{
    if (ConPag->text().trimmed().isEmpty())
        ConPag->setText(InstalmentPlan::cashCondition());
    // Dots are dropped only from an amount that can be read, so a readable "1.234,56" becomes
    // "1234,56". One that cannot be read stays as typed, for the message below to quote it.
    for (QLineEdit* v : {ValTit, ValEnt})
        if (PostingNumbers::readField(v->text()))
            v->setText(QString(v->text()).remove(u'.'));
    // an amount that is no number would be stored as 0: refused by its caption, kept as typed
    for (const auto& [v, caption] : {std::pair{ValTit, QStringLiteral("Valor")}, std::pair{ValEnt, QStringLiteral("Valor entrada")}})
        if (!PostingNumbers::readField(v->text().isEmpty() ? QStringLiteral("0") : v->text())) {
            ShowMessageForm(Money::unreadMessage(caption, v->text()));
            v->setFocus(Qt::OtherFocusReason);
            return;
        }
    const FinancialEntries::Header h = header();
    bool codeOk = false;
    // Suppose account 12 was taken, so codExpAccount_ is 12 and CodExp is its expanded code. If 15
    // is then typed and not taken by TakeChosenAccount, 15 differs from 12 and the save is
    // refused; otherwise CODRED 15 would be stored with the expanded code of 12.
    const int codRed = CodRed->text().trimmed().toInt(&codeOk);
    // the expanded code stored beside CODRED is the chosen account's: a code typed over it
    // that names no account is no account to store under
    if (!codeOk || CodExp.isEmpty() || codRed != codExpAccount_) {
        ShowMessageForm(QStringLiteral("PLANO DE CONTA NÃO ENCONTRADO - ERRO!!!! - ENTRE EM CONTATO COM O SUPORTE"));
        CodRed->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An entry without a party is allowed only with LanCod 0. Entering the Codigo field sets
    // LanCod, so from then on a code is required.
    if (LanCod != 0 && Codigo->text().trimmed().isEmpty()) {
        ShowMessageForm(QStringLiteral("CÓDIGO NÃO ENCONTRADO"));
        Codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    FinancialEntries entries(*DMTab);
    try {
        if (Altera == 0)
            IdLanFinSalva = entries.create(h);
        else {
            // The save is compared with loaded_, the row as the form last read it. Once stored,
            // the row is read again and held as the new base; without that, a second save would be
            // measured against values this window itself has already replaced.
            entries.change(IdLanFinSalva, h, &loaded_);
            if (const std::optional<QSqlRecord> now = PayablesStore::EntryRecord(*DMTab, IdLanFinSalva))
                holdLoaded(*now);
        }
    } catch (const EntryRefused& r) {
        ShowMessageForm(r.message);
        return;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    TelDeb->ValTotL->setText(QStringLiteral("Val_tit: ") + PostingNumbers::formatted(h.total, kListMoney));
    reloadEntries(IdLanFinSalva);
    dockLeft(TelDeb);
    TelDeb->blankWhenEmpty = Altera != 0;
    TelDeb->openFor(IdLanFinSalva, LC->text());
    DBGLINFIN->show();
    EliminaReg->show();
}

// Altera is set before loading for two reasons: TakeChosenAccount must not offer the account's
// supplier over the entry's own party, and Titulo's FocusIn must not clear the loaded fields.
void TRepForDet133::AlteraRegClick()
{
    const QModelIndex i = DBGLINFIN->currentIndex();
    if (!i.isValid())
        return;
    Altera = 2;
    LoadEntryForChange(entries_->item(i.row(), 0)->data(Qt::UserRole).toInt());
}

// Fills the form from the stored entry and keeps that row as the base of the later save. A missing
// entry is thrown as a DbError, so it ends in the same message as a failed read.
void TRepForDet133::LoadEntryForChange(int entry)
{
    try {
        const std::optional<QSqlRecord> read = PayablesStore::EntryRecord(*DMTab, entry);
        if (!read)
            throw DbError(QStringLiteral("NÃO FOI POSSÍEVEL LER O TÍTULO"));
        const QSqlRecord r = *read;
        Alterando->show();
        IdLanFinSalva = entry;
        Titulo->setText(r.value(QStringLiteral("TITULO")).toString());
        HistoLinFin->setText(r.value(QStringLiteral("HISTORICO")).toString());
        CodRed->setText(r.value(QStringLiteral("CODRED")).toString());
        TipoDebCli->setItemIndex(r.value(QStringLiteral("TIPOLANCAMENTO")).toInt());
        TipLan = TipoDebCli->itemIndex() + 1;
        // Must come before the party is worked out: taking the account can move the focus to
        // Codigo, whose FocusIn sets LanCod to 4. Done later, it would overwrite the kind found
        // below.
        if (const auto a = AccountChart(*DMTab).byCodRed(r.value(QStringLiteral("CODRED")).toInt()))
            TakeChosenAccount(*a);
        // The order follows PartyKind, so index k stands for kind k + 1, and the first column that
        // is not 0 wins. With CODIGOCLIENTE 57 and the others 0 or null, k is 1, LanCod becomes 2
        // (Customer) and Codigo shows 57. With none filled, LanCod stays 4.
        const char* cols[] = {"CODIGOFORNECEDOR", "CODIGOCLIENTE", "CODIGOVENDEDOR", "CODIGOFORCP"};
        LanCod = 4;
        for (int k = 0; k < 4; ++k)
            if (r.value(QLatin1String(cols[k])).toInt() != 0) {
                LanCod = k + 1;
                break;
            }
        Codigo->setText(r.value(QLatin1String(cols[LanCod - 1])).toString());
        Tipcon = 0;
        ShowPartyOfCode();
        DataLancamento->setText(dateText(r.value(QStringLiteral("DATA_LANCAMENTO")).toDate()));
        ValTit->setText(moneyText(r.value(QStringLiteral("VALORTOTAL"))));
        ValEnt->setText(moneyText(r.value(QStringLiteral("VALORENTRADA"))));
        ConPag->setText(r.value(QStringLiteral("CONDICAOPAGAMENTO")).toString());
        // Comes after the fields are filled, because holdLoaded calls header(), which reads them;
        // earlier, it would pair the stored row with the previous contents of the form.
        holdLoaded(r);
        for (QWidget* w : {static_cast<QWidget*>(DBGLINFIN), static_cast<QWidget*>(EliminaReg), static_cast<QWidget*>(BaixaTit),
                           static_cast<QWidget*>(AlteraReg)})
            w->hide();
        Titulo->setFocus(Qt::OtherFocusReason);
    } catch (const DbError&) {
        ShowMessageForm(QStringLiteral("NÃO FOI POSSÍEVEL LER O TÍTULO"));
    }
}

// Pairs the stored row with the columns the form would write for it at this moment, the base that
// FinancialEntries::change merges against. The captions tie each column to a field the user can
// see: CODIGO_EXPANDIDO goes under CodRed because it has no field of its own, and the four party
// columns share Codigo.
void TRepForDet133::holdLoaded(const QSqlRecord& stored)
{
    const QMap<QString, QString> captions{
        {QStringLiteral("TITULO"), FormWidgets::captionOf(Titulo)},
        {QStringLiteral("HISTORICO"), FormWidgets::captionOf(HistoLinFin)},
        {QStringLiteral("CODRED"), FormWidgets::captionOf(CodRed)},
        {QStringLiteral("CODIGO_EXPANDIDO"), FormWidgets::captionOf(CodRed)},
        {QStringLiteral("DATA_LANCAMENTO"), FormWidgets::captionOf(DataLancamento)},
        {QStringLiteral("VALORTOTAL"), FormWidgets::captionOf(ValTit)},
        {QStringLiteral("VALORENTRADA"), FormWidgets::captionOf(ValEnt)},
        {QStringLiteral("CONDICAOPAGAMENTO"), FormWidgets::captionOf(ConPag)},
        {QStringLiteral("NUMERODEVEZES"), FormWidgets::captionOf(NumVez)},
        {QStringLiteral("TIPOLANCAMENTO"), TipoDebCli->title()},
        {QStringLiteral("CODIGOFORNECEDOR"), FormWidgets::captionOf(Codigo)},
        {QStringLiteral("CODIGOCLIENTE"), FormWidgets::captionOf(Codigo)},
        {QStringLiteral("CODIGOVENDEDOR"), FormWidgets::captionOf(Codigo)},
        {QStringLiteral("CODIGOFORCP"), FormWidgets::captionOf(Codigo)}};
    loaded_ = LoadedRow::fill(StoredRow::of(stored), FinancialEntries::columns(header()), captions);
}

// Brings back the list and buttons that loading had hidden. Altera must be 0 before Titulo is
// focused, since its FocusIn clears the form only in that state.
void TRepForDet133::CanAltClick()
{
    for (QWidget* w : {static_cast<QWidget*>(DBGLINFIN), static_cast<QWidget*>(EliminaReg), static_cast<QWidget*>(BaixaTit),
                       static_cast<QWidget*>(AlteraReg)})
        w->show();
    Alterando->hide();
    Altera = 0;
    Titulo->clear();
    reloadEntries();
    Titulo->setFocus(Qt::OtherFocusReason);
}

void TRepForDet133::EliminaRegClick()
{
    const QModelIndex i = DBGLINFIN->currentIndex();
    if (!i.isValid())
        return;
    // The success message sits inside the action, so an exception from remove() skips it. The
    // reload runs in either case and shows what the database holds now.
    runUserAction([&] {
        FinancialEntries(*DMTab).remove(entries_->item(i.row(), 0)->data(Qt::UserRole).toInt());
        ShowMessageForm(QStringLiteral("REGISTROS EXLUÍDOS"));
    });
    reloadEntries();
    Titulo->setFocus(Qt::OtherFocusReason);
}

void TRepForDet133::BaixaTitClick()
{
    const QModelIndex i = DBGLINFIN->currentIndex();
    if (!i.isValid())
        return;
    if (TelPag->openFor(entries_->item(i.row(), 0)->data(Qt::UserRole).toInt()))
        dockLeft(TelPag);
    else
        DBGLINFIN->setFocus(Qt::OtherFocusReason);
}

// NoteCustomer is the last customer met: the session's at first show, then one found by code or
// standing in a search panel's row. The name and number are copied out because the record read
// lives only inside the try block.
void TRepForDet133::SpeedButton22Click()
{
    QString name, cgc;
    try {
        const std::optional<PayablesStore::Customer> c = PayablesStore::ReadCustomer(*DMTab, NoteCustomer);
        if (NoteCustomer == 0 || !c) {
            ShowMessageForm(QStringLiteral("DEVE SELECIONAR O CLIENTE"));
            return;
        }
        name = c->name;
        cgc = c->cgc;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    dockLeft(TelaCliObls);
    TelaCliObls->openFor(NoteCustomer, name, cgc);
}

void TRepForDet133::LaunchCalculator()
{
    // the program's own tape calculator stands for the system's one; it places itself
    const QString name = QStringLiteral("TfrmCalc");
    if (!windowRegistry().isAvailable(name))
        return;
    if (QWidget* w = windowRegistry().showModeless(name))
        w->raise();
}

QString TRepForDet133::partyName(int kind, int code)
{
    return PayablesStore::OpenPartyName(*DMTab, kind, code);
}

// Looks up the code in the field Tipcon points to and shows the party's name beside it. An unknown
// code empties both, except 0 in a search panel: with Tipcon 1 a 0 stays, with Tipcon 0 it is
// cleared. A customer found becomes NoteCustomer, and a search panel receives the kind used. On a
// database error the typed code is left alone.
void TRepForDet133::ShowPartyOfCode()
{
    QLineEdit* field = Tipcon == 1 ? TelPes->CodPes : Tipcon == 2 ? TelPesVcto->CodPes : Codigo;
    QLabel* label = Tipcon == 1 ? TelPes->LCPes : Tipcon == 2 ? TelPesVcto->LCPes : LC;
    if (LanCod == 0)
        return;
    bool ok = false;
    const int code = field->text().trimmed().toInt(&ok);
    if (!ok) {
        field->clear();
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        const QString name = partyName(LanCod, code);
        label->setText(name);
        if (name.isEmpty() && !(Tipcon != 0 && code == 0))
            field->clear();
        if (LanCod == FinancialEntries::Customer && !name.isEmpty())
            NoteCustomer = code;
        if (Tipcon == 1)
            TelPes->LanCod = LanCod;
        else if (Tipcon == 2)
            TelPesVcto->LanCod = LanCod;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// Opens the party window of the kind and takes the code from the current row of that kind's shared
// query; the window itself hands nothing back here. Without a row the field keeps its text and
// gets the focus.
void TRepForDet133::PartyLookup(int kind)
{
    if (kind < 1 || kind > 4)
        return;
    windowRegistry().showModal(QLatin1String(kPartyWindows[kind - 1]));
    // Set after the modal window has closed, not before: when the focus returns to Codigo, its
    // FocusIn puts LanCod at 4, and the chosen kind would be lost.
    LanCod = kind;
    QLineEdit* field = Tipcon == 1 ? TelPes->CodPes : Tipcon == 2 ? TelPesVcto->CodPes : Codigo;
    SharedQuery& q = DMTab->Q(PayablesStore::PartyQueryName(kind));
    if (!q.hasRow()) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    field->setText(QString::number(q.integer(QStringLiteral("CODIGO"))));
    ShowPartyOfCode();
    if (Tipcon == 0)
        DataLancamento->setFocus(Qt::OtherFocusReason);
}

// Puts an account in the form, from the chart panel, a typed code or a loaded entry. CodExp and
// codExpAccount_ are set together, because the save relies on them describing the same account. A
// last group of 0 marks a level that takes no postings, and the focus goes back to CodRed.
void TRepForDet133::TakeChosenAccount(const AccountChart::Account& a)
{
    CodRed->setText(QString::number(a.codRed));
    CodExp = a.codigoExpandido;
    codExpAccount_ = a.codRed;
    const std::optional<int> last = AccountChart::lastGroup(a.codigoExpandido);
    if (!last) {
        ShowMessageForm(QStringLiteral("CÓDIGO NÃO ENCONTRADO"));
        CodRed->setFocus(Qt::OtherFocusReason);
    } else if (*last == 0) {
        ShowMessageForm(QStringLiteral("NÃO SE DEVE LANÇAR NESTE NÍVEL DE CONTA"));
        CodRed->setFocus(Qt::OtherFocusReason);
    } else {
        LP->setText(a.descricao);
        Codigo->setFocus(Qt::OtherFocusReason);
    }
    // The account's own supplier is offered except in a change begun from the list, where it would
    // replace the entry's party. No supplier, or a failed lookup, gives 0 and leaves Codigo as it
    // is.
    if (Altera != 2) {
        CodEmp = bestEffort("the account's own supplier offered in the party field, which stays empty", [&] {
                     return AccountChart(*DMTab).FindAccountSupplier(a.codigoExpandido);
                 }).value_or(0);
        if (CodEmp != 0)
            Codigo->setText(QString::number(CodEmp));
    }
}

void TRepForDet133::accountExit()
{
    const QString text = CodRed->text().trimmed();
    if (text.isEmpty()) {
        // The focus has already left CodRed when this runs, and opening the chart takes it from
        // the next field as well. Marking the key as Esc keeps that second FocusOut from starting
        // its own check, such as a party lookup for an empty Codigo.
        lastKey_ = Qt::Key_Escape;
        TelaCon->openFor(TipLan);
        dockLeft(TelaCon);
        return;
    }
    bool ok = false;
    const int code = text.toInt(&ok);
    std::optional<AccountChart::Account> a;
    if (ok) {
        // unread, the account is said so, not refused as one of the wrong level (and the focus
        // left where it went: pulled back, the next field's own leave check would fight it)
        const auto read = runUserStep([&] { return AccountChart(*DMTab).byCodRed(code); });
        // Two levels of optional: the outer one is empty when the read failed, the inner one when
        // no account has this code. Only the second case goes on to the refusal below.
        if (!read)
            return;
        a = *read;
    }
    if (!ok) {
        ShowMessageForm(QStringLiteral("NÃO SE DEVE LANÇAR NESTE NÍVEL DE CONTA"));
        CodRed->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The account must also be of the entry's type: with "A Receber" chosen TipLan is 1, so an
    // account whose tipo is 2 is refused like an unknown one.
    if (!a || a->tipo != TipLan) {
        ShowMessageForm(QStringLiteral("PLANO DE CONTA NÃO ENCONTRADO - ERRO!!!! - ENTRE EM CONTATO COM O SUPORTE"));
        return;
    }
    TakeChosenAccount(*a);
}

// Remembers the last key so that leaving a field by Esc can be told from leaving it forward, since
// only the latter runs the full checks. Returning true swallows the key; whatever is not handled
// goes on to StyledWindow.
bool TRepForDet133::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        lastKey_ = k->key();
        if (watched == Codigo && k->key() >= Qt::Key_F2 && k->key() <= Qt::Key_F5) {
            Tipcon = 0;
            PartyLookup(k->key() - Qt::Key_F2 + 1);
            return true;
        }
        if (watched == CodRed && k->key() == Qt::Key_F2) {
            TelaCon->openFor(TipLan);
            dockLeft(TelaCon);
            return true;
        }
        if (watched == Titulo && k->key() == Qt::Key_Escape) {
            if (Altera != 0)
                CanAltClick();
            else
                close();
            return true;
        }
        // A capital A typed anywhere in the condition replaces the whole text with the cash
        // condition. The key is swallowed, or the letter would be added to it.
        if (watched == ConPag && k->text() == QLatin1String("A")) {
            ConPag->setText(InstalmentPlan::cashCondition());
            return true;
        }
    } else if (type == QEvent::FocusIn) {
        if (watched == Titulo) {
            Tipcon = 0;
            if (Altera == 0 && !TelDeb->isOpen())
                clearForNew();
        } else if (watched == Codigo) {
            // A code typed by hand is therefore read as a Supplier's. The other kinds come through
            // the buttons or F2 to F4, where PartyLookup sets LanCod itself.
            LanCod = 4;
            Tipcon = 0;
        } else if (watched == CodRed) {
            TipLan = qMax(0, TipoDebCli->itemIndex()) + 1;
            LP->clear();
        }
        lastKey_ = 0;
    } else if (type == QEvent::FocusOut && !IsWindowSwitch(event)) {
        const bool escaped = lastKey_ == Qt::Key_Escape;
        if ((watched == ValTit || watched == ValEnt)) {
            auto* e = static_cast<QLineEdit*>(watched);
            // An empty amount becomes "0" even when left by Esc, while valueExit runs only on a
            // forward exit.
            if (e->text().trimmed().isEmpty())
                e->setText(QStringLiteral("0"));
            else if (!escaped)
                valueExit(e);
        } else if (!escaped && watched == CodRed) {
            accountExit();
        } else if (!escaped && watched == Codigo && Altera != 1) {
            if (LanCod == 0)
                LanCod = 1;
            if (Codigo->text().trimmed().isEmpty())
                PartyLookup(LanCod);
            else
                ShowPartyOfCode();
        }
    }
    return StyledWindow::eventFilter(watched, event);
}
