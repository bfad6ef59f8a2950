#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class SharedQuery;

// The look-ups' statements: the shared query of a look-up opened on its rows. Each throws
// DbError.

// A condition every listed row meets (a represented company's rows, active rows).
struct LookupCondition {
    QString column;
    QVariant value;
    bool notEqual = false; // column <> value (or null) instead of column = value
    QVariant orValue;      // when valid: column = value or column = orValue
};

// The search of every look-up: the shared query set to all columns of `table` whose `column`
// contains `text` (a LIKE pattern "%" + text + "%", where a typed "%" or "_" acts as a
// wildcard) or, with `exact`, equals it (a text that is not a number finds nothing on a
// numeric column). Table and column names come from the calling window; the text always
// travels as a named parameter. No ordering; the query is opened.
void FindRecordsLike(SharedQuery& query, const QString& table, const QString& column,
                     const QString& text, bool exact = false,
                     const QList<LookupCondition>& conditions = {}, bool numericColumn = false);

// "select * from T [where conditions] ORDER BY order", opened; `order` a text column, ordered as
// the lists order texts.
void OpenLookupList(SharedQuery& query, const QString& table, const QString& order,
                    const QList<LookupCondition>& conditions = {});

// `query` on the rows of `table` whose `column` equals `value` (a typed code), opened.
void OpenLookupValue(SharedQuery& query, const QString& table, const QString& column, const QVariant& value);
