// A 500-item quote with its item and final discounts turned into an order and copied into a
// new quote (each in one transaction, after its numbers), beside bare inserts of the same rows
// in one transaction; and a quote deleted with everything of its own, beside one bare DELETE
// per table.
#include "bench/bench_support.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_cascade.h"
#include "orders/store/order_complement.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_deletion.h"
#include "orders/store/order_header_store.h"
#include "ui/messages.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
constexpr int kQuoteItems = 500;
constexpr int kQuoteSource = 10;

// Messages of the runs ("Orçamento transformado em pedido: ") go nowhere.
class SilentMessages : public MessageBackend {
public:
    void messageWindow(Messages::Window, int, const QString&) override {}
    void plain(const QString&, const QString&, Messages::Icon) override {}
    Messages::Answer ask(const QString&, Messages::Buttons, const QString&, Messages::Icon) override { return Messages::Answer::Yes; }
};

struct QuoteDb {
    TDMTab& dm;
    DocumentNumbers quoteNumbers;
    OrderHeaderStore headers;
    DocumentConversion conversion;
    OrderCopier copier;
    QuoteDb()
        : dm(kqbench::newDataModule(true)),
          quoteNumbers(dm, SalesDocumentKind::quote()),
          headers(dm, SalesDocumentKind::quote()),
          conversion(dm, headers, SalesDocumentKind::quote()),
          copier(dm, quoteNumbers, headers, SalesDocumentKind::quote())
    {
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (5, 'LOJA', 0, 'ANA')"));
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 1)"));
        OrderCancellation::ensureDateTable(dm, SalesDocumentKind::quote());
        TxGuard tx(dm.db(DbId::Main));
        Sql::exec(tx.db(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, BORDERO) "
                                          "values (10, 5, 1, 100, 0)"));
        for (int s = 1; s <= 2; ++s)
            Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (10, :S, 2)"), {{"S", s}});
        for (int i = 1; i <= kQuoteItems; ++i) {
            const QVariantMap p{{"I", i}, {"P", QStringLiteral("P%1").arg(i)}};
            Sql::exec(tx.db(), QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                              "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, TIPO, T1, T2, T3, DES, COMPLEMENTO, "
                                              "UNIDADE) values (10, 1, 1, :I, 'AZUL', :I, :I, :P, 3, 4.5, 13.5, 'CAMISA', 'A', 1, 1, "
                                              "1, '.', '..', 'PC')"),
                      p);
            Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                              "values (10, :I, :P, 'AZUL', 1, 5)"),
                      p);
        }
        tx.commit();
    }
    int rows(const QString& table, int number)
    {
        return Sql::scalar(dm.db(DbId::Main), QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(table), {{"P", number}})
            .toInt();
    }
    int convert() { return conversion.run(kQuoteSource, 1, 5, QString()).made.number; }
    int copy()
    {
        OrderCopier::Request r;
        r.source = kQuoteSource;
        r.company = 1;
        r.customer = 5;
        return copier.copy(r).number;
    }
};

QuoteDb& quoteDb()
{
    static SilentMessages* silent = [] {
        auto* s = new SilentMessages;
        Messages::setBackend(s);
        return s;
    }();
    (void)silent;
    try {
        static QuoteDb* db = new QuoteDb;
        return *db;
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

QList<QSqlRecord> quoteRows(TDMTab& dm, const QString& table)
{
    QList<QSqlRecord> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select * from %1 where PEDIDO = :P").arg(table), {{"P", kQuoteSource}});
    while (q.next())
        out << q.record();
    return out;
}

void bareRows(QSqlDatabase& db, const QString& table, const QList<QSqlRecord>& rows, int number)
{
    if (rows.isEmpty())
        return;
    QStringList cols;
    for (int i = 0; i < rows.first().count(); ++i)
        cols << rows.first().fieldName(i).toUpper();
    QSqlQuery q(db);
    q.prepare(Sql::insertSql(table, cols));
    for (const QSqlRecord& r : rows) {
        for (int i = 0; i < r.count(); ++i)
            q.bindValue(QLatin1Char(':') + cols[i], cols[i] == u"PEDIDO" ? QVariant(number) : r.value(i));
        q.exec();
    }
}

// The quote's rows as they are, read once for the bare inserts.
struct QuoteRows {
    QList<QSqlRecord> header, items, discounts, finals;
};

QuoteRows readQuote(QuoteDb& db)
{
    const SalesDocumentKind& from = SalesDocumentKind::quote();
    return {quoteRows(db.dm, from.headerTable), quoteRows(db.dm, from.itemTable), quoteRows(db.dm, from.discountTable),
            quoteRows(db.dm, from.finalDiscountTable)};
}

// Those rows inserted bare into the kind's tables under `number`, in one transaction.
void bareCopy(QuoteDb& db, const QuoteRows& rows, const SalesDocumentKind& to, int number)
{
    TxGuard tx(db.dm.db(DbId::Main));
    bareRows(tx.db(), to.headerTable, rows.header, number);
    bareRows(tx.db(), to.finalDiscountTable, rows.finals, number);
    bareRows(tx.db(), to.itemTable, rows.items, number);
    bareRows(tx.db(), to.discountTable, rows.discounts, number);
    tx.commit();
}
} // namespace

static void BM_QuoteToOrder500Items(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    int number = 0;
    for (auto _ : state)
        number = db.convert();
    if (db.rows(QStringLiteral("IMPPED"), number) != kQuoteItems || db.rows(QStringLiteral("PERMUL"), number) != kQuoteItems)
        state.SkipWithError("incomplete conversion");
    state.counters["rows"] = 1 + 2 + 2 * kQuoteItems;
}
BENCHMARK(BM_QuoteToOrder500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareOrderInsertsOfQuote500(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    const QuoteRows rows = readQuote(db);
    int number = 800000;
    for (auto _ : state)
        bareCopy(db, rows, SalesDocumentKind::order(), ++number);
    if (db.rows(QStringLiteral("IMPPED"), number) != kQuoteItems)
        state.SkipWithError("incomplete bare copy");
}
BENCHMARK(BM_BareOrderInsertsOfQuote500)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_QuoteCopy500Items(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    int number = 0;
    for (auto _ : state)
        number = db.copy();
    if (db.rows(QStringLiteral("ORCCOR"), number) != kQuoteItems || db.rows(QStringLiteral("ORCPERMUL"), number) != kQuoteItems)
        state.SkipWithError("incomplete copy");
}
BENCHMARK(BM_QuoteCopy500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareQuoteInsertsOf500(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    const QuoteRows rows = readQuote(db);
    int number = 800000;
    for (auto _ : state)
        bareCopy(db, rows, SalesDocumentKind::quote(), ++number);
    if (db.rows(QStringLiteral("ORCCOR"), number) != kQuoteItems)
        state.SkipWithError("incomplete bare copy");
}
BENCHMARK(BM_BareQuoteInsertsOf500)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_DeleteQuote500Items(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    OrderDeletion deletion(db.dm, SalesDocumentKind::quote());
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        number = db.copy();
        state.ResumeTiming();
        deletion.deleteRows(number);
    }
    if (db.rows(QStringLiteral("ORCCOR"), number) != 0 || db.rows(QStringLiteral("ORCCAP"), number) != 0)
        state.SkipWithError("quote left behind");
}
BENCHMARK(BM_DeleteQuote500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareDeletePerQuoteTable(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        number = db.copy();
        state.ResumeTiming();
        TxGuard main(db.dm.db(DbId::Main));
        for (const CascadeStep& s : OrderCascade::orderSteps(SalesDocumentKind::quote())) {
            QSqlQuery q(main.db());
            q.prepare(QStringLiteral("delete from %1 where %2 = :P").arg(s.table, s.column));
            q.bindValue(QStringLiteral(":P"), number);
            q.exec();
        }
        main.commit();
    }
    if (db.rows(QStringLiteral("ORCCOR"), number) != 0)
        state.SkipWithError("quote left behind");
}
BENCHMARK(BM_BareDeletePerQuoteTable)->Unit(benchmark::kMillisecond)->Iterations(10);

[[maybe_unused]] static const bool quoteComparedWithBaselines =
    kqbench::compare("BM_QuoteToOrder500Items", {"BM_BareOrderInsertsOfQuote500"})
    && kqbench::compare("BM_QuoteCopy500Items", {"BM_BareQuoteInsertsOf500"})
    && kqbench::compare("BM_DeleteQuote500Items", {"BM_BareDeletePerQuoteTable"});
