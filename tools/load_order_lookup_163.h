#pragma once
#include "tools/load_orders.h"
#include "ui/styled_window.h"

class PeriodFields;
class QPushButton;
class QTableWidget;

// "Consulta ordem de carga - 163": the load orders built in a period, previewed again or
// deleted whole.
class TRepForDet163 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet163(QWidget* parent = nullptr);

    PeriodFields* period = nullptr;
    QPushButton* Executa = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton *VerPed = nullptr, *SpeedButton1 = nullptr, *SpeedButton4 = nullptr, *SpeedButton9 = nullptr;

    const QList<LoadOrders::Stored>& rows() const { return rows_; }
    void ListLoadOrders();
    void VerPedClick();       // "Ver Ordem de Carga"
    void SpeedButton1Click(); // "Deleta Ordem de Carga"

private:
    LoadOrders orders_;
    QList<LoadOrders::Stored> rows_;
};
