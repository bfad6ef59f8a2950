/*
 * Drives the CNPJ look-up at two levels: the CnpjLookup class with a real HTTPS client, then the
 * TF_001 window, which does the same work on a worker and copies the result into the customer
 * registry. One local server plays both services, since the path of a request tells which one was
 * asked, and its request log is the proof of what was sent. The rows take a complete answer, spoil
 * one field or the status, and compare messages, order of requests and fields left. The window
 * tests put the service addresses in the ini and the certificate file in the environment before
 * the window asks.
 */
#include "platform/core/app_settings.h"
#include "registries/customers/cnpj_lookup.h"
#include "registries/customers/cnpj_lookup_001.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/registries.h"
#include "testsupport/https_test_server.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Service = CnpjLookup::Service;

namespace {

// Both check digits are right: the weighted sum of the first twelve digits is 102, remainder 3 by
// 11, so 8; with that 8 the second sum is 120, remainder 10, so 1.
const QString kDigits = QStringLiteral("11222333000181");
const QString kPathA = QStringLiteral("/v1/cnpj/") + kDigits;
const QString kPathB = QStringLiteral("/api/cnpj/v1/") + kDigits;

// The activity is an array of code and text pairs here, and the postal code is masked; service B
// gives a plain number and a bare postal code. The expected fields keep these differences, as the
// look-up does not level them.
QJsonObject goodA()
{
    return QJsonObject{
        {"situacao", "ATIVA"}, {"nome", "LOJA A LTDA"}, {"fantasia", "LOJA A"}, {"municipio", "JOINVILLE"},
        {"logradouro", "RUA DAS FLORES"}, {"numero", "10"}, {"bairro", "CENTRO"}, {"uf", "SC"},
        {"cep", "89.201-100"},
        {"atividade_principal", QJsonArray{QJsonObject{{"code", "47.81-4-00"}, {"text", "Comércio varejista"}}}},
    };
}

// cnae_fiscal is a JSON number on purpose: it has to come out as the text 4781400, not as an empty
// string.
QJsonObject goodB()
{
    return QJsonObject{
        {"descricao_situacao_cadastral", "ATIVA"}, {"razao_social", "LOJA B LTDA"}, {"nome_fantasia", "LOJA B"},
        {"municipio", "BLUMENAU"}, {"bairro", "VELHA"}, {"uf", "SC"}, {"logradouro", "RUA B"}, {"numero", "20"},
        {"cep", "89201100"}, {"porte", "DEMAIS"}, {"cnae_fiscal", 4781400},
    };
}

// The body travels as a string inside the route, not as a nested object, so that rawAnswer() can
// use the same route shape for a body that is no JSON. A delay of 0 leaves the key out.
QJsonObject answer(int status, const QJsonObject& body, int delay = 0)
{
    QJsonObject r{{"status", status}, {"body", QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))}};
    if (delay)
        r.insert("delay", delay);
    return r;
}

QJsonObject rawAnswer(int status, const QString& body)
{
    return QJsonObject{{"status", status}, {"body", body}};
}

// Takes the object by value, so the caller's answer stays whole. The key is gone afterwards, which
// the look-up treats differently from a key holding null.
QJsonObject without(QJsonObject o, const QString& key)
{
    o.remove(key);
    return o;
}

// Replaces the value of a key that is already there. A default QJsonValue is null, so the key
// stays present with nothing in it.
QJsonObject cnpjWith(QJsonObject o, const QString& key, const QJsonValue& v)
{
    o.insert(key, v);
    return o;
}

} // namespace

// The CNPJ look-up: the document sent, the answers read in each service's order, the hand-over
// between the services (bounded), the messages and the look, against a real HTTPS server; and
// the window: worker with the window disabled, transfer into the registry that opened it.
class CnpjLookupTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Filled once in initTestCase(). It holds a certificate that caFile vouches for and a
    // self-signed one that it does not.
    kqtest::TestCertificates certs_;
    // Counted up before use, so each server gets a folder of its own ("1", "2" and so on) below
    // dir_, although run() starts a new one for each row.
    int serial_ = 0;

    // Settings that send both services to the one server. The total time-out is the part a row may
    // shorten; the test's own certificate authority goes along, without which the client would
    // refuse the server.
    CnpjLookup::Settings settingsFor(const kqtest::HttpsTestServer& server, int totalMs = 10000) const
    {
        CnpjLookup::Settings s;
        s.baseA = server.baseUrl();
        // The slash at the end is deliberate: base A comes without one and base B with one, and
        // both must lead to the exact path. A doubled slash would show up in the list of paths
        // asked.
        s.baseB = server.baseUrl() + QStringLiteral("/");
        s.connectTimeoutMs = 10000;
        s.totalTimeoutMs = totalMs;
        s.caFile = certs_.caFile;
        return s;
    }
    // A failed start is just a warning here and the server object is returned all the same, so
    // run() checks the port before it goes on.
    std::unique_ptr<kqtest::HttpsTestServer> serve(const QJsonObject& routes, bool selfSigned = false)
    {
        auto s = std::make_unique<kqtest::HttpsTestServer>(routes, dir_.filePath(QString::number(++serial_)),
                                                           selfSigned ? certs_.selfCert : certs_.cert,
                                                           selfSigned ? certs_.selfKey : certs_.key);
        QString err;
        if (!s->start(&err))
            qWarning("%s", qPrintable(err));
        return s;
    }

private slots:
    // The certificates come first because the server tests need them; a failure here makes Qt Test
    // skip the test functions. TF_001 is opened by name later, which needs the registration.
    void initTestCase()
    {
        certs_ = kqtest::makeTestCertificates(dir_.filePath(QStringLiteral("certs")));
        QVERIFY2(certs_.ok, qPrintable(certs_.error));
        registerRegistryWindows(windowRegistry());
    }

    // The result is the 14 characters or an empty text, nothing in between, because it becomes
    // part of a web address.
    void digits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("masked") << "11.222.333/0001-81" << kDigits;
        QTest::newRow("bare") << "11222333000181" << kDigits;
        QTest::newRow("blanks round it") << "  11.222.333/0001-81 " << kDigits;
        QTest::newRow("part of the mask") << "11222333/0001-81" << kDigits;
        QTest::newRow("a further path") << "11.222.333/0001-81/../x" << "";
        // Fourteen digits remain if the slashes are merely dropped, so this row shows that the
        // places of the separators count too.
        QTest::newRow("a second slash") << "11222333/000181/" << "";
        QTest::newRow("a query") << "11222333000181?a=1" << "";
        QTest::newRow("thirteen digits") << "1122233300018" << "";
        QTest::newRow("empty mask") << "../-" << "";
        // Letters may stand in the first twelve places; the last two, the check digits, must be
        // digits.
        QTest::newRow("letter in a check digit") << "11.222.333/0001-8A" << "";
        QTest::newRow("alphanumeric, masked") << "12.ABC.345/01DE-35" << "12ABC34501DE35";
        QTest::newRow("alphanumeric, bare") << "12ABC34501DE35" << "12ABC34501DE35";
        QTest::newRow("lower case") << "12.abc.345/01de-35" << "";
        // Without the slash and the hyphen this is exactly 14 characters long, so the length alone
        // would let the percent sign through.
        QTest::newRow("percent sign") << "12%2F345/01DE-35" << "";
        // Á counts as a letter in Unicode, so a plain "is it a letter" question would accept it; A
        // to Z is what may pass.
        QTest::newRow("accented letter") << "12.ÁBC.345/01DE-35" << "";
    }
    void digits()
    {
        QFETCH(QString, text);
        QTEST(CnpjLookup::cnpjDigits(text), "digits");
    }

    void postalCodeOnTransfer_data()
    {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("shown");
        QTest::newRow("service A") << "89.201-100" << "89201-100";
        QTest::newRow("service B") << "89201100" << "89201-100";
        // Seven digits are filled with a zero on the left: 1310100 becomes 01310100 and is shown
        // as 01310-100. The same filling turns the empty text of the next row into eight zeros.
        QTest::newRow("leading zero lost by a number") << "1310100" << "01310-100";
        QTest::newRow("empty") << "" << "00000-000";
    }
    void postalCodeOnTransfer()
    {
        QFETCH(QString, cep);
        QTEST(CnpjLookup::transferCep(cep), "shown");
    }

    // One button press per row, through the real HTTPS client.
    void run_data()
    {
        QTest::addColumn<int>("press");    // 0 federal (A), 1 open data (B)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QJsonObject>("routes");
        QTest::addColumn<int>("totalMs");
        // The messages in the order given. A service that answers but lacks the street is passed
        // over without a message, as the rows that start with B show.
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("asked"); // "A"/"B" in order
        QTest::addColumn<QStringList>("fields"); // RazSoc, NomFan, BAi, Log, CEP
        QTest::addColumn<QStringList>("activity");
        const QString a = CnpjLookup::kMessageA, b = CnpjLookup::kMessageB;
        const QString cnpj = QStringLiteral("11.222.333/0001-81");
        const QStringList actA{QStringLiteral("codigo = 47.81-4-00 | Descricao = Comércio varejista")};
        const QStringList actB{QStringLiteral("DEMAIS"), QStringLiteral("Classificação Nacional de Atividades Econômicas: 4781400")};
        const QStringList fieldsA{"LOJA A LTDA", "LOJA A", "CENTRO", "RUA DAS FLORES", "89.201-100"};
        const QStringList fieldsB{"LOJA B LTDA", "LOJA B", "VELHA", "RUA B", "89201100"};
        QTest::newRow("A good") << 0 << cnpj << QJsonObject{{kPathA, answer(200, goodA())}} << 10000
                                << QStringList{} << QStringList{"A"} << fieldsA << actA;
        QTest::newRow("A 429 then B good") << 0 << cnpj
                                           << QJsonObject{{kPathA, answer(429, QJsonObject{{"status", "ERROR"}})},
                                                          {kPathB, answer(200, goodB())}}
                                           << 10000 << QStringList{a} << QStringList{"A", "B"} << fieldsB << actB;
        // Reading A stops at the missing bairro: names and street were read before it and stay,
        // while postal code and activity come after it and remain empty. B has no route here, so
        // it fails as well and adds its own message.
        QTest::newRow("A without bairro keeps what it read") << 0 << cnpj
                                           << QJsonObject{{kPathA, answer(200, without(goodA(), "bairro"))}}
                                           << 10000 << QStringList{a, b} << QStringList{"A", "B"}
                                           << QStringList{"LOJA A LTDA", "LOJA A", "", "RUA DAS FLORES", ""} << QStringList{};
        // An empty street makes B hand over to A, and A's answer then replaces what B had filled
        // in, down to the masked postal code.
        QTest::newRow("B without street then A") << 1 << cnpj
                                           << QJsonObject{{kPathA, answer(200, goodA())},
                                                          {kPathB, answer(200, cnpjWith(goodB(), "logradouro", ""))}}
                                           << 10000 << QStringList{} << QStringList{"B", "A"} << fieldsA << actA;
        QTest::newRow("both failing") << 0 << cnpj
                                      << QJsonObject{{kPathA, answer(500, QJsonObject{})}, {kPathB, answer(404, QJsonObject{})}}
                                      << 10000 << QStringList{a, b} << QStringList{"A", "B"}
                                      << QStringList{"", "", "", "", ""} << QStringList{};
        // A's delay of 4 has to outlast the total time-out of 1000 ms. B must still get its own
        // chance to answer after A has used up its time.
        QTest::newRow("A slower than the time-out") << 0 << cnpj
                                      << QJsonObject{{kPathA, answer(200, goodA(), 4)}, {kPathB, answer(200, goodB())}}
                                      << 1000 << QStringList{a} << QStringList{"A", "B"} << fieldsB << actB;
        // Status 200 alone is no success: a body that does not parse counts as a failure of A and
        // leads to B.
        QTest::newRow("not JSON") << 0 << cnpj
                                  << QJsonObject{{kPathA, rawAnswer(200, "<html>Too many requests</html>")},
                                                 {kPathB, answer(200, goodB())}}
                                  << 10000 << QStringList{a} << QStringList{"A", "B"} << fieldsB << actB;
        // Null is not the same as missing: the trade name ends up empty, reading goes on to the
        // last field, and B is not asked.
        QTest::newRow("null fantasia") << 0 << cnpj << QJsonObject{{kPathA, answer(200, cnpjWith(goodA(), "fantasia", QJsonValue()))}}
                                       << 10000 << QStringList{} << QStringList{"A"}
                                       << QStringList{"LOJA A LTDA", "", "CENTRO", "RUA DAS FLORES", "89.201-100"} << actA;
        QTest::newRow("numeric cnae_fiscal") << 1 << kDigits << QJsonObject{{kPathB, answer(200, goodB())}}
                                             << 10000 << QStringList{} << QStringList{"B"} << fieldsB << actB;
        // The text is refused before a request is built, yet both services report their failure,
        // so the user sees two messages while the server sees nothing.
        QTest::newRow("a text with a slash sends nothing") << 0 << QStringLiteral("11.222.333/0001-81/x")
                                             << QJsonObject{{kPathA, answer(200, goodA())}} << 10000
                                             << QStringList{a, b} << QStringList{} << QStringList{"", "", "", "", ""}
                                             << QStringList{};
        // Without a bound these two would alternate for ever.
        QTest::newRow("B without street, A failing: one hand-over each way")
            << 1 << cnpj
            << QJsonObject{{kPathA, answer(429, QJsonObject{})}, {kPathB, answer(200, cnpjWith(goodB(), "logradouro", QJsonValue()))}}
            << 10000 << QStringList{a} << QStringList{"B", "A", "B"}
            << QStringList{"LOJA B LTDA", "LOJA B", "VELHA", "", "89201100"} << actB;
        // Three requests and no more: A fails, B lacks the street, A fails again. The message for
        // A therefore comes twice, and B's values stay, including those that come after the empty
        // street.
        QTest::newRow("A failing, B without street: one hand-over each way")
            << 0 << cnpj
            << QJsonObject{{kPathA, answer(429, QJsonObject{})}, {kPathB, answer(200, cnpjWith(goodB(), "logradouro", ""))}}
            << 10000 << QStringList{a, a} << QStringList{"A", "B", "A"}
            << QStringList{"LOJA B LTDA", "LOJA B", "VELHA", "", "89201100"} << actB;
    }
    // Calls the look-up directly, without a window or a worker: the request and message functions
    // are passed in, so the test collects the messages itself while the real client does the
    // asking.
    void run()
    {
        QFETCH(int, press);
        QFETCH(QString, text);
        QFETCH(QJsonObject, routes);
        QFETCH(int, totalMs);
        auto server = serve(routes);
        QVERIFY(server->port() > 0);
        CnpjLookup lookup(settingsFor(*server, totalMs));
        QStringList messages;
        const Net::HttpsClient client(lookup.settings().limits());
        lookup.run(press == 0 ? Service::A : Service::B, text, {},
                   [&](const Net::HttpsRequest& r) { return client.get(r); },
                   [&](const QString& m) { messages << m; });
        QTEST(messages, "messages");
        QStringList asked;
        // A path that belongs to neither service is kept as it is, so a wrongly built address
        // appears in the failure text.
        for (const QString& p : server->requests())
            asked << (p == kPathA ? QStringLiteral("A") : p == kPathB ? QStringLiteral("B") : p);
        QTEST(asked, "asked");
        const CnpjLookup::Fields& f = lookup.fields();
        // The extra parentheses are needed: commas inside braces would otherwise split the macro's
        // arguments.
        QTEST((QStringList{f.RazSoc, f.NomFan, f.BAi, f.Log, f.CEP}), "fields");
        QTEST(f.activity, "activity");
        // The hand-over must not change which button was pressed: outer() still names the first
        // service even when the other one delivered the values.
        QCOMPARE(lookup.outer(), press == 0 ? Service::A : Service::B);
    }

    // A server the program does not trust is never read, whatever it answers.
    void untrustedServerRefused()
    {
        // Both routes would answer well, so the certificate is the sole reason for failing. The
        // settings still carry the test authority, which did not sign this one.
        auto server = serve(QJsonObject{{kPathA, answer(200, goodA())}, {kPathB, answer(200, goodB())}}, true);
        CnpjLookup lookup(settingsFor(*server));
        QStringList messages;
        const Net::HttpsClient client(lookup.settings().limits());
        lookup.run(Service::A, kDigits, {}, [&](const Net::HttpsRequest& r) { return client.get(r); },
                   [&](const QString& m) { messages << m; });
        QCOMPARE(messages, (QStringList{CnpjLookup::kMessageA, CnpjLookup::kMessageB}));
        // The connection breaks off during the TLS handshake, before the HTTP request with the
        // CNPJ goes out, so the server has nothing to log.
        QVERIFY(server->requests().isEmpty());
        QVERIFY(lookup.fields().RazSoc.isEmpty());
    }

    // Addresses that are not https are never asked.
    void plainBaseAddressNotAsked()
    {
        CnpjLookup::Settings s;
        s.baseA = QStringLiteral("http://127.0.0.1:1");
        QVERIFY(CnpjLookup::address(s, Service::A, kDigits).isEmpty());
        QCOMPARE(CnpjLookup::address(s, Service::B, kDigits).toString(),
                 QStringLiteral("https://brasilapi.com.br/api/cnpj/v1/") + kDigits);
        // Thirteen digits and a slash make 14 characters, so this one too has to be refused for
        // its content and not for its length.
        QVERIFY(CnpjLookup::address(s, Service::B, QStringLiteral("1122233300018/")).isEmpty());
        // The alphanumeric CNPJ is one path segment as it stands.
        const QUrl alpha = CnpjLookup::address(s, Service::B, QStringLiteral("12ABC34501DE35"));
        QCOMPARE(alpha.toString(QUrl::FullyEncoded), QStringLiteral("https://brasilapi.com.br/api/cnpj/v1/12ABC34501DE35"));
    }

    // The first read finds none of the keys and gives the built-in values. Afterwards a good
    // number replaces its default, while "zero", which is no number, falls back to 10000 and not
    // to 0.
    void settingsFromTheIni()
    {
        TestDb db;
        CnpjLookup::Settings d = CnpjLookup::Settings::fromIni();
        QCOMPARE(d.connectTimeoutMs, 10000);
        QCOMPARE(d.totalTimeoutMs, 20000);
        QVERIFY(d.baseA.startsWith(QStringLiteral("https://")));
        AppSettings::setValue(QStringLiteral("cnpj/serviceA"), QStringLiteral("https://a.exemplo.com.br"));
        AppSettings::setValue(QStringLiteral("cnpj/totalTimeoutMs"), QStringLiteral("5000"));
        AppSettings::setValue(QStringLiteral("cnpj/connectTimeoutMs"), QStringLiteral("zero"));
        const CnpjLookup::Settings s = CnpjLookup::Settings::fromIni();
        QCOMPARE(s.baseA, QStringLiteral("https://a.exemplo.com.br"));
        QCOMPARE(s.totalTimeoutMs, 5000);
        QCOMPARE(s.connectTimeoutMs, 10000);
    }

    // Opened from the main window: the request runs on a worker with the window disabled; the
    // window ends red with the federal wording and offers no transfer.
    void windowFromMainWindow()
    {
        TestDb db;
        MessageRecorder rec;
        // A refuses at once and B answers late, so the look-up passes through the hand-over while
        // the window is still waiting.
        auto server = serve(QJsonObject{{kPathA, answer(429, QJsonObject{})}, {kPathB, answer(200, goodB(), 1)}});
        AppSettings::setValue(QStringLiteral("cnpj/serviceA"), server->baseUrl());
        AppSettings::setValue(QStringLiteral("cnpj/serviceB"), server->baseUrl());
        // The window builds its own settings, so the test authority reaches it through the
        // environment. It is unset again only once busy() is false, as the worker may need it
        // until then.
        qputenv("KALUMETQUIB_CA_FILE", certs_.caFile.toUtf8());
        QWidget* raw = windowRegistry().showModeless(QStringLiteral("TF_001"), [](QWidget* w) {
            w->setProperty("EditCnpj", QStringLiteral("11.222.333/0001-81"));
        });
        QPointer<TF_001> w = qobject_cast<TF_001*>(raw);
        QVERIFY(w);
        QMetaObject::invokeMethod(w, "Button3Click");
        QVERIFY(w->busy());
        QVERIFY(!w->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w->busy(), 20000);
        qunsetenv("KALUMETQUIB_CA_FILE");
        QVERIFY(w->isEnabled());
        // B delivered, so the one message is A's. The label still names the federal source,
        // because the wording follows the button and not the service that answered.
        QCOMPARE(rec.texts(), QStringList{CnpjLookup::kMessageA});
        QCOMPARE(w->RazSoc->text(), QStringLiteral("LOJA B LTDA"));
        QCOMPARE(w->LabCnpj->text(), QStringLiteral("CNPJ cons. pela receita federal"));
        QCOMPARE(w->LabCnpj->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(w->EditCnpj->palette().color(QPalette::Text), QColor(Qt::red));
        QVERIFY(!w->transferControlsShown());
        QVERIFY(w->A1->isHidden());
        // Enter in the document field moves on and asks nothing.
        w->EditCnpj->setFocus();
        QTest::keyClick(w->EditCnpj, Qt::Key_Return);
        // Two requests are those of the button press, one to A and one to B; a third would mean
        // that Enter had started another look-up.
        QCOMPARE(server->requests().size(), 2);
        QVERIFY(!w->busy());
        w->close();
        QTRY_VERIFY(!w);
    }

    // F4 in the registry's document field: transfer controls shown, the ticked values copied
    // (an empty field copies nothing), the postal code as the registry's mask wants it.
    void transferIntoTheRegistry()
    {
        TestDb db;
        MessageRecorder rec;
        // Null for the trade name leaves that field empty in the window, which sets up the check
        // that the registry's old trade name survives the transfer.
        auto server = serve(QJsonObject{{kPathA, answer(200, cnpjWith(goodA(), "fantasia", QJsonValue()))}});
        AppSettings::setValue(QStringLiteral("cnpj/serviceA"), server->baseUrl());
        qputenv("KALUMETQUIB_CA_FILE", certs_.caFile.toUtf8());
        // Created on the heap because closing deletes it; the test later closes it while the
        // look-up window is still open.
        auto* reg = new TRepForDet008;
        reg->setAttribute(Qt::WA_DeleteOnClose);
        reg->show();
        // With the mask off, the field holds the text exactly as set, whichever document mask it
        // started with.
        reg->Cgc->setInputMask(QString());
        reg->Cgc->setText(QStringLiteral("11.222.333/0001-81"));
        reg->field(QStringLiteral("NomeFan"))->setText(QStringLiteral("FANTASIA ANTIGA"));
        reg->Cgc->setFocus();
        QTest::keyClick(reg->Cgc, Qt::Key_F4);
        QPointer<TF_001> w = windowRegistry().instanceAs<TF_001>(QStringLiteral("TF_001"));
        QVERIFY(w);
        QVERIFY(w->transferControlsShown());
        QTRY_VERIFY_WITH_TIMEOUT(!w->busy(), 20000);
        qunsetenv("KALUMETQUIB_CA_FILE");
        QVERIFY(!rec.contains(CnpjLookup::kMessageA));
        QVERIFY(!rec.contains(CnpjLookup::kMessageB));
        QCOMPARE(w->cnpjText(), QStringLiteral("11.222.333/0001-81"));
        w->SelTudClick();
        w->SPBTraClick();
        // The transfer rewrites the window's own field as well: 89.201-100 from the service
        // becomes 89201-100, the form the registry gets.
        QCOMPARE(w->CEP->text(), QStringLiteral("89201-100"));
        QCOMPARE(reg->field(QStringLiteral("Nome"))->text(), QStringLiteral("LOJA A LTDA"));
        QCOMPARE(reg->field(QStringLiteral("NomeFan"))->text(), QStringLiteral("FANTASIA ANTIGA"));
        QCOMPARE(reg->field(QStringLiteral("Rua"))->text(), QStringLiteral("RUA DAS FLORES"));
        QCOMPARE(reg->field(QStringLiteral("Numero"))->text(), QStringLiteral("10"));
        QCOMPARE(reg->field(QStringLiteral("Bairro"))->text(), QStringLiteral("CENTRO"));
        QCOMPARE(reg->field(QStringLiteral("Cidade"))->text(), QStringLiteral("JOINVILLE"));
        QCOMPARE(reg->field(QStringLiteral("Uf"))->text(), QStringLiteral("SC"));
        QCOMPARE(reg->field(QStringLiteral("Cep"))->text(), QStringLiteral("89201-100"));
        // Unticked boxes copy nothing.
        w->TiraSelecaoClick();
        w->RazSoc->setText(QStringLiteral("OUTRO NOME"));
        w->SPBTraClick();
        QCOMPARE(reg->field(QStringLiteral("Nome"))->text(), QStringLiteral("LOJA A LTDA"));
        // The registry closed: "TRANSFERE" writes nowhere and nothing fails.
        QPointer<TRepForDet008> gone = reg;
        // The QPointer turns null when the registry is really deleted, so the next transfer runs
        // with its target gone and not merely hidden.
        reg->close();
        QTRY_VERIFY(!gone);
        w->SelTudClick();
        w->SPBTraClick();
        w->close();
        QTRY_VERIFY(!w);
    }

    // Coming back from another window empties the fetched values and keeps the CNPJ;
    // "End.pelo cep" completes the address from the postal-code table.
    void activationAndPostalCode()
    {
        TestDb db;
        MessageRecorder rec;
        // The table holds the postal code as bare digits and the street in two parts. The window
        // must strip 89.201-100 to find the row and join RUA and DO PRÍNCIPE for the street field.
        db.exec(DbId::Trans, QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                                            "values ('89201100', 'RUA', 'DO PRÍNCIPE', 'CENTRO', 'JOINVILLE', 'SC')"));
        auto* reg = new TRepForDet008;
        reg->setAttribute(Qt::WA_DeleteOnClose);
        reg->show();
        // This text holds no CNPJ, so no request goes out and no server is needed; the two failure
        // messages are what the look-up leaves behind.
        QPointer<TF_001> w = TF_001::OpenFromRegistry(reg, QStringLiteral("../-"));
        QVERIFY(w);
        QTRY_VERIFY(!w->busy());
        QCOMPARE(rec.texts(), (QStringList{CnpjLookup::kMessageA, CnpjLookup::kMessageB}));
        // The first activation must be over before the fields are filled, since an activation that
        // arrives later could empty them again.
        QTRY_VERIFY(w->isActiveWindow());
        QCoreApplication::processEvents();
        w->CEP->setText(QStringLiteral("89.201-100"));
        w->Num->setText(QStringLiteral("7"));
        w->PeloCepClick();
        QCOMPARE(w->Log->text(), QStringLiteral("RUA DO PRÍNCIPE"));
        QCOMPARE(w->BAi->text(), QStringLiteral("CENTRO"));
        QCOMPARE(w->Mun->text(), QStringLiteral("JOINVILLE"));
        QCOMPARE(w->Uf->text(), QStringLiteral("SC"));
        w->CEP->setText(QStringLiteral("99999-999"));
        w->PeloCepClick(); // not found: nothing changes
        QCOMPARE(w->Log->text(), QStringLiteral("RUA DO PRÍNCIPE"));
        // Setting the CNPJ from code does not empty the address; that is left to the return from
        // another window, tested next.
        w->setCnpjText(kDigits);
        QCoreApplication::processEvents();
        QCOMPARE(w->Log->text(), QStringLiteral("RUA DO PRÍNCIPE"));
        reg->activateWindow();
        QTRY_VERIFY(reg->isActiveWindow());
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        // Waits instead of comparing at once, because the emptying may follow the activation
        // through the event loop.
        QTRY_VERIFY(w->Log->text().isEmpty());
        QVERIFY(w->Num->text().isEmpty());
        QCOMPARE(w->cnpjText(), QStringLiteral("11.222.333/0001-81"));
        w->close();
        reg->close();
        QTRY_VERIFY(!w);
    }
};

KQ_REGISTER_TEST(CnpjLookupTest, "test_cnpj_lookup");
#include "test_cnpj_lookup.moc"
