#include "orders/service/order_items_excel_import.h"
#include "orders/calc/order_arith.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_catalogue.h"
#include "data/shared_query.h"
#include "orders/service/order_items_entry.h"
#include "orders/store/sales_policy.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "registries/products/typed_discounts.h"
#include "ui/messages.h"

QString ExcelErrorBook::reasonText(Reason r)
{
    switch (r) {
    case Reason::Missing:
        return QStringLiteral("NÃO EXISTE");
    case Reason::Duplicate:
        return QStringLiteral("EM DUPLICIDADE");
    case Reason::NotMultiple:
        return QStringLiteral("NÃO É MMÚLTIPLO DA EMBALAGEM");
    case Reason::BadNumber:
        return QStringLiteral("VALOR INVÁLIDO");
    }
    return {};
}

void ExcelErrorBook::add(const QString& code, const QString& quantity, Reason r)
{
    if (!started_) {
        started_ = true;
        book_.setText(0, 0, title());
        last_ = 2;
    }
    ++last_;
    book_.setText(last_ - 1, 0, code);
    book_.setText(last_ - 1, 1, quantity);
    book_.setText(last_ - 1, 3, reasonText(r));
}

QString ExcelErrorBook::show() const
{
    sheet::XlsxWriter copy = book_;
    copy.autoFitColumns();
    try {
        return sheet::showInSpreadsheet(copy, QStringLiteral("ItensNaoImportados"));
    } catch (const sheet::SheetError& e) {
        if (e.kind() == sheet::SheetError::Kind::CannotShow)
            return e.path();
        throw;
    }
}

ExcelColumnMap::Definition ExcelItemImport::mapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPPEDEXC");
    d.db = DbId::Local;
    d.keyColumn = QStringLiteral("CAMPO");
    d.fields = {{Codigo, QStringLiteral("CODIGO")},   {Quantidade, QStringLiteral("QUANTIDADE")},
                {Preco, QStringLiteral("PRECO")},     {Ipi, QStringLiteral("IPI")},
                {SubTri, QStringLiteral("SUBTRI")},   {Desconto, QStringLiteral("DESCONTO")},
                {DescMult, QStringLiteral("DESC.MULT.")}};
    return d;
}

ExcelItemImport::ExcelItemImport(const ItemPanelContext& ctx, ExcelErrorBook& errors)
    : ctx_(ctx), errors_(errors), map_(*ctx.dm, mapDefinition())
{
}

void ExcelItemImport::ensureMap()
{
    QSqlDatabase db = map_.database();
    try {
        Sql::exec(db, QStringLiteral("select first 1 CAMPO from IMPPEDEXC"));
    } catch (const DbError&) {
        const TableDef* t = SchemaCatalogue::builtIn().table(QStringLiteral("IMPPEDEXC"), DbId::Local);
        if (!t)
            throw DbError(QStringLiteral("TABELA IMPPEDEXC FORA DO CATÁLOGO"));
        Sql::exec(db, createTableSql(*t));
    }
    map_.EnsureImportMap();
}

namespace {
// A cell with a number; "." is how the map reads a column it has none for (and Money takes a
// lone dot for zero), so that column is left to the product's value like an empty cell.
bool excelIsNumber(const QString& t)
{
    const QString v = t.trimmed();
    bool ok = false;
    Money::parse(v, &ok);
    return ok && !v.isEmpty() && v != u".";
}
}

bool ExcelItemImport::refuse(const QString& message, const QString& code, const QString& qtd,
                             ExcelErrorBook::Reason reason, Outcome& out)
{
    ShowMessageForm(message);
    errors_.add(code, qtd, reason);
    ++out.refused;
    return false;
}

// The row's own discount list (column 7) replaces the typed list; a bad list is said and left.
void ExcelItemImport::typeRowDiscounts(const QString& code, const QString& desMul)
{
    TypedDiscounts typed(ctx_.dm->db(DbId::Local));
    if (typed.lastSeq() != 0) // a read first: most rows carry no list, and a delete is a commit
        typed.clear();
    if (desMul.isEmpty() || desMul == u".")
        return;
    // each percentage of the list from 0 to 100, or no list at all
    QString outOfRange;
    for (const QString& piece : desMul.split(u';'))
        if (OrderArith::parseTyped(piece) && !OrderArith::percentRefusal(piece).isEmpty())
            outOfRange = OrderArith::percentRefusal(piece);
    const QString bad = outOfRange.isEmpty() ? typed.rewrite(desMul) : QString();
    if (!outOfRange.isEmpty())
        ShowMessageForm(code + QStringLiteral(" - ") + outOfRange);
    else if (!bad.isEmpty())
        ShowMessageForm(TypedDiscounts::rewriteRefusal(bad));
}

// The sheet's quantity is added to the stored line, which keeps its values.
void ExcelItemImport::draftOnStored(OrderItemDraft& d, const OrderLine& stored, const QString& qtd)
{
    d.alterou = true;
    d.acao = 2;
    d.ta = stored.sizes;
    if (!d.grid.hasSizes())
        d.qtdSemTam = stored.qtdTotal;
    d.descricao = stored.descricao;
    d.unidade = stored.unidade;
    d.comDes = stored.comDes;
    d.valDig = stored.valorDigitado.toString(4, false);
    d.desconto = stored.percDes.toString(4, false);
    d.percIpi = stored.ipiPer.toString(4, false);
    d.subTri = stored.subTri.toString(4, false);
    d.edits = QStringList{qtd};
}

// A new line: the sheet's price, IPI, ST and discount where given, the product's otherwise.
void ExcelItemImport::draftNew(OrderItemDraft& d, const QStringList& v, const ProductItemFields& pf,
                               const ProductRow& product)
{
    d.descricao = pf.desP;
    d.unidade = pf.unidade;
    const QString price = v.value(2).trimmed();
    d.valDig = price.isEmpty() || price == u"." ? product.preco.toString(4, false) : price;
    const QString ipi = v.value(3).trimmed();
    d.percIpi = excelIsNumber(ipi) && !SizeGrid::decimal(ipi).isZero() ? ipi : pf.percIpi.toString(4, false);
    const QString st = v.value(4).trimmed();
    d.subTri = excelIsNumber(st) && !SizeGrid::decimal(st).isZero() ? st : pf.subTri.toString(4, false);
    const QString des = v.value(5).trimmed();
    d.desconto = excelIsNumber(des) ? des : QStringLiteral("0");
    d.edits = QStringList{v.value(1)};
}

bool ExcelItemImport::postRow(const QStringList& v, const Options& o, Outcome& out)
{
    TDMTab& dm = *ctx_.dm;
    const QString code = v.value(0);
    const QString qtd = v.value(1);
    using Reason = ExcelErrorBook::Reason;
    typeRowDiscounts(code, v.value(6).trimmed());
    if (progress)
        progress(code);

    ProductPick pick(dm);
    ProductPick::Filter f;
    f.company = ctx_.company;
    if (!ctx_.collection.trimmed().isEmpty() && ctx_.collection != u"..")
        f.collection = ctx_.collection;
    std::optional<ProductRow> product;
    for (const ProductRow& p : pick.byCode(code, f))
        if (p.code == code) {
            product = p;
            break;
        }
    if (!product)
        return refuse(QStringLiteral("PRODUTO NÃO EXISTE - ") + code, code, qtd, Reason::Missing, out);
    // a quantity that is no number or is negative: the row is listed, nothing stored
    if (const QString bad = OrderArith::amountRefusal(qtd); !bad.isEmpty())
        return refuse(code + QStringLiteral(" - ") + bad, code, qtd, Reason::BadNumber, out);
    const ProductItemFields pf =
        pick.applyToItem(*product, pick.tablePrice(product->key, ctx_.reference), ctx_.customer, ctx_.multiples);
    // The package multiple in fixed point: 63 of 0,7 is a multiple.
    const Money q = SizeGrid::decimal(qtd);
    if (ctx_.multiples && !pf.valMulEmb.isZero() && !q.isZero() && !SizeGrid::multipleOk(q, pf.valMulEmb))
        return refuse(QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : ") + pf.embL, code, qtd,
                      Reason::NotMultiple, out);

    OrderItemDraft d;
    d.pedido = ctx_.order;
    d.company = ctx_.company;
    d.product = product;
    d.grid = pick.sizeGrid(*product);
    d.code = product->code;
    d.cor = ctx_.colour.trimmed().isEmpty() ? QStringLiteral(".") : ctx_.colour;
    d.si = ctx_.si;
    d.sb = ctx_.sb;
    d.incItens = ctx_.incItens;
    OrderItemEntry entry(dm, *ctx_.kind);
    if (const auto stored = entry.existing(d)) {
        if (!o.emDup)
            return refuse(QStringLiteral("PRODUTO JÁ LANÇADO  - ") + code, code, qtd, Reason::Duplicate, out);
        draftOnStored(d, *stored, qtd);
    } else {
        draftNew(d, v, pf, *product);
    }
    if (const auto bad = OrderItemEntry::numbersRefusal(d))
        return refuse(code + QStringLiteral(" - ") + bad->message, code, qtd, Reason::BadNumber, out);
    const OrderItemOutcome saved = entry.save(d);
    if (!saved.saved) {
        if (!saved.message.isEmpty())
            ShowMessageForm(code + QStringLiteral(" - ") + saved.message);
        return false;
    }
    ++out.stored;
    return true;
}

ExcelItemImport::Outcome ExcelItemImport::run(const sheet::SheetGrid& grid, const Options& o)
{
    Outcome out;
    TDMTab& dm = *ctx_.dm;
    const bool hasItems =
        Sql::scalar(dm.db(ctx_.kind->headerDatabase), QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(ctx_.kind->itemTable),
                    {{QStringLiteral("P"), ctx_.order}})
            .toInt()
        > 0;
    if (hasItems && !o.emDup
        && Messages::ask(duplicateQuestion(), Messages::Buttons::YesNoCancel) == Messages::Answer::Yes) {
        out.stoppedAt = duplicateQuestion();
        return out;
    }
    bool ok = false;
    const int first = o.firstRow.trimmed().toInt(&ok);
    if (!ok || first < 1) {
        out.stoppedAt = firstRowMessage();
        ShowMessageForm(out.stoppedAt);
        return out;
    }
    const QString probe = map_.ReadMappedCell(grid, Codigo, first - 1);
    if (probe == u"." || probe.trimmed().isEmpty()) {
        out.stoppedAt = noTableMessage();
        ShowMessageForm(out.stoppedAt);
        return out;
    }
    out.ran = true;
    for (int r = first - 1; r < grid.rowCount(); ++r) {
        QStringList v;
        for (int field = Codigo; field <= DescMult; ++field)
            v << map_.ReadMappedCell(grid, field, r);
        try {
            postRow(v, o, out);
        } catch (const DbError& e) {
            ShowMessageForm(v.value(0) + QStringLiteral(" - ") + e.display());
        }
    }
    try {
        TypedDiscounts last(dm.db(DbId::Local));
        if (last.lastSeq() != 0)
            last.clear(); // the last row's list is not left for typed items
    } catch (const DbError&) {
    }
    // The company's class discounts go onto the imported items before the totals are worked out.
    if (out.stored > 0 && !ctx_.noPolicy) {
        try {
            SalesPolicy policy(dm);
            if (policy.hasClassRules(ctx_.company))
                policy.applyClassDiscounts(ctx_.order, ctx_.company);
        } catch (const DbError& e) {
            ShowMessageForm(e.display());
        }
    }
    if (out.stored > 0 && ctx_.itemsAdded)
        ctx_.itemsAdded();
    // The totals are written before the user is told the import is done.
    out.calculated = calculateAfterImport(ctx_);
    if (out.calculated)
        ShowMessageForm(QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
    if (out.refused > 0) {
        try {
            out.errorBook = errors_.show();
        } catch (const sheet::SheetError& e) {
            ShowMessageForm(e.message());
        }
    }
    return out;
}
