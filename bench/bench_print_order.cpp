// A 20-page order through the order print entry to PDF (mode 9: rows loaded, template filled,
// prepared, written, hand-off file), beside QPdfWriter drawing the same item texts read bare.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "platform/core/fonts.h"
#include "printing/order_printer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {

// Layout 2 holds about 35 item rows a page after its title page.
constexpr int kOrderItems = 690;
constexpr int kLayout = 2;

struct OrderBench {
    QTemporaryDir dir;
    TDMTab dm;
    kqbench::ProgramModule program{dm};
    OrderBench()
    {
        qputenv("KALUMETQUIB_ROOT", dir.path().toUtf8());
        kqbench::createDatabases(dm, dir.path());
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (1, 'AGENCIA', 0)"));
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PRIORIDADE, TIPEND, ITEM, CASADECIMAL, PEDREP) "
                                                     "values (7, 'FABRICA', 0, 0, 'N', 0, 0)"));
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (Codigo, Nome, Rua, RuaCob, RuaEnt) values (15, 'LOJA', 'A', 'B', 'C')"));
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI) "
                                                    "values (1, 15, 7, 99999.5, 0)"));
        QSqlDatabase db = dm.db(DbId::Main);
        TxGuard tx(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                 "UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER) "
                                 "values (1, 7, 0, 0, '', :S, :S2, :P, :D, 'PC', :Q, 10, 9.5, :T, 5, 0)"));
        for (int i = 1; i <= kOrderItems; ++i) {
            q.bindValue(QStringLiteral(":S"), i);
            q.bindValue(QStringLiteral(":S2"), i);
            q.bindValue(QStringLiteral(":P"), QStringLiteral("PRD%1").arg(i, 5, 10, QChar(u'0')));
            q.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i));
            q.bindValue(QStringLiteral(":Q"), i % 20 + 1);
            q.bindValue(QStringLiteral(":T"), (i % 20 + 1) * 9.5);
            if (!q.exec())
                qFatal("bench: cannot insert items");
        }
        tx.commit();
    }
};

OrderBench& orderBench() { return kqbench::soleSetUp<OrderBench>(); }

} // namespace

static void BM_PrintOrder_Mode9_20Pages(benchmark::State& state)
{
    OrderBench& b = orderBench();
    OrderPrinter printer(&b.dm);
    b.dm.Q(QStringLiteral("QCapPed")).open(QStringLiteral("select * from CAPPED where PEDIDO = 1"));
    PrintResult r;
    for (auto _ : state) {
        r = printer.PrintOrder(9, kLayout, 1, 7);
        if (!r.done)
            state.SkipWithError(r.reason.toUtf8().constData());
    }
    state.counters["pdf_kb"] = double(QFile(r.pdfPath).size()) / 1024;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_PrintOrder_Mode9_20Pages)->Unit(benchmark::kMillisecond);

// The baseline: the item rows read bare and their texts drawn straight on a QPdfWriter.
static void BM_PrintOrder_QPdfWriterBaseline(benchmark::State& state)
{
    OrderBench& b = orderBench();
    Fonts::installSubstitutions();
    const QString path = b.dir.path() + QStringLiteral("/direct.pdf");
    for (auto _ : state) {
        QSqlQuery q(b.dm.db(DbId::Main));
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select ITEM, PRODUTO, DESCRICAO, UNIDADE, QTDTOTAL, VALORDIGITADO, PERCDES, IPIPER, "
                              "PRECOUNITARIO, PRECOTOTAL from IMPPED where PEDIDO = 1 order by ITEM"));
        QPdfWriter w(path);
        w.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        w.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter p(&w);
        const double s = w.logicalDpiX() / 96.0;
        p.scale(s, s);
        QFont f(Fonts::resolve(QStringLiteral("Segoe UI Light")));
        f.setPointSizeF(8 * 96.0 / w.logicalDpiY());
        p.setFont(f);
        static const double lefts[] = {1.1, 22.3, 132.3, 266.5, 291.4, 353.9, 411.6, 532.5, 588.9, 650.3};
        static const double widths[] = {22.7, 113.4, 132.3, 26.5, 60.5, 56.7, 37.8, 52.9, 30.2, 68.0};
        double y = 37.8 + 564.2 + 24.2;
        int pages = 1;
        while (q.next()) {
            if (y + 25.3 > 1084.7 - 22.7) {
                w.newPage();
                ++pages;
                y = 37.8 + 24.2;
            }
            for (int c = 0; c < 10; ++c)
                p.drawText(QRectF(37.8 + lefts[c], y, widths[c], 18), c >= 4 ? Qt::AlignRight : Qt::AlignLeft,
                           q.value(c).toString());
            y += 25.3;
        }
        p.end();
        state.counters["pages"] = pages;
    }
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_PrintOrder_QPdfWriterBaseline)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_PrintOrder_Mode9_20Pages", {"BM_PrintOrder_QPdfWriterBaseline"});
