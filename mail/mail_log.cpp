/*
 * Records sent mails in EmaEnv and their attachments in Anexo, and deletes such a record again.
 * The contact's and user's names are looked up first and copied into the row as text, so a failed
 * lookup costs only the name, not the record. The message row and its attachment rows are then
 * written under the key that saveWithNextKey hands out.
 */
#include "mail/mail_log.h"
#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"

namespace Mail {
namespace {

QString mailLogUserName(const QSqlDatabase& db, int userNumber)
{
    const std::optional<QVariant> v = bestEffort("the user's name in the mail log (.. is written)", [&] {
        return Sql::scalar(db, QStringLiteral("select Nome from UsuSen where CodUsu = :CodUsu"),
                           {{QStringLiteral("CodUsu"), userNumber}});
    });
    // A failed lookup and a null name both end as "..".
    return v && !v->isNull() ? v->toString() : QStringLiteral("..");
}

QString mailLogContactName(const QSqlDatabase& db, const QString& to)
{
    const std::optional<QVariant> v = bestEffort("the contact's name in the mail log (written empty)", [&] {
        // Several contacts may share an address; "first 1" takes a single row.
        return Sql::scalar(db, QStringLiteral("select first 1 NOME from EMACON where EMAIL = :Email"),
                           {{QStringLiteral("Email"), to}});
    });
    return v && !v->isNull() ? v->toString() : QString();
}

} // namespace

QString MailLog::storedAttachmentPath(const QString& name)
{
    // "a.pdf" becomes C:\RepQuib\Email\a.pdf. This is text for the row only; no file is opened by
    // it here.
    return QStringLiteral("C:\\RepQuib\\Email\\") + name;
}

int MailLog::log(const QSqlDatabase& mainDb, const LoggedMail& m)
{
    const QString nome = mailLogContactName(mainDb, m.to).left(90);
    const QString usuario = mailLogUserName(mainDb, m.userNumber).left(80);
    // The statements inside must use the `db` passed in, not mainDb, to belong to the same
    // transaction as the new key.
    return saveWithNextKey(mainDb, QStringLiteral("EmaEnv"), QStringLiteral("ID"), [&](QSqlDatabase& db, int id) {
        Sql::exec(db,
                  Sql::insertSql(QStringLiteral("EmaEnv"),
                                 {"ID", "EMAIL", "NOME", "ASSUNTO", "DATA", "HORA", "CORPO", "USUARIO"}),
                  {{"ID", id},
                   {"EMAIL", m.to.left(100)},
                   {"NOME", nome},
                   {"ASSUNTO", m.subject.left(120)},
                   {"DATA", m.when.date()},
                   {"HORA", m.when.time()},
                   {"CORPO", cp1252::encode(m.body)},
                   {"USUARIO", usuario}});
        // coalesce turns an empty table into 0, so the first ID is 1. With a highest ID of 41,
        // three attachments get 42, 43 and 44.
        int next = Sql::scalar(db, QStringLiteral("select coalesce(max(ID), 0) from Anexo")).toInt() + 1;
        for (const QString& name : m.attachmentNames) {
            Sql::exec(db, Sql::insertSql(QStringLiteral("Anexo"), {"ID", "IDEmaEnv", "ANEXADO"}),
                      {{"ID", next++}, {"IDEmaEnv", id}, {"ANEXADO", storedAttachmentPath(name).left(100)}});
        }
    });
}

void MailLog::remove(const QSqlDatabase& mainDb, int id)
{
    TxGuard tx(mainDb);
    const QVariantMap p{{QStringLiteral("ID"), id}};
    // The attachment rows go first, while the message they point to still exists. An exception
    // from either delete skips the commit. An unknown ID matches no rows and is no error.
    Sql::exec(tx.db(), QStringLiteral("delete from Anexo where IDEmaEnv = :ID"), p);
    Sql::exec(tx.db(), QStringLiteral("delete from EmaEnv where ID = :ID"), p);
    tx.commit();
}

} // namespace Mail
