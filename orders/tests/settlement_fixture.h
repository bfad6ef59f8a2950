/*
 * Writes rows straight into the test's two databases, tied together only by order and invoice
 * numbers. Orders and commission movements go to the main database; invoices, instalments and
 * imported invoices go to the other. Nothing is derived from anything else: adding an invoice
 * leaves the order's delivered value and balance as they were, so a test sets those itself. The
 * default company, customer and seller agree between the helpers, so rows added with the defaults
 * belong together.
 */
#pragma once
// Orders, their invoices, instalments, commission movements and imported invoices, as the
// invoice posting leaves them, for the order look-ups' and the settlement detail's tests.
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs_base.h"
#include "testsupport/test_db.h"

#include <QDate>
#include <QList>
#include <QString>

namespace settlefix {

// Stands in for the document outputs: keeps each order print and reports it done.
struct SettlePrintCall {
    // The -1 values tell a field that was never filled from a real 0.
    int mode = -1, layout = -1, order = -1, company = -1;
};
class SettlePrintRecorder final : public DocumentOutputsBase {
public:
    // Answers yes for the order kind alone, so a caller can also be tested with a kind that has no
    // print.
    bool prints(const SalesDocumentKind& kind) const override { return sameKind(kind, SalesDocumentKind::order()); }
    OutputOutcome print(const SalesDocumentKind&, int mode, const OutputRequest& r) override
    {
        // Copies just the request fields the tests compare, and the print is then reported as done
        // whatever was asked.
        calls << SettlePrintCall{mode, r.layout, r.number, r.company};
        return OutputOutcome{true, QString(), QString()};
    }
    QList<SettlePrintCall> calls;
};

// The defaults describe an order with nothing delivered: value 1000, delivered 0, balance 1000.
// For a part delivery of 400 the test must set both `delivered` to 400 and `balance` to 600.
struct Order {
    int pedido = 1000;
    double value = 1000;
    double delivered = 0;
    double balance = 1000;
    double commissionBalance = 0;
    double commissionValue = 0;
    int lancado = 1;
    int company = 10;
    int customer = 5;
    int seller = 3;
    QDate date = QDate(2024, 3, 10);
    double perComRep = 0;
    double qtdTotal = 0;
    int carrier = 0;
    int cancelado = 0;
    int bordero = 0;
    QString ordCom;
    // 0 means no block: addOrder then stores null in PEDSEQREP instead of the number.
    int block = 0;
};

// Payment terms, delivery text and the discount text are fixed for each order; the rest comes from
// the struct.
inline void addOrder(TestDb& db, const Order& o)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, SALDOCOMISSAO, VALORCOMISSAO, LANCADO, "
                           "CODIGOFORNECEDOR, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO, PERCOMREP, QTDTOTAL, CODIGOTRANSPORTADORA, "
                           "CANCELADO, BORDERO, ORDCOM, PEDSEQREP, CONDICAOPAGAMENTO, DATAENTREGA, DESMUL) values (:P, :V, :E, :S, :K, "
                           ":VC, :L, :R, :C, :Ven, :D, :Per, :Q, :T, :X, :B, :O, :Blk, '30/60', 'IMEDIATA', '10+5')"),
            {{"P", o.pedido}, {"V", o.value}, {"E", o.delivered}, {"S", o.balance}, {"K", o.commissionBalance},
             {"VC", o.commissionValue}, {"L", o.lancado}, {"R", o.company}, {"C", o.customer}, {"Ven", o.seller},
             {"D", o.date}, {"Per", o.perComRep}, {"Q", o.qtdTotal}, {"T", o.carrier}, {"X", o.cancelado}, {"B", o.bordero},
             {"O", o.ordCom}, {"Blk", o.block == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(o.block)}});
}

// The customer is fixed at 5 and the order date at 10 March 2024, matching the defaults of Order.
// A test that gives its order another customer or date gets an invoice that disagrees with it.
inline void addInvoice(TestDb& db, int pedido, const QString& nf, double value, double commission = 0, int rep = 10,
                       const QDate& invoiced = QDate(2024, 4, 2), double qtd = 0, int carrier = 0)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, CODCLI, QTDFAT, "
                           "CODTRA) values (:R, :N, :P, :V, :DP, :C, :DF, 5, :Q, :T)"),
            {{"R", rep}, {"N", nf}, {"P", pedido}, {"V", value}, {"DP", QDate(2024, 3, 10)}, {"C", commission},
             {"DF", invoiced}, {"Q", qtd}, {"T", carrier}});
}

// The title joins invoice and sequence: invoice "123" with `seq` 2 gives "123/2". Customer 5 and
// seller 3 are fixed.
inline void addInstalment(TestDb& db, int rep, int seq, int pedido, const QString& nf, double value = 100,
                          const QDate& due = QDate(2024, 5, 2))
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, SALDOPEDIDO, TITULO, "
                           "CODCLI, CODVEN, NF, TIPO) values (:R, :S, :D, :V, :P, 0, 0, :T, 5, 3, :N, 0)"),
            {{"R", rep}, {"S", seq}, {"D", due}, {"V", value}, {"P", pedido}, {"T", nf + u'/' + QString::number(seq)}, {"N", nf}});
}

// `seq` fills both SEQ and ID, so movements of different orders that reuse a sequence also share
// an ID. The company is fixed at 10, whatever the order's own company.
inline void addCommission(TestDb& db, int pedido, int seq, const QString& nf, int seller = 3, double value = 10)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
                           "CODIGOREPRESENTADA, COMISSAOVENDEDOR, NF, PEDREP, ID) values (:P, :S, :D, 5, :V, 5, 2, 10, :C, :N, '0', :S)"),
            {{"P", pedido}, {"S", seq}, {"D", QDate(2024, 4, 2)}, {"V", seller}, {"C", value}, {"N", nf}});
}

// The header's value of 1000 and quantity of 10 are fixed and do not follow the items, which are
// one unit at 1 each. With `items` 0 only the header is written.
inline void addImportedInvoice(TestDb& db, int id, const QString& nf, int pedido, int items)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into NFBAICAB (ID, NF, PEDIDO, DATEMI, VALORPEDIDO, QTDTOTAL) values (:I, :N, :P, :D, 1000, 10)"),
            {{"I", id}, {"N", nf}, {"P", pedido}, {"D", QDate(2024, 4, 2)}});
    // Item IDs come from the header's: header 7 with two items gives 701 and 702. Beyond 100 items
    // they would run into those of header 8, which start at 801.
    for (int i = 1; i <= items; ++i)
        db.exec(DbId::Trans,
                QStringLiteral("insert into NFBAICOR (ID, IDCAB, CODPRO, VALORUNITARIO, QUANTIDADE, PERICMS, PERIPI, PERST, VALORICMS, "
                               "VALORIPI, VALORST, VALORDESCONTO) values (:I, :C, 'P', 1, 1, 0, 0, 0, 0, 0, 0, 0)"),
                {{"I", id * 100 + i}, {"C", id}});
}

// `sql` must select a single number, as only the first value is read and anything not numeric
// becomes 0.
inline int count(TestDb& db, DbId id, const QString& sql) { return db.scalar(id, sql).toInt(); }

} // namespace settlefix
