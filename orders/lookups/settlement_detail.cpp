/*
 * Gathers what the settlement of one order shows and carries out the changes made there. load()
 * comes first: it sets the order number, the party codes and the decimal setting that the other
 * methods rely on, and leaves the order, its instalments, invoices and commissions open in named
 * queries of TDMTab. Those queries are shared state, so quantities() reads its rows from them, and
 * switchStatus(), addInstalment() and reverse() reopen what they changed. The order header and
 * commissions are in the main database, the invoices and instalments in the transfer database.
 */
#include "orders/lookups/settlement_detail.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "registries/customers/customer_debts.h"

#include <QSqlQuery>

namespace {
// Stands for "no due date" when a new instalment has no earlier date to copy.
const QDate kNoDueDate(1900, 1, 1);
}

void SettlementDetail::load(int pedido)
{
    // Set before any query because loadInstalments() filters by it; if a later query throws, the
    // object already refers to the new order.
    pedido_ = pedido;
    SharedQuery& cap = dm_.Q(QStringLiteral("QCapPed"));
    cap.open(QStringLiteral("select * from %1 where PEDIDO = :Pedido").arg(SalesDocumentKind::order().headerTable), {{QStringLiteral("Pedido"), pedido}});
    company = cap.integer(QStringLiteral("CODIGOFORNECEDOR"));
    customer = cap.integer(QStringLiteral("CODIGOCLIENTE"));
    seller = cap.integer(QStringLiteral("CODIGOVENDEDOR"));
    carrier = cap.integer(QStringLiteral("CODIGOTRANSPORTADORA"));

    // The seller's name is optional: a missing seller or a failed read leaves this single space,
    // while a failure reading the company or the customer is not caught here and stops the load.
    nomVen = QStringLiteral(" ");
    bestEffort("the seller's name on the settlement", [&] {
        SharedQuery& ven = dm_.Q(QStringLiteral("QVen"));
        ven.open(QStringLiteral("select * from VENDEDOR where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), seller}});
        if (ven.hasRow())
            nomVen = ven.text(QStringLiteral("NOME"));
    });
    SharedQuery& rep = dm_.Q(QStringLiteral("QRep"));
    rep.open(QStringLiteral("select * from REPRES where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), company}});
    nomRep = rep.text(QStringLiteral("NOME"));
    // Decides how quantityText() formats this company's quantities, so load() must have run before
    // quantities().
    casaDecimal = rep.integer(QStringLiteral("CASADECIMAL"));
    SharedQuery& cli = dm_.Q(QStringLiteral("QCli"));
    cli.open(QStringLiteral("select * from CLIENTE where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), customer}});
    nomCli = cli.text(QStringLiteral("NOME"));

    loadInstalments(QStringLiteral("NF, DATAVENCIMENTO, TITULO"), true);
    dm_.Q(QStringLiteral("QNfPed")).open(QStringLiteral("select * from %1 where PEDIDO = :Pedido order by NF, REP")
                                             .arg(SalesDocumentKind::order().invoiceTable),
                                         {{QStringLiteral("Pedido"), pedido}});
    dm_.Q(QStringLiteral("QComVen")).open(QStringLiteral("select * from COMVEN where PEDIDO = :Pedido order by SEQ"),
                                          {{QStringLiteral("Pedido"), pedido}});
}

// `order` goes into the statement as text, since column names cannot be bound as parameters; pass
// only fixed column lists, never typed input. With `lastCurrent` the last row in that order
// becomes the current one.
void SettlementDetail::loadInstalments(const QString& order, bool lastCurrent)
{
    SharedQuery& deb = dm_.Q(QStringLiteral("QDebCli"));
    deb.open(QStringLiteral("select * from DEBCLI where NRPEDIDO = :Pedido order by ") + order, {{QStringLiteral("Pedido"), pedido_}});
    if (lastCurrent)
        deb.last();
}

// Reads the status from the table and not from QCapPed, whose row may be older than a change made
// elsewhere.
int SettlementDetail::lancado() const
{
    return Sql::scalar(dm_.db(DbId::Main), QStringLiteral("select LANCADO from %1 where PEDIDO = :Pedido").arg(SalesDocumentKind::order().headerTable),
                       {{QStringLiteral("Pedido"), pedido_}})
        .toInt();
}

int SettlementDetail::switchStatus()
{
    TxGuard tx(dm_.db(DbId::Main));
    // Read again in the same transaction as the update, so the switch starts from the stored
    // status and not from what the screen shows.
    const int now = Sql::scalar(tx.db(), QStringLiteral("select LANCADO from %1 where PEDIDO = :Pedido").arg(SalesDocumentKind::order().headerTable),
                                {{QStringLiteral("Pedido"), pedido_}})
                        .toInt();
    // 1 becomes 2 and everything else becomes 1: 2 goes back to 1, and so does 0, which is also
    // what a null or a missing row reads as.
    const int next = now == 1 ? 2 : 1;
    Sql::exec(tx.db(), QStringLiteral("update %1 set LANCADO = :Lancado where PEDIDO = :Pedido").arg(SalesDocumentKind::order().headerTable),
              {{QStringLiteral("Lancado"), next}, {QStringLiteral("Pedido"), pedido_}});
    tx.commit();
    // QCapPed still holds the old status, so it is reopened after the commit.
    dm_.Q(QStringLiteral("QCapPed")).open(QStringLiteral("select * from %1 where PEDIDO = :Pedido").arg(SalesDocumentKind::order().headerTable), {{QStringLiteral("Pedido"), pedido_}});
    return next;
}

// With casaDecimal 1 the quantity has no decimals and at least two digits: 5 gives "05", 120 stays
// "120". The sign is taken off before padding and put back after, so -5 gives "-05" and not "-5".
// Other settings show two decimals.
QString SettlementDetail::quantityText(Money q, int casaDecimal)
{
    if (casaDecimal != 1)
        return q.toString(2, true);
    QString whole = q.toString(0, true);
    const bool negative = whole.startsWith(u'-');
    if (negative)
        whole.remove(0, 1);
    return (negative ? QStringLiteral("-") : QString()) + whole.rightJustified(2, u'0');
}

// Adds up the invoiced quantities by walking the shared QNfPed cursor, so the current invoice row
// moves.
SettlementDetail::Quantities SettlementDetail::quantities() const
{
    Quantities out;
    SharedQuery& nf = dm_.Q(QStringLiteral("QNfPed"));
    if (nf.isOpen() && nf.first()) {
        do {
            const QVariant v = nf.value(QStringLiteral("QTDFAT"));
            bool ok = false;
            v.toDouble(&ok);
            if (ok) // a quantity that cannot be added is skipped
                out.invoiced += Money::fromVariant(v);
        } while (nf.next());
        // The loop ends past the last row; this puts the cursor back on a real one.
        nf.last();
    }
    // Goes negative when more was invoiced than ordered: 100 ordered and 120 invoiced give -20.
    out.balance = dm_.Q(QStringLiteral("QCapPed")).money(QStringLiteral("QTDTOTAL")) - out.invoiced;
    out.totQtd = QStringLiteral("Tot.qtd.fat.: ") + quantityText(out.invoiced, casaDecimal);
    out.saldoQtd = QStringLiteral("Saldo  qtd.: ") + quantityText(out.balance, casaDecimal);
    return out;
}

// Empty both when the code has no carrier and when the read fails; the caller cannot tell the two
// apart.
std::optional<QString> SettlementDetail::carrierName(int codTra)
{
    std::optional<QString> name;
    bestEffort("the carrier's name on the settlement", [&] {
        SharedQuery& tra = dm_.Q(QStringLiteral("QTra"));
        tra.open(QStringLiteral("select * from TRANSP where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), codTra}});
        if (tra.hasRow())
            name = tra.text(QStringLiteral("DESCRICAO"));
    });
    return name;
}

// Inserts a blank instalment for the loaded order and returns its SEQ. Numbers run per company,
// not per order, because the key search is limited to REPRESENTADA. The due date is looked up
// inside the callback so that it matches the key handed in: for key 42 it is copied from
// instalment 41, and without a valid date there kNoDueDate is stored.
int SettlementDetail::addInstalment()
{
    const int seq = saveWithNextKey(
        dm_.db(DbId::Trans), QStringLiteral("DEBCLI"), QStringLiteral("SEQ"),
        [&](QSqlDatabase& db, int key) {
            // the due date of the company's highest instalment, whichever order it belongs to
            const QVariant due = Sql::scalar(db, QStringLiteral("select DATAVENCIMENTO from DEBCLI where REPRESENTADA = :Rep and SEQ = :Seq"),
                                             {{QStringLiteral("Rep"), company}, {QStringLiteral("Seq"), key - 1}});
            const QDate d = due.toDate().isValid() ? due.toDate() : kNoDueDate;
            const QStringList columns{QStringLiteral("REPRESENTADA"), QStringLiteral("SEQ"),      QStringLiteral("DATAVENCIMENTO"),
                                      QStringLiteral("VALOR"),        QStringLiteral("NRPEDIDO"), QStringLiteral("SITUACAO"),
                                      QStringLiteral("SALDOPEDIDO"),  QStringLiteral("TITULO"),   QStringLiteral("CODCLI"),
                                      QStringLiteral("CODVEN"),       QStringLiteral("NF"),       QStringLiteral("DATAPAGAMENTO"),
                                      QStringLiteral("NRDIASATRASO"), QStringLiteral("TIPO"),     QStringLiteral("DOCUMENTO")};
            Sql::exec(db, Sql::insertSql(QStringLiteral("DEBCLI"), columns),
                      {{QStringLiteral("REPRESENTADA"), company},
                       {QStringLiteral("SEQ"), key},
                       {QStringLiteral("DATAVENCIMENTO"), d},
                       {QStringLiteral("VALOR"), 0.0},
                       {QStringLiteral("NRPEDIDO"), pedido_},
                       {QStringLiteral("SITUACAO"), 0},
                       {QStringLiteral("SALDOPEDIDO"), 0.0},
                       {QStringLiteral("TITULO"), QStringLiteral(" ")},
                       {QStringLiteral("CODCLI"), customer},
                       {QStringLiteral("CODVEN"), seller},
                       {QStringLiteral("NF"), QStringLiteral(" ")},
                       {QStringLiteral("DATAPAGAMENTO"), QVariant(QMetaType::fromType<QDate>())},
                       {QStringLiteral("NRDIASATRASO"), 0},
                       {QStringLiteral("TIPO"), 0},
                       {QStringLiteral("DOCUMENTO"), QStringLiteral(" ")}});
        },
        50, QStringLiteral("REPRESENTADA = :Rep"), {{QStringLiteral("Rep"), company}});
    // Sorting by key puts the new row after the company's earlier ones, so moving to the last row
    // makes it current, which the due-date order used by load() would not ensure.
    loadInstalments(QStringLiteral("REPRESENTADA, SEQ"), true);
    return seq;
}

// SEQ repeats between companies, so both parts of the key are needed. False means that no row had
// this key, for example because it was already deleted; QDebCli is not reopened here.
bool SettlementDetail::deleteInstalment(int representada, int seq)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("delete from DEBCLI where REPRESENTADA = :Rep and SEQ = :Seq"),
                            {{QStringLiteral("Rep"), representada}, {QStringLiteral("Seq"), seq}});
    return q.numRowsAffected() > 0;
}

// Here SEQ is taken together with the order, not the company; the result is read as in
// deleteInstalment().
bool SettlementDetail::deleteCommission(int pedido, int seq)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("delete from COMVEN where PEDIDO = :Pedido and SEQ = :Seq"),
                            {{QStringLiteral("Pedido"), pedido}, {QStringLiteral("Seq"), seq}});
    return q.numRowsAffected() > 0;
}

SettlementDetail::Preview SettlementDetail::previewXml(const QString& nf)
{
    Preview p;
    // Only a null string means that no invoice is chosen; an empty but non-null number goes on to
    // the look-up.
    if (nf.isNull()) {
        p.message = notSelectedMessage();
        return p;
    }
    try {
        // Must come before the preview, which is not given the invoice number. It also means that
        // an invoice that was not imported is reported before a missing print.
        if (!OrderLookups::positionImportedInvoice(dm_, nf)) {
            p.message = notImportedMessage();
            return p;
        }
    } catch (const DbError& e) {
        p.message = e.logged(); // unread, not "nothing chosen"
        return p;
    }
    if (!outputs || !outputs->prints(SalesDocumentKind::order())) {
        p.message = OrderLookups::noPrintMessage();
        return p;
    }
    // the print reports its own failure
    p.shown = OrderLookups::previewImportedInvoice(*outputs, pedido_, company).done;
    return p;
}

// Reloads whatever the outcome, so the open queries show what the reversal left. A failed reload
// is reported only when the reversal has no message of its own, so it never hides that one.
InvoiceReversal::Outcome SettlementDetail::reverse(const InvoiceKey& invoice)
{
    InvoiceReversal::Outcome out = InvoiceReversal(dm_).reverse(invoice);
    try {
        load(pedido_);
    } catch (const DbError& e) {
        if (out.message.isEmpty())
            out.message = e.logged();
    }
    return out;
}

KeyedCellEdit SettlementDetail::headerEdit()
{
    return KeyedCellEdit::forTable(SalesDocumentKind::order().headerTable, DbId::Main,
                                   {QStringLiteral("VALORPEDIDO"), QStringLiteral("VALORENTREGUE"), QStringLiteral("VALORCOMISSAO"),
                                    QStringLiteral("SALDOPEDIDO"), QStringLiteral("PERCOMREP"), QStringLiteral("PERCOMVEN"),
                                    QStringLiteral("CONDICAOPAGAMENTO"), QStringLiteral("QTDTOTAL")});
}

// NF is among the columns, so an edit can run into the number of another invoice; that case and a
// row deleted meanwhile get messages in the invoice's own terms.
KeyedCellEdit SettlementDetail::invoiceEdit()
{
    KeyedCellEdit e = KeyedCellEdit::forTable(SalesDocumentKind::order().invoiceTable, DbId::Trans,
                                              {QStringLiteral("NF"), QStringLiteral("PEDIDO"), QStringLiteral("DATAPEDIDO"),
                                               QStringLiteral("DATAFATURAMENTO"), QStringLiteral("VALOR"), QStringLiteral("QTDFAT"),
                                               QStringLiteral("CODTRA")});
    e.setKeyTakenMessage(QStringLiteral("JÁ EXISTE ESTA NOTA NESTA REPRESENTADA"));
    e.setNotFoundMessage(QStringLiteral("NOTA NÃO ENCONTRADA - FOI EXCLUÍDA POR OUTRO USUÁRIO"));
    return e;
}

KeyedCellEdit SettlementDetail::commissionEdit()
{
    return KeyedCellEdit::forTable(QStringLiteral("COMVEN"), DbId::Main,
                                   {QStringLiteral("NF"), QStringLiteral("DATAMOVIMENTO"), QStringLiteral("COMISSAOVENDEDOR"),
                                    QStringLiteral("CODIGOVENDEDOR")});
}

// Taken from CustomerDebts instead of being defined here, so instalments are edited the same way
// as in the customer's debts.
KeyedCellEdit SettlementDetail::instalmentEdit() const
{
    return CustomerDebts(dm_, s_).cellEdit();
}
