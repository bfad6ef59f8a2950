#pragma once
#include "orders/lookups/settlement_detail.h"
#include "ui/styled_window.h"

class KeyedRowsModel;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

// The settlement detail window of one order ("Ciclo Pedido"): the caller sets Pedido and shows
// it modally. The four grids correct their rows in place; the buttons reverse an invoice, open
// or delete an instalment, delete a commission movement, switch the order's status and preview
// an invoice read from an NF-e file.
class DocumentOutputs;

class TRepForDet083 : public StyledWindow {
    Q_OBJECT
    Q_PROPERTY(int Pedido MEMBER Pedido)
public:
    // The outputs the previews print through (not owned; null: there is no print).
    void setOutputs(DocumentOutputs* outputs) { detail_.outputs = outputs; }
    explicit TRepForDet083(QWidget* parent = nullptr);

    int Pedido = 0;
    int JaFez = 0;

    QLabel* NomRep = nullptr;
    QLabel* NomVen = nullptr;
    QLabel* NomCli = nullptr;
    QLabel* PedNom = nullptr;
    QTableView* DBGrid1 = nullptr;      // the order's header row
    QLabel* Label5 = nullptr;
    QPushButton* BitBtnStatus = nullptr;
    QLabel* Label1 = nullptr;
    QTableView* DBGridDebCli = nullptr; // instalments
    QPushButton* Abre = nullptr;
    QPushButton* BitBtn3 = nullptr;     // "Ordena"
    QPushButton* DelDeb = nullptr;
    QLabel* Label3 = nullptr;
    QTableView* DBGrid3 = nullptr;      // invoices
    QPushButton* BitBtn2 = nullptr;     // "E S T O R N A   N O T  A"
    QPushButton* BitBtn4 = nullptr;     // "Visualiza nota fiscal do xml"
    QLabel* TotQtd = nullptr;
    QLabel* SaldoQtd = nullptr;
    QLabel* NomTra = nullptr;
    QLabel* Label2 = nullptr;
    QTableView* DBGrid2 = nullptr;      // commission movements
    QPushButton* BitBtn1 = nullptr;     // "DELETA COMISSÃO"
    QPushButton* SpeedButton1 = nullptr; // closes

    SettlementDetail& detail() { return detail_; }
    KeyedRowsModel* headerRows() const { return header_; }
    KeyedRowsModel* instalmentRows() const { return instalments_; }
    KeyedRowsModel* invoiceRows() const { return invoices_; }
    KeyedRowsModel* commissionRows() const { return commissions_; }

    void BitBtn2Click();
    void AbreClick();
    void BitBtn3Click();
    void DelDebClick();
    void BitBtn1Click();
    void BitBtnStatusClick();
    void BitBtn4Click();
    void ShowInvoiceCarrier();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The builders of the constructor, top to bottom.
    void buildNames(QVBoxLayout* root);
    void buildHeaderRow(QVBoxLayout* root);
    QVBoxLayout* buildInstalments();
    void buildInvoices(QVBoxLayout* right);
    void buildCommissions(QVBoxLayout* right);
    void connectButtons();
    void connectGrids();

    void FormActivate();
    void LoadSettlementData();
    void ShowInvoicedQuantities();
    void showStatus(int lancado);
    void refreshGrids();
    // The grid's current row deleted by its two key fields, "REGISTRO EXCLUÍDO" said before or
    // after the detail is loaded again.
    void deleteCurrentRow(QTableView* grid, KeyedRowsModel* rows, const QString& first, const QString& second,
                          bool (SettlementDetail::*remove)(int, int), bool messageFirst);
    // Enter in a grid: the next column.
    void nextColumn(QTableView* grid);

    SettlementDetail detail_;
    KeyedRowsModel* header_ = nullptr;
    KeyedRowsModel* instalments_ = nullptr;
    KeyedRowsModel* invoices_ = nullptr;
    KeyedRowsModel* commissions_ = nullptr;
};
