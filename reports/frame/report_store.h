#pragma once
// The frame's own reads, apart from its widgets.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace ReportStore {

struct Segment {
    int code = 0;
    QString description;
};
// The segment choice's rows (SEGMENTO of the transfer database), by code. Throws DbError.
QList<Segment> segments(const QSqlDatabase& trans);

} // namespace ReportStore
