// The six yearly follow-ups driven headless on a seeded year: the rows and months each key
// gives under its filters and options, the year check, a stop, options and closing during a
// run, and the printed report.
#include "testsupport/pdf_text.h"
#include "yearly_fixture.h"
#include "frame_part.h"

#include "data/db_error.h"
#include "platform/report/report_preview.h"
#include "platform/tests/report_test_support.h"
#include "reports/frame/report_run.h"
#include "reports/yearly/yearly_gather.h"
#include "reports/yearly/yearly_windows.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace reports;
using namespace reports::yearly;

namespace {

std::unique_ptr<YearlyFollowUpWindow> open(const QString& window)
{
    if (window == "157") return std::make_unique<TRepForDet157>();
    if (window == "158") return std::make_unique<TRepForDet158>();
    if (window == "160") return std::make_unique<TRepForDet160>();
    if (window == "130") return std::make_unique<TRepForDet130>();
    if (window == "097") return std::make_unique<TRepForDet097>();
    return std::make_unique<TRepForDet124>();
}

// "code;description;month=value/quantity ..." for every row, in the report's order.
QStringList signature(const ReportResult& r)
{
    QStringList out;
    for (size_t i = 0; i < r.rows.rows.size(); ++i) {
        QStringList months;
        for (int m = 1; m <= 12; ++m) {
            const Money v = r.rows.value(int(i), "V" + QString::number(m)).value<Money>();
            const double q = r.rows.value(int(i), "Q" + QString::number(m)).toDouble();
            if (v != Money() || q != 0)
                months << QStringLiteral("%1=%2/%3").arg(m).arg(v.toString(2, false)).arg(q);
        }
        out << r.rows.value(int(i), "CODIGO").toString() + ';' + r.rows.value(int(i), "DESCRICAO").toString() + ';' + months.join(' ');
    }
    return out;
}

// Filters "kind=code[:text]" and options "name" (ticked), "name=n" (choice) or "Uf=SP".
void setUp(YearlyFollowUpWindow& w, const QStringList& settings)
{
    for (const QString& s : settings) {
        const QString name = s.section('=', 0, 0), value = s.section('=', 1);
        if (name == "Uf")
            w.list("Uf")->setEditText(value);
        else if (name == "PorPedQtd")
            w.choice(name)->setItemIndex(value.toInt());
        else if (w.check(name))
            w.check(name)->setChecked(true);
        else
            w.setFilter(name, value.section(':', 0, 0).toInt(), value.section(':', 1).isEmpty() ? value : value.section(':', 1),
                        name == "collection" ? value : QString());
    }
}

// One press of "IMPRIMIR RELATÓRIO" as a hand makes it, with the preview taken: the pages and
// how many previews.
struct Shown {
    int previews = 0;
    report::PreparedReport pages;
};
Shown print(YearlyFollowUpWindow& w)
{
    Shown s;
    report::PreviewSink old = report::setPreviewSink([&s](const report::PreparedReport& p) {
        ++s.previews;
        s.pages = p;
    });
    kqtest::pressAndRelease(reporttests::frameButton(w, "Executa2"));
    report::setPreviewSink(old);
    return s;
}

// `act` once, at the first turn of the window's loop while its run gathers on the worker.
void whileGathering(YearlyFollowUpWindow& w, std::function<void()> act)
{
    auto* t = new QTimer(&w);
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, &w, [t, &w, act = std::move(act)] {
        if (!w.gathering())
            return;
        t->stop();
        t->deleteLater();
        act();
    });
    t->start();
}

} // namespace

class TestYearlyWindows : public QObject {
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void yearCheck_data();
    void yearCheck();
    void stopDuringRun();
    void optionAndCloseDuringRun();
    void orderList_data();
    void orderList();
    void shownListFilledUnticked_data();
    void shownListFilledUnticked();
    void report();
    void regionSharesRoundedOnce();
    void zeroCellsRed();
    void longNamesWholeOnPaper_data();
    void longNamesWholeOnPaper();
    void emptyItemValuesCountZero();
    void classItemWithoutPiecesLeavesItsOrderOut_data();
    void classItemWithoutPiecesLeavesItsOrderOut();
    void unplacedNamedWithOrWithoutList_data();
    void unplacedNamedWithOrWithoutList();
    void invoicesUnderTheirOrdersFilters_data();
    void invoicesUnderTheirOrdersFilters();
    void engineRefusalSaidInPortuguese_data();
    void engineRefusalSaidInPortuguese();
};

void TestYearlyWindows::rows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("problems");
    const QStringList noProblem;
    const QStringList noCustomer{"PEDIDO 2008 - SEM CÓDIGO DE CLIENTE"};

    // orders of customers without a region, or not found, gather in the row with the empty key
    QTest::newRow("157 regions") << "157" << "2025" << QStringList{}
        << QStringList{"2;SUL;5=300,00/3.5", "10;LESTE;5=200,00/4", "1;NORTE;3=100,00/2.5", ";;1=40,00/2 12=50,00/1"} << noCustomer;
    QTest::newRow("157 region filter, without IPI and ST") << "157" << "2025" << QStringList{"region=1:NORTE", "SemIpiSt"}
        << QStringList{"1;NORTE;3=85,00/2.5"} << noCustomer;
    QTest::newRow("157 state, empty IPI, orders counted") << "157" << "2025" << QStringList{"Uf=SP", "SemIpiSt", "PorPedQtd=1"}
        << QStringList{"2;SUL;5=300,00/1", "1;NORTE;3=85,00/1"} << noCustomer;
    QTest::newRow("157 other year") << "157" << "2023" << QStringList{} << QStringList{} << noProblem;
    // a description shared by two collections takes the first
    QTest::newRow("158 collections") << "158" << "2025" << QStringList{}
        << QStringList{"1;VERAO;1=40,00/2 3=100,00/2.5 5=300,00/3.5", "2;INVERNO;5=200,00/4", ";;12=50,00/1"} << noCustomer;
    QTest::newRow("158 collection text and region") << "158" << "2025" << QStringList{"collection=VERAO", "region=2:SUL"}
        << QStringList{"1;VERAO;5=300,00/3.5"} << noCustomer;
    QTest::newRow("160 sellers") << "160" << "2025" << QStringList{}
        << QStringList{"5;JOAO;1=40,00/2 3=100,00/2.5 5=300,00/3.5", "6;MARIA;5=200,00/4 12=50,00/1"} << noCustomer;
    QTest::newRow("160 active sellers") << "160" << "2025" << QStringList{"CBVen"}
        << QStringList{"5;JOAO;1=40,00/2 3=100,00/2.5 5=300,00/3.5"} << noCustomer;
    // the group's printed key equals customer 1000005's code: two rows all the same
    QTest::newRow("130 groups") << "130" << "2025" << QStringList{"Agr"}
        << QStringList{"1000005;REDE SUL-(GRUPO);3=100,00/2 5=300,00/4", "12;CLIENTE C;5=200,00/4", "1000005;CLIENTE X;12=50,00/1",
                       "99;;1=40,00/2"}
        << noCustomer;
    QTest::newRow("130 groups with a customer") << "130" << "2025" << QStringList{"Agr", "customer=10:CLIENTE A"}
        << QStringList{"1000005;REDE SUL-(GRUPO);3=100,00/2"} << noProblem;
    // the class counts its items' pieces, rounded after each; the value stays the order's
    QTest::newRow("130 class") << "130" << "2025" << QStringList{"company=1:ALFA", "productClass=7:CLASSE 7"}
        << QStringList{"11;CLIENTE B;5=300,00/2", "10;CLIENTE A;3=100,00/2", "99;;1=40,00/0"} << noCustomer;
    // items of every order of the year, the cancelled one too
    QTest::newRow("097 products") << "097" << "2025" << QStringList{}
        << QStringList{"P3;DESCR P3 -P3;5=400,00/5.5", "P1;DESCR P1 -P1;3=60,00/1.5 5=100,00/1", "P2;DESCR P2 -P2;3=40,00/1 7=80,00/2"}
        << noProblem;
    QTest::newRow("097 collection over every year") << "097" << "0" << QStringList{"collection=INVERNO"}
        << QStringList{"P3;DESCR P3 -P3;5=200,00/4", "P4;DESCR P4 -P4;12=77,00/1"} << noProblem;
    QTest::newRow("097 class and state") << "097" << "2025" << QStringList{"productClass=7:CLASSE 7", "Uf=SP"}
        << QStringList{"P3;DESCR P3 -P3;5=200,00/1.5", "P1;DESCR P1 -P1;3=60,00/1.5 5=100,00/1"} << noProblem;
    QTest::newRow("124 by orders") << "124" << "2025" << QStringList{}
        << QStringList{"1;ALFA;1=40,00/2 3=100,00/2.5 5=300,00/3.5", "2;BETA;5=200,00/4 12=50,00/1"} << noCustomer;
    // an order of 2024 invoiced in 2025 counts, one invoiced in 2026 does not, nor a cancelled one
    QTest::newRow("124 by invoices") << "124" << "2025" << QStringList{"PorVaFat", "SemIpiSt"}
        << QStringList{"1;ALFA;1=77,00/1 3=60,00/2.5 6=40,00/2.5"} << noProblem;
    QTest::newRow("124 by invoices, counted, state") << "124" << "2025" << QStringList{"PorVaFat", "PorPedQtd=1", "Uf=SP"}
        << QStringList{"1;ALFA;1=77,00/1 3=60,00/1 6=40,00/1"} << noProblem;
}

void TestYearlyWindows::rows()
{
    QFETCH(QString, window);
    QFETCH(QString, year);
    QFETCH(QStringList, settings);
    TestDb db;
    try { yearlytests::seedYear(db); } catch (const DbError& e) { QFAIL(qPrintable(e.display())); }
    MessageRecorder rec;
    auto w = open(window);
    w->show();
    setUp(*w, settings);
    w->Edit1->setText(year);
    QCOMPARE(print(*w).previews, 1);
    QVERIFY(w->lastResult().has_value());
    QTEST(signature(*w->lastResult()), "expected");
    QTEST(w->lastResult()->problems, "problems");
    // the orders left out are named once, after the report
    QFETCH(QStringList, problems);
    QCOMPARE(rec.texts(), problems.isEmpty() ? QStringList()
                                             : QStringList{YearlyFollowUpWindow::problemsHeading() + '\n' + problems.join('\n')});
    // one read per table, however many orders the year holds
    QVERIFY2(w->lastResult()->statements <= 5, qPrintable(QString::number(w->lastResult()->statements)));
    // the shares of the year add up to 100 where there is something to share
    double shares = 0;
    for (size_t i = 0; i < w->lastResult()->rows.rows.size(); ++i)
        shares += w->lastResult()->rows.value(int(i), "PecTot").toDouble();
    QVERIFY(w->lastResult()->rows.rows.empty() || qAbs(shares - 100) < 1e-9);
    QVERIFY(reporttests::frameButton(*w, "Executa2")->isEnabled());
}

void TestYearlyWindows::yearCheck_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "157" << "" << YearlyFollowUpWindow::invalidYearMessage();
    QTest::newRow("letters") << "158" << "20a" << YearlyFollowUpWindow::invalidYearMessage();
    QTest::newRow("no date") << "160" << "123456" << YearlyFollowUpWindow::invalidDateMessage();
    QTest::newRow("products, empty") << "097" << "" << YearlyFollowUpWindow::invalidDateMessage();
    // a year of one or two digits is completed as a short date is: "0" runs the year 2000
    QTest::newRow("zero") << "124" << "0" << QString();
}

void TestYearlyWindows::yearCheck()
{
    QFETCH(QString, window);
    QFETCH(QString, year);
    QFETCH(QString, message);
    TestDb db;
    yearlytests::seedYear(db);
    MessageRecorder rec;
    auto w = open(window);
    w->show();
    w->Edit1->setText(year);
    const int previews = print(*w).previews;
    if (message.isEmpty()) {
        QCOMPARE(previews, 1);
        QVERIFY(w->lastResult()->rows.rows.empty());
        QCOMPARE(reporttests::part<QLineEdit>(*w, "DatPedIni")->text(), QStringLiteral("01/01/0"));
        return;
    }
    QCOMPARE(rec.texts(), QStringList{message});
    QCOMPARE(previews, 0);
    QVERIFY(!w->lastResult().has_value());
    QVERIFY(reporttests::frameButton(*w, "Executa2")->isEnabled());
}

void TestYearlyWindows::stopDuringRun()
{
    TestDb db;
    yearlytests::seedYear(db);
    MessageRecorder rec;
    TRepForDet157 w;
    w.show();
    w.Edit1->setText("2025");
    // a stop asked before the run is not this run's
    kqtest::pressAndRelease(reporttests::frameButton(w, "SpeedButton2"));
    whileGathering(w, [&w] { kqtest::pressAndRelease(reporttests::frameButton(w, "SpeedButton2")); });
    QCOMPARE(print(w).previews, 0);
    QCOMPARE(rec.texts(), QStringList{YearlyFollowUpWindow::cancelledMessage()});
    QVERIFY(!w.lastResult().has_value());
    QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
    QCOMPARE(reporttests::frameButton(w, "Executa2")->text(), QStringLiteral("IMPRIMIR RELATÓRIO"));
    QVERIFY(w.Onde->text().isEmpty());
    // the next run reads everything
    rec.clear();
    QCOMPARE(print(w).previews, 1);
    QCOMPARE(w.lastResult()->rows.rows.size(), size_t(4));
}

void TestYearlyWindows::optionAndCloseDuringRun()
{
    TestDb db;
    yearlytests::seedYear(db);
    MessageRecorder rec;
    TRepForDet124 w;
    w.show();
    w.Edit1->setText("2025");
    bool closed = true;
    whileGathering(w, [&] {
        w.check("SemIpiSt")->setChecked(true);
        w.check("PorVaFat")->setChecked(true);
        closed = w.close();
    });
    QCOMPARE(print(w).previews, 1);
    QVERIFY(!closed);
    QVERIFY(w.isVisible());
    // the run kept the basis it started with: order values with IPI and ST
    QCOMPARE(signature(*w.lastResult()).value(0), QStringLiteral("1;ALFA;1=40,00/2 3=100,00/2.5 5=300,00/3.5"));
    QVERIFY(w.close());
}

void TestYearlyWindows::orderList_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("lines");
    // every order past the header tests, also those the state test drops later
    QTest::newRow("157") << "157" << QStringList{"Ver", "Uf=PR"} << QStringList{"2007", "2001", "2002", "2003", "2004"};
    QTest::newRow("124 orders") << "124" << QStringList{"Ver", "Uf=SP"} << QStringList{"2001;3;100", "2002;5;300"};
    QTest::newRow("124 invoices") << "124" << QStringList{"Ver", "PorVaFat"}
        << QStringList{"2006;1;N3;10/01/2025;77", "2001;3;N1;20/03/2025;60", "2001;6;N2;01/06/2025;40"};
}

void TestYearlyWindows::orderList()
{
    QFETCH(QString, window);
    QFETCH(QStringList, settings);
    TestDb db;
    yearlytests::seedYear(db);
    MessageRecorder rec;
    auto w = open(window);
    w->show();
    setUp(*w, settings);
    w->Edit1->setText("2025");
    print(*w);
    QTEST(w->Memo1->toPlainText().split('\n'), "lines");
    QVERIFY(w->Memo1->isVisible());
}

// Once shown, the list stays in view and a later run with "Ver" unticked fills it with its own
// orders.
void TestYearlyWindows::shownListFilledUnticked_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("157") << "157" << QStringList{"company=2:BETA"} << QStringList{"2003", "2004"};
    QTest::newRow("130") << "130" << QStringList{"company=2:BETA"} << QStringList{"2003", "2004"};
    QTest::newRow("124 orders") << "124" << QStringList{"company=2:BETA"} << QStringList{"2003;5;200", "2004;12;50"};
    QTest::newRow("124 invoices") << "124" << QStringList{"PorVaFat", "seller=5:JOAO"}
        << QStringList{"2006;1;N3;10/01/2025;77", "2001;3;N1;20/03/2025;60", "2001;6;N2;01/06/2025;40"};
}

void TestYearlyWindows::shownListFilledUnticked()
{
    QFETCH(QString, window);
    QFETCH(QStringList, settings);
    TestDb db;
    yearlytests::seedYear(db);
    MessageRecorder rec;
    auto w = open(window);
    w->show();
    w->Edit1->setText("2024");
    setUp(*w, {"Ver"});
    print(*w);
    QVERIFY(w->Memo1->isVisible());
    w->check("Ver")->setChecked(false);
    setUp(*w, settings);
    w->Edit1->setText("2025");
    print(*w);
    QVERIFY(w->Memo1->isVisible());
    QTEST(w->Memo1->toPlainText().split('\n'), "lines");
}

// Two regions of 468,00 and 15.587,00: the north's share of the year is 2,91498 %, printed
// 2,91 (rounded once, never to 2,9150 and then 2,92), the south's 97,09: the column adds to 100,00.
void TestYearlyWindows::regionSharesRoundedOnce()
{
    TestDb db;
    yearlytests::seedYear(db);
    db.exec(DbId::Main, QStringLiteral("delete from IMPPED"));
    db.exec(DbId::Main, QStringLiteral("delete from CAPPED"));
    db.exec(DbId::Trans, QStringLiteral("delete from NFPED"));
    for (const auto& [pedido, cli, valor] : {std::tuple{3001, 10, 468}, std::tuple{3002, 11, 15587}})
        db.exec(DbId::Main,
                QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO,"
                               " TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, COLECAO) values (:p, 1, :c, 5, '2025-04-10', :v, 0, 0, 1, 0, 'VERAO')"),
                {{":p", pedido}, {":c", cli}, {":v", valor}});
    MessageRecorder rec;
    TRepForDet157 w;
    w.show();
    w.Edit1->setText("2025");
    const report::PreparedReport pages = print(w).pages;
    QVERIFY2(reporttest::item(pages, "2,91") && reporttest::item(pages, "97,09"), qPrintable(QString::fromUtf8(pages.toCsv())));
    QVERIFY(!reporttest::item(pages, "2,92"));
}

void TestYearlyWindows::report()
{
    TestDb db;
    yearlytests::seedYear(db);
    MessageRecorder rec;
    struct Case {
        QString window;
        QStringList settings;
        QStringList present;
    };
    const QList<Case> cases{
        {"157", {"region=2:SUL"}, {"Vendas anual das regiões", "01/01/2025 A 31/12/2025", "SUL", "SEM FILTRO", "Qtd.pcs.", "Valot total:"}},
        {"158", {"PorPedQtd=1"}, {"Vendas anual das coleção", "Qtd.ped.", "Totais de peças:"}},
        {"160", {"Uf=SP"}, {"Vendas anual por vendedor", "SP"}},
        {"130", {"collection=VERAO"}, {"Vendas anual dos clientes", "VERAO", "Totais de valores.:"}},
        {"124", {"PorVaFat"}, {"Vendas anual das representadas", "Valor do faturamento", "Perc.", "Tatais Val.Ped.:"}},
        {"097", {}, {"Vendas anual dos produtos", "Porduto"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        auto w = open(c.window);
        w->show();
        setUp(*w, c.settings);
        w->Edit1->setText("2025");
        const report::PreparedReport pages = print(*w).pages;
        const QString pdf = dir.filePath(c.window + ".pdf");
        pages.writePdf(pdf, c.window != "097");
        const QString out = kqtest::pdfText(pdf);
        QVERIFY2(!out.isEmpty(), qPrintable(c.window));
        for (const QString& p : c.present)
            QVERIFY2(out.contains(p), qPrintable(c.window + ": " + p + "\n" + out));
        for (const char* month : {"Jan.", "Fev.", "Mar.", "Abr.", "Mai.", "Jun.", "Jul.", "Ago.", "Set.", "Out.", "Nov.", "Dez."})
            QVERIFY2(out.contains(QLatin1String(month)), qPrintable(c.window + ": " + month));
    }
    // sums print under months without any sale
    auto w = open("157");
    w->show();
    w->Edit1->setText("2025");
    const report::PreparedReport pages = print(*w).pages;
    QVERIFY(reporttest::item(pages, "0,00"));
    QVERIFY(reporttest::item(pages, "690,00"));
}

// An item without quantity or price adds nothing, and the months, the rows and the totals after
// it are summed as usual.
void TestYearlyWindows::emptyItemValuesCountZero()
{
    TestDb db;
    try {
        yearlytests::seedYear(db);
        db.exec(DbId::Main, QStringLiteral("update IMPPED set QTDTOTAL = null, PRECOTOTAL = null where PEDIDO = 2002 and ITEM = 1"));
        db.exec(DbId::Main, QStringLiteral("update IMPPED set PRECOTOTAL = null where PEDIDO = 2001 and ITEM = 2"));
    } catch (const DbError& e) {
        QFAIL(qPrintable(e.display()));
    }
    MessageRecorder rec;
    auto w = open("097");
    w->show();
    w->Edit1->setText(QStringLiteral("2025"));
    QCOMPARE(print(*w).previews, 1);
    QVERIFY(w->lastResult().has_value());
    QCOMPARE(signature(*w->lastResult()),
             (QStringList{"P3;DESCR P3 -P3;5=400,00/5.5", "P2;DESCR P2 -P2;3=0,00/1 7=80,00/2", "P1;DESCR P1 -P1;3=60,00/1.5"}));
    const auto& rows = w->lastResult()->rows;
    Money total;
    for (size_t i = 0; i < rows.rows.size(); ++i)
        total = total + rows.value(int(i), "ValTot").value<Money>();
    QCOMPARE(total.toString(2, false), QStringLiteral("540,00"));
}

// 130 by class: an item of the class without pieces leaves its whole order out. Beside the
// fixture, order 2012 of customer B in May (70,00) with such an item, and customer A's only order
// 2001 given one.
void TestYearlyWindows::classItemWithoutPiecesLeavesItsOrderOut_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("expected");
    const QStringList cls{"company=1:ALFA", "productClass=7:CLASSE 7"};
    QTest::newRow("pieces") << cls << QStringList{"11;CLIENTE B;5=300,00/2", "99;;1=40,00/0"};
    QTest::newRow("orders") << cls + QStringList{"PorPedQtd=1"} << QStringList{"11;CLIENTE B;5=300,00/1", "99;;1=40,00/1"};
    QTest::newRow("groups") << cls + QStringList{"Agr"} << QStringList{"1000005;REDE SUL-(GRUPO);5=300,00/2", "99;;1=40,00/0"};
    QTest::newRow("state") << cls + QStringList{"Uf=SP"} << QStringList{"11;CLIENTE B;5=300,00/2"};
    // without the class the orders count as they stand
    QTest::newRow("no class") << QStringList{"company=1:ALFA"}
        << QStringList{"11;CLIENTE B;5=370,00/6", "10;CLIENTE A;3=100,00/2", "99;;1=40,00/2"};
}

void TestYearlyWindows::classItemWithoutPiecesLeavesItsOrderOut()
{
    QFETCH(QStringList, settings);
    TestDb db;
    yearlytests::seedYear(db);
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                       " VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, BORDERO, COLECAO)"
                                       " values (2012, 1, 11, 5, '2025-05-15', 70, 0, 0, 2, 0, 'VERAO')"));
    db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO,"
                                       " DESCRICAO, QTDTOTAL, PRECOTOTAL) values (2012, 1, 7, 1, '.', 1, 1, 'P1', 'DESCR P1', null, 70)"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set QTDTOTAL = null where PEDIDO = 2001 and ITEM = 1"));
    MessageRecorder rec;
    auto w = open("130");
    w->show();
    setUp(*w, settings);
    w->Edit1->setText("2025");
    QCOMPARE(print(*w).previews, 1);
    QTEST(signature(*w->lastResult()), "expected");
}

void TestYearlyWindows::zeroCellsRed()
{
    TestDb db;
    yearlytests::seedYear(db);
    MessageRecorder rec;
    TRepForDet097 w;
    w.show();
    w.Edit1->setText("2025");
    const report::PreparedReport pages = print(w).pages;
    // P3 sold in May only: its January value is red, its May value and year total (400,00) black,
    // and so is May's share (100,00, as P1's May value); a month without pieces prints its share red
    int reds = 0, blacks = 0, mays = 0;
    for (const auto& item : pages.pages[0].items)
        if (const auto* t = std::get_if<report::TextItem>(&item)) {
            if (t->text == "400,00" || t->text == "100,00") {
                QVERIFY2(t->color == QColor(Qt::black), qPrintable(t->text));
                ++mays;
            }
            if (t->text == "0,00")
                ++(t->color == QColor(Qt::red) ? reds : blacks);
        }
    QCOMPARE(mays, 4);
    QVERIFY(reds > 0);
    QCOMPARE(blacks, 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("097.pdf");
    pages.writePdf(pdf, false);
    const reporttest::Run png = reporttest::run("pdftoppm", {"-png", "-r", "150", "-f", "1", "-l", "1", pdf, dir.filePath("p")});
    QVERIFY(png.started && png.exitCode == 0);
    QImage img(dir.filePath("p-1.png"));
    QVERIFY(!img.isNull());
    bool red = false;
    for (int y = 0; y < img.height() && !red; ++y)
        for (int x = 0; x < img.width() && !red; ++x) {
            const QColor c = img.pixelColor(x, y);
            red = c.red() > 180 && c.green() < 110 && c.blue() < 110;
        }
    QVERIFY(red);
}

// Keys at their longest: 130's customers of 40, 59, 78 and 80 characters (the length of
// CLIENTE.NOME), 097's product with a description of 111 (its key, description and code, up to
// 120): each printed whole in the key column, on lines its block holds, every word on the page
// inside the column.
void TestYearlyWindows::longNamesWholeOnPaper_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<double>("columnRight"); // mm from the page's margin
    const QStringList customers{"CONFECCOES E MALHARIA BOA ESPERANCA LTDA", "COMERCIAL DE ROUPAS E ACESSORIOS DO VALE DO PARAIBA LTDA ME",
                                "DISTRIBUIDORA DE CALCADOS BOLSAS CINTOS E ARTIGOS DE COURO E CONFECCOES DO SUL",
                                "COMERCIO ATACADISTA DE CONFECCOES MALHAS TECIDOS E AVIAMENTO SAO JOSE DOS CAMPOS"};
    QTest::newRow("130") << "130" << "update CLIENTE set NOME = :n where CODIGO = :c" << QStringList{"10", "11", "12", "1000005"}
                         << customers << customers << 2.0 + 31;
    const QString product = "CAMISETA MANGA LONGA EM MALHA DE ALGODAO PENTEADO COM ELASTANO GOLA CARECA ESTAMPA FRONTAL E BORDADO NAS COSTAS";
    QTest::newRow("097") << "097" << "update IMPPED set DESCRICAO = :n where PRODUTO = :c" << QStringList{"P3"} << QStringList{product}
                         << QStringList{product + " -P3"} << 1.0 + 23;
}

void TestYearlyWindows::longNamesWholeOnPaper()
{
    QFETCH(QString, window);
    QFETCH(QString, update);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, names);
    QFETCH(QStringList, printed);
    QFETCH(double, columnRight);
    TestDb db;
    yearlytests::seedYear(db);
    for (qsizetype i = 0; i < keys.size(); ++i)
        db.exec(DbId::Main, update, {{":n", names.at(i)}, {":c", keys.at(i)}});
    MessageRecorder rec;
    const std::unique_ptr<YearlyFollowUpWindow> w = open(window);
    w->show();
    w->Edit1->setText("2025");
    const report::PreparedReport pages = print(*w).pages;
    const double right = report::mm(10 + columnRight);
    for (const QString& name : printed) {
        const report::TextItem* t = reporttest::item(pages, name);
        QVERIFY2(t, qPrintable(name));
        QCOMPARE(t->lines.join(u' ').simplified(), name);
        QVERIFY2(t->lines.size() * t->lineHeight + 2 * t->padY <= t->box.height() + 0.01, qPrintable(name));
        QVERIFY2(!t->clip, qPrintable(name));
        QVERIFY(t->box.right() <= right + 0.01);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath("anual.pdf");
    pages.writePdf(pdf, false);
    const QList<kqtest::PdfWord> words = kqtest::pdfWords(pdf);
    QVERIFY2(!words.isEmpty(), "pdftotext is missing or failed");
    for (const QString& name : printed)
        for (const QString& word : name.split(u' ')) {
            bool inColumn = false;
            for (const kqtest::PdfWord& pw : words)
                inColumn = inColumn || (pw.text == word && pw.box.right() <= (10 + columnRight) * 72 / 25.4 + 0.5);
            QVERIFY2(inColumn, qPrintable(name + QStringLiteral(": ") + word));
        }
}

// 124 with an order of no company code and an invoice of no value (a file whose NFPED allows
// it): the same figures and the same names with "Ver" ticked or not; neither counts.
void TestYearlyWindows::unplacedNamedWithOrWithoutList_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("problems");
    const QStringList byOrders{"1;ALFA;1=40,00/2 3=100,00/2.5 5=300,00/3.5", "2;BETA;5=200,00/4 12=50,00/1"};
    const QStringList orderProblems{"PEDIDO 2008 - SEM CÓDIGO DE CLIENTE", "PEDIDO 2009 - SEM CÓDIGO DE REPRESENTADA"};
    // order 2001 (2,5 pieces): N1 60 and N6 without value in March, N2 40 in June
    const QStringList byInvoices{"1;ALFA;1=77,00/1 3=60,00/2.5 6=40,00/2.5"};
    const QStringList invoiceProblems{"PEDIDO 2001 - NOTA SEM VALOR"};
    QTest::newRow("pedidos") << QStringList{} << byOrders << orderProblems;
    QTest::newRow("pedidos, Ver") << QStringList{"Ver"} << byOrders << orderProblems;
    QTest::newRow("notas") << QStringList{"PorVaFat"} << byInvoices << invoiceProblems;
    QTest::newRow("notas, Ver") << QStringList{"PorVaFat", "Ver"} << byInvoices << invoiceProblems;
    QTest::newRow("notas contadas") << QStringList{"PorVaFat", "PorPedQtd=1"} << QStringList{"1;ALFA;1=77,00/1 3=60,00/1 6=40,00/1"}
                                    << invoiceProblems;
    QTest::newRow("notas contadas, Ver") << QStringList{"PorVaFat", "PorPedQtd=1", "Ver"}
                                         << QStringList{"1;ALFA;1=77,00/1 3=60,00/1 6=40,00/1"} << invoiceProblems;
}

void TestYearlyWindows::unplacedNamedWithOrWithoutList()
{
    QFETCH(QStringList, settings);
    TestDb db;
    yearlytests::seedYear(db);
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO, QTDTOTAL,"
                                       " BORDERO, COLECAO) values (2009, 10, 5, '2025-04-01', 25, 3, 0, 'VERAO')"));
    db.exec(DbId::Trans, QStringLiteral("alter table NFPED alter VALOR drop not null"));
    db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, DATAFATURAMENTO, COMISSAODIGITADA,"
                                        " CODCLI) values (1, 'N6', 2001, null, '2025-03-25', '2025-03-25', 0, 10)"));
    MessageRecorder rec;
    auto w = open("124");
    w->show();
    setUp(*w, settings);
    w->Edit1->setText("2025");
    QCOMPARE(print(*w).previews, 1);
    QTEST(signature(*w->lastResult()), "expected");
    QStringList named = w->lastResult()->problems;
    named.sort();
    QTEST(named, "problems");
    double shares = 0;
    for (size_t i = 0; i < w->lastResult()->rows.rows.size(); ++i)
        shares += w->lastResult()->rows.value(int(i), "PecTot").toDouble();
    QVERIFY(qAbs(shares - 100) < 1e-9);
}

// 124 by invoices: each filter is the invoice's order's, whatever company the invoice names. Beside
// the fixture, order 2011 of BETA (customer 12, PR, region 10; seller 6; collection "VERAO" with a
// trailing space) invoiced under company 1, and an invoice of an order that does not exist.
void TestYearlyWindows::invoicesUnderTheirOrdersFilters_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("problems");
    const QString alfa = "1;ALFA;1=77,00/1 3=60,00/2.5 6=40,00/2.5", beta = "2;BETA;4=25,00/4";
    const QStringList notFound{"PEDIDO 2999 - PEDIDO NÃO ENCONTRADO"};
    QTest::newRow("no filter") << QStringList{} << QStringList{alfa, beta} << notFound;
    // a header filter leaves the invoice of no order out without a word
    QTest::newRow("company") << QStringList{"company=2:BETA"} << QStringList{beta} << QStringList{};
    QTest::newRow("seller") << QStringList{"seller=5:JOAO"} << QStringList{alfa} << QStringList{};
    QTest::newRow("customer") << QStringList{"customer=12:CLIENTE C"} << QStringList{beta} << QStringList{};
    // the collection compared as the engine compares texts
    QTest::newRow("collection") << QStringList{"collection=VERAO"}
                                << QStringList{"1;ALFA;3=60,00/2.5 6=40,00/2.5", beta} << QStringList{};
    // a region or a state names it: its customer cannot be looked up
    QTest::newRow("region") << QStringList{"region=10:LESTE"} << QStringList{beta} << notFound;
    QTest::newRow("state") << QStringList{"Uf=PR"} << QStringList{beta} << notFound;
    QTest::newRow("other state") << QStringList{"Uf=RS"} << QStringList{} << notFound;
    QTest::newRow("company and region") << QStringList{"company=1:ALFA", "region=10:LESTE"} << QStringList{} << notFound;
}

void TestYearlyWindows::invoicesUnderTheirOrdersFilters()
{
    QFETCH(QStringList, settings);
    TestDb db;
    yearlytests::seedYear(db);
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO,"
                                       " VALORPEDIDO, QTDTOTAL, BORDERO, COLECAO) values (2011, 2, 12, 6, '2025-04-01', 30, 4, null,"
                                       " 'VERAO ')"));
    for (const char* s : {"insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, DATAFATURAMENTO, COMISSAODIGITADA, CODCLI)"
                          " values (1, 'N7', 2011, 25, '2025-04-10', '2025-04-10', 0, 10)",
                          "insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, DATAFATURAMENTO, COMISSAODIGITADA, CODCLI)"
                          " values (1, 'N8', 2999, 5, '2025-02-02', '2025-02-02', 0, 10)"})
        db.exec(DbId::Trans, QString::fromLatin1(s));
    MessageRecorder rec;
    auto w = open("124");
    w->show();
    setUp(*w, QStringList{"PorVaFat"} + settings);
    w->Edit1->setText("2025");
    QCOMPARE(print(*w).previews, 1);
    QTEST(signature(*w->lastResult()), "expected");
    QTEST(w->lastResult()->problems, "problems");
}

void TestYearlyWindows::engineRefusalSaidInPortuguese_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("words");
    QTest::newRow("157 regions") << "157" << "alter table REGIAO alter DESCRICAO to DESCRICAO_VELHA" << "DESCRICAO";
    QTest::newRow("160 sellers") << "160" << "alter table VENDEDOR alter ATIVADO to ATIVADO_VELHO" << "ATIVADO";
    QTest::newRow("124 companies") << "124" << "alter table REPRES alter NOME to NOME_VELHO" << "NOME";
}

// A registry the year reads names a column otherwise in an older database: the clerk reads the
// Portuguese sentence alone, the engine's words go to the log, nothing is printed and the
// window can run again.
void TestYearlyWindows::engineRefusalSaidInPortuguese()
{
    QFETCH(QString, window);
    QFETCH(QString, change);
    QFETCH(QString, words);
    TestDb db;
    yearlytests::seedYear(db);
    db.exec(DbId::Trans, change);
    MessageRecorder rec;
    auto w = open(window);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const auto press = [](QWidget* b) { kqtest::pressAndRelease(b); };
    press(w->Edit1);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->Edit1));
    QTest::keyClick(w->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->Edit1, QStringLiteral("2025"));
    kqtest::LogCapture log;
    int previews = 0;
    report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
    press(reporttests::frameButton(*w, "Executa2"));
    report::setPreviewSink(old);
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, log, 1);
    QCOMPARE(previews, 0);
    QVERIFY(!w->lastResult().has_value());
    QVERIFY(reporttests::frameButton(*w, "Executa2")->isEnabled());
    QVERIFY(!w->Onde || w->Onde->text().isEmpty());
}

KQ_REGISTER_TEST(TestYearlyWindows, "test_yearly_windows");
#include "test_yearly_windows.moc"
