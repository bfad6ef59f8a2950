// The bonus items window on a seeded bonus, headless: its profile, deleting one of two items of
// one product and colour, and the typed list given to every item
// or to those without discounts.
#include "bonus/bonus.h"
#include "bonus/bonus_items_086.h"
#include "data/session.h"
#include "orders/tests/items_window_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {
constexpr int kBonus = 80;
const SalesDocumentKind& bonus() { return SalesDocumentKind::bonus(); }

void settleEvents()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

void seed(TestDb& db, const QList<itemswinfx::SeedLine>& lines)
{
    itemswinfx::seedHeader(db, bonus(), kBonus);
    itemswinfx::seedLines(db, bonus(), kBonus, lines);
}

// Two items of one product and colour with chains 10 and 5, and another product.
const QList<itemswinfx::SeedLine> kTwins{{1, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "100", "1", "0", "0", "0", "10"},
                                         {2, "X10AXA", 1, 1, "AZUL", "AZUL", "PRODUTO", "100", "1", "0", "0", "0", "5"},
                                         {3, "Y20", 1, 2, "VERDE", "VERDE", "PRODUTO", "50", "2", "0", "0", "0", ""}};

std::unique_ptr<TRepForDet086> openItems()
{
    session() = Session{};
    auto w = std::make_unique<TRepForDet086>();
    w->setProperty("Pedido", kBonus);
    w->setProperty("CodRep", 2);
    w->show();
    settleEvents();
    return w;
}

QString column(TestDb& db, const char* col) { return itemswinfx::column(db, bonus(), kBonus, col); }
QString chains(TestDb& db) { return itemswinfx::chains(db, bonus(), kBonus); }
int pendingRows(TestDb& db)
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from BONIFPERMUL where ITEM = 999999")).toInt();
}
} // namespace

class TestBonusItems086 : public QObject {
    Q_OBJECT
private slots:
    void registeredAndProfiled()
    {
        TestDb db;
        seed(db, kTwins);
        MessageRecorder rec;
        WindowRegistry reg;
        registerBonusWindows(reg);
        QVERIFY(reg.isAvailable(QStringLiteral("TRepForDet086")));
        auto w = openItems();
        QCOMPARE(w->objectName(), QStringLiteral("TRepForDet086"));
        QCOMPARE(w->Titulo->text(), QStringLiteral("Itens da bonificação- 086"));
        // no selection column or its commands, no price references, no rates panel
        QVERIFY(w->DBGrid1->isColumnHidden(TRepForDet040::ColCodEsc));
        for (QPushButton* b : {w->SpeedButton2, w->SpeedButton19, w->SpeedButton3, w->SpeedButton1, w->SpeedButton14})
            QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
        for (QPushButton* b : {w->Cadastro, w->SpeedButton6, w->SpeedButton5, w->SpeedButton10, w->SpeedButton4})
            QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
        QCOMPARE(w->ItemSalva, 3);
    }

    // "Deleta item" on one of two items of one product and colour keeps the other's rows and
    // the row waiting for a line on the items page.
    void twoItemsOfOneProductAndColour()
    {
        TestDb db;
        seed(db, kTwins);
        db.exec(DbId::Main, QStringLiteral("insert into BONIFPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values "
                                           "(80, 999999, 'X10AXA', 'AZUL', 9, 50)"));
        MessageRecorder rec;
        auto w = openItems();
        w->makeCurrent(1);
        rec.queueAnswers({Messages::Answer::Yes});
        w->SpeedButton5Click();
        QCOMPARE(rec.last().text, QStringLiteral("Item eliminado!!!!!"));
        QCOMPARE(chains(db), QStringLiteral("5|"));
        QCOMPARE(column(db, "ITEM"), QStringLiteral("2;3"));
        QCOMPARE(pendingRows(db), 1);
    }

    // "Aplica" over the typed list: mode 1 gives every item the list in place of its chain,
    // mode 2 only the items without one; twice is as once; an empty list in mode 1 takes the
    // chains away; each run reprices every item.
    void typedList_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("chains");
        QTest::addColumn<QString>("units");
        QTest::newRow("Aplica 1") << "open:1|add:10|add:5|apply" << "10;5|10;5|10;5" << "85,5;42,75;8,55";
        QTest::newRow("Aplica 1 twice") << "open:1|add:10|add:5|apply|apply" << "10;5|10;5|10;5" << "85,5;42,75;8,55";
        QTest::newRow("Aplica 1, empty list") << "open:1|apply" << "||" << "100;50;10";
        QTest::newRow("Aplica 2") << "open:2|add:10|add:5|apply" << "20|10;5|1;2" << "80;42,75;9,702";
        QTest::newRow("Aplica 2 twice") << "open:2|add:7|apply|apply" << "20|7|1;2" << "80;46,5;9,702";
        QTest::newRow("Grava on one item reprices all") << "item:2|grava:10" << "20|10|1;2" << "80;45;9,702";
        QTest::newRow("Elim.todos desc.mult.") << "dropall" << "||" << "0;0;0";
    }
    void typedList()
    {
        QFETCH(QString, steps);
        QFETCH(QString, chains);
        QFETCH(QString, units);
        TestDb db;
        seed(db, {{1, "A1", 1, 1, ".", ".", "PRODUTO", "100", "2", "0", "0", "0", "20"},
                  {2, "B2", 1, 2, ".", ".", "PRODUTO", "50", "1", "0", "0", "0", ""},
                  {3, "C3", 1, 3, "VE", "VE", "PRODUTO", "10", "4", "0", "0", "0", "1;2"}});
        MessageRecorder rec;
        auto w = openItems();
        for (const QString& step : steps.split(u'|')) {
            const QString cmd = step.section(u':', 0, 0), arg = step.section(u':', 1);
            if (cmd == u"open")
                w->OpenTypedList(arg.toInt());
            else if (cmd == u"add") {
                w->PerMulTem->setText(arg);
                w->Grava2Click();
            } else if (cmd == u"apply")
                w->SpeedButton7Click();
            else if (cmd == u"item")
                w->makeCurrent(arg.toInt());
            else if (cmd == u"grava") {
                w->PerMul->setText(arg);
                w->GravaClick();
            } else if (cmd == u"dropall") {
                w->SpeedButton6Click();
                QCOMPARE(rec.last().text, QStringLiteral("Descontos eliminados"));
            }
        }
        QCOMPARE(itemswinfx::chains(db, bonus(), kBonus), chains);
        QCOMPARE(column(db, "PRECOUNITARIO"), units);
        QCOMPARE(column(db, "ITEM"), QStringLiteral("1;2;3"));
    }
};

KQ_REGISTER_TEST(TestBonusItems086, "test_bonus_items_086");
#include "test_bonus_items_086.moc"
