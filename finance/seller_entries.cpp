/*
 * Turns the window's choices into DEBCRE selects, runs them in the shared QDebCre and writes
 * changes straight to the table. Each load replaces the rows QDebCre held, for whoever else reads
 * it. addEntry reloads the full list itself; setSeller, remove and edit touch only the table, so
 * the caller has to bring its list up to date. Column names put into SQL text first pass
 * gridColumns() or sortsBy(), while values are bound.
 */
#include "finance/seller_entries.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/money.h"
#include "platform/text/cp1252.h"
#include "registries/products/typed_discounts.h"
#include "ui/calendar_dates.h"

#include <QSqlQuery>

namespace {

const QString kDatLan = QStringLiteral("DATLAN");
const QString kDatVen = QStringLiteral("DATVEN");
const QString kCodVen = QStringLiteral("CODVEN");

// The widths of the text columns.
int textWidthOf(const QString& column) { return column == u"SIT" ? 1 : 120; }

}

// The order is a contract: the window turns a grid column's position into a field name through
// this list. It is also what edit() accepts, which keeps ID and PEDIDO from being overwritten
// through the grid.
const QStringList& SellerEntries::gridColumns()
{
    static const QStringList c{kDatLan,
                               QStringLiteral("VALORCREDITO"),
                               QStringLiteral("VALORDEBITO"),
                               QStringLiteral("DESCRICAO"),
                               kDatVen,
                               kCodVen,
                               QStringLiteral("SIT")};
    return c;
}

bool SellerEntries::sortsBy(const QString& column)
{
    return column == kDatLan || column == kDatVen || column == kCodVen;
}

DebCreStatement SellerEntries::allStatement()
{
    DebCreSelection s;
    s.orderBy = QStringLiteral("ID");
    return debCreSelect(s);
}

DebCreStatement SellerEntries::filterStatement(const SellerEntryFilter& f)
{
    DebCreSelection s;
    s.seller = f.seller;
    s.sit = debCreStatus(f.status);
    // Any kind other than EntryDate filters on the due date.
    s.dateColumn = f.dateKind == SellerEntryFilter::EntryDate ? kDatLan : kDatVen;
    s.from = CalendarDates::fromField(f.from);
    s.to = CalendarDates::fromField(f.to);
    // the entries in the order they were made, so the last row is the newest
    s.orderBy = QStringLiteral("ID");
    return debCreSelect(s);
}

DebCreStatement SellerEntries::sortStatement(const SellerEntryFilter& f, const QString& column)
{
    DebCreSelection s;
    s.seller = f.seller;
    s.sit = debCreStatus(f.status);
    // ID breaks ties, so entries of one seller or one day keep a stable order: CODVEN gives
    // "CODVEN, ID". A column that does not sort falls back to "ID" and never reaches the SQL text.
    s.orderBy = sortsBy(column) ? column + QStringLiteral(", ID") : QStringLiteral("ID");
    return debCreSelect(s);
}

void SellerEntries::open(const DebCreStatement& st)
{
    SharedQuery& q = dm_.Q(QStringLiteral("QDebCre"));
    q.open(st.sql, st.params);
    // In ID order this row is the newest entry; after a title sort it is merely the last in that
    // order.
    q.last();
}

void SellerEntries::loadAll() { open(allStatement()); }
void SellerEntries::loadFiltered(const SellerEntryFilter& f) { open(filterStatement(f)); }
void SellerEntries::loadSorted(const SellerEntryFilter& f, const QString& column) { open(sortStatement(f, column)); }

// The insert uses the connection and key that saveWithNextKey hands to the lambda. The reload
// comes after it, so a DbError from here does not prove that nothing was inserted.
int SellerEntries::addEntry(const QDate& today)
{
    static const QStringList columns{QStringLiteral("ID"),          kDatLan,        kDatVen,
                                     QStringLiteral("VALORCREDITO"), QStringLiteral("VALORDEBITO"),
                                     QStringLiteral("SIT"),          kCodVen,        QStringLiteral("DESCRICAO"),
                                     QStringLiteral("PEDIDO")};
    const int id = saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("DEBCRE"), QStringLiteral("ID"), [&](QSqlDatabase& db, int key) {
        Sql::exec(db, Sql::insertSql(QStringLiteral("DEBCRE"), columns),
                  {{QStringLiteral(":ID"), key},
                   {QStringLiteral(":DATLAN"), today},
                   {QStringLiteral(":DATVEN"), QVariant(QMetaType::fromType<QDate>())},
                   {QStringLiteral(":VALORCREDITO"), Money().toVariant()},
                   {QStringLiteral(":VALORDEBITO"), Money().toVariant()},
                   {QStringLiteral(":SIT"), QStringLiteral("N")},
                   {QStringLiteral(":CODVEN"), 0},
                   {QStringLiteral(":DESCRICAO"), QStringLiteral(" ")},
                   {QStringLiteral(":PEDIDO"), 0}});
    });
    loadAll();
    return id;
}

bool SellerEntries::setSeller(int id, int codVen)
{
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("update DEBCRE set CODVEN = :CodVen where ID = :Id"),
                            {{QStringLiteral(":CodVen"), codVen}, {QStringLiteral(":Id"), id}});
    // Qt reports -1 when the driver cannot tell the count; that counts as found, only 0 means the
    // entry is gone.
    return q.numRowsAffected() != 0;
}

bool SellerEntries::remove(int id)
{
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("delete from DEBCRE where ID = :Id"),
                            {{QStringLiteral(":Id"), id}});
    return q.numRowsAffected() != 0;
}

// Converts the text by the kind of column, then makes a single update. Every refusal returns
// before that update with ok still false.
SellerEntries::EditResult SellerEntries::edit(int id, const QString& columnName, const QString& text)
{
    EditResult r;
    const QString column = columnName.toUpper();
    if (!gridColumns().contains(column)) {
        r.message = QStringLiteral("CAMPO NÃO PODE SER ALTERADO");
        return r;
    }
    const QString t = text.trimmed();
    QVariant value;
    if (column == kDatLan || column == kDatVen) {
        // Only the due date may be emptied, and is then stored as NULL; an empty entry date goes
        // on to the parser and is refused as invalid.
        if (t.isEmpty() && column == kDatVen) {
            value = QVariant(QMetaType::fromType<QDate>());
        } else {
            // an entry without an entry date is the grid's blank row: the date stays required
            const QDate d = CalendarDates::fromField(t);
            if (!d.isValid()) {
                r.message = QStringLiteral("Data Inválida");
                return r;
            }
            value = d;
        }
    } else if (column.startsWith(u"VALOR")) {
        bool ok = false;
        // Empty text means 0 and skips the parser, so ok is looked at only when something was
        // typed.
        const Money m = t.isEmpty() ? Money() : Money::parse(t, &ok);
        if (!t.isEmpty() && !ok) {
            r.message = Money::unreadMessage(column, t);
            return r;
        }
        value = m.toVariant();
    } else if (column == kCodVen) {
        // Starts true because the empty case never calls toInt: "" stores 0 (no seller), "12"
        // stores 12, "12a" is refused.
        bool ok = true;
        const int code = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!ok) {
            r.message = Money::unreadMessage(column, t);
            return r;
        }
        value = code;
    } else {
        // Works on the untrimmed text, so outer blanks of a description are kept. The width is
        // measured last, on what would be stored, because capitals can be longer: "ß" becomes
        // "SS", too long for SIT.
        const QString stored = cp1252::nearest(text.toUpper());
        const QString refusal = cp1252::refusalMessage(stored);
        if (!refusal.isEmpty()) {
            r.message = refusal;
            return r;
        }
        if (stored.size() > textWidthOf(column)) {
            r.message = QStringLiteral("TEXTO COM MAIS DE %1 CARACTERES").arg(textWidthOf(column));
            return r;
        }
        value = stored;
    }
    try {
        // A column name cannot be a bound parameter; it is put into the text only because
        // gridColumns() was checked above.
        QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("update DEBCRE set %1 = :Valor where ID = :Id").arg(column),
                                {{QStringLiteral(":Valor"), value}, {QStringLiteral(":Id"), id}});
        if (q.numRowsAffected() == 0) {
            r.message = QStringLiteral("LANÇAMENTO NÃO ENCONTRADO - FOI EXCLUÍDO POR OUTRO USUÁRIO");
            return r;
        }
    } catch (const DbError& e) {
        r.message = e.logged();
        return r;
    }
    r.ok = true;
    // The converted value goes back so the caller can show what was written, "ABC" for a typed
    // "abc".
    r.stored = value;
    return r;
}

void SellerEntries::clearTypedDiscounts() { TypedDiscounts(dm_.KalmetLocalFB()).clear(); }

std::optional<QSqlRecord> SellerEntries::row(const QSqlDatabase& db, int id)
{
    QSqlQuery one = Sql::exec(db, QStringLiteral("select * from DEBCRE where ID = :Id"), {{QStringLiteral("Id"), id}});
    if (!one.next())
        return std::nullopt;
    return one.record();
}
