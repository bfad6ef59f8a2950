#include "orders/service/order_items_excel_import.h"
#include <algorithm>
#include "data/best_effort.h"
#include "data/schema_upgrade.h"
#include "orders/calc/order_arith.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_items_entry.h"
#include "orders/store/order_items_values.h"
#include "orders/store/order_discount_rules.h"
#include "orders/store/sales_policy.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "registries/products/typed_discounts.h"
#include "ui/messages.h"
#include "ui/user_action.h"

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
    case Reason::Dated:
        return QStringLiteral("CONTROLADO POR DATA");
    }
    return {};
}

void ExcelErrorBook::add(const QString& code, const QString& quantity, Reason r, const QString& limit)
{
    if (!started_) {
        started_ = true;
        book_.setText(0, 0, title());
        last_ = 2;
    }
    ++last_;
    book_.setText(last_ - 1, 0, code);
    book_.setText(last_ - 1, 1, quantity);
    if (!limit.isEmpty())
        book_.setText(last_ - 1, 2, limit);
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

ExcelColumnMap::Definition ExcelItemImport::mapDefinition(const SalesDocumentKind& kind)
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPPEDEXC");
    d.db = DbId::Local;
    d.keyColumn = QStringLiteral("CAMPO");
    d.fields = {{Codigo, QStringLiteral("CODIGO")},   {Quantidade, QStringLiteral("QUANTIDADE")},
                {Preco, QStringLiteral("PRECO")},     {Ipi, QStringLiteral("IPI")},
                {SubTri, QStringLiteral("SUBTRI")},   {Desconto, QStringLiteral("DESCONTO")},
                {DescMult, QStringLiteral("DESC.MULT.")}};
    while (d.fields.size() > kind.excelImport.mapFields)
        d.fields.removeLast();
    return d;
}

ExcelItemImport::ExcelItemImport(const ItemPanelContext& ctx, ExcelErrorBook& errors)
    : ctx_(ctx), errors_(errors), map_(*ctx.dm, mapDefinition(*ctx.kind))
{
}

void ExcelItemImport::ensureMap() { map_.EnsureImportMap(ExcelColumnMap::Table::MadeWhenMissing); }

namespace {
// A cell with a number; "." is how the map reads a column it has none for, so that column is
// left to the product's value like an empty cell.
bool excelIsNumber(const QString& t)
{
    const QString v = t.trimmed();
    bool ok = false;
    Money::parse(v, &ok);
    return ok && !v.isEmpty() && v != u".";
}

// A cell meant as a number that does not read as one ("1234.56", "2.00"): it goes to the
// row's checks, which refuse it by name, instead of the product's value taking its place.
bool excelBadNumber(const QString& t)
{
    const QString v = t.trimmed();
    const bool shaped = std::any_of(v.cbegin(), v.cend(), [](QChar c) { return c.isDigit(); })
        && std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c.isDigit() || QStringView(u".,-+").contains(c); });
    return shaped && !excelIsNumber(v);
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

// What one run reads once and writes in one transaction on the document's database (its
// reads of the transfer database in one of their own): the document's lines and discount
// rows, its line context and the typed list; each stored row is added to them, so a product
// twice in the sheet meets its first line.
struct ExcelItemImport::Run {
    Run(TDMTab& dm, const SalesDocumentKind& kind, int order, int company, int customer)
        : main(dm.db(kind.headerDatabase))
    {
        if (kind.headerDatabase != DbId::Trans)
            trans.emplace(dm.db(DbId::Trans));
        line = LineContext::load(dm, order, company, kind);
        for (const OrderLine& l : OrderLineStore(dm, kind).lines(order)) {
            const LineKey k = keyOf(l.key, l.cor);
            if (!stored.contains(k) || l.seq < stored[k].seq)
                stored.insert(k, l);
        }
        QSqlQuery q = Sql::exec(main.db(),
            QStringLiteral("select ITEM, PRODUTO, COR, PERCENTUAL from %1 where PEDIDO = :P order by ITEM, SEQ").arg(kind.discountTable),
            {{QStringLiteral("P"), order}});
        while (q.next()) {
            const int item = q.value(0).toInt();
            const Money pc = Money::fromVariant(q.value(3));
            if (item == ItemDiscounts::kPending)
                pending[q.value(1).toString() + u'\x1f' + q.value(2).toString()] << pc;
            else
                chains[item] << pc;
        }
        typedInTable = TypedDiscounts(dm.db(DbId::Local)).lastSeq() != 0;
        QSqlQuery last = Sql::exec(main.db(),
            QStringLiteral("select coalesce(max(ITEM), 0), coalesce(max(SEQ), 0) from %1 where PEDIDO = :P").arg(kind.itemTable),
            {{QStringLiteral("P"), order}});
        if (last.next()) {
            lastItem = last.value(0).toInt();
            lastSeq = last.value(1).toInt();
        }
        last.finish();
        const QSqlDatabase t = dm.db(DbId::Trans);
        byCode = std::make_unique<Sql::Prepared>(t, ProductPick::rowSelect()
            + QStringLiteral("where COD_DA_FABRICA = ? and COD_LINHA = ? order by COD_DA_FABRICA, COD_CLASSE, SEQ_USUARIO"));
        byCodeInCollection = std::make_unique<Sql::Prepared>(t, ProductPick::rowSelect()
            + QStringLiteral("where COD_DA_FABRICA = ? and COD_LINHA = ? and LINHA = ? order by COD_DA_FABRICA, COD_CLASSE, "
                             "SEQ_USUARIO"));
        sizes = std::make_unique<Sql::Prepared>(t,
            QStringLiteral("select SEQUENCIATAM, TAMANHO, QTDVEN from TAMPRO where CODIGOFORNECEDOR = ? and CODIGOCLASSE = ? "
                           "and SEQUENCIA = ? order by SEQUENCIATAM"));
        price = std::make_unique<Sql::Prepared>(t,
            QStringLiteral("select PRECO from PREPRO where LINHA = ? and CLASSE = ? and SEQ = ? and REFERENCIA = ?"));
        insertLine = std::make_unique<Sql::Prepared>(main.db(), Sql::insertSql(kind.itemTable, OrderLineStore::columns()));
        insertChain = std::make_unique<Sql::Prepared>(main.db(),
            QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (?, ?, ?, ?, ?, ?)").arg(kind.discountTable));
        dropPending = std::make_unique<Sql::Prepared>(main.db(),
            QStringLiteral("delete from %1 where PEDIDO = ? and PRODUTO = ? and COR = ? and ITEM = ?").arg(kind.discountTable));
        savepoint = std::make_unique<Sql::Prepared>(main.db(), QStringLiteral("savepoint EXCEL_ROW"));
        undoRow = std::make_unique<Sql::Prepared>(main.db(), QStringLiteral("rollback to savepoint EXCEL_ROW"));
        // what the customer brings to every line: the exemption and the company's ST for it
        ProductPick pick(dm);
        exempt = pick.customerSitIpi(customer) == 1;
        QSqlQuery st = Sql::exec(t, QStringLiteral("select PER from SUBTRIEMPCLI where CODREP = :R and CODCLI = :C"),
                                 {{QStringLiteral("R"), company}, {QStringLiteral("C"), customer}});
        if (st.next())
            customerSt = Money::fromVariant(st.value(0));
    }
    // The products, sizes and table prices of the sheet's codes, read before the walk in
    // blocks of one statement each, inside the run's transaction on the transfer database:
    // what a read per row would find there. A code with no product is known missing. When a
    // read fails, what it would have read is left to the reads per row.
    void readAhead(const QSqlDatabase& t, const QStringList& codes, int company, const QString& collection,
                   const QString& reference)
    {
        // an empty cell is no code (bound, it matches nothing), and a hash takes it for ""
        QHash<QString, std::optional<ProductRow>> found;
        QList<QVariantList> keys;
        for (const QString& c : codes) {
            if (c.isNull())
                continue;
            found.insert(c, std::nullopt);
            keys << QVariantList{company, c};
        }
        const bool read = bestEffort("the products read ahead of the walk (each row reads its own)", [&] {
            readInBlocks(t, ProductPick::rowSelect() + QStringLiteral("where "),
                QStringLiteral("(COD_LINHA = ? and COD_DA_FABRICA = ?)"), keys,
                collection.isEmpty() ? QString() : QStringLiteral(" and LINHA = ?"),
                collection.isEmpty() ? QVariantList() : QVariantList{collection}, [&](const QSqlQuery& q) {
                    // of a code's products, the first in key order, as the read per row takes it
                    ProductRow p = ProductPick::rowOf(q);
                    const auto it = found.find(p.code);
                    if (it != found.end()
                        && (!*it || std::pair(p.key.classCode, p.key.seq) < std::pair((*it)->key.classCode, (*it)->key.seq)))
                        *it = std::move(p);
                });
        });
        if (!read)
            return;
        products.emplace();
        QList<QVariantList> seats;
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            if (!*it)
                continue;
            products->insert(it.key(), **it);
            seats << QVariantList{company, (*it)->key.classCode, (*it)->key.seq};
        }
        bestEffort("the sizes and prices read ahead of the walk (each row reads its own)", [&] {
            QHash<Seat, QList<ProductSize>> read;
            readInBlocks(t, QStringLiteral("select CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO, QTDVEN from TAMPRO where "),
                QStringLiteral("(CODIGOFORNECEDOR = ? and CODIGOCLASSE = ? and SEQUENCIA = ?)"), seats, {}, {},
                [&](const QSqlQuery& q) {
                    read[{q.value(0).toInt(), q.value(1).toInt()}]
                        << ProductSize{q.value(2).toInt(), q.value(3).toString(), q.value(4)};
                });
            for (QList<ProductSize>& l : read)
                std::sort(l.begin(), l.end(), [](const ProductSize& a, const ProductSize& b) { return a.position < b.position; });
            sizesRead.emplace(std::move(read));
            if (!reference.trimmed().isEmpty()) {
                QHash<Seat, Money> prices;
                readInBlocks(t, QStringLiteral("select CLASSE, SEQ, PRECO from PREPRO where "),
                    QStringLiteral("(LINHA = ? and CLASSE = ? and SEQ = ?)"), seats, QStringLiteral(" and REFERENCIA = ?"),
                    {reference}, [&](const QSqlQuery& q) {
                        const Seat at{q.value(0).toInt(), q.value(1).toInt()};
                        if (!prices.contains(at) && !q.value(2).isNull())
                            prices.insert(at, Money::fromVariant(q.value(2)));
                    });
                pricesRead.emplace(std::move(prices));
            }
        });
    }
    // Runs `head` with `branch` once for each of a block of keys, joined by "or", then `tail`,
    // over `keys` in blocks of a fixed width (the last block repeats its last key): each key
    // is the values of one branch, `after` the values of `tail`. Each branch is one look-up of
    // an index, where a list of values beside a fixed column would walk the index prefix.
    static void readInBlocks(const QSqlDatabase& db, const QString& head, const QString& branch, const QList<QVariantList>& keys,
                             const QString& tail, const QVariantList& after, const std::function<void(const QSqlQuery&)>& row)
    {
        constexpr qsizetype kBlock = 8;
        if (keys.isEmpty())
            return;
        Sql::Prepared read(db, head + u'(' + QStringList(kBlock, branch).join(QStringLiteral(" or ")) + u')' + tail);
        for (qsizetype from = 0; from < keys.size(); from += kBlock) {
            QVariantList v;
            for (qsizetype k = 0; k < kBlock; ++k)
                v << keys.at(std::min(from + k, keys.size() - 1));
            v << after;
            QSqlQuery& q = read.run(v);
            while (q.next())
                row(q);
            q.finish();
        }
    }
    // The company's product of exactly this code (in the collection when one is given).
    std::optional<ProductRow> product(const QString& code, int company, const QString& collection)
    {
        if (products) {
            if (code.isNull())
                return std::nullopt;
            const auto it = products->constFind(code);
            return it == products->cend() ? std::nullopt : std::optional<ProductRow>(*it);
        }
        QSqlQuery& q = collection.isEmpty() ? byCode->run({code, company}) : byCodeInCollection->run({code, company, collection});
        std::optional<ProductRow> out;
        while (!out && q.next()) {
            ProductRow p = ProductPick::rowOf(q);
            if (p.code == code)
                out = std::move(p);
        }
        q.finish();
        return out;
    }
    SizeGrid sizeGrid(TDMTab& dm, const ProductRow& p)
    {
        QList<ProductSize> list;
        if (sizesRead) {
            list = sizesRead->value({p.key.classCode, p.key.seq});
        } else {
            QSqlQuery& q = sizes->run({p.key.company, p.key.classCode, p.key.seq});
            while (q.next())
                list << ProductSize{q.value(0).toInt(), q.value(1).toString(), q.value(2)};
            q.finish();
        }
        const QString g = QStringLiteral("%1/").arg(p.key.company) + p.seqTam.toString();
        if (!grids.contains(g))
            grids.insert(g, ProductPick(dm).grid(p.key.company, p.seqTam));
        return SizeGrid(list, grids.value(g), p.seqTam);
    }
    // The company's dated product rules, read on first use: the last row (by ID) of each code.
    const DatedProductRule* datedRule(const QSqlDatabase& transfer, int company, const QString& code)
    {
        if (!dated) {
            dated.emplace();
            // no table yet: no rule; a table that cannot be read fails the run
            if (SchemaUpgrade::tableExists(transfer, QStringLiteral("PRODESDAT"))) {
                QSqlQuery q = Sql::exec(transfer,
                    QStringLiteral("select CODPRO, DATLIM, DESCONTO from PRODESDAT where CODREP = :R order by ID"),
                    {{QStringLiteral("R"), company}});
                while (q.next()) {
                    DatedProductRule r;
                    r.limit = q.value(1).isNull() ? QDate() : q.value(1).toDate();
                    r.discount = q.value(2).isNull() ? Money() : Money::fromDouble(q.value(2).toDouble());
                    dated->insert(q.value(0).toString().trimmed(), r);
                }
            }
        }
        const auto it = dated->constFind(code.trimmed());
        return it == dated->cend() ? nullptr : &*it;
    }
    // The product's sales policy: PER of the first row (by ID) whose ValFin is not below the
    // item's value with taxes; read once per run.
    std::optional<Money> policyDiscount(const QSqlDatabase& transfer, int company, const QString& code, Money value)
    {
        if (!policy) {
            policy.emplace();
            // no table yet: no policy; a table that cannot be read fails the run
            if (SchemaUpgrade::tableExists(transfer, QStringLiteral("POLVEN"))) {
                QSqlQuery q = Sql::exec(transfer,
                    QStringLiteral("select CODPRO, VALFIN, PER from POLVEN where CODREP = :R and CODPRO is not null order by ID"),
                    {{QStringLiteral("R"), company}});
                while (q.next())
                    (*policy)[q.value(0).toString().trimmed()]
                        << std::pair{Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2))};
            }
        }
        for (const auto& [valFin, per] : policy->value(code.trimmed()))
            if (!(valFin < value))
                return per;
        return std::nullopt;
    }
    Money tablePrice(const ProductKey& key, const QString& reference)
    {
        if (reference.trimmed().isEmpty())
            return Money();
        if (pricesRead)
            return pricesRead->value({key.classCode, key.seq});
        const QVariant v = price->scalar({key.company, key.classCode, key.seq, reference});
        return v.isNull() ? Money() : Money::fromVariant(v);
    }
    // A line's key and colour, no colour standing as "." as stored.
    struct LineKey {
        ProductKey key;
        QString cor;
        bool operator==(const LineKey&) const = default;
        friend size_t qHash(const LineKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.key.company, k.key.classCode, k.key.seq, k.cor);
        }
    };
    static LineKey keyOf(const ProductKey& k, const QString& cor)
    {
        return {k, cor.isEmpty() ? QStringLiteral(".") : cor};
    }
    static QString chainKey(const QString& product, const QString& colour)
    {
        return ItemDiscounts::productKey(product) + u'\x1f' + ItemDiscounts::colourKey(colour);
    }
    void commit()
    {
        main.commit();
        if (trans)
            trans->commit();
    }

    TxGuard main;
    std::optional<TxGuard> trans;
    LineContext line;
    QHash<LineKey, OrderLine> stored;          // the document's lines by key and colour
    QHash<int, QList<Money>> chains;           // their discount rows by ITEM
    QHash<QString, QList<Money>> pending;      // rows waiting for a line, by product and colour
    QList<Money> typed;                        // the row's list (the order's seventh column)
    bool typedInTable = false;                 // the page's typed list had rows: emptied at the end
    int lastItem = 0, lastSeq = 0;             // the next line takes one more of each
    bool exempt = false;
    std::optional<Money> customerSt;
    QHash<QString, QStringList> grids;         // the company's size grids by number
    // A product's class and sequence within the run's company.
    using Seat = std::pair<int, int>;
    std::optional<QHash<QString, ProductRow>> products; // read ahead: the sheet's codes found
    std::optional<QHash<Seat, QList<ProductSize>>> sizesRead;
    std::optional<QHash<Seat, Money>> pricesRead;       // under the header's reference
    std::optional<QHash<QString, DatedProductRule>> dated;
    std::optional<QHash<QString, QList<std::pair<Money, Money>>>> policy; // code -> (ValFin, PER) by ID
    std::unique_ptr<Sql::Prepared> byCode, byCodeInCollection, sizes, price, insertLine, insertChain, dropPending,
        savepoint, undoRow;
};

// The row's own discount list (column 7) replaces the typed list; a bad list is said and the
// row goes on without one.
void ExcelItemImport::typeRowDiscounts(Run& run, const QString& code, const QString& desMul)
{
    run.typed.clear();
    if (desMul.isEmpty() || desMul == u".")
        return;
    // each percentage of the list from 0 to 100, or no list at all
    QString outOfRange;
    for (const QString& piece : desMul.split(u';'))
        if (OrderArith::parseTyped(piece) && !OrderArith::percentRefusal(piece, QStringLiteral("DESC.MULT.")).isEmpty())
            outOfRange = OrderArith::percentRefusal(piece, QStringLiteral("DESC.MULT."));
    if (!outOfRange.isEmpty()) {
        ShowMessageForm(code + QStringLiteral(" - ") + outOfRange);
        return;
    }
    QList<Money> list;
    for (const QString& raw : desMul.split(u';')) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        bool ok = false;
        const Money m = Money::parse(piece, &ok);
        if (!ok) {
            ShowMessageForm(TypedDiscounts::rewriteRefusal(piece));
            return;
        }
        list << m;
    }
    run.typed = list;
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
                               const ProductRow& product, const SalesDocumentKind::ExcelImport& rules, bool customerSt)
{
    const bool tablePriceWhenUnmapped = rules.tablePriceWhenUnmapped, stOverSheet = rules.customerStOverSheet;
    d.descricao = pf.desP;
    d.unidade = pf.unidade;
    const QString price = v.value(2).trimmed();
    const bool noPrice = price.isEmpty() || price == u"."
        || (rules.productValuesForText && !excelIsNumber(price) && !excelBadNumber(price));
    d.valDig = !noPrice ? price
        : tablePriceWhenUnmapped                   ? pf.valDig.toString(4, false)
                                                   : product.preco.toString(4, false);
    const QString ipi = v.value(3).trimmed();
    d.percIpi = excelBadNumber(ipi) || (excelIsNumber(ipi) && SizeGrid::amount(ipi) != Money())
        ? ipi : pf.percIpi.toString(4, false);
    const QString st = v.value(4).trimmed();
    d.subTri = (excelBadNumber(st) || (excelIsNumber(st) && SizeGrid::amount(st) != Money())) && !(stOverSheet && customerSt) ? st
                                                                                                  : pf.subTri.toString(4, false);
    const QString des = v.value(5).trimmed();
    d.desconto = excelIsNumber(des) || excelBadNumber(des) ? des : QStringLiteral("0");
    d.edits = QStringList{v.value(1)};
}

void ExcelItemImport::draftFree(OrderItemDraft& d, const QStringList& v) const
{
    const QString price = v.value(2).trimmed();
    d.verificar = true;
    d.code = v.value(0);
    d.descricao = QStringLiteral("INEXISTE");
    d.unidade = QStringLiteral("..");
    // plain text or a zero is no price; a number-shaped cell that does not read is refused
    const std::optional<Money> typed = SizeGrid::amount(price);
    d.valDig = price.isEmpty() || price == u"." || (typed ? typed->isZero() : !excelBadNumber(price)) ? QStringLiteral("1") : price;
    d.percIpi = d.subTri = d.desconto = QStringLiteral("0");
    d.edits = QStringList{v.value(1)};
}

QString ExcelItemImport::quantityRefusal(const QString& code, const QString& qtd) const
{
    if (const QString bad = OrderArith::amountRefusal(qtd, QStringLiteral("QUANTIDADE")); !bad.isEmpty())
        return code + QStringLiteral(" - ") + bad;
    if (ctx_.kind->excelImport.wholeQuantities && !SizeGrid::count(qtd))
        return notWholeMessage(code, qtd);
    return {};
}

bool ExcelItemImport::datedDiscount(Run& run, OrderItemDraft& d, const QString& code, const QString& qtd, Outcome& out)
{
    const DatedProductRule* rule = run.datedRule(ctx_.dm->db(DbId::Trans), ctx_.company, code);
    if (!rule)
        return false;
    const QDate today = QDate::currentDate();
    const bool noLimit = !rule->limit.isValid() || rule->limit == QDate(1900, 1, 1);
    if (!noLimit && rule->limit <= today)
        return false; // expired: the row goes on without it
    if (!rule->discount.isZero())
        d.desconto = rule->discountText();
    if (noLimit)
        return false;
    errors_.add(code, qtd, ExcelErrorBook::Reason::Dated, rule->limit.toString(QStringLiteral("dd/MM/yyyy")));
    ++out.refused;
    return true;
}

bool ExcelItemImport::storeLine(Run& run, OrderItemDraft d, const QString& code, const QString& qtd, Outcome& out)
{
    TDMTab& dm = *ctx_.dm;
    const SalesDocumentKind& kind = *ctx_.kind;
    const auto said = [&](const QString& why) {
        ShowMessageForm(code + QStringLiteral(" - ") + why);
        return false;
    };
    (void)qtd;
    (void)out;
    if (const auto refused = OrderItemEntry::validate(d))
        return said(refused->message);
    const QString colour = OrderItemEntry::colour(d);
    const Run::LineKey key = Run::keyOf(OrderItemEntry::storedKey(d), colour);
    const auto stored = run.stored.constFind(key);
    const bool soma = d.alterou && d.acao == 2 && stored != run.stored.cend();
    d.ta = soma && d.grid.hasSizes() ? stored->sizes : SizeColumns{};
    d.qtdSemTam = soma && !d.grid.hasSizes() ? stored->qtdTotal : Money();
    const SizeGrid::Placement p = d.grid.place(d.edits, d.ta, d.verificar);
    if (!p.unplaced.isEmpty())
        return said(SizeGrid::unplacedMessage(p.unplaced));
    // the line's own rows (a line added to) and those waiting for it, else the row's list
    const QString chainKey = Run::chainKey(d.code, colour);
    QList<Money> own = soma ? run.chains.value(stored->item) : QList<Money>();
    own += run.pending.value(chainKey);
    try {
        LineInput in = OrderItemEntry(dm, kind).input(d, p, own.isEmpty() ? run.typed : own);
        LineValues v = CalculateItemValues(in, run.line);
        // the product's policy by the value the row's own fields give, then the line again
        if (kind.excelImport.productPolicy && d.product && !d.verificar) {
            if (const auto per = run.policyDiscount(dm.db(DbId::Trans), ctx_.company, d.code, v.total)) {
                d.desconto = per->rounded(0, Money::Rounding::HalfAwayFromZero).toString(0, false);
                in = OrderItemEntry(dm, kind).input(d, p, own.isEmpty() ? run.typed : own);
                v = CalculateItemValues(in, run.line);
            }
        }
        OrderLine line = OrderItemEntry::lineOf(d, p, in, v);
        const bool hadPending = run.pending.contains(chainKey);
        // the rows waiting for the line go under it, else the row's list
        const QList<Money> moved = soma ? QList<Money>() : hadPending ? run.pending.value(chainKey) : run.typed;
        // a row is stored whole or not at all: its line and the rows it takes
        const bool several = soma || hadPending || !moved.isEmpty();
        if (several)
            run.savepoint->run();
        try {
            if (soma) {
                const OrderLineStore::Saved where = OrderLineStore(dm, kind).saveIn(
                    run.main.db(), line, OrderLineStore::Mode::Replace, d.code, colour, run.typed);
                line.item = where.item;
                line.seq = where.seq;
                run.chains[line.item] += run.pending.take(chainKey);
            } else {
                line.item = run.lastItem + 1;
                line.seq = run.lastSeq + 1;
                run.insertLine->run(OrderLineStore::values(line));
                const QString pr = ItemDiscounts::productKey(d.code), cr = ItemDiscounts::colourKey(colour);
                if (hadPending)
                    run.dropPending->run({ctx_.order, pr, cr, ItemDiscounts::kPending});
                int seq = 0;
                for (const Money& pc : moved)
                    run.insertChain->run({ctx_.order, line.item, pr, cr, ++seq, pc.toDouble()});
                run.lastItem = line.item;
                run.lastSeq = line.seq;
                run.pending.remove(chainKey);
                run.chains[line.item] = moved;
            }
        } catch (...) {
            if (several)
                run.undoRow->run();
            throw;
        }
        run.stored.insert(key, line);
    } catch (const OrderLineRefused& e) {
        return said(e.display());
    } catch (const OrderArith::Overflow&) {
        return said(OrderArith::Overflow::message());
    } catch (const DbError& e) {
        return said(OrderLineStore::notSavedMessage() + u'\n' + e.logged());
    }
    return true;
}

bool ExcelItemImport::postRow(Run& run, const QStringList& v, const Options& o, Outcome& out)
{
    TDMTab& dm = *ctx_.dm;
    const QString code = v.value(0);
    const QString qtd = v.value(1);
    using Reason = ExcelErrorBook::Reason;
    typeRowDiscounts(run, code, v.value(6).trimmed());
    if (progress)
        progress(code);
    if (o.verificar && ctx_.kind->excelImport.freeItems) {
        if (const QString bad = quantityRefusal(code, qtd); !bad.isEmpty())
            return refuse(bad, code, qtd, Reason::BadNumber, out);
        OrderItemDraft d;
        d.pedido = ctx_.order;
        d.company = ctx_.company;
        d.cor = QStringLiteral(".");
        d.si = ctx_.si;
        d.sb = ctx_.sb;
        d.incItens = ctx_.incItens;
        draftFree(d, v);
        if (!storeLine(run, d, code, qtd, out))
            return false;
        ++out.stored;
        return true;
    }

    const std::optional<ProductRow> product = run.product(code, ctx_.company, collection());
    if (!product)
        return refuse(QStringLiteral("PRODUTO NÃO EXISTE - ") + code, code, qtd, Reason::Missing, out);
    // a quantity that is no number, is negative (or is not whole where it must be): the row
    // is listed, nothing stored
    if (const QString bad = quantityRefusal(code, qtd); !bad.isEmpty())
        return refuse(bad, code, qtd, Reason::BadNumber, out);
    const ProductItemFields pf = ProductPick::fieldsOf(*product, run.tablePrice(product->key, ctx_.reference), run.exempt,
                                                       run.customerSt, ctx_.multiples);
    // The package multiple in fixed point: 63 of 0,7 is a multiple.
    const Money q = *SizeGrid::amount(qtd); // it reads: quantityRefusal passed
    if (ctx_.multiples && !pf.valMulEmb.isZero() && !q.isZero() && !SizeGrid::multipleOk(q, pf.valMulEmb))
        return refuse(QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : ") + pf.embL, code, qtd,
                      Reason::NotMultiple, out);

    OrderItemDraft d;
    d.pedido = ctx_.order;
    d.company = ctx_.company;
    d.product = product;
    d.grid = run.sizeGrid(dm, *product);
    d.code = product->code;
    d.cor = ctx_.colour.trimmed().isEmpty() ? QStringLiteral(".") : ctx_.colour;
    d.si = ctx_.si;
    d.sb = ctx_.sb;
    d.incItens = ctx_.incItens;
    if (const auto stored = run.stored.constFind(Run::keyOf(product->key, OrderItemEntry::colour(d)));
        stored != run.stored.cend()) {
        if (!o.emDup)
            return refuse(QStringLiteral("PRODUTO JÁ LANÇADO  - ") + code, code, qtd, Reason::Duplicate, out);
        draftOnStored(d, *stored, qtd);
    } else {
        draftNew(d, v, pf, *product, ctx_.kind->excelImport, run.customerSt.has_value());
        if (ctx_.kind->excelImport.datedDiscounts && datedDiscount(run, d, code, qtd, out))
            out.dated = true;
    }
    if (const auto bad = OrderItemEntry::numbersRefusal(d))
        return refuse(code + QStringLiteral(" - ") + bad->message, code, qtd, Reason::BadNumber, out);
    if (!storeLine(run, d, code, qtd, out))
        return false;
    ++out.stored;
    return true;
}

QString ExcelItemImport::collection() const
{
    return !ctx_.collection.trimmed().isEmpty() && ctx_.collection != u".." ? ctx_.collection : QString();
}

QString ExcelItemImport::countedMessage(int stored, int refused)
{
    const QString counts = QStringLiteral("ITENS GRAVADOS: %1 - LINHAS RECUSADAS: %2").arg(stored).arg(refused);
    if (stored > 0 && refused == 0)
        return QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO - ") + counts;
    return QStringLiteral("IMPORTAÇÃO TERMINADA - ") + counts;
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
    Options opt = o;
    if (!ctx_.kind->excelImport.addsToDuplicates)
        opt.emDup = false;
    if (hasItems && !opt.emDup && ctx_.kind->excelImport.asksOverStoredItems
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
    bool typedInTable = false;
    try {
        Run run(dm, *ctx_.kind, ctx_.order, ctx_.company, ctx_.customer);
        typedInTable = run.typedInTable;
        QList<QStringList> rows;
        for (int r = first - 1; r < grid.rowCount(); ++r) {
            QStringList v;
            for (int field = Codigo; field <= ctx_.kind->excelImport.mapFields; ++field)
                v << map_.ReadMappedCell(grid, field, r);
            rows << v;
        }
        out.rows = int(rows.size());
        if (!(opt.verificar && ctx_.kind->excelImport.freeItems)) {
            QStringList codes;
            for (const QStringList& v : rows)
                codes << v.value(0);
            codes.removeDuplicates();
            run.readAhead(dm.db(DbId::Trans), codes, ctx_.company, collection(), ctx_.reference);
        }
        for (const QStringList& v : rows) {
            try {
                postRow(run, v, opt, out);
            } catch (const DbError& e) {
                ShowMessageForm(v.value(0) + QStringLiteral(" - ") + e.logged());
            }
        }
        // the header's totals wait for the next calculation, as after a typed line
        if (out.stored > 0)
            Sql::exec(run.main.db(),
                      QStringLiteral("update %1 set VALORPEDIDO = 0, QTDTOTAL = 0 where %2 = :P").arg(ctx_.kind->headerTable, ctx_.kind->numberColumn),
                      {{QStringLiteral("P"), ctx_.order}});
        run.commit();
    } catch (const DbError& e) {
        // the run could not start or end: nothing of it is stored
        ShowMessageForm(OrderLineStore::notSavedMessage() + u'\n' + e.logged());
        out.stored = 0;
    }
    if (out.dated)
        ShowMessageForm(datedWarning());
    if (typedInTable) {
        runUserAction([&] {
            TypedDiscounts(dm.db(DbId::Local)).clear(); // the last row's list is not left for typed items
        });
    }
    // The company's class discounts go onto the imported items before the totals are worked out.
    if (out.stored > 0 && !ctx_.noPolicy && ctx_.kind->finish.policyChecks) {
        try {
            SalesPolicy policy(dm, *ctx_.kind);
            if (policy.hasClassRules(ctx_.company))
                policy.applyClassDiscounts(ctx_.order, ctx_.company);
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
    if (out.stored > 0 && ctx_.itemsAdded)
        ctx_.itemsAdded();
    // The totals are written before the user is told the import is done; a kind whose items page
    // only shows its running total (its calculation is on its totals page) has no failure to wait for.
    out.calculated = calculateAfterImport(ctx_);
    if (out.calculated || ctx_.kind->calculation.valueOnItemsPage)
        ShowMessageForm(ctx_.kind->excelImport.countsInMessage ? countedMessage(out.stored, out.rows - out.stored)
                                                               : QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
    if (out.refused > 0) {
        try {
            out.errorBook = errors_.show();
        } catch (const sheet::SheetError& e) {
            ShowMessageForm(e.message());
        }
    }
    return out;
}
