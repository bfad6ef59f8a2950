// The order window's actions without the window: the first header insert and the company's
// block number, the PDF copy through the outputs, and the guards of the commands.
#include "orders/service/order_entry_actions.h"
#include "orders/store/document_numbers.h"
#include "orders/service/order_pdf_copy.h"
#include "orders/store/order_customer_notes.h"
#include "orders/store/order_entry_store.h"
#include "orders/store/order_finish_store.h"
#include "orders/tests/fake_document_outputs.h"
#include "platform/core/app_paths.h"
#include "platform/text/cp1252.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Customer 5 and company 1 are the codes that header() and shownOrder() use, so the rows must keep
// these keys. PEDSEQ starts at 41 so that the first insert has to come out as 42, and carrier 3 is
// the value the save is expected to copy from the customer into the header.
void seed(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, CIDADE, UF, CGC, SITUACAO, CODVEN, CONTATO, "
                                       "CODIGOTRANSPORTADORA) values (5, 'LOJA A', 'CAMPINAS', 'SP', '1', 0, 4, 'ANA', 3)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 41)"));
}

// Builds the smallest header the tests store. pedidoRep and codigoTransportadora are left unset on
// purpose of the insert test: the values found there afterwards, 42 and 3, can then only have come
// from the save.
OrderHeader header(int number)
{
    OrderHeader h;
    h.pedido = number;
    h.codigoCliente = 5;
    h.codigoFornecedor = 1;
    h.dataPedido = QDate(2026, 3, 2);
    h.dataEntrega = QStringLiteral("30 DIAS");
    h.comprador = QStringLiteral("ANA");
    return h;
}

// Reads the sequence straight from the table, so the checks see what was stored and not what the
// save reports in its result.
int companySequence(TestDb& db)
{
    return db.scalar(DbId::Trans, QStringLiteral("select PEDSEQ from REPRES where CODIGO = 1")).toInt();
}

// Describes the document as the window would hold it: cond 1 stands for a stored document that is
// open, and calculationPending keeps its default. Tests that need a closed or uncalculated
// document take this one and change a single field, so each refusal can be traced to that field.
OrderShown shownOrder(int number)
{
    OrderShown s;
    s.cond = 1;
    s.number = QString::number(number);
    s.company = QStringLiteral("1");
    s.customer = 5;
    return s;
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name plus _data. Each run
// builds its own TestDb and, where needed, its own MessageRecorder, so rows and slots do not
// depend on the order they run in.
class TestOrderEntryActions : public QObject {
    Q_OBJECT
private slots:

    // Opening a stored document by number: free, held elsewhere or missing, for both kinds;
    // going on with one held elsewhere shares the order's mark and blanks the quote's.
    void openedDocumentMark_data()
    {
        // An empty sel means that no header is stored at all, which is how the missing case is
        // made. The last two columns describe the state after keepOpen, a step that belongs to a
        // document found in use elsewhere.
        QTest::addColumn<bool>("quote");
        QTest::addColumn<QString>("sel");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("afterKeepOpen");
        QTest::addColumn<bool>("heldHere");
        using F = OpenedDocumentMark::Found;
        QTest::newRow("order free") << false << "." << int(F::Marked) << "U" << true;
        QTest::newRow("order in use") << false << "U" << int(F::MarkedElsewhere) << "U" << true;
        QTest::newRow("order missing") << false << "" << int(F::Nothing) << "" << true;
        QTest::newRow("quote free") << true << " " << int(F::Marked) << "U" << false;
        // The two kinds part here: going on with an order in use leaves "U" in SEL and counts the
        // mark as held here, while the same step on a quote writes a blank and reports the mark as
        // not held.
        QTest::newRow("quote in use") << true << "U" << int(F::MarkedElsewhere) << " " << false;
        QTest::newRow("quote selected (X)") << true << "X" << int(F::Marked) << "U" << false;
    }
    // The test follows the order of calls in real use: open() looks at SEL and reports what it
    // found, and keepOpen() comes only when the answer was MarkedElsewhere.
    void openedDocumentMark()
    {
        QFETCH(bool, quote);
        QFETCH(QString, sel);
        QFETCH(int, found);
        QFETCH(QString, afterKeepOpen);
        QFETCH(bool, heldHere);
        TestDb db;
        const SalesDocumentKind& kind = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        // The row is written by SQL and not through the store, so SEL starts with exactly the
        // value under test. Table and database come from the kind, which lets one body serve
        // orders and quotes.
        if (!sel.isEmpty())
            db.exec(kind.headerDatabase, QStringLiteral("insert into %1 (PEDIDO, SEL) values (9, :S)").arg(kind.headerTable),
                    {{QStringLiteral(":S"), sel}});
        DocumentNumbers numbers(db.dm(), kind);
        OrderHeaderStore headers(db.dm(), kind);
        OpenedDocumentMark mark(numbers, headers);
        QCOMPARE(int(mark.open(9)), found);
        // Going on regardless is a choice only for a document held elsewhere, so the other rows
        // end with the result of open().
        if (found != int(OpenedDocumentMark::Found::MarkedElsewhere))
            return;
        QCOMPARE(mark.keepOpen(9), heldHere);
        QCOMPARE(db.scalar(kind.headerDatabase, QStringLiteral("select SEL from %1 where PEDIDO = 9").arg(kind.headerTable)).toString(),
                 afterKeepOpen);
    }
    // The first save takes the company's next block number and the customer's carrier, and
    // moves the company's sequence; a refused insert leaves the sequence as it was.
    void insertMovesTheSequenceOnlyWithTheRow()
    {
        // The steps below build on each other in one database: the insert, the repeated insert and
        // the update each start from what the step before left, so their order matters.
        TestDb db;
        seed(db);
        MessageRecorder rec;
        OrderHeaderStore store(db.dm());
        OrderCustomerNotes notes(db.dm());
        OrderHeaderSave save(db.dm(), store, notes);
        const auto first = save.InsertOrderHeader(header(12), false);
        QVERIFY2(first.saved && first.inserted, qPrintable(first.message));
        // PEDSEQ was seeded as 41, so the block number is 41 + 1 = 42. It is text in the header
        // but a number in REPRES, hence the two forms of comparison.
        QCOMPARE(first.header.pedidoRep, QStringLiteral("42"));
        QCOMPARE(first.header.codigoTransportadora, 3);
        QCOMPARE(companySequence(db), 42);
        // The returned header could be right while the row is not, so the block number and the
        // carrier are read back from CAPPED as well.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PEDSEQREP from CAPPED where PEDIDO = 12")).toString(),
                 QStringLiteral("42"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CODIGOTRANSPORTADORA from CAPPED where PEDIDO = 12")).toInt(),
                 3);

        // the same number again: refused, nothing moves
        const auto again = OrderHeaderSave(db.dm(), store, notes).InsertOrderHeader(header(12), false);
        // Number 12 is already in CAPPED. The attempt goes through a fresh OrderHeaderSave, so the
        // refusal cannot rest on anything the first object remembers; it has to come from the
        // stored data.
        QVERIFY(!again.saved);
        QVERIFY(!again.message.isEmpty());
        // Had the refused insert moved the sequence, this would read 43 and the company's
        // numbering would have a gap with no order behind it.
        QCOMPARE(companySequence(db), 42);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(), 1);

        // a later save updates the row and leaves the sequence alone
        OrderHeader changed = first.header;
        // The change starts from the header that the first save returned, so it already carries
        // block number 42 and carrier 3, and only the buyer differs.
        changed.comprador = QStringLiteral("BIA");
        // The second argument tells save() that the header is already stored, which selects the
        // update. The result must then report saved without inserted, and PEDSEQ must stay at 42.
        const auto update = save.save(changed, true, false);
        QVERIFY2(update.saved && !update.inserted, qPrintable(update.message));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select COMPRADOR from CAPPED where PEDIDO = 12")).toString(),
                 QStringLiteral("BIA"));
        QCOMPARE(companySequence(db), 42);
    }

    void pdfCopy_data()
    {
        // The folder ".." stands for no folder chosen. A non-empty reason makes the fake output
        // refuse the print, and copies is the complete list of files expected in the target folder
        // afterwards.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<bool>("quote");
        // The name is put together from the kind's prefix, the document number and the customer's
        // name from the seed: PED, 12 and LOJA A give "PED_12_LOJA A.pdf".
        QTest::newRow("copied") << QStringLiteral("copias") << QString() << QString()
                                << QStringList{QStringLiteral("PED_12_LOJA A.pdf")} << false;
        // the quote's copy takes the quote's name
        QTest::newRow("quote copied") << QStringLiteral("copias") << QString() << QString()
                                      << QStringList{QStringLiteral("Orc_12_LOJA A.pdf")} << true;
        // no folder: nothing is printed
        QTest::newRow("no folder") << QStringLiteral("..") << QString() << OrderPdfCopy::noFolderMessage()
                                   << QStringList() << false;
        // Here the folder exists and printing is attempted, so this row separates a refused print
        // from a missing folder: the outputs are called once, their reason comes back as the
        // message, and the folder stays empty.
        QTest::newRow("print refused") << QStringLiteral("copias") << QStringLiteral("sem modelo")
                                       << QStringLiteral("sem modelo") << QStringList() << false;
    }

    // "Copia pdf": the PDF the outputs write in mode 9, copied under the customer's name.
    void pdfCopy()
    {
        QFETCH(QString, folder);
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QFETCH(QStringList, copies);
        QFETCH(bool, quote);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        // A real folder is placed under the test database's own root, while ".." is passed on
        // unchanged because pdfCopy() has to recognise that exact value.
        const QString target = folder == QLatin1String("..") ? folder : db.root() + u'/' + folder;
        if (target != QLatin1String(".."))
            QDir().mkpath(target);
        QList<int> modes;
        FakeDocumentOutputs fake;
        // The fake takes the place of the printing outputs and records each mode it is called
        // with. It captures locals by reference, which holds because it is called only while this
        // function runs.
        fake.onPrint = [&](int mode, const OutputRequest& r) -> OutputOutcome {
            modes << mode;
            if (!reason.isEmpty())
                return {false, QString(), reason};
            // pdfCopy() copies the file whose path the outputs return, so a successful fake print
            // has to leave a real file there. For number 12 that is P12.pdf in the mail folder,
            // which then appears in the target under the customer's name.
            QDir().mkpath(AppPaths::emailDir());
            const QString pdf = AppPaths::emailDir() + QStringLiteral("/P%1.pdf").arg(r.number);
            QFile f(pdf);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4");
            return {true, pdf, QString()};
        };
        OrderEntryOutputs outputs(db.dm(), quote ? SalesDocumentKind::quote() : SalesDocumentKind::order(), &fake);
        const ActionOutcome o = outputs.pdfCopy(shownOrder(12), target, [] { return true; });
        QCOMPARE(o.message, message);
        QCOMPARE(o.done, !copies.isEmpty());
        // An empty list proves that the folder is checked before anything is printed; in the other
        // rows the print must have been tried.
        QCOMPARE(modes.isEmpty(), folder == QLatin1String(".."));
        // Comparing the whole list checks two things at once: the mode is 9 and the document was
        // printed exactly once.
        if (!modes.isEmpty())
            QCOMPARE(modes, QList<int>{9});
        if (target != QLatin1String(".."))
            QCOMPARE(QDir(target).entryList(QDir::Files), copies);
    }

    // Leaving the note stores it at once in the kind's header; nothing open stores nothing, and
    // a text that cannot be stored is refused with its reason.
    void noteLeft_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::addColumn<int>("cond");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("order") << false << 1 << "NOVA NOTA" << true << QString() << "NOVA NOTA";
        QTest::newRow("quote") << true << 1 << "NOVA NOTA" << true << QString() << "NOVA NOTA";
        QTest::newRow("nothing open") << false << 0 << "NOVA NOTA" << false << QString() << "ANTIGA";
        // The character ≤ has no place in code page 1252, although the é before it has one. The
        // whole text is refused because of it and the old note stays, with no partial or altered
        // text stored.
        QTest::newRow("text refused") << false << 1 << QStringLiteral("até ≤ 5") << false
                                      << cp1252::refusalMessage(QStringLiteral("até ≤ 5")) << "ANTIGA";
    }
    void noteLeft()
    {
        QFETCH(bool, quote);
        QFETCH(int, cond);
        QFETCH(QString, note);
        QFETCH(bool, done);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        const SalesDocumentKind& k = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        OrderHeaderStore store(db.dm(), k);
        OrderHeader h = header(12);
        // The header starts with a note of its own, so a row that must store nothing can be told
        // apart from one that stored an empty text.
        h.observacao = QStringLiteral("ANTIGA");
        store.insert(h, false);
        OrderShown shown = shownOrder(12);
        shown.cond = cond;
        // The result travels in the outcome and not through a message box: done and message carry
        // it, and the recorder must still be empty at the end, even for the refused text.
        const ActionOutcome o = OrderNoteSave(db.dm(), k).run(shown, note);
        QCOMPARE(o.done, done);
        QCOMPARE(o.message, message);
        QCOMPARE(store.load(12).header.observacao, stored);
        QVERIFY(rec.texts().isEmpty());
    }

    // "TROCAR CLIENTE" changes a stored, calculated document after the user's Yes; otherwise
    // the customer picked waits for a new document.
    void customerChange_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("customer");
        QTest::addColumn<QString>("buyer");
        QTest::newRow("order, yes") << false << int(Messages::Answer::Yes) << true << 6 << "BETO";
        QTest::newRow("quote, yes") << true << int(Messages::Answer::Yes) << true << 6 << "BETO";
        QTest::newRow("order, no") << false << int(Messages::Answer::No) << false << 5 << "ANA";
    }
    // The change is tried on a stored order or quote of customer 5, moving it to customer 6 along
    // with that customer's contact as the buyer. After a No, both fields must still hold the old
    // values.
    void customerChange()
    {
        QFETCH(bool, quote);
        QFETCH(int, answer);
        QFETCH(bool, done);
        QFETCH(int, customer);
        QFETCH(QString, buyer);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        // The answer has to be queued before run(), because the question is asked and answered
        // inside that call.
        rec.queueAnswers({Messages::Answer(answer)});
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (6, 'LOJA B', 0, 'BETO')"));
        const SalesDocumentKind& k = quote ? SalesDocumentKind::quote() : SalesDocumentKind::order();
        OrderHeaderStore store(db.dm(), k);
        store.insert(header(12), false);
        OrderEntryStore entry(db.dm(), k);
        const ActionOutcome o = OrderCustomerChange(entry).run(shownOrder(12), 6, QStringLiteral("BETO"));
        QCOMPARE(o.done, done);
        QCOMPARE(o.message, done ? OrderCustomerChange::doneMessage() : QString());
        // The question appears exactly once in every row, including those that end in Yes; the
        // success text comes back in the outcome and is not shown by the action.
        QCOMPARE(rec.texts(), QStringList{OrderCustomerChange::question()});
        QCOMPARE(store.load(12).header.codigoCliente, customer);
        QCOMPARE(store.load(12).header.comprador, buyer);

        // changesStored() decides between changing the stored document and keeping the customer
        // for a new one. Each of the two variants breaks one condition: pending is open but not
        // calculated, closed is calculated but has cond 0.
        OrderShown pending = shownOrder(12);
        pending.calculationPending = true;
        OrderShown closed = shownOrder(12);
        closed.cond = 0;
        QVERIFY(OrderCustomerChange::changesStored(shownOrder(12)));
        QVERIFY(!OrderCustomerChange::changesStored(pending));
        QVERIFY(!OrderCustomerChange::changesStored(closed));
    }

    // The engine refuses the header (a trigger of the agency's own): the sentence alone comes
    // back for the window, the engine's words go to the log, nothing is stored.
    void headerRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("update");
        // The rows are built from SalesDocumentKind::all(), so a kind added there is tested for
        // insert and update without touching this table. The kind travels as its index, and the
        // row's name shows its header table.
        for (int i = 0; i < SalesDocumentKind::all().size(); ++i) {
            const QByteArray table = SalesDocumentKind::all().at(i)->headerTable.toLatin1();
            QTest::newRow(table + " insert") << i << false;
            QTest::newRow(table + " update") << i << true;
        }
    }
    void headerRefusalSaidInPortuguese()
    {
        QFETCH(int, kind);
        QFETCH(bool, update);
        const SalesDocumentKind& k = *SalesDocumentKind::all().at(kind);
        TestDb db;
        seed(db);
        const DbId where = k.headerDatabase;
        // A row trigger for update fires only when a row is really updated, so header 12 must
        // exist first. In the insert case the table has to stay empty, or the count at the end
        // would not be 0.
        if (update)
            db.exec(where, QStringLiteral("insert into %1 (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE) values (12, 1, 5)")
                               .arg(k.headerTable));
        // The exception comes before the trigger because the trigger's body refers to it by name.
        // Its text, "capa protegida", is what marks the engine's own words in the check below.
        db.exec(where, QStringLiteral("create exception KQ_KEEP 'capa protegida'"));
        db.exec(where, QStringLiteral("create trigger KQ_KEEP_DOC for %1 before %2 as begin exception KQ_KEEP; end")
                           .arg(k.headerTable, update ? QStringLiteral("update") : QStringLiteral("insert")));
        MessageRecorder rec;
        // The capture must exist before the save, since the engine's words are logged during that
        // call.
        kqtest::LogCapture log;
        OrderHeaderStore store(db.dm(), k);
        OrderCustomerNotes notes(db.dm());
        const auto out = OrderHeaderSave(db.dm(), store, notes).save(header(12), update, false);
        QVERIFY(!out.saved);
        KQ_EXPECT_PORTUGUESE_REFUSAL(out.message, QStringLiteral("capa protegida"), log, 1);
        // A refused insert leaves 0 rows and a refused update leaves the 1 row stored beforehand,
        // so neither path may add or remove a header.
        QCOMPARE(db.scalar(where, QStringLiteral("select count(*) from %1").arg(k.headerTable)).toInt(), update ? 1 : 0);
    }

    // Without outputs for the kind nothing prints and nothing is said; the guards of the
    // commands refuse an order that is not open.
    void guards()
    {
        TestDb db;
        MessageRecorder rec;
        // A null outputs pointer is a supported state for a kind that cannot print: prints()
        // reports it, and preview() and mail() answer that nothing was done.
        OrderEntryOutputs none(db.dm(), SalesDocumentKind::order(), nullptr);
        QVERIFY(!none.prints());
        QCOMPARE(none.preview(shownOrder(12)).done, false);
        QVERIFY(!none.mail(shownOrder(12)));
        OrderShown closed = shownOrder(12);
        closed.cond = 0;
        QVERIFY(!OrderEntryOutputs::ready(closed));
        QCOMPARE(rec.last().text, QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!"));
        // This document is open, with cond 1, so only the missing calculation can stop it. The
        // different text shows that ready() tells the two cases apart.
        OrderShown pending = shownOrder(12);
        pending.calculationPending = true;
        QVERIFY(!OrderEntryOutputs::ready(pending));
        QCOMPARE(rec.last().text, QStringLiteral("PEDIDO NÃO FOI CALCULADO"));
        // Unlike ready(), which shows its text itself, the delete action hands its refusal back in
        // the outcome for the caller to show.
        const ActionOutcome deleted = OrderDeleteAction(db.dm()).run(closed);
        QVERIFY(!deleted.done);
        QCOMPARE(deleted.message, OrderDeleteAction::nothingMessage());
    }
};

// The class with Q_OBJECT is declared in this source and not in a header, so the generated moc
// code has to be included here, after the class definition.
KQ_REGISTER_TEST(TestOrderEntryActions, "test_order_entry_actions");
#include "test_order_entry_actions.moc"
