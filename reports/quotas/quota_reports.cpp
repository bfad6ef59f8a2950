/*
 * Supplies what several quota reports need: lookup kinds for typed values, the year check,
 * template paths, and the columns and cells of one quota row. quotaFigureColumns declares columns
 * by name and quotaRow fills them by the same names, so a renamed column has to change in both.
 * The lookup kinds are built at first use and then shared by reference.
 */
#include "reports/quotas/quota_reports.h"

#include "data/db_error.h"
#include "ui/lookup_filter.h"

#include <QRegularExpression>

// Q_INIT_RESOURCE must not be used inside a namespace, so this wrapper stays at file level and
// templatePath calls it from within one.
static void initQuotaLayouts() { Q_INIT_RESOURCE(quota_layouts); }

namespace reports::quotas {

namespace {

// Works on a copy of the base kind, so the general filter that other windows use keeps its own
// column, table and message.
LookupFilterKind typedKind(const LookupFilterKind& base, const char* column, const char* table, const QString& failure)
{
    LookupFilterKind k = base;
    k.valueColumn = QLatin1String(column);
    k.table = QLatin1String(table);
    k.failureMessage = failure;
    return k;
}

} // namespace

const LookupFilterKind& typedCompany()
{
    static const LookupFilterKind k = typedKind(LookupFilterKinds::company(), "CODIGO", "REPRES", QStringLiteral("Registro Inexiste!"));
    return k;
}

const LookupFilterKind& typedSeller()
{
    static const LookupFilterKind k = typedKind(LookupFilterKinds::seller(), "CODIGO", "VENDEDOR", QStringLiteral("Registro Inexiste"));
    return k;
}

const LookupFilterKind& typedCollection()
{
    static const LookupFilterKind k = typedKind(LookupFilterKinds::collection(), "DESCRICAO", "LINHA", QString());
    return k;
}

std::optional<int> yearOf(const QString& typed)
{
    // After trimming, " 2024 " passes while "224" and "20245" fail. Four digits make toInt certain
    // to succeed, leaving only the range to test: 1899 gives nothing, 1900 is accepted.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    const QString t = typed.trimmed();
    if (!fourDigits.match(t).hasMatch())
        return std::nullopt;
    const int y = t.toInt();
    if (y < kFirstYear || y > kLastYear)
        return std::nullopt;
    return y;
}

QString templatePath(const QString& file)
{
    // The static's initialiser registers the layouts once, before the first path is returned;
    // later calls skip it.
    static const bool loaded = (initQuotaLayouts(), true);
    Q_UNUSED(loaded);
    return QStringLiteral(":/reports/quotas/") + file;
}

namespace {
// A quota's percentage: a double until shown (worked out in floating point), its total from the sums.
ReportColumn realRatio(const char* name, const char* numerator, const char* denominator)
{
    ReportColumn c = ReportColumn::ratio(name, "", "0.00", numerator, denominator);
    c.type = ReportColumn::Type::Real;
    return c;
}
} // namespace

QList<ReportColumn> quotaFigureColumns()
{
    using C = ReportColumn;
    return {C::integer("ID"),
            C::date("DATAINICIAL"),
            C::date("DATAFINAL"),
            C::money("COTAVALOR", "", "#,##0.00"),
            C::money("COTAVALORREALIZADO", "", "#,##0.00"),
            realRatio("PERVALOR", "COTAVALORREALIZADO", "COTAVALOR"),
            C::decimal("COTAQTD", "", "#,##0"),
            C::decimal("COTAQTDREALIZADO", "", "#,##0"),
            realRatio("PERQTD", "COTAQTDREALIZADO", "COTAQTD")};
}

// t and r must belong to the same quota: the ID comes from t and r.id is not compared. REPRES and
// VEN are set here although quotaFigureColumns does not declare them.
void quotaRow(ReportTable::Appender& row, const QuotaTarget& t, const QuotaRealised& r)
{
    row.set("ID", t.id)
        .set("REPRES", t.repres)
        .set("VEN", t.ven)
        .set("DATAINICIAL", t.dataInicial)
        .set("DATAFINAL", t.dataFinal)
        .set("COTAVALOR", t.cotaValor)
        .set("COTAVALORREALIZADO", r.val)
        .set("PERVALOR", r.perVal)
        .set("COTAQTD", t.cotaQtd)
        .set("COTAQTDREALIZADO", r.qtd)
        .set("PERQTD", r.perQtd);
}

QList<QuotaRealised> realiseOrSay(QuotaRealisation& r, const QString& table, const QList<QuotaTarget>& rows,
                                  const QuotaOptions& o, const std::function<void()>& step)
{
    try {
        return r.realise(table, rows, o, step);
    } catch (const DbError& e) {
        // The type stays DbError, so a caller's handler still catches it; exceptions of other
        // types pass through unchanged.
        throw DbError(loggedDetail(kStoreFailed, e.display()));
    }
}

} // namespace reports::quotas
