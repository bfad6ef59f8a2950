// Storing a typed claim item through the shared item save over the claim's tables: a product and
// colour met again, the colour lists and the last-price labels.
#include "orders/service/list_import.h"
#include "orders/service/save_order_line.h"
#include "orders/store/order_items_last_purchase.h"
#include "orders/store/order_items_discounts.h"
#include "orders/tests/kind_lines_fixture.h"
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

// Typed on the claim.
OrderItemDraft typed(TestDb& db, const QString& code)
{
    OrderItemDraft d = kindlines::typed(db, code);
    d.pedido = kClaim;
    return d;
}

// The claim's rows of `sql`, one blank between rows and a comma between columns.
QString rows(TestDb& db, const QString& sql) { return kindlines::kindRows(db, claimKind(), sql, kClaim); }

void pending(TestDb& db, const char* product, const QString& colour, const char* percent)
{
    ItemDiscounts(db.dm(), claimKind()).addPending(kClaim, QString::fromLatin1(product), colour,
                                                    Money::parse(QString::fromLatin1(percent)));
}
} // namespace

class TestWarrantyItemSave : public QObject {
    Q_OBJECT
private slots:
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
};

KQ_REGISTER_TEST(TestWarrantyItemSave, "test_warranty_item_save");
#include "test_warranty_item_save.moc"
