#pragma once
#include <QObject>

class CancellationPanel;
class DocumentOutputs;
class FoundOrdersModel;
class QBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// The parts every order list carries, written once: the grid of found orders and the buttons
// under it, "Ver pedidos" (the order's preview), "Sit.Cancelado" (its cancellation panel,
// read-only) and "Ciclo Pedido" (its settlement detail), each on the order of the grid's
// current row. With no row there is nothing to act on, and the message window says so.
class OrderListActions : public QObject {
    Q_OBJECT
public:
    // "Ver pedidos" prints through these (not owned; null: there is no print).
    DocumentOutputs* outputs = nullptr;
    // Esc in the cancellation panel's reason hides the panel (059) or moves to its date (103);
    // Esc in the date hides it and goes back to the grid, Enter there moves on.
    enum class ReasonEsc { Hides, ToDate };

    // Builds the grid over `model` in `panel` (whole rows, one at a time, read-only, swiped to
    // scroll), the three buttons at the end of `buttonRow` and the panel, and wires them.
    OrderListActions(QWidget* panel, FoundOrdersModel* model, QBoxLayout* buttonRow, ReasonEsc reasonEsc);

    QTableView* grid = nullptr;
    QPushButton* verPed = nullptr;
    QPushButton* sitCancelado = nullptr;
    QPushButton* cicloPed = nullptr;
    CancellationPanel* telCan = nullptr;

    // The current row's order number, 0 when the list has no row.
    int currentOrder() const;

    void VerPedClick();
    void SpeedButton1Click();
    void CicloPedClick();

    static QString noOrderMessage() { return QStringLiteral("NÃO HÁ PEDIDO SELECIONADO NA LISTA"); }
    // The key field's text kept in upper case as it is typed.
    static void keepUpperCase(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int order() const;

    FoundOrdersModel* model_;
    ReasonEsc reasonEsc_;
    bool stopScroll_ = false;
};
