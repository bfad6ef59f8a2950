/*
 * Describes the supplier look-up as data for the general look-up window, which the constructor
 * receives. It works on QForCPR, the shared query that OpenSupplier and OpenSuppliers also open,
 * so these uses replace one another's rows.
 */
#include "finance/payables/supplier_lookup_139.h"

LookupDescriptor TRepForDet139::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet139");
    d.title = QStringLiteral("CONSULTA FORNECEDOR CTAS.A PAGAR  POR NOME - 139");
    d.queryName = QStringLiteral("QForCPR");
    d.table = QStringLiteral("ForCPR");
    // Listing and search use the same column, DESCRICAO.
    d.displayOrder = QStringLiteral("DESCRICAO");
    d.columns = {{QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 60},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 360},
                 {QStringLiteral("FONE"), QStringLiteral("FONE"), 300},
                 {QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 200}};
    d.searchColumn = QStringLiteral("DESCRICAO");
    d.refuseMinimise = false;
    d.cedillaAsTyped = true;
    return d;
}
