// The sellers' debit and credit entries: the filter and sort lists, new entries, cell edits,
// deletion, and window 101 driven by its keys and buttons.
#include "debcre_fixture.h"

#include "finance/seller_entries.h"
#include "finance/seller_entries_101.h"
#include "finance/seller_entries_model.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace debcretest;

namespace {

// Reads one stored column straight from the table, so a check does not depend on what the grid or
// the list shows. The column name is pasted into the statement because an identifier cannot be
// bound; the id travels as a parameter.
QVariant storedOf(TestDb& db, int id, const QString& column)
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from DEBCRE where ID = :Id").arg(column), {{QStringLiteral("Id"), id}});
}

// The window, shown and active, over a list that was loaded on its activation.
std::unique_ptr<TRepForDet101> shownEntriesWindow()
{
    // Tests create their TestDb before calling this. Locals are destroyed in reverse order, so the
    // window goes away while the database still exists.
    auto w = std::make_unique<TRepForDet101>();
    w->show();
    // The wait returns false when the window never becomes active within the timeout. The handler
    // is then called directly, so the list is loaded in that case too.
    if (!QTest::qWaitForWindowActive(w.get()))
        w->FormActivate();
    return w;
}

// Gives -1 when the grid has no current cell.
int currentRowOf(TRepForDet101& w) { return w.DBGrid1->currentIndex().row(); }

}

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own TestDb, so no entry, filter or edit carries
// over from one row or test to the next.
class TestSellerEntries : public QObject {
    Q_OBJECT
private slots:
    // Seller, status and date range as named values; a range needs both dates.
    void filters_data()
    {
        // Seller 0 stands for every seller. Status 0 takes all entries, 1 the open and 2 the paid
        // ones. Date kind 0 applies the range to the due date, 1 to the entry date.
        QTest::addColumn<int>("seller");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("dateKind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<int>>("ids");
        // Entry 6 is in neither the open nor the paid lists of these rows; it only appears under
        // status 0.
        QTest::newRow("abertos, sem vendedor nem datas") << 0 << 1 << 0 << "" << "" << QList<int>{2, 5};
        // Seller 7 has two paid entries, 1 and 3; the January range on the due date drops 3.
        QTest::newRow("vendedor 7, pagos, vencimento em janeiro")
            << 7 << 2 << 0 << "01/01/2024" << "31/01/2024" << QList<int>{1};
        // The second date is the blank input mask, not an empty string, and must also count as no
        // date. The range is dropped as a whole, so 3 comes back.
        QTest::newRow("só a primeira data: sem condição de data") << 7 << 2 << 0 << "01/01/2024" << "  /  /    " << QList<int>{1, 3};
        // 31 February cannot be parsed, so the valid second date is ignored with it and all paid
        // entries are listed.
        QTest::newRow("data que não existe: sem condição de data") << 0 << 2 << 0 << "31/02/2024" << "31/03/2024" << QList<int>{1, 3, 4};
        QTest::newRow("todos, primeiro e último dia incluídos")
            << 0 << 0 << 0 << "01/01/2024" << "31/01/2024" << QList<int>{1, 2, 4, 6};
        // Same range as the row above, on the other date: 5 comes in, while 1, 2 and 6 go out.
        // Entry 2, for instance, is due on 20/01/2024 but was entered on 02/12/2023.
        QTest::newRow("por data de lançamento") << 0 << 0 << 1 << "01/01/2024" << "31/01/2024" << QList<int>{4, 5};
        QTest::newRow("vendedor 3, todos") << 3 << 0 << 0 << "" << "" << QList<int>{4, 5};
    }
    void filters()
    {
        QFETCH(int, seller);
        QFETCH(int, status);
        QFETCH(int, dateKind);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<int>, ids);
        TestDb db;
        seedJanuary(db);
        SellerEntries entries(db.dm());
        const SellerEntryFilter f{seller, status, dateKind, from, to};
        entries.loadFiltered(f);
        // Every row must expect at least one id, because the check after this one calls last() on
        // the list, which is not allowed when it is empty.
        QCOMPARE(listedIds(db.dm()), ids);
        // the list stands on its last row
        QCOMPARE(db.dm().Q("QDebCre").integer("ID"), ids.last());
        // what was typed travels as values, never inside the statement
        const DebCreStatement st = SellerEntries::filterStatement(f);
        // A quote would reveal a text literal in the statement, and the year a pasted date. On
        // failure the whole statement is printed.
        QVERIFY2(!st.sql.contains(u'\'') && !st.sql.contains(QStringLiteral("2024")), qPrintable(st.sql));
        QCOMPARE(st.params.value(":CodVen").toInt(), seller);
    }

    // A sorted list keeps the seller and status and leaves the range out.
    void sorting_data()
    {
        QTest::addColumn<int>("seller");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QList<int>>("ids");
        // Ordered by seller: entry 5 belongs to seller 3 and entry 2 to seller 7, so the ids come
        // out in reverse.
        QTest::newRow("vendedor, abertos, datas ignoradas") << 0 << 1 << "CODVEN" << QList<int>{5, 2};
        QTest::newRow("lançamento, vendedor 7") << 7 << 0 << "DATLAN" << QList<int>{1, 2, 3};
        // Entry 3, whose due date lies outside January, comes last.
        QTest::newRow("vencimento, pagos") << 0 << 2 << "DATVEN" << QList<int>{4, 1, 3};
    }
    void sorting()
    {
        QFETCH(int, seller);
        QFETCH(int, status);
        QFETCH(QString, column);
        QFETCH(QList<int>, ids);
        TestDb db;
        seedJanuary(db);
        // The two-day range is narrow on purpose: entry 2, due on the 20th, would vanish from the
        // lists that expect it if the range were applied. The SellerEntries object is a temporary;
        // the loaded list stays in the data module and is read from there.
        SellerEntries(db.dm()).loadSorted({seller, status, 0, "01/01/2024", "02/01/2024"}, column);
        QCOMPARE(listedIds(db.dm()), ids);
    }

    // New entries: the next ID after the highest, the fixed first values, full list on it.
    void newEntries()
    {
        TestDb db;
        SellerEntries entries(db.dm());
        // On an empty table numbering starts at 1.
        QCOMPARE(entries.addEntry(QDate(2024, 3, 5)), 1);
        // Leaves a gap after 1, to tell highest plus one (10) from the number of rows plus one (3)
        // and from the first free number (2).
        seedEntry(db, {9, {2024, 1, 1}, {}, 0, 0, "N", 0, "X"});
        QCOMPARE(entries.addEntry(QDate(2024, 3, 6)), 10);
        QCOMPARE(listedIds(db.dm()), (QList<int>{1, 9, 10}));
        SharedQuery& q = db.dm().Q("QDebCre");
        QCOMPARE(q.integer("ID"), 10);
        QCOMPARE(q.value("DATLAN").toDate(), QDate(2024, 3, 6));
        QVERIFY(q.value("DATVEN").isNull());
        QCOMPARE(q.money("VALORCREDITO"), Money());
        QCOMPARE(q.money("VALORDEBITO"), Money());
        QCOMPARE(q.text("SIT"), QString("N"));
        QCOMPARE(q.integer("CODVEN", -1), 0);
        // The first description is a single space, not an empty text.
        QCOMPARE(q.text("DESCRICAO"), QString(" "));
        QCOMPARE(q.integer("PEDIDO", -1), 0);
    }

    // One cell written as typed: capitals, Brazilian numbers, dates; a refused text keeps
    // what was stored.
    void edits_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // The value expected in the table afterwards. An invalid QVariant means the column must be
        // null; for a refused text it is the value seeded for entry 2.
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("descrição com apóstrofo") << "DESCRICAO" << "d'avila" << true << QVariant("D'AVILA");
        QTest::newRow("descrição fora do código de página") << "DESCRICAO" << "a ≤ b" << false << QVariant("VALE");
        // One hundred and twenty-one letters are refused whole, not cut to fit.
        QTest::newRow("descrição longa demais") << "DESCRICAO" << QString(121, u'A') << false << QVariant("VALE");
        QTest::newRow("situação em capitais") << "SIT" << "s" << true << QVariant("S");
        // The dot groups thousands and the comma marks the decimals, so 1.234,56 is stored as
        // 1234.56.
        QTest::newRow("crédito") << "VALORCREDITO" << "1.234,56" << true << QVariant(1234.56);
        QTest::newRow("débito ilegível") << "VALORDEBITO" << "dez" << false << QVariant(40.5);
        QTest::newRow("vencimento") << "DATVEN" << "28/02/2024" << true << QVariant(QDate(2024, 2, 28));
        // The due date may be emptied and becomes null. The entry date may not: the same empty
        // text is refused for DATLAN below.
        QTest::newRow("vencimento apagado") << "DATVEN" << "" << true << QVariant();
        QTest::newRow("vencimento que não existe") << "DATVEN" << "30/02/2024" << false << QVariant(QDate(2024, 1, 20));
        QTest::newRow("lançamento apagado") << "DATLAN" << "" << false << QVariant(QDate(2023, 12, 2));
        QTest::newRow("vendedor") << "CODVEN" << "3" << true << QVariant(3);
        QTest::newRow("vendedor ilegível") << "CODVEN" << "x" << false << QVariant(7);
    }
    void edits()
    {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QVariant, stored);
        TestDb db;
        seedJanuary(db);
        // Each row edits entry 2, whose seeded values are the ones expected after a refusal.
        const SellerEntries::EditResult r = SellerEntries(db.dm()).edit(2, column, text);
        QCOMPARE(r.ok, ok);
        // The message is empty exactly when the edit succeeded, so a refusal always carries a text
        // to show.
        QCOMPARE(r.message.isEmpty(), ok);
        const QVariant v = storedOf(db, 2, column);
        // The comparison follows the type of the expected value: amounts go through Money and
        // dates through QDate, so the type the database returns for the column does not matter.
        // Everything else is compared as text.
        if (!stored.isValid())
            QVERIFY(v.isNull());
        else if (stored.typeId() == QMetaType::Double)
            QCOMPARE(Money::fromVariant(v), Money::fromVariant(stored));
        else if (stored.typeId() == QMetaType::QDate)
            QCOMPARE(v.toDate(), stored.toDate());
        else
            QCOMPARE(v.toString(), stored.toString());
        // the other entries are untouched
        QCOMPARE(storedOf(db, 1, QStringLiteral("DESCRICAO")).toString(), QString("ADIANTAMENTO"));
    }

    void editGoneEntry()
    {
        TestDb db;
        // The table is empty, so id 99 stands for an entry deleted after the list was loaded.
        const SellerEntries::EditResult r = SellerEntries(db.dm()).edit(99, "DESCRICAO", "X");
        QVERIFY(!r.ok);
        QCOMPARE(r.message, QString("LANÇAMENTO NÃO ENCONTRADO - FOI EXCLUÍDO POR OUTRO USUÁRIO"));
    }

    // Down on the last entry, Insert, or any key in an empty grid: a new entry, current.
    void newEntryFromTheGrid_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("newId");
        // The row is not selected first: Down adds an entry only because the window opens with the
        // last one current. The new id is 7, one after the six seeded entries; in the empty table
        // it is 1.
        QTest::newRow("seta abaixo na última") << false << int(Qt::Key_Down) << 7;
        QTest::newRow("Insert") << false << int(Qt::Key_Insert) << 7;
        QTest::newRow("lista vazia, qualquer tecla") << true << int(Qt::Key_Right) << 1;
    }
    void newEntryFromTheGrid()
    {
        QFETCH(bool, empty);
        QFETCH(int, key);
        QFETCH(int, newId);
        MessageRecorder rec;
        TestDb db;
        if (!empty)
            seedJanuary(db);
        auto w = shownEntriesWindow();
        QCOMPARE(w->model()->rowCount(), empty ? 0 : 6);
        QTest::keyClick(w->DBGrid1, Qt::Key(key));
        QCOMPARE(db.scalar(DbId::Main, "select max(ID) from DEBCRE").toInt(), newId);
        // The list is loaded again with the new entry in it and the grid must stand on that entry,
        // ready for typing.
        QCOMPARE(w->currentId(), newId);
        QCOMPARE(w->model()->rowCount(), empty ? 1 : 7);
        QCOMPARE(storedOf(db, newId, "DATLAN").toDate(), QDate::currentDate());
        // an arrow key inside the list adds nothing
        if (!empty) {
            // Up from entry 7 only moves to 6, and the count stays at 7.
            QTest::keyClick(w->DBGrid1, Qt::Key_Up);
            QCOMPARE(db.scalar(DbId::Main, "select count(*) from DEBCRE").toInt(), 7);
            QCOMPARE(w->currentId(), 6);
        }
        QVERIFY(rec.texts().isEmpty());
    }

    // Typing in a cell: capitals; Enter stores and moves to the next column.
    void typingInTheGrid()
    {
        MessageRecorder rec;
        TestDb db;
        seedJanuary(db);
        auto w = shownEntriesWindow();
        // Rows are found by id, so the test does not depend on the order of the list.
        const int row = w->model()->rowOfId(2);
        w->DBGrid1->setCurrentIndex(w->model()->index(row, 3)); // DESCRICAO
        w->DBGrid1->setFocus();
        // The first key both opens the cell editor and becomes its first letter. The remaining
        // keys must go to the editor, which by then holds the focus.
        QTest::keyClick(w->DBGrid1, 'd');
        QWidget* editor = QApplication::focusWidget();
        // Without a line edit in focus the keys below would go to the wrong widget, so the test
        // stops here.
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, "'avila");
        QCOMPARE(qobject_cast<QLineEdit*>(editor)->text(), QString("D'AVILA"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(storedOf(db, 2, "DESCRICAO").toString(), QString("D'AVILA"));
        // Return moves from column 3 to column 4 on its own, after storing the text.
        QCOMPARE(w->DBGrid1->currentIndex().column(), 4);
        QCOMPARE(w->model()->data(w->model()->index(row, 3)).toString(), QString("D'AVILA"));
        // a refused value: its message, and the stored value stays
        w->DBGrid1->setCurrentIndex(w->model()->index(row, 1)); // VALORCREDITO
        QTest::keyClick(w->DBGrid1, 'x');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The typed x was already turned into a capital in the editor, so the message quotes X.
        QCOMPARE(rec.texts(), QStringList{"NÚMERO INVÁLIDO EM \"VALORCREDITO\": X"});
        QCOMPARE(w->model()->data(w->model()->index(row, 1)).toString(), QString("0,00"));
        // Esc leaves the grid for the last date field
        QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), w->DatPedFin);
    }

    // F2 gives the current entry the seller chosen; no seller chosen changes nothing.
    void sellerOfAnEntry_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("stored");
        QTest::newRow("vendedor escolhido") << 3 << 3;
        QTest::newRow("nenhum") << 0 << 7;
    }
    void sellerOfAnEntry()
    {
        QFETCH(int, chosen);
        QFETCH(int, stored);
        MessageRecorder rec;
        TestDb db;
        seedSellers(db);
        seedJanuary(db);
        // Takes the place of the seller look-up and answers with the chosen id, 0 meaning that
        // none was picked. It also counts how often it was opened.
        SellerLookupStandIn lookup(db.dm(), chosen);
        auto w = shownEntriesWindow();
        // The list opens on its last entry, so entry 2 has to be made current before F2.
        w->DBGrid1->setCurrentIndex(w->model()->index(w->model()->rowOfId(2), 0));
        QTest::keyClick(w->DBGrid1, Qt::Key_F2);
        QCOMPARE(lookup.opened, 1);
        // Entry 2 starts with seller 7, which is why 7 is expected when nothing is chosen.
        QCOMPARE(storedOf(db, 2, "CODVEN").toInt(), stored);
        QCOMPARE(w->currentId(), 2);
    }

    // The seller button filters by the chosen seller, and the list stays filtered when the
    // look-up closes; another window taking the focus and giving it back shows every entry.
    void sellerFilter()
    {
        MessageRecorder rec;
        TestDb db;
        seedSellers(db);
        seedJanuary(db);
        SellerLookupStandIn lookup(db.dm(), 7);
        auto w = shownEntriesWindow();
        // The status is set before the button is pressed, since the filter combines both: seller 7
        // and paid gives entries 1 and 3.
        w->TipFil->setItemIndex(SellerEntryFilter::Paid);
        w->SpeedButton1Click();
        QCOMPARE(w->CodVenSel, 7);
        QCOMPARE(w->LVen->text(), QString("PEDRO ALVES"));
        // the focus back from the look-up
        w->activateWindow();
        // Activation normally loads every entry. The one caused by the look-up closing must not,
        // or the filter just applied would be lost at once.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(listedIds(db.dm()), (QList<int>{1, 3}));
        QCOMPARE(w->model()->rowCount(), 2);

        // A plain window outside the look-up. Coming back from it is an ordinary activation, so
        // the two filtered rows grow back to six.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->model()->rowCount(), 6);

        w->LimpaFiltroClick();
        QCOMPARE(w->CodVenSel, 0);
        QVERIFY(w->LVen->text().isEmpty());
        QCOMPARE(w->TipFil->itemIndex(), int(SellerEntryFilter::All));
        QCOMPARE(w->model()->rowCount(), 6);
    }

    // Three titles sort; the sorted one loses its star; a status choice while sorted shows
    // every entry again.
    void titles()
    {
        MessageRecorder rec;
        TestDb db;
        seedJanuary(db);
        auto w = shownEntriesWindow();
        // Asks the model each time, so the stars are read as they stand after each sort.
        const auto title = [&](int c) { return w->model()->headerData(c, Qt::Horizontal).toString(); };
        QCOMPARE(title(4), QString("DATAVEN *"));
        // VALORCREDITO is not one of the sortable titles: PorTit stays 0 and the list is
        // unchanged.
        w->DBGrid1TitleClick(1); // VALORCREDITO
        QCOMPARE(w->PorTit, 0);
        QCOMPARE(w->model()->rowCount(), 6);
        w->TipFil->setItemIndex(SellerEntryFilter::Open);
        w->DatPedIni->setText("01/01/2024");
        w->DatPedFin->setText("02/01/2024");
        // Emits the header's own signal, so the connection to the window is tested as well as the
        // handler called directly above.
        w->DBGrid1->horizontalHeader()->sectionClicked(5); // CODVEN
        QCOMPARE(w->PorTit, 1);
        // The two dates typed above are ignored, otherwise entry 2, due on the 20th, would be
        // missing. The open status still applies.
        QCOMPARE(listedIds(db.dm()), (QList<int>{5, 2}));
        QCOMPARE(title(5), QString("CODVEN"));
        QCOMPARE(title(0), QString("DATLAN *"));
        // The sorted title is marked in red in place of its star.
        QCOMPARE(w->model()->headerData(5, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        // TipFil still says open, yet six rows return: while the list is sorted, a status choice
        // only leaves the sorted state.
        w->TipFilClick();
        QCOMPARE(w->PorTit, 0);
        QCOMPARE(w->model()->rowCount(), 6);
        QCOMPARE(title(5), QString("CODVEN *"));
    }

    // Only Yes deletes, the entry that was current.
    void deletion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("sim") << int(Messages::Answer::Yes) << true;
        QTest::newRow("não") << int(Messages::Answer::No) << false;
        QTest::newRow("cancela") << int(Messages::Answer::Cancel) << false;
    }
    void deletion()
    {
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        MessageRecorder rec;
        // The answer must be queued before the button is pressed, because the question is asked
        // inside that call.
        rec.queueAnswers({Messages::Answer(answer)});
        TestDb db;
        seedJanuary(db);
        auto w = shownEntriesWindow();
        // Entry 3 is picked instead of the last one the window opens on, so a deletion that
        // ignored the current row would be noticed.
        w->DBGrid1->setCurrentIndex(w->model()->index(w->model()->rowOfId(3), 0));
        w->SpeedButton12Click();
        QCOMPARE(rec.entries().first().text, QString("Elimina O ITEM?"));
        QCOMPARE(rec.entries().first().buttons, Messages::Buttons::YesNoCancel);
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from DEBCRE where ID = 3").toInt(), deleted ? 0 : 1);
        QCOMPARE(db.scalar(DbId::Main, "select count(*) from DEBCRE").toInt(), deleted ? 5 : 6);
        QCOMPARE(rec.texts().contains("Registro Excluído"), deleted);
        QCOMPARE(QApplication::focusWidget(), w->DBGrid1);
        // Five rows remain, so index 4 is the last one: the list is loaded again and stands on its
        // end, not where the deleted entry was.
        if (deleted)
            QCOMPARE(currentRowOf(*w), 4);
    }

    // Closing empties the user's typed discount list.
    void closingEmptiesTypedDiscounts()
    {
        MessageRecorder rec;
        TestDb db;
        TypedDiscounts typed(db.dm().KalmetLocalFB());
        // Two discounts, so that removing only one of them would not pass.
        typed.append(10);
        typed.append(5);
        auto w = shownEntriesWindow();
        w->close();
        QVERIFY(typed.list().isEmpty());
        // close() hides the window without destroying it here, as the unique_ptr still owns it, so
        // the grid can be examined afterwards.
        QVERIFY(!w->DBGrid1->isEnabled());
    }
};

// The moc include that follows is required because a Q_OBJECT class is defined in a .cpp file.
KQ_REGISTER_TEST(TestSellerEntries, "test_seller_entries");
#include "test_seller_entries.moc"
