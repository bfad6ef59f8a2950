/*
 * Exercises the sealing of passwords under an agency key, and the FTP settings that rely on it.
 * The first tests hand fixed keys straight to SecretBox and check each outcome of opening a value.
 * The later ones go through AppSettings, where the key and the sealed password are stored side by
 * side, and follow a password from its setter to the account built from it. Those tests create a
 * SecretBoxRoot before touching any setting, because the settings location hangs on a process-wide
 * environment variable.
 */
#include "platform/core/app_settings.h"
#include "platform/net/ftp_settings.h"
#include "platform/secrets/secret_box.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Secrets::AgencyKey;
using Secrets::SecretBox;
using Opened = Secrets::SecretBox::Opened;

// Lets QTest carry the status in a data column. The macro has to stand at global scope, hence its
// place before the namespace.
Q_DECLARE_METATYPE(Secrets::SecretBox::Opened::Status)

namespace secretbox_cases {

// Repeating one character makes a key of the right length that is the same on every call, so 'k'
// and 'o' stand for two different agencies.
QByteArray fixedKey(char fill)
{
    return QByteArray(AgencyKey::kSize, fill);
}

// One character of a protected value's sealed part changed to another base64 letter.
QString alteredAt(const QString& stored, int fromEnd)
{
    QString s = stored;
    // Counts back from the end: 5 picks the fifth character from the end. fromEnd must lie between
    // 1 and the length of the text.
    const int i = int(s.size()) - fromEnd;
    // Replacing A by B and anything else by A guarantees a real change that still belongs to the
    // base64 alphabet.
    s[i] = s[i] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    return s;
}

// The settings of a fresh installation in a folder of its own, for the test's lifetime.
class SecretBoxRoot {
public:
    // dir_ is declared before old_, so the folder exists and the previous value is saved by the
    // time the body changes the variable.
    SecretBoxRoot()
        : old_(qgetenv("KALUMETQUIB_ROOT"))
    {
        qputenv("KALUMETQUIB_ROOT", QFile::encodeName(dir_.path()));
    }
    // The environment is put back before dir_ is destroyed and its folder removed. As this is a
    // destructor, it also runs when a failed check returns early from a test.
    ~SecretBoxRoot()
    {
        // A null array means the variable was not set at all. It must then be removed, as writing
        // an empty value back would not be the same state.
        if (old_.isNull())
            qunsetenv("KALUMETQUIB_ROOT");
        else
            qputenv("KALUMETQUIB_ROOT", old_);
    }
    // Reads the raw bytes of the file, past AppSettings, to show what is really on disk. The
    // result is empty if the file cannot be opened.
    QByteArray iniBytes() const
    {
        QFile f(AppSettings::filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QByteArray old_;
};

} // namespace secretbox_cases

using namespace secretbox_cases;

// The agency-key box for the passwords sent on to the FTP servers, and the installation's
// settings of those servers.
class TestSecretBox : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("clear");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain") << QStringLiteral("s3nh@ftp");
        QTest::newRow("accents and more") << QStringLiteral("cotação€ 日本 ;=:\"'");
        QTest::newRow("long") << QString(200, QLatin1Char('x'));
    }
    void roundTrip()
    {
        QFETCH(QString, clear);
        const SecretBox box(fixedKey('k'));
        const QString stored = box.protect(clear);
        QVERIFY(SecretBox::isProtected(stored));
        // Every string contains the empty one, so the empty row has to skip the second half of
        // this check.
        QVERIFY(clear.isEmpty() || !stored.contains(clear));
        // The length depends on UTF-8 bytes, not characters: the accented row has 17 characters
        // but 25 bytes.
        QCOMPARE(stored.size(), SecretBox::protectedLength(int(clear.toUtf8().size())));
        QVERIFY(box.protect(clear) != stored); // a fresh nonce each time
        const Opened o = box.open(stored);
        QCOMPARE(o.status, Opened::Status::Opened);
        QCOMPARE(o.text, clear);
        QVERIFY(o.readable());
        QVERIFY(!o.needsProtecting());
        // another box of the same agency key (another machine) reads it
        QCOMPARE(SecretBox(fixedKey('k')).open(stored).text, clear);
    }

    void open_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<Opened::Status>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reprotect");
        // The nonce makes this text different on every run, so the rows below change it by
        // position and never expect a fixed text.
        const QString sealed = SecretBox(fixedKey('k')).protect(QStringLiteral("s3nh@ftp"));
        // A value without the prefix is returned as it stands, with or without a key, and is
        // flagged to be protected at the next chance.
        QTest::newRow("legacy clear value") << "s3nh@ftp" << fixedKey('k') << Opened::Status::Clear << "s3nh@ftp" << true;
        QTest::newRow("legacy value, no key here") << "s3nh@ftp" << QByteArray() << Opened::Status::Clear << "s3nh@ftp" << true;
        // Nothing stored counts as clear too, but there is nothing to protect, so the flag stays
        // off.
        QTest::newRow("nothing stored") << "" << fixedKey('k') << Opened::Status::Clear << "" << false;
        // An intact value under a foreign key must be told apart from an altered value under the
        // right key, which is Damaged. The status also selects the message the user gets.
        QTest::newRow("another agency's key") << sealed << fixedKey('o') << Opened::Status::WrongKey << "" << false;
        QTest::newRow("no key here") << sealed << QByteArray() << Opened::Status::NoKey << "" << false;
        QTest::newRow("a key of the wrong size") << sealed << QByteArray(16, 'k') << Opened::Status::NoKey << "" << false;
        // The fifth character from the end lies before the last base64 group, so it is neither
        // padding nor a letter with unused bits, and the change always alters a decoded byte.
        QTest::newRow("sealed text altered") << alteredAt(sealed, 5) << fixedKey('k') << Opened::Status::Damaged << "" << false;
        // Counting size - 12 from the end gives index 12, which is six characters past the six of
        // the prefix and so near the start of the sealed part.
        QTest::newRow("nonce altered") << alteredAt(sealed, int(sealed.size()) - 12) << fixedKey('k') << Opened::Status::Damaged << "" << false;
        // Eight characters are two whole base64 groups, so what is left can still be decoded and
        // the loss has to be noticed from the content.
        QTest::newRow("cut short") << sealed.left(sealed.size() - 8) << fixedKey('k') << Opened::Status::Damaged << "" << false;
        QTest::newRow("not base64") << "kqsb1:@@@@" << fixedKey('k') << Opened::Status::Damaged << "" << false;
        QTest::newRow("prefix only") << "kqsb1:" << fixedKey('k') << Opened::Status::Damaged << "" << false;
    }
    void open()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, key);
        QFETCH(Opened::Status, status);
        QFETCH(QString, text);
        QFETCH(bool, reprotect);
        // Building a box with an empty or wrongly sized key does not throw. The lack of a key
        // shows only in the status of open().
        const Opened o = SecretBox(key).open(stored);
        QCOMPARE(o.status, status);
        QCOMPARE(o.text, text);
        QCOMPARE(o.needsProtecting(), reprotect);
        // Compares two booleans: there is a message for exactly those statuses whose text could
        // not be read.
        QCOMPARE(SecretBox::cannotOpenMessage(o.status).isEmpty(), o.readable());
    }

    // Protecting without a key must throw, because returning the text unsealed would let a clear
    // password be stored unnoticed.
    void protectWithoutKeyThrows()
    {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, SecretBox(QByteArray()).protect(QStringLiteral("x")));
    }

    // The key lives in the installation's settings: made once, then the same; as text it
    // travels to another installation.
    void agencyKeyInSettings()
    {
        SecretBoxRoot root;
        // These two checks have to come before ensureInSettings(), which writes a key that every
        // later read finds.
        QVERIFY(AgencyKey::fromSettings().isEmpty());
        QVERIFY(!SecretBox::forReading().hasKey());
        const QByteArray key = AgencyKey::ensureInSettings();
        QCOMPARE(key.size(), AgencyKey::kSize);
        QCOMPARE(AgencyKey::ensureInSettings(), key);
        QCOMPARE(AgencyKey::fromSettings(), key);
        // Masks out the read bits of group and others and expects none of them set, since the file
        // now holds the key.
        QCOMPARE(QFile::permissions(AppSettings::filePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QCOMPARE(AgencyKey::fromText(AgencyKey::toText(key)), key);
        // The letters are valid base64 but far too few for a key, while the next text is not
        // base64 at all. Both give an empty key.
        QVERIFY(AgencyKey::fromText(QStringLiteral("curta")).isEmpty());
        QVERIFY(AgencyKey::fromText(QStringLiteral("não é base64!")).isEmpty());
        QVERIFY(AgencyKey::generate() != key);
        const QString stored = SecretBox::forSaving().protect(QStringLiteral("abc"));
        QCOMPARE(SecretBox::forReading().open(stored).text, QStringLiteral("abc"));
    }

    // What the installation builds in when the settings say nothing.
    void serverDefaults()
    {
        SecretBoxRoot root;
        using namespace Net::FtpSettings;
        const Net::FtpServerSettings head = headOffice();
        QCOMPARE(head.port, 21);
        QCOMPARE(head.connectTimeoutMs, 30000);
        QCOMPARE(head.readTimeoutMs, 60000);
        const Net::FtpServerSettings check = phoneServer(PhoneUse::CheckOrDownload);
        QCOMPARE(check.port, 21);
        QCOMPARE(check.connectTimeoutMs, 5000);
        QCOMPARE(check.readTimeoutMs, 5000);
        // The time limit depends on the use of the phone server: a check or download gives up
        // reading after 5 seconds, an upload after 60.
        QCOMPARE(phoneServer(PhoneUse::Upload).readTimeoutMs, 60000);
        // The spaces around the host are trimmed and port 0 stands for the default 21. Head office
        // accounts use active mode, phone accounts passive.
        const Net::FtpAccount a = headOfficeAccount(QStringLiteral(" ftp.central "), 0, QStringLiteral("conta"), QStringLiteral("p"));
        QCOMPARE(a.mode, Net::FtpMode::Active);
        QCOMPARE(a.host, QStringLiteral("ftp.central"));
        QCOMPARE(a.port, 21);
        QCOMPARE(a.readTimeoutMs, 60000);
        QCOMPARE(phoneServerAccount(PhoneUse::Upload).mode, Net::FtpMode::Passive);
    }

    void serverSettings()
    {
        SecretBoxRoot root;
        using namespace Net::FtpSettings;
        AppSettings::setValue(QString::fromLatin1(kPhoneHost), QStringLiteral("ftp.celular.exemplo"));
        AppSettings::setValue(QString::fromLatin1(kPhonePort), QStringLiteral("2121"));
        AppSettings::setValue(QString::fromLatin1(kPhoneUser), QStringLiteral("agencia"));
        AppSettings::setValue(QString::fromLatin1(kPhoneCheckTimeout), QStringLiteral("abc")); // not a number: default
        AppSettings::setValue(QString::fromLatin1(kHeadOfficeReadTimeout), QStringLiteral("90000"));
        // No key was made beforehand in this fresh installation, so saving the password has to
        // create one as well.
        setPhoneServerPassword(QStringLiteral("Senh@Celular"));
        QVERIFY(!root.iniBytes().contains("Senh@Celular"));
        const Net::FtpAccount phone = phoneServerAccount(PhoneUse::CheckOrDownload);
        QCOMPARE(phone.host, QStringLiteral("ftp.celular.exemplo"));
        QCOMPARE(phone.port, 2121);
        QCOMPARE(phone.user, QStringLiteral("agencia"));
        QCOMPARE(phone.password, QStringLiteral("Senh@Celular"));
        QCOMPARE(phone.readTimeoutMs, 5000);
        QCOMPARE(headOffice().readTimeoutMs, 90000);

        // a password an administrator typed into the file is read as it stands
        AppSettings::setValue(QString::fromLatin1(kHeadOfficePassword), QStringLiteral("digitada"));
        QCOMPARE(headOffice().password, QStringLiteral("digitada"));
        QCOMPARE(headOffice().passwordStatus, Opened::Status::Clear);

        // an installation without the agency key cannot read the protected one, and says so
        AppSettings::setValue(QStringLiteral("secrets/agencyKey"), QString());
        // Emptying the key takes effect at once, as this call reads the settings anew. The
        // password comes back empty, so the sealed text is never handed on as if it were the
        // password.
        const Net::FtpServerSettings s = phoneServer(PhoneUse::Upload);
        QCOMPARE(s.passwordStatus, Opened::Status::NoKey);
        QVERIFY(s.password.isEmpty());
    }
};

KQ_REGISTER_TEST(TestSecretBox, "test_secret_box");
#include "test_secret_box.moc"
