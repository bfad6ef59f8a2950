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
#include <sys/resource.h>

using sheet::SheetError;
using Kind = SheetError::Kind;

// The data tables below have columns of these two enums, and QTest stores and fetches column
// values by their Qt metatype.
Q_DECLARE_METATYPE(SheetError::Kind)
Q_DECLARE_METATYPE(sheet::cell_text::FormatKind)

namespace {

QString sheetFixture(const QString& name)
{
    return kqtest::sourcePath(QStringLiteral("platform/tests/fixtures/sheet/") + name);
}

// A missing fixture ends the run here. An empty array returned instead would be cut or altered by
// the refusal tests, which would then be checking an empty file.
QByteArray fixtureBytes(const QString& name)
{
    QFile f(sheetFixture(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s missing", qPrintable(name));
    return f.readAll();
}

// Cell of the first sheet by its spreadsheet name ("B2").
struct Ref {
    int row, column;
};
// Takes one capital column letter followed by a row number from 1, and gives both indexes from 0:
// "B2" becomes row 2 - 1 = 1 and column 'B' - 'A' = 1. A two-letter column such as "AA1" does not
// fit: "A1" is no number, so the row would come out as -1.
Ref at(const char* name)
{
    return {QByteArray(name + 1).toInt() - 1, name[0] - 'A'};
}

// The process's highest resident size so far, which Linux gives in kilobytes. It never falls, so
// the difference of two calls tells how far the work between them pushed the peak up, not how much
// memory is in use.
long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString repeated(const char* piece, int times)
{
    // Decoding comes before repeating, so the length counts characters and not UTF-8 bytes: "Ação
    // " 4000 times is 20000 characters.
    return QString::fromUtf8(piece).repeated(times);
}

} // namespace

// QTest runs the private slots in the order declared, and calls a slot with the _data suffix first
// to fill the rows of its namesake. A class with Q_OBJECT inside a .cpp needs its moc output
// included after it, hence the last line of the file.
class TestSheet : public QObject {
    Q_OBJECT

private slots:
    void readsCellTexts_data();
    void readsCellTexts();
    void marksLogicalValues_data();
    void marksLogicalValues();
    void usedRangeEndsAtLastValue_data();
    void usedRangeEndsAtLastValue();
    void readsBothFormatsAlike_data();
    void readsBothFormatsAlike();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void refusesForgedXls_data();
    void refusesForgedXls();
    void classifiesFormatCodes_data();
    void classifiesFormatCodes();

private:
    // Holds the cut and altered files the refusal tests write. It lives as long as the test
    // object, so paths stored in a data table still exist when their rows run.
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
    // Both formats go through the same table, so a new entry must be put in both fixtures. The
    // file name is part of the row name to tell the two apart in a failure.
    for (const char* file : {"cells.xlsx", "cells.xls"}) {
        for (const auto& g : grid) {
            const Ref r = at(g.cell);
            QTest::addRow("%s %s %s", file, g.cell, g.what)
                << QString::fromLatin1(file) << r.row << r.column << QString::fromUtf8(g.text);
        }
        // Row 99, column 25 is Z100, far beyond the 9 by 5 used range. The grid must answer with
        // an empty text, and not with what the second sheet has there.
        QTest::addRow("%s far outside", file) << QString::fromLatin1(file) << 99 << 25 << QString();
        // A negative row also reads as empty, so callers may ask for the cell before the first one
        // without a check of their own.
        QTest::addRow("%s negative", file) << QString::fromLatin1(file) << -1 << 0 << QString();
    }
    QTest::newRow("cells.xlsx inline string in runs") << "cells.xlsx" << 6 << 1 << "inline";

    // In the 1904 date system day 0 is 1 January 1904. The same serial number means a date 1462
    // days earlier in the 1900 system, so a reader that ignored the workbook's setting would miss
    // both rows by four years and a day.
    QTest::newRow("date1904 day 0") << "date1904.xlsx" << 0 << 0 << "01/01/1904";
    QTest::newRow("date1904 later day") << "date1904.xlsx" << 0 << 1 << "05/03/2024";

    QTest::newRow("openpyxl text") << "openpyxl.xlsx" << 0 << 0 << "Código";
    QTest::newRow("openpyxl number") << "openpyxl.xlsx" << 0 << 1 << "12345";
    QTest::newRow("openpyxl decimal") << "openpyxl.xlsx" << 0 << 2 << "3,5";
    QTest::newRow("openpyxl date") << "openpyxl.xlsx" << 0 << 3 << "05/03/2024";
    QTest::newRow("openpyxl date and time") << "openpyxl.xlsx" << 0 << 4 << "05/03/2024 18:00:00";
    QTest::newRow("openpyxl trailing blank") << "openpyxl.xlsx" << 1 << 0 << "Ramal ";
    // openpyxl stores a formula without a computed result, so there is no cached value to show and
    // the text is empty.
    QTest::newRow("openpyxl formula without result") << "openpyxl.xlsx" << 1 << 1 << "";
    // The cell type decides, not the look of the content: digits stored as text keep their leading
    // zeros, where a number would read "123".
    QTest::newRow("openpyxl digits as text") << "openpyxl.xlsx" << 1 << 2 << "00123";
    QTest::newRow("openpyxl dd/mm/yyyy") << "openpyxl.xlsx" << 1 << 3 << "05/03/2024";

    // What a few bytes of DIMENSION records declare is never laid out.
    QTest::newRow("xls declaring 16 million cells") << "huge_dimension.xls" << 0 << 0 << "um";
    QTest::newRow("forged base reads") << "forged_base.xls" << 0 << 1 << "dois";
    QTest::newRow("forged base RK") << "forged_base.xls" << 1 << 0 << "5";
    QTest::newRow("SST rich text and phonetic runs skipped") << "forged_sst_runs.xls" << 0 << 0 << "Texto rico";
    // BIFF8 keeps a run of characters in 8 bits when all their high bytes are zero. The euro sign
    // is U+20AC and needs 16, so the width changes in the middle of this one string and must be
    // taken anew at the CONTINUE record.
    QTest::newRow("SST string going on wide in a CONTINUE") << "forged_sst_runs.xls" << 0 << 1 << "abcde€uro";
    QTest::newRow("SST string after the CONTINUE") << "forged_sst_runs.xls" << 0 << 2 << "fim";
    // Before BIFF8 the texts are single bytes in the workbook's code page. The ç and the ã come
    // out right only if that code page is applied.
    QTest::newRow("Excel 5 text in its code page") << "forged_biff5.xls" << 0 << 0 << "Ação";
    QTest::newRow("Excel 5 number") << "forged_biff5.xls" << 0 << 1 << "2,5";
    // Out of column order, C1 twice: the later value counts.
    QTest::newRow("unordered A1") << "unordered.xlsx" << 0 << 0 << "dois";
    QTest::newRow("unordered B1") << "unordered.xlsx" << 0 << 1 << "2";
    QTest::newRow("unordered C1 later value") << "unordered.xlsx" << 0 << 2 << "3";
}

// A logical cell reads "1" or "0" like a number, and the grid says which it was.
void TestSheet::marksLogicalValues_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("boolean");
    for (const char* file : {"cells.xlsx", "cells.xls"}) {
        // Row 3, column 1 is B4, the logical cell of the grid in readsCellTexts_data.
        QTest::addRow("%s boolean", file) << QString::fromLatin1(file) << 3 << 1 << true;
        QTest::addRow("%s whole number", file) << QString::fromLatin1(file) << 1 << 0 << false;
        QTest::addRow("%s formula, cached number", file) << QString::fromLatin1(file) << 1 << 4 << false;
        QTest::addRow("%s text", file) << QString::fromLatin1(file) << 0 << 0 << false;
        // Asking about a cell that does not exist is allowed and gives false.
        QTest::addRow("%s absent", file) << QString::fromLatin1(file) << 2 << 1 << false;
    }
}

void TestSheet::marksLogicalValues()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, boolean);
    const sheet::SheetGrid grid = sheet::readWorkbook(sheetFixture(file));
    QCOMPARE(grid.isBoolean(row, column), boolean);
}

void TestSheet::readsCellTexts()
{
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const sheet::SheetGrid grid = sheet::readWorkbook(sheetFixture(file));
    QCOMPARE(grid.cell(row, column), expected);
    // cell() takes any position, while row() is asked only for rows the grid has. F8, for example,
    // is row 7 and column 5, and is skipped here because the column count is 5. The column has no
    // lower check, so the tables must not hold a negative one.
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
    // Nine rows because the last value is in row 9, although row 8 has none, and five columns
    // because no value lies past E.
    QTest::newRow("xls") << "cells.xls" << 9 << 5;
    QTest::newRow("openpyxl") << "openpyxl.xlsx" << 2 << 5;
    QTest::newRow("1904") << "date1904.xlsx" << 1 << 2;
    // The size comes from the values found, not from the DIMENSION records: a single text in A1
    // makes a 1 by 1 range.
    QTest::newRow("declared dimensions") << "huge_dimension.xls" << 1 << 1;
    // C1 is given twice but counts as one column.
    QTest::newRow("unordered") << "unordered.xlsx" << 1 << 3;
}

void TestSheet::usedRangeEndsAtLastValue()
{
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(int, columns);
    const sheet::SheetGrid grid = sheet::readWorkbook(sheetFixture(file));
    QCOMPARE(grid.rowCount(), rows);
    QCOMPARE(grid.columnCount(), columns);
    // A row is as long as the used range is wide, with empty texts where it has no value, so
    // callers can index any column of it.
    QCOMPARE(grid.row(0).size(), columns);
}

// A BIFF record holds at most 8224 bytes, so the texts of 20000, 10000 and 9000 characters cannot
// fit in one and force the reader across CONTINUE records.
void TestSheet::readsBothFormatsAlike_data()
{
    QTest::addColumn<QString>("name");
    // Comparing the two files with each other would miss a mistake common to both readers, so
    // these texts pin the real values. B6, 10/01/1900, lies before the 29 February 1900 that
    // spreadsheets count but the calendar lacks: a day offset that suits 2024 would read it one
    // day off.
    QTest::addColumn<QStringList>("expected");   // "B2=text" for some of the cells

    // pair_cells in make_fixtures.py: xlwt writes the .xls (long texts across CONTINUE
    // records, RK and MULRK numbers), openpyxl the .xlsx.
    QTest::newRow("1900 dates") << "pair"
        << QStringList{"A1=Texto", "B1=Número", "A2=", "B2=42", "C2=05/03/2024", "D2=84",
                       "A3=" + repeated("Ação ", 4000), "B3=3,25", "C3=05/03/2024 18:30:00",
                       "D3=" + repeated("ab", 5000), "A4=" + repeated("€uro ", 1800), "B4=1,1",
                       "C4=12:00:00", "D4=#DIV/0!", "A5=Ação São João", "B5=1", "C5=2", "D5=3",
                       "E5=4", "A6=-7", "B6=10/01/1900", "D6=1"};
    QTest::newRow("1904 dates") << "pair1904"
        << QStringList{"A1=01/01/1904", "B1=05/03/2024 18:30:00"};
}

void TestSheet::readsBothFormatsAlike()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    const sheet::SheetGrid xls = sheet::readWorkbook(sheetFixture(name + QStringLiteral(".xls")));
    const sheet::SheetGrid xlsx = sheet::readWorkbook(sheetFixture(name + QStringLiteral(".xlsx")));
    // The sizes are compared first because a failed QCOMPARE leaves the function. The loops below
    // can then use the .xls bounds for both grids.
    QCOMPARE(xls.rowCount(), xlsx.rowCount());
    QCOMPARE(xls.columnCount(), xlsx.columnCount());
    for (int r = 0; r < xls.rowCount(); ++r)
        for (int c = 0; c < xls.columnCount(); ++c)
            QVERIFY2(xls.cell(r, c) == xlsx.cell(r, c),
                     qPrintable(QStringLiteral("row %1 column %2: \"%3\" / \"%4\"")
                                    .arg(r + 1).arg(c + 1).arg(xls.cell(r, c).left(40),
                                                               xlsx.cell(r, c).left(40))));
    for (const QString& e : expected) {
        // The first equals sign ends the cell name, so the text after it may contain others. "A2="
        // splits into A2 and an empty text, which means the cell must read as empty.
        const qsizetype eq = e.indexOf(u'=');
        const Ref ref = at(e.left(eq).toLatin1().constData());
        QCOMPARE(xls.cell(ref.row, ref.column), e.mid(eq + 1));
    }
}

void TestSheet::refusesBadFiles_data()
{
    // The rows below write files while the table is being built, so the folder has to be usable
    // before the first of them.
    QVERIFY(tmp_.isValid());
    QTest::addColumn<QString>("path");
    QTest::addColumn<SheetError::Kind>("kind");

    // Returns the path of the finished file. The bytes reach the disk when f is destroyed at the
    // return, before any row runs. A short write stops the run, since the file would no longer be
    // the case its row names.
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
    // Walks the zip's local file headers, whose fixed part is 30 bytes with the entry name right
    // after it. Comparing the name also passes over a signature that turns up by chance in
    // compressed data.
    for (qsizetype pos = flipped.indexOf("PK\x03\x04"); pos >= 0;
         pos = flipped.indexOf("PK\x03\x04", pos + 4))
        if (flipped.mid(pos + 30, part.size()) == part)
            header = pos;
    QVERIFY(header >= 0);
    // Zip lengths are two bytes, low byte first. The uchar casts keep a byte above 127 from
    // turning negative and spoiling the sum. "xl/worksheets/sheet2.xml" has 24 characters, stored
    // as 24 and 0.
    const int nameLen = uchar(flipped[header + 26]) | uchar(flipped[header + 27]) << 8;
    const int extraLen = uchar(flipped[header + 28]) | uchar(flipped[header + 29]) << 8;
    // The data starts after the header, the name and the extra field: with a 24-byte name and no
    // extra field that is header + 54, and the byte changed is header + 94. XOR with a value other
    // than zero is sure to change it.
    flipped[header + 30 + nameLen + extraLen + 40] ^= 0x5A;

    // The file is never created, which sets CannotOpen apart from the kinds given to files that
    // open but cannot be used.
    QTest::newRow("missing file") << tmp_.filePath("nao_existe.xlsx") << Kind::CannotOpen;
    QTest::newRow("text named .xlsx")
        << write("texto.xlsx", "Código;Nome\n1;Ação\n") << Kind::NotWorkbook;
    QTest::newRow("empty file") << write("vazio.xls", {}) << Kind::NotWorkbook;
    QTest::newRow("compound file without a workbook")
        << sheetFixture("refuse_compound.xls") << Kind::NotWorkbook;
    QTest::newRow("zip without a workbook") << sheetFixture("refuse_plain.zip.xlsx") << Kind::NotWorkbook;
    // The first half still begins like a zip, so the file counts as a broken workbook and not as
    // something else. The zip's directory, kept at the end, is lost.
    QTest::newRow("xlsx cut in half") << write("metade.xlsx", xlsx.left(xlsx.size() / 2))
                                      << Kind::Damaged;
    QTest::newRow("xls cut in half") << write("metade.xls", xls.left(xls.size() / 2))
                                     << Kind::Damaged;
    QTest::newRow("xlsx with a flipped byte") << write("alterado.xlsx", flipped) << Kind::Damaged;
    QTest::newRow("part declaring 2 GB") << sheetFixture("refuse_declared_huge.xlsx") << Kind::TooLarge;
    // Deflate cannot shrink data much beyond 1000 to 1. A declared size above that cannot be true
    // for the compressed bytes present, so the answer is Damaged and not TooLarge.
    QTest::newRow("part beyond deflate's ratio") << sheetFixture("refuse_ratio.xlsx") << Kind::Damaged;
    QTest::newRow("used range past 10 million cells") << sheetFixture("refuse_cells.xlsx") << Kind::TooLarge;
    QTest::newRow("external entity") << sheetFixture("refuse_external_entity.xlsx") << Kind::Damaged;
    QTest::newRow("value past row 200000") << sheetFixture("refuse_rows.xlsx") << Kind::TooLarge;
    QTest::newRow("sheet outside the package") << sheetFixture("refuse_outside.xlsx") << Kind::Damaged;
    QTest::newRow("entities in a DTD") << sheetFixture("refuse_dtd.xlsx") << Kind::Damaged;
    QTest::newRow("chart sheet only") << sheetFixture("refuse_no_worksheet.xlsx") << Kind::Damaged;
}

void TestSheet::refusesBadFiles()
{
    QFETCH(QString, path);
    QFETCH(SheetError::Kind, kind);
    try {
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        // Reached only if the reader accepted the file. The row count in the message gives a first
        // hint of what it made of it.
        QFAIL(qPrintable(QStringLiteral("read %1 rows").arg(grid.rowCount())));
    } catch (const SheetError& e) {
        QCOMPARE(e.kind(), kind);
        // The expected text comes from messageFor itself, so this proves only that the exception
        // uses it. The next check makes sure the user is told which file was refused.
        QCOMPARE(e.message(), SheetError::messageFor(kind, path));
        QVERIFY(e.message().contains(QFileInfo(path).fileName()));
    }
}

void TestSheet::refusesForgedXls_data()
{
    QTest::addColumn<QString>("file");
    // make_forged_xls.py: the compound file's structures, then single BIFF records.
    for (const char* name : {"difat_loop", "chain_cycle", "dir_cycle", "sector_past_end",
                             "stream_size", "record_past_stream", "sst_cut", "sst_index", "mulrk",
                             "label_long", "sheet_offset", "column", "no_sheet"})
        QTest::newRow(name) << QStringLiteral("forged_%1.xls").arg(QLatin1String(name));
    // The part after the colon is a byte count that refusesForgedXls takes apart. A compound
    // file's header fills 512 bytes, so 600 leaves the header and 88 bytes of the first sector.
    QTest::newRow("xls cut after its header") << QStringLiteral("cells.xls:600");
}

void TestSheet::refusesForgedXls()
{
    QFETCH(QString, file);
    QString path = sheetFixture(file);
    if (file.contains(u':')) {
        QVERIFY(tmp_.isValid());
        path = tmp_.filePath(file.section(u':', 0, 0));
        // The stream is closed at the end of this block, which puts the bytes on disk before the
        // workbook is read.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(fixtureBytes(file.section(u':', 0, 0)).left(file.section(u':', 1).toInt()));
    }
    // Taken after the fixture has been loaded and cut, so that work is not charged to the reader.
    const long before = peakRssKb();
    try {
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        QFAIL(qPrintable(QStringLiteral("read %1 rows").arg(grid.rowCount())));
    } catch (const SheetError& e) {
        QCOMPARE(e.kind(), Kind::Damaged);
        QCOMPARE(e.message(), SheetError::messageFor(Kind::Damaged, path));
        QVERIFY(e.message().contains(QFileInfo(path).fileName()));
    }
    // A forged count or chain costs no more than the file: the peak grows by a few MB at most.
    QVERIFY2(peakRssKb() - before < 8 * 1024, qPrintable(QString::number(peakRssKb() - before)));
}

void TestSheet::classifiesFormatCodes_data()
{
    using sheet::cell_text::FormatKind;
    QTest::addColumn<QString>("code");
    QTest::addColumn<FormatKind>("kind");
    QTest::newRow("general") << "General" << FormatKind::Number;
    // The E belongs to the exponent and is no date letter.
    QTest::newRow("scientific") << "0.00E+00" << FormatKind::Number;
    // The code is 0\d once C++ has read the literal. The backslash makes the d plain text.
    QTest::newRow("escaped d") << "0\\d" << FormatKind::Number;
    QTest::newRow("condition") << "[>=100]0;0.00" << FormatKind::Number;
    // The first section alone decides, so a date code after the semicolon leaves the format a
    // number.
    QTest::newRow("date in second section only") << "0;dd/mm/yyyy" << FormatKind::Number;
    QTest::newRow("month alone") << "mmmm" << FormatKind::Date;
    QTest::newRow("elapsed hours") << "[h]:mm" << FormatKind::Time;
    // The letter m is a month in "mmmm" above, but within brackets it counts elapsed minutes,
    // which makes a time.
    QTest::newRow("elapsed minutes") << "[mm]" << FormatKind::Time;
    QTest::newRow("am/pm") << "h AM/PM" << FormatKind::Time;
    // Both meanings of m meet here: next to d and yyyy it is the month, after h: the minutes. The
    // letters of AM/PM must not be taken for another month.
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
