#pragma once
// A quote on real database files for the calculation's tests: its company (whose option
// string holds the window's IncItens, SI and SB switches and positions 15 and 37), its customer
// and its rows, from the reference table's inputs.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/tests/kind_calc_fixture.h"
#include "orders/tests/quote_calc_reference.h"
#include "testsupport/test_db.h"

namespace quotecalcfx {
constexpr int kCompany = 2;
constexpr int kCustomer = 5;

inline void seedParties(TestDb& db, bool exempt, const OrderCalcSwitches& sw)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', :S)"),
            {{QStringLiteral("S"), exempt ? 1 : 0}});
    // the order's company IPI switch is on: the quote's calculation does not read it
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'S')"));
    kindcalc::setOptions(kindcalc::quote(), db, sw);
}

inline void insertHeader(QSqlDatabase db, int quote, Money perNfPF) { kindcalc::insertHeader(kindcalc::quote(), db, quote, perNfPF); }

inline void insertItem(QSqlQuery& q, int quote, const OrderCalcItem& it) { kindcalc::insertItem(kindcalc::quote(), q, quote, it); }

inline QString itemInsert() { return kindcalc::itemInsert(kindcalc::quote()); }

// The quote of a reference case: header, items, their chains under their ITEM (and a pending
// row under 999999 that no line takes), the final chain.
inline void seedQuote(TestDb& db, int quote, const quoteref::RefQuote& c) { kindcalc::seedDocument(kindcalc::quote(), db, quote, c.data); }

// What a calculation stores, as text to compare runs.
inline QString storedQuote(TestDb& db, int quote) { return kindcalc::stored(kindcalc::quote(), db, quote); }
} // namespace quotecalcfx
