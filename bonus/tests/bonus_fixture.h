#pragma once
// A bonus on real database files: its company (whose option string holds the window's IncItens,
// SI and SB boxes and positions 15 and 37), its customer and its rows, from a reference case.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/tests/calc_item_rows.h"
#include "orders/tests/quote_calc_reference.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"

namespace bonusfx {
constexpr int kCompany = 2;
constexpr int kCustomer = 5;

inline const SalesDocumentKind& kind() { return SalesDocumentKind::bonus(); }

// The table for a company that keeps four places (its own figures) or two.
inline QList<std::pair<QString, quoteref::RefQuote>> reference(bool four = true)
{
    return quoteref::loadReference(QStringLiteral("bonus/tests/data/bonus_calc_reference.txt"), kind(), four);
}

inline void setSwitches(TestDb& db, const OrderCalcSwitches& sw)
{
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set SITIPI = :S where CODIGO = 5"), {{QStringLiteral("S"), sw.exempt ? 1 : 0}});
    CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) {
        o.setSemIpi(sw.noIpi);
        o.setSemSubTributaria(sw.noSt);
        o.setDescontoSobreTotal(sw.finalOnTotal);
        o.set(CompanyOption::SemIpiST, sw.pricesWithoutTaxes);
        o.set(CompanyOption::ValLiq, sw.totalWithTaxes);
        o.set(CompanyOption::CasaDecimalValor, sw.fourPlaces);
    });
}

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
    Sql::exec(db, QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, PERNFPF, "
                                 "VALORPEDIDO, TOTDES, COMPRADOR, DATAPEDIDO, SEL) "
                                 "values (:P, :C, 2, 4, :N, 0, 0, 'ANA', '2026-12-01', ' ')"),
              {{QStringLiteral("P"), bonus}, {QStringLiteral("C"), customer}, {QStringLiteral("N"), perNfPF.toDouble()}});
}

inline QString itemInsert()
{
    const QString cols = calcitems::sizeColumns(false), vals = calcitems::sizeColumns(true);
    return QStringLiteral("insert into BONIFCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, COMPLEMENTO, SEQ, ITEM, PRODUTO, "
                          "DESCRICAO, QTDTOTAL, VALORDIGITADO, PERCDES, IPIPER, SUBTRI, DES, PRECOUNITARIO, PRECOTOTAL")
        + cols + QStringLiteral(") values (:P, 2, 1, :Su, :Cor, :Cor, :Seq, :Item, :Pr, 'ITEM', :Q, :V, :D, :I, :S, 'X', 0, 0")
        + vals + QStringLiteral(")");
}

inline void insertItem(QSqlQuery& q, int bonus, const OrderCalcItem& it)
{
    q.bindValue(QStringLiteral(":Su"), it.seqUsuario ? it.seqUsuario : it.item);
    q.bindValue(QStringLiteral(":Cor"), it.cor.isEmpty() ? QStringLiteral("AZUL") : it.cor);
    calcitems::run(q, bonus, it);
}

inline void insertChainRow(QSqlDatabase db, int bonus, int item, const QString& product, const QString& colour, int seq, Money p)
{
    Sql::exec(db, QStringLiteral("insert into BONIFPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, :Pr, :C, :S, :V)"),
              {{QStringLiteral("P"), bonus}, {QStringLiteral("I"), item}, {QStringLiteral("Pr"), product},
               {QStringLiteral("C"), colour}, {QStringLiteral("S"), seq}, {QStringLiteral("V"), p.toDouble()}});
}

// The bonus of a reference case: header, items, their chains under their ITEM (and a pending
// row under 999999 that no item takes), the document chain.
inline void seedBonus(TestDb& db, int bonus, const quoteref::RefQuote& c)
{
    TxGuard tx(db.dm().db(DbId::Main));
    insertHeader(tx.db(), bonus, c.data.perNfPF);
    QSqlQuery q(tx.db());
    q.prepare(itemInsert());
    for (const OrderCalcItem& it : c.data.items) {
        insertItem(q, bonus, it);
        for (int s = 0; s < it.chain.size(); ++s)
            insertChainRow(tx.db(), bonus, it.item, it.produto, QStringLiteral("AZUL"), s + 1, it.chain.at(s));
        insertChainRow(tx.db(), bonus, 999999, it.produto, QStringLiteral("AZUL"), 99, Money::fromInt(50));
    }
    for (int s = 0; s < c.data.finalChain.size(); ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into BONIFPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, :V)"),
                  {{QStringLiteral("P"), bonus}, {QStringLiteral("S"), s + 1}, {QStringLiteral("V"), c.data.finalChain.at(s).toDouble()}});
    tx.commit();
}

// What a calculation stores, as text to compare runs.
inline QString storedBonus(TestDb& db, int bonus)
{
    const QVariantMap p{{QStringLiteral("P"), bonus}};
    return (db.values(DbId::Main, QStringLiteral("select VALORPEDIDO, TOTIPI, TOTSUBTRI, TOTDES, DESMUL, QTDTOTAL from BONIFCAP where PEDIDO = :P"), p)
            + db.values(DbId::Main, QStringLiteral("select ITEM, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DES from BONIFCOR where PEDIDO = :P order by ITEM"), p))
        .join(u'|');
}
} // namespace bonusfx
