#pragma once
#include "orders/service/order_items_colour_list.h"
#include "orders/calc/order_calculator.h"
#include "orders/service/order_calculate.h"
#include "orders/service/order_items_entry.h"
#include "orders/windows/order_entry_037_items_panels.h"
#include "registries/option_string.h"

#include <QWidget>

#include <QObject>
#include <QPointer>
#include <QHash>
#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QTableWidget;
struct OrderChoiceOutcome;
class QVBoxLayout;
class DbError;
class ItemActionKeyPreview;
struct OrderItemsPageControls;
class ParString;
class TDMTab;

// What the items page reads of the order it works on: the header's fields and the window's
// switches as they stand when it asks.
struct ItemsOrderView {
    int number = 0;      // Pedido
    int company = 0;     // CodigoFornecedor
    bool companyTyped = false;
    int customer = 0;    // CodCli
    QString collection;  // Colecao as the box shows it ("" or ".." = none)
    QString reference;   // Referencia: the price table of new items
    bool multiples = false; // MulEmb: the company sells in package multiples
    CompanyOptions options; // ParEmp
    QString par;            // Par, the agency record's switches
    bool si = false, sb = false, incItens = false;
    bool noPolicy = false; // "Não incide a política de vendas em valores"
    int cond = 0;          // the header's state (OrderEntryState::Cond)
    bool headerStored = false;
};

// The shell the items page sits in, as the page needs it: what it reads of the order and the
// few steps only the shell can take. Notifications go the other way as the page's signals.
class OrderItemsHost {
public:
    virtual ~OrderItemsHost() = default;
    virtual ItemsOrderView itemsOrder() const = 0;
    // CalculateOrder on the order shown; false when it did not run (said).
    virtual bool calculateOrder(CalcMode mode) = 0;
    // The shell's choice panel (colours, references) is open / closes.
    virtual bool choiceListOpen() const = 0;
    virtual void closeChoiceList() = 0;
    // The agency record's switches read again (the shell keeps its copy); WriteParameterString.
    virtual QString reloadParameters() = 0;
    virtual void writeParameters(const std::function<void(ParString&)>& change) = 0;
};

// The items page of the order window ("Itens do pedido"): the line being typed, the product
// list shown while its code is typed, the order's lines, the action and discount panels and
// the entry switches. The rules are OrderItemEntry's, SaveOrderLine's and their helpers'; the
// page owns its controls and talks to the shell through OrderItemsHost and its signals. The
// size grid, the product list, the lines list, the buttons and the panels are classes of their
// own (order_entry_037_items_*.h) that the page builds and wires; its handlers of the line's
// save, the multiple discounts, the stored lines and the quick-entry lists stand in files of
// their own.
class OrderItemsPage : public QWidget {
    Q_OBJECT
public:
    // The shell's fields the page sends the focus to.
    enum class ShellField { OrderNumber, Notes };
    Q_ENUM(ShellField)

    // The page types the lines of one kind of document (an order unless told).
    explicit OrderItemsPage(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order(),
                            QWidget* parent = nullptr);
    const SalesDocumentKind& kind() const { return kind_; }
    ~OrderItemsPage() override;
    void setHost(OrderItemsHost* host) { host_ = host; }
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
    // "Não calcula (para agilizar no cód.barra)": the order's calculation waits.
    bool skipsCalculation() const;
    // The window's first activation: the entry switches the kind reads then, from the agency
    // record's string `par`.
    void takeEntrySwitches(const QString& par);

    // The code field, for the shell's own focus steps (it marks the order in use on entry).
    QLineEdit* codeField() const;
    // The product list narrowed as typed (DbGridMosraProximo).
    QTableWidget* productList() const;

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

    // The product of the line, for the window's colour and reference lists.
    std::optional<ProductKey> productKey() const;
    // The choice panel's outcome where it names the line's colour or reference: written and
    // focused there.
    void takeChoice(const OrderChoiceOutcome& o);

    // What a panel reads of the order and the line being typed.
    ItemsOrderView orderView() const;
    int orderNumber() const { return order(); }
    int companyCode() const { return company(); }
    int customerCode() const;
    const std::optional<ProductRow>& currentProduct() const { return product; }
    QString productCode() const;
    QString colourText() const;
    ColourList& colourList() { return colours_; }
    const DatedDiscountStep& datedStep() const { return dated_; }
    // The page widget the side panels float on.
    QWidget* pageWidget() { return this; }
    // Keys the action panel's key preview (installed by wire()) has handed to its "Confirma".
    int keysForwardedToAction() const;
    // Whether a panel listens to one of the signals below (a page button whose signal nobody
    // listens to stays disabled).
    bool isListened(const QMetaMethod& signal) const { return isSignalConnected(signal); }

    // The size columns of the items list titled with the grid of the row's product.
    // `quiet`: a row the page selects itself (the list just read) says nothing when its
    // product cannot be found; nor does a line stored without a product check or without a code.
    void SetItemGridSizeTitles(int row, bool quiet = false);
    void ShowItem(const OrderLine& line);
    bool CalculateItemValues(bool report);
    // A figure of the line that does not read: said and focused when `say`; true when so.
    bool figureUnread(bool say);

public slots:
    // handlers
    void COD_DA_FABRICAEnter();
    void COD_DA_FABRICAChange();
    void COD_DA_FABRICAExit();
    void PickProductFromGrid();
    void SpeedButton8Click(); // OpenProductLookup
    void DesPEnter();
    void DesPExit();
    void CorPEnter();
    void CorPExit();
    void ReferenciaItemExit();
    void UnidadeEnter();
    void ValDigEnter();
    void ValDigExit();
    void PercIpiEnter();
    void DescontoEnter();
    void DescontoExit();
    void ComDesExit();
    void GravaItemClick();
    void DeleteItemClick();
    void TakeGridRow();
    void ConfAcaoClick();
    // ShowItemActionPanel: the product is already in the order.
    void ShowItemActionPanel();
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
    void SpeedButton83Click();
    void ManClick();
    void LeiClick();
    void sizeCaptionClick(int n);
    void sizeExit(int n);
    void RefreshItemGrid();
    // LoadProductColours: the list filled and its panel opened; false when the product is not
    // entered through a list or no list panel listens (the line is then typed as any other).
    bool LoadProductColours();
    void ApplyDatedProductDiscount();
    // FilterProductColours: the colour grid follows the product list's current row.
    void FilterProductColours();
    // ShowReferenceLookup ("F2" of the item's reference): the shell's list of kind 7; a kind
    // whose list is the product's own says so without a product.
    void ShowReferenceLookup();
    // ShowProductColourLookup ("F2" of the colour).
    void ShowProductColourLookup();

    // After a panel stored lines itself: the items list read again and the order calculated
    // as after "GRAVA".
    void reloadItemsAfterExternalAdd();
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
    // A group price was chosen: the typed value becomes it and the description takes the focus.
    void takeGroupPrice(const QString& valDig);
    // A panel stored lines: the order calculated silently and the list shown again. True when
    // the calculation ran.
    bool calculateAfterPanel();
    void focusCode();
    void focusDescription();
    void focusReference();

signals:
    // The quick-entry panels: "MAIS VENDIDOS", "LANÇAMENTOS", "PREÇO GRUPO" (a product typed),
    // "DO EXCEL", "IMP. NF XML". Each button is enabled while its signal is listened to.
    void rankingRequested();
    void launchesRequested();
    void groupPricesRequested();
    void excelImportRequested();
    void invoiceImportRequested();
    // The colour list (TelLanCor) of a LanPorRef 2 or 3 product, over colourList().
    void colourListRequested();
    // "GRAVA" of a LanPorRef 3 product: one line per colour with a quantity, stored by the list.
    void colourListPostRequested();
    // After each stored item: the list import that waits goes on.
    void listImportContinued();
    // Entering the code field (the import strip hides once nothing is left).
    void codeEntered();
    // The dated rule's warning (TelDes) for a product deactivated until `limit`, shown at `at`.
    void datedWarningRequested(const QDate& limit, const QPoint& at);
    // The order's lines changed: its calculation is pending.
    void linesChanged();
    // Page 1 (header) or 3 (finish) of the window.
    void pageRequested(int page);
    // A shell field takes the focus: the order number or the order's notes.
    void shellFieldRequested(OrderItemsPage::ShellField field);
    // The shell's choice list of a kind (6 = the product's colours, 7 = price references).
    void choiceListRequested(int kind);
    // The items window repriced the order from a price table: the header's reference.
    void referenceRepriced(const QString& reference);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    void build();
    void buildLineFields(QVBoxLayout* outer);
    void buildProductFields(QVBoxLayout* outer);
    void buildValueFields(QVBoxLayout* outer);
    void storeScannedLine();
    void buildLists(QVBoxLayout* outer);
    void buildFooter(QVBoxLayout* outer);
    void connectControls();
    void buildPanels();
    // ConfAcaoClick's steps once the panel closed with its choice.
    void takeAction(int action);
    void wireFocusSteps();
    void wireKeys();
    bool codeKey(int key);
    bool productListKey(QKeyEvent* ke);
    void ClearItemFields();
    void CheckZeroQuantity();
    void LookupItemPrice();
    void PostColourListItems();
    bool calculate();
    bool choiceListOpen() const;
    void enableListenedButtons();
    bool refusedWhileListOpen();
    bool refusedWhileDiscountsPending();
    void referenceStep();
    void afterLinesChanged();
    void showRunningTotal();
    void showLineFields(bool show);
    // The product copied into the line; false when it could not be read (said, the line
    // emptied, the focus back on the code).
    bool takeProduct(const ProductRow& p, bool setUpSizes);
    // A read the page needed that failed: "NÃO FOI POSSÍVEL LER " + what, the engine's words
    // to the log.
    void sayUnread(const QString& what, const DbError& e) const;
    // The order's line of the product and colour typed, into `line`; a failed read is said
    // (`what` not read), the focus goes to `back` and false is returned.
    bool readExisting(std::optional<OrderLine>& line, const QString& what, QWidget* back);
    void SetUpSizeEdits(const ProductRow& p);
    void ShowProductPicture(const ProductRow& p);
    void showSearch(const QList<ProductRow>& rows);
    void fillDiscountGrid();
    void showTotals();
    bool barcodeMode() const;
    void focusOutcome(const OrderItemOutcome& o);
    QWidget* outcomeField(const OrderItemOutcome& o) const;
    int order() const;
    int company() const;
    // The company's rules a line's values take, read once per company of the page (its
    // options as the order holds them) and handed to each save.
    LineContext::Company companyRules() const;
    mutable std::optional<std::pair<int, LineContext::Company>> companyRules_;
    ProductPick::Filter filter() const;
    QString collectionFilter() const;
    QChar par(int position) const;

    // the page's controls (order_entry_037_items_p.h)
    std::unique_ptr<OrderItemsPageControls> c_;

    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    OrderItemsHost* host_ = nullptr;
    OrderItemEntry entry_;
    ProductPick pick_;
    QList<ItemDiscountRow> chainRows_;
    ColourList colours_;
    DatedDiscountStep dated_;
    ItemActionKeyPreview* keyPreview_ = nullptr;
    // The page's key and focus steps, by field: a key handler says whether it took the key;
    // a focus step runs queued when its condition holds at the focus change.
    struct FocusStep {
        std::function<bool()> when;
        std::function<void()> run;
    };
    QHash<QObject*, QHash<int, std::function<bool()>>> keys_;
    QHash<QObject*, std::function<bool(QKeyEvent*)>> otherKeys_;
    QHash<QObject*, FocusStep> focusIn_, focusOut_;
};
