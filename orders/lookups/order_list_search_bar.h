#pragma once
#include "orders/lookups/order_list.h"
#include "ui/lookup_filter.h"

#include <QWidget>

class CalendarPopup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The search fields the general look-up and the deletion of selected orders share: the period
// with its calendar, the company, customer and seller filters, the status (look-up only), the
// direct number and "Executa pesquisa".
class OrderListSearchBar : public QWidget {
    Q_OBJECT
public:
    OrderListSearchBar(const OrderListDescriptor& d, QWidget* parent);

    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    QPushButton* SpeedButton23 = nullptr; // "F2"
    QPushButton* SpeedButton8 = nullptr;  // "F2"
    QPushButton* Executa = nullptr;
    QLineEdit* NumPed = nullptr;
    QPushButton* SpeedButton22 = nullptr; // "Filtrar por representada"
    QPushButton* SpeedButton5 = nullptr;  // "Desfazer"
    QPushButton* SpeedButton6 = nullptr;  // "Filtrar por cliente"
    QPushButton* SpeedButton7 = nullptr;  // "Desfazer"
    QPushButton* XIT = nullptr;           // "Filtrar por vendedor"
    QPushButton* SpeedButton3 = nullptr;  // "Desfazer"
    QLabel* FRep = nullptr;
    QLabel* FCli = nullptr;
    QLabel* FVen = nullptr;
    QComboBox* StatusPed = nullptr;       // "Selec.o STATUS"; null without the status filter
    CalendarPopup* Cal = nullptr;

    int CodRep = 0, CodCliFil = 0, CodVenFil = 0;

    // The proposed period ending today.
    void resetPeriod(const QDate& today);
    OrderListQuery query() const;

    static QStringList statusItems();

private:
    const OrderListDescriptor& d_;
    LookupFilterSet filters_;
};
