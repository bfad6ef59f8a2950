// The quota measures and the charts over an agency's year: 100 000 orders of 2025 with
// 1 000 000 items (ten each) of 30 companies and 20 sellers, products of two collections,
// twelve monthly quota rows a company, invoices on a third of the orders. The company quota
// performance (items by the products' collection, taxes off), every company's year realised
// at once, the seller shares of four periods and the sales map of a company, each beside the
// bare grouped query of the same rows; and the performance, map and chart windows run as a user
// runs them, beside bare grouped statements written for the benchmark.
#include "bench/bench_report_window.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "reports/quotas/quota_realisation.h"
#include "reports/quotas/sales_map.h"
#include "reports/quotas/share_chart.h"
#include "reports/commissions/class_targets.h"
#include "reports/quotas/class_programming_154.h"
#include "reports/quotas/company_shares_106.h"
#include "reports/quotas/quota_performance_129.h"
#include "reports/quotas/sales_map_147.h"
#include "reports/quotas/seller_periods_117.h"
#include "reports/quotas/seller_quota_performance_156.h"
#include "reports/general/registry_lists.h"
#include "reports/quotas/seller_shares_060.h"
#include "reports/quotas/yearly_chart_061.h"

#include <stdexcept>
#include <benchmark/benchmark.h>


#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <map>
#include <vector>

namespace {

// Orders are dealt out by p % 30, so a company gets 3333 or 3334 of them; company 1, the one most
// cases filter on, takes the multiples of 30, which are 3333 orders with 33 330 items.
constexpr int kQuotaCompanies = 30;
constexpr int kQuotaSellers = 20;
constexpr int kQuotaOrders = 100000;
constexpr int kQuotaItems = 10;
constexpr int kQuotaCodes = 2000; // product codes per company
// Has to stay below 100: class codes are company * 100 + 1 to 30, and a larger count would run
// into the next company's codes.
constexpr int kQuotaClasses = 30;
constexpr int kClassTargets = 200;
const QDate kQuotaFirstDay(2025, 1, 1);

// Pads to five digits, so 7 gives Q00007. Products and items both take their code from here, and
// the baselines match the two by this text, so the format must be the same on both sides.
QString quotaCode(int n) { return QStringLiteral("Q%1").arg(n, 5, 10, QChar(u'0')); }

void must(QSqlQuery& q, const char* what)
{
    // A failed insert throws and leaves the constructor before its commit, so no benchmark runs on
    // half-filled tables. The message carries the kind of row and the driver's error text.
    if (!q.exec())
        throw std::runtime_error(QString::asprintf("bench: cannot insert %s: %s", what, qPrintable(q.lastError().text())).toStdString());
}

// Fills two databases in turn: companies, classes, products, class targets, carriers, sellers and
// invoices go to Trans; quotas, customers, orders and items go to Main. No statement can join
// across the two, so the rows agree only because the loops derive company, class and product code
// with the same formulas. A change to one formula has to be repeated wherever the same number is
// derived.
struct QuotaBench : kqbench::ProgramSetUp {
    QuotaBench() : ProgramSetUp(true)
    {
        QSqlDatabase trans = dm.db(DbId::Trans);
        {
            // The inner block ends this guard and its queries before the Main transaction starts,
            // which also lets the name tx be used again.
            TxGuard tx(trans);
            QSqlQuery r(tx.db()), v(tx.db()), cl(tx.db()), p(tx.db());
            // The name :N stands twice and is bound by name, so one bindValue fills both NOME and
            // NOMEFANTASIA. Binding by position would need a value for each occurrence.
            r.prepare(QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:C, :N, :N, 0)"));
            v.prepare(QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"));
            cl.prepare(QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, LEGENDA, DESCRICAO) values (:C, :R, :L, :D)"));
            p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA)"
                                     " values (:R, :Cl, :S, :P, :L)"));
            for (int c = 1; c <= kQuotaCompanies; ++c) {
                r.bindValue(QStringLiteral(":C"), c);
                r.bindValue(QStringLiteral(":N"), QStringLiteral("FABRICA %1").arg(c));
                must(r, "companies");
                for (int k = 1; k <= kQuotaClasses; ++k) {
                    // Company 1 gets classes 101 to 130 and company 30 gets 3001 to 3030, so a
                    // class code alone tells its company.
                    cl.bindValue(QStringLiteral(":C"), c * 100 + k);
                    cl.bindValue(QStringLiteral(":R"), c);
                    cl.bindValue(QStringLiteral(":L"), QStringLiteral("C%1").arg(k));
                    cl.bindValue(QStringLiteral(":D"), QStringLiteral("CLASSE %1").arg(k));
                    must(cl, "classes");
                }
                for (int n = 0; n < kQuotaCodes; ++n) {
                    p.bindValue(QStringLiteral(":R"), c);
                    // Codes go round the company's thirty classes: for company 2, n = 31 falls in
                    // class 200 + 1 + 1 = 202. The items loop repeats this formula, so an item's
                    // class is the one its product is catalogued under.
                    p.bindValue(QStringLiteral(":Cl"), c * 100 + 1 + n % kQuotaClasses);
                    p.bindValue(QStringLiteral(":S"), n);
                    p.bindValue(QStringLiteral(":P"), quotaCode(n));
                    // Odd numbers are VERAO and even ones INVERNO, which splits each company's
                    // 2000 codes into two halves of 1000.
                    p.bindValue(QStringLiteral(":L"), n % 2 ? QStringLiteral("VERAO") : QStringLiteral("INVERNO"));
                    must(p, "products");
                }
            }
            // company 1's class targets of March: 200 customers, each with one of its classes
            QSqlQuery ct(tx.db());
            ct.prepare(QStringLiteral("insert into COTACLASSE (ID, CODREP, CODCLA, CODCLI, CODGRU, DATAINICIAL, DATAFINAL, QTDMET,"
                                      " VALMET, QTDMETREAL, VALMETREAL, PERQTDMET, PERVALMET, SEL)"
                                      " values (:I, 1, :Cla, :Cli, 0, '2025-03-01', '2025-03-31', 100, 1000, 0, 0, 0, 0, ' ')"));
            for (int k = 1; k <= kClassTargets; ++k) {
                ct.bindValue(QStringLiteral(":I"), k);
                // One target for each of the customers 1 to 200, its class between 101 and 130:
                // customer 29 gets 130, customer 30 starts again at 101. These are classes of
                // company 1, whose code the statement holds as a literal.
                ct.bindValue(QStringLiteral(":Cla"), 100 + 1 + k % kQuotaClasses);
                ct.bindValue(QStringLiteral(":Cli"), k);
                must(ct, "class targets");
            }
            QSqlQuery t(tx.db());
            t.prepare(QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO, FONE, CIDADE, UF) values (:C, :N, '1133334444', 'SAO PAULO', 'SP')"));
            for (int k = 1; k <= 50; ++k) {
                t.bindValue(QStringLiteral(":C"), k);
                t.bindValue(QStringLiteral(":N"), QStringLiteral("TRANSPORTADORA %1").arg(k));
                must(t, "carriers");
            }
            for (int s = 1; s <= kQuotaSellers; ++s) {
                v.bindValue(QStringLiteral(":C"), s);
                v.bindValue(QStringLiteral(":N"), QStringLiteral("VENDEDOR %1").arg(s));
                must(v, "sellers");
            }
            QSqlQuery nf(tx.db());
            nf.prepare(QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, QTDFAT, DATAPEDIDO, COMISSAODIGITADA,"
                                      " DATAFATURAMENTO, CODCLI) values (:R, :N, :P, 900, 90, '2025-01-01', 0, '2025-02-01', 1)"));
            // Every third order from 3 to 99 999 gets one invoice, 33 333 in all, each for 900 of
            // the order's 1000 and 90 of its 100 pieces.
            for (int o = 3; o <= kQuotaOrders; o += 3) {
                // The same formula that gives the order its company further down; if the two
                // differed, an invoice would name a company other than its order's. Order 33
                // belongs to company 4 in both.
                nf.bindValue(QStringLiteral(":R"), 1 + o % kQuotaCompanies);
                nf.bindValue(QStringLiteral(":N"), QString::number(o));
                nf.bindValue(QStringLiteral(":P"), o);
                must(nf, "invoices");
            }
            tx.commit();
        }
        QSqlDatabase main = dm.db(DbId::Main);
        TxGuard tx(main);
        QSqlQuery q(main), o(main), it(main), c(main);
        q.prepare(QStringLiteral("insert into COTREA (ID, REPRES, COLECAO, DATAINICIAL, DATAFINAL, COTAQTD, COTAVALOR,"
                                 " COTAQTDREALIZADO, COTAVALORREALIZADO, QTDFAT, VALFAT, PERQTD, PERVALOR)"
                                 " values (:I, :R, 'VERAO', :D1, :D2, 1000, 100000, 0, 0, 0, 0, 0, 0)"));
        // Counts on across companies and months, so the 30 x 12 = 360 rows have distinct IDs.
        int id = 0;
        for (int co = 1; co <= kQuotaCompanies; ++co)
            for (int m = 1; m <= 12; ++m) {
                const QDate from(2025, m, 1);
                q.bindValue(QStringLiteral(":I"), ++id);
                q.bindValue(QStringLiteral(":R"), co);
                q.bindValue(QStringLiteral(":D1"), from);
                // The last day of the month, both ends included: February 2025 has 28 days, so 27
                // are added to the 1st and the quota ends on the 28th.
                q.bindValue(QStringLiteral(":D2"), from.addDays(from.daysInMonth() - 1));
                must(q, "quotas");
            }
        // company 1's sellers: twelve monthly quota rows each
        QSqlQuery sq(main);
        sq.prepare(QStringLiteral("insert into COTREAVEN (ID, REPRES, VEN, COLECAO, DATAINICIAL, DATAFINAL, COTAQTD, COTAVALOR,"
                                  " COTAQTDREALIZADO, COTAVALORREALIZADO, QTDFAT, VALFAT, PERQTD, PERVALOR)"
                                  " values (:I, 1, :V, 'VERAO', :D1, :D2, 100, 10000, 0, 0, 0, 0, 0, 0)"));
        // A count of its own, since the seller quotas are in another table: 20 sellers x 12 months
        // give IDs 1 to 240.
        int sid = 0;
        for (int ven = 1; ven <= kQuotaSellers; ++ven)
            for (int m = 1; m <= 12; ++m) {
                const QDate from(2025, m, 1);
                sq.bindValue(QStringLiteral(":I"), ++sid);
                sq.bindValue(QStringLiteral(":V"), ven);
                sq.bindValue(QStringLiteral(":D1"), from);
                sq.bindValue(QStringLiteral(":D2"), from.addDays(from.daysInMonth() - 1));
                must(sq, "seller quotas");
            }
        c.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME, CODGRU) values (:C, :N, 0)"));
        for (int i = 1; i <= 2000; ++i) {
            c.bindValue(QStringLiteral(":C"), i);
            c.bindValue(QStringLiteral(":N"), QStringLiteral("CLIENTE %1").arg(i));
            must(c, "customers");
        }
        // The order's figures are the sums of its items: ten items of 10 pieces and 100 in value
        // make QTDTOTAL 100 and VALORPEDIDO 1000. A change to kQuotaItems or to the literals of
        // either statement breaks that agreement.
        o.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                 " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, COLECAO)"
                                 " values (:P, :R, :C, :V, :D, 1000, 50, 20, 100, :B, :Col)"));
        // The item number :S fills SEQUSUARIO, SEQ and ITEM at once, as it is bound by name.
        it.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL,"
                                  " PRECOTOTAL, VALORDIGITADO, IPIPER, SUBTRI) values (:P, :R, :Cl, :S, '.', :S, :S, :Pr, 10, 100,"
                                  " 10, 5, 2)"));
        for (int p = 1; p <= kQuotaOrders; ++p) {
            const int company = 1 + p % kQuotaCompanies;
            o.bindValue(QStringLiteral(":P"), p);
            o.bindValue(QStringLiteral(":R"), company);
            // Lands on 1 to 2000, the customers inserted above. As 7 and 2000 share no factor, any
            // 2000 orders in a row reach every customer once, so each has 50 orders in the year.
            o.bindValue(QStringLiteral(":C"), 1 + (p * 7) % 2000);
            // Runs from 0 to 20, one value more than there are sellers: every 21st order carries
            // code 0, which has no row in VENDEDOR, so shares by seller can have a group without a
            // name.
            o.bindValue(QStringLiteral(":V"), p % (kQuotaSellers + 1));
            // Spreads the orders evenly and in date order: the integer division gives day 0 for
            // order 1 and day 364, 31 December, for order 100 000. That is about 274 orders a day.
            o.bindValue(QStringLiteral(":D"), kQuotaFirstDay.addDays(qint64(p - 1) * 365 / kQuotaOrders));
            // Every seventh order gets 3, the value the baselines filter out, whether by <> 3 or
            // by <= 2; on these rows both conditions keep the same orders.
            o.bindValue(QStringLiteral(":B"), p % 7 == 0 ? 3 : 2);
            // The order's own collection, by the parity of p, is independent of its products': the
            // item codes of one order alternate between odd and even, so any order holds five
            // VERAO and five INVERNO products.
            o.bindValue(QStringLiteral(":Col"), p % 2 ? QStringLiteral("VERAO") : QStringLiteral("INVERNO"));
            must(o, "orders");
            for (int i = 1; i <= kQuotaItems; ++i) {
                // Steps of 7 keep the ten codes of an order distinct, as they span 63 at most and
                // wrap at 2000. Order 1, item 1 gives 13 + 7 = 20, so Q00020 in class 221 of
                // company 2.
                const int n = (p * 13 + i * 7) % kQuotaCodes;
                it.bindValue(QStringLiteral(":P"), p);
                it.bindValue(QStringLiteral(":R"), company);
                it.bindValue(QStringLiteral(":Cl"), company * 100 + 1 + n % kQuotaClasses);
                it.bindValue(QStringLiteral(":S"), i);
                it.bindValue(QStringLiteral(":Pr"), quotaCode(n));
                must(it, "items");
            }
        }
        tx.commit();
    }
};

QuotaBench& quotaBench() { return kqbench::soleSetUp<QuotaBench>(); }

void bareGrouped(benchmark::State& state, std::initializer_list<std::pair<DbId, QString>> statements, const QVariantMap& params,
                 kqbench::Connections on = kqbench::Connections::SessionOpen)
{
    // Fetched before the loop, so filling the databases is not part of the measured passes.
    QuotaBench& b = quotaBench();
    const kqbench::CasePeak peak;
    // Lists the databases in statement order and may repeat one: the sales map's baseline gives
    // Main, Trans, Main, Trans.
    std::vector<DbId> used;
    for (const auto& [db, sql] : statements)
        used.push_back(db);
    size_t rows = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter shows the rows of one pass and not their sum over the
        // iterations.
        rows = 0;
        // Lives for one pass, so whatever it costs to set up and give back is timed with the
        // statements. The queries must go through its dm() and not b.dm, or a run meant for its
        // own connections would use the session's.
        kqbench::IterationConnections connections(on, b.dm, used);
        TDMTab& dm = connections.dm();
        for (const auto& [db, sql] : statements) {
            std::vector<QVariantList> out;
            // Each statement is given the whole parameter map, even one that names none of the
            // placeholders, such as the NFPED sum of the sales map.
            QSqlQuery s = kqbench::read(dm.db(db), sql, params);
            rows += kqbench::drain(s, s.record().count(), out);
        }
    }
    state.counters["rows"] = double(rows);
    peak.report(state);
}

void realise(benchmark::State& state, const QString& where, const QVariantMap& params, const QuotaOptions& o)
{
    QuotaBench& b = quotaBench();
    size_t rows = 0;
    for (auto _ : state) {
        // Built anew on each pass, so nothing the object may hold from one run can shorten the
        // next. The where text is passed with its leading blank and the word where, and picks the
        // quota rows: 12 for company 1, 360 for all companies.
        QuotaRealisation r(b.dm);
        rows = size_t(r.realise(QStringLiteral("COTREA"), r.rows(QStringLiteral("COTREA"), where, params), o).size());
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

// Left open at the end on purpose: the user adds further conditions and then group by 1, 2, 3, the
// company, month and product. The coalesce keeps orders whose BORDERO is null, which a plain <> 3
// would drop.
const QString kItemsOfTheYear = QStringLiteral(
    "select C.CODIGOFORNECEDOR, extract(month from C.DATAPEDIDO), I.PRODUTO, sum(I.QTDTOTAL), sum(I.PRECOTOTAL)"
    " from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO where C.DATAPEDIDO between :De and :Ate"
    " and coalesce(C.BORDERO, 0) <> 3");

// The orders dated :De<n> to :Ate<n> grouped by `key` and value: orders of one value have one
// share, so each order's share rounded on its own comes from its group.
QString sharesSql(const QString& key, int n)
{
    // The period's index becomes part of the placeholder names: n = 2 gives :De2 and :Ate2, and
    // bareShares must bind exactly those. The second arg fills both places marked %2, and the
    // grouping by column position lets any key column be passed in.
    return QStringLiteral("select %1, cast(VALORPEDIDO as numeric(18, 4)), count(*) from CAPPED"
                          " where DATAPEDIDO between :De%2 and :Ate%2 group by 1, 2")
        .arg(key)
        .arg(n);
}

// "code=share/value" of each bar (the share as the double it is, the value in ten-thousandths),
// for a check against the window's run.
QString barsText(const reports::quotas::ShareRun& r)
{
    // Seventeen significant digits tell any two doubles apart, so the text comparison is exact. A
    // whole share such as 47620 prints without a decimal point, just like the integer that
    // bareShares writes; the bars keep the order they have in the run.
    QStringList out;
    for (const reports::quotas::ShareBar& b : r.bars)
        out << QStringLiteral("%1=%2/%3").arg(b.code).arg(b.share, 0, 'g', 17).arg(b.total.raw());
    return out.join(u' ');
}

// The shares of each period by `key` (one grouped statement a period) and the names of `names`;
// the first run's figures checked once against `window`'s bars, period by period.
void bareShares(benchmark::State& state, const QString& key, const QList<std::pair<QDate, QDate>>& periods, const QString& names,
                const std::function<QStringList()>& window)
{
    QuotaBench& b = quotaBench();
    const kqbench::CasePeak peak;
    // Holds the first pass's text, one entry a period; it is compared after the loop, so neither
    // the check nor the window's run is timed.
    QStringList first;
    size_t rows = 0;
    for (auto _ : state) {
        QStringList bars;
        rows = 0;
        // n counts from 0 because it names the placeholders; the label of the check adds 1.
        for (int n = 0; n < periods.size(); ++n) {
            QSqlQuery q = kqbench::read(b.dm.db(DbId::Main), sharesSql(key, n),
                                        {{QStringLiteral(":De%1").arg(n), periods.at(n).first},
                                         {QStringLiteral(":Ate%1").arg(n), periods.at(n).second}});
            // All orders of one key and one value: value is that of a single order, so the group
            // is worth value times orders.
            struct Group {
                int code;
                Money value;
                qint64 orders;
            };
            std::vector<Group> groups;
            Money total;
            while (q.next()) {
                groups.push_back({q.value(0).toInt(), Money::fromVariant(q.value(1)), q.value(2).toLongLong()});
                // The total must be complete before the first share is worked out, hence the
                // groups are kept and gone through a second time.
                total += Money::fromRaw(groups.back().value.raw() * groups.back().orders);
            }
            // each order's share of the total, to four decimals halves to even, times its orders
            std::map<int, std::pair<qint64, qint64>> period; // code: share, value
            for (const Group& g : groups) {
                // The lookup creates a pair of zeros for a new code, and groups of the same code
                // with other values add to it. The map is sorted, so the text lists the codes in
                // ascending order.
                auto& [share, value] = period[g.code];
                value += g.value.raw() * g.orders;
                // The value is added before this point, so a quotient that overflows or comes back
                // empty leaves only the share without this group's part.
                try {
                    // Rounding comes before the multiplication, as it is done order by order. With
                    // three orders of 1000 each share is 33.3333, so a seller with two of them
                    // gets 66.6666, where rounding the sum would give 66.6667. Over the full year
                    // an order is 0.001 percent, raw 10, and seller 1's 4762 orders make 47620.
                    if (const auto one = PostingNumbers::productQuotient(g.value, Money::fromInt(100), total))
                        share += one->raw() * g.orders;
                } catch (const std::overflow_error&) {
                }
            }
            QStringList text;
            for (const auto& [code, f] : period)
                text << QStringLiteral("%1=%2/%3").arg(code).arg(f.first).arg(f.second);
            bars << text.join(u' ');
            rows += period.size();
        }
        // The names are read in full though nothing uses them here, so that the baseline pays for
        // the read as well.
        std::vector<QVariantList> named;
        QSqlQuery n(b.dm.db(DbId::Trans));
        n.setForwardOnly(true);
        n.exec(names);
        kqbench::drain(n, 2, named);
        // Stays empty only until the first pass, since there is at least one period and therefore
        // at least one entry.
        if (first.isEmpty())
            first = bars;
    }
    const QStringList w = window();
    // value() gives an empty text for a period the window did not return, so a shorter list shows
    // up as a difference instead of an access out of range.
    for (int n = 0; n < periods.size(); ++n)
        kqbench::sameFigure(QStringLiteral("the shares of period %1").arg(n + 1), first.value(n), w.value(n));
    state.counters["rows"] = double(rows);
    peak.report(state);
}

} // namespace

// Company performance: company 1's twelve months, items by the products' collection, without IPI and ST.
static void BM_Quota_CompanyYear129(benchmark::State& state)
{
    QuotaOptions o;
    // The company is named twice: here for the realisation, and in the where text that chooses its
    // quota rows. The two have to agree.
    o.company = 1;
    o.collection = QStringLiteral("VERAO");
    o.withoutTaxes = true;
    realise(state, QStringLiteral(" where REPRES = :Rep"), {{QStringLiteral(":Rep"), 1}}, o);
}
KQ_BENCHMARK(BM_Quota_CompanyYear129)->Unit(benchmark::kMillisecond);

static void BM_Quota_CompanyYear129_BareGrouped(benchmark::State& state)
{
    // The catalogue is in Trans and the items in Main, so the baseline reads both sides with
    // separate statements; it does not sort the items into collections.
    bareGrouped(state,
                {{DbId::Trans, QStringLiteral("select COD_LINHA, COD_DA_FABRICA, LINHA from PRODUTO where COD_LINHA = :Rep")},
                 {DbId::Main, kItemsOfTheYear + QStringLiteral(" and C.CODIGOFORNECEDOR = :Rep group by 1, 2, 3")}},
                {{QStringLiteral(":Rep"), 1}, {QStringLiteral(":De"), QDate(2025, 1, 1)}, {QStringLiteral(":Ate"), QDate(2025, 12, 31)}});
}
KQ_BENCHMARK(BM_Quota_CompanyYear129_BareGrouped)->Unit(benchmark::kMillisecond);

// Every company's year at once (360 rows), items by the products' collection: the whole million.
static void BM_Quota_AllCompaniesYear(benchmark::State& state)
{
    QuotaOptions o;
    o.variant = QuotaVariant::ChartAllCompaniesMonth;
    o.collection = QStringLiteral("VERAO");
    // No placeholder in the condition, so the parameter map is empty; REPRES > 0 takes in all 30
    // companies.
    realise(state, QStringLiteral(" where REPRES > 0"), {}, o);
}
KQ_BENCHMARK(BM_Quota_AllCompaniesYear)->Unit(benchmark::kMillisecond);

static void BM_Quota_AllCompaniesYear_BareGrouped(benchmark::State& state)
{
    bareGrouped(state,
                {{DbId::Trans, QStringLiteral("select COD_LINHA, COD_DA_FABRICA, LINHA from PRODUTO")},
                 {DbId::Main, kItemsOfTheYear + QStringLiteral(" group by 1, 2, 3")}},
                {{QStringLiteral(":De"), QDate(2025, 1, 1)}, {QStringLiteral(":Ate"), QDate(2025, 12, 31)}});
}
KQ_BENCHMARK(BM_Quota_AllCompaniesYear_BareGrouped)->Unit(benchmark::kMillisecond);

// The seller shares of the fourth quarter and the same moved back by 30, 60 and 90 days.
static void BM_Quota_SellerShares117(benchmark::State& state)
{
    QuotaBench& b = quotaBench();
    size_t bars = 0;
    for (auto _ : state) {
        const auto s = reports::quotas::sellerPeriods(b.dm, {2025, 10, 1}, {2025, 12, 31}, 0, {0, 30, 60, 90});
        // Set back on each pass and then summed over the four periods, so the counter is the
        // number of bars of one call.
        bars = 0;
        for (const auto& p : s.periods)
            bars += size_t(p.run.bars.size());
    }
    state.counters["rows"] = double(bars);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Quota_SellerShares117)->Unit(benchmark::kMillisecond);

static void BM_Quota_SellerShares117_BareGrouped(benchmark::State& state)
{
    // Written out by hand from the offsets 0, 30, 60 and 90: 1 October less 30 days is 1
    // September, and 31 December less 30 is 1 December. If the offsets in the call below change,
    // these dates must follow, or the check compares different periods.
    const QList<std::pair<QDate, QDate>> periods{{{2025, 10, 1}, {2025, 12, 31}}, {{2025, 9, 1}, {2025, 12, 1}},
                                                 {{2025, 8, 2}, {2025, 11, 1}}, {{2025, 7, 3}, {2025, 10, 2}}};
    // Captures nothing and fetches the set-up itself; bareShares calls it once, after the timed
    // passes.
    bareShares(state, QStringLiteral("CODIGOVENDEDOR"), periods, QStringLiteral("select CODIGO, NOME from VENDEDOR"), [] {
        QStringList out;
        for (const auto& p : reports::quotas::sellerPeriods(quotaBench().dm, {2025, 10, 1}, {2025, 12, 31}, 0, {0, 30, 60, 90}).periods)
            out << barsText(p.run);
        return out;
    });
}
KQ_BENCHMARK(BM_Quota_SellerShares117_BareGrouped)->Unit(benchmark::kMillisecond);

// The sales map of company 1 over every collection.
static void BM_Quota_SalesMap147(benchmark::State& state)
{
    QuotaBench& b = quotaBench();
    size_t rows = 0;
    for (auto _ : state) {
        reports::quotas::SalesMapFilters f;
        f.company = 1;
        rows = size_t(reports::quotas::BuildClassSalesMap(b.dm, f).rows.size());
    }
    state.counters["rows"] = double(rows);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_Quota_SalesMap147)->Unit(benchmark::kMillisecond);

static void BM_Quota_SalesMap147_BareGrouped(benchmark::State& state)
{
    // The invoices are summed over all companies, as the statement has no company condition: its
    // 33 333 groups, one for each invoiced order, make up most of the rows counted here.
    bareGrouped(state,
                {{DbId::Main, QStringLiteral("select C.CODIGOCLIENTE, I.CLASSE, sum(I.QTDTOTAL), sum(I.PRECOTOTAL) from IMPPED I"
                                             " join CAPPED C on C.PEDIDO = I.PEDIDO where C.CODIGOFORNECEDOR = :Rep"
                                             " and coalesce(C.BORDERO, 0) <= 2 group by 1, 2")},
                 {DbId::Trans, QStringLiteral("select PEDIDO, sum(QTDFAT), sum(VALOR) from NFPED group by PEDIDO")},
                 {DbId::Main, QStringLiteral("select CODIGO, NOME from CLIENTE")},
                 {DbId::Trans, QStringLiteral("select CODIGO, LEGENDA, DESCRICAO from CLASSE where REPRESENTADA = :Rep")}},
                {{QStringLiteral(":Rep"), 1}});
}
KQ_BENCHMARK(BM_Quota_SalesMap147_BareGrouped)->Unit(benchmark::kMillisecond);

// The charts' baselines: the year's order values and shares by seller and by company with their
// names, and three years by month.
static void BM_Quota_Charts_BareGrouped_Sellers(benchmark::State& state)
{
    // A single period and the single offset 0, so the check compares one text; constFirst on the
    // window's side relies on that one period being returned.
    bareShares(state, QStringLiteral("CODIGOVENDEDOR"), {{{2025, 1, 1}, {2025, 12, 31}}}, QStringLiteral("select CODIGO, NOME from VENDEDOR"),
               [] {
                   return QStringList{barsText(reports::quotas::sellerPeriods(quotaBench().dm, {2025, 1, 1}, {2025, 12, 31}, 0, {0})
                                                   .periods.constFirst()
                                                   .run)};
               });
}
KQ_BENCHMARK(BM_Quota_Charts_BareGrouped_Sellers)->Unit(benchmark::kMillisecond);

static void BM_Quota_Charts_BareGrouped_Companies(benchmark::State& state)
{
    bareShares(state, QStringLiteral("CODIGOFORNECEDOR"), {{{2025, 1, 1}, {2025, 12, 31}}}, QStringLiteral("select CODIGO, NOME from REPRES"),
               [] {
                   return QStringList{barsText(reports::quotas::shareRun(quotaBench().dm, reports::quotas::ShareGroup::Company,
                                                                         {2025, 1, 1}, {2025, 12, 31}, {}))};
               });
}
KQ_BENCHMARK(BM_Quota_Charts_BareGrouped_Companies)->Unit(benchmark::kMillisecond);

static void BM_Quota_Charts_BareGrouped_ThreeYears(benchmark::State& state)
{
    // The seeded orders are all dated 2025, so 2023 and 2024 add no groups and the statement
    // returns twelve rows, one a month.
    bareGrouped(state,
                {{DbId::Main, QStringLiteral("select extract(year from DATAPEDIDO), extract(month from DATAPEDIDO),"
                                             " sum(cast(VALORPEDIDO as numeric(18, 4))) from CAPPED"
                                             " where DATAPEDIDO between :De and :Ate group by 1, 2")}},
                {{QStringLiteral(":De"), QDate(2023, 1, 1)}, {QStringLiteral(":Ate"), QDate(2025, 12, 31)}});
}
KQ_BENCHMARK(BM_Quota_Charts_BareGrouped_ThreeYears)->Unit(benchmark::kMillisecond);

// Company 1's items of the year sold by seller 1 by month and product, and its products.
static void sellerYear156(benchmark::State& state, kqbench::Connections on)
{
    bareGrouped(state,
                {{DbId::Trans, QStringLiteral("select COD_LINHA, COD_DA_FABRICA, LINHA from PRODUTO where COD_LINHA = :Rep")},
                 {DbId::Main, QStringLiteral("select C.CODIGOVENDEDOR, extract(month from C.DATAPEDIDO), I.PRODUTO, sum(I.QTDTOTAL),"
                                             " sum(I.PRECOTOTAL) from IMPPED I join CAPPED C on C.PEDIDO = I.PEDIDO"
                                             " where C.DATAPEDIDO between :De and :Ate and coalesce(C.BORDERO, 0) <> 3"
                                             " and C.CODIGOFORNECEDOR = :Rep and C.CODIGOVENDEDOR = :Ven group by 1, 2, 3")}},
                {{QStringLiteral(":Rep"), 1}, {QStringLiteral(":Ven"), 1}, {QStringLiteral(":De"), QDate(2025, 1, 1)},
                 {QStringLiteral(":Ate"), QDate(2025, 12, 31)}},
                on);
}
static void BM_Quota_SellerYear156_BareGrouped(benchmark::State& state)
{
    sellerYear156(state, kqbench::Connections::SessionOpen);
}
KQ_BENCHMARK(BM_Quota_SellerYear156_BareGrouped)->Unit(benchmark::kMillisecond);
static void BM_Quota_SellerYear156_BareGroupedOwnConnections(benchmark::State& state)
{
    sellerYear156(state, kqbench::Connections::OwnPerRun);
}
KQ_BENCHMARK(BM_Quota_SellerYear156_BareGroupedOwnConnections)->Unit(benchmark::kMillisecond);

// The class programming's baseline: company 1's targets of March, the classes its catalogue
// gives each product code, its items of March by customer and product over the targets'
// customers in one grouped read, folded into each target whose class the product's catalogue
// row carries; and the classes' and customers' names. The figures checked once against the
// window's scan of the same targets.
static void classTargets154(benchmark::State& state, kqbench::Connections on)
{
    QuotaBench& b = quotaBench();
    const kqbench::CasePeak peak;
    const QDate from(2025, 3, 1), to(2025, 3, 31);
    // A pointer because it changes during the run: the exec lambda holds it by reference, so
    // pointing it at the pass's own module redirects every later read without a new lambda.
    TDMTab* dm = &b.dm;
    const auto exec = [&](DbId db, const QString& sql, const QVariantMap& params) { return kqbench::read(dm->db(db), sql, params); };
    // counted records that at least one group of items matched, which a sum of zero could not
    // tell; both texts of the check list only counted targets.
    struct Target {
        int id, customer, cls;
        Money qtd, val;
        bool counted = false;
    };
    std::map<int, Target> first;
    size_t rows = 0;
    for (auto _ : state) {
        kqbench::IterationConnections connections(on, b.dm, {DbId::Trans, DbId::Main});
        dm = &connections.dm();
        const QVariantMap company{{QStringLiteral(":Rep"), 1}};
        std::vector<Target> targets;
        // Positions in the vector, not pointers, because push_back may move the targets while they
        // are still being read.
        QHash<int, QList<size_t>> byCustomer;
        // hi below lo means no customer yet. Customers 7 and then 3 give first 7..7 and then 3..7.
        // With no targets the range stays 0 to -1, and the between conditions below select
        // nothing.
        int lo = 0, hi = -1;
        for (QSqlQuery q = exec(DbId::Trans, QStringLiteral("select ID, CODCLI, CODCLA from COTACLASSE where CODREP = :Rep"
                                                            " and DATAINICIAL >= :De and DATAFINAL <= :Ate"),
                                {{QStringLiteral(":Rep"), 1}, {QStringLiteral(":De"), from}, {QStringLiteral(":Ate"), to}});
             q.next();) {
            const int customer = q.value(1).toInt();
            lo = hi < lo ? customer : std::min(lo, customer);
            hi = std::max(hi, customer);
            // Taken before push_back, when size() is exactly the position the new target is about
            // to get.
            byCustomer[customer] << targets.size();
            targets.push_back({q.value(0).toInt(), customer, q.value(2).toInt(), {}, {}});
        }
        // A list for each code, because the same factory code may be catalogued under more than
        // one class.
        QHash<QString, QList<int>> classesOf;
        for (QSqlQuery q = exec(DbId::Trans, QStringLiteral("select COD_DA_FABRICA, COD_CLASSE from PRODUTO where COD_LINHA = :Rep"),
                                company);
             q.next();)
            classesOf[q.value(0).toString()] << q.value(1).toInt();
        // The range from the lowest to the highest customer keeps the read to one statement;
        // customers inside it who have no target come back too and are dropped below. The figures
        // are grouped by product and not by class, since the class is to come from the catalogue
        // and not from the item.
        for (QSqlQuery q = exec(DbId::Main,
                                QStringLiteral("select C.CODIGOCLIENTE, I.PRODUTO, sum(cast(I.QTDTOTAL as numeric(18, 4))),"
                                               " sum(cast(I.PRECOTOTAL as numeric(18, 4))) from IMPPED I"
                                               " join CAPPED C on C.PEDIDO = I.PEDIDO where C.CODIGOFORNECEDOR = :Rep"
                                               " and C.DATAPEDIDO between :De and :Ate and coalesce(C.BORDERO, 0) <= 2"
                                               " and C.CODIGOCLIENTE between :Lo and :Hi group by 1, 2"),
                                {{QStringLiteral(":Rep"), 1}, {QStringLiteral(":De"), from}, {QStringLiteral(":Ate"), to},
                                 {QStringLiteral(":Lo"), lo}, {QStringLiteral(":Hi"), hi}});
             q.next();) {
            const auto classes = classesOf.constFind(q.value(1).toString());
            const auto mine = byCustomer.constFind(q.value(0).toInt());
            if (classes == classesOf.cend() || mine == byCustomer.cend())
                continue;
            // Each of the customer's targets is tested by itself, so one group can count towards
            // several. Customer 11's target is for class 112: a group of Q00011, catalogued under
            // 112, is added to it, while one of Q00012, under 113, is not.
            for (size_t k : *mine)
                if (Target& t = targets[k]; classes->contains(t.cls)) {
                    t.qtd += Money::fromVariant(q.value(2));
                    t.val += Money::fromVariant(q.value(3));
                    t.counted = true;
                }
        }
        std::vector<QVariantList> named;
        QSqlQuery c = exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from CLASSE where REPRESENTADA = :Rep"), company);
        kqbench::drain(c, 2, named);
        QSqlQuery n = exec(DbId::Main, QStringLiteral("select CODIGO, NOME from CLIENTE where CODIGO between :Lo and :Hi"),
                           {{QStringLiteral(":Lo"), lo}, {QStringLiteral(":Hi"), hi}});
        kqbench::drain(n, 2, named);
        rows = targets.size();
        // Filled on the first pass that has targets and left alone after that; the map puts them
        // in order of ID for the comparison.
        if (first.empty())
            for (const Target& t : targets)
                first.emplace(t.id, t);
        // Set back before the pass's connections go out of scope, so the pointer is not left on a
        // module that belonged to them.
        dm = &b.dm;
    }
    // the window's scan of the same targets
    ClassTargets scan(b.dm);
    QList<ClassTarget> targets;
    // The same condition as in the statement above: a target must lie wholly within March, not
    // merely touch it.
    for (const ClassTarget& t : scan.list(1))
        if (t.dataInicial >= from && t.dataFinal <= to)
            targets << t;
    const QList<TargetRealised> realised = scan.ScanTargetsRealised(targets);
    QStringList bare, window;
    for (const auto& [id, t] : first)
        if (t.counted)
            bare << QStringLiteral("%1=%2/%3").arg(id).arg(t.qtd.raw()).arg(t.val.raw());
    std::map<int, QString> byId;
    // The results are paired with the targets by position, so the list given to the scan must not
    // be reordered between the call and this loop.
    for (qsizetype k = 0; k < targets.size(); ++k)
        if (realised.at(k).counted)
            byId[targets.at(k).id] = QStringLiteral("%1=%2/%3").arg(targets.at(k).id).arg(realised.at(k).qtd.raw()).arg(realised.at(k).val.raw());
    // Going through the map lists the targets by ID, as the bare side does; in any other order
    // equal figures would give different texts.
    for (const auto& [id, text] : byId)
        window << text;
    kqbench::sameFigure(QStringLiteral("the targets' realised quantity/value"), bare.join(u' '), window.join(u' '));
    state.counters["rows"] = double(rows);
    peak.report(state);
}
static void BM_Quota_ClassTargets154_BareGrouped(benchmark::State& state)
{
    classTargets154(state, kqbench::Connections::SessionOpen);
}
KQ_BENCHMARK(BM_Quota_ClassTargets154_BareGrouped)->Unit(benchmark::kMillisecond);
static void BM_Quota_ClassTargets154_BareGroupedOwnConnections(benchmark::State& state)
{
    classTargets154(state, kqbench::Connections::OwnPerRun);
}
KQ_BENCHMARK(BM_Quota_ClassTargets154_BareGroupedOwnConnections)->Unit(benchmark::kMillisecond);

// The registry lists: the companies, the sellers and the carriers read whole; each also on a
// connection of its own per run.
static void BM_Quota_Companies057_BareSelect(benchmark::State& state)
{
    // The registry lists are short, with 30 companies, 20 sellers and 50 carriers inserted by the
    // set-up, so what surrounds the read weighs heavily; hence the second variant of each, which
    // differs only in the connections.
    bareGrouped(state, {{DbId::Trans, QStringLiteral("select * from REPRES")}}, {});
}
KQ_BENCHMARK(BM_Quota_Companies057_BareSelect)->Unit(benchmark::kMillisecond);
static void BM_Quota_Companies057_BareSelectOwnConnection(benchmark::State& state)
{
    bareGrouped(state, {{DbId::Trans, QStringLiteral("select * from REPRES")}}, {}, kqbench::Connections::OwnPerRun);
}
KQ_BENCHMARK(BM_Quota_Companies057_BareSelectOwnConnection)->Unit(benchmark::kMillisecond);

static void BM_Quota_Carriers058_BareSelect(benchmark::State& state)
{
    bareGrouped(state, {{DbId::Trans, QStringLiteral("select * from TRANSP")}}, {});
}
KQ_BENCHMARK(BM_Quota_Carriers058_BareSelect)->Unit(benchmark::kMillisecond);
static void BM_Quota_Carriers058_BareSelectOwnConnection(benchmark::State& state)
{
    bareGrouped(state, {{DbId::Trans, QStringLiteral("select * from TRANSP")}}, {}, kqbench::Connections::OwnPerRun);
}
KQ_BENCHMARK(BM_Quota_Carriers058_BareSelectOwnConnection)->Unit(benchmark::kMillisecond);

static void BM_Quota_Sellers056_BareSelect(benchmark::State& state)
{
    bareGrouped(state, {{DbId::Trans, QStringLiteral("select * from VENDEDOR")}}, {});
}
KQ_BENCHMARK(BM_Quota_Sellers056_BareSelect)->Unit(benchmark::kMillisecond);
static void BM_Quota_Sellers056_BareSelectOwnConnection(benchmark::State& state)
{
    bareGrouped(state, {{DbId::Trans, QStringLiteral("select * from VENDEDOR")}}, {}, kqbench::Connections::OwnPerRun);
}
KQ_BENCHMARK(BM_Quota_Sellers056_BareSelectOwnConnection)->Unit(benchmark::kMillisecond);

namespace {
template <class Window, class Fill>
std::function<void(benchmark::State&)> quotaWindow(Fill fill)
{
    // fill is captured by copy because the returned function is called long after quotaWindow and
    // its argument are gone.
    return [fill](benchmark::State& s) {
        // Called for its effect alone: the databases must be in place before the window is run,
        // and a window case may be the first one to start.
        quotaBench();
        kqbench::runWindow<Window>(s, fill);
    };
}

void period(reports::ReportWindow& w, const QString& from, const QString& to)
{
    // Both ends are texts in day/month/year order, so 01/10/2025 is 1 October.
    w.setPeriodText(from, to);
}

// The performance of company 1's year by its products' collection without IPI and ST, its map over every collection, the
// charts (the seller periods of the fourth quarter, the year's shares by seller and by company,
// three years by month), its first seller's performance, the companies', sellers' and carriers' lists, and company 1's
// class programming of March (200 targets).
[[maybe_unused]] const bool quotaWindows = kqbench::windowTable(
    "BM_Quota_Window",
    {{"129", quotaWindow<TRepForDet129>([](TRepForDet129& w) {
          // Code and name repeat the set-up's first company, FABRICA 1; the baseline binds the
          // same code as :Rep.
          w.setFilter(QStringLiteral("company"), 1, QStringLiteral("FABRICA 1"));
          // The collection is chosen by its text, so the number is 0; VERAO is also the collection
          // of all the quota rows inserted.
          w.setFilter(QStringLiteral("collection"), 0, QStringLiteral("VERAO"), QStringLiteral("VERAO"));
          w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2025"));
          w.check(QStringLiteral("Ipi"))->setChecked(true);
      }),
      "BM_Quota_CompanyYear129_BareGrouped"},
     {"147", quotaWindow<TRepForDet147>([](TRepForDet147& w) {
          w.setFilter(QStringLiteral("company"), 1, QStringLiteral("FABRICA 1"));
          w.setFilter(QStringLiteral("collection"), 0, QStringLiteral("SEM FILTRO"));
      }),
      "BM_Quota_SalesMap147_BareGrouped"},
     {"117", quotaWindow<TRepForDet117>([](TRepForDet117& w) { period(w, QStringLiteral("01/10/2025"), QStringLiteral("31/12/2025")); }),
      "BM_Quota_SellerShares117_BareGrouped"},
     {"060", quotaWindow<TRepForDet060>([](TRepForDet060& w) { period(w, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025")); }),
      "BM_Quota_Charts_BareGrouped_Sellers"},
     {"106", quotaWindow<TRepForDet106>([](TRepForDet106& w) { period(w, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025")); }),
      "BM_Quota_Charts_BareGrouped_Companies"},
     {"061", quotaWindow<TRepForDet061>([](TRepForDet061& w) {
          // The three years span the same range as the baseline's dates, 1 January 2023 to 31
          // December 2025.
          w.textField(QStringLiteral("A1"))->setText(QStringLiteral("2023"));
          w.textField(QStringLiteral("A2"))->setText(QStringLiteral("2024"));
          w.textField(QStringLiteral("A3"))->setText(QStringLiteral("2025"));
      }),
      "BM_Quota_Charts_BareGrouped_ThreeYears"},
     {"156", quotaWindow<TRepForDet156>([](TRepForDet156& w) {
          w.setFilter(QStringLiteral("company"), 1, QStringLiteral("FABRICA 1"));
          w.setFilter(QStringLiteral("seller"), 1, QStringLiteral("VENDEDOR 1"));
          w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2025"));
          w.check(QStringLiteral("Ipi"))->setChecked(true);
      }),
      "BM_Quota_SellerYear156_BareGrouped"},
     {"057", quotaWindow<TRepForDet057>([](TRepForDet057&) {}), "BM_Quota_Companies057_BareSelect"},
     {"056", quotaWindow<TRepForDet056>([](TRepForDet056&) {}), "BM_Quota_Sellers056_BareSelect"},
     {"058", quotaWindow<TRepForDet058>([](TRepForDet058&) {}), "BM_Quota_Carriers058_BareSelect"},
     {"154", quotaWindow<TRepForDet154>([](TRepForDet154& w) {
          w.setFilter(QStringLiteral("company"), 1, QStringLiteral("FABRICA 1"));
          // Company and both dates come before AplicaClick, which works on the period entered;
          // they are the same March bounds that classTargets154 binds.
          w.textField(QStringLiteral("DatIni"))->setText(QStringLiteral("01/03/2025"));
          w.textField(QStringLiteral("DatFin"))->setText(QStringLiteral("31/03/2025"));
          w.AplicaClick(); // the period's targets marked, as the user does before printing
      }),
      "BM_Quota_ClassTargets154_BareGrouped"}});
} // namespace

// The windows whose gathering costs less than what every run pays beside their reads on
// connections of their own per run.
[[maybe_unused]] const bool quotaOwnConnectionsCompared =
    kqbench::compare("BM_Quota_Window/156", {"BM_Quota_SellerYear156_BareGroupedOwnConnections"})
    && kqbench::compare("BM_Quota_Window/057", {"BM_Quota_Companies057_BareSelectOwnConnection"})
    && kqbench::compare("BM_Quota_Window/056", {"BM_Quota_Sellers056_BareSelectOwnConnection"})
    && kqbench::compare("BM_Quota_Window/058", {"BM_Quota_Carriers058_BareSelectOwnConnection"})
    && kqbench::compare("BM_Quota_Window/154", {"BM_Quota_ClassTargets154_BareGroupedOwnConnections"});

// The names are plain strings and must match the benchmark functions letter for letter. Each
// compare runs only if the one before it returned true.
[[maybe_unused]] const bool quotaChartsCompared =
    kqbench::compare("BM_Quota_CompanyYear129", {"BM_Quota_CompanyYear129_BareGrouped"})
    && kqbench::compare("BM_Quota_AllCompaniesYear", {"BM_Quota_AllCompaniesYear_BareGrouped"})
    && kqbench::compare("BM_Quota_SellerShares117", {"BM_Quota_SellerShares117_BareGrouped"})
    && kqbench::compare("BM_Quota_SalesMap147", {"BM_Quota_SalesMap147_BareGrouped"});
