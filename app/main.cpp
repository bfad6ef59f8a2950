#include "app/application_setup.h"
#include "app/install_init.h"
#include "app/main_window_001.h"
#include "app/register_all.h"
#include "platform/core/fonts.h"
#include "platform/core/single_instance.h"
#include "ui/messages.h"

#include <QApplication>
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

    QApplication app(argc, argv);
    installHeadlessMessagesIfAsked();
    SingleInstance instance;
    if (!instance.tryAcquire()) {
        Messages::plain(QStringLiteral("Este programa já está sendo executado."), {}, Messages::Icon::Error);
        return 0;
    }
    prepareApplication();
    Fonts::installSubstitutions();
    registerAllWindows();

    auto* main = new TRepFor001;
    main->setAttribute(Qt::WA_DeleteOnClose);
    // For scripted runs (the start-up benchmark): end once the start has finished.
    if (qEnvironmentVariableIsSet("KALUMETQUIB_QUIT_WHEN_READY"))
        QObject::connect(main, &TRepFor001::started, &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    main->show();
    QTimer::singleShot(0, main, &TRepFor001::FormActivate);
    return app.exec();
}
