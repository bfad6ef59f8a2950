/*
 * Sets up the region look-up purely as data: the base window receives a descriptor that lists and
 * searches REGIAO by its description.
 */
#include "registries/region_lookup_011.h"

LookupDescriptor TRepForDet011::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet011");
    d.title = QStringLiteral("Consulta região por descrição - 011");
    d.queryName = QStringLiteral("QReg");
    d.table = QStringLiteral("REGIAO");
    d.displayOrder = QStringLiteral("DESCRICAO");
    d.searchColumn = QStringLiteral("Descricao");
    return d;
}
