#pragma once
#include "orders/lookups/order_list.h"

#include <functional>

class DocumentOutputs;
struct MailDraft;

// A stored quote's customer and company, with the customer's name and address (empty when the
// customer is gone); `found` false when there is no such quote. Throws DbError.
struct QuoteParties {
    bool found = false;
    int customer = 0;
    int company = 0;
    QString customerName;
    QString email;
};
QuoteParties readQuoteParties(TDMTab& dm, int quote);

// "Enviar por email" of the quote look-up: each marked quote (list order) to a PDF, all of
// them in one e-mail to the customer. A quote whose PDF is not made is left out and named in
// the closing summary; the rest go, and only they make the subject, body and recipient, read
// from the stored quotes (the list's cells may have been edited).
// Widget-free: the window gives the marked rows and shows the list again afterwards.
class QuoteMailBatch {
public:
    QuoteMailBatch(TDMTab& dm, DocumentOutputs* outputs);

    // The e-mail window (tests put a stand-in here); default: shown without waiting.
    std::function<bool(const MailDraft&)> openMail;

    enum class Outcome { NoneMarked, Declined, Failed, Done };
    Outcome send(const QList<ListedOrder>& marked);

    // What the last send left out: quote number and reason.
    struct LeftOut {
        int quote = 0;
        QString reason;
    };
    const QList<LeftOut>& leftOut() const { return leftOut_; }
    // The quotes the last send put in the e-mail, in order.
    const QList<int>& sent() const { return sent_; }

    static QString nothingMarkedMessage()
    {
        return QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
    }
    static QString severalCustomersQuestion(int customers, const QString& address);
    static QString subject(const QString& agency, const QList<int>& quotes);
    static QString body(const QStringList& customers);
    static QString notFoundReason() { return QStringLiteral("orçamento não encontrado"); }

private:
    TDMTab& dm_;
    DocumentOutputs* outputs_;
    QList<LeftOut> leftOut_;
    QList<int> sent_;
};
