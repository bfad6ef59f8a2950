#pragma once
// The finish page's controls: the page's own, reached by no other class (tests and the
// accessibility tree find them by object name).
#include <QList>

class ProgrammedOrdersPanel;
class ProgressStrip;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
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

    // order-wide discounts
    QFrame* TelaPerMulFin = nullptr;
    QLineEdit* PerMulFin = nullptr;
    QTableWidget* GridPerMulFin = nullptr;
    QPushButton* GravaPerMulFin = nullptr;
    QPushButton* DeletaPerMulFin = nullptr;
    QPushButton* SaiTelaPerMulFin = nullptr;
    QFrame* PanPerPDPF = nullptr;
    QLineEdit* PerNf = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* SaiPerPDPF = nullptr;
    QFrame* PanDesNF = nullptr;
    QLineEdit* PerNfLan = nullptr;
    QTableWidget* DBGrid8 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* SpeedButton75 = nullptr;
    QPushButton* SpeedButton74 = nullptr;

    // commission split
    QFrame* TelRatCom = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* SpeedButton35 = nullptr;

    // history
    QFrame* TelHis = nullptr;
    QTableWidget* DBGrid4 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLineEdit* APes = nullptr;
    QPushButton* SpeedButton47 = nullptr;
    QPushButton* SpeedButton48 = nullptr;
    QPushButton* SpeedButton68 = nullptr;
    QPushButton* SpeedButton50 = nullptr;
    QPushButton* SpeedButton49 = nullptr;
    QPushButton* SpeedButton89 = nullptr;

    QList<QWidget*> order_; // tab order of the stored fields
};
