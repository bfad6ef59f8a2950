/*
 * Builds and runs the SQL for quota rows in COTREA or COTREAVEN, as `table_` chooses. `scopeWhere`
 * writes the condition for reading, for the delete that opens a launch and for `removeAll`, so a
 * launch replaces the same rows that `rows` returns for its scope. Both launches delete and insert
 * inside one `saveWithNextKey` callback and number their rows upwards from the key it hands them.
 * `update` and `remove` work on one row by ID, and `update` can first merge the edit with what is
 * stored now.
 */
#include "reports/commissions/quota_year.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "ui/row_merge.h"

#include <QSqlQuery>

// "33,33" is read as 33.33 and gives 0.3333. An unreadable text stays apart from a typed zero,
// because a zero fraction is a valid share that launches rows with zero quotas.
std::optional<Money> QuotaYear::sellerFraction(const QString& typed)
{
    const std::optional<Money> percent = PostingNumbers::readField(typed);
    if (!percent)
        return std::nullopt;
    return PostingNumbers::quotientOrZero(*percent, Money::fromInt(100));
}

Money QuotaYear::scaled(Money companyFigure, Money fraction) { return PostingNumbers::product(companyFigure, fraction); }

// Adds each placeholder to the text and its value to `p` side by side, so the two must be changed
// together. The collection counts only along with the year: with `wholeYear` false, `s.year` and
// `s.collection` are both ignored.
QString QuotaYear::scopeWhere(const QuotaScope& s, bool wholeYear, QVariantMap& p) const
{
    QString where = QStringLiteral(" where REPRES = :Rep");
    p.insert(QStringLiteral(":Rep"), s.company);
    if (table_ == Table::Seller) {
        where += QStringLiteral(" and VEN = :Ven");
        p.insert(QStringLiteral(":Ven"), s.seller);
    }
    // A row belongs to the year its DATAINICIAL falls in, both ends included; DATAFINAL plays no
    // part.
    if (wholeYear) {
        where += QStringLiteral(" and DATAINICIAL between :De and :Ate");
        p.insert(QStringLiteral(":De"), QDate(s.year, 1, 1));
        p.insert(QStringLiteral(":Ate"), QDate(s.year, 12, 31));
        if (!s.collection.isEmpty()) {
            where += QStringLiteral(" and COLECAO = :Col");
            p.insert(QStringLiteral(":Col"), s.collection);
        }
    }
    return where;
}

QList<QuotaRow> QuotaYear::rows(const QuotaScope& s, bool wholeYear)
{
    QVariantMap p;
    const bool seller = table_ == Table::Seller;
    // COTREA is read without VEN, so a constant 0 fills that position. The column numbers below
    // then hold for both tables, and `ven` comes out as 0 for a company row.
    const QString sql = QStringLiteral("select ID, REPRES, %1 COLECAO, DATAINICIAL, DATAFINAL, COTAQTD, COTAVALOR from ")
                            .arg(seller ? QStringLiteral("VEN,") : QStringLiteral("0,")) +
                        tableName(table_) + scopeWhere(s, wholeYear, p) + QStringLiteral(" order by ID");
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), sql, p);
    QList<QuotaRow> out;
    while (q.next()) {
        QuotaRow r;
        r.id = q.value(0).toInt();
        r.repres = q.value(1).toInt();
        r.ven = q.value(2).toInt();
        // A null COLECAO leaves `colecao` unset, which keeps it distinct from a stored empty text.
        if (!q.value(3).isNull())
            r.colecao = q.value(3).toString();
        r.dataInicial = q.value(4).toDate();
        r.dataFinal = q.value(5).toDate();
        r.cotaQtd = Money::fromVariant(q.value(6));
        r.cotaValor = Money::fromVariant(q.value(7));
        out << r;
    }
    return out;
}

namespace {

// The columns a launch fills, without VEN, which `launchSellerYear` inserts at position 2.
// `rowParams` holds a value for each of these names, so a column added here needs one there too.
const QStringList kQuotaColumns{QStringLiteral("ID"), QStringLiteral("REPRES"), QStringLiteral("COLECAO"),
                           QStringLiteral("DATAINICIAL"), QStringLiteral("DATAFINAL"), QStringLiteral("COTAQTD"),
                           QStringLiteral("COTAVALOR"), QStringLiteral("COTAQTDREALIZADO"),
                           QStringLiteral("COTAVALORREALIZADO"), QStringLiteral("QTDFAT"), QStringLiteral("VALFAT"),
                           QStringLiteral("PERQTD"), QStringLiteral("PERVALOR")};

// `id` is passed apart from the row because the number is known only once the launch has its key;
// `r.id` is not used.
QVariantMap rowParams(const QuotaRow& r, int id, bool seller)
{
    QVariantMap p{{QStringLiteral(":ID"), id},
                  {QStringLiteral(":REPRES"), r.repres},
                  {QStringLiteral(":COLECAO"), r.colecao ? QVariant(*r.colecao) : QVariant(QMetaType(QMetaType::QString))},
                  {QStringLiteral(":DATAINICIAL"), r.dataInicial},
                  {QStringLiteral(":DATAFINAL"), r.dataFinal},
                  {QStringLiteral(":COTAQTD"), r.cotaQtd.toVariant()},
                  {QStringLiteral(":COTAVALOR"), r.cotaValor.toVariant()}};
    // The realized, invoiced and percentage figures start at zero with every launch. Since the old
    // rows are deleted, a relaunch doesn't carry their figures over.
    for (const char* zero : {"COTAQTDREALIZADO", "COTAVALORREALIZADO", "QTDFAT", "VALFAT", "PERQTD", "PERVALOR"})
        p.insert(u':' + QString::fromLatin1(zero), 0.0);
    // Bound only for COTREAVEN: the company's insert has no VEN column.
    if (seller)
        p.insert(QStringLiteral(":VEN"), r.ven);
    return p;
}

} // namespace

QList<int> QuotaYear::launchCompanyYear(const QuotaScope& s)
{
    QList<QuotaRow> months;
    for (int m = 1; m <= 12; ++m) {
        QuotaRow r;
        r.repres = s.company;
        r.colecao = s.collection;
        r.dataInicial = QDate(s.year, m, 1);
        // The last day follows the calendar: February ends on the 29th in 2024 and on the 28th in
        // 2023.
        r.dataFinal = QDate(s.year, m, lastDayOfMonth(m, s.year));
        months << r;
    }
    QList<int> ids;
    const QString table = tableName(table_);
    // The twelve months take consecutive IDs, so a key of 500 gives 500 to 511, January first.
    // Clearing `ids` at the start keeps numbers of an earlier run of the callback out of the
    // result.
    saveWithNextKey(dm_.KalmetQuib(), table, QStringLiteral("ID"), [&](QSqlDatabase& db, int key) {
        ids.clear();
        QVariantMap p;
        // With a collection given only its rows of the year go; without one the year's rows of all
        // the company's collections go.
        Sql::exec(db, QStringLiteral("delete from ") + table + scopeWhere(s, true, p), p);
        const QString insert = Sql::insertSql(table, kQuotaColumns);
        for (int i = 0; i < months.size(); ++i) {
            Sql::exec(db, insert, rowParams(months[i], key + i, false));
            ids << key + i;
        }
    });
    return ids;
}

// The seller's rows are deleted before the company's are read, so a company without rows for the
// year leaves the seller with none and the returned list is empty.
QList<int> QuotaYear::launchSellerYear(const QuotaScope& s, Money fraction)
{
    QuotaScope companyScope = s;
    companyScope.seller = 0;
    QList<int> ids;
    QStringList columns = kQuotaColumns;
    columns.insert(2, QStringLiteral("VEN"));
    const QString insert = Sql::insertSql(QStringLiteral("COTREAVEN"), columns);
    saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("COTREAVEN"), QStringLiteral("ID"), [&](QSqlDatabase& db, int key) {
        ids.clear();
        QVariantMap p;
        Sql::exec(db, QStringLiteral("delete from COTREAVEN") + scopeWhere(s, true, p), p);
        QVariantMap cp;
        // Serves only to build a condition without VEN. The select itself runs on `db`, the
        // connection the callback was given for its writes.
        QuotaYear company(dm_, Table::Company);
        const QString select = QStringLiteral("select ID, DATAINICIAL, DATAFINAL, COTAQTD, COTAVALOR from COTREA") +
                               company.scopeWhere(companyScope, true, cp) + QStringLiteral(" order by ID");
        QSqlQuery q = Sql::exec(db, select, cp);
        // The company's rows are gathered first and inserted after the query has been read
        // through; their order by ID also sets the order of the new IDs.
        QList<QuotaRow> copies;
        while (q.next()) {
            QuotaRow r;
            r.repres = s.company;
            r.ven = s.seller;
            if (!s.collection.isEmpty())
                r.colecao = s.collection;
            r.dataInicial = q.value(1).toDate();
            r.dataFinal = q.value(2).toDate();
            // A company quota of 1000 with a fraction of 0.3333 becomes 333.3. Each month is
            // scaled on its own.
            r.cotaQtd = scaled(Money::fromVariant(q.value(3)), fraction);
            r.cotaValor = scaled(Money::fromVariant(q.value(4)), fraction);
            copies << r;
        }
        for (int i = 0; i < copies.size(); ++i) {
            Sql::exec(db, insert, rowParams(copies[i], key + i, true));
            ids << key + i;
        }
    });
    return ids;
}

void QuotaYear::update(const QuotaRow& r, QuotaRow* shown)
{
    // The four columns a grid edit can write. ID, company, seller and collection are left as
    // stored.
    const auto columns = [](const QuotaRow& x) {
        return QVariantMap{{QStringLiteral("DATAINICIAL"), x.dataInicial},
                           {QStringLiteral("DATAFINAL"), x.dataFinal},
                           {QStringLiteral("COTAQTD"), x.cotaQtd.toVariant()},
                           {QStringLiteral("COTAVALOR"), x.cotaValor.toVariant()}};
    };
    const QVariantMap key{{QStringLiteral("ID"), r.id}};
    // The comparison with the stored row and the update share this transaction.
    TxGuard tx(dm_.KalmetQuib());
    QVariantMap write = columns(r);
    if (shown) {
        // the row as its fields show it: what they save untouched
        QVariantMap shownRow = columns(*shown);
        shownRow.insert(QStringLiteral("ID"), r.id);
        LoadedRow was = LoadedRow::fill(StoredRow::of(shownRow), columns(*shown));
        try {
            // Narrows `write` to what has to be stored: with 100 shown and 120 typed as the
            // quantity, and nothing else touched, only COTAQTD remains.
            write = RowMerge::changes(tx.db(), tableName(table_), key, write, was);
        } catch (const RecordChangedElsewhere&) {
            // On a clash `was` carries the stored values back; they are copied to `shown` before
            // the exception goes on to the caller.
            shown->dataInicial = was.value(QStringLiteral("DATAINICIAL")).toDate();
            shown->dataFinal = was.value(QStringLiteral("DATAFINAL")).toDate();
            shown->cotaQtd = Money::fromVariant(was.value(QStringLiteral("COTAQTD")));
            shown->cotaValor = Money::fromVariant(was.value(QStringLiteral("COTAVALOR")));
            throw;
        }
    }
    // An edit that changes nothing leaves `write` empty, and an update with no columns to set
    // would not be valid SQL.
    if (!write.isEmpty()) {
        QStringList sets;
        for (auto it = write.cbegin(); it != write.cend(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        write.insert(QStringLiteral("KqId"), r.id);
        Sql::exec(tx.db(),
                  QStringLiteral("update ") + tableName(table_) + QStringLiteral(" set ") + sets.join(QStringLiteral(", "))
                      + QStringLiteral(" where ID = :KqId"),
                  write);
    }
    tx.commit();
}

void QuotaYear::remove(int id)
{
    Sql::exec(dm_.KalmetQuib(), QStringLiteral("delete from ") + tableName(table_) + QStringLiteral(" where ID = :ID"),
              {{QStringLiteral(":ID"), id}});
}

void QuotaYear::removeAll(const QuotaScope& s)
{
    QVariantMap p;
    // The table decides the reach: for COTREA the argument is false and only REPRES limits the
    // delete, while for COTREAVEN the year and any collection apply as well.
    const QString where = scopeWhere(s, table_ == Table::Seller, p);
    Sql::exec(dm_.KalmetQuib(), QStringLiteral("delete from ") + tableName(table_) + where, p);
}

// `table` becomes part of the SQL text, so it must be a fixed table name and not typed input; only
// the code is bound.
QVariant QuotaReads::nameOf(TDMTab& dm, const QString& table, int code)
{
    return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select NOME from ") + table + QStringLiteral(" where CODIGO = :C"),
                       {{QStringLiteral(":C"), code}});
}

// REPRESENTADA 0 marks a collection shared by all companies. No order is requested, so the list
// comes as the database returns it.
QList<std::pair<int, QString>> QuotaReads::collectionsOf(TDMTab& dm, int company)
{
    QList<std::pair<int, QString>> out;
    QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(),
                            QStringLiteral("select CODIGO, DESCRICAO from LINHA where REPRESENTADA = :Rep or REPRESENTADA = 0"),
                            {{QStringLiteral(":Rep"), company}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}
