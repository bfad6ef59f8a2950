/*
 * Finds the order numbers in attachment names and sets the sent flag of those orders. The names
 * become a list text (collect), the text becomes numbers (orders), and mark writes them in the
 * transfer database. The two address checks read the main database and tell whether the customer
 * flag applies and to which orders.
 */
#include "mail/sent_order_marks.h"
#include "orders/model/sales_document_kind.h"
#include "data/shared_query.h"

namespace Mail {

QString SentOrderMarks::collect(const QStringList& attachmentNames)
{
    QStringList pieces;
    for (const QString& name : attachmentNames) {
        QString digits;
        if (name.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) {
            // Starts after the "P" and stops at the first character that is no digit: "P123_4.pdf"
            // gives "123", not "1234".
            for (qsizetype i = 1; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i)
                digits += name[i];
        }
        // Added even when empty, so each piece keeps the position of its attachment.
        pieces << digits;
    }
    return pieces.join(QLatin1Char(';'));
}

QList<int> SentOrderMarks::orders(const QString& list)
{
    QList<int> out;
    for (const QString& piece : list.split(QLatin1Char(';'))) {
        QString digits;
        // Unlike collect, this drops other characters and reads on, so " 12a3" gives 123.
        for (QChar c : piece)
            if (c >= u'0' && c <= u'9')
                digits += c;
        bool ok = false;
        const int n = digits.toInt(&ok);
        // A number too large for int, such as 3000000000, fails to convert and is skipped like an
        // empty piece. Repeated numbers are kept.
        if (ok && !digits.isEmpty())
            out << n;
    }
    return out;
}

bool SentOrderMarks::toIsCustomer(const QSqlDatabase& mainDb, const QString& toText)
{
    // Addresses are compared in lower case, as the window keeps them.
    const QString to = toText.trimmed().toLower();
    // Without this, an empty To text would match customers whose e-mail is blank.
    if (to.isEmpty())
        return false;
    return Sql::scalar(mainDb,
                       QStringLiteral("select count(*) from CLIENTE where lower(trim(EMAIL)) = :Email and CODIGO <> 0"),
                       {{QStringLiteral("Email"), to}})
               .toInt()
        > 0;
}

QList<int> SentOrderMarks::ofCustomerAddress(const QSqlDatabase& mainDb, const QList<int>& orders, const QString& toText)
{
    const QString to = toText.trimmed().toLower();
    QList<int> out;
    for (int n : orders) {
        // The order must exist and its customer must have the address; an unknown order counts 0
        // and is left out.
        const int hits = Sql::scalar(mainDb,
                                     QStringLiteral("select count(*) from %1 c join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE "
                                                    "where c.PEDIDO = :Pedido and lower(trim(l.EMAIL)) = :Email")
                                         .arg(SalesDocumentKind::order().headerTable),
                                     {{QStringLiteral("Pedido"), n}, {QStringLiteral("Email"), to}})
                             .toInt();
        if (hits > 0)
            out << n;
    }
    return out;
}

void SentOrderMarks::mark(const QSqlDatabase& transDb, const QList<int>& orders, bool toCustomer)
{
    if (orders.isEmpty())
        return;
    TxGuard tx(transDb);
    // A column name cannot be a bound value, so it is put into the SQL text; it is one of these
    // two literals.
    const QString flag = toCustomer ? QStringLiteral("SitCli") : QStringLiteral("SitRep");
    const QString& table = SalesDocumentKind::order().situationTable;
    for (int n : orders) {
        const QVariantMap p{{QStringLiteral("Pedido"), n}};
        // A missing row is first added with both flags at 0, so the update can then set just one
        // and leave the other as it was.
        const int have = Sql::scalar(tx.db(), QStringLiteral("select count(*) from %1 where Pedido = :Pedido").arg(table), p).toInt();
        if (have == 0)
            Sql::exec(tx.db(), QStringLiteral("insert into %1 (Pedido, SitCli, SitRep) values (:Pedido, 0, 0)").arg(table), p);
        Sql::exec(tx.db(), QStringLiteral("update %1 set %2 = 1 where Pedido = :Pedido").arg(table, flag), p);
    }
    tx.commit();
}

} // namespace Mail
