#pragma once
// The definition and gathering of collection_movement_146.h, apart from its window.
#include "reports/frame/report_definition.h"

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
