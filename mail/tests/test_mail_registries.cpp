/*
 * Checks the sent-mail log (113), the signature (071) and the address book (072), partly through
 * their windows' own buttons and partly through the stores beneath them. logMail() writes messages
 * with a chosen day and files, and subjects() cuts the rows found down to what the search table
 * compares. Each case opens a fresh TestDb, which is why IDs and codes can be expected to start at
 * 1. The windows' messages are read from a MessageRecorder.
 */
#include "data/session.h"
#include "mail/address_book_072.h"
#include "mail/mail_log.h"
#include "mail/sent_mail_113.h"
#include "mail/signature_071.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

using Mail::SentMailSearch;

namespace {
void logMail(TestDb& db, const QString& subject, const QString& body, const QDate& day, const QStringList& files = {})
{
    Mail::LoggedMail m;
    m.to = "f@x.com";
    m.subject = subject;
    m.body = body;
    // The time is fixed at 10:00, so a day's message lies inside that day and not on the edge of a
    // period.
    m.when = QDateTime(day, QTime(10, 0));
    m.attachmentNames = files;
    Mail::MailLog::log(db.dm().KalmetQuib(), m);
}
QStringList subjects(const QList<Mail::SentMailRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.assunto;
    return out;
}
} // namespace

class TestMailRegistries : public QObject {
    Q_OBJECT
private slots:
    void search_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("found");
        // Kind 1 looks in the subject, 2 in the body, and 0 is used here with no text. The
        // apostrophe must reach the query as data, not end a literal.
        QTest::newRow("quote is plain text") << 1 << "D'Ávila" << "" << "" << QStringList{"Pedido D'Ávila"};
        // As a LIKE wildcard the percent sign would also match a "10" without it; here it has to
        // match itself.
        QTest::newRow("percent is plain text") << 1 << "10%" << "" << "" << QStringList{"Desconto 10% já"};
        QTest::newRow("case counts") << 1 << "pedido" << "" << "" << QStringList{};
        QTest::newRow("body") << 2 << "€" << "" << "" << QStringList{"Desconto 10% já"};
        QTest::newRow("period") << 0 << "" << "01/02/2024" << "29/02/2024" << QStringList{"Desconto 10% já"};
        // The missing end date parses to an invalid QDate, and the start date alone then limits
        // nothing: the January message comes too.
        QTest::newRow("one date: no period") << 0 << "" << "01/02/2024" << "" << QStringList{"Pedido D'Ávila", "Desconto 10% já", "Outro"};
        // Both conditions must hold: "Outro" is from March, outside the February period.
        QTest::newRow("period and text") << 1 << "Outro" << "01/02/2024" << "29/02/2024" << QStringList{};
    }
    void search()
    {
        TestDb db;
        logMail(db, "Pedido D'Ávila", "corpo", QDate(2024, 1, 5));
        logMail(db, "Desconto 10% já", "preço em €", QDate(2024, 2, 5));
        logMail(db, "Outro", "x", QDate(2024, 3, 5));
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const auto rows = SentMailSearch::search(db.dm().KalmetQuib(), SentMailSearch::Kind(kind), text,
                                                 QDate::fromString(from, "dd/MM/yyyy"), QDate::fromString(to, "dd/MM/yyyy"));
        QTEST(subjects(rows), "found");
    }

    // Deleting a logged message takes its attachment rows along: the next message on the reused
    // ID starts without them.
    void deleteTakesAttachments()
    {
        TestDb db;
        MessageRecorder rec;
        logMail(db, "um", "a", QDate(2024, 1, 1));
        logMail(db, "dois", "b", QDate(2024, 1, 2), {"P1_a.pdf", "P2_b.pdf"});
        TRepForDet113 w;
        w.show();
        QCOMPARE(w.rows().size(), 2);
        // The window opens on the last message, index 1, so the button below deletes "dois" with
        // its two files.
        QCOMPARE(w.currentRow(), 1);
        QCOMPARE(w.DBGrid2->rowCount(), 2);
        QCOMPARE(w.Memo1->toPlainText(), QStringLiteral("b"));
        w.SpeedButton12Click();
        QCOMPARE(rec.texts().last(), QStringLiteral("Registro Excluído"));
        QCOMPARE(w.rows().size(), 1);
        logMail(db, "tres", "c", QDate(2024, 1, 3));
        // ID 2 is given out again once "dois" is gone. Attachment rows left under that ID would
        // now show up as files of "tres".
        QCOMPARE(db.scalar(DbId::Main, "select max(ID) from EmaEnv").toInt(), 2);
        QCOMPARE(SentMailSearch::attachments(db.dm().KalmetQuib(), 2), QStringList{});
    }

    void signatureInsertThenUpdate()
    {
        TestDb db;
        MessageRecorder rec;
        TRepForDet071 w;
        w.show();
        QVERIFY(w.MemoAss->toPlainText().isEmpty());
        w.MemoAss->setPlainText(QStringLiteral("Att. João – vendas"));
        w.GraAssiClick();
        QCOMPARE(rec.texts().last(), QStringLiteral("ASSINATURA INCLUIDA"));
        // The same button inserts when the user has no row and updates when there is one, so a
        // second click changes the message told.
        w.GraAssiClick();
        QCOMPARE(rec.texts().last(), QStringLiteral("ASSINATURA ALTERADA"));
        // No user was given to the window, so the row has ID 0 and the name column holds "..".
        QCOMPARE(db.scalar(DbId::Main, "select USUARIO from ASSINATURA where ID = 0").toString(), QStringLiteral(".."));
        QString text;
        QVERIFY(Mail::SignatureStore::load(db.dm().KalmetQuib(), 0, &text));
        QCOMPARE(text, QStringLiteral("Att. João – vendas"));
        w.DeletaPerMulFinClick();
        QVERIFY(!Mail::SignatureStore::load(db.dm().KalmetQuib(), 0, &text));
    }

    void addressBookFirstEntryGetsCodeOne()
    {
        TestDb db;
        MessageRecorder rec;
        TRepForDet072 w;
        w.show();
        // setFocus takes effect in the active window, so the test waits for activation before it
        // types into the code field.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setFocus();
        QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return); // empty code: include
        QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
        w.Nome->setText("FABRICA");
        w.EmailCon->setText("f@fab.com");
        w.GravaClick();
        // The columns are read as one text: code 1 in an empty EMACON, name, address, then 0 for
        // ORIGEM and 0 for CODORI.
        QCOMPARE(db.scalar(DbId::Main, "select CODIGO || NOME || EMAIL || ORIGEM || CODORI from EMACON").toString(),
                 QStringLiteral("1FABRICAf@fab.com00"));
    }
};

KQ_REGISTER_TEST(TestMailRegistries, "test_mail_registries");
#include "test_mail_registries.moc"
