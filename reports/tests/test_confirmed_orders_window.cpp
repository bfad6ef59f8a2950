// Window 053 driven headless: the refused combinations, the layouts its options choose, the
// e-mail offered only with the e-mail window there, and the workbook opened or its failure said.
#include "report_fixture.h"
#include "frame_part.h"

#include "data/session.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "reports/orders/confirmed_documents.h"
#include "reports/orders/confirmed_orders_053.h"
#include "reports/orders/confirmed_quotes_167.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// Joins the text items of each page into one list, in page order. The tests call contains() on
// this list, which compares whole items and not parts of them, so expected values need their exact
// spaces, as in "DT.PED. " or " 1", and a value inside a longer item does not count as found.
QStringList allTexts053(const report::PreparedReport& r)
{
    QStringList out;
    for (int p = 0; p < r.pageCount(); ++p)
        out += reporttest::texts(r, p);
    return out;
}

// Takes the base window, so 053 and 167 get the same period. Both ends are typed as text, day
// first.
void period053(ReportWindow& w)
{
    w.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
}

// Window 053 open on the seeded agency, the period December 2025.
struct Open053 {
    // Members are built in this order and destroyed in reverse, so the window is made after the
    // database and the recorder and is gone before either of them.
    TestDb db;
    MessageRecorder rec;
    TRepForDet053 w;
    // Leaves filters and options untouched; each test sets its own after construction.
    Open053()
    {
        seedOrders(db);
        w.show();
        period053(w);
    }
};

} // namespace

// Takes the workbooks the desktop would open.
class Opener053 : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Found by its name: setUrlHandler is given the string "open", so renaming this slot, or
    // taking it out of the slots section, breaks the tests at run time and not at compile time.
    void open(const QUrl& url) { opened << url; }
};

// Drives the windows through their own handlers and looks at what comes out: recorded messages,
// previewed texts, opened workbooks. The preview sink is shared and the test lambdas capture
// locals by reference, so each test puts the old sink back right after the click, before a failing
// check can return from the function.
class TestConfirmedOrdersWindow : public QObject {
    Q_OBJECT
private slots:
    // An entry in ticked is the name of a check box or, when it starts with "=", a product code to
    // type: "=P1" types P1.
    void refused_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<bool>("company");
        QTest::addColumn<QString>("message");
        // This row and the next set a company, so their refusal can only come from the pair of
        // options and not from the missing company that the third row tests.
        QTest::newRow("forecast by date") << QStringList{"PreFat", "QuebraDat"} << true
                                          << "Combinação Quebra Data x Por faturamento inválido!!!";
        QTest::newRow("forecast with items") << QStringList{"PreFat", "ComItem"} << true
                                             << "POR DATA DE PREVISÃO DE ENTREGA NÃO PODE SER COM ITEM";
        QTest::newRow("forecast without company") << QStringList{"PreFat"} << false << "VOCÊ DEVE SELECIONAR UMA REPRESENTADA";
        QTest::newRow("product without company") << QStringList{"=P1"} << false << "DEVE SER SELECIONADA UMA REPRESENTADA";
        QTest::newRow("product not the company's") << QStringList{"=P9"} << true << "Produto não encontrado!!";
    }
    void refused()
    {
        QFETCH(QStringList, ticked);
        QFETCH(bool, company);
        Open053 o;
        TRepForDet053& w = o.w;
        MessageRecorder& rec = o.rec;
        for (const QString& c : ticked) {
            if (c.startsWith('='))
                w.textField(confirmed::kProduct)->setText(c.mid(1));
            else
                w.check(c)->setChecked(true);
        }
        if (company)
            w.setFilter("company", 1, "ALFA CALCADOS");
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        w.Executa2Click();
        report::setPreviewSink(old);
        // Exactly one message: a refused run stops at its first objection and does not go on to
        // report others.
        QCOMPARE(rec.texts().size(), 1);
        // Compares with the "message" column of the current data row.
        QTEST(rec.texts().value(0), "message");
        QCOMPARE(previews, 0);
        // A refusal also leaves no result behind, so nothing from the refused run can be taken up
        // later.
        QVERIFY(!w.lastResult().has_value());
    }

    // Every text in shown must be an item of the preview and none in absent may be. Absent names
    // what the option replaces: PreFat, for example, prints "Data Fat." where the other layout has
    // "DT.PED. ".
    void layouts_data()
    {
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("by company") << QStringList{} << QStringList{"ALFA CALCADOS - 1", "Todos", "COLEÇÃO", "DT.PED. ", "Tot. ped.:"}
                                    << QStringList{};
        QTest::newRow("seller column") << QStringList{"ComVend"} << QStringList{"VENDEDOR", "JOAO VENDEDOR"} << QStringList{"COLEÇÃO"};
        QTest::newRow("no groups") << QStringList{"SenRep"} << QStringList{"Tot. ped.:", "410,00"}
                                   << QStringList{"ALFA CALCADOS - 1", "COLEÇÃO"};
        QTest::newRow("by date") << QStringList{"QuebraDat"} << QStringList{"01/12/2025", "12,00", "21,00"} << QStringList{"ALFA CALCADOS - 1"};
        QTest::newRow("items") << QStringList{"ComItem"} << QStringList{"PEDIDOO", "P1", "DESCR P2", "Tot.geral:", "CAMPINAS"}
                               << QStringList{"Tot. ped.:"};
        QTest::newRow("forecast") << QStringList{"PreFat"} << QStringList{"Data Fat."} << QStringList{"DT.PED. "};
    }
    // Each choice of options prints its layout from the one run; the header items are set afresh.
    void layouts()
    {
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        Open053 o;
        TRepForDet053& w = o.w;
        MessageRecorder& rec = o.rec;
        // The company is chosen and then set back to code 0, so the unfiltered rows run in a
        // window that has already held a filter.
        w.setFilter("company", 1, "ALFA CALCADOS");
        w.setFilter("company", 0, "SEM FILTRO");
        for (const QString& c : ticked)
            w.check(c)->setChecked(true);
        // The forecast is refused without a company, so this row needs the filter again; otherwise
        // the sink would not be called and texts would stay empty.
        if (ticked.contains("PreFat"))
            w.setFilter("company", 1, "ALFA CALCADOS");
        QStringList texts;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) { texts = allTexts053(p); });
        w.Executa2Click();
        report::setPreviewSink(old);
        // An empty list means that no preview text arrived. The recorded messages are printed as
        // the reason, since a refusal is the likely cause.
        QVERIFY2(!texts.isEmpty(), qPrintable(rec.texts().join('|')));
        for (const QString& s : shown)
            QVERIFY2(texts.contains(s), qPrintable(s + " in " + texts.join('|')));
        for (const QString& s : absent)
            QVERIFY2(!texts.contains(s), qPrintable(s));
    }

    // The quotes' report: its situation line and count; its workbook by quote number with the
    // totals one row below an empty one.
    void quotes167()
    {
        TestDb db;
        seedAgency(db);
        // 501 carries 4711 where 502 carries -1, and situation 1 lists only 501. 502 is dated 31
        // December, the last day of the period, and still reaches the workbook below, so the end
        // date is included.
        insertHeader(db, "ORCCAP", {501, 1, 10, "2025-12-02", "10/01/2026", 1100, 80, 20, 2, 4711, 1});
        insertHeader(db, "ORCCAP", {502, 2, 11, "2025-12-31", "", 300, 0, 0, 1, -1, 1});
        MessageRecorder rec;
        TRepForDet167 w;
        w.show();
        period053(w);
        w.choice(confirmed::kQuoteSituation)->setItemIndex(1);
        QStringList texts;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) { texts = allTexts053(p); });
        w.Executa2Click();
        report::setPreviewSink(old);
        QVERIFY2(texts.contains("OS ORÇAMENTOS TRNSNFORMADOS EM PEDIDOS"), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Tot. orç.:"));
        // The count of one quote, printed with a leading space; only 501 fits the chosen
        // situation.
        QVERIFY(texts.contains(" 1"));
        QVERIFY(texts.contains("1.100,00"));
        QVERIFY(!texts.contains("502"));

        // Back to situation 0, which lets both quotes into the workbook.
        w.choice(confirmed::kQuoteSituation)->setItemIndex(0);
        Opener053 spy;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        w.SpeedButton2Click();
        // The handler serves every file address the process opens, so it is removed as soon as the
        // click is over and spy records this click alone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(spy.opened.size(), 1);
        const sheet::SheetGrid g = sheet::readWorkbook(spy.opened.at(0).toLocalFile());
        // The grid counts columns from 0. The two quotes fill rows 8 and 9, row 10 stays empty and
        // the totals stand in row 11.
        QCOMPARE(g.cell(6, 8), QString("PREVISÃO DE FATURAMENTO"));
        QCOMPARE(g.cell(8, 0), QString("501"));
        QCOMPARE(g.cell(8, 1), QString("02/12/2025")); // a date cell, as the reader gives dates
        QCOMPARE(g.cell(8, 7), QString(".."));
        QCOMPARE(g.cell(9, 0), QString("502"));
        QCOMPARE(g.cell(10, 4), QString());
        // The totals cover both quotes: 2 + 1 = 3 here, and 1100 + 300 = 1400 in the next column.
        QCOMPARE(g.cell(11, 4), QString("3"));
        QCOMPARE(g.cell(11, 5), QString("1400"));
    }

    // The freight typed is shown as a percentage with two decimals when left; one that is no
    // number is kept as typed and refused by its caption, when left and at the run, never 0.
    void freightField()
    {
        Open053 o;
        MessageRecorder& rec = o.rec;
        QLineEdit* f = o.w.textField(confirmed::kFreight);
        // The bad value comes last on purpose of order: the recorder is cleared at the start of
        // each round, so after the loop it holds only what "1,,5" caused. Valid numbers are
        // rewritten, 7,5 as 7,50, while the bad one stays as typed.
        for (const auto& [typed, shown] : {std::pair{"10", "10,00"}, std::pair{"7,5", "7,50"}, std::pair{"1,,5", "1,,5"}}) {
            rec.clear();
            f->setText(QString::fromLatin1(typed));
            // setText does not emit editingFinished, so leaving the field is imitated by hand.
            emit f->editingFinished();
            QCOMPARE(f->text(), QString::fromLatin1(shown));
        }
        const QString refusal = QStringLiteral("NÚMERO INVÁLIDO EM \"Frete para abater  (percentual)\": 1,,5");
        QCOMPARE(rec.texts(), QStringList{refusal});
        // Cleared again so that the refusal at the run is counted apart from the identical one
        // given on leaving the field.
        rec.clear();
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        o.w.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(rec.texts(), QStringList{refusal});
        QCOMPARE(previews, 0);
        // Waits with the event loop running, since the focus may reach the refused field only
        // after the click handler has returned.
        QTRY_COMPARE(QApplication::focusWidget(), f);
    }

    // The seller's column and the price table's exclude each other: ticking one unticks the other,
    // unticking leaves the other as it is.
    void sellerOrTableColumn()
    {
        Open053 o;
        QCheckBox* seller = o.w.check(confirmed::kSellerColumn);
        QCheckBox* table = o.w.check(confirmed::kTableColumn);
        QVERIFY(seller && table);
        // Presses the box as a user would instead of calling setChecked, so the window's reaction
        // to a real click is what gets tested.
        kqtest::pressAndRelease(seller);
        QVERIFY(seller->isChecked());
        kqtest::pressAndRelease(table);
        QVERIFY(table->isChecked());
        QVERIFY(!seller->isChecked());
        kqtest::pressAndRelease(seller);
        QVERIFY(seller->isChecked());
        QVERIFY(!table->isChecked());
        // Unticking the seller's column does not bring the table's back, so having neither column
        // is a valid state.
        kqtest::pressAndRelease(seller);
        QVERIFY(!seller->isChecked());
        QVERIFY(!table->isChecked());
    }

    // The e-mail is offered only when the e-mail window is there; ticked, the PDF and the list
    // go to the e-mail folder and the draft to the e-mail window, nothing previewed.
    void mail()
    {
        TestDb db;
        seedOrders(db);
        MessageRecorder rec;
        {
            // This first window lives in its own block, before the e-mail double is installed. A
            // second one is built afterwards, so the test does not expect an open window to notice
            // the change.
            TRepForDet053 w;
            w.show();
            // isVisible() is false for any child of a hidden window, so the window has to be shown
            // first for this check to mean anything.
            QVERIFY(!reporttests::part<QCheckBox>(w, "PorEmail")->isVisible());
        }
        kqtest::MailWindowDouble::install();
        session().CodUsu = 7;
        TRepForDet053 w;
        w.show();
        QVERIFY(reporttests::part<QCheckBox>(w, "PorEmail")->isVisible());
        period053(w);
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        w.Executa2Click();
        report::setPreviewSink(old);
        // The window registry and the session outlive this test. Both are put back before the
        // checks, because a failing QCOMPARE returns at once and would leave the double and user 7
        // to the tests that follow.
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        session().CodUsu = 0;
        QCOMPARE(previews, 0);
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(kqtest::MailWindowDouble::seen.at(0).draft.to, QString("agencia@example.com"));
        // The list arrives as bytes; trimming takes off the line end so that the rest can be used
        // as a path.
        const QString pdf = QString::fromLatin1(kqtest::MailWindowDouble::last().list).trimmed();
        QVERIFY2(QRegularExpression(".*PedEfePer_\\d{14}\\.pdf$").match(pdf).hasMatch(), qPrintable(pdf));
        // Holds only if the trimmed list is the path of one existing file; a second entry would
        // make the string no valid path.
        QVERIFY(QFileInfo::exists(pdf));
    }

    // "PARA O EXCEL": the workbook of the order-date listing opened on the desktop and the
    // completion words; without a program to open it, the failure's message.
    void workbook()
    {
        Open053 o;
        TRepForDet053& w = o.w;
        MessageRecorder& rec = o.rec;
        w.check("PreFat")->setChecked(true); // the workbook lists by order date all the same
        w.setFilter("company", 1, "ALFA CALCADOS");
        Opener053 spy;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        w.SpeedButton2Click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // The whole list is compared, so the completion words must be the only message.
        QCOMPARE(rec.texts(), QStringList{sheetDoneMessage()});
        QCOMPARE(spy.opened.size(), 1);
        const sheet::SheetGrid g = sheet::readWorkbook(spy.opened.at(0).toLocalFile());
        QCOMPARE(g.cell(3, 0), QString("REPRESENTADA: ALFA CALCADOS"));
        // Orders follow one another from row 9, with no group line between them.
        QCOMPARE(g.cell(9, 0), QString("1001"));
        QCOMPARE(g.cell(10, 0), QString("1002"));
    }
};

KQ_REGISTER_TEST(TestConfirmedOrdersWindow, "test_confirmed_orders_window");
#include "test_confirmed_orders_window.moc"
