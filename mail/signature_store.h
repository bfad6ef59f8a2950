#pragma once
#include <QSqlDatabase>
#include <QString>

namespace Mail {
// The user's signature row (ASSINATURA, by user number), Windows-1252 text.
struct SignatureStore {
    static bool load(const QSqlDatabase& db, int id, QString* text); // false: no row
    // Inserts or updates; true when it inserted. Throws DbError.
    static bool save(const QSqlDatabase& db, int id, const QString& userName, const QString& text);
    static void remove(const QSqlDatabase& db, int id);
};
} // namespace Mail
