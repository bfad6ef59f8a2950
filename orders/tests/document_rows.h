#pragma once
// A document's stored rows as the window tests read them back: its header row, how many rows a
// table holds, and whether a number is held in the kind's register.
#include "data/firebird.h"
#include "orders/model/sales_document_kind.h"
#include "testsupport/test_db.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace docrows {

inline QSqlRecord header(TestDb& db, const SalesDocumentKind& kind, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(kind.headerDatabase), QStringLiteral("select * from %1 where PEDIDO = :P").arg(kind.headerTable),
                            {{QStringLiteral(":P"), number}});
    return q.next() ? q.record() : QSqlRecord();
}

inline int count(TestDb& db, const char* table, DbId id = DbId::Main)
{
    return db.scalar(id, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

inline bool held(TestDb& db, const SalesDocumentKind& kind, int number)
{
    return db.scalar(kind.numberDatabase, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(kind.numberTable),
                     {{QStringLiteral(":P"), number}})
               .toInt()
        == 1;
}

// A header as the quick header starts it and the first save stores it: customer 5, seller 4,
// company 1 with block number 42, buyer ANA, and the fixed 0 and "." of every column the window
// does not fill; `delivery` is what DATAENTREGA holds.
inline QList<QPair<const char*, QVariant>> quickHeaderValues(const QString& delivery)
{
    return {
        {"PEDIDOREP", QStringLiteral("0")}, {"PEDIDOVENDEDOR", 0},     {"CODIGOVENDEDOR", 4},
        {"CODIGOCLIENTE", 5},               {"CODIGOFORNECEDOR", 1},   {"CODIGOTRANSPORTADORA", 0},
        {"DATAENTREGA", delivery},          {"COMPRADOR", QStringLiteral("ANA")},
        {"FORMAPAGAMENTO", QStringLiteral(".")}, {"OBSERVACAONOTA", QStringLiteral(".")},
        {"CONDICAOPAGAMENTO", QStringLiteral(".")}, {"VALORPEDIDO", 0.0}, {"VALORENTREGUE", 0.0},
        {"LANCADO", 0},                     {"COLECAO", QStringLiteral(".")}, {"TOTIPI", 0.0},
        {"REAJUSTECONDICIONAL", QStringLiteral(".")}, {"DESMUL", QStringLiteral(".")},
        {"FORMAAPL", QStringLiteral(".")},  {"QTDTOTAL", 0.0},         {"TABELA", QStringLiteral(".")},
        {"PEDSEQREP", 42},                  {"BORDERO", 0},            {"FRETE", QStringLiteral(".")},
        {"CANCELADO", 0},                   {"MOTIVO", QStringLiteral(".")}, {"PERCOMREP", 0.0},
        {"REFERENCIA", QStringLiteral(".")}, {"PERNFPF", 0.0},          {"SEL", QStringLiteral(".")},
        {"ORDCOM", QStringLiteral(".")},    {"PERCOMVEN", 0.0},        {"PROGRAMADO", 0},
        {"ENTFAT", 0},                      {"REDESPACHE", 0},
    };
}

// The columns whose stored value is not the expected one ("COLUMN: stored").
inline QStringList differences(const QSqlRecord& r, const QList<QPair<const char*, QVariant>>& expected)
{
    QStringList out;
    for (const auto& [column, value] : expected)
        if (r.value(QLatin1String(column)).toString() != value.toString())
            out << QStringLiteral("%1: %2").arg(QLatin1String(column), r.value(QLatin1String(column)).toString());
    return out;
}

// The columns other than `written` that changed between two readings of a row.
inline QStringList changedBesides(const QSqlRecord& before, const QSqlRecord& after, const QStringList& written)
{
    QStringList out;
    for (int i = 0; i < after.count(); ++i) {
        const QString c = after.fieldName(i).toUpper();
        if (!written.contains(c) && after.value(i) != before.value(i))
            out << c;
    }
    return out;
}

} // namespace docrows
