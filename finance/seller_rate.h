#pragma once
#include "platform/core/money.h"

#include <QList>
#include <optional>

class TDMTab;

// The seller's commission percentage of an order. Every window that needs it walks the same
// sources (the order's own percentage, the company × seller rate, the customer rates, the
// seller's general rate); what differs is their order and when a later one may replace an
// earlier one, and that is data: a chain of groups.
namespace SellerRate {

enum class Source {
    Order,              // CapPed.PERCOMVEN
    CompanySeller,      // VenRepCom (company, seller)
    CustomerAnyCompany, // VenRepCli (seller, company 0, customer)
    CustomerCompany,    // VenRepCli (seller, company, customer)
    Seller,             // VENDEDOR.Comissao
};

// When a group is walked, judged as the chain reaches it.
enum class Gate {
    Always,
    WhileZero,     // only while the value so far is 0
    WhileNotFound, // only while no source gave a value yet
};

// What a found source whose percentage is empty stands for.
enum class EmptyPercent {
    Zero,  // it replaces the value so far with 0
    Skips, // it passes on, as a source that is not there
};

struct Group {
    Gate gate = Gate::Always;
    QList<Source> sources; // walked in order, each found one replacing the value so far
};

struct Chain {
    QList<Group> groups;
    EmptyPercent empty = EmptyPercent::Zero;
};

// Entering the delivered value or the company percentage: the order's own percentage; only
// when it is 0 the three rate tables; still 0, the seller's general rate.
const Chain& panelEntry();
// Entering the seller percentage: the rate tables even over the order's own percentage.
const Chain& sellerField();
// The posting: general rate, then company × seller, customer, and the order's own last, each
// that can be read replacing the one before.
const Chain& posting();
// Settling an instalment: the first source that holds a value.
const Chain& settlement();

struct Fact {
    bool found = false;
    std::optional<Money> percent; // empty column
    std::optional<int> concom;    // the rate row's release flag, where the source has one
};

struct Facts {
    Fact order, companySeller, customerAnyCompany, customerCompany, seller;
    int sellerConCom = 0; // VENDEDOR.ConCom
    const Fact& of(Source s) const;
};

// The percentage the chain gives (0 when nothing gave one).
Money resolve(const Chain& chain, const Facts& facts);

// The release flag of a posting: 0, then the company × seller row's CONCOM when there is one,
// then the customer row's (seller, company, customer).
int releaseFlag(const Facts& facts);

struct Keys {
    int order = 0;
    int seller = 0;
    int company = 0;
    int customer = 0;
    // The order's PERCOMVEN as just read in the same transaction (nullopt: empty), so it is not
    // read again; unset: read here.
    std::optional<std::optional<Money>> orderPercent;
};
// The facts from the tables (CapPed, VenRepCom, VenRepCli on the main database; VENDEDOR on
// the transfer one). Throws DbError.
Facts read(TDMTab& dm, const Keys& keys);

} // namespace SellerRate
