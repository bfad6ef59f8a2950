/*
 * Runs the payables windows' select statements and hands rows back in two ways. The list and
 * record functions copy columns out of a query of their own, so the shared queries stay where they
 * were. The party, supplier and chart functions instead open one of the data module's shared
 * queries and leave it open for code that reads it by name, replacing what it held before. Codes,
 * ids and types travel as bound values, while table names, order columns and the open filter come
 * from fixed texts chosen here.
 */
#include "finance/payables/payables_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QSqlQuery>

namespace PayablesStore {

QList<Entry> Entries(TDMTab& dm)
{
    QList<Entry> out;
    // Values are read by position: the fourth column, VALORTOTAL, is value(3) and fills the fourth
    // member of Entry. A column added or moved here needs the same change in the initialiser below
    // and in the struct.
    QSqlQuery q = Sql::exec(dm.KalmetQuib(), QStringLiteral("select ID, TITULO, DATA_LANCAMENTO, VALORTOTAL, CODIGO_EXPANDIDO, VALORPAGO "
                                                            "from LanFin order by ID"));
    while (q.next())
        out << Entry{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3), q.value(4).toString(), q.value(5)};
    return out;
}

std::optional<QSqlRecord> EntryRecord(TDMTab& dm, int id)
{
    QSqlQuery q = Sql::exec(dm.KalmetQuib(), QStringLiteral("select * from LanFin where ID = :ID"), {{QStringLiteral("ID"), id}});
    // The query starts before its first row, so without this step the record would carry column
    // names but no values.
    if (!q.next())
        return std::nullopt;
    return q.record();
}

QList<Instalment> EntryInstalments(TDMTab& dm, int entry, Instalments which)
{
    QList<Instalment> out;
    // Only the filter differs between the two choices: Open gives "where IDLANFIN = :E and
    // SITUACAO = 0 order by ID", All puts nothing after :E. The filter text needs its leading
    // space to stay apart from the parameter's name.
    QSqlQuery q = Sql::exec(dm.KalmetQuib(),
                            QStringLiteral("select ID, DATA_VENCIMENTO, VALOR, VALORPAGO, SITUACAO, DATA_PAGAMENTO, SEQDEBCLI "
                                           "from ItemLanFin where IDLANFIN = :E%1 order by ID")
                                .arg(which == Instalments::Open ? QStringLiteral(" and SITUACAO = 0") : QString()),
                            {{QStringLiteral("E"), entry}});
    while (q.next())
        out << Instalment{q.value(0).toInt(), q.value(1).toDate(),     q.value(2),           q.value(3),
                          q.value(4).toString(), q.value(5).toDate(), q.value(6).toString()};
    return out;
}

QList<Cheque> InstalmentCheques(TDMTab& dm, int instalment, Instalments which)
{
    QList<Cheque> out;
    // Built like the instalments' query, but SITUACAO here is the cheque's own state, not that of
    // its instalment.
    QSqlQuery q = Sql::exec(dm.KalmetQuib(),
                            QStringLiteral("select ID, BANCO, AGENCIA, CONTA, CHEQUE, VALOR, SITUACAO from CheItemLanFin "
                                           "where IDITEM = :I%1 order by ID")
                                .arg(which == Instalments::Open ? QStringLiteral(" and SITUACAO = 0") : QString()),
                            {{QStringLiteral("I"), instalment}});
    while (q.next())
        out << Cheque{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5),            q.value(6).toString()};
    return out;
}

std::optional<Customer> ReadCustomer(TDMTab& dm, int code)
{
    QSqlQuery q = Sql::exec(dm.KalmetQuib(), QStringLiteral("select NOME, CGC from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral("C"), code}});
    if (!q.next())
        return std::nullopt;
    return Customer{q.value(0).toString(), q.value(1).toString()};
}

namespace {
// Both arrays are indexed by kind - 1 and must keep the same order: kind 4 is index 3, table
// ForCPR opened in QForCPR.
const char* const kPayablesPartyTables[] = {"REPRES", "CLIENTE", "VENDEDOR", "ForCPR"};
const char* const kPayablesPartyQueries[] = {"QRep", "QCli", "QVen", "QForCPR"};
} // namespace

QString PartyQueryName(int kind)
{
    return kind >= 1 && kind <= 4 ? QLatin1String(kPayablesPartyQueries[kind - 1]) : QString();
}

QString OpenPartyName(TDMTab& dm, int kind, int code)
{
    // Returns before any shared query is touched, and keeps kind - 1 inside the arrays: 0 would
    // give index -1 and 5 would give index 4.
    if (kind < 1 || kind > 4)
        return {};
    SharedQuery& q = dm.Q(PartyQueryName(kind));
    // A table name cannot be a bound parameter, so it is placed in the text from the fixed array;
    // the code is bound.
    q.open(QStringLiteral("select * from %1 where CODIGO = :C").arg(QLatin1String(kPayablesPartyTables[kind - 1])),
           {{QStringLiteral("C"), code}});
    if (!q.hasRow())
        return {};
    // ForCPR is read through DESCRICAO, the other three tables through NOME.
    return q.text(kind == 4 ? QStringLiteral("DESCRICAO") : QStringLiteral("NOME"));
}

SharedQuery& OpenSupplier(TDMTab& dm, int code)
{
    SharedQuery& q = dm.Q(QStringLiteral("QForCPR"));
    // The caller gets the shared query itself, not a copy of the row. A later open of QForCPR, for
    // example by OpenPartyName with kind 4, moves it under the caller's reference.
    q.open(QStringLiteral("select * from ForCPR where CODIGO = :C"), {{QStringLiteral("C"), code}});
    return q;
}

void OpenSuppliers(SharedQuery& query, SupplierOrder order)
{
    // The column name comes from the enum, so no outside text reaches the statement.
    query.open(QStringLiteral("select * from ForCPR ORDER BY %1")
                   .arg(order == SupplierOrder::Code ? QStringLiteral("CODIGO") : QStringLiteral("DESCRICAO")));
}

void OpenChartOfType(TDMTab& dm, int type)
{
    dm.Q(QStringLiteral("QPlaConFin"))
        .open(QStringLiteral("select * from PLACONFIN where Tipo = :T order by CODIGOEXPANDIDO"), {{QStringLiteral("T"), type}});
}

} // namespace PayablesStore
