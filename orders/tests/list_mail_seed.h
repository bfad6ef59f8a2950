#pragma once
// Three documents of a kind for its list's mail: 31, 32 and 33 at company 7 (pedidos@fab.com);
// 31 and 33 of customer 1 (ana@cli.com), 32 of customer `second` (2 is bia@cli.com).
#include "orders/lookups/order_list.h"
#include "orders/model/document_lists.h"
#include "orders/model/sales_document_kind.h"
#include "orders/tests/kind_named.h"
#include "testsupport/test_db.h"

#include <QDate>

namespace listmail {

inline void seed(TestDb& db, const SalesDocumentKind& k, int second)
{
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (1, 'ANA', 'ana@cli.com')");
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (2, 'BIA', 'bia@cli.com')");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO, EMAIL) values (7, 'FABRICA', 4, 'pedidos@fab.com')");
    db.exec(DbId::Trans, "insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA SUL')");
    for (const auto& [number, customer] : QList<QPair<int, int>>{{31, 1}, {32, second}, {33, 1}})
        db.exec(k.headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO, DATAPEDIDO) values (:P, :C, 7, 0, :D)")
                    .arg(k.headerTable),
                {{"P", number}, {"C", customer}, {"D", QDate::currentDate()}});
}

// The three, marked, as a list holds them.
inline QList<ListedOrder> marked()
{
    QList<ListedOrder> rows;
    for (int n : {31, 32, 33}) {
        ListedOrder r;
        r.pedido = n;
        r.codigoCliente = 1;
        r.codigoRep = 7;
        r.sel = true;
        rows << r;
    }
    return rows;
}

// A kind's list mail by its row name ("order", "quote", "warranty", "bonus").
inline const ListMailProfile& profileNamed(const QString& kind)
{
    const SalesDocumentKind& k = kindtest::kindNamed(kind);
    for (const ListMailProfile* p : {&ListMailProfile::quotes(), &ListMailProfile::warranties(), &ListMailProfile::bonuses()})
        if (&p->kind() == &k)
            return *p;
    return ListMailProfile::orders();
}

} // namespace listmail
