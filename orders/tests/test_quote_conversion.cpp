// A quote made into an order and copied into a new quote: every header column as the runs
// say, items whole, discount rows each once under their item, the quote marked in the same
// transaction, numbers and block numbers taken once, a failure leaving nothing behind.
#include "data/db_error.h"
#include "data/session.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/other_workstation.h"
#include "orders/tests/quote_copy_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

using namespace quotefix;

namespace {

// Converts or copies one seeded quote and then reads the tables back to check what was written and
// what was left alone. The expected headers are full column lists, compared by columnDiff, so one
// wrong column is named. Documents live in the Main database while the order register and the
// company's block number live in Trans, so the tests look at both after success and after failure.
// The session's PedTra and OrcTra carry the hand-over from quote to order; init resets them before
// each run. Unless a case changes the data, the next order number is 11 and the next block number
// 42.
const QVariant kNoDate = QVariant(QMetaType::fromType<QDate>());

// The order made of the quote for customer 6 with the note "NOTA NOVA".
ColumnValues convertedHeader(int number, int sequence)
{
    // The columns hold three sorts of value: those given by the caller, such as customer 6 and the
    // note; those taken from the quote, such as buyer and totals; and those reset for a new order,
    // such as BORDERO, CANCELADO and SEL. A column added to the order table needs an entry here.
    return {
        {"PEDIDO", number}, {"PEDIDOREP", "77"}, {"PEDIDOVENDEDOR", 0}, {"CODIGOVENDEDOR", 4}, {"CODIGOCLIENTE", 6},
        {"CODIGOFORNECEDOR", 1}, {"CODIGOTRANSPORTADORA", 3}, {"DATAPEDIDO", QDate::currentDate()},
        {"DATAENTREGA", "10/04/2025"}, {"COMPRADOR", "CARLA"}, {"FORMAPAGAMENTO", "BOLETO"}, {"OBSERVACAO", "NOTA NOVA"},
        {"OBSERVACAONOTA", "NOTA NF"}, {"CONDICAOPAGAMENTO", "30/60"}, {"VALORPEDIDO", 1234.5}, {"VALORENTREGUE", 0},
        {"VALORCOMISSAO", 0}, {"SALDOPEDIDO", 0}, {"SALDOCOMISSAO", 0}, {"LANCADO", 0}, {"COLECAO", "VERAO"},
        {"TOTIPI", 12.25}, {"REAJUSTE", 3}, {"REAJUSTECONDICIONAL", "."}, {"TOTDES", 45.5}, {"DESMUL", "10+5"},
        {"COMISSAOVENDEDOR", 0}, {"COMISSAOPAGAVENDEDOR", 0}, {"PERCAPL", 0}, {"FORMAAPL", "."}, {"QTDTOTAL", 36},
        {"ESTADO", 2}, {"TABELA", "T1"}, {"PEDSEQREP", sequence}, {"TABIND", 1}, {"BORDERO", 0}, {"FRETE", "CIF"},
        {"CANCELADO", 0}, {"MOTIVO", "."}, {"COTA", 0}, {"PERAJU", 0}, {"DIF", 0}, {"TOTSUBTRI", 7.75}, {"DIFIPI", 0},
        {"PERFAT", 0}, {"PERCOMREP", 0}, {"REFERENCIA", "TAB A"}, {"PERNFPF", 30}, {"VALORPF", 100}, {"VALORPD", 200},
        {"SEL", "."}, {"VALDESDIG", 0}, {"ORDCOM", "OC-9"}, {"PERCOMVEN", 2.5}, {"PROGRAMADO", 0},
        {"DATAPROGRAMACAO", kNoDate}, {"ENTFAT", 0}, {"VALPEDCOM", 0}, {"REDESPACHE", 6},
    };
}

// The copy for customer 6: the copy's resets, the source's buyer kept.
ColumnValues copiedQuoteHeader(int number, int sequence)
{
    // Starting from the converted header keeps the two expectations together: a copy differs in
    // four columns only, and the other values must be the same for both ways.
    ColumnValues e = convertedHeader(number, sequence);
    // The binding is a reference, so the assignments change the list itself; a copy would leave
    // the header as converted.
    for (auto& [column, value] : e) {
        if (column == u"PEDIDOREP")
            value = QStringLiteral("0");
        else if (column == u"TABELA")
            value = QStringLiteral(".");
        else if (column == u"TABIND" || column == u"REDESPACHE")
            value = 0;
    }
    return e;
}

struct ConversionFixture {
    TestDb db;
    // Members are built in the order they are declared, so db has to stay above headers, which is
    // created from its data module.
    OrderHeaderStore headers{db.dm()};
    ConversionFixture()
    {
        seedQuoteBase(db);
        seedQuote(db);
        // The quote starts with SEL 'U' and CANCELADO 4, values the new document must not inherit.
        // SEL also shows the outcome: a blank after a conversion, still 'U' after a failed one.
        db.exec(DbId::Main, QStringLiteral("update ORCCAP set SEL = 'U', CANCELADO = 4 where PEDIDO = 10"));
        // a discount waiting for a line of product A being typed: no stored item's, so it
        // stays with the quote whatever is made of it
        insertQuoteDiscount(db, kQuote, 999999, QStringLiteral("A"), QStringLiteral("AZUL"), 8, 50.0);
    }
    // The block number comes from the company's row in Trans and starts at 41. A document that is
    // made moves it to 42, and a refused request must leave it at 41.
    int companySequence() { return db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt(); }
    // The column name is put into the text because it cannot be bound. In BORDERO the tests use 3
    // for a cancelled quote and the order's number for a converted one.
    int quoteMark(const char* column)
    {
        return db.scalar(DbId::Main, QStringLiteral("select %1 from ORCCAP where PEDIDO = 10").arg(QLatin1String(column))).toInt();
    }
    QString quoteSel() { return db.scalar(DbId::Main, QStringLiteral("select SEL from ORCCAP where PEDIDO = 10")).toString(); }
    // The fixture begins with one stored order, number 12, so the expected counts include it.
    int orders() { return db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(); }
};

// Gives rows such as "1|A|AZUL|1|10": item, product, colour, sequence, percentage. The sort by
// product and sequence makes the result independent of the order of insertion. The table is a
// parameter so that the same check serves orders and quotes.
QStringList discountRows(TestDb& db, const QString& table, int number)
{
    return copyfix::rows(db,
                         QStringLiteral("select ITEM, PRODUTO, COR, SEQ, PERCENTUAL from %1 where PEDIDO = :P "
                                        "order by PRODUTO, SEQ")
                             .arg(table),
                         {{"P", number}});
}

} // namespace

class TestQuoteConversion : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each of its data rows. The session is
    // shared by the process, so without the reset a number handed over by one test would still be
    // there in the next.
    void init()
    {
        session().PedTra = 0;
        session().OrcTra = 10;
    }

    // The whole order: the header of the conversion's table, the items as they are, each
    // discount row once under its item (renumbered per product and colour), the final
    // discounts from 1; the quote marked with the order; the hand-over after the message.
    // Converted again, it is refused with its order named, before a number is taken.
    void quoteBecomesAWholeOrder()
    {
        ConversionFixture f;
        f.db.exec(DbId::Trans, QStringLiteral("insert into CONTPED (PEDIDO) values (120)"));
        // These orders are stored but not in the register, which ends at 120. The next number must
        // therefore step over 121 and 122 and become 123.
        for (int n : {121, 122})
            copyfix::insertRow(f.db, QStringLiteral("CAPPED"), copyfix::sourceHeader(n));
        // The recorder has to exist before the run, so that the texts shown to the user can be
        // compared.
        MessageRecorder rec;
        // The kind given is the source's: a quote goes in, and the order is what comes out.
        DocumentConversion conversion(f.db.dm(), f.headers, SalesDocumentKind::quote());
        const DocumentConversion::Outcome out = conversion.run(kQuote, 1, 6, QStringLiteral("NOTA NOVA"));
        QVERIFY(out.done);
        QCOMPARE(out.made.number, 123);
        QCOMPARE(out.made.companySequence, 42);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Orçamento transformado em pedido: 123")});
        // The hand-over swaps the two session fields: the new order's number goes in and the
        // quote's number is cleared.
        QCOMPARE(session().PedTra, 123);
        QCOMPARE(session().OrcTra, 0);

        // columnDiff gives text only for columns that differ, so an empty result means equal
        // headers, and a failure prints the columns concerned.
        const QString diff = columnDiff(row(f.db, QStringLiteral("CAPPED"), 123), convertedHeader(123, 42));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(documentLines(f.db, QStringLiteral("IMPPED"), 123), documentLines(f.db, QStringLiteral("ORCCOR"), kQuote));
        // The sequence runs on within a product and colour, across items: A in AZUL has 1 under
        // item 1 and 2 under item 2. The waiting discount of item 999999 must not appear.
        QCOMPARE(discountRows(f.db, QStringLiteral("PERMUL"), 123),
                 (QStringList{"1|A|AZUL|1|10", "2|A|AZUL|2|5", "3|B|*|1|3", "3|B|*|2|2", "3|B|*|3|1"}));
        QCOMPARE(copyfix::rows(f.db, QStringLiteral("select SEQ, PERCENTUAL from PERMULFIN where PEDIDO = 123 order by SEQ")),
                 (QStringList{"1|3", "2|1.5"}));
        QCOMPARE(f.db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED where PEDIDO = 123")).toInt(), 1);
        QCOMPARE(f.companySequence(), 42);
        // The order's number in the quote's BORDERO is what makes the second conversion below
        // stop.
        QCOMPARE(f.quoteMark("BORDERO"), 123);
        QCOMPARE(f.quoteSel(), QStringLiteral(" "));
        // the quote's rows stay
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("ORCCOR"), kQuote), 3);
        // Seven rows remain with the quote while five went to the order; the waiting discount is
        // among those that did not go.
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("ORCPERMUL"), kQuote), 7);

        // The recorder and PedTra are cleared first, so that what is found after the second run
        // can only come from that run.
        rec.clear();
        session().PedTra = 0;
        QVERIFY(!conversion.run(kQuote, 1, 6, QString()).done);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("O ORÇAMENTO 10 JÁ FOI TRANSFORMADO NO PEDIDO 123 - NADA FOI GRAVADO")});
        QCOMPARE(f.quoteMark("BORDERO"), 123);
        QCOMPARE(f.companySequence(), 42);
        // Order 12 from the fixture, 121, 122 and the converted 123 make four; a second order
        // would make five.
        QCOMPARE(f.orders(), 4);
        QCOMPARE(f.db.scalar(DbId::Trans, QStringLiteral("select max(PEDIDO) from CONTPED")).toInt(), 123);
        QCOMPARE(session().PedTra, 0);
    }

    // Two workstations press "TRANSFORMA EM PEDIDO" on one quote together: the second waits
    // for the first one's row, then is told which order the quote became; one order is made
    // and the second one's number goes back to the register.
    void twoWorkstationsConvertTogether()
    {
        ConversionFixture f;
        MessageRecorder rec;
        // The paths are read here, in the first thread, so the second one needs nothing from the
        // fixture's data module. They are indexed by the DbId value, so the array must keep the
        // order Main, Trans, Local.
        const QString paths[3] = {f.db.dm().databasePath(DbId::Main), f.db.dm().databasePath(DbId::Trans),
                                  f.db.dm().databasePath(DbId::Local)};
        QString secondRefusal;
        // the second workstation: its own module and connections, on a thread of its own so
        // that it can wait for the first one's lock
        std::unique_ptr<QThread> second(QThread::create([&] {
            // A Qt SQL connection may only be used in the thread that created it, so the module is
            // created, connected and disconnected inside this function.
            TDMTab dm;
            for (DbId id : {DbId::Main, DbId::Trans, DbId::Local})
                dm.setDatabase(id, paths[int(id)]);
            dm.connectAll();
            {
                // The inner block destroys the copier and its helpers before disconnectAll, so
                // nothing that uses the connections outlives them.
                OrderHeaderStore headers(dm);
                DocumentNumbers numbers(dm, SalesDocumentKind::order());
                OrderCopier copier(dm, numbers, headers, SalesDocumentKind::quote());
                OrderCopier::Request r;
                r.kind = OrderCopier::Kind::Conversion;
                r.source = kQuote;
                r.company = 1;
                r.customer = 5;
                // An exception leaving a thread function would end the program, so the refusal is
                // caught here and kept as text. The first thread reads that text only after wait
                // has returned.
                try {
                    copier.copy(r);
                    secondRefusal = QStringLiteral("(convertido)");
                } catch (const DbError& e) {
                    secondRefusal = e.message();
                }
            }
            dm.disconnectAll();
        }));
        OtherWorkstation watcher(f.db);
        // Asks Firebird's monitoring tables for a running statement that contains 'with lock',
        // which is how a blocked second workstation looks from outside. The watcher leaves out its
        // own connection because its query holds the same words and would find itself.
        const auto secondWaits = [&] {
            return watcher.scalar(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 "
                                                 "and MON$ATTACHMENT_ID <> current_connection and MON$SQL_TEXT containing 'with lock'")).toInt() > 0;
        };
        DocumentConversion conversion(f.db.dm(), f.headers, SalesDocumentKind::quote());
        bool waited = false;
        // The second workstation starts once the first item is written. By then the first
        // conversion is inside its transaction and holds the quote's row, so the two really meet.
        // The early return keeps later items from starting the thread again.
        conversion.onItem = [&](int written) {
            if (written != 1)
                return;
            second->start();
            QElapsedTimer t;
            t.start();
            // Polls every 20 ms for at most 20 seconds. The result is stored in waited, so a
            // timeout lets the conversion finish and is reported afterwards instead of hanging the
            // test.
            while (!(waited = secondWaits()) && t.elapsed() < 20000)
                QThread::msleep(20);
        };
        const DocumentConversion::Outcome out = conversion.run(kQuote, 1, 6, QString());
        // The first run has ended and released the row, so the second can go on to its refusal.
        // Its result may not be read before this wait.
        QVERIFY(second->wait(30000));
        // Without this check the test could pass with the two conversions simply running one after
        // the other.
        QVERIFY(waited);
        QVERIFY(out.done);
        QCOMPARE(secondRefusal, QStringLiteral("O ORÇAMENTO 10 JÁ FOI TRANSFORMADO NO PEDIDO %1 - NADA FOI GRAVADO")
                                    .arg(out.made.number));
        QCOMPARE(f.quoteMark("BORDERO"), out.made.number);
        QCOMPARE(f.orders(), 2);
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("IMPPED"), out.made.number), 3);
        // Had the second workstation's number stayed in the register, the highest entry would not
        // be the first one's order.
        QCOMPARE(f.db.scalar(DbId::Trans, QStringLiteral("select max(PEDIDO) from CONTPED")).toInt(), out.made.number);
    }

    // Where the order's number comes from, and a quote without items or discounts.
    void numberAndContents_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("discounts");
        QTest::newRow("register 120, orders 121 and 122") << "120" << 123 << 3 << 5;
        // With no register entry the count starts at 1, although order 12 is stored: the stored
        // number matters only when the next number would meet it.
        QTest::newRow("empty register") << "empty" << 1 << 3 << 5;
        QTest::newRow("register 1 to 10, order 12 stored") << "" << 11 << 3 << 5;
        // Deleting the quote's lines leaves the register at 1 to 10, so the number is 11 again and
        // only the header is written.
        QTest::newRow("no items, no discounts") << "bare" << 11 << 0 << 0;
    }
    void numberAndContents()
    {
        QFETCH(QString, setUp);
        QFETCH(int, expected);
        QFETCH(int, items);
        QFETCH(int, discounts);
        ConversionFixture f;
        if (setUp == u"120") {
            f.db.exec(DbId::Trans, QStringLiteral("insert into CONTPED (PEDIDO) values (120)"));
            for (int n : {121, 122})
                copyfix::insertRow(f.db, QStringLiteral("CAPPED"), copyfix::sourceHeader(n));
        } else if (setUp == u"empty") {
            f.db.exec(DbId::Trans, QStringLiteral("delete from CONTPED"));
        } else if (setUp == u"bare") {
            for (const char* t : {"ORCCOR", "ORCPERMUL", "ORCPERMULFIN"})
                f.db.exec(DbId::Main, QStringLiteral("delete from %1").arg(QLatin1String(t)));
        }
        MessageRecorder rec;
        DocumentConversion conversion(f.db.dm(), f.headers, SalesDocumentKind::quote());
        const DocumentConversion::Outcome out = conversion.run(kQuote, 1, 6, QString());
        QVERIFY(out.done);
        QCOMPARE(out.made.number, expected);
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("CAPPED"), expected), 1);
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("IMPPED"), expected), items);
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("PERMUL"), expected), discounts);
        // A quote with items here has two final discounts, while the bare case has had its own
        // deleted, so the number of items serves as the switch.
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("PERMULFIN"), expected), items ? 2 : 0);
        QCOMPARE(f.quoteMark("BORDERO"), expected);
        QCOMPARE(session().PedTra, expected);
    }

    // A failure inside the order's transaction: no row of the order, its number given back,
    // the quote still cancelled and in use, no hand-over.
    void failedConversionLeavesNothing()
    {
        ConversionFixture f;
        MessageRecorder rec;
        const int ordersBefore = f.orders();
        DocumentConversion conversion(f.db.dm(), f.headers, SalesDocumentKind::quote());
        // The error comes after two of the three items, when the header and some lines are already
        // written, so there is something to roll back.
        conversion.onItem = [](int written) {
            if (written == 2)
                throw DbError(QStringLiteral("FALHA FORÇADA"));
        };
        // The error does not reach the caller: run reports it in one message and returns an
        // outcome that is not done.
        QVERIFY(!conversion.run(kQuote, 1, 6, QString()).done);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().constFirst().contains(QStringLiteral("FALHA FORÇADA")), qPrintable(rec.texts().constFirst()));
        QCOMPARE(f.orders(), ordersBefore);
        for (const char* table : {"IMPPED", "PERMUL", "PERMULFIN"})
            QCOMPARE(copyfix::count(f.db, DbId::Main, QString::fromLatin1(table), 11), 0);
        // The register is in another database than the order, so rolling back the order's
        // transaction does not remove the number; it has to be given back separately.
        QCOMPARE(copyfix::count(f.db, DbId::Trans, QStringLiteral("CONTPED"), 11), 0);
        // BORDERO still holds 3 and not an order number, so the quote can be converted later.
        QCOMPARE(f.quoteMark("BORDERO"), 3);
        QCOMPARE(f.quoteSel(), QStringLiteral("U"));
        QCOMPARE(session().PedTra, 0);
        QCOMPARE(session().OrcTra, 10);
    }

    // The copy: the copy's header (buyer kept), items whole, three discount rows 1, 2, 3 under
    // their item, the block number advanced once and the number registered; a converted or
    // cancelled source starts unconverted. Customers who are not active stop it before
    // anything is taken; a blocked one gets the copy.
    void quoteCopy_data()
    {
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("sourceBordero");
        QTest::addColumn<bool>("copied");
        QTest::newRow("active, cancelled source") << 6 << 3 << true;
        // A BORDERO of 123 blocks a second conversion but not a copy, and the new quote must start
        // with 0 there.
        QTest::newRow("active, converted source") << 6 << 123 << true;
        QTest::newRow("blocked") << 9 << 0 << true;
        QTest::newRow("deactivated") << 7 << 0 << false;
        QTest::newRow("potential") << 8 << 0 << false;
    }
    void quoteCopy()
    {
        QFETCH(int, customer);
        QFETCH(int, sourceBordero);
        QFETCH(bool, copied);
        ConversionFixture f;
        f.db.exec(DbId::Main, QStringLiteral("update ORCCAP set BORDERO = :B where PEDIDO = 10"), {{"B", sourceBordero}});
        // The lines are read before the copy, so the later comparison also holds if the copy were
        // to disturb its source.
        const QStringList sourceBefore = documentLines(f.db, QStringLiteral("ORCCOR"), kQuote);
        MessageRecorder rec;
        DocumentNumbers numbers(f.db.dm(), SalesDocumentKind::quote());
        OrderCopyCommand cmd(f.db.dm(), numbers, f.headers, SalesDocumentKind::quote());
        QList<int> offered;
        // The callback stands in for the customer dialog. It records which customer was offered
        // and answers with the one of the test case, read through the command itself.
        cmd.chooseCustomer = [&](int o) {
            offered << o;
            return cmd.readCustomer(customer);
        };
        OrderCopyCommand::Input in;
        in.source = kQuote;
        in.company = QStringLiteral("1");
        in.sourceCustomer = 5;
        in.remark = QStringLiteral("NOTA NOVA");
        const OrderCopyCommand::Outcome o = cmd.copyOne(in);
        QCOMPARE(offered, QList<int>{5});
        // The quote register is in Main and empty at the start, so the count is 0 after a refusal
        // and 1 after a copy.
        const int registered = f.db.scalar(DbId::Main, QStringLiteral("select count(*) from ORCCONT")).toInt();
        if (!copied) {
            QCOMPARE(o, OrderCopyCommand::Outcome::InactiveCustomer);
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!")});
            QCOMPARE(registered, 0);
            QCOMPARE(f.companySequence(), 41);
            QCOMPARE(f.db.scalar(DbId::Main, QStringLiteral("select count(*) from ORCCAP")).toInt(), 1);
            // The checks below read the first entry of made, which exists only when a copy was
            // made.
            return;
        }
        QCOMPARE(o, OrderCopyCommand::Outcome::Done);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("COPIA DO PEDIDO EFETIVADA!!")});
        QCOMPARE(cmd.made.size(), 1);
        // The stored quote has number 10, so the copy gets 11 even though the quote register is
        // empty.
        QCOMPARE(cmd.made[0].number, 11);
        QCOMPARE(cmd.made[0].companySequence, 42);
        QCOMPARE(registered, 1);
        QCOMPARE(f.companySequence(), 42);
        ColumnValues expected = copiedQuoteHeader(11, 42);
        // The expected header was written for customer 6; the blocked customer's case needs 9 in
        // that column.
        for (auto& [column, value] : expected)
            if (column == u"CODIGOCLIENTE")
                value = customer;
        const QString diff = columnDiff(row(f.db, QStringLiteral("ORCCAP"), 11), expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(documentLines(f.db, QStringLiteral("ORCCOR"), 11), sourceBefore);
        QCOMPARE(discountRows(f.db, QStringLiteral("ORCPERMUL"), 11),
                 (QStringList{"1|A|AZUL|1|10", "2|A|AZUL|2|5", "3|B|*|1|3", "3|B|*|2|2", "3|B|*|3|1"}));
        QCOMPARE(copyfix::rows(f.db, QStringLiteral("select SEQ, PERCENTUAL from ORCPERMULFIN where PEDIDO = 11 order by SEQ")),
                 (QStringList{"1|3", "2|1.5"}));
        // A finished copy must have settled its number. A reservation left open would mean the
        // number was neither confirmed nor given back.
        QVERIFY(!numbers.hasOpenReservation());
        // the source is untouched, and no order was made
        QCOMPARE(f.quoteMark("BORDERO"), sourceBordero);
        QCOMPARE(f.orders(), 1);
    }

    // Only a kind that becomes an order converts: an order takes no number or block for it.
    void onlyQuotesConvert()
    {
        ConversionFixture f;
        DocumentNumbers orderNumbers(f.db.dm(), SalesDocumentKind::order());
        OrderCopier copier(f.db.dm(), orderNumbers, f.headers, SalesDocumentKind::order());
        OrderCopier::Request r;
        r.kind = OrderCopier::Kind::Conversion;
        // Number 12 is a stored order, so the refusal comes from the kind and not from a source
        // that cannot be found.
        r.source = 12;
        r.company = 1;
        QVERIFY_THROWS_EXCEPTION(DbError, copier.copy(r));
        QCOMPARE(f.companySequence(), 41);
        QCOMPARE(f.orders(), 1);
        // The register still holds its ten entries, 1 to 10, so no number was drawn before the
        // refusal.
        QCOMPARE(f.db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 10);
    }

    // Unreadable item columns take the conversion's replacements.
    void conversionItemFallbacks()
    {
        ConversionFixture f;
        f.db.exec(DbId::Main, QStringLiteral("delete from ORCCOR"));
        // Only the listed columns get a value, so the rest of the line is NULL unless the table
        // sets a default.
        f.db.exec(DbId::Main, QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO) "
                                             "values (10, 1, 2, 1, 'AZUL', 1, 1, 'A')"));
        MessageRecorder rec;
        DocumentConversion conversion(f.db.dm(), f.headers, SalesDocumentKind::quote());
        QVERIFY(conversion.run(kQuote, 1, 6, QString()).done);
        QStringList tees;
        for (int t = 1; t <= 15; ++t)
            tees << QStringLiteral("T%1").arg(t);
        // The expected row has a blank for TIPO, DES and COMPLEMENTO, two dots for UNIDADE, then
        // 18 zeros: three for SUBTRI, VALLIQCOMIMP and CODESC, and fifteen for T1 to T15.
        QCOMPARE(copyfix::rows(f.db, QStringLiteral("select TIPO, DES, COMPLEMENTO, UNIDADE, SUBTRI, VALLIQCOMIMP, CODESC, %1 "
                                                    "from IMPPED where PEDIDO = 11")
                                         .arg(tees.join(u','))),
                 QStringList{QStringLiteral(" | | |..|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0")});
        // COMDES is the exception that stays NULL. It is checked by itself because joined text may
        // not tell NULL from an empty string.
        QVERIFY(f.db.scalar(DbId::Main, QStringLiteral("select COMDES from IMPPED where PEDIDO = 11")).isNull());
    }
};

KQ_REGISTER_TEST(TestQuoteConversion, "test_quote_conversion");
#include "test_quote_conversion.moc"
