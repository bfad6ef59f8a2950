/*
 * Keeps the product list in memory so that typing in the search need not query the database at
 * each key. load reads the rows into all_, order_ holds indexes into all_ in display order, and
 * view_ holds the positions in order_ that pass the filters and the search text. open, search and
 * the apply and undo methods set that state and call rebuild, which replaces view_ and returns to
 * the first row. A change of all_ or order_ raises generation_, which drops the kept matches, and
 * needs a rebuild before view_ is used again.
 */
#include "registries/products/product_lookup.h"

#include "data/shared_query.h"
#include "platform/core/app_paths.h"
#include "platform/text/pattern_filter.h"

#include "platform/text/cp1252.h"
#include "ui/text_order.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {
// Ignores case. On false `out` is not written, so the caller must not read it.
bool lookupColumnOf(const QString& field, LookupColumn& out)
{
    const QString f = field.toUpper();
    if (f == QLatin1String("COD_LINHA"))
        out = LookupColumn::Company;
    else if (f == QLatin1String("COD_DA_FABRICA"))
        out = LookupColumn::FactoryCode;
    else if (f == QLatin1String("DESCRICAO"))
        out = LookupColumn::Description;
    else if (f == QLatin1String("LINHA"))
        out = LookupColumn::Collection;
    else if (f == QLatin1String("COD_BARRA"))
        out = LookupColumn::Barcode;
    else
        return false;
    return true;
}
}

// readAll takes the values by position, so this column order and its indexes 0 to 11 have to
// change together.
const QString& LookupProduct::selectSql()
{
    static const QString sql = QStringLiteral(
        "select COD_LINHA, COD_DA_FABRICA, Cod_Classe, Seq_Usuario,  DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, "
        "LINHA, COD_BARRA, ATIVADO, SEQTAM from PRODUTO");
    return sql;
}

std::vector<LookupProduct> LookupProduct::readAll(QSqlQuery& q)
{
    q.setForwardOnly(true);
    std::vector<LookupProduct> rows;
    while (q.next()) {
        LookupProduct p;
        p.company = q.value(0).toInt();
        // A NULL code has to stay a null QString and not turn into empty text: load tells them
        // apart with isNull() to sort the NULLs first.
        p.factoryCode = q.value(1).toString();
        p.classCode = q.value(2).toInt();
        p.seq = q.value(3).toInt();
        p.description = q.value(4).toString();
        p.price = Money::fromVariant(q.value(5));
        p.ipi = q.value(6).toDouble();
        p.st = q.value(7).toDouble();
        p.collection = q.value(8).toString();
        p.barcode = q.value(9).toString();
        p.situation = q.value(10).toInt();
        p.seqTam = q.value(11).toInt();
        rows.push_back(std::move(p));
    }
    return rows;
}

namespace {
// Unsigned, so that bytes from 0x80 up sort after ASCII and can index the 256 counters; as signed
// char they would be negative.
unsigned char codeByte(QChar ascii) { return static_cast<unsigned char>(ascii.unicode()); }
unsigned char codeByte(char encoded) { return static_cast<unsigned char>(encoded); }

// The rows in the order "order by COD_DA_FABRICA" gives them, equal codes in the order read.
// Firebird's order for the Windows-1252 column: nulls first, then byte by byte, the shorter
// text read as padded with blanks. Each code is padded once to the longest (ASCII copied
// straight, the others encoded), and the rows are sorted a byte position at a time from the
// last: each pass is stable, so equal codes keep the order read.
template <class IsNull>
std::vector<int> factoryCodeOrder(const PackedTexts& codes, IsNull isNull)
{
    // Take the codes "AB" and "A": n and width are 2, and keys holds A, A, B, blank. The pass on
    // position 1 puts the blank (32) before B (66), which gives the order 1, 0. Position 0 is A in
    // both and is skipped, so "A" ends before "AB".
    const std::size_t n = std::size_t(codes.size());
    std::vector<std::pair<std::size_t, QByteArray>> encoded; // the codes beyond ASCII, in Windows-1252
    std::size_t width = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const QStringView c = codes.at(int(i));
        if (std::any_of(c.cbegin(), c.cend(), [](QChar ch) { return ch.unicode() >= 0x80; })) {
            encoded.emplace_back(i, cp1252::encode(c.toString()));
            width = std::max(width, std::size_t(encoded.back().second.size()));
        } else {
            width = std::max(width, std::size_t(c.size()));
        }
    }
    // byte position p of row i at keys[p * n + i], so that a pass reads one short column
    std::vector<unsigned char> keys(n * width, ' ');
    const auto put = [&](std::size_t row, auto bytes) {
        std::size_t at = row;
        for (auto b : bytes) {
            keys[at] = codeByte(b);
            at += n;
        }
    };
    for (std::size_t i = 0; i < n; ++i)
        put(i, codes.at(int(i)));
    // The direct copy wrote these rows too, with their Unicode values cut to one byte. They are
    // blanked and written again from the encoded bytes: the euro sign, U+20AC, was cut to 0xAC and
    // becomes 0x80 here.
    for (const auto& [row, bytes] : encoded) {
        for (std::size_t at = row; at < keys.size(); at += n)
            keys[at] = ' ';
        put(row, bytes);
    }
    std::vector<int> order(n), moved(n);
    std::iota(order.begin(), order.end(), 0);
    // Runs from the last position to the first, because a later pass outranks the earlier ones.
    // Testing before the decrement lets the unsigned p stop at 0 and skips the loop when width is
    // 0.
    for (std::size_t p = width; p-- > 0;) {
        const unsigned char* column = keys.data() + p * n;
        if (std::all_of(column, column + n, [&](unsigned char b) { return b == column[0]; }))
            continue; // the same byte in every code
        // four counts a byte, so that a run of equal bytes does not wait on one counter
        std::array<std::array<std::size_t, 256>, 4> counts{};
        for (std::size_t i = 0; i < n; ++i)
            ++counts[i % 4][column[i]];
        // The first free slot for each byte value. With the bytes B, A, B, at[A] is 0 and at[B] is
        // 1, so the two B rows take slots 1 and 2 in the order they are met, which keeps the pass
        // stable.
        std::array<std::size_t, 256> at{};
        for (std::size_t b = 0, start = 0; b < 256; ++b) {
            at[b] = start;
            start += counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b];
        }
        for (int r : order)
            moved[at[column[r]]++] = r;
        order.swap(moved);
    }
    // In keys a NULL code is all blanks, just like an empty one, so the passes cannot part them.
    // With 2 NULLs, those rows fill the slots from 0 and the others the slots from 2, both groups
    // in the order they had.
    std::size_t nulls = 0;
    for (std::size_t i = 0; i < n; ++i)
        nulls += isNull(int(i)) ? 1 : 0;
    if (nulls > 0) {
        std::size_t first = 0, rest = nulls;
        for (int r : order)
            moved[isNull(r) ? first++ : rest++] = r;
        order.swap(moved);
    }
    return order;
}
}

ProductLookup::ProductLookup(QSqlDatabase transfer) : db_(std::move(transfer)) {}

// The query runs before the row data is changed, so if it throws, the rows already in memory are
// still there.
void ProductLookup::load(Order order)
{
    QString sql = LookupProduct::selectSql();
    if (order == Order::Description)
        sql += QStringLiteral(" order by ") + TextOrder::statementOrder(QStringLiteral("descricao"));
    else if (order == Order::FactoryCode)
        sql += QStringLiteral(" order by COD_DA_FABRICA ");
    QSqlQuery q = Sql::exec(db_, sql);
    all_ = LookupProduct::readAll(q);
    order_.resize(all_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Has to come before factoryCodeOrder, which reads codes_.
    packTexts();
    byFactoryCode_ = order == Order::FactoryCode;
    // ready for the emptied search, so that it sorts nothing while the user waits
    byCode_ = byFactoryCode_ ? std::vector<int>()
                             : factoryCodeOrder(codes_, [this](int r) { return all_[std::size_t(r)].factoryCode.isNull(); });
    loaded_ = true;
    ++loads_;
    ++generation_;
}

// Takes the order that load prepared, without a query. byCode_ is used up by this, and
// byFactoryCode_ keeps a second call from copying the emptied vector over order_. view_ still
// holds positions in the old order until search calls rebuild.
void ProductLookup::sortByFactoryCode()
{
    if (byFactoryCode_)
        return;
    // copied into the list's own vector: the keys after it ran a little faster than over the
    // sort's buffer taken over
    order_.assign(byCode_.cbegin(), byCode_.cend());
    byCode_ = {};
    byFactoryCode_ = true;
    ++generation_;
}

// Text i in both lists belongs to all_[i], so rows with a null or empty text are appended as well;
// leaving one out would shift the texts of the rows after it.
void ProductLookup::packTexts()
{
    codes_.clear();
    descriptions_.clear();
    codes_.reserve(int(all_.size()), int(all_.size()) * 12);
    descriptions_.reserve(int(all_.size()), int(all_.size()) * 32);
    for (const LookupProduct& p : all_) {
        codes_.append(p.factoryCode);
        descriptions_.append(p.description);
    }
}

// `row` is a position in order_, not an index into all_. The binary search needs view_ ascending:
// with view_ 2, 5, 9, row 5 gives 1, while row 6 lands on 9, differs, and gives -1.
int ProductLookup::indexOfRow(int row) const
{
    const auto it = std::lower_bound(view_.begin(), view_.end(), row);
    return it != view_.end() && *it == row ? int(it - view_.begin()) : -1;
}

// chooseColumn also clears loaded_, so applying a filter after a column change reads the table
// again.
void ProductLookup::ensureLoaded()
{
    if (!loaded_)
        load(Order::None);
}

// Zero, or an empty collection, means no filter. The filters that are set must all hold, and the
// collection has to match exactly, case included.
bool ProductLookup::passesFilters(const LookupProduct& p) const
{
    if (filRep_ != 0 && p.company != filRep_)
        return false;
    if (filCla_ != 0 && p.classCode != filCla_)
        return false;
    if (!filCol_.isEmpty() && p.collection != filCol_)
        return false;
    return true;
}

void ProductLookup::rebuild()
{
    const bool filtered = filRep_ != 0 || filCla_ != 0 || !filCol_.isEmpty();
    const bool containment = textActive_
        && (textColumn_ == LookupColumn::FactoryCode || textColumn_ == LookupColumn::Description);
    // Kept matches are good for one column, one generation and one set of filters. Narrowing from
    // rows found under another company, for example, would miss products that now belong in the
    // list.
    if (!containment || keptColumn_ != textColumn_ || keptGeneration_ != generation_ || keptRep_ != filRep_
        || keptCla_ != filCla_ || keptCol_ != filCol_) {
        narrowing_.clear();
        keptColumn_ = textColumn_;
        keptGeneration_ = generation_;
        keptRep_ = filRep_;
        keptCla_ = filCla_;
        keptCol_ = filCol_;
    }
    if (containment) {
        // A key that lengthens the text tests only the rows the shorter text showed; the text
        // is tested first, so only its matches are read whole for the filters.
        const PatternFilter pattern = PatternFilter::containing(text_);
        const PackedTexts& texts = textColumn_ == LookupColumn::FactoryCode ? codes_ : descriptions_;
        // `place` is a position in order_, while i indexes all_ and the packed texts; mixing them
        // up would test the wrong row once the list is sorted in memory.
        view_ = narrowing_.rows(pattern.pattern(), int(order_.size()), [&](int place) {
            const int i = order_[std::size_t(place)];
            return pattern.matches(texts.at(i)) && (!filtered || passesFilters(all_[std::size_t(i)]));
        });
    } else {
        std::vector<int> view;
        view.reserve(all_.size());
        // Converted once for the whole loop. search lets a company text through only when it reads
        // as a number.
        const int company = textActive_ && textColumn_ == LookupColumn::Company ? text_.toInt() : 0;
        for (int i = 0; i < int(order_.size()); ++i) {
            const LookupProduct& p = all_[std::size_t(order_[std::size_t(i)])];
            if (filtered && !passesFilters(p))
                continue;
            if (textActive_) {
                bool ok = true;
                switch (textColumn_) {
                case LookupColumn::Company: ok = p.company == company; break;
                case LookupColumn::Collection: ok = p.collection == text_; break;
                case LookupColumn::Barcode: ok = p.barcode == text_; break;
                // An active text on these two columns is a containment search and took the branch
                // above.
                case LookupColumn::FactoryCode:
                case LookupColumn::Description: break;
                }
                if (!ok)
                    continue;
            }
            view.push_back(i);
        }
        view_ = std::move(view);
    }
    current_ = view_.empty() ? -1 : 0;
}

void ProductLookup::open(const LookupSteering& steering)
{
    steer_ = steering;
    filRep_ = steer_.filRepTra;
    filCla_ = steer_.filClaTra;
    filCol_ = steer_.filColTra;
    loaded_ = false;
    column_ = LookupColumn::FactoryCode;
    textActive_ = false;
    // With a factory code from the opener the list starts narrowed by it and in code order;
    // otherwise the rows come in the order the database gives them.
    if (!steer_.filProTra.isEmpty()) {
        load(Order::FactoryCode);
        textActive_ = true;
        textColumn_ = LookupColumn::FactoryCode;
        text_ = steer_.filProTra;
    } else {
        load(Order::None);
    }
    rebuild();
    // The first text typed therefore searches the descriptions, even when a factory code made the
    // list now shown.
    column_ = LookupColumn::Description;
    // numLer counts down from the first row and is held inside the list: with 10 rows, 12 stops at
    // row 9, and a negative value stays at 0.
    if (current_ >= 0)
        setCurrent(std::min(current_ + std::max(steer_.numLer, 0), count() - 1));
    // A start product wins over numLer. If the filters hide it, the row set above stays current;
    // company 0 means there is no start product.
    if (steer_.start.company != 0) {
        for (int r = 0; r < count(); ++r) {
            if (at(r).key() == steer_.start) {
                current_ = r;
                break;
            }
        }
    }
}

// Blanks alone count as an emptied search. The class filter is left as it stands in either case.
void ProductLookup::search(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        // Emptied: the list in factory-code order (the rows in memory, when there are any), the
        // openers' company and collection back, and their factory code narrowing it again.
        if (steer_.filRepTra != 0)
            filRep_ = steer_.filRepTra;
        if (!steer_.filColTra.isEmpty())
            filCol_ = steer_.filColTra;
        if (loaded_)
            sortByFactoryCode();
        else
            load(Order::FactoryCode);
        textActive_ = !steer_.filProTra.isEmpty();
        textColumn_ = LookupColumn::FactoryCode;
        text_ = steer_.filProTra;
        rebuild();
        return;
    }
    // The first text after a column change reads the table again, sorted for that column when it
    // is the description or the factory code; the keys after it work on the rows in memory.
    if (!loaded_) {
        load(column_ == LookupColumn::Description   ? Order::Description
             : column_ == LookupColumn::FactoryCode ? Order::FactoryCode
                                                    : Order::None);
    }
    QString t = text;
    // Collection and barcode are compared with == in rebuild, so case decides the match there. A
    // factory code goes on as typed.
    if (column_ == LookupColumn::Description || column_ == LookupColumn::Collection || column_ == LookupColumn::Barcode)
        t = t.toUpper();
    if (column_ == LookupColumn::Company) {
        bool ok = false;
        t.trimmed().toInt(&ok);
        if (!ok)
            return; // not a company code: the list stays as it was
        t = t.trimmed();
    }
    textActive_ = true;
    textColumn_ = column_;
    text_ = t;
    rebuild();
}

// The search is emptied first, on the rows in memory if there are any. Clearing loaded_ before it
// would make search load at once and set the flag again, and the next text would then not get its
// own sorted load.
void ProductLookup::chooseColumn(const QString& field)
{
    LookupColumn c;
    if (lookupColumnOf(field, c))
        column_ = c;
    search(QString());
    loaded_ = false;
}

// Stored in steer_ as well, because an emptied search takes the company back from there and would
// otherwise return to the opener's. applyCollection does the same for the collection.
void ProductLookup::applyCompany(int company)
{
    filRep_ = company;
    steer_.filRepTra = company;
    ensureLoaded();
    textActive_ = false;
    rebuild();
}

void ProductLookup::applyClass(int classCode)
{
    filCla_ = classCode;
    steer_.filClaTra = classCode;
    ensureLoaded();
    textActive_ = false;
    rebuild();
}

void ProductLookup::applyCollection(const QString& collection)
{
    filCol_ = collection;
    steer_.filColTra = collection;
    ensureLoaded();
    textActive_ = false;
    rebuild();
}

// Class and collection go along with the company. steer_ is not touched, so emptying the search
// brings back the company and collection it holds.
void ProductLookup::undoCompany()
{
    filRep_ = 0;
    filCla_ = 0;
    filCol_.clear();
    textActive_ = false;
    rebuild();
}

void ProductLookup::undoClass()
{
    filCla_ = 0;
    ensureLoaded();
    textActive_ = false;
    rebuild();
}

// The collection in steer_ stays, so this lasts until the search is emptied.
void ProductLookup::undoCollection()
{
    filCol_.clear();
    ensureLoaded();
    textActive_ = false;
    rebuild();
}

// The empty list is handled apart because std::clamp is undefined when the upper bound, here -1,
// is below the lower.
void ProductLookup::setCurrent(int row)
{
    current_ = count() == 0 ? -1 : std::clamp(row, 0, count() - 1);
}

// With no current row the answer is a default ProductKey, which spares the caller a separate test
// before the call.
ProductKey ProductLookup::chosen() const
{
    return current_ < 0 ? ProductKey{} : at(current_).key();
}

// With peloInicial 9 only the select button and Esc in the search close the window. naoSai counts
// on Enter alone, and only while ret is not 1: ret 0 with naoSai 9 stays open, ret 1 with naoSai 9
// closes.
bool ProductLookup::closes(LookupClose event, const LookupSteering& s)
{
    const bool browser = s.peloInicial == 9;
    switch (event) {
    case LookupClose::SelectButton:
    case LookupClose::SearchEsc:
        return true;
    case LookupClose::GridDoubleClick:
        return !browser;
    case LookupClose::SearchEnter:
    case LookupClose::GridEnter:
        return s.ret == 1 ? !browser : !(s.naoSai == 9 || browser);
    case LookupClose::GridEsc:
        return s.ret == 1 && !browser;
    }
    return false;
}

// IPI is taken on the discounted price and ST on that price plus the IPI. For a price of 100 with
// 10 off, IPI 5 and ST 10, IPI is 4.50, ST is 10% of 94.50, or 9.45, and the total is 90 + 13.95 =
// 103.95.
ProductLookup::Simulation ProductLookup::simulate(double price, double ipiRate, double stRate,
                                                  const QList<TypedDiscount>& discounts)
{
    const CascadeResult c = TypedDiscounts::cascade(price, discounts);
    const double ipi = (price - c.discount) * (ipiRate / 100);
    const double st = (price + ipi - c.discount) * (stRate / 100);
    return {c.net, c.net + (ipi + st)};
}

// A blank code would otherwise ask for a file called just ".jpg", and a blank folder would leave
// the name without its place.
QString ProductLookup::picturePath(const QString& dirFig, const QString& factoryCode)
{
    if (dirFig.trimmed().isEmpty() || factoryCode.trimmed().isEmpty())
        return {};
    return AppPaths::safeChild(dirFig, factoryCode + QStringLiteral(".jpg"));
}

// The names must come in capitals, unlike in lookupColumnOf: "Cod_Classe", as selectSql writes it,
// finds nothing here. An unknown field gives an invalid QVariant.
QVariant LookupProduct::shown(const QString& field) const
{
    // The rates pass through Money so that they are written in the same format as the price.
    const auto twoDecimals = [](double v) { return Money::fromDouble(v).toString(2, true); };
    if (field == u"COD_LINHA")
        return company;
    if (field == u"COD_DA_FABRICA")
        return factoryCode;
    if (field == u"DESCRICAO")
        return description;
    if (field == u"PRECO_VENDA")
        return price.toString(2, true);
    if (field == u"PERCIPI")
        return twoDecimals(ipi);
    if (field == u"SUBTRI")
        return twoDecimals(st);
    if (field == u"LINHA")
        return collection;
    if (field == u"COD_BARRA")
        return barcode;
    if (field == u"SEQ_USUARIO")
        return seq;
    if (field == u"SEQTAM")
        return seqTam;
    if (field == u"COD_CLASSE")
        return classCode;
    return {};
}
