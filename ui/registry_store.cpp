/*
 * Builds and runs the SQL of one table from its descriptor. List, locate and select work on the
 * shared query, while insert, update and remove run in transactions on that query's connection.
 * For an edit the order is holdLoaded, then fillLoaded once the fields show the row, then update,
 * which compares against that snapshot.
 */
#include "ui/registry_store.h"

#include "data/db_error.h"
#include "platform/text/cp1252.h"

// The data module is held by reference, so it must outlive the store.
RegistryStore::RegistryStore(TDMTab& dm, RegistryDescriptor descriptor) : dm_(dm), d_(std::move(descriptor)) {}

SharedQuery& RegistryStore::query() const { return dm_.Q(d_.queryName); }

QSqlDatabase RegistryStore::database() const { return dm_.db(query().database()); }

// For scope columns A and B and the prefix " and " this gives " and A = :A and B = :B". Without
// scope columns even the prefix is left out, so the result can be appended as it is. Callers bind
// each value under its column's name.
QString RegistryStore::scopeWhere(const QString& prefix) const
{
    QStringList parts;
    for (const QString& c : d_.scopeColumns)
        parts << c + QStringLiteral(" = :") + c;
    return parts.isEmpty() ? QString() : prefix + parts.join(QStringLiteral(" and "));
}

void RegistryStore::openListOrderedBy(const QString& column, bool onLastRow)
{
    SharedQuery& q = query();
    q.setSql(QStringLiteral("select * from %1%2 ORDER BY %3")
                 .arg(d_.table, scopeWhere(QStringLiteral(" where ")), column));
    for (const QString& c : d_.scopeColumns)
        q.bind(c, scope_.value(c));
    q.open();
    if (onLastRow)
        q.last();
}

void RegistryStore::openCompanyList(int company)
{
    if (d_.listCompanyColumn.isEmpty() || (company == 0 && d_.companyZeroListsAll)) {
        openList();
        return;
    }
    SharedQuery& q = query();
    q.setSql(QStringLiteral("select * from %1 where %2 = :KqEmpresa ORDER BY %3")
                 .arg(d_.table, d_.listCompanyColumn, d_.codeColumn));
    q.bind(QStringLiteral("KqEmpresa"), company);
    q.open();
    q.last();
}

bool RegistryStore::locate(int code)
{
    SharedQuery& q = query();
    if (!q.isOpen())
        openList();
    return q.locate(d_.codeColumn, code);
}

// This replaces the query's SQL, so the list is gone from the query until openList or a similar
// call reads it again.
bool RegistryStore::select(int code)
{
    SharedQuery& q = query();
    q.setSql(QStringLiteral("select * from %1 where %2 = :Codigo%3")
                 .arg(d_.table, d_.codeColumn, scopeWhere(QStringLiteral(" and "))));
    q.bind(QStringLiteral("Codigo"), code);
    for (const QString& c : d_.scopeColumns)
        q.bind(c, scope_.value(c));
    q.open();
    return q.hasRow();
}

int RegistryStore::currentCode() const { return query().integer(d_.codeColumn, 0); }

int RegistryStore::insertNew(const QVariantMap& given, const TxStep& after)
{
    QVariantMap values = given;
    // The scope overrides a value the caller gave for the same column, so the row lands in the
    // scope its code is numbered in.
    for (const QString& c : d_.scopeColumns)
        values.insert(c, scope_.value(c));
    int used = 0;
    saveWithNextKey(
        database(), d_.table, d_.codeColumn,
        [&](QSqlDatabase& db, int key) {
            // A reserved code is passed over; the next save reads the higher last code.
            while (d_.reservedCodes.contains(key))
                ++key;
            // The step can run again with another key, so the code is overwritten on each run and
            // the key is noted only after the insert and the extra step went through.
            values.insert(d_.codeColumn, key);
            Sql::exec(db, Sql::insertSql(d_.table, values.keys()), values);
            if (after)
                after(db, key);
            used = key;
        },
        50, scopeWhere(QString()), [&] {
            QVariantMap p;
            for (const QString& c : d_.scopeColumns)
                p.insert(c, scope_.value(c));
            return p;
        }());
    return used;
}

int RegistryStore::save(int code, const QVariantMap& values, const TxStep& after, LoadedRow* against)
{
    if (code == 0)
        return insertNew(values, after);
    update(code, values, after, against);
    return code;
}

// Between this call and fillLoaded there is no loaded row to compare with, so the window must fill
// its fields and call fillLoaded before the user can save.
void RegistryStore::holdLoaded()
{
    const SharedQuery& q = query();
    stored_ = q.hasRow() ? StoredRow::of(q.record()) : StoredRow();
    loaded_.clear(); // until the fields show it
    if (d_.holdAlso && !stored_.isEmpty()) {
        QSqlDatabase db = database();
        d_.holdAlso(db, stored_);
    }
}

void RegistryStore::fillLoaded(const QVariantMap& untouched, const QMap<QString, QString>& captions)
{
    loaded_ = stored_.isEmpty() ? LoadedRow() : LoadedRow::fill(stored_, untouched, captions);
}

void RegistryStore::update(int code, const QVariantMap& given, const TxStep& after, LoadedRow* against)
{
    LoadedRow& loaded = against ? *against : loaded_;
    QVariantMap key{{d_.codeColumn, code}};
    for (const QString& c : d_.scopeColumns)
        key.insert(c, scope_.value(c));
    // The transaction opens before the comparison, so the merge and the update work on the same
    // connection inside it.
    TxGuard tx(database());
    QVariantMap values = loaded.isRow(key) ? RowMerge::changes(tx.db(), d_.table, key, given, loaded) : given;
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    // The key and scope values join the map after the set list is built, so they serve the where
    // clause without being added to the set clause.
    values.insert(QStringLiteral("KqCodigo"), code);
    for (const QString& c : d_.scopeColumns)
        values.insert(c, scope_.value(c));
    // When nothing changed there is no update statement, but the extra step still runs and the
    // transaction is committed.
    if (!sets.isEmpty())
        Sql::exec(tx.db(),
                  QStringLiteral("update %1 set %2 where %3 = :KqCodigo%4")
                      .arg(d_.table, sets.join(QStringLiteral(", ")), d_.codeColumn,
                           scopeWhere(QStringLiteral(" and "))),
                  values);
    if (after)
        after(tx.db(), code);
    tx.commit();
}

void RegistryStore::remove(int code, const TxStep& after)
{
    QVariantMap p{{QStringLiteral("Codigo"), code}};
    for (const QString& c : d_.scopeColumns)
        p.insert(c, scope_.value(c));
    TxGuard tx(database());
    Sql::exec(tx.db(),
              QStringLiteral("delete from %1 where %2 = :Codigo%3")
                  .arg(d_.table, d_.codeColumn, scopeWhere(QStringLiteral(" and "))),
              p);
    // The commit is reached only when both the delete and the extra step return without an
    // exception.
    if (after)
        after(tx.db(), code);
    tx.commit();
}

// Strings are mapped one after another and the first refusal ends the loop, so after a refusal the
// map may be partly mapped. Values of other types are left alone.
QString RegistryStore::textRefusal(QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            continue;
        const QString text = it.value().toString();
        const QString msg = cp1252::refusalMessage(text);
        if (!msg.isEmpty())
            return msg;
        it.value() = cp1252::nearest(text);
    }
    return {};
}

QString RegistryStore::orDots(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("..") : text;
}

QByteArray RegistryStore::noteBytes(const QString& text) { return cp1252::encode(cp1252::nearest(text)); }

QString RegistryStore::noteText(const QVariant& blob)
{
    if (blob.isNull())
        return {};
    // Only a byte array is decoded from Windows-1252; a value that arrives as text is taken as it
    // is.
    const QString text = blob.typeId() == QMetaType::QByteArray ? cp1252::decode(blob.toByteArray()) : blob.toString();
    // ".." stands for an empty note: shown back, it would end up in front of what is typed
    return text == QLatin1String("..") ? QString() : text;
}
