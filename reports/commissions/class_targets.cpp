#include "reports/commissions/class_targets.h"
#include "reports/commissions/commission_reads.h"
#include "reports/exact_sums.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "platform/text/cp1252.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace {

const QString kTargetColumns = QStringLiteral(
    "ID, CODREP, CODCLA, CODCLI, CODGRU, DATAINICIAL, DATAFINAL, QTDMET, VALMET, QTDMETREAL, VALMETREAL, PERQTDMET,"
    " PERVALMET, SEL, OBS");

Money percentOf(Money real, Money target)
{
    try {
        return PostingNumbers::productQuotient(real, Money::fromInt(100), target).value_or(Money());
    } catch (const std::overflow_error&) {
        return Money();
    }
}

} // namespace

QList<ClassTarget> ClassTargets::select(const QString& where, const QVariantMap& params)
{
    QSqlQuery q = CommissionReads(dm_, run_).exec(DbId::Trans, QStringLiteral("select ") + kTargetColumns + QStringLiteral(" from COTACLASSE") + where, params);
    QList<ClassTarget> out;
    while (q.next()) {
        ClassTarget t;
        t.id = q.value(0).toInt();
        t.codRep = q.value(1).toInt();
        t.codCla = q.value(2).toInt();
        t.codCli = q.value(3).toInt();
        t.codGru = q.value(4).toInt();
        t.dataInicial = q.value(5).toDate();
        t.dataFinal = q.value(6).toDate();
        t.qtdMet = Money::fromVariant(q.value(7));
        t.valMet = Money::fromVariant(q.value(8));
        t.qtdMetReal = Money::fromVariant(q.value(9));
        t.valMetReal = Money::fromVariant(q.value(10));
        t.perQtdMet = Money::fromVariant(q.value(11));
        t.perValMet = Money::fromVariant(q.value(12));
        t.sel = q.value(13).toString();
        t.obs = cp1252::decode(q.value(14).toByteArray());
        out << t;
    }
    return out;
}

namespace {
// The columns a target's save takes from the window's fields.
QVariantMap typedColumns(const ClassTarget& t)
{
    return {{QStringLiteral("CODREP"), t.codRep},
            {QStringLiteral("CODCLA"), t.codCla},
            {QStringLiteral("CODCLI"), t.codCli},
            {QStringLiteral("CODGRU"), t.codGru},
            {QStringLiteral("DATAINICIAL"), t.dataInicial},
            {QStringLiteral("DATAFINAL"), t.dataFinal},
            {QStringLiteral("QTDMET"), t.qtdMet.toVariant()},
            {QStringLiteral("VALMET"), t.valMet.toVariant()},
            {QStringLiteral("OBS"), cp1252::encode(t.obs)}};
}

// A saved target is measured again: its realised columns start over.
const QVariantMap kMeasuredAfresh{{QStringLiteral("QTDMETREAL"), 0.0},
                                  {QStringLiteral("VALMETREAL"), 0.0},
                                  {QStringLiteral("PERQTDMET"), 0.0},
                                  {QStringLiteral("PERVALMET"), 0.0},
                                  {QStringLiteral("SEL"), QStringLiteral(" ")}};
}

LoadedRow ClassTargets::shownRow(const ClassTarget& t)
{
    // as its fields show it: what they save untouched
    QVariantMap v = typedColumns(t);
    v.insert(QStringLiteral("ID"), t.id);
    return LoadedRow::fill(StoredRow::of(v), typedColumns(t));
}

int ClassTargets::save(const ClassTarget& t, int altera, LoadedRow* shown)
{
    QVariantMap p = typedColumns(t);
    p.insert(kMeasuredAfresh);
    if (altera != 0) {
        const QVariantMap key{{QStringLiteral("ID"), altera}};
        TxGuard tx(dm_.KalmetQuibTransFB());
        QVariantMap write = p;
        if (shown && shown->isRow(key)) {
            write = RowMerge::changes(tx.db(), QStringLiteral("COTACLASSE"), key, typedColumns(t), *shown);
            write.insert(kMeasuredAfresh);
        }
        QStringList sets;
        for (auto it = write.cbegin(); it != write.cend(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        write.insert(QStringLiteral("KqId"), altera);
        Sql::exec(tx.db(), QStringLiteral("update COTACLASSE set %1 where ID = :KqId").arg(sets.join(QStringLiteral(", "))), write);
        tx.commit();
        return altera;
    }
    return saveWithNextKey(dm_.KalmetQuibTransFB(), QStringLiteral("COTACLASSE"), QStringLiteral("ID"),
                           [&](QSqlDatabase& db, int key) {
                               QVariantMap v;
                               for (auto it = p.cbegin(); it != p.cend(); ++it)
                                   v.insert(u':' + it.key(), it.value());
                               v.insert(QStringLiteral(":ID"), key);
                               QStringList cols = kTargetColumns.split(QStringLiteral(", "));
                               Sql::exec(db, Sql::insertSql(QStringLiteral("COTACLASSE"), cols), v);
                           });
}

void ClassTargets::remove(int id)
{
    Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("delete from COTACLASSE where ID = :ID"), {{QStringLiteral(":ID"), id}});
}

std::optional<ClassTarget> ClassTargets::byId(int id)
{
    const auto l = select(QStringLiteral(" where ID = :ID"), {{QStringLiteral(":ID"), id}});
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

QList<ClassTarget> ClassTargets::list(int company, std::optional<int> cls)
{
    QString where = QStringLiteral(" where CODREP = :Rep");
    QVariantMap p{{QStringLiteral(":Rep"), company}};
    if (cls) {
        where += QStringLiteral(" and CODCLA = :Cla");
        p.insert(QStringLiteral(":Cla"), *cls);
    }
    return select(where + QStringLiteral(" order by DATAINICIAL, ID"), p);
}

QList<ClassTarget> ClassTargets::listByStart(int company, const QDate& from, const QDate& to, int customer, int group)
{
    QString where = QStringLiteral(" where CODREP = :Rep and DATAINICIAL between :De and :Ate");
    QVariantMap p{{QStringLiteral(":Rep"), company}, {QStringLiteral(":De"), from}, {QStringLiteral(":Ate"), to}};
    if (group != 0) {
        where += QStringLiteral(" and CODGRU = :Gru");
        p.insert(QStringLiteral(":Gru"), group);
    }
    if (customer != 0) {
        where += QStringLiteral(" and CODCLI = :Cli");
        p.insert(QStringLiteral(":Cli"), customer);
    }
    return select(where + QStringLiteral(" order by DATAINICIAL, ID"), p);
}

TargetRealised ClassTargets::realisedAgainst(Money qtd, Money val, Money qtdMet, Money valMet)
{
    TargetRealised r;
    if (!qtdMet.isZero()) {
        r.qtd = qtd;
        r.perQtd = percentOf(qtd, qtdMet);
    }
    if (!valMet.isZero()) {
        r.val = val;
        r.perVal = percentOf(val, valMet);
    }
    return r;
}

TargetRealised ClassTargets::ScanTargetRealised(const ClassTarget& t)
{
    return ScanTargetsRealised({t}).constFirst();
}

QList<TargetRealised> ClassTargets::ScanTargetsRealised(const QList<ClassTarget>& targets)
{
    struct Sums {
        Money qtd, val;
        bool counted = false;
    };
    QList<Sums> sums(targets.size());
    const CommissionReads db(dm_, run_);
    QMap<int, QList<qsizetype>> byCompany;
    for (qsizetype k = 0; k < targets.size(); ++k)
        // a target without both dates matches no order
        if (targets.at(k).dataInicial.isValid() && targets.at(k).dataFinal.isValid())
            byCompany[targets.at(k).codRep] << k;
    for (auto company = byCompany.cbegin(); company != byCompany.cend(); ++company) {
        const int rep = company.key();
        const QList<qsizetype>& mine = company.value();
        // the classes of each factory code of the company (a code may sit in several)
        QHash<QString, QList<int>> classesOf;
        {
            QSqlQuery q = db.exec(DbId::Trans, QStringLiteral("select COD_DA_FABRICA, COD_CLASSE from PRODUTO where COD_LINHA = :Rep"),
                                  {{QStringLiteral(":Rep"), rep}});
            while (q.next()) {
                QList<int>& classes = classesOf[q.value(0).toString()];
                if (const int c = q.value(1).toInt(); !classes.contains(c))
                    classes << c;
            }
        }
        if (classesOf.isEmpty())
            continue;
        // the targets by whom they measure: one customer, one group, or every customer
        QHash<int, QList<qsizetype>> byCustomer, byGroup;
        QList<qsizetype> everyone;
        QDate from = targets.at(mine.first()).dataInicial, to = targets.at(mine.first()).dataFinal;
        bool groups = false;
        QSet<int> customers, groupCodes;
        for (qsizetype k : mine) {
            const ClassTarget& t = targets.at(k);
            from = std::min(from, t.dataInicial);
            to = std::max(to, t.dataFinal);
            groups = groups || t.codGru != 0;
            customers.insert(t.codCli);
            groupCodes.insert(t.codGru);
            if (t.codCli != 0)
                byCustomer[t.codCli] << k;
            else if (t.codGru != 0)
                byGroup[t.codGru] << k;
            else
                everyone << k;
        }
        // one period for every target (the marks of one period): the orders' days need no grouping
        const bool oneSpan = std::all_of(mine.cbegin(), mine.cend(), [&](qsizetype k) {
            return targets.at(k).dataInicial == from && targets.at(k).dataFinal == to;
        });
        QString extra; // the group and the day, after the sums, where they are needed
        if (groups)
            extra += QStringLiteral(", L.CODGRU");
        if (!oneSpan)
            extra += QStringLiteral(", C.DATAPEDIDO");
        const int groupColumn = 4, dateColumn = groups ? 5 : 4;
        QString sql = QStringLiteral("select C.CODIGOCLIENTE, I.PRODUTO, %1, %2%3 from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO")
                          .arg(reports::exactSum(QStringLiteral("I.QTDTOTAL")), reports::exactSum(QStringLiteral("I.PRECOTOTAL")), extra);
        if (groups)
            sql += QStringLiteral(" left join CLIENTE L on L.CODIGO = C.CODIGOCLIENTE");
        sql += QStringLiteral(" where C.CODIGOFORNECEDOR = :Rep and C.DATAPEDIDO between :De and :Ate"
                              " and coalesce(C.BORDERO, 0) <= 2");
        QVariantMap p{{QStringLiteral(":Rep"), rep}, {QStringLiteral(":De"), from}, {QStringLiteral(":Ate"), to}};
        // one customer or one group for every target (a single target's scan): read only theirs
        if (customers.size() == 1 && *customers.cbegin() != 0) {
            sql += QStringLiteral(" and C.CODIGOCLIENTE = :Cli");
            p.insert(QStringLiteral(":Cli"), *customers.cbegin());
        } else if (!customers.contains(0)) {
            // every target names its customer: only their span of codes is read
            const auto [lo, hi] = std::minmax_element(customers.cbegin(), customers.cend());
            sql += QStringLiteral(" and C.CODIGOCLIENTE between :CliDe and :CliAte");
            p.insert(QStringLiteral(":CliDe"), *lo);
            p.insert(QStringLiteral(":CliAte"), *hi);
        }
        if (groupCodes.size() == 1 && *groupCodes.cbegin() != 0) {
            sql += QStringLiteral(" and L.CODGRU = :Gru");
            p.insert(QStringLiteral(":Gru"), *groupCodes.cbegin());
        }
        sql += QStringLiteral(" group by C.CODIGOCLIENTE, I.PRODUTO") + extra;
        QSqlQuery q = db.exec(DbId::Main, sql, p);
        const auto add = [&](const QList<qsizetype>& candidates, const QDate& date, int group, const QList<int>& classes,
                             Money qtd, Money val) {
            for (qsizetype k : candidates) {
                const ClassTarget& t = targets.at(k);
                if (date < t.dataInicial || date > t.dataFinal)
                    continue;
                if (t.codGru != 0 && group != t.codGru)
                    continue;
                if (t.codCla != 0 && !classes.contains(t.codCla))
                    continue;
                Sums& s = sums[k];
                s.counted = true;
                s.qtd += qtd;
                s.val += val;
            }
        };
        while (q.next()) {
            const auto classes = classesOf.constFind(q.value(1).toString());
            if (classes == classesOf.cend())
                continue;
            const int customer = q.value(0).toInt();
            const Money qtd = Money::fromVariant(q.value(2)), val = Money::fromVariant(q.value(3));
            const int group = groups ? q.value(groupColumn).toInt() : 0;
            const QDate date = oneSpan ? from : q.value(dateColumn).toDate();
            if (const auto c = byCustomer.constFind(customer); c != byCustomer.cend())
                add(*c, date, group, *classes, qtd, val);
            if (const auto g = byGroup.constFind(group); group != 0 && g != byGroup.cend())
                add(*g, date, group, *classes, qtd, val);
            add(everyone, date, group, *classes, qtd, val);
        }
    }
    QList<TargetRealised> out;
    out.reserve(targets.size());
    for (qsizetype k = 0; k < targets.size(); ++k) {
        TargetRealised r = realisedAgainst(sums.at(k).qtd, sums.at(k).val, targets.at(k).qtdMet, targets.at(k).valMet);
        r.counted = sums.at(k).counted;
        out << r;
    }
    return out;
}

void ClassTargets::storeRealised(const QList<std::pair<int, TargetRealised>>& realised)
{
    if (realised.isEmpty())
        return;
    // each target's own figures: one statement, run once per target, in one transaction
    TxGuard tx(dm_.KalmetQuibTransFB());
    const std::unique_ptr<Sql::Prepared> update = CommissionReads(dm_, run_).prepare(
        DbId::Trans, QStringLiteral("update COTACLASSE set QTDMETREAL = ?, VALMETREAL = ?, PERQTDMET = ?, PERVALMET = ? where ID = ?"));
    for (const auto& [id, r] : realised)
        update->run({r.qtd.toVariant(), r.val.toVariant(), r.perQtd.toVariant(), r.perVal.toVariant(), id});
    tx.commit();
}

void ClassTargets::storeRealised(int id, const TargetRealised& r)
{
    Sql::exec(dm_.KalmetQuibTransFB(),
              QStringLiteral("update COTACLASSE set QTDMETREAL = :Q, VALMETREAL = :V, PERQTDMET = :PQ, PERVALMET = :PV"
                             " where ID = :ID"),
              {{QStringLiteral(":Q"), r.qtd.toVariant()},
               {QStringLiteral(":V"), r.val.toVariant()},
               {QStringLiteral(":PQ"), r.perQtd.toVariant()},
               {QStringLiteral(":PV"), r.perVal.toVariant()},
               {QStringLiteral(":ID"), id}});
}

QVariant ClassTargets::nameOf(TDMTab& dm, Name which, int code, int company)
{
    const QVariantMap c{{QStringLiteral(":C"), code}};
    switch (which) {
    case Name::Company:
        return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select NOME from REPRES where CODIGO = :C"), c);
    case Name::Class:
        return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select DESCRICAO from CLASSE where CODIGO = :C and REPRESENTADA = :Rep"),
                           {{QStringLiteral(":C"), code}, {QStringLiteral(":Rep"), company}});
    case Name::Customer:
        return Sql::scalar(dm.db(DbId::Main), QStringLiteral("select NOME from CLIENTE where CODIGO = :C"), c);
    case Name::Group:
        return Sql::scalar(dm.db(DbId::Main), QStringLiteral("select DESCRICAO from GRUCLI where CODIGO = :C"), c);
    }
    return {};
}
