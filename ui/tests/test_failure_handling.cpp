#include "data/best_effort.h"
#include "data/record_in_use.h"
#include "testsupport/log_capture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/user_action.h"

#include <QTest>

// The two ways a failure is met: a user's action says it, a best-effort read only logs it.
class FailureHandlingTest : public QObject {
    Q_OBJECT
private slots:
    void userActionSaysTheSentenceAndLogsTheEngine();
    void bestEffortLogsWhatIsLostAndShowsNothing();
    void otherExceptionsPassThrough();
};

namespace {
const QString kSentence = QStringLiteral("Não foi possível gravar o cliente");
const QString kEngine = QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\"");
[[noreturn]] void fail() { throw DbError(kSentence, kEngine); }
}

void FailureHandlingTest::userActionSaysTheSentenceAndLogsTheEngine()
{
    struct Case {
        const char* name;
        bool failing;
    };
    for (const Case c : {Case{"done", false}, Case{"failed", true}}) {
        kqtest::LogCapture log;
        MessageRecorder rec;
        int ran = 0;
        const bool done = runUserAction([&] {
            ++ran;
            if (c.failing)
                fail();
        });
        const std::optional<int> step = runUserStep([&] {
            if (c.failing)
                fail();
            return 7;
        });
        QCOMPARE(ran, 1);
        QCOMPARE(done, !c.failing);
        QCOMPARE(step.has_value(), !c.failing);
        if (!c.failing) {
            QCOMPARE(*step, 7);
            QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
            continue;
        }
        // the sentence alone on screen, once per failure; the engine's words in the log
        QCOMPARE(rec.texts(Messages::Window::Message), QStringList({kSentence, kSentence}));
        QVERIFY2(kqtest::LogCapture::lines().join(u'\n').contains(kEngine), c.name);
    }
    // a held row is told as in use, not as the statement's own sentence
    MessageRecorder rec;
    QVERIFY(!runUserAction([] {
        throwDbError(QStringLiteral("Não foi possível gravar o cliente"),
                     QSqlError(QStringLiteral("lock conflict on no wait transaction"), {}, QSqlError::StatementError));
    }));
    QCOMPARE(rec.texts(), QStringList({RecordInUse::text()}));
}

void FailureHandlingTest::bestEffortLogsWhatIsLostAndShowsNothing()
{
    kqtest::LogCapture log;
    MessageRecorder rec;
    const std::optional<int> value = bestEffort("the count beside the list", [] { return 3; });
    QCOMPARE(value, std::optional<int>(3));
    QVERIFY(bestEffort("the caption's total", [] {}));
    QVERIFY(kqtest::LogCapture::lines().isEmpty());

    const std::optional<QString> lost = bestEffort("the count beside the list", []() -> QString { fail(); });
    QVERIFY(!lost.has_value());
    QVERIFY(!bestEffort("the caption's total", [] { fail(); }));
    QVERIFY2(rec.entries().isEmpty(), qPrintable(rec.texts().join(u'|')));
    const QString logged = kqtest::LogCapture::lines().join(u'\n');
    // what is lost, the sentence and the engine's words: enough to find the failure later
    for (const QString& words : {QStringLiteral("the count beside the list"), QStringLiteral("the caption's total"), kSentence, kEngine})
        QVERIFY2(logged.contains(words), qPrintable(logged));
}

void FailureHandlingTest::otherExceptionsPassThrough()
{
    // only a database failure is met here: a fault of the program's own is no failure to pass
    MessageRecorder rec;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, bestEffort("x", [] { throw std::logic_error("bug"); }));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, runUserAction([] { throw std::logic_error("bug"); }));
    QVERIFY(rec.entries().isEmpty());
}

KQ_REGISTER_TEST(FailureHandlingTest, "test_failure_handling");
#include "test_failure_handling.moc"
