// Each kind's items window, as the registry opens it, headless: the typed discount list given
// to every item or to those without discounts, under a filter or not, twice as once, a step
// typed on one item's chain, and every chain taken away (each run repricing the items); the
// literal product filter; the typed list emptied on close.
#include "app/register_all.h"
#include "data/session.h"
#include "orders/tests/items_window_fixture.h"
#include "orders/tests/kind_lines_fixture.h"
#include "orders/windows/order_items_window_040.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {
constexpr int kDocument = 80;

void settleItems()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// `text` typed into `field` as a person types it, over what it held.
void typeInto(QLineEdit* field, const QString& text)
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

// Document 80 of company 2 of the kind at kinds' index `kind`, seeded with `lines`, and the
// kind's items window on it as the registry opens it.
struct ItemsWindowOf {
    const SalesDocumentKind& kind;
    TestDb db;
    MessageRecorder rec;
    QPointer<TRepForDet040> w;
    ItemsWindowOf(int index, const QList<itemswinfx::SeedLine>& lines)
        : kind(kindlines::kindAt(index))
    {
        itemswinfx::seedDocument(db, kind, kDocument, lines);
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
const QList<itemswinfx::SeedLine> kWildcards{{1, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "1", "1", "0", "0", "0", ""},
                                             {2, "Y10%_AZ", 1, 2, "AZUL", "AZUL", "PRODUTO", "1", "1", "0", "0", "0", ""},
                                             {3, "Z10%XA", 1, 3, "AZUL", "AZUL", "PRODUTO", "1", "1", "0", "0", "0", ""}};
} // namespace

class TestItemsWindowKinds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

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
                typeInto(w->PerMulTem, arg);
                press(w->Grava2);
            } else if (cmd == u"apply") {
                press(w->SpeedButton7);
            } else if (cmd == u"filter") {
                typeInto(w->COD_DA_FABRICA, arg);
                settleItems();
            } else if (cmd == u"item") {
                w->makeCurrent(arg.toInt());
            } else if (cmd == u"grava") {
                typeInto(w->PerMul, arg);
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
        typeInto(filter, QStringLiteral("10%_A"));
        settleItems();
        QCOMPARE(t.w->DBGrid1->rowCount(), 1);
        QCOMPARE(t.w->DBGrid1->item(0, TRepForDet040::ColProduto)->text(), QStringLiteral("Y10%_AZ"));
        typeInto(filter, QStringLiteral("NADA"));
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
};

KQ_REGISTER_TEST(TestItemsWindowKinds, "test_items_window_kinds");
#include "test_items_window_kinds.moc"
