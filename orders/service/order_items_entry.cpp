/*
 * Turns the draft typed on the items page into a calculated, stored order line. values computes
 * the figures without writing; save validates, calculates and writes in one transaction, repeating
 * the run when another writer took the same key. Both go through the same steps: place the
 * quantities on the size grid, pick the discount chain, build a LineInput and pass it to
 * CalculateItemValues. Refusals come back as an outcome with a message and the field to focus,
 * whereas values throws DbError for text it cannot read.
 */
#include "orders/service/order_items_entry.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_items_window_store.h"

OrderItemEntry::OrderItemEntry(TDMTab& dm, const SalesDocumentKind& kind) : dm_(dm), kind_(kind) {}

// Lines without a checked product all share this one fixed key, so the key cannot tell them apart;
// existing() therefore finds nothing for them.
ProductKey OrderItemEntry::storedKey(const OrderItemDraft& d)
{
    if (d.verificar || !d.product)
        return {999, 1, 1};
    return d.product->key;
}

// A blank colour becomes "."; any other is kept untrimmed. Lookups, the discount chain and the
// stored line all go through here, so they must keep using it or a line would not be found again
// under its own colour.
QString OrderItemEntry::colour(const OrderItemDraft& d)
{
    return d.cor.trimmed().isEmpty() ? QStringLiteral(".") : d.cor;
}

QString OrderItemEntry::duplicateMessage(bool byColour)
{
    return byColour ? QStringLiteral("Já lançado ")
                    : QStringLiteral("Já lançado - vamos retornar - Você pode colocar um complemento no campo "
                                     "COR/COMPLEMENTO para diferenciar do que ja foi lançdo...");
}

std::optional<OrderLine> OrderItemEntry::existing(const OrderItemDraft& d) const
{
    if (d.verificar || !d.product)
        return std::nullopt;
    return OrderLineStore(dm_, kind_).find(d.pedido, d.product->key, colour(d));
}

QList<Money> OrderItemEntry::chain(const OrderItemDraft& d, int item) const
{
    return chainOr(d, item, [this] { return ItemDiscounts(dm_, kind_).typedList(); });
}

QList<Money> OrderItemEntry::chain(const OrderItemDraft& d, int item, const QList<Money>& typedList) const
{
    return chainOr(d, item, [&typedList] { return typedList; });
}

// Picks the first source that has rows: for a line not stored yet (item 0) with a shared colour,
// the pending chain of that colour; otherwise the line's own chain. The typed list is the fallback
// and is passed as a function, so it is read from the database only when it is needed.
QList<Money> OrderItemEntry::chainOr(const OrderItemDraft& d, int item, const std::function<QList<Money>()>& typedList) const
{
    ItemDiscounts disc(dm_, kind_);
    if (!d.sharedChainColour.isEmpty() && item == 0) {
        const QList<Money> shared = disc.pending(d.pedido, d.code, d.sharedChainColour);
        return shared.isEmpty() ? typedList() : shared;
    }
    const QList<ItemDiscountRow> own = disc.chain(d.pedido, d.code, colour(d), item);
    if (own.isEmpty())
        return typedList();
    QList<Money> out;
    for (const ItemDiscountRow& r : own)
        out << r.percent;
    return out;
}

LineInput OrderItemEntry::input(const OrderItemDraft& d, const SizeGrid::Placement& p, const QList<Money>& chain) const
{
    LineInput in;
    // read once the line's checks have passed (numbersRefusal)
    const auto read = [](const QString& text, const char* caption) {
        const std::optional<Money> m = SizeGrid::amount(text);
        // Unreadable text stops the calculation with an exception, so it can never pass as a price
        // or rate of 0.
        if (!m)
            throw DbError(Money::unreadMessage(QString::fromUtf8(caption), text));
        return *m;
    };
    in.typedPrice = read(d.valDig, "Valor Unitário");
    in.discount = read(d.desconto, "Desc.(%)");
    in.ipiRate = read(d.percIpi, "Perc.Ipi");
    in.stRate = read(d.subTri, "Perc.St.");
    in.sizes = p.columns;
    Money stored = d.qtdSemTam;
    for (const Money& t : d.ta)
        stored += t;
    // Only acao 2 adds to what is stored. With 3 and 2 in the stored sizes and a placed total of 4
    // the quantity is 9; with another acao it is 4.
    in.quantity = p.qtdTot + (d.acao == 2 ? stored : Money());
    in.chain = chain;
    in.si = d.si;
    in.sb = d.sb;
    in.incItens = d.incItens;
    in.outlet = d.product && !d.verificar && d.product->outlet();
    return in;
}

namespace {
// A line whose product is not checked has no sizes, whatever product the page laid out last:
// its quantity is T1.
OrderItemDraft withItsGrid(const OrderItemDraft& typed)
{
    OrderItemDraft d = typed;
    if (d.verificar)
        d.grid = SizeGrid();
    return d;
}
} // namespace

// Gives the page its figures without storing anything. Callers must expect both nullopt, when the
// resulting q is zero, and DbError, for unreadable text or an overflow. Only readability is
// checked here; the limits on the figures are left to validate.
std::optional<LineValues> OrderItemEntry::values(const OrderItemDraft& typed) const
{
    const OrderItemDraft d = withItsGrid(typed);
    if (const auto bad = unreadRefusal(d))
        throw DbError(bad->message);
    const bool soma = d.alterou && d.acao == 2;
    const SizeGrid::Placement p = d.grid.place(d.edits, soma ? d.ta : SizeColumns{}, d.verificar);
    // 0 stands for a line not stored yet and lets chain() use the shared colour's pending
    // discounts.
    int item = 0;
    if (d.alterou)
        if (const auto e = existing(d))
            item = e->item;
    OrderItemDraft copy = d;
    // input() looks at acao alone, so the stored quantities are cleared here; otherwise an acao 2
    // with alterou false would still add them.
    if (!soma) {
        copy.ta = {};
        copy.qtdSemTam = Money();
    }
    const LineInput in = input(copy, p, chain(d, item));
    LineValues v;
    try {
        v = CalculateItemValues(in, LineContext::load(dm_, d.pedido, d.company, kind_));
    } catch (const OrderArith::Overflow&) {
        throw DbError(OrderArith::Overflow::message());
    }
    if (v.q.isZero())
        return std::nullopt;
    return v;
}

// Stops at the first problem, in the order product, figures, unit price, quantity, and returns
// nullopt when the draft may be stored.
std::optional<OrderItemOutcome> OrderItemEntry::validate(const OrderItemDraft& d)
{
    using F = OrderItemOutcome::Focus;
    auto refuse = [](const QString& m, F f) {
        OrderItemOutcome o;
        o.message = m;
        o.focus = f;
        return std::optional<OrderItemOutcome>(o);
    };
    if (d.code.trimmed().isEmpty() || d.descricao.trimmed().isEmpty())
        return refuse(QStringLiteral("Produto Inválido"), F::Code);
    // Has to come before the zero tests: they compare an optional with a value, and unreadable
    // text would give an empty optional, which does not equal zero and would slip past.
    if (auto bad = numbersRefusal(d))
        return bad;
    // every figure reads here (numbersRefusal)
    if (SizeGrid::amount(d.valDig) == Money())
        return refuse(QStringLiteral("Valor Unitário zerado"), F::ValDig);
    bool any = false;
    for (int i = 0; i < SizeGrid::kEdits && !any; ++i) {
        // value(i) gives an empty text beyond the end of a shorter list, so the loop may run over
        // every size box. One amount other than zero is enough.
        const std::optional<Money> q = SizeGrid::amount(d.edits.value(i));
        any = q && !q->isZero();
    }
    if (!any)
        return refuse(QStringLiteral("Quantidade zerada"), F::DesP);
    return std::nullopt;
}

namespace {
using F = OrderItemOutcome::Focus;
std::optional<OrderItemOutcome> refused(const QString& m, F f, int edit = 0)
{
    OrderItemOutcome o;
    o.message = m;
    o.focus = f;
    o.sizeEdit = edit;
    return o;
}

// The line's typed figures, captioned as the items page shows them.
struct Figure {
    // A reference into the draft, so the list from figures() must not outlive the draft it was
    // built from.
    const QString& text;
    const char* caption;
    // Selects the percentage check in numbersRefusal. Only the discount sets it; the two tax rates
    // are checked as amounts.
    bool percent;
    F focus;
};
QList<Figure> figures(const OrderItemDraft& d)
{
    return {{d.valDig, "Valor Unitário", false, F::ValDig}, {d.desconto, "Desc.(%)", true, F::Desconto},
            {d.percIpi, "Perc.Ipi", false, F::PercIpi}, {d.subTri, "Perc.St.", false, F::SubTri}};
}
} // namespace

// Tests only whether the texts can be read. values() uses it alone, and numbersRefusal runs it
// first, so the limit checks there work on readable text.
std::optional<OrderItemOutcome> OrderItemEntry::unreadRefusal(const OrderItemDraft& d)
{
    for (const Figure& f : figures(d))
        if (!OrderArith::parseTyped(f.text))
            return refused(Money::unreadMessage(QString::fromUtf8(f.caption), f.text), f.focus);
    // a size holds a count, read as its placement reads it
    if (const auto bad = withItsGrid(d).grid.unread(d.edits, d.verificar))
        return refused(bad->message, F::T1, bad->edit);
    return std::nullopt;
}

std::optional<OrderItemOutcome> OrderItemEntry::numbersRefusal(const OrderItemDraft& d)
{
    if (auto bad = unreadRefusal(d))
        return bad;
    for (const Figure& f : figures(d)) {
        const QString caption = QString::fromUtf8(f.caption);
        const QString m = f.percent ? OrderArith::percentRefusal(f.text, caption) : OrderArith::amountRefusal(f.text, caption);
        if (!m.isEmpty())
            return refused(m, f.focus);
    }
    const QStringList sizeCaptions = withItsGrid(d).grid.captions();
    // The box's index goes along in sizeEdit so that the page can focus the right one. A box
    // without a caption gets an empty one.
    for (int i = 0; i < d.edits.size(); ++i) {
        const QString m = OrderArith::amountRefusal(d.edits.at(i), sizeCaptions.value(i));
        if (!m.isEmpty())
            return refused(m, F::T1, i);
    }
    return std::nullopt;
}

// Key and colour come from the same helpers the lookups use, so a stored line can be found again
// from an equal draft. The complement repeats the colour after blank has become ".", and a blank
// code is stored as "*".
OrderLine OrderItemEntry::lineOf(const OrderItemDraft& d, const SizeGrid::Placement& p, const LineInput& in,
                                 const LineValues& v)
{
    OrderLine line;
    line.pedido = d.pedido;
    line.key = storedKey(d);
    line.cor = colour(d);
    line.produto = d.code.trimmed().isEmpty() ? QStringLiteral("*") : d.code;
    line.descricao = d.descricao;
    line.tipo = p.tipo;
    line.sizes = p.columns;
    line.complemento = line.cor;
    line.unidade = d.unidade;
    line.comDes = d.comDes;
    storeLineValues(line, in, v);
    return line;
}

OrderItemOutcome OrderItemEntry::save(const OrderItemDraft& draft)
{
    // Another workstation may take the same ITEM/SEQ meanwhile: the save reads and runs again.
    for (int attempt = 0;; ++attempt) {
        try {
            // Each run gets the untouched draft and works on its own copy, so a colour appended to
            // the description in a failed run is not appended twice.
            return saveOnce(draft);
        } catch (const DbError& e) {
            // Only a key clash is worth another run. Attempts count from 0, so the 51st clash in a
            // row is reported as not saved, like any other database error.
            if (!isKeyClash(e) || attempt >= 50) {
                OrderItemOutcome out;
                out.message = OrderLineStore::notSavedMessage() + u'\n' + e.logged();
                return out;
            }
        }
    }
}

// One complete try at the save. Every refusal returns before the commit, and a key clash on a new
// line is thrown on to save().
OrderItemOutcome OrderItemEntry::saveOnce(const OrderItemDraft& draft)
{
    using F = OrderItemOutcome::Focus;
    OrderItemDraft d = withItsGrid(draft);
    OrderItemOutcome out;
    // A further line of a product is refused when its product and colour are stored already.
    // On the way to a save the key read of the write checks it; a refusal on the way says the
    // duplicate first, as the check came first.
    const bool unique = !d.verificar && d.product && d.acao != 3 && !d.alterou;
    // Has to follow the computation of unique, which reads alterou as the caller set it. For acao
    // 3 both end up false, so the line is written with Mode::New and a repeated product is
    // allowed.
    if (!d.verificar && d.product && d.acao == 3) // "Inclui o produto existente": a further line
        d.alterou = false;
    const auto duplicate = [&] {
        OrderItemOutcome o;
        o.message = duplicateMessage(d.byColour);
        o.focus = d.byColour ? F::None : F::CorP;
        return o;
    };
    // The duplicate is looked up only when something else was refused. Leaving the quantity empty
    // for a product and colour already in the order thus reports the duplicate, not "Quantidade
    // zerada".
    const auto refusedFirst = [&](const OrderItemOutcome& refusal) {
        return unique && existing(d) ? duplicate() : refusal;
    };
    try {
        // the document's reads inside the save's own transaction (what another workstation
        // changed is seen and written against); the other databases' reads in one each
        TxGuard tx(dm_.db(kind_.headerDatabase));
        // A database joins the list only if something will be read from it: Trans when the caller
        // did not pass the company rules, Local when it did not pass the typed list.
        QList<QSqlDatabase> others{dm_.db(DbId::Main)};
        if (!d.companyRules)
            others << dm_.db(DbId::Trans);
        if (!d.typedList)
            others << dm_.db(DbId::Local);
        // Held in an optional so that it can be ended before the write, ahead of the end of its
        // scope.
        std::optional<ReadGuard> reads(std::in_place, others);
        std::optional<OrderLine> stored;
        if (!d.verificar && d.product && d.alterou)
            stored = existing(d);
        if (const auto refused = validate(d))
            return refusedFirst(*refused);
        // once, as stored: a refused press leaves the typed description as it was; a colour list's
        // line names its colours already
        if (kind_.itemRules().colourAfterDescription && !d.byColour) {
            // unread, the flag fails the save: a guess would store the description without
            // the colour it should name
            const QString cor = d.cor.trimmed();
            const bool grid = OrderItemsStore(dm_, d.pedido, d.company, kind_).companyHasSizeGrid();
            // "." and ".." name no colour and are not appended. For a company without a size grid,
            // "Camisa" in "Azul" is stored as "Camisa  Azul", with two spaces between.
            if (!grid && !cor.isEmpty() && cor != u"." && cor != u"..")
                d.descricao += QStringLiteral("  ") + cor;
        }
        const bool soma = d.alterou && d.acao == 2;
        // As in values(): stored quantities left in the draft would be added by input() whenever
        // acao is 2.
        if (!soma) {
            d.ta = {};
            d.qtdSemTam = Money();
        }
        const auto unplaced = [&](const SizeGrid::Placement& p) {
            OrderItemOutcome o;
            o.message = SizeGrid::unplacedMessage(p.unplaced);
            o.focus = F::T1;
            return o;
        };
        // A line that adds nothing can be placed now, before the chain and context are loaded. An
        // adding line has to wait for the quantities read under the lock further down.
        if (!soma) {
            if (const SizeGrid::Placement p = d.grid.place(d.edits, d.ta, d.verificar); !p.unplaced.isEmpty())
                return refusedFirst(unplaced(p));
        }
        try {
            const int item = d.alterou && stored ? stored->item : 0;
            const QList<Money> typed = d.typedList ? *d.typedList : ItemDiscounts(dm_, kind_).typedList();
            const QList<Money> lineChain = chain(d, item, typed);
            const LineContext context = d.companyRules ? LineContext::load(dm_, d.pedido, *d.companyRules, kind_)
                                                       : LineContext::load(dm_, d.pedido, d.company, kind_);
            // The typed list, chain and context are in memory by now, so the other databases'
            // reads end before the write begins. A new read that belongs under that guard has to
            // go above this line.
            reads.reset();
            OrderLineStore store(dm_, kind_);
            // Captures d by reference, so it must be called after d.ta and d.qtdSemTam have their
            // final values; input() reads both.
            const auto build = [&](const SizeGrid::Placement& p, LineValues& v) {
                const LineInput in = input(d, p, lineChain);
                v = CalculateItemValues(in, context);
                return lineOf(d, p, in, v);
            };
            LineValues v;
            if (soma) {
                // the typed quantities go onto the stored ones as they stand at the save, the line
                // held against other writers until it is stored
                const auto now = store.findIn(tx.db(), d.pedido, storedKey(d), colour(d), true);
                // The line may have been removed since it was shown. The throw is caught below and
                // becomes a refusal, with nothing written.
                if (!now)
                    throw OrderLineRefused(QStringLiteral("O item que seria alterado não está mais no pedido"));
                // The stored amount goes either into the size columns or into qtdSemTam, never
                // both, because input() adds the two together. Without sizes, 10 stored and 4
                // placed give 14.
                d.ta = d.grid.hasSizes() ? now->sizes : SizeColumns{};
                d.qtdSemTam = d.grid.hasSizes() ? Money() : now->qtdTotal;
                const SizeGrid::Placement p = d.grid.place(d.edits, d.ta, d.verificar);
                if (!p.unplaced.isEmpty())
                    return unplaced(p);
                out.where = store.saveIn(tx.db(), build(p, v), OrderLineStore::Mode::Replace, d.code, colour(d), typed);
            } else {
                const SizeGrid::Placement p = d.grid.place(d.edits, d.ta, d.verificar);
                const OrderLine line = build(p, v);
                // A changed line replaces its row. NewUnique makes the write itself refuse a
                // product and colour already stored; New skips that check, for acao 3 and for
                // lines without a checked product.
                const OrderLineStore::Mode mode = d.alterou ? OrderLineStore::Mode::Replace
                    : unique                                ? OrderLineStore::Mode::NewUnique
                                                            : OrderLineStore::Mode::New;
                out.where = store.saveIn(tx.db(), line, mode, d.code, colour(d), typed, d.sharedChainColour);
            }
            // saved is set only after the commit, so a commit that throws is reported as not
            // saved.
            tx.commit();
            out.saved = true;
            out.values = v;
            out.focus = F::Code;
        } catch (const OrderLineDuplicate&) {
            return duplicate();
        } catch (const OrderLineRefused& e) {
            out.message = e.display();
            // This may query the database again inside the handler; a DbError from it is still
            // caught by the outer catch.
            return refusedFirst(out);
        } catch (const OrderArith::Overflow&) {
            out.message = OrderArith::Overflow::message();
            out.focus = F::ValDig;
            return refusedFirst(out);
        }
    } catch (const DbError& e) {
        // A new line that lost its key to another writer goes back to save(), which reads again
        // and retries. The same clash on a changed line is reported at once.
        if (isKeyClash(e) && !d.alterou)
            throw;
        out.message = OrderLineStore::notSavedMessage() + u'\n' + e.logged();
    }
    return out;
}
