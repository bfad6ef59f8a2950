#include "platform/core/app_settings.h"
#include "platform/core/child_process.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/test_main.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {
void childWriteScript(const QString& path, const QByteArray& body)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList childLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A descriptor of this process without close-on-exec, as the database engine leaves its files.
struct InheritableFile {
    explicit InheritableFile(const QString& path)
    {
        QFile(path).open(QIODevice::WriteOnly);
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    }
    ~InheritableFile() { ::close(fd); }
    int fd = -1;
};
} // namespace

class TestChildProcess : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // Waited-for children and children on their own alike hold none of the files this process
    // keeps open; a child started plainly would (the control row).
    void childrenHoldNoneOfTheProgramsFiles_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("holds");
        QTest::newRow("plain QProcess, the fault") << "plain" << true;
        QTest::newRow("waited for") << "prepared" << false;
        QTest::newRow("on its own") << "detached" << false;
    }
    void childrenHoldNoneOfTheProgramsFiles()
    {
        QFETCH(QString, how);
        const QString held = dir_.filePath("KALMETQUIB_FB.FDB");
        InheritableFile open(held);
        QVERIFY(open.fd > 2);
        const QString out = dir_.filePath("fds-" + how + ".txt");
        // What each descriptor of the shell names.
        const QStringList args{"-c", "{ for f in /proc/$$/fd/*; do readlink \"$f\"; done; } > \"$0.tmp\"; mv \"$0.tmp\" \"$0\"", out};
        if (how == "detached") {
            QString error;
            QVERIFY2(ChildProcess::startDetached("/bin/sh", args, &error), qPrintable(error));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 30000);
        } else {
            QProcess p;
            if (how == "prepared")
                ChildProcess::prepare(p);
            p.start("/bin/sh", args);
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
        }
        const QStringList targets = childLines(out);
        QVERIFY(targets.size() >= 3);
        QFETCH(bool, holds);
        QVERIFY2(targets.contains(held) == holds, qPrintable(targets.join(u'\n')));
    }

    void missingProgramIsReported()
    {
        QString error;
        QVERIFY(!ChildProcess::startDetached(dir_.filePath("nao-existe"), {}, &error));
        QVERIFY(error.contains("nao-existe"));
        QProcess p;
        ChildProcess::prepare(p);
        p.start(dir_.filePath("nao-existe"));
        QVERIFY(!p.waitForStarted(30000)); // the parent still learns that exec failed
    }

    // The desktop's opener, also behind QDesktopServices once the handler is installed.
    void filesOpenThroughTheOpener()
    {
        const QString seen = dir_.filePath("opened.txt");
        const QString opener = dir_.filePath("opener");
        // The file to open, then what each descriptor of the opener names.
        childWriteScript(opener, QStringLiteral("{ printf '%s\\n' \"$1\"; for f in /proc/$$/fd/*; do readlink \"$f\"; done; } > \"%1.tmp\"\n"
                                                "mv \"%1.tmp\" \"%1\"\n")
                                     .arg(seen).toUtf8());
        const QString doc = dir_.filePath("Pedido 12.xlsx");
        QFile(doc).open(QIODevice::WriteOnly);
        ChildProcess::setDesktopOpener(opener);
        ChildProcess::installFileUrlHandler();
        const QString held = dir_.filePath("KALMETQUIB_FB.FDB");
        InheritableFile open(held);
        QVERIFY(QDesktopServices::openUrl(QUrl::fromLocalFile(doc)));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(seen), 30000);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        const QStringList lines = childLines(seen);
        QCOMPARE(lines.value(0), doc);
        QVERIFY(lines.size() > 3);
        QVERIFY2(!lines.contains(held), qPrintable(lines.join(u'\n')));
        QVERIFY(!ChildProcess::openWithDesktop(dir_.filePath("sumiu.pdf")));
        ChildProcess::setDesktopOpener({});
    }

    void openerEndsTheOpening_data()
    {
        QTest::addColumn<QString>("how");    // what the opener does: an exit code, "sleep", "missing"
        QTest::addColumn<QString>("reason"); // empty: opened
        QTest::newRow("0 opened") << "exit 0" << "";
        QTest::newRow("4 failure") << "exit 4" << "A AÇÃO FALHOU (CÓDIGO 4)";
        QTest::newRow("3 missing tool") << "exit 3" << "FALTA UMA FERRAMENTA NECESSÁRIA (CÓDIGO 3)";
        // xdg-open on a desktop it does not know runs the file's program until it is closed
        QTest::newRow("still running after the wait") << "exec sleep 5" << "";
        QTest::newRow("no opener") << "missing" << "NÃO PÔDE SER INICIADO";
    }
    // A file is opened only when the desktop's opener ends cleanly or is still running its
    // program after the wait: called directly, through
    // QDesktopServices with the program's handler, and for a workbook left open in the
    // spreadsheet program, which says it was written but not opened.
    void openerEndsTheOpening()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        const QString opener = dir_.filePath("abre-" + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        if (how != "missing")
            childWriteScript(opener, how.toUtf8() + "\n");
        const QString doc = dir_.filePath("Pedido 13.xlsx");
        QFile(doc).open(QIODevice::WriteOnly);
        ChildProcess::setDesktopOpener(opener);
        AppSettings::setValue(QStringLiteral("desktop/openerWaitMs"), QStringLiteral("600"));
        ChildProcess::installFileUrlHandler();
        QString direct, viaUrl;
        const bool openedDirect = ChildProcess::openWithDesktop(doc, &direct);
        const bool openedViaUrl = ChildProcess::openFileUrl(doc, &viaUrl);
        QString shown;
        try {
            sheet::XlsxWriter w;
            w.setText(0, 0, QStringLiteral("PEDIDO"));
            shown = sheet::showInSpreadsheet(w, QStringLiteral("PEDIDO"));
        } catch (const sheet::SheetError& e) {
            shown = e.kind() == sheet::SheetError::Kind::CannotShow ? QStringLiteral("not shown") : e.message();
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        AppSettings::setValue(QStringLiteral("desktop/openerWaitMs"), QString());
        ChildProcess::setDesktopOpener({});
        QCOMPARE(openedDirect, reason.isEmpty());
        QCOMPARE(openedViaUrl, reason.isEmpty());
        QVERIFY2(direct.contains(reason), qPrintable(direct));
        QVERIFY2(viaUrl.contains(reason), qPrintable(viaUrl));
        if (reason.isEmpty())
            QVERIFY2(shown.endsWith(".xlsx"), qPrintable(shown));
        else
            QCOMPARE(shown, QStringLiteral("not shown"));
    }
};

KQ_REGISTER_TEST(TestChildProcess, "test_child_process");
#include "test_child_process.moc"
