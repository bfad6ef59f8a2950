/*
 * Describes the seller look-up to the generic look-up window, which works from the descriptor. The
 * columns are taken from the schema catalogue, and the first three are then titled by position;
 * ResetSellerListTitles puts those same titles back when a search is cleared.
 */
#include "registries/seller_lookup_009.h"

#include "data/schema_catalogue.h"
#include "ui/lookup_list_model.h"

LookupDescriptor TRepForDet009::Descriptor()
{
    LookupDescriptor d;
    d.windowName = QStringLiteral("TRepForDet009");
    d.title = QStringLiteral("CONSULTA VENDEDORES POR NOME - 009");
    d.queryName = QStringLiteral("QVen");
    d.table = QStringLiteral("VENDEDOR");
    d.displayOrder = QStringLiteral("NOME");
    d.searchColumn = QStringLiteral("Nome");
    d.activeColumn = QStringLiteral("Ativado");
    d.activeValue = 0;
    // The columns in table order, the password left out.
    if (const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("VENDEDOR"), DbId::Trans))
        for (const ColumnDef& c : t->columns)
            if (c.name.compare(QLatin1String("SENHA"), Qt::CaseInsensitive) != 0)
                d.columns.append({c.name, c.name});
    d.hiddenColumns = {QStringLiteral("SENHA")};
    d.listTakesSwipe = true;
    // When the catalogue has no such table the list stays empty, and indexing it would run past
    // its end.
    if (d.columns.size() >= 3) {
        d.columns[0].title = QStringLiteral("Código *");
        d.columns[1].title = QStringLiteral("Nome *");
        d.columns[2].title = QStringLiteral("Telfone");
    }
    return d;
}

TRepForDet009::TRepForDet009(QWidget* parent) : LookupWindow(Descriptor(), parent) {}

// Keep these titles equal to the ones in Descriptor.
void TRepForDet009::ResetSellerListTitles()
{
    const QStringList titles{QStringLiteral("Código *"), QStringLiteral("Nome *"), QStringLiteral("Telfone")};
    for (int i = 0; i < titles.size(); ++i) {
        listModel()->setTitle(i, titles.at(i));
        // An invalid QColor stands for no colour of its own.
        listModel()->setTitleColour(i, QColor());
    }
}
