/*
 * Drives the telemarketing log the way its window does and checks the texts it builds and the
 * TelMar rows it keeps. customer() gives the record that open() and save() take; open() returns
 * the text to show for a day together with the row as loaded, and save() takes that row back to
 * know what the typed text started from. Each save also returns the row it stored, for the next
 * one. The day is always passed in, so no result depends on the clock, and the return dates saved
 * this way feed the printed list.
 */
#include "data/shared_query.h"
#include "testsupport/pdf_text.h"
#include "testsupport/refusal_check.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/log_capture.h"
#include "testsupport/test_main.h"
#include "tools/telemarketing_log.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The mobile number goes into FAX, because that is the column the log shows as "Celular".
void seedCustomer(TestDb& db, int code, const QString& name)
{
    kqtest::seed::customer(db, code, name, {{"TELEFONE", "(11) 3333-4444"}, {"EMAIL", "compras@example.com"}, {"FAX", "(11) 98888-7777"}});
}

}

class TestTelemarketingLog : public QObject {
    Q_OBJECT
private slots:
    void firstOpenAndSaveCreateTheRow();
    void separatorOncePerDay();
    void returnDateAsStored_data();
    void returnDateAsStored();
    void saveWithoutCustomerIsRefused();
    void failedSaveStoresNothing();
    void returnListByPeriod();
    void contactsOfTheCustomer();
};

void TestTelemarketingLog::firstOpenAndSaveCreateTheRow()
{
    TestDb db;
    seedCustomer(db, 7, QStringLiteral("PADARIA SETE"));
    TelemarketingLog log(db.dm());
    const TelemarketingLog::Customer c = log.customer(7);
    const QDate today(2025, 3, 10);
    const auto o = log.open(c, today);
    QVERIFY(!o.stored);
    // An empty log opens with the day's separator already in the text, followed by a new line and
    // a blank where typing goes on. Nothing is stored yet at this point.
    QCOMPARE(o.negociacao, QStringLiteral("======================= 10/03/2025 =======================\n "));
    QCOMPARE(o.dados, QStringLiteral("Telefone: (11) 3333-4444\n \nEmail: compras@example.com\n \nCelular: (11) 98888-7777"));
    TelemarketingLog::Typed t{o.negociacao + QStringLiteral("ligar na segunda"), QStringLiteral("dois filhos"),
                              QStringLiteral("café"), QStringLiteral("20/03/2025"), false};
    // No loaded row is passed, which says that the customer had none when the window opened.
    const auto r = log.save(c, t, today);
    QCOMPARE(r.outcome, TelemarketingLog::Saved::Saved);
    QCOMPARE(r.id, 1);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select NOMCLI from TelMar where ID = 1")).toString(), QStringLiteral("PADARIA SETE"));
    // a second save from the same window updates the one row
    t.familia = QStringLiteral("três filhos");
    // r.stored tells save() that this text starts from the row just written. With no row given
    // while one exists, the save would be taken as made over somebody else's note.
    QCOMPARE(log.save(c, t, today, r.stored).id, 1);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from TelMar")).toInt(), 1);
    QCOMPARE(log.read(7)->familia, QStringLiteral("três filhos"));
    QCOMPARE(log.read(7)->preferencia, QStringLiteral("café"));
}

void TestTelemarketingLog::separatorOncePerDay()
{
    TestDb db;
    seedCustomer(db, 7, QStringLiteral("PADARIA SETE"));
    TelemarketingLog log(db.dm());
    const auto c = log.customer(7);
    const QDate day1(2025, 3, 10), day2(2025, 3, 12);
    // save() stores the text as it is given and adds no separator of its own; only open() does
    // that.
    log.save(c, {QStringLiteral("primeira ligação"), {}, {}, {}, false}, day1);
    // the same day: nothing added
    QCOMPARE(log.open(c, day1).negociacao, QStringLiteral("primeira ligação"));
    // a later day: a blank line and that day's separator, once
    const auto opened = log.open(c, day2);
    const QString later = opened.negociacao;
    // After earlier text the separator comes last, without the new line and blank that follow it
    // in an empty log.
    QCOMPARE(later, QStringLiteral("primeira ligação\n \n======================= 12/03/2025 ======================="));
    // opened.loaded is the row as it was stored, without the separator open() has just added.
    // Passing the shown text as the starting point would not match the database.
    QCOMPARE(log.save(c, {later, {}, {}, {}, false}, day2, opened.loaded).outcome, TelemarketingLog::Saved::Saved);
    // Opening again on the same day must give the identical text, or each visit would add another
    // separator.
    QCOMPARE(log.open(c, day2).negociacao, later);
}

// 01/01/1900 is how the table says "no return date", and it is shown as an empty field, never as a
// date.
void TestTelemarketingLog::returnDateAsStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("efetiva");
    QTest::addColumn<QDate>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << QStringLiteral("20/03/2025") << false << QDate(2025, 3, 20) << QStringLiteral("20/03/2025");
    // The date typed here is valid, but efetiva overrides it and none is stored.
    QTest::newRow("efetiva") << QStringLiteral("20/03/2025") << true << QDate(1900, 1, 1) << QString();
    QTest::newRow("empty mask") << QStringLiteral("  /  /    ") << false << QDate(1900, 1, 1) << QString();
    // 31 February is no date, yet the save still succeeds: the note is kept and only the date is
    // dropped.
    QTest::newRow("invalid") << QStringLiteral("31/02/2025") << false << QDate(1900, 1, 1) << QString();
}

void TestTelemarketingLog::returnDateAsStored()
{
    QFETCH(QString, typed);
    QFETCH(bool, efetiva);
    QFETCH(QDate, stored);
    QFETCH(QString, shown);
    TestDb db;
    seedCustomer(db, 7, QStringLiteral("PADARIA SETE"));
    TelemarketingLog log(db.dm());
    const auto c = log.customer(7);
    QCOMPARE(log.save(c, {QStringLiteral("x"), {}, {}, typed, efetiva}, QDate(2025, 3, 10)).outcome,
             TelemarketingLog::Saved::Saved);
    // The query needs no condition because this database has a single customer and so a single
    // row.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DATRET from TelMar")).toDate(), stored);
    QCOMPARE(log.open(c, QDate(2025, 3, 10)).datRet, shown);
}

void TestTelemarketingLog::saveWithoutCustomerIsRefused()
{
    TestDb db;
    TelemarketingLog log(db.dm());
    const auto c = log.customer(99); // none registered
    // An unknown customer is not an error at this point. It comes back with code 0, and that is
    // what save() refuses.
    QCOMPARE(c.code, 0);
    const auto r = log.save(c, {QStringLiteral("x"), {}, {}, {}, false}, QDate(2025, 3, 10));
    QCOMPARE(r.outcome, TelemarketingLog::Saved::NoCustomer);
    QCOMPARE(r.message, QStringLiteral("DEVE SELECIONAR O CLIENTE"));
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from TelMar")).toInt(), 0);
}

void TestTelemarketingLog::failedSaveStoresNothing()
{
    TestDb db;
    seedCustomer(db, 7, QStringLiteral("PADARIA SETE"));
    db.exec(DbId::Main, QStringLiteral("create exception TELMAR_RECUSA 'recusado'"));
    // The trigger stops inserts only, which is enough because the customer's first save has to
    // insert. The exception it raises must exist before it is created.
    db.exec(DbId::Main, QStringLiteral("create trigger TELMAR_NAO for TelMar before insert as begin "
                                       "exception TELMAR_RECUSA; end"));
    TelemarketingLog log(db.dm());
    // Must be in place before the save, or the engine's words would pass by unrecorded.
    kqtest::LogCapture logged;
    const auto r = log.save(log.customer(7), {QStringLiteral("x"), {}, {}, {}, false}, QDate(2025, 3, 10));
    QCOMPARE(r.outcome, TelemarketingLog::Saved::Failed);
    QVERIFY2(r.message.startsWith(QStringLiteral("O TELEMARKETING NÃO FOI GRAVADO")), qPrintable(r.message));
    // why in Portuguese; the engine's words go to the log
    KQ_EXPECT_PORTUGUESE_REFUSAL(r.message, QStringLiteral("recusado"), logged);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from TelMar")).toInt(), 0);
    // no transaction left open: a later statement on the connection works
    QCOMPARE(Sql::scalar(db.dm().db(DbId::Main), QStringLiteral("select count(*) from CLIENTE")).toInt(), 1);
}

void TestTelemarketingLog::returnListByPeriod()
{
    TestDb db;
    TelemarketingLog log(db.dm());
    // Saved in code order, ALFA before DELTA, while DELTA returns first. The order in the list can
    // therefore only come from the return date.
    const QList<std::tuple<int, QString, QString>> seeds{{1, QStringLiteral("ALFA MERCADO"), QStringLiteral("05/04/2025")},
                                                         {2, QStringLiteral("BETA LOJA"), QStringLiteral("20/04/2025")},
                                                         {3, QStringLiteral("GAMA BAZAR"), QString()},
                                                         {4, QStringLiteral("DELTA FEIRA"), QStringLiteral("01/04/2025")}};
    for (const auto& [code, name, ret] : seeds) {
        seedCustomer(db, code, name);
        log.save(log.customer(code), {QStringLiteral("x"), {}, {}, ret, false}, QDate(2025, 3, 10));
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("retornos.pdf"));
    // With the period from 1 to 10 April, DELTA is on the first day, ALFA is inside on the 5th,
    // BETA is past the end on the 20th, and GAMA has no date.
    log.returnList(QDate(2025, 4, 1), QDate(2025, 4, 10), QStringLiteral("AGENCIA MODELO"), QDate(2025, 3, 11)).writePdf(pdf);
    const QString text = kqtest::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("AGENCIA MODELO")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Impresso em: 11/03/2025")));
    // both ends included, by return date; no return date and outside the period left out
    QVERIFY(text.indexOf(QStringLiteral("DELTA FEIRA")) >= 0);
    QVERIFY(text.indexOf(QStringLiteral("DELTA FEIRA")) < text.indexOf(QStringLiteral("ALFA MERCADO")));
    QVERIFY(text.contains(QStringLiteral("05/04/2025")));
    QVERIFY(!text.contains(QStringLiteral("BETA LOJA")));
    QVERIFY(!text.contains(QStringLiteral("GAMA BAZAR")));
    // a period that starts after it ends lists nothing; 01/01/1900 only when included
    QCOMPARE(log.returns(QDate(2025, 4, 10), QDate(2025, 4, 1)).size(), 0);
    // The one row is GAMA's, stored as 01/01/1900. It falls on the last day of the period, so this
    // also shows that the end is included.
    QCOMPARE(log.returns(QDate(1899, 12, 31), QDate(1900, 1, 1)).size(), 1);
}

void TestTelemarketingLog::contactsOfTheCustomer()
{
    TestDb db;
    // Contacts 1 and 3 belong to customer 7 and contact 2 to customer 8; everything else in the
    // three rows is the same.
    for (const auto& [code, owner] : QList<std::pair<int, int>>{{1, 7}, {2, 8}, {3, 7}})
        db.exec(DbId::Main, QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, EMAIL, DIAMESANI, OBSERVACAO) values (:C, 1, :A, 'ANA', '.', '.', '.', '.', '.', '.', '.')"),
                {{QStringLiteral("C"), code}, {QStringLiteral("A"), owner}});
    TelemarketingLog log(db.dm());
    QSqlQuery q = log.contacts(7);
    int n = 0;
    while (q.next()) {
        QCOMPARE(q.value(QStringLiteral("CODASS")).toInt(), 7);
        ++n;
    }
    // The loop alone would pass on an empty result, so the count is what proves that both contacts
    // were found.
    QCOMPARE(n, 2);
}

KQ_REGISTER_TEST(TestTelemarketingLog, "test_telemarketing_log");
#include "test_telemarketing_log.moc"
