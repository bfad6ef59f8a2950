#pragma once
#include "exchange/ftp_exchange_window.h"
#include "mail/order_send_list.h"
#include "orders/service/document_outputs.h"
#include "ui/lookup_filter.h"

#include <QList>
#include <QSet>

class CalendarPopup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Where the two windows that send this machine's orders to the head office (by FTP, through
// the cloud folder) differ in their list, as data.
struct OrderSendWindowProfile {
    QString searchCaption;         // the search button's caption until the first search
    int firstDaysBack = 0;         // the period of the first activation: today less these days
    bool searchAtFirst = false;    // the first activation also lists
    bool emptySenderListed = true; // an order whose PEDIDOVENDEDOR is empty is listed
    bool sentRowsGreen = false;    // a row already sent (not marked, BORDERO 2) drawn green
    bool listedOpen = true;        // entered in the open-window list while open
    // Whose print profile "Ver pedidos" previews under; the order's entry by default.
    OutputCaller previewCaller = OutputCaller::Entry;
};

// What both send windows show: the period's orders of this machine narrowed by company and
// customer (FtpSendList), the marks ("X"), the popup calendar, and "Ver pedidos" through the
// outputs handed to the window. The send itself is each window's.
class OrderSendWindow : public FtpExchangeWindow {
    Q_OBJECT
public:
    OrderSendWindow(const QString& name, const QString& title, OrderSendWindowProfile profile, QWidget* parent = nullptr);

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
    QPushButton* Mostrar = nullptr;       // the search
    CalendarPopup* Cal = nullptr;
    QFrame* TelaGrade = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* SpeedButton4 = nullptr;  // "Seleciona todos"
    QPushButton* SpeedButton9 = nullptr;  // "Tira Seleção"
    QPushButton* VerPed = nullptr;        // "Ver pedidos"

    // The previews of "Ver pedidos" (not owned; null leaves the button disabled).
    void setOutputs(DocumentOutputs* outputs);

    // The list as last made, and the rows the grid shows (only the marked ones while a send
    // holds the list filtered).
    const QList<Mail::SendListRow>& rows() const { return rows_; }
    QList<Mail::SendListRow> shown() const;

    void ListOrdersToSend();
    void toggleMark(int gridRow);
    void SpeedButton4Click();
    void SpeedButton9Click();
    void VerPedClick();

protected:
    void firstActivation() override;
    // Once the window's own widgets are made: styling, keys, corners.
    void finishSetUp();
    QList<int> marked() const;
    // The no-order message when `orders` is empty (the list then shows every row again).
    bool refuseWithoutOrders(const QList<int>& orders);
    // Only the marked rows shown (a send), or every row.
    void showMarkedOnly(bool on);

private:
    void markAll(bool sel);
    void showRows();

    OrderSendWindowProfile profile_;
    QList<Mail::SendListRow> rows_;
    QSet<int> sentBlank_; // rows listed unmarked as sent (SEL a single blank) and not touched since
    bool markedOnly_ = false;
    DocumentOutputs* outputs_ = nullptr;
    LookupFilterSet filters_;
};
