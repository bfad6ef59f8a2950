#pragma once
#include "platform/core/money.h"
#include "platform/report/prepared_report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TDMTab;

// Load orders (OrdCar, main database): the items of chosen orders on one numbered list for a
// truck, grouped by order and customer. A number is reserved in its register (CONTORDCAR)
// before the rows are written, so two workstations building at once get two numbers; the
// rows of one load order are one transaction.
class LoadOrders {
public:
    explicit LoadOrders(TDMTab& dm) : dm_(dm) {}

    // OrdCar and its register made from the catalogue when missing. Throws DbError.
    void ensureTables();

    // A row of the order list of the building window.
    struct Listed {
        QString sel;       // "X" marked, "C" cancelled, blank otherwise
        int pedido = 0;
        int pedidoVendedor = 0;
        int company = 0;
        QString representada, cliente, condicaoPagamento, dataEntrega, desMul, nomVen;
        QDate dataPedido, dataProg;
        Money valorPedido;
        QString datPed;    // sort key: yyyyMMdd + the number in seven digits
        bool cancelled() const { return sel == QLatin1String("C"); }
    };
    // The orders dated in the period (both ends included), by company and customer when given
    // (0: any), sorted by date and number. Throws DbError.
    QList<Listed> search(const QDate& from, const QDate& to, int company = 0, int customer = 0) const;
    // One order by its number (period and filters aside); nullopt when there is none.
    std::optional<Listed> order(int number) const;

    struct Cancellation {
        QString quem;    // "O Cliente", "O Representante", "A Representada" or empty
        QString motivo;
        QDate data;
    };
    // Who cancelled the order and why; empty when it is not cancelled. Throws DbError.
    Cancellation cancellation(int number) const;
    // The company's print layout (`TIPORELATORIO`), 0 when none. Throws DbError.
    int companyLayout(int company) const;

    struct BuildRequest {
        QList<int> orders;         // in list order
        QDate entrega, carregamento; // null: left empty
        QString obs;
        QDate today;
    };
    struct Built {
        int number = 0;
        int rows = 0;
    };
    // Reserves the number, then writes every accepted item of the orders in one transaction.
    // Throws DbError (nothing written, the number given back) or LoadOrderError for a text
    // that cannot be stored, for no order marked (nothing reserved) and for marked orders
    // without an item to write (the number given back).
    Built build(const BuildRequest& request);
    static QString nothingMarkedMessage() { return QStringLiteral("NENHUM PEDIDO MARCADO - A ORDEM DE CARGA NÃO FOI GERADA!!"); }
    static QString noRowsMessage()
    {
        return QStringLiteral("OS PEDIDOS MARCADOS NÃO TÊM ITENS CADASTRADOS - A ORDEM DE CARGA NÃO FOI GERADA!!");
    }
    // Between the reservation and the rows (tests act there as another workstation or fail).
    std::function<void(int number)> afterReserve;
    std::function<void(int row)> beforeRow;

    // "ORDEM DE CARGA NR.:007".
    static QString title(int number);

    // The load orders built in a period (by their day of building), one per number, with the
    // order and customer line of the first row read; by number.
    struct Stored {
        int number = 0;
        QDate data;
        QString pedNomCli;
    };
    QList<Stored> list(const QDate& from, const QDate& to) const;
    // Every row of a load order, in one transaction. Throws DbError.
    void remove(int number);

    // The printout: with the number in the title and the quantity sums (as built), or as the
    // look-up shows a stored one. Throws DbError, report::ReportError.
    enum class Print { AsBuilt, Stored };
    report::PreparedReport printout(int number, const QString& agency, Print kind, const QDate& printDate = {}) const;

private:
    TDMTab& dm_;
};

class LoadOrderError : public std::runtime_error {
public:
    explicit LoadOrderError(const QString& m) : std::runtime_error(m.toStdString()), message_(m) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
