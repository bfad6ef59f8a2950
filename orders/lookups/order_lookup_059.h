#pragma once
#include "orders/lookups/order_list_actions.h"
#include "orders/lookups/order_finder.h"
#include "ui/lookup_filter.h"
#include "ui/styled_window.h"

#include <QElapsedTimer>

class CalendarPopup;
class PeriodFields;
class CancellationPanel;
class FoundOrdersModel;
class OrderListActions;
class ProgressStrip;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class RadioGroup;

// "Cons.pedido por ped/ord.com/nf - 059": the orders of a period narrowed by company, customer
// and seller, or one order found by number, purchase order or block, or the orders of one
// invoice; from the list the order is previewed, its cancellation and settlement detail shown,
// handed to the order window, and the listed orders' balances rebuilt from their invoices.
class DocumentOutputs;

class TRepForDet059 : public StyledWindow {
    Q_OBJECT
public:
    // The outputs the previews print through (not owned; null: there is no print).
    void setOutputs(DocumentOutputs* outputs) { actions_->outputs = outputs; }
    explicit TRepForDet059(QWidget* parent = nullptr);

    int CodRep = 0, CodCliFil = 0, CodVenFil = 0;
    int CanPes = 0; // 0 idle, 9 while a run goes on, 1 when the user asked to cancel it
    int JaFez = 0;
    int EmPdf = 0;

    QFrame* Tela1 = nullptr;
    QFrame* TelaRodaPe = nullptr;
    QPushButton* SpeedButton22 = nullptr; // "Filtrar por representada"
    QLabel* FRep = nullptr;
    QPushButton* SpeedButton5 = nullptr;
    QPushButton* SpeedButton6 = nullptr;  // "Filtrar por cliente"
    QLabel* FCli = nullptr;
    QPushButton* SpeedButton7 = nullptr;
    QPushButton* XIT = nullptr;           // "Filtrar por vendedor"
    QLabel* FVen = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QLineEdit* DatPedIni = nullptr;
    QLineEdit* DatPedFin = nullptr;
    QPushButton* SpeedButton23 = nullptr; // "F2"
    QPushButton* SpeedButton8 = nullptr;  // "F2"
    QPushButton* Executa = nullptr;
    QPushButton* SBCanPes = nullptr;
    QPushButton* SpeedButton9 = nullptr;  // "Refaz saldo do pedido"
    QLineEdit* NumPed = nullptr;
    RadioGroup* TipFil = nullptr;         // "Pedido", "Ord.comp.", "Nf", "Nr. bloco"
    QTableView* DBGrid1 = nullptr;
    QPushButton* VerPed = nullptr;
    QPushButton* SpeedButton1 = nullptr;  // "Sit.Cancelado"
    QPushButton* CicloPed = nullptr;
    QPushButton* SElParPed = nullptr;     // "Capa do pedido "
    CancellationPanel* TelCan = nullptr;
    CalendarPopup* Cal = nullptr;
    PeriodFields* Period = nullptr;
    ProgressStrip* Progresso = nullptr;

    FoundOrdersModel* list() const { return model_; }
    OrderListActions* actions() const { return actions_; }

    void ExecutaClick();
    void SBCanPesClick();
    void SpeedButton9Click();
    // Enter in NumPed: the key search of the chosen kind.
    void SearchTypedKey();
    void SElParPedClick();

    static QString captionIdle() { return QStringLiteral("Executa Pesquisa"); }

    // Asked by the main window's close before any window closes: a run keeps it open.
    Q_INVOKABLE bool closeRefused() const { return CanPes == 9; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The builders of the constructor, top to bottom.
    void buildFilters(QHBoxLayout* top);
    void buildPeriod(QHBoxLayout* top);
    void buildRunButtons(QVBoxLayout* v);
    void buildDirectAccess(QVBoxLayout* v);
    void buildList(QVBoxLayout* v);
    void bindFiltersAndDates();
    void connectButtons();

    void FormActivate();
    void ListOrdersOfPeriod();
    void showRows(QList<FoundOrder> rows, bool atLast);
    // The caption and the strip move at most every 50 ms; pending clicks are taken then.
    bool progress(int pedido);
    void setRunning(bool running);

    FoundOrdersModel* model_ = nullptr;
    OrderListActions* actions_ = nullptr;
    LookupFilterSet filters_;
    QElapsedTimer shown_;
};
