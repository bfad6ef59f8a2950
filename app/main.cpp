#include "app/application_setup.h"
#include "app/install_init.h"
#include "app/main_window_001.h"
#include "app/register_all.h"
#include "data/session.h"
#include "exchange/cloud_order_lookout.h"
#include "platform/core/fonts.h"
#include "platform/core/session_signals.h"
#include "platform/core/single_instance.h"
#include "ui/guarded_application.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    // `--init DIR`: the installation aid, no window.
    if (argc == 3 && QByteArray(argv[1]) == "--init") {
        QCoreApplication app(argc, argv);
        const QString err = runInstallInit(QString::fromLocal8Bit(argv[2]));
        if (!err.isEmpty()) {
            std::fprintf(stderr, "%s\n", err.toUtf8().constData());
            return 1;
        }
        return 0;
    }

    GuardedApplication app(argc, argv);
    // Before anything attaches a database: the signals are the program's, not the engine's.
    SessionSignals signals_;
    installHeadlessMessagesIfAsked();
    SingleInstance instance;
    if (!instance.tryAcquire()) {
        Messages::plain(QStringLiteral("Este programa já está sendo executado."), {}, Messages::Icon::Error);
        return 0;
    }
    prepareApplication();
    Fonts::installSubstitutions();
    registerAllWindows();
    CloudOrderLookout lookout(session());
    setOrderLookout(&lookout);

    auto* main = new TRepFor001;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // For scripted runs (the start-up benchmark): once the start has finished and the window is
    // painted, say "ready" on the standard output and end, without the exit questions (the
    // backup offer would wait for a user).
    if (qEnvironmentVariableIsSet("KALUMETQUIB_QUIT_WHEN_READY"))
        QObject::connect(main, &TRepFor001::started, main, [main] {
            main->repaint(); // ready once the window shows the list
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, main, &TRepFor001::endOnSessionSignal);
        });
    // For scripted runs (the signal test): once started, open the named window, type into its
    // focused field and say "ready" on the standard output.
    const QString openWhenReady = qEnvironmentVariable("KALUMETQUIB_OPEN_WHEN_READY");
    if (qEnvironmentVariableIsSet("KALUMETQUIB_OPEN_WHEN_READY"))
        QObject::connect(main, &TRepFor001::started, &app, [openWhenReady] {
            QTimer::singleShot(0, qApp, [openWhenReady] {
                if (QWidget* w = openWhenReady.isEmpty() ? nullptr : windowRegistry().showModeless(openWhenReady)) {
                    auto* edit = qobject_cast<QLineEdit*>(w->focusWidget());
                    if (!edit)
                        edit = w->findChild<QLineEdit*>();
                    if (edit)
                        edit->insert(QStringLiteral("1"));
                }
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
            });
        });
    QObject::connect(&signals_, &SessionSignals::received, main, &TRepFor001::endOnSessionSignal);
    // The loop runs until the main window closes, whatever other window is still up.
    QObject::connect(main, &TRepFor001::ended, &app, [] { QCoreApplication::exit(0); });
    main->show();
    QTimer::singleShot(0, main, &TRepFor001::FormActivate);
    const int rc = app.exec();
    // The windows go before the data module, so no query outlives its connection.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return rc;
}
