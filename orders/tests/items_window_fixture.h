/*
 * Writes a document straight into the header, line and discount tables its SalesDocumentKind
 * names, and reads it back as short strings a test can compare at once. seedDocument() runs
 * seedHeader() and then seedLines(); no calculation takes part. Afterwards column() and chains()
 * return the stored line values and discounts, both in ITEM order, so that their positions
 * correspond.
 */
#pragma once
// A document of any kind seeded for the items window's tests: customer 5, company 2 (IPI
// not charged, an empty parameter string), the header with reference "VELHA", and lines with
// their discount chains.
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/money.h"
#include "testsupport/test_db.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace itemswinfx {

// Amounts and rates are text that Money parses on insert. percDes and chain are stored
// independently, neither worked out from the other, so a test that needs them to agree must give
// both to match.
struct SeedLine {
    int item;
    const char* produto;
    int classe, seqUsuario;
    const char* cor;
    const char* complemento;
    const char* descricao;
    const char* valor;
    const char* qtd;
    const char* percDes;
    const char* ipi;
    const char* st;
    const char* chain; // "10;5"
};

inline double number(const char* t) { return Money::parse(QString::fromLatin1(t)).toDouble(); }

inline void seedHeader(TestDb& db, const SalesDocumentKind& kind, int document)
{
    // The customer, company and parameter rows are inserted on every call, so seeding a second
    // document in the same database would insert them again. They go to fixed databases, the
    // header to the one the kind names.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral("P"), QString(70, u'0')}});
    db.exec(kind.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, DATAPEDIDO, REFERENCIA) "
                           "values (:D, 5, 2, 0, '2026-03-01', 'VELHA')")
                .arg(kind.headerTable),
            {{QStringLiteral("D"), document}});
}

inline void seedLines(TestDb& db, const SalesDocumentKind& kind, int document, const QList<SeedLine>& lines)
{
    for (const SeedLine& s : lines) {
        db.exec(kind.headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                               "DESCRICAO, COMPLEMENTO, VALORDIGITADO, QTDTOTAL, PERCDES, IPIPER, SUBTRI, PRECOUNITARIO, "
                               "PRECOTOTAL, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15) values "
                               "(:Doc, 2, :C, :S, :Cor, :I, :I, :P, :D, :Compl, :V, :Q, :PD, :Ipi, :St, 0, 0, "
                               "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                    .arg(kind.itemTable),
                {{QStringLiteral("Doc"), document}, {QStringLiteral("C"), s.classe}, {QStringLiteral("S"), s.seqUsuario},
                 {QStringLiteral("Cor"), QString::fromUtf8(s.cor)}, {QStringLiteral("I"), s.item},
                 {QStringLiteral("P"), QString::fromUtf8(s.produto)}, {QStringLiteral("D"), QString::fromUtf8(s.descricao)},
                 {QStringLiteral("Compl"), QString::fromUtf8(s.complemento)}, {QStringLiteral("V"), number(s.valor)},
                 {QStringLiteral("Q"), number(s.qtd)}, {QStringLiteral("PD"), number(s.percDes)},
                 {QStringLiteral("Ipi"), number(s.ipi)}, {QStringLiteral("St"), number(s.st)}});
        // SEQ restarts at 1 for each line and follows the order of the text: "10;5" becomes row 1
        // with 10 and row 2 with 5. An empty chain splits into nothing and adds no row.
        int seq = 0;
        for (const QString& p : QString::fromLatin1(s.chain).split(u';', Qt::SkipEmptyParts))
            db.exec(kind.headerDatabase,
                    QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                   "(:Doc, :I, :P, :Cor, :Seq, :Pc)")
                        .arg(kind.discountTable),
                    {{QStringLiteral("Doc"), document}, {QStringLiteral("I"), s.item},
                     {QStringLiteral("P"), QString::fromUtf8(s.produto)}, {QStringLiteral("Cor"), QString::fromUtf8(s.cor)},
                     {QStringLiteral("Seq"), ++seq}, {QStringLiteral("Pc"), Money::parse(p).toDouble()}});
    }
}

inline void seedDocument(TestDb& db, const SalesDocumentKind& kind, int document, const QList<SeedLine>& lines)
{
    seedHeader(db, kind, document);
    seedLines(db, kind, document, lines);
}

// One column of every line, in ITEM order, as "a;b;c".
inline QString column(TestDb& db, const SalesDocumentKind& kind, int document, const char* col)
{
    // Column and table names cannot be bound as values, so they are put into the statement text;
    // only the document number is bound.
    QSqlQuery q = Sql::exec(db.dm().db(kind.headerDatabase),
                            QStringLiteral("select %1 from %2 where PEDIDO = :D order by ITEM").arg(QString::fromLatin1(col), kind.itemTable),
                            {{QStringLiteral("D"), document}});
    QStringList out;
    while (q.next()) {
        const QVariant v = q.value(0);
        // A null still adds an empty entry, so later lines keep their place: 10, null and 5 read
        // "10;;5". Text is taken as it is, and other values go through Money to get one short
        // form.
        out << (v.isNull()                             ? QString()
                    : v.typeId() == QMetaType::QString ? v.toString()
                                                       : OrderArith::shortText(Money::fromVariant(v)));
    }
    // A document without lines and one whose single line holds null both give an empty string.
    return out.join(u';');
}

// The chains of every line, in ITEM order, as "10;5|20|".
inline QString chains(TestDb& db, const SalesDocumentKind& kind, int document)
{
    QStringList out;
    QSqlQuery items = Sql::exec(db.dm().db(kind.headerDatabase),
                                QStringLiteral("select ITEM from %1 where PEDIDO = :D order by ITEM").arg(kind.itemTable),
                                {{QStringLiteral("D"), document}});
    // The lines drive the loop, not the discount table, so a line without discounts still adds an
    // empty entry: lines with 10 and 5, with 20 and with none give "10;5|20|". Discount rows whose
    // ITEM matches no line do not show up.
    while (items.next()) {
        QSqlQuery q = Sql::exec(db.dm().db(kind.headerDatabase),
                                QStringLiteral("select PERCENTUAL from %1 where PEDIDO = :D and ITEM = :I order by SEQ")
                                    .arg(kind.discountTable),
                                {{QStringLiteral("D"), document}, {QStringLiteral("I"), items.value(0)}});
        QStringList c;
        while (q.next())
            c << OrderArith::shortText(Money::fromVariant(q.value(0)));
        out << c.join(u';');
    }
    return out.join(u'|');
}

} // namespace itemswinfx
