/*
 * Sets up the shared look-up window for picking a collection from LINHA through QLin. The caller
 * sets CodRep and SoAtivo before the list opens, and openingConditions() turns them into the row
 * filter.
 */
#include "registries/products/collection_lookup_029.h"

#include "registries/products/product_lookups.h"
#include "ui/lookup_list_model.h"

LookupDescriptor TRepForDet029::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet029");
    d.title = QStringLiteral("Consulta coleção - 029");
    d.queryName = QStringLiteral("QLin");
    d.table = QStringLiteral("LINHA");
    d.displayOrder = QStringLiteral("DESCRICAO");
    // FirstActivation() sets the titles by position, so a column moved here has to be moved there
    // too.
    d.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código *"), 70, true, true, true, QStringLiteral("CÓDIGO")},
        {QStringLiteral("REPRESENTADA"), QStringLiteral("Representada *"), 100, true, true, true, QStringLiteral("REPRESENTADA")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição *"), 300, true, false, false, QStringLiteral("DESRCRIÇÃO")},
    };
    d.searchColumn = QStringLiteral("DESCRICAO");
    d.titleChoosesColumn = true;
    return d;
}

TRepForDet029::TRepForDet029(QWidget* parent) : LookupWindow(Descriptor(), parent) {}

QList<LookupCondition> TRepForDet029::openingConditions() const
{
    QList<LookupCondition> out;
    ProductLookups::appendCompanyCondition(out, CodRep);
    // Any value but 9, the default 0 included, keeps deactivated collections out of the list.
    if (SoAtivo != 9)
        out.append({QStringLiteral("ATIVADO"), 1, true}); // ATIVADO 1 is a deactivated collection
    return out;
}

// Takes the stars off all three titles and marks DESCRICAO, the starting search column, in red.
void TRepForDet029::FirstActivation()
{
    listModel()->setTitle(0, QStringLiteral("COD."));
    listModel()->setTitle(1, QStringLiteral("REPRESENTADA"));
    listModel()->setTitle(2, QStringLiteral("DESCRIÇÃO"));
    listModel()->setTitleColour(2, Qt::red);
}
