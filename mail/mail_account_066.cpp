/*
 * Edits the logged-in user's mail account in one window. The first show works out the user key and
 * loads the row into the fields. Cond then says whether a row exists, and loaded_ and loadedEmail_
 * hold what was read. GRAVA checks the port, hands the fields and those three to
 * MailAccountStore::save, and takes the result as the new starting point. Leaving the address
 * while the port is empty fills in the provider's preset.
 */
#include "mail/mail_account_066.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "ui/messages.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using Secrets::MailPasswordStore;

TRepForDet066::TRepForDet066(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet066"));
    setWindowTitle(QStringLiteral("Configuração do email - 066"));
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto edit = [this, form](const QString& label, QLineEdit*& e, const char* name, int max) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(max);
        form->addRow(new QLabel(label, this), e);
    };
    edit(QStringLiteral("Email"), Email, "Email", 100);
    edit(QStringLiteral("Porta"), Porta, "Porta", 100);
    edit(QStringLiteral("Nome remetente (No recebimento)"), NomRem, "NomRem", 100);
    edit(QStringLiteral("SMTP (HOST)"), Smtp, "Smtp", 100);
    edit(QStringLiteral("Senha"), Senha, "Senha", 30);
    Senha->setEchoMode(QLineEdit::Password);
    // Digits of any count pass here, and so does an empty field. The range 1 to 65535 is checked
    // only in GravaClick.
    Porta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Porta));
    root->addLayout(form);
    ReqAut = new QCheckBox(QStringLiteral("Requer autenticação segura"), this);
    ReqCon = new QCheckBox(QStringLiteral("Requer conexão segura"), this);
    root->addWidget(ReqAut);
    root->addWidget(ReqCon);
    // The position of an item is the number kept in MailAccount::servidor (0 GMAIL to 3 PRÓPRIO),
    // so reordering the list would change the meaning of rows already saved. It starts at -1,
    // nothing chosen.
    TipoEmail = new RadioGroup(QStringLiteral("Servidor"),
                               {QStringLiteral("GMAIL"), QStringLiteral("HOTMAIL"), QStringLiteral("YAHOO"),
                                QStringLiteral("PRÓPRIO")},
                               this, Qt::Horizontal, -1);
    root->addWidget(TipoEmail);
    auto* buttons = new QHBoxLayout;
    Grava = new QPushButton(QStringLiteral("GRAVA"), this);
    SpeedButton7 = new QPushButton(QStringLiteral("RETORNA / ENVIA EMAIL"), this);
    buttons->addWidget(Grava);
    buttons->addWidget(SpeedButton7);
    root->addLayout(buttons);

    connect(Grava, &QPushButton::clicked, this, &TRepForDet066::GravaClick);
    connect(SpeedButton7, &QPushButton::clicked, this, &QWidget::close);
    // textEdited fires for the user's typing but not for clear() or setText(), so emptying the
    // field from code does not count as a new password.
    connect(Senha, &QLineEdit::textEdited, this, [this] { senhaTouched_ = true; });
    connect(Email, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText() puts the cursor at the end. Without saving and restoring the position, a
        // letter typed in the middle of the address would throw the user to its end.
        const int pos = Email->cursorPosition();
        Email->setText(t.toLower());
        Email->setCursorPosition(pos);
    });
    connect(Smtp, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = Smtp->cursorPosition();
        Smtp->setText(t.toLower());
        Smtp->setCursorPosition(pos);
    });
    Email->installEventFilter(this);
    resize(640, 420);
    WindowStyle ws;
    ws.scaleToScreen = false;
    StyleFormOnCreate(ws);
    conventions().setEscCloses(Email);
    conventions().setEscTarget(Porta, Email);
    conventions().setEscTarget(NomRem, Porta);
    conventions().setEscTarget(Smtp, NomRem);
    conventions().setEscTarget(Senha, Smtp);
    conventions().setEnterTarget(Senha, Grava);
}

void TRepForDet066::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (activated_)
        return;
    // A window gets a show event each time it is shown again. The flag keeps a later one from
    // loading over what was typed, and is set before the load so that no second load can start
    // meanwhile.
    activated_ = true;
    UsuEma = Mail::MailAccountStore::userKey(session().NomUsu);
    LoadMailAccount();
    Email->setFocus(Qt::OtherFocusReason);
}

void TRepForDet066::LoadMailAccount()
{
    // Cond 0 with an empty loaded_ is the state of a user without a row. Both change only once a
    // row was really read.
    Cond = 0;
    loaded_.clear();
    std::optional<Mail::MailAccount> a;
    try {
        if (DMTab)
            a = Mail::MailAccountStore::load(DMTab->KalmetQuib(), UsuEma);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged()); // an account that cannot be read is not one to configure anew
        return;
    }
    if (!a) {
        Email->setFocus(Qt::OtherFocusReason);
        ShowMessageForm(QStringLiteral("VAMOS CONFIGURAR O EMAIL"));
        return;
    }
    Cond = 1;
    // Only `stored` is moved out. The other members of the account are still read below.
    loaded_ = std::move(a->stored);
    Email->setText(a->email);
    loadedEmail_ = a->email;
    // A filled port also switches off the preset in EmailExit, so loaded settings are not replaced
    // when the focus leaves the address. A stored 0 shows as "0" and counts as filled.
    Porta->setText(QString::number(a->porta));
    NomRem->setText(a->nomeRemetente);
    Smtp->setText(a->smtp);
    Senha->clear(); // the stored password never comes back to the screen
    senhaTouched_ = false;
    // Only 1 ticks a box. Another stored number shows unticked and goes to the next save as 0.
    ReqAut->setChecked(a->requerAutenticacao == 1);
    ReqCon->setChecked(a->conexaoSegura == 1);
    TipoEmail->setItemIndex(a->servidor);
}

bool TRepForDet066::eventFilter(QObject* o, QEvent* e)
{
    if (o == Email) {
        // Esc in the address is remembered so that the focus loss it brings does not fill in the
        // preset; the next other key, such as Tab, resets it. Events go on to the base class
        // either way.
        if (e->type() == QEvent::KeyPress)
            escInEmail_ = static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
        else if (e->type() == QEvent::FocusOut && !escInEmail_)
            EmailExit();
    }
    return StyledWindow::eventFilter(o, e);
}

void TRepForDet066::EmailExit()
{
    // An empty port is the sign of an account not yet set up. To get the preset again for another
    // address, the port has to be emptied first.
    if (!Porta->text().isEmpty())
        return;
    const Mail::MailPreset p = Mail::presetForAddress(Email->text());
    // A preset left at its defaults gives port 587, both boxes unticked and PRÓPRIO, and keeps the
    // typed host.
    Porta->setText(QString::number(p.porta));
    if (!p.smtp.isEmpty())
        Smtp->setText(p.smtp);
    ReqAut->setChecked(p.secure);
    ReqCon->setChecked(p.secure);
    TipoEmail->setItemIndex(p.servidor);
}

void TRepForDet066::GravaClick()
{
    bool ok = false;
    const int porta = Porta->text().trimmed().toInt(&ok);
    // toInt fails on empty text and on numbers too large for an int, so "", "0" and "70000" are
    // all refused, while "587" passes.
    if (!ok || porta < 1 || porta > 65535) {
        ShowMessageForm(QStringLiteral("PORTA INVÁLIDA"));
        Porta->setFocus(Qt::OtherFocusReason);
        return;
    }
    Mail::MailAccount a;
    a.usuario = UsuEma;
    a.porta = porta;
    a.nomeRemetente = NomRem->text();
    a.email = Email->text();
    a.smtp = Smtp->text();
    a.requerAutenticacao = ReqAut->isChecked() ? 1 : 0;
    a.conexaoSegura = ReqCon->isChecked() ? 1 : 0;
    a.servidor = TipoEmail->itemIndex();
    a.stored = std::move(loaded_); // given back below: one row, whatever the save did to it
    MailPasswordStore::Status st = MailPasswordStore::Status::Ok;
    try {
        // Cond decides between update and insert. A password typed and then erased is passed as an
        // empty string, which differs from nullopt, the untouched field.
        st = Mail::MailAccountStore::save(DMTab->KalmetQuib(), a, Cond == 1,
                                          senhaTouched_ ? std::optional<QString>(Senha->text()) : std::nullopt,
                                          loadedEmail_);
    } catch (const DbError& e) {
        loaded_ = std::move(a.stored); // told of a field changed elsewhere, the next GRAVA stores what is typed
        Messages::plain(e.message(), QString(), Messages::Icon::Error);
        // Cond, loadedEmail_ and senhaTouched_ stay as they were, so another GRAVA sends the same
        // typed password and previous address again.
        return;
    }
    loaded_ = std::move(a.stored);
    // The text depends on Cond from before this save, so it must be chosen before Cond becomes 1.
    ShowMessageForm(Cond == 1 ? QStringLiteral("PARÂMETROS ALTERADOS") : QStringLiteral("PARÂMETROS INCLUIDOS"));
    Cond = 1;
    loadedEmail_ = a.email;
    if (senhaTouched_) {
        Senha->clear();
        senhaTouched_ = false;
    }
    // The row is already saved here; the keyring's answer only adds a second message.
    if (st == MailPasswordStore::Status::NoKeyring)
        ShowMessageForm(QStringLiteral("ESTE COMPUTADOR NÃO TEM CHAVEIRO DE SENHAS - A SENHA SERÁ PEDIDA A CADA ENVIO"));
    else if (st != MailPasswordStore::Status::Ok)
        ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL GUARDAR A SENHA NO CHAVEIRO - A SENHA SERÁ PEDIDA AO ENVIAR"));
    Email->setFocus(Qt::OtherFocusReason);
}
