// The bonus look-up on real database files: the period and filters in one read, a period that
// does not read, the preview and the hand-over through BonTra.
#include "bonus/bonus.h"
#include "bonus/bonus_lookup_087.h"
#include "data/db_error.h"
#include "data/session.h"
#include "orders/tests/fake_document_outputs.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/calendar_popup.h"
#include "ui/message_recorder.h"
#include "ui/period_fields.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace bonuslookuptest {

QDate today() { return QDate::currentDate(); }

// Customers 1 ANA and 2 BIA; companies 7 FABRICA (layout 4) and 8 OUTRA (layout 12). Bonuses:
// 40 ANA/7 today, 41 BIA/7 twenty days ago, 42 ANA/8 21 days ago, 43 of the deleted customer
// 9 at 8 yesterday, 44 BIA/8 today.
void seedBonuses(TestDb& db)
{
    for (const auto& [code, name] : QList<QPair<int, QString>>{{1, "ANA"}, {2, "BIA"}})
        db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (:C, :N, :E)",
                {{"C", code}, {"N", name}, {"E", name.toLower() + "@cli.com"}});
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO, EMAIL) values (7, 'FABRICA', 4, 'pedidos@fabrica.com')");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO, EMAIL) values (8, 'OUTRA', 12, 'bonus@outra.com')");
    struct B { int pedido, cli, rep, daysAgo; };
    for (const B& b : QList<B>{{44, 2, 8, 0}, {40, 1, 7, 0}, {41, 2, 7, 20}, {42, 1, 8, 21}, {43, 9, 8, 1}})
        db.exec(DbId::Main, "insert into BONIFCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) values (:P, :C, :R, :D)",
                {{"P", b.pedido}, {"C", b.cli}, {"R", b.rep}, {"D", today().addDays(-b.daysAgo)}});
}

struct Seeded {
    TestDb db;
    Seeded()
    {
        session() = Session{};
        try {
            seedBonuses(db);
        } catch (const DbError& e) {
            qFatal("%s", qPrintable(e.display()));
        }
    }
};

QList<int> numbers(const QList<ListedOrder>& rows)
{
    QList<int> out;
    for (const ListedOrder& r : rows)
        out << r.pedido;
    return out;
}

int rowOf(const TRepForDet087& w, int bonus)
{
    return int(numbers(w.shown()).indexOf(bonus));
}

} // namespace bonuslookuptest

using namespace bonuslookuptest;

class TestBonusLookup087 : public QObject {
    Q_OBJECT
private slots:
    void opensOnTwentyDaysInNumberOrder()
    {
        Seeded f;
        MessageRecorder rec;
        TRepForDet087 w;
        w.show();
        QCOMPARE(numbers(w.shown()), (QList<int>{40, 41, 43, 44})); // day -20 in, -21 out
        QCOMPARE(w.current()->pedido, 44);
        const ListedOrder deleted = w.shown().at(2);
        QCOMPARE(deleted.cliente, QString()); // a deleted customer lists with an empty name
        QCOMPARE(deleted.representada, QStringLiteral("OUTRA"));
        QCOMPARE(w.list()->cellText(0, 1), QStringLiteral("40"));
        QCOMPARE(w.list()->cellText(0, 3), QStringLiteral("FABRICA"));
        QCOMPARE(w.list()->cellText(0, 4), QStringLiteral("ANA"));
        QCOMPARE(kqtest::control<QLabel>(w, QStringLiteral("FRep"))->text(), QStringLiteral("SEM FILTRO"));
        QVERIFY(!w.CadGruCli->isEnabled()); // no outputs
        QVERIFY(rec.texts().isEmpty());
    }

    void filters_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("customer");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("company") << 8 << 0 << QList<int>{43, 44};
        QTest::newRow("customer") << 0 << 2 << QList<int>{41, 44};
        QTest::newRow("both") << 8 << 2 << QList<int>{44};
        QTest::newRow("both, nothing") << 7 << 9 << QList<int>{};
    }
    void filters()
    {
        QFETCH(int, company);
        QFETCH(int, customer);
        QFETCH(QList<int>, listed);
        Seeded f;
        MessageRecorder rec;
        TRepForDet087 w;
        w.show();
        w.CodRep = company;
        w.CodCliFil = customer;
        QVERIFY(w.SearchBonuses());
        QCOMPARE(numbers(w.shown()), listed);
        QVERIFY(kqtest::control<QPushButton>(w, QStringLiteral("Executa"))->isEnabled());
    }

    // A period that does not read is said before any read, and the list stays as it was.
    void invalidPeriod_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("start") << "31/02/2026" << "01/03/2026";
        QTest::newRow("end") << "01/03/2026" << "  /  /    ";
    }
    void invalidPeriod()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        Seeded f;
        MessageRecorder rec;
        TRepForDet087 w;
        w.show();
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedIni"))->setText(start);
        kqtest::control<QLineEdit>(w, QStringLiteral("DatPedFin"))->setText(end);
        rec.clear();
        QVERIFY(!w.SearchBonuses());
        QCOMPARE(rec.texts(), QStringList{TRepForDet087::invalidDateMessage()});
        QCOMPARE(numbers(w.shown()), (QList<int>{40, 41, 43, 44}));
    }

    // Outputs handed over enable the preview and the mail alike.
    void outputsEnableViewAndMail()
    {
        Seeded f;
        MessageRecorder rec;
        FakeDocumentOutputs out;
        out.onPrint = [](int, const OutputRequest&) { return OutputOutcome{true, {}, {}}; };
        TRepForDet087 w;
        w.setOutputs(&out);
        w.show();
        QVERIFY(kqtest::orderListViewButton(w)->isEnabled() && w.CadGruCli->isEnabled());
    }

    // A bonus whose customer is no longer stored is not handed over: said, the look-up stays
    // with the focus in its grid.
    void noHandOverForADeletedCustomer()
    {
        Seeded f;
        MessageRecorder rec;
        TRepForDet087 w;
        w.show();
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(rowOf(w, 43), 0));
        QVERIFY(!w.HandOverBonus());
        QCoreApplication::processEvents();
        QCOMPARE(session().BonTra, 0);
        QVERIFY(w.isVisible());
        QCOMPARE(rec.texts(), QStringList{TRepForDet087::notSelectedMessage()});
        QCOMPARE(QApplication::focusWidget(), kqtest::orderListGrid(w));
    }
};

KQ_REGISTER_TEST(TestBonusLookup087, "test_bonus_lookup_087");
#include "test_bonus_lookup_087.moc"
