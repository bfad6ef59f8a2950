/*
 * Reads and writes the price, colour and size rows of a product, and the dated discount kept per
 * company and product code. The open functions put rows on a shared query for the windows, while
 * changes to rows run in a transaction that counts once commit() is reached. Writers given a
 * LoadedRow pass it to RowMerge::changes(), so that just the user's own changes are written;
 * without one, the values given are stored as they are. New colours, sizes and discounts take
 * their number from saveWithNextKey(), whereas a price is identified by its reference.
 */
#include "registries/products/product_details.h"

#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "ui/row_merge.h"

namespace {
// These placeholder names are the ones used in kPriceWhere and kDetailWhere, so one map binds
// either clause although the tables name their key columns differently.
QVariantMap productDetailKey(const ProductKey& k)
{
    return {{QStringLiteral("KqRep"), k.company}, {QStringLiteral("KqCla"), k.classCode},
            {QStringLiteral("KqSeq"), k.seq}};
}

const QString kPriceWhere = QStringLiteral("LINHA = :KqRep and CLASSE = :KqCla and SEQ = :KqSeq");
const QString kDetailWhere =
    QStringLiteral("CODIGOFORNECEDOR = :KqRep and CODIGOCLASSE = :KqCla and SEQUENCIA = :KqSeq");

// Takes the map by value and returns the extended copy. A name already in it would be overwritten,
// so extra parameters must not reuse the Kq key names.
QVariantMap withKeyParams(QVariantMap m, std::initializer_list<std::pair<QString, QVariant>> more)
{
    for (const auto& [k, v] : more)
        m.insert(k, v);
    return m;
}

// One row of a product's details changed in its own transaction; given the row as shown, only
// what was changed here is written and a field another workstation changed too refuses (the
// shown row then stands against the stored value, so the next save stores what is typed).
void changeDetailRow(QSqlDatabase db, const QString& table, const QVariantMap& row, const QVariantMap& mine,
                     LoadedRow* shown)
{
    TxGuard tx(db);
    // Without a shown row, or with an empty one, every column in `mine` is written. Otherwise the
    // merge, made inside this transaction, decides which columns remain.
    const QVariantMap write = shown && !shown->isEmpty() ? RowMerge::changes(tx.db(), table, row, mine, *shown) : mine;
    // Nothing left to write means no update at all, since a set list without columns is not valid
    // SQL.
    if (!write.isEmpty()) {
        QStringList sets, where;
        QVariantMap params;
        int i = 0;
        for (auto it = write.cbegin(); it != write.cend(); ++it, ++i) {
            // A column can stand in both the set list and the condition, so new and old values
            // need separate parameter names. Renumbering a size from 3 to 5 gives "set
            // SEQUENCIATAM = :KqNovo0" with 5, and "SEQUENCIATAM = :KqLinha3" with 3 in the where
            // part, since the map sorts the four key columns by name.
            sets << it.key() + QStringLiteral(" = :KqNovo%1").arg(i);
            params.insert(QStringLiteral("KqNovo%1").arg(i), it.value());
        }
        // The counter restarts because the KqLinha names are numbered on their own.
        i = 0;
        for (auto it = row.cbegin(); it != row.cend(); ++it, ++i) {
            where << it.key() + QStringLiteral(" = :KqLinha%1").arg(i);
            params.insert(QStringLiteral("KqLinha%1").arg(i), it.value());
        }
        Sql::exec(tx.db(),
                  QStringLiteral("update %1 set %2 where %3")
                      .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and "))),
                  params);
    }
    tx.commit();
}

// Builds the full key of one colour or size row, the two tables differing just in the name of
// their number column. The number has to be the stored one, not a newly typed one.
QVariantMap detailRow(const ProductKey& k, const char* numberColumn, const QVariant& number)
{
    return {{QStringLiteral("CODIGOFORNECEDOR"), k.company}, {QStringLiteral("CODIGOCLASSE"), k.classCode},
            {QStringLiteral("SEQUENCIA"), k.seq}, {QString::fromLatin1(numberColumn), number}};
}

// One statement in its own transaction (the grids' edits and the buttons' deletes).
void execDetailAlone(QSqlDatabase db, const QString& sql, const QVariantMap& params)
{
    TxGuard tx(db);
    Sql::exec(tx.db(), sql, params);
    tx.commit();
}
}

// --- prices ---

void ProductPrices::open(SharedQuery& q, const ProductKey& key)
{
    q.open(QStringLiteral("select * from PREPRO where ") + kPriceWhere, productDetailKey(key));
}

// Returns true when a new price row was inserted and false when the reference already had one,
// whether or not its price had to be written.
bool ProductPrices::save(QSqlDatabase db, const ProductKey& key, const QString& reference, Money price, LoadedRow* shown)
{
    // a row of the reference loaded, else a new one
    const bool rowShown = shown && !shown->isEmpty() && !shown->isUnstored();
    if (shown && !shown->has(QStringLiteral("PRECO")))
        shown->takeStored(QStringLiteral("PRECO"), QVariant()); // no price shown: any stored one is another's
    const QVariantMap p = withKeyParams(productDetailKey(key), {{QStringLiteral("Ref"), reference}, {QStringLiteral("Preco"), price.toVariant()}});
    const QString update = QStringLiteral("update PREPRO set PRECO = :Preco where ") + kPriceWhere
        + QStringLiteral(" and REFERENCIA = :Ref");
    // The second pass exists for one case: the count finds no row, another station inserts the
    // reference, and our insert fails on the key. The next pass opens a new transaction, finds the
    // row and takes the update path. A clash on the second pass is thrown to the caller.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TxGuard tx(db);
        const bool exists = Sql::scalar(tx.db(),
                                        QStringLiteral("select count(*) from PREPRO where ") + kPriceWhere
                                            + QStringLiteral(" and REFERENCIA = :Ref"),
                                        p)
                                .toInt() > 0;
        if (exists) {
            const QVariantMap row{{QStringLiteral("LINHA"), key.company}, {QStringLiteral("CLASSE"), key.classCode},
                                  {QStringLiteral("SEQ"), key.seq}, {QStringLiteral("REFERENCIA"), reference}};
            // Without a loaded row the price is written unconditionally. With one, an empty merge
            // result means there is nothing of the user's to store, and the update is skipped.
            if (!shown || !RowMerge::changes(tx.db(), QStringLiteral("PREPRO"), row,
                                             {{QStringLiteral("PRECO"), price.toVariant()}}, *shown)
                               .isEmpty())
                Sql::exec(tx.db(), update, p);
            tx.commit();
            return false;
        }
        if (rowShown)
            throw RecordGoneElsewhere(); // deleted elsewhere since it was shown: not made again
        try {
            Sql::exec(tx.db(),
                      QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) "
                                     "values (:KqRep, :KqCla, :KqSeq, :Ref, :Preco)"),
                      p);
            tx.commit();
            return true;
        } catch (const DbError& e) {
            // Errors other than a key clash are thrown at once, as trying again is meant just for
            // a row that appeared in between.
            if (!isKeyClash(e) || attempt == 1)
                throw;
            // another workstation added the reference meanwhile: change its price instead
        }
    }
    return false;
}

void ProductPrices::remove(QSqlDatabase db, const ProductKey& key, const QString& reference)
{
    execDetailAlone(db, QStringLiteral("delete from PREPRO where ") + kPriceWhere + QStringLiteral(" and REFERENCIA = :Ref"),
              withKeyParams(productDetailKey(key), {{QStringLiteral("Ref"), reference}}));
}

void ProductPrices::change(QSqlDatabase db, const ProductKey& key, const QString& oldReference,
                           const QString& reference, Money price, LoadedRow* shown)
{
    // The old reference locates the row and the new one is among the values to write, so a single
    // update can rename the reference and set the price.
    changeDetailRow(db, QStringLiteral("PREPRO"),
                    {{QStringLiteral("LINHA"), key.company}, {QStringLiteral("CLASSE"), key.classCode},
                     {QStringLiteral("SEQ"), key.seq}, {QStringLiteral("REFERENCIA"), oldReference}},
                    {{QStringLiteral("REFERENCIA"), reference}, {QStringLiteral("PRECO"), price.toVariant()}}, shown);
}

// --- colours ---

void ProductColours::open(SharedQuery& q, const ProductKey& key, bool ordered)
{
    q.open(QStringLiteral("select * from CORPRO where ") + kDetailWhere
               + (ordered ? QStringLiteral(" ORDER BY CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR")
                          : QString()),
           productDetailKey(key));
    // Leaves the query on the last row; with `ordered` that is the product's highest colour
    // number.
    q.last();
}

// Returns the number given to the colour. The product condition and its parameters go along with
// the call, so that numbering is per product and not over the whole table.
int ProductColours::add(QSqlDatabase db, const ProductKey& key, const QString& description)
{
    return saveWithNextKey(
        db, QStringLiteral("CORPRO"), QStringLiteral("SEQUENCIACOR"),
        [&](QSqlDatabase& tx, int n) {
            Sql::exec(tx,
                      QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                     "DESCRICAO) values (:KqRep, :KqCla, :KqSeq, :N, :D)"),
                      withKeyParams(productDetailKey(key), {{QStringLiteral("N"), n}, {QStringLiteral("D"), description}}));
        },
        50, kDetailWhere, productDetailKey(key));
}

void ProductColours::rename(QSqlDatabase db, const ProductKey& key, int number, const QString& description,
                            LoadedRow* shown)
{
    // The same number is passed as old and new, so the row keeps its number while the description
    // changes.
    change(db, key, number, number, description, shown);
}

void ProductColours::remove(QSqlDatabase db, const ProductKey& key, int number)
{
    execDetailAlone(db, QStringLiteral("delete from CORPRO where ") + kDetailWhere + QStringLiteral(" and SEQUENCIACOR = :N"),
              withKeyParams(productDetailKey(key), {{QStringLiteral("N"), number}}));
}

void ProductColours::change(QSqlDatabase db, const ProductKey& key, int oldNumber, int number,
                            const QString& description, LoadedRow* shown)
{
    // The old number finds the row and the new one is a value to write; passing them the wrong way
    // round would look for a row that may not exist or belong to another colour.
    changeDetailRow(db, QStringLiteral("CORPRO"), detailRow(key, "SEQUENCIACOR", oldNumber),
                    {{QStringLiteral("SEQUENCIACOR"), number}, {QStringLiteral("DESCRICAO"), description}}, shown);
}

// --- sizes ---

void ProductSizes::open(SharedQuery& q, const ProductKey& key)
{
    q.open(QStringLiteral("select * from TAMPRO where ") + kDetailWhere
               + QStringLiteral(" ORDER BY CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM"),
           productDetailKey(key));
    // The rows are sorted by number, so the query ends up on the size with the highest one.
    q.last();
}

void ProductSizes::openGrids(SharedQuery& q, int company)
{
    q.open(QStringLiteral("select * from REPTAM where CODIGOREP = :Rep ORDER BY CODIGOREP, SEQ"),
           {{QStringLiteral("Rep"), company}});
    q.last();
}

namespace {
// Works in the caller's transaction and does not commit, so add() can use it for one size and
// transferGrid() for a whole series. The quantity starts as null, not 0.
void insertProductSize(QSqlDatabase& tx, const ProductKey& key, int n, const QString& size)
{
    Sql::exec(tx,
              QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO, "
                             "QTDVEN) values (:KqRep, :KqCla, :KqSeq, :N, :T, null)"),
              withKeyParams(productDetailKey(key), {{QStringLiteral("N"), n}, {QStringLiteral("T"), size}}));
}

// Null, blank and a lone "." count as not filled in. The text is trimmed first, so " . " is
// skipped too, while " 38 " counts as a size.
bool sizeFilledIn(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    return !v.isNull() && !t.isEmpty() && t != QLatin1String(".");
}
}

int ProductSizes::add(QSqlDatabase db, const ProductKey& key, const QString& size)
{
    return saveWithNextKey(
        db, QStringLiteral("TAMPRO"), QStringLiteral("SEQUENCIATAM"),
        [&](QSqlDatabase& tx, int n) { insertProductSize(tx, key, n, size); }, 50, kDetailWhere, productDetailKey(key));
}

void ProductSizes::remove(QSqlDatabase db, const ProductKey& key, int number)
{
    execDetailAlone(db, QStringLiteral("delete from TAMPRO where ") + kDetailWhere + QStringLiteral(" and SEQUENCIATAM = :N"),
              withKeyParams(productDetailKey(key), {{QStringLiteral("N"), number}}));
}

void ProductSizes::removeAll(QSqlDatabase db, const ProductKey& key)
{
    // Deletes the product's sizes in one statement and leaves the product's own record alone,
    // including the SEQTAM that transferGrid() sets.
    execDetailAlone(db, QStringLiteral("delete from TAMPRO where ") + kDetailWhere, productDetailKey(key));
}

void ProductSizes::change(QSqlDatabase db, const ProductKey& key, int oldNumber, int number, const QString& size,
                          const QVariant& quantity, LoadedRow* shown)
{
    changeDetailRow(db, QStringLiteral("TAMPRO"), detailRow(key, "SEQUENCIATAM", oldNumber),
                    {{QStringLiteral("SEQUENCIATAM"), number},
                     {QStringLiteral("TAMANHO"), size},
                     {QStringLiteral("QTDVEN"),
                      quantity.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(quantity.toDouble())}},
                    shown);
}

// Replaces a product's sizes with those of one of its company's grids. The delete, the grid number
// on the product and the inserts share a transaction, so a failure halfway does not commit a
// product with part of its sizes.
ProductSizes::Transfer ProductSizes::transferGrid(QSqlDatabase db, const ProductKey& key, int gridSeq)
{
    Transfer out;
    TxGuard tx(db);
    QSqlQuery grid = Sql::exec(tx.db(), QStringLiteral("select * from REPTAM where CODIGOREP = :Rep and SEQ = :Seq"),
                               {{QStringLiteral("Rep"), key.company}, {QStringLiteral("Seq"), gridSeq}});
    // This test comes before the delete, so an unknown grid number returns with gridFound unset
    // and nothing changed.
    if (!grid.next())
        return out; // no grid: the product keeps its sizes
    out.gridFound = true;
    // The old sizes go first because the new ones are numbered from 1 again; left in place, they
    // would mix with the new series.
    Sql::exec(tx.db(), QStringLiteral("delete from TAMPRO where ") + kDetailWhere, productDetailKey(key));
    Sql::exec(tx.db(),
              QStringLiteral("update PRODUTO set SEQTAM = :Grade where COD_LINHA = :KqRep and COD_CLASSE = :KqCla "
                             "and SEQ_USUARIO = :KqSeq"),
              withKeyParams(productDetailKey(key), {{QStringLiteral("Grade"), gridSeq}}));
    const QSqlRecord r = grid.record();
    // The size columns are looked up by name, and one the table does not have is passed over like
    // an empty one.
    for (int i = 1; i <= 20; ++i) {
        const QString col = QStringLiteral("T%1").arg(i);
        if (r.indexOf(col) < 0 || !sizeFilledIn(grid.value(col)))
            continue;
        // The limit applies to the column's position, not to how many sizes were copied. A filled
        // column beyond it is reported even if earlier ones were empty, and this test has to come
        // before the insert.
        if (i > kCopiedPositions) {
            out.positionsLeftOut << col;
            continue;
        }
        // The counter is both the new size's number and the total returned, so empty columns leave
        // no gaps: T1 = "P", T2 = "." and T3 = "M" give size 1 "P" and size 2 "M".
        insertProductSize(tx.db(), key, ++out.sizes, grid.value(col).toString().trimmed());
    }
    tx.commit();
    return out;
}

// An empty list gives an empty string, which a caller can take as nothing to tell. T16 and T18
// would end the notice as "T16, T18".
QString ProductSizes::leftOutNotice(const QStringList& positions)
{
    if (positions.isEmpty())
        return {};
    return QStringLiteral("Tamanhos não transferidos (os pedidos levam até 15 tamanhos): ") + positions.join(QStringLiteral(", "));
}

// --- dated discount ---

bool ProDesDatStore::ensureTable()
{
    if (SchemaUpgrade::tableExists(db_, QStringLiteral("ProDesDat")))
        return false;
    const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("ProDesDat"), DbId::Trans);
    if (!t)
        throw DbError(QStringLiteral("TABELA ProDesDat FORA DO CATÁLOGO"));
    // The table has to exist before its indexes can be created on it.
    Sql::exec(db_, createTableSql(*t));
    for (const QString& s : createIndexSql(*t))
        Sql::exec(db_, s);
    return true;
}

// When several rows share the company and code, the highest ID counts: of 4 and 9, row 9 is
// returned. Null columns leave the optional empty, so "no discount" stays distinct from a discount
// of 0.
std::optional<ProDesDatStore::Row> ProDesDatStore::find(int company, const QString& code) const
{
    QSqlQuery q = Sql::exec(db_,
                            QStringLiteral("select first 1 ID, DATLIM, DESCONTO from ProDesDat where CODREP = :Rep "
                                           "and CODPRO = :Pro ORDER BY ID desc"),
                            {{QStringLiteral("Rep"), company}, {QStringLiteral("Pro"), code}});
    if (!q.next())
        return std::nullopt;
    Row r;
    r.id = q.value(0).toInt();
    if (!q.value(1).isNull())
        r.limit = q.value(1).toDate();
    if (!q.value(2).isNull())
        r.discount = q.value(2).toDouble();
    return r;
}

// A missing or invalid date and a missing discount become nulls of the column's type. Both columns
// are present in the map in every case, which save() relies on when it looks them up by name.
QVariantMap ProDesDatStore::columns(std::optional<QDate> limit, std::optional<double> discount)
{
    return {{QStringLiteral("DATLIM"), limit && limit->isValid() ? QVariant(*limit) : QVariant(QMetaType::fromType<QDate>())},
            {QStringLiteral("DESCONTO"), discount ? QVariant(*discount) : QVariant(QMetaType::fromType<double>())}};
}

// Stores the discount and returns the ID of the row written. An existing row is either merged with
// what the user was shown or, with nothing shown, overwritten in both columns; when there is none,
// a new row is inserted.
int ProDesDatStore::save(int company, const QString& code, std::optional<QDate> limit, std::optional<double> discount,
                         LoadedRow* shown)
{
    const QVariantMap mine = columns(limit, discount);
    const QVariant date = mine.value(QStringLiteral("DATLIM"));
    const QVariant disc = mine.value(QStringLiteral("DESCONTO"));
    if (const auto row = find(company, code)) {
        const QVariantMap key{{QStringLiteral("ID"), row->id}};
        // Example: the window showed row 4, and find() now gives row 9. The values loaded from row
        // 4 say nothing about row 9, so the loaded row is rebuilt as unstored, keeping its
        // untouched field values and its captions.
        if (shown && !shown->isEmpty() && !shown->isRow(key) && !shown->isUnstored()) {
            // the row shown is gone and another stands: merged as one both made, the fields not
            // typed keeping what it holds
            QVariantMap untouched;
            for (auto it = mine.cbegin(); it != mine.cend(); ++it)
                if (shown->hasUntouched(it.key()))
                    untouched.insert(it.key(), shown->untouched(it.key()));
            *shown = LoadedRow::unstored(untouched, shown->captions());
        }
        // This follows the block above because that block may just have turned *shown into an
        // unstored row, which then has to take the merge path.
        if (shown && (shown->isRow(key) || shown->isUnstored())) {
            // merged against the shown row itself (none shown: the row another station made since
            // is merged as one both changed): told of a clash, the next save stores what is typed
            TxGuard tx(db_);
            const QVariantMap write = RowMerge::changes(tx.db(), QStringLiteral("ProDesDat"), key, mine, *shown);
            // column names from columns() only; the values travel as parameters
            QStringList sets;
            // The ID parameter has a name of its own, as each of the others is named after its
            // column, for example DATLIM = :DATLIM.
            QVariantMap p{{QStringLiteral("KqId"), row->id}};
            for (auto it = write.cbegin(); it != write.cend(); ++it) {
                sets << QStringLiteral("%1 = :%1").arg(it.key());
                p.insert(it.key(), it.value());
            }
            // An empty merge result leaves the row alone, and its ID is still returned below.
            if (!sets.isEmpty())
                Sql::exec(tx.db(), QStringLiteral("update ProDesDat set %1 where ID = :KqId").arg(sets.join(QStringLiteral(", "))), p);
            tx.commit();
        } else
            execDetailAlone(db_, QStringLiteral("update ProDesDat set DATLIM = :D, DESCONTO = :Des where ID = :Id"),
                            {{QStringLiteral("D"), date}, {QStringLiteral("Des"), disc}, {QStringLiteral("Id"), row->id}});
        return row->id;
    }
    // No row exists for this company and code, so one is inserted under the next ID, numbered over
    // the whole table as no condition is passed.
    return saveWithNextKey(db_, QStringLiteral("ProDesDat"), QStringLiteral("ID"), [&](QSqlDatabase& tx, int id) {
        Sql::exec(tx,
                  QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (:Id, :Rep, :Des, :D, :Pro)"),
                  {{QStringLiteral("Id"), id}, {QStringLiteral("Rep"), company}, {QStringLiteral("Des"), disc},
                   {QStringLiteral("D"), date}, {QStringLiteral("Pro"), code}});
    });
}

// Deletes the row find() picks, the one with the highest ID, and returns false when there is none.
bool ProDesDatStore::remove(int company, const QString& code)
{
    const auto row = find(company, code);
    if (!row)
        return false;
    execDetailAlone(db_, QStringLiteral("delete from ProDesDat where ID = :Id"), {{QStringLiteral("Id"), row->id}});
    return true;
}

// Has no condition: the discounts of every company and product are deleted.
void ProDesDatStore::clearAll() { execDetailAlone(db_, QStringLiteral("delete from ProDesDat"), {}); }
