/*
 * Records payments so that the database itself decides which workstation settles a row: the
 * settling updates ask for SITUACAO = 0 in their where clause, and claim demands that one row was
 * hit. pay checks the typed fields first, then works inside the callback of saveWithNextKey in a
 * fixed order: cheque, instalment, PagFin row, entry totals. A refusal found in the callback is
 * thrown, so the steps after it do not run, and pay turns it into a failed Outcome.
 * RecomputeEntrySettlement derives the entry's figures from its instalments and can join a running
 * transaction or open its own.
 */
#include "finance/payables/entry_settlement.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"

namespace {
// Carries a refusal out of the transaction callback, apart from DbError, so that pay can show its
// text as an ordinary answer.
struct Refused {
    QString message;
};

// Runs an update that must settle exactly one open row; another workstation got there first
// otherwise.
void claim(QSqlDatabase& db, const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = Sql::exec(db, sql, params);
    // A row settled in the meantime no longer meets SITUACAO = 0, so the update succeeds with 0
    // rows; the count is the only sign of it.
    if (q.numRowsAffected() != 1)
        throw Refused{EntrySettlement::settledElsewhereMessage()};
}
}

QString EntrySettlement::checkOpen(int entry)
{
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(), QStringLiteral("select VALORPAGO, VALORTOTAL from LanFin where ID = :ID"),
                            {{QStringLiteral(":ID"), entry}});
    if (!q.next())
        return {};
    // The values decide, not SITUACAO: 80,00 paid on 100,00 lets the panel open. An ID without a
    // row gives the empty text too.
    return Money::fromVariant(q.value(0)) == Money::fromVariant(q.value(1)) ? alreadySettledMessage() : QString();
}

int EntrySettlement::openCheques(int instalment)
{
    return Sql::scalar(dm_.KalmetQuib(),
                       QStringLiteral("select count(*) from CheItemLanFin where IDITEM = :I and SITUACAO = 0"),
                       {{QStringLiteral(":I"), instalment}})
        .toInt();
}

EntrySettlement::Outcome EntrySettlement::pay(const Payment& p)
{
    // Blank is handled before readField, so an empty optional means one thing below: something was
    // typed that cannot be read as an amount.
    const std::optional<Money> amount = p.amount.trimmed().isEmpty() ? std::optional<Money>(Money())
                                                                      : PostingNumbers::readField(p.amount);
    if (!amount)
        return {false, 0, Money::unreadMessage(QStringLiteral("Valor Pago"), p.amount)};
    if (!p.date.isValid())
        return {false, 0, QStringLiteral("Data Inválida")};
    if (p.instalment == 0)
        return {false, 0, QStringLiteral("SELECIONE A PARCELA")};
    if (p.historico.size() > 90)
        return {false, 0, QStringLiteral("O HISTÓRICO ACEITA NO MÁXIMO 90 CARACTERES")};
    const QVariant value = amount->toVariant();
    try {
        const int key = saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("PagFin"), QStringLiteral("ID"),
                                        [&](QSqlDatabase& db, int id) {
            // Adds to the paid value because an instalment with cheques passes here once per
            // cheque: 40,00 and then 60,00 take it from null to 40,00 to 100,00. Open instalments
            // are stored with a null VALORPAGO, and null plus a number is null in SQL, hence the
            // COALESCE.
            const QString settle = QStringLiteral(
                "update ItemLanFin set VALORPAGO = COALESCE(VALORPAGO, 0) + :amount, SITUACAO = :S, "
                "DATA_PAGAMENTO = :D where ID = :id and SITUACAO = 0");
            if (p.cheque == 0) {
                // an instalment with open cheques is settled through them
                if (Sql::scalar(db, QStringLiteral("select count(*) from CheItemLanFin where IDITEM = :I and SITUACAO = 0"),
                                {{QStringLiteral(":I"), p.instalment}})
                        .toInt()
                    > 0)
                    throw Refused{chequesPendingMessage()};
                claim(db, settle, {{QStringLiteral(":amount"), value}, {QStringLiteral(":S"), 1},
                                   {QStringLiteral(":D"), p.date}, {QStringLiteral(":id"), p.instalment}});
            } else {
                // The IDITEM condition ties the cheque to this instalment; a cheque of another one
                // matches no row and is refused.
                claim(db, QStringLiteral("update CheItemLanFin set SITUACAO = 1 where ID = :id and IDITEM = :I and SITUACAO = 0"),
                      {{QStringLiteral(":id"), p.cheque}, {QStringLiteral(":I"), p.instalment}});
                // Must be counted after the cheque above is settled: before that it would count
                // itself, and the instalment would never close.
                const bool more = Sql::scalar(db,
                                              QStringLiteral("select count(*) from CheItemLanFin where IDITEM = :I and SITUACAO = 0"),
                                              {{QStringLiteral(":I"), p.instalment}})
                                      .toInt()
                    > 0;
                // While cheques remain, the instalment keeps SITUACAO 0 and a null date, so the
                // next cheque can still claim it. Of three cheques, the first two write 0 and the
                // third writes 1 with its date.
                claim(db, settle, {{QStringLiteral(":amount"), value}, {QStringLiteral(":S"), more ? 0 : 1},
                                   {QStringLiteral(":D"), more ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(p.date)},
                                   {QStringLiteral(":id"), p.instalment}});
            }
            // Either IDItem or IDChe is filled and the other is 0, so a payment made by cheque is
            // found through the cheque and not through the instalment.
            Sql::exec(db,
                      QStringLiteral("insert into PagFin (ID, IDItem, IDChe, DATA_PAGAMENTO, VALORPAGO, HISTORICO) "
                                     "values (:ID, :IDITEM, :IDCHE, :DATA_PAGAMENTO, :VALORPAGO, :HISTORICO)"),
                      {{QStringLiteral(":ID"), id},
                       {QStringLiteral(":IDITEM"), p.cheque == 0 ? p.instalment : 0},
                       {QStringLiteral(":IDCHE"), p.cheque},
                       {QStringLiteral(":DATA_PAGAMENTO"), p.date},
                       {QStringLiteral(":VALORPAGO"), value},
                       {QStringLiteral(":HISTORICO"), p.historico}});
            RecomputeEntrySettlement(db, p.entry);
        });
        return {true, key, paidMessage()};
    } catch (const Refused& r) {
        return {false, 0, r.message};
    } catch (const DbError& e) {
        // the row was settled and committed by another workstation while this one waited
        if (e.detail().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive)
            || e.detail().contains(QLatin1String("deadlock"), Qt::CaseInsensitive))
            return {false, 0, settledElsewhereMessage()};
        throw;
    }
}

void EntrySettlement::RecomputeEntrySettlement(QSqlDatabase& db, int entry)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select VALORPAGO, SITUACAO from ItemLanFin where IDLANFIN = :E"),
                            {{QStringLiteral(":E"), entry}});
    Money paid;
    // Settled until an open instalment is met: one paid with 100,00 and one open with 40,00 give
    // 140,00 and 0. An entry without instalments ends with 0 paid and situation 1.
    int situacao = 1;
    while (q.next()) {
        paid += Money::fromVariant(q.value(0));
        if (q.value(1).toInt() == 0)
            situacao = 0;
    }
    q.finish();
    Sql::exec(db, QStringLiteral("update LanFin set VALORPAGO = :P, SITUACAO = :S where ID = :ID"),
              {{QStringLiteral(":P"), paid.toVariant()}, {QStringLiteral(":S"), situacao}, {QStringLiteral(":ID"), entry}});
}

void EntrySettlement::RecomputeEntrySettlement(int entry)
{
    TxGuard tx(dm_.KalmetQuib());
    RecomputeEntrySettlement(tx.db(), entry);
    tx.commit();
}
