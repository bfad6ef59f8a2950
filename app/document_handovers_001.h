#pragma once
#include <functional>

class CustomerList;
class TDMTab;
class WindowRegistry;
struct Session;

// A later activation of the main window serves the documents other windows handed over: the
// bonus, warranty and quote entries open (not modal) on the customer of QCli, then the order
// entry (modal) on the list's current customer, which `relocate` stands on again afterwards.
// Each hand-over field is cleared as it is served.
void ServeDocumentHandOvers(TDMTab& dm, Session& s, WindowRegistry& reg, const CustomerList& list,
                            const std::function<void(int)>& relocate);
