#pragma once
// The definition and gathering of last_orders_065.h, apart from its window.
#include "reports/frame/report_definition.h"

namespace reports {

namespace lastOrders {
inline constexpr const char* kSince = "DatIni";
inline constexpr const char* kNoDistricts = "SemBai";
inline constexpr const char* kGroups = "ComGru";
inline constexpr const char* kTradeNames = "ComNomFanRep";
inline constexpr const char* kHistoryOnly = "His";
ReportResult gather(ReportRun& run);
// The seller's e-mail address, by code; empty when unknown.
QString sellerEmail(TDMTab& dm, int seller);
} // namespace lastOrders

const ReportDefinition& lastOrders065();

} // namespace reports
