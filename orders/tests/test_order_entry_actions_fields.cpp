// The entry window's number and company fields without the window: entering the number, an
// empty number left (a new document or the situation panel), a typed number read, given up or
// held in use, and the notices of the company left, for the order and the quote.
#include "orders/service/order_number_field.h"
#include "data/session.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_entry_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
const SalesDocumentKind& kindOf(bool quote) { return quote ? SalesDocumentKind::quote() : SalesDocumentKind::order(); }

// Customer 5 is active with SITUACAO 0, and customer 6 has SITUACAO 2, the value that later comes
// back as the situation. agencyType goes into USUARIO.TIPO: 0 gives an agency with several
// companies, 1 an agency with a single one.
void seed(TestDb& db, int agencyType = 0)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (5, 'LOJA A', 0)"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (6, 'LOJA B', 2)"));
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, TIPO) values (1, 'AGENCIA', :T)"),
            {{QStringLiteral(":T"), agencyType}});
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ, CONCLI) values (1, 'FABRICA', 41, 1)"));
    // The parameter is 70 characters long, a "1" followed by 69 zeros. Only the first position is
    // set, so a test that reads it can tell whether it counts from the right place.
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (1, :P)"),
            {{QStringLiteral(":P"), QStringLiteral("1") + QString(69, u'0')}});
}

// Writes the header by SQL and not through OrderHeaderStore, so tests can store states that they
// need as a starting point, such as customer 77 or company 9, which the seed does not contain, or
// a mark held elsewhere.
void storeHeader(TestDb& db, const SalesDocumentKind& k, int number, int customer, int company, int cancelado, const QString& sel)
{
    db.exec(k.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CANCELADO, SEL) values (:P, :C, :F, :X, :S)")
                .arg(k.headerTable),
            {{QStringLiteral(":P"), number},
             {QStringLiteral(":C"), customer},
             {QStringLiteral(":F"), company},
             {QStringLiteral(":X"), cancelado},
             {QStringLiteral(":S"), sel}});
}

using Focus = NumberFieldFocus;
using A = Messages::Answer;
} // namespace

// QTest::addColumn and QFETCH carry these types in a QVariant, which needs them declared as
// metatypes. The macro specialises a Qt template and so has to stand at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(NumberFieldFocus)
Q_DECLARE_METATYPE(QList<Messages::Answer>)

class TestOrderEntryActionsFields : public QObject {
    Q_OBJECT
private slots:
    // Entering the number gives back the reservation and the typed discounts of the document
    // shown before; a single-company agency has company 1 fixed with its options.
    void numberEnter_data()
    {
        // Only agencyType 1 fixes the company, for the order and for the quote alike; with type 0
        // the company stays open and no options are returned.
        QTest::addColumn<bool>("quote");
        QTest::addColumn<int>("agencyType");
        QTest::newRow("order, several companies") << false << 0;
        QTest::newRow("order, one company") << false << 1;
        QTest::newRow("quote, one company") << true << 1;
    }
    void numberEnter()
    {
        QFETCH(bool, quote);
        QFETCH(int, agencyType);
        TestDb db;
        seed(db, agencyType);
        MessageRecorder rec;
        // The session is reached through a global accessor and outlives a single test, so it is
        // reset here to keep values of an earlier row from deciding this one.
        session() = Session{};
        const SalesDocumentKind& k = kindOf(quote);
        // A typed discount left over from the document shown before. Without this row the count of
        // 0 below would hold even if nothing were cleared.
        db.exec(DbId::Local, QStringLiteral("insert into PERMULTEM (SEQ, PERCENTUAL) values (1, 5)"));
        DocumentNumbers numbers(db.dm(), k);
        // The number is reserved before the field is entered, so that run() has something to give
        // back. It is kept in held because the reservation no longer exists when the table is
        // checked.
        const int held = numbers.reserve();
        const OrderNumberEnter::Outcome o = OrderNumberEnter(db.dm(), k, numbers).run();
        QVERIFY(!numbers.hasOpenReservation());
        // hasOpenReservation() only tells what the object believes; this query confirms that the
        // reserved number has also left the kind's number table.
        QCOMPARE(db.scalar(k.numberDatabase, QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(k.numberTable),
                           {{QStringLiteral(":P"), held}})
                     .toInt(),
                 0);
        QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from PERMULTEM")).toInt(), 0);
        QCOMPARE(o.singleCompany, agencyType == 1);
        QCOMPARE(o.options.has_value(), agencyType == 1);
        // Positions count from 1: at(1) gives the leading "1" of the seeded parameter. Counting
        // from 0 would read the second character, which is a "0".
        if (o.options)
            QCOMPARE(o.options->at(1), u'1');
        QVERIFY(rec.texts().isEmpty());
    }

    // An empty number left: an active customer gets a new number; one not active gets the
    // situation panel, instead of the number for the order, after it for the quote.
    void startNew_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::addColumn<int>("customer");
        QTest::addColumn<bool>("reserved");
        QTest::addColumn<int>("situation");
        QTest::newRow("order, active") << false << 5 << true << 0;
        // The blocked customer shows the difference between the kinds: the order gets situation 2
        // and no number, while the quote gets a number and situation 2 together.
        QTest::newRow("order, blocked") << false << 6 << false << 2;
        QTest::newRow("quote, active") << true << 5 << true << 0;
        QTest::newRow("quote, blocked") << true << 6 << true << 2;
    }
    // The test checks the outcome, the reservation and the window's state together, as the three
    // must agree: a number in the outcome means an open reservation and a cleared state.
    void startNew()
    {
        QFETCH(bool, quote);
        QFETCH(int, customer);
        QFETCH(bool, reserved);
        QFETCH(int, situation);
        TestDb db;
        seed(db);
        MessageRecorder rec;
        const SalesDocumentKind& k = kindOf(quote);
        DocumentNumbers numbers(db.dm(), k);
        OrderHeaderStore headers(db.dm(), k);
        OrderEntryStore entry(db.dm(), k);
        OrderEntryState state;
        // Cond and SenCapa start at 1, as for a stored document, so that both results are visible:
        // a new document sets them to 0, a refused one leaves them at 1.
        state.Cond = 1;
        state.SenCapa = 1;
        const auto o = OrderNumberLeave(numbers, headers, entry).startNew(state, customer);
        // A blocked customer still yields a value. The refusal is told by reserved being false and
        // by the situation, not by an empty optional.
        QVERIFY(o.has_value());
        QCOMPARE(o->reserved, reserved);
        QCOMPARE(o->situation, situation);
        QCOMPARE(numbers.hasOpenReservation(), reserved);
        // The number returned must be the one held in numbers, not merely some number. Without a
        // reservation it is an empty text, not "0".
        QCOMPARE(o->number, reserved ? QString::number(numbers.reserved()) : QString());
        // a new document starts from nothing stored; the refused one leaves the state alone
        QCOMPARE(state.Cond, reserved ? 0 : 1);
        QCOMPARE(state.SenCapa, reserved ? 0 : 1);
    }

    void acceptTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("number") << "12" << true;
        // Zero is a whole number but not a valid document number, so this row fixes the lower
        // limit: 1 is the smallest number looked up.
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("negative") << "-3" << false;
        QTest::newRow("letters") << "12A" << false;
        // The comma is the decimal sign in Brazilian notation. The text must be refused as a whole
        // and not cut down to 1, just as "12A" must not be read as 12.
        QTest::newRow("fraction") << "1,5" << false;
    }
    // Only a whole number above 0 is looked up; anything else is said and opens nothing.
    void acceptTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TestDb db;
        MessageRecorder rec;
        DocumentNumbers numbers(db.dm(), SalesDocumentKind::order());
        OrderHeaderStore headers(db.dm());
        OrderEntryStore entry(db.dm());
        OrderEntryState state;
        // Cond starts at 7, a value that neither result uses. An accepted number has to set it to
        // 1 and a refused one to 0, so a call that left the state alone would fail in both cases.
        state.Cond = 7;
        QCOMPARE(OrderNumberLeave(numbers, headers, entry).acceptTyped(state, typed), accepted);
        QCOMPARE(state.Cond, accepted ? 1 : 0);
        QCOMPARE(state.SenCapa, accepted ? 1 : 0);
        QCOMPARE(rec.texts(), accepted ? QStringList() : QStringList{OrderHeaderStore::invalidNumberMessage()});
    }

    // A typed number left, read and opened as the window does it: what is said and asked, the
    // state, the focus last asked for, the in-use mark and the situation panel.
    void typedNumber_data()
    {
        // Each row is one complete pass through the field. answers lists the replies in the order
        // the questions come, and said lists every text shown, questions and notices together, in
        // the order they appear.
        QTest::addColumn<bool>("quote");
        QTest::addColumn<int>("customer"); // 0: no header stored
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("cancelado");
        QTest::addColumn<QString>("sel");
        QTest::addColumn<QList<Messages::Answer>>("answers");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("cond");
        QTest::addColumn<NumberFieldFocus>("focus");
        QTest::addColumn<bool>("markHere");
        QTest::addColumn<bool>("abandoned");
        QTest::addColumn<int>("situation");
        // The texts are taken from each kind's own entry, because an order and a quote word the
        // same situation differently.
        const SalesDocumentKind::Entry& o = SalesDocumentKind::order().entry;
        const SalesDocumentKind::Entry& q = SalesDocumentKind::quote().entry;
        const QString cancelled = QStringLiteral("Pedido cancelado  - ABORTA?");
        using L = QList<A>;
        QTest::newRow("order free") << false << 5 << 1 << 0 << "." << L{} << QStringList{} << true << 1 << Focus::Stay
                                    << true << false << 0;
        // A missing number costs two messages, the notice and then the question. Yes leads on to
        // the order date with cond 0, as a new document; No sends the focus back to the number.
        QTest::newRow("missing, taken as new") << false << 0 << 0 << 0 << "" << L{A::Yes}
                                               << QStringList{o.missing, o.useAsNew} << false << 0 << Focus::OrderDate
                                               << false << false << 0;
        QTest::newRow("missing, not taken") << false << 0 << 0 << 0 << "" << L{A::No}
                                            << QStringList{o.missing, o.useAsNew} << false << 0 << Focus::Number << false
                                            << false << 0;
        // Customer 77 is not in the seed. A header without its customer is not shown at all and
        // the state falls back to 0, with no question asked.
        QTest::newRow("customer missing") << false << 77 << 1 << 0 << "." << L{}
                                          << QStringList{QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: 77")} << false << 0
                                          << Focus::Number << false << false << 0;
        // A missing company weighs less than a missing customer: the document is shown, stays open
        // with cond 1 and is marked here, and only the focus moves to the company so that it can
        // be corrected.
        QTest::newRow("company missing") << false << 5 << 9 << 0 << "." << L{}
                                         << QStringList{QStringLiteral("Registro Inexiste")} << true << 1 << Focus::Company
                                         << true << false << 0;
        // shown stays true although the user aborts, because the document has been read by then.
        // What records the abort is cond 0, the focus on the number and the absence of a mark.
        QTest::newRow("cancelled, aborted") << false << 5 << 1 << 4 << "." << L{A::Yes} << QStringList{cancelled} << true
                                            << 0 << Focus::Number << false << false << 0;
        QTest::newRow("cancelled, opened") << false << 5 << 1 << 4 << "." << L{A::No} << QStringList{cancelled} << true << 1
                                           << Focus::Stay << true << false << 0;
        QTest::newRow("quote cancelled: no question") << true << 5 << 1 << 4 << " " << L{} << QStringList{} << true << 1
                                                      << Focus::Stay << true << false << 0;
        // The read succeeds and the clash is found only when the document is opened, so shown is
        // true here as well. abandoned separates this end from an aborted cancelled order, which
        // otherwise has the same cond and focus.
        QTest::newRow("order in use, abandoned") << false << 5 << 1 << 0 << "U" << L{A::Yes}
                                                 << QStringList{o.inUse, o.abandon} << true << 0 << Focus::Number << false
                                                 << true << 0;
        QTest::newRow("order in use, shared") << false << 5 << 1 << 0 << "U" << L{A::No} << QStringList{o.inUse, o.abandon}
                                              << true << 1 << Focus::Stay << true << false << 0;
        // Going on with a quote in use keeps it open with cond 1 but without a mark of its own,
        // while the order in the row above shares the mark.
        QTest::newRow("quote in use, blanked") << true << 5 << 1 << 0 << "U" << L{A::No} << QStringList{q.inUse, q.abandon}
                                               << true << 1 << Focus::Stay << false << false << 0;
        QTest::newRow("order, customer blocked") << false << 6 << 1 << 0 << "." << L{} << QStringList{} << true << 1
                                                 << Focus::Stay << true << false << 0;
        // The situation panel is asked for only by the quote. The same blocked customer on an
        // order, one row up, opens with situation 0.
        QTest::newRow("quote, customer blocked") << true << 6 << 1 << 0 << " " << L{} << QStringList{} << true << 1
                                                 << Focus::Stay << true << false << 2;
    }
    // Runs the three calls in the order the window needs: acceptTyped() sets the state,
    // LoadOrder() reads the document and may lower it, and opened() marks the document according
    // to what is left in the state.
    void typedNumber()
    {
        QFETCH(bool, quote);
        QFETCH(int, customer);
        QFETCH(int, company);
        QFETCH(int, cancelado);
        QFETCH(QString, sel);
        QFETCH(QList<Messages::Answer>, answers);
        QFETCH(QStringList, said);
        QFETCH(bool, shown);
        QFETCH(int, cond);
        QFETCH(NumberFieldFocus, focus);
        QFETCH(bool, markHere);
        QFETCH(bool, abandoned);
        QFETCH(int, situation);
        TestDb db;
        seed(db);
        const SalesDocumentKind& k = kindOf(quote);
        // Customer 0 means that number 9 is not stored, which gives the missing-document rows.
        if (customer != 0)
            storeHeader(db, k, 9, customer, company, cancelado, sel);
        MessageRecorder rec;
        for (A a : answers)
            rec.queueAnswers({a});
        DocumentNumbers numbers(db.dm(), k);
        OrderHeaderStore headers(db.dm(), k);
        OrderEntryStore entry(db.dm(), k);
        OrderNumberLeave leave(numbers, headers, entry);
        OrderEntryState state;
        QVERIFY(leave.acceptTyped(state, QStringLiteral("9")));
        const OrderNumberLeave::Read read = leave.LoadOrder(state, 9);
        QCOMPARE(read.show, shown);
        QCOMPARE(read.companyMissing, company == 9);
        // opened() is called even when the read has given up, so the rows with cond 0 also prove
        // that it neither marks nor asks anything then. With no document read, customer 5 fills
        // the argument.
        const OrderNumberLeave::Opened opened = leave.opened(state, 9, read.show ? read.order.header.codigoCliente : 5);
        QCOMPARE(rec.texts(), said);
        // No answer may be left over and no question may go without one. Together with the list of
        // texts, this catches a question that is skipped as well as one that is asked twice.
        QCOMPARE(rec.pendingAnswers(), 0);
        QCOMPARE(rec.unanswered(), 0);
        QCOMPARE(state.Cond, cond);
        // opened() runs last, so its request for the focus wins; when it answers Stay, the request
        // made by the read still stands.
        QCOMPARE(opened.focus != Focus::Stay ? opened.focus : read.focus, focus);
        QCOMPARE(opened.markHere, markHere);
        QCOMPARE(opened.abandoned, abandoned);
        QCOMPARE(opened.situation, situation);
        // SEL is checked in the table only for a document that is stored and still open. "U" must
        // be there when the mark is held here, and a blank when the quote in use was opened
        // without one.
        if (customer != 0 && !abandoned && cond != 0)
            QCOMPARE(db.scalar(k.headerDatabase, QStringLiteral("select SEL from %1 where PEDIDO = 9").arg(k.headerTable)).toString(),
                     markHere ? QStringLiteral("U") : QStringLiteral(" "));
    }

    // The company left: a new document of a company that announces first orders says so when
    // the customer has none there; the order (not the quote) looks for open warranties. The
    // quick header announces by the company's own flag.
    void companyLeft_data()
    {
        QTest::addColumn<bool>("quote");
        QTest::addColumn<bool>("quick");
        QTest::addColumn<int>("cond");
        QTest::addColumn<int>("conCli");
        QTest::addColumn<bool>("earlierDocument");
        QTest::addColumn<bool>("openWarranty");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("warns");
        // The notice needs three things at once: a new document with cond 0, a company with CONCLI
        // 1 and no earlier document. The next three rows each take one of them away.
        QTest::newRow("first order") << false << false << 0 << 1 << false << false << true << false;
        QTest::newRow("not the first") << false << false << 0 << 1 << true << false << false << false;
        QTest::newRow("stored order") << false << false << 1 << 1 << false << false << false << false;
        QTest::newRow("company not announcing") << false << false << 0 << 0 << false << false << false << false;
        QTest::newRow("first quote") << true << false << 0 << 1 << false << false << true << false;
        // cond 1 and conCli 0 rule out the first-order notice, so only the warranty can have an
        // effect here. The quote in the next row has the same data and must not warn.
        QTest::newRow("order, open warranty") << false << false << 1 << 0 << false << true << false << true;
        QTest::newRow("quote, open warranty") << true << false << 1 << 0 << false << true << false << false;
        // The quick header takes another way in, announceFirstOrder(), which receives just the two
        // codes and has to find the company's flag itself.
        QTest::newRow("quick header, announcing") << false << true << 0 << 1 << false << false << true << false;
        QTest::newRow("quick header, silent") << false << true << 0 << 0 << false << false << false << false;
    }
    void companyLeft()
    {
        QFETCH(bool, quote);
        QFETCH(bool, quick);
        QFETCH(int, cond);
        QFETCH(int, conCli);
        QFETCH(bool, earlierDocument);
        QFETCH(bool, openWarranty);
        QFETCH(bool, notice);
        QFETCH(bool, warns);
        TestDb db;
        seed(db);
        // The flag is set in the table for the quick route, which looks it up; the other route
        // gets it in the Company value built below. Both must carry the same conCli for a row to
        // mean the same on either route.
        db.exec(DbId::Trans, QStringLiteral("update REPRES set CONCLI = :C where CODIGO = 1"), {{QStringLiteral(":C"), conCli}});
        const SalesDocumentKind& k = kindOf(quote);
        // The earlier document has number 3 and the same customer 5 and company 1, as the notice
        // is about this pair and not about the customer alone.
        if (earlierDocument)
            storeHeader(db, k, 3, 5, 1, 0, QStringLiteral("."));
        if (openWarranty) {
            // The two rows are joined by warranty number 4: GARCAP ties it to customer 5 and
            // company 1, and SITGAR holds its situation. Changing the number in one place only
            // would break the pair.
            db.exec(DbId::Trans, QStringLiteral("insert into GARCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (4, 5, 1)"));
            db.exec(DbId::Trans, QStringLiteral("insert into SITGAR (PEDIDO) values (4)"));
        }
        MessageRecorder rec;
        OrderHeaderStore headers(db.dm(), k);
        OrderEntryStore entry(db.dm(), k);
        OrderHeaderFieldRules rules(db.dm());
        OrderCompanyLeave leave(headers, entry, rules);
        bool warned = false;
        if (quick) {
            leave.announceFirstOrder(1, 5);
        } else {
            // The company is filled by hand, as if the field had already been looked up, so run()
            // is tested apart from that lookup. found has to be true for it to count as an
            // existing company.
            OrderHeaderFieldRules::Company c;
            c.found = true;
            c.codigo = 1;
            c.conCli = conCli;
            warned = leave.run(c, 5, cond).openWarranties;
        }
        // The open warranty is returned as a flag and not said here, so even the row that warns
        // expects no text from the recorder.
        QCOMPARE(rec.texts(), notice ? QStringList{OrderCompanyLeave::firstOrderMessage()} : QStringList());
        if (notice)
            QCOMPARE(rec.last().kind, 1);
        QCOMPARE(warned, warns);
    }
};

KQ_REGISTER_TEST(TestOrderEntryActionsFields, "test_order_entry_actions_fields");
#include "test_order_entry_actions_fields.moc"
