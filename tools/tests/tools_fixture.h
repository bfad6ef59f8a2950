#pragma once
// Rows the tools' tests seed: a company, customers, products and orders with items.
#include "testsupport/test_db.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace toolsfixture {

inline void seedCompany(TestDb& db, int code, const QString& name, const QString& ipiIncide = QStringLiteral("N"))
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, TIPORELATORIO, IPIINCIDE) values (:C, :N, 1, :I)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("I"), ipiIncide}});
}

inline void seedSeller(TestDb& db, int code, const QString& name)
{
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
}

struct Customer {
    int code = 5;
    QString name = QStringLiteral("MERCADO CINCO");
    QString cgc = QStringLiteral("11.222.333/0001-81");
    int seller = 3;
    QVariant group = QVariant(QMetaType(QMetaType::Int));
    int sitIpi = 0;
};

inline void seedCustomer(TestDb& db, const Customer& c)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, CODVEN, CONTATO, CODGRU, SITIPI) values "
                           "(:C, :N, :G, :V, 'JOANA', :Gru, :S)"),
            {{QStringLiteral("C"), c.code}, {QStringLiteral("N"), c.name}, {QStringLiteral("G"), c.cgc},
             {QStringLiteral("V"), c.seller}, {QStringLiteral("Gru"), c.group}, {QStringLiteral("S"), c.sitIpi}});
}

struct Product {
    int company = 2, classe = 1, seq = 1;
    QString code = QStringLiteral("P-1");
    QString description = QStringLiteral("FARINHA 1KG");
    double price = 10;
    double weight = 1.5;
    QString packaging = QStringLiteral("FARDO 10");
    QString collection = QStringLiteral("LINHA A");
    int ativado = 0;
};

inline void seedProduct(TestDb& db, const Product& p)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, UNIDADE, "
                           "LINHA, PRECO_VENDA, EMBALAGEM1, PESO, ATIVADO) values (:L, :C, :S, :F, :D, 'UN', :Li, :P, :E, "
                           ":W, :A)"),
            {{QStringLiteral("L"), p.company}, {QStringLiteral("C"), p.classe}, {QStringLiteral("S"), p.seq},
             {QStringLiteral("F"), p.code}, {QStringLiteral("D"), p.description}, {QStringLiteral("Li"), p.collection},
             {QStringLiteral("P"), p.price}, {QStringLiteral("E"), p.packaging}, {QStringLiteral("W"), p.weight},
             {QStringLiteral("A"), p.ativado}});
}

struct Order {
    int pedido = 100;
    int customer = 5;
    int company = 2;
    int seller = 3;
    QDate date = QDate(2025, 3, 1);
    int cancelado = 0;
    int bordero = 0;
    QString ordCom = QStringLiteral("OC-1");
};

inline void seedOrder(TestDb& db, const Order& o)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                           "CONDICAOPAGAMENTO, VALORPEDIDO, DESMUL, DATAENTREGA, ORDCOM, CANCELADO, BORDERO, MOTIVO) values "
                           "(:P, :V, :C, :R, :D, '30 DIAS', 100, '.', '10/03/2025', :O, :Can, :B, 'SEM ESTOQUE')"),
            {{QStringLiteral("P"), o.pedido}, {QStringLiteral("V"), o.seller}, {QStringLiteral("C"), o.customer},
             {QStringLiteral("R"), o.company}, {QStringLiteral("D"), o.date}, {QStringLiteral("O"), o.ordCom},
             {QStringLiteral("Can"), o.cancelado}, {QStringLiteral("B"), o.bordero}});
}

struct Item {
    int pedido = 100, item = 1;
    int company = 2, classe = 1, seq = 1;
    QString code = QStringLiteral("P-1");
    double quantity = 12, unit = 10, total = 120;
};

inline void seedItem(TestDb& db, const Item& i)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                           "PRECOUNITARIO, PRECOTOTAL, DESCRICAO, VALORDIGITADO) values (:P, :F, :C, :S, '.', :Seq, :I, :Pro, "
                           ":Q, :U, :T, 'ITEM DO PEDIDO', :U)"),
            {{QStringLiteral("P"), i.pedido}, {QStringLiteral("F"), i.company}, {QStringLiteral("C"), i.classe},
             {QStringLiteral("S"), i.seq}, {QStringLiteral("Seq"), i.item}, {QStringLiteral("I"), i.item},
             {QStringLiteral("Pro"), i.code}, {QStringLiteral("Q"), i.quantity}, {QStringLiteral("U"), i.unit},
             {QStringLiteral("T"), i.total}});
}

inline int count(TestDb& db, DbId id, const QString& table, const QString& where = QStringLiteral("1 = 1"))
{
    return db.scalar(id, QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
}

} // namespace toolsfixture
