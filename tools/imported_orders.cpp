/*
 * Supplies the steps from a sheet row to a stored order header: the check of text cells, the
 * look-up of the customer, a map of column values with defaults, and its insertion into CAPPED.
 * The caller changes entries of the map between header() and insertHeader(). insertHeader() opens
 * no transaction itself and works on the connection it is given, whereas ensureSituation() commits
 * one of its own in the transfer database.
 */
#include "tools/imported_orders.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/staged_rows.h"
#include "platform/text/cp1252.h"

namespace ImportedOrders {

QString companyName(TDMTab& dm, int company)
{
    return Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select NOME from REPRES where CODIGO = :C"),
                       {{QStringLiteral("C"), company}})
        .toString();
}

Customer customerByCgc(const QSqlDatabase& main, const QString& cgc)
{
    Customer c;
    // Several customers may share a CGC; the sort makes the lowest code win, so of 40 and 12 it is
    // 12.
    QSqlQuery q = Sql::exec(main,
                            QStringLiteral("select first 1 CODIGO, CODVEN, CONTATO, CODGRU from CLIENTE where CGC = :Cgc "
                                           "order by CODIGO"),
                            {{QStringLiteral("Cgc"), cgc}});
    if (!q.next())
        return c;
    c.code = q.value(0).toInt();
    c.seller = q.value(1).toInt();
    c.contact = q.value(2).toString();
    // Kept as a QVariant so that a null group stays distinct from a group 0.
    c.group = q.value(3);
    return c;
}

QVariantMap header(int number, const Customer& customer, int company, const QDate& date)
{
    // COMPRADOR is cut after the mapping to Windows-1252, so the limit of 40 holds for the mapped
    // text. DATAPROGRAMACAO gets a null that still carries the date type.
    QVariantMap h{{QStringLiteral("PEDIDO"), number},
                  {QStringLiteral("PEDSEQREP"), number},
                  {QStringLiteral("PEDIDOREP"), QStringLiteral("0")},
                  {QStringLiteral("CODIGOVENDEDOR"), customer.seller},
                  {QStringLiteral("CODIGOCLIENTE"), customer.code},
                  {QStringLiteral("CODIGOFORNECEDOR"), company},
                  {QStringLiteral("CODIGOTRANSPORTADORA"), 0},
                  {QStringLiteral("DATAPEDIDO"), date},
                  {QStringLiteral("DATAENTREGA"), QStringLiteral(" ")},
                  {QStringLiteral("COMPRADOR"), cp1252::nearest(customer.contact).left(40)},
                  {QStringLiteral("OBSERVACAO"), cp1252::encode(QStringLiteral("."))},
                  {QStringLiteral("DATAPROGRAMACAO"), QVariant(QMetaType(QMetaType::QDate))}};
    // insert() replaces a value already under the same name, so a column set above must not be
    // listed in either loop.
    for (const char* dot : {"FORMAPAGAMENTO", "OBSERVACAONOTA", "CONDICAOPAGAMENTO", "REAJUSTECONDICIONAL", "DESMUL",
                            "FORMAAPL", "TABELA", "FRETE", "MOTIVO", "REFERENCIA", "SEL"})
        h.insert(QString::fromLatin1(dot), QStringLiteral("."));
    for (const char* zero : {"VALORPEDIDO", "VALORENTREGUE", "VALORCOMISSAO", "SALDOPEDIDO", "SALDOCOMISSAO", "LANCADO",
                             "TOTIPI", "REAJUSTE", "TOTDES", "COMISSAOVENDEDOR", "COMISSAOPAGAVENDEDOR", "PERCAPL",
                             "QTDTOTAL", "ESTADO", "TABIND", "BORDERO", "CANCELADO", "COTA", "PERAJU", "DIF", "TOTSUBTRI",
                             "DIFIPI", "PERFAT", "PERCOMREP", "PERNFPF", "VALORPF", "VALORPD", "VALDESDIG", "PERCOMVEN",
                             "PROGRAMADO", "ENTFAT", "VALPEDCOM", "REDESPACHE"})
        h.insert(QString::fromLatin1(zero), 0);
    return h;
}

void insertHeader(QSqlDatabase& main, const QVariantMap& header) { StagedRows::insert(main, QStringLiteral("CAPPED"), header); }

void ensureSituation(TDMTab& dm, int order)
{
    TxGuard tx(dm.db(DbId::Trans));
    // One statement tests and inserts: an order already in SITPED keeps its SITCLI and SITREP.
    // RDB$DATABASE has a single row and serves as the source of the one number.
    Sql::exec(tx.db(),
              QStringLiteral("merge into SITPED s using (select cast(:Pedido as integer) PEDIDO from RDB$DATABASE) n on "
                             "s.PEDIDO = n.PEDIDO when not matched then insert (PEDIDO, SITCLI, SITREP) values (n.PEDIDO, 0, 0)"),
              {{QStringLiteral("Pedido"), order}});
    tx.commit();
}

QString text(const QString& cell, int width, const QString& field)
{
    // The refusal is judged on the cell as read, since nearest() would already have replaced
    // characters. The width is measured on the mapped text: with a width of 40, 40 characters pass
    // and 41 are refused, not cut.
    if (const QString refusal = cp1252::refusalMessage(cell); !refusal.isEmpty())
        throw RowRefused(QStringLiteral("%1: %2").arg(field, refusal));
    const QString t = cp1252::nearest(cell);
    if (t.size() > width)
        throw RowRefused(QStringLiteral("%1 COM MAIS DE %2 CARACTERES").arg(field).arg(width));
    return t;
}

} // namespace ImportedOrders
