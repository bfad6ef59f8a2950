#pragma once
// The header page's controls: the page's own, reached by no other class (tests and the
// accessibility tree find them by object name).

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

struct OrderHeaderPageControls {
    QLabel* Label12 = nullptr; // "Pedido: " and the customer
    QLineEdit* Pedido = nullptr;
    QLineEdit* PedidoRep = nullptr;
    QLineEdit* DataPedido = nullptr;
    QToolButton* SpeedButton23 = nullptr; // "F2" of the order date
    QLineEdit* OrdCom = nullptr;
    QLineEdit* CodigoFornecedor = nullptr;
    QToolButton* SpeedButton3 = nullptr; // "F2" of the company
    QLabel* LR = nullptr;
    QLineEdit* CodigoVendedor = nullptr;
    QLabel* LV = nullptr;
    QLineEdit* DataEntrega = nullptr;
    QLineEdit* DataEntregaD = nullptr;
    QLineEdit* Comprador = nullptr;
    QComboBox* Colecao = nullptr;
    QToolButton* SpeedButton6 = nullptr; // "F2" of the collection
    QLineEdit* Referencia = nullptr;
    QToolButton* SpeedButton7 = nullptr; // "F2 ->" of the reference
    QComboBox* CondicaoPagamento = nullptr;
    QComboBox* StatusPed = nullptr;
    QLabel* StatusLabel = nullptr; // "Status" beside StatusPed
    QLabel* Status = nullptr;      // "Foi para ped.:" of a kind without the status choice
    QLineEdit* ValTotPed = nullptr;
    QLineEdit* QtdTotPed = nullptr;
    QPushButton* GraCapItem = nullptr;
    QPushButton* GraCap = nullptr;
    // the footer
    QWidget* RodaPeTela1 = nullptr;
    QPushButton* Ajustar = nullptr;        // SpeedButton30
    QPushButton* TrocarCliente = nullptr;  // SpeedButton32
    QPushButton* AcessaCadCliente = nullptr;
    QPushButton* CopiaPedido = nullptr;    // SpeedButton33
    QPushButton* EliminarPedido = nullptr; // SpeedButton29
    QPushButton* CancelarPedido = nullptr; // SpeedButton52
    QPushButton* CicloPed = nullptr;
    QLabel* MedPon = nullptr; // the order's average discount
};
