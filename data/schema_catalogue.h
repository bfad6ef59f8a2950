#pragma once
#include <QString>
#include <QStringList>
#include <QList>
#include <optional>

// The table definitions of the three databases, one JSON file each under data/schema/
// (compiled into the program). Every table is marked by who makes it.
enum class DbId { Main, Trans, Local };

QString dbIdName(DbId db); // "main", "transfer", "local"

enum class Origin { Delivered, Upgrade, Window };

struct ColumnDef {
    QString name;
    QString type;        // Firebird type text as defined
    bool notNull = false;
    bool addedByUpgrade = false; // one of the columns the start-up adds to an existing table
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
    bool descending = false;
};

struct TableDef {
    QString name;
    DbId db = DbId::Main;
    Origin origin = Origin::Delivered;
    QList<ColumnDef> columns;
    QStringList primaryKey;
    QList<IndexDef> indexes;

    const ColumnDef* column(const QString& name) const; // case-insensitive
};

class SchemaCatalogue {
public:
    // The catalogue compiled into the program (throws DbError on a malformed definition).
    static const SchemaCatalogue& builtIn();
    // For tests: definitions from JSON texts.
    static SchemaCatalogue fromJson(const QList<QByteArray>& docs);

    // Case-insensitive; a table that lives in several databases (the local copies of the
    // order tables) is found by name and database.
    const TableDef* table(const QString& name, DbId db) const;
    const TableDef* table(const QString& name) const; // the first match
    QList<const TableDef*> tables(DbId db, std::optional<Origin> origin = std::nullopt) const;
    const QList<TableDef>& all() const { return tables_; }

private:
    QList<TableDef> tables_;
};

// DDL for databases the program creates: FLOAT (32-bit in Firebird) becomes DOUBLE PRECISION
// so money keeps its cents. `withUpgradeColumns` false leaves out the columns the start-up
// adds, giving the table as an older database holds it.
QString createTableSql(const TableDef& t, bool withUpgradeColumns = true);
QStringList createIndexSql(const TableDef& t);
QString createIndexSql(const TableDef& t, const IndexDef& i);
QString addColumnSql(const TableDef& t, const ColumnDef& c);
QString ddlType(const QString& type);
