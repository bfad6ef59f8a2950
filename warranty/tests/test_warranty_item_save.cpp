// Storing a typed claim item through the shared item save over the claim's tables: what it
// refuses before anything is stored, the next item number after gaps, the free product's key,
// the pending chain moved under the item, and a failure part-way that leaves nothing.
#include "orders/service/save_order_line.h"
#include "orders/store/order_items_discounts.h"
#include "orders/tests/item_panels_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace panelsfx;

namespace {
constexpr int kClaim = 60;
const SalesDocumentKind& claimKind() { return SalesDocumentKind::warranty(); }

void seedClaim(TestDb& db)
{
    shop(db);
    product(db, {"A", 1, "100", "1"});
    db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO, "
                                        "DATAPEDIDO) values (:P, 5, 2, 0, 0, current_date)"),
            {{QStringLiteral("P"), kClaim}});
}

OrderItemDraft typed(TestDb& db, const QString& code)
{
    ProductPick pick(db.dm());
    OrderItemDraft d;
    d.pedido = kClaim;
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

int trans(TestDb& db, const QString& sql)
{
    return db.scalar(DbId::Trans, sql, {{QStringLiteral("P"), kClaim}}).toInt();
}
} // namespace

class TestWarrantyItemSave : public QObject {
    Q_OBJECT
private slots:
    void refusedBeforeAnythingIsStored_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("price no number") << "valDig" << "dez" << "NÚMERO INVÁLIDO: dez";
        QTest::newRow("discount 150") << "desconto" << "150" << "DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100";
        QTest::newRow("discount -1") << "desconto" << "-1" << "DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100";
        QTest::newRow("negative quantity") << "size" << "-5" << "VALOR NEGATIVO NÃO É PERMITIDO";
    }
    void refusedBeforeAnythingIsStored()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDb db;
        seedClaim(db);
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        (field == u"valDig" ? d.valDig : field == u"desconto" ? d.desconto : d.edits[0]) = text;
        MessageRecorder rec;
        const OrderItemOutcome o = SaveOrderLine(db.dm(), claimKind()).save(d);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, message);
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARCOR where PEDIDO = :P")), 0);
    }

    // Items 1 to 6 gone, 7 left: the next is 8, its pending chain moved under it; the free
    // product is stored under company 999, class 1, sequence 1.
    void numberedAfterTheLast()
    {
        TestDb db;
        seedClaim(db);
        MessageRecorder rec;
        SaveOrderLine save(db.dm(), claimKind());
        for (int i = 1; i <= 7; ++i) {
            OrderItemDraft d = typed(db, QStringLiteral("A"));
            d.cor = QStringLiteral("COR%1").arg(i);
            QVERIFY2(save.save(d).saved, qPrintable(rec.texts().join(u'|')));
        }
        db.exec(DbId::Trans, QStringLiteral("delete from GARCOR where PEDIDO = :P and ITEM < 7"), {{QStringLiteral("P"), kClaim}});
        ItemDiscounts(db.dm(), claimKind()).addPending(kClaim, QStringLiteral("A"), QStringLiteral("VERDE"), Money::fromInt(5));
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        d.cor = QStringLiteral("VERDE");
        const OrderItemOutcome o = save.save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.where.item, 8);
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARPERMUL where PEDIDO = :P and ITEM = 8")), 1);
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARPERMUL where PEDIDO = :P and ITEM = 999999")), 0);
        QCOMPARE(trans(db, QStringLiteral("select coalesce(IPI, 0) + coalesce(CODESC, 0) from GARCOR where PEDIDO = :P and ITEM = 8")), 0);

        OrderItemDraft free = typed(db, QStringLiteral("LIVRE"));
        free.product.reset();
        free.verificar = true;
        free.code = QStringLiteral("LIVRE");
        free.descricao = QStringLiteral("PECA AVULSA");
        QVERIFY2(save.save(free).saved, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(trans(db, QStringLiteral("select FORNECEDOR * 100 + CLASSE * 10 + SEQUSUARIO from GARCOR where PEDIDO = :P "
                                          "and PRODUTO = 'LIVRE'")), 99911);
    }

    // A company without a size grid: the colour follows the description once, as stored, however
    // many presses were refused before.
    void colourAfterTheDescriptionOnce()
    {
        TestDb db;
        seedClaim(db);
        db.exec(DbId::Trans, QStringLiteral("delete from REPTAM where CODIGOREP = 2"));
        MessageRecorder rec;
        SaveOrderLine save(db.dm(), claimKind());
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        d.cor = QStringLiteral("VERDE");
        d.valDig = QStringLiteral("0");
        for (int i = 0; i < 2; ++i)
            QVERIFY(!save.save(d).saved);
        d.valDig = QStringLiteral("100");
        QVERIFY2(save.save(d).saved, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from GARCOR where PEDIDO = :P"), {{QStringLiteral("P"), kClaim}})
                     .toString(),
                 QStringLiteral("PRODUTO A  VERDE"));
    }

    // Sizes by name: P, M and G (the product's first three) stand at the grid's positions 3 to 5
    // and are stored in T3 to T5 with the grid's letter; a size the grid lacks is refused by its
    // name, nothing stored.
    void sizesByName()
    {
        TestDb db;
        seedClaim(db);
        db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5) "
                                            "values (2, 2, 'PP', 'PPP', 'P', 'M', 'G')"));
        const auto sized = [&](int seq, const char* code, const QStringList& sizes) {
            db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                                "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, ATIVADO, UNIDADE) values "
                                                "(2, 1, :S, :C, 'CAMISA', 100, 0, 0, 2, 0, 'PC')"),
                    {{QStringLiteral("S"), seq}, {QStringLiteral("C"), QString::fromLatin1(code)}});
            for (int i = 0; i < sizes.size(); ++i)
                db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                                    "TAMANHO) values (2, 1, :S, :P, :T)"),
                        {{QStringLiteral("S"), seq}, {QStringLiteral("P"), i + 1}, {QStringLiteral("T"), sizes.at(i)}});
        };
        sized(9, "S1", {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G")});
        sized(10, "S2", {QStringLiteral("P"), QStringLiteral("XG")});
        MessageRecorder rec;
        SaveOrderLine save(db.dm(), claimKind());
        OrderItemDraft d = typed(db, QStringLiteral("S1"));
        d.edits = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        QVERIFY2(save.save(d).saved, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select T1 + T2 from GARCOR where PEDIDO = :P"), {{QStringLiteral("P"), kClaim}})
                     .toDouble(), 0.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select T3 * 100 + T4 * 10 + T5 from GARCOR where PEDIDO = :P"),
                           {{QStringLiteral("P"), kClaim}}).toDouble(), 123.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select QTDTOTAL from GARCOR where PEDIDO = :P"), {{QStringLiteral("P"), kClaim}})
                     .toDouble(), 6.0);

        OrderItemDraft off = typed(db, QStringLiteral("S2"));
        off.edits = QStringList{QStringLiteral("1"), QStringLiteral("4")};
        const OrderItemOutcome o = save.save(off);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, QStringLiteral("O TAMANHO XG NÃO ESTÁ NA GRADE DE TAMANHOS DA REPRESENTADA - ITEM NÃO FOI GRAVADO"));
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARCOR where PEDIDO = :P")), 1);
    }

    // The chain's move fails part-way: neither the item nor any move is left, the pending chain
    // stays pending, and the reason is given with "ITEM NÃO FOI GRAVADO".
    void failurePartWayLeavesNothing()
    {
        TestDb db;
        seedClaim(db);
        ItemDiscounts pending(db.dm(), claimKind());
        for (const char* p : {"10", "5"})
            pending.addPending(kClaim, QStringLiteral("A"), QString(), Money::parse(QString::fromLatin1(p)));
        db.exec(DbId::Trans, QStringLiteral("create exception GAR_TESTE 'desconto preso'"));
        db.exec(DbId::Trans, QStringLiteral("create trigger GARPERMUL_FALHA for GARPERMUL before update or insert as begin "
                                            "if (new.ITEM <> 999999 and new.SEQ = 2) then exception GAR_TESTE; end"));
        MessageRecorder rec;
        const OrderItemOutcome o = SaveOrderLine(db.dm(), claimKind()).save(typed(db, QStringLiteral("A")));
        QVERIFY(!o.saved);
        QVERIFY2(o.message.startsWith(QStringLiteral("ITEM NÃO FOI GRAVADO")), qPrintable(o.message));
        QVERIFY2(o.message.contains(QStringLiteral("desconto preso")), qPrintable(o.message));
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARCOR where PEDIDO = :P")), 0);
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARPERMUL where PEDIDO = :P and ITEM = 999999")), 2);
    }
};

KQ_REGISTER_TEST(TestWarrantyItemSave, "test_warranty_item_save");
#include "test_warranty_item_save.moc"
