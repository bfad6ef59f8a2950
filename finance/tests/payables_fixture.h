#pragma once
// Financial entries on real databases: a header of a plain receivable, the rows stored, and
// triggers that make the database refuse a chosen statement.
#include "data/db_error.h"
#include "data/shared_query.h"
#include "finance/payables/financial_entries.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace payablesfixture {

inline FinancialEntries::Header header(const QString& total = QStringLiteral("100"), const QString& condition = QStringLiteral("A VISTA"),
                                       int count = 0, const QString& down = QStringLiteral("0"), QDate date = QDate(2024, 3, 10))
{
    FinancialEntries::Header h;
    h.titulo = QStringLiteral("ALUGUEL");
    h.data = date;
    h.codigoExpandido = QStringLiteral("1.1.01.001");
    h.tipo = 0;
    h.total = Money::parse(total);
    h.entrada = Money::parse(down);
    h.condicao = condition;
    h.numeroDeVezes = count;
    h.codRed = 4;
    h.partyKind = FinancialEntries::Customer;
    h.partyCode = 7;
    return h;
}

inline int count(TestDb& db, const QString& table, const QString& where = {})
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1%2").arg(table, where.isEmpty() ? QString() : u' ' + where)).toInt();
}

// "ID:VALOR:VALORPAGO:SITUACAO" of every instalment of an entry, in ID order.
inline QStringList instalments(TestDb& db, int entry)
{
    QSqlQuery q = Sql::exec(db.dm().KalmetQuib(),
                            QStringLiteral("select ID, VALOR, VALORPAGO, SITUACAO, DATA_VENCIMENTO, DATA_PAGAMENTO from ItemLanFin "
                                           "where IDLANFIN = :E order by ID"),
                            {{QStringLiteral(":E"), entry}});
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4:%5:%6")
                   .arg(q.value(0).toInt())
                   .arg(Money::fromVariant(q.value(1)).toString(4, false))
                   .arg(q.value(2).isNull() ? QStringLiteral("-") : Money::fromVariant(q.value(2)).toString(2, false))
                   .arg(q.value(3).toInt())
                   .arg(q.value(4).toDate().toString(QStringLiteral("dd/MM/yyyy")))
                   .arg(q.value(5).isNull() ? QStringLiteral("-") : q.value(5).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    return out;
}

// The entry's paid value and situation, "150,00/0".
inline QString settlement(TestDb& db, int entry)
{
    QSqlQuery q = Sql::exec(db.dm().KalmetQuib(), QStringLiteral("select VALORPAGO, SITUACAO from LanFin where ID = :E"),
                            {{QStringLiteral(":E"), entry}});
    if (!q.next())
        return QStringLiteral("none");
    return Money::fromVariant(q.value(0)).toString(2, false) + u'/' + QString::number(q.value(1).toInt());
}

// Makes the database refuse inserts into `table` once it holds `after` rows.
inline void refuseAfter(TestDb& db, const QString& table, int after, const QString& action = QStringLiteral("insert"))
{
    db.exec(DbId::Main, QStringLiteral("create exception KQ_NO_%1 'recusado'").arg(table));
    db.exec(DbId::Main, QStringLiteral("create trigger KQ_NO_%1 for %1 before %2 as begin "
                                       "if ((select count(*) from %1) >= %3) then exception KQ_NO_%1; end")
                            .arg(table, action)
                            .arg(after));
}

inline int addCheque(TestDb& db, int id, int instalment, double valor, int situacao = 0)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CheItemLanFin (ID, IDITEM, VALOR, SITUACAO, OBS, DATA_VENCIMENTO, BANCO, AGENCIA, CONTA, CHEQUE) "
                           "values (:ID, :I, :V, :S, 'REF.', '2024-04-01', 1, 'AG', 'CC', :N)"),
            {{QStringLiteral(":ID"), id}, {QStringLiteral(":I"), instalment}, {QStringLiteral(":V"), valor},
             {QStringLiteral(":S"), situacao}, {QStringLiteral(":N"), QString::number(id)}});
    return id;
}

} // namespace payablesfixture
