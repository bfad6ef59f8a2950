#pragma once
#include <span>

// The main window's menu as data: every entry of the top bar, the drop-down sub-panels, the
// tab "Opções" and the footer bar, with the window it opens and the steps it runs.

enum class MenuPlace { TopBar, Cadastros, Funcoes, Relatorios, ConsGeral, Opcoes, Footer };

// How the entry's window is shown.
enum class MenuShow { None, Modeless, Modal };

namespace MenuStep {
enum : unsigned {
    OpenTest = 1,          // an open window that is not maximised is maximised instead
    Rights = 2,            // protected: the user's rights are checked
    Customer = 4,          // the current customer is remembered (0 when there is none)
    CustomerRequired = 8,  // the same, and the entry stops when there is none
    Cnpj = 16,             // the agency CNPJ check, and QCli on the current customer
    Relocate = 32,         // the customer list stands on the remembered customer afterwards
    CustomerFirst = 64,    // the customer is remembered before the open test
};
}

// Entries that do more than open their window.
enum class MenuSpecial {
    None,
    OrderForCustomer,          // the order entry for the current customer
    OrderForCustomerChecked,   // the same after the agency check; errors -> "Cliente não estabelecido!!!"
    QuoteForCustomer,          // the quote entry for the current customer
    Warranty,                  // the warranty entry, titled with the customer
    Bonus,                     // the bonus entry, titled with the customer
    SendToCompanies,           // refused on a seller's copy
    ReceiveOrdersResetLookout, // the look-out back to 15 s and no orders pending, first
    LookoutOnDemand,           // the order look-out, now
    LoadOrder,                 // the load-order window, then the order it hands back
    Backup,                    // backup and restore; a restore ends the program
    AgencyChoice,              // the agency record choice, then its parameters
    CustomerRegistry,          // the customer registry on the current customer
    CustomerOrders,            // the customer's orders: `CodCliFil` := the current customer's code
    MarkListStale,             // the customer list is read afresh next time
    CnpjLookup,                // the CNPJ look-up on the current customer's CNPJ
    CustomerCodeField,         // `property` := the current customer's code
    CustomerCodeText,          // `property` := the current customer's code as text
    Panel,                     // a panel of the main window (`window` names it)
    RunsEntry,                 // runs the entry `runs`
};

struct MenuEntry {
    MenuPlace place;
    const char* category; // caption of the category label ("" outside the drop-down panels)
    const char* caption;
    const char* handler;  // the click handler's name, unique
    const char* window;   // window class (or panel) opened; "" for none
    MenuShow shown;
    unsigned steps;       // MenuStep flags
    MenuSpecial special;
    const char* property; // a public field set before showing (nullptr: none)
    int propertyValue;
    const char* runs;     // RunsEntry: the handler run instead

    bool has(unsigned step) const { return (steps & step) != 0; }
    bool isProtected() const { return has(MenuStep::Rights); }
};

// The five drop-down panels (Tag 1-5) and their top-bar buttons.
struct MenuDropDown {
    int tag;
    MenuPlace place; // TopBar for "Sobre" (no entries)
    const char* panel;
    const char* button;
    const char* caption;
};

// The 25 category sub-panels (Tag 100), in their order from the top of their drop-down.
struct MenuCategory {
    MenuPlace place;
    const char* label;
    const char* labelCaption; // also the `category` of the entries it holds
    const char* panel;
    const char* title;
};

std::span<const MenuEntry> menuEntries();
std::span<const MenuDropDown> menuDropDowns();
std::span<const MenuCategory> menuCategories();
const MenuEntry* findMenuEntry(const char* handler);
