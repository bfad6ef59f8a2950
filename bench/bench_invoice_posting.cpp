// "Efetiva" over 100 000 orders: 1 000 postings of a company whose commission follows the
// customer's payments (three instalments each, one commission movement) beside the bare inserts
// and updates of the same rows in the same two transactions per posting; and a 2 000-item NF-e
// read beside a bare QXmlStreamReader pass over the same bytes.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/invoice_posting.h"
#include "finance/order_posting_list.h"
#include "platform/xmlsafe/nfe_reader.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QXmlStreamReader>

namespace {
// The two posting benchmarks draw on separate stretches of these orders: the real posting counts
// up from 1, the bare one from 50 000. With one run each, orders 1 to 1000 and 50 000 to 50 999
// are used up. If all the runs together took more than 49 999 real postings, the first stretch
// would run into the second.
constexpr int kOrders = 100000;
constexpr int kPostings = 1000;

// The counters sit beside the database they describe, so they advance for as long as this object
// lives and an order handed out once is not handed out again.
struct PostingDb : kqbench::InstalledSetUp {
    int nextOrder = 1;     // the next order no posting has closed yet
    int nextBareOrder = kOrders / 2;
    PostingDb()
    {
        // The codes seeded here (company 2, seller 3, customer 5) are the ones every order below
        // refers to, so they have to change together.
        Sql::exec(dm->db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI, "
                                                      "PERCOMFAT, PAGCOM) values (2, 'EMPRESA', 'EMPRESA', 5, 0, 0, 1)"));
        Sql::exec(dm->db(DbId::Trans),
                  QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM) values (3, 'VENDEDOR', 30, 1)"));
        Sql::exec(dm->db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'CLIENTE')"));
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        // All orders are alike except for the number. The amounts tie in with request() and
        // bare(): 5% of 300 is a commission of 15, and the seller's 30% of that is 4.5.
        q.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                                 "CONDICAOPAGAMENTO, VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, SALDOCOMISSAO, LANCADO, TOTIPI, "
                                 "TOTSUBTRI, QTDTOTAL, PERCOMREP, PERCOMVEN, COMISSAOPAGAVENDEDOR) values (:P, 3, 5, 2, "
                                 "'2025-01-02', '30/60/90', 300, 0, 300, 0, 0, 0, 0, 10, 5, 30, 0)"));
        for (int p = 1; p <= kOrders; ++p) {
            q.bindValue(QStringLiteral(":P"), p);
            // Ends the whole program on a failed insert, because timings over a partly filled
            // table would not be comparable.
            if (!q.exec())
                qFatal("seed: %s", qPrintable(q.lastError().text()));
        }
        tx.commit();
    }

    // Builds what the posting needs for one order by first searching the order list for it. The
    // benchmark calls this inside its timed loop, so the search counts towards the posting's time,
    // while bare() has no such step.
    InvoicePosting::Request request(int pedido)
    {
        OrderPostingList list(*dm);
        const auto f = list.find(QString::number(pedido), pedido, OrderPostingList::SearchBy::Order);
        InvoicePosting::Request r;
        r.listed = list.rows().value(f.index);
        r.nf = r.notFis = QStringLiteral("NF%1").arg(pedido);
        r.datFat = QStringLiteral("10/01/2025");
        r.dataPagCom = QStringLiteral("15/01/2025");
        // Amounts and dates are given as text in Brazilian form, with a decimal comma and the day
        // first. Only valComOri is a Money value, and it has to agree with valCom: 15 and "15,00".
        r.valEnt = QStringLiteral("300,00");
        r.quantidade = QStringLiteral("10");
        r.comPed = QStringLiteral("5");
        r.comVen = QStringLiteral("30");
        r.valCom = QStringLiteral("15,00");
        r.valComOri = Money::fromInt(15);
        r.conPag = QStringLiteral("30/60/90");
        r.codTra = QStringLiteral("0");
        return r;
    }

    // The rows one posting writes, as bare statements in its two transactions.
    void bare(int pedido, int seq)
    {
        {
            // The inner braces end this guard's life before the second transaction opens on the
            // other database, which keeps the two transactions one after the other and not nested.
            TxGuard tx(dm->db(DbId::Trans));
            Sql::exec(tx.db(), QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                              "DATAFATURAMENTO, CODCLI, QTDFAT, CODTRA) values (2, :Nf, :P, 300, '2025-01-02', 15, "
                                              "'2025-01-10', 5, 10, 0)"),
                      {{QStringLiteral(":Nf"), QStringLiteral("B%1").arg(pedido)}, {QStringLiteral(":P"), pedido}});
            // Three instalments of 100 make up the 300 of the order, as the condition 30/60/90
            // asks. SEQ takes three numbers per posting without overlap: seq 1 gives 3, 4 and 5,
            // seq 2 gives 6, 7 and 8. All three rows carry the first due date, 30 days after
            // 2025-01-10.
            for (int i = 0; i < 3; ++i)
                Sql::exec(tx.db(), QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, "
                                                  "SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, NRDIASATRASO, TIPO, DOCUMENTO) values "
                                                  "(7, :S, '2025-02-09', 100, :P, 0, 0, 'T', 5, 3, 'B', 0, 0, ' ')"),
                          {{QStringLiteral(":S"), seq * 3 + i}, {QStringLiteral(":P"), pedido}});
            tx.commit();
        }
        TxGuard tx(dm->db(DbId::Main));
        Sql::exec(tx.db(), QStringLiteral("update CAPPED set PERCOMREP = 5, PERCOMVEN = 30, LANCADO = 2, SALDOCOMISSAO = 0, "
                                          "VALORCOMISSAO = 15, VALORENTREGUE = 300, SALDOPEDIDO = 0, COMISSAOPAGAVENDEDOR = 4.5, "
                                          "COMISSAOVENDEDOR = 4.5 where PEDIDO = :P"),
                  {{QStringLiteral(":P"), pedido}});
        // ID is derived from the order number, so it differs for each order: order 50 000 gets 1
        // 050 000.
        Sql::exec(tx.db(), QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
                                          "CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, COMISSAOPEDIDO, "
                                          "COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP, ID) values (:P, 1, '2025-01-15', 5, 3, 5, 30, "
                                          "2, 0, 300, 0, 15, 4.5, 15, 'B', '0', :Id)"),
                  {{QStringLiteral(":P"), pedido}, {QStringLiteral(":Id"), 1000000 + pedido}});
        tx.commit();
    }
};
PostingDb& postingDb() { return kqbench::soleSetUp<PostingDb>(); }

// Builds the invoice as one string: a fixed head, one det block per item numbered from 1, and a
// fixed tail. Only the item number varies, so the size grows almost in proportion to `items`.
QByteArray bigInvoice(int items)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe35250111222333000181550010000047111123456782\">"
                   "<ide><nNF>1</nNF><dhEmi>2025-01-10T09:00:00-03:00</dhEmi></ide><emit><CNPJ>11222333000181</CNPJ></emit>";
    for (int i = 1; i <= items; ++i)
        b += "<det nItem=\"" + QByteArray::number(i) + "\"><prod><cProd>P" + QByteArray::number(i)
            + "</cProd><xProd>PRODUTO DE TESTE NUMERO " + QByteArray::number(i)
            + "</xProd><qCom>3.0000</qCom><vUnCom>12.3456</vUnCom><vDesc>0.10</vDesc></prod><imposto><ICMS><ICMS10>"
              "<pICMS>18</pICMS><vICMS>6.66</vICMS><pICMSST>12</pICMSST><vICMSST>1.11</vICMSST></ICMS10></ICMS><IPI><IPITrib>"
              "<pIPI>5</pIPI><vIPI>1.85</vIPI></IPITrib></IPI></imposto></det>";
    b += "<cobr><fat><vLiq>100</vLiq></fat></cobr></infNFe></NFe></nfeProc>";
    return b;
}
const QByteArray& invoice2000()
{
    // Built on the first call and kept, so both readers get the same bytes. Each benchmark fetches
    // it ahead of its loop, which leaves the building untimed.
    static const QByteArray b = bigInvoice(2000);
    return b;
}
}

static void BM_InvoicePosting1000(benchmark::State& state)
{
    // Fetched before the loop so that seeding the orders stays out of the measured time.
    PostingDb& db = postingDb();
    MessageRecorder rec;
    for (auto _ : state) {
        for (int i = 0; i < kPostings; ++i) {
            const int pedido = db.nextOrder++;
            // A posting that is refused does less work and would make the result look faster, so
            // the first one stops the benchmark with an error.
            if (InvoicePosting(*db.dm).post(db.request(pedido)).status != InvoicePosting::Status::Posted) {
                state.SkipWithError("not posted");
                return;
            }
        }
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
// One iteration is already 1000 postings and uses up 1000 orders. A count chosen by the library
// could exhaust the seeded range. The NF-e benchmarks change no data and leave the count open.
KQ_BENCHMARK(BM_InvoicePosting1000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_InvoicePostingBare1000(benchmark::State& state)
{
    PostingDb& db = postingDb();
    int seq = 1;
    for (auto _ : state)
        for (int i = 0; i < kPostings; ++i)
            db.bare(db.nextBareOrder++, seq++);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_InvoicePostingBare1000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_NfeRead2000Items(benchmark::State& state)
{
    const QByteArray& bytes = invoice2000();
    for (auto _ : state) {
        const nfe::Invoice inv = nfe::read(bytes);
        benchmark::DoNotOptimize(inv.lines.size());
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_NfeRead2000Items)->Unit(benchmark::kMillisecond);

static void BM_NfeBareStream2000Items(benchmark::State& state)
{
    const QByteArray& bytes = invoice2000();
    for (auto _ : state) {
        // A reader goes through its input once, so each iteration needs a new one.
        QXmlStreamReader r(bytes);
        int elements = 0;
        // atEnd() also turns true on a parse error, so malformed bytes would end the pass early
        // without a message. The full document has 18 elements per item and 11 around them, 36 011
        // for 2000 items.
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::StartElement)
                ++elements;
        benchmark::DoNotOptimize(elements);
    }
}
KQ_BENCHMARK(BM_NfeBareStream2000Items)->Unit(benchmark::kMillisecond);

// Runs during static initialisation. The benchmarks are named by strings, so the compiler does not
// notice a renamed function, and && skips the second pair if the first call returns false.
[[maybe_unused]] static const bool invoicePostingCompared =
    kqbench::compare("BM_InvoicePosting1000", {"BM_InvoicePostingBare1000"})
    && kqbench::compare("BM_NfeRead2000Items", {"BM_NfeBareStream2000Items"});
