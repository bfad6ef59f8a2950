// The quota and class-target windows driven as a user would: launching a year with the question
// on replacing it, typing a month in the grid, a seller's share and its deletion, and a class
// target saved, changed and measured.
#include "commission_fixture.h"

#include "reports/commissions/class_targets.h"
#include "reports/commissions/class_targets_152.h"
#include "reports/quotas/quota_reports.h"
#include "reports/commissions/company_quotas_128.h"
#include "reports/commissions/seller_quotas_155.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>
#include <memory>
#include <optional>

using namespace commissiontest;

namespace {

// Company 2's year launched from the window, as a user would.
void launchYear(TRepForDet128& w, const QString& year)
{
    // The fields are filled with setText and the handler is called directly, so no focus moves:
    // whatever the window needs for a launch it has to read from the two fields inside LancaClick.
    w.show();
    w.CodigoRep->setText(QStringLiteral("2"));
    w.Ano->setText(year);
    w.LancaClick();
}

// Table and condition are pasted into the SQL text, so both must come from the tests themselves.
// The default 1 = 1 holds for every row, which turns the call into a count of the whole table.
int quotaRows(TestDb& db, const QString& table, const QString& where = QStringLiteral("1 = 1"))
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
}

}

// Each test opens its own TestDb, so stored IDs start again at 1 and the checks on min(ID) can
// tell kept rows from relaunched ones. A slot whose name ends in _data feeds its rows to the slot
// of the same name. The recorder is created before the window, so messages are caught from the
// first step on. Some tests call the handlers directly; those that depend on leaving a field or
// opening a cell's editor send real clicks and keys to an active window.
class TestQuotaWindows : public QObject {
    Q_OBJECT
private slots:
    // "Sim" replaces the year, "Não" and "Cancelar" keep it; a value typed in the grid is
    // stored at once.
    void companyYear_data()
    {
        // The answer travels as an int and is cast back before it is queued. The first launch
        // stores IDs 1 to 12. A replacement numbers its months above the highest ID, so after Yes
        // the lowest is 13, while No and Cancel leave it at 1.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("firstId");
        QTest::newRow("Sim") << int(Messages::Answer::Yes) << 13;
        QTest::newRow("Não") << int(Messages::Answer::No) << 1;
        QTest::newRow("Cancelar") << int(Messages::Answer::Cancel) << 1;
    }
    void companyYear()
    {
        QFETCH(int, answer);
        QFETCH(int, firstId);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        MessageRecorder rec;
        TRepForDet128 w;
        launchYear(w, QStringLiteral("2100"));
        QCOMPARE(w.gridRows(), 12);
        // Row 1 is February and column 1 its last day. 2100 divides by 100 but not by 400, so it
        // is no leap year and the month ends on the 28th.
        QCOMPARE(w.DBGrid1->model()->index(1, 1).data().toString(), QStringLiteral("28/02/2100"));
        // Queued only now, so that the answer belongs to the second launch, the one that finds the
        // year already stored.
        rec.queueAnswers({Messages::Answer(answer)});
        w.LancaClick();
        QVERIFY(rec.contains(QStringLiteral("MOVIMENTO JA EXISTE - Elimina?")));
        // The count is 12 whether the year was kept or replaced; it only rules out doubled or lost
        // months. The lowest ID below tells the two cases apart.
        QCOMPARE(quotaRows(db, QStringLiteral("COTREA")), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select min(ID) from COTREA")).toInt(), firstId);

        // Runs what happens on leaving the year field, and only then is the model taken from the
        // grid, so the edit goes to the model the grid holds after that step.
        w.AnoExit();
        // The cast is unchecked: it holds only while the grid shows a QStandardItemModel directly.
        // A proxy model placed between them would break it.
        auto* model = static_cast<QStandardItemModel*>(w.DBGrid1->model());
        // Row 6 is July and column 3 the value. Setting the item's text makes the model emit
        // itemChanged, and no button is pressed afterwards, so the store has to follow from the
        // change alone. The dot groups thousands and the comma marks decimals: 1.234,5 is stored
        // as 1234.5.
        model->item(6, 3)->setText(QStringLiteral("1.234,5"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select COTAVALOR from COTREA where DATAINICIAL = '2100-07-01'")).toDouble(), 1234.5);
    }

    // A year that cannot be stored whole is said, and the year before stays.
    void launchRefused()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        MessageRecorder rec;
        TRepForDet128 w;
        // The year has to be stored whole before July is refused; otherwise there would be no
        // earlier year to keep.
        launchYear(w, QStringLiteral("2024"));
        refuseJulyQuotas(db);
        // With Yes the replacement really starts, so the test reaches the failure in the middle of
        // the work and not just the question.
        rec.queueAnswers({Messages::Answer::Yes});
        w.LancaClick();
        // Only the opening is compared, because the reason for the failure follows it in the same
        // message.
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("NÃO FOI POSSÍVEL LANÇAR A COTA - ")), qPrintable(rec.last().text));
        QCOMPARE(quotaRows(db, QStringLiteral("COTREA")), 12);
        // Twelve rows starting at ID 1 are the old ones: the removal of the old year and any month
        // stored before July were undone together.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select min(ID) from COTREA")).toInt(), 1);
    }

    // A year that is not four digits of a year a clerk means, or a share that is no number, is
    // refused with its message
    // before the question on replacing the year; the rows stored stay as they were.
    void typedRefusals_data()
    {
        // In each row one entry alone is wrong. The 155 rows with a bad year carry the good share
        // 30, and those with a bad share carry the good year 2024, so the expected message can
        // have one cause only. The 128 rows leave the share empty because the test types it only
        // for the seller's window.
        QTest::addColumn<bool>("bySeller");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("message");
        const QString noYear = QStringLiteral("DEVE SER COLOCADO O ANO");
        // Taken from QuotaYear, so the expected text follows the program's own wording.
        const QString noPercent = QuotaYear::invalidPercent();
        QTest::newRow("128 ano 99") << false << "99" << "" << noYear;
        QTest::newRow("128 ano 0099") << false << "0099" << "" << noYear;
        QTest::newRow("128 ano 2200") << false << "2200" << "" << noYear;
        QTest::newRow("128 ano de 6 dígitos") << false << "202400" << "" << noYear;
        QTest::newRow("128 ano vazio") << false << "" << "" << noYear;
        QTest::newRow("155 ano 99") << true << "99" << "30" << noYear;
        QTest::newRow("155 ano 0099") << true << "0099" << "30" << noYear;
        QTest::newRow("155 percentual vazio") << true << "2024" << "" << noPercent;
        QTest::newRow("155 percentual 1,2,3") << true << "2024" << "1,2,3" << noPercent;
        QTest::newRow("155 percentual só vírgula") << true << "2024" << "," << noPercent;
    }
    void typedRefusals()
    {
        QFETCH(bool, bySeller);
        QFETCH(QString, year);
        QFETCH(QString, percent);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("PEDRO"));
        // Both years are stored through QuotaYear and not through a window, which keeps the
        // recorder's list free for the one refusal.
        QuotaYear(db.dm(), QuotaYear::Table::Company).launchCompanyYear({2, 0, 2024, QString()});
        // Must come before the seller's launch, which takes its share from these values: 12 x
        // 10000 = 120000 for the company, and 30 % of that, 36000, for the seller.
        db.exec(DbId::Main, QStringLiteral("update COTREA set COTAQTD = 500, COTAVALOR = 10000"));
        QuotaYear(db.dm(), QuotaYear::Table::Seller).launchSellerYear({2, 7, 2024, QString()}, Money::fromDouble(0.3));
        MessageRecorder rec;
        // A Yes is waiting in case the question is asked after all. The replacement would then go
        // ahead and show up in the sums and IDs below, besides adding a second message.
        rec.queueAnswers({Messages::Answer::Yes});
        // Held through the base class so that one body drives both windows. It is declared after
        // the database and the recorder, so it is destroyed before them.
        std::unique_ptr<QuotaWindow> w;
        if (bySeller)
            w = std::make_unique<TRepForDet155>();
        else
            w = std::make_unique<TRepForDet128>();
        w->show();
        // The comparison makes sure that the field took every key. If a validator or a length
        // limit dropped some, the launch would be tried with another text than the row names.
        const auto type = [](QLineEdit* e, const QString& text) {
            e->clear();
            QTest::keyClicks(e, text);
            QCOMPARE(e->text(), text);
        };
        type(w->CodigoRep, QStringLiteral("2"));
        // The seller and the share are filled in only for the seller's window; the company's
        // launch takes neither.
        if (bySeller) {
            type(w->CodigoVendedor, QStringLiteral("7"));
            type(w->PercVen, percent);
        }
        type(w->Ano, year);
        w->LancaClick();
        QFETCH(QString, message);
        // The whole list is compared, so one message more, such as the question on replacing the
        // year, fails the test as surely as a wrong one.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(quotaRows(db, QStringLiteral("COTREA")), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select sum(COTAVALOR) from COTREA")).toDouble(), 120000.0);
        QCOMPARE(quotaRows(db, QStringLiteral("COTREAVEN")), 12);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select sum(COTAVALOR) from COTREAVEN")).toDouble(), 36000.0);
        // A relaunch with the same share would give the same count and the same sum; only the
        // lowest ID, still 1, shows that the seller's rows were not written again.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select min(ID) from COTREAVEN")).toInt(), 1);
    }

    // The company's collections that cannot be read are said as the engine's failure, never as a
    // company without collections.
    void collectionsUnreadSaid()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        // The table stays and only the column has another name, so the read fails in the engine
        // instead of coming back empty. That is the difference the test is about.
        db.exec(DbId::Trans, QStringLiteral("alter table LINHA alter column DESCRICAO to DESCRICAO_ANTIGA"));
        MessageRecorder rec;
        TRepForDet128 w;
        w.show();
        w.CodigoRep->setText(QStringLiteral("2"));
        // Started after the setup, just before the call, so that the log holds what this one read
        // writes.
        kqtest::LogCapture log;
        w.ListCompanyCollections();
        QVERIFY(!rec.texts().contains(QStringLiteral("Não há COLEÇÃO")));
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("DESCRICAO"), log);
    }

    void engineRefusalSaidInPortuguese_data()
    {
        // The step names the point in the session at which the change is made and the action that
        // then meets it; the change is the SQL that causes the refusal.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        // %1 takes update, insert or delete, so the trigger stops one kind of write and leaves the
        // others working. It raises KQ_KEEP, which the test has to create before the trigger.
        const QString keep = QStringLiteral("create trigger KQ_KEEP_ROW for COTREA before %1 as begin exception KQ_KEEP; end");
        QTest::newRow("company read") << "company" << "alter table REPRES alter NOME to NOME_VELHO" << "NOME";
        QTest::newRow("year listed") << "list" << "alter table COTREA alter COTAVALOR to COTAVALOR_VELHO" << "COTAVALOR";
        QTest::newRow("month typed") << "edit" << keep.arg("update") << "registro protegido";
        QTest::newRow("year launched") << "launch" << keep.arg("insert") << "registro protegido";
        QTest::newRow("month deleted") << "remove" << keep.arg("delete") << "registro protegido";
        QTest::newRow("year deleted") << "removeAll" << keep.arg("delete") << "registro protegido";
    }
    // The engine refuses a step of the company's quotas (a trigger of the agency's own, a
    // column an older database names otherwise): the clerk reads the Portuguese sentence alone,
    // the engine's words go to the log, and the stored months stay as they were.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, step);
        QFETCH(QString, change);
        QFETCH(QString, words);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        QuotaYear(db.dm(), QuotaYear::Table::Company).launchCompanyYear({2, 0, 2024, QString()});
        db.exec(DbId::Main, QStringLiteral("update COTREA set COTAQTD = 500, COTAVALOR = 10000"));
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        // REPRES is changed in the Trans database, COTREA and its triggers in Main.
        const DbId where = change.contains(QLatin1String("REPRES")) ? DbId::Trans : DbId::Main;
        MessageRecorder rec;
        TRepForDet128 w;
        w.show();
        w.activateWindow();
        // Keyboard focus reaches a field only in an active window, and the steps below depend on
        // focus moving from field to field.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto press = [](QWidget* b, QPoint at = {}) { kqtest::pressAndRelease(b, at); };
        // Clicks the field, waits until it has the focus, then selects everything so that the
        // typed text replaces what was there instead of being added to it.
        const auto type = [&press](QLineEdit* e, const QString& text) {
            press(e);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e));
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, text);
        };
        // Empty until refuse() fills it. Each of the six steps calls refuse() once, so it can be
        // dereferenced at the end.
        std::optional<kqtest::LogCapture> log;
        // First checks that nothing has been said so far, so a message found later comes from the
        // refusal. The log capture starts after the change, which keeps the setup out of it.
        const auto refuse = [&] {
            QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
            db.exec(where, change);
            log.emplace();
        };
        // The change has to be in place before the action that meets it: the company's before its
        // code is typed, the list's before the year is, and the others' once the grid shows what
        // the year holds.
        if (step == QLatin1String("company"))
            refuse();
        type(w.CodigoRep, QStringLiteral("2"));
        if (step == QLatin1String("list"))
            refuse();
        // The launch uses 2100, which has nothing stored: no question on replacing comes up and
        // the insert trigger is what stops it. The other steps use the stored 2024.
        type(w.Ano, step == QLatin1String("launch") ? QStringLiteral("2100") : QStringLiteral("2024"));
        if (step != QLatin1String("company")) {
            // Moving to the collection field leaves the year field, which fills the grid. It stays
            // at 0 rows when the read is refused or the year is new, and has 12 otherwise.
            press(w.Colecao);
            QCOMPARE(w.gridRows(), step == QLatin1String("list") || step == QLatin1String("launch") ? 0 : 12);
        }
        if (step != QLatin1String("company") && step != QLatin1String("list"))
            refuse();
        const QString sums = QStringLiteral("select count(*) || '|' || sum(COTAVALOR) from COTREA");
        // Read after the change but before the action under test. The list step has renamed
        // COTAVALOR, so the sum cannot be asked for there, nor at the end.
        const QString before = step == QLatin1String("list") ? QString() : db.scalar(DbId::Main, sums).toString();
        // The January value. visualRect gives viewport coordinates, so the clicks go to the
        // viewport and not to the table. Only edit and remove use the point, and both have 12 rows
        // in the grid.
        const QPoint cell = w.DBGrid1->visualRect(w.DBGrid1->model()->index(0, 3)).center();
        if (step == QLatin1String("edit")) {
            press(w.DBGrid1->viewport(), cell);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.DBGrid1));
            QTest::keyClick(w.DBGrid1, Qt::Key_9);
            // the key opened the cell's editor, which takes the focus
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->parentWidget() == w.DBGrid1->viewport());
            // Goes to the editor that now has the focus, not to the grid, and ends the edit so
            // that the new value is handed over for storing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // the delegate hands the text to the grid from the event loop
            QTRY_VERIFY(!rec.texts().isEmpty());
        } else if (step == QLatin1String("launch")) {
            press(w.Lanca);
        } else if (step == QLatin1String("remove")) {
            press(w.DBGrid1->viewport(), cell);
            press(w.Elimina);
        } else if (step == QLatin1String("removeAll")) {
            press(w.EliminaTodos);
        } else if (step == QLatin1String("company")) {
            press(w.Ano);
        }
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, *log, 1);
        // A failed launch also has to open with the launch's own sentence, so the clerk knows
        // which action did not go through.
        if (step == QLatin1String("launch"))
            QVERIFY(rec.texts().constFirst().startsWith(QuotaYear::launchFailure()));
        if (step != QLatin1String("list"))
            QCOMPARE(db.scalar(DbId::Main, sums).toString(), before);
    }

    void classTargetRefusalSaidInPortuguese_data()
    {
        // The lines column gives the length expected of the message: 2 for the realised figures,
        // whose failure stands above its reason, and 1 for the rest.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("lines");
        // One trigger covers all three kinds of write, so the same text serves saving, deleting
        // and storing the realised figures.
        const QString keep = QStringLiteral("create trigger KQ_KEEP_ROW for COTACLASSE before insert or update or delete as"
                                            " begin exception KQ_KEEP; end");
        QTest::newRow("company named") << "company" << "alter table REPRES alter NOME to NOME_VELHO" << "NOME" << 1;
        QTest::newRow("class named") << "class" << "alter table CLASSE alter DESCRICAO to DESCRICAO_VELHA" << "DESCRICAO" << 1;
        QTest::newRow("targets listed") << "list" << "alter table COTACLASSE alter OBS to OBS_VELHA" << "OBS" << 1;
        QTest::newRow("customer named") << "name" << "alter table CLIENTE alter NOME to NOME_VELHO" << "NOME" << 1;
        QTest::newRow("target saved") << "save" << keep << "registro protegido" << 1;
        QTest::newRow("target deleted") << "remove" << keep << "registro protegido" << 1;
        QTest::newRow("targets filtered") << "filter" << "alter table COTACLASSE alter OBS to OBS_VELHA" << "OBS" << 1;
        QTest::newRow("realised stored") << "busca" << keep << "registro protegido" << 2;
    }
    // The engine refuses a step of the class targets (a trigger of the agency's own, a column
    // an older database names otherwise): the clerk reads the Portuguese sentence alone (the
    // realised figures' failure over its Portuguese reason), the engine's words go to the log,
    // and the stored target stays as it was.
    void classTargetRefusalSaidInPortuguese()
    {
        QFETCH(QString, step);
        QFETCH(QString, change);
        QFETCH(QString, words);
        QFETCH(int, lines);
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        ClassTarget t;
        t.codRep = 2;
        t.codCla = 1;
        t.dataInicial = {2024, 3, 1};
        t.dataFinal = {2024, 3, 31};
        t.qtdMet = Money::fromInt(200);
        t.valMet = Money::fromInt(300);
        // Stored as a new target through ClassTargets, before any trigger exists. The ID that
        // comes back is what Altera must show once the target is opened from the grid.
        const int id = ClassTargets(db.dm()).save(t, 0);
        // Created in Trans, where COTACLASSE lives; the trigger that raises it is added to the
        // same database.
        db.exec(DbId::Trans, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        // Only the customer's table is changed in Main; the other changes all go to Trans.
        const DbId where = change.contains(QLatin1String("CLIENTE")) ? DbId::Main : DbId::Trans;
        // read as the code is left: refused before the grid is filled
        const bool onLeaving = step == QLatin1String("list") || step == QLatin1String("company");
        // Puts the row count and two sums into one text, so a single comparison notices a lost
        // target or a changed figure. It is read before the change is made.
        const QString stored = QStringLiteral("select count(*) || '|' || sum(VALMET) || '|' || sum(VALMETREAL) from COTACLASSE");
        const QString before = db.scalar(DbId::Trans, stored).toString();
        MessageRecorder rec;
        TRepForDet152 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto press = [](QWidget* b, QPoint at = {}) { kqtest::pressAndRelease(b, at); };
        std::optional<kqtest::LogCapture> log;
        const auto refuse = [&] {
            QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
            db.exec(where, change);
            log.emplace();
        };
        press(w.CodigoRep);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CodigoRep));
        QTest::keyClick(w.CodigoRep, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.CodigoRep, QStringLiteral("2"));
        // The code is typed but the field not yet left. The next press moves the focus away, and
        // that is when the company and its targets are read.
        if (onLeaving)
            refuse();
        press(w.CodCla);
        // The target is listed first, with the class table still readable. The change comes once
        // the class code is typed, and moving on to the customer field makes the window look up
        // the name.
        if (step == QLatin1String("class")) {
            QCOMPARE(w.gridRows(), 1);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.CodCla));
            QTest::keyClick(w.CodCla, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w.CodCla, QStringLiteral("1"));
            refuse();
            press(w.CodCli);
        } else if (!onLeaving) {
            QCOMPARE(w.gridRows(), 1);
            // The double click loads the target and looks up its customer's name, so the column
            // must be renamed before it.
            if (step == QLatin1String("name"))
                refuse();
            // a double click on the target: press, release, then the second press
            const QPoint row = w.DBGrid1->visualRect(w.DBGrid1->model()->index(0, 0)).center();
            press(w.DBGrid1->viewport(), row);
            // Deleting needs only the selected row. The other steps open the target with the
            // double click.
            if (step != QLatin1String("remove")) {
                QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, row);
                QTest::mouseRelease(w.DBGrid1->viewport(), Qt::LeftButton, {}, row);
            }
            if (step != QLatin1String("name")) {
                // Altera holds the ID of the target opened for change and stays 0 when a row is
                // merely selected. The name step is left out because its refusal comes while the
                // target is being opened.
                QCOMPARE(w.Altera, step == QLatin1String("remove") ? 0 : id);
                // Changed only after the target is open, so that the refusal meets the button
                // pressed next and not the loading.
                refuse();
            }
            if (step == QLatin1String("save"))
                press(w.GraCapItem);
            else if (step == QLatin1String("remove"))
                press(w.SpeedButton1);
            else if (step == QLatin1String("filter"))
                press(w.Filtrar);
            else if (step == QLatin1String("busca"))
                press(w.Busca);
        }
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, *log, lines);
        if (step == QLatin1String("busca"))
            QVERIFY(rec.texts().constFirst().startsWith(reports::quotas::kStoreFailed));
        // Leaves out the two rows that rename a column of COTACLASSE. The trigger rows read
        // COTACLASSE before, not COTACLASSE alter, so they are compared.
        if (!change.contains(QLatin1String("COTACLASSE alter")))
            QCOMPARE(db.scalar(DbId::Trans, stored).toString(), before);
    }

    void sellerYear()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("PEDRO"));
        QuotaYear(db.dm(), QuotaYear::Table::Company).launchCompanyYear({2, 0, 2024, QString()});
        // The share is taken from these values, so they are set before the seller's launch.
        db.exec(DbId::Main, QStringLiteral("update COTREA set COTAQTD = 500, COTAVALOR = 10000"));
        MessageRecorder rec;
        TRepForDet155 w;
        w.show();
        w.CodigoRep->setText(QStringLiteral("2"));
        w.Ano->setText(QStringLiteral("2024"));
        // No seller is given yet, so this launch has to stop at the seller's code before it writes
        // anything.
        w.LancaClick();
        QCOMPARE(rec.last().text, QStringLiteral("CODIGO VENDEDOR INVÁLIDO"));
        w.CodigoVendedor->setText(QStringLiteral("7"));
        w.PercVen->setText(QStringLiteral("30"));
        w.LancaClick();
        QCOMPARE(w.gridRows(), 12);
        // 30 % of 10000 is 3000 a month, 36000 over the twelve.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select sum(COTAVALOR) from COTREAVEN")).toDouble(), 36000.0);
        // Moves December's start to the middle of the month. A deletion that ended at 1 December
        // would leave this row behind and the count below would be 1.
        db.exec(DbId::Main, QStringLiteral("update COTREAVEN set DATAINICIAL = '2024-12-15' where DATAINICIAL = '2024-12-01'"));
        w.EliminaTodosClick();
        QCOMPARE(rec.last().text, QStringLiteral("PROCESSO EFETIVAOD!!"));
        QCOMPARE(quotaRows(db, QStringLiteral("COTREAVEN")), 0);
        // Without a year the deletion is refused with the same message as a launch.
        w.Ano->clear();
        w.EliminaTodosClick();
        QCOMPARE(rec.last().text, QStringLiteral("DEVE SER COLOCADO O ANO"));
    }

    void classTarget()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        customer(db, 1, QStringLiteral("UM"));
        product(db, 2, 1, 1, QStringLiteral("A"));
        // The order lies inside the target's period, 1 to 31 March, for the same company, so its
        // item counts as realised.
        order(db, {.pedido = 1, .date = {2024, 3, 10}, .customer = 1, .company = 2});
        item(db, {.pedido = 1, .produto = QStringLiteral("A"), .qtd = 150, .preco = 100});
        MessageRecorder rec;
        TRepForDet152 w;
        w.show();
        // Nothing is selected yet, so the deletion has to stop with a message.
        w.SpeedButton1Click();
        QCOMPARE(rec.last().text, QStringLiteral("REGISTRO NÃO SELECIONADO!!!"));
        w.CodigoRep->setText(QStringLiteral("2"));
        w.CodCla->setText(QStringLiteral("1"));
        w.DatIni->setText(QStringLiteral("01/03/2024"));
        w.DatFin->setText(QStringLiteral("31/03/2024"));
        w.CotaQtd->setText(QStringLiteral("200"));
        w.CotaVal->setText(QStringLiteral("300"));
        w.GraCapItemClick();
        QCOMPARE(rec.last().text, QStringLiteral("INCLUSÃO EFETIVADA!!"));
        QCOMPARE(w.gridRows(), 1);
        // The target has been saved but not opened from the grid, and the realised figures are
        // stored only for one opened for change.
        w.BuscaClick();
        QCOMPARE(rec.last().text, QStringLiteral("COLOQUE EM MODO DE ALTGERAÇÃO PARA ATUALIZAR OS DADOS"));
        // Calling the handler does not select a row as a real double click would, so the current
        // index is set first.
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
        w.DBGrid1DblClick();
        QCOMPARE(w.Altera, 1);
        QCOMPARE(w.DatIni->text(), QStringLiteral("01/03/2024"));
        w.BuscaClick();
        // 150 pieces sold against 200 is 75 %. The realised value works out at 100, and 100 / 300
        // is kept to four decimals as 33.3333. Both are read from the table right after
        // BuscaClick, with no save in between.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PERQTDMET from COTACLASSE where ID = 1")).toDouble(), 75.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PERVALMET from COTACLASSE where ID = 1")).toDouble(), 33.3333);
        // a copy as a new target leaves the old one as it was
        w.DBGrid1DblClick();
        w.SpeedButton2Click();
        w.GraCapItemClick();
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from COTACLASSE")).toInt(), 2);
        // Two rows alone would not show which one was written; the first target still having its
        // 75 % shows that the copy did not overwrite it.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PERQTDMET from COTACLASSE where ID = 1")).toDouble(), 75.0);
    }
};

// Q_OBJECT is used in a .cpp file, so the moc output has to be included below, after the class is
// defined.
KQ_REGISTER_TEST(TestQuotaWindows, "test_quota_windows");
#include "test_quota_windows.moc"
