#include "reports/customers/birthdays_150.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace reports {
namespace birthdays {
namespace {

const QStringList kColumns = {"ID", "Telefone", "Email", "NomAni", "DataAni", "NomOri", "Dia/mes", "Cargo"};

struct Contact {
    QVariantList fields; // CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, EMAIL, DIAMESANI, the customer's CODIGO and NOME
};

QString dayKey(const QDate& d) { return d.toString(QStringLiteral("dd/MM")); }

ReportResult gather150(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // the period's day-month keys
    QSet<QString> keys;
    for (QDate d = q.from; d <= q.to && keys.size() < 366; d = d.addDays(1))
        keys.insert(dayKey(d));
    // the contacts of the period's months with their customers' names, joined in the one
    // database: a day-month key ends with "/MM", so one pattern a month of the period (at most
    // eleven, none for a whole year) keeps the read to those months; the exact days are kept
    // here.
    QSet<QString> months;
    for (const QString& key : std::as_const(keys))
        months.insert(key.right(2));
    QStringList monthPatterns;
    QVariantMap params;
    if (months.size() < 12) {
        QStringList sorted(months.cbegin(), months.cend());
        sorted.sort();
        for (int i = 0; i < sorted.size(); ++i) {
            const QString p = QStringLiteral(":Mes%1").arg(i + 1);
            monthPatterns << QStringLiteral("k.DIAMESANI like ") + p;
            params.insert(p, QStringLiteral("%/") + sorted.at(i));
        }
    }
    std::map<QString, std::vector<Contact>> byKey;
    QSqlQuery c = run.exec(DbId::Main,
                           QStringLiteral("select k.CODIGO, k.ASSOCIA, k.CODASS, k.NOME, k.CARGO, k.TELEFONE, k.EMAIL,"
                                          " k.DIAMESANI, cl.CODIGO, cl.NOME from CONTATOS k left join CLIENTE cl"
                                          " on k.ASSOCIA = 1 and cl.CODIGO = k.CODASS")
                               + (monthPatterns.isEmpty() ? QString() : QStringLiteral(" where ") + monthPatterns.join(QStringLiteral(" or "))),
                           params);
    while (c.next()) {
        const QString key = c.value(7).toString();
        if (!keys.contains(key))
            continue;
        Contact k;
        for (int i = 0; i < 10; ++i)
            k.fields << c.value(i);
        byKey[key].push_back(k);
    }
    // each day's contacts by code, sorted here: an order by in the statement walks the whole
    // registry by its key
    for (auto& [key, contacts] : byKey)
        std::sort(contacts.begin(), contacts.end(),
                  [](const Contact& a, const Contact& b) { return a.fields.at(0).toInt() < b.fields.at(0).toInt(); });
    QHash<int, QString> companyNames;
    for (QSqlQuery r = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES")); r.next();)
        companyNames.insert(r.value(0).toInt(), r.value(1).toString());

    auto owner = [&](const Contact& k) {
        const int code = k.fields.at(2).toInt();
        switch (k.fields.at(1).toInt()) {
        case 1:
            if (!k.fields.at(8).isNull())
                return k.fields.at(9).toString() + QStringLiteral(" - CLI");
            break;
        case 0:
            if (const auto it = companyNames.constFind(code); it != companyNames.cend())
                return *it + QStringLiteral(" - REP");
            break;
        }
        return QStringLiteral("NÃO ENCONTRADO");
    };

    ReportResult out;
    out.rows.columns = kColumns;
    for (QDate d = q.from; d <= q.to; d = d.addDays(1)) {
        const auto it = byKey.find(dayKey(d));
        if (it == byKey.end())
            continue;
        for (const Contact& k : it->second)
            out.rows.append({k.fields.at(0).toInt(), k.fields.at(5).toString(), k.fields.at(6).toString(),
                             k.fields.at(3).toString(), d, owner(k), k.fields.at(7).toString(), k.fields.at(4).toString()});
        if (run.step())
            break;
    }
    return out;
}

ReportDefinition make150()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet150");
    d.title = QStringLiteral("Relação de aniversriantes no perído - 150");
    {
        using C = ReportColumn;
        d.columns = {C::text("NomAni"),
                     C::text("NomOri"),
                     C::text("Dia/mes"),
                     C::text("Telefone"),
                     C::text("Cargo"),
                     C::text("Email")};
    }
    d.nameOptions = false;
    d.stoppable = false;
    d.escClosesWindow = true;
    d.printCaption = QStringLiteral("PROCESSA / IMPRIME");
    d.gather = gather150;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(QStringLiteral("birthdays_150.json"));
        c.dataset = QStringLiteral("frxDBDatasetAni");
        c.mailable = false;
        c.sortKeys = {QStringLiteral("DataAni")};
        return c;
    };
    return d;
}

} // namespace
} // namespace birthdays

const ReportDefinition& birthdays150()
{
    static const ReportDefinition d = birthdays::make150();
    return d;
}

} // namespace reports

TRepForDet150::TRepForDet150(QWidget* parent) : reports::ReportWindow(reports::birthdays150(), parent) {}
