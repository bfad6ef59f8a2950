#pragma once
#include <QString>

namespace reports::general {
// ":/reports/<name>.json", the general reports' resources linked in first.
QString templatePath(const char* name);
} // namespace reports::general
