// The fill steps of the bonus layouts 0 and 2 to 6 on their real templates, read from the
// pages a preview request prepares: item column, formats, totals label, tax regime, customer
// line, discount label, agency and company headings, numbers and the size-grade heading.
#include "bonus_fixture.h"
#include "printing/bonus/bonus_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::seedBonus;

namespace {

// The reports of layouts 0 and 2 to 6 by the layout and TipEnd that print them (the seeded
// customer has billing and delivery streets of its own).
struct BonusReportAt {
    int report, layout, tipEnd;
};
const BonusReportAt kBonusReports[] = {{1, 0, 0}, {2, 0, 1}, {3, 3, 0}, {4, 2, 1}, {5, 2, 0},
                                       {6, 5, 1}, {7, 5, 0}, {8, 4, 0}, {9, 6, 0}};

const BonusReportAt& bonusReport(int report)
{
    for (const BonusReportAt& r : kBonusReports)
        if (r.report == report)
            return r;
    return kBonusReports[0];
}

// "M|statement" runs on the main database, "T|statement" on the transfer one.
void runBonusSql(TestDb& db, const QStringList& statements)
{
    for (const QString& s : statements)
        db.exec(s.startsWith(u'T') ? DbId::Trans : DbId::Main, s.mid(2));
}

QString bonusOptions(std::initializer_list<std::pair<int, char>> on)
{
    QString text(70, u'0');
    for (const auto& [position, c] : on)
        text[position - 1] = QLatin1Char(c);
    return QStringLiteral("T|insert into PAREMP (CODIGO, PARAMETRO) values (7, '%1')").arg(text);
}

QString bonusGrade(int seq, const QString& prefix, int titles = 11)
{
    QStringList cols, values;
    for (int i = 1; i <= titles; ++i) {
        cols << QStringLiteral("T%1").arg(i);
        values << (prefix == u"." ? QStringLiteral("'.'") : QStringLiteral("'%1%2'").arg(prefix).arg(i));
    }
    return QStringLiteral("T|insert into REPTAM (CODIGOREP, SEQ, %1) values (7, %2, %3)").arg(cols.join(u','), QString::number(seq),
                                                                                         values.join(u','));
}

const QString kTotPed = QStringLiteral("Tot. Pedido:");
const QString kTotImp = QStringLiteral("Tot.  C /  Imp.:");

} // namespace

class TestBonusLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void steps_data();
    void steps();
    void itemColumn_data();
    void itemColumn();
};

void TestBonusLayouts::steps_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const auto row = [](const char* name, int report, const QStringList& sql, const QStringList& present, const QStringList& absent) {
        QTest::addRow("%s, frxReport%d", name, report) << report << sql << present << absent;
    };

    // quantity and value formats: on the reports with item columns of their own (the item
    // numbers are 1 to 3, the quantities 2, 4 and 6)
    for (const int rep : {4, 5, 6, 7, 8, 9}) {
        row("CasaDecimal 1", rep, {"T|update REPRES set CASADECIMAL = 1"}, {"4", "6"}, {"4,00", "6,00"});
        row("CasaDecimal 2", rep, {"T|update REPRES set CASADECIMAL = 2"}, {"6,00"}, {"6"});
        row("CasaDecimal null", rep, {"T|update REPRES set CASADECIMAL = null"}, {"6,00"}, {"6"});
        row("position 11", rep, {bonusOptions({{11, '1'}})}, {"10,0000", "9,5000", "19,0000"}, {"19,00"});
    }
    // the size grids keep their templates' formats
    for (const int rep : {1, 2, 3})
        row("position 11 on a grid", rep, {bonusOptions({{11, '1'}}), "T|update REPRES set CASADECIMAL = 1"}, {"10,00", "19,00"},
            {"10,0000"});

    // the templates' own formats and totals: the gross total with its label on every report
    // (3 items: 2, 4 and 6 at 10,00)
    for (const BonusReportAt& r : kBonusReports)
        row("gross total", r.report, {}, {"Tot.Bruto:", "120,00"}, {});
    row("discount in three decimals", 6, {}, {"5,000"}, {"5,00"});
    row("discount in two decimals", 7, {}, {"5,00"}, {"5,000"});
    for (const int rep : {4, 5, 6, 7})
        row("whole IPI", rep, {"M|update BONIFCOR set IPIPER = 7"}, {"7"}, {"7,00"});
    row("IPI in two decimals", 8, {"M|update BONIFCOR set IPIPER = 7"}, {"7,00"}, {});
    row("no IPI column", 9, {"M|update BONIFCOR set IPIPER = 7"}, {}, {"7", "7,00"});

    // the totals label by the IPI; layout 4 keeps its own, layout 6 has none
    for (const int rep : {1, 2, 3, 4, 5, 6, 7}) {
        row("TotIpi 0", rep, {}, {kTotPed}, {kTotImp});
        row("TotIpi null", rep, {"M|update BONIFCAP set TOTIPI = null"}, {kTotPed}, {kTotImp});
        row("TotIpi 0,01", rep, {"M|update BONIFCAP set TOTIPI = 0.01"}, {kTotImp}, {kTotPed});
    }
    for (const char* ipi : {"0", "null", "0.01"})
        row(ipi, 8, {QStringLiteral("M|update BONIFCAP set TOTIPI = %1").arg(QLatin1String(ipi))}, {kTotImp}, {kTotPed});
    row("TotIpi 0,01", 9, {"M|update BONIFCAP set TOTIPI = 0.01"}, {"Total Pedido:"}, {kTotPed, kTotImp});

    // the tax regime and the e-invoice address, on every report
    for (const BonusReportAt& r : kBonusReports) {
        const QString nf = QStringLiteral("M|insert into CLINOTFISELE (CODCLI, SITNOT, EMAIL) values (15, %1, 'nf@loja.com')");
        row("SitNot 0", r.report, {nf.arg(0)}, {"Regime Especial Tributário", "nf@loja.com"}, {"Simples Nacional", "Normal"});
        row("SitNot 1", r.report, {nf.arg(1)}, {"Simples Nacional", "nf@loja.com"}, {"Regime Especial Tributário", "Normal"});
        row("SitNot 2", r.report, {nf.arg(2)}, {"Normal"}, {"Simples Nacional"});
        row("SitNot 3", r.report, {nf.arg(3)}, {"nf@loja.com"}, {"Regime Especial Tributário", "Simples Nacional", "Normal"});
        row("no e-invoice row", r.report, {}, {}, {"nf@loja.com", "Regime Especial Tributário", "Simples Nacional", "Normal"});
    }

    // the customer line: the number at the company, and the own code with position 6
    for (const int rep : {1, 3, 4, 8, 9}) {
        const QString num = QStringLiteral("M|insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, %1)");
        row("no number at the company", rep, {bonusOptions({{6, '1'}})}, {"15 - LOJA CENTRAL LTDA"}, {});
        row("empty number at the company", rep, {num.arg("''"), bonusOptions({{6, '1'}})}, {"15 - LOJA CENTRAL LTDA"}, {});
        row("number, position 6 off", rep, {num.arg("'A17'")}, {"A17 - LOJA CENTRAL LTDA"}, {"A17 / 15 - LOJA CENTRAL LTDA"});
        row("number, position 6 on", rep, {num.arg("'A17'"), bonusOptions({{6, '1'}})}, {"A17 / 15 - LOJA CENTRAL LTDA"}, {});
    }

    // the document's discount label
    for (const BonusReportAt& r : kBonusReports) {
        row("DesMul null", r.report, {"M|update BONIFCAP set DESMUL = null"}, {}, {"Desc.Mult.:"});
        row("DesMul empty", r.report, {"M|update BONIFCAP set DESMUL = ''"}, {"Desc.Mult.:"}, {});
    }

    // agency and company headings by their priorities
    const QStringList agency{"AGENCIA QUIB", "QUIB REPRESENTACOES"};
    const QStringList company{"FABRICA DE MALHAS SUL", "MALHAS SUL"};
    for (const BonusReportAt& r : kBonusReports) {
        for (int p = 0; p <= 3; ++p) {
            QStringList present, absent;
            (p == 0 ? present : absent) << agency[0];
            (p == 1 ? present : absent) << agency[1];
            if (r.report == 9) {
                // no company heading: the name as text whatever the priority
                present << company[0];
                absent << company[1];
            } else {
                (p == 0 ? present : absent) << company[0];
                (p == 1 ? present : absent) << company[1];
            }
            row(qPrintable(QStringLiteral("priority %1").arg(p)), r.report,
                {QStringLiteral("T|update USUARIO set PRIORIDADE = %1").arg(p), QStringLiteral("T|update REPRES set PRIORIDADE = %1").arg(p)},
                present, absent);
        }
        row("trade names null", r.report,
            {"T|update USUARIO set PRIORIDADE = 1, NOMEFANTASIA = null", "T|update REPRES set PRIORIDADE = 1, NOMEFANTASIA = null"}, {},
            agency + QStringList{company[1]});
    }

    // the bonus's number and the company's by PedRep; 2/1 prints only the bonus's
    for (const BonusReportAt& r : kBonusReports) {
        for (int p = 0; p <= 3; ++p) {
            QStringList present{"123"}, absent;
            if (r.report == 4)
                absent << "55";
            else if (p == 1)
                absent << "55";
            else if (p == 2)
                present = QStringList{"55"}, absent << "123";
            else
                present << "55";
            row(qPrintable(QStringLiteral("PedRep %1").arg(p)), r.report, {QStringLiteral("T|update REPRES set PEDREP = %1").arg(p)},
                present, absent);
        }
    }

    // the size-grade heading: grades 1 and 3 in their own rows, ten or fifteen titles, no grade 7
    const QStringList grades{bonusGrade(1, "a"), bonusGrade(3, "c"), bonusGrade(7, "g")};
    row("grades 1 and 3", 1, grades, {"A", "C", "a1", "a10", "c10"}, {"B", "a11", "c11", "g1", "GG/GG"});
    row("grades 1 and 3", 2, grades, {"A", "C", "a1", "a10", "c10"}, {"B", "a11", "g1", "GG/GG"});
    row("grades 1 and 3", 3, grades, {"A", "C", "a1", "a11", "c11"}, {"B", "g1", "GG/GG"});
    row("no grade", 1, {}, {}, {"A", "GG/GG"});
    row("title .", 3, {bonusGrade(2, ".")}, {"B"}, {"."});

    // the landscape grid prints both address blocks whatever the company's variant
    row("TipEnd 1", 3, {"T|update REPRES set TIPEND = 1"}, {"End.Cobrança:", "RUA B", "End.Entrega:", "RUA C"}, {});
}

void TestBonusLayouts::steps()
{
    QFETCH(int, report);
    QFETCH(QStringList, sql);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const BonusReportAt& at = bonusReport(report);
    TestDb& db = printtest::freshBonus(rows_, at.tipEnd);
    runBonusSql(db, sql);
    MessageRecorder rec;
    PrintResult r;
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, at.layout, &r);
    QVERIFY2(pages, qPrintable(r.reason + rec.texts().join(u'|')));
    QCOMPARE(pages->name, QStringLiteral("frxReport%1").arg(report));
    const QStringList texts = printtest::pageTexts(*pages);
    for (const QString& t : present)
        QVERIFY2(texts.contains(t), qPrintable(QStringLiteral("missing: ") + t));
    for (const QString& t : absent)
        QVERIFY2(!texts.contains(t), qPrintable(QStringLiteral("printed: ") + t));
    QVERIFY(rec.texts().isEmpty());
}

void TestBonusLayouts::itemColumn_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QVariant>("item");   // REPRES.ITEM
    QTest::addColumn<bool>("numbers");     // the item numbers print
    QTest::addColumn<QString>("heading");  // the column titles' text that prints
    QTest::addColumn<QString>("notHeading");
    const QString with5 = QStringLiteral(
        "It.  Código         Descrição                                  Unid.       Qtd.  Vl.Bruto   Des.     Val.Liq.   Ipi      St.      Vl.Total");
    const QString without5 = QStringLiteral("      ") + with5.mid(5);
    const QString with6 = QStringLiteral(
        "It.  Código         Descrição                                                 Unid.       Qtd.    Vl.Bruto     Des.      Val.Liq.    Vl.Total");
    const QString without6 = QStringLiteral("      ") + with6.mid(5);
    const QString line4 = QStringLiteral(
        "It.  Código         Descrição                       Unid.  Qtd. Vl.Bruto  Des.   Desc.Mult.       Val.Liq.   Ipi   St.    Vl.Total");
    const QString line5 = QStringLiteral(
        "It.   Código         Descrição                      Unid.  Qtd. Vl.Bruto  Des.   Desc.Mult.       Val.Liq.   Ipi    St.    Vl.Total");
    for (const QVariant& item : {QVariant("N"), QVariant(""), QVariant()}) {
        const QString name = item.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(item.toString());
        QTest::addRow("frxReport4, %s", qPrintable(name)) << 4 << item << true << line4 << QString();
        QTest::addRow("frxReport5, %s", qPrintable(name)) << 5 << item << true << line5 << QString();
        QTest::addRow("frxReport6, %s", qPrintable(name)) << 6 << item << true << with5 << without5;
        QTest::addRow("frxReport7, %s", qPrintable(name)) << 7 << item << true << with5 << without5;
        QTest::addRow("frxReport8, %s", qPrintable(name)) << 8 << item << true << "It." << QString();
        QTest::addRow("frxReport9, %s", qPrintable(name)) << 9 << item << true << with6 << without6;
    }
    QTest::newRow("frxReport4, S") << 4 << QVariant("S") << false << QString() << line4;
    QTest::newRow("frxReport5, S") << 5 << QVariant("S") << false << QString() << line5;
    QTest::newRow("frxReport6, S") << 6 << QVariant("S") << false << without5 << with5;
    QTest::newRow("frxReport7, S") << 7 << QVariant("S") << false << without5 << with5;
    QTest::newRow("frxReport8, S") << 8 << QVariant("S") << false << QString() << "It.";
    QTest::newRow("frxReport9, S") << 9 << QVariant("S") << false << without6 << with6;
}

void TestBonusLayouts::itemColumn()
{
    QFETCH(int, report);
    QFETCH(QVariant, item);
    QFETCH(bool, numbers);
    QFETCH(QString, heading);
    QFETCH(QString, notHeading);
    const BonusReportAt& at = bonusReport(report);
    TestDb& db = printtest::freshBonus(rows_, at.tipEnd);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set ITEM = :I"), {{"I", item}});
    MessageRecorder rec;
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, at.layout);
    QVERIFY(pages);
    QCOMPARE(pages->name, QStringLiteral("frxReport%1").arg(report));
    QCOMPARE(printtest::itemNumbers(*pages), numbers ? 3 : 0);
    const QStringList texts = printtest::pageTexts(*pages);
    if (!heading.isEmpty())
        QVERIFY2(texts.contains(heading), qPrintable(heading));
    if (!notHeading.isEmpty())
        QVERIFY2(!texts.contains(notHeading), qPrintable(notHeading));
}

KQ_REGISTER_TEST(TestBonusLayouts, "test_bonus_layouts");
#include "test_bonus_layouts.moc"
