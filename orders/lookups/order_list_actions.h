#pragma once
#include <QObject>
#include <functional>

class CancellationPanel;
class QAbstractItemView;
class QPushButton;
class TDMTab;

// The buttons every order list carries, written once: "Ver pedidos" (the order's preview),
// "Sit.Cancelado" (its cancellation panel, read-only) and "Ciclo Pedido" (its settlement
// detail), each on the order of the list's current row. With no row there is nothing to act
// on, and the message window says so.
class OrderListActions : public QObject {
    Q_OBJECT
public:
    // `currentOrder` gives the current row's order number, 0 when the list has no row.
    OrderListActions(QWidget* window, std::function<int()> currentOrder);

    // Wires the buttons present (null ones are left out) and the panel's keys: Esc in the date
    // hides the panel and goes back to `grid`, Enter there moves on, Esc in the reason
    // `reasonEsc`: hides the panel (059) or moves to the date (103).
    enum class ReasonEsc { Hides, ToDate };
    void bind(QPushButton* verPed, QPushButton* sitCancelado, QPushButton* cicloPed, CancellationPanel* telCan,
              QAbstractItemView* grid, ReasonEsc reasonEsc);

    void VerPedClick();
    void SpeedButton1Click();
    void CicloPedClick();

    static QString noOrderMessage() { return QStringLiteral("NÃO HÁ PEDIDO SELECIONADO NA LISTA"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int order() const;

    QWidget* window_;
    std::function<int()> currentOrder_;
    CancellationPanel* telCan_ = nullptr;
    QAbstractItemView* grid_ = nullptr;
    ReasonEsc reasonEsc_ = ReasonEsc::Hides;
};
