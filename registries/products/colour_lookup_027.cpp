/*
 * Describes the colour list over QCor and narrows it to one company when Codrep has been set
 * before the window opens.
 */
#include "registries/products/colour_lookup_027.h"

#include "ui/lookup_list_model.h"

LookupDescriptor TRepForDet027::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet027");
    d.title = QStringLiteral("Consulta cor - 027");
    d.queryName = QStringLiteral("QCor");
    d.table = QStringLiteral("COR");
    d.displayOrder = QStringLiteral("DESCRICAO");
    d.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código *"), 70, true, true, true, QStringLiteral("CÓDIGO")},
        {QStringLiteral("REP"), QStringLiteral("Rep *"), 70, true, true, true, QStringLiteral("REP")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição *"), 300, true, false, false, QStringLiteral("DESRCRIÇÃO")},
    };
    d.searchColumn = QStringLiteral("DESCRICAO");
    d.titleChoosesColumn = true;
    return d;
}

TRepForDet027::TRepForDet027(QWidget* parent) : LookupWindow(Descriptor(), parent) {}

QList<LookupCondition> TRepForDet027::openingConditions() const
{
    // Zero adds no condition, so colours of every company are listed; with Codrep 12 the list
    // opens on REP = 12.
    if (Codrep == 0)
        return {};
    return {{QStringLiteral("REP"), Codrep}};
}

void TRepForDet027::FirstActivation()
{
    // Columns count from zero, so 2 is the description, the third entry in the descriptor's column
    // list.
    listModel()->setTitle(2, QStringLiteral("DESCRIÇÃO"));
    listModel()->setTitleColour(2, Qt::red);
}
