/*
 * Deletes a customer with the rows that hang on it, across two databases, as a list of table and
 * column steps. A Run opens one transaction per database, passes each step's delete through the
 * matching one, and commits main before transfer at the end. Handlers registered from outside
 * count and remove the customer's documents. CustomerDeletion puts the questions and messages
 * around this, giving every customer a Run of its own.
 */
#include "registries/customers/customer_delete.h"

#include "data/db_error.h"
#include "registries/customers/customer_store.h"
#include "registries/customers/customer_sub_records.h"
#include "ui/messages.h"

#include <optional>

namespace DeleteCascade {

const QList<CascadeStep>& customerSteps()
{
    // Built once, on the first call. Order matters: CLIENTE comes last and is matched on CODIGO,
    // the others on CODCLI.
    static const QList<CascadeStep> s = [] {
        QList<CascadeStep> out;
        for (const QString& t : CustomerSubRecords::tables())
            out.append({DbId::Main, t, QStringLiteral("CODCLI")});
        out.append({DbId::Main, QStringLiteral("TELMAR"), QStringLiteral("CODCLI")});
        out.append({DbId::Main, QStringLiteral("CLIENTE"), QStringLiteral("CODIGO")});
        return out;
    }();
    return s;
}

struct Run::Impl {
    explicit Impl(TDMTab& m) : dm(m) {}
    TDMTab& dm;
    std::optional<TxGuard> main, trans;
    QStringList transTables; // for the message when only the main database's part went
};

Run::Run(TDMTab& dm) : d_(std::make_unique<Impl>(dm))
{
    d_->main.emplace(dm.db(DbId::Main));
    d_->trans.emplace(dm.db(DbId::Trans));
}

// Defaulted here because the unique_ptr can only destroy Impl where that type is complete.
Run::~Run() = default;

void Run::step(const CascadeStep& s, int key)
{
    if (beforeStep)
        beforeStep(s, key);
    TxGuard& tx = s.db == DbId::Main ? *d_->main : *d_->trans;
    // Noted before the delete runs and only once per table, so commit() can name what stayed
    // behind.
    if (s.db != DbId::Main && !d_->transTables.contains(s.table))
        d_->transTables << s.table;
    try {
        // Table and column names cannot be bound as parameters, so they go into the text and must
        // come from the program's own step lists; only the key is bound. For TELMAR this gives
        // "delete from TELMAR where CODCLI = :Chave".
        Sql::exec(tx.db(), QStringLiteral("delete from %1 where %2 = :Chave").arg(s.table, s.column),
                  {{QStringLiteral("Chave"), key}});
    } catch (const DbError& e) {
        throw CustomerError(loggedDetail(
            QStringLiteral("NÃO FOI POSSÍVEL ELIMINAR OS REGISTROS DE %1 (%2) - NADA FOI ELIMINADO").arg(s.table).arg(key),
            e.detail()));
    }
}

QSqlDatabase& Run::db(DbId db) { return db == DbId::Main ? d_->main->db() : d_->trans->db(); }

void Run::deleteCustomer(int codigo)
{
    // The handler receives this Run, so its deletes can join the same two transactions. Calling an
    // empty std::function would throw, hence the test.
    if (customerDocuments().remove)
        customerDocuments().remove(*this, codigo);
    for (const CascadeStep& s : customerSteps())
        step(s, codigo);
}

namespace {
CustomerDocuments& documents()
{
    static CustomerDocuments d;
    return d;
}
}

void setCustomerDocuments(CustomerDocuments d) { documents() = std::move(d); }
const CustomerDocuments& customerDocuments() { return documents(); }

void Run::commit()
{
    try {
        d_->main->commit();
    } catch (const DbError& e) {
        throw CustomerError(loggedDetail(QStringLiteral("NÃO FOI POSSÍVEL CONFIRMAR A EXCLUSÃO - NADA FOI ELIMINADO"), e.detail()));
    }
    // The transfer database's rows go once the orders are gone; a failure here is reported by its text.
    try {
        d_->trans->commit();
    } catch (const DbError& e) {
        throw CustomerError(loggedDetail(
            QStringLiteral("OS PEDIDOS FORAM ELIMINADOS, MAS NÃO OS REGISTROS DE %1").arg(d_->transTables.join(QStringLiteral(", "))),
            e.detail()));
    }
}
} // namespace DeleteCascade

CustomerDeletion::CustomerDeletion(TDMTab& dm) : dm_(dm) {}

int CustomerDeletion::orderCount(int codigo) const
{
    const auto& count = DeleteCascade::customerDocuments().count;
    // With no handler the count is 0, and Deleta skips its second question.
    return count ? count(dm_, codigo) : 0;
}

void CustomerDeletion::deleteCustomer(int codigo)
{
    DeleteCascade::Run run(dm_);
    run.beforeStep = beforeStep;
    run.deleteCustomer(codigo);
    run.commit();
}

CustomerDeletion::Outcome CustomerDeletion::Deleta(int codigo)
{
    if (Messages::ask(QStringLiteral("Elimina Registro?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return Outcome::Kept;
    try {
        if (orderCount(codigo) > 0
            && Messages::ask(QStringLiteral("Cliente com pedidos - Confirma exclusão?"), Messages::Buttons::YesNoCancel)
                != Messages::Answer::Yes)
            return Outcome::Kept;
        deleteCustomer(codigo);
    } catch (const CustomerError& e) {
        ShowMessageForm(e.message());
        return Outcome::Failed;
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return Outcome::Failed;
    }
    // Reached only after the commit; Kept and Failed leave this query as it was.
    dm_.Q(QStringLiteral("QCli")).close();
    ShowMessageForm(QStringLiteral("Registro Excluído!"));
    return Outcome::Deleted;
}

int CustomerDeletion::EliminaTodos()
{
    // The question offers to abort, so Yes and Cancel both stop here.
    if (Messages::ask(QStringLiteral("VC IRÁ ELIMINAR TODOS OS CLIENTES - ABORTA ?"), Messages::Buttons::YesNoCancel)
        != Messages::Answer::No) {
        ShowMessageForm(QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!"));
        return 0;
    }
    int deleted = 0;
    tellCustomerFailure([&] {
        for (;;) {
            // The lowest code is read again each round: with 3, 7 and 9 stored, 3 goes first, then
            // 7, then 9, then null ends the loop. This advances only because each deletion removes
            // the CLIENTE row.
            const QVariant first = Sql::scalar(dm_.db(DbId::Main), QStringLiteral("select min(Codigo) from CLIENTE"));
            if (first.isNull()) {
                ShowMessageForm(QStringLiteral("TODOS ELIMINADOS!!"));
                break;
            }
            deleteCustomer(first.toInt());
            // Counted after the commit, so a later failure still returns the customers already
            // gone.
            ++deleted;
            if (onCustomerDeleted)
                onCustomerDeleted(deleted);
        }
    });
    return deleted;
}
