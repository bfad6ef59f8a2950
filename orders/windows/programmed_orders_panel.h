#pragma once
#include "orders/store/order_header_store.h"
#include "orders/service/programmed_orders.h"

#include <QObject>

class CalendarPopup;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TRepForDet037;

// TelaPro of the finish page: the programmed orders of the order shown and their commands.
class ProgrammedOrdersPanel : public QObject {
    Q_OBJECT
public:
    explicit ProgrammedOrdersPanel(TRepForDet037& w);

    QFrame* TelaPro = nullptr;
    QPlainTextEdit* ObsPedPro = nullptr;
    QLineEdit* DatPro = nullptr;
    QToolButton* SpeedButton55 = nullptr;  // "F2"
    QPushButton* SpeedButton57 = nullptr;  // "Programar um novo pedido com itens"
    QPushButton* SpeedButton58 = nullptr;  // "Programar um novo pedido sem itens"
    QPushButton* SpeedButton66 = nullptr;  // "Programar  este ped."
    QTableWidget* DBGrid5 = nullptr;       // QCapPedPro
    QPushButton* SpeedButton67 = nullptr;  // "Desfazer program."
    QPushButton* SpeedButton61 = nullptr;  // "Sair"
    CalendarPopup* Cal2 = nullptr;

    // "PROGRAMAÇÃO DO PEDIDO"
    void open();
    void close();
    void SpeedButton57Click() { createProgrammed(true); }
    void SpeedButton58Click() { createProgrammed(false); }
    void SpeedButton66Click();
    void SpeedButton67Click();
    void SpeedButton55Click();
    // QCapPedPro: the orders programmed from the number in Pedido.
    void refreshList();
    ProgrammedOrders& orders() { return orders_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createProgrammed(bool withItems);
    int shown() const;
    void reloadShownHeader();

    TRepForDet037& w_;
    bool escLast_ = false;
    OrderHeaderStore headers_;
    ProgrammedOrders orders_;
};
