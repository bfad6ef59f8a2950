#pragma once
#include "registries/products/product_header.h"
#include "registries/products/product_store.h"
#include "ui/styled_window.h"

#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;
class ProgressStrip;
class RadioGroup;
class SharedQueryModel;

// The product registry, "Cadastro de produtos - 032": products of a represented company with
// their colour list, on the shared query QPro; the mode follows the factory code. Hands the
// product on to its prices (034), colours (035) and sizes (036), and keeps the dated discount
// of a company and factory code in the panel TelDes.
class TRepForDet032 : public StyledWindow {
    Q_OBJECT
    ProductHeader header_; // the company, class and collection fields below are its
public:
    explicit TRepForDet032(QWidget* parent = nullptr);

    // State.
    int Cond = 0; // 0 include, 1 change
    int CodLinPro = 0, CodClaPro = 0, SeqPro = 0;
    int Key2 = 0;
    int CorOri = 0;
    int TipCon = 0;
    QList<int> VCon;
    int ErroGra = 0;
    int JaFez = 0;

    // Fields.
    QLineEdit*& CodigoRep = header_.CodigoRep;
    QLineEdit*& CodCla = header_.CodCla;
    QLineEdit*& Colecao = header_.Colecao;
    QLineEdit* COD_DA_FABRICA = nullptr;
    QLineEdit* UNIDADE = nullptr;
    QLineEdit* COD_BARRA = nullptr;
    QLineEdit* PRECO_VENDA = nullptr;
    QLineEdit* PERCIPI = nullptr;
    QLineEdit* SUBTRI = nullptr;
    QLineEdit* PERCOM = nullptr;
    QLineEdit* EMBALAGEM1 = nullptr;
    QLineEdit* Altura = nullptr;
    QLineEdit* Largura = nullptr;
    QLineEdit* Profundidade = nullptr;
    QLineEdit* Peso = nullptr;
    QPlainTextEdit* MemoCor = nullptr;
    QLineEdit* DESCRICAO = nullptr;
    QPushButton* Grava = nullptr;
    RadioGroup* Ativado = nullptr;
    RadioGroup* LanPorRef = nullptr;
    QCheckBox* AutCor = nullptr;
    QCheckBox* AutPre = nullptr;
    QCheckBox* AutTam = nullptr;
    QPushButton* BitBtn1 = nullptr; // "+ controle"
    QLabel* Sit = nullptr;
    QLabel*& LR = header_.LR;
    QLabel*& LC = header_.LC;
    QTimer* Timer1 = nullptr;

    // List and buttons.
    QTableView* DBGrid1 = nullptr;
    QPushButton* Seleciona = nullptr;
    QPushButton* EliminaPosicionado = nullptr;
    QPushButton* EliminaTodos = nullptr;
    QLabel* Aguarde = nullptr;
    QLabel* MosPro = nullptr;
    ProgressStrip* ActivityIndicator1 = nullptr;
    QPushButton* CadastraClasse = nullptr;
    QPushButton* AssociaCores = nullptr;
    QPushButton* CadastraCores = nullptr;
    QPushButton* AssociaPrecos = nullptr;
    QPushButton* CadastraColecao = nullptr;
    QPushButton* AssociaTamanhos = nullptr;
    QPushButton* Consulta = nullptr;

    // Collection list.
    QWidget* TelaCon = nullptr;
    QListWidget* LBCON = nullptr;

    // Dated discount panel.
    QWidget* TelDes = nullptr;
    QLineEdit* DatLim = nullptr;
    QLineEdit* DesApl = nullptr;
    QPushButton* Gravar = nullptr;
    QPushButton* EliminaDes = nullptr;
    QPushButton* ZeraRecria = nullptr;
    QPushButton* CancelaDes = nullptr;

    // Handlers, public so tests drive the window as a user would.
    void CodigoRepEnter();
    void CheckCompanyCode();
    void CodClaEnter();
    void CheckClassCode();
    void ColecaoEnter();
    void ColecaoExit();
    void ShowCollectionList();
    void PickCollection(bool take);
    void FactoryCodeEnter();
    void ExistenceCheck();
    void DuplicateWarningTick();
    void RefreshProductGrid();
    void LoadProductIntoForm();
    void GravaClick();
    void SelecionaClick();
    void ConsultaClick();
    void AssociaClick(const QString& window);
    void EliminaPosicionadoClick();
    void EliminaTodosClick();
    void OpenDatedDiscount();
    void GravarDesconto();
    void EliminaDesconto();
    void ZeraERecria();
    void CancelaDesconto();

    QStringList colourList() const;
    ProductKey rememberedKey() const { return {CodLinPro, CodClaPro, SeqPro}; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProductFilter filter() const;
    ProductRecord recordFromFields() const;
    void ClearProductFields();
    void ResetProductFields();
    void closeProducts();
    // The company typed in CodigoRep; nothing (after saying so) when none was.
    std::optional<int> typedCompany();
    void remember(const ProductKey& k);
    void setSit(const QString& text);
    void openProductWindow(const QString& window);
    void positionOnRemembered();
    QList<QLineEdit*> numberFields() const;
    QString numberFormat(QLineEdit* f, const QString& text) const;
    void buildFields(QWidget* tela1);
    // Each returns the grid row after its own.
    int buildProductFields(QWidget* tela1, QGridLayout* grid, int row);
    int buildSaveAndSwitches(QWidget* tela1, QGridLayout* grid, int row);
    void buildCollectionList(QWidget* tela1);
    void buildDatedDiscount(QWidget* tela1);
    QWidget* buildProductList();
    QWidget* buildFooter();
    void wireButtons();
    // The dated discount's columns as its fields save them now.
    QVariantMap discountSaves() const;
    void wireKeys();


    SharedQueryModel* model_ = nullptr;
    // The product as LoadProductIntoForm showed it: a change is saved against it.
    LoadedRow loaded_;
    // The dated discount as the panel showed it: its save is merged against it.
    LoadedRow shownDiscount_;
    QList<QWidget*> order_;
};
