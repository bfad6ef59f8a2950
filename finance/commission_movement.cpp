/*
 * Writes one commission movement as a COMVEN row and supplies the number for the next one. The
 * insert stores the id the struct already holds, so a caller takes nextId first, assigns it, and
 * then inserts on the same connection.
 */
#include "finance/commission_movement.h"

#include "data/shared_query.h"

void CommissionMovement::insert(QSqlDatabase& db) const
{
    // Names and values are paired by position, so a column added, removed or moved here needs the
    // same change in the values list below. The loop runs to the number of columns and would read
    // past a shorter values list.
    static const QStringList columns{QStringLiteral("PEDIDO"),           QStringLiteral("SEQ"),
                                     QStringLiteral("DATAMOVIMENTO"),    QStringLiteral("CODIGOCLIENTE"),
                                     QStringLiteral("CODIGOVENDEDOR"),   QStringLiteral("PERREP"),
                                     QStringLiteral("PERVEN"),           QStringLiteral("CODIGOREPRESENTADA"),
                                     QStringLiteral("SALDOPEDIDO"),      QStringLiteral("VALORENTREGUE"),
                                     QStringLiteral("COMISSAOARECEBER"), QStringLiteral("COMISSAOPEDIDO"),
                                     QStringLiteral("COMISSAOVENDEDOR"), QStringLiteral("COMISSAODIGITADA"),
                                     QStringLiteral("NF"),               QStringLiteral("PEDREP"),
                                     QStringLiteral("ID")};
    static const QString sql = Sql::insertSql(QStringLiteral("COMVEN"), columns);
    const QVariantList values{pedido,
                              seq,
                              dataMovimento,
                              codigoCliente,
                              codigoVendedor,
                              perRep.toVariant(),
                              perVen.toVariant(),
                              codigoRepresentada,
                              saldoPedido.toVariant(),
                              valorEntregue.toVariant(),
                              comissaoAReceber.toVariant(),
                              comissaoPedido.toVariant(),
                              comissaoVendedor.toVariant(),
                              comissaoDigitada.toVariant(),
                              nf,
                              pedRep,
                              id};
    QVariantMap p;
    // Each parameter is the column name after a colon, such as :PEDIDO.
    for (int i = 0; i < columns.size(); ++i)
        p.insert(u':' + columns[i], values[i]);
    Sql::exec(db, sql, p);
}

int CommissionMovement::nextId(const QSqlDatabase& db)
{
    // On an empty table max(ID) is null, which reads as 0, so the first ID is 1; after 41 comes
    // 42.
    return Sql::scalar(db, QStringLiteral("select max(ID) from COMVEN")).toInt() + 1;
}
