// The look-up's print entry as other windows reach it through window 006: QOrcCap's quote on
// its company's layout under the look-up's own profile, through the document outputs the
// window was handed; its PDF goes to the user's own e-mail folder, or to the root's "Email"
// where the user has no folder.
#include "data/session.h"
#include "platform/core/app_paths.h"
#include "printing/tests/quote_fixture.h"
#include "quotes/quote_lookup_006.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>


class TestQuoteLookupPrintEntry : public QObject {
    Q_OBJECT
private slots:
    void printsThroughTheLookupProfile_data()
    {
        QTest::addColumn<bool>("user");      // a user logged in with a USUSEN row
        QTest::addColumn<QVariant>("name");  // its NOME
        QTest::addColumn<QVariant>("folder"); // its PASTA; "own": a folder below the root
        QTest::addColumn<bool>("ownFolder"); // the PDF goes to the folder + "Email"
        QTest::newRow("nobody logged in") << false << QVariant() << QVariant() << false;
        QTest::newRow("the user's folder") << true << QVariant("ANA") << QVariant("own") << true;
        QTest::newRow("a user without a name") << true << QVariant() << QVariant("own") << false;
        QTest::newRow("a null folder") << true << QVariant("ANA") << QVariant() << false;
        QTest::newRow("an empty folder") << true << QVariant("ANA") << QVariant("") << false;
        QTest::newRow("a blank folder") << true << QVariant("ANA") << QVariant("   ") << false;
    }
    void printsThroughTheLookupProfile()
    {
        QFETCH(bool, user);
        QFETCH(QVariant, name);
        QFETCH(QVariant, folder);
        QFETCH(bool, ownFolder);
        printtest::SessionKeeper keep;
        session() = Session{};
        TestDb db;
        printtest::seedQuote(db);
        db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = 2 where CODIGO = 7");
        const QString own = AppPaths::root() + QStringLiteral("/Dados/Ana");
        if (user) {
            session().CodUsu = 5;
            db.exec(DbId::Main, "insert into USUSEN (CODUSU, NOME, PASTA) values (5, :N, :P)",
                    {{"N", name}, {"P", folder == QVariant("own") ? QVariant(own) : folder}});
        }
        MessageRecorder rec;
        DocumentPrinter printer(&db.dm());
        TRepForDet006 w;
        w.setOutputs(&printer);
        db.dm().Q("QOrcCap").open("select * from ORCCAP where PEDIDO = :P", {{"P", printtest::kQuote}});

        const OutputOutcome pdf = w.PrintQuote006(9);
        QVERIFY2(pdf.done, qPrintable(pdf.reason + rec.texts().join(u'|')));
        const QString expected = ownFolder ? own + QStringLiteral("/Email") : AppPaths::emailDir();
        QCOMPARE(QFileInfo(pdf.path).absolutePath(), expected);
        QVERIFY(QRegularExpression(QStringLiteral("^Orc4321_\\d{14}\\.pdf$")).match(QFileInfo(pdf.path).fileName()).hasMatch());
        QVERIFY(QDir(expected).entryList({QStringLiteral("ArqTra*")}).isEmpty()); // the look-up writes no hand-off file
        QVERIFY(!QFileInfo::exists(QStringLiteral("/Email/") + QFileInfo(pdf.path).fileName()));
        // the look-up's own layout 2: its full title line
        QVERIFY2(printtest::pdfText(pdf.path).contains(QStringLiteral("Desc.Mult.")), qPrintable(printtest::pdfText(pdf.path)));

        std::optional<report::PreparedReport> pages;
        const auto sink = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
        const OutputOutcome preview = w.PrintQuote006(0);
        report::setPreviewSink(sink);
        QVERIFY2(preview.done && pages, qPrintable(preview.reason));
        QCOMPARE(pages->name, QStringLiteral("frxReport5"));
        QVERIFY(rec.texts().isEmpty());
    }

    void withoutOutputsNothingPrints()
    {
        TestDb db;
        printtest::seedQuote(db);
        TRepForDet006 w;
        db.dm().Q("QOrcCap").open("select * from ORCCAP where PEDIDO = :P", {{"P", printtest::kQuote}});
        const OutputOutcome r = w.PrintQuote006(9);
        QVERIFY(!r.done);
        QVERIFY(!r.reason.isEmpty());
        QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }
};

KQ_REGISTER_TEST(TestQuoteLookupPrintEntry, "test_quote_lookup_print_entry");
#include "test_quote_lookup_print_entry.moc"
