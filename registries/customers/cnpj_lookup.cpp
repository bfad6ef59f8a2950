/*
 * Looks up a company by its CNPJ at web service A or B, turning to the other one when needed, and
 * leaves the transfer itself to the caller. After start(), next() hands out one step at a time: a
 * message to show, a request to fetch or the end. The fetched result goes to deliver(), which
 * reads it into fields_ and lets succeed() or fail() set the next phase; run() is this loop with
 * callbacks. Each service is handed over to at most once, so a run makes no more than three
 * requests. completeFromPostalCode() works apart from this, on a local table.
 */
#include "registries/customers/cnpj_lookup.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/app_settings.h"
#include "platform/core/shared_routines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace cnpjlookup {

// Removes the first occurrence of `c`, `times` times.
QString removeFirst(QString s, QChar c, int times)
{
    for (int i = 0; i < times; ++i) {
        const qsizetype at = s.indexOf(c);
        if (at < 0)
            break;
        s.remove(at, 1);
    }
    return s;
}

// The fallback applies when the setting is missing and also when it is zero, negative or not a
// number: "0", "-5" and "abc" all give the fallback.
int positiveSetting(const char* key, int fallback)
{
    bool ok = false;
    const int v = AppSettings::value(QString::fromLatin1(key), QString::number(fallback)).trimmed().toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

// Pairs a member of Fields with its JSON key, so one loop in readAnswer() can fill the fields for
// either service.
struct KeyOf {
    QString CnpjLookup::Fields::*field;
    const char* key;
};

} // namespace cnpjlookup

const QString CnpjLookup::kMessageA = QStringLiteral(
    "FOI FEITA MAIS DE 3 CONSULTAS EM UM MINIUTO - AGUARDE PARA FAZER A PRÓXIMA CONSULTA  -  VOU CONSULTAR POR "
    "BRASIL API");
const QString CnpjLookup::kMessageB = QStringLiteral("VEREFIQUE O CNPJ (PROVAVELMENTE ESTÁ COM ERRO)");

CnpjLookup::Settings CnpjLookup::Settings::fromIni()
{
    Settings s;
    s.baseA = AppSettings::value(QStringLiteral("cnpj/serviceA"), s.baseA).trimmed();
    s.baseB = AppSettings::value(QStringLiteral("cnpj/serviceB"), s.baseB).trimmed();
    s.connectTimeoutMs = cnpjlookup::positiveSetting("cnpj/connectTimeoutMs", s.connectTimeoutMs);
    s.totalTimeoutMs = cnpjlookup::positiveSetting("cnpj/totalTimeoutMs", s.totalTimeoutMs);
    s.caFile = Net::defaultLimits().caFile;
    return s;
}

Net::TransferLimits CnpjLookup::Settings::limits() const
{
    Net::TransferLimits l;
    l.connectTimeoutMs = connectTimeoutMs;
    // The stall limit takes the same figure that next() puts into each request as its total time.
    l.stallTimeoutMs = totalTimeoutMs;
    l.caFile = caFile;
    return l;
}

// Removes just the usual punctuation: "11.222.333/4444-55" becomes "11222333444455". One more dot
// or hyphen stays in the text and makes it fail the length or character test. An empty result
// means that the text is not usable.
QString CnpjLookup::cnpjDigits(const QString& text)
{
    QString s = text.trimmed();
    s = cnpjlookup::removeFirst(s, u'.', 2);
    s = cnpjlookup::removeFirst(s, u'/', 1);
    s = cnpjlookup::removeFirst(s, u'-', 1);
    if (s.size() != 14)
        return {};
    // Digits or upper-case letters in the first twelve places, digits in the last two: every
    // one of them stands in a URL path as it is.
    for (int i = 0; i < 14; ++i) {
        const QChar c = s.at(i);
        if ((c < u'0' || c > u'9') && (i >= 12 || c < u'A' || c > u'Z'))
            return {};
    }
    return s;
}

QUrl CnpjLookup::address(const Settings& settings, Service service, const QString& digits)
{
    // Only text already in its bare form is accepted. The empty case needs its own test, since
    // cnpjDigits("") is also empty and would compare equal.
    if (cnpjDigits(digits) != digits || digits.isEmpty())
        return {};
    QUrl url(service == Service::A ? settings.baseA : settings.baseB, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || url.host().isEmpty())
        return {};
    QString path = url.path();
    // The service path begins with a slash, so trailing ones are cut from the base: "/x/" and "/x"
    // both lead to "/x/v1/cnpj/" for A.
    while (path.endsWith(u'/'))
        path.chop(1);
    path += service == Service::A ? QStringLiteral("/v1/cnpj/") : QStringLiteral("/api/cnpj/v1/");
    url.setPath(path + digits);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QString CnpjLookup::jsonText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers are written without exponent or decimals, so a numeric code such as
        // 12345678 keeps its digits. Below 9.0e15 a double holds whole numbers exactly and the
        // cast to qint64 stays in range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return {};
    }
}

// Fills the fields from one answer and returns false as soon as an expected key is absent. A key
// that is present with null counts as found and gives an empty text. Values are written while
// reading, so those before an absent key remain in `f`.
bool CnpjLookup::readAnswer(Service service, const QByteArray& body, Fields& f)
{
    using F = Fields;
    static const cnpjlookup::KeyOf orderA[] = {
        {&F::SitEdit, "situacao"}, {&F::RazSoc, "nome"}, {&F::NomFan, "fantasia"}, {&F::Mun, "municipio"},
        {&F::Log, "logradouro"},   {&F::Num, "numero"},  {&F::BAi, "bairro"},     {&F::Uf, "uf"},
        {&F::CEP, "cep"},
    };
    static const cnpjlookup::KeyOf orderB[] = {
        {&F::SitEdit, "descricao_situacao_cadastral"}, {&F::RazSoc, "razao_social"}, {&F::NomFan, "nome_fantasia"},
        {&F::Mun, "municipio"}, {&F::BAi, "bairro"}, {&F::Uf, "uf"}, {&F::Log, "logradouro"}, {&F::Num, "numero"},
        {&F::CEP, "cep"},
    };
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    f.activity.clear();
    for (const cnpjlookup::KeyOf& k : service == Service::A ? orderA : orderB) {
        const QString key = QString::fromLatin1(k.key);
        if (!o.contains(key))
            return false;
        f.*(k.field) = jsonText(o.value(key));
    }
    if (service == Service::A) {
        if (!o.contains(QLatin1String("atividade_principal")))
            return false;
        // A value that is not an array reads as an empty one, which leaves the list empty and
        // still counts as a good answer; an entry without code or text refuses the answer.
        for (const QJsonValue& item : o.value(QLatin1String("atividade_principal")).toArray()) {
            const QJsonObject a = item.toObject();
            if (!a.contains(QLatin1String("code")) || !a.contains(QLatin1String("text")))
                return false;
            f.activity << QStringLiteral("codigo = %1 | Descricao = %2")
                              .arg(jsonText(a.value(QLatin1String("code"))), jsonText(a.value(QLatin1String("text"))));
        }
        return true;
    }
    f.activity.clear();
    if (!o.contains(QLatin1String("porte")) || !o.contains(QLatin1String("cnae_fiscal")))
        return false;
    f.activity << jsonText(o.value(QLatin1String("porte")));
    f.activity << QStringLiteral("Classificação Nacional de Atividades Econômicas: ")
                      + jsonText(o.value(QLatin1String("cnae_fiscal")));
    return true;
}

QString CnpjLookup::transferCep(const QString& cep)
{
    const QString formatted = FormatCep(cnpjlookup::removeFirst(cep, u'.', 2));
    return cnpjlookup::removeFirst(formatted, u'.', 2);
}

// True means that the postal code was found, not that a field changed. The columns are taken in
// the order district, city, state, street, and the first null one ends the copying, so the fields
// after it keep what they had.
bool CnpjLookup::completeFromPostalCode(TDMTab& dm, Fields& f)
{
    const QString code = cnpjlookup::removeFirst(cnpjlookup::removeFirst(f.CEP, u'.', 2), u'-', 2);
    SharedQuery& q = dm.Q(QStringLiteral("QCEP"));
    q.open(QStringLiteral("select * from CEPQUIB where CEP = :CEP"), {{QStringLiteral(":CEP"), code}});
    if (!q.hasRow())
        return false;
    const QVariant bairro = q.value(QStringLiteral("BAIRRO"));
    if (bairro.isNull())
        return true;
    f.BAi = bairro.toString();
    const QVariant cidade = q.value(QStringLiteral("CIDADE"));
    if (cidade.isNull())
        return true;
    f.Mun = cidade.toString();
    const QVariant uf = q.value(QStringLiteral("UF"));
    if (uf.isNull())
        return true;
    f.Uf = uf.toString();
    const QVariant tipo = q.value(QStringLiteral("TIPOLOGRADOURO"));
    const QVariant rua = q.value(QStringLiteral("LOGRADOURO"));
    // The street is built from its type and name together, so it is replaced only when both are
    // present.
    if (tipo.isNull() || rua.isNull())
        return true;
    f.Log = tipo.toString() + u' ' + rua.toString();
    return true;
}

CnpjLookup::CnpjLookup(Settings settings) : settings_(std::move(settings)) {}

// The given fields are the starting values and remain the result if no answer is read. Both
// hand-over flags are reset here, which allows each service one hand-over in the new run.
void CnpjLookup::start(Service first, const QString& cnpjText, const Fields& fields)
{
    fields_ = fields;
    digits_ = cnpjDigits(cnpjText);
    pendingMessage_.clear();
    outer_ = current_ = first;
    phase_ = Phase::Begin;
    handedToA_ = handedToB_ = false;
    requests_ = 0;
}

CnpjLookup::Step CnpjLookup::next()
{
    Step s;
    // A message goes out ahead of anything else, so the notice about A appears before B is asked,
    // and the last notice appears before the run ends.
    if (!pendingMessage_.isEmpty()) {
        s.kind = Step::Kind::Message;
        s.message = pendingMessage_;
        pendingMessage_.clear();
        return s;
    }
    if (phase_ == Phase::Begin) {
        const QUrl url = address(settings_, current_, digits_);
        if (url.isEmpty()) {
            // Text that is not a CNPJ never reaches a service.
            fail(current_);
            // fail() has just set a message, so this call returns with it at once. The text "123"
            // started on A gives message A, then message B, then the end, with requests_ still at
            // 0.
            return next();
        }
        phase_ = Phase::Waiting;
        ++requests_;
        s.kind = Step::Kind::Fetch;
        s.service = current_;
        s.request.url = url;
        s.request.totalTimeoutMs = settings_.totalTimeoutMs;
        s.request.maxBytes = 1024 * 1024;
        // The request is kept so that calling next() again before deliver() repeats it without
        // counting another one.
        waitingFor_ = s.request;
        return s;
    }
    s.service = current_;
    if (phase_ == Phase::Waiting) {
        // Still waiting for deliver(): the same request.
        s.kind = Step::Kind::Fetch;
        s.request = waitingFor_;
    }
    return s;
}

void CnpjLookup::deliver(const Net::HttpsResult& result)
{
    // A result that arrives when none is awaited is ignored, so delivering the same one twice has
    // no effect.
    if (phase_ != Phase::Waiting)
        return;
    if (result.ok() && readAnswer(current_, result.body, fields_))
        succeed(current_);
    else
        fail(current_);
}

void CnpjLookup::fail(Service s)
{
    if (s == Service::A) {
        pendingMessage_ = kMessageA;
        // The first failure of A passes the run to B. If B has already been handed the run, the
        // message stays and the run ends; a failure of B ends it at once.
        if (!handedToB_) {
            handedToB_ = true;
            current_ = Service::B;
            phase_ = Phase::Begin;
            return;
        }
    } else {
        pendingMessage_ = kMessageB;
    }
    phase_ = Phase::Done;
}

void CnpjLookup::succeed(Service s)
{
    // B without a street: A may know it.
    if (s == Service::B && fields_.Log.isEmpty() && !handedToA_) {
        handedToA_ = true;
        current_ = Service::A;
        phase_ = Phase::Begin;
        return;
    }
    phase_ = Phase::Done;
}

// Blocks until the end of the run, because `fetch` must return its result before the next step is
// asked for. The filled fields are left in fields_.
void CnpjLookup::run(Service first, const QString& cnpjText, const Fields& fields,
                     const std::function<Net::HttpsResult(const Net::HttpsRequest&)>& fetch,
                     const std::function<void(const QString&)>& message)
{
    start(first, cnpjText, fields);
    for (;;) {
        const Step s = next();
        if (s.kind == Step::Kind::Done)
            return;
        if (s.kind == Step::Kind::Message)
            message(s.message);
        else
            deliver(fetch(s.request));
    }
}
