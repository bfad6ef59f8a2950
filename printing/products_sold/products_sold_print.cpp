#include "printing/products_sold/products_sold_print.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"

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

OutputOutcome DocumentPrinter::PrintOrder095(int order)
{
    TDMTab* d = dm();
    if (!d)
        return notOpen();
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    OutputRequest r{order, 0, 0, OutputCaller::ProductsSold};
    try {
        r.company = Sql::scalar(d->db(kind.headerDatabase),
                                QStringLiteral("select CODIGOFORNECEDOR from %1 where %2 = :P").arg(kind.headerTable, kind.numberColumn),
                                {{QStringLiteral("P"), order}})
                        .toInt();
        r.layout = Sql::scalar(d->db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                               {{QStringLiteral("C"), r.company}})
                       .toInt();
    } catch (const DbError&) {
        r.layout = 0; // the print itself says what cannot be read
    }
    return print(kind, 0, r);
}
