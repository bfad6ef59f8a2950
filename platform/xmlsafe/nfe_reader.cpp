#include "platform/xmlsafe/nfe_reader.h"

#include "platform/text/cp1252.h"

#include <QFile>
#include <QFileInfo>

namespace nfe {

namespace {

// Halves to even of num / den (den > 0, num >= 0).
__int128 divideHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return q;
}

[[noreturn]] void refuse(const QString& why) { throw NfeRefused(why); }

QString lineText(int line, const QString& tag, const QString& raw)
{
    QString refused;
    const QString t = cp1252::nearest(raw.trimmed(), &refused);
    if (!refused.isEmpty())
        refuse(QStringLiteral("Item %1 da nota: o campo %2 tem caracteres que não podem ser gravados (%3)")
                   .arg(line)
                   .arg(tag, refused));
    return t;
}

Money lineValue(int line, const QString& tag, const QString& raw)
{
    Money m;
    if (!parseDecimal(raw.trimmed(), &m))
        refuse(QStringLiteral("Item %1 da nota: valor inválido em %2 (\"%3\")").arg(line).arg(tag, raw.left(40)));
    return m;
}

} // namespace

bool parseDecimal(const QString& text, Money* out)
{
    const qsizetype dot = text.indexOf(u'.');
    const QString whole = dot < 0 ? text : text.left(dot);
    const QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    if (whole.isEmpty() || whole.size() > 14 || (dot >= 0 && frac.isEmpty()) || frac.size() > 30)
        return false;
    for (QChar c : whole + frac)
        if (c < u'0' || c > u'9')
            return false;
    __int128 num = 0;
    for (QChar c : whole + frac)
        num = num * 10 + (c.unicode() - u'0');
    __int128 den = 1;
    for (qsizetype i = 0; i < frac.size(); ++i)
        den *= 10;
    const __int128 raw = divideHalfEven(num * Money::kScale, den);
    *out = Money::fromRaw(std::int64_t(raw));
    return true;
}

Money Line::discountPercent() const
{
    const __int128 gross = __int128(qCom.raw()) * vUnCom.raw(); // scale 10^8
    if (gross <= 0 || vDesc.raw() <= 0)
        return {};
    const __int128 num = __int128(vDesc.raw()) * 100 * 100000000; // percent at scale 10^4
    return Money::fromRaw(std::int64_t(divideHalfEven(num, gross)));
}

Invoice read(const QByteArray& bytes)
{
    xmlsafe::Limits lim;
    lim.maxBytes = kMaxBytes;
    lim.maxDepth = 32;
    lim.maxElements = 500000;
    Invoice inv;
    try {
        xmlsafe::Reader r(bytes, lim);
        bool sawRoot = false, inInvoice = false, done = false;
        int invoiceDepth = 0;
        // Inside one det group: the element path below it decides what a text is.
        bool inDet = false;
        int detDepth = 0;
        Line cur;
        QStringList path; // element names below det
        QString text;
        bool haveCode = false, haveQty = false, haveUnit = false;
        while (!r.atEnd()) {
            const auto t = r.next();
            if (t == QXmlStreamReader::Invalid)
                break;
            if (t == QXmlStreamReader::StartElement) {
                const QString name = r.xml().name().toString();
                if (!sawRoot) {
                    sawRoot = true;
                    if (name != u"nfeProc" && name != u"NFe" && name != u"enviNFe")
                        refuse(QStringLiteral("O arquivo não é uma NF-e"));
                }
                if (done)
                    continue;
                if (!inInvoice) {
                    if (name == u"infNFe") {
                        inInvoice = true;
                        invoiceDepth = r.depth();
                    }
                    continue;
                }
                if (!inDet) {
                    if (name == u"det" && r.depth() == invoiceDepth + 1) {
                        inDet = true;
                        detDepth = r.depth();
                        cur = Line();
                        cur.number = int(inv.lines.size()) + 1;
                        path.clear();
                        haveCode = haveQty = haveUnit = false;
                    }
                    continue;
                }
                path << name;
                text.clear();
            } else if (t == QXmlStreamReader::Characters) {
                if (inDet)
                    text += r.xml().text();
            } else if (t == QXmlStreamReader::EndElement) {
                if (done)
                    continue;
                if (inDet && r.depth() == detDepth - 1) {
                    inDet = false;
                    if (!haveCode || !haveQty || !haveUnit)
                        refuse(QStringLiteral("Item %1 da nota sem código, quantidade ou valor unitário").arg(cur.number));
                    inv.lines << cur;
                    continue;
                }
                if (inDet && !path.isEmpty()) {
                    const QString leaf = path.last();
                    const QString parent = path.size() >= 2 ? path[path.size() - 2] : QString();
                    if (path.size() == 2 && parent == u"prod") {
                        if (leaf == u"cProd") {
                            cur.cProd = lineText(cur.number, leaf, text);
                            haveCode = true;
                        } else if (leaf == u"xProd") {
                            cur.xProd = lineText(cur.number, leaf, text);
                        } else if (leaf == u"qCom") {
                            cur.qCom = lineValue(cur.number, leaf, text);
                            haveQty = true;
                        } else if (leaf == u"vUnCom") {
                            cur.vUnCom = lineValue(cur.number, leaf, text);
                            haveUnit = true;
                        } else if (leaf == u"vDesc") {
                            cur.vDesc = lineValue(cur.number, leaf, text);
                        }
                    } else if (leaf == u"pIPI" && path.size() >= 3 && path[0] == u"imposto" && path[1] == u"IPI") {
                        cur.pIPI = lineValue(cur.number, leaf, text);
                    }
                    path.removeLast();
                    text.clear();
                }
                if (inInvoice && !inDet && r.depth() == invoiceDepth - 1) {
                    // the first invoice is all that is read
                    inInvoice = false;
                    done = true;
                }
            }
        }
        if (r.xml().hasError())
            refuse(QStringLiteral("XML inválido: %1").arg(r.xml().errorString()));
        if (!sawRoot || !done)
            refuse(QStringLiteral("O arquivo não é uma NF-e"));
    } catch (const NfeRefused&) {
        throw;
    } catch (const xmlsafe::XmlRefused& e) {
        throw NfeRefused(e.message());
    }
    return inv;
}

Invoice readFile(const QString& path)
{
    QFile f(path);
    const QFileInfo info(path);
    if (!info.isFile())
        refuse(QStringLiteral("Arquivo não encontrado: %1").arg(path));
    if (info.size() > kMaxBytes)
        refuse(xmlsafe::tooLargeMessage(info.size(), kMaxBytes));
    if (!f.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("Não foi possível ler o arquivo %1").arg(path));
    const QByteArray bytes = f.read(kMaxBytes + 1);
    return read(bytes);
}

} // namespace nfe
