// The order sending window's paths: the sending list searched over 20 000 orders beside the
// bare joined query, and a 30-order batch's documents (10 at send prices: local copy,
// repricing, print inside the rolled-back transaction) beside the print entry alone for them.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "mail/order_batch_sender.h"
#include "mail/order_send_list.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <vector>

namespace {

constexpr int kListOrders = 20000;
// The batch is orders 1 to 30 of the 20 000, and only these get item rows.
constexpr int kBatchOrders = 30;

struct SendingBench : kqbench::ProgramSetUp {
    SendingBench() : ProgramSetUp(true) // the discount tables the repricing reads
    {
        // The same user number as the USUARIO row inserted below.
        session().CodUS = 1;
        session().CodUsu = 0;
        auto trans = dm.db(DbId::Trans);
        Sql::exec(trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
        // Only company 1 gets a price table name in TABPREENVPED; the other 19 get null. That is
        // what sets the ten repriced orders apart from the rest of the batch.
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, EMAIL, TIPORELATORIO, PRIORIDADE, TIPEND, ITEM, "
                                            "CASADECIMAL, PEDREP, TABPREENVPED) values (:C, :N, 'f@x.com', 6, 0, 0, 'N', 0, 0, :T)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)},
                       {QStringLiteral("T"), c == 1 ? QVariant(QStringLiteral("ENVIO")) : QVariant()}});
        // The price behind ENVIO for company 1, class 1, sequence 1, the product the items of
        // orders 1 to 10 name. It is 8.5 where the items are stored at 10, so repricing has a real
        // difference to write.
        Sql::exec(trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (1, 1, 1, 'ENVIO', 8.5)"));
        QSqlDatabase db = dm.db(DbId::Main);
        {
            // The customers, orders and items go in as one transaction, closed at the end of this
            // block.
            TxGuard tx(db);
            QSqlQuery c(db);
            c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Email, Rua) values (:C, :N, 'c@x.com', 'RUA')"));
            // 500 customers, to match the 1 + p % 500 used for the orders: order 499 belongs to
            // customer 500 and order 500 to customer 1.
            for (int i = 1; i <= 500; ++i) {
                c.bindValue(QStringLiteral(":C"), i);
                c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
                c.exec();
            }
            QSqlQuery o(db);
            o.prepare(QStringLiteral("insert into CapPed (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, VALORPEDIDO, "
                                     "QTDTOTAL, BORDERO, CANCELADO, TOTIPI) values (:P, :R, :C, :D, 100, 10, :B, :X, 0)"));
            QSqlQuery it(db);
            it.prepare(QStringLiteral("insert into ImpPed (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                      "DESCRICAO, UNIDADE, QTDTOTAL, T1, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER) "
                                      "values (:P, :R, 1, 1, 'AZUL', :S, :S2, 'PRD', 'PRODUTO', 'PC', 1, 1, 10, 10, 10, 0, 0)"));
            for (int p = 1; p <= kListOrders; ++p) {
                // Orders 1 to 10 go to company 1, orders 11 to 30 to companies 2 to 4 (11 to 4, 12
                // to 2, 13 to 3), and the rest are spread over all 20. batch() repeats the first
                // two cases, so a change here has to be made there as well.
                const int rep = p <= kBatchOrders ? (p <= 10 ? 1 : 2 + p % 3) : 1 + p % 20;
                o.bindValue(QStringLiteral(":P"), p);
                o.bindValue(QStringLiteral(":R"), rep);
                o.bindValue(QStringLiteral(":C"), 1 + p % 500);
                // Dates fall between 1 and 28 January 2024, inside the month that both list
                // benchmarks ask for.
                o.bindValue(QStringLiteral(":D"), QDate(2024, 1, 1).addDays(p % 28));
                o.bindValue(QStringLiteral(":B"), p % 7 == 0 ? 2 : 0);
                // Every 50th order gets 4, above the limit of 3 in the bare query, which therefore
                // returns 19 600 of the 20 000 rows. The first such order is number 50, so the
                // batch has none.
                o.bindValue(QStringLiteral(":X"), p % 50 == 0 ? 4 : 0);
                // A failed insert ends the program, since times taken over a partly filled
                // database would mean nothing.
                if (!o.exec())
                    qFatal("bench: cannot insert orders");
                // Twenty items for each of the 30 batch orders, 600 rows in all; the list queries
                // need only the headers.
                if (p <= kBatchOrders)
                    for (int s = 1; s <= 20; ++s) {
                        it.bindValue(QStringLiteral(":P"), p);
                        it.bindValue(QStringLiteral(":R"), rep == 1 ? 1 : rep);
                        it.bindValue(QStringLiteral(":S"), s);
                        it.bindValue(QStringLiteral(":S2"), s);
                        if (!it.exec())
                            qFatal("bench: cannot insert items");
                    }
            }
            tx.commit();
        }
    }
    // Builds the rows directly instead of loading the list, so the batch benchmark does not depend
    // on the list's filter. Only the selection, the order number and the company are filled; the
    // company has to agree with the stored header.
    QList<Mail::SendListRow> batch() const
    {
        QList<Mail::SendListRow> rows;
        for (int p = 1; p <= kBatchOrders; ++p) {
            Mail::SendListRow r;
            r.sel = true;
            r.pedido = p;
            r.codigoRep = p <= 10 ? 1 : 2 + p % 3;
            rows << r;
        }
        return rows;
    }
};

SendingBench& sendingBench() { return kqbench::soleSetUp<SendingBench>(); }

Mail::SendListFilter januaryAll()
{
    Mail::SendListFilter f;
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2024, 1, 31);
    // Keeps sent orders in the list, because the bare query has no condition on BORDERO and the
    // two should return the same rows.
    f.hideSent = false;
    return f;
}

} // namespace

static void BM_OrderSendList_20000(benchmark::State& state)
{
    SendingBench& b = sendingBench();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = Mail::OrderSendList::load(b.dm, januaryAll()).size();
    // The row count is reported on both sides, so that a difference in what the two queries select
    // shows up next to the times.
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderSendList_20000)->Unit(benchmark::kMillisecond);

// The baseline: the same joined select, forward only, into a vector of its values.
static void BM_OrderSendList_BareJoinedQuery(benchmark::State& state)
{
    SendingBench& b = sendingBench();
    size_t rows = 0;
    for (auto _ : state) {
        QSqlQuery q(b.dm.db(DbId::Main));
        // Set before the query runs, so that Qt need not keep the rows already passed; the vector
        // below is then the only copy.
        q.setForwardOnly(true);
        // The seed leaves DATAPROGRAMACAO null, so DATAPEDIDO decides which rows fall in the
        // month. :Ini and :Fin appear twice and are bound once. The left join keeps orders that
        // have no customer row.
        q.prepare(QStringLiteral(
            "select c.PEDIDO, c.PEDIDOVENDEDOR, c.CODIGOFORNECEDOR, l.NOME, c.CONDICAOPAGAMENTO, c.DATAPEDIDO, "
            "c.DATAENTREGA, c.DESMUL, c.VALORPEDIDO, c.QTDTOTAL, c.DATAPROGRAMACAO, c.BORDERO "
            "from CapPed c left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE "
            "where coalesce(c.CANCELADO, 0) <= 3 and ((c.DATAPROGRAMACAO is null and c.DATAPEDIDO between :Ini and :Fin) "
            "or c.DATAPROGRAMACAO between :Ini and :Fin) order by c.CODIGOFORNECEDOR, c.PEDIDO"));
        q.bindValue(QStringLiteral(":Ini"), QDate(2024, 1, 1));
        q.bindValue(QStringLiteral(":Fin"), QDate(2024, 1, 31));
        q.exec();
        // Built anew in each iteration, so that filling and freeing it is measured, as it is for
        // the list that load returns.
        std::vector<QVariantList> out;
        while (q.next()) {
            QVariantList v;
            // The twelve columns of the select above; the two have to be changed together.
            for (int i = 0; i < 12; ++i)
                v << q.value(i);
            out.push_back(std::move(v));
        }
        rows = out.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderSendList_BareJoinedQuery)->Unit(benchmark::kMillisecond);

static void BM_OrderBatch_30Orders_10Repriced(benchmark::State& state)
{
    SendingBench& b = sendingBench();
    MessageRecorder rec;
    // Declared before the sender, which keeps a pointer to it, so it is destroyed after the
    // sender.
    DocumentPrinter outputs(&b.dm);
    Mail::OrderBatchSender s(b.dm);
    s.outputs = &outputs;
    s.noCustomerCopies = true;
    // Stands in for the mail step and reports success at once: nothing leaves the machine, and the
    // time is that of preparing the documents.
    s.mail = [](const MailDraft&) { return MailOutcome::Sent; };
    const auto rows = b.batch();
    for (auto _ : state) {
        const auto r = s.send(rows);
        // A run counts only if all 30 orders come back marked; a shorter list would mean less work
        // was timed.
        if (r.marked.size() != kBatchOrders) {
            // Shows the first reason in leftOut, or "stopped" if that list is empty.
            state.SkipWithError(r.leftOut.value(0, QStringLiteral("stopped")).toUtf8().constData());
            // SkipWithError only flags the run and does not leave a range-based loop, so the break
            // is needed.
            break;
        }
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderBatch_30Orders_10Repriced)->Unit(benchmark::kMillisecond);

// The baseline: the print entry alone for the same 30 orders at their stored prices.
static void BM_OrderBatch_PrintOrderAlone(benchmark::State& state)
{
    SendingBench& b = sendingBench();
    MessageRecorder rec;
    DocumentPrinter printer(&b.dm);
    for (auto _ : state)
        for (int p = 1; p <= kBatchOrders; ++p) {
            // The order's header is opened in the named query before printing, and this is part of
            // the measured time.
            b.dm.Q(QStringLiteral("QCapPed")).open(QStringLiteral("select * from CAPPED where PEDIDO = :P"), {{QStringLiteral("P"), p}});
            if (!printer.printDocument(SalesDocumentKind::order(), 9, {p, 0, 6}).done)
                state.SkipWithError("print failed");
        }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_OrderBatch_PrintOrderAlone)->Unit(benchmark::kMillisecond);

// The names are matched as text, so renaming a benchmark means changing it here too. The batch is
// set against printing alone, so the ratio shows what copying, repricing and marking add.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_OrderSendList_20000", {"BM_OrderSendList_BareJoinedQuery"})
    && kqbench::compare("BM_OrderBatch_30Orders_10Repriced", {"BM_OrderBatch_PrintOrderAlone"});
