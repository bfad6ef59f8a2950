/*
 * Exercises column maps, import runs and workbook reading with small in-memory grids and a test
 * database. EnsureImportMap creates a map's rows, setColumn ties a field to a sheet column, and
 * ExcelImportRun then hands the mapped values of one row at a time to a StoreRow callback. Map
 * rows live in the Main database and the imported segments in Trans. Map columns and the sheet
 * rows a run reports count from 1, while SheetGrid counts both from 0, so most expected values
 * here are one more than the grid index they stem from.
 */
#include "data/db_error.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/contacts_import.h"
#include "registries/excel_import.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The column-map mechanism every Excel import uses, on the contact map IMPCON.
class ExcelImportTest : public QObject {
    Q_OBJECT
private slots:
    void ensureMapAddsMissingRowsAndKeepsColumns();
    void readMappedCell_data();
    void readMappedCell();
    void trailingEmptyRowsEndTheRun();
    void emptyRowBeforeDataIsABadRow();
    void rowRefusedByDatabaseNamesItsRowAndStoresNothing();
    void unreadableWorkbookGivesReaderMessage_data();
    void unreadableWorkbookGivesReaderMessage();
    void columnMapModelEditsColumn();

private:
    // Counts in the table itself rather than through map.rows(), so a row that exists only in
    // memory would not be counted.
    static int mapRows(TestDb& db)
    {
        return db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPCON")).toInt();
    }
};

void ExcelImportTest::ensureMapAddsMissingRowsAndKeepsColumns()
{
    TestDb db;
    ExcelColumnMap map(db.dm(), ContactImport::MapDefinition());
    map.EnsureImportMap();
    QCOMPARE(mapRows(db), 10);
    QCOMPARE(map.rows().size(), 10);
    // The blank at the end belongs to the label, and the comparison is exact.
    QCOMPARE(map.rows().at(5).label, QStringLiteral("Ramal "));
    // A field that has no column yet answers nullopt, not 0.
    QVERIFY(!map.columnOf(3).has_value());

    map.setColumn(3, 7);
    // The user deletes row 9; the next activation adds it back, empty, and keeps column 7.
    db.exec(DbId::Main, QStringLiteral("delete from IMPCON where CODIGO = 9"));
    // A second map object on the same database: it can know column 7 only if setColumn stored it
    // in the table.
    ExcelColumnMap again(db.dm(), ContactImport::MapDefinition());
    again.EnsureImportMap();
    QCOMPARE(mapRows(db), 10);
    QCOMPARE(again.columnOf(3), std::optional<int>(7));
    // Field 9 now has a row but no column. These are two separate states, which is why both
    // hasField and columnOf are checked.
    QVERIFY(again.hasField(9));
    QVERIFY(!again.columnOf(9).has_value());
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DESCRICAO from IMPCON where CODIGO = 9")).toString(),
             QStringLiteral("DiaMesAni(XX/XX)"));
}

// The rows separate two outcomes: a field with a column gives the cell's text, even if that is
// empty, while a field without a column or without a map row gives the marker.
void ExcelImportTest::readMappedCell_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QVariant>("column"); // null: column left empty; -1: row deleted from the map
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mapped column") << 3 << QVariant(2) << QStringLiteral(".") << QStringLiteral("ANA");
    QTest::newRow("numeric cell as text") << 5 << QVariant(3) << QStringLiteral(".") << QStringLiteral("12345");
    QTest::newRow("empty cell") << 4 << QVariant(4) << QStringLiteral(".") << QString();
    // Column 40 is grid column 39, far past the last filled cell; it reads as empty and does not
    // fall back to the marker.
    QTest::newRow("column outside the sheet") << 7 << QVariant(40) << QStringLiteral(".") << QString();
    QTest::newRow("column left empty") << 8 << QVariant() << QStringLiteral(".") << QStringLiteral(".");
    QTest::newRow("no map row") << 9 << QVariant(-1) << QStringLiteral(".") << QStringLiteral(".");
    QTest::newRow("another empty marker") << 8 << QVariant() << QStringLiteral("..") << QStringLiteral("..");
}

void ExcelImportTest::readMappedCell()
{
    QFETCH(int, field);
    QFETCH(QVariant, column);
    QFETCH(QString, marker);
    QFETCH(QString, expected);
    TestDb db;
    ExcelColumnMap map(db.dm(), ContactImport::MapDefinition());
    map.EnsureImportMap();
    if (column.isValid() && column.toInt() == -1) {
        db.exec(DbId::Main, QStringLiteral("delete from IMPCON where CODIGO = :C"), {{QStringLiteral("C"), field}});
        // The delete went straight to the table, past the map object, so the map has to be read
        // again.
        map.load();
    } else {
        // The isValid() test matters because toInt() on a null QVariant gives 0, which would be
        // set as a column number instead of leaving the column empty.
        map.setColumn(field, column.isValid() ? std::optional<int>(column.toInt()) : std::nullopt);
    }
    sheet::SheetGrid grid;
    grid.set(0, 1, QStringLiteral("NOME"));
    grid.set(1, 1, QStringLiteral("ANA"));
    grid.set(1, 2, QStringLiteral("12345"));
    // Makes the sheet six columns wide, so that column 4 in the "empty cell" row lies inside the
    // sheet and differs from the case of column 40.
    grid.set(1, 5, QStringLiteral("fim"));
    QCOMPARE(map.ReadMappedCell(grid, field, 1, marker), expected);
}

namespace {
// A two-field map in a table of its own (the shape every import shares).
ExcelColumnMap::Definition twoFields()
{
    // Only the field list is replaced; the rest of the contact definition stays as it is.
    ExcelColumnMap::Definition d = ContactImport::MapDefinition();
    d.fields = {{1, QStringLiteral("Associa (1 Rep / 2 Cli)")}, {2, QStringLiteral("Cod.do Associado")}};
    return d;
}

// The map made, its two fields read from columns A and B.
void mapToColumnsAB(ExcelColumnMap& map)
{
    // The map rows have to exist before columns are set on them. Column 1 is sheet column A, which
    // is grid column 0.
    map.EnsureImportMap();
    map.setColumn(1, 1);
    map.setColumn(2, 2);
}

// Callers compare this with fixed totals, so they depend on a new TestDb holding no segments.
int segmentCount(TestDb& db) { return db.scalar(DbId::Trans, QStringLiteral("select count(*) from SEGMENTO")).toInt(); }

// Stores field 1 as a segment code and field 2 as its name.
ExcelImportRun::StoreRow intoSegments()
{
    // v.at(0) is field 1 and v.at(1) is field 2. The row number is not needed here, because the
    // run itself adds it to any error.
    return [](QSqlDatabase& d, const QStringList& v, int) {
        Sql::exec(d, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (:C, :D)"),
                  {{QStringLiteral("C"), v.at(0).toInt()}, {QStringLiteral("D"), v.at(1)}});
    };
}
}

void ExcelImportTest::trailingEmptyRowsEndTheRun()
{
    TestDb db;
    ExcelColumnMap map(db.dm(), twoFields());
    mapToColumnsAB(map);
    sheet::SheetGrid grid;
    grid.set(0, 0, QStringLiteral("COD"));
    grid.set(1, 0, QStringLiteral("1"));
    grid.set(1, 1, QStringLiteral("A"));
    grid.set(2, 0, QStringLiteral("2"));
    grid.set(2, 1, QStringLiteral("B"));
    // Neither this row nor the next one counts as data: blanks alone are treated as empty, and
    // column G is not mapped. Both follow the last data row, so they end the run instead of
    // failing it.
    grid.set(3, 0, QStringLiteral("  "));   // blanks only in a mapped column
    grid.set(4, 6, QStringLiteral("nota")); // a note in a column the map does not read
    ExcelImportRun run(map, grid);
    QCOMPARE(run.lastDataRow(2), 2);
    QStringList seen;
    run.progress = [&](int row, const QStringList& v) { seen << QStringLiteral("%1:%2").arg(row).arg(v.at(1)); };
    // Starting at sheet row 2 skips the heading "COD". Grid rows 1 and 2 are reported as sheet
    // rows 2 and 3, and the result is the number of rows stored.
    QCOMPARE(run.run(db.dm().db(DbId::Trans), 2, intoSegments()), 2);
    QCOMPARE(seen, (QStringList{QStringLiteral("2:A"), QStringLiteral("3:B")}));
    QCOMPARE(segmentCount(db), 2);
}

void ExcelImportTest::emptyRowBeforeDataIsABadRow()
{
    TestDb db;
    ExcelColumnMap map(db.dm(), twoFields());
    mapToColumnsAB(map);
    sheet::SheetGrid grid;
    grid.set(0, 0, QStringLiteral("1"));
    // Grid row 1 stays unset between two filled rows, so it cannot be taken for the empty end of
    // the sheet.
    grid.set(2, 0, QStringLiteral("3"));
    ExcelImportRun run(map, grid);
    try {
        run.run(db.dm().db(DbId::Trans), 1, intoSegments());
        QFAIL("an empty row between data rows was taken");
    } catch (const ImportRowError& e) {
        QCOMPARE(e.sheetRow(), 2);
        QVERIFY(e.message().startsWith(QStringLiteral("LINHA 2 DA PLANILHA")));
    }
    // Sheet row 1 was good, yet it must not remain either: a run stores all of its rows or none.
    QCOMPARE(segmentCount(db), 0);
}

void ExcelImportTest::rowRefusedByDatabaseNamesItsRowAndStoresNothing()
{
    TestDb db;
    ExcelColumnMap map(db.dm(), twoFields());
    mapToColumnsAB(map);
    sheet::SheetGrid grid;
    grid.set(0, 0, QStringLiteral("1"));
    grid.set(0, 1, QStringLiteral("A"));
    grid.set(1, 0, QStringLiteral("2"));
    grid.set(1, 1, QString(41, u'X')); // wider than DESCRICAO
    grid.set(2, 0, QStringLiteral("3"));
    grid.set(2, 1, QStringLiteral("C"));
    ExcelImportRun run(map, grid);
    try {
        run.run(db.dm().db(DbId::Trans), 1, intoSegments());
        QFAIL("the database's refusal was not reported");
    } catch (const ImportRowError& e) {
        QCOMPARE(e.sheetRow(), 2);
    }
    // Row 1 passes through the callback before row 2 is refused, so a count of 0 shows that its
    // insert was undone.
    QCOMPARE(segmentCount(db), 0);
}

void ExcelImportTest::unreadableWorkbookGivesReaderMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a workbook") << QStringLiteral("text");
    QTest::newRow("truncated") << QStringLiteral("truncated");
    QTest::newRow("missing") << QStringLiteral("missing");
}

void ExcelImportTest::unreadableWorkbookGivesReaderMessage()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("contatos.xlsx"));
    // "missing" matches neither branch, so no file is ever created at the path.
    if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("NOME;CARGO\nANA;COMPRADORA\n");
    } else if (kind == QLatin1String("truncated")) {
        sheet::XlsxWriter w;
        for (int r = 0; r < 200; ++r)
            w.setText(r, 0, QStringLiteral("CONTATO %1").arg(r));
        w.save(path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // An xlsx file is a zip archive with its directory at the end, so cutting off the second
        // half removes the directory while the start still looks like a zip.
        QVERIFY(f.resize(f.size() / 2));
    }
    QString error;
    // This call returns an empty grid and puts the failure in error, whereas readWorkbook throws;
    // the text has to be the same either way.
    const sheet::SheetGrid grid = readWorkbookAside(path, nullptr, &error);
    QVERIFY2(!error.isEmpty(), qPrintable(kind));
    QVERIFY(grid.isEmpty());
    // The message is the reader's own, naming the file.
    try {
        sheet::readWorkbook(path);
        QFAIL("read");
    } catch (const sheet::SheetError& e) {
        QCOMPARE(error, e.message());
    }
}

void ExcelImportTest::columnMapModelEditsColumn()
{
    TestDb db;
    ExcelColumnMap map(db.dm(), ContactImport::MapDefinition());
    map.EnsureImportMap();
    ColumnMapModel model(map, QStringLiteral("Campos do Contatos"), QStringLiteral("Coluna no excel"));
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Coluna no excel"));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    // Model row 2 is the field with CODIGO 3, and model column 1 holds its sheet column. The edit
    // is written to IMPCON at once, as the query below shows.
    QVERIFY(model.setData(model.index(2, 1), QStringLiteral("4")));
    QVERIFY(!model.setData(model.index(3, 1), QStringLiteral("D"))); // not a number: refused
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select COLUNANOEXCEL from IMPCON where CODIGO = 3")).toInt(), 4);
    // Clearing the text is accepted and stores NULL, the same "no column" state a new map row has,
    // rather than 0.
    QVERIFY(model.setData(model.index(2, 1), QString()));
    QVERIFY(db.scalar(DbId::Main, QStringLiteral("select COLUNANOEXCEL from IMPCON where CODIGO = 3")).isNull());
}

KQ_REGISTER_TEST(ExcelImportTest, "test_excel_import");
#include "test_excel_import.moc"
