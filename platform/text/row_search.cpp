/*
 * Keeps column texts packed in one buffer, and the row lists of recent search patterns. A new
 * search first looks for a kept list it can reuse or filter further, and only otherwise tests
 * every row.
 */
#include "platform/text/row_search.h"

void PackedTexts::clear()
{
    chars_.clear();
    starts_.assign(1, 0);
}

void PackedTexts::reserve(int rows, int characters)
{
    chars_.reserve(characters);
    starts_.reserve(size_t(rows) + 1);
}

void PackedTexts::append(QStringView text)
{
    chars_.append(text);
    starts_.push_back(chars_.size());
}

bool NarrowingSearch::narrows(const QString& pattern, const QString& wider)
{
    return wider.endsWith(u'%') && pattern.startsWith(QStringView(wider).chopped(1));
}

const std::vector<int>* NarrowingSearch::reuse(const QString& pattern, const std::vector<int>** from)
{
    *from = nullptr;
    // Newest first, so the narrowest usable list is found; "%ab%" can build on "%a%" since it
    // starts with "%a".
    for (size_t i = kept_.size(); i-- > 0;) {
        if (kept_[i].pattern == pattern) {
            kept_.resize(i + 1);
            return &kept_[i].rows;
        }
        if (narrows(pattern, kept_[i].pattern)) {
            // the kept ones after it narrowed it another way
            kept_.resize(i + 1);
            *from = &kept_[i].rows;
            return nullptr;
        }
    }
    kept_.clear();
    return nullptr;
}

const std::vector<int>& NarrowingSearch::store(const QString& pattern, std::vector<int> rows)
{
    // A long text typed key by key keeps a result per key; the oldest go first.
    constexpr size_t kMostKept = 40;
    // Erasing moves the kept lists, so a reference from an earlier search must not be used after
    // this call.
    if (kept_.size() >= kMostKept)
        kept_.erase(kept_.begin());
    kept_.push_back({pattern, std::move(rows)});
    return kept_.back().rows;
}
