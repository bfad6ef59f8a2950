/*
 * Builds fixture rows as maps from column name to value and inserts them one at a time. Each named
 * builder sets its table's key and usual columns, lays the caller's extra columns over them, and
 * passes the result to the general insert, which also chooses between the main and the transaction
 * file by the argument it is given.
 */
#include "testsupport/seed.h"

#include "data/shared_query.h"
#include "testsupport/test_db.h"

namespace kqtest::seed {

namespace {

// An entry in `more` replaces a column already set, because insert on a map overwrites an equal
// key. With CODIGO 7 and NOME "ANA", a `more` of NOME "BIA" leaves CODIGO 7 and NOME "BIA". Keys
// compare by case, so "nome" would stand beside NOME as a second column.
QVariantMap with(QVariantMap columns, const QVariantMap& more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        columns.insert(it.key(), it.value());
    return columns;
}

} // namespace

void row(TestDb& db, DbId file, const QString& table, const QVariantMap& columns)
{
    // The same map gives the column names and the bound values, so the two cannot fall out of
    // step.
    db.exec(file, Sql::insertSql(table, columns.keys()), columns);
}

void company(TestDb& db, int code, const QString& name, const QVariantMap& more)
{
    row(db, DbId::Trans, QStringLiteral("REPRES"), with({{QStringLiteral("CODIGO"), code}, {QStringLiteral("NOME"), name}}, more));
}

void customer(TestDb& db, int code, const QString& name, const QVariantMap& more)
{
    row(db, DbId::Main, QStringLiteral("CLIENTE"), with({{QStringLiteral("CODIGO"), code}, {QStringLiteral("NOME"), name}}, more));
}

void seller(TestDb& db, int code, const QString& name, const QVariantMap& more)
{
    row(db, DbId::Trans, QStringLiteral("VENDEDOR"), with({{QStringLiteral("CODIGO"), code}, {QStringLiteral("NOME"), name}}, more));
}

void agency(TestDb& db, int code, const QString& name, const QVariantMap& more)
{
    row(db, DbId::Trans, QStringLiteral("USUARIO"), with({{QStringLiteral("CODIGO"), code}, {QStringLiteral("NOME"), name}}, more));
}

void product(TestDb& db, int company, int classe, int seq, const QString& code, const QVariantMap& more)
{
    row(db, DbId::Trans, QStringLiteral("PRODUTO"),
        with({{QStringLiteral("COD_LINHA"), company},
              {QStringLiteral("COD_CLASSE"), classe},
              {QStringLiteral("SEQ_USUARIO"), seq},
              {QStringLiteral("COD_DA_FABRICA"), code}},
             more));
}

void header(TestDb& db, const QString& table, int number, int company, int customer, const QVariantMap& more)
{
    row(db, DbId::Main, table,
        with({{QStringLiteral("PEDIDO"), number}, {QStringLiteral("CODIGOFORNECEDOR"), company}, {QStringLiteral("CODIGOCLIENTE"), customer}},
             more));
}

// Inside the body `item` is the number passed in, which hides the function's own name.
void item(TestDb& db, const QString& table, int number, int item, const QString& product, const QVariantMap& more)
{
    row(db, DbId::Main, table,
        with({{QStringLiteral("PEDIDO"), number}, {QStringLiteral("ITEM"), item}, {QStringLiteral("PRODUTO"), product}}, more));
}

} // namespace kqtest::seed
