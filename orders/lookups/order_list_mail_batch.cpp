/*
 * Turns the marked documents into PDFs and puts them in one e-mail draft. send() reads the
 * documents' parties, settles the recipients from the last one found, asks if there are several,
 * prints, then builds the draft and opens it through openMail. Documents that drop out on the way
 * are gathered in leftOut_ with a reason, and showLeftOut() names them in one message. The profile
 * supplies the recipients' rule, the wording and the document kind.
 */
#include "orders/lookups/order_list_mail_batch.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_entry_store.h"
#include "registries/option_string.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlQuery>

// The profile is kept by reference, so it must outlive the batch.
ListMailBatch::ListMailBatch(TDMTab& dm, DocumentOutputs* outputs, const ListMailProfile& profile)
    : dm_(dm), outputs_(outputs), profile_(profile)
{
    // Any outcome other than NotSent counts as gone, a hand-over to the mail program included.
    openMail = [](const MailDraft& d) { return openMailWindow(d) != MailOutcome::NotSent; };
}

QString ListMailBatch::severalCustomersQuestion(int customers, const QString& address) const
{
    return profile_.severalCustomers.arg(customers).arg(address);
}

// The marked documents still stored, with their parties; the others left out.
QList<ListMailBatch::Found> ListMailBatch::readMarked(const QList<ListedOrder>& marked)
{
    const bool toCompany = profile_.recipients == ListMailProfile::Recipients::CompanyCopyCustomer;
    // One read of REPRES per company: ten documents of the same company cost a single query, and
    // an empty address is remembered too.
    QHash<int, QString> companyEmails;
    QList<Found> found;
    for (const ListedOrder& r : marked) {
        // The try is inside the loop so that a database error costs one document and the rest are
        // still read.
        try {
            const OrderLookups::DocumentParties p = OrderLookups::readDocumentParties(dm_, profile_.kind(), r.pedido);
            if (p.found) {
                QString companyEmail;
                if (toCompany) {
                    auto at = companyEmails.constFind(p.company);
                    if (at == companyEmails.constEnd())
                        at = companyEmails.insert(
                            p.company, Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select EMAIL from REPRES where CODIGO = :C"),
                                                   {{QStringLiteral("C"), p.company}})
                                           .toString()
                                           .trimmed());
                    companyEmail = *at;
                }
                // List order is kept, since send() takes the recipients from the last entry.
                found << Found{r.pedido, p, companyEmail};
            } else
                leftOut_ << LeftOut{r.pedido, profile_.notFound};
        } catch (const DbError& e) {
            leftOut_ << LeftOut{r.pedido, e.logged()};
        }
    }
    return found;
}

QString ListMailBatch::subject(const QList<int>& numbers) const
{
    // A fixed text needs no database. The other form adds the agency and the numbers: prefix "P ",
    // agency "A" and orders 101 and 102 give "P A - 101 / 102".
    if (profile_.subjectForm == ListMailProfile::Subject::Text)
        return profile_.subject;
    // the current agency record's name
    const QString agency = Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select NOME from USUARIO where CODIGO = :C"),
                                       {{QStringLiteral("C"), session().CodUS}})
                               .toString();
    QStringList n;
    for (int number : numbers)
        n << QString::number(number);
    return profile_.subject + agency + QStringLiteral(" - ") + n.join(QStringLiteral(" / "));
}

void ListMailBatch::showLeftOut() const
{
    if (leftOut_.isEmpty())
        return;
    QStringList lines;
    if (!profile_.leftOutTitle.isEmpty())
        lines << profile_.leftOutTitle;
    // A profile without its own line pattern gets number and reason, as in "101 - reason".
    const QString line = profile_.leftOutLine.isEmpty() ? QStringLiteral("%1 - %2") : profile_.leftOutLine;
    for (const LeftOut& l : leftOut_)
        lines << line.arg(l.number).arg(l.reason);
    ShowMessageForm(lines.join(QLatin1Char('\n')));
}

ListMailBatch::Outcome ListMailBatch::send(const QList<ListedOrder>& marked)
{
    // Cleared before any return, so leftOut() and sent() speak of this call alone, even when it
    // stops early.
    leftOut_.clear();
    sent_.clear();
    if (marked.isEmpty()) {
        ShowMessageForm(nothingMarkedMessage());
        return Outcome::NoneMarked;
    }
    if (!outputs_)
        return Outcome::Failed;
    const QList<Found> found = readMarked(marked);
    if (found.isEmpty()) {
        showLeftOut();
        return Outcome::Failed;
    }
    // asked before any PDF is made: a "No" leaves nothing behind in the e-mail folder; every
    // document goes to the last one's recipients
    const bool toCompany = profile_.recipients == ListMailProfile::Recipients::CompanyCopyCustomer;
    // found is not empty here, so last() is valid.
    const Found& last = found.last();
    const QString address = toCompany ? last.companyEmail : last.parties.email;
    const QString copy = toCompany ? last.parties.email : QString();
    // Counts different destinations. When the mail goes to the customer, the company is fixed at
    // 0: customer 7 under companies 1 and 2 is one entry and raises no question. When it goes to
    // the company, (1,7) and (2,7) are two, and the question is asked.
    QSet<QPair<int, int>> recipients;
    for (const Found& f : found)
        recipients.insert({toCompany ? f.parties.company : 0, f.parties.customer});
    const QString addresses = copy.isEmpty() ? address : address + QStringLiteral(" / ") + copy;
    // A refusal skips the summary, but documents already left out can still be read through
    // leftOut().
    if (recipients.size() > 1
        && Messages::ask(severalCustomersQuestion(int(recipients.size()), addresses)) != Messages::Answer::Yes)
        return Outcome::Declined;

    const SalesDocumentKind& kind = profile_.kind();
    QList<int> numbers;
    QStringList names;
    QStringList pdfs;
    {
        // The block ends this object's life before the summary is shown.
        QuietPrintFailures quiet; // each failure is named once, in the summary
        for (const Found& f : found) {
            try {
                CompanyOptions::read(dm_, f.parties.company); // a company without its option row gets one
                const int layout = OrderEntryStore(dm_).companyLayout(f.parties.company);
                const OutputOutcome o = outputs_->print(kind, 9, {f.number, f.parties.company, layout, profile_.caller});
                // A print counts only when it is done and names a file, because the path is what
                // gets attached.
                if (!o.done || o.path.isEmpty()) {
                    leftOut_ << LeftOut{f.number, o.reason.isEmpty() ? QStringLiteral("o PDF não foi gerado") : o.reason};
                    continue;
                }
                // The three lists grow together and only after a successful print, so attachments,
                // subject and body describe the same documents.
                pdfs << o.path;
                numbers << f.number;
                names << f.parties.customerName;
            } catch (const DbError& e) {
                leftOut_ << LeftOut{f.number, e.logged()};
            }
        }
    }
    if (numbers.isEmpty()) {
        showLeftOut();
        return Outcome::Failed;
    }
    MailDraft draft;
    draft.to = address;
    draft.cc = copy;
    // The subject is built after printing because it lists just the numbers that got a PDF.
    try {
        draft.subject = subject(numbers);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return Outcome::Failed;
    }
    // One name per document: a customer with two documents appears twice.
    if (!profile_.body.isEmpty())
        draft.body = profile_.body + names.join(QStringLiteral(" / "));
    draft.attachments = pdfs; // the files travel in the draft, no list file to lose
    draft.useListFile = false;
    // The draft is opened before the summary, and the summary appears whether the mail went or
    // not.
    const bool went = openMail(draft);
    showLeftOut();
    if (!went)
        return Outcome::NotSent;
    // Filled only after openMail reported success; on the other paths sent() stays empty.
    sent_ = numbers;
    return Outcome::Done;
}
