// Payables and receivables over 100 000 instalments of 25 000 entries, 20 000 cheques and a
// chart of 512 accounts: the financial balance, the look-up's and the report's lines, each
// beside the bare joined reads drained into vectors; the report's pages of one month; and an
// entry of 120 monthly instalments saved, beside bare inserts of the same rows in one
// transaction.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "finance/payables/entry_rows.h"
#include "finance/payables/financial_balance.h"
#include "finance/payables/financial_entries.h"
#include "platform/report/prepared_report.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <vector>

namespace {

constexpr int kEntries = 25000;
// 25 000 x 4 gives the 100 000 instalments in the benchmark names.
constexpr int kInstalmentsPerEntry = 4;
constexpr int kCheques = 20000;
// The range covers all seeded due dates: the latest is 299 + 45 days after 1 January, which is 10
// December 2024.
const QDate kFirstDue(2024, 1, 1);
const QDate kLastDue(2024, 12, 31);

struct PayablesBench : kqbench::ProgramSetUp {
    // Filled while the chart is built, 225 codes each (5 x 5 x 9), and used afterwards to spread
    // the entries over the accounts.
    QList<int> receivable, payable; // reduced codes of the deepest accounts
    PayablesBench() : kqbench::ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        for (int c = 1; c <= 20; ++c) {
            Sql::exec(trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
            Sql::exec(trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("VENDEDOR %1").arg(c)}});
        }
        QSqlDatabase main = dm.db(DbId::Main);
        TxGuard tx(main);
        // The digits per level are 1, 1, 2 and 3, the same widths the account codes below are
        // padded to, as in 2.1.01.001.
        Sql::exec(main, QStringLiteral("insert into GRAUPLACON (ID, GRAU1, GRAU2, GRAU3, GRAU4, GRAU5, GRAU6) values (1, 1, 1, 2, 3, 0, 0)"));
        // two trees of 256 accounts: 5 x 5 x 9 deepest accounts under each root
        QSqlQuery a(main);
        a.prepare(QStringLiteral("insert into PLACONFIN (CODRED, CODIGOEXPANDIDO, DESCRICAO, Tipo, CODEMP, CONTRAPARTIDA) "
                                 "values (:R, :E, :D, :T, 0, :P)"));
        int codRed = 0;
        auto account = [&](int tipo, int k, int j, int n, int counterpart) {
            a.bindValue(QStringLiteral(":R"), ++codRed);
            a.bindValue(QStringLiteral(":E"), QStringLiteral("%1.%2.%3.%4").arg(tipo).arg(k).arg(j, 2, 10, QLatin1Char('0'))
                                                  .arg(n, 3, 10, QLatin1Char('0')));
            a.bindValue(QStringLiteral(":D"), QStringLiteral("CONTA %1").arg(codRed));
            a.bindValue(QStringLiteral(":T"), tipo);
            a.bindValue(QStringLiteral(":P"), counterpart);
            if (!a.exec())
                qFatal("bench: chart: %s", qPrintable(a.lastError().text()));
            return codRed;
        };
        // Tree 1 has to be complete before tree 2, because the accounts of tree 2 pick their
        // counterparts from the receivable list. Each tree has 1 + 5 + 25 + 225 = 256 accounts.
        for (int tipo = 1; tipo <= 2; ++tipo) {
            account(tipo, 0, 0, 0, 0);
            for (int k = 1; k <= 5; ++k) {
                account(tipo, k, 0, 0, 0);
                for (int j = 1; j <= 5; ++j) {
                    account(tipo, k, j, 0, 0);
                    for (int n = 1; n <= 9; ++n) {
                        // Only the first of each nine payable accounts gets a counterpart. The
                        // size of the payable list is then 0, 9, 18 and so on, which picks
                        // receivables at the same positions; the first payable account is paired
                        // with reduced code 4. The rest get 0.
                        const int counterpart = tipo == 2 && n == 1 ? receivable.value(int(payable.size()) % 225) : 0;
                        (tipo == 1 ? receivable : payable) << account(tipo, k, j, n, counterpart);
                    }
                }
            }
        }
        QSqlQuery c(main);
        c.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (:C, :N)"));
        // 2000 customers and, below, 100 suppliers: the ranges from which the entries take their
        // codes with i % 2000 and i % 100.
        for (int i = 1; i <= 2000; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            c.exec();
        }
        QSqlQuery f(main);
        f.prepare(QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (:C, :N)"));
        for (int i = 1; i <= 100; ++i) {
            f.bindValue(QStringLiteral(":C"), i);
            f.bindValue(QStringLiteral(":N"), QStringLiteral("FORNECEDOR %1").arg(i));
            f.exec();
        }
        // Entries store both the reduced and the expanded code of their account. Reading the pairs
        // back from the chart keeps the two in agreement.
        QHash<int, QString> expanded;
        QSqlQuery codes = Sql::exec(main, QStringLiteral("select CODRED, CODIGOEXPANDIDO from PLACONFIN"));
        while (codes.next())
            expanded.insert(codes.value(0).toInt(), codes.value(1).toString());
        // Releases the select before the many inserts and the commit on the same connection.
        codes.finish();
        QSqlQuery e(main);
        // VALORTOTAL 400 is the sum of the four instalments of 100 inserted for each entry.
        e.prepare(QStringLiteral("insert into LanFin (ID, TITULO, SITUACAO, DATA_LANCAMENTO, CODIGO_EXPANDIDO, TIPOLANCAMENTO, "
                                 "VALORTOTAL, VALORPAGO, VALORENTRADA, CODIGOFORNECEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, CodigoForCP, "
                                 "CONDICAOPAGAMENTO, CODRED, HISTORICO, NumeroDeVezes) values (:ID, :T, 0, :D, :E, :TL, 400, 0, 0, "
                                 ":R, :V, :C, :F, '30/60/90/120', :CR, 'HISTORICO DO LANCAMENTO', 0)"));
        QSqlQuery it(main);
        it.prepare(QStringLiteral("insert into ItemLanFin (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, VALORPAGO, SITUACAO, DATA_PAGAMENTO, "
                                  "SEQDEBCLI) values (:ID, :E, :D, 100, :P, :S, :DP, 0)"));
        int item = 0;
        for (int i = 1; i <= kEntries; ++i) {
            // Entries number their types differently from the chart: 0 goes with the receivable
            // accounts of tree 1, and 1 with the payable accounts of tree 2. One entry in three is
            // payable, 8333 of the 25 000.
            const int tipo = i % 3 == 0 ? 1 : 0;
            const int cr = tipo == 0 ? receivable.at(i % receivable.size()) : payable.at(i % payable.size());
            e.bindValue(QStringLiteral(":ID"), i);
            e.bindValue(QStringLiteral(":T"), QStringLiteral("TIT%1").arg(i));
            e.bindValue(QStringLiteral(":D"), kFirstDue.addDays(i % 300));
            e.bindValue(QStringLiteral(":E"), expanded.value(cr));
            e.bindValue(QStringLiteral(":TL"), tipo);
            // Exactly one of company, customer, seller and supplier is set, and the other three
            // are 0. Entry 1 has kind 1 and belongs to customer 2; entry 4 has kind 0 and belongs
            // to company 5. The look-up's joins rely on 0 meaning none.
            const int kind = i % 4;
            e.bindValue(QStringLiteral(":R"), kind == 0 ? 1 + i % 20 : 0);
            e.bindValue(QStringLiteral(":C"), kind == 1 ? 1 + i % 2000 : 0);
            e.bindValue(QStringLiteral(":V"), kind == 2 ? 1 + i % 20 : 0);
            e.bindValue(QStringLiteral(":F"), kind == 3 ? 1 + i % 100 : 0);
            e.bindValue(QStringLiteral(":CR"), cr);
            if (!e.exec())
                qFatal("bench: entries: %s", qPrintable(e.lastError().text()));
            for (int k = 1; k <= kInstalmentsPerEntry; ++k) {
                // Two of an entry's four instalments are paid: the first and third for an odd
                // entry, the second and fourth for an even one.
                const bool paid = (i + k) % 2 == 0;
                // The product is taken before the remainder, so the offsets are 15, 30, 45 and 0
                // days: the fourth instalment falls on the entry's own date.
                const QDate due = kFirstDue.addDays((i % 300) + 15 * k % 60);
                it.bindValue(QStringLiteral(":ID"), ++item);
                it.bindValue(QStringLiteral(":E"), i);
                it.bindValue(QStringLiteral(":D"), due);
                // An unpaid instalment gets a typed null, which is stored as NULL and not as 0;
                // the payment date below is treated the same way.
                it.bindValue(QStringLiteral(":P"), paid ? QVariant(100.0) : QVariant(QMetaType(QMetaType::Double)));
                it.bindValue(QStringLiteral(":S"), paid ? 1 : 0);
                it.bindValue(QStringLiteral(":DP"), paid ? QVariant(due) : QVariant(QMetaType(QMetaType::QDate)));
                if (!it.exec())
                    qFatal("bench: instalments: %s", qPrintable(it.lastError().text()));
            }
        }
        QSqlQuery ch(main);
        ch.prepare(QStringLiteral("insert into CheItemLanFin (ID, IDITEM, VALOR, SITUACAO, OBS, DATA_VENCIMENTO, BANCO, AGENCIA, CONTA, "
                                  "CHEQUE) values (:ID, :I, 50, :S, 'REF.', '2024-06-01', 341, '0001', '12345', :N)"));
        for (int i = 1; i <= kCheques; ++i) {
            ch.bindValue(QStringLiteral(":ID"), i);
            // item holds 100 000 by now, so the cheques fall on every fifth instalment: cheque 1
            // on instalment 6, cheque 19 999 on 99 996, and cheque 20 000 wraps round to 1. No
            // instalment gets two.
            ch.bindValue(QStringLiteral(":I"), 1 + (i * 5) % item);
            ch.bindValue(QStringLiteral(":S"), i % 2);
            ch.bindValue(QStringLiteral(":N"), QString::number(i));
            if (!ch.exec())
                qFatal("bench: cheques: %s", qPrintable(ch.lastError().text()));
        }
        // The chart, the customers, the entries and the cheques become visible together; a failure
        // on the way ends the program through qFatal.
        tx.commit();
    }
};

PayablesBench& payablesBench() { return kqbench::soleSetUp<PayablesBench>(); }

// The bare reads: the instalments joined to their entries, and their cheques, drained.
size_t bareInstalmentsAndCheques(const QSqlDatabase& main, bool withCheques)
{
    // Holds only the columns the reads fetch. Cheques share it, with an empty account and type 0,
    // so that one vector takes both reads.
    struct Row {
        int id;
        double valor;
        int situacao;
        QString conta;
        int tipo;
    };
    std::vector<Row> rows;
    QSqlQuery q(main);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select i.ID, i.VALOR, i.SITUACAO, l.CODIGO_EXPANDIDO, l.TIPOLANCAMENTO from ItemLanFin i "
                             "join LanFin l on l.ID = i.IDLANFIN where i.DATA_VENCIMENTO between :D1 and :D2"));
    q.bindValue(QStringLiteral(":D1"), kFirstDue);
    q.bindValue(QStringLiteral(":D2"), kLastDue);
    q.exec();
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toInt()});
    if (withCheques) {
        QSqlQuery c(main);
        c.setForwardOnly(true);
        // Joined to the instalments because the period is that of the instalment's due date, not
        // of the cheque's own DATA_VENCIMENTO.
        c.prepare(QStringLiteral("select c.IDITEM, c.VALOR, c.SITUACAO from CheItemLanFin c join ItemLanFin i on i.ID = c.IDITEM "
                                 "where i.DATA_VENCIMENTO between :D1 and :D2"));
        c.bindValue(QStringLiteral(":D1"), kFirstDue);
        c.bindValue(QStringLiteral(":D2"), kLastDue);
        c.exec();
        while (c.next())
            rows.push_back({c.value(0).toInt(), c.value(1).toDouble(), c.value(2).toInt(), QString(), 0});
    }
    // With the cheques this comes to 120 000 rows, since the period takes in all the instalments.
    return rows.size();
}

// The look-up's bare read: the same columns with the names joined.
size_t bareLookupSelect(const QSqlDatabase& main)
{
    QSqlQuery q(main);
    q.setForwardOnly(true);
    // Type 0 leaves the 16 667 receivable entries, or 66 668 instalments. The <> 0 tests stand in
    // the join conditions and not in the where, so an entry without a customer or supplier keeps
    // its row and only gets a null name.
    q.prepare(QStringLiteral(
        "select i.ID, i.IDLANFIN, i.VALOR, i.VALORPAGO, i.DATA_VENCIMENTO, i.DATA_PAGAMENTO, i.SITUACAO, l.TITULO, "
        "l.CODIGO_EXPANDIDO, l.HISTORICO, l.CODIGOFORNECEDOR, l.CODIGOCLIENTE, l.CODIGOVENDEDOR, l.CodigoForCP, c.NOME, "
        "f.DESCRICAO from ItemLanFin i join LanFin l on l.ID = i.IDLANFIN "
        "left join CLIENTE c on l.CODIGOCLIENTE <> 0 and c.CODIGO = l.CODIGOCLIENTE "
        "left join ForCPR f on l.CodigoForCP <> 0 and f.CODIGO = l.CodigoForCP "
        "where i.DATA_VENCIMENTO between :D1 and :D2 and l.TIPOLANCAMENTO = 0 order by i.DATA_VENCIMENTO, i.ID"));
    q.bindValue(QStringLiteral(":D1"), kFirstDue);
    q.bindValue(QStringLiteral(":D2"), kLastDue);
    q.exec();
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        // Sixteen columns, as many as the select names; the two have to be changed together.
        for (int c = 0; c < 16; ++c)
            r << q.value(c);
        rows.push_back(std::move(r));
    }
    return rows.size();
}

// Only the period is set; the other fields keep the filter's defaults. The look-up and the report
// use it as it is, and the page benchmark shortens it to a month.
EntryRows::Filter wholeYear()
{
    EntryRows::Filter f;
    f.from = kFirstDue;
    f.to = kLastDue;
    return f;
}

void ensureApplication()
{
    // An application that already exists is kept, since Qt allows only one at a time.
    if (QCoreApplication::instance())
        return;
    // Qt reads the platform when the application is constructed, so this has to come first. A
    // value already set in the environment wins; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to argc and argv, so they have to live as long as the
    // application does; hence the statics. The name is a writable array because argv is not const.
    static int argc = 1;
    static char name[] = "kq_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace

static void BM_Payables_Balance_100000(benchmark::State& state)
{
    PayablesBench& b = payablesBench();
    // Called after the set-up, so that the memory used by seeding does not hide the peak of the
    // code being measured.
    kqbench::resetPeakRss();
    size_t rows = 0;
    for (auto _ : state)
        rows = size_t(FinancialBalance(b.dm).BuildBalance(kFirstDue, kLastDue, FinancialBalance::Movement::All).size());
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Payables_Balance_100000)->Unit(benchmark::kMillisecond);

static void BM_Payables_Balance_BareReads(benchmark::State& state)
{
    PayablesBench& b = payablesBench();
    kqbench::resetPeakRss();
    size_t rows = 0;
    // Asks for the cheques as well, so the baseline reads the instalments and the cheques of the
    // whole period.
    for (auto _ : state)
        rows = bareInstalmentsAndCheques(b.dm.db(DbId::Main), true);
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Payables_Balance_BareReads)->Unit(benchmark::kMillisecond);

static void BM_Payables_LookupRows_100000(benchmark::State& state)
{
    PayablesBench& b = payablesBench();
    kqbench::resetPeakRss();
    size_t rows = 0;
    // Loading alone is timed; the look-up's window has no part in it.
    for (auto _ : state)
        rows = size_t(EntryRows(b.dm).LoadLookupRows(wholeYear()).size());
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Payables_LookupRows_100000)->Unit(benchmark::kMillisecond);

// Same filter as the look-up, and compared with the same bare select, so the two times can be read
// side by side.
static void BM_Payables_ReportRows_100000(benchmark::State& state)
{
    PayablesBench& b = payablesBench();
    kqbench::resetPeakRss();
    size_t rows = 0;
    for (auto _ : state)
        rows = size_t(EntryRows(b.dm).LoadReportRows(wholeYear()).size());
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Payables_ReportRows_100000)->Unit(benchmark::kMillisecond);

static void BM_Payables_Lookup_BareSelect(benchmark::State& state)
{
    PayablesBench& b = payablesBench();
    kqbench::resetPeakRss();
    size_t rows = 0;
    for (auto _ : state)
        rows = bareLookupSelect(b.dm.db(DbId::Main));
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Payables_Lookup_BareSelect)->Unit(benchmark::kMillisecond);

// The report's pages of one month's receivables.
static void BM_Payables_ReportPages_Month(benchmark::State& state)
{
    // Comes before the set-up and the report, so that an application object is there when the
    // pages are laid out.
    ensureApplication();
    PayablesBench& b = payablesBench();
    EntryRows::Filter f = wholeYear();
    // 1 January plus 30 days is 31 January, the end date written into the report's texts below;
    // the two have to stay in step.
    f.to = f.from.addDays(30);
    EntryRows rows(b.dm);
    // Loaded once, ahead of the loop, so that only the laying out of the pages is timed.
    const auto lines = rows.LoadReportRows(f);
    const auto texts = EntryRows::reportTexts(f, QStringLiteral("AGENCIA"), QStringLiteral("01/01/2024"),
                                              QStringLiteral("31/01/2024"), QStringLiteral("SEM FILTRO"),
                                              QStringLiteral("SEM FILTRO"), QStringLiteral("SEM FILTRO"));
    kqbench::resetPeakRss();
    int pages = 0;
    for (auto _ : state)
        pages = rows.prepareReport(lines, texts).pageCount();
    state.counters["lines"] = double(lines.size());
    state.counters["pages"] = pages;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Payables_ReportPages_Month)->Unit(benchmark::kMillisecond);

static void BM_Payables_Save_120Instalments(benchmark::State& state)
{
    PayablesBench& b = payablesBench();
    FinancialEntries entries(b.dm);
    FinancialEntries::Header h;
    h.titulo = QStringLiteral("FINANCIAMENTO");
    h.data = kFirstDue;
    // The account of payable.first(): tree 2, first branch at each level. The code and the reduced
    // code set below have to name the same account.
    h.codigoExpandido = QStringLiteral("2.1.01.001");
    h.tipo = 1;
    // 120 000 over 120 instalments is 1000 each, the value the bare inserts write.
    h.total = Money::fromInt(120000);
    h.condicao = QStringLiteral("A VISTA");
    h.numeroDeVezes = 120;
    h.codRed = b.payable.first();
    for (auto _ : state)
        benchmark::DoNotOptimize(entries.create(h));
}
KQ_BENCHMARK(BM_Payables_Save_120Instalments)->Unit(benchmark::kMillisecond)->Iterations(20);

// The baseline: the entry and its 120 instalments as bare prepared inserts in one transaction.
static void BM_Payables_Save_BareInserts(benchmark::State& state)
{
    PayablesBench& b = payablesBench();
    QSqlDatabase main = b.dm.db(DbId::Main);
    // Starts well above the seeded numbers, 25 000 entries and 100 000 instalments. 900 000 x 200
    // is 180 000 000, which still fits an int.
    int id = 900000, item = 900000 * 200;
    for (auto _ : state) {
        // Opened inside the loop, so that beginning, preparing and committing are paid for on
        // every save.
        TxGuard tx(main);
        ++id;
        Sql::Prepared e(main, QStringLiteral("insert into LanFin (ID, TITULO, SITUACAO, DATA_LANCAMENTO, CODIGO_EXPANDIDO, TIPOLANCAMENTO, "
                                             "VALORTOTAL, VALORPAGO, VALORENTRADA, CODIGOFORNECEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, "
                                             "CodigoForCP, CONDICAOPAGAMENTO, CODRED, HISTORICO, NumeroDeVezes) values (?, 'F', 0, ?, "
                                             "'2.1.01.001', 1, 120000, 0, 0, 0, 0, 0, 0, 'A VISTA', 1, '', 120)"));
        e.run({id, kFirstDue});
        Sql::Prepared i(main, QStringLiteral("insert into ItemLanFin (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, SITUACAO, SEQDEBCLI) "
                                             "values (?, ?, ?, 1000, 0, 0)"));
        QDate due = kFirstDue;
        for (int k = 0; k < 120; ++k) {
            // The first instalment is due on 1 February 2024 and the last on 1 January 2034.
            // Starting from the first of a month, addMonths never has to shorten a day.
            due = due.addMonths(1);
            i.run({++item, id, due});
        }
        tx.commit();
    }
}
KQ_BENCHMARK(BM_Payables_Save_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(20);

// The look-up and the report share one baseline; the page benchmark has none and is reported by
// itself.
[[maybe_unused]] static const bool payablesCompared =
    kqbench::compare("BM_Payables_Balance_100000", {"BM_Payables_Balance_BareReads"})
    && kqbench::compare("BM_Payables_LookupRows_100000", {"BM_Payables_Lookup_BareSelect"})
    && kqbench::compare("BM_Payables_ReportRows_100000", {"BM_Payables_Lookup_BareSelect"})
    && kqbench::compare("BM_Payables_Save_120Instalments", {"BM_Payables_Save_BareInserts"});
