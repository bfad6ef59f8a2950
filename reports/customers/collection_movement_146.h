#pragma once
// "Relatório movimento do cliente por coleção - EXCEL - 146": per customer (or customer group),
// the pieces ordered in up to four collections of one represented company, as a workbook.
#include "reports/frame/report_window.h"

struct LookupFilterKind;

namespace reports {
namespace collectionMovement {
inline const QString kGroups = QStringLiteral("Grupo");
inline const QString kNoBlocked = QStringLiteral("SitBlo");
// The collection of column n (1 to 4): a filter of its own.
const LookupFilterKind& column(int n);
QString noCollectionMessage();
QString noCompanyMessage();
} // namespace collectionMovement

const ReportDefinition& collectionMovement146();
} // namespace reports

class TRepForDet146 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet146(QWidget* parent = nullptr);
};
