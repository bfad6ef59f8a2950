#pragma once
// "Capa do pedido" of the order window: the header's fields, the save buttons and the footer
// of commands on the stored order. The page builds and owns them; the window that holds the
// page rules asks for what it needs through the page's calls and listens to its signals.
#include "orders/service/order_header_field_rules.h"
#include "orders/store/order_choice_lists.h"
#include "orders/store/order_header_defaults.h"
#include "orders/store/order_header_store.h"
#include "orders/windows/key_table.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CalendarPopup;
class QComboBox;
class WindowConventions;
class QGridLayout;
class QLineEdit;
class QToolButton;
struct OrderHeaderPageControls;

// What the header's entry defaults and leave checks read of the window.
struct OrderHeaderContext {
    int cond = 0;     // OrderEntryState::Cond
    int customer = 0; // CodCli
    int company = 0;  // CodRep
    int tipCon = 0;   // the kind of list the choice panel handed over last
    int capRap = 0;   // 9: a quick header is being typed
    CompanyOptions parEmp;
    bool escaped = false; // the last key typed was Esc: a field left so is not checked
    bool closing = false; // the window is closing: its fields' entering and leaving do nothing
    std::function<int()> customerSeller; // read only by the seller field
};

class OrderHeaderPage : public QWidget {
    Q_OBJECT
public:
    explicit OrderHeaderPage(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order(),
                             QWidget* parent = nullptr);
    ~OrderHeaderPage() override;

    // The fields the window runs rules of its own on entering or leaving them.
    enum class Field { Other, Number, BlockNumber, OrderDate, Company, Seller, Collection, Condition };

    // What the fields' defaults and checks read of the window, read as each runs.
    void setContext(const std::function<OrderHeaderContext()>& context);
    // The company left: its name and its kind of forecast shown; nullopt when the field is
    // empty or names no company (said, the focus back on the field).
    std::optional<OrderHeaderFieldRules::Company> leaveCompany();
    // The company's block number of a new order left: the company's next one when empty; one
    // another order of the company has is refused (said, the focus back on the field).
    void leaveBlockNumber();
    // "F2" of the seller: the seller list's choice into the field.
    void ChooseSeller();

signals:
    // "GRAVA >> ITENS" (withItems) and "GRAVA".
    void saveRequested(bool withItems);
    // The small "F2" buttons: the lists of companies, collections and references, and the
    // calendar of the order date (which has the focus by then).
    void companyListRequested();
    void collectionListRequested();
    void referenceListRequested();
    void calendarRequested(QLineEdit* field);
    // F2 and F3 of the order number: a new order, the list of the customer's orders.
    void newOrderRequested();
    void orderListRequested();
    // F2 of the payment condition.
    void conditionListRequested();
    // The footer's commands.
    void optionsRequested();
    void changeCustomerRequested();
    void customerRequested();
    void copyRequested();
    void deleteRequested();
    void cancelRequested();
    void cycleRequested();
    // A watched field entered by the user (not when a message window, another application or
    // a pop-up takes the focus): fieldEntered before the page offers its default (the window
    // readies what the default reads), fieldOffered after.
    void fieldEntered(OrderHeaderPage::Field f);
    void fieldOffered(OrderHeaderPage::Field f);
    // A watched field left by the user; its check, but the payment condition's, is queued.
    void fieldLeft(OrderHeaderPage::Field f);
    // A key typed in a watched field other than the order number, before the page runs it.
    void fieldKeyTyped(int key);

public:
    // The fields as a header to store; the customer, the note and what the page does not show
    // are the caller's. `masked`: the delivery forecast is the masked date.
    OrderHeader header(bool masked) const;
    OrderHeaderFields checkFields() const;
    QString deliveryText(bool masked) const;
    // Every field of the header emptied, the status unchosen.
    void clearFields();
    // "Pedido: " with the customer's name, city, state and tax number.
    void showCustomer(const QString& nome, const QString& cidade, const QString& uf, const QString& cgc);
    // The kind's caption of a stored document read: `prefix` and the customer's name, with its
    // place (as showCustomer) when `withPlace`.
    void showCaption(const QString& prefix, const LoadedOrder& o, bool withPlace);
    // A stored order: its number, block number, seller and company; then the rest of it.
    void showParties(const LoadedOrder& o);
    void showDetails(const OrderHeader& h, bool masked);
    // The quick header's values, and the field its company's options ask for first.
    void showDefaults(const OrderHeaderDefaults& d);
    void focusDefault(OrderHeaderDefaults::Focus f, bool masked);
    // The field a refused save names.
    void focusFault(OrderHeaderFault::Field f);
    // ValTotPed and QtdTotPed.
    void showTotals(const Money& value, const Money& quantity);

    // Where the window moves the focus in the header.
    enum class Focus { Number, OrderDate, Company, Seller, SaveWithItems };
    void focusField(Focus f);
    // Esc on the order number closes the window, on the header's other fields goes back a field; Esc on the collection follows the forecast
    // box the company left last uses.
    void setEscTargets(WindowConventions& c);
    // The footer's commands enabled: copy, delete and cancel always, the others as their
    // windows exist.
    void enableCommands(bool changeCustomer, bool customerRecord, bool cycle);
    // The commands on the stored document (options, copy, delete, cancel) disabled, for a kind
    // whose code does not run them yet.
    void disableDocumentCommands();
    Field which(const QObject* field) const;
    // The page watches the fields with entry and leave checks, or the order's and block
    // numbers: their entering and leaving are signalled, their keys run.
    void watchFields();
    void watchNumbers();
    // The check of a field left shows messages: it runs once the focus has settled, or at once
    // when a save asks for a check still queued (false: refused). The company's check is the
    // window's rule (`check`).
    void setCompanyLeaveCheck(const std::function<bool()>& check);
    bool runQueuedLeaveCheck();
    // The keys the header's fields take themselves (F2 of their lists and calendars, Enter on an
    // empty company, the arrow past the reference); true when `key` was taken.
    bool runKey(const QObject* field, int key) const;
    // The pop-up calendar picks the dates of the order and of the programming; the fields keep
    // their own entry and exit checks.
    void attachCalendar(CalendarPopup& cal);
    bool isOrderDate(const QWidget* field) const;
    // Where the payment condition stands in `in` (the choice panel opens beside it).
    QPoint conditionPlace(const QWidget* in) const;
    // The choice panel's outcome where it names the company, the collection, the reference
    // or the payment condition: written and focused there.
    void takeChoice(const OrderChoiceOutcome& o);
    // The footer of commands replaced by a kind's own row; the page's stays, hidden.
    void replaceCommands(QWidget* row);
    // The footer of commands replaced by the window's row of the same commands: the page's own
    // go, and the page enables the row's buttons of the same names as it did its own.
    void adoptCommands(QWidget* row);
    // "Pedido: " as the opener hands it over.
    void setTitle(const QString& text);
    // The company's name (LR), the block number, the seller, the buyer, the status, the payment
    // condition and the dates as the fields hold them.
    // The order number (Pedido) as typed, and selected whole on entering it.
    QString number() const;
    void setNumber(const QString& number);
    // The order number entered: selected whole, what it holds kept as settled.
    void enterNumber();
    // The order number left: what it holds (trimmed) and whether it was typed anew since it
    // was entered or settled; what it holds is settled then.
    struct NumberLeft {
        QString typed;
        bool typedAnew = false;
    };
    NumberLeft leaveNumber();
    // `number` stands as the settled number (empty: the one the field holds is opened on the
    // next leave).
    void settleNumber(const QString& number);
    QString companyCode() const;
    void setCompanyCode(const QString& code);
    // The agency's only company stands in the field, which takes no other.
    void fixCompany(const QString& code);
    QString companyName() const;
    void setCompanyName(const QString& name);
    QString blockNumber() const;
    void setBlockNumber(const QString& number);
    void setSeller(int seller);
    void setBuyer(const QString& buyer);
    void setStatus(int status);
    QString condition() const;
    void setCondition(const QString& condition);
    QString orderDateText() const;
    QString collection() const;
    QString reference() const;
    void setReference(const QString& reference);
    // ValTotPed as the field holds it.
    QString totalText() const;
    void setTotalText(const QString& text);
    QString programmingDate() const;

public slots:
    // MedPon, the order's average discount ("(Dsc.m.p.: 0,00 %)"); empty clears it.
    void showAverageDiscount(const QString& text);
    // Which box of the delivery forecast is shown: the masked date or the free text.
    void setForecastMode(bool masked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields(QGridLayout* g, int& row);
    void buildTotals(QGridLayout* g, int& row);
    void hideCarriedFields(QGridLayout* g);
    void buildFooter(QGridLayout* g, int row);
    void buildKeyTable();
    // The kinds without the order's fields: the block number, the forecast and the payment
    // condition hidden with their captions.
    void hideOrderFields(QGridLayout* g);
    // A field with its small F2 button beside it.
    QWidget* withButton(QWidget* field, QToolButton*& button, const char* name, const QString& caption);

    // The default a field takes on being entered (order date, seller, forecast, the lists of
    // collections and conditions, buyer, reference); the company field only loses its name.
    void enterField(QWidget* field, const OrderHeaderContext& c);
    // The check of a field left (seller, dates) and the quick header's next required field;
    // false when it refused (its message shown, the focus back on the field).
    bool leaveField(QWidget* field, const OrderHeaderContext& c);
    void queueLeaveCheck(QWidget* field);
    bool runLeaveCheck(QWidget* field);
    OrderHeaderContext context() const;
    void enterSeller(const OrderHeaderContext& c);
    bool leaveSeller(const OrderHeaderContext& c);
    bool leaveDate(QLineEdit* field);
    void focusQuickHeaderRequirement(const OrderHeaderContext& c, bool fromCollection);
    // A list box refilled for the company, the text typed in it kept.
    void refillKeepingText(QComboBox* box, const std::function<QStringList()>& read);

    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    bool savingToItems_ = false; // "GRAVA >> ITENS" is running
    OrderChoiceLists lists_;
    OrderHeaderFieldRules rules_;
    OrderHeaderStore headers_;
    // the page's controls (order_header_page_p.h)
    std::unique_ptr<OrderHeaderPageControls> c_;
    WindowConventions* conventions_ = nullptr;
    KeyTable keys_;
    std::function<OrderHeaderContext()> context_;
    std::function<bool()> companyLeaveCheck_;
    QPointer<QWidget> pendingLeave_; // a field whose leave check is still queued
    int leaveSerial_ = 0;
    QString settledNumber_; // the number field as entered or last set by the window
};
