// Storing a typed line of each kind through the save-line service: what it refuses before
// anything is stored, blank rates stored as 0, the free product's key, the colour after the
// description, sizes placed by their titles, a failure part-way leaving nothing, and a grid edit
// written back or refused, the row read again as stored.
#include "orders/service/save_order_line.h"
#include "orders/store/order_items_discounts.h"
#include "orders/tests/items_window_fixture.h"
#include "orders/tests/kind_lines_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace kindlines;

namespace {
void shopWithA(TestDb& db, const SalesDocumentKind& k)
{
    kindShop(db, k);
    product(db, {"A", 1, "100", "1"});
}

// The line stored as the items page stores it (SaveOrderLine) or straight by the entry's save.
OrderItemOutcome store(TestDb& db, const SalesDocumentKind& k, const OrderItemDraft& d, bool byEntry)
{
    return byEntry ? OrderItemEntry(db.dm(), k).save(d) : SaveOrderLine(db.dm(), k).save(d);
}
} // namespace

class TestSaveOrderLine : public QObject {
    Q_OBJECT
private slots:
    void refusedBeforeAnythingIsStored_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        using F = OrderItemOutcome::Focus;
        const QString badPercent = QStringLiteral("DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100");
        const QString negative = QStringLiteral("VALOR NEGATIVO NÃO É PERMITIDO");
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            kindRow(*k, "zero price") << "valDig" << "0" << "Valor Unitário zerado" << int(F::ValDig);
            kindRow(*k, "blank price") << "valDig" << "" << "Valor Unitário zerado" << int(F::ValDig);
            kindRow(*k, "price no number") << "valDig" << "1.2.3" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": 1.2.3" << int(F::ValDig);
            kindRow(*k, "price a word") << "valDig" << "dez" << "NÚMERO INVÁLIDO EM \"Valor Unitário\": dez" << int(F::ValDig);
            kindRow(*k, "negative price") << "valDig" << "-10" << negative << int(F::ValDig);
            kindRow(*k, "discount 150") << "desconto" << "150" << badPercent << int(F::Desconto);
            kindRow(*k, "discount 101") << "desconto" << "101" << badPercent << int(F::Desconto);
            kindRow(*k, "discount -1") << "desconto" << "-1" << badPercent << int(F::Desconto);
            kindRow(*k, "negative size") << "size" << "-5" << negative << int(F::T1);
            kindRow(*k, "negative quantity") << "size" << "-3" << negative << int(F::T1);
        }
    }
    void refusedBeforeAnythingIsStored()
    {
        QFETCH(int, kind);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, focus);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        shopWithA(db, k);
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        (field == u"valDig" ? d.valDig : field == u"desconto" ? d.desconto : d.edits[0]) = text;
        const auto refusal = SaveOrderLine::refusal(d);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(int(refusal->focus), focus);
        MessageRecorder rec;
        const OrderItemOutcome o = SaveOrderLine(db.dm(), k).save(d);
        QVERIFY(!o.saved);
        QCOMPARE(o.message, message);
        QCOMPARE(kindLineCount(db, k), 0);
    }

    void blankRatesAreStoredAsZero_data() { rowPerKind(QStringLiteral("blank rates")); }
    void blankRatesAreStoredAsZero()
    {
        QFETCH(int, kind);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        shopWithA(db, k);
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        QVERIFY(!SaveOrderLine::refusal(d));
        const OrderItemOutcome o = SaveOrderLine(db.dm(), k).save(d);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(o.values.total, Money::fromInt(200));
        QCOMPARE(kindOne(db, k, QStringLiteral("select PERCDES from %1 where PEDIDO = :P")).toDouble(), 0.0);
        QCOMPARE(kindOne(db, k, QStringLiteral("select SUBTRI from %1 where PEDIDO = :P")).toDouble(), 0.0);
        QCOMPARE(kindOne(db, k, QStringLiteral("select PRECOTOTAL from %1 where PEDIDO = :P")).toDouble(), 200.0);
    }

    // "Não verificar a existência do produto": the line goes under the key 999/1/1, with no
    // product (typed alone, or a pick left behind).
    void freeProductKey_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pickLeft");
        QTest::addColumn<bool>("byEntry");
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            kindRow(*k, "typed alone") << false << true;
            kindRow(*k, "a pick left behind") << true << false;
        }
    }
    void freeProductKey()
    {
        QFETCH(int, kind);
        QFETCH(bool, pickLeft);
        QFETCH(bool, byEntry);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        kindShop(db, k);
        OrderItemDraft d;
        if (pickLeft) {
            d = typed(db, QStringLiteral("LIVRE"), {QStringLiteral("3")});
            d.product.reset();
        } else {
            d.pedido = panelsfx::kOrder;
            d.company = panelsfx::kCompany;
            d.valDig = QStringLiteral("10");
            d.edits = QStringList{QStringLiteral("3")};
        }
        d.verificar = true;
        d.code = QStringLiteral("AVULSO");
        d.descricao = QStringLiteral("PECA AVULSA");
        MessageRecorder rec;
        const OrderItemOutcome o = store(db, k, d, byEntry);
        QVERIFY2(o.saved, qPrintable(o.message));
        QCOMPARE(kindRows(db, k, QStringLiteral("select FORNECEDOR, CLASSE, SEQUSUARIO, cast(QTDTOTAL as integer) from %1 "
                                                "where PEDIDO = :P and PRODUTO = 'AVULSO'")),
                 QStringLiteral("999,1,1,3"));
        if (&k != &SalesDocumentKind::order()) // never an order's row
            QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED")).toInt(), 0);
    }

    // A company without a size grid: the claim's and the bonus's line description is stored with
    // two blanks and its colour after it, once, however many presses were refused before; with a grid, as typed.
    // A colour "." adds nothing.
    void colourAfterTheDescription_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("refusedPresses");
        QTest::addColumn<QString>("stored");
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            // the claim and the bonus take the colour; the order and the quote keep the description
            const bool takes = k == &SalesDocumentKind::warranty() || k == &SalesDocumentKind::bonus();
            const QString coloured = takes ? QStringLiteral("PRODUTO A  VERDE") : QStringLiteral("PRODUTO A");
            kindRow(*k, "no grid") << false << "VERDE" << 0 << coloured;
            kindRow(*k, "no grid, colour dot") << false << "." << 0 << "PRODUTO A";
            kindRow(*k, "a grid") << true << "VERDE" << 0 << "PRODUTO A";
            kindRow(*k, "no grid, two presses refused") << false << "VERDE" << 2 << coloured;
        }
    }
    void colourAfterTheDescription()
    {
        QFETCH(int, kind);
        QFETCH(bool, grid);
        QFETCH(QString, colour);
        QFETCH(int, refusedPresses);
        QFETCH(QString, stored);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        shopWithA(db, k);
        if (!grid)
            db.exec(DbId::Trans, QStringLiteral("delete from REPTAM where CODIGOREP = :C"), {{QStringLiteral("C"), panelsfx::kCompany}});
        MessageRecorder rec;
        SaveOrderLine save(db.dm(), k);
        OrderItemDraft d = typed(db, QStringLiteral("A"));
        d.cor = colour;
        d.valDig = QStringLiteral("0");
        for (int i = 0; i < refusedPresses; ++i)
            QVERIFY(!save.save(d).saved);
        d.valDig = QStringLiteral("100");
        QVERIFY2(save.save(d).saved, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(kindOne(db, k, QStringLiteral("select DESCRICAO from %1 where PEDIDO = :P")).toString(), stored);
    }

    // Sizes go to the grid column of their title and come back from it, the first of a title
    // the grid holds twice; a size no column carries refuses the line by its name; the grid's
    // letter is stored in TIPO (none past the alphabet's grids); without sizes the quantity is
    // taken as typed.
    void sizesByTitle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byEntry");
        QTest::addColumn<QVariant>("gridSeq");
        QTest::addColumn<QString>("grid");    // the company's grid titles T1..
        QTest::addColumn<QString>("sizes");   // position:title of the product's sizes
        QTest::addColumn<QString>("edits");   // the quantities typed, by ';'
        QTest::addColumn<QString>("columns"); // "3:4,4:2": T3 4, T4 2, every other 0
        QTest::addColumn<QString>("total");   // QTDTOTAL, or the refusal
        QTest::addColumn<QString>("letter");
        const QString xg = QStringLiteral("O TAMANHO XG NÃO ESTÁ NA GRADE DE TAMANHOS DA REPRESENTADA - ITEM NÃO FOI GRAVADO");
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            const QVariant g1(1), g2(2), g3(3), g9(9);
            kindRow(*k, "positions 1, 2, 4") << true << g3 << "P,M,G,GG,XG" << "1:P,2:M,4:GG" << "1;2;3" << "1:1,2:2,4:3" << "6" << "C";
            kindRow(*k, "grid in another order") << true << g3 << "M,P" << "1:P,2:M" << "4;5" << "1:5,2:4" << "9" << "C";
            kindRow(*k, "a title twice") << true << g3 << "P,M,P" << "1:P,2:P" << "1;2" << "1:3" << "3" << "C";
            kindRow(*k, "off the grid") << true << g3 << "P,M" << "1:P,2:XXG" << "1;2" << ""
                                        << SizeGrid::unplacedMessage(QStringLiteral("XXG")) << "";
            kindRow(*k, "no quantity off the grid") << true << g3 << "P,M" << "1:P,2:XXG" << "1;0" << "1:1" << "1" << "C";
            kindRow(*k, "the grid's third to fifth") << false << g2 << "PP,PPP,P,M,G" << "1:P,2:M,3:G" << "1;2;3"
                                                     << "3:1,4:2,5:3" << "6" << "B";
            kindRow(*k, "XG off the grid") << false << g2 << "PP,PPP,P,M,G" << "1:P,2:XG" << "1;4" << "" << xg << "";
            kindRow(*k, "P M G at 2 to 4") << false << g1 << "PP,P,M,G,M" << "2:P,3:M,4:G" << "0;4;2" << "3:4,4:2" << "6" << "A";
            kindRow(*k, "no sizes, 2,5") << false << QVariant() << "PP,P,M,G,M" << "" << "2,5" << "" << "2,5" << "";
            kindRow(*k, "grid 9 has no letter") << false << g9 << "PP,P" << "2:P" << "3" << "2:3" << "3" << "";
            kindRow(*k, "a name twice in the grid") << false << g1 << "PP,P,M,G,M" << "3:M" << "7" << "3:7" << "7" << "A";
            kindRow(*k, "a size outside the grid") << false << g1 << "PP,P,M,G,M" << "2:P,6:XG" << "1;2" << ""
                                                   << SizeGrid::unplacedMessage(QStringLiteral("XG")) << "";
        }
    }
    void sizesByTitle()
    {
        QFETCH(int, kind);
        QFETCH(bool, byEntry);
        QFETCH(QVariant, gridSeq);
        QFETCH(QString, grid);
        QFETCH(QString, sizes);
        QFETCH(QString, edits);
        QFETCH(QString, columns);
        QFETCH(QString, total);
        QFETCH(QString, letter);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        kindShop(db, k);
        db.exec(DbId::Trans, QStringLiteral("delete from REPTAM"));
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                            "PRECO_VENDA, PERCIPI, SUBTRI, SEQTAM, UNIDADE) values (2, 1, 9, 'S', 'SAPATO', 100, 0, "
                                            "0, :G, 'PR')"),
                {{QStringLiteral("G"), gridSeq}});
        if (!grid.isEmpty()) {
            QString cols, vals;
            const QStringList titles = grid.split(u',');
            for (int i = 0; i < titles.size(); ++i) {
                cols += QStringLiteral(", T%1").arg(i + 1);
                vals += QStringLiteral(", '%1'").arg(titles.at(i));
            }
            db.exec(DbId::Trans,
                    QStringLiteral("insert into REPTAM (CODIGOREP, SEQ%1) values (2, %2%3)")
                        .arg(cols)
                        .arg(gridSeq.isNull() ? 1 : gridSeq.toInt()) // a product without sizes beside the company's grid
                        .arg(vals));
        }
        for (const QString& s : sizes.split(u',', Qt::SkipEmptyParts))
            db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                                "values (2, 1, 9, :P, :T)"),
                    {{QStringLiteral("P"), s.section(u':', 0, 0).toInt()}, {QStringLiteral("T"), s.section(u':', 1)}});
        MessageRecorder rec;
        const OrderItemOutcome o = store(db, k, typed(db, QStringLiteral("S"), edits.split(u';')), byEntry);
        if (Money::parse(total).isZero()) { // a sentence, not a quantity: the refusal
            QVERIFY(!o.saved);
            QCOMPARE(o.message, total);
            QCOMPARE(kindLineCount(db, k), 0);
            return;
        }
        QVERIFY2(o.saved, qPrintable(o.message));
        QMap<int, int> want;
        for (const QString& c : columns.split(u',', Qt::SkipEmptyParts))
            want.insert(c.section(u':', 0, 0).toInt(), c.section(u':', 1).toInt());
        QStringList sizeCols;
        for (int n = 1; n <= 15; ++n)
            sizeCols << QStringLiteral("T%1").arg(n);
        QStringList stored, wanted;
        for (int n = 1; n <= 15; ++n)
            wanted << QString::number(want.value(n));
        QSqlQuery q = Sql::exec(db.dm().db(k.headerDatabase),
                                kindSql(k, QStringLiteral("select %4, QTDTOTAL, TIPO from %1 where PEDIDO = :P"))
                                    .replace(QLatin1String("%4"), sizeCols.join(QStringLiteral(", "))),
                                {{QStringLiteral("P"), panelsfx::kOrder}});
        QVERIFY(q.next());
        for (int n = 0; n < 15; ++n)
            stored << QString::number(q.value(n).toInt());
        QCOMPARE(stored.join(u','), wanted.join(u','));
        QCOMPARE(OrderArith::shortText(Money::fromVariant(q.value(15))), total);
        QCOMPARE(q.value(16).toString().trimmed(), letter);
    }

    // A failure in the middle of the save (the discount chain's move refused by the database, at
    // its first row or its second, or any insert into it) leaves neither the line nor a moved row, the chain pending and
    // the header as it was; "ITEM NÃO FOI GRAVADO" is said, the engine's words in the log.
    void failurePartWayLeavesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("byEntry");
        QTest::addColumn<QString>("refused"); // the statements the chain's table refuses
        QTest::addColumn<int>("failingSeq");
        QTest::addColumn<QString>("pending"); // the chain's rates
        QTest::addColumn<QString>("left");    // ITEM, SEQ of the chain's rows after
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            kindRow(*k, "first row refused") << true << "update or insert" << 1 << "10" << "999999,1";
            kindRow(*k, "second row refused") << false << "update or insert" << 2 << "10;5" << "999999,1 999999,2";
            kindRow(*k, "an insert refused") << false << "insert" << 1 << "10;5" << "999999,1 999999,2";
            kindRow(*k, "an insert refused, by the entry") << true << "insert" << 1 << "10" << "999999,1";
        }
    }
    void failurePartWayLeavesNothing()
    {
        QFETCH(int, kind);
        QFETCH(bool, byEntry);
        QFETCH(QString, refused);
        QFETCH(int, failingSeq);
        QFETCH(QString, pending);
        QFETCH(QString, left);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        shopWithA(db, k);
        ItemDiscounts chain(db.dm(), k);
        for (const QString& p : pending.split(u';'))
            chain.addPending(panelsfx::kOrder, QStringLiteral("A"), QString(), Money::parse(p));
        kindExec(db, k, QStringLiteral("update %3 set VALORPEDIDO = 99 where PEDIDO = :P"));
        db.exec(k.headerDatabase, QStringLiteral("create exception KQ_NO 'desconto preso'"));
        db.exec(k.headerDatabase, QStringLiteral("create trigger KQ_NO_MOVE for %1 before %2 as begin "
                                                 "if (new.ITEM <> 999999 and new.SEQ >= %3) then exception KQ_NO; end")
                                      .arg(k.discountTable, refused)
                                      .arg(failingSeq));
        MessageRecorder rec;
        kqtest::LogCapture log;
        const OrderItemOutcome o = store(db, k, typed(db, QStringLiteral("A")), byEntry);
        QVERIFY(!o.saved);
        QVERIFY2(o.message.startsWith(QStringLiteral("ITEM NÃO FOI GRAVADO")), qPrintable(o.message));
        // the sentence, then why on its own line
        QVERIFY2(o.message.startsWith(OrderLineStore::notSavedMessage() + u'\n'), qPrintable(o.message));
        QVERIFY(o.message.size() > OrderLineStore::notSavedMessage().size() + 1);
        KQ_EXPECT_PORTUGUESE_REFUSAL(o.message, QStringLiteral("desconto preso"), log);
        QCOMPARE(kindLineCount(db, k), 0);
        QCOMPARE(kindRows(db, k, QStringLiteral("select ITEM, SEQ from %2 where PEDIDO = :P order by SEQ")), left);
        QCOMPARE(kindOne(db, k, QStringLiteral("select VALORPEDIDO from %3 where PEDIDO = :P")).toDouble(), 99.0);
    }

    // A grid edit of the items window is written back and the row read again as stored; it is
    // refused when it is no number, a discount outside 0–100 % or a negative price or quantity,
    // the row left as it stood (and handed back, to show again).
    void gridEditWrittenBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("message"); // of a refusal; "*" any
        for (const SalesDocumentKind* k : SalesDocumentKind::all()) {
            kindRow(*k, "a description") << "DESCRICAO" << "NOVA" << true << "";
            kindRow(*k, "a description like a number") << "DESCRICAO" << "-5" << true << "";
            kindRow(*k, "discount 50") << "PERCDES" << "50" << true << "";
            kindRow(*k, "discount 150") << "PERCDES" << "150" << false << "*";
            kindRow(*k, "discount -5") << "PERCDES" << "-5" << false << "*";
            kindRow(*k, "price -1") << "VALORDIGITADO" << "-1" << false << "*";
            kindRow(*k, "quantity -2") << "QTDTOTAL" << "-2" << false << "*";
            kindRow(*k, "size -2") << "T1" << "-2" << false << "*";
            kindRow(*k, "ipi not a number") << "IPIPER" << "dez" << false << "*";
            kindRow(*k, "st not a number") << "SUBTRI" << "dez" << false << "ITEM 1: VALOR INVÁLIDO EM SUBTRI - dez";
        }
    }
    void gridEditWrittenBack()
    {
        QFETCH(int, kind);
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(bool, stored);
        QFETCH(QString, message);
        const SalesDocumentKind& k = kindAt(kind);
        TestDb db;
        itemswinfx::seedDocument(db, k, panelsfx::kOrder, {{1, "A", 1, 1, ".", ".", "PRODUTO", "100", "2", "0", "0", "0", ""}});
        const auto value = [&] { return itemswinfx::column(db, k, panelsfx::kOrder, column.toLatin1().constData()); };
        const QString before = value();
        const auto out = SaveOrderLine::writeBack(OrderItemsStore(db.dm(), panelsfx::kOrder, 2, k), 1, {{column, text}});
        QCOMPARE(out.stored, stored);
        QVERIFY(out.line); // the row as it stands, to show again
        if (stored) {
            QVERIFY2(out.message.isEmpty(), qPrintable(out.message));
            if (column == u"DESCRICAO")
                QCOMPARE(out.line->descricao, text);
            return;
        }
        QVERIFY(!out.message.isEmpty());
        if (message != u"*")
            QCOMPARE(out.message, message);
        QCOMPARE(value(), before);
        QCOMPARE(out.line->subTri, Money());
        QCOMPARE(out.line->descricao, QStringLiteral("PRODUTO"));
    }
};

KQ_REGISTER_TEST(TestSaveOrderLine, "test_save_order_line");
#include "test_save_order_line.moc"
