#pragma once
// Names a person reads in a list, as they were typed and in the order a Portuguese reader looks
// for them: accents among their letters, lower case beside capitals, "Ç" among the C's.
#include <QStringList>

namespace kqtest {

inline QStringList namesAsTyped()
{
    return {QStringLiteral("ZÉ DOCA"), QStringLiteral("CAMPINAS"), QStringLiteral("ÉDEN"),
            QStringLiteral("bauru"),   QStringLiteral("CAÇAPAVA"), QStringLiteral("ÁGUAS DE LINDÓIA"),
            QStringLiteral("EMBU"),    QStringLiteral("CABO FRIO"), QStringLiteral("açaí")};
}

inline QStringList namesInOrder()
{
    return {QStringLiteral("açaí"),     QStringLiteral("ÁGUAS DE LINDÓIA"), QStringLiteral("bauru"),
            QStringLiteral("CABO FRIO"), QStringLiteral("CAÇAPAVA"),         QStringLiteral("CAMPINAS"),
            QStringLiteral("ÉDEN"),      QStringLiteral("EMBU"),             QStringLiteral("ZÉ DOCA")};
}

} // namespace kqtest
