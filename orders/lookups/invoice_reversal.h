#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QString>
#include <optional>

class TDMTab;
struct SalesDocumentKind;

// An invoice posted against an order (`NfPed`, key `Rep`, `Nf`).
struct InvoiceKey {
    int rep = 0;
    QString nf;
    int pedido = 0;
};

// Reversing a posted invoice: its instalments (`DebCli`), the order's commission movements of
// that invoice (`ComVen`), the invoice row and, for an invoice read from an NF-e file, its
// stored header and items go; the order gets back its delivered value, balance and commission
// balance and is open again (`LANCADO` 1). Everything runs in one transaction per database
// (transfer: DebCli, NfPed, NfBaiCab, NfBaiCor; main: ComVen and the order header), the transfer
// one committed first: a failure before the commits changes nothing in either.
class InvoiceReversal {
public:
    struct Figures {
        Money delivered;         // VALORENTREGUE
        Money balance;           // SALDOPEDIDO
        Money commissionBalance; // SALDOCOMISSAO
    };
    // The order's figures once the invoice is gone: delivered E − V and commission balance
    // K − C, neither below 0; balance = the order value in cents − the delivered value, not
    // below 0, rounded as the posting rounds it (OrderArith::openBalance).
    static Figures after(Money orderValue, Money delivered, Money commissionBalance, Money invoiceValue,
                         Money invoiceCommission);

    enum class Status {
        Reversed,
        NoInvoice,       // the invoice row is not (or no longer) there: nothing ran
        NoOrder,         // the invoice's order is gone: nothing ran
        Failed,          // nothing was changed
        OrderNotUpdated, // the transfer side went, the main side could not be committed
    };
    struct Outcome {
        Status status = Status::NoInvoice;
        QString message; // for the message window; empty when reversed
        Figures figures;
        bool ok() const { return status == Status::Reversed; }
    };

    explicit InvoiceReversal(TDMTab& dm);
    InvoiceReversal(TDMTab& dm, const SalesDocumentKind& kind);

    // The invoice row (rep, nf); its order is the row's own.
    Outcome reverse(const InvoiceKey& invoice);

    // The invoice posted against `pedido` with that invoicing date (the last of them in invoice
    // order), as the sheet's reversal names it; nullopt when there is none.
    std::optional<InvoiceKey> invoiceOn(int pedido, const QDate& invoiced);
    // The sheet's reversal: that invoice, reversed only while its order is there (NoInvoice,
    // NoOrder otherwise). Invoices of one day go last first, so a sheet naming the day twice
    // reverses both.
    Outcome reverseOn(int pedido, const QDate& invoiced);

    static QString failedMessage() { return QStringLiteral("ERRO AO ESTORNAR - NADA FOI ALTERADO"); }

private:
    Outcome run(const InvoiceKey& invoice, bool orderRequired);
    // The kind's invoice rows; a DbError for a kind without them.
    const QString& invoices() const;
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
