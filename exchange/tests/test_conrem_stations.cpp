// The agency's exchange settings every machine shares, at two workstations on one Firebird
// server: the head office's FTP account (CONREM row 1) in the connection panel, and the phone
// folder's name (180). One's server and the other's user both stay, whichever saves first;
// where both changed one field (or both typed a password) the second saver is told, nothing of
// its save is stored and what it typed stays, and its next GRAVA stores it.
#include "exchange/conrem_store.h"
#include "exchange/head_office_ftp_panel.h"
#include "exchange/phone_folder_180.h"
#include "platform/secrets/secret_box.h"
#include "testsupport/station_test.h"
#include "testsupport/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace st = kqtest::stations;

// Makes the same settings save from two stations and checks three places after it: the messages
// shown, the row in the table, and the text left on the second saver's screen. Both tests seed one
// row while at_ starts, open a window at each station, and only then save, so both windows hold
// values read before either wrote. The recorder is cleared just before each press of the save
// button, so a check on it covers the latest save only. The table is read through station a,
// whichever station saved.
class TestConRemStations : public st::PairStationsTest {
    Q_OBJECT
    void started() override { Secrets::AgencyKey::ensureInSettings(); }

    // The column name is put into the SQL text, since a bound parameter cannot stand for a column.
    // SENHA read this way would be the protected text, so passwords are compared through
    // storedPassword().
    QString stored(const QString& column)
    {
        return at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from CONREM where CODIGO = 1").arg(column)).toString();
    }
    QString storedPassword()
    {
        st::Acting acting(*at_.a);
        // load() opens the protected value, so the result can be compared with what was typed;
        // protecting the typed text again would not be a reliable comparison.
        return ConRemStore(at_.a->dm.KalmetQuibTransFB()).load().password;
    }

private slots:
    void bothStations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("aFirst");
        // Three kinds by two orders give six rows, such as "senha, B grava primeiro".
        for (const char* k : {"campos diferentes", "mesmo campo", "senha"})
            for (bool aFirst : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(k), aFirst ? QStringLiteral("A grava primeiro")
                                                                                             : QStringLiteral("B grava primeiro"))))
                    << QString::fromLatin1(k) << aFirst;
    }
    void bothStations()
    {
        QFETCH(QString, kind);
        QFETCH(bool, aFirst);
        // The password goes in protected, as a save leaves it, so "antes" can still be opened when
        // neither station touches it.
        const auto seed = [](st::Station& a) {
            a.exec(DbId::Trans, QStringLiteral("insert into CONREM (CODIGO, SERVIDOR, PORTA, USUARIO, SENHA) "
                                               "values (1, 'ftp.sede', 21, 'agencia', :S)"),
                   {{QStringLiteral("S"), Secrets::SecretBox::forSaving().protect(QStringLiteral("antes"))}});
        };
        QString why;
        QVERIFY2(at_.start(files_, seed, &why), qPrintable(why));
        // Declared before the panels, so it is destroyed after them.
        MessageRecorder rec;
        std::unique_ptr<HeadOfficeFtpPanel> pa, pb;
        // Each panel must show 'ftp.sede' before anyone types: the later conflict depends on both
        // having started from the same row.
        QVERIFY(st::openAtBoth(at_, pa, pb, [] { return new HeadOfficeFtpPanel(QStringLiteral("Desconectar")); },
                               [](HeadOfficeFtpPanel& p) {
                                   p.loadRow(true);
                                   QCOMPARE(p.HostTxt->text(), QStringLiteral("ftp.sede"));
                               }));
        const bool password = kind == QLatin1String("senha");
        // "senha" counts as same too, because both stations then type in one field; password only
        // tells which field that is.
        const bool same = kind != QLatin1String("campos diferentes");
        // A types a server (or a password); B a user, or the same field
        const auto save = [&](st::Station& s, HeadOfficeFtpPanel& p, QLineEdit* field, const QString& text) {
            // A QVERIFY that fails in this lambda leaves the lambda only, not the test, which is
            // why the test asks currentTestFailed() after the two saves.
            st::Acting acting(s);
            QVERIFY(st::bringForward(p));
            st::typeInto(field, text);
            // Cleared after the typing, so that only what the button press brings up is counted.
            rec.clear();
            kqtest::pressAndRelease(p.BitBtn2);
        };
        const auto aSaves = [&] { save(*at_.a, *pa, password ? pa->PassTxt : pa->HostTxt, password ? QStringLiteral("alfa") : QStringLiteral("ftp.alfa")); };
        const auto bSaves = [&] {
            // "senha" gives PassTxt and "beta", "mesmo campo" gives HostTxt and "ftp.beta", and
            // "campos diferentes" gives UserTxt and "filial".
            QLineEdit* f = password ? pb->PassTxt : same ? pb->HostTxt : pb->UserTxt;
            save(*at_.b, *pb, f, password ? QStringLiteral("beta") : same ? QStringLiteral("ftp.beta") : QStringLiteral("filial"));
        };
        // The last lambda is the check on the first save: whoever saves first has no conflict to
        // be told of.
        st::inTurn(aFirst, aSaves, bSaves, [&] { QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec))); });
        if (QTest::currentTestFailed())
            return;
        if (!same) {
            QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
            // Neither save may write back the old value of a field it did not change: B still had
            // 'ftp.sede' on screen, and A still had 'agencia'.
            QCOMPARE(stored(QStringLiteral("SERVIDOR")), QStringLiteral("ftp.alfa"));
            QCOMPARE(stored(QStringLiteral("USUARIO")), QStringLiteral("filial"));
            QCOMPARE(storedPassword(), QStringLiteral("antes"));
            return;
        }
        const QString column = password ? QStringLiteral("SENHA") : QStringLiteral("SERVIDOR");
        QVERIFY2(st::toldOnce(rec, column), qPrintable(st::said(rec)));
        const auto value = [&] { return password ? storedPassword() : stored(QStringLiteral("SERVIDOR")); };
        const QString alfa = password ? QStringLiteral("alfa") : QStringLiteral("ftp.alfa");
        const QString beta = password ? QStringLiteral("beta") : QStringLiteral("ftp.beta");
        // The first saver's value is the one stored: with A first, "ftp.alfa" for the server or
        // "alfa" for the password.
        QCOMPARE(value(), aFirst ? alfa : beta);
        st::Station& secondAt = at_.second(aFirst);
        HeadOfficeFtpPanel& second = aFirst ? *pb : *pa;
        QLineEdit* typed = password ? second.PassTxt : second.HostTxt;
        // The screen holds the opposite of the table: with A first, "ftp.beta" is still in B's
        // field while "ftp.alfa" is stored.
        QCOMPARE(typed->text(), aFirst ? beta : alfa);
        {
            // The save lambda is not used here because it types; this press must store the text
            // exactly as the refused save left it.
            st::Acting acting(secondAt);
            QVERIFY(st::bringForward(second));
            rec.clear();
            kqtest::pressAndRelease(second.BitBtn2);
        }
        QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
        QCOMPARE(value(), aFirst ? beta : alfa);
    }

    void phoneFolderAtEachStation_data()
    {
        QTest::addColumn<bool>("aFirst");
        QTest::newRow("A grava primeiro") << true;
        QTest::newRow("B grava primeiro") << false;
    }
    // Both stations show the folder's name, leaving the code field; A types ALFA and saves,
    // then B types BETA: told, ALFA stays, BETA on screen, stored by B's next GRAVA.
    void phoneFolderAtEachStation()
    {
        QFETCH(bool, aFirst);
        QString why;
        QVERIFY2(at_.start(files_, [](st::Station& a) {
            a.exec(DbId::Main, QStringLiteral("insert into NomPasCel (Id, NomPasCel) values (1, 'AGENCIA')"));
        }, &why), qPrintable(why));
        MessageRecorder rec;
        std::unique_ptr<TRepForDet180> wa, wb;
        QVERIFY(st::openAtBoth(at_, wa, wb, [] { return new TRepForDet180; }, [](TRepForDet180& w) {
            // Nothing is typed in Codigo, so the code the window starts with must lead to the
            // seeded row, Id 1.
            QTest::keyClick(w.Codigo, Qt::Key_Return); // leaving the code field shows the name
            QCOMPARE(w.NomePasta->text(), QStringLiteral("AGENCIA"));
        }));
        // The texts follow the order and not the station: with B first, it is wb that saves ALFA
        // and wa that is told. In bothStations() each station keeps its own text.
        TRepForDet180& first = aFirst ? *wa : *wb;
        TRepForDet180& second = aFirst ? *wb : *wa;
        const auto save = [&](st::Station& s, TRepForDet180& w, const QString& text) {
            st::Acting acting(s);
            QVERIFY(st::bringForward(w));
            // An empty text means a press without typing, which the last save uses to store the
            // BETA still on screen.
            if (!text.isEmpty())
                st::typeInto(w.NomePasta, text);
            rec.clear();
            kqtest::pressAndRelease(w.Grava);
        };
        save(at_.first(aFirst), first, QStringLiteral("ALFA"));
        save(at_.second(aFirst), second, QStringLiteral("BETA"));
        const auto stored = [&] { return at_.a->scalar(DbId::Main, QStringLiteral("select NomPasCel from NomPasCel where Id = 1")).toString(); };
        // The second save cleared the recorder first, so the one message counted here belongs to
        // it.
        QVERIFY2(st::toldOnce(rec, QStringLiteral("NOMPASCEL")), qPrintable(st::said(rec)));
        QCOMPARE(stored(), QStringLiteral("ALFA"));
        QCOMPARE(second.NomePasta->text(), QStringLiteral("BETA"));
        save(at_.second(aFirst), second, QString());
        QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
        QCOMPARE(stored(), QStringLiteral("BETA"));
    }
};

KQ_REGISTER_TEST(TestConRemStations, "test_conrem_stations");
#include "test_conrem_stations.moc"
