/*
 * Builds the profile once, on the first call, and hands out the same constant object afterwards,
 * so a caller wanting a variation has to copy it.
 */
#include "printing/products_sold/products_sold_print.h"

namespace printkind {

const PrintProfile& productsSoldProfile()
{
    static const PrintProfile p = [] {
        PrintProfile q;
        q.name = QStringLiteral("products sold");
        q.handOff = false;
        q.previewOnly = true;
        q.productOrderPosition = q.descriptionOrderPosition = 0;
        q.folderFailure = QStringLiteral("Não Pude Criar o diretório ");
        q.lastLayout = 12;
        q.emailFolder = userEmailFolder;
        return q;
    }();
    return p;
}

} // namespace printkind
