/*
 * Edits the payment conditions of one company at a time, on top of the generic registry window.
 * The event filter turns focus changes and keys into the enter and exit handlers: the company
 * field picks whose conditions are listed, and the description then decides between a new record
 * and a stored one. Cod carries that decision, 0 meaning new, while lastKey_ lets the company and
 * description exits do nothing after Escape. SaveRecord and DeleteRecord leave a one-shot flag
 * that ClearEntryFields uses to place the focus.
 */
#include "registries/payment_conditions_038.h"

#include "data/db_error.h"
#include "registries/company_reference_panel.h"
#include "registries/company_references.h"
#include "registries/registry_lists_store.h"
#include "ui/form_widgets.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
}

TRepForDet038::TRepForDet038(QWidget* parent)
    : RegistryWindow(PaymentConditionStore::Descriptor(), parent), conditions_(*DMTab)
{
    // The company and the description decide the record: the pattern's code field stays hidden.
    hideCodeField();
    hideLookupButton();

    Rep = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("Rep"), 6);
    addField(QStringLiteral("Codigo da representada"), Rep);
    auto* repRow = new QWidget(fieldsPanel());
    auto* rl = new QHBoxLayout(repRow);
    rl->setContentsMargins(0, 0, 0, 0);
    RepF2 = new QPushButton(QStringLiteral("F2"), repRow);
    // A click on a button without focus leaves the keyboard where it was, so it does not set off
    // RepExit on a half-typed code.
    RepF2->setFocusPolicy(Qt::NoFocus);
    LR = new QLabel(repRow);
    LR->setObjectName(QStringLiteral("LR"));
    rl->addWidget(RepF2);
    rl->addWidget(LR, 1);
    fieldsForm()->addRow(repRow);

    Descricao = new QLineEdit(fieldsPanel());
    Descricao->setObjectName(QStringLiteral("Descricao"));
    Descricao->setMaxLength(60);
    addField(QStringLiteral("Descrição"), Descricao);
    PrazoMedio = new QLineEdit(fieldsPanel());
    PrazoMedio->setObjectName(QStringLiteral("PrazoMedio"));
    PrazoMedio->setMaxLength(90);
    addField(QStringLiteral("Prazo Médio"), PrazoMedio);
    ReferenciaItem = new QLineEdit(fieldsPanel());
    ReferenciaItem->setObjectName(QStringLiteral("ReferenciaItem"));
    ReferenciaItem->setMaxLength(20);
    addField(QStringLiteral("Associa a cond.pgto. a uma tabela"), ReferenciaItem);
    ReferenciaF2 = new QPushButton(QStringLiteral("F2"), fieldsPanel());
    ReferenciaF2->setFocusPolicy(Qt::NoFocus);
    fieldsForm()->addRow(ReferenciaF2);
    PerApl = RegistryFields::digitsEdit(fieldsPanel(), QStringLiteral("PerApl"), 12, QStringLiteral(","));
    addField(QStringLiteral("Percentual a aplicar"), PerApl);
    Tipo = new QComboBox(fieldsPanel());
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->addItems({QStringLiteral("(+)"), QStringLiteral("(-)")});
    Tipo->setCurrentIndex(1);
    Tipo->setToolTip(QStringLiteral("Defina o tipo de reajuste para MAIS (+)  ou para MENOS (-).\n"
                                    "Exemplo: pagamento à vista tem desconto, portanto use o MENOS (-)."));
    addField(QStringLiteral("Forma (+/-)"), Tipo);

    // The price-table references of the company, shown on F2.
    refs_ = CompanyReferencePanel::build(this, this, QStringLiteral("SELECIONAR"), QStringLiteral("CANCELAR"),
                                         [this](bool take) { TakePriceTable(take); });
    TelaCon = refs_.panel;
    GridCon = refs_.list;
    Selecionar = refs_.choose;
    Cancelar = refs_.cancel;

    finishLayout();
    setColumnField(QStringLiteral("TABPRE"), ReferenciaItem);
    conventions().setEscCloses(Rep);
    setListEscTarget(Rep);
    for (QWidget* w : {static_cast<QWidget*>(Rep), static_cast<QWidget*>(Descricao),
                       static_cast<QWidget*>(ReferenciaItem), static_cast<QWidget*>(PerApl),
                       static_cast<QWidget*>(GridCon)})
        w->installEventFilter(this);
    connect(RepF2, &QPushButton::clicked, this, &TRepForDet038::ChooseCompany);
    connect(ReferenciaF2, &QPushButton::clicked, this, &TRepForDet038::BuildPriceTableList);
    tintListOnFocus();
}

void TRepForDet038::showEvent(QShowEvent* event)
{
    // Sampled before the base handler runs, so nothing it does to JaFez can change the answer used
    // below.
    const bool first = JaFez == 0;
    RegistryWindow::showEvent(event);
    if (first)
        Rep->setFocus(Qt::OtherFocusReason);
    // When the window is not active yet, setFocus gives no immediate focus and the filter sees no
    // FocusIn. The reset is then called directly; with the focus in place it has already run
    // through eventFilter.
    if (first && !Rep->hasFocus())
        RepEnter();
}

// Puts the form back to its start: the conditions of all companies are listed and no record is
// loaded. A database error is only reported, so the fields are cleared in that case too.
void TRepForDet038::RepEnter()
{
    try {
        RegistryLists::OpenCompanies(*DMTab);
        conditions_.listAll();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList();
    // Must precede ClearEntryFields, which derives the code text from Cod and would otherwise show
    // the previous record's number instead of INC.
    Cod = 0;
    Rep->clear();
    LR->clear();
    ReferenciaItem->clear();
    ClearEntryFields();
}

// A blank field counts as 0, and 0 means choosing from the list: the focus goes there and CodRep
// keeps its value. With 12 typed, company 12 is opened, its name goes to LR, CodRep becomes 12 and
// its conditions are listed.
void TRepForDet038::RepExit()
{
    if (lastKey_ == Qt::Key_Escape)
        return;
    if (Rep->text().trimmed().isEmpty())
        Rep->setText(QStringLiteral("0"));
    const int code = Rep->text().trimmed().toInt();
    try {
        if (code == 0) {
            RegistryLists::OpenCompanies(*DMTab);
            focusList();
            return;
        }
        SharedQuery& rep = RegistryLists::OpenCompany(*DMTab, code);
        if (rep.hasRow())
            LR->setText(rep.text(QStringLiteral("NOME")));
        else
            ShowMessageForm(QStringLiteral("Registro Inexiste")); // its stored conditions are listed all the same
        // Reached with or without a company row, but not when opening the company threw; CodRep
        // then still names the earlier company, and BuildPriceTableList works from it.
        CodRep = code;
        conditions_.listCompany(code);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList();
}

void TRepForDet038::ChooseCompany()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet023"));
    // The choice is read from the shared query's current row before the focus moves, because
    // RepEnter runs its own company query.
    const QVariant code = DMTab->Q(QStringLiteral("QRep")).value(QStringLiteral("CODIGO"));
    // The focus has to come first: if it was elsewhere, it triggers RepEnter, which clears this
    // field and would wipe a code written earlier.
    Rep->setFocus(Qt::OtherFocusReason);
    Rep->setText(code.isNull() ? QString() : QString::number(code.toInt()));
}

// Narrows the list to the company typed, but only for a new entry. With a record loaded the list
// is left alone, so its current row stays the one being edited.
void TRepForDet038::DescricaoEnter()
{
    if (Cod != 0)
        return;
    try {
        conditions_.listCompany(Rep->text().trimmed().toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    refreshList();
}

void TRepForDet038::DescricaoExit()
{
    if (lastKey_ == Qt::Key_Escape)
        return;
    // Each exit decides afresh. If record 7 is loaded and its description is changed to one the
    // company does not have, Cod stays 0 and the entry counts as new rather than as a renamed 7.
    Cod = 0;
    setCodeText(QStringLiteral("INC"));
    const std::optional<PaymentConditionStore::Condition> c =
        conditions_.findByDescription(Rep->text().trimmed().toInt(), Descricao->text());
    if (!c)
        return; // a description the company does not have: a new condition
    // Only the presence of c matters here; the field values come through the base class, not from
    // c.
    loadRecordIntoFields(); // the condition as shown: a change is saved against it
    refreshList();
    PrazoMedio->setFocus(Qt::OtherFocusReason);
}

void TRepForDet038::PerAplExit()
{
    // a text that is no number is kept as typed and refused by its caption, never shown as 0,00
    if (const std::optional<Money> m = PaymentConditionStore::parsePercent(PerApl->text()))
        PerApl->setText(PaymentConditionStore::formatPercent(*m));
    else
        ShowMessageForm(Money::unreadMessage(FormWidgets::captionOf(PerApl), PerApl->text()));
}

// Without a current row only Cod is reset; the texts already in the fields stay.
void TRepForDet038::LoadRowIntoFields()
{
    const std::optional<PaymentConditionStore::Condition> c = conditions_.current();
    if (!c) {
        Cod = 0;
        return;
    }
    Cod = c->codigo;
    setCodeText(QString::number(Cod));
    Rep->setText(QString::number(c->rep));
    Descricao->setText(c->descricao);
    PrazoMedio->setText(c->prazoMedio);
    PerApl->setText(PaymentConditionStore::formatPercent(c->perApl));
    // findText gives -1 for a stored value that is neither of the two items, and the selection is
    // then not touched.
    const int t = Tipo->findText(c->tipo);
    if (t >= 0)
        Tipo->setCurrentIndex(t);
    ReferenciaItem->setText(c->tabPre);
}

// Company, name and price table are not cleared here; RepEnter does that itself. After a save the
// user can therefore go on with another condition of the same company.
void TRepForDet038::ClearEntryFields()
{
    // Reached on entering the company field, and through the pattern after a save or deletion.
    setCodeText(Cod == 0 ? QStringLiteral("INC") : QString::number(Cod));
    Descricao->clear();
    PrazoMedio->clear();
    PerApl->clear();
    Tipo->setCurrentIndex(0);
    if (afterSave_) {
        // Dropped before the focus moves, since setFocus runs the focus handlers at once. Being
        // one-shot, the flag cannot redirect the focus on a later clearing.
        afterSave_ = false;
        Descricao->setFocus(Qt::OtherFocusReason);
    } else if (afterDelete_) {
        afterDelete_ = false;
        setCodeText(QStringLiteral("INC"));
        focusList();
    }
}

PaymentConditionStore::Condition TRepForDet038::fromFields() const
{
    PaymentConditionStore::Condition c;
    c.rep = Rep->text().trimmed().toInt();
    c.codigo = Cod;
    c.descricao = Descricao->text();
    c.prazoMedio = PrazoMedio->text();
    const std::optional<Money> perApl = PaymentConditionStore::parsePercent(PerApl->text());
    // Throwing keeps FieldValues and SaveRecord from going on with a made-up amount in place of
    // the unread text.
    if (!perApl) // CheckFieldsBeforeSave refuses it first
        throw DbError(Money::unreadMessage(FormWidgets::captionOf(PerApl), PerApl->text()));
    c.perApl = *perApl;
    c.tipo = Tipo->currentText();
    c.tabPre = ReferenciaItem->text();
    return c;
}

bool TRepForDet038::CheckFieldsBeforeSave()
{
    if (Rep->text().trimmed().isEmpty()) {
        Rep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Has to be tested before fromFields is called below, as that throws on the same text; here
    // the user gets a message and the focus instead.
    if (!PaymentConditionStore::parsePercent(PerApl->text())) {
        ShowMessageForm(Money::unreadMessage(FormWidgets::captionOf(PerApl), PerApl->text()));
        PerApl->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The defaults are written back into the fields because SaveRecord reads them again through
    // fromFields, without applying withDefaults itself. The user also sees the completed values.
    const PaymentConditionStore::Condition c = PaymentConditionStore::withDefaults(fromFields());
    Descricao->setText(c.descricao);
    PrazoMedio->setText(c.prazoMedio);
    if (PerApl->text().trimmed().isEmpty())
        PerApl->setText(QStringLiteral("0"));
    ReferenciaItem->setText(c.tabPre);
    return true;
}

QVariantMap TRepForDet038::FieldValues() { return PaymentConditionStore::values(PaymentConditionStore::withDefaults(fromFields())); }

// The record is rebuilt from the fields and the map is ignored; the code passed in replaces Cod.
// If save throws, neither the scope nor afterSave_ changes, so the next clearing is not taken for
// one after a save.
int TRepForDet038::SaveRecord(int cod, const QVariantMap&)
{
    PaymentConditionStore::Condition c = fromFields();
    c.codigo = cod;
    const int saved = conditions_.save(c, &store().loaded());
    store().setScope({{QStringLiteral("REP"), c.rep}});
    afterSave_ = true;
    return saved;
}

void TRepForDet038::DeleteRecord(int code)
{
    // The company comes from the current row, not from the field, since the list can hold rows of
    // several companies after RepEnter. It is read before the removal, while that row is still
    // there.
    const int rep = query().integer(QStringLiteral("REP"), 0);
    conditions_.remove(rep, code);
    store().setScope({{QStringLiteral("REP"), Rep->text().trimmed().toInt()}});
    Cod = 0;
    afterDelete_ = true;
}

// Uses CodRep, the company RepExit last took, not the text in the field. If the rebuild fails, the
// method returns before the panel appears, so no choice is offered from an incomplete list.
void TRepForDet038::BuildPriceTableList()
{
    try {
        RebuildCompanyReferences(*DMTab, CodRep);
    } catch (const DbError& e) {
        ShowMessageForm(e.message());
        return;
    }
    // The panel sits 50 pixels above the fields but never above the top edge: a fields panel at y
    // 120 gives 70, one at y 30 gives 0 instead of -20.
    refs_.showAt(QPoint(fieldsPanel()->x(), qMax(0, fieldsPanel()->y() - 50)));
}

void TRepForDet038::TakePriceTable(bool take)
{
    if (take)
        ReferenciaItem->setText(CompanyReferencePanel::chosen(QString()));
    // Hidden before the focus is set, because Qt passes the focus on by itself when a focused
    // widget disappears. After a refusal the reference text is unchanged.
    TelaCon->hide();
    ReferenciaItem->setFocus(Qt::OtherFocusReason);
}

bool TRepForDet038::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Remembered before the key is handled further, so that the exit handler knows of an
        // Escape when the focus then leaves.
        if (watched == Rep || watched == Descricao || watched == ReferenciaItem || watched == PerApl)
            lastKey_ = key;
        if (watched == Rep && key == Qt::Key_F2) {
            ChooseCompany();
            return true;
        }
        if (watched == ReferenciaItem && key == Qt::Key_F2) {
            BuildPriceTableList();
            return true;
        }
        if (watched == GridCon && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
            TakePriceTable(key != Qt::Key_Escape);
            return true;
        }
    } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // Changing to another window and back is neither an exit nor an entry; otherwise returning
        // to the company field would run RepEnter and erase the form.
        if (IsWindowSwitch(event))
            return RegistryWindow::eventFilter(watched, event);
        if (type == QEvent::FocusIn) {
            // Qt sends FocusOut to the old field before FocusIn to the new one, so the exit
            // handler has already read the key. Resetting it here stops an Escape in one field
            // from silencing the exit of the next.
            lastKey_ = 0;
            if (watched == Rep)
                RepEnter();
            else if (watched == Descricao)
                DescricaoEnter();
        } else {
            if (watched == Rep)
                RepExit();
            else if (watched == Descricao)
                DescricaoExit();
            else if (watched == PerApl)
                PerAplExit();
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}
