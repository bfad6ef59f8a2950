#pragma once
#include "orders/store/order_items_discounts.h"
#include "orders/store/order_items_product.h"
#include "orders/calc/order_items_sizes.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlDatabase>
#include <optional>
#include <stdexcept>

class TDMTab;

// One stored line (ImpPed and its twins), its 39 columns.
struct OrderLine {
    int pedido = 0;
    ProductKey key;      // FORNECEDOR, CLASSE, SEQUSUARIO
    QString cor = QStringLiteral(".");
    int seq = 0, item = 0;
    QString produto;
    Money qtdTotal, precoUnitario, precoTotal;
    QString descricao, tipo;
    SizeColumns sizes{};
    Money percDes, ipi, ipiPer, valorDigitado;
    QString des, complemento, unidade;
    Money subTri, valLiqComImp;
    int codEsc = 0;
    QString comDes;
};

// A line the store refused, with the reason the window shows after "ITEM NÃO FOI GRAVADO".
class OrderLineRefused : public std::runtime_error {
public:
    explicit OrderLineRefused(const QString& why) : std::runtime_error(why.toStdString()), why_(why) {}
    const QString& why() const { return why_; }
    // "ITEM NÃO FOI GRAVADO" and why.
    QString display() const { return QStringLiteral("ITEM NÃO FOI GRAVADO") + u'\n' + why_; }

private:
    QString why_;
};

// A further line refused because a line of its product and colour is stored already.
class OrderLineDuplicate : public OrderLineRefused {
public:
    OrderLineDuplicate() : OrderLineRefused(QStringLiteral("Já lançado")) {}
};

// Checking, numbering, writing and deleting the lines of a document. A save is one
// transaction: the header's totals reset, the row, its discount rows; a failure leaves none.
class OrderLineStore {
public:
    explicit OrderLineStore(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order());

    static QString notSavedMessage() { return QStringLiteral("ITEM NÃO FOI GRAVADO"); }
    // DESCRICAO's width: a longer description is refused before anything is written.
    static constexpr int kDescriptionWidth = 250;
    // DES's width: a discount chain whose text would not fit is refused, at its typing and at the save.
    static constexpr int kDesWidth = 90;
    static QString chainTooLongMessage()
    {
        return QStringLiteral("OS DESCONTOS DO ITEM PASSAM DE %1 CARACTERES - NÃO FOI GRAVADO").arg(kDesWidth);
    }

    // The first stored line of the product and colour (by SEQ), or none.
    std::optional<OrderLine> find(int pedido, const ProductKey& key, const QString& cor) const;
    // The same inside the caller's transaction; `lock` keeps the row from other writers until it ends.
    std::optional<OrderLine> findIn(QSqlDatabase& db, int pedido, const ProductKey& key, const QString& cor,
                                    bool lock) const;
    QList<OrderLine> lines(int pedido) const;

    enum class Mode {
        New,     // a further line: next ITEM and SEQ
        // A further line unless one of its product and colour is stored: then OrderLineDuplicate,
        // checked by the key read itself, so a line another workstation stored meanwhile counts.
        NewUnique,
        Replace, // "Altera"/"Soma": the stored line of the same product and colour keeps ITEM and SEQ
    };
    struct Saved {
        int item = 0, seq = 0;
    };
    // Writes `line` (its ITEM and SEQ are chosen here), moves the pending rows of `chainProduct`
    // and `chainColour` under its ITEM (or gives it the typed list), and resets the header
    // totals. Throws OrderLineRefused (nothing written) or DbError (nothing written).
    // `sharedColour`: the line is one of a colour list's; the rows pending under that colour
    // are copied onto it and stay pending (ItemDiscounts::attachIn).
    Saved save(OrderLine line, Mode mode, const QString& chainProduct, const QString& chainColour,
               const QList<Money>& typedList, const QString& sharedColour = {});
    // The same inside a transaction the caller holds on the document's connection.
    Saved saveIn(QSqlDatabase& db, OrderLine line, Mode mode, const QString& chainProduct,
                 const QString& chainColour, const QList<Money>& typedList, const QString& sharedColour = {});

    // DeleteItemDiscountRows: the line by its key with its own discount rows and the pending
    // rows of its product and colour, in one transaction.
    void deleteLine(const OrderLine& line);
    void deleteLineIn(QSqlDatabase& db, const OrderLine& line);

    static QStringList columns();
    // The stored values of `line` in the order of columns(), as a save binds them.
    static QVariantList values(const OrderLine& line);

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
