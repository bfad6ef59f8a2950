#pragma once
#include "platform/core/money.h"
#include "registries/products/product_store.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVector>
#include <functional>

namespace report {
class MemoryDataset;
class Report;
}

// What the label window chose.
struct LabelSelection {
    int company = 0;
    int classCode = 0;     // 0: every class (whole-company pass only)
    QString collection;    // empty: every collection
    QString reference;     // price-table reference; empty: the sale price
    QString blankLabels;   // "Nr.etiquetas vazias" as typed
    QStringList codes;     // the code list, one line each
};

// One label of the sheet (a row of TLisPre).
struct LabelRow {
    QString produto;   // factory code; empty on a blank label
    QString descricao;
    QString tamGer;    // "P:2/M:3/G:1"
    Money preco;
    QString codigoBarra, und, embalagem;
    int seqPro = 0;
};

struct LabelList {
    QVector<LabelRow> rows;   // blank labels first, then by factory code
    int productsWithoutCode = 0; // "Produto não encontrado"
};

// The barcode label sheet: the list of labels a selection gives and the A4 sheet of 5 x 13
// labels it prints on.
class LabelSheet {
public:
    explicit LabelSheet(QSqlDatabase transfer);

    // Runs after each product of the whole-company pass (the window keeps painting).
    std::function<void()> step;

    // Throws DbError.
    LabelList build(const LabelSelection& s);

    // The whole number typed, else 0.
    static int blankCount(const QString& typed);
    // The product's sizes with their closed-assortment quantities, at most 15 rows, cut to 30.
    static QString sizeLine(QSqlDatabase db, const ProductKey& key);
    // The price under the reference; 0 when there is none.
    static Money referencePrice(QSqlDatabase db, const ProductKey& key, const QString& reference);

    // The factory codes (distinct, in list order) whose bars cannot be drawn: characters
    // outside code set B.
    static QStringList unencodable(const LabelList& list);

    // The products whose factory code contains the text, by factory code; the company
    // applies unless the agency is a distributor, the collection when given.
    struct Found {
        QString code, description;
    };
    static QList<Found> search(QSqlDatabase db, int company, const QString& collection, const QString& text,
                               bool distributor);
    // CONREF refilled with the company's distinct price references in the order first met in
    // PrePro; returns them. Throws DbError.
    static QStringList rebuildReferenceList(QSqlDatabase transfer, QSqlDatabase local, int company);

    static QStringList datasetColumns();
    static void fill(report::MemoryDataset& ds, const LabelList& list);
    // The label template with the list as its dataset; `ds` must outlive the report's prepare().
    static report::Report sheet(report::MemoryDataset& ds);

private:
    void addLabel(LabelList& out, const QSqlRecord& product, const QString& reference);
    QSqlDatabase db_;
};
