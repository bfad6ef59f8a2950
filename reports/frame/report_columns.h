#pragma once
// The columns of a report's result, declared once in its definition: the table's storage, the
// template's fields, the workbook's cells and any grid take their type, format and total from here.
#include <QList>
#include <QString>
#include <initializer_list>

namespace reports {

// A column of a result, declared once in the definition: the workbook's cells, any grid and the
// template's fields take their caption, type, format and total from it.
struct ReportColumn {
    // How its values are held and shown: Decimal is an exact number of four places, Real one in
    // double precision (a share worked out in floating point), DayText a text that is a day where it
    // reads as one ("20/12/2025", or "IMEDIATO" as a clerk typed it).
    enum class Type { Text, Int, Money, Decimal, Real, Date, DayText, Flag };
    // A ratio's total is recomputed from the sums of its two columns, never a mean of the rows'.
    enum class Total { None, Sum, Count, Ratio };
    QString name;    // the row field; one ending in "#" names a numbered family ("P#": P1, P2, ...)
    int members = 0; // a family's members, P1 to Pmembers; 0: as many as the run adds
    QString caption; // the grid's and the workbook's title
    Type type = Type::Text;
    // The display format in the templates' picture syntax ("#,##0.00", "0", "dd/mm/yyyy"); empty:
    // the value as it prints.
    QString format;
    // The workbook's number format code where it differs from `format` ("\"R$ \"#,##0.00", "dd mm yyyy").
    QString sheetFormat;
    // The format its totals print with in the templates where it differs from `format`.
    QString totalFormat;
    bool group = false; // a key the report groups by
    Total total = Total::None;
    QString numerator, denominator; // Ratio: the two summed columns
    int ratioScale = 100;           // Ratio: 100 for a percentage
    int align = 0;                  // a grid's Qt::Alignment; 0: numbers right, the rest left
    // A code (a customer's, a company's): held and sorted as a whole number, its text in the workbook.
    bool code = false;

    static ReportColumn text(const char* name, const char* caption = "")
    {
        ReportColumn c;
        c.name = QLatin1String(name);
        c.caption = QString::fromUtf8(caption);
        return c;
    }
    static ReportColumn integer(const char* name, const char* caption = "", const char* format = "0")
    {
        ReportColumn c = text(name, caption);
        c.type = Type::Int;
        c.format = QLatin1String(format);
        return c;
    }
    static ReportColumn money(const char* name, const char* caption = "", const char* format = "#,##0.00")
    {
        ReportColumn c = text(name, caption);
        c.type = Type::Money;
        c.format = QLatin1String(format);
        return c;
    }
    static ReportColumn decimal(const char* name, const char* caption = "", const char* format = "#,##0.00")
    {
        ReportColumn c = money(name, caption, format);
        c.type = Type::Decimal;
        return c;
    }
    static ReportColumn real(const char* name, const char* caption = "", const char* format = "#,##0.00")
    {
        ReportColumn c = money(name, caption, format);
        c.type = Type::Real;
        return c;
    }
    // A text a clerk typed for a day: a day cell in the workbook where it reads as one.
    static ReportColumn dayText(const char* name, const char* caption = "", const char* format = "dd/mm/yyyy")
    {
        ReportColumn c = text(name, caption);
        c.type = Type::DayText;
        c.format = QLatin1String(format);
        return c;
    }
    static ReportColumn flag(const char* name, const char* caption = "")
    {
        ReportColumn c = text(name, caption);
        c.type = Type::Flag;
        return c;
    }
    static ReportColumn date(const char* name, const char* caption = "", const char* format = "dd/mm/yyyy")
    {
        ReportColumn c = text(name, caption);
        c.type = Type::Date;
        c.format = QLatin1String(format);
        return c;
    }
    // A percentage (or other ratio) whose total is numerator's sum over denominator's.
    static ReportColumn ratio(const char* name, const char* caption, const char* format, const char* numerator,
                              const char* denominator, int scale = 100)
    {
        ReportColumn c = decimal(name, caption, format);
        c.total = Total::Ratio;
        c.numerator = QLatin1String(numerator);
        c.denominator = QLatin1String(denominator);
        c.ratioScale = scale;
        return c;
    }
    ReportColumn summed() const
    {
        ReportColumn c = *this;
        c.total = Total::Sum;
        return c;
    }
    ReportColumn counted() const
    {
        ReportColumn c = *this;
        c.total = Total::Count;
        return c;
    }
    ReportColumn grouped() const
    {
        ReportColumn c = *this;
        c.group = true;
        return c;
    }
    ReportColumn aligned(int alignment) const
    {
        ReportColumn c = *this;
        c.align = alignment;
        return c;
    }
    ReportColumn inSheet(const QString& code) const
    {
        ReportColumn c = *this;
        c.sheetFormat = code;
        return c;
    }
    ReportColumn asCode() const
    {
        ReportColumn c = *this;
        c.code = true;
        return c;
    }
    ReportColumn totalIn(const QString& code) const
    {
        ReportColumn c = *this;
        c.totalFormat = code;
        return c;
    }
    // A family of n members ("P#" numbered(12): P1 to P12).
    ReportColumn numbered(int n) const
    {
        ReportColumn c = *this;
        c.members = n;
        return c;
    }
    bool numeric() const
    {
        return type == Type::Int || type == Type::Money || type == Type::Decimal || type == Type::Real;
    }
    bool family() const { return name.endsWith(u'#'); }
    // The field of member k of a family (1-based).
    QString member(int k) const { return name.chopped(1) + QString::number(k); }
    // True for `field` itself or a member of its numbered family.
    bool names(const QString& field) const;
};

// The declared columns of a definition, found by field: as spelt first, then without regard to
// case, as the templates and the engine's datasets find fields.
struct ReportColumns {
    QList<ReportColumn> list;
    ReportColumns() = default;
    ReportColumns(std::initializer_list<ReportColumn> l) : list(l) {}
    ReportColumns& operator<<(const ReportColumn& c)
    {
        list << c;
        return *this;
    }
    // The column of `field`; null when none is declared.
    const ReportColumn* find(const QString& field) const;
    bool isEmpty() const { return list.isEmpty(); }
};

} // namespace reports
