#pragma once
#include "finance/payables/account_chart.h"
#include "finance/payables/financial_entries.h"
#include "ui/styled_window.h"

class CalendarPopup;
class ChequePanel;
class EntryNotesPanel;
class EntryChartPanel;
class EntrySearchPanel;
class PaymentPanel;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class RadioGroup;

// "Lança contas a pagar/receber - 133": a receivable or payable typed with its account, party,
// condition and down payment, stored with its instalments; the entry list, the change and the
// deletion; the panels of the chart, the cheques, the payments, the two searches and the
// customer's note.
class TRepForDet133 : public StyledWindow {
    Q_OBJECT
public:
    explicit TRepForDet133(QWidget* parent = nullptr);
    ~TRepForDet133() override;

    // Header fields.
    QLineEdit *Titulo = nullptr, *CodRed = nullptr, *Codigo = nullptr, *DataLancamento = nullptr, *ValTit = nullptr,
              *ConPag = nullptr, *ValEnt = nullptr, *NumVez = nullptr, *HistoLinFin = nullptr;
    RadioGroup* TipoDebCli = nullptr;
    QLabel *LP = nullptr, *LC = nullptr, *Alterando = nullptr;
    QPushButton *GravaReg = nullptr, *ConPla = nullptr, *ConFor2 = nullptr, *ConCli = nullptr, *ConVen = nullptr,
                *ConForCR = nullptr, *BaixaTit = nullptr, *AlteraReg = nullptr, *EliminaReg = nullptr, *CanAlt = nullptr,
                *DatLan = nullptr, *DatVen = nullptr, *ChamaCalculadora = nullptr, *SpeedButton22 = nullptr;
    QTableView *DBGLINFIN = nullptr, *DBGrid4 = nullptr;

    // The panels.
    EntryChartPanel* TelaCon = nullptr;
    ChequePanel* TelDeb = nullptr;
    PaymentPanel* TelPag = nullptr;
    EntrySearchPanel* TelPes = nullptr;
    EntrySearchPanel* TelPesVcto = nullptr;
    EntryNotesPanel* TelaCliObls = nullptr;
    CalendarPopup* Cal = nullptr;

    // Window state.
    int Altera = 0, LanCod = 0, Tipcon = 0, TipLan = 1, IdLanFinSalva = 0, CodEmp = 0, JaFez = 0;
    QString CodExp;
    // The customer the notes panel serves: the last chosen by F3, shown for a search row, or
    // the main window's.
    int NoteCustomer = 0;

    void GravaRegClick();
    void AlteraRegClick();
    void LoadEntryForChange(int entry);
    // The entry as its fields now show it, with what they save untouched: a change is saved
    // against it.
    void holdLoaded(const QSqlRecord& stored);
    void CanAltClick();
    void EliminaRegClick();
    void BaixaTitClick();
    void SpeedButton22Click();
    void LaunchCalculator();
    // A party look-up of kind 1..4 into the place Tipcon names.
    void PartyLookup(int kind);
    void ShowPartyOfCode();
    void TakeChosenAccount(const AccountChart::Account& a);
    void reloadEntries(int standOn = 0);
    void OpenEntryInstalments(int entry);
    FinancialEntries::Header header() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LoadedRow loaded_;
    void dockLeft(QWidget* panel);
    void clearForNew();
    QString partyName(int kind, int code);
    void accountExit();
    QWidget* Tela1 = nullptr;
    QStandardItemModel *entries_ = nullptr, *instalments_ = nullptr;
    int lastKey_ = 0;
    int codExpAccount_ = 0; // the account (CODRED) whose expanded code CodExp holds
};
