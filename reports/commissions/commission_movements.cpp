/*
 * Reads commission movements joined to their orders, and the registries that turn their codes into
 * names. each() builds the query from the filter and passes one movement at a time to a callback,
 * and read() collects that same stream into a list. Movements carry only codes, so a caller looks
 * names up in the maps from CommissionRegistries::read() and customers().
 */
#include "reports/commissions/commission_movements.h"

#include "reports/commissions/commission_reads.h"
#include "reports/commissions/column_values.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QSqlQuery>


CommissionRegistries CommissionRegistries::read(const CommissionReads& db)
{
    CommissionRegistries r;
    QSqlQuery c = db.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, NOMEFANTASIA from REPRES"));
    while (c.next())
        r.companies.insert(c.value(0).toInt(), {c.value(1).toString(), c.value(2).toString()});
    QSqlQuery s = db.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, EMAIL, COMISSAO from VENDEDOR"));
    while (s.next()) {
        CommissionSeller seller;
        seller.nome = s.value(1).toString();
        // Only a null column leaves the address unset; an empty text is kept as a value.
        if (!s.value(2).isNull())
            seller.email = s.value(2).toString();
        seller.comissao = optionalMoney(s.value(3));
        r.sellers.insert(s.value(0).toInt(), seller);
    }
    return r;
}

void CommissionMovements::each(const CommissionReads& db, const CommissionMovementFilter& f,
                               const std::function<void(CommissionMovement&)>& fn)
{
    // Inner joins: a movement whose order or customer does not exist is left out, without any
    // error.
    QString sql = QStringLiteral(
        "select V.PEDIDO, V.DATAMOVIMENTO, V.NF, V.CODIGOVENDEDOR, V.CODIGOREPRESENTADA, V.PERVEN,"
        " V.VALORENTREGUE, V.COMISSAOPEDIDO, V.COMISSAOVENDEDOR, C.VALORPEDIDO, C.PERCOMREP, C.ORDCOM,"
        " C.CODIGOFORNECEDOR, C.CODIGOVENDEDOR, L.CODIGO"
        " from COMVEN V join CAPPED C on C.PEDIDO = V.PEDIDO join CLIENTE L on L.CODIGO = ");
    // Chooses only which customer is joined and returned. The customer filter below compares the
    // movement's own code in either case, so with customerOfOrder set the code returned may differ
    // from the one filtered on.
    sql += f.customerOfOrder ? QStringLiteral("C.CODIGOCLIENTE") : QStringLiteral("V.CODIGOCLIENTE");
    sql += QStringLiteral(" where V.DATAMOVIMENTO between :De and :Ate");
    QVariantMap p{{QStringLiteral(":De"), f.from}, {QStringLiteral(":Ate"), f.to}};
    // A zero code adds neither the condition nor its value, so the placeholders in the text and
    // the bound values stay matched.
    if (f.company != 0) {
        sql += f.companyOfOrder ? QStringLiteral(" and C.CODIGOFORNECEDOR = :Rep") : QStringLiteral(" and V.CODIGOREPRESENTADA = :Rep");
        p.insert(QStringLiteral(":Rep"), f.company);
    }
    if (f.seller != 0) {
        sql += QStringLiteral(" and V.CODIGOVENDEDOR = :Ven");
        p.insert(QStringLiteral(":Ven"), f.seller);
    }
    if (f.customer != 0) {
        sql += QStringLiteral(" and V.CODIGOCLIENTE = :Cli");
        p.insert(QStringLiteral(":Cli"), f.customer);
    }
    QSqlQuery q = db.exec(DbId::Main, sql, p);
    while (q.next()) {
        // Made anew for each row, so the callback may move it away, as read() does.
        CommissionMovement m;
        m.pedido = q.value(0).toInt();
        m.dataMovimento = q.value(1).toDate();
        m.nf = q.value(2).toString();
        m.movementSeller = q.value(3).toInt();
        m.movementCompany = q.value(4).toInt();
        m.perVen = optionalMoney(q.value(5));
        m.valorEntregue = optionalMoney(q.value(6));
        m.comissaoPedido = optionalMoney(q.value(7));
        m.comissaoVendedor = optionalMoney(q.value(8));
        m.valorPedido = optionalMoney(q.value(9));
        m.perComRep = optionalMoney(q.value(10));
        m.ordCom = q.value(11).toString();
        m.orderCompany = q.value(12).toInt();
        if (!q.value(13).isNull())
            m.orderSeller = q.value(13).toInt();
        m.customer = q.value(14).toInt();
        fn(m);
    }
}

QHash<int, CommissionCustomer> CommissionMovements::customers(const CommissionReads& db, int min, int max)
{
    QHash<int, CommissionCustomer> out;
    // The range may bring customers that no movement names, and a maximum below the minimum brings
    // none.
    QSqlQuery q = db.exec(DbId::Main, QStringLiteral("select CODIGO, NOME, NOMEFAN, CIDADE from CLIENTE where CODIGO between :Min and :Max"),
                          {{QStringLiteral(":Min"), min}, {QStringLiteral(":Max"), max}});
    while (q.next())
        out.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

QList<CommissionMovement> CommissionMovements::read(const CommissionReads& db, const CommissionMovementFilter& f)
{
    QList<CommissionMovement> out;
    each(db, f, [&out](CommissionMovement& m) { out << std::move(m); });
    return out;
}
