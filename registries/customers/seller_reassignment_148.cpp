/*
 * Drives the bulk seller changes from two windows that share one base for their code fields. The
 * base records each field with its kind and name label and watches it through an event filter:
 * entering clears the name and reloads the look-up list, F2 opens the look-up, and leaving checks
 * the code. The run buttons read the field texts again, switch themselves off, call the rules with
 * a step that advances the progress strip, and end with either the database error or the done
 * message.
 */
#include "registries/customers/seller_reassignment_148.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "registries/cities_store.h"
#include "registries/registry_lists_store.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"
#include "ui/registry_fields.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kNoSeller = QStringLiteral("Vendedor não estabelecido");
const QString kDone = QStringLiteral("PROCESSO EFETIVADO!!");

}

// The rules keep a reference to *DMTab, so the data module must exist before a window is built and
// must outlive it.
SellerFieldsWindow::SellerFieldsWindow(QWidget* parent) : StyledWindow(parent), rules_(*DMTab)
{
    setWindowTitle(QStringLiteral("KalumetQuib"));
}

QWidget* SellerFieldsWindow::codeField(QWidget* parent, const QString& name, Kind kind, QLineEdit*& field,
                                       QLabel*& label)
{
    RegistryFields::CodeRowParts parts;
    parts.fieldInRow = true;
    parts.name = "";
    const RegistryFields::CodeRow row = RegistryFields::codeRow(parent, RegistryFields::digitsEdit(parent, name, 6), parts);
    QLineEdit* f = row.field;
    field = f;
    label = row.name;
    // The event filter and the look-up find a field's kind and label through this entry; a field
    // that is not registered here is ignored by the filter.
    fields_.insert(f, {kind, row.name});
    // Shown until the field is first entered, which clears the label.
    row.name->setText(kNoSeller);
    f->installEventFilter(this);
    // Captures the local pointer by value, because `field` is a reference parameter that is gone
    // when the button is clicked.
    connect(row.f2, &QPushButton::clicked, this, [this, f] { lookup(f); });
    return row.row;
}

bool SellerFieldsWindow::checkCode(QLineEdit* field)
{
    const CodeField cf = fields_.value(field);
    // Blank is turned into 0, and 0 passes with no query and no name, so a field can be left
    // without choosing a code.
    if (field->text().isEmpty())
        field->setText(QStringLiteral("0"));
    const int code = field->text().toInt();
    if (code == 0)
        return true;
    std::optional<QString> name;
    try {
        name = cf.kind == Kind::Seller ? rules_.sellerName(code) : rules_.regionName(code);
    } catch (const DbError& e) {
        // A failed query also returns false, but unlike an unknown code it does not pull the focus
        // back to the field.
        ShowMessageForm(e.logged());
        return false;
    }
    if (name) {
        cf.label->setText(*name);
        return true;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste"));
    field->setFocus(Qt::OtherFocusReason);
    return false;
}

// Opens the list window for the field's kind and takes the choice from the row on which the shared
// query stands afterwards. Nothing may reopen or move that query between the modal call and the
// read.
void SellerFieldsWindow::lookup(QLineEdit* field)
{
    const CodeField cf = fields_.value(field);
    if (cf.kind == Kind::Seller) {
        windowRegistry().showModal(QStringLiteral("TRepForDet009"));
        SharedQuery& q = DMTab->Q(QStringLiteral("QVen"));
        // Without a row the seller field falls to "0", whereas the region field below keeps the
        // text it had.
        field->setText(q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull()
                           ? QString::number(q.integer(QStringLiteral("CODIGO")))
                           : QStringLiteral("0"));
        // Setting the text from code does not move the focus, so the name is fetched here instead
        // of waiting for the leave check.
        if (field->text() != QLatin1String("0"))
            checkCode(field);
    } else {
        windowRegistry().showModal(QStringLiteral("TRepForDet011"));
        SharedQuery& q = DMTab->Q(QStringLiteral("QReg"));
        if (q.hasRow() && !q.value(QStringLiteral("CODIGO")).isNull())
            field->setText(QString::number(q.integer(QStringLiteral("CODIGO"))));
    }
    // Forgets the last key, so the next leave is judged by what is pressed after the look-up.
    Key2 = 0;
    field->setFocus(Qt::OtherFocusReason);
}

std::optional<int> SellerFieldsWindow::runSeller(QLineEdit* field)
{
    const auto code = SellerReassignment::fieldCode(field->text());
    // Only blank text arrives here without a value; the message is shown at this point, so the
    // caller just has to stop.
    if (!code) {
        ShowMessageForm(QStringLiteral("INFORME O VENDEDOR"));
        field->setFocus(Qt::OtherFocusReason);
    }
    return code;
}

bool SellerFieldsWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && fields_.contains(field)) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Remembers the last key pressed in the field, because the focus event that follows
            // does not tell whether Esc caused it.
            Key2 = key;
            if (key == Qt::Key_F2) {
                lookup(field);
                // Consumes F2, so neither the line edit nor the base class sees it.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // A fresh entry starts with no key; otherwise an Esc from an earlier visit would make
            // the next leave skip the check.
            Key2 = 0;
            const CodeField cf = fields_.value(field);
            // The name belongs to the code as it was; checkCode writes it again once the code is
            // found on leaving.
            cf.label->clear();
            // The look-ups list what is stored now; not on coming back from another window,
            // where the look-up's chosen row is still to be read.
            if (!IsWindowSwitch(event)) {
                bestEffort("the look-up list of sellers or regions (the code is checked against the table on leaving)", [&] {
                    if (cf.kind == Kind::Seller)
                        RegistryLists::OpenSellers(*DMTab);
                    else
                        RegistryLists::OpenRegions(*DMTab);
                });
            }
        } else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event)) {
            // Going to another window does not count as leaving, so opening a look-up over a
            // half-typed code does not raise the unknown-code message.
            if (Key2 == Qt::Key_Escape)
                escapedFrom(field);
            else
                checkCode(field);
        }
    }
    // Focus events and all keys but F2 go on to the base class after the handling above.
    return StyledWindow::eventFilter(watched, event);
}

TRepForDet148::TRepForDet148(QWidget* parent) : SellerFieldsWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet148"));
    auto* outer = new QVBoxLayout(this);
    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    outer->addWidget(tela1);
    auto* lay = new QVBoxLayout(tela1);
    lay->addWidget(new QLabel(QStringLiteral("Muda vendedor no cadastro de clientes e ou pedidos  - 148"), tela1));
    buildSellerChange(tela1, lay);
    buildDeactivation(tela1, lay);
    lay->addStretch(1);

    // The fields exist only after both build calls, so the tab order and the connections have to
    // come after them. Tab enters the options at button 0 and goes on from button 2 to the second
    // block.
    setTabOrder(CodigoVendedor, CodigoVendedorPara);
    setTabOrder(CodigoVendedorPara, Op->button(0));
    setTabOrder(Op->button(2), ParaQualVai);
    setTabOrder(ParaQualVai, NumAnosDesativa);
    connect(Executa2, &QPushButton::clicked, this, &TRepForDet148::Executa2Click);
    connect(PelosPedidos, &QPushButton::clicked, this, &TRepForDet148::PelosPedidosClick);
    StyleFormOnCreate();
    WindowConventions& c = conventions();
    // Esc works by block: in the first field of each block it closes the window, and in the second
    // it goes back to the first.
    c.setEscCloses(CodigoVendedor);
    c.setEscTarget(CodigoVendedorPara, CodigoVendedor);
    c.setEnterAction(CodigoVendedorPara, [this] { checkCode(CodigoVendedorPara); });
    c.setEscCloses(ParaQualVai);
    c.setEscTarget(NumAnosDesativa, ParaQualVai);
}

// The two sellers, what to change and "Processa".
void TRepForDet148::buildSellerChange(QWidget* tela1, QVBoxLayout* lay)
{
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Vendedor (De)"),
                 codeField(tela1, QStringLiteral("CodigoVendedor"), Kind::Seller, CodigoVendedor, LV));
    form->addRow(QStringLiteral("Vendedor (Para)"),
                 codeField(tela1, QStringLiteral("CodigoVendedorPara"), Kind::Seller, CodigoVendedorPara, LVPara));
    lay->addLayout(form);
    Op = new QButtonGroup(this);
    lay->addWidget(new QLabel(QStringLiteral("Opção "), tela1));
    const QStringList items{QStringLiteral("Mudar no cadastro de clientes e nos pedidos"),
                            QStringLiteral("Mudar somente no cadastro de cliente"),
                            QStringLiteral("Mudar somente nos pedidos")};
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items.at(i), tela1);
        // The button id is handed to the rules unchanged as the operation, so the order of the
        // captions must follow SellerReassignment::Op: 0 both, 1 customers only, 2 orders only.
        Op->addButton(r, i);
        lay->addWidget(r);
    }
    // With one button checked from the start in an exclusive group, checkedId() cannot be -1 when
    // the run reads it.
    Op->button(1)->setChecked(true);
    Executa2 = new QPushButton(QStringLiteral("Processa"), tela1);
    lay->addWidget(Executa2);
    ActivityIndicator1 = new ProgressStrip(tela1);
    lay->addWidget(ActivityIndicator1);
}

// The deactivation by the last order: the seller of customers without one, the years, "Processa".
void TRepForDet148::buildDeactivation(QWidget* tela1, QVBoxLayout* lay)
{
    auto* form2 = new QFormLayout;
    form2->addRow(QStringLiteral("Qdo. não existe vendedor para qual vai"),
                  codeField(tela1, QStringLiteral("ParaQualVai"), Kind::Seller, ParaQualVai, L2));
    NumAnosDesativa = new QLineEdit(tela1);
    NumAnosDesativa->setObjectName(QStringLiteral("NumAnosDesativa"));
    NumAnosDesativa->setMaxLength(6);
    // textEdited comes only from the user's typing, so the setText inside does not call this
    // handler again. Letters are accepted here, "2a" becoming "2A", and are refused when the run
    // reads the number.
    connect(NumAnosDesativa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            NumAnosDesativa->setText(t.toUpper());
    });
    form2->addRow(QStringLiteral("Nr. anos que o cliente não faz pedido para desativar"), NumAnosDesativa);
    lay->addLayout(form2);
    lay->addWidget(new QLabel(QStringLiteral("Processa de acordo com o ultimo pedido"), tela1));
    PelosPedidos = new QPushButton(QStringLiteral("Processa"), tela1);
    lay->addWidget(PelosPedidos);
    ActivityIndicator2 = new ProgressStrip(tela1);
    lay->addWidget(ActivityIndicator2);
}

// Runs when the focus is already leaving, in place of the code check. CodigoVendedor has no
// branch, so nothing is added for it here.
void TRepForDet148::escapedFrom(QLineEdit* field)
{
    if (field == CodigoVendedorPara)
        CodigoVendedor->setFocus(Qt::OtherFocusReason);
    else if (field == ParaQualVai)
        close();
}

void TRepForDet148::Executa2Click()
{
    // Both sellers are read before anything is switched off, so a refusal can return with the
    // buttons as they were.
    const auto from = runSeller(CodigoVendedor);
    if (!from)
        return;
    const auto to = runSeller(CodigoVendedorPara);
    if (!to)
        return;
    Executa2->setEnabled(false);
    // Both run buttons go off together, so the other run cannot be started while this one is
    // working.
    PelosPedidos->setEnabled(false);
    ActivityIndicator1->start();
    bool ok = true;
    try {
        // The step's argument is a customer code or an order number depending on the phase; only
        // the strip's movement matters here.
        rules_.move(*from, *to, Op->checkedId(), [this](int) { ActivityIndicator1->advance(); });
    } catch (const DbError& e) {
        ok = false;
        ShowMessageForm(e.logged());
    }
    ActivityIndicator1->stop();
    Executa2->setEnabled(true);
    PelosPedidos->setEnabled(true);
    if (ok)
        ShowMessageForm(kDone);
}

void TRepForDet148::PelosPedidosClick()
{
    // Switched off before the input is checked, so every early return below has to switch it on
    // again.
    PelosPedidos->setEnabled(false);
    // Blank or unreadable text gives 0, and that value is what the run uses for customers whose
    // latest order names no existing seller.
    const int fallback = SellerReassignment::fieldCode(ParaQualVai->text()).value_or(0);
    // a count of years that does not read is refused by its caption, never taken for 0
    const QString yearsText = NumAnosDesativa->text().trimmed();
    bool yearsRead = true;
    // Blank leaves yearsRead true and gives 0, so it gets the request for a number of years below;
    // "2A" sets yearsRead to false and gets the unread message with the field's caption.
    const int years = yearsText.isEmpty() ? 0 : yearsText.toInt(&yearsRead);
    if (!yearsRead) {
        ShowMessageForm(Money::unreadMessage(FormWidgets::captionOf(NumAnosDesativa), yearsText));
        NumAnosDesativa->setFocus(Qt::OtherFocusReason);
        PelosPedidos->setEnabled(true);
        return;
    }
    if (years == 0) {
        ShowMessageForm(QStringLiteral("VC DEVE INFORMAR O NUMERO DE ANOS QUE O CLIENTE NÃO COMPRA PRA DESATIVAR"));
        NumAnosDesativa->setFocus(Qt::OtherFocusReason);
        PelosPedidos->setEnabled(true);
        return;
    }
    Executa2->setEnabled(false);
    ActivityIndicator2->start();
    bool ok = true;
    try {
        rules_.reseat(fallback, years, today, [this](int codigo) {
            // The button's caption doubles as a display of the customer just written; it is put
            // back after the run, on failure too.
            PelosPedidos->setText(QString::number(codigo));
            ActivityIndicator2->advance();
        });
    } catch (const DbError& e) {
        ok = false;
        ShowMessageForm(e.logged());
    }
    PelosPedidos->setEnabled(true);
    Executa2->setEnabled(true);
    PelosPedidos->setText(QStringLiteral("Processa"));
    ActivityIndicator2->stop();
    if (ok)
        ShowMessageForm(kDone);
}

TRepForDet159::TRepForDet159(QWidget* parent) : SellerFieldsWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet159"));
    auto* outer = new QVBoxLayout(this);
    auto* tela1 = new QWidget(this);
    tela1->setObjectName(QStringLiteral("Tela1"));
    outer->addWidget(tela1);
    auto* lay = new QVBoxLayout(tela1);
    lay->addWidget(
        new QLabel(QStringLiteral("Associa os clientes de uma região, e ou estado, para um vendedor  - 159"), tela1));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Região"), codeField(tela1, QStringLiteral("CodigoRegiao"), Kind::Region, CodigoRegiao, LV));
    Uf = new QComboBox(tela1);
    Uf->setObjectName(QStringLiteral("Uf"));
    Uf->setEditable(true);
    Uf->addItems(Cities::StateCodes());
    // Adding items to an empty combo box selects the first one, so without this the window would
    // open with a state already chosen. A blank state means no filter by state.
    Uf->setCurrentIndex(-1);
    Uf->setEditText(QString());
    form->addRow(QStringLiteral("Selecione a U.F."), Uf);
    form->addRow(QStringLiteral("Vendedor"),
                 codeField(tela1, QStringLiteral("CodigoVendedorPara"), Kind::Seller, CodigoVendedorPara, LVPara));
    lay->addLayout(form);
    Executa2 = new QPushButton(QStringLiteral("Processa"), tela1);
    lay->addWidget(Executa2);
    ActivityIndicator1 = new ProgressStrip(tela1);
    lay->addWidget(ActivityIndicator1);
    lay->addStretch(1);
    setTabOrder(CodigoRegiao, Uf);
    setTabOrder(Uf, CodigoVendedorPara);
    connect(Executa2, &QPushButton::clicked, this, &TRepForDet159::Executa2Click);
    StyleFormOnCreate();
    WindowConventions& c = conventions();
    c.setEscCloses(CodigoRegiao);
    c.setEscTarget(Uf, CodigoRegiao);
    // From the seller field Esc goes straight to the region, passing over the state.
    c.setEscTarget(CodigoVendedorPara, CodigoRegiao);
    c.setEnterAction(CodigoVendedorPara, [this] { checkCode(CodigoVendedorPara); });
}

// Repeats the Esc target of the seller field; leaving the region field by Esc just skips its
// check.
void TRepForDet159::escapedFrom(QLineEdit* field)
{
    if (field == CodigoVendedorPara)
        CodigoRegiao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet159::Executa2Click()
{
    // The seller is the one required entry; region and state may each stay blank.
    const auto to = runSeller(CodigoVendedorPara);
    if (!to)
        return;
    Executa2->setEnabled(false);
    ActivityIndicator1->start();
    bool ok = true;
    try {
        // A blank or unreadable region becomes 0, which the rule takes as no region. The state
        // goes in exactly as typed or picked, without trimming, and the query compares it in that
        // form.
        rules_.assignByArea(SellerReassignment::fieldCode(CodigoRegiao->text()).value_or(0), Uf->currentText(), *to,
                            [this](int) { ActivityIndicator1->advance(); });
    } catch (const DbError& e) {
        ok = false;
        ShowMessageForm(e.logged());
    }
    ActivityIndicator1->stop();
    Executa2->setEnabled(true);
    if (ok)
        ShowMessageForm(kDone);
}
