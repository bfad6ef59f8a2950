// "Cálcula" of a quote with item and final discount chains, its backup copy included, beside
// the bare updates of the same item rows and header in one transaction, on 500 and 1 000 items.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "quotes/quote_calculate.h"
#include "registries/option_string.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlError>

namespace {
// the quote of n items is quote number n
constexpr int kQuoteSizes[] = {500, 1000};

struct QuoteDb : kqbench::InstalledSetUp {
    QuoteDb()
    {
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
        CompanyOptions::update(*dm, 2, [](CompanyOptions&) {});
        for (int items : kQuoteSizes)
            seedQuote(items);
    }
    void seedQuote(int items)
    {
        TxGuard tx(dm->db(DbId::Main));
        Sql::exec(tx.db(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO) "
                                          "values (:P, 5, 2, 0, 0)"),
                  {{QStringLiteral(":P"), items}});
        for (int s = 1; s <= 2; ++s)
            Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, 2.5)"),
                      {{QStringLiteral(":P"), items}, {QStringLiteral(":S"), s}});
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
                                 "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (:P, 2, 1, 1, 'AZUL', :S, :S, :R, 3, 3, 12.34, 5, 10, 4)"));
        QSqlQuery pm(tx.db());
        pm.prepare(QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, :R, 'AZUL', :S, 3)"));
        for (int i = 1; i <= items; ++i) {
            const QString ref = QStringLiteral("REF%1").arg(i);
            q.bindValue(QStringLiteral(":P"), items);
            q.bindValue(QStringLiteral(":S"), i);
            q.bindValue(QStringLiteral(":R"), ref);
            if (!q.exec())
                qFatal("seed: %s", qPrintable(q.lastError().text()));
            for (int s = 1; s <= 2; ++s) {
                pm.bindValue(QStringLiteral(":P"), items);
                pm.bindValue(QStringLiteral(":I"), i);
                pm.bindValue(QStringLiteral(":R"), ref);
                pm.bindValue(QStringLiteral(":S"), s);
                if (!pm.exec())
                    qFatal("seed: %s", qPrintable(pm.lastError().text()));
            }
        }
        tx.commit();
    }
    // Every item row rewritten by its key as the calculation stores it, and the header, in one
    // transaction: no reads, no arithmetic, no copy.
    void bareUpdates(int quote)
    {
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("update OrcCor set QTDTOTAL = :QtdTotal, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, "
                                 "DES = :Des, PERCDES = :PercDes "
                                 "where PEDIDO = :Pedido and FORNECEDOR = 2 and CLASSE = 1 and SEQUSUARIO = 1 "
                                 "and COR = 'AZUL' and SEQ = :Seq"));
        for (int i = 1; i <= quote; ++i) {
            q.bindValue(QStringLiteral(":QtdTotal"), 3.0);
            q.bindValue(QStringLiteral(":PrecoUnitario"), 12.34);
            q.bindValue(QStringLiteral(":PrecoTotal"), 37.02);
            q.bindValue(QStringLiteral(":Des"), QStringLiteral("3% 3% "));
            q.bindValue(QStringLiteral(":PercDes"), 5.0);
            q.bindValue(QStringLiteral(":Pedido"), quote);
            q.bindValue(QStringLiteral(":Seq"), i);
            if (!q.exec())
                qFatal("update: %s", qPrintable(q.lastError().text()));
        }
        Sql::exec(tx.db(),
                  QStringLiteral("update OrcCap set VALORPEDIDO = 1, TOTIPI = 1, TOTSUBTRI = 1, TOTDES = 1, DESMUL = '2,5% 2,5% ', "
                                 "QTDTOTAL = 1 where PEDIDO = :P"),
                  {{QStringLiteral(":P"), quote}});
        tx.commit();
    }
};
QuoteDb& quoteDb() { return kqbench::soleSetUp<QuoteDb>(); }
}

// The whole "Cálcula": load, calculation, rows and header in one transaction, the backup copy
// and the average discount.
static void BM_QuoteCalcula(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    const int items = int(state.range(0));
    MessageRecorder rec;
    bool stored = false;
    for (auto _ : state) {
        const QuoteCalc::Full out = QuoteCalc::calculate(*db.dm, items, QStringLiteral("obs"));
        stored = out.run.stored && out.copyFailure.isEmpty();
    }
    if (!stored)
        state.SkipWithError("not stored");
    state.SetComplexityN(items);
}
BENCHMARK(BM_QuoteCalcula)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);

// The bare updates of the same rows and header.
static void BM_QuoteCalculaBareUpdates(benchmark::State& state)
{
    QuoteDb& db = quoteDb();
    const int items = int(state.range(0));
    for (auto _ : state)
        db.bareUpdates(items);
    state.SetComplexityN(items);
}
BENCHMARK(BM_QuoteCalculaBareUpdates)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);

[[maybe_unused]] const bool quoteCalculaCompared500 = kqbench::compare("BM_QuoteCalcula/500", {"BM_QuoteCalculaBareUpdates/500"});
[[maybe_unused]] const bool quoteCalculaCompared1000 = kqbench::compare("BM_QuoteCalcula/1000", {"BM_QuoteCalculaBareUpdates/1000"});
