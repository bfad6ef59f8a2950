#pragma once
#include "tools/load_orders.h"
#include "ui/lookup_filter.h"
#include "ui/styled_window.h"

class DocumentOutputs;
class PeriodFields;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// "Montar ordem de carga - 162": the orders of a period are listed and marked, and the marked
// ones put on a numbered load order that is stored and previewed.
class TRepForDet162 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(int Pelo001 MEMBER Pelo001)
public:
    explicit TRepForDet162(QWidget* parent = nullptr);
    void setOutputs(DocumentOutputs* outputs) { outputs_ = outputs; }

    int Pelo001 = 0;
    int CodRep = 0, CodCliFil = 0;
    QPushButton *SpeedButton22 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    QLabel *FRep = nullptr, *FCli = nullptr;
    PeriodFields* period = nullptr;
    QPushButton* Executa = nullptr;
    QLineEdit* NumPed = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit *DataEntrega = nullptr, *DataCarregamento = nullptr;
    QPlainTextEdit* ObsPed = nullptr;
    QPushButton *CadGruCli = nullptr, *SpeedButton4 = nullptr, *SpeedButton9 = nullptr, *VerPed = nullptr,
                *SpeedButton1 = nullptr, *SElParPed = nullptr, *SpeedButton2 = nullptr;
    QLabel* CancelInfo = nullptr; // the cancellation panel's text

    const QList<LoadOrders::Listed>& rows() const { return rows_; }
    void ListOrdersForLoading();
    void NumPedChange();
    void toggleMark(int row);   // double click
    void markAll(bool on);      // "Seleciona todos" / "Tira Seleção"
    int CadGruCliClick();       // "Gera Ordem de carga": the number built (0: none)
    void ShowOrderCancellation();
    void HandOver();            // "Seleciona Capa pedido - TAB"
    void ViewOrder();           // "Ver pedidos"
    // A click on a column title: the order, seller's order, date, customer and company
    // columns sort the list by themselves and show in red; the others do nothing.
    void sortByColumn(int column);

protected:
    // In the list: Tab hands the order over, Enter views it, Esc goes to the direct access.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void fill();
    void showSortTitles();
    LoadOrders orders_;
    int sorted_ = 3; // the column the list is sorted by and shown red (-1: none)
    QList<LoadOrders::Listed> rows_;
    DocumentOutputs* outputs_ = nullptr;
    LookupFilterSet filters_;
};
