#pragma once
// What the quota and class-target reports and the charts share: the year typed as four digits,
// their templates, and the quota rows of a result table.
#include "reports/frame/report_definition.h"
#include "reports/quotas/quota_realisation.h"

#include <optional>

struct LookupFilterKind;

namespace reports::quotas {

inline const QString kInvalidYear = QStringLiteral("ANO INVÁLIDO!!!");
inline const QString kYear = QStringLiteral("Ano"); // the year field of the quota reports
inline const QString kStoreFailed = QStringLiteral("NÃO FOI POSSÍVEL GRAVAR O REALIZADO - NADA FOI ALTERADO");

// The company, seller and collection kinds whose value is typed in the quota reports' fields:
// looked up in their table when the field is left (a code or a description not found is said
// and clears the field's filter).
const LookupFilterKind& typedCompany();
const LookupFilterKind& typedSeller();
const LookupFilterKind& typedCollection();

// The years a clerk means in a year field ("formato AAAA"): "0099" is no quota year.
inline constexpr int kFirstYear = 1900, kLastYear = 2199;
// A year typed in a field: four digits from kFirstYear to kLastYear; nothing otherwise.
std::optional<int> yearOf(const QString& typed);
// ":/reports/quotas/" + file.
QString templatePath(const QString& file);

// A row's quota: its key, period and figures with what was realised.
void quotaRow(ReportTable::Appender& row, const QuotaTarget& t, const QuotaRealised& r);
// The declared columns of a quota's key, period and figures, the shares recomputed from their sums.
QList<ReportColumn> quotaFigureColumns();

// Realises and stores the rows; a failure is said with what the database gave and nothing is
// written. Throws DbError.
QList<QuotaRealised> realiseOrSay(QuotaRealisation& r, const QString& table, const QList<QuotaTarget>& rows,
                                  const QuotaOptions& o, const std::function<void()>& step);

} // namespace reports::quotas
