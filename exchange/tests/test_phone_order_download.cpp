// The phone-order download against the pyftpdlib server of the test (passive, 127.0.0.1): which
// files come down, under which local names, and that nothing leaves the server until the
// receive asks for it once the orders are stored.
#include "exchange/phone_order_download.h"
#include "exchange/tests/phone_order_fixture.h"
#include "platform/net/ftp_settings.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QtTest>

using phonefile::Order;
using phonefile::StagingRoot;
using Status = ReceivedOrdersStaging::StagedFile::Status;

namespace downloadtest_cases {

using phonefile::DownloadServer;

// Returned by value, so failures() can change the port of its copy. Only that test passes an
// account; fetchesAndLeavesOnServer() uses the call that takes just the folder.
Net::FtpAccount downloadAccount()
{
    return Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload);
}

// Pairs the name on the server with the local one, as the two can differ. Sorting makes the result
// independent of the order in which the server lists its files; capitals sort before small
// letters, so "B.XML" precedes "a.xml".
QStringList fetchedNames(const PhoneOrderDownload::Result& r)
{
    QStringList out;
    for (const auto& f : r.files)
        out << f.serverName + QStringLiteral(" -> ") + QFileInfo(f.localPath).fileName();
    out.sort();
    return out;
}

// The marker for a file that cannot be opened keeps a missing file distinct from an empty one in a
// comparison.
QByteArray downloadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

} // namespace downloadtest_cases

using namespace downloadtest_cases;

// Runs each case against a server whose files live in a subfolder of the staging root, and
// compares waiting(), the server's list of names, before and after each step.
class TestPhoneOrderDownload : public QObject {
    Q_OBJECT
private slots:
    // Spaces around the name are trimmed but a leading slash is kept, and an empty name leads to
    // "/PEDIDOS" at the root.
    void serverFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("under the start folder") << "AGENCIA" << "AGENCIA/PEDIDOS";
        QTest::newRow("from the root") << " /AGENCIA " << "/AGENCIA/PEDIDOS";
        QTest::newRow("no name") << "" << "/PEDIDOS";
    }
    void serverFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(PhoneOrderDownload::serverFolder(name), folder);
    }

    // Plain ".xml" files in any case come down (an older local copy replaced, a server name
    // made safe); nothing is deleted on the server, also not what fails to stage; a file goes
    // only when the receive takes it off.
    void fetchesAndLeavesOnServer()
    {
        StagingRoot r;
        QCOMPARE(r.open(), QString());
        DownloadServer s(r.dir.path() + QStringLiteral("/servidor"));
        const QByteArray a = phonefile::file({Order(15, 901).xml()});
        const QByteArray b = phonefile::file({Order(16, 902).xml()});
        const QByteArray odd = phonefile::file({Order(17, 903).xml()});
        // Comes down like the others, but its document type declaration makes staging refuse it.
        const QByteArray hostile = "<!DOCTYPE PedidoGeral [<!ENTITY x \"1\">]><PedidoGeral/>";
        QString error;
        // The slash after "d.xml" makes it a folder, so an entry ending in ".xml" that is not a
        // file must be passed over, as must "c.txt".
        QVERIFY2(s.start({{QStringLiteral("a.xml"), a}, {QStringLiteral("B.XML"), b}, {QStringLiteral("c.txt"), a},
                          {QStringLiteral("d.xml/"), {}}, {QStringLiteral("..x:y.xml"), odd}, {QStringLiteral("h.xml"), hostile}},
                         &error),
                 qPrintable(error));
        const QStringList before = s.waiting();
        // Put in place before the download, so the later comparison with the server's bytes proves
        // that it was overwritten.
        phonefile::write(r.work() + QStringLiteral("/a.xml"), "antigo");

        // The call below names no local folder, so the default must be the test's own work folder
        // for the files to be found there.
        QCOMPARE(AppPaths::ftpDir(), r.work());
        const auto got = PhoneOrderDownload::DownloadPhoneOrders(PhoneOrderDownload::serverFolder(QStringLiteral("AGENCIA")));
        QVERIFY(got.connected);
        QCOMPARE(got.messages, QStringList());
        // "..x:y.xml" loses its leading dots and its colon becomes an underscore. The server name
        // is kept beside it, since removal goes by server names.
        QCOMPARE(fetchedNames(got), (QStringList{QStringLiteral("..x:y.xml -> x_y.xml"), QStringLiteral("B.XML -> B.XML"),
                                                 QStringLiteral("a.xml -> a.xml"), QStringLiteral("h.xml -> h.xml")}));
        QCOMPARE(downloadBytes(r.work() + QStringLiteral("/a.xml")), a);
        QCOMPARE(downloadBytes(r.work() + QStringLiteral("/x_y.xml")), odd);
        QVERIFY(!QFileInfo::exists(r.work() + QStringLiteral("/c.txt")));
        QCOMPARE(s.waiting(), before);

        const auto staged = r.stage();
        QCOMPARE(staged.size(), 4);
        // Orders 15, 16 and 17 come from the three good files; h.xml leaves no order behind.
        QCOMPARE(r.column(QStringLiteral("CapPed"), QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO")),
                 (QStringList{QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("17")}));
        for (const auto& f : staged)
            QCOMPARE(f.status, f.name == QLatin1String("h.xml") ? Status::Failed : Status::Staged);
        QCOMPARE(s.waiting(), before);

        // The last name was never on the server. It gives a message but no connection error, and
        // is missing from the removed list, while the two real files do go.
        const auto removal = PhoneOrderDownload::RemovePhoneOrderFiles(
            QStringLiteral("AGENCIA/PEDIDOS"), {QStringLiteral("a.xml"), QStringLiteral("B.XML"), QStringLiteral("sumiu.xml")});
        QCOMPARE(removal.connectError, QString());
        QCOMPARE(removal.removed, (QStringList{QStringLiteral("a.xml"), QStringLiteral("B.XML")}));
        QCOMPARE(removal.messages.size(), 1);
        QVERIFY(removal.messages[0].startsWith(QStringLiteral("Erro no arquivo sumiu.xml: ")));
        QCOMPARE(s.waiting(), (QStringList{QStringLiteral("..x:y.xml"), QStringLiteral("c.txt"), QStringLiteral("d.xml"),
                                           QStringLiteral("h.xml")}));
    }

    // A folder the server does not have: "Erro FTP: ", nothing fetched; a server that cannot be
    // reached: the connection's own text for the receive to end with.
    void failures()
    {
        StagingRoot r;
        DownloadServer s(r.dir.path() + QStringLiteral("/servidor"));
        QString error;
        QVERIFY2(s.start({{QStringLiteral("a.xml"), phonefile::file({Order().xml()})}}, &error), qPrintable(error));
        // The connection itself works here, so connected stays true and the trouble is reported in
        // messages.
        const auto missing = PhoneOrderDownload::DownloadPhoneOrders(QStringLiteral("OUTRA/PEDIDOS"), r.work(), downloadAccount());
        QVERIFY(missing.connected);
        QVERIFY(missing.files.isEmpty());
        QCOMPARE(missing.messages.size(), 1);
        QVERIFY2(missing.messages[0].startsWith(QStringLiteral("Erro FTP: ")), qPrintable(missing.messages[0]));

        // Only the port differs from the working account. Here connected is false and the text is
        // in connectError, with messages left empty, so a caller can tell the two failures apart.
        Net::FtpAccount closed = downloadAccount();
        closed.port = 1;
        const auto unreachable = PhoneOrderDownload::DownloadPhoneOrders(QStringLiteral("AGENCIA/PEDIDOS"), r.work(), closed);
        QVERIFY(!unreachable.connected);
        QVERIFY(!unreachable.connectError.isEmpty());
        QVERIFY(unreachable.files.isEmpty());
        QVERIFY(unreachable.messages.isEmpty());
        // Neither failure touched the file waiting on the server.
        QCOMPARE(s.waiting(), QStringList{QStringLiteral("a.xml")});
    }
};

KQ_REGISTER_TEST(TestPhoneOrderDownload, "test_phone_order_download");
#include "test_phone_order_download.moc"
