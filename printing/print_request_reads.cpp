/*
 * Fills the shared queries that the rest of a print request reads. The header query must already
 * stand on the document, through openHeader or the caller, because loadRows takes the document
 * number and the related codes from its current row. loadRows then opens one query per related
 * table and ends by settling the customer number and the address variant. reorderItems replaces
 * the item rows under another order, using the same header row. The queries belong to the data
 * module, so each open replaces the rows the query held before.
 */
#include "printing/print_request.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "ui/text_order.h"

// The document's reads, apart from the request's preview and delivery.

void PrintRequest::openHeader(const QString& headerTable, int number)
{
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // must come from the program itself; only the number is bound.
    dm_.Q(kind_.headerQuery)
        .open(QStringLiteral("select * from ") + headerTable + QStringLiteral(" where ") + kind_.numberColumn + QStringLiteral(" = :Number"),
              {{QStringLiteral("Number"), number}});
}

// The rows the document shows, each statement with its values as parameters.
void PrintRequest::loadRows(const CompanyOptions& options)
{
    SharedQuery& head = dm_.Q(kind_.headerQuery);
    const QVariant number = head.value(kind_.numberColumn);
    const QVariant customer = head.value(QStringLiteral("CODIGOCLIENTE"));
    const QVariant company = head.value(QStringLiteral("CODIGOFORNECEDOR"));

    dm_.Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = :Cliente"), {{"Cliente", customer}});
    QString order = QStringLiteral(" order by ITEM");
    if (options.at(profile_.productOrderPosition) == u'1')
        order = QStringLiteral(" order by PRODUTO");
    // Tested after the product option, so when both positions hold '1' the items come by
    // description; when neither does, they stay by ITEM.
    if (options.at(profile_.descriptionOrderPosition) == u'1')
        order = QStringLiteral(" order by ") + TextOrder::statementOrder(QStringLiteral("DESCRICAO"));
    dm_.Q(kind_.itemsQuery).open(QStringLiteral("select * from ") + kind_.itemsTable + QStringLiteral(" where PEDIDO = :Pedido") + order,
                                 {{"Pedido", number}});
    dm_.Q(QStringLiteral("QTra")).open(QStringLiteral("select * from TRANSP where CODIGO = :Codigo"),
                                      {{"Codigo", head.value(QStringLiteral("CODIGOTRANSPORTADORA"))}});
    dm_.Q(QStringLiteral("QRep")).open(QStringLiteral("select * from REPRES where CODIGO = :Codigo"), {{"Codigo", company}});

    readCustomerNumber(company, customer);
    dm_.Q(QStringLiteral("QRed")).open(QStringLiteral("select * from TRANSP where CODIGO = :Codigo"),
                                      {{"Codigo", head.value(QStringLiteral("REDESPACHE"))}});
    dm_.Q(QStringLiteral("QVen")).open(QStringLiteral("select * from VENDEDOR where CODIGO = :Codigo"),
                                      {{"Codigo", head.value(QStringLiteral("CODIGOVENDEDOR"))}});
    // A DbError from the other opens in this method leaves it, but this one ends here, and the
    // close keeps an earlier customer's row from passing for this one's.
    try {
        dm_.Q(QStringLiteral("QCliNotFisEle")).open(QStringLiteral("select * from CLINOTFISELE where CODCLI = :Cliente order by CODCLI"),
                                                   {{"Cliente", customer}});
    } catch (const DbError&) {
        // The tax-regime step reads the settings on its own terms; without them it prints nothing.
        dm_.Q(QStringLiteral("QCliNotFisEle")).close();
    }
    SharedQuery& usu = dm_.Q(QStringLiteral("QUsu"));
    usu.close();
    usu.open(QStringLiteral("select * from USUARIO where CODIGO = :Codigo"), {{"Codigo", session().CodUS}});

    SharedQuery& cli = dm_.Q(QStringLiteral("QCli"));
    // Without a number at the company the customer's own code stands in, so CODIGO 42 gives "42";
    // hasCompanyNumber_ stays false and still tells the two cases apart. QCli must be open by now.
    if (customerNumber_.isEmpty())
        customerNumber_ = QString::number(cli.integer(QStringLiteral("CODIGO")));
    chooseAddressVariant();
}

// The customer's number at the company (NUMCLI), where it has one.
void PrintRequest::readCustomerNumber(const QVariant& company, const QVariant& customer)
{
    // Cleared first, so a second run on the same object cannot keep the previous document's
    // number.
    customerNumber_.clear();
    hasCompanyNumber_ = false;
    const bool read = bestEffort("the customer's number at the company on the print (printed without it)", [&] {
        SharedQuery& num = dm_.Q(QStringLiteral("QNumCli"));
        num.open(QStringLiteral("select * from NUMCLI where CODIGOREPRES = :Empresa and CODIGOCLIENTE = :Cliente"),
                 {{"Empresa", company}, {"Cliente", customer}});
        if (num.hasRow() && num.value(QStringLiteral("CODIGOCLIENTE")).toString() == customer.toString()) {
            customerNumber_ = num.text(QStringLiteral("CLIENTE"));
            hasCompanyNumber_ = !num.value(QStringLiteral("CLIENTE")).isNull() && !customerNumber_.isEmpty();
        }
    });
    // The read may fail after the number was already set, so both fields go back to "no number"
    // together.
    if (!read) {
        customerNumber_.clear();
        hasCompanyNumber_ = false;
    }
}

// The items read again in the order the recipe prints them.
void PrintRequest::reorderItems(const QString& itemOrder)
{
    // the description as the lists order texts, the codes as stored
    QStringList keys = itemOrder.split(u',');
    // Each key is rewritten in place: "descricao, ITEM" becomes the text-order expression followed
    // by ITEM, while other names pass through unchanged into the statement.
    for (QString& k : keys) {
        k = k.trimmed();
        if (k.compare(QLatin1String("DESCRICAO"), Qt::CaseInsensitive) == 0)
            k = TextOrder::statementOrder(k);
    }
    dm_.Q(kind_.itemsQuery).open(QStringLiteral("select * from ") + kind_.itemsTable + QStringLiteral(" where PEDIDO = :Pedido order by ") +
                                     keys.join(QStringLiteral(", ")),
                                 {{"Pedido", dm_.Q(kind_.headerQuery).value(kind_.numberColumn)}});
}
