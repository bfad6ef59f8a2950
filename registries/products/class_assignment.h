#pragma once
#include <QDate>
#include <QHash>
#include <QPair>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// The orders whose items get their product's present class: those of one company, either of
// one collection (any date) or placed from a start date up to today.
struct ClassAssignmentSelection {
    int company = 0;    // 0 selects no order
    QString collection; // empty: the period
    QDate start, today;
};

// An item of a selected order.
struct AssignedItem {
    int order = 0, item = 0;
    QString product, description;
    double typedValue = 0; // VALORDIGITADO
};

// Sets the class of stored order items (ImpPed) to the one their product has now, and lists
// the items whose product is gone. Only ImpPed is written: one UPDATE per item by its key, so
// an item that cannot be rewritten keeps its row as it was.
class ClassAssignment {
public:
    ClassAssignment(QSqlDatabase main, QSqlDatabase transfer);

    // Before each item (the window shows the numbers and keeps painting).
    std::function<void(int order, int item)> step;

    // "dd/mm/yyyy" as typed; nothing for a text that is no date.
    static std::optional<QDate> readDate(const QString& typed);

    struct ProcessResult {
        int rewritten = 0;
        QList<AssignedItem> kept; // product not found, or the row could not be stored
    };
    // Throws DbError when the orders or products cannot be read.
    ProcessResult process(const ClassAssignmentSelection& s);
    // The items whose product is not found; nothing is written. Throws DbError.
    QList<AssignedItem> check(const ClassAssignmentSelection& s);

private:
    struct Product {
        QString collection;
        int classCode;
        QString description;
    };
    struct Order {
        int number;
        QString collection;
    };
    QList<Order> orders(const ClassAssignmentSelection& s);
    void loadProducts();
    const Product* productOf(int company, const QString& code, const QString& orderCollection, bool byCollection) const;
    template <class F>
    void walk(const ClassAssignmentSelection& s, F&& perItem);

    QSqlDatabase main_, trans_;
    QHash<QPair<int, QString>, QList<Product>> products_;
};
