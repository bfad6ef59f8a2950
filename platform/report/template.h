#pragma once
// The report model: a template is a page setup and its bands; each band holds its objects
// (texts, pictures, lines, shapes, barcodes). Layout code finds objects by name (without
// regard to case) and changes them before and while the report is prepared.
//
// Units: geometry is held in report units of 1/96 inch (3.78 units to the millimetre),
// measured from the top left corner of the object's band. Paper and margins are millimetres,
// font sizes points, line and frame widths points. report::mm() converts millimetres.
#include "platform/report/display_format.h"
#include "platform/report/expression.h"
#include "platform/report/text_map.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

namespace report {

constexpr double kUnitsPerMm = 96.0 / 25.4;
constexpr double mm(double millimetres) { return millimetres * kUnitsPerMm; }
constexpr double kUnitsPerPoint = 96.0 / 72.0;

struct FontInfo {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontInfo&) const = default;
};

struct Frame {
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
    int sides = 0;
    double width = 1;  // points
    QColor color = Qt::black;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class ReportObject {
public:
    enum class Kind { Text, Picture, Line, Shape, Barcode };
    virtual ~ReportObject() = default;
    virtual Kind kind() const = 0;
    virtual std::unique_ptr<ReportObject> clone() const = 0;

    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }

    const QRectF& geometry() const { return geom_; }
    void setGeometry(const QRectF& r) { geom_ = r; }
    double left() const { return geom_.left(); }
    void setLeft(double x) { geom_.moveLeft(x); }
    void setTop(double y) { geom_.moveTop(y); }
    void setWidth(double w) { geom_.setWidth(w); }
    void setHeight(double h) { geom_.setHeight(h); }

    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    const Frame& frame() const { return frame_; }
    void setFrame(const Frame& f) { frame_ = f; }
    // Background; invalid for none.
    const QColor& fill() const { return fill_; }
    void setFill(const QColor& c) { fill_ = c; }

    // The object's bottom follows the band's bottom when the band grows (rules, cells).
    bool stretchesToBand() const { return stretchToBand_; }
    void setStretchToBand(bool on) { stretchToBand_ = on; }
    // The object moves down with a growing object above it.
    bool shifts() const { return shift_; }
    void setShift(bool on) { shift_ = on; }

protected:
    ReportObject() = default;
    ReportObject(const ReportObject&) = default;
    ReportObject& operator=(const ReportObject&) = default;

private:
    QString name_;
    QRectF geom_;
    bool visible_ = true;
    Frame frame_;
    QColor fill_;
    bool stretchToBand_ = false;
    bool shift_ = true;
};

// A dataset field the object shows in place of its own content (a text, a picture's blob, a
// barcode's data), read at every print of the band.
class DataBinding {
public:
    bool isDataBound() const { return !dataset_.isEmpty() && !field_.isEmpty(); }
    const QString& dataset() const { return dataset_; }
    const QString& field() const { return field_; }
    void setDataField(const QString& dataset, const QString& field)
    {
        dataset_ = dataset;
        field_ = field;
    }

private:
    QString dataset_, field_;
};

// The text of a text or barcode object, its brackets read as expressions unless they are off.
class ExpressionText {
public:
    const QString& text() const { return text_; }
    // Text set by layout code; a bracket that does not evaluate prints as it stands.
    void setText(const QString& t);
    // Template text: a malformed bracket is an error (returned, empty when fine).
    QString setTemplateText(const QString& t);
    const ParsedText& parsedText() const { return parsed_; }

protected:
    // Off: brackets print literally.
    bool expressionsEnabled() const { return expressions_; }
    void setExpressionsEnabled(bool on);

private:
    QString text_;
    ParsedText parsed_;
    bool expressions_ = true;
};

// Bound to a dataset field, the object prints that field whatever text is set on it.
class TextObject : public ReportObject, public ExpressionText, public DataBinding {
public:
    Kind kind() const override { return Kind::Text; }
    std::unique_ptr<ReportObject> clone() const override { return std::make_unique<TextObject>(*this); }

    const DisplayFormat& format() const { return format_; }
    void setFormat(const DisplayFormat& f) { format_ = f; }
    void setFormat(const QString& numberPattern) { format_ = DisplayFormat::number(numberPattern); }

    const FontInfo& font() const { return font_; }
    void setFont(const FontInfo& f) { font_ = f; }
    const QColor& fontColor() const { return fontColor_; }
    void setFontColor(const QColor& c) { fontColor_ = c; }

    HAlign hAlign() const { return hAlign_; }
    void setHAlign(HAlign a) { hAlign_ = a; }
    VAlign vAlign() const { return vAlign_; }
    void setVAlign(VAlign a) { vAlign_ = a; }
    // Words break over lines; a number or a date never does (one figure, on one line).
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    // Grows downward to hold its whole text; otherwise text that does not fit is clipped.
    bool grows() const { return grow_; }
    void setGrow(bool on) { grow_ = on; }
    // Width follows the text.
    bool autoWidth() const { return autoWidth_; }
    void setAutoWidth(bool on) { autoWidth_ = on; }
    using ExpressionText::expressionsEnabled;
    using ExpressionText::setExpressionsEnabled;
    // Space between the frame and the text, in report units.
    double paddingX() const { return padX_; }
    double paddingY() const { return padY_; }
    void setPadding(double x, double y) { padX_ = x; padY_ = y; }

private:
    DisplayFormat format_;
    FontInfo font_;
    QColor fontColor_ = Qt::black;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    bool wordWrap_ = true;
    bool grow_ = false;
    bool autoWidth_ = false;
    double padX_ = 2;
    double padY_ = 1;
};

// Bound to a blob field holding the picture.
class PictureObject : public ReportObject, public DataBinding {
public:
    enum class Fit { Contain, Stretch, None };
    Kind kind() const override { return Kind::Picture; }
    std::unique_ptr<ReportObject> clone() const override { return std::make_unique<PictureObject>(*this); }

    const QImage& image() const { return image_; }
    void setImage(const QImage& img);
    // Loads a picture file; false, keeping the current picture, when it cannot be read.
    bool loadFile(const QString& path);
    void clear();

    Fit fit() const { return fit_; }
    void setFit(Fit f) { fit_ = f; }
    bool centered() const { return center_; }
    void setCentered(bool on) { center_ = on; }

private:
    QImage image_;
    QString loadedPath_;
    qint64 loadedStamp_ = 0;
    Fit fit_ = Fit::Contain;
    bool center_ = true;
};

// From (left, top) to (left + width, top + height): a width of 0 is a vertical rule, a height
// of 0 a horizontal one.
class LineObject : public ReportObject {
public:
    Kind kind() const override { return Kind::Line; }
    std::unique_ptr<ReportObject> clone() const override { return std::make_unique<LineObject>(*this); }
    double lineWidth() const { return width_; }   // points
    void setLineWidth(double w) { width_ = w; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }

private:
    double width_ = 1;
    QColor color_ = Qt::black;
};

// Rectangles and shading; the border is the frame's width and colour on every side.
class ShapeObject : public ReportObject {
public:
    enum class Shape { Rectangle, RoundRect, Ellipse };
    Kind kind() const override { return Kind::Shape; }
    std::unique_ptr<ReportObject> clone() const override { return std::make_unique<ShapeObject>(*this); }
    Shape shape() const { return shape_; }
    void setShape(Shape s) { shape_ = s; }
    // A second colour makes the fill a gradient from fill() to it.
    const QColor& gradientEnd() const { return gradientEnd_; }
    void setGradientEnd(const QColor& c) { gradientEnd_ = c; }
    bool gradientVertical() const { return gradientVertical_; }
    void setGradientVertical(bool on) { gradientVertical_ = on; }

private:
    Shape shape_ = Shape::Rectangle;
    QColor gradientEnd_;
    bool gradientVertical_ = true;
};

// Its brackets are always expressions.
class BarcodeObject : public ReportObject, public ExpressionText, public DataBinding {
public:
    Kind kind() const override { return Kind::Barcode; }
    std::unique_ptr<ReportObject> clone() const override { return std::make_unique<BarcodeObject>(*this); }

    // GS1-128: FNC1 after the start character.
    bool gs1() const { return gs1_; }
    void setGs1(bool on) { gs1_ = on; }
    // The encoded text printed under the bars.
    bool showText() const { return showText_; }
    void setShowText(bool on) { showText_ = on; }
    const QColor& color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }
    const FontInfo& font() const { return font_; }
    void setFont(const FontInfo& f) { font_ = f; }

private:
    bool gs1_ = false;
    bool showText_ = false;
    QColor color_ = Qt::black;
    FontInfo font_;
};

enum class BandType { ReportTitle, PageHeader, GroupHeader, MasterData, GroupFooter, ReportSummary, PageFooter };

class Band {
public:
    Band(BandType type, const QString& name);
    Band(const Band& o);
    Band& operator=(const Band& o);
    Band(Band&&) noexcept = default;
    Band& operator=(Band&&) noexcept = default;

    BandType type() const { return type_; }
    const QString& name() const { return name_; }
    double height() const { return height_; }
    void setHeight(double h) { height_ = h; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    // Data bands: the dataset walked, and band columns filled left to right, row by row.
    const QString& dataset() const { return dataset_; }
    void setDataset(const QString& ds) { dataset_ = ds; }
    int columnCount() const { return columns_; }
    double columnWidth() const { return columnWidth_; }
    double columnGap() const { return columnGap_; }
    void setColumns(int count, double width, double gap) { columns_ = qMax(1, count); columnWidth_ = width; columnGap_ = gap; }
    // The last row moves to a new page with the footers that follow it rather than leave them alone.
    bool keepsFooter() const { return keepFooter_; }
    void setKeepFooter(bool on) { keepFooter_ = on; }

    // Group headers: the key; a new group starts when its value changes from one row to the next.
    const QString& condition() const { return condition_; }
    const expr::Expression& conditionExpression() const { return conditionExpr_; }
    QString setCondition(const QString& c);  // error text, empty when fine
    // Group footers: the group header they close.
    const QString& groupHeader() const { return groupHeader_; }
    void setGroupHeader(const QString& n) { groupHeader_ = n; }

    const std::vector<std::unique_ptr<ReportObject>>& objects() const { return objects_; }
    void add(std::unique_ptr<ReportObject> obj) { objects_.push_back(std::move(obj)); }

private:
    BandType type_;
    QString name_;
    double height_ = 0;
    bool visible_ = true;
    QString dataset_;
    int columns_ = 1;
    double columnWidth_ = 0;
    double columnGap_ = 0;
    bool keepFooter_ = false;
    QString condition_;
    expr::Expression conditionExpr_;
    QString groupHeader_;
    std::vector<std::unique_ptr<ReportObject>> objects_;
};

struct PageSetup {
    QSizeF paperMm{210, 297};             // as printed: width x height
    QMarginsF marginsMm{10, 10, 10, 10};
    // Page columns: data bands flow down one column, then the next.
    int columns = 1;
    double columnWidth = 0;               // report units; 0 = the printable width
    QVector<double> columnPositions;      // report units from the left margin

    bool landscape() const { return paperMm.width() > paperMm.height(); }
    QSizeF sizeUnits() const { return paperMm * kUnitsPerMm; }
    QRectF printableUnits() const;
};

class Template {
public:
    Template() = default;
    Template(const Template& o);
    Template& operator=(const Template& o);
    Template(Template&&) noexcept = default;
    Template& operator=(Template&&) noexcept = default;

    QString name;
    QString file;      // where it was read from, for messages
    QString baseDir;   // relative picture files are read from here
    PageSetup page;
    std::vector<Band> bands;

    // Case-insensitive; nullptr when there is none.
    ReportObject* findObject(const QString& name);
    const ReportObject* findObject(const QString& name) const;
    Band* findBand(const QString& name);
    const Band* findBand(const QString& name) const;

private:
    void index() const;
    mutable NameMap<ReportObject*> objects_;
    mutable NameMap<int> bandIndex_;
    mutable bool indexed_ = false;
};

// Reads a template file (Qt resource paths included); the file format is described at the top of
// template_loader.cpp. Throws TemplateError.
Template loadTemplate(const QString& path);
// The same, its own "base" and "fragment" names read from the folder `bases` (set by code, as
// an overlay of another set names its base by the same file name); the base's composition
// reads from its own folder.
Template loadTemplate(const QString& path, const QString& bases);
// The same from bytes; fileName names it in messages.
Template parseTemplate(const QByteArray& json, const QString& fileName, const QString& baseDir = QString());

} // namespace report
