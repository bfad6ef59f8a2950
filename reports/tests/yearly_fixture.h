/*
 * Fills the test databases with a small fixed data set through one call to seedYear. Companies,
 * regions, collections, sellers and invoices go to DbId::Trans, customers, their group, orders and
 * items to DbId::Main, so code that needs both has to match them by number. Each local table is
 * followed by the loop that inserts it with bound values. Nothing is cleared first: the rows add
 * to what the databases already hold.
 */
#pragma once
// A year of sales for the yearly follow-ups: regions, collections (two sharing a description),
// an active and an inactive seller, two companies, a customer group and customers (one whose
// code is the group's printed key, one order's customer missing, one order without customer),
// orders of 2025 with items and invoices, one cancelled, one of 2024 invoiced in 2025, one
// invoiced in 2026.
#include "testsupport/test_db.h"

#include <QDate>
#include <QVariant>

namespace yearlytests {

// One row of CAPPED. The QVariant members can hold null, date is ISO text, and an empty colecao is
// stored as null rather than as an empty text.
struct YearOrder {
    int pedido, rep;
    QVariant cli;
    int ven;
    const char* date;
    QVariant valor, ipi, st, qtd, bordero;
    const char* colecao;
};

inline void seedYear(TestDb& db)
{
    // An empty QVariant is bound as SQL NULL.
    const QVariant null;
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, EMAIL) values (1, 'AGENCIA MODELO', 'a@example.com')"));
    // VERAO stands under 1 and 3, so a lookup by description in code order ends at 1. Row keys
    // compare as text, which puts region 10 before region 2. Seller 5, with ATIVADO 0, passes the
    // active-only filter and seller 6, with 1, does not.
    for (const char* s : {"insert into REPRES (CODIGO, NOME) values (1, 'ALFA')", "insert into REPRES (CODIGO, NOME) values (2, 'BETA')",
                          "insert into REGIAO (CODIGO, DESCRICAO) values (1, 'NORTE')",
                          "insert into REGIAO (CODIGO, DESCRICAO) values (2, 'SUL')",
                          "insert into REGIAO (CODIGO, DESCRICAO) values (10, 'LESTE')",
                          "insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (1, 1, 'VERAO', 0)",
                          "insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (2, 2, 'INVERNO', 0)",
                          "insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (3, 2, 'VERAO', 0)",
                          "insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (5, 'JOAO', 0)",
                          "insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (6, 'MARIA', 1)"})
        db.exec(DbId::Trans, QString::fromUtf8(s));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (6, 'REDE SUL')"));
    struct C {
        int code;
        const char *nome, *uf;
        QVariant region, group;
    };
    // Customers 10 and 11 share group 6, whose printed key is 6 + 999999 = 1000005, the code of
    // the last customer here.
    const C customers[] = {{10, "CLIENTE A", "SP", 1, 6}, {11, "CLIENTE B", "SP", 2, 6}, {12, "CLIENTE C", "PR", 10, null},
                           {1000005, "CLIENTE X", "RS", null, null}};
    for (const C& c : customers)
        db.exec(DbId::Main,
                QStringLiteral("insert into CLIENTE (CODIGO, NOME, UF, CODIGOREGIAO, CODGRU) values (:c, :n, :uf, :r, :g)"),
                {{":c", c.code}, {":n", QString::fromLatin1(c.nome)}, {":uf", QString::fromLatin1(c.uf)}, {":r", c.region},
                 {":g", c.group}});
    // Without IPI and ST order 2001 is worth 100 - 10 - 5 = 85, while 2002 keeps its 300 because
    // its IPI is null. A BORDERO of 0, 1, 2 or null passes the state mark, the 3 of order 2005
    // does not. The quantities 2.5 and 3.5 round to 2 and 4.
    const YearOrder orders[] = {
        {2001, 1, 10, 5, "2025-03-05", 100, 10, 5, 2.5, 0, "VERAO"},
        {2002, 1, 11, 5, "2025-05-10", 300, null, 0, 3.5, 2, "VERAO"},
        {2003, 2, 12, 6, "2025-05-20", 200, 0, 0, 4, null, "INVERNO"},
        {2004, 2, 1000005, 6, "2025-12-31", 50, 0, 0, 1, 1, ""},
        {2005, 1, 10, 5, "2025-07-01", 999, 0, 0, 9, 3, "VERAO"},
        {2006, 1, 10, 5, "2024-12-31", 77, 0, 0, 1, 0, "INVERNO"},
        {2007, 1, 99, 5, "2025-01-15", 40, 0, 0, 2, 0, "VERAO"},
        {2008, 1, null, 5, "2025-02-01", 10, 0, 0, 1, 0, "VERAO"},
    };
    for (const YearOrder& o : orders)
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO,"
                               " TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, COLECAO) values (:p, :r, :c, :v, :d, :val, :i, :s, :q, :b, :col)"),
                {{":p", o.pedido}, {":r", o.rep}, {":c", o.cli}, {":v", o.ven},
                 {":d", QDate::fromString(QString::fromLatin1(o.date), Qt::ISODate)}, {":val", o.valor}, {":i", o.ipi},
                 {":s", o.st}, {":q", o.qtd}, {":b", o.bordero},
                 {":col", *o.colecao ? QVariant(QString::fromLatin1(o.colecao)) : QVariant()}});
    struct I {
        int pedido, item;
        const char* produto;
        int classe;
        double qtd, preco;
    };
    // In class 7 order 2002 counts 1, then 1 + 1.5 = 2.5, which rounds to 2. The items of 2005
    // come to 80 against an order value of 999, so totals by product and by order differ.
    const I items[] = {{2001, 1, "P1", 7, 1.5, 60}, {2001, 2, "P2", 8, 1, 40}, {2002, 1, "P1", 7, 1, 100},
                       {2002, 2, "P3", 7, 1.5, 200}, {2003, 1, "P3", 8, 4, 200}, {2005, 1, "P2", 8, 2, 80},
                       {2006, 1, "P4", 8, 1, 77}};
    // FORNECEDOR is 1 even for order 2003 of company 2, so an item finds its company through
    // PEDIDO.
    for (const I& i : items)
        db.exec(DbId::Main,
                QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO,"
                               " QTDTOTAL, PRECOTOTAL) values (:p, 1, :cl, :it, '.', :it, :it, :pr, :de, :q, :pt)"),
                {{":p", i.pedido}, {":cl", i.classe}, {":it", i.item}, {":pr", QString::fromLatin1(i.produto)},
                 {":de", QStringLiteral("DESCR ") + QString::fromLatin1(i.produto)}, {":q", i.qtd}, {":pt", i.preco}});
    struct N {
        const char* nf;
        int pedido;
        double valor;
        const char* date;
    };
    const N invoices[] = {{"N1", 2001, 60, "2025-03-20"}, {"N2", 2001, 40, "2025-06-01"}, {"N3", 2006, 77, "2025-01-10"},
                          {"N4", 2002, 300, "2026-01-05"}, {"N5", 2005, 999, "2025-08-01"}};
    // The invoice date also fills DATAPEDIDO, which therefore does not hold the order's own date.
    for (const N& n : invoices)
        db.exec(DbId::Trans,
                QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, DATAFATURAMENTO, COMISSAODIGITADA, CODCLI)"
                               " values (1, :nf, :p, :v, :d, :d, 0, 10)"),
                {{":nf", QString::fromLatin1(n.nf)}, {":p", n.pedido}, {":v", n.valor},
                 {":d", QDate::fromString(QString::fromLatin1(n.date), Qt::ISODate)}});
}

} // namespace yearlytests
