#pragma once
#include <QSqlQuery>
#include "platform/core/money.h"
#include "platform/text/row_search.h"
#include "registries/products/product_store.h"
#include "registries/products/typed_discounts.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One product of the look-up list: the eleven columns it reads, plus SEQTAM for the grid.
struct LookupProduct {
    int company = 0;
    QString factoryCode;
    int classCode = 0;
    int seq = 0;
    QString description;
    Money price;
    double ipi = 0;
    double st = 0;
    QString collection;
    QString barcode;
    int situation = 0; // 4: promotion
    int seqTam = 0;    // size grid of the company
    ProductKey key() const { return {company, classCode, seq}; }
    // What a grid shows in the column of PRODUTO's `field` (prices and taxes with two decimals);
    // nothing for a field not listed here.
    QVariant shown(const QString& field) const;

    // "select <the columns above> from PRODUTO", to which a caller adds its condition and order.
    static const QString& selectSql();
    // Every row of a query made from selectSql().
    static std::vector<LookupProduct> readAll(QSqlQuery& q);
};

// The search columns by their field names; the value is the window's Tipo.
enum class LookupColumn { Company = 0, FactoryCode = 1, Description = 2, Collection = 6, Barcode = 7 };

// What an opener sets before the look-up is shown.
struct LookupSteering {
    int filRepTra = 0;   // company to start with (0: none)
    int filClaTra = 0;   // class to start with (0: none)
    QString filColTra;   // collection to start with
    QString filProTra;   // factory code searched at opening and whenever the search is emptied
    ProductKey start;    // positioned on at opening when its company is set
    int numLer = 0;      // rows stepped forward before positioning
    int ret = 0;         // 1: Enter or Esc in the grid chooses
    int naoSai = 0;      // 9: Enter does not close
    int peloInicial = 0; // 9: browser; only "SELECIONA" and the close box close
};

// Events that may close the look-up.
enum class LookupClose { SelectButton, GridDoubleClick, SearchEsc, SearchEnter, GridEnter, GridEsc };

// The product look-up without its widgets. The list is read from the database once per reset
// (opening, a click in the grid, a new search column) and every keystroke narrows the rows in
// memory; company, class and collection are predicates on those rows. An emptied search puts
// the list in factory-code order, as the database orders it.
class ProductLookup {
public:
    explicit ProductLookup(QSqlDatabase transfer);

    // First activation: filters from the steering fields, FilProTra searched, positioning.
    void open(const LookupSteering& steering);

    // The search text (the buffer) as typed; empty restores the openers' filters and reloads.
    void search(const QString& text);
    // A click on a search column's title: the search is emptied and the column changes;
    // other fields keep the column.
    void chooseColumn(const QString& field);
    LookupColumn column() const { return column_; }
    // The list is read again before the next search or filter (a click in the grid).
    void invalidate() { loaded_ = false; }

    // The filters. Each replaces the typed-text condition until the next keystroke.
    void applyCompany(int company);
    void applyClass(int classCode);
    void applyCollection(const QString& collection);
    void undoCompany(); // clears all three and shows every loaded row
    void undoClass();
    void undoCollection();
    int companyFilter() const { return filRep_; }
    int classFilter() const { return filCla_; }
    const QString& collectionFilter() const { return filCol_; }
    const LookupSteering& steering() const { return steer_; }

    // The rows shown, in list order, and the current one.
    int count() const { return int(view_.size()); }
    const LookupProduct& at(int row) const { return all_[std::size_t(order_[std::size_t(view_[std::size_t(row)])])]; }
    int current() const { return current_; }
    // The row of the list (in its order since the last read or re-sort) shown at a position,
    // and the position of such a row (-1 when the filters leave it out).
    int rowAt(int position) const { return view_[std::size_t(position)]; }
    int indexOfRow(int row) const;
    void setCurrent(int row);
    // The chosen product; null when the list shows nothing.
    ProductKey chosen() const;

    // Changes whenever the rows in memory are read again or reordered.
    int generation() const { return generation_; }
    // Database reads of the list so far (each reset costs one).
    int loads() const { return loads_; }

    // Whether an event closes the window under the steering fields.
    static bool closes(LookupClose event, const LookupSteering& s);

    // The F3 simulation: the cascade then IPI and ST, in floating point without rounding.
    struct Simulation {
        double net = 0;      // "Com desconto:"
        double withTaxes = 0; // "Com imp.e desc.:"
    };
    static Simulation simulate(double price, double ipiRate, double stRate, const QList<TypedDiscount>& discounts);

    // The picture of a product: DIRFIG + the factory code as a safe base name + ".jpg";
    // empty when there is no folder.
    static QString picturePath(const QString& dirFig, const QString& factoryCode);

private:
    enum class Order { None, Description, FactoryCode };
    void load(Order order);
    void ensureLoaded();
    // The list in the order "order by COD_DA_FABRICA" gives it (the rows stay where they are).
    void sortByFactoryCode();
    void rebuild();
    bool passesFilters(const LookupProduct& p) const;

    QSqlDatabase db_;
    LookupSteering steer_;
    std::vector<LookupProduct> all_;
    std::vector<int> order_; // the list's order: the row in memory at each place
    std::vector<int> view_;  // places in order_ shown
    // The rows in memory in factory-code order, made as they are read (empty once in use).
    std::vector<int> byCode_;
    int current_ = -1;
    bool loaded_ = false;
    int loads_ = 0;
    int generation_ = 0; // the rows' order: a load or a re-sort makes the rows shown stale
    // The list is in factory-code order already: an emptied search sorts nothing.
    bool byFactoryCode_ = false;
    LookupColumn column_ = LookupColumn::Description;
    // The typed-text condition in force (none after a filter choice).
    bool textActive_ = false;
    LookupColumn textColumn_ = LookupColumn::Description;
    QString text_;
    int filRep_ = 0, filCla_ = 0;
    QString filCol_;
    // The searched columns of the rows in memory, packed for the search.
    PackedTexts codes_, descriptions_;
    void packTexts();
    // The results kept for the containment search typed since the rows, the filters or the
    // search column last changed.
    NarrowingSearch narrowing_;
    LookupColumn keptColumn_ = LookupColumn::Description;
    int keptGeneration_ = -1;
    int keptRep_ = 0, keptCla_ = 0;
    QString keptCol_;
};
