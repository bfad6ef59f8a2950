/*
 * Fills the databases and builds the posting request that a test hands to InvoicePosting. The
 * company and seller go to Trans, the customer and orders to Main, which is why count() asks for
 * the database while orderValue() reads Main. An order has to be seeded before request() is
 * called, because the listed row and the payment condition are looked up and not made up.
 */
#pragma once
// The databases of the posting tests: one company, one seller, one customer and the orders
// each test posts against.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/invoice_posting.h"
#include "finance/order_posting_list.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"

#include <QString>
#include <QVariantMap>

namespace postingfixture {

// The three codes differ, so a statement that binds one in another's place finds no seeded row.
// seedDebtSheet() repeats them as literals and has to follow a change here.
constexpr int kCompany = 2, kSeller = 3, kCustomer = 5;

// Tests fill this by position: {0, 0, 1, 5} means comIpi 1 and a rate of 5, so the order of the
// fields matters.
struct Company {
    int pagCom = 0;
    double perComFat = 0;
    int comIpi = 0;
    double percentualComissao = 5;
};

inline void seedBasics(TestDb& db, const Company& c = {})
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, CNPJ, PERCENTUALCOMISSAO, COMIPI, PERCOMFAT, PAGCOM, "
                           "TIPORELATORIO) values (:C, 'EMPRESA DOIS LTDA', 'EMPRESA DOIS', '11.222.333/0001-81', :Pc, :Ci, :Pf, "
                           ":Pg, 1)"),
            {{QStringLiteral(":C"), kCompany}, {QStringLiteral(":Pc"), c.percentualComissao}, {QStringLiteral(":Ci"), c.comIpi},
             {QStringLiteral(":Pf"), c.perComFat}, {QStringLiteral(":Pg"), c.pagCom}});
    // The rate of 30 is the one request() sends as comVen.
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM) values (:V, 'VENDEDOR TRES', 30, 1)"),
            {{QStringLiteral(":V"), kSeller}});
    db.exec(DbId::Main,
            QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, TELEFONE, RUA, NUMERO, BAIRRO, CIDADE, UF, CEP, EMAIL) values "
                           "(:C, 'CLIENTE CINCO LTDA', '123.456.789-09', '(19) 3333-4444', 'RUA DAS FLORES', '10', 'CENTRO', "
                           "'CAMPINAS', 'SP', '13000-000', 'cinco@example.com')"),
            {{QStringLiteral(":C"), kCustomer}});
}

struct Order {
    int pedido = 100;
    double valor = 1000;
    double entregue = 0;
    double saldoComissao = 0;
    QString condicao = QStringLiteral("30/60/90");
    double totIpi = 0, totSubTri = 0;
    double perComRep = 5;
    int programado = 0;
};

inline void seedOrder(TestDb& db, const Order& o)
{
    // The balance is derived: 1000 ordered with 250 delivered leaves SALDOPEDIDO 750. Order 100
    // gets ORDCOM "OC-100" and PEDSEQREP 5100, so the order's own number cannot be mistaken for
    // the company's sequence.
    kqtest::seed::header(db, QStringLiteral("CAPPED"), o.pedido, kCompany, kCustomer,
                         {{"CODIGOVENDEDOR", kSeller}, {"CODIGOTRANSPORTADORA", 0}, {"DATAPEDIDO", QDate(2025, 1, 2)},
                          {"CONDICAOPAGAMENTO", o.condicao}, {"VALORPEDIDO", o.valor}, {"VALORENTREGUE", o.entregue},
                          {"SALDOPEDIDO", o.valor - o.entregue}, {"SALDOCOMISSAO", o.saldoComissao}, {"LANCADO", 0},
                          {"TOTIPI", o.totIpi}, {"TOTSUBTRI", o.totSubTri}, {"QTDTOTAL", 100}, {"PERCOMREP", o.perComRep},
                          {"PERCOMVEN", 0}, {"COMISSAOPAGAVENDEDOR", 0}, {"ORDCOM", QStringLiteral("OC-%1").arg(o.pedido)},
                          {"PEDSEQREP", o.pedido + 5000}, {"PROGRAMADO", o.programado}, {"DATAPROGRAMACAO", QDate(2025, 6, 1)},
                          {"BORDERO", 0}, {"CANCELADO", 0}});
}

// The request "Efetiva" makes for the listed order with the panel's texts.
inline InvoicePosting::Request request(TDMTab& dm, int pedido, const QString& nf, const QString& valEnt,
                                       const QString& valCom = QStringLiteral("20,00"))
{
    OrderPostingList list(dm);
    const auto found = list.find(QString::number(pedido), pedido, OrderPostingList::SearchBy::Order);
    InvoicePosting::Request r;
    // value() returns a default row when the index is out of range, so an order that is not listed
    // gives an empty `listed` instead of a crash.
    r.listed = list.rows().value(found.index);
    r.nf = nf;
    r.notFis = nf;
    r.datFat = QStringLiteral("10/01/2025");
    r.dataPagCom = QStringLiteral("15/01/2025");
    r.valEnt = valEnt;
    r.quantidade = QStringLiteral("10,00");
    r.comPed = QStringLiteral("5,00");
    r.comVen = QStringLiteral("30"); // the seller rate the panel proposed
    r.valCom = valCom;
    // Equals the default valCom of "20,00"; passing another text makes the commission differ from
    // the original one.
    r.valComOri = Money::fromInt(20);
    r.conPag = found.order.condicaoPagamento;
    r.codTra = QStringLiteral("0");
    return r;
}

// The column name becomes part of the statement, and a NULL reads as 0.
inline double orderValue(TestDb& db, int pedido, const QString& column)
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from CAPPED where PEDIDO = :P").arg(column), {{QStringLiteral(":P"), pedido}})
        .toDouble();
}

// `where` is a bare condition without the keyword, and texts in it need their own quotes, as in
// "NF = 'NF1'". The default keeps the statement complete.
inline int count(TestDb& db, DbId id, const QString& table, const QString& where = QStringLiteral("1 = 1"))
{
    return db.scalar(id, QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
}

} // namespace postingfixture
