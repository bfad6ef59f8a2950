#pragma once
#include "orders/lookups/order_list_window.h"

#include <optional>

namespace reports {
struct ReportResult;
}

// "Produtos vendidos selecionando pedidos(s) - 095": the orders of a period, some marked, and
// the pieces sold per product over the marked ones; from the list an order is previewed on its
// company's layout, its cycle opened or its header taken into the order window.
class TRepForDet095 : public OrderListWindow {
    Q_OBJECT
public:
    explicit TRepForDet095(QWidget* parent = nullptr);
    ~TRepForDet095() override;

    QPushButton* CadGruCli = nullptr; // "Gera produtos vendidos"
    QPushButton* SElParPed = nullptr; // "Capa do pedido "
    QPushButton* CicloPed = nullptr;  // "Ciclo Pedido"

    // "Pesquisa": the period's orders listed again, every mark lost.
    void ListSelectedOrders095();
    void CadGruCliClick();
    void VerPedClick() override;
    void CicloPedClick();
    void ShowOrderHeader095();

    static QString emptyListMessage() { return QStringLiteral("NÃO HÁ PEDIDO NA LISTA"); }
    static QString headerFailedMessage(int pedido)
    {
        return QStringLiteral("NÃO FOI POSSÍVEL ABRIR A CAPA DO PEDIDO %1").arg(pedido);
    }
    const std::optional<reports::ReportResult>& lastResult() const;

protected:
    void showEvent(QShowEvent* e) override;
    // Esc in the grid goes back to the period's start (the list has no number field).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool haveRow();
    bool JaFez = false;
    bool stopScroll_ = false; // the swipe scrolling's stop flag
    std::unique_ptr<std::optional<reports::ReportResult>> last_;
};
