#include "mail/mime_message.h"
#include "platform/net/mail_address.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUuid>
#include <stdexcept>

namespace Mail {
namespace {

bool isPlainAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Base64 encoded-words of at most 75 characters, never splitting a UTF-8 sequence.
QByteArray encodedWords(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QList<QByteArray> words;
    qsizetype start = 0;
    constexpr qsizetype maxBytes = 45; // 60 base64 characters + 12 of framing
    while (start < utf8.size()) {
        qsizetype end = qMin(start + maxBytes, utf8.size());
        while (end < utf8.size() && end > start && (uchar(utf8[end]) & 0xC0) == 0x80)
            --end;
        words << "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return words.join("\r\n ");
}

QByteArray mimeRfc2822Date(const QDateTime& dt)
{
    const int offset = dt.offsetFromUtc();
    const int a = qAbs(offset) / 60;
    const QString zone = QString::asprintf("%c%02d%02d", offset < 0 ? '-' : '+', a / 60, a % 60);
    return (QLocale::c().toString(dt, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray mimeAddressList(const QString& text)
{
    return splitAddresses(text).join(", ").toUtf8();
}

QByteArray mimeBase64Lines(const QByteArray& data)
{
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) {
        out += b.mid(i, 76);
        out += "\r\n";
    }
    return out;
}

// RFC 2231 extended value: UTF-8'' then percent-encoded.
QByteArray rfc2231Value(const QString& name)
{
    return "UTF-8''" + name.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
}

} // namespace

AddressError::AddressError(const QString& p)
    : std::runtime_error((QStringLiteral("ENDEREÇO DE E-MAIL INVÁLIDO: ") + Net::visibleControls(p)).toStdString()), piece(p)
{
}

QString AddressError::message() const
{
    return QString::fromStdString(what());
}

QStringList splitAddresses(const QString& text)
{
    const Net::AddressList list = Net::parseAddressList(text);
    if (!list.ok())
        throw AddressError(list.invalid);
    return list.addresses;
}

QString contentTypeFor(const QString& fileName)
{
    static const QMimeDatabase db;
    const QMimeType t = db.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return t.isValid() && !t.isDefault() ? t.name() : QStringLiteral("application/octet-stream");
}

QString headerValue(const QString& text)
{
    // a document line that starts with a break must not end its header early or start another
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}

QByteArray encodeHeaderWord(const QString& text)
{
    return isPlainAscii(text) ? text.toLatin1() : encodedWords(text);
}

QByteArray quotedPrintable(const QByteArray& utf8Text)
{
    // Lines of the text, whatever their ends were.
    QByteArray normal = utf8Text;
    normal.replace("\r\n", "\n");
    normal.replace('\r', '\n');
    const QList<QByteArray> lines = normal.split('\n');
    QByteArray out;
    out.reserve(normal.size() * 11 / 10 + 16);
    static const char hex[] = "0123456789ABCDEF";
    for (qsizetype li = 0; li < lines.size(); ++li) {
        const QByteArray& line = lines[li];
        int col = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const uchar c = uchar(line[i]);
            const bool last = i == line.size() - 1;
            // A leading "." is encoded so no relay can mistake the line for the end of data.
            const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && col == 0))
                || ((c == ' ' || c == '\t') && !last);
            const int width = literal ? 1 : 3;
            if (col + width > 75) {
                out += "=\r\n";
                col = 0;
            }
            if (literal) {
                out += char(c);
            } else {
                out += '=';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
            col += width;
        }
        if (li + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QStringList MimeMessage::recipients() const
{
    QStringList all = splitAddresses(to) + splitAddresses(cc) + splitAddresses(bcc);
    all.removeDuplicates();
    return all;
}

QByteArray MimeMessage::build() const
{
    QByteArray h;
    const QString sender = fromAddress.trimmed().toLower();
    if (!Net::isMailAddress(sender))
        throw AddressError(fromAddress);
    const QByteArray from = sender.toUtf8();
    h += "Date: " + mimeRfc2822Date(date) + "\r\n";
    const QString fromName = headerValue(this->fromName);
    if (fromName.isEmpty())
        h += "From: <" + from + ">\r\n";
    else if (isPlainAscii(fromName) && !fromName.contains('"') && !fromName.contains('\\'))
        h += "From: \"" + fromName.toLatin1() + "\" <" + from + ">\r\n";
    else
        h += "From: " + encodedWords(fromName) + " <" + from + ">\r\n";
    if (!splitAddresses(to).isEmpty())
        h += "To: " + mimeAddressList(to) + "\r\n";
    if (!splitAddresses(cc).isEmpty())
        h += "Cc: " + mimeAddressList(cc) + "\r\n";
    h += "Subject: " + encodeHeaderWord(headerValue(subject)) + "\r\n";
    QString id = messageId;
    if (id.isEmpty()) {
        const QString domain = from.contains('@') ? QString::fromUtf8(from.mid(from.indexOf('@') + 1))
                                                  : QStringLiteral("localhost");
        id = QUuid::createUuid().toString(QUuid::WithoutBraces) + "@" + domain;
    }
    h += "Message-ID: <" + id.toUtf8() + ">\r\n";
    if (readReceipt && !from.isEmpty())
        h += "Disposition-Notification-To: <" + from + ">\r\n";
    if (draft)
        h += "X-Unsent: 1\r\n";
    h += "MIME-Version: 1.0\r\n";

    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
        + quotedPrintable(body.toUtf8()) + "\r\n";
    if (attachments.isEmpty())
        return h + textPart;

    const QByteArray boundary = "=_kq_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36)
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    QByteArray out = h;
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + boundary + "\r\n" + textPart;
    for (const QString& path : attachments) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(("Não foi possível ler o anexo " + path).toStdString());
        const QString name = QFileInfo(path).fileName();
        QByteArray quotedName = encodeHeaderWord(name);
        if (isPlainAscii(name))
            quotedName = name.toLatin1().replace('\\', "\\\\").replace('"', "\\\"");
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + contentTypeFor(name).toLatin1() + "; name=\"" + quotedName + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename*=" + rfc2231Value(name) + "\r\n\r\n";
        out += mimeBase64Lines(f.readAll());
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

} // namespace Mail
