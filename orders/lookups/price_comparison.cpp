/*
 * Pairs the item lines of two documents by product code and turns the pairs into a printable
 * report. rows() reads the current document from its kind's item table and the compared one from
 * the order table, then joins them in memory; prepare() takes those rows with the agency name and
 * title() and fills the template found by templatePath(). Nothing is kept between calls apart from
 * the one-time resource registration.
 */
#include "orders/lookups/price_comparison.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "platform/report/report.h"

#include <QSqlQuery>

// Stays at global scope, outside the anonymous namespace below, because Q_INIT_RESOURCE cannot be
// used inside a namespace.
static void initOrderLookupReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(order_lookup_reports);
}

namespace {

struct ComparedItem {
    QString produto, descricao;
    double valorDigitado = 0, qtd = 0, preco = 0;
};

QList<ComparedItem> comparedItems(TDMTab& dm, const QString& table, int number)
{
    QList<ComparedItem> out;
    // The table name goes in through arg because SQL cannot bind one; the number is bound. The
    // reads below go by position, so value(2) is PRODUTO and value(6) is PRECOUNITARIO.
    QSqlQuery q = Sql::exec(dm.db(DbId::Main),
                            QStringLiteral("select PEDIDO, ITEM, PRODUTO, DESCRICAO, VALORDIGITADO, QTDTOTAL, PRECOUNITARIO "
                                           "from %1 where PEDIDO = :P order by ITEM").arg(table),
                            {{QStringLiteral("P"), number}});
    while (q.next())
        out << ComparedItem{q.value(2).toString(), q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble(),
                            q.value(6).toDouble()};
    return out;
}

} // namespace

QString PriceComparison::templatePath()
{
    static const bool once = (initOrderLookupReports(), true);
    Q_UNUSED(once);
    return QStringLiteral(":/orders/FRPedCom.json");
}

QString PriceComparison::title(int current, const SalesDocumentKind& kind, int compared)
{
    return kind.footer.comparisonTitle + QString::number(current)
           + QStringLiteral("    Pedido a comparar: ") + QString::number(compared);
}

QList<ComparisonRow> PriceComparison::rows(TDMTab& dm, int current, const SalesDocumentKind& kind, int compared)
{
    const QList<ComparedItem> mine = comparedItems(dm, kind.itemTable, current);
    const QList<ComparedItem> theirs = comparedItems(dm, SalesDocumentKind::order().itemTable, compared);
    QList<ComparisonRow> out;
    // Current items A, B against compared A, A, C give two rows, ids 1 and 2; B and C have no
    // partner and are left out.
    for (const ComparedItem& a : mine)
        for (const ComparedItem& b : theirs) {
            if (a.produto != b.produto)
                continue;
            ComparisonRow r;
            r.id = int(out.size()) + 1;
            r.codPro = a.produto;
            r.desPro = a.descricao;
            r.qtdProOri = a.qtd;
            r.qtdProCom = b.qtd;
            r.preBruPedOri = a.valorDigitado;
            r.preBruPedCom = b.valorDigitado;
            r.preLiqPedOri = a.preco;
            r.preLiqPedCom = b.preco;
            out << r;
        }
    return out;
}

report::PreparedReport PriceComparison::prepare(const QString& agency, const QString& title, const QList<ComparisonRow>& rows,
                                                const QDate& today)
{
    // addRow fills the columns by position, so its values must follow this order. The report gets
    // only a pointer, so data has to live until prepare() has run.
    report::MemoryDataset data({QStringLiteral("Id"), QStringLiteral("CodPro"), QStringLiteral("DesPro"), QStringLiteral("QtdProOri"),
                                QStringLiteral("QtdProCom"), QStringLiteral("PreBruPedOri"), QStringLiteral("PreBruPedCom"),
                                QStringLiteral("PreLiqPedOri"), QStringLiteral("PreLiqPedCom")});
    for (const ComparisonRow& r : rows)
        data.addRow({r.id, r.codPro, r.desPro, r.qtdProOri, r.qtdProCom, r.preBruPedOri, r.preBruPedCom, r.preLiqPedOri,
                     r.preLiqPedCom});
    report::Report rep = report::Report::fromFile(templatePath());
    rep.text(QStringLiteral("NomUsu")).setText(agency);
    rep.text(QStringLiteral("Comparativo")).setText(title);
    rep.setDataset(QStringLiteral("TPedCom"), &data);
    rep.setPrintDate(today);
    return rep.prepare();
}
