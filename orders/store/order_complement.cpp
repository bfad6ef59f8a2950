#include "orders/store/order_complement.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

namespace ordcomp {
const QDate kUndone(1900, 1, 1);
}

CancellationView OrderCancellation::view(int order, const QDate& today) const
{
    CancellationView v;
    v.date = today;
    QSqlQuery h = Sql::exec(dm_.db(kind_.headerDatabase), QStringLiteral("select BORDERO, CANCELADO, MOTIVO from %1 where PEDIDO = :Pedido").arg(kind_.headerTable),
                            {{QStringLiteral("Pedido"), order}});
    if (!h.next() || h.value(0).toInt() != 3)
        return v;
    const int c = h.value(1).toInt();
    v.quem = c >= 4 && c <= 6 ? c - 4 : -1;
    v.motivo = h.value(2).toString().trimmed();
    QSqlQuery p = Sql::exec(dm_.db(kind_.headerDatabase), QStringLiteral("select DATCANPED from %1 where PEDIDO = :Pedido").arg(kind_.require(kind_.complementTable, "complemento")),
                            {{QStringLiteral("Pedido"), order}});
    if (p.next() && p.value(0).toDate().isValid())
        v.date = p.value(0).toDate();
    return v;
}

OrderCancellation::Refusal OrderCancellation::cancel(int order, int quem, const QString& motivo, const QString& dateText)
{
    const QDate d = QDate::fromString(dateText.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return Refusal::InvalidDate;
    if (quem < 0 || quem > 2)
        return Refusal::NoChoice;
    TxGuard tx(dm_.db(kind_.headerDatabase));
    Sql::exec(tx.db(), QStringLiteral("update %1 set BORDERO = :BORDERO, MOTIVO = :MOTIVO, CANCELADO = :CANCELADO where PEDIDO = :PEDIDO").arg(kind_.headerTable),
              {{QStringLiteral("BORDERO"), 3}, {QStringLiteral("MOTIVO"), motivo.trimmed().isEmpty() ? QStringLiteral(" ") : motivo},
               {QStringLiteral("CANCELADO"), quem + 4}, {QStringLiteral("PEDIDO"), order}});
    const bool hasRow = Sql::scalar(tx.db(), QStringLiteral("select count(*) from %1 where PEDIDO = :Pedido").arg(kind_.require(kind_.complementTable, "complemento")),
                                    {{QStringLiteral("Pedido"), order}})
                            .toInt()
        > 0;
    if (hasRow)
        Sql::exec(tx.db(), QStringLiteral("update %1 set DATCANPED = :DATCANPED where PEDIDO = :PEDIDO").arg(kind_.require(kind_.complementTable, "complemento")),
                  {{QStringLiteral("DATCANPED"), d}, {QStringLiteral("PEDIDO"), order}});
    else
        Sql::exec(tx.db(),
                  QStringLiteral("insert into %1 (PEDIDO, ESCRITORIO, VALTOTPED, COMVENLIB, PEDIDOCOMPLEMENTO, DATCANPED, SOCAPA) "
                                 "values (:Pedido, :ESCRITORIO, :ValTotPed, :ComVenLib, :PEDIDOCOMPLEMENTO, :DatCanPed, :Socapa)").arg(kind_.require(kind_.complementTable, "complemento")),
                  {{QStringLiteral("Pedido"), order}, {QStringLiteral("ESCRITORIO"), QStringLiteral(" ")},
                   {QStringLiteral("ValTotPed"), 0.0}, {QStringLiteral("ComVenLib"), 0}, {QStringLiteral("PEDIDOCOMPLEMENTO"), 0},
                   {QStringLiteral("DatCanPed"), d}, {QStringLiteral("Socapa"), 0}});
    tx.commit();
    return Refusal::None;
}

void OrderCancellation::undo(int order)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    Sql::exec(tx.db(), QStringLiteral("update %1 set BORDERO = :BORDERO, MOTIVO = :MOTIVO, CANCELADO = :CANCELADO where PEDIDO = :PEDIDO").arg(kind_.headerTable),
              {{QStringLiteral("BORDERO"), 1}, {QStringLiteral("MOTIVO"), QStringLiteral(" ")}, {QStringLiteral("CANCELADO"), 0},
               {QStringLiteral("PEDIDO"), order}});
    Sql::exec(tx.db(), QStringLiteral("update %1 set DATCANPED = :DATCANPED where PEDIDO = :PEDIDO").arg(kind_.require(kind_.complementTable, "complemento")),
              {{QStringLiteral("DATCANPED"), ordcomp::kUndone}, {QStringLiteral("PEDIDO"), order}});
    tx.commit();
}

QList<CommissionShare> CommissionSplit::load(int order) const
{
    QHash<int, Money> stored;
    QSqlQuery r = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select VENDEDOR, COMISSAO from RATCOM where PEDIDO = :Pedido"),
                            {{QStringLiteral("Pedido"), order}});
    while (r.next())
        stored.insert(r.value(0).toInt(), Money::fromVariant(r.value(1)));
    QList<CommissionShare> out;
    QSqlQuery v = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO, NOME from VENDEDOR where ATIVADO = 0 order by CODIGO"));
    while (v.next()) {
        CommissionShare s;
        s.seller = v.value(0).toInt();
        s.label = (QString::number(s.seller) + QStringLiteral(" - ") + v.value(1).toString().trimmed()).left(40);
        s.percent = stored.value(s.seller);
        out << s;
    }
    return out;
}

void CommissionSplit::store(int order, const QList<CommissionShare>& rows)
{
    TxGuard tx(dm_.db(DbId::Main));
    for (const CommissionShare& s : rows) {
        const QVariantMap key{{QStringLiteral("Pedido"), order}, {QStringLiteral("Vendedor"), s.seller}};
        Sql::exec(tx.db(), QStringLiteral("delete from RATCOM where PEDIDO = :Pedido and VENDEDOR = :Vendedor"), key);
        if (s.percent.isZero())
            continue;
        QVariantMap p = key;
        p.insert(QStringLiteral("Comissao"), s.percent.toVariant());
        Sql::exec(tx.db(), QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (:Pedido, :Vendedor, :Comissao)"), p);
    }
    tx.commit();
}
