// A receive of 100 phone orders of 30 items (each item with a discount, each order with a final
// discount, one new customer) from order files in the work folder: staged, written order by
// order in its own transaction with its register entries, and priced again; beside the same
// rows inserted bare into the main database in one transaction.
#include "bench/bench_support.h"
#include "bench/bench_timing.h"
#include "bench/bench_table_rows.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "exchange/dm_servidor.h"
#include "exchange/phone_order_receive.h"
#include "exchange/received_register.h"
#include "platform/core/app_paths.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

// Times the import of a folder of generated order files against bare inserts of the rows that
// import left behind. The fixture registers the supplier, seller and products the files refer to,
// then an iteration writes the files, runs the receive and empties the tables around the bare
// inserts. The rows are captured after the first receive, before anything is deleted, and reused
// from then on. File writing, clearing and the bare inserts happen with the benchmark clock
// paused.
constexpr int kPhoneOrders = 100;
constexpr int kPhoneItems = 30;
// The tables whose rows are read back and inserted bare; clear() empties these and PACREC, which
// takes no part in the bare figure.
const QStringList kPhoneTables{QStringLiteral("CLIENTE"), QStringLiteral("CAPPED"), QStringLiteral("IMPPED"),
                               QStringLiteral("PERMUL"), QStringLiteral("PERMULFIN")};

// Turns {"PEDIDO", "7"} into <PEDIDO>7</PEDIDO>, in list order. Text goes in unescaped, so values
// must not contain markup characters such as & or <.
QByteArray phoneElements(const QList<std::pair<const char*, QByteArray>>& values)
{
    QByteArray out;
    for (const auto& [tag, text] : values)
        out += QByteArray("<") + tag + ">" + text + "</" + tag + ">";
    return out;
}

// One order file as the phone app writes it.
QByteArray phoneOrderFile(int order)
{
    const QByteArray n = QByteArray::number(order);
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PedidoGeral><CapPed>";
    // QTDTOT is typed in as 30 items * 12 pieces = 360, so it has to change along with
    // kPhoneItems. VALTOT is not the sum of the items, which is 30 * 1080 = 32400.
    x += phoneElements({{"PEDIDO", n}, {"CODEMP", "1"}, {"CODCLI", "7"}, {"CODVEN", "3"}, {"DATPED", "17/05/2024"},
                        {"CNPJCLI", "11.222.333/0001-81"}, {"COLECAO", "VERAO"}, {"OB1", "entregar cedo"}, {"OB2", "fundos"},
                        {"NOMCLI", "LOJA DEZ"}, {"FORPAG", "BOLETO"}, {"TABELA", "TAB1"}, {"CONPAG", "30 DIAS"},
                        {"DESVAL", "0"}, {"DESPER", "0"}, {"QTDTOT", "360"}, {"VALTOT", "1234,5"}, {"DESMUL", "2% "},
                        {"ENVIADO", "N"}, {"CODTRA", "5"}});
    x += "<ListaPermulFin><PerMulFin>"
        + phoneElements({{"PEDIDO", n}, {"CODVEN", "3"}, {"SEQ", "1"}, {"PERCENTUAL", "2"}}) + "</PerMulFin></ListaPermulFin>";
    x += "<ListaCorPed>";
    for (int i = 1; i <= kPhoneItems; ++i) {
        const QByteArray item = QByteArray::number(i);
        const QByteArray product = "REF-" + item;
        // SEQ is unique across the files while an order has fewer than 1000 items: order 2, item 5
        // gives 2005. The amounts agree with each other: 100 less 10% is 90, sizes 4 + 8 make 12
        // pieces, and 12 * 90 = 1080.
        x += "<CorPed>"
            + phoneElements({{"SEQ", QByteArray::number(order * 1000 + i)}, {"PEDIDO", n}, {"ITEM", item}, {"CODVEN", "3"},
                             {"CODEMP", "1"}, {"CLASSE", "10"}, {"SEQUSUARIO", item}, {"CODPRO", product},
                             {"DESPRO", "CAMISA POLO MANGA CURTA"}, {"IPI", "10"}, {"ST", "0"}, {"DESVAL", "0"},
                             {"DESPER", "10"}, {"QUANTIDADE", "12"}, {"VALBRU", "100"}, {"VALUNI", "90"},
                             {"VALTOT", "1080"}, {"TIPO", "P"}, {"COR", "AZUL"}, {"DESMUL", "5% "}, {"T1", "4"},
                             {"T2", "8"}, {"T3", "0"}, {"T4", "0"}, {"T5", "0"}, {"T6", "0"}, {"T7", "0"}, {"T8", "0"},
                             {"T9", "0"}, {"T10", "0"}, {"T11", "0"}, {"T12", "0"}, {"T13", "0"}, {"T14", "0"},
                             {"T15", "0"}})
            + "<ListaPermul><PerMul>"
            + phoneElements({{"SEQ", "1"}, {"PEDIDO", n}, {"CODVEN", "3"}, {"ITEM", item}, {"PRODUTO", product},
                             {"COR", "AZUL"}, {"PERCENTUAL", "5"}})
            + "</PerMul></ListaPermul></CorPed>";
    }
    x += "</ListaCorPed><Cliente>";
    // The same customer goes into every file, with the code and CNPJ that the order header
    // carries.
    x += phoneElements({{"CODIGO", "7"}, {"NOME", "LOJA DEZ LTDA"}, {"NOMEFAN", "DEZ"}, {"CONTATO", "ANA"},
                        {"TELEFONE", "4733330000"}, {"CELULAR", "47999990000"}, {"EMAIL", "dez@loja.com.br"},
                        {"CNPJ", "11.222.333/0001-81"}, {"IE", "ISENTO"}, {"ENDERECO", "RUA VELHA"}, {"BAIRRO", "ANITA"},
                        {"CIDADE", "JOINVILLE"}, {"UF", "SC"}, {"NUMERO", "1"}, {"COMPLEMENTO", "SALA 2"},
                        {"CEP", "89201-000"}, {"CLIENTENOVO", "S"}});
    return x + "</Cliente></CapPed></PedidoGeral>\n";
}

// The base is initialised before the members, and its data module serves both the setup and the
// receive.
struct PhoneReceiveBench : kqbench::ProgramSetUp {
    TDMServidor phone;
    kqbench::TableRows rows; // what a receive wrote, for the bare inserts

    PhoneReceiveBench() : ProgramSetUp(true)
    {
        Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 40)"));
        // the receive takes only orders of a registered seller and products
        Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (3, 'VENDEDOR')"));
        // Supplier 1, class 10, number i and code REF-i repeat the CODEMP, CLASSE, SEQUSUARIO and
        // CODPRO of item i in the files; change them together or the items no longer match a
        // product.
        for (int i = 1; i <= kPhoneItems; ++i)
            Sql::exec(dm.KalmetQuibTransFB(),
                      QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA) values (1, 10, :S, :Cod)"),
                      {{QStringLiteral("S"), i}, {QStringLiteral("Cod"), QStringLiteral("REF-%1").arg(i)}});
        // Done once, before the first receive runs.
        ReceivedRegister::ensureTable(dm.KalmetQuib());
    }

    // Called in each iteration, so a receive finds pedido1.xml to pedido100.xml whatever became of
    // the earlier copies; WriteOnly replaces a file that is still there.
    void writeFiles()
    {
        QDir().mkpath(AppPaths::ftpDir());
        for (int o = 1; o <= kPhoneOrders; ++o) {
            QFile f(AppPaths::ftpDir() + QStringLiteral("/pedido%1.xml").arg(o));
            if (f.open(QIODevice::WriteOnly))
                f.write(phoneOrderFile(o));
        }
    }

    // Takes the tables back to empty, because the next receive brings the same order numbers
    // again. CONTPED is in the transfer database, so its delete stands outside the main database's
    // transaction.
    void clear()
    {
        TxGuard tx(dm.KalmetQuib());
        for (const QString& table : kPhoneTables + QStringList{QStringLiteral("PACREC")})
            Sql::exec(tx.db(), QStringLiteral("delete from %1").arg(table));
        tx.commit();
        Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("delete from CONTPED"));
    }
};

PhoneReceiveBench& phoneReceiveBench() { return kqbench::soleSetUp<PhoneReceiveBench>(); }

void BM_PhoneOrderReceive(benchmark::State& state)
{
    PhoneReceiveBench& b = phoneReceiveBench();
    // Created ahead of the loop so that messages from a receive can serve as the error text when
    // the count falls short.
    MessageRecorder rec;
    double total = 0, bare = 0;
    int imported = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.writeFiles();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        // The receiver is a temporary, so its construction is part of the measured time, as is the
        // whole folder import.
        const PhoneOrderReceive::Outcome out = PhoneOrderReceive(b.dm, b.phone).importWorkFolder();
        total += double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        imported = int(out.imported.size());
        if (imported != kPhoneOrders)
            state.SkipWithError(rec.texts().join(u'\n').toStdString().c_str());
        // Has to run before the clear below, while the received rows still exist; later iterations
        // find rows filled and skip the read.
        if (b.rows.isEmpty())
            b.rows.read(b.dm.KalmetQuib(), kPhoneTables);
        // The receive's own rows are still in the same tables, so they go first and the bare
        // inserts start from empty.
        b.clear();
        bare += b.rows.insertBareMs(b.dm.KalmetQuib());
        // Removes the bare rows too, otherwise the next receive would meet orders already present.
        b.clear();
        state.ResumeTiming();
    }
    kqbench::insertRatioCounters(state, total, bare);
    state.counters["orders"] = imported;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
// The count is fixed, so the benchmark library does not pick its own: 3 iterations receive 300
// orders with 9000 items.
KQ_BENCHMARK(BM_PhoneOrderReceive)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
