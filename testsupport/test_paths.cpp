/*
 * Turns the path macros set at compile time into QStrings, joining relative paths with a slash.
 */
#include "testsupport/test_paths.h"

namespace kqtest {
QString sourceDir() { return QStringLiteral(KQ_SOURCE_DIR); }
QString sourcePath(const QString& relative) { return sourceDir() + QLatin1Char('/') + relative; }
QString binaryDir() { return QStringLiteral(KQ_BINARY_DIR); }
QString appExecutable() { return QStringLiteral(KQ_APP_EXE); }
}
