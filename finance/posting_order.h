#pragma once
#include "finance/commission_arithmetic.h"

#include <QDate>
#include <QString>
#include <optional>

class QSqlDatabase;
class QSqlRecord;
class TDMTab;

// The order header as the invoicing windows read it (CapPed, main database); empty columns
// stay empty where a step has a fallback for them.
struct PostingOrder {
    bool found = false;
    int pedido = 0, pedidoVendedor = 0, codigoVendedor = 0, codigoCliente = 0, codigoFornecedor = 0;
    int codigoTransportadora = 0, pedSeqRep = 0, lancado = 0, programado = 0, bordero = 0, cancelado = 0;
    QString ordCom, condicaoPagamento, dataEntrega, desMul, colecao;
    bool hasCondition = false; // CONDICAOPAGAMENTO not empty
    QDate dataPedido, dataProgramacao;
    Money valorPedido, valorEntregue, saldoPedido, qtdTotal, saldoComissao;
    std::optional<Money> totIpi, totSubTri, perComRep, perComVen, valorPd, perAju, comissaoPagaVendedor;

    // Throws DbError.
    static PostingOrder read(TDMTab& dm, int pedido);
    // On a connection inside its transaction; Held locks the row until that transaction ends.
    enum class Lock { None, Held };
    static PostingOrder read(const QSqlDatabase& db, int pedido, Lock lock = Lock::None);
    // The columns read, for a statement that reads several orders at once, and the order of
    // one row of it.
    static QString columns();
    static PostingOrder of(const QSqlRecord& r);
    CommissionArithmetic::OrderValues values() const;
    // Cancelled for the period search: BORDERO or CANCELADO 3 or more.
    bool cancelled() const { return bordero >= 3 || cancelado >= 3; }
};

// The represented company (REPRES, transfer database).
struct PostingCompany {
    bool found = false;
    int codigo = 0, tipoRelatorio = 0;
    QString nome, nomeFantasia;
    CommissionArithmetic::CompanyRules rules;
    // Throws DbError.
    static PostingCompany read(TDMTab& dm, int code);
};

// A single CapPed column of an order written at once (the panel's fields). Throws DbError.
void updateOrderColumn(TDMTab& dm, int pedido, const QString& column, const QVariant& value);
