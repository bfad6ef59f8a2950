// Workbook reading: the cell texts of the fixtures made by fixtures/sheet/make_fixtures.py,
// the used range, and the files the reader must refuse.
#include "testsupport/test_paths.h"
#include "platform/sheet/cell_text.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using sheet::SheetError;
using Kind = SheetError::Kind;

Q_DECLARE_METATYPE(SheetError::Kind)
Q_DECLARE_METATYPE(sheet::cell_text::FormatKind)

namespace {

QString fixture(const QString& name)
{
    return kqtest::sourcePath(QStringLiteral("platform/tests/fixtures/sheet/") + name);
}

QByteArray fixtureBytes(const QString& name)
{
    QFile f(fixture(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return f.readAll();
}

// Cell of the first sheet by its spreadsheet name ("B2").
struct Ref {
    int row, column;
};
Ref at(const char* name)
{
    return {QByteArray(name + 1).toInt() - 1, name[0] - 'A'};
}

} // namespace

class TestSheet : public QObject {
    Q_OBJECT

private slots:
    void readsCellTexts_data();
    void readsCellTexts();
    void usedRangeEndsAtLastValue_data();
    void usedRangeEndsAtLastValue();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void classifiesFormatCodes_data();
    void classifiesFormatCodes();

private:
    QTemporaryDir tmp_;
};

void TestSheet::readsCellTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    // The same first sheet in both formats (GRID in make_fixtures.py).
    const struct {
        const char* cell;
        const char* what;
        const char* text;
    } grid[] = {
        {"A1", "title", "Código"},
        {"A2", "whole number", "12345"},
        {"B2", "shared string in two runs", "Ação & Cia"},
        {"C2", "decimal comma", "3,5"},
        {"D2", "built-in date format", "05/03/2024"},
        {"E2", "formula, cached number", "7"},
        {"A3", "text of digits keeps its zeros", "00123"},
        {"B3", "absent cell", ""},
        {"C3", "15 significant digits", "0,3"},
        {"D3", "date and time format", "05/03/2024 18:00:00"},
        {"E3", "formula, cached text", "ab"},
        {"A4", "negative, no thousands separator", "-1234567,25"},
        {"B4", "boolean", "1"},
        {"C4", "error value", "#DIV/0!"},
        {"D4", "time format", "12:00:00"},
        {"E4", "formula never calculated", ""},
        {"A5", "large number without exponent", "100000000000000000000"},
        {"B5", "small number without exponent", "0,0000001"},
        {"C5", "styled blank", ""},
        {"D5", "locale-tagged date format", "05/03/2024"},
        {"E5", "negative zero", "0"},
        {"A6", "percent format keeps the value", "0,15"},
        {"B6", "quoted text with a d is no date", "42"},
        {"C6", "colour with a d is no date", "1234,5"},
        {"D6", "month and year format", "01/03/2024"},
        {"E6", "minutes and seconds", "00:05:00"},
        {"A7", "trailing blank kept", "Ramal "},
        {"B7", "text", "inline"},
        {"C7", "formula with a date format", "05/03/2024"},
        {"D7", "empty text", ""},
        {"F8", "styled blank outside the range", ""},
        {"A9", "after an empty row", "fim"},
        {"B9", "cell without a reference", "2"},
    };
    for (const char* file : {"cells.xlsx", "cells.xls"}) {
        for (const auto& g : grid) {
            const Ref r = at(g.cell);
            QTest::addRow("%s %s %s", file, g.cell, g.what)
                << QString::fromLatin1(file) << r.row << r.column << QString::fromUtf8(g.text);
        }
        QTest::addRow("%s far outside", file) << QString::fromLatin1(file) << 99 << 25 << QString();
        QTest::addRow("%s negative", file) << QString::fromLatin1(file) << -1 << 0 << QString();
    }
    QTest::newRow("cells.xlsx inline string in runs") << "cells.xlsx" << 6 << 1 << "inline";

    QTest::newRow("date1904 day 0") << "date1904.xlsx" << 0 << 0 << "01/01/1904";
    QTest::newRow("date1904 later day") << "date1904.xlsx" << 0 << 1 << "05/03/2024";

    QTest::newRow("openpyxl text") << "openpyxl.xlsx" << 0 << 0 << "Código";
    QTest::newRow("openpyxl number") << "openpyxl.xlsx" << 0 << 1 << "12345";
    QTest::newRow("openpyxl decimal") << "openpyxl.xlsx" << 0 << 2 << "3,5";
    QTest::newRow("openpyxl date") << "openpyxl.xlsx" << 0 << 3 << "05/03/2024";
    QTest::newRow("openpyxl date and time") << "openpyxl.xlsx" << 0 << 4 << "05/03/2024 18:00:00";
    QTest::newRow("openpyxl trailing blank") << "openpyxl.xlsx" << 1 << 0 << "Ramal ";
    QTest::newRow("openpyxl formula without result") << "openpyxl.xlsx" << 1 << 1 << "";
    QTest::newRow("openpyxl digits as text") << "openpyxl.xlsx" << 1 << 2 << "00123";
    QTest::newRow("openpyxl dd/mm/yyyy") << "openpyxl.xlsx" << 1 << 3 << "05/03/2024";
}

void TestSheet::readsCellTexts()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const sheet::SheetGrid grid = sheet::readWorkbook(fixture(file));
    QCOMPARE(grid.cell(row, column), expected);
    if (row >= 0 && row < grid.rowCount() && column < grid.columnCount())
        QCOMPARE(grid.row(row).value(column), expected);
}

void TestSheet::usedRangeEndsAtLastValue_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // F8 holds only a format; the second sheet's Z100 is never read.
    QTest::newRow("xlsx") << "cells.xlsx" << 9 << 5;
    QTest::newRow("xls") << "cells.xls" << 9 << 5;
    QTest::newRow("openpyxl") << "openpyxl.xlsx" << 2 << 5;
    QTest::newRow("1904") << "date1904.xlsx" << 1 << 2;
}

void TestSheet::usedRangeEndsAtLastValue()
{
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(int, columns);
    const sheet::SheetGrid grid = sheet::readWorkbook(fixture(file));
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.columnCount(), columns);
    QCOMPARE(grid.row(0).size(), columns);
}

void TestSheet::refusesBadFiles_data()
{
    QVERIFY(tmp_.isValid());
    QTest::addColumn<QString>("path");
    QTest::addColumn<SheetError::Kind>("kind");

    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(tmp_.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
        return f.fileName();
    };
    const QByteArray xlsx = fixtureBytes(QStringLiteral("cells.xlsx"));
    const QByteArray xls = fixtureBytes(QStringLiteral("cells.xls"));

    // One flipped byte inside the compressed sheet part: inflating or the CRC must catch it.
    QByteArray flipped = xlsx;
    const QByteArray part = "xl/worksheets/sheet2.xml";
    qsizetype header = -1;
    for (qsizetype pos = flipped.indexOf("PK\x03\x04"); pos >= 0;
         pos = flipped.indexOf("PK\x03\x04", pos + 4))
        if (flipped.mid(pos + 30, part.size()) == part)
            header = pos;
    QVERIFY(header >= 0);
    const int nameLen = uchar(flipped[header + 26]) | uchar(flipped[header + 27]) << 8;
    const int extraLen = uchar(flipped[header + 28]) | uchar(flipped[header + 29]) << 8;
    flipped[header + 30 + nameLen + extraLen + 40] ^= 0x5A;

    QTest::newRow("missing file") << tmp_.filePath("nao_existe.xlsx") << Kind::CannotOpen;
    QTest::newRow("text named .xlsx")
        << write("texto.xlsx", "Código;Nome\n1;Ação\n") << Kind::NotWorkbook;
    QTest::newRow("empty file") << write("vazio.xls", {}) << Kind::NotWorkbook;
    QTest::newRow("compound file without a workbook")
        << fixture("refuse_compound.xls") << Kind::NotWorkbook;
    QTest::newRow("zip without a workbook") << fixture("refuse_plain.zip.xlsx") << Kind::NotWorkbook;
    QTest::newRow("xlsx cut in half") << write("metade.xlsx", xlsx.left(xlsx.size() / 2))
                                      << Kind::Damaged;
    QTest::newRow("xls cut in half") << write("metade.xls", xls.left(xls.size() / 2))
                                     << Kind::Damaged;
    QTest::newRow("xlsx with a flipped byte") << write("alterado.xlsx", flipped) << Kind::Damaged;
    QTest::newRow("part declaring 2 GB") << fixture("refuse_declared_huge.xlsx") << Kind::TooLarge;
    QTest::newRow("part beyond deflate's ratio") << fixture("refuse_ratio.xlsx") << Kind::Damaged;
    QTest::newRow("xls declaring 16 million cells")
        << fixture("refuse_dimension.xls") << Kind::TooLarge;
    QTest::newRow("value past row 200000") << fixture("refuse_rows.xlsx") << Kind::TooLarge;
    QTest::newRow("sheet outside the package") << fixture("refuse_outside.xlsx") << Kind::Damaged;
    QTest::newRow("entities in a DTD") << fixture("refuse_dtd.xlsx") << Kind::Damaged;
}

void TestSheet::refusesBadFiles()
{
    QFETCH(QString, path);
    QFETCH(SheetError::Kind, kind);
    try {
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        QFAIL(qPrintable(QStringLiteral("read %1 rows").arg(grid.rowCount())));
    } catch (const SheetError& e) {
        QCOMPARE(e.kind(), kind);
        QCOMPARE(e.message(), SheetError::messageFor(kind, path));
        QVERIFY(e.message().contains(QFileInfo(path).fileName()));
    }
}

void TestSheet::classifiesFormatCodes_data()
{
    using sheet::cell_text::FormatKind;
    QTest::addColumn<QString>("code");
    QTest::addColumn<FormatKind>("kind");
    QTest::newRow("general") << "General" << FormatKind::Number;
    QTest::newRow("scientific") << "0.00E+00" << FormatKind::Number;
    QTest::newRow("escaped d") << "0\\d" << FormatKind::Number;
    QTest::newRow("condition") << "[>=100]0;0.00" << FormatKind::Number;
    QTest::newRow("date in second section only") << "0;dd/mm/yyyy" << FormatKind::Number;
    QTest::newRow("month alone") << "mmmm" << FormatKind::Date;
    QTest::newRow("elapsed hours") << "[h]:mm" << FormatKind::Time;
    QTest::newRow("elapsed minutes") << "[mm]" << FormatKind::Time;
    QTest::newRow("am/pm") << "h AM/PM" << FormatKind::Time;
    QTest::newRow("date then time") << "d/m/yyyy h:mm AM/PM" << FormatKind::DateTime;
}

void TestSheet::classifiesFormatCodes()
{
    using sheet::cell_text::FormatKind;
    QFETCH(QString, code);
    QFETCH(FormatKind, kind);
    QCOMPARE(sheet::cell_text::classifyFormat(code), kind);
}

KQ_REGISTER_TEST(TestSheet, "test_sheet");
#include "test_sheet.moc"
