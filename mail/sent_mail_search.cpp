/*
 * Reads the sent-mail log and builds the text used to send a message again. The search lets SQL
 * apply the period and the order, then filters by text row by row while reading; the attachments
 * are a separate query by message id.
 */
#include "mail/sent_mail_search.h"

#include "data/shared_query.h"

#include <QLocale>

namespace Mail {

QList<SentMailRow> SentMailSearch::search(const QSqlDatabase& db, Kind kind, const QString& text, const QDate& from,
                                          const QDate& to)
{
    // One valid date alone does not narrow the list. With both, the first and last day are
    // included.
    const bool period = from.isValid() && to.isValid();
    QString sql = QStringLiteral("select ID, EMAIL, NOME, ASSUNTO, DATA, HORA, CORPO, USUARIO from EmaEnv");
    QVariantMap p;
    if (period) {
        sql += QStringLiteral(" where DATA between :DatIni and :DatFin");
        p = {{QStringLiteral("DatIni"), from}, {QStringLiteral("DatFin"), to}};
    }
    // The id settles messages logged in the same second, so the order is the same at each search.
    sql += QStringLiteral(" order by DATA, HORA, ID");
    QSqlQuery q = Sql::exec(db, sql, p);
    QList<SentMailRow> out;
    while (q.next()) {
        SentMailRow r;
        r.id = q.value(0).toInt();
        r.email = q.value(1).toString();
        r.nome = q.value(2).toString();
        r.assunto = q.value(3).toString();
        r.data = q.value(4).toDate();
        r.hora = q.value(5).toTime();
        // The body is stored as Windows-1252 bytes and must be decoded before it is searched or
        // shown.
        r.corpo = q.value(6).isNull() ? QString() : cp1252::decode(q.value(6).toByteArray());
        r.usuario = q.value(7).toString();
        if (kind != Kind::DateOnly) {
            // A null field never matches. An empty search text is contained in any string, so it
            // keeps each row whose field is not null.
            const bool isNull = kind == Kind::Subject ? q.value(3).isNull() : q.value(6).isNull();
            const QString& field = kind == Kind::Subject ? r.assunto : r.corpo;
            if (isNull || !field.contains(text, Qt::CaseSensitive))
                continue;
        }
        out << r;
    }
    return out;
}

QStringList SentMailSearch::attachments(const QSqlDatabase& db, int id)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select ANEXADO from Anexo where IDEMAENV = :ID order by ID"),
                            {{QStringLiteral("ID"), id}});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString SentMailSearch::resendText(const SentMailRow& r)
{
    const QLocale loc;
    // Date, address and subject go on lines above the old body, which follows unchanged.
    return QStringLiteral("Enviado em: ") + loc.toString(r.data, QLocale::ShortFormat) + QStringLiteral("  ")
        + loc.toString(r.hora, QLocale::LongFormat) + QLatin1Char('\n') + QStringLiteral("Por: ") + r.email
        + QLatin1Char('\n') + QStringLiteral("Assunto: ") + r.assunto + QStringLiteral("\n \n \n") + r.corpo;
}

} // namespace Mail
