/*
 * Opens order and quote windows for the current customer once the agency and the customer have
 * passed their checks. Both documents take the same path and differ in window, question and label;
 * the agency check is shared with the entries that just remember the customer.
 */
#include "app/sales_documents.h"

#include "app/app_store.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

namespace {
}

// No row counts as missing. Any character other than a space, dot, slash or hyphen counts as a
// CNPJ, so a single digit is enough; the number itself is not verified.
bool SalesDocuments::agencyCnpjMissing()
{
    SharedQuery& q = dm_.Q(QStringLiteral("QUsu"));
    if (!q.hasRow())
        return true;
    const QString cgc = q.text(QStringLiteral("CGC"));
    for (QChar c : cgc)
        if (c != u' ' && c != u'.' && c != u'/' && c != u'-')
            return false;
    return true; // "  .   .   /    -  " or nothing at all
}

bool SalesDocuments::agencyCheck()
{
    // unread, said as such: not the agency told to type a CNPJ it may have
    const std::optional<bool> missing = runUserStep([&] { return agencyCnpjMissing(); });
    if (!missing)
        return false;
    if (!*missing)
        return true;
    ShowMessageForm(QStringLiteral("É OBRIGATÓRIO COLOCAR UM CNPJ VÁLIDO NO USUÁRIO DO SISTEMA"));
    const QString w = QString::fromLatin1(kAgencyWindow);
    if (reg_.isAvailable(w))
        reg_.showModal(w);
    // False even if a CNPJ was typed in the window just closed: the user starts the entry again
    // and the check then reads the record anew.
    return false;
}

bool SalesDocuments::cancelsForBlocked(const CustomerList::Row& row, const QString& question)
{
    s_.SitCli = row.situacao;
    // Situation 2 is the blocked one. Only Yes cancels the document; No and Cancel both let it
    // open.
    if (s_.SitCli != 2)
        return false;
    ShowMessageForm(QStringLiteral("ESTE CLIENTE ESTÁ BLOQUEADO"));
    return Messages::ask(question, Messages::Buttons::YesNoCancel) == Messages::Answer::Yes;
}

void SalesDocuments::openEntry(const char* window, const QString& label, int code)
{
    const QString w = QString::fromLatin1(window);
    if (!reg_.isAvailable(w))
        return;
    reg_.showModeless(w, [&](QWidget* win) {
        // A window of another type still opens, but without the customer's code and label.
        if (auto* e = dynamic_cast<DocumentEntryWindow*>(win))
            e->setHandOver({0, 0, code, label});
    });
}

void SalesDocuments::openForCurrentCustomer(const char* window, const QString& cancelQuestion,
                                            const QString& labelPrefix)
{
    if (!agencyCheck())
        return;
    const CustomerList::Row row = list_.current();
    if (!row.ok) {
        ShowMessageForm(SalesDocuments::noCustomerMessage());
        return;
    }
    if (cancelsForBlocked(row, cancelQuestion))
        return;
    openEntry(window, labelPrefix + row.nome, row.code);
}

void SalesDocuments::OpenQuoteForCustomer()
{
    openForCurrentCustomer(kQuoteWindow, QStringLiteral("Cancela Orçamento?"), QStringLiteral("Orçamento: "));
}

void SalesDocuments::OpenOrderForCustomer()
{
    openForCurrentCustomer(kOrderWindow, QStringLiteral("Cancela Pedido?"), QStringLiteral("Pedido: "));
}

void SalesDocuments::CheckSystemUserCnpj()
{
    if (!agencyCheck())
        return;
    const CustomerList::Row row = list_.current();
    // Without a customer, code 0 and the name ".." replace the earlier values, so no previous
    // customer stays remembered.
    s_.CodCliGuarda = row.ok ? row.code : 0;
    NomCliGuarda = row.ok ? row.nome : QStringLiteral("..");
    runUserAction([&] {
        AppStore::OpenCustomer(dm_, s_.CodCliGuarda);
    });
}
