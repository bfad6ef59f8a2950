#pragma once
#include "finance/commission_arithmetic.h"
#include "finance/invoice_file_reading.h"
#include "finance/order_posting_list.h"
#include "finance/posting_order.h"
#include "finance/seller_rate.h"

#include <QString>
#include <memory>

class PostingReads;
class TDMTab;

// The posting panel's fields: the proposal each makes when entered, what each checks or writes
// when left (the company and seller percentages, the carrier, the payment condition and the
// purchase order go into the order header at once), the commission preview and the invoice
// number. No widgets: the window shows the texts and moves the focus as told.
class InvoicePostingFields {
public:
    InvoicePostingFields(TDMTab& dm, OrderPostingList& list) : dm_(dm), list_(list) {}

    // The invoice read from an NF-e while the window is in XML mode; null otherwise.
    std::shared_ptr<InvoiceFileValues> xml;

    // Window values the posting reads.
    int pedido = 0;
    Money perComVen, perComRep, qtdFat, somaComissao, valComOri, totPedSemImp;
    QString nf;
    int ven = 0, codCli = 0, codRep = 0;

    struct Entry {
        bool ok = false; // false: the seller could not be read, no proposals
        int listIndex = -1;
        QString valEnt, qtdPcs, codTra, lTra, conPag, comPed, comVen, ordCom;
        QString nomVen, nomCli, nomRep;
        bool sellerMissing = false; // "Sem Vendedor" in red
    };
    // Entering the delivered value: the order re-read, its proposals. Throws DbError.
    Entry enterDeliveredValue(int pedido);
    // The same on the order, customer, seller and company just found in the caller's reads (one
    // transaction), so they are not read again; the carrier and the seller's rates from a run's
    // reads when given.
    Entry enterDeliveredValue(const OrderPostingList::Found& found, PostingReads* reads = nullptr);

    // Entering and leaving the company percentage.
    struct CompanyPercent {
        QString comPed, comVen, quantity, qtdPcs;
    };
    CompanyPercent enterCompanyPercent();
    // Normalised text; the order's PERCOMREP written with it.
    QString leaveCompanyPercent(const QString& text);
    // Entering the seller percentage (the rate tables even over the order's own).
    QString enterSellerPercent();
    QString leaveSellerPercent(const QString& text);

    struct Quantity {
        QString quantity, qtdPcs;
    };
    // The quantity not yet invoiced (from an NF-e: the invoice's).
    Quantity enterQuantity();
    static QString leaveQuantity(const QString& text);
    // SumInvoicedQuantity.
    Money invoicedQuantity();

    struct Carrier {
        bool ok = true;
        QString code, name;
        QString message; // "CÓDIGO INVÁLIDO!" and the like; focus back to the field
    };
    // From an NF-e with a carrier: found by its CNPJ or registered from the invoice. Without a
    // carrier in the invoice nothing changes (nullopt).
    std::optional<Carrier> enterCarrier();
    // A typed code: "0" or one TRANSP has; written into the order.
    Carrier leaveCarrier(const QString& text);

    QString enterCondition();
    void leaveCondition(const QString& text);
    void leavePurchaseOrder(const QString& text);

    // The commission preview (entering the commission value): the proposal text.
    QString enterCommissionValue(const QString& valEntText, const QString& comPedText);

    struct InvoiceNumber {
        bool accepted = false;
        QString shown;     // what the field shows
        QString message;   // refusal: "Esta Nota já foi lançada para o pedido: " + order
    };
    // Leaving the invoice number: empty makes order + "-" + k, the first k free for the company;
    // a typed one already posted for the company (by any order) is refused with that order.
    InvoiceNumber leaveInvoiceNumber(const QString& text);
    // A sheet row's invoice number: the one given when the company has not posted it, else
    // order + "-" + k with the first free k from 2; for "0" the first free k from 1. Kept in
    // `nf`.
    QString sheetInvoiceNumber(const QString& given);

    // A date as typed (dd/mm/yyyy).
    static bool validDate(const QString& text);
    static QDate dateOf(const QString& text);

    const PostingOrder& order() const { return order_; }
    const PostingCompany& company() const { return company_; }

private:
    // The order's company percentage, or the company's when the order has none.
    Money companyPercent() const;
    SellerRate::Facts facts();
    QString sellerPercentText(const SellerRate::Chain& chain);
    void reread();
    std::optional<int> invoiceOwner(const QString& number);
    // order + "-" + k, the first k from `from` the company has not posted.
    QString freeNumber(int from);

    TDMTab& dm_;
    OrderPostingList& list_;
    PostingOrder order_;
    PostingCompany company_;
};
