#pragma once
// The commission movements of a period (ComVen) with their orders and customers, read in one
// join of the main database, the registries of the transfer database they name (companies,
// sellers), read once into maps, and their customers' names read once by the range of their
// codes: the commission statement and the comparison of commission received and paid both
// start here.
#include "platform/core/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>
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
    int movementSeller = 0, movementCompany = 0;
    std::optional<Money> perVen, valorEntregue, comissaoPedido, comissaoVendedor;
    // its order
    std::optional<Money> valorPedido, perComRep;
    QString ordCom;
    int orderCompany = 0;
    std::optional<int> orderSeller;
    // the customer (its names: CommissionMovements::customers)
    int customer = 0;
};

struct CommissionCustomer {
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
// The customers whose codes lie from `min` to `max`, each name held once: a customer's names
// are the same on each of its movements, so they are not read with every one. Throws DbError.
QHash<int, CommissionCustomer> customers(const CommissionReads& db, int min, int max);
// The least and greatest code of the customers seen, for `customers`.
struct CustomerRange {
    int min = 0, max = -1;
    void see(int code)
    {
        if (max < min) {
            min = max = code;
            return;
        }
        min = std::min(min, code);
        max = std::max(max, code);
    }
};
// Rows in the order of their sort keys (`ordem`), equal keys as they came: the keys sorted
// apart and the rows put in place by swaps, so no second copy of the rows is made.
template <class Row>
void sortByOrdem(QList<Row>& rows)
{
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&rows](qsizetype a, qsizetype b) { return rows.at(a).ordem < rows.at(b).ordem; });
    // position i takes the row at order[i]: follow each cycle once
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (order[size_t(i)] == i)
            continue;
        qsizetype at = i;
        while (order[size_t(at)] != i) {
            const qsizetype from = order[size_t(at)];
            rows.swapItemsAt(at, from);
            order[size_t(at)] = at;
            at = from;
        }
        order[size_t(at)] = at;
    }
}
// The same, each handed over as it is read, none kept.
void each(const CommissionReads& db, const CommissionMovementFilter& f, const std::function<void(CommissionMovement&)>& fn);
}
