// The bonus print entry over a real database: which template each layout and address variant
// prints, the bonus asked for, the e-mail folder of the user, and how failures reach the user
// (the item order, the hand-off file, the agency record, the company's options and the
// failures every twin shares: test_kind_print_entry).
#include "bonus_fixture.h"
#include "platform/core/app_paths.h"
#include "printing/bonus/bonus_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kBonus;
using printtest::seedBonus;

namespace {

// Sends bonus print requests to a seeded database and checks what comes back in up to three
// places: the prepared pages or the PDF, the PrintResult, and the messages that a MessageRecorder
// caught. A test seeds first, then alters rows, and creates the recorder before its first request,
// so a recorded text belongs to a request. Previews give pages to read; mode 9 gives a PDF and a
// hand-off file that names it, both in an e-mail folder. The session's user number decides the
// folder and the hand-off name, so the tests that set it hold a SessionKeeper.
const QString kBonusFailure = QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A BONIFICAÇÃO 123 - ");

// Lists any PDF directly in dir, not just a bonus's, so the emptiness checks need a folder without
// other PDFs. A folder that does not exist gives an empty list too.
QStringList bonusPdfsIn(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

} // namespace

// Qt Test fills the rows from the slot ending in _data, then runs the slot of the same name once
// per row.
class TestBonusEntry : public QObject {
    Q_OBJECT
private slots:
    void templateByLayoutAndVariant_data();
    void templateByLayoutAndVariant();
    void addressVariantForcedByTheStreets_data();
    void addressVariantForcedByTheStreets();
    void emailFolderOfTheUser_data();
    void emailFolderOfTheUser();
    void theBonusAskedForPrints();
    void layoutWithoutTemplateNamesNoPdf();
    void handOffThatCannotBeMadeStopsBeforeThePdf();
};

// Layouts 0, 2 and 5 pick one of two templates by TipEnd; 3, 4 and 6 have one template for the
// types listed. TipEnd 2 therefore prints on layout 4 but not on layout 0.
void TestBonusEntry::templateByLayoutAndVariant_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVariant>("tipEnd");
    QTest::addColumn<QString>("report"); // empty: nothing prints
    // The column holds QVariant and Qt Test checks the type of what is streamed in, so a plain int
    // would be rejected; the constants carry the right type.
    const QVariant zero = 0, one = 1, two = 2, five = 5;
    QTest::newRow("0/0") << 0 << zero << "frxReport1";
    QTest::newRow("0/1") << 0 << one << "frxReport2";
    QTest::newRow("2/0") << 2 << zero << "frxReport5";
    QTest::newRow("2/1") << 2 << one << "frxReport4";
    QTest::newRow("5/0") << 5 << zero << "frxReport7";
    QTest::newRow("5/1") << 5 << one << "frxReport6";
    QTest::newRow("3/0") << 3 << zero << "frxReport3";
    QTest::newRow("3/5") << 3 << five << "frxReport3";
    QTest::newRow("4/1") << 4 << one << "frxReport8";
    QTest::newRow("4/2") << 4 << two << "frxReport8";
    QTest::newRow("6/0") << 6 << zero << "frxReport9";
    QTest::newRow("6/5") << 6 << five << "frxReport9";
    QTest::newRow("0/2") << 0 << two << "";
    QTest::newRow("2/null") << 2 << QVariant() << "";
    QTest::newRow("13/0") << 13 << zero << "";
    QTest::newRow("-1/0") << -1 << zero << "";
}

// An empty report name marks a refusal, which must show in all three places: no pages, done false
// and exactly one message.
void TestBonusEntry::templateByLayoutAndVariant()
{
    QFETCH(int, layout);
    QFETCH(QVariant, tipEnd);
    QFETCH(QString, report);
    TestDb db;
    seedBonus(db, 3, tipEnd);
    MessageRecorder rec;
    PrintResult r;
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, layout, &r);
    if (report.isEmpty()) {
        QVERIFY(!pages);
        QVERIFY(!r.done);
        QCOMPARE(rec.texts().size(), 1);
        // Only the fixed start is compared, because the reason after it depends on the row.
        QVERIFY2(rec.texts().front().startsWith(QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR A BONIFICAÇÃO 123 - ")),
                 qPrintable(rec.texts().join(u'|')));
        return;
    }
    QVERIFY2(pages, qPrintable(r.reason + rec.texts().join(u'|')));
    QCOMPARE(pages->name, report);
    QVERIFY(rec.texts().isEmpty());
}

// Each row is the set list of an SQL update. frxReport2 is what TipEnd 1 prints on layout 0, so it
// shows that the streets overrode TipEnd 0.
void TestBonusEntry::addressVariantForcedByTheStreets_data()
{
    QTest::addColumn<QString>("streets"); // the customer's RUA, RUACOB, RUAENT
    QTest::addColumn<QString>("report");  // layout 0, TipEnd 0
    QTest::newRow("own streets") << "RUA = 'RUA A', RUACOB = 'RUA B', RUAENT = 'RUA C'" << "frxReport1";
    QTest::newRow("both equal") << "RUA = 'RUA A', RUACOB = 'RUA A', RUAENT = 'RUA A'" << "frxReport2";
    QTest::newRow("both ..") << "RUA = 'RUA A', RUACOB = '..', RUAENT = '..'" << "frxReport2";
    QTest::newRow("both empty") << "RUA = 'RUA A', RUACOB = '', RUAENT = ''" << "frxReport2";
    QTest::newRow("both null") << "RUA = 'RUA A', RUACOB = null, RUAENT = null" << "frxReport2";
    // One differing street is enough to keep the own addresses: '..' counts as the main street,
    // but 'RUA C' is not 'RUA A'.
    QTest::newRow("billing .., delivery own") << "RUA = 'RUA A', RUACOB = '..', RUAENT = 'RUA C'" << "frxReport1";
    // a customer without a street equals nothing
    QTest::newRow("no street") << "RUA = null, RUACOB = null, RUAENT = null" << "frxReport1";
}

void TestBonusEntry::addressVariantForcedByTheStreets()
{
    QFETCH(QString, streets);
    QFETCH(QString, report);
    TestDb db;
    seedBonus(db);
    // The set list is joined as text since a bound parameter can only stand for a value, not for
    // column assignments.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set ") + streets + QStringLiteral(" where CODIGO = 15"));
    MessageRecorder rec;
    PrintResult r;
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, 0, &r);
    QVERIFY2(pages, qPrintable(r.reason));
    QCOMPARE(pages->name, report);
}

// The user's own folder is used only when both the name and the folder are stored; lacking either
// one leads to the common e-mail folder.
void TestBonusEntry::emailFolderOfTheUser_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("folder"); // under the root
    QTest::addColumn<bool>("own");
    QTest::newRow("user's folder") << QVariant("ANA") << QVariant("Dados/Ana") << true;
    QTest::newRow("user without a name") << QVariant() << QVariant("Dados/Ana") << false;
    QTest::newRow("user without a folder") << QVariant("ANA") << QVariant() << false;
}

void TestBonusEntry::emailFolderOfTheUser()
{
    QFETCH(QVariant, name);
    QFETCH(QVariant, folder);
    QFETCH(bool, own);
    printtest::SessionKeeper keep;
    TestDb db;
    seedBonus(db);
    session().CodUsu = 5;
    // A missing folder stays null; joining it to the root would store a real path and the last row
    // would test something else.
    const QVariant path = folder.isNull() ? QVariant() : QVariant(AppPaths::root() + u'/' + folder.toString());
    db.exec(DbId::Main, QStringLiteral("insert into USUSEN (CODUSU, NOME, PASTA) values (5, :N, :P)"), {{"N", name}, {"P", path}});
    MessageRecorder rec;
    const PrintResult pdf = printtest::printBonus(db, 9, 0);
    QVERIFY2(pdf.done, qPrintable(pdf.reason + rec.texts().join(u'|')));
    // The stored folder is not used directly: the files go to its "Email" subfolder.
    const QString expected = own ? path.toString() + QStringLiteral("/Email") : AppPaths::emailDir();
    QCOMPARE(QFileInfo(pdf.pdfPath).absolutePath(), expected);
    // User 5 gives ArqTra005.TXT, with the number padded to three digits. Its first line is the
    // PDF's name without folder or extension, and it lies in the same folder as the PDF.
    QCOMPARE(printtest::firstLine(expected + QStringLiteral("/ArqTra005.TXT")), QFileInfo(pdf.pdfPath).completeBaseName());
}

// The number asked for must decide what prints, not the state of the shared header query
// QBonifCap, which is tried closed, on another bonus and with outdated values.
void TestBonusEntry::theBonusAskedForPrints()
{
    TestDb db;
    seedBonus(db);
    // Bonus 77 has the same customer and company as 123, so only the number can tell them apart.
    db.exec(DbId::Main, QStringLiteral("insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI, PEDSEQREP) "
                                       "values (77, 15, 7, 1, 0, 1)"));
    db.exec(DbId::Main, QStringLiteral("insert into BONIFCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO) "
                                       "values (77, 7, 0, 0, '', 1, 1, 'X77', 'OUTRA BONIFICACAO')"));
    SharedQuery& head = db.dm().Q(QStringLiteral("QBonifCap"));
    MessageRecorder rec;
    for (const bool onOther : {false, true}) {
        if (onOther)
            head.open(QStringLiteral("select * from BONIFCAP where PEDIDO = 77"));
        else
            head.close();
        const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, 6);
        QVERIFY(pages);
        const QStringList texts = printtest::pageTexts(*pages);
        QVERIFY(texts.contains(QStringLiteral("123")));
        QVERIFY(texts.contains(QStringLiteral("CAMISA POLO 1")));
        QVERIFY(!texts.contains(QStringLiteral("OUTRA BONIFICACAO")));
        // Printing leaves the shared header on the bonus that was asked for, even if it stood on
        // 77 before.
        QCOMPARE(head.integer(QStringLiteral("PEDIDO")), kBonus);
    }
    // the values just stored by a calculation, whatever the shared header held before
    head.open(QStringLiteral("select * from BONIFCAP where PEDIDO = 123"));
    // The header was opened before this update and still holds the old total, so 4.321,75 can
    // reach the page only if the print reads the row again.
    db.exec(DbId::Main, QStringLiteral("update BONIFCAP set VALORPEDIDO = 4321.75 where PEDIDO = 123"));
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, 6);
    QVERIFY(pages);
    QVERIFY(printtest::pageTexts(*pages).contains(QStringLiteral("4.321,75")));
    // a bonus whose header is gone says so, once
    db.exec(DbId::Main, QStringLiteral("delete from BONIFCAP where PEDIDO = 123"));
    PrintResult gone;
    QVERIFY(!printtest::previewBonus(db, 6, &gone));
    // The recorder has run since the first preview, so a single entry also proves that the earlier
    // previews reported nothing.
    QCOMPARE(rec.texts(), QStringList{kBonusFailure + gone.reason});
}

void TestBonusEntry::layoutWithoutTemplateNamesNoPdf()
{
    printtest::SessionKeeper keep;
    TestDb db;
    seedBonus(db);
    session().CodUsu = 7;
    MessageRecorder rec;
    // User 7 gives the name ArqTra007.TXT.
    const QString handOff = AppPaths::emailDir() + QStringLiteral("/ArqTra007.TXT");
    for (const int layout : {13, 18, 19, 20, 21}) {
        const PrintResult r = printtest::printBonus(db, 9, layout);
        QVERIFY(!r.done);
        QVERIFY(r.pdfPath.isEmpty());
        QVERIFY(!QFileInfo::exists(handOff));
        QVERIFY(bonusPdfsIn(AppPaths::emailDir()).isEmpty());
        // The reason names the layout and the address type, so layout 13 reads "o layout 13 com o
        // tipo de endereço 0 ...".
        QCOMPARE(rec.texts(), QStringList{kBonusFailure + QStringLiteral("o layout %1 com o tipo de endereço 0 não tem modelo de impressão").arg(layout)});
        // Without this the next round would compare its one message with a growing list.
        rec.clear();
    }
    // a batch gathers the reason and shows nothing itself
    PrintResult quietly;
    {
        // Quiet holds only inside this block; the failure must still come back in the result.
        QuietPrintFailures quiet;
        quietly = printtest::printBonus(db, 9, 13);
    }
    QVERIFY(!quietly.done);
    QVERIFY(!quietly.reason.isEmpty());
    QVERIFY(rec.texts().isEmpty());
}

// The hand-off is written before the PDF, so when it fails no PDF may be left behind. The session
// is not changed here, and the checks expect the hand-off name without a user number.
void TestBonusEntry::handOffThatCannotBeMadeStopsBeforeThePdf()
{
    TestDb db;
    seedBonus(db);
    // a folder where the hand-off file is written before it is renamed into place
    const QString part = AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT.%1.part").arg(QCoreApplication::applicationPid());
    // A folder at that path cannot be opened as a file, and the "x" inside keeps it from being
    // removed as an empty folder. The process number in the name matches because the print runs in
    // this same process.
    QVERIFY(QDir().mkpath(part + QStringLiteral("/x")));
    MessageRecorder rec;
    const PrintResult r = printtest::printBonus(db, 9, 5);
    QVERIFY(!r.done);
    QVERIFY(bonusPdfsIn(AppPaths::emailDir()).isEmpty());
    QCOMPARE(rec.texts(), QStringList{kBonusFailure + QStringLiteral("o arquivo \"ArqTra.TXT\" não pode ser gravado")});
    QVERIFY(!QFileInfo::exists(AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT")));
}

KQ_REGISTER_TEST(TestBonusEntry, "test_bonus_entry");
#include "test_bonus_entry.moc"
