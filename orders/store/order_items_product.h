#pragma once
#include "orders/calc/order_items_sizes.h"
#include "platform/core/money.h"
#include "registries/products/product_store.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class QSqlQuery;
class TDMTab;

// A PRODUTO row as the item page reads it.
struct ProductRow {
    ProductKey key;
    QString code;        // COD_DA_FABRICA
    QString descricao;
    QString linhaText;   // LINHA (collection)
    QString barcode;
    QString unidade;
    QString embalagem;   // EMBALAGEM1
    Money preco;         // PRECO_VENDA
    Money percIpi, subTri;
    int lanPorRef = 0;
    int ativado = 0;
    QVariant seqTam;     // null when empty
    bool outlet() const { return ativado == 3; }
};

// The item fields a product fills (ApplyProductToItem).
struct ProductItemFields {
    QString desP, code, unidade, embL;
    Money valDig;        // the price offered (table price when one was found, else the list price)
    Money preco;         // list price
    Money valMulEmb;     // package multiple, 0 = none
    Money percIpi, subTri;
};

// Finding a product for the line being typed and what it brings into the line. Every typed
// text enters the statements as a bound value; a typed "%" or "_" is itself in the search.
class ProductPick {
public:
    explicit ProductPick(TDMTab& dm) : dm_(dm) {}

    struct Filter {
        int company = 0;      // CodRep of the order
        int agencyType = 0;   // USUARIO.TIPO: 0 keeps the search to the company
        QString collection;   // FilCol; empty = every collection
    };
    // SearchProductsAsTyped: the product of exactly this code at the company when there is
    // one, otherwise every product whose code contains the typed text, by code. The rows carry
    // the key, the code and the description only.
    QList<ProductRow> searchAsTyped(const QString& typed, const Filter& f) const;
    // FilterProductsByField / FindProductByCode: the company's products of exactly this code
    // (two or more: the look-up chooses).
    QList<ProductRow> byCode(const QString& code, const Filter& f) const;
    std::optional<ProductRow> byKey(const ProductKey& key) const;
    // The first product whose barcode is `barcode` at the company.
    std::optional<ProductRow> byBarcode(const QString& barcode, const Filter& f) const;

    // PREPRO's price of the product in a price table; 0 when none.
    Money tablePrice(const ProductKey& key, const QString& reference) const;

    // ApplyProductToItem: `tablePrice` first when not 0, else the list price; IPI and ST of the
    // product, both 0 for an exempt customer (SitIpi 1), then the company-and-customer ST.
    ProductItemFields applyToItem(const ProductRow& p, Money tablePrice, int customer, bool multiples) const;
    // The select of a product row (its columns, "from PRODUTO " and room for a condition) and
    // the row it reads, for a caller that prepares its own look-up.
    static const QString& rowSelect();
    static ProductRow rowOf(const QSqlQuery& q);
    // The same on what was read of the customer: exempt, and the company-and-customer ST.
    static ProductItemFields fieldsOf(const ProductRow& p, Money tablePrice, bool exempt, std::optional<Money> customerSt,
                                      bool multiples);
    // SitIpi of the customer (0 when unreadable).
    int customerSitIpi(int customer) const;

    // The product's sizes in grid order and its company's grid row.
    QList<ProductSize> sizes(const ProductKey& key) const;
    QStringList grid(int company, const QVariant& seqTam) const;
    SizeGrid sizeGrid(const ProductRow& p) const;

    // Colour names (CORPRO), alphabetical when the company's option 34 is "1".
    QStringList colours(const ProductKey& key, bool alphabetical) const;

    // The picture file of the product in the company's picture folder (DirFig), kept inside it.
    QString picturePath(int company, const QString& code) const;

    // "%" and "_" of a typed text taken literally in "like ... escape '\'".
    static QString likeContains(const QString& typed);

private:
    QList<ProductRow> rows(const QString& where, const QVariantMap& params) const;
    TDMTab& dm_;
};
