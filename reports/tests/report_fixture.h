#pragma once
// A small agency for the report tests: two companies (and a third named by an order only),
// customers in three cities (one order's customer deleted), orders and quotes of December 2025
// with their items.
#include "testsupport/seed.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace reporttests {

struct SeedOrder {
    int pedido;
    int rep;
    int cli;
    const char* date;     // yyyy-mm-dd
    const char* forecast; // DATAENTREGA text
    double valor, ipi, st, qtd;
    int bordero;
    int lancado;
};

// Orders of the period 01/12/2025 - 31/12/2025, and one before it (1005) and one half a year
// earlier with its forecast in the period (1007). 1004's customer is gone, 1006's company too.
inline const SeedOrder kOrders[] = {
    {1001, 1, 10, "2025-12-01", "15/12/2025", 110, 10, 0, 12, 0, 2},
    {1002, 1, 11, "2025-12-05", "20/01/2026", 220, 0, 20, 5, 2, 1},
    {1003, 2, 12, "2025-12-31", "05/01/2026", 50, 0, 0, 3, 3, 1},
    {1004, 2, 99, "2025-12-10", "", 80, 0, 0, 4, 1, 1},
    {1005, 1, 10, "2025-11-30", "10/12/2025", 999, 0, 0, 1, 0, 1},
    {1006, 3, 10, "2025-12-12", "12/12/2025", 70, 0, 0, 2, 0, 1},
    {1007, 1, 10, "2025-06-01", "10/12/2025", 60, 0, 0, 6, 0, 1},
};

inline void seedAgency(TestDb& db)
{
    kqtest::seed::agency(db, 1, QStringLiteral("AGENCIA MODELO"), {{"EMAIL", "agencia@example.com"}});
    kqtest::seed::company(db, 1, QStringLiteral("ALFA CALCADOS"), {{"NOMEFANTASIA", "ALFA"}});
    kqtest::seed::company(db, 2, QStringLiteral("BETA MODAS"), {{"NOMEFANTASIA", "BETA"}});
    kqtest::seed::seller(db, 5, QStringLiteral("JOAO VENDEDOR"));
    struct C {
        int code;
        const char *nome, *cidade, *bairro, *uf;
        int situacao, grupo;
    };
    const C customers[] = {{10, "CLIENTE A", "CAMPINAS", "CENTRO", "SP", 0, 1},
                           {11, "CLIENTE B", "SANTOS", "PONTA", "SP", 0, 2},
                           {12, "CLIENTE C", "CURITIBA", "BATEL", "PR", 0, 1},
                           {13, "CLIENTE D", "SANTOS", "GONZAGA", "SP", 1, 2}};
    for (const C& c : customers)
        kqtest::seed::customer(db, c.code, QString::fromLatin1(c.nome),
                               {{"NOMEFAN", QStringLiteral("FAN ") + QString::fromLatin1(c.nome)},
                                {"CGC", QStringLiteral("00.000.000/0001-%1").arg(c.code)}, {"CIDADE", QString::fromLatin1(c.cidade)},
                                {"BAIRRO", QString::fromLatin1(c.bairro)}, {"UF", QString::fromLatin1(c.uf)}, {"SITUACAO", c.situacao},
                                {"CODGRU", c.grupo}, {"SELECIONADO", 0}});
}

inline void insertHeader(TestDb& db, const QString& table, const SeedOrder& o)
{
    kqtest::seed::header(db, table, o.pedido, o.rep, o.cli,
                         {{"CODIGOVENDEDOR", 5}, {"DATAPEDIDO", QDate::fromString(QString::fromLatin1(o.date), Qt::ISODate)},
                          {"DATAENTREGA", QString::fromLatin1(o.forecast)}, {"VALORPEDIDO", o.valor}, {"TOTIPI", o.ipi},
                          {"TOTSUBTRI", o.st}, {"QTDTOTAL", o.qtd}, {"BORDERO", o.bordero < 0 ? QVariant() : QVariant(o.bordero)},
                          {"LANCADO", o.lancado}, {"COLECAO", "VERAO"}, {"REFERENCIA", "TAB1"}, {"ORDCOM", "OC1"},
                          {"CONDICAOPAGAMENTO", "30/60"}, {"PEDIDOVENDEDOR", o.pedido}});
}

inline void insertItem(TestDb& db, int pedido, int item, const QString& produto, int classe, double qtd, double preco)
{
    kqtest::seed::item(db, QStringLiteral("IMPPED"), pedido, item, produto,
                       {{"FORNECEDOR", 1}, {"CLASSE", classe}, {"SEQUSUARIO", item}, {"COR", "."}, {"SEQ", item},
                        {"DESCRICAO", QStringLiteral("DESCR ") + produto}, {"QTDTOTAL", qtd}, {"PRECOUNITARIO", preco}});
}

inline void seedOrders(TestDb& db)
{
    seedAgency(db);
    for (const SeedOrder& o : kOrders)
        insertHeader(db, QStringLiteral("CAPPED"), o);
    // 1001: two items of class 7 (3 and 5 pieces) and one of class 8
    insertItem(db, 1001, 1, QStringLiteral("P1"), 7, 3, 10);
    insertItem(db, 1001, 2, QStringLiteral("P1"), 7, 5, 10);
    insertItem(db, 1001, 3, QStringLiteral("P2"), 8, 4, 2.5);
    insertItem(db, 1002, 1, QStringLiteral("P2"), 8, 5, 44);
}

inline QDate day(int d, int m, int y) { return QDate(y, m, d); }

// The records of `table` this test's connection to `id` has read so far, by the server's own
// monitoring: a gathering that walks a whole table shows it here whatever its rows.
// The most memory the engine has held for this test's connection to `id` since it opened.
inline qint64 engineMemoryPeak(TestDb& db, DbId id)
{
    return db
        .scalar(id, QStringLiteral("select m.MON$MAX_MEMORY_USED from MON$ATTACHMENTS a"
                                   " join MON$MEMORY_USAGE m on m.MON$STAT_ID = a.MON$STAT_ID"
                                   " where a.MON$ATTACHMENT_ID = current_connection"))
        .toLongLong();
}

inline qint64 recordsRead(TestDb& db, DbId id, const QString& table)
{
    return db
        .scalar(id, QStringLiteral("select coalesce(sum(r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS), 0)"
                                   " from MON$ATTACHMENTS a join MON$TABLE_STATS t on t.MON$STAT_ID = a.MON$STAT_ID"
                                   " join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$RECORD_STAT_ID"
                                   " where a.MON$ATTACHMENT_ID = current_connection and t.MON$TABLE_NAME = :T"),
                {{QStringLiteral(":T"), table}})
        .toLongLong();
}

} // namespace reporttests
