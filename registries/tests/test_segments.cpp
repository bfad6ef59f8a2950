/*
 * Tests product segments at two levels: the Segments functions called directly on the test
 * database, and the windows 075 (edit a segment) and 076 (link customers to segments) driven by
 * clicks and keys. Segments and their links (SEGMENTO, SEGCLI) live in the Trans database while
 * customers live in Main, so window 076 works across both. SEGCLI carries a copy of the segment's
 * description, which a rename has to keep in step. The session is shared by the whole process, so
 * init() saves it and cleanup() puts it back.
 */
#include "data/session.h"
#include "registries/master_data_windows.h"
#include "registries/registries.h"
#include "registries/segment_customers_076.h"
#include "registries/segments_075.h"
#include "registries/segments_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {
void segment(TestDb& db, int code, const QString& name)
{
    db.exec(DbId::Trans, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (:C, :D)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("D"), name}});
}
// The name is stored in NOMEFAN as well and the city is the same for all, so a search by name
// cannot tell customers apart by those other columns.
void segmentsCustomer(TestDb& db, int code, const QString& name, int situacao = 0)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, NOMEFAN, SITUACAO) "
                                       "values (:C, :N, 'CIDADE', :N, :S)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("S"), situacao}});
}
// The condition is appended as it stands, so it must start with a space and the word where.
// Without one, all links are counted.
int links(TestDb& db, const QString& where = {})
{
    return db.scalar(DbId::Trans, QStringLiteral("select count(*) from SEGCLI") + where).toInt();
}
// Key and focus handling need an active window. The result must be checked by the caller, since
// activation can time out.
bool segmentShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}
}

// Product segments and their customers.
class SegmentsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void renameRewritesOnlyThatSegmentsAssociations();
    void newSegmentWithExistingNameRefused();
    void associateTwiceAndUndo();
    void likeMatch_data();
    void likeMatch();
    void associationWindowCyclesSegmentsAndSearches();
    void listKeysMoveTheCustomerAndItsSegments();

private:
    // Copy of the session taken before each test, restored after it so that a changed field does
    // not reach the next test.
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void SegmentsTest::initTestCase()
{
    registerRegistryWindows(windowRegistry());
    registerMasterDataWindows(windowRegistry());
}

void SegmentsTest::init()
{
    saved_ = session();
    session().TelExp = 0;
    // A new recorder for each test, so last() cannot return a message from an earlier one.
    rec_ = std::make_unique<MessageRecorder>();
}

void SegmentsTest::cleanup()
{
    rec_.reset();
    session() = saved_;
}

void SegmentsTest::renameRewritesOnlyThatSegmentsAssociations()
{
    TestDb db;
    segment(db, 3, QStringLiteral("CALCADOS"));
    segment(db, 4, QStringLiteral("BOLSAS"));
    QCOMPARE(int(Segments::Associate(db.dm(), 10, 3, QStringLiteral("CALCADOS"))), int(Segments::AssociateResult::Associated));
    Segments::Associate(db.dm(), 11, 3, QStringLiteral("CALCADOS"));
    // Customer 10 is linked to both segments, so a rename that picked rows by customer rather than
    // by segment code would also change this one.
    Segments::Associate(db.dm(), 10, 4, QStringLiteral("BOLSAS"));
    TRepForDet075 w;
    QVERIFY(segmentShowActive(w));
    QVERIFY(w.LoadCode(3));
    w.Descricao->setText(QStringLiteral("CALCADOS INFANTIS"));
    w.GravaClick();
    // Both links of segment 3, for customers 10 and 11, take the new text; the link to segment 4
    // keeps BOLSAS.
    QCOMPARE(links(db, QStringLiteral(" where DESCRICAO = 'CALCADOS INFANTIS'")), 2);
    QCOMPARE(links(db, QStringLiteral(" where CODSEG = 4 and DESCRICAO = 'BOLSAS'")), 1);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from SEGMENTO where CODIGO = 3")).toString(),
             QStringLiteral("CALCADOS INFANTIS"));
}

void SegmentsTest::newSegmentWithExistingNameRefused()
{
    TestDb db;
    segment(db, 1, QStringLiteral("MODA"));
    TRepForDet075 w;
    QVERIFY(segmentShowActive(w));
    // Return with no code typed starts a new segment; its number is given when it is saved.
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    w.Descricao->setText(QStringLiteral("MODA"));
    w.GravaClick();
    QCOMPARE(rec_->last().text, QStringLiteral("ESTA DESCRICAO JÁ EXISTE"));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from SEGMENTO")).toInt(), 1);
    // A refused save empties the description, so the second attempt starts again from the code
    // field.
    QCOMPARE(w.Descricao->text(), QString());
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    w.Descricao->setText(QStringLiteral("ESPORTE"));
    w.GravaClick();
    // The refused attempt used up no number: after segment 1 the next one stored is 2.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from SEGMENTO where CODIGO = 2")).toString(),
             QStringLiteral("ESPORTE"));
}

void SegmentsTest::associateTwiceAndUndo()
{
    TestDb db;
    QCOMPARE(int(Segments::Associate(db.dm(), 7, 2, QStringLiteral("X"))), int(Segments::AssociateResult::Associated));
    // A repeated link is reported as AlreadyThere and adds no row, so callers can tell it from a
    // new one.
    QCOMPARE(int(Segments::Associate(db.dm(), 7, 2, QStringLiteral("X"))), int(Segments::AssociateResult::AlreadyThere));
    QCOMPARE(links(db), 1);
    QVERIFY(Segments::Dissociate(db.dm(), 7, 2));
    // The second removal returns false because no link is left, which is a normal result and not
    // an error.
    QVERIFY(!Segments::Dissociate(db.dm(), 7, 2));
    QCOMPARE(links(db), 0);
}

void SegmentsTest::likeMatch_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("match");
    // Patterns follow SQL LIKE: % stands for any run of characters, _ for exactly one. \"LOJA
    // ABC\" contains AB in sequence, while \"LOJA ACB\" has the same letters in another order and
    // fails.
    QTest::newRow("contains") << QStringLiteral("LOJA ABC") << QStringLiteral("%AB%") << true;
    QTest::newRow("not contained") << QStringLiteral("LOJA ACB") << QStringLiteral("%AB%") << false;
    QTest::newRow("code equal") << QStringLiteral("12") << QStringLiteral("12") << true;
    // Without a wildcard the whole value must match, so 12 does not find 123.
    QTest::newRow("code prefix only") << QStringLiteral("123") << QStringLiteral("12") << false;
    // Wildcards typed by the user keep their meaning: 1_3 accepts 123, with _ taking the 2.
    QTest::newRow("typed wildcard") << QStringLiteral("123") << QStringLiteral("1_3") << true;
    QTest::newRow("typed percent") << QStringLiteral("1999") << QStringLiteral("1%") << true;
}

void SegmentsTest::likeMatch()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(bool, match);
    QCOMPARE(Segments::LikeMatch(value, pattern), match);
}

void SegmentsTest::associationWindowCyclesSegmentsAndSearches()
{
    TestDb db;
    segment(db, 1, QStringLiteral("A"));
    segment(db, 2, QStringLiteral("B"));
    segmentsCustomer(db, 5, QStringLiteral("ANA"));
    segmentsCustomer(db, 6, QStringLiteral("BRUNO"));
    segmentsCustomer(db, 7, QStringLiteral("ABEL"), 1); // deactivated
    TRepForDet076 w;
    QVERIFY(segmentShowActive(w));
    QCOMPARE(w.DBGridCli->model()->rowCount(), 2); // situations 1 and 3 are not listed
    QCOMPARE(w.currentCustomer(), 5);
    // Each click links the current customer to the current segment and then steps to the next
    // segment, so two clicks give customer 5 both A and B.
    w.SpeedButton8Click();
    w.SpeedButton8Click();
    QCOMPARE(links(db, QStringLiteral(" where CODCLI = 5")), 2);
    w.SpeedButton8Click(); // back at the first segment, already there
    QCOMPARE(rec_->last().text, QStringLiteral("JÁ LANÇADO !!"));
    QCOMPARE(w.DBGrid2->model()->rowCount(), 2);
    // Removes one of the two links; the count below falls from 2 to 1.
    w.SpeedButton12Click();
    QCOMPARE(links(db, QStringLiteral(" where CODCLI = 5")), 1);

    // The first search reads every customer, the deactivated one too.
    w.DBGridCli->setFocus();
    // Letters typed on the grid build the search text, shown in upper case in Label3. Of the three
    // names only ABEL contains AB, so the deactivated customer 7 becomes the current one.
    QTest::keyClicks(w.DBGridCli, QStringLiteral("ab"));
    QCOMPARE(w.Label3->text(), QStringLiteral("AB"));
    QCOMPARE(w.DBGridCli->model()->rowCount(), 1);
    QCOMPARE(w.currentCustomer(), 7);
    // One Backspace for each letter typed. With the search text empty the list is back to two
    // rows, without the deactivated customer.
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QTest::keyClick(w.DBGridCli, Qt::Key_Backspace);
    QCOMPARE(w.DBGridCli->model()->rowCount(), 2);
}

// Home and End move the customer list as the arrows do, and the customer's segments follow.
void SegmentsTest::listKeysMoveTheCustomerAndItsSegments()
{
    TestDb db;
    segment(db, 1, QStringLiteral("A"));
    segment(db, 2, QStringLiteral("B"));
    // Five customers, so that End, Home and Down each land on a different row.
    for (int c = 5; c <= 9; ++c)
        segmentsCustomer(db, c, QStringLiteral("CLIENTE %1").arg(c));
    TRepForDet076 w;
    QVERIFY(segmentShowActive(w));
    QTest::keyClick(w.DBGridCli, Qt::Key_End);
    QCOMPARE(w.currentCustomer(), 9);
    w.SpeedButton8Click(); // the first segment for customer 9
    QTest::keyClick(w.DBGridCli, Qt::Key_Home);
    QCOMPARE(w.currentCustomer(), 5);
    // Customer 5 has no link, so an empty grid shows that the segments were read again after Home
    // and are not those of customer 9.
    QCOMPARE(w.DBGrid2->model()->rowCount(), 0);
    QTest::keyClick(w.DBGridCli, Qt::Key_Down);
    QCOMPARE(w.currentCustomer(), 6);
    QTest::keyClick(w.DBGridCli, Qt::Key_End);
    QCOMPARE(w.currentCustomer(), 9);
    // Going back to customer 9 brings its one segment back, and moving about has created no
    // further links.
    QCOMPARE(w.DBGrid2->model()->rowCount(), 1);
    QCOMPARE(links(db, QStringLiteral(" where CODCLI = 9")), 1);
}

KQ_REGISTER_TEST(SegmentsTest, "test_segments");
#include "test_segments.moc"
