// A quote from start to order through the registered window, headless on embedded files: the
// quick header and "GRAVA >> ITENS", two lines typed on the items page (one with a discount
// chain), "Cálcula" on the totals page, the stored rows against the calculation's figures, and
// "TRANSFORMA EM PEDIDO" handing the order with the same lines to the main window.
#include "orders/calc/order_calculator.h"
#include "orders/store/order_calc_store.h"
#include "orders/windows/order_finish_page.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/tests/quote_window_fixture.h"
#include "registries/option_string.h"
#include "testsupport/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>

namespace quoteendtoend {
using namespace quotewindow;
const SalesDocumentKind& kQuote = SalesDocumentKind::quote();

QSqlRecord row(TestDb& db, const QString& sql, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), sql, {{QStringLiteral("P"), number}});
    return q.next() ? q.record() : QSqlRecord();
}

QList<QSqlRecord> rows(TestDb& db, const QString& table, int number)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select * from %1 where PEDIDO = :P order by ITEM").arg(table),
                            {{QStringLiteral("P"), number}});
    QList<QSqlRecord> out;
    while (q.next())
        out << q.record();
    return out;
}

Money money(const QSqlRecord& r, const char* c) { return Money::fromVariant(r.value(QString::fromLatin1(c))); }

} // namespace quoteendtoend

using namespace quoteendtoend;

class TestQuoteEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void quoteTypedCalculatedAndConverted()
    {
        QuoteWindow q;
        TestDb& db = q.db;
        MessageRecorder& rec = q.rec;
        TRepForDet004* w = q.w;

        // the quick header for the customer, "GRAVA >> ITENS"
        w->NewOrder();
        QCOMPARE(ctl<QLineEdit>(*w, "Pedido")->text(), QStringLiteral("1"));
        w->PedidoExit();
        rec.clear();
        w->GraCapItemClick();
        ui::settle();
        QVERIFY2(!row(db, QStringLiteral("select * from ORCCAP where PEDIDO = :P"), 1).isEmpty(),
                 qPrintable(rec.texts().join(u'|')));
        auto* pages = ctl<QTabWidget>(*w, "Tela1");
        QCOMPARE(pages->currentIndex(), 1);

        // two lines: REF1 M 4, G 2 with the chain 10, 5; REF2 P 3 with 5 % of its own
        OrderItemsPage& p = *part<OrderItemsPage>(*w);
        rec.clear();
        typeLine(p, kChained);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        // the page back on the code field shows what "Cálcula" would store, not the reset header
        QCOMPARE(QApplication::focusWidget(), ui::edit(p, "COD_DA_FABRICA"));
        QCOMPARE(ui::label(p, "TotPedItem2")->text(), QStringLiteral("564,30"));
        typeLine(p, {QStringLiteral("REF2"), {{0, 3}}, QStringLiteral("5"), {}});
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(rows(db, QStringLiteral("ORCCOR"), 1).size(), 2);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from ORCPERMUL where PEDIDO = 1 and ITEM = 1")).toInt(), 2);
        QVERIFY(w->state.calculationPending());
        // the running total: 6 × 85,50 and 3 × 95,00 with their IPI
        QCOMPARE(ui::label(p, "TotPedItem2")->text(), QStringLiteral("877,80"));
        QCOMPARE(ui::label(p, "LMosQtd2")->text(), QStringLiteral("9,00"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 1")).toDouble(), 0.0);

        // "Cálcula" on the totals page
        w->selectPage(3);
        QCOMPARE(pages->currentIndex(), 2);
        rec.clear();
        ctl<QPushButton>(*w, "CalPedido")->click();
        ui::settle();
        QVERIFY2(!w->state.calculationPending(), qPrintable(rec.texts().join(u'|')));
        QVERIFY(rec.contains(QStringLiteral("Cálculo efetuado!!")));

        // the stored rows are the calculation's figures, and running it again changes nothing
        const QSqlRecord header = row(db, QStringLiteral("select * from ORCCAP where PEDIDO = :P"), 1);
        const QList<QSqlRecord> lines = rows(db, QStringLiteral("ORCCOR"), 1);
        QCOMPARE(lines.size(), 2);
        OrderCalcResult calc;
        {
            TxGuard tx(db.dm().db(DbId::Main));
            calc = OrderCalculator::calculate(OrderCalcStore(db.dm(), kQuote).loadStored(tx.db(), 1, false));
        }
        QCOMPARE(calc.lines.size(), 2);
        QCOMPARE(money(header, "VALORPEDIDO"), Money::parse(QStringLiteral("877,80")));
        QCOMPARE(money(header, "VALORPEDIDO"), calc.value);
        QCOMPARE(money(header, "TOTIPI"), Money::parse(QStringLiteral("79,80")));
        QCOMPARE(money(header, "QTDTOTAL"), Money::fromInt(9));
        QCOMPARE(ctl<QLabel>(*w, "LTotPed")->text(), QStringLiteral("R$ 877,80"));
        ctl<QPushButton>(*w, "CalPedido")->click();
        ui::settle();
        const QSqlRecord again = row(db, QStringLiteral("select * from ORCCAP where PEDIDO = :P"), 1);
        for (int i = 0; i < again.count(); ++i)
            QVERIFY2(again.value(i) == header.value(i), qPrintable(again.fieldName(i)));
        QCOMPARE(rows(db, QStringLiteral("ORCCOR"), 1).size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(rows(db, QStringLiteral("ORCCOR"), 1)[i], lines[i]);
        const QList<std::tuple<const char*, const char*, const char*, int>> expected{
            {"REF1", "94,05", "10% 5% ", 6},
            {"REF2", "104,5", "", 3},
        };
        for (int i = 0; i < 2; ++i) {
            const auto& [product, unit, des, qty] = expected[i];
            const QSqlRecord& r = lines[i];
            QCOMPARE(r.value("PRODUTO").toString(), QString::fromLatin1(product));
            QCOMPARE(money(r, "QTDTOTAL"), Money::fromInt(qty));
            QCOMPARE(money(r, "PRECOUNITARIO"), Money::parse(QString::fromLatin1(unit)));
            QCOMPARE(money(r, "PRECOUNITARIO"), calc.lines[i].prices.unit);
            QCOMPARE(money(r, "PRECOTOTAL"), Money::parse(QString::fromLatin1(unit)) * qty);
            QCOMPARE(money(r, "PRECOTOTAL"), calc.lines[i].prices.total);
            QCOMPARE(r.value("DES").toString(), QString::fromLatin1(des));
        }

        // "TRANSFORMA EM PEDIDO": the order with the same lines handed to the main window
        session().PedTra = 0;
        rec.clear();
        w->footer()->button(DocumentCommand::Convert)->click();
        ui::settle();
        const int order = session().PedTra;
        QVERIFY2(order > 0, qPrintable(rec.texts().join(u'|')));
        const QSqlRecord converted = row(db, QStringLiteral("select * from CAPPED where PEDIDO = :P"), order);
        QVERIFY(!converted.isEmpty());
        QCOMPARE(converted.value("CODIGOCLIENTE").toInt(), 5);
        QCOMPARE(money(converted, "VALORPEDIDO"), money(header, "VALORPEDIDO"));
        const QList<QSqlRecord> orderLines = rows(db, QStringLiteral("IMPPED"), order);
        QCOMPARE(orderLines.size(), 2);
        for (int i = 0; i < 2; ++i)
            for (const char* c : {"PRODUTO", "QTDTOTAL", "PRECOUNITARIO", "PRECOTOTAL", "T2", "T3", "T4", "DES"})
                QVERIFY2(orderLines[i].value(c).toString().trimmed() == lines[i].value(c).toString().trimmed(), c);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from PERMUL where PEDIDO = :P and ITEM = 1"),
                           {{QStringLiteral("P"), order}})
                     .toInt(),
                 2);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select BORDERO from ORCCAP where PEDIDO = 1")).toInt(), order);
        QVERIFY(!q.win || !q.win->isVisible());
    }

    // The page's running total is priced as "Cálcula" prices: by the quote's company's stored
    // switches, whether or not the options panel was opened to show them.
    void runningTotalPricedAsTheCalculation_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("value");
        QTest::newRow("switches off") << 0 << "564,30";
        QTest::newRow("no IPI") << CompanyOptions::kSemIpiPos << "513,00";
        QTest::newRow("no IPI, left by an older copy") << int(CompanyOption::CasaDecimalValor) << "513,00";
    }
    void runningTotalPricedAsTheCalculation()
    {
        QFETCH(int, position);
        QFETCH(QString, value);
        QString parEmp(70, u'0');
        if (position > 0)
            parEmp[position - 1] = u'S';
        QuoteWindow q(parEmp);
        OrderItemsPage& p = q.startQuote();
        q.rec.clear();
        typeLine(p, kChained);
        QVERIFY2(q.rec.texts().isEmpty(), qPrintable(q.message()));
        QCOMPARE(ui::label(p, "TotPedItem2")->text(), value);
        q.w->selectPage(3);
        ctl<QPushButton>(*q.w, "CalPedido")->click();
        ui::settle();
        QVERIFY2(!q.w->state.calculationPending(), qPrintable(q.message()));
        QCOMPARE(Money::fromVariant(q.db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from ORCCAP where PEDIDO = 1"))),
                 Money::parse(value));
    }
};

KQ_REGISTER_TEST(TestQuoteEndToEnd, "test_quote_end_to_end");
#include "test_quote_end_to_end.moc"
