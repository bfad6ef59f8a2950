#pragma once
#include "ui/row_merge.h"
#include "platform/core/money.h"
#include "registries/products/product_store.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

class SharedQuery;

// The prices of a product per price table (PREPRO); one row per reference, compared exactly.
namespace ProductPrices {
void open(SharedQuery& q, const ProductKey& key);
// Changes the reference's price, or adds the reference. True when a row was added. `shown`: the
// reference's row as the window showed it (empty or LoadedRow::unstored(): it showed none);
// then a price another workstation changed, or gave a reference this one thought new, refuses the save
// (RecordChangedElsewhere, after `shown` took the stored price), and a row shown that is no
// longer stored is not made again (RecordGoneElsewhere).
bool save(QSqlDatabase db, const ProductKey& key, const QString& reference, Money price, LoadedRow* shown = nullptr);
void remove(QSqlDatabase db, const ProductKey& key, const QString& reference);
// An in-place edit of a row: its reference and price. Throws DbError (a reference the
// product already has is a key clash). `shown`: the row as the window showed it; then only
// what was changed here is written (RowMerge: a field another workstation changed too refuses,
// after `shown` took the stored value).
void change(QSqlDatabase db, const ProductKey& key, const QString& oldReference, const QString& reference, Money price,
            LoadedRow* shown = nullptr);
}

// The colours of a product (CORPRO), numbered within the product.
namespace ProductColours {
// Ordered by the key, or in stored order.
void open(SharedQuery& q, const ProductKey& key, bool ordered = true);
// A new colour under the product's last number + 1 (1 for the first). Returns the number.
int add(QSqlDatabase db, const ProductKey& key, const QString& description);
// `shown`: the row as the window showed it (see ProductPrices::change).
void rename(QSqlDatabase db, const ProductKey& key, int number, const QString& description, LoadedRow* shown = nullptr);
void remove(QSqlDatabase db, const ProductKey& key, int number);
void change(QSqlDatabase db, const ProductKey& key, int oldNumber, int number, const QString& description,
            LoadedRow* shown = nullptr);
}

// The sizes of a product (TAMPRO), copied from a size grid of its company (REPTAM).
namespace ProductSizes {
constexpr int kCopiedPositions = 15; // documents carry T1 to T15

void open(SharedQuery& q, const ProductKey& key);
void openGrids(SharedQuery& q, int company);
int add(QSqlDatabase db, const ProductKey& key, const QString& size);
void remove(QSqlDatabase db, const ProductKey& key, int number);
void removeAll(QSqlDatabase db, const ProductKey& key);
// An in-place edit: number, name and closed-grid quantity (null: none); `shown` as for prices.
void change(QSqlDatabase db, const ProductKey& key, int oldNumber, int number, const QString& size,
            const QVariant& quantity, LoadedRow* shown = nullptr);

struct Transfer {
    bool gridFound = false;
    int sizes = 0;                // sizes the product has now
    QStringList positionsLeftOut; // filled positions after T15 ("T17")
};
// Replaces the product's sizes by the grid's filled positions T1 to T15, numbered 1.., and
// records the grid in SEQTAM, in one transaction. A grid that does not exist changes nothing.
Transfer transferGrid(QSqlDatabase db, const ProductKey& key, int gridSeq);
// The notice naming the positions a transfer left out; empty when none.
QString leftOutNotice(const QStringList& positions);
}

// The dated discount of a company and factory code (ProDesDat): the pair's row is the one with
// the highest ID.
class ProDesDatStore {
public:
    struct Row {
        int id = 0;
        std::optional<QDate> limit;
        std::optional<double> discount;
    };

    explicit ProDesDatStore(QSqlDatabase transfer) : db_(std::move(transfer)) {}

    // Creates the table (from its catalogue entry) when reading it fails. True when made.
    bool ensureTable();
    std::optional<Row> find(int company, const QString& code) const;
    // Updates the pair's row or inserts one under the next ID. Returns the ID.
    // `shown`: the row as the panel showed it, or LoadedRow::unstored() where it showed none; a
    // change of it, or of a row stored since, is saved against it (RowMerge).
    int save(int company, const QString& code, std::optional<QDate> limit, std::optional<double> discount,
             LoadedRow* shown = nullptr);
    // The row's columns as save() writes them.
    static QVariantMap columns(std::optional<QDate> limit, std::optional<double> discount);
    // False when the pair has no row.
    bool remove(int company, const QString& code);
    // Every row of every company, in one transaction (the table stays, other workstations may
    // hold it open).
    void clearAll();

private:
    QSqlDatabase db_;
};
