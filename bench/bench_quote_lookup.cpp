// The quote look-up: the list of 20 000 quotes of a year (one joined query, the companies'
// names read once, the rows sorted by number) beside the bare joined SELECT; and the mail of 10
// marked quotes (option rows, layouts, PDFs, the draft) beside their PDFs by the quote print
// entry alone.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/lookups/order_list.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"
#include "quotes/quote_lookup_006.h"
#include "quotes/quote_mail_batch.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

namespace {

// Compares the quote list with a bare SELECT, and a mail batch with printing the same quotes
// alone. A single set-up serves both: 20 000 quote headers for the list, of which the first ten
// also have items and share a customer, so they can be mailed together. The list benchmarks use
// the same date range, and the mail benchmarks take the same marked rows from mailedQuotes, so
// each pair does its work on equal input.
constexpr int kListedQuotes = 20000;
constexpr int kMailedQuotes = 10;
constexpr int kMailedItems = 20;
// Used by the inserts and by both searches, so the stored dates and the searched period move
// together.
const QDate kQuoteYear(2026, 1, 1);

// The base supplies dm. Companies are stored before the quotes that name them, and codes 1 to 20
// cover every result of n % 20 + 1.
struct QuoteLookupBench : kqbench::ProgramSetUp {
    MessageRecorder messages;
    QuoteLookupBench()
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        Sql::exec(trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
        for (int c = 1; c <= 20; ++c)
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP, TIPORELATORIO) "
                                            "values (:C, :N, 0, 0, 'N', 0, 0, 2)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        QSqlDatabase main = dm.db(DbId::Main);
        // Everything written to Main below falls under this one guard: 2 000 customers, 20 000
        // headers and 200 lines with one commit.
        TxGuard tx(main);
        QSqlQuery c(main);
        c.prepare(QStringLiteral("insert into CLIENTE (Codigo, Nome, Email, Rua, RuaCob, RuaEnt) values (:C, :N, :E, 'A', 'B', 'C')"));
        for (int i = 1; i <= 2000; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            c.bindValue(QStringLiteral(":E"), QStringLiteral("c%1@exemplo.com").arg(i));
            c.exec();
        }
        QSqlQuery o(main);
        o.prepare(QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, VALORPEDIDO, TOTIPI, "
                                 "DESMUL, CONDICAOPAGAMENTO, BORDERO) values (:P, :R, :C, :D, 1000, 0, '5+3', '30/60', :B)"));
        // The remainders spread the quotes in a repeatable way. Quote 45 gets company 6, customer
        // 1396 (45 * 31 = 1395, plus 1), the date 15 February 2026 and BORDERO 3.
        for (int n = 1; n <= kListedQuotes; ++n) {
            o.bindValue(QStringLiteral(":P"), n);
            o.bindValue(QStringLiteral(":R"), n % 20 + 1);
            // 31 shares no factor with 2 000, so 2 000 quotes in a row reach each customer once.
            o.bindValue(QStringLiteral(":C"), n <= kMailedQuotes ? 7 : (n * 31) % 2000 + 1); // the mailed ones: one customer
            o.bindValue(QStringLiteral(":D"), kQuoteYear.addDays(n % 365));
            o.bindValue(QStringLiteral(":B"), n % 7);
            // A missing header would shorten the list and make it look faster, so a failed insert
            // ends the program.
            if (!o.exec())
                qFatal("bench: cannot insert quotes");
        }
        QSqlQuery it(main);
        it.prepare(QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                  "COMPLEMENTO, UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER) "
                                  "values (:Q, :R, 0, 0, '', :S, :S, :P, 'PRODUTO ORCADO', '..', 'PC', 2, 10, 9.5, 19, 5, 0)"));
        // 10 quotes of 20 items, 200 lines in all; :S numbers SEQUSUARIO, SEQ and ITEM together.
        for (int q = 1; q <= kMailedQuotes; ++q)
            for (int s = 1; s <= kMailedItems; ++s) {
                it.bindValue(QStringLiteral(":Q"), q);
                // The same formula as in the header, so a line names its quote's company: quote 3
                // has company 4 in both.
                it.bindValue(QStringLiteral(":R"), q % 20 + 1);
                it.bindValue(QStringLiteral(":S"), s);
                it.bindValue(QStringLiteral(":P"), QStringLiteral("REF%1").arg(s));
                it.exec();
            }
        tx.commit();
    }
};

QuoteLookupBench& quoteLookupBench() { return kqbench::soleSetUp<QuoteLookupBench>(); }

QList<ListedOrder> mailedQuotes()
{
    // The rows are made by hand instead of coming from a search, so their fields must repeat what
    // the set-up stored, the company formula included.
    QList<ListedOrder> out;
    for (int q = 1; q <= kMailedQuotes; ++q) {
        ListedOrder r;
        r.pedido = q;
        r.codigoRep = q % 20 + 1;
        r.codigoCliente = 7; // one customer, as stored: no question
        r.cliente = QStringLiteral("CLIENTE 7");
        // Marks the row as chosen, the state in which the batch is given its quotes.
        r.sel = true;
        out << r;
    }
    return out;
}

} // namespace

static void BM_QuoteList_006_20000(benchmark::State& state)
{
    OrderListQuery q;
    q.from = kQuoteYear;
    // The stored dates reach at most 364 days past the start, 31 December 2026. A range of 400
    // days therefore takes in all 20 000 quotes.
    q.to = kQuoteYear.addDays(400);
    kqbench::runListSearch(state, quoteLookupBench().dm, TRepForDet006::descriptor006(), q);
}
KQ_BENCHMARK(BM_QuoteList_006_20000)->Unit(benchmark::kMillisecond);

// The baseline: the same joined columns fetched forward only into vectors of their values.
static void BM_QuoteList_BareSelect(benchmark::State& state)
{
    QuoteLookupBench& b = quoteLookupBench();
    size_t rows = 0;
    // The same period as the list search, and the header table comes from the document kind, so
    // both sides cover the same quotes.
    for (auto _ : state)
        rows = kqbench::bareListSelect(b.dm.db(DbId::Main), SalesDocumentKind::quote().headerTable, kQuoteYear, kQuoteYear.addDays(400));
    state.counters["rows"] = double(rows);
    // The peak belongs to the whole process and is not reset here, so the set-up's memory counts
    // in it as well.
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_QuoteList_BareSelect)->Unit(benchmark::kMillisecond);

static void BM_QuoteMail_Batch_10(benchmark::State& state)
{
    QuoteLookupBench& b = quoteLookupBench();
    // Made once and lent to every batch by pointer, so it has to outlive them; the batch itself is
    // new in each iteration.
    DocumentPrinter outputs(&b.dm);
    const QList<ListedOrder> marked = mailedQuotes();
    int attached = 0;
    for (auto _ : state) {
        QuoteMailBatch batch(b.dm, &outputs);
        // Takes the place of opening a mail program: it notes the number of attachments and
        // returns true, so the batch can go on to its end. The counter below shows the number from
        // the last batch.
        batch.openMail = [&](const MailDraft& d) {
            attached = int(d.attachments.size());
            return true;
        };
        // An early end would leave out part of the work, so anything but Done is reported as an
        // error, not as a time.
        if (batch.send(marked) != QuoteMailBatch::Outcome::Done)
            state.SkipWithError("the batch did not end in a draft");
    }
    state.counters["pdfs"] = attached;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_QuoteMail_Batch_10)->Unit(benchmark::kMillisecond)->Iterations(5);

// The baseline: the same ten PDFs by the quote print entry alone.
static void BM_QuoteMail_PrintQuoteAlone_10(benchmark::State& state)
{
    QuoteLookupBench& b = quoteLookupBench();
    // Made before the loop, like the printer the batch uses, so neither side is charged for it.
    DocumentPrinter printer(&b.dm);
    for (auto _ : state)
        for (const ListedOrder& r : mailedQuotes())
            if (!printer.printDocument(SalesDocumentKind::quote(), 9, {r.pedido, r.codigoRep, 2}).done)
                state.SkipWithError("a quote did not print");
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_QuoteMail_PrintQuoteAlone_10)->Unit(benchmark::kMillisecond)->Iterations(5);

// Runs at program start for its effect alone, pairing each program path with its baseline; the
// mail pair is registered only if the list pair returned true.
[[maybe_unused]] static const bool quoteLookupComparedWithBaselines =
    kqbench::compare("BM_QuoteList_006_20000", {"BM_QuoteList_BareSelect"})
    && kqbench::compare("BM_QuoteMail_Batch_10", {"BM_QuoteMail_PrintQuoteAlone_10"});
