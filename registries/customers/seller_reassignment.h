#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TDMTab;

// Bulk changes of the seller of customers and orders: the move from one seller to another,
// the re-seat by each customer's latest order and the assignment by region or state. Each run
// is one transaction on the main database: an error anywhere leaves every row as it was.
class SellerReassignment {
public:
    // Called after each changed row (the window repaints its progress strip there); an
    // exception thrown from it ends the run like a failed statement.
    using Step = std::function<void(int codigo)>;

    // What the move changes (the window's "Opção" items).
    enum Op { CustomersAndOrders = 0, CustomersOnly = 1, OrdersOnly = 2 };

    struct Counts {
        int customers = 0;
        int orders = 0;
        int deactivated = 0; // re-seat only: customers written with situation 1
    };

    explicit SellerReassignment(TDMTab& dm);

    // Every customer (Op 0, 1) and every order (Op 0, 2) of seller `from` passes to `to`.
    Counts move(int from, int to, int op, const Step& step = {});
    // Every customer takes the seller of its latest order (a tie on the date goes to the
    // highest order number), or `fallback` when it has none or that seller no longer exists;
    // the situation becomes 1 when that order is `years` whole years old or older, else 0, for
    // blocked and potential customers too.
    Counts reseat(int fallback, int years, const QDate& today, const Step& step = {});
    // Every customer of region `region` (when not 0) and every customer stored with the state
    // text `uf` (when not empty, compared exactly) passes to seller `to`.
    Counts assignByArea(int region, const QString& uf, int to, const Step& step = {});

    std::optional<QString> sellerName(int code) const;
    std::optional<QString> regionName(int code) const;

    // A code field's text: empty (or blank) is no value; otherwise its number, 0 when not one.
    static std::optional<int> fieldCode(const QString& text);
    // Full years from `first` to `second`, as an age.
    static int WholeYearsBetween(const QDate& first, const QDate& second);

private:
    TDMTab& dm_;
};
