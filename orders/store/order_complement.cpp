/*
 * Marks a document as cancelled or takes the mark back, and keeps the commission shares of an
 * order's sellers. A cancellation lives in two places, the header and a date row, which are
 * written in one transaction so that they agree. The public calls make sure the date table exists,
 * open the transaction and pass on to the overloads that take a database. The commission part
 * reads stored shares and active sellers from two databases and joins them in memory.
 */
#include "orders/store/order_complement.h"

#include "data/dm_tab.h"
#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"

namespace ordcomp {
// Cancel and undo share this statement, so both set the same three columns and an undo leaves no
// part of the cancellation in the header.
QString headerMark(const SalesDocumentKind& kind)
{
    return QStringLiteral("update %1 set BORDERO = :BORDERO, MOTIVO = :MOTIVO, CANCELADO = :CANCELADO where PEDIDO = :PEDIDO")
        .arg(kind.headerTable);
}
const QString& dateTable(const SalesDocumentKind& kind) { return kind.require(kind.cancellationDates(), "data de cancelamento"); }
}

// Must run before the transaction is opened. The overloads taking a database do not call it, so
// their caller has to do so first for a kind with its own date table.
void OrderCancellation::ensureDateTable(TDMTab& dm, const SalesDocumentKind& kind)
{
    if (kind.footer.cancellationTable.isEmpty())
        return;
    QSqlDatabase db = dm.db(kind.headerDatabase);
    if (SchemaUpgrade::tableExists(db, kind.footer.cancellationTable))
        return;
    const TableDef* t = SchemaCatalogue::builtIn().table(kind.footer.cancellationTable, kind.headerDatabase);
    if (!t)
        throw DbError(QStringLiteral("TABELA %1 FORA DO CATÁLOGO").arg(kind.footer.cancellationTable));
    Sql::exec(db, createTableSql(*t));
}

CancellationView OrderCancellation::view(int order, const QDate& today) const
{
    CancellationView v;
    v.date = today;
    QSqlQuery h = Sql::exec(dm_.db(kind_.headerDatabase), QStringLiteral("select BORDERO, CANCELADO, MOTIVO from %1 where PEDIDO = :Pedido").arg(kind_.headerTable),
                            {{QStringLiteral("Pedido"), order}});
    // BORDERO 3 is what marks a cancelled document. For a missing header or another value the
    // panel opens with no choice, no reason and today's date.
    if (!h.next() || h.value(0).toInt() != 3)
        return v;
    const int c = h.value(1).toInt();
    // Reverses the mapping in cancel: CANCELADO 5 gives 1, and the 3 stored when nobody was chosen
    // gives -1.
    v.quem = c >= 4 && c <= 6 ? c - 4 : -1;
    v.motivo = h.value(2).toString().trimmed();
    // Releases the header query before the table may be created on the same connection.
    h.finish();
    ensureDateTable(dm_, kind_);
    QSqlQuery p = Sql::exec(dm_.db(kind_.headerDatabase), QStringLiteral("select DATCANPED from %1 where PEDIDO = :Pedido").arg(ordcomp::dateTable(kind_)),
                            {{QStringLiteral("Pedido"), order}});
    if (p.next() && p.value(0).toDate().isValid())
        v.date = p.value(0).toDate();
    return v;
}

OrderCancellation::Refusal OrderCancellation::cancel(int order, int quem, const QString& motivo, const QString& dateText)
{
    // The format is strict and the day must exist, so 31 February is refused. This happens before
    // any table is created or row written.
    const QDate d = QDate::fromString(dateText.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return Refusal::InvalidDate;
    ensureDateTable(dm_, kind_);
    TxGuard tx(dm_.db(kind_.headerDatabase));
    cancel(tx.db(), order, quem, motivo, d);
    tx.commit();
    return Refusal::None;
}

void OrderCancellation::cancel(QSqlDatabase& db, int order, int quem, const QString& motivo, const QDate& d)
{
    // nobody chosen: 3, which a later opening does not take for a cancellation
    const int cancelado = quem >= 0 && quem <= 2 ? quem + 4 : 3;
    // A blank reason is stored as one space, the same value undo writes; view trims it back to an
    // empty text.
    Sql::exec(db, ordcomp::headerMark(kind_),
              {{QStringLiteral("BORDERO"), 3}, {QStringLiteral("MOTIVO"), motivo.trimmed().isEmpty() ? QStringLiteral(" ") : motivo},
               {QStringLiteral("CANCELADO"), cancelado}, {QStringLiteral("PEDIDO"), order}});
    const QString& table = ordcomp::dateTable(kind_);
    const bool hasRow = Sql::scalar(db, QStringLiteral("select count(*) from %1 where PEDIDO = :Pedido").arg(table),
                                    {{QStringLiteral("Pedido"), order}})
                            .toInt()
        > 0;
    // An existing row has only its date changed, which keeps the other columns of a complement
    // row. A new complement row needs starting values for those columns, while a kind's own date
    // table takes just the number and the date.
    if (hasRow)
        Sql::exec(db, QStringLiteral("update %1 set DATCANPED = :DATCANPED where PEDIDO = :PEDIDO").arg(table),
                  {{QStringLiteral("DATCANPED"), d}, {QStringLiteral("PEDIDO"), order}});
    else if (!kind_.footer.cancellationTable.isEmpty())
        Sql::exec(db, QStringLiteral("insert into %1 (PEDIDO, DATCANPED) values (:Pedido, :DatCanPed)").arg(table),
                  {{QStringLiteral("Pedido"), order}, {QStringLiteral("DatCanPed"), d}});
    else
        Sql::exec(db,
                  QStringLiteral("insert into %1 (PEDIDO, ESCRITORIO, VALTOTPED, COMVENLIB, PEDIDOCOMPLEMENTO, DATCANPED, SOCAPA) "
                                 "values (:Pedido, :ESCRITORIO, :ValTotPed, :ComVenLib, :PEDIDOCOMPLEMENTO, :DatCanPed, :Socapa)").arg(table),
                  {{QStringLiteral("Pedido"), order}, {QStringLiteral("ESCRITORIO"), QStringLiteral(" ")},
                   {QStringLiteral("ValTotPed"), 0.0}, {QStringLiteral("ComVenLib"), 0}, {QStringLiteral("PEDIDOCOMPLEMENTO"), 0},
                   {QStringLiteral("DatCanPed"), d}, {QStringLiteral("Socapa"), 0}});
}

void OrderCancellation::undo(int order)
{
    ensureDateTable(dm_, kind_);
    TxGuard tx(dm_.db(kind_.headerDatabase));
    undo(tx.db(), order);
    tx.commit();
}

// Only updates: a document without a date row gets none. The date left in an existing row does not
// show, because view stops at BORDERO 1 before reading it.
void OrderCancellation::undo(QSqlDatabase& db, int order)
{
    Sql::exec(db, ordcomp::headerMark(kind_),
              {{QStringLiteral("BORDERO"), 1}, {QStringLiteral("MOTIVO"), QStringLiteral(" ")}, {QStringLiteral("CANCELADO"), 0},
               {QStringLiteral("PEDIDO"), order}});
    Sql::exec(db, QStringLiteral("update %1 set DATCANPED = :DATCANPED where PEDIDO = :PEDIDO").arg(ordcomp::dateTable(kind_)),
              {{QStringLiteral("DATCANPED"), undoneDate()}, {QStringLiteral("PEDIDO"), order}});
}

// The list follows the active sellers, so a share stored for an inactive one is not returned. A
// seller without a stored row gets the default Money, and labels are cut to 40 characters.
QList<CommissionShare> CommissionSplit::load(int order) const
{
    QHash<int, Money> stored;
    QSqlQuery r = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select VENDEDOR, COMISSAO from RATCOM where PEDIDO = :Pedido"),
                            {{QStringLiteral("Pedido"), order}});
    while (r.next())
        stored.insert(r.value(0).toInt(), Money::fromVariant(r.value(1)));
    QList<CommissionShare> out;
    QSqlQuery v = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO, NOME from VENDEDOR where ATIVADO = 0 order by CODIGO"));
    while (v.next()) {
        CommissionShare s;
        s.seller = v.value(0).toInt();
        s.label = (QString::number(s.seller) + QStringLiteral(" - ") + v.value(1).toString().trimmed()).left(40);
        s.percent = stored.value(s.seller);
        out << s;
    }
    return out;
}

// Each seller's row is deleted and then inserted again, so there is no need to ask whether one
// existed. If a seller appears twice in rows, the last entry decides.
void CommissionSplit::store(int order, const QList<CommissionShare>& rows)
{
    TxGuard tx(dm_.db(DbId::Main));
    for (const CommissionShare& s : rows) {
        const QVariantMap key{{QStringLiteral("Pedido"), order}, {QStringLiteral("Vendedor"), s.seller}};
        Sql::exec(tx.db(), QStringLiteral("delete from RATCOM where PEDIDO = :Pedido and VENDEDOR = :Vendedor"), key);
        // The delete above has already done the work for a zero share, so load finds no row and
        // shows 0 again.
        if (s.percent.isZero())
            continue;
        QVariantMap p = key;
        p.insert(QStringLiteral("Comissao"), s.percent.toVariant());
        Sql::exec(tx.db(), QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (:Pedido, :Vendedor, :Comissao)"), p);
    }
    tx.commit();
}
