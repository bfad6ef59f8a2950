#pragma once
// The order window's user actions, one class each: they take what the window shows as plain
// values, call the stores and return what happened with the message the window shows. None
// of them touches a widget.
#include "orders/calc/order_calculator.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "orders/service/order_calculation_run.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_header_store.h"

#include <QString>
#include <functional>
#include <optional>

class TDMTab;
class DocumentNumbers;
class OrderCustomerNotes;
class OrderEntryStore;

// The order as the window shows it when an action starts.
struct OrderShown {
    int cond = 0;                    // OrderEntryState::Cond (0: nothing stored is open)
    bool calculationPending = false; // SitPed 999
    QString number;                  // the number field as typed
    QString company;                 // the company field as typed
    int customer = 0;                // CodCli
    int layout = 0;                  // the print layout chosen
    // A stored order is open with a number and a company.
    bool open() const { return cond != 0 && !number.trimmed().isEmpty() && !company.trimmed().isEmpty(); }
    int order() const { return number.trimmed().toInt(); }
    OutputRequest request() const { return {order(), company.trimmed().toInt(), layout}; }
};

// What an action did; `message` (empty when there is nothing to say) goes to the message window.
struct ActionOutcome {
    bool done = false;
    QString message;
};

// "GRAVA" and "GRAVA >> ITENS": the header stored.
class OrderHeaderSave {
public:
    OrderHeaderSave(TDMTab& dm, OrderHeaderStore& store, OrderCustomerNotes& notes);

    struct Outcome {
        bool saved = false;
        bool inserted = false; // a new row went in
        OrderHeader header;    // as stored: block number, note and carrier of an insert
        QString message;       // why it was not stored
    };
    // The save of either button: the stored row updated, or the new one inserted.
    Outcome save(const OrderHeader& h, bool update, bool sellersCopy);
    // Every later save from the header page.
    Outcome UpdateOrderHeader(const OrderHeader& h);
    // The first save of a new order: the company's next block number, its note for new
    // orders and the customer's carrier go in with the row; the company's sequence moves
    // only once the row is stored (a refused insert can be tried again as it was), and when
    // another workstation took that block meanwhile the row follows the sequence.
    Outcome InsertOrderHeader(OrderHeader h, bool sellersCopy);

    // The buttons' checks after the field rules: a refusal names its field; `notice` asks for
    // the emphasised message form.
    struct Refusal {
        std::optional<OrderHeaderFault::Field> field;
        QString message;
        bool notice = false;
        bool textRefused = false; // a text that cannot be stored, no fault of the header
    };
    std::optional<Refusal> ValidateOrderHeader(const OrderHeaderFields& fields, const OrderHeader& h, const CompanyOptions& parEmp,
                                               bool full);

    // The customer's own seller and carrier (0 when none); an unread one throws DbError.
    int customerSeller(int customer);
    int customerCarrier(int customer);
    // The company's print layout; an unread one throws DbError.
    int companyLayout(int company);

private:
    // The kinds without the company's block number: the company's counter, the first situation
    // row (with "GRAVA >> ITENS") and the header in one transaction of the transfer database;
    // PEDSEQREP stays 0 and nothing is written when any of them fails.
    Outcome insertWithoutBlockNumber(OrderHeader h, bool sellersCopy);

    TDMTab& dm_;
    OrderHeaderStore& store_;
    OrderCustomerNotes& notes_;
};

// The in-use mark of a stored document opened by its number.
class OpenedDocumentMark {
public:
    OpenedDocumentMark(DocumentNumbers& numbers, OrderHeaderStore& headers) : numbers_(numbers), headers_(headers) {}

    enum class Found {
        Marked,       // it was free: this window holds its mark now
        MarkedElsewhere, // another window (or one ended badly) holds it: the kind's warning and question
        Nothing,      // no such document
    };
    // A mark that cannot be written or read throws DbError: not opened unmarked unsaid.
    Found open(int number);
    // "No" to abandoning a document found in use: it stays open, its mark blanked when the kind
    // says so (then false: this window holds none) or shared (true: held here too).
    bool keepOpen(int number);

private:
    DocumentNumbers& numbers_;
    OrderHeaderStore& headers_;
};

// "Cálculo" and the silent runs of the other buttons.
class OrderCalculate {
public:
    explicit OrderCalculate(TDMTab& dm) : dm_(dm) {}

    struct Outcome {
        bool ran = false;
        CalculationOutcome normal; // the run's outcome
        QString message;              // a failure's reason
    };
    // The runs of the other buttons and panels (mostly silent or value-only): a failure is
    // shown by the run itself and gives nullopt.
    std::optional<CalculateOrderOutcome> run(int order, CalcMode mode, const QString& note, bool agilizar);
    // The whole "Cálculo" with its checks and outputs; a failure leaves the order pending.
    Outcome normal(const CalculationRequest& req, const CalculationHooks& hooks);

private:
    TDMTab& dm_;
};

// "COPIA DO PEDIDO": what a copy of the document shown starts from.
class OrderCopyAction {
public:
    // The copy's input for the document shown: its source's stored customer, `notStored` when
    // it has no header, the shown one when the header cannot be read.
    static OrderCopyCommand::Input input(TDMTab& dm, const SalesDocumentKind& kind, const OrderShown& shown,
                                         const QString& remark, int notStored);
};

// "ELIMINAR O PEDIDO".
class OrderDeleteAction {
public:
    explicit OrderDeleteAction(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order()) : dm_(dm), kind_(kind) {}
    static QString nothingMessage() { return QStringLiteral("NÃO HÁ PEDIDO PARA ELIMINAR!!!!"); }
    // Nothing open: nothing done and nothingMessage(). Otherwise the deletion asks and says
    // itself; done when the order is gone.
    ActionOutcome run(const OrderShown& shown);

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};

// Leaving the document's note: it is stored at once.
class OrderNoteSave {
public:
    OrderNoteSave(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}
    // Nothing stored open: nothing done, nothing said. A text that cannot be stored, or a
    // failed write, leaves the note in the field for the next try, with the reason.
    ActionOutcome run(const OrderShown& shown, const QString& note);
    static QString failedMessage() { return QStringLiteral("A OBSERVAÇÃO DO PEDIDO NÃO FOI GRAVADA\n"); }

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};

// "TROCAR CLIENTE": the stored document moves to the customer picked on the customer list.
class OrderCustomerChange {
public:
    explicit OrderCustomerChange(OrderEntryStore& entry) : entry_(entry) {}
    // A stored and calculated document is shown: it is the one that changes. Otherwise the
    // customer picked starts a new document on the next leave of the number.
    static bool changesStored(const OrderShown& shown);
    // After the user's Yes, the document's customer and buyer (nullopt: the buyer stays);
    // done: the message says so, and the stored totals await a new calculation (exemption and
    // ST follow the customer). Not done: the reason (empty for a No). The question and the
    // message are those of `wording`'s footer.
    ActionOutcome run(const OrderShown& shown, int customer, const std::optional<QString>& buyer,
                      const SalesDocumentKind& wording = SalesDocumentKind::order());
    // The kind's question and message.
    static QString question(const SalesDocumentKind& kind = SalesDocumentKind::order())
    {
        return kind.footer.changeCustomerQuestion;
    }
    static QString doneMessage(const SalesDocumentKind& kind = SalesDocumentKind::order())
    {
        return kind.footer.changeCustomerDone;
    }

private:
    OrderEntryStore& entry_;
};

// "Visualiza ped.", "Copia pdf" and "Env. por email" through the outputs of the document kind.
class OrderEntryOutputs {
public:
    OrderEntryOutputs(TDMTab& dm, const SalesDocumentKind& kind, DocumentOutputs* outputs)
        : dm_(dm), kind_(kind), outputs_(outputs)
    {
    }
    // Something prints the kind.
    bool prints() const { return outputs_ && outputs_->prints(kind_); }
    // The same outputs for another kind (the orders of a quote's customer history).
    OrderEntryOutputs of(const SalesDocumentKind& kind) const { return {dm_, kind, outputs_}; }

    // The guards of the three: an open order, then no calculation pending. The refusal's
    // text (empty: the output may run), and the same shown through the message window.
    static QString refusal(const OrderShown& shown);
    static bool ready(const OrderShown& shown);
    // The preview of `number` (the order shown unless another is named).
    ActionOutcome preview(const OrderShown& shown, int number = 0);
    // The PDF copy into `folderSetting` (the window's setting) or the company's folder; an
    // existing copy is replaced when `replace` says so.
    ActionOutcome pdfCopy(const OrderShown& shown, const QString& folderSetting, const std::function<bool()>& replace);
    // The mail hand-off; done when the e-mail window was shown.
    bool mail(const OrderShown& shown);

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    DocumentOutputs* outputs_;
};
