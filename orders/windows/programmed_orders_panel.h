#pragma once
#include "orders/store/order_header_store.h"
#include "orders/service/programmed_orders.h"

class DocumentNumbers;

#include <QFrame>
#include <QRect>
#include <functional>

class CalendarPopup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TRepForDet037;

// What the panel reads of the order window when it works on the order shown.
struct ProgrammedOrdersView {
    QString pedido;  // the number as its field holds it
    QString company; // CodigoFornecedor as typed
    int cond = 0;
    bool calculationPending = false;
    QString notes; // the order's note, which the new orders' note starts from
    QRect area;    // where the panel opens over the window
};

// TelaPro of the finish page: the programmed orders of the order shown and their commands.
class ProgrammedOrdersPanel : public QFrame {
    Q_OBJECT
public:
    ProgrammedOrdersPanel(QWidget* window, DocumentNumbers& numbers);
    void setView(std::function<ProgrammedOrdersView()> view) { view_ = std::move(view); }

    QFrame* TelaPro = nullptr; // the panel itself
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
    void SpeedButton61Click(); // "Sair"
    void SpeedButton57Click() { createProgrammed(true); }
    void SpeedButton58Click() { createProgrammed(false); }
    void SpeedButton66Click();
    void SpeedButton67Click();
    void SpeedButton55Click();
    // QCapPedPro: the orders programmed from the number in Pedido.
    void refreshList();
    ProgrammedOrders& orders() { return orders_; }

signals:
    void closed(); // "Sair": the order's note takes the focus

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire();
    void createProgrammed(bool withItems);
    int shown() const;
    void reloadShownHeader();

    std::function<ProgrammedOrdersView()> view_;
    bool escLast_ = false;
    OrderHeaderStore headers_;
    ProgrammedOrders orders_;
};

// The panel over the order window, reading the order it shows.
ProgrammedOrdersPanel* programmedOrdersPanel(TRepForDet037& w);
