#pragma once
#include <QString>

// The text the registries store for an empty text field.
inline const QString kDots = QStringLiteral("..");
