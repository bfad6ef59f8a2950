#pragma once
// The mail windows' names of the look-up filter family (ui/lookup_filter.h).
#include "ui/lookup_filter.h"

namespace Mail {
using ::LookupFilter;
using ::LookupFilterKind;
inline const LookupFilterKind& kCompanyFilter = LookupFilterKinds::company();
inline const LookupFilterKind& kCustomerFilter = LookupFilterKinds::customer();
inline constexpr const char* kNoFilter = LookupFilter::kNoFilter;
} // namespace Mail
