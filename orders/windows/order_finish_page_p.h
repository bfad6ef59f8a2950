#pragma once
// The finish page's controls: the page's own, reached by no other class (tests and the
// accessibility tree find them by object name).
#include "orders/windows/order_finish_discount_list.h"
#include "orders/windows/order_finish_history_panel.h"
#include "orders/windows/order_finish_share_panel.h"
#include "orders/windows/order_finish_split_panel.h"

#include <QList>

class ProgrammedOrdersPanel;
class ProgressStrip;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

struct OrderFinishPageControls {
    // fields
    QLineEdit* CodTra = nullptr;
    QLineEdit* PrazoEntrega = nullptr;
    QLineEdit* CondicaoPagamentoFinal = nullptr;
    QToolButton* SpeedButton38 = nullptr; // final payment condition F2
    QPlainTextEdit* ObsPed = nullptr;
    QPushButton* CalPedido = nullptr;
    QPushButton* SpeedButton80 = nullptr; // "Observação   cliente"
    QLabel* LTra = nullptr;
    QLineEdit* DesTra = nullptr;
    QComboBox* Frete = nullptr;
    QLineEdit* CodTraRed = nullptr;
    QLabel* LTraRed = nullptr;
    QLineEdit* PerComRep = nullptr;
    QLineEdit* PerComVen = nullptr;
    QComboBox* ForPag = nullptr;
    QToolButton* SpeedButton25 = nullptr; // carrier F2
    QToolButton* SpeedButton26 = nullptr; // freight F2
    QToolButton* SpeedButton27 = nullptr; // redispatch F2
    QToolButton* SpeedButton28 = nullptr; // payment form F2
    QCheckBox* PolVen = nullptr;
    QLabel* LTotPcs = nullptr;
    QLabel* LTotPed = nullptr; // the order's value, "R$ ###,##0.00"
    QLabel* LTodDes = nullptr; // its discounts, "R$ ###,##0.00"
    QPushButton* SpeedButton34 = nullptr; // "Rateio de comissão"
    QPushButton* PerMulFinL = nullptr;    // "Des.mul.sob.total"
    QPushButton* DesPerMulNf = nullptr;   // "Desc PD PF"
    QPushButton* SpeedButton20 = nullptr; // "AJUSTAR"
    QPushButton* SpeedButton73 = nullptr; // "RETORNA CAPA"
    QPushButton* SpeedButton71 = nullptr; // "RETORNA ITENS"
    QPushButton* SpeedButton51 = nullptr; // "Enviar para a fábrica"
    QPushButton* SpeedButton59 = nullptr; // "PROGRAMAÇÃO DO PEDIDO"
    ProgrammedOrdersPanel* Programming = nullptr; // TelaPro
    QPushButton* HisCli = nullptr;        // "Histórico do cliente"
    ProgressStrip* Progresso = nullptr;   // while a long document is calculated

    // the floating panels
    OrderWideDiscountList* TelaPerMulFin = nullptr; // "Des.mul.sob.total"
    InvoicedSharePanel* PanPerPDPF = nullptr;       // "Desc PD PF"
    CommissionSplitPanel* TelRatCom = nullptr;      // "Rateio de comissão"
    CustomerHistoryPanel* TelHis = nullptr;         // "Histórico do cliente"
    QList<FinishFloatingPanel*> floating() const { return {TelaPerMulFin, PanPerPDPF, TelRatCom, TelHis}; }

    QList<QWidget*> order_; // tab order of the stored fields
};
