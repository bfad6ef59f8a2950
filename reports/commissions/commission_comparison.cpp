/*
 * Builds one comparison row per commission movement and adds up the commissions received and paid.
 * Rows are made while the movements are read, with only the customer codes kept aside; the
 * customer names are read afterwards in one range, and each row's sort key is completed before the
 * final sort.
 */
#include "reports/commissions/commission_comparison.h"
#include "ui/text_order.h"

#include "reports/commissions/commission_reads.h"
#include <QHash>
#include <algorithm>
#include <vector>

// Sorts a copy, so rows keeps its own order. The sort is stable: rows of one company stay in the
// order run() gave them.
QList<CommissionComparisonRow> CommissionComparisonResult::byCompany() const
{
    QList<CommissionComparisonRow> out = rows;
    std::stable_sort(out.begin(), out.end(), [](const CommissionComparisonRow& a, const CommissionComparisonRow& b) {
        return TextOrder::less(a.representada, b.representada);
    });
    return out;
}

CommissionComparisonResult CommissionComparison::run(const CommissionComparisonRequest& r)
{
    const CommissionReads db(dm_, run_);
    const CommissionRegistries reg = CommissionRegistries::read(db);
    CommissionMovementFilter f;
    f.from = r.from;
    f.to = r.to;
    f.company = r.company;
    f.companyOfOrder = true;
    f.seller = r.seller;
    f.customer = r.customer;
    f.customerOfOrder = false;

    CommissionComparisonResult out;
    // a customer's and a seller's captions are the same on each of their rows: made once, shared
    QHash<int, QString> customers, sellers;
    const auto caption = [](QHash<int, QString>& made, int code, const QString& name) {
        auto it = made.constFind(code);
        if (it == made.cend())
            it = made.insert(code, (QString::number(code) + QStringLiteral(" - ") + name).left(90));
        return *it;
    };
    // the customer of each row, whose names come after the movements
    std::vector<int> customerOf;
    CommissionMovements::CustomerRange range;
    // each movement made into its row as it is read, none kept
    CommissionMovements::each(db, f, [&](const CommissionMovement& m) {
        // a movement whose seller is not registered is left out
        const auto seller = reg.sellers.constFind(m.movementSeller);
        // Leaving here skips the totals as well, so they cover exactly the rows listed.
        if (seller == reg.sellers.cend())
            return;
        CommissionComparisonRow row;
        const auto company = reg.companies.constFind(m.movementCompany);
        // A movement whose company is not registered keeps its row, only without the company's
        // name and code.
        if (company != reg.companies.cend()) {
            row.representada = company->nome.left(40);
            row.codigoRepresentada = m.movementCompany;
        }
        row.pedido = m.pedido;
        row.dataPedido = m.dataMovimento;
        row.nf = m.nf.left(16);
        row.valorPedido = m.valorPedido;
        row.valorEntregue = m.valorEntregue;
        row.perRep = m.perComRep;
        row.perVen = m.perVen;
        row.comissaVendedor = m.comissaoVendedor;
        row.comissaoPedido = m.comissaoPedido;
        row.pedRep = m.ordCom.left(12);
        row.codigoVendedor = m.orderSeller.value_or(0);
        row.vendedor = caption(sellers, m.movementSeller, seller->nome);
        // A missing commission adds zero to the total.
        out.received += m.comissaoPedido.value_or(Money());
        out.paid += m.comissaoVendedor.value_or(Money());
        out.rows << std::move(row);
        // Pushed together with its row, so index i means the same movement in both lists until the
        // sort.
        customerOf.push_back(m.customer);
        range.see(m.customer);
    });
    const QHash<int, CommissionCustomer> names = CommissionMovements::customers(db, range.min, range.max);
    for (qsizetype i = 0; i < out.rows.size(); ++i) {
        CommissionComparisonRow& row = out.rows[i];
        const int code = customerOf[size_t(i)];
        const auto made = customers.constFind(code);
        row.cliente = made != customers.cend() ? *made : caption(customers, code, names.value(code).nome);
        // Ten digits with leading zeros make text order follow number order: 9 becomes 0000000009
        // and sorts before 0000000010.
        const QString number = QStringLiteral("%1").arg(row.pedido, 10, 10, QLatin1Char('0'));
        // A caption has at most 90 characters, so with " - " and ten digits the key reaches 103
        // and the cut at 120 spares the number.
        row.ordem = ((r.bySeller ? row.vendedor : row.cliente) + QStringLiteral(" - ") + number).left(120);
    }
    CommissionMovements::sortByOrdem(out.rows);
    return out;
}
