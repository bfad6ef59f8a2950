/*
 * Works out what each posting field proposes and turns what was typed into values for the order
 * header. `enterDeliveredValue` has to run first: it sets `pedido`, `order_` and `company_`, which
 * the other steps rely on. Steps that write a header column read the order again straight
 * afterwards, so later proposals start from the stored values. The public members collect the
 * numbers the posting will use, and several are set as a side effect of entering a field. Database
 * errors are left to the caller; only an arithmetic overflow in the commission preview is handled
 * here.
 */
#include "finance/invoice_posting_fields.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "finance/posting_reads.h"
#include "orders/calc/order_arith.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>

using PostingNumbers::fieldValue;
using PostingNumbers::formatted;

namespace {

// Parses the text and formats the number again, so the field shows the value in the pattern's
// form; `caption` names the field for the parser.
QString normalised(const QString& text, const QString& pattern, const QString& caption)
{
    return formatted(fieldValue(text, caption), pattern);
}

const QString kCompanyPercent = QStringLiteral("Comissão do pedido");
const QString kSellerPercent = QStringLiteral("Comissão do vendedor");

} // namespace

// Replaces the whole cached order but leaves `company_` alone, which only `enterDeliveredValue`
// loads.
void InvoicePostingFields::reread() { order_ = PostingOrder::read(dm_, pedido); }

// The last value is left empty here, whereas `enterDeliveredValue` passes the order's own seller
// percentage in that place.
SellerRate::Facts InvoicePostingFields::facts()
{
    return SellerRate::read(dm_, {pedido, order_.codigoVendedor, order_.codigoFornecedor, order_.codigoCliente, {}});
}

// Keeps the resolved rate in `perComVen` as well as returning its text, so the field and the
// posting start from the same number.
QString InvoicePostingFields::sellerPercentText(const SellerRate::Chain& chain)
{
    perComVen = SellerRate::resolve(chain, facts());
    return PostingNumbers::plain(perComVen);
}

InvoicePostingFields::Entry InvoicePostingFields::enterDeliveredValue(int number)
{
    // The overload called at the end takes its own guard on the same two databases while this one
    // is still held, so `ReadGuard` must allow nesting.
    const ReadGuard reads({dm_.db(DbId::Main), dm_.db(DbId::Trans)});
    OrderPostingList::Found f;
    f.order = PostingOrder::read(dm_, number);
    // Set even when no order was found, so that `pedido` still becomes the number asked for.
    f.order.pedido = number;
    QSqlQuery cli = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select NOME from CLIENTE where CODIGO = :C"),
                              {{QStringLiteral(":C"), f.order.codigoCliente}});
    f.customerRead = cli.next();
    if (f.customerRead)
        f.customerName = cli.value(0).toString();
    QSqlQuery seller = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                                 {{QStringLiteral(":C"), f.order.codigoVendedor}});
    // A seller counts only when the order itself was found. Without one the company is not read,
    // since the overload returns before using it.
    f.sellerRead = f.order.found && seller.next();
    if (f.sellerRead) {
        f.sellerName = seller.value(0).toString();
        f.company = PostingCompany::read(dm_, f.order.codigoFornecedor);
    }
    return enterDeliveredValue(f);
}

InvoicePostingFields::Entry InvoicePostingFields::enterDeliveredValue(const OrderPostingList::Found& f, PostingReads* reads)
{
    const ReadGuard guard({dm_.db(DbId::Main), dm_.db(DbId::Trans)});
    Entry e;
    pedido = f.order.pedido;
    order_ = f.order;
    codCli = order_.codigoCliente;
    e.nomCli = f.customerRead ? f.customerName : QStringLiteral("Sem Cliente");
    // A missing customer only changes the name shown, but a missing order or seller ends the entry
    // here. By then `pedido`, `order_` and `codCli` already belong to the new order, even though
    // `ok` stays false.
    if (!order_.found || !f.sellerRead)
        return e;
    e.ok = true;
    e.nomVen = QString::number(order_.codigoVendedor) + QStringLiteral(" - ") + f.sellerName;
    company_ = f.company;
    e.nomRep = company_.found ? company_.nome : QStringLiteral("Sem Representada");
    e.listIndex = list_.indexOf(pedido);
    // An order not yet listed is added, so `enterCommissionValue` can later find its row by
    // `pedido`.
    if (e.listIndex < 0)
        e.listIndex = list_.add(OrderListRow::of(order_, company_.nome, e.nomCli, order_.ordCom));
    e.ordCom = order_.ordCom;
    // The billing value of the NF-e wins when there is one. Otherwise the proposal is what remains
    // to be delivered: an order of 1000.00 with 400.00 delivered proposes 600.00.
    const Money proposal = xml && xml->hasBilling ? xml->valFat : order_.valorPedido - order_.valorEntregue;
    e.valEnt = formatted(proposal, PostingNumbers::kMoneyPattern);
    e.qtdPcs = formatted(order_.qtdTotal, PostingNumbers::kPiecesPattern);
    // Declared outside the `if` because `reads` may point into it until the end of the method.
    std::optional<PostingReads> own;
    if (!reads)
        reads = &own.emplace(dm_);
    if (const PostingReads::Named& carrier = reads->carrier(order_.codigoTransportadora); carrier.found) {
        e.codTra = QString::number(order_.codigoTransportadora);
        e.lTra = carrier.name;
    } else {
        // "0" is the code `leaveCarrier` accepts without a look-up, so leaving the field untouched
        // does not raise an error.
        e.codTra = QStringLiteral("0");
        e.lTra = QStringLiteral(" ");
    }
    e.conPag = order_.condicaoPagamento;
    // the percentages the posting takes are shown from the start: a field the user never enters
    // (a restricted user's, or one clicked past) keeps the order's, not an empty text read as 0
    perComRep = companyPercent();
    e.comPed = PostingNumbers::plain(perComRep);
    perComVen = SellerRate::resolve(SellerRate::panelEntry(),
                                    reads->rates({pedido, order_.codigoVendedor, order_.codigoFornecedor,
                                                  order_.codigoCliente, order_.perComVen}));
    e.comVen = PostingNumbers::plain(perComVen);
    return e;
}

// The order is read first because the rate, the quantity and the company percentage below all come
// from `order_`.
InvoicePostingFields::CompanyPercent InvoicePostingFields::enterCompanyPercent()
{
    CompanyPercent c;
    reread();
    c.comVen = sellerPercentText(SellerRate::panelEntry());
    const Quantity q = enterQuantity();
    c.quantity = q.quantity;
    c.qtdPcs = q.qtdPcs;
    // Of these three, `enterDeliveredValue` sets only `codCli`; the seller and company codes are
    // taken here.
    ven = order_.codigoVendedor;
    codCli = order_.codigoCliente;
    codRep = order_.codigoFornecedor;
    perComRep = companyPercent();
    c.comPed = PostingNumbers::plain(perComRep);
    return c;
}

// Null and zero both mean that the order has no percentage. With 5 as the company's rate, an order
// holding 0 gives 5, so a typed 0 is proposed as 5 at the next entry.
Money InvoicePostingFields::companyPercent() const
{
    const Money own = order_.perComRep.value_or(Money());
    return own.isZero() ? company_.rules.percentualComissao : own;
}

QString InvoicePostingFields::leaveCompanyPercent(const QString& text)
{
    const QString shown = normalised(normalised(text, PostingNumbers::kPercentPattern, kCompanyPercent),
                                     PostingNumbers::kPercentPattern, kCompanyPercent);
    // The number written is parsed back from the text shown, so the column holds what the user
    // sees and not digits the pattern dropped.
    updateOrderColumn(dm_, pedido, QStringLiteral("PERCOMREP"), fieldValue(shown, kCompanyPercent).toVariant());
    reread();
    return shown;
}

// Uses the `sellerField` chain, while opening the panel and entering the company percentage use
// `panelEntry`; the proposed rate can therefore differ between them.
QString InvoicePostingFields::enterSellerPercent()
{
    reread();
    return sellerPercentText(SellerRate::sellerField());
}

QString InvoicePostingFields::leaveSellerPercent(const QString& text)
{
    const QString shown = normalised(text, PostingNumbers::kPercentPattern, kSellerPercent);
    updateOrderColumn(dm_, pedido, QStringLiteral("PERCOMVEN"), fieldValue(shown, kSellerPercent).toVariant());
    reread();
    return shown;
}

// Adds up the invoices already posted for the order, skipping null quantities: rows of 50, null
// and 30 give 80. The total also stays in `qtdFat`, replacing its earlier value.
Money InvoicePostingFields::invoicedQuantity()
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select QTDFAT from NFPED where PEDIDO = :P"),
                            {{QStringLiteral(":P"), pedido}});
    qtdFat = Money();
    while (q.next())
        if (!q.value(0).isNull())
            qtdFat += Money::fromVariant(q.value(0));
    return qtdFat;
}

// `qtdFat` means different things in the two branches: the quantity of this invoice with an NF-e,
// the total invoiced so far without one. With 100 ordered and 80 invoiced, the second branch
// proposes 20.
InvoicePostingFields::Quantity InvoicePostingFields::enterQuantity()
{
    Quantity q;
    if (xml) {
        qtdFat = xml->qtdFat;
        q.quantity = formatted(qtdFat, PostingNumbers::kQuantityPattern);
    } else {
        q.quantity = formatted(order_.qtdTotal - invoicedQuantity(), PostingNumbers::kQuantityPattern);
    }
    q.qtdPcs = formatted(order_.qtdTotal, PostingNumbers::kPiecesPattern);
    return q;
}

QString InvoicePostingFields::leaveQuantity(const QString& text)
{
    // A blank field is taken as zero before parsing. Nothing is written to the order here, which
    // is why the method can be static.
    const QString t = text.trimmed().isEmpty() ? QStringLiteral("0") : text;
    const QString caption = QStringLiteral("Quantidade faturada");
    return normalised(normalised(t, PostingNumbers::kPercentPattern, caption), PostingNumbers::kPercentPattern, caption);
}

// Finds or creates the carrier but does not put it in the order; that happens in `leaveCarrier`,
// once the code is in the field.
std::optional<InvoicePostingFields::Carrier> InvoicePostingFields::enterCarrier()
{
    if (!xml || !xml->hasCarrier)
        return std::nullopt;
    const QSqlDatabase trans = dm_.db(DbId::Trans);
    const auto byCnpj = [&]() {
        // When several carriers share a CNPJ, the ordering makes the lowest code the one used.
        return Sql::exec(trans, QStringLiteral("select CODIGO, DESCRICAO from TRANSP where CNPJ = :Cnpj order by CODIGO"),
                         {{QStringLiteral(":Cnpj"), xml->cnpjTra}});
    };
    QSqlQuery q = byCnpj();
    if (!q.next()) {
        const InvoiceFileValues& v = *xml;
        saveWithNextKey(trans, QStringLiteral("TRANSP"), QStringLiteral("CODIGO"), [&v](QSqlDatabase& db, int code) {
            const QStringList cols{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("FONE"),
                                   QStringLiteral("FAX"), QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"),
                                   QStringLiteral("COMPLEMENTO"), QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"),
                                   QStringLiteral("UF"), QStringLiteral("CEP"), QStringLiteral("CONTATO"),
                                   QStringLiteral("CNPJ"), QStringLiteral("OBS"), QStringLiteral("EMAIL"), QStringLiteral("IE")};
            // Fills the columns for which no invoice value is used here.
            const QString dots = QStringLiteral("..");
            const QVariantList values{code, v.nomTra, dots, dots, v.endTra, dots, dots, v.cidTra, dots, dots,
                                      QStringLiteral("0000-000"), dots, v.cnpjTra, dots, dots, v.ieTra};
            // Names and values are paired by position, so a column added to `cols` needs its value
            // at the same place in `values`. Each column name also serves as its bind name, such
            // as `:CNPJ`.
            QVariantMap p;
            for (int i = 0; i < cols.size(); ++i)
                p.insert(u':' + cols[i], values[i]);
            Sql::exec(db, Sql::insertSql(QStringLiteral("TRANSP"), cols), p);
        });
        // The new row is read back by CNPJ, so the code and name returned are those stored, and a
        // row that cannot be found again is reported as a refusal.
        q = byCnpj();
        if (!q.next())
            return Carrier{false, {}, {}, QStringLiteral("TRANSPORDADORA INVÁLIDA")};
    }
    return Carrier{true, q.value(0).toString(), q.value(1).toString(), {}};
}

// Each refusal returns before the update, so the order keeps its previous carrier. An empty field
// is refused too, because it does not convert to a number.
InvoicePostingFields::Carrier InvoicePostingFields::leaveCarrier(const QString& text)
{
    Carrier c;
    c.code = text.trimmed();
    bool ok = false;
    const int code = c.code.toInt(&ok);
    if (!ok) {
        c.ok = false;
        c.message = QStringLiteral("CÓDIGO INVÁLIDO!");
        return c;
    }
    // Zero stands for no carrier: it skips the look-up, leaves the name empty and is still written
    // to the order.
    if (code != 0) {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO, DESCRICAO from TRANSP where CODIGO = :C"),
                                {{QStringLiteral(":C"), code}});
        if (!q.next()) {
            c.ok = false;
            c.message = QStringLiteral("CÓDIGO INVÁLIDO!");
            return c;
        }
        // Takes the code as stored, so a typed "007" comes back as "7".
        c.code = q.value(0).toString();
        c.name = q.value(1).toString();
    }
    updateOrderColumn(dm_, pedido, QStringLiteral("CODIGOTRANSPORTADORA"), code);
    reread();
    return c;
}

QString InvoicePostingFields::enterCondition()
{
    reread();
    return order_.condicaoPagamento;
}

void InvoicePostingFields::leaveCondition(const QString& text)
{
    // The text is cut to 50 characters before writing, and the reread makes the cut version the
    // one proposed next time.
    updateOrderColumn(dm_, pedido, QStringLiteral("CONDICAOPAGAMENTO"), text.left(50));
    reread();
}

void InvoicePostingFields::leavePurchaseOrder(const QString& text)
{
    updateOrderColumn(dm_, pedido, QStringLiteral("ORDCOM"), text.left(15));
    reread();
}

// Computes the proposed commission from the texts of two other fields, the listed order and the
// company's rules. It also empties `nf`, so an invoice number accepted earlier has to be settled
// again.
QString InvoicePostingFields::enterCommissionValue(const QString& valEntText, const QString& comPedText)
{
    nf.clear();
    // The row can be null when the order is not in the list; the preview then works on an empty
    // `ListedOrder`.
    const OrderListRow* row = list_.row(list_.indexOf(pedido));
    CommissionArithmetic::PreviewInput in{valEntText, comPedText, row ? row->listed() : CommissionArithmetic::ListedOrder{},
                                          company_.rules};
    try {
        QList<CommissionArithmetic::ItemLine> lines;
        // The items are read only when no single rate comes out of the inputs. With a nonzero rate
        // `preview` gets an empty list and the item and product queries are saved.
        if (CommissionArithmetic::previewRate(in).isZero()) {
            const SalesDocumentKind& kind = SalesDocumentKind::order();
            QSqlQuery items = Sql::exec(dm_.db(kind.headerDatabase),
                                        QStringLiteral("select PRECOTOTAL, VALORDIGITADO, QTDTOTAL, IPIPER, SUBTRI, PRODUTO, "
                                                       "FORNECEDOR from %1 where %2 = :P order by ITEM")
                                            .arg(kind.itemTable, kind.numberColumn),
                                        {{QStringLiteral(":P"), pedido}});
            while (items.next()) {
                CommissionArithmetic::ItemLine l;
                l.precoTotal = Money::fromVariant(items.value(0));
                l.valorDigitado = Money::fromVariant(items.value(1));
                l.quantity = Money::fromVariant(items.value(2));
                // A null tax column leaves the line's default in place, keeping "not given" apart
                // from a value read from the row.
                if (!items.value(3).isNull())
                    l.ipiPer = Money::fromVariant(items.value(3));
                if (!items.value(4).isNull())
                    l.subTri = Money::fromVariant(items.value(4));
                // One query per item, matched on factory code and line together; a product that is
                // not found leaves the percentage at its default.
                QSqlQuery product = Sql::exec(dm_.db(DbId::Trans),
                                              QStringLiteral("select PERCOM from PRODUTO where COD_DA_FABRICA = :P and "
                                                             "COD_LINHA = :L"),
                                              {{QStringLiteral(":P"), items.value(5).toString()},
                                               {QStringLiteral(":L"), items.value(6).toInt()}});
                if (product.next())
                    l.productPerCom = Money::fromVariant(product.value(0));
                lines << l;
            }
        }
        const CommissionArithmetic::Preview p = CommissionArithmetic::preview(in, lines);
        somaComissao = p.somaComissao;
        totPedSemImp = p.totPedSemImp;
    } catch (const OrderArith::Overflow&) {
        somaComissao = Money();
    }
    // Keeps the proposal beside `somaComissao`, so the original amount is still known if the other
    // one changes.
    valComOri = somaComissao;
    return formatted(somaComissao, PostingNumbers::kMoneyPattern);
}

// Looks for the number within the order's company only, so two companies may use the same invoice
// number. It depends on `order_` being loaded.
std::optional<int> InvoicePostingFields::invoiceOwner(const QString& number)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select PEDIDO from NFPED where NF = :Nf and REP = :Rep"),
                            {{QStringLiteral(":Nf"), number}, {QStringLiteral(":Rep"), order_.codigoFornecedor}});
    if (q.next())
        return q.value(0).toInt();
    return std::nullopt;
}

InvoicePostingFields::InvoiceNumber InvoicePostingFields::leaveInvoiceNumber(const QString& text)
{
    InvoiceNumber n;
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        // For order 1234 this gives "1234-1", or "1234-2" when the first is already posted.
        nf = freeNumber(1);
        n.accepted = true;
        n.shown = nf;
        return n;
    }
    n.shown = text;
    // An owner refuses the number even when it is the current order. `nf` is emptied as well, so
    // no earlier number stays behind after a refusal.
    if (const std::optional<int> owner = invoiceOwner(typed)) {
        n.message = QStringLiteral("Esta Nota já foi lançada para o pedido: ") + QString::number(*owner);
        nf.clear();
        return n;
    }
    nf = typed;
    n.accepted = true;
    return n;
}

// Tries one number after another with a query for each, and stops at the first without an owner.
// The number is only found, not reserved, so it stays free until an invoice is posted with it.
QString InvoicePostingFields::freeNumber(int from)
{
    QString tried;
    int k = from;
    do
        tried = QString::number(pedido) + u'-' + QString::number(k++);
    while (invoiceOwner(tried));
    return tried;
}

// For order 1234, a given "0" becomes "1234-1" if free, a free "555" is kept, and a "555" already
// posted becomes "1234-2" or the next free one. Unlike `leaveInvoiceNumber`, a number in use is
// replaced and not refused.
QString InvoicePostingFields::sheetInvoiceNumber(const QString& given)
{
    const QString number = given.trimmed();
    if (number == u"0")
        nf = freeNumber(1);
    else if (invoiceOwner(number))
        nf = freeNumber(2);
    else
        nf = number;
    return nf;
}

// Text that does not fit the format, or a day that does not exist such as 31 February, gives an
// invalid `QDate` and no error, so callers have to test it.
QDate InvoicePostingFields::dateOf(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

bool InvoicePostingFields::validDate(const QString& text) { return dateOf(text).isValid(); }
