/*
 * Builds the agency record window and moves its values between the widgets and the database. The
 * constructor creates two tabs of fields and boxes and wires the focus, key and click handling.
 * Loading fills the widgets from the current query row and from the parameter string that
 * AgencyStore reads, while saving gathers the widgets into a column map and hands it to
 * AgencyStore::save with the typed passwords and the switches. Columns without a widget, and the
 * logo bytes, wait in members between load and save so that they are written back.
 */
#include "registries/agency_record_021.h"

#include "data/empty_values.h"
#include "data/db_error.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/radio_group.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "platform/core/shared_routines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// In a Qt input mask the character after the semicolon stands for a position not yet filled. Here
// it is a space, so displayText() returns the separators with spaces where digits are missing.
const QString kCnpjMask = CnpjInputMask() + QStringLiteral("; ");
const QString kCepMask = QStringLiteral("00000-000; ");
using RegistryFields::caseEdit;

// The length limit also cuts text put in with setText, not just typing. A limit shorter than a
// stored value would therefore shorten that value at the next save.
QLineEdit* edit(QWidget* p, const QString& name, int max)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(name);
    e->setMaxLength(max);
    return e;
}

// No maximum length is set here, because with an input mask the mask itself fixes the length.
QLineEdit* masked(QWidget* p, const QString& name, const QString& mask)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(name);
    e->setInputMask(mask);
    return e;
}

// The buttons are later looked up by id, and the checked id is what gets stored. The class relies
// on ids counting from 0 in the order of the items, so inserting or reordering items would change
// the meaning of saved records.
QButtonGroup* radioGroup(QWidget* parent, QVBoxLayout* into, const QString& caption, const QStringList& items)
{
    auto* box = new RadioGroup(caption, items, parent, Qt::Vertical);
    into->addWidget(box);
    return box->buttons();
}
}

// DMTab is dereferenced here, so it must be valid before the window is built. The base class gets
// its descriptor from a static function, which is why it can be constructed before agency_ exists.
TRepForDet021::TRepForDet021(QWidget* parent)
    : RegistryWindow(AgencyStore::Descriptor(), parent), agency_(*DMTab)
{
    Tela1Tabs = new QTabWidget(fieldsPanel());
    Tela1Tabs->setObjectName(QStringLiteral("Tela1"));
    fieldsForm()->addRow(Tela1Tabs);
    auto* dados = new QWidget(Tela1Tabs);
    auto* df = new QFormLayout(dados);
    Tela1Tabs->addTab(dados, QStringLiteral("Dados"));
    auto* conf = new QWidget(Tela1Tabs);
    auto* cl = new QVBoxLayout(conf);
    Tela1Tabs->addTab(conf, QStringLiteral("Configurações"));
    placeCodeField(df);
    // Returns the field it was given, so one expression can create the widget, register its row
    // and assign the member. Rows appear in the order of the calls.
    const auto onDados = [&](QLineEdit* field, const QString& label) {
        addField(label, field, df);
        return field;
    };

    Nome = onDados(edit(dados, QStringLiteral("Nome"), 80), QStringLiteral("Nome"));
    NomeFantasia = onDados(edit(dados, QStringLiteral("NomeFantasia"), 80), QStringLiteral("Nome Fantasia"));
    Obs = onDados(edit(dados, QStringLiteral("Obs"), 80), QStringLiteral("Obs."));
    Ie = onDados(edit(dados, QStringLiteral("Ie"), 18), QStringLiteral("Inscrição Estadual"));
    CGC = onDados(masked(dados, QStringLiteral("CGC"), kCnpjMask), QStringLiteral("C.N.P.J."));
    Web = onDados(caseEdit(dados, QStringLiteral("Web"), 50, true), QStringLiteral("Site"));
    Email = onDados(caseEdit(dados, QStringLiteral("Email"), 50, true), QStringLiteral("Email"));
    Contato = onDados(edit(dados, QStringLiteral("Contato"), 18), QStringLiteral("Contato "));
    Telefone = onDados(edit(dados, QStringLiteral("Telefone"), 40), QStringLiteral("Telefone "));
    Celular = onDados(edit(dados, QStringLiteral("Celular"), 40), QStringLiteral("Celular"));
    Fax = onDados(edit(dados, QStringLiteral("Fax"), 18), QStringLiteral("Fax"));
    Endereco = onDados(edit(dados, QStringLiteral("Endereco"), 80), QStringLiteral("Rua,nr,apto,bloco"));
    Bairro = onDados(edit(dados, QStringLiteral("Bairro"), 50), QStringLiteral("Bairro"));
    Cidade = onDados(edit(dados, QStringLiteral("Cidade"), 50), QStringLiteral("Cidade"));
    Uf = onDados(edit(dados, QStringLiteral("Uf"), 2), QStringLiteral("U.f."));
    Cep = onDados(masked(dados, QStringLiteral("Cep"), kCepMask), QStringLiteral("C.e.p."));
    Senha = onDados(RegistryFields::passwordEdit(dados, QStringLiteral("Senha"), 6), QStringLiteral("Senha para acesso de dados remotos"));
    SenhaConfirma = RegistryFields::passwordEdit(dados, QStringLiteral("SenhaConfirma"), 6);
    // The label is created by hand and kept in a member, because showConfirm must hide and show it
    // together with its field.
    SenhaConfirmaLabel = new QLabel(QStringLiteral("Digite a senha antiga (enter permance a mesma)"), dados);
    addField(SenhaConfirmaLabel, SenhaConfirma, df);
    EmailVen = onDados(caseEdit(dados, QStringLiteral("EmailVen"), 50, true), QStringLiteral("Email de recebimentos dos preposto"));

    auto box = [&](const QString& name, const QString& caption) {
        auto* c = new QCheckBox(caption, conf);
        c->setObjectName(name);
        cl->addWidget(c);
        return c;
    };
    Preposto = box(QStringLiteral("Preposto"), QStringLiteral("Sou uma unidade que requer atualização de dados"));
    Cnpj = box(QStringLiteral("Cnpj"), QStringLiteral("Gravar clientes sómente com cnpj válido"));
    AviPed = box(QStringLiteral("AviPed"), QStringLiteral("Recebe aviso da entrada dos pedidos"));
    Aviso = box(QStringLiteral("Aviso"), QStringLiteral("Não quero aviso sobre cópia de segurança"));
    Ani = box(QStringLiteral("Ani"), QStringLiteral("Recebe aviso de aniversário"));
    VenCli = box(QStringLiteral("VenCli"), QStringLiteral("Sómente vend. associado ao cliente"));
    LanQtd = box(QStringLiteral("LanQtd"), QStringLiteral("Lança quantidades na baixa do pedido"));
    // Hidden, but still part of the record: setSwitches and switches() handle it like the visible
    // boxes, so its loaded state goes back with a save. Removing the widget would need both of
    // those changed.
    LanQtd->hide();
    AprPed = box(QStringLiteral("AprPed"), QStringLiteral("Quero que o sistema apresente o pedido ao calcular"));
    CopAut = box(QStringLiteral("CopAut"), QStringLiteral("Faça uma cópia do pedido em PDF automaticamente"));
    CpoBai = box(QStringLiteral("CpoBai"), QStringLiteral("Todos os campos da baixa"));
    auto* daysRow = new QFormLayout;
    NumDiaDes = RegistryFields::digitsEdit(conf, QStringLiteral("NumDiaDes"), 6);
    daysRow->addRow(QStringLiteral("Nr.dias prévia cons.cliente:"), NumDiaDes);
    cl->addLayout(daysRow);
    // The position in this list is the number kept in PRIORIDADE, 0 to 3. ChooseLogoFile selects
    // id 2, the option that shows the logo, and LoadRowIntoFields limits the stored number to this
    // range.
    Prior = radioGroup(conf, cl, QStringLiteral("Situação do cabeçlho do pedido"),
                       {QStringLiteral("Deve aparecer a razão social"), QStringLiteral("Deve aparecer o Nome Fantasia"),
                        QStringLiteral("Deve aparecer o Logottipo do Usuário"),
                        QStringLiteral("Deve apresentar cabeçalho em branco")});
    // Stored in TIPO as 0 or 1, following the order of the items.
    Usuario = radioGroup(conf, cl, QStringLiteral("Tipo de Usuário"),
                         {QStringLiteral("Representante"), QStringLiteral("Distribuidora")});
    auto* telaLogo = new QGroupBox(conf);
    telaLogo->setObjectName(QStringLiteral("TelaLogo"));
    auto* ll = new QVBoxLayout(telaLogo);
    Logo = new QLabel(telaLogo);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setMinimumSize(200, 100);
    // The picture is stretched to the size of the label, without keeping its proportions.
    Logo->setScaledContents(true);
    ll->addWidget(Logo);
    Man = new QPushButton(QStringLiteral("CLIQUE PARA SELECIONAR (logotipo EM JPG)"), telaLogo);
    Man->setObjectName(QStringLiteral("Man"));
    addCommand(Man, Tela1Tabs, conf);
    cl->addWidget(telaLogo);
    cl->addStretch(1);
    connect(Man, &QPushButton::clicked, this, &TRepForDet021::ManClick);

    finishLayout();
    // the radio groups' boxes, by their titles
    setColumnField(QStringLiteral("PRIORIDADE"), Prior->buttons().value(0)->parentWidget());
    setColumnField(QStringLiteral("TIPO"), Usuario->buttons().value(0)->parentWidget());
    // Must come after SenhaConfirma, its label, Senha and EmailVen are created, since showConfirm
    // uses all four.
    showConfirm(false);
    // Through this filter eventFilter sees the keys and focus changes of Senha, and without it
    // SenhaExit would not run when the field is left.
    Senha->installEventFilter(this);
    // F12 switches between the tabs; going back to "Dados" focuses the name.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, [this] {
        Tela1Tabs->setCurrentIndex(Tela1Tabs->currentIndex() == 0 ? 1 : 0);
    });
    // Reacts to the change of tab and not to the key, so it also covers a mouse click on the tab
    // and the return to the first tab after a save. Qt does not emit this signal when the index
    // stays the same.
    connect(Tela1Tabs, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0)
            Nome->setFocus(Qt::OtherFocusReason);
    });
    setSaveEscTarget(EmailVen);
    setDeleteEscTarget(EmailVen);
}

QWidget* TRepForDet021::FirstDataField() const { return Nome; }

// Shows or hides the old-password row and moves the Esc target of EmailVen along with it, so the
// target is never a hidden field: SenhaConfirma while it is shown, otherwise Senha.
void TRepForDet021::showConfirm(bool show)
{
    SenhaConfirma->setVisible(show);
    SenhaConfirmaLabel->setVisible(show);
    conventions().setEscTarget(EmailVen, show ? SenhaConfirma : Senha);
}

void TRepForDet021::showLogo(const QByteArray& bytes)
{
    QImage img;
    if (!bytes.isEmpty() && img.loadFromData(bytes))
        Logo->setPixmap(QPixmap::fromImage(img));
}

bool TRepForDet021::ChooseLogoFile(const QString& path)
{
    // Id 2 is the header option that shows the user's logo.
    Prior->button(2)->setChecked(true);
    QFile f(path);
    QByteArray bytes;
    if (!path.isEmpty() && f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // Decoding is the test that the file is a picture, and it comes before any member is changed.
    // On failure chosenLogo_, Carregou and the picture on screen stay as they were. QImage
    // recognises the format from the content, so the limit to JPG comes only from the filter of
    // the dialog in ManClick.
    QImage img;
    if (bytes.isEmpty() || !img.loadFromData(bytes)) {
        ShowMessageForm(QStringLiteral("Logo não selecinada"));
        return false;
    }
    // chosenLogo_ and Carregou are set together, because FieldValues takes the chosen bytes only
    // when Carregou is 1.
    chosenLogo_ = bytes;
    Carregou = 1;
    Logo->setPixmap(QPixmap::fromImage(img));
    return true;
}

// A cancelled dialog returns an empty path, which ChooseLogoFile reports in the same way as an
// unreadable file.
void TRepForDet021::ManClick()
{
    ChooseLogoFile(QFileDialog::getOpenFileName(this, QString(), QStringLiteral("*.JPG"), QStringLiteral("*.JPG")));
}

void TRepForDet021::SenhaExit()
{
    // Leaving the field with Esc must not open the old-password row. The key was noted by
    // eventFilter before the focus moved away.
    if (lastKeySenha_ == Qt::Key_Escape)
        return;
    // A new password replaces a stored one only with the old one typed too.
    if (SenhaGuardada && !Senha->text().isEmpty()) {
        showConfirm(true);
        SenhaConfirma->setFocus(Qt::OtherFocusReason);
    }
}

// Watches Senha without consuming anything, since the event goes on to the base class in every
// case. The remembered key is reset when the field gains focus, so an Esc from an earlier visit
// cannot suppress the check in a later one. Losing focus because the user switched windows does
// not count as leaving the field.
bool TRepForDet021::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Senha) {
        if (event->type() == QEvent::KeyPress)
            lastKeySenha_ = static_cast<QKeyEvent*>(event)->key();
        else if (event->type() == QEvent::FocusIn)
            lastKeySenha_ = 0;
        else if (event->type() == QEvent::FocusOut) {
            if (!IsWindowSwitch(event))
                SenhaExit();
        }
    }
    return RegistryWindow::eventFilter(watched, event);
}

// Counterpart of switches(). A new switch has to be added to both, because one left out of
// switches() would keep its default of false and be saved as off.
void TRepForDet021::setSwitches(const AgencyStore::Switches& s)
{
    Preposto->setChecked(s.Preposto);
    Cnpj->setChecked(s.Cnpj);
    AviPed->setChecked(s.AviPed);
    Aviso->setChecked(s.Aviso);
    Ani->setChecked(s.Ani);
    VenCli->setChecked(s.VenCli);
    LanQtd->setChecked(s.LanQtd);
    AprPed->setChecked(s.AprPed);
    CopAut->setChecked(s.CopAut);
    CpoBai->setChecked(s.CpoBai);
}

AgencyStore::Switches TRepForDet021::switches() const
{
    AgencyStore::Switches s;
    s.Preposto = Preposto->isChecked();
    s.Cnpj = Cnpj->isChecked();
    s.AviPed = AviPed->isChecked();
    s.Aviso = Aviso->isChecked();
    s.Ani = Ani->isChecked();
    s.VenCli = VenCli->isChecked();
    s.LanQtd = LanQtd->isChecked();
    s.AprPed = AprPed->isChecked();
    s.CopAut = CopAut->isChecked();
    s.CpoBai = CpoBai->isChecked();
    return s;
}

void TRepForDet021::ClearEntryFields()
{
    Senha->clear();
    SenhaConfirma->clear();
    showConfirm(false);
    // The boxes of positions 39, 63, 81 and 82 keep their state.
    for (QCheckBox* c : {Preposto, AviPed, Aviso, Ani, VenCli, AprPed})
        c->setChecked(false);
    // Checking one button in each group gives checkedId() a real id. With none checked it would
    // return -1, and FieldValues would store that.
    Prior->button(0)->setChecked(true);
    Usuario->button(0)->setChecked(true);
    agenda_ = 0;
    for (QLineEdit* e : {Nome, Contato, Obs, Telefone, Celular, Fax, NomeFantasia, Ie, Endereco, Bairro, Cidade, Uf,
                         Web, Email})
        e->setText(kDots);
    // The same placeholders that LoadRowIntoFields passes as fallbacks for these columns.
    CGC->setText(QStringLiteral("00.000.000/0000-00"));
    Cep->setText(QStringLiteral("00000-000"));
    NumDiaDes->setText(QStringLiteral("0"));
    numPor_ = 0;
    EmailVen->clear();
    pastaAmazon_ = QStringLiteral("...");
    SenhaGuardada = false;
    // Drops a logo chosen for the previous record, so that it is not saved into the next one.
    Carregou = 0;
    chosenLogo_.clear();
}

// Expects query() to stand on the record to show. Whatever belongs to the previous record, such as
// typed passwords or a chosen logo, is reset here as well.
void TRepForDet021::LoadRowIntoFields()
{
    SharedQuery& q = query();
    Senha->clear();
    SenhaConfirma->clear();
    showConfirm(false);
    // All boxes are turned off first. If reading the parameters fails below, the message appears
    // and the rest of the record still loads, without the previous record's boxes showing.
    setSwitches({});
    try {
        Par = agency_.loadParameters(Cod, &store().stored()).text();
        setSwitches(AgencyStore::switchesOf(ParString(Par)));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    const QVariant fig = q.value(QStringLiteral("FIGURA"));
    // A NULL column becomes a null byte array, which FieldValues recognises and writes back as
    // NULL.
    loadedLogo_ = fig.isNull() ? QByteArray() : fig.toByteArray();
    showLogo(loadedLogo_);
    Carregou = 0;
    chosenLogo_.clear();
    // button() returns null for an unknown id, so the stored number is brought into range first: 7
    // selects button 3 and -1 selects button 0.
    Prior->button(qBound(0, q.integer(QStringLiteral("PRIORIDADE")), 3))->setChecked(true);
    const struct {
        QLineEdit* e;
        const char* col;
    } texts[] = {{Nome, "NOME"}, {NomeFantasia, "NOMEFANTASIA"}, {Ie, "IE"}, {Endereco, "ENDERECO"},
                 {Bairro, "BAIRRO"}, {Cidade, "CIDADE"}, {Uf, "UF"}, {Web, "WEB"}, {Email, "EMAIL"},
                 {Contato, "CONTATO"}, {Fax, "FAX"}, {Telefone, "TELEFONE"}, {Celular, "CELULAR"}, {Obs, "OBS"}};
    for (const auto& t : texts)
        t.e->setText(q.text(QLatin1String(t.col), kDots));
    CGC->setText(q.text(QStringLiteral("CGC"), QStringLiteral("00.000.000/0000-00")));
    Cep->setText(q.text(QStringLiteral("CEP"), QStringLiteral("00000-000")));
    NumDiaDes->setText(q.text(QStringLiteral("NUMDIADES"), QStringLiteral("0")));
    EmailVen->setText(q.text(QStringLiteral("EMAILVEN")));
    numPor_ = q.integer(QStringLiteral("NUMPOR"), 0);
    pastaAmazon_ = q.text(QStringLiteral("PASTAAMAZON"), QStringLiteral("..."));
    // The name and C.N.P.J. as they were at loading. The latter uses displayText(), as FieldValues
    // does, so both have the form that is stored, with separators and any blanks.
    NomAnt = Nome->text();
    CnpjAnt = CGC->displayText();
    agenda_ = q.integer(QStringLiteral("AGENDA"), 0);
    // Only 1 selects the second button; another number, such as 2, falls back to the first.
    Usuario->button(q.integer(QStringLiteral("TIPO"), 0) == 1 ? 1 : 0)->setChecked(true);
    // unread, said: a stored password is not taken for none unsaid
    SenhaGuardada = runUserStep([&] { return agency_.hasGeneralPassword(); }).value_or(false);
}

// Fills in defaults and never refuses the save. It has to run before FieldValues reads the
// widgets, or the defaults would not reach the record. EmailVen is not in the list and may stay
// empty.
bool TRepForDet021::CheckFieldsBeforeSave()
{
    RegistryFields::fillEmpty({NumDiaDes}, QStringLiteral("0"));
    RegistryFields::fillEmpty(
        {Nome, NomeFantasia, Obs, Ie, Web, Email, Contato, Telefone, Celular, Fax, Endereco, Bairro, Cidade, Uf});
    if (pastaAmazon_.isEmpty())
        pastaAmazon_ = kDots;
    return true;
}

QVariantMap TRepForDet021::FieldValues()
{
    // The chosen file's bytes, or the logo of the record last loaded, unchanged.
    const QByteArray logo = Carregou == 1 ? chosenLogo_ : loadedLogo_;
    // The keys are column names. AGENDA, NUMPOR and PASTAAMAZON have no widget and return what was
    // loaded or the cleared default, while PRIORIDADE2, HINT, PASTARECENVPED and PASTAREPLICA get
    // fixed values at every save. A missing logo is passed as a null value of byte-array type, and
    // an empty NumDiaDes would convert to 0.
    return {
        {QStringLiteral("NOME"), Nome->text()},
        {QStringLiteral("NOMEFANTASIA"), NomeFantasia->text()},
        {QStringLiteral("IE"), Ie->text()},
        {QStringLiteral("CGC"), CGC->displayText()},
        {QStringLiteral("ENDERECO"), Endereco->text()},
        {QStringLiteral("BAIRRO"), Bairro->text()},
        {QStringLiteral("CIDADE"), Cidade->text()},
        {QStringLiteral("UF"), Uf->text()},
        {QStringLiteral("CEP"), Cep->displayText()},
        {QStringLiteral("WEB"), Web->text()},
        {QStringLiteral("EMAIL"), Email->text()},
        {QStringLiteral("FIGURA"), logo.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(logo)},
        {QStringLiteral("PRIORIDADE"), Prior->checkedId()},
        {QStringLiteral("PRIORIDADE2"), 0},
        {QStringLiteral("CONTATO"), Contato->text()},
        {QStringLiteral("FAX"), Fax->text()},
        {QStringLiteral("TELEFONE"), Telefone->text()},
        {QStringLiteral("CELULAR"), Celular->text()},
        {QStringLiteral("OBS"), Obs->text()},
        {QStringLiteral("AGENDA"), agenda_},
        {QStringLiteral("NUMDIADES"), NumDiaDes->text().toInt()},
        {QStringLiteral("TIPO"), Usuario->checkedId()},
        {QStringLiteral("EMAILVEN"), EmailVen->text()},
        {QStringLiteral("HINT"), 0},
        {QStringLiteral("NUMPOR"), numPor_},
        {QStringLiteral("PASTARECENVPED"), kDots},
        {QStringLiteral("PASTAREPLICA"), kDots},
        {QStringLiteral("PASTAAMAZON"), pastaAmazon_},
    };
}

// If the store throws, nothing after the first statement runs, so the members keep describing the
// record as it was before the attempt. The returned code comes from the store, since a new record
// may receive one different from the argument.
int TRepForDet021::SaveRecord(int cod, const QVariantMap& values)
{
    const auto r = agency_.save(cod, values, {Senha->text(), SenhaConfirma->text()}, switches(), &store().loaded());
    lastPassword_ = r.password;
    Par = r.par.text();
    // The bytes just saved become the loaded logo, which later saves write back if no other file
    // is chosen.
    loadedLogo_ = values.value(QStringLiteral("FIGURA")).toByteArray();
    showLogo(loadedLogo_);
    Tela1Tabs->setCurrentIndex(0);
    return r.code;
}
