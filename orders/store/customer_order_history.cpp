/*
 * Lists a customer's other orders with one company over a period ending today, joining each with
 * its carrier's name from the second database.
 */
#include "orders/store/customer_order_history.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/registry_store.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

int CustomerOrderHistory::yearsFromText(const QString& aPes)
{
    bool ok = false;
    const int n = aPes.trimmed().toInt(&ok);
    // "3" gives 3 and "0" gives 0; blank, non-numeric, negative or overflowing text gives 1.
    return ok && n >= 0 ? n : 1;
}

QList<CustomerOrderHistory::Row> CustomerOrderHistory::search(int currentOrder, int customer, int company, int years,
                                                              const QDate& today)
{
    QList<Row> rows;
    // Both ends of the period are included, and the current order is left out.
    QSqlQuery q = Sql::exec(
        dm_.db(kind_.headerDatabase),
        QStringLiteral("select PEDIDO, DATAPEDIDO, CONDICAOPAGAMENTO, FORMAPAGAMENTO, DATAENTREGA, DESMUL, OBSERVACAO, "
                       "CODIGOTRANSPORTADORA, FRETE, VALORPEDIDO from %1 where PEDIDO <> :Pedido and "
                       "CODIGOCLIENTE = :Cliente and CODIGOFORNECEDOR = :Fornecedor and DATAPEDIDO between :Inicio and "
                       ":Fim order by PEDIDO").arg(kind_.headerTable),
        {{QStringLiteral(":Pedido"), currentOrder},
         {QStringLiteral(":Cliente"), customer},
         {QStringLiteral(":Fornecedor"), company},
         {QStringLiteral(":Inicio"), periodStart(today, years)},
         {QStringLiteral(":Fim"), today}});
    // carriers live in the other database: each one is read once
    QHash<int, std::optional<QString>> carriers;
    const auto carrier = [&](const QVariant& code) -> std::optional<QString> {
        // No value means no carrier was found; a carrier whose description is empty still returns
        // an empty string, and the caller treats the two differently.
        if (code.isNull())
            return std::nullopt;
        const int c = code.toInt();
        auto it = carriers.find(c);
        if (it == carriers.end()) {
            std::optional<QString> name;
            bestEffort("a carrier's name in the customer's order history", [&] {
                QSqlQuery t = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select DESCRICAO from TRANSP where CODIGO = :C"),
                                        {{QStringLiteral(":C"), c}});
                if (t.next())
                    name = t.value(0).toString();
            });
            // A code without a TRANSP row is stored as well, with no name, so twenty orders with
            // that code cost one query, not twenty.
            it = carriers.insert(c, name);
        }
        return *it;
    };
    // Values are read by position, so the indexes must follow the select list above: a column
    // inserted there shifts the ones after it.
    while (q.next()) {
        Row r;
        r.pedido = q.value(0).toInt();
        r.dataPedido = q.value(1).toDate();
        r.condicaoPagamento = q.value(2).toString();
        r.formaPagamento = q.value(3).toString();
        r.dataEntrega = q.value(4).toString();
        r.desMul = q.value(5).toString();
        r.observacao = RegistryStore::noteText(q.value(6));
        if (const auto name = carrier(q.value(7))) {
            r.transp = *name;
            r.codTra = q.value(7).toInt();
            r.frete = q.value(8).toString();
            r.valPed = Money::fromVariant(q.value(9));
        }
        rows << r;
    }
    return rows;
}
