#include "orders/windows/order_finish_page.h"
#include "registries/company_store.h"
#include "orders/calc/order_arith.h"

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
#include <QHeaderView>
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
#include <QTableWidget>
#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>

namespace finishpage {

using FormWidgets::f2Button;

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& titles)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// A floating list of discounts: the percentage typed, "Grava", the list, "Deleta" and the way back.
struct DiscountList {
    QFrame* frame = nullptr;
    QLineEdit* percent = nullptr;
    QPushButton* store = nullptr;
    QTableWidget* list = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* back = nullptr;
};
struct DiscountListNames {
    const char* frame;
    const char* percent;
    const char* store;
    const char* list;
    QString keyTitle;
    const char* remove;
    const char* back;
    QString backCaption;
};
DiscountList discountList(QWidget* parent, const DiscountListNames& n)
{
    DiscountList d;
    d.frame = FormWidgets::floatingPanel(parent, n.frame);
    auto* l = new QVBoxLayout(d.frame);
    l->addWidget(new QLabel(QStringLiteral("Desconto(%)"), d.frame));
    d.percent = FormWidgets::numberEdit(d.frame, n.percent, 12, true);
    l->addWidget(d.percent);
    d.store = FormWidgets::button(d.frame, n.store, QStringLiteral("Grava"));
    l->addWidget(d.store);
    d.list = grid(d.frame, n.list, {n.keyTitle, QStringLiteral("PERCENTUAL")});
    l->addWidget(d.list);
    d.remove = FormWidgets::button(d.frame, n.remove, QStringLiteral("Deleta"));
    d.back = FormWidgets::button(d.frame, n.back, n.backCaption);
    l->addWidget(d.remove);
    l->addWidget(d.back);
    return d;
}

QString finishPercentText(Money m) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m.toDouble(), 'f', 3); }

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

OrderFinishPage::OrderFinishPage(const SalesDocumentKind& kind, QWidget* parent)
    : QWidget(parent), kind_(kind), store_(*DMTab, kind), discounts_(*DMTab, kind), split_(*DMTab),
      policy_(*DMTab, kind)
{
    setObjectName(QStringLiteral("TabSheet3"));
    buildFields();
    build();
    showOrderOnlyControls();
}

void OrderFinishPage::setHost(OrderFinishHost* host)
{
    host_ = host;
    outputsChanged();
}

FinishOrderView OrderFinishPage::view() const
{
    Q_ASSERT(host_);
    return host_->finishOrder();
}

void OrderFinishPage::noteKey(int key)
{
    Key2 = key;
    emit keyNoted(key);
}

// The controls of what only some kinds have: the policy box, the commission split, the
// invoiced share's discounts, the programming and the sending to the company.
void OrderFinishPage::showOrderOnlyControls()
{
    CalPedido->setText(kind_.finish.calculateCaption);
    PolVen->setVisible(kind_.finish.policyChecks);
    SpeedButton34->setVisible(kind_.accounts);
    DesPerMulNf->setVisible(kind_.invoicedShare);
    SpeedButton59->setVisible(kind_.buttons.programmedDate);
    SpeedButton51->setVisible(!kind_.finish.sendWindow.isEmpty());
    if (kind_.finish.carriersOnly) {
        const QList<QWidget*> others{PrazoEntrega, PerComRep, PerComVen, ForPag, CondicaoPagamentoFinal};
        for (QLabel* l : findChildren<QLabel*>())
            if (others.contains(l->buddy()))
                l->hide();
        for (QWidget* w : others + QList<QWidget*>{SpeedButton28, SpeedButton38})
            w->hide();
    }
}

void OrderFinishPage::storeNoteChange()
{
    if (!kind_.finish.notesOnChange || noteByProgram_ || order() == 0)
        return;
    try {
        store_.saveNote(order(), ObsPed->toPlainText());
        noteFailureSaid_ = false;
    } catch (const DbError& e) {
        // the text stays in the field and goes whole with the next change
        if (!noteFailureSaid_)
            ShowMessageForm(QStringLiteral("A OBSERVAÇÃO %1 NÃO FOI GRAVADA\n").arg(kind_.messageNoun) + e.logged());
        noteFailureSaid_ = true;
    }
}

void OrderFinishPage::buildFields()
{
    CodTra = FormWidgets::numberEdit(this, "CodTra", 6);
    PrazoEntrega = FormWidgets::edit(this, "PrazoEntrega", 20);
    CondicaoPagamentoFinal = FormWidgets::edit(this, "CondicaoPagamentoFinal", 50);
    SpeedButton38 = f2Button(this, "SpeedButton38");
    ObsPed = new QPlainTextEdit(this);
    ObsPed->setObjectName(QStringLiteral("ObsPed"));
    ObsPed->setTabChangesFocus(true);
    CalPedido = FormWidgets::button(this, "CalPedido", QStringLiteral("Cálculo"));
    SpeedButton80 = FormWidgets::button(this, "SpeedButton80", QStringLiteral("Observação   cliente"));
    connect(SpeedButton80, &QPushButton::clicked, this, &OrderFinishPage::customerNotesRequested);
    connect(ObsPed, &QPlainTextEdit::textChanged, this, [this] {
        // restyling and relayout signal too: only a changed text counts
        const QString now = ObsPed->toPlainText();
        const bool typed = !noteByProgram_ && now != noteKnown_;
        noteKnown_ = now;
        if (typed) {
            storeNoteChange();
            emit noteEdited();
        }
    });
}

int OrderFinishPage::order() const { return view().shown.order(); }
int OrderFinishPage::company() const { return view().shown.company.trimmed().toInt(); }

QString OrderFinishPage::note() const { return ObsPed->toPlainText(); }

void OrderFinishPage::setNoteByProgram(const QString& text)
{
    noteByProgram_ = true;
    ObsPed->setPlainText(text);
    noteKnown_ = ObsPed->toPlainText();
    noteByProgram_ = false;
}

void OrderFinishPage::focusNote() { ObsPed->setFocus(); }

void OrderFinishPage::showStored(const QString& forecast, const QString& finalCondition, const QString& carrier)
{
    PrazoEntrega->setText(forecast);
    CondicaoPagamentoFinal->setText(finalCondition);
    CodTra->setText(carrier);
}

void OrderFinishPage::headerInserted(const QString& finalCondition, const QString& forecast)
{
    CondicaoPagamentoFinal->setText(finalCondition);
    PrazoEntrega->setText(forecast.isEmpty() ? QStringLiteral(".") : forecast);
}

bool OrderFinishPage::noPolicy() const { return PolVen->isChecked(); }

void OrderFinishPage::setCarrier(int code) { CodTra->setText(QString::number(code)); }

void OrderFinishPage::setFinalCondition(const QString& condition) { CondicaoPagamentoFinal->setText(condition); }

void OrderFinishPage::takeChoice(const OrderChoiceOutcome& o) { takeChoiceInto(o, {CondicaoPagamentoFinal, Frete, ForPag}); }

void OrderFinishPage::showTotals(Money value, Money quantity, Money totDes)
{
    LTotPed->setText(QStringLiteral("R$ ") + value.toString(2, true));
    LTodDes->setText(QStringLiteral("R$ ") + totDes.toString(2, true));
    LTotPcs->setText(quantity.toString(0, true));
}

void OrderFinishPage::storeCommissions()
{
    if (order() == 0)
        return;
    bool refused = false;
    for (QLineEdit* e : {PerComVen, PerComRep}) {
        // a kind without commission fields stores none
        const std::optional<Money> v = kind_.finish.carriersOnly ? std::optional<Money>(Money()) : typedCommission(e);
        if (v)
            store(e == PerComRep ? FinishColumn::PerComRep : FinishColumn::PerComVen, v->toVariant());
        refused = refused || !v;
    }
    if (refused)
        ShowMessageForm(invalidCommissionMessage());
}

std::optional<Money> OrderFinishPage::typedCommission(const QLineEdit* e) const
{
    bool ok = false;
    const Money v = OrderFinishStore::typedNumber(e->text(), &ok);
    // an empty field is 0; what is no number is 0 for the kinds that take it so, else refused
    if (ok || e->text().trimmed().isEmpty() || !kind_.finish.commissionMustBeNumber)
        return v;
    return std::nullopt;
}

void OrderFinishPage::changeOrderWide(const std::function<void()>& change)
{
    try {
        change();
        markPending();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void OrderFinishPage::markPending() { emit orderChanged(); }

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
    g->addWidget(ObsPed, row++, 0, 1, 5);
    LTra = new QLabel(page);
    LTra->setObjectName(QStringLiteral("LTra"));
    SpeedButton25 = f2Button(page, "SpeedButton25");
    add(QStringLiteral("Transportadora "), CodTra, SpeedButton25, LTra);
    DesTra = new QLineEdit(page);
    DesTra->setObjectName(QStringLiteral("DesTra"));
    DesTra->hide();
    g->addWidget(DesTra, row - 1, 4);
    Frete = new QComboBox(page);
    Frete->setObjectName(QStringLiteral("Frete"));
    Frete->setEditable(true);
    Frete->addItems(kind_.finish.freights);
    Frete->setEditText(QString());
    SpeedButton26 = f2Button(page, "SpeedButton26");
    add(QStringLiteral("Frete"), Frete, SpeedButton26);
    CodTraRed = FormWidgets::numberEdit(page, "CodTraRed", 6, false);
    LTraRed = new QLabel(page);
    LTraRed->setObjectName(QStringLiteral("LTraRed"));
    SpeedButton27 = f2Button(page, "SpeedButton27");
    add(QStringLiteral("Transp.redespacho"), CodTraRed, SpeedButton27, LTraRed);
    add(QStringLiteral("Previsão de faturamento"), PrazoEntrega);
    PerComRep = FormWidgets::numberEdit(page, "PerComRep", 12, true);
    SpeedButton34 = FormWidgets::button(page, "SpeedButton34", QStringLiteral("Rateio de comissão"));
    add(QStringLiteral("Comissão do pedido"), PerComRep, SpeedButton34);
    PerComVen = FormWidgets::numberEdit(page, "PerComVen", 12, true);
    add(QStringLiteral("Comissão do vendedor"), PerComVen);
    ForPag = new QComboBox(page);
    ForPag->setObjectName(QStringLiteral("ForPag"));
    ForPag->setEditable(true);
    ForPag->addItems(paymentForms());
    ForPag->setEditText(QString());
    SpeedButton28 = f2Button(page, "SpeedButton28");
    add(QStringLiteral("Forma de pagamento"), ForPag, SpeedButton28);
    add(QStringLiteral("Condição de pagamento"), CondicaoPagamentoFinal, SpeedButton38);
    finalCompleter_ = new QCompleter(new QStringListModel(this), this);
    finalCompleter_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    CondicaoPagamentoFinal->setCompleter(finalCompleter_);
    for (QComboBox* c : {Frete, ForPag})
        connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString& t) {
            if (t != t.toUpper())
                c->lineEdit()->setText(t.toUpper());
        });
    connect(CondicaoPagamentoFinal, &QLineEdit::textEdited, CondicaoPagamentoFinal, [this](const QString& t) {
        if (t != t.toUpper())
            CondicaoPagamentoFinal->setText(t.toUpper());
    });
}

void OrderFinishPage::buildButtonRows(QWidget* page, QGridLayout* g, int& row)
{
    auto* calc = new QHBoxLayout;
    calc->addWidget(CalPedido);
    PolVen = new QCheckBox(QStringLiteral("Não incide a política de vendas em valores"), page);
    PolVen->setObjectName(QStringLiteral("PolVen"));
    calc->addWidget(PolVen);
    LTotPcs = new QLabel(QStringLiteral("0"), page);
    LTotPcs->setObjectName(QStringLiteral("LTotPcs"));
    calc->addWidget(new QLabel(QStringLiteral("Peças:"), page));
    calc->addWidget(LTotPcs);
    LTotPed = new QLabel(page);
    LTotPed->setObjectName(QStringLiteral("LTotPed"));
    LTodDes = new QLabel(page);
    LTodDes->setObjectName(QStringLiteral("LTodDes"));
    calc->addWidget(new QLabel(QStringLiteral("Total:"), page));
    calc->addWidget(LTotPed);
    calc->addWidget(new QLabel(QStringLiteral("Descontos:"), page));
    calc->addWidget(LTodDes);
    calc->addStretch();
    g->addLayout(calc, row++, 0, 1, 5);

    auto* tools = new QHBoxLayout;
    PerMulFinL = FormWidgets::button(page, "PerMulFinL", QStringLiteral("Des.mul.sob.total"));
    DesPerMulNf = FormWidgets::button(page, "DesPerMulNf", QStringLiteral("Desc PD PF"));
    SpeedButton20 = FormWidgets::button(page, "SpeedButton20", QStringLiteral("AJUSTAR"));
    HisCli = FormWidgets::button(page, "HisCli", QStringLiteral("Histórico do cliente"));
    for (QWidget* b : {static_cast<QWidget*>(PerMulFinL), static_cast<QWidget*>(DesPerMulNf),
                       static_cast<QWidget*>(SpeedButton20), static_cast<QWidget*>(HisCli), static_cast<QWidget*>(SpeedButton80)})
        tools->addWidget(b);
    tools->addStretch();
    g->addLayout(tools, row++, 0, 1, 5);

    auto* foot = new QFrame(page);
    foot->setObjectName(QStringLiteral("Panel10"));
    auto* fl = new QHBoxLayout(foot);
    SpeedButton73 = FormWidgets::button(foot, "SpeedButton73", QStringLiteral("RETORNA CAPA"));
    SpeedButton71 = FormWidgets::button(foot, "SpeedButton71", QStringLiteral("RETORNA ITENS"));
    SpeedButton51 = FormWidgets::button(foot, "SpeedButton51", QStringLiteral("Enviar para a fábrica"));
    SpeedButton59 = FormWidgets::button(foot, "SpeedButton59", QStringLiteral("PROGRAMAÇÃO DO PEDIDO"));
    for (QPushButton* b : {SpeedButton73, SpeedButton71, SpeedButton51, SpeedButton59})
        fl->addWidget(b);
    fl->addStretch();
    g->addWidget(foot, row++, 0, 1, 5);
    Progresso = new ProgressStrip(page);
    Progresso->setObjectName(QStringLiteral("ProgressoCalculo"));
    Progresso->hide();
    g->addWidget(Progresso, row++, 0, 1, 5);
}

void OrderFinishPage::wireFields()
{
    order_ = {CodTra, Frete, CodTraRed, PrazoEntrega, PerComRep, PerComVen, ForPag, CondicaoPagamentoFinal, CalPedido};
    for (QWidget* f : order_) {
        f->installEventFilter(this);
        if (auto* c = qobject_cast<QComboBox*>(f))
            c->lineEdit()->installEventFilter(this);
    }
    ObsPed->installEventFilter(this);

    connect(SpeedButton25, &QToolButton::clicked, this, [this] { carrierLookup(false); });
    connect(SpeedButton27, &QToolButton::clicked, this, [this] {
        markPending();
        carrierLookup(true);
    });
    connect(SpeedButton26, &QToolButton::clicked, this, [this] {
        markPending();
        ShowFreightLookup();
    });
    connect(SpeedButton28, &QToolButton::clicked, this, [this] {
        noteKey(Qt::Key_Escape);
        ShowPaymentFormLookup();
    });
    connect(SpeedButton38, &QToolButton::clicked, this, &OrderFinishPage::SpeedButton38Click);
    connect(SpeedButton34, &QPushButton::clicked, this, &OrderFinishPage::openCommissionSplit);
    connect(PerMulFinL, &QPushButton::clicked, this, [this] {
        showInView(TelaPerMulFin, ObsPed->mapTo(TelaPerMulFin->parentWidget(), QPoint(0, 0)).x());
        PerMulFin->setFocus();
        refreshFinalGrid();
    });
    connect(DesPerMulNf, &QPushButton::clicked, this, &OrderFinishPage::openInvoicedShare);
    connect(SpeedButton20, &QPushButton::clicked, this, [this] { emit optionsRequested(); });
    connect(HisCli, &QPushButton::clicked, this, &OrderFinishPage::openHistory);
    connect(SpeedButton73, &QPushButton::clicked, this, [this] { emit pageRequested(1); });
    connect(SpeedButton71, &QPushButton::clicked, this, [this] { emit pageRequested(2); });
    const QString sendWindow = kind_.finish.sendWindow;
    SpeedButton51->setEnabled(!sendWindow.isEmpty() && windowRegistry().isAvailable(sendWindow));
    connect(SpeedButton51, &QPushButton::clicked, this, [this, sendWindow] {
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
        windowRegistry().showModal(sendWindow, [=](QWidget* x) {
            x->setProperty("CodRep", rep);
            x->setProperty("FRep", repName);
            x->setProperty("CodCliFil", cli);
            x->setProperty("FCli", customer);
            x->setProperty("DatPedIni", date);
            x->setProperty("DatPedFin", date);
        });
    });
    connect(CalPedido, &QPushButton::clicked, this, &OrderFinishPage::CalPedidoClick);
}

void OrderFinishPage::setProgramming(ProgrammedOrdersPanel* panel)
{
    Programming = panel;
    connect(SpeedButton59, &QPushButton::clicked, Programming, &ProgrammedOrdersPanel::open);
}

void OrderFinishPage::buildDiscountPanels(QWidget* page)
{
    buildFinalDiscountPanel(page);
    buildInvoicedSharePanel(page);
    for (QWidget* f : {static_cast<QWidget*>(PerMulFin), static_cast<QWidget*>(PerNf), static_cast<QWidget*>(PerNfLan),
                       static_cast<QWidget*>(GravaPerMulFin), static_cast<QWidget*>(Button1),
                       static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
        f->installEventFilter(this);
}

// "Des.mul.sob.total": the order-wide discounts of the total.
void OrderFinishPage::buildFinalDiscountPanel(QWidget* page)
{
    const DiscountList d = discountList(page, {"TelaPerMulFin", "PerMulFin", "GravaPerMulFin", "GridPerMulFin", QStringLiteral("SEQ"),
                                               "DeletaPerMulFin", "SaiTelaPerMulFin", QStringLiteral("Retorna ( ESC )")});
    TelaPerMulFin = d.frame;
    PerMulFin = d.percent;
    GravaPerMulFin = d.store;
    GridPerMulFin = d.list;
    DocumentSwipes::enable(GridPerMulFin, &swipeStop_, kind_.swipes.documentChain);
    DeletaPerMulFin = d.remove;
    SaiTelaPerMulFin = d.back;
    TelaPerMulFin->resize(260, 300);
    const auto hideFinal = [this] {
        TelaPerMulFin->hide();
        ObsPed->setFocus();
    };
    connect(GravaPerMulFin, &QPushButton::clicked, this, &OrderFinishPage::addFinalDiscount);
    connect(DeletaPerMulFin, &QPushButton::clicked, this, &OrderFinishPage::deleteFinalDiscount);
    connect(SaiTelaPerMulFin, &QPushButton::clicked, this, hideFinal);
}

// The invoiced share ("DM PD" / "DM PF") with its discount list beside it.
void OrderFinishPage::buildInvoicedSharePanel(QWidget* page)
{
    PanPerPDPF = FormWidgets::floatingPanel(page, "PanPerPDPF");
    auto* pl = new QHBoxLayout(PanPerPDPF);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("PERC.AJUSTES"), PanPerPDPF));
    left->addWidget(new QLabel(QStringLiteral("Percendutal PD  para DM"), PanPerPDPF));
    PerNf = FormWidgets::numberEdit(PanPerPDPF, "PerNf", 12, true);
    left->addWidget(PerNf);
    BitBtn1 = FormWidgets::button(PanPerPDPF, "BitBtn1", QStringLiteral("DM   PD"));
    BitBtn2 = FormWidgets::button(PanPerPDPF, "BitBtn2", QStringLiteral("DM   PF"));
    SaiPerPDPF = FormWidgets::button(PanPerPDPF, "SaiPerPDPF", QStringLiteral("Sair"));
    left->addWidget(BitBtn1);
    left->addWidget(BitBtn2);
    left->addWidget(SaiPerPDPF);
    pl->addLayout(left);
    pl->addWidget(buildShareDiscountList());
    PanPerPDPF->resize(520, 320);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { chooseShareKind(1); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { chooseShareKind(2); });
    const auto closeShare = [this] {
        PanDesNF->hide();
        PanPerPDPF->hide();
        ObsPed->setFocus();
    };
    connect(SaiPerPDPF, &QPushButton::clicked, this, closeShare);
    connect(Button1, &QPushButton::clicked, this, &OrderFinishPage::addShareDiscount);
    connect(SpeedButton75, &QPushButton::clicked, this, &OrderFinishPage::deleteShareDiscount);
    connect(SpeedButton74, &QPushButton::clicked, this, [this] {
        PanDesNF->hide();
        PerNf->setFocus();
    });
}

QFrame* OrderFinishPage::buildShareDiscountList()
{
    const DiscountList d = discountList(PanPerPDPF, {"PanDesNF", "PerNfLan", "Button1", "DBGrid8", QStringLiteral("ID"), "SpeedButton75",
                                                     "SpeedButton74", QStringLiteral("Sair")});
    PanDesNF = d.frame;
    PerNfLan = d.percent;
    Button1 = d.store;
    DBGrid8 = d.list;
    SpeedButton75 = d.remove;
    SpeedButton74 = d.back;
    return PanDesNF;
}

void OrderFinishPage::buildSidePanels(QWidget* page)
{
    buildCommissionSplitPanel(page);
    buildHistoryPanel(page);
    wireHistoryPanel();
}

void OrderFinishPage::buildCommissionSplitPanel(QWidget* page)
{
    TelRatCom = FormWidgets::floatingPanel(page, "TelRatCom");
    auto* rl = new QVBoxLayout(TelRatCom);
    DBGrid1 = grid(TelRatCom, "DBGrid1", {QStringLiteral("Vendedor"), QStringLiteral("Percentual")});
    DBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    rl->addWidget(DBGrid1);
    SpeedButton35 = FormWidgets::button(TelRatCom, "SpeedButton35", QStringLiteral("Sair"));
    SpeedButton35->setToolTip(QStringLiteral("Retorna à tela final"));
    rl->addWidget(SpeedButton35);
    TelRatCom->resize(420, 300);
    connect(SpeedButton35, &QPushButton::clicked, this, &OrderFinishPage::closeCommissionSplit);
    DBGrid1->installEventFilter(this);
}

// The customer's earlier orders at the company, whose condition, note and carrier the order
// may take over.
void OrderFinishPage::buildHistoryPanel(QWidget* page)
{
    TelHis = FormWidgets::floatingPanel(page, "TelHis");
    auto* hl = new QVBoxLayout(TelHis);
    hl->addWidget(new QLabel(QStringLiteral("HISTÓRICO DO CLIENTE"), TelHis));
    DBGrid4 = grid(TelHis, "DBGrid4",
                   {QStringLiteral("PEDIDO"), QStringLiteral("DATA PEDIDO"), QStringLiteral("Cond.pgto."), QStringLiteral("ValPed"),
                    QStringLiteral("TRANSP."), QStringLiteral("FRETE"), QStringLiteral("DATA ENTREGA"),
                    QStringLiteral("DESCONTO MULT."), QStringLiteral("FormaPagamento")});
    hl->addWidget(DBGrid4, 1);
    DBMemo1 = new QPlainTextEdit(TelHis);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(70);
    hl->addWidget(DBMemo1);
    auto* hb = new QHBoxLayout;
    SpeedButton47 = FormWidgets::button(TelHis, "SpeedButton47", QStringLiteral("Transfere condição de pagamento"));
    SpeedButton48 = FormWidgets::button(TelHis, "SpeedButton48", QStringLiteral("Transfere observação"));
    SpeedButton68 = FormWidgets::button(TelHis, "SpeedButton68", QStringLiteral("Transfere transportadora e frete"));
    SpeedButton50 = FormWidgets::button(TelHis, "SpeedButton50", QStringLiteral("Visualiza o pedido do histórico"));
    SpeedButton49 = FormWidgets::button(TelHis, "SpeedButton49", QStringLiteral("RETORNA"));
    for (QPushButton* b : {SpeedButton47, SpeedButton48, SpeedButton68, SpeedButton50, SpeedButton49})
        hb->addWidget(b);
    hl->addLayout(hb);
    auto* yl = new QHBoxLayout;
    yl->addWidget(new QLabel(QStringLiteral("Num.de anos que vc deseja a pesquisa"), TelHis));
    APes = FormWidgets::numberEdit(TelHis, "APes", 8, false);
    yl->addWidget(APes);
    SpeedButton89 = FormWidgets::button(TelHis, "SpeedButton89", QStringLiteral("Faz"));
    yl->addWidget(SpeedButton89);
    yl->addStretch();
    hl->addLayout(yl);
    TelHis->resize(900, 420);
}

void OrderFinishPage::wireHistoryPanel()
{
    connect(DBGrid4, &QTableWidget::currentCellChanged, this, [this](int r) {
        const CustomerOrderHistory::Row* h = historyRow(r);
        DBMemo1->setPlainText(h ? h->observacao : QString());
    });
    connect(SpeedButton47, &QPushButton::clicked, this, &OrderFinishPage::transferCondition);
    connect(SpeedButton48, &QPushButton::clicked, this, &OrderFinishPage::transferNote);
    connect(SpeedButton68, &QPushButton::clicked, this, &OrderFinishPage::transferCarrier);
    connect(SpeedButton49, &QPushButton::clicked, this, &OrderFinishPage::closeHistory);
    connect(SpeedButton89, &QPushButton::clicked, this, [this] {
        AnosAtras = CustomerOrderHistory::yearsFromText(APes->text());
        openHistory();
    });
    connect(SpeedButton50, &QPushButton::clicked, this, &OrderFinishPage::previewHistoryOrder);
    DBGrid4->installEventFilter(this);
    APes->installEventFilter(this);
}

// "Visualiza o pedido do histórico".
void OrderFinishPage::previewHistoryOrder()
{
    const CustomerOrderHistory::Row* h = historyRow(DBGrid4->currentRow());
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
    if (order() == 0)
        return false;
    try {
        store_.store(order(), c, v);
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
    noteKey(field == ForPag ? int(Qt::Key_F2) : 0);
    if (kind_.finish.pendingOnEntry
        && (field == CodTra || field == Frete || field == CodTraRed || field == ForPag || field == CondicaoPagamentoFinal))
        markPending();
    if (field == CodTra)
        LTra->clear();
    else if (field == CodTraRed)
        LTraRed->clear();
    else if (field == CondicaoPagamentoFinal)
        FillPaymentConditionsByValue();
    else if (field == ObsPed) {
        const bool may = session().NMV == 0;
        PerComRep->setEnabled(may);
        PerComVen->setEnabled(may);
    }
}

void OrderFinishPage::FillPaymentConditionsByValue()
{
    PolVenConPag = 0;
    if (!kind_.finish.policyChecks) {
        // the company's conditions as stored, no value policy
        try {
            finalConditions = policy_.companyConditions(company());
        } catch (const DbError&) {
            finalConditions.clear();
        }
        static_cast<QStringListModel*>(finalCompleter_->model())->setStringList(finalConditions);
        return;
    }
    try {
        const OrderCalcSwitches boxes = view().switches;
        const Money value = order() ? store_.currentValue(order(), company(), boxes) : Money();
        const PaymentConditionChoice c = policy_.finalConditions(company(), value);
        PolVenConPag = c.restricted ? 1 : 0;
        finalConditions = c.list;
    } catch (const DbError&) {
        finalConditions.clear();
    }
    static_cast<QStringListModel*>(finalCompleter_->model())->setStringList(finalConditions);
}

void OrderFinishPage::leave(QWidget* field)
{
    const int k = Key2;
    if (k == Qt::Key_Escape)
        return;
    // an empty text is stored as "."
    const auto dotted = [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral(".") : t; };
    if (field == CodTra) {
        if (k != Qt::Key_Backspace)
            leaveCarrier();
    } else if (field == Frete) {
        if (k != Qt::Key_F2 && store(FinishColumn::Frete, dotted(Frete->currentText())) && kind_.finish.cifClearsRedispatch) {
            // stored as 0 when the redispatch is next left
            const QString frete = Frete->currentText().trimmed();
            if (frete == QLatin1String("CIF") || frete == QLatin1String("CIF PAGO"))
                CodTraRed->setText(QStringLiteral("0"));
        }
    } else if (field == CodTraRed) {
        if (k != Qt::Key_Backspace)
            leaveRedispatch();
    } else if (field == PrazoEntrega) {
        if (k != Qt::Key_F2)
            store(FinishColumn::DataEntrega, dotted(PrazoEntrega->text()));
    } else if (field == PerComRep || field == PerComVen) {
        leaveCommission(static_cast<QLineEdit*>(field));
    } else if (field == ForPag) {
        store(FinishColumn::FormaPagamento, dotted(ForPag->currentText()));
    } else if (field == CondicaoPagamentoFinal) {
        leaveFinalCondition();
    } else if (field == PerNf) {
        leaveInvoicedShare();
    }
}

// A commission rate: what cannot be read is stored as 0, or refused with the text kept where
// the kind wants a number.
void OrderFinishPage::leaveCommission(QLineEdit* e)
{
    const std::optional<Money> v = typedCommission(e);
    if (!v) {
        ShowMessageForm(invalidCommissionMessage());
        e->setFocus();
        return;
    }
    bool ok = false;
    OrderFinishStore::typedNumber(e->text(), &ok);
    if (!ok)
        e->setText(QStringLiteral("0"));
    store(e == PerComRep ? FinishColumn::PerComRep : FinishColumn::PerComVen, v->toVariant());
}

// The final condition, held to the sales policy's list when the policy restricts it; the
// header's condition follows.
void OrderFinishPage::leaveFinalCondition()
{
    const QString t = CondicaoPagamentoFinal->text();
    if (PolVenConPag == 1 && !finalConditions.contains(t.trimmed())) {
        ShowMessageForm(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS"));
        CondicaoPagamentoFinal->setFocus();
        return;
    }
    if (store(FinishColumn::CondicaoPagamento, t.trimmed().isEmpty() ? QStringLiteral(".") : t))
        emit conditionTaken(t);
}

// The invoiced share (0 to 100 %); a changed share awaits the calculation.
void OrderFinishPage::leaveInvoicedShare()
{
    const std::optional<Money> typed = OrderArith::parseTyped(PerNf->text());
    if (!typed) {
        ShowMessageForm(OrderArith::badNumberMessage(PerNf->text()));
        PerNf->setFocus();
        return;
    }
    const Money share = *typed;
    BitBtn1->setText(QString());
    BitBtn2->setText(QString());
    if (share > Money::fromInt(100) || share < Money()) {
        Messages::plain(QStringLiteral("Percentual Inváligo"));
        PerNf->setFocus();
        return;
    }
    try {
        if (discounts_.share(order()) != share)
            markPending();
        discounts_.storeShare(order(), share);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    const auto cap = OrderWideDiscounts::shareCaptions(share, 0);
    BitBtn1->setText(cap.first);
    BitBtn2->setText(cap.second);
}

// A carrier code other than 0 left: its name shown, or "CÓDIGO INVÁLIDO!" and the field again.
bool OrderFinishPage::showCarrier(QLineEdit* code, QLabel* name, int carrier)
{
    std::optional<QString> found;
    try {
        found = store_.carrierName(carrier);
    } catch (const DbError&) {
    }
    if (!found) {
        ShowMessageForm(QStringLiteral("CÓDIGO INVÁLIDO!"));
        code->setFocus();
        return false;
    }
    code->setText(QString::number(carrier));
    name->setText(*found);
    return true;
}

void OrderFinishPage::leaveCarrier()
{
    DesTra->setEnabled(true);
    const QString t = CodTra->text().trimmed();
    if (t.isEmpty()) {
        carrierLookup(false);
        return;
    }
    if (t != QLatin1String("0")) {
        if (!showCarrier(CodTra, LTra, t.toInt()))
            return;
        DesTra->setEnabled(false);
    }
    store(FinishColumn::CodigoTransportadora, t.toInt());
}

void OrderFinishPage::leaveRedispatch()
{
    QString t = CodTraRed->text().trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (t != QLatin1String("0")) {
        if (!showCarrier(CodTraRed, LTraRed, t.toInt()))
            return;
        store(FinishColumn::Redespache, t.toInt());
    } else {
        CodTraRed->clear();
        LTraRed->clear();
        store(FinishColumn::Redespache, 0);
    }
    const QString frete = Frete->currentText().trimmed();
    if ((frete == QLatin1String("CIF") || frete == QLatin1String("CIF PAGO")) && CodTra->text().trimmed() == QLatin1String("0")) {
        CodTraRed->setText(QStringLiteral("0"));
        CondicaoPagamentoFinal->setFocus();
    }
}

void OrderFinishPage::carrierLookup(bool redispatch)
{
    QLineEdit* field = redispatch ? CodTraRed : CodTra;
    QLabel* label = redispatch ? LTraRed : LTra;
    field->setText(QStringLiteral("0"));
    label->clear();
    if (windowRegistry().isAvailable(QStringLiteral("TRepForDet010")))
        windowRegistry().showModal(QStringLiteral("TRepForDet010"));
    takeCarrier(field, label, redispatch ? FinishColumn::Redespache : FinishColumn::CodigoTransportadora);
}

void OrderFinishPage::takeCarrier(QLineEdit* field, QLabel* label, FinishColumn column)
{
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
    noteKey(field == ForPag ? int(Qt::Key_F2) : k);
    if (keys_.run(field, k))
        return true;
    // the stored fields in their order: Esc to the one before, Enter to the next
    const int at = int(order_.indexOf(field));
    if (at < 0)
        return false;
    if (k == Qt::Key_Escape && at > 0) {
        order_[at - 1]->setFocus();
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && at + 1 < order_.size()) {
        order_[at + 1]->setFocus();
        return true;
    }
    return false;
}

void OrderFinishPage::buildKeyTable()
{
    const auto enter = {int(Qt::Key_Return), int(Qt::Key_Enter)};
    // the floating panels
    keys_.take(PerMulFin, {Qt::Key_Escape}, [this] {
        TelaPerMulFin->hide();
        ObsPed->setFocus();
    });
    keys_.take(PerMulFin, enter, [this] { GravaPerMulFin->setFocus(); });
    keys_.take(GravaPerMulFin, {Qt::Key_Escape}, [this] { PerMulFin->setFocus(); });
    keys_.take(PerNf, {Qt::Key_Escape}, [this] {
        PanDesNF->hide();
        PanPerPDPF->hide();
        ObsPed->setFocus();
    });
    for (QPushButton* b : {BitBtn1, BitBtn2})
        keys_.take(b, {Qt::Key_Escape}, [this] { PerNf->setFocus(); });
    keys_.take(PerNfLan, {Qt::Key_Escape}, [this] {
        PanDesNF->hide();
        PerNf->setFocus();
    });
    keys_.take(PerNfLan, enter, [this] { Button1->setFocus(); });
    keys_.take(Button1, {Qt::Key_Escape}, [this] { PerNfLan->setFocus(); });
    keys_.take(DBGrid1, enter, [this] {
        DBGrid1->setCurrentCell(qMin(DBGrid1->currentRow() + 1, DBGrid1->rowCount() - 1), 1);
    });
    keys_.take(DBGrid4, {Qt::Key_Escape}, [this] { closeHistory(); });
    keys_.take(APes, {Qt::Key_Escape}, [this] { DBGrid4->setFocus(); });
    keys_.take(APes, enter, [this] { SpeedButton89->setFocus(); });
    // the stored fields: where Esc goes other than back, "Cálculo" on Enter, the F2 lists
    keys_.take(CodTra, {Qt::Key_Escape}, [this] { ObsPed->setFocus(); });
    keys_.take(CondicaoPagamentoFinal, {Qt::Key_Escape}, [this] {
        (ForPag->isEnabled() ? static_cast<QWidget*>(ForPag) : Frete)->setFocus();
    });
    keys_.take(ForPag, {Qt::Key_Escape}, [this] { PerComVen->setFocus(); });
    keys_.take(CalPedido, enter, [this] { CalPedidoClick(); });
    keys_.take(CodTra, {Qt::Key_F2}, [this] { carrierLookup(false); });
    keys_.take(CodTraRed, {Qt::Key_F2}, [this] { carrierLookup(true); });
    keys_.take(Frete, {Qt::Key_F2}, [this] { ShowFreightLookup(); });
    keys_.take(ForPag, {Qt::Key_F2}, [this] { ShowPaymentFormLookup(); });
    keys_.take(CondicaoPagamentoFinal, {Qt::Key_F2}, [this] { emit finalConditionListRequested(); });
}

void OrderFinishPage::SpeedButton38Click()
{
    markPending();
    emit finalConditionListRequested();
}

void OrderFinishPage::ShowFreightLookup()
{
    emit choiceListRequested(10);
}

void OrderFinishPage::ShowPaymentFormLookup()
{
    markPending();
    emit choiceListRequested(11);
}

bool OrderFinishPage::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* field = qobject_cast<QWidget*>(watched);
    // an editable combo's line edit stands for its box
    if (auto* le = qobject_cast<QLineEdit*>(watched))
        if (auto* c = qobject_cast<QComboBox*>(le->parentWidget()); c && (c == Frete || c == ForPag))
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
            if (field == ObsPed)
                emit noteEntered();
            enter(field);
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            break;
        if (field == ObsPed) {
            // stored once the focus has settled, ahead of a pressed button's click
            QPointer<OrderFinishPage> self(this);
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
        if (!order_.contains(field) && field != PerNf)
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
                if (!f)
                    return true;
                leave(f);
                QWidget* now = QApplication::focusWidget();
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

void OrderFinishPage::loadFromOrder()
{
    if (order() == 0)
        return;
    try {
        const auto stored = store_.stored(order());
        if (!stored)
            return;
        const auto txt = [](const QString& v) {
            const QString s = v.trimmed();
            return s == QLatin1String(".") || s == QLatin1String("..") ? QString() : s;
        };
        Frete->setEditText(txt(stored->frete));
        const int red = stored->redespache;
        CodTraRed->setText(red ? QString::number(red) : QString());
        if (red)
            LTraRed->setText(store_.carrierName(red).value_or(QString()));
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        PerComRep->setText(br.toString(stored->perComRep, 'g', 10));
        PerComVen->setText(br.toString(stored->perComVen, 'g', 10));
        ForPag->setEditText(txt(stored->formaPagamento));
        const int tra = CodTra->text().toInt();
        LTra->setText(tra ? store_.carrierName(tra).value_or(QString()) : QString());
        ShowAverageDiscount();
    } catch (const DbError&) {
    }
}

void OrderFinishPage::clear()
{
    for (QLineEdit* e : {CodTraRed, PerComRep, PerComVen, DesTra})
        e->clear();
    for (QLabel* l : {LTra, LTraRed, LTotPed, LTodDes})
        l->clear();
    emit averageDiscountShown(QString());
    LTotPcs->setText(QStringLiteral("0"));
    Frete->setEditText(QString());
    ForPag->setEditText(QString());
    PolVen->setChecked(false);
    for (QFrame* p : {TelaPerMulFin, PanPerPDPF, TelRatCom, TelHis})
        p->hide();
}

// ---- "Cálculo" and its outputs ----

void OrderFinishPage::ShowAverageDiscount()
{
    try {
        emit averageDiscountShown(store_.averageDiscountText(order()));
    } catch (const DbError&) {
        emit averageDiscountShown(QStringLiteral("(Dsc.m.p.: 0,00 %)"));
    }
}

void OrderFinishPage::CalPedidoClick()
{
    if (order() == 0 || company() == 0)
        return;
    if (!kind_.finish.policyChecks) {
        calculateWithCompanyChecks();
        return;
    }
    CalculationRequest req;
    req.order = order();
    req.company = company();
    const FinishOrderView v = view();
    req.finalCondition = CondicaoPagamentoFinal->text();
    req.headerCondition = v.headerCondition;
    req.carrier = CodTra->text();
    req.programmingDate = v.programmingDate;
    req.noPolicy = PolVen->isChecked();
    req.note = ObsPed->toPlainText();
    req.par = ParString(v.par);
    CalculationHooks hooks;
    hooks.preview = [this] { emit previewRequested(); };
    hooks.pdfCopy = [this] { CopPdfClick(); };
    hooks.calculated = [this](const CalculateOrderOutcome& c) {
        emit orderCalculated();
        // the header shows what was stored before any preview reads it
        if (c.stored)
            emit totalsStored(c.result.value, c.result.quantity, c.result.totDes);
    };
    const OrderCalculate::Outcome run = OrderCalculate(*DMTab).normal(req, hooks);
    if (!run.ran) {
        ShowMessageForm(run.message);
        return;
    }
    const CalculationOutcome& out = run.normal;
    emit companyOptionsRead(out.parEmp);
    finalConditions = out.finalConditions;
    using F = CalculationOutcome::Focus;
    if (out.refused) {
        (out.focus == F::ObsPed ? static_cast<QWidget*>(ObsPed) : CondicaoPagamentoFinal)->setFocus();
        return;
    }
    // the boxes follow the company's options, storing nothing
    emit optionBoxesRefresh();
    if (out.calculated)
        emit averageDiscountShown(out.averageDiscount);
    LTotPcs->setText(out.pieces);
}

void OrderFinishPage::calculateWithCompanyChecks()
{
    // the field being edited is left, and stored, first
    ObsPed->setFocus();
    KindCalculation::Request req;
    req.number = order();
    req.note = ObsPed->toPlainText();
    const FinishOrderView v = view();
    req.headerCondition = v.headerCondition;
    req.carrier = CodTra->text();
    req.par = ParString(v.par);
    // a long document shows the strip moving between its rows
    constexpr int kLongDocument = 200;
    std::optional<ProgressScope> busy;
    req.progress = [&](int done, int total) {
        if (total < kLongDocument)
            return;
        if (!busy)
            busy.emplace(window(), Progresso);
        Progresso->advance();
        if (done == total)
            busy.reset(); // stored: the window is the user's again before the closing message
    };
    KindCalculation::Hooks hooks;
    hooks.calculated = [this, &busy](const KindCalculation::Full& full) {
        busy.reset();
        // no longer pending only now that the totals are stored
        emit orderCalculated();
        const OrderCalcResult& r = full.run.result;
        showTotals(r.value, r.quantity, r.totDes);
        emit averageDiscountShown(full.averageDiscount);
    };
    hooks.preview = [this] { emit previewRequested(); };
    const KindCalculation::Outcome out = KindCalculation::run(*DMTab, kind_, req, hooks);
    busy.reset();
    using F = KindCalculation::Outcome::Focus;
    if (out.refused) {
        (out.focus == F::CodTra ? static_cast<QWidget*>(CodTra) : CondicaoPagamentoFinal)->setFocus();
        return;
    }
    if (!out.message.isEmpty()) {
        ShowMessageForm(out.message);
        return;
    }
    if (out.calculated)
        LTotPcs->setText(out.pieces);
}

void OrderFinishPage::outputsChanged()
{
    if (host_)
        SpeedButton50->setEnabled(
            host_->outputs().of(kind_.finish.historyYears > 0 ? kind_ : SalesDocumentKind::order()).prints());
}

void OrderFinishPage::CopPdfClick() { emit pdfCopyRequested(); }

// ---- order-wide discounts ----

// The rows of an order-wide discount list in its grid, the last one current; false when none.
bool OrderFinishPage::fillDiscountGrid(QTableWidget* grid, const std::function<QList<OrderWideDiscount>()>& read)
{
    grid->setRowCount(0);
    try {
        const auto rows = read();
        grid->setRowCount(int(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            grid->setItem(i, 0, new QTableWidgetItem(QString::number(rows[i].key)));
            grid->setItem(i, 1, new QTableWidgetItem(finishPercentText(rows[i].percent)));
        }
        if (!rows.isEmpty())
            grid->setCurrentCell(int(rows.size()) - 1, 0);
        return !rows.isEmpty();
    } catch (const DbError&) {
        return true;
    }
}

// The percentage typed in `field` added to an order-wide list; the field keeps the focus.
void OrderFinishPage::addTypedDiscount(QLineEdit* field, const std::function<void(Money)>& add,
                                       const std::function<void()>& refresh)
{
    if (field->text().trimmed().isEmpty() || order() == 0) {
        field->setFocus();
        return;
    }
    // a discount is a number from 0 to 100: anything else is said and nothing stored
    if (const QString bad = OrderArith::percentRefusal(field->text()); !bad.isEmpty()) {
        ShowMessageForm(bad);
        field->setFocus();
        return;
    }
    const Money p = *OrderArith::parseTyped(field->text());
    changeOrderWide([&] { add(p); });
    refresh();
    field->setFocus();
}

// The grid's current row deleted from its order-wide list.
void OrderFinishPage::deleteCurrentDiscount(QTableWidget* grid, const std::function<void(int)>& remove,
                                            const std::function<void()>& refresh)
{
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 0))
        return;
    changeOrderWide([&] { remove(grid->item(r, 0)->text().toInt()); });
    refresh();
}

void OrderFinishPage::refreshFinalGrid()
{
    if (!fillDiscountGrid(GridPerMulFin, [this] { return discounts_.finalList(order()); }))
        ConPerMul = 0;
}

void OrderFinishPage::addFinalDiscount()
{
    addTypedDiscount(PerMulFin, [this](Money p) { discounts_.addFinal(order(), p); }, [this] { refreshFinalGrid(); });
}

void OrderFinishPage::deleteFinalDiscount()
{
    deleteCurrentDiscount(GridPerMulFin, [this](int key) { discounts_.removeFinal(order(), key); },
                          [this] { refreshFinalGrid(); });
}

void OrderFinishPage::openInvoicedShare()
{
    Money share;
    try {
        share = discounts_.share(order());
    } catch (const DbError&) {
    }
    if (!share.isZero()) {
        const auto cap = OrderWideDiscounts::shareCaptions(share, 3);
        BitBtn1->setText(cap.first);
        BitBtn2->setText(cap.second);
    }
    PerNf->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(share.toDouble(), 'g', 10));
    PanDesNF->hide();
    showInView(PanPerPDPF, ObsPed->mapTo(PanPerPDPF->parentWidget(), QPoint(0, 0)).x());
    PerNf->setFocus();
}

void OrderFinishPage::showInView(QFrame* panel, int x)
{
    // over the fields' visible part, a little below its top
    QWidget* page = panel->parentWidget();
    const QWidget* fields = nullptr;
    int top = 6;
    if (auto* inside = page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
        fields = inside->viewport();
        top += fields->mapTo(page, QPoint(0, 0)).y();
    }
    FloatingPanel::open(panel, {x, top}, nullptr, fields);
}

void OrderFinishPage::chooseShareKind(int tipo)
{
    TipoPDPF = tipo;
    PanDesNF->show();
    PerNfLan->setFocus();
    refreshShareGrid();
}

void OrderFinishPage::refreshShareGrid()
{
    fillDiscountGrid(DBGrid8, [this] { return discounts_.shareList(order(), TipoPDPF); });
}

void OrderFinishPage::addShareDiscount()
{
    addTypedDiscount(PerNfLan, [this](Money p) { discounts_.addShare(order(), TipoPDPF, p); },
                     [this] { refreshShareGrid(); });
}

void OrderFinishPage::deleteShareDiscount()
{
    deleteCurrentDiscount(DBGrid8, [this](int key) { discounts_.removeShare(order(), key); },
                          [this] { refreshShareGrid(); });
}

// ---- commission split ----

void OrderFinishPage::openCommissionSplit()
{
    try {
        shares_ = split_.load(order());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    DBGrid1->setRowCount(int(shares_.size()));
    for (int i = 0; i < shares_.size(); ++i) {
        auto* label = new QTableWidgetItem(shares_[i].label);
        label->setFlags(label->flags() & ~Qt::ItemIsEditable);
        DBGrid1->setItem(i, 0, label);
        DBGrid1->setItem(i, 1, new QTableWidgetItem(finishPercentText(shares_[i].percent)));
    }
    FloatingPanel::open(TelRatCom, PerComRep->mapTo(TelRatCom->parentWidget(), QPoint(20, 0)), DBGrid1);
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 1);
}

void OrderFinishPage::closeCommissionSplit()
{
    TelRatCom->hide();
    for (int i = 0; i < shares_.size() && i < DBGrid1->rowCount(); ++i)
        shares_[i].percent = DBGrid1->item(i, 1) ? OrderFinishStore::typedNumber(DBGrid1->item(i, 1)->text()) : Money();
    try {
        split_.store(order(), shares_);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    ObsPed->setFocus();
}

// ---- history ----

void OrderFinishPage::openHistory()
{
    const bool ownKind = kind_.finish.historyYears > 0;
    if (ownKind)
        AnosAtras = kind_.finish.historyYears;
    APes->setText(QString::number(AnosAtras));
    APes->setVisible(!ownKind);
    SpeedButton89->setVisible(!ownKind);
    markPending();
    try {
        // the customer's orders (the document shown left out only when it is one of them), or the
        // kind's own documents
        const SalesDocumentKind& listed = ownKind ? kind_ : SalesDocumentKind::order();
        history_ = CustomerOrderHistory(*DMTab, listed)
                       .search(ownKind || kind_.finish.historyHoldsShown ? order() : 0, view().shown.customer, company(),
                               AnosAtras, QDate::currentDate());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    DBGrid4->setRowCount(int(history_.size()));
    for (int i = 0; i < history_.size(); ++i) {
        const auto& h = history_[i];
        const QStringList cells{QString::number(h.pedido), h.dataPedido.toString(QStringLiteral("dd/MM/yyyy")),
                                h.condicaoPagamento, h.valPed ? br.toString(h.valPed->toDouble(), 'f', 2) : QString(),
                                h.transp, h.frete, h.dataEntrega, h.desMul, h.formaPagamento};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid4->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    FloatingPanel::open(TelHis, {0, 0}, DBGrid4);
    if (!history_.isEmpty())
        DBGrid4->setCurrentCell(0, 0);
}

void OrderFinishPage::closeHistory()
{
    TelHis->hide();
    DBMemo1->clear();
    ObsPed->setFocus();
}

const CustomerOrderHistory::Row* OrderFinishPage::historyRow(int r) const
{
    return r >= 0 && r < history_.size() ? &history_[r] : nullptr;
}

void OrderFinishPage::transferCondition()
{
    const CustomerOrderHistory::Row* h = historyRow(DBGrid4->currentRow());
    if (!h)
        return;
    emit conditionTaken(h->condicaoPagamento);
    CondicaoPagamentoFinal->setText(h->condicaoPagamento);
    ForPag->setEditText(h->formaPagamento);
    try {
        store_.store(order(), {{FinishColumn::CondicaoPagamento, CondicaoPagamentoFinal->text()},
                               {FinishColumn::FormaPagamento, ForPag->currentText()}});
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void OrderFinishPage::transferNote()
{
    const CustomerOrderHistory::Row* h = historyRow(DBGrid4->currentRow());
    if (!h)
        return;
    ObsPed->setPlainText(h->observacao);
    try {
        store_.saveNote(order(), ObsPed->toPlainText());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void OrderFinishPage::transferCarrier()
{
    const CustomerOrderHistory::Row* h = historyRow(DBGrid4->currentRow());
    if (!h)
        return;
    CodTra->setText(QString::number(h->codTra));
    Frete->setEditText(h->frete);
    try {
        store_.store(order(), {{FinishColumn::CodigoTransportadora, h->codTra},
                               {FinishColumn::Frete, h->frete.isEmpty() ? QStringLiteral(".") : h->frete}});
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    LTra->setText(h->transp);
}

