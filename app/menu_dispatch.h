#pragma once
#include "app/customer_list.h"
#include "app/menu_table.h"

#include <QString>

class Login;
class SalesDocuments;
class TDMTab;
class WindowRegistry;
class QWidget;
struct Session;

// QUsu re-read on the current agency record (a failure keeps the row read last).
void ReopenAgencyRecord(TDMTab& dm, const Session& s);

// What the dispatcher needs of the main window.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual CustomerList::Row currentCustomer() = 0;
    virtual void RelocateCustomer(int code) = 0;
    virtual void markCustomerListStale() = 0;
    virtual void closeMainWindow() = 0;
    virtual void setLookoutInterval(int ms) = 0;
    // Panels of the main window opened by footer entries (none yet).
    virtual bool hasPanel(const QString&) const { return false; }
    virtual void showPanel(const QString&) {}
};

// Runs the menu entries of the table: the open test, the rights check, the current customer,
// the agency check, the window shown modeless or modal, the relocation afterwards, and the
// steps of the entries that do more.
class MenuDispatcher {
public:
    MenuDispatcher(TDMTab& dm, Session& s, WindowRegistry& reg, Login& login, SalesDocuments& docs,
                   MenuHost& host)
        : dm_(dm), s_(s), reg_(reg), login_(login), docs_(docs), host_(host) {}

    // An entry can run once its window (or panel) exists.
    bool isAvailable(const MenuEntry& e) const;
    void run(const MenuEntry& e);
    // By handler name; false for a name the table does not hold.
    bool run(const char* handler);

private:
    // The open test: true when it found the window open, not maximised, and maximised it.
    bool openTestStops(const QString& window);
    // The remembered customer (CodCliGuarda); false when there is none.
    bool takeCustomer();
    void setFields(const MenuEntry& e, QWidget* w);
    void showEntryWindow(const MenuEntry& e);
    void loadOrder();
    void lookoutOnDemand();

    TDMTab& dm_;
    Session& s_;
    WindowRegistry& reg_;
    Login& login_;
    SalesDocuments& docs_;
    MenuHost& host_;
};
