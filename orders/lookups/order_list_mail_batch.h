#pragma once
// "Enviar por email" of the document lists, for every kind: each marked document (list order)
// to a PDF, all of them in one e-mail. Customer and company are read from the stored
// documents (the list's cells may have been edited); several customers ask first, before any
// PDF is made, whether all go to the last document's customer. A document that is gone or
// whose PDF is not made is left out and named in the closing summary; the rest go. Only the
// e-mail window's result says they went. Widget-free: the window gives the marked rows; the
// kind's ListMailProfile (orders/model/document_lists.h) says to whom and in which words.
#include "orders/lookups/order_list.h"
#include "orders/lookups/order_outputs.h"

#include <QList>
#include <QStringList>
#include <functional>

struct MailDraft;

class ListMailBatch {
public:
    ListMailBatch(TDMTab& dm, DocumentOutputs* outputs, const ListMailProfile& profile);

    // The e-mail window: true when the mail went (sent, or handed to the mail program). Tests
    // put a stand-in here; default: the common e-mail window, and what it reports.
    std::function<bool(const MailDraft&)> openMail;

    enum class Outcome { NoneMarked, Declined, Failed, NotSent, Done };
    Outcome send(const QList<ListedOrder>& marked);

    // What the last send left out: the document's number and why.
    struct LeftOut {
        int number = 0;
        QString reason;
    };
    const QList<LeftOut>& leftOut() const { return leftOut_; }
    // The documents the last send mailed, in order; empty unless the e-mail window said so.
    const QList<int>& sent() const { return sent_; }

    static QString nothingMarkedMessage()
    {
        return QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
    }
    QString severalCustomersQuestion(int customers, const QString& address) const;

private:
    struct Found {
        int number;
        OrderLookups::DocumentParties parties;
        QString companyEmail; // read only where the company receives the mail
    };
    QList<Found> readMarked(const QList<ListedOrder>& marked);
    // The profile's subject for the documents that go; may read the agency's record (throws
    // DbError).
    QString subject(const QList<int>& numbers) const;
    void showLeftOut() const;

    TDMTab& dm_;
    DocumentOutputs* outputs_;
    const ListMailProfile& profile_;
    QList<LeftOut> leftOut_;
    QList<int> sent_;
};
