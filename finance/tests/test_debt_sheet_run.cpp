// The debt settlement window's sheet run on real databases and workbooks: instalments settled
// row by row, the rows that name nothing or a settled instalment in the run's error workbook,
// and the run the other way that opens them again and gives the order back its commission.
#include "finance/debt_sheet_run.h"
#include "finance/instalment_settlement.h"
#include "finance/tests/instalment_fixture.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDesktopServices>
#include <QtTest>

using namespace instalmentfixture;

namespace {
QString debtSheet(const QString& name) { return QFINDTESTDATA(QStringLiteral("finance/tests/fixtures/sheets/") + name); }

class DebtSheetOpener : public QObject {
    Q_OBJECT
public:
    DebtSheetOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~DebtSheetOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// A run over the grid, every field in its own column, from sheet row 2.
DebtSheetRun::Outcome runDebtGrid(TestDb& db, const sheet::SheetGrid& grid, bool reverse)
{
    ExcelColumnMap map(db.dm(), DebtSheetRun::mapDefinition());
    SheetRun::ensureMap(map);
    for (int f = 1; f <= 6; ++f)
        map.setColumn(f, f);
    return DebtSheetRun(db.dm()).run(map, grid, {QStringLiteral("2"), reverse});
}

DebtSheetRun::Outcome runDebtSheet(TestDb& db, const QString& file, bool reverse)
{
    return runDebtGrid(db, sheet::readWorkbook(debtSheet(file)), reverse);
}

// A header line, then the rows' fields from column A.
sheet::SheetGrid debtRows(const QList<QStringList>& rows)
{
    sheet::SheetGrid grid;
    grid.set(0, 0, QStringLiteral("Rep"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.set(r + 1, c, rows[r][c]);
    return grid;
}

QList<QStringList> errorLines(const QString& file)
{
    const sheet::SheetGrid book = sheet::readWorkbook(file);
    QList<QStringList> out;
    for (int r = 2; r < book.rowCount(); ++r)
        out << book.row(r).mid(0, 2);
    return out;
}
}

class TestDebtSheetRun : public QObject {
    Q_OBJECT
private slots:
    void settlementRun_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "debts.xlsx";
        QTest::newRow("xls") << "debts.xls";
    }
    void settlementRun()
    {
        QFETCH(QString, file);
        TestDb db;
        seedDebtSheet(db);
        DebtSheetOpener opener;
        MessageRecorder rec;
        const auto out = runDebtSheet(db, file, false);
        QVERIFY(out.ran);
        QCOMPARE(out.rows, 5);
        QCOMPARE(out.done, 2);
        QCOMPARE(out.errors, 3);
        QVERIFY(rec.contains(QStringLiteral("Processao Efetivado")));

        QSqlQuery i = Sql::exec(db.dm().db(DbId::Trans),
                                QStringLiteral("select SEQ, SITUACAO, VALOR, DOCUMENTO, DATAPAGAMENTO from DEBCLI where NF = '1234' "
                                               "order by SEQ"));
        QVERIFY(i.next());
        QCOMPARE(i.value(1).toInt(), 1);
        QCOMPARE(i.value(2).toDouble(), 500.0);
        QCOMPARE(i.value(3).toString(), QStringLiteral("Por Exc"));
        QCOMPARE(i.value(4).toDate(), QDate(2025, 2, 12));
        QVERIFY(i.next());
        QCOMPARE(i.value(1).toInt(), 1);
        QCOMPARE(i.value(2).toDouble(), 1234.5); // "1.234,5"
        QCOMPARE(i.value(4).toDate(), QDate(2025, 3, 12));
        // the sheet's rate became the order's and the second movement's
        QCOMPARE(orderColumn(db, QStringLiteral("PERCOMREP")), 7.0);
        QSqlQuery m = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select NF, PERREP, COMISSAODIGITADA from COMVEN where PEDIDO = 100 order by SEQ"));
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toString(), QStringLiteral("1234/1"));
        QCOMPARE(m.value(1).toDouble(), 5.0);
        QCOMPARE(m.value(2).toDouble(), 22.5);
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toString(), QStringLiteral("1234/2"));
        QCOMPARE(m.value(1).toDouble(), 7.0);
        QCOMPARE(m.value(2).toDouble(), 77.7735); // (1 234,50 less its 10 % of IPI) at 7 %
        QVERIFY(!m.next());

        QCOMPARE(opener.opened.size(), 1);
        const sheet::SheetGrid book = sheet::readWorkbook(out.errorFile);
        QCOMPARE(book.cell(0, 0), QStringLiteral("DÉBITO DO CLIENTE  COM ERRO AO IMPORTAR"));
        QCOMPARE(book.row(1).mid(0, 2), QStringList(2, QString()));
        QCOMPARE(errorLines(out.errorFile),
                 (QList<QStringList>{{"NÃO ENCONNTRE A PARCELA NR.: 3 DA NOTA: 1234", " "},
                                     {"A PARCELA NR.: 1 DA NOTA: 5678", " ESTÁ BAIXADA"},
                                     {" Não consigo achar este pedidos faturados  para esta NF.: 9999", " "}}));
    }

    // The run reads its orders ahead of the rows: a later row of the same order proposes the
    // rate an earlier row stored, and an instalment named twice is settled once.
    void rowsOfOneOrder()
    {
        TestDb db;
        seedDebtSheet(db);
        DebtSheetOpener opener;
        MessageRecorder rec;
        const auto out = runDebtGrid(db,
                                     debtRows({{"2", "1234", "1", "500", "12/02/2025", "7"},
                                               {"2", "1234", "1", "500", "12/02/2025", "0"},
                                               {"2", "1234", "2", "500", "12/03/2025", "0"}}),
                                     false);
        QCOMPARE(out.done, 2);
        QCOMPARE(out.errors, 1);
        QCOMPARE(situationOf(db, 1), 1);
        QCOMPARE(situationOf(db, 2), 1);
        QSqlQuery m = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select PERREP from COMVEN where PEDIDO = 100 order by SEQ"));
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toDouble(), 7.0);
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toDouble(), 7.0); // the order's rate as the first row left it
        QVERIFY(!m.next());
        QCOMPARE(errorLines(out.errorFile), (QList<QStringList>{{"A PARCELA NR.: 1 DA NOTA: 1234", " ESTÁ BAIXADA"}}));
    }

    // A settlement by hand with "S/I" reopened from the sheet: its movement (marked "**") goes
    // and the order's commission balance and the seller's paid commission are back where they
    // were; a settled instalment without a movement is reopened and reported; an open one is
    // left alone.
    void reversalRun()
    {
        TestDb db;
        seedDebtSheet(db);
        DebtSheetOpener opener;
        MessageRecorder rec;
        const double saldo = orderColumn(db, QStringLiteral("SALDOCOMISSAO"));
        const double paga = orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR"));
        InstalmentSettlement::Input byHand = settlementInput(1);
        byHand.documento = QStringLiteral("S/I");
        QVERIFY(InstalmentSettlement(db.dm()).settle(byHand).ok());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select NF from COMVEN where PEDIDO = 100")).toString(),
                 QStringLiteral("1234/1**"));
        QVERIFY(orderColumn(db, QStringLiteral("SALDOCOMISSAO")) != saldo);

        const auto out = runDebtSheet(db, QStringLiteral("debts.xlsx"), true);
        QCOMPARE(out.done, 1);
        QCOMPARE(situationOf(db, 1), 0);
        QCOMPARE(situationOf(db, 2), 0);
        QCOMPARE(situationOf(db, 3), 0);
        QCOMPARE(movementCount(db), 0);
        QCOMPARE(orderColumn(db, QStringLiteral("SALDOCOMISSAO")), saldo);
        QCOMPARE(orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR")), paga);
        QCOMPARE(errorLines(out.errorFile),
                 (QList<QStringList>{{"NÃO ENCONNTRE A PARCELA NR.: 3 DA NOTA: 1234", " "},
                                     {"A  NOTA: 5678", " ESTÁ COM ERRO"},
                                     {" Não consigo achar este pedidos faturados  para esta NF.: 9999", " "}}));

        // settled again from the sheet, the seller is paid once for each instalment, not twice
        runDebtSheet(db, QStringLiteral("debts.xlsx"), false);
        QCOMPARE(Money::fromDouble(orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR"))),
                 Money::fromDouble(paga) + Money::parse(QStringLiteral("0,45")) + Money::parse(QStringLiteral("1,5554")));
    }

    // The base and the company's rate of a row from each cell of the amounts workbook: what
    // reads is settled as read; a dot that groups no three digits refuses the row by its
    // instalment and field, the instalment left open and the order's rate as it was; an empty
    // cell keeps the run's own value (no base, the order's rate).
    void amountCells_data()
    {
        amounttexts::addFieldColumns();
        amounttexts::addFieldRows(DebtSheetRun::BaseComissao, "base", 0, false);
        amounttexts::addFieldRows(DebtSheetRun::PerComissao, "rate", 50000, false); // the order's 5 %
    }
    void amountCells()
    {
        const auto [field, cell, ok, raw] = amounttexts::fetchField();
        TestDb db;
        seedDebtSheet(db);
        DebtSheetOpener opener;
        MessageRecorder rec;
        QStringList cells{"2", "1234", "1", "500", "12/02/2025", "7"};
        cells[field - 1] = cell;
        const auto out = runDebtGrid(db, debtRows({cells}), false);
        if (ok) {
            QCOMPARE(out.errors, 0);
            QCOMPARE(situationOf(db, 1), 1);
            if (field == DebtSheetRun::BaseComissao)
                QCOMPARE(Money::fromVariant(db.scalar(DbId::Trans, QStringLiteral("select VALOR from DEBCLI where SEQ = 1"))).raw(), raw);
            else
                QCOMPARE(Money::fromDouble(orderColumn(db, QStringLiteral("PERCOMREP"))).raw(), raw);
            return;
        }
        QCOMPARE(out.done, 0);
        const QString name = field == DebtSheetRun::BaseComissao ? QStringLiteral(" BASE DA COMISSÃO INVÁLIDA: ")
                                                                 : QStringLiteral(" PERCENTUAL DE COMISSÃO INVÁLIDO: ");
        QCOMPARE(errorLines(out.errorFile), (QList<QStringList>{{"A PARCELA NR.: 1 DA NOTA: 1234", name + cell}}));
        QCOMPARE(situationOf(db, 1), 0);
        QCOMPARE(movementCount(db), 0);
        QCOMPARE(orderColumn(db, QStringLiteral("PERCOMREP")), 5.0);
    }

    // A run without a first row, or without the sheet's company column on that row, does not
    // start.
    void runDoesNotStart_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("message");
        QTest::newRow("first row not a number") << "A" << SheetRun::firstRowMessage();
        QTest::newRow("first row past the sheet") << "40" << SheetRun::noTableMessage();
    }
    void runDoesNotStart()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, message);
        TestDb db;
        seedDebtSheet(db);
        MessageRecorder rec;
        ExcelColumnMap map(db.dm(), DebtSheetRun::mapDefinition());
        SheetRun::ensureMap(map);
        map.setColumn(1, 1);
        const auto out = DebtSheetRun(db.dm()).run(map, sheet::readWorkbook(debtSheet(QStringLiteral("debts.xlsx"))), {inicio, false});
        QVERIFY(!out.ran);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(situationOf(db, 1), 0);
    }
};

KQ_REGISTER_TEST(TestDebtSheetRun, "test_debt_sheet_run");
#include "test_debt_sheet_run.moc"
