// The minimise-all step as the FTP windows run it: the main window installs it, and the
// picture of window 043 minimises the main window and the windows of the open-window list, and
// no other.
#include "app/main_window_001.h"
#include "data/session.h"
#include "exchange/exchange.h"
#include "exchange/order_receive_043.h"
#include "exchange/order_send_042.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/minimize_all_hook.h"
#include "ui/window_registry.h"

#include <QToolButton>
#include <QtTest>

class TestMinimizeAll : public QObject {
    Q_OBJECT
private slots:
    void listedWindowsGoTogether()
    {
        session() = Session{};
        TestDb db;
        MessageRecorder rec;
        // rows left behind by windows no longer open, and a number the step never minimises
        for (const auto& [code, name] : {std::pair{1, "RepForDet046"}, std::pair{2, "RepForDet180"}})
            db.exec(DbId::Local, QStringLiteral("insert into ProgramasAbertos (Codigo, NomePrograma) values (:C, :N)"),
                    {{QStringLiteral(":C"), code}, {QStringLiteral(":N"), QString::fromLatin1(name)}});
        WindowRegistry& reg = windowRegistry();
        registerExchangeWindows(reg);
        {
            TRepFor001 main;
            main.resize(1200, 800);
            main.show();
            auto* send = qobject_cast<TRepForDet042*>(reg.showModeless(QStringLiteral("TRepForDet042")));
            auto* receive = qobject_cast<TRepForDet043*>(reg.showModeless(QStringLiteral("TRepForDet043")));
            QWidget* folder = reg.showModeless(QStringLiteral("TRepForDet180")); // open, but not in the list
            QVERIFY(send && receive && folder);
            QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from ProgramasAbertos")).toInt(), 4);
            receive->Image2->click();
            QVERIFY(main.isMinimized());
            QVERIFY(send->isMinimized());
            QVERIFY(receive->isMinimized());
            QVERIFY(!folder->isMinimized());
            for (const char* n : {"TRepForDet042", "TRepForDet043", "TRepForDet180"})
                if (QWidget* w = reg.instance(QString::fromLatin1(n)))
                    w->close();
            QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from ProgramasAbertos")).toInt(), 2);
        }
        // the main window gone, its step does nothing
        QVERIFY(MinimizeAll::run());
        MinimizeAll::setHook({});
    }
};

KQ_REGISTER_TEST(TestMinimizeAll, "test_minimize_all");
#include "test_minimize_all.moc"
