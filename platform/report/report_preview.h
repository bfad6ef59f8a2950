#pragma once
// The modal preview of a prepared report: page navigation, zoom, find, print and export to PDF
// and CSV. It paints the pages through the same path as the printer and the PDF.
#include "platform/report/prepared_report.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PreparedReport report, QWidget* parent = nullptr);

    const PreparedReport& report() const { return report_; }
    int currentPage() const { return page_; }   // 0-based
    double zoom() const { return zoom_; }
    // The found item on the current page, -1 when none.
    int highlightedItem() const { return hit_; }

public slots:
    void setCurrentPage(int page);
    void firstPage() { setCurrentPage(0); }
    void previousPage() { setCurrentPage(page_ - 1); }
    void nextPage() { setCurrentPage(page_ + 1); }
    void lastPage() { setCurrentPage(report_.pageCount() - 1); }
    void setZoom(double zoom);
    void fitWidth();
    void fitPage();
    // Goes to the next text holding text (case-insensitive), wrapping round; false when none.
    bool findNext(const QString& text);
    void printReport();
    // Ask for a file name and write it; a failure is shown to the user.
    void exportPdf();
    void exportCsv();
    // The same without asking; false after showing the failure.
    bool exportPdfTo(const QString& path);
    bool exportCsvTo(const QString& path);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class PageView;
    enum class Fit { None, Width, Page };
    void refresh();
    void applyFit();

    PreparedReport report_;
    int page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::Width;
    int hit_ = -1;
    QString lastFind_;
    std::vector<std::pair<int, int>> hits_;
    int hitIndex_ = -1;

    PageView* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
};

// The preview window's title: the document's own title, else the title of the window that
// asked for it, never the template's internal name.
QString previewTitle(const PreparedReport& report, const QWidget* parent);

// Shows the pages modally and returns when the user closes the window.
void showPreview(const PreparedReport& report, QWidget* parent = nullptr, bool maximized = true);
// The same, the pages handed to the preview rather than copied (a long report's copy alone
// held the window).
void showPreview(PreparedReport&& report, QWidget* parent = nullptr, bool maximized = true);

// Takes the pages instead of the preview window (tests, which cannot wait for a user).
// Returns the sink installed before; an empty sink restores the window.
using PreviewSink = std::function<void(const PreparedReport&)>;
PreviewSink setPreviewSink(PreviewSink sink);

} // namespace report
