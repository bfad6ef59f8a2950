#pragma once
#include <QList>
#include <QSqlDatabase>

// One row of the user's typed discount list.
struct TypedDiscount {
    int seq = 0;
    double percent = 0;
    bool operator==(const TypedDiscount&) const = default;
};

// The outcome of a cascade: the value left and the discount taken off on the way.
struct CascadeResult {
    double net = 0;
    double discount = 0;
};

// The per-user list PERMULTEM of the local database: percentages typed one at a time and
// applied one after the other, each to what the ones before left.
class TypedDiscounts {
public:
    explicit TypedDiscounts(QSqlDatabase local);

    // Ascending SEQ.
    QList<TypedDiscount> list() const;
    // Stores p under the last SEQ + 1 (1 on an empty list). Returns that SEQ.
    int append(double percent);
    void remove(int seq);
    void clear();

    // Floating point with no rounding between steps; zero rows change nothing.
    static CascadeResult cascade(double value, const QList<TypedDiscount>& rows);

private:
    QSqlDatabase db_;
};
