#include "platform/text/like_pattern.h"

#include "platform/text/pattern_filter.h"

namespace LikePattern {

bool matches(QStringView v, QStringView p) { return PatternFilter(p.toString()).matches(v); }

}
