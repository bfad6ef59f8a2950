#include "orders/store/order_copier.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_header_store.h"
#include "ui/registry_store.h"

#include <QHash>
#include <optional>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ordercopier {

using F = OrderCopier::From;

OrderCopier::Rule src(const QVariant& fallback = {}) { return {F::Source, fallback}; }
OrderCopier::Rule fixed(const QVariant& v) { return {F::Fixed, v}; }
OrderCopier::Rule rule(F f, const QVariant& v = {}) { return {f, v}; }

const QVariant kZero = 0;
const QVariant kDot = QStringLiteral(".");
const QVariant kDots = QStringLiteral("..");

// Item columns whose null source value is replaced.
const QHash<QString, QVariant>& itemFallbacks()
{
    static const QHash<QString, QVariant> f = {
        {QStringLiteral("DES"), kDot},
        {QStringLiteral("COMPLEMENTO"), kDots},
        {QStringLiteral("VALLIQCOMIMP"), kZero},
        {QStringLiteral("CODESC"), kZero},
    };
    return f;
}

// The item's product and colour as its discount rows carry them.
QString discountProduct(const QVariant& v)
{
    const QString p = v.toString().trimmed();
    return p.isEmpty() ? QStringLiteral("*") : p;
}

QString discountColour(const QVariant& v)
{
    const QString c = v.toString().trimmed();
    return c.isEmpty() || c == QLatin1String(".") ? QStringLiteral("*") : c;
}

// One statement prepared once and run for each row of a copy.
class Prepared {
public:
    Prepared(const QSqlDatabase& db, const QString& sql) : q_(db)
    {
        if (!q_.prepare(sql))
            throw DbError(QStringLiteral("ERRO NO COMANDO"), q_.lastError());
    }
    void run(const QVariantMap& params)
    {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q_.bindValue(it.key(), it.value());
        if (!q_.exec())
            throw DbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q_.lastError());
    }

private:
    QSqlQuery q_;
};

} // namespace ordercopier

const QList<OrderCopier::Column>& OrderCopier::headerColumns()
{
    using namespace ordercopier;
    static const QList<Column> c = {
        {QStringLiteral("PEDIDO"), rule(F::NewNumber), {}},
        {QStringLiteral("PEDIDOREP"), fixed(QStringLiteral("0")), {}},
        {QStringLiteral("PEDIDOVENDEDOR"), fixed(kZero), {}},
        {QStringLiteral("CODIGOVENDEDOR"), src(), {}},
        {QStringLiteral("CODIGOCLIENTE"), rule(F::Customer), src(kZero)},
        {QStringLiteral("CODIGOFORNECEDOR"), src(), {}},
        {QStringLiteral("CODIGOTRANSPORTADORA"), src(), {}},
        {QStringLiteral("DATAPEDIDO"), rule(F::Today), {}},
        {QStringLiteral("DATAENTREGA"), src(kDots), {}},
        {QStringLiteral("COMPRADOR"), rule(F::Buyer, kDots), src(kDots)},
        {QStringLiteral("FORMAPAGAMENTO"), src(kDots), {}},
        {QStringLiteral("OBSERVACAO"), rule(F::Remark, kDots), {}},
        {QStringLiteral("OBSERVACAONOTA"), src(kDots), {}},
        {QStringLiteral("CONDICAOPAGAMENTO"), src(), {}},
        {QStringLiteral("VALORPEDIDO"), src(), {}},
        {QStringLiteral("VALORENTREGUE"), fixed(kZero), {}},
        {QStringLiteral("VALORCOMISSAO"), fixed(kZero), {}},
        {QStringLiteral("SALDOPEDIDO"), fixed(kZero), {}},
        {QStringLiteral("SALDOCOMISSAO"), fixed(kZero), {}},
        {QStringLiteral("LANCADO"), fixed(kZero), {}},
        {QStringLiteral("COLECAO"), src(kDots), {}},
        {QStringLiteral("TOTIPI"), src(kZero), {}},
        {QStringLiteral("REAJUSTE"), rule(F::SourceAsInteger, kZero), {}},
        {QStringLiteral("REAJUSTECONDICIONAL"), fixed(kDot), {}},
        {QStringLiteral("TOTDES"), src(kZero), {}},
        {QStringLiteral("DESMUL"), src(kDot), {}},
        {QStringLiteral("COMISSAOVENDEDOR"), fixed(kZero), {}},
        {QStringLiteral("COMISSAOPAGAVENDEDOR"), fixed(kZero), {}},
        {QStringLiteral("PERCAPL"), fixed(kZero), {}},
        {QStringLiteral("FORMAAPL"), fixed(kDot), {}},
        {QStringLiteral("QTDTOTAL"), src(kZero), {}},
        {QStringLiteral("ESTADO"), rule(F::SourceAsInteger, kZero), {}},
        {QStringLiteral("TABELA"), fixed(kDot), {}},
        {QStringLiteral("PEDSEQREP"), rule(F::CompanySequence), {}},
        {QStringLiteral("TABIND"), fixed(kZero), {}},
        {QStringLiteral("BORDERO"), fixed(kZero), {}},
        {QStringLiteral("FRETE"), src(kDot), {}},
        {QStringLiteral("CANCELADO"), fixed(kZero), {}},
        {QStringLiteral("MOTIVO"), fixed(kDot), {}},
        {QStringLiteral("COTA"), fixed(kZero), {}},
        {QStringLiteral("PERAJU"), fixed(kZero), {}},
        {QStringLiteral("DIF"), fixed(kZero), {}},
        {QStringLiteral("TOTSUBTRI"), src(kZero), {}},
        {QStringLiteral("DIFIPI"), fixed(kZero), {}},
        {QStringLiteral("PERFAT"), fixed(kZero), {}},
        {QStringLiteral("PERCOMREP"), fixed(kZero), {}},
        {QStringLiteral("REFERENCIA"), src(kDots), {}},
        {QStringLiteral("PERNFPF"), src(kZero), {}},
        {QStringLiteral("VALORPF"), src(kZero), {}},
        {QStringLiteral("VALORPD"), src(kZero), {}},
        {QStringLiteral("SEL"), fixed(kDot), {}},
        {QStringLiteral("VALDESDIG"), fixed(kZero), {}},
        {QStringLiteral("ORDCOM"), src(kDots), {}},
        {QStringLiteral("PERCOMVEN"), src(kZero), {}},
        {QStringLiteral("PROGRAMADO"), fixed(kZero), rule(F::SourceOrder)},
        {QStringLiteral("DATAPROGRAMACAO"), fixed(QVariant(QMetaType::fromType<QDate>())), rule(F::ProgrammedDate)},
        {QStringLiteral("ENTFAT"), fixed(kZero), {}},
        {QStringLiteral("VALPEDCOM"), fixed(kZero), {}},
        {QStringLiteral("REDESPACHE"), fixed(kZero), {}},
    };
    return c;
}

OrderCopier::OrderCopier(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers, const SalesDocumentKind& kind)
    : dm_(dm), numbers_(numbers), headers_(headers), kind_(kind)
{
}

OrderCopier::Result OrderCopier::copy(const Request& r)
{
    Result out;
    out.companySequence = headers_.advanceCompanySequence(r.company);
    out.number = numbers_.reserve();
    try {
        write(r, out.number, out.companySequence);
    } catch (const DbError&) {
        try {
            numbers_.release();
        } catch (const DbError&) {
        }
        throw;
    }
    numbers_.headerStored();
    return out;
}

void OrderCopier::write(const Request& r, int number, int companySequence)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    writeIn(tx.db(), r, number, companySequence);
    tx.commit();
}

void OrderCopier::writeIn(QSqlDatabase& db, const Request& r, int number, int companySequence)
{
    copyHeader(db, r, number, companySequence);
    copyFinalDiscounts(db, r.source, number);
    if (!r.withItems)
        return;
    copyItemDiscounts(db, r.source, number, copyItems(db, r.source, number));
}

QVariant OrderCopier::headerValue(const Rule& ru, const QVariant& sv, const Request& r, int number, int companySequence)
{
    switch (ru.from) {
    case From::Source: return sv.isNull() ? ru.value : sv;
    case From::Fixed: return ru.value;
    case From::SourceAsInteger: {
        bool ok = false;
        const int n = sv.toString().trimmed().toInt(&ok);
        return sv.isNull() || !ok ? ru.value : QVariant(n);
    }
    case From::NewNumber: return number;
    case From::Customer: return r.customer;
    case From::Buyer: return r.buyer.trimmed().isEmpty() ? ru.value : QVariant(r.buyer);
    case From::Today: return r.today;
    case From::Remark:
        return r.remark.isEmpty() ? QVariant(RegistryStore::noteBytes(ru.value.toString()))
                                  : QVariant(RegistryStore::noteBytes(r.remark));
    case From::CompanySequence: return companySequence;
    case From::SourceOrder: return r.source;
    case From::ProgrammedDate: return r.programmedDate;
    }
    return {};
}

void OrderCopier::copyHeader(QSqlDatabase& db, const Request& r, int number, int companySequence)
{
    QSqlQuery head = Sql::exec(db, QStringLiteral("select * from %1 where PEDIDO = :P").arg(kind_.headerTable),
                               {{QStringLiteral("P"), r.source}});
    if (!head.next())
        throw DbError(QStringLiteral("%1 %2 NÃO EXISTE - NADA FOI COPIADO").arg(kind_.noun).arg(r.source));
    const QSqlRecord h = head.record();
    head.finish();
    QStringList columns;
    QVariantMap params;
    for (const Column& c : headerColumns()) {
        const Rule& ru = r.kind == Kind::Programmed && c.programmed ? *c.programmed : c.copy;
        columns << c.name;
        params.insert(QLatin1Char(':') + c.name, headerValue(ru, h.value(c.name), r, number, companySequence));
    }
    Sql::exec(db, Sql::insertSql(kind_.headerTable, columns), params);
}

// numbered from 1 in the source's order
void OrderCopier::copyFinalDiscounts(QSqlDatabase& db, int source, int number)
{
    QSqlQuery f = Sql::exec(db, QStringLiteral("select PERCENTUAL from %1 where PEDIDO = :P order by SEQ").arg(kind_.finalDiscountTable),
                            {{QStringLiteral("P"), source}});
    QList<QVariant> percents;
    while (f.next())
        percents << f.value(0);
    f.finish();
    int seq = 0;
    for (const QVariant& p : percents)
        Sql::exec(db, QStringLiteral("insert into %1 (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, :V)").arg(kind_.finalDiscountTable),
                  {{QStringLiteral("P"), number}, {QStringLiteral("S"), ++seq}, {QStringLiteral("V"), p}});
}

// items with every column; returns the product and colour of each
QSet<QPair<QString, QString>> OrderCopier::copyItems(QSqlDatabase& db, int source, int number)
{
    using namespace ordercopier;
    QSet<QPair<QString, QString>> pairs;
    QSqlQuery it = Sql::exec(db, QStringLiteral("select * from %1 where PEDIDO = :P order by ITEM").arg(kind_.itemTable),
                             {{QStringLiteral("P"), source}});
    QList<QSqlRecord> rows;
    while (it.next())
        rows << it.record();
    it.finish();
    std::optional<Prepared> insert;
    QStringList cols;
    int written = 0;
    for (const QSqlRecord& row : rows) {
        if (!insert) {
            for (int i = 0; i < row.count(); ++i)
                cols << row.fieldName(i).toUpper();
            insert.emplace(db, Sql::insertSql(kind_.itemTable, cols));
        }
        QVariantMap p;
        for (int i = 0; i < row.count(); ++i) {
            QVariant v = row.value(i);
            if (v.isNull())
                v = itemFallbacks().value(cols[i], v);
            p.insert(QLatin1Char(':') + cols[i], v);
        }
        p.insert(QStringLiteral(":PEDIDO"), number);
        insert->run(p);
        pairs.insert({discountProduct(row.value(QStringLiteral("PRODUTO"))), discountColour(row.value(QStringLiteral("COR")))});
        if (onItem)
            onItem(++written);
    }
    return pairs;
}

// item discounts of the items' products and colours: each source row once, with its item,
// numbered from 1 per product and colour in the source's order
void OrderCopier::copyItemDiscounts(QSqlDatabase& db, int source, int number, const QSet<QPair<QString, QString>>& pairs)
{
    using namespace ordercopier;
    struct Row {
        QVariant item, percent;
        QString product, colour;
    };
    QList<Row> rows;
    QSqlQuery d = Sql::exec(db,
                            QStringLiteral("select ITEM, PRODUTO, COR, PERCENTUAL from %1 where PEDIDO = :P order by SEQ, ITEM")
                                .arg(kind_.discountTable),
                            {{QStringLiteral("P"), source}});
    while (d.next()) {
        Row row{d.value(0), d.value(3), d.value(1).toString(), d.value(2).toString()};
        if (pairs.contains({row.product.trimmed(), row.colour.trimmed()}))
            rows << row;
    }
    d.finish();
    QHash<QPair<QString, QString>, int> seqs;
    Prepared insert(db, QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                       "values (:P, :I, :Pr, :C, :S, :V)").arg(kind_.discountTable));
    for (const Row& row : rows) {
        const int seq = ++seqs[{row.product.trimmed(), row.colour.trimmed()}];
        insert.run({{QStringLiteral(":P"), number},
                    {QStringLiteral(":I"), row.item},
                    {QStringLiteral(":Pr"), row.product},
                    {QStringLiteral(":C"), row.colour},
                    {QStringLiteral(":S"), seq},
                    {QStringLiteral(":V"), row.percent}});
    }
}
