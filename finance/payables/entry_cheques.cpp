/*
 * Adds, edits and deletes instalments and their cheques while keeping the owning entry in step.
 * Typed values are checked before a transaction opens, and a refusal is thrown as EntryRefused.
 * Edits and deletions each run under one TxGuard, while additions go through saveWithNextKey,
 * which supplies the new key. When instalment values change, totalFromInstalments rewrites the
 * entry's total first and RecomputeEntrySettlement then works on the updated rows. Helpers that
 * receive a database handle join the caller's transaction and do not commit.
 */
#include "finance/payables/entry_cheques.h"
#include "finance/payables/entry_settlement.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/payables/financial_entries.h"
#include "finance/posting_numbers.h"
#include "ui/registry_store.h"

#include <QHash>

namespace {
// Gives 0 when the instalment does not exist or has no entry; callers take 0 as "nothing to
// recompute".
int entryOf(QSqlDatabase& db, int instalment)
{
    return Sql::scalar(db, QStringLiteral("select IDLANFIN from ItemLanFin where ID = :I"), {{QStringLiteral(":I"), instalment}})
        .toInt();
}

// The cheque's values as stored, or the refusal.
QVariantMap chequeParams(const EntryCheques::Cheque& c, const QString& valueCaption)
{
    // The checks run in a fixed order (bank, value, due date, lengths, characters) and the first
    // failure ends them, so the user gets one refusal at a time. A blank bank is refused too,
    // because toInt fails on an empty text.
    bool ok = false;
    const int banco = c.banco.trimmed().toInt(&ok);
    if (!ok)
        throw EntryRefused{QStringLiteral("BANCO INVÁLIDO: ") + c.banco};
    const std::optional<Money> valor = PostingNumbers::readField(c.valor);
    if (!valor)
        throw EntryRefused{Money::unreadMessage(valueCaption, c.valor)};
    if (!c.vencimento.isValid())
        throw EntryRefused{QStringLiteral("Data Inválida")};
    // The entries refer to the strings inside c without copying them, which holds because c
    // outlives the array. An agency of 31 characters is refused with "A AGÊNCIA ACEITA NO MÁXIMO
    // 30 CARACTERES".
    const struct {
        const QString& text;
        int width;
        const char* what;
    } limits[] = {{c.agencia, 30, "A AGÊNCIA"}, {c.conta, 30, "A CONTA"}, {c.cheque, 40, "O CHEQUE"}, {c.obs, 90, "A OBSERVAÇÃO"}};
    for (const auto& l : limits)
        if (l.text.size() > l.width)
            throw EntryRefused{QStringLiteral("%1 ACEITA NO MÁXIMO %2 CARACTERES").arg(QString::fromUtf8(l.what)).arg(l.width)};
    QVariantMap texts{{QStringLiteral("AGENCIA"), c.agencia}, {QStringLiteral("CONTA"), c.conta},
                      {QStringLiteral("CHEQUE"), c.cheque}, {QStringLiteral("OBS"), c.obs}};
    const QString refused = RegistryStore::textRefusal(texts);
    if (!refused.isEmpty())
        throw EntryRefused{refused};
    // The texts are read back from the map that went through textRefusal, not from c. The keys are
    // placeholder names with their colon; chequeColumns depends on that form.
    return {{QStringLiteral(":VALOR"), valor->toVariant()}, {QStringLiteral(":OBS"), texts.value(QStringLiteral("OBS"))},
            {QStringLiteral(":DATA_VENCIMENTO"), c.vencimento},     {QStringLiteral(":BANCO"), banco},
            {QStringLiteral(":AGENCIA"), texts.value(QStringLiteral("AGENCIA"))},
            {QStringLiteral(":CONTA"), texts.value(QStringLiteral("CONTA"))},
            {QStringLiteral(":CHEQUE"), texts.value(QStringLiteral("CHEQUE"))}};
}
}

// An early answer for the window; an empty string means no objection. An instalment that is not
// found reads as 0 and gives no message either. addCheque reads the state again when it inserts,
// because it may have changed in between.
QString EntryCheques::checkOpen(int instalment)
{
    const QVariant s = Sql::scalar(dm_.KalmetQuib(), QStringLiteral("select SITUACAO from ItemLanFin where ID = :I"),
                                   {{QStringLiteral(":I"), instalment}});
    return s.toInt() == 1 ? settledItemMessage() : QString();
}

int EntryCheques::addCheque(const Cheque& c)
{
    QVariantMap p = chequeParams(c, QStringLiteral("Valor do cheque"));
    p.insert(QStringLiteral(":IDITEM"), c.instalment);
    // Thrown from inside the callback to abandon the insert, then turned into EntryRefused once
    // saveWithNextKey has been left.
    struct Settled {};
    try {
        return saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("CheItemLanFin"), QStringLiteral("ID"), [&](QSqlDatabase& db, int id) {
            // the instalment must still be open when the cheque goes in
            const QVariant s = Sql::scalar(db, QStringLiteral("select SITUACAO from ItemLanFin where ID = :I"),
                                           {{QStringLiteral(":I"), c.instalment}});
            // A missing instalment gives a null value and is refused like a settled one, so no
            // cheque is stored without its instalment.
            if (s.isNull() || s.toInt() != 0)
                throw Settled{};
            // Replaces any earlier :ID in the map, so the callback stays correct if it is run
            // again with another key.
            p.insert(QStringLiteral(":ID"), id);
            Sql::exec(db,
                      QStringLiteral("insert into CheItemLanFin (ID, IDITEM, VALOR, SITUACAO, OBS, DATA_VENCIMENTO, BANCO, "
                                     "AGENCIA, CONTA, CHEQUE) values (:ID, :IDITEM, :VALOR, 0, :OBS, :DATA_VENCIMENTO, "
                                     ":BANCO, :AGENCIA, :CONTA, :CHEQUE)"),
                      p);
        });
    } catch (const Settled&) {
        throw EntryRefused{settledItemMessage()};
    }
}

// The new instalment has value 0, so the entry's total does not change and only the settlement is
// recomputed.
int EntryCheques::addBlankInstalment(int entry, const QDate& today)
{
    return saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("ItemLanFin"), QStringLiteral("ID"), [&](QSqlDatabase& db, int id) {
        // SEQDEBCLI is copied from the entry's instalment with the lowest ID. If the entry has
        // none, the subquery finds nothing and 0 is stored.
        const QVariant seq = Sql::scalar(
            db, QStringLiteral("select SEQDEBCLI from ItemLanFin where ID = (select min(ID) from ItemLanFin where IDLANFIN = :E)"),
            {{QStringLiteral(":E"), entry}});
        Sql::exec(db,
                  QStringLiteral("insert into ItemLanFin (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, SITUACAO, SEQDEBCLI) "
                                 "values (:ID, :E, :D, 0, 0, :S)"),
                  {{QStringLiteral(":ID"), id}, {QStringLiteral(":E"), entry}, {QStringLiteral(":D"), today},
                   {QStringLiteral(":S"), seq.toInt()}});
        // an open instalment more reopens a settled entry
        EntrySettlement::RecomputeEntrySettlement(db, entry);
    });
}

// Adds the values up as Money, so instalments of 100.00 and 50.50 store 150.50. The query is
// finished before the update runs on the same connection.
void EntryCheques::totalFromInstalments(QSqlDatabase& db, int entry)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select VALOR from ItemLanFin where IDLANFIN = :E"), {{QStringLiteral(":E"), entry}});
    Money total;
    while (q.next())
        total += Money::fromVariant(q.value(0));
    q.finish();
    Sql::exec(db, QStringLiteral("update LanFin set VALORTOTAL = :T where ID = :E"),
              {{QStringLiteral(":T"), total.toVariant()}, {QStringLiteral(":E"), entry}});
}

// The keys become part of the UPDATE text in editInstalment, so they must be real column names of
// ItemLanFin.
QVariantMap EntryCheques::instalmentColumns(const QDate& due, Money value)
{
    return {{QStringLiteral("DATA_VENCIMENTO"), due}, {QStringLiteral("VALOR"), value.toVariant()}};
}

void EntryCheques::editInstalment(int instalment, const QDate& due, Money value, LoadedRow* shown)
{
    if (!due.isValid())
        throw EntryRefused{QStringLiteral("Data Inválida")};
    TxGuard tx(dm_.KalmetQuib());
    const QVariantMap key{{QStringLiteral("ID"), instalment}};
    const QVariantMap mine = instalmentColumns(due, value);
    // If `shown` holds this very row, only the columns that RowMerge reports as changes are
    // written. Without it, or when it holds another row, both columns are written.
    const QVariantMap write = shown && shown->isRow(key) ? RowMerge::changes(tx.db(), QStringLiteral("ItemLanFin"), key, mine, *shown)
                                                         : mine;
    // With nothing to write, the total and the settlement are left alone as well.
    if (write.isEmpty()) {
        tx.commit();
        return;
    }
    // column names from instalmentColumns() only; the values travel as parameters
    QStringList sets;
    // The key has its own placeholder name, so it cannot clash with the placeholders built from
    // column names. If only the date changed, the statement is "update ItemLanFin set
    // DATA_VENCIMENTO = :DATA_VENCIMENTO where ID = :KqId".
    QVariantMap p{{QStringLiteral(":KqId"), instalment}};
    for (auto it = write.cbegin(); it != write.cend(); ++it) {
        sets << QStringLiteral("%1 = :%1").arg(it.key());
        p.insert(u':' + it.key(), it.value());
    }
    Sql::exec(tx.db(), QStringLiteral("update ItemLanFin set %1 where ID = :KqId").arg(sets.join(QStringLiteral(", "))), p);
    // Must follow the update, since both calls read the instalments back from the table.
    if (const int entry = entryOf(tx.db(), instalment)) {
        totalFromInstalments(tx.db(), entry);
        EntrySettlement::RecomputeEntrySettlement(tx.db(), entry);
    }
    tx.commit();
}

QVariantMap EntryCheques::chequeColumns(const ChequeCells& cells)
{
    // the grid shows neither due date nor note: those stay as stored (today only passes the check)
    const QVariantMap p =
        chequeParams({0, cells.banco, cells.agencia, cells.conta, cells.cheque, cells.valor, QDate::currentDate(), {}},
                     QStringLiteral("VALOR"));
    // Only these five columns leave the method. The stand-by date and the empty note given to
    // chequeParams are dropped, so an update cannot overwrite the stored ones.
    QVariantMap out;
    for (const char* c : {"BANCO", "AGENCIA", "CONTA", "CHEQUE", "VALOR"})
        out.insert(QLatin1String(c), p.value(u':' + QLatin1String(c)));
    return out;
}

// Writes the cheque row alone: instalment value, entry total and settlement stay as they are.
// ReconcileInstalmentValues is what carries cheque sums over to the instalments.
void EntryCheques::editCheque(int cheque, const ChequeCells& cells, LoadedRow* shown)
{
    const QVariantMap mine = chequeColumns(cells);
    TxGuard tx(dm_.KalmetQuib());
    const QVariantMap key{{QStringLiteral("ID"), cheque}};
    const QVariantMap write =
        shown && shown->isRow(key) ? RowMerge::changes(tx.db(), QStringLiteral("CheItemLanFin"), key, mine, *shown) : mine;
    if (!write.isEmpty()) {
        // column names from chequeColumns() only; the values travel as parameters
        QStringList sets;
        QVariantMap p{{QStringLiteral(":KqId"), cheque}};
        for (auto it = write.cbegin(); it != write.cend(); ++it) {
            sets << QStringLiteral("%1 = :%1").arg(it.key());
            p.insert(u':' + it.key(), it.value());
        }
        Sql::exec(tx.db(), QStringLiteral("update CheItemLanFin set %1 where ID = :KqId").arg(sets.join(QStringLiteral(", "))), p);
    }
    tx.commit();
}

void EntryCheques::deleteCheque(int cheque)
{
    TxGuard tx(dm_.KalmetQuib());
    QSqlDatabase& db = tx.db();
    const QVariantMap c{{QStringLiteral(":C"), cheque}};
    // The instalment and the payments have to be read before DeleteCheque, because they are found
    // through the cheque's ID.
    const int instalment = Sql::scalar(db, QStringLiteral("select IDITEM from CheItemLanFin where ID = :C"), c).toInt();
    // the payments that go with the cheque leave its instalment's paid value
    QSqlQuery q = Sql::exec(db, QStringLiteral("select VALORPAGO from PagFin where IDChe = :C"), c);
    Money gone;
    bool any = false;
    while (q.next()) {
        gone += Money::fromVariant(q.value(0));
        any = true;
    }
    q.finish();
    FinancialEntries::DeleteCheque(db, cheque);
    // With payments of 100.00 and 50.00 on the cheque, a paid value of 300.00 becomes 150.00. A
    // cheque without payments leaves the paid value untouched.
    if (any && instalment != 0) {
        const QVariantMap i{{QStringLiteral(":I"), instalment}};
        const Money before = Money::fromVariant(Sql::scalar(db, QStringLiteral("select VALORPAGO from ItemLanFin where ID = :I"), i));
        Sql::exec(db, QStringLiteral("update ItemLanFin set VALORPAGO = :P where ID = :I"),
                  {{QStringLiteral(":P"), (before - gone).toVariant()}, {QStringLiteral(":I"), instalment}});
    }
    if (const int entry = instalment != 0 ? entryOf(db, instalment) : 0)
        EntrySettlement::RecomputeEntrySettlement(db, entry);
    tx.commit();
}

void EntryCheques::deleteInstalment(int instalment)
{
    TxGuard tx(dm_.KalmetQuib());
    // Looked up first, because the link to the entry disappears with the instalment's row.
    const int entry = entryOf(tx.db(), instalment);
    FinancialEntries::DeleteInstalmentCheques(tx.db(), instalment);
    FinancialEntries::DeleteInstalment(tx.db(), instalment);
    if (entry != 0) {
        totalFromInstalments(tx.db(), entry);
        // a paid instalment gone takes its payment with it; an open one may leave the rest all paid
        EntrySettlement::RecomputeEntrySettlement(tx.db(), entry);
    }
    tx.commit();
}

// Lets the cheques decide: an instalment whose cheques add up to something other than its value
// takes their sum. Cheques of 60.00 and 50.00 turn an instalment of 100.00 into 110.00. The
// entry's total is then corrected, and the settlement is recomputed even if nothing changed.
void EntryCheques::ReconcileInstalmentValues(int entry)
{
    TxGuard tx(dm_.KalmetQuib());
    QSqlDatabase& db = tx.db();
    const QVariantMap p{{QStringLiteral(":E"), entry}};
    QHash<int, Money> chequeSums;
    QSqlQuery c = Sql::exec(db,
                            QStringLiteral("select c.IDITEM, c.VALOR from CheItemLanFin c join ItemLanFin i on i.ID = c.IDITEM "
                                           "where i.IDLANFIN = :E"),
                            p);
    while (c.next())
        chequeSums[c.value(0).toInt()] += Money::fromVariant(c.value(1));
    c.finish();
    QSqlQuery i = Sql::exec(db, QStringLiteral("select ID, VALOR from ItemLanFin where IDLANFIN = :E order by ID"), p);
    // Changes are collected first and written after the query is finished, so no row is updated
    // while the same table is still being read.
    QList<QPair<int, Money>> rewrites;
    while (i.next()) {
        // An instalment without cheques gets a default Money here and keeps its own value through
        // the isZero test.
        const Money sum = chequeSums.value(i.value(0).toInt());
        if (!sum.isZero() && sum != Money::fromVariant(i.value(1)))
            rewrites.append({i.value(0).toInt(), sum});
    }
    i.finish();
    for (const auto& [id, sum] : rewrites)
        Sql::exec(db, QStringLiteral("update ItemLanFin set VALOR = :V where ID = :I"),
                  {{QStringLiteral(":V"), sum.toVariant()}, {QStringLiteral(":I"), id}});
    const QVariant stored = Sql::scalar(db, QStringLiteral("select VALORTOTAL from LanFin where ID = :E"), p);
    // Read again after the rewrites, so the comparison uses the new values. The total is written
    // only when it differs, and a null stored total is left null.
    QSqlQuery t = Sql::exec(db, QStringLiteral("select VALOR from ItemLanFin where IDLANFIN = :E"), p);
    Money total;
    while (t.next())
        total += Money::fromVariant(t.value(0));
    t.finish();
    if (!stored.isNull() && total != Money::fromVariant(stored))
        totalFromInstalments(db, entry);
    EntrySettlement::RecomputeEntrySettlement(db, entry);
    tx.commit();
}
