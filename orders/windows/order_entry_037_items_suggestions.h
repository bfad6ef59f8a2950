#pragma once
#include "orders/store/order_items_product.h"

#include <QList>
#include <QObject>

class QFrame;
class QHBoxLayout;
class QTableWidget;
class QVBoxLayout;
class QWidget;
struct SwipeCounts;

// The product list shown while a code is typed (DbGridMosraProximo), with the colours of the
// product under its cursor (TelAss). Made on the page, in a row that takes room only while the
// list shows; the page fills it as the code is typed, wires its keys and takes the chosen row.
class ProductSuggestionList : public QObject {
    Q_OBJECT
public:
    ProductSuggestionList(QWidget* page, QVBoxLayout* outer, const ProductPick& pick, const SwipeCounts& swipes);

    QTableWidget* grid() const { return DbGridMosraProximo; }
    // The colour panel beside the list.
    QFrame* colourPanel() const { return TelAss; }

    // The products found, the first one current.
    void showRows(const QList<ProductRow>& rows);
    const QList<ProductRow>& listed() const { return listed_; }
    // The product under the cursor, or nullopt when none is.
    std::optional<ProductKey> currentKey() const;
    // The rows as they were last found, shown with the colours of the current one.
    void open();
    void hide();
    // FilterProductColours: the colour grid follows the list's current row.
    void filterColours();
    // The mouse over the list hides its scroll bars (from the window's wiring on).
    void watchMouse();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* outer_;
    const ProductPick& pick_;
    QTableWidget* DbGridMosraProximo = nullptr;
    QHBoxLayout* row_ = nullptr; // its row, which takes room only while it shows
    QFrame* TelAss = nullptr;
    QTableWidget* DBGrCorPro = nullptr;
    QList<ProductRow> listed_;
    bool stopScroll_ = false;
};
