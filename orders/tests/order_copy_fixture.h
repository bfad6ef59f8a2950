/*
 * Seeds a source order across its header, final discount, item and item discount tables, and reads
 * stored rows back as records or text so that a test can compare them. seedBase supplies the
 * surroundings (customers, company, registered numbers) and seedSource the order itself; both
 * build their rows from the same header and item builders. The header and row readers and the
 * insert helpers work on the Main database, while the company and the registered numbers go to
 * Trans. Order number 10 ties the two seeds together, being both the source and the last number
 * registered.
 */
#pragma once
// A stored order with every header column set, its final discounts, items and item discounts,
// for the copy, programming and deletion tests.
#include "data/shared_query.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

namespace copyfix {

inline const int kSource = 10;
inline const int kCompany = 1;

// The source header: distinct values, so each copied column shows where it came from.
inline QVariantMap sourceHeader(int number = kSource)
{
    // PEDSEQREP is 40 while seedBase puts the company's PEDSEQ at 41, so a value kept from the
    // source can be told from one taken from the company. DATAPROGRAMACAO is a typed null date:
    // the column is named in the row but holds no value.
    return {
        {"PEDIDO", number}, {"PEDIDOREP", "77"}, {"PEDIDOVENDEDOR", 8}, {"CODIGOVENDEDOR", 4},
        {"CODIGOCLIENTE", 5}, {"CODIGOFORNECEDOR", kCompany}, {"CODIGOTRANSPORTADORA", 3},
        {"DATAPEDIDO", QDate(2020, 1, 2)}, {"DATAENTREGA", "10/04/2025"}, {"COMPRADOR", "CARLA"},
        {"FORMAPAGAMENTO", "BOLETO"}, {"OBSERVACAO", QByteArray("NOTA VELHA")}, {"OBSERVACAONOTA", "NOTA NF"},
        {"CONDICAOPAGAMENTO", "30/60"}, {"VALORPEDIDO", 1234.5}, {"VALORENTREGUE", 99.0},
        {"VALORCOMISSAO", 98.0}, {"SALDOPEDIDO", 97.0}, {"SALDOCOMISSAO", 96.0}, {"LANCADO", 1},
        {"COLECAO", "VERAO"}, {"TOTIPI", 12.25}, {"REAJUSTE", 3}, {"REAJUSTECONDICIONAL", "S"},
        {"TOTDES", 45.5}, {"DESMUL", "10+5"}, {"COMISSAOVENDEDOR", 2.0}, {"COMISSAOPAGAVENDEDOR", 1.0},
        {"PERCAPL", 4.0}, {"FORMAAPL", "X"}, {"QTDTOTAL", 36.0}, {"ESTADO", 2}, {"TABELA", "T1"},
        {"PEDSEQREP", 40}, {"TABIND", 1}, {"BORDERO", 2}, {"FRETE", "CIF"}, {"CANCELADO", 4},
        {"MOTIVO", "FALTA"}, {"COTA", 1}, {"PERAJU", 1.5}, {"DIF", 2.5}, {"TOTSUBTRI", 7.75},
        {"DIFIPI", 3.5}, {"PERFAT", 50.0}, {"PERCOMREP", 5.0}, {"REFERENCIA", "TAB A"},
        {"PERNFPF", 30.0}, {"VALORPF", 100.0}, {"VALORPD", 200.0}, {"SEL", "U"}, {"VALDESDIG", 9.0},
        {"ORDCOM", "OC-9"}, {"PERCOMVEN", 2.5}, {"PROGRAMADO", 0}, {"DATAPROGRAMACAO", QVariant(QMetaType::fromType<QDate>())},
        {"ENTFAT", 1}, {"VALPEDCOM", 11.0}, {"REDESPACHE", 6},
    };
}

inline void insertRow(TestDb& db, const QString& table, const QVariantMap& row)
{
    kqtest::seed::row(db, DbId::Main, table, row);
}

// The item number also fills SEQUSUARIO and SEQ, so two items of the same product and colour still
// differ in three columns. The amounts agree with each other: 12 pieces at 10.5 make the 126 of
// PRECOTOTAL.
inline void insertItem(TestDb& db, int order, int item, const QString& product, const QString& colour)
{
    QVariantMap r{{"PEDIDO", order}, {"FORNECEDOR", kCompany}, {"CLASSE", 2}, {"SEQUSUARIO", item},
                  {"COR", colour}, {"SEQ", item}, {"ITEM", item}, {"PRODUTO", product}, {"QTDTOTAL", 12.0},
                  {"PRECOUNITARIO", 10.5}, {"PRECOTOTAL", 126.0}, {"DESCRICAO", "PRODUTO " + product},
                  {"TIPO", "A"}, {"PERCDES", 5.0}, {"IPI", 1.0}, {"IPIPER", 10.0}, {"VALORDIGITADO", 11.0},
                  {"DES", "D"}, {"COMPLEMENTO", "C"}, {"UNIDADE", "PC"}, {"SUBTRI", 2.0}, {"VALLIQCOMIMP", 9.5},
                  {"CODESC", 7}, {"COMDES", QByteArray("LINHA 1\r\nLINHA 2")}};
    // Each size column holds its own index, T1 = 1 up to T15 = 15, so a column that is skipped or
    // shifted shows in the comparison.
    for (int t = 1; t <= 15; ++t)
        r.insert(QStringLiteral("T%1").arg(t), double(t));
    insertRow(db, QStringLiteral("IMPPED"), r);
}

// The row carries item, product and colour as given, with no check that such an item exists;
// seedSource relies on this for its orphan row.
inline void insertItemDiscount(TestDb& db, int order, int item, const QString& product, const QString& colour, int seq,
                               double percent)
{
    insertRow(db, QStringLiteral("PERMUL"),
              {{"PEDIDO", order}, {"ITEM", item}, {"PRODUTO", product}, {"COR", colour}, {"SEQ", seq}, {"PERCENTUAL", percent}});
}

// Customers 5 and 6 active, 7 deactivated, 8 a potential customer; company 1 at block 41; numbers 1..10
// registered and order 12 stored by someone else.
inline void seedBase(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (5, 'LOJA A', 0, 'ANA')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (6, 'LOJA B', 0, 'BETO')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (7, 'LOJA C', 1, 'CIDA')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (8, 'LOJA D', 3, 'DUDA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 41)"));
    // Registers the source's own number too. CONTPED is in Trans, unlike the order tables.
    for (int n = 1; n <= kSource; ++n)
        db.exec(DbId::Trans, QStringLiteral("insert into CONTPED (PEDIDO) values (:P)"), {{"P", n}});
    // Order 12 is put in CAPPED but not in CONTPED, and 11 is in neither. After 10, a numbering
    // that looks at CONTPED alone finds 11 free and then 12, which is already taken. It has a
    // header only, with the same customer and company as the source.
    QVariantMap other = sourceHeader(12);
    insertRow(db, QStringLiteral("CAPPED"), other);
}

// The source order: final discounts SEQ 2 and 5; items 1 and 2 of product A in AZUL, item 3 of
// product B without a colour; discount rows of A/AZUL (two), B/* (one) and of a product no
// item carries.
inline void seedSource(TestDb& db)
{
    insertRow(db, QStringLiteral("CAPPED"), sourceHeader());
    // The sequence numbers leave gaps (2 and 5 here, 4 and 7 for product A below), so rows copied
    // with their SEQ can be told from rows numbered anew from 1.
    insertRow(db, QStringLiteral("PERMULFIN"), {{"PEDIDO", kSource}, {"SEQ", 2}, {"PERCENTUAL", 3.0}});
    insertRow(db, QStringLiteral("PERMULFIN"), {{"PEDIDO", kSource}, {"SEQ", 5}, {"PERCENTUAL", 1.5}});
    insertItem(db, kSource, 1, QStringLiteral("A"), QStringLiteral("AZUL"));
    insertItem(db, kSource, 2, QStringLiteral("A"), QStringLiteral("AZUL"));
    // The item writes its missing colour as "." while its discount row below writes "*", so
    // comparing the two colours for plain equality does not pair them.
    insertItem(db, kSource, 3, QStringLiteral("B"), QStringLiteral("."));
    insertItemDiscount(db, kSource, 1, QStringLiteral("A"), QStringLiteral("AZUL"), 4, 10.0);
    // Items 1 and 2 share product and colour, with one discount row each. Matching on product and
    // colour alone finds both rows for either item; only ITEM separates them.
    insertItemDiscount(db, kSource, 2, QStringLiteral("A"), QStringLiteral("AZUL"), 7, 5.0);
    insertItemDiscount(db, kSource, 3, QStringLiteral("B"), QStringLiteral("*"), 2, 3.0);
    // Item 9 does not exist in this order, so a walk over the items never meets this row, while a
    // statement on PEDIDO alone does.
    insertItemDiscount(db, kSource, 9, QStringLiteral("Z"), QStringLiteral("X"), 1, 8.0);
}

// When the order is not stored the record is empty, which columnDiff reports as 0 columns stored.
inline QSqlRecord header(TestDb& db, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from CAPPED where PEDIDO = :P"), {{"P", number}});
    return q.next() ? q.record() : QSqlRecord();
}

// Rows of a query as "a|b|c" lines.
inline QStringList rows(TestDb& db, const QString& sql, const QVariantMap& params = {})
{
    // A null column comes out as empty text here, the same as an empty string; documentLines keeps
    // the two apart. The row order is whatever `sql` asks for.
    QStringList out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), sql, params);
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i).toString();
        out << f.join(u'|');
    }
    return out;
}

// Every column of a table's rows of one document but PEDIDO, as lines in ITEM order.
inline QStringList documentLines(TestDb& db, const QString& table, int number)
{
    // Leaving PEDIDO out lets the lines of a source and of its copy be compared directly, as the
    // number is the one column bound to differ. The table needs an ITEM column, and rows sharing
    // an ITEM have no fixed order among themselves.
    QStringList out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from %1 where PEDIDO = :P order by ITEM").arg(table),
                            {{"P", number}});
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i)
            if (q.record().fieldName(i).toUpper() != u"PEDIDO")
                f << q.record().fieldName(i) + u'=' + (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        out << f.join(u',');
    }
    return out;
}

using ColumnValues = QList<QPair<QString, QVariant>>;

// The columns of a stored row that differ from the expected values.
inline QString columnDiff(const QSqlRecord& r, const ColumnValues& e)
{
    // An empty result means the row matches.
    QStringList out;
    // The count catches a stored column that the expectations do not name, which the loop below
    // would never look at.
    if (r.count() != e.size())
        out << QStringLiteral("%1 columns stored, %2 expected").arg(r.count()).arg(e.size());
    for (const auto& [column, value] : e) {
        const QVariant got = r.value(column);
        // An expected null matches only a null. Other values are compared as text, so an expected
        // 3 equals a stored 3.0, both giving "3". A column absent from the record reads as null.
        const bool same = value.isNull() ? got.isNull() : !got.isNull() && got.toString() == value.toString();
        if (!same)
            out << QStringLiteral("%1: %2 instead of %3").arg(column, got.isNull() ? QStringLiteral("null") : got.toString(),
                                                          value.toString());
    }
    return out.join(u"; ");
}

// Takes the database as an argument, so it can also count in tables outside Main, such as CONTPED.
inline int count(TestDb& db, DbId id, const QString& table, int order)
{
    return db.scalar(id, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(table), {{"P", order}}).toInt();
}

} // namespace copyfix
