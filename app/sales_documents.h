#pragma once
#include "app/customer_list.h"

class TDMTab;
class WindowRegistry;
struct Session;

// Opening an order or a quote for the current customer of the main window's list, after the
// agency-CNPJ and blocked-customer checks; and the agency check that precedes the entries
// working on the current customer.
class SalesDocuments {
public:
    SalesDocuments(TDMTab& dm, Session& s, CustomerList& list, WindowRegistry& reg)
        : dm_(dm), s_(s), list_(list), reg_(reg) {}

    static constexpr const char* kOrderWindow = "TRepForDet037";
    static constexpr const char* kQuoteWindow = "TRepForDet004";
    static constexpr const char* kAgencyWindow = "TRepForDet021";
    // What every entry that needs a customer says when the registry has none.
    static QString noCustomerMessage()
    {
        return QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");
    }

    // True when the agency record (QUsu) has no CNPJ: nothing but the empty mask.
    bool agencyCnpjMissing();
    void OpenQuoteForCustomer();
    void OpenOrderForCustomer();
    void CheckSystemUserCnpj();

    // Name of the customer remembered by CheckSystemUserCnpj (the main window's field).
    QString NomCliGuarda;

private:
    // The agency check: false (after the message and the agency window) when the CNPJ is missing.
    bool agencyCheck();
    // The blocked-customer question; true when the user cancels the document.
    bool cancelsForBlocked(const CustomerList::Row& row, const QString& question);
    void openEntry(const char* window, const QString& label, int code);
    void openForCurrentCustomer(const char* window, const QString& cancelQuestion, const QString& labelPrefix);

    TDMTab& dm_;
    Session& s_;
    CustomerList& list_;
    WindowRegistry& reg_;
};
