#pragma once
#include "registries/company_reference_panel.h"
#include "registries/company_store.h"
#include "ui/registry_window.h"

#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ProgressStrip;
class SharedQueryModel;

// The represented companies, "Cadastro de representadas - 022": the REPRES record on seven
// tabs with its logo, print layout, address variant, order numbering, price references and
// contacts, and beside it the company's option string. "EXCLUIR" deletes the company with
// everything tied to it after a question.
class TRepForDet022 : public RegistryWindow {
    Q_OBJECT
public:
    explicit TRepForDet022(QWidget* parent = nullptr);

    int Carregou = 0; // 1 = a new logo was chosen since the code field was entered
    int FazMou = 0;   // 9 = the next entry of the code field keeps the record

    QTabWidget* Tela1Tabs = nullptr;
    // Dados
    QLineEdit *Nome, *NomeFantasia, *Email, *Site, *Ie, *CNPJ, *Endereco, *Bairro, *Cidade, *Uf, *Cep;
    QLabel* Logo = nullptr;
    QButtonGroup* SitCab = nullptr;
    QCheckBox* Estado = nullptr;
    // Dados complementares
    QLineEdit *NrRepresentada, *TipCar, *NumEmp, *TabPreVig, *DirEmail, *PedSeqCpo, *DirFig, *CodVen, *TabEnv;
    QLabel* LV = nullptr;
    QPushButton *CodVenF2 = nullptr, *TabEnvF2 = nullptr;
    QWidget* TelaCon = nullptr;
    QTableView* GridCon = nullptr;
    ProgressStrip* Progresso = nullptr;
    // Configurações objetivas
    QButtonGroup* Cp1 = nullptr;
    QHash<CompanyOption, QCheckBox*> OptionBoxes;
    QCheckBox *TipEnd, *CasaDecimal, *ConCli, *Item, *PedSeq, *PedBlo, *PedRep, *ProEnt;
    QButtonGroup *ConPro = nullptr, *ConRef = nullptr, *TipoLancamento = nullptr;
    // Observações
    QPlainTextEdit *Observacao = nullptr, *ObservacaoOrc = nullptr;
    QCheckBox *ObsPed, *ObsOrc;
    // Tipo relatório - IPI - Outros
    QComboBox* TipoRel = nullptr;
    QCheckBox *Ipi, *IpiIncide;
    QLineEdit* PercIpi = nullptr;
    // Comissão
    QLineEdit *PercentualComissao, *PerComFat, *DiaDoMes;
    QCheckBox *PagCom, *ComIpi;
    // Contatos
    QTableView* GridContatos = nullptr;
    QPushButton *Cadastra = nullptr, *AcessaDados = nullptr;
    QList<QPushButton*> GravaTabs; // "GRAVA" of tabs 1 to 5

    CompanyStore& companies() { return companies_; }

    // The record and the boxes from the screen, and back.
    CompanyRecord recordFromFields() const;
    void showRecord(const CompanyRecord& r);
    void showOptions(const CompanyOptions& o);
    // The option boxes applied to a stored string (the registry's positions only).
    void applyOptions(CompanyOptions& o) const;

    void GravaTab(int tab);
    void ChooseLogo(const QString& file);
    bool CodVenExit(); // false: an unknown seller, reported
    void ChooseSeller();
    void BuildReferenceList();
    void TakeReference(bool take);
    void LoadContacts();
    void NextTab();

protected:
    void ClearEntryFields() override;
    void LoadRowIntoFields() override;
    bool CheckFieldsBeforeSave() override;
    QVariantMap FieldValues() override;
    int SaveRecord(int cod, const QVariantMap& values) override;
    void DeleteRecord(int code) override;
    void PrepareLookup(QWidget* lookup) override;
    QWidget* FirstDataField() const override { return Nome; }
    void FirstActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit(const char* name, int maxLength, int caseMode = 1);
    void setEscMap();
    // The tab holding `target` shown and `target` focused.
    void showTab(QWidget* target);
    QHash<QObject*, QWidget*> escBack_; // Esc to a field of another tab
    CompanyStore companies_;
    SharedQueryModel* contactsModel_ = nullptr;
    CompanyReferencePanel refs_;
    std::optional<QByteArray> logo_;
    int currentTab_ = 0;
};
