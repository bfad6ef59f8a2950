// Storing a typed claim item through the shared item save over the claim's tables: what it
// refuses before anything is stored, the next item number after gaps, the free product's key,
// the pending chain moved under the item, a product and colour met again, the colour lists,
// the last-price labels, and a failure part-way that leaves nothing.
#include "orders/service/list_import.h"
#include "orders/service/save_order_line.h"
#include "orders/store/order_items_last_purchase.h"
#include "orders/store/order_items_discounts.h"
#include "orders/tests/item_panels_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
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

// The claim's rows of `sql`, one blank between rows and a comma between columns.
QString rows(TestDb& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans), sql, {{QStringLiteral("P"), kClaim}});
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << q.value(i).toString();
        out << cols.join(u',');
    }
    return out.join(u' ');
}

void pending(TestDb& db, const char* product, const QString& colour, const char* percent)
{
    ItemDiscounts(db.dm(), claimKind()).addPending(kClaim, QString::fromLatin1(product), colour,
                                                    Money::parse(QString::fromLatin1(percent)));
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
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select TIPO from GARCOR where PEDIDO = :P"), {{QStringLiteral("P"), kClaim}})
                     .toString(), QStringLiteral("B"));

        OrderItemDraft off = typed(db, QStringLiteral("S2"));
        off.edits = QStringList{QStringLiteral("1"), QStringLiteral("4")};
        const OrderItemOutcome o = save.save(off);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, QStringLiteral("O TAMANHO XG NÃO ESTÁ NA GRADE DE TAMANHOS DA REPRESENTADA - ITEM NÃO FOI GRAVADO"));
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARCOR where PEDIDO = :P")), 1);
    }

    // A product and colour met again: stored once unless the line is changed (its item and
    // sequence kept) or told apart by a complement; a free product is never a duplicate.
    void metAgain_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cor");
        QTest::addColumn<bool>("alterou");
        QTest::addColumn<bool>("byColour");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::addColumn<QString>("stored");  // ITEM, SEQ, COR, QTDTOTAL, COMDES, IPI + CODESC of the claim's rows
        const QString again = OrderItemEntry::duplicateMessage(false);
        QTest::newRow("same colour") << "A" << "" << false << false << again << "1,1,.,2,,0";
        QTest::newRow("a dot is no colour") << "A" << "." << false << false << again << "1,1,.,2,,0";
        QTest::newRow("from a colour list") << "A" << "" << false << true << "Já lançado " << "1,1,.,2,,0";
        QTest::newRow("complement") << "A" << "LISO" << false << false << "" << "1,1,.,2,,0 2,2,LISO,5,FORRO,0";
        QTest::newRow("changed") << "A" << "" << true << false << "" << "1,1,.,5,FORRO,0";
        QTest::newRow("free product") << "LIVRE" << "" << false << false << "" << "1,1,.,2,,0 2,2,.,5,FORRO,0";
    }
    void metAgain()
    {
        QFETCH(QString, code);
        QFETCH(QString, cor);
        QFETCH(bool, alterou);
        QFETCH(bool, byColour);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TestDb db;
        seedClaim(db);
        MessageRecorder rec;
        SaveOrderLine save(db.dm(), claimKind());
        const auto draft = [&](const QString& qty) {
            OrderItemDraft d = typed(db, QStringLiteral("A"));
            if (code != u"A") {
                d.product.reset();
                d.grid = SizeGrid();
                d.verificar = true;
                d.code = code;
            }
            d.edits = QStringList{qty};
            return d;
        };
        QVERIFY2(save.save(draft(QStringLiteral("2"))).saved, qPrintable(rec.texts().join(u'|')));
        OrderItemDraft d = draft(QStringLiteral("5"));
        d.cor = cor;
        d.alterou = alterou;
        d.byColour = byColour;
        d.comDes = QStringLiteral("FORRO");
        d.percIpi = QStringLiteral("10");
        const OrderItemOutcome o = save.save(d);
        QCOMPARE(o.saved, message.isEmpty());
        QCOMPARE(o.message, message);
        QCOMPARE(rows(db, QStringLiteral("select ITEM, SEQ, COR, cast(QTDTOTAL as integer), COMDES, "
                                         "coalesce(IPI, 0) + coalesce(CODESC, 0) from GARCOR where PEDIDO = :P order by ITEM")),
                 stored);
    }

    // Colours 3, 0 and 5 of a product entered by its colour list, at a company without a size
    // grid: mode 2 one line of 8 naming both colours, mode 3 a line per colour under the
    // colour's number, each with the typed line's chain. Neither takes the typed colour after
    // its description, and once mode 3's lines are posted no pending row of the claim is left,
    // whatever its product; a colour already in the claim is named and the others still stored.
    void colourLists_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("firstStored"); // colour 1 stored before the list
        QTest::addColumn<QString>("lines");    // ITEM, COR, QTDTOTAL, DESCRICAO
        QTest::addColumn<QString>("chains");   // ITEM, PRODUTO, PERCENTUAL of GARPERMUL
        QTest::addColumn<QString>("message");
        QTest::newRow("mode 2") << 2 << false << "1,3,8,PRODUTO L AZUL->3 VERDE->5 " << "1,L,10 1,L,5 999999,B,7" << "";
        QTest::newRow("mode 3") << 3 << false << "1,1,3,PRODUTO L  AZUL     2,3,5,PRODUTO L  VERDE    "
                                << "1,L,10 1,L,5 2,L,10 2,L,5" << "";
        QTest::newRow("mode 3, a colour stored") << 3 << true << "1,1,2,PRODUTO L  1 2,3,5,PRODUTO L  VERDE    "
                                                 << "2,L,10 2,L,5" << "PRODUTO L  AZUL\nJá lançado ";
    }
    void colourLists()
    {
        QFETCH(int, mode);
        QFETCH(bool, firstStored);
        QFETCH(QString, lines);
        QFETCH(QString, chains);
        QFETCH(QString, message);
        TestDb db;
        seedClaim(db);
        db.exec(DbId::Trans, QStringLiteral("delete from REPTAM where CODIGOREP = 2"));
        product(db, {"L", 3, "100", "1", 0, false, mode});
        product(db, {"B", 4, "100", "1"});
        pending(db, "L", QStringLiteral("3"), "10");
        pending(db, "L", QStringLiteral("3"), "5");
        pending(db, "B", QString(), "7");
        const QList<ColourListRow> list{{1, QStringLiteral("AZUL"), 3, {}}, {2, QStringLiteral("ROSA"), 0, {}},
                                        {3, QStringLiteral("VERDE"), 5, {}}};
        OrderItemDraft d = typed(db, QStringLiteral("L"));
        MessageRecorder rec;
        if (firstStored) {
            d.cor = QStringLiteral("1");
            QVERIFY2(SaveOrderLine(db.dm(), claimKind()).save(d).saved, qPrintable(rec.texts().join(u'|')));
        }
        d.cor = QStringLiteral("3"); // the product's sequence, as the pick puts it
        if (mode == 2) {
            const OrderItemOutcome o = ColourEntry::saveByReference(db.dm(), d, list, claimKind());
            QVERIFY2(o.saved, qPrintable(o.message));
        } else {
            const ColourEntry::Posted posted = ColourEntry::postLines(db.dm(), d, list, claimKind());
            QCOMPARE(posted.message, message);
            QCOMPARE(posted.stored, firstStored ? 1 : 2);
            QVERIFY(SaveOrderLine(db.dm(), claimKind()).afterColourListPosted(kClaim, d.code, d.cor).isEmpty());
        }
        QCOMPARE(rows(db, QStringLiteral("select ITEM, COR, cast(QTDTOTAL as integer), DESCRICAO from GARCOR "
                                         "where PEDIDO = :P order by ITEM")),
                 lines);
        QCOMPARE(rows(db, QStringLiteral("select ITEM, PRODUTO, PERCENTUAL from GARPERMUL where PEDIDO = :P "
                                         "order by ITEM, PRODUTO, SEQ")),
                 chains);
    }

    // The last price beside a product is the customer's latest earlier claim at the company
    // holding it (by date, then number; the claim typed never), on two labels; an order is no
    // claim.
    void lastClaimPrice_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("company");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("latest, then highest") << "A" << kCompany
                                              << QStringList{QStringLiteral("Ult.Ped. 20 em: 20/03/2026"),
                                                             QStringLiteral("Preço: R$ 1.234,50     S/Ipi: R$ 1.000,00     "
                                                                            "Qtd.: 1.500")};
        QTest::newRow("only in an order") << "B" << kCompany << QStringList();
        QTest::newRow("another company") << "A" << 3 << QStringList();
    }
    void lastClaimPrice()
    {
        QFETCH(QString, code);
        QFETCH(int, company);
        QFETCH(QStringList, labels);
        TestDb db;
        seedClaim(db);
        const auto claim = [&](int n, const char* date) {
            db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, "
                                                "DATAPEDIDO) values (:P, 5, 2, 0, :D)"),
                    {{QStringLiteral("P"), n}, {QStringLiteral("D"), QDate::fromString(QString::fromLatin1(date), Qt::ISODate)}});
        };
        const auto item = [&](int n, int item, const char* colour, int qty, double price, double typedValue) {
            db.exec(DbId::Trans, QStringLiteral("insert into GARCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                                "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO) values (:P, 2, 1, 1, :C, "
                                                ":I, :I, 'A', :Q, :U, :V)"),
                    {{QStringLiteral("P"), n}, {QStringLiteral("I"), item}, {QStringLiteral("C"), QString::fromLatin1(colour)},
                     {QStringLiteral("Q"), qty}, {QStringLiteral("U"), price}, {QStringLiteral("V"), typedValue}});
        };
        claim(10, "2026-01-10");
        item(10, 1, "AZUL", 9, 9, 9);
        claim(15, "2026-03-20");
        item(15, 1, "AZUL", 4, 10, 10);
        claim(20, "2026-03-20");
        item(20, 1, "AZUL", 6, 11, 11);
        item(20, 2, "VERDE", 1494, 1234.5, 1000);
        claim(25, "2026-04-01"); // later, without the product
        item(kClaim, 1, ".", 3, 50, 50); // the claim typed, dated today
        // the customer's orders of both products, later still, are no claims
        panelsfx::order(db, 30, 5, kCompany, QDate(2026, 5, 1));
        for (const char* p : {"A", "B"})
            db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO) values (30, 2, 1, 1, :C, 1, 1, "
                                               ":C, 77, 77, 77)"),
                    {{QStringLiteral("C"), QString::fromLatin1(p)}});
        const auto lp = LastPurchase::shownFor(db.dm(), code, 5, company, kClaim, claimKind());
        QCOMPARE(lp ? lp->labels(claimKind()) : QStringList(), labels);
    }

    // The chain's move fails part-way: neither the item nor any move is left, the pending chain
    // stays pending, and "ITEM NÃO FOI GRAVADO" is said (the engine's words in the log).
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
        kqtest::LogCapture log;
        const OrderItemOutcome o = SaveOrderLine(db.dm(), claimKind()).save(typed(db, QStringLiteral("A")));
        QVERIFY(!o.saved);
        QVERIFY2(o.message.startsWith(QStringLiteral("ITEM NÃO FOI GRAVADO")), qPrintable(o.message));
        KQ_EXPECT_PORTUGUESE_REFUSAL(o.message, QStringLiteral("desconto preso"), log);
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARCOR where PEDIDO = :P")), 0);
        QCOMPARE(trans(db, QStringLiteral("select count(*) from GARPERMUL where PEDIDO = :P and ITEM = 999999")), 2);
    }
};

KQ_REGISTER_TEST(TestWarrantyItemSave, "test_warranty_item_save");
#include "test_warranty_item_save.moc"
