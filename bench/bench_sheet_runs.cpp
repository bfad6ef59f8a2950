// The two "Baixa pelo excel" runs over 10 000 orders. Invoices: a 5 000-row workbook read and
// each row posted against its order (a company whose commission follows the customer's
// payments: two instalments and one commission movement each), beside reading the same workbook
// plus the bare inserts and updates of the same rows in the same two transactions per row.
// Payments: a 5 000-row sheet settling one instalment of each invoice (claim, movement and the
// order's balances), beside the bare updates and inserts of the same rows.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/debt_sheet_run.h"
#include "finance/invoice_posting_fields.h"
#include "finance/invoice_sheet_run.h"
#include "finance/order_posting_list.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QSqlError>

namespace {
// Twice kRows, so each half of the orders serves one side of the comparison: 1..5000 go through
// the run and 5001..10000 through the bare statements, and neither side meets rows the other has
// changed.
constexpr int kOrders = 10000;
constexpr int kRows = 5000;
constexpr int kDebtNf = 200000; // the sheet of payments names invoices by number

// Company 2 (commission on the customer's payments), seller 3, customer 5, and the orders
// 1..kOrders of 300,00 in "30/60", with `extra` set on each.
void seedSheetRunOrders(TDMTab& dm, const QString& extra)
{
    // The rates here give the amounts the bare statements write out as constants: 5 % of an order
    // of 300 is a commission of 15, and the seller's 30 % of that is 4.5. Change a rate or the
    // order's value and those constants must change too.
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI, "
                                                 "PERCOMFAT, PAGCOM) values (2, 'EMPRESA', 'EMPRESA', 5, 0, 0, 1)"));
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, COMISSAO, CONCOM) values (3, 'VENDEDOR', 30, 1)"));
    Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'CLIENTE')"));
    // One transaction and one prepared statement serve all 10 000 inserts; a row that fails aborts
    // the whole process through qFatal, so no case is timed over a partly seeded table.
    TxGuard tx(dm.db(DbId::Main));
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, "
                             "CONDICAOPAGAMENTO, VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, SALDOCOMISSAO, LANCADO, TOTIPI, "
                             "TOTSUBTRI, QTDTOTAL, PERCOMREP, PERCOMVEN, COMISSAOPAGAVENDEDOR, VALORCOMISSAO) values (:P, 3, 5, 2, "
                             "'2025-01-02', '30/60', 300, 0, 300, 0, 0, 0, 0, 10, 5, 30, 0, 0)"));
    for (int p = 1; p <= kOrders; ++p) {
        q.bindValue(QStringLiteral(":P"), p);
        if (!q.exec())
            qFatal("seed: %s", qPrintable(q.lastError().text()));
    }
    tx.commit();
    // `extra` is pasted in as the text of the SET list and there is no WHERE, so it reaches every
    // order; it runs after the commit, when the orders are in place.
    if (!extra.isEmpty())
        Sql::exec(dm.db(DbId::Main), QStringLiteral("update CAPPED set %1").arg(extra));
}

// The run's column map: field n in column n.
std::unique_ptr<ExcelColumnMap> columnsInOrder(TDMTab& dm, const ExcelColumnMap::Definition& d, int fields)
{
    auto map = std::make_unique<ExcelColumnMap>(dm, d);
    SheetRun::ensureMap(*map);
    // Fields and columns count from 1 here, while the cells written to the sheets below count from
    // 0, so the titles must stand in the order of the run's fields.
    for (int f = 1; f <= fields; ++f)
        map->setColumn(f, f);
    return map;
}

// Spreadsheet day number, counted from 30 December 1899 as day 0: 10 January 2025 gives 45667 and
// 15 January 45672. The count agrees with the usual spreadsheet one from March 1900 on.
double serialOf(const QDate& d) { return double(QDate(1899, 12, 30).daysTo(d)); }

// Orders 1..kRows are the run's, the rest the bare rows'.
struct InvoiceSheetDb : kqbench::InstalledSetUp {
    // Made from the base's `dm`. Base members are built before this one and destroyed after it, so
    // the module is there for the map's whole life.
    std::unique_ptr<ExcelColumnMap> map;
    QString sheetPath;
    // Next order for bare(), counted up by the case and not reset between iterations: one pass
    // takes 5001..10000, and a second would begin at 10001, where no order was seeded.
    int nextBare = kRows + 1;
    InvoiceSheetDb()
    {
        seedSheetRunOrders(*dm, {});
        map = columnsInOrder(*dm, InvoiceSheetRun::mapDefinition(), 11);
        sheet::XlsxWriter w;
        const QStringList titles{"Rep", "Cliente", "Cnpj", "Pedido", "Ord.comp", "Valor", "Perc", "NF", "Dt.fat", "Dt.pgt", "Qtd"};
        for (int c = 0; c < titles.size(); ++c)
            w.setText(0, c, titles[c]);
        // Row 0 holds the titles, so sheet row p is order p. Columns 2 and 4 (Cnpj and Ord.comp)
        // get a title but no value.
        for (int p = 1; p <= kRows; ++p) {
            w.setNumber(p, 0, 2);
            w.setText(p, 1, QStringLiteral("CLIENTE"));
            w.setNumber(p, 3, p);
            // The full value of the order, and the quantity below is its full QTDTOTAL of 10, so
            // each row delivers its order whole, as bare() does with VALORENTREGUE 300 and
            // SALDOPEDIDO 0.
            w.setNumber(p, 5, 300, QStringLiteral("#,##0.00"));
            w.setNumber(p, 6, 0);
            // Invoice numbers 100001..105000; bare() uses the same formula on the other orders and
            // gets 105001..110000, so the two halves do not share a number.
            w.setNumber(p, 7, 100000 + p);
            w.setNumber(p, 8, serialOf(QDate(2025, 1, 10)), QStringLiteral("dd/mm/yyyy"));
            w.setNumber(p, 9, serialOf(QDate(2025, 1, 15)), QStringLiteral("dd/mm/yyyy"));
            w.setNumber(p, 10, 10);
        }
        sheetPath = root.filePath(QStringLiteral("faturados.xlsx"));
        w.save(sheetPath);
    }

    // What posting one row writes, as bare statements in its two transactions.
    void bare(int pedido)
    {
        {
            // The inner block ends this transaction before the one on the main database begins, so
            // each row pays for two separate commits.
            TxGuard tx(dm->db(DbId::Trans));
            Sql::exec(tx.db(), QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                              "DATAFATURAMENTO, CODCLI, QTDFAT, CODTRA) values (2, :Nf, :P, 300, '2025-01-02', 15, "
                                              "'2025-01-10', 5, 10, 0)"),
                      {{QStringLiteral(":Nf"), QString::number(100000 + pedido)}, {QStringLiteral(":P"), pedido}});
            // Two instalments of 150 make up the 300. Doubling the order number leaves room for
            // both SEQ values: order 5001 takes 110002 and 110003, order 5002 takes 110004 and
            // 110005.
            for (int i = 0; i < 2; ++i)
                Sql::exec(tx.db(), QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, "
                                                  "SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, NRDIASATRASO, TIPO, DOCUMENTO) values "
                                                  "(2, :S, '2025-02-09', 150, :P, 0, 0, 'T', 5, 3, 'B', 0, 0, ' ')"),
                          {{QStringLiteral(":S"), 100000 + pedido * 2 + i}, {QStringLiteral(":P"), pedido}});
            tx.commit();
        }
        TxGuard tx(dm->db(DbId::Main));
        // The commission of 15 becomes the order's balance, since it is still to be received; the
        // movement below carries the same 15 in COMISSAOARECEBER and 0 for the seller.
        Sql::exec(tx.db(), QStringLiteral("update CAPPED set PERCOMREP = 5, PERCOMVEN = 30, LANCADO = 2, SALDOCOMISSAO = 15, "
                                          "VALORCOMISSAO = 15, VALORENTREGUE = 300, SALDOPEDIDO = 0 where PEDIDO = :P"),
                  {{QStringLiteral(":P"), pedido}});
        Sql::exec(tx.db(), QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
                                          "CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, COMISSAOPEDIDO, "
                                          "COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP, ID) values (:P, 1, '2025-01-15', 5, 3, 5, 30, "
                                          "2, 0, 300, 15, 0, 0, 15, 'B', '0', :Id)"),
                  {{QStringLiteral(":P"), pedido}, {QStringLiteral(":Id"), 1000000 + pedido}});
        tx.commit();
    }
};
// The invoice cases share one set-up as long as no other sole set-up is asked for in between;
// after that, the next call builds new databases, with nextBare back at its start.
InvoiceSheetDb& invoiceSheetDb() { return kqbench::soleSetUp<InvoiceSheetDb>(); }

// Every order invoiced (kDebtNf + the order) with one open instalment of 300,00 (SEQ = the order) and a
// commission balance; the sheet settles the run's half.
struct DebtSheetDb : kqbench::InstalledSetUp {
    std::unique_ptr<ExcelColumnMap> map;
    // Filled in memory, so the payments run reads no workbook and its comparison needs no reading
    // baseline.
    sheet::SheetGrid grid;
    int nextBare = kRows + 1;
    DebtSheetDb()
    {
        // Leaves each order with the same values that the invoice set-up's bare() writes to
        // CAPPED: fully delivered, with a commission of 15 outstanding for the payment to clear.
        seedSheetRunOrders(*dm, QStringLiteral("LANCADO = 2, VALORENTREGUE = 300, SALDOPEDIDO = 0, SALDOCOMISSAO = 15, "
                                               "VALORCOMISSAO = 15"));
        TxGuard tx(dm->db(DbId::Trans));
        QSqlQuery nf(tx.db());
        nf.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, "
                                  "CODCLI) values (2, :Nf, :P, 300, '2025-01-02', 15, '2025-01-10', 5)"));
        QSqlQuery debt(tx.db());
        debt.prepare(QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, "
                                    "TITULO, CODCLI, CODVEN, NF, NRDIASATRASO, TIPO, DOCUMENTO) values (2, :P, '2025-02-10', 300, "
                                    ":P, 0, 0, :T, 5, 3, :Nf, 0, 0, ' ')"));
        // Covers all the orders and not just the sheet's rows, because bare() needs an open
        // instalment for each order of the second half.
        for (int p = 1; p <= kOrders; ++p) {
            const QString number = QString::number(kDebtNf + p);
            nf.bindValue(QStringLiteral(":Nf"), number);
            nf.bindValue(QStringLiteral(":P"), p);
            // One binding fills both places where the statement names :P, SEQ and NRPEDIDO; bare()
            // relies on this when it finds the instalment by the order's number.
            debt.bindValue(QStringLiteral(":P"), p);
            // Invoice number and instalment: order 1 gets "200001/1", which the sheet names in two
            // cells, "200001" and "1".
            debt.bindValue(QStringLiteral(":T"), number + QStringLiteral("/1"));
            debt.bindValue(QStringLiteral(":Nf"), number);
            if (!nf.exec() || !debt.exec())
                qFatal("seed: %s", qPrintable(nf.lastError().text() + debt.lastError().text()));
        }
        tx.commit();
        map = columnsInOrder(*dm, DebtSheetRun::mapDefinition(), 6);
        const QStringList titles{"Rep", "Nota", "Parcela", "Base", "Pagamento", "Perc"};
        for (int c = 0; c < titles.size(); ++c)
            grid.set(0, c, titles[c]);
        for (int p = 1; p <= kRows; ++p) {
            grid.set(p, 0, QStringLiteral("2"));
            grid.set(p, 1, QString::number(kDebtNf + p));
            grid.set(p, 2, QStringLiteral("1"));
            grid.set(p, 3, QStringLiteral("300"));
            // Day first: 12 February 2025, two days after the due date of 10 February, which is
            // where the bare update's NRDIASATRASO = 2 comes from.
            grid.set(p, 4, QStringLiteral("12/02/2025"));
            grid.set(p, 5, QStringLiteral("0"));
        }
    }

    // What settling one instalment writes, as bare statements in its two transactions.
    void bare(int pedido)
    {
        {
            TxGuard tx(dm->db(DbId::Trans));
            // The test on SITUACAO makes this a claim: it changes the instalment while it is open
            // and matches nothing once it is settled.
            Sql::exec(tx.db(), QStringLiteral("update DEBCLI set SITUACAO = 1, DATAPAGAMENTO = '2025-02-12', DOCUMENTO = 'Por Exc', "
                                              "VALOR = 300, NRDIASATRASO = 2 where REPRESENTADA = 2 and SEQ = :S and SITUACAO = 0"),
                      {{QStringLiteral(":S"), pedido}});
            tx.commit();
        }
        TxGuard tx(dm->db(DbId::Main));
        // The mirror of the invoice's movement: nothing left to receive, 15 in COMISSAOPEDIDO and
        // 4.5 (30 % of 15) for the seller. The ID, 1000000 plus the order, differs for each row.
        Sql::exec(tx.db(), QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
                                          "CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, COMISSAOPEDIDO, "
                                          "COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP, ID) values (:P, 1, '2025-02-12', 5, 3, 5, 30, "
                                          "2, 0, 300, 0, 15, 4.5, 15, :Nf, '0', :Id)"),
                  {{QStringLiteral(":P"), pedido}, {QStringLiteral(":Nf"), QStringLiteral("%1/1").arg(kDebtNf + pedido)},
                   {QStringLiteral(":Id"), 1000000 + pedido}});
        Sql::exec(tx.db(), QStringLiteral("update CAPPED set SALDOCOMISSAO = 0, COMISSAOPAGAVENDEDOR = 4.5 where PEDIDO = :P"),
                  {{QStringLiteral(":P"), pedido}});
        tx.commit();
    }
};
DebtSheetDb& debtSheetDb() { return kqbench::soleSetUp<DebtSheetDb>(); }
}

static void BM_InvoiceSheetRun5000(benchmark::State& state)
{
    InvoiceSheetDb& db = invoiceSheetDb();
    MessageRecorder rec;
    // Built before the loop, so their construction is not timed; `fields` takes a reference to
    // `list`, which therefore has to be declared first.
    OrderPostingList list(*db.dm);
    InvoicePostingFields fields(*db.dm, list);
    FailureBook failures(InvoiceSheetRun::failureTitle(), QStringLiteral("PedidosComErro"));
    for (auto _ : state) {
        // The reading is inside the timed loop, which is why this case is set beside the sum of
        // the read and bare cases.
        const sheet::SheetGrid grid = sheet::readWorkbook(db.sheetPath);
        const InvoiceSheetRun::Outcome out = InvoiceSheetRun(*db.dm, list, fields, failures).run(*db.map, grid, {QStringLiteral("2"), false});
        // A run that posts fewer rows than the sheet holds ends as an error, so a time for less
        // work is not reported.
        if (out.done != kRows) {
            state.SkipWithError("rows not posted");
            return;
        }
    }
    // The peak of the whole process so far, set-up and earlier cases included; it can only stay or
    // rise from one case to the next.
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
// One iteration, because a pass changes the orders it posts and a second would not start from the
// same data.
KQ_BENCHMARK(BM_InvoiceSheetRun5000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_InvoiceSheetRead5000(benchmark::State& state)
{
    InvoiceSheetDb& db = invoiceSheetDb();
    for (auto _ : state) {
        const sheet::SheetGrid grid = sheet::readWorkbook(db.sheetPath);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
// No fixed count here: reading leaves the workbook as it was, so the library may repeat it until
// the time is steady.
KQ_BENCHMARK(BM_InvoiceSheetRead5000)->Unit(benchmark::kMillisecond);

static void BM_InvoiceSheetBare5000(benchmark::State& state)
{
    InvoiceSheetDb& db = invoiceSheetDb();
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i)
            db.bare(db.nextBare++);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
// One pass uses up the 5000 orders kept for the bare side.
KQ_BENCHMARK(BM_InvoiceSheetBare5000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DebtSheetRun5000(benchmark::State& state)
{
    DebtSheetDb& db = debtSheetDb();
    MessageRecorder rec;
    for (auto _ : state) {
        const DebtSheetRun::Outcome out = DebtSheetRun(*db.dm).run(*db.map, db.grid, {QStringLiteral("2"), false});
        // Same guard as in the invoice run: all 5000 instalments settled, or the case reports an
        // error.
        if (out.done != kRows) {
            state.SkipWithError("instalments not settled");
            return;
        }
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_DebtSheetRun5000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DebtSheetBare5000(benchmark::State& state)
{
    DebtSheetDb& db = debtSheetDb();
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i)
            db.bare(db.nextBare++);
}
KQ_BENCHMARK(BM_DebtSheetBare5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Registered while the program's statics are initialised, before main. compare returns true, so
// the && goes on to register the second pair as well.
[[maybe_unused]] static const bool sheetRunsCompared =
    kqbench::compare("BM_InvoiceSheetRun5000", {"BM_InvoiceSheetRead5000", "BM_InvoiceSheetBare5000"})
    && kqbench::compare("BM_DebtSheetRun5000", {"BM_DebtSheetBare5000"});
