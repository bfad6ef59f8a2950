#pragma once
#include "platform/net/https_get.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QJsonValue;
class TDMTab;

// The company data of a CNPJ from the two public services: A (the federal registry's mirror,
// asked by "Consulta REC. FEDERAL") and B (the open-data API). One button press is one run:
// A hands over to B on any failure, B to A when its answer has no street, each at most once
// per run. The run is a sequence of steps (fetch, message, done) so the window can fetch on a
// worker and show the messages itself; run() drives it in one go.
class CnpjLookup {
public:
    enum class Service { A, B };

    // "kalumetquib.ini": cnpj/serviceA, cnpj/serviceB (base addresses), cnpj/connectTimeoutMs,
    // cnpj/totalTimeoutMs.
    struct Settings {
        QString baseA = QStringLiteral("https://receitaws.com.br");
        QString baseB = QStringLiteral("https://brasilapi.com.br");
        int connectTimeoutMs = 10000;
        int totalTimeoutMs = 20000;
        QString caFile; // empty: the system's roots (the process default of the network layer)
        static Settings fromIni();
        Net::TransferLimits limits() const;
    };

    // The window's text fields by their control names, and the hidden activity lines.
    struct Fields {
        QString SitEdit, RazSoc, NomFan, Mun, Uf, BAi, Log, Num, CEP;
        QStringList activity;
    };

    static const QString kMessageA; // service A failed: B is asked
    static const QString kMessageB; // service B failed

    // The 14 characters of a CNPJ in its usual forms (masked, bare, or with part of the mask): up
    // to two ".", one "/" and one "-" are dropped; what is left must be twelve digits or
    // upper-case letters and two digits, or the text is empty and no request is made.
    static QString cnpjDigits(const QString& text);
    // The service's address for the 14 digits, one path segment; empty when the base address
    // is not https.
    static QUrl address(const Settings& settings, Service service, const QString& digits);

    // Reads one answer into the fields in the service's reading order. A key that is missing,
    // or an answer that is not a JSON object, returns false with the fields read before kept.
    static bool readAnswer(Service service, const QByteArray& body, Fields& fields);
    // A value as the fields show it: null is empty, a number its decimal text.
    static QString jsonText(const QJsonValue& v);

    // "TRANSFERE" writes the postal code as five digits, "-", three digits.
    static QString transferCep(const QString& cep);
    // "End.pelo cep": district, city, state and street from CEPQUIB (QCEP) for the postal code of
    // the fields; false, changing nothing, when there is no such row. An unread table throws
    // DbError: said by the window, not a postal code without a row.
    static bool completeFromPostalCode(TDMTab& dm, Fields& fields);

    explicit CnpjLookup(Settings settings = Settings::fromIni());
    const Settings& settings() const { return settings_; }

    struct Step {
        enum class Kind { Fetch, Message, Done };
        Kind kind = Kind::Done;
        Service service = Service::A;
        Net::HttpsRequest request; // Fetch
        QString message;           // Message
    };
    // Starts a run on the fields as they stand.
    void start(Service first, const QString& cnpjText, const Fields& fields);
    // What to do now. After a Fetch, deliver() its result before asking again.
    Step next();
    void deliver(const Net::HttpsResult& result);
    bool running() const { return phase_ != Phase::Done; }
    const Fields& fields() const { return fields_; }
    // The service whose button started the run: it decides the final wording and colour.
    Service outer() const { return outer_; }
    int requestsMade() const { return requests_; }

    // A whole run: fetch answers each request, message shows each message.
    void run(Service first, const QString& cnpjText, const Fields& fields,
             const std::function<Net::HttpsResult(const Net::HttpsRequest&)>& fetch,
             const std::function<void(const QString&)>& message);

private:
    enum class Phase { Begin, Waiting, Done };
    void fail(Service s);
    void succeed(Service s);

    Settings settings_;
    Fields fields_;
    QString digits_;
    QString pendingMessage_;
    Net::HttpsRequest waitingFor_;
    Service outer_ = Service::A;
    Service current_ = Service::A;
    Phase phase_ = Phase::Done;
    bool handedToB_ = false;
    bool handedToA_ = false;
    int requests_ = 0;
};
