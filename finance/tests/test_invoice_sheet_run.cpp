// The posting window's sheet run on real databases and real workbooks: the rows posted, the rows
// refused into the failure workbook (read back), the reversal by order and invoicing day, and
// the run driven from the window with "CANCELA" pressed during it.
#include "data/session.h"
#include "finance/invoice_posting_045.h"
#include "finance/invoice_posting_fields.h"
#include "finance/invoice_sheet_run.h"
#include "finance/order_posting_list.h"
#include "finance/sheet_run_panel.h"
#include "finance/tests/posting_fixture.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/amount_texts.h"
#include "testsupport/program_db.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/progress_strip.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace postingfixture;

namespace {
QString invoiceSheet(const QString& name)
{
    return QFINDTESTDATA(QStringLiteral("finance/tests/fixtures/sheets/") + name);
}

// Takes the workbooks the run opens, so no desktop program starts.
class InvoiceSheetOpener : public QObject {
    Q_OBJECT
public:
    InvoiceSheetOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~InvoiceSheetOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The orders the sheet names (company 2, 1 000,00 each unless said).
void seedInvoiceSheetOrders(TestDb& db)
{
    seedBasics(db);
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, PERCENTUALCOMISSAO, COMIPI, PERCOMFAT, "
                                        "PAGCOM) values (4, 'EMPRESA QUATRO', 'QUATRO', 5, 0, 0, 0)"));
    for (int pedido : {100, 102, 103, 104, 105, 106, 107, 110, 111}) {
        Order o;
        o.pedido = pedido;
        seedOrder(db, o);
    }
    Order big;
    big.pedido = 101;
    big.valor = 2000;
    seedOrder(db, big);
    db.exec(DbId::Main, QStringLiteral("update CAPPED set LANCADO = 2 where PEDIDO = 103"));
    // the sheet's invoice number of order 104 is posted already, for another order
    db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, "
                                        "CODCLI) values (2, 'NF-OLD', 99, 10, '2025-01-02', 0, '2025-01-05', 5)"));
}

// Every field in its own column, A to K.
void mapInvoiceColumns(ExcelColumnMap& map)
{
    SheetRun::ensureMap(map);
    for (int f = 1; f <= 11; ++f)
        map.setColumn(f, f);
}

struct InvoiceRunner {
    TDMTab& dm;
    OrderPostingList list{dm};
    InvoicePostingFields fields{dm, list};
    FailureBook failures{InvoiceSheetRun::failureTitle(), QStringLiteral("PedidosComErro")};
    ExcelColumnMap map{dm, InvoiceSheetRun::mapDefinition()};
    explicit InvoiceRunner(TDMTab& d) : dm(d) { mapInvoiceColumns(map); }
    InvoiceSheetRun::Outcome run(const QString& file, bool reverse)
    {
        InvoiceSheetRun r(dm, list, fields, failures);
        return r.run(map, sheet::readWorkbook(invoiceSheet(file)), {QStringLiteral("2"), reverse});
    }
};

QString nfOf(TestDb& db, int pedido)
{
    return db.scalar(DbId::Trans, QStringLiteral("select list(NF, ';') from (select NF from NFPED where PEDIDO = :P order by NF)"),
                     {{QStringLiteral(":P"), pedido}})
        .toString();
}
}

class TestInvoiceSheetRun : public QObject {
    Q_OBJECT
private slots:
    void postingRun_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "invoices.xlsx";
        QTest::newRow("xls") << "invoices.xls";
    }
    void postingRun()
    {
        QFETCH(QString, file);
        TestDb db;
        seedInvoiceSheetOrders(db);
        InvoiceSheetOpener opener;
        MessageRecorder rec;
        InvoiceRunner runner(db.dm());
        const auto out = runner.run(file, false);
        QVERIFY(out.ran);
        QCOMPARE(out.rows, 10);
        QCOMPARE(out.done, 4);
        QCOMPARE(out.refused, 6);
        QVERIFY(rec.contains(QStringLiteral("Processao Efetivado")));
        QCOMPARE(rec.unanswered(), 0); // a sheet run asks nothing

        // 400 of 1 000: more than 100,00 left, open
        QCOMPARE(nfOf(db, 100), QStringLiteral("5001"));
        QCOMPARE(orderValue(db, 100, QStringLiteral("VALORENTREGUE")), 400.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("LANCADO")), 1.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select QTDFAT from NFPED where NF = '5001'")).toDouble(), 10.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DATAFATURAMENTO from NFPED where NF = '5001'")).toDate(),
                 QDate(2025, 1, 10));
        // order "0": found by its purchase order; "1.234,5"; the sheet's 7 %; quantity "0" posts the order's
        QCOMPARE(nfOf(db, 101), QStringLiteral("5002"));
        QCOMPARE(orderValue(db, 101, QStringLiteral("VALORENTREGUE")), 1234.5);
        QCOMPARE(orderValue(db, 101, QStringLiteral("PERCOMREP")), 7.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select QTDFAT from NFPED where NF = '5002'")).toDouble(), 100.0);
        // the number posted already: order + "-2"; 50,00 left closes it
        QCOMPARE(nfOf(db, 104), QStringLiteral("104-2"));
        QCOMPARE(orderValue(db, 104, QStringLiteral("LANCADO")), 2.0);
        // N.F. "0": order + "-1"; "2,5" kept as 2,50
        QCOMPARE(nfOf(db, 107), QStringLiteral("107-1"));
        QCOMPARE(orderValue(db, 107, QStringLiteral("PERCOMREP")), 2.5);
        for (int untouched : {102, 103, 105, 106})
            QCOMPARE(nfOf(db, untouched), QString());
        QCOMPARE(orderValue(db, 103, QStringLiteral("LANCADO")), 2.0);

        QCOMPARE(opener.opened.size(), 1);
        const sheet::SheetGrid book = sheet::readWorkbook(out.failureFile);
        QCOMPARE(book.cell(0, 0), QStringLiteral("PEDIDOS COM ERRO AO IMPORTAR"));
        QCOMPARE(book.row(1), QStringList(4, QString()));
        const QList<QStringList> expected{
            {"102", "Pedido não pertence a representada da baixa : 102 ord.comp.: ", "00000100,00", "0"},
            {"103", "Pedido fechado - nao pode mais ser faturado : 103 ord.comp.: ", "00000100,00", "0"},
            {"105", "Código da representada inválido na planilha : 105 ord.comp.: ", "00000100,00", "0"},
            {"", "Não consigo achar este pedido na base -  ord.comp.: ", "00000000,00", ""},
            {"106", "Valor faturado inválido : 106 ord.comp.: ", "abc", "0"},
            {"999", "Não consigo achar este pedido na base - 999 ord.comp.: ", "00000100,00", "0"},
        };
        QCOMPARE(book.rowCount(), 2 + int(expected.size()));
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(book.row(2 + i), expected[i]);
    }

    // The sheet's texts as the posting takes them.
    void normalised_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("thousands and one decimal") << "1.234,5" << "00001234,50";
        QTest::newRow("two decimals") << "1234,50" << "00001234,50";
        QTest::newRow("whole") << "1234" << "00001234,00";
        QTest::newRow("thousands without decimals") << "1.234" << "00001234,00";
        QTest::newRow("long") << "123.456.789,1" << "123456789,10";
        QTest::newRow("empty") << "" << "00000000,00";
        QTest::newRow("no number") << "12x" << "";
    }
    void normalised()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(InvoiceSheetRun::normalisedValue(text).value_or(QString()), value);
    }

    // The value, the company's rate and the quantity of a row from each cell of the amounts
    // workbook: what reads is posted as read; a dot that groups no three digits refuses the row
    // by its order and field, nothing of it posted; an empty cell keeps the run's own value
    // (no value, the order's rate, no quantity).
    void amountCells_data()
    {
        amounttexts::addFieldColumns();
        amounttexts::addFieldRows(InvoiceSheetRun::ValFat, "value", 0, false);
        amounttexts::addFieldRows(InvoiceSheetRun::PerCom, "rate", 50000, false); // the order's 5 %
        amounttexts::addFieldRows(InvoiceSheetRun::QtdBaix, "quantity", 0, false);
    }
    void amountCells()
    {
        const auto [field, cell, ok, raw] = amounttexts::fetchField();
        TestDb db;
        seedBasics(db);
        Order o;
        o.valor = 100000000;
        seedOrder(db, o);
        InvoiceSheetOpener opener;
        MessageRecorder rec;
        InvoiceRunner runner(db.dm());
        QStringList cells{"2", "CLIENTE", "", "100", "", "400", "7", "7001", "10/01/2025", "15/01/2025", "10"};
        cells[field - 1] = cell;
        sheet::SheetGrid grid;
        grid.set(0, 0, QStringLiteral("Rep"));
        for (int c = 0; c < cells.size(); ++c)
            grid.set(1, c, cells[c]);
        InvoiceSheetRun run(db.dm(), runner.list, runner.fields, runner.failures);
        const auto out = run.run(runner.map, grid, {QStringLiteral("2"), false});
        if (ok) {
            QCOMPARE(out.refused, 0);
            QCOMPARE(nfOf(db, 100), QStringLiteral("7001"));
            const QString column = field == InvoiceSheetRun::ValFat ? QStringLiteral("VALOR")
                                 : field == InvoiceSheetRun::QtdBaix ? QStringLiteral("QTDFAT")
                                                                     : QString();
            const QVariant stored = column.isEmpty()
                ? db.scalar(DbId::Main, QStringLiteral("select PERCOMREP from CAPPED where PEDIDO = 100"))
                : db.scalar(DbId::Trans, QStringLiteral("select %1 from NFPED where NF = '7001'").arg(column));
            QCOMPARE(Money::fromVariant(stored).raw(), raw);
            return;
        }
        QCOMPARE(out.done, 0);
        QCOMPARE(runner.failures.lines().size(), 1);
        const QStringList line = runner.failures.lines()[0];
        QCOMPARE(line.value(0), QStringLiteral("100"));
        switch (field) {
        case InvoiceSheetRun::ValFat:
            QCOMPARE(line.value(1), QStringLiteral("Valor faturado inválido : 100 ord.comp.: "));
            QCOMPARE(line.value(2), cell);
            break;
        case InvoiceSheetRun::PerCom:
            QCOMPARE(line.value(1), QStringLiteral("Percentual de comissão inválido : 100 ord.comp.: "));
            QCOMPARE(line.value(3), cell);
            break;
        default:
            QCOMPARE(line.value(1), QStringLiteral("Quantidade baixada inválida : 100 ord.comp.:  qtd.baix.: ") + cell);
        }
        QCOMPARE(nfOf(db, 100), QString());
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), 0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("VALORENTREGUE")), 0.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("PERCOMREP")), 5.0);
    }

    // The run reads its orders ahead of the rows and the registries once: a later row of an
    // order sees what an earlier row posted (the third row of order 100 finds it closed), what
    // another workstation delivered on an order read ahead still counts, and a seller or a
    // customer that cannot be read refuses its own row alone.
    void rowsReadAhead()
    {
        TestDb db;
        seedInvoiceSheetOrders(db);
        db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOVENDEDOR = 9 where PEDIDO = 110"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOCLIENTE = 77 where PEDIDO = 106"));
        InvoiceSheetOpener opener;
        MessageRecorder rec;
        InvoiceRunner runner(db.dm());
        sheet::SheetGrid grid;
        grid.set(0, 0, QStringLiteral("Rep"));
        const QList<std::pair<int, QString>> rows{{100, "400"}, {111, "400"}, {100, "600"}, {110, "100"},
                                                  {100, "100"}, {106, "100"}, {107, "100"}};
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList cells{"2", "CLIENTE", "", QString::number(rows[i].first), "", rows[i].second, "0",
                                    QString::number(6001 + i), "10/01/2025", "15/01/2025", "10"};
            for (int c = 0; c < cells.size(); ++c)
                grid.set(i + 1, c, cells[c]);
        }
        InvoiceSheetRun run(db.dm(), runner.list, runner.fields, runner.failures);
        run.progress = [&](int gridRow, const QString&) {
            // another workstation delivers 200,00 of order 111 once its row is read ahead
            if (gridRow == 1)
                db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORENTREGUE = 200, SALDOPEDIDO = 800 where PEDIDO = 111"));
        };
        const auto out = run.run(runner.map, grid, {QStringLiteral("2"), false});
        QCOMPARE(out.rows, 7);
        QCOMPARE(out.done, 4);
        QCOMPARE(nfOf(db, 100), QStringLiteral("6001;6003"));
        QCOMPARE(orderValue(db, 100, QStringLiteral("VALORENTREGUE")), 1000.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("LANCADO")), 2.0);
        QCOMPARE(orderValue(db, 111, QStringLiteral("VALORENTREGUE")), 600.0);
        QCOMPARE(nfOf(db, 110), QString());
        QCOMPARE(nfOf(db, 106), QString());
        QCOMPARE(nfOf(db, 107), QStringLiteral("6007"));
        QStringList texts;
        for (const QStringList& l : runner.failures.lines())
            texts << l.value(1);
        QCOMPARE(texts, (QStringList{QStringLiteral("Não consigo ler o cliente ou o vendedor do pedido : 110 ord.comp.: "),
                                     QStringLiteral("Pedido fechado - nao pode mais ser faturado : 100 ord.comp.: "),
                                     QStringLiteral("Não consigo ler o cliente ou o vendedor do pedido : 106 ord.comp.: ")}));
    }

    // Reversing by order and invoicing day: the last invoice of the day first, so the day named
    // twice reverses both; a day without an invoice is a failure line; a second run's lines go
    // below the first's.
    void reversalRun()
    {
        TestDb db;
        seedInvoiceSheetOrders(db);
        for (const char* nf : {"A1", "A2"})
            db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                                "DATAFATURAMENTO, CODCLI) values (2, :Nf, 110, 300, '2025-01-02', 15, '2025-01-10', 5)"),
                    {{QStringLiteral(":Nf"), QString::fromLatin1(nf)}});
        db.exec(DbId::Trans, QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, "
                                            "SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, TIPO) values (2, 1, '2025-02-10', 300, 110, 1, "
                                            "0, 'A2/1', 5, 3, 'A2', 0)"));
        db.exec(DbId::Main, QStringLiteral("update CAPPED set VALORENTREGUE = 600, SALDOPEDIDO = 400, SALDOCOMISSAO = 30, "
                                           "LANCADO = 1 where PEDIDO = 110"));
        InvoiceSheetOpener opener;
        MessageRecorder rec;
        InvoiceRunner runner(db.dm());
        auto out = runner.run(QStringLiteral("invoices_same_day.xlsx"), true);
        QCOMPARE(out.done, 2);
        QCOMPARE(out.refused, 1);
        QCOMPARE(nfOf(db, 110), QString());
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), 0);
        QCOMPARE(orderValue(db, 110, QStringLiteral("VALORENTREGUE")), 0.0);
        QCOMPARE(orderValue(db, 110, QStringLiteral("SALDOPEDIDO")), 1000.0);
        QCOMPARE(orderValue(db, 110, QStringLiteral("SALDOCOMISSAO")), 0.0);
        QCOMPARE(orderValue(db, 110, QStringLiteral("LANCADO")), 1.0);
        QCOMPARE(runner.failures.lines().size(), 1);
        QCOMPARE(runner.failures.lines()[0].value(0), QStringLiteral("111"));
        QCOMPARE(runner.failures.lines()[0].value(1), QStringLiteral("NÃO HÁ NOTA DO PEDIDO 111 FATURADA EM 10/01/2025"));

        out = runner.run(QStringLiteral("invoices_same_day.xlsx"), true);
        QCOMPARE(out.done, 0);
        QCOMPARE(runner.failures.lines().size(), 4);
        QCOMPARE(opener.opened.size(), 2);
        const sheet::SheetGrid book = sheet::readWorkbook(out.failureFile);
        QCOMPARE(book.rowCount(), 6);
        QCOMPARE(book.cell(5, 0), QStringLiteral("111"));
    }

    // A closed order is reported in a reversal run too, and nothing of it is reversed.
    void reversalKeepsClosedOrders()
    {
        TestDb db;
        seedInvoiceSheetOrders(db);
        InvoiceSheetOpener opener;
        MessageRecorder rec;
        InvoiceRunner runner(db.dm());
        runner.run(QStringLiteral("invoices.xlsx"), false);
        runner.failures.clear();
        const auto out = runner.run(QStringLiteral("invoices.xlsx"), true);
        QCOMPARE(out.done, 3); // 100, 101 and 107 open again; 104 was closed by its posting
        for (int pedido : {100, 101, 107})
            QCOMPARE(nfOf(db, pedido), QString());
        QCOMPARE(nfOf(db, 104), QStringLiteral("104-2"));
        QStringList texts;
        for (const QStringList& l : runner.failures.lines())
            texts << l.value(1);
        QVERIFY(texts.contains(QStringLiteral("Pedido fechado - nao pode mais ser faturado : 103 ord.comp.: ")));
        QVERIFY(texts.contains(QStringLiteral("Pedido fechado - nao pode mais ser faturado : 104 ord.comp.: ")));
    }

    // A run from the window: the caption follows the rows, "CANCELA" pressed during the run ends
    // it after the row being done, and the sheet mode ends with the run.
    void windowRunCancelled()
    {
        kqtest::ProgramDb program; // given back however the test ends
        TestDb& db = program.db;
        seedInvoiceSheetOrders(db);
        InvoiceSheetOpener opener;
        MessageRecorder rec;
        {
            TRepForDet045 win;
            win.show();
            QApplication::processEvents();
            win.BaiExc->click();
            QVERIFY(win.TelaExcel->isVisible());
            mapInvoiceColumns(win.TelaExcel->map());
            win.TelaExcel->chooseFile = [] { return invoiceSheet(QStringLiteral("invoices.xlsx")); };
            win.TelaExcel->MostraPlanilhaButton->click(); // read before the run: later runs take it as read
            QCOMPARE(win.TelaExcel->AbrExe, 1);
            win.TelaExcel->chooseFile = [] { return QString(); };
            win.TelaExcel->Inicio->setText(QStringLiteral("2"));
            QStringList captions;
            QTimer::singleShot(0, &win, [&] {
                captions << win.TelaExcel->Processa->text();
                QVERIFY(!win.TelaExcel->Processa->isEnabled());
                QVERIFY(win.TelaExcel->ActivityIndicator1->isRunning());
                win.TelaExcel->Cancela->click();
            });
            win.TelaExcel->Processa->click();
            QCOMPARE(captions, QStringList{QStringLiteral("1")});
            QCOMPARE(nfOf(db, 100), QStringLiteral("5001"));
            QCOMPARE(nfOf(db, 101), QString()); // the run ended after the first row
            QCOMPARE(win.PorExc, 0);
            QVERIFY(!win.TelaExcel->isVisible());
            QVERIFY(win.TelaExcel->Processa->isEnabled());
            QCOMPARE(win.TelaExcel->Processa->text(), QStringLiteral("PROCESSA"));
            QVERIFY(rec.contains(QStringLiteral("Processao Efetivado")));
            QVERIFY(opener.opened.isEmpty());
        }
    }
};

KQ_REGISTER_TEST(TestInvoiceSheetRun, "test_invoice_sheet_run");
#include "test_invoice_sheet_run.moc"
