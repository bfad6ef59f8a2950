#include "finance/debt_sheet_run.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/debt_settlement.h"
#include "finance/invoice_posting_fields.h"
#include "finance/posting_numbers.h"
#include "finance/posting_reads.h"
#include "ui/messages.h"

#include <QSqlQuery>
#include <algorithm>

ExcelColumnMap::Definition DebtSheetRun::mapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("BAIDEBCLIEXC");
    d.db = DbId::Local;
    d.keyColumn = QStringLiteral("CAMPO");
    d.fields = {{CodRep, QStringLiteral("COD.REPRESENTADA")},
                {NotaFiscal, QStringLiteral("NOTA FISCAL")},
                {Parcela, QStringLiteral("NUM.DA PARCELA")},
                {BaseComissao, QStringLiteral("BASE DA COMISSÃO")},
                {DatPagamento, QStringLiteral("DAT.PAGAMENTO COMISSÃO")},
                {PerComissao, QStringLiteral("PERC.COMISSÃO DA REPRESENTADA")}};
    return d;
}

namespace {

// A date cell may come with its time ("12/02/2025 00:00:00"): the day is what counts.
QDate debtPaymentDate(const QString& text)
{
    return InvoicePostingFields::dateOf(text.trimmed().section(u' ', 0, 0));
}

struct SheetInstalment {
    bool found = false;
    int seq = 0, situacao = 0, pedido = 0;
    InstalmentSettlement::Stored stored;
};

} // namespace

DebtSheetRun::RowOutcome DebtSheetRun::process(const QStringList& v, bool reverse)
{
    RowOutcome out;
    // every value starts afresh: nothing is carried over from the row before
    bool ok = false;
    int company = v.value(0).trimmed().toInt(&ok);
    if (!ok)
        company = 0;
    QString nf;
    const qlonglong number = v.value(1).trimmed().toLongLong(&ok);
    if (ok)
        nf = QString::number(number);
    int position = v.value(2).trimmed().toInt(&ok);
    if (!ok)
        position = 0;
    const auto error = [&out](const QString& first, const QString& second) {
        out.result = RowResult::Error;
        out.errorLine = {first, second};
        return out;
    };
    const auto faulty = [&]() { return error(QStringLiteral("A  NOTA: ") + nf, QStringLiteral(" ESTÁ COM ERRO")); };
    try {
        if (company != 0 && !reads_.company(company).found)
            ShowMessageForm(DebtSettlement::unknownMessage());
        // the row's reads in one transaction per database, ended before the row writes
        std::optional<ReadGuard> reads(std::in_place, QList<QSqlDatabase>{dm_.db(DbId::Main), dm_.db(DbId::Trans)});
        // the amounts of a settlement, read before anything of the row is done: an empty cell
        // is no base and no rate of the sheet, one that does not read refuses the row
        std::optional<Money> paid, rate;
        if (!reverse) {
            const auto refused = [&](const QString& field, const QString& text) {
                return error(QStringLiteral("A PARCELA NR.: %1 DA NOTA: %2").arg(position).arg(nf),
                             u' ' + field + QStringLiteral(": ") + text.trimmed());
            };
            paid = PostingNumbers::readCell(v.value(3));
            if (!paid)
                return refused(QStringLiteral("BASE DA COMISSÃO INVÁLIDA"), v.value(3));
            const std::optional<Money> r = PostingNumbers::readCell(v.value(5));
            if (!r)
                return refused(QStringLiteral("PERCENTUAL DE COMISSÃO INVÁLIDO"), v.value(5));
            if (!r->isZero())
                rate = r;
        }

        // the invoice (one row at most: its key is the company and the number) and its
        // instalments, in one read
        QSqlQuery rows = Sql::exec(dm_.db(DbId::Trans),
                                   QStringLiteral("select n.PEDIDO, d.SEQ, %1 from NFPED n left join DEBCLI d on d.REPRESENTADA "
                                                  "= n.REP and d.NF = n.NF where n.REP = :R and n.NF = :Nf order by d.SEQ")
                                       .arg(InstalmentSettlement::storedColumns(QStringLiteral("d"))),
                                   {{QStringLiteral(":R"), company}, {QStringLiteral(":Nf"), nf}});
        if (!rows.next() || rows.value(0).toInt() == 0)
            return error(QStringLiteral(" Não consigo achar este pedidos faturados  para esta NF.: ") + nf, QStringLiteral(" "));

        SheetInstalment inst;
        for (int at = 1; !rows.value(1).isNull(); ++at) {
            if (at == position) {
                inst.stored = InstalmentSettlement::storedOf(rows, 2);
                inst = {true, rows.value(1).toInt(), inst.stored.situacao, inst.stored.nrPedido, inst.stored};
                break;
            }
            if (!rows.next())
                break;
        }
        if (!inst.found)
            return error(QStringLiteral("NÃO ENCONNTRE A PARCELA NR.: %1 DA NOTA: %2").arg(position).arg(nf), QStringLiteral(" "));

        InstalmentSettlement settlement(dm_);
        if (reverse) {
            reads.reset();
            if (inst.situacao != 1) {
                out.result = RowResult::Skipped;
                return out;
            }
            const QDate date = debtPaymentDate(v.value(4));
            if (!date.isValid())
                return faulty();
            const InstalmentSettlement::Reopened r = settlement.reopen(company, inst.seq, date);
            if (r.status == InstalmentSettlement::ReopenStatus::WasOpen) {
                out.result = RowResult::Skipped;
                return out;
            }
            if (r.status != InstalmentSettlement::ReopenStatus::Reopened)
                return faulty();
            out.result = RowResult::Reopened;
            return out;
        }

        if (inst.situacao != 0)
            return error(QStringLiteral("A PARCELA NR.: %1 DA NOTA: %2").arg(position).arg(nf), QStringLiteral(" ESTÁ BAIXADA"));
        // whatever the settlement does to the order, a later row of it reads it afresh
        const struct Written {
            PostingReads& reads;
            int pedido;
            ~Written() { reads.forget(pedido); }
        } written{reads_, inst.pedido};
        PostingOrder order = reads_.order(inst.pedido);
        order.pedido = inst.pedido;
        const DebtSettlement::Panel panel = DebtSettlement::sheetPanel(order);
        InstalmentSettlement::Input in;
        in.company = company;
        in.seq = inst.seq;
        const QDate date = debtPaymentDate(v.value(4));
        in.datPag = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : v.value(4);
        in.valEnt = PostingNumbers::formatted(PostingNumbers::cents(*paid), PostingNumbers::kMoneyPattern);
        in.documento = panel.documento;
        in.perRepMud = rate ? PostingNumbers::formatted(*rate, PostingNumbers::kPercentPattern) : panel.perRepMud;
        in.perVenMud = panel.perVenMud;
        in.orderRate = rate;
        in.sheetRow = true;
        in.reads = &reads_;
        in.instalment = inst.stored;
        // the settlement's checks read through the row's transaction and end it before they write
        in.endCallerReads = [&reads] { reads.reset(); };
        const InstalmentSettlement::Outcome s = settlement.settle(in);
        reads.reset();
        if (s.status == InstalmentSettlement::Status::Stopped) {
            out.result = RowResult::Skipped;
            return out;
        }
        if (!s.ok())
            return faulty();
        out.result = RowResult::Settled;
        return out;
    } catch (const DbError& e) {
        loggedDetail(e.message(), e.detail()); // the row is reported faulty; why goes to the log
        return faulty();
    }
}

void DebtSheetRun::readAhead(const ExcelColumnMap& map, const sheet::SheetGrid& grid, int gridRow)
{
    // as the sheet of invoices: a chunk of rows ahead, the orders of their instalments
    constexpr int kAhead = 100;
    if (gridRow < readUpTo_)
        return;
    readUpTo_ = std::min(grid.rowCount(), gridRow + kAhead);
    QHash<int, QVariantList> numbers; // the invoices named, by company
    for (int r = gridRow; r < readUpTo_; ++r) {
        bool ok = false;
        const int company = SheetRun::cell(map, grid, CodRep, r).trimmed().toInt(&ok);
        const qlonglong nf = SheetRun::cell(map, grid, NotaFiscal, r).trimmed().toLongLong(&ok);
        if (ok && company != 0)
            numbers[company] << QString::number(nf);
    }
    bestEffort("the orders read ahead of the sheet's rows (each row reads its own and says what fails)", [&] {
        QList<int> orders;
        {
            const ReadGuard guard({dm_.db(DbId::Trans)});
            for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
                // each number beside its company, so that the engine looks each up by the
                // company's invoice index instead of reading the company's instalments through
                QVariantMap params{{QStringLiteral(":R"), it.key()}};
                QStringList pairs;
                for (qsizetype i = 0; i < it.value().size(); ++i) {
                    const QString name = QStringLiteral(":K%1").arg(i);
                    pairs << QStringLiteral("(REPRESENTADA = :R and NF = %1)").arg(name);
                    params.insert(name, it.value()[i]);
                }
                QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                                        QStringLiteral("select distinct NRPEDIDO from DEBCLI where %1")
                                            .arg(pairs.join(QStringLiteral(" or "))),
                                        params);
                while (q.next())
                    orders << q.value(0).toInt();
            }
        }
        reads_.prefetch(orders);
    });
}

DebtSheetRun::Outcome DebtSheetRun::run(const ExcelColumnMap& map, const sheet::SheetGrid& grid, const Options& o)
{
    Outcome out;
    // the registries and orders as they stand when this run starts
    reads_.clear();
    readUpTo_ = 0;
    FailureBook errors(errorTitle(), QStringLiteral("DebitosComErro"));
    static_cast<SheetRun::Walk&>(out) = SheetRun::walk(
        map, grid, o.inicio,
        [&](int r) {
            if (!o.reverse) // a reopening reads its instalment's order itself
                readAhead(map, grid, r);
            QStringList values;
            for (int f = CodRep; f <= PerComissao; ++f)
                values << SheetRun::cell(map, grid, f, r);
            const RowOutcome done = process(values, o.reverse);
            if (done.result == RowResult::Error) {
                errors.add(done.errorLine);
                ++out.errors;
            } else if (done.result != RowResult::Skipped) {
                ++out.done;
            }
            if (progress)
                progress(r);
        },
        cancelled);
    if (!errors.isEmpty())
        out.errorFile = errors.showAfterRun();
    return out;
}
