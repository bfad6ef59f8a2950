#include "registries/users_049.h"

#include "data/arq_dir.h"
#include "data/db_error.h"
#include "data/session.h"
#include "registries/registry_lists_store.h"
#include "registries/seller_lookup_009.h"
#include "ui/messages.h"
#include "ui/registry_fields.h"
#include "ui/styled_window.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TRepForDet049::TRepForDet049(QWidget* parent) : RegistryWindow(UserStore::Descriptor(), parent), users_(*DMTab)
{
    QWidget* p = fieldsPanel();
    Nome = new QLineEdit(p);
    Nome->setObjectName(QStringLiteral("Nome"));
    Nome->setMaxLength(30);
    addField(QStringLiteral("Nome usuário"), Nome);
    // The login box is upper case: so is the password given here, or it could never be typed.
    Senha = RegistryFields::caseEdit(p, QStringLiteral("Senha"), 6);
    Senha->setEchoMode(QLineEdit::Password);
    addField(QStringLiteral("Senha"), Senha);
    Confirma = RegistryFields::caseEdit(p, QStringLiteral("Confirma"), 6);
    Confirma->setEchoMode(QLineEdit::Password);
    addField(QStringLiteral("Confirma senha"), Confirma);
    Pasta = new QLineEdit(p);
    Pasta->setObjectName(QStringLiteral("Pasta"));
    Pasta->setMaxLength(UserStore::kFolderWidth);
    addField(QStringLiteral("Banco de dados local (pasta)"), Pasta);
    auto* sellerRow = new QWidget(p);
    auto* sl = new QHBoxLayout(sellerRow);
    sl->setContentsMargins(0, 0, 0, 0);
    CodVen = RegistryFields::digitsEdit(sellerRow, QStringLiteral("CodVen"), 6);
    F2 = new QPushButton(QStringLiteral("F2"), sellerRow);
    F2->setFocusPolicy(Qt::NoFocus);
    LV = new QLabel(sellerRow);
    sl->addWidget(CodVen);
    sl->addWidget(F2);
    sl->addWidget(LV, 1);
    addField(QStringLiteral("Codigo do Vendedor"), sellerRow);
    finishLayout();
    ResAce = new QCheckBox(QStringLiteral("Restringir acesso"), p);
    ResAcePa = new QCheckBox(QStringLiteral("Restringir acesso parcial"), p);
    NaoMudVen = new QCheckBox(QStringLiteral("Nao pode mudar ven.e comisão nos pedidos"), p);
    ResAce->setObjectName(QStringLiteral("ResAce"));
    ResAcePa->setObjectName(QStringLiteral("ResAcePa"));
    NaoMudVen->setObjectName(QStringLiteral("NaoMudVen"));
    for (QCheckBox* c : {ResAce, ResAcePa, NaoMudVen})
        fieldsForm()->addRow(c);
    setTabOrder(Pasta, CodVen);
    tabToSave(CodVen);
    tabFromSave(ResAce);
    setTabOrder(ResAce, ResAcePa);
    setTabOrder(ResAcePa, NaoMudVen);
    WindowConventions& c = conventions();
    c.setEscTarget(CodVen, Pasta);
    setSaveEscTarget(CodVen);
    for (QCheckBox* b : {ResAce, ResAcePa, NaoMudVen})
        c.watchField(b);
    c.setFocusColour(bgrColour(Colours::Focus));

    connect(F2, &QPushButton::clicked, this, [this] {
        SellerLookup();
        CodVenExit();
    });
    connect(Nome, &QLineEdit::textChanged, this, &TRepForDet049::filterByName);
    for (QWidget* w : {static_cast<QWidget*>(Confirma), static_cast<QWidget*>(Pasta), static_cast<QWidget*>(CodVen)})
        w->installEventFilter(this);
}

void TRepForDet049::readLocalFolder()
{
    // The copy of "ArqDir.txt" at the root names the local database of this installation.
    const auto arq = ArqDir::read(ArqDir::rootCopy());
    if (!arq || !arq->has(3)) {
        Messages::plain(QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO %1").arg(ArqDir::rootCopy()));
        return;
    }
    Session s;
    arq->applyTo(s);
    GuardaCaminhoLocal = s.GuardaCaminhoLocal;
}

void TRepForDet049::showEvent(QShowEvent* event)
{
    Par = session().Par;
    readLocalFolder();
    RegistryWindow::showEvent(event);
}

void TRepForDet049::filterByName(const QString& text)
{
    if (clearing_ || text.isEmpty() || text == QLatin1String(".."))
        return;
    try {
        RegistryLists::OpenUsersNamed(query(), text);
        refreshList();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

bool TRepForDet049::eventFilter(QObject* watched, QEvent* event)
{
    const bool out = event->type() == QEvent::FocusOut;
    const bool leaving = out && !IsWindowSwitch(event);
    if (watched == Confirma) {
        if (event->type() == QEvent::KeyPress)
            lastKeyConfirma_ = static_cast<QKeyEvent*>(event)->key();
        else if (event->type() == QEvent::FocusIn)
            lastKeyConfirma_ = 0;
        else if (leaving)
            ConfirmaExit();
    } else if (watched == Pasta && leaving) {
        PastaExit();
    } else if (watched == CodVen) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            SellerLookup();
            return true;
        }
        if (leaving)
            CodVenExit();
    }
    return RegistryWindow::eventFilter(watched, event);
}

void TRepForDet049::ConfirmaExit()
{
    if (lastKeyConfirma_ == Qt::Key_Escape)
        return;
    if (!Confirma->text().isEmpty() && Confirma->text() != Senha->text()) {
        Messages::plain(QStringLiteral("Confirmação   não bate com a SENHA "));
        Confirma->setFocus(Qt::OtherFocusReason);
    }
}

void TRepForDet049::PastaExit()
{
    if (Pasta->text().trimmed().isEmpty())
        Pasta->setText(GuardaCaminhoLocal);
}

void TRepForDet049::CodVenExit()
{
    if (CodVen->text().isEmpty())
        CodVen->setText(QStringLiteral("0"));
    const int code = CodVen->text().toInt();
    LV->clear();
    if (code == 0)
        return;
    try {
        if (const auto name = users_.sellerName(code)) {
            LV->setText(*name);
            return;
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste!"));
    CodVen->setFocus(Qt::OtherFocusReason);
}

void TRepForDet049::SellerLookup()
{
    windowRegistry().showModal(QStringLiteral("TRepForDet009"));
    SharedQuery& q = DMTab->Q(QStringLiteral("QVen"));
    CodVen->setText(q.hasRow() ? QString::number(q.integer(QStringLiteral("CODIGO"))) : QStringLiteral("0"));
}

void TRepForDet049::ClearEntryFields()
{
    clearing_ = true;
    for (QLineEdit* e : {Nome, Senha, Confirma, Pasta, CodVen})
        e->clear();
    for (QCheckBox* c : {ResAce, ResAcePa, NaoMudVen})
        c->setChecked(false);
    LV->clear();
    clearing_ = false;
    reopenList();
}

void TRepForDet049::LoadRowIntoFields()
{
    SharedQuery& q = query();
    Cod = q.integer(QStringLiteral("CODUSU"));
    const int resace = q.integer(QStringLiteral("RESACE"), 0);
    const int naoMudVen = q.integer(QStringLiteral("NAOMUDVEN"), 0);
    const int codVen = q.integer(QStringLiteral("CODVEN"), 0);
    const QString pasta = q.text(QStringLiteral("PASTA"), QStringLiteral(".."));
    const QString nome = q.text(QStringLiteral("NOME"), QStringLiteral(".."));
    // The password is never loaded: an empty field keeps it.
    Senha->clear();
    Confirma->clear();
    ResAce->setChecked(resace == 1);
    ResAcePa->setChecked(resace == 2);
    NaoMudVen->setChecked(naoMudVen == 1);
    Pasta->setText(pasta);
    LV->clear();
    CodVen->setText(QStringLiteral("0"));
    const bool read = runUserAction([&] {
        if (const auto name = codVen != 0 ? users_.sellerName(codVen) : std::nullopt) {
            CodVen->setText(QString::number(codVen));
            LV->setText(*name);
        }
    });
    if (!read)
        CodVen->setText(QString::number(codVen)); // said; the stored code stays, not a seller 0 to save
    Nome->setText(nome); // the list follows the name
}

bool TRepForDet049::CheckFieldsBeforeSave()
{
    if (!Confirma->text().isEmpty() && Confirma->text() != Senha->text()) {
        Messages::plain(QStringLiteral("Confirmação   não bate com a SENHA "));
        Confirma->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString folder = UserStore::normaliseFolder(Pasta->text(), GuardaCaminhoLocal);
    if (folder.size() > UserStore::kFolderWidth) {
        ShowMessageForm(QStringLiteral("O NOME DA PASTA PASSA DE %1 CARACTERES: %2").arg(UserStore::kFolderWidth).arg(folder));
        Pasta->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Pasta->setText(folder);
    RegistryFields::fillEmpty({Nome});
    bool number = false;
    CodVen->text().toInt(&number);
    if (!number)
        CodVen->setText(QStringLiteral("0"));
    if (!UserStore::sameFolder(folder, GuardaCaminhoLocal)) {
        const auto r = users_.prepareFolder(folder, GuardaCaminhoLocal);
        if (!r.ok) {
            ShowMessageForm(QStringLiteral("Não Pude Criar a pasta:  ") + folder);
            Pasta->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (r.copy == UserStore::Copy::Copied)
            Messages::plain(QStringLiteral("Arquivo copiado com sucesso"));
        else if (r.copy == UserStore::Copy::Failed)
            Messages::plain(QStringLiteral("#Atenção# - Problema ao copiar o arquivo."));
    }
    return true;
}

QVariantMap TRepForDet049::FieldValues()
{
    const int resace = ResAcePa->isChecked() ? 2 : ResAce->isChecked() ? 1 : 0;
    return {
        {QStringLiteral("NOME"), Nome->text()},
        {QStringLiteral("NIVEL"), 0},
        {QStringLiteral("PASTA"), Pasta->text()},
        {QStringLiteral("RECEBEAVISOPEDIDOS"), 0},
        {QStringLiteral("CODVEN"), CodVen->text().toInt()},
        {QStringLiteral("NAOALTERAPEDIDO"), 0},
        {QStringLiteral("NAOVISIVELPRECOCUSTO"), 0},
        {QStringLiteral("RESACE"), resace},
        {QStringLiteral("NAOALTERAPERCOM"), 0},
        {QStringLiteral("NAOALTERAVALORPEDIDO"), 0},
        {QStringLiteral("NAOMUDVEN"), NaoMudVen->isChecked() ? 1 : 0},
    };
}

int TRepForDet049::SaveRecord(int cod, const QVariantMap& values) { return users_.save(cod, values, Senha->text(), &store().loaded()); }
