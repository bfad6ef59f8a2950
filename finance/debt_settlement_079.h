#pragma once
#include "finance/debt_settlement.h"
#include "ui/styled_window.h"

class KeyedRowsModel;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class RadioGroup;
class SheetRunPanel;

// "Baixa Débitos dos clientes - 079": the instalments of one invoice of one company found and
// settled one by one (the settlement panel), the commission movements of the company or the
// invoice, the posted invoices of a number, the order's preview and settlement detail, and the
// sheet of paid instalments settled or reopened row by row. The window shows and moves the
// focus; what is listed, proposed and written lives in DebtSettlement, InstalmentSettlement and
// DebtSheetRun.
class DocumentOutputs;

class TRepForDet079 : public StyledWindow {
    Q_OBJECT
public:
    // The outputs the previews print through (not owned; null: there is no print).
    void setOutputs(DocumentOutputs* outputs) { outputs_ = outputs; }
    explicit TRepForDet079(QWidget* parent = nullptr);
    ~TRepForDet079() override;

    int PorExc = 0; // 1 while the window works from a sheet
    int Key2 = 0;   // the last key pressed in a field

    // Tela1
    QLineEdit *Rep = nullptr, *NF = nullptr;
    QPushButton *SpeedButton3 = nullptr, *Pesquisa = nullptr;
    RadioGroup* Sit = nullptr;
    QLabel *LR = nullptr, *NomCli = nullptr;
    // Tela2, TelaCad
    QTableView *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QFrame* TelaCad = nullptr;
    // TelNf, TelNfPed
    QFrame *TelNf = nullptr, *TelNfPed = nullptr;
    QTableView *DBGNfPed = nullptr, *DBGrid4 = nullptr;
    QPushButton *Sel = nullptr, *SpeedButtonCancela = nullptr, *FechaNfPed = nullptr;
    // Tela3
    QFrame* Tela3 = nullptr;
    QLineEdit *DatPag = nullptr, *ValEnt = nullptr, *Documento = nullptr, *CodVen = nullptr, *PerRepMud = nullptr,
              *PerVenMud = nullptr;
    QLabel* NomVen = nullptr;
    QPushButton *Efetiva = nullptr, *CanT3 = nullptr;
    QCheckBox* DatDia = nullptr;
    // TelaRodape
    QPushButton *SpeedButton11 = nullptr, *VerPed = nullptr, *BaiExc = nullptr;
    // TelaExcel
    SheetRunPanel* TelaExcel = nullptr;

    KeyedRowsModel* instalments() const { return instalments_; }
    KeyedRowsModel* commissions() const { return commissions_; }
    KeyedRowsModel* postedInvoices() const { return nfPed_; }
    KeyedRowsModel* invoicesFound() const { return nfPed4_; }
    // The instalment open in the settlement panel (company, seq); 0, 0 when none.
    int panelCompany() const { return panelCompany_; }
    int panelSeq() const { return panelSeq_; }

    // The handlers the keys, fields and buttons run (the tests call them too).
    void RepEntered();
    void RepLeft();
    void RepF2();
    void NFEntered();
    void NFLeft();
    void SelClick();          // "Seleciiona" of TelNf
    void PesquisaClick();
    void InvoiceFoundClick(); // a row of TelNfPed
    void ChooseInstalment();  // a click or Enter on DBGrid1
    void DatPagEntered();
    void DatDiaClick();
    void ValEntChanged(bool leaving); // entered and left
    void CodVenLeft();
    void PerRepMudChanged(bool leaving);
    void PerVenMudChanged(bool leaving);
    void EfetivaClick();
    void CanT3Click();
    void VerPedClick();
    void SpeedButton11Click(); // "Ciclo do pedido"
    void BaiExcClick();
    void ProcessaClick(bool reverse); // "PROCESSA" / "Extorna a parcela da planilha"
    void CancelaClick();               // "CANCELA" with no run going

    // Asked by the main window's close before any window closes: a sheet run keeps it open.
    Q_INVOKABLE bool closeRefused() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DocumentOutputs* outputs_ = nullptr;
    void build();
    void connectHandlers();
    int company() const;
    int currentOrder() const;
    void showCommissions(const QList<QSqlRecord>& rows, bool last);
    void search(bool quiet);
    // A rate field of the panel in its percent form, stored in the order's `column` on leaving.
    void rateChanged(QLineEdit* field, const QString& column, bool leaving);

    DebtSettlement debts_;
    KeyedRowsModel *instalments_ = nullptr, *commissions_ = nullptr, *nfPed_ = nullptr, *nfPed4_ = nullptr;
    QStackedWidget* searchArea_ = nullptr;
    QFrame* Tela1 = nullptr;
    QFrame* footer_ = nullptr;
    int panelCompany_ = 0, panelSeq_ = 0, panelOrder_ = 0, panelOrderCompany_ = 0;
    bool firstShow_ = true;
};
