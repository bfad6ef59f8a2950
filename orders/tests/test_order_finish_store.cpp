// The finish page's stores: order-wide discounts and the invoiced share, the commission split,
// the cancellation, the typed discount list, the dated product rule and the PDF copy.
#include "orders/store/order_complement.h"
#include "orders/store/order_discount_rules.h"
#include "orders/store/order_entry_store.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_wide_discounts.h"
#include "data/db_error.h"
#include "registries/products/product_details.h"
#include "registries/products/typed_discounts.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
Money m(const char* t) { return Money::parse(QString::fromLatin1(t)); }

// BORDERO and CANCELADO start at 0, so a refused cancellation, which leaves them alone, can be
// told from a stored one, which sets BORDERO to 3.
void seedOrder(TestDb& db, int order = 77)
{
    kqtest::seed::header(db, QStringLiteral("CAPPED"), order, 2, 5, {{"BORDERO", 0}, {"CANCELADO", 0}});
}

// Keeps the order of the rows, so a comparison checks both which keys remain and how the list is
// sorted.
QList<int> keys(const QList<OrderWideDiscount>& rows)
{
    QList<int> out;
    for (const auto& r : rows)
        out << r.key;
    return out;
}

// Reads any single number, not just counts; the commission test passes a sum through it. A NULL
// result becomes 0.
int count(TestDb& db, DbId id, const QString& sql) { return db.scalar(id, sql).toInt(); }

// Replaces whatever the file held. The QFile closes as the function returns, so the data is on
// disk before the caller uses the path.
QString writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}
}

class TestOrderFinishStore : public QObject {
    Q_OBJECT
private slots:
    // The window's single-column writes and reads of a header go to the kind's header table
    // and leave the other kind's row of the same number as it was.
    void headerWritesFollowTheKind_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::newRow("order") << false;
        QTest::newRow("quote") << true;
    }
    void headerWritesFollowTheKind()
    {
        QFETCH(bool, quote);
        TestDb db;
        // Both tables get the same row under number 77, so a write that goes to the wrong table
        // shows up in the other kind's row.
        for (const char* table : {"CAPPED", "OrcCap"})
            db.exec(DbId::Main, QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, COMPRADOR, FRETE, FORMAPAGAMENTO, "
                                               "CONDICAOPAGAMENTO, REDESPACHE, PERCOMREP, CANCELADO, BORDERO) "
                                               "values (77, 5, 'ANA', 'CIF', 'BOLETO', '30', 0, 2, 4, 0)")
                                    .arg(QLatin1String(table)));
        const SalesDocumentKind& kind = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        OrderEntryStore entry(db.dm(), kind);
        OrderFinishStore finish(db.dm(), kind);
        // A buyer of blanks is stored as ".", as the row check below expects.
        entry.changeCustomer(77, 9, QStringLiteral("  "));
        // Writes the named columns and leaves the rest: FORMAPAGAMENTO stays BOLETO and PERCOMREP
        // stays 2, which the reads below confirm.
        finish.store(77, {{FinishColumn::Frete, QStringLiteral("FOB")}, {FinishColumn::Redespache, 12},
                          {FinishColumn::PerComVen, 1.5}});
        // The letter with the breve must come back as a plain "a" in the stored bytes.
        finish.saveNote(77, QStringLiteral("entrega ă tarde"));
        QCOMPARE(entry.storedCustomer(77), std::optional<int>(9));
        // A number without a header gives no value, which keeps it apart from a stored customer 0.
        QCOMPARE(entry.storedCustomer(78), std::nullopt);
        QCOMPARE(entry.cancelled(77), 4);
        const auto stored = finish.stored(77);
        QVERIFY(stored);
        QCOMPARE(stored->frete, QStringLiteral("FOB"));
        QCOMPARE(stored->redespache, 12);
        QCOMPARE(stored->perComRep, 2.0);
        QCOMPARE(stored->perComVen, 1.5);
        QCOMPARE(stored->formaPagamento, QStringLiteral("BOLETO"));
        QVERIFY(!finish.stored(78));
        const QString mine = quote ? QStringLiteral("OrcCap") : QStringLiteral("CAPPED");
        const QString other = quote ? QStringLiteral("CAPPED") : QStringLiteral("OrcCap");
        // Joins the columns that were written into one text, so a single comparison covers them
        // for either table.
        const auto row = [&](const QString& table) {
            return db.scalar(DbId::Main, QStringLiteral("select CODIGOCLIENTE || '|' || COMPRADOR || '|' || FRETE || '|' || "
                                                        "REDESPACHE from %1 where PEDIDO = 77")
                                             .arg(table))
                .toString();
        };
        QCOMPARE(row(mine), QStringLiteral("9|.|FOB|12"));
        QCOMPARE(row(other), QStringLiteral("5|ANA|CIF|0"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from %1 where PEDIDO = 77").arg(mine)).toByteArray(),
                 QByteArray("entrega a tarde"));
        QVERIFY(db.scalar(DbId::Main, QStringLiteral("select OBSERVACAO from %1 where PEDIDO = 77").arg(other)).isNull());
    }

    void finalDiscountsKeepGaps()
    {
        TestDb db;
        seedOrder(db);
        OrderWideDiscounts d(db.dm());
        QCOMPARE(d.addFinal(77, m("10")), 1);
        QCOMPARE(d.addFinal(77, m("5")), 2);
        QCOMPARE(d.addFinal(77, m("2")), 3);
        QCOMPARE(d.addFinal(78, m("1")), 1); // per order
        // Leaves keys 1 and 3. The next add must give 4: the gap is not refilled, and numbering by
        // row count would give 3, which is taken.
        d.removeFinal(77, 2);
        QCOMPARE(d.addFinal(77, m("3")), 4);
        QCOMPARE(keys(d.finalList(77)), (QList<int>{1, 3, 4}));
        QCOMPARE(d.finalList(77).last().percent, m("3"));
    }

    // Another workstation takes the next key between the read and the insert: both rows stay.
    void concurrentAddsKeepBothRows_data()
    {
        QTest::addColumn<bool>("share");
        QTest::newRow("PERMULFIN") << false;
        QTest::newRow("PERMULNF") << true;
    }
    void concurrentAddsKeepBothRows()
    {
        QFETCH(bool, share);
        TestDb db;
        seedOrder(db);
        // A second connection to the same database plays the other workstation. It needs its own
        // name and must be opened separately from the original.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db.dm().db(DbId::Main), QStringLiteral("kq_other_finish"));
        QVERIFY(other.open());
        {
            OrderWideDiscounts d(db.dm());
            int calls = 0;
            // Runs after the key is chosen and before the row is inserted. On the first call the
            // other connection takes that very key, so the add has to choose again; on the second
            // call it stays out of the way.
            d.beforeInsert = [&](QSqlDatabase&, int key) {
                if (calls++ > 0)
                    return;
                // The two tables collide differently. PERMULNF ids run across orders, so a row of
                // order 90 is enough to take the key; PERMULFIN numbers within an order, so the
                // rival row must belong to 77.
                if (share)
                    Sql::exec(other, QStringLiteral("insert into PERMULNF (ID, PEDIDO, TIPO, PERCENTUAL) values (:K, 90, 1, 1)"),
                              {{QStringLiteral("K"), key}});
                else
                    Sql::exec(other, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (77, :K, 1)"),
                              {{QStringLiteral("K"), key}});
            };
            const int k = share ? d.addShare(77, 1, m("4")) : d.addFinal(77, m("4"));
            // Key 1 went to the other workstation, so this add ends with 2 after two passes
            // through the hook.
            QCOMPARE(k, 2);
            QCOMPARE(calls, 2);
            QCOMPARE(count(db, DbId::Main, share ? QStringLiteral("select count(*) from PERMULNF")
                                                 : QStringLiteral("select count(*) from PERMULFIN")),
                     2);
        }
        // Qt wants no live handle on a connection when it is removed, so it is closed, then the
        // variable is emptied, then the name is dropped. The next data row clones under the same
        // name.
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kq_other_finish"));
    }

    void sharedIdsAcrossOrders()
    {
        TestDb db;
        seedOrder(db, 77);
        seedOrder(db, 78);
        OrderWideDiscounts d(db.dm());
        // The ids go 1, 2, 3 over both orders, unlike the final discounts, which restart at 1 for
        // each order.
        QCOMPARE(d.addShare(77, 1, m("10")), 1);
        QCOMPARE(d.addShare(78, 2, m("5")), 2);
        QCOMPARE(d.addShare(77, 2, m("3")), 3);
        // The list is narrowed by order and type: id 1 has the other type and id 2 the other
        // order.
        QCOMPARE(keys(d.shareList(77, 2)), QList<int>{3});
        d.removeShare(77, 3);
        QVERIFY(d.shareList(77, 2).isEmpty());
        QCOMPARE(keys(d.shareList(78, 2)), QList<int>{2});
    }

    void shareBoundsAndCaptions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("typedPd");
        QTest::addColumn<QString>("reopenedPd");
        QTest::addColumn<QString>("reopenedPf");
        // The second caption shows what is left of 100: 30 gives 70. Typed captions have no
        // decimals, reopened ones have three.
        QTest::newRow("30") << "30" << true << "D.M.30%  pd" << "D.M.30,000%  pd" << "D.M.70,000%  pf";
        // 100 is the highest share accepted. The remainder is 0, and the caption pads it to two
        // digits before the comma.
        QTest::newRow("100") << "100" << true << "D.M.100%  pd" << "D.M.100,000%  pd" << "D.M.00,000%  pf";
        QTest::newRow("100,01") << "100,01" << false << "" << "" << "";
        // Text that is no number reads as 0 and is stored as such, replacing the 12 seeded below.
        // The empty captions mean that the reopened texts are not compared.
        QTest::newRow("not a number") << "abc" << true << "D.M.00%  pd" << "" << "";
    }
    void shareBoundsAndCaptions()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(QString, typedPd);
        QFETCH(QString, reopenedPd);
        QFETCH(QString, reopenedPf);
        TestDb db;
        seedOrder(db);
        // A value that no row types, so a refused share can be seen to have left the stored one
        // alone.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set PERNFPF = 12"));
        OrderWideDiscounts d(db.dm());
        const Money share = OrderFinishStore::typedNumber(typed);
        QCOMPARE(d.storeShare(77, share), stored);
        if (!stored) {
            QCOMPARE(d.share(77), m("12"));
            return;
        }
        // The second argument is the number of decimals: 0 here, 3 for the captions after
        // reopening.
        QCOMPARE(OrderWideDiscounts::shareCaptions(share, 0).first, typedPd);
        QCOMPARE(d.share(77), share);
        if (!reopenedPd.isEmpty()) {
            QCOMPARE(OrderWideDiscounts::shareCaptions(d.share(77), 3).first, reopenedPd);
            QCOMPARE(OrderWideDiscounts::shareCaptions(d.share(77), 3).second, reopenedPf);
        }
    }

    void commissionSplit()
    {
        TestDb db;
        seedOrder(db);
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (1, 'ANA', 0)"));
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (2, 'BIA', 0)"));
        db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO) values (3, 'CAIO', 0)"));
        CommissionSplit s(db.dm());
        // Lists the active sellers, including those without a RATCOM row, who come with a zero
        // percentage. ATIVADO 0 means active here.
        QList<CommissionShare> rows = s.load(77);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].label, QStringLiteral("1 - ANA"));
        QVERIFY(rows[0].percent.isZero());
        rows[0].percent = m("50");
        rows[1].percent = m("50");
        s.store(77, rows);
        rows = s.load(77);
        QCOMPARE(rows[0].percent, m("50"));
        QCOMPARE(rows[1].percent, m("50"));
        // CAIO is still at 0 and gets no row, so three listed sellers leave two rows.
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from RATCOM where PEDIDO = 77")), 2);
        // back to 0 deletes the row; 130 in all is stored as typed
        rows[0].percent = m("0");
        // 80 and 50 make 130; the split is not held to 100.
        rows[1].percent = m("80");
        rows[2].percent = m("50");
        s.store(77, rows);
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from RATCOM where PEDIDO = 77 and VENDEDOR = 1")), 0);
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select sum(COMISSAO) from RATCOM where PEDIDO = 77")), 130);
        // a seller deactivated later keeps the row and is not listed
        db.exec(DbId::Trans, QStringLiteral("update VENDEDOR set ATIVADO = 1 where CODIGO = 3"));
        rows = s.load(77);
        QCOMPARE(rows.size(), 2);
        // The stored list no longer holds seller 3. The row survives because store() works on the
        // sellers it is given and does not clear the order first.
        s.store(77, rows);
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from RATCOM where PEDIDO = 77 and VENDEDOR = 3")), 1);
    }

    void commissionSplitIsOneTransaction()
    {
        TestDb db;
        seedOrder(db);
        // 20 satisfies the check added further down, so the constraint can be created with this
        // row in place.
        db.exec(DbId::Main, QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (77, 1, 20)"));
        CommissionSplit s(db.dm());
        // the second row breaks a check: the deletion of the first is rolled back with it
        QList<CommissionShare> rows{{1, QStringLiteral("1 - ANA"), m("0")}, {2, QStringLiteral("2 - BIA"), m("40")}};
        db.exec(DbId::Main, QStringLiteral("alter table RATCOM add constraint RATCOM_TEST check (COMISSAO < 30)"));
        // Seller 1 at 0 asks for a deletion and comes first; seller 2 at 40 then breaks the check
        // of less than 30. Without a shared transaction the row of seller 1 would be gone.
        QVERIFY_THROWS_EXCEPTION(DbError, s.store(77, rows));
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from RATCOM where PEDIDO = 77 and VENDEDOR = 1")), 1);
    }

    void cancellation_data()
    {
        // 1 is the representative, 0 the customer and -1 no choice. CANCELADO stores this plus 4,
        // giving 5, 4 and 3.
        QTest::addColumn<int>("quem");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("hasComplement");
        QTest::addColumn<int>("refusal");
        QTest::newRow("representative, new complement") << 1 << "05/05/2025" << false << int(OrderCancellation::Refusal::None);
        QTest::newRow("customer, existing complement") << 0 << "05/05/2025" << true << int(OrderCancellation::Refusal::None);
        // Has the right shape but names no real day, so the calendar check is what refuses it.
        QTest::newRow("31/02/2025") << 1 << "31/02/2025" << false << int(OrderCancellation::Refusal::InvalidDate);
        // nobody chosen: CANCELADO 3, still BORDERO 3
        QTest::newRow("no choice") << -1 << "05/05/2025" << false << int(OrderCancellation::Refusal::None);
    }
    void cancellation()
    {
        QFETCH(int, quem);
        QFETCH(QString, date);
        QFETCH(bool, hasComplement);
        QFETCH(int, refusal);
        TestDb db;
        seedOrder(db, 100);
        // The 7 and the old date tell an update from a replacement: afterwards the date must be
        // new and the 7 still there.
        if (hasComplement)
            db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, ESCRITORIO, VALTOTPED, DATCANPED) values (100, 'X', 7, '2020-01-01')"));
        OrderCancellation c(db.dm());
        QCOMPARE(int(c.cancel(100, quem, QStringLiteral("SEM ESTOQUE"), date)), refusal);
        const int bordero = db.scalar(DbId::Main, QStringLiteral("select BORDERO from CAPPED where PEDIDO = 100")).toInt();
        if (refusal != int(OrderCancellation::Refusal::None)) {
            // The date is judged before anything is written: the header keeps its 0 and no
            // complement row is created.
            QCOMPARE(bordero, 0);
            QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from PEDCOM")), hasComplement ? 1 : 0);
            return;
        }
        QCOMPARE(bordero, 3);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CANCELADO from CAPPED where PEDIDO = 100")).toInt(), quem + 4);
        // A missing complement is inserted and an existing one updated, so both cases end with one
        // row.
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from PEDCOM where PEDIDO = 100")), 1);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DATCANPED from PEDCOM")).toDate(), QDate(2025, 5, 5));
        if (hasComplement) // only the date changes
            QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALTOTPED from PEDCOM")).toInt(), 7);
        // The date passed in is a fallback for an order without a cancellation date. Here the
        // stored 05/05/2025 wins; after the undo the fallback comes back.
        const CancellationView v = c.view(100, QDate(2026, 1, 1));
        QCOMPARE(v.quem, quem);
        QCOMPARE(v.motivo, QStringLiteral("SEM ESTOQUE"));
        QCOMPARE(v.date, QDate(2025, 5, 5));
        c.undo(100);
        // Packs two columns into one number: 10 means BORDERO 1 and CANCELADO 0. The undo
        // therefore does not return BORDERO to the 0 it was seeded with.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select BORDERO * 10 + CANCELADO from CAPPED where PEDIDO = 100")).toInt(), 10);
        // The reason is reset to a single space, not to NULL or an empty text.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select MOTIVO from CAPPED where PEDIDO = 100")).toString(), QStringLiteral(" "));
        // 1 January 1900 stands for "no date" in the complement; view() treats it so and returns
        // its fallback.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DATCANPED from PEDCOM")).toDate(), QDate(1900, 1, 1));
        const CancellationView after = c.view(100, QDate(2026, 1, 1));
        QCOMPARE(after.quem, -1);
        QCOMPARE(after.date, QDate(2026, 1, 1));
    }

    void undoWithoutComplementChangesHeaderOnly()
    {
        TestDb db;
        seedOrder(db, 100);
        db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 3, CANCELADO = 6"));
        OrderCancellation(db.dm()).undo(100);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select BORDERO * 10 + CANCELADO from CAPPED")).toInt(), 10);
        // Unlike cancel(), the undo does not create a complement row when there is none.
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from PEDCOM")), 0);
    }

    void typedListRewrite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QList<double>>("rows");
        // Semicolons separate the entries and the comma is the decimal mark, so this is three
        // discounts and not four.
        QTest::newRow("10;5;2,5") << "10;5;2,5" << "" << QList<double>{10, 5, 2.5};
        QTest::newRow("10;5;") << "10;5;" << "" << QList<double>{10, 5};
        // Empty entries are skipped, and a list made of nothing else is valid: it clears the
        // table.
        QTest::newRow(";;") << ";;" << "" << QList<double>{};
        QTest::newRow("10;x;5") << "10;x;5" << "x" << QList<double>{7}; // the list as it was
    }
    void typedListRewrite()
    {
        QFETCH(QString, text);
        QFETCH(QString, bad);
        QFETCH(QList<double>, rows);
        TestDb db;
        TypedDiscounts t(db.dm().db(DbId::Local));
        // One row beforehand shows whether the rewrite replaced the list or, after a bad entry,
        // left it alone.
        t.append(7);
        // Returns the entry that could not be read, or an empty text when the list was rewritten.
        QCOMPARE(t.rewrite(text), bad);
        const QList<TypedDiscount> list = t.list();
        QCOMPARE(list.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            // The rewritten list is numbered from 1 without gaps, whatever was there before.
            QCOMPARE(list[i].seq, i + 1);
            QCOMPARE(list[i].percent, rows[i]);
        }
        QCOMPARE(t.lastSeq(), int(rows.size()));
    }

    void typedListKeptAcrossItemsWindow()
    {
        TestDb db;
        TypedDiscounts t(db.dm().db(DbId::Local));
        t.append(10);
        t.append(5);
        // A copy of the rows, taken before the table is emptied, so it is not affected by what
        // follows.
        const QList<TypedDiscount> kept = t.list();
        t.clear(); // the items window empties it
        t.append(99);
        // Replaces what the table holds: the 99 must be gone, not followed by the kept rows.
        t.restore(kept);
        QCOMPARE(t.list(), kept);
    }

    void datedRuleAndPendingRows()
    {
        TestDb db;
        // With no table the lookup answers "no rule" and does not throw.
        QVERIFY(!DatedProductRule::find(db.dm(), 2, QStringLiteral("P1"))); // the table does not exist yet
        ProDesDatStore(db.dm().db(DbId::Trans)).ensureTable();
        db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (1, 2, 3, '2026-01-01', 'P1')"));
        db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (2, 2, 12.5, '2026-06-30', 'P1')"));
        // Belongs to representative 9. Its later limit and larger discount must not win for
        // representative 2.
        db.exec(DbId::Trans, QStringLiteral("insert into PRODESDAT (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (3, 9, 40, '2030-01-01', 'P1')"));
        const auto r = DatedProductRule::find(db.dm(), 2, QStringLiteral("P1"));
        QVERIFY(r);
        // Of the two rules for representative 2, the one with the later limit, 30 June, is used,
        // and its 12.5 is written with a comma and two decimals.
        QCOMPARE(r->discountText(), QStringLiteral("12,50"));
        QVERIFY(r->warns(QDate(2026, 6, 29)));  // limit still to come
        QVERIFY(!r->warns(QDate(2026, 6, 30))); // today: no panel, the discount stays
        QVERIFY(!DatedProductRule::find(db.dm(), 2, QStringLiteral("P2")));

        seedOrder(db);
        // Item 999999 marks an order-wide discount, item 1 an ordinary one. SEQ is the current row
        // count plus one, so the rows get 1, 2 and 3.
        for (int item : {1, 999999, 999999})
            db.exec(DbId::Main, QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (77, :I, 'P1', 'A', :S, 5)"),
                    {{QStringLiteral("I"), item}, {QStringLiteral("S"), count(db, DbId::Main, QStringLiteral("select count(*) from PERMUL")) + 1}});
        DeleteOrderWideDiscounts(db.dm(), 77);
        // Both 999999 rows are gone and the discount of item 1 remains.
        QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from PERMUL")), 1);
    }

    void copyFolderSetting()
    {
        TestDb db;
        // Before anything is written, the setting reads as empty.
        QVERIFY(CopyFolderSetting::read().isEmpty());
        const QString folder = db.root() + QStringLiteral("/copias/pdf");
        // Storing the setting also creates the folder, including the missing parent "copias".
        QVERIFY(CopyFolderSetting::write(folder));
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(CopyFolderSetting::read(), folder);
        QVERIFY(CopyFolderSetting::filePath().startsWith(db.root()));
        // An empty folder means no setting: the file is removed and not left behind empty.
        QVERIFY(CopyFolderSetting::write(QString()));
        QVERIFY(!QFile::exists(CopyFolderSetting::filePath()));
        // a folder that cannot be created leaves the file as it was
        QVERIFY(CopyFolderSetting::write(folder));
        writeFile(db.root() + QStringLiteral("/arquivo"), "x");
        // "arquivo" is a plain file, so no folder can be made beneath it.
        QVERIFY(!CopyFolderSetting::write(db.root() + QStringLiteral("/arquivo/sub")));
        QCOMPARE(CopyFolderSetting::read(), folder);
        // a setting file that cannot be written is a failure, not a success
        QVERIFY(QFile::remove(CopyFolderSetting::filePath()));
        // A folder now stands where the setting file belongs, so it cannot be opened for writing.
        QVERIFY(QDir().mkpath(CopyFolderSetting::filePath()));
        QVERIFY(!CopyFolderSetting::write(folder));
    }

    void itemEntryOptionsKeepOtherPositions()
    {
        TestDb db;
        ParString start(QString(100, u'0'));
        start.set(ParPos::AprPed, u'N');
        // Limpar is one of the panel's options and is left off below, so this 'S' must turn into
        // '0'. AprPed is not, so its 'N' must stay.
        start.set(ParPos::Limpar, u'S');
        ParameterRow row = ParameterRow::read(db.dm(), 1);
        row.par() = start;
        row.write(db.dm());
        ItemEntryOptions o;
        o.verificar = true;
        o.mosTotPed = true;
        // Merges the panel's options into the stored string and returns the result, which the last
        // check compares with what the row now holds.
        const ParString p = o.store(db.dm(), 1);
        QCOMPARE(p.at(ParPos::Verificar), QChar(u'S'));
        QCOMPARE(p.at(ParPos::MosTotPed), QChar(u'S'));
        QCOMPARE(p.at(ParPos::Limpar), QChar(u'0'));
        QCOMPARE(p.at(ParPos::AprPed), QChar(u'N')); // not one of the panel's
        QCOMPARE(ParameterRow::read(db.dm(), 1).par().text(), p.text());
    }

    void pdfCopy()
    {
        TestDb db;
        MessageRecorder rec;
        const QString folder = db.root() + QStringLiteral("/destino");
        // Writes the exported PDF anew for each case, because run() may delete it: after the
        // missing folder it is already gone.
        const auto exported = [&](const QByteArray& data) {
            return QStringList{writeFile(db.root() + QStringLiteral("/P77.pdf"), data)};
        };
        PdfCopyRequest r{db.root() + QStringLiteral("/falta"), 77, QStringLiteral("LOJA/../A"), exported("um")};
        // missing folder
        QCOMPARE(OrderPdfCopy::run(r, [] { return true; }), 0);
        QVERIFY(rec.contains(QStringLiteral("COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!")));
        // With no folder to copy to, the exported file is still removed.
        QVERIFY(!QFile::exists(r.exported.first()));
        QDir().mkpath(folder);
        r.folder = folder;
        r.exported = exported("um");
        // The result is the number of files copied: 1 here, 0 when nothing was.
        QCOMPARE(OrderPdfCopy::run(r, [] { return true; }), 1);
        const QString name = OrderPdfCopy::copyName(77, QStringLiteral("LOJA/../A"));
        // Each slash becomes an underscore and the dots stay, harmless without a separator.
        QCOMPARE(name, QStringLiteral("PED_77_LOJA_.._A.pdf")); // no separator: it stays in the folder
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{name});
        QVERIFY(rec.contains(QStringLiteral("COPIA E F E T I V A D A !!! Para: ") + folder));
        // an existing copy: No keeps it, Yes replaces it
        r.exported = exported("dois");
        int asked = 0;
        QCOMPARE(OrderPdfCopy::run(r, [&] { ++asked; return false; }), 0);
        // An existing copy leads to one question, and the answer no ends the run with 0.
        QCOMPARE(asked, 1);
        QVERIFY(rec.contains(QStringLiteral("#Atenção# - Cópia não realizada.")));
        QFile kept(folder + u'/' + name);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("um"));
        // Closed so that the next run can replace the file and the same object can be opened again
        // afterwards.
        kept.close();
        r.exported = exported("tres");
        QCOMPARE(OrderPdfCopy::run(r, [] { return true; }), 1);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("tres"));
        QVERIFY(rec.contains(QStringLiteral("Arquivo substituído com sucesso. Para: ") + folder));
        // Still one file: the replacement leaves neither a second copy nor a temporary one.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }

    // A copy that cannot be written, or whose rename over the old copy fails: the file and why
    // are said, the old copy stays as it was and the exported PDF stays for another try.
    void pdfCopyFailureKeepsBoth_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::addColumn<bool>("renameFails");
        QTest::newRow("order, copy refused") << false << false;
        QTest::newRow("order, rename refused") << false << true;
        QTest::newRow("quote, copy refused") << true << false;
    }
    void pdfCopyFailureKeepsBoth()
    {
        QFETCH(bool, quote);
        QFETCH(bool, renameFails);
        const SalesDocumentKind& kind = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        TestDb db;
        MessageRecorder rec;
        const QString folder = db.root() + QStringLiteral("/destino");
        QDir().mkpath(folder);
        // The name depends on the kind, so a quote is checked against its own target.
        const QString target = folder + u'/' + OrderPdfCopy::copyName(77, QStringLiteral("LOJA"), kind);
        if (renameFails) {
            // what stands under the copy's name cannot be replaced by a file
            QDir().mkpath(target);
            writeFile(target + QStringLiteral("/antigo"), "velho");
        } else {
            // The old copy whose content must survive. New data goes first to a ".part" file
            // beside it and is renamed over it at the end, so a failed write does not touch it.
            writeFile(target, "velho");
            // the copy's temporary name is taken by a folder: nothing can be written there
            QDir().mkpath(target + QStringLiteral(".part/cheia"));
        }
        const QString pdf = writeFile(db.root() + QStringLiteral("/P77.pdf"), "novo");
        PdfCopyRequest r{folder, 77, QStringLiteral("LOJA"), {pdf}, &kind};
        int asked = 0;
        QCOMPARE(OrderPdfCopy::run(r, [&] { ++asked; return true; }), 0);
        // The question comes up in both cases, so a folder under the copy's name also counts as an
        // existing copy.
        QCOMPARE(asked, 1);
        QCOMPARE(rec.texts().size(), 1);
        const QString said = rec.texts().constFirst();
        // The reason stands between this opening and the ending checked below; it is not compared.
        QVERIFY2(said.startsWith(QStringLiteral("NÃO FOI POSSÍVEL COPIAR O PDF PARA ") + target + QStringLiteral(" - ")),
                 qPrintable(said));
        QVERIFY2(said.endsWith(QStringLiteral("O PDF GERADO FICOU EM ") + pdf), qPrintable(said));
        // Unlike the missing folder case, a failed copy leaves the exported PDF in place.
        QVERIFY(QFile::exists(pdf));
        QFile old(renameFails ? target + QStringLiteral("/antigo") : target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("velho"));
        // After a failed rename the temporary file must be cleaned up. In the other case ".part"
        // is the folder this test made, so it is not checked.
        if (renameFails)
            QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    }
};

KQ_REGISTER_TEST(TestOrderFinishStore, "test_order_finish_store");
#include "test_order_finish_store.moc"
