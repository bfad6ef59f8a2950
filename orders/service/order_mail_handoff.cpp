/*
 * Prepares the e-mail of a printed document: it prints the PDF, writes its path to a per-user
 * attachment list and opens the mail window on a draft that uses that list. Customer and company
 * mails share one routine and differ in recipient, subject and body. The print tells where the PDF
 * is in one of two ways, by the path it returns or by a small hand-off file holding the name. Both
 * text files are temporary and are removed after the window call and on failures from the print
 * onwards. The order matters: old list removed, empty list made, print, PDF checked, list filled,
 * names read, window opened.
 */
#include "orders/service/order_mail_handoff.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/model/order_entry_state.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QString kListTrouble = QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. ");
const QString kHandOffTrouble = QStringLiteral("HOUVE UM PROBLEMA COM O ARQUIVO ARQTRA.. ");

struct MailNames {
    QString customer, email, company, companyEmail;
};

MailNames mailNamesOf(TDMTab& dm, const SalesDocumentKind& kind, const OrderMailHandOff::Request& r)
{
    // Fields stay empty for a row that is not found; that is no error, and the draft then opens
    // without that name or address.
    MailNames n;
    // the customers live in the main database, a claim's header in the transfer one
    const QVariant customer = Sql::scalar(dm.db(kind.headerDatabase),
                                          QStringLiteral("select CODIGOCLIENTE from %1 where %2 = :Number")
                                              .arg(kind.headerTable, kind.numberColumn),
                                          {{QStringLiteral("Number"), r.pedido}});
    // A null customer code, from a missing header row or an empty column, is looked up as -1.
    QSqlQuery c = Sql::exec(dm.KalmetQuib(), QStringLiteral("select NOME, EMAIL from CLIENTE where CODIGO = :Codigo"),
                            {{QStringLiteral("Codigo"), customer.isNull() ? QVariant(-1) : customer}});
    if (c.next()) {
        n.customer = c.value(0).toString();
        n.email = c.value(1).toString();
    }
    QSqlQuery rep = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select NOME, EMAIL from REPRES where CODIGO = :Codigo"),
                              {{QStringLiteral("Codigo"), r.company}});
    if (rep.next()) {
        n.company = rep.value(0).toString();
        n.companyEmail = rep.value(1).toString();
    }
    return n;
}

} // namespace

bool OrderMailHandOff::removeHandOffFile(const QString& path, const QString& trouble, QString* message)
{
    QFile f(path);
    // A file that does not exist counts as removed; existence is tested first because remove()
    // fails on a missing file. The message is written on failure alone and must not be null.
    if (!QFileInfo::exists(path) || f.remove())
        return true;
    // remove() does not delete folders, so a folder bearing the file's name is reported as such.
    const QString why = QFileInfo(path).isDir() ? QStringLiteral("é uma pasta") : f.errorString();
    *message = trouble + QStringLiteral("O ARQUIVO ") + QDir::toNativeSeparators(path) +
               QStringLiteral(" NÃO PÔDE SER APAGADO (") + why + u')';
    return false;
}

QString OrderMailHandOff::attachmentListName(int codUsu)
{
    // Three is the least width, filled with zeros: user 7 gives Anexo007.TXT, user 1234 gives
    // Anexo1234.TXT.
    return QStringLiteral("Anexo%1.TXT").arg(codUsu, 3, 10, QChar(u'0'));
}

QString OrderMailHandOff::printHandOffName(int codUsu)
{
    // User 0 gets the name without digits, not ArqTra000.TXT; user 7 gets ArqTra007.TXT. The print
    // must use the same spelling, letter case aside, for its hand-off to be found.
    if (codUsu == 0)
        return QStringLiteral("ArqTra.TXT");
    return QStringLiteral("ArqTra%1.TXT").arg(codUsu, 3, 10, QChar(u'0'));
}

QString OrderMailHandOff::orderLine(int pedido, const QString& name)
{
    return documentLine(SalesDocumentKind::order(), pedido, name);
}

QString OrderMailHandOff::documentLine(const SalesDocumentKind& kind, int number, const QString& name)
{
    // Begins with a line break; number 123 and name X give the kind's mailLine followed by "123
    // de:  X".
    return QStringLiteral("\r\n") + kind.footer.mailLine + QString::number(number) + QStringLiteral(" de:  ") + name;
}

bool OrderMailHandOff::readyToSend(const OrderEntryState& state, const Request& request)
{
    // Tested first, so an order with a pending calculation gets that message even when other data
    // is missing too.
    if (state.calculationPending()) {
        ShowMessageForm(OrderEntryState::pendingMessage());
        return false;
    }
    if (state.Cond == 0 || request.pedido <= 0 || request.company <= 0) {
        ShowMessageForm(QStringLiteral("PEDIDO NÃO ESTÁ PREPARADO/FINALIZADO PARA O ENVIO"));
        return false;
    }
    return true;
}

bool OrderMailHandOff::PrepareOrderEmail(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const Request& request)
{
    return prepare(dm, outputs, kind, request, false);
}

bool OrderMailHandOff::sendToCompany(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const Request& request)
{
    // False comes without a message here: a kind with no company subject has no company mail.
    if (kind.footer.companyMailSubject.isEmpty() || request.company <= 0)
        return false;
    return prepare(dm, outputs, kind, request, true);
}

// True means the mail window was called, not that a mail was sent.
bool OrderMailHandOff::prepare(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, const Request& request,
                               bool toCompany)
{
    // the order window keeps its button disabled until the e-mail window is there
    if (!mailWindowAvailable())
        return false;
    const QString dir = AppPaths::emailDir();
    if (!AppPaths::ensureDir(dir)) {
        ShowMessageForm(QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(dir));
        return false;
    }
    // The user's code goes into both file names, which keeps users sharing the folder from
    // overwriting each other's files.
    const int user = session().CodUsu;
    // Written under its own spelling once any leftover (in whatever case) is gone.
    const QString list = dir + u'/' + attachmentListName(user);
    QString trouble;
    // A leftover list would attach an earlier run's files: it must go before anything is made.
    if (!OrderMailHandOff::removeHandOffFile(AppPaths::findIgnoringCase(list), kListTrouble, &trouble)) {
        ShowMessageForm(trouble + QStringLiteral(". O EMAIL NÃO FOI PREPARADO."));
        return false;
    }
    // Used twice: empty before the print, then with the PDF's path. Truncate makes the second call
    // replace the first content.
    auto writeList = [&list](const QByteArray& content) {
        QFile f(list);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    };
    // Creating the list empty shows a folder that cannot be written before a document is printed
    // for nothing.
    if (!writeList(QByteArray())) {
        ShowMessageForm(kListTrouble + QStringLiteral("O ARQUIVO ") + QDir::toNativeSeparators(list) +
                        QStringLiteral(" NÃO PÔDE SER GRAVADO. O EMAIL NÃO FOI PREPARADO."));
        return false;
    }
    const bool printedPath = kind.footer.mailAttachment == SalesDocumentKind::Footer::MailAttachment::PrintedPath;
    // The hand-off the print leaves: in the e-mail folder, or beside the PDF it reports (a
    // hand-off another window left in the e-mail folder is none of this mail's business).
    QString handOff = printedPath ? QString() : AppPaths::findIgnoringCase(dir + u'/' + printHandOffName(user));
    // Captures by reference, so it sees the handOff path set after the print when the kind reports
    // its PDF's path; until then handOff is empty and the list alone is removed.
    auto cleanUp = [&] {
        QString message;
        if (!OrderMailHandOff::removeHandOffFile(list, kListTrouble, &message))
            ShowMessageForm(message);
        // Looked up again at this point because the print may have created the file since, in
        // another letter case.
        if (!handOff.isEmpty()
            && !OrderMailHandOff::removeHandOffFile(AppPaths::findIgnoringCase(handOff), kHandOffTrouble, &message))
            ShowMessageForm(message);
    };

    if (!outputs.prints(kind)) {
        ShowMessageForm(QStringLiteral("impressão indisponível"));
        cleanUp();
        return false;
    }
    const OutputOutcome printed = outputs.print(kind, 9, {request.pedido, request.company, request.layout});
    if (!printed.done) {
        // The reason is skipped when the print has already shown it, so the user does not read it
        // twice.
        if (!printed.reason.isEmpty() && !printed.said)
            ShowMessageForm(printed.reason);
        cleanUp();
        return false;
    }

    QString pdf;
    if (printedPath) {
        // the file this print wrote, wherever its folder
        handOff = QFileInfo(printed.path).absolutePath() + u'/' + printHandOffName(user);
        pdf = printed.path;
    } else {
        // The PDF's name as the print entry handed it over.
        QString base;
        {
            // The inner block closes the file before cleanUp deletes it; Windows refuses to delete
            // a file still open. Just the first line is read, and trimming drops its line end.
            QFile f(AppPaths::findIgnoringCase(handOff));
            if (f.open(QIODevice::ReadOnly))
                base = cp1252::decode(f.readLine()).trimmed();
        }
        // Catches both a hand-off that could not be opened and one whose first line is blank.
        if (base.isEmpty()) {
            ShowMessageForm(kHandOffTrouble + QStringLiteral("O ARQUIVO ") +
                            QDir::toNativeSeparators(dir + u'/' + printHandOffName(user)) +
                            QStringLiteral(" NÃO PÔDE SER LIDO. O EMAIL NÃO FOI PREPARADO."));
            cleanUp();
            return false;
        }
        // A hand-off line "Doc 12" leads to "Doc 12.pdf" in the e-mail folder, provided
        // safeBaseName leaves the name as it is; the check below catches a name that does not
        // match the print's file.
        pdf = dir + u'/' + AppPaths::safeBaseName(base) + QStringLiteral(".pdf");
    }
    // a list naming a file that is not there would send the mail without its document
    if (pdf.isEmpty() || !QFileInfo(pdf).isFile()) {
        ShowMessageForm(QStringLiteral("O PDF ") + QDir::toNativeSeparators(pdf)
                        + QStringLiteral(" NÃO FOI GERADO. O EMAIL NÃO FOI PREPARADO."));
        cleanUp();
        return false;
    }
    // One path in Windows-1252, ended by CR LF, is the whole list.
    if (!writeList(cp1252::encode(pdf) + "\r\n")) {
        ShowMessageForm(kListTrouble + QStringLiteral("O ARQUIVO ") + QDir::toNativeSeparators(list) +
                        QStringLiteral(" NÃO PÔDE SER GRAVADO. O EMAIL NÃO FOI PREPARADO."));
        cleanUp();
        return false;
    }

    MailNames names;
    try {
        // Read after the PDF is known to exist; a database error here still has to remove the list
        // and the hand-off.
        names = mailNamesOf(dm, kind, request);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        cleanUp();
        return false;
    }
    const SalesDocumentKind::Footer& words = kind.footer;
    MailDraft draft;
    if (toCompany) {
        draft.to = names.companyEmail;
        draft.subject = words.companyMailSubject;
        // The company's mail names the company or the customer, as the kind sets it; the
        // customer's mail below has the company in its body.
        draft.body = documentLine(kind, request.pedido, words.companyMailNames == SalesDocumentKind::Footer::MailNames::Company ? names.company : names.customer);
    } else {
        draft.to = names.email;
        // A kind without a fixed subject uses the document line with the customer's name.
        draft.subject = words.mailSubject.isEmpty() ? documentLine(kind, request.pedido, names.customer) : words.mailSubject;
        draft.body = documentLine(kind, request.pedido, names.company);
    }
    draft.useListFile = true;
    draft.closeAfterSend = true;
    // The list is deleted right after this call returns, so the window must have read it by then.
    openMailWindow(draft);
    // A file that cannot be deleted is reported, but the result stays true since the window was
    // already opened.
    cleanUp();
    return true;
}
