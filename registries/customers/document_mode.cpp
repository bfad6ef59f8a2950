/*
 * Steps the one-character document setting kept in parameter row 1 and judges customer document
 * texts by it. Two anchored patterns sort a trimmed text into its shape, and their captured groups
 * supply the pieces from which the masked form is rebuilt. In mode "3" accepts() goes through
 * both, so the validity routines get the masked form; in other modes they get the text as typed.
 */
#include "registries/customers/document_mode.h"

#include "data/parameters.h"
#include "platform/core/shared_routines.h"

#include <QRegularExpression>

namespace DocumentMode {

QChar next(QChar mode)
{
    switch (mode.unicode()) {
    case u'0':
    case u'3':
        return u'1';
    case u'1':
        return u'2';
    case u'2':
        return u'3';
    default:
        return mode;
    }
}

QChar read(TDMTab& dm) { return ParameterRow::read(dm, 1).par().at(ParPos::CpfCnpjFormat); }

QChar step(TDMTab& dm)
{
    const ParString p = ParameterRow::update(dm, 1, [](ParString& par) {
        par.set(ParPos::CpfCnpjFormat, next(par.at(ParPos::CpfCnpjFormat)));
    });
    return p.at(ParPos::CpfCnpjFormat);
}

namespace {
const QRegularExpression& cpfShape()
{
    // Each separator is optional by itself, so "123.45678901" matches as well as the bare digits.
    // The static is built once, on the first call.
    static const QRegularExpression re(QStringLiteral("^(\\d{3})\\.?(\\d{3})\\.?(\\d{3})-?(\\d{2})$"));
    return re;
}

const QRegularExpression& cnpjShape()
{
    // Letters in either case: a lower-case one is a CNPJ typed wrong, not free text.
    static const QRegularExpression re(
        QStringLiteral("^([0-9A-Z]{2})\\.?([0-9A-Z]{3})\\.?([0-9A-Z]{3})/?([0-9A-Z]{4})-?([0-9A-Z]{2})$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}
}

Shape shapeOf(const QString& document)
{
    const QString t = document.trimmed();
    if (cpfShape().match(t).hasMatch())
        return Shape::Cpf;
    // A CPF match holds eleven digits and a CNPJ match fourteen characters, so no text fits both
    // patterns and the order of the tests does not matter.
    if (cnpjShape().match(t).hasMatch())
        return Shape::Cnpj;
    return Shape::Free;
}

QString maskedForm(const QString& document)
{
    const QString t = document.trimmed();
    if (const auto m = cpfShape().match(t); m.hasMatch())
        return m.captured(1) + u'.' + m.captured(2) + u'.' + m.captured(3) + u'-' + m.captured(4);
    if (const auto m = cnpjShape().match(t); m.hasMatch())
        return (m.captured(1) + u'.' + m.captured(2) + u'.' + m.captured(3) + u'/' + m.captured(4) + u'-' + m.captured(5))
            .toUpper();
    return document;
}

bool accepts(const QString& document, QChar mode)
{
    if (mode != u'3')
        return IsValidCnpj(document) || IsValidCpf(document);
    switch (shapeOf(document)) {
    case Shape::Cpf:
        return IsValidCpf(maskedForm(document));
    case Shape::Cnpj:
        return IsValidCnpj(maskedForm(document));
    case Shape::Free:
        break;
    }
    // Free text lands here, the empty text included.
    return true;
}
}
