/*
 * Keeps the pages of a prepared report as packed display lists and makes items of them again on
 * demand. push_back encodes a page: styles, colours and numbers go into tables shared by the pages
 * of a Store, and the list holds indexes into them. Reading goes back through decode, and a few
 * decoded pages stay in Held. A list built on a PageMaker asks it for pages instead. Copies of a
 * list share one Store until a change detaches it, but have their own Held, whose lock covers the
 * held pages and not the Store.
 */
#include "platform/report/prepared_report.h"

#include <QHash>
#include <QtEndian>
#include <cstring>
#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <unordered_map>

#include <zlib.h>

namespace report {

namespace {

// A text item's look, shared by every text that prints alike.
struct TextStyle {
    // A field added here has to go into ==, qHash, StyleBits::of, lookUpStyle and decode as well;
    // left out of a comparison, it would let two different looks share one style.
    int font = 0;
    quint32 color = 0, fill = 0, frameColor = 0;  // palette indices
    int frameSides = 0;
    double frameWidth = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool clip = true;
    BandType band = BandType::MasterData;
    double padX = 0, padY = 0, lineHeight = 0, ascent = 0;

    bool operator==(const TextStyle& o) const
    {
        return font == o.font && color == o.color && fill == o.fill && frameColor == o.frameColor &&
               frameSides == o.frameSides && sameBits(frameWidth, o.frameWidth) && hAlign == o.hAlign &&
               vAlign == o.vAlign && clip == o.clip && band == o.band && sameBits(padX, o.padX) &&
               sameBits(padY, o.padY) && sameBits(lineHeight, o.lineHeight) && sameBits(ascent, o.ascent);
    }
    // Compares bits and not values, in step with bitsOf in the hash: 0.0 and -0.0 stay two styles,
    // and a NaN finds its own entry again.
    static bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

quint64 bitsOf(double v)
{
    quint64 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

size_t qHash(const TextStyle& s, size_t seed = 0)
{
    return qHashMulti(seed, s.font, s.color, s.fill, s.frameColor, s.frameSides, bitsOf(s.frameWidth), int(s.hAlign),
                      int(s.vAlign), s.clip, int(s.band), bitsOf(s.padX), bitsOf(s.padY), bitsOf(s.lineHeight),
                      bitsOf(s.ascent));
}

enum ItemTag : char { kText = 0, kLine = 1, kOther = 2 };

// Seven bits a byte, low ones first, with the top bit set while more follow: 300 goes out as 0xAC
// 0x02, and an index below 128 takes one byte.
void putVar(QByteArray& out, quint32 v)
{
    while (v >= 0x80) {
        out.append(char(v | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

quint32 getVar(const char*& p)
{
    quint32 v = 0;
    int shift = 0;
    for (;;) {
        const auto c = quint8(*p++);
        v |= quint32(c & 0x7F) << shift;
        if (!(c & 0x80))
            return v;
        shift += 7;
    }
}

bool isLatin1(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The head is the length in QChars times two, plus one for Latin-1: "abc" has head 7 and three
// bytes, while a text with a euro sign takes two bytes for each QChar.
void putString(QByteArray& out, const QString& s)
{
    const bool latin1 = isLatin1(s);
    putVar(out, quint32(s.size()) << 1 | (latin1 ? 1 : 0));
    if (latin1) {
        const qsizetype at = out.size();
        out.resize(at + s.size());
        char* d = out.data() + at;
        for (const QChar c : s)
            *d++ = char(c.unicode());
    } else {
        out.append(reinterpret_cast<const char*>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
    }
}

QString getString(const char*& p)
{
    const quint32 head = getVar(p);
    const qsizetype n = qsizetype(head >> 1);
    if (head & 1) {
        QString s = QString::fromLatin1(p, n);
        p += n;
        return s;
    }
    QString s(n, Qt::Uninitialized);
    // Copied bytewise, since the units can start at an odd address in the list.
    std::memcpy(s.data(), p, size_t(n) * sizeof(QChar));
    p += n * qsizetype(sizeof(QChar));
    return s;
}

// What qCompress(data, 1) makes (the length, big-endian, then the zlib stream), from one
// compressor kept per thread: set up afresh for every page, zlib's state costs more than the
// page's own compression.
QByteArray packed(const QByteArray& data)
{
    struct Deflater {
        z_stream s{};
        bool ok = deflateInit(&s, 1) == Z_OK;
        ~Deflater()
        {
            if (ok)
                deflateEnd(&s);
        }
    };
    thread_local Deflater d;
    // deflateReset starts a new stream but keeps the memory already allocated. Should zlib fail
    // here or below, qCompress makes the same format, so decode reads either.
    if (!d.ok || deflateReset(&d.s) != Z_OK)
        return qCompress(data, 1);
    const uLong bound = deflateBound(&d.s, uLong(data.size()));
    QByteArray out(qsizetype(4 + bound), Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    d.s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    d.s.avail_in = uInt(data.size());
    d.s.next_out = reinterpret_cast<Bytef*>(out.data() + 4);
    d.s.avail_out = uInt(bound);
    if (deflate(&d.s, Z_FINISH) != Z_STREAM_END)
        return qCompress(data, 1);
    out.resize(qsizetype(4 + d.s.total_out));
    return out;
}

// A text item's look as its bits: rows repeat the looks of the row before, found again by
// comparing these before the colours are looked up and the style hashed.
struct StyleBits {
    int font;
    std::array<unsigned char, sizeof(QColor)> color, fill, frameColor;
    int frameSides;
    double frameWidth;
    int hAlign, vAlign;
    int clip;
    int band;
    double padX, padY, lineHeight, ascent;

    static StyleBits of(const TextItem& t)
    {
        StyleBits b;
        // The padding between fields is cleared too, as == compares the whole struct with memcmp.
        // Bits that differ for equal looks cost only the full look-up, which still finds the
        // existing style.
        std::memset(&b, 0, sizeof b);
        b.font = t.font;
        std::memcpy(b.color.data(), &t.color, sizeof(QColor));
        std::memcpy(b.fill.data(), &t.fill, sizeof(QColor));
        std::memcpy(b.frameColor.data(), &t.frame.color, sizeof(QColor));
        b.frameSides = t.frame.sides;
        b.frameWidth = t.frame.width;
        b.hAlign = int(t.hAlign);
        b.vAlign = int(t.vAlign);
        b.clip = t.clip ? 1 : 0;
        b.band = int(t.band);
        b.padX = t.padX;
        b.padY = t.padY;
        b.lineHeight = t.lineHeight;
        b.ascent = t.ascent;
        return b;
    }
    bool operator==(const StyleBits& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

} // namespace

struct PageList::Store {
    struct Page {
        QSizeF size;
        int itemCount = 0;
        QByteArray list;
        std::vector<DrawItem> others;  // pictures, shapes, barcodes: few, kept as they are
    };
    std::vector<Page> pages;
    std::shared_ptr<const PageMaker> maker;  // pages drawn on demand instead
    // styles, palette and values only grow: lists already packed refer to them by index, so an
    // entry must not move or go.
    std::vector<TextStyle> styles;
    QHash<TextStyle, quint32> styleIndex;
    std::vector<QColor> palette;
    std::vector<double> values;
    std::unordered_map<quint64, quint32> valueIndex;
    // Items put in place of encoded ones, by page and item index. decode lays them over the page;
    // the packed list itself is not rewritten.
    std::map<std::pair<size_t, size_t>, DrawItem> replaced;
    // the looks met last, by their bits
    static constexpr size_t kRecentStyles = 16;
    std::array<std::pair<StyleBits, quint32>, kRecentStyles> recentStyles{};
    // recentStyles is a ring: once 16 are in, the next overwrites slot 0. recentCount keeps the
    // slots not yet filled out of the search.
    size_t recentCount = 0, recentNext = 0;

    quint32 color(const QColor& c)
    {
        // a report has a handful of colours
        for (size_t i = palette.size(); i-- > 0;)
            if (palette[i] == c && palette[i].spec() == c.spec())
                return quint32(i);
        palette.push_back(c);
        return quint32(palette.size() - 1);
    }
    quint32 value(double v)
    {
        const auto [it, added] = valueIndex.try_emplace(bitsOf(v), quint32(values.size()));
        if (added)
            values.push_back(v);
        return it->second;
    }
    quint32 style(const TextItem& t)
    {
        const StyleBits bits = StyleBits::of(t);
        for (size_t i = 0; i < recentCount; ++i)
            if (recentStyles[i].first == bits)
                return recentStyles[i].second;
        const quint32 found = lookUpStyle(t);
        recentStyles[recentNext] = {bits, found};
        recentNext = (recentNext + 1) % kRecentStyles;
        recentCount = std::min(recentCount + 1, kRecentStyles);
        return found;
    }
    quint32 lookUpStyle(const TextItem& t)
    {
        TextStyle s;
        s.font = t.font;
        s.color = color(t.color);
        s.fill = color(t.fill);
        s.frameColor = color(t.frame.color);
        s.frameSides = t.frame.sides;
        s.frameWidth = t.frame.width;
        s.hAlign = t.hAlign;
        s.vAlign = t.vAlign;
        s.clip = t.clip;
        s.band = t.band;
        s.padX = t.padX;
        s.padY = t.padY;
        s.lineHeight = t.lineHeight;
        s.ascent = t.ascent;
        if (const auto it = styleIndex.constFind(s); it != styleIndex.constEnd())
            return *it;
        styles.push_back(s);
        styleIndex.insert(s, quint32(styles.size() - 1));
        return quint32(styles.size() - 1);
    }

    // Item order is kept, since replaceItem addresses items by position. A text is written as tag,
    // style, box, lines, widths and, if needed, the text; decode reads the same sequence, so the
    // two must change together.
    void encode(const PreparedPage& in)
    {
        Page pg;
        pg.size = in.size;
        pg.itemCount = int(in.items.size());
        QByteArray out;
        out.reserve(qsizetype(in.items.size()) * 24);
        for (const DrawItem& item : in.items) {
            if (const auto* t = std::get_if<TextItem>(&item)) {
                out.append(char(kText));
                putVar(out, style(*t));
                for (double v : {t->box.x(), t->box.y(), t->box.width(), t->box.height()})
                    putVar(out, value(v));
                // A text that equals its single line is stored once, marked by the low bit: head 3
                // is one such line, head 4 is two lines with the text after the widths.
                const bool textIsLine = t->lines.size() == 1 && t->lines.front() == t->text;
                putVar(out, quint32(t->lines.size()) << 1 | (textIsLine ? 1 : 0));
                for (const QString& l : t->lines)
                    putString(out, l);
                // A width of -1 is written as 0 and others as index + 1: values[4] goes out as 5,
                // and decode takes values[5 - 1]. The count is stored apart from the number of
                // lines.
                putVar(out, quint32(t->widths.size()));
                for (double w : t->widths)
                    putVar(out, w == -1 ? 0 : value(w) + 1);
                if (!textIsLine)
                    putString(out, t->text);
            } else if (const auto* l = std::get_if<LineItem>(&item)) {
                out.append(char(kLine));
                for (double v : {l->line.x1(), l->line.y1(), l->line.x2(), l->line.y2(), l->width})
                    putVar(out, value(v));
                putVar(out, color(l->color));
            } else {
                // Only the tag goes into the list; the item itself waits in others, from which
                // decode takes them in the same order.
                out.append(char(kOther));
                pg.others.push_back(item);
            }
        }
        // The rows of a page repeat their styles, coordinates and many of their texts: packed, a
        // list takes a fourth of its bytes, for a few per cent of the layout's time.
        pg.list = packed(out);
        // Gives back the room left over from the worst-case bound that packed allocated.
        pg.list.squeeze();
        pages.push_back(std::move(pg));
    }

    PreparedPage decode(size_t index) const
    {
        const Page& pg = pages[index];
        PreparedPage page;
        page.size = pg.size;
        page.items.reserve(size_t(pg.itemCount));
        const QByteArray list = qUncompress(pg.list);
        const char* p = list.constData();
        const char* const end = p + list.size();
        size_t other = 0;
        while (p < end) {
            const char tag = *p++;
            if (tag == kText) {
                const TextStyle& s = styles[getVar(p)];
                TextItem t;
                t.font = s.font;
                t.color = palette[s.color];
                t.fill = palette[s.fill];
                t.frame.sides = s.frameSides;
                t.frame.width = s.frameWidth;
                t.frame.color = palette[s.frameColor];
                t.hAlign = s.hAlign;
                t.vAlign = s.vAlign;
                t.clip = s.clip;
                t.band = s.band;
                t.padX = s.padX;
                t.padY = s.padY;
                t.lineHeight = s.lineHeight;
                t.ascent = s.ascent;
                // Read into variables first because the order matters: as arguments of one
                // constructor call, the reads would run in an unspecified order.
                const double x = values[getVar(p)], y = values[getVar(p)];
                const double w = values[getVar(p)], h = values[getVar(p)];
                t.box = QRectF(x, y, w, h);
                const quint32 head = getVar(p);
                const qsizetype lines = qsizetype(head >> 1);
                t.lines.reserve(lines);
                for (qsizetype i = 0; i < lines; ++i)
                    t.lines << getString(p);
                const quint32 widths = getVar(p);
                t.widths.reserve(qsizetype(widths));
                for (quint32 i = 0; i < widths; ++i) {
                    const quint32 v = getVar(p);
                    t.widths << (v == 0 ? -1.0 : values[v - 1]);
                }
                t.text = (head & 1) ? t.lines.front() : getString(p);
                page.items.emplace_back(std::move(t));
            } else if (tag == kLine) {
                LineItem l;
                const double x1 = values[getVar(p)], y1 = values[getVar(p)];
                const double x2 = values[getVar(p)], y2 = values[getVar(p)];
                l.line = QLineF(x1, y1, x2, y2);
                l.width = values[getVar(p)];
                l.color = palette[getVar(p)];
                page.items.emplace_back(std::move(l));
            } else {
                page.items.push_back(pg.others[other++]);
            }
        }
        // Keys are sorted by page, then item, so a page's replacements lie together: for page 2,
        // lower_bound({2, 0}) skips {1, 5} and the loop stops at {3, 0}.
        for (auto it = replaced.lower_bound({index, 0}); it != replaced.end() && it->first.first == index; ++it)
            page.items[it->first.second] = it->second;
        return page;
    }
};

// The pages made into items: the last few drawn, and those looked at through operator[].
struct PageList::Held {
    static constexpr size_t kRecent = 3;
    std::mutex lock;
    std::deque<std::pair<size_t, std::shared_ptr<const PreparedPage>>> recent;
    // Pages handed out by reference through operator[]. They are not evicted, so walking a long
    // report that way keeps every visited page in memory, while page() adds to recent alone.
    std::unordered_map<size_t, std::shared_ptr<const PreparedPage>> kept;
};

PageList::PageList() : d_(std::make_shared<Store>()), held_(std::make_unique<Held>()) {}
PageList::PageList(std::shared_ptr<const PageMaker> maker) : PageList()
{
    d_->maker = std::move(maker);
}
// The copy starts with no held pages, as the two lists may differ after a change to either.
PageList::PageList(const PageList& other) : d_(other.d_), held_(std::make_unique<Held>()) {}
PageList& PageList::operator=(const PageList& other)
{
    if (this != &other) {
        d_ = other.d_;
        held_ = std::make_unique<Held>();
    }
    return *this;
}
// The moved-from list gets a new empty Store and Held, because the methods use both without a null
// test. References from operator[] stay valid, their pages now held by the new list.
PageList::PageList(PageList&& other) noexcept
    : d_(std::exchange(other.d_, std::make_shared<Store>())), held_(std::exchange(other.held_, std::make_unique<Held>())) {}
PageList& PageList::operator=(PageList&& other) noexcept
{
    if (this != &other) {
        d_ = std::exchange(other.d_, std::make_shared<Store>());
        held_ = std::exchange(other.held_, std::make_unique<Held>());
    }
    return *this;
}
PageList::~PageList() = default;

// To be called before any write to the Store. The copy keeps the same indexes, and its packed
// lists share their bytes through QByteArray.
PageList::Store& PageList::detach()
{
    // Copies share the display lists until one of them changes.
    if (d_.use_count() > 1)
        d_ = std::make_shared<Store>(*d_);
    return *d_;
}

size_t PageList::size() const
{
    return d_->maker ? d_->maker->count() : d_->pages.size();
}

QSizeF PageList::pageSize(size_t index) const
{
    return d_->maker ? d_->maker->size() : d_->pages[index].size;
}

void PageList::push_back(const PreparedPage& page)
{
    detach().encode(page);
}

void PageList::replaceItem(size_t page, size_t index, DrawItem item)
{
    // The replacement goes in before the held copies are dropped, so the next page() decodes with
    // it. Shared pointers already handed out still show the old item, and a reference from
    // operator[] to this page must not be used any more.
    detach().replaced.insert_or_assign({page, index}, std::move(item));
    const std::lock_guard guard(held_->lock);
    held_->kept.erase(page);
    for (auto it = held_->recent.begin(); it != held_->recent.end();)
        it = it->first == page ? held_->recent.erase(it) : it + 1;
}

std::shared_ptr<const PreparedPage> PageList::decode(size_t index) const
{
    if (d_->maker)
        return std::make_shared<const PreparedPage>(d_->maker->make(index));
    return std::make_shared<const PreparedPage>(d_->decode(index));
}

void PageList::forEach(size_t from, size_t to, const std::function<void(size_t, const PreparedPage&)>& fn) const
{
    // to is inclusive, and a range reaching past the end visits no page: with 5 pages, (0, 4)
    // visits all and (0, 5) none. An empty list returns here too.
    if (from > to || to >= size())
        return;
    if (d_->maker) {
        d_->maker->each(from, to, fn);
        return;
    }
    for (size_t i = from; i <= to; ++i)
        fn(i, *page(i));
}

std::shared_ptr<const PreparedPage> PageList::page(size_t index) const
{
    // index must be below size(). A hit in recent does not renew the page: with 1, 2, 3 held, a
    // hit on 1 still leaves it the first to go when 4 comes.
    Held& h = *held_;
    {
        const std::lock_guard guard(h.lock);
        if (const auto it = h.kept.find(index); it != h.kept.end())
            return it->second;
        for (const auto& [i, p] : h.recent)
            if (i == index)
                return p;
    }
    // Made outside the lock, so other threads get at held pages meanwhile. Two threads asking for
    // the same page may each make it.
    std::shared_ptr<const PreparedPage> made = decode(index);
    const std::lock_guard guard(h.lock);
    h.recent.emplace_back(index, made);
    if (h.recent.size() > Held::kRecent)
        h.recent.pop_front();
    return made;
}

const PreparedPage& PageList::operator[](size_t index) const
{
    Held& h = *held_;
    {
        const std::lock_guard guard(h.lock);
        if (const auto it = h.kept.find(index); it != h.kept.end())
            return *it->second;
    }
    std::shared_ptr<const PreparedPage> p = page(index);
    const std::lock_guard guard(h.lock);
    // If another thread has put the page in since, try_emplace keeps that one and both callers get
    // the same object. Growth of the map does not move the page behind the pointer.
    return *h.kept.try_emplace(index, std::move(p)).first->second;
}

size_t PageList::pagesHeld() const
{
    const std::lock_guard guard(held_->lock);
    // A page in both recent and kept counts once.
    size_t n = held_->kept.size();
    for (const auto& [i, p] : held_->recent)
        n += held_->kept.count(i) ? 0 : 1;
    return n;
}

} // namespace report
