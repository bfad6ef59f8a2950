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

QuoteMailBatch::Outcome QuoteMailBatch::send(const QList<ListedOrder>& marked)
{
    leftOut_.clear();
    if (marked.isEmpty()) {
        ShowMessageForm(nothingMarkedMessage());
        return Outcome::NoneMarked;
    }
    if (!outputs_)
        return Outcome::Failed;
    const SalesDocumentKind& kind = SalesDocumentKind::quote();
    QList<const ListedOrder*> sent;
    QStringList pdfs;
    for (const ListedOrder& r : marked) {
        try {
            CompanyOptions::read(dm_, r.codigoRep); // a company without its option row gets one
            const int layout = Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                                           {{QStringLiteral("C"), r.codigoRep}})
                                   .toInt();
            const OutputOutcome o = outputs_->print(kind, 9, {r.pedido, r.codigoRep, layout});
            if (!o.done || o.path.isEmpty()) {
                leftOut_ << LeftOut{r.pedido, o.reason.isEmpty() ? QStringLiteral("o PDF não foi gerado") : o.reason};
                continue;
            }
            pdfs << o.path;
            sent << &r;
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
    QString address, agency;
    try {
        address = Sql::scalar(dm_.db(DbId::Main), QStringLiteral("select EMAIL from CLIENTE where CODIGO = :C"),
                              {{QStringLiteral("C"), sent.last()->codigoCliente}})
                      .toString()
                      .trimmed();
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
    for (const ListedOrder* r : sent) {
        customers.insert(r->codigoCliente);
        numbers << r->pedido;
        names << r->cliente;
    }
    if (customers.size() > 1
        && Messages::ask(severalCustomersQuestion(int(customers.size()), address)) != Messages::Answer::Yes)
        return Outcome::Declined;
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
