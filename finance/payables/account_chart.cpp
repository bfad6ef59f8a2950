/*
 * Maintains the chart of accounts in PLACONFIN and the digit layout of its codes in GRAUPLACON. A
 * code is a row of groups split by dots, and an account's parent is the code of the same length
 * with its last filled group zeroed; the shape, parent and supplier methods work on that text
 * alone. validateNew() returns its objections, while save(), saveLevels() and remove() throw
 * EntryRefused. save() does not call validateNew(), so whoever adds an account has to run it
 * first.
 */
#include "finance/payables/account_chart.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/payables/financial_entries.h"
#include "ui/registry_store.h"

namespace {
AccountChart::Account accountOf(const QSqlQuery& q)
{
    return {q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString(),
            q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()};
}
// accountOf() reads these by position, so a column added or moved here has to change there too.
const QString kColumns = QStringLiteral("CODRED, CODIGOEXPANDIDO, DESCRICAO, Tipo, CODEMP, CONTRAPARTIDA");

// The groups of a code.
QStringList groupsOf(const QString& code) { return code.split(u'.'); }
bool filled(const QString& group)
{
    // "00" and an empty group are not filled; "01" is.
    for (QChar c : group)
        if (c != u'0')
            return true;
    return false;
}
}

QString AccountChart::pattern(const Levels& levels, QChar digit)
{
    QStringList groups;
    // Levels 1, 2, 3, 0, 0, 0 with the digit 9 give "9.99.999". Levels of zero are left out,
    // except the first, which would give an empty group.
    for (int i = 0; i < 6; ++i)
        if (levels[size_t(i)] > 0 || i == 0)
            groups << QString(qMax(0, levels[size_t(i)]), digit);
    return groups.join(u'.');
}

QString AccountChart::checkLevels(const Levels& levels)
{
    if (levels[0] <= 0)
        return noLevelsMessage();
    // The 20 counts the dots too and is the same limit that save() sets for a code.
    return pattern(levels).size() > 20 ? longPatternMessage() : QString();
}

QString AccountChart::parentCode(const QString& code)
{
    // Looks from the right for the last digit that is not zero, and its group is the one to clear:
    // "1.02.003" gives "1.02.000", and that gives "1.00.000". The first character is not looked
    // at, so "1.00.000" has no parent and gives an empty text.
    for (int i = int(code.size()) - 1; i > 0; --i) {
        const QChar c = code.at(i);
        if (c == u'.' || c == u'0')
            continue;
        QString parent = code;
        int from = i, to = i;
        // Widens from the digit found to its whole group, so that in "1.20.000" the zero after the
        // 2 belongs to it as well.
        while (from > 0 && parent.at(from - 1) != u'.')
            --from;
        while (to + 1 < parent.size() && parent.at(to + 1) != u'.')
            ++to;
        // The very first character is kept even when its own group is cleared: "12.00" gives
        // "10.00".
        for (int k = qMax(from, 1); k <= to; ++k)
            parent[k] = u'0';
        return parent;
    }
    return {};
}

std::optional<int> AccountChart::lastGroup(const QString& code)
{
    // The text after the last dot, or the whole code when it has none: "1.02.003" gives 3, and an
    // empty code gives nullopt.
    const QString last = code.section(u'.', -1);
    bool ok = false;
    const int n = last.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool AccountChart::takesEntries(const QString& code)
{
    // "1.02.003" takes entries; "1.02.000" ends in zeros, is a heading and takes none.
    return filled(code.section(u'.', -1));
}

QStringList AccountChart::checkShape(const QString& code, const Levels& levels)
{
    QStringList out;
    bool wrong = false;
    if (code.size() != pattern(levels).size()) {
        out << lengthMessage();
        wrong = true;
    }
    const QStringList groups = groupsOf(code);
    bool empty = false;
    for (int i = 0; i < groups.size(); ++i) {
        const bool isFilled = i == 0 || filled(groups.at(i));
        // A filled group after an empty one means a level was skipped: in "1.00.003" the second
        // group sets empty and the third is then wrong. The first group counts as filled whatever
        // it holds.
        if (isFilled && empty)
            wrong = true;
        if (!isFilled)
            empty = true;
    }
    // A wrong length brings these two messages as well, after its own.
    if (wrong)
        out << levelMessage() << noParentMessage();
    return out;
}

std::optional<AccountChart::Levels> AccountChart::levels()
{
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                            QStringLiteral("select GRAU1, GRAU2, GRAU3, GRAU4, GRAU5, GRAU6 from GRAUPLACON where ID = 1"));
    if (!q.next())
        return std::nullopt;
    Levels l{};
    for (int i = 0; i < 6; ++i)
        l[size_t(i)] = q.value(i).toInt();
    return l;
}

void AccountChart::saveLevels(const Levels& l)
{
    // Checked before the transaction opens, so refused levels touch nothing.
    const QString refused = checkLevels(l);
    if (!refused.isEmpty())
        throw EntryRefused{refused};
    QVariantMap p{{QStringLiteral(":ID"), 1}};
    for (int i = 0; i < 6; ++i)
        p.insert(QStringLiteral(":GRAU%1").arg(i + 1), l[size_t(i)]);
    TxGuard tx(dm_.KalmetQuib());
    // The layout is a single row with ID 1, updated if it is there and inserted if not, within one
    // transaction.
    const bool exists = Sql::scalar(tx.db(), QStringLiteral("select count(*) from GRAUPLACON where ID = 1")).toInt() > 0;
    Sql::exec(tx.db(),
              exists ? QStringLiteral("update GRAUPLACON set GRAU1 = :GRAU1, GRAU2 = :GRAU2, GRAU3 = :GRAU3, GRAU4 = :GRAU4, "
                                      "GRAU5 = :GRAU5, GRAU6 = :GRAU6 where ID = :ID")
                     : QStringLiteral("insert into GRAUPLACON (ID, GRAU1, GRAU2, GRAU3, GRAU4, GRAU5, GRAU6) "
                                      "values (:ID, :GRAU1, :GRAU2, :GRAU3, :GRAU4, :GRAU5, :GRAU6)"),
              p);
    tx.commit();
}

std::optional<AccountChart::Account> AccountChart::byCodRed(int codRed)
{
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select %1 from PLACONFIN where CODRED = :C").arg(kColumns),
                            {{QStringLiteral(":C"), codRed}});
    return q.next() ? std::optional<Account>(accountOf(q)) : std::nullopt;
}

std::optional<AccountChart::Account> AccountChart::byExpanded(const QString& code)
{
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                            QStringLiteral("select %1 from PLACONFIN where CODIGOEXPANDIDO = :C order by CODRED").arg(kColumns),
                            {{QStringLiteral(":C"), code}});
    // Should several accounts share a code, the one with the lowest CODRED is returned.
    return q.next() ? std::optional<Account>(accountOf(q)) : std::nullopt;
}

QList<AccountChart::Account> AccountChart::all(const QString& orderBy)
{
    // The order goes into the statement's text, so only two column names can get there; anything
    // but "CODRED" means the expanded code.
    const QString order = orderBy == QLatin1String("CODRED") ? orderBy : QStringLiteral("CODIGOEXPANDIDO");
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select %1 from PLACONFIN order by %2").arg(kColumns, order));
    QList<Account> out;
    while (q.next())
        out << accountOf(q);
    return out;
}

QStringList AccountChart::validateNew(const QString& code)
{
    // The steps go from the duplicate to the layout, the shape and the parent, and the first that
    // objects gives the answer, so the parent is looked up only for a well-formed code.
    if (byExpanded(code))
        return {existsMessage()};
    const std::optional<Levels> l = levels();
    if (!l)
        return {noLevelsMessage()};
    const QStringList shape = checkShape(code, *l);
    if (!shape.isEmpty())
        return shape;
    const QString parent = parentCode(code);
    // An empty parent means a top-level code, which needs none above it.
    if (!parent.isEmpty()) {
        const std::optional<Account> p = byExpanded(parent);
        if (!p || p->codRed == 0)
            return {noParentMessage()};
    }
    return {};
}

// Zero in codRed adds an account under the next key, any other value updates that account; either
// way the key is returned. The texts are checked before the database is touched.
int AccountChart::save(int codRed, const Account& a, LoadedRow* loaded)
{
    if (a.descricao.trimmed().isEmpty())
        throw EntryRefused{descriptionMessage()};
    if (a.descricao.size() > 20)
        throw EntryRefused{longDescriptionMessage()};
    // The first digit is also the account's type: "2.01" is stored with Tipo 2. An empty code
    // gives a null character, which falls below '1' and is refused.
    const QChar first = a.codigoExpandido.isEmpty() ? QChar() : a.codigoExpandido.at(0);
    if (first < u'1' || first > u'3')
        throw EntryRefused{badTypeMessage()};
    if (a.codigoExpandido.size() > 20)
        throw EntryRefused{lengthMessage()};
    QVariantMap texts{{QStringLiteral("DESCRICAO"), a.descricao.toUpper()}};
    const QString refusal = RegistryStore::textRefusal(texts);
    if (!refusal.isEmpty())
        throw EntryRefused{refusal};
    QVariantMap p{{QStringLiteral(":CodigoExpandido"), a.codigoExpandido},
                  {QStringLiteral(":Descricao"), texts.value(QStringLiteral("DESCRICAO"))},
                  {QStringLiteral(":Tipo"), first.digitValue()},
                  {QStringLiteral(":CODEMP"), a.codEmp},
                  {QStringLiteral(":CONTRAPARTIDA"), a.contrapartida}};
    if (codRed != 0) {
        QVariantMap mine;
        // ":CodigoExpandido" becomes "CODIGOEXPANDIDO": the names without the colon serve as
        // column names in the merge and in the update.
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            mine.insert(it.key().mid(1).toUpper(), it.value());
        TxGuard tx(dm_.KalmetQuib());
        const QVariantMap key{{QStringLiteral("CODRED"), codRed}};
        // With the row as it was loaded, and only if it is this same account, the merge picks the
        // columns to write; otherwise all five are written.
        const QVariantMap write =
            loaded && loaded->isRow(key) ? RowMerge::changes(tx.db(), QStringLiteral("PLACONFIN"), key, mine, *loaded) : mine;
        QStringList sets;
        for (auto it = write.cbegin(); it != write.cend(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        // An empty set list would not be valid SQL, so with nothing to change the update is
        // skipped and the key still returned.
        if (!sets.isEmpty()) {
            QVariantMap params = write;
            // The key has a placeholder name of its own, so it cannot clash with a column in the
            // set list.
            params.insert(QStringLiteral("KqCodRed"), codRed);
            Sql::exec(tx.db(),
                      QStringLiteral("update PLACONFIN set %1 where CODRED = :KqCodRed").arg(sets.join(QStringLiteral(", "))),
                      params);
        }
        tx.commit();
        return codRed;
    }
    return saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("PLACONFIN"), QStringLiteral("CODRED"), [&](QSqlDatabase& db, int key) {
        // insert() replaces an earlier value, so the key bound is the one of the present call.
        p.insert(QStringLiteral(":CodRed"), key);
        Sql::exec(db,
                  QStringLiteral("insert into PLACONFIN (CODRED, CODIGOEXPANDIDO, DESCRICAO, Tipo, CODEMP, CONTRAPARTIDA) "
                                 "values (:CodRed, :CodigoExpandido, :Descricao, :Tipo, :CODEMP, :CONTRAPARTIDA)"),
                  p);
    });
}

void AccountChart::remove(int codRed)
{
    TxGuard tx(dm_.KalmetQuib());
    const QVariantMap p{{QStringLiteral(":C"), codRed}};
    const QString code =
        Sql::scalar(tx.db(), QStringLiteral("select CODIGOEXPANDIDO from PLACONFIN where CODRED = :C"), p).toString().trimmed();
    // An unknown account, or one with a blank code, ends here without a message and with nothing
    // deleted.
    if (code.isEmpty())
        return;
    // Entries may point to the account by either key, so both are looked for.
    const bool entries = Sql::scalar(tx.db(), QStringLiteral("select count(*) from LanFin where CODRED = :C or CODIGO_EXPANDIDO = :E"),
                                     {{QStringLiteral(":C"), codRed}, {QStringLiteral(":E"), code}})
                             .toInt()
        > 0;
    bool children = false;
    // The children cost a read of all the other accounts, so they are looked for only when no
    // entry has settled it. With "1.02.003" in the chart, "1.02.000" cannot be removed.
    if (!entries) {
        QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("select CODIGOEXPANDIDO from PLACONFIN where CODRED <> :C"), p);
        while (!children && q.next())
            children = parentCode(q.value(0).toString().trimmed()) == code;
    }
    // Throwing here leaves the transaction without its commit.
    if (entries || children)
        throw EntryRefused{inUseMessage()};
    Sql::exec(tx.db(), QStringLiteral("delete from PlaConFin where CODRED = :C"), p);
    tx.commit();
}

int AccountChart::supplierOf(const QString& start, const QHash<QString, int>& suppliers)
{
    QString code = start;
    int supplier = suppliers.value(code);
    int i = int(code.size());
    // Zeroes the code digit by digit from the right until some form of it has a supplier. With one
    // only on "1.00.000", "1.02.003" becomes "1.02.000", stays so for two more steps, passes the
    // dot and becomes "1.00.000", which is found.
    while (supplier == 0) {
        --i;
        if (i >= 1 && code.at(i) == u'.')
            --i;
        // The first character is not replaced. Reaching it, or starting with an empty code, ends
        // the search with 0 for no supplier.
        if (i < 1)
            break;
        code[i] = u'0';
        supplier = suppliers.value(code);
    }
    return supplier;
}

int AccountChart::FindAccountSupplier(const QString& code)
{
    QHash<QString, int> suppliers;
    // Accounts with a supplier are read once into a map, so the climb through the parents costs no
    // further statements.
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select CODIGOEXPANDIDO, CODEMP from PLACONFIN where CODEMP <> 0"));
    while (q.next())
        suppliers.insert(q.value(0).toString().trimmed(), q.value(1).toInt());
    return supplierOf(code, suppliers);
}
