/*
 * Undoes an invoice: deletes it with its receivable, commission and import rows, and sets the
 * order's delivered value, commission balance and open balance back. reverse() takes a known
 * invoice, reverseOn() first finds one by order and invoicing date, and both end in run(). The
 * work spans two databases with a transaction each, so run() reads and computes first, then
 * writes, then commits the two one after the other. Callers must go by the status of the outcome,
 * since its figures can be filled even when the reversal failed.
 */
#include "orders/lookups/invoice_reversal.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>
#include <algorithm>

InvoiceReversal::Figures InvoiceReversal::after(Money orderValue, Money delivered, Money commissionBalance,
                                                Money invoiceValue, Money invoiceCommission)
{
    Figures f;
    // Neither result goes below zero: 100.00 delivered less an invoice of 150.00 gives 0.00, not
    // -50.00. The open balance is then taken from the reduced delivered value, so the order of
    // these lines matters.
    f.delivered = std::max(Money(), delivered - invoiceValue);
    f.commissionBalance = std::max(Money(), commissionBalance - invoiceCommission);
    f.balance = OrderArith::openBalance(orderValue, f.delivered);
    return f;
}

InvoiceReversal::InvoiceReversal(TDMTab& dm) : InvoiceReversal(dm, SalesDocumentKind::order()) {}

InvoiceReversal::InvoiceReversal(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}

const QString& InvoiceReversal::invoices() const { return kind_.require(kind_.invoiceTable, "notas fiscais"); }

std::optional<InvoiceKey> InvoiceReversal::invoiceOn(int pedido, const QDate& invoiced)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select REP, NF, PEDIDO from %1 where PEDIDO = :Pedido and DATAFATURAMENTO = :Data "
                                           "order by DATAFATURAMENTO, NF, REP")
                                .arg(invoices()),
                            {{QStringLiteral("Pedido"), pedido}, {QStringLiteral("Data"), invoiced}});
    // When the order has several invoices on that date the last one read is returned: the highest
    // NF in the database's sort order, then the highest REP.
    std::optional<InvoiceKey> last;
    while (q.next())
        last = InvoiceKey{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
    return last;
}

// The order may be missing here: its amounts then count as zero, and the invoice is still removed.
InvoiceReversal::Outcome InvoiceReversal::reverse(const InvoiceKey& invoice) { return run(invoice, false); }

InvoiceReversal::Outcome InvoiceReversal::reverseOn(int pedido, const QDate& invoiced)
{
    std::optional<InvoiceKey> invoice;
    // The search runs outside run() and its error handling, so a database error is turned into a
    // Failed outcome here as well.
    try {
        invoice = invoiceOn(pedido, invoiced);
    } catch (const DbError& e) {
        Outcome out;
        out.status = Status::Failed;
        out.message = failedMessage() + u'\n' + e.logged();
        return out;
    }
    if (!invoice) {
        Outcome out;
        out.message = QStringLiteral("NÃO HÁ NOTA DO PEDIDO %1 FATURADA EM %2")
                          .arg(pedido)
                          .arg(invoiced.toString(QStringLiteral("dd/MM/yyyy")));
        return out;
    }
    // An invoice found through its order requires that order to exist; otherwise run() returns
    // NoOrder before deleting anything.
    return run(*invoice, true);
}

InvoiceReversal::Outcome InvoiceReversal::run(const InvoiceKey& invoice, bool orderRequired)
{
    Outcome out;
    const QVariantMap invoiceKey{{QStringLiteral("Rep"), invoice.rep}, {QStringLiteral("Nf"), invoice.nf}};
    try {
        // the commission movements live beside the order headers, in the main database
        TxGuard trans(dm_.db(DbId::Trans));
        TxGuard main(dm_.db(kind_.headerDatabase));

        const QString& invoiceRows = invoices();
        QSqlQuery row = Sql::exec(trans.db(),
                                  QStringLiteral("select PEDIDO, VALOR, COMISSAODIGITADA from %1 where REP = :Rep and NF = :Nf")
                                      .arg(invoiceRows),
                                  invoiceKey);
        if (!row.next()) {
            out.message = QStringLiteral("NOTA NÃO SELECIONADA!!!");
            return out;
        }
        // The order number comes from the stored invoice row; the one carried in the key is not
        // used.
        const int pedido = row.value(0).toInt();
        const Money value = Money::fromVariant(row.value(1));
        const Money commission = Money::fromVariant(row.value(2));
        const QVariantMap orderInvoice{{QStringLiteral("Pedido"), pedido}, {QStringLiteral("Nf"), invoice.nf}};

        const QString header = kind_.headerTable;
        const QString number = kind_.numberColumn;
        Money orderValue, delivered, commissionBalance;
        QSqlQuery order = Sql::exec(main.db(),
                                    QStringLiteral("select VALORPEDIDO, VALORENTREGUE, SALDOCOMISSAO from %1 where %2 = :Pedido")
                                        .arg(header, number),
                                    {{QStringLiteral("Pedido"), pedido}});
        // With no order and none required, the three amounts stay zero, and the update further
        // down matches no row.
        if (order.next()) {
            orderValue = Money::fromVariant(order.value(0));
            delivered = Money::fromVariant(order.value(1));
            commissionBalance = Money::fromVariant(order.value(2));
        } else if (orderRequired) {
            out.status = Status::NoOrder;
            out.message = QStringLiteral("O PEDIDO %1 DA NOTA %2 NÃO EXISTE MAIS").arg(pedido).arg(invoice.nf);
            return out;
        }
        // Computed from the values read before any row is deleted.
        out.figures = after(orderValue, delivered, commissionBalance, value, commission);

        Sql::exec(trans.db(), QStringLiteral("delete from DEBCLI where NRPEDIDO = :Pedido and NF = :Nf"), orderInvoice);
        // every movement of this invoice (one per seller of a split); the settlement's "NF/k" rows stay
        Sql::exec(main.db(), QStringLiteral("delete from COMVEN where PEDIDO = :Pedido and NF = :Nf"), orderInvoice);
        Sql::exec(trans.db(), QStringLiteral("delete from %1 where REP = :Rep and NF = :Nf").arg(invoiceRows), invoiceKey);
        // The import header's ID is needed to reach its rows in NFBAICOR, which refer to it
        // through IDCAB; those go before the header. An invoice that was not imported gives null
        // and skips both deletes.
        const QVariant imported = Sql::scalar(trans.db(),
                                              QStringLiteral("select first 1 ID from NFBAICAB where PEDIDO = :Pedido and NF = :Nf order by ID"),
                                              orderInvoice);
        if (!imported.isNull()) {
            Sql::exec(trans.db(), QStringLiteral("delete from NFBAICOR where IDCAB = :Id"), {{QStringLiteral("Id"), imported}});
            Sql::exec(trans.db(), QStringLiteral("delete from NFBAICAB where ID = :Id"), {{QStringLiteral("Id"), imported}});
        }
        // the commission value goes only with the order's last invoice
        const bool othersRemain = Sql::scalar(trans.db(), QStringLiteral("select count(*) from %1 where PEDIDO = :Pedido").arg(invoiceRows),
                                              {{QStringLiteral("Pedido"), pedido}})
                                      .toInt()
            > 0;
        // The second placeholder follows the digit 1 directly: it becomes either nothing, giving
        // "LANCADO = 1", or a further assignment, giving "LANCADO = 1, VALORCOMISSAO = 0".
        Sql::exec(main.db(),
                  QStringLiteral("update %1 set SALDOCOMISSAO = :K, VALORENTREGUE = :E, SALDOPEDIDO = :B, LANCADO = 1%2 "
                                 "where %3 = :Pedido")
                      .arg(header, othersRemain ? QString() : QStringLiteral(", VALORCOMISSAO = 0"), number),
                  {{QStringLiteral("K"), out.figures.commissionBalance.toVariant()},
                   {QStringLiteral("E"), out.figures.delivered.toVariant()},
                   {QStringLiteral("B"), out.figures.balance.toVariant()},
                   {QStringLiteral("Pedido"), pedido}});

        // The two commits are not atomic. If this one fails, the outer handler reports Failed and
        // the order's side is not committed either. If only the second fails, the invoice is
        // already gone for good, which needs its own status and a message telling the user how to
        // rebuild the order's balance.
        trans.commit();
        try {
            main.commit();
        } catch (const DbError& e) {
            out.status = Status::OrderNotUpdated;
            out.message = QStringLiteral("A NOTA %1 FOI ESTORNADA, MAS O PEDIDO %2 E SUAS COMISSÕES NÃO FORAM ATUALIZADOS - "
                                         "EXECUTE \"Refaz saldo do pedido\" NA CONSULTA DE PEDIDOS\n%3")
                              .arg(invoice.nf)
                              .arg(pedido)
                              .arg(e.logged());
            return out;
        }
    } catch (const DbError& e) {
        // Reached by errors in the reads, the writes or the first commit, when the order's
        // database has not been committed.
        out.status = Status::Failed;
        out.message = failedMessage() + u'\n' + e.logged();
        return out;
    }
    out.status = Status::Reversed;
    return out;
}
