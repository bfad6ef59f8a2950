/*
 * Reads and writes the one CONREM row whose CODIGO is 1, and shows the settings' account in its
 * place while the table has none. Text passes through storableText() and a password through
 * protectedPassword() before either reaches SQL; both throw DbError instead of storing a value
 * that does not fit. load() keeps a snapshot of the row beside the fields, and save() gives it to
 * RowMerge together with the row as locked, so the user's edits can be told from changes made
 * elsewhere. The insert and the merged update each run in a transaction that also looks at the row
 * first.
 */
#include "exchange/conrem_store.h"

#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"
#include "platform/core/app_paths.h"
#include "platform/net/ftp_settings.h"
#include "platform/text/cp1252.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace {

using Secrets::SecretBox;

// The width of CONREM.Senha as the catalogue defines it.
int senhaWidth()
{
    // Worked out once, at the first call. The digits between parentheses in the column's type are
    // the width, so a type ending in "(200)" gives 200; a missing table, column or number gives 0,
    // and then a password with any protected length above zero is refused.
    static const int width = [] {
        const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("CONREM"), DbId::Trans);
        const ColumnDef* c = t ? t->column(QStringLiteral("Senha")) : nullptr;
        static const QRegularExpression n(QStringLiteral("\\((\\d+)\\)"));
        const QRegularExpressionMatch m = c ? n.match(c->type) : QRegularExpressionMatch();
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }();
    return width;
}

QString protectedPassword(const QString& clear)
{
    // The length is taken in UTF-8 bytes, not characters: "maçã" has 4 characters but counts 6.
    // The test comes before protecting, so a password that is too long ends in a message and never
    // in a cut value that could not be opened again.
    if (SecretBox::protectedLength(int(clear.toUtf8().size())) > senhaWidth())
        throw DbError(QStringLiteral("A SENHA É LONGA DEMAIS PARA SER GRAVADA"));
    return SecretBox::forSaving().protect(clear);
}

QString storableText(const QString& typed, int maxLength)
{
    // The cut comes before the check, so only what would be stored is judged: with a limit of 50,
    // a refused character at position 60 stops nothing.
    const QString cut = typed.left(maxLength);
    if (const QString refusal = cp1252::refusalMessage(cut); !refusal.isEmpty())
        throw DbError(refusal);
    return cp1252::nearest(cut);
}

const QString kRowSql = QStringLiteral("select * from CONREM where CODIGO = :Codigo");

} // namespace

ConRemStore::ConRemStore(QSqlDatabase trans) : db_(std::move(trans)) {}

ConRemStore::Row ConRemStore::defaults()
{
    // `exists` stays false and `stored` stays empty, which is how ensure() and a later save know
    // that no row stands behind these values.
    const Net::FtpServerSettings s = Net::FtpSettings::headOffice();
    Row r;
    r.server = s.host;
    r.port = s.port;
    r.user = s.user;
    r.password = s.password;
    r.passwordStatus = s.passwordStatus;
    return r;
}

namespace {
// What the account's fields save from what they show (the password apart, saved only typed).
QVariantMap accountSaves(const QString& server, int port, const QString& user)
{
    // The keys are the column names that save() writes into its SQL, so they must match the names
    // it locks and compares.
    return {{QStringLiteral("SERVIDOR"), storableText(server, ConRemStore::kServerMaxLength)},
            {QStringLiteral("PORTA"), port},
            {QStringLiteral("USUARIO"), storableText(user, ConRemStore::kUserMaxLength)}};
}
}

ConRemStore::Row ConRemStore::load() const
{
    QSqlQuery q = Sql::exec(db_, kRowSql, {{QStringLiteral("Codigo"), 1}});
    if (!q.next())
        return defaults();
    Row r;
    r.exists = true;
    r.server = q.value(QStringLiteral("SERVIDOR")).toString();
    r.port = q.value(QStringLiteral("PORTA")).toInt();
    r.user = q.value(QStringLiteral("USUARIO")).toString();
    // The snapshot pairs the row with what its own fields would save if left alone, so a value
    // that storableText() alters is not by itself taken for an edit.
    r.stored = LoadedRow::fill(StoredRow::of(q.record()), accountSaves(r.server, r.port, r.user));
    const SecretBox::Opened opened = SecretBox::forReading().open(q.value(QStringLiteral("SENHA")).toString());
    r.passwordStatus = opened.status;
    r.password = opened.readable() ? opened.text : QString();
    return r;
}

ConRemStore::Row ConRemStore::ensure()
{
    Row r = load();
    if (r.exists)
        return r;
    // The row is read again afterwards because appendRow() inserts nothing when another
    // workstation has added the row meanwhile; the caller then gets that one.
    appendRow(r.server, r.port, r.user, protectedPassword(r.password));
    return load();
}

void ConRemStore::appendRow(const QString& server, int port, const QString& user, const QString& senha)
{
    const QVariantMap row{{QStringLiteral("Codigo"), 1},
                          {QStringLiteral("Servidor"), storableText(server, kServerMaxLength)},
                          {QStringLiteral("Porta"), port},
                          {QStringLiteral("Usuario"), storableText(user, kUserMaxLength)},
                          {QStringLiteral("Senha"), senha}};
    // The existence check is repeated inside the transaction, as the one in ensure() ran outside
    // it.
    TxGuard tx(db_);
    if (!Sql::exec(tx.db(), kRowSql, {{QStringLiteral("Codigo"), 1}}).next())
        Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("CONREM"), row.keys()), row);
    tx.commit();
}

std::optional<QString> ConRemStore::storedPassword() const
{
    QSqlQuery q = Sql::exec(db_, kRowSql, {{QStringLiteral("Codigo"), 1}});
    if (!q.next())
        return std::nullopt;
    // A null SENHA comes back as an empty string; nullopt means only that there is no row.
    return q.value(QStringLiteral("SENHA")).toString();
}

std::optional<int> ConRemStore::parsePort(const QString& text)
{
    bool ok = false;
    // " 21 " gives 21; an empty text, "21a" or a number too large for an int gives nullopt.
    const int port = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(port) : std::nullopt;
}

QString ConRemStore::portError(const QString& text)
{
    return QStringLiteral("'%1' não é um valor inteiro válido").arg(text);
}

void ConRemStore::save(const QString& server, const QString& portText, const QString& user,
                       const std::optional<QString>& password, LoadedRow* loaded)
{
    // Everything typed is converted and checked before the transaction opens, so a bad port, text
    // or password throws while the row is still untouched.
    const std::optional<int> port = parsePort(portText);
    if (!port)
        throw DbError(portError(portText));
    QVariantMap mine = accountSaves(server, *port, user);
    if (password)
        mine.insert(QStringLiteral("SENHA"), protectedPassword(*password));
    const QVariantMap key{{QStringLiteral("CODIGO"), 1}};
    TxGuard tx(db_);
    const std::optional<QVariantMap> now =
        RowMerge::lockRow(tx.db(), QStringLiteral("CONREM"), key,
                          {QStringLiteral("SERVIDOR"), QStringLiteral("PORTA"), QStringLiteral("USUARIO"), QStringLiteral("SENHA")});
    if (!now) {
        // without the row, the default account's password unless one was typed
        QVariantMap row = mine;
        row.insert(key);
        if (!password)
            row.insert(QStringLiteral("SENHA"), protectedPassword(defaults().password));
        Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("CONREM"), row.keys()), row);
        tx.commit();
        return;
    }
    // Columns this save changes without the user having edited them. They give way in the merge
    // and stay out of the refreshed snapshot below.
    QStringList yielding;
    const QString stored = now->value(QStringLiteral("SENHA")).toString();
    if (!password && !stored.isEmpty() && !SecretBox::isProtected(stored)) {
        // untouched, but stored in the clear: protected now, unless changed elsewhere meanwhile
        mine.insert(QStringLiteral("SENHA"), protectedPassword(stored));
        yielding << QStringLiteral("SENHA");
    }
    // Without a snapshot of this very row, all the fields are written. With one, the merge may
    // leave nothing to write, and the update is skipped because its "set" list would be empty.
    const QVariantMap write =
        loaded && loaded->isRow(key) ? RowMerge::resolve(*loaded, mine, *now, yielding) : mine;
    if (!write.isEmpty()) {
        QStringList sets;
        QVariantMap p = write;
        for (auto it = write.cbegin(); it != write.cend(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        // The key has a placeholder name of its own, apart from those named after columns: "set
        // PORTA = :PORTA where CODIGO = :KqCodigo".
        p.insert(QStringLiteral("KqCodigo"), 1);
        Sql::exec(tx.db(), QStringLiteral("update CONREM set %1 where CODIGO = :KqCodigo").arg(sets.join(QStringLiteral(", "))), p);
    }
    tx.commit();
    if (loaded) {
        // a save made next from the same fields compares with what they show now
        QVariantMap after = *now;
        for (auto it = mine.cbegin(); it != mine.cend(); ++it)
            if (!yielding.contains(it.key()))
                after.insert(it.key(), it.value());
        after.insert(key);
        *loaded = LoadedRow::fill(StoredRow::of(after), accountSaves(server, *port, user));
    }
}

void ConRemStore::protectClearPassword()
{
    const std::optional<QString> stored = storedPassword();
    // Running this again is harmless: once the value is protected, the method returns here.
    if (!stored || stored->isEmpty() || SecretBox::isProtected(*stored))
        return;
    Sql::exec(db_, QStringLiteral("update CONREM set SENHA = :Senha where CODIGO = :Codigo"),
              {{QStringLiteral("Senha"), protectedPassword(*stored)}, {QStringLiteral("Codigo"), 1}});
}

QString ConRemStore::ftpHostFilePath()
{
    return AppPaths::underRoot(QStringLiteral("FtpHost.ini"));
}

bool ConRemStore::writeFtpHostFile(const QString& server)
{
    // QSaveFile replaces the old file only at commit(), which also reports an earlier failed
    // write; that is why the results of write() are not tested.
    QSaveFile f(ftpHostFilePath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(cp1252::encode(cp1252::nearest(server.trimmed())));
    f.write("\r\n");
    return f.commit();
}
