#pragma once
#include "platform/core/money.h"
#include "ui/row_merge.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <functional>
#include <optional>

class SharedQuery;

// The product key, one spelling per table: PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO),
// PREPRO (Linha, Classe, Seq), CORPRO and TAMPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia).
struct ProductKey {
    int company = 0;
    int classCode = 0;
    int seq = 0;
    bool isNull() const { return seq == 0; }
    bool operator==(const ProductKey&) const = default;
    // The key of a PRODUTO row (a shared query's current row); null when there is none.
    static ProductKey of(const SharedQuery& products);
};

// Columns 4 to 20 of a product (the key and SEQTAM are the store's).
struct ProductRecord {
    int company = 0;
    int classCode = 0;
    QString factoryCode;
    QString barcode = QStringLiteral("..");
    QString unit = QStringLiteral("..");
    Money price;
    QString description = QStringLiteral("..");
    QString collection = QStringLiteral("..");
    double ipi = 0;
    QString package = QStringLiteral("..");
    int situation = 0;  // ATIVADO: 0 "Ativado" ... 4 "Promoção"
    double commission = 0;
    int entryMode = 0;  // LANPORREF: 0 "Normal" ... 3
    double st = 0;
    double height = 0, width = 0, depth = 0, weight = 0;

    static ProductRecord fromRow(const QSqlRecord& row);
};

// Filters of the product lists of a company: the class and the collection apply when given.
struct ProductFilter {
    int company = 0;
    std::optional<int> classCode;
    QString collection; // empty: every collection
};

// The products of the transfer database with their prices, colours and sizes. Every save and
// every delete is one transaction: a failure leaves the product as it was.
class ProductStore {
public:
    explicit ProductStore(QSqlDatabase transfer);

    // The 21 columns of PRODUTO in table order: the key, columns 4 to 20, SEQTAM.
    static const QStringList& columnNames();

    // The next SEQ_USUARIO: the sequence of the company's last product in key order + 1,
    // raised while the class holds it.
    static int nextSequence(QSqlDatabase& db, int company, int classCode);

    // Inserts under a new key (taken in the saving transaction; a key another workstation took
    // meanwhile is allocated again) with the colour list. Returns the key.
    ProductKey insert(const ProductRecord& p, const QStringList& colours);
    // Rewrites the product's columns (never its key nor SEQTAM) and its colour list. Given the
    // product as the window loaded it (loadedImage), only what this station changed is written
    // and a field another workstation changed too refuses the save (RowMerge).
    void update(const ProductKey& key, const ProductRecord& p, const QStringList& colours,
                LoadedRow* loaded = nullptr);
    // A product row and its colour list as a window loaded them, with what its fields save
    // untouched (`shown`, `shownColours`).
    static LoadedRow loadedImage(const QSqlRecord& row, const QStringList& colours, const ProductRecord& shown,
                                 const QStringList& shownColours, const QMap<QString, QString>& captions = {});
    // The colour list as it takes part in that comparison.
    static QString coloursColumn() { return QStringLiteral("CORES"); }
    // The product with its sizes, colours and prices.
    void remove(const ProductKey& key);
    // Every product the filter selects, with their details, in one transaction; `step` runs
    // before each product with its factory code. Returns how many were deleted.
    // With `orphanedDiscounts`, the company's dated discounts (ProDesDat, which must exist)
    // whose factory code no remaining product of the company carries go in the same transaction.
    int removeAll(const ProductFilter& filter, const std::function<void(const QString&)>& step = {},
                  bool orphanedDiscounts = false);

    // The products with that factory code under the filter, in key order.
    QList<ProductKey> findByFactoryCode(const ProductFilter& filter, const QString& factoryCode) const;
    // The colour list of a product, in CORPRO order.
    QStringList colourList(const ProductKey& key) const;

    // Replaces the product's CORPRO rows by the list, numbered 1.. up to the first empty entry.
    static void saveColourList(QSqlDatabase& db, const ProductKey& key, const QStringList& colours);
    static void deleteDetails(QSqlDatabase& db, const ProductKey& key);

    // "select * from PRODUTO where ... ORDER BY key" into the query, on its last row.
    static void openProducts(SharedQuery& q, const ProductFilter& filter);
    // Only that product (the query then holds one row).
    static void openProduct(SharedQuery& q, const ProductKey& key);

    // Runs in the saving transaction just before the insert (a test takes the key meanwhile).
    std::function<void(QSqlDatabase&, const ProductKey&)> beforeInsert;

private:
    QSqlDatabase db_;
};
