#pragma once
#include "registries/customers/customer_debts.h"
#include "registries/customers/debts_model.h"
#include "ui/radio_group.h"

#include <QFrame>

class CustomerPanelHost;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QVBoxLayout;
class TDMTab;

// The debts panel: the customer's instalments (`DebCli`), narrowed by company (`RepDebCli`)
// and situation (`TipoDebCli`), corrected in the grid, with the order cycle of a chosen one.
// The main window's (`TelaDebCli2`) also searches by invoice or order (`Pesquisa`, `TipPes`),
// prints by company ("IMPRIMIR") and deletes an instalment (Ctrl+Del); the customer registry's
// (`TelaDebCli`) fills the registry in place of its fields. Hidden until open().
class CustomerDebtsPanel : public QFrame {
    Q_OBJECT
public:
    // What differs between the main window's panel and the customer registry's.
    struct Layout {
        const char* panel;        // the panel's name
        const char* title;        // the title label's name
        int titlePointSize;       // 0: the window's size
        const char* seller;       // the seller label's name
        QString companyCaption;
        const char* f2;           // the company field's "F2" button
        const char* sair;         // the "SAIR" button
        bool searchPrintAndDelete;
        // The registry's F2: its button says "Registro inexiste!" (and empties the field) when
        // nothing is chosen, and either F2 leaves the focus in the company field.
        bool registryF2;
        // What "Ciclo Pedido" names while its window is missing (empty: it is only disabled).
        QString cicloFunction;
    };
    static const Layout& mainWindow();
    static const Layout& customerRegistry();

    CustomerDebtsPanel(TDMTab& dm, CustomerPanelHost& host, const Layout& layout, QWidget* parent);

    QLabel* Title = nullptr;         // "DEBITO DO CLIENTE - " + name + " / " + CNPJ
    QLabel* Seller = nullptr;        // "Vendedor: " + name
    QLineEdit* RepDebCli = nullptr;  // company code
    QPushButton* F2 = nullptr;
    QLabel* LRDebCli = nullptr;      // company name
    QLineEdit* Pesquisa = nullptr;
    RadioGroup* TipPes = nullptr;     // "Por NF" 0, "Por Pedido" 1
    RadioGroup* TipoDebCli = nullptr; // "Todos" 0, "Os quitados" 1, "Os abertos" 2
    QTableView* DBGridDebCli = nullptr;
    QProgressBar* ActivityIndicator2 = nullptr;
    QPushButton* Executa = nullptr;   // "IMPRIMIR"
    QPushButton* CicloPed = nullptr;  // "Ciclo Pedido"
    QPushButton* Sair = nullptr;      // "SAIR"

    CustomerDebts& debts() { return debts_; }
    DebtsModel* model() const { return model_; }

    // "Deb.cli.(F4)": seller label, title, the panel shown, focus in RepDebCli (whose
    // entering loads the list).
    void open();

    void RepDebCliEnter();
    void RepDebCliExit();
    // A key typed in RepDebCli; true when it is used up (Esc, Enter) or discarded.
    bool RepDebCliKeyPress(int qtKey, const QString& text);
    void PesquisaChange(const QString& text);
    bool PesquisaKeyPress(int qtKey);
    void TipoDebCliClick();
    void DBGridDebCliEnter();
    bool DBGridDebCliKeyPress(int qtKey, Qt::KeyboardModifiers mods);
    void ExecutaClick();
    // The company look-up into RepDebCli ("0" when none is chosen), with the customer list
    // kept where it stood. Nothing right after Esc.
    void F2Click(bool fromButton);
    void SairClick();
    void CicloPedClick();
    // The grid's current instalment deleted after the user confirms.
    void DeleteCurrentRow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHBoxLayout* buildCompanyRow();
    void buildSearchRow(QVBoxLayout* outer);
    void buildGrid(QVBoxLayout* outer);
    void buildButtons(QVBoxLayout* outer);
    int currentCustomerCode();
    void focusRepDebCli();
    void refreshGrid();
    void standOn(int row);

    TDMTab& dm_;
    CustomerPanelHost& host_;
    const Layout& layout_;
    CustomerDebts debts_;
    DebtsModel* model_ = nullptr;
    int Key2 = 0; // last key typed in the panel's fields (Qt key)
};
