/*
 * Runs the panels laid over the customer registry for a customer's segments, notes and debts. The
 * panels read the customer and their lists from queries shared through DMTab, and grid selections
 * move the cursors of those queries, so a button handler acts on a query's current row. In the
 * notes and debts panels the company field drives the work through focus: entering it resets the
 * state, and leaving it looks up the company and loads its data. Both keep the last typed key in
 * key_, so that leaving by Escape loads nothing. Closing a panel hides it and goes back to the
 * registry's main panel. The window has to call wireKeys on the notes and debts panels, as their
 * focus handling is installed there.
 */
#include "registries/customers/customer_panels_008.h"

#include "registries/company_code_field.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/customers/debts_model.h"
#include "registries/segments_store.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace customerpanels008 {

// Shown where currentCustomer() gives 0 and the action needs a customer.
const QString kNoCustomer = QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");

// The customer the panels work on: QCli's current row (0 when there is none).
int currentCustomer()
{
    // isOpen is tested before hasRow, and 0 doubles as "no customer", so a caller that needs one
    // has to test for it.
    SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
    return q.isOpen() && q.hasRow() ? q.integer(QStringLiteral("CODIGO")) : 0;
}

// Gives an empty string when QCli has no row, so headings are built without a check, and a number
// read from it with toInt becomes 0.
QString currentText(const char* column)
{
    SharedQuery& q = DMTab->Q(QStringLiteral("QCli"));
    return q.isOpen() && q.hasRow() ? q.text(QString::fromLatin1(column)) : QString();
}

// A read-only grid where one whole row is selected at a time, so that its current row can stand
// for the cursor of the query behind it. The debts grid is built separately because its cells can
// be edited.
QTableView* panelGrid(QWidget* parent, const QString& name)
{
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Used for the company name that appears beside a company code field.
QLabel* redLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

} // namespace customerpanels008

using namespace customerpanels008;

// ---------------------------------------------------------------------------------------------

CustomerSegmentsPanel::CustomerSegmentsPanel(TRepForDet008& window, QWidget* parent) : QFrame(parent), w_(window)
{
    setObjectName(QStringLiteral("TelaSegmento"));
    setFrameShape(QFrame::StyledPanel);
    setMaximumWidth(360);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Segmentos"), this));
    DBGrid1 = panelGrid(this, QStringLiteral("DBGrid1"));
    // The model works on the shared QSeg query itself, so the grid depends on whatever was last
    // opened there; refresh() brings the two back in step.
    all_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QSeg")), {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200}}, this);
    DBGrid1->setModel(all_);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(new QLabel(QStringLiteral("Associado(s) ao cliente"), this));
    DBGrid2 = panelGrid(this, QStringLiteral("DBGrid2"));
    mine_ = new SharedQueryModel(DMTab->Q(QStringLiteral("QSegCli")), {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200}}, this);
    DBGrid2->setModel(mine_);
    lay->addWidget(DBGrid2, 1);
    Associa = new QPushButton(QStringLiteral("ASSOCIA"), this);
    Associa->setObjectName(QStringLiteral("SpeedButton21"));
    Desfaz = new QPushButton(QStringLiteral("DESFAZ ASSOCIAÇÃO"), this);
    Desfaz->setObjectName(QStringLiteral("SpeedButton20"));
    Cadastra = new QPushButton(QStringLiteral("CADASTRA SEGMENTOS"), this);
    Cadastra->setObjectName(QStringLiteral("SpeedButton30"));
    Sair = new QPushButton(QStringLiteral("SAIR"), this);
    Sair->setObjectName(QStringLiteral("SpeedButton22"));
    for (QPushButton* b : {Associa, Desfaz, Cadastra, Sair}) {
        // Without focus of their own, the buttons leave the keyboard in the grid when clicked, and
        // Escape is handled on DBGrid1.
        b->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(b);
    }
    connect(Associa, &QPushButton::clicked, this, &CustomerSegmentsPanel::AssociaClick);
    connect(Desfaz, &QPushButton::clicked, this, &CustomerSegmentsPanel::DesfazClick);
    connect(Cadastra, &QPushButton::clicked, this, [this] {
        // The list is opened again after the modal window closes because open() runs this select
        // only when QSeg is closed, so segments registered there would otherwise not show up.
        windowRegistry().showModal(QStringLiteral("TRepForDet075"));
        try {
            DMTab->Q(QStringLiteral("QSeg")).open(QStringLiteral("select * from  Segmento"));
        } catch (const DbError& e) {
            ShowMessageForm(e.display());
        }
        refresh();
    });
    connect(Sair, &QPushButton::clicked, this, &CustomerSegmentsPanel::SairClick);
    // Keeps QSeg on the selected row, since AssociaClick reads the segment from the query and not
    // from the grid. The connection has to come after setModel, which gives the view a new
    // selection model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& i) {
                if (i.isValid())
                    DMTab->Q(QStringLiteral("QSeg")).seek(i.row());
            });
    // The same link for QSegCli: DesfazClick removes the association whose CODSEG is in the
    // query's current row.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [](const QModelIndex& i) {
                if (i.isValid())
                    DMTab->Q(QStringLiteral("QSegCli")).seek(i.row());
            });
    DBGrid1->installEventFilter(this);
}

int CustomerSegmentsPanel::customer() const { return currentCustomer(); }

// Redraws both grids without losing the place: each query's row is noted before its model is
// refreshed, then put back on grid and query. The row is restored only if it still exists: with
// row 4 noted and 4 rows left, 4 < 4 fails and nothing is selected here.
void CustomerSegmentsPanel::refresh()
{
    SharedQuery& seg = DMTab->Q(QStringLiteral("QSeg"));
    const int segRow = seg.rowIndex();
    all_->refresh();
    if (segRow >= 0 && segRow < all_->rowCount()) {
        DBGrid1->setCurrentIndex(all_->index(segRow, 0));
        // The explicit seek is needed because currentRowChanged is not emitted when the grid is
        // already on that row.
        seg.seek(segRow);
    }
    SharedQuery& mine = DMTab->Q(QStringLiteral("QSegCli"));
    const int mineRow = mine.rowIndex();
    mine_->refresh();
    if (mineRow >= 0 && mineRow < mine_->rowCount()) {
        DBGrid2->setCurrentIndex(mine_->index(mineRow, 0));
        mine.seek(mineRow);
    }
}

// Opens QSeg only the first time, which keeps its position between visits, but reads the
// customer's own segments on each call. The customer comes from the window's Codigo field here,
// while the buttons take QCli's current row.
void CustomerSegmentsPanel::open()
{
    try {
        SharedQuery& seg = DMTab->Q(QStringLiteral("QSeg"));
        if (!seg.isOpen())
            seg.open(QStringLiteral("select * from  Segmento"));
        Segments::ShowCustomerSegments(*DMTab, w_.Codigo->text().toInt());
        DMTab->Q(QStringLiteral("QSegCli")).first();
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    // Reached after a database error too, so the panel still opens with what the queries hold.
    refresh();
    show();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void CustomerSegmentsPanel::AssociaClick()
{
    SharedQuery& seg = DMTab->Q(QStringLiteral("QSeg"));
    const int codCli = customer();
    // With no segment row or no customer the click is ignored without a message.
    if (!seg.isOpen() || !seg.hasRow() || codCli == 0)
        return;
    try {
        const auto r = Segments::Associate(*DMTab, codCli, seg.integer(QStringLiteral("CODIGO")),
                                           seg.text(QStringLiteral("DESCRICAO")));
        // A segment already associated is only reported; the list still moves on below, as it does
        // after a successful association.
        if (r == Segments::AssociateResult::AlreadyThere) {
            ShowMessageForm(QStringLiteral("JÁ LANÇADO !!"));
            DBGrid1->setFocus(Qt::OtherFocusReason);
        }
        // The list moves on to the next segment, from the last back to the first.
        if (!seg.next())
            seg.first();
        // Only the customer's list is read again. QSeg already stands on the next segment, and
        // refresh() takes the grid there: with three segments, row 0 leads to row 1, and row 2
        // leads back to row 0.
        Segments::ShowCustomerSegments(*DMTab, codCli);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh();
}

void CustomerSegmentsPanel::DesfazClick()
{
    SharedQuery& mine = DMTab->Q(QStringLiteral("QSegCli"));
    const int codCli = customer();
    try {
        if (mine.isOpen() && mine.hasRow())
            Segments::Dissociate(*DMTab, codCli, mine.integer(QStringLiteral("CODSEG")));
    } catch (const DbError&) {
        // a failed removal changes nothing
    }
    // A separate try block, so that the list is read again even when the removal failed and the
    // grid shows what is really stored.
    try {
        Segments::ShowCustomerSegments(*DMTab, codCli);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refresh();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void CustomerSegmentsPanel::SairClick()
{
    hide();
    w_.BackToMainPanel();
}

// Closes the panel on Escape in the segment grid; returning true keeps the key from going any
// further.
bool CustomerSegmentsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        SairClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

CustomerNotesPanel008::CustomerNotesPanel008(TRepForDet008& window, QWidget* parent)
    : QFrame(parent), w_(window), notes_(*DMTab)
{
    setObjectName(QStringLiteral("TelaCliObls"));
    setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(this);
    Label11 = new QLabel(QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    QFont f = Label11->font();
    f.setBold(true);
    Label11->setFont(f);
    lay->addWidget(Label11);
    // panelRow hands back the field, its look-up button and the layout holding them; the layout
    // still has to be added to the panel's own.
    const CompanyCodeField::PanelRow company = CompanyCodeField::panelRow(this, QStringLiteral("Codigo da representada"),
                                                                        QStringLiteral("Rep"), QStringLiteral("SpeedButton35"));
    Rep = company.field;
    SpeedButton35 = company.f2;
    QHBoxLayout* row = company.layout;
    row->addStretch(1);
    lay->addLayout(row);
    Label47 = redLabel(this, QStringLiteral("Label47"));
    lay->addWidget(Label47);
    CliObs = new QPlainTextEdit(this);
    CliObs->setObjectName(QStringLiteral("CliObs"));
    lay->addWidget(CliObs, 1);
    Apresenta = new QCheckBox(QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"), this);
    Apresenta->setObjectName(QStringLiteral("Apresenta"));
    Trans = new QCheckBox(QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"), this);
    Trans->setObjectName(QStringLiteral("Trans"));
    lay->addWidget(Apresenta);
    lay->addWidget(Trans);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Grava"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    DelCliObs = new QPushButton(QStringLiteral("Deletar"), this);
    DelCliObs->setObjectName(QStringLiteral("DelCliObs"));
    CanCliObs = new QPushButton(QStringLiteral("Sair"), this);
    CanCliObs->setObjectName(QStringLiteral("CanCliObs"));
    for (QPushButton* b : {Button1, DelCliObs, CanCliObs})
        buttons->addWidget(b);
    buttons->addStretch(1);
    lay->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &CustomerNotesPanel008::GravaClick);
    connect(DelCliObs, &QPushButton::clicked, this, &CustomerNotesPanel008::DeletarClick);
    connect(CanCliObs, &QPushButton::clicked, this, &CustomerNotesPanel008::SairClick);
    // The argument tells a click from the F2 key, because F2Click treats an answer of "0"
    // differently for each.
    connect(SpeedButton35, &QPushButton::clicked, this, [this] { F2Click(true); });
}

// Must be called before the panel is used: without the filter on Rep neither RepEnter nor RepExit
// runs, and a typed company code would load no note.
void CustomerNotesPanel008::wireKeys(WindowConventions& c)
{
    c.setEscTarget(CliObs, Rep);
    Rep->installEventFilter(this);
}

// Shows the customer's note for company 0, which stands for no particular company. Returns false,
// with the panel not shown, when there is no current customer.
bool CustomerNotesPanel008::open()
{
    Label47->clear();
    // Kept until the next open(); reading, saving and deleting all use this code and do not ask
    // QCli again.
    CodCli = currentCustomer();
    if (CodCli == 0) {
        ShowMessageForm(kNoCustomer);
        return false;
    }
    Rep->setText(QStringLiteral("0"));
    CodRep = 0;
    // Loaded directly because the focus goes to the note text and not through Rep, whose exit
    // would otherwise do it.
    loadNote();
    Label11->setText(QStringLiteral("OBSERVAÇÃO - ") + currentText("NOME") + QStringLiteral(" / ") + currentText("CGC")
                     + QStringLiteral(" / ") + currentText("CIDADE") + QStringLiteral(" - ") + currentText("UF"));
    show();
    CliObs->setFocus(Qt::OtherFocusReason);
    return true;
}

// Fills the text and both check boxes for CodCli and CodRep. When no note is found they are
// emptied, so the note of the company shown before can't be taken for this one's.
void CustomerNotesPanel008::loadNote()
{
    CustomerNotes::Note n;
    try {
        n = notes_.read(CodCli, CodRep);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    CliObs->setPlainText(n.found ? n.text : QString());
    Apresenta->setChecked(n.found && n.apresenta);
    Trans->setChecked(n.found && n.trans);
}

// Blanks the note while a company is being chosen; RepExit fills it again for the code typed.
void CustomerNotesPanel008::RepEnter()
{
    // Forgets an Escape from an earlier exit, which would make the next RepExit return at once.
    key_ = 0;
    Label47->clear();
    CliObs->clear();
    Apresenta->setChecked(false);
    Trans->setChecked(false);
}

// Takes the typed code as the company of the note. A blank field becomes 0, and 0 skips the
// company look-up: typing 12 shows company 12's name and note, while a blank shows the customer's
// note without a company.
void CustomerNotesPanel008::RepExit()
{
    if (key_ == Qt::Key_Escape)
        return;
    if (Rep->text().trimmed().isEmpty())
        Rep->setText(QStringLiteral("0"));
    const int code = Rep->text().trimmed().toInt();
    if (code != 0) {
        try {
            const CompanyCodeField::Company c = CompanyCodeField::find(*DMTab, code);
            if (c.found) {
                Label47->setText(c.nome);
            } else {
                ShowMessageForm(QStringLiteral("Registro Inexiste"));
                // Queued because the focus is still on its way to another widget while FocusOut is
                // handled; a setFocus made right here could be overridden by that move.
                QTimer::singleShot(0, Rep, [this] { Rep->setFocus(Qt::OtherFocusReason); });
            }
        } catch (const DbError& e) {
            ShowMessageForm(e.display());
        }
    }
    // GravaClick saves under CodRep and does not read the field, so the code has to be stored on
    // leaving it.
    CodRep = code;
    loadNote();
}

void CustomerNotesPanel008::GravaClick()
{
    const QString text = CliObs->toPlainText();
    // An empty refusal means that the text may be saved. Otherwise the reason is shown and the
    // text stays in place to be corrected.
    if (const QString refusal = CustomerNotes::refusal(text); !refusal.isEmpty()) {
        ShowMessageForm(refusal);
        CliObs->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        // The save reports whether it changed an existing note or added one, and the message
        // follows from that.
        const auto saved = notes_.save(CodCli, CodRep, text, Apresenta->isChecked(), Trans->isChecked());
        ShowMessageForm(saved == CustomerNotes::Saved::Updated ? QStringLiteral("Registro ALTERADO")
                                                               : QStringLiteral("Registro Incluido"));
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    // Entering Rep runs RepEnter, which empties the text and the check boxes for the next company.
    Rep->setFocus(Qt::OtherFocusReason);
}

void CustomerNotesPanel008::DeletarClick()
{
    if (Messages::ask(QStringLiteral("Elimina Registro?"), Messages::Buttons::YesNoCancel) == Messages::Answer::Yes) {
        bool ok = false;
        // Read from the field and not from CodRep. An empty field makes ok false and is refused,
        // whereas "0" is valid and means the note without a company.
        const int code = Rep->text().trimmed().toInt(&ok);
        if (!ok) {
            ShowMessageForm(QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO"));
            Rep->setFocus(Qt::OtherFocusReason);
            return;
        }
        CodRep = code;
        try {
            notes_.remove(CodCli, CodRep);
            ShowMessageForm(QStringLiteral("Registro Excluído"));
        } catch (const DbError& e) {
            ShowMessageForm(e.display());
        }
    }
    // Also reached after a No or a Cancel: the stored note stays and only the display is emptied.
    CliObs->clear();
    Rep->setFocus(Qt::OtherFocusReason);
}

void CustomerNotesPanel008::SairClick()
{
    key_ = Qt::Key_Escape; // leaving Rep on the way out is no company choice
    // Hiding takes the focus off Rep and can run RepExit at once, so key_ has to be set before
    // this call.
    hide();
    w_.BackToMainPanel();
}

void CustomerNotesPanel008::F2Click(bool fromButton)
{
    if (key_ == Qt::Key_Escape)
        return;
    const QString code = CompanyCodeField::choose(windowRegistry(), *DMTab);
    // From the button, "0" counts as no company found, and the field is emptied. From the F2 key
    // it is written into the field like any other code.
    if (fromButton && code == QLatin1String("0")) {
        ShowMessageForm(QStringLiteral("Registro inexiste!"));
        Rep->clear();
        Rep->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Sets only the text; the company's name and note are loaded when Rep loses the focus.
    Rep->setText(code);
}

bool CustomerNotesPanel008::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Rep) {
        const QEvent::Type t = event->type();
        // Focus changes caused by switching windows are left out; otherwise going to another
        // window and back would clear the panel or start a look-up.
        if (t == QEvent::FocusIn && !IsWindowSwitch(event)) {
            RepEnter();
        } else if (t == QEvent::FocusOut && !IsWindowSwitch(event)) {
            RepExit();
        } else if (t == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                F2Click(false);
                return true;
            }
            // Keys without text, such as the arrows or Shift, do not replace the last key
            // recorded.
            if (!k->text().isEmpty())
                key_ = k->key();
            if (k->key() == Qt::Key_Escape) {
                SairClick();
                return true;
            }
            // Swallows characters that a company code can't contain before the field sees them.
            // Escape and F2 have been dealt with above, so this test can't block them.
            if (!k->text().isEmpty() && !CompanyCodeField::acceptsKey(k->key(), k->text()))
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

CustomerDebtsPanel008::CustomerDebtsPanel008(TRepForDet008& window, QWidget* parent)
    : QFrame(parent), w_(window), debts_(*DMTab, session())
{
    setObjectName(QStringLiteral("TelaDebCli"));
    setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(this);
    Label39 = new QLabel(this);
    Label39->setObjectName(QStringLiteral("Label39"));
    QFont f = Label39->font();
    f.setBold(true);
    Label39->setFont(f);
    lay->addWidget(Label39);
    Label41 = new QLabel(this);
    Label41->setObjectName(QStringLiteral("Label41"));
    lay->addWidget(Label41);
    const CompanyCodeField::PanelRow company = CompanyCodeField::panelRow(this, QStringLiteral("Codigo da representada"),
                                                                        QStringLiteral("RepDebCli"), QStringLiteral("SpeedButton31"));
    RepDebCli = company.field;
    SpeedButton31 = company.f2;
    QHBoxLayout* row = company.layout;
    LRDebCli = redLabel(this, QStringLiteral("LRDebCli"));
    row->addWidget(LRDebCli, 1);
    TipoDebCli = new RadioGroup(QStringLiteral("Tipo de consulta débito do cliente"),
                                {QStringLiteral("Todos"), QStringLiteral("Os quitados"), QStringLiteral("Os abertos")}, this);
    TipoDebCli->setObjectName(QStringLiteral("TipoDebCli"));
    row->addWidget(TipoDebCli);
    lay->addLayout(row);
    DBGridDebCli = new QTableView(this);
    DBGridDebCli->setObjectName(QStringLiteral("DBGridDebCli"));
    // The model gets the shared query and debts_, so debts_.Load followed by a model refresh is
    // what changes the grid.
    model_ = new DebtsModel(DMTab->Q(QStringLiteral("QDebCli")), debts_, this);
    DBGridDebCli->setModel(model_);
    // Cells are edited in place, by double click, by the edit key or simply by typing.
    DBGridDebCli->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    DBGridDebCli->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(DBGridDebCli, 1);
    auto* buttons = new QHBoxLayout;
    CicloPed = new QPushButton(QStringLiteral("Ciclo Pedido"), this);
    CicloPed->setObjectName(QStringLiteral("CicloPed"));
    SpeedButton32 = new QPushButton(QStringLiteral("SAIR"), this);
    SpeedButton32->setObjectName(QStringLiteral("SpeedButton32"));
    buttons->addWidget(CicloPed);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton32);
    lay->addLayout(buttons);
    connect(CicloPed, &QPushButton::clicked, this, &CustomerDebtsPanel008::CicloPedClick);
    connect(SpeedButton32, &QPushButton::clicked, this, &CustomerDebtsPanel008::SairClick);
    connect(SpeedButton31, &QPushButton::clicked, this, [this] { F2Click(true); });
    // A new query type has to reload the debts. Normally moving the focus to the company field
    // does that through RepDebCliEnter, but a field that already has the focus gets no FocusIn, so
    // the method is called directly.
    connect(TipoDebCli, &RadioGroup::clicked, this, [this] {
        if (RepDebCli->hasFocus())
            RepDebCliEnter();
        else
            RepDebCli->setFocus(Qt::OtherFocusReason);
    });
    // Follows the row that the model moved to and keeps the current column. With no current cell
    // the column is -1, which qMax turns into 0.
    connect(model_, &DebtsModel::rowMoved, this, [this](int r) {
        if (r >= 0 && r < model_->rowCount())
            DBGridDebCli->setCurrentIndex(model_->index(r, qMax(0, DBGridDebCli->currentIndex().column())));
    });
    // Keeps QDebCli on the row selected in the grid; as it needs the selection model, it comes
    // after setModel.
    connect(DBGridDebCli->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [](const QModelIndex& cur) {
        if (cur.isValid())
            DMTab->Q(QStringLiteral("QDebCli")).seek(cur.row());
    });
}

// Both filters are needed: the one on the field loads the debts, and the one on the grid sets
// CicloOk, without which CicloPedClick refuses to go on.
void CustomerDebtsPanel008::wireKeys(WindowConventions& c)
{
    c.setEscTarget(DBGridDebCli, RepDebCli);
    RepDebCli->installEventFilter(this);
    DBGridDebCli->installEventFilter(this);
}

void CustomerDebtsPanel008::open()
{
    Label41->clear();
    Label41->setText(debts_.SellerLabel(currentText("CODVEN").toInt()));
    Label39->setText(QStringLiteral("DEBITO DO CLIENTE - ") + currentText("NOME") + QStringLiteral(" / ") + currentText("CGC"));
    // the order settlement window comes with the order subsystem
    offerWindow(CicloPed, QStringLiteral("TRepForDet083"), QStringLiteral("Ciclo do pedido"));
    show();
    // The debts must be loaded on opening. If the field gains the focus now, the event filter has
    // already run RepDebCliEnter; if it had the focus before, or can't get it because the window
    // is not active, the call below does it.
    const bool had = RepDebCli->hasFocus();
    RepDebCli->setFocus(Qt::OtherFocusReason);
    if (had || !RepDebCli->hasFocus())
        RepDebCliEnter(); // no focus event will come
}

// Selecting the first row also moves QDebCli there through the selection signal. An empty list
// leaves no current row, which CicloPedClick tests for.
void CustomerDebtsPanel008::refreshGrid()
{
    model_->refresh();
    if (model_->rowCount() > 0)
        DBGridDebCli->setCurrentIndex(model_->index(0, 0));
}

// Starts a new consultation: drops the company name and loads the customer's debts with the chosen
// type. This list stays in the grid if the field is then left at 0.
void CustomerDebtsPanel008::RepDebCliEnter()
{
    key_ = 0;
    // After a reload the title has to be chosen again, so the grid must get the focus once more
    // before CicloPed works.
    CicloOk = 0;
    LRDebCli->clear();
    CodCli = currentCustomer();
    try {
        debts_.Load(CodCli, 0, TipoDebCli->itemIndex());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refreshGrid();
}

void CustomerDebtsPanel008::RepDebCliExit()
{
    if (key_ == Qt::Key_Escape)
        return;
    CodCli = currentCustomer();
    if (RepDebCli->text().trimmed().isEmpty())
        RepDebCli->setText(QStringLiteral("0"));
    CustomerDebts::Company c;
    try {
        // Passes the text as typed, after a blank has become "0"; found is what tells whether the
        // company can be used.
        c = debts_.ApplyCompany(CodCli, RepDebCli->text(), TipoDebCli->itemIndex());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return;
    }
    if (!c.found) {
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        // Queued for the same reason as in the notes panel. When the focus returns, RepDebCliEnter
        // loads the debts without a company again.
        QTimer::singleShot(0, RepDebCli, [this] { RepDebCli->setFocus(Qt::OtherFocusReason); });
        return;
    }
    // For 0 the list loaded on entry stands and no name is shown; for a code such as 12 the name
    // appears and the grid is refreshed.
    if (RepDebCli->text().trimmed().toInt() != 0) {
        LRDebCli->setText(c.nome);
        refreshGrid();
    }
}

void CustomerDebtsPanel008::GridEnter() { CicloOk = 1; }

// Opens the order window for the order behind the selected title. Each check ends the click early,
// and the order number is looked up only once a customer, an available window and a grid row are
// certain.
void CustomerDebtsPanel008::CicloPedClick()
{
    // A current row is not proof of a choice, because refreshGrid selects the first one by itself;
    // CicloOk shows that the grid has really had the focus.
    if (CicloOk == 0) {
        ShowMessageForm(QStringLiteral("DEVE SELECIONAR O TITULO"));
        RepDebCli->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (currentCustomer() == 0) {
        ShowMessageForm(kNoCustomer);
        return;
    }
    const QString window = QStringLiteral("TRepForDet083");
    if (!windowRegistry().isAvailable(window))
        return;
    const int row = DBGridDebCli->currentIndex().row();
    if (row < 0)
        return;
    int pedido = 0;
    try {
        // Translates the NRPEDIDO of the title into the order to open; 0 means that no such order
        // is registered.
        pedido = debts_.FindOrder(model_->field(row, QStringLiteral("NRPEDIDO")).toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return;
    }
    if (pedido == 0) {
        ShowMessageForm(QStringLiteral("O PEDIDO DESTE TÍTULO NÃO ESTÁ CADASTRADO"));
        return;
    }
    // The order reaches the window as its dynamic property "Pedido", captured by value in the
    // callback.
    windowRegistry().showModal(window, [pedido](QWidget* w) { w->setProperty("Pedido", pedido); });
}

void CustomerDebtsPanel008::SairClick()
{
    // Set before hide(), which can take the focus off the company field: RepDebCliExit then
    // returns at once and no look-up or message appears while closing.
    key_ = Qt::Key_Escape;
    hide();
    w_.BackToMainPanel();
}

void CustomerDebtsPanel008::F2Click(bool fromButton)
{
    const QString code = CompanyCodeField::choose(windowRegistry(), *DMTab);
    if (fromButton && code == QLatin1String("0")) {
        ShowMessageForm(QStringLiteral("Registro inexiste!"));
        RepDebCli->clear();
    } else {
        RepDebCli->setText(code);
    }
    // In both cases the focus goes back to the field, so that leaving it afterwards applies the
    // code just set.
    RepDebCli->setFocus(Qt::OtherFocusReason);
}

bool CustomerDebtsPanel008::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == RepDebCli) {
        if (t == QEvent::FocusIn && !IsWindowSwitch(event)) {
            RepDebCliEnter();
        } else if (t == QEvent::FocusOut && !IsWindowSwitch(event)) {
            RepDebCliExit();
        } else if (t == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                F2Click(false);
                return true;
            }
            // Recorded before the Escape test and the character filter, so key_ also holds keys
            // that the field then refuses.
            if (!k->text().isEmpty())
                key_ = k->key();
            if (k->key() == Qt::Key_Escape) {
                SairClick();
                return true;
            }
            if (!k->text().isEmpty() && !CompanyCodeField::acceptsKey(k->key(), k->text()))
                return true;
        }
    } else if (watched == DBGridDebCli && t == QEvent::FocusIn) {
        GridEnter();
    }
    return QFrame::eventFilter(watched, event);
}
