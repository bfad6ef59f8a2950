#pragma once
// The texts of an amount as a person types it or a sheet holds it as text, and what every reader
// of one must make of them: "." only between groups of three, "," before the decimals; a dot
// that groups no three digits is refused, never taken for the decimal point.
#include "platform/sheet/workbook_reader.h"
#include "testsupport/test_paths.h"

#include <QList>
#include <QString>
#include <QtTest>

namespace amounttexts {

struct Case {
    const char* name;
    const char* text;
    bool ok;
    qint64 raw; // ten-thousandths
    bool negative;
};

inline const QList<Case>& cases()
{
    static const QList<Case> all{
        {"thousands point", "2.000", true, 20000000, false},
        {"thousands and a decimal", "2.000,5", true, 20005000, false},
        {"thousands and cents", "1.234,56", true, 12345600, false},
        {"two groups", "1.234.567,89", true, 12345678900, false},
        {"no grouping", "1234,56", true, 12345600, false},
        {"whole", "12", true, 120000, false},
        {"comma with no decimals", "1.234,", true, 12340000, false},
        {"negative grouped", "-1.234,5", true, -12345000, true},
        {"dot as decimals", "1234.56", false, 0, false},
        {"dot before two digits", "2.00", false, 0, false},
        {"dots out of place", "1.23.4", false, 0, false},
        {"point after a comma", "1,234.56", false, 0, false},
        {"group of zero", "0.500", false, 0, false},
    };
    return all;
}

// The cases as a field that takes only digits and the comma can still hold them wrong, besides
// the table's own: for the tests that type into every figure field.
inline const QList<Case>& typedCases()
{
    static const QList<Case> all = [] {
        QList<Case> c = cases();
        c << Case{"two commas", "1,2,3", false, 0, false} << Case{"commas together", "10,,5", false, 0, false};
        return c;
    }();
    return all;
}

// The columns text, ok and raw, one row a case; `negatives` false leaves out the negative
// ones (for a reader that refuses any negative amount on its own).
inline void addRows(bool negatives = true)
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");
    for (const Case& c : cases())
        if (negatives || !c.negative)
            QTest::newRow(c.name) << QString::fromLatin1(c.text) << c.ok << c.raw;
}

// The sheet's own cells: the cases above as text cells and number cells, which are their
// number whatever the text rule (testsupport/fixtures/amounts/make_amount_sheet.py).
inline const QList<Case>& sheetCases()
{
    static const QList<Case> all = [] {
        QList<Case> c = cases();
        c << Case{"number with a decimal", "2000.5", true, 20005000, false}
          << Case{"whole number", "2000", true, 20000000, false}
          << Case{"number with cents", "1234.56", true, 12345600, false};
        return c;
    }();
    return all;
}

// The column case (QString, the name of a row of the committed workbook), ok and raw.
inline void addSheetRows(bool negatives = true)
{
    QTest::addColumn<QString>("cellCase");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");
    for (const Case& c : sheetCases())
        if (negatives || !c.negative)
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << c.ok << c.raw;
}

// The text the imports get from the committed workbook's cell of the case.
inline QString sheetCell(const QString& name)
{
    static const sheet::SheetGrid grid = sheet::readWorkbook(kqtest::sourcePath(QStringLiteral("testsupport/fixtures/amounts/amounts.xlsx")));
    for (int r = 1; r < grid.rowCount(); ++r)
        if (grid.cell(r, 1) == name)
            return grid.cell(r, 0);
    qFatal("no amount case %s in the workbook", qPrintable(name));
    return {};
}

// For a reader of several amount cells of a row: the columns field (the caller's number of the
// cell), cell (the workbook's text of the case), ok and raw ...
inline void addFieldColumns()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");
}

// ... and the sheet's cases of one field, named "<fieldName>: <case>", then an empty cell, which
// is the reader's own value for the field (`emptyRaw`), never a refusal.
inline void addFieldRows(int field, const char* fieldName, qint64 emptyRaw, bool negatives = true)
{
    for (const Case& c : sheetCases())
        if (negatives || !c.negative)
            QTest::addRow("%s: %s", fieldName, c.name) << field << sheetCell(QString::fromLatin1(c.name)) << c.ok << c.raw;
    QTest::addRow("%s: empty cell", fieldName) << field << QString() << true << emptyRaw;
}

// The current row of those columns.
struct FieldCase {
    int field;
    QString cell;
    bool ok;
    qint64 raw;
};
inline FieldCase fetchField()
{
    QFETCH(int, field);
    QFETCH(QString, cell);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);
    return {field, cell, ok, raw};
}

} // namespace amounttexts
