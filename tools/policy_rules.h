#pragma once
#include "platform/core/money.h"
#include "ui/row_merge.h"

#include <QList>
#include <QVariantMap>
#include <functional>
#include <QString>
#include <optional>

class TDMTab;

// The sales policy of the represented companies (transfer database): the discount rules by
// value range per product or class (PolVen) that the order and quote calculations read, and
// the payment conditions allowed by order value (PolVenConPag) that the order entry reads. A
// rule is saved whole in one transaction; a new rule's ID is the last + 1 taken inside it.
class PolicyRules {
public:
    explicit PolicyRules(TDMTab& dm) : dm_(dm) {}

    struct DiscountRule {
        int id = 0; // 0: not stored yet
        int company = 0;
        QString product = QStringLiteral(".."); // ".." names no product
        Money low, high, percent;
        int productClass = 0; // 0 names no class
    };
    struct PaymentRule {
        int id = 0;
        int company = 0;
        Money low, high;
        QString condition = QStringLiteral("..");
    };

    // "Apresentar": every rule, those naming a product, those naming none.
    enum class Show { All, WithProduct, WithoutProduct };

    // Every company's rules when `company` is none; in ID order. `product` narrows to one
    // product's rules. Throw DbError.
    QList<DiscountRule> discountRules(std::optional<int> company, Show show = Show::All,
                                      const std::optional<QString>& product = std::nullopt) const;
    QList<PaymentRule> paymentRules(std::optional<int> company) const;

    // A rule with ID 0 is inserted under a new ID, otherwise that rule is rewritten (its
    // company stays). Returns the rule's ID. Throw PolicyError for a text that cannot be
    // stored, DbError when the database refuses; nothing is written then.
    // `shown` (shownRow() of the rule the window loaded): only what was changed since is
    // written, and a value another workstation changed too refuses the save
    // (RecordChangedElsewhere, after which `shown` holds the other's value).
    int saveDiscountRule(const DiscountRule& rule, LoadedRow* shown = nullptr);
    int savePaymentRule(const PaymentRule& rule, LoadedRow* shown = nullptr);
    static LoadedRow shownRow(const DiscountRule& rule);
    static LoadedRow shownRow(const PaymentRule& rule);
    // Throw DbError.
    void deleteDiscountRule(int id) { deleteRule(QStringLiteral("PolVen"), id); }
    void deletePaymentRule(int id) { deleteRule(QStringLiteral("PolVenConPag"), id); }

    // The product of the company with that factory code: its code and description; nullopt
    // when there is none. The class's description; nullopt when there is none. Throw DbError.
    struct Product {
        QString code, description;
    };
    std::optional<Product> product(int company, const QString& code) const;
    std::optional<Product> productByKey(int company, int productClass, int seq) const;
    std::optional<QString> className(int productClass) const;

    // A value field as read on leaving it: a person's amount (Money::parse), empty is 0;
    // nullopt for what is not a number.
    static std::optional<Money> fieldValue(const QString& text);
    // "1.234,56".
    static QString fieldText(Money value) { return value.toString(2, true); }

    static constexpr int kConditionWidth = 50;
    static constexpr int kProductWidth = 20;

private:
    int saveRule(const QString& table, int id, int company, QVariantMap values, LoadedRow* shown);
    void deleteRule(const QString& table, int id);
    TDMTab& dm_;
};

class PolicyError : public std::runtime_error {
public:
    explicit PolicyError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Runs a save or a deletion of the policy windows; what stops it is said (`failure` before the
// database's reason), and false returned.
bool runPolicyCommand(const std::function<void()>& command, const QString& failure);
