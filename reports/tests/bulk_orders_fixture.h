/*
 * Seeds two databases one after the other: the transfer database gets the catalogue, invoices and
 * instalments, then the main one gets customers, contacts, orders and items. Nothing is passed
 * between the two halves. Both work out the order number, company and date from the same index i,
 * and that is what makes their rows belong together, so a change to one formula must be made in
 * both loops.
 */
#pragma once
// Many orders for the report tests that need volume: each of a customer of its own, with its
// items, an invoice and an instalment, seeded in one transaction per database.
#include "order_report_fixture.h"

#include "data/shared_query.h"

#include <QSqlQuery>
#include <QtTest>

namespace reporttests {

inline constexpr int kBulkFirstOrder = 5001, kBulkFirstCustomer = 100, kBulkProducts = 600;

// `count` orders of December 2025 of companies 1 and 2, each of a customer of its own (with a
// contact whose birthday is the order's day), with two items, an invoice and an instalment in the month, programmed in the month; 600 products in
// both companies' catalogues.
inline void seedBulkOrders(TestDb& db, int count)
{
    seedAgency(db);
    {
        // This guard lives in its own block, so the first transaction is committed and closed
        // before the one on the main database is opened.
        TxGuard tx(db.dm().db(DbId::Trans));
        QSqlQuery p(tx.db());
        // The statements are prepared once and only rebound for each row, which saves parsing them
        // again for every insert.
        p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA,"
                                 " PRECO_VENDA) values (:r, 1, :s, :c, :d, 'VERAO', 9.9)"));
        for (int rep = 1; rep <= 2; ++rep)
            for (int k = 0; k < kBulkProducts; ++k) {
                p.bindValue(QStringLiteral(":r"), rep);
                // Company 1 gets 1000 to 1599 and company 2 gets 2000 to 2599. The ranges stay
                // apart as long as kBulkProducts does not exceed 1000.
                p.bindValue(QStringLiteral(":s"), rep * 1000 + k);
                p.bindValue(QStringLiteral(":c"), QStringLiteral("P%1").arg(k));
                p.bindValue(QStringLiteral(":d"), QStringLiteral("CAT P%1").arg(k));
                // On failure QVERIFY records it and returns from this function, so the commit
                // below is not reached; the calling test carries on unless it checks for the
                // failure.
                QVERIFY(p.exec());
            }
        QSqlQuery n(tx.db());
        n.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO,"
                                 " CODCLI, QTDFAT) values (:r, :nf, :p, 50, :d, 0, :d, 10, 2)"));
        QSqlQuery d(tx.db());
        d.prepare(QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO,"
                                 " TITULO, CODCLI, CODVEN, NF, TIPO, DOCUMENTO) values (:r, :s, :d, 25, :p, 0, 0, :t, 10, 5,"
                                 " :nf, 0, :t)"));
        for (int i = 0; i < count; ++i) {
            // Index 0 gives order 5001 of company 1, index 1 gives 5002 of company 2, and so on in
            // turn.
            const int pedido = kBulkFirstOrder + i, rep = 1 + i % 2;
            // The day runs from 1 to 28 and starts over at index 28. The invoice date, two days
            // later, is the 30th at the latest and stays in December.
            const QDate date = day(1 + i % 28, 12, 2025);
            const QString nf = QStringLiteral("NF%1").arg(pedido);
            n.bindValue(QStringLiteral(":r"), rep);
            n.bindValue(QStringLiteral(":nf"), nf);
            n.bindValue(QStringLiteral(":p"), pedido);
            n.bindValue(QStringLiteral(":d"), date.addDays(2));
            QVERIFY(n.exec());
            d.bindValue(QStringLiteral(":r"), rep);
            d.bindValue(QStringLiteral(":s"), pedido);
            d.bindValue(QStringLiteral(":d"), date.addDays(1));
            d.bindValue(QStringLiteral(":p"), pedido);
            d.bindValue(QStringLiteral(":t"), QStringLiteral("T%1").arg(pedido));
            d.bindValue(QStringLiteral(":nf"), nf);
            QVERIFY(d.exec());
        }
        tx.commit();
    }
    TxGuard tx(db.dm().db(DbId::Main));
    QSqlQuery h(tx.db());
    // The fixed figures agree with the rows around them: two items of 2 pieces at 25 make the
    // quantity 4 and the value 100, and the single invoice of 50 leaves a balance of 50. The
    // placeholder :p appears twice, so one binding fills both order number columns.
    h.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                             " DATAENTREGA, DATAPROGRAMACAO, PROGRAMADO, VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL,"
                             " VALORENTREGUE, SALDOPEDIDO, SALDOCOMISSAO, PERCOMREP, PERCOMVEN, BORDERO, LANCADO, CANCELADO,"
                             " ORDCOM, COLECAO, CONDICAOPAGAMENTO, PEDIDOVENDEDOR)"
                             " values (:p, :r, :c, 5, :d, '20/12/2025', :d, 1, 100, 0, 0, 4, 50, 50, 2, 5, 1, 0, 1, 0,"
                             " :oc, 'VERAO', '30/60', :p)"));
    QSqlQuery cl(tx.db());
    cl.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CGC, CIDADE, BAIRRO, UF, SITUACAO, CODGRU, SELECIONADO)"
                              " values (:c, :n, :n, '00.000.000/0001-00', 'CAMPINAS', 'CENTRO', 'SP', 0, 1, 0)"));
    QSqlQuery k(tx.db());
    k.prepare(QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL,"
                             " DIAMESANI, OBSERVACAO) values (:c, 1, :o, :n, 'GERENTE', '1199', '', '', '', :d, '')"));
    QSqlQuery it(tx.db());
    it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO,"
                              " QTDTOTAL, PRECOUNITARIO, PRECOTOTAL) values (:p, :r, 1, :it, '.', :it, :it, :pr, :de, 2, 25, 50)"));
    for (int i = 0; i < count; ++i) {
        const int pedido = kBulkFirstOrder + i, rep = 1 + i % 2;
        // The order's values are bound in two places, but it is inserted only after its customer
        // and contact.
        h.bindValue(QStringLiteral(":p"), pedido);
        h.bindValue(QStringLiteral(":r"), rep);
        cl.bindValue(QStringLiteral(":c"), kBulkFirstCustomer + i);
        cl.bindValue(QStringLiteral(":n"), QStringLiteral("CLIENTE %1").arg(i));
        QVERIFY(cl.exec());
        k.bindValue(QStringLiteral(":c"), i + 1);
        k.bindValue(QStringLiteral(":o"), kBulkFirstCustomer + i);
        k.bindValue(QStringLiteral(":n"), QStringLiteral("CONTATO %1").arg(i));
        // Day and month only, for example "01/12" for index 0.
        k.bindValue(QStringLiteral(":d"), day(1 + i % 28, 12, 2025).toString(QStringLiteral("dd/MM")));
        QVERIFY(k.exec());
        h.bindValue(QStringLiteral(":c"), kBulkFirstCustomer + i);
        h.bindValue(QStringLiteral(":d"), day(1 + i % 28, 12, 2025));
        h.bindValue(QStringLiteral(":oc"), QStringLiteral("OC%1").arg(pedido));
        QVERIFY(h.exec());
        for (int item = 1; item <= 2; ++item) {
            // The remainder keeps the code inside the seeded catalogue: index 0 takes P1 and P2,
            // index 599 takes P0 and P1.
            const QString produto = QStringLiteral("P%1").arg((i + item) % kBulkProducts);
            it.bindValue(QStringLiteral(":p"), pedido);
            it.bindValue(QStringLiteral(":r"), rep);
            // One binding fills three columns, SEQUSUARIO, SEQ and ITEM, so the items of an order
            // are numbered 1 and 2 in each of them.
            it.bindValue(QStringLiteral(":it"), item);
            it.bindValue(QStringLiteral(":pr"), produto);
            it.bindValue(QStringLiteral(":de"), QStringLiteral("DESCR ") + produto);
            QVERIFY(it.exec());
        }
    }
    tx.commit();
}

} // namespace reporttests
