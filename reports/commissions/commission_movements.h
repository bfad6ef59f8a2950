#pragma once
// The commission movements of a period (ComVen) with their orders and customers, read in one
// join of the main database, and the registries of the transfer database they name (companies,
// sellers), read once into maps: the commission statement and the comparison of commission
// received and paid both start here.
#include "platform/core/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class CommissionReads;

struct CommissionCompany {
    QString nome, nomeFantasia;
};
struct CommissionSeller {
    QString nome;
    std::optional<QString> email; // nullopt: the column holds no value
    std::optional<Money> comissao;
};

// REPRES and VENDEDOR of the transfer database, each read whole once. Throws DbError.
struct CommissionRegistries {
    QHash<int, CommissionCompany> companies;
    QHash<int, CommissionSeller> sellers;
    static CommissionRegistries read(const CommissionReads& db);
};

struct CommissionMovement {
    // the movement
    int pedido = 0;
    QDate dataMovimento;
    QString nf;
    int movementCustomer = 0, movementSeller = 0, movementCompany = 0;
    std::optional<Money> perVen, valorEntregue, comissaoPedido, comissaoVendedor;
    // its order
    std::optional<Money> valorPedido, perComRep;
    QString ordCom;
    int orderCompany = 0;
    std::optional<int> orderSeller;
    // the customer
    int customer = 0;
    QString nome, nomeFan, cidade;
};

struct CommissionMovementFilter {
    QDate from, to;          // DataMovimento, both days included
    int company = 0;         // 0: every company
    bool companyOfOrder = false; // the company compared is the order's (else the movement's)
    int seller = 0;          // the movement's seller; 0: every seller
    int customer = 0;        // the movement's customer; 0: every customer
    // The customer read is the order's (else the movement's).
    bool customerOfOrder = true;
};

namespace CommissionMovements {
// The movements whose order and customer exist, in the order the database returns them.
// Throws DbError.
QList<CommissionMovement> read(const CommissionReads& db, const CommissionMovementFilter& f);
}
