// A claim's situation without widgets: stored as typed whether a row exists or not, changed,
// undone twice, and refusals that store nothing.
#include "testsupport/test_main.h"
#include "warranty/tests/warranty_fixture.h"
#include "warranty/warranty_situation.h"

#include <QtTest>

using namespace warrantyfix;

// Exercises WarrantySituation against a TestDb made anew in each test run, so a row stored by one
// case can't reach the next. Starting rows are put into SITGAR by plain SQL, the object then saves
// or undoes, and the stored state is checked through its own read() or a row count. Claim number
// and date go in as text, and an Outcome tells in done and message how the call ended.
class TestWarrantySituation : public QObject {
    Q_OBJECT
private slots:
    void storedAsTyped_data()
    {
        QTest::addColumn<bool>("rowBefore");
        QTest::newRow("no row yet") << false;
        QTest::newRow("row stored") << true;
    }
    void storedAsTyped()
    {
        QFETCH(bool, rowBefore);
        TestDb db;
        // The starting row differs from the saved one in situation, remark and date, so a save
        // that left any of them untouched would fail below.
        if (rowBefore)
            db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO, DESCRICAO, DATAEFETIVACAO) "
                                                "values (8, 1, ' ', '2026-01-10')"));
        WarrantySituation s(db.dm());
        QCOMPARE(s.read(8).has_value(), rowBefore);
        const WarrantySituation::Outcome o = s.save(QStringLiteral("8"), 0, QStringLiteral("05/03/2026"), QStringLiteral("TROCADA"));
        QVERIFY2(o.done, qPrintable(o.message));
        const auto r = s.read(8);
        QVERIFY(r);
        QCOMPARE(r->situacao, 0);
        // The typed text is day first: "05/03/2026" must come back as 5 March, not 3 May.
        QCOMPARE(r->date, QDate(2026, 3, 5));
        QCOMPARE(r->descricao, QStringLiteral("TROCADA"));
        // With a row stored before, a save that inserted instead of replacing would leave 2 here.
        QCOMPARE(count(db, QStringLiteral("SITGAR")), 1);
    }

    void shownDefaults()
    {
        TestDb db;
        // Nothing is stored for claim 8, so read() would give an empty optional; shown() gives a
        // filled row instead.
        const WarrantySituationRow r = WarrantySituation(db.dm()).shown(8);
        QCOMPARE(r.situacao, 0);
        QCOMPARE(r.date, QDate::currentDate());
        QVERIFY(r.descricao.isEmpty());
    }

    void undoTwice()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO) values (8, 1)"));
        WarrantySituation s(db.dm());
        const WarrantySituation::Outcome first = s.undo(QStringLiteral("8"));
        QVERIFY(first.done);
        QCOMPARE(first.message, QStringLiteral("Registro Excluído!"));
        // The first undo removed the only row, so the same call now has nothing to delete and must
        // say so.
        const WarrantySituation::Outcome second = s.undo(QStringLiteral("8"));
        QVERIFY(!second.done);
        QCOMPARE(second.message, QStringLiteral("NÃO HÁ REGISTRO GRAVADO!"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "" << "05/03/2026" << "X" << "NÚMERO DA GARANTIA INVÁLIDO";
        // A date field left blank still holds its slashes, so the text is not empty and must be
        // refused all the same.
        QTest::newRow("no date") << "8" << "  /  /    " << "X" << "Data Inválida";
        QTest::newRow("impossible date") << "8" << "31/02/2026" << "X" << "Data Inválida";
        // The empty message means that only a refusal with some text is required, not its wording.
        QTest::newRow("text outside the code page") << "8" << "05/03/2026" << QStringLiteral("A ≤ B") << "";
    }
    void refusals()
    {
        QFETCH(QString, number);
        QFETCH(QString, date);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDb db;
        // Situation 1 and 'ANTES' differ from what each refused save carries, so a partial write
        // would show in the final comparisons.
        db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO, SITUACAO, DESCRICAO) values (8, 1, 'ANTES')"));
        WarrantySituation s(db.dm());
        const WarrantySituation::Outcome o = s.save(number, 0, date, text);
        QVERIFY(!o.done);
        QVERIFY(!o.message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(o.message, message);
        const auto r = s.read(8);
        QCOMPARE(r->situacao, 1);
        QCOMPARE(r->descricao, QStringLiteral("ANTES"));
    }
};

KQ_REGISTER_TEST(TestWarrantySituation, "test_warranty_situation");
#include "test_warranty_situation.moc"
