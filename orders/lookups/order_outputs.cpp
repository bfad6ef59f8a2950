#include "orders/lookups/order_outputs.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_entry_store.h"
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

DocumentParties readDocumentParties(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    if (kind.headerDatabase != DbId::Main) {
        // the customers live in the main database: the header first, then its customer
        QSqlQuery h = Sql::exec(dm.db(kind.headerDatabase),
                                QStringLiteral("select CODIGOCLIENTE, CODIGOFORNECEDOR from %1 where %2 = :P")
                                    .arg(kind.headerTable, kind.numberColumn),
                                {{QStringLiteral("P"), number}});
        DocumentParties p;
        if (!h.next())
            return p;
        p.found = true;
        p.customer = h.value(0).toInt();
        p.company = h.value(1).toInt();
        QSqlQuery c = Sql::exec(dm.db(DbId::Main), QStringLiteral("select NOME, EMAIL from CLIENTE where CODIGO = :C"),
                                {{QStringLiteral("C"), p.customer}});
        if (c.next()) {
            p.customerName = c.value(0).toString();
            p.email = c.value(1).toString().trimmed();
        }
        return p;
    }
    QSqlQuery q = Sql::exec(dm.db(kind.headerDatabase),
                            QStringLiteral("select c.CODIGOCLIENTE, c.CODIGOFORNECEDOR, l.NOME, l.EMAIL from %1 c "
                                           "left join CLIENTE l on l.CODIGO = c.CODIGOCLIENTE where c.%2 = :P")
                                .arg(kind.headerTable, kind.numberColumn),
                            {{QStringLiteral("P"), number}});
    DocumentParties p;
    if (!q.next())
        return p;
    p.found = true;
    p.customer = q.value(0).toInt();
    p.company = q.value(1).toInt();
    p.customerName = q.value(2).toString();
    p.email = q.value(3).toString().trimmed();
    return p;
}

OutputOutcome printOnStoredLayout(TDMTab& dm, DocumentOutputs& outputs, const SalesDocumentKind& kind, int number, int mode,
                                  OutputCaller caller)
{
    int company = 0;
    int layout = 0;
    try {
        if (const DocumentParties p = readDocumentParties(dm, kind, number); p.found) {
            company = p.company;
            layout = OrderEntryStore(dm).companyLayout(company);
        }
    } catch (const DbError&) {
        layout = 0; // the print reports what cannot be read
    }
    return outputs.print(kind, mode, {number, company, layout, caller});
}

OutputOutcome showOrder(TDMTab& dm, DocumentOutputs* outputs, const SalesDocumentKind& kind, int number, OutputCaller caller)
{
    OutputOutcome none;
    if (!outputs || !outputs->prints(kind)) {
        none.reason = noPrintMessage();
        ShowMessageForm(none.reason);
        return none;
    }
    try {
        const DocumentParties p = readDocumentParties(dm, kind, number);
        if (!p.found) {
            none.reason = kind.notFound.arg(number);
            ShowMessageForm(none.reason);
            return none;
        }
        return outputs->print(kind, 0, {number, p.company, OrderEntryStore(dm).companyLayout(p.company), caller});
    } catch (const DbError& e) {
        none.reason = e.logged();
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
