/*
 * Gives the tests small structs whose defaults fit together, and functions that write them as rows
 * through the shared seed helpers. A test passes {} or changes only the fields it is about.
 * Nothing is seeded implicitly: an order does not bring its company, customer or item along, so
 * the test adds those it needs.
 */
#pragma once
// Rows the tools' tests seed: a company, customers, products and orders with items.
#include "testsupport/seed.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace toolsfixture {

inline void seedCompany(TestDb& db, int code, const QString& name, const QString& ipiIncide = QStringLiteral("N"))
{
    kqtest::seed::company(db, code, name, {{"TIPORELATORIO", 1}, {"IPIINCIDE", ipiIncide}});
}

inline void seedSeller(TestDb& db, int code, const QString& name)
{
    kqtest::seed::seller(db, code, name);
}

// Code 5 and seller 3 are the ones a default Order refers to.
struct Customer {
    int code = 5;
    QString name = QStringLiteral("MERCADO CINCO");
    QString cgc = QStringLiteral("11.222.333/0001-81");
    int seller = 3;
    // A null that keeps the int type: by default the customer belongs to no group.
    QVariant group = QVariant(QMetaType(QMetaType::Int));
    int sitIpi = 0;
};

inline void seedCustomer(TestDb& db, const Customer& c)
{
    kqtest::seed::customer(db, c.code, c.name,
                           {{"CGC", c.cgc}, {"CODVEN", c.seller}, {"CONTATO", "JOANA"}, {"CODGRU", c.group}, {"SITIPI", c.sitIpi}});
}

// Company 2, classe 1, seq 1 and code P-1 recur in Item; change them in both or the item no longer
// points to this product.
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
    kqtest::seed::product(db, p.company, p.classe, p.seq, p.code,
                          {{"DESCRICAO", p.description}, {"UNIDADE", "UN"}, {"LINHA", p.collection}, {"PRECO_VENDA", p.price},
                           {"EMBALAGEM1", p.packaging}, {"PESO", p.weight}, {"ATIVADO", p.ativado}});
}

struct Order {
    int pedido = 100;
    int customer = 5;
    int company = 2;
    int seller = 3;
    // A fixed day, so tests of windows that look at today's orders must set the date themselves.
    QDate date = QDate(2025, 3, 1);
    int cancelado = 0;
    int bordero = 0;
    QString ordCom = QStringLiteral("OC-1");
};

inline void seedOrder(TestDb& db, const Order& o)
{
    kqtest::seed::header(db, QStringLiteral("CAPPED"), o.pedido, o.company, o.customer,
                         {{"CODIGOVENDEDOR", o.seller}, {"DATAPEDIDO", o.date}, {"CONDICAOPAGAMENTO", "30 DIAS"}, {"VALORPEDIDO", 100},
                          {"DESMUL", "."}, {"DATAENTREGA", "10/03/2025"}, {"ORDCOM", o.ordCom}, {"CANCELADO", o.cancelado},
                          {"BORDERO", o.bordero}, {"MOTIVO", "SEM ESTOQUE"}});
}

struct Item {
    int pedido = 100, item = 1;
    int company = 2, classe = 1, seq = 1;
    QString code = QStringLiteral("P-1");
    // The total is not worked out from the others: 12 at 10 makes 120, and a test that changes one
    // must change the total too.
    double quantity = 12, unit = 10, total = 120;
};

inline void seedItem(TestDb& db, const Item& i)
{
    // The item number also fills SEQ, and the unit price also fills VALORDIGITADO.
    kqtest::seed::item(db, QStringLiteral("IMPPED"), i.pedido, i.item, i.code,
                       {{"FORNECEDOR", i.company}, {"CLASSE", i.classe}, {"SEQUSUARIO", i.seq}, {"COR", "."}, {"SEQ", i.item},
                        {"QTDTOTAL", i.quantity}, {"PRECOUNITARIO", i.unit}, {"PRECOTOTAL", i.total}, {"DESCRICAO", "ITEM DO PEDIDO"},
                        {"VALORDIGITADO", i.unit}});
}

// Table and condition are put into the statement as SQL text, so strings within `where` need their
// own quotes. The default 1 = 1 counts the whole table.
inline int count(TestDb& db, DbId id, const QString& table, const QString& where = QStringLiteral("1 = 1"))
{
    return db.scalar(id, QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
}

} // namespace toolsfixture
