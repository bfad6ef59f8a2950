/*
 * Keeps the marks on a company's class targets in COTACLASSE and builds the report rows of the
 * marked ones. Filtering, clearing and toggling write the SEL column, where X means marked, and
 * the first two return the targets read again. The report takes the marked targets that pass the
 * filters, has ClassTargets compute their realised figures, stores these and returns the rows
 * sorted by customer or group name.
 */
#include "reports/quotas/class_programming.h"
#include "ui/text_order.h"

#include "data/dm_tab.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "reports/commissions/commission_reads.h"
#include "reports/quotas/quota_reports.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace reports::quotas {

namespace {

QString marked() { return QStringLiteral("X"); }

} // namespace

bool ClassProgramming::passes(const ClassTarget& t, const ProgrammingFilters& f) const
{
    // The target must lie wholly inside the period: for 1 to 31 March, one running from 25
    // February to 10 March fails. In the tests below a code of 0 means no filter.
    if (f.period && (t.dataInicial < f.period->first || t.dataFinal > f.period->second))
        return false;
    if (f.group && t.codGru != f.group)
        return false;
    if (f.customer && t.codCli != f.customer)
        return false;
    // the class chosen narrows the marks and the print as the other filters do
    return !f.cls || t.codCla == f.cls;
}

QList<ClassTarget> ClassProgramming::targets(int company, bool markedOnly)
{
    QList<ClassTarget> out;
    for (const ClassTarget& t : ClassTargets(dm_, run_).list(company))
        if (!markedOnly || t.sel == marked())
            out << t;
    return out;
}

// Sets the mark of every target of the company in one statement, so those that do not match lose
// an earlier mark. Group 3 with class 7 gives "case when CODGRU = :Gru and CODCLA = :Cla then 'X'
// else ' ' end"; without filters all are marked.
QList<ClassTarget> ClassProgramming::applyFilter(const ProgrammingFilters& f)
{
    // the same test as passes(), on the engine
    QStringList chosen;
    QVariantMap p{{QStringLiteral(":Rep"), f.company}};
    if (f.period) {
        chosen << QStringLiteral("DATAINICIAL >= :De and DATAFINAL <= :Ate");
        p.insert(QStringLiteral(":De"), f.period->first);
        p.insert(QStringLiteral(":Ate"), f.period->second);
    }
    // Adds condition and parameter together, so the statement never names a parameter that has no
    // value. Column and parameter names are literals from this method; the code itself is bound.
    const auto narrow = [&](int code, const char* column, const char* name) {
        if (!code)
            return;
        chosen << QStringLiteral("%1 = :%2").arg(QLatin1String(column), QLatin1String(name));
        p.insert(QLatin1Char(':') + QLatin1String(name), code);
    };
    narrow(f.group, "CODGRU", "Gru");
    narrow(f.customer, "CODCLI", "Cli");
    narrow(f.cls, "CODCLA", "Cla");
    const QString mark = chosen.isEmpty()
                             ? QStringLiteral("'X'")
                             : QStringLiteral("case when %1 then 'X' else ' ' end").arg(chosen.join(QStringLiteral(" and ")));
    CommissionReads(dm_, run_).exec(DbId::Trans, QStringLiteral("update COTACLASSE set SEL = %1 where CODREP = :Rep").arg(mark), p);
    return targets(f.company, true);
}

QList<ClassTarget> ClassProgramming::clearMarks(int company)
{
    Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("update COTACLASSE set SEL = ' ' where CODREP = :Rep"),
              {{QStringLiteral(":Rep"), company}});
    // With no marks left, the whole list is returned, not just the marked targets.
    return targets(company, false);
}

// The engine flips the value it holds, so the caller need not know the current mark: X is cleared
// and anything else becomes X.
void ClassProgramming::toggle(int id)
{
    Sql::exec(dm_.KalmetQuibTransFB(),
              QStringLiteral("update COTACLASSE set SEL = case when SEL = 'X' then cast('' as varchar(1)) else cast('X' as varchar(1)) end where ID = :ID"),
              {{QStringLiteral(":ID"), id}});
}

QList<ProgrammingRow> ClassProgramming::FillClassProgrammingReport(const ProgrammingFilters& f, const std::function<void()>& step)
{
    const CommissionReads db(dm_, run_);
    // names once: the company's classes, the customers and the groups
    QHash<int, QString> classes, customers, groups;
    {
        QSqlQuery q = db.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from CLASSE where REPRESENTADA = :Rep"),
                              {{QStringLiteral(":Rep"), f.company}});
        while (q.next())
            classes.insert(q.value(0).toInt(), q.value(1).toString());
    }
    QList<ClassTarget> chosen;
    // Marks can also be set one by one with toggle(), so the marked targets are tested against the
    // filters again.
    for (const ClassTarget& t : targets(f.company, true))
        if (passes(t, f))
            chosen << t;
    QSet<int> wantedCustomers;
    int lowest = 0, highest = 0;
    bool wantGroups = false;
    for (const ClassTarget& t : chosen) {
        if (t.codCli) {
            // The first customer sets both ends, so the starting 0 never counts as the lowest.
            // Codes 40, 12 and 75 read the span 12 to 75, from which only those three names are
            // kept.
            lowest = wantedCustomers.isEmpty() ? t.codCli : std::min(lowest, t.codCli);
            highest = wantedCustomers.isEmpty() ? t.codCli : std::max(highest, t.codCli);
            wantedCustomers.insert(t.codCli);
        } else {
            wantGroups = true;
        }
    }
    if (!wantedCustomers.isEmpty()) {
        // the span of the targets' codes, not the whole register
        QSqlQuery q = db.exec(DbId::Main, QStringLiteral("select CODIGO, NOME from CLIENTE where CODIGO between :De and :Ate"),
                              {{QStringLiteral(":De"), lowest}, {QStringLiteral(":Ate"), highest}});
        while (q.next())
            if (wantedCustomers.contains(q.value(0).toInt()))
                customers.insert(q.value(0).toInt(), q.value(1).toString());
    }
    if (wantGroups) {
        QSqlQuery q = db.exec(DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI"));
        while (q.next())
            groups.insert(q.value(0).toInt(), q.value(1).toString());
    }

    // every target computed first, then all stored in one transaction: a target that cannot
    // be written leaves every one as it was
    ClassTargets store(dm_, run_);
    // The figures are read by the same index as the chosen targets, so both lists must keep the
    // same order and length.
    const QList<TargetRealised> figures = store.ScanTargetsRealised(chosen);
    QList<std::pair<int, TargetRealised>> realised;
    realised.reserve(chosen.size());
    QList<ProgrammingRow> rows;
    for (qsizetype k = 0; k < chosen.size(); ++k) {
        const ClassTarget& t = chosen.at(k);
        const TargetRealised& r = figures.at(k);
        // Added before the test below: a target that was not counted is still stored, though it
        // gives no row.
        realised.append({t.id, r});
        if (step)
            step();
        if (!r.counted)
            continue;
        ProgrammingRow row;
        // Numbered in the order of the targets, before the sort, so the numbers need not rise down
        // the finished list.
        row.id = int(rows.size()) + 1;
        row.target = t;
        row.realised = r;
        row.nomeRep = f.companyName.left(20);
        // The cut to 20 characters applies to the fallback text too, which comes out as "NÃO
        // ENCONTREI A CLAS".
        row.descricaoCla = classes.value(t.codCla, QStringLiteral("NÃO ENCONTREI A CLASSE")).left(20);
        if (t.codCli)
            row.nomCliGru = customers.value(t.codCli, QStringLiteral("NÃO ECONTREI O NOME DO CLIENTE")).left(20);
        else
            row.nomCliGru = groups.value(t.codGru).left(20);
        rows << row;
    }
    try {
        store.storeRealised(realised);
    } catch (const DbError& e) {
        // Thrown on with the store's own message, so no rows are returned when the figures could
        // not be written.
        throw DbError(loggedDetail(kStoreFailed, e.display()));
    }
    // Compares the names as already cut; those equal in their first 20 characters keep the order
    // of the targets because the sort is stable.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ProgrammingRow& a, const ProgrammingRow& b) { return TextOrder::less(a.nomCliGru, b.nomCliGru); });
    return rows;
}

} // namespace reports::quotas
