#include "registries/customers/customer_lists_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/customers/customer_lookup_list.h"
#include "registries/customers/document_mode.h"
#include "ui/text_order.h"

#include <QSqlQuery>

namespace CustomerLists {

void OpenActiveCustomers(TDMTab& dm)
{
    dm.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where SITUACAO <> 1 and SITUACAO <> 3 order by ")
                                      + TextOrder::statementOrder(QStringLiteral("NOME")));
}

void OpenChosenCustomer(TDMTab& dm, int code)
{
    dm.Q(QStringLiteral("QCli"))
        .open(QStringLiteral("select %1 from CLIENTE where Codigo = :Codigo and 1 = :Tem").arg(CustomerLookupList::selectColumns()),
              {{QStringLiteral("Codigo"), code}, {QStringLiteral("Tem"), code != 0 ? 1 : 0}});
}

QList<int> CustomersWithDocument(TDMTab& dm, const QString& document)
{
    const QString masked = DocumentMode::maskedForm(document);
    QString bare = masked;
    if (DocumentMode::shapeOf(document) != DocumentMode::Shape::Free)
        bare.remove(u'.').remove(u'/').remove(u'-');
    QList<int> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select CODIGO from CLIENTE where CGC = :Cgc or CGC = :Bare"),
                            {{QStringLiteral("Cgc"), masked}, {QStringLiteral("Bare"), bare}});
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void OpenGroup(SharedQuery& query, int code)
{
    query.open(QStringLiteral("select * from GRUCLI where Codigo = :Codigo"), {{QStringLiteral("Codigo"), code}});
}

void OpenFinancialSheet(TDMTab& dm, int codCli)
{
    SharedQuery& q = dm.Q(QStringLiteral("QCliComFic"));
    q.open(QStringLiteral("select * from CLICOMFIC where CodCli = :CodCli"), {{QStringLiteral("CodCli"), codCli}});
    q.last();
}

void OpenInvoiceSettings(TDMTab& dm, int codCli)
{
    SharedQuery& q = dm.Q(QStringLiteral("QCliNotFisEle"));
    q.open(QStringLiteral("select * from CLINOTFISELE where CodCli = :CodCli"), {{QStringLiteral("CodCli"), codCli}});
    q.last();
}

} // namespace CustomerLists
