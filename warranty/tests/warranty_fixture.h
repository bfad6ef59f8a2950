/*
 * Seeds the embedded databases, drives the claim window and reads back what was stored. A test
 * calls seed() first, seedClaim() for the claims that must already exist, and then openWindow() or
 * openClaim(). The reading helpers query the Trans database directly, so they report what is
 * stored and not what the window shows.
 */
#pragma once
// The warranty window over embedded files: customer 5 of seller 4 (contact ANA, carrier 3),
// company 1 (counter 41) without option switches, and what a claim's rows hold.
#include "data/session.h"
#include "orders/tests/window_controls.h"
#include "testsupport/test_db.h"
#include "warranty/warranty_entry_067.h"

#include <QLineEdit>
#include <QSqlRecord>
#include <memory>

namespace warrantyfix {

inline void seed(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "CODIGOTRANSPORTADORA) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 3)"));
    // A second customer of the same seller, stored without contact or carrier.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CODVEN) values (6, 'LOJA B', 0, 4)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 41)"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'JOAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"),
            {{QStringLiteral(":P"), QString(70, u'0')}});
}

// A stored claim of customer 5 at company 1.
inline void seedClaim(TestDb& db, int number, const QString& sel = QStringLiteral(" "))
{
    db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, PEDSEQREP, CODIGOVENDEDOR, CODIGOCLIENTE, CODIGOFORNECEDOR, "
                                        "SEL, COMPRADOR, ORDCOM, VALORPEDIDO, DATAPEDIDO, BORDERO, CANCELADO) "
                                        "values (:N, 0, 4, 5, 1, :S, 'ANA', 'OC', 0, '2026-03-02', 0, 0)"),
            {{QStringLiteral(":N"), number}, {QStringLiteral(":S"), sel}});
}

// The table name is put into the SQL text because a name can't be bound; the number is bound. With
// no matching row the record is empty, and with several only the first is returned. The record
// keeps its own values after the query is gone.
inline QSqlRecord row(TestDb& db, const QString& table, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans), QStringLiteral("select * from %1 where PEDIDO = :P").arg(table),
                            {{QStringLiteral(":P"), number}});
    return q.next() ? q.record() : QSqlRecord();
}

inline int count(TestDb& db, const QString& table)
{
    return db.scalar(DbId::Trans, QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

// Starts at the 41 that seed() stores, so a test can compare it before and after a step.
inline int companyCounter(TestDb& db)
{
    return db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt();
}

inline std::unique_ptr<TRepForDet067> openWindow()
{
    auto w = std::make_unique<TRepForDet067>();
    // The hand-over is set before show(), so it is in place when the window's show handling runs.
    w->setHandOver({0, 0, 5, QStringLiteral("Garantia: LOJA A")});
    w->show();
    return w;
}

inline std::unique_ptr<TRepForDet067> openClaim(int number)
{
    auto w = openWindow();
    w->PedidoEnter();
    // setText() moves no focus, so the enter and exit handlers are called by hand around it, in
    // the order a user would cause them.
    ctl<QLineEdit>(*w, "Pedido")->setText(QString::number(number));
    w->PedidoExit();
    return w;
}

} // namespace warrantyfix
