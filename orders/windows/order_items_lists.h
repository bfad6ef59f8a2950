#pragma once
#include "orders/service/list_import.h"
#include "orders/service/order_items_panel_context.h"
#include "orders/store/purchase_ranking.h"

#include <QFrame>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// What the items page keeps of its side lists while the order window is open: the best-seller
// and launch lists with their typed quantities and marks, the colour list of the product being
// entered, and whether a list import waits for its continuation. Kept on the page's host
// widget, so it lives as long as the window.
struct ItemListsState {
    QuickList ranking, launches;
    bool fazImp = false;       // an import stopped at a product that needed the user
    // The list whose import waits: the rest of the rows come from the list that started it.
    ListImport::Kind continueFrom = ListImport::Kind::Ranking;
    QuickList& waiting() { return continueFrom == ListImport::Kind::Ranking ? ranking : launches; }
    ColourList colours; // used when the page does not lend its own (ctx.colours)
    ColourList& colourList(const ItemPanelContext& ctx) { return ctx.colours ? *ctx.colours : colours; }
};
ItemListsState& itemListsState(QWidget* host);

// The best-seller panel (TelRan) and the launch panel (TelLan): one panel, two lists.
class QuickListPanel : public QFrame {
    Q_OBJECT
public:
    QuickListPanel(QWidget* host, ListImport::Kind kind);
    ListImport::Kind kind() const { return kind_; }

    // "MAIS VENDIDOS" / "LANÇAMENTOS": keep the list or build it again, then show it.
    void open(const ItemPanelContext& ctx);
    void refresh();
    QuickList& list();

    // Handlers
    void MostraClick();
    void ParaCimaClick();
    void ParaBaixoClick();
    void importClick(); // "IMPORTAR PARA O PEDIDO"
    void cancelClick(); // "CANCELA"

    static QString keepQuestion() { return QStringLiteral("Ja Existe pesquisa - deseja manter?"); }

    QTableWidget* grid = nullptr;
    QCheckBox* Mostra = nullptr;
    QPushButton *Importa = nullptr, *Cancela = nullptr, *ParaCima = nullptr, *ParaBaixo = nullptr;
    QLabel* title = nullptr;

private:
    // The typed QtdImp cells into the list; false, nothing taken and the cell refused by its
    // column with its text, when one does not read as a whole count.
    bool takeTypedQuantities();
    ListImport::Kind kind_;
    ItemPanelContext ctx_;
    QList<int> shown_;
};

// The import strip (TelaLanTam): the list's rows still to import while the user enters one.
class ImportStrip : public QFrame {
    Q_OBJECT
public:
    explicit ImportStrip(QWidget* host);
    void refresh(const QuickList& ranking);
    QTableWidget* grid = nullptr;
};

// The group price panel (TelPreGru).
class GroupPricePanel : public QFrame {
    Q_OBJECT
public:
    explicit GroupPricePanel(QWidget* host);
    void show(const ItemPanelContext& ctx, const GroupPrices& prices);
    void choose(); // Enter: the row's typed price to the item
    void leave();  // Esc and "Sair": the price stays, the description takes the focus
    QLabel* Label75 = nullptr;
    QTableWidget* DBGrid9 = nullptr;
    QPushButton* Sair = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ItemPanelContext ctx_;
    QList<GroupPriceRow> rows_;
};

// The colour list (TelLanCor) of a product entered by colours.
class ColourListPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColourListPanel(QWidget* host);
    void open(const ItemPanelContext& ctx, const OrderItemDraft& typed);
    void SairClick();    // also Esc
    void CancelaClick();
    QTableWidget* DBGrid2 = nullptr;
    QPushButton *Sair = nullptr, *Cancela = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void takeQuantities();
    ItemPanelContext ctx_;
    OrderItemDraft typed_;
};

// The entry points the items page's buttons call.
void openRanking(QWidget* host, const ItemPanelContext& ctx);   // "MAIS VENDIDOS"
void openLaunches(QWidget* host, const ItemPanelContext& ctx);  // "LANÇAMENTOS"
void openGroupPrices(QWidget* host, const ItemPanelContext& ctx); // "PREÇO GRUPO"
// Entering the description of a product with LanPorRef 2 or 3: its colour list.
void openColourList(QWidget* host, const ItemPanelContext& ctx, const OrderItemDraft& typed);
// "GRAVA" of a product with LanPorRef 3: one line per colour with a quantity. True when stored.
bool postColourListItems(QWidget* host, const ItemPanelContext& ctx, const OrderItemDraft& typed);
// After each stored item while an import waits: the next row of that list goes to the page
// (ctx.enterProduct); the strip hides once nothing is left. True while rows are left.
bool continueListImport(QWidget* host, const ItemPanelContext& ctx);
// Entering the product code: the strip hides once nothing is left.
void hideImportStripWhenDone(QWidget* host);

template <class T>
T* itemPanel(QWidget* host) // the panel of that kind already made on `host`, or nullptr
{
    for (T* p : host->findChildren<T*>(Qt::FindDirectChildrenOnly))
        return p;
    return nullptr;
}
