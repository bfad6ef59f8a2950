/*
 * Looks up documents, imported invoices, customers, companies and agencies in two ways. Some
 * functions run a query of their own and hand back plain values; the others reopen a named shared
 * query of the TDMTab and leave it on the row for whoever reads that query next. A later open of
 * the same name replaces the row that earlier callers were given, so the order of calls matters.
 */
#include "orders/store/lookup_reads.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/shared_header_query.h"

#include <QSqlQuery>

namespace LookupReads {

// Takes one of two routes to the same result: two selects when the kind's headers are outside the
// main database, a single join when they are in it.
DocumentParties readDocumentParties(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    if (kind.headerDatabase != DbId::Main) {
        // the customers live in the main database: the header first, then its customer
        QSqlQuery h = Sql::exec(dm.db(kind.headerDatabase),
                                QStringLiteral("select CODIGOCLIENTE, CODIGOFORNECEDOR from %1 where %2 = :P")
                                    .arg(kind.headerTable, kind.numberColumn),
                                {{QStringLiteral("P"), number}});
        DocumentParties p;
        if (!h.next())
            return p;
        // Set before the customer is looked up, so a document whose customer is gone still reports
        // its two codes, with name and address empty.
        p.found = true;
        p.customer = h.value(0).toInt();
        p.company = h.value(1).toInt();
        QSqlQuery c = Sql::exec(dm.db(DbId::Main), QStringLiteral("select NOME, EMAIL from CLIENTE where CODIGO = :C"),
                                {{QStringLiteral("C"), p.customer}});
        if (c.next()) {
            p.customerName = c.value(0).toString();
            p.email = c.value(1).toString().trimmed();
        }
        return p;
    }
    // The left join keeps the header row when no customer matches; an inner join would make such a
    // document look missing. The null name and address then turn into empty strings.
    QSqlQuery q = Sql::exec(dm.db(kind.headerDatabase),
                            QStringLiteral("select c.CODIGOCLIENTE, c.CODIGOFORNECEDOR, l.NOME, l.EMAIL from %1 c "
                                           "left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE where c.%2 = :P")
                                .arg(kind.headerTable, kind.numberColumn),
                            {{QStringLiteral("P"), number}});
    DocumentParties p;
    if (!q.next())
        return p;
    p.found = true;
    p.customer = q.value(0).toInt();
    p.company = q.value(1).toInt();
    p.customerName = q.value(2).toString();
    p.email = q.value(3).toString().trimmed();
    return p;
}

// On false the items query is not reopened, so QNfBaiCor still holds what an earlier call left
// there; check the result before reading it.
bool positionImportedInvoice(TDMTab& dm, const QString& nf)
{
    SharedQuery& head = dm.Q(QStringLiteral("QNFBaiCab"));
    head.open(QStringLiteral("select * from NFBAICAB where NF = :Nf order by ID"), {{QStringLiteral("Nf"), nf}});
    if (!head.hasRow())
        return false;
    dm.Q(QStringLiteral("QNfBaiCor"))
        .open(QStringLiteral("select * from NFBAICOR where IDCAB = :IdCab order by ID"), {{QStringLiteral("IdCab"), head.value(QStringLiteral("ID"))}});
    return true;
}

// The reference is to the shared query itself, so a later reopening for another number changes
// what the caller sees through it.
SharedQuery& openDocumentHeader(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    ReopenSharedHeader(dm, number, kind);
    return dm.Q(kind.entry.sharedHeaderQuery);
}

SharedQuery& openCustomer(TDMTab& dm, int code)
{
    SharedQuery& cli = dm.Q(QStringLiteral("QCli"));
    cli.open(QStringLiteral("select * from CLIENTE where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), code}});
    return cli;
}

// Reopens the same QCli as openCustomer but with a short column list: code that needs another
// column must call openCustomer again afterwards.
SharedQuery& openCustomerForBonus(TDMTab& dm, int code)
{
    SharedQuery& cli = dm.Q(QStringLiteral("QCli"));
    cli.open(QStringLiteral("select CODIGO, NOME, CIDADE, TELEFONE, FAX, CGC, EMAIL, NOMEFAN, SITUACAO, CODVEN, "
                            "CONTATO, CODIGOTRANSPORTADORA, CODGRU, SITIPI, UF from CLIENTE where CODIGO = :Codigo"),
             {{QStringLiteral("Codigo"), code}});
    return cli;
}

SharedQuery& openCompany(TDMTab& dm, int code)
{
    SharedQuery& rep = dm.Q(QStringLiteral("QRep"));
    rep.open(QStringLiteral("select * from REPRES where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), code}});
    return rep;
}

void reloadCompanyOptions(TDMTab& dm)
{
    dm.Q(QStringLiteral("QParEmp")).open(QStringLiteral("select * from PAREMP"));
}

// No row gives nullopt, while a company stored with a null name gives an empty string, so callers
// can tell the two apart.
std::optional<QString> companyName(TDMTab& dm, int code)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select NOME from REPRES where CODIGO = :C"),
                            {{QStringLiteral("C"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// Unlike companyName, a missing agency and one with a blank name look the same here.
QString agencyName(TDMTab& dm, int code)
{
    return Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select NOME from USUARIO where CODIGO = :C"),
                       {{QStringLiteral("C"), code}})
        .toString();
}

} // namespace LookupReads
