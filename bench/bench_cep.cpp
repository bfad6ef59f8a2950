// The postal-code panel's street search over 900 000 CEPQUIB rows in 27 states: the panel's
// search (QCEP, a state and a street fragment) beside the same select run bare through QSqlQuery.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "registries/customers/postal_codes.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>


namespace cep_bench {
int cepRows()
{
    const int n = qEnvironmentVariableIntValue("KQ_BENCH_CEP_ROWS");
    return n > 0 ? n : 900000;
}

TDMTab* g_cepDm = nullptr;

TDMTab& cepTable()
{
    if (g_cepDm)
        return *g_cepDm;
    g_cepDm = &kqbench::newDataModule(true); // CEPQUIB comes with the upgrade
    static const char* const streets[] = {"DAS FLORES", "BRASIL", "SAO PAULO", "TIRADENTES", "XV DE NOVEMBRO",
                                          "SANTOS DUMONT", "DOM PEDRO II", "GETULIO VARGAS", "DAS PALMEIRAS"};
    QSqlDatabase db = g_cepDm->db(DbId::Trans);
    TxGuard tx(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                             "values (:Cep, 'RUA', :Log, :Bai, :Cid, :Uf)"));
    // In alphabetical order, whatever order the window lists them in, so the searched street
    // falls in "SP" as the figures in the notes say.
    QStringList states = CustomerPostalCodes::states();
    states.sort();
    for (int i = 0; i < cepRows(); ++i) {
        q.bindValue(QStringLiteral(":Cep"), QStringLiteral("%1").arg(10000000 + i, 8, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":Log"), QStringLiteral("%1 %2").arg(QLatin1String(streets[i % 9])).arg(i / 9 % 400));
        q.bindValue(QStringLiteral(":Bai"), QStringLiteral("BAIRRO %1").arg(i % 300));
        q.bindValue(QStringLiteral(":Cid"), QStringLiteral("CIDADE %1").arg(i % 700));
        q.bindValue(QStringLiteral(":Uf"), states.at(i % 27));
        if (!q.exec())
            qFatal("bench: cannot insert postal codes");
    }
    tx.commit();
    return *g_cepDm;
}

double g_bareStreetNs = 0;
}

using namespace cep_bench;

// The same select, bare, every row read forward only.
static void BM_CepStreet_Bare(benchmark::State& state)
{
    TDMTab& dm = cepTable();
    int n = 0;
    g_bareStreetNs = kqbench::timedNs(state, [&] {
        QSqlQuery q(dm.db(DbId::Trans));
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select * from CEPQUIB where LOGRADOURO like :Rua and UF = :Uf"));
        q.bindValue(QStringLiteral(":Rua"), QStringLiteral("%GETULIO VARGAS 1%"));
        q.bindValue(QStringLiteral(":Uf"), QStringLiteral("SP"));
        q.exec();
        n = 0;
        while (q.next())
            ++n;
    });
    state.counters["rows"] = n;
}
KQ_BENCHMARK(BM_CepStreet_Bare)->Unit(benchmark::kMillisecond);

// The panel's search: QCEP opened and put on its first row, then every row read as the grid
// would scroll through them.
static void BM_CepStreet(benchmark::State& state)
{
    TDMTab& dm = cepTable();
    int n = 0;
    const double ns = kqbench::timedNs(state, [&] {
        CustomerPostalCodes::searchByStreet(dm, QStringLiteral("SP"), QStringLiteral("GETULIO VARGAS 1"));
        SharedQuery& q = dm.Q(QStringLiteral("QCEP"));
        n = 0;
        if (q.first())
            do
                ++n;
            while (q.next());
    });
    state.counters["rows"] = n;
    if (g_bareStreetNs > 0)
        state.counters["x_bare"] = ns / g_bareStreetNs;
}
KQ_BENCHMARK(BM_CepStreet)->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_CepStreet", {"BM_CepStreet_Bare"});
