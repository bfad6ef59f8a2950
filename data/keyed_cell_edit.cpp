#include "data/keyed_cell_edit.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "platform/text/cp1252.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

enum class CellType { Whole, Decimal, Date, Text, Other };

struct CellKind {
    CellType type = CellType::Other;
    int width = 0; // texts
};

CellKind cellKind(const QString& ddl)
{
    static const QRegularExpression text(QStringLiteral("^\\s*(VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString t = ddl.trimmed().toUpper();
    if (t == u"INTEGER" || t == u"SMALLINT" || t == u"BIGINT")
        return {CellType::Whole};
    if (t == u"FLOAT" || t == u"DOUBLE PRECISION" || t.startsWith(u"NUMERIC") || t.startsWith(u"DECIMAL"))
        return {CellType::Decimal};
    if (t == u"DATE")
        return {CellType::Date};
    const QRegularExpressionMatch m = text.match(t);
    if (m.hasMatch())
        return {CellType::Text, m.captured(2).toInt()};
    return {};
}

QVariant typedNull(CellType type)
{
    switch (type) {
    case CellType::Whole: return QVariant(QMetaType::fromType<int>());
    case CellType::Decimal: return QVariant(QMetaType::fromType<double>());
    case CellType::Date: return QVariant(QMetaType::fromType<QDate>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

QDate parseCellDate(const QString& t)
{
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

// A key value given under any spelling of the column's name.
QVariant keyValue(const QVariantMap& key, const QString& column)
{
    for (auto it = key.cbegin(); it != key.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

} // namespace

KeyedCellEdit::KeyedCellEdit(const TableDef& table, QStringList editable) : table_(table)
{
    for (QString& c : editable)
        c = c.toUpper();
    editable_ = std::move(editable);
}

KeyedCellEdit KeyedCellEdit::forTable(const QString& table, DbId db, QStringList editable)
{
    const TableDef* t = SchemaCatalogue::builtIn().table(table, db);
    if (!t)
        throw DbError(QStringLiteral("TABELA %1 NÃO CONSTA DO CATÁLOGO").arg(table));
    return KeyedCellEdit(*t, std::move(editable));
}

void KeyedCellEdit::addCheck(const QString& column, Check check)
{
    checks_[column.toUpper()].append(std::move(check));
}

const ColumnDef* KeyedCellEdit::columnDef(const QString& column) const
{
    return table_.column(column);
}

bool KeyedCellEdit::isEditable(const QString& column) const
{
    const ColumnDef* c = columnDef(column);
    if (!c || cellKind(c->type).type == CellType::Other)
        return false;
    return editable_.isEmpty() || editable_.contains(column.toUpper());
}

KeyedCellEdit::Parsed KeyedCellEdit::parse(const QString& column, const QString& text) const
{
    Parsed p;
    const ColumnDef* c = columnDef(column);
    if (!c || !isEditable(column)) {
        p.refusal = notEditableMessage();
        return p;
    }
    const CellKind kind = cellKind(c->type);
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (c->notNull)
            p.refusal = requiredMessage();
        else
            p.value = typedNull(kind.type);
        return p;
    }
    switch (kind.type) {
    case CellType::Whole: {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok)
            p.refusal = Money::unreadMessage(caption(column), text);
        else
            p.value = n;
        break;
    }
    case CellType::Decimal: {
        bool ok = false;
        const Money m = Money::parse(t, &ok);
        if (!ok)
            p.refusal = Money::unreadMessage(caption(column), text);
        else
            p.value = m.toVariant();
        break;
    }
    case CellType::Date: {
        const QDate d = parseCellDate(t);
        if (!d.isValid())
            p.refusal = invalidDateMessage();
        else
            p.value = d;
        break;
    }
    case CellType::Text: {
        // what the database can hold: Windows-1252 within the column's width
        const QString stored = cp1252::nearest(text);
        const QString refusal = cp1252::refusalMessage(stored);
        if (!refusal.isEmpty())
            p.refusal = refusal;
        else if (kind.width > 0 && stored.size() > kind.width)
            p.refusal = QStringLiteral("TEXTO COM MAIS DE %1 CARACTERES").arg(kind.width);
        else
            p.value = stored;
        break;
    }
    case CellType::Other:
        p.refusal = notEditableMessage();
        break;
    }
    return p;
}

KeyedCellEdit::Result KeyedCellEdit::write(QSqlDatabase db, const QVariantMap& key, const QString& column,
                                           const QString& text) const
{
    Result r;
    // the key under the catalogue's names
    for (const QString& k : table_.primaryKey)
        r.key.insert(k, keyValue(key, k));
    const Parsed p = parse(column, text);
    if (!p.ok()) {
        r.message = p.refusal;
        return r;
    }
    const ColumnDef* c = columnDef(column);
    QStringList where;
    QVariantMap params{{QStringLiteral("KqCell"), p.value}};
    for (const QString& k : table_.primaryKey) {
        where << QStringLiteral("%1 = :Kq%1").arg(k);
        params.insert(QStringLiteral("Kq") + k, r.key.value(k));
    }
    if (where.isEmpty()) {
        r.message = notEditableMessage();
        return r;
    }
    try {
        for (const Check& check : checks_.value(c->name.toUpper())) {
            const QString refusal = check(p.value);
            if (!refusal.isEmpty()) {
                r.message = refusal;
                return r;
            }
        }
        // names from the catalogue only; the typed value travels as a parameter
        QSqlQuery q = Sql::exec(db, QStringLiteral("update %1 set %2 = :KqCell where %3")
                                        .arg(table_.name, c->name, where.join(QStringLiteral(" and "))),
                                params);
        if (q.numRowsAffected() == 0) {
            r.message = notFound_;
            return r;
        }
    } catch (const DbError& e) {
        r.message = isKeyClash(e) ? keyTaken_ : e.display();
        return r;
    }
    for (const QString& k : table_.primaryKey)
        if (k.compare(c->name, Qt::CaseInsensitive) == 0)
            r.key.insert(k, p.value);
    r.value = p.value;
    r.ok = true;
    return r;
}
