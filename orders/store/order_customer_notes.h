#pragma once
#include "orders/model/sales_document_kind.h"
#include "registries/customers/customer_notes.h"

#include <QString>

class TDMTab;

// When the order window shows a customer's note and when it copies it into the order's note.
// A decision is returned; the window fills its panel and the note field from it.
struct CustomerNoteDecision {
    bool found = false;
    bool showPanel = false;   // TelaCliObs opens with the note
    bool copyToOrder = false; // ObsPed takes the note (replacing its text)
    int company = 0;          // Rep
    QString text;
    bool apresenta = false;
    bool trans = false;
};

class OrderCustomerNotes {
public:
    explicit OrderCustomerNotes(TDMTab& dm) : dm_(dm), notes_(dm) {}

    // The three reads throw DbError when the note cannot be read: an unread note is not a
    // customer without one.
    // ShowCustomerNotes: the note of (customer, company). `newOrder`: no header stored yet.
    CustomerNoteDecision forCompany(int customer, int company, bool newOrder);
    // ShowCustomerNotesOnEntry: the general note, once per choice of company (`shownOnce` is
    // ConCliObs, set here). Copied into the order's note only for a new order.
    CustomerNoteDecision onEntry(int customer, bool newOrder, int& shownOnce);
    // ShowCustomerNotesPanel: the note of the order's company, or the general one.
    CustomerNoteDecision panel(int customer, int company);

    // "Transfere observação": only while a new order is typed.
    static QString transferRefusal(bool newOrder)
    {
        return newOrder ? QString() : QStringLiteral("SÓMENTE QUANDO FOR INCLUIR UM PEDIDO - VC ESTÁ ALTERANDO");
    }
    // AppendCompanyNoteToOrder: the note, a lone carriage return, the company's remark.
    static QString appendCompanyNote(const QString& note, const QString& remark) { return note + u'\r' + remark; }
    // The company's remark when its option asks for it on a new document of the kind (OBSPED
    // for orders, OBSORC for quotes); empty otherwise.
    QString companyRemarkForNewOrder(int company, const SalesDocumentKind& kind = SalesDocumentKind::order());

    CustomerNotes& notes() { return notes_; }

private:
    TDMTab& dm_;
    CustomerNotes notes_;
};
