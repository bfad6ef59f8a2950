// Storing a typed line through the save-line service: what it refuses before anything is
// stored, blank rates stored as 0, and a grid edit written back with its refusal said and the
// row read again as stored.
#include "orders/service/save_order_line.h"
#include "orders/tests/item_panels_fixture.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace panelsfx;

namespace {
OrderItemDraft typed(TestDb& db, const QString& code)
{
    ProductPick pick(db.dm());
    OrderItemDraft d;
    d.pedido = kOrder;
    d.company = kCompany;
    d.product = pick.byCode(code, {kCompany, 0, {}}).value(0);
    d.grid = pick.sizeGrid(*d.product);
    d.code = code;
    d.descricao = d.product->descricao;
    d.unidade = QStringLiteral("PC");
    d.valDig = QStringLiteral("100");
    d.edits = QStringList{QStringLiteral("2")};
    return d;
}

int stored(TestDb& db) { return one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50")).toInt(); }
} // namespace

class TestSaveOrderLine : public QObject {
    Q_OBJECT
private slots:
    void refusedBeforeAnythingIsStored_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        using F = OrderItemOutcome::Focus;
        QTest::newRow("zero price") << "valDig" << "0" << "Valor Unitário zerado" << int(F::ValDig);
        QTest::newRow("blank price") << "valDig" << "" << "Valor Unitário zerado" << int(F::ValDig);
        QTest::newRow("price no number") << "valDig" << "1.2.3" << "NÚMERO INVÁLIDO: 1.2.3" << int(F::ValDig);
        QTest::newRow("discount 150") << "desconto" << "150"
                                      << "DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100" << int(F::Desconto);
        QTest::newRow("negative size") << "size" << "-5" << "VALOR NEGATIVO NÃO É PERMITIDO" << int(F::T1);
    }
    void refusedBeforeAnythingIsStored()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, focus);
        TestDb db;
        shop(db);
        product(db, {"A", 1, "100", "1"});
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        (field == u"valDig" ? d.valDig : field == u"desconto" ? d.desconto : d.edits[0]) = text;
        const auto refusal = SaveOrderLine::refusal(d);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(int(refusal->focus), focus);
        const OrderItemOutcome o = SaveOrderLine(db.dm()).save(d);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, message);
        QCOMPARE(stored(db), 0);
    }

    void blankRatesAreStoredAsZero()
    {
        TestDb db;
        shop(db);
        product(db, {"A", 1, "100", "1"});
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        QVERIFY(!SaveOrderLine::refusal(d));
        const OrderItemOutcome o = SaveOrderLine(db.dm()).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.values.total, Money::fromInt(200));
        QCOMPARE(one(db, QStringLiteral("select PERCDES from IMPPED where PEDIDO = 50")).toDouble(), 0.0);
        QCOMPARE(one(db, QStringLiteral("select SUBTRI from IMPPED where PEDIDO = 50")).toDouble(), 0.0);
        QCOMPARE(one(db, QStringLiteral("select PRECOTOTAL from IMPPED where PEDIDO = 50")).toDouble(), 200.0);
    }

    void gridEditWrittenBack()
    {
        TestDb db;
        shop(db);
        product(db, {"A", 1, "100", "1"});
        line(db, kOrder, QStringLiteral("A"), QStringLiteral("2"));
        const OrderItemsStore store(db.dm(), kOrder, kCompany);
        const auto ok = SaveOrderLine::writeBack(store, 1, {{QStringLiteral("DESCRICAO"), QStringLiteral("NOVA")}});
        QVERIFY2(ok.stored, qPrintable(ok.message));
        QVERIFY(ok.line);
        QCOMPARE(ok.line->descricao, QStringLiteral("NOVA"));

        const auto refused = SaveOrderLine::writeBack(store, 1, {{QStringLiteral("SUBTRI"), QStringLiteral("dez")}});
        QVERIFY(!refused.stored);
        QCOMPARE(refused.message, QStringLiteral("ITEM 1: VALOR INVÁLIDO EM SUBTRI - dez"));
        QVERIFY(refused.line); // the row as it stands, to show again
        QCOMPARE(refused.line->subTri, Money());
        QCOMPARE(refused.line->descricao, QStringLiteral("NOVA"));
    }
};

KQ_REGISTER_TEST(TestSaveOrderLine, "test_save_order_line");
#include "test_save_order_line.moc"
