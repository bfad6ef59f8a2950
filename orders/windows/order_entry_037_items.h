#pragma once
#include "orders/service/order_items_colour_list.h"
#include "orders/service/order_items_entry.h"

#include <QObject>
#include <QPointer>
#include <QHash>
#include <array>
#include <functional>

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

// The window's key preview of "ITEM JÁ LANÇADO": while the panel is open a key typed anywhere
// else in the window goes to its "Confirma", once; keys inside the panel are the panel's own.
class ItemActionKeyPreview : public QObject {
public:
    ItemActionKeyPreview(QWidget* window, QFrame* panel, QPushButton* confirm);
    // Keys handed to "Confirma" so far.
    int forwarded() const { return forwarded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QFrame* panel_;
    QPushButton* confirm_;
    bool forwarding_ = false;
    int forwarded_ = 0;
};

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
    // the quick-entry panels' buttons: "MAIS VENDIDOS", "LANÇAMENTOS", "PREÇO GRUPO", "DO EXCEL"
    QPushButton *SpeedButton69 = nullptr, *SpeedButton88 = nullptr, *SpeedButton83 = nullptr, *SpeedButton43 = nullptr;
    // colours of the product under the product list's cursor
    QFrame* TelAss = nullptr;
    QTableWidget* DBGrCorPro = nullptr;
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
    int NaoFazPag = 0; // 1 while the colour list is open: the page buttons refuse
    int CanCor = 0;    // 1 when the colour list was cancelled
    int AplDes = 0;    // 9 when the dated rule put a discount into the line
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
    // The size titles of the grid row's product. `quiet`: a row the page selects itself (the
    // list just read) says nothing when its product cannot be found; nor does a line stored
    // without a product check or without a code.
    void SetItemGridSizeTitles(int row, bool quiet = false);
    void ShowItem(const OrderLine& line);

    // The product of the line, for the window's colour and reference lists.
    std::optional<ProductKey> productKey() const;

    // Panels built beside this page open through handlers set here, under the object name of
    // the page button that opens them ("SpeedButton69", "SpeedButton88", "SpeedButton83",
    // "SpeedButton43", "SpeedButton31"): the button stays disabled until its handler is set.
    // The page itself opens "TelLanCor" (the colour list of a LanPorRef 2 or 3 product, over
    // colourList()) and "TelDes" (the dated rule's warning, over datedStep()); "GRAVA" hands the
    // colour lines of a LanPorRef 3 product to "PostColourListItems" and, after each stored
    // item, runs "ContinueListImport"; entering the code field runs "TelaLanTam".
    void setPanelHandler(const QString& buttonObjectName, std::function<void()> handler);
    bool hasPanelHandler(const QString& name) const { return panels_.contains(name); }

    // What a panel reads of the order and the line being typed.
    int orderNumber() const { return order(); }
    int companyCode() const { return company(); }
    int customerCode() const;
    const std::optional<ProductRow>& currentProduct() const { return product; }
    QString productCode() const;
    QString colourText() const;
    ColourList& colourList() { return colours_; }
    const DatedDiscountStep& datedStep() const { return dated_; }
    // After a panel stored lines itself: the items list read again and the order calculated
    // as after "GRAVA".
    void reloadItemsAfterExternalAdd();
    TRepForDet037& window() const { return w_; }
    // The page widget the side panels float on.
    QWidget* pageWidget() const { return COD_DA_FABRICA->parentWidget(); }
    // A list import hands a product over: its code in the code field (the field's own search
    // and checks skipped) and the product in the item fields; the focus to the first size, or
    // to the description for a product entered through its colour list. An empty code (the
    // product no longer exists) leaves the code field empty and focused.
    void enterListProduct(const QString& code);
    // The colour list closed: the page buttons work again; "Cancela" sends the user back to
    // the code field, mode 2 (stored by the list) too, mode 3 goes on to the typed value.
    void colourListClosed(bool cancelled);
    // A side panel closed: the code field takes the focus (emptied when `empty`).
    void backToCode(bool empty);

    // LoadProductColours: the list filled and its panel opened; false when the product is not
    // entered through a list or no list panel is there (the line is then typed as any other).
    bool LoadProductColours();
    // ApplyDatedProductDiscount.
    void ApplyDatedProductDiscount();
    // FilterProductColours: the colour grid follows the product list's current row.
    void FilterProductColours();
    // ShowProductColourLookup ("F2" of the colour).
    void ShowProductColourLookup();
    void ValDigEnter();
    void ComDesExit();
    void SpeedButton83Click();
    // The key preview of the action panel (installed by wire()).
    const ItemActionKeyPreview* actionKeyPreview() const { return keyPreview_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(QWidget* page);
    QFrame* buildActionPanel(QWidget* page);
    QFrame* buildDiscountPanel(QWidget* page);
    QFrame* buildAdjustPanel(QWidget* page);
    void ClearItemFields();
    void runPanel(const QString& name);
    bool refusedWhileListOpen();
    void referenceStep();
    void afterLinesChanged();
    void hideProductList();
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
    bool refreshingGrid_ = false; // RefreshItemGrid selects the last row
    QList<ItemDiscountRow> chainRows_;
    QHash<QString, std::function<void()>> panels_;
    ColourList colours_;
    DatedDiscountStep dated_;
    bool stopScroll_ = false;
    ItemActionKeyPreview* keyPreview_ = nullptr;
};
