#pragma once
// The entry window's number and company fields: what entering and leaving them decide, over
// the document's kind. Messages and questions go through Messages as the window's own would;
// the window only shows the outcomes. Nothing here touches a widget.
#include "orders/model/order_entry_state.h"
#include "orders/service/order_header_field_rules.h"
#include "orders/store/order_header_store.h"
#include "registries/option_string.h"

#include <QString>
#include <optional>

class TDMTab;
class DocumentNumbers;
class OrderEntryStore;

// Where the window puts the focus after a rule.
enum class NumberFieldFocus { Stay, Number, OrderDate, Company };

// The number reserved for a new document, as text; empty (the reason said) when none could be.
QString ReserveOrderNumber(DocumentNumbers& numbers);

// Entering the number field: what the document shown before leaves behind is given up.
class OrderNumberEnter {
public:
    OrderNumberEnter(TDMTab& dm, const SalesDocumentKind& kind, DocumentNumbers& numbers)
        : dm_(dm), kind_(kind), numbers_(numbers)
    {
    }

    struct Outcome {
        // The agency works for one company: its code 1 is fixed in the header, with its
        // options when they could be read.
        bool singleCompany = false;
        std::optional<CompanyOptions> options;
    };
    // The typed discount list cleared, the kind's shared header query closed (so that later
    // reads see other workstations' work), an open reservation given back; a failure is said.
    Outcome run();
    // A typed discount list belongs to the document it was typed for.
    void ClearTypedDiscounts();

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    DocumentNumbers& numbers_;
};

// Leaving the number field, once the entry state said what follows.
class OrderNumberLeave {
public:
    OrderNumberLeave(DocumentNumbers& numbers, OrderHeaderStore& headers, OrderEntryStore& entry)
        : numbers_(numbers), headers_(headers), entry_(entry)
    {
    }

    // An empty number left: a new document for an active customer; a customer not active gets
    // the situation panel instead, or after the number where the kind says so.
    struct NewDocument {
        bool reserved = false; // a reservation was tried: `number` goes into the field
        QString number;        // empty when it failed (said)
        int situation = 0;     // not 0: the situation panel shows it
    };
    // nullopt when the customer's situation cannot be read (said: nothing starts).
    std::optional<NewDocument> startNew(OrderEntryState& state, int customer);

    // A typed number is a whole number above 0; anything else is said and nothing is opened.
    bool acceptTyped(OrderEntryState& state, const QString& typed);

    // The stored document read for the window to show (`LoadOrder`'s reads and questions).
    struct Read {
        bool show = false;           // `order` goes into the fields
        bool companyMissing = false; // ... the customer and number only: the company is gone
        LoadedOrder order;
        NumberFieldFocus focus = NumberFieldFocus::Stay;
    };
    // `quiet`: a read failure is not said (the items page's reload of a document shown without
    // its company).
    Read LoadOrder(OrderEntryState& state, int number, bool quiet = false);

    // After the read of a typed number: a cancelled document may be given up, the in-use mark
    // taken (one held elsewhere shared, blanked or the document abandoned, as the kind says)
    // and the situation of a customer not active shown where the kind says so.
    struct Opened {
        bool markHere = false;  // this window holds the document's mark now
        bool abandoned = false; // the number fields are emptied
        NumberFieldFocus focus = NumberFieldFocus::Stay;
        int situation = 0;      // not 0: the situation panel shows it
    };
    Opened opened(OrderEntryState& state, int number, int customer);

private:
    bool refuseCancelledOrder(OrderEntryState& state, int number);

    DocumentNumbers& numbers_;
    OrderHeaderStore& headers_;
    OrderEntryStore& entry_;
};

// Leaving the company field with a company the field rules took.
class OrderCompanyLeave {
public:
    OrderCompanyLeave(OrderHeaderStore& headers, OrderEntryStore& entry, OrderHeaderFieldRules& rules)
        : headers_(headers), entry_(entry), rules_(rules)
    {
    }

    struct Outcome {
        // The customer has open warranties at the company: the warning and their list follow.
        bool openWarranties = false;
    };
    // A new document of a company that announces first orders says so; the kind says whether
    // the customer's open warranties are looked for. Unreadable answers say nothing.
    Outcome run(const OrderHeaderFieldRules::Company& company, int customer, int cond);
    // The quick header's notice: only for a company that announces first orders.
    void announceFirstOrder(int company, int customer);
    // "ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!" (emphasised) when the customer has no
    // document yet at the company.
    void CheckFirstOrderOfCustomer(int company, int customer);
    static QString firstOrderMessage() { return QStringLiteral("ESTE É O PRIMEIRO PEDIDO DESTE CLIENTE!!!!!"); }

private:
    OrderHeaderStore& headers_;
    OrderEntryStore& entry_;
    OrderHeaderFieldRules& rules_;
};
