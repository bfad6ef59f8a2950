#pragma once
// The order print entry as the order side sees it: order windows, quotes and the mail side ask
// for a print through this interface; the printing library registers the one implementation
// at start.
#include <QString>

struct PrintResult {
    bool done = false;   // previewed, or the PDF written
    QString pdfPath;     // mode 9: the PDF file; empty otherwise
    QString reason;      // why it was not done (Portuguese, for the message window)
};

class OrderPrintEntry {
public:
    virtual ~OrderPrintEntry() = default;
    // mode 9: PDF into the e-mail folder without any dialog; any other value: preview.
    // Prints the order numbered `order` as stored now: its header, items and customer are read
    // by the entry itself, priced and laid out by the order's own company; `company` is the
    // caller's view only. Where a shared query stands does not matter.
    virtual PrintResult PrintOrder(int mode, int layout, int order, int company) = 0;
};

namespace orderprint {

inline OrderPrintEntry*& slot()
{
    static OrderPrintEntry* entry = nullptr;
    return entry;
}

// The file the print entry names its mode-9 PDF in, in the e-mail folder.
inline QString handOffName(int codUsu)
{
    if (codUsu == 0)
        return QStringLiteral("ArqTra.TXT");
    return QStringLiteral("ArqTra%1.TXT").arg(codUsu, 3, 10, QChar(u'0'));
}

// Not owned; null clears the registration.
inline void registerEntry(OrderPrintEntry* entry) { slot() = entry; }
// Null while no printing library is registered.
inline OrderPrintEntry* entry() { return slot(); }

} // namespace orderprint
