/*
 * Parses table definitions from JSON, finds them by name and database, and builds the DDL text for
 * them. Built-in resource files and documents given to fromJson both pass through parseTable, so
 * they meet the same checks, and a refused definition throws DbError. Lookups return pointers into
 * the catalogue, which are good while it lives unchanged. The SQL functions return text and
 * execute nothing.
 */
#include "data/schema_catalogue.h"

#include "data/db_error.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// These words equal the "database" values parseTable accepts, so the two places must change
// together.
QString dbIdName(DbId db)
{
    switch (db) {
    case DbId::Main: return QStringLiteral("main");
    case DbId::Trans: return QStringLiteral("transfer");
    case DbId::Local: return QStringLiteral("local");
    }
    return {};
}

const ColumnDef* TableDef::column(const QString& n) const
{
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Columns are read before the primary key because each key name is looked up among them. A missing
// JSON member reads as an empty string, an empty array or false, so an absent name or column list
// ends in the refusals here.
static TableDef parseTable(const QByteArray& doc, const QString& source)
{
    QJsonParseError perr{};
    const QJsonDocument d = QJsonDocument::fromJson(doc, &perr);
    auto bad = [&](const QString& why) {
        return DbError(QStringLiteral("DEFINIÇÃO DE TABELA INVÁLIDA: %1").arg(source), why);
    };
    if (perr.error != QJsonParseError::NoError || !d.isObject())
        throw bad(perr.errorString());
    const QJsonObject o = d.object();
    TableDef t;
    t.name = o.value(u"name").toString();
    if (t.name.isEmpty())
        throw bad(QStringLiteral("sem nome"));
    const QString db = o.value(u"database").toString();
    if (db == u"main") t.db = DbId::Main;
    else if (db == u"transfer") t.db = DbId::Trans;
    else if (db == u"local") t.db = DbId::Local;
    else throw bad(QStringLiteral("banco desconhecido: ") + db);
    const QString origin = o.value(u"origin").toString();
    if (origin == u"delivered") t.origin = Origin::Delivered;
    else if (origin == u"upgrade") t.origin = Origin::Upgrade;
    else if (origin == u"window") t.origin = Origin::Window;
    else throw bad(QStringLiteral("origem desconhecida: ") + origin);
    for (const auto& cv : o.value(u"columns").toArray()) {
        const QJsonObject c = cv.toObject();
        ColumnDef col;
        col.name = c.value(u"name").toString();
        col.type = c.value(u"type").toString();
        col.notNull = c.value(u"notNull").toBool();
        // A column that states no origin counts as not added by an upgrade.
        col.addedByUpgrade = c.value(u"origin").toString() == u"upgrade";
        if (col.name.isEmpty() || col.type.isEmpty())
            throw bad(QStringLiteral("coluna sem nome ou tipo"));
        t.columns.append(col);
    }
    if (t.columns.isEmpty())
        throw bad(QStringLiteral("sem colunas"));
    for (const auto& k : o.value(u"primaryKey").toArray()) {
        const QString key = k.toString();
        if (!t.column(key))
            throw bad(QStringLiteral("chave primária sem coluna: ") + key);
        t.primaryKey.append(key);
    }
    for (const auto& iv : o.value(u"indexes").toArray()) {
        const QJsonObject i = iv.toObject();
        IndexDef idx;
        idx.name = i.value(u"name").toString();
        idx.unique = i.value(u"unique").toBool();
        idx.descending = i.value(u"descending").toBool();
        for (const auto& c : i.value(u"columns").toArray())
            idx.columns.append(c.toString());
        t.indexes.append(idx);
    }
    return t;
}

// These documents have no file name, so an error calls them by position from 0: the second one is
// "#1".
SchemaCatalogue SchemaCatalogue::fromJson(const QList<QByteArray>& docs)
{
    SchemaCatalogue c;
    int i = 0;
    for (const auto& d : docs)
        c.tables_.append(parseTable(d, QStringLiteral("#%1").arg(i++)));
    return c;
}

const SchemaCatalogue& SchemaCatalogue::builtIn()
{
    // Runs once. If a definition throws, the static stays uninitialised and the next call loads
    // again. Q_INIT_RESOURCE is what registers embedded files when they are linked from a static
    // library.
    static const SchemaCatalogue cat = [] {
        Q_INIT_RESOURCE(schema);
        SchemaCatalogue c;
        QDir dir(QStringLiteral(":/schema"));
        const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString& f : files) {
            QFile file(dir.filePath(f));
            if (!file.open(QIODevice::ReadOnly))
                throw DbError(QStringLiteral("DEFINIÇÃO DE TABELA ILEGÍVEL: %1").arg(f));
            c.tables_.append(parseTable(file.readAll(), f));
        }
        return c;
    }();
    return cat;
}

const TableDef* SchemaCatalogue::table(const QString& name, DbId db) const
{
    for (const auto& t : tables_)
        if (t.db == db && t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// When two databases have a table of this name, the first in catalogue order wins; the overload
// with DbId tells them apart.
const TableDef* SchemaCatalogue::table(const QString& name) const
{
    for (const auto& t : tables_)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QList<const TableDef*> SchemaCatalogue::tables(DbId db, std::optional<Origin> origin) const
{
    QList<const TableDef*> out;
    for (const auto& t : tables_)
        if (t.db == db && (!origin || t.origin == *origin))
            out.append(&t);
    return out;
}

// Firebird's FLOAT is single precision, so a column declared that way is created as a double. The
// pattern takes the bare word in any case: "float" is replaced, "FLOAT(10)" is returned as it
// stands.
QString ddlType(const QString& type)
{
    static const QRegularExpression flt(QStringLiteral("^\\s*FLOAT\\s*$"), QRegularExpression::CaseInsensitiveOption);
    if (flt.match(type).hasMatch())
        return QStringLiteral("DOUBLE PRECISION");
    return type;
}

static QString columnSql(const ColumnDef& c)
{
    QString s = c.name + u' ' + ddlType(c.type);
    if (c.notNull)
        s += QStringLiteral(" NOT NULL");
    return s;
}

// Example: table T with A INTEGER not null, B FLOAT and key A gives "CREATE TABLE T (A INTEGER NOT
// NULL, B DOUBLE PRECISION, PRIMARY KEY (A))". If B came by upgrade and withUpgradeColumns is
// false, B is left out.
QString createTableSql(const TableDef& t, bool withUpgradeColumns)
{
    QStringList parts;
    for (const auto& c : t.columns)
        if (withUpgradeColumns || !c.addedByUpgrade)
            parts.append(columnSql(c));
    if (!t.primaryKey.isEmpty())
        parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(u',')));
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, parts.join(QStringLiteral(", ")));
}

// The optional words bring their own trailing space, so a plain index reads "CREATE INDEX" with a
// single one.
QString createIndexSql(const TableDef& t, const IndexDef& i)
{
    return QStringLiteral("CREATE %1%2INDEX %3 ON %4 (%5)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(),
             i.descending ? QStringLiteral("DESCENDING ") : QString(), i.name, t.name, i.columns.join(u','));
}

QStringList createIndexSql(const TableDef& t)
{
    QStringList out;
    for (const auto& i : t.indexes)
        out.append(createIndexSql(t, i));
    return out;
}

// Shares columnSql with createTableSql, so an added column gets the same type and NOT NULL as in a
// new table.
QString addColumnSql(const TableDef& t, const ColumnDef& c)
{
    return QStringLiteral("ALTER TABLE %1 ADD %2").arg(t.name, columnSql(c));
}
