// Financial entries on real databases: a new entry stored whole with its instalments, the
// header checks that refuse before anything is stored, a change that leaves instalments and
// payments alone, the deletion of an entry with everything on it, and the payments of
// instalments and cheques with the entry's paid value and situation following them.
#include "finance/payables/entry_cheques.h"
#include "finance/payables/entry_settlement.h"
#include "finance/payables/financial_entries.h"
#include "finance/tests/payables_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace payablesfixture;

// Each test, and each data row, works on a TestDb of its own, so numbering starts at 1 and the
// tests can name entries, instalments and cheques by fixed numbers. FinancialEntries creates,
// changes and removes entries, EntrySettlement pays them and EntryCheques edits their instalments
// and cheques. The outcome is read back from the tables as strings: instalments() gives
// number:value:paid:situation:due:paid on, and settlement() gives the entry's paid
// value/situation.
class TestFinancialEntries : public QObject {
    Q_OBJECT
private slots:
    void createStoresPlan()
    {
        TestDb db;
        FinancialEntries entries(db.dm());
        const int first = entries.create(header(QStringLiteral("100"), QStringLiteral("30/60/90")));
        QCOMPARE(first, 1);
        // The entry is dated 10/03/2024, so 30, 60 and 90 days fall on 9 April, 9 May and 8 June.
        // Each part is 100 / 3 cut to four places; the sum, 99,9999, is not topped up on the last
        // one.
        QCOMPARE(instalments(db, first), (QStringList{QStringLiteral("1:33,3333:-:0:09/04/2024:-"),
                                                      QStringLiteral("2:33,3333:-:0:09/05/2024:-"),
                                                      QStringLiteral("3:33,3333:-:0:08/06/2024:-")}));
        QCOMPARE(settlement(db, first), QStringLiteral("0,00/0"));
        // With neither a condition nor a number of instalments the entry is a cash one: a single
        // instalment, due and paid on the entry's own date, which settles the entry at once. Its
        // number is 4 because instalments are numbered across entries.
        const int cash = entries.create(header(QStringLiteral("250"), QString()));
        QCOMPARE(cash, 2);
        QCOMPARE(instalments(db, cash), QStringList{QStringLiteral("4:250,0000:250,00:1:10/03/2024:10/03/2024")});
        QCOMPARE(settlement(db, cash), QStringLiteral("250,00/1"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CONDICAOPAGAMENTO from LanFin where ID = 2")).toString(),
                 QStringLiteral("A VISTA"));
        // One sum checks four columns: the party's code 7 must stand in exactly one of them and
        // the others must hold 0. A code stored twice would give 14, and a null in any column
        // would make the sum null, read as 0.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select CODIGOCLIENTE + CODIGOFORNECEDOR + CODIGOVENDEDOR + CodigoForCP "
                                                      "from LanFin where ID = 2")).toInt(), 7);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("spaces removed") << "aluguel sala" << "ALUGUELSALA";
        QTest::newRow("empty") << "" << "ST-1";
        QTest::newRow("SEM TITULO") << "SEM TITULO" << "ST-1";
        // Typed with 23 characters, of which 3 are spaces. The limit of 20 therefore applies to
        // what is left once the spaces are gone.
        QTest::newRow("twenty after the spaces go") << "ABCDE FGHIJ KLMNO PQRST" << "ABCDEFGHIJKLMNOPQRST";
    }
    void titles()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestDb db;
        FinancialEntries::Header h = header();
        h.titulo = typed;
        FinancialEntries(db.dm()).create(h);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select TITULO from LanFin where ID = 1")).toString(), stored);
    }

    // Refused before the save: nothing stored, the message says why.
    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The three length cases are each one character over the limit, so they also pin down
        // where it lies.
        QTest::newRow("title 21") << "titulo" << QString(21, u'A') << "O TÍTULO ACEITA NO MÁXIMO 20 CARACTERES";
        QTest::newRow("condition 41") << "condicao" << QString(41, u'3') << "A CONDIÇÃO DE PAGAMENTO ACEITA NO MÁXIMO 40 CARACTERES";
        QTest::newRow("history 91") << "historico" << QString(91, u'H') << "O HISTÓRICO ACEITA NO MÁXIMO 90 CARACTERES";
        QTest::newRow("30/60S") << "condicao" << "30/60S" << "CONDIÇÃO DE PAGAMENTO INVÁLIDA";
        QTest::newRow("no digits") << "condicao" << "ABC" << "CONDIÇÃO DE PAGAMENTO INVÁLIDA";
        // The sign has no place in the Windows code page for Western European text. The empty
        // message means that some refusal is required, whatever its wording.
        QTest::newRow("outside the code page") << "historico" << "≤ 10" << "";
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestDb db;
        // Starts from a header that would be accepted and replaces one field, so the refusal can
        // come from that field alone.
        FinancialEntries::Header h = header();
        (field == QLatin1String("titulo") ? h.titulo : field == QLatin1String("condicao") ? h.condicao : h.historico) = value;
        // Stays empty when create() does not refuse, which the check after the try block reports.
        // An exception of another type is not caught here and fails the test.
        QString got;
        try {
            FinancialEntries(db.dm()).create(h);
        } catch (const EntryRefused& r) {
            got = r.message;
        }
        QVERIFY(!got.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(got, message);
        QCOMPARE(count(db, QStringLiteral("LanFin")), 0);
        QCOMPARE(count(db, QStringLiteral("ItemLanFin")), 0);
    }

    // The database refuses the third instalment: no entry is left without its instalments.
    void failedInstalmentStoresNothing()
    {
        TestDb db;
        // Two instalments go in and the third is refused, so at the time of the error there are
        // already rows that must be undone.
        refuseAfter(db, QStringLiteral("ItemLanFin"), 2);
        // A DbError and not an EntryRefused: the header is valid, and the failure comes from the
        // database during the save.
        QVERIFY_THROWS_EXCEPTION(DbError, FinancialEntries(db.dm()).create(header(QStringLiteral("100"), QStringLiteral("30/60/90"))));
        QCOMPARE(count(db, QStringLiteral("LanFin")), 0);
        QCOMPARE(count(db, QStringLiteral("ItemLanFin")), 0);
    }

    // A change rewrites the header only: the instalments, the paid value and the situation stay.
    void changeKeepsInstalmentsAndPayments()
    {
        TestDb db;
        FinancialEntries entries(db.dm());
        const int id = entries.create(header(QStringLiteral("300"), QString(), 3));
        const QStringList before = instalments(db, id);
        EntrySettlement pay(db.dm());
        // The fields are entry, instalment, cheque (0 for none), date, amount as typed, and
        // history. The instalment's number is the first part of its string from instalments().
        QVERIFY(pay.pay({id, before.first().section(u':', 0, 0).toInt(), 0, QDate(2024, 4, 1), QStringLiteral("100"), {}}).ok);
        // Value, condition and number of instalments all differ from the original, so a change
        // that rebuilt the plan would show in the rows compared below.
        FinancialEntries::Header h = header(QStringLiteral("1.234,56"), QStringLiteral("30/60"), 5);
        h.titulo = QString();
        // Moves the entry from one kind of party to another. The new code must go to
        // CODIGOFORNECEDOR and CODIGOCLIENTE must be cleared to 0, or the entry would belong to
        // two parties.
        h.partyKind = FinancialEntries::Company;
        h.partyCode = 3;
        entries.change(id, h);
        QCOMPARE(settlement(db, id), QStringLiteral("100,00/0"));
        // The first instalment is left out because the payment above changed it. The others must
        // be identical.
        QCOMPARE(instalments(db, id).mid(1), before.mid(1));
        QSqlQuery q = Sql::exec(db.dm().KalmetQuib(),
                                QStringLiteral("select TITULO, VALORTOTAL, CODIGOFORNECEDOR, CODIGOCLIENTE, NUMERODEVEZES, "
                                               "CONDICAOPAGAMENTO from LanFin where ID = :I"),
                                {{QStringLiteral(":I"), id}});
        QVERIFY(q.next());
        // An emptied title becomes plain ST on a change, whereas create() stores ST-1.
        QCOMPARE(q.value(0).toString(), QStringLiteral("ST"));
        QCOMPARE(q.value(1).toDouble(), 1234.56);
        QCOMPARE(q.value(2).toInt(), 3);
        QCOMPARE(q.value(3).toInt(), 0);
        QCOMPARE(q.value(4).toInt(), 5);
        QCOMPARE(q.value(5).toString(), QStringLiteral("30/60"));
    }

    // A change may not state more paid down than the entry's value: refused, the header kept.
    void changeRefusesDownAboveTotal()
    {
        TestDb db;
        FinancialEntries entries(db.dm());
        const int id = entries.create(header(QStringLiteral("100"), QStringLiteral("30")));
        QString got;
        try {
            // The last argument is the down payment: 150 on a value of 100.
            entries.change(id, header(QStringLiteral("100"), QStringLiteral("30"), 0, QStringLiteral("150")));
        } catch (const EntryRefused& r) {
            got = r.message;
        }
        QCOMPARE(got, QStringLiteral("O VALOR DE ENTRADA É MAIOR QUE O VALOR DO TÍTULO"));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORENTRADA from LanFin")).toDouble(), 0.0);
    }

    // Two entries with instalments, cheques and payments; deleting one removes exactly its rows.
    void deleteCascade()
    {
        TestDb db;
        FinancialEntries entries(db.dm());
        // Entry a gets instalments 1 and 2, entry b gets 3 and 4. Cheque 1 then hangs on
        // instalment 1 and cheque 2 on instalment 3, so both entries have rows in every table
        // concerned.
        const int a = entries.create(header(QStringLiteral("200"), QString(), 2));
        const int b = entries.create(header(QStringLiteral("200"), QString(), 2));
        addCheque(db, 1, 1, 50);
        addCheque(db, 2, 3, 50);
        EntrySettlement pay(db.dm());
        QVERIFY(pay.pay({a, 1, 1, QDate(2024, 4, 1), QStringLiteral("50"), {}}).ok);
        QVERIFY(pay.pay({a, 2, 0, QDate(2024, 4, 1), QStringLiteral("100"), {}}).ok);
        QVERIFY(pay.pay({b, 3, 2, QDate(2024, 4, 1), QStringLiteral("50"), {}}).ok);
        QVERIFY(pay.pay({b, 4, 0, QDate(2024, 4, 1), QStringLiteral("100"), {}}).ok);
        // Taken after the payments, so that b's paid values and dates are part of the comparison.
        const QStringList bRows = instalments(db, b);
        entries.remove(a);
        QCOMPARE(count(db, QStringLiteral("LanFin")), 1);
        QCOMPARE(instalments(db, b), bRows);
        QCOMPARE(count(db, QStringLiteral("ItemLanFin")), 2);
        QCOMPARE(count(db, QStringLiteral("CheItemLanFin"), QStringLiteral("where ID = 2")), 1);
        QCOMPARE(count(db, QStringLiteral("CheItemLanFin")), 1);
        QCOMPARE(count(db, QStringLiteral("PagFin")), 2);
        // A payment made through a cheque is stored with IDItem 0, so b's two payments have to be
        // looked up by cheque 2 and by instalment 4. A deletion that matched on IDItem alone would
        // miss the cheque's payment.
        QCOMPARE(count(db, QStringLiteral("PagFin"), QStringLiteral("where IDChe = 2 or IDItem = 4")), 2);
    }

    // The database refuses a statement half way down the deletion: everything stays.
    void failedCascadeKeepsAll()
    {
        TestDb db;
        FinancialEntries entries(db.dm());
        const int a = entries.create(header(QStringLiteral("200"), QString(), 2));
        addCheque(db, 1, 1, 50);
        QVERIFY(EntrySettlement(db.dm()).pay({a, 1, 1, QDate(2024, 4, 1), QStringLiteral("50"), {}}).ok);
        // The very first delete on ItemLanFin is refused. Whatever the cascade had removed from
        // other tables before it must be back afterwards, which the four counts check.
        refuseAfter(db, QStringLiteral("ItemLanFin"), 0, QStringLiteral("delete"));
        QVERIFY_THROWS_EXCEPTION(DbError, entries.remove(a));
        QCOMPARE(count(db, QStringLiteral("LanFin")), 1);
        QCOMPARE(count(db, QStringLiteral("ItemLanFin")), 2);
        QCOMPARE(count(db, QStringLiteral("CheItemLanFin")), 1);
        QCOMPARE(count(db, QStringLiteral("PagFin")), 1);
    }

    // An instalment of 100 paid with what is typed: settled whatever the amount.
    void payInstalment_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("paid");
        QTest::newRow("40 of 100") << "40,00" << "40,00";
        // A payment of zero still settles the instalment; the amount does not decide the
        // situation.
        QTest::newRow("zero") << "0" << "0,00";
        QTest::newRow("empty is zero") << "" << "0,00";
        // More than the instalment's 100 is accepted too, and the dot is read as a thousands
        // separator.
        QTest::newRow("thousands dot") << "1.234,56" << "1234,56";
    }
    void payInstalment()
    {
        QFETCH(QString, typed);
        QFETCH(QString, paid);
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("100"), QStringLiteral("30")));
        const auto out = EntrySettlement(db.dm()).pay({id, 1, 0, QDate(2024, 4, 9), typed, QStringLiteral("PAGO")});
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(out.payment, 1);
        QCOMPARE(out.message, QStringLiteral("PAGAMENTO EFETIVADO"));
        // The date appears twice because the payment is made on the due day, 30 days after 10
        // March. The stored value stays at 100,0000 whatever was paid.
        QCOMPARE(instalments(db, id), QStringList{QStringLiteral("1:100,0000:%1:1:09/04/2024:09/04/2024").arg(paid)});
        QCOMPARE(settlement(db, id), paid + QStringLiteral("/1"));
        QCOMPARE(count(db, QStringLiteral("PagFin"), QStringLiteral("where IDItem = 1 and IDChe = 0 and HISTORICO = 'PAGO'")), 1);
    }

    // Follows one instalment paid by two cheques: each payment raises the paid value of the
    // instalment and of the entry, and the situation changes when the last open cheque is paid.
    void payCheques()
    {
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("100"), QStringLiteral("30")));
        addCheque(db, 1, 1, 50);
        addCheque(db, 2, 1, 50);
        EntrySettlement pay(db.dm());
        QCOMPARE(pay.openCheques(1), 2);
        // with open cheques the instalment is paid through them
        const auto direct = pay.pay({id, 1, 0, QDate(2024, 4, 1), QStringLiteral("100"), {}});
        QVERIFY(!direct.ok);
        QCOMPARE(direct.message, EntrySettlement::chequesPendingMessage());
        QCOMPARE(count(db, QStringLiteral("PagFin")), 0);
        QVERIFY(pay.pay({id, 1, 1, QDate(2024, 4, 1), QStringLiteral("50,00"), {}}).ok);
        // Half is paid and one cheque is open: the paid value is already 50,00, but the situation
        // stays 0 and no payment date is set.
        QCOMPARE(instalments(db, id), QStringList{QStringLiteral("1:100,0000:50,00:0:09/04/2024:-")});
        // A cheque's payment names the cheque and leaves IDItem at 0, the reverse of a direct
        // payment.
        QCOMPARE(count(db, QStringLiteral("PagFin"), QStringLiteral("where IDItem = 0 and IDChe = 1")), 1);
        QCOMPARE(settlement(db, id), QStringLiteral("50,00/0"));
        QVERIFY(pay.pay({id, 1, 2, QDate(2024, 4, 5), QStringLiteral("50,00"), {}}).ok);
        // The second cheque closes the instalment, which takes the date of this last payment, 5
        // April.
        QCOMPARE(instalments(db, id), QStringList{QStringLiteral("1:100,0000:100,00:1:09/04/2024:05/04/2024")});
        QCOMPARE(settlement(db, id), QStringLiteral("100,00/1"));
        // a settled cheque is not paid again
        const auto again = pay.pay({id, 1, 2, QDate(2024, 4, 5), QStringLiteral("50,00"), {}});
        QVERIFY(!again.ok);
        QCOMPARE(again.message, EntrySettlement::settledElsewhereMessage());
        QCOMPARE(count(db, QStringLiteral("PagFin")), 2);
    }

    // Down payment 50 and two instalments of 100.
    void downPaymentThenInstalments()
    {
        TestDb db;
        // The down payment becomes instalment 1, settled at once; the remaining 200 is split into
        // instalments 2 and 3.
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("250"), QString(), 2, QStringLiteral("50")));
        EntrySettlement pay(db.dm());
        QCOMPARE(settlement(db, id), QStringLiteral("50,00/0"));
        // An empty string means that the entry can still be paid; otherwise the text is the reason
        // it cannot.
        QCOMPARE(pay.checkOpen(id), QString());
        QVERIFY(pay.pay({id, 2, 0, QDate(2024, 4, 10), QStringLiteral("100"), {}}).ok);
        QCOMPARE(settlement(db, id), QStringLiteral("150,00/0"));
        QVERIFY(pay.pay({id, 3, 0, QDate(2024, 5, 10), QStringLiteral("100"), {}}).ok);
        QCOMPARE(settlement(db, id), QStringLiteral("250,00/1"));
        QCOMPARE(pay.checkOpen(id), QStringLiteral("ESTA TÍTULO JÁ FOI BAIXADO"));
        // Paying a settled instalment comes back as an outcome with a message, not as an
        // exception, and adds no payment row.
        const auto twice = pay.pay({id, 3, 0, QDate(2024, 5, 10), QStringLiteral("100"), {}});
        QCOMPARE(twice.message, QStringLiteral("ESTA PARCELA JÁ FOI BAIXADA EM OUTRA ESTAÇÃO"));
        QCOMPARE(count(db, QStringLiteral("PagFin")), 2);
    }

    // The database refuses the second payment row: that payment leaves nothing behind.
    void failedPaymentWritesNothing()
    {
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("200"), QString(), 2));
        // The first payment row is let through and the second refused, so the test has a good
        // payment on record to compare with.
        refuseAfter(db, QStringLiteral("PagFin"), 1);
        EntrySettlement pay(db.dm());
        QVERIFY(pay.pay({id, 1, 0, QDate(2024, 4, 10), QStringLiteral("100"), {}}).ok);
        const QStringList before = instalments(db, id);
        QVERIFY_THROWS_EXCEPTION(DbError, pay.pay({id, 2, 0, QDate(2024, 5, 10), QStringLiteral("100"), {}}));
        // Instalment 2 must still be open and unpaid, although the call had set out to settle it.
        QCOMPARE(instalments(db, id), before);
        QCOMPARE(settlement(db, id), QStringLiteral("100,00/0"));
        QCOMPARE(count(db, QStringLiteral("PagFin")), 1);
    }

    void unreadablePayment_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QDate>("date");
        QTest::newRow("two commas") << "1,,5" << QDate(2024, 4, 1);
        // A default QDate is null and stands for a date field left without a readable date.
        QTest::newRow("no date") << "10" << QDate();
    }
    void unreadablePayment()
    {
        QFETCH(QString, amount);
        QFETCH(QDate, date);
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("100"), QStringLiteral("30")));
        const auto out = EntrySettlement(db.dm()).pay({id, 1, 0, date, amount, {}});
        // Input that cannot be read is answered with ok false, while a failure of the database is
        // thrown as DbError.
        QVERIFY(!out.ok);
        QCOMPARE(count(db, QStringLiteral("PagFin")), 0);
        QCOMPARE(settlement(db, id), QStringLiteral("0,00/0"));
    }

    // Cheques of 100 and 250 on an instalment of 300: on reconciling the instalment takes 350 and
    // the entry the sum of its instalments; one whose cheques match is left alone.
    void reconcile()
    {
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("600"), QString(), 2));
        EntryCheques cheques(db.dm());
        EntryCheques::Cheque c{1, QStringLiteral("341"), QStringLiteral("0001"), QStringLiteral("123"), QStringLiteral("1"),
                               QStringLiteral("100,00"), QDate(2024, 5, 1), EntryCheques::proposedNote(QStringLiteral("JOSE"))};
        QCOMPARE(cheques.addCheque(c), 1);
        c.valor = QStringLiteral("250");
        c.cheque = QStringLiteral("2");
        QCOMPARE(cheques.addCheque(c), 2);
        // The same struct is used again with the instalment and the value changed. Its 300 equals
        // the value of instalment 2, which therefore has nothing to correct.
        c.instalment = 2;
        c.valor = QStringLiteral("300");
        cheques.addCheque(c);
        cheques.ReconcileInstalmentValues(id);
        QCOMPARE(instalments(db, id), (QStringList{QStringLiteral("1:350,0000:-:0:10/04/2024:-"),
                                                   QStringLiteral("2:300,0000:-:0:10/05/2024:-")}));
        // The entry's total is formed from the instalments after the correction: 350 + 300 = 650,
        // up from 600.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin where ID = 1")).toDouble(), 650.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select OBS from CheItemLanFin where ID = 1")).toString(), QStringLiteral("REF.JOSE"));
    }

    // The entry of 200 has three instalments: 20 down, already settled, and two open ones of 90.
    // The steps build on each other, so their order matters for the numbers and totals expected.
    void chequeEdits()
    {
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("200"), QString(), 2, QStringLiteral("20")));
        EntryCheques cheques(db.dm());
        // the down payment is settled: no cheque for it
        QCOMPARE(cheques.checkOpen(1), EntryCheques::settledItemMessage());
        EntryCheques::Cheque c{1, QStringLiteral("1"), {}, {}, QStringLiteral("9"), QStringLiteral("20"), QDate(2024, 5, 1), {}};
        // Without the QFAIL a cheque accepted by mistake would go unnoticed, since the check in
        // the handler runs only when the call throws.
        try {
            cheques.addCheque(c);
            QFAIL("a cheque on a settled instalment");
        } catch (const EntryRefused& r) {
            QCOMPARE(r.message, QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO"));
        }
        c.instalment = 2;
        // Now the instalment is open, so the refusal comes from the bank code, which is not a
        // number.
        c.banco = QStringLiteral("X");
        QVERIFY_THROWS_EXCEPTION(EntryRefused, cheques.addCheque(c));
        QCOMPARE(count(db, QStringLiteral("CheItemLanFin")), 0);
        // a blank instalment copies the first one's SEQDEBCLI; a grid edit brings the total along
        db.exec(DbId::Main, QStringLiteral("update ItemLanFin set SEQDEBCLI = 7 where ID = 1"));
        // The blank instalment is number 4, after the down payment and the two of 90.
        const int blank = cheques.addBlankInstalment(id, QDate(2024, 6, 1));
        QCOMPARE(blank, 4);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SEQDEBCLI from ItemLanFin where ID = 4")).toInt(), 7);
        cheques.editInstalment(blank, QDate(2024, 7, 1), Money::fromInt(15));
        // The blank one now has 15: 20 + 90 + 90 + 15 = 215.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin where ID = 1")).toDouble(), 215.0);
        cheques.deleteInstalment(2);
        // Instalment 2 goes with its 90: 20 + 90 + 15 = 125.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin where ID = 1")).toDouble(), 125.0);
    }

    // Deleting an instalment from the cheque panel: the entry's paid value and situation follow
    // the instalments that are left, as its total does.
    void instalmentDeletion_data()
    {
        QTest::addColumn<int>("paidFirst"); // an instalment paid before the deletion, 0 none
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("settled");
        QTest::addColumn<QString>("total");
        // 200 with 20 down (instalment 1, paid at once) and two of 90 (2 and 3)
        QTest::newRow("the paid down payment") << 0 << 1 << "0,00/0" << "180";
        // What remains is 20 + 90, both paid, so removing the one open instalment settles the
        // entry.
        QTest::newRow("an open one, the rest paid") << 2 << 3 << "110,00/1" << "110";
        // The 90 paid on instalment 2 goes with it: paid falls back to 20, and 20 + 90 = 110
        // remains as the total.
        QTest::newRow("a paid one, one left open") << 2 << 2 << "20,00/0" << "110";
    }
    void instalmentDeletion()
    {
        QFETCH(int, paidFirst);
        QFETCH(int, deleted);
        QFETCH(QString, settled);
        QFETCH(QString, total);
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("200"), QString(), 2, QStringLiteral("20")));
        QCOMPARE(settlement(db, id), QStringLiteral("20,00/0"));
        if (paidFirst != 0)
            QVERIFY(EntrySettlement(db.dm()).pay({id, paidFirst, 0, QDate(2024, 4, 9), QStringLiteral("90"), {}}).ok);
        EntryCheques(db.dm()).deleteInstalment(deleted);
        QCOMPARE(settlement(db, id), settled);
        QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin where ID = 1"))).toString(0, false),
                 total);
    }

    // Typing an instalment's value over in the cheque panel: the entry's total, paid value and
    // situation follow its instalments in the same write, checked against sums made here.
    void instalmentEdits_data()
    {
        QTest::addColumn<QList<int>>("paid");  // instalments paid in full before the edit
        QTest::addColumn<bool>("blank");       // a blank instalment added, then edited
        QTest::addColumn<int>("edited");       // the instalment typed over (the blank one when 0)
        QTest::addColumn<int>("value");
        // 200 with 20 down (instalment 1, paid at once) and two of 90 (2 and 3)
        QTest::newRow("raise an open one") << QList<int>{} << false << 3 << 120;
        QTest::newRow("lower a paid one") << QList<int>{2} << false << 2 << 50;
        // The total rises to 20 + 90 + 100 = 210 with 200 paid, and the entry still counts as
        // settled: the instalments' situations decide, not a comparison of amounts.
        QTest::newRow("settled fully, value raised") << QList<int>{2, 3} << false << 3 << 100;
        QTest::newRow("settled fully, value lowered") << QList<int>{2, 3} << false << 2 << 10;
        // The blank instalment is open, so the entry goes from settled back to open: 200 paid of
        // 20 + 90 + 90 + 30 = 230.
        QTest::newRow("reopened by a new instalment") << QList<int>{2, 3} << true << 0 << 30;
        QTest::newRow("new instalment of an open entry") << QList<int>{2} << true << 0 << 15;
    }
    void instalmentEdits()
    {
        // The fetched variable edited is not const on purpose: for a blank instalment the 0 from
        // the table is replaced by the number it was given.
        QFETCH(QList<int>, paid);
        QFETCH(bool, blank);
        QFETCH(int, edited);
        QFETCH(int, value);
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("200"), QString(), 2, QStringLiteral("20")));
        for (int i : paid)
            QVERIFY(EntrySettlement(db.dm()).pay({id, i, 0, QDate(2024, 4, 9), QStringLiteral("90"), {}}).ok);
        EntryCheques cheques(db.dm());
        if (blank)
            edited = cheques.addBlankInstalment(id, QDate(2024, 4, 10));
        cheques.editInstalment(edited, QDate(2024, 5, 10), Money::fromInt(value));

        // Instalment number to value, as the entry was created. Assigning below either overwrites
        // one of the three or adds the blank one as a fourth.
        QMap<int, int> values{{1, 20}, {2, 90}, {3, 90}};
        values[edited] = value;
        int total = 0;
        for (int v : values)
            total += v;
        // The amounts paid do not change with the edit: 20 down plus 90 for each paid instalment,
        // even when an instalment's value is lowered to less than was paid on it.
        const int paidSum = 20 + 90 * int(paid.size());
        // A blank instalment is unpaid, so its presence alone keeps the entry open; without one,
        // both instalments of 90 must have been paid.
        const bool open = blank || paid.size() < 2;
        QCOMPARE(settlement(db, id), QStringLiteral("%1,00/%2").arg(paidSum).arg(open ? 0 : 1));
        QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select VALORTOTAL from LanFin where ID = :E"),
                                              {{QStringLiteral(":E"), id}}))
                     .toString(0, false),
                 QString::number(total));
    }

    // Deleting a cheque takes its payments off its instalment's paid value, and the entry follows.
    void chequeDeletion_data()
    {
        QTest::addColumn<int>("chequesPaid"); // of the two cheques of 45 on instalment 2, the first n
        QTest::addColumn<bool>("thirdPaid");
        QTest::addColumn<int>("deleted");     // 0 the first cheque, 1 the second
        QTest::newRow("the paid one, the other open") << 1 << false << 0;
        QTest::newRow("the open one, the other paid") << 1 << false << 1;
        QTest::newRow("a paid one of a settled instalment") << 2 << false << 1;
        QTest::newRow("a paid one of a settled entry") << 2 << true << 0;
    }
    void chequeDeletion()
    {
        QFETCH(int, chequesPaid);
        QFETCH(bool, thirdPaid);
        QFETCH(int, deleted);
        TestDb db;
        const int id = FinancialEntries(db.dm()).create(header(QStringLiteral("200"), QString(), 2, QStringLiteral("20")));
        // The two cheques of 45 together make up the 90 of instalment 2. The array keeps their
        // numbers so that the table can speak of the first and the second.
        const int cheques[] = {addCheque(db, 1, 2, 45), addCheque(db, 2, 2, 45)};
        for (int c = 0; c < chequesPaid; ++c)
            QVERIFY(EntrySettlement(db.dm()).pay({id, 2, cheques[c], QDate(2024, 4, 9), QStringLiteral("45"), {}}).ok);
        if (thirdPaid)
            QVERIFY(EntrySettlement(db.dm()).pay({id, 3, 0, QDate(2024, 4, 9), QStringLiteral("90"), {}}).ok);
        EntryCheques(db.dm()).deleteCheque(cheques[deleted]);

        // The cheques paid are the first ones, so the deleted one had a payment exactly when its
        // position is below chequesPaid. With 1 paid, deleting position 0 leaves 45 * (1 - 1) = 0
        // and deleting position 1 leaves 45.
        const int secondPaid = 45 * (chequesPaid - (deleted < chequesPaid ? 1 : 0));
        // The situation is expected to stay as it was before the deletion: an instalment settled
        // by two cheques remains settled though its paid value falls to 45, and one with a single
        // cheque paid remains open.
        const bool secondSettled = chequesPaid == 2;
        QCOMPARE(Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select VALORPAGO from ItemLanFin where ID = 2"))).toString(2, false),
                 QStringLiteral("%1,00").arg(secondPaid));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SITUACAO from ItemLanFin where ID = 2")).toInt(), secondSettled ? 1 : 0);
        const int paidSum = 20 + secondPaid + (thirdPaid ? 90 : 0);
        // In the last row 20 + 45 + 90 = 155 is paid and the entry is still settled, because all
        // three of its instalments are.
        QCOMPARE(settlement(db, id), QStringLiteral("%1,00/%2").arg(paidSum).arg(secondSettled && thirdPaid ? 1 : 0));
    }
};

KQ_REGISTER_TEST(TestFinancialEntries, "test_financial_entries");
#include "test_financial_entries.moc"
