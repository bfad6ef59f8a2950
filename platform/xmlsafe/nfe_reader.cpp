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

QString accessKeyRefusal(const QString& id)
{
    const QString key = id.trimmed();
    if (key.isEmpty())
        return QStringLiteral("A NF-e não tem chave de acesso (Id de infNFe)");
    const QString digits = key.startsWith(QLatin1String("NFe")) ? key.mid(3) : QString();
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    if (!allDigits)
        return QStringLiteral("Chave de acesso inválida: \"%1\" não é \"NFe\" seguido de 44 dígitos").arg(key.left(60));
    if (digits.size() != 44)
        return QStringLiteral("Chave de acesso inválida: tem %1 dígitos, e não 44").arg(digits.size());
    // modulo 11 of the first 43 digits, weights 2 to 9 from the right; a remainder of 0 or 1 gives 0
    int sum = 0, weight = 2;
    for (int i = 42; i >= 0; --i) {
        sum += (digits.at(i).unicode() - u'0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    const int check = rest < 2 ? 0 : 11 - rest;
    const int given = digits.at(43).unicode() - u'0';
    if (given != check)
        return QStringLiteral("Chave de acesso inválida: o dígito verificador é %1, e não %2").arg(check).arg(given);
    return {};
}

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

bool Invoice::isNfeDocument() const
{
    return (rootName == u"NFe" || rootName == u"nfeProc") && rootNamespace == QLatin1String(kNamespace);
}

QDate Invoice::emissionDate() const
{
    for (const QString& t : {dhEmi, dEmi}) {
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return d;
    }
    return {};
}

Money Invoice::quantityTotal() const
{
    Money sum;
    for (const Line& l : lines)
        sum += l.qCom;
    return sum;
}

namespace {

// A header text: trimmed, characters outside Windows-1252 mapped to their nearest one where
// there is one (the caller checks what is left before storing it).
QString headerText(const QString& raw) { return cp1252::nearest(raw.trimmed()); }

// The value of a line's element, by its path below det.
void takeLineValue(Line& cur, const QStringList& path, const QString& text, bool& haveCode, bool& haveQty, bool& haveUnit)
{
    const QString& leaf = path.last();
    if (path.size() == 2 && path[0] == u"prod") {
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
        return;
    }
    if (path.size() < 3 || path[0] != u"imposto")
        return;
    if (path[1] == u"IPI") {
        if (leaf == u"pIPI")
            cur.pIPI = lineValue(cur.number, leaf, text);
        else if (leaf == u"vIPI")
            cur.vIPI = lineValue(cur.number, leaf, text);
    } else if (path[1] == u"ICMS") {
        if (leaf == u"pICMS")
            cur.pICMS = lineValue(cur.number, leaf, text);
        else if (leaf == u"vICMS")
            cur.vICMS = lineValue(cur.number, leaf, text);
        else if (leaf == u"pICMSST")
            cur.pICMSST = lineValue(cur.number, leaf, text);
        else if (leaf == u"vICMSST")
            cur.vICMSST = lineValue(cur.number, leaf, text);
    }
}

// The value of a header element, by its path below infNFe.
void takeHeaderValue(Invoice& inv, const QStringList& path, const QString& text)
{
    const QString& leaf = path.last();
    const QString& group = path.first();
    if (path.size() == 2) {
        if (group == u"ide") {
            if (leaf == u"nNF")
                inv.nNF = headerText(text);
            else if (leaf == u"dhEmi")
                inv.dhEmi = headerText(text);
            else if (leaf == u"dEmi")
                inv.dEmi = headerText(text);
        } else if (group == u"emit" || group == u"dest") {
            QString& cnpj = group == u"emit" ? inv.emitCnpj : inv.destCnpj;
            QString& cpf = group == u"emit" ? inv.emitCpf : inv.destCpf;
            if (leaf == u"CNPJ")
                cnpj = headerText(text);
            else if (leaf == u"CPF")
                cpf = headerText(text);
        }
    } else if (path.size() == 3 && group == u"transp" && path[1] == u"transporta") {
        Carrier& c = inv.carrier;
        if (leaf == u"CNPJ")
            c.cnpj = headerText(text);
        else if (leaf == u"CPF")
            c.cpf = headerText(text);
        else if (leaf == u"xNome")
            c.xNome = headerText(text);
        else if (leaf == u"xEnder")
            c.xEnder = headerText(text);
        else if (leaf == u"xMun")
            c.xMun = headerText(text);
        else if (leaf == u"IE")
            c.ie = headerText(text);
    } else if (path.size() == 3 && group == u"cobr" && path[1] == u"fat" && leaf == u"vLiq") {
        inv.vLiq = headerText(text);
        inv.hasBilling = true;
    }
}

} // namespace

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
        // The element path below infNFe decides what a text is; a det group is a line.
        QStringList path;
        Line cur;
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
                    inv.rootName = name;
                    inv.rootNamespace = r.xml().namespaceUri().toString();
                }
                if (done)
                    continue;
                if (!inInvoice) {
                    if (name == u"infNFe") {
                        const QString id = r.xml().attributes().value(QStringLiteral("Id")).toString();
                        if (const QString why = accessKeyRefusal(id); !why.isEmpty())
                            refuse(why);
                        inv.accessKey = id.trimmed().mid(3);
                        inInvoice = true;
                    }
                    continue;
                }
                if (path.isEmpty() && name == u"det") {
                    cur = Line();
                    cur.number = int(inv.lines.size()) + 1;
                    haveCode = haveQty = haveUnit = false;
                }
                path << name;
                text.clear();
            } else if (t == QXmlStreamReader::Characters) {
                if (inInvoice && !done)
                    text += r.xml().text();
            } else if (t == QXmlStreamReader::EndElement) {
                if (done || !inInvoice)
                    continue;
                if (path.isEmpty()) {
                    // the end of infNFe: the first invoice is all that is read
                    inInvoice = false;
                    done = true;
                    continue;
                }
                if (path.size() == 1 && path[0] == u"det") {
                    if (!haveCode || !haveQty || !haveUnit)
                        refuse(QStringLiteral("Item %1 da nota sem código, quantidade ou valor unitário").arg(cur.number));
                    inv.lines << cur;
                } else if (path[0] == u"det" && path.size() > 1) {
                    takeLineValue(cur, path.mid(1), text, haveCode, haveQty, haveUnit);
                } else {
                    if (path.size() == 2 && path[0] == u"transp" && path[1] == u"transporta")
                        inv.carrier.present = true;
                    takeHeaderValue(inv, path, text);
                }
                path.removeLast();
                text.clear();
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
