#include "mail/mail_account.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/core/app_settings.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

using Secrets::MailPasswordStore;

namespace Mail {

MailPreset presetForAddress(const QString& address)
{
    const QString up = address.toUpper();
    int found = -1, at = -1;
    // The one found last in the order GMAIL, YAHOO, HOTMAIL decides.
    if (up.contains(QLatin1String("GMAIL"))) found = 0;
    if (up.contains(QLatin1String("YAHOO"))) found = 2;
    if (up.contains(QLatin1String("HOTMAIL"))) found = 1;
    Q_UNUSED(at);
    MailPreset p;
    switch (found) {
    case 0:
        p = {465, AppSettings::value(QStringLiteral("mail/gmailSmtp"), QStringLiteral("smtp.gmail.com")), true, 0};
        break;
    case 2:
        p = {465, AppSettings::value(QStringLiteral("mail/yahooSmtp"), QStringLiteral("smtp.mail.yahoo.com")), true, 2};
        break;
    case 1:
        p = {587, AppSettings::value(QStringLiteral("mail/hotmailSmtp"), QStringLiteral("smtp-mail.outlook.com")), false, 1};
        break;
    default:
        p = {587, QString(), false, 3};
        break;
    }
    return p;
}

QString MailAccountStore::userKey(const QString& nomUsu)
{
    return nomUsu.isEmpty() ? QStringLiteral("SEM USUARIO") : nomUsu;
}

bool MailAccountStore::isWindowsProtected(const QString& stored)
{
    const QString s = stored.trimmed();
    return s.startsWith(QLatin1String("01000000D08C9DDF"), Qt::CaseInsensitive)
        || s.startsWith(QLatin1String("AQAAANCMnd8"));
}

namespace {
// The columns a save writes from the account's values (the password apart).
QVariantMap accountValues(const MailAccount& a)
{
    return {{"USUARIO", a.usuario},
            {"PORTA", a.porta},
            {"NOMEREMETENTE", a.nomeRemetente},
            {"EMAIL", a.email},
            {"REQUERAUTENTICACAO", a.requerAutenticacao},
            {"CONEXAOSEGURA", a.conexaoSegura},
            {"SMTP", a.smtp},
            {"SERVIDOR", a.servidor}};
}
}

std::optional<MailAccount> MailAccountStore::load(const QSqlDatabase& db, const QString& key)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select * from CONFEMAIL where USUARIO = :Usuario"),
                            {{QStringLiteral("Usuario"), key}});
    std::optional<MailAccount> out;
    QString legacy;
    while (q.next()) {
        MailAccount a;
        const StoredRow row = StoredRow::of(q.record());
        a.usuario = q.value("USUARIO").toString();
        a.porta = q.value("PORTA").toInt();
        a.nomeRemetente = q.value("NOMEREMETENTE").toString();
        a.email = q.value("EMAIL").toString();
        a.requerAutenticacao = q.value("REQUERAUTENTICACAO").toInt();
        a.conexaoSegura = q.value("CONEXAOSEGURA").toInt();
        a.smtp = q.value("SMTP").toString();
        a.servidor = q.value("SERVIDOR").isNull() ? -1 : q.value("SERVIDOR").toInt();
        legacy = q.value("SENHA").toString();
        // the window shows these values: what its fields save untouched
        a.stored = LoadedRow::fill(row, accountValues(a));
        out = std::move(a);
    }
    q.finish();
    if (out && !legacy.isEmpty()) {
        // No password stays readable in the shared database: moved to the keyring where there
        // is one, blanked either way (without a keyring the send asks for it).
        if (!isWindowsProtected(legacy))
            MailPasswordStore::instance().write(out->usuario, out->email, legacy);
        Sql::exec(db, QStringLiteral("update CONFEMAIL set SENHA = '' where USUARIO = :Usuario"),
                  {{QStringLiteral("Usuario"), key}});
    }
    return out;
}

MailPasswordStore::Status MailAccountStore::save(const QSqlDatabase& db, MailAccount& a, bool exists,
                                                 const std::optional<QString>& password,
                                                 const QString& previousEmail)
{
    QVariantMap p = accountValues(a);
    p.insert(QStringLiteral("SENHA"), QString());
    if (exists) {
        const QVariantMap key{{QStringLiteral("USUARIO"), a.usuario}};
        QVariantMap mine = p;
        mine.remove(QStringLiteral("USUARIO"));
        mine.remove(QStringLiteral("SENHA")); // always blank: no user's value
        TxGuard tx(db);
        QVariantMap write = a.stored.isRow(key) ? RowMerge::changes(tx.db(), QStringLiteral("CONFEMAIL"), key, mine, a.stored) : mine;
        write.insert(QStringLiteral("SENHA"), QString());
        QStringList sets;
        for (auto it = write.cbegin(); it != write.cend(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        write.insert(QStringLiteral("KqUsuario"), a.usuario);
        Sql::exec(tx.db(), QStringLiteral("update CONFEMAIL set %1 where USUARIO = :KqUsuario").arg(sets.join(QStringLiteral(", "))),
                  write);
        tx.commit();
    } else {
        Sql::exec(db,
                  Sql::insertSql(QStringLiteral("CONFEMAIL"),
                                 {"USUARIO", "PORTA", "NOMEREMETENTE", "EMAIL", "REQUERAUTENTICACAO",
                                  "CONEXAOSEGURA", "SMTP", "SERVIDOR", "SENHA"}),
                  p);
    }
    // a save made next from the same fields compares with what they show now
    a.stored = LoadedRow::fill(StoredRow::of(p), accountValues(a));
    MailPasswordStore& store = MailPasswordStore::instance();
    if (password)
        return store.write(a.usuario, a.email, *password);
    const bool moved = !previousEmail.isEmpty() && previousEmail.compare(a.email, Qt::CaseInsensitive) != 0;
    if (moved) {
        QString old;
        const auto s = store.read(a.usuario, previousEmail, &old);
        if (s == MailPasswordStore::Status::Ok) {
            const auto w = store.write(a.usuario, a.email, old);
            if (w == MailPasswordStore::Status::Ok)
                store.remove(a.usuario, previousEmail);
            return w;
        }
    }
    return MailPasswordStore::Status::Ok;
}

namespace {
struct TypedPasswords {
    int depth = 0;
    QHash<QString, QString> values;
    bool told = false;
};
TypedPasswords& typedPasswords()
{
    static TypedPasswords t;
    return t;
}
QString typedKey(const MailAccount& a)
{
    return a.usuario + u'/' + a.email.trimmed().toLower();
}
} // namespace

TypedPasswordScope::TypedPasswordScope()
{
    ++typedPasswords().depth;
}

TypedPasswordScope::~TypedPasswordScope()
{
    TypedPasswords& t = typedPasswords();
    if (--t.depth == 0) {
        for (QString& v : t.values)
            v.fill(u'\0');
        t.values.clear();
        t.told = false;
    }
}

bool TypedPasswordScope::active()
{
    return typedPasswords().depth > 0;
}

std::optional<QString> TypedPasswordScope::find(const MailAccount& a)
{
    const TypedPasswords& t = typedPasswords();
    const auto it = t.values.constFind(typedKey(a));
    if (it == t.values.constEnd())
        return std::nullopt;
    return *it;
}

void TypedPasswordScope::keep(const MailAccount& a, const QString& password)
{
    if (active())
        typedPasswords().values.insert(typedKey(a), password);
}

void TypedPasswordScope::forget(const MailAccount& a)
{
    typedPasswords().values.remove(typedKey(a));
}

bool TypedPasswordScope::told()
{
    return typedPasswords().told;
}

void TypedPasswordScope::setTold()
{
    if (active())
        typedPasswords().told = true;
}

MailPasswordStore::Status MailAccountStore::password(const MailAccount& a, QString* out)
{
    return MailPasswordStore::instance().read(a.usuario, a.email, out);
}

} // namespace Mail
