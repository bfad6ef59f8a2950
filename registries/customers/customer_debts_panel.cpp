/*
 * Runs the debts panel: the user picks a company, a situation or a search text, the list is
 * reopened through CustomerDebts, and the grid is brought to its first row. Focus drives it:
 * entering the company field loads the instalments of all companies, and leaving it applies the
 * typed code. Key2 remembers the last key, so that a field left by Escape isn't applied, and the
 * host's CicloOk tells whether the grid was entered since the last full load. Two layouts share
 * the code, one of them without search, print and delete.
 */
#include "registries/customers/customer_debts_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "registries/company_code_field.h"
#include "registries/customers/customer_panel_host.h"
#include "ui/messages.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// The search field shows and searches in capitals.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

bool isEnterKeyDebts(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

const QString kOrderDetail = QStringLiteral("TRepForDet083");

}

// The 12 is the title's point size. The empty last entry makes open() merely enable or disable the
// order button instead of passing it to offerWindow.
const CustomerDebtsPanel::Layout& CustomerDebtsPanel::mainWindow()
{
    static const Layout l{"TelaDebCli2", "Label32", 12, "Lv", QStringLiteral("Representada"), "SpeedButton13",
                          "SpeedButton14", true, false, {}};
    return l;
}

const CustomerDebtsPanel::Layout& CustomerDebtsPanel::customerRegistry()
{
    static const Layout l{"TelaDebCli", "Label39", 0, "Label41", QStringLiteral("Codigo da representada"),
                          "SpeedButton31", "SpeedButton32", false, true, QStringLiteral("Ciclo do pedido")};
    return l;
}

// Order matters: TipoDebCli must exist before buildSearchRow, which places it beside the search;
// without a search row it joins the company row. The event filters for field and grid come last,
// when both exist. The panel starts hidden and appears through open().
CustomerDebtsPanel::CustomerDebtsPanel(TDMTab& dm, CustomerPanelHost& host, const Layout& layout, QWidget* parent)
    : QFrame(parent), dm_(dm), host_(host), layout_(layout), debts_(dm, session())
{
    setObjectName(QString::fromLatin1(layout_.panel));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    Title = new QLabel(this);
    Title->setObjectName(QString::fromLatin1(layout_.title));
    QFont tf = Title->font();
    if (layout_.titlePointSize > 0)
        tf.setPointSize(layout_.titlePointSize);
    tf.setBold(true);
    Title->setFont(tf);
    outer->addWidget(Title);
    Seller = new QLabel(this);
    Seller->setObjectName(QString::fromLatin1(layout_.seller));
    outer->addWidget(Seller);
    QHBoxLayout* companyRow = buildCompanyRow();
    outer->addLayout(companyRow);
    TipoDebCli = new RadioGroup(QStringLiteral("Tipo de consulta débito do cliente"),
                                {QStringLiteral("Todos"), QStringLiteral("Os quitados"), QStringLiteral("Os abertos")}, this);
    TipoDebCli->setObjectName(QStringLiteral("TipoDebCli"));
    connect(TipoDebCli, &RadioGroup::clicked, this, [this] { TipoDebCliClick(); });
    if (layout_.searchPrintAndDelete)
        buildSearchRow(outer);
    else
        companyRow->addWidget(TipoDebCli);
    buildGrid(outer);
    buildButtons(outer);

    for (QWidget* w : {static_cast<QWidget*>(RepDebCli), static_cast<QWidget*>(DBGridDebCli)})
        w->installEventFilter(this);
    hide();
}

// The company code (centred, six digits) with its "F2" and the company's name in red.
QHBoxLayout* CustomerDebtsPanel::buildCompanyRow()
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(layout_.companyCaption, this));
    auto* rep = new QLineEdit(QStringLiteral("0"), this);
    rep->setObjectName(QStringLiteral("RepDebCli"));
    CompanyCodeField::setUp(rep);
    rep->setFixedWidth(80);
    RegistryFields::CodeRowParts parts;
    parts.fieldInRow = true;
    parts.name = "LRDebCli";
    parts.redName = true;
    const RegistryFields::CodeRow code = RegistryFields::codeRow(this, rep, parts);
    RepDebCli = rep;
    F2 = code.f2;
    F2->setObjectName(QString::fromLatin1(layout_.f2));
    LRDebCli = code.name;
    row->addWidget(code.row, 1);
    connect(F2, &QPushButton::clicked, this, [this] { F2Click(true); });
    return row;
}

// The search by invoice or order, beside the situation.
void CustomerDebtsPanel::buildSearchRow(QVBoxLayout* outer)
{
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Pesquisa"), this));
    Pesquisa = new QLineEdit(this);
    Pesquisa->setObjectName(QStringLiteral("Pesquisa"));
    Pesquisa->setValidator(new UpperCase(Pesquisa));
    searchRow->addWidget(Pesquisa, 1);
    TipPes = new RadioGroup(QStringLiteral("Tipo de pesquisa"), {QStringLiteral("Por NF"), QStringLiteral("Por Pedido")}, this);
    TipPes->setObjectName(QStringLiteral("TipPes"));
    searchRow->addWidget(TipPes);
    searchRow->addWidget(TipoDebCli);
    outer->addLayout(searchRow);
    connect(Pesquisa, &QLineEdit::textChanged, this, &CustomerDebtsPanel::PesquisaChange);
    // A change of search type goes back to the full list; the text in Pesquisa isn't searched
    // again until it changes.
    connect(TipPes, &RadioGroup::clicked, this, [this] { TipoDebCliClick(); });
    Pesquisa->installEventFilter(this);
}

// The instalments, edited in place.
void CustomerDebtsPanel::buildGrid(QVBoxLayout* outer)
{
    DBGridDebCli = new QTableView(this);
    DBGridDebCli->setObjectName(QStringLiteral("DBGridDebCli"));
    model_ = new DebtsModel(dm_.Q(QStringLiteral("QDebCli")), debts_, this);
    DBGridDebCli->setModel(model_);
    DBGridDebCli->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    DBGridDebCli->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGridDebCli->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridDebCli->setTabKeyNavigation(true);
    DBGridDebCli->horizontalHeader()->setSectionsClickable(true);
    DBGridDebCli->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    outer->addWidget(DBGridDebCli, 1);
    connect(model_, &DebtsModel::rowMoved, this, &CustomerDebtsPanel::standOn);
    // Connected after setModel, which gives the view a new selection model. The shared query
    // follows the grid, so code that reads QDebCli's current row gets the selected instalment.
    connect(DBGridDebCli->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                if (cur.isValid())
                    dm_.Q(QStringLiteral("QDebCli")).seek(cur.row());
            });
}

void CustomerDebtsPanel::buildButtons(QVBoxLayout* outer)
{
    auto* buttons = new QHBoxLayout;
    if (layout_.searchPrintAndDelete) {
        Executa = new QPushButton(QStringLiteral("IMPRIMIR"), this);
        Executa->setObjectName(QStringLiteral("Executa"));
        ActivityIndicator2 = new QProgressBar(this);
        ActivityIndicator2->setObjectName(QStringLiteral("ActivityIndicator2"));
        ActivityIndicator2->setRange(0, 0);
        ActivityIndicator2->setMaximumWidth(120);
        ActivityIndicator2->hide();
        buttons->addWidget(Executa);
        buttons->addWidget(ActivityIndicator2);
        connect(Executa, &QPushButton::clicked, this, &CustomerDebtsPanel::ExecutaClick);
    }
    CicloPed = new QPushButton(QStringLiteral("Ciclo Pedido"), this);
    CicloPed->setObjectName(QStringLiteral("CicloPed"));
    Sair = new QPushButton(QStringLiteral("SAIR"), this);
    Sair->setObjectName(QString::fromLatin1(layout_.sair));
    buttons->addWidget(CicloPed);
    buttons->addStretch(1);
    buttons->addWidget(Sair);
    outer->addLayout(buttons);
    connect(CicloPed, &QPushButton::clicked, this, &CustomerDebtsPanel::CicloPedClick);
    connect(Sair, &QPushButton::clicked, this, &CustomerDebtsPanel::SairClick);
}

int CustomerDebtsPanel::currentCustomerCode()
{
    const PanelCustomer c = host_.shownCustomer();
    return c.ok ? c.code : 0;
}

// The panel is shown before the field is focused, because a hidden widget can't take the focus.
// That focus starts the first load through RepDebCliEnter.
void CustomerDebtsPanel::open()
{
    const PanelCustomer c = host_.shownCustomer();
    Seller->clear();
    if (c.ok)
        Seller->setText(debts_.SellerLabel(c.codVen));
    Title->setText(QStringLiteral("DEBITO DO CLIENTE - ") + c.nome + QStringLiteral(" / ") + c.cgc);
    // the order-detail window comes with the order subsystem
    if (layout_.cicloFunction.isEmpty())
        CicloPed->setEnabled(host_.registry().isAvailable(kOrderDetail));
    else
        offerWindow(CicloPed, kOrderDetail, layout_.cicloFunction);
    showCustomerPanel(this, true);
    focusRepDebCli();
}

// Makes sure RepDebCliEnter runs, however the focus stands: a field gaining it triggers the load
// through eventFilter, and the two other cases call it directly. Without them a click on a
// situation could leave the old list in place.
void CustomerDebtsPanel::focusRepDebCli()
{
    if (RepDebCli->hasFocus()) {
        RepDebCliEnter(); // already there: no focus event will come
        return;
    }
    RepDebCli->setFocus(Qt::OtherFocusReason);
    if (!RepDebCli->hasFocus())
        RepDebCliEnter(); // window not active (yet): load now
}

void CustomerDebtsPanel::refreshGrid()
{
    model_->refresh();
    standOn(model_->rowCount() > 0 ? 0 : -1);
}

// Keeps the current column, or takes the first. The seek is made even though a row change causes
// one: when the list was reopened and the row number is the same, currentRowChanged doesn't fire
// and the query could stand elsewhere.
void CustomerDebtsPanel::standOn(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex cur = DBGridDebCli->currentIndex();
    DBGridDebCli->setCurrentIndex(model_->index(row, cur.isValid() ? cur.column() : 0));
    dm_.Q(QStringLiteral("QDebCli")).seek(row);
}

// Starts over: it forgets the last key and the company name, puts CicloOk back to 0 and loads all
// companies even if the field still holds a code, which RepDebCliExit applies again. After a
// database error the grid is refreshed all the same.
void CustomerDebtsPanel::RepDebCliEnter()
{
    const CustomerPanelFields f = host_.panelFields();
    Key2 = 0;
    f.CicloOk = 0;
    LRDebCli->clear();
    f.CodCli = currentCustomerCode();
    try {
        debts_.Load(f.CodCli, 0, TipoDebCli->itemIndex());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshGrid();
}

// Runs when the focus leaves the field. After Escape nothing is applied, as the panel is closing.
// Code 0 needs no refresh, since RepDebCliEnter already loaded the full list; another code narrows
// it and shows the name.
void CustomerDebtsPanel::RepDebCliExit()
{
    const CustomerPanelFields f = host_.panelFields();
    f.CodCli = currentCustomerCode();
    if (Key2 == Qt::Key_Escape)
        return;
    if (RepDebCli->text().trimmed().isEmpty())
        RepDebCli->setText(QStringLiteral("0"));
    CustomerDebts::Company c;
    try {
        c = debts_.ApplyCompany(f.CodCli, RepDebCli->text(), TipoDebCli->itemIndex());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (!c.found) {
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        // after the focus change under way has ended
        QMetaObject::invokeMethod(this, [this] { RepDebCli->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
        return;
    }
    if (RepDebCli->text().trimmed().toInt() != 0) {
        LRDebCli->setText(c.nome);
        refreshGrid();
    }
}

// True means the key is used up and the field doesn't see it, which is how a character refused by
// acceptsKey is swallowed. Enter moves on to the search, or to the grid where there is none, and
// the lost focus then applies the code.
bool CustomerDebtsPanel::RepDebCliKeyPress(int qtKey, const QString& text)
{
    if (text.isEmpty() || qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab)
        return false; // no character: not a key press of the field
    Key2 = qtKey;
    if (qtKey == Qt::Key_Escape) {
        SairClick();
        return true;
    }
    if (!CompanyCodeField::acceptsKey(qtKey, text))
        return true;
    if (isEnterKeyDebts(qtKey)) {
        (Pesquisa ? static_cast<QWidget*>(Pesquisa) : DBGridDebCli)->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// The host's current customer is taken before the choice window opens and handed back afterwards.
// With registryF2, the answer "0" from the button brings a message and a blank field, which
// RepDebCliExit later turns into 0.
void CustomerDebtsPanel::F2Click(bool fromButton)
{
    if (Key2 == Qt::Key_Escape)
        return;
    const int kept = host_.takeCurrentCustomer();
    const QString code = CompanyCodeField::choose(host_.registry(), dm_);
    host_.RelocateCustomer(kept);
    if (layout_.registryF2 && fromButton && code == QLatin1String("0")) {
        ShowMessageForm(QStringLiteral("Registro inexiste!"));
        RepDebCli->clear();
    } else {
        RepDebCli->setText(code);
    }
    host_.RelocateCustomer(kept);
    if (layout_.registryF2)
        RepDebCli->setFocus(Qt::OtherFocusReason);
}

// Key2 has to be set before hide(), because hiding the focused field takes its focus and runs
// RepDebCliExit at once.
void CustomerDebtsPanel::SairClick()
{
    Key2 = Qt::Key_Escape; // leaving the field on the way out is no company choice
    hide();
    host_.panelClosed(false);
}

// Each change of the text queries the database; as the match is exact, a half-typed number lists
// whatever invoice or order bears just that number. Emptying the field brings the full list back.
void CustomerDebtsPanel::PesquisaChange(const QString& text)
{
    if (text.isEmpty()) {
        RepDebCliEnter();
        return;
    }
    const CustomerPanelFields f = host_.panelFields();
    f.CodCli = currentCustomerCode();
    try {
        debts_.Search(f.CodCli, TipPes->itemIndex(), text);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshGrid();
}

// Key2 also takes this field's keys, but Escape leaves no trace: focusRepDebCli runs
// RepDebCliEnter, which sets it to 0, so the company code is applied as usual afterwards.
bool CustomerDebtsPanel::PesquisaKeyPress(int qtKey)
{
    Key2 = qtKey;
    if (qtKey == Qt::Key_Escape) {
        focusRepDebCli();
        return true;
    }
    if (isEnterKeyDebts(qtKey)) {
        DBGridDebCli->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

void CustomerDebtsPanel::TipoDebCliClick() { focusRepDebCli(); }

// From here on CicloPedClick accepts the selected row as the user's choice, until RepDebCliEnter
// withdraws it.
void CustomerDebtsPanel::DBGridDebCliEnter() { host_.panelFields().CicloOk = 1; }

bool CustomerDebtsPanel::DBGridDebCliKeyPress(int qtKey, Qt::KeyboardModifiers mods)
{
    // keys of an open cell editor go to the editor, not here
    if (qtKey == Qt::Key_Escape) {
        focusRepDebCli();
        return true;
    }
    if (layout_.searchPrintAndDelete && qtKey == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        DeleteCurrentRow();
        return true;
    }
    return false;
}

void CustomerDebtsPanel::DeleteCurrentRow()
{
    const int row = DBGridDebCli->currentIndex().row();
    if (row < 0 || row >= model_->rowCount())
        return;
    if (Messages::ask(QStringLiteral("EXCLUI ESTE TÍTULO?")) != Messages::Answer::Yes)
        return;
    try {
        debts_.Delete(model_->representada(row), model_->seq(row));
        dm_.Q(QStringLiteral("QDebCli")).open();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    model_->refresh();
    // Stands on the row that moved up, or on the new last one: when row 4 of five rows (0 to 4)
    // goes, min(4, 3) gives 3. When the only row goes, the result is -1 and standOn does nothing.
    standOn(qMin(row, model_->rowCount() - 1));
}

void CustomerDebtsPanel::ExecutaClick()
{
    if (!Executa->isEnabled())
        return;
    bool ok = false;
    // Text that isn't a whole number prints all companies and is set to 0, so the field agrees
    // with the sheet.
    const int company = RepDebCli->text().trimmed().toInt(&ok);
    if (!ok)
        RepDebCli->setText(QStringLiteral("0"));
    // Disabled while the rows are gathered, so that a second click can't start another run; after
    // success and after both caught errors the lines below enable it again.
    Executa->setEnabled(false);
    ActivityIndicator2->show();
    report::MemoryDataset rows;
    report::PreparedReport pages;
    bool ready = false;
    try {
        rows = debts_.PrintCustomerDebts(host_.panelFields().CodCli, ok ? company : 0, TipoDebCli->itemIndex());
        CustomerDebts::ReportTexts t;
        t.FilCliR = host_.shownCustomer().nome;
        t.FilRepR = RepDebCli->text().trimmed() == u"0" ? QStringLiteral("Sem Filtro Representada") : LRDebCli->text();
        pages = debts_.PrepareReport(rows, t);
        ready = true;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    } catch (const report::ReportError& e) {
        ShowMessageForm(QString::fromStdString(e.what()));
    }
    Executa->setText(QStringLiteral("IMPRIMIR"));
    Executa->setEnabled(true);
    ActivityIndicator2->hide();
    // The button is restored first, so it doesn't stay disabled while the preview is open. After
    // an error `ready` is false and no empty preview appears.
    if (ready)
        report::showPreview(pages, window());
}

// Goes on only if the grid was entered, a customer is shown, the order window is available and the
// order exists. The window gets the order number as its "Pedido" property; afterwards the host
// returns to the customer shown before.
void CustomerDebtsPanel::CicloPedClick()
{
    if (host_.panelFields().CicloOk == 0) {
        ShowMessageForm(QStringLiteral("DEVE SELECIONAR O TITULO"));
        focusRepDebCli();
        return;
    }
    const PanelCustomer c = host_.shownCustomer();
    if (!c.ok) {
        ShowMessageForm(PanelCustomer::missingMessage());
        return;
    }
    if (!host_.registry().isAvailable(kOrderDetail))
        return;
    const int row = DBGridDebCli->currentIndex().row();
    const int nrPedido = model_->field(row, QStringLiteral("NRPEDIDO")).toInt();
    int pedido = 0;
    try {
        pedido = debts_.FindOrder(nrPedido);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    if (pedido == 0) {
        ShowMessageForm(QStringLiteral("O PEDIDO DESTE TÍTULO NÃO ESTÁ CADASTRADO"));
        return;
    }
    host_.registry().showModal(kOrderDetail, [pedido](QWidget* w) { w->setProperty("Pedido", pedido); });
    host_.RelocateCustomer(c.code);
}

// Focus events are acted on and still passed on, so the widgets handle them as usual, while a used
// key ends here. Focus changes from switching windows are ignored, or coming back could reload the
// list and drop the chosen row.
bool CustomerDebtsPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::FocusIn && !IsWindowSwitch(event)) {
        if (watched == RepDebCli)
            RepDebCliEnter();
        else if (watched == DBGridDebCli)
            DBGridDebCliEnter();
    } else if (t == QEvent::FocusOut && !IsWindowSwitch(event) && watched == RepDebCli) {
        RepDebCliExit();
    } else if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == RepDebCli) {
            // F2 is tested first: it carries no text, and RepDebCliKeyPress returns at once for
            // such keys.
            if (k->key() == Qt::Key_F2) {
                F2Click(false);
                return true;
            }
            if (RepDebCliKeyPress(k->key(), k->text()))
                return true;
        } else if (watched == Pesquisa) {
            if (!k->text().isEmpty() && PesquisaKeyPress(k->key()))
                return true;
        } else if (watched == DBGridDebCli) {
            if (DBGridDebCliKeyPress(k->key(), k->modifiers()))
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
