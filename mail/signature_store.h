#pragma once
#include "ui/row_merge.h"

#include <QSqlDatabase>
#include <QString>

namespace Mail {
// The user's signature row (ASSINATURA, by user number), Windows-1252 text.
struct SignatureStore {
    // False: no row. `shown`: the row as read (or none), what a save of the text compares with.
    static bool load(const QSqlDatabase& db, int id, QString* text, LoadedRow* shown = nullptr);
    // Inserts or updates; true when it inserted. Throws DbError. Against `shown` (load()) a
    // signature another workstation changed or added meanwhile is told (RecordChangedElsewhere;
    // a deleted one RecordGoneElsewhere) and nothing stored; then `shown` takes what is stored,
    // so that the next save stores the text.
    static bool save(const QSqlDatabase& db, int id, const QString& userName, const QString& text,
                     LoadedRow* shown = nullptr);
    static void remove(const QSqlDatabase& db, int id);
};
} // namespace Mail
