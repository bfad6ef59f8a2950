// The reference table stored, calculated and read back on real database files, twice (the
// second run changes nothing); a document another workstation deleted, and sizes stored as
// null, under each kind's button.
#include "orders/service/order_calculate.h"
#include "orders/service/order_calculation_run.h"
#include "orders/service/order_entry_actions.h"
#include "orders/tests/order_calc_reference.h"
#include "orders/tests/other_workstation.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "registries/option_string.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>


using namespace orderref;

namespace {
// The SQL texts below write the order as 77 and the company as 2, so these constants and those
// statements have to change together.
const int kStoreOrder = 77;
const int kStoreCompany = 2;

// Turns a figure of the reference table, kept there as raw text, into a double that can be bound
// to a query. rawAt goes the other way and compares raw integers.
double dbl(const QString& raw) { return rawOf(raw).toDouble(); }

// Order 77 of one line of price 10 on three pieces, its sizes T1, T2 as given.
void seedOneLine(TestDb& db, const QString& t1t2, int discount)
{
    // Customer 5, supplier 2 and the header go in before the line that refers to them. PERNFPF is
    // 0 and no percentage rows are added, so the discount argument alone lowers the price.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF) values (77, 5, 2, 0)"));
    // The sizes are spliced in as SQL text, so t1t2 must hold exactly two values with a comma
    // between them, such as "3, 0" or "1, 2". QTDTOTAL is fixed at 3 here, so the sizes given
    // should add up to 3 as well.
    db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                                       "T1, T2, VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (77, 2, 1, 1, 'AZUL', 1, 1, 'REF1', 3, %1, "
                                       "10, :D, 0, 0)")
                            .arg(t1t2),
            {{QStringLiteral("D"), discount}});
}

// Document 77 of `kind` for customer 5 at company 2: one line of price 10 with T1 3, T2 null.
void seedKindLine(TestDb& db, const SalesDocumentKind& kind)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
    // Seventy zeros leave the company's options switched off, so the price expected later is
    // simply 3 x 10.
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (2, :P)"),
            {{QStringLiteral("P"), QString(70, u'0')}});
    // A table name cannot be a bound parameter, so the kind's header and item tables are put into
    // the text. Both kinds share these column names, which is what lets one seed serve the order
    // and the quote.
    db.exec(DbId::Main, QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF) values (77, 5, 2, 0)")
                            .arg(kind.headerTable));
    // T2 up to T15 are left out of the column list. That is how they come to be null, and the test
    // of null sizes depends on it.
    db.exec(DbId::Main, QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                                       "T1, VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (77, 2, 1, 1, 'AZUL', 1, 1, 'REF1', 3, "
                                       "3, 10, 0, 0, 0)")
                            .arg(kind.itemTable));
}

// The kind's calculate button on its totals page ("Cálculo" of the order, "Cálcula" of the
// quote): the message it shows or gives back, and whether totals were stored.
std::pair<QString, bool> pressCalculate(TDMTab& dm, const SalesDocumentKind& kind)
{
    // The two kinds have separate entry points and differently shaped outcomes: the order keeps
    // its flag inside out.normal, the quote has it at the top. Both are reduced to the same pair
    // so that one test body can check either.
    if (kind.print == SalesDocumentKind::Print::Order) {
        CalculationRequest req;
        req.order = 77;
        // Keeps the sales policy out of the order's run, so the stored total depends on the seeded
        // line alone.
        req.noPolicy = true;
        const OrderCalculate::Outcome out = OrderCalculate(dm).normal(req, {});
        return {out.message, out.normal.calculated};
    }
    // Neither request names a company here; the number 77 is the one key the caller hands over.
    KindCalculation::Request req;
    req.number = 77;
    req.par = ParString(QString(100, u'0'));
    const KindCalculation::Outcome out = KindCalculation::run(dm, kind, req, {});
    return {out.message, out.calculated};
}

// Writes one case of the reference table as database rows: customer, supplier, header, the
// percentage lists, then the items with their own discount chains and products. The calculation
// then has to find through its queries what the table gives as plain values.
void seedCase(TestDb& db, const RefCase& c)
{
    const auto& o = c.order;
    // An "exempt" of 1 becomes SITIPI 1 on the customer; other values become 0.
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', :S)"),
            {{QStringLiteral("S"), o["exempt"] == u"1" ? 1 : 0}});
    // The sense is turned round here: "ipioff" 1 is stored as IPIINCIDE 'S', and 'S' is the value
    // that takes IPI out of the price.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', :I)"),
            {{QStringLiteral("I"), o["ipioff"] == u"1" ? QStringLiteral("S") : QStringLiteral("N")}});
    db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF) values (77, 5, 2, :P)"),
            {{QStringLiteral("P"), dbl(o["perc"])}});
    // SEQ starts at 1 and keeps the order of the list. SkipEmptyParts makes an empty list insert
    // no row, where a plain split would give one empty percentage. For example "10,5" gives SEQ 1
    // and SEQ 2.
    int seq = 0;
    for (const QString& p : o["final"].split(u',', Qt::SkipEmptyParts))
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (77, :S, :P)"),
                {{QStringLiteral("S"), ++seq}, {QStringLiteral("P"), dbl(p)}});
    // Declared outside the loop over the two types, so the IDs run on from "nf1" into "nf2" and do
    // not repeat: two percentages of type 1 take 1 and 2, and the first of type 2 takes 3.
    int id = 0;
    for (int tipo : {1, 2})
        for (const QString& p : o[tipo == 1 ? "nf1" : "nf2"].split(u',', Qt::SkipEmptyParts))
            db.exec(DbId::Main, QStringLiteral("insert into PERMULNF (ID, PEDIDO, TIPO, PERCENTUAL) values (:Id, 77, :T, :P)"),
                    {{QStringLiteral("Id"), ++id}, {QStringLiteral("T"), tipo}, {QStringLiteral("P"), dbl(p)}});
    for (int i = 0; i < c.items.size(); ++i) {
        const ItemStepInput& in = c.items.at(i).in;
        // One number serves as ITEM, SEQ and SEQUSUARIO and ends the product code, so the third
        // item is REF3. The checks after the calculation find their row by the same i + 1.
        const int item = i + 1;
        const QString ref = QStringLiteral("REF%1").arg(item);
        // Quantity, price, discount and tax rates are bound as doubles, the way the columns are
        // filled here, while the expected results are compared as raw integers.
        QVariantMap v{{QStringLiteral("I"), item}, {QStringLiteral("R"), ref},
                      {QStringLiteral("Q"), in.storedQuantity.toDouble()}, {QStringLiteral("V"), in.typedPrice.toDouble()},
                      {QStringLiteral("D"), in.itemDiscount.toDouble()}, {QStringLiteral("Ipi"), in.ipiRate.toDouble()},
                      {QStringLiteral("St"), in.stRate.toDouble()}};
        // Column names and placeholders grow side by side, so that they match in number and order.
        // Two sizes give ", T1, T2" and ", :T1, :T2"; an item without sizes adds nothing and the
        // statement stays valid.
        QString cols, vals;
        for (int t = 0; t < in.sizes.size(); ++t) {
            cols += QStringLiteral(", T%1").arg(t + 1);
            vals += QStringLiteral(", :T%1").arg(t + 1);
            v.insert(QStringLiteral("T%1").arg(t + 1), in.sizes.at(t).toDouble());
        }
        db.exec(DbId::Main, QStringLiteral(
            "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO, "
            "PERCDES, IPIPER, SUBTRI%1) values (77, 2, 1, :I, 'AZUL', :I, :I, :R, :Q, :V, :D, :Ipi, :St%2)").arg(cols, vals), v);
        // The chain's SEQ begins again at 1 for each item, because the rows are told apart by
        // order, item, product and colour as well.
        int s = 0;
        for (const Money& p : in.itemChain)
            db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (77, :I, :R, 'AZUL', :S, :P)"),
                    {{QStringLiteral("I"), item}, {QStringLiteral("R"), ref}, {QStringLiteral("S"), ++s}, {QStringLiteral("P"), p.toDouble()}});
        // The product row matches the item on supplier, class, user sequence and factory code.
        // ATIVADO 3 marks an outlet product, whose discounts are refused with a message; 1 is an
        // ordinary one.
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, ATIVADO) values (2, 1, :I, :R, :A)"),
                {{QStringLiteral("I"), item}, {QStringLiteral("R"), ref}, {QStringLiteral("A"), in.outlet ? 3 : 1}});
    }
}

qint64 rawAt(TestDb& db, const QString& sql, int item = 0)
{
    const QVariantMap params = item ? QVariantMap{{QStringLiteral("I"), item}} : QVariantMap{};
    return Money::fromVariant(db.scalar(DbId::Main, sql, params)).raw();
}

}

// The tests share no rows: each seeds a TestDb of its own, so they can run in any order or alone.
class TestOrderCalcStore : public QObject {
    Q_OBJECT
private slots:
    // The rows carry just the name of a case in the column "name"; reference() looks up the
    // figures by that name.
    void reference_data() { referenceRows(); }
    void reference()
    {
        QFETCH(QString, name);
        // Static, so the table is loaded once and not again for each data row.
        static const auto cases = loadReference();
        const RefCase c = cases.value(name);
        TestDb db;
        // A database error in the seed is caught to make the test fail with the database's own
        // text. QFAIL returns from the slot, so nothing is calculated on a half-filled database.
        try {
            seedCase(db, c);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        // Has to exist before the runs, since the item messages they show are counted at the end.
        MessageRecorder rec;
        // The case's switches are stored as company 2's options, and the request carries the same
        // company, so the calculation picks them up from the database.
        CompanyOptions::update(db.dm(), kStoreCompany, [&](CompanyOptions& o) {
            o.setSemIpi(c.order["si"] == u"1");
            o.setSemSubTributaria(c.order["sb"] == u"1");
            o.setDescontoSobreTotal(c.order["incitens"] == u"1");
        });
        CalculateOrderRequest req{kStoreOrder, kStoreCompany};
        // Value 1 leaves out the closing message but not those about outlet items, which are still
        // counted below.
        req.semMen = 1;
        // The number of item messages the table expects from a single run, summed over the items.
        int messages = 0;
        for (const RefItem& ri : c.items)
            messages += ri.expect["msgs"].toInt();
        // The second pass starts from prices, totals and texts the first one stored. A discount or
        // tax applied on top of a stored result would show up here and not in the first pass.
        for (int run = 0; run < 2; ++run) {
            const CalculateOrderOutcome out = CalculateOrder(db.dm(), req);
            QCOMPARE(out.result.totPed.raw(), c.totals["totped"].toLongLong());
            for (int i = 0; i < c.items.size(); ++i) {
                const auto& e = c.items.at(i).expect;
                const int item = i + 1;
                QCOMPARE(rawAt(db, QStringLiteral("select PRECOUNITARIO from IMPPED where PEDIDO = 77 and ITEM = :I"), item), e["v"].toLongLong());
                QCOMPARE(rawAt(db, QStringLiteral("select PRECOTOTAL from IMPPED where PEDIDO = 77 and ITEM = :I"), item), e["total"].toLongLong());
                QCOMPARE(rawAt(db, QStringLiteral("select QTDTOTAL from IMPPED where PEDIDO = 77 and ITEM = :I"), item), e["q"].toLongLong());
                // The table writes a blank as an underscore. DES ends in a blank, so an expected
                // "10%_5%_" has to equal the stored "10% 5% ", last blank included.
                QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DES from IMPPED where PEDIDO = 77 and ITEM = :I"), {{QStringLiteral("I"), item}}).toString(),
                         QString(e["des"]).replace(u'_', u' '));
            }
            const auto& t = c.totals;
            // The header is read back from CAPPED and not taken from the outcome, so these lines
            // check what was written. They stand inside the loop and hold after both runs.
            QCOMPARE(rawAt(db, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 77")), t["value"].toLongLong());
            QCOMPARE(rawAt(db, QStringLiteral("select TOTDES from CAPPED where PEDIDO = 77")), t["totdes"].toLongLong());
            QCOMPARE(rawAt(db, QStringLiteral("select QTDTOTAL from CAPPED where PEDIDO = 77")), t["quantity"].toLongLong());
            QCOMPARE(rawAt(db, QStringLiteral("select TOTIPI from CAPPED where PEDIDO = 77")), t["totipi"].toLongLong());
            QCOMPARE(rawAt(db, QStringLiteral("select TOTSUBTRI from CAPPED where PEDIDO = 77")), t["totsubtri"].toLongLong());
        }
        // startsWith adds 1 or 0, so other messages are passed over.
        int shown = 0;
        for (const QString& m : rec.texts())
            shown += m.startsWith(QLatin1String(" Item: "));
        // Twice the expected number, because the recorder lives through both runs and each shows
        // its item messages again.
        QCOMPARE(shown, 2 * messages);
    }

    // A run that rewrites every row locks the header alone: a row another workstation changes
    // after the run began (not waiting for it) makes the rewrite conflict, and the run starts
    // again and prices the change.
    void rowChangedDuringTheRunIsPriced()
    {
        TestDb db;
        // Three pieces at 10 less 10 % would be stored as 27 if the change made during the run
        // were missed.
        seedOneLine(db, QStringLiteral("3, 0"), 10);
        OtherWorkstation other(db);
        int runs = 0;
        OrderCalcHooks hooks;
        // The hook is called on each attempt and so counts them. Just the first attempt makes the
        // other workstation write; a write on the second as well would bring a new conflict.
        hooks.adjust = [&](OrderCalcData&, int) {
            if (++runs == 1)
                other.exec(QStringLiteral("update IMPPED set VALORDIGITADO = 20 where PEDIDO = 77"));
        };
        CalculateOrderRequest req{77, 2};
        req.semMen = 1;
        MessageRecorder rec;
        CalculateOrder(db.dm(), req, hooks);
        // Two attempts prove that the first was given up and started again. The right total alone
        // would not show that.
        QCOMPARE(runs, 2);
        // 3 x 20 is 60, less 10 % is 54: the new price with the discount that was already on the
        // line.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PRECOTOTAL from IMPPED where PEDIDO = 77")).toDouble(), 54.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 77")).toDouble(), 54.0);
    }

    // A document another workstation deleted meanwhile: the kind's "... NÃO EXISTE", nothing
    // written (no option row for a company 0); a size stored as null is
    // stored as the 0 the run counted, the others as they were.
    void deletedDocumentAndNullSizes_data()
    {
        // Two flags cross the two kinds of document with the two situations, and a single body
        // below handles the four rows.
        QTest::addColumn<bool>("quote");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("order deleted") << false << true;
        QTest::newRow("quote deleted") << true << true;
        QTest::newRow("order, null sizes") << false << false;
        QTest::newRow("quote, null sizes") << true << false;
    }
    void deletedDocumentAndNullSizes()
    {
        QFETCH(bool, quote);
        QFETCH(bool, deleted);
        const SalesDocumentKind& kind = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        TestDb db;
        seedKindLine(db, kind);
        // The delete comes after the seed and before the button is pressed, so the number asked
        // for is one that did exist. Lines go first, then their header.
        if (deleted) {
            OtherWorkstation other(db);
            other.exec(QStringLiteral("delete from %1 where PEDIDO = 77").arg(kind.itemTable));
            other.exec(QStringLiteral("delete from %1 where PEDIDO = 77").arg(kind.headerTable));
        }
        MessageRecorder rec;
        const auto [message, stored] = pressCalculate(db.dm(), kind);
        if (deleted) {
            QCOMPARE(message, QStringLiteral("%1 77 NÃO EXISTE - NADA FOI CALCULADO").arg(kind.noun));
            QVERIFY(!stored);
            QVERIFY2(!rec.texts().contains(QStringLiteral("Cálculo efetuado!!")), qPrintable(rec.texts().join(u'|')));
            // pressCalculate names no company, so a run that carried on without a header could
            // leave an option row under code 0. Options are kept in the other database, hence
            // DbId::Trans.
            QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from PAREMP where CODIGO = 0")).toInt(), 0);
            // The checks that follow need the line, which this case has deleted.
            return;
        }
        QVERIFY2(stored, qPrintable(message + rec.texts().join(u'|')));
        // Counts lines that are wrong, so 0 is the good answer. The null tests are needed because
        // in SQL "T2 <> 0" is not true for a null, and a size left null would slip through
        // uncounted. A missing line would also count 0; the price check after it catches that.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 where PEDIDO = 77 and (T1 <> 3 or T2 <> 0 "
                                                      "or T15 <> 0 or T2 is null or T15 is null)").arg(kind.itemTable)).toInt(),
                 0);
        // 3 pieces x 10 with no discount or tax.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PRECOTOTAL from %1 where PEDIDO = 77").arg(kind.itemTable)).toDouble(),
                 30.0);
    }

    // Another workstation changes a line's sizes while this one's outlet box is on the screen:
    // the calculation has already stored and let its rows go, and no calculation writes the
    // sizes back over the change.
    void sizesChangedDuringTheOutletBoxSurvive()
    {
        TestDb db;
        seedOneLine(db, QStringLiteral("1, 2"), 5);
        // ATIVADO 3 together with the line's 5 % discount is what makes the box appear: an outlet
        // product may not be discounted.
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, ATIVADO) "
                                            "values (2, 1, 1, 'REF1', 3)"));
        OtherWorkstation other(db);
        int boxes = 0;
        // Starts at -1, so a box that never came cannot be taken for one that came with 0
        // transactions open.
        int openTransactions = -1;
        MessageRecorder rec;
        rec.onMessage = [&](const MessageRecorder::Entry& e) {
            // The order of the two conditions matters: boxes goes up for item messages alone,
            // since the right side is not evaluated for others. The counter covers both runs, but
            // the code below the return is reached for the first box only.
            if (!e.text.startsWith(QLatin1String(" Item: ")) || boxes++ > 0)
                return;
            // this workstation holds nothing while the box waits (a held row would make the
            // other one's update wait for the box)
            openTransactions = other.openTransactionsOf(db.dm().db(DbId::Main));
            // With a transaction still open the update could wait for the box, and the box for the
            // update. Skipping it lets the test end and fail on the openTransactions check instead
            // of hanging.
            if (openTransactions == 0)
                other.exec(QStringLiteral("update IMPPED set T1 = 7, T2 = 8 where PEDIDO = 77 and ITEM = 1"));
        };
        // The first run prices 1 + 2 pieces and has its sizes changed during its box. The second
        // has to read 7 and 8, and must not bring the old sizes back.
        for (int run = 0; run < 2; ++run) {
            CalculateOrderRequest req{kStoreOrder, kStoreCompany};
            req.semMen = 1;
            const CalculateOrderOutcome out = CalculateOrder(db.dm(), req);
            QVERIFY(out.stored);
            QCOMPARE(out.result.outletCount, 1);
        }
        // One box per run.
        QCOMPARE(boxes, 2);
        QCOMPARE(openTransactions, 0);
        // Puts both sizes into one number: 7 and 8 give 78, while the seeded 1 and 2 would give
        // 12.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select T1 * 10 + T2 from IMPPED where PEDIDO = 77")).toInt(), 78);
        // Read again through the other connection, so the sizes are what both workstations see.
        QCOMPARE(other.scalar(QStringLiteral("select T1 * 10 + T2 from IMPPED where PEDIDO = 77")).toInt(), 78);
        // the next calculation counts the other workstation's sizes (7 + 8, at 10 with no discount)
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PRECOTOTAL from IMPPED where PEDIDO = 77")).toDouble(), 150.0);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its .moc has to be included after it; without
// that the meta-object code would be missing at link time.
KQ_REGISTER_TEST(TestOrderCalcStore, "test_order_calc_store");
#include "test_order_calc_store.moc"
