/*
 * Shows the debts of the current customer and lets the user filter, search, edit, delete and print
 * them or open the order behind one. Entering the company field loads the list, leaving it applies
 * the company, and typing in Pesquisa searches; these paths end in refreshGrid, which rereads the
 * model and stands on the first row. eventFilter turns the focus and key events of the three
 * watched widgets into the Enter, Exit and KeyPress methods. Key2 remembers the last key so that
 * an exit by Escape is not taken as a company choice, and CicloOk in the session records that the
 * grid was entered.
 */
#include "app/sales_documents.h"
#include "app/debts_panel.h"

#include "registries/company_code_field.h"
#include "app/customer_panel_host.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

namespace {



// The search field shows and searches in capitals.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the input in place and accepts it whatever it holds, so nothing typed is refused:
    // "nf12a" becomes "NF12A" before textChanged reports it.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}

// ---------------------------------------------------------------------------------------------


// ---------------------------------------------------------------------------------------------

DebtsPanel::DebtsPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent)
    : QFrame(parent), dm_(dm), s_(s), host_(host), debts_(dm, s)
{
    setObjectName(QStringLiteral("TelaDebCli2"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    Label32 = new QLabel(this);
    Label32->setObjectName(QStringLiteral("Label32"));
    QFont tf = Label32->font();
    tf.setPointSize(12);
    tf.setBold(true);
    Label32->setFont(tf);
    outer->addWidget(Label32);
    Lv = new QLabel(this);
    Lv->setObjectName(QStringLiteral("Lv"));
    outer->addWidget(Lv);

    const CompanyCodeField::PanelRow company = CompanyCodeField::panelRow(this, QStringLiteral("Representada"),
                                                                        QStringLiteral("RepDebCli"), QStringLiteral("SpeedButton13"));
    RepDebCli = company.field;
    SpeedButton13 = company.f2;
    QHBoxLayout* companyRow = company.layout;
    LRDebCli = new QLabel(this);
    LRDebCli->setObjectName(QStringLiteral("LRDebCli"));
    QPalette lp = LRDebCli->palette();
    lp.setColor(QPalette::WindowText, Qt::red);
    LRDebCli->setPalette(lp);
    companyRow->addWidget(LRDebCli, 1);
    outer->addLayout(companyRow);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Pesquisa"), this));
    Pesquisa = new QLineEdit(this);
    Pesquisa->setObjectName(QStringLiteral("Pesquisa"));
    Pesquisa->setValidator(new UpperCase(Pesquisa));
    searchRow->addWidget(Pesquisa, 1);
    TipPes = new RadioGroup(QStringLiteral("Tipo de pesquisa"), {QStringLiteral("Por NF"), QStringLiteral("Por Pedido")}, this);
    TipPes->setObjectName(QStringLiteral("TipPes"));
    searchRow->addWidget(TipPes);
    TipoDebCli = new RadioGroup(QStringLiteral("Tipo de consulta débito do cliente"),
                                {QStringLiteral("Todos"), QStringLiteral("Os quitados"), QStringLiteral("Os abertos")}, this);
    TipoDebCli->setObjectName(QStringLiteral("TipoDebCli"));
    searchRow->addWidget(TipoDebCli);
    outer->addLayout(searchRow);

    DBGridDebCli = new QTableView(this);
    DBGridDebCli->setObjectName(QStringLiteral("DBGridDebCli"));
    // The model is built on the same QDebCli query that the row handlers seek, so a grid row
    // number is also a record number in that query.
    model_ = new DebtsModel(dm_.Q(QStringLiteral("QDebCli")), debts_, this);
    DBGridDebCli->setModel(model_);
    DBGridDebCli->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    DBGridDebCli->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGridDebCli->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridDebCli->setTabKeyNavigation(true);
    DBGridDebCli->setShowGrid(true);
    DBGridDebCli->horizontalHeader()->setSectionsClickable(true);
    DBGridDebCli->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    outer->addWidget(DBGridDebCli, 1);

    auto* buttons = new QHBoxLayout;
    Executa = new QPushButton(QStringLiteral("IMPRIMIR"), this);
    Executa->setObjectName(QStringLiteral("Executa"));
    CicloPed = new QPushButton(QStringLiteral("Ciclo Pedido"), this);
    CicloPed->setObjectName(QStringLiteral("CicloPed"));
    SpeedButton14 = new QPushButton(QStringLiteral("SAIR"), this);
    SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
    ActivityIndicator2 = new QProgressBar(this);
    ActivityIndicator2->setObjectName(QStringLiteral("ActivityIndicator2"));
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    ActivityIndicator2->setRange(0, 0);
    ActivityIndicator2->setMaximumWidth(120);
    ActivityIndicator2->hide();
    buttons->addWidget(Executa);
    buttons->addWidget(ActivityIndicator2);
    buttons->addWidget(CicloPed);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton14);
    outer->addLayout(buttons);

    connect(SpeedButton13, &QPushButton::clicked, this, &DebtsPanel::SpeedButton13Click);
    connect(SpeedButton14, &QPushButton::clicked, this, &DebtsPanel::SpeedButton14Click);
    connect(CicloPed, &QPushButton::clicked, this, &DebtsPanel::CicloPedClick);
    connect(Executa, &QPushButton::clicked, this, &DebtsPanel::ExecutaClick);
    connect(Pesquisa, &QLineEdit::textChanged, this, &DebtsPanel::PesquisaChange);
    connect(TipPes, &RadioGroup::clicked, this, [this] { TipoDebCliClick(); });
    connect(TipoDebCli, &RadioGroup::clicked, this, [this] { TipoDebCliClick(); });
    connect(model_, &DebtsModel::rowMoved, this, &DebtsPanel::standOn);
    // Keeps QDebCli on the record the grid stands on. The selection model exists only once
    // setModel has run, so this must stay below it. An invalid index, as when the grid loses its
    // current cell, leaves the query where it is.
    connect(DBGridDebCli->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                if (cur.isValid())
                    dm_.Q(QStringLiteral("QDebCli")).seek(cur.row());
            });

    // From here on eventFilter sees the events of these three widgets; another widget that needs
    // Enter, Exit or key handling must be added both here and there.
    for (QWidget* w : {static_cast<QWidget*>(RepDebCli), static_cast<QWidget*>(Pesquisa),
                       static_cast<QWidget*>(DBGridDebCli)})
        w->installEventFilter(this);
    SetFieldColour(RepDebCli, Colours::RestingMain);
    SetFieldColour(Pesquisa, Colours::RestingMain);
    SetFieldColour(DBGridDebCli, Colours::RestingMain);
    hide();
}

// Gives 0 when the list has no current customer, and the loads below then run with code 0.
int DebtsPanel::currentCustomerCode()
{
    const CustomerList::Row c = host_.currentCustomer();
    return c.ok ? c.code : 0;
}

// The panel is shown before the company field is focused, because a hidden widget cannot take the
// focus. The list itself is loaded by that focus step, not here.
void DebtsPanel::open()
{
    const CustomerList::Row c = host_.currentCustomer();
    // Cleared first, so the seller of the previous customer does not stay when none is current.
    Lv->clear();
    if (c.ok)
        Lv->setText(debts_.SellerLabel(c.codVen));
    Label32->setText(QStringLiteral("DEBITO DO CLIENTE - ") + c.nome + QStringLiteral(" / ") + c.cgc);
    // the order-detail window comes with the order subsystem
    CicloPed->setEnabled(host_.registry().isAvailable(QStringLiteral("TRepForDet083")));
    if (QWidget* p = parentWidget())
        resize(p->size());
    move(0, 0);
    show();
    raise();
    focusRepDebCli();
}

// Brings the user to the company field and makes sure RepDebCliEnter runs, since that is what
// loads the list. When setFocus succeeds in an active window, the FocusIn event calls it through
// eventFilter; the two direct calls cover the cases where no such event comes.
void DebtsPanel::focusRepDebCli()
{
    if (RepDebCli->hasFocus()) {
        RepDebCliEnter(); // already there: no focus event will come
        return;
    }
    RepDebCli->setFocus(Qt::OtherFocusReason);
    if (!RepDebCli->hasFocus())
        RepDebCliEnter(); // window not active (yet): load now
}

// Loads the customer's debts with company 0, meaning no company filter, and the chosen paid state.
// Clearing Key2 ends the effect of an earlier Escape, and clearing CicloOk makes the user enter
// the grid again before opening an order. After a database error the message is shown and the grid
// is still refreshed.
void DebtsPanel::loadEntryList()
{
    Key2 = 0;
    s_.CicloOk = 0;
    LRDebCli->clear();
    s_.CodCli = currentCustomerCode();
    try {
        debts_.Load(s_.CodCli, 0, TipoDebCli->itemIndex());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refreshGrid();
}

void DebtsPanel::refreshGrid()
{
    model_->refresh();
    // An empty list passes -1, which standOn ignores.
    standOn(model_->rowCount() > 0 ? 0 : -1);
}

// Moves grid and query to a row and keeps the column: from row 4, column 2, standOn(0) goes to row
// 0, column 2. A row out of range changes nothing.
void DebtsPanel::standOn(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex cur = DBGridDebCli->currentIndex();
    DBGridDebCli->setCurrentIndex(model_->index(row, cur.isValid() ? cur.column() : 0));
    // Sought explicitly because currentRowChanged stays silent when the row number is the same as
    // before, for example row 0 again after a reload.
    dm_.Q(QStringLiteral("QDebCli")).seek(row);
}

void DebtsPanel::RepDebCliEnter()
{
    SetFieldColour(RepDebCli, Colours::Focus);
    loadEntryList();
}

// Applies the typed company when the user leaves the field; a blank field counts as 0. An unknown
// company gets a message and the focus is sent back, which loads the list again.
void DebtsPanel::RepDebCliExit()
{
    s_.CodCli = currentCustomerCode();
    SetFieldColour(RepDebCli, Colours::RestingMain);
    // Set by SpeedButton14Click before it hides the panel; the focus loss that follows must not
    // look up a company.
    if (Key2 == Qt::Key_Escape)
        return;
    if (RepDebCli->text().trimmed().isEmpty())
        RepDebCli->setText(QStringLiteral("0"));
    CustomerDebts::Company c;
    try {
        c = debts_.ApplyCompany(s_.CodCli, RepDebCli->text(), TipoDebCli->itemIndex());
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return;
    }
    if (!c.found) {
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        // after the focus change under way has ended
        QMetaObject::invokeMethod(this, [this] { RepDebCli->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return;
    }
    // For 0 there is no company name to show, so the label stays empty and the grid is left alone.
    if (RepDebCli->text().trimmed().toInt() != 0) {
        LRDebCli->setText(c.nome);
        refreshGrid();
    }
}

// Returns true when the key must not reach the field. Escape is tested before acceptsKey so that
// it can close the panel whatever that check says, while Enter has to pass the check to move on.
bool DebtsPanel::RepDebCliKeyPress(int qtKey, const QString& text)
{
    // Tab does carry text ("\t"), so it is named separately. These keys leave Key2 as it was.
    if (text.isEmpty() || qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return false; // no character: not a key press of the field
    Key2 = qtKey;
    if (qtKey == Qt::Key_Escape) {
        SpeedButton14Click();
        return true;
    }
    if (!CompanyCodeField::acceptsKey(qtKey, text))
        return true;
    if (isEnter(qtKey)) {
        // Moving the focus fires RepDebCliExit, and that is where the company is applied.
        Pesquisa->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void DebtsPanel::RepDebCliKeyDown(int qtKey)
{
    if (qtKey == Qt::Key_F2)
        SpeedButton13Click();
}

// Ignored while Key2 still holds Escape, until loadEntryList clears it.
void DebtsPanel::SpeedButton13Click()
{
    if (Key2 == Qt::Key_Escape)
        return;
    // The customer is noted before the chooser opens and located again afterwards, so the list
    // behind the panel ends on the same customer even if choosing moved it.
    const int kept = host_.takeCurrentCustomer();
    const QString code = CompanyCodeField::choose(host_.registry(), dm_);
    host_.RelocateCustomer(kept);
    RepDebCli->setText(code);
    host_.RelocateCustomer(kept);
}

void DebtsPanel::SpeedButton14Click()
{
    // Must come before hide(): hiding takes the focus from the field and so runs RepDebCliExit,
    // which reads Key2.
    Key2 = Qt::Key_Escape; // leaving the field on the way out is no company choice
    hide();
    host_.panelClosed(false);
}

// Runs on each change of the text, so typing "12" searches for "1" and then for "12". Clearing the
// field goes back to the entry list. The search is given the customer, the kind of number and the
// text, but neither the company nor the paid state.
void DebtsPanel::PesquisaChange(const QString& text)
{
    SetFieldColour(Pesquisa, Colours::Focus);
    if (text.isEmpty()) {
        loadEntryList();
        return;
    }
    s_.CodCli = currentCustomerCode();
    try {
        debts_.Search(s_.CodCli, TipPes->itemIndex(), text);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    refreshGrid();
}

// Unlike the company field, entering this one changes just the colour, so the list on screen
// stays.
void DebtsPanel::PesquisaEnter() { SetFieldColour(Pesquisa, Colours::Focus); }
void DebtsPanel::PesquisaExit() { SetFieldColour(Pesquisa, Colours::RestingMain); }

bool DebtsPanel::PesquisaKeyPress(int qtKey)
{
    Key2 = qtKey;
    if (qtKey == Qt::Key_Escape) {
        // Key2 holds Escape for a moment here, but entering the company field clears it through
        // loadEntryList, so leaving that field later applies the company as usual.
        focusRepDebCli();
        return true;
    }
    if (isEnter(qtKey)) {
        DBGridDebCli->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// Serves both radio groups. It loads nothing itself: going to the company field reloads the list,
// and that load reads the new paid state.
void DebtsPanel::TipoDebCliClick() { focusRepDebCli(); }

void DebtsPanel::DBGridDebCliEnter()
{
    SetFieldColour(DBGridDebCli, Colours::Focus);
    // Stays 1 after the grid loses the focus, so that a click on CicloPed, outside the grid, still
    // finds it set.
    s_.CicloOk = 1;
}

void DebtsPanel::DBGridDebCliExit() { SetFieldColour(DBGridDebCli, Colours::RestingMain); }

// Escape goes back to the company field and reloads the list. Deleting needs Ctrl+Delete; a plain
// Delete goes on to the grid.
bool DebtsPanel::DBGridDebCliKeyPress(int qtKey, Qt::KeyboardModifiers mods)
{
    // keys of an open cell editor go to the editor, not here
    if (qtKey == Qt::Key_Escape) {
        focusRepDebCli();
        return true;
    }
    if (qtKey == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        DeleteCurrentRow();
        return true;
    }
    return false;
}

// Deletes the current title after a yes from the user. The title is identified by its representada
// and seq, not by its row number.
void DebtsPanel::DeleteCurrentRow()
{
    const int row = DBGridDebCli->currentIndex().row();
    if (row < 0 || row >= model_->rowCount())
        return;
    if (Messages::ask(QStringLiteral("EXCLUI ESTE TÍTULO?")) != Messages::Answer::Yes)
        return;
    try {
        debts_.Delete(model_->representada(row), model_->seq(row));
        // Runs the query again, so that the model refreshed below no longer holds the deleted
        // record.
        dm_.Q(QStringLiteral("QDebCli")).open();
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    }
    model_->refresh();
    // Stands on the row that moved up, or on the new last one: deleting row 4 of five leaves four
    // rows, and min(4, 3) gives 3. Deleting the sole row gives -1, which standOn ignores.
    standOn(qMin(row, model_->rowCount() - 1));
}

// Collects the rows, lays out the pages and previews them. The button is disabled meanwhile and is
// restored after success as well as after the two kinds of error caught here.
void DebtsPanel::ExecutaClick()
{
    if (!Executa->isEnabled())
        return;
    bool ok = false;
    // Blank or non-numeric text fails to convert, so ok is false and the report runs with company
    // 0, which it labels as having no company filter.
    const int company = RepDebCli->text().trimmed().toInt(&ok);
    if (!ok)
        RepDebCli->setText(QStringLiteral("0"));
    Executa->setEnabled(false);
    ActivityIndicator2->show();
    report::MemoryDataset rows;
    report::PreparedReport pages;
    bool ready = false;
    try {
        rows = debts_.PrintCustomerDebts(s_.CodCli, ok ? company : 0, TipoDebCli->itemIndex());
        CustomerDebts::ReportTexts t;
        t.FilCliR = host_.currentCustomer().nome;
        t.FilRepR = RepDebCli->text().trimmed() == u"0" ? QStringLiteral("Sem Filtro Representada") : LRDebCli->text();
        pages = debts_.PrepareReport(rows, t);
        ready = true;
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
    } catch (const report::ReportError& e) {
        ShowMessageForm(QString::fromStdString(e.what()));
    }
    Executa->setText(QStringLiteral("IMPRIMIR"));
    Executa->setEnabled(true);
    ActivityIndicator2->hide();
    // The preview comes after the button and indicator are restored, and just when both steps
    // succeeded; after an error the user sees the message alone.
    if (ready)
        report::showPreview(pages, window());
}

// Opens the order behind the selected title. The checks run from cheap to costly: a title chosen,
// a customer current, the window available, then the database look-up, where 0 means the order is
// not registered.
void DebtsPanel::CicloPedClick()
{
    if (s_.CicloOk == 0) {
        ShowMessageForm(QStringLiteral("DEVE SELECIONAR O TITULO"));
        focusRepDebCli();
        return;
    }
    const CustomerList::Row c = host_.currentCustomer();
    if (!c.ok) {
        ShowMessageForm(SalesDocuments::noCustomerMessage());
        return;
    }
    const QString window = QStringLiteral("TRepForDet083");
    if (!host_.registry().isAvailable(window))
        return;
    const int row = DBGridDebCli->currentIndex().row();
    const int nrPedido = model_->field(row, QStringLiteral("NRPEDIDO")).toInt();
    int pedido = 0;
    try {
        pedido = debts_.FindOrder(nrPedido);
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return;
    }
    if (pedido == 0) {
        ShowMessageForm(QStringLiteral("O PEDIDO DESTE TÍTULO NÃO ESTÁ CADASTRADO"));
        return;
    }
    host_.registry().showModal(window, [pedido](QWidget* w) { w->setProperty("Pedido", pedido); });
    // Uses the code read before the modal window opened, since the list may stand elsewhere once
    // it closes.
    host_.RelocateCustomer(c.code);
}

// Focus events are observed and still passed on, so the widgets handle them too. A key press is
// withheld from the widget when its handler returns true.
bool DebtsPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::FocusIn || t == QEvent::FocusOut) {
        // A focus change that IsWindowSwitch reports is no entry or exit: counting it would reload
        // the list or apply the company when the user comes back from another window.
        if (!IsWindowSwitch(event)) {
            const bool in = t == QEvent::FocusIn;
            if (watched == RepDebCli)
                in ? RepDebCliEnter() : RepDebCliExit();
            else if (watched == Pesquisa)
                in ? PesquisaEnter() : PesquisaExit();
            else if (watched == DBGridDebCli)
                in ? DBGridDebCliEnter() : DBGridDebCliExit();
        }
    } else if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == RepDebCli) {
            // F2 carries no text and RepDebCliKeyPress would pass it over, so it is caught first.
            // Key2 is not touched by it.
            if (k->key() == Qt::Key_F2) {
                RepDebCliKeyDown(k->key());
                return true;
            }
            if (RepDebCliKeyPress(k->key(), k->text()))
                return true;
        } else if (watched == Pesquisa) {
            // Keys without text, such as the arrows, skip the handler and so do not overwrite
            // Key2.
            if (!k->text().isEmpty() && PesquisaKeyPress(k->key()))
                return true;
        } else if (watched == DBGridDebCli) {
            if (DBGridDebCliKeyPress(k->key(), k->modifiers()))
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
