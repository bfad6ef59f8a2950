/*
 * Runs registered QtTest classes under one application object and turns their failures into the
 * exit status. Registrar objects fill the two maps during static initialization, before main picks
 * the application class and splits the arguments into class names and QtTest options. The platform
 * variables and the screen file have to be in place before the application is constructed, since
 * the platform plugin reads them then.
 */
#include "testsupport/test_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>

namespace kqtest {
// The map is a local static, built on first call, so registrars in other source files can use it
// whatever order the static objects are initialized in.
std::map<std::string, Factory>& registry()
{
    static std::map<std::string, Factory> r;
    return r;
}
std::map<std::string, ApplicationFactory>& applications()
{
    static std::map<std::string, ApplicationFactory> a;
    return a;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // KQ_TEST_SCREEN=WIDTHxHEIGHT: the headless screen of that size (a screen file for the
    // offscreen platform, which takes its screens from one)
    QString screenFile;
    const QByteArray size = qgetenv("KQ_TEST_SCREEN");
    if (!size.isEmpty() && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QList<QByteArray> wh = size.split('x');
        // toInt() gives 0 for text that is no number, so "800x" or "axb" leaves the default
        // screen.
        if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0) {
            // The process id keeps test processes running side by side from overwriting or
            // removing each other's file.
            const QString& file = screenFile = QDir::tempPath() + QStringLiteral("/kq_test_screen_%1_%2.json")
                                                        .arg(QString::fromLatin1(size))
                                                        .arg(QCoreApplication::applicationPid());
            QFile f(file);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                f.write("{\"screens\": [{\"name\": \"Tela\", \"x\": 0, \"y\": 0, \"width\": " + wh[0]
                        + ", \"height\": " + wh[1] + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
                f.close();
                qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file));
            }
        }
    }
    std::unique_ptr<QApplication> app;
    if (const QByteArray chosen = qgetenv("KQ_TEST_APPLICATION"); !chosen.isEmpty()) {
        auto& apps = kqtest::applications();
        const auto it = apps.find(chosen.toStdString());
        if (it == apps.end()) {
            std::fprintf(stderr, "KQ_TEST_APPLICATION=%s: no such application class\n", chosen.constData());
            return 1;
        }
        app = it->second(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
    }
    if (!screenFile.isEmpty())
        QFile::remove(screenFile); // read by the platform already
    auto& reg = kqtest::registry();
    std::vector<std::string> wanted;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // With "test_a -v2", wanted becomes {test_a} and rest {program, -v2}; a name that is not
        // registered also goes to QtTest.
        if (argv[i][0] != '-' && reg.count(argv[i]))
            wanted.push_back(argv[i]);
        else
            rest.push_back(argv[i]);
    }
    if (wanted.empty())
        for (auto& [name, _] : reg)
            wanted.push_back(name);
    int failed = 0;
    for (const auto& name : wanted) {
        auto obj = reg[name]();
        failed += QTest::qExec(obj.get(), int(rest.size()), rest.data());
    }
    // Reduced to 0 or 1 because POSIX keeps only the low eight bits of an exit status: 256
    // failures would read as success.
    return failed ? 1 : 0;
}
