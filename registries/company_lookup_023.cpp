#include "registries/company_lookup_023.h"

LookupDescriptor TRepForDet023::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet023");
    d.title = QStringLiteral("Consulta representada por nome - 023");
    d.queryName = QStringLiteral("QRep");
    d.table = QStringLiteral("REPRES");
    d.displayOrder = QStringLiteral("NOME");
    d.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código *"), 80, true, true, true},
        {QStringLiteral("NOME"), QStringLiteral("Nome *"), 360, true, false, false},
        {QStringLiteral("NOMEFANTASIA"), QStringLiteral("Nome Fantasia *"), 300, true, false, false},
    };
    d.searchColumn = QStringLiteral("NOME");
    d.titleChoosesColumn = true;
    // Only ESTADO 1 hides a company; a row never saved here may hold null.
    d.activeColumn = QStringLiteral("(case when ESTADO = 1 then 1 else 0 end)");
    d.activeValue = 0;
    d.activeFilterInSearch = true;
    return d;
}

TRepForDet023::TRepForDet023(QWidget* parent) : LookupWindow(Descriptor(), parent) {}

void TRepForDet023::FirstActivation()
{
    // The name column is the search column at first, its title in red.
    ChooseSearchColumn(1);
}
