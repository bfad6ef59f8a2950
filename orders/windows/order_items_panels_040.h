#pragma once
#include "orders/store/order_items_discounts.h"
#include "orders/store/order_items_window_store.h"

#include <QFrame>
#include <QList>
#include <QStringList>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class TDMTab;

// The items window's panels. Each builds and owns its controls and shows what the window
// hands it; the window keeps the rules, wires the buttons and offers the controls to its
// callers by the same names.

// "Desc. mul.item" (TelaPerMulItem): the current item's multiple discounts, beside the grid.
class ItemChainPanel040 : public QFrame {
    Q_OBJECT
public:
    explicit ItemChainPanel040(QWidget* parent);
    // The rows by SEQ, the last one current.
    void showRows(const QList<ItemDiscountRow>& rows);
    // The SEQ of the current row, or nullopt when none is.
    std::optional<int> currentSeq() const;

    QTableWidget* DBGrid7 = nullptr;
    QLineEdit* PerMul = nullptr;
    QPushButton *Grava = nullptr, *SpeedButton9 = nullptr;
};

// "Altera preço por referência" (TelaCon): the price references to choose from.
class PriceReferencePanel040 : public QFrame {
    Q_OBJECT
public:
    explicit PriceReferencePanel040(QWidget* parent);
    // The list opened on its first reference.
    void open(const QStringList& references);
    // The reference chosen, "." when none is.
    QString chosen() const;

    QListWidget* GridCon = nullptr;
    QPushButton *SpeedButton16 = nullptr, *SpeedButton18 = nullptr, *SpeedButton17 = nullptr;
};

// The typed list of multiple discounts given to every item (TelaPerMul, "Aplica").
class TypedListPanel040 : public QFrame {
    Q_OBJECT
public:
    TypedListPanel040(QWidget* parent, TDMTab& dm, const QString& closeCaption);
    // The list as kept, by SEQ, the last one current; an unread list is said, not shown empty.
    void showList();
    std::optional<int> currentSeq() const;

    QTableWidget* DBGrid9 = nullptr;
    QLineEdit* PerMulTem = nullptr;
    QPushButton *Grava2 = nullptr, *SpeedButton15 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr;

private:
    TDMTab& dm_;
};

// "+ Opções" (TelFun): rates for every item, the marked items' deletion and the tidy-ups. The
// simple discount may go to one product class, which the panel looks up itself.
class ItemOptionsPanel040 : public QFrame {
    Q_OBJECT
public:
    ItemOptionsPanel040(QWidget* parent, const QString& closeCaption);
    // The class rate's controls, for the kinds whose window has them.
    void showClassRate(bool shown);
    // The field a rate is typed in.
    QLineEdit* rateField(OrderItemsStore::RateColumn column) const;
    // The class the simple discount goes to (0 = every class).
    int classCode() const { return CodClaAlt; }
    void resetClass() { CodClaAlt = 0; }

    void CodClaEnter();
    // Left empty, the class look-up of `company` fills it; its class named, or "Todas" for 0.
    void CodClaExit(int company);
    void LookupDiscountClass();

    QLineEdit *STLan = nullptr, *IpiLan = nullptr, *DesLan = nullptr, *CodCla = nullptr;
    QLabel* LC = nullptr;
    QPushButton *Apl1 = nullptr, *Apl2 = nullptr, *Apl3 = nullptr, *SpeedButton19 = nullptr, *SpeedButton20 = nullptr,
                *SpeedButton3 = nullptr, *SpeedButton13 = nullptr;

private:
    QLabel* LCla = nullptr;
    int CodClaAlt = 0;
};
