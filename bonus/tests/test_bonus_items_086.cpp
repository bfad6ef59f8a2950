// The bonus items window on a seeded bonus, headless: its profile, and deleting one of two items
// of one product and colour.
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
};

KQ_REGISTER_TEST(TestBonusItems086, "test_bonus_items_086");
#include "test_bonus_items_086.moc"
