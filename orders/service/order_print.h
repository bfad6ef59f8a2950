#pragma once
// What one print of the printing library answers.
#include <QString>

struct PrintResult {
    bool done = false;   // previewed, or the PDF written
    QString pdfPath;     // mode 9: the PDF file; empty otherwise
    QString reason;      // why it was not done (Portuguese, for the message window)
    bool said = false;   // the print showed that reason itself
};
