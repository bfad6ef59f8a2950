/*
 * Posts an invoice against an order: the typed request is checked, the questions are asked, the
 * figures are worked out and the rows are written. gather() fills one Plan step by step, and a
 * step that ends the posting returns an outcome that post() hands back before anything is written.
 * The two databases share no transaction, so the transfer half commits first and its rows are
 * deleted again when the main half fails. One function works out the figures both for the
 * questions and on the locked order, so what is written rests on the order as it stands at that
 * moment.
 */
#include "finance/invoice_posting.h"

#include "data/db_error.h"
#include "data/record_in_use.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/commission_movement.h"
#include "finance/invoice_posting_fields.h"
#include "finance/posting_numbers.h"
#include "finance/posting_reads.h"
#include "finance/seller_rate.h"
#include "orders/calc/order_arith.h"
#include "orders/model/sales_document_kind.h"
#include "ui/messages.h"

#include <QSqlQuery>
#include <functional>
#include <optional>

using namespace CommissionArithmetic;
using PostingNumbers::fieldValue;

namespace {

const QString kDuplicate = QStringLiteral("Esta Nota já foi lançada para o pedido: ");

// The invoice number was taken by another workstation between the checks and the write.
struct NumberTaken {
    // The order that already holds the invoice number, shown behind kDuplicate by post().
    int owner = 0;
};

// No value means that the number is free for this company; a number taken at one company does not
// block it at another.
std::optional<int> invoiceOwnerIn(const QSqlDatabase& db, const QString& nf, int company)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select PEDIDO from NFPED where NF = :Nf and REP = :Rep"),
                            {{QStringLiteral(":Nf"), nf}, {QStringLiteral(":Rep"), company}});
    if (q.next())
        return q.value(0).toInt();
    return std::nullopt;
}

int nextId(const QSqlDatabase& db, const QString& table)
{
    // On an empty table the maximum is null, which reads as 0, so the first ID is 1; with 41 as
    // the highest, the next is 42.
    return Sql::scalar(db, QStringLiteral("select max(ID) from %1").arg(table)).toInt() + 1;
}

// Runs `save` again, in a new transaction, when another workstation changed the order's row
// meanwhile; a row still held past the lock wait, or any other failure, goes to the caller.
void onLockConflictAgain(const std::function<void()>& save, int tries = 20)
{
    retryWhileChangedElsewhere(save, tries);
}

// "Cancelar" on any of the posting's questions posts nothing, as does the answer that asks to
// stop, where the question has one.
bool stops(Messages::Answer a, std::optional<Messages::Answer> stopAnswer = std::nullopt)
{
    // Without a stop answer both Yes and No let the posting go on. The seller question passes Yes
    // because it asks whether to abort.
    return a == Messages::Answer::Cancel || (stopAnswer && a == *stopAnswer);
}

QVariantMap params(const QStringList& columns, const QVariantList& values)
{
    // Names and values are paired by position alone. A column added to a list needs its value at
    // the same place in the other; a missing value is bound as an empty QVariant and is not
    // reported here.
    QVariantMap p;
    for (int i = 0; i < columns.size(); ++i)
        p.insert(u':' + columns[i], values.value(i));
    return p;
}

} // namespace

// What gather() decides and both writing halves use. writeMainRows() replaces `order` and the
// figures of workOutFigures() on each try, while the typed values, the sellers, the answers, the
// instalments and the invoice file stay as gathered.
struct InvoicePosting::Plan {
    PostingOrder order;
    PostingCompany company;
    QDate datFat, dataPagCom;
    QString nf;
    int codTra = 0;
    // sellerFraction is a fraction and not a percentage: a typed 2.5 is held as 0.025, and
    // multiplied by 100 again for the movement's perVen.
    Money comPed, comVen, perRep, sellerFraction, typed, valEnt, quantidade, valComOri;
    int sellerForRow = 0;   // Ven when the single-seller movement is judged
    int sellerForSplit = 0; // Ven when the split is judged
    SellerRate::Facts facts;
    QList<SplitRow> ratcom;
    Money comTot, calComPed;
    TypedSplit split;
    std::optional<SellerPart> seller;
    std::optional<SplitPart> shares;
    Money saldoPedido, saldoComissao;
    // 1 keeps the order open with its balance, 2 closes it.
    int lancado = 2;
    std::optional<bool> keepOpen; // the answer to "Há Saldo no Pedido", when it was asked
    bool moveProgrammed = false;
    bool instalmentPanel = false;
    QList<ReceivableInstalments::Instalment> instalments;
    std::shared_ptr<InvoiceFileValues> xml;
};

namespace {

// The figures that follow from the order's stored values: worked out for the questions on the
// order as first read, and again on the row read and locked inside the writing transaction,
// so what another workstation posted meanwhile counts.
void workOutFigures(InvoicePosting::Plan& p, const InvoicePosting::Request& r)
{
    const CompanyRules& rules = p.company.rules;
    p.comTot = commissionTotal(r.listed.listed(), r.comPed, rules);
    p.calComPed = orderCommission(p.order.valorPedido, p.order.values(), r.listed.listed(), rules);
    p.split = typedSplit(p.typed, rules.perComFat, p.facts.seller.found ? p.facts.seller.percent : std::nullopt);
    const Money fraction = deliveredFraction(p.valEnt, p.order.valorPedido, p.order.valorEntregue);
    p.saldoComissao = commissionBalance(rules.pagCom, p.order.saldoComissao, p.typed, p.comTot, fraction).saldoComissao;
    // Emptied first, as `shares` is below, because this function runs several times on the same
    // plan and writeMainRows() takes a set optional as something to write.
    p.seller.reset();
    // Also worked out when sellerForRow is 0: the order's seller columns are then still written,
    // and only the movement is left out.
    if (p.sellerForRow != kSplitSellers)
        p.seller = sellerPart({p.sellerFraction, p.split, p.typed, p.order.comissaoPagaVendedor,
                               SellerRate::releaseFlag(p.facts), p.facts.sellerConCom, rules});
    p.saldoPedido = orderBalance(p.order.valorPedido, p.order.valorEntregue, p.valEnt);
    p.lancado = 2;
    // A run from a sheet cannot be asked, so the size of the balance decides: 150 stays open,
    // exactly 100 is closed. Otherwise the answer decides, and until there is one lancado stays at
    // 2.
    if (balanceCounts(p.saldoPedido)) {
        if (r.excelRun)
            p.lancado = p.saldoPedido > Money::fromInt(100) ? 1 : 2;
        else if (p.keepOpen)
            p.lancado = *p.keepOpen ? 1 : 2;
    }
    // A closed order keeps no commission balance, whatever commissionBalance() gave above. This
    // has to come after lancado is settled.
    if (p.lancado == 2)
        p.saldoComissao = Money();
    p.shares.reset();
    // The split starts from the delivered value with this invoice in it: 600 already delivered and
    // 200 now make it work on the commission of 800.
    if (p.sellerForSplit == kSplitSellers)
        p.shares = splitPart(deliveredCommission(p.order.valorEntregue + p.valEnt, p.order.values(), rules), p.split.later,
                             p.sellerFraction, p.ratcom, rules.pagCom, p.order.comissaoPagaVendedor);
}

} // namespace

namespace {

// One posting in its steps: gather what it reads (the checks and the questions, the reads
// ended before any is shown), work out the figures, write the transfer database's rows and
// then the main database's, each in one transaction; the transfer rows are taken away again
// when the main half fails.
class InvoicePostingRun {
public:
    using Outcome = InvoicePosting::Outcome;
    using Status = InvoicePosting::Status;

    InvoicePostingRun(TDMTab& dm, const InvoicePosting::Request& r)
        : dm_(dm), r_(r), trans_(dm.db(DbId::Trans)), main_(dm.db(DbId::Main))
    {
    }

    // What the transfer half wrote, for the outcome and for taking it away again.
    struct Written {
        int company = 0;
        QList<int> seqs;  // DebCli Seq
        int headerId = 0; // NFBAICAB, 0 when no invoice file was posted
    };

    // The checks, the reads and the questions; an outcome when they end the posting.
    std::optional<Outcome> gather();
    // The invoice, the invoice file's header and items and the customer's instalments (transfer
    // database), in one transaction. Throws NumberTaken, DbError.
    Written writeTransferRows();
    // The order's columns and the commission movements (main database), in one transaction, on
    // the order read again and locked there. Throws DbError.
    void writeMainRows();
    // Takes the transfer half's rows away again. Throws DbError.
    void undoTransferRows(const Written& w);
    Outcome posted(const Written& w);

    Outcome refuse(const QString& message, const QString& focus, bool plainBox = false);
    // A database failure: said (with what else went wrong, where given) and the run ends.
    Outcome failed(const DbError& e, const QString& shown = QString());

private:
    // the steps of gather()
    std::optional<Outcome> checkTyped();
    std::optional<Outcome> readAndCheck();
    std::optional<Outcome> askSellerAndProgramme();
    std::optional<Outcome> workOutValues();
    std::optional<Outcome> planInstalments();
    Outcome stopped();
    void endReads();

    TDMTab& dm_;
    // Held by reference, so the run must not outlive the request given to post().
    const InvoicePosting::Request& r_;
    const QSqlDatabase trans_, main_;
    InvoicePosting::Plan p_;
    Outcome out_;
    // the checks' reads in one transaction per database, ended before any message or question
    std::optional<ReadGuard> reads_;
    int ven_ = 0; // the seller judged: none (0), the order's, or the split (kSplitSellers)
};

void InvoicePostingRun::endReads()
{
    // Both the run's own reads and the caller's are ended, so that no transaction stays open while
    // a window waits for an answer. This can be called more than once in a run, for example at the
    // end of readAndCheck() and again by a later refusal, so endCallerReads has to bear repeated
    // calls.
    reads_.reset();
    if (r_.endCallerReads)
        r_.endCallerReads();
}

InvoicePostingRun::Outcome InvoicePostingRun::refuse(const QString& message, const QString& focus, bool plainBox)
{
    // Comes before the window opens; the caller's reads have to be over by then as well.
    endReads();
    if (plainBox)
        Messages::plain(message);
    else
        ShowMessageForm(message);
    out_.status = Status::Refused;
    out_.message = message;
    out_.focus = focus;
    return out_;
}

InvoicePostingRun::Outcome InvoicePostingRun::failed(const DbError& e, const QString& shown)
{
    endReads();
    // The outcome keeps this failure's own text. `shown` changes only what the window says, as
    // when post() adds the failure of the undo to it.
    out_.message = e.logged();
    ShowMessageForm(shown.isEmpty() ? out_.message : shown);
    out_.status = Status::Failed;
    return out_;
}

InvoicePostingRun::Outcome InvoicePostingRun::stopped()
{
    // Needs no endReads(): the questions that lead here come after readAndCheck() has ended the
    // reads.
    out_.status = Status::Stopped;
    return out_;
}

std::optional<InvoicePostingRun::Outcome> InvoicePostingRun::gather()
{
    // The typed texts are checked first because they need no database, so a bad date is refused
    // before any read is opened.
    if (std::optional<Outcome> o = checkTyped())
        return o;
    try {
        // The order is fixed. Each step works on what the earlier ones left in p_ and ven_: the
        // rate needs the facts read, the figures need the rate, and the instalments need the
        // delivered value.
        for (auto step : {&InvoicePostingRun::readAndCheck, &InvoicePostingRun::askSellerAndProgramme,
                          &InvoicePostingRun::workOutValues, &InvoicePostingRun::planInstalments})
            if (std::optional<Outcome> o = (this->*step)())
                return o;
    } catch (const OrderArith::Overflow&) {
        // An overflow in any of the four steps is reported against the delivered value, and
        // nothing has been written at that point.
        return refuse(OrderArith::Overflow::message(), QStringLiteral("ValEnt"));
    } catch (const DbError& e) {
        return failed(e);
    }
    return std::nullopt;
}

std::optional<InvoicePostingRun::Outcome> InvoicePostingRun::checkTyped()
{
    p_.datFat = InvoicePostingFields::dateOf(r_.datFat);
    p_.dataPagCom = InvoicePostingFields::dateOf(r_.dataPagCom);
    if (!p_.datFat.isValid())
        return refuse(QStringLiteral("DATA INVÁLIDA FATURAMENTO!!!"), QStringLiteral("NotFis"));
    if (!p_.dataPagCom.isValid())
        return refuse(QStringLiteral("DATA INVÁLIDA PAGAMENTO COMISSÃO"), QStringLiteral("DataPagCom"));
    if (r_.nf.trimmed().isEmpty())
        return refuse(QStringLiteral("NOTA INVÁLIDA !!!"), QStringLiteral("NotFis"));
    // a typed figure that does not read is refused by its caption, never posted as 0
    const struct {
        const QString& text;
        const char* caption;
        const char* field;
    } figures[] = {{r_.valEnt, "Valor Entregue", "ValEnt"},
                   {r_.comPed, "Comissão do pedido", "ComPed"},
                   {r_.comVen, "Comissão do vendedor", "ComVen"},
                   {r_.quantidade, "Quantidade faturada", "QuantidadeFaturada"},
                   {r_.valCom, "Valor da comissão", "ValCom"}};
    // A blank field passes; only text that is there and cannot be read as a number is refused.
    for (const auto& f : figures)
        if (!f.text.trimmed().isEmpty() && !PostingNumbers::readField(f.text))
            return refuse(Money::unreadMessage(QString::fromUtf8(f.caption), f.text), QString::fromLatin1(f.field));
    return std::nullopt;
}

// The order, its company, the invoice numbers and the seller's rates, read in the checks' reads.
std::optional<InvoicePostingRun::Outcome> InvoicePostingRun::readAndCheck()
{
    reads_.emplace(QList<QSqlDatabase>{main_, trans_});
    p_.order = r_.reads ? r_.reads->order(r_.listed.pedido) : PostingOrder::read(dm_, r_.listed.pedido);
    if (!p_.order.found)
        return refuse(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"), QStringLiteral("NumPed"));
    p_.company = r_.reads ? r_.reads->company(p_.order.codigoFornecedor) : PostingCompany::read(dm_, p_.order.codigoFornecedor);
    const int company = p_.order.codigoFornecedor;
    // an invoice number is posted once per company, whichever order it was posted for
    if (const std::optional<int> owner =
            r_.nfFreeInCallerReads ? std::nullopt : invoiceOwnerIn(trans_, r_.nf.trimmed(), company)) {
        // A sheet's run names the order by the sheet's own numbers and gets the text back without
        // a window, so it ends the reads itself instead of going through refuse().
        const QString text = r_.excelRun ? kDuplicate + r_.pedidoExc + QStringLiteral(" ord.comp.: ") + r_.ordComExc
                                         : kDuplicate + QString::number(*owner);
        if (r_.excelRun) {
            endReads();
            out_.status = Status::Refused;
            out_.message = text;
            return out_;
        }
        return refuse(text, QStringLiteral("NotFis"), true);
    }
    p_.nf = r_.notFis.trimmed();
    if (p_.nf.isEmpty())
        return refuse(QStringLiteral("Nota Fiscal inválida "), QStringLiteral("NotFis"));
    if (p_.nf.size() > 16)
        return refuse(QStringLiteral("Nota Fiscal inválida - no máximo 16 caracteres"), QStringLiteral("NotFis"));
    // `nf` is the text looked up first, `notFis` the one that is stored. When they differ after
    // trimming, the stored one needs a lookup of its own, which nfFreeInCallerReads does not
    // spare.
    if (p_.nf != r_.nf.trimmed())
        if (const std::optional<int> owner = invoiceOwnerIn(trans_, p_.nf, company))
            return refuse(kDuplicate + QString::number(*owner), QStringLiteral("NotFis"));

    p_.comPed = fieldValue(r_.comPed, QStringLiteral("Comissão do pedido"));
    p_.comVen = fieldValue(r_.comVen, QStringLiteral("Comissão do vendedor"));
    p_.perRep = p_.comPed;
    // A typed 5 gives 0.05. A blank or zero rate leaves zero, which makes askSellerAndProgramme()
    // look for a rate.
    p_.sellerFraction = p_.comVen.isZero() ? Money() : PostingNumbers::quotientOrZero(p_.comVen, Money::fromInt(100));

    // Instalments are planned only for companies with pagCom 1, so only these are refused for a
    // payment condition that starts with a dot.
    if (p_.company.rules.pagCom == 1 && r_.conPag.startsWith(u'.'))
        return refuse(QStringLiteral("Foi pedido para faturar mas não existe nenhum prazo para pagamentos"), QStringLiteral("ConPag"));

    // the seller: none, one, or the split among the sellers of RATCOM
    const SellerRate::Keys keys{p_.order.pedido, p_.order.codigoVendedor, company, p_.order.codigoCliente, p_.order.perComVen};
    std::optional<PostingReads> own;
    // Uses the caller's reads when there are some, and builds its own only otherwise. `own` is
    // declared outside the expression so that the reference stays valid to the end of the step.
    PostingReads& held = r_.reads ? *r_.reads : own.emplace(dm_);
    p_.facts = held.rates(keys);
    ven_ = p_.facts.seller.found ? p_.order.codigoVendedor : 0;
    p_.ratcom = held.split(p_.order.pedido);
    // The last read of the checks is done. The following steps may ask questions, so no read may
    // be in force from here on.
    endReads();
    // A split recorded for the order wins over the order's single seller, and applies even when
    // that seller was not found.
    if (!p_.ratcom.isEmpty())
        ven_ = kSplitSellers;
    return std::nullopt;
}

// The seller's rate when none was typed (asking whether to stop when there is none) and the
// programmed date moved to the invoicing date.
std::optional<InvoicePostingRun::Outcome> InvoicePostingRun::askSellerAndProgramme()
{
    // Neither a typed rate nor a split is touched here: the lookup is for a single seller without
    // a rate. A resolved 4 becomes the fraction 0.04.
    if (ven_ != 0 && ven_ != kSplitSellers && p_.comVen.isZero()) {
        const Money percent = SellerRate::resolve(SellerRate::posting(), p_.facts);
        p_.sellerFraction = PostingNumbers::quotientOrZero(percent, Money::fromInt(100));
        if (percent.isZero()) {
            // With no rate to be found the posting can still go on, but no single seller is judged
            // any more, so no movement is written for one.
            ven_ = 0;
            if (!r_.excelRun
                && stops(Messages::ask(QStringLiteral("Não há comissão estabelecida para o vendedor  - aborta operçãoo?"),
                                       Messages::Buttons::YesNoCancel),
                         Messages::Answer::Yes))
                return stopped();
        }
    }
    bool ok = false;
    p_.codTra = r_.codTra.trimmed().toInt(&ok);
    // A carrier code that is blank or not a number is stored as 0.
    if (!ok)
        p_.codTra = 0;
    // Asked only when the programmed date lies after the invoicing date: programmed for the 20th
    // and invoiced on the 10th asks, invoiced on the 20th does not. Yes moves the date, No leaves
    // it, Cancel posts nothing.
    if (!r_.excelRun && p_.order.programado == 1 && p_.order.dataProgramacao.isValid() && p_.order.dataProgramacao > p_.datFat) {
        const Messages::Answer a = Messages::ask(QStringLiteral("Este pedido é um programado - A Data de Programação será "
                                                                "alterada para a Data de Faturamento - CONFIRMA?"),
                                                 Messages::Buttons::YesNoCancel);
        if (stops(a))
            return stopped();
        p_.moveProgrammed = a == Messages::Answer::Yes;
    }
    return std::nullopt;
}

// The typed values and the figures that follow, asking whether an order with a balance stays open.
std::optional<InvoicePostingRun::Outcome> InvoicePostingRun::workOutValues()
{
    p_.typed = fieldValue(r_.valCom, QStringLiteral("Valor da comissão"));
    p_.valEnt = fieldValue(r_.valEnt, QStringLiteral("Valor Entregue"));
    p_.quantidade = fieldValue(r_.quantidade, QStringLiteral("Quantidade faturada"));
    p_.valComOri = r_.valComOri;
    // Taken before the rule below can clear ven_, so that rule touches the split and not the
    // single seller's movement.
    p_.sellerForRow = ven_;
    const bool companyRowReleases = p_.facts.companySeller.found && p_.facts.companySeller.concom.value_or(0) == 1;
    // Without a typed commission the split counts only when the seller's concom and the company
    // row's are both 1; a missing value counts as not releasing. With a split, nothing typed and a
    // seller's concom of 2, sellerForRow is the split and sellerForSplit is 0, so neither `seller`
    // nor `shares` is worked out and the order's paid commission stays as stored.
    if (p_.typed.isZero() && (p_.facts.sellerConCom != 1 || !companyRowReleases))
        ven_ = 0;
    p_.sellerForSplit = ven_;
    workOutFigures(p_, r_);
    // The first pass ran without an answer and so treated the order as closed, with the commission
    // balance at zero. The second pass after the answer is what brings that balance back when the
    // order stays open.
    if (balanceCounts(p_.saldoPedido) && !r_.excelRun) {
        const Messages::Answer a =
            Messages::ask(QStringLiteral("Há Saldo no Pedido - Deseja Manter em Aberto? "), Messages::Buttons::YesNoCancel);
        if (stops(a))
            return stopped();
        p_.keepOpen = a == Messages::Answer::Yes;
        workOutFigures(p_, r_);
    }
    return std::nullopt;
}

// The customer's instalments when the company follows its payments.
std::optional<InvoicePostingRun::Outcome> InvoicePostingRun::planInstalments()
{
    const CompanyRules& rules = p_.company.rules;
    // An order without a payment condition is judged as condition "0".
    QString condition = p_.order.hasCondition ? p_.order.condicaoPagamento : QStringLiteral("0");
    p_.instalmentPanel = rules.pagCom == 1 && !ReceivableInstalments::isCash(condition);
    if (p_.instalmentPanel) {
        p_.instalments = ReceivableInstalments::plan({p_.valEnt, p_.order.valorPd, rules.perComFat, p_.order.perAju, condition,
                                                      p_.datFat, p_.nf});
        // The last check before writing starts: one instalment without a valid due date refuses
        // the whole posting, so no such row can be stored.
        for (const auto& i : p_.instalments)
            if (!i.due.isValid())
                return refuse(QStringLiteral("CONDIÇÃO DE PAGAMENTO INVÁLIDA: ") + condition, QStringLiteral("ConPag"));
    }
    // An invoice file that was posted before is passed over. The invoice itself is still posted,
    // but without header and item rows and without moving the file.
    p_.xml = r_.xml && !r_.xml->posted ? r_.xml : nullptr;
    return std::nullopt;
}

InvoicePostingRun::Written InvoicePostingRun::writeTransferRows()
{
    Written w;
    w.company = p_.order.codigoFornecedor;
    const int company = w.company;
    const InvoicePosting::Plan& p = p_;
    // The last arguments count SEQ per company. The body receives the next one as firstSeq and
    // numbers the instalments from there.
    saveWithNextKey(
        trans_, QStringLiteral("DEBCLI"), QStringLiteral("SEQ"),
        [&](QSqlDatabase& db, int firstSeq) {
            // Cleared on each run of the body, so that `w` names just the rows of the try that was
            // committed; undoTransferRows() deletes by these keys.
            w.seqs.clear();
            w.headerId = 0;
            // Looked up again inside the writing transaction, because the questions may have been
            // open for minutes since the first lookup. NumberTaken is not a DbError, so post() can
            // answer with a refusal and a field to go back to instead of a failure.
            if (const std::optional<int> owner = invoiceOwnerIn(db, p.nf, company))
                throw NumberTaken{*owner};
            const QStringList nfCols{QStringLiteral("REP"),  QStringLiteral("NF"), QStringLiteral("PEDIDO"),
                                     QStringLiteral("VALOR"), QStringLiteral("DATAPEDIDO"),
                                     QStringLiteral("COMISSAODIGITADA"), QStringLiteral("DATAFATURAMENTO"),
                                     QStringLiteral("CODCLI"), QStringLiteral("QTDFAT"), QStringLiteral("CODTRA")};
            Sql::exec(db, Sql::insertSql(QStringLiteral("NFPED"), nfCols),
                      params(nfCols, {company, p.nf, p.order.pedido, p.valEnt.toVariant(), p.order.dataPedido,
                                      p.typed.toVariant(), p.datFat, p.order.codigoCliente, p.quantidade.toVariant(),
                                      p.codTra}));
            if (p.xml) {
                w.headerId = nextId(db, QStringLiteral("NFBAICAB"));
                const QStringList cabCols{QStringLiteral("ID"), QStringLiteral("NF"), QStringLiteral("PEDIDO"),
                                          QStringLiteral("DATEMI"), QStringLiteral("VALORPEDIDO"), QStringLiteral("QTDTOTAL")};
                Sql::exec(db, Sql::insertSql(QStringLiteral("NFBAICAB"), cabCols),
                          params(cabCols, {w.headerId, p.nf, p.order.pedido, p.xml->emission,
                                           p.order.valorPedido.toVariant(), p.order.qtdTotal.toVariant()}));
                const QStringList corCols{QStringLiteral("ID"),        QStringLiteral("IDCAB"),
                                          QStringLiteral("CODPRO"),    QStringLiteral("DESPRO"),
                                          QStringLiteral("VALORUNITARIO"), QStringLiteral("QUANTIDADE"),
                                          QStringLiteral("PERICMS"),   QStringLiteral("PERIPI"),
                                          QStringLiteral("PERST"),     QStringLiteral("VALORICMS"),
                                          QStringLiteral("VALORIPI"),  QStringLiteral("VALORST"),
                                          QStringLiteral("VALORDESCONTO")};
                const QString corSql = Sql::insertSql(QStringLiteral("NFBAICOR"), corCols);
                // The highest ID is read once and counted on for each item: after 40 the items get
                // 41, 42 and 43. Product code and description are cut to 20 and 200 characters on
                // the way in.
                int id = nextId(db, QStringLiteral("NFBAICOR"));
                for (const nfe::Line& l : p.xml->invoice.lines)
                    Sql::exec(db, corSql,
                              params(corCols, {id++, w.headerId, l.cProd.left(20), l.xProd.left(200), l.vUnCom.toVariant(),
                                               l.qCom.toVariant(), l.pICMS.toVariant(), l.pIPI.toVariant(),
                                               l.pICMSST.toVariant(), l.vICMS.toVariant(), l.vIPI.toVariant(),
                                               l.vICMSST.toVariant(), l.vDesc.toVariant()}));
            }
            if (!p.instalments.isEmpty())
                w.seqs = ReceivableInstalments::write(db, {company, p.order.pedido, p.order.codigoCliente,
                                                           p.order.codigoVendedor},
                                                      firstSeq, p.nf, p.instalments);
        },
        50, QStringLiteral("REPRESENTADA = :R"), {{QStringLiteral(":R"), company}});
    return w;
}

void InvoicePostingRun::writeMainRows()
{
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    // Copied because the read below replaces p.order, and the message for an order that is gone
    // still needs the number.
    const int pedido = p_.order.pedido;
    // The plan is changed in place, so the figures of the try that commits are the ones posted()
    // reports.
    InvoicePosting::Plan& p = p_;
    const InvoicePosting::Request& r = r_;
    onLockConflictAgain([&] {
    saveWithNextKey(
        main_, QStringLiteral("COMVEN"), QStringLiteral("SEQ"),
        [&](QSqlDatabase& db, int seq) {
            // the order as it stands now, held until this transaction ends
            p.order = PostingOrder::read(db, pedido, PostingOrder::Lock::Held);
            // Thrown as a DbError so that post() takes the transfer half away again.
            if (!p.order.found)
                throw DbError(QStringLiteral("O PEDIDO %1 NÃO EXISTE MAIS - NADA FOI GRAVADO").arg(pedido));
            try {
                // Works on the row just locked. If 300 was delivered when the questions were asked
                // and another workstation has since raised it to 500, an invoice of 200 stores 700
                // and not 500.
                workOutFigures(p, r);
            } catch (const OrderArith::Overflow&) {
                // Turned into a DbError because post() catches nothing else around this half; the
                // undo of the transfer rows hangs on that catch.
                throw DbError(OrderArith::Overflow::message());
            }
            const Money paidBefore = p.order.comissaoPagaVendedor.value_or(Money());
            Money paid = paidBefore;
            std::optional<Money> sellerTotal;
            if (p.seller) {
                paid = p.seller->calCom2;
                sellerTotal = p.seller->comissaoVendedor;
            }
            // `seller` and `shares` cannot both be set: shares need the split in sellerForSplit,
            // sellerForRow then holds it too, and that rules out the single seller. The paid
            // commission comes from the last share, and stays as stored when there are no shares.
            if (p.shares) {
                if (!p.shares->shares.isEmpty())
                    paid = p.shares->shares.last().comissaoPagaVendedor;
                sellerTotal = p.shares->comissaoVendedor;
            }
            QString set = QStringLiteral("PERCOMREP = :PerComRep, PERCOMVEN = :PerComVen, LANCADO = :Lancado, "
                                         "SALDOCOMISSAO = :SaldoComissao, VALORCOMISSAO = :ValorComissao, "
                                         "VALORENTREGUE = :ValorEntregue, SALDOPEDIDO = :SaldoPedido, "
                                         "COMISSAOPAGAVENDEDOR = :Paga");
            // PERCOMVEN takes the typed rate, so one that was looked up appears only in the
            // movements' perVen. When no seller figure was worked out, COMISSAOPAGAVENDEDOR is
            // written back as it was, and a null stays null instead of becoming 0.
            QVariantMap up{{QStringLiteral(":PerComRep"), p.comPed.toVariant()},
                           {QStringLiteral(":PerComVen"), p.comVen.toVariant()},
                           {QStringLiteral(":Lancado"), p.lancado},
                           {QStringLiteral(":SaldoComissao"), p.saldoComissao.toVariant()},
                           {QStringLiteral(":ValorComissao"), p.calComPed.toVariant()},
                           {QStringLiteral(":ValorEntregue"), (p.order.valorEntregue + p.valEnt).toVariant()},
                           {QStringLiteral(":SaldoPedido"), p.saldoPedido.toVariant()},
                           {QStringLiteral(":Paga"), p.seller || p.shares ? paid.toVariant()
                                                                          : (p.order.comissaoPagaVendedor
                                                                                 ? paidBefore.toVariant()
                                                                                 : QVariant(QMetaType::fromType<double>()))},
                           {QStringLiteral(":Pedido"), p.order.pedido}};
            // Without a seller total the column is left out of the update and keeps its stored
            // value. The text in `set` and the bindings in `up` have to grow together.
            if (sellerTotal) {
                set += QStringLiteral(", COMISSAOVENDEDOR = :ComVen");
                up.insert(QStringLiteral(":ComVen"), sellerTotal->toVariant());
            }
            if (p.moveProgrammed) {
                set += QStringLiteral(", DATAPROGRAMACAO = :DatPro");
                up.insert(QStringLiteral(":DatPro"), p.datFat);
            }
            Sql::exec(db, QStringLiteral("update %1 set %2 where %3 = :Pedido").arg(kind.headerTable, set, kind.numberColumn),
                      up);
            // Asked for once and counted on by each movement, whereas SEQ comes from the enclosing
            // call and is counted within the order.
            int id = CommissionMovement::nextId(db);
            const auto movement = [&](int rowSeq, int seller, Money aReceber, Money sellerCommission) {
                CommissionMovement m;
                m.pedido = p.order.pedido;
                m.seq = rowSeq;
                m.dataMovimento = p.dataPagCom;
                m.codigoCliente = p.order.codigoCliente;
                m.codigoVendedor = seller;
                m.perRep = p.perRep;
                m.perVen = p.sellerFraction * 100;
                m.codigoRepresentada = p.order.codigoFornecedor;
                m.saldoPedido = p.saldoPedido;
                m.valorEntregue = p.valEnt;
                m.comissaoAReceber = aReceber;
                m.comissaoPedido = p.valComOri;
                m.comissaoVendedor = sellerCommission;
                m.comissaoDigitada = p.typed;
                m.nf = p.nf;
                m.id = id++;
                m.insert(db);
            };
            // A zero commission writes no movement, although the order's seller columns were
            // already updated above.
            if (p.seller && p.sellerForRow != 0 && p.sellerForRow != kSplitSellers && !p.seller->sellerCommission.isZero())
                movement(seq, p.order.codigoVendedor, p.seller->onInvoicing, p.seller->sellerCommission);
            if (p.shares) {
                int rowSeq = seq;
                for (const SplitShare& s : p.shares->shares) {
                    if (!s.share.isZero())
                        movement(rowSeq, s.seller, p.split.onInvoicing, s.share);
                    // Counted for a share of zero as well, so the SEQ follows the seller's place
                    // in the split: starting at 5, shares of 30, 0 and 20 are written as 5 and 7.
                    ++rowSeq;
                }
            }
        },
        50, QStringLiteral("PEDIDO = :P"), {{QStringLiteral(":P"), pedido}});
    });
}

void InvoicePostingRun::undoTransferRows(const Written& w)
{
    TxGuard undo(trans_);
    // Deleted by company and number, the pair the duplicate check looks for, so the invoice can be
    // posted again afterwards.
    Sql::exec(undo.db(), QStringLiteral("delete from NFPED where REP = :Rep and NF = :Nf"),
              {{QStringLiteral(":Rep"), w.company}, {QStringLiteral(":Nf"), p_.nf}});
    // 0 means that no invoice file was stored, so there is no header or item to delete.
    if (w.headerId != 0) {
        Sql::exec(undo.db(), QStringLiteral("delete from NFBAICOR where IDCAB = :Id"), {{QStringLiteral(":Id"), w.headerId}});
        Sql::exec(undo.db(), QStringLiteral("delete from NFBAICAB where ID = :Id"), {{QStringLiteral(":Id"), w.headerId}});
    }
    // Only the SEQs written by this run go; the company's other instalments are untouched.
    ReceivableInstalments::removeRows(undo.db(), w.company, w.seqs);
    undo.commit();
}

// Called once both halves are committed. The figures come from the plan as the locked read left
// them, so they can differ from those the questions were based on.
InvoicePostingRun::Outcome InvoicePostingRun::posted(const Written& w)
{
    out_.status = Status::Posted;
    out_.pedido = p_.order.pedido;
    out_.lancado = p_.lancado;
    out_.saldoPedido = p_.saldoPedido;
    out_.saldoComissao = p_.saldoComissao;
    out_.valorComissao = p_.calComPed;
    out_.valorEntregue = p_.order.valorEntregue + p_.valEnt;
    out_.nf = p_.nf;
    out_.company = w.company;
    out_.instalmentPanel = p_.instalmentPanel;
    out_.instalments = w.seqs;
    // The object is shared with the caller, so the mark also holds for a later request with the
    // same file, which planInstalments() then passes over. It is set before the move, and a failed
    // move is only reported in xmlMoved.
    if (p_.xml) {
        // this invoice is done with: XML mode ends here, whether the file could move or not
        p_.xml->posted = true;
        out_.xmlMoved = InvoiceFileReading::moveToDoneFolder(p_.xml->path);
    }
    return out_;
}

} // namespace

InvoicePosting::Outcome InvoicePosting::post(const Request& r)
{
    InvoicePostingRun run(dm_, r);
    // Whatever gather() returns here, refused, stopped or failed, ends the posting with both
    // databases unchanged.
    if (std::optional<Outcome> ended = run.gather())
        return *ended;
    InvoicePostingRun::Written written;
    try {
        written = run.writeTransferRows();
    } catch (const NumberTaken& taken) {
        return run.refuse(kDuplicate + QString::number(taken.owner), QStringLiteral("NotFis"));
    } catch (const DbError& e) {
        return run.failed(e);
    }
    try {
        run.writeMainRows();
    } catch (const DbError& e) {
        // The transfer rows are already committed and no rollback reaches them, so they have to be
        // deleted in a transaction of their own.
        try {
            run.undoTransferRows(written);
        } catch (const DbError& undoError) {
            // Both texts are shown because the transfer rows may still be there: the first says
            // why the posting failed, the second why its rows could not be taken away.
            return run.failed(e, e.logged() + u'\n' + undoError.logged());
        }
        return run.failed(e);
    }
    return run.posted(written);
}
