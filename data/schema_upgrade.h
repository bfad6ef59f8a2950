#pragma once
#include "data/schema_catalogue.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

class TDMTab;

// The start-up upgrade: the newer tables are created and the newer columns added where the
// system tables show them missing (a lock or a passing error is never taken for a missing
// table: those stop the start with their message). Idempotent: on a complete schema it
// executes nothing.
class SchemaUpgrade {
public:
    struct Report {
        QStringList createdTables;
        QStringList addedColumns;   // "TABLE.COLUMN"
        QStringList widenedColumns; // "TABLE.COLUMN"
        QStringList createdIndexes; // declared indexes an older database lacked
        QStringList refusedIndexes; // declared indexes the database refused (tried again at the next start)
        QString indexNotice;        // what is said of them, in Portuguese (also through `notify`)
        QStringList keyedTables;    // tables given their declared key (duplicates removed first)
        int removedDuplicates = 0;  // rows of a repeated key removed before the key was added
        int mergedTelemarketing = 0; // repeated telemarketing rows of a customer merged into its first
        int historyRows = -1;       // rows written by the customer-history build, -1 when not run
        int protectedPasswords = 0; // clear passwords of an earlier version made verifiers
    };

    explicit SchemaUpgrade(TDMTab& dm, const SchemaCatalogue& cat = SchemaCatalogue::builtIn());

    // Shown before the customer history is built ("VOU CRIAR O HISTÓRICO"), and after the
    // indexes when the database refused one.
    std::function<void(const QString&)> notify;
    // Called before the customer history is written so the window can process its events.
    std::function<void()> onStep;
    // Called at each point a start may be cut short (a power cut, a kill): after each table is
    // made ("HISCLI"), between a table and its indexes ("HISCLI INDEXES") and before the first
    // rows of a table are committed ("HISCLI ROWS"). Tests stop the process there.
    std::function<void(const QString& point)> atPoint;

    // Steps in their order; then the main and transfer connections are reconnected.
    Report run();

    // The tables the upgrade may create, in their order of creation.
    static QStringList upgradeTables();

    static bool tableExists(const QSqlDatabase& db, const QString& table);
    static bool columnExists(const QSqlDatabase& db, const QString& table, const QString& column);
    // Declared length of a character column (0 when not a character column or missing).
    static int columnLength(const QSqlDatabase& db, const QString& table, const QString& column);
    static bool indexExists(const QSqlDatabase& db, const QString& index);
    static bool hasUniqueIndex(const QSqlDatabase& db, const QString& table);

    void createTable(const TableDef& t);

private:
    // What a database's system tables hold, read at once when first needed and again after
    // the upgrade changed it: a start on a complete schema reads three statements a database
    // instead of one or two for every table and column it checks.
    struct Metadata {
        bool loaded = false;
        QSet<QString> tables;        // upper-case names
        QHash<QString, int> columns; // "TABLE.COLUMN" of the probed tables: character length, 0 for others
        QSet<QString> indexes;
        QSet<QString> uniqueTables;  // tables with a unique index (their key)
        QSet<QString> firstRowsPending; // tables made whose first rows are still to be written
    };
    // Throws DbError when the system tables cannot be read (never taken for "missing").
    const Metadata& metadata(DbId db);
    void changed(DbId db) { meta_[int(db)].loaded = false; }
    bool hasTable(const TableDef& t) { return metadata(t.db).tables.contains(t.name.toUpper()); }
    bool hasColumn(const TableDef& t, const QString& column)
    {
        return metadata(t.db).columns.contains(t.name.toUpper() + u'.' + column.toUpper());
    }

    const TableDef& def(const QString& table) const;
    QSqlDatabase dbOf(const TableDef& t) const;
    void ensureTable(const QString& table, Report& r);
    void clearCutShortTable(DbId db);
    void requireTable(const QString& table);
    void ensureColumn(const QString& table, const QString& column, Report& r);
    void widen(const QString& table, const QString& column, Report& r);
    void ensureIndexes(Report& r);
    void ensurePairKey(const QString& table, Report& r);
    // An older telemarketing log may hold a customer twice: its rows become the first one.
    void mergeRepeatedTelemarketing(Report& r);
    // The customer history and CONCOP's row 1, in their table's first start or in the next one
    // when that start was cut short.
    static bool hasFirstRows(const TableDef& t);
    void writeFirstRows(const TableDef& t, Report& r);
    int buildCustomerHistory(QSqlDatabase& tx);
    void pause(const QString& point);

    TDMTab& dm_;
    const SchemaCatalogue& cat_;
    Metadata meta_[3];
};

// Creates database files holding the delivered tables (without the newer columns), as the
// installation delivers them. `--init` and the test fixture use it before the upgrade. The
// tables are made with forced writes off, turned on when the file is complete; a local file
// appears under its name only then.
namespace DatabaseSetup {
void createDelivered(const QString& file, DbId db, const SchemaCatalogue& cat = SchemaCatalogue::builtIn());
// The first rows the program assumes: `Parrametro` row 1 of 100 "0".
void seedFirstRows(TDMTab& dm);
}
