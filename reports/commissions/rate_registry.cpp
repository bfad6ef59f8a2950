/*
 * Keeps percentage rates in several tables through one store, each table described by a descriptor
 * of its names. An optional column left empty in the descriptor drops out of the select, the row
 * read and the values saved. The ID column decides more: with it, rows are numbered and the last
 * one of a set of codes counts; without it, the codes are the key. For an edit, `shownRow` records
 * what the fields displayed, and `save` compares that record with the typed values and the stored
 * row before it writes.
 */
#include "reports/commissions/rate_registry.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace RateRegistries {

// Has no ID column, so `save` finds the row by company and seller. The initializer is positional:
// the three empty entries after CONCOM are the text column, its empty text and the ID column. The
// object is built on the first call and shared from then on.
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

// Three codes make the key here, so a rate belongs to one customer of a company and seller. Giving
// `rows` just the first two codes lists all the customers of that pair.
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

// The one registry here with an ID and a text column, and without a flag. An empty DES is stored
// as "..", and a pair may own several rows, told apart by ID.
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

// A blank field counts as a zero rate, so `nullopt` is left to mean a text that could not be read.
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

// A code column missing from `codes` sets no condition: an empty map selects the whole table, and
// CODREP alone selects all rows of that company.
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
    // `find` takes the last row, so this order decides which one it gets: by ID that is the
    // highest number.
    sql += QStringLiteral(" order by ") + (d_.idColumn.isEmpty() ? d_.codeColumns.join(QStringLiteral(", ")) : d_.idColumn);
    return sql;
}

// Values are fetched by column name, so the order in `selectSql` is free, but both must test the
// same optional columns. A column the registry lacks leaves its field at the default of `RateRow`.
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

// With all the codes given, a numbered registry yields the row with the highest ID, the same one
// `save` updates.
std::optional<RateRow> RateRegistryStore::find(const QVariantMap& codes)
{
    const QList<RateRow> all = rows(codes);
    if (all.isEmpty())
        return std::nullopt;
    return all.last();
}

namespace {
// Beside the columns of the row shown: whether the codes had a row at all.
const QString kShownRowExisted = QStringLiteral("LINHA MOSTRADA");

QVariantMap bound(const QVariantMap& v)
{
    QVariantMap p;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        p.insert(u':' + it.key(), it.value());
    return p;
}

// The placeholders carry the plain column names, so the parameters of a where clause beside it
// need other names; hence `:Kq` and `:KeyId` in `save`.
QString setsOf(const QVariantMap& v)
{
    QStringList sets;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    return sets.join(QStringLiteral(", "));
}
}

// A null `shown` stands for codes without a row: percentage and flag zero, and the registry's
// empty text.
LoadedRow RateRegistryStore::shownRow(const QVariantMap& codes, const RateRow* shown) const
{
    // as the fields show it: what they save untouched
    StoredRow r;
    QVariantMap untouched;
    // Records a value both as displayed and as what the field would save untouched. The codes
    // below go only into `r`, since they identify the row and are not edited values.
    const auto put = [&](const QString& c, const QVariant& v) {
        r.set(c, v);
        untouched.insert(c, v);
    };
    for (const QString& c : d_.codeColumns)
        r.set(c, codes.value(c).toInt());
    put(d_.percentColumn, shown ? shown->percent.toVariant() : Money().toVariant());
    if (!d_.flagColumn.isEmpty())
        put(d_.flagColumn, shown ? shown->flag : 0);
    if (!d_.textColumn.isEmpty())
        put(d_.textColumn, shown ? shown->text : d_.emptyText);
    // Tells a stored row with a zero rate from no row at all, which otherwise look the same in the
    // fields. `save` needs this to notice a deletion.
    r.set(kShownRowExisted, shown ? 1 : 0);
    return LoadedRow::fill(r, untouched);
}

// Brings the row to its stored form: a flag other than 1 becomes 0, and an empty text becomes
// `emptyText`, just as `shownRow` records it when there is no row.
QVariantMap RateRegistryStore::valuesOf(const RateRow& row) const
{
    QVariantMap values;
    values.insert(d_.percentColumn, row.percent.toVariant());
    if (!d_.flagColumn.isEmpty())
        values.insert(d_.flagColumn, row.flag == 1 ? 1 : 0);
    if (!d_.textColumn.isEmpty())
        values.insert(d_.textColumn, row.text.isEmpty() ? d_.emptyText : row.text);
    return values;
}

// Without a shown row all values overwrite the stored ones. With one, the shown, typed and stored
// versions are weighed together, and an empty result means nothing needs writing.
QVariantMap RateRegistryStore::changesOver(const QVariantMap& mine, const QVariantMap& now, LoadedRow* shown)
{
    return shown ? RowMerge::resolve(*shown, mine, now) : mine;
}

// Returns the ID of the row written, or 0 for a registry keyed by its codes. `shown` may be null,
// which skips the comparison, and may be changed here, so the caller should keep using it
// afterwards.
int RateRegistryStore::save(const RateRow& row, LoadedRow* shown)
{
    const QVariantMap values = valuesOf(row);
    QVariantMap codes;
    for (const QString& c : d_.codeColumns)
        codes.insert(c, row.code(c));
    // The codes may have been retyped since the row was shown. Comparing against another row's
    // values would be meaningless, so the record starts again as blank for these codes.
    if (shown && !shown->isRow(codes))
        *shown = shownRow(codes, nullptr); // nothing was shown of these codes
    const bool shownExisted = shown && shown->value(kShownRowExisted).toInt() == 1;
    // Reached only when `shownExisted` holds, so `shown` is not null. The record is blanked before
    // the throw, so that saving again with it inserts the codes as a new row instead of reporting
    // the deletion once more.
    const auto gone = [&] {
        *shown = shownRow(codes, nullptr);
        throw RecordGoneElsewhere();
    };

    if (d_.idColumn.isEmpty()) {
        // Keyed by the codes: the stored row is read with a lock and written against the shown
        // one; a pair another workstation added meanwhile clashes on the key and is read next.
        for (int attempt = 0;; ++attempt) {
            // Each attempt has its own transaction, so the one that ended in a key clash is over
            // before the row is read again.
            TxGuard tx(dm_.KalmetQuib());
            const std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), d_.table, codes, values.keys());
            if (now) {
                const QVariantMap write = changesOver(values, *now, shown);
                if (!write.isEmpty()) {
                    // The new values and the codes searched for are bound under different names,
                    // `:PERCOM` and `:KqCODREP` for instance.
                    QVariantMap p = bound(write);
                    QStringList where;
                    for (const QString& c : d_.codeColumns) {
                        where << c + QStringLiteral(" = :Kq") + c;
                        p.insert(QStringLiteral(":Kq") + c, row.code(c));
                    }
                    Sql::exec(tx.db(),
                              QStringLiteral("update ") + d_.table + QStringLiteral(" set ") + setsOf(write) +
                                  QStringLiteral(" where ") + where.join(QStringLiteral(" and ")),
                              p);
                }
                // Commits even when there was nothing to write, which ends the transaction holding
                // the row's lock.
                tx.commit();
                return 0;
            }
            // The row was there when shown and is missing now, so it is reported as deleted and
            // not silently created again.
            if (shownExisted)
                gone();
            QVariantMap all = values;
            all.insert(codes);
            try {
                Sql::exec(tx.db(), Sql::insertSql(d_.table, all.keys()), bound(all));
                tx.commit();
                return 0;
            } catch (const DbError& e) {
                // A clash on the first attempt goes round once more, where the other workstation's
                // row is found and merged as an update. A second clash, or any other error, goes
                // to the caller, so the loop runs twice at most.
                if (!isKeyClash(e) || attempt > 0)
                    throw;
            }
        }
    }

    // The pair's last row is updated; without one the row takes the next number.
    QVariantMap pairParams;
    QStringList pairWhere;
    for (const QString& c : d_.codeColumns) {
        pairWhere << c + QStringLiteral(" = :") + c;
        pairParams.insert(u':' + c, row.code(c));
    }
    // `max` over no rows gives null, which leads to the insert. With rows 4 and 9 for the same
    // codes it gives 9, and row 4 is left alone.
    const QString lastOfPair = QStringLiteral("select max(") + d_.idColumn + QStringLiteral(") from ") + d_.table +
                               QStringLiteral(" where ") + pairWhere.join(QStringLiteral(" and "));
    int saved = 0;
    // `key` is used only when a row is inserted; an update keeps the number the row has.
    saveWithNextKey(dm_.KalmetQuib(), d_.table, d_.idColumn, [&](QSqlDatabase& db, int key) {
        const QVariant last = Sql::scalar(db, lastOfPair, pairParams);
        if (!last.isNull() && last.toInt() != 0) {
            const QVariantMap id{{d_.idColumn, last.toInt()}};
            // The number alone was read above; this reads the values under a lock, so the merge
            // works on what is stored at this moment.
            const std::optional<QVariantMap> now = RowMerge::lockRow(db, d_.table, id, values.keys());
            if (!now)
                throw RecordGoneElsewhere(); // deleted between the two reads
            const QVariantMap write = changesOver(values, *now, shown);
            if (!write.isEmpty()) {
                QVariantMap p = bound(write);
                p.insert(QStringLiteral(":KeyId"), last.toInt());
                Sql::exec(db,
                          QStringLiteral("update ") + d_.table + QStringLiteral(" set ") + setsOf(write) +
                              QStringLiteral(" where ") + d_.idColumn + QStringLiteral(" = :KeyId"),
                          p);
            }
            // The existing ID is returned even when the merge found nothing to write.
            saved = last.toInt();
            return;
        }
        if (shownExisted)
            gone();
        // The codes and the new number join the values only for an insert; the update above never
        // rewrites them.
        QVariantMap v = values;
        v.insert(codes);
        v.insert(d_.idColumn, key);
        Sql::exec(db, Sql::insertSql(d_.table, v.keys()), bound(v));
        saved = key;
    });
    return saved;
}

// With an ID column `row.id` must come from a row that was read, and just that row goes: deleting
// 9 of rows 4 and 9 makes 4 the one `find` returns. Otherwise all the codes together pick the row.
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

QVariant RateRegistries::codeName(TDMTab& dm, const QString& column, int code)
{
    struct Registry {
        DbId db;
        QString table;
    };
    // CODREP and CODVEN are looked up in the transfer database. Any other column name falls
    // through to CLIENTE in the main one, so a new kind of code needs its own branch here.
    const Registry reg = column == QLatin1String("CODREP")   ? Registry{DbId::Trans, QStringLiteral("REPRES")}
                         : column == QLatin1String("CODVEN") ? Registry{DbId::Trans, QStringLiteral("VENDEDOR")}
                                                             : Registry{DbId::Main, QStringLiteral("CLIENTE")};
    return Sql::scalar(dm.db(reg.db), QStringLiteral("select NOME from ") + reg.table + QStringLiteral(" where CODIGO = :C"),
                       {{QStringLiteral(":C"), code}});
}
