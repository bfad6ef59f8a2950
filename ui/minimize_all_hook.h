#pragma once
#include <functional>

// The minimise-all step of the main window (MinimizeOpenForms: the main window and every window
// of the open-window list), which windows of the libraries run from their minimise picture. The
// main window installs it; without it the call does nothing.
namespace MinimizeAll {
void setHook(std::function<void()> hook);
// False when no hook is installed.
bool run();
}
