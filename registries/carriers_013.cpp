/*
 * Runs the carrier registry window on top of RegistryWindow, adding its fields, the postal-code
 * panel and the deletion of all carriers. Leaving the code field runs codeExit(), which stores a
 * code not yet in TRANSP in CodIne when the user agrees to use it. SaveRecord() then inserts under
 * that code and otherwise leaves the work to the base class. Addresses picked in the panel come
 * back through its transferred signal.
 */
#include "registries/carriers_013.h"

#include "data/db_error.h"
#include "data/session.h"
#include "registries/cities_store.h"
#include "registries/postal_code_panel.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "platform/core/shared_routines.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

RegistryDescriptor TRepForDet013::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet013");
    d.title = QStringLiteral("Cadastra transportadoras - 013");
    d.queryName = QStringLiteral("QTra");
    d.table = QStringLiteral("TRANSP");
    d.codeColumn = QStringLiteral("CODIGO");
    d.codeLabel = QStringLiteral("Codigo");
    d.loadBySelect = true;
    d.deleteCaption = QStringLiteral("ELIMINA REGISTRO POSICIONADO");
    d.deleteTarget = RegistryDescriptor::DeleteTarget::LoadedRecord;
    d.lookupWindow = QStringLiteral("TRepForDet010");
    return d;
}

// The order matters: buildPostalPanel() must run before cep_ and the panel's widgets are used
// further down, and DMTab must exist by then because it is dereferenced there.
TRepForDet013::TRepForDet013(QWidget* parent) : RegistryWindow(Descriptor(), parent)
{
    QWidget* p = fieldsPanel();
    using RegistryFields::caseEdit;
    Descricao = caseEdit(p, QStringLiteral("Descricao"), 40);
    Cnpj = new QLineEdit(p);
    Cnpj->setObjectName(QStringLiteral("Cnpj"));
    Cnpj->setInputMask(CnpjInputMask() + QStringLiteral("; "));
    IE = caseEdit(p, QStringLiteral("IE"), 18);
    Contato = caseEdit(p, QStringLiteral("Contato"), 30);
    Fone = caseEdit(p, QStringLiteral("Fone"), 40);
    Fax = caseEdit(p, QStringLiteral("Fax"), 40);
    Email = caseEdit(p, QStringLiteral("Email"), 100, true);
    Endereco = caseEdit(p, QStringLiteral("Endereco"), 80);
    Numero = caseEdit(p, QStringLiteral("Numero"), 30);
    Complemento = caseEdit(p, QStringLiteral("Complemento"), 30);
    Bairro = caseEdit(p, QStringLiteral("Bairro"), 30);
    Cidade = caseEdit(p, QStringLiteral("Cidade"), 60);
    Uf = caseEdit(p, QStringLiteral("Uf"), 2);
    Cep = new QLineEdit(p);
    Cep->setObjectName(QStringLiteral("Cep"));
    Cep->setInputMask(QStringLiteral("99999-999; "));
    Obs = new QPlainTextEdit(p);
    Obs->setObjectName(QStringLiteral("Obs"));

    addField(QStringLiteral("Nome da Transportadora"), Descricao);
    addField(QStringLiteral("Cnpj"), Cnpj);
    addField(QStringLiteral("i.E."), IE);
    addField(QStringLiteral("Contato"), Contato);
    addField(QStringLiteral("Telefone"), Fone);
    addField(QStringLiteral("Fax"), Fax);
    addField(QStringLiteral("Email"), Email);
    addField(QStringLiteral("Endereço (F10 - pesquisa cep)"), Endereco);
    addField(QStringLiteral("Número"), Numero);
    addField(QStringLiteral("Complemento"), Complemento);
    addField(QStringLiteral("Bairro"), Bairro);
    addField(QStringLiteral("Cidade "), Cidade);
    addField(QStringLiteral("U.f."), Uf);
    addField(QStringLiteral("C.e.p."), Cep);
    addField(QStringLiteral("Observações"), Obs);
    buildPostalPanel();
    finishLayout();

    SpeedButton1 = addFootButton(QStringLiteral("Elimina todas as transportadoras"), "SpeedButton1");
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet013::SpeedButton1Click);

    Cnpj->installEventFilter(this);
    cep_->watchStreet(Endereco, fieldsPanel());
    // Enter walks the panel from UFQuib to EditCep, EditLogradouro and the grid; Esc walks back
    // from EditLogradouro to EditCep and UFQuib.
    WindowConventions& c = conventions();
    c.setEscTarget(EditCep, UFQuib);
    c.setEscTarget(EditLogradouro, EditCep);
    c.setEnterTarget(UFQuib, EditCep);
    c.setEnterTarget(EditCep, EditLogradouro);
    c.setEnterTarget(EditLogradouro, DBGridCep);
}

TRepForDet013::~TRepForDet013() = default;

// The window's pointers name the panel's own widgets, not copies, so a change made through either
// side is seen by both.
void TRepForDet013::buildPostalPanel()
{
    cep_ = new PostalCodePanel(*DMTab, this);
    TelaCep = cep_;
    UFQuib = cep_->UFQuib;
    EditCep = cep_->EditCep;
    EditLogradouro = cep_->EditLogradouro;
    DBGridCep = cep_->DBGridCep;
    Transfere = cep_->Transfere;
    FechaCep = cep_->FechaCep;
    // A transferred address overwrites all five fields, even those typed by hand. The focus then
    // goes to the number, which the address does not carry.
    connect(cep_, &PostalCodePanel::transferred, this, [this](const PostalCodes::Address& a) {
        Endereco->setText(a.endereco);
        Bairro->setText(a.bairro);
        Cidade->setText(a.cidade);
        Uf->setText(a.uf);
        Cep->setText(a.cep);
        Numero->setFocus(Qt::OtherFocusReason);
    });
    connect(cep_, &PostalCodePanel::closed, this, [this] { Endereco->setFocus(Qt::OtherFocusReason); });
}

PostalCodes& TRepForDet013::postalCodes() { return cep_->codes(); }

void TRepForDet013::setVisible(bool visible)
{
    // Opened from the order entry or the customer registry it keeps no Minimize command.
    if (visible && !flagsApplied_) {
        // Done once, before the first show, because changing a window flag hides a visible window
        // in Qt. PodeMinimizar must be set by then, since later changes are not read.
        flagsApplied_ = true;
        setWindowFlag(Qt::WindowMinimizeButtonHint, PodeMinimizar == 1);
    }
    RegistryWindow::setVisible(visible);
}

void TRepForDet013::ClearEntryFields()
{
    for (QLineEdit* e : {Descricao, IE, Contato, Fone, Fax, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf})
        e->clear();
    Cnpj->clear();
    Cep->clear();
    Obs->clear();
    CodIne = 0; // a chosen code holds for one carrier
}

void TRepForDet013::LoadRowIntoFields()
{
    const SharedQuery& q = query();
    const QString dots = QStringLiteral("..");
    const struct {
        QLineEdit* field;
        const char* column;
    } map[] = {{IE, "IE"},       {Descricao, "DESCRICAO"}, {Fone, "FONE"},     {Fax, "FAX"},
               {Contato, "CONTATO"}, {Endereco, "ENDERECO"}, {Numero, "NUMERO"}, {Complemento, "COMPLEMENTO"},
               {Bairro, "BAIRRO"}, {Cidade, "CIDADE"},     {Uf, "UF"},         {Cep, "CEP"},
               {Cnpj, "CNPJ"},     {Email, "EMAIL"}};
    for (const auto& m : map)
        m.field->setText(q.text(QLatin1String(m.column), dots));
    Obs->setPlainText(RegistryStore::noteText(q.value(QStringLiteral("OBS"))));
}

// Does not refuse a save. The masked Cnpj and Cep are left out of the filling, and an empty Obs is
// dealt with in FieldValues().
bool TRepForDet013::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty(
        {Descricao, IE, Contato, Fone, Fax, Email, Endereco, Numero, Complemento, Bairro, Cidade, Uf});
    return true;
}

// The keys serve as column names in InsertWithCode(), so each must match a TRANSP column. Cnpj and
// Cep use displayText(), which keeps the mask's blanks: an empty Cep gives five spaces, a hyphen
// and three spaces, where text() would drop the spaces.
QVariantMap TRepForDet013::FieldValues()
{
    return {{QStringLiteral("Descricao"), Descricao->text()},
            {QStringLiteral("Fone"), Fone->text()},
            {QStringLiteral("Fax"), Fax->text()},
            {QStringLiteral("Endereco"), Endereco->text()},
            {QStringLiteral("Numero"), Numero->text()},
            {QStringLiteral("Complemento"), Complemento->text()},
            {QStringLiteral("Cidade"), Cidade->text()},
            {QStringLiteral("Bairro"), Bairro->text()},
            {QStringLiteral("Uf"), Uf->text()},
            {QStringLiteral("Cep"), Cep->displayText()},
            {QStringLiteral("Contato"), Contato->text()},
            {QStringLiteral("Cnpj"), Cnpj->displayText()},
            {QStringLiteral("Obs"), RegistryStore::noteBytes(RegistryStore::orDots(Obs->toPlainText()))},
            {QStringLiteral("Email"), Email->text()},
            {QStringLiteral("IE"), IE->text()}};
}

// Saves under the code the user agreed to, when there is one. After a Yes for code 57, cod is 0
// and CodIne is 57: the row is inserted with code 57, and 57 is returned.
int TRepForDet013::SaveRecord(int cod, const QVariantMap& values)
{
    if (cod == 0 && CodIne != 0) {
        const int code = CodIne;
        Carriers::InsertWithCode(*DMTab, code, values);
        // Reset only after the insert, so a failed one, which throws, leaves the chosen code for
        // another try.
        CodIne = 0;
        return code;
    }
    return RegistryWindow::SaveRecord(cod, values);
}

// Checks a typed code as the focus leaves. False lets the base class go on, as for Esc, text that
// is not a number, zero or a code that exists; true makes eventFilter() stop the event.
bool TRepForDet013::codeExit()
{
    // True when the leaving was handled here (a code that does not exist).
    if (Key2 == Qt::Key_Escape)
        return false;
    if (leavingRefusedCode())
        return true; // back from a refused save: the carrier stays as typed
    QString t = codeText().trimmed();
    bool ok = false;
    const int code = t.toInt(&ok);
    if (!ok || code == 0)
        return false;
    try {
        if (Carriers::Exists(*DMTab, code))
            return false;
    } catch (const DbError& e) {
        // With the search failed it is not known whether the code exists, so no question is asked.
        ShowMessageForm(e.logged());
        return false;
    }
    setCodeBackground(conventions().style().restingColour);
    if (Messages::ask(QStringLiteral("Código inexiste - Desjea cadastrar com este código?"),
                      Messages::Buttons::YesNoCancel)
        == Messages::Answer::Yes) {
        // A save with Cod 0 is one for a new record; together with CodIne it leads SaveRecord() to
        // the insert.
        Cod = 0;
        CodIne = code; // the field keeps showing it
    } else {
        // No and Cancel count alike: the code is dropped and the user is put back in the code
        // field.
        CodIne = 0;
        focusCodeField();
    }
    return true;
}

// Only warns: it neither moves the focus nor changes the field. Leaving by Esc skips the check.
void TRepForDet013::CnpjExit()
{
    if (Key2Cnpj == Qt::Key_Escape)
        return;
    if (!IsValidCnpj(Cnpj->displayText()))
        ShowMessageForm(QStringLiteral("Cnpj inválido"));
}

void TRepForDet013::EnderecoF10() { cep_->open(fieldsPanel()->mapTo(this, QPoint(0, 0))); }

void TRepForDet013::EditCepChange() { cep_->filter(); }

void TRepForDet013::TransfereClick() { cep_->Transfere->click(); }

void TRepForDet013::FechaCepClick() { cep_->close(); }

void TRepForDet013::SpeedButton1Click()
{
    if (Messages::ask(QStringLiteral("Elimina TODOS?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    QString message;
    try {
        message = Carriers::DeleteAllMessage(Carriers::DeleteAll(*DMTab));
    } catch (const DbError& e) {
        message = e.logged() + QStringLiteral("\nNenhuma transportadora foi eliminada.");
    }
    ShowMessageForm(message);
    // The loaded carrier may be gone, so the window stops referring to it.
    Cod = 0;
    focusCodeField();
}

bool TRepForDet013::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // codeExit() stands last because it queries the database and may ask a question. The tests
    // before it limit it to a real leaving of the code field, not a switch to another window.
    if (isCodeField(watched) && type == QEvent::FocusOut && !IsWindowSwitch(event) && codeExit())
        return true;
    // Key2Cnpj holds the last key pressed in the field. Clearing it on entry keeps an Esc from an
    // earlier visit from suppressing the check. These events still go on to the base class.
    if (watched == Cnpj) {
        if (type == QEvent::KeyPress)
            Key2Cnpj = static_cast<QKeyEvent*>(event)->key();
        else if (type == QEvent::FocusIn)
            Key2Cnpj = 0;
        else if (type == QEvent::FocusOut && !IsWindowSwitch(event))
            CnpjExit();
    }
    return RegistryWindow::eventFilter(watched, event);
}
