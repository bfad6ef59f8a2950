// The order items window driven headless on a seeded order: the deletion mark, the deletion
// messages, the item discount panel, the size titles, and the typed list emptied on close.
#include "data/session.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_items_window_040.h"
#include "orders/orders.h"
#include "orders/tests/window_controls.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
// Seeds order 60 with three items. Items 1 and 2 share product X10AXA and colour AZUL, so the ITEM
// column alone tells their discounts apart; code that matched chains by product and colour would
// mix 10 with 20.
void seed(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    // Seventy '0' characters leave each option position at '0', so the tests start with none of
    // the company's options set to 'S' or '1'.
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral("P"), QString(70, u'0')}});
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, DATAPEDIDO) "
                                       "values (60, 5, 2, 0, '2026-03-01')"));
    // These three titles are what the opening test expects as headings of the size columns, P at
    // ColT1 and G two columns on.
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3) values (2, 1, 'P', 'M', 'G')"));
    const char* products[][2] = {{"1", "X10AXA"}, {"2", "Y10%_AZ"}};
    for (const auto& p : products)
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                               "PRECO_VENDA, SEQTAM, ATIVADO) values (2, 1, :S, :C, 'PRODUTO', 10, 1, 0)"),
                {{QStringLiteral("S"), QString::fromLatin1(p[0]).toInt()}, {QStringLiteral("C"), QString::fromLatin1(p[1])}});
    for (int seq : {1, 2})
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (2, 1, :S, 1, 'P')"),
                {{QStringLiteral("S"), seq}});
    // items 1 and 2: one product and colour, each with a chain; item 3 another product
    const char* items[][5] = {{"1", "1", "X10AXA", "AZUL", "10"}, {"2", "1", "X10AXA", "AZUL", "20"},
                              {"3", "2", "Y10%_AZ", "VERDE", "5"}};
    for (const auto& it : items) {
        const int item = QString::fromLatin1(it[0]).toInt();
        db.exec(DbId::Main,
                QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                               "DESCRICAO, COMPLEMENTO, VALORDIGITADO, QTDTOTAL, PERCDES, IPIPER, SUBTRI, T1, T2, T3, T4, "
                               "T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15) values (60, 2, 1, :S, :Cor, :I, :I, :P, "
                               "'PRODUTO', :Cor, 10, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                {{QStringLiteral("S"), QString::fromLatin1(it[1]).toInt()}, {QStringLiteral("Cor"), QString::fromLatin1(it[3])},
                 {QStringLiteral("I"), item}, {QStringLiteral("P"), QString::fromLatin1(it[2])}});
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                           "(60, :I, :P, :Cor, 1, :Pc)"),
                {{QStringLiteral("I"), item}, {QStringLiteral("P"), QString::fromLatin1(it[2])},
                 {QStringLiteral("Cor"), QString::fromLatin1(it[3])}, {QStringLiteral("Pc"), QString::fromLatin1(it[4]).toInt()}});
    }
}

// Handlers run by one pass may post further events, so a single pass could return before their
// consequences have been dealt with. Eight passes give such chains room to finish.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// Opens the window on an order and hands it to the caller, who owns it. The tests declare it after
// their TestDb, so it is destroyed while the database still exists.
std::unique_ptr<TRepForDet040> openItems(int order = 60)
{
    // The session is shared by the whole process; a fresh one keeps values set by an earlier test
    // out of this one.
    session() = Session{};
    auto w = std::make_unique<TRepForDet040>();
    // The order and company are given before show(), so they are in place when the window appears.
    // A name that matched no declared property would not fail here: Qt would add a dynamic
    // property and the window's own value would stay unset.
    w->setProperty("Pedido", order);
    w->setProperty("CodRep", 2);
    w->show();
    settle();
    return w;
}

// Writes the stored chains as ITEM=PERCENTUAL/COR in item and sequence order. Straight after
// seeding this is "1=10/AZUL 2=20/AZUL 3=5/VERDE".
QString chainsOf(TestDb& db)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select ITEM, PERCENTUAL, COR from PERMUL where PEDIDO = 60 order by ITEM, SEQ"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'=' + q.value(1).toString() + u'/' + q.value(2).toString();
    return out.join(u' ');
}

// Reads one column of one item from the database, past whatever the grid shows. The column name is
// joined into the SQL because an identifier cannot be bound. The QVariant is returned as it is, so
// a caller can tell null from 0.
QVariant at(TestDb& db, const char* col, int item)
{
    return db.scalar(DbId::Main,
                     QStringLiteral("select ") + QString::fromLatin1(col) + QStringLiteral(" from IMPPED where PEDIDO = 60 and ITEM = :I"),
                     {{QStringLiteral("I"), item}});
}
}

// Each slot seeds its own database and creates the MessageRecorder before the window, so messages
// raised while opening are recorded as well. Answers have to be queued before the click that asks
// the question.
class TestOrderItemsWindow040 : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheLastItemWithItsDiscountsAndSizes()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openItems();
        QCOMPARE(w->DBGrid1->rowCount(), 3);
        // ItemSalva holds the item number and not the row: the last row is row 2, its item is 3.
        QCOMPARE(w->ItemSalva, 3);
        QCOMPARE(w->DBGrid7->rowCount(), 1);
        QCOMPARE(w->DBGrid7->item(0, 1)->text(), QStringLiteral("5,000"));
        // the company has a size grid: the total is shown, the quantity column hidden
        QVERIFY(w->DBGrid1->isColumnHidden(TRepForDet040::ColQtdTotal));
        QCOMPARE(w->DBGrid1->horizontalHeaderItem(TRepForDet040::ColT1)->text(), QStringLiteral("P"));
        QCOMPARE(w->DBGrid1->horizontalHeaderItem(TRepForDet040::ColT1 + 2)->text(), QStringLiteral("G"));
        // The size total of the current item: T1 is 2 and the other sizes are 0.
        QCOMPARE(w->MosTam->text(), QStringLiteral("2"));
        QVERIFY(rec.texts().isEmpty());
        // moving up shows that item's discounts
        w->DBGrid1->setCurrentCell(0, 2);
        // The event queue runs before the checks, so they hold whether the grid answers the move
        // at once or through a queued call.
        settle();
        QCOMPARE(w->ItemSalva, 1);
        QCOMPARE(w->DBGrid7->item(0, 1)->text(), QStringLiteral("10,000"));
    }

    // The mark has three stored states. A double click turns null into 0 and the next one turns 0
    // into 1, so an item from the seed needs two double clicks before it counts as marked.
    void markGoesFromEmptyToZeroToOne()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openItems();
        w->makeCurrent(2);
        w->DBGrid1DblClick();
        QCOMPARE(at(db, "CODESC", 2).toInt(), 0);
        // toInt() gives 0 for null too, so this line is what shows that a 0 was really stored.
        QVERIFY(!at(db, "CODESC", 2).isNull());
        QCOMPARE(w->ItemSalva, 2);
        w->DBGrid1DblClick();
        QCOMPARE(at(db, "CODESC", 2).toInt(), 1);
        QCOMPARE(w->DBGrid1->item(w->rowOfItem(2), TRepForDet040::ColCodEsc)->text(), QStringLiteral("1"));
        // Item 1 has the same product and colour as item 2, so its untouched null shows that the
        // mark is written by item number.
        QVERIFY(at(db, "CODESC", 1).isNull());
    }

    void deletionMessages()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openItems();
        // With CODESC null on all three items nothing counts as marked, so the click only answers
        // with the message.
        w->SpeedButton19Click();
        QCOMPARE(rec.last().text, QStringLiteral("NÃO HÁ ITEM(NS) SELECIONADO(S) PARA EXCLUSÃO!!!!"));
        // The marks are set in the table behind the window's back, so the deletion has to go by
        // what is stored, not by what the grid last showed.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set CODESC = 1 where ITEM in (1, 3)"));
        w->SpeedButton19Click();
        QCOMPARE(rec.last().text, QStringLiteral("Item eliminado!!!!!"));
        QCOMPARE(w->DBGrid1->rowCount(), 1);
        // Item 1 went, yet item 2 with the same product and colour keeps its 20.
        QCOMPARE(chainsOf(db), QStringLiteral("2=20/AZUL"));
        rec.clear();
        rec.queueAnswers({Messages::Answer::Yes});
        w->SpeedButton10Click();
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Elimina TODOS OS ITENS?"), QStringLiteral("Item eliminado!!!!!")}));
        QCOMPARE(w->DBGrid1->rowCount(), 0);
        // The chains are counted in their own table, since rows left there would not show in the
        // emptied grid.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where PEDIDO = 60")).toInt(), 0);
        // an empty order: both still answer
        rec.clear();
        rec.queueAnswers({Messages::Answer::Yes});
        w->SpeedButton10Click();
        w->SpeedButton19Click();
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Elimina TODOS OS ITENS?"), QStringLiteral("Item eliminado!!!!!"),
                                          QStringLiteral("NÃO HÁ ITEM(NS) SELECIONADO(S) PARA EXCLUSÃO!!!!")}));
    }

    // Order 61 is not seeded, neither header nor items. The window still has to open, with
    // ItemSalva at 0 to say that no item is current.
    void emptyOrderOpens()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openItems(61);
        QCOMPARE(w->DBGrid1->rowCount(), 0);
        QCOMPARE(w->ItemSalva, 0);
        QCOMPARE(w->DBGrid7->rowCount(), 0);
    }

    // An edited cell stays in the grid until the current row changes; then the row is written to
    // its item. Reading the database before and after the move shows which of the two steps stores
    // it.
    void cellEditsGoBackWhenTheRowIsLeft()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openItems();
        w->makeCurrent(2);
        w->DBGrid1->item(w->rowOfItem(2), TRepForDet040::ColValorDigitado)->setText(QStringLiteral("12,50"));
        // The grid already shows 12,50 while the table still holds the seeded 10.
        QCOMPARE(at(db, "VALORDIGITADO", 2).toDouble(), 10.0);
        w->DBGrid1->setCurrentCell(w->rowOfItem(3), 2);
        settle();
        QCOMPARE(at(db, "VALORDIGITADO", 2).toDouble(), 12.5);
        QCOMPARE(at(db, "VALORDIGITADO", 1).toDouble(), 10.0);
        // a value that is no number: said, nothing stored
        w->DBGrid1->item(w->rowOfItem(3), TRepForDet040::ColSubTri)->setText(QStringLiteral("x"));
        // Leaving item 3 triggers the write, which has to refuse "x" with a message and keep the
        // seeded 0.
        w->DBGrid1->setCurrentCell(w->rowOfItem(1), 2);
        settle();
        QVERIFY2(rec.last().text.contains(QStringLiteral("VALOR INVÁLIDO")), qPrintable(rec.last().text));
        QCOMPARE(at(db, "SUBTRI", 3).toDouble(), 0.0);
    }

    void typingInACellAndEnter()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openItems();
        w->activateWindow();
        // Key events below go to the focus widget, which exists only once the window is active;
        // without this wait QApplication::focusWidget() could be null.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->DBGrid1->setFocus();
        w->DBGrid1->setCurrentCell(w->rowOfItem(3), TRepForDet040::ColPercDes);
        settle();
        // Typing on the grid opens a cell editor that takes the focus. The Return that follows is
        // therefore sent to the focus widget, because sending it to the grid would pass the editor
        // by.
        QTest::keyClicks(w->DBGrid1, QStringLiteral("7"));
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(w->DBGrid1->item(w->rowOfItem(3), TRepForDet040::ColPercDes)->text(), QStringLiteral("7"));
        // the second Enter is the grid's own: the row goes back and the next column is current
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        QCOMPARE(at(db, "PERCDES", 3).toDouble(), 7.0);
        // The enumerator is cast because QCOMPARE needs both sides to have one type.
        QCOMPARE(w->DBGrid1->currentColumn(), int(TRepForDet040::ColT1));
        QVERIFY(w->isVisible());
        // Escape with no editor open closes the window.
        QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
        settle();
        QVERIFY(!w->isVisible());
    }

    void itemDiscountPanel()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        auto w = openItems();
        w->makeCurrent(3);
        w->PerMul->setText(QStringLiteral("2,5"));
        w->GravaClick();
        // The typed 2,5 joins the item's seeded 5 instead of replacing it.
        QCOMPARE(w->DBGrid7->rowCount(), 2);
        QCOMPARE(chainsOf(db), QStringLiteral("1=10/AZUL 2=20/AZUL 3=5/VERDE 3=2.5/VERDE"));
        // 10 − 5 % − 2,5 % = 9,2625
        QCOMPARE(Money::fromVariant(at(db, "PRECOUNITARIO", 3)), Money::parse(QStringLiteral("9,2625")));
        // DES writes each percentage followed by "% ", so the text ends in a space that belongs to
        // the stored value.
        QCOMPARE(at(db, "DES", 3).toString(), QStringLiteral("5% 2,5% "));
        // Row 0 is the first discount, 5 %. Once it is gone the price is worked out again from 10:
        // 10 less 2,5 % is 9,75.
        w->DBGrid7->setCurrentCell(0, 0);
        w->SpeedButton9Click();
        QCOMPARE(chainsOf(db), QStringLiteral("1=10/AZUL 2=20/AZUL 3=2.5/VERDE"));
        QCOMPARE(at(db, "PRECOUNITARIO", 3).toDouble(), 9.75);
    }

    // A class code narrows a bulk discount to the items of that class, with 0 meaning all classes.
    // Within the class, percentages already given are replaced.
    void classDiscountThroughTheOptionsPanel()
    {
        TestDb db;
        seed(db);
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, DESCRICAO) values (1, 'CAMISAS')"));
        MessageRecorder rec;
        auto w = openItems();
        w->CodCla->setText(QStringLiteral("9"));
        w->CodClaExit();
        QCOMPARE(rec.last().text, QStringLiteral("Registro Inexiste!"));
        // An unknown code is reported and leaves the class in force at 0; it must not become a
        // filter that matches no item.
        QCOMPARE(w->codClaAlt(), 0);
        w->CodCla->setText(QStringLiteral("1"));
        w->CodClaExit();
        QCOMPARE(w->LC->text(), QStringLiteral("CAMISAS"));
        QCOMPARE(w->codClaAlt(), 1);
        // Item 3 moves to class 2 with its own 4, so a run for class 1 has to pass it by.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set CLASSE = 2, PERCDES = 4 where ITEM = 3"));
        // Without a class an existing 3 would be kept, since such a run fills only zeros. Its
        // change to 5 therefore shows that the class was applied.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set PERCDES = 3 where ITEM = 1"));
        w->DesLan->setText(QStringLiteral("5"));
        w->ApplyRate(OrderItemsStore::RateColumn::PercDes);
        QCOMPARE(rec.last().text, QStringLiteral("Processo efetivado!!!!!"));
        QCOMPARE(at(db, "PERCDES", 1).toDouble(), 5.0);
        QCOMPARE(at(db, "PERCDES", 2).toDouble(), 5.0);
        QCOMPARE(at(db, "PERCDES", 3).toDouble(), 4.0);
        w->CodCla->setText(QStringLiteral("0"));
        w->CodClaExit();
        QCOMPARE(w->LC->text(), QStringLiteral("Todas"));
    }

    // Reprices order 60 by a reference picked in the panel, first cancelled and then confirmed.
    // TAB A has a price for product sequence 1 alone, so items 1 and 2 go from 10 to 8 and item 3
    // stays at 10.
    void referencePanelAsksAndReprices()
    {
        TestDb db;
        seed(db);
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (2, 1, 1, 'TAB A', 8)"));
        MessageRecorder rec;
        registerOrderWindows(windowRegistry());
        // A QPointer is used because this window is deleted by hand further down; the pointer then
        // turns null instead of dangling.
        QPointer<TRepForDet037> entry = qobject_cast<TRepForDet037*>(windowRegistry().open(QStringLiteral("TRepForDet037")));
        QVERIFY(entry);
        auto w = openItems();
        // tied as the order window's "ITENS PED." ties the window it opens
        QObject::connect(w.get(), &TRepForDet040::referenceRepriced, part<OrderItemsPage>(*entry), &OrderItemsPage::referenceRepriced);
        w->SpeedButton1Click();
        QVERIFY(w->TelaCon->isVisible());
        QVERIFY(w->isEnabled());
        QCOMPARE(w->GridCon->count(), 1);
        // The choices offered in the panel are also kept as rows of CONREF in the local database.
        QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select REFERENCIA from CONREF")).toString(), QStringLiteral("TAB A"));
        rec.queueAnswers({Messages::Answer::Cancel});
        w->ApplyChosenReference();
        QCOMPARE(rec.last().text, QStringLiteral("Processa Alteracao de preço?"));
        // Cancel must leave the prices alone, so the panel is opened again before the confirmed
        // run.
        QCOMPARE(at(db, "VALORDIGITADO", 1).toDouble(), 10.0);
        w->SpeedButton1Click();
        rec.queueAnswers({Messages::Answer::Yes});
        w->ApplyChosenReference();
        QVERIFY(!w->TelaCon->isVisible());
        QCOMPARE(at(db, "VALORDIGITADO", 1).toDouble(), 8.0);
        QCOMPARE(at(db, "VALORDIGITADO", 3).toDouble(), 10.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select REFERENCIA from CAPPED where PEDIDO = 60")).toString(),
                 QStringLiteral("TAB A"));
        QCOMPARE(w->DBGrid1->item(w->rowOfItem(1), TRepForDet040::ColValorDigitado)->text(), QStringLiteral("8,00"));
        // the order window shows the reference the order now has
        QCOMPARE(entry->reference(), QStringLiteral("TAB A"));
        // Deleting the order window also ends the connection made above, so the items window goes
        // on without a receiver.
        delete entry.data();
        // no reference chosen: the registry's prices, after the other question
        w->GridCon->clear();
        // With the list empty the question is about the registry's prices. The answer No keeps the
        // 8 from the run before.
        rec.queueAnswers({Messages::Answer::No});
        w->ApplyChosenReference();
        QCOMPARE(rec.last().text, QStringLiteral("Deseja pegar o preço no cad.produto? "));
        QCOMPARE(at(db, "VALORDIGITADO", 1).toDouble(), 8.0);
    }

    // Follows the typed list from entry to use: percentages are collected in the local database,
    // applied to the items, and cleared when the window closes.
    void typedListAppliedAndEmptiedOnClose()
    {
        TestDb db;
        seed(db);
        MessageRecorder rec;
        registerOrderWindows(windowRegistry());
        QVERIFY(windowRegistry().isAvailable(QStringLiteral("TRepForDet040")));
        QPointer<TRepForDet040> w = qobject_cast<TRepForDet040*>(windowRegistry().open(QStringLiteral("TRepForDet040")));
        QVERIFY(w);
        w->Pedido = 60;
        w->CodRep = 2;
        // close() now destroys the window as well, so the test holds it by QPointer and not by a
        // smart pointer that would delete it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        settle();
        w->OpenTypedList(1);
        w->PerMulTem->setText(QStringLiteral("dez"));
        w->Grava2Click();
        // "dez" is refused and adds no row, which is why the list has two rows after the two
        // numbers that follow.
        QCOMPARE(rec.last().text, QStringLiteral("Percentual inocorreto"));
        for (const char* p : {"10", "5"}) {
            w->PerMulTem->setText(QString::fromLatin1(p));
            w->Grava2Click();
        }
        QCOMPARE(w->DBGrid9->rowCount(), 2);
        w->SpeedButton7Click();
        // The list takes the place of what the items had: item 2 loses its 20 and gets 10 and 5,
        // in the order typed.
        QCOMPARE(chainsOf(db), QStringLiteral("1=10/AZUL 1=5/AZUL 2=10/AZUL 2=5/AZUL 3=10/VERDE 3=5/VERDE"));
        w->close();
        settle();
        // Deletion on close is deferred through the event loop, so the window can outlive
        // settle(); this waits until the QPointer is null.
        QTRY_VERIFY(w.isNull());
        // Read through a separate TypedDiscounts on the same database, so it is the stored list
        // that must be empty, not a copy held by the window.
        QVERIFY(TypedDiscounts(db.dm().db(DbId::Local)).list().isEmpty());
    }
};

KQ_REGISTER_TEST(TestOrderItemsWindow040, "test_order_items_window_040");
#include "test_order_items_window_040.moc"
