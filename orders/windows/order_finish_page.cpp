/*
 * Builds and drives the closing page of a sales document: note, carriers, freight, commissions,
 * payment form and condition, totals and the command buttons. Edits are saved field by field: the
 * event filter turns a lost focus into a queued check, which calls leave(), and that tidies the
 * text and hands it to store(). The order in question is asked of the host through view() at each
 * use, so setHost() has to come before any call that reads the order. Key2, the last key noted,
 * ties the key handling to leave(), which skips some writes because of it. The SalesDocumentKind
 * given at construction decides which controls show and which rules apply.
 */
#include "orders/windows/order_finish_page.h"
#include "orders/windows/order_finish_page_p.h"
#include "orders/windows/order_finish_panels.h"
#include "registries/company_store.h"
#include "orders/calc/order_arith.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/service/order_calculation_run.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/store/order_entry_store.h"
#include "orders/store/order_xml_copy.h"
#include "orders/store/shared_header_query.h"
#include "orders/windows/document_swipes.h"
#include "orders/windows/choice_list_panel.h"
#include "orders/windows/programmed_orders_panel.h"
#include "platform/text/cp1252.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/leave_check.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/progress_strip.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

namespace finishpage {

using FormWidgets::f2Button;

// The list is built on the first call and shared from then on. The box that offers it is editable,
// so these are suggestions and other text can be stored too.
const QStringList& paymentForms()
{
    static const QStringList forms{QStringLiteral("COBRANÇA BANCÁRIA"), QStringLiteral("CHEQUE"), QStringLiteral("DEPÓSITO"),
                                   QStringLiteral("DESCONTO EM COMISSÃO"), QStringLiteral("VL PARCIAL 50/50"),
                                   QStringLiteral("VL PARCIAL 75/25"), QStringLiteral("VL PARCIAL"), QStringLiteral("VL TOTAL"),
                                   QStringLiteral("VL TOTAL ROM"), QStringLiteral("PIX"), QStringLiteral("CARTEIRA"),
                                   QStringLiteral("FATURADO")};
    return forms;
}

} // namespace finishpage

using namespace finishpage;

// The order of the steps counts: build() lays out and wires the widgets that buildFields()
// creates, and showOrderOnlyControls() hides some from both. No host is set yet, so nothing run
// here may ask for the order; the panels get callbacks that ask for it later.
OrderFinishPage::OrderFinishPage(const SalesDocumentKind& kind, QWidget* parent)
    : QWidget(parent), c_(std::make_unique<OrderFinishPageControls>()), kind_(kind), store_(*DMTab, kind),
      discounts_(*DMTab, kind), policy_(*DMTab, kind)
{
    setObjectName(QStringLiteral("TabSheet3"));
    buildFields();
    build();
    showOrderOnlyControls();
}

// Defined here because the unique_ptr to OrderFinishPageControls needs the complete type to delete
// it.
OrderFinishPage::~OrderFinishPage() = default;

// Has to run before order(), company() or view() are used, since all three go through the host.
void OrderFinishPage::setHost(OrderFinishHost* host)
{
    host_ = host;
    outputsChanged();
}

// Asked of the host anew on each call and not kept, so the page follows a change of order without
// being told. Q_ASSERT checks the host in debug builds only.
FinishOrderView OrderFinishPage::view() const
{
    Q_ASSERT(host_);
    return host_->finishOrder();
}

// Key2 is what leave() judges by: Escape stops every write, Backspace skips the two carrier codes,
// F2 skips the freight and the forecast. Entering a field notes a new value, so a key from the
// previous field does not carry over.
void OrderFinishPage::noteKey(int key)
{
    Key2 = key;
    emit keyNoted(key);
}

// The controls of what only some kinds have: the policy box, the commission split, the
// invoiced share's discounts, the programming and the sending to the company.
void OrderFinishPage::showOrderOnlyControls()
{
    c_->CalPedido->setText(kind_.finish.calculateCaption);
    c_->PolVen->setVisible(kind_.finish.policyChecks);
    c_->SpeedButton34->setVisible(kind_.accounts);
    c_->DesPerMulNf->setVisible(kind_.invoicedShare);
    c_->SpeedButton59->setVisible(kind_.buttons.programmedDate);
    c_->SpeedButton51->setVisible(!kind_.finish.sendWindow.isEmpty());
    if (kind_.finish.carriersOnly) {
        const QList<QWidget*> others{c_->PrazoEntrega, c_->PerComRep, c_->PerComVen, c_->ForPag, c_->CondicaoPagamentoFinal};
        // A caption is found through its buddy, which add() sets in buildFieldRows(). A field
        // placed without add() would keep its caption on the screen after being hidden here.
        for (QLabel* l : findChildren<QLabel*>())
            if (others.contains(l->buddy()))
                l->hide();
        // The two buttons are no label's buddy and so are named separately.
        for (QWidget* w : others + QList<QWidget*>{c_->SpeedButton28, c_->SpeedButton38})
            w->hide();
    }
}

// Saves the whole note at each typed change, for the kinds that ask for it. A run of failures
// gives one message: if three changes in a row fail, only the first is reported, and one
// successful save clears noteFailureSaid_ so that a later failure is told again. Order 0 means
// there is no order to write to.
void OrderFinishPage::storeNoteChange()
{
    if (!kind_.finish.notesOnChange || noteByProgram_ || order() == 0)
        return;
    try {
        store_.saveNote(order(), c_->ObsPed->toPlainText());
        noteFailureSaid_ = false;
    } catch (const DbError& e) {
        // the text stays in the field and goes whole with the next change
        if (!noteFailureSaid_)
            ShowMessageForm(QStringLiteral("A OBSERVAÇÃO %1 NÃO FOI GRAVADA\n").arg(kind_.messageNoun) + e.logged());
        noteFailureSaid_ = true;
    }
}

// Creates the widgets that buildFieldRows() and buildButtonRows() later only place, so it must run
// before build(). Their parent here is provisional: adding them to a layout moves them under that
// row's widget.
void OrderFinishPage::buildFields()
{
    c_->CodTra = FormWidgets::numberEdit(this, "CodTra", 6);
    c_->PrazoEntrega = FormWidgets::edit(this, "PrazoEntrega", 20);
    c_->CondicaoPagamentoFinal = FormWidgets::edit(this, "CondicaoPagamentoFinal", 50);
    c_->SpeedButton38 = f2Button(this, "SpeedButton38");
    c_->ObsPed = new QPlainTextEdit(this);
    c_->ObsPed->setObjectName(QStringLiteral("ObsPed"));
    // Tab moves on from the note, as its caption promises, where the editor would otherwise insert
    // a tab character.
    c_->ObsPed->setTabChangesFocus(true);
    c_->CalPedido = FormWidgets::button(this, "CalPedido", QStringLiteral("Cálculo"));
    c_->SpeedButton80 = FormWidgets::button(this, "SpeedButton80", QStringLiteral("Observação   cliente"));
    connect(c_->SpeedButton80, &QPushButton::clicked, this, &OrderFinishPage::customerNotesRequested);
    connect(c_->ObsPed, &QPlainTextEdit::textChanged, this, [this] {
        // restyling and relayout signal too: only a changed text counts
        const QString now = c_->ObsPed->toPlainText();
        const bool typed = !noteByProgram_ && now != noteKnown_;
        // Brought up to date before the save and the signal, and for program text too. A further
        // textChanged with the same text, raised while those run, is then not taken for typing.
        noteKnown_ = now;
        if (typed) {
            storeNoteChange();
            emit noteEdited();
        }
    });
}

// 0 stands for no order; the methods that write or load test for it first.
int OrderFinishPage::order() const { return view().shown.order(); }
// The company is held as text; blank or non-numeric text gives 0.
int OrderFinishPage::company() const { return view().shown.company.trimmed().toInt(); }

QString OrderFinishPage::note() const { return c_->ObsPed->toPlainText(); }

// setPlainText() emits textChanged before it returns, so the flag must be up around the call, or
// loading an order would count as typing and be saved back. The known text is read back from the
// editor and not taken from the argument, because Qt changes line ends: "a\r\nb" comes back as
// "a\nb" and would otherwise look like an edit.
void OrderFinishPage::setNoteByProgram(const QString& text)
{
    noteByProgram_ = true;
    c_->ObsPed->setPlainText(text);
    noteKnown_ = c_->ObsPed->toPlainText();
    noteByProgram_ = false;
}

void OrderFinishPage::focusNote() { c_->ObsPed->setFocus(); }

// Only fills the fields; setText() causes no leave and so no write. loadFromOrder() takes the
// carrier's code from CodTra and not from the record, so the code must be shown before it for the
// right name to appear.
void OrderFinishPage::showStored(const QString& forecast, const QString& finalCondition, const QString& carrier)
{
    c_->PrazoEntrega->setText(forecast);
    c_->CondicaoPagamentoFinal->setText(finalCondition);
    c_->CodTra->setText(carrier);
}

// An empty forecast is shown as ".", the same mark that leave() stores for an empty text.
void OrderFinishPage::headerInserted(const QString& finalCondition, const QString& forecast)
{
    c_->CondicaoPagamentoFinal->setText(finalCondition);
    c_->PrazoEntrega->setText(forecast.isEmpty() ? QStringLiteral(".") : forecast);
}

bool OrderFinishPage::noPolicy() const { return c_->PolVen->isChecked(); }

void OrderFinishPage::setCarrier(int code) { c_->CodTra->setText(QString::number(code)); }

void OrderFinishPage::setFinalCondition(const QString& condition) { c_->CondicaoPagamentoFinal->setText(condition); }

void OrderFinishPage::takeChoice(const OrderChoiceOutcome& o) { takeChoiceInto(o, {c_->CondicaoPagamentoFinal, c_->Frete, c_->ForPag}); }

void OrderFinishPage::showTotals(Money value, Money quantity, Money totDes)
{
    c_->LTotPed->setText(QStringLiteral("R$ ") + value.toString(2, true));
    c_->LTodDes->setText(QStringLiteral("R$ ") + totDes.toString(2, true));
    c_->LTotPcs->setText(quantity.toString(0, true));
}

// Writes both rates at once without waiting for the focus to leave them. One refused rate does not
// hold back the other, and the message comes once, after both were tried. A write that fails in
// store() is not counted as refused, since store() has already shown its own message.
void OrderFinishPage::storeCommissions()
{
    if (order() == 0)
        return;
    bool refused = false;
    for (QLineEdit* e : {c_->PerComVen, c_->PerComRep}) {
        // a kind without commission fields stores none
        const std::optional<Money> v = kind_.finish.carriersOnly ? std::optional<Money>(Money()) : typedCommission(e);
        if (v)
            store(e == c_->PerComRep ? FinishColumn::PerComRep : FinishColumn::PerComVen, v->toVariant());
        refused = refused || !v;
    }
    if (refused)
        ShowMessageForm(invalidCommissionMessage());
}

// No value means refused: the callers must then store nothing and tell the user. For example, an
// empty field gives 0 for every kind, while "abc" gives no value only where the kind sets
// commissionMustBeNumber.
std::optional<Money> OrderFinishPage::typedCommission(const QLineEdit* e) const
{
    bool ok = false;
    const Money v = OrderFinishStore::typedNumber(e->text(), &ok);
    // an empty field is 0; what is no number is 0 for the kinds that take it so, else refused
    if (ok || e->text().trimmed().isEmpty() || !kind_.finish.commissionMustBeNumber)
        return v;
    return std::nullopt;
}

void OrderFinishPage::markPending() { emit orderChanged(); }

// The rows come first because the panels, the key table and the connections use their widgets. The
// panels are made after them as children of the same page, and Qt stacks later siblings on top,
// which lets them cover the fields.
void OrderFinishPage::build()
{
    // The fields scroll on a small screen; the command rows stay below them, always in view.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("TabSheet3Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("TabSheet3Fields"));
    auto* g = new QGridLayout(fields);
    int row = 0;
    buildFieldRows(fields, g, row);
    // buildFieldRows() leaves row one past the last row used: rows 0 to 9 are filled, so row 10 is
    // empty and takes the spare height. Without the stretch the fields would spread over the page.
    g->setRowStretch(row, 1);
    g->setColumnStretch(4, 1);
    area->setWidget(fields);
    outer->addWidget(area, 1);
    auto* commands = new QWidget(this);
    commands->setObjectName(QStringLiteral("TabSheet3Commands"));
    auto* c = new QGridLayout(commands);
    row = 0;
    buildButtonRows(commands, c, row);
    c->setColumnStretch(4, 1);
    outer->addWidget(commands);

    // the floating panels open over the whole page
    buildDiscountPanels(this);
    buildSidePanels(this);
    // The panels name the widgets whose keys and focus this page must see. Their key bindings and
    // the leaving of PerNf depend on this filter.
    for (const FinishFloatingPanel* p : c_->floating())
        for (QWidget* f : p->watched())
            f->installEventFilter(this);
    buildKeyTable();
    wireFields();
}

void OrderFinishPage::buildFieldRows(QWidget* page, QGridLayout* g, int& row)
{
    const auto add = [&](const QString& caption, QWidget* field, QWidget* b = nullptr, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(field); // hidden with its field
        g->addWidget(label, row, 0);
        g->addWidget(field, row, 1);
        if (b)
            g->addWidget(b, row, 2);
        if (extra)
            g->addWidget(extra, row, 3);
        ++row;
    };
    g->addWidget(new QLabel(QStringLiteral("Observação  (ESC - Retorna Itens / TAB - Sai da observação)"), page), row++, 0, 1, 4);
    g->addWidget(c_->ObsPed, row++, 0, 1, 5);
    c_->LTra = new QLabel(page);
    c_->LTra->setObjectName(QStringLiteral("LTra"));
    c_->SpeedButton25 = f2Button(page, "SpeedButton25");
    add(QStringLiteral("Transportadora "), c_->CodTra, c_->SpeedButton25, c_->LTra);
    c_->DesTra = new QLineEdit(page);
    c_->DesTra->setObjectName(QStringLiteral("DesTra"));
    c_->DesTra->hide();
    // add() has already moved row on from 2 to 3, so row - 1 puts this hidden field in the
    // carrier's own row, to the right of the name.
    g->addWidget(c_->DesTra, row - 1, 4);
    c_->Frete = new QComboBox(page);
    c_->Frete->setObjectName(QStringLiteral("Frete"));
    c_->Frete->setEditable(true);
    c_->Frete->addItems(kind_.finish.freights);
    // Adding items to an empty combo box selects the first one. Clearing the text makes the box
    // start blank, so a freight nobody chose cannot be stored on leaving it.
    c_->Frete->setEditText(QString());
    c_->SpeedButton26 = f2Button(page, "SpeedButton26");
    add(QStringLiteral("Frete"), c_->Frete, c_->SpeedButton26);
    c_->CodTraRed = FormWidgets::numberEdit(page, "CodTraRed", 6, false);
    c_->LTraRed = new QLabel(page);
    c_->LTraRed->setObjectName(QStringLiteral("LTraRed"));
    c_->SpeedButton27 = f2Button(page, "SpeedButton27");
    add(QStringLiteral("Transp.redespacho"), c_->CodTraRed, c_->SpeedButton27, c_->LTraRed);
    add(QStringLiteral("Previsão de faturamento"), c_->PrazoEntrega);
    c_->PerComRep = FormWidgets::numberEdit(page, "PerComRep", 12, true);
    c_->SpeedButton34 = FormWidgets::button(page, "SpeedButton34", QStringLiteral("Rateio de comissão"));
    add(QStringLiteral("Comissão do pedido"), c_->PerComRep, c_->SpeedButton34);
    c_->PerComVen = FormWidgets::numberEdit(page, "PerComVen", 12, true);
    add(QStringLiteral("Comissão do vendedor"), c_->PerComVen);
    c_->ForPag = new QComboBox(page);
    c_->ForPag->setObjectName(QStringLiteral("ForPag"));
    c_->ForPag->setEditable(true);
    c_->ForPag->addItems(paymentForms());
    c_->ForPag->setEditText(QString());
    c_->SpeedButton28 = f2Button(page, "SpeedButton28");
    add(QStringLiteral("Forma de pagamento"), c_->ForPag, c_->SpeedButton28);
    add(QStringLiteral("Condição de pagamento"), c_->CondicaoPagamentoFinal, c_->SpeedButton38);
    // Offers the whole list whatever has been typed. FillPaymentConditionsByValue() refills the
    // model at each entry of the field and casts it to QStringListModel without a check, so the
    // model must stay of that type.
    finalCompleter_ = new QCompleter(new QStringListModel(this), this);
    finalCompleter_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    c_->CondicaoPagamentoFinal->setCompleter(finalCompleter_);
    // textEdited is emitted for the user's edits and not for setText(), so the correction does not
    // call itself again. Capitals matter later: freights and conditions are compared with exact
    // case.
    for (QComboBox* c : {c_->Frete, c_->ForPag})
        connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString& t) {
            if (t != t.toUpper())
                c->lineEdit()->setText(t.toUpper());
        });
    connect(c_->CondicaoPagamentoFinal, &QLineEdit::textEdited, c_->CondicaoPagamentoFinal, [this](const QString& t) {
        if (t != t.toUpper())
            c_->CondicaoPagamentoFinal->setText(t.toUpper());
    });
}

void OrderFinishPage::buildButtonRows(QWidget* page, QGridLayout* g, int& row)
{
    auto* calc = new QHBoxLayout;
    calc->addWidget(c_->CalPedido);
    c_->PolVen = new QCheckBox(QStringLiteral("Não incide a política de vendas em valores"), page);
    c_->PolVen->setObjectName(QStringLiteral("PolVen"));
    calc->addWidget(c_->PolVen);
    c_->LTotPcs = new QLabel(QStringLiteral("0"), page);
    c_->LTotPcs->setObjectName(QStringLiteral("LTotPcs"));
    calc->addWidget(new QLabel(QStringLiteral("Peças:"), page));
    calc->addWidget(c_->LTotPcs);
    c_->LTotPed = new QLabel(page);
    c_->LTotPed->setObjectName(QStringLiteral("LTotPed"));
    c_->LTodDes = new QLabel(page);
    c_->LTodDes->setObjectName(QStringLiteral("LTodDes"));
    calc->addWidget(new QLabel(QStringLiteral("Total:"), page));
    calc->addWidget(c_->LTotPed);
    calc->addWidget(new QLabel(QStringLiteral("Descontos:"), page));
    calc->addWidget(c_->LTodDes);
    calc->addStretch();
    g->addLayout(calc, row++, 0, 1, 5);

    auto* tools = new QHBoxLayout;
    c_->PerMulFinL = FormWidgets::button(page, "PerMulFinL", QStringLiteral("Des.mul.sob.total"));
    c_->DesPerMulNf = FormWidgets::button(page, "DesPerMulNf", QStringLiteral("Desc PD PF"));
    c_->SpeedButton20 = FormWidgets::button(page, "SpeedButton20", QStringLiteral("AJUSTAR"));
    c_->HisCli = FormWidgets::button(page, "HisCli", QStringLiteral("Histórico do cliente"));
    for (QWidget* b : {static_cast<QWidget*>(c_->PerMulFinL), static_cast<QWidget*>(c_->DesPerMulNf),
                       static_cast<QWidget*>(c_->SpeedButton20), static_cast<QWidget*>(c_->HisCli), static_cast<QWidget*>(c_->SpeedButton80)})
        tools->addWidget(b);
    tools->addStretch();
    g->addLayout(tools, row++, 0, 1, 5);

    auto* foot = new QFrame(page);
    foot->setObjectName(QStringLiteral("Panel10"));
    auto* fl = new QHBoxLayout(foot);
    c_->SpeedButton73 = FormWidgets::button(foot, "SpeedButton73", QStringLiteral("RETORNA CAPA"));
    c_->SpeedButton71 = FormWidgets::button(foot, "SpeedButton71", QStringLiteral("RETORNA ITENS"));
    c_->SpeedButton51 = FormWidgets::button(foot, "SpeedButton51", QStringLiteral("Enviar para a fábrica"));
    c_->SpeedButton59 = FormWidgets::button(foot, "SpeedButton59", QStringLiteral("PROGRAMAÇÃO DO PEDIDO"));
    for (QPushButton* b : {c_->SpeedButton73, c_->SpeedButton71, c_->SpeedButton51, c_->SpeedButton59})
        fl->addWidget(b);
    fl->addStretch();
    g->addWidget(foot, row++, 0, 1, 5);
    c_->Progresso = new ProgressStrip(page);
    c_->Progresso->setObjectName(QStringLiteral("ProgressoCalculo"));
    c_->Progresso->hide();
    g->addWidget(c_->Progresso, row++, 0, 1, 5);
}

void OrderFinishPage::wireFields()
{
    // This list does two jobs: it is the path that Enter and Esc follow, and it tells
    // eventFilter() whose lost focus leads to leave(). A field added here also needs its own
    // branch in leave() to be stored; CalPedido has none, so leaving it writes nothing.
    c_->order_ = {c_->CodTra, c_->Frete, c_->CodTraRed, c_->PrazoEntrega, c_->PerComRep, c_->PerComVen, c_->ForPag, c_->CondicaoPagamentoFinal, c_->CalPedido};
    for (QWidget* f : c_->order_) {
        f->installEventFilter(this);
        // In an editable combo box the typing goes to the inner line edit, so filtering the box
        // alone would miss its keys.
        if (auto* c = qobject_cast<QComboBox*>(f))
            c->lineEdit()->installEventFilter(this);
    }
    // The note is watched but is not in order_, so key() finds no next field for it and an Enter
    // that no binding takes still breaks the line.
    c_->ObsPed->installEventFilter(this);

    connect(c_->SpeedButton25, &QToolButton::clicked, this, [this] { carrierLookup(false); });
    connect(c_->SpeedButton27, &QToolButton::clicked, this, [this] {
        markPending();
        carrierLookup(true);
    });
    connect(c_->SpeedButton26, &QToolButton::clicked, this, [this] {
        markPending();
        ShowFreightLookup();
    });
    connect(c_->SpeedButton28, &QToolButton::clicked, this, [this] {
        // With Escape noted, leave() returns at once, so focus changes while the list is open
        // store nothing until another key or field entry replaces it.
        noteKey(Qt::Key_Escape);
        ShowPaymentFormLookup();
    });
    connect(c_->SpeedButton38, &QToolButton::clicked, this, &OrderFinishPage::SpeedButton38Click);
    connect(c_->SpeedButton34, &QPushButton::clicked, this, &OrderFinishPage::openCommissionSplit);
    connect(c_->PerMulFinL, &QPushButton::clicked, this, [this] {
        // The note sits inside the scroll area, so its left edge is converted to the coordinates
        // of the panel's parent to line the panel up with it. mapTo() needs that parent to be an
        // ancestor of the note, which the page is.
        FinishPanels::showInView(c_->TelaPerMulFin, c_->ObsPed->mapTo(c_->TelaPerMulFin->parentWidget(), QPoint(0, 0)).x());
        c_->TelaPerMulFin->percent->setFocus();
        c_->TelaPerMulFin->refresh();
    });
    connect(c_->DesPerMulNf, &QPushButton::clicked, this, &OrderFinishPage::openInvoicedShare);
    connect(c_->SpeedButton20, &QPushButton::clicked, this, [this] { emit optionsRequested(); });
    connect(c_->HisCli, &QPushButton::clicked, this, &OrderFinishPage::openHistory);
    connect(c_->SpeedButton73, &QPushButton::clicked, this, [this] { emit pageRequested(1); });
    connect(c_->SpeedButton71, &QPushButton::clicked, this, [this] { emit pageRequested(2); });
    const QString sendWindow = kind_.finish.sendWindow;
    c_->SpeedButton51->setEnabled(!sendWindow.isEmpty() && windowRegistry().isAvailable(sendWindow));
    connect(c_->SpeedButton51, &QPushButton::clicked, this, [this, sendWindow] {
        // Asked again at the click, because the enabled state above was settled once, when the
        // page was built.
        if (sendWindow.isEmpty() || !windowRegistry().isAvailable(sendWindow))
            return;
        if (!kind_.finish.sendPresets) {
            windowRegistry().showModal(sendWindow);
            return;
        }
        if (host_->accessRefused())
            return;
        const FinishOrderView v = view();
        const QString customer = OrderEntryStore(*DMTab, kind_).customerName(v.shown.customer).value_or(QString());
        const int rep = company();
        const int cli = v.shown.customer;
        const QString repName = v.companyName;
        const QString date = v.orderDate;
        // The values were read beforehand and are captured by copy, so the callback needs nothing
        // from the page. The properties are set by name: with a name the window does not declare,
        // Qt just adds a dynamic property, so a renamed one gives no compile error.
        windowRegistry().showModal(sendWindow, [=](QWidget* x) {
            x->setProperty("CodRep", rep);
            x->setProperty("FRep", repName);
            x->setProperty("CodCliFil", cli);
            x->setProperty("FCli", customer);
            x->setProperty("DatPedIni", date);
            x->setProperty("DatPedFin", date);
        });
    });
    connect(c_->CalPedido, &QPushButton::clicked, this, &OrderFinishPage::CalPedidoClick);
}

// Call this once: a second call adds a connection and leaves the first in place, so one click
// would open both panels.
void OrderFinishPage::setProgramming(ProgrammedOrdersPanel* panel)
{
    c_->Programming = panel;
    connect(c_->SpeedButton59, &QPushButton::clicked, c_->Programming, &ProgrammedOrdersPanel::open);
}

void OrderFinishPage::buildDiscountPanels(QWidget* page)
{
    // "Des.mul.sob.total": the order-wide discounts of the total.
    OrderWideDiscountList::Rows rows;
    // The callbacks ask for the order each time the list uses them. Reading it here would fail,
    // because the panel is built before a host is set, and would also tie the list to one order.
    rows.order = [this] { return order(); };
    rows.read = [this] { return discounts_.finalList(order()); };
    rows.add = [this](Money p) { discounts_.addFinal(order(), p); };
    rows.remove = [this](int key) { discounts_.removeFinal(order(), key); };
    rows.none = [this] { ConPerMul = 0; };
    c_->TelaPerMulFin = new OrderWideDiscountList(page, {"TelaPerMulFin", "PerMulFin", "GravaPerMulFin", "GridPerMulFin",
                                                         QStringLiteral("SEQ"), "DeletaPerMulFin", "SaiTelaPerMulFin",
                                                         QStringLiteral("Retorna ( ESC )")},
                                                  c_->ObsPed, rows);
    DocumentSwipes::enable(c_->TelaPerMulFin->list, &swipeStop_, kind_.swipes.documentChain);
    c_->TelaPerMulFin->resize(260, 300);
    c_->PanPerPDPF = new InvoicedSharePanel(page, discounts_, [this] { return order(); }, c_->ObsPed);
    // A change of discounts in either panel is passed on as orderChanged, the same signal that
    // markPending() sends for the fields.
    connect(c_->TelaPerMulFin, &OrderWideDiscountList::changed, this, &OrderFinishPage::orderChanged);
    connect(c_->PanPerPDPF, &InvoicedSharePanel::changed, this, &OrderFinishPage::orderChanged);
}

void OrderFinishPage::buildSidePanels(QWidget* page)
{
    c_->TelRatCom = new CommissionSplitPanel(page, [this] { return order(); }, c_->ObsPed);
    c_->TelHis = new CustomerHistoryPanel(page, kind_, c_->ObsPed);
    CustomerHistoryPanel* h = c_->TelHis;
    connect(h, &CustomerHistoryPanel::searchRequested, this, &OrderFinishPage::openHistory);
    connect(h, &CustomerHistoryPanel::transferConditionRequested, this, &OrderFinishPage::transferCondition);
    connect(h, &CustomerHistoryPanel::transferNoteRequested, this, &OrderFinishPage::transferNote);
    connect(h, &CustomerHistoryPanel::transferCarrierRequested, this, &OrderFinishPage::transferCarrier);
    connect(h, &CustomerHistoryPanel::previewRequested, this, &OrderFinishPage::previewHistoryOrder);
}

// "Visualiza o pedido do histórico".
void OrderFinishPage::previewHistoryOrder()
{
    // Null when the history has no current row; the transfer methods make the same test before
    // using it.
    const CustomerOrderHistory::Row* h = c_->TelHis->current();
    // the history's documents print as what they are
    OrderEntryOutputs out = host_->outputs().of(kind_.finish.historyYears > 0 ? kind_ : SalesDocumentKind::order());
    if (!h || !out.prints())
        return;
    // the print reads the order it is given; the page's header query is put back on the
    // order shown afterwards
    try {
        const ActionOutcome res = out.preview(view().shown, h->pedido);
        if (!res.message.isEmpty())
            ShowMessageForm(res.message);
        ReopenSharedHeader(*DMTab, order(), kind_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// ---- fields ----

bool OrderFinishPage::store(FinishColumn c, const QVariant& v)
{
    // Without an order this gives false and no message, so callers that go on only after a write,
    // such as the one that clears the redispatch, simply stop. True means that both the write and
    // the reading back of the header went through.
    if (order() == 0)
        return false;
    try {
        store_.store(order(), c, v);
        // The header query is shared with other parts of the program, so it is reopened to show
        // the new value and then set on its last row again.
        ReopenSharedHeader(*DMTab, order(), kind_);
        DMTab->Q(kind_.entry.sharedHeaderQuery).last();
        return true;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return false;
    }
}

void OrderFinishPage::enter(QWidget* field)
{
    // Starts the field with no key noted, so an Escape or Backspace from before cannot suppress
    // its write. ForPag gets F2 here and in key() whatever is pressed, so leaving it with Esc
    // still stores the payment form.
    noteKey(field == c_->ForPag ? int(Qt::Key_F2) : 0);
    if (kind_.finish.pendingOnEntry
        && (field == c_->CodTra || field == c_->Frete || field == c_->CodTraRed || field == c_->ForPag || field == c_->CondicaoPagamentoFinal))
        markPending();
    // The carrier's name is blanked while its code may be changing; showCarrier() puts it back
    // once a code has been found, so a name never stands beside a code it does not belong to
    // during typing.
    if (field == c_->CodTra)
        c_->LTra->clear();
    else if (field == c_->CodTraRed)
        c_->LTraRed->clear();
    else if (field == c_->CondicaoPagamentoFinal)
        FillPaymentConditionsByValue();
    else if (field == c_->ObsPed) {
        // Whether the commissions may be edited is settled each time the note is entered, from the
        // session and not from the order.
        const bool may = session().NMV == 0;
        c_->PerComRep->setEnabled(may);
        c_->PerComVen->setEnabled(may);
    }
}

// Prepares what the condition field offers and what leaveFinalCondition() later accepts:
// finalConditions, the completer's model and PolVenConPag belong together. It runs at each entry
// of the field because the list can depend on the order's current value.
void OrderFinishPage::FillPaymentConditionsByValue()
{
    // Dropped before the list is read, so a restriction from an earlier value is not held against
    // the new list.
    PolVenConPag = 0;
    if (!kind_.finish.policyChecks) {
        // the company's conditions as stored, no value policy
        finalConditions = bestEffort("the company's payment conditions offered as the field is typed",
                                     [&] { return policy_.companyConditions(company()); })
                              .value_or(QStringList());
        static_cast<QStringListModel*>(finalCompleter_->model())->setStringList(finalConditions);
        return;
    }
    finalConditions.clear();
    // unread, the value's policy would be dropped unsaid and any condition taken
    runUserAction([&] {
        const OrderCalcSwitches boxes = view().switches;
        // With no order the policy is asked with a zero amount.
        const Money value = order() ? store_.currentValue(order(), company(), boxes) : Money();
        const PaymentConditionChoice c = policy_.finalConditions(company(), value);
        PolVenConPag = c.restricted ? 1 : 0;
        finalConditions = c.list;
    });
    static_cast<QStringListModel*>(finalCompleter_->model())->setStringList(finalConditions);
}

void OrderFinishPage::leave(QWidget* field)
{
    // Copied once, because the steps below can move the focus, and entering another field
    // overwrites Key2. The whole leave is then judged by the key that caused it.
    const int k = Key2;
    if (k == Qt::Key_Escape)
        return;
    // an empty text is stored as "."
    const auto dotted = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(".") : t; };
    if (field == c_->CodTra) {
        if (k != Qt::Key_Backspace)
            leaveCarrier();
    } else if (field == c_->Frete) {
        // The order of the tests matters: after F2 nothing is written, and the redispatch is reset
        // only once the freight was really stored. With "CIF" stored and the kind's switch on,
        // CodTraRed shows "0".
        if (k != Qt::Key_F2 && store(FinishColumn::Frete, dotted(c_->Frete->currentText())) && kind_.finish.cifClearsRedispatch) {
            // stored as 0 when the redispatch is next left
            const QString frete = c_->Frete->currentText().trimmed();
            if (frete == QLatin1String("CIF") || frete == QLatin1String("CIF PAGO"))
                c_->CodTraRed->setText(QStringLiteral("0"));
        }
    } else if (field == c_->CodTraRed) {
        if (k != Qt::Key_Backspace)
            leaveRedispatch();
    } else if (field == c_->PrazoEntrega) {
        if (k != Qt::Key_F2)
            store(FinishColumn::DataEntrega, dotted(c_->PrazoEntrega->text()));
    } else if (field == c_->PerComRep || field == c_->PerComVen) {
        leaveCommission(static_cast<QLineEdit*>(field));
    } else if (field == c_->ForPag) {
        store(FinishColumn::FormaPagamento, dotted(c_->ForPag->currentText()));
    } else if (field == c_->CondicaoPagamentoFinal) {
        leaveFinalCondition();
    } else if (field == c_->PanPerPDPF->PerNf) {
        // PerNf belongs to the floating panel and is not in order_; eventFilter() lets it through
        // by name.
        c_->PanPerPDPF->leaveShare();
    }
}

// A commission rate: what cannot be read is stored as 0, or refused with the text kept where
// the kind wants a number.
void OrderFinishPage::leaveCommission(QLineEdit* e)
{
    const std::optional<Money> v = typedCommission(e);
    if (!v) {
        ShowMessageForm(invalidCommissionMessage());
        // Having the focus back in the field also makes the queued check answer false, which drops
        // the click that took the focus away.
        e->setFocus();
        return;
    }
    // Parsed a second time because typedCommission() returns 0 both for a typed 0 and for text it
    // could not read. Only the unreadable text is replaced, so the field shows the 0 that is
    // stored, while a typed "2,50" stays as it was written.
    bool ok = false;
    OrderFinishStore::typedNumber(e->text(), &ok);
    if (!ok)
        e->setText(QStringLiteral("0"));
    store(e == c_->PerComRep ? FinishColumn::PerComRep : FinishColumn::PerComVen, v->toVariant());
}

// The final condition, held to the sales policy's list when the policy restricts it; the
// header's condition follows.
void OrderFinishPage::leaveFinalCondition()
{
    const QString t = c_->CondicaoPagamentoFinal->text();
    // The list is compared without outer blanks but with exact case, and the field's own capitals
    // help the match. Under a restriction an empty text is refused as well, unless the list holds
    // an empty entry.
    if (PolVenConPag == 1 && !finalConditions.contains(t.trimmed())) {
        ShowMessageForm(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS"));
        c_->CondicaoPagamentoFinal->setFocus();
        return;
    }
    // The signal goes out only after a successful write, so the header does not follow a condition
    // that was not stored. It carries the text as typed: for an empty field the listeners get an
    // empty text while "." is stored.
    if (store(FinishColumn::CondicaoPagamento, t.trimmed().isEmpty() ? QStringLiteral(".") : t))
        emit conditionTaken(t);
}

// A carrier code other than 0 left: its name shown, or "CÓDIGO INVÁLIDO!" and the field again.
bool OrderFinishPage::showCarrier(QLineEdit* code, QLabel* name, int carrier)
{
    std::optional<QString> found;
    try {
        found = store_.carrierName(carrier);
    } catch (const DbError& e) {
        // an unread carrier is no invalid code
        ShowMessageForm(e.logged());
        code->setFocus();
        return false;
    }
    if (!found) {
        ShowMessageForm(QStringLiteral("CÓDIGO INVÁLIDO!"));
        code->setFocus();
        return false;
    }
    // Rewrites the code in plain form: "007" becomes "7".
    code->setText(QString::number(carrier));
    name->setText(*found);
    return true;
}

// Three cases. An empty field opens the lookup, which stores its own result. "0" is stored without
// looking for a name and leaves DesTra enabled. Any other code must be found first: with "12" the
// name is shown, DesTra is disabled and 12 is stored, while an unknown code keeps the focus and
// writes nothing.
void OrderFinishPage::leaveCarrier()
{
    c_->DesTra->setEnabled(true);
    const QString t = c_->CodTra->text().trimmed();
    if (t.isEmpty()) {
        carrierLookup(false);
        return;
    }
    if (t != QLatin1String("0")) {
        if (!showCarrier(c_->CodTra, c_->LTra, t.toInt()))
            return;
        c_->DesTra->setEnabled(false);
    }
    store(FinishColumn::CodigoTransportadora, t.toInt());
}

// Empty and "0" are the same here: both store 0 and blank the field and its name.
void OrderFinishPage::leaveRedispatch()
{
    QString t = c_->CodTraRed->text().trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (t != QLatin1String("0")) {
        if (!showCarrier(c_->CodTraRed, c_->LTraRed, t.toInt()))
            return;
        store(FinishColumn::Redespache, t.toInt());
    } else {
        c_->CodTraRed->clear();
        c_->LTraRed->clear();
        store(FinishColumn::Redespache, 0);
    }
    const QString frete = c_->Frete->currentText().trimmed();
    // With a CIF freight and carrier 0 the focus jumps over the forecast, the commissions and the
    // payment form. For example, freight "CIF", carrier "0" and an empty redispatch store 0, show
    // "0" and end in the payment condition.
    if ((frete == QLatin1String("CIF") || frete == QLatin1String("CIF PAGO")) && c_->CodTra->text().trimmed() == QLatin1String("0")) {
        c_->CodTraRed->setText(QStringLiteral("0"));
        c_->CondicaoPagamentoFinal->setFocus();
    }
}

// Used for both carriers. The field is set to "0" before the window opens, so 0 is what gets
// stored when the query offers no carrier afterwards.
void OrderFinishPage::carrierLookup(bool redispatch)
{
    QLineEdit* field = redispatch ? c_->CodTraRed : c_->CodTra;
    QLabel* label = redispatch ? c_->LTraRed : c_->LTra;
    field->setText(QStringLiteral("0"));
    label->clear();
    if (windowRegistry().isAvailable(QStringLiteral("TRepForDet010")))
        windowRegistry().showModal(QStringLiteral("TRepForDet010"));
    takeCarrier(field, label, redispatch ? FinishColumn::Redespache : FinishColumn::CodigoTransportadora);
}

void OrderFinishPage::takeCarrier(QLineEdit* field, QLabel* label, FinishColumn column)
{
    // The choice comes back through the shared query QTra and not as a return value, so this has
    // to run after the lookup window. A closed query gives a null code, and the field then keeps
    // the text it had.
    SharedQuery& tra = DMTab->Q(QStringLiteral("QTra"));
    const QVariant code = tra.isOpen() ? tra.value(QStringLiteral("CODIGO")) : QVariant();
    if (!code.isNull()) {
        field->setText(QString::number(code.toInt()));
        label->setText(tra.text(QStringLiteral("DESCRICAO")));
    }
    store(column, field->text().toInt());
}

bool OrderFinishPage::key(QWidget* field, QKeyEvent* e)
{
    const int k = e->key();
    noteKey(field == c_->ForPag ? int(Qt::Key_F2) : k);
    // The table goes first, so a binding for one field wins over the general path. Returning true
    // swallows the key, and the field itself does not see it.
    if (keys_.run(field, k))
        return true;
    // the stored fields in their order: Esc to the one before, Enter to the next
    const int at = int(c_->order_.indexOf(field));
    if (at < 0)
        return false;
    if (k == Qt::Key_Escape && at > 0) {
        c_->order_[at - 1]->setFocus();
        return true;
    }
    // Frete is at index 1, so Enter there goes to CodTraRed at 2 and Esc to CodTra at 0. The
    // bounds keep the first and last fields from stepping outside the list.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && at + 1 < c_->order_.size()) {
        c_->order_[at + 1]->setFocus();
        return true;
    }
    return false;
}

// Runs after the rows and the panels are built, because the bindings are tied to widgets that must
// already exist.
void OrderFinishPage::buildKeyTable()
{
    const auto enter = {int(Qt::Key_Return), int(Qt::Key_Enter)};
    // the floating panels
    for (FinishFloatingPanel* p : c_->floating())
        p->takeKeys(keys_);
    // the stored fields: where Esc goes other than back, "Cálculo" on Enter, the F2 lists
    keys_.take(c_->CodTra, {Qt::Key_Escape}, [this] { c_->ObsPed->setFocus(); });
    // A disabled widget cannot take the focus, so Esc falls back to the freight when the payment
    // form is disabled.
    keys_.take(c_->CondicaoPagamentoFinal, {Qt::Key_Escape}, [this] {
        (c_->ForPag->isEnabled() ? static_cast<QWidget*>(c_->ForPag) : c_->Frete)->setFocus();
    });
    keys_.take(c_->ForPag, {Qt::Key_Escape}, [this] { c_->PerComVen->setFocus(); });
    keys_.take(c_->CalPedido, enter, [this] { CalPedidoClick(); });
    keys_.take(c_->CodTra, {Qt::Key_F2}, [this] { carrierLookup(false); });
    keys_.take(c_->CodTraRed, {Qt::Key_F2}, [this] { carrierLookup(true); });
    keys_.take(c_->Frete, {Qt::Key_F2}, [this] { ShowFreightLookup(); });
    keys_.take(c_->ForPag, {Qt::Key_F2}, [this] { ShowPaymentFormLookup(); });
    keys_.take(c_->CondicaoPagamentoFinal, {Qt::Key_F2}, [this] { emit finalConditionListRequested(); });
}

void OrderFinishPage::SpeedButton38Click()
{
    markPending();
    emit finalConditionListRequested();
}

// Only asks for the list to be opened; takeChoice() is what puts a chosen value into the boxes.
void OrderFinishPage::ShowFreightLookup()
{
    emit choiceListRequested(10);
}

void OrderFinishPage::ShowPaymentFormLookup()
{
    markPending();
    emit choiceListRequested(11);
}

// Sees the events before the widgets do. Only a key that was handled is swallowed; for focus
// events it returns false, since the widgets need them for their own cursor and drawing.
bool OrderFinishPage::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* field = qobject_cast<QWidget*>(watched);
    // an editable combo's line edit stands for its box
    if (auto* le = qobject_cast<QLineEdit*>(watched))
        if (auto* c = qobject_cast<QComboBox*>(le->parentWidget()); c && (c == c_->Frete || c == c_->ForPag))
            field = c;
    if (!field)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return key(field, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn: {
        // a message window, another application or a list pop-up is no entry or leave of the field
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
            if (field == c_->ObsPed)
                emit noteEntered();
            // A combo box and its line edit are both watched, so enter() can run for either and
            // must bear being repeated.
            enter(field);
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            break;
        if (field == c_->ObsPed) {
            // stored once the focus has settled, ahead of a pressed button's click
            QPointer<OrderFinishPage> self(this);
            // The note's check always answers true, so leaving the note never drops a click. The
            // guarded pointer covers a page destroyed before the check runs.
            queueLeaveCheck(
                field,
                [self] {
                    if (self)
                        emit self->noteLeft();
                    return true;
                },
                r);
            break;
        }
        // Other widgets of the panels are watched too, but losing the focus there stores nothing.
        if (!c_->order_.contains(field) && field != c_->PanPerPDPF->PerNf)
            break;
        // a combo's box and its line edit both lose the focus: one leave
        if (qobject_cast<QComboBox*>(field) && watched != field)
            break;
        // once the focus has settled, ahead of a pressed button's click: a value refused (the
        // focus put back in its field) drops the click
        QPointer<QWidget> f(field);
        queueLeaveCheck(
            field,
            [this, f] {
                // The field lives inside the page, so a field that still exists means the page
                // does too, and using it after this test is valid.
                if (!f)
                    return true;
                leave(f);
                QWidget* now = QApplication::focusWidget();
                // False drops the waiting click. If a commission is refused, leaveCommission()
                // puts the focus back in its field, the focus widget is that field again, and
                // "Cálculo" does not start with a bad value. The ancestor test covers a combo box,
                // where the focus is in its inner line edit.
                return !(now == f || f->isAncestorOf(now));
            },
            r);
        break;
    }
    default:
        break;
    }
    return false;
}

// Fills the fields from the stored order without writing anything back. With no order or no stored
// record it returns and leaves the old contents standing, so the page has to be emptied with
// clear() beforehand.
void OrderFinishPage::loadFromOrder()
{
    if (order() == 0)
        return;
    try {
        const auto stored = store_.stored(order());
        if (!stored)
            return;
        // Undoes the mark that leave() stores for an empty text: "." and ".." are shown as blank,
        // and other text is trimmed.
        const auto txt = [](const QString& v) {
            const QString s = v.trimmed();
            return s == QLatin1String(".") || s == QLatin1String("..") ? QString() : s;
        };
        c_->Frete->setEditText(txt(stored->frete));
        const int red = stored->redespache;
        c_->CodTraRed->setText(red ? QString::number(red) : QString());
        if (red)
            c_->LTraRed->setText(store_.carrierName(red).value_or(QString()));
        // The rates are shown with a decimal comma whatever the system's language; the 'g' format
        // drops trailing zeros, so 2.50 appears as "2,5".
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        c_->PerComRep->setText(br.toString(stored->perComRep, 'g', 10));
        c_->PerComVen->setText(br.toString(stored->perComVen, 'g', 10));
        c_->ForPag->setEditText(txt(stored->formaPagamento));
        // Taken from the field that showStored() or setCarrier() filled. Code 0 has no name to
        // look up.
        const int tra = c_->CodTra->text().toInt();
        c_->LTra->setText(tra ? store_.carrierName(tra).value_or(QString()) : QString());
        ShowAverageDiscount();
    } catch (const DbError& e) {
        // the page half filled would show blanks as what is stored
        ShowMessageForm(e.logged());
    }
}

// The note, the carrier's code, the forecast and the final condition are left as they are;
// setNoteByProgram() and showStored() set those. Open panels are hidden, because what they list
// belongs to the order being left.
void OrderFinishPage::clear()
{
    for (QLineEdit* e : {c_->CodTraRed, c_->PerComRep, c_->PerComVen, c_->DesTra})
        e->clear();
    for (QLabel* l : {c_->LTra, c_->LTraRed, c_->LTotPed, c_->LTodDes})
        l->clear();
    emit averageDiscountShown(QString());
    c_->LTotPcs->setText(QStringLiteral("0"));
    c_->Frete->setEditText(QString());
    c_->ForPag->setEditText(QString());
    c_->PolVen->setChecked(false);
    for (FinishFloatingPanel* p : c_->floating())
        p->hide();
}

// ---- order-wide discounts ----

void OrderFinishPage::addFinalDiscount() { c_->TelaPerMulFin->addTyped(); }

void OrderFinishPage::deleteFinalDiscount() { c_->TelaPerMulFin->deleteCurrent(); }

void OrderFinishPage::openInvoicedShare()
{
    c_->PanPerPDPF->open(c_->ObsPed->mapTo(c_->PanPerPDPF->parentWidget(), QPoint(0, 0)).x());
}

void OrderFinishPage::chooseShareKind(int tipo) { c_->PanPerPDPF->chooseKind(tipo); }

void OrderFinishPage::addShareDiscount() { c_->PanPerPDPF->addDiscount(); }

void OrderFinishPage::deleteShareDiscount() { c_->PanPerPDPF->deleteDiscount(); }

// ---- commission split ----

void OrderFinishPage::openCommissionSplit()
{
    // Opens the panel 20 pixels to the right of the commission field's left edge, in the
    // coordinates of the panel's parent.
    c_->TelRatCom->open(c_->PerComRep->mapTo(c_->TelRatCom->parentWidget(), QPoint(20, 0)));
}

void OrderFinishPage::closeCommissionSplit() { c_->TelRatCom->closePanel(); }

// ---- history ----

void OrderFinishPage::openHistory()
{
    // Serves both the button and the panel's own search request, so a repeated search also marks
    // the order as changed.
    c_->TelHis->showYears();
    markPending();
    c_->TelHis->search(order(), view().shown.customer, company());
}

void OrderFinishPage::closeHistory() { c_->TelHis->closePanel(); }

void OrderFinishPage::transferCondition()
{
    const CustomerOrderHistory::Row* h = c_->TelHis->current();
    if (!h)
        return;
    emit conditionTaken(h->condicaoPagamento);
    c_->CondicaoPagamentoFinal->setText(h->condicaoPagamento);
    c_->ForPag->setEditText(h->formaPagamento);
    try {
        // Both columns go in one call on store_ and not through store(), so the shared header
        // query is not reopened here.
        store_.store(order(), {{FinishColumn::CondicaoPagamento, c_->CondicaoPagamentoFinal->text()},
                               {FinishColumn::FormaPagamento, c_->ForPag->currentText()}});
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void OrderFinishPage::transferNote()
{
    const CustomerOrderHistory::Row* h = c_->TelHis->current();
    if (!h)
        return;
    // Set without the program flag, so a different text counts as typed: noteEdited is emitted,
    // and kinds with notesOnChange save it at once. The save below covers the kinds that do not.
    c_->ObsPed->setPlainText(h->observacao);
    try {
        store_.saveNote(order(), c_->ObsPed->toPlainText());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void OrderFinishPage::transferCarrier()
{
    const CustomerOrderHistory::Row* h = c_->TelHis->current();
    if (!h)
        return;
    c_->CodTra->setText(QString::number(h->codTra));
    c_->Frete->setEditText(h->frete);
    try {
        // An empty freight is stored as "." as in leave(), while the box stays blank.
        store_.store(order(), {{FinishColumn::CodigoTransportadora, h->codTra},
                               {FinishColumn::Frete, h->frete.isEmpty() ? QStringLiteral(".") : h->frete}});
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    // The name comes with the history row, so the carriers are not searched again.
    c_->LTra->setText(h->transp);
}

