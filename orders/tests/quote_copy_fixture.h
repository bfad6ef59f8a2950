#pragma once
// A stored quote with every header column set, final discounts, items and item discounts, for
// the conversion, copy and deletion tests of the quote kind.
#include "orders/tests/order_copy_fixture.h"

namespace quotefix {

inline const int kQuote = 10;

inline void insertQuoteItem(TestDb& db, int quote, int item, const QString& product, const QString& colour)
{
    QVariantMap r{{"PEDIDO", quote}, {"FORNECEDOR", copyfix::kCompany}, {"CLASSE", 2}, {"SEQUSUARIO", item},
                  {"COR", colour}, {"SEQ", item}, {"ITEM", item}, {"PRODUTO", product}, {"QTDTOTAL", 12.0},
                  {"PRECOUNITARIO", 10.5}, {"PRECOTOTAL", 126.0}, {"DESCRICAO", "PRODUTO " + product},
                  {"TIPO", "A"}, {"PERCDES", 5.0}, {"IPI", 1.0}, {"IPIPER", 10.0}, {"VALORDIGITADO", 11.0},
                  {"DES", "D"}, {"COMPLEMENTO", "C" + QString::number(item)}, {"UNIDADE", "PC"}, {"SUBTRI", 2.0},
                  {"VALLIQCOMIMP", 9.5}, {"CODESC", 7}, {"COMDES", QByteArray("LINHA 1\r\nLINHA 2")}};
    for (int t = 1; t <= 15; ++t)
        r.insert(QStringLiteral("T%1").arg(t), double(t));
    copyfix::insertRow(db, QStringLiteral("ORCCOR"), r);
}

inline void insertQuoteDiscount(TestDb& db, int quote, int item, const QString& product, const QString& colour, int seq,
                                double percent)
{
    copyfix::insertRow(db, QStringLiteral("ORCPERMUL"),
                       {{"PEDIDO", quote}, {"ITEM", item}, {"PRODUTO", product}, {"COR", colour}, {"SEQ", seq},
                        {"PERCENTUAL", percent}});
}

// Customers 5 and 6 active, 7 deactivated, 8 potential, 9 blocked; company 1 at block 41.
inline void seedQuoteBase(TestDb& db)
{
    copyfix::seedBase(db);
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (9, 'LOJA E', 2, 'EVA')"));
}

// The quote: in use, cancelled by the customer; final discounts SEQ 2 and 5; items 1 and 2 of
// product A in AZUL (told apart by their complement), item 3 of product B without a colour;
// discount rows: one per A item, three of B under "*" and one of a product no item carries.
inline void seedQuote(TestDb& db, int number = kQuote)
{
    QVariantMap h = copyfix::sourceHeader(number);
    h["BORDERO"] = 3;
    copyfix::insertRow(db, QStringLiteral("ORCCAP"), h);
    copyfix::insertRow(db, QStringLiteral("ORCPERMULFIN"), {{"PEDIDO", number}, {"SEQ", 2}, {"PERCENTUAL", 3.0}});
    copyfix::insertRow(db, QStringLiteral("ORCPERMULFIN"), {{"PEDIDO", number}, {"SEQ", 5}, {"PERCENTUAL", 1.5}});
    insertQuoteItem(db, number, 1, QStringLiteral("A"), QStringLiteral("AZUL"));
    insertQuoteItem(db, number, 2, QStringLiteral("A"), QStringLiteral("AZUL"));
    insertQuoteItem(db, number, 3, QStringLiteral("B"), QStringLiteral("."));
    insertQuoteDiscount(db, number, 1, QStringLiteral("A"), QStringLiteral("AZUL"), 4, 10.0);
    insertQuoteDiscount(db, number, 2, QStringLiteral("A"), QStringLiteral("AZUL"), 7, 5.0);
    insertQuoteDiscount(db, number, 3, QStringLiteral("B"), QStringLiteral("*"), 2, 3.0);
    insertQuoteDiscount(db, number, 3, QStringLiteral("B"), QStringLiteral("*"), 5, 2.0);
    insertQuoteDiscount(db, number, 3, QStringLiteral("B"), QStringLiteral("*"), 9, 1.0);
    insertQuoteDiscount(db, number, 9, QStringLiteral("Z"), QStringLiteral("X"), 1, 8.0);
}

using copyfix::ColumnValues;
using copyfix::columnDiff;
using copyfix::documentLines;

inline QSqlRecord row(TestDb& db, const QString& table, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from %1 where PEDIDO = :P").arg(table), {{"P", number}});
    return q.next() ? q.record() : QSqlRecord();
}

} // namespace quotefix
