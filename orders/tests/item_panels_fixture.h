/*
 * Seeds rows through a TestDb, split between the Main database (customers, groups, orders) and
 * Trans (company, size grid, products). shop() comes first, as it stores the order and the grid
 * the rest refers to; product() then adds goods, and line() puts them on an order through
 * ProductPick and OrderItemEntry instead of plain SQL. context() describes the seeded order to a
 * panel, and one() reads a single value back.
 */
#pragma once
// A small shop for the item panels' tests: company 2 with a size grid, customer 5 (group 7
// with customer 6), order 50 of customer 5, and products by code.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "orders/service/order_items_entry.h"
#include "orders/service/order_items_panel_context.h"
#include "testsupport/test_db.h"

#include <QtTest>

namespace panelsfx {
// The SQL below repeats company 2 and customer 5 as literals, so changing kCompany or kCustomer
// alone would leave the seeded rows behind.
constexpr int kOrder = 50;
constexpr int kCompany = 2;
constexpr int kCustomer = 5;

struct Product {
    const char* code;
    // Goes into SEQ_USUARIO and, with sizes, into TAMPRO's SEQUENCIA, so two sized products with
    // one number would share their size rows.
    int seq;
    const char* price;
    const char* package; // EMBALAGEM1
    int ativado = 0;
    bool sizes = false;
    int lanPorRef = 0;
};

inline void product(TestDb& db, const Product& p)
{
    // The price passes through Money, while the package is stored as the text given. SEQTAM is 1
    // for a sized product, the SEQ of the REPTAM row that shop() inserts, and null otherwise.
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, PRECO_VENDA, "
                           "PERCIPI, SUBTRI, LINHA, SEQTAM, ATIVADO, UNIDADE, EMBALAGEM1, LANPORREF) values (2, 1, :S, :C, :D, "
                           ":P, 10, 0, 'VERAO', :T, :A, 'PC', :E, :L)"),
            {{QStringLiteral("S"), p.seq}, {QStringLiteral("C"), QString::fromUtf8(p.code)},
             {QStringLiteral("D"), QStringLiteral("PRODUTO ") + QString::fromUtf8(p.code)},
             {QStringLiteral("P"), Money::parse(QString::fromUtf8(p.price)).toDouble()},
             {QStringLiteral("T"), p.sizes ? QVariant(1) : QVariant()}, {QStringLiteral("A"), p.ativado},
             {QStringLiteral("E"), QString::fromUtf8(p.package)}, {QStringLiteral("L"), p.lanPorRef}});
    // Each entry is cut at its colon: "1:P" becomes SEQUENCIATAM 1 with TAMANHO P, in line with T1
    // of the company's grid.
    if (p.sizes)
        for (const char* s : {"1:P", "2:M"})
            db.exec(DbId::Trans,
                    QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                   "values (2, 1, :S, :P, :T)"),
                    {{QStringLiteral("S"), p.seq}, {QStringLiteral("P"), QString::fromLatin1(s).section(u':', 0, 0).toInt()},
                     {QStringLiteral("T"), QString::fromLatin1(s).section(u':', 1)}});
}

inline void order(TestDb& db, int pedido, int customer, int company, const QDate& date)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, QTDTOTAL, "
                           "DATAPEDIDO) values (:P, :C, :R, 0, 0, 0, :D)"),
            {{QStringLiteral("P"), pedido}, {QStringLiteral("C"), customer}, {QStringLiteral("R"), company},
             {QStringLiteral("D"), date}});
}

// A stored line as the item page stores it.
inline void line(TestDb& db, int pedido, const QString& code, const QString& qty, const QString& price = QStringLiteral("100"))
{
    ProductPick pick(db.dm());
    OrderItemDraft d;
    d.pedido = pedido;
    d.company = kCompany;
    const QList<ProductRow> rows = pick.byCode(code, {kCompany, 0, {}});
    // A code without a product is still saved: the draft then carries no product or grid, is
    // marked verificar and gets a description built from the code.
    if (!rows.isEmpty()) {
        d.product = rows.first();
        d.grid = pick.sizeGrid(*d.product);
        d.descricao = d.product->descricao;
    } else {
        d.verificar = true;
        d.descricao = QStringLiteral("SEM CADASTRO ") + code;
    }
    d.code = code;
    d.unidade = QStringLiteral("PC");
    d.valDig = price;
    d.percIpi = QStringLiteral("0");
    d.subTri = QStringLiteral("0");
    d.edits = QStringList{qty};
    // A refusal comes back in the outcome, so it is checked here; otherwise a test would run on
    // without its line.
    const OrderItemOutcome o = OrderItemEntry(db.dm()).save(d);
    if (!o.saved)
        qFatal("line %s not stored: %s", qPrintable(code), qPrintable(o.message));
}

inline void shop(TestDb& db)
{
    try {
        db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'REDE SUL')"));
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, CODGRU) values (5, 'LOJA', 0, 7)"));
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, CODGRU) values (6, 'FILIAL', 0, 7)"));
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, CODGRU) values (8, 'AVULSA', 0, 0)"));
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
        db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (2, 1, 'P', 'M')"));
        order(db, kOrder, kCustomer, kCompany, QDate::currentDate());
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}

inline ItemPanelContext context(TestDb& db)
{
    ItemPanelContext c;
    // The context keeps a pointer reached through db, so db must outlive it.
    c.dm = &db.dm();
    c.order = kOrder;
    c.company = kCompany;
    c.customer = kCustomer;
    return c;
}

inline QVariant one(TestDb& db, const QString& sql, const QVariantMap& p = {})
{
    // Reads Main only; what was seeded in Trans, such as PRODUTO, needs db.scalar() with that
    // database.
    return db.scalar(DbId::Main, sql, p);
}
} // namespace panelsfx
