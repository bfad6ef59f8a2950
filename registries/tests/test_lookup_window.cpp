/*
 * Drives the region and seller look-up windows with keys and title clicks, then checks the rows
 * listed, the search text and the row a caller reads after closing. The same five names are put in
 * both tables before each run, so one set of expectations serves both. A test makes its window
 * with makeLookup or directly, shows it, and reads the rows through listed(), which walks the
 * window's own query and puts its position back. The window must be gone before cleanup drops the
 * database, which holds because each one is local to its test.
 */
#include "registry_cases.h"

#include "data/dm_tab.h"
#include "registries/region_lookup_011.h"
#include "registries/seller_lookup_009.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/lookup_list_model.h"
#include "testsupport/collated_names.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTableView>

using namespace cases;

namespace {
// Region rows and the seller rows with the same names: the look-up base runs on both tables.
const QStringList kNames{QStringLiteral("SUL"), QStringLiteral("SUDESTE"), QStringLiteral("NORTE"),
                         QStringLiteral("NORDESTE"), QStringLiteral("CENTRO OESTE")};

// A name other than "sellers" gives the region window. For sellers Ativado is set before the
// window is shown, since it decides whether the opening list also holds deactivated sellers.
std::unique_ptr<LookupWindow> makeLookup(const QString& table)
{
    if (table == QLatin1String("sellers")) {
        auto w = std::make_unique<TRepForDet009>();
        w->Ativado = 1;
        return w;
    }
    return std::make_unique<TRepForDet011>();
}

// Reads the column from the query, not from the visible table, so it tests what the search
// fetched. Walking moves the query's current row, which is also the user's choice, so the old
// position is kept and sought again at the end. No rows give an empty list.
QStringList listed(LookupWindow& w, const QString& column)
{
    QStringList out;
    SharedQuery& q = w.query();
    const int keep = q.rowIndex();
    if (q.first())
        do
            out << q.text(column);
        while (q.next());
    q.seek(keep);
    return out;
}

// Types text as key presses, characters outside ASCII too.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        const int key = c.unicode() < 128 ? QKeySequence(QString(c).toUpper())[0].key() : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// For comparisons where only the set of names matters. It sorts its own copy by plain string
// order, not by the Portuguese order the windows use.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// A look-up over the regions whose titles choose the search column.
LookupDescriptor regionsByTitle()
{
    // Starts from the region window's own descriptor and replaces just the flag and the columns.
    // Both titles end in " *"; the title test expects a chosen column to lose the star and turn to
    // upper case.
    LookupDescriptor d = TRepForDet011::Descriptor();
    d.titleChoosesColumn = true;
    d.columns = {{QStringLiteral("CODIGO"), QStringLiteral("Código *"), 60, true, true, true},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição *"), 200, true, false, false}};
    return d;
}
}

class LookupWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void columnsShowWholeNamesAndTitles_data();
    void columnsShowWholeNamesAndTitles();
    void narrowsKeyByKey_data();
    void narrowsKeyByKey();
    void opensInPortugueseOrder_data();
    void opensInPortugueseOrder();
    void searchFieldKeys_data();
    void searchFieldKeys();
    void escInListThenSearchFieldCloses_data();
    void escInListThenSearchFieldCloses();
    void homeAndEndInTheList_data();
    void homeAndEndInTheList();
    void enterLeavesChoiceCurrent_data();
    void enterLeavesChoiceCurrent();
    void minimiseRefused_data();
    void minimiseRefused();
    void engineRefusalSaidInPortuguese_data();
    void engineRefusalSaidInPortuguese();

    void titleClickChoosesSearchColumn();
    void sellerLookupListsActiveUnlessAsked();
    void sellerListNeverShowsPassword();

private:
    // Copy of the global session, taken before a test changes it and put back in cleanup.
    Session saved_;
    // Captures what the windows say, so that tests can compare the texts.
    std::unique_ptr<MessageRecorder> rec_;
    std::unique_ptr<TestDb> db_;
};

// Qt Test calls this before every data row, so the regions run and the sellers run each begin with
// a new database and no recorded messages.
void LookupWindowTest::init()
{
    // The copy must come before TelExp is changed, or cleanup would restore the changed value.
    saved_ = session();
    session().TelExp = 0;
    rec_ = std::make_unique<MessageRecorder>();
    db_ = std::make_unique<TestDb>();
    // Codes follow the list from 1: SUL 1, SUDESTE 2, NORTE 3, NORDESTE 4, CENTRO OESTE 5. Tests
    // below rely on them, such as typing 3 to find NORTE.
    for (int i = 0; i < kNames.size(); ++i) {
        regions().seed(*db_, i + 1, kNames.at(i));
        sellers().seed(*db_, i + 1, kNames.at(i));
    }
}

// Also runs after a failed test, so the changed session does not reach the next one. The members
// go in the reverse order of their creation.
void LookupWindowTest::cleanup()
{
    db_.reset();
    rec_.reset();
    session() = saved_;
}

// Shared by the tests that run once per table. The same names are under DESCRICAO for regions and
// NOME for sellers, so a test that reads names fetches the column too.
static void tables()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("nameColumn");
    QTest::newRow("regions") << QStringLiteral("regions") << QStringLiteral("DESCRICAO");
    QTest::newRow("sellers") << QStringLiteral("sellers") << QStringLiteral("NOME");
}

void LookupWindowTest::columnsShowWholeNamesAndTitles_data() { tables(); }

// A long name is shown whole in its column, and no column title is cut.
void LookupWindowTest::columnsShowWholeNamesAndTitles()
{
    QFETCH(QString, table);
    const QString longName = QStringLiteral("JOSÉ DA SILVA REPRESENTAÇÕES");
    if (table == QLatin1String("sellers"))
        sellers().seed(*db_, 99, longName);
    else
        regions().seed(*db_, 99, longName);
    // Made after the long name is stored, so that the opening list already holds it when the
    // columns get their widths.
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    QAbstractItemModel* m = kqtest::lookupList(*w)->model();
    QHeaderView* h = kqtest::lookupList(*w)->horizontalHeader();
    // The column is found by its text because the two windows have different columns. -1 means not
    // found yet, and a match also ends the outer loop.
    int nameCol = -1;
    for (int r = 0; r < m->rowCount() && nameCol < 0; ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == longName)
                nameCol = c;
    // A name missing from the list fails here, before its column number is used for a width.
    QVERIFY(nameCol >= 0);
    const QFontMetrics cell(kqtest::lookupList(*w)->font());
    // Width in pixels against the text measured in the list's own font; on failure the message
    // gives the actual width.
    QVERIFY2(kqtest::lookupList(*w)->columnWidth(nameCol) >= cell.horizontalAdvance(longName),
             qPrintable(QString::number(kqtest::lookupList(*w)->columnWidth(nameCol))));
    // Titles are measured with the header's font, which may differ from that of the cells.
    const QFontMetrics title(h->font());
    // Hidden columns are passed over: they have no width on screen and would fail for no reason.
    for (int c = 0; c < m->columnCount(); ++c)
        if (!kqtest::lookupList(*w)->isColumnHidden(c))
            QVERIFY2(kqtest::lookupList(*w)->columnWidth(c) >= title.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()),
                     qPrintable(m->headerData(c, Qt::Horizontal).toString()));
}

void LookupWindowTest::engineRefusalSaidInPortuguese_data() { tables(); }

// The column the list reads is gone: opening and narrowing each say their sentence alone, and the
// engine's words go to the log.
void LookupWindowTest::engineRefusalSaidInPortuguese()
{
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    const Registry r = table == QLatin1String("sellers") ? sellers() : regions();
    // Renaming the column makes the window's statements fail in the engine while the table and its
    // rows stay.
    db_->exec(r.db, QStringLiteral("alter table %1 alter column %2 to KQ_GONE").arg(r.table, nameColumn));
    // Started before the window is made, so that the engine's words from the opening are caught as
    // well.
    kqtest::LogCapture log;
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    // Opening gives exactly one message, and the single key typed next adds exactly one more, so a
    // failed read is told once for each attempt.
    QCOMPARE(rec_->texts().size(), 1);
    QTest::keyClicks(kqtest::lookupList(*w), QStringLiteral("s"));
    QCOMPARE(rec_->texts().size(), 2);
    for (const QString& said : rec_->texts())
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, nameColumn, log, 1);
}

void LookupWindowTest::narrowsKeyByKey_data() { tables(); }

void LookupWindowTest::narrowsKeyByKey()
{
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    // The keys go to the list, which has the focus from the start; the search field only shows the
    // text they build up.
    QVERIFY(kqtest::lookupList(*w)->hasFocus());
    // Opening list: the whole table in name order.
    QCOMPARE(listed(*w, nameColumn),
             (QStringList{"CENTRO OESTE", "NORDESTE", "NORTE", "SUDESTE", "SUL"}));

    // The key is turned to upper case, and the match may be anywhere in the name: NORTE alone has
    // no S and drops out.
    QTest::keyClicks(kqtest::lookupList(*w), QStringLiteral("s"));
    QCOMPARE(kqtest::lookupSearchField(*w)->text(), QStringLiteral("S"));
    QCOMPARE(listed(*w, nameColumn).size(), 4); // every name with an S
    QTest::keyClicks(kqtest::lookupList(*w), QStringLiteral("ul"));
    QCOMPARE(kqtest::lookupSearchField(*w)->text(), QStringLiteral("SUL"));
    QCOMPARE(listed(*w, nameColumn), QStringList{QStringLiteral("SUL")});
    // The typed text is a parameter, never part of the statement.
    QVERIFY(!w->query().sql().contains(QStringLiteral("SUL")));

    // Backspace takes one character and searches again: SUL becomes SU, which brings SUDESTE back
    // beside SUL.
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Backspace);
    QCOMPARE(w->searchText(), QStringLiteral("SU"));
    QCOMPARE(listed(*w, nameColumn).size(), 2);
    // Two more presses take SU to nothing, and an empty search must give the whole table in name
    // order, as at opening.
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Backspace);
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Backspace);
    QCOMPARE(w->searchText(), QString());
    QCOMPARE(kqtest::lookupSearchField(*w)->text(), QString());
    QCOMPARE(listed(*w, nameColumn),
             (QStringList{"CENTRO OESTE", "NORDESTE", "NORTE", "SUDESTE", "SUL"}));

    // "%" and "_" are wildcards of the comparison.
    QTest::keyClicks(kqtest::lookupList(*w), QStringLiteral("%"));
    // Used as a wildcard the sign fits all five names; taken literally it would fit none.
    QCOMPARE(listed(*w, nameColumn).size(), 5);
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Backspace);
    // The underscore stands for exactly one character: N, O, R, T fits NORTE, while NORDESTE has a
    // D where the T is wanted.
    QTest::keyClicks(kqtest::lookupList(*w), QStringLiteral("n_rt"));
    QCOMPARE(listed(*w, nameColumn), QStringList{QStringLiteral("NORTE")});
    // A single blank searches for a blank but empties the visible field.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Backspace);
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Space);
    // The search text and the visible field differ here, so both are checked. CENTRO OESTE is the
    // one name with a blank.
    QCOMPARE(w->searchText(), QStringLiteral(" "));
    QCOMPARE(kqtest::lookupSearchField(*w)->text(), QString());
    QCOMPARE(listed(*w, nameColumn), QStringList{QStringLiteral("CENTRO OESTE")});
}

void LookupWindowTest::opensInPortugueseOrder_data() { tables(); }

// The opening list, and the list again after a search is emptied, put accented, lower-case and
// "Ç" names where a reader looks for them.
void LookupWindowTest::opensInPortugueseOrder()
{
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    const Registry r = table == QLatin1String("sellers") ? sellers() : regions();
    // The five names from init would disturb the expected order. The table name is joined into the
    // statement because a parameter can stand only for a value.
    db_->exec(r.db, QStringLiteral("delete from ") + r.table);
    const QStringList names = kqtest::namesAsTyped();
    // Stored in one order and expected in another, so the list has to be sorted by name to pass.
    for (int i = 0; i < names.size(); ++i)
        r.seed(*db_, i + 1, names.at(i));
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    QCOMPARE(listed(*w, nameColumn), kqtest::namesInOrder());
    // One key and its removal make the window read the full list a second time, by way of the
    // search, and the order must be the same as at opening.
    QTest::keyClicks(kqtest::lookupList(*w), QStringLiteral("c"));
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Backspace);
    QCOMPARE(w->searchText(), QString());
    QCOMPARE(listed(*w, nameColumn), kqtest::namesInOrder());
}

// "search" is the text the window searches by and "shown" the text in the field. They part when a
// character is not accepted: n'o shows as N'O but searches for NO.
void LookupWindowTest::searchFieldKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("shown");
    for (const char* t : {"regions", "sellers"}) {
        const QString table = QString::fromLatin1(t);
        QTest::addRow("%s letters made upper case", t) << table << QStringLiteral("sul") << QStringLiteral("SUL") << QStringLiteral("SUL");
        QTest::addRow("%s ã not accepted", t) << table << QStringLiteral("ã") << QString() << QStringLiteral("Ã");
        QTest::addRow("%s é made É", t) << table << QStringLiteral("sé") << QStringLiteral("SÉ") << QStringLiteral("SÉ");
        QTest::addRow("%s apostrophe not accepted", t) << table << QStringLiteral("n'o") << QStringLiteral("NO") << QStringLiteral("N'O");
    }
}

void LookupWindowTest::searchFieldKeys()
{
    QFETCH(QString, table);
    QFETCH(QString, typed);
    QFETCH(QString, search);
    QFETCH(QString, shown);
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    kqtest::lookupSearchField(*w)->setFocus();
    // The events go straight to the field with the character as their text. For é the key code is
    // 0, so the text alone says what was typed.
    typeText(kqtest::lookupSearchField(*w), typed);
    QCOMPARE(w->searchText(), search);
    QCOMPARE(kqtest::lookupSearchField(*w)->text(), shown);
}

void LookupWindowTest::escInListThenSearchFieldCloses_data() { tables(); }

// Escape takes two steps: in the list it moves to the search field, and there it closes the
// window.
void LookupWindowTest::escInListThenSearchFieldCloses()
{
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    // Moves from CENTRO OESTE to NORDESTE, so that a fall back to the first row on closing would
    // be noticed.
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Down);
    const QString current = w->query().text(nameColumn);
    QCOMPARE(current, QStringLiteral("NORDESTE"));
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QVERIFY(kqtest::lookupSearchField(*w)->hasFocus());
    QTest::keyClick(kqtest::lookupSearchField(*w), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    // No cancel result: the row current then is what the caller reads.
    QCOMPARE(w->query().text(nameColumn), current);
    // A caller may read the row from the query or from choice(), so both must give the same name.
    QCOMPARE(w->choice().value(nameColumn).toString(), current);
}

void LookupWindowTest::homeAndEndInTheList_data() { tables(); }

// Home and End go to the list's first and last row, and the query with it.
void LookupWindowTest::homeAndEndInTheList()
{
    QFETCH(QString, table);
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    const int last = kqtest::lookupList(*w)->model()->rowCount() - 1;
    // With three rows or more, the first and last are apart and neither key can pass by moving a
    // single row. The five names put in by init make last 4.
    QVERIFY(last >= 2);
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_End);
    QCOMPARE(w->query().rowIndex(), last);
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Home);
    QCOMPARE(w->query().rowIndex(), 0);
}

void LookupWindowTest::enterLeavesChoiceCurrent_data() { tables(); }

void LookupWindowTest::enterLeavesChoiceCurrent()
{
    QFETCH(QString, table);
    QFETCH(QString, nameColumn);
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    // Leaves NORTE, code 3, and NORDESTE, code 4.
    QTest::keyClicks(kqtest::lookupList(*w), QStringLiteral("nor"));
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Down);
    const int code = w->query().integer(QStringLiteral("CODIGO"));
    // Either code will do, since the order of a narrowed list is not what this test is about; what
    // counts is that the same code is read after closing.
    QVERIFY(code == 3 || code == 4);
    QTest::keyClick(kqtest::lookupList(*w), Qt::Key_Return);
    QVERIFY(!w->isVisible());
    // Reads as a caller does once the window is closed: through the data module, by the query name
    // in the descriptor. The current row must outlast the closing.
    QCOMPARE(DMTab->Q(w->descriptor().queryName).integer(QStringLiteral("CODIGO")), code);
    QCOMPARE(w->choice().value(QStringLiteral("CODIGO")).toInt(), code);
}

void LookupWindowTest::minimiseRefused_data() { tables(); }

void LookupWindowTest::minimiseRefused()
{
    QFETCH(QString, table);
    auto w = makeLookup(table);
    QVERIFY(showActive(*w));
    // Adds the minimised state to the present one. The checks follow with no wait, so the window
    // must undo the change at once and stay visible.
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    QVERIFY(!w->isMinimized());
    QVERIFY(w->isVisible());
    QCOMPARE(rec_->texts(Messages::Window::Plain), QStringList{QStringLiteral("Vc não tem permissão para minimizar")});
}

void LookupWindowTest::titleClickChoosesSearchColumn()
{
    LookupWindow w(regionsByTitle());
    QVERIFY(showActive(w));
    QCOMPARE(w.listModel()->title(0), QStringLiteral("Código *"));
    // Before a title is clicked the search runs on the description: "su" finds SUL and SUDESTE.
    QTest::keyClicks(kqtest::lookupList(w), QStringLiteral("su"));
    QCOMPARE(listed(w, QStringLiteral("DESCRICAO")).size(), 2);

    // Emits the header's signal directly in place of a mouse click, so the test does not depend on
    // where the title is drawn.
    kqtest::lookupList(w)->horizontalHeader()->sectionClicked(0);
    QCOMPARE(w.listModel()->title(0), QStringLiteral("CÓDIGO"));
    QCOMPARE(w.listModel()->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(w.listModel()->title(1), QStringLiteral("Descrição *"));
    // The window's own fields must follow the click along with the titles, as they tell which
    // column is searched.
    QCOMPARE(w.Tipo, 0);
    QCOMPARE(w.CampoT, QStringLiteral("CODIGO"));
    // The text starts again; the rows stay until the next key, in the order they had.
    QCOMPARE(w.searchText(), QString());
    QCOMPARE(sorted(listed(w, QStringLiteral("DESCRICAO"))), (QStringList{"SUDESTE", "SUL"}));

    // The next key searches the newly chosen column, so 3 finds the region with code 3, NORTE.
    QTest::keyClicks(kqtest::lookupList(w), QStringLiteral("3"));
    QCOMPARE(listed(w, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("NORTE")});
    QTest::keyClicks(kqtest::lookupList(w), QStringLiteral("a")); // not a number: nothing on the code column
    QCOMPARE(listed(w, QStringLiteral("DESCRICAO")), QStringList());

    // Back to the description: the code title regains its star, and the earlier text must be
    // dropped, or "deste" would be added to it and find nothing.
    kqtest::lookupList(w)->horizontalHeader()->sectionClicked(1);
    QCOMPARE(w.listModel()->title(0), QStringLiteral("Código *"));
    QCOMPARE(w.listModel()->title(1), QStringLiteral("DESCRIÇÃO"));
    QTest::keyClicks(kqtest::lookupList(w), QStringLiteral("deste"));
    QCOMPARE(sorted(listed(w, QStringLiteral("DESCRICAO"))), (QStringList{"NORDESTE", "SUDESTE"}));
}

void LookupWindowTest::sellerLookupListsActiveUnlessAsked()
{
    // The two settings read alike but differ: ATIVADO 1 in the table marks the seller as
    // deactivated, while Ativado 1 on the window asks for deactivated sellers to be listed.
    db_->exec(DbId::Trans, QStringLiteral("update VENDEDOR set ATIVADO = 1 where CODIGO = 1")); // SUL
    {
        TRepForDet009 w; // Ativado 0: the opening list holds the active sellers only
        QVERIFY(showActive(w));
        QCOMPARE(listed(w, QStringLiteral("NOME")), (QStringList{"CENTRO OESTE", "NORDESTE", "NORTE", "SUDESTE"}));
        // A name typed finds deactivated sellers too.
        QTest::keyClicks(kqtest::lookupList(w), QStringLiteral("sul"));
        QCOMPARE(listed(w, QStringLiteral("NOME")), QStringList{QStringLiteral("SUL")});
    }
    TRepForDet009 all;
    // Must be set before the window is shown, when the opening list is read; the fifth name is
    // then SUL.
    all.Ativado = 1;
    QVERIFY(showActive(all));
    QCOMPARE(listed(all, QStringLiteral("NOME")).size(), 5);
}

void LookupWindowTest::sellerListNeverShowsPassword()
{
    // Every seller gets the same password, so it would show up whichever row leaked it.
    db_->exec(DbId::Trans, QStringLiteral("update VENDEDOR set SENHA = 'abc123'"));
    TRepForDet009 w;
    QVERIFY(showActive(w));
    const auto* m = w.listModel();
    // Makes sure a full list is examined, as the checks below would pass on a model without
    // columns.
    QVERIFY(m->columnCount() > 10);
    QCOMPARE(m->columnOf(QStringLiteral("SENHA")), -1);
    QCOMPARE(m->title(0), QStringLiteral("Código *"));
    QCOMPARE(m->title(2), QStringLiteral("Telfone"));
    // Looks at every cell as well, since a password shown under another column name would pass the
    // check by name.
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY(m->data(m->index(r, c)).toString() != QStringLiteral("abc123"));
}

KQ_REGISTER_TEST(LookupWindowTest, "test_lookup_window");
#include "test_lookup_window.moc"
