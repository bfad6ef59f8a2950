// The programming by class report driven headless: the marks set by the filters (a target's
// whole period inside the one typed), by double click, narrowed by the class chosen; the print
// recomputes and stores the marked targets and lists those with sales, names cut to 20.
#include "quota_fixture.h"
#include "frame_part.h"

#include "platform/report/report_preview.h"
#include "reports/commissions/class_targets.h"
#include "reports/frame/report_run.h"
#include "reports/quotas/class_programming.h"
#include "reports/quotas/class_programming_154.h"
#include "reports/quotas/quota_reports.h"
#include "testsupport/user_input.h"
#include "testsupport/other_workstation.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QThread>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace commissiontest;
using namespace quotatest;

namespace {

// ACME's classes 1 (A) and 2 (C); March: customer 1 buys 10 A for 1 000, customer 2 3 C for 30.
// Targets: 1 class 1 of customer 1 in March; 2 class 1 of group 5 from 15/02 to 15/03; 3 class 2
// of customer 2 in March; 4 class 1 of customer 2 in March (nothing sold).
void seedProgramming(TestDb& db)
{
    agency(db, QStringLiteral("AGENCIA MODELO"));
    company(db, 2, QStringLiteral("ACME REPRESENTACOES COMERCIAIS"));
    productClass(db, 2, 1, QStringLiteral("A"), QStringLiteral("CLASSE UM"));
    productClass(db, 2, 2, QStringLiteral("C"), QStringLiteral("CLASSE DOIS"));
    product(db, 2, 1, 1, QStringLiteral("A"));
    product(db, 2, 2, 1, QStringLiteral("C"));
    customer(db, 1, QStringLiteral("CLIENTE COM NOME MUITO COMPRIDO"), QStringLiteral("SP"), 5);
    customer(db, 2, QStringLiteral("DOIS"), QStringLiteral("SP"), 5);
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (5, 'REDE SUL')"));
    order(db, {.pedido = 1, .date = {2024, 3, 5}, .customer = 1, .company = 2});
    item(db, {.pedido = 1, .produto = QStringLiteral("A"), .qtd = 10, .preco = 1000});
    order(db, {.pedido = 2, .date = {2024, 3, 6}, .customer = 2, .company = 2});
    item(db, {.pedido = 2, .produto = QStringLiteral("C"), .qtd = 3, .preco = 30});
    ClassTargets targets(db.dm());
    const auto add = [&](int cls, int cli, int gru, QDate from, QDate to) {
        ClassTarget t;
        t.codRep = 2;
        t.codCla = cls;
        t.codCli = cli;
        t.codGru = gru;
        t.dataInicial = from;
        t.dataFinal = to;
        t.qtdMet = Money::fromInt(20);
        t.valMet = Money::fromInt(2000);
        t.obs = QStringLiteral("OBSERVACAO %1").arg(cls);
        targets.save(t, 0);
    };
    add(1, 1, 0, {2024, 3, 1}, {2024, 3, 31});
    add(1, 0, 5, {2024, 2, 15}, {2024, 3, 15});
    add(2, 2, 0, {2024, 3, 1}, {2024, 3, 31});
    add(1, 2, 0, {2024, 3, 1}, {2024, 3, 31});
}

QString marks(TestDb& db)
{
    QStringList out;
    for (int id = 1; id <= 4; ++id)
        out << db.scalar(DbId::Trans, QStringLiteral("select SEL from COTACLASSE where ID = :I"), {{QStringLiteral("I"), id}}).toString();
    return out.join(u'|');
}

int rowOf(TRepForDet154& w, int id)
{
    for (int r = 0; r < w.Grade->rowCount(); ++r)
        if (w.idAt(r) == id)
            return r;
    return -1;
}

QString print(TRepForDet154& w, const QString& dir, int* rows = nullptr)
{
    QString text;
    report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) {
        p.writePdf(dir + QStringLiteral("/programacao.pdf"));
        text = pdfText(dir + QStringLiteral("/programacao.pdf"));
    });
    w.Executa2Click();
    report::setPreviewSink(old);
    if (rows)
        *rows = w.lastResult() ? int(w.lastResult()->rows.rows.size()) : -1;
    return text;
}

// Another workstation updates a row of the transfer database and commits only once this one's
// statement waits on it (the run writes on a connection of its own), so the wait ends in an
// update conflict.
QThread* holdUntilWaitedOn(TestDb& db, const QString& update, QSemaphore& holding)
{
    return kqtest::holdRowUntilWaitedOn(db.dm().KalmetQuibTransFB(), update, holding);
}

} // namespace

class TestClassProgramming : public QObject {
    Q_OBJECT
private slots:
    void markAndPrint()
    {
        TestDb db;
        seedProgramming(db);
        MessageRecorder rec;
        TRepForDet154 w;
        w.show();
        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME REPRESENTACOES COMERCIAIS"));
        w.textField(QStringLiteral("DatIni"))->setText(QStringLiteral("01/03/2024"));
        w.textField(QStringLiteral("DatFin"))->setText(QStringLiteral("31/03/2024"));
        // 01/03–31/03 in, 15/02–15/03 out
        w.AplicaClick();
        QCOMPARE(marks(db), QStringLiteral("X| |X|X"));
        QCOMPARE(w.Grade->rowCount(), 3);
        // a double click unmarks, another marks again
        w.DBGrid1DblClick(rowOf(w, 4));
        QCOMPARE(marks(db), QStringLiteral("X| |X|"));
        QCOMPARE(w.Grade->rowCount(), 4);
        w.DBGrid1DblClick(rowOf(w, 4));
        QCOMPARE(marks(db), QStringLiteral("X| |X|X"));

        int rows = 0;
        const QString text = print(w, db.root(), &rows);
        // target 4 sold nothing: stored as 0, not printed
        QCOMPARE(rows, 2);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PERQTDMET from COTACLASSE where ID = 1")).toDouble(), 50.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select VALMETREAL from COTACLASSE where ID = 3")).toDouble(), 30.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select QTDMETREAL from COTACLASSE where ID = 4")).toDouble(), 0.0);
        QVERIFY2(text.contains(QStringLiteral("Programação por classe")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("CLIENTE COM NOME MUI")));
        QVERIFY(!text.contains(QStringLiteral("CLIENTE COM NOME MUIT")));
        QVERIFY(text.contains(QStringLiteral("ACME REPRESENTACOES")));
        QVERIFY(text.contains(QStringLiteral("CLASSE DOIS")));
        QVERIFY(text.contains(QStringLiteral("Dt.Inicial:")));
        QVERIFY(text.contains(QStringLiteral("OBSERVACAO 2")));
        // the names in order: DOIS's target after the long name's
        QVERIFY(text.indexOf(QStringLiteral("CLIENTE COM NOME MUI")) < text.indexOf(QStringLiteral("DOIS\n")) ||
                text.indexOf(QStringLiteral("CLIENTE COM NOME MUI")) < text.lastIndexOf(QStringLiteral("DOIS")));
        QCOMPARE(w.Grade->rowCount(), 3);
        QVERIFY(rec.texts().isEmpty());
    }

    // "Aplica Filtro" over 4 targets and over 404 runs the same statements, and marks those of
    // the period alone.
    void markingStatementsConstant()
    {
        const auto applied = [](int copies, int* statements) {
            TestDb db;
            seedProgramming(db);
            {
                // copies of target 1 (inside March) and of target 2 (starting in February)
                TxGuard tx(db.dm().db(DbId::Trans));
                Sql::Prepared t(tx.db(), QStringLiteral("insert into COTACLASSE (ID, CODREP, CODCLA, CODCLI, CODGRU, DATAINICIAL,"
                                                        " DATAFINAL, QTDMET, VALMET, QTDMETREAL, VALMETREAL, PERQTDMET, PERVALMET, SEL)"
                                                        " values (?, 2, 1, ?, ?, ?, ?, 20, 2000, 0, 0, 0, 0, ' ')"));
                for (int k = 0; k < copies; ++k) {
                    t.run({10 + 2 * k, 1, 0, QDate(2024, 3, 1), QDate(2024, 3, 31)});
                    t.run({11 + 2 * k, 0, 5, QDate(2024, 2, 15), QDate(2024, 3, 15)});
                }
                tx.commit();
            }
            reports::quotas::ProgrammingFilters f;
            f.company = 2;
            f.period = std::make_pair(QDate(2024, 3, 1), QDate(2024, 3, 31));
            const reports::ReportRequest q;
            reports::ReportRun run(db.dm(), q);
            const int marked = int(reports::quotas::ClassProgramming(db.dm(), &run).applyFilter(f).size());
            *statements = run.statements();
            QCOMPARE(marked, 3 + copies);
            QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from COTACLASSE where SEL = 'X'")).toInt(), 3 + copies);
        };
        int few = 0, many = 0;
        applied(0, &few);
        applied(200, &many);
        QVERIFY2(few > 0, "the marking's statements are counted");
        QCOMPARE(many, few);
    }

    // Five marked targets, the fifth held by another workstation: the print says the figures
    // could not be stored and none of the five is changed.
    void heldTargetStoresNothing()
    {
        TestDb db;
        seedProgramming(db);
        ClassTarget fifth;
        fifth.codRep = 2;
        fifth.codCla = 2;
        fifth.codCli = 2;
        fifth.dataInicial = {2024, 3, 2};
        fifth.dataFinal = {2024, 3, 31};
        fifth.qtdMet = Money::fromInt(6);
        fifth.valMet = Money::fromInt(60);
        ClassTargets(db.dm()).save(fifth, 0);
        db.exec(DbId::Trans, QStringLiteral("update COTACLASSE set SEL = 'X', VALMETREAL = 7, QTDMETREAL = 7"));
        MessageRecorder rec;
        TRepForDet154 w;
        w.show();
        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        QCOMPARE(reports::quotas::ClassProgramming(db.dm()).targets(2, true).last().id, 5);
        QSemaphore holding;
        QThread* other = holdUntilWaitedOn(db, QStringLiteral("update COTACLASSE set OBS = 'OUTRA' where ID = 5"), holding);
        other->start();
        holding.acquire();
        int rows = -1;
        print(w, db.root(), &rows);
        other->wait();
        delete other;
        QCOMPARE(rows, -1);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from COTACLASSE where VALMETREAL = 7 and QTDMETREAL = 7")).toInt(),
                 5);
        QVERIFY2(rec.texts().value(0).startsWith(reports::quotas::kStoreFailed), qPrintable(rec.texts().join(u'|')));
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
    }

    // The class chosen narrows the marks and the print; with a customer and a group chosen the
    // header shows the group.
    void classFilterAndHeader()
    {
        TestDb db;
        seedProgramming(db);
        MessageRecorder rec;
        TRepForDet154 w;
        w.show();
        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        w.setFilter(QStringLiteral("productClass"), 2, QStringLiteral("CLASSE DOIS"));
        w.AplicaClick();
        QCOMPARE(marks(db), QStringLiteral(" | |X| "));
        // a target of another class marked by hand is still left out of the print
        w.TiraClick();
        w.DBGrid1DblClick(rowOf(w, 1));
        w.DBGrid1DblClick(rowOf(w, 3));
        QCOMPARE(marks(db), QStringLiteral("X| |X| "));
        int rows = 0;
        QString text = print(w, db.root(), &rows);
        QCOMPARE(rows, 1);
        QVERIFY(!text.contains(QStringLiteral("CLIENTE COM")));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select QTDMETREAL from COTACLASSE where ID = 1")).toDouble(), 0.0);

        w.clearFilter(QStringLiteral("productClass"));
        w.setFilter(QStringLiteral("customer"), 2, QStringLiteral("DOIS"));
        w.setFilter(QStringLiteral("customerGroup"), 5, QStringLiteral("REDE SUL"));
        text = print(w, db.root(), &rows);
        QVERIFY2(text.contains(QStringLiteral("REDE SUL")), qPrintable(text));
        // a target of customer 2 outside group 5's targets: none passes both
        QCOMPARE(rows, 0);
    }

    // The programming's period: today in an empty field entered, an empty field passes, a text
    // that is no date is said and sends the focus to the start, the end left checks the start
    // too, Esc leaves unchecked; an invalid period restricts nothing.
    void periodFields()
    {
        TestDb db;
        seedProgramming(db);
        MessageRecorder rec;
        TRepForDet154 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("SpeedButton23")));
        w.DatIni->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.DatIni);
        QCOMPARE(w.DatIni->text(), today);
        w.DatFin->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.DatFin);
        QCOMPARE(w.DatFin->text(), today);
        QVERIFY(rec.texts().isEmpty());

        // an end that is no date
        w.DatFin->setText(QStringLiteral("31/04/2024"));
        w.Aplica->setFocus();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data inválida!!")});
        QTRY_COMPARE(QApplication::focusWidget(), w.DatIni);
        // a start that is no date keeps the focus
        rec.clear();
        w.DatIni->setText(QStringLiteral("30/02/2024"));
        w.DatFin->setFocus();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data inválida!!")});
        QTRY_COMPARE(QApplication::focusWidget(), w.DatIni);
        // the end left with a date: the start is checked as well
        rec.clear();
        w.DatFin->setText(QStringLiteral("31/03/2024"));
        w.DatFin->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.DatFin);
        rec.clear();
        w.Aplica->setFocus();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data inválida!!")});
        QTRY_COMPARE(QApplication::focusWidget(), w.DatIni);
        // an empty end passes; Esc from the end goes back to the start unchecked
        rec.clear();
        w.DatIni->setText(QStringLiteral("01/03/2024"));
        w.DatFin->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.DatFin);
        w.DatFin->setText(QString());
        w.Aplica->setFocus();
        QVERIFY(rec.texts().isEmpty());
        w.DatFin->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.DatFin);
        w.DatFin->setText(QStringLiteral("31/04/2024"));
        QTest::keyClick(w.DatFin, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), w.DatIni);
        QVERIFY(rec.texts().isEmpty());

        // a period that is no date restricts nothing: the group's target of 15/02 is marked too
        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        w.AplicaClick();
        QCOMPARE(marks(db), QStringLiteral("X|X|X|X"));
        w.DatFin->setText(QStringLiteral("31/03/2024"));
        w.AplicaClick();
        QCOMPARE(marks(db), QStringLiteral("X| |X|X"));
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("words");
        const QStringList kept{"create trigger KQ_KEEP_ROW for COTACLASSE before update as begin exception KQ_KEEP; end"};
        QTest::newRow("filter applied") << "apply" << kept << "registro protegido";
        QTest::newRow("marks taken off") << "clear" << kept << "registro protegido";
        QTest::newRow("target marked") << "toggle" << kept << "registro protegido";
        QTest::newRow("targets listed") << "list" << QStringList{"alter table COTACLASSE alter OBS to OBS_VELHA"} << "OBS";
        QTest::newRow("realised stored by the print") << "print" << kept << "registro protegido";
    }
    // The engine refuses a step of the programming (a trigger of the agency's own, a column an
    // older database names otherwise): the clerk reads the Portuguese sentence alone, the
    // engine's words go to the log, and the marks stay as they were.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, changes);
        QFETCH(QString, words);
        TestDb db;
        seedProgramming(db);
        if (step == QLatin1String("print"))
            db.exec(DbId::Trans, QStringLiteral("update COTACLASSE set SEL = 'X'"));
        MessageRecorder rec;
        TRepForDet154 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        const auto press = [](QWidget* b) { kqtest::pressAndRelease(b); };
        if (step == QLatin1String("toggle") || step == QLatin1String("list")) {
            press(w.Tira);
            QCOMPARE(w.Grade->rowCount(), 4);
        }
        QVERIFY(rec.texts().isEmpty());
        const QString before = marks(db);
        db.exec(DbId::Trans, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        for (const QString& change : changes)
            db.exec(DbId::Trans, change);
        kqtest::LogCapture log;
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        if (step == QLatin1String("apply")) {
            press(w.Aplica);
        } else if (step == QLatin1String("clear")) {
            press(w.Tira);
        } else if (step == QLatin1String("print")) {
            press(reporttests::frameButton(w, "Executa2"));
        } else {
            const QRect cell = w.Grade->visualItemRect(w.Grade->item(rowOf(w, 4), 0));
            // the platform's order: press, release, then the second press as a double click
            QTest::mousePress(w.Grade->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::qWait(0);
            QTest::mouseRelease(w.Grade->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(w.Grade->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseRelease(w.Grade->viewport(), Qt::LeftButton, {}, cell.center());
        }
        report::setPreviewSink(old);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, log, 1);
        QCOMPARE(previews, 0);
        if (step == QLatin1String("list"))
            QCOMPARE(marks(db), QStringLiteral(" | | |X")); // the mark went in; the list failed after it
        else
            QCOMPARE(marks(db), before);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from COTACLASSE where VALMETREAL <> 0")).toInt(), 0);
    }
};

KQ_REGISTER_TEST(TestClassProgramming, "test_class_programming");
#include "test_class_programming.moc"
