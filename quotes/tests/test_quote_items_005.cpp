// The quote items window on a seeded quote, headless: minimising refused, coming back, the rates
// panel's bulk changes, the size columns of the product's positions, repricing and the repair,
// and the text clean-up.
#include "data/session.h"
#include "orders/calc/order_arith.h"
#include "orders/service/order_calculate.h"
#include "orders/tests/items_window_fixture.h"
#include "quotes/quote_items_005.h"
#include "quotes/quotes.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace quoteitems {

// The repricing test writes this number out as 70 in its query on ORCCAP, so the two have to
// change together.
constexpr int kQuote = 70;

Money money(const QString& t) { return Money::parse(t); }

// One quote line as a test row spells it. Amounts and percentages are texts, and chain holds
// successive discounts separated by ";", each taken off what the one before left: 10 with "1;2"
// gives 9,9 and then 9,702.
struct SeedItem {
    int item;
    const char* produto;
    int seqUsuario;
    const char* cor;
    const char* valor;
    const char* qtd;
    const char* percDes;
    const char* ipi;
    const char* st;
    const char* chain; // "10;5"
};

void seedQuoteBase(TestDb& db) { itemswinfx::seedHeader(db, SalesDocumentKind::quote(), kQuote); }

// The quote's lines are of class 1, described "PRODUTO", the colour as their complement.
void seedQuoteItems(TestDb& db, const QList<SeedItem>& items)
{
    QList<itemswinfx::SeedLine> lines;
    for (const SeedItem& s : items)
        lines.append({s.item, s.produto, 1, s.seqUsuario, s.cor, s.cor, "PRODUTO", s.valor, s.qtd, s.percDes, s.ipi, s.st,
                      s.chain});
    itemswinfx::seedLines(db, SalesDocumentKind::quote(), kQuote, lines);
}

// Adds a product of company 2, the CodRep that openQuoteItems gives the window. Class and seq must
// match an item's class and seqUsuario for the two to meet by key; a test that wants a moved
// product gives the same code under another class. SEQTAM starts at 1, and the size column test
// overwrites it.
void seedQuoteProduct(TestDb& db, int classe, int seq, const QString& code, const char* preco, const char* ipi,
                      const char* st, int ativado = 0)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, PRECO_VENDA, "
                           "PERCIPI, SUBTRI, SEQTAM, ATIVADO) values (2, :C, :S, :Code, 'PRODUTO', :P, :Ipi, :St, 1, :A)"),
            {{QStringLiteral("C"), classe}, {QStringLiteral("S"), seq}, {QStringLiteral("Code"), code},
             {QStringLiteral("P"), money(QString::fromLatin1(preco)).toDouble()},
             {QStringLiteral("Ipi"), money(QString::fromLatin1(ipi)).toDouble()},
             {QStringLiteral("St"), money(QString::fromLatin1(st)).toDouble()}, {QStringLiteral("A"), ativado}});
}

// Reads one column over all the quote's items as a single text in item order, joined by ";", with
// a decimal comma. One comparison therefore covers the items that should change and those that
// should not.
QString quoteColumn(TestDb& db, const char* col)
{
    return itemswinfx::column(db, SalesDocumentKind::quote(), kQuote, col);
}

QString quoteChains(TestDb& db) { return itemswinfx::chains(db, SalesDocumentKind::quote(), kQuote); }

// An event's handler can queue further events, so one pass may not be enough. The count is fixed,
// so the wait ends even if the window keeps posting work.
void settleEvents()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// The quote must be seeded before this call, and the caller's TestDb must outlive the returned
// window. The tests declare the database first, so the window is destroyed before it. The
// properties are set before show() so that they are in place for anything the window does on being
// shown.
std::unique_ptr<TRepForDet005> openQuoteItems(int quote = kQuote)
{
    // The session is global to the process; starting from a fresh one keeps values left by an
    // earlier test out of this window.
    session() = Session{};
    auto w = std::make_unique<TRepForDet005>();
    w->setProperty("Pedido", quote);
    w->setProperty("CodRep", 2);
    w->show();
    settleEvents();
    return w;
}

// Two items of one product and colour with chains 10 and 5, and another product.
const QList<SeedItem> kTwins{{1, "X10AXA", 1, "AZUL", "100", "1", "0", "0", "0", "10"},
                             {2, "X10AXA", 1, "AZUL", "100", "1", "0", "0", "0", "5"},
                             {3, "Y10%_AZ", 2, "VERDE", "50", "2", "0", "0", "0", ""}};

} // namespace quoteitems

using namespace quoteitems;

// Every test that opens a window builds its own database, seeds it, starts the message recorder
// and only then opens the window, so messages raised while opening are recorded too. Results are
// mostly read back from the tables, which shows what was stored and not just what the grid
// displays.
class TestQuoteItems005 : public QObject {
    Q_OBJECT
private slots:
    void minimisingRefused()
    {
        TestDb db;
        seedQuoteBase(db);
        seedQuoteItems(db, {{1, "X10AXA", 1, "AZUL", "1", "1", "0", "0", "0", ""}});
        MessageRecorder rec;
        auto w = openQuoteItems();
        // The flag is added to the current state, so this asks for minimising and nothing else.
        // The refusal is looked for only after the events have settled.
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
        settleEvents();
        QVERIFY(!w->isMinimized());
        QCOMPARE(rec.last().text, QStringLiteral("Vc não tem permissão para minimizar"));
    }

    // Coming back from another window reads the items again, on the last one.
    void comingBackReadsAgain()
    {
        TestDb db;
        seedQuoteBase(db);
        seedQuoteItems(db, kTwins);
        MessageRecorder rec;
        auto w = openQuoteItems();
        // on item 1 when it goes
        w->DBGrid1->setCurrentCell(w->rowOfItem(1), 2);
        settleEvents();
        // ItemSalva follows the grid's current item. Checking 1 here makes the 3 expected at the
        // end a real move.
        QCOMPARE(w->ItemSalva, 1);

        // The window is made active once before the real switch, so that handing activation to the
        // other window and back is a true loss and return.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(w.get());
        settleEvents();
        // The value changes behind the window's back, so 77,00 can appear in the grid only if the
        // items are read again.
        db.exec(DbId::Main, QStringLiteral("update ORCCOR set VALORDIGITADO = 77 where ITEM = 2"));
        // Leaves the window on item 1, so that ending on item 3 comes from the return and not from
        // where it already stood.
        w->makeCurrent(1);
        QApplication::setActiveWindow(&other);
        settleEvents();
        QApplication::setActiveWindow(w.get());
        settleEvents();
        QVERIFY(w->isActiveWindow());
        QCOMPARE(w->ItemSalva, 3);
        QCOMPARE(w->DBGrid1->item(w->rowOfItem(2), TRepForDet040::ColValorDigitado)->text(), QStringLiteral("77,00"));
    }

    void bulkChanges_data()
    {
        QTest::addColumn<QString>("steps"); // commands separated by "|"
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("expected");
        // Only items whose SUBTRI is 0 take the 10; item 2 keeps its own 5.
        QTest::newRow("Apl1 10 on 0, 5, 0") << "st:10" << "SUBTRI" << "10;5;10";
        // An empty field clears the discount of every item, item 2's seeded 3 included, whereas a
        // number, as in the next row, fills only the items at 0.
        QTest::newRow("Apl3 empty") << "des:" << "PERCDES" << "0;0;0";
        QTest::newRow("Apl3 for all, no class") << "des:4" << "PERCDES" << "4;3;4";
        // The 10 becomes a discount of item 2 alone: 50 less 10% is 45, less its PERCDES of 3% is
        // 43,65, plus its ST of 5% is 45,8325. Item 1 stays at 100 less 20%, and item 3 at 10 less
        // 1% and 2%.
        QTest::newRow("Grava recalculates") << "item:2|grava:10" << "PRECOUNITARIO" << "80;45,8325;9,702";
        QTest::newRow("Arruma cleans the texts only") << "arruma" << "COMPLEMENTO" << "..;..;VE";
    }
    void bulkChanges()
    {
        QFETCH(QString, steps);
        QFETCH(QString, checked);
        QFETCH(QString, expected);
        TestDb db;
        seedQuoteBase(db);
        seedQuoteItems(db, {{1, "A1", 1, ".", "100", "2", "0", "0", "0", "20"},
                            {2, "B2", 2, ".", "50", "1", "3", "0", "5", ""},
                            {3, "C3", 3, "VE", "10", "4", "0", "0", "0", "1;2"}});
        MessageRecorder rec;
        auto w = openQuoteItems();
        // Each step is a command with an optional argument after the colon. Both "des:" and
        // "arruma" give an empty argument, but for "des" that empty text is typed into the field
        // and has a meaning of its own.
        for (const QString& step : steps.split(u'|')) {
            const QString cmd = step.section(u':', 0, 0), arg = step.section(u':', 1);
            if (cmd == u"st") {
                w->STLan->setText(arg);
                w->Apl1->click();
            } else if (cmd == u"des") {
                w->DesLan->setText(arg);
                w->Apl3->click();
            } else if (cmd == u"item") {
                // The discount goes to the current item, so a row that uses "grava" on a given
                // item must select it first.
                w->makeCurrent(arg.toInt());
            } else if (cmd == u"grava") {
                w->PerMul->setText(arg);
                w->GravaClick();
            } else if (cmd == u"arruma") {
                w->SpeedButton20Click();
            }
        }
        QCOMPARE(quoteColumn(db, checked.toLatin1().constData()), expected);
        // the item numbers stay as they were
        QCOMPARE(quoteColumn(db, "ITEM"), QStringLiteral("1;2;3"));
    }

    void cleaning_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Each replaced bracket becomes one blank, so the text keeps its length and "][" turns
        // into two blanks. Four pairs are replaced and the fifth is left as it is.
        QTest::newRow("five bracketed parts keep the fifth pair")
            << "[A][B][C][D][E]" << " A  B  C  D [E]";
        QTest::newRow("other marks stay") << "A:B;C-D" << "A:B;C-D";
        QTest::newRow("empty") << "" << "";
    }
    void cleaning()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(OrderItemsStore::cleanTexts(in), out);
        // A lone dot and an empty complement both become two dots; any longer text, such as AB,
        // comes back unchanged. These checks do not depend on the data row.
        QCOMPARE(OrderItemsStore::cleanComplement(QStringLiteral(".")), QStringLiteral(".."));
        QCOMPARE(OrderItemsStore::cleanComplement(QString()), QStringLiteral(".."));
        QCOMPARE(OrderItemsStore::cleanComplement(QStringLiteral("AB")), QStringLiteral("AB"));
    }

    void sizeColumns_data()
    {
        QTest::addColumn<QString>("positions"); // the product's TAMPRO positions
        QTest::addColumn<int>("grid");          // its SEQTAM
        QTest::addColumn<QString>("titles");    // T1..T6
        QTest::addColumn<QString>("open");      // T1..T6 taking a quantity
        QTest::newRow("positions 1, 2 and 5") << "1;2;5" << 1 << "P;M;;;XG;" << "110010";
        // Title and entry are decided separately: T1 has no title here because position 1 is
        // missing, yet it still takes a quantity, as it does in all four rows.
        QTest::newRow("positions 2 to 4, not 1") << "2;3;4" << 1 << ";M;G;GG;;" << "111100";
        // No REPTAM row has SEQ 9, so there are no titles to show, and all six columns stay open
        // instead of locking the user out. A product without positions ends the same way.
        QTest::newRow("a grid the company lacks") << "1;2" << 9 << ";;;;;" << "111111";
        QTest::newRow("no sizes") << "" << 1 << ";;;;;" << "111111";
    }
    void sizeColumns()
    {
        QFETCH(QString, positions);
        QFETCH(int, grid);
        QFETCH(QString, titles);
        QFETCH(QString, open);
        TestDb db;
        seedQuoteBase(db);
        db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6) values "
                                            "(2, 1, 'P', 'M', 'G', 'GG', 'XG', 'XXG')"));
        seedQuoteProduct(db, 1, 1, QStringLiteral("A"), "10", "0", "0");
        // Needs no condition because the product just added is the only one in this database.
        db.exec(DbId::Trans, QStringLiteral("update PRODUTO set SEQTAM = :G"), {{QStringLiteral("G"), grid}});
        // Skipping empty parts matters for the row without sizes: an empty text would otherwise
        // give one part and insert position 0.
        for (const QString& p : positions.split(u';', Qt::SkipEmptyParts))
            db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                                "TAMANHO) values (2, 1, 1, :K, 'X')"),
                    {{QStringLiteral("K"), p.toInt()}});
        seedQuoteItems(db, {{1, "A", 1, ".", "10", "1", "0", "0", "0", ""}});
        MessageRecorder rec;
        auto w = openQuoteItems();
        QStringList shown;
        QString editable;
        for (int k = 0; k < 6; ++k) {
            const QTableWidgetItem* h = w->DBGrid1->horizontalHeaderItem(TRepForDet040::ColT1 + k);
            // A column may have no header item at all; that counts as an empty title.
            shown << (h ? h->text() : QString());
            editable += (w->DBGrid1->item(0, TRepForDet040::ColT1 + k)->flags() & Qt::ItemIsEditable) ? u'1' : u'0';
        }
        QCOMPARE(shown.join(u';'), titles);
        QCOMPARE(editable, open);
        // Even a missing grid is handled without a message to the user.
        QVERIFY(rec.texts().isEmpty());
    }

    void quantityFromTheSizesOnArrival()
    {
        TestDb db;
        seedQuoteBase(db);
        seedQuoteItems(db, {{1, "A", 1, ".", "10", "12", "0", "0", "0", ""},
                            {2, "B", 2, ".", "10", "9", "0", "0", "0", ""}});
        // Item 2 was seeded with a total of 9 while its sizes give 3 + 4 = 7, so a stored 7 can
        // only come from the sum.
        db.exec(DbId::Main, QStringLiteral("update ORCCOR set T1 = 3, T2 = 4 where ITEM = 2"));
        MessageRecorder rec;
        auto w = openQuoteItems();
        // arriving on item 2 (the last) sums its sizes; item 1 has none and keeps its typed total
        QCOMPARE(quoteColumn(db, "QTDTOTAL"), QStringLiteral("12;7"));
        // Visiting the item without sizes must not write a sum of 0 over its typed 12.
        w->DBGrid1->setCurrentCell(w->rowOfItem(1), 2);
        settleEvents();
        QCOMPARE(quoteColumn(db, "QTDTOTAL"), QStringLiteral("12;7"));
    }

    // With TAB A, item A takes 80 from the price table, and C, which has no price there, falls
    // back to its list price of 30 but stays in class 1. B has neither price, so its 50 and its
    // IPI of 0 stay.
    void repricing_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("ipi");
        QTest::addColumn<QString>("classe");
        // A has a price under TAB A; B's list price is 0; C's code now belongs to class 3
        QTest::newRow("a reference for some items") << "TAB A" << "80;50;30" << "10;0;2" << "1;1;1";
        // The "." asks for the repair: A returns to its list price of 100 and C moves to class 3
        // with price 30. B keeps 50 because its list price is 0, but still takes the product's IPI
        // of 7.
        QTest::newRow("the repair") << "." << "100;50;30" << "10;7;2" << "1;1;3";
    }
    void repricing()
    {
        QFETCH(QString, reference);
        QFETCH(QString, valor);
        QFETCH(QString, ipi);
        QFETCH(QString, classe);
        TestDb db;
        seedQuoteBase(db);
        seedQuoteItems(db, {{1, "A", 1, ".", "99", "1", "0", "0", "0", ""},
                            {2, "B", 2, ".", "50", "1", "0", "0", "0", ""},
                            {3, "C", 3, ".", "40", "1", "0", "0", "0", ""}});
        seedQuoteProduct(db, 1, 1, QStringLiteral("A"), "100", "10", "0");
        seedQuoteProduct(db, 1, 2, QStringLiteral("B"), "0", "7", "0");
        seedQuoteProduct(db, 3, 1, QStringLiteral("C"), "30", "2", "0");
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB A', 80)"));
        MessageRecorder rec;
        auto w = openQuoteItems();
        QString told;
        // The signal has to arrive during the call itself: told is compared right after it, with
        // no events processed in between.
        connect(w.get(), &TRepForDet040::referenceRepriced, this, [&](const QString& r) { told = r; });
        w->Referencia = reference;
        w->RepriceItemsFromPriceTable();
        QCOMPARE(quoteColumn(db, "VALORDIGITADO"), valor);
        QCOMPARE(quoteColumn(db, "IPIPER"), ipi);
        QCOMPARE(quoteColumn(db, "CLASSE"), classe);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select REFERENCIA from ORCCAP where PEDIDO = 70")).toString(), reference);
        QCOMPARE(told, reference); // the quote window's reference field takes it
    }

    // Repricing is all or nothing: when one item cannot be handled, the message names it, and the
    // items that could have been changed stay as they were too.
    void repricingFailuresChangeNothing()
    {
        TestDb db;
        seedQuoteBase(db);
        seedQuoteItems(db, {{1, "A", 1, ".", "99", "1", "0", "0", "0", ""},
                            {2, "GONE", 2, ".", "50", "1", "0", "0", "0", ""}});
        seedQuoteProduct(db, 1, 1, QStringLiteral("A"), "100", "10", "0");
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB A', 80)"));
        // Item 2 has a price of 45 under TAB A but no product row, so it is the missing product,
        // not a missing price, that stops the repricing.
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 2, 'TAB A', 45)"));
        MessageRecorder rec;
        auto w = openQuoteItems();
        w->Referencia = QStringLiteral("TAB A");
        w->RepriceItemsFromPriceTable();
        QVERIFY2(rec.last().text.contains(QStringLiteral("ITEM 2")), qPrintable(rec.last().text));
        QCOMPARE(quoteColumn(db, "VALORDIGITADO"), QStringLiteral("99;50"));
        // VELHA is the reference the seeded header carries; finding it shows that the new one was
        // not stored either.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select REFERENCIA from ORCCAP")).toString(), QStringLiteral("VELHA"));
        // a re-key onto a key another item holds: refused naming the item, nothing changed
        db.exec(DbId::Main, QStringLiteral("update ORCCOR set PRODUTO = 'A', SEQUSUARIO = 5 where ITEM = 2"));
        // Both lines now have code A and end up with SEQ 2, held apart only by SEQUSUARIO 9 and 5.
        // Product A has sequence 1, so the repair would bring both to 1 and onto the same key.
        db.exec(DbId::Main, QStringLiteral("update ORCCOR set SEQ = 2 where ITEM = 2"));
        db.exec(DbId::Main, QStringLiteral("update ORCCOR set SEQ = 2, SEQUSUARIO = 9 where ITEM = 1"));
        w->Referencia = QStringLiteral(".");
        w->RepriceItemsFromPriceTable();
        QVERIFY2(rec.last().text.contains(QStringLiteral("ITEM 2")), qPrintable(rec.last().text));
        // Still 9 and 5: item 1 was not left moved to 1 when item 2 was refused.
        QCOMPARE(quoteColumn(db, "SEQUSUARIO"), QStringLiteral("9;5"));
        QCOMPARE(quoteColumn(db, "VALORDIGITADO"), QStringLiteral("99;50"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file; without it the class's meta-object code would be missing at link time.
KQ_REGISTER_TEST(TestQuoteItems005, "test_quote_items_005");
#include "test_quote_items_005.moc"
