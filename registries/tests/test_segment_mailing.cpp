/*
 * Tests how two senders hand addresses to the mail window: the segment mailing window and the
 * birthday panel. Each case fills a TestDb, drives the window through its click handlers and reads
 * the draft caught by MailWindowDouble, which init() installs and cleanup() removes around each
 * test. The mailing case also reads CLIENTE back, because a run rewrites the Selecionado marks as
 * well as building the draft.
 */
#include "data/session.h"
#include "registries/birthdays.h"
#include "registries/segment_mailing_077.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {
// Customers go into the Main database and their segment links into Trans, so one call may write to
// both. Segment 0 means no SEGCLI row, which is how customer 4 below stays outside the segment.
void segmentCustomer(TestDb& db, int code, const QString& nome, const QString& email, int situacao, int selecionado,
                     int segment)
{
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, Email, Situacao, Selecionado) values (:C, :N, :E, :S, :M)",
            {{"C", code}, {"N", nome}, {"E", email}, {"S", situacao}, {"M", selecionado}});
    if (segment)
        db.exec(DbId::Trans, "insert into SEGCLI (CODCLI, CODSEG, DESCRICAO) values (:C, :G, 'TINTAS')",
                {{"C", code}, {"G", segment}});
}
} // namespace

class TestSegmentMailing : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        kqtest::MailWindowDouble::install(MailOutcome::Sent);
    }
    void cleanup() { kqtest::MailWindowDouble::uninstall(); }

    // a, "..", b: a is the recipient, b a hidden copy; other customers are cleared, situations
    // 1 and 3 untouched and, when another window left them marked, not mailed.
    void marksAndAddresses()
    {
        TestDb db;
        MessageRecorder rec;
        db.exec(DbId::Trans, "insert into SEGMENTO (CODIGO, DESCRICAO) values (4, 'TINTAS')");
        segmentCustomer(db, 1, "A", "a@x.com", 0, 0, 4);
        segmentCustomer(db, 2, "B", "..", 0, 0, 4);
        segmentCustomer(db, 3, "C", "b@x.com", 2, 0, 4);
        segmentCustomer(db, 4, "D", "fora@x.com", 0, 1, 0);
        segmentCustomer(db, 5, "E", "inativo@x.com", 1, 1, 4);
        segmentCustomer(db, 6, "F", "bloqueado@x.com", 3, 0, 4);
        TRepForDet077 w;
        w.show();
        // Run before a row is clicked, so CodSeg holds no segment yet and a message is shown in
        // place of a mailing.
        w.ExecutaClick();
        QCOMPARE(rec.texts().last(), QStringLiteral("VOCÊ DEVE SELECIONAR (CLICANDO) UM SEGMENTO"));
        QCOMPARE(w.DBGrid1->rowCount(), 1);
        // Clicking row 0 is what puts code 4 in CodSeg; the second run depends on it.
        w.DBGrid1CellClick(0);
        QCOMPARE(w.CodSeg, 4);
        w.ExecutaClick();
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, QStringLiteral("a@x.com"));
        QCOMPARE(kqtest::MailWindowDouble::last().draft.cc, QString());
        QCOMPARE(kqtest::MailWindowDouble::last().draft.bcc, QStringLiteral("b@x.com"));
        // Customer 2 is marked although its address \"..\" is left out of the draft, and customer
        // 4 loses its earlier mark. Customers 5 (situation 1) and 6 (situation 3) keep the 1 and 0
        // they were inserted with.
        QCOMPARE(db.scalar(DbId::Main, "select list(CODIGO || ':' || Selecionado, ',') from (select * from CLIENTE order by CODIGO)").toString(),
                 QStringLiteral("1:1,2:1,3:1,4:0,5:1,6:0"));
        // The run drops the chosen segment, so another mailing needs a new click on the grid.
        QCOMPARE(w.CodSeg, 0);
        QVERIFY(w.Executa->isEnabled());
    }

    void birthdayPanelHandsItsContact()
    {
        TestDb db;
        db.exec(DbId::Main, "insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, "
                            "EMAIL, DIAMESANI, OBSERVACAO) values (9, 1, 1, 'ANA', '..', '..', '..', '..', 'ana@x.com', '05/03', '..')");
        QWidget host;
        host.resize(800, 600);
        BirthdayPanel panel(&host);
        host.show();
        session().RecAni = 1;
        // DIAMESANI is day first: '05/03' matches 5 March, the date passed here. Passing the date
        // keeps the result independent of the day the test runs.
        QVERIFY(panel.ShowTodaysBirthdays(QDate(2024, 3, 5)));
        QVERIFY(panel.SpeedButton19->isEnabled());
        panel.SpeedButton19Click();
        QCOMPARE(kqtest::MailWindowDouble::last().draft.to, QStringLiteral("ana@x.com"));
        QCOMPARE(kqtest::MailWindowDouble::last().draft.subject, QStringLiteral("FELIZ ANIVERSÁRIO"));
    }
};

KQ_REGISTER_TEST(TestSegmentMailing, "test_segment_mailing");
#include "test_segment_mailing.moc"
