/*
 * Runs short statements on document headers, customers and companies, and reopens the shared
 * queries that windows read their row from. The kind supplies header table, number column and
 * database, so the same statements serve orders and the other document kinds. Writes come in two
 * forms: one opens a TxGuard, calls the form that takes a connection and commits, while the other
 * leaves the commit to its caller. Single-column customer reads go through one helper.
 */
#include "orders/store/order_entry_store.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QSqlQuery>

void OrderEntryStore::changeCustomer(int order, int customer, const QString& buyer)
{
    // The write goes through tx.db(), the connection the guard holds, so that the commit below
    // covers it. A DbError from the update leaves before the commit.
    TxGuard tx(dm_.db(kind_.headerDatabase));
    changeCustomer(tx.db(), order, customer, buyer);
    tx.commit();
}

void OrderEntryStore::changeCustomer(QSqlDatabase& db, int order, int customer, const QString& buyer)
{
    // Spaces alone count as blank and become "."; any other text is passed on untrimmed.
    writeCustomer(db, order, customer, buyer.trimmed().isEmpty() ? QStringLiteral(".") : buyer);
}

void OrderEntryStore::changeCustomerKeepingBuyer(int order, int customer)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    // nullopt keeps COMPRADOR out of the statement; an empty string would be written over the
    // stored buyer.
    writeCustomer(tx.db(), order, customer, std::nullopt);
    tx.commit();
}

// Common end of the customer changes. The set list and the bound values grow together, so the
// statement never names a parameter that has no value.
void OrderEntryStore::writeCustomer(QSqlDatabase& db, int order, int customer, const std::optional<QString>& buyer)
{
    QVariantMap params{{QStringLiteral("CODIGOCLIENTE"), customer}, {QStringLiteral("PEDIDO"), order}};
    QString sets = QStringLiteral("CODIGOCLIENTE = :CODIGOCLIENTE");
    if (buyer) {
        sets += QStringLiteral(", COMPRADOR = :COMPRADOR");
        params.insert(QStringLiteral("COMPRADOR"), *buyer);
    }
    // The three-argument arg() fills all places in one pass, so a "%" inside an inserted name is
    // not taken for another place.
    Sql::exec(db, QStringLiteral("update %1 set %2 where %3 = :PEDIDO").arg(kind_.headerTable, sets, kind_.numberColumn), params);
}

int OrderEntryStore::cancelled(int order) const
{
    return Sql::scalar(dm_.db(kind_.headerDatabase),
                       QStringLiteral("select CANCELADO from %1 where %2 = :P").arg(kind_.headerTable, kind_.numberColumn),
                       {{QStringLiteral("P"), order}})
        .toInt();
}

// Unlike cancelled(), this tells a document that is not there (nullopt) from one whose customer
// number is 0 or NULL (0).
std::optional<int> OrderEntryStore::storedCustomer(int order) const
{
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select CODIGOCLIENTE from %1 where %2 = :P").arg(kind_.headerTable, kind_.numberColumn),
                            {{QStringLiteral("P"), order}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

int OrderEntryStore::customerSituation(int customer) const { return customerColumn(QStringLiteral("SITUACAO"), customer); }

void OrderEntryStore::setCustomerSituation(int customer, int situation)
{
    TxGuard tx(dm_.db(DbId::Main));
    // Runs on the main database, where CLIENTE lives; a caller using the joined form must pass a
    // connection to that database too.
    setCustomerSituation(tx.db(), customer, situation);
    tx.commit();
}

void OrderEntryStore::setCustomerSituation(QSqlDatabase& db, int customer, int situation)
{
    Sql::exec(db, QStringLiteral("update CLIENTE set SITUACAO = :S where CODIGO = :C"),
              {{QStringLiteral("S"), situation}, {QStringLiteral("C"), customer}});
}

std::optional<QString> OrderEntryStore::customerName(int customer) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select NOME from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral("C"), customer}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

int OrderEntryStore::customerSeller(int customer) const { return customerColumn(QStringLiteral("CODVEN"), customer); }

int OrderEntryStore::customerCarrier(int customer) const
{
    return customerColumn(QStringLiteral("CODIGOTRANSPORTADORA"), customer);
}

// A missing customer, a NULL and a stored 0 all come back as 0. The column name is put into the
// SQL text because a name cannot be bound, so pass fixed column names here, never typed text.
int OrderEntryStore::customerColumn(const QString& column, int customer) const
{
    return Sql::scalar(dm_.db(DbId::Main), QStringLiteral("select %1 from CLIENTE where CODIGO = :C").arg(column),
                       {{QStringLiteral("C"), customer}})
        .toInt();
}

int OrderEntryStore::companyLayout(int company) const
{
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                       {{QStringLiteral("C"), company}})
        .toInt();
}

QString OrderEntryStore::companyPdfFolder(int company) const
{
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select DIREMAIL from REPRES where CODIGO = :C"),
                       {{QStringLiteral("C"), company}})
        .toString();
}

bool OrderEntryStore::announcesFirstOrder(int company) const
{
    // A NULL CONCLI or an unknown company converts to 0 and so counts as not announced.
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select CONCLI from REPRES where CODIGO = :C"),
                       {{QStringLiteral("C"), company}})
               .toInt()
        == 1;
}

void OrderEntryStore::reopenSharedCustomer(int customer) const
{
    dm_.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where Codigo = :Codigo"),
                                       {{QStringLiteral("Codigo"), customer}});
}

void OrderEntryStore::reopenSharedCustomerColumns(int customer) const
{
    // Windows reading QCli after this call find just these columns; a field needed from the shared
    // customer row has to be added to this list.
    dm_.Q(QStringLiteral("QCli")).open(
        QStringLiteral("select Codigo,NOME,CIDADE,TELEFONE,FAX,CGC,EMAIL,NOMEFAN, SITUACAO, CODVEN, CONTATO, "
                       "CODIGOTRANSPORTADORA, CODGRU, SITIPI, Uf from CLIENTE WHERE CODIGO = :CODIGO"),
        {{QStringLiteral("CODIGO"), customer}});
}

void OrderEntryStore::openSharedCompanies() const { dm_.Q(QStringLiteral("QRep")).open(QStringLiteral("SELECT * FROM REPRES")); }

void OrderEntryStore::openSharedSellers() const { dm_.Q(QStringLiteral("QVen")).open(QStringLiteral("SELECT *  FROM VENDEDOR")); }

void OrderEntryStore::reopenSharedItemsAtLast(int order) const
{
    SharedQuery& items = dm_.Q(kind_.sharedItemsQuery);
    // %2 stands three times for the number column. Ordering by Item is what makes the last row the
    // line with the highest item number.
    items.open(QStringLiteral("select %2, Item, Seq from %1 where %2 = :Pedido order by %2, Item")
                   .arg(kind_.itemTable, kind_.numberColumn),
               {{QStringLiteral("Pedido"), order}});
    // Moves the shared cursor itself, so whoever reads this query next starts from the last line.
    items.last();
}
