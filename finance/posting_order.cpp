/*
 * Loads order headers and company records into plain structs and writes single order columns back.
 * The order reads share one column list and one row mapper, so an order read alone and one read in
 * a batch come out the same. Table, key column and database of an order come from
 * SalesDocumentKind::order(), while the company comes from the transfer database. A missing row
 * gives a default struct with found false, so callers test found before they trust a zero or an
 * empty text.
 */
#include "finance/posting_order.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Keeps NULL apart from a stored zero, for columns where a later step falls back only when nothing
// was entered. The plain readers below are for columns where that difference is not needed.
std::optional<Money> optionalMoney(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    if (v.isNull())
        return std::nullopt;
    return Money::fromVariant(v);
}

Money moneyOf(const QSqlRecord& r, const char* column) { return Money::fromVariant(r.value(QLatin1String(column))); }
// NULL reads as 0 here and as an empty text in textOf.
int intOf(const QSqlRecord& r, const char* column) { return r.value(QLatin1String(column)).toInt(); }
QString textOf(const QSqlRecord& r, const char* column) { return r.value(QLatin1String(column)).toString(); }

} // namespace

PostingOrder PostingOrder::read(TDMTab& dm, int pedido)
{
    return read(dm.db(SalesDocumentKind::order().headerDatabase), pedido);
}

// Each name that of() reads must be in this list. QSqlRecord gives an invalid value for an absent
// column, so a forgotten name would not fail: the member would quietly stay 0, empty or nullopt.
QString PostingOrder::columns()
{
    return QStringLiteral("PEDIDO, PEDIDOVENDEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                          "CODIGOTRANSPORTADORA, PEDSEQREP, LANCADO, PROGRAMADO, BORDERO, CANCELADO, ORDCOM, "
                          "CONDICAOPAGAMENTO, DATAENTREGA, DESMUL, COLECAO, DATAPEDIDO, DATAPROGRAMACAO, "
                          "VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, QTDTOTAL, SALDOCOMISSAO, TOTIPI, TOTSUBTRI, "
                          "PERCOMREP, PERCOMVEN, VALORPD, PERAJU, COMISSAOPAGAVENDEDOR");
}

// Table and column names are built into the statement, the order number is bound. Firebird keeps
// the row of a "with lock" select locked until the transaction ends, so a caller asking for Held
// needs its transaction open on this same connection.
PostingOrder PostingOrder::read(const QSqlDatabase& db, int pedido, Lock lock)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    QSqlQuery q = Sql::exec(db,
                            QStringLiteral("select %1 from %2 where %3 = :Pedido%4")
                                .arg(columns(), kind.headerTable, kind.numberColumn,
                                     lock == Lock::Held ? QStringLiteral(" with lock") : QString()),
                            {{QStringLiteral(":Pedido"), pedido}});
    if (!Sql::next(q))
        return {};
    return of(q.record());
}

// Marks the order as found without a check, so the record must come from a row actually fetched.
// Columns are looked up by name, which leaves their order in the select free.
PostingOrder PostingOrder::of(const QSqlRecord& r)
{
    PostingOrder o;
    o.found = true;
    o.pedido = intOf(r, "PEDIDO");
    o.pedidoVendedor = intOf(r, "PEDIDOVENDEDOR");
    o.codigoVendedor = intOf(r, "CODIGOVENDEDOR");
    o.codigoCliente = intOf(r, "CODIGOCLIENTE");
    o.codigoFornecedor = intOf(r, "CODIGOFORNECEDOR");
    o.codigoTransportadora = intOf(r, "CODIGOTRANSPORTADORA");
    o.pedSeqRep = intOf(r, "PEDSEQREP");
    o.lancado = intOf(r, "LANCADO");
    o.programado = intOf(r, "PROGRAMADO");
    o.bordero = intOf(r, "BORDERO");
    o.cancelado = intOf(r, "CANCELADO");
    o.ordCom = textOf(r, "ORDCOM");
    // Taken from the raw value, because condicaoPagamento is an empty text both for NULL and for a
    // stored empty string.
    o.hasCondition = !r.value(QStringLiteral("CONDICAOPAGAMENTO")).isNull();
    o.condicaoPagamento = textOf(r, "CONDICAOPAGAMENTO");
    o.dataEntrega = textOf(r, "DATAENTREGA");
    o.desMul = textOf(r, "DESMUL");
    o.colecao = textOf(r, "COLECAO");
    o.dataPedido = r.value(QStringLiteral("DATAPEDIDO")).toDate();
    o.dataProgramacao = r.value(QStringLiteral("DATAPROGRAMACAO")).toDate();
    o.valorPedido = moneyOf(r, "VALORPEDIDO");
    o.valorEntregue = moneyOf(r, "VALORENTREGUE");
    o.saldoPedido = moneyOf(r, "SALDOPEDIDO");
    o.qtdTotal = moneyOf(r, "QTDTOTAL");
    o.saldoComissao = moneyOf(r, "SALDOCOMISSAO");
    o.totIpi = optionalMoney(r, "TOTIPI");
    o.totSubTri = optionalMoney(r, "TOTSUBTRI");
    o.perComRep = optionalMoney(r, "PERCOMREP");
    o.perComVen = optionalMoney(r, "PERCOMVEN");
    o.valorPd = optionalMoney(r, "VALORPD");
    o.perAju = optionalMoney(r, "PERAJU");
    o.comissaoPagaVendedor = optionalMoney(r, "COMISSAOPAGAVENDEDOR");
    return o;
}

// Filled by position: the sequence must follow the members of OrderValues, and swapping two
// neighbours of the same type would still compile.
CommissionArithmetic::OrderValues PostingOrder::values() const
{
    return {valorPedido, valorEntregue, totIpi, totSubTri, perComRep, saldoComissao, comissaoPagaVendedor};
}

PostingCompany PostingCompany::read(TDMTab& dm, int code)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            QStringLiteral("select CODIGO, NOME, NOMEFANTASIA, TIPORELATORIO, COMIPI, PERCENTUALCOMISSAO, "
                                           "PERCOMFAT, PAGCOM from REPRES where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    // When no row is found even codigo stays 0, not the code asked for.
    PostingCompany c;
    if (!q.next())
        return c;
    const QSqlRecord r = q.record();
    c.found = true;
    c.codigo = intOf(r, "CODIGO");
    c.nome = textOf(r, "NOME");
    c.nomeFantasia = textOf(r, "NOMEFANTASIA");
    c.tipoRelatorio = intOf(r, "TIPORELATORIO");
    c.rules.comIpi = intOf(r, "COMIPI");
    c.rules.percentualComissao = moneyOf(r, "PERCENTUALCOMISSAO");
    c.rules.perComFat = optionalMoney(r, "PERCOMFAT");
    c.rules.pagCom = intOf(r, "PAGCOM");
    return c;
}

// Only the value and the order number are bound; the column name becomes part of the statement
// text. An order already held by PostingReads does not see this write until forget() or clear()
// drops it.
void updateOrderColumn(TDMTab& dm, int pedido, const QString& column, const QVariant& value)
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    Sql::exec(dm.db(kind.headerDatabase),
              QStringLiteral("update %1 set %2 = :Valor where %3 = :Pedido").arg(kind.headerTable, column, kind.numberColumn),
              {{QStringLiteral(":Valor"), value}, {QStringLiteral(":Pedido"), pedido}});
}
