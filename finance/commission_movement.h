#pragma once
#include "platform/core/money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// One commission movement (`ComVen`, main database), as the posting and the settlement of an
// instalment write it.
struct CommissionMovement {
    int pedido = 0, seq = 0;
    QDate dataMovimento;
    int codigoCliente = 0, codigoVendedor = 0;
    Money perRep, perVen;
    int codigoRepresentada = 0;
    Money saldoPedido, valorEntregue, comissaoAReceber, comissaoPedido, comissaoVendedor, comissaoDigitada;
    QString nf;
    QString pedRep = QStringLiteral("0");
    int id = 0;

    // The insert, with its column list, in the caller's transaction. Throws DbError.
    void insert(QSqlDatabase& db) const;
    // The next ID of the table: the highest + 1, read in the caller's transaction.
    static int nextId(const QSqlDatabase& db);
};
