#pragma once
#include <QString>

// The window and report fonts of the system mapped to the free fonts the set-up installs:
// "Arial" -> Liberation Sans, "Tahoma" -> Wine's Tahoma, "Segoe UI Light" -> Open Sans Light,
// "Segoe UI Semibold" -> Open Sans Semibold. Call once after the application object exists.
namespace Fonts {
void installSubstitutions();
// The family actually used for a family name of the system.
QString resolve(const QString& family);
}
