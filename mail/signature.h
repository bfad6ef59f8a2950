#pragma once
#include <QString>

// The signature the e-mail window adds to a body, once.
namespace Mail {

struct SignatureSource {
    bool hasRow = false;     // the user has an ASSINATURA row
    QString signature;       // its text
    QString agencyName;      // USUARIO.Nome of the agency record
    QString agencyPhone;     // USUARIO.Telefone; null when it cannot be read
};

// With a signature row: body + CR LF + signature. Without: three lines (" ", " " + name,
// " " + phone) after the last non-empty line among the first eleven, or at the top when those
// are all empty.
QString appendSignature(const QString& body, const SignatureSource& source);

} // namespace Mail
