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
class ProductCollectionPanel032;
class ProductDiscountPanel032;
class ProductFooter032;
class ProductListPanel032;
class ProgressStrip;
class RadioGroup;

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

    // From here on the panels' controls, by the names the panels give them.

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
    // One of the product's own line fields: digits take a decimal comma, the others are upper case.
    struct ProductField {
        QLineEdit* TRepForDet032::*edit;
        QString name;
        int length;
        bool digits;
        QString caption;
    };
    void offerPanelControls();
    void wireButtons();
    void wireKeys();

    // The product as LoadProductIntoForm showed it: a change is saved against it.
    LoadedRow loaded_;
    QList<QWidget*> order_;
    ProductCollectionPanel032* collections_ = nullptr;
    ProductDiscountPanel032* discount_ = nullptr;
    ProductListPanel032* list_ = nullptr;
    ProductFooter032* footer_ = nullptr;
};
