#pragma once
// A test executable run again as a child on one test class or function, killed outright (as a
// crash or a power cut would end it) once it says it has reached the point its test chose.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace kqtest {

// Runs this executable on `args` with `env` added to its environment until its output holds the
// line starting with `waitFor`, runs `beforeKill`, then kills it (SIGKILL) and waits for its end.
// Empty when so; otherwise what went wrong with what the child wrote. `output` (when given)
// receives what the child wrote up to the kill.
QString runAndKill(const QStringList& args, const QList<QPair<QString, QString>>& env, const QByteArray& waitFor,
                   const std::function<void()>& beforeKill = {}, QByteArray* output = nullptr);

// Runs this executable on `args` as runAndKill does and returns how long it took from its start
// to the line `waitFor`, in milliseconds: the span a random kill of the same run is to fall in.
// Ends the test process when the child does not get there.
int millisecondsUntil(const QStringList& args, const QList<QPair<QString, QString>>& env, const QByteArray& waitFor);

// In the child: says `word` on a line of its own and waits to be killed.
void sayAndWaitToBeKilled(const char* word = "stopped");

// In the child: says `word` on a line of its own and goes on.
void say(const char* word);

} // namespace kqtest
