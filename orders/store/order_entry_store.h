#pragma once
#include "orders/model/sales_document_kind.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

class TDMTab;

// The order window's reads and writes beside the header save: the order's customer and
// cancellation, the customer's and company's columns the commands need, and the shared
// queries the look-up windows leave their choice on. Every call throws DbError.
class OrderEntryStore {
public:
    explicit OrderEntryStore(TDMTab& dm, const SalesDocumentKind& kind = SalesDocumentKind::order())
        : dm_(dm), kind_(kind)
    {
    }

    // "TROCAR CLIENTE": the stored order's customer and buyer ("." for a blank buyer). The
    // joined form runs inside the caller's transaction on the kind's header database.
    void changeCustomer(int order, int customer, const QString& buyer);
    void changeCustomer(QSqlDatabase& db, int order, int customer, const QString& buyer);
    // The customer alone, the buyer left as it is.
    void changeCustomerKeepingBuyer(int order, int customer);
    // The order's CANCELADO (0 when there is no such order) and its stored customer (nullopt).
    int cancelled(int order) const;
    std::optional<int> storedCustomer(int order) const;

    // The customer's SITUACAO, written alone (the situation panel's "GRAVA").
    int customerSituation(int customer) const;
    void setCustomerSituation(int customer, int situation);
    void setCustomerSituation(QSqlDatabase& db, int customer, int situation);
    // CLIENTE's name (nullopt: no such customer), own seller and carrier (0 when none).
    std::optional<QString> customerName(int customer) const;
    int customerSeller(int customer) const;
    int customerCarrier(int customer) const;

    // REPRES of a company: the print layout, the PDF copy folder and whether a customer's
    // first order at it is announced (CONCLI 1).
    int companyLayout(int company) const;
    QString companyPdfFolder(int company) const;
    bool announcesFirstOrder(int company) const;

    // The shared queries the look-ups leave their row on: the customer (the whole row, or
    // the columns the order window reads back), the companies, the sellers, and the
    // document's lines (the kind's shared items query) standing on the last line.
    void reopenSharedCustomer(int customer) const;
    void reopenSharedCustomerColumns(int customer) const;
    void openSharedCompanies() const;
    void openSharedSellers() const;
    void reopenSharedItemsAtLast(int order) const;

private:
    int customerColumn(const QString& column, int customer) const;
    void writeCustomer(QSqlDatabase& db, int order, int customer, const std::optional<QString>& buyer);

    TDMTab& dm_;
    const SalesDocumentKind& kind_;
};
