/*
 * The supplier registration window: it builds the fields over the general registry window and
 * moves values between them, the shared query and the store. A row is loaded from the query into
 * the edits, and on saving the edits are checked and gathered into a map keyed by column name. An
 * address can also arrive from the postal code panel, which reports its choice by signal. Clicking
 * a list title reopens the supplier query in another order and refreshes the list.
 */
#include "finance/payables/suppliers_138.h"

#include "data/db_error.h"
#include "data/session.h"
#include "finance/payables/payables_store.h"
#include "platform/core/shared_routines.h"
#include "registries/postal_code_panel.h"
#include "ui/leave_check.h"
#include "ui/lookup_list_model.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The length comes from the same SupplierStore::width that the check before saving uses, so a
// changed column width reaches both without edits here.
QLineEdit* columnEdit(QWidget* p, const char* name, const char* column, bool lower = false)
{
    return RegistryFields::caseEdit(p, QLatin1String(name), SupplierStore::width(QLatin1String(column)), lower);
}
}

TRepForDet138::TRepForDet138(QWidget* parent) : RegistryWindow(SupplierStore::Descriptor(), parent)
{
    QWidget* p = fieldsPanel();
    Descricao = columnEdit(p, "Descricao", "DESCRICAO");
    Cnpj = new QLineEdit(p);
    Cnpj->setObjectName(QStringLiteral("Cnpj"));
    // The character after the semicolon is the mask's blank, so positions not yet typed show as
    // spaces. FieldValues relies on this when it reads the displayed text.
    Cnpj->setInputMask(CnpjInputMask() + QStringLiteral("; "));
    IE = columnEdit(p, "IE", "IE");
    Contato = columnEdit(p, "Contato", "CONTATO");
    Fone = columnEdit(p, "Fone", "FONE");
    Email = columnEdit(p, "Email", "EMAIL", true);
    Endereco = columnEdit(p, "Endereco", "ENDERECO");
    Numero = columnEdit(p, "Numero", "NUMERO");
    Complemento = columnEdit(p, "Complemento", "COMPLEMENTO");
    Bairro = columnEdit(p, "Bairro", "BAIRRO");
    Cidade = columnEdit(p, "Cidade", "CIDADE");
    Uf = columnEdit(p, "Uf", "UF");
    Cep = new QLineEdit(p);
    Cep->setObjectName(QStringLiteral("Cep"));
    Cep->setInputMask(QStringLiteral("99999-999; "));
    // The notes get no length: OBS is not among the columns that PrepareSupplierFields measures.
    Obs = new QPlainTextEdit(p);
    Obs->setObjectName(QStringLiteral("Obs"));
    Obs->setMaximumHeight(90);

    addField(QStringLiteral("Nome "), Descricao);
    addField(QStringLiteral("Cnpj"), Cnpj);
    addField(QStringLiteral("i.E."), IE);
    addField(QStringLiteral("Contato"), Contato);
    addField(QStringLiteral("Telefone"), Fone);
    addField(QStringLiteral("Email"), Email);
    addField(QStringLiteral("Endereço (F10 - pesquisa cep)"), Endereco);
    addField(QStringLiteral("Número"), Numero);
    addField(QStringLiteral("Complemento"), Complemento);
    addField(QStringLiteral("Bairro"), Bairro);
    addField(QStringLiteral("Cidade "), Cidade);
    addField(QStringLiteral("U.f."), Uf);
    addField(QStringLiteral("C.e.p."), Cep);
    addField(QStringLiteral("Observações"), Obs);

    PostalCodePanel::Options o;
    o.streetField = false;
    o.filterAsTyped = false;
    o.editableState = true;
    // The panel must exist before the lines below, which copy its control pointers, connect its
    // signals and use its edits as key targets.
    cep_ = new PostalCodePanel(*DMTab, o, this);
    // These members are second names for controls the panel built, not controls of this window's
    // own.
    TelaCep = cep_;
    UFQuib = cep_->UFQuib;
    EditCep = cep_->EditCep;
    DBGridCep = cep_->DBGridCep;
    Transfere = cep_->Transfere;
    FechaCep = cep_->FechaCep;
    // The address is cut to the columns first, because setText would otherwise receive texts of
    // any length. After a transfer by Enter the focus goes to the number, the next thing to type;
    // otherwise it returns to the street.
    connect(cep_, &PostalCodePanel::transferred, this, [this](const PostalCodes::Address& a, bool byEnter) {
        const PostalCodes::Address f = SupplierStore::fitted(a);
        Endereco->setText(f.endereco);
        Bairro->setText(f.bairro);
        Cidade->setText(f.cidade);
        Uf->setText(f.uf);
        Cep->setText(f.cep);
        (byEnter ? Numero : Endereco)->setFocus(Qt::OtherFocusReason);
    });
    connect(cep_, &PostalCodePanel::closed, this, [this] { Endereco->setFocus(Qt::OtherFocusReason); });
    finishLayout();

    // CnpjExit answers whether the field may be left: false means the number was refused.
    watchLeave(Cnpj, [this] { return CnpjExit(); });
    cep_->watchStreet(Endereco, fieldsPanel());
    connect(this, &RegistryWindow::listTitleClicked, this, &TRepForDet138::ListTitleClick);
    // Esc leads from the search text back to the state box; Enter leads forward from state to
    // search text to the list of results.
    conventions().setEscTarget(EditCep, UFQuib);
    conventions().setEnterTarget(UFQuib, EditCep);
    conventions().setEnterTarget(EditCep, DBGridCep);
}

TRepForDet138::~TRepForDet138() = default;

// Cnpj and Cep are cleared apart from the loop, which holds the same eleven edits that
// CheckFieldsBeforeSave hands to fillEmpty.
void TRepForDet138::ClearEntryFields()
{
    for (QLineEdit* e : {Descricao, IE, Contato, Fone, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf})
        e->clear();
    Cnpj->clear();
    Cep->clear();
    Obs->clear();
}

void TRepForDet138::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    // Passed as the fallback text of each column, the same mark that saving writes for an empty
    // text.
    const QString dots = QStringLiteral("..");
    // Pairs each edit with its column, so a new text field needs a line here as well as in
    // FieldValues and ClearEntryFields.
    const struct {
        QLineEdit* field;
        const char* column;
    } map[] = {{IE, "IE"},         {Descricao, "DESCRICAO"}, {Fone, "FONE"},     {Contato, "CONTATO"},
               {Endereco, "ENDERECO"}, {Numero, "NUMERO"},   {Complemento, "COMPLEMENTO"}, {Bairro, "BAIRRO"},
               {Cidade, "CIDADE"}, {Uf, "UF"},               {Cep, "CEP"},       {Cnpj, "CNPJ"}, {Email, "EMAIL"}};
    for (const auto& m : map)
        m.field->setText(q.text(QLatin1String(m.column), dots));
    // The notes are read as a raw value and converted by noteText, the counterpart of the
    // noteBytes used when they are gathered.
    Obs->setPlainText(RegistryStore::noteText(q.value(QStringLiteral("OBS"))));
}

bool TRepForDet138::CheckFieldsBeforeSave()
{
    // The check works on a gathered copy, so the texts it prepares do not reach the edits. Only
    // the refusal is used here; SupplierStore::save prepares its values itself.
    QVariantMap v = FieldValues();
    const QString refused = SupplierStore::PrepareSupplierFields(v);
    if (!refused.isEmpty()) {
        ShowMessageForm(refused);
        return false;
    }
    // Comes after the check, so a refused record leaves the edits as typed. Cnpj and Cep are left
    // out because they have input masks.
    RegistryFields::fillEmpty({Descricao, IE, Contato, Fone, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf});
    return true;
}

QVariantMap TRepForDet138::FieldValues()
{
    // Cep and Cnpj use displayText, which keeps the mask's blanks: an empty Cep gives "     -   ",
    // the form of SupplierStore::blankCep, where text() would give just "-". The notes get their
    // dots here because PrepareSupplierFields does not handle OBS.
    return {{QStringLiteral("DESCRICAO"), Descricao->text()},
            {QStringLiteral("FONE"), Fone->text()},
            {QStringLiteral("ENDERECO"), Endereco->text()},
            {QStringLiteral("NUMERO"), Numero->text()},
            {QStringLiteral("COMPLEMENTO"), Complemento->text()},
            {QStringLiteral("CIDADE"), Cidade->text()},
            {QStringLiteral("BAIRRO"), Bairro->text()},
            {QStringLiteral("UF"), Uf->text()},
            {QStringLiteral("CEP"), Cep->displayText()},
            {QStringLiteral("CONTATO"), Contato->text()},
            {QStringLiteral("CNPJ"), Cnpj->displayText()},
            {QStringLiteral("OBS"), RegistryStore::noteBytes(RegistryStore::orDots(Obs->toPlainText()))},
            {QStringLiteral("EMAIL"), Email->text()},
            {QStringLiteral("IE"), IE->text()}};
}

void TRepForDet138::ListTitleClick(int column)
{
    // Both titles are first put back to their unselected form, so the mark of the earlier order
    // does not remain beside the new one.
    listModel_->setTitle(0, QStringLiteral("Código *"));
    listModel_->setTitle(1, QStringLiteral("Descrição *"));
    for (int c = 0; c < 2; ++c)
        listModel_->setTitleColour(c, QColor(Qt::darkBlue));
    // Only code and description can order the list. A click on column 2, the telephone, resets the
    // titles but leaves the rows in their present order.
    if (column != 0 && column != 1)
        return;
    listModel_->setTitle(column, column == 0 ? QStringLiteral("CÓDIGO") : QStringLiteral("DESCRIÇÃO"));
    listModel_->setTitleColour(column, QColor(Qt::red));
    try {
        // This reopens the window's own shared query, so its current row changes along with the
        // order.
        PayablesStore::OpenSuppliers(query(), column == 0 ? PayablesStore::SupplierOrder::Code : PayablesStore::SupplierOrder::Description);
    } catch (const DbError& e) {
        // A database error ends in a message instead of leaving the click handler, and the list is
        // refreshed in either case.
        ShowMessageForm(e.logged());
    }
    refreshList();
}

bool TRepForDet138::CnpjExit()
{
    // The displayed text, with its punctuation and blanks, is what gets checked, the same form
    // that FieldValues saves.
    if (IsValidCnpj(Cnpj->displayText()))
        return true;
    ShowMessageForm(QStringLiteral("Cnpj inválido"));
    // The focus returns to the field after the message, so the number can be corrected at once.
    Cnpj->setFocus(Qt::OtherFocusReason);
    return false;
}

PostalCodes& TRepForDet138::postalCodes() { return cep_->codes(); }

// The panel takes a position in this window's coordinates, so the top left corner of the fields is
// converted from the fields panel's own.
void TRepForDet138::EnderecoF10() { cep_->open(fieldsPanel()->mapTo(this, QPoint(0, 0))); }

void TRepForDet138::FilterCepByState() { cep_->filter(); }

// Goes through the button's click, so a call from code follows the same path as the user's press,
// up to the transferred handler set in the constructor.
void TRepForDet138::TransfereClick() { cep_->Transfere->click(); }

void TRepForDet138::FechaCepClick() { cep_->close(); }
