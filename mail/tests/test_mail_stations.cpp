// The user's mail account (066) and signature (071) open at two workstations on one Firebird
// server, as the same user logged in at both: changes of different fields both stay, whichever
// saves first; where both changed one field the second saver is told, nothing of its save is
// stored and what it typed stays on screen, and its next GRAVA stores it.
#include "data/session.h"
#include "mail/mail_account_066.h"
#include "mail/signature_071.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/station_test.h"
#include "testsupport/test_main.h"

#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace st = kqtest::stations;

namespace {

// What the one test body needs to know of a window: the row to seed and find again, and how to
// build the window and reach its fields and save button. The functions work on QWidget, so windows
// of different classes share the test; make hands over a new window that the caller owns.
struct MailCase {
    QString seed, table, where;
    std::function<QWidget*()> make;
    std::function<QWidget*(QWidget&, const QString& column)> field;
    std::function<QPushButton*(QWidget&)> grava;
    QString columnX, columnY; // empty Y: one field, B saves it unchanged
};

// The keys name the windows in the test's rows and are looked up again in bothStations(), so a new
// window needs just an entry here.
QMap<QString, MailCase> mailCases()
{
    QMap<QString, MailCase> c;
    c.insert(QStringLiteral("066 conta de e-mail"),
             {QStringLiteral("insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, "
                             "SMTP, SERVIDOR, SENHA) values ('MARIA', 587, 'MARIA', 'maria@agencia.com.br', 1, 1, "
                             "'smtp.agencia.com.br', 3, '')"),
              QStringLiteral("CONFEMAIL"), QStringLiteral("USUARIO = 'MARIA'"), [] { return new TRepForDet066; },
              [](QWidget& w, const QString& column) -> QWidget* {
                  // The cast holds because this entry's make builds that very class. A column
                  // other than NOMEREMETENTE means the SMTP field.
                  auto& m = static_cast<TRepForDet066&>(w);
                  return column == QLatin1String("NOMEREMETENTE") ? m.NomRem : m.Smtp;
              },
              [](QWidget& w) { return static_cast<TRepForDet066&>(w).Grava; }, QStringLiteral("NOMEREMETENTE"),
              QStringLiteral("SMTP")});
    c.insert(QStringLiteral("071 assinatura"),
             {QStringLiteral("insert into ASSINATURA (ID, USUARIO, ASSINATURA) values (3, 'MARIA', 'ATT MARIA')"),
              QStringLiteral("ASSINATURA"), QStringLiteral("ID = 3"),
              [] {
                  // The window's user has to match the seeded row: code 3 is the ID that both the
                  // seed and the where clause use.
                  auto* w = new TRepForDet071;
                  w->CodUsu071 = 3;
                  w->NomUsu071 = QStringLiteral("MARIA");
                  return w;
              },
              [](QWidget& w, const QString&) -> QWidget* { return static_cast<TRepForDet071&>(w).MemoAss; },
              [](QWidget& w) { return static_cast<TRepForDet071&>(w).GraAssi; }, QStringLiteral("ASSINATURA"), QString()});
    return c;
}

} // namespace

// Both stations run in this one process and share one password store kept in memory.
class TestMailStations : public st::PairStationsTest {
    Q_OBJECT
    Secrets::MemoryMailPasswordStore keyring_;

    // Reads through station A's connection whichever station saved, so it sees committed values. A
    // column that arrives as bytes is read as Latin-1, enough for the plain letters compared here.
    QString stored(const MailCase& c, const QString& column)
    {
        const QVariant v = at_.a->scalar(DbId::Main, QStringLiteral("select %1 from %2 where %3").arg(column, c.table, c.where));
        return v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray()) : v.toString();
    }

    void started() override { Secrets::MailPasswordStore::install(&keyring_); }
    // The installed pointer refers to a member of this object, so it is taken back before the
    // object goes.
    void stopping() override { Secrets::MailPasswordStore::install(nullptr); }
    // The name must equal the USUARIO in the seeds, or the windows would not be the seeded user's.
    void caseBegun() override { session().NomUsu = QStringLiteral("MARIA"); }

private slots:
    void bothStations_data()
    {
        st::savingOrderRows("window", mailCases().keys());
    }
    // A types ALFA into X; B types BETA there too, or GAMA into Y (where the window has one
    // field, B saves it as loaded).
    void bothStations()
    {
        QFETCH(QString, window);
        QFETCH(bool, sameField);
        QFETCH(bool, aFirst);
        const MailCase c = mailCases().value(window);
        QString why;
        QVERIFY2(at_.start(files_, [&](st::Station& a) { a.exec(DbId::Main, c.seed); }, &why), qPrintable(why));
        MessageRecorder rec;
        // Taken before either station saves, to show later that a refused save left this column
        // alone.
        const QString beforeY = c.columnY.isEmpty() ? QString() : stored(c, c.columnY);
        std::unique_ptr<QWidget> wa, wb;
        QVERIFY(st::openAtBoth(at_, wa, wb, c.make, [](QWidget&) {}));
        // Acting makes the given station the current one while the lambda types and presses GRAVA.
        // Messages are cleared after the typing, so rec holds what the save itself said.
        const auto save = [&](st::Station& s, QWidget& w, bool isA) {
            st::Acting acting(s);
            QVERIFY(st::bringForward(w));
            if (isA)
                st::typeInto(c.field(w, c.columnX), QStringLiteral("ALFA"));
            else if (sameField)
                st::typeInto(c.field(w, c.columnX), QStringLiteral("BETA"));
            else if (!c.columnY.isEmpty())
                st::typeInto(c.field(w, c.columnY), QStringLiteral("GAMA"));
            rec.clear();
            kqtest::pressAndRelease(c.grava(w));
        };
        // With aFirst true A saves and then B; with false the windows and the typed values change
        // places too.
        save(at_.first(aFirst), aFirst ? *wa : *wb, aFirst);
        QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
        save(at_.second(aFirst), aFirst ? *wb : *wa, !aFirst);
        if (!sameField) {
            QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
            // With the one-field signature B saves "ATT MARIA" as loaded, and when it saves last
            // that must not overwrite A's ALFA.
            QCOMPARE(stored(c, c.columnX), QStringLiteral("ALFA"));
            if (!c.columnY.isEmpty())
                QCOMPARE(stored(c, c.columnY).toUpper(), QStringLiteral("GAMA")); // the SMTP field keeps lower case
            return;
        }
        // With aFirst true ALFA is stored first and B's BETA is refused; after B's second GRAVA
        // the row holds BETA.
        const QString first = aFirst ? QStringLiteral("ALFA") : QStringLiteral("BETA");
        const QString second = aFirst ? QStringLiteral("BETA") : QStringLiteral("ALFA");
        // One message, naming the column in conflict, is expected of the second saver.
        QVERIFY2(st::toldOnce(rec, c.columnX), qPrintable(st::said(rec)));
        QCOMPARE(stored(c, c.columnX), first);
        if (!c.columnY.isEmpty())
            QCOMPARE(stored(c, c.columnY), beforeY);
        QWidget& secondWindow = aFirst ? *wb : *wa;
        QCOMPARE(st::shown(c.field(secondWindow, c.columnX)), second);
        {
            // Nothing is typed again: the second press must store what stayed in the field, now
            // that the user has been told of the other change.
            st::Acting acting(at_.second(aFirst));
            QVERIFY(st::bringForward(secondWindow));
            rec.clear();
            kqtest::pressAndRelease(c.grava(secondWindow));
        }
        QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
        QCOMPARE(stored(c, c.columnX), second);
    }
};

KQ_REGISTER_TEST(TestMailStations, "test_mail_stations");
#include "test_mail_stations.moc"
