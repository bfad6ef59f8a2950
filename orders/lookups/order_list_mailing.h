#pragma once
#include "orders/lookups/order_list_mail_batch.h"

#include <functional>

// What the order lists do with their marked orders: one PDF each in one e-mail to the
// customer ("Enviar por email"), or recording them as sent to their companies or customers
// ("Coloca como enviados"). Widget-free: the window shows the list and calls these.
class OrderListMailing {
public:
    OrderListMailing(TDMTab& dm, DocumentOutputs* outputs);

    // The e-mail window (tests put a stand-in here): true when the mail went; empty: the
    // batch's own, the common e-mail window and what it reports.
    std::function<bool(const MailDraft&)> openMail;

    using Outcome = ListMailBatch::Outcome;

    // The orders' mail batch: the PDFs of `marked` (list order) to the customer of the last
    // one. The company's option row is made where it is missing.
    Outcome sendByMail(const QList<ListedOrder>& marked);
    // What the order lists mail.
    static const ListMailProfile& mailProfile();

    enum class Target { Company, Customer };
    // Company: BORDERO 2 and SitRep 1; customer: SitCli 1. Each order is marked in both
    // databases or in neither (the transfer's mark is undone when the main one fails); a
    // failure names the order and stops.
    Outcome markSent(const QList<ListedOrder>& marked, Target target);

    static QString nothingMarkedMessage() { return ListMailBatch::nothingMarkedMessage(); }
    static QString doneMessage() { return QStringLiteral("PROCESSO EFETIVADO!!!"); }
    static QString subject() { return mailProfile().subject; }

private:
    TDMTab& dm_;
    DocumentOutputs* outputs_;
};
