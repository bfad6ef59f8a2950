/*
 * Checks the size grids kept in REPTAM, first by calling SizeGridStore and LookupSizeGrade
 * directly and then by driving the window TRepForDet030 with keys and clicks. A grid is found by
 * its company and sequence together, and its titles fill columns T1 to T20. The tests that need
 * data build their own TestDb, seed it, act once or more and read the table back, so that what was
 * really stored is judged and not only what a call returned. The window tests also watch the
 * label, the list, the focus and the recorded messages.
 */
#include "registries/company_size_grids.h"
#include "registries/tests/company_window_fixture.h"
#include "registries/size_grids_030.h"
#include "data/session.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// Writes straight to the table and fills only T1, so a test can choose sequences with gaps, which
// SizeGridStore::insert would number by itself.
void seedGrid(TestDb& db, int company, int seq, const QString& t1)
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1) values (:C, :S, :T)"),
            {{QStringLiteral("C"), company}, {QStringLiteral("S"), seq}, {QStringLiteral("T"), t1}});
}

// Reads one grid with twenty queries, one a column, so index 0 holds T1 and index 19 holds T20.
// The column name is put into the text with arg because SQL cannot bind a name; company and
// sequence are bound.
QStringList row(TestDb& db, int company, int seq)
{
    QStringList out;
    for (int i = 1; i <= 20; ++i)
        out << db.scalar(DbId::Trans, QStringLiteral("select T%1 from REPTAM where CODIGOREP = :C and SEQ = :S").arg(i),
                         {{QStringLiteral("C"), company}, {QStringLiteral("S"), seq}})
                   .toString();
    return out;
}

}

class SizeGridsTest : public CompanyWindowTest {
    Q_OBJECT
private slots:

    void descriptorKeysByCompanyAndSequence();
    void nextSequence_data();
    void nextSequence();
    void sequencesAreNumberedPerCompany();
    void updateRewritesAllTwentyTitles();
    void deleteTakesOnlyThatCompanysGrid();
    void typeLetterChoosesSequence_data();
    void typeLetterChoosesSequence();
    void lookupSizeGrade();

    void windowSavesNewGrid();
    void windowChangesListedGrid();
    void windowEmptyCompanyRefused();

};

void SizeGridsTest::descriptorKeysByCompanyAndSequence()
{
    const RegistryDescriptor d = SizeGridStore::Descriptor();
    QCOMPARE(d.table, QStringLiteral("REPTAM"));
    QCOMPARE(d.queryName, QStringLiteral("QRepTam"));
    QCOMPARE(d.scopeColumns, QStringList{QStringLiteral("CODIGOREP")});
    QCOMPARE(d.codeColumn, QStringLiteral("SEQ"));
    // Sixteen columns with Tam15 as the last: the list shows fewer titles than the twenty the
    // table stores.
    QCOMPARE(d.listColumns.size(), 16);
    QCOMPARE(d.listColumns.at(15).title, QStringLiteral("Tam15"));
}

void SizeGridsTest::nextSequence_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("next");
    QTest::newRow("no grid") << QList<int>{} << 1;
    // The next number is the highest plus one: after 1, 2 and 4 it is 5. Counting the rows would
    // give 4, and filling the gap would give 3.
    QTest::newRow("1 2 4") << QList<int>{1, 2, 4} << 5;
}

void SizeGridsTest::nextSequence()
{
    QFETCH(QList<int>, existing);
    QFETCH(int, next);
    TestDb db;
    for (int s : existing)
        seedGrid(db, 7, s, QStringLiteral("P"));
    seedGrid(db, 8, 9, QStringLiteral("G")); // another company's grids do not count
    SizeGridStore store(db.dm());
    // The call returns the next free number and also leaves the company's grids in query(), so the
    // row count is read straight after it. Were company 8 counted, its 9 would make the answer 10.
    QCOMPARE(store.loadCompanyGrids(7), next);
    QCOMPARE(store.query().rowCount(), existing.size());
    QCOMPARE(store.insert(7, {QStringLiteral("33")}), next);
}

void SizeGridsTest::sequencesAreNumberedPerCompany()
{
    TestDb db;
    seedGrid(db, 1, 1, QStringLiteral("P"));
    seedGrid(db, 1, 2, QStringLiteral("M"));
    SizeGridStore store(db.dm());
    // Company 2 starts at 1 although company 1 already has a 2. The second title is empty and
    // those after the third are not given; both kinds are stored as a dot.
    QCOMPARE(store.insert(2, {QStringLiteral("34"), QString(), QStringLiteral("36")}), 1);
    QStringList expected(20, QStringLiteral("."));
    expected[0] = QStringLiteral("34");
    expected[2] = QStringLiteral("36");
    QCOMPARE(row(db, 2, 1), expected);
    // An empty list of titles is still a grid: it takes a number and stores twenty dots.
    QCOMPARE(store.insert(1, {}), 3);
    QCOMPARE(row(db, 1, 3), QStringList(20, QStringLiteral(".")));
}

void SizeGridsTest::updateRewritesAllTwentyTitles()
{
    TestDb db;
    // T16 and T20 lie beyond the fifteen titles handed to update below; they show whether the
    // columns after the fifteenth are rewritten too.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T16, T20) values (3, 2, 'A', 'B', 'X', 'Y')"));
    SizeGridStore store(db.dm());
    // Fifteen empty strings. An empty title means a dot and not "leave as it was", so the stored
    // 'A' in T1 must go.
    QStringList typed(15);
    typed[1] = QStringLiteral("GG");
    typed[14] = QStringLiteral("EXGGG"); // more than four characters are not stored
    store.update(3, 2, typed);
    QStringList expected(20, QStringLiteral("."));
    expected[1] = QStringLiteral("GG");
    expected[14] = QStringLiteral("EXGG");
    QCOMPARE(row(db, 3, 2), expected);
}

void SizeGridsTest::deleteTakesOnlyThatCompanysGrid()
{
    TestDb db;
    seedGrid(db, 1, 1, QStringLiteral("P"));
    seedGrid(db, 2, 1, QStringLiteral("P"));
    seedGrid(db, 1, 2, QStringLiteral("M"));
    SizeGridStore store(db.dm());
    // The other two rows share either the sequence or the company with the removed one, so a
    // delete that used just one half of the key would take two rows.
    store.remove(1, 1);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPTAM")).toInt(), 2);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPTAM where CODIGOREP = 2 and SEQ = 1")).toInt(), 1);
    // A gap is left; a new grid takes the number after the last.
    QCOMPARE(store.insert(1, {}), 3);
}

void SizeGridsTest::typeLetterChoosesSequence_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("seq");
    QTest::newRow("A") << "A" << 1;
    // Letters count from A as 1, so F is 6, and a small letter serves as well as a capital. G is
    // already past the range and gives 0, which is no sequence, since numbering starts at 1.
    QTest::newRow("f") << "f" << 6;
    QTest::newRow("G") << "G" << 0;
    QTest::newRow("empty") << "" << 0;
}

void SizeGridsTest::typeLetterChoosesSequence()
{
    QFETCH(QString, letter);
    QFETCH(int, seq);
    QCOMPARE(SizeGridStore::sequenceForType(letter), seq);
}

void SizeGridsTest::lookupSizeGrade()
{
    TestDb db;
    seedGrid(db, 1, 1, QStringLiteral("P"));
    seedGrid(db, 1, 2, QStringLiteral("M"));
    seedGrid(db, 2, 2, QStringLiteral("G"));
    // The result is left in the shared query QRepTam rather than returned. Company 1 also has a
    // sequence 2, so reading "G" and not "M" proves that the company was used.
    LookupSizeGrade(db.dm(), 2, 2);
    SharedQuery& q = db.dm().Q(QStringLiteral("QRepTam"));
    QCOMPARE(q.rowCount(), 1);
    QCOMPARE(q.text(QStringLiteral("T1")), QStringLiteral("G"));
    // A lookup that finds nothing must empty the query; otherwise the "G" of the lookup before
    // would be read as the title of sequence 5.
    LookupSizeGrade(db.dm(), 2, 5);
    QVERIFY(!q.hasRow());
}

void SizeGridsTest::windowSavesNewGrid()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (4, 'CALCADOS SUL')"));
    seedGrid(db, 4, 1, QStringLiteral("P"));
    // Declared after db and therefore destroyed before it, so the window does not outlive its
    // database.
    TRepForDet030 w;
    QVERIFY(showActive(w));
    QVERIFY(w.CodigoRep->hasFocus());
    QTest::keyClicks(w.CodigoRep, QStringLiteral("4"));
    // Return in the company field loads the company: its name, its next sequence, its grids in the
    // list, and the focus on the first title.
    QTest::keyClick(w.CodigoRep, Qt::Key_Return);
    QCOMPARE(w.LR->text(), QStringLiteral("CALCADOS SUL"));
    QCOMPARE(w.Lp->text(), QStringLiteral("Próxim Sequencia: 2"));
    QCOMPARE(kqtest::registryList(w)->model()->rowCount(), 1);
    QVERIFY(w.T.at(0)->hasFocus());
    QTest::keyClicks(w.T.at(0), QStringLiteral("37"));
    // No grid was chosen from the list, so saving inserts one with the announced number 2, then
    // clears the titles and returns the focus to the company for the next entry.
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QStringList expected(20, QStringLiteral("."));
    expected[0] = QStringLiteral("37");
    QCOMPARE(row(db, 4, 2), expected);
    QVERIFY(w.CodigoRep->hasFocus());
    QVERIFY(w.T.at(0)->text().isEmpty());
    QCOMPARE(kqtest::registryList(w)->model()->rowCount(), 2); // every grid of every company
    QVERIFY(rec_->entries().isEmpty());
}

void SizeGridsTest::windowChangesListedGrid()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (4, 'CALCADOS SUL')"));
    seedGrid(db, 4, 1, QStringLiteral("P"));
    seedGrid(db, 4, 2, QStringLiteral("M"));
    TRepForDet030 w;
    QVERIFY(showActive(w));
    QTest::keyClicks(w.CodigoRep, QStringLiteral("4"));
    QTest::keyClick(w.CodigoRep, Qt::Key_Return);
    // Choosing a listed row turns the window from adding to changing: Cond becomes 1 and the label
    // no longer announces a number.
    kqtest::registryList(w)->setCurrentIndex(kqtest::registryList(w)->model()->index(0, 0));
    QTest::mouseClick(kqtest::registryChooseButton(w), Qt::LeftButton);
    QCOMPARE(w.Lp->text(), QStringLiteral("Alterando"));
    QCOMPARE(w.Cond, 1);
    QCOMPARE(w.T.at(0)->text(), QStringLiteral("P"));
    w.T.at(0)->setText(QStringLiteral("PP"));
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(row(db, 4, 1).first(), QStringLiteral("PP"));
    // Still two rows, so the save rewrote sequence 1 instead of adding a third grid.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPTAM")).toInt(), 2);

    // ELIMINA REGISTRO takes the list's row at once.
    QTest::keyClicks(w.CodigoRep, QStringLiteral("4"));
    QTest::keyClick(w.CodigoRep, Qt::Key_Return);
    // Row 1 is sequence 2 once the company has been loaded again.
    kqtest::registryList(w)->setCurrentIndex(kqtest::registryList(w)->model()->index(1, 0));
    QTest::mouseClick(kqtest::registryDelete(w), Qt::LeftButton);
    QVERIFY(rec_->contains(QStringLiteral("Registro Excluído")));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPTAM where SEQ = 2")).toInt(), 0);
    QCOMPARE(kqtest::registryList(w)->model()->rowCount(), 1);
    // With sequence 2 gone the highest is 1, so 2 is offered again. Only a number below the
    // highest stays unused.
    QCOMPARE(w.Lp->text(), QStringLiteral("Próxim Sequencia: 2"));
}

void SizeGridsTest::windowEmptyCompanyRefused()
{
    TestDb db;
    TRepForDet030 w;
    QVERIFY(showActive(w));
    QTest::keyClick(w.CodigoRep, Qt::Key_Return);
    QVERIFY(rec_->contains(QStringLiteral("Código inválido")));
    // Saving is tried despite the refusal above, because the button must refuse by itself: ErroGra
    // is left at 1 and no row is written.
    QTest::mouseClick(kqtest::registrySave(w), Qt::LeftButton);
    QCOMPARE(w.ErroGra, 1);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from REPTAM")).toInt(), 0);
}

// The .moc include that follows has to stay: a Q_OBJECT class declared in a .cpp file takes its
// meta-object code from there.
KQ_REGISTER_TEST(SizeGridsTest, "test_size_grids");
#include "test_size_grids.moc"
