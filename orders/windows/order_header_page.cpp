/*
 * Builds the order header form and moves values between its widgets and the header, loaded order
 * and defaults structures. An event filter turns focus and key events into signals, offers on
 * entry and checks on leaving, with the window's state read from a callback whenever it is needed.
 * Leave checks are queued, and pendingLeave_ with leaveSerial_ settles whether the queued call or
 * a direct runQueuedLeaveCheck() carries one out. The document kind decides which fields are shown
 * and what header() reports for the hidden ones. Saving, lists and footer commands are only
 * requested by signal.
 */
#include "orders/windows/order_header_page.h"
#include "orders/windows/order_header_page_p.h"

#include "orders/windows/choice_list_panel.h"

#include "data/db_error.h"
#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "registries/company_code_field.h"
#include "ui/calendar_popup.h"
#include "ui/form_widgets.h"
#include "ui/leave_check.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/styled_window.h"
#include "ui/value_label.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace headerpage {
// Each 9 is a required digit to Qt's input mask and the slashes are fixed, so an untouched field
// still reads as "//"; deliveryText() strips them to recognise an empty date.
const QString kDateMask = QStringLiteral("99/99/9999");

// The customer's place after its name in the caption.
QString place(const QString& cidade, const QString& uf, const QString& cgc)
{
    return QStringLiteral(" - ") + QStringLiteral(" / ") + cidade + QStringLiteral(" - ") + uf + QStringLiteral(" - ") + cgc;
}
}

OrderHeaderPage::OrderHeaderPage(TDMTab& dm, const SalesDocumentKind& kind, QWidget* parent)
    : QWidget(parent), dm_(dm), kind_(kind), lists_(dm), rules_(dm), headers_(dm, kind),
      c_(std::make_unique<OrderHeaderPageControls>())
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto* g = new QGridLayout(this);
    c_->Label12 = new ValueLabel(this); // the customer's name, however long, never widens the page
    c_->Label12->setText(kind.entry.loadedCaption);
    c_->Label12->setObjectName(QStringLiteral("Label12"));
    g->addWidget(c_->Label12, 0, 0, 1, 6);
    c_->MedPon = new QLabel(this);
    c_->MedPon->setObjectName(QStringLiteral("MedPon"));
    g->addWidget(c_->MedPon, 0, 6);
    // Row 0 holds the caption. buildFields() and buildTotals() advance row by reference, so each
    // block starts below the last one; the footer takes the row they end on, and the row under it
    // gets the stretch.
    int row = 1;
    buildFields(g, row);
    buildTotals(g, row);
    // Runs once the fields and totals are placed, since it finds them by object name and then by
    // their position in the grid.
    hideCarriedFields(g);
    buildFooter(g, row);
    g->setRowStretch(row + 1, 1);
    connect(c_->SpeedButton3, &QToolButton::clicked, this, &OrderHeaderPage::companyListRequested);
    connect(c_->SpeedButton6, &QToolButton::clicked, this, &OrderHeaderPage::collectionListRequested);
    connect(c_->SpeedButton7, &QToolButton::clicked, this, &OrderHeaderPage::referenceListRequested);
    // The button itself takes no focus, so the date gets it before the calendar is asked for.
    connect(c_->SpeedButton23, &QToolButton::clicked, this, [this] {
        c_->DataPedido->setFocus();
        emit calendarRequested(c_->DataPedido);
    });
    buildKeyTable();
    if (!kind_.entry.orderFields)
        hideOrderFields(g);
}

// Defaulted in this file, where OrderHeaderPageControls is complete, as deleting it through c_
// requires.
OrderHeaderPage::~OrderHeaderPage() = default;

// Handlers given to on() answer true when they dealt with the key and false when it is left to the
// field, as Enter in a filled company field; those given to take() have no answer to give. The
// table's result reaches Qt through runKey() and eventFilter().
void OrderHeaderPage::buildKeyTable()
{
    keys_.take(c_->Pedido, {Qt::Key_F2}, [this] { emit newOrderRequested(); });
    keys_.take(c_->Pedido, {Qt::Key_F3}, [this] { emit orderListRequested(); });
    keys_.take(c_->CodigoFornecedor, {Qt::Key_F2}, [this] { emit companyListRequested(); });
    keys_.on(c_->CodigoFornecedor, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!c_->CodigoFornecedor->text().trimmed().isEmpty())
            return false;
        // an empty company: the look-up window chooses one
        const QString code = CompanyCodeField::choose(windowRegistry(), dm_);
        // The code "0" counts as nothing chosen: the field stays empty and just gets the focus
        // back.
        if (code != QLatin1String("0"))
            c_->CodigoFornecedor->setText(code);
        c_->CodigoFornecedor->setFocus();
        return true;
    });
    keys_.take(c_->CodigoVendedor, {Qt::Key_F2}, [this] { ChooseSeller(); });
    keys_.take(c_->Colecao, {Qt::Key_F2}, [this] { emit collectionListRequested(); });
    keys_.take(c_->CondicaoPagamento, {Qt::Key_F2}, [this] { emit conditionListRequested(); });
    keys_.take(c_->Referencia, {Qt::Key_F2}, [this] { emit referenceListRequested(); });
    keys_.on(c_->Referencia, {Qt::Key_Right}, [this] {
        // the arrow past the end of the text opens the list
        if (c_->Referencia->cursorPosition() < c_->Referencia->text().size())
            return false;
        emit referenceListRequested();
        return true;
    });
    // date is captured by value, so each of the two fields asks for the calendar with itself as
    // the target.
    for (QLineEdit* date : {c_->DataPedido, c_->DataEntregaD})
        keys_.take(date, {Qt::Key_F2}, [this, date] { emit calendarRequested(date); });
}

// indexOf() knows only widgets placed directly in the grid. The two forecast edits share a box, so
// the box is taken through DataEntrega's parent. The fields are hidden, not removed, and the show
// and read methods go on using them without a null test.
void OrderHeaderPage::hideOrderFields(QGridLayout* g)
{
    // each field with its caption, the label to its left in the grid
    for (QWidget* w : {static_cast<QWidget*>(c_->PedidoRep), c_->DataEntrega->parentWidget(),
                       static_cast<QWidget*>(c_->CondicaoPagamento)}) {
        int row = 0, col = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(w), &row, &col, &rs, &cs);
        // These fields stand in column 1 or 4, so col - 1 is the caption column 0 or 3.
        if (QLayoutItem* caption = g->itemAtPosition(row, col - 1); caption && caption->widget())
            caption->widget()->hide();
        w->hide();
    }
}

// Gives the signals a name for the widget. Watched fields missing from the table, such as
// Referencia, Comprador and the two forecast edits, come out as Field::Other, so a listener cannot
// tell them apart.
OrderHeaderPage::Field OrderHeaderPage::which(const QObject* field) const
{
    const std::pair<const QObject*, Field> fields[] = {
        {c_->Pedido, Field::Number}, {c_->PedidoRep, Field::BlockNumber}, {c_->DataPedido, Field::OrderDate}, {c_->CodigoFornecedor, Field::Company},
        {c_->CodigoVendedor, Field::Seller}, {c_->Colecao, Field::Collection}, {c_->CondicaoPagamento, Field::Condition}};
    for (const auto& [w, f] : fields)
        if (w == field)
            return f;
    return Field::Other;
}

// Until this is called the page makes no offer and no check on these fields. Qt runs the filter
// installed last first, so the moment of the call decides whether the page sees an event before or
// after other filters on the same field.
void OrderHeaderPage::watchFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{c_->DataPedido, c_->CodigoFornecedor, c_->CodigoVendedor, c_->DataEntrega,
                                                      c_->DataEntregaD, c_->Colecao, c_->Comprador, c_->CondicaoPagamento,
                                                      c_->Referencia})
        w->installEventFilter(this);
}

void OrderHeaderPage::watchNumbers()
{
    c_->Pedido->installEventFilter(this);
    c_->PedidoRep->installEventFilter(this);
}

// A key press is reported and offered to the key table, focus gained makes the offers, focus lost
// queues a check. Focus events still reach the widget, as the answer for them is false; a key is
// withheld from it when runKey() answers true.
bool OrderHeaderPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (!watched->isWidgetType() || (t != QEvent::FocusIn && t != QEvent::FocusOut && t != QEvent::KeyPress))
        return QWidget::eventFilter(watched, event);
    auto* field = static_cast<QWidget*>(watched);
    const Field f = which(field);
    if (t == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Sent before the key table acts, so a listener hears of the key even when runKey() then
        // uses it up. Keys in the order's number are not reported.
        if (f != Field::Number)
            emit fieldKeyTyped(key);
        return runKey(field, key);
    }
    // a message window or another application taking the focus is no leave of the field
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    // The return comes before any signal, so fieldEntered and fieldLeft do not fire for a popup or
    // a change of window. A closing window is left out too, as a check could put the focus back
    // into a field.
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || context().closing)
        return false;
    if (t == QEvent::FocusIn) {
        // A listener of fieldEntered still finds the old text, one of fieldOffered finds what
        // enterField() wrote. The context is read between the two, so whatever the first listener
        // changed in it already counts for the offer.
        emit fieldEntered(f);
        enterField(field, context());
        emit fieldOffered(f);
    } else {
        emit fieldLeft(f);
        // escaped is read after fieldLeft has gone out, so a listener can still settle it. Going
        // back with Esc queues no check, and neither does the payment condition, which
        // leaveField() has no rule for.
        if (f != Field::Condition && !context().escaped)
            queueLeaveCheck(field);
    }
    return false;
}

void OrderHeaderPage::setContext(const std::function<OrderHeaderContext()>& context) { context_ = context; }

OrderHeaderContext OrderHeaderPage::context() const
{
    if (context_)
        return context_();
    // Before setContext() a default-built context stands in, so the filter can run without a
    // window behind it.
    return OrderHeaderContext();
}

void OrderHeaderPage::setCompanyLeaveCheck(const std::function<bool()>& check) { companyLeaveCheck_ = check; }

// Answers whether the field may be left. The company goes to the callback of
// setCompanyLeaveCheck() and passes when none is set. The others go to leaveField() with the
// context of this moment, which may differ from that of the focus change.
bool OrderHeaderPage::runLeaveCheck(QWidget* field)
{
    if (field == c_->CodigoFornecedor)
        return !companyLeaveCheck_ || companyLeaveCheck_();
    return leaveField(field, context());
}

// Marks the field as pending and stamps the request with a new serial. The deferred call does its
// work only if both still match. Example: the seller is left as serial 5 and the order date as 6
// before the first call runs; that call finds 6 against its own 5 and gives up, so only the last
// field left is checked.
void OrderHeaderPage::queueLeaveCheck(QWidget* field)
{
    // The QPointer turns null when the page is destroyed, so the deferred call can test it before
    // touching a member.
    QPointer<OrderHeaderPage> self(this);
    pendingLeave_ = field;
    const int serial = ++leaveSerial_;
    // left for a button pressed with the mouse: the button's click runs the check (and says
    // why a save is refused); a check of its own would take the focus back under the press
    ::queueLeaveCheck(this, [self, field, serial] {
        if (!self || self->leaveSerial_ != serial || self->pendingLeave_ != field)
            return;
        // Cleared before the check, which may move the focus and so queue the next one; clearing
        // it afterwards would wipe out that new request.
        self->pendingLeave_ = nullptr;
        self->runLeaveCheck(field);
    });
}

// Runs the waiting check at once, for an action that must not start before it. True means go on,
// and is also the answer when nothing is pending; false means the check refused.
bool OrderHeaderPage::runQueuedLeaveCheck()
{
    QWidget* field = pendingLeave_;
    if (!field)
        return true;
    pendingLeave_ = nullptr;
    // Raising the serial makes the call still in the queue give up, so the field is not checked,
    // nor its message shown, a second time.
    ++leaveSerial_;
    // a company field left without a company keeps the focus without a word; for a save the
    // save's own check says why it is refused
    if (field == c_->CodigoFornecedor) {
        bool ok = false;
        // An empty field reads as 0 and passes here, while 12 goes on to the check. toInt() fills
        // ok before the right side of the || reads it.
        if (c_->CodigoFornecedor->text().trimmed().toInt(&ok) <= 0 || !ok)
            return true;
    }
    return runLeaveCheck(field);
}

bool OrderHeaderPage::runKey(const QObject* field, int key) const { return keys_.run(field, key); }

// Puts the field and a new button into one box and returns the box for the grid. The layout makes
// the box the field's parent, so the field itself is no longer a direct item of the grid;
// hideCarriedFields() allows for that.
QWidget* OrderHeaderPage::withButton(QWidget* field, QToolButton*& button, const char* name, const QString& caption)
{
    auto* box = new QWidget(this);
    auto* hl = new QHBoxLayout(box);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(field);
    button = new QToolButton(box);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    // Kept out of the focus by Tab and by click: Tab passes from field to field, and a click on
    // the button causes no leave check.
    button->setFocusPolicy(Qt::NoFocus);
    hl->addWidget(button);
    return box;
}

// Lays the fields out in two groups side by side. add() puts the caption in col, the field in col
// + 1 and an optional name label in col + 2, so a group at 0 fills columns 0 to 2 and one at 3
// fills columns 3 and 4. The methods that hide fields rely on the caption standing directly to the
// left.
void OrderHeaderPage::buildFields(QGridLayout* g, int& row)
{
    const auto add = [&](const QString& caption, QWidget* w, int col, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(caption, this), row, col);
        g->addWidget(w, row, col + 1);
        if (extra)
            g->addWidget(extra, row, col + 2);
    };
    c_->Pedido = FormWidgets::numberEdit(this, "Pedido", kind_.entry.numberWidth);
    c_->PedidoRep = FormWidgets::numberEdit(this, "PedidoRep", 9);
    add(kind_.entry.numberCaption, c_->Pedido, 0);
    add(QStringLiteral("Nr.Ped.Representada"), c_->PedidoRep, 3);
    ++row;
    c_->DataPedido = FormWidgets::edit(this, "DataPedido", 10);
    c_->DataPedido->setInputMask(headerpage::kDateMask);
    c_->OrdCom = FormWidgets::edit(this, "OrdCom", 15);
    add(QStringLiteral("Data"), withButton(c_->DataPedido, c_->SpeedButton23, "SpeedButton23", QStringLiteral("F2")), 0);
    add(QStringLiteral("Ordem de compra"), c_->OrdCom, 3);
    ++row;
    c_->CodigoFornecedor = FormWidgets::numberEdit(this, "CodigoFornecedor", 6);
    c_->LR = new ValueLabel(this);
    c_->LR->setObjectName(QStringLiteral("LR"));
    add(QStringLiteral("Representada"),
        withButton(c_->CodigoFornecedor, c_->SpeedButton3, "SpeedButton3", QStringLiteral("F2")), 0, c_->LR);
    ++row;
    c_->CodigoVendedor = FormWidgets::numberEdit(this, "CodigoVendedor", 6);
    c_->LV = new ValueLabel(this);
    c_->LV->setObjectName(QStringLiteral("LV"));
    add(QStringLiteral("Vendedor"), c_->CodigoVendedor, 0, c_->LV);
    ++row;
    c_->DataEntrega = FormWidgets::edit(this, "DataEntrega", 20);
    c_->DataEntregaD = FormWidgets::edit(this, "DataEntregaD", 10);
    c_->DataEntregaD->setInputMask(headerpage::kDateMask);
    // Both forecast edits share one grid cell, and setForecastMode() shows one at a time. The page
    // starts with the free text; the masked date stays hidden until that mode is set.
    auto* forecast = new QWidget(this);
    auto* fl = new QHBoxLayout(forecast);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(c_->DataEntrega);
    fl->addWidget(c_->DataEntregaD);
    c_->DataEntregaD->hide();
    add(QStringLiteral("Previsão de entrega"), forecast, 0);
    c_->Comprador = FormWidgets::edit(this, "Comprador", 40);
    add(QStringLiteral("Comprador"), c_->Comprador, 3);
    ++row;
    c_->Colecao = new QComboBox(this);
    c_->Colecao->setObjectName(QStringLiteral("Colecao"));
    // lineEdit() is null until the box is editable, so this has to come before the length limit.
    c_->Colecao->setEditable(true);
    c_->Colecao->lineEdit()->setMaxLength(25);
    c_->Referencia = FormWidgets::edit(this, "Referencia", 30);
    add(QStringLiteral("Coleção"), withButton(c_->Colecao, c_->SpeedButton6, "SpeedButton6", QStringLiteral("F2")), 0);
    add(QStringLiteral("Tabela de preço"),
        withButton(c_->Referencia, c_->SpeedButton7, "SpeedButton7", QStringLiteral("F2 ->")), 3);
    ++row;
}

// The fields the kind carries but never shows go with their captions and buttons: they keep
// what the quick header and the load put there, and are stored with the rest.
void OrderHeaderPage::hideCarriedFields(QGridLayout* g)
{
    for (const QString& name : kind_.entry.carriedHeaderFields) {
        // A name without a widget gives null, and the inner loop then does not start.
        QWidget* field = findChild<QWidget*>(name);
        for (int i = 0; field && i < g->count(); ++i) {
            QWidget* w = g->itemAt(i)->widget();
            // The wanted item is the field itself or the box withButton() put around it. Labels
            // and other cells fail both tests.
            if (!w || (w != field && !w->isAncestorOf(field)))
                continue;
            int row = 0, col = 0, rows = 0, cols = 0;
            g->getItemPosition(i, &row, &col, &rows, &cols);
            w->hide();
            // A widget in column 0 has nothing to its left, so position col - 1 is not asked for.
            if (QLayoutItem* caption = col > 0 ? g->itemAtPosition(row, col - 1) : nullptr)
                if (caption->widget())
                    caption->widget()->hide();
        }
    }
}

void OrderHeaderPage::buildTotals(QGridLayout* g, int& row)
{
    c_->CondicaoPagamento = new QComboBox(this);
    c_->CondicaoPagamento->setObjectName(QStringLiteral("CondicaoPagamento"));
    c_->CondicaoPagamento->setEditable(true);
    c_->CondicaoPagamento->lineEdit()->setMaxLength(50);
    g->addWidget(new QLabel(QStringLiteral("Condição de pagamento"), this), row, 0);
    g->addWidget(c_->CondicaoPagamento, row, 1);
    c_->StatusPed = new QComboBox(this);
    c_->StatusPed->setObjectName(QStringLiteral("StatusPed"));
    c_->StatusPed->addItems({QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"),
                            QStringLiteral("Cancelado")});
    c_->StatusLabel = new QLabel(QStringLiteral("Status"), this);
    g->addWidget(c_->StatusLabel, row, 3);
    g->addWidget(c_->StatusPed, row, 4);
    // Starts hidden; setStatus() shows it, and only for kinds without a status choice.
    c_->Status = new QLabel(this);
    c_->Status->setObjectName(QStringLiteral("Status"));
    c_->Status->hide();
    g->addWidget(c_->Status, row, 5);
    // The choice and its label are built whatever the kind and merely hidden here, so
    // clearFields() can use StatusPed without a null test.
    if (!kind_.entry.statusChoice) {
        c_->StatusLabel->hide();
        c_->StatusPed->hide();
    }
    ++row;
    c_->ValTotPed = FormWidgets::edit(this, "ValTotPed", 20);
    c_->QtdTotPed = FormWidgets::edit(this, "QtdTotPed", 20);
    g->addWidget(new QLabel(QStringLiteral("Valor total"), this), row, 0);
    g->addWidget(c_->ValTotPed, row, 1);
    g->addWidget(new QLabel(QStringLiteral("Qtd.total"), this), row, 3);
    g->addWidget(c_->QtdTotPed, row, 4);
    ++row;
    c_->GraCapItem = FormWidgets::button(this, "GraCapItem", QStringLiteral("GRAVA >> ITENS"));
    c_->GraCap = FormWidgets::button(this, "GraCap", QStringLiteral("GRAVA"));
    g->addWidget(c_->GraCapItem, row, 1);
    g->addWidget(c_->GraCap, row, 2);
    ++row;
    // savingToItems_ holds only while the signal runs. header() copies it into toItems, so a
    // listener that calls header() directly from saveRequested learns which button was pressed;
    // one reached through a queued connection would find false again.
    const auto save = [this](bool withItems) {
        savingToItems_ = withItems;
        emit saveRequested(withItems);
        savingToItems_ = false;
    };
    // save is a local of this method, so the connection keeps its own copy; a reference would
    // dangle as soon as the method returns.
    connect(c_->GraCapItem, &QPushButton::clicked, this, [save] { save(true); });
    connect(c_->GraCap, &QPushButton::clicked, this, [save] { save(false); });
}

void OrderHeaderPage::buildFooter(QGridLayout* g, int row)
{
    // the commands on the stored order: the window enables those it can run
    auto* foot = c_->RodaPeTela1 = new QFrame(this);
    foot->setObjectName(QStringLiteral("RodaPeTela1"));
    auto* footLayout = new QHBoxLayout(foot);
    // Fills the pointer in c_ through the reference b and ties the click straight to the page's
    // signal, with no slot between them. A new command thus needs a pointer, an object name, a
    // caption and a signal.
    const auto button = [&](QPushButton*& b, const char* name, const char* caption, void (OrderHeaderPage::*signal)()) {
        b = FormWidgets::button(foot, name, QString::fromUtf8(caption), false);
        footLayout->addWidget(b);
        connect(b, &QPushButton::clicked, this, signal);
    };
    button(c_->Ajustar, "SpeedButton30", "AJUSTAR", &OrderHeaderPage::optionsRequested);
    button(c_->TrocarCliente, "TrocarCliente", "TROCAR CLIENTE", &OrderHeaderPage::changeCustomerRequested);
    button(c_->AcessaCadCliente, "AcessaCadCliente", "ACESSA CAD.CLIENTE", &OrderHeaderPage::customerRequested);
    button(c_->CopiaPedido, "CopiaPedido", "COPIA DO PEDIDO", &OrderHeaderPage::copyRequested);
    button(c_->EliminarPedido, "EliminarPedido", "ELIMINAR O PEDIDO", &OrderHeaderPage::deleteRequested);
    button(c_->CancelarPedido, "SpeedButton52", "CANCELAR PEDIDO", &OrderHeaderPage::cancelRequested);
    button(c_->CicloPed, "CicloPed", "CICLO DO PEDIDO", &OrderHeaderPage::cycleRequested);
    // Ajustar is not in the list and stays as built; the others wait for enableCommands().
    for (QPushButton* b : {c_->TrocarCliente, c_->AcessaCadCliente, c_->CopiaPedido, c_->EliminarPedido, c_->CancelarPedido,
                           c_->CicloPed})
        b->setEnabled(false);
    g->addWidget(foot, row, 0, 1, 6);
}

void OrderHeaderPage::takeChoice(const OrderChoiceOutcome& o)
{
    // The list is filled by position: company, collection, reference, condition. Colecao and
    // CondicaoPagamento are both combo boxes, so swapping them would compile and put a choice into
    // the wrong field.
    takeChoiceInto(o, {c_->CodigoFornecedor, c_->Colecao, c_->Referencia, c_->CondicaoPagamento});
}

void OrderHeaderPage::replaceCommands(QWidget* row) { FormWidgets::replaceRow(c_->RodaPeTela1, row); }

// Puts the given row in the footer's place and points the page's button pointers at the row's
// buttons of the same object name. enableCommands() and disableDocumentCommands() then act on the
// buttons the user sees.
void OrderHeaderPage::adoptCommands(QWidget* row)
{
    QWidget* own = c_->RodaPeTela1;
    FormWidgets::replaceRow(own, row);
    for (QPushButton** b : {&c_->Ajustar, &c_->TrocarCliente, &c_->AcessaCadCliente, &c_->CopiaPedido, &c_->EliminarPedido,
                            &c_->CancelarPedido, &c_->CicloPed})
        if (auto* theirs = row->findChild<QPushButton*>((*b)->objectName())) {
            // The enabled state is copied first, since *b no longer leads to the old button once
            // it is replaced.
            theirs->setEnabled((*b)->isEnabled());
            *b = theirs;
        }
    c_->RodaPeTela1 = row;
    delete own;
}

void OrderHeaderPage::showAverageDiscount(const QString& text) { c_->MedPon->setText(text); }

// Changes only which edit is visible; both keep their text. The page does not store the mode, so
// callers pass the same value to header() and deliveryText() to read the edit that is shown.
void OrderHeaderPage::setForecastMode(bool masked)
{
    c_->DataEntregaD->setVisible(masked);
    c_->DataEntrega->setVisible(!masked);
}

namespace headerpage {
// Used both to write dates and to read them, so a text from dateText() parses back in header().
const QString kFormat = QStringLiteral("dd/MM/yyyy");
QString dateText(const QDate& d) { return d.isValid() ? d.toString(kFormat) : QString(); }
}

QString OrderHeaderPage::deliveryText(bool masked) const
{
    if (masked) {
        QString t = c_->DataEntregaD->text();
        // An untouched mask, "//", is empty without its slashes and gives an empty text. A partly
        // typed "05//" leaves 05 and is returned as it stands. remove() has altered t by then, so
        // the field is read again.
        return t.remove(u'/').trimmed().isEmpty() ? QString() : c_->DataEntregaD->text();
    }
    return c_->DataEntrega->text();
}

// Gathers the fields without checking them: a number that does not parse becomes 0 and a date that
// does not parse an invalid QDate. checkFields() hands out the raw texts, where such input can
// still be told from a real 0.
OrderHeader OrderHeaderPage::header(bool masked) const
{
    OrderHeader h;
    h.pedido = c_->Pedido->text().toInt();
    h.pedidoRep = c_->PedidoRep->text().trimmed();
    h.codigoVendedor = c_->CodigoVendedor->text().toInt();
    h.codigoFornecedor = c_->CodigoFornecedor->text().toInt();
    h.dataPedido = QDate::fromString(c_->DataPedido->text(), headerpage::kFormat);
    h.dataEntrega = deliveryText(masked);
    h.comprador = c_->Comprador->text();
    h.condicaoPagamento = c_->CondicaoPagamento->currentText();
    h.valorPedido = OrderHeaderStore::parseTotal(c_->ValTotPed->text());
    h.qtdTotal = OrderHeaderStore::parseTotal(c_->QtdTotPed->text());
    h.colecao = c_->Colecao->currentText();
    h.referencia = c_->Referencia->text();
    // With nothing chosen the index is -1, which is stored as 0, the same as the first entry,
    // "Enviar".
    h.bordero = kind_.entry.statusChoice ? qMax(0, c_->StatusPed->currentIndex()) : 0;
    h.ordCom = c_->OrdCom->text();
    h.toItems = savingToItems_;
    // Overrides what was read above: text that a load or the defaults left in the hidden fields
    // must not get into the header of a kind without them.
    if (!kind_.entry.orderFields) {
        h.pedidoRep = QStringLiteral("0");
        h.dataEntrega.clear();
        h.condicaoPagamento.clear();
    }
    return h;
}

OrderHeaderFields OrderHeaderPage::checkFields() const
{
    // Filled by position with eight strings, so the order must follow the members of
    // OrderHeaderFields; a swap would compile unnoticed. Both forecast texts are given, whichever
    // is shown.
    return {c_->DataEntrega->text(), c_->DataEntregaD->text(), c_->Colecao->currentText(), c_->Referencia->text(),
            c_->CodigoFornecedor->text(), c_->CodigoVendedor->text(), c_->DataPedido->text(), c_->ValTotPed->text()};
}

// Empties the header but leaves the order's number, the caption and MedPon alone, so a number just
// typed survives.
void OrderHeaderPage::clearFields()
{
    c_->QtdTotPed->clear();
    c_->StatusPed->setCurrentIndex(-1);
    c_->Status->hide();
    for (QLineEdit* e : {c_->ValTotPed, c_->CodigoFornecedor, c_->PedidoRep, c_->DataPedido, c_->CodigoVendedor, c_->DataEntregaD,
                         c_->DataEntrega, c_->Comprador, c_->OrdCom, c_->Referencia})
        e->clear();
    c_->LR->clear();
    c_->LV->clear();
    // Only the text goes; the choices listed stay until the field is entered and refilled.
    c_->Colecao->setEditText(QString());
    c_->CondicaoPagamento->setEditText(QString());
}

void OrderHeaderPage::showCustomer(const QString& nome, const QString& cidade, const QString& uf, const QString& cgc)
{
    c_->Label12->setText(QStringLiteral("Pedido: ") + nome + headerpage::place(cidade, uf, cgc));
}

void OrderHeaderPage::showCaption(const QString& prefix, const LoadedOrder& o, bool withPlace)
{
    c_->Label12->setText(prefix + o.nome + (withPlace ? headerpage::place(o.cidade, o.uf, o.cgc) : QString()));
}

void OrderHeaderPage::showParties(const LoadedOrder& o)
{
    const OrderHeader& h = o.header;
    c_->Pedido->setText(QString::number(h.pedido));
    c_->PedidoRep->setText(h.pedidoRep);
    c_->CodigoVendedor->setText(QString::number(h.codigoVendedor));
    // With no seller found LV is left untouched, so it is empty only if it was cleared before.
    if (o.sellerFound)
        c_->LV->setText(o.sellerName);
    // Only the code is shown here. The company's name comes from leaveCompany() or
    // setCompanyName().
    c_->CodigoFornecedor->setText(QString::number(h.codigoFornecedor));
}

void OrderHeaderPage::showDetails(const OrderHeader& h, bool masked)
{
    c_->DataPedido->setText(headerpage::dateText(h.dataPedido));
    // The forecast goes into the edit of the mode given. The other keeps its old text, which
    // deliveryText() does not read in this mode.
    setForecastMode(masked);
    (masked ? c_->DataEntregaD : c_->DataEntrega)->setText(h.dataEntrega);
    c_->Colecao->setEditText(h.colecao);
    c_->Comprador->setText(h.comprador);
    c_->CondicaoPagamento->setEditText(h.condicaoPagamento);
    c_->Referencia->setText(h.referencia);
    c_->OrdCom->setText(h.ordCom);
}

void OrderHeaderPage::showDefaults(const OrderHeaderDefaults& d)
{
    c_->PedidoRep->setText(d.pedidoRep);
    c_->DataPedido->setText(headerpage::dateText(d.dataPedido));
    c_->ValTotPed->setText(d.valTotPed);
    c_->CodigoVendedor->setText(d.codigoVendedor);
    c_->LV->setText(d.sellerName);
    // Unlike showDetails(), this fills both forecast edits; maskedForecast only decides which one
    // is seen.
    setForecastMode(d.maskedForecast);
    c_->DataEntregaD->setText(headerpage::dateText(d.dataEntregaD));
    c_->DataEntrega->setText(d.dataEntrega);
    c_->Colecao->setEditText(d.colecao);
    c_->Comprador->setText(d.comprador);
    c_->OrdCom->setText(d.ordCom);
    c_->CondicaoPagamento->setEditText(d.condicaoPagamento);
    c_->Referencia->setText(d.referencia);
}

void OrderHeaderPage::focusDefault(OrderHeaderDefaults::Focus f, bool masked)
{
    using Fo = OrderHeaderDefaults::Focus;
    switch (f) {
    case Fo::GraCapItem: c_->GraCapItem->setFocus(); break;
    case Fo::Colecao: c_->Colecao->setFocus(); break;
    case Fo::CondicaoPagamento: c_->CondicaoPagamento->setFocus(); break;
    case Fo::Referencia: c_->Referencia->setFocus(); break;
    // A hidden widget cannot hold the focus, so masked has to be the mode now shown.
    case Fo::DataEntrega: (masked ? c_->DataEntregaD : c_->DataEntrega)->setFocus(); break;
    }
}

void OrderHeaderPage::focusFault(OrderHeaderFault::Field f)
{
    using F = OrderHeaderFault::Field;
    switch (f) {
    // isVisible() is false for both edits while the page itself is not shown, and the free text is
    // then taken. On a visible page the masked date gets the focus when it is the one shown.
    case F::DataEntrega:
        (c_->DataEntrega->isVisible() || !c_->DataEntregaD->isVisible() ? c_->DataEntrega : c_->DataEntregaD)->setFocus();
        break;
    case F::Colecao: c_->Colecao->setFocus(); break;
    case F::Referencia: c_->Referencia->setFocus(); break;
    case F::CodigoFornecedor: c_->CodigoFornecedor->setFocus(); break;
    case F::CodigoVendedor: c_->CodigoVendedor->setFocus(); break;
    case F::DataPedido: c_->DataPedido->setFocus(); break;
    case F::ValTotPed: c_->ValTotPed->setFocus(); break;
    }
}

void OrderHeaderPage::focusField(Focus f)
{
    switch (f) {
    case Focus::Number: c_->Pedido->setFocus(); break;
    case Focus::OrderDate: c_->DataPedido->setFocus(); break;
    case Focus::Company: c_->CodigoFornecedor->setFocus(); break;
    case Focus::Seller: c_->CodigoVendedor->setFocus(); break;
    case Focus::SaveWithItems: c_->GraCapItem->setFocus(); break;
    }
}

// Esc walks backwards: each pair names a field and the one Esc returns to, and from the number Esc
// closes the window. From the buyer the way is Colecao, DataEntrega, CodigoVendedor,
// CodigoFornecedor, DataPedido, Pedido.
void OrderHeaderPage::setEscTargets(WindowConventions& c)
{
    // Kept by address for leaveCompany(), so the object must live as long as the page may use it.
    conventions_ = &c;
    c.setEscCloses(c_->Pedido);
    const std::pair<QWidget*, QWidget*> back[] = {
        {c_->PedidoRep, c_->OrdCom},         {c_->OrdCom, c_->Comprador},
        {c_->DataPedido, c_->Pedido},        {c_->CodigoFornecedor, c_->DataPedido},
        {c_->CodigoVendedor, c_->CodigoFornecedor}, {c_->DataEntrega, c_->CodigoVendedor},
        {c_->DataEntregaD, c_->CodigoVendedor}, {c_->Colecao, c_->DataEntrega},
        {c_->Comprador, c_->Colecao},        {c_->CondicaoPagamento, c_->PedidoRep},
        {c_->Referencia, c_->CondicaoPagamento}, {c_->GraCap, c_->ValTotPed},
        {c_->GraCapItem, c_->ValTotPed}};
    for (const auto& [field, target] : back)
        c.setEscTarget(field, target);
    // Has to follow the loop, since it sets new targets for fields the loop has just set.
    if (!kind_.entry.orderFields) {
        // without the forecast and the condition Esc skips their places
        c.setEscTarget(c_->Colecao, c_->CodigoVendedor);
        c.setEscTarget(c_->Referencia, c_->Colecao);
        c.setEscTarget(c_->GraCap, c_->Referencia);
        c.setEscTarget(c_->GraCapItem, c_->Referencia);
    }
}

void OrderHeaderPage::enableCommands(bool changeCustomer, bool customerRecord, bool cycle)
{
    for (QPushButton* b : {c_->CopiaPedido, c_->EliminarPedido, c_->CancelarPedido})
        b->setEnabled(true);
    c_->TrocarCliente->setEnabled(changeCustomer);
    c_->AcessaCadCliente->setEnabled(customerRecord);
    c_->CicloPed->setEnabled(cycle);
}

// Switches off Ajustar as well, which enableCommands() does not switch on again.
void OrderHeaderPage::disableDocumentCommands()
{
    for (QPushButton* b : {c_->Ajustar, c_->TrocarCliente, c_->AcessaCadCliente, c_->CopiaPedido, c_->EliminarPedido,
                           c_->CancelarPedido, c_->CicloPed})
        b->setEnabled(false);
}

void OrderHeaderPage::attachCalendar(CalendarPopup& cal)
{
    for (QLineEdit* f : {c_->DataPedido, c_->DataEntregaD}) {
        cal.addDateField(f);
        // The calendar keeps the field registered, but its event filter is taken off again: F2 in
        // these two fields is answered by the page's own key table.
        f->removeEventFilter(&cal);
    }
}

bool OrderHeaderPage::isOrderDate(const QWidget* field) const { return field == c_->DataPedido; }

// mapTo() works only towards an ancestor, so `in` has to contain the page.
QPoint OrderHeaderPage::conditionPlace(const QWidget* in) const { return c_->CondicaoPagamento->mapTo(in, QPoint(0, 0)); }

void OrderHeaderPage::setTitle(const QString& text) { c_->Label12->setText(text); }
QString OrderHeaderPage::number() const { return c_->Pedido->text(); }
void OrderHeaderPage::setNumber(const QString& number) { c_->Pedido->setText(number); }
// Takes the number found on entry as settled, the value leaveNumber() compares with.
void OrderHeaderPage::enterNumber()
{
    c_->Pedido->selectAll();
    settledNumber_ = number().trimmed();
}

// Tells whether the number changed since it was last settled. Entered with "120" and left as
// "120", typedAnew is false; left as "121" it is true and 121 becomes the settled number, so
// leaving again without typing gives false.
OrderHeaderPage::NumberLeft OrderHeaderPage::leaveNumber()
{
    NumberLeft left;
    left.typed = number().trimmed();
    left.typedAnew = left.typed != settledNumber_;
    settledNumber_ = left.typed;
    return left;
}

// For a number the user did not type: leaving it afterwards does not count as typed anew. It is
// stored as given while leaveNumber() compares trimmed text, so blanks around it would make the
// two differ.
void OrderHeaderPage::settleNumber(const QString& number) { settledNumber_ = number; }
QString OrderHeaderPage::companyCode() const { return c_->CodigoFornecedor->text(); }
void OrderHeaderPage::setCompanyCode(const QString& code) { c_->CodigoFornecedor->setText(code); }

// A disabled field can be neither entered nor edited by hand. LR is not filled here;
// setCompanyName() does that.
void OrderHeaderPage::fixCompany(const QString& code)
{
    c_->CodigoFornecedor->setText(code);
    c_->CodigoFornecedor->setEnabled(false);
}

QString OrderHeaderPage::companyName() const { return c_->LR->text(); }
void OrderHeaderPage::setCompanyName(const QString& name) { c_->LR->setText(name); }
QString OrderHeaderPage::blockNumber() const { return c_->PedidoRep->text(); }
void OrderHeaderPage::setBlockNumber(const QString& number) { c_->PedidoRep->setText(number); }
void OrderHeaderPage::setSeller(int seller) { c_->CodigoVendedor->setText(QString::number(seller)); }
void OrderHeaderPage::setBuyer(const QString& buyer) { c_->Comprador->setText(buyer); }
// With a status choice the number is the index in StatusPed, 0 "Enviar" to 3 "Cancelado". Without
// one, 2 leaves the label empty and hidden, while 12 shows "Foi para ped.:12".
void OrderHeaderPage::setStatus(int status)
{
    if (kind_.entry.statusChoice) {
        c_->StatusPed->setCurrentIndex(status);
        return;
    }
    // 0 to 3 are the document's own states; above, the order it became
    c_->Status->setVisible(status > 3);
    c_->Status->setText(status > 3 ? QStringLiteral("Foi para ped.:") + QString::number(status) : QString());
}
QString OrderHeaderPage::condition() const { return c_->CondicaoPagamento->currentText(); }
void OrderHeaderPage::setCondition(const QString& condition) { c_->CondicaoPagamento->setEditText(condition); }
QString OrderHeaderPage::orderDateText() const { return c_->DataPedido->text(); }
QString OrderHeaderPage::collection() const { return c_->Colecao->currentText(); }
QString OrderHeaderPage::reference() const { return c_->Referencia->text(); }
void OrderHeaderPage::setReference(const QString& reference) { c_->Referencia->setText(reference); }
QString OrderHeaderPage::totalText() const { return c_->ValTotPed->text(); }
void OrderHeaderPage::setTotalText(const QString& text) { c_->ValTotPed->setText(text); }
// Reads the masked date whatever the forecast mode, so an untouched field gives "//" and not an
// empty text.
QString OrderHeaderPage::programmingDate() const { return c_->DataEntregaD->text(); }

// header() reads these texts back through parseTotal(), so the format written here must remain one
// it can parse.
void OrderHeaderPage::showTotals(const Money& value, const Money& quantity)
{
    c_->ValTotPed->setText(value.toString(2, true));
    c_->QtdTotPed->setText(quantity.toString(2, true));
}

// Makes the offer that belongs to the field entered. The rules answer with an optional, and an
// empty one leaves the text as it is. Fields without a branch, such as DataEntregaD, get no offer.
void OrderHeaderPage::enterField(QWidget* field, const OrderHeaderContext& c)
{
    const QDate today = QDate::currentDate();
    if (field == c_->DataPedido) {
        if (const auto t = OrderHeaderFieldRules::orderDateOnEntry(c.cond, c_->DataPedido->text(), today))
            c_->DataPedido->setText(*t);
    } else if (field == c_->CodigoFornecedor) {
        // The name goes as soon as the code may change, so an old name does not stand beside a new
        // code; leaveCompany() writes it again once the code is found.
        c_->LR->clear();
    } else if (field == c_->CodigoVendedor) {
        enterSeller(c);
    } else if (field == c_->DataEntrega) {
        if (const auto t = OrderHeaderFieldRules::forecastOnEntry(c.cond, c.parEmp, today))
            c_->DataEntrega->setText(*t);
    } else if (field == c_->Colecao) {
        // The choices depend on the company now in its field, so they are read on every entry; a
        // blank company counts as 0.
        refillKeepingText(c_->Colecao, [this] { return lists_.headerCollections(c_->CodigoFornecedor->text().toInt()); });
    } else if (field == c_->CondicaoPagamento) {
        refillKeepingText(c_->CondicaoPagamento, [this] { return lists_.paymentConditions(c_->CodigoFornecedor->text().toInt()); });
    } else if (field == c_->Comprador) {
        if (const auto b = rules_.buyerOnEntry(c.cond, c.customer)) {
            c_->Comprador->setText(b->text);
            if (!b->message.isEmpty())
                ShowMessageForm(b->message);
        }
    } else if (field == c_->Referencia) {
        bestEffort("the price table offered on entering its field, which keeps what it holds", [&] {
            if (const auto r = rules_.referenceOnEntry(c.cond, c.tipCon, c.company, c_->CondicaoPagamento->currentText(), c.parEmp))
                c_->Referencia->setText(*r);
        });
    }
}

// The customer's or the user's own seller offered while no header is stored.
void OrderHeaderPage::enterSeller(const OrderHeaderContext& c)
{
    c_->LV->clear();
    bestEffort("the seller offered on entering its field, which keeps what it holds", [&] {
        // The callback may be unset, and 0 then stands for no seller of the customer. It is called
        // inside bestEffort so that a failure there spoils no more than the offer.
        const int customerSeller = c.customerSeller ? c.customerSeller() : 0;
        if (const auto s = rules_.sellerOnEntry(c.cond, customerSeller, session().CodUsu))
            c_->CodigoVendedor->setText(*s);
    });
}

void OrderHeaderPage::refillKeepingText(QComboBox* box, const std::function<QStringList()>& read)
{
    const QString keep = box->currentText();
    bestEffort("a field's choices refilled on entering it; those listed before and the text stay", [&] {
        // Read before the box is cleared: if read() throws, the old choices are still in place.
        const QStringList items = read();
        // clear() and addItems() change the current index and the text. The blocker keeps these
        // passing states from listeners, and setEditText() restores what was typed even if the new
        // list does not contain it.
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(items);
        box->setEditText(keep);
    });
}

// Answers whether the field may be left. A wrong seller or date gives false with the focus already
// back in the field. The quick header's requirement may move the focus on, but the answer stays
// true. Fields without a branch pass.
bool OrderHeaderPage::leaveField(QWidget* field, const OrderHeaderContext& c)
{
    if (field == c_->CodigoVendedor)
        return leaveSeller(c);
    if (field == c_->DataPedido || field == c_->DataEntregaD) {
        if (!leaveDate(static_cast<QLineEdit*>(field)))
            return false;
        // Of the two dates only the forecast goes on to the quick header's chain; for the order
        // date being valid is enough.
        if (field == c_->DataEntregaD)
            focusQuickHeaderRequirement(c, false);
    } else if (field == c_->DataEntrega) {
        focusQuickHeaderRequirement(c, false);
    } else if (field == c_->Colecao) {
        focusQuickHeaderRequirement(c, true);
    }
    return true;
}

bool OrderHeaderPage::leaveSeller(const OrderHeaderContext& c)
{
    const std::optional<int> customerSeller = runUserStep([&] { return c.customerSeller ? c.customerSeller() : 0; });
    // No value means the customer's seller could not be read. That is not taken for 0, "no
    // seller"; the field keeps the focus and the check can be tried again.
    if (!customerSeller) {
        c_->CodigoVendedor->setFocus();
        return false;
    }
    const auto s = rules_.leaveSeller(c_->CodigoVendedor->text(), *customerSeller, session().NMV != 0);
    // Both texts are written before found is tested, so the field shows what the rule made of the
    // code even when it is refused.
    c_->CodigoVendedor->setText(s.text);
    c_->LV->setText(s.nome);
    if (s.found)
        return true;
    ShowMessageForm(OrderHeaderFieldRules::notFoundMessage());
    c_->CodigoVendedor->setFocus();
    return false;
}

// Refuses a text readDate() cannot turn into a valid date. The text is left for the user to
// correct.
bool OrderHeaderPage::leaveDate(QLineEdit* field)
{
    if (OrderHeaderFieldRules::readDate(field->text()).isValid())
        return true;
    ShowMessageForm(OrderHeaderFieldRules::invalidDateMessage());
    field->setFocus();
    return false;
}

// The chain looks at the present texts and names at most one field, which gets the focus; None
// leaves the focus where the user has put it.
void OrderHeaderPage::focusQuickHeaderRequirement(const OrderHeaderContext& c, bool fromCollection)
{
    using R = OrderHeaderFieldRules::Required;
    switch (OrderHeaderFieldRules::quickHeaderChain(c.capRap, c.parEmp, c_->Colecao->currentText(),
                                                    c_->CondicaoPagamento->currentText(), c_->Referencia->text(), fromCollection)) {
    case R::Colecao: c_->Colecao->setFocus(); break;
    case R::CondicaoPagamento: c_->CondicaoPagamento->setFocus(); break;
    case R::Referencia: c_->Referencia->setFocus(); break;
    case R::None: break;
    }
}

// Lets the user pick a seller in a modal window and then reads the choice from the row on which
// the shared query QVen stands. A closed query or a null CODIGO gives "0", so closing the window
// without a usable row replaces the code in the field.
void OrderHeaderPage::ChooseSeller()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet009"), [](QWidget* w) { w->setProperty("Ativado", 0); });
    SharedQuery& ven = dm_.Q(QStringLiteral("QVen"));
    const QVariant code = ven.isOpen() ? ven.value(QStringLiteral("CODIGO")) : QVariant();
    c_->CodigoVendedor->setText(code.isNull() ? QStringLiteral("0") : QString::number(code.toInt()));
    // For "0" no seller is looked up and no message shown; LV keeps its text.
    if (c_->CodigoVendedor->text() != QLatin1String("0")) {
        // Zero and false stand where leaveSeller() passes the customer's seller and the session's
        // NMV flag, so neither bears on a seller picked from the list.
        const auto s = rules_.leaveSeller(c_->CodigoVendedor->text(), 0, false);
        c_->LV->setText(s.nome);
        if (!s.found)
            ShowMessageForm(OrderHeaderFieldRules::notFoundMessage());
    }
    c_->CodigoVendedor->setFocus();
}

// Checks the company typed and returns its data; nullopt means the leave is refused and the focus
// is back in the field. An empty code is refused without a message, an unread or unknown one with
// a message.
std::optional<OrderHeaderFieldRules::Company> OrderHeaderPage::leaveCompany()
{
    if (c_->CodigoFornecedor->text().trimmed().isEmpty()) {
        c_->CodigoFornecedor->setFocus();
        return std::nullopt;
    }
    OrderHeaderFieldRules::Company c;
    try {
        c = rules_.leaveCompany(c_->CodigoFornecedor->text());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        c_->CodigoFornecedor->setFocus();
        return std::nullopt;
    }
    if (!c.found) {
        ShowMessageForm(OrderHeaderFieldRules::notFoundMessage());
        c_->CodigoFornecedor->setFocus();
        return std::nullopt;
    }
    c_->LR->setText(c.nome);
    // The company decides the forecast mode. The caller finds it in maskedForecast of the result
    // and has to use it for later calls that take masked.
    setForecastMode(c.maskedForecast);
    // Null until setEscTargets() has run. Esc from the collection must follow the mode, or it
    // would lead to the forecast edit that is now hidden.
    if (conventions_)
        conventions_->setEscTarget(c_->Colecao, c.maskedForecast ? c_->DataEntregaD : c_->DataEntrega);
    return c;
}

// An empty number is filled with the company's next sequence and not looked up; a typed one is
// looked up within the company. A number already taken stays in the field, which gets the focus
// back. A company field that does not parse counts as company 0.
void OrderHeaderPage::leaveBlockNumber()
{
    const int company = c_->CodigoFornecedor->text().toInt();
    try {
        if (c_->PedidoRep->text().trimmed().isEmpty()) {
            c_->PedidoRep->setText(QString::number(headers_.nextCompanySequence(company)));
            return;
        }
        if (headers_.blockNumberTaken(company, c_->PedidoRep->text(), c_->Pedido->text().toInt())) {
            ShowMessageForm(QStringLiteral("Nr.Pedido da Representada ja existente"));
            c_->PedidoRep->setFocus();
        }
    } catch (const DbError& e) {
        // unread, the field is left as it is (the save reads the sequence again) and said: a
        // number not checked is not a free one
        ShowMessageForm(e.logged());
    }
}
