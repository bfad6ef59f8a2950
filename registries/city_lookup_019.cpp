/*
 * Sets up the shared LookupWindow for picking a city: the descriptor carries the table, columns
 * and typing rules to the base constructor, and the first activation picks the starting search
 * column.
 */
#include "registries/city_lookup_019.h"

LookupDescriptor TRepForDet019::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet019");
    d.title = QStringLiteral("Consulta cidades por nome - 019");
    d.queryName = QStringLiteral("QCid");
    d.table = QStringLiteral("CIDADE");
    d.displayOrder = QStringLiteral("NOME");
    d.columns = {{QStringLiteral("CODIGO"), QStringLiteral("Código *"), 70, true, true, true},
                 {QStringLiteral("NOME"), QStringLiteral("Nome *"), 300, true},
                 {QStringLiteral("ESTADO"), QStringLiteral("Estado *"), 70, true},
                 {QStringLiteral("CODREG"), QStringLiteral("CodReg *"), 70, true}};
    d.searchColumn = QStringLiteral("Nome");
    d.titleChoosesColumn = true;
    d.typedInList = true;
    d.listName = QStringLiteral("DBGridCid");
    d.escapeInListCloses = true;
    // An exact list of characters; upper and lower case are listed separately.
    d.accepted = QStringLiteral(" %-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
        + QStringLiteral("ÃÇÕç");
    return d;
}

TRepForDet019::TRepForDet019(QWidget* parent) : LookupWindow(Descriptor(), parent) {}

void TRepForDet019::FirstActivation()
{
    // Columns count from 0 in the order of Descriptor, so reordering them there means changing
    // this index too.
    ChooseSearchColumn(1); // "NOME" in red: typed text searches names
}
