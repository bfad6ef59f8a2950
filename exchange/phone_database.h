#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The layout of the phone master file "BancoMobileQuib.db" that the sellers' phone app works
// on. The phone app reads the declared types as written (SQLite keeps the text), so they stand
// here exactly as the app expects them, odd spellings included; no index besides the keys.
namespace PhoneDatabase {

struct Column {
    const char* name;
    const char* declaration; // type text and constraints: "integer not null primary key"
};
struct Table {
    const char* name;
    QList<Column> columns;
    const char* key = nullptr; // a table key over several columns: "PEDIDO, SEQ"

    QStringList columnNames() const;
    QString createStatement() const;
};

// The registries common to all sellers, in the order they are rebuilt.
const QList<Table>& commonTables();
// One seller's tables, in the order they are rebuilt.
const QList<Table>& sellerTables();
const Table& postalCodeTable();
const Table& table(const char* name);

// The statement a newly created file holds.
inline constexpr const char* kSeedStatement =
    "CREATE TABLE IF NOT EXISTS Clientes (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT)";

// True when the folder "DadosSQLite" or the file in it is missing.
bool isMissing();
// Makes the folder and the file with the seed table; empty when done, else why not.
QString CreatePhoneDatabase();

// Drops the table when it exists and creates it anew (throws DbError).
void recreate(QSqlDatabase& db, const Table& t);

} // namespace PhoneDatabase
