#pragma once
#include "data/schema_catalogue.h"
#include "finance/instalment_settlement.h"
#include "platform/core/money.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

struct PostingOrder;
class TDMTab;
struct PostingOrder;

// What the debt settlement window reads and writes, without its widgets: the instalments of an
// invoice, the posted invoices and the commission movements it lists, the settlement panel's
// proposals and the columns its fields write into the order at once. Database failures surface
// as DbError unless a method says otherwise.
class DebtSettlement {
public:
    explicit DebtSettlement(TDMTab& dm) : dm_(dm) {}

    // "Tipo de título".
    enum class Situation { All = 0, Open = 1, Paid = 2 };

    // A company code: nullopt when it is not registered; code 0 is every company (empty name).
    std::optional<QString> companyName(int code);

    // The company's commission movements by movement date.
    QList<QSqlRecord> companyCommissions(int company);
    // The company's movements of an invoice by movement date (the text as LIKE takes it when
    // `like`).
    QList<QSqlRecord> invoiceCommissions(int company, const QString& nf, bool like = false);
    // Every movement, by ID.
    QList<QSqlRecord> allCommissions();

    // The posted invoices of that number, in any company ("Notas lançadas").
    QList<QSqlRecord> invoicesNumbered(const QString& nf);
    // The posted invoices whose number holds the text, in any company.
    QList<QSqlRecord> invoicesContaining(const QString& text);

    // The company's instalments of an invoice, by due date and label.
    QList<QSqlRecord> instalments(int company, const QString& nf, Situation s);
    // The name of the customer of the order of an instalment; nullopt when the order or the
    // customer cannot be read.
    std::optional<QString> customerOfOrder(int pedido);

    // The settlement panel for an instalment (ShowInstalmentForSettlement).
    struct Panel {
        bool found = false;
        bool settled = false; // "TÍTULO JÁ BAIXADO": nothing else is proposed
        int pedido = 0, orderCompany = 0;
        bool datDia = false;  // the company's "Que a data de pagamento seja a data do dia"
        QString datPag, valEnt, documento, codVen, nomVen, perRepMud, perVenMud;
    };
    // In sheet mode the payment date of the day is ticked and the document is "Por Exc".
    Panel panel(int company, int seq, bool sheetMode);
    // What a sheet row takes of the panel of an open instalment of the order: the document and
    // the order's rates.
    Panel sheetPanel(int pedido);
    // The same on the order as the caller holds it.
    static Panel sheetPanel(const PostingOrder& order);

    // The field rules of the panel.
    // "###,###,##0.00" and "##0.00" (empty: 0); nullopt for a text that does not read
    static std::optional<QString> valueText(const QString& typed);
    static std::optional<QString> percentText(const QString& typed);
    // The order's company or seller rate (PERCOMREP, PERCOMVEN) as the field holds it.
    void storeRate(int pedido, const QString& column, Money rate);
    // A seller's name; nullopt when the code is not registered.
    std::optional<QString> sellerName(int code);
    void storeSeller(int pedido, int seller);

    // The company's "data do dia" switch, written at once.
    bool todayOption(int company);
    void setTodayOption(int company, bool on);

    static QString notFoundMessage() { return QStringLiteral("NOTA NÃO ENCONTRADA"); }
    static QString unknownMessage() { return QStringLiteral("Registro Inexiste"); }

private:
    static void proposeRates(Panel& p, const PostingOrder& o);
    static void markSheetMode(Panel& p);
    QList<QSqlRecord> records(DbId db, const QString& sql, const QVariantMap& params = {});
    TDMTab& dm_;
};
