#pragma once
#include "orders/store/customer_order_history.h"
#include "orders/store/order_complement.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_wide_discounts.h"
#include "orders/store/sales_policy.h"
#include "orders/calc/order_calculator.h"
#include "orders/service/order_entry_actions.h"

#include "orders/windows/key_table.h"
#include "platform/core/money.h"

#include <optional>

#include <functional>
#include <memory>
#include <QStringList>
#include <QWidget>

class QCompleter;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
struct OrderChoiceOutcome;
class ProgrammedOrdersPanel;
struct OrderFinishPageControls;

// What the finish page reads of the document and of the window it sits in, as they stand
// when it asks.
struct FinishOrderView {
    OrderShown shown;         // the number, company, customer and state as the window shows them
    QString par;              // Par, the agency record's switches
    QString headerCondition;  // the header's CondicaoPagamento
    QString programmingDate;  // DataEntregaD
    QString companyName;      // LR
    QString orderDate;        // DataPedido as typed
    OrderCalcSwitches switches; // the options panel's boxes
};

// The shell the finish page sits in, as the page needs it: what it reads and the few answers
// only the shell has. What the page asks the shell to do goes as the page's signals.
class OrderFinishHost {
public:
    virtual ~OrderFinishHost() = default;
    virtual FinishOrderView finishOrder() const = 0;
    // The outputs as handed to the window.
    virtual OrderEntryOutputs outputs() const = 0;
    // CheckAccessRights: true when the user is refused (said).
    virtual bool accessRefused() = 0;
};

// "Finaliza pedido": the fields stored one by one on leaving, the order's note and "Cálculo"
// with its outputs (order_finish_page_calculation.cpp). Its floating panels (the order-wide
// discounts, the invoiced share, the commission split and the history) are classes of their
// own, which the page builds, opens and runs the keys of. Its controls are its own; it reads
// the window through OrderFinishHost and asks it for steps by its signals; the window reaches
// the page through the calls below (tests find controls by object name).
class OrderFinishPage : public QWidget {
    Q_OBJECT
public:
    // The page over a kind of document: its stores, its "Cálcula" and the buttons it has.
    explicit OrderFinishPage(const SalesDocumentKind& kind, QWidget* parent = nullptr);
    ~OrderFinishPage() override;
    // The shell the page reads (not owned); the history's print follows its outputs.
    void setHost(OrderFinishHost* host);
    // The programmed orders panel "PROGRAMAÇÃO DO PEDIDO" opens (made after the page).
    void setProgramming(ProgrammedOrdersPanel* panel);

    // The order's note as typed; set by the program (no pending calculation follows).
    QString note() const;
    void setNoteByProgram(const QString& text);
    void focusNote();
    // The stored forecast, final payment condition and carrier of the order loaded.
    void showStored(const QString& forecast, const QString& finalCondition, const QString& carrier);
    // A new header was stored with this condition and forecast ("." when none).
    void headerInserted(const QString& finalCondition, const QString& forecast);
    void setCarrier(int code);
    // "Não incide a política de vendas em valores" is ticked.
    bool noPolicy() const;
    void setFinalCondition(const QString& condition);
    // The choice panel's outcome where it names the final payment condition, the freight or
    // the payment form: written and focused there.
    void takeChoice(const OrderChoiceOutcome& o);
    // LTotPed, LTodDes and LTotPcs.
    void showTotals(Money value, Money quantity, Money totDes);
    // The commission fields stored (when an order is shown).
    void storeCommissions();

    // The last key of a field of the page (Key2): the leave checks read it.
    int Key2 = 0;

signals:
    // The page changed what the calculation reads: the order awaits it.
    void orderChanged();
    // The calculation stored its totals: nothing awaits it.
    void orderCalculated();
    // The order's run stored these totals (the header shows them too).
    void totalsStored(Money value, Money quantity, Money totDes);
    // The calculation read the company's options; the option boxes are to follow them.
    void companyOptionsRead(const CompanyOptions& options);
    void optionBoxesRefresh();
    // "Visualiza ped." of the document shown.
    void previewRequested();
    // "Copia pdf" after a calculation: the window's footer makes it.
    void pdfCopyRequested();
    // "AJUSTAR": the options panel.
    void optionsRequested();
    // A page selector (1 header, 2 items).
    void pageRequested(int page);
    // The final condition chosen is the header's too.
    void conditionTaken(const QString& condition);
    // The order number field takes the focus.
    void numberFieldRequested();
    // The window's choice panel with a list of the page (freight 10, payment form 11), or the
    // payment conditions filling the final condition.
    void choiceListRequested(int tipCon);
    void finalConditionListRequested();
    // A key typed in (or the key noted on entering) a field of the page.
    void keyNoted(int key);
    // The user changed the note: the order awaits its calculation.
    void noteEdited();
    // The focus entered or left the note.
    void noteEntered();
    void noteLeft();
    // "Observação   cliente".
    void customerNotesRequested();
    // The order's average discount as the header shows it (empty: none).
    void averageDiscountShown(const QString& text);

public slots:
    // The leave action of a field, as when the focus leaves it (Key2 as the page holds it).
    void leave(QWidget* field);
    void enter(QWidget* field);
    // Fills the page from the stored header of the order shown.
    void loadFromOrder();
    void clear();

    void CalPedidoClick();
    // The remarks as they change, for the kinds that store them at every change.
    void storeNoteChange();
    void CopPdfClick();
    void ShowAverageDiscount();
    // The window's outputs were handed over: the history's print follows.
    void outputsChanged();
    void carrierLookup(bool redispatch);
    void addFinalDiscount();
    void deleteFinalDiscount();
    void openInvoicedShare();
    void addShareDiscount();
    void deleteShareDiscount();
    void chooseShareKind(int tipo);
    void openCommissionSplit();
    void closeCommissionSplit();
    void openHistory();
    void closeHistory();
    void transferCondition();
    void transferNote();
    void transferCarrier();
    // The lists of the page on the window's choice panel (F2 or their buttons).
    void ShowFreightLookup();
    void ShowPaymentFormLookup();
    void SpeedButton38Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    void buildKeyTable();
    void build();
    void buildFieldRows(QWidget* page, QGridLayout* g, int& row);
    void buildButtonRows(QWidget* page, QGridLayout* g, int& row);
    void wireFields();
    // The floating panels: the order-wide discounts, the invoiced share, the commission split
    // and the history.
    void buildDiscountPanels(QWidget* page);
    void buildSidePanels(QWidget* page);
    void previewHistoryOrder();
    bool key(QWidget* field, QKeyEvent* e);
    int order() const;
    int company() const;
    bool store(FinishColumn c, const QVariant& v);
    void markPending();
    void FillPaymentConditionsByValue();
    void leaveCarrier();
    bool showCarrier(QLineEdit* code, QLabel* name, int carrier);
    // The commission as typed; nullopt when the kind refuses what is no number.
    std::optional<Money> typedCommission(const QLineEdit* e) const;
    static QString invalidCommissionMessage() { return QStringLiteral("PERCENTUAL INVÁLIDO"); }
    void leaveCommission(QLineEdit* e);
    void leaveFinalCondition();
    void leaveRedispatch();
    void takeCarrier(QLineEdit* field, QLabel* label, FinishColumn column);

    // the page's controls (order_finish_page_p.h)
    std::unique_ptr<OrderFinishPageControls> c_;
    // cleared when the order has no order-wide discount left
    int ConPerMul = 0;

    // window fields of the page
    int PolVenConPag = 0;
    int TipAju = 0;
    QStringList finalConditions;
    KeyTable keys_;
    bool noteByProgram_ = false;
    QString noteKnown_;

    // "Cálcula" of the kinds without the order's policy checks.
    void calculateWithCompanyChecks();
    void showOrderOnlyControls();

    // Key2 and its note to the shell.
    void noteKey(int key);
    FinishOrderView view() const;

    OrderFinishHost* host_ = nullptr;
    const SalesDocumentKind& kind_;
    bool swipeStop_ = false; // set, the running swipe of the document chain ends
    bool noteFailureSaid_ = false; // a failed remarks write is said once until one succeeds
    OrderFinishStore store_;
    OrderWideDiscounts discounts_; // the order-wide lists and the invoiced share
    SalesPolicy policy_;
    QCompleter* finalCompleter_ = nullptr;
};
