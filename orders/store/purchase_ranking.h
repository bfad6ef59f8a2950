#pragma once
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class TDMTab;

// One row of the best-seller list (TRanking) or the launch list (TLanPro).
struct QuickListRow {
    QString produto;
    Money qtd;       // sold in the period
    int qtdImp = 0;  // typed by the user: to be imported
    QString descricao;
    QString data;    // "*" in this order, "." never bought by the customer, else dd/MM/yyyy
    QString sel = QStringLiteral("0"); // "1" no such product (not importable), "9" imported
    Money preco;

    bool missing() const { return sel == u"1"; }
    bool entered() const { return sel == u"9" || data == u"*"; }
    // Bought by the customer in the period and not in this order yet.
    bool bought() const { return data != u"." && data != u"*"; }
    bool operator==(const QuickListRow&) const = default;
};

// A list as the window keeps it while it is open: its rows with the typed quantities and
// marks, and the "only what the customer bought" filter.
class QuickList {
public:
    bool built() const { return built_; }
    void replace(QList<QuickListRow> rows);
    QList<QuickListRow>& rows() { return rows_; }
    const QList<QuickListRow>& rows() const { return rows_; }

    void setOnlyBought(bool on) { onlyBought_ = on; }
    bool onlyBought() const { return onlyBought_; }
    // The rows as shown: the filter, then by quantity sold, smallest first; the current row
    // after a build or a filter change is the last one.
    QList<int> view() const;

    // A new build asks first when the list's first row, as shown, sold something.
    enum class Keep { Rebuild, Ask };
    Keep keepOrRebuild() const;

    // "IMPORTAR PARA O PEDIDO": the rows with a quantity to import, smallest quantity sold first.
    QList<int> importOrder() const;
    // The continuation: the row with a quantity still to import, largest quantity sold; -1 none.
    int nextToContinue() const;

    enum class Mark { Plain, Missing, Entered }; // drawn normal, red, green
    static Mark mark(const QuickListRow& r);

private:
    QList<QuickListRow> rows_;
    bool built_ = false;
    bool onlyBought_ = false;
};

// The lists built from the stored orders of the last six months (the company's sales to every
// customer), with the customer's latest purchase of each product: a few queries however many
// orders the period holds, and one read of a document's lines for each document where a product
// of more than one description was first met.
class PurchaseRanking {
public:
    explicit PurchaseRanking(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    struct Request {
        int order = 0;    // the order shown: never counted
        int company = 0;
        int customer = 0;
        QDate today = QDate::currentDate();
    };
    // Today minus six calendar months, same day of the month.
    static QDate periodStart(const QDate& today) { return today.addMonths(-6); }

    // "MAIS VENDIDOS": every product sold; a product exists only in state 0 ("Ativado"), or
    // in any state where the kind says so (the quote's list).
    QList<QuickListRow> ranking(const Request& r) const;
    // "LANÇAMENTOS": the products in state 2 ("Lançamento"), sold or not.
    QList<QuickListRow> launches(const Request& r) const;

    // Both lists: the launch list counts only the products in state 2 and adds those unsold.
    QList<QuickListRow> BuildPurchaseRanking(const Request& r, bool launchList) const;

private:
    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};

// "PREÇO GRUPO": for each customer of the order customer's group, the latest earlier purchase
// of the product at the company.
struct GroupPriceRow {
    int codCli = 0;
    QString nomCli;
    Money preUni, valDig;
    int pedido = 0; // 0 and no date when the customer never bought the product
    QDate dataPedido;
};

struct GroupPrices {
    QString title; // "Preço praticado com clientes do grupo: " + the group's name
    QList<GroupPriceRow> rows;

    static QString noGroupMessage() { return QStringLiteral("CLIENTE NÃO POSSUI GRUPO"); }
    // nullopt when the customer has no group.
    static std::optional<GroupPrices> build(TDMTab& dm, int customer, int company, int currentOrder,
                                            const QString& productCode,
                                            const SalesDocumentKind& kind = SalesDocumentKind::order());
};
