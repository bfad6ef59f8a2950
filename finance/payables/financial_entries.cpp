/*
 * Writes, changes and deletes financial entries together with the rows that hang on them. Headers
 * pass through check and are brought to their stored form by storedTitle and storedCondition, so
 * validation, plan and database see the same values. create stores the entry and the instalments
 * of its plan in one go; change touches the header alone and leaves the instalments as they are.
 * Deletion goes from payments to cheques to instalments to the entry. The static Delete functions
 * and writeInstalments work on the connection they are given and leave the commit to their caller.
 */
#include "finance/payables/financial_entries.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/registry_store.h"

namespace {
const QString kInsertEntry = QStringLiteral(
    "insert into LanFin (ID, TITULO, SITUACAO, DATA_LANCAMENTO, CODIGO_EXPANDIDO, TIPOLANCAMENTO, VALORTOTAL, VALORPAGO, "
    "VALORENTRADA, CODIGOFORNECEDOR, CODIGOVENDEDOR, CODIGOCLIENTE, CodigoForCP, CONDICAOPAGAMENTO, CODRED, HISTORICO, "
    "NumeroDeVezes) values (:ID, :TITULO, :SITUACAO, :DATA_LANCAMENTO, :CODIGO_EXPANDIDO, :TIPOLANCAMENTO, :VALORTOTAL, "
    ":VALORPAGO, :VALORENTRADA, :CODIGOFORNECEDOR, :CODIGOVENDEDOR, :CODIGOCLIENTE, :CodigoForCP, :CONDICAOPAGAMENTO, "
    ":CODRED, :HISTORICO, :NumeroDeVezes)");
// the paid value and the situation are not written: they follow the instalments
const QString kUpdateEntry = QStringLiteral(
    "update LanFin set TITULO = :TITULO, DATA_LANCAMENTO = :DATA_LANCAMENTO, CODIGO_EXPANDIDO = :CODIGO_EXPANDIDO, "
    "TIPOLANCAMENTO = :TIPOLANCAMENTO, VALORTOTAL = :VALORTOTAL, VALORENTRADA = :VALORENTRADA, "
    "CODIGOFORNECEDOR = :CODIGOFORNECEDOR, CODIGOVENDEDOR = :CODIGOVENDEDOR, CODIGOCLIENTE = :CODIGOCLIENTE, "
    "CodigoForCP = :CodigoForCP, CONDICAOPAGAMENTO = :CONDICAOPAGAMENTO, CODRED = :CODRED, HISTORICO = :HISTORICO, "
    "NUMERODEVEZES = :NUMERODEVEZES where ID = :ID");
// writeInstalments gives its values by position, so a change in this column order must be made
// there as well.
const QString kInsertInstalment = QStringLiteral(
    "insert into ItemLanFin (ID, IDLANFIN, DATA_VENCIMENTO, VALOR, VALORPAGO, SITUACAO, DATA_PAGAMENTO, SEQDEBCLI) "
    "values (:ID, :IDLANFIN, :DATA_VENCIMENTO, :VALOR, :VALORPAGO, :SITUACAO, :DATA_PAGAMENTO, :SEQDEBCLI)");

// Indexed by party kind minus 1, so the order must follow the kinds from Company to Supplier.
const char* const kPartyColumns[] = {"CODIGOFORNECEDOR", "CODIGOCLIENTE", "CODIGOVENDEDOR", "CodigoForCP"};

// Binds what an insert and an update share. The number of instalments is left to the callers,
// because the two statements spell that placeholder differently.
QVariantMap headerParams(const FinancialEntries::Header& h, const QString& title)
{
    QVariantMap p{{QStringLiteral(":TITULO"), title},
                  {QStringLiteral(":DATA_LANCAMENTO"), h.data},
                  {QStringLiteral(":CODIGO_EXPANDIDO"), h.codigoExpandido},
                  {QStringLiteral(":TIPOLANCAMENTO"), h.tipo},
                  {QStringLiteral(":VALORTOTAL"), h.total.toVariant()},
                  {QStringLiteral(":VALORENTRADA"), h.entrada.toVariant()},
                  {QStringLiteral(":CONDICAOPAGAMENTO"), FinancialEntries::storedCondition(h.condicao)},
                  {QStringLiteral(":CODRED"), h.codRed},
                  {QStringLiteral(":HISTORICO"), h.historico}};
    // Fills all four party columns, with 0 for those not chosen. When an entry moves from a
    // customer to a supplier, the old customer code is thereby cleared.
    for (int k = FinancialEntries::Company; k <= FinancialEntries::Supplier; ++k)
        p.insert(u':' + QLatin1String(kPartyColumns[k - 1]), h.partyKind == k ? h.partyCode : 0);
    return p;
}

struct Limit {
    QString text;
    int width;
    const char* what;
};
}

QString FinancialEntries::partyColumn(int kind)
{
    return kind >= Company && kind <= Supplier ? QLatin1String(kPartyColumns[kind - 1]) : QString();
}

QString FinancialEntries::storedTitle(const QString& typed)
{
    // Blanks are removed inside the title too: "nf 12 a" becomes "NF12A", and "Sem titulo" becomes
    // "SEMTITULO" and then "ST".
    QString t = typed.toUpper();
    t.remove(u' ');
    if (t.isEmpty() || t == QLatin1String("SEMTITULO"))
        return QStringLiteral("ST");
    return t;
}

QString FinancialEntries::storedCondition(const QString& typed)
{
    return typed.trimmed().isEmpty() ? InstalmentPlan::cashCondition() : typed;
}

InstalmentPlan::Input FinancialEntries::planInput(const Header& h)
{
    // Takes the condition in its stored form, so a blank one is planned as the cash condition that
    // the entry will show.
    return {h.total, h.entrada, h.numeroDeVezes, storedCondition(h.condicao), h.data};
}

QString FinancialEntries::check(const Header& h, bool isNew)
{
    if (!h.data.isValid())
        return QStringLiteral("Data Inválida");
    // Title and condition are measured as they will be stored: a title of 22 characters with three
    // blanks is 19 long and passes.
    const Limit limits[] = {{storedTitle(h.titulo), 20, "O TÍTULO"},
                            {storedCondition(h.condicao), 40, "A CONDIÇÃO DE PAGAMENTO"},
                            {h.historico, 90, "O HISTÓRICO"}};
    for (const Limit& l : limits)
        if (l.text.size() > l.width)
            return QStringLiteral("%1 ACEITA NO MÁXIMO %2 CARACTERES").arg(QString::fromUtf8(l.what)).arg(l.width);
    // a change keeps the instalments, but its header must not state more paid down than owed
    const QString refused = isNew ? InstalmentPlan::check(planInput(h)) : InstalmentPlan::downPaymentRefusal(h.total, h.entrada);
    if (!refused.isEmpty())
        return refused;
    QVariantMap texts{{QStringLiteral("TITULO"), h.titulo}, {QStringLiteral("CONDICAOPAGAMENTO"), h.condicao},
                      {QStringLiteral("HISTORICO"), h.historico}};
    return RegistryStore::textRefusal(texts);
}

void FinancialEntries::writeInstalments(QSqlDatabase& db, int entry, const QList<InstalmentPlan::Instalment>& plan)
{
    // On an empty table max gives null, which toInt reads as 0, so the IDs start at 1. With 41 as
    // the highest, three instalments get 42, 43 and 44.
    int next = Sql::scalar(db, QStringLiteral("select max(ID) from ItemLanFin")).toInt() + 1;
    Sql::Prepared insert(db, kInsertInstalment);
    for (const InstalmentPlan::Instalment& i : plan) {
        // An instalment the plan marks as paid is stored settled, with its due date as the payment
        // date and its full value as paid. The others get nulls in both columns, typed so that the
        // driver knows what to bind.
        const QVariant paidDate = i.paid ? QVariant(i.due) : QVariant(QMetaType(QMetaType::QDate));
        insert.run({next++, entry, i.due, i.value.toVariant(),
                    i.paid ? i.value.toVariant() : QVariant(QMetaType(QMetaType::Double)), i.paid ? 1 : 0, paidDate, 0});
    }
}

int FinancialEntries::create(const Header& h)
{
    const QString refused = check(h, true);
    if (!refused.isEmpty())
        throw EntryRefused{refused};
    const QList<InstalmentPlan::Instalment> plan = InstalmentPlan::plan(planInput(h));
    // Refused before a key is drawn, since an entry without instalments would have nothing to
    // settle.
    if (plan.isEmpty())
        throw EntryRefused{InstalmentPlan::invalidConditionMessage()};
    const QString title = storedTitle(h.titulo);
    return saveWithNextKey(dm_.KalmetQuib(), QStringLiteral("LanFin"), QStringLiteral("ID"), [&](QSqlDatabase& db, int id) {
        // The default title contains the entry's own key, so it can be formed only in here: entry
        // 57 becomes "ST-57". Even a ten-digit key gives 13 characters, within the 20 that check
        // allows.
        QVariantMap p = headerParams(h, title == QLatin1String("ST") ? QStringLiteral("ST-%1").arg(id) : title);
        p.insert(QStringLiteral(":ID"), id);
        // Situation and paid value are taken from the plan because some of its instalments may
        // already be paid when the entry is created.
        p.insert(QStringLiteral(":SITUACAO"), InstalmentPlan::situationOf(plan));
        p.insert(QStringLiteral(":VALORPAGO"), InstalmentPlan::paidOf(plan).toVariant());
        p.insert(QStringLiteral(":NumeroDeVezes"), h.numeroDeVezes);
        Sql::exec(db, kInsertEntry, p);
        writeInstalments(db, id, plan);
    });
}

QVariantMap FinancialEntries::columns(const Header& h)
{
    QVariantMap out;
    const QVariantMap p = headerParams(h, storedTitle(h.titulo));
    // Strips the colon from each placeholder and uppercases the rest, so ":CodigoForCP" becomes
    // "CODIGOFORCP". The keys are used as column names in change.
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        out.insert(it.key().mid(1).toUpper(), it.value());
    out.insert(QStringLiteral("NUMERODEVEZES"), h.numeroDeVezes);
    return out;
}

void FinancialEntries::change(int id, const Header& h, LoadedRow* loaded)
{
    const QString refused = check(h, false);
    if (!refused.isEmpty())
        throw EntryRefused{refused};
    TxGuard tx(dm_.KalmetQuib());
    const QVariantMap key{{QStringLiteral("ID"), id}};
    // Without a loaded row, or with one that belongs to another ID, there is nothing to compare
    // against, and the whole header is written.
    if (!loaded || !loaded->isRow(key)) {
        QVariantMap p = headerParams(h, storedTitle(h.titulo));
        p.insert(QStringLiteral(":ID"), id);
        p.insert(QStringLiteral(":NUMERODEVEZES"), h.numeroDeVezes);
        Sql::exec(tx.db(), kUpdateEntry, p);
        tx.commit();
        return;
    }
    const QVariantMap write = RowMerge::changes(tx.db(), QStringLiteral("LanFin"), key, columns(h), *loaded);
    // With no column to write, the set list would be empty and the statement invalid, so the
    // update is skipped.
    if (!write.isEmpty()) {
        // column names from columns() only; the values travel as parameters
        QStringList sets;
        // The key's placeholder differs from the column names, so it cannot clash with one of the
        // values bound below.
        QVariantMap p{{QStringLiteral(":KqId"), id}};
        for (auto it = write.cbegin(); it != write.cend(); ++it) {
            // Both %1 take the same name: CODRED and HISTORICO give "CODRED = :CODRED, HISTORICO =
            // :HISTORICO".
            sets << QStringLiteral("%1 = :%1").arg(it.key());
            p.insert(u':' + it.key(), it.value());
        }
        Sql::exec(tx.db(), QStringLiteral("update LanFin set %1 where ID = :KqId").arg(sets.join(QStringLiteral(", "))), p);
    }
    tx.commit();
}

void FinancialEntries::remove(int id)
{
    TxGuard tx(dm_.KalmetQuib());
    // Runs before the entry is deleted and in the same transaction, so a failure in between leaves
    // no half-deleted entry committed.
    DeleteEntryInstalments(tx.db(), id);
    Sql::exec(tx.db(), QStringLiteral("delete from LanFin where ID = :ID"), {{QStringLiteral(":ID"), id}});
    tx.commit();
}

void FinancialEntries::DeleteEntryInstalments(QSqlDatabase& db, int entry)
{
    const QVariantMap p{{QStringLiteral(":E"), entry}};
    const QString ofEntry = QStringLiteral("select ID from ItemLanFin where IDLANFIN = :E");
    // The order matters: payments are found through the cheques and instalments, and cheques
    // through the instalments. If the instalments went first, the subselects would find nothing
    // and the payments and cheques would be left behind.
    Sql::exec(db, QStringLiteral("delete from PagFin where IDChe in (select c.ID from CheItemLanFin c where c.IDITEM in (%1))").arg(ofEntry), p);
    Sql::exec(db, QStringLiteral("delete from PagFin where IDItem in (%1)").arg(ofEntry), p);
    Sql::exec(db, QStringLiteral("delete from CheItemLanFin where IDITEM in (%1)").arg(ofEntry), p);
    Sql::exec(db, QStringLiteral("delete from ItemLanFin where IDLANFIN = :E"), p);
}

void FinancialEntries::DeleteInstalmentCheques(QSqlDatabase& db, int instalment)
{
    const QVariantMap p{{QStringLiteral(":I"), instalment}};
    // Goes before the cheques for the same reason, as their IDs are looked up here. The instalment
    // itself stays, and so do payments made directly against it.
    Sql::exec(db, QStringLiteral("delete from PagFin where IDChe in (select ID from CheItemLanFin where IDITEM = :I)"), p);
    Sql::exec(db, QStringLiteral("delete from CheItemLanFin where IDITEM = :I"), p);
}

void FinancialEntries::DeleteCheque(QSqlDatabase& db, int cheque)
{
    const QVariantMap p{{QStringLiteral(":C"), cheque}};
    Sql::exec(db, QStringLiteral("delete from PagFin where IDChe = :C"), p);
    Sql::exec(db, QStringLiteral("delete from CheItemLanFin where ID = :C"), p);
}

// Removes the payments made against the instalment itself, then its row. Cheques and their
// payments are not touched here; DeleteInstalmentCheques removes those.
void FinancialEntries::DeleteInstalment(QSqlDatabase& db, int instalment)
{
    const QVariantMap p{{QStringLiteral(":I"), instalment}};
    Sql::exec(db, QStringLiteral("delete from PagFin where IDItem = :I"), p);
    Sql::exec(db, QStringLiteral("delete from ItemLanFin where ID = :I"), p);
}
