/*
 * Sets up the shared look-up window for picking a class from CLASSE. The descriptor fixes the
 * columns and the starting search column, openingConditions() narrows the rows by CodRep and
 * ColSel, and the two title methods keep the searched column marked in red. The caller sets CodRep
 * and ColSel before the list opens.
 */
#include "registries/products/class_lookup_025.h"

#include "registries/products/product_lookups.h"
#include "ui/lookup_list_model.h"

LookupDescriptor TRepForDet025::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet025");
    d.title = QStringLiteral("Consulta classe por descrição - 025");
    d.queryName = QStringLiteral("QCla");
    d.table = QStringLiteral("CLASSE");
    d.displayOrder = QStringLiteral("DESCRICAO");
    // The order counts, since the title methods address DESCRICAO as index 1. All titles but that
    // of DESATIVADA end in " *", the two characters that SearchCleared() cuts off.
    d.columns = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código *"), 70, true, true, true, QStringLiteral("CÓDIGO")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição *"), 260, true, false, false, QStringLiteral("DESRCRIÇÃO")},
        {QStringLiteral("LEGENDA"), QStringLiteral("Legenda *"), 70, true, false, false, QStringLiteral("LEGENDA")},
        {QStringLiteral("COLECAO"), QStringLiteral("Coleção *"), 160, true, false, false, QStringLiteral("COLEÇÃO")},
        {QStringLiteral("REPRESENTADA"), QStringLiteral("Representada *"), 100, true, true, true, QStringLiteral("REPRESENTADA")},
        {QStringLiteral("DESATIVADA"), QStringLiteral("1 = Desativada"), 100, false, false, false, {}},
    };
    d.searchColumn = QStringLiteral("DESCRICAO");
    d.titleChoosesColumn = true;
    return d;
}

TRepForDet025::TRepForDet025(QWidget* parent) : LookupWindow(Descriptor(), parent) {}

QList<LookupCondition> TRepForDet025::openingConditions() const
{
    QList<LookupCondition> out;
    ProductLookups::appendCompanyCondition(out, CodRep);
    // With AND to both company alternatives: only classes of that collection are offered.
    if (!ColSel.isEmpty())
        out.append({QStringLiteral("COLECAO"), ColSel});
    return out;
}

void TRepForDet025::FirstActivation()
{
    listModel()->setTitle(1, QStringLiteral("DESCRIÇÃO"));
    listModel()->setTitleColour(1, Qt::red);
}

void TRepForDet025::SearchCleared()
{
    // Titles back to their stars; the search column keeps its own caption.
    const LookupDescriptor& d = descriptor();
    // Stays -1 if the search column matches none of the descriptor's columns; DESCRICAO is then
    // marked, as it is when CampoT is empty.
    int chosen = -1;
    for (int i = 0; i < d.columns.size(); ++i) {
        listModel()->setTitle(i, d.columns.at(i).title);
        listModel()->setTitleColour(i, QColor());
        if (d.columns.at(i).field.compare(searchColumn(), Qt::CaseInsensitive) == 0)
            chosen = i;
    }
    if (chosen < 0 || CampoT.isEmpty()) {
        listModel()->setTitle(1, QStringLiteral("DESCRIÇÃO"));
        listModel()->setTitleColour(1, Qt::red);
        return;
    }
    QString own = d.columns.at(chosen).title;
    // Drops the " *" ending before the capitals: "Legenda *" becomes "Legenda" and is shown as
    // "LEGENDA".
    own.chop(2);
    listModel()->setTitle(chosen, own.toUpper());
    listModel()->setTitleColour(chosen, Qt::red);
}
