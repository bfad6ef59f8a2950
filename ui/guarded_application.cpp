/*
 * Wraps the delivery of each event so that a database or standard exception becomes a logged line
 * and a message.
 */
#include "ui/guarded_application.h"

#include "data/db_error.h"
#include "ui/messages.h"

#include <exception>

namespace {
void showEscaped(const QString& text)
{
    // Logged first, so the text is kept even if the window fails.
    qWarning("exceção não tratada: %s", qUtf8Printable(text));
    try {
        ShowMessageForm(text);
    } catch (...) {
        // the message window itself failed: the log is all that is left
        qWarning("a janela da mensagem falhou ao mostrar a exceção acima");
    }
}
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        showEscaped(e.display());
    } catch (const std::exception& e) {
        showEscaped(QStringLiteral("ERRO INESPERADO: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    // After an exception the event is reported as not handled.
    return false;
}
