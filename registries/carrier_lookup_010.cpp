/*
 * Describes the carrier look-up by name: rows of TRANSP through the shared query QTra, both
 * ordered and searched by DESCRICAO.
 */
#include "registries/carrier_lookup_010.h"

LookupDescriptor TRepForDet010::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet010");
    d.title = QStringLiteral("CONSULTA TRASPORTADORA  POR NOME - 010");
    d.queryName = QStringLiteral("QTra");
    d.table = QStringLiteral("TRANSP");
    d.displayOrder = QStringLiteral("DESCRICAO");
    d.searchColumn = QStringLiteral("DESCRICAO");
    return d;
}
