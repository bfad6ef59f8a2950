#pragma once
// "Enviar por email" of the order sending window: the marked orders go to their companies,
// one e-mail per company in code order with one PDF (and, at option 38, one workbook) per
// order, then each order once more to its customer at the stored prices. Widget-free: the
// e-mail window and the outputs (print and workbook) are injected.
#include "mail/order_send_list.h"
#include "platform/core/money.h"
#include "ui/mail_handoff.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class DocumentOutputs;
class SharedQuery;
class TDMTab;

namespace Mail {

class OrderBatchSender {
public:
    using MailFn = std::function<MailOutcome(const MailDraft&)>;
    using SheetFn = std::function<void(QSqlDatabase db, int pedido, const QString& path)>;

    explicit OrderBatchSender(TDMTab& dm);

    // The e-mail window, modal; default openMailWindow.
    MailFn mail;
    // The order's short workbook for companies with option 38, reading the order through
    // `db` (at send prices inside the send's transaction); throws on failure. Empty: the
    // outputs' short sheet, which reads through the same connection.
    SheetFn shortSheet;
    // The order's PDF and workbook; null: the registered order print entry.
    DocumentOutputs* outputs = nullptr;
    bool noCustomerCopies = false; // "Não enviar cópia para os clientes"
    int codUsu = 0;                // list-file names; the session's at construction
    // After each order's documents (the window advances its progress strip).
    std::function<void(int pedido)> step;
    // Between the repricing and the rollback of an order at send prices (tests).
    std::function<void(int pedido)> insideSendPrices;

    struct Result {
        QList<int> marked;       // BORDERO 2: their company's e-mail went
        QStringList leftOut;     // "Pedido 12: why", orders neither mailed nor marked
        bool stopped = false;    // a list or hand-off file could not be deleted
    };
    // `rows`: the marked rows in any order. Shows its messages itself (Messages).
    Result send(const QList<SendListRow>& rows);

    static QString attachmentListName(int codUsu); // "Anexo" + NNN + ".TXT"
    static QString sentListName(int codUsu);       // "PedEnv" + NNN + ".TXT"
    // TABPREENVPED names a table: not empty, "..", "...".
    static bool hasSendTable(const QString& table);

    static constexpr const char* kSubject = "Remessa de Pedidos";

private:
    struct Company;
    struct Docs;
    struct Batch;
    struct CompanyMail;
    // The stages of send(); each false when the batch stops.
    bool openBatch(Batch& b);
    static QList<QList<SendListRow>> byCompany(const QList<SendListRow>& rows);
    bool sendToCompany(const QList<SendListRow>& group, Batch& b);
    bool collectDocs(const QList<SendListRow>& group, const Company& c, CompanyMail& m, Batch& b);
    // True when the company's e-mail went (its orders are then marked).
    bool mailCompany(const Company& c, const CompanyMail& m, Batch& b);
    bool sendCustomerCopies(const Company& c, const QList<int>& orders, Batch& b);
    // The closing summary of what was left out.
    Result closeBatch(const Batch& b);
    Company loadCompany(int code);
    bool makeDocs(int pedido, const Company& c, bool atSendPrices, Docs& out, Result& res);
    SharedQuery& openHead(int pedido); // QCapPed on the order
    void readCustomer(const SharedQuery& head, Docs& out);
    // Abandoned: left before or after the print without touching the hand-off file.
    enum class SendPriceDocs { Made, NotMade, Abandoned };
    SendPriceDocs docsAtSendPrices(int pedido, const Company& c, Docs& out, Result& res);
    bool printInto(int pedido, const Company& c, QSqlDatabase db, Docs& out);
    bool sheetInto(DocumentOutputs& o, int pedido, QSqlDatabase db, const QString& path, Docs& out);
    bool clearFile(const QString& name, const QString& message, Result& res);
    bool writeList(const QString& name, const QStringList& lines, Result& res);
    void markSent(const QList<int>& orders, const QList<std::pair<int, Money>>& totals);

    TDMTab& dm_;
};

} // namespace Mail
