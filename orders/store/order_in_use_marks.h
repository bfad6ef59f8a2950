#pragma once
#include <QList>

class TDMTab;
struct SalesDocumentKind;

// The in-use marks ("U" in the header) this program set and still holds. A window that set a
// mark clears it itself when it lets the document go; whatever is still held when the program
// ends cleanly (the main window closed, or SIGTERM from the desktop) is cleared then, so that a
// window that could not close leaves no document looking busy to the other workstations.
namespace OrderInUseMarks {

// A window set the mark of the document (or took over the mark it found).
void held(TDMTab& dm, const SalesDocumentKind& kind, int number);
// The window lets the document go: true when no other window of this program still holds its
// mark, so that the window clears it.
bool released(const SalesDocumentKind& kind, int number);
// The numbers of the kind held now, in ascending order.
QList<int> holding(const SalesDocumentKind& kind);
// Clears every mark still held (failures ignored) and forgets them. Runs once the
// application's event loop ends.
void releaseAll();

} // namespace OrderInUseMarks
