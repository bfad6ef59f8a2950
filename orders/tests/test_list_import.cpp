// Importing the best-seller and launch lists into a document of each kind, the continuation
// after each saved item, and the colour lists of products entered by colour.
#include "orders/service/list_import.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include "kind_lines_fixture.h"

using namespace panelsfx;

namespace {
// Fills an empty test database for document kind k with a shop and four products that cover the
// paths an import can take: S1 and S3 are plain, GRADE carries the sizes flag, and COR is entered
// through a list of colours. Names such as NADA and SUMIU are left out on purpose, so tests can
// use them as products that do not exist.
void seedList(TestDb& db, const SalesDocumentKind& k = SalesDocumentKind::order())
{
    kindlines::kindShop(db, k);
    try {
        product(db, {"S1", 1, "10", "1"});
        product(db, {"GRADE", 2, "20", "1", 0, true});
        product(db, {"S3", 3, "30", "1"});
        product(db, {"COR", 4, "40", "1", 0, false, 2});
        // The counter is raised inside the insert's parameters, so AZUL gets SEQUENCIACOR 1, VERDE
        // 2 and PRETO 3. The fixed key 2, 1, 4 has to match product COR, whose sequence is 4;
        // otherwise its colour list would load empty.
        int n = 0;
        for (const char* c : {"AZUL", "VERDE", "PRETO"})
            db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                                "DESCRICAO) values (2, 1, 4, :N, :D)"),
                    {{QStringLiteral("N"), ++n}, {QStringLiteral("D"), QString::fromLatin1(c)}});
    } catch (const DbError& e) {
        // A helper outside the test class cannot fail a test by returning, so a seeding error ends
        // the run here instead of letting later checks fail for a misleading reason.
        qFatal("%s", qPrintable(e.display()));
    }
}

// Builds one list row: qtd is the quantity sold, which orders the walk, and imp is the quantity to
// import. The defaults make a row that is free to be taken. A data of "*" marks a product already
// in the order, a sel of "1" a missing one, and a sel of "9" one already taken.
QuickListRow listRow(const QString& p, int qtd, int imp, const QString& data = QStringLiteral("."),
                     const QString& sel = QStringLiteral("0"))
{
    QuickListRow r;
    r.produto = p;
    r.qtd = Money::fromInt(qtd);
    r.qtdImp = imp;
    r.data = data;
    r.sel = sel;
    return r;
}

// Reads back the lines of document 50 from the kind's own item table as
// PRODUTO|QTDTOTAL|COR|DESCRICAO. Ordering by SEQ makes the result comparable as a list, and the
// quantity is printed without decimals, so 4 reads "4". A line without a colour shows "." in the
// third place.
QStringList storedLines(TestDb& db, const SalesDocumentKind& k = SalesDocumentKind::order())
{
    QSqlQuery q = Sql::exec(db.dm().db(k.headerDatabase),
                            QStringLiteral("select PRODUTO, QTDTOTAL, COR, DESCRICAO from %1 where PEDIDO = 50 order by SEQ")
                                .arg(k.itemTable));
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + u'|' + Money::fromVariant(q.value(1)).toString(0) + u'|' + q.value(2).toString() + u'|'
                + q.value(3).toString();
    return out;
}

// Keeps only the wording of the recorded messages, in the order they were shown, so a comparison
// also checks the order in which rows were visited.
QStringList texts(const MessageRecorder& rec)
{
    QStringList out;
    for (const auto& e : rec.entries())
        out << e.text;
    return out;
}
}

// Each test builds its own database and list and drives ListImport or ColourEntry directly, with
// callbacks in the context standing in for the page. The list is both input and state: run and
// next write their marks into its rows, so what a later call does depends on the calls made before
// it on the same list.
class TestListImport : public QObject {
    Q_OBJECT
private slots:
    // Quantities sold 1, 2 and 3, the second with sizes: the first is stored, the walk stops
    // at the second, and after its save the continuation offers the third.
    void walkStopsAndContinues_data() { kindlines::rowPerKind(QStringLiteral("ranking")); }
    void walkStopsAndContinues()
    {
        QFETCH(int, kind);
        const SalesDocumentKind& k = kindlines::kindAt(kind);
        // Kinds are told apart by address, so k has to stay a reference; a copy would count as a
        // twin even for the order.
        const bool twin = &k != &SalesDocumentKind::order();
        // the quote's list passes rows taken before without a word
        const bool quiet = &k == &SalesDocumentKind::quote();
        TestDb db;
        seedList(db, k);
        ItemPanelContext ctx = context(db);
        ctx.kind = &k;
        bool calculated = false;
        // The lambda assigns and returns in one expression: it records the call and also reports
        // success to the import.
        if (twin) // the twin's own calculation, as its page gives it
            ctx.calculate = [&calculated] { return calculated = true; };
        QStringList entered;
        // Only the code is noted and nothing is entered, so GRADE and S3 never become lines; this
        // is why one stored line is still expected at the end.
        ctx.enterProduct = [&entered](const QString& c) { entered << c; };
        int added = 0;
        ctx.itemsAdded = [&added] { ++added; };
        QuickList list;
        // The rows are deliberately out of order. The walk goes by quantity sold, so S1 (1) comes
        // first, GRADE (2) second and S3 (3) third, while the rows keep their places in the list:
        // index 0 is S3 throughout. NADA has nothing to import and is never offered.
        list.replace({listRow("S3", 3, 7), listRow("S1", 1, 4), listRow("GRADE", 2, 5), listRow("NADA", 9, 0)});
        MessageRecorder rec;
        ListImport imp(ctx);
        const auto res = imp.run(list, ListImport::Kind::Ranking);
        QCOMPARE(res.stored, 1);
        QCOMPARE(res.stopCode, QStringLiteral("GRADE"));
        QVERIFY(res.calculated);
        QCOMPARE(added, 1);
        QCOMPARE(entered, QStringList{"GRADE"});
        QCOMPARE(storedLines(db, k), QStringList{"S1|4|.|PRODUTO S1"});
        // For a twin it is enough that its callback ran. The order has no callback set here, so
        // its calculation is checked by its effect: the header total equals the 4 pieces of S1.
        if (twin)
            QVERIFY(calculated);
        else
            QCOMPARE(Money::fromVariant(one(db, QStringLiteral("select QTDTOTAL from CAPPED where PEDIDO = 50"))), Money::fromInt(4));
        // GRADE is marked as taken when the walk stops at it, not when it is saved. Without that
        // mark the continuation would offer it again instead of moving on to S3, which is still
        // "0" at this point.
        QCOMPARE(list.rows()[1].sel, QStringLiteral("9"));
        QCOMPARE(list.rows()[2].sel, QStringLiteral("9"));
        QCOMPARE(list.rows()[0].sel, QStringLiteral("0"));

        QCOMPARE(imp.next(list), std::optional<QString>(QStringLiteral("S3")));
        QCOMPARE(list.rows()[0].sel, QStringLiteral("9"));
        // With S3 taken, only NADA is left and its quantity to import is 0, so the continuation
        // ends with nullopt and enters nothing more.
        QCOMPARE(imp.next(list), std::nullopt);
        QCOMPARE(entered, (QStringList{"GRADE", "S3"}));
        QVERIFY(rec.entries().isEmpty());

        // A second import stores nothing; the order's reports every row taken before.
        MessageRecorder again;
        // All three rows now carry "9", so none is stored again. The messages follow the walk's
        // order, S1, GRADE, S3, and not the order of the list.
        QCOMPARE(imp.run(list, ListImport::Kind::Ranking).stored, 0);
        const QStringList told = quiet ? QStringList()
                                       : QStringList{ListImport::enteredMessage("S1"), ListImport::enteredMessage("GRADE"),
                                                     ListImport::enteredMessage("S3")};
        QCOMPARE(texts(again), told);
        QCOMPARE(storedLines(db, k).size(), 1);
    }

    // A row whose save is refused is named and stays to be imported; the quote's list passes
    // rows taken before without a word, the other kinds' name them.
    void refusedRowsAndASecondImport_data() { kindlines::rowPerKind(QStringLiteral("a refused row")); }
    void refusedRowsAndASecondImport()
    {
        QFETCH(int, kind);
        const SalesDocumentKind& k = kindlines::kindAt(kind);
        const bool quiet = &k == &SalesDocumentKind::quote();
        TestDb db;
        seedList(db, k);
        // The price of 0 is what makes the save refuse this product, and its quantity sold of 2
        // places it after S1, so the refusal comes once a line has already been stored.
        product(db, {"ZERO", 9, "0", "1"});
        ItemPanelContext ctx = context(db);
        ctx.kind = &k;
        ctx.calculate = [] { return true; };
        QuickList list;
        list.replace({listRow("S1", 1, 4), listRow("ZERO", 2, 3)});
        MessageRecorder rec;
        ListImport imp(ctx);
        QCOMPARE(imp.run(list, ListImport::Kind::Ranking).stored, 1);
        QCOMPARE(texts(rec), QStringList{ListImport::notImportedMessage("ZERO", QStringLiteral("Valor Unitário zerado"))});
        QCOMPARE(list.rows()[0].sel, QStringLiteral("9"));
        // A refused row keeps "0", unlike a stored one; that mark is what lets the second run try
        // it again and repeat the same message.
        QCOMPARE(list.rows()[1].sel, QStringLiteral("0"));
        QCOMPARE(kindlines::kindLineCount(db, k), 1);
        // the second import: the refused row is tried again, the stored one passed over
        MessageRecorder again;
        QCOMPARE(imp.run(list, ListImport::Kind::Ranking).stored, 0);
        QStringList expected;
        if (!quiet)
            expected << ListImport::enteredMessage("S1");
        expected << ListImport::notImportedMessage("ZERO", QStringLiteral("Valor Unitário zerado"));
        QCOMPARE(texts(again), expected);
        QCOMPARE(kindlines::kindLineCount(db, k), 1);
    }

    // Each row has a valid product and 4 pieces to import, so only its marks can keep it out. The
    // last case shows that the two checks are independent: a row both missing and in the order
    // gives two messages, the missing one first.
    void rowsPassedOver_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("sel");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("missing") << "." << "1" << QStringList{ListImport::missingMessage("S1")};
        QTest::newRow("in the order") << "*" << "0" << QStringList{ListImport::enteredMessage("S1")};
        QTest::newRow("imported") << "01/01/2026" << "9" << QStringList{ListImport::enteredMessage("S1")};
        QTest::newRow("missing and in the order")
            << "*" << "1" << QStringList{ListImport::missingMessage("S1"), ListImport::enteredMessage("S1")};
    }
    void rowsPassedOver()
    {
        QFETCH(QString, data);
        QFETCH(QString, sel);
        QFETCH(QStringList, messages);
        TestDb db;
        seedList(db);
        ItemPanelContext ctx = context(db);
        QuickList list;
        list.replace({listRow("S1", 1, 4, data, sel)});
        MessageRecorder rec;
        const auto res = ListImport(ctx).run(list, ListImport::Kind::Ranking);
        QCOMPARE(texts(rec), messages);
        QCOMPARE(res.stored, 0);
        QVERIFY(storedLines(db).isEmpty());
    }

    // A product gone since the build: named on the launch list, quiet on the ranking.
    void productGone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("ranking") << int(ListImport::Kind::Ranking) << QStringList{};
        QTest::newRow("launches") << int(ListImport::Kind::Launches) << QStringList{ListImport::invalidMessage("SUMIU")};
    }
    // The row itself looks importable, since its sel is "0"; the product is found to be gone only
    // when it is looked up. Either way the row ends as "9", so it is not tried again.
    void productGone()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, messages);
        TestDb db;
        seedList(db);
        ItemPanelContext ctx = context(db);
        QuickList list;
        list.replace({listRow("SUMIU", 1, 4)});
        MessageRecorder rec;
        ListImport(ctx).run(list, ListImport::Kind(kind));
        QCOMPARE(texts(rec), messages);
        QCOMPARE(list.rows()[0].sel, QStringLiteral("9"));
    }

    // A missing product reached by the continuation: an empty code, the row taken.
    void continuationOverMissing()
    {
        TestDb db;
        seedList(db);
        ItemPanelContext ctx = context(db);
        QuickList list;
        list.replace({listRow("SUMIU", 5, 2, ".", "1")});
        // An optional holding an empty string differs from nullopt: the first says a row was taken
        // but has no product to enter, the second that no rows are left. Callers must not treat
        // the empty code as the end of the list.
        QCOMPARE(ListImport(ctx).next(list), std::optional<QString>(QString()));
        QCOMPARE(list.rows()[0].sel, QStringLiteral("9"));
    }

    void emptyImport()
    {
        TestDb db;
        seedList(db);
        ItemPanelContext ctx = context(db);
        bool entered = false;
        ctx.enterProduct = [&entered](const QString&) { entered = true; };
        QuickList list;
        // S1 exists and its row is unmarked, so the zero quantity to import is the only reason it
        // is passed over, and that happens without a message.
        list.replace({listRow("S1", 1, 0)});
        MessageRecorder rec;
        const auto res = ListImport(ctx).run(list, ListImport::Kind::Ranking);
        QCOMPARE(res.stored, 0);
        QVERIFY(!entered);
        QVERIFY(rec.entries().isEmpty());
    }

    // A colour-list product stops the walk too.
    void colourProductStops()
    {
        TestDb db;
        seedList(db);
        ItemPanelContext ctx = context(db);
        QuickList list;
        // COR has the lower quantity sold, so the walk meets it before S1 and stops with nothing
        // stored; with the quantities swapped S1 would be saved first.
        list.replace({listRow("COR", 1, 3), listRow("S1", 2, 1)});
        const auto res = ListImport(ctx).run(list, ListImport::Kind::Ranking);
        QCOMPARE(res.stopCode, QStringLiteral("COR"));
        QCOMPARE(res.stored, 0);
    }

    // The quantities are given in the colours' sequence, AZUL, VERDE, PRETO. With 5, 0, 7 the
    // description gains "AZUL->5 PRETO->7 ", trailing space included, and the total is 5 + 7 = 12;
    // colours at zero are left out of the text.
    void byReference_data()
    {
        QTest::addColumn<QList<int>>("qtds");
        QTest::addColumn<QString>("descricao"); // empty: no item
        QTest::addColumn<int>("total");
        QTest::newRow("two of three") << QList<int>{5, 0, 7} << "PRODUTO COR AZUL->5 PRETO->7 " << 12;
        QTest::newRow("one") << QList<int>{0, 2, 0} << "PRODUTO COR VERDE->2 " << 2;
        QTest::newRow("none") << QList<int>{0, 0, 0} << "" << 0;
    }
    void byReference()
    {
        QFETCH(QList<int>, qtds);
        QFETCH(QString, descricao);
        QFETCH(int, total);
        TestDb db;
        seedList(db);
        ProductPick pick(db.dm());
        const ProductRow p = pick.byCode(QStringLiteral("COR"), {kCompany, 0, {}}).first();
        QList<ColourListRow> rows = ColourEntry::load(db.dm(), p, false);
        QCOMPARE(rows.size(), 3);
        for (int i = 0; i < 3; ++i)
            rows[i].qtd = qtds[i];
        const auto br = ColourEntry::byReference(p.descricao, rows);
        // With every quantity at zero there is no result at all, and the test ends before the
        // save, as br must not be read when empty.
        QCOMPARE(bool(br), !descricao.isEmpty());
        if (!br)
            return;
        QCOMPARE(br->descricao, descricao);
        QCOMPARE(br->quantity, total);

        OrderItemDraft d;
        d.pedido = kOrder;
        d.company = kCompany;
        d.product = p;
        d.code = p.code;
        d.descricao = p.descricao;
        d.valDig = QStringLiteral("40");
        const OrderItemOutcome o = ColourEntry::saveByReference(db.dm(), d, rows);
        QVERIFY2(o.saved, qPrintable(o.message));
        // All the colours share one line: COR stays "." and the split by colour survives only in
        // the description.
        QCOMPARE(storedLines(db), QStringList{QStringLiteral("COR|%1|.|%2").arg(total).arg(descricao)});
    }

    // Text typed as the colour is carried to the end of each description. A typed "4" equals the
    // sequence of product COR and is treated like no colour at all, leaving a single space.
    void linesPerColour_data()
    {
        QTest::addColumn<QString>("typedColour");
        QTest::addColumn<QString>("tail");
        QTest::newRow("typed colour") << "LISTRA" << "LISTRA";
        QTest::newRow("no colour") << "" << " ";
        QTest::newRow("the product's sequence") << "4" << " ";
    }
    void linesPerColour()
    {
        QFETCH(QString, typedColour);
        QFETCH(QString, tail);
        TestDb db;
        seedList(db);
        ProductPick pick(db.dm());
        const ProductRow p = pick.byCode(QStringLiteral("COR"), {kCompany, 0, {}}).first();
        QList<ColourListRow> rows = ColourEntry::load(db.dm(), p, false);
        // Only the first and third colours get a quantity, so two lines are expected, with the
        // colour's sequence, 1 and 3, in the COR column. VERDE gives no line.
        rows[0].qtd = 5;
        rows[2].qtd = 7;
        OrderItemDraft d;
        d.pedido = kOrder;
        d.company = kCompany;
        d.product = p;
        d.code = p.code;
        d.cor = typedColour;
        d.descricao = QStringLiteral("BLUSA");
        d.valDig = QStringLiteral("40");
        d.percIpi = QStringLiteral("5");
        const ColourEntry::Posted posted = ColourEntry::postLines(db.dm(), d, rows);
        QCOMPARE(posted.stored, 2);
        QCOMPARE(storedLines(db), (QStringList{QStringLiteral("COR|5|1|BLUSA  AZUL   ") + tail,
                                               QStringLiteral("COR|7|3|BLUSA  PRETO   ") + tail}));
        // The typed price and IPI rate belong to the draft as a whole, so each colour's line must
        // have its own IMPPED row repeating both.
        QCOMPARE(one(db, QStringLiteral("select count(*) from IMPPED where PEDIDO = 50 and IPIPER = 5 and VALORDIGITADO = 40")).toInt(),
                 2);
    }
};

KQ_REGISTER_TEST(TestListImport, "test_list_import");
#include "test_list_import.moc"
