#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

// One e-mail as the SMTP send, the desktop mail program and the .eml draft take it: UTF-8
// throughout, the body quoted-printable, attachments base64 in multipart/mixed.
namespace Mail {

// A piece of an address list (or the sender) that is no address: nothing is built or sent.
class AddressError : public std::runtime_error {
public:
    explicit AddressError(const QString& piece);
    QString piece;
    // "ENDEREÇO DE E-MAIL INVÁLIDO: " and the piece, its control characters shown.
    QString message() const;
};

// "A@x.com; b@y.com" -> two addresses, trimmed, in lower case; empty pieces and stored
// placeholders dropped. Throws AddressError on a piece that is no address.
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

    // The envelope: To, Cc and Bcc (Bcc never appears in the headers). Throws AddressError.
    QStringList recipients() const;
    // The RFC 5322 bytes with CR LF line ends. Throws AddressError on a sender or recipient
    // that is no address, std::runtime_error naming an attachment that cannot be read.
    QByteArray build() const;
};

// A header value as it goes out: one line, its line breaks a blank, trimmed. The mail window
// shows the subject in this form, so what the clerk reads is what is sent.
QString headerValue(const QString& text);

// Encoders, public for the tests and the benchmark.
QByteArray encodeHeaderWord(const QString& text); // RFC 2047 when not plain ASCII
QByteArray quotedPrintable(const QByteArray& utf8Text);

} // namespace Mail
