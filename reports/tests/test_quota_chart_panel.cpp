// The main window's quota tab: one company's year and every company's month charted against
// their quotas, read from the series; titles, shortfalls, the month's total, bar labels.
#include "quota_fixture.h"

#include "reports/quotas/bar_chart.h"
#include "reports/quotas/quota_chart_panel.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QChartView>
#include <QTabWidget>
#include <QImage>
#include <QPdfWriter>
#include <QVBoxLayout>
#include <QtTest>

using namespace commissiontest;
using namespace quotatest;
using namespace reports::quotas;

namespace {

// March 2024: ACME (2) sells 1 200 against a quota of 1 000 (and 12 pieces against 10), BETA
// (3) 200 against 500; a second ACME row of another collection, a row of a company not in
// REPRES and one of company 0; a cancelled BETA order of 100.
void seedQuotaTab(TestDb& db)
{
    company(db, 2, QStringLiteral("ACME"));
    company(db, 3, QStringLiteral("BETA"));
    companyQuota(db, 1, 2, {2024, 1, 1}, {2024, 1, 31}, 10, 1000);
    companyQuota(db, 2, 2, {2024, 2, 1}, {2024, 2, 29}, 10, 1000);
    companyQuota(db, 3, 2, {2024, 3, 1}, {2024, 3, 31}, 10, 1000);
    companyQuota(db, 4, 3, {2024, 3, 1}, {2024, 3, 31}, 10, 500);
    companyQuota(db, 5, 2, {2024, 3, 1}, {2024, 3, 31}, 10, 9000, QStringLiteral("INVERNO"));
    companyQuota(db, 6, 99, {2024, 3, 1}, {2024, 3, 31}, 10, 100);
    companyQuota(db, 7, 0, {2024, 3, 1}, {2024, 3, 31}, 10, 100);
    struct O {
        int pedido, company, bordero;
        double qtd, value;
    };
    for (const O& o : {O{1, 2, 2, 12, 1200}, O{2, 3, 0, 2, 200}, O{3, 3, 3, 1, 100}}) {
        order(db, {.pedido = o.pedido, .date = {2024, 3, 10}, .company = o.company, .valor = o.value, .bordero = o.bordero});
        orderExtras(db, o.pedido, QString(), o.qtd);
        item(db, {.pedido = o.pedido, .company = o.company, .qtd = o.qtd, .preco = o.value});
    }
}

QStringList bars(const BarChart& c)
{
    QStringList out;
    const QStringList labels = c.labels();
    const QList<double> values = c.values();
    for (int i = 0; i < values.size() && i < labels.size(); ++i)
        out << labels.at(i) + u'=' + QString::number(values.at(i));
    return out;
}

// The colour under a point of the chart as shown: saturated where a bar or its depth is drawn,
// grey or white on the background and its grid.
bool colouredAt(const BarChart& c, const QPointF& inChart)
{
    const QImage shown = c.view()->grab().toImage();
    const QPoint at = c.view()->mapFromScene(c.chart()->mapToScene(inChart));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (QColor(shown.pixel(at + QPoint(dx, dy))).hsvSaturation() > 80)
                return true;
    return false;
}

// Stands in for the collection look-up: lists the collections of the company it is given and
// leaves the first current.
class CollectionLookup : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant CodRep MEMBER codRep)
public:
    QVariant codRep;
    static inline QVariant given;
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        given = codRep;
        DMTab->Q(QStringLiteral("QLin"))
            .open(QStringLiteral("select * from LINHA where REPRESENTADA = :Rep"), {{QStringLiteral(":Rep"), codRep}});
        QMetaObject::invokeMethod(this, [this] { accept(); }, Qt::QueuedConnection);
    }
};

} // namespace

class TestQuotaChartPanel : public QObject {
    Q_OBJECT
private slots:
    void companyYear()
    {
        TestDb db;
        seedQuotaTab(db);
        MessageRecorder rec;
        QuotaChartPanel p;
        p.setToday({2024, 3, 20});
        p.show();
        p.CodigoRep->setText(QStringLiteral("2"));
        p.TA->setChecked(true);
        p.SpeedButton27Click();
        QVERIFY(p.Tela2->isVisible());
        QVERIFY(p.DBChart1->isVisible() && !p.DBChart2->isVisible());
        QCOMPARE(p.DBChart1->title(), QStringLiteral("DESEMPENHO MENSAL DAS COTAS POR REPRESENTANTE"));
        // one bar a month, from its first row
        QCOMPARE(bars(*p.DBChart1), (QStringList{"JAN.=0", "FEV.=0", "MAR.=120"}));
        QCOMPARE(bars(*p.DBChart2), (QStringList{"JAN.=0", "FEV.=0", "MAR.=120"}));
        QVERIFY(colouredPerBar(*p.DBChart1) && colouredPerBar(*p.DBChart2));
        QCOMPARE(p.DBChart1->series()->barWidth(), 0.2);
        QCOMPARE(legendLines(*p.DBChart1), QStringList{});
        // sold above the quota: nothing missing, never below 0
        QCOMPARE(p.FaltaMesAtual->text(), QStringLiteral("Falta Mes atual  R$ 0,00"));
        // every order of the month, the cancelled one too
        QCOMPARE(p.TotAno->text(), QStringLiteral("Total vl. no mês do representante: R$ 1.500,00"));
        QCOMPARE(p.NomRep->text(), QStringLiteral("ACME"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PERVALOR from COTREA where ID = 3")).toDouble(), 120.0);

        p.CodigoRep->setText(QStringLiteral("3"));
        p.PorQtd->setChecked(true);
        p.SpeedButton27Click();
        QVERIFY(p.DBChart2->isVisible() && !p.DBChart1->isVisible());
        QCOMPARE(p.DBChart2->title(), QStringLiteral("DESEMPENHO MENSAL DAS COTAS QTD. POR REPRESENTANTE"));
        QCOMPARE(bars(*p.DBChart2), QStringList{"MAR.=20"});
        QCOMPARE(p.FaltaMesAtual->text(), QStringLiteral("Falta Mes atual  8"));
        QCOMPARE(p.TotAno->text(), QStringLiteral("Total qtd. no mês do representante: 15"));
        QVERIFY(rec.texts().isEmpty());
    }

    void allCompaniesMonth()
    {
        TestDb db;
        seedQuotaTab(db);
        MessageRecorder rec;
        QuotaChartPanel p;
        p.setToday({2024, 3, 20});
        p.show();
        p.CodigoRep->setText(QStringLiteral("2"));
        p.SpeedButton26Click();
        QVERIFY(p.CodigoRep->text().isEmpty());
        QCOMPARE(p.DBChart1->title(), QStringLiteral("DESEMPENHO NO MÊS CORRENTE DAS COTAS POR REPRESENTADA"));
        // a bar per company from its first row, a company not registered "B.O", company 0 none
        QCOMPARE(bars(*p.DBChart1), (QStringList{"ACM=120", "BET=40", "B.O=0"}));
        QVERIFY(colouredPerBar(*p.DBChart1));
        QVERIFY(p.FaltaMesAtual->text().isEmpty());
        // the company field left empty
        p.SpeedButton27Click();
        QCOMPARE(rec.texts().value(0), QStringLiteral("VOCÊ DEVE ECOLHER A REPRESENTADA!!"));
    }

    // Three companies, two of whose names begin alike: three bars, each with its own figure under
    // its own label, on the screen and on paper.
    void companiesSharingAPrefix()
    {
        TestDb db;
        company(db, 2, QStringLiteral("FABRICA BETA"));
        company(db, 3, QStringLiteral("FABRICA GAMA"));
        company(db, 4, QStringLiteral("OMEGA TEXTIL"));
        const double sold[] = {600, 250, 400};
        for (int k = 0; k < 3; ++k) {
            companyQuota(db, k + 1, k + 2, {2024, 3, 1}, {2024, 3, 31}, 10, 1000);
            order(db, {.pedido = k + 1, .date = {2024, 3, 10}, .company = k + 2, .valor = sold[k]});
            orderExtras(db, k + 1, QString(), 1);
            item(db, {.pedido = k + 1, .company = k + 2, .qtd = 1, .preco = sold[k]});
        }
        MessageRecorder rec;
        QuotaChartPanel p;
        p.setToday({2024, 3, 20});
        p.resize(1200, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.SpeedButton26Click();
        QCOMPARE(bars(*p.DBChart1), (QStringList{"FAB=60", "FAB=25", "OME=40"}));
        // a category per bar, so none is merged with another
        auto* x = qobject_cast<QBarCategoryAxis*>(p.DBChart1->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(x);
        QCOMPARE(x->count(), 3);
        const QString pdf = db.root() + QStringLiteral("/cotas.pdf");
        {
            QPdfWriter out(pdf);
            ChartPrint::draw(*p.DBChart1, out);
        }
        const QString text = pdfText(pdf);
        QCOMPARE(text.count(QStringLiteral("FAB")), 2);
        QCOMPARE(text.count(QStringLiteral("OME")), 1);
        QVERIFY(rec.texts().isEmpty());
    }

    // "EM 3D" ticked draws each bar with depth: its top face stands above the bar's front, and
    // unticked nothing is drawn there.
    void depthWhenShaded()
    {
        TestDb db;
        seedQuotaTab(db);
        MessageRecorder rec;
        QuotaChartPanel p;
        p.setToday({2024, 3, 20});
        p.resize(1200, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.CodigoRep->setText(QStringLiteral("2"));
        p.SpeedButton27Click();
        BarChart& c = *p.DBChart1;
        QVERIFY(c.box()->isChecked());
        // March's bar, 120 %: just above the middle of its top
        const QPointF top = c.chart()->mapToPosition(QPointF(2, 120), c.series());
        const QPointF above = top - QPointF(0, 3);
        QVERIFY(colouredAt(c, top + QPointF(0, 3)));
        QVERIFY(colouredAt(c, above));
        c.box()->setChecked(false);
        QVERIFY(!colouredAt(c, above));
        QVERIFY(colouredAt(c, top + QPointF(0, 3)));
        c.box()->setChecked(true);
        QVERIFY(colouredAt(c, above));
    }

    // The collection look-up is given the typed company as a number, and its choice is taken.
    void collectionOfTheCompany()
    {
        TestDb db;
        seedQuotaTab(db);
        db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (1, 3, 'INVERNO')"));
        db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (2, 2, 'VERAO')"));
        MessageRecorder rec;
        windowRegistry().registerWindow<CollectionLookup>(QStringLiteral("TRepForDet029"));
        QuotaChartPanel p;
        p.show();
        p.CodigoRep->setText(QStringLiteral("2"));
        p.SpeedButton25Click();
        QCOMPARE(CollectionLookup::given.typeId(), QMetaType::Int);
        QCOMPARE(CollectionLookup::given.toInt(), 2);
        QCOMPARE(p.Colecao->text(), QStringLiteral("VERAO"));
    }

    void unknownCompanyStillCharts()
    {
        TestDb db;
        seedQuotaTab(db);
        MessageRecorder rec;
        QuotaChartPanel p;
        p.setToday({2024, 3, 20});
        p.show();
        p.CodigoRep->setText(QStringLiteral("77"));
        p.SpeedButton27Click();
        QCOMPARE(rec.texts().value(0), QStringLiteral("Registro Inexiste!"));
        QVERIFY(p.Tela2->isVisible());
        QCOMPARE(bars(*p.DBChart1), QStringList{});
        QCOMPARE(p.FaltaMesAtual->text(), QStringLiteral("Falta Mes atual  R$ 0,00"));
    }

    // A company name that cannot be read is said as the engine's failure, never as a company
    // that does not exist.
    void companyNameUnreadSaid()
    {
        TestDb db;
        seedQuotaTab(db);
        db.exec(DbId::Trans, QStringLiteral("alter table REPRES alter column NOME to NOME_ANTIGO"));
        MessageRecorder rec;
        QuotaChartPanel p;
        p.show();
        kqtest::LogCapture log;
        p.CodigoRep->setText(QStringLiteral("2"));
        p.CodigoRepExit();
        QVERIFY(!rec.texts().contains(QStringLiteral("Registro Inexiste!")));
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("NOME"), log);
    }

    // The tab's Esc keys: the company field one tab back and unchecked, the collection field
    // back to the company, a chart to the company field or, when it cannot take the focus, to
    // the options tab.
    void escapeKeys()
    {
        TestDb db;
        seedQuotaTab(db);
        MessageRecorder rec;
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("Clientes  (F2 - cadastro)"));
        tabs.addTab(new QWidget, QStringLiteral("Opções"));
        auto* page = new QWidget;
        auto* p = new QuotaChartPanel(page);
        (new QVBoxLayout(page))->addWidget(p);
        tabs.addTab(page, QStringLiteral("Desemp.  cotas"));
        tabs.resize(1200, 700);
        tabs.setCurrentIndex(2);
        tabs.show();
        tabs.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tabs));

        p->CodigoRep->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), p->CodigoRep);
        QCOMPARE(p->Key2, 0);
        // a code no company has, left with Esc: not looked up
        p->CodigoRep->setText(QStringLiteral("77"));
        QTest::keyClick(p->CodigoRep, Qt::Key_Escape);
        QCOMPARE(tabs.currentIndex(), 1);
        QCOMPARE(p->Key2, int(Qt::Key_Escape));
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join('\n')));

        p->CodigoRep->setText(QStringLiteral("0"));
        tabs.setCurrentIndex(2);
        p->Colecao->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), p->Colecao);
        QCOMPARE(p->Key2, int(Qt::Key_Escape));
        p->CodigoRep->setText(QStringLiteral("2"));
        QTest::keyClick(p->Colecao, Qt::Key_Escape);
        QCOMPARE(tabs.currentIndex(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), p->CodigoRep);
        QCOMPARE(p->Key2, 0);

        p->setToday({2024, 3, 20});
        p->SpeedButton27Click();
        QVERIFY(p->DBChart1->isVisible());
        p->DBChart1->view()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), p->DBChart1->view());
        QTest::keyClick(p->DBChart1->view(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), p->CodigoRep);
        QCOMPARE(tabs.currentIndex(), 2);
        // the company field entered hid the charts: drawn again, and the field out of reach
        p->SpeedButton27Click();
        QVERIFY(p->DBChart1->isVisible());
        p->DBChart1->view()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), p->DBChart1->view());
        p->CodigoRep->setEnabled(false);
        QTest::keyClick(p->DBChart1->view(), Qt::Key_Escape);
        QCOMPARE(tabs.currentIndex(), 1);
        QVERIFY(rec.texts().isEmpty());
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::newRow("one company's year") << "company";
        QTest::newRow("every company's month") << "month";
    }
    // A trigger of the agency's own refuses the realised figures the chart stores: the clerk
    // reads that nothing was stored and the engine's reason in Portuguese, the engine's words
    // go to the log, and the rows keep their figures.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, chart);
        TestDb db;
        seedQuotaTab(db);
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_ROW for COTREA before update as begin exception KQ_KEEP; end"));
        const QString sums = QStringLiteral("select sum(PERVALOR) from COTREA");
        const double before = db.scalar(DbId::Main, sums).toDouble();
        MessageRecorder rec;
        QuotaChartPanel p;
        p.setToday({2024, 3, 20});
        p.show();
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        const auto press = [](QWidget* b) { kqtest::pressAndRelease(b); };
        if (chart == QLatin1String("company")) {
            press(p.CodigoRep);
            QTRY_COMPARE(QApplication::focusWidget(), p.CodigoRep);
            QTest::keyClicks(p.CodigoRep, QStringLiteral("2"));
            QTest::keyClick(p.CodigoRep, Qt::Key_Tab);
            QVERIFY(rec.texts().isEmpty());
        }
        kqtest::LogCapture log;
        press(chart == QLatin1String("company") ? p.SpeedButton27 : p.SpeedButton26);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("registro protegido"), log, 2);
        QVERIFY(rec.texts().constFirst().startsWith(kStoreFailed));
        QVERIFY(!p.Tela2->isVisible());
        QCOMPARE(db.scalar(DbId::Main, sums).toDouble(), before);
    }
};

KQ_REGISTER_TEST(TestQuotaChartPanel, "test_quota_chart_panel");
#include "test_quota_chart_panel.moc"
