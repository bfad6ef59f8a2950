#pragma once
// A prepared report: pages of positioned draw items in report units (1/96 inch from the
// paper's top left corner). Every output (preview, printer, PDF, PNG) paints the pages through
// paintPage(), one page made into items at a time; CSV reads the same items.
#include "platform/report/template.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVector>
#include <functional>
#include <iterator>
#include <memory>
#include <variant>
#include <vector>

class QPainter;
class QPrinter;

namespace report {

struct TextItem {
    QRectF box;              // the object's frame
    int font = 0;            // index into PreparedReport::fonts(), then its page's fonts
    QColor color;
    QColor fill;
    Frame frame;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool clip = true;
    double padX = 0, padY = 0;
    double lineHeight = 0, ascent = 0;
    QStringList lines;       // as wrapped when the report was prepared
    QVector<double> widths;  // natural width of each line; -1: not measured, as it surely fits
    QString text;            // the whole text, for search and CSV
    BandType band = BandType::MasterData;  // the kind of band it came from
};

struct ImageItem {
    QRectF box;              // the object's frame
    QRectF target;           // where the picture goes (fitted, centred)
    QImage image;            // null: an empty frame
    QColor fill;
    Frame frame;
};

struct LineItem {
    QLineF line;
    double width = 1;        // points
    QColor color;
};

struct ShapeItem {
    QRectF box;
    ShapeObject::Shape shape = ShapeObject::Shape::Rectangle;
    QColor fill, gradientEnd;
    bool gradientVertical = true;
    Frame frame;             // border when sides != 0
};

struct BarcodeItem {
    QRectF box;
    QRectF bars;             // area of the bars
    QVector<int> widths;     // bar, space, bar... in modules
    int modules = 0;
    QColor color;
    QColor fill;
    Frame frame;
    QString text;            // printed under the bars when textFont >= 0
    int textFont = -1;
};

using DrawItem = std::variant<TextItem, ImageItem, LineItem, ShapeItem, BarcodeItem>;

struct PreparedPage {
    QSizeF size;             // report units
    std::vector<DrawItem> items;
    // A page drawn on its own: the fonts made for it (a figure fitted to its cell in a smaller
    // size), numbered after the report's.
    std::vector<QFont> fonts;
};

// Pages made when they are asked for, from a report laid out once for its page breaks.
class PageMaker {
public:
    virtual ~PageMaker() = default;
    virtual size_t count() const = 0;
    virtual QSizeF size() const = 0;
    virtual PreparedPage make(size_t index) const = 0;
    // The pages from..to (inclusive) in order, in one pass.
    virtual void each(size_t from, size_t to, const std::function<void(size_t, const PreparedPage&)>& fn) const = 0;
};

// The pages of a prepared report. Each page is kept as a compact display list (texts and lines
// in a few bytes each, their styles and coordinates shared by the whole report) and turned back
// into items when it is drawn, so a report of thousands of pages holds a few kilobytes a page
// and only the last few pages drawn as items.
class PageList {
public:
    PageList();
    // Pages drawn by `maker` when asked for: none is kept beyond the last few drawn.
    explicit PageList(std::shared_ptr<const PageMaker> maker);
    PageList(const PageList& other);
    PageList& operator=(const PageList& other);
    PageList(PageList&& other) noexcept;
    PageList& operator=(PageList&& other) noexcept;
    ~PageList();

    size_t size() const;
    bool empty() const { return size() == 0; }
    QSizeF pageSize(size_t index) const;

    void push_back(const PreparedPage& page);
    // Puts item in place of the index-th item of the page (an item known only at the end),
    // before anyone looks at the page.
    void replaceItem(size_t page, size_t index, DrawItem item);

    // A page to draw: one of the few last drawn, or made again from its display list.
    std::shared_ptr<const PreparedPage> page(size_t index) const;
    // The pages from..to (inclusive) in order, for outputs that go through every page: pages
    // drawn on demand are drawn in one pass, not each from the start.
    void forEach(size_t from, size_t to, const std::function<void(size_t, const PreparedPage&)>& fn) const;

    // A page to look at, kept as items for the list's life so references into it hold: for
    // tests and code that reads a few pages, never for drawing every page.
    const PreparedPage& operator[](size_t index) const;
    const PreparedPage& front() const { return (*this)[0]; }
    const PreparedPage& back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PreparedPage;
        using difference_type = std::ptrdiff_t;
        using pointer = const PreparedPage*;
        using reference = const PreparedPage&;
        const_iterator(const PageList* list, size_t at) : list_(list), at_(at) {}
        reference operator*() const { return (*list_)[at_]; }
        pointer operator->() const { return &(*list_)[at_]; }
        const_iterator& operator++() { ++at_; return *this; }
        const_iterator operator++(int) { const_iterator c = *this; ++at_; return c; }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }
        bool operator!=(const const_iterator& o) const { return at_ != o.at_; }
    private:
        const PageList* list_;
        size_t at_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Pages held as items at this moment (drawn lately, or looked at through operator[]).
    size_t pagesHeld() const;

private:
    struct Store;
    struct Held;
    std::shared_ptr<const PreparedPage> decode(size_t index) const;
    Store& detach();
    std::shared_ptr<Store> d_;
    std::unique_ptr<Held> held_;
};

class PreparedReport {
public:
    QString name;            // the template's name (for file names; internal)
    QString title;           // the document's own title ("PEDIDO 300"), for the preview's window
    QSizeF paperMm;
    PageList pages;
    std::vector<QFont> fonts; // point sizes as printed
    // CSV columns: the left edges (report units from the paper's left) of the data band's texts.
    std::vector<double> csvColumns;
    // What printed otherwise than asked (a barcode that cannot be encoded), for the user.
    QStringList notices;

    int pageCount() const { return int(pages.size()); }
    // A text's font: the report's, or one made for its page alone.
    const QFont& fontOf(const PreparedPage& page, int index) const
    {
        return size_t(index) < fonts.size() ? fonts[size_t(index)] : page.fonts.at(size_t(index) - fonts.size());
    }
    bool landscape() const { return paperMm.width() > paperMm.height(); }

    // Paints one page on a painter whose coordinates are report units.
    void paintPage(QPainter& painter, int index) const;
    // Paints one page at the painter's device resolution, scaled by zoom, from its origin.
    void paintPageOnDevice(QPainter& painter, int index, double zoom = 1.0) const;
    // The same for a page at hand (from pages.forEach).
    void paintItems(QPainter& painter, const PreparedPage& page) const;
    void paintItemsOnDevice(QPainter& painter, const PreparedPage& page) const;

    QImage toImage(int index, double dpi = 96) const;
    // Throw ReportError with a Portuguese message when the file cannot be written.
    void writePng(const QString& path, int index, double dpi = 96) const;
    // archival: PDF/A-1b (every font is embedded in any case).
    void writePdf(const QString& path, bool archival = true, const QString& title = QString()) const;
    // The pages' texts in rows (items sharing a top), separated by ";", quoted only where
    // needed, rows ending in CR LF, in Windows-1252. The columns are the data band's, the same
    // on every page; a text of another band goes to the column at or left of its left edge.
    // Page footers are left out, and the page header comes once, from the first page.
    QByteArray toCsv() const;
    void writeCsv(const QString& path) const;
    // Every page, or the printer's page range, on the printer's full page.
    bool print(QPrinter& printer) const;

    // Text items containing text (case-insensitive), as (page, item index) in page order.
    std::vector<std::pair<int, int>> find(const QString& text) const;
};

} // namespace report
