// "Cálculo" without the window: the refusals leave the order as it was, a passing run writes
// the SitPed row, clears the order's purchase history, takes the class policy, programs the
// order and previews and copies it as the parameter string says.
#include "orders/service/order_calculation_run.h"
#include "orders/store/order_finish_store.h"
#include "data/db_error.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// Builds a company option string of 70 characters with '1' at the given places. Positions count
// from 1, as in the option names, so options({19}) sets index 18; values must lie between 1 and
// 70. An empty list gives the string with everything off.
QString options(std::initializer_list<int> onPositions)
{
    QString s(70, u'0');
    for (int p : onPositions)
        s[p - 1] = u'1';
    return s;
}

void seedCalcRun(TestDb& db, const QString& parEmp)
{
    // The one item is 1200 pieces at 0.5, an order value of 600. The limits and percentages used
    // by the tests are chosen around that figure.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    // parEmp is the company's option string, which decides what the run demands of the order; the
    // request's own parameter string is a separate one.
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"), {{QStringLiteral("P"), parEmp}});
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, ATIVADO) values (2, 1, 1, 'REF1', 0)"));
    // VALORPEDIDO 0 as every item save leaves it
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, QTDTOTAL) "
                                       "values (77, 5, 2, 0, 0, 0)"));
    db.exec(DbId::Main, QStringLiteral(
        "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
        "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (77, 2, 1, 1, 'AZUL', 1, 1, 'REF1', 1200, 1200, 0.5, 0, 0, 0)"));
    // 600 lies between 100 and 1000, and '30 DIAS' is the condition listed for that range, so the
    // default request passes and "60 DIAS" does not.
    db.exec(DbId::Trans, QStringLiteral("insert into POLVENCONPAG (ID, CODREP, VALINI, VALFIN, CONPAG) values (1, 2, 100, 1000, '30 DIAS')"));
    // Two history rows of the same customer, one for order 77 and one for order 50. The second
    // shows whether a run clears more than its own order.
    for (int id : {1, 2})
        db.exec(DbId::Main, QStringLiteral("insert into HISCLI (ID, CODCLI, PEDIDO) values (:I, 5, :P)"),
                {{QStringLiteral("I"), id}, {QStringLiteral("P"), id == 1 ? 77 : 50}});
}

// A request that passes the checks. Each test spoils or changes just the fields it is about, so a
// refusal can be traced to that field.
CalculationRequest request(const QString& par = QString(100, u'0'))
{
    CalculationRequest r;
    r.order = 77;
    r.company = 2;
    r.finalCondition = QStringLiteral("30 DIAS");
    r.headerCondition = QStringLiteral("30 DIAS");
    r.carrier = QStringLiteral("3");
    // Day first: this is the date that appears as 2026-05-10 in the database.
    r.programmingDate = QStringLiteral("10/05/2026");
    r.par = ParString(par);
    return r;
}

// Takes the database as an argument because the run writes to both: SITPED is in Trans, while
// HISCLI and CAPPED are in Main.
int calcRunCount(TestDb& db, DbId id, const char* sql) { return db.scalar(id, QString::fromLatin1(sql)).toInt(); }
// Has no where clause, which works while the seed holds a single order.
double value(TestDb& db) { return db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED")).toDouble(); }
}

// Each slot seeds a new database, and the outcome is compared both with the returned fields and
// with the rows left behind.
class TestOrderCalculationRun : public QObject {
    Q_OBJECT
private slots:
    void refusals_data()
    {
        QTest::addColumn<QString>("parEmp");
        QTest::addColumn<QString>("finalCondition");
        QTest::addColumn<QString>("headerCondition");
        QTest::addColumn<QString>("carrier");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("focus");
        // No option is on here, so the policy check does not depend on positions 3 or 4.
        QTest::newRow("outside the policy") << options({}) << "60 DIAS" << "60 DIAS" << "3"
                                            << "CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS" << 0
                                            << int(CalculationOutcome::Focus::CondicaoPagamentoFinal);
        // Position 3 makes the header's condition compulsory. The final condition stays valid, so
        // the policy is not what refuses. The blank at the end of the message is part of the text
        // compared.
        QTest::newRow("condition required") << options({3}) << "30 DIAS" << "" << "3"
                                            << "CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA " << 1
                                            << int(CalculationOutcome::Focus::CondicaoPagamentoFinal);
        // Position 4 does the same for the carrier. The message ends in two blanks, and the focus
        // goes to another field than in the rows above.
        QTest::newRow("carrier required") << options({4}) << "30 DIAS" << "30 DIAS" << ""
                                          << "CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  " << 1
                                          << int(CalculationOutcome::Focus::ObsPed);
    }
    void refusals()
    {
        QFETCH(QString, parEmp);
        QFETCH(QString, finalCondition);
        QFETCH(QString, headerCondition);
        QFETCH(QString, carrier);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(int, focus);
        TestDb db;
        seedCalcRun(db, parEmp);
        MessageRecorder rec;
        CalculationRequest r = request();
        r.finalCondition = finalCondition;
        r.headerCondition = headerCondition;
        r.carrier = carrier;
        // One counter for both the preview and the copy hook, because a refused run may call
        // neither.
        int outputs = 0;
        const CalculationOutcome o = RunOrderCalculation(db.dm(), r, {[&] { ++outputs; }, [&] { ++outputs; }, {}, {}});
        QVERIFY(o.refused);
        QCOMPARE(int(o.focus), focus);
        // Compares the whole list, so a second message after the refusal would fail too.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().kind, kind);
        QCOMPARE(outputs, 0);
        // The seed's 0 is still there, where a calculation would have stored 600. With both
        // history rows kept and PROGRAMADO not set, the refusal came before the first write.
        QCOMPARE(value(db), 0.0);
        QCOMPARE(calcRunCount(db, DbId::Main, "select count(*) from HISCLI"), 2);
        QCOMPARE(calcRunCount(db, DbId::Main, "select count(*) from CAPPED where PROGRAMADO = 77"), 0);
    }

    void passingRun_data()
    {
        QTest::addColumn<QString>("par");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("polVen");
        QTest::addColumn<int>("previews");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("programmed");
        QTest::addColumn<double>("value");
        QString none(100, u'0');
        QString noPreview = none;
        // Index 79 is position 80 of the parameter string, and index 80 below is position 81. 'N'
        // switches the preview or the copy off; a '0' leaves it on.
        noPreview[79] = u'N';
        QString noCopy = none;
        noCopy[80] = u'N';
        // 600 less the 10 % of the class policy is 540.
        QTest::newRow("defaults 0: preview and copy") << none << "10/05/2026" << false << 1 << 1 << true << 540.0;
        QTest::newRow("80 N") << noPreview << "10/05/2026" << false << 0 << 1 << true << 540.0;
        // 31 February does not exist. The run neither stops nor refuses: it calculates and copies,
        // and just leaves the order unprogrammed.
        QTest::newRow("81 N, invalid date ignored") << noCopy << "31/02/2026" << false << 1 << 0 << false << 540.0;
        // With the box ticked the policy is passed over and the full 600 is stored.
        QTest::newRow("PolVen ticked: no class policy") << none << "10/05/2026" << true << 1 << 1 << true << 600.0;
    }
    void passingRun()
    {
        QFETCH(QString, par);
        QFETCH(QString, date);
        QFETCH(bool, polVen);
        QFETCH(int, previews);
        QFETCH(int, copies);
        QFETCH(bool, programmed);
        QFETCH(double, value);
        TestDb db;
        seedCalcRun(db, options({19}));
        // Class 1 of supplier 2 gets 10 % for values from 0 to 1000. The seeded 600 falls inside,
        // so whether the policy was taken can be read from the stored value.
        db.exec(DbId::Trans, QStringLiteral("insert into POLVEN (ID, CODREP, CODCLA, VALINI, VALFIN, PER) values (1, 2, 1, 0, 1000, 10)"));
        MessageRecorder rec;
        CalculationRequest r = request(par);
        r.programmingDate = date;
        r.noPolicy = polVen;
        // The hooks are given by position: preview, copy, then the backup, which also receives the
        // result. The fourth is left empty.
        int p = 0, c = 0, backups = 0;
        const CalculationOutcome o =
            RunOrderCalculation(db.dm(), r, {[&] { ++p; }, [&] { ++c; }, [&](const OrderCalcResult&) { ++backups; }, {}});
        QVERIFY(!o.refused);
        QVERIFY(o.calculated);
        QCOMPARE(o.policyApplied, !polVen);
        QCOMPARE(p, previews);
        QCOMPARE(c, copies);
        // One backup per run, with the policy or without it.
        QCOMPARE(backups, 1);
        // the silent run shows nothing: one final message
        QCOMPARE(rec.texts().count(QStringLiteral("Cálculo efetuado!!")), 1);
        QCOMPARE(calcRunCount(db, DbId::Trans, "select count(*) from SITPED where PEDIDO = 77 and SITCLI = 0 and SITREP = 0"), 1);
        // The order's own history row is gone, and the total of 1 on the next line shows that the
        // row of order 50 was kept.
        QCOMPARE(calcRunCount(db, DbId::Main, "select count(*) from HISCLI where PEDIDO = 77"), 0);
        QCOMPARE(calcRunCount(db, DbId::Main, "select count(*) from HISCLI"), 1);
        // The leading :: is needed: QFETCH has declared a local double called value, which hides
        // the function.
        QCOMPARE(::value(db), value);
        QCOMPARE(o.programmed, programmed);
        // PROGRAMADO holds the order's own number once it is programmed. With the invalid date no
        // row may match.
        QCOMPARE(calcRunCount(db, DbId::Main, "select count(*) from CAPPED where PROGRAMADO = 77 and DATAPROGRAMACAO = '2026-05-10'"),
                 programmed ? 1 : 0);
        // The piece count comes back as text for display, with a dot between the thousands.
        QCOMPARE(o.pieces, QStringLiteral("1.200"));
        // a second run keeps the one SitPed row
        RunOrderCalculation(db.dm(), r, {});
        // The hooks may be left empty, as in this second run. The count has no filter on the
        // order, so any extra row would be noticed.
        QCOMPARE(calcRunCount(db, DbId::Trans, "select count(*) from SITPED"), 1);
    }

    // A run without a backup hook leaves the XML copy, with the note as typed in the window.
    void copyTakesTheTypedNote()
    {
        TestDb db;
        seedCalcRun(db, options({}));
        MessageRecorder rec;
        CalculationRequest r = request();
        // The line break is the point of this note: a raw one inside an XML attribute would be
        // read back as a blank.
        r.note = QStringLiteral("linha 1\nlinha 2");
        RunOrderCalculation(db.dm(), r, {});
        // The copies in the folder are joined and searched as one text, so the test does not
        // depend on how they are named. The note is used nowhere else here, so a copy left by
        // another test cannot satisfy it.
        QByteArray all;
        const QDir dir(AppPaths::xmlBackupDir());
        for (const QString& f : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(f));
            QVERIFY(file.open(QIODevice::ReadOnly));
            all += file.readAll();
        }
        // The single "\n" typed in the note has to come out as a carriage return and a line feed,
        // both as character references. On failure the first 400 bytes are shown.
        QVERIFY2(all.contains("OBSERVACAO=\"linha 1&#013;&#010;linha 2\""), all.left(400).constData());
    }

    void orderWithoutItemsIsNotCalculated()
    {
        TestDb db;
        seedCalcRun(db, options({}));
        db.exec(DbId::Main, QStringLiteral("delete from IMPPED"));
        MessageRecorder rec;
        int p = 0, c = 0;
        CalculationRequest r = request();
        r.finalCondition = QStringLiteral("QUALQUER"); // value 0: no range holds it
        // With the ranges gone there is none to refuse the unknown condition, so the run gets as
        // far as the calculation, which is where the missing items matter.
        db.exec(DbId::Trans, QStringLiteral("delete from POLVENCONPAG"));
        const CalculationOutcome o = RunOrderCalculation(db.dm(), r, {[&] { ++p; }, [&] { ++c; }, {}, {}});
        // Having nothing to calculate is not a refusal: no closing message appears, yet the
        // preview and the copy are still called. The check adds both counters, so 2 stands for one
        // call of each.
        QVERIFY(!o.refused);
        QVERIFY(!o.calculated);
        QVERIFY(!rec.contains(QStringLiteral("Cálculo efetuado!!")));
        QCOMPARE(p + c, 2);
    }

    void averageDiscount()
    {
        TestDb db;
        seedCalcRun(db, options({}));
        // 10 pieces at 100 make 1000 before discount, and the header's discount of 50 is 5 % of
        // that.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set VALORDIGITADO = 100, QTDTOTAL = 10"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set TOTDES = 50"));
        QCOMPARE(OrderFinishStore(db.dm()).averageDiscountText(77), QStringLiteral("(Dsc.m.p.: 5,00 %)"));
        // Without items the base is 0 while TOTDES is still 50. The text must show 0,00 and not
        // the result of a division by zero.
        db.exec(DbId::Main, QStringLiteral("delete from IMPPED"));
        QCOMPARE(OrderFinishStore(db.dm()).averageDiscountText(77), QStringLiteral("(Dsc.m.p.: 0,00 %)"));
    }
};

KQ_REGISTER_TEST(TestOrderCalculationRun, "test_order_calculation_run");
#include "test_order_calculation_run.moc"
