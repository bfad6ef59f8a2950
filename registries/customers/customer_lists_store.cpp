#include "registries/customers/customer_lists_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/customers/customer_lookup_list.h"

#include <QSqlQuery>

namespace CustomerLists {

void OpenActiveCustomers(TDMTab& dm)
{
    dm.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where SITUACAO <> 1 and SITUACAO <> 3 order by NOME"));
}

void OpenChosenCustomer(TDMTab& dm, int code)
{
    dm.Q(QStringLiteral("QCli"))
        .open(QStringLiteral("select %1 from CLIENTE where Codigo = :Codigo and 1 = :Tem").arg(CustomerLookupList::selectColumns()),
              {{QStringLiteral("Codigo"), code}, {QStringLiteral("Tem"), code != 0 ? 1 : 0}});
}

QList<int> CustomersWithDocument(TDMTab& dm, const QString& document)
{
    QList<int> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select CODIGO from CLIENTE where CGC = :Cgc"),
                            {{QStringLiteral("Cgc"), document}});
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
