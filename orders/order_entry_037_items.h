#pragma once
#include "orders/order_items_entry.h"

#include <QObject>
#include <QPointer>
#include <array>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QWidget;
class TRepForDet037;
class TDMTab;

// The items page of the order window ("Itens do pedido"): the line being typed, the product
// list shown while its code is typed, the order's lines, the action and discount panels and
// the entry switches. The rules are OrderItemEntry's and its helpers'; this holds the widgets.
class OrderItemsPage : public QObject {
    Q_OBJECT
public:
    OrderItemsPage(TRepForDet037& window, TDMTab& dm, QWidget* page, QLineEdit* code);
    // Key and focus handlers, once the window's own conventions are in place.
    void wire();

    // The item grid's columns by company: TamCol1/TamCol2 are the widths "COMPL." and
    // "Vl.Digit." have when the window is activated. A company with a size grid hides
    // "QtdTot."; one without shows it and widens the description and "COMPL.".
    enum ItemColumn { ColDescricao = 2, ColCompl = 3, ColVlDigit = 4, ColQtdTot = 5 };
    int TamCol1 = 0, TamCol2 = 0;
    void rememberDesignedWidths();
    void fitToCompany(bool hasSizeGrid);
    // "GRAVA >> ITENS" for a company without a size grid: "COMPL." at twice its designed
    // width, "Vl.Digit." 100 wider (from the designed widths, so repeated saves do not grow them).
    void widenForNoSizeGrid();

    // item fields
    QLineEdit* COD_DA_FABRICA = nullptr;
    QLineEdit *DesP = nullptr, *CorP = nullptr, *ReferenciaItem = nullptr, *Unidade = nullptr;
    QLineEdit *ValDig = nullptr, *PercIpi = nullptr, *SubTri = nullptr, *Desconto = nullptr, *ValLiqDis = nullptr;
    std::array<QLineEdit*, 15> T{};
    std::array<QPushButton*, 15> TC{};
    QPushButton* GravaItem = nullptr;
    QToolButton *SpeedButton8 = nullptr, *SpeedButton9 = nullptr, *SpeedButton12 = nullptr;
    QPushButton* DesMulAll = nullptr;
    QLabel *LPreco = nullptr, *EmbL = nullptr, *ValLiqUni = nullptr, *ValLiqUniSI = nullptr;
    QLabel *TotPedItem2 = nullptr, *LMosQtd2 = nullptr;
    std::array<QLabel*, 4> UltPed{};
    QTableWidget* DbGridMosraProximo = nullptr;
    QTableWidget* DBGridItem = nullptr;
    QPushButton* DeleteItem = nullptr;
    QPlainTextEdit* ComDes = nullptr;
    QLabel* Image2 = nullptr;
    // page buttons
    QPushButton *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton22 = nullptr;
    QPushButton *SpeedButton31 = nullptr, *SpeedButton21 = nullptr;
    // "ITEM JÁ LANÇADO"
    QFrame* TelaAcao = nullptr;
    std::array<QRadioButton*, 4> RadAcao{};
    QPushButton* ConfAcao = nullptr;
    // multiple discounts
    QFrame* TelaPerMul = nullptr;
    QTableWidget* GridPerMul = nullptr;
    QLineEdit* PerMul = nullptr;
    QPushButton *Button25 = nullptr, *SpeedButton15 = nullptr, *SpeedButton14 = nullptr;
    // entry switches
    QFrame* TelaAjuste = nullptr;
    QCheckBox *Verificar = nullptr, *Limpar = nullptr, *PreAnt = nullptr, *CalDes = nullptr, *St = nullptr;
    QCheckBox *MosTotPed = nullptr, *PorLeitor = nullptr, *Agilizar = nullptr;
    QPushButton *SpeedButton24 = nullptr, *GraAju = nullptr;
    QToolButton *Man = nullptr, *Lei = nullptr;

    // window state of the items page
    int Sai = 999;
    int SaiOnC = 0;
    int ConPerMul = 0;
    int DesMulItem = 0;
    int Alterou = 0;
    int Acao = 0;
    int OutLetP = 0;
    int NaoFazComplemento = 0;
    int LanPorCor = 0;
    int Key2 = 0;
    QString TesPro;
    SizeColumns TA{};
    Money QtdSemTam;
    std::array<int, 15> WT{};
    Money ValMulEmb;
    Money Preco;
    std::optional<ProductRow> product; // QPro's current row for the line
    SizeGrid grid;

    // The line as the fields hold it.
    OrderItemDraft draft() const;

    // handlers
    void COD_DA_FABRICAEnter();
    void COD_DA_FABRICAChange();
    void COD_DA_FABRICAExit();
    void PickProductFromGrid();
    void SpeedButton8Click();
    void DesPEnter();
    void DesPExit();
    void CorPEnter();
    void CorPExit();
    void ReferenciaItemExit();
    void UnidadeEnter();
    void ValDigExit();
    void PercIpiEnter();
    bool CalculateItemValues(bool report);
    void DescontoExit();
    void GravaItemClick();
    void DeleteItemClick();
    void TakeGridRow();
    void ConfAcaoClick();
    void ShowItemDiscountPanel(int desMulItem);
    void Button25Click();
    void SpeedButton15Click();
    void SpeedButton14Click();
    void SpeedButton21Click();
    void GraAjuClick();
    void SpeedButton24Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton22Click();
    void ManClick();
    void LeiClick();
    void sizeCaptionClick(int n);
    void sizeExit(int n);
    void RefreshItemGrid();
    // The size columns of the items list titled with the grid of the row's product.
    void SetItemGridSizeTitles(int row);
    void ShowItem(const OrderLine& line);

    // The product of the line, for the window's colour and reference lists.
    std::optional<ProductKey> productKey() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(QWidget* page);
    QFrame* buildActionPanel(QWidget* page);
    QFrame* buildDiscountPanel(QWidget* page);
    QFrame* buildAdjustPanel(QWidget* page);
    void ClearItemFields();
    void hideSizes();
    void takeProduct(const ProductRow& p, bool setUpSizes);
    void showSearch(const QList<ProductRow>& rows);
    void fillDiscountGrid();
    void showTotals();
    bool barcodeMode() const;
    void focusOutcome(OrderItemOutcome::Focus f);
    int order() const;
    int company() const;
    ProductPick::Filter filter() const;
    QChar par(int position) const;

    TRepForDet037& w_;
    TDMTab& dm_;
    OrderItemEntry entry_;
    ProductPick pick_;
    QList<ProductRow> listed_;
    QList<OrderLine> lines_;
    QList<ItemDiscountRow> chainRows_;
};
