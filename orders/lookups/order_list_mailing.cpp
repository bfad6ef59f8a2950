#include "orders/lookups/order_list_mailing.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "registries/option_string.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"

#include <QSet>
#include <QSqlQuery>
#include <optional>

OrderListMailing::OrderListMailing(TDMTab& dm, DocumentOutputs* outputs) : dm_(dm), outputs_(outputs)
{
    openMail = [](const MailDraft& d) { return showMailWindow(d); };
}

QString OrderListMailing::severalCustomersQuestion(int customers, const QString& address)
{
    return QStringLiteral("PEDIDOS DE %1 CLIENTES - ENVIAR TODOS PARA %2?").arg(customers).arg(address);
}

OrderListMailing::Outcome OrderListMailing::sendByMail(const QList<ListedOrder>& marked)
{
    if (marked.isEmpty()) {
        ShowMessageForm(nothingMarkedMessage());
        return Outcome::NoneMarked;
    }
    if (!outputs_)
        return Outcome::Failed;
    QString address;
    try {
        address = Sql::scalar(dm_.db(DbId::Main), QStringLiteral("select EMAIL from CLIENTE where CODIGO = :C"),
                              {{QStringLiteral("C"), marked.last().codigoCliente}})
                      .toString()
                      .trimmed();
    } catch (const DbError& e) {
        ShowMessageForm(e.display());
        return Outcome::Failed;
    }
    QSet<int> customers;
    for (const ListedOrder& r : marked)
        customers.insert(r.codigoCliente);
    if (customers.size() > 1
        && Messages::ask(severalCustomersQuestion(int(customers.size()), address)) != Messages::Answer::Yes)
        return Outcome::Declined;

    QStringList pdfs;
    for (const ListedOrder& r : marked) {
        int layout = 0;
        try {
            CompanyOptions::read(dm_, r.codigoRep); // a company without its option row gets one
            layout = Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                                 {{QStringLiteral("C"), r.codigoRep}})
                         .toInt();
        } catch (const DbError& e) {
            ShowMessageForm(QStringLiteral("O PEDIDO %1 NÃO FOI PREPARADO PARA O EMAIL\n%2").arg(r.pedido).arg(e.display()));
            return Outcome::Failed;
        }
        const OutputOutcome o = outputs_->print(SalesDocumentKind::order(), 9, {r.pedido, r.codigoRep, layout});
        if (!o.done || o.path.isEmpty()) {
            ShowMessageForm(QStringLiteral("O PDF DO PEDIDO %1 NÃO FOI GERADO - O EMAIL NÃO FOI PREPARADO\n%2").arg(r.pedido).arg(o.reason));
            return Outcome::Failed;
        }
        pdfs << o.path;
    }
    MailDraft draft;
    draft.to = address;
    draft.subject = subject();
    draft.attachments = pdfs; // the window takes the files themselves, no list file to lose
    draft.useListFile = false;
    openMail(draft);
    return Outcome::Done;
}

OrderListMailing::Outcome OrderListMailing::markSent(const QList<ListedOrder>& marked, Target target)
{
    if (marked.isEmpty()) {
        ShowMessageForm(nothingMarkedMessage());
        return Outcome::NoneMarked;
    }
    const QString flag = target == Target::Company ? QStringLiteral("SITREP") : QStringLiteral("SITCLI");
    const SalesDocumentKind& k = SalesDocumentKind::order();
    const auto failed = [](int order, const QString& why) {
        ShowMessageForm(QStringLiteral("O PEDIDO %1 NÃO FOI MARCADO COMO ENVIADO - O PROCESSO PAROU NELE\n%2").arg(order).arg(why));
        return Outcome::Failed;
    };
    for (const ListedOrder& r : marked) {
        const QVariantMap p{{QStringLiteral("P"), r.pedido}};
        // the transfer database's mark first: when the main one then fails it is undone, so
        // the order is marked in both or in neither
        std::optional<std::pair<QVariant, QVariant>> before; // SITCLI, SITREP; none: no row
        try {
            TxGuard trans(dm_.db(k.situationDatabase));
            QSqlQuery q = Sql::exec(trans.db(), QStringLiteral("select SITCLI, SITREP from %1 where PEDIDO = :P with lock")
                                                    .arg(k.situationTable), p);
            if (q.next())
                before = std::pair{q.value(0), q.value(1)};
            q.finish();
            if (!before)
                Sql::exec(trans.db(), QStringLiteral("insert into %1 (PEDIDO, SITCLI, SITREP) values (:P, 0, 0)").arg(k.situationTable), p);
            Sql::exec(trans.db(), QStringLiteral("update %1 set %2 = 1 where PEDIDO = :P").arg(k.situationTable, flag), p);
            trans.commit();
        } catch (const DbError& e) {
            return failed(r.pedido, e.display());
        }
        if (target != Target::Company)
            continue;
        try {
            TxGuard main(dm_.db(k.headerDatabase));
            Sql::exec(main.db(), QStringLiteral("update %1 set BORDERO = 2 where PEDIDO = :P").arg(k.headerTable), p);
            main.commit();
        } catch (const DbError& e) {
            QString undone;
            try {
                TxGuard trans(dm_.db(k.situationDatabase));
                if (before)
                    Sql::exec(trans.db(), QStringLiteral("update %1 set SITCLI = :C, SITREP = :R where PEDIDO = :P").arg(k.situationTable),
                              {{QStringLiteral("P"), r.pedido}, {QStringLiteral("C"), before->first}, {QStringLiteral("R"), before->second}});
                else
                    Sql::exec(trans.db(), QStringLiteral("delete from %1 where PEDIDO = :P").arg(k.situationTable), p);
                trans.commit();
            } catch (const DbError& u) {
                undone = QStringLiteral("\nA MARCA NA BASE DE TRANSFERÊNCIA FICOU: ") + u.display();
            }
            return failed(r.pedido, e.display() + undone);
        }
    }
    ShowMessageForm(doneMessage());
    return Outcome::Done;
}
