#pragma once
// Companies, sellers, customers, orders, items, invoices and commission movements on a TestDb,
// each row with only the columns the commission reports read.
#include "data/dm_tab.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QVariant>
#include <optional>

namespace commissiontest {

inline QVariant orNull(std::optional<double> v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

inline void company(TestDb& db, int code, const QString& name, double rate = 0, std::optional<int> comIpi = 0,
                    const QString& trade = {})
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI) values (:C, :N, :F, :R, :I)"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("F"), trade.isEmpty() ? name : trade},
             {QStringLiteral("R"), rate},
             {QStringLiteral("I"), comIpi ? QVariant(*comIpi) : QVariant(QMetaType::fromType<int>())}});
}

inline void seller(TestDb& db, int code, const QString& name, const QVariant& email = QString(), double rate = 0)
{
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, EMAIL, COMISSAO) values (:C, :N, :E, :R)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("E"), email}, {QStringLiteral("R"), rate}});
}

inline void customer(TestDb& db, int code, const QString& name, const QString& city = QStringLiteral("SAO PAULO"), int group = 0)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CIDADE, CODGRU) values (:C, :N, :F, :Ci, :G)"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("F"), QStringLiteral("FAN ") + name},
             {QStringLiteral("Ci"), city},
             {QStringLiteral("G"), group}});
}

struct Order {
    int pedido = 0;
    QDate date{2024, 3, 1};
    int customer = 1, company = 2, seller = 7;
    std::optional<double> valor = 1000, ipi = 0, st = 0, saldo = 0;
    double perComRep = 0, perComVen = 0;
    std::optional<int> lancado;
    int bordero = 2;
    QString ordCom = QStringLiteral("OC1");
};

inline void order(TestDb& db, const Order& o)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, DATAPEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, VALORPEDIDO,"
                           " TOTIPI, TOTSUBTRI, SALDOPEDIDO, PERCOMREP, PERCOMVEN, LANCADO, BORDERO, ORDCOM)"
                           " values (:P, :D, :Cli, :Rep, :Ven, :V, :I, :S, :Sal, :PR, :PV, :L, :B, :O)"),
            {{QStringLiteral("P"), o.pedido},
             {QStringLiteral("D"), o.date},
             {QStringLiteral("Cli"), o.customer},
             {QStringLiteral("Rep"), o.company},
             {QStringLiteral("Ven"), o.seller},
             {QStringLiteral("V"), orNull(o.valor)},
             {QStringLiteral("I"), orNull(o.ipi)},
             {QStringLiteral("S"), orNull(o.st)},
             {QStringLiteral("Sal"), orNull(o.saldo)},
             {QStringLiteral("PR"), o.perComRep},
             {QStringLiteral("PV"), o.perComVen},
             {QStringLiteral("L"), o.lancado ? QVariant(*o.lancado) : QVariant(QMetaType::fromType<int>())},
             {QStringLiteral("B"), o.bordero},
             {QStringLiteral("O"), o.ordCom}});
}

struct Movement {
    int pedido = 0, seq = 1;
    QDate date{2024, 3, 10};
    int customer = 1, seller = 7, company = 2;
    double perVen = 5;
    double entregue = 0;
    std::optional<double> comPedido = 0, comVendedor = 0;
    QString nf = QStringLiteral("NF1");
};

inline void movement(TestDb& db, const Movement& m)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN,"
                           " CODIGOREPRESENTADA, VALORENTREGUE, COMISSAOPEDIDO, COMISSAOVENDEDOR, NF)"
                           " values (:P, :S, :D, :Cli, :Ven, 0, :PV, :Rep, :E, :CP, :CV, :NF)"),
            {{QStringLiteral("P"), m.pedido},
             {QStringLiteral("S"), m.seq},
             {QStringLiteral("D"), m.date},
             {QStringLiteral("Cli"), m.customer},
             {QStringLiteral("Ven"), m.seller},
             {QStringLiteral("PV"), m.perVen},
             {QStringLiteral("Rep"), m.company},
             {QStringLiteral("E"), m.entregue},
             {QStringLiteral("CP"), orNull(m.comPedido)},
             {QStringLiteral("CV"), orNull(m.comVendedor)},
             {QStringLiteral("NF"), m.nf}});
}

inline void tax(TestDb& db, int id, int company, int seller, double percent)
{
    db.exec(DbId::Main, QStringLiteral("insert into IMPREPVEN (ID, CODREP, CODVEN, PERCENTUAL, DES) values (:I, :R, :V, :P, 'ISS')"),
            {{QStringLiteral("I"), id}, {QStringLiteral("R"), company}, {QStringLiteral("V"), seller}, {QStringLiteral("P"), percent}});
}

inline void invoice(TestDb& db, int company, const QString& nf, int pedido, double typed)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI)"
                           " values (:R, :N, :P, 0, '2024-03-01', :C, '2024-03-05', 1)"),
            {{QStringLiteral("R"), company}, {QStringLiteral("N"), nf}, {QStringLiteral("P"), pedido}, {QStringLiteral("C"), typed}});
}

struct Item {
    int pedido = 0, item = 1, company = 2;
    QString produto = QStringLiteral("P1");
    double qtd = 1, preco = 100, unit = 100;
    std::optional<double> ipiPer = 0, subTri = 0;
    int seq = 1;
};

inline void item(TestDb& db, const Item& i)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL,"
                           " PRECOTOTAL, VALORDIGITADO, IPIPER, SUBTRI) values (:P, :F, 0, 1, '.', :Seq, :It, :Pr, :Q, :T, :U, :I, :S)"),
            {{QStringLiteral("P"), i.pedido},
             {QStringLiteral("F"), i.company},
             {QStringLiteral("Seq"), i.seq},
             {QStringLiteral("It"), i.item},
             {QStringLiteral("Pr"), i.produto},
             {QStringLiteral("Q"), i.qtd},
             {QStringLiteral("T"), i.preco},
             {QStringLiteral("U"), i.unit},
             {QStringLiteral("I"), orNull(i.ipiPer)},
             {QStringLiteral("S"), orNull(i.subTri)}});
}

inline void product(TestDb& db, int company, int cls, int seq, const QString& code, double perCom = 0)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, PERCOM) values (:L, :C, :S, :F, :P)"),
            {{QStringLiteral("L"), company}, {QStringLiteral("C"), cls}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code},
             {QStringLiteral("P"), perCom}});
}

} // namespace commissiontest
