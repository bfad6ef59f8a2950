#pragma once

class QWidget;
class TDMTab;
class WindowRegistry;

// MinimizeOpenForms: the main window and every window named in the open-window list
// (`ProgramasAbertos`, "RepForDet002" to "RepForDet112") are minimised together.
void MinimizeOpenForms(TDMTab& dm, WindowRegistry& reg, QWidget* mainWindow);
