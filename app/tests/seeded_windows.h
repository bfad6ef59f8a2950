#pragma once
// What the tests over every registered window open them on: rows in every table and the
// record a window is handed before it shows.
#include "app/tests/opened_window.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"
#include "testsupport/test_db.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

namespace seededwindows {
// Rows in every table of the three databases, each text as long as its column takes (up to
// what a long name or note holds), each amount in the millions, each code 1 to 4 so that the
// rows of one table find their partners in the others: what a working agency's lists hold,
// rather than the empty files where every window fits.
constexpr int kRows = 4;

inline QString longText(int row, int width)
{
    static const QString words = QStringLiteral("COMERCIAL DE CONFECÇÕES E CALÇADOS DO INTERIOR PAULISTA LTDA ");
    if (width <= 2)
        return QStringLiteral("SP").left(width);
    QString t = QString::number(row) + u' ';
    while (t.size() < width)
        t += words;
    return t.left(width);
}

inline QVariant sampleValue(const ColumnDef& c, int row)
{
    const QString type = c.type.trimmed().toUpper();
    if (type.startsWith(QLatin1String("INTEGER")) || type.startsWith(QLatin1String("SMALLINT"))
        || type.startsWith(QLatin1String("BIGINT")))
        return row;
    if (type.startsWith(QLatin1String("FLOAT")) || type.startsWith(QLatin1String("DOUBLE"))
        || type.startsWith(QLatin1String("NUMERIC")) || type.startsWith(QLatin1String("DECIMAL")))
        return 1234567.89 * row;
    // the last days: inside the periods the windows open on
    if (type.startsWith(QLatin1String("DATE")))
        return QDate::currentDate().addDays(-row);
    if (type.startsWith(QLatin1String("TIMESTAMP")))
        return QDateTime(QDate::currentDate().addDays(-row), QTime(9, 30));
    if (type.startsWith(QLatin1String("TIME")))
        return QTime(9, 30);
    if (type.startsWith(QLatin1String("BLOB"))) {
        QStringList lines;
        for (int i = 0; i < 12; ++i)
            lines << longText(row, 90);
        return lines.join(QStringLiteral("\r\n")).toLatin1();
    }
    const int open = type.indexOf(u'('), close = type.indexOf(u')');
    const int width = open > 0 && close > open ? type.mid(open + 1, close - open - 1).toInt() : 1;
    return longText(row, std::min(width, 200));
}

// The tables that refused their rows, "DB.TABLE: reason" each.
inline QStringList seedEveryTable(TestDb& db)
{
    QStringList refused;
    for (DbId id : {DbId::Main, DbId::Trans, DbId::Local}) {
        QSqlDatabase conn = db.dm().db(id);
        for (const TableDef* t : SchemaCatalogue::builtIn().tables(id)) {
            if (Sql::scalar(conn, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :N"),
                            {{QStringLiteral(":N"), t->name.toUpper()}})
                    .isNull())
                continue; // made by its window when first needed
            if (!Sql::scalar(conn, QStringLiteral("select first 1 1 from %1").arg(t->name)).isNull())
                continue; // the rows the program starts it with (the agency's parameters)
            QStringList names;
            for (const ColumnDef& c : t->columns)
                names << c.name;
            try {
                TxGuard tx(conn);
                Sql::Prepared insert(conn, Sql::insertSql(t->name, names));
                for (int row = 1; row <= kRows; ++row) {
                    QVariantList values;
                    for (const ColumnDef& c : t->columns)
                        values << sampleValue(c, row);
                    insert.run(values);
                }
                tx.commit();
            } catch (const DbError& e) {
                refused << QStringLiteral("%1.%2: %3").arg(dbIdName(id), t->name, e.display());
            }
        }
    }
    return refused;
}

// The handed-over document's title, as long as the caption holds.
inline QString documentCaption()
{
    return QStringLiteral("Pedido: ") + longText(1, 60);
}

inline void handOver(QWidget* w)
{
    handOverFirstRows(w, documentCaption());
}

} // namespace seededwindows
