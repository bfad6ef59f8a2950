#include "reports/quotas/class_programming.h"

#include "data/dm_tab.h"
#include "data/db_error.h"
#include "data/shared_query.h"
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
    for (const ClassTarget& t : ClassTargets(dm_).list(company))
        if (!markedOnly || t.sel == marked())
            out << t;
    return out;
}

QList<ClassTarget> ClassProgramming::applyFilter(const ProgrammingFilters& f)
{
    const QList<ClassTarget> all = ClassTargets(dm_).list(f.company);
    TxGuard tx(dm_.KalmetQuibTransFB());
    Sql::exec(tx.db(), QStringLiteral("update COTACLASSE set SEL = ' ' where CODREP = :Rep"), {{QStringLiteral(":Rep"), f.company}});
    for (const ClassTarget& t : all)
        if (passes(t, f))
            Sql::exec(tx.db(), QStringLiteral("update COTACLASSE set SEL = 'X' where ID = :ID"), {{QStringLiteral(":ID"), t.id}});
    tx.commit();
    return targets(f.company, true);
}

QList<ClassTarget> ClassProgramming::clearMarks(int company)
{
    Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("update COTACLASSE set SEL = ' ' where CODREP = :Rep"),
              {{QStringLiteral(":Rep"), company}});
    return targets(company, false);
}

void ClassProgramming::toggle(int id)
{
    Sql::exec(dm_.KalmetQuibTransFB(),
              QStringLiteral("update COTACLASSE set SEL = case when SEL = 'X' then cast('' as varchar(1)) else cast('X' as varchar(1)) end where ID = :ID"),
              {{QStringLiteral(":ID"), id}});
}

QList<ProgrammingRow> ClassProgramming::FillClassProgrammingReport(const ProgrammingFilters& f, const std::function<void()>& step)
{
    // names once: the company's classes, the customers and the groups
    QHash<int, QString> classes, customers, groups;
    {
        QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("select CODIGO, DESCRICAO from CLASSE where REPRESENTADA = :Rep"),
                                {{QStringLiteral(":Rep"), f.company}});
        while (q.next())
            classes.insert(q.value(0).toInt(), q.value(1).toString());
    }
    const QList<ClassTarget> chosen = targets(f.company, true);
    QSet<int> wantedCustomers, wantedGroups;
    for (const ClassTarget& t : chosen) {
        if (t.codCli)
            wantedCustomers.insert(t.codCli);
        else
            wantedGroups.insert(t.codGru);
    }
    if (!wantedCustomers.isEmpty()) {
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select CODIGO, NOME from CLIENTE"));
        while (q.next())
            if (wantedCustomers.contains(q.value(0).toInt()))
                customers.insert(q.value(0).toInt(), q.value(1).toString());
    }
    if (!wantedGroups.isEmpty()) {
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select CODIGO, DESCRICAO from GRUCLI"));
        while (q.next())
            groups.insert(q.value(0).toInt(), q.value(1).toString());
    }

    // every target computed first, then all stored in one transaction: a target that cannot
    // be written leaves every one as it was
    ClassTargets store(dm_);
    QList<std::pair<int, TargetRealised>> realised;
    QList<ProgrammingRow> rows;
    for (const ClassTarget& t : chosen) {
        if (!passes(t, f))
            continue;
        const TargetRealised r = store.ScanTargetRealised(t);
        realised.append({t.id, r});
        if (step)
            step();
        if (!r.counted)
            continue;
        ProgrammingRow row;
        row.id = int(rows.size()) + 1;
        row.target = t;
        row.realised = r;
        row.nomeRep = f.companyName.left(20);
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
        throw DbError(loggedDetail(kStoreFailed, e.display()));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ProgrammingRow& a, const ProgrammingRow& b) { return a.nomCliGru < b.nomCliGru; });
    return rows;
}

} // namespace reports::quotas
