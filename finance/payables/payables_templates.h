#pragma once
#include <QString>

// The path of one of the payables printouts kept in the library's resources.
QString payablesTemplate(const QString& file);
