/*
 * Measures how far quotas are reached: it sums the orders that fall in each quota row's period and
 * turns the sums into percentages of the quota. rows loads the targets, compute sums, store writes
 * the results back, and realise chains the last two. Which orders count, and which amounts are
 * taken from them, depends on the variant and is mostly set in the table kRules. Results keep the
 * number and order of the targets, so callers can pair the two lists by index.
 */
#include "reports/quotas/quota_realisation.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/commission_arithmetic.h"
#include "finance/posting_numbers.h"
#include "reports/commissions/column_values.h"

#include <QHash>
#include <QSqlQuery>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// What a row sums.
enum class Source {
    OrderTotals,          // the order header's QTDTOTAL and ValorPedido
    ItemsByProductLine,   // items whose product's LINHA is empty or the collection
    ItemsOfOrderCollection, // every item of the orders whose COLECAO is the collection
    AllItems,             // every item of every order
};
// Whose orders a row takes: those of the company in the options, of the row's own company, or of
// the row's company narrowed to the seller in the options. The row's own ven is not compared, so
// the targets must belong to that seller.
enum class Owner { Typed, RowCompany, RowCompanyAndSeller };
enum class Taxes {
    OneBox,    // "Sem Ipi e ST": the header's amounts, or the item's computed ones
    TwoBoxes,  // "Sem Ipi" and "Sem ST" each take off one
};

struct VariantRule {
    QuotaVariant variant;
    Owner owner;
    // For CompanyReport a collection switches the sum from order headers to items, since a header
    // total cannot be split by product.
    Source withCollection, withoutCollection;
    bool quantityOnlyWithQuota; // the order totals' quantity counts only where CotaQtd is not 0
    bool sentOnlyApplies;       // "Sómente os enviados" (order totals only)
    Taxes taxes;
};

// The four variants of one rule.
constexpr std::array<VariantRule, 4> kRules{{
    {QuotaVariant::CompanyReport, Owner::Typed, Source::ItemsByProductLine, Source::OrderTotals, true, true, Taxes::OneBox},
    {QuotaVariant::SellerReport, Owner::RowCompanyAndSeller, Source::OrderTotals, Source::OrderTotals, true, true,
     Taxes::OneBox},
    {QuotaVariant::ChartCompanyYear, Owner::Typed, Source::ItemsOfOrderCollection, Source::AllItems, false, false,
     Taxes::TwoBoxes},
    {QuotaVariant::ChartAllCompaniesMonth, Owner::RowCompany, Source::ItemsByProductLine, Source::AllItems, false,
     false, Taxes::TwoBoxes},
}};

// A variant absent from kRules falls back to the CompanyReport rule, so a new variant needs its
// own entry there.
const VariantRule& ruleOf(QuotaVariant v)
{
    for (const VariantRule& r : kRules)
        if (r.variant == v)
            return r;
    return kRules[0];
}

struct Running {
    Money qtd, val;
};

} // namespace

// Realised 750 on a quota of 1000 gives 75. A zero quota gives 0 instead of a division by zero,
// and so does a quotient that overflows. With fourPlaces, 1 of 3 is 33.3333; without it the double
// keeps its further digits.
double QuotaRealisation::percentOf(Money realised, Money quota, bool fourPlaces)
{
    if (quota.isZero())
        return 0;
    if (!fourPlaces) {
        const double share = realised.toDouble() * 100.0 / quota.toDouble();
        return std::isfinite(share) ? share : 0;
    }
    try {
        return PostingNumbers::productQuotient(realised, Money::fromInt(100), quota).value_or(Money()).toDouble();
    } catch (const std::overflow_error&) {
        return 0;
    }
}

// where is joined straight to the table name, so it has to start with a space and hold the keyword
// itself; values go through params.
QList<QuotaTarget> QuotaRealisation::rows(const QString& table, const QString& where, const QVariantMap& params,
                                          const QString& orderBy)
{
    // Only COTREAVEN has its VEN read; another table gets a constant 0 there, which keeps the
    // column positions below the same for both.
    const bool seller = table.compare(QStringLiteral("COTREAVEN"), Qt::CaseInsensitive) == 0;
    QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                            QStringLiteral("select ID, REPRES, %1, COLECAO, DATAINICIAL, DATAFINAL, COTAQTD, COTAVALOR from ")
                                    .arg(seller ? QStringLiteral("VEN") : QStringLiteral("0")) +
                                table + where + QStringLiteral(" order by ") + orderBy,
                            params);
    ++statements_;
    QList<QuotaTarget> out;
    while (q.next()) {
        QuotaTarget t;
        t.id = q.value(0).toInt();
        t.repres = q.value(1).toInt();
        t.ven = q.value(2).toInt();
        t.colecao = q.value(3).toString();
        t.dataInicial = q.value(4).toDate();
        t.dataFinal = q.value(5).toDate();
        t.cotaQtd = Money::fromVariant(q.value(6));
        t.cotaValor = Money::fromVariant(q.value(7));
        out << t;
    }
    return out;
}

// Stores nothing. One query spans the periods of all targets, instead of a query per row, and
// addTo then hands each order to the rows it belongs to.
QList<QuotaRealised> QuotaRealisation::compute(const QList<QuotaTarget>& targets, const QuotaOptions& o,
                                               const std::function<void()>& step)
{
    const VariantRule& rule = ruleOf(o.variant);
    const Source source = o.collection.isEmpty() || o.variant == QuotaVariant::SellerReport ? rule.withoutCollection
                                                                                             : rule.withCollection;
    const bool items = source != Source::OrderTotals;
    // With OneBox the single tick takes off both taxes; with TwoBoxes each follows its own tick.
    const bool offIpi = rule.taxes == Taxes::OneBox ? o.withoutTaxes : o.semIpi;
    const bool offSt = rule.taxes == Taxes::OneBox ? o.withoutTaxes : o.semSt;

    // the rows that take an order, by the order's company
    QHash<int, QList<int>> byCompany;
    // The span over all dated rows. Periods of 1-31 January and 1-31 March query 1 January to 31
    // March; the February orders fetched with them are dropped by the date test in addTo.
    QDate from, to;
    for (int i = 0; i < targets.size(); ++i) {
        const QuotaTarget& t = targets.at(i);
        // A row lacking either date takes no orders but keeps its place in the result, with sums
        // of 0.
        if (!t.dataInicial.isValid() || !t.dataFinal.isValid())
            continue;
        const int company = rule.owner == Owner::Typed ? o.company : t.repres;
        byCompany[company] << i;
        if (!from.isValid() || t.dataInicial < from)
            from = t.dataInicial;
        if (!to.isValid() || t.dataFinal > to)
            to = t.dataFinal;
    }
    std::vector<Running> sums(targets.size());

    if (!byCompany.isEmpty() && from <= to) {
        QVariantMap p{{QStringLiteral(":De"), from}, {QStringLiteral(":Ate"), to}};
        const QString c = items ? QStringLiteral("C.") : QString();
        // coalesce keeps orders whose BORDERO is null: null <> 3 is not true in SQL, so without it
        // they would drop out.
        QString where = QStringLiteral(" where ") + c + QStringLiteral("DATAPEDIDO between :De and :Ate and coalesce(") + c +
                        QStringLiteral("BORDERO, 0) <> 3");
        // One company narrows the query; with several, orders of other companies come back too and
        // the lookup in addTo discards them.
        if (byCompany.size() == 1) {
            where += QStringLiteral(" and ") + c + QStringLiteral("CODIGOFORNECEDOR = :Rep");
            p.insert(QStringLiteral(":Rep"), byCompany.constBegin().key());
        }
        if (rule.owner == Owner::RowCompanyAndSeller) {
            where += QStringLiteral(" and ") + c + QStringLiteral("CODIGOVENDEDOR = :Ven");
            p.insert(QStringLiteral(":Ven"), o.seller);
        }
        if (source == Source::ItemsOfOrderCollection) {
            where += QStringLiteral(" and C.COLECAO = :Col");
            p.insert(QStringLiteral(":Col"), o.collection);
        }

        // products once from the transfer database: (company, factory code) -> collection
        QHash<QPair<int, QString>, QString> lines;
        // Products sit in another database than the items, so they are matched in memory instead
        // of by a join. COD_LINHA holds the company code here, as :Rep shows.
        if (source == Source::ItemsByProductLine) {
            QVariantMap pp;
            QString sql = QStringLiteral("select COD_LINHA, COD_DA_FABRICA, LINHA from PRODUTO where COD_LINHA <> 0");
            if (byCompany.size() == 1) {
                sql += QStringLiteral(" and COD_LINHA = :Rep");
                pp.insert(QStringLiteral(":Rep"), byCompany.constBegin().key());
            }
            QSqlQuery q = Sql::exec(dm_.KalmetQuibTransFB(), sql + QStringLiteral(" order by COD_CLASSE, SEQ_USUARIO"), pp);
            ++statements_;
            while (q.next()) {
                const QPair<int, QString> key{q.value(0).toInt(), q.value(1).toString()};
                // Where a company has the same factory code on several products, the first by
                // COD_CLASSE and SEQ_USUARIO decides the collection.
                if (!lines.contains(key))
                    lines.insert(key, q.value(2).toString());
            }
        }

        // An order can count for several rows: two rows of one company with the same period both
        // receive it. The first and last day belong to the period.
        const auto addTo = [&](int company, const QDate& date, int bordero, Money qtd, Money val) {
            const auto it = byCompany.constFind(company);
            if (it == byCompany.cend())
                return;
            for (int i : *it) {
                const QuotaTarget& t = targets.at(i);
                if (date < t.dataInicial || date > t.dataFinal)
                    continue;
                // Items are exempt because they arrive with bordero 0 and would otherwise all be
                // dropped.
                if (!items && rule.sentOnlyApplies && o.sentOnly && bordero != 2)
                    continue;
                // A row without a quantity quota still gets the order's value, but its realised
                // quantity stays 0.
                if (!items && rule.quantityOnlyWithQuota && t.cotaQtd.isZero())
                    sums[i].val += val;
                else
                    sums[i] = {sums[i].qtd + qtd, sums[i].val + val};
            }
        };

        if (items) {
            QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                                    QStringLiteral("select C.CODIGOFORNECEDOR, C.DATAPEDIDO, I.FORNECEDOR, I.PRODUTO, I.QTDTOTAL,"
                                                   " I.PRECOTOTAL, I.VALORDIGITADO, I.IPIPER, I.SUBTRI"
                                                   " from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO") +
                                        where,
                                    p);
            ++statements_;
            while (q.next()) {
                if (source == Source::ItemsByProductLine) {
                    // An item counts when its product is known and has either no LINHA or exactly
                    // the chosen collection.
                    const auto line = lines.constFind({q.value(2).toInt(), q.value(3).toString()});
                    if (line == lines.cend())
                        continue;
                    if (!line->isEmpty() && *line != o.collection)
                        continue;
                }
                const Money qtd = Money::fromVariant(q.value(4));
                Money val = Money::fromVariant(q.value(5));
                if (offIpi || offSt) {
                    const auto taxes = CommissionArithmetic::itemTaxes(Money::fromVariant(q.value(6)), qtd,
                                                                       optionalMoney(q.value(7)), optionalMoney(q.value(8)));
                    if (offIpi)
                        val -= taxes.ipi;
                    if (offSt)
                        val -= taxes.st;
                }
                addTo(q.value(0).toInt(), q.value(1).toDate(), 0, qtd, val);
            }
        } else {
            QSqlQuery q = Sql::exec(dm_.KalmetQuib(),
                                    QStringLiteral("select CODIGOFORNECEDOR, DATAPEDIDO, coalesce(BORDERO, 0), QTDTOTAL, VALORPEDIDO,"
                                                   " TOTIPI, TOTSUBTRI from CAPPED") +
                                        where,
                                    p);
            ++statements_;
            while (q.next()) {
                Money val = Money::fromVariant(q.value(4));
                // For a header of 110 with TOTIPI 10 and TOTSUBTRI 5, taking off the first gives
                // 100, and both gives 95.
                if (offIpi)
                    val -= Money::fromVariant(q.value(5));
                if (offSt)
                    val -= Money::fromVariant(q.value(6));
                addTo(q.value(0).toInt(), q.value(1).toDate(), q.value(2).toInt(), Money::fromVariant(q.value(3)), val);
            }
        }
    }

    QList<QuotaRealised> out;
    out.reserve(targets.size());
    for (int i = 0; i < targets.size(); ++i) {
        const QuotaTarget& t = targets.at(i);
        QuotaRealised r;
        r.id = t.id;
        r.qtd = sums[i].qtd;
        r.val = sums[i].val;
        // the seller rows' percentages are rounded to four places, the others' are not
        const bool fourPlaces = o.variant == QuotaVariant::SellerReport;
        r.perQtd = percentOf(r.qtd, t.cotaQtd, fourPlaces);
        r.perVal = percentOf(r.val, t.cotaValor, fourPlaces);
        out << r;
        if (step)
            step();
    }
    return out;
}

// All rows share one transaction, committed after the last update, so a failure midway leaves none
// of them changed.
void QuotaRealisation::store(const QString& table, const QList<QuotaRealised>& realised)
{
    TxGuard tx(dm_.KalmetQuib());
    Sql::Prepared update(tx.db(), QStringLiteral("update ") + table +
                                      QStringLiteral(" set COTAQTDREALIZADO = ?, COTAVALORREALIZADO = ?, PERQTD = ?,"
                                                     " PERVALOR = ? where ID = ?"));
    for (const QuotaRealised& r : realised) {
        update.run({r.qtd.toVariant(), r.val.toVariant(), r.perQtd, r.perVal, r.id});
        ++statements_;
    }
    tx.commit();
}

// Computing ends before store opens its transaction, so an error while reading orders leaves the
// table untouched. table has to be the one the targets were read from, because rows are matched by
// ID alone.
QList<QuotaRealised> QuotaRealisation::realise(const QString& table, const QList<QuotaTarget>& targets,
                                               const QuotaOptions& o, const std::function<void()>& step)
{
    const QList<QuotaRealised> r = compute(targets, o, step);
    store(table, r);
    return r;
}
