/*
 * Builds a new document by reading the rows of a stored one and inserting them under a number
 * taken beforehand. copy takes the numbers, write opens the transaction and writeIn runs the steps
 * inside it. The header is driven by a column table whose rules headerValue resolves, while items
 * travel column by column with fallbacks for nulls. copyItems hands the item numbers it wrote to
 * copyItemDiscounts, so the items have to be copied first. A conversion reads from kind_'s tables
 * and writes to the order's, and it adds a lock at the start and a mark at the end.
 */
#include "orders/store/order_copier.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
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

// With no fallback given, a null source value stays null in the new row.
OrderCopier::Rule src(const QVariant& fallback = {}) { return {F::Source, fallback}; }
OrderCopier::Rule fixed(const QVariant& v) { return {F::Fixed, v}; }
OrderCopier::Rule rule(F f, const QVariant& v = {}) { return {f, v}; }

// The tables below are built from these constants on their first call, so that call must not come
// from the static initialiser of another source file, where these may not be constructed yet.
const QVariant kZero = 0;
const QVariant kDot = QStringLiteral(".");
const QVariant kDots = QStringLiteral("..");

// Item columns whose null source value is replaced: in a copy, and in a conversion.
const QHash<QString, QVariant>& copyFallbacks()
{
    // A null in a column not listed here is copied as null. Keys are in capitals because copyItems
    // looks them up by the capitalised field name.
    static const QHash<QString, QVariant> f = {
        {QStringLiteral("DES"), kDot},
        {QStringLiteral("COMPLEMENTO"), kDots},
        {QStringLiteral("VALLIQCOMIMP"), kZero},
        {QStringLiteral("CODESC"), kZero},
    };
    return f;
}

const QHash<QString, QVariant>& conversionFallbacks()
{
    // The lambda runs once, on the first call. The same column can differ from a copy: a null DES
    // becomes "." there and a blank here, and a null UNIDADE stays null there and becomes ".."
    // here.
    static const QHash<QString, QVariant> f = [] {
        const QVariant blank = QStringLiteral(" ");
        QHash<QString, QVariant> h = {
            {QStringLiteral("TIPO"), blank},       {QStringLiteral("DES"), blank},
            {QStringLiteral("COMPLEMENTO"), blank}, {QStringLiteral("UNIDADE"), kDots},
            {QStringLiteral("SUBTRI"), kZero},     {QStringLiteral("VALLIQCOMIMP"), kZero},
            {QStringLiteral("CODESC"), kZero},
        };
        // Adds the keys T1 to T15, both ends included.
        for (int t = 1; t <= 15; ++t)
            h.insert(QStringLiteral("T%1").arg(t), kZero);
        return h;
    }();
    return f;
}

// One statement prepared once and run for each row of a copy.
class Prepared {
public:
    // A failed prepare throws out of the constructor, so an existing object has a statement ready
    // to run.
    Prepared(const QSqlDatabase& db, const QString& sql) : q_(db)
    {
        if (!q_.prepare(sql))
            throwDbError(QStringLiteral("ERRO NO COMANDO"), q_.lastError());
    }
    // Pass a value for every placeholder on each run, as both users of this class do by building a
    // full map per row. The keys include the colon, because QSqlQuery looks a named placeholder up
    // together with its mark.
    void run(const QVariantMap& params)
    {
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q_.bindValue(it.key(), it.value());
        if (!q_.exec())
            throwDbError(QStringLiteral("ERRO NO BANCO DE DADOS"), q_.lastError());
    }

private:
    QSqlQuery q_;
};

} // namespace ordercopier

// Each entry reads name, copy rule, programmed rule, converted rule. An empty {} or a missing last
// entry means "as in a copy", which is not the same as src(), a rule of its own. For PROGRAMADO a
// copy stores 0, a programmed order stores the source's number, and a conversion has no rule and
// so stores 0 too. A new column needs only a line here, since copyHeader builds both the column
// list and the values from this table.
const QList<OrderCopier::Column>& OrderCopier::headerColumns()
{
    using namespace ordercopier;
    static const QList<Column> c = {
        {QStringLiteral("PEDIDO"), rule(F::NewNumber), {}},
        {QStringLiteral("PEDIDOREP"), fixed(QStringLiteral("0")), {}, src()},
        {QStringLiteral("PEDIDOVENDEDOR"), fixed(kZero), {}},
        {QStringLiteral("CODIGOVENDEDOR"), src(), {}},
        {QStringLiteral("CODIGOCLIENTE"), rule(F::Customer), src(kZero)},
        {QStringLiteral("CODIGOFORNECEDOR"), src(), {}},
        {QStringLiteral("CODIGOTRANSPORTADORA"), src(), {}},
        {QStringLiteral("DATAPEDIDO"), rule(F::Today), {}},
        {QStringLiteral("DATAENTREGA"), src(kDots), {}},
        {QStringLiteral("COMPRADOR"), rule(F::Buyer, kDots), src(kDots), src(kDots)},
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
        {QStringLiteral("TABELA"), fixed(kDot), {}, src(kDot)},
        {QStringLiteral("PEDSEQREP"), rule(F::CompanySequence), {}},
        {QStringLiteral("TABIND"), fixed(kZero), {}, src(kZero)},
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
        {QStringLiteral("REDESPACHE"), fixed(kZero), {}, src(kZero)},
    };
    return c;
}

// The result refers into c, so it lives only as long as the column does. The columns of
// headerColumns are static and last for the whole run. TABELA shows the choice: "." in a copy and
// in a programmed order, but the source's value in a conversion.
const OrderCopier::Rule& OrderCopier::ruleOf(const Column& c, Kind kind)
{
    if (kind == Kind::Programmed && c.programmed)
        return *c.programmed;
    if (kind == Kind::Conversion && c.converted)
        return *c.converted;
    return c.copy;
}

// A programmed order shares the fallbacks of a plain copy.
const QHash<QString, QVariant>& OrderCopier::itemFallbacks(Kind kind)
{
    return kind == Kind::Conversion ? ordercopier::conversionFallbacks() : ordercopier::copyFallbacks();
}

// All four arguments are kept as references and must outlive the copier.
OrderCopier::OrderCopier(TDMTab& dm, DocumentNumbers& numbers, OrderHeaderStore& headers, const SalesDocumentKind& kind)
    : dm_(dm), numbers_(numbers), headers_(headers), kind_(kind)
{
}

// Reading goes through kind_ and writing through this kind. Only for a conversion can the two
// differ, so a new step must pick its table from the right one.
const SalesDocumentKind& OrderCopier::targetKind(Kind kind) const
{
    return kind == Kind::Conversion ? SalesDocumentKind::order() : kind_;
}

OrderCopier::Result OrderCopier::copy(const Request& r)
{
    // a kind that does not become an order takes no numbers for one
    if (r.kind == Kind::Conversion)
        kind_.require(kind_.buttons.convertToOrder ? kind_.headerTable : QString(), "conversão em pedido");
    // Runs before the sequence and the number are taken, so a refused document uses up neither.
    if (r.kind == Kind::Conversion)
        refuseConverted(r.source);
    Result out;
    // Nothing below gives this sequence back: a copy that fails later leaves a gap in the
    // company's numbering, unlike the document number, which the handler releases.
    out.companySequence = headers_.advanceCompanySequence(r.company);
    out.number = numbers_.reserve();
    try {
        // The transaction lives inside write, so by the time the handler runs its guard is already
        // destroyed. Releasing the number and reading the source again therefore happen outside
        // the failed transaction.
        write(r, out.number, out.companySequence);
    } catch (const DbError&) {
        bestEffort("giving back the number reserved for a copy that failed (the number stays used)", [&] {
            numbers_.release();
        });
        // another workstation converted it while this one waited for the row: say so
        if (r.kind == Kind::Conversion)
            refuseConverted(r.source);
        // Reached only if the source is still unconverted or the run is no conversion. The caller
        // then gets the first error unchanged.
        throw;
    }
    // Called after write has committed, so the number is reported as stored only once its header
    // really is.
    numbers_.headerStored();
    return out;
}

void OrderCopier::write(const Request& r, int number, int companySequence)
{
    // source and target share the main database (the quote's and the order's tables alike)
    TxGuard tx(dm_.db(targetKind(r.kind).headerDatabase));
    writeIn(tx.db(), r, number, companySequence);
    tx.commit();
}

// The order of steps matters. The lock comes before the header is read, so the values copied are
// those of a row no other conversion can change meanwhile. The mark comes last, once the rows of
// the order it points to are written. An exception from any step leaves through here without a
// commit, and the owner of the transaction must then roll back.
void OrderCopier::writeIn(QSqlDatabase& db, const Request& r, int number, int companySequence)
{
    // Repeated from copy because write and writeIn can also be called directly.
    if (r.kind == Kind::Conversion)
        kind_.require(kind_.buttons.convertToOrder ? kind_.headerTable : QString(), "conversão em pedido");
    const SalesDocumentKind& to = targetKind(r.kind);
    if (r.kind == Kind::Conversion)
        lockSource(db, r.source);
    copyHeader(db, r, number, companySequence);
    copyFinalDiscounts(db, to, r.source, number);
    // copyItems is an argument and so finishes before copyItemDiscounts starts. Without items the
    // item discounts are left out as well, and only the header and the final discounts are
    // written.
    if (r.withItems)
        copyItemDiscounts(db, to, r.source, number, copyItems(db, r, number));
    if (r.kind == Kind::Conversion)
        markSource(db, r.source, number);
}

// sv is the source's value of the column being made, while sourceBuyer is passed for every column
// and read only by the Buyer rule.
QVariant OrderCopier::headerValue(const Rule& ru, const QVariant& sv, const QVariant& sourceBuyer, const Request& r,
                                  int number, int companySequence) const
{
    switch (ru.from) {
    case From::Source: return sv.isNull() ? ru.value : sv;
    case From::Fixed: return ru.value;
    case From::SourceAsInteger: {
        bool ok = false;
        // Blanks around the digits are dropped, so " 7 " gives 7. Text such as "2.5" or "abc" is
        // no integer and gives the fallback, as null does.
        const int n = sv.toString().trimmed().toInt(&ok);
        return sv.isNull() || !ok ? ru.value : QVariant(n);
    }
    case From::NewNumber: return number;
    case From::Customer: return r.customer;
    case From::Buyer: {
        // Blanks alone count as no buyer and give the fallback, but a buyer that has text is
        // stored untrimmed.
        const QString buyer = kind_.footer.copyKeepsBuyer ? sourceBuyer.toString() : r.buyer;
        return buyer.trimmed().isEmpty() ? ru.value : QVariant(buyer);
    }
    case From::Today: return r.today;
    case From::Remark:
        // The fallback is turned into note bytes just like a typed remark, so the column has one
        // format. Unlike the buyer, a remark made of blanks is not empty and is kept.
        return r.remark.isEmpty() ? QVariant(RegistryStore::noteBytes(ru.value.toString()))
                                  : QVariant(RegistryStore::noteBytes(r.remark));
    case From::CompanySequence: return companySequence;
    case From::SourceOrder: return r.source;
    case From::ProgrammedDate: return r.programmedDate;
    }
    // Every enumerator returns above. A new one without a case would end here and store null.
    return {};
}

void OrderCopier::copyHeader(QSqlDatabase& db, const Request& r, int number, int companySequence)
{
    QSqlQuery head = Sql::exec(db, QStringLiteral("select * from %1 where PEDIDO = :P").arg(kind_.headerTable),
                               {{QStringLiteral("P"), r.source}});
    if (!head.next())
        throw DbError(QStringLiteral("%1 %2 NÃO EXISTE - NADA FOI COPIADO").arg(kind_.noun).arg(r.source));
    // The record is a copy of the row, so its values stay usable after the query is finished.
    const QSqlRecord h = head.record();
    head.finish();
    QStringList columns;
    QVariantMap params;
    for (const Column& c : headerColumns()) {
        columns << c.name;
        // A name the source table lacks yields an invalid value, which counts as null and takes
        // the rule's fallback.
        params.insert(QLatin1Char(':') + c.name, headerValue(ruleOf(c, r.kind), h.value(c.name), h.value(QStringLiteral("COMPRADOR")),
                                                             r, number, companySequence));
    }
    Sql::exec(db, Sql::insertSql(targetKind(r.kind).headerTable, columns), params);
}

namespace ordercopier {
// BORDERO above 3 is the number of the order a document became (0 to 3 are its states).
constexpr int kLastState = 3;
}

QString OrderCopier::convertedMessage(const SalesDocumentKind& kind, int source, int order)
{
    return QStringLiteral("%1 %2 JÁ FOI TRANSFORMADO NO PEDIDO %3 - NADA FOI GRAVADO").arg(kind.article).arg(source).arg(order);
}

// A quick check without a lock, so its answer can be out of date at once; lockSource repeats it
// under the lock. A null BORDERO reads as 0 and passes. With the limit at 3, a value of 3 passes
// and 4 is refused as converted into order 4.
void OrderCopier::refuseConverted(int source)
{
    const QVariant b = Sql::scalar(dm_.db(kind_.headerDatabase),
                                   QStringLiteral("select BORDERO from %1 where PEDIDO = :P").arg(kind_.headerTable),
                                   {{QStringLiteral("P"), source}});
    if (b.toInt() > ordercopier::kLastState)
        throw DbError(convertedMessage(kind_, source, b.toInt()));
}

// held until the conversion's transaction ends: a second workstation waits here
void OrderCopier::lockSource(QSqlDatabase& db, int source)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select BORDERO from %1 where PEDIDO = :P with lock").arg(kind_.headerTable),
                            {{QStringLiteral("P"), source}});
    if (!Sql::next(q))
        throw DbError(QStringLiteral("%1 %2 NÃO EXISTE - NADA FOI COPIADO").arg(kind_.noun).arg(source));
    const int bordero = q.value(0).toInt();
    // Finishing the query frees the cursor only. The row stays locked until the transaction ends.
    q.finish();
    if (bordero > ordercopier::kLastState)
        throw DbError(convertedMessage(kind_, source, bordero));
}

// free again, and pointing at the order it became; only a document not converted meanwhile
void OrderCopier::markSource(QSqlDatabase& db, int source, int number)
{
    // Null compares as unknown in SQL, so without coalesce a document whose BORDERO is null would
    // never match. For order 4711, a BORDERO of 2 becomes 4711, and later checks see a value above
    // 3. A number of 3 or less would read as a state, not as an order.
    QSqlQuery q = Sql::exec(db,
                            QStringLiteral("update %1 set %2 = :Sel, BORDERO = :Bordero where PEDIDO = :P "
                                           "and coalesce(BORDERO, 0) <= :Last")
                                .arg(kind_.headerTable, kind_.inUseColumn),
                            {{QStringLiteral("Sel"), QStringLiteral(" ")},
                             {QStringLiteral("Bordero"), number},
                             {QStringLiteral("P"), source},
                             {QStringLiteral("Last"), ordercopier::kLastState}});
    // No row changed means the source is gone or already converted. Throwing here undoes the new
    // order along with the mark.
    if (q.numRowsAffected() != 1)
        throw DbError(QStringLiteral("%1 %2 NÃO FOI MARCADO COM O PEDIDO %3 - NADA FOI GRAVADO")
                          .arg(kind_.article)
                          .arg(source)
                          .arg(number));
}

// numbered from 1 in the source's order
void OrderCopier::copyFinalDiscounts(QSqlDatabase& db, const SalesDocumentKind& to, int source, int number)
{
    // Gaps in the source close up: rows with SEQ 2, 5 and 9 become 1, 2 and 3.
    QSqlQuery f = Sql::exec(db, QStringLiteral("select PERCENTUAL from %1 where PEDIDO = :P order by SEQ").arg(kind_.finalDiscountTable),
                            {{QStringLiteral("P"), source}});
    QList<QVariant> percents;
    while (f.next())
        percents << f.value(0);
    f.finish();
    int seq = 0;
    for (const QVariant& p : percents)
        Sql::exec(db, QStringLiteral("insert into %1 (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, :V)").arg(to.finalDiscountTable),
                  {{QStringLiteral("P"), number}, {QStringLiteral("S"), ++seq}, {QStringLiteral("V"), p}});
}

// items with every column; returns the item number of each
QSet<int> OrderCopier::copyItems(QSqlDatabase& db, const Request& r, int number)
{
    const int source = r.source;
    const QHash<QString, QVariant>& fallbacks = itemFallbacks(r.kind);
    using namespace ordercopier;
    QSet<int> items;
    // Selecting every column lets a new item column travel without a change here, but in a
    // conversion the order's item table must have that column too.
    QSqlQuery it = Sql::exec(db, QStringLiteral("select * from %1 where PEDIDO = :P order by ITEM").arg(kind_.itemTable),
                             {{QStringLiteral("P"), source}});
    QList<QSqlRecord> rows;
    while (it.next())
        rows << it.record();
    // All rows are read and the cursor closed before the first insert, which for a copy goes into
    // the very same table.
    it.finish();
    std::optional<Prepared> insert;
    QStringList cols;
    int written = 0;
    for (const QSqlRecord& row : rows) {
        // The statement is prepared from the first row's field names and reused for the rest. A
        // source without items prepares nothing and returns an empty set.
        if (!insert) {
            for (int i = 0; i < row.count(); ++i)
                cols << row.fieldName(i).toUpper();
            insert.emplace(db, Sql::insertSql(targetKind(r.kind).itemTable, cols));
        }
        QVariantMap p;
        for (int i = 0; i < row.count(); ++i) {
            QVariant v = row.value(i);
            if (v.isNull())
                v = fallbacks.value(cols[i], v);
            p.insert(QLatin1Char(':') + cols[i], v);
        }
        // Must follow the loop, which has just put the source's number under this key. ITEM is
        // left alone, so the copied discount rows still find their item.
        p.insert(QStringLiteral(":PEDIDO"), number);
        insert->run(p);
        items.insert(row.value(QStringLiteral("ITEM")).toInt());
        if (onItem)
            onItem(++written);
    }
    return items;
}

// the copied items' discount rows, each once with its item, numbered from 1 per product and
// colour in the source's order; rows waiting for a line still being typed (their ITEM is no
// stored item's) belong to the source alone
void OrderCopier::copyItemDiscounts(QSqlDatabase& db, const SalesDocumentKind& to, int source, int number,
                                    const QSet<int>& items)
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
        if (!row.item.isNull() && items.contains(row.item.toInt()))
            rows << row;
    }
    d.finish();
    QHash<QPair<QString, QString>, int> seqs;
    Prepared insert(db, QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                       "values (:P, :I, :Pr, :C, :S, :V)").arg(to.discountTable));
    for (const Row& row : rows) {
        // A new key starts at 0, so its first row gets 1. Three rows for blue, blue and red of one
        // product get 1, 2 and 1, even when the blue ones belong to different items. Trimming
        // makes "blue" and "blue " share a counter, while the stored text keeps its blanks.
        const int seq = ++seqs[{row.product.trimmed(), row.colour.trimmed()}];
        insert.run({{QStringLiteral(":P"), number},
                    {QStringLiteral(":I"), row.item},
                    {QStringLiteral(":Pr"), row.product},
                    {QStringLiteral(":C"), row.colour},
                    {QStringLiteral(":S"), seq},
                    {QStringLiteral(":V"), row.percent}});
    }
}
