#pragma once
// The rows of a report's result held by column: whole numbers, money, days, doubles and flags as
// themselves, and each text of a column once however many rows repeat it (names, cities, terms
// repeat down a year of orders). A table holds the columns its definition declares, each of the
// kind declared; a value of another kind is refused where it is put.
#include "platform/core/money.h"
#include "reports/frame/report_columns.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace reports {

// The cells of a table by column; the table puts them, anyone reads them.
class ReportRows {
public:
    enum class Type { Int, Money, Date, Double, Bool, Text };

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
    int width() const { return int(d_->cols.size()); }

    // One column's cells.
    struct Column {
        Type type = Type::Text;
        int meta = 0;                // the metatype the values came as; 0 not yet known (whole numbers)
        std::vector<quint8> nulls;   // empty: none so far; else 0 a value, 1 QVariant(), 2 a null of `meta`
        std::vector<qint64> whole;   // Int, Bool, Money (ten-thousandths), Date (Julian day)
        std::vector<double> reals;   // Double
        std::vector<quint32> texts;  // Text: the index of its word, kNullText for a null QString
        std::vector<QString> words;  // Text: each text once
        // Text: open hash of words, each slot the word's hash above its index + 1 (0 free), so a
        // probe and a regrowth need neither the text nor its hash again
        std::vector<quint64> buckets;
        quint32 lastWord = 0xFFFFFFFFu; // Text: the word last put, tried first (runs of one text are common)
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

    // A value of another kind than its column's, or a column the table does not hold: refused
    // where it is put, so a gathering never stores what its declaration does not say.
    class Refused : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    ReportTable() = default;
    // The declared columns in their order, each holding its declared kind alone; a family takes
    // its stated members (addMembers adds those a run finds).
    explicit ReportTable(const ReportColumns& declared);
    // The members of a declared family the run finds ("Seg#": one per segment read): those from
    // the first missing up to `count`.
    void addMembers(const QString& family, int count);
    // The kind a declared column is held as.
    static Type storageOf(ReportColumn::Type type);

    // The column names, in the declaration's order.
    const QStringList& columns() const { return names_; }
    // The rows, read in place: size(), empty(), rows[i][column], a range of Row.
    ReportRows rows;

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

    // A cell of a row already added, of its column's kind (or null); refused otherwise.
    void set(int row, int column, const QVariant& value);

    using Row = ReportRows::Row;
    Row row(int r) const { return Row(&rows, r); }

    // A new row filled by name: `t.add().set("PEDIDO", pedido).set("Cliente", name);`. The columns
    // it is not given are null once it goes; a value that throws on its way in (one of another
    // kind than its declared column's, or a name the table lacks) takes the whole row back out.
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
                t_->finishRow(row_, given_);
        }

        // The cell of the named column (as the declaration spells it).
        template <class T>
        Appender& set(QLatin1StringView name, const T& v)
        {
            return setAt(t_->fieldOf(name, col_), v);
        }
        template <class T>
        Appender& set(const QString& name, const T& v)
        {
            return setAt(t_->fieldOf(name, col_), v);
        }
        template <class T, size_t N>
        Appender& set(const char (&name)[N], const T& v)
        {
            return set(QLatin1StringView(name, qsizetype(N - 1)), v);
        }

    private:
        template <class T>
        Appender& setAt(int column, const T& v)
        {
            const size_t word = size_t(column) / 64;
            if (given_.size() <= qsizetype(word))
                given_.resize(qsizetype(word) + 1, 0);
            given_[qsizetype(word)] |= quint64(1) << (column % 64);
            put(column, v);
            col_ = column + 1;
            return *this;
        }
        template <class T>
        void put(int column, const T& v)
        {
            using U = std::decay_t<T>;
            if constexpr (std::is_same_v<U, int>)
                t_->setWhole(row_, column, v, Type::Int, QMetaType::Int);
            else if constexpr (std::is_same_v<U, qint64>)
                t_->setWhole(row_, column, v, Type::Int, QMetaType::LongLong);
            else if constexpr (std::is_same_v<U, bool>)
                t_->setWhole(row_, column, v ? 1 : 0, Type::Bool, QMetaType::Bool);
            else if constexpr (std::is_same_v<U, Money>)
                t_->setWhole(row_, column, v.raw(), Type::Money, QMetaType::fromType<Money>().id());
            else if constexpr (std::is_same_v<U, QDate>)
                t_->setWhole(row_, column, v.toJulianDay(), Type::Date, QMetaType::QDate);
            else if constexpr (std::is_same_v<U, double>)
                t_->setReal(row_, column, v);
            else if constexpr (std::is_same_v<U, QString>)
                t_->setText(row_, column, v);
            else if constexpr (std::is_same_v<U, QVariant>)
                t_->set(row_, column, v);
            else if constexpr (std::is_same_v<U, QLatin1String>)
                t_->setText(row_, column, QString(v));
            else
                t_->set(row_, column, QVariant(v));
        }

        ReportTable* t_;
        int row_;
        int col_ = 0; // the column after the last set, tried first for the next name
        int unwinding_;
        QVarLengthArray<quint64, 2> given_;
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
    // The row's columns it was not given, null.
    void finishRow(int row, const QVarLengthArray<quint64, 2>& given);
    // The column of `name` as spelt, tried first at `hint` (a row's cells come in order); throws
    // Refused when the table has none.
    int fieldOf(QLatin1StringView name, int hint) const;
    int fieldOf(const QString& name, int hint) const;
    [[noreturn]] void refuse(int column, const char* kind) const;
    void addColumn(const QString& name, Type type);
    void dropLastRow();
    void setWhole(int row, int column, qint64 v, Type type, int meta);
    void setReal(int row, int column, double v);
    void setText(int row, int column, const QString& v);
    void setNull(Column& c, int row, quint8 state);
    void pick(const std::vector<int>& order); // these rows, in this order

    QStringList names_;
    // The declared families and the kind their members hold.
    std::vector<std::pair<QString, Type>> families_;
};

} // namespace reports
