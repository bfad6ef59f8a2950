#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QTime>

namespace Mail {
// Reading the sent-mail log: the period and the text search are applied here, in code, so the
// typed text is matched as it stands ("'" and "%" are plain characters).
struct SentMailRow {
    int id = 0;
    QString email, nome, assunto;
    QDate data;
    QTime hora;
    QString corpo, usuario;
};

class SentMailSearch {
public:
    enum class Kind { DateOnly = 0, Subject = 1, Body = 2 };
    // Rows ordered by date and time. The period holds only when both dates are valid; a text
    // search keeps the rows whose subject or body contains the text, letter case counting.
    static QList<SentMailRow> search(const QSqlDatabase& db, Kind kind, const QString& text, const QDate& from,
                                     const QDate& to);
    static QStringList attachments(const QSqlDatabase& db, int id);
    static QString resendText(const SentMailRow& row);
};
} // namespace Mail
