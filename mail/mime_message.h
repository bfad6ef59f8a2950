#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One e-mail as the SMTP send, the desktop mail program and the .eml draft take it: UTF-8
// throughout, the body quoted-printable, attachments base64 in multipart/mixed.
namespace Mail {

// "A@x.com; b@y.com,c@z.com" -> three addresses, trimmed, in lower case; empty pieces dropped.
QStringList splitAddresses(const QString& text);

// The content type of a file by its extension.
QString contentTypeFor(const QString& fileName);

struct MimeMessage {
    QString fromName;
    QString fromAddress;
    QString to, cc, bcc; // address lists as typed (see splitAddresses)
    QString subject;
    QString body;        // plain text, any line ends
    QStringList attachments; // full paths, in order
    bool readReceipt = true; // Disposition-Notification-To the sender
    bool draft = false;      // X-Unsent: 1, for a desktop mail program to open as a draft
    QDateTime date = QDateTime::currentDateTime();
    QString messageId;   // empty: a fresh one

    // The envelope: To, Cc and Bcc (Bcc never appears in the headers).
    QStringList recipients() const;
    // The RFC 5322 bytes with CR LF line ends. Throws std::runtime_error naming an attachment
    // that cannot be read.
    QByteArray build() const;
};

// Encoders, public for the tests and the benchmark.
QByteArray encodeHeaderWord(const QString& text); // RFC 2047 when not plain ASCII
QByteArray quotedPrintable(const QByteArray& utf8Text);

} // namespace Mail
