#include "orders/lookups/order_outputs.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QSqlQuery>
#include <optional>

namespace OrderLookups {

QString noPrintMessage()
{
    return QStringLiteral("A IMPRESSÃO DE PEDIDOS NÃO ESTÁ DISPONÍVEL");
}

OutputOutcome previewImportedInvoice(DocumentOutputs& outputs, int order, int company)
{
    return outputs.print(SalesDocumentKind::order(), 0, {order, company, 200});
}

int companyLayout(TDMTab& dm, int company)
{
    return Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :Codigo"),
                       {{QStringLiteral("Codigo"), company}})
        .toInt();
}

// The stored document's company; nothing when there is no such document. Throws DbError.
static std::optional<int> storedCompany(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    QSqlQuery h = Sql::exec(dm.db(kind.headerDatabase),
                            QStringLiteral("select CODIGOFORNECEDOR from %1 where %2 = :Number").arg(kind.headerTable, kind.numberColumn),
                            {{QStringLiteral("Number"), number}});
    if (!h.next())
        return std::nullopt;
    return h.value(0).toInt();
}

OutputOutcome printOnStoredLayout(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, int number, int mode,
                                  OutputCaller caller)
{
    int company = 0;
    int layout = 0;
    try {
        if (const std::optional<int> c = storedCompany(dm, kind, number)) {
            company = *c;
            layout = companyLayout(dm, company);
        }
    } catch (const DbError&) {
        layout = 0; // the print reports what cannot be read
    }
    return outputs.print(kind, mode, {number, company, layout, caller});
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
        const std::optional<int> company = storedCompany(dm, kind, number);
        if (!company) {
            none.reason = QStringLiteral("PEDIDO %1 NÃO ENCONTRADO").arg(number);
            ShowMessageForm(none.reason);
            return none;
        }
        return outputs->print(kind, 0, {number, *company, companyLayout(dm, *company)});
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
