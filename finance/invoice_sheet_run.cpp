/*
 * Walks the rows of a sheet and posts each one against its order, or reverses the order's invoice
 * when asked. run() drives it: readAhead() loads the coming orders into reads_, read() turns a
 * grid row into texts, and process() checks them, posts and returns an outcome. Refusals go
 * through refuse(), whose lines run() shows at the end. The order list and the posting fields are
 * shared from row to row, so process() fills them again for its own order before it builds a
 * request.
 */
#include "finance/invoice_sheet_run.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/invoice_posting_fields.h"
#include "finance/order_posting_list.h"
#include "finance/posting_numbers.h"
#include "orders/lookups/invoice_reversal.h"
#include "ui/messages.h"

#include <QSqlQuery>
#include <algorithm>

ExcelColumnMap::Definition InvoiceSheetRun::mapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPBAIEXC");
    d.db = DbId::Local;
    d.keyColumn = QStringLiteral("CAMPO");
    d.fields = {{CodRep, QStringLiteral("COD.REPRESENTADA")}, {NomeCliente, QStringLiteral("NOME CLIENTE")},
                {CnpjCliente, QStringLiteral("CNPJ CLIENTE")},   {Pedido, QStringLiteral("PEDIDO")},
                {OrdCom, QStringLiteral("ORD.COMP.")},           {ValFat, QStringLiteral("VAL.FAT.")},
                {PerCom, QStringLiteral("PERC.COM.")},           {NotaFiscal, QStringLiteral("N.F.")},
                {DatFat, QStringLiteral("DT.FAT.")},             {DatPagCom, QStringLiteral("DT.PGT.COMIS.")},
                {QtdBaix, QStringLiteral("QTD.BAIX.")}};
    return d;
}

InvoiceSheetRun::Row InvoiceSheetRun::read(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int gridRow)
{
    // The braces below fill Row by position, so their order has to follow Row's declaration; its
    // members are all QStrings, and two swapped ones would still compile.
    const auto f = [&](Field field) { return SheetRun::cell(map, grid, field, gridRow); };
    return {f(CodRep), f(NomeCliente), f(CnpjCliente), f(Pedido), f(OrdCom), f(ValFat),
            f(PerCom), f(NotaFiscal), f(DatFat), f(DatPagCom), f(QtdBaix)};
}

namespace {

// "00001234,50": two decimals, at least eight whole digits, the decimal comma.
QString paddedValue(Money v)
{
    const Money c = PostingNumbers::cents(v);
    // The sign is taken off before the padding and put back last, so that the zeros stand between
    // it and the digits: -12,5 gives "-00000012,50".
    const bool negative = c < Money();
    QString t = (negative ? -c : c).toString(2, false);
    // The comma's index is the number of whole digits. "1234,50" has it at 4 and gets four zeros;
    // "123456789,00" has it at 9 and stays as it is.
    const qsizetype comma = t.indexOf(u',');
    if (comma < 8)
        t.prepend(QString(8 - comma, u'0'));
    return negative ? u'-' + t : t;
}

} // namespace

std::optional<QString> InvoiceSheetRun::normalisedValue(const QString& text)
{
    const std::optional<Money> v = PostingNumbers::readCell(text);
    if (!v)
        return std::nullopt;
    return paddedValue(*v);
}

QString InvoiceSheetRun::normalisedPercent(const QString& text)
{
    // "5" comes back as "5" and "2,5" as "00000002,50". A text with a comma that does not read
    // comes back unchanged, so this method refuses nothing; process() has tested the cell before
    // it calls.
    if (!text.contains(u','))
        return text;
    const std::optional<Money> v = PostingNumbers::readField(text);
    return v ? paddedValue(*v) : text;
}

// Works on a copy of the outcome, so an order number or posting result already set stays in it.
// The row is process()'s working copy: the failure line shows amounts already normalised and an
// order number found through the purchase order.
InvoiceSheetRun::RowOutcome InvoiceSheetRun::refuse(RowOutcome out, const Row& row, const QString& text)
{
    out.result = RowResult::Refused;
    out.failure = text;
    failures_.add({row.pedidoExc, text, row.valFatExc, row.perComExc});
    return out;
}

// Takes the row by value because it rewrites its texts on the way. The checks run from the
// cheapest to the dearest: the amounts, the order, its company and state, and only then the list,
// the fields and the writing.
InvoiceSheetRun::RowOutcome InvoiceSheetRun::process(Row row, bool reverse)
{
    RowOutcome out;
    // Holds the row by reference, so a message built late names the order number that the purchase
    // order led to.
    const auto which = [&row] { return row.pedidoExc + QStringLiteral(" ord.comp.: ") + row.ordComExc; };
    // every amount of the row read before anything of it is done: an empty cell is the run's
    // own value, one that does not read refuses the row
    const std::optional<QString> value = normalisedValue(row.valFatExc);
    if (!value)
        return refuse(out, row, QStringLiteral("Valor faturado inválido : ") + which());
    row.valFatExc = *value;
    // Kept as a number beside the text, since further down it decides whether the sheet's rate or
    // the order's applies.
    const std::optional<Money> typedRate = PostingNumbers::readCell(row.perComExc);
    if (!typedRate)
        return refuse(out, row, QStringLiteral("Percentual de comissão inválido : ") + which());
    row.perComExc = normalisedPercent(row.perComExc);
    // Only tested here; the text itself goes on to the request as the sheet has it.
    if (!PostingNumbers::readCell(row.qtdBaiExc))
        return refuse(out, row, QStringLiteral("Quantidade baixada inválida : ") + which() + QStringLiteral(" qtd.baix.: ") + row.qtdBaiExc);
    try {
        // the row's reads in one transaction per database, ended before the row writes
        std::optional<ReadGuard> reads(std::in_place, QList<QSqlDatabase>{dm_.db(DbId::Main), dm_.db(DbId::Trans)});
        // the order: by its number, or by the purchase order when the number is "0"
        const bool byPurchaseOrder = row.pedidoExc == u"0";
        if (byPurchaseOrder) {
            QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                                    QStringLiteral("select PEDIDO from CAPPED where ORDCOM = :OrdCom order by PEDIDO"),
                                    {{QStringLiteral(":OrdCom"), row.ordComExc}});
            // Several orders may carry the same purchase order; the lowest number is taken.
            if (q.next()) {
                out.pedido = q.value(0).toInt();
                // Written back so that the list search, the messages and the request all name the
                // order found.
                row.pedidoExc = QString::number(out.pedido);
            }
        } else {
            bool ok = false;
            out.pedido = row.pedidoExc.trimmed().toInt(&ok);
            if (!ok)
                out.pedido = 0;
        }
        // whatever the row does to its order, a later row of it reads it afresh
        const struct Written {
            PostingReads& reads;
            const int& pedido;
            // Runs on each way out of the try block, by return or by exception, so no branch below
            // has to do it.
            ~Written() { reads.forget(pedido); }
        } written{reads_, out.pedido};
        // Zero stands for "no number" and is not looked up.
        const PostingOrder order = out.pedido != 0 ? reads_.order(out.pedido) : PostingOrder{};
        if (!order.found) {
            const QString text = QStringLiteral("Não consigo achar este pedido na base - ") + row.pedidoExc
                + (byPurchaseOrder ? QStringLiteral(" / ") + row.ordComExc : QStringLiteral(" ord.comp.: ") + row.ordComExc);
            // With zero here run() reports the sheet's own text as progress instead of a number.
            out.pedido = 0;
            return refuse(out, row, text);
        }
        bool companyRead = false;
        const int company = row.codRepExc.trimmed().toInt(&companyRead);
        if (!companyRead)
            return refuse(out, row, QStringLiteral("Código da representada inválido na planilha : ") + which());
        if (company != order.codigoFornecedor)
            return refuse(out, row, QStringLiteral("Pedido não pertence a representada da baixa : ") + which());
        // This stands before the reversal branch, so a closed order refuses a reversal as well as
        // a posting.
        if (order.lancado == 2)
            return refuse(out, row, QStringLiteral("Pedido fechado - nao pode mais ser faturado : ") + which());

        // the list shows this row's order alone
        const OrderPostingList::Found found =
            list_.find(row.pedidoExc, out.pedido, OrderPostingList::SearchBy::Order, true, &reads_);
        if (reverse) {
            const QDate invoiced = InvoicePostingFields::dateOf(row.datFatExc);
            if (!invoiced.isValid())
                return refuse(out, row, QStringLiteral("Data de faturamento inválida : ") + which());
            // The row's reading transactions end here, before the reversal starts its own work.
            reads.reset();
            const InvoiceReversal::Outcome r = InvoiceReversal(dm_).reverseOn(out.pedido, invoiced);
            if (!r.ok())
                return refuse(out, row, r.message);
            out.result = RowResult::Reversed;
            return out;
        }

        // the panel's fields, set as they stand: nothing left from an earlier row is posted
        const InvoicePostingFields::Entry e = found.customerRead && found.sellerRead
            ? fields_.enterDeliveredValue(found, &reads_)
            : InvoicePostingFields::Entry{};
        // When the customer or the seller was not read the fields are left alone, and the empty
        // entry ends up here with those the fields turned down.
        if (!e.ok)
            return refuse(out, row, QStringLiteral("Não consigo ler o cliente ou o vendedor do pedido : ") + which());
        const PostingOrder& o = fields_.order();
        InvoicePosting::Request r;
        // An accepted entry has to carry an index of the list, because row() answers null outside
        // it.
        r.listed = *list_.row(e.listIndex);
        r.valEnt = row.valFatExc;
        // "0" stands for the order's whole quantity.
        r.quantidade = row.qtdBaiExc == u"0" ? PostingNumbers::plain(o.qtdTotal) : row.qtdBaiExc;
        r.codTra = e.codTra;
        r.conPag = e.conPag;
        r.comVen = e.comVen;
        // The rate comes from the sheet if it is not zero there, else from the order, else from
        // the company's rules. With an empty cell, an order at 0 and a company at 5, the posting
        // takes 5; with 3 in the sheet it takes 3.
        Money companyRate = o.perComRep.value_or(Money());
        if (companyRate.isZero())
            companyRate = fields_.company().rules.percentualComissao;
        r.comPed = PostingNumbers::plain(companyRate);
        if (!typedRate->isZero())
            r.comPed = PostingNumbers::formatted(*typedRate, PostingNumbers::kPercentPattern);
        // Needs the delivered value and the rate settled above, so it cannot move up.
        r.valCom = fields_.enterCommissionValue(r.valEnt, r.comPed);
        r.valComOri = fields_.valComOri;
        r.nf = r.notFis = fields_.sheetInvoiceNumber(row.notFisExc);
        r.datFat = row.datFatExc;
        r.dataPagCom = row.datPagComFatExc;
        // Holds only while the reads stay open: nothing between the number above and the posting
        // may end them.
        r.nfFreeInCallerReads = true; // just made free above, in the reads still in force
        r.reads = &reads_;
        r.excelRun = true;
        r.pedidoExc = row.pedidoExc;
        r.ordComExc = row.ordComExc;
        // the posting's checks read through the row's transaction and end it before they write
        r.endCallerReads = [&reads] { reads.reset(); };
        out.posting = InvoicePosting(dm_).post(r);
        // Ends the reads if the posting returned before it did so itself; a second reset does
        // nothing.
        reads.reset();
        if (out.posting.status != InvoicePosting::Status::Posted)
            return refuse(out, row,
                          out.posting.message.isEmpty() ? QStringLiteral("Nota não lançada : ") + which() : out.posting.message);
        out.result = RowResult::Posted;
        return out;
    } catch (const DbError& e) {
        // Unwinding has already closed the reads by now. A database error costs this row alone,
        // and the run goes on.
        return refuse(out, row, e.logged());
    }
}

void InvoiceSheetRun::readAhead(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int gridRow)
{
    // close enough ahead that what another workstation changes meanwhile is seen by the rows
    // soon, far enough that the orders cost a statement per chunk and not one per row
    constexpr int kAhead = 100;
    // A run that starts at row 5 reads rows 5 to 104 and sets readUpTo_ to 105; the calls for rows
    // 6 to 104 return here, and row 105 reads the next chunk.
    if (gridRow < readUpTo_)
        return;
    readUpTo_ = std::min(grid.rowCount(), gridRow + kAhead);
    QList<int> orders;
    for (int r = gridRow; r < readUpTo_; ++r) {
        bool ok = false;
        const int pedido = SheetRun::cell(map, grid, Pedido, r).trimmed().toInt(&ok);
        // Rows that name a purchase order instead ("0") are left out; process() finds their order
        // itself.
        if (ok && pedido != 0)
            orders << pedido;
    }
    bestEffort("the orders read ahead of the sheet's rows (each row reads its own and says what fails)", [&] {
        reads_.prefetch(orders);
    });
}

InvoiceSheetRun::Outcome InvoiceSheetRun::run(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const Options& o)
{
    Outcome out;
    // the registries and orders as they stand when this run starts
    reads_.clear();
    readUpTo_ = 0;
    // The failure book may hold lines from before, so only a longer one counts as a failure of
    // this run.
    const qsizetype before = failures_.lines().size();
    bool started = false;
    // Assigns just the base part of the outcome, so the counts made by the row callback during the
    // walk survive.
    static_cast<SheetRun::Walk&>(out) = SheetRun::walk(
        map, grid, o.inicio,
        [&](int r) {
            // an invoice read from a file before the run is not this run's
            if (!started)
                fields_.xml.reset();
            started = true;
            // Has to come before process(), which takes its order from reads_.
            readAhead(map, grid, r);
            const Row row = read(map, grid, r);
            const RowOutcome done = process(row, o.reverse);
            if (done.result == RowResult::Refused)
                ++out.refused;
            else
                ++out.done;
            if (progress)
                progress(r, done.pedido ? QString::number(done.pedido) : row.pedidoExc);
        },
        cancelled);
    if (failures_.lines().size() > before)
        out.failureFile = failures_.showAfterRun();
    return out;
}
