/*
 * Reads the orders of a period for the sending window and stores the window's no-copies choice.
 * Orders and customers come from one database and company names from another, so the names are
 * loaded first into a hash and joined in memory. The query then grows clause by clause from the
 * filter, and each row found becomes a list row with its initial mark. An order with a null
 * CANCELADO counts as 0 and stays in.
 */
#include "mail/order_send_list.h"
#include "orders/model/sales_document_kind.h"

#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/shared_query.h"

#include <QHash>
#include <QSqlQuery>

namespace Mail {

QList<SendListRow> OrderSendList::load(TDMTab& dm, const SendListFilter& f,
                                       const std::function<void(int)>& progress)
{
    QHash<int, QString> companies;
    {
        QSqlQuery r = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select CODIGO, NOME from REPRES"));
        while (r.next())
            companies.insert(r.value(0).toInt(), r.value(1).toString());
    }

    // A programmed order goes by its programmed date unless Par 65 says order date.
    QString sql = QStringLiteral(
        "select c.PEDIDO, c.PEDIDOVENDEDOR, c.CODIGOFORNECEDOR, l.NOME, c.CONDICAOPAGAMENTO, c.DATAPEDIDO, "
        "c.DATAENTREGA, c.DESMUL, c.VALORPEDIDO, c.QTDTOTAL, c.DATAPROGRAMACAO, c.BORDERO "
        "from %1 c left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE "
        "where coalesce(c.CANCELADO, 0) <= 3 ")
                      .arg(SalesDocumentKind::order().headerTable);
    // Both forms of the date condition below use these two binds, so they are set whichever is
    // chosen.
    QVariantMap p{{QStringLiteral("Ini"), f.from}, {QStringLiteral("Fin"), f.to}};
    if (f.programmedByOrderDate)
        sql += QStringLiteral("and c.DATAPEDIDO between :Ini and :Fin ");
    else
        sql += QStringLiteral("and ((c.DATAPROGRAMACAO is null and c.DATAPEDIDO between :Ini and :Fin) "
                              "or c.DATAPROGRAMACAO between :Ini and :Fin) ");
    // Without coalesce a null BORDERO would make the comparison unknown and drop orders that were
    // never sent.
    if (f.hideSent)
        sql += QStringLiteral("and coalesce(c.BORDERO, 0) <> 2 ");
    // The bind is added together with its clause, so no value is passed without a placeholder for
    // it.
    if (f.company != 0) {
        sql += QStringLiteral("and c.CODIGOFORNECEDOR = :Rep ");
        p.insert(QStringLiteral("Rep"), f.company);
    }
    if (f.customer != 0) {
        sql += QStringLiteral("and c.CODIGOCLIENTE = :Cli ");
        p.insert(QStringLiteral("Cli"), f.customer);
    }
    sql += QStringLiteral("order by c.CODIGOFORNECEDOR, c.PEDIDO");

    QList<SendListRow> rows;
    QSqlQuery q = Sql::exec(dm.KalmetQuib(), sql, p);
    while (q.next()) {
        SendListRow r;
        r.pedido = q.value(0).toInt();
        if (progress)
            progress(r.pedido);
        r.pedidoVendedor = q.value(1).toInt();
        r.codigoRep = q.value(2).toInt();
        // A code missing from the hash gives an empty name; the order is still listed.
        r.representada = companies.value(r.codigoRep);
        r.cliente = q.value(3).toString();
        r.condicaoPagamento = q.value(4).toString();
        r.dataPedido = q.value(5).toDate();
        r.dataEntrega = q.value(6).toString();
        r.desMul = q.value(7).toString();
        r.valorPedido = q.value(8).toDouble();
        r.qtd = q.value(9).toDouble();
        r.dataProgramacao = q.value(10).toDate();
        // Marks what is still to send: BORDERO null or 0 with a value of 150 starts marked, while
        // BORDERO 2 or a value of 0 does not. A sent order gets this far only when hideSent is
        // off.
        r.sel = q.value(11).toInt() != 2 && r.valorPedido != 0;
        rows << r;
    }
    return rows;
}

void OrderSendList::rememberNoCopies(TDMTab& dm, int codUs, bool noCopies)
{
    // Sets just this one position of the parameter string, so the other settings in it keep their
    // characters.
    ParameterRow::update(dm, codUs, [&](ParString& par) { par.set(kNoCopiesPos, noCopies ? u'S' : u'N'); });
}

} // namespace Mail
