/*
 * Builds the exception that carries a workbook failure, composing its user text from the kind and
 * the path. The same text is kept twice, as UTF-8 for what() and as a QString for message().
 */
#include "platform/sheet/sheet_error.h"

#include <QDir>

namespace sheet {

// The switch has no default, so the empty text after it is reached only by a value outside the
// enumeration.
QString SheetError::messageFor(Kind kind, const QString& path)
{
    const QString p = QDir::toNativeSeparators(path);
    switch (kind) {
    case Kind::CannotOpen:
        return QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(p);
    case Kind::NotWorkbook:
        return QStringLiteral("O arquivo \"%1\" não é uma planilha do Excel (.xls ou .xlsx).").arg(p);
    case Kind::Damaged:
        return QStringLiteral("A planilha \"%1\" está danificada ou incompleta e não pode ser lida.").arg(p);
    case Kind::TooLarge:
        return QStringLiteral("A planilha \"%1\" é grande demais para ser lida (limites: 200.000 "
                              "linhas e 100 MB descompactados).").arg(p);
    case Kind::Protected:
        return QStringLiteral("A planilha \"%1\" está protegida por senha e não pode ser lida.").arg(p);
    case Kind::CannotWrite:
        return QStringLiteral("Não foi possível gravar a planilha \"%1\".").arg(p);
    case Kind::CannotShow:
        return QStringLiteral("A planilha foi gravada em \"%1\", mas nenhum programa de planilhas "
                              "pôde abri-la.").arg(p);
    }
    return {};
}

// messageFor is static and gets the parameters, because the base class is initialised before kind_
// and path_ exist. The detail stays out of both texts.
SheetError::SheetError(Kind kind, const QString& path, const QString& detail)
    : std::runtime_error(messageFor(kind, path).toStdString())
    , kind_(kind)
    , path_(path)
    , message_(messageFor(kind, path))
    , detail_(detail)
{
}

} // namespace sheet
