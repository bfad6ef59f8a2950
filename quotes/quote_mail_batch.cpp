#include "quotes/quote_mail_batch.h"

#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

QString QuoteMailBatch::subject(const QString& agency, const QList<int>& quotes)
{
    QStringList n;
    for (int q : quotes)
        n << QString::number(q);
    return QStringLiteral("ORC. DE: ") + agency + QStringLiteral(" - ") + n.join(QStringLiteral(" / "));
}

QString QuoteMailBatch::body(const QStringList& customers)
{
    return QStringLiteral("ORÇAMENTO DE:") + customers.join(QStringLiteral(" / "));
}

QuoteParties readQuoteParties(TDMTab& dm, int quote)
{
    return OrderLookups::readDocumentParties(dm, SalesDocumentKind::quote(), quote);
}

const ListMailProfile& QuoteMailBatch::mailProfile()
{
    static const ListMailProfile p = [] {
        ListMailProfile m;
        m.kind = &SalesDocumentKind::quote;
        m.severalCustomers = QStringLiteral("ORÇAMENTOS DE %1 CLIENTES - ENVIAR TODOS PARA %2?");
        m.leftOutTitle = QStringLiteral("ORÇAMENTOS NÃO ENVIADOS:");
        m.notFound = notFoundReason();
        m.subject = [](TDMTab& dm, const QList<int>& quotes) {
            // the current agency record's name
            const QString agency = Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select NOME from USUARIO where CODIGO = :C"),
                                               {{QStringLiteral("C"), session().CodUS}})
                                       .toString();
            return subject(agency, quotes);
        };
        m.body = &body;
        return m;
    }();
    return p;
}
