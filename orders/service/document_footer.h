#pragma once
// The entry window's two rows of commands (the window footer and the header page's footer) for
// any kind: which commands there are (the kind's footer table), their captions, their
// preconditions with the texts they refuse with, and what each does. Widget-free: the footer
// bar and the tests drive it.
#include "orders/service/document_outputs.h"
#include "orders/service/order_copy_command.h"
#include "orders/service/order_entry_actions.h"
#include "orders/service/order_items_excel_import.h"
#include "orders/store/order_complement.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DocumentNumbers;
class OrderHeaderStore;
class TDMTab;
class WindowRegistry;

using DocumentCommand = SalesDocumentKind::Command;
using DocumentFooterRow = SalesDocumentKind::FooterRow;
using DocumentCommandSpec = SalesDocumentKind::FooterCommand;

// The footer's state that the window keeps, and what the footer needs of the window.
struct DocumentFooterContext {
    TDMTab* dm = nullptr;                 // null: the process's data module
    DocumentOutputs* outputs = nullptr;   // null: the output commands stay disabled
    WindowRegistry* registry = nullptr;   // null: the process's registry
    const SalesDocumentKind* kind = &SalesDocumentKind::order();
    // The document as the window shows it when a command starts (Cond, SitPed, Pedido,
    // CodigoFornecedor, CodCli, the layout of TipRel).
    std::function<OrderShown()> shown;
    // ObsPed as typed; the company's name as LR shows it.
    std::function<QString()> remark;
    std::function<QString()> companyName;
};

class DocumentFooter {
public:
    explicit DocumentFooter(DocumentFooterContext ctx);
    ~DocumentFooter();

    const SalesDocumentKind& kind() const { return *ctx_.kind; }
    const QList<DocumentCommandSpec>& commands() const { return kind().footer.commands; }
    // The refusal of a command of the kind's table for the document shown (empty: it may run,
    // or the kind has no such command).
    static QString refusal(const SalesDocumentKind& kind, DocumentCommand c, const OrderShown& shown);
    // The refusal shown through the message window; true when the command may run.
    bool ready(DocumentCommand c);
    // The same, nullopt when it may run and empty when it is refused without a word.
    static std::optional<QString> refusalOf(const SalesDocumentKind& kind, DocumentCommand c, const OrderShown& shown);
    // Whether the command's button is enabled: the kind's footer is built, and the output
    // commands need a print of the kind.
    bool available(DocumentCommand c) const;
    // The print the output commands go through (null: they stay disabled).
    void setOutputs(DocumentOutputs* outputs) { ctx_.outputs = outputs; }

    // What the window lends the commands.
    // The customer look-up of a copy, the source's customer offered (nullopt: that one).
    std::function<std::optional<OrderCopyCommand::Customer>(int offered)> chooseCopyCustomer;
    // The number of copies, for a kind whose copy asks it (0: none); each copy as it is made.
    std::function<int()> askCopyCount;
    std::function<void(const OrderCopier::Result&)> onCopied;
    // The customer look-up of "TROCAR CLIENTE": the code picked (0: none or unreadable).
    std::function<int()> chooseCustomer;
    // "Foi encontrado um arquivo ..." of "Copia pdf"; unset: the standard Yes/No question.
    std::function<bool()> askReplace;
    // Between the rows of long copies and conversions (the progress strip).
    std::function<void(int)> onItem;

    // "Visualiza Orc.": the preview (mode 0, whatever a failed e-mail left behind).
    ActionOutcome preview();
    // "Para Excel": the document's workbook written and opened; the file (empty when none).
    QString toExcel();
    // "Copia pdf": the copies made (-1: nothing printed). A print that handed over no PDF, and
    // every copy that failed, is said.
    int pdfCopy();
    // "Enviar por email": the customer's mail, then the company's when the kind has the `Enviar`
    // box and it is ticked; true when the customer's e-mail window was shown.
    bool mail();
    // The company's mail by a button of its own ("Enviar por email para a representada"): the
    // customer's mail's refusals, then the mail; true when the e-mail window was shown.
    bool companyMail();
    // `Enviar` ("Enviar para a representada"): position 40 of the agency's Par, read and written.
    bool sendToCompany() const;
    void setSendToCompany(bool on);
    // "Comparativo": the price comparison with this document, modal; false (said) when the
    // customer cannot be read.
    bool compare();

    // "Transport.": the carriers' registry.
    void carriers();
    // "Acessa cliente": the registry of the customer shown, without waiting.
    void openCustomer();
    // "ACESSA CAD.CLIENTE": the same, waiting; false (said) when the customer does not exist
    // or cannot be read.
    bool customerRecord();
    // "Cons.Pedidos": the customer's orders (108) for the customer and company shown; the
    // document's shared header and lines read again afterwards.
    void orderLookup();
    // "CICLO DO PEDIDO": the document's cycle (083); false (said) without a company shown.
    bool cycle();
    // The window a command opens (empty: none); its button waits for it to be registered.
    static QString windowOf(DocumentCommand c);

    // "TROCAR CLIENTE".
    struct CustomerChange {
        int customer = 0;        // the customer picked (0: none, nothing else happened)
        QString name;            // for the caption + name
        bool stored = false;     // the document now has this customer (its calculation is pending)
        bool clearNumber = false; // no stored, calculated document: the next number starts a new one
        std::optional<QString> buyer; // the buyer the stored document took, when the kind takes the contact
    };
    CustomerChange changeCustomer();
    // "COPIAR O ORÇAMENTO": how it ended and the last copy made (number and block number).
    struct Copied {
        OrderCopyCommand::Outcome outcome = OrderCopyCommand::Outcome::NoOrder;
        std::optional<OrderCopier::Result> last;
    };
    Copied copy();
    // "ELIMINA ORÇAM.": true when the document is gone.
    bool remove();
    // "TRANSFORMA EM PEDIDO": the new order's number once stored and handed over.
    std::optional<int> convert();

    // "CANCELAR ORÇAMENTO": the panel's contents (nullopt: refused or unreadable, said).
    std::optional<CancellationView> openCancellation();
    // "GRAVA": how it ended, a refusal said and nothing stored; after an invalid date the panel
    // offers today.
    enum class CancelStored { Stored, InvalidDate, Failed };
    CancelStored storeCancellation(int quem, const QString& motivo, const QString& dateText);
    // "Desfazer".
    bool undoCancellation();
    static QString invalidDateMessage() { return QStringLiteral("DATA DE CANCELAMENTO INVÁLIDA!!!!"); }
    static QString customerUnreadMessage() { return QStringLiteral("NÃO FOI POSSÍVEL LER O CLIENTE"); }

    // The products an Excel import refused, one workbook for the window's life.
    ExcelErrorBook& missingProducts() { return missingProducts_; }
    // EmPdf: 9 while a mail is prepared, 0 otherwise (also after a failed one).
    int emPdf() const { return emPdf_; }

private:
    // The data module, or null when none is open (the commands then say so).
    TDMTab* data() const;
    TDMTab& dm() const;
    bool dataOpen() const;
    void makeStores();
    WindowRegistry& registry() const;
    // The document's shared header (and its lines, at the last) read again; a failure said.
    void reopenShared(int number, bool withItems);
    OrderShown shown() const { return ctx_.shown ? ctx_.shown() : OrderShown{}; }

    DocumentFooterContext ctx_;
    std::unique_ptr<DocumentNumbers> numbers_;
    std::unique_ptr<OrderHeaderStore> headers_;
    ExcelErrorBook missingProducts_;
    int emPdf_ = 0;
};
