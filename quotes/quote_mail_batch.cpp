#include "quotes/quote_mail_batch.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "registries/option_string.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"

#include <QSet>
#include <QSqlQuery>

QuoteMailBatch::QuoteMailBatch(TDMTab& dm, DocumentOutputs* outputs) : dm_(dm), outputs_(outputs)
{
    openMail = [](const MailDraft& d) { return showMailWindow(d); };
}

QString QuoteMailBatch::severalCustomersQuestion(int customers, const QString& address)
{
    return QStringLiteral("ORÇAMENTOS DE %1 CLIENTES - ENVIAR TODOS PARA %2?").arg(customers).arg(address);
}

QString QuoteMailBatch::subject(const QString& agency, const QList<int>& quotes)
{
    QStringList n;
    for (int q : quotes)
        n << QString::number(q);
    return QStringLiteral("ORC. DE: ") + agency + QStringLiteral(" - ") + n.join(QStringLiteral(" / "));
}

QString QuoteMailBatch::body(const QStringList& customers)
{
    return QStringLiteral("ORÇAMENTO DE:") + customers.join(QStringLiteral(" / "));
}

QuoteParties readQuoteParties(TDMTab& dm, int quote)
{
    const SalesDocumentKind& k = SalesDocumentKind::quote();
    QSqlQuery q = Sql::exec(dm.db(k.headerDatabase),
                            QStringLiteral("select c.CODIGOCLIENTE, c.CODIGOFORNECEDOR, l.NOME, l.EMAIL from %1 c "
                                           "left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE where c.%2 = :P")
                                .arg(k.headerTable, k.numberColumn),
                            {{QStringLiteral("P"), quote}});
    QuoteParties p;
    if (!q.next())
        return p;
    p.found = true;
    p.customer = q.value(0).toInt();
    p.company = q.value(1).toInt();
    p.customerName = q.value(2).toString();
    p.email = q.value(3).toString().trimmed();
    return p;
}

QuoteMailBatch::Outcome QuoteMailBatch::send(const QList<ListedOrder>& marked)
{
    leftOut_.clear();
    sent_.clear();
    if (marked.isEmpty()) {
        ShowMessageForm(nothingMarkedMessage());
        return Outcome::NoneMarked;
    }
    if (!outputs_)
        return Outcome::Failed;
    const SalesDocumentKind& kind = SalesDocumentKind::quote();
    struct Sent {
        int quote;
        QuoteParties parties;
    };
    QList<Sent> sent;
    QStringList pdfs;
    for (const ListedOrder& r : marked) {
        try {
            const QuoteParties p = readQuoteParties(dm_, r.pedido);
            if (!p.found) {
                leftOut_ << LeftOut{r.pedido, notFoundReason()};
                continue;
            }
            CompanyOptions::read(dm_, p.company); // a company without its option row gets one
            const int layout = Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                                           {{QStringLiteral("C"), p.company}})
                                   .toInt();
            const OutputOutcome o = outputs_->print(kind, 9, {r.pedido, p.company, layout});
            if (!o.done || o.path.isEmpty()) {
                leftOut_ << LeftOut{r.pedido, o.reason.isEmpty() ? QStringLiteral("o PDF não foi gerado") : o.reason};
                continue;
            }
            pdfs << o.path;
            sent << Sent{r.pedido, p};
        } catch (const DbError& e) {
            leftOut_ << LeftOut{r.pedido, e.display()};
        }
    }
    auto summary = [this] {
        if (leftOut_.isEmpty())
            return;
        QStringList lines{QStringLiteral("ORÇAMENTOS NÃO ENVIADOS:")};
        for (const LeftOut& l : leftOut_)
            lines << QStringLiteral("%1 - %2").arg(l.quote).arg(l.reason);
        ShowMessageForm(lines.join(QLatin1Char('\n')));
    };
    if (sent.isEmpty()) {
        summary();
        return Outcome::Failed;
    }
    const QString address = sent.last().parties.email;
    QString agency;
    try {
        agency = Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select NOME from USUARIO where CODIGO = :C"),
                             {{QStringLiteral("C"), session().CodUS}})
                     .toString();
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return Outcome::Failed;
    }
    QSet<int> customers;
    QList<int> numbers;
    QStringList names;
    for (const Sent& s : sent) {
        customers.insert(s.parties.customer);
        numbers << s.quote;
        names << s.parties.customerName;
    }
    if (customers.size() > 1
        && Messages::ask(severalCustomersQuestion(int(customers.size()), address)) != Messages::Answer::Yes)
        return Outcome::Declined;
    sent_ = numbers;
    MailDraft draft;
    draft.to = address;
    draft.subject = subject(agency, numbers);
    draft.body = body(names);
    draft.attachments = pdfs; // the files travel in the draft, no shared list file
    draft.useListFile = false;
    openMail(draft);
    summary();
    return Outcome::Done;
}
