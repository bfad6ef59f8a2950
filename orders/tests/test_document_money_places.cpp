// A document's money figures are stored at four places whatever the company prints (its option
// "Com 4 casas decimais" is a print option); its value is the exact sum of its lines as stored.
// The same for every kind, through the saves its windows make: the header's typed total, the
// lines, the calculation.
#include "data/shared_query.h"
#include "orders/service/order_calculate.h"
#include "orders/service/order_entry_actions.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_customer_notes.h"
#include "orders/store/order_header_store.h"
#include "orders/store/order_items_store.h"
#include "orders/store/order_items_values.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
const int kCompany = 2;
const int kCustomer = 5;

const SalesDocumentKind& kindNamed(const QString& name)
{
    if (name == u"quote")
        return SalesDocumentKind::quote();
    if (name == u"warranty")
        return SalesDocumentKind::warranty();
    if (name == u"bonus")
        return SalesDocumentKind::bonus();
    return SalesDocumentKind::order();
}

Money money(const char* text) { return Money::parse(QString::fromLatin1(text)); }

// The line of `colour` as the items page stores it: typed price, one piece, the IPI rate.
OrderLine typedLine(TDMTab& dm, const SalesDocumentKind& k, int document, const QString& colour, Money price, Money ipi)
{
    OrderLine l;
    l.pedido = document;
    l.key = {kCompany, 1, 1};
    l.cor = colour;
    l.produto = QStringLiteral("REF1");
    l.descricao = QStringLiteral("PRODUTO REF1");
    l.unidade = QStringLiteral("PC");
    LineInput in;
    in.typedPrice = price;
    in.ipiRate = ipi;
    in.sizes[0] = Money::fromInt(1);
    in.quantity = Money::fromInt(1);
    l.sizes = in.sizes;
    storeLineValues(l, in, CalculateItemValues(in, LineContext::load(dm, document, kCompany, k)));
    return l;
}
}

class DocumentMoneyPlacesTest : public QObject {
    Q_OBJECT
private slots:
    void storedAsShown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("four");
        // the typed total, each line's total (the first with IPI 10 % of 235,53864), the IPI
        // and the value: worked by hand from the prices 2590,925, 2355,3864 and 2355,3865
        QTest::addColumn<QStringList>("figures");
        const QStringList figures{"7066,1593", "2590,925", "2355,3864", "2355,3865", "235,5386", "7301,6979"};
        for (const char* k : {"order", "quote", "warranty", "bonus"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, printing two places").arg(QLatin1String(k)))) << k << false << figures;
            QTest::newRow(qPrintable(QStringLiteral("%1, printing four places").arg(QLatin1String(k)))) << k << true << figures;
        }
    }
    void storedAsShown()
    {
        QFETCH(QString, kind);
        QFETCH(bool, four);
        QFETCH(QStringList, figures);
        const SalesDocumentKind& k = kindNamed(kind);
        TestDb db;
        MessageRecorder rec;
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, SITUACAO) values (5, 'LOJA', 0, 0)"));
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE, PEDSEQ) values (2, 'FABRICA', 'N', 7)"));
        CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) { o.set(CompanyOption::CasaDecimalValor, four); });
        const auto stored = [&](const QString& sql, int document) {
            const QString text = sql.contains(QLatin1String("%2")) ? sql.arg(k.headerTable, k.itemTable) : sql.arg(k.headerTable);
            return Money::fromVariant(db.scalar(k.headerDatabase, text, {{QStringLiteral("P"), document}}));
        };

        // the header's first save with a typed total of more places than the company prints
        DocumentNumbers numbers(db.dm(), k);
        const int n = numbers.reserve();
        OrderHeaderStore headers(db.dm(), k);
        OrderCustomerNotes notes(db.dm());
        OrderHeader h;
        h.pedido = n;
        h.codigoCliente = kCustomer;
        h.codigoFornecedor = kCompany;
        h.dataPedido = QDate(2026, 3, 1);
        h.valorPedido = money("7066,1593");
        const OrderHeaderSave::Outcome saved = OrderHeaderSave(db.dm(), headers, notes).save(h, false, false);
        QVERIFY2(saved.saved, qPrintable(saved.message));
        numbers.headerStored();
        QCOMPARE(stored(QStringLiteral("select VALORPEDIDO from %1 where PEDIDO = :P"), n), money(qPrintable(figures[0])));

        // three lines saved as the items page saves them
        OrderLineStore lines(db.dm(), k);
        lines.save(typedLine(db.dm(), k, n, QStringLiteral("AZUL"), money("2355,3864"), Money::fromInt(10)), OrderLineStore::Mode::New,
                   QStringLiteral("REF1"), QStringLiteral("AZUL"), {});
        lines.save(typedLine(db.dm(), k, n, QStringLiteral("ROSA"), money("2355,3864"), Money()), OrderLineStore::Mode::New,
                   QStringLiteral("REF1"), QStringLiteral("ROSA"), {});
        lines.save(typedLine(db.dm(), k, n, QStringLiteral("VERDE"), money("2355,3865"), Money()), OrderLineStore::Mode::New,
                   QStringLiteral("REF1"), QStringLiteral("VERDE"), {});
        const auto lineTotals = [&] {
            QStringList out;
            QSqlQuery q = Sql::exec(db.dm().db(k.headerDatabase),
                                    QStringLiteral("select PRECOTOTAL from %1 where PEDIDO = :P order by ITEM").arg(k.itemTable),
                                    {{QStringLiteral("P"), n}});
            while (q.next())
                out << Money::fromVariant(q.value(0)).toString(4, false);
            return out;
        };
        const QStringList expectedLines{money(qPrintable(figures[1])).toString(4, false),
                                        money(qPrintable(figures[2])).toString(4, false),
                                        money(qPrintable(figures[3])).toString(4, false)};
        QCOMPARE(lineTotals(), expectedLines);

        // the calculation: the lines as they were, the IPI and the value their sums
        CalculateOrderRequest req;
        req.pedido = n;
        req.semMen = 1;
        req.kind = &k;
        QVERIFY(CalculateOrder(db.dm(), req).stored);
        QCOMPARE(lineTotals(), expectedLines);
        QCOMPARE(stored(QStringLiteral("select TOTIPI from %1 where PEDIDO = :P"), n), money(qPrintable(figures[4])));
        QCOMPARE(stored(QStringLiteral("select VALORPEDIDO from %1 where PEDIDO = :P"), n), money(qPrintable(figures[5])));
        QCOMPARE(stored(QStringLiteral("select VALORPEDIDO - (select sum(cast(PRECOTOTAL as numeric(18, 4))) from %2 "
                                       "where PEDIDO = :P) from %1 where PEDIDO = :P"),
                        n),
                 Money());
    }
};

KQ_REGISTER_TEST(DocumentMoneyPlacesTest, "test_document_money_places");
#include "test_document_money_places.moc"
