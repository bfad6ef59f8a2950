#pragma once
#include "orders/lookups/order_list_actions.h"
#include "ui/styled_window.h"

class CancellationPanel;
class FoundOrdersModel;
class OrderListActions;
class QLineEdit;
class QPushButton;
class QTableView;
class RadioGroup;

// "Cons. notas fiscais do pedido - 103": the invoices posted against one order, found by its
// number, purchase order or block number at every keystroke; from the list the order is
// previewed and its cancellation and settlement detail shown.
class DocumentOutputs;

class TRepForDet103 : public StyledWindow {
    Q_OBJECT
public:
    // The outputs the previews print through (not owned; null: there is no print).
    void setOutputs(DocumentOutputs* outputs) { actions_->outputs = outputs; }
    explicit TRepForDet103(QWidget* parent = nullptr);

    int JaFez = 0;
    int EmPdf = 0;

    QLineEdit* NumPed = nullptr;
    RadioGroup* TipFil = nullptr; // "Pedido", "Ord.comp.", "Ped.Rep (num.bloco)"
    QTableView* DBGrid1 = nullptr;
    QPushButton* VerPed = nullptr;
    QPushButton* SpeedButton1 = nullptr; // "Sit.Cancelado"
    QPushButton* CicloPed = nullptr;
    CancellationPanel* TelCan = nullptr;

    FoundOrdersModel* list() const { return model_; }
    OrderListActions* actions() const { return actions_; }

    // NumPedChange: the list of the key as typed now.
    void ListInvoicesOfOrder();

protected:
    void showEvent(QShowEvent* e) override;

private:

    FoundOrdersModel* model_ = nullptr;
    OrderListActions* actions_ = nullptr;
};
