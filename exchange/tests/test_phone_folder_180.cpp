// Window 180 driven headless: the one row it keeps, in capitals, and the keys and focus moves
// that load and clear the name.
#include "data/dm_tab.h"
#include "exchange/phone_folder_180.h"
#include "exchange/phone_folder_name.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace folder180_cases {

QStringList folderRows(TestDb& db)
{
    QStringList out;
    QSqlQuery q = Sql::exec(db.dm().KalmetQuib(), QStringLiteral("select ID, NomPasCel from NomPasCel order by ID"));
    while (q.next())
        out << q.value(0).toString() + u'|' + q.value(1).toString();
    return out;
}

bool folderShown(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace folder180_cases

using namespace folder180_cases;

class TestPhoneFolder180 : public QObject {
    Q_OBJECT
private slots:
    // Typed in small letters, kept in capitals in row 1; saving again changes that row only,
    // an empty name included.
    void savesRowOne()
    {
        MessageRecorder rec;
        TestDb db;
        TRepForDet180 w;
        QVERIFY(folderShown(w));
        QVERIFY(w.Codigo->hasFocus());
        QCOMPARE(w.Codigo->text(), QStringLiteral("1"));
        QVERIFY(w.Codigo->isReadOnly());
        QTest::keyClick(w.Codigo, Qt::Key_Return);
        QVERIFY(w.NomePasta->hasFocus());
        QTest::keyClicks(w.NomePasta, QStringLiteral("agencia sul"));
        QCOMPARE(w.NomePasta->text(), QStringLiteral("AGENCIA SUL"));
        QTest::mouseClick(w.Grava, Qt::LeftButton);
        QCOMPARE(folderRows(db), QStringList{QStringLiteral("1|AGENCIA SUL")});
        QVERIFY(w.Codigo->hasFocus());
        QVERIFY(w.NomePasta->text().isEmpty());
        QTest::keyClick(w.Codigo, Qt::Key_Return); // leaving the code loads what was saved
        QCOMPARE(w.NomePasta->text(), QStringLiteral("AGENCIA SUL"));
        w.NomePasta->clear();
        w.GravaClick();
        QCOMPARE(folderRows(db), QStringList{QStringLiteral("1|")});
        QCOMPARE(PhoneFolderName(db.dm().KalmetQuib()).save(QStringLiteral("norte")), QStringLiteral("NORTE"));
        QCOMPARE(folderRows(db), QStringList{QStringLiteral("1|NORTE")});
        QVERIFY(rec.texts().isEmpty());
    }

    // Esc in the name goes back to the code, which clears the name; leaving the code after an
    // Esc does not load it; Esc in the code closes the window; other keys there do nothing.
    void escapes()
    {
        MessageRecorder rec;
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, 'AGENCIA')"));
        TRepForDet180 w;
        QVERIFY(folderShown(w));
        QTest::keyClick(w.Codigo, Qt::Key_A);
        QCOMPARE(w.Codigo->text(), QStringLiteral("1"));
        QTest::keyClick(w.Codigo, Qt::Key_Return);
        QCOMPARE(w.NomePasta->text(), QStringLiteral("AGENCIA"));
        QTest::keyClick(w.NomePasta, Qt::Key_Escape);
        QVERIFY(w.Codigo->hasFocus());
        QVERIFY(w.NomePasta->text().isEmpty());
        w.NomePasta->setFocus(Qt::MouseFocusReason);
        QVERIFY(w.NomePasta->hasFocus());
        QVERIFY(w.NomePasta->text().isEmpty());
        w.Grava->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.Grava, Qt::Key_Escape);
        QVERIFY(w.NomePasta->hasFocus());
        w.Codigo->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w.Codigo, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(folderRows(db), QStringList{QStringLiteral("1|AGENCIA")});
    }

    // The engine refuses the name (a trigger of the agency's own): the clerk reads the sentence
    // alone, the engine's words go to the log, the stored name stays.
    void engineRefusalSaidInPortuguese()
    {
        MessageRecorder rec;
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, 'AGENCIA')"));
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'pasta protegida'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_ROW for NomPasCel before update as begin exception KQ_KEEP; end"));
        TRepForDet180 w;
        QVERIFY(folderShown(w));
        QTest::keyClick(w.Codigo, Qt::Key_Return);
        QVERIFY(w.NomePasta->hasFocus());
        w.NomePasta->selectAll();
        QTest::keyClicks(w.NomePasta, QStringLiteral("norte"));
        kqtest::LogCapture log;
        QTest::mousePress(w.Grava, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(w.Grava, Qt::LeftButton);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("pasta protegida"), log, 1);
        QCOMPARE(folderRows(db), QStringList{QStringLiteral("1|AGENCIA")});
    }

    // A name the database's code page cannot hold is refused, the stored one kept.
    void refusesWhatCannotBeStored()
    {
        MessageRecorder rec;
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, 'AGENCIA')"));
        TRepForDet180 w;
        QVERIFY(folderShown(w));
        w.NomePasta->setText(QStringLiteral("PASTA ≤ 2"));
        w.GravaClick();
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.texts()[0].startsWith(QStringLiteral("O TEXTO CONTÉM CARACTERES")));
        QCOMPARE(folderRows(db), QStringList{QStringLiteral("1|AGENCIA")});
    }
};

KQ_REGISTER_TEST(TestPhoneFolder180, "test_phone_folder_180");
#include "test_phone_folder_180.moc"
