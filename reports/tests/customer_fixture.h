#pragma once
// The customers of the selection tests: the report fixture's four, a blocked and a potential
// one, with sellers, regions and an old mark on the deactivated customer.
#include "report_fixture.h"

namespace reporttests {

inline void seedCustomers(TestDb& db)
{
    seedAgency(db);
    kqtest::seed::customer(db, 14, QStringLiteral("CLIENTE E"), {{"CIDADE", "SANTOS"}, {"BAIRRO", "PONTA"}, {"SITUACAO", 2}, {"SELECIONADO", 0}});
    kqtest::seed::customer(db, 15, QStringLiteral("CLIENTE F"), {{"CIDADE", "CAMPINAS"}, {"BAIRRO", "TAQUARAL"}, {"SITUACAO", 3}, {"SELECIONADO", 0}});
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODVEN = 5, CODIGOREGIAO = 1 where CODIGO in (10, 11)"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODVEN = 6, CODIGOREGIAO = 2 where CODIGO in (12, 15)"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODVEN = 6, CODIGOREGIAO = 1 where CODIGO = 14"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set SELECIONADO = 1 where CODIGO = 13"));
}

inline QString marks(TestDb& db)
{
    return db.scalar(DbId::Main, "select list(CODIGO, ',') from (select CODIGO from CLIENTE where SELECIONADO = 1 order by CODIGO)")
        .toString();
}

} // namespace reporttests
