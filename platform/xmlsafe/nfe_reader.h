#pragma once
#include "platform/core/money.h"
#include "platform/xmlsafe/xml_safe.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The product lines of an electronic invoice (NF-e) file: the first invoice of the file, its
// det groups in file order. Read through xmlsafe, so no DTD, no entity and no file past the
// cap is ever expanded; anything that is not an NF-e, or whose values do not read as the
// layout's decimals, is refused as a whole.
namespace nfe {

// An NF-e is well under this; anything larger is refused before it is parsed.
inline constexpr qint64 kMaxBytes = 20LL * 1024 * 1024;

struct Line {
    int number = 0;       // the line's place in the file, from 1
    QString cProd, xProd; // texts as Windows-1252 holds them
    Money qCom;           // quantity, four decimals
    Money vUnCom;         // unit value rounded to four decimals, halves to even
    Money vDesc;          // the line's discount value (0 when absent)
    Money pIPI;           // IPI percentage (0 when the line has no IPI group)
    Money vIPI;           // IPI value
    Money pICMS, vICMS;   // ICMS rate and value (any ICMS group of the line)
    Money pICMSST, vICMSST; // the line's ICMS-ST rate and value
    // The discount as a percentage of the line's gross value (qCom × vUnCom), four decimals,
    // halves to even; 0 when the gross is 0.
    Money discountPercent() const;
};

// The carrier of the transp group (transporta); present false when the file has none.
struct Carrier {
    bool present = false;
    QString cnpj, cpf; // digits as the file has them
    QString xNome, xEnder, xMun, ie;
};

inline constexpr const char* kNamespace = "http://www.portalfiscal.inf.br/nfe";

struct Invoice {
    QList<Line> lines;
    // The document's root element and its namespace.
    QString rootName, rootNamespace;
    // Header groups of the first invoice, texts as the file has them (trimmed).
    QString nNF;          // ide/nNF
    QString dhEmi, dEmi;  // ide: emission moment (newer layouts) or date (older ones)
    QString emitCnpj, emitCpf, destCnpj, destCpf;
    Carrier carrier;
    QString vLiq;         // cobr/fat/vLiq, empty when the file has no billing group
    bool hasBilling = false;
    QString accessKey;    // the 44 digits of infNFe's Id, checked

    // A root NFe or nfeProc in the NF-e namespace.
    bool isNfeDocument() const;
    // dhEmi's date part, else dEmi; invalid when neither reads as yyyy-MM-dd.
    QDate emissionDate() const;
    // The sum of the lines' quantities.
    Money quantityTotal() const;
};

// Refused file; message() says why, in the user's language.
class NfeRefused : public xmlsafe::XmlRefused {
public:
    using xmlsafe::XmlRefused::XmlRefused;
};

// Why the Id of an infNFe is not an access key ("NFe" and 44 digits whose last is the modulo
// 11 check digit of the other 43); empty when it is one.
QString accessKeyRefusal(const QString& id);

// Throws NfeRefused.
Invoice read(const QByteArray& bytes);
Invoice readFile(const QString& path);

// A decimal text of the layout ("12.3456789": digits, an optional point and digits) to four
// decimals, halves to even. False on anything else or on a value past 14 integer digits.
bool parseDecimal(const QString& text, Money* out);
bool parseDecimal(QStringView text, Money* out);

} // namespace nfe
