/*
 * Turns the rows of a quick list into order items, and a product's colour list into one item or
 * several. The walk in run marks the rows it takes up and saves plain products through one shared
 * OrderItemEntry. The first product with sizes or colours ends the walk, and its code goes to the
 * page through enterProduct once the totals are worked out. next then hands over one further row
 * per call. Both record progress in the list itself, where sel "9" means taken. The colour half
 * keeps no state: it builds drafts from the typed item and stores them.
 */
#include "orders/service/list_import.h"

#include "data/dm_tab.h"
#include "ui/messages.h"

// The context is held by reference, so it must outlive this object, and its dm must be set because
// it is dereferenced here.
ListImport::ListImport(const ItemPanelContext& ctx) : ctx_(ctx), pick_(*ctx.dm) {}

void ListImport::say(Result& r, const QString& text)
{
    r.messages << text;
    ShowMessageForm(text);
}

std::optional<ProductRow> ListImport::product(const QString& code) const
{
    ProductPick::Filter f;
    f.company = ctx_.company;
    if (!ctx_.collection.trimmed().isEmpty() && ctx_.collection != u"..")
        f.collection = ctx_.collection;
    // Only an exact match of the code counts; any other row byCode returns is passed over, and
    // without a match the caller gets nullopt.
    for (const ProductRow& p : pick_.byCode(code, f))
        if (p.code == code)
            return p;
    return std::nullopt;
}

OrderItemDraft ListImport::draftFor(const ProductRow& p, int quantity) const
{
    const ProductItemFields f =
        pick_.applyToItem(p, pick_.tablePrice(p.key, ctx_.reference), ctx_.customer, ctx_.multiples);
    OrderItemDraft d;
    d.pedido = ctx_.order;
    d.company = ctx_.company;
    d.product = p;
    d.grid = pick_.sizeGrid(p);
    d.code = p.code;
    d.descricao = f.desP;
    d.unidade = f.unidade;
    d.valDig = f.valDig.toString(4, false);
    d.percIpi = f.percIpi.toString(4, false);
    d.subTri = f.subTri.toString(4, false);
    d.desconto = QStringLiteral("0");
    // A single quantity is enough because run sends only products without sizes here: 12 pieces
    // become the one-entry list "12".
    d.edits = QStringList{QString::number(quantity)};
    d.si = ctx_.si;
    d.sb = ctx_.sb;
    d.incItens = ctx_.incItens;
    return d;
}

ListImport::Result ListImport::run(QuickList& list, Kind kind)
{
    Result res;
    list.setOnlyBought(false);
    OrderItemEntry entry(*ctx_.dm, *ctx_.kind);
    for (int idx : list.importOrder()) {
        QuickListRow& row = list.rows()[idx];
        // The checks do not exclude each other, so a row that is both missing and marked "*" gives
        // two messages before it is passed over.
        bool skip = false;
        if (row.missing()) {
            say(res, missingMessage(row.produto));
            skip = true;
        }
        if (row.data == u"*") {
            say(res, enteredMessage(row.produto));
            skip = true;
        }
        if (row.sel == u"9") {
            if (!ctx_.kind->rankingQuietOnTaken)
                say(res, enteredMessage(row.produto));
            skip = true;
        }
        if (skip)
            continue;
        // Marked before the lookup, so a row whose product is not found, or which stops the walk,
        // stays taken. Only a refused save sets it back to "0".
        row.sel = QStringLiteral("9");
        const std::optional<ProductRow> p = product(row.produto);
        if (!p) {
            if (kind == Kind::Launches)
                say(res, invalidMessage(row.produto));
            continue;
        }
        // These products need sizes or colours from the user. With five importable rows and sizes
        // on the third, rows one and two are stored, the third goes to the page, and four and five
        // keep their marks.
        if (pick_.sizeGrid(*p).hasSizes() || p->lanPorRef == 2 || p->lanPorRef == 3) {
            res.stopCode = p->code;
            break;
        }
        const OrderItemOutcome o = entry.save(draftFor(*p, row.qtdImp));
        if (o.saved) {
            ++res.stored;
        } else {
            // not stored: the row stays to be imported, and the user is told which
            row.sel = QStringLiteral("0");
            say(res, notImportedMessage(row.produto, o.message));
        }
    }
    // The totals are brought up to date before enterProduct below hands the page a product, so
    // they already include the rows stored by this walk.
    if (res.stored > 0) {
        if (ctx_.itemsAdded)
            ctx_.itemsAdded();
        res.calculated = calculateAfterImport(ctx_);
    }
    if (!res.stopCode.isEmpty() && ctx_.enterProduct)
        ctx_.enterProduct(res.stopCode);
    return res;
}

std::optional<QString> ListImport::next(QuickList& list)
{
    const int idx = list.nextToContinue();
    if (idx < 0)
        return std::nullopt;
    // Unlike run, this does not test for sizes or save anything: whatever product the row names is
    // left to the page.
    QuickListRow& row = list.rows()[idx];
    row.sel = QStringLiteral("9");
    const std::optional<ProductRow> p = product(row.produto);
    const QString code = p ? p->code : QString();
    if (ctx_.enterProduct)
        ctx_.enterProduct(code);
    return code;
}

QList<ColourListRow> ColourEntry::load(TDMTab& dm, const ProductRow& p, bool alphabetical)
{
    ColourList list;
    list.load(ProductPick(dm), p, alphabetical);
    return list.rows();
}

std::optional<ColourEntry::ByReference> ColourEntry::byReference(const QString& productDescription,
                                                                 const QList<ColourListRow>& rows)
{
    // With "CAMISA" and the rows AZUL 5, VERDE 0 and PRETO 3, the result is "CAMISA AZUL->5
    // PRETO->3 " and a total of 8.
    QString text = QStringLiteral(" ");
    int total = 0;
    for (const ColourListRow& r : rows) {
        if (r.qtd == 0)
            continue;
        text += r.referencia + QStringLiteral("->") + QString::number(r.qtd) + u' ';
        total += r.qtd;
    }
    if (total == 0)
        return std::nullopt;
    return ByReference{productDescription + text, total};
}

QList<OrderItemDraft> ColourEntry::lines(const OrderItemDraft& typed, const QList<ColourListRow>& rows)
{
    // A blank colour, "." and ".." all mean no colour was typed, and so does the product's own seq
    // number. One space then stands in, so that none of these ends up in the description.
    QString typedColour = typed.cor;
    if (typedColour.trimmed().isEmpty() || typedColour == u"." || typedColour == u"..")
        typedColour = QStringLiteral(" ");
    if (typed.product && typedColour == QString::number(typed.product->key.seq))
        typedColour = QStringLiteral(" ");
    QList<OrderItemDraft> out;
    for (const ColourListRow& r : rows) {
        if (r.qtd == 0)
            continue;
        // Copying the typed item keeps its prices and discounts. For "CAMISA" and colour AZUL,
        // item 3, quantity 5, the copy gets cor "3", the description "CAMISA  AZUL" followed by
        // the typed colour, and the quantity "5".
        OrderItemDraft d = typed;
        d.cor = QString::number(r.item);
        d.descricao = typed.descricao + QStringLiteral("  ") + r.referencia + QStringLiteral("   ") + typedColour;
        d.edits = QStringList{QString::number(r.qtd)};
        d.byColour = true;
        out << d;
    }
    return out;
}

OrderItemOutcome ColourEntry::saveByReference(TDMTab& dm, const OrderItemDraft& typed, const QList<ColourListRow>& rows,
                                              const SalesDocumentKind& kind)
{
    // The product's own description is preferred to the typed one, which serves only when no
    // product is attached. Without a quantity nothing is saved.
    const auto br = byReference(typed.product ? typed.product->descricao : typed.descricao, rows);
    if (!br)
        return {};
    OrderItemDraft d = typed;
    d.descricao = br->descricao;
    d.edits = QStringList{QString::number(br->quantity)};
    d.byColour = true;
    return OrderItemEntry(dm, kind).save(d);
}

ColourEntry::Posted ColourEntry::postLines(TDMTab& dm, const OrderItemDraft& typed, const QList<ColourListRow>& rows,
                                          const SalesDocumentKind& kind)
{
    Posted p;
    OrderItemEntry entry(dm, kind);
    QStringList passed;
    for (OrderItemDraft d : lines(typed, rows)) {
        d.sharedChainColour = OrderItemEntry::colour(typed);
        const OrderItemOutcome o = entry.save(d);
        if (!o.saved) {
            const QString named = d.descricao.trimmed() + u'\n' + o.message;
            // A stored colour is recognised by the text of its message, so that text must keep
            // coming from duplicateMessage. With colours A, B and C and B already stored, B is
            // named, C is still saved and stored is 2. Any other refusal of B ends with stored at
            // 1 and C untried.
            if (kind.itemRules().colourListPassesStored && o.message == OrderItemEntry::duplicateMessage(true)) {
                passed << named;
                continue;
            }
            passed << named;
            p.message = passed.join(u'\n');
            return p;
        }
        ++p.stored;
    }
    p.message = passed.join(u'\n');
    return p;
}
