// The rate windows driven as a user would: codes confirmed on leaving them, a row that exists
// shown for change, "GRAVA", "SELECIONA" and "ELIMINA REGISTRO"; a percentage that is not a
// number saves nothing.
#include "commission_fixture.h"

#include "reports/commissions/commission_taxes_125.h"
#include "reports/commissions/company_seller_rates_064.h"
#include "reports/commissions/customer_rates_080.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace commissiontest;

namespace {

void seedRegistries(TestDb& db)
{
    company(db, 2, QStringLiteral("ACME"));
    seller(db, 7, QStringLiteral("PEDRO"));
    customer(db, 1, QStringLiteral("CLIENTE UM"));
}

// Types a field and leaves it with Tab, as a user would.
void typeAndLeave(RateRegistryWindow& w, QLineEdit* field, const QString& text)
{
    field->setText(text);
    w.Key2 = Qt::Key_Tab;
    if (field == w.Per)
        w.PerExit();
    else
        w.CodeExit(int(w.codes.indexOf(field)));
}

int rowsOf(TestDb& db, const QString& table)
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from ") + table).toInt();
}

}

class TestRateWindows : public QObject {
    Q_OBJECT
private slots:
    // 064: a company and seller that have a rate show it; "GRAVA" updates that row, keeps the
    // company and lists its rows; "ELIMINA REGISTRO" deletes the current one.
    void companySeller()
    {
        TestDb db;
        seedRegistries(db);
        db.exec(DbId::Main, QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (2, 7, 3, 1)"));
        MessageRecorder rec;
        TRepForDet064 w;
        w.show();
        QCOMPARE(w.gridRows(), 1);
        typeAndLeave(w, w.codes[0], QStringLiteral("2"));
        QCOMPARE(w.names[0]->text(), QStringLiteral("ACME"));
        typeAndLeave(w, w.codes[1], QStringLiteral("7"));
        QCOMPARE(w.names[1]->text(), QStringLiteral("PEDRO"));
        QCOMPARE(w.Per->text(), QStringLiteral("3,00"));
        QVERIFY(w.ConCom->isChecked());
        typeAndLeave(w, w.Per, QStringLiteral("5"));
        QCOMPARE(w.Per->text(), QStringLiteral("5,00"));
        w.ConCom->setChecked(false);
        w.GravaClick();
        QCOMPARE(rowsOf(db, QStringLiteral("VENREPCOM")), 1);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PERCOM from VENREPCOM")).toDouble(), 5.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CONCOM from VENREPCOM")).toInt(), 0);
        QCOMPARE(w.codes[0]->text(), QStringLiteral("2"));
        QVERIFY(w.codes[1]->text().isEmpty());
        QCOMPARE(w.gridRows(), 1);

        // a seller left empty is 0, and a row of seller 0 is saved
        typeAndLeave(w, w.codes[1], QString());
        QCOMPARE(w.codes[1]->text(), QStringLiteral("0"));
        w.Per->setText(QStringLiteral("1"));
        w.GravaClick();
        QCOMPARE(rowsOf(db, QStringLiteral("VENREPCOM")), 2);

        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
        w.EliminaClick();
        QCOMPARE(rec.last().text, QStringLiteral("Registro Excluído"));
        QCOMPARE(rowsOf(db, QStringLiteral("VENREPCOM")), 1);
        QCOMPARE(w.gridRows(), 0);
    }

    void unknownCodes()
    {
        TestDb db;
        seedRegistries(db);
        MessageRecorder rec;
        TRepForDet080 w;
        w.show();
        typeAndLeave(w, w.codes[0], QStringLiteral("99"));
        QCOMPARE(rec.last().text, QStringLiteral("Registro Inexiste"));
        typeAndLeave(w, w.codes[1], QStringLiteral("77"));
        QCOMPARE(rec.last().text, QStringLiteral("Registro Inexiste!"));
        // a customer never typed refuses the save without a word
        const int said = rec.texts().size();
        w.codes[0]->setText(QStringLiteral("0"));
        w.codes[1]->setText(QStringLiteral("7"));
        w.GravaClick();
        QCOMPARE(rec.texts().size(), said);
        QCOMPARE(rowsOf(db, QStringLiteral("VENREPCLI")), 0);
    }

    // 125: a lone comma refuses the save with its message; a good one stores ".." for an
    // empty description under the next row number.
    void taxes()
    {
        TestDb db;
        seedRegistries(db);
        MessageRecorder rec;
        TRepForDet125 w;
        w.show();
        w.codes[0]->setText(QStringLiteral("2"));
        w.codes[1]->setText(QStringLiteral("7"));
        w.Per->setText(QStringLiteral(","));
        w.GravaClick();
        QCOMPARE(rec.last().text, QStringLiteral("Percentual inválido"));
        QCOMPARE(rowsOf(db, QStringLiteral("IMPREPVEN")), 0);
        w.Per->setText(QStringLiteral("6"));
        w.GravaClick();
        QCOMPARE(rowsOf(db, QStringLiteral("IMPREPVEN")), 1);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DES from IMPREPVEN where ID = 1")).toString(), QStringLiteral(".."));
        QCOMPARE(w.gridRows(), 1);
        // leading zeros drop when the company is left
        typeAndLeave(w, w.codes[0], QStringLiteral("002"));
        QCOMPARE(w.codes[0]->text(), QStringLiteral("2"));
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("rows listed on opening") << 64 << "open" << int(DbId::Main)
                                                << QStringList{"alter table VENREPCOM alter PERCOM to PERCOM_VELHO"} << "PERCOM"
                                                << "VENREPCOM" << 1;
        QTest::newRow("company confirmed") << 80 << "code" << int(DbId::Trans)
                                           << QStringList{"alter table REPRES alter NOME to NOME_VELHO"} << "NOME" << "VENREPCLI" << 1;
        QTest::newRow("rate saved") << 64 << "save" << int(DbId::Main)
                                    << QStringList{"create trigger KQ_KEEP_ROW for VENREPCOM before insert or update as begin"
                                                   " exception KQ_KEEP; end"}
                                    << "registro protegido" << "VENREPCOM" << 1;
        QTest::newRow("tax saved under a new number")
            << 125 << "save" << int(DbId::Main)
            << QStringList{"create trigger KQ_KEEP_ROW for IMPREPVEN before insert as begin exception KQ_KEEP; end"}
            << "registro protegido" << "IMPREPVEN" << 0;
        QTest::newRow("rate deleted") << 80 << "delete" << int(DbId::Main)
                                      << QStringList{"create trigger KQ_KEEP_ROW for VENREPCLI before delete as begin"
                                                     " exception KQ_KEEP; end"}
                                      << "registro protegido" << "VENREPCLI" << 1;
    }
    // The engine refuses a read or a write of a rate window (a column an older database names
    // otherwise, a trigger of the agency's own): the clerk reads the Portuguese sentence alone,
    // the engine's words go to the log, and no row changes.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(int, window);
        QFETCH(QString, step);
        QFETCH(int, where);
        QFETCH(QStringList, changes);
        QFETCH(QString, words);
        QFETCH(QString, table);
        QFETCH(int, rowsAfter);
        TestDb db;
        seedRegistries(db);
        db.exec(DbId::Main, QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (2, 7, 3, 1)"));
        db.exec(DbId::Main, QStringLiteral("insert into VENREPCLI (CODREP, CODVEN, CODCLI, PERCOM, CONCOM) values (2, 7, 1, 3, 1)"));
        db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        for (const QString& change : changes)
            db.exec(DbId(where), change);
        MessageRecorder rec;
        kqtest::LogCapture log;
        std::unique_ptr<RateRegistryWindow> made;
        if (window == 64)
            made = std::make_unique<TRepForDet064>();
        else if (window == 80)
            made = std::make_unique<TRepForDet080>();
        else
            made = std::make_unique<TRepForDet125>();
        RateRegistryWindow& w = *made;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto press = [](QWidget* b, QPoint at = {}) { kqtest::pressAndRelease(b, at); };
        const auto type = [&](QLineEdit* field, const QString& text) {
            press(field);
            QTRY_COMPARE(QApplication::focusWidget(), field);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Tab);
        };
        if (step == QLatin1String("code")) {
            type(w.codes[0], QStringLiteral("2"));
        } else if (step == QLatin1String("save")) {
            type(w.codes[0], QStringLiteral("2"));
            type(w.codes[1], QStringLiteral("7"));
            type(w.Per, QStringLiteral("5"));
            press(w.Grava);
        } else if (step == QLatin1String("delete")) {
            type(w.codes[0], QStringLiteral("2"));
            QVERIFY(rec.texts().isEmpty());
            QCOMPARE(w.gridRows(), 1);
            const QModelIndex first = w.DBGrid1->model()->index(0, 0);
            press(w.DBGrid1->viewport(), w.DBGrid1->visualRect(first).center());
            QCOMPARE(w.DBGrid1->currentIndex().row(), 0);
            press(w.SpeedButton12);
        }
        // a code that cannot be confirmed is then said not to exist, in Portuguese too
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts().value(0), words, log, 1);
        if (step != QLatin1String("code"))
            QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(rowsOf(db, table), rowsAfter);
        if (step == QLatin1String("save") && window == 64)
            QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PERCOM from VENREPCOM")).toDouble(), 3.0);
    }
};

KQ_REGISTER_TEST(TestRateWindows, "test_rate_windows");
#include "test_rate_windows.moc"
