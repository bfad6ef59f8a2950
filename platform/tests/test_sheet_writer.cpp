// Workbook writing: what the writer puts in an .xlsx reads back as the same texts, a failed
// write leaves nothing behind, and a shown workbook reaches the desktop's opener.
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/test_main.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using sheet::SheetError;

namespace {

// Stands in for the desktop's opener.
class OpenerSpy : public QObject {
    Q_OBJECT
public:
    // Kept in the order of the calls, so a test can check which workbook was opened first.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this by name and calls it with the URL, so it has to stay a slot
    // called "open" that takes one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

// One part of an .xlsx package, as unzip gives it.
QByteArray packagePart(const QString& file, const QString& part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    // Waits without a time limit. If unzip cannot run, the result is an empty array, and the
    // checks for expected content fail on it.
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

// What a spreadsheet reader makes of each kind of cell: one workbook holds every case, a row
// each, in column B (column A names the case).
struct ReaderCase {
    // Serves as the text in column A, the key in the JSON from Python and the QTest row name. It
    // must therefore be unique and plain Latin-1, or one case would replace another.
    const char* name;
    // Decides which setter readCases calls: Text uses only text, Number uses number with text as
    // its format, and Date uses text as the format of a fixed day.
    enum { Text, Number, Date } kind;
    QString text;      // the text, or the number's format
    double number;
    QString value;     // openpyxl's repr of the value
    QString format;    // openpyxl's number format
};

const std::vector<ReaderCase>& readerCases()
{
    // Numbers are expected with 16 significant digits: 0.1 + 0.2 is 0.30000000000000004 in a
    // double and comes back as 0.3, and 123456789.123456789 as 123456789.1234568. The control
    // character literal is split after \x01 because the b that follows would otherwise be read as
    // another hex digit.
    static const std::vector<ReaderCase> cases = {
        {"plain text", ReaderCase::Text, QStringLiteral("Ação & Cia <ltda>"), 0, QStringLiteral("'Ação & Cia <ltda>'"), QStringLiteral("General")},
        {"blanks at both ends", ReaderCase::Text, QStringLiteral("  Ramal "), 0, QStringLiteral("'  Ramal '"), QStringLiteral("General")},
        {"line break and tab", ReaderCase::Text, QStringLiteral("\tduas\nlinhas"), 0, QStringLiteral("'\\tduas\\nlinhas'"), QStringLiteral("General")},
        // escaped as the spreadsheet escapes them, which openpyxl leaves as they stand
        {"control characters", ReaderCase::Text, QStringLiteral("a\x01" "b\rc"), 0, QStringLiteral("'a_x0001_b_x000D_c'"), QStringLiteral("General")},
        {"quotes", ReaderCase::Text, QStringLiteral("\"aspas\" 'simples'"), 0, QStringLiteral("'\"aspas\" \\'simples\\''"), QStringLiteral("General")},
        {"beyond the basic plane", ReaderCase::Text, QStringLiteral("x\U0001F600y"), 0, QStringLiteral("'x\U0001F600y'"), QStringLiteral("General")},
        {"repeated text", ReaderCase::Text, QStringLiteral("Ação & Cia <ltda>"), 0, QStringLiteral("'Ação & Cia <ltda>'"), QStringLiteral("General")},
        {"integer", ReaderCase::Number, {}, 12345, QStringLiteral("12345"), QStringLiteral("General")},
        {"negative zero", ReaderCase::Number, {}, -0.0, QStringLiteral("0"), QStringLiteral("General")},
        {"tenths that do not add up", ReaderCase::Number, {}, 0.1 + 0.2, QStringLiteral("0.3"), QStringLiteral("General")},
        {"sixteen digits", ReaderCase::Number, {}, 123456789.123456789, QStringLiteral("123456789.1234568"), QStringLiteral("General")},
        {"large", ReaderCase::Number, {}, 1e20, QStringLiteral("1e+20"), QStringLiteral("General")},
        {"small", ReaderCase::Number, {}, -1e-7, QStringLiteral("-1e-07"), QStringLiteral("General")},
        {"money", ReaderCase::Number, QStringLiteral("\"R$ \"#,##0.00"), 1234.5678, QStringLiteral("1234.5678"), QStringLiteral("\"R$ \"#,##0.00")},
        {"a built-in format's code", ReaderCase::Number, QStringLiteral("0.00"), 7, QStringLiteral("7"), QStringLiteral("0.00")},
        {"date", ReaderCase::Date, QStringLiteral("dd/mm/yyyy"), 0, QStringLiteral("datetime.datetime(2024, 2, 29, 0, 0)"), QStringLiteral("dd/mm/yyyy")},
        {"date with quoted text", ReaderCase::Date, QStringLiteral("dd\" . \"mm\" . \"yyyy"), 0, QStringLiteral("datetime.datetime(2024, 2, 29, 0, 0)"), QStringLiteral("dd\" . \"mm\" . \"yyyy")},
    };
    return cases;
}

// openpyxl's reading of the cases' workbook: per case its value's repr and number format, and
// the widths of the columns.
QJsonObject readByOpenpyxl(const QString& path)
{
    QProcess py;
    // The script checks each entry's CRC first, then prints one JSON object. Rows with nothing in
    // column A are left out of the cells, and only widths set on purpose are listed.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import json,sys,zipfile,openpyxl\n"
                             "assert zipfile.ZipFile(sys.argv[1]).testzip() is None\n"
                             "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                             "cells={r[0].value:[repr(r[1].value),r[1].number_format] for r in ws.iter_rows() if r[0].value}\n"
                             "widths={k:v.width for k,v in ws.column_dimensions.items() if v.customWidth}\n"
                             "print(json.dumps({'cells':cells,'widths':widths,'title':ws.title}))\n"),
              path});
    py.waitForFinished(-1);
    // A failed assertion or a missing openpyxl prints nothing to standard output, which gives an
    // empty object here. The tests then fail on their first comparison.
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

} // namespace

class TestSheetWriter : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before all the tests and cleanupTestCase after them, so the changed TMPDIR
    // covers the whole class.
    void initTestCase();
    void cleanupTestCase();
    void writtenWorkbookReadsBack();
    void formattedNumbersStayNumbers();
    void readerSeesEachCell_data();
    void readerSeesEachCell();
    void columnsFitTheirLongestCell();
    void failedWriteLeavesOldFile();
    void xlsxFileName_data();
    void xlsxFileName();
    void shownWorkbookIsWrittenAndOpened();

private:
    QJsonObject readCases();
    QTemporaryDir tmp_;
    // Empty until readCases has run once with success.
    QJsonObject cases_;
    QByteArray oldTmpDir_;
};

void TestSheetWriter::initTestCase()
{
    QVERIFY(tmp_.isValid());
    // Shown workbooks go to the temporary folder: keep them inside this test's own.
    oldTmpDir_ = qgetenv("TMPDIR");
    // QDir::temp() follows TMPDIR on Unix, so this has to happen before a workbook is saved or
    // shown. It also lets failedWriteLeavesOldFile look for leftover scratch files without meeting
    // those of other programs.
    qputenv("TMPDIR", QFile::encodeName(tmp_.filePath(QStringLiteral("tmp"))));
    QVERIFY(QDir().mkpath(tmp_.filePath(QStringLiteral("tmp"))));
}

void TestSheetWriter::cleanupTestCase()
{
    // A null array means the variable was not set at all, while one set to nothing gives an empty
    // array. Each is put back as it was.
    if (oldTmpDir_.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmpDir_);
}

void TestSheetWriter::writtenWorkbookReadsBack()
{
    sheet::XlsxWriter w;
    const QString texts[] = {
        QStringLiteral("Código"), QStringLiteral("Ação & Cia <ltda>"), QStringLiteral("00123"),
        QStringLiteral("Ramal "), QStringLiteral("duas\nlinhas"), QStringLiteral("“aspas” — €"),
    };
    // The bound must match the number of texts above, as must the loop that reads them back.
    for (int c = 0; c < 6; ++c)
        w.setText(0, c, texts[c]);
    w.setNumber(1, 0, 12345);
    w.setNumber(1, 1, 3.5);
    w.setNumber(1, 2, -0.25);
    w.setNumber(1, 3, 1e-7);
    w.setText(1, 4, QStringLiteral("substituído"));
    w.setNumber(1, 4, 7);                   // the last value of a cell wins
    w.setText(1, 5, QString());             // an empty text is no value
    w.setText(300, 40, QStringLiteral("longe"));
    w.setText(2, 1, QStringLiteral("antes"));   // out of order
    // Called once all the cells are in, since the widths depend on their contents.
    w.autoFitColumns();
    const QString path = tmp_.filePath(QStringLiteral("escrita.xlsx"));
    w.save(path);

    const sheet::SheetGrid g = sheet::readWorkbook(path);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(g.cell(0, c), texts[c]);
    QCOMPARE(g.cell(1, 0), QStringLiteral("12345"));
    QCOMPARE(g.cell(1, 1), QStringLiteral("3,5"));
    QCOMPARE(g.cell(1, 2), QStringLiteral("-0,25"));
    // Read back without an exponent and with a decimal comma, the same form the reader gives cells
    // from other programs.
    QCOMPARE(g.cell(1, 3), QStringLiteral("0,0000001"));
    QCOMPARE(g.cell(1, 4), QStringLiteral("7"));
    QCOMPARE(g.cell(1, 5), QString());
    QCOMPARE(g.cell(2, 1), QStringLiteral("antes"));
    QCOMPARE(g.cell(300, 40), QStringLiteral("longe"));
    // The text at row 300, column 40 alone sets the range: counted from 0, that makes 301 rows and
    // 41 columns, with empty cells between.
    QCOMPARE(g.rowCount(), 301);
    QCOMPARE(g.columnCount(), 41);
}

void TestSheetWriter::formattedNumbersStayNumbers()
{
    sheet::XlsxWriter w;
    w.setNumber(0, 0, 1234.5, QStringLiteral("#,##0.00"));
    w.setNumber(0, 1, 7, QStringLiteral("#,##0.00"));
    w.setNumber(0, 2, 10, QStringLiteral("0.00"));
    w.setNumber(0, 3, 2);
    const QString path = tmp_.filePath(QStringLiteral("formatos.xlsx"));
    w.save(path);

    // The values are numbers (a text "1.234,50" would read back as such), shown by their format.
    const sheet::SheetGrid g = sheet::readWorkbook(path);
    // The reader gives the stored value and ignores the number format, so 1234.5 reads "1234,5"
    // although a spreadsheet would show two decimals and a separator.
    QCOMPARE(g.row(0), (QStringList{"1234,5", "7", "10", "2"}));
    const QByteArray styles = packagePart(path, QStringLiteral("xl/styles.xml"));
    QCOMPARE(styles.count("formatCode=\"#,##0.00\""), 1);   // one style for both cells
    // The opening quote in the search text keeps the end of "#,##0.00" from being counted as well.
    QCOMPARE(styles.count("formatCode=\"0.00\""), 1);
    const QByteArray cells = packagePart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // The s attribute points to the cell's style. Without it the number would be shown as General.
    QVERIFY(cells.contains("<c r=\"A1\" s="));
    QVERIFY(cells.contains("<c r=\"D1\"><v>"));   // no format asked, none given
}

QJsonObject TestSheetWriter::readCases()
{
    // Writing the workbook and starting Python is slow, so one reading serves every row of
    // readerSeesEachCell and columnsFitTheirLongestCell. An empty result is not kept as an answer,
    // so the next call tries again.
    if (!cases_.isEmpty())
        return cases_;
    sheet::XlsxWriter w;
    int row = 0;
    for (const ReaderCase& c : readerCases()) {
        w.setText(row, 0, QString::fromLatin1(c.name));
        switch (c.kind) {
        case ReaderCase::Text: w.setText(row, 1, c.text); break;
        case ReaderCase::Number: w.setNumber(row, 1, c.number, c.text); break;
        case ReaderCase::Date: w.setDate(row, 1, QDate(2024, 2, 29), c.text); break;
        }
        ++row;
    }
    // After the loop row is one past the last case. Column A stays empty from here on, so the
    // script skips these rows and they serve only to set the widths of columns C to F.
    w.setText(row, 2, QStringLiteral("abc"));
    w.setText(row + 1, 2, QStringLiteral("uma linha\nduas"));
    w.setText(row, 3, QString(200, u'x'));
    w.setNumber(row, 4, 1234.5, QStringLiteral("#,##0.00"));
    w.setText(row, 5, QString());   // an empty cell still gives its column a width
    w.autoFitColumns();
    const QString path = tmp_.filePath(QStringLiteral("leitor.xlsx"));
    w.save(path);
    cases_ = readByOpenpyxl(path);
    return cases_;
}

void TestSheetWriter::readerSeesEachCell_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    for (const ReaderCase& c : readerCases())
        QTest::newRow(c.name) << QString::fromLatin1(c.name) << c.value << c.format;
}

void TestSheetWriter::readerSeesEachCell()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, format);
    const QJsonObject read = readCases();
    QCOMPARE(read.value(QStringLiteral("title")).toString(), QStringLiteral("Plan1"));
    // A case missing from the JSON gives an empty array here, whose elements read as empty texts,
    // so the row fails in the comparison instead of crashing.
    const QJsonArray cell = read.value(QStringLiteral("cells")).toObject().value(name).toArray();
    QCOMPARE(cell.at(0).toString(), value);
    QCOMPARE(cell.at(1).toString(), format);
}

void TestSheetWriter::columnsFitTheirLongestCell()
{
    // 1.1 spreadsheet characters a text character and 2 of margin, up to 100, kept as the
    // spreadsheet stores a width: 7 pixels a character and 5 of padding, in 1/256 steps
    const QJsonObject widths = readCases().value(QStringLiteral("widths")).toObject();
    // The longest line counts, not the whole text: 9 × 1.1 + 2 = 11.9 characters, 11.9 × 7 + 5 =
    // 88.3, so 88 pixels. 88 / 7 = 12.571, cut down to a multiple of 1/256, is 12.5703125.
    QCOMPARE(widths.value(QStringLiteral("C")).toDouble(), 12.5703125);     // "uma linha": 9
    // 200 × 1.1 + 2 = 222 is brought down to 100 before the padding is added: 705 pixels / 7 gives
    // 100.7109375, which is why the stored width is above 100.
    QCOMPARE(widths.value(QStringLiteral("D")).toDouble(), 100.7109375);    // 200, capped
    // 6 + 4 = 10 characters make 13 with the margin, so 96 pixels and 96 / 7 cut to 13.7109375.
    QCOMPARE(widths.value(QStringLiteral("E")).toDouble(), 13.7109375);     // "1234,5" and 4 for the format
    QCOMPARE(widths.value(QStringLiteral("F")).toDouble(), 2.7109375);      // empty: the margin alone
}

void TestSheetWriter::failedWriteLeavesOldFile()
{
    const QString path = tmp_.filePath(QStringLiteral("antiga.xlsx"));
    sheet::XlsxWriter first;
    first.setText(0, 0, QStringLiteral("primeira"));
    first.save(path);

    sheet::XlsxWriter bad;
    // An .xlsx sheet ends at column 16384. setText takes the cell without complaint, and the error
    // appears only in save, which is why this line stands outside the try.
    bad.setText(0, 20000, QStringLiteral("coluna inexistente"));
    try {
        bad.save(path);
        QFAIL("saved a cell past the last column");
    } catch (const SheetError& e) {
        QCOMPARE(e.kind(), SheetError::Kind::CannotWrite);
        QCOMPARE(e.message(), SheetError::messageFor(SheetError::Kind::CannotWrite, path));
    }
    // The failed save went to the path of a good workbook, which must still be whole. The writer
    // may therefore replace the target only after everything has been written.
    QCOMPARE(sheet::readWorkbook(path).cell(0, 0), QStringLiteral("primeira"));

    const QString nowhere = tmp_.filePath(QStringLiteral("nao/existe/planilha.xlsx"));
    // The folder does not exist, and save must report that and not create it. The same writer
    // saved well before, so the path is the only thing that can fail.
    QVERIFY_THROWS_EXCEPTION(SheetError, first.save(nowhere));
    QVERIFY(!QFileInfo::exists(nowhere));
    // The scratch file libxlsxwriter wrote is gone too.
    QCOMPARE(QDir::temp().entryList({QStringLiteral("kq-planilha-*")}, QDir::Files), QStringList());
}

void TestSheetWriter::xlsxFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow(".XLS") << "PEDIDO.XLS" << "PEDIDO.xlsx";
    QTest::newRow(".xls in a folder") << "/home/rep/Email/Ped 12.xls" << "/home/rep/Email/Ped 12.xlsx";
    // A name that already has the extension comes back untouched, capitals included.
    QTest::newRow("already .xlsx") << "Clientes.XLSX" << "Clientes.XLSX";
    QTest::newRow("no extension") << "Clientes" << "Clientes.xlsx";
}

void TestSheetWriter::xlsxFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(sheet::xlsxFileName(name), expected);
}

void TestSheetWriter::shownWorkbookIsWrittenAndOpened()
{
    OpenerSpy spy;
    // The handler catches every file URL opened in this process, so no real spreadsheet program
    // starts during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
    sheet::XlsxWriter w;
    w.setText(0, 0, QStringLiteral("RELATORIO DE CLIENTES   "));
    // The name has folder parts, a step upwards and the old extension, none of which may decide
    // where the file goes.
    const QString first = sheet::showInSpreadsheet(w, QStringLiteral("Clientes/../PEDIDO.XLS"));
    const QString second = sheet::showInSpreadsheet(w, QStringLiteral("Clientes/../PEDIDO.XLS"));
    // Done before the first check, because a failed QCOMPARE leaves the function and would skip
    // it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(spy.opened, (QList<QUrl>{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    QVERIFY(first != second);   // a workbook still open is never overwritten
    for (const QString& path : {first, second}) {
        const QFileInfo info(path);
        // The file must lie directly in the folder for shown workbooks, neither in a "Clientes"
        // below it nor anywhere above.
        QCOMPARE(info.absolutePath(), QFileInfo(sheet::shownWorkbooksDir()).absoluteFilePath());
        QVERIFY(info.absoluteFilePath().startsWith(tmp_.path()));
        QVERIFY2(info.fileName().endsWith(QLatin1String(".xlsx")), qPrintable(path));
        // The trailing blanks must survive the trip, and both copies must be complete although
        // they came from one writer.
        QCOMPARE(sheet::readWorkbook(path).cell(0, 0), QStringLiteral("RELATORIO DE CLIENTES   "));
    }
}

KQ_REGISTER_TEST(TestSheetWriter, "test_sheet_writer");
#include "test_sheet_writer.moc"
