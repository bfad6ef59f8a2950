#pragma once
// A PDF's text as poppler's pdftotext reads it.
#include <QString>

namespace kqtest {

// The text of `path` with its layout kept (one page when `page` > 0; `layout` false: words in
// reading order); empty when pdftotext is missing or fails.
QString pdfText(const QString& path, int page = 0, bool layout = true);

} // namespace kqtest
