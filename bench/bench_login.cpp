// The login check of the password box, one keystroke at a time (read the user's row, verify
// off the GUI thread, hand the result back to the event loop), beside one bare
// crypto_pwhash_str_verify of a verifier of the same limits.
#include "bench/bench_support.h"
#include "app/login.h"
#include "app/login_check.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/session.h"
#include "platform/secrets/password_verifier.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sodium.h>

namespace {
// The bare checks repeat this text as a C string with its length of 6, so all three places must
// change together.
const QString kLoginPassword = QStringLiteral("ABC123");

// The user's row holds a verifier made from the password, not the password itself, so a check
// against it has to do the full hashing.
TDMTab& loginDatabase()
{
    return kqbench::seededDataModule(false, [](TDMTab& dm) {
        Sql::exec(dm.db(DbId::Main),
                  QStringLiteral("insert into UsuSen (CODUSU, NOME, SENHA, NIVEL, PASTA, CODVEN, RESACE) "
                                 "values (1, 'ANA', :S, 0, '', 0, 0)"),
                  {{QStringLiteral(":S"), Secrets::PasswordVerifier::make(kLoginPassword)}});
    });
}

double bareVerifyMs(const QByteArray& verifier)
{
    QElapsedTimer t;
    t.start();
    const int ok = crypto_pwhash_str_verify(verifier.constData(), "ABC123", 6);
    // Keeps the unused result alive, so the call cannot be optimised away before the clock is
    // read.
    benchmark::DoNotOptimize(ok);
    return double(t.nsecsElapsed()) / 1e6;
}
}

static void BM_Login_CheckPerKeystroke(benchmark::State& state)
{
    TDMTab& dm = loginDatabase();
    Session s;
    Login login(dm, s);
    LoginCheck check(login);
    QEventLoop loop;
    // Only a match ends the loop, so a wrong password would leave the benchmark waiting forever.
    // The result must also arrive through the event loop: a quit() before exec() has no effect.
    QObject::connect(&check, &LoginCheck::matched, &loop, &QEventLoop::quit);
    const QByteArray verifier = login.storedPassword(1).toLatin1();
    double bare = 0;
    for (auto _ : state) {
        check.request(1, kLoginPassword);
        loop.exec();
        // The bare check runs on the same stored verifier between keystrokes, with the clock
        // stopped, so it adds nothing to the login's time.
        state.PauseTiming();
        bare += bareVerifyMs(verifier);
        state.ResumeTiming();
    }
    state.counters["bare_verify_ms"] = bare / double(state.iterations());
    state.counters["ops"] = double(Secrets::PasswordVerifier::opsLimit());
    state.counters["mem_mib"] = double(Secrets::PasswordVerifier::memLimit() >> 20);
}
// Wall-clock time is needed because the hashing runs on another thread, which the main thread's
// CPU time would miss.
KQ_BENCHMARK(BM_Login_CheckPerKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Login_BareVerify(benchmark::State& state)
{
    // sodium_init() returns 1 when the library is already initialised, so only a negative value is
    // a failure.
    if (sodium_init() < 0)
        state.SkipWithError("libsodium");
    const QByteArray verifier = Secrets::PasswordVerifier::make(kLoginPassword).toLatin1();
    for (auto _ : state) {
        const int ok = crypto_pwhash_str_verify(verifier.constData(), "ABC123", 6);
        benchmark::DoNotOptimize(ok);
    }
}
KQ_BENCHMARK(BM_Login_BareVerify)->Unit(benchmark::kMillisecond)->UseRealTime();

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_Login_CheckPerKeystroke", {"BM_Login_BareVerify"});
