/*
 * Puts an order, its invoice and its instalments across two databases, so that a settlement can be
 * run against them and its effects read back. The order lives in CAPPED on Main, while the invoice
 * in NFPED and the instalments in DEBCLI are on Trans, and the small readers at the end each query
 * the side their table is on. A test seeds first, then passes settlementInput() to the settlement,
 * then reads. The seeding inserts the company, seller and customer itself, so it is meant to run
 * once per TestDb.
 */
#pragma once
// Receivable instalments to settle: the posting fixture's company, seller and customer, an order
// of 1 000,00 with its commission columns, and its invoice's instalments in DebCli.
#include "data/shared_query.h"
#include "finance/instalment_settlement.h"
#include "finance/tests/posting_fixture.h"
#include "testsupport/test_db.h"

#include <QString>

namespace instalmentfixture {

using postingfixture::kCompany;
using postingfixture::kCustomer;
using postingfixture::kSeller;

// Four of the rates and totals travel through postingfixture::Order; perComVen, valorComissao,
// paga and sellerConCom have no field there and are written by updates after the inserts. The
// default valorComissao of 50 is 5 percent of the 1 000,00 order.
struct SettlementOrder {
    int pedido = 100;
    double totIpi = 100, totSubTri = 0;
    double perComRep = 5, perComVen = 2;
    double saldoComissao = 100, valorComissao = 50, paga = 10;
    QString nf = QStringLiteral("NF1");
    int instalments = 2;   // DebCli rows of the invoice, each of 500,00, due 10/02 and 10/03/2025
    int sellerConCom = 0;  // VENDEDOR.CONCOM
};

// Company (with `company`'s rules), seller, customer, the order, its invoice and instalments
// (SEQ from 1 in due order, TITULO nf + "/" + position).
inline void seedSettlement(TestDb& db, const postingfixture::Company& company = {0, 0, 1, 5},
                           const SettlementOrder& o = {})
{
    postingfixture::seedBasics(db, company);
    postingfixture::Order order;
    order.pedido = o.pedido;
    order.totIpi = o.totIpi;
    order.totSubTri = o.totSubTri;
    order.perComRep = o.perComRep;
    order.saldoComissao = o.saldoComissao;
    postingfixture::seedOrder(db, order);
    // seedOrder() writes PERCOMVEN and COMISSAOPAGAVENDEDOR as 0, so this must follow it; run
    // earlier, the update would match no row.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set PERCOMVEN = :V, VALORCOMISSAO = :C, COMISSAOPAGAVENDEDOR = :P where PEDIDO = :N"),
            {{QStringLiteral(":V"), o.perComVen}, {QStringLiteral(":C"), o.valorComissao}, {QStringLiteral(":P"), o.paga},
             {QStringLiteral(":N"), o.pedido}});
    // seedBasics() inserts the seller with CONCOM 1; this replaces it, by default with 0.
    db.exec(DbId::Trans, QStringLiteral("update VENDEDOR set CONCOM = :C where CODIGO = :V"),
            {{QStringLiteral(":C"), o.sellerConCom}, {QStringLiteral(":V"), kSeller}});
    // The invoice value is fixed at 1000, which equals the instalments only with the default two
    // of 500. With three, the instalments add up to 1500.
    db.exec(DbId::Trans,
            QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI) "
                           "values (:R, :Nf, :P, 1000, '2025-01-02', 50, '2025-01-10', :C)"),
            {{QStringLiteral(":R"), kCompany}, {QStringLiteral(":Nf"), o.nf}, {QStringLiteral(":P"), o.pedido},
             {QStringLiteral(":C"), kCustomer}});
    // On an empty DEBCLI max(SEQ) is NULL, coalesce makes it 0 and numbering starts at 1. Rows
    // already there push the numbers up, but the position in TITULO still starts at 1.
    const int firstSeq = db.scalar(DbId::Trans, QStringLiteral("select coalesce(max(SEQ), 0) from DEBCLI")).toInt() + 1;
    // The due month is 2 + i, so at most 11 instalments get a valid date: i = 10 falls in
    // December, i = 11 would ask for month 13.
    for (int i = 0; i < o.instalments; ++i)
        db.exec(DbId::Trans,
                QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, TITULO, "
                               "CODCLI, CODVEN, NF, TIPO) values (:R, :S, :D, 500, :P, 0, 0, :T, :C, :V, :Nf, 0)"),
                {{QStringLiteral(":R"), kCompany}, {QStringLiteral(":S"), firstSeq + i},
                 {QStringLiteral(":D"), QDate(2025, 2 + i, 10)}, {QStringLiteral(":P"), o.pedido},
                 {QStringLiteral(":T"), o.nf + u'/' + QString::number(i + 1)}, {QStringLiteral(":C"), kCustomer},
                 {QStringLiteral(":V"), kSeller}, {QStringLiteral(":Nf"), o.nf}});
}

// The settlement panel as it comes for an instalment of the order: its rates, paid on 12/02/2025.
inline InstalmentSettlement::Input settlementInput(int seq = 1, const QString& valEnt = QStringLiteral("500,00"))
{
    // The rates equal the defaults of SettlementOrder, so a test that seeds other rates has to
    // change them here as well. The payment date is two days after the first instalment falls due
    // and before the second does.
    InstalmentSettlement::Input in;
    in.company = kCompany;
    in.seq = seq;
    in.datPag = QStringLiteral("12/02/2025");
    in.valEnt = valEnt;
    in.documento = QStringLiteral("DEP 1");
    in.perRepMud = QStringLiteral("5,00");
    in.perVenMud = QStringLiteral("2,00");
    return in;
}

// The column name is put into the text because a bound parameter cannot name a column. A NULL
// reads as 0.
inline double orderColumn(TestDb& db, const QString& column, int pedido = 100)
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from CAPPED where PEDIDO = :P").arg(column), {{QStringLiteral(":P"), pedido}})
        .toDouble();
}

inline int situationOf(TestDb& db, int seq)
{
    return db.scalar(DbId::Trans, QStringLiteral("select SITUACAO from DEBCLI where REPRESENTADA = :R and SEQ = :S"),
                     {{QStringLiteral(":R"), kCompany}, {QStringLiteral(":S"), seq}})
        .toInt();
}

// Counts over the whole order, not one instalment. The seeds in this header insert nothing into
// COMVEN.
inline int movementCount(TestDb& db, int pedido = 100)
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from COMVEN where PEDIDO = :P"), {{QStringLiteral(":P"), pedido}})
        .toInt();
}

// Invoice 1234 of order 100 in two instalments (SEQ 1 and 2, open); invoice 5678 of order 101
// in one, settled without a movement.
inline void seedDebtSheet(TestDb& db)
{
    SettlementOrder o;
    o.nf = QStringLiteral("1234");
    // Has to come first: it creates the company, seller and customer that the rows below refer to,
    // and takes SEQ 1 and 2.
    seedSettlement(db, {0, 0, 1, 5}, o);
    postingfixture::Order other;
    other.pedido = 101;
    postingfixture::seedOrder(db, other);
    db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, "
                                        "CODCLI) values (2, '5678', 101, 500, '2025-01-02', 25, '2025-01-10', 5)"));
    // SEQ 3 is written out and relies on the two instalments above being the only ones. The
    // literals 2, 5 and 3 in the values are kCompany, kCustomer and kSeller.
    db.exec(DbId::Trans, QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, "
                                        "SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, DATAPAGAMENTO, TIPO) values (2, 3, '2025-02-10', "
                                        "500, 101, 1, 0, '5678/1', 5, 3, '5678', '2025-02-12', 0)"));
}

} // namespace instalmentfixture
