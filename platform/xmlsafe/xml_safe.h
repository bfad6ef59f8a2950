#pragma once
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <stdexcept>

// XML that comes from outside the program (data packets, NF-e files, phone orders) is read
// through this reader: no DTD (so no declared entities, no external references), only the
// predefined entities and character references, and bounded in size, depth and element count.
namespace xmlsafe {

struct Limits {
    qint64 maxBytes = 64LL * 1024 * 1024;
    int maxDepth = 64;
    qint64 maxElements = 2'000'000;
};

// A refused or malformed document; message() says why, in the user's language.
class XmlRefused : public std::runtime_error {
public:
    explicit XmlRefused(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

class Reader {
public:
    // Bytes are handed to the XML reader as they are (it honours the declared encoding);
    // text is taken as already decoded. Both throw XmlRefused when over maxBytes.
    Reader(const QByteArray& bytes, const Limits& limits = {});
    Reader(const QString& text, const Limits& limits = {});

    // The next token. Throws XmlRefused on a DTD, an entity it does not know, a malformed
    // document, or a document past the limits.
    QXmlStreamReader::TokenType next();
    bool atEnd() const { return xml_.atEnd(); }
    // Skips the rest of the current element (its children are checked like any other).
    void skipCurrentElement();

    QXmlStreamReader& xml() { return xml_; }
    int depth() const { return depth_; }

private:
    void refuse(const QString& why) const;

    struct Resolver : QXmlStreamEntityResolver {
        QString last; // the last entity asked for: none is known
        QString resolveUndeclaredEntity(const QString& name) override
        {
            last = name;
            return {};
        }
    };

    Resolver resolver_;
    QXmlStreamReader xml_;
    Limits limits_;
    int depth_ = 0;
    qint64 elements_ = 0;
};

// The limit message, shared with callers that check sizes before reading.
QString tooLargeMessage(qint64 size, qint64 limit);

} // namespace xmlsafe
