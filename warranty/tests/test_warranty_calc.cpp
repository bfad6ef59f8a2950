// "Cálculo" of the warranty claim on real database files: chains by item; a failed run and
// another workstation's changes; the company's total option; the backup copy in its own folder
// (the reference table in memory and stored twice: orders' test_kind_calc_reference).
#include "orders/service/order_calculation_run.h"
#include "data/dm_tab.h"
#include "orders/store/order_items_window_store.h"
#include "platform/core/app_paths.h"
#include "platform/datapacket/data_packet.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "warranty/tests/warranty_calc_fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <cmath>

namespace {
using namespace warrantycalcfx;

QString claimCopyDir() { return AppPaths::xmlBackupDir() + QStringLiteral("/Garantias"); }

Money money(TestDb& db, const QString& sql, const QVariantMap& params = {})
{
    return Money::fromVariant(db.scalar(DbId::Trans, sql, params));
}

const SalesDocumentKind& claimKind() { return SalesDocumentKind::warranty(); }

// One plain item of 100 under `product`/`colour`, item `item`, with its own chain.
void seedPlainItem(TestDb& db, int claim, int item, const QString& product, const QString& colour, const QList<Money>& chain)
{
    TxGuard tx(db.dm().db(DbId::Trans));
    QSqlQuery q(tx.db());
    q.prepare(itemInsert());
    OrderCalcItem it;
    it.item = it.seq = item;
    it.produto = product;
    it.cor = colour;
    it.typedPrice = Money::fromInt(100);
    it.storedQuantity = Money::fromInt(1);
    insertItem(q, claim, it);
    for (int s = 0; s < chain.size(); ++s)
        insertChainRow(tx.db(), claim, item, product, colour, s + 1, chain.at(s));
    tx.commit();
}

// One claim line as the claim's calculation prices it, in ten-thousandths: each percentage step
// rounded once on its exact value, halves to even.
struct ClaimLineReference {
    qint64 unit, total, value;
};
qint64 percentOfRaw(qint64 value, qint64 percent)
{
    const qint64 num = value * percent, den = 100 * 10000;
    qint64 q = num / den;
    const qint64 rest = num % den;
    if (2 * rest > den || (2 * rest == den && q % 2 != 0))
        ++q;
    return q;
}
ClaimLineReference claimLineReference(qint64 price, qint64 quantity, qint64 typedDiscount, const QList<qint64>& chain,
                                      const QList<qint64>& documentChain, qint64 ipi, qint64 st, bool onItems)
{
    qint64 p = price - percentOfRaw(price, typedDiscount);
    for (qint64 c : chain)
        p -= percentOfRaw(p, c);
    qint64 f = p;
    for (qint64 c : documentChain)
        f -= percentOfRaw(f, c);
    qint64 g = p - f;
    if (onItems) {
        g = 0;
        p = f;
    }
    p += percentOfRaw(p - g, ipi);
    p += percentOfRaw(p, st);
    return {p, p * quantity, (p - g) * quantity};
}
}

class TestWarrantyCalc : public QObject {
    Q_OBJECT
private slots:
    // Two items of one product and colour, each with its own chain (10 %, 5 %): each is priced
    // by its own, in "Cálculo" and in the running total; deleting one leaves the other's.
    void chainsByItem()
    {
        TestDb db;
        seedParties(db);
        {
            TxGuard tx(db.dm().db(DbId::Trans));
            insertHeader(tx.db(), 7);
            tx.commit();
        }
        seedPlainItem(db, 7, 1, QStringLiteral("R1"), QStringLiteral("AZUL"), {Money::fromInt(10)});
        seedPlainItem(db, 7, 2, QStringLiteral("R1"), QStringLiteral("AZUL"), {Money::fromInt(5)});
        MessageRecorder messages;
        QCOMPARE(KindCalculation::runningTotal(db.dm(), SalesDocumentKind::warranty(), 7), Money::fromInt(185));
        QVERIFY(KindCalculation::calculate(db.dm(), SalesDocumentKind::warranty(), 7, QString()).run.stored);
        const auto unit = [&](int item) {
            return money(db, QStringLiteral("select PRECOUNITARIO from GARCOR where PEDIDO = 7 and ITEM = :I"),
                         {{QStringLiteral("I"), item}});
        };
        QCOMPARE(unit(1), Money::fromInt(90));
        QCOMPARE(unit(2), Money::fromInt(95));
        // the items window's recalculation takes each item's own chain too
        db.exec(DbId::Trans, QStringLiteral("update GARCOR set PRECOUNITARIO = 0 where PEDIDO = 7"));
        OrderItemsStore(db.dm(), 7, kCompany, claimKind()).RecalculateOrderItems();
        QCOMPARE(unit(1), Money::fromInt(90));
        QCOMPARE(unit(2), Money::fromInt(95));

        OrderItemsStore store(db.dm(), 7, kCompany, claimKind());
        store.deleteItem(1);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from GARPERMUL where PEDIDO = 7 and ITEM = 2")).toInt(), 1);
        QVERIFY(KindCalculation::calculate(db.dm(), SalesDocumentKind::warranty(), 7, QString()).run.stored);
        QCOMPARE(unit(2), Money::fromInt(95));
        QCOMPARE(money(db, QStringLiteral("select VALORPEDIDO from GARCAP where PEDIDO = 7")), Money::fromInt(95));
    }

    // A run that fails part-way writes nothing: rows, totals and copy as before, the reason after
    // "CÁLCULO NÃO EFETUADO - " (the engine's words in the log), and no closing message.
    void failedRunWritesNothing()
    {
        TestDb db;
        seedParties(db);
        const RefClaim c = loadReference().last();
        seedClaim(db, 9, c);
        db.exec(DbId::Trans, QStringLiteral("create exception GAR_TESTE 'falha no item'"));
        db.exec(DbId::Trans, QStringLiteral("create trigger GARCOR_FALHA for GARCOR before update as begin "
                                            "if (new.ITEM = 2) then exception GAR_TESTE; end"));
        const QString before = storedClaim(db, 9);
        MessageRecorder messages;
        kqtest::LogCapture log;
        KindCalculation::Request req;
        req.number = 9;
        bool calculated = false;
        const KindCalculation::Outcome out = KindCalculation::run(db.dm(), SalesDocumentKind::warranty(), req, {[&](const KindCalculation::Full&) { calculated = true; }, {}});
        QVERIFY(!out.calculated);
        QVERIFY(!calculated);
        QVERIFY2(out.message.startsWith(QStringLiteral("CÁLCULO NÃO EFETUADO - ")), qPrintable(out.message));
        KQ_EXPECT_PORTUGUESE_REFUSAL(out.message, QStringLiteral("falha no item"), log);
        QCOMPARE(storedClaim(db, 9), before);
        QVERIFY(!messages.contains(QStringLiteral("Cálculo efetuado!!")));
        QVERIFY(!QDir(claimCopyDir()).exists() || QDir(claimCopyDir()).isEmpty());
    }

    // Another workstation changes an item while the run works: its change is never overwritten.
    // Once, the run starts again and prices the changed row; on every try, the run gives up and
    // says so, nothing of it written.
    void changeElsewhere_data()
    {
        QTest::addColumn<bool>("everyTry");
        QTest::newRow("once") << false;
        QTest::newRow("on every try") << true;
    }
    void changeElsewhere()
    {
        QFETCH(bool, everyTry);
        TestDb db;
        seedParties(db);
        {
            TxGuard tx(db.dm().db(DbId::Trans));
            insertHeader(tx.db(), 7);
            tx.commit();
        }
        seedPlainItem(db, 7, 1, QStringLiteral("R1"), QStringLiteral("AZUL"), {});
        seedPlainItem(db, 7, 2, QStringLiteral("R2"), QStringLiteral("AZUL"), {});
        const std::unique_ptr<TDMTab> other = db.anotherWorkstation();
        int changes = 0;
        KindCalculation::Request req;
        req.number = 7;
        req.progress = [&](int done, int) {
            if (done != 0 || (!everyTry && changes > 0))
                return;
            ++changes;
            Sql::exec(other->db(DbId::Trans),
                      QStringLiteral("update GARCOR set VALORDIGITADO = :V where PEDIDO = 7 and ITEM = 2"),
                      {{QStringLiteral("V"), 200 + changes}});
        };
        MessageRecorder messages;
        const KindCalculation::Outcome out = KindCalculation::run(db.dm(), SalesDocumentKind::warranty(), req, {});
        const Money typed = money(db, QStringLiteral("select VALORDIGITADO from GARCOR where PEDIDO = 7 and ITEM = 2"));
        QCOMPARE(typed, Money::fromInt(200 + changes));
        if (!everyTry) {
            QVERIFY2(out.calculated, qPrintable(out.message));
            QCOMPARE(money(db, QStringLiteral("select VALORPEDIDO from GARCAP where PEDIDO = 7")), Money::fromInt(301));
            QCOMPARE(money(db, QStringLiteral("select PRECOUNITARIO from GARCOR where PEDIDO = 7 and ITEM = 2")), Money::fromInt(201));
            return;
        }
        QVERIFY(!out.calculated);
        QCOMPARE(out.message, QStringLiteral("CÁLCULO NÃO EFETUADO - GARANTIA ALTERADA EM OUTRA ESTAÇÃO - REFAÇA O CÁLCULO"));
        QCOMPARE(money(db, QStringLiteral("select VALORPEDIDO from GARCAP where PEDIDO = 7")), Money());
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from GARCOR where PEDIDO = 7 and DES = 'X'")).toInt(), 2);
    }

    // The copy: four order packets under the order copies' names in "CopiaPedidoXml/Garantias",
    // read back; an order's copy of the same name stays as it was.
    // A company whose option 37 stores the order's unit price without taxes: the claim's stored
    // unit price still carries its IPI and ST, so unit times quantity is its total, in
    // "Cálculo", in the running total and in the items window's recalculation alike; the
    // company's "sem ipi" and "sem sub.tributária" boxes leave out their tax in all three.
    void companyTotalOptionLeavesClaimPrice_data()
    {
        QTest::addColumn<bool>("onItems");
        QTest::addColumn<bool>("semIpi");
        QTest::addColumn<bool>("semSt");
        QTest::newRow("document chain on the total") << false << false << false;
        QTest::newRow("document chain on the items") << true << false << false;
        QTest::newRow("sem ipi") << false << true << false;
        QTest::newRow("sem sub.tributária") << true << false << true;
    }
    void companyTotalOptionLeavesClaimPrice()
    {
        QFETCH(bool, onItems);
        QFETCH(bool, semIpi);
        QFETCH(bool, semSt);
        TestDb db;
        seedParties(db);
        setOnTotal(db, !onItems);
        CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) {
            o.set(CompanyOption::ValLiq, true);
            o.setSemIpi(semIpi);
            o.setSemSubTributaria(semSt);
        });
        {
            TxGuard tx(db.dm().db(DbId::Trans));
            insertHeader(tx.db(), 11);
            QSqlQuery q(tx.db());
            q.prepare(itemInsert());
            OrderCalcItem it;
            it.item = it.seq = 1;
            it.produto = QStringLiteral("R1");
            it.cor = QStringLiteral("AZUL");
            it.typedPrice = Money::fromInt(100);
            it.storedQuantity = Money::fromInt(2);
            it.itemDiscount = Money::fromInt(10);
            it.ipiRate = Money::fromInt(10);
            it.stRate = Money::fromInt(5);
            insertItem(q, 11, it);
            insertChainRow(tx.db(), 11, 1, it.produto, it.cor, 1, Money::fromInt(5));
            Sql::exec(tx.db(), QStringLiteral("insert into GARPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (11, 1, 10)"));
            tx.commit();
        }
        constexpr qint64 unit = 10000; // the reference's ten-thousandths
        const ClaimLineReference ref =
            claimLineReference(100 * unit, 2, 10 * unit, {5 * unit}, {10 * unit}, semIpi ? 0 : 10 * unit,
                               semSt ? 0 : 5 * unit, onItems);
        const auto stored = [&](const char* column) {
            return money(db, QStringLiteral("select %1 from GARCOR where PEDIDO = 11").arg(QLatin1String(column)));
        };
        MessageRecorder messages;
        QCOMPARE(KindCalculation::runningTotal(db.dm(), SalesDocumentKind::warranty(), 11), Money::fromRaw(ref.value));
        QVERIFY(KindCalculation::calculate(db.dm(), SalesDocumentKind::warranty(), 11, QString()).run.stored);
        QCOMPARE(stored("PRECOUNITARIO"), Money::fromRaw(ref.unit));
        QCOMPARE(stored("PRECOTOTAL"), Money::fromRaw(ref.total));
        QCOMPARE(money(db, QStringLiteral("select VALORPEDIDO from GARCAP where PEDIDO = 11")), Money::fromRaw(ref.value));
        db.exec(DbId::Trans, QStringLiteral("update GARCOR set PRECOUNITARIO = 0, PRECOTOTAL = 0 where PEDIDO = 11"));
        OrderItemsStore(db.dm(), 11, kCompany, claimKind()).RecalculateOrderItems();
        QCOMPARE(stored("PRECOUNITARIO"), Money::fromRaw(ref.unit));
        QCOMPARE(stored("PRECOTOTAL"), Money::fromRaw(ref.total));
    }

    void backupCopy()
    {
        TestDb db;
        seedParties(db);
        seedClaim(db, 57, loadReference().first());
        QDir().mkpath(AppPaths::xmlBackupDir());
        const QString orderCopy = AppPaths::xmlBackupDir() + QStringLiteral("/P57_178,61.xml");
        {
            QFile f(orderCopy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("order's own copy");
        }
        setOnTotal(db, true);
        MessageRecorder messages;
        QVERIFY(KindCalculation::calculate(db.dm(), SalesDocumentKind::warranty(), 57, QStringLiteral("defeito")).run.stored);
        const QStringList names{QStringLiteral("CPMF57_178,61.xml"), QStringLiteral("IPM57_178,61.xml"),
                                QStringLiteral("ITEM57_178,61.xml"), QStringLiteral("P57_178,61.xml")};
        QCOMPARE(QDir(claimCopyDir()).entryList(QDir::Files, QDir::Name), names);
        const datapacket::Table h = datapacket::readFile(claimCopyDir() + QStringLiteral("/P57_178,61.xml"));
        QCOMPARE(h.value(0, u"PEDIDO").toInt(), 57);
        QCOMPARE(h.text(0, u"OBSERVACAO"), QStringLiteral("defeito"));
        QCOMPARE(h.text(0, u"SEL"), QStringLiteral(" "));
        const datapacket::Table items = datapacket::readFile(claimCopyDir() + QStringLiteral("/ITEM57_178,61.xml"));
        QCOMPARE(items.rowCount(), 1);
        QCOMPARE(items.text(0, u"DES"), QStringLiteral("5% "));
        QCOMPARE(datapacket::readFile(claimCopyDir() + QStringLiteral("/CPMF57_178,61.xml")).rowCount(), 1);
        QFile f(orderCopy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("order's own copy"));
    }
};

KQ_REGISTER_TEST(TestWarrantyCalc, "test_warranty_calc");
#include "test_warranty_calc.moc"
