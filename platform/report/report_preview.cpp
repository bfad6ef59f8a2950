/*
 * Shows a prepared report in a modal dialog, one page at a time, with paging, zoom, text search,
 * printing and export to PDF and CSV. The toolbar handlers change page_, zoom_, fit_ and hit_, and
 * refresh() brings the page box and the page's size in line with them; the page widget reads the
 * same fields from its owner as it paints. Pages count from zero inside and from one in the page
 * box. Callers enter through showPreview, which gives the report to a registered sink instead of
 * opening the dialog when there is one.
 */
#include "platform/report/report_preview.h"

#include "platform/report/report_error.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

// Keeps no copy of the page, zoom or hit: it reads them from the dialog at each paint, so whoever
// changes them there must also resize or update this widget.
class ReportPreview::PageView : public QWidget {
public:
    explicit PageView(ReportPreview* owner) : QWidget(nullptr), owner_(owner) {}

    // Pixels per layout unit, which is 1/96 inch: on a 120 dpi screen at zoom 1.5 it is 120 / 96 *
    // 1.5 = 1.875.
    double scale() const { return logicalDpiX() / 96.0 * owner_->zoom_; }
    QSize pageSize() const
    {
        const auto& r = owner_->report_;
        // An empty report has no page to measure, so the widget shrinks to a single pixel.
        if (r.pageCount() == 0)
            return QSize(1, 1);
        // The margin lies outside the scaling: a page of 800 x 1000 units at scale 1.5 gives 1200
        // x 1500, and 1224 x 1524 with 12 pixels on each side.
        return (r.pages.pageSize(size_t(owner_->page_)) * scale()).toSize() + QSize(2 * kMargin, 2 * kMargin);
    }
    QSize sizeHint() const override { return pageSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const auto& r = owner_->report_;
        if (r.pageCount() == 0)
            return;
        const QSizeF size = r.pages.pageSize(size_t(owner_->page_)) * scale();
        p.translate(kMargin, kMargin);
        p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
        r.paintPageOnDevice(p, owner_->page_, owner_->zoom_);
        // hit_ indexes the items of the page on screen, so it must be reset or replaced whenever
        // page_ changes. The highlight goes over the finished page, half transparent so the text
        // shows through; its box is in layout units, hence the scale on top of the margin's
        // translation.
        if (owner_->hit_ >= 0) {
            const std::shared_ptr<const PreparedPage> page = r.pages.page(size_t(owner_->page_));
            if (const auto* t = std::get_if<TextItem>(&page->items[size_t(owner_->hit_)])) {
                p.scale(scale(), scale());
                p.fillRect(t->box, QColor(255, 220, 0, 110));
            }
        }
    }

private:
    // Grey border around the sheet, in pixels at every zoom. applyFit reserves 28 pixels for both
    // sides together, so a wider margin needs a larger reserve there.
    static constexpr int kMargin = 12;
    ReportPreview* owner_;
};

// Takes the report's own title, then that of the parent's window (the active window if there is no
// parent), then a generic one. Titles of blanks alone count as empty.
QString previewTitle(const PreparedReport& report, const QWidget* parent)
{
    QString title = report.title.trimmed();
    if (title.isEmpty()) {
        const QWidget* asking = parent ? parent->window() : QApplication::activeWindow();
        if (asking)
            title = asking->windowTitle().trimmed();
    }
    return title.isEmpty() ? QStringLiteral("Visualização do relatório") : QStringLiteral("Visualização - %1").arg(title);
}

ReportPreview::ReportPreview(PreparedReport report, QWidget* parent)
    : QDialog(parent), report_(std::move(report))
{
    // Reads report_, not the parameter, which has already been moved from.
    setWindowTitle(previewTitle(report_, parent));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto* bar = new QToolBar(this);
    QAction* print = bar->addAction(QStringLiteral("Imprimir"), this, &ReportPreview::printReport);
    print->setShortcut(QKeySequence::Print);
    bar->addAction(QStringLiteral("Salvar PDF"), this, &ReportPreview::exportPdf);
    bar->addAction(QStringLiteral("Salvar CSV"), this, &ReportPreview::exportCsv);
    bar->addSeparator();
    QAction* first = bar->addAction(QStringLiteral("|<"), this, &ReportPreview::firstPage);
    first->setToolTip(QStringLiteral("Primeira página"));
    first->setShortcut(Qt::CTRL | Qt::Key_Home);
    QAction* prev = bar->addAction(QStringLiteral("<"), this, &ReportPreview::previousPage);
    prev->setToolTip(QStringLiteral("Página anterior"));
    prev->setShortcut(Qt::Key_PageUp);
    pageBox_ = new QSpinBox(bar);
    pageBox_->setRange(1, qMax(1, report_.pageCount()));
    bar->addWidget(pageBox_);
    pageCount_ = new QLabel(QStringLiteral(" de %1 ").arg(report_.pageCount()), bar);
    bar->addWidget(pageCount_);
    QAction* next = bar->addAction(QStringLiteral(">"), this, &ReportPreview::nextPage);
    next->setToolTip(QStringLiteral("Próxima página"));
    next->setShortcut(Qt::Key_PageDown);
    QAction* last = bar->addAction(QStringLiteral(">|"), this, &ReportPreview::lastPage);
    last->setToolTip(QStringLiteral("Última página"));
    last->setShortcut(Qt::CTRL | Qt::Key_End);
    bar->addSeparator();
    zoomBox_ = new QComboBox(bar);
    // Negative data marks the two fitting modes; positive data is a percentage.
    zoomBox_->addItem(QStringLiteral("Largura da página"), -1);
    zoomBox_->addItem(QStringLiteral("Página inteira"), -2);
    for (int z : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    bar->addWidget(zoomBox_);
    bar->addSeparator();
    findEdit_ = new QLineEdit(bar);
    findEdit_->setPlaceholderText(QStringLiteral("Localizar"));
    findEdit_->setMaximumWidth(200);
    bar->addWidget(findEdit_);
    QAction* find = bar->addAction(QStringLiteral("Localizar"), this, [this] {
        if (!findNext(findEdit_->text()) && !findEdit_->text().isEmpty())
            QMessageBox::information(this, windowTitle(),
                                     QStringLiteral("O texto \"%1\" não foi encontrado.").arg(findEdit_->text()));
    });
    find->setShortcut(Qt::Key_F3);
    QAction* focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, findEdit_, [this] { findEdit_->setFocus(); findEdit_->selectAll(); });
    // This action has no button, so the dialog itself must hold it for its shortcut to work.
    addAction(focusFind);
    connect(findEdit_, &QLineEdit::returnPressed, find, &QAction::trigger);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Fechar"), this, &QDialog::accept);

    view_ = new PageView(this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);

    // Connected only now because setCurrentPage uses both view_ and scroll_; setting the box's
    // range earlier would otherwise reach them before they exist.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { setCurrentPage(v - 1); });
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const int z = zoomBox_->itemData(i).toInt();
        if (z == -1) fitWidth();
        else if (z == -2) fitPage();
        else setZoom(z / 100.0);
    });
    resize(900, 700);
    refresh();
}

void ReportPreview::setCurrentPage(int page)
{
    if (report_.pageCount() == 0)
        return;
    // Out-of-range pages are clamped: with 5 pages, 9 becomes 4 and -1 becomes 0.
    page = qBound(0, page, report_.pageCount() - 1);
    if (page != page_) {
        page_ = page;
        hit_ = -1;
    }
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    // An explicit zoom ends fitting; otherwise refresh() would recompute zoom_ at once and discard
    // it.
    fit_ = Fit::None;
    zoom_ = qBound(0.1, zoom, 8.0);
    refresh();
}

void ReportPreview::fitWidth()
{
    fit_ = Fit::Width;
    applyFit();
    refresh();
}

void ReportPreview::fitPage()
{
    fit_ = Fit::Page;
    applyFit();
    refresh();
}

void ReportPreview::applyFit()
{
    if (fit_ == Fit::None || report_.pageCount() == 0)
        return;
    // The page's size in pixels at zoom 1, so dividing the free area by it gives the zoom
    // directly.
    const QSizeF page = report_.pages.pageSize(size_t(page_)) * (view_->logicalDpiX() / 96.0);
    // Both margins take 24 pixels; the other 4 are slack. A viewport 828 wide leaves 800, which
    // for a page 1000 pixels wide gives zoom 0.8 and a widget of 824.
    const QSize area = scroll_->viewport()->size() - QSize(28, 28);
    const double zw = area.width() / page.width();
    const double zh = area.height() / page.height();
    zoom_ = qBound(0.1, fit_ == Fit::Width ? zw : qMin(zw, zh), 8.0);
}

void ReportPreview::refresh()
{
    // Must come before the resize below, since the widget's size depends on zoom_, and pages may
    // differ in size.
    applyFit();
    if (pageBox_->value() != page_ + 1) {
        // Without the block, setting the value would call setCurrentPage, which refreshes again
        // and scrolls to the top.
        const QSignalBlocker block(pageBox_);
        pageBox_->setValue(page_ + 1);
    }
    view_->resize(view_->pageSize());
    view_->update();
}

void ReportPreview::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (fit_ != Fit::None)
        refresh();
}

bool ReportPreview::findNext(const QString& text)
{
    if (text.isEmpty())
        return false;
    // The same text, whatever its case, steps through the hits already found; a different one
    // searches again.
    if (text.compare(lastFind_, Qt::CaseInsensitive) != 0) {
        lastFind_ = text;
        hits_ = report_.find(text);
        // The loop stores the index before the wanted hit, as the step below adds one. With hits
        // on pages 0, 2 and 5 and page 1 on screen, it stores 0 and the step lands on 1, the hit
        // on page 2. If no hit lies at or after this page, -1 stays and the search starts from the
        // first.
        hitIndex_ = -1;
        // Start from the page on screen.
        for (size_t i = 0; i < hits_.size(); ++i)
            if (hits_[i].first >= page_) { hitIndex_ = int(i) - 1; break; }
    }
    if (hits_.empty()) {
        hit_ = -1;
        view_->update();
        return false;
    }
    // Past the last hit the search wraps to the first: with 3 hits, index 2 becomes 0.
    hitIndex_ = (hitIndex_ + 1) % int(hits_.size());
    const auto [pg, item] = hits_[size_t(hitIndex_)];
    // Set directly, since setCurrentPage would clear the hit on a page change and scroll to the
    // top.
    page_ = pg;
    hit_ = item;
    refresh();
    // Held until the scroll is done, because t points into this page. The scroll follows
    // refresh(), which may have changed the zoom and the widget's size.
    const std::shared_ptr<const PreparedPage> page = report_.pages.page(size_t(pg));
    if (const auto* t = std::get_if<TextItem>(&page->items[size_t(item)]))
        scroll_->ensureVisible(int(t->box.center().x() * view_->scale()), int(t->box.center().y() * view_->scale()), 50, 80);
    return true;
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_.name);
    QPrintDialog dialog(&printer, this);
    // The upper bound stays at 1 for an empty report, so the range is never inverted.
    dialog.setMinMax(1, qMax(1, report_.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!report_.print(printer))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Não foi possível imprimir o relatório."));
}

void ReportPreview::exportPdf()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"),
                                                      report_.name + QStringLiteral(".pdf"),
                                                      QStringLiteral("Arquivos PDF (*.pdf)"));
    if (!path.isEmpty())
        exportPdfTo(path);
}

void ReportPreview::exportCsv()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como CSV"),
                                                      report_.name + QStringLiteral(".csv"),
                                                      QStringLiteral("Arquivos CSV (*.csv)"));
    if (!path.isEmpty())
        exportCsvTo(path);
}

// Reports a ReportError to the user and returns false, so callers need no message of their own;
// other exceptions pass through.
bool ReportPreview::exportPdfTo(const QString& path)
{
    try {
        report_.writePdf(path, true);
        return true;
    } catch (const ReportError& e) {
        QMessageBox::warning(this, windowTitle(), e.message());
        return false;
    }
}

bool ReportPreview::exportCsvTo(const QString& path)
{
    try {
        report_.writeCsv(path);
        return true;
    } catch (const ReportError& e) {
        QMessageBox::warning(this, windowTitle(), e.message());
        return false;
    }
}

namespace {
// Built on first use, so a sink can be set even during static initialization. Empty means that
// previews open the dialog.
PreviewSink& previewSink()
{
    static PreviewSink sink;
    return sink;
}
}

// Returns the previous sink so the caller can put it back; passing an empty one restores the
// dialog.
PreviewSink setPreviewSink(PreviewSink sink)
{
    PreviewSink before = std::move(previewSink());
    previewSink() = std::move(sink);
    return before;
}

// Copies the report into the dialog and blocks until it closes; with a sink set, parent and
// maximized are ignored.
void showPreview(const PreparedReport& report, QWidget* parent, bool maximized)
{
    if (previewSink()) {
        previewSink()(report);
        return;
    }
    ReportPreview dialog(report, parent);
    if (maximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

// Spares the copy by moving the report into the dialog. The sink path does not move it.
void showPreview(PreparedReport&& report, QWidget* parent, bool maximized)
{
    if (previewSink()) {
        previewSink()(report);
        return;
    }
    ReportPreview dialog(std::move(report), parent);
    if (maximized)
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

} // namespace report
