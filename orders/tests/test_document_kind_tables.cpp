// One document's whole life over a kind's profile: numbering, header, a line with its discount
// rows, the document's discounts, the calculation, the XML copy, a copy and the copy's deletion.
// Every row lands in the kind's tables and none in the other kind's.
#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"
#include "orders/service/order_calculate.h"
#include "orders/service/order_entry_actions.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_complement.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_customer_notes.h"
#include "orders/store/order_deletion.h"
#include "orders/store/order_entry_store.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_header_store.h"
#include "orders/store/order_items_store.h"
#include "orders/store/order_wide_discounts.h"
#include "orders/store/order_xml_copy.h"
#include "orders/store/shared_header_query.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QFileInfo>
#include <QtTest>

namespace {
// The seeding statements below spell these codes out as 2 and 5, so a change here has to be made
// there too.
const int kCompany = 2;
const int kCustomer = 5;

// Only "quote" selects the quote profile; whatever else a data row names runs as an order.
const SalesDocumentKind& kindNamed(const QString& name)
{
    return name == u"quote" ? SalesDocumentKind::quote() : SalesDocumentKind::order();
}

// The table name is put into the text because SQL cannot bind a table name as a parameter.
int rows(TestDb& db, DbId where, const QString& table)
{
    return db.scalar(where, QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

// The document tables of a kind with their row counts ("ImpPed=1"), those it has only.
QStringList counts(TestDb& db, const SalesDocumentKind& k)
{
    // The situation and number tables each have a database of their own in the profile, so every
    // table is paired with the one it is counted in. The sequence matters: the expected lists in
    // the data rows are compared entry by entry in this order.
    const QList<std::pair<DbId, QString>> tables{
        {k.headerDatabase, k.headerTable},         {k.headerDatabase, k.itemTable},
        {k.headerDatabase, k.discountTable},       {k.headerDatabase, k.finalDiscountTable},
        {k.headerDatabase, k.invoiceDiscountTable}, {k.headerDatabase, k.complementTable},
        {k.situationDatabase, k.situationTable},   {k.numberDatabase, k.numberTable},
    };
    QStringList out;
    // A table the kind lacks is skipped, not counted as zero. A quote therefore gives six entries
    // and an order eight, the two more being PedCom and SitPed.
    for (const auto& [where, table] : tables)
        if (SalesDocumentKind::has(table))
            out << QStringLiteral("%1=%2").arg(table).arg(rows(db, where, table));
    return out;
}

// Two pieces at 100 make a gross of 200, the start of the 171 checked after the calculation.
// Reference and colour must match those of the pending discount, or the line's save would have no
// discount to take over.
OrderLine lineOf(int document)
{
    OrderLine l;
    l.pedido = document;
    l.key = {kCompany, 1, 1};
    l.cor = QStringLiteral("AZUL");
    l.produto = QStringLiteral("REF1");
    l.descricao = QStringLiteral("PRODUTO REF1");
    l.valorDigitado = Money::fromInt(100);
    l.sizes[0] = Money::fromInt(2);
    l.qtdTotal = Money::fromInt(2);
    l.unidade = QStringLiteral("PC");
    return l;
}
}

class DocumentKindTablesTest : public QObject {
    Q_OBJECT
private slots:
    // Every table the quote profile names is in the catalogue, in the profile's database, with
    // its order twin's columns in the same order and the same key: a quote converts and copies
    // column by column.
    void quoteTablesTwinTheOrders_data()
    {
        // The database travels as an int and the test turns it back into a DbId. The register is
        // the one row that takes the number database; the others share the header's.
        QTest::addColumn<QString>("quoteTable");
        QTest::addColumn<QString>("orderTable");
        QTest::addColumn<int>("database");
        const SalesDocumentKind& q = SalesDocumentKind::quote();
        const SalesDocumentKind& o = SalesDocumentKind::order();
        const int main = int(q.headerDatabase);
        QTest::newRow("header") << q.headerTable << o.headerTable << main;
        QTest::newRow("lines") << q.itemTable << o.itemTable << main;
        QTest::newRow("line discounts") << q.discountTable << o.discountTable << main;
        QTest::newRow("document discounts") << q.finalDiscountTable << o.finalDiscountTable << main;
        QTest::newRow("invoice discounts") << q.invoiceDiscountTable << o.invoiceDiscountTable << main;
        QTest::newRow("register") << q.numberTable << o.numberTable << int(q.numberDatabase);
    }
    void quoteTablesTwinTheOrders()
    {
        QFETCH(QString, quoteTable);
        QFETCH(QString, orderTable);
        QFETCH(int, database);
        // Names are compared in capitals, so a difference of case between the twins does not
        // count. The list is taken by value, which leaves the catalogue's own definition
        // unchanged.
        const auto upper = [](QStringList l) {
            for (QString& s : l)
                s = s.toUpper();
            return l;
        };
        // Collects the names in the order the table declares them, so two tables with the same
        // columns in a different sequence fail the comparison.
        const auto columns = [&](const TableDef& t) {
            QStringList out;
            for (const ColumnDef& c : t.columns)
                out << c.name;
            return upper(out);
        };
        // The quote table is looked up in the database its profile names, so one catalogued under
        // another database is not accepted. The order table is found by name alone.
        const TableDef* q = SchemaCatalogue::builtIn().table(quoteTable, DbId(database));
        const TableDef* o = SchemaCatalogue::builtIn().table(orderTable);
        // The look-up gives a pointer that is null for an unknown table. Both are checked before
        // they are read, and the failure tells which table is absent.
        QVERIFY2(q, qPrintable(quoteTable));
        QVERIFY2(o, qPrintable(orderTable));
        QCOMPARE(columns(*q), columns(*o));
        QCOMPARE(upper(q->primaryKey), upper(o->primaryKey));
    }

    void wholeLifeStaysInTheKindsTables_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("afterCopy");
        QTest::addColumn<QStringList>("afterDeletion");
        // Header, line, line discount and document discount double with the copy and drop back to
        // one with its deletion. The invoice discount stays at one because the copy does not take
        // it along. The register keeps both numbers, as deleting a document does not give its
        // number back.
        QTest::newRow("quote") << "quote" << "order"
                               << QStringList{"OrcCap=2", "OrcCor=2", "OrcPerMul=2", "OrcPerMulFin=2", "PERMULNFOrc=1",
                                              "ORCCONT=2"}
                               << QStringList{"OrcCap=1", "OrcCor=1", "OrcPerMul=1", "OrcPerMulFin=1", "PERMULNFOrc=1",
                                              "ORCCONT=2"};
        // The same pattern as the quote, with two tables more: PedCom gets no row at any step, and
        // SitPed keeps the single row made for the source, since the copy gets none.
        QTest::newRow("order") << "order" << "quote"
                               << QStringList{"CapPed=2", "ImpPed=2", "PerMul=2", "PerMulFin=2", "PERMULNF=1",
                                              "PedCom=0", "SitPed=1", "CONTPED=2"}
                               << QStringList{"CapPed=1", "ImpPed=1", "PerMul=1", "PerMulFin=1", "PERMULNF=1",
                                              "PedCom=0", "SitPed=1", "CONTPED=2"};
    }
    void wholeLifeStaysInTheKindsTables()
    {
        QFETCH(QString, kind);
        QFETCH(QString, other);
        QFETCH(QStringList, afterCopy);
        QFETCH(QStringList, afterDeletion);
        const SalesDocumentKind& k = kindNamed(kind);
        TestDb db;
        MessageRecorder rec;
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, SITUACAO) values (5, 'LOJA', 0, 0)"));
        // The company's last block number is 7, so the first document stored for it must carry 8
        // in PEDSEQREP.
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE, PEDSEQ) values (2, 'FABRICA', 'N', 7)"));
        // Counted before anything is written, to be compared with the counts at the very end.
        const QStringList otherBefore = counts(db, kindNamed(other));

        // The number is reserved before the header exists, and the header is then filled with it.
        // The same numbers and headers objects later serve the copier, which draws the second
        // number from them.
        DocumentNumbers numbers(db.dm(), k);
        const int n = numbers.reserve();
        OrderHeaderStore headers(db.dm(), k);
        OrderCustomerNotes notes(db.dm());
        OrderHeader h;
        h.pedido = n;
        h.codigoCliente = kCustomer;
        h.codigoFornecedor = kCompany;
        h.dataPedido = QDate(2026, 3, 1);
        // stored as the window's "GRAVA" stores it: the company's next block number goes in
        const OrderHeaderSave::Outcome stored = OrderHeaderSave(db.dm(), headers, notes).save(h, false, false);
        QVERIFY2(stored.saved, qPrintable(stored.message));
        QVERIFY(stored.inserted);
        // Called only once the save is known to have inserted the header; the checks above end the
        // test first if it did not.
        numbers.headerStored();
        QCOMPARE(db.scalar(k.headerDatabase, QStringLiteral("select PEDSEQREP from %1 where PEDIDO = :P").arg(k.headerTable),
                           {{QStringLiteral("P"), n}})
                     .toInt(),
                 8);

        // a discount typed before the line, moved under it by the line's save
        ItemDiscounts(db.dm(), k).addPending(n, QStringLiteral("REF1"), QStringLiteral("AZUL"), Money::fromInt(10));
        // The save gets the same reference and colour the pending discount was typed under, which
        // is how the two are brought together. The discount has no line number until then, and
        // this first line becomes item 1.
        const OrderLineStore::Saved saved = OrderLineStore(db.dm(), k)
                                                .save(lineOf(n), OrderLineStore::Mode::New, QStringLiteral("REF1"),
                                                      QStringLiteral("AZUL"), {});
        QCOMPARE(saved.item, 1);
        // The two discounts go to different tables: the 5 to the document discounts, the 3 to the
        // invoice discounts. Only the 5 takes part in the total checked below, where 200 becomes
        // 180 after the line's 10 % and 171 after this one.
        OrderWideDiscounts wide(db.dm(), k);
        wide.addFinal(n, Money::fromInt(5));
        wide.addShare(n, 1, Money::fromInt(3));
        // The order gets its situation row here, the one that SitPed=1 counts. A quote has no such
        // table, so the same call must throw instead of writing to the order's.
        if (SalesDocumentKind::has(k.situationTable))
            OrderFinishStore(db.dm(), k).ensureSitPedRow(n);
        else
            QVERIFY_THROWS_EXCEPTION(DbError, OrderFinishStore(db.dm(), k).ensureSitPedRow(n));

        // The request holds a pointer to the profile, not a copy, so the profile has to outlive
        // the calculation.
        CalculateOrderRequest req;
        req.pedido = n;
        req.semMen = 1;
        req.kind = &k;
        const CalculateOrderOutcome out = CalculateOrder(db.dm(), req);
        QVERIFY(out.stored);
        // 2 x 100, less 10 % on the line, less 5 % on the document
        QCOMPARE(out.result.value, Money::fromInt(171));
        // Reads the total back from the header, since the outcome alone would not show that it
        // reached this kind's table.
        QCOMPARE(db.scalar(k.headerDatabase, QStringLiteral("select VALORPEDIDO from %1 where PEDIDO = :P").arg(k.headerTable),
                           {{QStringLiteral("P"), n}})
                     .toDouble(),
                 171.0);
        const OrderXmlCopyFiles files = SaveOrderXmlCopy(db.dm(), k, n, QStringLiteral("NOTA"));
        QVERIFY(QFileInfo::exists(files.items));
        // the twins' copies keep to a folder of their own: the order copies' restore never meets them
        const QString copyDir = QFileInfo(AppPaths::xmlBackupDir()).absoluteFilePath();
        // With an empty subfolder the copies lie directly in the backup folder; otherwise one
        // level below it. The base path is made absolute first because it is compared as text with
        // the absolute path of each file.
        const QString expectedDir = k.outputs.copySubfolder.isEmpty() ? copyDir : copyDir + u'/' + k.outputs.copySubfolder;
        for (const QString& f : {files.header, files.items, files.finalDiscounts, files.itemDiscounts})
            QCOMPARE(QFileInfo(f).absolutePath(), expectedDir);

        OrderCopier copier(db.dm(), numbers, headers, k);
        OrderCopier::Request copy;
        copy.source = n;
        copy.company = kCompany;
        copy.customer = kCustomer;
        const OrderCopier::Result made = copier.copy(copy);
        // The copy must have drawn a number of its own. With the source's number, the deletion
        // below would remove the source as well.
        QVERIFY(made.number != n);
        QCOMPARE(counts(db, k), afterCopy);

        // Only the copy is deleted, so the rows left over prove that the deletion kept to one
        // document number.
        OrderDeletion(db.dm(), k).deleteRows(made.number);
        QCOMPARE(counts(db, k), afterDeletion);
        QCOMPARE(counts(db, kindNamed(other)), otherBefore);
        // Equal counts would also hold if the other kind had rows from the start. Requiring every
        // entry to be zero turns "unchanged" into "nothing was written there".
        for (const QString& c : otherBefore)
            QVERIFY2(c.endsWith(u"=0"), qPrintable(c));
    }

    // A table the quote has no twin of is refused aloud, and the order's table stays untouched;
    // its cancellation date goes to its own table, never to the order's complement.
    void missingTwinsAreRefused()
    {
        const SalesDocumentKind& k = SalesDocumentKind::quote();
        TestDb db;
        // Both kinds get a document 7 with BORDERO 0, so a cancellation that wrote to the wrong
        // table would show up in the order's row.
        db.exec(DbId::Main, QStringLiteral("insert into OrcCap (PEDIDO, CODIGOCLIENTE, BORDERO) values (7, 5, 0)"));
        db.exec(DbId::Main, QStringLiteral("insert into CapPed (PEDIDO, CODIGOCLIENTE, BORDERO) values (7, 5, 0)"));
        // The date is typed day first: 01/02/2026 must be stored as 1 February, which the check on
        // OrcCan confirms.
        QCOMPARE(OrderCancellation(db.dm(), k).cancel(7, 0, QStringLiteral("X"), QStringLiteral("01/02/2026")),
                 OrderCancellation::Refusal::None);
        QVERIFY_THROWS_EXCEPTION(DbError, OrderFinishStore(db.dm(), k).ensureSitPedRow(7));
        // Cancelling moves BORDERO from 0 to 3 on the quote, while the order with the same number
        // keeps its 0.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select BORDERO from OrcCap where PEDIDO = 7")).toInt(), 3);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DATCANPED from OrcCan where PEDIDO = 7")).toDate(), QDate(2026, 2, 1));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select BORDERO from CapPed where PEDIDO = 7")).toInt(), 0);
        QCOMPARE(rows(db, DbId::Main, QStringLiteral("PedCom")), 0);
        QCOMPARE(rows(db, DbId::Trans, QStringLiteral("SitPed")), 0);
        // a quote has no invoices: nothing stops its deletion
        QVERIFY(!OrderDeletion(db.dm(), k).invoiced(7));
    }

    // The readers that take "the current document" from the shared queries find it in the
    // kind's own: the header reopened on it, the lines standing on the last one; the other
    // kind's queries are left alone.
    void sharedQueriesAreTheKinds_data()
    {
        // Each row names the queries that must be open afterwards and those of the other kind that
        // must still be closed.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("headerQuery");
        QTest::addColumn<QString>("itemsQuery");
        QTest::addColumn<QString>("otherHeaderQuery");
        QTest::addColumn<QString>("otherItemsQuery");
        QTest::newRow("quote") << "quote" << "QOrcCap" << "QOrcCor" << "QCapPed" << "QImpPed";
        QTest::newRow("order") << "order" << "QCapPed" << "QImpPed" << "QOrcCap" << "QOrcCor";
    }
    void sharedQueriesAreTheKinds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, headerQuery);
        QFETCH(QString, itemsQuery);
        QFETCH(QString, otherHeaderQuery);
        QFETCH(QString, otherItemsQuery);
        const SalesDocumentKind& k = kindNamed(kind);
        TestDb db;
        // both kinds hold a document 9; only the kind's own may be read back
        for (const SalesDocumentKind* each : {&SalesDocumentKind::order(), &SalesDocumentKind::quote()}) {
            // The kind under test gets customer 5 and items 1 to 3, the other customer 6 and items
            // 11 to 13. A reader that went to the wrong table would give 6 or 13 and not merely
            // fail to find a document.
            db.exec(each->headerDatabase, QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, BORDERO) values (9, :C, 0)")
                                              .arg(each->headerTable),
                    {{QStringLiteral("C"), each == &k ? kCustomer : 6}});
            for (int item : {1, 2, 3})
                db.exec(each->headerDatabase,
                        QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM) "
                                       "values (9, 2, 1, 1, 'AZUL', :I, :I)")
                            .arg(each->itemTable),
                        {{QStringLiteral("I"), each == &k ? item : item + 10}});
        }
        // Neither call returns the rows: each leaves its result in a shared query of the data
        // module, which is then fetched by name.
        ReopenSharedHeader(db.dm(), 9, k);
        OrderEntryStore(db.dm(), k).reopenSharedItemsAtLast(9);
        SharedQuery& header = db.dm().Q(headerQuery);
        QVERIFY(header.isOpen());
        QCOMPARE(header.integer(QStringLiteral("CODIGOCLIENTE")), kCustomer);
        SharedQuery& items = db.dm().Q(itemsQuery);
        QVERIFY(items.isOpen());
        // Three lines were stored, so item 3 shows that the query was left on the last line and
        // not on the first, where a freshly opened one would stand.
        QCOMPARE(items.integer(QStringLiteral("ITEM")), 3);
        QVERIFY(!db.dm().Q(otherHeaderQuery).isOpen());
        QVERIFY(!db.dm().Q(otherItemsQuery).isOpen());
    }

    // The joined forms write inside the caller's transaction and never end it: what the caller
    // commits is all there, what it abandons is all gone.
    void joinedFormsFollowTheCallersTransaction_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::addColumn<QStringList>("after");
        // Two rows stand for document 40 and its copy 41. The invoice discount is not copied and
        // stays at one. The register is empty because both numbers are given outright and none is
        // reserved.
        QTest::newRow("committed") << true
                                   << QStringList{"OrcCap=2", "OrcCor=2", "OrcPerMul=2", "OrcPerMulFin=2",
                                                  "PERMULNFOrc=1", "ORCCONT=0"};
        QTest::newRow("abandoned") << false
                                   << QStringList{"OrcCap=0", "OrcCor=0", "OrcPerMul=0", "OrcPerMulFin=0",
                                                  "PERMULNFOrc=0", "ORCCONT=0"};
    }
    void joinedFormsFollowTheCallersTransaction()
    {
        QFETCH(bool, commit);
        QFETCH(QStringList, after);
        const SalesDocumentKind& k = SalesDocumentKind::quote();
        TestDb db;
        MessageRecorder rec;
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI, SITUACAO) values (5, 'LOJA', 0, 0)"));
        DocumentNumbers numbers(db.dm(), k);
        OrderHeaderStore headers(db.dm(), k);
        {
            // The guard lives only inside this block. Leaving the block without a commit abandons
            // all that was written through tx.db(), which is what the second data row relies on.
            TxGuard tx(db.dm().db(k.headerDatabase));
            OrderHeader h;
            h.pedido = 40;
            h.codigoCliente = kCustomer;
            h.codigoFornecedor = kCompany;
            h.dataPedido = QDate(2026, 3, 1);
            headers.insert(tx.db(), h, false);
            // The forms ending in "In" take the caller's connection as their first argument. The
            // discount still has to come before the line, because it is the line's save that takes
            // it over.
            ItemDiscounts(db.dm(), k).addPendingIn(tx.db(), 40, QStringLiteral("REF1"), QStringLiteral("AZUL"),
                                                   Money::fromInt(10));
            OrderLineStore(db.dm(), k).saveIn(tx.db(), lineOf(40), OrderLineStore::Mode::New, QStringLiteral("REF1"),
                                              QStringLiteral("AZUL"), {});
            OrderWideDiscounts wide(db.dm(), k);
            QCOMPARE(wide.addFinalIn(tx.db(), 40, Money::fromInt(5)), 1);
            wide.addShareIn(tx.db(), 40, 1, Money::fromInt(3));
            // Set before the copy is made, so that document 41 inherits the freight; the last
            // check reads it from 41, not from 40.
            OrderFinishStore(db.dm(), k).store(tx.db(), 40, FinishColumn::Frete, QStringLiteral("CIF"));
            // the copy's reads see the rows not committed yet
            OrderCopier::Request copy;
            copy.source = 40;
            copy.withItems = true;
            // The number 41 is passed in by the caller, unlike in copy, where the copier obtains
            // one itself.
            OrderCopier(db.dm(), numbers, headers, k).writeIn(tx.db(), copy, 41, 1);
            // Reads the copy through the same open transaction. The file is checked before the
            // commit is decided, so it must exist in both data rows, even where the database rows
            // are then abandoned.
            const OrderXmlCopyFiles files = SaveOrderXmlCopy(tx.db(), k, 41, QString());
            QVERIFY(QFileInfo::exists(files.header));
            if (commit)
                tx.commit();
        }
        // Counted after the block has closed, when the transaction has ended one way or the other.
        // Inside it the uncommitted rows could still be seen.
        QCOMPARE(counts(db, k), after);
        if (commit)
            QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select FRETE from OrcCap where PEDIDO = 41")).toString(),
                     QStringLiteral("CIF"));
    }
};

KQ_REGISTER_TEST(DocumentKindTablesTest, "test_document_kind_tables");
#include "test_document_kind_tables.moc"
