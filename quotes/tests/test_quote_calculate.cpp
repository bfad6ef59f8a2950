// "Cálcula" of the quote on real database files: the old switches, the running total, the
// totals page's checks and preview, and the backup copy (the reference table stored twice:
// orders' test_kind_calc_reference).
#include "orders/service/order_calculation_run.h"
#include "data/dm_tab.h"
#include "platform/core/app_paths.h"
#include "platform/datapacket/data_packet.h"
#include "quotes/tests/quote_calc_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
using namespace quotecalcfx;

// One item without taxes or discounts: the quote's value is its price.
quoteref::RefQuote plainQuote(Money price)
{
    quoteref::RefQuote c;
    OrderCalcItem it;
    it.item = it.seq = 1;
    it.produto = QStringLiteral("REF1");
    it.typedPrice = price;
    it.storedQuantity = Money::fromInt(1);
    c.data.items << it;
    return c;
}

QString quoteCopyDir() { return AppPaths::xmlBackupDir() + QStringLiteral("/Orcamentos"); }

void setOptions(TestDb& db, const std::function<void(CompanyOptions&)>& change)
{
    CompanyOptions::update(db.dm(), kCompany, change);
}
}

class TestQuoteCalculate : public QObject {
    Q_OBJECT
private slots:
    // Switches older copies left as "S" at the registry's positions 15, 11 and 34 are the
    // IncItens, SI and SB boxes; the "S" at 15 does not ask for prices without taxes.
    void oldSwitchesAtRegistryPositions()
    {
        TestDb db;
        seedParties(db, false, {});
        QString par(70, u'0');
        for (int p : {15, 11, 34})
            par[p - 1] = u'S';
        db.exec(DbId::Trans, QStringLiteral("update PAREMP set PARAMETRO = :P where CODIGO = 2"), {{QStringLiteral("P"), par}});
        seedQuote(db, 7, quoteref::loadReference().first().second);
        MessageRecorder messages;
        QVERIFY(KindCalculation::calculate(db.dm(), SalesDocumentKind::quote(), 7, QString()).run.stored);
        const auto money = [&](const char* sql) { return Money::fromVariant(db.scalar(DbId::Main, QString::fromLatin1(sql))); };
        QCOMPARE(money("select PRECOUNITARIO from ORCCOR where PEDIDO = 7"), Money::parse(QStringLiteral("85,5")));
        QCOMPARE(money("select PRECOTOTAL from ORCCOR where PEDIDO = 7"), Money::parse(QStringLiteral("256,5")));
        QCOMPARE(money("select VALORPEDIDO from ORCCAP where PEDIDO = 7"), Money::parse(QStringLiteral("251,37")));
        QCOMPARE(money("select TOTDES from ORCCAP where PEDIDO = 7"), Money::parse(QStringLiteral("48,63")));
        QCOMPARE(money("select TOTIPI + TOTSUBTRI from ORCCAP where PEDIDO = 7"), Money());
    }

    // The order's Agilizar box skips an order's calculation; the quote has none.
    void agilizarIsTheOrdersAlone()
    {
        TestDb db;
        seedParties(db, false, {});
        seedQuote(db, 7, quoteref::loadReference().first().second);
        CalculateOrderRequest req;
        req.pedido = 7;
        req.kind = &SalesDocumentKind::quote();
        req.semMen = 1;
        req.agilizar = true;
        MessageRecorder messages;
        QVERIFY(CalculateOrder(db.dm(), req).stored);
        req.kind = &SalesDocumentKind::order();
        QVERIFY(!CalculateOrder(db.dm(), req).ran);
    }

    // The running total writes nothing and gives the value the full run stores.
    void runningTotalWritesNothing()
    {
        TestDb db;
        seedParties(db, false, {});
        const auto cases = quoteref::loadReference();
        const quoteref::RefQuote& c = cases.first().second;
        seedQuote(db, 7, c);
        const QString before = storedQuote(db, 7);
        MessageRecorder messages;
        const Money v = KindCalculation::runningTotal(db.dm(), SalesDocumentKind::quote(), 7);
        QCOMPARE(v.raw(), c.totals["value"].toLongLong());
        QCOMPARE(KindCalculation::moneyText(v), QStringLiteral("R$ 290,33"));
        QCOMPARE(storedQuote(db, 7), before);
        QVERIFY(messages.texts().isEmpty());
        QVERIFY(!QDir(quoteCopyDir()).exists() || QDir(quoteCopyDir()).isEmpty());
    }

    // "Cálcula" of the totals page: the company's positions 3 and 4 refuse with the quote left
    // as it was and still pending; a pass stores and previews unless Par position 80 is "N".
    void totalsPageRun_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("carrier");
        QTest::addColumn<QString>("par80");
        QTest::addColumn<bool>("calculated");
        QTest::addColumn<bool>("previewed");
        QTest::addColumn<int>("focus");
        using F = KindCalculation::Outcome::Focus;
        QTest::newRow("no condition") << 3 << QString() << QStringLiteral("4") << QString() << false << false << int(F::CondicaoPagamentoFinal);
        QTest::newRow("no carrier") << 4 << QStringLiteral("30 DIAS") << QStringLiteral(" ") << QString() << false << false << int(F::CodTra);
        QTest::newRow("preview") << 4 << QStringLiteral("30 DIAS") << QStringLiteral("4") << QStringLiteral("S") << true << true << int(F::None);
        QTest::newRow("no preview") << 3 << QStringLiteral("30 DIAS") << QString() << QStringLiteral("N") << true << false << int(F::None);
    }
    void totalsPageRun()
    {
        QFETCH(int, position);
        QFETCH(QString, condition);
        QFETCH(QString, carrier);
        QFETCH(QString, par80);
        QFETCH(bool, calculated);
        QFETCH(bool, previewed);
        QFETCH(int, focus);
        TestDb db;
        seedParties(db, false, {});
        setOptions(db, [&](CompanyOptions& o) { o.set(static_cast<CompanyOption>(position), true); });
        seedQuote(db, 9, quoteref::loadReference().first().second);
        const QString before = storedQuote(db, 9);
        KindCalculation::Request req;
        req.number = 9;
        req.headerCondition = condition;
        req.carrier = carrier;
        QString par(100, u' ');
        if (!par80.isEmpty())
            par[79] = par80.at(0);
        req.par = ParString(par);
        int steps = 0;
        req.progress = [&](int, int) { ++steps; };
        int previews = 0;
        MessageRecorder messages;
        int calculatedSeen = 0;
        KindCalculation::Hooks hooks;
        hooks.calculated = [&](const KindCalculation::Full&) {
            QCOMPARE(previews, 0); // the page clears its pending mark before the preview
            ++calculatedSeen;
        };
        hooks.preview = [&] { ++previews; };
        const KindCalculation::Outcome out = KindCalculation::run(db.dm(), SalesDocumentKind::quote(), req, hooks);
        QCOMPARE(calculatedSeen, calculated ? 1 : 0);
        QCOMPARE(out.calculated, calculated);
        QCOMPARE(out.refused, !calculated);
        QCOMPARE(out.previewed, previewed);
        QCOMPARE(previews, previewed ? 1 : 0);
        QCOMPARE(int(out.focus), focus);
        if (calculated) {
            QVERIFY(storedQuote(db, 9) != before);
            QCOMPARE(out.pieces, QStringLiteral("3"));
            QVERIFY(steps >= 3); // before the rows, after each, after the header
        } else {
            QCOMPARE(storedQuote(db, 9), before);
            QCOMPARE(messages.texts().size(), 1);
            QVERIFY(!messages.contains(QStringLiteral("Cálculo efetuado!!")));
        }
    }

    // The copy goes below "CopiaPedidoXml/Orcamentos" under the order copies' names, the
    // remarks as typed and a blank in-use mark; a new value leaves the earlier set; an order's
    // copy of the same name stays as it was.
    void backupCopy()
    {
        TestDb db;
        seedParties(db, false, {});
        seedQuote(db, 57, plainQuote(Money::parse(QStringLiteral("1234,5"))));
        seedQuote(db, 58, plainQuote(Money()));
        QDir().mkpath(AppPaths::xmlBackupDir());
        const QString orderCopy = AppPaths::xmlBackupDir() + QStringLiteral("/P57_1234,50.xml");
        {
            QFile f(orderCopy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("order's own copy");
        }
        MessageRecorder messages;
        KindCalculation::calculate(db.dm(), SalesDocumentKind::quote(), 57, QStringLiteral("linha 1\nlinha 2"));
        KindCalculation::calculate(db.dm(), SalesDocumentKind::quote(), 58, QString());
        const QStringList names{QStringLiteral("CPMF57_1234,50.xml"), QStringLiteral("CPMF58_0,00.xml"),
                                QStringLiteral("IPM57_1234,50.xml"), QStringLiteral("IPM58_0,00.xml"),
                                QStringLiteral("ITEM57_1234,50.xml"), QStringLiteral("ITEM58_0,00.xml"),
                                QStringLiteral("P57_1234,50.xml"), QStringLiteral("P58_0,00.xml")};
        QCOMPARE(QDir(quoteCopyDir()).entryList(QDir::Files, QDir::Name), names);
        const datapacket::Table h = datapacket::readFile(quoteCopyDir() + QStringLiteral("/P57_1234,50.xml"));
        QCOMPARE(h.text(0, u"OBSERVACAO"), QStringLiteral("linha 1\r\nlinha 2"));
        QCOMPARE(h.text(0, u"SEL"), QStringLiteral(" "));
        QCOMPARE(datapacket::readFile(quoteCopyDir() + QStringLiteral("/ITEM57_1234,50.xml")).rowCount(), 1);
        QFile f(orderCopy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("order's own copy"));

        db.exec(DbId::Main, QStringLiteral("update ORCCOR set VALORDIGITADO = 10 where PEDIDO = 57"));
        KindCalculation::calculate(db.dm(), SalesDocumentKind::quote(), 57, QString());
        const QStringList now = QDir(quoteCopyDir()).entryList(QDir::Files, QDir::Name);
        QVERIFY(now.contains(QStringLiteral("P57_1234,50.xml")));
        QVERIFY(now.contains(QStringLiteral("P57_10,00.xml")));
        QCOMPARE(now.size(), 12);
    }

    // A copy that cannot be written is said instead of "Cálculo efetuado!!"; the totals stay stored.
    void backupFailureKeepsTotals()
    {
        TestDb db;
        seedParties(db, false, {});
        seedQuote(db, 57, plainQuote(Money::fromInt(8)));
        QDir().mkpath(AppPaths::xmlBackupDir());
        QFile blocker(quoteCopyDir());
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder goes
        blocker.close();
        MessageRecorder messages;
        const KindCalculation::Full out = KindCalculation::calculate(db.dm(), SalesDocumentKind::quote(), 57, QString());
        QVERIFY(out.run.stored);
        QCOMPARE(out.run.result.value, Money::fromInt(8));
        QVERIFY(!out.copyFailure.isEmpty());
        QVERIFY(messages.contains(out.copyFailure));
        QVERIFY(!messages.contains(QStringLiteral("Cálculo efetuado!!")));
        QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 57"))),
                 Money::fromInt(8));
    }
};

KQ_REGISTER_TEST(TestQuoteCalculate, "test_quote_calculate");
#include "test_quote_calculate.moc"
