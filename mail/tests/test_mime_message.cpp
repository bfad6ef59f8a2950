/*
 * Checks that address lists, header texts, bodies and files become a message a receiver can read
 * back as intended. The smaller tests call splitAddresses, build and quotedPrintable directly and
 * look at the values or bytes returned. The largest sends a built message through SmtpClient to a
 * local TLS server and compares what that server parsed with the fields that went in. QtTest runs
 * a slot once per row of the slot with the same name plus _data. The tests share one temporary
 * directory and otherwise build their own objects, so none depends on another having run.
 */
#include "mail/mime_message.h"
#include "platform/net/smtp_client.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using kqtest::SmtpTestServer;

namespace {
// The fixed seed gives the same bytes on each run, so a digest mismatch can be reproduced. The
// digest is taken from the buffer, not read back from the file, and returned as lower-case hex to
// match the form the server reports. The file is closed, and so flushed, when f goes out of scope,
// before the caller attaches it.
QByteArray writeRandomFile(const QString& path, int size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    // bounded(256) yields 0 to 255, so the data can hold zero bytes, line feeds and bytes above
    // 127, which an attachment sent as plain text would not survive.
    for (int i = 0; i < size; ++i)
        data[i] = char(g.bounded(256));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}
}

// dir_ lives as long as the test object and is removed with it, taking along the certificates, the
// server's output and the attachments written during the run.
class TestMimeMessage : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // Pieces separated by ";": each one address or the whole list refused.
    void splitAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("refused"); // the message, empty when the list is good
        const QString bad = QStringLiteral("ENDEREÇO DE E-MAIL INVÁLIDO: ");
        QTest::newRow("lower-cased, trimmed") << " A@x.com ; b@Y.com" << QStringList{"a@x.com", "b@y.com"} << "";
        QTest::newRow("empty pieces and placeholders") << " ;a@x.com;; ..;." << QStringList{"a@x.com"} << "";
        QTest::newRow("nothing") << "" << QStringList{} << "";
        // Only a semicolon separates. The comma stays inside the piece, which is then refused
        // whole instead of being read as two addresses.
        QTest::newRow("comma inside a piece") << "a@b.com, x@y.z" << QStringList{} << bad + "a@b.com, x@y.z";
        // The message shows the break as the visible characters \r\n, so the refused text stays on
        // one line when it is displayed.
        QTest::newRow("header line injected") << "a@b.com\r\nBcc: x@y.z" << QStringList{} << bad + "a@b.com\\r\\nBcc: x@y.z";
        // Spaces around a piece are trimmed but a line feed is not: it makes the address invalid
        // even at the very end.
        QTest::newRow("trailing line feed") << "a@b.com\n" << QStringList{} << bad + "a@b.com\\n";
        QTest::newRow("angle brackets") << "<a@b.com>" << QStringList{} << bad + "<a@b.com>";
        QTest::newRow("no domain") << "a@" << QStringList{} << bad + "a@";
        QTest::newRow("two at signs") << "a@b@c.com" << QStringList{} << bad + "a@b@c.com";
        QTest::newRow("read as an option") << "-x@y.com" << QStringList{} << bad + "-x@y.com";
        // One bad piece refuses the whole list, and the message names that piece alone, not the
        // good one before it.
        QTest::newRow("one bad piece of two") << "ok@b.com;sem arroba" << QStringList{} << bad + "sem arroba";
        // The length limit from both sides: "@exemplo.com" has 12 characters, so 242 + 12 = 254 is
        // accepted and 243 + 12 = 255 is refused.
        QTest::newRow("254 characters") << QString(242, u'a') + "@exemplo.com" << QStringList{QString(242, u'a') + "@exemplo.com"} << "";
        QTest::newRow("255 characters") << QString(243, u'a') + "@exemplo.com" << QStringList{} << bad + QString(243, u'a') + "@exemplo.com";
    }
    void splitAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, refused);
        // Both ways out are checked. A row that should be refused but returns fails on the refused
        // check, with the addresses shown; a good row that throws fails in the handler, because
        // its expected message is empty.
        try {
            const QStringList got = Mail::splitAddresses(text);
            QVERIFY2(refused.isEmpty(), qPrintable(got.join(u'|')));
            QTEST(got, "addresses");
        } catch (const Mail::AddressError& e) {
            QCOMPARE(e.message(), refused);
        }
    }

    // No header is built from a sender or recipient that is no address.
    void badAddressesBuildNothing_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("cc");
        QTest::newRow("sender") << "a@b.com\r\nX-Evil: 1" << "";
        QTest::newRow("copy") << "a@b.com" << "c@d.com\nBcc: e@f.com";
    }
    void badAddressesBuildNothing()
    {
        Mail::MimeMessage m;
        QFETCH(QString, from);
        QFETCH(QString, cc);
        // Each row spoils one field and leaves the others valid, so the exception can only come
        // from the field the row is named after.
        m.fromAddress = from;
        m.to = "x@y.com";
        m.cc = cc;
        QVERIFY_THROWS_EXCEPTION(Mail::AddressError, m.build());
    }

    // A header value is one line whatever the text held: a break would end the header (or start
    // the body) at the receiver. The body keeps its lines.
    void headerValuesHoldNoLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sent");
        // The break and space in front are trimmed away, while the double space inside the text
        // has to survive.
        QTest::newRow("document line as subject") << "\r\n Pedido nr: 300 de:  LOJA A" << "Pedido nr: 300 de:  LOJA A";
        QTest::newRow("break inside") << "Pedido\nBcc: x@y.z" << "Pedido Bcc: x@y.z";
        QTest::newRow("not plain ASCII") << "\r\nOrçamento nr: 7\r\n" << "Orçamento nr: 7";
        QTest::newRow("bare carriage return") << "A\rB" << "A B";
        QTest::newRow("plain") << "Remessa de Pedidos" << "Remessa de Pedidos";
    }
    void headerValuesHoldNoLineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, sent);
        Mail::MimeMessage m;
        m.fromAddress = "a@b.com";
        // The same text serves as display name, subject and body, so one build shows it flattened
        // in two headers and kept intact in the body.
        m.fromName = text;
        m.to = "x@y.com";
        m.subject = text;
        m.body = text;
        const QByteArray raw = m.build();
        // The first empty line ends the header block. A break left in a header value could move
        // this point forward, and the checks on head below would then miss headers.
        const qsizetype end = raw.indexOf("\r\n\r\n");
        QVERIFY(end > 0);
        const QByteArray head = raw.left(end);
        // every header line is a field or the fold of one
        static const QRegularExpression field(QStringLiteral("^([A-Za-z-]+: |[ \t])"));
        for (const QByteArray& line : head.split('\n')) {
            // left(end) cut off the final CRLF, so the last header line has no CR to check; the
            // others must end in CRLF, not a bare line feed.
            QVERIFY2(line.endsWith('\r') || line == head.split('\n').last(), line.constData());
            QVERIFY2(field.match(QString::fromLatin1(line)).hasMatch(), line.constData());
        }
        // Reads a header as a receiver would: join the folded lines, find the field by name, drop
        // the CR, then replace the encoded words one at a time until none is left. Each word is
        // decoded from UTF-8 separately, so a character split across two words would come out
        // damaged and fail the comparison.
        const auto decoded = [&](const QByteArray& name) {
            QByteArray v;
            for (const QByteArray& line : QByteArray(head).replace("\r\n ", " ").split('\n'))
                if (line.startsWith(name + ": "))
                    v = line.mid(name.size() + 2).chopped(line.endsWith('\r') ? 1 : 0);
            // The optional space at the end swallows the gap between neighbouring encoded words,
            // which is not part of the text.
            static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?= ?"));
            QString out = QString::fromLatin1(v);
            QRegularExpressionMatch mt;
            while ((mt = word.match(out)).hasMatch())
                out.replace(mt.capturedStart(), mt.capturedLength(), QString::fromUtf8(QByteArray::fromBase64(mt.captured(1).toLatin1())));
            return out;
        };
        QCOMPARE(decoded("Subject"), sent);
        // A plain ASCII name is sent as a quoted string, one with ç as encoded words without
        // quotes. Only the start is compared because the address follows the name.
        QVERIFY2(decoded("From").startsWith(sent.contains(u'ç') ? sent : u'"' + sent + u'"'), qPrintable(decoded("From")));
        QVERIFY(raw.mid(end).contains(Mail::quotedPrintable(text.toUtf8())));
    }

    void quotedPrintableLines()
    {
        const QByteArray qp = Mail::quotedPrintable(QString(".ponto\n" + QString(1200, 'x') + "\nfim  ").toUtf8());
        for (const QByteArray& line : qp.split('\n'))
            QVERIFY(line.size() <= 77); // 76 + the CR
        // A dot opening a line is encoded because SMTP gives such a dot a meaning of its own; the
        // bare line feed of the input comes out as CRLF.
        QVERIFY(qp.startsWith("=2Eponto\r\n"));
        // Of two trailing spaces only the last is encoded. That is enough, since the line then no
        // longer ends in white space that transport may strip.
        QVERIFY(qp.endsWith("fim =20"));
    }

    // What a receiver decodes: sent through the local server and read back with Python's email.
    void decodedByReceiver()
    {
        const auto certs = kqtest::makeTestCertificates(dir_.filePath("certs"));
        QVERIFY2(certs.ok, qPrintable(certs.error));
        SmtpTestServer server("implicit", dir_.filePath("out"), certs.cert, certs.key);
        QString err;
        QVERIFY2(server.start(&err), qPrintable(err));

        const QString pdf = dir_.filePath("Pedido Nº 12 – ação.pdf");
        const QString xlsx = dir_.filePath("planilha.xlsx");
        const QByteArray pdfSum = writeRandomFile(pdf, 250 * 1024, 1);
        const QByteArray xlsxSum = writeRandomFile(xlsx, 7000, 2);
        const QString longLine(1200, QLatin1Char('y'));
        Mail::MimeMessage m;
        m.fromName = QStringLiteral("Remessa de Pedidos – Ação ÇÃÉÓÕ");
        m.fromAddress = SmtpTestServer::user();
        m.to = QStringLiteral("A@x.com; b@y.com;c@z.com");
        m.bcc = QStringLiteral("oculto@w.com");
        m.subject = QStringLiteral("Remessa de Pedidos – Ação ÇÃÉÓÕ");
        // Covers the awkward body cases together: characters outside ASCII, a line starting with a
        // dot, a line of 1200 characters that needs soft breaks, and mixed line endings.
        m.body = QStringLiteral("Linha 1 – “aspas” €\n.começa com ponto\n") + longLine + QStringLiteral("\r\nfim");
        m.attachments = {pdf, xlsx};

        Net::TransferLimits limits;
        limits.caFile = certs.caFile;
        Net::SmtpRequest r;
        r.host = "127.0.0.1";
        r.plan = {Net::SmtpSecurity::ImplicitTls, server.port(), true, false};
        r.user = SmtpTestServer::user();
        r.password = SmtpTestServer::password();
        r.from = m.fromAddress;
        // The envelope list comes from the message itself and includes the bcc address, which the
        // headers must not show.
        r.recipients = m.recipients();
        r.message = m.build();
        const auto res = Net::SmtpClient(limits).send(r);
        QVERIFY2(res.ok(), qPrintable(res.reply));

        const auto msgs = server.messages();
        QCOMPARE(msgs.size(), 1);
        const QJsonObject o = msgs[0];
        // Checked first, because a message the server could not parse would make the comparisons
        // below fail with misleading differences.
        QVERIFY2(!o.contains("parse_error"), qPrintable(o["parse_error"].toString()));
        QCOMPARE(o["rcpt_tos"].toVariant().toStringList(),
                 QStringList({"a@x.com", "b@y.com", "c@z.com", "oculto@w.com"}));
        QCOMPARE(o["subject"].toString(), m.subject);
        QCOMPARE(o["from_name"].toString(), m.fromName);
        QCOMPARE(o["content_type"].toString(), QStringLiteral("multipart/mixed"));
        const QJsonObject headers = o["headers"].toObject();
        QVERIFY(!headers.contains("bcc"));
        // Searches the raw bytes as well, so the hidden address cannot slip through in some other
        // header or in the body.
        QVERIFY(!server.rawMessage(0).contains("oculto@w.com"));
        QVERIFY(headers.contains("date"));
        QVERIFY(headers["message-id"].toString().startsWith('<'));
        QCOMPARE(headers["disposition-notification-to"].toString(), "<" + SmtpTestServer::user() + ">");
        // CRs are removed so that only the division into lines counts, whichever line ending each
        // part of the input had.
        const QString body = o["body"].toString().remove('\r');
        QCOMPARE(body.split('\n'), QStringList({QStringLiteral("Linha 1 – “aspas” €"), QStringLiteral(".começa com ponto"), longLine, "fim"}));
        const QJsonArray att = o["attachments"].toArray();
        QCOMPARE(att.size(), 2);
        QCOMPARE(att[0]["filename"].toString(), QStringLiteral("Pedido Nº 12 – ação.pdf"));
        QCOMPARE(att[0]["content_type"].toString(), QStringLiteral("application/pdf"));
        // Compares digests of the decoded attachment and of the bytes first generated, so a single
        // changed byte in the 250 KB shows up.
        QCOMPARE(att[0]["sha256"].toString().toLatin1(), pdfSum);
        QCOMPARE(att[1]["filename"].toString(), QStringLiteral("planilha.xlsx"));
        QCOMPARE(att[1]["content_type"].toString(),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"));
        QCOMPARE(att[1]["sha256"].toString().toLatin1(), xlsxSum);
    }

    void missingAttachmentIsAnError()
    {
        Mail::MimeMessage m;
        m.fromAddress = "a@b.com";
        // No test creates this name in dir_, so build has to fail on reading it instead of sending
        // a message without the file.
        m.attachments = {dir_.filePath("nao-existe.pdf")};
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m.build());
    }
};

KQ_REGISTER_TEST(TestMimeMessage, "test_mime_message");
#include "test_mime_message.moc"
