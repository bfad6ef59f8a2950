#include "orders/lookups/order_outputs.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QSqlQuery>

namespace OrderLookups {

QString noPrintMessage()
{
    return QStringLiteral("A IMPRESSÃO DE PEDIDOS NÃO ESTÁ DISPONÍVEL");
}

OutputOutcome previewImportedInvoice(DocumentOutputs& outputs, int order, int company)
{
    return outputs.print(SalesDocumentKind::order(), 0, {order, company, 200});
}

OutputOutcome showOrder(TDMTab& dm, DocumentOutputs* outputs, const SalesDocumentKind& kind, int number)
{
    OutputOutcome none;
    if (!outputs || !outputs->prints(kind)) {
        none.reason = noPrintMessage();
        ShowMessageForm(none.reason);
        return none;
    }
    try {
        QSqlQuery h = Sql::exec(dm.db(kind.headerDatabase),
                                QStringLiteral("select CODIGOFORNECEDOR from %1 where %2 = :Number")
                                    .arg(kind.headerTable, kind.numberColumn),
                                {{QStringLiteral("Number"), number}});
        if (!h.next()) {
            none.reason = QStringLiteral("PEDIDO %1 NÃO ENCONTRADO").arg(number);
            ShowMessageForm(none.reason);
            return none;
        }
        const int company = h.value(0).toInt();
        const int layout = Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :Codigo"),
                                       {{QStringLiteral("Codigo"), company}})
                               .toInt();
        return outputs->print(kind, 0, {number, company, layout});
    } catch (const DbError& e) {
        none.reason = e.display();
        ShowMessageForm(none.reason);
        return none;
    }
}

void showSettlementDetail(int order)
{
    windowRegistry().showModal(QStringLiteral("TRepForDet083"), [order](QWidget* w) { w->setProperty("Pedido", order); });
}

bool positionImportedInvoice(TDMTab& dm, const QString& nf)
{
    SharedQuery& head = dm.Q(QStringLiteral("QNFBaiCab"));
    head.open(QStringLiteral("select * from NFBAICAB where NF = :Nf order by ID"), {{QStringLiteral("Nf"), nf}});
    if (!head.hasRow())
        return false;
    dm.Q(QStringLiteral("QNfBaiCor"))
        .open(QStringLiteral("select * from NFBAICOR where IDCAB = :IdCab order by ID"), {{QStringLiteral("IdCab"), head.value(QStringLiteral("ID"))}});
    return true;
}

} // namespace OrderLookups
