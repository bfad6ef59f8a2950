/*
 * Drives two import windows as a user would, with real workbooks written to a temporary folder,
 * and checks messages, table rows and the import log. A test creates its ProgramDb and
 * MessageRecorder before the window, so that the window finds a database and its messages are
 * recorded. Both imports then follow the same order: map fields to columns, give the workbook,
 * type the first data row into Inicio and click Processa. The remaining test presses Enter on a
 * fresh window to see that nothing is deleted.
 */
#include "data/dm_tab.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/program_db.h"
#include "testsupport/test_main.h"
#include "tools/company_field.h"
#include "tools/group_import_178.h"
#include "tools/postal_codes_179.h"
#include "tools/tests/tools_fixture.h"
#include "ui/message_recorder.h"

#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QApplication>
#include <QtTest>

using namespace toolsfixture;

namespace {
// Stands in for the desktop's viewer while it lives. The handler is registered for the whole
// process, so the destructor must take it away again, or a later file URL would go to a destroyed
// object.
class ShownBooks : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, so this string and the slot open(const QUrl&) must
    // change together.
    ShownBooks() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~ShownBooks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};
}

class TestImportWindows : public QObject {
    Q_OBJECT
private slots:
    void postalCodesFromTheChosenWorkbook();
    void unreadableWorkbookImportsNothing();
    void enterOnOpeningDeletesNoPostalCode();
    void groupImportShowsItsLog();
};

void TestImportWindows::postalCodesFromTheChosenWorkbook()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ceps.xlsx"));
    sheet::XlsxWriter book;
    book.setText(0, 0, QStringLiteral("CEP"));
    book.setText(1, 0, QStringLiteral("01310-100"));
    book.setText(1, 1, QStringLiteral("SP"));
    // Punctuated differently from the row above on purpose: both spellings must be accepted, as
    // the count of two further down shows.
    book.setText(2, 0, QStringLiteral("01.311-000"));
    book.setText(2, 1, QStringLiteral("SP"));
    book.save(path);
    TRepForDet179 w;
    w.show();
    // The writer counts cells from 0, the map counts columns from 1: field 1 takes column 1, the
    // CEP in cell (1, 0), and field 6 takes column 2, the UF in cell (1, 1).
    w.import().map().setColumn(1, 1);
    w.import().map().setColumn(6, 2);
    w.chooseFile = [&] { return path; }; // asked at "PROCESSA": no sheet shown before
    // Sheet rows are typed counting from 1, so 2 skips the heading and starts at writer row 1.
    w.Inicio->setText(QStringLiteral("2"));
    w.Processa->click();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO")});
    QCOMPARE(w.AbrExe, 1);
    QCOMPARE(count(p.db, DbId::Trans, QStringLiteral("CEPQUIB"), QStringLiteral("UF = 'SP'")), 2);
    // The button must come back enabled and with its caption, ready for a second run.
    QVERIFY(w.Processa->isEnabled());
    QCOMPARE(w.Processa->text(), QStringLiteral("PROCESSA"));
    rec.clear();
    w.EliminaTodos->click();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("TODOS OS CEPS FORAM ELIMINADOS!!!")});
    QCOMPARE(count(p.db, DbId::Trans, QStringLiteral("CEPQUIB")), 0);
}

void TestImportWindows::unreadableWorkbookImportsNothing()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ceps.xls"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Plain text under a workbook's extension, so the reader has to fail on the content and not on
    // a missing file.
    f.write("CEP;UF\n01310100;SP\n");
    f.close();
    TRepForDet179 w;
    w.show();
    w.import().map().setColumn(1, 1);
    QVERIFY(!w.OpenWorkbook(path));
    QCOMPARE(rec.entries().size(), 1); // the reader's message
    w.Inicio->setText(QStringLiteral("2"));
    w.Processa->click();
    // The click adds a message of its own after the reader's, hence last() and not the whole list.
    QCOMPARE(rec.last().text, QStringLiteral("NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O "
                                             "PRIMEIRO CONTATOS ESTÁ ERRADO"));
    QCOMPARE(count(p.db, DbId::Trans, QStringLiteral("CEPQUIB")), 0);
}

// The window opens on its first field: an Enter typed at once moves on and deletes nothing.
void TestImportWindows::enterOnOpeningDeletesNoPostalCode()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    // Gives an unwanted deletion something to remove; with an empty table the final count would
    // prove nothing.
    p.db.exec(DbId::Trans, QStringLiteral("insert into CEPQUIB (CEP, UF) values ('01001000', 'SP')"));
    TRepForDet179 w;
    w.show();
    w.activateWindow();
    // Focus is settled once the window is active. Before that focusWidget() may be null, and there
    // would be no widget to send the key to.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Kept before the first key moves the focus, for the comparison with Inicio at the end.
    QWidget* first = QApplication::focusWidget();
    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QCOMPARE(rec.texts(), QStringList{});
    QCOMPARE(count(p.db, DbId::Trans, QStringLiteral("CEPQUIB")), 1);
    QCOMPARE(first, w.Inicio);
}

void TestImportWindows::groupImportShowsItsLog()
{
    kqtest::ProgramDb p;
    MessageRecorder rec;
    ShownBooks books;
    seedCompany(p.db, 2, QStringLiteral("MOINHO DOIS"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pedidos.xlsx"));
    sheet::XlsxWriter book;
    book.setText(0, 0, QStringLiteral("CNPJ"));
    // No customer is seeded here, so this row cannot become an order and has to end up in the log.
    book.setText(1, 0, QStringLiteral("99.999.999/0001-99"));
    book.setText(1, 1, QStringLiteral("P-1"));
    book.save(path);
    TRepForDet178 w;
    w.show();
    for (int f = 1; f <= 4; ++f)
        w.import().map().setColumn(f, f);
    QVERIFY(w.company->set(2));
    QCOMPARE(w.company->LR->text(), QStringLiteral("MOINHO DOIS"));
    QVERIFY(w.OpenWorkbook(path));
    w.Inicio->setText(QStringLiteral("2"));
    w.Processa->click();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO")});
    // The one file URL handed to the desktop during the run is caught by books, so no viewer
    // starts.
    QCOMPARE(books.opened.size(), 1);
    // The success message appears even though the row was turned down; the log line, made of the
    // CNPJ and the product code, is what tells the user.
    QCOMPARE(w.import().log().lines(), QList<QStringList>{{QStringLiteral("99.999.999/0001-99 ou Prod.: P-1")}});
    QCOMPARE(count(p.db, DbId::Main, QStringLiteral("CAPPED")), 0);
    // a company not registered is refused
    rec.clear();
    QVERIFY(!w.company->set(9));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Registro Inexiste")});
}

KQ_REGISTER_TEST(TestImportWindows, "test_import_windows");
#include "test_import_windows.moc"
