// The quota performance reports driven headless: the company's rows of every year stored and
// the chosen year printed, the seller's year to 31 December, the months ticked, the mail to
// the seller, the checks that come before anything changes, and a failed store.
#include "quota_fixture.h"
#include "frame_part.h"

#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "reports/quotas/quota_performance_129.h"
#include "reports/quotas/quota_reports.h"
#include "reports/quotas/seller_quota_performance_156.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QtTest>

using namespace commissiontest;
using namespace quotatest;

namespace {

// Companies 2 and 3, seller 7 "ZONA SUL"; orders of seller 7 in January 2024 for 8 500 (one
// cancelled of 1 000 aside), in March for 300 and on 20 December for 400; an order of company
// 3 in January for 50.
void seedSellerYear(TestDb& db)
{
    agency(db, QStringLiteral("AGENCIA MODELO"));
    company(db, 2, QStringLiteral("ACME"));
    company(db, 3, QStringLiteral("BETA"));
    seller(db, 7, QStringLiteral("ZONA SUL"), QStringLiteral("zona.sul@agencia.com"));
    order(db, {.pedido = 1, .date = {2024, 1, 5}, .seller = 7, .valor = 5000, .bordero = 2});
    order(db, {.pedido = 2, .date = {2024, 1, 31}, .seller = 7, .valor = 3500, .bordero = 0});
    order(db, {.pedido = 3, .date = {2024, 1, 10}, .seller = 7, .valor = 1000, .bordero = 3});
    order(db, {.pedido = 4, .date = {2024, 3, 10}, .seller = 7, .valor = 300, .bordero = 2});
    order(db, {.pedido = 5, .date = {2024, 12, 20}, .seller = 7, .valor = 400, .bordero = 2});
    order(db, {.pedido = 6, .date = {2024, 1, 10}, .company = 3, .seller = 7, .valor = 50, .bordero = 2});
    sellerQuota(db, 1, 2, 7, {2024, 1, 1}, {2024, 1, 31}, 0, 10000);
    sellerQuota(db, 2, 2, 7, {2024, 3, 1}, {2024, 3, 31}, 0, 1000);
    sellerQuota(db, 3, 2, 7, {2024, 12, 15}, {2024, 12, 31}, 0, 800);
    sellerQuota(db, 4, 3, 7, {2024, 1, 1}, {2024, 1, 31}, 0, 100);
    sellerQuota(db, 5, 2, 7, {2023, 1, 1}, {2023, 1, 31}, 0, 100);
}

double stored(TestDb& db, const char* table, const char* column, int id)
{
    return db.scalar(DbId::Main, QStringLiteral("select %1 from %2 where ID = :I").arg(QLatin1String(column), QLatin1String(table)),
                     {{QStringLiteral("I"), id}})
        .toDouble();
}

int previews(reports::ReportWindow& w, QString* pdf = nullptr, const QString& dir = {})
{
    int n = 0;
    report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) {
        ++n;
        if (pdf) {
            p.writePdf(dir + QStringLiteral("/shown.pdf"));
            *pdf = pdfText(dir + QStringLiteral("/shown.pdf"));
        }
    });
    w.Executa2Click();
    report::setPreviewSink(old);
    return n;
}


// A figure as the result holds it: a double, or four-place money read as what it holds.
double figure(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toDouble() : v.toDouble();
}

// The company report of 2024 for ACME (code 2), run as the clerk runs it: the previews made and
// the pages' text.
int companyYear(TestDb& db, TRepForDet129& w, QString* text)
{
    w.show();
    w.setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"), QStringLiteral("2"));
    w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
    return previews(w, text, db.root());
}
} // namespace

class TestQuotaReports : public QObject {
    Q_OBJECT
private slots:
    // Every year of the company is computed again, the chosen one printed; another company's
    // rows stay as they were.
    void companyReportPrintsTheYear()
    {
        TestDb db;
        agency(db, QStringLiteral("AGENCIA MODELO"));
        company(db, 2, QStringLiteral("ACME"));
        order(db, {.pedido = 1, .date = {2024, 3, 5}, .valor = 800, .bordero = 2});
        order(db, {.pedido = 2, .date = {2023, 3, 5}, .valor = 300, .bordero = 2});
        companyQuota(db, 1, 2, {2024, 3, 1}, {2024, 3, 31}, 0, 1000);
        companyQuota(db, 2, 2, {2023, 3, 1}, {2023, 3, 31}, 0, 1000);
        companyQuota(db, 3, 9, {2024, 3, 1}, {2024, 3, 31}, 0, 1000);
        MessageRecorder rec;
        TRepForDet129 w;
        w.show();
        // the code typed and left: looked up, its name under it
        auto* code = w.findChild<QLineEdit*>(QStringLiteral("CodigoRep"));
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(code, &in);
        code->setText(QStringLiteral("2"));
        QCoreApplication::sendEvent(code, &out);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LR"))->text(), QStringLiteral("ACME"));
        w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
        QString text;
        QCOMPARE(previews(w, &text, db.root()), 1);
        QCOMPARE(stored(db, "COTREA", "COTAVALORREALIZADO", 1), 800.0);
        QCOMPARE(stored(db, "COTREA", "PERVALOR", 1), 80.0);
        QCOMPARE(stored(db, "COTREA", "COTAVALORREALIZADO", 2), 300.0);
        QCOMPARE(stored(db, "COTREA", "COTAVALORREALIZADO", 3), 7.0);
        QCOMPARE(w.lastResult()->rows.rows.size(), size_t(1));
        QVERIFY2(text.contains(QStringLiteral("DESENPENHO DE COTAS POR REPRESENTADA")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Período: 2024")));
        QVERIFY(text.contains(QStringLiteral("ACME")));
        QVERIFY(text.contains(QStringLiteral("01/03/2024")));
        QVERIFY(!text.contains(QStringLiteral("01/03/2023")));
        QVERIFY(text.contains(QStringLiteral("800,00")));
        QVERIFY(text.contains(QStringLiteral("80,00")));
        QVERIFY(rec.texts().isEmpty());

        // a code the registry lacks is said and chooses nothing
        QCoreApplication::sendEvent(code, &in);
        code->setText(QStringLiteral("55"));
        QCoreApplication::sendEvent(code, &out);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Registro Inexiste!")});
        QCOMPARE(w.request().code(QStringLiteral("company")), 0);
    }

    // The year's share of its quotas is the realised sum over the quotas' sum (1 800 of 5 000),
    // never the mean of the periods' shares (80 % and 25 %).
    void companyYearShareFromSums()
    {
        TestDb db;
        agency(db, QStringLiteral("AGENCIA MODELO"));
        company(db, 2, QStringLiteral("ACME"));
        order(db, {.pedido = 1, .date = {2024, 3, 5}, .valor = 800, .bordero = 2});
        order(db, {.pedido = 2, .date = {2024, 4, 5}, .valor = 1000, .bordero = 2});
        companyQuota(db, 1, 2, {2024, 3, 1}, {2024, 3, 31}, 0, 1000);
        companyQuota(db, 2, 2, {2024, 4, 1}, {2024, 4, 30}, 0, 4000);
        MessageRecorder rec;
        TRepForDet129 w;
        QString text;
        QCOMPARE(companyYear(db, w, &text), 1);
        QCOMPARE(w.lastResult()->rows.rows.size(), size_t(2));
        QCOMPARE(figure(w.lastResult()->totals.value(QStringLiteral("PERVALOR"))), 36.0);
    }

    // A company's percentage of its quota is worked out in floating point and rounded once,
    // where it prints: 468 of 16 055 is 2,91 (2,915 first, it would print 2,92).
    void companyShareRoundedOnce()
    {
        TestDb db;
        agency(db, QStringLiteral("AGENCIA MODELO"));
        company(db, 2, QStringLiteral("ACME"));
        order(db, {.pedido = 1, .date = {2024, 3, 5}, .valor = 468, .bordero = 2});
        companyQuota(db, 1, 2, {2024, 3, 1}, {2024, 3, 31}, 0, 16055);
        MessageRecorder rec;
        TRepForDet129 w;
        QString text;
        QCOMPARE(companyYear(db, w, &text), 1);
        QCOMPARE(w.lastResult()->rows.value(0, "PERVALOR").toDouble(), 468.0 * 100.0 / 16055.0);
        // the year's percentage too, from the sums (2,9150 first, it would show 2,92)
        QCOMPARE(figure(w.lastResult()->totals.value(QStringLiteral("PERVALOR"))), 468.0 * 100.0 / 16055.0);
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("468,00\\s+2,91\\b"))), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("2,92")), qPrintable(text));
        QVERIFY(rec.texts().isEmpty());
    }

    // Refused before anything changes: a year that is not four digits, a seller not chosen.
    void checksComeFirst_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("seller");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        QTest::newRow("129 ano vazio") << "129" << 0 << "" << "ANO INVÁLIDO!!!";
        QTest::newRow("129 ano de dois dígitos") << "129" << 0 << "24" << "ANO INVÁLIDO!!!";
        QTest::newRow("129 ano 0099") << "129" << 0 << "0099" << "ANO INVÁLIDO!!!";
        QTest::newRow("156 sem vendedor") << "156" << 0 << "2024" << "VENDEDOR DEVE SER SELECIONADO";
        QTest::newRow("156 ano vazio") << "156" << 7 << "" << "ANO INVÁLIDO!!!";
        QTest::newRow("156 ano de cinco dígitos") << "156" << 7 << "20245" << "ANO INVÁLIDO!!!";
        QTest::newRow("156 ano 0099") << "156" << 7 << "0099" << "ANO INVÁLIDO!!!";
    }
    void checksComeFirst()
    {
        QFETCH(QString, window);
        QFETCH(int, seller);
        QFETCH(QString, year);
        TestDb db;
        seedSellerYear(db);
        companyQuota(db, 1, 2, {2024, 1, 1}, {2024, 1, 31}, 0, 1000);
        MessageRecorder rec;
        std::unique_ptr<reports::ReportWindow> w;
        if (window == "129")
            w = std::make_unique<TRepForDet129>();
        else
            w = std::make_unique<TRepForDet156>();
        w->show();
        w->setFilter(QStringLiteral("company"), 2, QStringLiteral("ACME"));
        if (seller)
            w->setFilter(QStringLiteral("seller"), seller, QStringLiteral("ZONA SUL"));
        w->textField(QStringLiteral("Ano"))->setText(year);
        QCOMPARE(previews(*w), 0);
        QTEST(rec.texts().value(0), "message");
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from COTREAVEN where COTAVALORREALIZADO = 7")).toInt(), 5);
        QCOMPARE(stored(db, "COTREA", "COTAVALORREALIZADO", 1), 7.0);
        QVERIFY(reporttests::frameButton(*w, "Executa2")->isEnabled());
    }

    // The company code typed and left as each window's caption has it: in 156 "0" is every
    // company and is looked up nowhere, in 129 it is looked up as any code; a code of a company
    // is named, another is said.
    void companyFieldLeft_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("name");
        const QStringList missing{QStringLiteral("Registro Inexiste!")};
        QTest::newRow("156 zero") << 156 << "0" << QStringList{} << "";
        QTest::newRow("156 representada") << 156 << "2" << QStringList{} << "ACME";
        QTest::newRow("156 código sem representada") << 156 << "55" << missing << "";
        QTest::newRow("129 zero") << 129 << "0" << missing << "";
        QTest::newRow("129 representada") << 129 << "3" << QStringList{} << "BETA";
    }
    void companyFieldLeft()
    {
        QFETCH(int, window);
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        TestDb db;
        seedSellerYear(db);
        companyQuota(db, 1, 2, {2024, 1, 1}, {2024, 1, 31}, 0, 1000);
        MessageRecorder rec;
        std::unique_ptr<reports::ReportWindow> w;
        if (window == 129)
            w = std::make_unique<TRepForDet129>();
        else
            w = std::make_unique<TRepForDet156>();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* code = w->findChild<QLineEdit*>(QStringLiteral("CodigoRep"));
        kqtest::pressAndRelease(code);
        QTRY_COMPARE(QApplication::focusWidget(), code);
        QTest::keyClicks(code, typed);
        QTest::keyClick(code, Qt::Key_Tab);
        QTest::qWait(20);
        QCOMPARE(rec.texts(), words);
        QTEST(w->findChild<QLabel*>(QStringLiteral("LR"))->text(), "name");
        if (window != 156 || typed != QLatin1String("0"))
            return;
        // the report over every company of the seller: BETA's row realised beside ACME's
        w->setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        w->textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
        QCOMPARE(previews(*w), 1);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 1), 8500.0);
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 4), 50.0);
    }

    // 8 500 of 10 000 is 85; the December row starting on the 15th counts (the year runs to
    // 31 December); company 0 covers every company, grouped by company; the month unticked is
    // stored and not printed; the PDF goes to the seller, the e-mail folder made first.
    void sellerReportByMail()
    {
        TestDb db;
        seedSellerYear(db);
        QDir(AppPaths::emailDir()).removeRecursively();
        MessageRecorder rec;
        kqtest::MailWindowDouble::install(MailOutcome::Sent);
        TRepForDet156 w;
        w.show();
        w.setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
        w.check(QStringLiteral("M3"))->setChecked(false);
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
        QCOMPARE(previews(w), 0);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join('\n')));
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 1), 8500.0);
        QCOMPARE(stored(db, "COTREAVEN", "PERVALOR", 1), 85.0);
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 2), 300.0);
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 3), 400.0);
        QCOMPARE(stored(db, "COTREAVEN", "PERVALOR", 3), 50.0);
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 4), 50.0);
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 5), 7.0);

        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, QStringLiteral("zona.sul@agencia.com"));
        QCOMPARE(kqtest::MailWindowDouble::last().draft.subject, QStringLiteral("Cota de Vendas "));
        QCOMPARE(kqtest::MailWindowDouble::last().draft.body, QStringLiteral("RELAÇÃO DE COMISSÃO"));
        const QStringList pdfs = QDir(AppPaths::emailDir()).entryList({QStringLiteral("CotasVen_ZONA_SUL_*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^CotasVen_ZONA_SUL_\\d{14}\\.pdf$")).match(pdfs[0]).hasMatch());
        const QString text = pdfText(AppPaths::emailDir() + u'/' + pdfs[0]);
        QVERIFY2(text.contains(QStringLiteral("01/01/2024")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("15/12/2024")));
        QVERIFY(!text.contains(QStringLiteral("01/03/2024")));
        QVERIFY(text.contains(QStringLiteral("8.500,00")));
        QVERIFY(text.contains(QStringLiteral("85,00")));
        // seller, then each company under it
        const int seller = text.indexOf(QStringLiteral("ZONA SUL")), acme = text.indexOf(QStringLiteral("ACME")),
                  beta = text.indexOf(QStringLiteral("BETA"));
        QVERIFY(seller >= 0 && acme > seller && beta > acme);
        QFile list(AppPaths::emailDir() + QStringLiteral("/Anexo000.TXT"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLatin1(list.readAll()).contains(pdfs[0]));
    }

    // A year without rows previews its empty report, and mailed goes to the seller with it.
    void sellerEmptyYearPrintsAndMails()
    {
        TestDb db;
        seedSellerYear(db);
        QDir(AppPaths::emailDir()).removeRecursively();
        MessageRecorder rec;
        kqtest::MailWindowDouble::install(MailOutcome::Sent);
        TRepForDet156 w;
        w.show();
        w.setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2025"));
        QCOMPARE(previews(w), 1);
        reporttests::part<QCheckBox>(w, "PorEmail")->setChecked(true);
        QCOMPARE(previews(w), 0);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join('\n')));
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, QStringLiteral("zona.sul@agencia.com"));
        const QStringList pdfs = QDir(AppPaths::emailDir()).entryList({QStringLiteral("CotasVen_ZONA_SUL_*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        QVERIFY(!pdfText(AppPaths::emailDir() + u'/' + pdfs[0]).contains(QStringLiteral("01/01/2024")));
    }

    // Each row prints the trio of the quota it has: ACME's value quota with its figures, BETA's
    // piece quota without the value it sold, which has no quota to stand against.
    void sellerReportPrintsTheTriosOfItsQuotas()
    {
        TestDb db;
        agency(db, QStringLiteral("AGENCIA MODELO"));
        company(db, 2, QStringLiteral("ACME"));
        company(db, 3, QStringLiteral("BETA"));
        seller(db, 7, QStringLiteral("ZONA SUL"), QStringLiteral("zona.sul@agencia.com"));
        order(db, {.pedido = 1, .date = {2024, 1, 5}, .seller = 7, .valor = 5000, .bordero = 2});
        order(db, {.pedido = 2, .date = {2024, 1, 9}, .company = 3, .seller = 7, .valor = 1234, .bordero = 2});
        sellerQuota(db, 1, 2, 7, {2024, 1, 1}, {2024, 1, 31}, 0, 10000);
        sellerQuota(db, 2, 3, 7, {2024, 1, 1}, {2024, 1, 31}, 250, 0);
        MessageRecorder rec;
        TRepForDet156 w;
        w.show();
        w.setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
        QTemporaryDir dir;
        QString text;
        QCOMPARE(previews(w, &text, dir.path()), 1);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join('\n')));
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 2), 1234.0);
        QVERIFY2(text.contains(QStringLiteral("10.000,00")) && text.contains(QStringLiteral("5.000,00")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("250")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("1.234,00")), qPrintable(text));
    }

    // Closing the window while the run goes on waits for the run: every row is stored and the
    // window is still there to show its report.
    void closeDuringRunWaits()
    {
        TestDb db;
        seedSellerYear(db);
        MessageRecorder rec;
        auto* w = new TRepForDet156;
        QPointer<TRepForDet156> alive(w);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        w->textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
        QTimer::singleShot(0, w, [w] { w->close(); });
        QCOMPARE(previews(*w), 1);
        QVERIFY(alive);
        QCOMPARE(stored(db, "COTREAVEN", "COTAVALORREALIZADO", 3), 400.0);
        QVERIFY(w->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    // The database refuses a row halfway: the run says so, writes nothing and can run again.
    void failedStoreSaysSo()
    {
        TestDb db;
        seedSellerYear(db);
        db.exec(DbId::Main, QStringLiteral("create exception NO_THIRD 'terceira recusada'"));
        db.exec(DbId::Main, QStringLiteral("create trigger COTREAVEN_NO_THIRD for COTREAVEN before update as begin"
                                           " if (new.ID = 3) then exception NO_THIRD; end"));
        MessageRecorder rec;
        TRepForDet156 w;
        w.show();
        w.setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
        QCOMPARE(previews(w), 0);
        QVERIFY(rec.texts().value(0).startsWith(reports::quotas::kStoreFailed));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from COTREAVEN where COTAVALORREALIZADO = 7")).toInt(), 5);
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("table");
        QTest::newRow("company's year") << 129 << "COTREA";
        QTest::newRow("seller's year") << 156 << "COTREAVEN";
    }
    // A trigger of the agency's own refuses the realised figures: the clerk reads the
    // Portuguese sentence alone, the engine's words go to the log, nothing is printed and no
    // row changes.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(int, window);
        QFETCH(QString, table);
        TestDb db;
        seedSellerYear(db);
        companyQuota(db, 1, 2, {2024, 1, 1}, {2024, 1, 31}, 0, 1000);
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_KEEP_ROW for %1 before update as begin exception KQ_KEEP; end").arg(table));
        const QString sums = QStringLiteral("select sum(COTAVALORREALIZADO) from ") + table;
        const double before = db.scalar(DbId::Main, sums).toDouble();
        MessageRecorder rec;
        std::unique_ptr<reports::ReportWindow> made;
        if (window == 129)
            made = std::make_unique<TRepForDet129>();
        else
            made = std::make_unique<TRepForDet156>();
        reports::ReportWindow& w = *made;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto press = [](QWidget* b) { kqtest::pressAndRelease(b); };
        if (window == 129) {
            auto* code = w.findChild<QLineEdit*>(QStringLiteral("CodigoRep"));
            press(code);
            QTRY_COMPARE(QApplication::focusWidget(), code);
            QTest::keyClicks(code, QStringLiteral("2"));
            QTest::keyClick(code, Qt::Key_Tab);
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LR"))->text(), QStringLiteral("ACME"));
        } else {
            w.setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        }
        QLineEdit* year = w.textField(QStringLiteral("Ano"));
        press(year);
        QTRY_COMPARE(QApplication::focusWidget(), year);
        QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(year, QStringLiteral("2024"));
        kqtest::LogCapture log;
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        press(reporttests::frameButton(w, "Executa2"));
        report::setPreviewSink(old);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("registro protegido"), log, 1);
        QVERIFY(rec.texts().constFirst().startsWith(reports::quotas::kStoreFailed));
        QCOMPARE(previews, 0);
        QCOMPARE(db.scalar(DbId::Main, sums).toDouble(), before);
    }
};

KQ_REGISTER_TEST(TestQuotaReports, "test_quota_reports");
#include "test_quota_reports.moc"
