#pragma once
#include "orders/lookups/order_list.h"
#include "orders/lookups/period_keys.h"
#include "ui/lookup_filter.h"

#include <QWidget>

class CalendarPopup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WindowConventions;

// The search fields the general look-up and the deletion of selected orders share: the period
// with its calendar, the company, customer and seller filters, the status (look-up only), the
// direct number and "Executa pesquisa".
class OrderListSearchBar : public QWidget {
    Q_OBJECT
public:
    OrderListSearchBar(const OrderListDescriptor& d, QWidget* parent);

    // The proposed period ending today.
    void resetPeriod(const QDate& today);
    OrderListQuery query() const;

    QString periodStartText() const;
    QString periodEndText() const;
    void setPeriodStartText(const QString& text);
    void setPeriodEndText(const QString& text);
    void focusPeriodStart();
    void focusPeriodEnd();
    bool isPeriodField(const QWidget* w) const;

    // The filters chosen: each one's code and the label shown beside it.
    int companyCode() const { return CodRep; }
    int customerCode() const { return CodCliFil; }
    int sellerCode() const { return CodVenFil; }
    QString companyLabel() const;
    QString customerLabel() const;
    QString sellerLabel() const; // empty without the seller filter
    void setCompanyLabel(const QString& text);
    void setCustomerLabel(const QString& text);
    void clearFilterLabels();
    // The company and customer filters dropped, their labels emptied.
    void dropCompanyAndCustomer();

    void setSearchCaption(const QString& caption);
    void setSearchEnabled(bool enabled);

    // The order typed for direct access.
    QString number() const;
    void setNumber(const QString& text);
    void setNumberLength(int length);
    void setNumberHint(const QString& hint);
    void focusNumber();
    // The number field and its caption out of sight.
    void hideNumber();

    // The period's keys as `keys` asks, `grid`'s Esc among them.
    void periodKeys(WindowConventions& c, const PeriodKeys& keys, QWidget* grid) const;
    // The period's keys with Esc from the end back to the start (and from the search button,
    // with `searchBackToEnd`); Esc in the number goes back to the end, Enter in it to
    // `numberEnter` where given.
    void searchKeys(WindowConventions& c, bool searchBackToEnd, QWidget* numberEnter = nullptr) const;

    static QStringList statusItems();

signals:
    void searchAsked();
    void numberChanged(const QString& text);
    void numberEdited(const QString& text);
    void numberLeft();

private:
    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    QLineEdit* NumPed = nullptr;
    QPushButton* XIT = nullptr;           // "Filtrar por vendedor"; null without the seller filter
    int CodCliFil = 0;
    QPushButton* SpeedButton23 = nullptr; // "F2"
    QPushButton* SpeedButton8 = nullptr;  // "F2"
    QPushButton* Executa = nullptr;
    QPushButton* SpeedButton22 = nullptr; // "Filtrar por representada"
    QPushButton* SpeedButton5 = nullptr;  // "Desfazer"
    QPushButton* SpeedButton6 = nullptr;  // "Filtrar por cliente"
    QPushButton* SpeedButton7 = nullptr;  // "Desfazer"
    QPushButton* SpeedButton3 = nullptr;  // "Desfazer"
    QLabel* FRep = nullptr;
    QLabel* FCli = nullptr;
    QLabel* FVen = nullptr;
    QLabel* numberCaption_ = nullptr;
    QComboBox* StatusPed = nullptr;       // "Selec.o STATUS"; null without the status filter
    CalendarPopup* Cal = nullptr;
    int CodRep = 0, CodVenFil = 0;

    const OrderListDescriptor& d_;
    LookupFilterSet filters_;
};
