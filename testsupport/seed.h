#pragma once
// The rows a test's fixture starts from, each builder naming its table's key and the columns a
// fixture always gives; `more` adds columns or sets others (column name -> value, bound).
#include "data/dm_tab.h"

#include <QString>
#include <QVariantMap>

class TestDb;

namespace kqtest::seed {

// One row of `table` in `file` with `columns` as they stand.
void row(TestDb& db, DbId file, const QString& table, const QVariantMap& columns);

// A represented company (REPRES).
void company(TestDb& db, int code, const QString& name, const QVariantMap& more = {});
// A customer (CLIENTE).
void customer(TestDb& db, int code, const QString& name, const QVariantMap& more = {});
// A seller (VENDEDOR).
void seller(TestDb& db, int code, const QString& name, const QVariantMap& more = {});
// The agency using the program (USUARIO).
void agency(TestDb& db, int code, const QString& name, const QVariantMap& more = {});
// A product of company `company`, class `classe` and own number `seq` (PRODUTO), with the
// maker's code `code`.
void product(TestDb& db, int company, int classe, int seq, const QString& code, const QVariantMap& more = {});

// A document's header in `table` (CAPPED, ORCCAP, ...): number, company and customer.
void header(TestDb& db, const QString& table, int number, int company, int customer, const QVariantMap& more = {});
// Item `item` of document `number` in `table` (IMPPED, ORCITE, ...), of product `product`.
void item(TestDb& db, const QString& table, int number, int item, const QString& product, const QVariantMap& more = {});

} // namespace kqtest::seed
