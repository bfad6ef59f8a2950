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
    // The highest SEQ (0 on an empty list): the "F3 - Desc.mult.para todos" caption turns red.
    int lastSeq() const;

    // The list replaced by `rows` in one transaction (the copy kept across the items window).
    void restore(const QList<TypedDiscount>& rows);
    // The list rebuilt from "10;5;2,5" (empty pieces add nothing). Every piece is read first:
    // a piece that is no number leaves the list as it was and is returned; empty on success.
    QString rewrite(const QString& text);
    // The refusal shown for such a piece.
    static QString rewriteRefusal(const QString& piece);

    // Floating point with no rounding between steps; zero rows change nothing.
    static CascadeResult cascade(double value, const QList<TypedDiscount>& rows);

private:
    QSqlDatabase db_;
};
