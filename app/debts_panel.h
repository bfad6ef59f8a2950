#pragma once
#include "registries/customers/customer_debts.h"
#include "registries/customers/debts_model.h"
#include "ui/radio_group.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QSqlRecord>
#include <vector>

class CustomerPanelHost;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class SharedQuery;
class TDMTab;
struct Session;


// The debts panel `TelaDebCli2` over the customer list: the current customer's instalments,
// narrowed by company (`RepDebCli`), situation (`TipoDebCli`) or a search by invoice / order
// (`Pesquisa`, `TipPes`), corrected in the grid and printed by company ("IMPRIMIR").
// The main window creates it as a child of its page control and calls open() for
// "Deb.cli.(F4)"; the panel calls host.panelClosed(false) when it closes.
class DebtsPanel : public QFrame {
    Q_OBJECT
public:
    DebtsPanel(TDMTab& dm, Session& s, CustomerPanelHost& host, QWidget* parent = nullptr);

    QLabel* Label32 = nullptr;      // "DEBITO DO CLIENTE - " + name + " / " + CNPJ
    QLabel* Lv = nullptr;           // "Vendedor: " + name
    QLineEdit* RepDebCli = nullptr; // company code
    QLabel* LRDebCli = nullptr;     // company name
    QPushButton* SpeedButton13 = nullptr; // "F2"
    QLineEdit* Pesquisa = nullptr;
    RadioGroup* TipPes = nullptr;      // "Por NF" 0, "Por Pedido" 1
    RadioGroup* TipoDebCli = nullptr;  // "Todos" 0, "Os quitados" 1, "Os abertos" 2
    QTableView* DBGridDebCli = nullptr;
    QProgressBar* ActivityIndicator2 = nullptr;
    QPushButton* Executa = nullptr;       // "IMPRIMIR"
    QPushButton* CicloPed = nullptr;      // "Ciclo Pedido"
    QPushButton* SpeedButton14 = nullptr; // "SAIR"

    int Key2 = 0; // last key typed in the panel's fields (Qt key)

    CustomerDebts& debts() { return debts_; }
    DebtsModel* model() const { return model_; }

    // "Deb.cli.(F4)": seller label, title, shown at the parent's top left, focus in RepDebCli
    // (whose entering loads the list).
    void open();

    void RepDebCliEnter();
    void RepDebCliExit();
    // A key typed in RepDebCli; true when it is used up (Esc) or discarded.
    bool RepDebCliKeyPress(int qtKey, const QString& text);
    void RepDebCliKeyDown(int qtKey);
    void PesquisaChange(const QString& text);
    void PesquisaEnter();
    void PesquisaExit();
    bool PesquisaKeyPress(int qtKey);
    void TipoDebCliClick();
    void DBGridDebCliEnter();
    void DBGridDebCliExit();
    bool DBGridDebCliKeyPress(int qtKey, Qt::KeyboardModifiers mods);
    void ExecutaClick();
    void SpeedButton13Click(); // "F2"
    void SpeedButton14Click(); // "SAIR"
    void CicloPedClick();
    // The grid's current instalment deleted after the user confirms.
    void DeleteCurrentRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int currentCustomerCode();
    void loadEntryList();
    void focusRepDebCli();
    void refreshGrid();
    void standOn(int row);

    TDMTab& dm_;
    Session& s_;
    CustomerPanelHost& host_;
    CustomerDebts debts_;
    DebtsModel* model_ = nullptr;
};
