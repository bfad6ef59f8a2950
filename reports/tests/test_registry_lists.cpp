// The registry lists: every row of the registry printed, inactive ones too, and an empty
// registry printing its title alone.
#include "report_fixture.h"
#include "frame_part.h"

#include "reports/frame/report_run.h"
#include "reports/general/customer_report_055.h"
#include "reports/general/customers_by_place_062.h"
#include "reports/general/registry_lists.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

// Both tests are data-driven: Qt runs the test once per row of its _data function, and each run
// builds and seeds its own TestDb, so no row sees what another inserted.
class TestRegistryLists : public QObject {
    Q_OBJECT
private slots:
    void lists_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("companies") << 57 << QStringList{"RELAÇÃO DAS REPRESENTADAS", "ALFA CALCADOS", "BETA MODAS",
                                                       "DESLIGADA LTDA", "Nome Fan.:", "alfa@example.com", "Rua das Flores"}
                                   << QStringList{};
        QTest::newRow("sellers") << 56 << QStringList{"RELAÇÃO DE VENDEDORES", "JOAO VENDEDOR", "MARIA INATIVA", "AGÊNCIA:",
                                                     "C.CORRENTE:", "12345-6"}
                                 << QStringList{};
        // The labels stand for a printed line: with no carrier inserted, the title and the page
        // count must still print while neither label does.
        QTest::newRow("carriers, none registered") << 58 << QStringList{"RELAÇÃO DAS TRANSPORTADORAS", "Pagina 1 de 1"}
                                                   << QStringList{"Nome:", "Cnpj:"};
    }
    void lists()
    {
        QFETCH(int, which);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        TestDb db;
        seedAgency(db);
        // Both inserts run for every row of the data, the carriers' too. They supply the e-mail,
        // address and account texts the first two rows look for.
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, ESTADO, EMAIL, ENDERECO) values"
                                            " (9, 'DESLIGADA LTDA', 1, 'alfa@example.com', 'Rua das Flores')"));
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO, AGENCIA, CONTACORRENTE) values"
                                            " (6, 'MARIA INATIVA', 1, '0001', '12345-6')"));
        // Any number but 57 and 56 falls through to the carriers, so a new data row for another
        // list needs its own branch here.
        const ReportDefinition& def = which == 57 ? companiesList057() : which == 56 ? sellersList056() : carriersList058();
        ReportRequest q;
        ReportRun run(db.dm(), q);
        ReportResult r = gather(def, run);
        // The whole list comes from a single statement; a lookup added per printed row would raise
        // this count.
        QCOMPARE(r.statements, 1);
        const QString pdf = db.root() + QStringLiteral("/lista.pdf");
        preparePages(def, q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        // Checked first, so that a failed text extraction is reported as such and not as a missing
        // agency name.
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains("AGENCIA MODELO"), qPrintable(t));
        for (const QString& s : present)
            QVERIFY2(t.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + t));
        for (const QString& s : absent)
            QVERIFY2(!t.contains(s), qPrintable(s));
    }

    // The windows without a period close on Esc, from the print button too.
    void escCloses_data()
    {
        QTest::addColumn<int>("which");
        // Each row is named after its window number; 62 has no case of its own below and is built
        // by the default.
        for (int w : {55, 56, 57, 58, 62})
            QTest::newRow(qPrintable(QString::number(w))) << w;
    }
    void escCloses()
    {
        QFETCH(int, which);
        TestDb db;
        seedAgency(db);
        std::unique_ptr<ReportWindow> w;
        switch (which) {
        case 55: w = std::make_unique<TRepForDet055>(); break;
        case 56: w = std::make_unique<TRepForDet056>(); break;
        case 57: w = std::make_unique<TRepForDet057>(); break;
        case 58: w = std::make_unique<TRepForDet058>(); break;
        // A number added to the data without a case would open this window and test it twice.
        default: w = std::make_unique<TRepForDet062>(); break;
        }
        w->show();
        // Without this check, a window that never showed would pass the last one.
        QVERIFY(w->isVisible());
        // The key goes to the print button, not to the window, so Esc has to close the window even
        // when a child receives it.
        QTest::keyClick(reporttests::frameButton(*w, "Executa2"), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }
};

KQ_REGISTER_TEST(TestRegistryLists, "test_registry_lists");
#include "test_registry_lists.moc"
