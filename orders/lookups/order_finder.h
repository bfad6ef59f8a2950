#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TDMTab;

// One row of the order finders' lists (059, 103).
struct FoundOrder {
    int id = 0;               // row number, from 1 (103)
    QString sel;              // "C" for a cancelled order (CANCELADO above 3), else " "
    int pedido = 0;
    QString nf;               // the invoice number, "NÃO FAT." without one
    QDate dataPedido;
    Money valorPedido;
    QString ordCom;
    QString pedRep;           // PEDSEQREP as text
    int codigoFornecedor = 0;
    QString representada;     // company name
    QString cliente;          // customer name
    QString condicaoPagamento;
    QString dataEntrega;      // DATAENTREGA (period list) or the invoice date
    QString desMul;           // period list only
    bool cancelled() const { return sel == u"C"; }
};

// The finders of orders: by period and filters, by number, purchase order or block, and by
// invoice; and the rebuild of the listed orders' balances from their invoices. Each search
// reads the orders with their customers in one main-database query and the companies and
// invoice rows it needs once, never per listed order. Throws DbError.
class OrderFinder {
public:
    static QString notInvoiced() { return QStringLiteral("NÃO FAT."); }

    struct Period {
        QDate from, to;   // both included
        int company = 0;  // 0 = every company
        int customer = 0;
        int seller = 0;
    };
    // Called before each listed order (its number); returns true when the run is to stop:
    // the last order of the run is then listed (or rebuilt) and the run ends.
    using Step = std::function<bool(int pedido)>;

    explicit OrderFinder(TDMTab& dm) : dm_(dm) {}

    // The orders of the period, by number, each once with the first of its invoices (in
    // invoice order) or "NÃO FAT.".
    QList<FoundOrder> listOfPeriod(const Period& p, const Step& step = {});

    enum class Key {
        Order,            // "Pedido": the number
        PurchaseContains, // "Ord.comp." (059): the purchase-order text contains the key
        PurchaseExact,    // "Ord.comp." (103): the whole purchase-order text
        Block,            // "Nr. bloco" / "Ped.Rep (num.bloco)": the company's block number
    };
    struct KeyResult {
        QList<FoundOrder> rows;
        bool badNumber = false; // the key is not a whole number where one is asked for
    };
    // The first order (by number) matching the key, one row per invoice in invoice order (the
    // invoice date in dataEntrega), or one "NÃO FAT." row without invoices; rows numbered from 1.
    KeyResult findByKey(Key key, const QString& text);

    struct InvoiceResult {
        QList<FoundOrder> rows;
        int missingOrder = 0; // an invoice row whose order is gone: the search stopped there
    };
    // The orders of one invoice number, by order number.
    InvoiceResult findByInvoice(const QString& nf);

    struct Rebuild {
        int updated = 0;
        int stoppedAt = 0; // the order whose update failed; 0 when none did
        QString error;
    };
    // "Refaz saldo": for each listed order whose invoices sum to other than 0, in its own
    // transaction: VALORENTREGUE = the sum, SALDOPEDIDO = the order value − the sum (not below 0),
    // VALORCOMISSAO = the order value × PERCOMREP / 100. Updates made before a failure stay.
    Rebuild rebuildBalances(const QList<int>& orders, const Step& step = {});

    // The commission of the rebuild, rounded to four decimals with halves to even.
    static Money commission(Money orderValue, Money percent);

private:
    QString companyName(int code);
    QList<FoundOrder> rowsOfOrder(const QString& where, const QVariantMap& params, bool* found);

    TDMTab& dm_;
    QHash<int, QString> companies_;
    bool companiesRead_ = false;
};
