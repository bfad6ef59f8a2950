#pragma once
// The rows of a report's result held by column: whole numbers, money, days, doubles and flags as
// themselves, and each text of a column once however many rows repeat it (names, cities, terms
// repeat down a year of orders). A column takes its kind from a declaration or from its first
// value; one that meets values of another kind holds every value as it came, so nothing read back
// differs from what was put in.
#include "platform/core/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace reports {

// The cells of a table by column; the table puts them, anyone reads them.
class ReportRows {
public:
    enum class Type { Unset, Int, Money, Date, Double, Bool, Text, Variant };

    // A row read in place.
    class Row {
    public:
        Row(const ReportRows* rows, int row) : s_(rows), r_(row) {}
        // const: a cell is changed through ReportTable::set, never by assigning to a read
        const QVariant value(int column) const { return s_->cell(r_, column); }
        const QVariant operator[](int column) const { return s_->cell(r_, column); }
        int index() const { return r_; }
        const ReportRows& rows() const { return *s_; }

    private:
        const ReportRows* s_;
        int r_;
    };
    class iterator {
    public:
        iterator(const ReportRows* s, int r) : s_(s), r_(r) {}
        Row operator*() const { return Row(s_, r_); }
        iterator& operator++()
        {
            ++r_;
            return *this;
        }
        bool operator==(const iterator& o) const { return r_ == o.r_; }
        bool operator!=(const iterator& o) const { return r_ != o.r_; }

    private:
        const ReportRows* s_;
        int r_;
    };

    size_t size() const { return size_t(d_->count); }
    bool empty() const { return d_->count == 0; }
    Row operator[](size_t r) const { return Row(this, int(r)); }
    Row at(size_t r) const { return Row(this, int(r)); }
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, d_->count); }
    // A cell as it was put in (an invalid QVariant past the rows or the columns).
    QVariant cell(int row, int column) const;
    // Columns holding cells (a named column may have none yet; a row may hold more).
    int width() const { return int(d_->cols.size()); }

    // One column's cells.
    struct Column {
        Type type = Type::Unset;
        int meta = 0;                // the metatype the values came as; 0 not yet known
        std::vector<quint8> nulls;   // empty: none so far; else 0 a value, 1 QVariant(), 2 a null of `meta`
        std::vector<qint64> whole;   // Int, Bool, Money (ten-thousandths), Date (Julian day)
        std::vector<double> reals;   // Double
        std::vector<quint32> texts;  // Text: the index of its word, kNullText for a null QString
        std::vector<QString> words;  // Text: each text once
        // Text: open hash of words, each slot the word's hash above its index + 1 (0 free), so a
        // probe and a regrowth need neither the text nor its hash again
        std::vector<quint64> buckets;
        quint32 lastWord = 0xFFFFFFFFu; // Text: the word last put, tried first (runs of one text are common)
        std::vector<QVariant> variants; // Variant: every cell as it came
    };
    static constexpr quint32 kNullText = 0xFFFFFFFFu;

private:
    friend class ReportTable;
    // Shared between copies until one of them changes (the pages drawn later hold a copy).
    struct Store {
        std::vector<Column> cols;
        int count = 0;
    };
    std::shared_ptr<Store> d_ = std::make_shared<Store>();
    void detach()
    {
        if (d_.use_count() > 1)
            d_ = std::make_shared<Store>(*d_);
    }
};

class ReportTable {
public:
    using Type = ReportRows::Type;

    // The column names, in order; a gathering names them before its rows (or adds some after).
    QStringList columns;
    // The rows, read in place: size(), empty(), rows[i][column], a range of Row.
    ReportRows rows;

    // The kind of a column before its rows come; the column is added when it is missing.
    void declare(const QString& name, Type type);
    Type type(int column) const;

    int rowCount() const { return rows.d_->count; }
    bool isEmpty() const { return rows.d_->count == 0; }
    int column(const QString& name) const;

    // A cell as it was put in (an invalid QVariant past the rows or the columns).
    QVariant cell(int row, int column) const;
    QVariant value(int row, const QString& name) const;
    bool isNull(int row, int column) const;
    // Read without building the cell: a Money cell as it is, another as Money::fromVariant.
    Money money(int row, int column) const;
    QDate date(int row, int column) const;    // as QVariant::toDate
    QString text(int row, int column) const;  // as QVariant::toString

    void set(int row, int column, const QVariant& value);

    using Row = ReportRows::Row;
    Row row(int r) const { return Row(&rows, r); }

    void append(const QVariantList& row);
    // A copy of another table's row, cell by cell.
    void append(const Row& row);

    // A new row filled column by column without a list: `t.add() << pedido << date << name;`.
    // The columns it is not given are null once it goes; a value that throws on its way in
    // takes the whole row back out, as a list that was never appended.
    class Appender {
    public:
        Appender(ReportTable* t, int row) : t_(t), row_(row), unwinding_(std::uncaught_exceptions()) {}
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;
        ~Appender()
        {
            if (std::uncaught_exceptions() > unwinding_)
                t_->dropLastRow();
            else
                t_->finishRow(row_, col_);
        }

        template <class T>
        Appender& operator<<(const T& v)
        {
            using U = std::decay_t<T>;
            if constexpr (std::is_same_v<U, int>)
                t_->setWhole(row_, col_++, v, Type::Int, QMetaType::Int);
            else if constexpr (std::is_same_v<U, qint64>)
                t_->setWhole(row_, col_++, v, Type::Int, QMetaType::LongLong);
            else if constexpr (std::is_same_v<U, bool>)
                t_->setWhole(row_, col_++, v ? 1 : 0, Type::Bool, QMetaType::Bool);
            else if constexpr (std::is_same_v<U, Money>)
                t_->setWhole(row_, col_++, v.raw(), Type::Money, QMetaType::fromType<Money>().id());
            else if constexpr (std::is_same_v<U, QDate>)
                t_->setWhole(row_, col_++, v.toJulianDay(), Type::Date, QMetaType::QDate);
            else if constexpr (std::is_same_v<U, double>)
                t_->setReal(row_, col_++, v);
            else if constexpr (std::is_same_v<U, QString>)
                t_->setText(row_, col_++, v);
            else if constexpr (std::is_same_v<U, QVariant>)
                t_->set(row_, col_++, v);
            else if constexpr (std::is_same_v<U, QLatin1String>)
                t_->setText(row_, col_++, QString(v));
            else
                t_->set(row_, col_++, QVariant(v)); // as a list's element would take it
            return *this;
        }

    private:
        ReportTable* t_;
        int row_;
        int col_ = 0;
        int unwinding_;
    };
    Appender add();

    // Rows ordered by the named columns, each compared as its type (texts as text); stable.
    void sortBy(const QStringList& keys);
    // The row positions in the order sortBy would give, the rows untouched.
    std::vector<int> orderBy(const QStringList& keys) const;
    // Rows kept where `keep` holds.
    void keepOnly(const std::function<bool(const Row&)>& keep);
    Money sum(const QString& name) const;
    Money sum(const QString& name, int first, int count) const;

    // Runs of equal values of `field` in the present order.
    struct Group {
        QVariant key;
        int first = 0, count = 0;
    };
    std::vector<Group> groups(const QString& field) const;

    // Gives back the room the columns grew into while the rows came.
    void squeeze();

    using Column = ReportRows::Column;
    static constexpr quint32 kNullText = ReportRows::kNullText;

private:
    Column& columnAt(int column);
    Column& fillColumn(int column); // columnAt for the cells of a row being added
    void appendRow();
    void finishRow(int row, int from);
    void dropLastRow();
    void setWhole(int row, int column, qint64 v, Type type, int meta);
    void setReal(int row, int column, double v);
    void setText(int row, int column, const QString& v);
    void setNull(Column& c, int row, quint8 state);
    void pick(const std::vector<int>& order); // these rows, in this order
};

} // namespace reports
