/*
 * Runs the seller form on top of the generic registry window, which calls the overrides here to
 * clear, load, check and save. Saving goes through SellerStore, so the record and its password are
 * written together. The event filter follows the document and old-password fields: it remembers
 * the last key pressed in each and runs the exit check when the focus leaves. Those checks inform
 * the user; whether the password changes is settled by the store during the save.
 */
#include "registries/sellers_012.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "registries/registry_lists_store.h"
#include "registries/seller_lookup_009.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "platform/core/shared_routines.h"
#include "ui/user_action.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// The part after the semicolon is the blank character, here a space. A "0" position in a Qt mask
// may stay unfilled, so a half-typed number is still accepted by the field and has to be judged on
// exit.
const QString kCpfMask = QStringLiteral("000.000.000-00; ");
const QString kCnpjMask = CnpjInputMask() + QStringLiteral("; ");
const QString kCepMask = QStringLiteral("00000-000; ");
using RegistryFields::caseEdit;
}

TRepForDet012::TRepForDet012(QWidget* parent)
    : RegistryWindow(SellerStore::Descriptor(), parent), sellers_(*DMTab)
{
    QWidget* p = fieldsPanel();
    Nome = caseEdit(p, QStringLiteral("Nome"), 90);
    addField(QStringLiteral("Nome do Vendedor/Empresa"), Nome);
    Telefone = caseEdit(p, QStringLiteral("Telefone"), 40);
    addField(QStringLiteral("Telefone"), Telefone);
    Celular = caseEdit(p, QStringLiteral("Celular"), 21);
    addField(QStringLiteral("Celular"), Celular);
    Banco = caseEdit(p, QStringLiteral("Banco"), 21);
    addField(QStringLiteral("Banco"), Banco);
    Agencia = caseEdit(p, QStringLiteral("Agencia"), 21);
    addField(QStringLiteral("Agência"), Agencia);
    ContaCorrente = caseEdit(p, QStringLiteral("ContaCorrente"), 21);
    addField(QStringLiteral("Conta Corrente"), ContaCorrente);
    Cnpj = new QLineEdit(p);
    Cnpj->setObjectName(QStringLiteral("Cnpj"));
    // Agrees with cnpjMask_, which starts as false; the two must change together.
    Cnpj->setInputMask(kCpfMask);
    Label14 = new QLabel(QStringLiteral("CNPJ F2 muda form."), p);
    addField(Label14, Cnpj);
    Rg = caseEdit(p, QStringLiteral("Rg"), 21);
    addField(QStringLiteral("RG"), Rg);
    // The comma is admitted beside the digits so that a value such as 5,5 can be typed.
    Comissao = RegistryFields::digitsEdit(p, QStringLiteral("Comissao"), 21, QStringLiteral(","));
    Comissao->setAlignment(Qt::AlignRight);
    addField(QStringLiteral("Comissão de Vendas"), Comissao);
    Email = caseEdit(p, QStringLiteral("Email"), 50, true);
    addField(QStringLiteral("E-mail"), Email);
    Rua = new QLineEdit(p);
    Rua->setMaxLength(40);
    addField(QStringLiteral("Rua,nr,apto,bloco"), Rua);
    Bairro = new QLineEdit(p);
    Bairro->setMaxLength(40);
    addField(QStringLiteral("Bairro"), Bairro);
    Cidade = new QLineEdit(p);
    Cidade->setMaxLength(40);
    addField(QStringLiteral("Cidade"), Cidade);
    Uf = new QLineEdit(p);
    Uf->setMaxLength(2);
    addField(QStringLiteral("U.f."), Uf);
    Cep = new QLineEdit(p);
    Cep->setInputMask(kCepMask);
    addField(QStringLiteral("C.e.p."), Cep);
    Senha = RegistryFields::passwordEdit(p, QStringLiteral("Senha"), 6);
    addField(QStringLiteral("Senha para acesso de dados remotos"), Senha);
    SenhaConfirma = RegistryFields::passwordEdit(p, QStringLiteral("SenhaConfirma"), 6);
    addField(QStringLiteral("Digite a senha antiga (enter permance a mesma)"), SenhaConfirma);
    Complemento = new QPlainTextEdit(p);
    Complemento->setObjectName(QStringLiteral("Complemento"));
    addField(QStringLiteral("Complento"), Complemento);
    finishLayout();

    // The check boxes carry their own captions and go into the form as whole rows after
    // finishLayout, so their place in the tab order is set by hand.
    ConCom = new QCheckBox(QStringLiteral("Liberar a comissão sempre que efetivar a baixa do  pedido"), p);
    AtivadoC = new QCheckBox(QStringLiteral("Desativado"), p);
    ConCom->setObjectName(QStringLiteral("ConCom"));
    AtivadoC->setObjectName(QStringLiteral("AtivadoC"));
    fieldsForm()->addRow(ConCom);
    fieldsForm()->addRow(AtivadoC);
    tabFromSave(ConCom);
    setTabOrder(ConCom, AtivadoC);

    WindowConventions& c = conventions();
    c.watchField(ConCom);
    c.watchField(AtivadoC);
    // Enter never starts a new line in the remarks.
    c.setEnterAction(Complemento, [this] { conventions().focusNextField(Complemento); });
    // These two fields need their last key and their focus changes followed, which the filter of
    // this window does.
    for (QWidget* w : {static_cast<QWidget*>(Cnpj), static_cast<QWidget*>(SenhaConfirma)})
        w->installEventFilter(this);
    // the fields named otherwise than their columns, for the conflict message
    for (auto [column, field] : {std::pair{"RUA", static_cast<QWidget*>(Rua)}, std::pair{"BAIRRO", static_cast<QWidget*>(Bairro)},
                                 std::pair{"CIDADE", static_cast<QWidget*>(Cidade)}, std::pair{"UF", static_cast<QWidget*>(Uf)},
                                 std::pair{"CEP", static_cast<QWidget*>(Cep)}, std::pair{"ATIVADO", static_cast<QWidget*>(AtivadoC)}})
        setColumnField(QLatin1String(column), field);
}

// The flag, the mask and the label change here and nowhere else after construction, so they always
// tell the same story.
void TRepForDet012::setCnpjMask(bool cnpj)
{
    cnpjMask_ = cnpj;
    Cnpj->setInputMask(cnpj ? kCnpjMask : kCpfMask);
    Label14->setText(cnpj ? QStringLiteral("CNPJ F2 muda formato") : QStringLiteral("CNPF F2 muda formato"));
}

// A masked QLineEdit returns its separators even when nothing was typed, so text().isEmpty() would
// not do. Letters count as content too, not digits alone.
bool TRepForDet012::cnpjEmpty() const
{
    for (QChar ch : Cnpj->text())
        if (ch.isLetterOrNumber())
            return false;
    return true;
}

void TRepForDet012::CnpjKeyDown()
{
    if (!cnpjEmpty())
        return;
    // (Qt gives the mask back without its blank: compare the state, not the text.)
    setCnpjMask(!cnpjMask_);
}

// Judges the document when the field is left. Escape skips the check, and so does a field that was
// just refused and has had no key pressed since.
void TRepForDet012::CnpjExit()
{
    if (lastKeyCnpj_ == Qt::Key_Escape || !cnpjArmed_)
        return;
    ErrCgc = 0;
    // displayText brings the mask's punctuation and blanks along; isCpf picks the digits out of
    // it, so "123.456.789-0 " counts ten digits and fails.
    if (SellerStore::isValidDocument(Cnpj->displayText()))
        return;
    ErrCgc = 2;
    ShowMessageForm(QStringLiteral("Cnpj/Cpf inválido"));
    // Disarmed before the focus returns: the user is told once and can then leave with the mouse.
    // Any key pressed in the field arms the check again through eventFilter.
    cnpjArmed_ = false;
    Cnpj->setFocus(Qt::OtherFocusReason);
}

// Only warns. The typed old password is compared once more, with the stored one, in
// SellerStore::savePassword, and that comparison decides.
void TRepForDet012::SenhaConfirmaExit()
{
    if (lastKeyConfirma_ == Qt::Key_Escape)
        return;
    // With no password loaded there is nothing to confirm, so the focus goes straight on to the
    // save button.
    if (SenhaLida.isEmpty()) {
        focusSave();
        return;
    }
    if (SenhaConfirma->text() != SenhaLida)
        ShowMessageForm(QStringLiteral("A senha anterior nao bate - a senha nao será alterada"));
}

bool TRepForDet012::eventFilter(QObject* watched, QEvent* event)
{
    // Switching to another window also takes the focus away, but the user has not left the field;
    // running the exit checks then would raise messages over nothing.
    const bool windowSwitch = event->type() == QEvent::FocusOut && IsWindowSwitch(event);
    if (watched == Cnpj) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            lastKeyCnpj_ = key;
            cnpjArmed_ = true;
            if (key == Qt::Key_F2) {
                CnpjKeyDown();
                // F2 is consumed here, so neither the field nor the base window sees it.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Forgets the key of the previous visit; an old Escape would otherwise skip the check
            // when the field is next left without a key.
            lastKeyCnpj_ = 0;
        } else if (event->type() == QEvent::FocusOut && !windowSwitch) {
            CnpjExit();
        }
    } else if (watched == SenhaConfirma) {
        if (event->type() == QEvent::KeyPress)
            lastKeyConfirma_ = static_cast<QKeyEvent*>(event)->key();
        else if (event->type() == QEvent::FocusIn)
            lastKeyConfirma_ = 0;
        else if (event->type() == QEvent::FocusOut && !windowSwitch)
            SenhaConfirmaExit();
    }
    // Apart from F2, the events handled above still go on to the base window, which has its own
    // work to do with them.
    return RegistryWindow::eventFilter(watched, event);
}

void TRepForDet012::ClearEntryFields()
{
    for (QLineEdit* e : {Nome, Telefone, Celular, Comissao, Banco, Agencia, ContaCorrente, Cnpj, Rg, Rua,
                         Bairro, Cidade, Uf, Email, Cep, Senha, SenhaConfirma})
        e->clear();
    Complemento->clear();
    // The loaded password belongs to the seller just cleared; kept, it would be compared with the
    // old password typed for the next one.
    SenhaLida.clear();
    ConCom->setChecked(false);
    AtivadoC->setChecked(false);
    // A refusal for the previous seller must not let the next one's document pass unchecked.
    cnpjArmed_ = true;
    // Codes are looked for among all sellers, active or not.
    bestEffort("the sellers the code is looked for in (the code field's exit reads them again and says a failure)", [&] {
        RegistryLists::OpenSellersByName(query());
    });
}

// Copies the current row of the shared query into the fields. The order matters in two places: the
// document's mask goes before its text, and the old password is forgotten before the new one is
// read.
void TRepForDet012::LoadRowIntoFields()
{
    SharedQuery& q = query();
    const QString dots = QStringLiteral("..");
    // Set before the password is read below, which looks it up by this code.
    Cod = q.integer(QStringLiteral("CODIGO"));
    AtivadoC->setChecked(q.integer(QStringLiteral("ATIVADO")) == 1);
    Nome->setText(q.text(QStringLiteral("NOME"), dots));
    Telefone->setText(q.text(QStringLiteral("TELEFONE"), dots));
    Celular->setText(q.text(QStringLiteral("CELULAR"), dots));
    Comissao->setText(SellerStore::formatCommission(q.value(QStringLiteral("COMISSAO"))));
    ConCom->setChecked(q.integer(QStringLiteral("CONCOM")) == 1);
    Banco->setText(q.text(QStringLiteral("BANCO"), dots));
    Agencia->setText(q.text(QStringLiteral("AGENCIA"), dots));
    ContaCorrente->setText(q.text(QStringLiteral("CONTACORRENTE"), dots));
    Email->setText(q.text(QStringLiteral("EMAIL"), dots));
    const QString doc = q.text(QStringLiteral("CNPJ"), dots);
    // The mask is chosen before setText, because the text is fitted to whatever mask is in force:
    // the fourteen characters of a CNPJ would be cut by the eleven places of the CPF mask. A
    // document that is neither leaves the mask as it stands.
    if (IsValidCnpj(doc))
        setCnpjMask(true);
    else if (SellerStore::isCpf(doc))
        setCnpjMask(false);
    Cnpj->setText(doc);
    Rg->setText(q.text(QStringLiteral("RG"), dots));
    Rua->setText(q.text(QStringLiteral("RUA"), dots));
    Bairro->setText(q.text(QStringLiteral("BAIRRO"), dots));
    Cidade->setText(q.text(QStringLiteral("CIDADE"), dots));
    Uf->setText(q.text(QStringLiteral("UF"), dots));
    Cep->setText(q.text(QStringLiteral("CEP"), dots));
    Complemento->setPlainText(RegistryStore::noteText(q.value(QStringLiteral("COMPLEMENTO"))));
    // Emptied first, so that a seller without a VENSEN row, or a read that fails, does not show
    // the password of the seller loaded before.
    SenhaLida.clear();
    Senha->clear();
    SenhaConfirma->clear();
    runUserAction([&] {
        if (const auto stored = sellers_.storedPassword(Cod)) {
            SenhaLida = *stored;
            // The field starts with the stored password, so confirming the old one without
            // retyping the new one writes back the same value.
            Senha->setText(*stored); // masked
        }
    });
}

bool TRepForDet012::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({Nome, Telefone, Celular, Banco, Agencia, ContaCorrente, Rg, Rua, Bairro, Cidade, Uf, Email});
    RegistryFields::fillEmpty({Comissao}, QStringLiteral("0"));
    // An empty commission was turned into "0" just above, so what fails here is text that was
    // typed and cannot be read as a number.
    if (!SellerStore::parseCommission(Comissao->text())) {
        ShowMessageForm(Money::unreadMessage(FormWidgets::captionOf(Comissao), Comissao->text()));
        Comissao->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

QVariantMap TRepForDet012::FieldValues()
{
    const std::optional<double> commission = SellerStore::parseCommission(Comissao->text());
    if (!commission) // CheckFieldsBeforeSave refuses it first
        throw DbError(Money::unreadMessage(FormWidgets::captionOf(Comissao), Comissao->text()));
    // The keys are column names of VENDEDOR. SENHA is absent because the password travels
    // separately in SaveRecord. CNPJ and CEP are taken with displayText, so they are stored with
    // the mask's punctuation and a space in each place left open. PERMITEENVIO goes back to 0 at
    // every save.
    return {
        {QStringLiteral("NOME"), Nome->text()},
        {QStringLiteral("TELEFONE"), Telefone->text()},
        {QStringLiteral("CELULAR"), Celular->text()},
        {QStringLiteral("COMISSAO"), *commission},
        {QStringLiteral("BANCO"), Banco->text()},
        {QStringLiteral("AGENCIA"), Agencia->text()},
        {QStringLiteral("CONTACORRENTE"), ContaCorrente->text()},
        {QStringLiteral("CNPJ"), Cnpj->displayText()},
        {QStringLiteral("RG"), Rg->text()},
        {QStringLiteral("RUA"), Rua->text()},
        {QStringLiteral("BAIRRO"), Bairro->text()},
        {QStringLiteral("CIDADE"), Cidade->text()},
        {QStringLiteral("UF"), Uf->text()},
        {QStringLiteral("CEP"), Cep->displayText()},
        {QStringLiteral("EMAIL"), Email->text()},
        {QStringLiteral("CONCOM"), ConCom->isChecked() ? 1 : 0},
        {QStringLiteral("PERMITEENVIO"), 0},
        {QStringLiteral("COMPLEMENTO"), RegistryStore::noteBytes(Complemento->toPlainText())},
        {QStringLiteral("ATIVADO"), AtivadoC->isChecked() ? 1 : 0},
    };
}

int TRepForDet012::SaveRecord(int cod, const QVariantMap& values)
{
    // The record as loaded sits in the window's own store, while the save runs through the one
    // inside sellers_, so it has to be handed over.
    const auto r = sellers_.save(cod, values, {Senha->text(), SenhaConfirma->text()}, &store().loaded());
    // Kept for lastPasswordOutcome, since SaveRecord can return only the code.
    lastPassword_ = r.password;
    return r.code;
}

void TRepForDet012::PrepareLookup(QWidget* lookup)
{
    // Other look-up widgets fail the cast and are left as they are.
    if (auto* l = qobject_cast<TRepForDet009*>(lookup))
        l->Ativado = 1; // deactivated sellers listed too
}
