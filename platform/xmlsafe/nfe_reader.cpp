/*
 * Turns the XML of a Brazilian electronic invoice into an Invoice, or throws NfeRefused. readFile
 * checks the size and hands the bytes to read, which makes one forward pass over xmlsafe::Reader
 * while keeping a stack of the tags open below infNFe. When an element closes, that stack decides
 * whether its text goes to the current Line (takeLineValue) or to the header (takeHeaderValue).
 * Bad text or figures in a line refuse the whole file, while header texts are just trimmed and
 * mapped. Amounts are computed in scaled integers, with ties going to the even digit.
 */
#include "platform/xmlsafe/nfe_reader.h"

#include "platform/text/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

namespace nfe {

namespace {

// Halves to even of num / den (den > 0, num >= 0).
__int128 divideHalfEven(__int128 num, __int128 den)
{
    // Truncates, then lifts q by one when the remainder is over half of den, or exactly half with
    // q odd: 5/2 gives q 2 and a tie on an even q, so 2; 7/2 gives q 3 and a tie on an odd q, so
    // 4.
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return q;
}

[[noreturn]] void refuse(const QString& why) { throw NfeRefused(why); }

} // namespace

QString accessKeyRefusal(const QString& id)
{
    const QString key = id.trimmed();
    if (key.isEmpty())
        return QStringLiteral("A NF-e não tem chave de acesso (Id de infNFe)");
    // Without the exact prefix digits stays empty, which makes allDigits false, so a bare 44 digit
    // key is refused too.
    const QString digits = key.startsWith(QLatin1String("NFe")) ? key.mid(3) : QString();
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c >= u'0' && c <= u'9';
    if (!allDigits)
        return QStringLiteral("Chave de acesso inválida: \"%1\" não é \"NFe\" seguido de 44 dígitos").arg(key.left(60));
    // Checked before the sum because the loop and at(43) below index digits directly.
    if (digits.size() != 44)
        return QStringLiteral("Chave de acesso inválida: tem %1 dígitos, e não 44").arg(digits.size());
    // modulo 11 of the first 43 digits, weights 2 to 9 from the right; a remainder of 0 or 1 gives 0
    int sum = 0, weight = 2;
    // Index 42, next to the check digit, takes weight 2. Forty-three ones sum to 5 * 44 + 2 + 3 +
    // 4 = 229; 229 % 11 is 9, so their check digit is 11 - 9 = 2.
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
    return parseDecimal(QStringView(text), out);
}

bool parseDecimal(QStringView text, Money* out)
{
    const qsizetype dot = text.indexOf(u'.');
    const QStringView whole = dot < 0 ? text : text.left(dot);
    const QStringView frac = dot < 0 ? QStringView() : text.mid(dot + 1);
    // A point needs digits on both sides, so ".5" and "5." fail, as does an empty text. Fourteen
    // integer digits at four decimals stay below 10^18, which fits the int64 of the result.
    if (whole.isEmpty() || whole.size() > 14 || (dot >= 0 && frac.isEmpty()) || frac.size() > 30)
        return false;
    // Both parts are read as one integer over den, a power of ten, so there is a single rounding
    // at the end. "1.00015" gives 100015 / 100000; scaled by 10^4 that is 10001.5, a tie that goes
    // to 10002, or 1.0002.
    __int128 num = 0;
    for (const QStringView part : {whole, frac})
        for (QChar c : part) {
            // Signs, blanks and exponents fail here as well; *out is written only on success.
            if (c < u'0' || c > u'9')
                return false;
            num = num * 10 + (c.unicode() - u'0');
        }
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
    // Keeps a zero gross out of the division below.
    if (gross <= 0 || vDesc.raw() <= 0)
        return {};
    // Two units at 50.00 with 5.00 off: gross is 20000 * 500000 = 10^10, num is 50000 * 10^10, and
    // the quotient 50000 reads as 5.0000 percent.
    const __int128 num = __int128(vDesc.raw()) * 100 * 100000000; // percent at scale 10^4
    return Money::fromRaw(std::int64_t(divideHalfEven(num, gross)));
}

bool Invoice::isNfeDocument() const
{
    // Narrower than what read accepts: read also takes an enviNFe root and does not look at the
    // namespace.
    return (rootName == u"NFe" || rootName == u"nfeProc") && rootNamespace == QLatin1String(kNamespace);
}

QDate Invoice::emissionDate() const
{
    // The first text whose first ten characters form a real date wins. Cutting off time and zone
    // keeps the day as written, with no conversion.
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

// The elements the reader looks at; any other is Other. Names are matched as the reader meets
// them, without making a string of each.
// (emit is a Qt macro: its tag is issuer)
enum class Tag : quint8 {
    // Other marks elements without a row in kTags; they still go on the path, so depths stay
    // right.
    Other, det, prod, cProd, xProd, qCom, vUnCom, vDesc, imposto, IPI, pIPI, vIPI, ICMS, pICMS, vICMS, pICMSST,
    vICMSST, ide, nNF, dhEmi, dEmi, issuer, dest, CNPJ, CPF, transp, transporta, xNome, xEnder, xMun, IE, cobr, fat, vLiq,
};

struct TagName {
    QLatin1StringView name;
    Tag tag;
};

// Spells the name from the enumerator itself, so the two cannot differ; "emit" has its row written
// by hand because its enumerator is issuer.
#define KQ_NFE_TAG(t) TagName{QLatin1StringView(#t), Tag::t}
constexpr TagName kTags[] = {
    KQ_NFE_TAG(det), KQ_NFE_TAG(prod), KQ_NFE_TAG(cProd), KQ_NFE_TAG(xProd), KQ_NFE_TAG(qCom), KQ_NFE_TAG(vUnCom),
    KQ_NFE_TAG(vDesc), KQ_NFE_TAG(imposto), KQ_NFE_TAG(IPI), KQ_NFE_TAG(pIPI), KQ_NFE_TAG(vIPI), KQ_NFE_TAG(ICMS),
    KQ_NFE_TAG(pICMS), KQ_NFE_TAG(vICMS), KQ_NFE_TAG(pICMSST), KQ_NFE_TAG(vICMSST), KQ_NFE_TAG(ide), KQ_NFE_TAG(nNF),
    KQ_NFE_TAG(dhEmi), KQ_NFE_TAG(dEmi), TagName{QLatin1StringView("emit"), Tag::issuer}, KQ_NFE_TAG(dest), KQ_NFE_TAG(CNPJ), KQ_NFE_TAG(CPF),
    KQ_NFE_TAG(transp), KQ_NFE_TAG(transporta), KQ_NFE_TAG(xNome), KQ_NFE_TAG(xEnder), KQ_NFE_TAG(xMun),
    KQ_NFE_TAG(IE), KQ_NFE_TAG(cobr), KQ_NFE_TAG(fat), KQ_NFE_TAG(vLiq),
};
#undef KQ_NFE_TAG

// Matching is case sensitive. A new enumerator needs a row in kTags too, or its element keeps
// coming back as Other.
Tag tagOf(QStringView name)
{
    for (const TagName& t : kTags)
        if (t.name.size() == name.size() && t.name == name)
            return t.tag;
    return Tag::Other;
}

QString tagText(Tag tag)
{
    for (const TagName& t : kTags)
        if (t.tag == tag)
            return t.name.toString();
    return {};
}

// Stricter than headerText: characters left without a mapping refuse the file, with the line and
// field named.
QString lineText(int line, Tag tag, const QString& raw)
{
    QString refused;
    const QString t = cp1252::nearest(raw.trimmed(), &refused);
    if (!refused.isEmpty())
        refuse(QStringLiteral("Item %1 da nota: o campo %2 tem caracteres que não podem ser gravados (%3)")
                   .arg(line)
                   .arg(tagText(tag), refused));
    return t;
}

// An element that is present but empty is refused too, since parseDecimal fails on an empty text;
// an absent one keeps the field's 0.
Money lineValue(int line, Tag tag, const QString& raw)
{
    Money m;
    if (!parseDecimal(QStringView(raw).trimmed(), &m))
        refuse(QStringLiteral("Item %1 da nota: valor inválido em %2 (\"%3\")").arg(line).arg(tagText(tag), raw.left(40)));
    return m;
}

// The element path below infNFe, outermost first.
using TagPath = QVarLengthArray<Tag, 16>;

// The value of a line's element, by its path below det (from `from` on).
void takeLineValue(Line& cur, const TagPath& path, qsizetype from, const QString& text, bool& haveCode, bool& haveQty,
                   bool& haveUnit)
{
    // With from at 1 this is the depth below det: det/prod/cProd has size 2. Containers come
    // through here as well when they close, and match nothing.
    const qsizetype size = path.size() - from;
    const Tag leaf = path.last();
    const Tag first = path.at(from);
    // Exactly two levels, so a namesake nested deeper in prod is not taken for the line's own
    // value.
    if (size == 2 && first == Tag::prod) {
        switch (leaf) {
        case Tag::cProd:
            cur.cProd = lineText(cur.number, leaf, text);
            // Records that the element was there, even with an empty text.
            haveCode = true;
            break;
        case Tag::xProd: cur.xProd = lineText(cur.number, leaf, text); break;
        case Tag::qCom:
            cur.qCom = lineValue(cur.number, leaf, text);
            haveQty = true;
            break;
        case Tag::vUnCom:
            cur.vUnCom = lineValue(cur.number, leaf, text);
            haveUnit = true;
            break;
        case Tag::vDesc: cur.vDesc = lineValue(cur.number, leaf, text); break;
        default: break;
        }
        return;
    }
    // The element between the tax group and its values varies in name, so just the group and the
    // leaf are compared, at any depth from three on. If a value occurs twice in a line, the last
    // one read stands.
    if (size < 3 || first != Tag::imposto)
        return;
    const Tag group = path.at(from + 1);
    Money* into = nullptr;
    if (group == Tag::IPI) {
        into = leaf == Tag::pIPI ? &cur.pIPI : leaf == Tag::vIPI ? &cur.vIPI : nullptr;
    } else if (group == Tag::ICMS) {
        into = leaf == Tag::pICMS     ? &cur.pICMS
            : leaf == Tag::vICMS      ? &cur.vICMS
            : leaf == Tag::pICMSST    ? &cur.pICMSST
            : leaf == Tag::vICMSST    ? &cur.vICMSST
                                      : nullptr;
    }
    if (into)
        *into = lineValue(cur.number, leaf, text);
}

// The value of a header element, by its path below infNFe.
void takeHeaderValue(Invoice& inv, const TagPath& path, const QString& text)
{
    const Tag leaf = path.last();
    const Tag group = path.first();
    // The exact depth keeps namesakes apart: emit/CNPJ is the issuer's, transp/transporta/CNPJ the
    // carrier's, and a CNPJ elsewhere is dropped.
    if (path.size() == 2) {
        if (group == Tag::ide) {
            if (leaf == Tag::nNF)
                inv.nNF = headerText(text);
            else if (leaf == Tag::dhEmi)
                inv.dhEmi = headerText(text);
            else if (leaf == Tag::dEmi)
                inv.dEmi = headerText(text);
        } else if (group == Tag::issuer || group == Tag::dest) {
            QString& cnpj = group == Tag::issuer ? inv.emitCnpj : inv.destCnpj;
            QString& cpf = group == Tag::issuer ? inv.emitCpf : inv.destCpf;
            if (leaf == Tag::CNPJ)
                cnpj = headerText(text);
            else if (leaf == Tag::CPF)
                cpf = headerText(text);
        }
    } else if (path.size() == 3 && group == Tag::transp && path.at(1) == Tag::transporta) {
        Carrier& c = inv.carrier;
        if (leaf == Tag::CNPJ)
            c.cnpj = headerText(text);
        else if (leaf == Tag::CPF)
            c.cpf = headerText(text);
        else if (leaf == Tag::xNome)
            c.xNome = headerText(text);
        else if (leaf == Tag::xEnder)
            c.xEnder = headerText(text);
        else if (leaf == Tag::xMun)
            c.xMun = headerText(text);
        else if (leaf == Tag::IE)
            c.ie = headerText(text);
    } else if (path.size() == 3 && group == Tag::cobr && path.at(1) == Tag::fat && leaf == Tag::vLiq) {
        inv.vLiq = headerText(text);
        // Depends on vLiq being present, so a fat group without it leaves this false.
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
        // The pass goes from before infNFe, to inside it, to done. After done the loop still runs
        // to the end, so a malformed tail refuses the file while later invoices are skipped.
        bool sawRoot = false, inInvoice = false, done = false;
        // The element path below infNFe decides what a text is; a det group is a line.
        TagPath path;
        Line cur;
        QString text;
        bool haveCode = false, haveQty = false, haveUnit = false;
        while (!r.atEnd()) {
            const auto t = r.next();
            if (t == QXmlStreamReader::Invalid)
                break;
            if (t == QXmlStreamReader::StartElement) {
                const QStringView name = r.xml().name();
                if (!sawRoot) {
                    sawRoot = true;
                    if (name != u"nfeProc" && name != u"NFe" && name != u"enviNFe")
                        refuse(QStringLiteral("O arquivo não é uma NF-e"));
                    inv.rootName = name.toString();
                    inv.rootNamespace = r.xml().namespaceUri().toString();
                }
                if (done)
                    continue;
                if (!inInvoice) {
                    // infNFe is found at any depth below the root, so the three accepted roots
                    // share this code. It is not put on the path: an empty path means infNFe
                    // itself.
                    if (name == u"infNFe") {
                        const QString id = r.xml().attributes().value(QStringLiteral("Id")).toString();
                        if (const QString why = accessKeyRefusal(id); !why.isEmpty())
                            refuse(why);
                        inv.accessKey = id.trimmed().mid(3);
                        inInvoice = true;
                    }
                    continue;
                }
                const Tag tag = tagOf(name);
                // Just a det directly below infNFe starts a line. Its number comes from the lines
                // stored so far, and the flags are cleared so that the previous line's fields
                // cannot vouch for this one.
                if (path.isEmpty() && tag == Tag::det) {
                    cur = Line();
                    cur.number = int(inv.lines.size()) + 1;
                    haveCode = haveQty = haveUnit = false;
                }
                path.append(tag);
                // Cleared at start and end tags alike, so blanks between elements never end up in
                // a leaf's value.
                text.resize(0);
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
                if (path.size() == 1 && path.first() == Tag::det) {
                    // These three are required; the other fields may keep their defaults.
                    if (!haveCode || !haveQty || !haveUnit)
                        refuse(QStringLiteral("Item %1 da nota sem código, quantidade ou valor unitário").arg(cur.number));
                    inv.lines << cur;
                } else if (path.first() == Tag::det && path.size() > 1) {
                    takeLineValue(cur, path, 1, text, haveCode, haveQty, haveUnit);
                } else {
                    // Marked when transporta closes, so even an empty group counts as a carrier.
                    if (path.size() == 2 && path.first() == Tag::transp && path.at(1) == Tag::transporta)
                        inv.carrier.present = true;
                    takeHeaderValue(inv, path, text);
                }
                path.removeLast();
                text.resize(0);
            }
        }
        // Comes before the done test so that broken XML is reported as such and not as another
        // kind of file.
        if (r.xml().hasError())
            refuse(QStringLiteral("XML inválido: %1").arg(r.xml().errorString()));
        if (!sawRoot || !done)
            refuse(QStringLiteral("O arquivo não é uma NF-e"));
    } catch (const NfeRefused&) {
        // NfeRefused derives from XmlRefused, so its handler has to come first; the next one
        // converts the reader's own refusals to the type the header promises.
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
    // One byte over the cap: a file that grew after the size check then exceeds the limit in read
    // instead of being silently cut at kMaxBytes.
    const QByteArray bytes = f.read(kMaxBytes + 1);
    return read(bytes);
}

} // namespace nfe
