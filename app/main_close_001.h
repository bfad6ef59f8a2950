#pragma once

class QWidget;
class TDMTab;
struct Session;

// The main window's close without its widgets: what the clerk is told and offered before the
// program ends, the other windows asked, and the end of the session.

// The orders still waiting in the cloud, then the backup window when the parameters offer it
// at exit and the last copy's code asks for it (shown modally; it may set NaoSair).
void RemindBeforeClose(TDMTab& dm, Session& s);

// A window whose close may refuse answers "closeRefused" without closing; one that would
// refuse is then closed alone, so it says why itself, and nothing else has closed. False when
// one stays open.
bool EveryOtherWindowAgrees(const QWidget* mainWindow);

// The session ends: every other window closes as the user would close it (a dialog as if
// cancelled) and the open transactions are rolled back.
void CloseForSessionEnd(const QWidget* mainWindow, TDMTab* dm);
