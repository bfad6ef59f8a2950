// The customer analysis windows' own controls: a run stopped says the window's words and shows
// nothing, the workbook's closing words, the product field checked within the chosen company,
// the share's segment grid and class filter, and the export's customer list.
#include "customer_analysis_fixture.h"
#include "frame_part.h"

#include "platform/report/report_preview.h"
#include "reports/customers/collection_movement_146.h"
#include "reports/customers/customer_debts_081.h"
#include "reports/customers/customer_export_149.h"
#include "reports/customers/customer_share_127.h"
#include "reports/customers/last_purchase_119.h"
#include "reports/customers/no_purchase_123.h"
#include "reports/customers/products_per_customer_126.h"
#include "reports/customers/quantity_ceilings_121.h"
#include "reports/frame/report_run.h"
#include "testsupport/test_main.h"
#include "ui/lookup_filter.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace reports;
using namespace reporttests;

namespace {

using Make = std::function<ReportWindow*()>;
using Prepare = std::function<void(ReportWindow&, TestDb&)>;

// Gives a maker instead of a window, so a data row can be built before its test has a database.
// The test calls it after seeding and owns the window it returns, through a unique_ptr.
template <class W>
Make windowOf()
{
    return [] { return static_cast<ReportWindow*>(new W); };
}

// Stands in for a look-up window: opens its shared query on the rows `sql` gives and closes,
// leaving the first one current; keeps what the caller set on its steering field.
class LookupStandIn : public QDialog {
    Q_OBJECT
public:
    // Static because the registry's factory builds the dialog without arguments: the test sets the
    // query and rows beforehand and reads the count and the steering value after the dialog has
    // closed. One set serves every look-up, so only one can be stood in for at a time.
    static inline QString query, sql;
    static inline int opened = 0;
    static inline QVariant steered;
    LookupStandIn()
    {
        ++opened;
        // Put off to the event loop: a property set on the dialog after construction is there by
        // the time it is read, and accept() reaches a dialog already running. Done straight in the
        // constructor, both would come too early.
        QTimer::singleShot(0, this, [this] {
            steered = property("FilRepTra");
            // Runs even when `sql` gives no rows; the dialog is then accepted over an empty query,
            // which is how a look-up without a choice is played.
            DMTab->Q(query).open(sql);
            accept();
        });
    }
};

// Starts the count and the steering value afresh, so what a test reads comes from its own clicks.
// The registration outlasts this call: each test unregisters the window name after its last use of
// it.
void standIn(const QString& window, const QString& query, const QString& sql)
{
    LookupStandIn::query = query;
    LookupStandIn::sql = sql;
    LookupStandIn::opened = 0;
    LookupStandIn::steered = {};
    windowRegistry().registerFactory(window, [] { return static_cast<QWidget*>(new LookupStandIn); });
}

// Takes the place of the desktop's program for file links, so a finished workbook is counted
// instead of opened. The handler is global to the application, hence the destructor gives it back;
// two spies alive together would take it from each other.
class SheetSpy : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    SheetSpy() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~SheetSpy() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    // Called by Qt through its name: it has to stay a slot called "open" taking one QUrl, as
    // setUrlHandler names it above.
    void open(const QUrl& url) { opened << url; }
};

// Both ends as day/month/year text, just as a clerk types them, so the window's own reading of
// dates is part of the test.
void period(ReportWindow& w, const char* from, const char* to)
{
    w.setPeriodText(QString::fromLatin1(from), QString::fromLatin1(to));
}

// Focus changes are only real in the active window, so the tests that follow the focus start here.
// A failed wait marks the test failed but returns from this helper alone; the caller runs on.
void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

// QtTest carries its data columns as meta types, so both function types are declared at global
// scope, ahead of the first addColumn and QFETCH that use them.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Prepare)

class TestCustomerWindowControls : public QObject {
    Q_OBJECT
private slots:
    // `sheet` picks the workbook run over the report, `button` and `caption` are what the window
    // itself calls its stop button, and empty `words` mean that no message at all may come.
    void stopWords_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("words");
        const Prepare december = [](ReportWindow& w, TestDb&) { period(w, "01/12/2025", "31/12/2025"); };
        QTest::newRow("126 report") << windowOf<TRepForDet126>() << december << false << "SpeedButton3" << "Cancela relatório"
                                    << "RELATÓRIO CANCELADO";
        QTest::newRow("126 workbook") << windowOf<TRepForDet126>() << december << true << "SpeedButton3" << "Cancela relatório"
                                      << "RELATÓRIO CANCELADO";
        QTest::newRow("123 report") << windowOf<TRepForDet123>()
                                    << Prepare([](ReportWindow& w, TestDb&) { period(w, "01/01/2026", "31/01/2026"); }) << false
                                    << "SpeedButton8" << "Cancela relatório" << "CANCELADO PELO USUÁRIO";
        // No period is set here, but the collection is needed: without one 146 ends on its own
        // message before gathering, and there would be no run left to stop.
        QTest::newRow("146 workbook") << windowOf<TRepForDet146>() << Prepare([](ReportWindow& w, TestDb&) {
            w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA CALCADOS"));
            w.setFilter(collectionMovement::column(1).name, 0, QStringLiteral("VERAO"), QStringLiteral("VERAO"));
        }) << true << "SpeedButton15" << "Cancela impressão" << "PROCESSO Cancelado";
        // the debts say nothing: no report is all
        QTest::newRow("081 report") << windowOf<TRepForDet081>() << Prepare([](ReportWindow& w, TestDb& db) {
            // Two instalments of order 1001, both due on 10/12/2025 and so inside the December set
            // below, give the debts window something to gather.
            for (int seq : {1, 2})
                db.exec(DbId::Trans,
                        QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO,"
                                       " CODCLI, CODVEN, TIPO) values (1, :s, :d, 10, 1001, 0, 0, 10, 5, 0)"),
                        {{":s", seq}, {":d", day(10, 12, 2025)}});
            period(w, "01/12/2025", "31/12/2025");
        }) << false << "SpeedButton3" << "Cancela" << "";
    }
    // "Cancela" during the run: the window's own words, no report and no workbook, every button
    // usable again.
    void stopWords()
    {
        QFETCH(Make, make);
        QFETCH(Prepare, prepare);
        QFETCH(bool, sheet);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, words);
        TestDb db;
        seedOrders(db);
        MessageRecorder rec;
        SheetSpy spy;
        // Made only now, with the database up and seeded; the unique_ptr, declared after `db`,
        // also destroys the window before the database goes.
        std::unique_ptr<ReportWindow> w(make());
        w->show();
        prepare(*w, db);
        // The frame looks the stop button up as "SpeedButton18", whatever the window calls it: in
        // the 123 row the same lookup must come back with the object named "SpeedButton8".
        QCOMPARE(reporttests::frameButton(*w, "SpeedButton18")->objectName(), button);
        QCOMPARE(reporttests::frameButton(*w, "SpeedButton18")->text(), caption);
        int previews = 0;
        // Counts the reports instead of showing them. setPreviewSink returns the sink it replaces,
        // and that one is put back right after the run so later tests are not left with a
        // reference to this local counter.
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        // Queued before the run because the run calls below return only at its end. The click
        // lands when the run lets events through; a run that let none through would finish and
        // show its output, and the checks below would fail.
        QTimer::singleShot(0, w.get(), [&w] { reporttests::frameButton(*w, "SpeedButton18")->click(); });
        if (sheet)
            w->SpeedButton2Click();
        else
            w->Executa2Click();
        report::setPreviewSink(old);
        // The whole list is compared, so a closing message or a second notice after the stop fails
        // the row as well.
        QCOMPARE(rec.texts(), words.isEmpty() ? QStringList() : QStringList{words});
        QCOMPARE(previews, 0);
        QCOMPARE(spy.opened.size(), 0);
        // A stopped run leaves no result behind, not even the rows gathered up to then.
        QVERIFY(!w->lastResult().has_value());
        QVERIFY(reporttests::frameButton(*w, "Executa2")->isEnabled());
        // Not every window has a workbook button; the lookup gives null there and the check is
        // passed over.
        if (reporttests::frameButton(*w, "SpeedButton2"))
            QVERIFY(reporttests::frameButton(*w, "SpeedButton2")->isEnabled());

        // not stopped, the next run shows its output
        rec.clear();
        // The same window runs again with no click queued, which shows that the stop does not
        // stick to the next run.
        if (sheet)
            w->SpeedButton2Click();
        else {
            report::PreviewSink again = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
            w->Executa2Click();
            report::setPreviewSink(again);
        }
        // Only the stop words are ruled out: a workbook may well say its closing words here. With
        // empty words, as in the 081 row, there is nothing to look for.
        QVERIFY(words.isEmpty() || !rec.texts().contains(words));
        // Both counters stood at 0 after the stopped run, so the sum is this run's alone: 1 + 0
        // for a report, 0 + 1 for a workbook. Showing both, or one of them twice, fails.
        QCOMPARE(previews + int(spy.opened.size()), 1);
    }

    // The buttons are given by object name, which means different things from window to window: in
    // 119 "SpeedButton2" and "SpeedButton3" are the simple and the matrix workbook, while in 126
    // the workbook sits on "Executa1", its "SpeedButton2" being the product look-up.
    void closingWords_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("words");
        QTest::newRow("119 simple") << windowOf<TRepForDet119>() << "SpeedButton2" << "PROCESSO EFETIVADO..";
        QTest::newRow("126") << windowOf<TRepForDet126>() << "Executa1" << sheetDoneMessage();
        QTest::newRow("119 matrix") << windowOf<TRepForDet119>() << "SpeedButton3"
                                    << "PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO";
        QTest::newRow("149") << windowOf<TRepForDet149>() << "SpeedButton2" << "PROCESSO EFETIVADO..";
        QTest::newRow("081") << windowOf<TRepForDet081>() << "SpeedButton2" << "PROCESSO EFETIVADO..";
    }
    // Each workbook ends with its window's own closing words.
    void closingWords()
    {
        QFETCH(Make, make);
        QFETCH(QString, button);
        QFETCH(QString, words);
        TestDb db;
        seedOrders(db);
        MessageRecorder rec;
        SheetSpy spy;
        std::unique_ptr<ReportWindow> w(make());
        w->show();
        period(*w, "01/12/2025", "31/12/2025");
        // Found by object name and not through frameButton, whose names are the frame's: for 126
        // the two ways lead to different buttons.
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        // The run happens inside the click, so the message and the opened file are already
        // recorded on the next line.
        b->click();
        QCOMPARE(rec.texts(), QStringList{words});
        QCOMPARE(spy.opened.size(), 1);
    }

    // The product field of 126: a key without a company is refused; left, the code is looked up
    // within the company (its name under it) or refused with the focus back and the text kept,
    // which still filters; "F2" opens the look-up steered by the company, and only with one.
    void productField()
    {
        TestDb db;
        seedOrders(db);
        // P1 is of company 1 and P2 of company 2. With company 1 chosen, P2 is therefore a real
        // product that still must not be found, a stricter case than a code that does not exist.
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO)"
                                            " values (1, 7, 1, 'P1', 'TENIS')"));
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO)"
                                            " values (2, 7, 1, 'P2', 'BOTA BETA')"));
        MessageRecorder rec;
        standIn(QStringLiteral("TRepForDet033"), QStringLiteral("QPro"),
                QStringLiteral("select * from PRODUTO where COD_DA_FABRICA = 'P1'"));
        TRepForDet126 w;
        showActive(w);
        period(w, "01/12/2025", "31/12/2025");
        auto* edit = w.findChild<QLineEdit*>(productsPerCustomer::kProduct);
        auto* name = w.findChild<QLabel*>(QStringLiteral("LP"));
        auto* f2 = w.findChild<QPushButton*>(QStringLiteral("SpeedButton2"));
        QVERIFY(edit && name && f2);
        QCOMPARE(name->text(), QStringLiteral("SEM FILTRO"));
        const QString product = LookupFilterKinds::product().name;

        // no company: the key is refused, "F2" does nothing
        edit->setFocus();
        // One key is enough: the refusal comes with the key itself, not on leaving, and the letter
        // must not stay in the field.
        QTest::keyClick(edit, Qt::Key_P);
        QCOMPARE(rec.texts(), QStringList{productsPerCustomer::keyWithoutCompanyMessage()});
        QCOMPARE(edit->text(), QString());
        f2->click();
        QCOMPARE(LookupStandIn::opened, 0);

        // found within the company
        rec.clear();
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA CALCADOS"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("P1"));
        // Moving the focus to the end date is what leaves the product field and sets off the
        // check; the run is not needed for it.
        reporttests::part<QLineEdit>(w, "DatPedFin")->setFocus();
        QCOMPARE(name->text(), QStringLiteral("TENIS"));
        QCOMPARE(rec.texts(), QStringList());

        // entered again: the name blanks, the text stays; another company's code is not found
        edit->setFocus();
        QCOMPARE(name->text(), QStringLiteral("SEM FILTRO"));
        QCOMPARE(edit->text(), QStringLiteral("P1"));
        // Emptied first, as the P1 kept from before would otherwise be part of the typed code.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("P2"));
        reporttests::part<QLineEdit>(w, "DatPedFin")->setFocus();
        QCOMPARE(rec.texts(), QStringList{productsPerCustomer::notFoundMessage()});
        // Waits for the focus instead of reading it once, since it may come back only after
        // pending events have run.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QCOMPARE(edit->text(), QStringLiteral("P2"));
        QCOMPARE(w.request().filterText(product), QStringLiteral("P2"));

        // the company undone, the text left: refused, the focus back
        rec.clear();
        w.clearFilter(QStringLiteral("company"));
        // The product field still holds the focus from the step above, so this leaves it a second
        // time, now with P2 in it and no company to look in.
        reporttests::part<QLineEdit>(w, "DatPedFin")->setFocus();
        QCOMPARE(rec.texts(), QStringList{productsPerCustomer::leftWithoutCompanyMessage()});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));

        // the run keeps to the text as it stands: the P2 of 1001 and 1002
        rec.clear();
        // An empty sink, so that no preview window opens and takes the focus; the rows are read
        // from lastResult.
        report::PreviewSink old = report::setPreviewSink([](const report::PreparedReport&) {});
        w.Executa2Click();
        report::setPreviewSink(old);
        QVERIFY(w.lastResult().has_value());
        // A set, because an order with several lines of P2 gives several rows and still counts
        // once. Each row is checked for P2 as well, so an order that came in through another
        // product fails.
        QSet<int> orders;
        for (int i = 0; i < int(w.lastResult()->rows.rows.size()); ++i) {
            QCOMPARE(w.lastResult()->rows.value(i, "CodPro").toString(), QStringLiteral("P2"));
            orders << w.lastResult()->rows.value(i, "Ped").toInt();
        }
        QCOMPARE(orders, (QSet<int>{1001, 1002}));

        // "F2" with the company: its look-up, steered by it, fills the code and the name
        rec.clear();
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA CALCADOS"));
        f2->click();
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet033"));
        QCOMPARE(LookupStandIn::opened, 1);
        QCOMPARE(LookupStandIn::steered.toInt(), 1);
        // The refused P2 was still in the field up to here; the chosen row replaces it, and its
        // name comes along without the field being left.
        QCOMPARE(edit->text(), QStringLiteral("P1"));
        QCOMPARE(name->text(), QStringLiteral("TENIS"));
        // The look-up was a window of its own and may have taken the activation, so this one is
        // made active again before the focus is followed.
        showActive(w);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(reporttests::part<QLineEdit>(w, "DatPedIni")));
    }

    // 121: Esc in a ceiling goes to the one before it, from the first to the end date.
    void ceilingsEscBack()
    {
        TestDb db;
        TRepForDet121 w;
        showActive(w);
        // Each turn sets the focus itself, so the steps do not hang on one another: from 7 the
        // focus must land on 6, from 2 on 1, and from 1, with no ceiling before it, on the end
        // date.
        for (int n = 7; n >= 1; --n) {
            QLineEdit* field = w.textField(ceilings::ceilingField(n));
            QVERIFY(field);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Escape);
            QWidget* back = n > 1 ? static_cast<QWidget*>(w.textField(ceilings::ceilingField(n - 1))) : reporttests::part<QLineEdit>(w, "DatPedFin");
            QCOMPARE(QApplication::focusWidget(), back);
        }
    }

    // 127: the segment grid keeps the run to the segment's buyers and names it; a class the
    // look-up cannot give reads "CLAS.sem filtro", "Desfazer" "SEM FILTRO".
    void shareSegmentAndClass()
    {
        TestDb db;
        seedOrders(db);
        db.exec(DbId::Trans, QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (3, 'CALCADOS')"));
        // Customers 11 and 12 are put in segment 3. Customer 10 also has orders in the seeded
        // December, as the export test below shows, but stays outside the segment.
        db.exec(DbId::Trans, QStringLiteral("insert into SEGCLI (CODCLI, CODSEG, DESCRICAO) values (11, 3, 'CALCADOS')"));
        db.exec(DbId::Trans, QStringLiteral("insert into SEGCLI (CODCLI, CODSEG, DESCRICAO) values (12, 3, 'CALCADOS')"));
        MessageRecorder rec;
        // The condition holds for no row: the look-up opens and is accepted, but has no class to
        // hand over.
        standIn(QStringLiteral("TRepForDet025"), QStringLiteral("QCla"), QStringLiteral("select * from CLASSE where 1 = 0"));
        TRepForDet127 w;
        w.show();
        period(w, "01/12/2025", "31/12/2025");
        QVERIFY(reporttests::part<QTableView>(w, "DBGridSeg"));
        // One segment was inserted, so the grid has one line and row 0 below is CALCADOS.
        QCOMPARE(reporttests::part<QTableView>(w, "DBGridSeg")->model()->rowCount(), 1);
        w.chooseSegment(0);
        QCOMPARE(reporttests::part<QLabel>(w, "Segmento")->text(), QStringLiteral("CALCADOS - 3"));
        report::PreparedReport pages;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
        w.Executa2Click();
        report::setPreviewSink(old);
        QVERIFY(w.lastResult().has_value());
        // The rows are brought down to their customers, so the test does not depend on how many
        // rows each one has.
        QSet<qint64> listed;
        for (int i = 0; i < int(w.lastResult()->rows.rows.size()); ++i)
            listed << w.lastResult()->rows.value(i, "CodigoCliente").toLongLong();
        QCOMPARE(listed, (QSet<qint64>{11, 12}));
        w.SpeedButton9Click();
        QCOMPARE(reporttests::part<QLabel>(w, "Segmento")->text(), QStringLiteral("SEM SEGMENTO"));

        auto* cls = w.findChild<QPushButton*>(QStringLiteral("SpeedButton14"));
        auto* label = w.findChild<QLabel*>(QStringLiteral("FCla"));
        QVERIFY(cls && label);
        // Without a company the click ends on the message and the look-up stays shut; the same
        // click is repeated below once a company is set.
        cls->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("VOCÊ DEVE ESCOLHER UMA REPRESENTADAS")});
        QCOMPARE(LookupStandIn::opened, 0);
        w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA CALCADOS"));
        cls->click();
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet025"));
        QCOMPARE(LookupStandIn::opened, 1);
        // The look-up did open this time but gave no row, so the label has its own wording and the
        // class code stays 0, the value of no filter. The undo button further down writes the
        // other wording.
        QCOMPARE(label->text(), QStringLiteral("CLAS.sem filtro"));
        QCOMPARE(w.request().code(LookupFilterKinds::productClass().name), 0);
        w.findChild<QPushButton*>(QStringLiteral("SpeedButton15"))->click();
        QCOMPARE(label->text(), QStringLiteral("SEM FILTRO"));
    }

    // 149: the customers chosen in the look-up make the list (one line each), the export keeps to
    // them, a line deleted or the list emptied leaves the others or every customer.
    void exportSelection()
    {
        TestDb db;
        seedOrders(db);
        MessageRecorder rec;
        SheetSpy spy;
        standIn(QStringLiteral("TRepForDet031"), QStringLiteral("QCli"), QStringLiteral("select * from CLIENTE where CODIGO = 11"));
        TRepForDet149 w;
        w.show();
        period(w, "01/12/2025", "31/12/2025");
        w.SelCliClick();
        w.SelCliClick();
        // One message for two clicks: the first customer went in silently, the second was turned
        // away.
        QCOMPARE(rec.texts(), QStringList{customerExport::alreadySelectedMessage()});
        LookupStandIn::sql = QStringLiteral("select * from CLIENTE where CODIGO = 13"); // no order: not exported
        w.SelCliClick();
        windowRegistry().unregisterFactory(QStringLiteral("TRepForDet031"));
        QCOMPARE(w.selected(), (QList<int>{11, 13}));
        // Column 1 of the list holds the customer's name and column 3 the city.
        QCOMPARE(w.DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("CLIENTE B"));
        QCOMPARE(w.DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("SANTOS"));

        // Reads the last run at the time it is called, and takes for granted that there is one:
        // call it only after an export.
        auto exported = [&w] {
            QSet<QString> out;
            for (int i = 0; i < int(w.lastResult()->rows.rows.size()); ++i)
                out << w.lastResult()->rows.value(i, "CODIGO").toString();
            return out;
        };
        w.SpeedButton2Click();
        // 13 is in the list as well but has no order in December, so being chosen does not put a
        // customer in the workbook.
        QCOMPARE(exported(), QSet<QString>{QStringLiteral("11")});

        // the current line (13) deleted, then the list emptied: every customer
        w.SpeedButton6Click();
        QCOMPARE(w.selected(), QList<int>{11});
        w.SpeedButton3Click();
        QCOMPARE(w.selected(), QList<int>());
        // The recorder still holds the earlier refusal and the export's closing words; cleared,
        // the next check sees only the message for the empty list.
        rec.clear();
        w.SpeedButton6Click();
        QCOMPARE(rec.texts(), QStringList{customerExport::nothingToDeleteMessage()});
        w.SpeedButton2Click();
        // An empty list means no restriction, not an empty export. 13 is still left out, for want
        // of an order.
        QCOMPARE(exported(), (QSet<QString>{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")}));
    }
};

// The .moc is included below because the classes with Q_OBJECT are declared in this .cpp and not
// in a header; without it their meta-object code would not be linked.
KQ_REGISTER_TEST(TestCustomerWindowControls, "test_customer_window_controls");
#include "test_customer_window_controls.moc"
