/*
 * Settles an open instalment and records the commission it earns, and reopens a settled one by
 * taking that commission back. DEBCLI lives in one database while CAPPED, COMVEN and RATCOM live
 * in another, so no single transaction covers both sides: each operation commits the DEBCLI side
 * first and, if the other commit then fails, puts the instalment back with a second update.
 * Settling runs in three stages: checks and arithmetic under read transactions, a conditional
 * update that claims the instalment, then the commission rows and order totals. Reopening finds
 * those rows again by order, title and payment date, so both directions must build the title text
 * the same way.
 */
#include "finance/instalment_settlement.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/commission_arithmetic.h"
#include "finance/commission_movement.h"
#include "finance/invoice_posting_fields.h"
#include "finance/posting_numbers.h"
#include "finance/posting_order.h"
#include "finance/posting_reads.h"
#include "finance/seller_rate.h"
#include "orders/calc/order_arith.h"
#include "ui/messages.h"

#include <QSqlQuery>
#include <algorithm>

using CommissionArithmetic::kSplitSellers;
using PostingNumbers::cents;
using PostingNumbers::percentOf;

namespace {

// Both title forms are cut to this width before they are stored or searched for, so a longer title
// still matches its own rows on reopening.
constexpr int kMovementNfWidth = 16; // ComVen.NF

using StoredInstalment = InstalmentSettlement::Stored;

// Gives a default Stored when no row matches, so callers test found before using the other fields.
StoredInstalment readInstalment(const QSqlDatabase& trans, int company, int seq)
{
    QSqlQuery q = Sql::exec(trans,
                            QStringLiteral("select %1 from DEBCLI where REPRESENTADA = :R and SEQ = :S")
                                .arg(InstalmentSettlement::storedColumns()),
                            {{QStringLiteral(":R"), company}, {QStringLiteral(":S"), seq}});
    if (!q.next())
        return {};
    return InstalmentSettlement::storedOf(q);
}

QVariantMap instalmentKey(int company, int seq)
{
    return {{QStringLiteral(":R"), company}, {QStringLiteral(":S"), seq}};
}

// The instalment marked settled (from open) or open (from settled); the rows it touched.
int markInstalment(QSqlDatabase& trans, int company, int seq, int from, int to)
{
    QVariantMap p = instalmentKey(company, seq);
    p.insert(QStringLiteral(":From"), from);
    p.insert(QStringLiteral(":To"), to);
    // The condition on the old SITUACAO makes this a compare-and-set: if another session has
    // already changed the row, 0 rows are touched and the caller learns that its view was stale.
    QSqlQuery q = Sql::exec(trans,
                            QStringLiteral("update DEBCLI set SITUACAO = :To where REPRESENTADA = :R and SEQ = :S and SITUACAO = :From"),
                            p);
    return q.numRowsAffected();
}

// An empty rate means that COMISSAO was NULL, kept apart from a stored 0; settling gives no share
// for either.
struct SplitSeller {
    int seller = 0;
    std::optional<Money> rate;
};

// Reopening uses just the number of rows, to undo the division among sellers; settling gets its
// split through PostingReads instead.
QList<SplitSeller> splitOf(const QSqlDatabase& main, int pedido)
{
    QSqlQuery q = Sql::exec(main, QStringLiteral("select VENDEDOR, COMISSAO from RATCOM where PEDIDO = :P"),
                            {{QStringLiteral(":P"), pedido}});
    QList<SplitSeller> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).isNull() ? std::nullopt : std::optional(Money::fromVariant(q.value(1)))});
    return out;
}

} // namespace

// The order of these columns is a contract with storedOf, which reads them by offset, so a column
// added or moved here must change there too. The alias qualifies each name for use in a join.
QString InstalmentSettlement::storedColumns(const QString& alias)
{
    QStringList columns{QStringLiteral("NRPEDIDO"), QStringLiteral("CODVEN"), QStringLiteral("SITUACAO"),
                        QStringLiteral("DATAVENCIMENTO"), QStringLiteral("TITULO"), QStringLiteral("VALOR"),
                        QStringLiteral("DATAPAGAMENTO"), QStringLiteral("DOCUMENTO"), QStringLiteral("NRDIASATRASO")};
    if (!alias.isEmpty())
        for (QString& c : columns)
            c.prepend(alias + u'.');
    return columns.join(QStringLiteral(", "));
}

// The caller must already have moved the query to a row. A nonzero first lets the columns follow
// others in a wider select: with first = 3, SITUACAO is read at index 5.
InstalmentSettlement::Stored InstalmentSettlement::storedOf(const QSqlQuery& q, int first)
{
    Stored i;
    i.found = true;
    i.nrPedido = q.value(first).toInt();
    i.codVen = q.value(first + 1).toInt();
    i.situacao = q.value(first + 2).toInt();
    i.vencimento = q.value(first + 3).toDate();
    i.titulo = q.value(first + 4).toString();
    // This and the next three values stay as the query returned them, NULL included, because a
    // failed settlement writes them back to DEBCLI unchanged.
    i.valor = q.value(first + 5);
    i.pagamento = q.value(first + 6);
    i.documento = q.value(first + 7);
    i.diasAtraso = q.value(first + 8);
    return i;
}

// The marked form gives up two characters to fit the width: "1234567890123456" becomes
// "12345678901234**", while a short "1234/1" becomes "1234/1**". Reopening searches for both
// forms, since the row does not otherwise tell it which was used.
QString InstalmentSettlement::movementNf(const QString& titulo, bool semInstrucao)
{
    if (!semInstrucao)
        return titulo.left(kMovementNfWidth);
    return titulo.left(kMovementNfWidth - 2) + QStringLiteral("**");
}

// Refusals before the claim leave both databases untouched. The outcome is filled in as the work
// goes on, so a refused result may already carry amounts that were computed before the refusal.
InstalmentSettlement::Outcome InstalmentSettlement::settle(const Input& in)
{
    Outcome out;
    // the checks' reads in one transaction per database, ended before any message or question
    std::optional<ReadGuard> reads;
    // Runs more than once on some paths, for example after the checks and again in a later
    // refusal, so the caller's endCallerReads must tolerate repeated calls.
    const auto endReads = [&reads, &in] {
        reads.reset();
        if (in.endCallerReads)
            in.endCallerReads();
    };
    // Ends the reads before showing the message, so that no transaction of the checks stays open
    // while the user looks at it. For a sheet row no message is shown and the caller gets it in
    // the outcome.
    const auto refuse = [&](Status status, const QString& message, const QString& focus = {}) {
        endReads();
        out.status = status;
        out.message = message;
        out.focus = focus;
        if (!in.sheetRow && !message.isEmpty())
            ShowMessageForm(message);
        return out;
    };

    const QSqlDatabase trans = dm_.db(DbId::Trans);
    const QSqlDatabase main = dm_.db(DbId::Main);
    StoredInstalment inst;
    PostingOrder order;
    PostingCompany company;
    SellerRate::Facts facts;
    QList<SplitSeller> split;
    QDate paid;
    int seller = 0;
    bool runSplit = false;
    Money rate, sellerRate;
    try {
        reads.emplace(QList<QSqlDatabase>{main, trans});
        // A caller that passes the instalment saves this read, but the claim still addresses the
        // row by in.company and in.seq, so both must describe the same instalment.
        inst = in.instalment ? *in.instalment : readInstalment(trans, in.company, in.seq);
        if (!inst.found)
            return refuse(Status::Refused, QStringLiteral("TÍTULO NÃO ENCONTRADO"));
        if (inst.situacao == 1)
            return refuse(Status::Refused, alreadySettledMessage());
        // the date and the amount before anything else: no statement runs on a text that is not one
        paid = InvoicePostingFields::dateOf(in.datPag);
        if (!paid.isValid())
            return refuse(Status::Refused, QStringLiteral("DATA DO PAGAMENTO INVÁLIDA"), QStringLiteral("DatPag"));
        const std::optional<Money> s = PostingNumbers::readField(in.valEnt);
        if (!s)
            return refuse(Status::Refused, QStringLiteral("VALOR ENTREGUE INVÁLIDO"), QStringLiteral("ValEnt"));
        out.s = *s;

        // A PostingReads of its own is built just when the caller lends none; the optional keeps
        // it alive for the rest of the block.
        std::optional<PostingReads> own;
        PostingReads& held = in.reads ? *in.reads : own.emplace(dm_);
        order = held.order(inst.nrPedido);
        if (!order.found)
            return refuse(Status::Refused, QStringLiteral("PEDIDO DO TÍTULO NÃO ENCONTRADO: ") + QString::number(inst.nrPedido));
        if (order.valorPedido.isZero())
            return refuse(Status::Refused,
                          QStringLiteral("PEDIDO %1 SEM VALOR - NÃO HÁ COMO CALCULAR A COMISSÃO").arg(order.pedido));
        company = held.company(order.codigoFornecedor);
        // a typed rate that does not read is refused by its caption, never settled as 0
        const auto typedRate = [](const QString& text) {
            // A blank text counts as a rate of 0, while a text that cannot be read gives an empty
            // optional, which is refused below.
            return text.trimmed().isEmpty() ? std::optional<Money>(Money()) : PostingNumbers::readField(text);
        };
        // A rate passed in orderRate wins over the typed one, and is also written to the order's
        // PERCOMREP later.
        const std::optional<Money> companyRate = in.orderRate ? in.orderRate : typedRate(in.perRepMud);
        const std::optional<Money> typedSellerRate = typedRate(in.perVenMud);
        if (!companyRate || !typedSellerRate) {
            // Within this block company is a flag that hides the PostingCompany above. When both
            // rates are unreadable, the company's is reported first.
            const bool company = !companyRate;
            return refuse(Status::Refused,
                          Money::unreadMessage(company ? QStringLiteral("Perc.Rep.") : QStringLiteral("Perc.vend"),
                                               company ? in.perRepMud : in.perVenMud),
                          company ? QStringLiteral("PerRepMud") : QStringLiteral("PerVenMud"));
        }
        rate = *companyRate;
        sellerRate = cents(*typedSellerRate);
        CommissionArithmetic::OrderValues values = order.values();
        const CommissionArithmetic::ReceivedCommission rc =
            CommissionArithmetic::receivedCommission(out.s, rate, values, company.rules);
        out.base = rc.base;
        out.commission = rc.commission;

        facts = held.rates({order.pedido, inst.codVen, order.codigoFornecedor, order.codigoCliente, order.perComVen});
        seller = facts.seller.found ? inst.codVen : 0;
        for (const CommissionArithmetic::SplitRow& r : held.split(order.pedido))
            split.append({r.seller, r.rate});
        // Any split row replaces the instalment's own seller with the kSplitSellers marker, which
        // selects the split branch both here and when the movements are written.
        if (!split.isEmpty())
            seller = kSplitSellers;
        // Asked for a single known seller whose settlement rate resolves to 0. Yes stops the
        // settlement with nothing written; any other answer goes on with seller 0, for which no
        // movement is inserted. The reads end first because the question waits for the user.
        if (seller != 0 && seller != kSplitSellers && SellerRate::resolve(SellerRate::settlement(), facts).isZero()) {
            endReads();
            seller = 0;
            if (Messages::ask(sellerQuestion(), Messages::Buttons::YesNoCancel) == Messages::Answer::Yes) {
                out.status = Status::Stopped;
                return out;
            }
        }

        // the invoicing share the company paid already
        const Money c = out.commission;
        // Takes off the part of the commission covered by perComFat: with a commission of 100.00
        // and a share of 30, 70.00 is due. The base shrinks by the same percentage, so a base of
        // 2000.00 becomes 1400.00.
        if (const std::optional<Money> f = company.rules.perComFat) {
            out.due = cents(c - percentOf(c, *f));
            out.base = out.base - percentOf(out.base, *f);
        } else {
            out.due = c;
        }
        // A due amount of zero, such as after a share of 100, falls back to the full commission.
        if (out.due.isZero())
            out.due = c;
        // A split normally needs a nonzero commission. With a zero one it still runs if both the
        // instalment's seller and the VENREPCOM row of the split marker have CONCOM equal to 1.
        if (seller == kSplitSellers) {
            runSplit = !c.isZero();
            if (!runSplit && facts.seller.found && facts.sellerConCom == 1) {
                const QVariant concom = Sql::scalar(main,
                                                    QStringLiteral("select CONCOM from VENREPCOM where CODVEN = :V and CODREP = :R"),
                                                    {{QStringLiteral(":V"), kSplitSellers},
                                                     {QStringLiteral(":R"), order.codigoFornecedor}});
                runSplit = !concom.isNull() && concom.toInt() == 1;
            }
        } else {
            // Based on the due amount, not on the full commission: 70.00 due at a seller rate of 5
            // gives 3.50.
            out.sellerCommission = percentOf(out.due, sellerRate);
        }
        // Payment on or before the due date counts as 0 days, and so does a missing due date. Due
        // on the 10th and paid on the 15th gives 5.
        out.daysLate = std::max<qint64>(0, inst.vencimento.isValid() ? inst.vencimento.daysTo(paid) : 0);
    } catch (const OrderArith::Overflow&) {
        return refuse(Status::Refused, OrderArith::Overflow::message(), QStringLiteral("ValEnt"));
    } catch (const DbError& e) {
        return refuse(Status::Failed, e.logged());
    }

    // The amounts below come from reads that are now over, so the row may change before the claim.
    // That is why the update tests SITUACAO again and the order's totals are read afresh before
    // they are changed.
    endReads();
    if (beforeClaim)
        beforeClaim();

    // the claim: only an instalment still open is marked settled
    TxGuard claim(trans);
    try {
        QVariantMap p = instalmentKey(in.company, in.seq);
        p.insert(QStringLiteral(":Pag"), paid);
        p.insert(QStringLiteral(":Doc"), in.documento.left(20));
        p.insert(QStringLiteral(":Val"), out.s.toVariant());
        p.insert(QStringLiteral(":Dias"), out.daysLate);
        QSqlQuery q = Sql::exec(claim.db(),
                                QStringLiteral("update DEBCLI set SITUACAO = 1, DATAPAGAMENTO = :Pag, DOCUMENTO = :Doc, VALOR = :Val, "
                                               "NRDIASATRASO = :Dias where REPRESENTADA = :R and SEQ = :S and SITUACAO = 0"),
                                p);
        // Zero rows means that the instalment stopped being open after the checks, so the
        // commission must not be recorded a second time.
        if (q.numRowsAffected() != 1)
            return refuse(Status::Refused, alreadySettledMessage());
    } catch (const DbError& e) {
        // another workstation's update of the row: settled by it, or an error of its own
        if (bestEffort("whether another workstation settled the instalment meanwhile (the failure is said either way)",
                       [&] { return readInstalment(trans, in.company, in.seq).situacao == 1; })
                .value_or(false))
            return refuse(Status::Refused, alreadySettledMessage());
        return refuse(Status::Failed, e.logged());
    }

    // Set once the DEBCLI side is committed. It keeps a repeated run of the callback from
    // committing the claim again, and tells the error handler whether there is a committed claim
    // to undo.
    bool claimed = false;
    int movements = 0;
    // Looks at the whole document text, although DEBCLI stores just its first 20 characters.
    const bool sem = in.documento.contains(QStringLiteral("S/I"));
    try {
        saveWithNextKey(
            main, QStringLiteral("COMVEN"), QStringLiteral("SEQ"),
            [&](QSqlDatabase& db, int seq) {
                // The callback may run more than once with a new seq, so everything it counts or
                // accumulates has to start afresh inside it.
                movements = 0;
                const QVariantMap pedido{{QStringLiteral(":P"), order.pedido}};
                QSqlQuery now = Sql::exec(db,
                                          QStringLiteral("select SALDOCOMISSAO, COMISSAOPAGAVENDEDOR, VALORCOMISSAO from CAPPED "
                                                         "where PEDIDO = :P"),
                                          pedido);
                if (!now.next())
                    throw DbError(QStringLiteral("PEDIDO DO TÍTULO NÃO ENCONTRADO: ") + QString::number(order.pedido));
                const Money saldoBefore = Money::fromVariant(now.value(0));
                Money paidSoFar = Money::fromVariant(now.value(1));
                const Money valorComissao = Money::fromVariant(now.value(2));
                // the order's columns, each as it ends, written in one update at the end
                QStringList assigned;
                QVariantMap orderValues{{QStringLiteral(":P"), order.pedido}};
                // Collects column assignments for one update. A repeated assignment is listed once
                // while its bound value is replaced, so the last call wins. The text is split on
                // ", ", so separate columns exactly that way.
                const auto setOrder = [&](const QString& assignments, const QVariantMap& values) {
                    for (const QString& a : assignments.split(QStringLiteral(", ")))
                        if (!assigned.contains(a))
                            assigned << a;
                    orderValues.insert(values);
                };
                if (in.orderRate)
                    setOrder(QStringLiteral("PERCOMREP = :R"), {{QStringLiteral(":R"), in.orderRate->toVariant()}});

                // Read once per run and then counted up locally, so that several rows of a split
                // get different ids.
                int id = CommissionMovement::nextId(db);
                const auto movement = [&](int rowSeq, int rowSeller, Money valorEntregue, Money comissaoPedido,
                                          Money comissaoVendedor, const QString& nf) {
                    CommissionMovement m;
                    m.pedido = order.pedido;
                    m.seq = rowSeq;
                    m.dataMovimento = paid;
                    m.codigoCliente = order.codigoCliente;
                    m.codigoVendedor = rowSeller;
                    m.perRep = rate;
                    m.perVen = sellerRate;
                    m.codigoRepresentada = order.codigoFornecedor;
                    m.saldoPedido = saldoBefore + out.due;
                    m.valorEntregue = valorEntregue;
                    m.comissaoPedido = comissaoPedido;
                    m.comissaoVendedor = comissaoVendedor;
                    m.comissaoDigitada = out.commission;
                    m.nf = nf;
                    m.id = id++;
                    m.insert(db);
                    ++movements;
                };

                if (seller != kSplitSellers) {
                    paidSoFar += out.sellerCommission;
                    setOrder(QStringLiteral("COMISSAOPAGAVENDEDOR = :Paga"), {{QStringLiteral(":Paga"), paidSoFar.toVariant()}});
                    // No row is written for seller 0, a zero commission or a seller whose CONCOM
                    // is 1, but the balance below is still reduced.
                    if (seller != 0 && !out.sellerCommission.isZero() && facts.sellerConCom != 1)
                        movement(seq, order.codigoVendedor, out.base, out.due, out.sellerCommission,
                                 movementNf(inst.titulo, sem));
                } else if (runSplit) {
                    // Floored at zero: a stored 100.00 less a commission of 130.00 gives 0, not
                    // -30.00.
                    const Money vc = std::max(Money(), valorComissao - out.commission);
                    Money cv = percentOf(out.commission, sellerRate);
                    // Each split row records an equal part of the due amount, whatever the
                    // seller's own share: 90.00 among three sellers is 30.00 a row. Reopening
                    // relies on this to rebuild the 90.00.
                    const Money perSeller = PostingNumbers::quotientOrZero(out.due, Money::fromInt(split.size()));
                    int rowSeq = seq;
                    for (const SplitSeller& r : split) {
                        const Money share = r.rate && !r.rate->isZero() ? percentOf(out.due, *r.rate) : Money();
                        cv += paidSoFar;
                        // Repeated for each seller, but it ends as one assignment per column. With
                        // 50.00 already paid and shares of 20.00 and 10.00, :Paga is bound to
                        // 70.00 and then to 80.00, and 80.00 is what gets written.
                        setOrder(QStringLiteral("VALORCOMISSAO = :Vc, COMISSAOPAGAVENDEDOR = :Paga, COMISSAOVENDEDOR = :Cv"),
                                 {{QStringLiteral(":Vc"), vc.toVariant()},
                                  {QStringLiteral(":Paga"), (paidSoFar + share).toVariant()},
                                  {QStringLiteral(":Cv"), cv.toVariant()}});
                        paidSoFar += share;
                        if (!share.isZero())
                            movement(rowSeq, r.seller, out.s, perSeller, share, movementNf(inst.titulo, false));
                        // Advances even when a seller has no share, so the numbers can have gaps:
                        // shares of 20.00, 0 and 10.00 starting at 7 use 7 and 9.
                        ++rowSeq;
                    }
                }
                Money saldo = cents(saldoBefore - out.due);
                // A remainder below 1, negative ones included, is cleared: 250.40 less 250.00
                // leaves 0.40, which is stored as 0.
                if (saldo < Money::fromInt(1))
                    saldo = Money();
                setOrder(QStringLiteral("SALDOCOMISSAO = :Saldo"), {{QStringLiteral(":Saldo"), saldo.toVariant()}});
                Sql::exec(db, QStringLiteral("update CAPPED set %1 where PEDIDO = :P").arg(assigned.join(QStringLiteral(", "))),
                          orderValues);
                // the transfer side first: once it is committed, a failed main commit opens it again
                if (!claimed) {
                    // Placed after the order's update so that an error in any earlier statement
                    // leaves the claim uncommitted, with nothing in DEBCLI to undo.
                    claim.commit();
                    claimed = true;
                }
            },
            50, QStringLiteral("PEDIDO = :P"), {{QStringLiteral(":P"), order.pedido}});
    } catch (const DbError& e) {
        QString message = e.logged();
        if (claimed) {
            try {
                QSqlDatabase db = trans;
                TxGuard undo(db);
                QVariantMap p = instalmentKey(in.company, in.seq);
                p.insert(QStringLiteral(":Pag"), inst.pagamento);
                p.insert(QStringLiteral(":Doc"), inst.documento);
                p.insert(QStringLiteral(":Val"), inst.valor);
                p.insert(QStringLiteral(":Dias"), inst.diasAtraso);
                // Restores the values read before the claim, and only while the row is still
                // marked settled, so an instalment reopened meanwhile is not overwritten.
                Sql::exec(undo.db(),
                          QStringLiteral("update DEBCLI set SITUACAO = 0, DATAPAGAMENTO = :Pag, DOCUMENTO = :Doc, VALOR = :Val, "
                                         "NRDIASATRASO = :Dias where REPRESENTADA = :R and SEQ = :S and SITUACAO = 1"),
                          p);
                undo.commit();
            } catch (const DbError& undoError) {
                // Both the commission and the undo have failed, so the message tells the user that
                // the instalment remains settled and has to be reversed by hand.
                message += QStringLiteral("\nO TÍTULO FICOU BAIXADO SEM A COMISSÃO - ESTORNE-O: ") + undoError.logged();
            }
        }
        return refuse(Status::Failed, message);
    }
    out.movements = movements;
    out.status = Status::Settled;
    return out;
}

// Changes just SITUACAO on the instalment; the payment date, document and amount written at
// settlement stay in the row. The paid argument must be the date used then, because the movements
// are looked up by it.
InstalmentSettlement::Reopened InstalmentSettlement::reopen(int company, int seq, const QDate& paid)
{
    Reopened out;
    const QSqlDatabase trans = dm_.db(DbId::Trans);
    const QSqlDatabase main = dm_.db(DbId::Main);
    try {
        const StoredInstalment inst = readInstalment(trans, company, seq);
        if (!inst.found) {
            out.message = QStringLiteral("TÍTULO NÃO ENCONTRADO");
            return out;
        }
        if (inst.situacao != 1) {
            out.status = ReopenStatus::WasOpen;
            return out;
        }
        TxGuard t(trans);
        // The row was read before this transaction began, so the result of the update, not the
        // earlier read, decides whether this call is the one reopening it.
        if (markInstalment(t.db(), company, seq, 1, 0) != 1) {
            out.status = ReopenStatus::WasOpen;
            return out;
        }
        TxGuard m(main);
        const QVariantMap movementKey{{QStringLiteral(":P"), inst.nrPedido},
                                      {QStringLiteral(":Nf"), movementNf(inst.titulo, false)},
                                      {QStringLiteral(":NfSem"), movementNf(inst.titulo, true)},
                                      {QStringLiteral(":D"), paid}};
        QSqlQuery rows = Sql::exec(m.db(),
                                   QStringLiteral("select SEQ, COMISSAOPEDIDO, COMISSAOVENDEDOR from COMVEN where PEDIDO = :P and "
                                                  "(NF = :Nf or NF = :NfSem) and DATAMOVIMENTO = :D order by SEQ"),
                                   movementKey);
        QList<int> seqs;
        Money firstDue, dueSum, sellerSum;
        while (rows.next()) {
            const Money due = Money::fromVariant(rows.value(1));
            if (seqs.isEmpty())
                firstDue = due;
            seqs << rows.value(0).toInt();
            dueSum += due;
            sellerSum += Money::fromVariant(rows.value(2));
        }
        // Without movements there is no commission to take back: the instalment is opened and the
        // order's totals are left alone.
        if (seqs.isEmpty()) {
            t.commit();
            out.status = ReopenStatus::NoMovement;
            return out;
        }
        // a split's rows each record the due commission divided among all its sellers
        const qsizetype sellers = splitOf(m.db(), inst.nrPedido).size();
        // Summing would fall short when a seller had no share and so no row. With 90.00 due among
        // three sellers and two rows of 30.00, the sum is 60.00, while 30.00 times three gives
        // back 90.00. Without a split the rows' own sum is used.
        const Money due = sellers > 0 ? cents(firstDue * sellers) : dueSum;
        for (int s : seqs)
            Sql::exec(m.db(), QStringLiteral("delete from COMVEN where PEDIDO = :P and SEQ = :S"),
                      {{QStringLiteral(":P"), inst.nrPedido}, {QStringLiteral(":S"), s}});
        QSqlQuery now = Sql::exec(m.db(), QStringLiteral("select SALDOCOMISSAO, COMISSAOPAGAVENDEDOR from CAPPED where PEDIDO = :P"),
                                  {{QStringLiteral(":P"), inst.nrPedido}});
        // The due amount returns to the balance, and the sellers' part leaves the paid total,
        // which is held at zero or above: 40.00 paid less 55.00 gives 0. If the order is gone this
        // step is skipped and the reopening still goes through.
        if (now.next())
            Sql::exec(m.db(), QStringLiteral("update CAPPED set SALDOCOMISSAO = :Saldo, COMISSAOPAGAVENDEDOR = :Paga where PEDIDO = :P"),
                      {{QStringLiteral(":Saldo"), (Money::fromVariant(now.value(0)) + due).toVariant()},
                       {QStringLiteral(":Paga"), std::max(Money(), Money::fromVariant(now.value(1)) - sellerSum).toVariant()},
                       {QStringLiteral(":P"), inst.nrPedido}});
        // Committed before the main side, so a failure up to this point reopens nothing; a failure
        // of the second commit is handled by marking the instalment settled again.
        t.commit();
        try {
            m.commit();
        } catch (const DbError& e) {
            out.message = e.logged();
            try {
                QSqlDatabase db = trans;
                TxGuard back(db);
                markInstalment(back.db(), company, seq, 0, 1);
                back.commit();
            } catch (const DbError& backError) {
                out.message += QStringLiteral("\nO TÍTULO FICOU EM ABERTO COM A COMISSÃO: ") + backError.logged();
            }
            return out;
        }
        out.movements = int(seqs.size());
        out.status = ReopenStatus::Reopened;
    } catch (const DbError& e) {
        out.status = ReopenStatus::Failed;
        out.message = e.logged();
    }
    return out;
}
