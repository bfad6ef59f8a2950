#pragma once
#include <QString>

class QTimer;

// What the main window hands to a sales-document entry window (orders, quotes, warranties,
// bonus orders) before showing it: the document to load, the customer and the title text.
struct DocumentHandOver {
    int PedTra = 0;   // number of an existing document to load; 0 = none
    int Cond = 0;     // 1 when handed over by another window
    int CodCli = 0;   // the customer the document is for
    QString Label12;  // title label text
};

// Implemented by the entry windows; the main window finds them by class name in the
// window registry.
class DocumentEntryWindow {
public:
    virtual ~DocumentEntryWindow() = default;
    virtual void setHandOver(const DocumentHandOver& h) = 0;
    // Only the pending number (an open, minimised order window takes the main window's PedTra).
    virtual void setPendingNumber(int pedTra) = 0;
};

// The order look-out that the main timer calls (the exchange subsystem provides it).
class OrderLookout {
public:
    virtual ~OrderLookout() = default;
    virtual void ScanCloudOrderFolder() = 0;
    virtual void CheckServerOrders() = 0;
    // Each activation of the main window: the count of finds starts again.
    virtual void resetCount() = 0;
    // True while a server check runs or one of the look-out's messages is open; the main
    // timer skips its tick meanwhile.
    virtual bool busy() const = 0;
    // The main timer, handed over by the main window: the look-out may lengthen its interval,
    // and the receive window stops it. Without one both do nothing.
    virtual void setTimer(QTimer* timer) = 0;
    virtual void stopTimer() = 0;
};

// The process's look-out; null until the exchange subsystem registers one.
OrderLookout* orderLookout();
void setOrderLookout(OrderLookout* l);
