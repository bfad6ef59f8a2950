/*
 * Shows a menu of five mail tasks and opens the window for the one clicked. The windows are asked
 * for by class name through the window registry, so this code needs none of their headers. Sending
 * and the sent mails open modeless, beside the menu; the account, signature and contacts open
 * modal.
 */
#include "mail/mail_options_112.h"

#include "data/session.h"
#include "ui/window_registry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet112::TRepForDet112(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet112"));
    setWindowTitle(QStringLiteral("Opções para administrar o email - 112"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Opções para administrar o email - 112"), this));
    // Adds each button to the layout as it is made, so the order of the calls below is the order
    // on screen.
    auto button = [this, root](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        root->addWidget(b);
        return b;
    };
    SpeedButton2 = button(QStringLiteral("Envia email"), "SpeedButton2");
    SpeedButton3 = button(QStringLiteral("Consultas emails enviados"), "SpeedButton3");
    MudCon = button(QStringLiteral("Configuração email"), "MudCon");
    SpeedButton1 = button(QStringLiteral("Configuração assinatura"), "SpeedButton1");
    SpeedButton4 = button(QStringLiteral("Cadastra contatos"), "SpeedButton4");
    // The compiler does not check these names: a renamed window class has to be changed here as
    // well.
    connect(SpeedButton2, &QPushButton::clicked, this, [] { windowRegistry().showModeless(QStringLiteral("TRepForDet002")); });
    connect(SpeedButton3, &QPushButton::clicked, this, [] { windowRegistry().showModeless(QStringLiteral("TRepForDet113")); });
    connect(MudCon, &QPushButton::clicked, this, [] { windowRegistry().showModal(QStringLiteral("TRepForDet066")); });
    connect(SpeedButton1, &QPushButton::clicked, this, [] {
        windowRegistry().showModal(QStringLiteral("TRepForDet071"), [](QWidget* w) {
            // The session is read at the click, not when the menu is built, so the window gets the
            // user of that moment.
            w->setProperty("CodUsu071", session().CodUsu);
            w->setProperty("NomUsu071", session().NomUsu);
        });
    });
    connect(SpeedButton4, &QPushButton::clicked, this, [] { windowRegistry().showModal(QStringLiteral("TRepForDet072")); });
    setFixedSize(420, 320);
    WindowStyle ws;
    ws.scaleToScreen = false;
    StyleFormOnCreate(ws);
}

void TRepForDet112::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        // Returning here keeps the base class from handling the same Esc after the close.
        return;
    }
    StyledWindow::keyPressEvent(e);
}
