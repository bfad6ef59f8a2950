#pragma once
#include "registries/option_string.h"

#include <QDate>
#include <QString>

class TDMTab;

// The quick header ("Capa rápida - F2"): the values a new header starts with, from the
// company, the customer and the seller, and where the focus goes for the fields the company's
// options require.
struct OrderHeaderDefaults {
    enum class Focus { GraCapItem, Colecao, CondicaoPagamento, Referencia, DataEntrega };

    QString pedidoRep;        // the company's next block number (shown, not stored)
    QDate dataPedido;
    QString valTotPed = QStringLiteral("0");
    QString codigoVendedor = QStringLiteral("0");
    QString sellerName;       // empty when the seller does not exist
    bool maskedForecast = false; // ParEmp position 22: the masked date field is used
    QDate dataEntregaD;       // today + 30 under position 22
    QString dataEntrega = QStringLiteral(".");
    QString colecao;
    QString comprador = QStringLiteral(".");
    QString ordCom = QStringLiteral(".");
    QString condicaoPagamento = QStringLiteral(".");
    QString referencia;
    Focus focus = Focus::GraCapItem;
    bool notesOnEntry = false; // the general note is shown on entry too

    // Reads the company (PedSeq), the customer (seller, contact) and the seller. Throws DbError.
    static OrderHeaderDefaults make(TDMTab& dm, int company, int customer, const CompanyOptions& parEmp,
                                    const QDate& today);
    // The part that needs no database.
    static OrderHeaderDefaults make(const CompanyOptions& parEmp, int companyPedSeq, int customerSeller,
                                    const QString& sellerName, bool sellerExists, const QString& contact,
                                    const QDate& today);
    // ParEmp position 19: today + 4 days + each weekend day among the next three; a forecast
    // landing on a weekend moves to the Monday after.
    static QDate shortForecast(const QDate& today);
};
