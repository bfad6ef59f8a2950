#pragma once
#include "finance/payables/account_chart.h"
#include "finance/payables/entry_rows.h"
#include "ui/row_merge.h"

#include <map>
#include <QWidget>

class CalendarPopup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class RadioGroup;
class PeriodFields;

// The panels of the financial entry window, each a widget of its own that talks to the window
// by signals. They work on the main database through the payables classes; none reads the
// window's fields.

// "Plano de contas financeiro": the accounts of one type, or of both by code.
class EntryChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit EntryChartPanel(QWidget* parent);
    QTableView* DBGrid2 = nullptr;
    RadioGroup* TipoConsulta = nullptr;
    QPushButton *SpeedButton8 = nullptr, *SpeedButton9 = nullptr; // "Seleciona", "Retorna"
    void openFor(int tipo);
    // Every account of both types, by reduced code.
    void openAll();
    const QList<AccountChart::Account>& accounts() const { return accounts_; }
    void choose();
signals:
    void chosen(const AccountChart::Account& account);
    void back(bool escaped);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void show(const QList<AccountChart::Account>& accounts);
    QStandardItemModel* model_ = nullptr;
    QList<AccountChart::Account> accounts_;
};

// "Baixa de títulos": the open instalments of an entry and the open cheques of the current one.
class PaymentPanel : public QWidget {
    Q_OBJECT
public:
    explicit PaymentPanel(QWidget* parent);
    QTableView *DBGridItemPag = nullptr, *DBGridChePag = nullptr;
    QLineEdit *DatPag = nullptr, *ValPag = nullptr, *Historico = nullptr;
    QPushButton *BitBtn1 = nullptr, *Image4 = nullptr, *SpeedButton7 = nullptr;
    int entry() const { return entry_; }
    int Baixa = 0; // 1 the instalment, 2 the cheque
    // Opens on the entry unless it is settled (the message, false).
    bool openFor(int entry);
    void chooseInstalment();
    void chooseCheque();
    void BitBtn1Click();
    void close();
signals:
    void closed(int entry);

private:
    void loadInstalments();
    void loadCheques();
    int currentId(QTableView* grid) const;
    QStandardItemModel *items_ = nullptr, *cheques_ = nullptr;
    // each instalment as the grid shows it (by its number), with what its cells save untouched
    std::map<int, LoadedRow> shownInstalments_, shownCheques_;
    int entry_ = 0;
};

// The cheques of the instalments of an entry, its blank instalments and grid edits.
class ChequePanel : public QWidget {
    Q_OBJECT
public:
    explicit ChequePanel(QWidget* parent);
    QTableView *DBGridItem = nullptr, *DBGrid1 = nullptr;
    QLabel* ValTotL = nullptr;
    QLineEdit *Banco = nullptr, *Agencia = nullptr, *Conta = nullptr, *Cheque = nullptr, *ValChe = nullptr,
              *DatVenChe = nullptr, *ObsChe = nullptr;
    QPushButton *GravaCheque = nullptr, *EliRegItem = nullptr, *EliRegChe = nullptr, *SpeedButton21 = nullptr,
                *NovaParcela = nullptr, *Image3 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr;
    // "Tira os pontos para altaração": the values without thousands points, ready to be typed over.
    void SpeedButton4Click();
    int entry() const { return entry_; }
    bool isOpen() const { return entry_ != 0; }
    // An entry opened for change that has no instalment left gets a blank one.
    bool blankWhenEmpty = false;
    void openFor(int entry, const QString& partyName);
    void GravaChequeClick();
    void AddBlankInstalment();
    void EliRegItemClick();
    void EliRegCheClick();
    // Reconciles the entry and hides the panel; nothing the second time.
    void close();
signals:
    void closed(int entry);

private:
    void loadInstalments();
    void loadCheques();
    void itemEdited(class QStandardItem* item);
    void chequeEdited(class QStandardItem* item);
    int currentInstalment() const;
    QStandardItemModel *items_ = nullptr, *cheques_ = nullptr;
    // each instalment as the grid shows it (by its number), with what its cells save untouched
    std::map<int, LoadedRow> shownInstalments_, shownCheques_;
    int entry_ = 0;
    QString party_;
    bool loading_ = false;
};

// The two searches: by entry date (entries) and by due date (instalments and cheques).
class EntrySearchPanel : public QWidget {
    Q_OBJECT
public:
    EntrySearchPanel(bool byDueDate, QWidget* parent);
    bool byDueDate() const { return byDueDate_; }
    QLineEdit* CodPes = nullptr;
    QLabel* LCPes = nullptr;
    PeriodFields* Period = nullptr;
    RadioGroup *TipLanCon = nullptr, *Op = nullptr;
    QPushButton *Pesq = nullptr, *Alterar = nullptr, *Elimina = nullptr, *Efetiva = nullptr, *Image2 = nullptr;
    QTableView* Grid = nullptr;
    int LanCod = 0;                     // party kind of the code field
    void setParty(int kind, int code, const QString& name);
    void PesqClick();
    // The entry of the selected row; 0 when none.
    int currentEntry() const;
    // The customer of the selected row (entry-date results), 0 when it has none.
    int currentCustomer() const;
    const QList<EntryRows::Entry>& entries() const { return entries_; }
    const QList<EntryRows::Line>& lines() const { return lines_; }
signals:
    void change(int entry);
    void removed();
    void pay(int entry);
    void closed();
    void lookup(int key);
    // The code field left (not by Esc) with a code other than "0".
    void codeLeft();
    void rowShown();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool byDueDate_;
    int lastKey_ = 0;
    QStandardItemModel* model_ = nullptr;
    QList<EntryRows::Entry> entries_;
    QList<EntryRows::Line> lines_;
};

// The note of a customer (CLIOBS, company 1) and its two switches.
class EntryNotesPanel : public QWidget {
    Q_OBJECT
public:
    explicit EntryNotesPanel(QWidget* parent);
    QLabel* Label12 = nullptr;
    QPlainTextEdit* CliObs = nullptr;
    QCheckBox *Apresenta = nullptr, *Trans = nullptr;
    QPushButton *GraCliObs = nullptr, *DelCliObs = nullptr, *CanCliObs = nullptr;
    int customer() const { return customer_; }
    void openFor(int customer, const QString& name, const QString& cgc);
    void GraCliObsClick();
    void DelCliObsClick();
signals:
    void closed();

private:
    int customer_ = 0;
};
