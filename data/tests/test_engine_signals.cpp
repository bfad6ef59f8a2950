// The embedded engine takes SIGINT and SIGTERM for itself on its first attachment; the session's
// connections must give them back, or a log-out ends the program under the engine's shutdown
// instead of through its own closing.
#include "data/dm_tab.h"
#include "platform/core/session_signals.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

#include <csignal>

namespace {
void* handlerOf(int sig)
{
    struct sigaction now = {};
    ::sigaction(sig, nullptr, &now);
    return reinterpret_cast<void*>(now.sa_handler);
}
}

class TestEngineSignals : public QObject {
    Q_OBJECT
private slots:
    void connectionsKeepTheProgramsHandlers()
    {
        SessionSignals signals_;
        QVERIFY(signals_.installed());
        const int sigs[] = {SIGINT, SIGTERM, SIGHUP};
        void* ours[3];
        for (int i = 0; i < 3; ++i)
            ours[i] = handlerOf(sigs[i]);
        QVERIFY(ours[0] != reinterpret_cast<void*>(SIG_DFL));

        TestDb db; // the process's first attachments
        QVERIFY(db.dm().db(DbId::Main).isOpen());
        for (int i = 0; i < 3; ++i)
            QVERIFY2(handlerOf(sigs[i]) == ours[i], qPrintable(QString::number(sigs[i])));
    }
};

KQ_REGISTER_TEST(TestEngineSignals, "test_engine_signals");
#include "test_engine_signals.moc"
