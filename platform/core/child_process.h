#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;
class QUrl;

// Every program this one starts goes through here. The embedded database engine keeps its
// files open without close-on-exec; a child that inherited them would hold the databases
// (and their locks) for as long as it runs, so no child keeps a descriptor above 2.
namespace ChildProcess {

// Makes `process` start its program with only standard input, output and error.
void prepare(QProcess& process);

// Starts a program on its own (not a child to wait for), with only standard input, output and
// error, all on /dev/null. False, with the reason in `error`, when it could not be started.
bool startDetached(const QString& program, const QStringList& arguments, QString* error = nullptr);

// Opens a file with the desktop's opener ("xdg-open", or the setting "desktop/opener"),
// started as startDetached does. False when the file is not there or the opener did not start.
bool openWithDesktop(const QString& path);
void setDesktopOpener(const QString& program); // tests; empty restores the setting
QString desktopOpener();

// Sends the file URLs that QDesktopServices::openUrl gets through openWithDesktop (its own
// route starts the opener with every open file of the program).
void installFileUrlHandler();

class FileUrlOpener : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url);
};

} // namespace ChildProcess
