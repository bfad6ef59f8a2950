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
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// One part of an .xlsx package, as unzip gives it.
QByteArray packagePart(const QString& file, const QString& part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

} // namespace

class TestSheetWriter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writtenWorkbookReadsBack();
    void formattedNumbersStayNumbers();
    void failedWriteLeavesOldFile();
    void xlsxFileName_data();
    void xlsxFileName();
    void shownWorkbookIsWrittenAndOpened();

private:
    QTemporaryDir tmp_;
    QByteArray oldTmpDir_;
};

void TestSheetWriter::initTestCase()
{
    QVERIFY(tmp_.isValid());
    // Shown workbooks go to the temporary folder: keep them inside this test's own.
    oldTmpDir_ = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp_.filePath(QStringLiteral("tmp"))));
    QVERIFY(QDir().mkpath(tmp_.filePath(QStringLiteral("tmp"))));
}

void TestSheetWriter::cleanupTestCase()
{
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
    w.autoFitColumns();
    const QString path = tmp_.filePath(QStringLiteral("escrita.xlsx"));
    w.save(path);

    const sheet::SheetGrid g = sheet::readWorkbook(path);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(g.cell(0, c), texts[c]);
    QCOMPARE(g.cell(1, 0), QStringLiteral("12345"));
    QCOMPARE(g.cell(1, 1), QStringLiteral("3,5"));
    QCOMPARE(g.cell(1, 2), QStringLiteral("-0,25"));
    QCOMPARE(g.cell(1, 3), QStringLiteral("0,0000001"));
    QCOMPARE(g.cell(1, 4), QStringLiteral("7"));
    QCOMPARE(g.cell(1, 5), QString());
    QCOMPARE(g.cell(2, 1), QStringLiteral("antes"));
    QCOMPARE(g.cell(300, 40), QStringLiteral("longe"));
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
    QCOMPARE(g.row(0), (QStringList{"1234,5", "7", "10", "2"}));
    const QByteArray styles = packagePart(path, QStringLiteral("xl/styles.xml"));
    QCOMPARE(styles.count("formatCode=\"#,##0.00\""), 1);   // one style for both cells
    QCOMPARE(styles.count("formatCode=\"0.00\""), 1);
    const QByteArray cells = packagePart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(cells.contains("<c r=\"A1\" s="));
    QVERIFY(cells.contains("<c r=\"D1\"><v>"));   // no format asked, none given
}

void TestSheetWriter::failedWriteLeavesOldFile()
{
    const QString path = tmp_.filePath(QStringLiteral("antiga.xlsx"));
    sheet::XlsxWriter first;
    first.setText(0, 0, QStringLiteral("primeira"));
    first.save(path);

    sheet::XlsxWriter bad;
    bad.setText(0, 20000, QStringLiteral("coluna inexistente"));
    try {
        bad.save(path);
        QFAIL("saved a cell past the last column");
    } catch (const SheetError& e) {
        QCOMPARE(e.kind(), SheetError::Kind::CannotWrite);
        QCOMPARE(e.message(), SheetError::messageFor(SheetError::Kind::CannotWrite, path));
    }
    QCOMPARE(sheet::readWorkbook(path).cell(0, 0), QStringLiteral("primeira"));

    const QString nowhere = tmp_.filePath(QStringLiteral("nao/existe/planilha.xlsx"));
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
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
    sheet::XlsxWriter w;
    w.setText(0, 0, QStringLiteral("RELATORIO DE CLIENTES   "));
    const QString first = sheet::showInSpreadsheet(w, QStringLiteral("Clientes/../PEDIDO.XLS"));
    const QString second = sheet::showInSpreadsheet(w, QStringLiteral("Clientes/../PEDIDO.XLS"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    QCOMPARE(spy.opened, (QList<QUrl>{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    QVERIFY(first != second);   // a workbook still open is never overwritten
    for (const QString& path : {first, second}) {
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QFileInfo(sheet::shownWorkbooksDir()).absoluteFilePath());
        QVERIFY(info.absoluteFilePath().startsWith(tmp_.path()));
        QVERIFY2(info.fileName().endsWith(QLatin1String(".xlsx")), qPrintable(path));
        QCOMPARE(sheet::readWorkbook(path).cell(0, 0), QStringLiteral("RELATORIO DE CLIENTES   "));
    }
}

KQ_REGISTER_TEST(TestSheetWriter, "test_sheet_writer");
#include "test_sheet_writer.moc"
