#pragma once
#include "exchange/ftp_exchange_window.h"
#include "mail/order_send_list.h"
#include "ui/lookup_filter.h"

#include <QList>

class CalendarPopup;
class DocumentOutputs;
class HeadOfficeFtpPanel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Envia pedidos para a central por FTP - 042": the period's orders of this machine, narrowed by
// company and customer, listed and marked (FtpSendList); the marked ones go to the head office
// as one order package through the connection panel and are marked sent only once the package
// is on the server. "Enviar" waits for an installed package writer (OrderPackageSender); "Ver
// pedidos" previews the current row through the outputs handed to the window.
class TRepForDet042 : public FtpExchangeWindow {
    Q_OBJECT
public:
    explicit TRepForDet042(QWidget* parent = nullptr);

    // The working values of a print request ("Ver pedidos"): empty or 0 until a request sets them.
    QString SCaminho;
    QString ParEmp;
    QString Par;
    int CodCli = 0;
    QString CodCliS;

    int CodRep = 0;    // company filter, 0 = none
    int CodCliFil = 0; // customer filter, 0 = none

    QFrame* TelaFiltro = nullptr;
    QPushButton* SpeedButton22 = nullptr; // "FILTRAR POR REPRESENTADA"
    QLabel* FRep = nullptr;
    QPushButton* SpeedButton5 = nullptr;  // "Desfazer"
    QPushButton* SpeedButton6 = nullptr;  // "FILTRAR POR CLIENTE"
    QLabel* FCli = nullptr;
    QPushButton* SpeedButton7 = nullptr;  // "Desfazer"
    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    QPushButton* SpeedButton23 = nullptr; // "F2"
    QPushButton* SpeedButton8 = nullptr;  // "F2"
    QPushButton* Mostrar = nullptr;       // "Mostrar para enviar"
    CalendarPopup* Cal = nullptr;
    QFrame* TelaGrade = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QFrame* TelaFtp = nullptr; // the FTP panel, hidden until asked for
    HeadOfficeFtpPanel* Tela3 = nullptr;
    QPushButton* Enviar = nullptr;
    QPushButton* SpeedButton15 = nullptr; // "CANCELA"
    QPushButton* SpeedButton4 = nullptr;  // "Seleciona todos"
    QPushButton* SpeedButton9 = nullptr;  // "Tira Seleção"
    QPushButton* VerPed = nullptr;        // "Ver pedidos"
    QPushButton* EnviarPorFtp = nullptr;  // "Enviar por ftp"

    // The previews of "Ver pedidos" (not owned; null leaves the button disabled).
    void setOutputs(DocumentOutputs* outputs);

    // The list as last made, and the rows the grid shows (only the marked ones while "Enviar
    // por ftp" holds the list filtered).
    const QList<Mail::SendListRow>& rows() const { return rows_; }
    QList<Mail::SendListRow> shown() const;

    void ListOrdersToSend(); // "Mostrar para enviar"
    void toggleMark(int gridRow);
    void SpeedButton4Click();
    void SpeedButton9Click();
    void VerPedClick();
    void EnviarPorFtpClick();
    void EnviarClick();
    void SpeedButton15Click();

protected:
    void firstActivation() override;

private:
    QList<int> marked() const;
    bool refuseWithoutOrders(const QList<int>& orders);
    void markAll(bool sel);
    void showRows();

    QList<Mail::SendListRow> rows_;
    bool markedOnly_ = false;
    DocumentOutputs* outputs_ = nullptr;
    LookupFilterSet filters_;
};
