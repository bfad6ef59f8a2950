// One message with 20 PDFs of 250 KB sent to a local SMTP server (aiosmtpd, plain, 127.0.0.1):
// our path (the MIME message built from the files, then the SMTP client) beside libcurl alone
// uploading the same ready bytes. The ratio is the cost of building the message and of our layer.
#include "bench/bench_support.h"
#include "mail/mime_message.h"
#include "platform/net/smtp_client.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

namespace {

// Times sending one mail with generated attachments to a throwaway Python SMTP server, through the
// program's mail path and through libcurl alone. The first case to run starts the server through
// mailServer(), and both cases then share it until the process exits. The port the server prints
// is the only sign that it is up; while it stays 0 both cases skip themselves. The sender and
// recipient are written out again in the libcurl case, so a change to message() has to be repeated
// there.
struct MailBenchServer {
    QTemporaryDir dir;
    QProcess proc;
    int port = 0;
    QStringList pdfs;
    MailBenchServer()
    {
        for (int i = 0; i < 20; ++i) {
            QByteArray data(250 * 1024, Qt::Uninitialized);
            // Seeded from the index, so each file differs from the others yet has the same bytes
            // on every run, which keeps timings comparable between runs.
            QRandomGenerator g(quint32(i + 1));
            for (auto& c : data)
                c = char(g.bounded(256));
            const QString path = dir.filePath(QStringLiteral("P%1_20240101_1010.pdf").arg(100 + i));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(data);
            pdfs << path;
        }
        proc.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(KQ_BENCH_SOURCE_DIR "/testsupport/smtp_server.py"), QStringLiteral("--mode"),
                    QStringLiteral("plain"), QStringLiteral("--out"), dir.filePath(QStringLiteral("out"))});
        // The server chooses its port and reports it on its first output line: "PORT 40123" gives
        // 40123. A server that does not start, stays silent or prints something else leaves port
        // at 0.
        if (proc.waitForStarted(10000) && proc.waitForReadyRead(20000)) {
            const QByteArray line = proc.readLine().trimmed();
            if (line.startsWith("PORT "))
                port = line.mid(5).toInt();
        }
    }
    ~MailBenchServer()
    {
        // The server has to be gone before the members are destroyed, because its output folder
        // lies inside dir, which is deleted with them.
        proc.kill();
        proc.waitForFinished(5000);
    }
    Mail::MimeMessage message() const
    {
        Mail::MimeMessage m;
        m.fromName = QStringLiteral("Remessa de Pedidos");
        m.fromAddress = QStringLiteral("conta@exemplo.com.br");
        m.to = QStringLiteral("fabrica@exemplo.com.br");
        m.subject = QStringLiteral("Pedidos – remessa");
        m.body = QStringLiteral("Segue a remessa de pedidos.\n");
        m.attachments = pdfs;
        return m;
    }
};

MailBenchServer& mailServer()
{
    static MailBenchServer s;
    return s;
}

// Hands libcurl the next piece of the message and moves the offset in src->second on. With 100
// bytes left and a 16384-byte buffer it copies 100; the next call copies 0, which libcurl takes as
// the end of the upload.
size_t benchReadBody(char* buffer, size_t size, size_t count, void* user)
{
    auto* src = static_cast<std::pair<const QByteArray*, qsizetype>*>(user);
    const qsizetype n = qMin(qsizetype(size * count), src->first->size() - src->second);
    memcpy(buffer, src->first->constData() + src->second, size_t(n));
    src->second += n;
    return size_t(n);
}

void BM_MailSend20Pdfs(benchmark::State& state)
{
    MailBenchServer& s = mailServer();
    if (s.port == 0) {
        state.SkipWithError("python3-aiosmtpd is missing");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : state) {
        // Composing and building stay inside the loop because they are part of what is measured.
        const Mail::MimeMessage m = s.message();
        Net::SmtpRequest r;
        r.host = QStringLiteral("127.0.0.1");
        r.plan = {Net::SmtpSecurity::Plain, s.port, false, false};
        r.from = m.fromAddress;
        r.recipients = m.recipients();
        r.message = m.build();
        bytes = r.message.size();
        if (!Net::SmtpClient().send(r).ok())
            state.SkipWithError("send failed");
    }
    state.counters["message_MB"] = double(bytes) / (1024.0 * 1024.0);
}
KQ_BENCHMARK(BM_MailSend20Pdfs)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: the same bytes, built once beforehand, uploaded by libcurl with nothing around it.
void BM_MailSend20PdfsBareCurl(benchmark::State& state)
{
    MailBenchServer& s = mailServer();
    if (s.port == 0) {
        state.SkipWithError("python3-aiosmtpd is missing");
        return;
    }
    const QByteArray msg = s.message().build();
    const QByteArray url = "smtp://127.0.0.1:" + QByteArray::number(s.port) + "/localhost";
    for (auto _ : state) {
        CURL* c = curl_easy_init();
        curl_slist* rcpt = curl_slist_append(nullptr, "<fabrica@exemplo.com.br>");
        // A fresh offset for each upload; one kept across iterations would already stand at the
        // end and send an empty message.
        std::pair<const QByteArray*, qsizetype> src{&msg, 0};
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<conta@exemplo.com.br>");
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &benchReadBody);
        curl_easy_setopt(c, CURLOPT_READDATA, &src);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        if (curl_easy_perform(c) != CURLE_OK)
            state.SkipWithError("curl failed");
        // libcurl keeps only a pointer to the recipient list, so it is freed after the transfer
        // and not before.
        curl_slist_free_all(rcpt);
        curl_easy_cleanup(c);
    }
    state.counters["message_MB"] = double(msg.size()) / (1024.0 * 1024.0);
}
KQ_BENCHMARK(BM_MailSend20PdfsBareCurl)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

// Initialised before main runs, so the pair is known by the time the report is printed. Both names
// must match the benchmark functions exactly.
[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_MailSend20Pdfs", {"BM_MailSend20PdfsBareCurl"});
