// The order window's choice panel (what a choice, a cancel and an unreadable row write and
// focus, kind by kind) and the lists behind it.
#include "data/db_error.h"
#include "orders/store/order_choice_lists.h"
#include "orders/store/order_items_product.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// In PRODUTO the column LINHA holds the collection's name, while in PREPRO the column LINHA holds
// the company number. The two tables match on (COD_LINHA, COD_CLASSE, SEQ_USUARIO) against (LINHA,
// CLASSE, SEQ), not on the columns that share a name.
void seedPrices(TestDb& db)
{
    // company 2: products (2,1,1) and (2,1,2) in collection VERAO, (2,1,3) in INVERNO
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, LINHA) values (2, 1, 1, 'VERAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, LINHA) values (2, 1, 2, 'VERAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, LINHA) values (2, 1, 3, 'INVERNO')"));
    // T1 is priced under two products and T2 is inserted before T1, so an expected T1, T2 also
    // shows that duplicates are merged and the result sorted. OUTRA belongs to company 5 and must
    // not appear in company 2's lists.
    const char* rows[][4] = {{"2", "1", "1", "T2"}, {"2", "1", "2", "T1"}, {"2", "1", "1", "T1"},
                             {"2", "1", "3", "T0"}, {"2", "1", "4", "T3"}, {"5", "1", "1", "OUTRA"}};
    for (const auto& r : rows)
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:L, :C, :S, :R, 1)"),
                {{QStringLiteral(":L"), QString::fromLatin1(r[0]).toInt()},
                 {QStringLiteral(":C"), QString::fromLatin1(r[1]).toInt()},
                 {QStringLiteral(":S"), QString::fromLatin1(r[2]).toInt()},
                 {QStringLiteral(":R"), QString::fromLatin1(r[3])}});
}

// Reads back what the lists left in the local CONREF table. The rows are sorted here but not made
// distinct, so a reference stored twice would show as an extra entry.
QStringList conRef(TestDb& db)
{
    QStringList out;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Local), QStringLiteral("select REFERENCIA from CONREF order by REFERENCIA"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// REPRESENTADA 2 is the company asked for, 0 marks a general collection and 9 another company.
// ATIVADO 0 counts as active and 1 as inactive, as the expected lists below show.
void seedCollections(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (1, 2, 'PROPRIA INATIVA', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (2, 2, 'PROPRIA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (3, 0, 'GERAL', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (4, 0, 'GERAL INATIVA', 1)"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (5, 9, 'OUTRA', 0)"));
    // ATIVADO is left out on purpose here: collections() accepts this row as active, while
    // headerCollections() leaves it out.
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (6, 0, 'ANTIGA SEM ESTADO')"));
}
}

// QtTest runs the private slots, calling a slot's _data partner first and then the slot once per
// row. The slots that need tables build their own TestDb, so no rows pass from one to another.
class TestOrderChoiceLists : public QObject {
    Q_OBJECT
private slots:
    // The number that opens a row's name is its tipCon. The column names must match the QFETCH and
    // QTEST names in panel(), because they are looked up by text at run time.
    void panel_data()
    {
        QTest::addColumn<int>("tipCon");
        // Matters for kind 2 in these rows: 0 sends the outcome to CondicaoPagamento, 1 to
        // CondicaoPagamentoFinal.
        QTest::addColumn<int>("conPgt");
        QTest::addColumn<QString>("how"); // choice, cancel, enterUnreadable, selectUnreadable
        // False means the panel gives no outcome and stays open; the remaining columns of such a
        // row are placeholders that panel() does not compare.
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("field");
        // False leaves the field's present text alone. True with an empty text clears it, which is
        // how cancelling kinds 10 and 11 differs from cancelling kind 1.
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        const QString R = QStringLiteral("Referencia");
        QTest::newRow("1 choice") << 1 << 0 << "choice" << true << R << true << "PICK" << R;
        QTest::newRow("1 cancel keeps") << 1 << 0 << "cancel" << true << R << false << "" << R;
        QTest::newRow("1 enter unreadable stays") << 1 << 0 << "enterUnreadable" << false << "" << false << "" << "";
        // The same unreadable row ends differently by route: enter() gives no outcome, select()
        // gives what a cancel would.
        QTest::newRow("1 select unreadable cancels") << 1 << 0 << "selectUnreadable" << true << R << false << "" << R;
        QTest::newRow("2 header choice") << 2 << 0 << "choice" << true << "CondicaoPagamento" << true << "PICK"
                                         << "CondicaoPagamento";
        QTest::newRow("2 final choice") << 2 << 1 << "choice" << true << "CondicaoPagamentoFinal" << true << "PICK"
                                        << "CondicaoPagamentoFinal";
        QTest::newRow("2 final cancel") << 2 << 1 << "cancel" << true << "CondicaoPagamentoFinal" << false << ""
                                        << "CondicaoPagamentoFinal";
        QTest::newRow("3 choice") << 3 << 0 << "choice" << true << "Colecao" << true << "PICK" << "Colecao";
        QTest::newRow("3 cancel") << 3 << 0 << "cancel" << true << "Colecao" << false << "" << "Colecao";
        // Kind 4 ignores the row's text: PICK goes in, but the code 17 is what gets written.
        QTest::newRow("4 choice writes the code") << 4 << 0 << "choice" << true << "CodigoFornecedor" << true << "17"
                                                  << "CodigoFornecedor";
        QTest::newRow("4 cancel writes the highlighted code")
            << 4 << 0 << "cancel" << true << "CodigoFornecedor" << true << "17" << "CodigoFornecedor";
        QTest::newRow("6 choice") << 6 << 0 << "choice" << true << "CorP" << true << "PICK" << "CorP";
        // The one row here whose focus differs from its field: CorP is left as it was and the
        // cursor goes to ReferenciaItem.
        QTest::newRow("6 cancel focuses the reference") << 6 << 0 << "cancel" << true << "CorP" << false << ""
                                                        << "ReferenciaItem";
        QTest::newRow("7 choice") << 7 << 0 << "choice" << true << "ReferenciaItem" << true << "PICK" << "ReferenciaItem";
        QTest::newRow("10 choice") << 10 << 0 << "choice" << true << "Frete" << true << "PICK" << "Frete";
        QTest::newRow("10 cancel empties") << 10 << 0 << "cancel" << true << "Frete" << true << "" << "Frete";
        QTest::newRow("11 cancel empties") << 11 << 0 << "cancel" << true << "ForPag" << true << "" << "ForPag";
        // An unreadable row passed to select() follows the cancel rule of its own kind, so kind 11
        // clears the field where kind 1 keeps it.
        QTest::newRow("11 select unreadable empties") << 11 << 0 << "selectUnreadable" << true << "ForPag" << true << ""
                                                      << "ForPag";
    }
    void panel()
    {
        QFETCH(int, tipCon);
        QFETCH(int, conPgt);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        // Passed for all kinds, so a kind that wrote the code by mistake instead of PICK would
        // fail its row.
        const QString code = QStringLiteral("17");
        std::optional<OrderChoiceOutcome> o;
        if (how == QLatin1String("choice"))
            o = OrderChoicePanel::enter(tipCon, QStringLiteral("PICK"), conPgt, code);
        else if (how == QLatin1String("cancel"))
            o = OrderChoicePanel::cancel(tipCon, conPgt, code);
        else if (how == QLatin1String("enterUnreadable"))
            o = OrderChoicePanel::enter(tipCon, std::nullopt, conPgt, code);
        else
            o = OrderChoicePanel::select(tipCon, std::nullopt, conPgt, code);
        // QCOMPARE leaves the function on a mismatch, so past the return below the optional is
        // known to hold a value and can be dereferenced.
        QCOMPARE(o.has_value(), closes);
        if (!closes)
            return;
        QTEST(o->field, "field");
        QTEST(o->write, "write");
        QTEST(o->text, "text");
        QTEST(o->focus, "focus");
    }

    void everyKindDescribed()
    {
        // This loop also guards the dereferences further down: if find() gave null for 4 or 7,
        // QVERIFY2 would end the function before they are reached.
        for (int k : {1, 2, 3, 4, 6, 7, 10, 11})
            QVERIFY2(OrderChoiceKind::find(k), qPrintable(QString::number(k)));
        QVERIFY(!OrderChoiceKind::find(5));
        // The failure text is stored as UTF-8 bytes and must be decoded as such; read as Latin-1,
        // the accented letters would each turn into two characters.
        QCOMPARE(QString::fromUtf8(OrderChoiceKind::find(4)->failure), QStringLiteral("Não há Representadas"));
        QCOMPARE(OrderChoiceKind::find(7)->leftOffset, 100);
        QCOMPARE(OrderChoiceLists::FillFreightChoices(), (QStringList{"CIF", "FOB"}));
        QCOMPARE(OrderChoiceLists::FillPaymentFormChoices().size(), 5);
    }

    void references_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QStringList>("refs");
        // What company 2 gets with no collection filter. T3 is included although its product
        // (2,1,4) has no PRODUTO row, so the unfiltered list must not depend on finding the
        // product.
        const QStringList all{"T0", "T1", "T2", "T3"};
        // An empty text, one dot and two dots all mean that no collection was chosen; none of them
        // may be matched as a collection's name.
        QTest::newRow("empty") << "" << all;
        QTest::newRow("dot") << "." << all;
        QTest::newRow("two dots") << ".." << all;
        // T0 belongs to an INVERNO product, T3 to a product that does not exist: skipped
        QTest::newRow("real") << "VERAO" << QStringList{"T1", "T2"};
    }
    void references()
    {
        QFETCH(QString, collection);
        QFETCH(QStringList, refs);
        TestDb db;
        seedPrices(db);
        // A leftover row that the first call must clear away; otherwise conRef() would return
        // VELHA as well.
        db.exec(DbId::Local, QStringLiteral("insert into CONREF (REFERENCIA) values ('VELHA')"));
        // One object serves the three calls, so anything it remembers about its last fill is put
        // to the test too.
        OrderChoiceLists lists(db.dm());
        QCOMPARE(lists.references(2, collection), refs);
        QCOMPARE(conRef(db), refs);
        // asked again after another list took the table: refilled, not left as it stands
        db.exec(DbId::Local, QStringLiteral("delete from CONREF where REFERENCIA = 'T1'"));
        // One row removed and one added keeps the row count the same: T0, T1, T2, T3 becomes T0,
        // T2, T3, OUTRA. A check by count alone would take the table as still good.
        db.exec(DbId::Local, QStringLiteral("insert into CONREF (REFERENCIA) values ('OUTRA')"));
        QCOMPARE(lists.references(2, collection), refs);
        QCOMPARE(conRef(db), refs);
        // This time the table is untouched since the last call, and the repeated request must
        // still give the same list without doubling the rows.
        QCOMPARE(lists.references(2, collection), refs);
        QCOMPARE(conRef(db), refs);
    }

    void referencesOfOneProduct()
    {
        TestDb db;
        seedPrices(db);
        OrderChoiceLists lists(db.dm());
        // Product (2,1,1) has prices T2 and T1, returned sorted. The null collection applies no
        // filter.
        QCOMPARE(lists.references(2, QString(), OrderChoiceLists::Product{2, 1, 1}), (QStringList{"T1", "T2"}));
        // Product and collection must both match: (2,1,1) is in VERAO, so asking for INVERNO
        // leaves nothing.
        QCOMPARE(lists.references(2, QStringLiteral("INVERNO"), OrderChoiceLists::Product{2, 1, 1}), QStringList());
        // An empty result still empties CONREF; the T1 and T2 of the call before must not stay
        // behind.
        QCOMPARE(conRef(db), QStringList());
    }

    void collections()
    {
        TestDb db;
        seedCollections(db);
        OrderChoiceLists lists(db.dm());
        QVERIFY(lists.collectionsHaveState());
        QCOMPARE(lists.collections(2), (QStringList{"ANTIGA SEM ESTADO", "GERAL", "PROPRIA"}));
        // the header box: own collections whatever their state, general ones only when active
        QCOMPARE(lists.headerCollections(2), (QStringList{"GERAL", "PROPRIA", "PROPRIA INATIVA"}));
    }

    void collectionsWithoutState()
    {
        TestDb db;
        seedCollections(db);
        // The column goes before the lists object is built, so the answer is right whether the
        // object looks for it on construction or later.
        db.exec(DbId::Trans, QStringLiteral("alter table LINHA drop ATIVADO"));
        OrderChoiceLists lists(db.dm());
        QVERIFY(!lists.collectionsHaveState());
        // With no state to filter on, the inactive collections come back. OUTRA stays out because
        // it belongs to company 9, which leaves five of the six rows.
        QCOMPARE(lists.collections(2),
                 (QStringList{"ANTIGA SEM ESTADO", "GERAL", "GERAL INATIVA", "PROPRIA", "PROPRIA INATIVA"}));
        QCOMPARE(lists.headerCollections(2).size(), 5);
    }

    void otherLists()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'ZETA')"));
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (3, 'ALFA')"));
        db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (2, 2, '30/60')"));
        db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (2, 1, 'A VISTA')"));
        db.exec(DbId::Trans, QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO) values (3, 1, 'OUTRA')"));
        OrderChoiceLists lists(db.dm());
        const auto companies = lists.companies();
        QCOMPARE(companies.size(), 2);
        // ZETA was inserted first and has the lower code, so finding code 3 (ALFA) in front shows
        // the order is by name.
        QCOMPARE(companies.first().codigo, 3);
        // Conditions do not come in text order, where 30/60 would lead because digits sort before
        // letters; here A VISTA, with code 1, precedes code 2. Company 3's OUTRA is filtered out.
        QCOMPARE(lists.paymentConditions(2), (QStringList{"A VISTA", "30/60"}));
        QCOMPARE(lists.paymentConditions(7), QStringList());
    }

    void namesInPortugueseOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("collections") << QStringLiteral("collections");
        QTest::newRow("the header's collections") << QStringLiteral("header collections");
        QTest::newRow("companies") << QStringLiteral("companies");
        QTest::newRow("a product's colours by name") << QStringLiteral("colours");
    }

    // The panel's lists by name put accented, lower-case and "Ç" names among their letters.
    void namesInPortugueseOrder()
    {
        QFETCH(QString, list);
        TestDb db;
        const QStringList names = kqtest::namesAsTyped();
        for (int i = 0; i < names.size(); ++i) {
            const QVariantMap row{{QStringLiteral("C"), i + 1}, {QStringLiteral("N"), names.at(i)}};
            // Matches both collection rows of the data table. The mod expression turns code 1 into
            // company 2 and code 2 into 0, so own and general names alternate and have to be
            // sorted as one list, not as two groups.
            if (list.endsWith(QLatin1String("collections")))
                db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (:C, mod(:C, 2) * 2, :N, 0)"), row);
            else if (list == QLatin1String("colours"))
                db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO)"
                                                    " values (2, 1, 1, :C, :N)"), row);
            else
                db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"), row);
        }
        OrderChoiceLists lists(db.dm());
        QStringList read;
        if (list == QLatin1String("collections")) {
            read = lists.collections(2);
        } else if (list == QLatin1String("header collections")) {
            read = lists.headerCollections(2);
        } else if (list == QLatin1String("colours")) {
            read = ProductPick(db.dm()).colours({2, 1, 1}, true);
        } else {
            for (const OrderChoiceLists::Company& c : lists.companies())
                read << c.nome;
        }
        // Compares order as well as content, so a name sorted by its raw character code would fail
        // here.
        QCOMPARE(read, kqtest::namesInOrder());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output included below is needed for it to
// link.
KQ_REGISTER_TEST(TestOrderChoiceLists, "test_order_choice_lists");
#include "test_order_choice_lists.moc"
