// Each kind's items window, as the registry opens it, headless: its name, title and the commands
// its kind offers; "Deleta item" on one of two items of one product and colour; the typed
// discount list given to every item or to those without discounts, under a filter or not, twice
// as once, a step typed on one item's chain, and every chain taken away (each run repricing the
// items); the literal product filter; the typed list emptied on close, and a close while an item
// has quantity 0; the items page's button opening the kind's own window on the document.
#include "app/register_all.h"
#include "data/session.h"
#include "orders/tests/items_window_fixture.h"
#include "orders/tests/kind_lines_fixture.h"
#include "orders/tests/kinds_page_fixture.h"
#include "orders/windows/order_items_window_040.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {
constexpr int kDocument = 80;

void settleItems()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// `text` typed into `field` as a person types it, over what it held.
void typeOver(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void press(QPushButton* b)
{
    kqtest::pressAndRelease(b);
    settleItems();
}

// Document 80 of company 2 of the kind at kinds' index `kind`, seeded with `lines` and what
// `more` adds, and the kind's items window on it as the registry opens it.
struct ItemsWindowOf {
    const SalesDocumentKind& kind;
    TestDb db;
    MessageRecorder rec;
    QPointer<TRepForDet040> w;
    ItemsWindowOf(int index, const QList<itemswinfx::SeedLine>& lines, const std::function<void(TestDb&)>& more = {})
        : kind(kindlines::kindAt(index))
    {
        itemswinfx::seedDocument(db, kind, kDocument, lines);
        if (more)
            more(db);
        session() = Session{};
        w = qobject_cast<TRepForDet040*>(windowRegistry().open(kind.itemsWindow.name));
        if (!w)
            return;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setProperty("Pedido", kDocument);
        w->setProperty("CodRep", 2);
        w->show();
        settleItems();
    }
    ~ItemsWindowOf()
    {
        if (w)
            w->close();
        settleItems();
    }
    QString chains() { return itemswinfx::chains(db, kind, kDocument); }
    QString column(const char* col) { return itemswinfx::column(db, kind, kDocument, col); }
};

// Three items whose codes a pattern's wildcards would all match.
// Items 1 and 2 of one product and colour with chains 10 and 20, item 3 another product with 5.
const QList<itemswinfx::SeedLine> kTwins{{1, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "100", "1", "0", "0", "0", "10"},
                                         {2, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "100", "1", "0", "0", "0", "20"},
                                         {3, "Y10%_AZ", 1, 2, "VERDE", "VERDE", "PRODUTO", "50", "2", "0", "0", "0", "5"}};

// The registry's products of kTwins' lines.
void seedTwinProducts(TestDb& db)
{
    for (const auto& [seq, code] : {std::pair{1, "X10AXA"}, std::pair{2, "Y10%_AZ"}})
        db.exec(DbId::Trans,
                QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                               "PRECO_VENDA, SEQTAM, ATIVADO) values (2, 1, :S, :C, 'PRODUTO', 10, 1, 0)"),
                {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QString::fromLatin1(code)}});
}

// Every chain step of the document as "item=percent/colour", in item and step order.
QString chainsWithColours(TestDb& db, const SalesDocumentKind& kind)
{
    QSqlQuery q = Sql::exec(db.dm().db(kind.headerDatabase),
                            QStringLiteral("select ITEM, PERCENTUAL, COR from %1 where PEDIDO = :D order by ITEM, SEQ")
                                .arg(kind.discountTable),
                            {{QStringLiteral("D"), kDocument}});
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'=' + q.value(1).toString() + u'/' + q.value(2).toString();
    return out.join(u' ');
}

const QList<itemswinfx::SeedLine> kWildcards{{1, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "1", "1", "0", "0", "0", ""},
                                             {2, "Y10%_AZ", 1, 2, "AZUL", "AZUL", "PRODUTO", "1", "1", "0", "0", "0", ""},
                                             {3, "Z10%XA", 1, 3, "AZUL", "AZUL", "PRODUTO", "1", "1", "0", "0", "0", ""}};
} // namespace

class TestItemsWindowKinds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The window the registry opens under the kind's name: its title, and the columns and
    // commands of the kind (the deletion marks, the class of the simple discount, the size
    // total, the repricing, the rates panel's close), on the last item.
    void profile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("marks");     // the CODESC column shown
        QTest::addColumn<QString>("hidden"); // controls not offered
        QTest::addColumn<QString>("shown");   // on the window as it opens
        QTest::addColumn<QString>("offered"); // on the options panel, when it opens
        QTest::addColumn<QString>("ratesClose");
        const auto row = [](const SalesDocumentKind& k, const char* title, bool marks, const char* hidden, const char* shown,
                            const char* offered, const char* ratesClose) {
            kindlines::kindRow(k, QStringLiteral("profile")) << QString::fromUtf8(title) << marks << QString::fromLatin1(hidden)
                                                             << QString::fromLatin1(shown) << QString::fromLatin1(offered)
                                                             << QString::fromUtf8(ratesClose);
        };
        row(SalesDocumentKind::order(), "Itens do pedido - 040", true, "",
            "Cadastro,SpeedButton4,SpeedButton1,SpeedButton5,SpeedButton6,SpeedButton10,SpeedButton14,SpeedButton2",
            "SpeedButton19,SpeedButton3,CodCla", "Retorna");
        row(SalesDocumentKind::quote(), "Itens do orçamento - 005", false, "SpeedButton2,SpeedButton19,SpeedButton3,CodCla,MosTam",
            "Cadastro,SpeedButton4,SpeedButton1,SpeedButton5,SpeedButton6,SpeedButton10,SpeedButton14", "", "CANCELA");
        row(SalesDocumentKind::warranty(), "Itens da garantia- 068", false, "SpeedButton1,SpeedButton2,SpeedButton19,SpeedButton14",
            "Cadastro,SpeedButton4,SpeedButton5,SpeedButton10,SpeedButton6", "SpeedButton3,CodCla", "Retorna");
        row(SalesDocumentKind::bonus(), "Itens da bonificação- 086", false,
            "SpeedButton2,SpeedButton19,SpeedButton3,SpeedButton1,SpeedButton14,CodCla,MosTam",
            "Cadastro,SpeedButton6,SpeedButton5,SpeedButton10,SpeedButton4", "", "Retorna");
    }
    void profile()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(bool, marks);
        QFETCH(QString, hidden);
        QFETCH(QString, shown);
        QFETCH(QString, offered);
        QFETCH(QString, ratesClose);
        const QString name = kindlines::kindAt(kind).itemsWindow.name;
        QVERIFY2(windowRegistry().isAvailable(name), qPrintable(name));
        ItemsWindowOf t(kind, kTwins);
        QVERIFY2(t.w, qPrintable(name));
        QCOMPARE(t.w->objectName(), name);
        QCOMPARE(t.w->windowTitle(), title);
        QCOMPARE(t.w->Titulo->text(), title);
        QCOMPARE(!t.w->DBGrid1->isColumnHidden(TRepForDet040::ColCodEsc), marks);
        // no size grid at the company: the typed total is the quantity
        QVERIFY(!t.w->DBGrid1->isColumnHidden(TRepForDet040::ColQtdTotal));
        for (const QString& c : hidden.split(u',', Qt::SkipEmptyParts)) {
            auto* control = t.w->findChild<QWidget*>(c);
            QVERIFY2(control, qPrintable(c));
            QVERIFY2(control->isHidden(), qPrintable(c));
        }
        for (const QString& c : shown.split(u',', Qt::SkipEmptyParts)) {
            auto* control = t.w->findChild<QWidget*>(c);
            QVERIFY2(control, qPrintable(c));
            QVERIFY2(control->isVisible(), qPrintable(c));
        }
        for (const QString& c : offered.split(u',', Qt::SkipEmptyParts)) {
            auto* control = t.w->findChild<QWidget*>(c);
            QVERIFY2(control, qPrintable(c));
            QVERIFY2(!control->isHidden(), qPrintable(c));
        }
        QCOMPARE(t.w->SpeedButton13->text(), ratesClose);
        QCOMPARE(t.w->DBGrid1->rowCount(), 3);
        QCOMPARE(t.w->ItemSalva, 3);
    }

    // "Deleta item" on item 1 of two of one product and colour, made current by the program or
    // reached with the arrow keys and a click: "No" keeps it; "Yes" takes it and its chain,
    // keeps the other items' chains and the row waiting for a line on the items page, no
    // product said missing, the next item current.
    void deleteOneOfTwins_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byHand");
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            kindlines::kindRow(*k, QStringLiteral("made current")) << false;
            kindlines::kindRow(*k, QStringLiteral("arrow keys and a click")) << true;
        }
    }
    void deleteOneOfTwins()
    {
        QFETCH(int, kind);
        QFETCH(bool, byHand);
        const SalesDocumentKind& k = kindlines::kindAt(kind);
        ItemsWindowOf t(kind, kTwins, [&k](TestDb& db) {
            seedTwinProducts(db);
            db.exec(k.headerDatabase, QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                                     "(:D, 999999, 'X10AXA', 'AZUL', 9, 50)")
                                          .arg(k.discountTable),
                    {{QStringLiteral("D"), kDocument}});
        });
        QVERIFY2(t.w, qPrintable(k.itemsWindow.name));
        TRepForDet040* w = t.w;
        const auto deleteItem = [&](Messages::Answer answer) {
            t.rec.queueAnswers({answer});
            if (byHand) {
                kqtest::pressAndRelease(w->SpeedButton5, {}, 100);
                settleItems();
            } else {
                w->SpeedButton5Click();
            }
        };
        if (byHand) {
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QVERIFY(w->DBGrid1->hasFocus());
            QCOMPARE(w->DBGrid1->currentRow(), w->rowOfItem(3));
            QTest::keyClick(w->DBGrid1, Qt::Key_Up);
            QTest::keyClick(w->DBGrid1, Qt::Key_Up);
            QCOMPARE(w->DBGrid1->currentRow(), w->rowOfItem(1));
        } else {
            w->makeCurrent(1);
        }
        deleteItem(Messages::Answer::No);
        QCOMPARE(w->DBGrid1->rowCount(), 3);
        deleteItem(Messages::Answer::Yes);
        QCOMPARE(t.rec.texts(), (QStringList{QStringLiteral("Elimina O ITEM?"), QStringLiteral("Elimina O ITEM?"),
                                            QStringLiteral("Item eliminado!!!!!")}));
        QCOMPARE(t.column("ITEM"), QStringLiteral("2;3"));
        QCOMPARE(t.chains(), QStringLiteral("20|5"));
        QCOMPARE(chainsWithColours(t.db, k), QStringLiteral("2=20/AZUL 3=5/VERDE 999999=50/AZUL"));
        QCOMPARE(w->DBGrid1->rowCount(), 2);
        QCOMPARE(w->ItemSalva, 2);
    }

    // Enter on a row writes it as typed and reads the rows again, that item current: the
    // complement typed goes into the colour, its chain's too, where the kind carries it; else
    // the colour stays as it was.
    void enterWritesTheRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("chains");
        for (const SalesDocumentKind* k : {&SalesDocumentKind::order(), &SalesDocumentKind::warranty()})
            kindlines::kindRow(*k, QStringLiteral("complement into the colour"))
                << "ROSA;AZUL;VERDE" << "1=10/ROSA 2=20/AZUL 3=5/VERDE";
        for (const SalesDocumentKind* k : {&SalesDocumentKind::quote(), &SalesDocumentKind::bonus()})
            kindlines::kindRow(*k, QStringLiteral("complement alone")) << "AZUL;AZUL;VERDE" << "1=10/AZUL 2=20/AZUL 3=5/VERDE";
    }
    void enterWritesTheRow()
    {
        QFETCH(int, kind);
        QFETCH(QString, colours);
        QFETCH(QString, chains);
        ItemsWindowOf t(kind, kTwins);
        QVERIFY2(t.w, qPrintable(t.kind.itemsWindow.name));
        t.w->makeCurrent(1);
        t.w->DBGrid1->item(t.w->rowOfItem(1), TRepForDet040::ColComplemento)->setText(QStringLiteral("ROSA"));
        t.w->DBGrid1Enter();
        QCOMPARE(t.column("COMPLEMENTO"), QStringLiteral("ROSA;AZUL;VERDE"));
        QCOMPARE(t.column("COR"), colours);
        QCOMPARE(chainsWithColours(t.db, t.kind), chains);
        QCOMPARE(t.w->ItemSalva, 1);
    }

    // "Aplica" over the typed list: mode 1 gives every item the list in place of its chain,
    // mode 2 only the items without one; twice is as once; an empty list in mode 1 takes the
    // chains away; under a filter only the items shown; "Grava" adds a step to the current
    // item's chain; "Elim.todos desc.mult." takes every chain away.
    void typedList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("chains");
        QTest::addColumn<QString>("units"); // the bonus's, as its calculation prices them
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            const bool bonus = k == &SalesDocumentKind::bonus();
            const auto units = [bonus](const char* u) { return bonus ? QString::fromLatin1(u) : QString(); };
            kindlines::kindRow(*k, "Aplica 1") << "open:1|add:10|add:5|apply" << "10;5|10;5|10;5" << units("85,5;42,75;8,55");
            kindlines::kindRow(*k, "Aplica 1 twice")
                << "open:1|add:10|add:5|apply|apply" << "10;5|10;5|10;5" << units("85,5;42,75;8,55");
            kindlines::kindRow(*k, "Aplica 1, empty list") << "open:1|apply" << "||" << units("100;50;10");
            kindlines::kindRow(*k, "Aplica 2") << "open:2|add:10|add:5|apply" << "20|10;5|1;2" << units("80;42,75;9,702");
            kindlines::kindRow(*k, "Aplica 2 twice") << "open:2|add:7|apply|apply" << "20|7|1;2" << units("80;46,5;9,702");
            kindlines::kindRow(*k, "Aplica 1 under a filter") << "filter:B2|open:1|add:7|apply" << "20|7|1;2" << "";
            kindlines::kindRow(*k, "Grava on the item") << "item:2|grava:5,5" << "20|5,5|1;2" << "";
            kindlines::kindRow(*k, "Grava on one item reprices all") << "item:2|grava:10" << "20|10|1;2" << units("80;45;9,702");
            kindlines::kindRow(*k, "Elim.todos desc.mult.") << "dropall" << "||" << units("0;0;0");
        }
    }
    void typedList()
    {
        QFETCH(int, kind);
        QFETCH(QString, steps);
        QFETCH(QString, chains);
        QFETCH(QString, units);
        ItemsWindowOf t(kind, {{1, "A1", 1, 1, ".", ".", "PRODUTO", "100", "2", "0", "0", "0", "20"},
                               {2, "B2", 1, 2, ".", ".", "PRODUTO", "50", "1", "0", "0", "0", ""},
                               {3, "C3", 1, 3, "VE", "VE", "PRODUTO", "10", "4", "0", "0", "0", "1;2"}});
        QVERIFY2(t.w, qPrintable(t.kind.itemsWindow.name));
        TRepForDet040* w = t.w;
        for (const QString& step : steps.split(u'|')) {
            const QString cmd = step.section(u':', 0, 0), arg = step.section(u':', 1);
            if (cmd == u"open") {
                w->OpenTypedList(arg.toInt());
            } else if (cmd == u"add") {
                typeOver(w->PerMulTem, arg);
                press(w->Grava2);
            } else if (cmd == u"apply") {
                press(w->SpeedButton7);
            } else if (cmd == u"filter") {
                typeOver(w->COD_DA_FABRICA, arg);
                settleItems();
            } else if (cmd == u"item") {
                w->makeCurrent(arg.toInt());
            } else if (cmd == u"grava") {
                typeOver(w->PerMul, arg);
                press(w->Grava);
            } else if (cmd == u"dropall") {
                press(w->SpeedButton6);
                QCOMPARE(t.rec.last().text, QStringLiteral("Descontos eliminados"));
            }
        }
        QCOMPARE(t.chains(), chains);
        if (!units.isEmpty())
            QCOMPARE(t.column("PRECOUNITARIO"), units);
        // the item numbers stay as they were
        QCOMPARE(t.column("ITEM"), QStringLiteral("1;2;3"));
    }

    // The product filter takes its text as typed, "%" and "_" no wildcards; emptied, every item
    // again, the last one current.
    void filterIsLiteral_data() { kindlines::rowPerKind(QStringLiteral("10%_A")); }
    void filterIsLiteral()
    {
        QFETCH(int, kind);
        ItemsWindowOf t(kind, kWildcards);
        QVERIFY2(t.w, qPrintable(t.kind.itemsWindow.name));
        QLineEdit* filter = t.w->COD_DA_FABRICA;
        typeOver(filter, QStringLiteral("10%_A"));
        settleItems();
        QCOMPARE(t.w->DBGrid1->rowCount(), 1);
        QCOMPARE(t.w->DBGrid1->item(0, TRepForDet040::ColProduto)->text(), QStringLiteral("Y10%_AZ"));
        typeOver(filter, QStringLiteral("NADA"));
        settleItems();
        QCOMPARE(t.w->DBGrid1->rowCount(), 0);
        filter->selectAll();
        QTest::keyClick(filter, Qt::Key_Delete);
        settleItems();
        QCOMPARE(t.w->DBGrid1->rowCount(), 3);
        QCOMPARE(t.w->ItemSalva, 3);
    }

    // Closing the window empties the typed discount list for the next one.
    void closeEmptiesTheTypedList_data() { kindlines::rowPerKind(QStringLiteral("close")); }
    void closeEmptiesTheTypedList()
    {
        QFETCH(int, kind);
        ItemsWindowOf t(kind, kWildcards);
        QVERIFY2(t.w, qPrintable(t.kind.itemsWindow.name));
        TypedDiscounts(t.db.dm().db(DbId::Local)).append(10);
        QVERIFY(t.w->close());
        settleItems();
        QTRY_VERIFY(t.w.isNull());
        QCOMPARE(t.db.scalar(DbId::Local, QStringLiteral("select count(*) from PERMULTEM")).toInt(), 0);
    }

    // An item at quantity 0: the claim's window refuses to close until it has one, every other
    // kind's closes; a close that goes empties the typed list.
    void closeWithAZeroQuantity_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("refused");
        for (const SalesDocumentKind* k : SalesDocumentKind::all())
            kindlines::kindRow(*k, QStringLiteral("quantity 0")) << (k == &SalesDocumentKind::warranty());
    }
    void closeWithAZeroQuantity()
    {
        QFETCH(int, kind);
        QFETCH(bool, refused);
        ItemsWindowOf t(kind, {{1, "REF1", 1, 1, ".", ".", "PRODUTO", "100", "0", "0", "0", "0", ""}});
        QVERIFY2(t.w, qPrintable(t.kind.itemsWindow.name));
        QCOMPARE(t.w->DBGrid1->rowCount(), 1);
        TypedDiscounts(t.db.dm().db(DbId::Local)).append(5);
        t.rec.clear();
        if (refused) {
            QVERIFY(!t.w->close());
            settleItems();
            QVERIFY(t.w && t.w->isVisible());
            QCOMPARE(t.rec.texts(), QStringList{QStringLiteral("ALGUM ITEM ESTÁ COM QUANTIDADE ZERADA - CORRIJA POR FAVOR!!")});
            t.db.exec(t.kind.headerDatabase, QStringLiteral("update %1 set QTDTOTAL = 3, T3 = 3 where PEDIDO = :D").arg(t.kind.itemTable),
                      {{QStringLiteral("D"), kDocument}});
        }
        QVERIFY(t.w->close());
        settleItems();
        QTRY_VERIFY(t.w.isNull());
        if (!refused)
            QVERIFY(t.rec.texts().isEmpty());
        QCOMPARE(t.db.scalar(DbId::Local, QStringLiteral("select count(*) from PERMULTEM")).toInt(), 0);
    }

    // The page's items button opens the kind's own window on document 50, never another kind's
    // nor on another kind's document 50 (whose lines its "Deleta item" leaves whole); modal, or
    // shown without waiting with the document window open behind it; closed, it is freed and
    // the document awaits its calculation.
    void openedFromThePage_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("modal");
        kindlines::kindRow(SalesDocumentKind::order(), QStringLiteral("items button")) << "ITENS PED." << true;
        kindlines::kindRow(SalesDocumentKind::quote(), QStringLiteral("items button")) << "ITENS DO ORÇAM." << false;
        kindlines::kindRow(SalesDocumentKind::warranty(), QStringLiteral("items button")) << "ITENS DA GARANTIA" << true;
        kindlines::kindRow(SalesDocumentKind::bonus(), QStringLiteral("items button")) << "ITENS DA BONIFICAÇÃO" << true;
    }
    void openedFromThePage()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(bool, modal);
        const SalesDocumentKind& k = kindlines::kindAt(kind);
        const SalesDocumentKind& other = &k == &SalesDocumentKind::order() ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        const QString name = k.itemsWindow.name;
        TestDb db;
        MessageRecorder rec;
        kindsfx::seed(db, k);
        db.exec(other.headerDatabase, QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) "
                                                     "values (50, 5, 2, '2026-03-01')")
                                          .arg(other.headerTable));
        itemswinfx::seedLines(db, other, 50,
                                 {{1, "PED1", 1, 1, "AZUL", "AZUL", "PEDIDO", "10", "2", "0", "0", "0", "5"},
                                  {2, "PED2", 1, 2, "VERDE", "VERDE", "PEDIDO", "20", "1", "0", "0", "0", ""}});
        auto entry = kindsfx::openDocument(k);
        OrderItemsPage& page = *part<OrderItemsPage>(*entry);
        kindsfx::storeLine(page);
        QCOMPARE(kindsfx::storedLines(db, k), 1);
        entry->state.SitPed = 0;
        auto* open = ui::button(page, "SpeedButton22");
        QCOMPARE(open->text(), caption);
        QVERIFY(open->isEnabled());
        rec.clear();
        // what the window shows, read once it is up (inside its modal loop where it has one)
        QStringList others;
        bool shownModal = false, behind = false, pendingWhileOpen = false;
        int number = -1, rows = -1;
        QString product;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* items = qobject_cast<TRepForDet040*>(windowRegistry().instance(name));
            if (!items || !items->isVisible())
                return;
            poll.stop();
            for (const SalesDocumentKind* o : SalesDocumentKind::all())
                if (o != &k && windowRegistry().instance(o->itemsWindow.name))
                    others << o->itemsWindow.name;
            shownModal = items->isModal() || QApplication::activeModalWidget() == items;
            behind = entry->isVisible();
            pendingWhileOpen = entry->state.SitPed == OrderEntryState::kPending;
            number = items->Pedido;
            rows = items->DBGrid1->rowCount();
            product = rows > 0 ? items->DBGrid1->item(0, TRepForDet040::ColProduto)->text() : QString();
            rec.queueAnswers({Messages::Answer::Yes});
            items->DBGrid1->setCurrentCell(0, TRepForDet040::ColProduto);
            kqtest::pressAndRelease(items->SpeedButton5, {}, 50);
            settleItems();
            items->close();
        });
        poll.start();
        kindsfx::click(open);
        QTRY_VERIFY(!poll.isActive());
        settleItems();
        QCOMPARE(others, QStringList());
        QCOMPARE(shownModal, modal);
        QVERIFY(behind);
        // a window shown without waiting leaves the document changed at once
        QCOMPARE(pendingWhileOpen, !modal);
        QCOMPARE(number, 50);
        QCOMPARE(rows, 1);
        QCOMPARE(product, QStringLiteral("REF1"));
        QVERIFY2(rec.contains(QStringLiteral("Item eliminado!!!!!")), qPrintable(rec.texts().join(u'|')));
        QTRY_VERIFY(!windowRegistry().instance(name));
        QCOMPARE(entry->state.SitPed, OrderEntryState::kPending);
        QCOMPARE(kindsfx::storedLines(db, k), 0);
        QCOMPARE(itemswinfx::column(db, other, 50, "PRODUTO"), QStringLiteral("PED1;PED2"));
        QCOMPARE(itemswinfx::chains(db, other, 50), QStringLiteral("5|"));
    }
};

KQ_REGISTER_TEST(TestItemsWindowKinds, "test_items_window_kinds");
#include "test_items_window_kinds.moc"
