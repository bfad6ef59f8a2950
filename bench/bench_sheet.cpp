// A 20 000-row workbook read into the sheet grid, beside the bare work underneath it:
// inflating the sheet's XML part, and that plus a bare QXmlStreamReader pass over the XML
// parts the read must parse. The same workbook written as .xls (by python3-xlwt) is read
// beside the .xlsx.
#include "bench/bench_support.h"
#include "bench/bench_workbook.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <zip.h>

namespace {

constexpr int kRows = 20000;

// Written once per run with our own writer, shaped like a customer import: a numeric code,
// texts of several lengths, repeated cities, a price with decimals, a date typed as text.
const QString& workbook20k()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        static const char* cities[] = {"São Paulo", "Campinas", "Curitiba", "Belo Horizonte",
                                       "Porto Alegre", "Florianópolis", "Goiânia", "Recife"};
        sheet::XlsxWriter w;
        const char* titles[] = {"Código", "Nome", "Fantasia", "CNPJ", "Cidade", "UF", "Preço", "Cadastro"};
        for (int c = 0; c < 8; ++c)
            w.setText(0, c, QString::fromUtf8(titles[c]));
        for (int r = 1; r <= kRows; ++r) {
            w.setNumber(r, 0, 100000 + r);
            w.setText(r, 1, QStringLiteral("CLIENTE %1 COMÉRCIO DE CALÇADOS LTDA").arg(r));
            w.setText(r, 2, QStringLiteral("LOJA %1").arg(r % 500));
            w.setText(r, 3, QStringLiteral("12.%1.678/0001-%2").arg(r % 1000, 3, 10, QLatin1Char('0'))
                                .arg(r % 100, 2, 10, QLatin1Char('0')));
            w.setText(r, 4, QString::fromUtf8(cities[r % 8]));
            w.setText(r, 5, QStringLiteral("SP"));
            w.setNumber(r, 6, r * 1.25);
            w.setText(r, 7, QStringLiteral("%1/03/2024").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
        }
        const QString file = dir.filePath(QStringLiteral("clientes20k.xlsx"));
        w.save(file);
        return file;
    }();
    return path;
}

// The same rows as an .xls, written by xlwt (long texts in its SST, numbers as RK/NUMBER).
const QString& workbook20kXls()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("clientes20k.xls"));
        const QString script = QStringLiteral(R"(
import sys, xlwt
cities = ["São Paulo", "Campinas", "Curitiba", "Belo Horizonte", "Porto Alegre", "Florianópolis",
          "Goiânia", "Recife"]
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Plan1")
for c, t in enumerate(["Código", "Nome", "Fantasia", "CNPJ", "Cidade", "UF", "Preço", "Cadastro"]):
    ws.write(0, c, t)
for r in range(1, %1 + 1):
    ws.write(r, 0, 100000 + r)
    ws.write(r, 1, "CLIENTE %d COMÉRCIO DE CALÇADOS LTDA" % r)
    ws.write(r, 2, "LOJA %d" % (r % 500))
    ws.write(r, 3, "12.%03d.678/0001-%02d" % (r % 1000, r % 100))
    ws.write(r, 4, cities[r % 8])
    ws.write(r, 5, "SP")
    ws.write(r, 6, r * 1.25)
    ws.write(r, 7, "%02d/03/2024" % (r % 28 + 1))
wb.save(sys.argv[1])
)").arg(kRows);
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-"), file});
        py.write(script.toUtf8());
        py.closeWriteChannel();
        py.waitForFinished(120000);
        return py.exitCode() == 0 ? file : QString();
    }();
    return path;
}

QByteArray unzipPart(const QString& zipPath, const char* part)
{
    int err = 0;
    zip_t* zip = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    zip_stat_t st;
    zip_file_t* file = nullptr;
    if (!zip || zip_stat(zip, part, 0, &st) != 0 || !(file = zip_fopen(zip, part, 0))) {
        if (zip)
            zip_discard(zip);
        return {};
    }
    QByteArray xml(qsizetype(st.size), Qt::Uninitialized);
    zip_fread(file, xml.data(), st.size);
    zip_fclose(file);
    zip_discard(zip);
    return xml;
}

double heapInUseMb()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

void BM_SheetReadXlsx20k(benchmark::State& state)
{
    const QString& path = workbook20k();
    int rows = 0;
    double gridMb = 0;
    for (auto _ : state) {
        const double before = heapInUseMb();
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        gridMb = heapInUseMb() - before;
        rows = grid.rowCount();
        benchmark::DoNotOptimize(&grid);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = rows;
    state.counters["grid_MB"] = gridMb;          // what the read grid holds
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb()); // the whole process so far
}
KQ_BENCHMARK(BM_SheetReadXlsx20k)->Unit(benchmark::kMillisecond);

// Baseline: the sheet part of the same file inflated into memory, nothing parsed.
void BM_SheetUnzipSheetXmlBaseline(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(workbook20k());
    const char* part = "xl/worksheets/sheet1.xml";
    zip_uint64_t bytes = 0;
    for (auto _ : state) {
        int err = 0;
        zip_t* zip = zip_open(path.constData(), ZIP_RDONLY, &err);
        zip_stat_t st;
        zip_file_t* file = nullptr;
        if (!zip || zip_stat(zip, part, 0, &st) != 0 || !(file = zip_fopen(zip, part, 0))) {
            state.SkipWithError("sheet part not found");
            if (zip)
                zip_discard(zip);
            return;
        }
        QByteArray xml(qsizetype(st.size), Qt::Uninitialized);
        zip_fread(file, xml.data(), st.size);
        zip_fclose(file);
        zip_discard(zip);
        bytes = st.size;
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
    state.counters["xml_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_SheetUnzipSheetXmlBaseline)->Unit(benchmark::kMillisecond);

// Baseline the read is held to (within 2x): the sheet part inflated and passed through
// QXmlStreamReader token by token, nothing kept. The shared strings, which the read parses
// as well, are left out.
void BM_SheetBareXmlParseBaseline(benchmark::State& state)
{
    const QString& path = workbook20k();
    qint64 tokens = 0;
    for (auto _ : state) {
        const QByteArray xml = unzipPart(path, "xl/worksheets/sheet1.xml");
        if (xml.isEmpty()) {
            state.SkipWithError("sheet part not found");
            return;
        }
        QXmlStreamReader x(xml);
        tokens = 0;
        while (!x.atEnd()) {
            x.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.counters["tokens"] = double(tokens);
}
KQ_BENCHMARK(BM_SheetBareXmlParseBaseline)->Unit(benchmark::kMillisecond);

// The same rows from the binary format.
void BM_SheetReadXls20k(benchmark::State& state)
{
    const QString& path = workbook20kXls();
    if (path.isEmpty()) {
        state.SkipWithError("python3-xlwt could not write the .xls");
        return;
    }
    const int rows = kqbench::timeSheetRead(state, path);
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_SheetReadXls20k)->Unit(benchmark::kMillisecond);

} // namespace

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_SheetReadXlsx20k", {"BM_SheetBareXmlParseBaseline"})
    && kqbench::compare("BM_SheetReadXls20k", {"BM_SheetBareXmlParseBaseline"});
