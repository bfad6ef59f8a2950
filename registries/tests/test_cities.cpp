/*
 * Checks the city registry at two levels: the Cities functions called directly on the database,
 * and windows 018, 019 and 168 (with 013 for one refusal case) driven by keys, clicks and handler
 * calls. Rows go in through the helpers, and results are read back from CIDADE, from the widgets
 * and from the recorded messages. Building cities turns CEPQUIB rows of one state into CIDADE
 * rows, so the two tables are seeded together where that is tested. As the windows find their
 * database by themselves, the TestDb is created before them. The session is saved and restored
 * around each test, and a fresh MessageRecorder answers the dialogs.
 */
#include "data/session.h"
#include "registries/carriers_013.h"
#include "registries/cities_018.h"
#include "registries/cities_from_postal_codes_168.h"
#include "registries/cities_store.h"
#include "registries/city_lookup_019.h"
#include "registries/master_data_windows.h"
#include "registries/registries.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/lookup_list_model.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {
// A region of 0 means none, the same value the registry window stores when its region field holds
// no number.
void city(TestDb& db, int code, const QString& nome, const QString& uf, int reg = 0)
{
    db.exec(DbId::Trans, QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (:C, :N, :U, :R)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), nome}, {QStringLiteral("U"), uf},
             {QStringLiteral("R"), reg}});
}
// The street is the same for all rows, so two codes with one city name stand for a town with
// several postal codes.
void cep(TestDb& db, const QString& code, const QString& cidade, const QString& uf)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                           "values (:C, 'RUA', 'UM', 'CENTRO', :N, :U)"),
            {{QStringLiteral("C"), code}, {QStringLiteral("N"), cidade}, {QStringLiteral("U"), uf}});
}
// The condition is appended to the SQL as it stands, so it must begin with a space and the word
// where. Without it the whole table is counted.
int cities(TestDb& db, const QString& where = {})
{
    return db.scalar(DbId::Trans, QStringLiteral("select count(*) from CIDADE") + where).toInt();
}
bool cityShowActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}
}

// Cities: the registry, the look-up and the building of a state's cities from postal codes.
class CitiesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildMatchesStateAndNameAndContinuesCodes();
    void deleteAllReportsWhatWasDeleted_data();
    void deleteAllReportsWhatWasDeleted();
    void window168AsksBeforeDeletingAndBuildsChosenState();
    void engineRefusalSaidInPortuguese_data();
    void engineRefusalSaidInPortuguese();

    void loadShowsOwnStateWhileListShowsSimilarNames();
    void regionCodeEmptyStoresZeroAndUnknownIsRefused();
    void lookupSearchesChosenColumn_data();
    void lookupSearchesChosenColumn();

private:
    // Session contents from before the test, written back in cleanup().
    Session saved_;
    std::unique_ptr<MessageRecorder> rec_;
};

void CitiesTest::initTestCase()
{
    registerRegistryWindows(windowRegistry());
    registerMasterDataWindows(windowRegistry());
}

void CitiesTest::init()
{
    saved_ = session();
    session().TelExp = 0;
    rec_ = std::make_unique<MessageRecorder>();
}

void CitiesTest::cleanup()
{
    rec_.reset();
    session() = saved_;
}

void CitiesTest::buildMatchesStateAndNameAndContinuesCodes()
{
    TestDb db;
    // Code 5 is the highest in use, so new cities must start at 6. The name also exists in SC
    // below, which shows that a name alone does not identify a city.
    city(db, 5, QStringLiteral("BOM JESUS"), QStringLiteral("RS"));
    cep(db, QStringLiteral("89201100"), QStringLiteral("JOINVILLE"), QStringLiteral("SC"));
    cep(db, QStringLiteral("89201200"), QStringLiteral("JOINVILLE"), QStringLiteral("SC"));
    cep(db, QStringLiteral("88680000"), QStringLiteral("BOM JESUS"), QStringLiteral("SC"));
    cep(db, QStringLiteral("80010000"), QStringLiteral("CURITIBA"), QStringLiteral("PR"));

    // Three SC rows give two cities, because JOINVILLE appears under two postal codes and is added
    // once. CURITIBA belongs to PR and is left out.
    QCOMPARE(Cities::BuildFromPostalCodes(db.dm(), QStringLiteral("SC")), 2);
    // BOM JESUS of Santa Catarina is its own city beside the one of Rio Grande do Sul.
    QCOMPARE(cities(db, QStringLiteral(" where NOME = 'BOM JESUS'")), 2);
    QCOMPARE(cities(db, QStringLiteral(" where NOME = 'JOINVILLE'")), 1);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select min(CODIGO) from CIDADE where ESTADO = 'SC'")).toInt(), 6);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select max(CODREG) from CIDADE where ESTADO = 'SC'")).toInt(), 0);

    QCOMPARE(Cities::BuildFromPostalCodes(db.dm(), QStringLiteral("SC")), 0); // twice adds nothing
    QCOMPARE(cities(db), 3);
    QCOMPARE(Cities::BuildFromPostalCodes(db.dm(), QStringLiteral("PR")), 1);
    // The SC build used codes 6 and 7, and the second SC run used none, so the PR city gets 8.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select CODIGO from CIDADE where NOME = 'CURITIBA'")).toInt(), 8);
}

void CitiesTest::deleteAllReportsWhatWasDeleted_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("three cities") << 3;
    // With no rows the deletion still counts as a full success and reports 0 cidade(s).
    QTest::newRow("empty table") << 0;
}

void CitiesTest::deleteAllReportsWhatWasDeleted()
{
    QFETCH(int, rows);
    TestDb db;
    // Codes 10, 20 and 30 leave gaps, so the reported number must be a count of rows and cannot
    // come from the codes.
    for (int i = 1; i <= rows; ++i)
        city(db, i * 10, QStringLiteral("CIDADE %1").arg(i), QStringLiteral("SP"));
    const Cities::DeleteReport r = Cities::DeleteAll(db.dm());
    QCOMPARE(r.deleted, rows);
    // The report holds two numbers, rows deleted and rows still there; the message may speak of
    // the whole table only when the second is 0.
    QCOMPARE(r.left, 0);
    QCOMPARE(cities(db), 0);
    const QString m = Cities::DeleteAllMessage(r);
    QVERIFY(m.startsWith(QStringLiteral("TODOS OS REGISTROS DA TABELA FORAM ELIMINADOS COM SUCESSO!!!")));
    QVERIFY(m.contains(QStringLiteral("%1 cidade(s)").arg(rows)));
    // Two deleted and one left: the sentence that claims all records are gone must not appear.
    QVERIFY(!Cities::DeleteAllMessage({2, 1}).contains(QStringLiteral("TODOS")));
}

void CitiesTest::window168AsksBeforeDeletingAndBuildsChosenState()
{
    TestDb db;
    city(db, 1, QStringLiteral("LAGES"), QStringLiteral("SC"));
    cep(db, QStringLiteral("88500000"), QStringLiteral("LAGES"), QStringLiteral("SC"));
    cep(db, QStringLiteral("88000000"), QStringLiteral("FLORIANOPOLIS"), QStringLiteral("SC"));
    TRepForDet168 w;
    QVERIFY(cityShowActive(w));
    // The first click is answered No and keeps the city; the second is answered Yes. The build
    // further down takes no answer from this queue.
    rec_->queueAnswers({Messages::Answer::No, Messages::Answer::Yes});
    w.SpeedButton1Click();
    QCOMPARE(cities(db), 1);
    QCOMPARE(rec_->last().text, QStringLiteral("Elimina todos os  Registro?"));
    w.SpeedButton1Click();
    QCOMPARE(cities(db), 0);
    QVERIFY(rec_->last().text.contains(QStringLiteral("1 cidade(s) eliminada(s)")));

    // The combo box lists the states in the order of StateCodes(), so an index in that list
    // selects the same state in the box.
    w.Uf->setCurrentIndex(Cities::StateCodes().indexOf(QStringLiteral("SC")));
    w.MontaCepClick();
    // The table was emptied just before, so LAGES and FLORIANOPOLIS are both added from their
    // postal codes.
    QCOMPARE(cities(db, QStringLiteral(" where ESTADO = 'SC'")), 2);
    QVERIFY(rec_->last().text.startsWith(QStringLiteral("PROCESSO EFEFITIVADO COM SUCESSO!!!")));
    QVERIFY(w.MontaCep->isEnabled());
}

void CitiesTest::engineRefusalSaidInPortuguese_data()
{
    // The first column picks the window and button: "168build" is window 168 with its build
    // button, "168" the same window with its delete button. Table and event go into the trigger,
    // and the last column is the closing sentence expected in the message.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("nothingDone");
    QTest::newRow("168 delete all") << "168" << "CIDADE" << "delete" << "Nenhuma cidade foi eliminada.";
    QTest::newRow("168 build") << "168build" << "CIDADE" << "insert" << "Nenhuma cidade foi incluída.";
    QTest::newRow("013 delete all") << "013" << "TRANSP" << "delete" << "Nenhuma transportadora foi eliminada.";
}

// A trigger refuses the work: the clerk reads the Portuguese sentences alone, the engine's words go
// to the log, and the rows stay.
void CitiesTest::engineRefusalSaidInPortuguese()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, nothingDone);
    TestDb db;
    city(db, 1, QStringLiteral("LAGES"), QStringLiteral("SC"));
    cep(db, QStringLiteral("88000000"), QStringLiteral("FLORIANOPOLIS"), QStringLiteral("SC"));
    db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (1, 'RAPIDO')"));
    // The trigger names this exception, so it has to exist first. Both come after the seeding;
    // otherwise the insert trigger on CIDADE would already refuse the LAGES row.
    db.exec(DbId::Trans, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
    // Table and event are parts of the statement's syntax and cannot be bound, hence arg(). The
    // trigger fires before the row changes, so the refused statement leaves the row alone.
    db.exec(DbId::Trans, QStringLiteral("create trigger KQ_KEEP_ROW for %1 before %2 as begin exception KQ_KEEP; end")
                             .arg(table, event));
    // Owns whichever window is made. The button pointer below belongs to that window and is valid
    // only while this pointer holds it.
    std::unique_ptr<QWidget> w;
    QPushButton* button = nullptr;
    if (window == QLatin1String("013")) {
        auto* c = new TRepForDet013;
        w.reset(c);
        button = c->SpeedButton1;
    } else {
        auto* c = new TRepForDet168;
        w.reset(c);
        button = window == QLatin1String("168") ? c->SpeedButton1 : c->MontaCep;
        // The build case needs a chosen state, and SC has one postal code whose city is not in
        // CIDADE yet, so an insert is really tried.
        c->Uf->setCurrentIndex(Cities::StateCodes().indexOf(QStringLiteral("SC")));
    }
    QVERIFY(cityShowActive(*w));
    // Only the deletions ask first; the build starts without a question.
    if (event == QLatin1String("delete"))
        rec_->queueAnswers({Messages::Answer::Yes});
    // Starts capturing before the click, so that the engine's words logged during the refused work
    // are caught.
    kqtest::LogCapture log;
    QTest::mousePress(button, Qt::LeftButton);
    // Lets pending events run between press and release; the click itself is only made by the
    // release.
    QTest::qWait(0);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!rec_->texts().isEmpty());
    const QString said = rec_->last().text;
    KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("registro protegido"), log, 2);
    // The message has several lines, and its last one tells the clerk that nothing was changed.
    QCOMPARE(said.split(u'\n').last(), nothingDone);
    // One city in all three cases: the deletion was refused, the insert was refused, or window 013
    // did not touch the table.
    QCOMPARE(cities(db), 1);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from TRANSP")).toInt(), 1);
}

void CitiesTest::loadShowsOwnStateWhileListShowsSimilarNames()
{
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (4, 'SERRA')"));
    city(db, 1, QStringLiteral("SANTA MARIA"), QStringLiteral("RS"), 4);
    city(db, 2, QStringLiteral("SANTA MARIA MADALENA"), QStringLiteral("RJ"));
    city(db, 3, QStringLiteral("PELOTAS"), QStringLiteral("RS"));
    TRepForDet018 w;
    QVERIFY(cityShowActive(w));
    QVERIFY(w.LoadCode(1));
    QCOMPARE(w.Nome->text(), QStringLiteral("SANTA MARIA"));
    QCOMPARE(w.Estado->text(), QStringLiteral("RS"));
    QCOMPARE(w.CodReg->text(), QStringLiteral("4"));
    QCOMPARE(w.LR->text(), QStringLiteral("SERRA"));
    // SANTA MARIA is also found in SANTA MARIA MADALENA, although that city is in another state;
    // PELOTAS does not match. The fields still show code 1, the current row of the list.
    QCOMPARE(w.query().rowCount(), 2); // the similar names
    QCOMPARE(w.query().integer(QStringLiteral("CODIGO")), 1);
    // Changes only the state; the save must reach the row with code 1 and not the similar one
    // beside it.
    w.Estado->setText(QStringLiteral("SC"));
    w.GravaClick();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select ESTADO from CIDADE where CODIGO = 1")).toString(),
             QStringLiteral("SC"));
    QCOMPARE(w.query().rowCount(), 3); // back to the whole list by code
}

void CitiesTest::regionCodeEmptyStoresZeroAndUnknownIsRefused()
{
    TestDb db;
    TRepForDet018 w;
    QVERIFY(cityShowActive(w));
    QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
    QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
    w.Nome->setText(QStringLiteral("BAURU"));
    // Text that is no number is stored as region 0 and does not stop the save. The state, left
    // blank, is stored as "..".
    w.CodReg->setText(QStringLiteral("X"));
    w.GravaClick();
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select CODREG from CIDADE where NOME = 'BAURU'")).toInt(), 0);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select ESTADO from CIDADE where NOME = 'BAURU'")).toString(),
             QStringLiteral(".."));

    // REGIAO has no rows in this test, so 77 is unknown: CodRegExit() returns false and shows a
    // message. With 0 there is nothing to look up, so it returns true and the region name stays
    // empty.
    w.CodReg->setText(QStringLiteral("77"));
    QVERIFY(!w.CodRegExit());
    QCOMPARE(rec_->last().text, QStringLiteral("Registro Inexiste"));
    w.CodReg->setText(QStringLiteral("0"));
    QVERIFY(w.CodRegExit());
    QCOMPARE(w.LR->text(), QString());
}

void CitiesTest::lookupSearchesChosenColumn_data()
{
    // The column numbers are 0 for the code, 1 for the name and 2 for the state. A code must match
    // whole, so 12 does not find 120, and 12a finds nothing. Names and states are typed in small
    // letters here and still find the capitals in the table.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rows");
    QTest::newRow("code 12") << 0 << QStringLiteral("12") << 1;
    QTest::newRow("code then a letter") << 0 << QStringLiteral("12a") << 0;
    QTest::newRow("state SC") << 2 << QStringLiteral("sc") << 2;
    QTest::newRow("name contains") << 1 << QStringLiteral("ville") << 1;
}

void CitiesTest::lookupSearchesChosenColumn()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, rows);
    TestDb db;
    city(db, 12, QStringLiteral("JOINVILLE"), QStringLiteral("SC"));
    city(db, 120, QStringLiteral("LAGES"), QStringLiteral("SC"));
    city(db, 3, QStringLiteral("CURITIBA"), QStringLiteral("PR"));
    TRepForDet019 w;
    QVERIFY(cityShowActive(w));
    QCOMPARE(w.listModel()->title(1), QStringLiteral("NOME"));
    QCOMPARE(w.query().text(QStringLiteral("NOME")), QStringLiteral("CURITIBA")); // by name, first row
    // The column is chosen before typing, because the keys sent to the list search in whichever
    // column is chosen then.
    w.ChooseSearchColumn(column);
    kqtest::lookupList(w)->setFocus();
    QTest::keyClicks(kqtest::lookupList(w), typed);
    // A failed search would show up as a recorded message; its text is printed here, before the
    // row count fails without a reason.
    QVERIFY2(rec_->entries().isEmpty(), qPrintable(rec_->texts().join(u'|')));
    // The driver cuts a parameter to the width it describes, so "%SC%" against a column of two
    // characters arrives as "%S"; the shared search must widen its pattern parameter.
    QCOMPARE(w.query().rowCount(), rows);
    // The same search with the pattern widened finds the state's cities.
    if (column == 2)
        QCOMPARE(Sql::scalar(db.dm().db(DbId::Trans),
                             QStringLiteral("select count(*) from CIDADE where ESTADO like cast(:P as varchar(40))"),
                             {{QStringLiteral("P"), QStringLiteral("%SC%")}})
                     .toInt(),
                 rows);
}

KQ_REGISTER_TEST(CitiesTest, "test_cities");
#include "test_cities.moc"
