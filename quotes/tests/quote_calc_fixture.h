#pragma once
// A quote on real database files for the calculation's tests: its company (whose option
// string holds the window's IncItens, SI and SB switches and positions 15 and 37), its customer
// and its rows, from the reference table's inputs.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/tests/calc_item_rows.h"
#include "orders/tests/quote_calc_reference.h"
#include "registries/option_string.h"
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
    CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) {
        o.setSemIpi(sw.noIpi);
        o.setSemSubTributaria(sw.noSt);
        o.setDescontoSobreTotal(sw.finalOnTotal);
        o.set(CompanyOption::SemIpiST, sw.pricesWithoutTaxes);
        o.set(CompanyOption::ValLiq, sw.totalWithTaxes);
        o.set(CompanyOption::CasaDecimalValor, sw.fourPlaces);
    });
}

inline void insertHeader(QSqlDatabase db, int quote, Money perNfPF)
{
    Sql::exec(db, QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, TOTDES, "
                                 "OBSERVACAO, SEL) values (:P, 5, 2, :N, 0, 0, 'GRAVADA', 'U')"),
              {{QStringLiteral("P"), quote}, {QStringLiteral("N"), perNfPF.toDouble()}});
}

inline void insertItem(QSqlQuery& q, int quote, const OrderCalcItem& it)
{
    calcitems::run(q, quote, it);
}

inline QString itemInsert()
{
    const QString cols = calcitems::sizeColumns(false), vals = calcitems::sizeColumns(true);
    return QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                          "VALORDIGITADO, PERCDES, IPIPER, SUBTRI, DES, PRECOUNITARIO, PRECOTOTAL")
        + cols + QStringLiteral(") values (:P, 2, 1, 1, 'AZUL', :Seq, :Item, :Pr, :Q, :V, :D, :I, :S, 'X', 0, 0") + vals
        + QStringLiteral(")");
}

// The quote of a reference case: header, items, their chains under their ITEM (and a pending
// row under 999999 that no line takes), the final chain.
inline void seedQuote(TestDb& db, int quote, const quoteref::RefQuote& c)
{
    TxGuard tx(db.dm().db(DbId::Main));
    insertHeader(tx.db(), quote, c.data.perNfPF);
    QSqlQuery q(tx.db());
    q.prepare(itemInsert());
    for (const OrderCalcItem& it : c.data.items) {
        insertItem(q, quote, it);
        for (int s = 0; s < it.chain.size(); ++s)
            Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                              "values (:P, :I, :Pr, 'AZUL', :S, :V)"),
                      {{QStringLiteral("P"), quote}, {QStringLiteral("I"), it.item}, {QStringLiteral("Pr"), it.produto},
                       {QStringLiteral("S"), s + 1}, {QStringLiteral("V"), it.chain.at(s).toDouble()}});
        Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                          "values (:P, 999999, :Pr, 'AZUL', 99, 50)"),
                  {{QStringLiteral("P"), quote}, {QStringLiteral("Pr"), it.produto}});
    }
    for (int s = 0; s < c.data.finalChain.size(); ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, :V)"),
                  {{QStringLiteral("P"), quote}, {QStringLiteral("S"), s + 1},
                   {QStringLiteral("V"), c.data.finalChain.at(s).toDouble()}});
    tx.commit();
}

// What a calculation stores, as text to compare runs.
inline QString storedQuote(TestDb& db, int quote)
{
    const QVariantMap p{{QStringLiteral("P"), quote}};
    return (db.values(DbId::Main, QStringLiteral("select VALORPEDIDO, TOTIPI, TOTSUBTRI, TOTDES, DESMUL, QTDTOTAL from ORCCAP where PEDIDO = :P"), p)
            + db.values(DbId::Main, QStringLiteral("select ITEM, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DES from ORCCOR where PEDIDO = :P order by ITEM"), p))
        .join(u'|');
}
} // namespace quotecalcfx
