#pragma once
// Maps keyed by text for the engine's lookups at every row and word: found by a view of the
// characters (no key built per lookup) under a plain FNV-1a hash. Qt's seeded string hash costs
// a few hundred nanoseconds a key on the machines we measured, more than the rest of the
// lookup, and a print makes tens of thousands of them.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <unordered_map>

namespace report {

struct TextHash {
    using is_transparent = void;
    size_t operator()(QStringView s) const noexcept
    {
        std::uint64_t h = 14695981039346656037ull;
        for (const QChar c : s) {
            h ^= c.unicode();
            h *= 1099511628211ull;
        }
        return size_t(h ^ (h >> 32));
    }
};

struct TextEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

template <class V>
using TextMap = std::unordered_map<QString, V, TextHash, TextEqual>;

// Names without regard to case, kept as QString::toLower gives them. A name of ASCII
// characters is looked up as it stands, its letters folded while hashed and compared; any other
// goes through toLower.
class NameKey {
public:
    static bool ascii(QStringView s) noexcept
    {
        for (const QChar c : s)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }
    static char16_t fold(char16_t c) noexcept { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(QStringView s) const noexcept
    {
        std::uint64_t h = 14695981039346656037ull;
        for (const QChar c : s) {
            h ^= NameKey::fold(c.unicode());
            h *= 1099511628211ull;
        }
        return size_t(h ^ (h >> 32));
    }
};

struct NameEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (NameKey::fold(a[i].unicode()) != NameKey::fold(b[i].unicode()))
                return false;
        return true;
    }
};

// Keys are stored lowercased; `find` takes any spelling.
template <class V>
class NameMap {
public:
    void clear() { map_.clear(); }
    bool isEmpty() const { return map_.empty(); }
    void insert(const QString& name, V value) { map_.insert_or_assign(name.toLower(), std::move(value)); }
    void remove(const QString& name) { map_.erase(name.toLower()); }
    const V* find(const QString& name) const
    {
        const auto it = NameKey::ascii(name) ? map_.find(QStringView(name)) : map_.find(QStringView(name.toLower()));
        return it == map_.end() ? nullptr : &it->second;
    }
    V* find(const QString& name) { return const_cast<V*>(std::as_const(*this).find(name)); }
    V value(const QString& name, V fallback = V()) const
    {
        const V* v = find(name);
        return v ? *v : fallback;
    }

private:
    std::unordered_map<QString, V, NameHash, NameEqual> map_;
};

} // namespace report
