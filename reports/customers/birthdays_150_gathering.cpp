/*
 * Gathers the birthday report: the period becomes a set of day-month keys, the contacts are read
 * by month and grouped under their key, and the period is then walked day by day to put out a row
 * for each contact and birthday. Customer names come with the contacts through a join, company
 * names from a map. The definition's columns and sort key use the names gather150 sets on its
 * rows, so a rename has to be made in both places.
 */
#include "reports/customers/birthdays_150_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace reports {
namespace birthdays {
namespace {

// associa says which registry codass points to: 1 a customer, 0 a company. customerFound keeps a
// customer that does not exist apart from one stored without a name.
struct Contact {
    int codigo = 0, associa = 0, codass = 0;
    QString nome, cargo, telefone, email, diaMes;
    bool customerFound = false;
    QString customerName;
};

// Has to give the same text as DIAMESANI, with two digits for each part: 5 March is "05/03".
QString dayKey(const QDate& d) { return d.toString(QStringLiteral("dd/MM")); }

ReportResult gather150(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // the period's day-month keys
    QSet<QString> keys;
    // There are 366 different keys, 29/02 included, so a period of many years stops here once it
    // has them all.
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
        // A period from 20/02 to 10/03 gives :Mes1 = "%/02" and :Mes2 = "%/03". Sorting fixes
        // which month gets which parameter, as a QSet has no order of its own.
        for (int i = 0; i < sorted.size(); ++i) {
            const QString p = QStringLiteral(":Mes%1").arg(i + 1);
            monthPatterns << QStringLiteral("k.DIAMESANI like ") + p;
            params.insert(p, QStringLiteral("%/") + sorted.at(i));
        }
    }
    std::map<QString, std::vector<Contact>> byKey;
    // The test on ASSOCIA belongs to the join: a company's contact is kept but never takes the
    // name of a customer with the same code. The left join also keeps contacts whose customer is
    // gone.
    QSqlQuery c = run.exec(DbId::Main,
                           QStringLiteral("select k.CODIGO, k.ASSOCIA, k.CODASS, k.NOME, k.CARGO, k.TELEFONE, k.EMAIL,"
                                          " k.DIAMESANI, cl.CODIGO, cl.NOME from CONTATOS k left join CLIENTE cl"
                                          " on k.ASSOCIA = 1 and cl.CODIGO = k.CODASS")
                               + (monthPatterns.isEmpty() ? QString() : QStringLiteral(" where ") + monthPatterns.join(QStringLiteral(" or "))),
                           params);
    while (c.next()) {
        const QString key = c.value(7).toString();
        // The month patterns also bring 01/02 for a period that starts on 20/02; the exact key
        // drops it.
        if (!keys.contains(key))
            continue;
        Contact k;
        k.codigo = c.value(0).toInt();
        k.associa = c.value(1).toInt();
        k.codass = c.value(2).toInt();
        k.nome = c.value(3).toString();
        k.cargo = c.value(4).toString();
        k.telefone = c.value(5).toString();
        k.email = c.value(6).toString();
        k.diaMes = key;
        // The customer's key is null only when the join found no row, whereas its name could be
        // null in a row that exists.
        k.customerFound = !c.value(8).isNull();
        k.customerName = c.value(9).toString();
        byKey[key].push_back(std::move(k));
    }
    // each day's contacts by code, sorted here: an order by in the statement walks the whole
    // registry by its key
    for (auto& [key, contacts] : byKey)
        std::sort(contacts.begin(), contacts.end(),
                  [](const Contact& a, const Contact& b) { return a.codigo < b.codigo; });
    // The companies are read through another connection than the contacts, so they are loaded once
    // into a map and matched here.
    QHash<int, QString> companyNames;
    for (QSqlQuery r = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES")); r.next();)
        companyNames.insert(r.value(0).toInt(), r.value(1).toString());

    auto owner = [&](const Contact& k) {
        switch (k.associa) {
        case 1:
            if (k.customerFound)
                return k.customerName + QStringLiteral(" - CLI");
            break;
        case 0:
            if (const auto it = companyNames.constFind(k.codass); it != companyNames.cend())
                return *it + QStringLiteral(" - REP");
            break;
        }
        // Reached by a code without a row in its registry and by an associa other than 0 or 1.
        return QStringLiteral("NÃO ENCONTRADO");
    };

    ReportResult out = resultOf(birthdays150());
    // Walks real dates, not keys, so a period over two years lists a contact once for each year,
    // each with its own DataAni. A contact of 29/02 appears only where the period holds that date.
    for (QDate d = q.from; d <= q.to; d = d.addDays(1)) {
        const auto it = byKey.find(dayKey(d));
        if (it == byKey.end())
            continue;
        for (const Contact& k : it->second)
            out.rows.add()
                .set("ID", k.codigo)
                .set("Telefone", k.telefone)
                .set("Email", k.email)
                .set("NomAni", k.nome)
                .set("DataAni", d)
                .set("NomOri", owner(k))
                .set("Dia/mes", k.diaMes)
                .set("Cargo", k.cargo);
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
    // no birthday prints the title and the page header
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::text("NomAni"),
                     C::text("NomOri"),
                     C::text("Dia/mes"),
                     C::text("Telefone"),
                     C::text("Cargo"),
                     C::text("Email"),
                     C::integer("ID"),
                     // the birthday in the period, the print's order
                     C::date("DataAni")};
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
        // Sorted by the date and not by the day-month text: from December to January, 28/12 has to
        // come before 03/01, and as text it would come after.
        c.sortKeys = {QStringLiteral("DataAni")};
        return c;
    };
    return d;
}

} // namespace
} // namespace birthdays

// Built on the first call and kept until the program ends, so the reference stays valid for its
// holders.
const ReportDefinition& birthdays150()
{
    static const ReportDefinition d = birthdays::make150();
    return d;
}

} // namespace reports
