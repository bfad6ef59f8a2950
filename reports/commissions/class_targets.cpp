#include "reports/commissions/class_targets.h"
#include "reports/exact_sums.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "platform/text/cp1252.h"

#include <QSet>
#include <QSqlQuery>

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
    QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), QStringLiteral("select ") + kTargetColumns + QStringLiteral(" from COTACLASSE") + where, params);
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

int ClassTargets::save(const ClassTarget& t, int altera)
{
    QVariantMap p{{QStringLiteral(":CODREP"), t.codRep},
                  {QStringLiteral(":CODCLA"), t.codCla},
                  {QStringLiteral(":CODCLI"), t.codCli},
                  {QStringLiteral(":CODGRU"), t.codGru},
                  {QStringLiteral(":DATAINICIAL"), t.dataInicial},
                  {QStringLiteral(":DATAFINAL"), t.dataFinal},
                  {QStringLiteral(":QTDMET"), t.qtdMet.toVariant()},
                  {QStringLiteral(":VALMET"), t.valMet.toVariant()},
                  {QStringLiteral(":QTDMETREAL"), 0.0},
                  {QStringLiteral(":VALMETREAL"), 0.0},
                  {QStringLiteral(":PERQTDMET"), 0.0},
                  {QStringLiteral(":PERVALMET"), 0.0},
                  {QStringLiteral(":SEL"), QStringLiteral(" ")},
                  {QStringLiteral(":OBS"), cp1252::encode(t.obs)}};
    if (altera != 0) {
        p.insert(QStringLiteral(":ID"), altera);
        Sql::exec(dm_.KalmetQuibTransFB(),
                  QStringLiteral("update COTACLASSE set CODREP = :CODREP, CODCLA = :CODCLA, CODCLI = :CODCLI, CODGRU = :CODGRU,"
                                 " DATAINICIAL = :DATAINICIAL, DATAFINAL = :DATAFINAL, QTDMET = :QTDMET, VALMET = :VALMET,"
                                 " QTDMETREAL = :QTDMETREAL, VALMETREAL = :VALMETREAL, PERQTDMET = :PERQTDMET,"
                                 " PERVALMET = :PERVALMET, SEL = :SEL, OBS = :OBS where ID = :ID"),
                  p);
        return altera;
    }
    return saveWithNextKey(dm_.KalmetQuibTransFB(), QStringLiteral("COTACLASSE"), QStringLiteral("ID"),
                           [&](QSqlDatabase& db, int key) {
                               QVariantMap v = p;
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
    // the company's factory codes of the class (every class for class 0)
    QSet<QString> codes;
    {
        QString sql = QStringLiteral("select distinct COD_DA_FABRICA from PRODUTO where COD_LINHA = :Rep");
        QVariantMap p{{QStringLiteral(":Rep"), t.codRep}};
        if (t.codCla != 0) {
            sql += QStringLiteral(" and COD_CLASSE = :Cla");
            p.insert(QStringLiteral(":Cla"), t.codCla);
        }
        QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), sql, p);
        while (q.next())
            codes.insert(q.value(0).toString());
    }
    Money qtd, val;
    bool counted = false;
    if (!codes.isEmpty()) {
        QString sql = QStringLiteral("select I.PRODUTO, %1, %2 from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO")
                          .arg(reports::exactSum(QStringLiteral("I.QTDTOTAL")), reports::exactSum(QStringLiteral("I.PRECOTOTAL")));
        if (t.codGru != 0)
            sql += QStringLiteral(" join CLIENTE L on L.CODIGO = C.CODIGOCLIENTE and L.CODGRU = :Gru");
        sql += QStringLiteral(" where C.CODIGOFORNECEDOR = :Rep and C.DATAPEDIDO between :De and :Ate"
                              " and coalesce(C.BORDERO, 0) <= 2");
        QVariantMap p{{QStringLiteral(":Rep"), t.codRep}, {QStringLiteral(":De"), t.dataInicial}, {QStringLiteral(":Ate"), t.dataFinal}};
        if (t.codGru != 0)
            p.insert(QStringLiteral(":Gru"), t.codGru);
        if (t.codCli != 0) {
            sql += QStringLiteral(" and C.CODIGOCLIENTE = :Cli");
            p.insert(QStringLiteral(":Cli"), t.codCli);
        }
        sql += QStringLiteral(" group by I.PRODUTO");
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(), sql, p);
        while (q.next()) {
            if (!codes.contains(q.value(0).toString()))
                continue;
            counted = true;
            qtd += Money::fromVariant(q.value(1));
            val += Money::fromVariant(q.value(2));
        }
    }
    TargetRealised r = realisedAgainst(qtd, val, t.qtdMet, t.valMet);
    r.counted = counted;
    return r;
}

void ClassTargets::storeRealised(const QList<std::pair<int, TargetRealised>>& realised)
{
    TxGuard tx(dm_.KalmetQuibTransFB());
    Sql::Prepared update(tx.db(), QStringLiteral("update COTACLASSE set QTDMETREAL = ?, VALMETREAL = ?, PERQTDMET = ?,"
                                                 " PERVALMET = ? where ID = ?"));
    for (const auto& [id, r] : realised)
        update.run({r.qtd.toVariant(), r.val.toVariant(), r.perQtd.toVariant(), r.perVal.toVariant(), id});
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
