#pragma once
#include "orders/lookups/order_list.h"

#include <functional>

class DocumentOutputs;
struct MailDraft;

// What the order lists do with their marked orders: one PDF each in one e-mail to the
// customer ("Enviar por email"), or recording them as sent to their companies or customers
// ("Coloca como enviados"). Widget-free: the window shows the list and calls these.
class OrderListMailing {
public:
    OrderListMailing(TDMTab& dm, DocumentOutputs* outputs);

    // The e-mail window (tests put a stand-in here); default: shown without waiting.
    std::function<bool(const MailDraft&)> openMail;

    enum class Outcome { NoneMarked, Declined, Failed, Done };

    // The PDFs of `marked` (list order) to the customer of the last one; orders of several
    // customers ask first. The company's option row is made where it is missing.
    Outcome sendByMail(const QList<ListedOrder>& marked);

    enum class Target { Company, Customer };
    // Company: BORDERO 2 and SitRep 1; customer: SitCli 1. Each order is marked in both
    // databases or in neither (the transfer's mark is undone when the main one fails); a
    // failure names the order and stops.
    Outcome markSent(const QList<ListedOrder>& marked, Target target);

    static QString nothingMarkedMessage()
    {
        return QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
    }
    static QString doneMessage() { return QStringLiteral("PROCESSO EFETIVADO!!!"); }
    static QString subject() { return QStringLiteral("Remessa de Pedidos"); }
    static QString severalCustomersQuestion(int customers, const QString& address);

private:
    TDMTab& dm_;
    DocumentOutputs* outputs_;
};
