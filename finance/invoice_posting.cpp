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

using namespace CommissionArithmetic;
using PostingNumbers::fieldValue;

namespace {

const QString kDuplicate = QStringLiteral("Esta Nota já foi lançada para o pedido: ");

// The invoice number was taken by another workstation between the checks and the write.
struct NumberTaken {
    int owner = 0;
};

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
    return a == Messages::Answer::Cancel || (stopAnswer && a == *stopAnswer);
}

QVariantMap params(const QStringList& columns, const QVariantList& values)
{
    QVariantMap p;
    for (int i = 0; i < columns.size(); ++i)
        p.insert(u':' + columns[i], values.value(i));
    return p;
}

} // namespace

struct InvoicePosting::Plan {
    PostingOrder order;
    PostingCompany company;
    QDate datFat, dataPagCom;
    QString nf;
    int codTra = 0;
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
    p.seller.reset();
    if (p.sellerForRow != kSplitSellers)
        p.seller = sellerPart({p.sellerFraction, p.split, p.typed, p.order.comissaoPagaVendedor,
                               SellerRate::releaseFlag(p.facts), p.facts.sellerConCom, rules});
    p.saldoPedido = orderBalance(p.order.valorPedido, p.order.valorEntregue, p.valEnt);
    p.lancado = 2;
    if (balanceCounts(p.saldoPedido)) {
        if (r.excelRun)
            p.lancado = p.saldoPedido > Money::fromInt(100) ? 1 : 2;
        else if (p.keepOpen)
            p.lancado = *p.keepOpen ? 1 : 2;
    }
    if (p.lancado == 2)
        p.saldoComissao = Money();
    p.shares.reset();
    if (p.sellerForSplit == kSplitSellers)
        p.shares = splitPart(deliveredCommission(p.order.valorEntregue + p.valEnt, p.order.values(), rules), p.split.later,
                             p.sellerFraction, p.ratcom, rules.pagCom, p.order.comissaoPagaVendedor);
}

} // namespace

InvoicePosting::Outcome InvoicePosting::post(const Request& r)
{
    Outcome out;
    // the checks' reads in one transaction per database, ended before any message or question
    std::optional<ReadGuard> reads;
    const auto endReads = [&reads, &r] {
        reads.reset();
        if (r.endCallerReads)
            r.endCallerReads();
    };
    const auto refuse = [&out, &endReads](const QString& message, const QString& focus, bool plainBox = false) {
        endReads();
        if (plainBox)
            Messages::plain(message);
        else
            ShowMessageForm(message);
        out.status = Status::Refused;
        out.message = message;
        out.focus = focus;
        return out;
    };
    // A database failure: said (with what else went wrong, where given) and the run ends.
    const auto failed = [&out, &endReads](const DbError& e, const QString& shown = QString()) {
        endReads();
        out.message = e.logged();
        ShowMessageForm(shown.isEmpty() ? out.message : shown);
        out.status = Status::Failed;
        return out;
    };
    Plan p;
    p.datFat = InvoicePostingFields::dateOf(r.datFat);
    p.dataPagCom = InvoicePostingFields::dateOf(r.dataPagCom);
    if (!p.datFat.isValid())
        return refuse(QStringLiteral("DATA INVÁLIDA FATURAMENTO!!!"), QStringLiteral("NotFis"));
    if (!p.dataPagCom.isValid())
        return refuse(QStringLiteral("DATA INVÁLIDA PAGAMENTO COMISSÃO"), QStringLiteral("DataPagCom"));
    if (r.nf.trimmed().isEmpty())
        return refuse(QStringLiteral("NOTA INVÁLIDA !!!"), QStringLiteral("NotFis"));

    const QSqlDatabase trans = dm_.db(DbId::Trans);
    const QSqlDatabase main = dm_.db(DbId::Main);
    try {
        reads.emplace(QList<QSqlDatabase>{main, trans});
        p.order = r.reads ? r.reads->order(r.listed.pedido) : PostingOrder::read(dm_, r.listed.pedido);
        if (!p.order.found)
            return refuse(QStringLiteral("PEDIDO NÃO SELECIONADO!!!"), QStringLiteral("NumPed"));
        p.company = r.reads ? r.reads->company(p.order.codigoFornecedor) : PostingCompany::read(dm_, p.order.codigoFornecedor);
        const int company = p.order.codigoFornecedor;
        // an invoice number is posted once per company, whichever order it was posted for
        if (const std::optional<int> owner =
                r.nfFreeInCallerReads ? std::nullopt : invoiceOwnerIn(trans, r.nf.trimmed(), company)) {
            const QString text = r.excelRun ? kDuplicate + r.pedidoExc + QStringLiteral(" ord.comp.: ") + r.ordComExc
                                            : kDuplicate + QString::number(*owner);
            if (r.excelRun) {
                endReads();
                out.status = Status::Refused;
                out.message = text;
                return out;
            }
            return refuse(text, QStringLiteral("NotFis"), true);
        }
        p.nf = r.notFis.trimmed();
        if (p.nf.isEmpty())
            return refuse(QStringLiteral("Nota Fiscal inválida "), QStringLiteral("NotFis"));
        if (p.nf.size() > 16)
            return refuse(QStringLiteral("Nota Fiscal inválida - no máximo 16 caracteres"), QStringLiteral("NotFis"));
        if (p.nf != r.nf.trimmed())
            if (const std::optional<int> owner = invoiceOwnerIn(trans, p.nf, company))
                return refuse(kDuplicate + QString::number(*owner), QStringLiteral("NotFis"));

        p.comPed = fieldValue(r.comPed);
        p.comVen = fieldValue(r.comVen);
        p.perRep = p.comPed;
        p.sellerFraction = p.comVen.isZero() ? Money() : PostingNumbers::quotientOrZero(p.comVen, Money::fromInt(100));

        if (p.company.rules.pagCom == 1 && r.conPag.startsWith(u'.'))
            return refuse(QStringLiteral("Foi pedido para faturar mas não existe nenhum prazo para pagamentos"), QStringLiteral("ConPag"));

        // the seller: none, one, or the split among the sellers of RATCOM
        const SellerRate::Keys keys{p.order.pedido, p.order.codigoVendedor, company, p.order.codigoCliente, p.order.perComVen};
        std::optional<PostingReads> own;
        PostingReads& held = r.reads ? *r.reads : own.emplace(dm_);
        p.facts = held.rates(keys);
        int ven = p.facts.seller.found ? p.order.codigoVendedor : 0;
        p.ratcom = held.split(p.order.pedido);
        endReads();
        if (!p.ratcom.isEmpty())
            ven = kSplitSellers;
        if (ven != 0 && ven != kSplitSellers && p.comVen.isZero()) {
            const Money percent = SellerRate::resolve(SellerRate::posting(), p.facts);
            p.sellerFraction = PostingNumbers::quotientOrZero(percent, Money::fromInt(100));
            if (percent.isZero()) {
                ven = 0;
                if (!r.excelRun
                    && stops(Messages::ask(QStringLiteral("Não há comissão estabelecida para o vendedor  - aborta operçãoo?"),
                                           Messages::Buttons::YesNoCancel),
                             Messages::Answer::Yes)) {
                    out.status = Status::Stopped;
                    return out;
                }
            }
        }
        bool ok = false;
        p.codTra = r.codTra.trimmed().toInt(&ok);
        if (!ok)
            p.codTra = 0;
        if (!r.excelRun && p.order.programado == 1 && p.order.dataProgramacao.isValid() && p.order.dataProgramacao > p.datFat) {
            const Messages::Answer a = Messages::ask(QStringLiteral("Este pedido é um programado - A Data de Programação será "
                                                                    "alterada para a Data de Faturamento - CONFIRMA?"),
                                                     Messages::Buttons::YesNoCancel);
            if (stops(a)) {
                out.status = Status::Stopped;
                return out;
            }
            p.moveProgrammed = a == Messages::Answer::Yes;
        }

        // the values of the posting
        p.typed = fieldValue(r.valCom);
        p.valEnt = fieldValue(r.valEnt);
        p.quantidade = fieldValue(r.quantidade);
        p.valComOri = r.valComOri;
        p.sellerForRow = ven;
        const bool companyRowReleases = p.facts.companySeller.found && p.facts.companySeller.concom.value_or(0) == 1;
        if (p.typed.isZero() && (p.facts.sellerConCom != 1 || !companyRowReleases))
            ven = 0;
        p.sellerForSplit = ven;
        workOutFigures(p, r);
        if (balanceCounts(p.saldoPedido) && !r.excelRun) {
            const Messages::Answer a =
                Messages::ask(QStringLiteral("Há Saldo no Pedido - Deseja Manter em Aberto? "), Messages::Buttons::YesNoCancel);
            if (stops(a)) {
                out.status = Status::Stopped;
                return out;
            }
            p.keepOpen = a == Messages::Answer::Yes;
            workOutFigures(p, r);
        }
        const CompanyRules& rules = p.company.rules;

        QString condition = p.order.hasCondition ? p.order.condicaoPagamento : QStringLiteral("0");
        p.instalmentPanel = rules.pagCom == 1 && !ReceivableInstalments::isCash(condition);
        if (p.instalmentPanel) {
            p.instalments = ReceivableInstalments::plan({p.valEnt, p.order.valorPd, rules.perComFat, p.order.perAju, condition,
                                                          p.datFat, p.nf});
            for (const auto& i : p.instalments)
                if (!i.due.isValid())
                    return refuse(QStringLiteral("CONDIÇÃO DE PAGAMENTO INVÁLIDA: ") + condition, QStringLiteral("ConPag"));
        }
        p.xml = r.xml && !r.xml->posted ? r.xml : nullptr;
    } catch (const OrderArith::Overflow&) {
        return refuse(OrderArith::Overflow::message(), QStringLiteral("ValEnt"));
    } catch (const DbError& e) {
        return failed(e);
    }

    // the transfer database's half
    const int company = p.order.codigoFornecedor;
    QList<int> seqs;
    int headerId = 0;
    try {
        saveWithNextKey(
            trans, QStringLiteral("DEBCLI"), QStringLiteral("SEQ"),
            [&](QSqlDatabase& db, int firstSeq) {
                seqs.clear();
                headerId = 0;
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
                    headerId = nextId(db, QStringLiteral("NFBAICAB"));
                    const QStringList cabCols{QStringLiteral("ID"), QStringLiteral("NF"), QStringLiteral("PEDIDO"),
                                              QStringLiteral("DATEMI"), QStringLiteral("VALORPEDIDO"), QStringLiteral("QTDTOTAL")};
                    Sql::exec(db, Sql::insertSql(QStringLiteral("NFBAICAB"), cabCols),
                              params(cabCols, {headerId, p.nf, p.order.pedido, p.xml->emission,
                                               p.order.valorPedido.toVariant(), p.order.qtdTotal.toVariant()}));
                    const QStringList corCols{QStringLiteral("ID"),        QStringLiteral("IDCAB"),
                                              QStringLiteral("CODPRO"),    QStringLiteral("DESPRO"),
                                              QStringLiteral("VALORUNITARIO"), QStringLiteral("QUANTIDADE"),
                                              QStringLiteral("PERICMS"),   QStringLiteral("PERIPI"),
                                              QStringLiteral("PERST"),     QStringLiteral("VALORICMS"),
                                              QStringLiteral("VALORIPI"),  QStringLiteral("VALORST"),
                                              QStringLiteral("VALORDESCONTO")};
                    const QString corSql = Sql::insertSql(QStringLiteral("NFBAICOR"), corCols);
                    int id = nextId(db, QStringLiteral("NFBAICOR"));
                    for (const nfe::Line& l : p.xml->invoice.lines)
                        Sql::exec(db, corSql,
                                  params(corCols, {id++, headerId, l.cProd.left(20), l.xProd.left(200), l.vUnCom.toVariant(),
                                                   l.qCom.toVariant(), l.pICMS.toVariant(), l.pIPI.toVariant(),
                                                   l.pICMSST.toVariant(), l.vICMS.toVariant(), l.vIPI.toVariant(),
                                                   l.vICMSST.toVariant(), l.vDesc.toVariant()}));
                }
                if (!p.instalments.isEmpty())
                    seqs = ReceivableInstalments::write(db, {company, p.order.pedido, p.order.codigoCliente,
                                                             p.order.codigoVendedor},
                                                        firstSeq, p.nf, p.instalments);
            },
            50, QStringLiteral("REPRESENTADA = :R"), {{QStringLiteral(":R"), company}});
    } catch (const NumberTaken& taken) {
        return refuse(kDuplicate + QString::number(taken.owner), QStringLiteral("NotFis"));
    } catch (const DbError& e) {
        return failed(e);
    }

    // the main database's half
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    const int pedido = p.order.pedido;
    try {
        onLockConflictAgain([&] {
        saveWithNextKey(
            main, QStringLiteral("COMVEN"), QStringLiteral("SEQ"),
            [&](QSqlDatabase& db, int seq) {
                // the order as it stands now, held until this transaction ends
                p.order = PostingOrder::read(db, pedido, PostingOrder::Lock::Held);
                if (!p.order.found)
                    throw DbError(QStringLiteral("O PEDIDO %1 NÃO EXISTE MAIS - NADA FOI GRAVADO").arg(pedido));
                try {
                    workOutFigures(p, r);
                } catch (const OrderArith::Overflow&) {
                    throw DbError(OrderArith::Overflow::message());
                }
                const Money paidBefore = p.order.comissaoPagaVendedor.value_or(Money());
                Money paid = paidBefore;
                std::optional<Money> sellerTotal;
                if (p.seller) {
                    paid = p.seller->calCom2;
                    sellerTotal = p.seller->comissaoVendedor;
                }
                if (p.shares) {
                    if (!p.shares->shares.isEmpty())
                        paid = p.shares->shares.last().comissaoPagaVendedor;
                    sellerTotal = p.shares->comissaoVendedor;
                }
                QString set = QStringLiteral("PERCOMREP = :PerComRep, PERCOMVEN = :PerComVen, LANCADO = :Lancado, "
                                             "SALDOCOMISSAO = :SaldoComissao, VALORCOMISSAO = :ValorComissao, "
                                             "VALORENTREGUE = :ValorEntregue, SALDOPEDIDO = :SaldoPedido, "
                                             "COMISSAOPAGAVENDEDOR = :Paga");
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
                if (p.seller && p.sellerForRow != 0 && p.sellerForRow != kSplitSellers && !p.seller->sellerCommission.isZero())
                    movement(seq, p.order.codigoVendedor, p.seller->onInvoicing, p.seller->sellerCommission);
                if (p.shares) {
                    int rowSeq = seq;
                    for (const SplitShare& s : p.shares->shares) {
                        if (!s.share.isZero())
                            movement(rowSeq, s.seller, p.split.onInvoicing, s.share);
                        ++rowSeq;
                    }
                }
            },
            50, QStringLiteral("PEDIDO = :P"), {{QStringLiteral(":P"), pedido}});
        });
    } catch (const DbError& e) {
        // take this posting's transfer rows away again
        try {
            TxGuard undo(trans);
            Sql::exec(undo.db(), QStringLiteral("delete from NFPED where REP = :Rep and NF = :Nf"),
                      {{QStringLiteral(":Rep"), company}, {QStringLiteral(":Nf"), p.nf}});
            if (headerId != 0) {
                Sql::exec(undo.db(), QStringLiteral("delete from NFBAICOR where IDCAB = :Id"), {{QStringLiteral(":Id"), headerId}});
                Sql::exec(undo.db(), QStringLiteral("delete from NFBAICAB where ID = :Id"), {{QStringLiteral(":Id"), headerId}});
            }
            ReceivableInstalments::removeRows(undo.db(), company, seqs);
            undo.commit();
        } catch (const DbError& undoError) {
            return failed(e, e.logged() + u'\n' + undoError.logged());
        }
        return failed(e);
    }

    out.status = Status::Posted;
    out.pedido = p.order.pedido;
    out.lancado = p.lancado;
    out.saldoPedido = p.saldoPedido;
    out.saldoComissao = p.saldoComissao;
    out.valorComissao = p.calComPed;
    out.valorEntregue = p.order.valorEntregue + p.valEnt;
    out.nf = p.nf;
    out.company = company;
    out.instalmentPanel = p.instalmentPanel;
    out.instalments = seqs;
    if (p.xml) {
        // this invoice is done with: XML mode ends here, whether the file could move or not
        p.xml->posted = true;
        out.xmlMoved = InvoiceFileReading::moveToDoneFolder(p.xml->path);
    }
    return out;
}
