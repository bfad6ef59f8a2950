#include "reports/commissions/rate_registry.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace RateRegistries {

const RateRegistryDescriptor& companySeller()
{
    static const RateRegistryDescriptor d{
        QStringLiteral("TRepForDet064"), QStringLiteral("Comissão por representada x vendedor - 064"),
        QStringLiteral("VENREPCOM"), {QStringLiteral("CODREP"), QStringLiteral("CODVEN")},
        QStringLiteral("PERCOM"), QStringLiteral("CONCOM"), {}, {}, {}, true, true, QStringLiteral("##0.00"),
        {QStringLiteral("Rep"), QStringLiteral("CodVen")},
        {QStringLiteral("Codigo da representada"), QStringLiteral("Codigo do Vendedor")},
        QStringLiteral("Per"), QStringLiteral("Percentual "), QStringLiteral("Grava"),
        {QStringLiteral("Cod.Rep"), QStringLiteral("Cod.Vend."), QStringLiteral("Per.Comussão")}};
    return d;
}

const RateRegistryDescriptor& customer()
{
    static const RateRegistryDescriptor d{
        QStringLiteral("TRepForDet080"), QStringLiteral("Comissão por representada x vendedor x cliente- 080"),
        QStringLiteral("VENREPCLI"), {QStringLiteral("CODREP"), QStringLiteral("CODVEN"), QStringLiteral("CODCLI")},
        QStringLiteral("PERCOM"), QStringLiteral("CONCOM"), {}, {}, {}, true, false, QStringLiteral("##0.00"),
        {QStringLiteral("Rep"), QStringLiteral("Ven"), QStringLiteral("Cli")},
        {QStringLiteral("Codigo da representada"), QStringLiteral("Codigo do Vendedor"), QStringLiteral("Codigo do Cliente")},
        QStringLiteral("Per"), QStringLiteral("Percentual "), QStringLiteral("BitBtn2"),
        {QStringLiteral("CODREP"), QStringLiteral("COD.VEN."), QStringLiteral("COD.CLI"), QStringLiteral("Per.Comussão")}};
    return d;
}

const RateRegistryDescriptor& taxes()
{
    static const RateRegistryDescriptor d{
        QStringLiteral("TRepForDet125"), QStringLiteral("Lançamento de impostos para a comissão- 125"),
        QStringLiteral("IMPREPVEN"), {QStringLiteral("CODREP"), QStringLiteral("CODVEN")},
        QStringLiteral("PERCENTUAL"), {}, QStringLiteral("DES"), QStringLiteral(".."), QStringLiteral("ID"),
        false, true, {},
        {QStringLiteral("CodRep"), QStringLiteral("CodVen")},
        {QStringLiteral("Cod Repres."), QStringLiteral("Cod.Ven")},
        QStringLiteral("PerImp"), QStringLiteral("Perc.Imposto"), QStringLiteral("GRAVA"),
        {QStringLiteral("CODREP"), QStringLiteral("CODVEN"), QStringLiteral("PERCENTUAL"), QStringLiteral("DES")}};
    return d;
}

} // namespace RateRegistries

std::optional<Money> RateRegistryStore::readPercent(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Money();
    return PostingNumbers::readField(text.trimmed());
}

QString RateRegistryStore::percentText(Money v)
{
    return PostingNumbers::formatted(v, PostingNumbers::kPercentPattern);
}

QString RateRegistryStore::selectSql(const QVariantMap& codes, QVariantMap& params) const
{
    QStringList cols = d_.codeColumns;
    cols << d_.percentColumn;
    if (!d_.flagColumn.isEmpty())
        cols << d_.flagColumn;
    if (!d_.textColumn.isEmpty())
        cols << d_.textColumn;
    if (!d_.idColumn.isEmpty())
        cols << d_.idColumn;
    QStringList where;
    for (const QString& c : d_.codeColumns) {
        if (!codes.contains(c))
            continue;
        where << c + QStringLiteral(" = :") + c;
        params.insert(u':' + c, codes.value(c).toInt());
    }
    QString sql = QStringLiteral("select ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" from ") + d_.table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by ") + (d_.idColumn.isEmpty() ? d_.codeColumns.join(QStringLiteral(", ")) : d_.idColumn);
    return sql;
}

RateRow RateRegistryStore::fromQuery(QSqlQuery& q) const
{
    RateRow r;
    for (const QString& c : d_.codeColumns)
        r.codes.insert(c, q.value(c).toInt());
    r.percent = Money::fromVariant(q.value(d_.percentColumn));
    if (!d_.flagColumn.isEmpty())
        r.flag = q.value(d_.flagColumn).toInt();
    if (!d_.textColumn.isEmpty())
        r.text = q.value(d_.textColumn).toString();
    if (!d_.idColumn.isEmpty())
        r.id = q.value(d_.idColumn).toInt();
    return r;
}

QList<RateRow> RateRegistryStore::rows(const QVariantMap& codes)
{
    QVariantMap params;
    const QString sql = selectSql(codes, params);
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), sql, params);
    QList<RateRow> out;
    while (q.next())
        out << fromQuery(q);
    return out;
}

std::optional<RateRow> RateRegistryStore::find(const QVariantMap& codes)
{
    const QList<RateRow> all = rows(codes);
    if (all.isEmpty())
        return std::nullopt;
    return all.last();
}

int RateRegistryStore::save(const RateRow& row)
{
    QVariantMap values;
    for (const QString& c : d_.codeColumns)
        values.insert(c, row.code(c));
    values.insert(d_.percentColumn, row.percent.toVariant());
    if (!d_.flagColumn.isEmpty())
        values.insert(d_.flagColumn, row.flag == 1 ? 1 : 0);
    if (!d_.textColumn.isEmpty())
        values.insert(d_.textColumn, row.text.isEmpty() ? d_.emptyText : row.text);

    auto bound = [](const QVariantMap& v) {
        QVariantMap p;
        for (auto it = v.cbegin(); it != v.cend(); ++it)
            p.insert(u':' + it.key(), it.value());
        return p;
    };

    if (d_.idColumn.isEmpty()) {
        const QStringList cols = values.keys();
        QStringList names;
        for (const QString& c : cols)
            names << u':' + c;
        const QString sql = QStringLiteral("update or insert into ") + d_.table + QStringLiteral(" (") +
                            cols.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                            names.join(QStringLiteral(", ")) + QStringLiteral(") matching (") +
                            d_.codeColumns.join(QStringLiteral(", ")) + u')';
        Sql::exec(dm_.KalmetQuib(), sql, bound(values));
        return 0;
    }

    // The pair's last row is updated; without one the row takes the next number.
    QVariantMap pairParams;
    QStringList pairWhere;
    for (const QString& c : d_.codeColumns) {
        pairWhere << c + QStringLiteral(" = :") + c;
        pairParams.insert(u':' + c, row.code(c));
    }
    const QString lastOfPair = QStringLiteral("select max(") + d_.idColumn + QStringLiteral(") from ") + d_.table +
                               QStringLiteral(" where ") + pairWhere.join(QStringLiteral(" and "));
    int saved = 0;
    saveWithNextKey(dm_.KalmetQuib(), d_.table, d_.idColumn, [&](QSqlDatabase& db, int key) {
        const QVariant last = Sql::scalar(db, lastOfPair, pairParams);
        QVariantMap v = values;
        if (!last.isNull() && last.toInt() != 0) {
            QStringList sets;
            QVariantMap p = bound(v);
            for (auto it = v.cbegin(); it != v.cend(); ++it)
                if (!d_.codeColumns.contains(it.key()))
                    sets << it.key() + QStringLiteral(" = :") + it.key();
            p.insert(QStringLiteral(":KeyId"), last.toInt());
            Sql::exec(db, QStringLiteral("update ") + d_.table + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
                              QStringLiteral(" where ") + d_.idColumn + QStringLiteral(" = :KeyId"),
                      p);
            saved = last.toInt();
            return;
        }
        v.insert(d_.idColumn, key);
        Sql::exec(db, Sql::insertSql(d_.table, v.keys()), bound(v));
        saved = key;
    });
    return saved;
}

void RateRegistryStore::remove(const RateRow& row)
{
    QVariantMap p;
    QStringList where;
    if (!d_.idColumn.isEmpty()) {
        where << d_.idColumn + QStringLiteral(" = :") + d_.idColumn;
        p.insert(u':' + d_.idColumn, row.id);
    } else {
        for (const QString& c : d_.codeColumns) {
            where << c + QStringLiteral(" = :") + c;
            p.insert(u':' + c, row.code(c));
        }
    }
    Sql::exec(dm_.KalmetQuib(),
              QStringLiteral("delete from ") + d_.table + QStringLiteral(" where ") + where.join(QStringLiteral(" and ")), p);
}
