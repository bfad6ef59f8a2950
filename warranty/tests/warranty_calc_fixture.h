#pragma once
// A claim on real database files for the calculation's tests: customer 5 at company 1 (whose
// option string holds the switch that keeps the document chain out of the item prices) and its
// rows, from the reference table (warranty_calc_reference.py, Python decimal).
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/calc/order_calculator.h"
#include "orders/tests/kind_calc_fixture.h"
#include "orders/tests/quote_calc_reference.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"

namespace warrantycalcfx {

using RefLine = quoteref::RefLine;
struct RefClaim {
    QString name;
    OrderCalcData data;
    QList<RefLine> lines;
    QMap<QString, QString> totals;
};

using quoteref::text;

inline QList<RefClaim> loadReference()
{
    QList<RefClaim> cases;
    for (const auto& [name, c] : quoteref::loadReference(QStringLiteral("warranty/tests/data/warranty_calc_reference.txt"),
                                                         SalesDocumentKind::warranty()))
        cases << RefClaim{name, c.data, c.lines, c.totals};
    return cases;
}

constexpr int kCompany = 1;

inline void seedParties(TestDb& db)
{
    // an exempt customer: the claim's calculation reads no customer switch
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, EMAIL) values (5, 'LOJA A', 1, 'loja@x.com')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (1, 'FABRICA', 'S')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"),
            {{QStringLiteral(":P"), QString(70, u'0')}});
}

inline void setOnTotal(TestDb& db, bool on)
{
    CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) { o.setDescontoSobreTotal(on); });
}

inline void insertHeader(QSqlDatabase db, int claim) { kindcalc::insertHeader(kindcalc::warranty(), db, claim, Money()); }

inline QString itemInsert() { return kindcalc::itemInsert(kindcalc::warranty()); }

inline void insertItem(QSqlQuery& q, int claim, const OrderCalcItem& it) { kindcalc::insertItem(kindcalc::warranty(), q, claim, it); }

inline void insertChainRow(QSqlDatabase db, int claim, int item, const QString& product, const QString& colour, int seq,
                           Money percent)
{
    kindcalc::insertChainRow(kindcalc::warranty(), db, claim, item, product, colour, seq, percent);
}

// The claim of a reference case: header, items, their chains under their ITEM (and a pending
// row under 999999 that no item takes), the document chain.
inline void seedClaim(TestDb& db, int claim, const RefClaim& c) { kindcalc::seedDocument(kindcalc::warranty(), db, claim, c.data); }

// What a calculation stores, as text to compare runs.
inline QString storedClaim(TestDb& db, int claim) { return kindcalc::stored(kindcalc::warranty(), db, claim); }
} // namespace warrantycalcfx
