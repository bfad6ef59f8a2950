#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"
#include "registries/option_string.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

class TDMTab;

// The values of one order header (a CapPed row) the order window types, stores and shows.
struct OrderHeader {
    int pedido = 0;
    QString pedidoRep = QStringLiteral("0"); // PEDSEQREP: the company's block number
    int codigoVendedor = 0;
    int codigoCliente = 0;
    int codigoFornecedor = 0;
    int codigoTransportadora = 0;
    QDate dataPedido;
    QString dataEntrega;
    QString comprador;
    QString observacao;
    QString condicaoPagamento;
    Money valorPedido;
    Money qtdTotal;
    QString colecao;
    QString referencia;
    int bordero = 0;
    QString ordCom;
    // read on load; written by the finish page, the calculation and the cancellation
    QString formaPagamento, observacaoNota, frete, sel;
    int redespache = 0, cancelado = 0, pedidoVendedor = -1;
    Money perComRep, perComVen, totDes;
    // Stored by "GRAVA >> ITENS": a kind whose first such save stores its first situation row
    // does it with the header.
    bool toItems = false;
};

// The header texts a check looks at, as typed.
struct OrderHeaderFields {
    QString dataEntrega;   // free-text forecast
    QString dataEntregaD;  // masked forecast date ("  /  /    " when blank)
    QString colecao;
    QString referencia;
    QString codigoFornecedor;
    QString codigoVendedor;
    QString dataPedido = {}; // masked order date ("  /  /    " when blank)
    QString valTotPed = {};  // the typed total ("1.250,00"; empty counts as 0)
};

// A refused header: the message (shown emphasised) and the field to focus.
struct OrderHeaderFault {
    enum class Field { DataEntrega, Colecao, Referencia, CodigoFornecedor, CodigoVendedor, DataPedido, ValTotPed };
    Field field;
    QString message;
};

// What loading a number found.
struct LoadedOrder {
    enum class Status { Loaded, Missing, CustomerMissing, CompanyMissing };
    Status status = Status::Missing;
    OrderHeader header;
    // customer
    QString nome, cidade, uf, cgc;
    int situacao = 0;
    bool customerInactive() const { return situacao == 1 || situacao == 3; }
    // company and seller
    QString companyName;
    CompanyOptions parEmp;
    int tipoRelatorio = 0;
    bool sellerFound = false;
    QString sellerName;
    // carriers: empty when the row does not exist
    QString carrierCode, carrierName, redispatchCode, redispatchName;
};

// The header of an order: first insert (the 59 columns), the header page's update (the kind's
// columns: 12 for the order, 11 for the quote, whose BORDERO the header never rewrites),
// load, and the checks of the save buttons. Values in, values out: the caller passes the
// customer (CodCli) and every field; no shared query's current row is read.
class OrderHeaderStore {
public:
    explicit OrderHeaderStore(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    // The first save of a new order, in one transaction. `sellersCopy` (Par position 38 "S")
    // stores PEDIDOVENDEDOR 0 instead of -1. Texts outside Windows-1252 are mapped (refuse them
    // first with textRefusal). Throws DbError; a number another workstation stored meanwhile
    // says so (storedElsewhereMessage), and the transaction is ended; a number below 1 is
    // refused (invalidNumberMessage).
    void insert(const OrderHeader& h, bool sellersCopy);
    // The same inside the caller's transaction on the kind's header database (never begins,
    // commits or rolls back); call remember() after the caller's commit.
    void insert(QSqlDatabase& db, const OrderHeader& h, bool sellersCopy);
    // The header page's later saves: PEDSEQREP, seller, customer, company, dates, buyer,
    // payment condition, collection, price table, status and purchase order. The totals are
    // the calculation's and never written here. The row is read locked first: when one of these
    // columns was changed since this store last read or wrote the order, and the update would
    // overwrite that change, nothing is written and DbError says changedElsewhereMessage().
    // Throws DbError, also when the order no longer exists (goneMessage; nothing is claimed
    // then), and RecordInUse when another workstation holds the row past the lock wait.
    void update(const OrderHeader& h);
    // The same inside the caller's transaction (the row stays locked until it ends).
    void update(QSqlDatabase& db, const OrderHeader& h);
    // The stored row with its customer, company, seller and carriers. A missing customer or
    // company stops the reading there (the header fields read so far are kept); the stored
    // order is never changed. A company without options gets its PAREMP row. Throws DbError.
    LoadedOrder load(int number);
    // Reads again what update() compares against, after the window wrote the header itself.
    void remember(int number);
    // The store's messages in the kind's words ("PEDIDO ALTERADO…", "GARANTIA ALTERADA…").
    static QString changedElsewhereMessage(const SalesDocumentKind& kind = SalesDocumentKind::order());
    static QString invalidNumberMessage(const SalesDocumentKind& kind = SalesDocumentKind::order());
    static QString storedElsewhereMessage(const SalesDocumentKind& kind, int number);
    static QString goneMessage(const SalesDocumentKind& kind, int number);
    static QString invalidTotalMessage() { return QStringLiteral("VALOR TOTAL INVÁLIDO!!!! "); }
    // An order number as typed: a whole number from 1 to the largest the column holds.
    static bool validNumber(const QString& text);
    bool exists(int number);
    const SalesDocumentKind& kind() const { return kind_; }

    // The first failing check of "GRAVA >> ITENS" (all five) or of "GRAVA" (the company's
    // compulsory fields only).
    static std::optional<OrderHeaderFault> validate(const OrderHeaderFields& f, const CompanyOptions& parEmp,
                                                    bool full = true);
    // The checks of both save buttons that read the registries, after validate(): an order
    // date that reads as a date ("Data Inválida"), a company code other than 0 that exists, a
    // seller that is 0 or exists ("Registro Inexiste"), a total that reads as a value
    // (invalidTotalMessage). Throws DbError.
    std::optional<OrderHeaderFault> checkWhole(const OrderHeaderFields& f);
    // The refusal of texts that cannot be stored (empty when all can).
    static QString textRefusal(const OrderHeader& h);
    // "1.234.567,89" as the header totals are typed: the thousands points go, the comma is
    // the decimal separator; `ok` false (and 0) when it is no number.
    static Money parseTotal(const QString& text, bool* ok = nullptr);

    // The company's next block number, stored at once: one atomic update returning the new
    // value. A company without a row gives 1 and writes nothing. Throws DbError.
    int advanceCompanySequence(int company);
    // The same inside the caller's transaction on the transfer database.
    static int advanceCompanySequence(QSqlDatabase& db, int company);
    // PedSeq + 1 without writing; an unread one throws DbError.
    int nextCompanySequence(int company);
    // Another order of the company already carries the block number.
    bool blockNumberTaken(int company, const QString& blockNumber, int exceptOrder);
    // No order of the customer at the company yet.
    bool isFirstOrder(int company, int customer);

private:
    // The compared columns as last read or written, for one order.
    struct Stamp {
        int pedido = 0;
        QVariantList values;
    };
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
    Stamp stamp_;
};
