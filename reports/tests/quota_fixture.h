/*
 * Adds to a TestDb what the commission fixture leaves out: quota rows, and the collection,
 * quantity and class of orders, items and products. Most of the database helpers insert rows, but
 * orderExtras and itemClass update ones that commissiontest::order() and item() must have written
 * first. The last two functions look at a BarChart instead, one checking its bar colours and the
 * other reading its legend.
 */
#pragma once
// Quota rows, orders with their collection and quantity, products with their collection and
// classes on a TestDb: what the quota reports, the charts and the sales map read.
#include "commission_fixture.h"
#include "reports/quotas/bar_chart.h"
#include "testsupport/pdf_text.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>

#include <QProcess>

namespace quotatest {

inline void companyQuota(TestDb& db, int id, int repres, const QDate& from, const QDate& to, double qtd, double val,
                         const QString& colecao = {})
{
    // The realised and percentage columns are stored as 7 and the billed ones as 0, whatever the
    // orders say, so a report showing 7 has read the column and not worked the figure out.
    db.exec(DbId::Main,
            QStringLiteral("insert into COTREA (ID, REPRES, COLECAO, DATAINICIAL, DATAFINAL, COTAQTD, COTAVALOR, COTAQTDREALIZADO,"
                           " COTAVALORREALIZADO, QTDFAT, VALFAT, PERQTD, PERVALOR) values (:I, :R, :C, :D1, :D2, :Q, :V, 7, 7, 0, 0, 7, 7)"),
            {{QStringLiteral("I"), id}, {QStringLiteral("R"), repres}, {QStringLiteral("C"), colecao},
             {QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}, {QStringLiteral("Q"), qtd}, {QStringLiteral("V"), val}});
}

// Takes no collection, unlike companyQuota, and the trigger of refuseJulyQuotas does not cover
// this table.
inline void sellerQuota(TestDb& db, int id, int repres, int ven, const QDate& from, const QDate& to, double qtd, double val)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into COTREAVEN (ID, REPRES, VEN, DATAINICIAL, DATAFINAL, COTAQTD, COTAVALOR, COTAQTDREALIZADO,"
                           " COTAVALORREALIZADO, QTDFAT, VALFAT, PERQTD, PERVALOR) values (:I, :R, :Ven, :D1, :D2, :Q, :V, 7, 7, 0, 0, 7, 7)"),
            {{QStringLiteral("I"), id}, {QStringLiteral("R"), repres}, {QStringLiteral("Ven"), ven},
             {QStringLiteral("D1"), from}, {QStringLiteral("D2"), to}, {QStringLiteral("Q"), qtd}, {QStringLiteral("V"), val}});
}

// An order's collection and pieces, beside what commissiontest::order() writes.
inline void orderExtras(TestDb& db, int pedido, const QString& colecao, double qtd)
{
    // An update that matches no row is no error in SQL, so calling this before order() leaves the
    // order without these values.
    db.exec(DbId::Main, QStringLiteral("update CAPPED set COLECAO = :C, QTDTOTAL = :Q where PEDIDO = :P"),
            {{QStringLiteral("C"), colecao}, {QStringLiteral("Q"), qtd}, {QStringLiteral("P"), pedido}});
}

inline void productLine(TestDb& db, int company, int cls, int seq, const QString& code, const QString& linha)
{
    // The company number goes into COD_LINHA; linha goes into LINHA, a different column.
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) values (:L, :C, :S, :F, :Li)"),
            {{QStringLiteral("L"), company}, {QStringLiteral("C"), cls}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code},
             {QStringLiteral("Li"), linha}});
}

inline void productClass(TestDb& db, int company, int code, const QString& legenda, const QString& descricao)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, LEGENDA, DESCRICAO) values (:C, :R, :L, :D)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("R"), company}, {QStringLiteral("L"), legenda}, {QStringLiteral("D"), descricao}});
}

inline void itemClass(TestDb& db, int pedido, int item, int cls)
{
    // item() writes class 0, so this has to run after it. Items of one order sharing the same
    // number all change together.
    db.exec(DbId::Main, QStringLiteral("update IMPPED set CLASSE = :C where PEDIDO = :P and ITEM = :I"),
            {{QStringLiteral("C"), cls}, {QStringLiteral("P"), pedido}, {QStringLiteral("I"), item}});
}

inline void invoiceOf(TestDb& db, const QString& nf, int pedido, double qtd, double valor)
{
    // Unlike commissiontest::invoice(), the company is fixed at 2 and the typed commission at 0,
    // while quantity and value are chosen.
    db.exec(DbId::Trans,
            QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, QTDFAT, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI)"
                           " values (2, :N, :P, :V, :Q, '2024-03-01', 0, '2024-03-05', 1)"),
            {{QStringLiteral("N"), nf}, {QStringLiteral("P"), pedido}, {QStringLiteral("V"), valor}, {QStringLiteral("Q"), qtd}});
}

inline void agency(TestDb& db, const QString& name)
{
    // Removing row 1 first lets a test call this again with another name.
    db.exec(DbId::Trans, QStringLiteral("delete from USUARIO where CODIGO = 1"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME) values (1, :N)"), {{QStringLiteral("N"), name}});
}

using kqtest::pdfText;

// Each bar of the chart's one series drawn in a colour of its own: a set per bar, standing at
// its own label only, no two alike (flat, so the brush is the plain colour).
inline bool colouredPerBar(reports::quotas::BarChart& c)
{
    if (!c.series())
        return false;
    const bool shaded = c.shaded();
    c.setShaded(false);
    const QList<QBarSet*> sets = c.series()->barSets();
    // A single bar gives false, since there is no second colour to compare it with.
    bool ok = sets.size() == c.values().size() && sets.size() > 1;
    QList<QColor> seen;
    for (int i = 0; ok && i < sets.size(); ++i) {
        // For values 5 and 3 the sets must read {5, 0} and {0, 3}: set i may be non-zero only at
        // position i.
        for (int k = 0; k < sets.at(i)->count(); ++k)
            ok = ok && (k == i || sets.at(i)->at(k) == 0.0);
        ok = ok && !seen.contains(sets.at(i)->brush().color());
        seen << sets.at(i)->brush().color();
    }
    // The loops clear ok instead of returning, so the chart gets its shading back after a failed
    // check too.
    c.setShaded(shaded);
    return ok;
}

// The legend's lines, as shown.
inline QStringList legendLines(const reports::quotas::BarChart& c)
{
    QStringList out;
    // A hidden legend gives an empty list, whatever markers it holds.
    if (!c.chart()->legend()->isVisible())
        return out;
    for (const QLegendMarker* m : c.chart()->legend()->markers())
        out << m->label();
    return out;
}

} // namespace quotatest
