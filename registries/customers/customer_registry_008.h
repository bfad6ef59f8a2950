#pragma once
#include "registries/customers/customer_panel_host.h"
#include "registries/customers/customer_registry_rules.h"
#include "registries/customers/customer_store.h"
#include "ui/registry_window.h"

#include <QMap>

class CalendarPopup;
class CustomerDebtsPanel;
class CustomerNotesPanel;
class CustomerSegmentsPanel;
class CustomerComplementPages;
class CustomerPostalPanel;
class CustomerSubRecordPages;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class RadioGroup;
class QLineEdit;
class QScrollArea;
class QTabWidget;

// "Cadastro de clientes - 008": one customer in one window. The code field loads by select (an
// unknown code may be registered under it); the document field steps its mode with F2, is
// checked on leaving and warns of a document another customer already has. Every statement
// goes through the stores; a save re-reads only this window's queries.
class TRepForDet008 : public RegistryWindow, public CustomerPanelHost {
    Q_OBJECT
    // What the callers set before showing (the code field decides which customer is shown).
    Q_PROPERTY(int Cod MEMBER Cod)
    Q_PROPERTY(int CodCliTra MEMBER CodCliTra)
    Q_PROPERTY(int CodCliTra2 MEMBER CodCliTra2)
    Q_PROPERTY(QString Edit1 READ edit1Text WRITE setEdit1Text)
public:
    static RegistryDescriptor Descriptor();
    explicit TRepForDet008(QWidget* parent = nullptr);

    int CodCliTra = 0, CodCliTra2 = 0;
    // The notes and debts panels' customer, the note's company, and 1 once the debts grid has
    // had the focus.
    int CodCli = 0, CodRep = 0, CicloOk = 0;
    QString edit1Text() const;
    void setEdit1Text(const QString& code);

    // The main panel's fields keyed by CLIENTE column name (Nome, CGC, Telefone, ...).
    QLineEdit* field(const QString& column) const { return edits_.value(column); }
    int CadOk = 0;              // 1 when the user agreed to register under an unknown code
    int ErrCgc = 0;             // 1 after a failed code or date check of the main panel
    QLineEdit* Cgc = nullptr;   // the document field
    QLabel* Label8 = nullptr;   // what the document field holds and "F2 muda form."
    QTabWidget* Pages = nullptr; // PageControl1: the three addresses
    QLineEdit* NotFiscEletTela1 = nullptr;
    RadioGroup* SitCli = nullptr;
    QLabel *LV = nullptr, *LT = nullptr, *LG = nullptr, *LR = nullptr;
    QPushButton *BotVen = nullptr, *BotTra = nullptr, *BotGru = nullptr, *BotReg = nullptr;
    QPushButton* BotDataCadastro = nullptr;
    QPushButton* SpeedButton29 = nullptr; // "F4": the CNPJ web look-up
    QPushButton* SpeedButton24 = nullptr; // F2 beside the street: the postal-code search
    QPushButton *SpeedButton11 = nullptr, *SpeedButton13 = nullptr, *SpeedButton14 = nullptr; // cities
    CalendarPopup* Cal = nullptr; // DataCadastro (1) and the partner's DatNasc (2)

    // The side menu, shown when the name field is entered with a customer loaded.
    QWidget* AssocSegmento = nullptr;
    QPushButton *Configura = nullptr, *Contatos = nullptr, *FicTec = nullptr, *TelOlb = nullptr, *Segmento = nullptr;
    // Footer.
    QPushButton *DebCli = nullptr, *Pedidos = nullptr, *ElimTodos = nullptr, *AssociaCodigos = nullptr;

    CustomerSubRecordPages* Tela3 = nullptr;   // banks, references, partners, sheet, NF-e
    CustomerComplementPages* Tela2 = nullptr;  // complement and contacts
    CustomerSegmentsPanel* TelaSegmento = nullptr;
    CustomerNotesPanel* TelaCliObls = nullptr;
    CustomerDebtsPanel* TelaDebCli = nullptr;

    // Leaving the code field: a known code loads; an unknown one shows "Código Não existe!" and
    // asks "Desja Cadastrar com este número?" (Yes keeps it for an include under it).
    void Edit1Exit();
    // "Grava" of the main panel: the save, then the stored customer shown again.
    void GraCli1Click();
    // "Deleta": the customer shown, with the questions of the deletion.
    void DeletaClick();
    void ElimTodosClick();

    // The four codes: leaving the field checks it, F2 opens its look-up.
    QLineEdit* codeField(CustomerRegistryRules::CodeKind kind) const;
    QLabel* codeLabel(CustomerRegistryRules::CodeKind kind) const;
    bool CodeExit(CustomerRegistryRules::CodeKind kind);
    void CodeLookup(CustomerRegistryRules::CodeKind kind, bool fromButton);
    // The region look-up 011 (QuemChamou 8), its choice into CodigoRegiao ("0" when none).
    void PickRegion();
    // Entering Ie: DataCadastro must hold a date ("Data Inválida!").
    bool IeEnter();
    void DataCadastroEnter();
    // F2 in a city field (Cidade, CidadeCob, CidadeEnt): the city look-up's Nome and Estado;
    // the establishment's also takes the city's region.
    void CityLookup(const QString& cityColumn);

    // F2 on the document field: the next mode, stored in Parrametro row 1.
    void StepDocumentMode();
    // Leaving the document field: one "Cnpj/Cpf inválido" for a document the mode refuses,
    // then the duplicate warning (a warning only).
    void CgcExit();
    // The other customer with this document ("" when none); zero documents are never duplicates.
    QString DuplicateOf(const QString& document) const;

    // "Copia para todos": billing and delivery take the establishment's address.
    void CopiaTodosClick();

    // The postal-code panel (F2 in Rua).
    QFrame* TelaCep = nullptr;
    QComboBox* UFQuib = nullptr;
    QLineEdit* EditCep = nullptr;
    QLineEdit* EditLogradouro = nullptr;
    QTableView* GridCep = nullptr;
    QPushButton* Transfere = nullptr;
    // From Rua (F2) with the focus on the state; from its button at the code field, on EditCep.
    void ShowPostalCodes(bool atCodeField = false);
    void EditCepExit();
    void EditLogradouroExit();
    // Writes QCEP's current row into the three addresses and hides the panel; `announce` is the
    // grid's Enter, which says so.
    void TransferPostalCode(bool announce = false);

    // Side menu and panels.
    void ShowSubRecordPages();   // "Banco/sóc.s/etc"
    void ShowComplementPages();  // "Comp./contatos"
    void BackToMainPanel();      // a click on a page's picture, Esc in its first field
    void ShowSegments();         // "Assoc.segmento"
    void ShowNotes();            // "Obs.cliente"
    void ShowDebts();            // "Deb.cli.(F4)"
    void FicTecClick();          // "Ficha tecnica"
    void PedidosClick();         // "Pedidos"
    void NomeEnter();

    // The window's customer: the code shown (0 when none).
    int customerCode() const { return Cod; }
    // The panels' customer, the current row of QCli.
    PanelCustomer shownCustomer() override;
    CustomerPanelFields panelFields() override { return {CodCli, CodRep, CicloOk}; }
    void panelClosed(bool toGroupGrid) override;
    WindowRegistry& registry() override;
    // The memos, switches and site of the complement page take part in the save.
    CustomerStore& customerStore() { return store_; }

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void DeleteRecord(int code) override;
    void FirstActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // F4 anywhere but the document field: the debts panel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The document fields in the form of `mode` ("1", "2", "3"), with its caption.
    void applyMode(QChar mode);
    QLineEdit* addEdit(QFormLayout* form, const QString& column, const QString& label, int maxLength,
                       bool lower = false);
    QLineEdit* addCodeEdit(QFormLayout* form, CustomerRegistryRules::CodeKind kind, const QString& column,
                           const QString& label, const char* nameName, QLabel*& name, QPushButton*& f2);
    QPushButton* addButtonRow(QFormLayout* form, const char* name, const QString& caption, std::function<void()> click);
    void buildMainFields(QFormLayout* main);
    void buildAddressPages(QFormLayout* main);
    void buildSideMenu();
    void buildPanels();
    void buildFooter();
    void wireKeys();
    void buildPostalPanel();
    void updateWindowButtons();
    void loadSubRecords();
    bool leaveAddressField(QObject* watched, int key);
    // Leaving the last field of an address tab (not by Esc): the next tab, or "Grava".
    bool leaveTabEnd(QObject* watched);

    CustomerStore store_;
    CustomerPostalPanel* cep_ = nullptr;
    QMap<QString, QLineEdit*> edits_;
    QMap<QObject*, CustomerRegistryRules::CodeKind> codeFields_;
    QChar mode_ = u'0';
    QWidget* mainColumn_ = nullptr;
    QMap<QString, QString> loadedKeep_;
};
