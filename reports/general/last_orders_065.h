#pragma once
// "Por região/cidade - com último pedido  - 065": the active customers narrowed by region,
// customer, seller, segment and marked cities, each with one line per represented company
// holding its last order; previewed by city (and district), or sent as a PDF to a seller.
#include "reports/frame/report_window.h"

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

class TRepForDet065 : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit TRepForDet065(QWidget* parent = nullptr);
};
