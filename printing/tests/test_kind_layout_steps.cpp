// The fill steps shared by the bonus's and the claim's layouts 0 and 2 to 8 on their real
// templates, read from the pages a preview request prepares, a row per kind and case: the
// formats, totals labels, tax regime, customer line, discount label, agency and company
// headings, the document's number and the company's, and the size grids' heading.
#include "twin_print_kinds.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace printtest::twins;

namespace {

// "M|statement" runs on the main database, "T|statement" on the transfer one; "H|set ..." on
// the seeded document's header and "I|set ..." on its items, wherever the kind keeps them.
void runStepSql(TestDb& db, int kind, const QStringList& statements)
{
    for (const QString& s : statements) {
        const QChar where = s.at(0);
        if (where == u'H')
            updateHeader(db, kind, s.mid(2));
        else if (where == u'I')
            updateItems(db, kind, s.mid(2));
        else
            db.exec(where == u'T' ? DbId::Trans : DbId::Main, s.mid(2));
    }
}

QString companyOptions(std::initializer_list<std::pair<int, char>> on)
{
    QString text(70, u'0');
    for (const auto& [position, c] : on)
        text[position - 1] = QLatin1Char(c);
    return QStringLiteral("T|insert into PAREMP (CODIGO, PARAMETRO) values (7, '%1')").arg(text);
}

QString sizeGrade(int seq, const QString& prefix, int titles = 11)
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

class TestKindLayoutSteps : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    void cleanupTestCase() { rows_.reset(); }
    void steps_data();
    void steps();
};

void TestKindLayoutSteps::steps_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("report"); // the template the preview prepares; empty: not read
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<int>("user"); // the session's user; 0 leaves it
    // the bonus's rows by the report that prints them
    const auto bonus = [](const char* name, int report, const QStringList& sql, const QStringList& present, const QStringList& absent) {
        const printtest::BonusReportAt& at = printtest::bonusReport(report);
        QTest::addRow("bonus %s, frxReport%d", name, report)
            << int(Bonus) << at.layout << at.tipEnd << QStringLiteral("frxReport%1").arg(report) << sql << present << absent << 0;
    };
    const auto claim = [](const QString& name, int layout, int tipEnd, const QStringList& sql, const QStringList& present,
                          const QStringList& absent, int user = 0) {
        QTest::addRow("warranty %s, layout %d/%d", qPrintable(name), layout, tipEnd)
            << int(Warranty) << layout << tipEnd << QString() << sql << present << absent << user;
    };

    // quantity and value formats: on the reports with item columns of their own (the item
    // numbers are 1 to 3, the quantities 2, 4 and 6)
    for (const int rep : {4, 5, 6, 7, 8, 9}) {
        bonus("CasaDecimal 1", rep, {"T|update REPRES set CASADECIMAL = 1"}, {"4", "6"}, {"4,00", "6,00"});
        bonus("CasaDecimal 2", rep, {"T|update REPRES set CASADECIMAL = 2"}, {"6,00"}, {"6"});
        bonus("CasaDecimal null", rep, {"T|update REPRES set CASADECIMAL = null"}, {"6,00"}, {"6"});
        bonus("position 11", rep, {companyOptions({{11, '1'}})}, {"10,0000", "9,5000", "19,0000"}, {"19,00"});
    }
    // the size grids keep their templates' formats
    for (const int rep : {1, 2, 3})
        bonus("position 11 on a grid", rep, {companyOptions({{11, '1'}}), "T|update REPRES set CASADECIMAL = 1"}, {"10,00", "19,00"},
            {"10,0000"});

    // the templates' own formats and totals: the gross total with its label on every report
    // (3 items: 2, 4 and 6 at 10,00)
    for (const printtest::BonusReportAt& r : printtest::bonusReports())
        bonus("gross total", r.report, {}, {"Tot.Bruto:", "120,00"}, {});
    bonus("discount in three decimals", 6, {}, {"5,000"}, {"5,00"});
    bonus("discount in two decimals", 7, {}, {"5,00"}, {"5,000"});
    for (const int rep : {4, 5, 6, 7})
        bonus("whole IPI", rep, {"I|IPIPER = 7"}, {"7"}, {"7,00"});
    bonus("IPI in two decimals", 8, {"I|IPIPER = 7"}, {"7,00"}, {});
    bonus("no IPI column", 9, {"I|IPIPER = 7"}, {}, {"7", "7,00"});

    // the totals label by the IPI; layout 4 keeps its own, layout 6 has none
    for (const int rep : {1, 2, 3, 4, 5, 6, 7}) {
        bonus("TotIpi 0", rep, {}, {kTotPed}, {kTotImp});
        bonus("TotIpi null", rep, {"H|TOTIPI = null"}, {kTotPed}, {kTotImp});
        bonus("TotIpi 0,01", rep, {"H|TOTIPI = 0.01"}, {kTotImp}, {kTotPed});
    }
    for (const char* ipi : {"0", "null", "0.01"})
        bonus(ipi, 8, {QStringLiteral("H|TOTIPI = %1").arg(QLatin1String(ipi))}, {kTotImp}, {kTotPed});
    bonus("TotIpi 0,01", 9, {"H|TOTIPI = 0.01"}, {"Total Pedido:"}, {kTotPed, kTotImp});

    // the tax regime and the e-invoice address, on every report
    for (const printtest::BonusReportAt& r : printtest::bonusReports()) {
        const QString nf = QStringLiteral("M|insert into CLINOTFISELE (CODCLI, SITNOT, EMAIL) values (15, %1, 'nf@loja.com')");
        bonus("SitNot 0", r.report, {nf.arg(0)}, {"Regime Especial Tributário", "nf@loja.com"}, {"Simples Nacional", "Normal"});
        bonus("SitNot 1", r.report, {nf.arg(1)}, {"Simples Nacional", "nf@loja.com"}, {"Regime Especial Tributário", "Normal"});
        bonus("SitNot 2", r.report, {nf.arg(2)}, {"Normal"}, {"Simples Nacional"});
        bonus("SitNot 3", r.report, {nf.arg(3)}, {"nf@loja.com"}, {"Regime Especial Tributário", "Simples Nacional", "Normal"});
        bonus("no e-invoice row", r.report, {}, {}, {"nf@loja.com", "Regime Especial Tributário", "Simples Nacional", "Normal"});
    }

    // the customer line: the number at the company, and the own code with position 6
    for (const int rep : {1, 3, 4, 8, 9}) {
        const QString num = QStringLiteral("M|insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, %1)");
        bonus("no number at the company", rep, {companyOptions({{6, '1'}})}, {"15 - LOJA CENTRAL LTDA"}, {});
        bonus("empty number at the company", rep, {num.arg("''"), companyOptions({{6, '1'}})}, {"15 - LOJA CENTRAL LTDA"}, {});
        bonus("number, position 6 off", rep, {num.arg("'A17'")}, {"A17 - LOJA CENTRAL LTDA"}, {"A17 / 15 - LOJA CENTRAL LTDA"});
        bonus("number, position 6 on", rep, {num.arg("'A17'"), companyOptions({{6, '1'}})}, {"A17 / 15 - LOJA CENTRAL LTDA"}, {});
    }

    // the document's discount label
    for (const printtest::BonusReportAt& r : printtest::bonusReports()) {
        bonus("DesMul null", r.report, {"H|DESMUL = null"}, {}, {"Desc.Mult.:"});
        bonus("DesMul empty", r.report, {"H|DESMUL = ''"}, {"Desc.Mult.:"}, {});
    }

    // agency and company headings by their priorities
    const QStringList agency{"AGENCIA QUIB", "QUIB REPRESENTACOES"};
    const QStringList company{"FABRICA DE MALHAS SUL", "MALHAS SUL"};
    for (const printtest::BonusReportAt& r : printtest::bonusReports()) {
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
            bonus(qPrintable(QStringLiteral("priority %1").arg(p)), r.report,
                {QStringLiteral("T|update USUARIO set PRIORIDADE = %1").arg(p), QStringLiteral("T|update REPRES set PRIORIDADE = %1").arg(p)},
                present, absent);
        }
        bonus("trade names null", r.report,
            {"T|update USUARIO set PRIORIDADE = 1, NOMEFANTASIA = null", "T|update REPRES set PRIORIDADE = 1, NOMEFANTASIA = null"}, {},
            agency + QStringList{company[1]});
    }

    // the bonus's number and the company's by PedRep; 2/1 prints only the bonus's
    for (const printtest::BonusReportAt& r : printtest::bonusReports()) {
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
            bonus(qPrintable(QStringLiteral("PedRep %1").arg(p)), r.report, {QStringLiteral("T|update REPRES set PEDREP = %1").arg(p)},
                present, absent);
        }
    }

    // the size-grade heading: grades 1 and 3 in their own rows, ten or fifteen titles, no grade 7
    const QStringList grades{sizeGrade(1, "a"), sizeGrade(3, "c"), sizeGrade(7, "g")};
    bonus("grades 1 and 3", 1, grades, {"A", "C", "a1", "a10", "c10"}, {"B", "a11", "c11", "g1", "GG/GG"});
    bonus("grades 1 and 3", 2, grades, {"A", "C", "a1", "a10", "c10"}, {"B", "a11", "g1", "GG/GG"});
    bonus("grades 1 and 3", 3, grades, {"A", "C", "a1", "a11", "c11"}, {"B", "g1", "GG/GG"});
    bonus("no grade", 1, {}, {}, {"A", "GG/GG"});
    bonus("title .", 3, {sizeGrade(2, ".")}, {"B"}, {"."});

    // the landscape grid prints both address blocks whatever the company's variant
    bonus("TipEnd 1", 3, {"T|update REPRES set TIPEND = 1"}, {"End.Cobrança:", "RUA B", "End.Entrega:", "RUA C"}, {});

    // The claim: quantities without decimals where the company says so, prices with four
    // decimals at position 11 (item 2: 4 at 10,00 typed, 9,50 net); on the grid layouts the
    // template's own formats stand
    claim("the template's formats", 2, 0, {}, {"4,00", "10,00"}, {});
    const QStringList fourPlaces{"T|update REPRES set CASADECIMAL = 1", companyOptions({{11, '1'}})};
    claim("CasaDecimal 1, position 11", 2, 0, fourPlaces, {"4", "10,0000", "9,5000"}, {"4,00", "4.00"});
    claim("CasaDecimal 1, position 11 on a grid", 0, 0, fourPlaces, {}, {"10,0000", "10.0000"});
    // the totals label by the IPI (one address)
    claim("no IPI", 2, 1, {"H|TOTIPI = 0"}, {kTotPed}, {});
    claim("no IPI", 4, 1, {"H|TOTIPI = 0"}, {kTotImp}, {});
    claim("null IPI", 7, 1, {"H|TOTIPI = null"}, {kTotPed}, {});
    claim("IPI", 7, 1, {"H|TOTIPI = 12.5"}, {kTotImp}, {});
    claim("no IPI", 8, 1, {"H|TOTIPI = 0"}, {kTotPed}, {});
    claim("no IPI", 6, 1, {"H|TOTIPI = 0"}, {"Total Pedido:"}, {});
    // the agency's name by the session user's priority: the name, the logo, blank
    for (const int layout : {0, 3, 5, 8}) {
        claim("priority null: the name", layout, 0, {"T|update USUARIO set PRIORIDADE = null"}, {"AGENCIA QUIB"}, {}, 1);
        claim("priority 2: the logo", layout, 0, {"T|update USUARIO set PRIORIDADE = 2"}, {}, {"AGENCIA QUIB"}, 1);
        claim("priority 3: blank", layout, 0, {"T|update USUARIO set PRIORIDADE = 3"}, {}, {"AGENCIA QUIB"}, 1);
    }
    // the company's grids 1 and 3 as rows "A" and "C"; a "." title prints blank
    for (const int layout : {0, 3})
        claim("grids 1 and 3", layout, 0,
              {"T|insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3) values (7, 1, 'PP', '.', 'GG1')",
               "T|insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3) values (7, 3, 'XG3', 'XX3', '.')"},
              {"PP", "GG1", "XG3", "XX3", "A", "C"}, {"B", "GG/GG", "."});
    // the claim's number and the company's by PedRep
    for (const int layout : {0, 2, 4, 6, 7}) {
        claim("PedRep 0: both", layout, 0, {"T|update REPRES set PEDREP = 0"}, {"123", "55"}, {});
        claim("PedRep 1: the claim's", layout, 0, {"T|update REPRES set PEDREP = 1"}, {"123"}, {"55"});
        claim("PedRep 2: the company's", layout, 0, {"T|update REPRES set PEDREP = 2"}, {"55"}, {"123"});
        claim("PedRep null: both", layout, 0, {"T|update REPRES set PEDREP = null"}, {"123", "55"}, {});
    }
}

void TestKindLayoutSteps::steps()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, report);
    QFETCH(QStringList, sql);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(int, user);
    TestDb& db = freshDocument(rows_, kind, tipEnd);
    runStepSql(db, kind, sql);
    printtest::SessionKeeper keep;
    if (user)
        session().CodUS = user;
    MessageRecorder rec;
    PrintResult r;
    const std::optional<report::PreparedReport> pages = preview(db, kind, layout, &r);
    QVERIFY2(pages, qPrintable(r.reason + rec.texts().join(u'|')));
    if (!report.isEmpty())
        QCOMPARE(pages->name, report);
    const QStringList texts = printtest::pageTexts(*pages);
    for (const QString& t : present)
        QVERIFY2(texts.contains(t), qPrintable(QStringLiteral("missing: ") + t));
    for (const QString& t : absent)
        QVERIFY2(!texts.contains(t), qPrintable(QStringLiteral("printed: ") + t));
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestKindLayoutSteps, "test_kind_layout_steps");
#include "test_kind_layout_steps.moc"
