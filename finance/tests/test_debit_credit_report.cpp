// The sellers' debit and credit report: the entries a period, seller and status select, the
// sums, the PDF handed to the e-mail window and its name, and window 109.
#include "debcre_fixture.h"

#include "data/session.h"
#include "finance/debit_credit_report.h"
#include "finance/debit_credit_report_109.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/pdf_text.h"
#include "testsupport/seed.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/progress_strip.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

using namespace debcretest;

namespace {

// The descriptions that selection() picks out from all the texts on the pages. COMISSAO and SEM
// VENCIMENTO are expected in no row, so either of them on a page makes the comparison fail.
const QStringList kDescriptions109{"ADIANTAMENTO", "VALE", "COMISSAO", "DESPESA", "SEM VENCIMENTO", "SEM SITUACAO"};

// Copies the global session and puts it back on destruction, so the user code set by a test does
// not reach the next one, even when a failed check returns early.
struct SessionKeeper109 {
    Session saved = session();
    ~SessionKeeper109() { session() = saved; }
};

// All texts in page order, so a comparison also checks the order in which the entries are printed.
QStringList reportTexts(const report::PreparedReport& r)
{
    QStringList out;
    for (int p = 0; p < r.pageCount(); ++p)
        out += reporttest::texts(r, p);
    return out;
}

// A file that cannot be opened gives empty bytes, which then fail the comparison with the expected
// content.
QByteArray fileBytes109(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Code 1 must match the agency number passed to DebitCreditReport, or the heading would not carry
// this name.
void seedAgency(TestDb& db)
{
    kqtest::seed::agency(db, 1, QStringLiteral("AGENCIA MODELO"));
}

}

// Each test that reads entries seeds its own TestDb with the agency, the sellers and the January
// entries. The selection is checked on the prepared pages, then through the PDF and draft made for
// e-mail, and last through the window that drives both.
class TestDebitCreditReport : public QObject {
    Q_OBJECT
private slots:
    // Due in the period (both ends), seller and status; "TODOS" also takes an entry without
    // a status; an unreadable period lists nothing.
    void selection_data()
    {
        QTest::addColumn<int>("seller");
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("debits");
        QTest::addColumn<QString>("memo");
        // The sums show that the entry without a status counts only here: open and settled
        // together give 100,00 and 48,50, and SEM SITUACAO brings the other 1,00 on each side.
        QTest::newRow("todos") << 0 << 0 << "31/01/2024" << QStringList{"DESPESA", "ADIANTAMENTO", "VALE", "SEM SITUACAO"}
                               << "101,00" << "49,50" << "TODOS";
        QTest::newRow("em abertos") << 0 << 1 << "31/01/2024" << QStringList{"VALE"} << "0,00" << "40,50" << "EM ABERTOS";
        QTest::newRow("os quitados") << 0 << 2 << "31/01/2024" << QStringList{"DESPESA", "ADIANTAMENTO"} << "100,00" << "8,00"
                                     << "QUITADOS";
        QTest::newRow("vendedor 7") << 7 << 0 << "31/01/2024" << QStringList{"ADIANTAMENTO", "VALE"} << "100,00" << "40,50"
                                    << "TODOS";
        // The blank date mask is no date. The report is still made, with the period as typed in
        // its heading and both sums at 0,00.
        QTest::newRow("período ilegível") << 0 << 0 << "  /  /    " << QStringList{} << "0,00" << "0,00" << "TODOS";
    }
    void selection()
    {
        QFETCH(int, seller);
        QFETCH(int, situation);
        QFETCH(QString, to);
        QFETCH(QStringList, listed);
        QFETCH(QString, credits);
        QFETCH(QString, debits);
        QFETCH(QString, memo);
        TestDb db;
        seedAgency(db);
        seedSellers(db);
        seedJanuary(db);
        DebitCreditRequest r{"01/01/2024", to, seller, seller ? "PEDRO ALVES" : "SEM FILTRO", situation};
        // The date is fixed, so the pages do not depend on the day the test runs.
        const report::PreparedReport pages = DebitCreditReport(db.dm(), 1).prepare(r, QDate(2024, 2, 10));
        QStringList found;
        for (const QString& t : reportTexts(pages))
            if (kDescriptions109.contains(t))
                found << t;
        QCOMPARE(found, listed);
        QVERIFY(reporttest::item(pages, "AGENCIA MODELO"));
        QVERIFY(reporttest::item(pages, "01/01/2024 A " + to));
        QVERIFY(reporttest::item(pages, memo));
        // The seller's name belongs on the pages only when the filter is set; without it his
        // entries are listed but he is not named.
        QCOMPARE(bool(reporttest::item(pages, "PEDRO ALVES")), seller != 0);
        // both sums in the summary, under their columns
        const auto summaryHolds = [&](const QString& text, const QString& column) {
            const report::TextItem* title = reporttest::item(pages, column);
            for (int p = 0; title && p < pages.pageCount(); ++p)
                for (const report::TextItem* t : reporttest::items(pages, p, text))
                    if (t->band == report::BandType::ReportSummary && t->box.right() == title->box.right())
                        return true;
            return false;
        };
        QVERIFY(summaryHolds(credits, "Vl.Crédito     "));
        QVERIFY(summaryHolds(debits, "Vl.Débito"));
    }

    // The PDF's base name: date and time without separators, the first six blanks made "_",
    // nothing that leaves the e-mail folder.
    void baseName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("sem filtro") << "SEM FILTRO" << "DebCreVen_SEM_FILTRO_05032024140709";
        // Seven blanks: the first six become "_" and the one between G and H stays.
        QTest::newRow("sete brancos") << "A B C D E F G H" << "DebCreVen_A_B_C_D_E_F_G H_05032024140709";
        // The slash, the blank and the backslash each become "_". The two dots may stay, since
        // without a separator they do not lead to another folder.
        QTest::newRow("barras no nome") << "JOSE/SP ..\\X" << "DebCreVen_JOSE_SP_.._X_05032024140709";
    }
    void baseName()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        QCOMPARE(DebitCreditReport::baseName(caption, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), name);
    }

    // E-mail: the archival PDF with the heading and both sums, the list holding its path,
    // the draft to the filtered seller; without a filter to nobody, wherever QVen stands.
    void mail_data()
    {
        QTest::addColumn<int>("seller");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<QString>("debits");
        QTest::newRow("vendedor 7") << 7 << "pedro@agencia.com" << "100,00" << "40,50";
        QTest::newRow("sem filtro") << 0 << "" << "101,00" << "49,50";
    }
    void mail()
    {
        QFETCH(int, seller);
        QFETCH(QString, to);
        QFETCH(QString, credits);
        QFETCH(QString, debits);
        MessageRecorder rec;
        TestDb db;
        seedAgency(db);
        seedSellers(db);
        seedJanuary(db);
        // a look-up elsewhere left the seller query on seller 7
        db.dm().Q("QVen").open("select * from VENDEDOR where CODIGO = 7");
        const QString caption = seller ? "PEDRO ALVES" : "SEM FILTRO";
        // The 5 is the user's code and gives the list file its number, Anexo005.TXT. The fixed
        // time makes the PDF's name predictable.
        const auto out = DebitCreditReport(db.dm(), 1).prepareMail({"01/01/2024", "31/01/2024", seller, caption, 0}, 5,
                                                                   QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        // Must come before the lines below, which read through out; a failed check returns from
        // the test.
        QVERIFY(out);
        QCOMPARE(out->pdfPath, AppPaths::emailDir() + "/" + DebitCreditReport::baseName(caption, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))) + ".pdf");
        // The list file holds one path in UTF-8, closed by a Windows line end.
        QCOMPARE(fileBytes109(AppPaths::emailDir() + "/Anexo005.TXT"), out->pdfPath.toUtf8() + "\r\n");
        QCOMPARE(out->draft.to, to);
        QCOMPARE(out->draft.body, QString("RELAÇÃO DE DÉBITO/CRÉDITO"));
        QCOMPARE(out->draft.subject, QString("Relatório de débito/crédito 01/01/2024 A 31/01/2024 - AGENCIA MODELO"));
        QVERIFY(out->draft.useListFile);

        const QString t = kqtest::pdfText(out->pdfPath);
        // Checked first, so that a missing tool is not mistaken for a PDF with the wrong content.
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains("Débitos / Créditos"), qPrintable(t));
        // Only white space may stand between the two sums, credits first, and nothing may follow
        // them on the line.
        QVERIFY2(QRegularExpression(credits + "\\s+" + debits + "\\s*\\n").match(t).hasMatch(), qPrintable(t));
        QVERIFY(t.contains("Pagina 1 de 1"));
        KQ_RUN_TOOL(fonts, "pdffonts", out->pdfPath);
        // pdffonts prints two heading lines before the fonts, and mid(2) drops them.
        const QStringList lines = QString::fromUtf8(fonts.out).split(u'\n', Qt::SkipEmptyParts).mid(2);
        // Without this the loop below would pass on an empty list.
        QVERIFY(!lines.isEmpty());
        for (const QString& l : lines)
            QVERIFY2(l.contains(" yes "), qPrintable(l));
        KQ_RUN_TOOL(meta, "pdfinfo", QStringLiteral("-meta"), out->pdfPath);
        // The PDF/A part may be written in the metadata as an attribute or as an element, so the
        // pattern takes a quote or a closing bracket before the 1.
        QVERIFY(QRegularExpression("pdfaid:part(=\"|>)1").match(QString::fromUtf8(meta.out)).hasMatch());
        QVERIFY(rec.texts().isEmpty());
    }

    // The window: the period of the last 20 days, the seller filter and its undoing, the
    // preview, and the PDF handed to the e-mail window.
    void window()
    {
        MessageRecorder rec;
        // Must be created before CodUsu is changed, or it would save the changed session.
        SessionKeeper109 keep;
        session().CodUsu = 5;
        TestDb db;
        seedAgency(db);
        seedSellers(db);
        seedJanuary(db);
        // Stands in for the seller look-up and answers with seller 7, so SpeedButton4Click can run
        // without a user.
        SellerLookupStandIn lookup(db.dm(), 7);
        kqtest::MailWindowDouble::install();
        int previews = 0;
        // The sink counts the previews in place of showing them. It refers to the local counter,
        // so the old sink is put back at the end.
        const auto old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });

        TRepForDet109 w;
        w.show();
        // The user code 5 is shown padded to three digits.
        QCOMPARE(w.CodUsu, QString("005"));
        QCOMPARE(w.DatPedIni->text(), CalendarDates::toField(QDate::currentDate().addDays(-20)));
        QCOMPARE(w.DatPedFin->text(), CalendarDates::toField(QDate::currentDate()));
        QCOMPARE(w.FVen->text(), QString("SEM FILTRO"));
        w.DatPedIni->setText("01/01/2024");
        w.DatPedFin->setText("31/01/2024");
        w.SpeedButton4Click();
        QCOMPARE(w.CodVenFil, 7);
        QCOMPARE(w.FVen->text(), QString("PEDRO ALVES"));
        w.Executa2Click();
        QCOMPARE(previews, 1);

        // The same button now makes the PDF and hands it over instead of showing the preview.
        w.PorEmail->setChecked(true);
        w.Executa2Click();
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, QString("pedro@agencia.com"));
        QVERIFY(w.SArquivo.startsWith("DebCreVen_PEDRO_ALVES_"));
        // SArquivo is the base name without its extension, so ".pdf" is added before looking for
        // it in the list.
        QVERIFY(kqtest::MailWindowDouble::last().list.contains(w.SArquivo.toUtf8() + ".pdf"));

        // Undoing the filter must clear the code as well as the caption; the draft that follows
        // proves it by having no addressee.
        w.SpeedButton5Click();
        QCOMPARE(w.CodVenFil, 0);
        QCOMPARE(w.FVen->text(), QString("SEM FILTRO"));
        w.Executa2Click();
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 2);
        QVERIFY(kqtest::MailWindowDouble::last().draft.to.isEmpty());
        // The window uses the current time, so only the shape can be checked: eight digits of date
        // and six of time.
        QVERIFY(QRegularExpression("^DebCreVen_SEM_FILTRO_\\d{14}$").match(w.SArquivo).hasMatch());
        // After the hand-off the window must be ready for another run, with the button enabled and
        // the indicator stopped.
        QVERIFY(w.Executa2->isEnabled());
        QVERIFY(!w.ActivityIndicator2->isRunning());

        report::setPreviewSink(old);
        // Removes the factory of the e-mail window's name, so the double does not stay registered
        // for later tests.
        windowRegistry().unregisterFactory(MailHandoff::kWindowName);
        QVERIFY(rec.texts().isEmpty());
    }
};

KQ_REGISTER_TEST(TestDebitCreditReport, "test_debit_credit_report");
#include "test_debit_credit_report.moc"
