#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// The texts of one column of a list held in memory, end to end in one buffer: a search over
// every row reads them in order instead of following one allocation per row.
class PackedTexts {
public:
    void clear();
    void reserve(int rows, int characters);
    void append(QStringView text);
    int size() const { return int(starts_.size()) - 1; }
    QStringView at(int row) const
    {
        return QStringView(chars_).mid(starts_[size_t(row)], starts_[size_t(row) + 1] - starts_[size_t(row)]);
    }
    QString text(int row) const { return at(row).toString(); }

private:
    QString chars_;
    std::vector<qsizetype> starts_{0};
};

// The rows a typed search shows, kept for each search text since the rows or the other
// conditions last changed: a key that lengthens the text tests only the rows the shorter text
// showed, and a Backspace takes back the rows of the shorter text without testing any. The
// texts are LIKE patterns ("%" any run, "_" any one character): every match of "X" + "Y" also
// matches "X%", so a pattern narrows any kept one that ends in "%" and that it starts with
// (less that "%").
class NarrowingSearch {
public:
    // Forgets every result: the rows were read again or reordered, or a condition other than
    // the pattern changed.
    void clear() { kept_.clear(); }

    // The rows among 0 .. count - 1 that `keep` accepts (the pattern and the list's other
    // conditions), in list order.
    template <class Keep>
    const std::vector<int>& rows(const QString& pattern, int count, Keep&& keep)
    {
        const std::vector<int>* from = nullptr;
        if (const std::vector<int>* same = reuse(pattern, &from))
            return *same;
        std::vector<int> out;
        if (from) {
            out.reserve(from->size());
            for (int i : *from)
                if (keep(i))
                    out.push_back(i);
        } else {
            out.reserve(size_t(count));
            for (int i = 0; i < count; ++i)
                if (keep(i))
                    out.push_back(i);
        }
        return store(pattern, std::move(out));
    }

    // Whether every value `pattern` matches is matched by `wider` too (as the rule above).
    static bool narrows(const QString& pattern, const QString& wider);

private:
    const std::vector<int>* reuse(const QString& pattern, const std::vector<int>** from);
    const std::vector<int>& store(const QString& pattern, std::vector<int> rows);

    struct Kept {
        QString pattern;
        std::vector<int> rows;
    };
    std::vector<Kept> kept_; // each narrows the one before
};
