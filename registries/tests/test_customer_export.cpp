/*
 * Checks the customer export at two levels: the rows CustomerExport builds from the database, and
 * the workbook the 044 window writes and hands to the desktop. exportFixture supplies three
 * customers chosen for their lookups, fallbacks and formula-like text. The window tests put a URL
 * handler in place before ExecutaClick, so no spreadsheet program starts, and take it away
 * afterwards. The written file is then read twice, as raw XML for the cell types and through
 * readWorkbook for the values.
 */
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/sheet_grid.h"
#include "registries/customers/customer_export.h"
#include "registries/customers/customer_export_044.h"
#include "registries/registries.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace customertest;

namespace {
// Stands in for the spreadsheet program. QDesktopServices calls the handler by slot name, which is
// why this has to be a QObject with open declared as a slot.
class ExportOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Returns one part of the workbook, which is a zip archive, by having the unzip command write it
// to standard output. If the command is missing or the part isn't found, the result is empty.
QByteArray zipPart(const QString& file, const QString& part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// Customer 1 has every lookup filled, customer 2 has codes that lead nowhere, and customer 3 is
// there for the filters.
void exportFixture(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'EVA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (3, 'NORTE')"));
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'REDE SUL')"));
    // A name starting with an equals sign, like the SUFRAMA value starting with a plus below,
    // would turn into a formula in a sheet that didn't store it as text.
    seedCustomer(db, 1, QStringLiteral("=SOMA(1)"));
    db.exec(DbId::Main,
            QStringLiteral("update CLIENTE set CODGRU = 7, CODIGOREGIAO = 3, CODVEN = 4, SITUACAO = 2, "
                           "BAIRROCOB = 'CENTRO', SUFRAMA = '+1-2', DATACADASTRO = '2024-02-01' where CODIGO = 1"));
    db.exec(DbId::Main, QStringLiteral("insert into CLINOTFISELE (CODCLI, SITNOT, EMAIL) values (1, 0, 'b@x.com')"));
    seedCustomer(db, 2, QStringLiteral("SEM GRUPO"));
    // Group 99 has no GRUCLI row, region and seller are 0, and 7 is a status without a caption of
    // its own, so each takes a fallback. This customer also gets no CLINOTFISELE row and thus no
    // e-mail.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODGRU = 99, CODIGOREGIAO = 0, CODVEN = 0, SITUACAO = 7 "
                                       "where CODIGO = 2"));
    seedCustomer(db, 3, QStringLiteral("BLOQUEADO OUTRA REGIAO"), 2);
}
}

// The customer workbook of 044: titles, values, text cells only, the message when no program opens it.
class CustomerExportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    // init and cleanup run around every test function and every data row, so each starts with an
    // empty list of messages.
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    void cleanup() { rec_.reset(); }

    void rowsAndFallbacks();
    void filters_data();
    void filters();
    void workbookHoldsTextOnly();
    void noProgramNamesTheFile();

private:
    std::unique_ptr<MessageRecorder> rec_;
};

void CustomerExportTest::rowsAndFallbacks()
{
    TestDb db;
    exportFixture(db);
    // Empty braces leave both filters at their defaults, which lets all three customers through.
    const QList<QStringList> rows = CustomerExport(db.dm()).rows({});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(CustomerExport::titles().size(), 54);
    QCOMPARE(CustomerExport::titles().at(19), QStringLiteral("Bairro Cobr."));
    // the rows come in the order the database returns them: found by code
    const auto byCode = [&rows](const QString& code) {
        for (const QStringList& r : rows)
            if (r.value(0) == code)
                return r;
        // An unknown code gives an empty list, so the first comparison on it fails and ends the
        // test before at() is used on a missing column.
        return QStringList();
    };
    const QStringList a = byCode(QStringLiteral("1"));
    QCOMPARE(a.size(), 54);
    QCOMPARE(a.at(0), QStringLiteral("1"));
    QCOMPARE(a.at(1), QStringLiteral("=SOMA(1)"));
    QCOMPARE(a.at(19), QStringLiteral("CENTRO"));
    QCOMPARE(a.at(34), QString());
    // Columns 43 to 50 hold group code and name, registration date, region code and name, seller
    // code and name, and e-mail. The date is written day first: 2024-02-01 becomes 01/02/2024.
    QCOMPARE(a.mid(43, 8), (QStringList{"7", "REDE SUL", "01/02/2024", "3", "NORTE", "4", "EVA", "b@x.com"}));
    QCOMPARE(a.at(51), QStringLiteral("+1-2"));
    QCOMPARE(a.at(52), QStringLiteral(" "));
    QCOMPARE(a.at(53), QStringLiteral("BLOQUEADO"));
    const QStringList b = byCode(QStringLiteral("2"));
    // The fallbacks differ by column: an unknown group blanks both its code and its name to a
    // single space, region and seller keep their 0 and blank only the name, and a missing e-mail
    // is an empty string.
    QCOMPARE(b.mid(43, 8), (QStringList{" ", " ", "01/02/2024", "0", " ", "0", " ", ""}));
    // Status 7 falls back to the caption for active customers.
    QCOMPARE(b.at(53), QStringLiteral("ATIVADO"));
}

void CustomerExportTest::filters_data()
{
    QTest::addColumn<int>("sit");
    QTest::addColumn<int>("region");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("all") << 0 << 0 << QStringList{"1", "2", "3"};
    // The filter number isn't the stored status: 3 selects the customers whose SITUACAO is 2.
    QTest::newRow("blocked") << 3 << 0 << QStringList{"1", "3"};
    QTest::newRow("blocked in region") << 3 << 3 << QStringList{"1"};
    // Customer 2 is shown as ATIVADO but stores 7, so the filter for active customers doesn't find
    // it.
    QTest::newRow("active") << 1 << 0 << QStringList{};
    QTest::newRow("potential") << 4 << 0 << QStringList{};
}

void CustomerExportTest::filters()
{
    QFETCH(int, sit);
    QFETCH(int, region);
    QFETCH(QStringList, codes);
    TestDb db;
    exportFixture(db);
    QStringList got;
    for (const QStringList& r : CustomerExport(db.dm()).rows({sit, region}))
        got << r.at(0);
    // The database promises no order. Sorting as text is enough while the codes have one digit.
    got.sort();
    QCOMPARE(got, codes);
}

void CustomerExportTest::workbookHoldsTextOnly()
{
    TestDb db;
    exportFixture(db);
    ExportOpener spy;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
    QWidget main;
    // The export window is given no pointer to this one; the object name is what marks it as the
    // main window.
    main.setObjectName(QStringLiteral("RepFor001"));
    main.show();
    TRepForDet044 w;
    w.show();
    w.ExecutaClick();
    // After the message the main window and the export step aside for the spreadsheet.
    QVERIFY(main.isMinimized());
    QVERIFY(w.isMinimized());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString file = w.lastFile();
    QCOMPARE(spy.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("VOU MINIMIZAR PARA VOCÊ TER ACESSO AO EXCEL    PARA RETORNAR "
                                                       "CLIQUE NA ÍCONE DO SISTEMA NA BARRA DE TAREFA")});
    // The button is back to its caption and usable, ready for another export.
    QCOMPARE(w.Executa->text(), QStringLiteral("Exporta"));
    QVERIFY(w.Executa->isEnabled());

    const QByteArray xml = zipPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Checked first because the two formula checks that follow would also pass on an empty result
    // from zipPart.
    QVERIFY(xml.contains("<sheetData>"));
    QVERIFY(!xml.contains("<f>"));
    QVERIFY(!xml.contains("<f "));
    // Every cell a shared string: as many cells as string markers.
    QCOMPARE(xml.count("<c "), xml.count("t=\"s\""));
    // More cells than the 54 headings means that customer rows were written too, so the equality
    // above covers data cells as well.
    QVERIFY(xml.count("<c ") > 54);
    const sheet::SheetGrid g = sheet::readWorkbook(file);
    QCOMPARE(g.cell(0, 0), QStringLiteral("RELATORIO DE CLIENTES   "));
    for (int c = 0; c < 54; ++c)
        QCOMPARE(g.cell(1, c), CustomerExport::titles().at(c));
    // Row 0 is the report title and row 1 the headings, so customer data begins at row 2, where
    // customer 1 is expected.
    QCOMPARE(g.cell(2, 1), QStringLiteral("=SOMA(1)"));
    QCOMPARE(g.cell(2, 43), QStringLiteral("7"));
    QCOMPARE(g.cell(2, 49), QStringLiteral("EVA"));
    QCOMPARE(g.cell(2, 53), QStringLiteral("BLOQUEADO"));
    // Title, headings and three customers.
    QCOMPARE(g.rowCount(), 5);
    QFile::remove(file);
}

// When nothing can open the workbook, it must stay on disk, the one message must give its path,
// and both windows must stay up so the user can read it.
void CustomerExportTest::noProgramNamesTheFile()
{
    TestDb db;
    ExportOpener spy;
    // A handler that refuses: openUrl reports failure when the slot is missing.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "missingSlot");
    QWidget main;
    main.setObjectName(QStringLiteral("RepFor001"));
    main.show();
    TRepForDet044 w;
    w.show();
    // No customers are seeded here, so the file has to be written even when there are none to
    // list.
    w.Sit->setCurrentIndex(1);
    w.ExecutaClick();
    QVERIFY(!main.isMinimized());
    QVERIFY(!w.isMinimized());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString file = w.lastFile();
    QVERIFY(!file.isEmpty());
    QCOMPARE(rec_->texts().size(), 1);
    QVERIFY2(rec_->texts().at(0).contains(file), qPrintable(rec_->texts().at(0)));
    QVERIFY(QFile::exists(file));
    // The window leaves its file behind, so the test removes it.
    QFile::remove(file);
}

KQ_REGISTER_TEST(CustomerExportTest, "test_customer_export");
#include "test_customer_export.moc"
