/*
 * Builds a seller's commission statement: run stores the tax option, reads the registries and tax
 * rows, sums the filtered seller's open debits and credits, then turns the movements into rows
 * while adding up commissions and exempt shares. Customer names are filled in afterwards because
 * the sort key needs them, and the sort comes before the tax rate because the first sorted row
 * picks it. figures then derives the amounts from those sums alone, without touching the database.
 */
#include "reports/commissions/commission_statement.h"
#include "reports/exact_sums.h"

#include "reports/commissions/commission_reads.h"
#include "reports/commissions/column_values.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "orders/calc/order_arith.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace {

const Money kTwelve = Money::fromInt(12);

// The tax rows of ImpRepVen: the last row (highest ID) of each company and seller.
struct TaxRow {
    int codRep = 0, codVen = 0;
    bool percentRead = false;
    Money percent;
};
// The query runs in ID order and insert overwrites an equal key, so the highest ID wins: with IDs
// 4 and 9 for the same company and seller, only 9 remains. The order by is therefore part of the
// result, not cosmetic.
QHash<QPair<int, int>, TaxRow> readTaxes(const CommissionReads& db)
{
    QHash<QPair<int, int>, TaxRow> out;
    QSqlQuery q = db.exec(DbId::Main, QStringLiteral("select CODREP, CODVEN, PERCENTUAL from IMPREPVEN order by ID"));
    while (q.next()) {
        TaxRow t;
        t.codRep = q.value(0).toInt();
        t.codVen = q.value(1).toInt();
        t.percentRead = !q.value(2).isNull();
        t.percent = Money::fromVariant(q.value(2));
        out.insert({t.codRep, t.codVen}, t);
    }
    return out;
}

// A null PERCENTUAL gives no rate, which figures treats as no tax; a stored 0 gives a rate of 0
// and still goes through the tax formula.
std::optional<Money> fraction(const TaxRow& t)
{
    if (!t.percentRead)
        return std::nullopt;
    return PostingNumbers::quotientOrZero(t.percent, kHundredPercent);
}

} // namespace

// With ag the share is taken on the commission plus one twelfth: 1200 at a rate of 0.015 has the
// base 1200 + 100 = 1300 and gives 19.50; without ag it gives 18.00.
Money CommissionStatement::exemptShare(Money commission, Money rate, bool ag)
{
    Money base = commission;
    if (ag)
        base = commission + PostingNumbers::quotientOrZero(commission, kTwelve);
    return PostingNumbers::product(base, rate);
}

// For c 1200, d 100, k 50, s 0, a rate of 0.015 and both options on, the base is 1200 + 100 - 50 =
// 1250 and totImp 18.75. That makes t12 100, p 1250, net 1200 - 18.75 - 50 = 1131.25 and l
// 1231.25.
CommissionFigures CommissionStatement::figures(Money c, Money d, Money k, Money s, std::optional<Money> rate, bool ag,
                                               bool debCre)
{
    CommissionFigures f;
    f.c = c;
    f.d = d;
    f.k = k;
    f.s = s;
    f.rate = rate;
    const double cd = c.toDouble(), dd = d.toDouble(), kd = k.toDouble();
    // Without a rate totImp stays 0 and s goes unused, even when exempt movements have filled it.
    if (rate) {
        double base = cd;
        if (ag)
            base += cd / 12.0;
        // debCre only decides whether credits less debits are taxed; p and net include them either
        // way.
        if (debCre)
            base += kd - dd;
        // The base covers the whole commission, exempt movements included, so their share comes
        // off again here.
        f.totImp = base * rate->toDouble() - s.toDouble();
    }
    f.t12 = OrderArith::round4(cd / 12.0);
    f.p = ag ? OrderArith::round4(cd + cd / 12.0 + kd - dd) : c + k - d;
    // totImp enters unrounded, so the net is rounded once, at the end.
    f.net = OrderArith::round4(cd - f.totImp + (kd - dd));
    f.l = ag ? f.net + f.t12 : f.net;
    return f;
}

bool CommissionStatement::storedDebCre()
{
    return ParameterRow::read(dm_, 1).par().isOn(ParPos::DebCre);
}

void CommissionStatement::storeDebCre(bool on)
{
    ParameterRow::update(dm_, 1, [&](ParString& par) { par.setSwitch(ParPos::DebCre, on); });
}

CommissionStatementResult CommissionStatement::run(const CommissionStatementRequest& r)
{
    storeDebCre(r.debCre);

    CommissionStatementResult out;
    const CommissionReads db(dm_, run_);
    const CommissionRegistries reg = CommissionRegistries::read(db);
    const auto taxes = readTaxes(db);

    // Without a seller filter these keep their initial value, and no debit or credit reaches
    // figures.
    Money valDeb, valCre;
    if (r.seller != 0) {
        // a value the entry left empty counts 0
        QSqlQuery q = db.exec(DbId::Main,
                                QStringLiteral("select %1, %2 from DEBCRE where CODVEN = :Ven and SIT = 'N' and DATVEN between :De and :Ate")
                                    .arg(reports::exactSum(QStringLiteral("coalesce(VALORDEBITO, 0)")),
                                         reports::exactSum(QStringLiteral("coalesce(VALORCREDITO, 0)"))),
                                {{QStringLiteral(":Ven"), r.seller}, {QStringLiteral(":De"), r.from}, {QStringLiteral(":Ate"), r.to}});
        if (q.next()) {
            valDeb = Money::fromVariant(q.value(0));
            valCre = Money::fromVariant(q.value(1));
        }
        const auto seller = reg.sellers.constFind(r.seller);
        if (seller != reg.sellers.cend()) {
            out.sellerName = seller->nome;
            out.recipient = seller->email ? std::optional<QString>(seller->email->trimmed()) : std::nullopt;
        } else {
            out.recipient = std::nullopt;
        }
    } else {
        out.recipient = QString(); // nobody's in particular
    }

    CommissionMovementFilter f;
    f.from = r.from;
    f.to = r.to;
    f.company = r.company;
    f.seller = r.seller;

    // the company's caption is the same on each of its rows: made once, shared by them
    struct CompanyText {
        QString caption, name;
    };
    QHash<int, CompanyText> captions;
    Money c, s;
    // the customer of each row, whose names come after the movements
    std::vector<int> customerOf;
    CommissionMovements::CustomerRange range;
    // each movement made into its row as it is read, none kept
    CommissionMovements::each(db, f, [&](const CommissionMovement& m) {
        // A movement whose order names an unregistered company or no seller is dropped before any
        // sum is touched, so the totals cover exactly the rows listed.
        const auto company = reg.companies.constFind(m.orderCompany);
        if (company == reg.companies.cend() || !m.orderSeller || *m.orderSeller == 0)
            return;

        if (isExempt(m.nf)) {
            // The tax row is sought by the movement's own company and seller, while the statement
            // row and its caption use the order's.
            const auto tax = taxes.constFind({m.movementCompany, m.movementSeller});
            if (tax != taxes.cend() && tax->codVen != 0) {
                if (const auto rate = fraction(*tax)) {
                    const Money share = exemptShare(m.comissaoVendedor.value_or(Money()), *rate, r.ag);
                    s += share;
                }
            }
        }

        CommissionStatementRow row;
        auto caption = captions.constFind(m.orderCompany);
        if (caption == captions.cend()) {
            const QString name = r.companyTradeName ? company->nomeFantasia : company->nome;
            caption = captions.insert(m.orderCompany,
                                      {(QString::number(m.orderCompany) + QStringLiteral(" - ") + name).left(40), name});
        }
        row.representada = caption->caption;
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
        row.codigoRepresentada = m.orderCompany;
        row.codigoVendedor = *m.orderSeller;
        out.rows << std::move(row);
        // Grows in step with out.rows: index i means the same movement in both until the rows are
        // sorted.
        customerOf.push_back(m.customer);
        range.see(m.customer);
        if (m.comissaoVendedor)
            c += *m.comissaoVendedor;
        if (m.comissaoPedido)
            out.sumComissaoPedido += *m.comissaoPedido;
    });
    // the customers' names, each held once and shared by its rows
    {
        struct Names {
            QString cliente, cidCli, name;
        };
        QHash<int, Names> names;
        const QHash<int, CommissionCustomer> customers = CommissionMovements::customers(db, range.min, range.max);
        for (auto it = customers.cbegin(); it != customers.cend(); ++it) {
            const QString& name = r.customerTradeName ? it->nomeFan : it->nome;
            names.insert(it.key(), {name.left(40), it->cidade.left(90), name});
        }
        const Names none;
        for (qsizetype i = 0; i < out.rows.size(); ++i) {
            CommissionStatementRow& row = out.rows[i];
            const auto it = names.constFind(customerOf[size_t(i)]);
            const Names& n = it == names.cend() ? none : *it;
            const QString& companyName = captions.constFind(row.codigoRepresentada)->name;
            row.cliente = n.cliente;
            row.cidCli = n.cidCli;
            // The key takes the full names, not the shortened ones of the row: company 7 "Alfa",
            // customer "Beta" and title "123" give "7 - AlfaBeta123".
            row.ordem = (QString::number(row.codigoRepresentada) + QStringLiteral(" - ") + companyName + n.name + row.nf).left(120);
        }
    }
    // The sort moves the rows but not customerOf, so the names have to be in place by now.
    CommissionMovements::sortByOrdem(out.rows);
    for (const CommissionStatementRow& row : out.rows)
        if (!row.comissaVendedor)
            out.problems << problemText(row.pedido);

    std::optional<Money> rate;
    if (!out.rows.isEmpty()) {
        // One rate serves the whole statement, that of the company and seller of the first row in
        // Ordem order. When a seller is filtered, the tax row must be that seller's; otherwise, as
        // with no rows at all, the statement has no tax.
        const CommissionStatementRow& first = out.rows.first();
        const auto tax = taxes.constFind({first.codigoRepresentada, first.codigoVendedor});
        if (tax != taxes.cend() && tax->codRep != 0 && (r.seller == 0 || tax->codVen == r.seller))
            rate = fraction(*tax);
    }
    out.figures = figures(c, valDeb, valCre, s, rate, r.ag, r.debCre);
    return out;
}
