#pragma once
// A failed database operation as the clerk must meet it: the Portuguese text alone on screen,
// the engine's own words in the log.
#include "testsupport/log_capture.h"

#include <QString>
#include <QStringList>
#include <QtTest>

namespace kqtest {

// What the engine and the driver write around a refusal; no Portuguese sentence holds these.
inline const QStringList& engineVocabulary()
{
    static const QStringList words{QStringLiteral("exception"),   QStringLiteral("Unable to"),     QStringLiteral("Could not"),
                                   QStringLiteral("Dynamic SQL"), QStringLiteral("Column"),        QStringLiteral("Table unknown"),
                                   QStringLiteral("violation"),   QStringLiteral("conflict"),      QStringLiteral("KQ_")};
    return words;
}

// Empty when `said` is one non-empty text free of `engineWords` and of the engine's vocabulary,
// made of `lines` non-empty lines (0: any number), while the log holds `engineWords`;
// otherwise what is wrong.
inline QString portugueseRefusalProblem(const QString& said, const QString& engineWords, const LogCapture&, int lines = 0)
{
    const QString logged = LogCapture::lines().join(u'\n');
    if (said.trimmed().isEmpty())
        return QStringLiteral("nothing said; log: ") + logged;
    QStringList words = engineVocabulary();
    words << engineWords;
    for (const QString& w : std::as_const(words))
        if (said.contains(w, Qt::CaseInsensitive))
            return QStringLiteral("the engine's \"%1\" on screen: %2").arg(w, said);
    const QStringList parts = said.split(u'\n');
    if (lines > 0 && (parts.size() != lines || parts.contains(QString())))
        return QStringLiteral("%1 lines, not %2: %3").arg(parts.size()).arg(lines).arg(said);
    if (!logged.contains(engineWords))
        return QStringLiteral("the log lacks \"%1\": %2").arg(engineWords, logged);
    return {};
}

// The same for everything shown: exactly one text.
inline QString portugueseRefusalProblem(const QStringList& shown, const QString& engineWords, const LogCapture& log,
                                        int lines = 0)
{
    if (shown.size() != 1)
        return QStringLiteral("%1 texts shown, not one: %2").arg(shown.size()).arg(shown.join(QStringLiteral(" | ")));
    return portugueseRefusalProblem(shown.first(), engineWords, log, lines);
}

} // namespace kqtest

// Fails the test unless `shown` (a text, or all texts shown) is a Portuguese refusal with no
// engine words while `log` (a live LogCapture) holds `engineWords`; an optional last argument
// is the number of lines the text must have.
#define KQ_EXPECT_PORTUGUESE_REFUSAL(shown, engineWords, log, ...)                                                      \
    do {                                                                                                               \
        const QString kqRefusalProblem_ =                                                                              \
            kqtest::portugueseRefusalProblem((shown), (engineWords), (log) __VA_OPT__(, ) __VA_ARGS__);                \
        QVERIFY2(kqRefusalProblem_.isEmpty(), qPrintable(kqRefusalProblem_));                                          \
    } while (false)
