// The settlement detail of one order: what it loads, the quantities and status it shows, the
// instalment it opens, the rows it deletes, the NF-e preview it asks for, and the window's grid
// corrections and reversal.
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/settlement_detail.h"
#include "orders/lookups/settlement_detail_083.h"
#include "orders/service/order_print.h"
#include "orders/tests/settlement_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/keyed_rows_model.h"
#include "ui/message_recorder.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace settlefix;

namespace {

// Order 1000 of company 10 ("FABRICA DEZ"), customer 5 ("LOJA CINCO") and seller 3 ("JOAO"),
// with a total quantity of 100.
void seedSettlementNames(TestDb& db, bool withSeller = true)
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, CASADECIMAL) values (10, 'FABRICA DEZ', 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome) values (5, 'LOJA CINCO')"));
    if (withSeller)
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (3, 'JOAO')"));
}

Order settlementOrder(int lancado = 2)
{
    Order o;
    o.qtdTotal = 100;
    o.lancado = lancado;
    return o;
}

QList<int> settlementSeqs(TestDb& db, int rep)
{
    QList<int> out;
    QSqlQuery q(db.dm().db(DbId::Trans));
    q.exec(QStringLiteral("select SEQ from DEBCLI where REPRESENTADA = %1 order by SEQ").arg(rep));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

} // namespace

class TestSettlementDetail : public QObject {
    Q_OBJECT
private slots:

    void loadsNamesAndRows_data();
    void loadsNamesAndRows();
    void quantityText_data();
    void quantityText();
    void quantitiesOverTheInvoices_data();
    void quantitiesOverTheInvoices();
    void statusSwitch_data();
    void statusSwitch();
    void opensInstalment_data();
    void opensInstalment();
    void deletesReportAGoneRow();
    void previewXml_data();
    void previewXml();
    void gridCorrections_data();
    void gridCorrections();
    void windowReversalOpensTheOrder();
    void windowDeletesTheCurrentRow_data();
    void windowDeletesTheCurrentRow();
    void windowDeletionRefusalSaidInPortuguese_data();
    void windowDeletionRefusalSaidInPortuguese();
};

void TestSettlementDetail::loadsNamesAndRows_data()
{
    QTest::addColumn<bool>("withSeller");
    QTest::addColumn<QString>("seller");
    QTest::newRow("seller found") << true << "JOAO";
    QTest::newRow("seller missing") << false << " ";
}

void TestSettlementDetail::loadsNamesAndRows()
{
    QFETCH(bool, withSeller);
    QFETCH(QString, seller);
    TestDb db;
    seedSettlementNames(db, withSeller);
    addOrder(db, settlementOrder());
    addInvoice(db, 1000, QStringLiteral("B2"), 100);
    addInvoice(db, 1000, QStringLiteral("A1"), 100);
    addInstalment(db, 10, 1, 1000, QStringLiteral("B2"), 50, QDate(2024, 5, 1));
    addInstalment(db, 10, 2, 1000, QStringLiteral("A1"), 50, QDate(2024, 6, 1));
    addInstalment(db, 10, 3, 1000, QStringLiteral("A1"), 50, QDate(2024, 5, 1));
    addInstalment(db, 10, 4, 2000, QStringLiteral("A1"), 50, QDate(2024, 5, 1)); // another order's
    addCommission(db, 1000, 7, QStringLiteral("B2"));
    addCommission(db, 1000, 2, QStringLiteral("A1"));

    SettlementDetail d(db.dm(), session());
    d.load(1000);
    QCOMPARE(d.pedNom(), QStringLiteral("Ped.: 1000"));
    QCOMPARE(d.nomRep, QStringLiteral("FABRICA DEZ"));
    QCOMPARE(d.nomCli, QStringLiteral("LOJA CINCO"));
    QCOMPARE(d.nomVen, seller);

    // instalments by invoice, due date and bill; the last one current
    SharedQuery& deb = db.dm().Q(QStringLiteral("QDebCli"));
    QCOMPARE(deb.integer(QStringLiteral("SEQ")), 1);
    QList<int> seqs;
    for (bool more = deb.first(); more; more = deb.next())
        seqs << deb.integer(QStringLiteral("SEQ"));
    QCOMPARE(seqs, (QList<int>{3, 2, 1}));

    SharedQuery& nf = db.dm().Q(QStringLiteral("QNfPed"));
    QStringList nfs;
    for (bool more = nf.first(); more; more = nf.next())
        nfs << nf.text(QStringLiteral("NF"));
    QCOMPARE(nfs, (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
    SharedQuery& com = db.dm().Q(QStringLiteral("QComVen"));
    QList<int> comSeqs;
    for (bool more = com.first(); more; more = com.next())
        comSeqs << com.integer(QStringLiteral("SEQ"));
    QCOMPARE(comSeqs, (QList<int>{2, 7}));
}

void TestSettlementDetail::quantityText_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("casaDecimal");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole, one digit") << 5.0 << 1 << "05";
    QTest::newRow("whole, zero") << 0.0 << 1 << "00";
    QTest::newRow("whole, negative") << -3.0 << 1 << "-03";
    QTest::newRow("whole, thousands") << 1234.0 << 1 << "1.234";
    QTest::newRow("two places") << 12.5 << 0 << "12,50";
    QTest::newRow("two places, thousands") << 1234.5 << 0 << "1.234,50";
    QTest::newRow("two places, zero") << 0.0 << 2 << "0,00";
}

void TestSettlementDetail::quantityText()
{
    QFETCH(double, quantity);
    QFETCH(int, casaDecimal);
    QFETCH(QString, text);
    QCOMPARE(SettlementDetail::quantityText(Money::fromDouble(quantity), casaDecimal), text);
}

void TestSettlementDetail::quantitiesOverTheInvoices_data()
{
    QTest::addColumn<int>("casaDecimal");
    QTest::addColumn<QString>("invoiced");
    QTest::addColumn<QString>("balance");
    QTest::newRow("two places") << 0 << "Tot.qtd.fat.: 37,50" << "Saldo  qtd.: 62,50";
    QTest::newRow("whole") << 1 << "Tot.qtd.fat.: 38" << "Saldo  qtd.: 63";
}

void TestSettlementDetail::quantitiesOverTheInvoices()
{
    QFETCH(int, casaDecimal);
    QFETCH(QString, invoiced);
    QFETCH(QString, balance);
    TestDb db;
    seedSettlementNames(db);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set CASADECIMAL = :C"), {{QStringLiteral("C"), casaDecimal}});
    addOrder(db, settlementOrder());
    addInvoice(db, 1000, QStringLiteral("A1"), 100, 0, 10, QDate(2024, 4, 2), 30);
    addInvoice(db, 1000, QStringLiteral("B2"), 100, 0, 10, QDate(2024, 4, 2), 7.5);
    addInvoice(db, 2000, QStringLiteral("C3"), 100, 0, 10, QDate(2024, 4, 2), 50); // another order's
    SettlementDetail d(db.dm(), session());
    d.load(1000);
    const SettlementDetail::Quantities q = d.quantities();
    QCOMPARE(q.invoiced, Money::fromDouble(37.5));
    QCOMPARE(q.totQtd, invoiced);
    QCOMPARE(q.saldoQtd, balance);
}

void TestSettlementDetail::statusSwitch_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::newRow("open becomes closed") << 1 << 2 << "FECHADO";
    QTest::newRow("closed becomes open") << 2 << 1 << "ABERTO";
    QTest::newRow("never settled becomes open") << 0 << 1 << "ABERTO";
}

void TestSettlementDetail::statusSwitch()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QString, text);
    TestDb db;
    seedSettlementNames(db);
    addOrder(db, settlementOrder(before));
    SettlementDetail d(db.dm(), session());
    d.load(1000);
    QCOMPARE(d.switchStatus(), after);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select LANCADO from CAPPED where PEDIDO = 1000")).toInt(), after);
    QCOMPARE(db.dm().Q(QStringLiteral("QCapPed")).integer(QStringLiteral("LANCADO")), after);
    QCOMPARE(SettlementDetail::statusText(after), text);
}

void TestSettlementDetail::opensInstalment_data()
{
    QTest::addColumn<bool>("others");
    QTest::addColumn<int>("seq");
    QTest::addColumn<QDate>("due");
    QTest::newRow("company without instalments") << false << 1 << QDate(1900, 1, 1);
    QTest::newRow("after another order's highest") << true << 5 << QDate(2024, 7, 1);
}

void TestSettlementDetail::opensInstalment()
{
    QFETCH(bool, others);
    QFETCH(int, seq);
    QFETCH(QDate, due);
    TestDb db;
    seedSettlementNames(db);
    addOrder(db, settlementOrder());
    addInstalment(db, 20, 9, 3000, QStringLiteral("X9"), 10, QDate(2025, 1, 1)); // another company's
    if (others) {
        addInstalment(db, 10, 2, 2000, QStringLiteral("Z1"), 10, QDate(2024, 3, 1));
        addInstalment(db, 10, 4, 2000, QStringLiteral("Z1"), 10, QDate(2024, 7, 1));
    }
    SettlementDetail d(db.dm(), session());
    d.load(1000);
    QCOMPARE(d.addInstalment(), seq);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DATAVENCIMENTO from DEBCLI where REPRESENTADA = 10 and SEQ = :S"),
                       {{QStringLiteral("S"), seq}})
                 .toDate(),
             due);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select NRPEDIDO from DEBCLI where REPRESENTADA = 10 and SEQ = :S"),
                       {{QStringLiteral("S"), seq}})
                 .toInt(),
             1000);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select VALOR from DEBCLI where REPRESENTADA = 10 and SEQ = :S"),
                       {{QStringLiteral("S"), seq}})
                 .toDouble(),
             0.0);
    QCOMPARE(settlementSeqs(db, 20), QList<int>{9});
    // the order's instalments, the new one current
    QCOMPARE(db.dm().Q(QStringLiteral("QDebCli")).integer(QStringLiteral("SEQ")), seq);
}

void TestSettlementDetail::deletesReportAGoneRow()
{
    TestDb db;
    seedSettlementNames(db);
    addOrder(db, settlementOrder());
    addInstalment(db, 10, 1, 1000, QStringLiteral("A1"));
    addInstalment(db, 10, 2, 1000, QStringLiteral("A1"));
    addCommission(db, 1000, 1, QStringLiteral("A1"));
    addCommission(db, 1000, 2, QStringLiteral("A1"));
    SettlementDetail d(db.dm(), session());
    d.load(1000);
    QVERIFY(d.deleteInstalment(10, 2));
    QVERIFY(!d.deleteInstalment(10, 2));
    QCOMPARE(settlementSeqs(db, 10), QList<int>{1});
    QVERIFY(d.deleteCommission(1000, 1));
    QVERIFY(!d.deleteCommission(1000, 1));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from COMVEN where PEDIDO = 1000 and SEQ = 2")), 1);
}

void TestSettlementDetail::previewXml_data()
{
    QTest::addColumn<QString>("nf");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("no invoice chosen") << QString() << true << false << "NOTA NÃO SELECIONADA!!!";
    QTest::newRow("not read from a file") << "A1" << true << false << "NÃO FOI BAIXADO PELO NOTA FISCAL XML";
    QTest::newRow("read from a file") << "B2" << true << true << "";
    QTest::newRow("no printing") << "B2" << false << false << "A IMPRESSÃO DE PEDIDOS NÃO ESTÁ DISPONÍVEL";
}

void TestSettlementDetail::previewXml()
{
    QFETCH(QString, nf);
    QFETCH(bool, entry);
    QFETCH(bool, shown);
    QFETCH(QString, message);
    TestDb db;
    seedSettlementNames(db);
    addOrder(db, settlementOrder());
    addInvoice(db, 1000, QStringLiteral("A1"), 100);
    addInvoice(db, 1000, QStringLiteral("B2"), 100);
    addImportedInvoice(db, 7, QStringLiteral("B2"), 1000, 2);
    SettlePrintRecorder printer;
    SettlementDetail d(db.dm(), session());
    if (entry)
        d.outputs = &printer;
    d.load(1000);
    const SettlementDetail::Preview p = d.previewXml(nf);
    QCOMPARE(p.shown, shown);
    QCOMPARE(p.message, message);
    QCOMPARE(printer.calls.size(), shown ? 1 : 0);
    if (shown) {
        const SettlePrintCall c = printer.calls.first();
        QCOMPARE(c.mode, 0);
        QCOMPARE(c.layout, 200);
        QCOMPARE(c.order, 1000);
        QCOMPARE(c.company, 10);
        QCOMPARE(db.dm().Q(QStringLiteral("QNFBaiCab")).integer(QStringLiteral("ID")), 7);
    }
}

void TestSettlementDetail::gridCorrections_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored"); // as the grid shows it after
    QTest::addColumn<QString>("message");
    QTest::newRow("instalment due date refused") << "instalments" << "DATAVENCIMENTO" << "31/02/2024" << "02/05/2024"
                                                << "DATA INVÁLIDA - USE DD/MM/AAAA";
    QTest::newRow("instalment value") << "instalments" << "VALOR" << "1.234,5" << "1.234,50" << "";
    QTest::newRow("instalment situation refused") << "instalments" << "SITUACAO" << "7" << "0" << "SITUAÇÃO DEVE SER 0 (ABERTO) OU 1 (QUITADO)";
    QTest::newRow("invoice value") << "invoices" << "VALOR" << "99,9" << "99,90" << "";
    QTest::newRow("order value refused") << "header" << "VALORPEDIDO" << "mil" << "1.000,00"
                                          << "NÚMERO INVÁLIDO EM \"Valor pedido\": mil";
    QTest::newRow("commission seller") << "commissions" << "CODIGOVENDEDOR" << "8" << "8" << "";
}

void TestSettlementDetail::gridCorrections()
{
    QFETCH(QString, grid);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    TestDb db;
    seedSettlementNames(db);
    addOrder(db, settlementOrder());
    addInvoice(db, 1000, QStringLiteral("A1"), 100);
    addInstalment(db, 10, 1, 1000, QStringLiteral("A1"));
    addCommission(db, 1000, 1, QStringLiteral("A1"));
    MessageRecorder rec;
    TRepForDet083 w;
    w.Pedido = 1000;
    w.show();
    KeyedRowsModel* m = grid == u"instalments" ? w.instalmentRows()
                        : grid == u"invoices"  ? w.invoiceRows()
                        : grid == u"header"    ? w.headerRows()
                                               : w.commissionRows();
    QCOMPARE(m->rowCount(), 1);
    const int column = m->columnOf(field);
    QVERIFY(column >= 0);
    QCOMPARE(m->writeCell(0, column, text), message.isEmpty());
    QCOMPARE(m->cellText(0, column), stored);
    QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestSettlementDetail::windowReversalOpensTheOrder()
{
    TestDb db;
    seedSettlementNames(db);
    Order o = settlementOrder(2);
    o.delivered = 400;
    o.balance = 600;
    addOrder(db, o);
    addInvoice(db, 1000, QStringLiteral("400"), 400, 0, 10, QDate(2024, 4, 2), 40);
    addInstalment(db, 10, 1, 1000, QStringLiteral("400"));
    MessageRecorder rec;
    TRepForDet083 w;
    w.Pedido = 1000;
    w.show();
    QCOMPARE(w.BitBtnStatus->text(), QStringLiteral("FECHADO"));
    QCOMPARE(w.TotQtd->text(), QStringLiteral("Tot.qtd.fat.: 40,00"));
    QCOMPARE(w.invoiceRows()->rowCount(), 1);
    w.DBGrid3->setCurrentIndex(w.invoiceRows()->index(0, 0));
    w.BitBtn2Click();
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(w.BitBtnStatus->text(), QStringLiteral("ABERTO"));
    QCOMPARE(w.invoiceRows()->rowCount(), 0);
    QCOMPARE(w.instalmentRows()->rowCount(), 0);
    QCOMPARE(w.TotQtd->text(), QStringLiteral("Tot.qtd.fat.: 0,00"));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select LANCADO from CAPPED where PEDIDO = 1000")).toInt(), 1);
    // nothing chosen any more: the button says so and runs nothing
    w.BitBtn2Click();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NOTA NÃO SELECIONADA!!!")});
}

void TestSettlementDetail::windowDeletesTheCurrentRow_data()
{
    QTest::addColumn<bool>("instalments");
    QTest::addColumn<QString>("left"); // SQL counting what is left of the order's rows
    QTest::newRow("instalment") << true << "select count(*) from DEBCLI where NRPEDIDO = 1000 and SEQ = 1";
    QTest::newRow("commission movement") << false << "select count(*) from COMVEN where PEDIDO = 1000 and SEQ = 1";
}

void TestSettlementDetail::windowDeletesTheCurrentRow()
{
    QFETCH(bool, instalments);
    QFETCH(QString, left);
    TestDb db;
    seedSettlementNames(db);
    addOrder(db, settlementOrder());
    addInstalment(db, 10, 1, 1000, QStringLiteral("A1"));
    addInstalment(db, 10, 2, 1000, QStringLiteral("A1"));
    addCommission(db, 1000, 1, QStringLiteral("A1"));
    addCommission(db, 1000, 2, QStringLiteral("A1"));
    MessageRecorder rec;
    TRepForDet083 w;
    w.Pedido = 1000;
    w.show();
    KeyedRowsModel* rows = instalments ? w.instalmentRows() : w.commissionRows();
    QTableView* grid = instalments ? w.DBGridDebCli : w.DBGrid2;
    QCOMPARE(rows->rowCount(), 2);
    grid->setCurrentIndex(rows->index(0, 1));
    const int seq = rows->field(0, QStringLiteral("SEQ")).toInt();
    QCOMPARE(seq, 1);
    if (instalments)
        w.DelDebClick();
    else
        w.BitBtn1Click();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("REGISTRO EXCLUÍDO")});
    QCOMPARE(count(db, instalments ? DbId::Trans : DbId::Main, left), 0);
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->field(0, QStringLiteral("SEQ")).toInt(), 2);
}

void TestSettlementDetail::windowDeletionRefusalSaidInPortuguese_data()
{
    QTest::addColumn<bool>("instalments");
    QTest::addColumn<QString>("table");
    QTest::newRow("instalment") << true << "DEBCLI";
    QTest::newRow("commission movement") << false << "COMVEN";
}

// A trigger refuses the row's deletion: the sentence alone on screen, the engine's words in the
// log, both rows kept.
void TestSettlementDetail::windowDeletionRefusalSaidInPortuguese()
{
    QFETCH(bool, instalments);
    QFETCH(QString, table);
    TestDb db;
    seedSettlementNames(db);
    addOrder(db, settlementOrder());
    addInstalment(db, 10, 1, 1000, QStringLiteral("A1"));
    addInstalment(db, 10, 2, 1000, QStringLiteral("A1"));
    addCommission(db, 1000, 1, QStringLiteral("A1"));
    addCommission(db, 1000, 2, QStringLiteral("A1"));
    const DbId where = instalments ? DbId::Trans : DbId::Main;
    db.exec(where, QStringLiteral("create exception KQ_KEEP 'linha protegida'"));
    db.exec(where, QStringLiteral("create trigger KQ_KEEP_ROW for %1 before delete as begin exception KQ_KEEP; end").arg(table));
    MessageRecorder rec;
    TRepForDet083 w;
    w.Pedido = 1000;
    w.show();
    KeyedRowsModel* rows = instalments ? w.instalmentRows() : w.commissionRows();
    QTableView* grid = instalments ? w.DBGridDebCli : w.DBGrid2;
    QCOMPARE(rows->rowCount(), 2);
    grid->setCurrentIndex(rows->index(0, 1));
    kqtest::LogCapture log;
    if (instalments)
        w.DelDebClick();
    else
        w.BitBtn1Click();
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("linha protegida"), log, 1);
    QVERIFY2(rec.last().text != QStringLiteral("REGISTRO EXCLUÍDO"), qPrintable(rec.last().text));
    QCOMPARE(count(db, where, QStringLiteral("select count(*) from %1").arg(table)), 2);
}

KQ_REGISTER_TEST(TestSettlementDetail, "test_settlement_detail");
#include "test_settlement_detail.moc"
