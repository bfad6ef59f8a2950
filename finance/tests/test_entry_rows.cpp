// The instalments listed by the look-up, the report and the entry window's searches: the party
// kinds, due against payment date, open and settled, the first cheque, the numbering and
// order, and the report's PDF and CSV.
#include "finance/payables/entry_rows.h"
#include "finance/tests/payables_fixture.h"
#include "platform/report/prepared_report.h"
#include "platform/text/cp1252.h"
#include "testsupport/test_main.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace payablesfixture;

namespace {
// Parties: company 3 "ALFA REP", customer 7 "CLIENTE SETE", seller 5 "VENDEDOR CINCO", supplier
// 2 "FORNECEDOR DOIS". Entries: 1 customer (receivable), 2 company, 3 seller, 4 supplier,
// 5 no party, 6 payable with supplier; instalments due in March, some paid.
void seedRows(TestDb& db)
{
    // The parties sit in two databases, REPRES and VENDEDOR in Trans and CLIENTE and ForCPR in
    // Main, so naming the party of each line takes both.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (3, 'ALFA REP')"));
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (5, 'VENDEDOR CINCO')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (7, 'CLIENTE SETE')"));
    db.exec(DbId::Main, QStringLiteral("insert into ForCPR (CODIGO, DESCRICAO) values (2, 'FORNECEDOR DOIS')"));
    SeedEntry e;
    e.customer = 7;
    e.titulo = QStringLiteral("CLI");
    e.historico = QStringLiteral("HISTORICO UM");
    seedEntry(db, e);
    // Each entry starts again from the defaults; without the reset entry 2 would keep customer 7
    // and the earlier HISTORICO.
    e = {};
    e.id = 2, e.company = 3, e.titulo = QStringLiteral("REP"), e.codRed = 6;
    seedEntry(db, e);
    e = {};
    e.id = 3, e.seller = 5, e.titulo = QStringLiteral("VEN");
    seedEntry(db, e);
    e = {};
    e.id = 4, e.supplier = 2, e.titulo = QStringLiteral("FOR");
    seedEntry(db, e);
    e = {};
    e.id = 5, e.titulo = QStringLiteral("NADA");
    seedEntry(db, e);
    e = {};
    e.id = 6, e.tipo = 1, e.supplier = 2, e.titulo = QStringLiteral("PAGAR");
    seedEntry(db, e);
    // The two settled instalments are paid in the reverse of their due order: this one is due on
    // 20/03 and paid on 05/03, instalment 3 is due on 10/03 and paid on 25/03. That is what tells
    // payment order from due order in the tests below.
    seedInstalment(db, 1, 1, QDate(2024, 3, 20), 100, 1, 100.0, QDate(2024, 3, 5));
    seedInstalment(db, 2, 1, QDate(2024, 3, 5), 50);
    seedInstalment(db, 3, 2, QDate(2024, 3, 10), 30, 1, 31.5, QDate(2024, 3, 25));
    seedInstalment(db, 4, 3, QDate(2024, 3, 15), 40);
    seedInstalment(db, 5, 4, QDate(2024, 3, 12), 60);
    seedInstalment(db, 6, 5, QDate(2024, 3, 1), 70);
    seedInstalment(db, 7, 6, QDate(2024, 3, 2), 80);
    seedInstalment(db, 8, 99, QDate(2024, 3, 3), 90); // its entry is gone
    seedInstalment(db, 9, 1, QDate(2024, 4, 1), 10);  // out of the period
    // Cheque 2 goes in before cheque 1, so a search that took the first one inserted would show 2
    // where 1 is expected. Cheques 1 and 2 split instalment 2 (30 + 20 = 50) and only cheque 2 is
    // settled; cheque 3 covers the whole of instalment 4.
    addCheque(db, 2, 2, 20, 1);
    addCheque(db, 1, 2, 30, 0);
    addCheque(db, 3, 4, 40, 0);
}

// "title:name:value:cheque" per line, in the order listed.
QString shown(const QList<EntryRows::Line>& lines)
{
    QStringList out;
    // The four texts are replaced in one pass, so a "%" inside a name could not be taken for a
    // place marker. A line without a cheque carries a blank there, which is why so many expected
    // texts end in ": ".
    for (const auto& l : lines)
        out << QStringLiteral("%1:%2:%3:%4").arg(l.titulo, l.nome, l.valor.toString(2, false), l.cheque);
    return out.join(u'|');
}
}

// Every test seeds a fresh database of its own, so the updates one test makes to the rows do not
// reach the next.
class TestEntryRows : public QObject {
    Q_OBJECT
private slots:
    void lookup_data()
    {
        QTest::addColumn<bool>("byPayment");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Due dates run 01, 05, 10, 12, 15 and 20 March. Instalment 7 is missing because its entry
        // is a payable, 8 because its entry does not exist, and 9 because it falls due in April.
        QTest::newRow("receivables by due date")
            << false << 0 << 0 << ""
            << "NADA::70,00: |CLI:CLIENTE SETE:50,00:1|REP:ALFA REP:30,00: |FOR:FORNECEDOR DOIS:60,00: |"
               "VEN:VENDEDOR CINCO:40,00:3|CLI:CLIENTE SETE:100,00: ";
        QTest::newRow("payables") << false << 1 << 0 << "" << "PAGAR:FORNECEDOR DOIS:80,00: ";
        QTest::newRow("open") << false << 0 << 1 << ""
                              << "NADA::70,00: |CLI:CLIENTE SETE:50,00:1|FOR:FORNECEDOR DOIS:60,00: |VEN:VENDEDOR CINCO:40,00:3";
        QTest::newRow("settled") << false << 0 << 2 << "" << "REP:ALFA REP:30,00: |CLI:CLIENTE SETE:100,00: ";
        // Only instalments with a payment date in the period remain. REP, paid on 25/03, still
        // comes before CLI, paid on 05/03, because the order is that of the due dates 10/03 and
        // 20/03.
        QTest::newRow("by payment date, still in due order") << true << 0 << 0 << ""
                                                              << "REP:ALFA REP:30,00: |CLI:CLIENTE SETE:100,00: ";
        QTest::newRow("company") << false << 0 << 0 << "company" << "REP:ALFA REP:30,00: ";
        QTest::newRow("customer") << false << 0 << 0 << "customer" << "CLI:CLIENTE SETE:50,00:1|CLI:CLIENTE SETE:100,00: ";
        QTest::newRow("seller") << false << 0 << 0 << "seller" << "VEN:VENDEDOR CINCO:40,00:3";
    }
    void lookup()
    {
        QFETCH(bool, byPayment);
        QFETCH(int, tipo);
        QFETCH(int, situacao);
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        TestDb db;
        seedRows(db);
        EntryRows::Filter f{QDate(2024, 3, 1), QDate(2024, 3, 31), byPayment, tipo, situacao};
        // A code of 0 leaves that party unfiltered, so each data row narrows by one party at most.
        f.company = filter == QLatin1String("company") ? 3 : 0;
        f.customer = filter == QLatin1String("customer") ? 7 : 0;
        f.seller = filter == QLatin1String("seller") ? 5 : 0;
        const auto lines = EntryRows(db.dm()).LoadLookupRows(f);
        QCOMPARE(shown(lines), expected);
        // The id of a look-up line is its position counted from 1, not the key of the instalment:
        // NADA is instalment 6 and is listed with id 1.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i).id, i + 1);
    }

    void report()
    {
        TestDb db;
        seedRows(db);
        EntryRows rows(db.dm());
        EntryRows::Filter f{QDate(2024, 3, 1), QDate(2024, 3, 31), true, 0, 0};
        // by payment date the report keeps the payment order
        QCOMPARE(shown(rows.LoadReportRows(f)), QStringLiteral("CLI:CLIENTE SETE:100,00: |REP:ALFA REP:30,00: "));
        f.byPaymentDate = false;
        f.codRed = 6;
        QCOMPARE(shown(rows.LoadReportRows(f)), QStringLiteral("REP:ALFA REP:30,00: "));
        // Each filter is put back to 0 before the next is set. Code 6 belongs to the company's
        // entry alone, so leaving it on would mix two conditions in the supplier query.
        f.codRed = 0;
        f.supplier = 2;
        // Supplier 2 also has the PAGAR entry, which stays out because the filter asks for tipo 0.
        QCOMPARE(shown(rows.LoadReportRows(f)), QStringLiteral("FOR:FORNECEDOR DOIS:60,00: "));
        f.supplier = 0;
        f.customer = 7;
        const auto lines = rows.LoadReportRows(f);
        QCOMPARE(lines.first().historico, QStringLiteral("HISTORICO UM"));
        // The first line by due date is instalment 2, due on 05/03 and still open, so it has no
        // paid amount; the settled one of 100,00 comes second.
        QVERIFY(!lines.first().valorPago);
        // The period is passed as text besides the dates in the filter, so both have to be changed
        // together. The filter is by due date at this point, which gives the "POR DATA DE VCTO."
        // looked for in the PDF.
        const auto texts = EntryRows::reportTexts(f, QStringLiteral("AGENCIA"), QStringLiteral("01/03/2024"),
                                                  QStringLiteral("31/03/2024"), QStringLiteral("SEM FILTRO"),
                                                  QStringLiteral("CLIENTE SETE"), QStringLiteral("SEM FILTRO"));
        QCOMPARE(texts.filRep, QStringLiteral(" "));
        const report::PreparedReport pages = rows.prepareReport(lines, texts);
        QTemporaryDir dir;
        pages.writePdf(dir.filePath(QStringLiteral("r.pdf")));
        const QString text = pdfText(dir.filePath(QStringLiteral("r.pdf")));
        // 150,00 is no single instalment but the sum of the customer's two, 50,00 and 100,00. The
        // text searched for is also the failure message, so a failure names what the page lacks.
        for (const char* s : {"CONTAS A RECEBER", "01/03/2024 A 31/03/2024", "POR DATA DE VCTO.", "CLIENTE SETE", "HISTORICO UM",
                              "NOME / HISTÓRICO", "AGENC.", "150,00", "100,00", "Pagina 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        const QByteArray csv = pages.toCsv();
        const QString decoded = cp1252::decode(csv);
        QVERIFY(decoded.contains(QStringLiteral("NOME / HISTÓRICO")));
        // In UTF-8 the same letter would take two bytes, C3 93, and this search would fail.
        QVERIFY(csv.contains("HIST\xd3RICO"));          // one byte per letter: Windows-1252
        QVERIFY(decoded.contains(QStringLiteral("CLI;CLIENTE SETE;50,00")));
        // nothing selected: the sums print as 0
        rows.prepareReport({}, texts).writePdf(dir.filePath(QStringLiteral("e.pdf")));
        QVERIFY(pdfText(dir.filePath(QStringLiteral("e.pdf"))).contains(QStringLiteral("0,00")));
    }

    void dueDateSearch_data()
    {
        QTest::addColumn<int>("situacao");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        // Instalment 2 gives two lines here, each with its cheque's own value, where the look-up
        // gives one line of 50,00. VEN moves ahead of REP because its cheque is dated 05/03,
        // although the instalment is due on 15/03.
        QTest::newRow("all: one line per cheque")
            << 0 << 0 << 0
            << "NADA::70,00: |CLI:CLIENTE SETE:30,00:1|CLI:CLIENTE SETE:20,00:2|VEN:VENDEDOR CINCO:40,00:3|"
               "REP:ALFA REP:30,00: |FOR:FORNECEDOR DOIS:60,00: |CLI:CLIENTE SETE:100,00: ";
        QTest::newRow("open cheques only") << 1 << 2 << 7 << "CLI:CLIENTE SETE:30,00:1";
        // Instalments 1 and 3 are settled, but their entries are still open, so nothing qualifies.
        QTest::newRow("settled entries and instalments") << 2 << 0 << 0 << "";
        QTest::newRow("supplier kind") << 0 << 4 << 2 << "FOR:FORNECEDOR DOIS:60,00: ";
        // With code 0 the kind no longer narrows anything: customer, seller, supplier and the
        // entry without a party are all listed, less what is settled.
        QTest::newRow("code 0 is everyone") << 1 << 3 << 0
                                            << "NADA::70,00: |CLI:CLIENTE SETE:30,00:1|VEN:VENDEDOR CINCO:40,00:3|"
                                               "FOR:FORNECEDOR DOIS:60,00: ";
    }
    void dueDateSearch()
    {
        QFETCH(int, situacao);
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, expected);
        TestDb db;
        seedRows(db);
        // the cheques fall due on 05/03: their lines sort by their own date
        db.exec(DbId::Main, QStringLiteral("update CheItemLanFin set DATA_VENCIMENTO = '2024-03-05'"));
        const auto lines = EntryRows(db.dm()).SearchByDueDate(QDate(2024, 3, 1), QDate(2024, 3, 31), 0, situacao, kind, code);
        QCOMPARE(shown(lines), expected);
    }

    void entryDateSearch()
    {
        TestDb db;
        seedRows(db);
        // The seed leaves all entries open, so one is settled here to give the situation filter
        // something to tell apart.
        db.exec(DbId::Main, QStringLiteral("update LanFin set SITUACAO = 1, VALORTOTAL = 5, VALORPAGO = 5 where ID = 2"));
        db.exec(DbId::Main, QStringLiteral("update LanFin set DATA_LANCAMENTO = '2024-02-01' where ID = 5"));
        EntryRows rows(db.dm());
        auto ids = [](const QList<EntryRows::Entry>& es) {
            QList<int> out;
            for (const auto& e : es)
                out << e.id;
            return out;
        };
        // The period is a single day and includes both its ends. Entry 5 was moved to February and
        // entry 6 is a payable, so neither appears.
        QCOMPARE(ids(rows.SearchByEntryDate(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, 0, 0, 0)), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(ids(rows.SearchByEntryDate(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, 1, 0, 0)), (QList<int>{1, 3, 4}));
        QCOMPARE(ids(rows.SearchByEntryDate(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, 2, 0, 0)), (QList<int>{2}));
        QCOMPARE(ids(rows.SearchByEntryDate(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, 0, 4, 2)), (QList<int>{4}));
        // The same supplier as above with tipo 1 instead of 0 finds entry 6 in place of entry 4.
        QCOMPARE(ids(rows.SearchByEntryDate(QDate(2024, 3, 1), QDate(2024, 3, 1), 1, 0, 4, 2)), (QList<int>{6}));
        // Index 1 is entry 2, the one settled above, and relies on the order checked in the first
        // comparison.
        QVERIFY(rows.SearchByEntryDate(QDate(2024, 3, 1), QDate(2024, 3, 1), 0, 0, 0, 0).at(1).settledShown());
    }
};

KQ_REGISTER_TEST(TestEntryRows, "test_entry_rows");
#include "test_entry_rows.moc"
