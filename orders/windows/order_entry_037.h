#pragma once
#include "data/document_handover.h"
#include "data/parameters.h"
#include "orders/store/document_numbers.h"
#include "orders/service/order_calculate.h"
#include "orders/store/order_choice_lists.h"
#include "orders/service/order_header_field_rules.h"
#include "orders/store/order_customer_notes.h"
#include "orders/model/order_entry_state.h"
#include "orders/store/order_entry_store.h"
#include "orders/store/order_header_store.h"
#include "orders/service/order_entry_actions.h"
#include "orders/service/order_number_field.h"
#include "orders/windows/key_table.h"
#include "orders/windows/order_header_page.h"
#include "ui/styled_window.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QVBoxLayout;
class OrderItemsPage;
class OrderFinishPage;
class OrderHeaderPage;
class DocumentOutputs;
class DocumentFooterBar;
struct TRepForDet037Controls;

// What the order window is handed by whoever opens it (the registry's factory, a test). Each
// part may be missing: the controls that need it stay disabled, or the window's own is used.
struct OrderEntryLinks {
    // Preview, PDF copy, mail hand-off (not owned).
    DocumentOutputs* outputs = nullptr;
    // The calendar of a date field (F2 or its button); empty: the window's own pop-up.
    std::function<void(QLineEdit* field)> calendar;
    // Work on the order's items started when the items page is entered; empty: none.
    std::function<void(int order)> enterItems;
    // F3 of the number for the kinds whose look-up is not the order list: a stored document
    // picked (nullopt: none); empty: F3 and its button stay disabled.
    std::function<std::optional<int>()> pickDocument;

    static OrderEntryLinks withOutputs(DocumentOutputs* outputs)
    {
        OrderEntryLinks l;
        l.outputs = outputs;
        return l;
    }
};

// "Inclusão de pedidos - 037": one order of one customer, its number, header, items and finish.
// The same window enters the other kinds of sales document (the quote's 004): the kind names
// its tables, titles and messages and says which of its rules apply.
class TRepForDet037 : public StyledWindow, public DocumentEntryWindow {
    Q_OBJECT

    const SalesDocumentKind& kind_; // first: the stores below are made over it

public:
    explicit TRepForDet037(const SalesDocumentKind& kind = SalesDocumentKind::order(), QWidget* parent = nullptr);
    ~TRepForDet037() override;

    void setHandOver(const DocumentHandOver& h) override;
    void setPendingNumber(int pedTra) override;
    // The outputs, calendar and item entry the window works with (the output buttons follow).
    void setLinks(const OrderEntryLinks& links);
    // The order as the window shows it, for the actions.
    OrderShown shown() const;
    // The document kind the window enters: its tables, numbers and outputs.
    const SalesDocumentKind& kind() const { return kind_; }
    // The outputs of the order kind as handed over.
    OrderEntryOutputs outputs() const;

    // window-wide state
    OrderEntryState state;
    int CodCli = 0;
    int CodRep = 0;
    int JaFez = 0;
    int ErroCapa = 0;
    QString Par;
    CompanyOptions ParEmp;
    DocumentNumbers& numbers() { return numbers_; }
    int PedSeq() const { return numbers_.reserved(); }
    int NaoGravou() const { return numbers_.hasOpenReservation() ? 1 : 0; }

    // What the items page and the programmed orders' panel read and set of the other pages.
    QString collection() const;      // Colecao
    QString reference() const;       // Referencia
    void setReference(const QString& reference);
    bool noPolicy() const;           // the finish page's PolVen unticked
    QString noteText() const;        // ObsPed
    bool choiceListOpen() const;     // TelaCon shown
    void closeChoiceList();
    // The copies prompt (NC); TRepForDet164 unless a test answers it.
    std::function<int()> askCopies;
    // The header's average discount (also run by LoadOrder).
    void ShowAverageDiscount();
    // CalculateOrder on the order in Pedido, priced by its own stored company and customer;
    // the window's totals then show what was stored. False when it did not run (said).
    bool CalculateOrder(CalcMode mode);
    // ValTotPed, QtdTotPed, LTotPed, LTodDes and LTotPcs for an order's value, quantity and
    // discounts.
    void ShowTotals(Money value, Money quantity, Money totDes);
    // CheckAccessRights: NegaAcesso (1 = refused, with "ACESSO RESTRITO!!").
    int CheckAccessRights();
    // What the pages read of the header and of the options panel.
    QString headerCondition() const;
    void setHeaderCondition(const QString& condition);
    QString programmingDate() const; // DataEntregaD
    QString companyName() const;     // LR
    QString orderDateText() const;   // DataPedido
    OrderCalcSwitches optionSwitches() const;
    // Over the pages, from their top to the window's bottom right (where wide panels open).
    QRect pagesArea() const;
    // The focus to a field of the window.
    void focusField(OrderEntryState::Focus f);
    // "AJUSTAR" of the header (0) and of the finish page (1); "Sair" of the options panel.
    void openOptions(int tipAju);
    void CloseCompanyOptionsPanel(bool bySair);
    // The pop-up calendar on a date field of the header.
    void openCalendar(QLineEdit* field);

    // The choice panel's kind of list (TipCon; 0 = none) and whether it fills the finish page's
    // final condition (ConPgt, 1) rather than the header's.
    int tipCon() const { return TipCon; }
    int conPgt() const { return ConPgt; }
    // The last key typed in a field of a page: the header's leave checks read it (Key2).
    void noteKey(int key) { Key2 = key; }
    // The company sells in packing multiples (MulEmb).
    bool sellsInMultiples() const { return MulEmb == 1; }

    // Fills and shows the choice panel for a kind of list; false (message shown) when the
    // list cannot be read.
    bool ShowChoiceList(int tipCon);
    // The header's lists on the choice panel (F2 or their buttons).
    void ShowRepresentedCompanyLookup();
    void ShowCollectionLookup();
    // The payment conditions for the header's condition, or for the final one (`final`).
    void ShowPaymentConditionLookup(bool final = false);
    void ShowReferenceLookup();
    // "SELECIONAR" (also a double click) and "CANCELAR" of the choice panel.
    void SpeedButton16Click();
    void SpeedButton17Click();
    // Takes (non-empty) or refuses (empty) the panel's choice.
    void ApplyLookupChoice(const QString& value);
    // The text of the panel's current row in the kind's column (nullopt when none).
    std::optional<QString> currentChoice() const;

    // WriteParameterString: positions of Par changed on the agency record's row as stored now
    // (positions other windows set meanwhile are kept); the window's copy follows.
    void WriteParameterString(const std::function<void(ParString&)>& change);
    // Par as the agency record's row holds it now; false (Par kept) when it cannot be read.
    bool ReadParameterString();

    // The delivery forecast field in use (the masked date under ParEmp position 22).
    QString deliveryText() const;
    bool maskedForecast() const;

    // --- the footer, made from the kind's command table ---
    // The commands the table gives the window run over its pages; the others are the bar's.
    // A header page's row of the table takes the place of the header page's commands.
    DocumentFooterBar* footer() const { return footer_; }
    // A finish page tied to the window: it reads the document through the window, which
    // answers its signals (the window's own page, or one a caller makes over another kind).
    void linkFinishPage(OrderFinishPage& page);
    // The items page's side panels tied on (best sellers, launches, imports...), as the
    // registered windows have them.
    void tieItemPanels();
    // The customer the window works for, with the caption above the header.
    void takeCustomer(int customer, const QString& caption);
    // Pedido, and PedidoRep unless empty, as a command left them (the next leave of the
    // number opens it).
    void showNumber(const QString& number, const QString& blockNumber = QString());
    // The document of the number field read again from its stored header.
    void reloadDocument();
    // The document shown was deleted: the header page, nothing stored open, and its in-use
    // mark forgotten with its rows.
    void documentRemoved();
    // A page the kind runs shown as selectPage shows it; one it does not run yet changes nothing.
    void selectPageIfReady(OrderEntryState::Page page);

public slots:
    // "Visualiza ped.": the order previewed through the print entry.
    void VerPedClick();
    void FormActivate();
    void PedidoEnter();
    void PedidoExit();
    // The focus back in the number field, the document shown staying (its cancellation stored).
    void returnToNumber();
    void PedidoRepExit();
    void NewOrder();
    void OpenOrderLookup();
    // F3 through the opener's link (the kinds without the order list).
    void pickStoredDocument();
    bool lookupAvailable() const;
    void GraCapItemClick();
    void GraCapClick();
    void ObsPedEnter();
    void ObsPedExit();
    void CodDaFabricaEnter();
    void ShowCompanyOptionsPanel(bool show = true);
    void ShowCustomerNotesPanel();
    void ShowCustomerSituationPanel(int situacao);
    // "COPIA DO PEDIDO", "ELIMINAR O PEDIDO", "CICLO DO PEDIDO" and the
    // bottom bar's "Cons.Pedidos", "Acessa cliente" and "Transport.".
    void SpeedButton33Click();
    void SpeedButton29Click();
    void CicloPedClick();
    void AcessaCadClienteClick();
    // "F2" of the PDF copy folder on the options panel.
    void SpeedButton91Click();
    // Runs a page selector (Pag1..Pag3) as the labels and the mouse-over do.
    void selectPage(int page);
    // The page the user picked on the page control.
    void Tela1Change(int index);

    // Asked by the main window's close before any window closes: a pending calculation keeps it.
    Q_INVOKABLE bool closeRefused() const { return state.closeRefused(); }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void TelaTopMouseEnter();

private:
    // the choice panel's kind and target, the last key of a field (see tipCon())
    int TipCon = 0;
    int ConPgt = 0;
    int Key2 = 0;
    // window-wide state no page reads
    int PedTra = 0;
    int PodeMinimizar = 0;
    int PelaCapaRepida = 0;
    int CapRap = 0;
    int ConCliObs = 0;
    QString FilCol;
    int MulEmb = 0; // the company's packing multiples
    int TipAju = 0; // which "AJUSTAR" opened the options panel

    void build();
    void buildTopBar(QVBoxLayout* top);
    void buildBottomBar(QVBoxLayout* top);
    void linkItemsPage(OrderItemsPage& page);
    void buildCustomerPanels();
    void buildOptionsPanel();
    void wireControls();
    void wireOptionBoxes();
    void buildChoicePanel(QWidget* parent);
    void buildKeyTable();
    void wireHeaderFields();
    void wireHeaderCalendar();
    // A command of the footer's table that the window runs.
    void runWindowCommand(SalesDocumentKind::Command c);
    // What the bar's own commands set of the window, and its buttons as the window stands now
    // and as the number field has the focus or not.
    void wireFooter();
    void refreshFooter(bool focused);
    void showNumberCommands(bool focused);
    bool numberFocused() const;
    DocumentFooterBar* footer_ = nullptr;
    void wireOrderCommands();
    void wireFinishPage();
    // The customer of the next copy, picked on the customer list (nullopt: the offered one).
    // The header page's fields entered and left: the order and block numbers' rules and what
    // the fields' defaults read of the window.
    void headerFieldEntered(OrderHeaderPage::Field f);
    void headerFieldLeft(OrderHeaderPage::Field f);
    void enterCompanyField();
    void enterSellerField();
    OrderHeaderContext headerContext();
    bool readChoiceList(int tipCon, QStringList& values, QStringList& codes);
    QPoint choicePanelPlace(const OrderChoiceKind& kind, int tipCon) const;
    bool headerFieldKey(QWidget* field, QKeyEvent* event);
    bool CodigoFornecedorExit();
    void showOpenWarranties(int company, const QString& companyName);
    int customerSeller();
    // The notes panels' "SAIR" and "Transfere".
    void CanCliObsClick();
    void SpeedButton78Click();
    void SpeedButton90Click(const QString& note);
    // "GRAVA" (the situation stored) and "Cancela" of the customer situation panel.
    void BitBtn3Click(int situacao);
    void SpeedButton81Click();
    // The panel's note into the order's note.
    void ReadCustomerNoteToOrder(const QString& note);
    void apply(const OrderEntryState::Step& s);
    // Whether the kind's code runs the page yet (the header always does).
    bool pageReady(OrderEntryState::Page page) const;
    // The pages and footer commands the kind does not run yet, disabled.
    void disableWhatIsNotReady();
    void showPage(OrderEntryState::Page page);
    void HighlightPageLabel();
    void ClearOrderHeader();
    // What entering the number does to the document shown: its mark, reservation and fields go.
    void leaveShownDocument();
    // A document kept through the number field's entry given up now.
    void settleKeptDocument();
    void offerNumberCommands();
    void DisableMinimizeCommand();
    // "Para Excel": the order's workbook shown in the spreadsheet program.
    // `quiet` (NaoErro 999): a read failure is not said.
    void LoadOrder(bool quiet = false);
    void showLoadedOrder(const LoadedOrder& o);
    void startNewOrder();
    // The number and company fields' rules, and the focus they leave.
    OrderNumberLeave numberLeave();
    OrderCompanyLeave companyLeave();
    void focusNumberField(NumberFieldFocus f);
    void openTypedOrder(const QString& typed);
    std::optional<QString> chooseQuickHeaderCompany();
    bool takeQuickHeaderCompany(const QString& code);
    bool reserveQuickHeaderNumber();
    void announceQuickHeader(bool notesOnEntry);
    void releaseReservation();
    bool prepareSave(bool full);
    bool completeHeaderForSave(bool full);
    bool saveHeader(bool* insertedNew);
    void headerInserted(const OrderHeader& h);
    OrderHeader headerFromFields() const;
    OrderHeaderFields checkFields() const;
    void focusFault(OrderHeaderFault::Field f);
    void setForecastMode(bool masked);
    void ShowCustomerNotes(int company);
    void ShowCustomerNotesOnEntry();
    void applyNote(const CustomerNoteDecision& d, const QString& companyName);
    void setObsPedByProgram(const QString& text);
    int agencyType();
    void enableOutputs(bool on);
    // The in-use mark this window holds: taken (also over a mark found set), cleared, or
    // forgotten with a deleted order.
    void MarkOrderInUse(int number);
    void ClearOrderInUse();
    void forgetInUse();

    // the window's controls (order_entry_037_p.h)
    std::unique_ptr<TRepForDet037Controls> c_;
    bool choiceSwipeStop_ = false;       // set, the running swipe of the choice list ends

    TDMTab& dm_;
    DocumentNumbers numbers_;
    OrderHeaderStore store_;
    OrderEntryStore entryStore_;
    OrderCustomerNotes notes_;
    int markedInUse_ = 0; // the number whose "U" this window holds
    // The number field is entered with the document kept on screen; once entered so, the
    // document is given up only when another number is typed or a new one started.
    bool keepOnNumberEntry_ = false;
    bool documentKeptInNumber_ = false;
    bool closing_ = false;
    bool sizeHeld_ = false; // the top bar held the size while the order awaits its calculation
    QSize heldMin_, heldMax_;
    int insertedHere_ = 0; // the header this window inserted last
    OrderEntryLinks links_;
    KeyTable keys_;
    OrderChoiceLists lists_;
    OrderHeaderFieldRules rules_;
    QList<OrderChoiceLists::Company> companies_;
};
