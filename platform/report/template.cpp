/*
 * Keeps what the report model derives in step with what is set on it: bracket text and group
 * conditions are parsed as they are set, and a picture remembers the file it came from. Bands own
 * their objects, so copying a band or a template clones them. Lookup by name goes through an index
 * built on the first findObject() or findBand(). It holds raw object pointers and band positions,
 * so bands and names should be settled before that; here only copy assignment marks it stale
 * again.
 */
#include "platform/report/template.h"

#include <QFileInfo>
#include <QImageReader>

namespace report {

// ---- ExpressionText

void ExpressionText::setText(const QString& t)
{
    text_ = t;
    parsed_ = expressions_ ? ParsedText::parse(t, false) : ParsedText::literal(t);
}

QString ExpressionText::setTemplateText(const QString& t)
{
    text_ = t;
    if (!expressions_) {
        parsed_ = ParsedText::literal(t);
        return {};
    }
    QString err;
    parsed_ = ParsedText::parse(t, true, &err);
    return err;
}

void ExpressionText::setExpressionsEnabled(bool on)
{
    if (on == expressions_)
        return;
    expressions_ = on;
    if (!on)
        parsed_ = ParsedText::literal(text_);
    else
        parsed_ = ParsedText::parse(text_, false);
}

// ---- PictureObject

void PictureObject::setImage(const QImage& img)
{
    image_ = img;
    // Otherwise a later loadFile() of the path last read would find path and stamp unchanged and
    // keep img.
    loadedPath_.clear();
}

bool PictureObject::loadFile(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return false;
    // The same file for row after row (the fallback picture) is read once.
    const qint64 stamp = fi.lastModified().toMSecsSinceEpoch() ^ (fi.size() << 20);
    // The stamp mixes time and size, so a file replaced under the same name is normally read
    // again.
    if (path == loadedPath_ && stamp == loadedStamp_ && !image_.isNull())
        return true;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    if (img.isNull())
        return false;
    image_ = img;
    loadedPath_ = path;
    loadedStamp_ = stamp;
    return true;
}

void PictureObject::clear()
{
    image_ = QImage();
    loadedPath_.clear();
}

// ---- Band

Band::Band(BandType type, const QString& name) : type_(type), name_(name) {}

Band::Band(const Band& o)
    : type_(o.type_), name_(o.name_), height_(o.height_), visible_(o.visible_), dataset_(o.dataset_),
      columns_(o.columns_), columnWidth_(o.columnWidth_), columnGap_(o.columnGap_),
      keepFooter_(o.keepFooter_), condition_(o.condition_), conditionExpr_(o.conditionExpr_),
      groupHeader_(o.groupHeader_)
{
    objects_.reserve(o.objects_.size());
    for (const auto& obj : o.objects_)
        objects_.push_back(obj->clone());
}

Band& Band::operator=(const Band& o)
{
    // The clones are made before anything is replaced, so a failing copy leaves this band as it
    // was.
    if (this != &o) {
        Band copy(o);
        *this = std::move(copy);
    }
    return *this;
}

QString Band::setCondition(const QString& c)
{
    condition_ = c;
    QString err;
    // condition_ keeps the text even when it does not parse; conditionExpr_ is then null.
    conditionExpr_ = expr::Expression::parse(c, &err);
    return conditionExpr_.isNull() ? err : QString();
}

// ---- PageSetup

QRectF PageSetup::printableUnits() const
{
    // A4 with 10 mm margins gives x and y 37.8, width 190 mm = 718.1 and height 277 mm = 1046.9
    // units.
    const QSizeF size = sizeUnits();
    const double l = mm(marginsMm.left()), t = mm(marginsMm.top());
    return QRectF(l, t, size.width() - l - mm(marginsMm.right()), size.height() - t - mm(marginsMm.bottom()));
}

// ---- Template

Template::Template(const Template& o)
    : name(o.name), file(o.file), baseDir(o.baseDir), page(o.page), bands(o.bands)
{
}

Template& Template::operator=(const Template& o)
{
    if (this != &o) {
        name = o.name;
        file = o.file;
        baseDir = o.baseDir;
        page = o.page;
        bands = o.bands;
        // The old index points at objects just destroyed with the old bands.
        indexed_ = false;
    }
    return *this;
}

void Template::index() const
{
    if (indexed_)
        return;
    objects_.clear();
    bandIndex_.clear();
    for (size_t i = 0; i < bands.size(); ++i) {
        bandIndex_.insert(bands[i].name(), int(i));
        for (const auto& obj : bands[i].objects())
            objects_.insert(obj->name(), obj.get());
    }
    indexed_ = true;
}

ReportObject* Template::findObject(const QString& n)
{
    index();
    return objects_.value(n, nullptr);
}

const ReportObject* Template::findObject(const QString& n) const
{
    index();
    return objects_.value(n, nullptr);
}

Band* Template::findBand(const QString& n)
{
    index();
    const int i = bandIndex_.value(n, -1);
    return i < 0 ? nullptr : &bands[size_t(i)];
}

const Band* Template::findBand(const QString& n) const
{
    index();
    const int i = bandIndex_.value(n, -1);
    return i < 0 ? nullptr : &bands[size_t(i)];
}

} // namespace report
