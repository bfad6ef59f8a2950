#pragma once
// Helpers of the report engine tests: fixture paths, the texts of prepared pages, and the
// poppler and zbar tools (a missing tool fails the test).
#include "testsupport/test_paths.h"
#include "platform/report/report.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace reporttest {

inline QString fixture(const QString& name)
{
    return kqtest::sourcePath(QStringLiteral("platform/tests/fixtures/report/") + name);
}

inline QStringList texts(const report::PreparedReport& r, int page)
{
    QStringList out;
    for (const auto& item : r.pages[size_t(page)].items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            out << t->text;
    return out;
}

inline std::vector<const report::TextItem*> items(const report::PreparedReport& r, int page, const QString& text)
{
    std::vector<const report::TextItem*> out;
    for (const auto& item : r.pages[size_t(page)].items)
        if (const auto* t = std::get_if<report::TextItem>(&item))
            if (t->text == text)
                out.push_back(t);
    return out;
}

// The first text item equal to text on any page, with its page in *page.
inline const report::TextItem* item(const report::PreparedReport& r, const QString& text, int* page = nullptr)
{
    for (int p = 0; p < r.pageCount(); ++p) {
        auto v = items(r, p, text);
        if (!v.empty()) {
            if (page) *page = p;
            return v.front();
        }
    }
    return nullptr;
}

struct Run {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
};

inline Run run(const QString& program, const QStringList& args)
{
    Run r;
    QProcess p;
    p.start(program, args);
    r.started = p.waitForStarted(10000);
    if (!r.started)
        return r;
    p.waitForFinished(60000);
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    return r;
}

} // namespace reporttest

// Runs a tool and fails the test when it is missing or fails.
#define KQ_RUN_TOOL(result, program, ...)                                                       \
    const reporttest::Run result = reporttest::run(QStringLiteral(program), QStringList{__VA_ARGS__}); \
    QVERIFY2(result.started, program " is not installed");                                     \
    QVERIFY2(result.exitCode == 0, program " failed")
