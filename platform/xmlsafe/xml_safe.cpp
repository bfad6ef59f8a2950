/*
 * Hands a document to Qt's stream reader and lets callers pull it token by token through next(),
 * which throws at the first token that breaks a rule. Size is checked once, at construction. Depth
 * and element counts move only in next(), so advancing xml() directly would leave them stale and
 * skip the checks.
 */
#include "platform/xmlsafe/xml_safe.h"

namespace xmlsafe {

QString tooLargeMessage(qint64 size, qint64 limit)
{
    return QStringLiteral("O arquivo XML tem %1 bytes, acima do limite de %2 bytes").arg(size).arg(limit);
}

Reader::Reader(const QByteArray& bytes, const Limits& limits) : limits_(limits)
{
    if (bytes.size() > limits_.maxBytes)
        throw XmlRefused(tooLargeMessage(bytes.size(), limits_.maxBytes));
    xml_.setEntityResolver(&resolver_);
    xml_.addData(bytes);
}

Reader::Reader(const QString& text, const Limits& limits) : limits_(limits)
{
    if (text.size() > limits_.maxBytes)
        throw XmlRefused(tooLargeMessage(text.size(), limits_.maxBytes));
    xml_.setEntityResolver(&resolver_);
    xml_.addData(text);
}

void Reader::refuse(const QString& why) const
{
    throw XmlRefused(QStringLiteral("XML recusado na linha %1, coluna %2: %3")
                         .arg(xml_.lineNumber())
                         .arg(xml_.columnNumber())
                         .arg(why));
}

QXmlStreamReader::TokenType Reader::next()
{
    const QXmlStreamReader::TokenType t = xml_.readNext();
    switch (t) {
    case QXmlStreamReader::DTD:
        refuse(QStringLiteral("declaração DOCTYPE não é aceita"));
        break;
    case QXmlStreamReader::EntityReference:
        refuse(QStringLiteral("entidade \"%1\" não é aceita").arg(xml_.name()));
        break;
    case QXmlStreamReader::StartElement:
        // With the default limit the 64th open level passes and the 65th is refused; elements_
        // never goes down, so siblings add up.
        if (++depth_ > limits_.maxDepth)
            refuse(QStringLiteral("elementos aninhados além de %1 níveis").arg(limits_.maxDepth));
        if (++elements_ > limits_.maxElements)
            refuse(QStringLiteral("mais de %1 elementos").arg(limits_.maxElements));
        break;
    case QXmlStreamReader::EndElement:
        --depth_;
        break;
    case QXmlStreamReader::Invalid:
        // Tested before the general error because the resolver's empty answer leaves the entity
        // unresolved, and its saved name makes a clearer message.
        if (!resolver_.last.isEmpty())
            refuse(QStringLiteral("entidade \"&%1;\" não é aceita").arg(resolver_.last));
        if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            refuse(QStringLiteral("o documento termina antes do fim"));
        refuse(xml_.errorString());
        break;
    default:
        break;
    }
    return t;
}

void Reader::skipCurrentElement()
{
    // Called on a start tag at depth 3, this reads until depth_ is 2, so the matching end tag is
    // consumed too.
    const int until = depth_ - 1;
    while (depth_ > until) {
        if (next() == QXmlStreamReader::EndDocument)
            return;
    }
}

} // namespace xmlsafe
