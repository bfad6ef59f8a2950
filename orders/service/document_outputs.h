#pragma once
// What a sales document's windows and lists ask of the outputs, for any kind: the print
// (preview, or the PDF in the e-mail folder), the mail hand-off and the workbook. The printing
// library implements it once for every kind; the windows get it through their registry
// factories, never from a process-wide slot.
#include "orders/model/output_caller.h"

#include <QString>

struct SalesDocumentKind;

struct OutputRequest {
    int number = 0;  // the document's number; the stored document is what prints
    int company = 0; // CODIGOFORNECEDOR as the caller shows it (the stored one decides)
    int layout = 0;  // the layout chosen on the window
    OutputCaller caller = OutputCaller::Entry;
};

struct OutputOutcome {
    bool done = false; // previewed, or the file written
    QString path;      // the PDF or workbook written; empty for a preview
    QString reason;    // why it was not done (Portuguese, for the message window)
    bool said = false; // the output showed that reason itself: its caller says no more
};

enum class SheetForm { Full, Short };

class DocumentOutputs {
public:
    virtual ~DocumentOutputs() = default;
    // False when nothing prints this kind for its own windows: they keep their output buttons
    // disabled.
    virtual bool prints(const SalesDocumentKind& kind) const = 0;
    // mode 9: the PDF into the e-mail folder without any dialog; any other mode: preview.
    virtual OutputOutcome print(const SalesDocumentKind& kind, int mode, const OutputRequest& r) = 0;
    // "Env. por email": the PDF made by print(9) handed to the e-mail window addressed to the
    // document's customer; true when the e-mail window was shown.
    virtual bool mailHandOff(const SalesDocumentKind& kind, const OutputRequest& r) = 0;
    // "Para Excel": the document's workbook written to `xlsxPath`.
    virtual OutputOutcome sheet(const SalesDocumentKind& kind, int number, SheetForm form,
                                const QString& xlsxPath) = 0;
};

// While one lives, the outputs show no message of their own for a failed print: the caller (a
// batch) gathers the reasons of the outcomes and shows them once.
class QuietPrintFailures {
public:
    QuietPrintFailures() { ++depth(); }
    ~QuietPrintFailures() { --depth(); }
    QuietPrintFailures(const QuietPrintFailures&) = delete;
    QuietPrintFailures& operator=(const QuietPrintFailures&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth()
    {
        static int d = 0;
        return d;
    }
};
