#pragma once
// A bonus on real database files: its company (whose option string holds the window's IncItens,
// SI and SB boxes and positions 15 and 37), its customer and its rows, from a reference case.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/tests/kind_calc_fixture.h"
#include "orders/tests/quote_calc_reference.h"
#include "testsupport/test_db.h"

namespace bonusfx {
constexpr int kCompany = 2;
constexpr int kCustomer = 5;

inline const SalesDocumentKind& kind() { return SalesDocumentKind::bonus(); }

inline QList<std::pair<QString, quoteref::RefQuote>> reference()
{
    return quoteref::loadReference(QStringLiteral("bonus/tests/data/bonus_calc_reference.txt"), kind());
}

inline void setSwitches(TestDb& db, const OrderCalcSwitches& sw) { kindcalc::setSwitches(kindcalc::bonus(), db, sw); }

inline void seedParties(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, CONTATO) values (6, 'LOJA B', 0, 'BIA')"));
    // the order's IPI switch and outlet products are not the bonus's
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'S')"));
    setSwitches(db, {});
}

inline void insertHeader(QSqlDatabase db, int bonus, Money perNfPF, int customer = kCustomer)
{
    kindcalc::insertHeader(kindcalc::bonus(), db, bonus, perNfPF, customer);
}

inline QString itemInsert() { return kindcalc::itemInsert(kindcalc::bonus()); }

inline void insertItem(QSqlQuery& q, int bonus, const OrderCalcItem& it) { kindcalc::insertItem(kindcalc::bonus(), q, bonus, it); }

inline void insertChainRow(QSqlDatabase db, int bonus, int item, const QString& product, const QString& colour, int seq, Money p)
{
    kindcalc::insertChainRow(kindcalc::bonus(), db, bonus, item, product, colour, seq, p);
}

// The bonus of a reference case: header, items, their chains under their ITEM (and a pending
// row under 999999 that no item takes), the document chain.
inline void seedBonus(TestDb& db, int bonus, const quoteref::RefQuote& c) { kindcalc::seedDocument(kindcalc::bonus(), db, bonus, c.data); }

// What a calculation stores, as text to compare runs.
inline QString storedBonus(TestDb& db, int bonus) { return kindcalc::stored(kindcalc::bonus(), db, bonus); }
} // namespace bonusfx
