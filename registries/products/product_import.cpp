/*
 * Imports product rows from a spreadsheet into PRODUTO, its price, size and colour tables and the
 * dated discounts. ProductImport::run() checks the first row, drops empty trailing rows and passes
 * the others in turn to ProductImportRowRun::write(), which finds or numbers the product, writes
 * it and then its details. The row run keeps stored keys, codes and last numbers in memory, so
 * whatever a row writes has to be entered there too, or later rows would number or match wrongly.
 * The whole run is one transaction: an exception or a missing title row undoes all of it.
 */
#include "registries/products/product_import.h"

#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"
#include "registries/products/product_details.h"
#include "registries/products/product_numbers.h"
#include "registries/products/product_store.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace {
// Label i belongs to field i + 1: entry 7, "PRECO DE VENDAS", is field 8, FPrice. The order has to
// follow ImportField, and mapDefinition() reads 29 entries.
const char* const kImportFieldLabels[29] = {
    "CODIGO", "CODIGO DE BARRA", "DESCRICAO", "ADICIONAL 1 A DESCRICAO", "ADICIONAL 2 A DESCRICAO",
    "ADICIONAL 3 A DESCRICAO", "UNIDADE", "PRECO DE VENDAS", "EMBALAGEM", "PERCENTUAL DE IPI", "PERCENTUAL DE ST",
    "LINHA DOS TÍTULOS DOS PREÇOS NA HORZ.", "PREÇO REFERENCIAL INICIAL", "PREÇO REFERENCIAL FINAL",
    "PERCENTUAL DE COMISSÃO", "TAMANHO INICIAL", "TAMANHO FINAL", "SEQUENCIA DE TAMANHO NO CAD.DE TAMANHOS",
    "FORMA TIPO DE LANÇAMENTO (2 POR COR/MODELO)", "COR INICIAL", "COR FINAL", "ALTURA", "LARGURA", "PROFUNIDADE",
    "PESO", "CODIGO CLASSE", "COLEÇÃO", "DATA DESATIVA PRODUTO", "DESCONTO A APLICAR NO PRODUTO"};

enum ImportField {
    FCode = 1, FBarcode, FDesc, FAdd1, FAdd2, FAdd3, FUnit, FPrice, FPackage, FIpi, FSt, FTitleRow, FPriceFirst,
    FPriceLast, FCommission, FSizeFirst, FSizeLast, FSeqTam, FEntryMode, FColourFirst, FColourLast, FHeight,
    FWidth, FDepth, FWeight, FClass, FCollection, FDate, FDiscount
};

// Text that is not a whole number gives 0 without an error: "12" is 12, while "", "." and "2,5"
// are 0. Amounts go through amount() instead, which refuses unreadable text.
int importInt(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}
QDate importDate(const QString& t)
{
    const QString s = t.trimmed();
    // The first format that yields a valid date wins; text that matches none gives an invalid
    // date, which datedDiscount() takes as no date.
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy"}) {
        const QDate d = QDate::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

struct ImportWidth {
    const char* what;
    int width;
};

// A product key in key order (COD_LINHA, COD_CLASSE, SEQ_USUARIO).
using ImportKey = std::tuple<int, int, int>;

ImportKey importKeyOf(const ProductKey& k) { return {k.company, k.classCode, k.seq}; }

// Columns 4 to 20 of PRODUTO: what the import writes of a product besides its key and SEQTAM.
const QStringList& importUpdateColumns()
{
    // Skips the 3 key columns and takes the next 17. write() binds its values by position, so the
    // 17 entries of its list must stay in this order, for the update and the insert alike.
    static const QStringList c = ProductStore::columnNames().mid(3, 17);
    return c;
}

// One run's rows written into the product tables. What a row checks against the stored
// products (the product of its factory code, the next sequence, the detail numbers and the
// dated discount in force) is read once for the run, inside its transaction, and kept up to
// date with the rows the run writes; each statement is prepared once.
class ProductImportRowRun {
public:
    ProductImportRowRun(QSqlDatabase& db, const ExcelColumnMap& map, const sheet::SheetGrid& grid,
                        const ProductImportOptions& o)
        : db_(db), map_(map), grid_(grid), o_(o)
    {
        readProducts();
        auto prepare = [this](const QString& sql) { return std::make_unique<Sql::Prepared>(db_, sql); };
        const QString byKey = QStringLiteral(" where CODIGOFORNECEDOR = ? and CodigoClasse = ? and Sequencia = ?");
        // The join puts " = ?, " between the names and the last one gets its own " = ?": A and B
        // become "A = ?, B = ?". The three key values are bound after the 17 columns.
        update_ = prepare(QStringLiteral("update PRODUTO set ") + importUpdateColumns().join(QStringLiteral(" = ?, "))
                          + QStringLiteral(" = ? where COD_LINHA = ? and COD_CLASSE = ? and SEQ_USUARIO = ?"));
        // The key and SEQTAM follow the shared columns, in the order in which write() appends
        // them. SEQTAM is set only here: an updated product keeps the one it has.
        insert_ = prepare(Sql::insertSql(QStringLiteral("PRODUTO"),
                                         importUpdateColumns()
                                             + QStringList{QStringLiteral("COD_LINHA"), QStringLiteral("COD_CLASSE"),
                                                           QStringLiteral("SEQ_USUARIO"), QStringLiteral("SEQTAM")}));
        clearSizes_ = prepare(QStringLiteral("delete from TAMPRO") + byKey);
        clearColours_ = prepare(QStringLiteral("delete from CORPRO") + byKey);
        clearPrices_ = prepare(QStringLiteral("delete from PREPRO where Linha = ? and CLASSE = ? and Seq = ?"));
        price_ = prepare(QStringLiteral("insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (?, ?, ?, ?, ?)"));
        size_ = prepare(QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaTam, Tamanho, "
                                       "QTDVEN) values (?, ?, ?, ?, ?, ?)"));
        colour_ = prepare(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaCor, "
                                         "Descricao) values (?, ?, ?, ?, ?)"));
        discountUpdate_ = prepare(QStringLiteral("update ProDesDat set DESCONTO = ?, DATLIM = ? where ID = ?"));
        discountInsert_ =
            prepare(QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, DATLIM, CODPRO) values (?, ?, ?, ?, ?)"));
    }

    QString cell(int field, int gridRow) const { return map_.ReadMappedCell(grid_, field, gridRow); }
    // For the title row and the first and last fields the map's column is itself the value wanted,
    // a sheet row or column number counted from 1; 0 means not set.
    int mapNumber(int field) const { return map_.columnOf(field).value_or(0); }

    // An amount of the row: empty or "." is 0; any other text must read as an amount, or the
    // row is refused naming the field and the text.
    Money amount(const QString& text, int sheetRow, const QString& field) const
    {
        const QString t = text.trimmed();
        if (t.isEmpty() || t == QLatin1String("."))
            return Money();
        const std::optional<Money> m = ProductNumbers::read(t);
        if (!m)
            throw ImportRowError(sheetRow, QStringLiteral("VALOR INVÁLIDO EM %1: %2").arg(field, t));
        return *m;
    }
    Money amount(int field, int gridRow) const
    {
        QString label;
        for (const ExcelColumnMap::Row& r : map_.rows())
            if (r.number == field)
                label = r.label.trimmed();
        return amount(cell(field, gridRow), gridRow + 1, label);
    }

    void check(int sheetRow, const QString& value, const char* what, int width) const
    {
        if (value.size() > width)
            throw ImportRowError(sheetRow, QStringLiteral("%1 COM MAIS DE %2 CARACTERES").arg(QLatin1String(what)).arg(width));
        if (!cp1252::representable(value))
            throw ImportRowError(sheetRow, cp1252::refusalMessage(value));
    }

    // Writes one row: the product first, since the details need its key, then the dated discount,
    // prices, sizes and colours. A missing title row is reported through noTitleRow and not
    // thrown, after the product has been written; the caller must then give up the transaction.
    void write(int gridRow, bool& noTitleRow)
    {
        const int sheetRow = gridRow + 1;
        const QString code = cell(FCode, gridRow);
        // An extra text of "." (a field without a column reads so) is an empty one: it leaves
        // only its blank.
        auto extra = [&](int f) {
            const QString t = cell(f, gridRow);
            return t.trimmed() == QLatin1String(".") ? QString() : t.left(200);
        };
        // The extras only fill what the description leaves of 120 characters: 110 characters and a
        // blank leave 9 for the first extra.
        const QString desc = ProductImport::composeDescription(cell(FDesc, gridRow).left(120).toUpper().trimmed(),
                                                               extra(FAdd1), extra(FAdd2), extra(FAdd3));
        QString collection = o_.collectionField.isEmpty() ? QStringLiteral("..") : o_.collectionField;
        const QString rowCollection = cell(FCollection, gridRow);
        const bool byRowCollection = !rowCollection.isEmpty() && rowCollection != QLatin1String(".");
        if (byRowCollection)
            collection = rowCollection;
        const QString barcode = cell(FBarcode, gridRow), unit = cell(FUnit, gridRow), package = cell(FPackage, gridRow);
        check(sheetRow, code, "CÓDIGO", 20);
        check(sheetRow, barcode, "CÓDIGO DE BARRA", 20);
        check(sheetRow, unit, "UNIDADE", 4);
        check(sheetRow, package, "EMBALAGEM", 20);
        check(sheetRow, collection, "COLEÇÃO", 60);
        check(sheetRow, desc, "DESCRIÇÃO", 250);

        // The values of the update, in the order of its columns.
        const QVariantList v{code,
                             code,
                             barcode,
                             unit,
                             amount(FPrice, gridRow).toVariant(),
                             desc,
                             collection,
                             amount(FIpi, gridRow).toDouble(),
                             package,
                             0,
                             amount(FCommission, gridRow).toDouble(),
                             importInt(cell(FEntryMode, gridRow)),
                             amount(FSt, gridRow).toDouble(),
                             amount(FHeight, gridRow).toDouble(),
                             amount(FWidth, gridRow).toDouble(),
                             amount(FDepth, gridRow).toDouble(),
                             amount(FWeight, gridRow).toDouble()};

        // The existing product: the first in key order with the factory code in the company,
        // in the window's collection and in the row's collection.
        const std::optional<ProductKey> found = findProduct(code, byRowCollection ? rowCollection : QString());
        ProductKey key;
        // With sameCodes a code already stored does not stop a new product from being added.
        // Otherwise the found product keeps its key, and the row's class is not applied to it.
        if (found && !o_.sameCodes) {
            key = *found;
            update_->run(v + QVariantList{key.company, key.classCode, key.seq});
            const QVariantList k{key.company, key.classCode, key.seq};
            // The stored details go even when the map sets no price, size or colour range; the
            // row's ranges then fill them again, sizes and colours from number 1.
            clearSizes_->run(k);
            clearColours_->run(k);
            clearPrices_->run(k);
            const ImportKey ik = importKeyOf(key);
            // The caches must forget the key too, or numbering would go on after the deleted rows.
            // If readDetailsOnce() has not run yet, it will find these rows already gone.
            sizeLast_.erase(ik);
            colourLast_.erase(ik);
            priced_.erase(ik);
            // A later row with the same code is matched against the collection just written, not
            // the one read at the start.
            for (Stored& s : byCode_[importCompared(code)])
                if (s.key == ik)
                    s.collection = importCompared(collection);
        } else {
            // The row's class applies when it is a non-zero number, then the window's; with
            // neither the product goes under class 0.
            int cls = importInt(cell(FClass, gridRow));
            if (cls == 0)
                cls = importInt(o_.classField);
            key = {o_.company, cls, nextSequence(cls)};
            insert_->run(v + QVariantList{key.company, key.classCode, key.seq, importInt(cell(FSeqTam, gridRow))});
            const ImportKey ik = importKeyOf(key);
            // Entered at once, so the next new product of this run does not get the same sequence.
            companyKeys_.insert({key.classCode, key.seq});
            std::vector<Stored>& same = byCode_[importCompared(code)];
            // Inserting at upper_bound keeps the list in key order, on which findProduct() relies
            // to return the lowest matching key.
            same.insert(std::upper_bound(same.begin(), same.end(), ik,
                                         [](const ImportKey& a, const Stored& b) { return a < b.key; }),
                        Stored{ik, importCompared(collection)});
        }
        datedDiscount(code, gridRow);

        const QVariantList k{key.company, key.classCode, key.seq};
        const ImportKey ik = importKeyOf(key);
        const int pf = mapNumber(FPriceFirst), pl = mapNumber(FPriceLast);
        // With first 8, last 10 and title row 3, the prices come from sheet columns 8 to 10 and
        // their references from row 3; a first column of 0 or a last below the first means no
        // prices.
        if (pf > 0 && pl >= pf) {
            const int titleRow = mapNumber(FTitleRow);
            if (titleRow < 1) {
                noTitleRow = true;
                return;
            }
            readDetailsOnce();
            // True only for a newly numbered key that has prices left from a deleted product, as
            // an update has already cleared its own; left in place, an equal reference would clash
            // with them.
            if (priced_.erase(ik) > 0)
                clearPrices_->run(k);
            for (int c = pf; c <= pl; ++c) {
                const QString title = grid_.cell(titleRow - 1, c - 1);
                check(sheetRow, title, "REFERÊNCIA", 20);
                // An empty price cell still writes its reference, with price 0.
                price_->run(k + QVariantList{title, amount(grid_.cell(gridRow, c - 1), sheetRow, title).toVariant()});
                priced_.insert(ik);
            }
        }
        const int sf = mapNumber(FSizeFirst), sl = mapNumber(FSizeLast);
        if (sf > 0 && sl >= sf) {
            readDetailsOnce();
            // A key without sizes starts from 0 through operator[], so its first size is 1; with 3
            // left over from a deleted product the next is 4. The details have to be read before
            // this.
            int& last = sizeLast_[ik];
            for (int c = sf; c <= sl; ++c) {
                const QString t = grid_.cell(gridRow, c - 1);
                // Skipped cells use up no number: "P", "", "G" become sizes 1 and 2.
                if (t.isEmpty() || t == QLatin1String("."))
                    continue;
                QString size = t;
                QVariant qty(QMetaType::fromType<double>());
                // The cell can carry a quantity after a semicolon: "38;1 200" gives size 38 with
                // quantity 1200. A part that is not a whole number, or no semicolon, leaves the
                // quantity null.
                const qsizetype semi = t.indexOf(u';');
                if (semi >= 0) {
                    size = t.left(semi);
                    QString q = t.mid(semi + 1);
                    q.remove(u' ');
                    bool ok = false;
                    const int n = q.toInt(&ok);
                    if (ok)
                        qty = double(n);
                }
                check(sheetRow, size, "TAMANHO", 20);
                size_->run(k + QVariantList{++last, size, qty});
            }
        }
        const int cf = mapNumber(FColourFirst), cl = mapNumber(FColourLast);
        if (cf > 0 && cl >= cf) {
            readDetailsOnce();
            // Numbered like the sizes, but the whole cell is the description: a semicolon is not
            // split off.
            int& last = colourLast_[ik];
            for (int c = cf; c <= cl; ++c) {
                const QString t = grid_.cell(gridRow, c - 1);
                if (t.isEmpty() || t == QLatin1String("."))
                    continue;
                check(sheetRow, t, "COR", 60);
                colour_->run(k + QVariantList{++last, t});
            }
        }
    }

private:
    struct Stored {
        ImportKey key;
        std::optional<QString> collection; // LINHA as compared; none when null
    };

    // The products a row may find (the company's, or every company's when none is given) and
    // the keys its new products are numbered among.
    void readProducts()
    {
        QSqlQuery q = Sql::exec(db_, QStringLiteral("select COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA from PRODUTO")
                                         + (o_.company != 0 ? QStringLiteral(" where COD_LINHA = :Rep") : QString()),
                                o_.company != 0 ? QVariantMap{{QStringLiteral("Rep"), o_.company}} : QVariantMap{});
        while (q.next()) {
            const ImportKey k{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
            // Without a company the products of all companies can be matched, but new ones are
            // numbered only among the keys of company 0.
            if (std::get<0>(k) == o_.company)
                companyKeys_.insert({std::get<1>(k), std::get<2>(k)});
            if (!q.value(3).isNull())
                byCode_[importCompared(q.value(3).toString())].push_back(
                    {k, q.value(4).isNull() ? std::nullopt : std::optional<QString>(importCompared(q.value(4).toString()))});
        }
        for (auto& [code, rows] : byCode_)
            std::sort(rows.begin(), rows.end(), [](const Stored& a, const Stored& b) { return a.key < b.key; });
    }

    std::optional<ProductKey> findProduct(const QString& code, const QString& rowCollection) const
    {
        const auto it = byCode_.find(importCompared(code));
        if (it == byCode_.end())
            return std::nullopt;
        // Both conditions count together: with window collection A and row collection B no product
        // qualifies, and write() adds a new one. An empty collection on either side sets no
        // condition.
        const QString window = importCompared(o_.collectionField), row = importCompared(rowCollection);
        for (const Stored& s : it->second) {
            // A stored null collection meets no condition on it.
            if ((!o_.collectionField.isEmpty() && s.collection != window) || (!rowCollection.isEmpty() && s.collection != row))
                continue;
            return ProductKey{std::get<0>(s.key), std::get<1>(s.key), std::get<2>(s.key)};
        }
        return std::nullopt;
    }

    // Class 0: the class's highest sequence + 1. Another class: the sequence of the company's
    // last product in key order + 1, raised while the class has it.
    int nextSequence(int cls) const
    {
        if (cls == 0) {
            // The pairs sort by class first, so the entry before {1, min} is the highest sequence
            // of class 0: with (0, 4), (0, 9) and (2, 3) the result is 10. With no entry it is 1.
            const auto end = companyKeys_.lower_bound({1, std::numeric_limits<int>::min()});
            const auto begin = companyKeys_.lower_bound({0, std::numeric_limits<int>::min()});
            return (end != begin ? std::prev(end)->second : 0) + 1;
        }
        // With (1, 4) and (2, 3) the last key has sequence 3, so the first candidate is 4; class 2
        // gets 4, while class 1 already has it and gets 5.
        int candidate = (companyKeys_.empty() ? 0 : companyKeys_.rbegin()->second) + 1;
        while (companyKeys_.count({cls, candidate}))
            ++candidate;
        return candidate;
    }

    // The detail rows stored under the company's keys, read before the run's first detail: a
    // new product's key may have some left by a product deleted before.
    void readDetailsOnce()
    {
        if (detailsRead_)
            return;
        detailsRead_ = true;
        // Only the given company's keys are read. A product of another company, matched when none
        // is given, has had its details cleared by the update, so starting from 0 holds for it.
        const QVariantMap rep{{QStringLiteral("Rep"), o_.company}};
        auto lastNumbers = [&](const QString& sql, std::map<ImportKey, int>& into) {
            QSqlQuery q = Sql::exec(db_, sql, rep);
            while (q.next())
                into[{o_.company, q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toInt();
        };
        lastNumbers(QStringLiteral("select CodigoClasse, Sequencia, max(SequenciaTam) from TAMPRO where CODIGOFORNECEDOR = :Rep "
                                   "group by CodigoClasse, Sequencia"),
                    sizeLast_);
        lastNumbers(QStringLiteral("select CodigoClasse, Sequencia, max(SequenciaCor) from CORPRO where CODIGOFORNECEDOR = :Rep "
                                   "group by CodigoClasse, Sequencia"),
                    colourLast_);
        QSqlQuery q = Sql::exec(db_, QStringLiteral("select distinct CLASSE, Seq from PREPRO where Linha = :Rep"), rep);
        while (q.next())
            priced_.insert({o_.company, q.value(0).toInt(), q.value(1).toInt()});
    }

    void datedDiscount(const QString& code, int gridRow)
    {
        const std::optional<Money> disc = amount(FDiscount, gridRow);
        const QDate date = importDate(cell(FDate, gridRow));
        const bool hasDisc = disc && !disc->isZero();
        // 1 January 1900 counts as no date. A row with neither value leaves a stored discount as
        // it is.
        const bool hasDate = date.isValid() && date != QDate(1900, 1, 1);
        if (!hasDisc && !hasDate)
            return;
        // An update writes both columns, so the value the row lacks becomes null: a row with only
        // a date also removes the stored discount.
        const QVariant d = hasDisc ? QVariant(disc->toDouble()) : QVariant(QMetaType::fromType<double>());
        const QVariant dl = hasDate ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
        if (!discountsRead_) {
            discountsRead_ = true;
            // On an empty table max(ID) is null and reads as 0, so the first new ID is 1.
            lastDiscountId_ = Sql::scalar(db_, QStringLiteral("select max(ID) from ProDesDat")).toInt();
            QSqlQuery q = Sql::exec(db_,
                                    QStringLiteral("select CODPRO, max(ID) from ProDesDat where CODREP = :Rep and CODPRO is not null "
                                                   "group by CODPRO"),
                                    {{QStringLiteral("Rep"), o_.company}});
            while (q.next())
                discountOf_[importCompared(q.value(0).toString())] = q.value(1).toInt();
        }
        const QString compared = importCompared(code);
        const auto it = discountOf_.find(compared);
        if (it != discountOf_.end()) {
            discountUpdate_->run({d, dl, it->second});
            return;
        }
        const int id = ++lastDiscountId_;
        discountInsert_->run({id, o_.company, d, dl, code});
        // Remembered so that a later row with the same code updates this row instead of adding a
        // second.
        discountOf_[compared] = id;
    }

    // Held by reference: the connection, map, grid and options must outlive the run object.
    QSqlDatabase& db_;
    const ExcelColumnMap& map_;
    const sheet::SheetGrid& grid_;
    const ProductImportOptions& o_;
    std::unique_ptr<Sql::Prepared> update_, insert_, clearSizes_, clearColours_, clearPrices_, price_, size_, colour_,
        discountUpdate_, discountInsert_;
    std::unordered_map<QString, std::vector<Stored>> byCode_; // in key order
    std::set<std::pair<int, int>> companyKeys_;                // (class, sequence) of the company
    bool detailsRead_ = false;
    std::map<ImportKey, int> sizeLast_, colourLast_; // last detail numbers of a key
    std::set<ImportKey> priced_;                     // keys with price references
    bool discountsRead_ = false;
    int lastDiscountId_ = 0;
    std::unordered_map<QString, int> discountOf_; // the company's factory code: its last row
};
}

ExcelColumnMap::Definition ProductImport::mapDefinition(int company)
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPPROEXC");
    d.db = DbId::Main;
    d.keyColumn = QStringLiteral("CAMPO");
    for (int i = 0; i < 29; ++i)
        d.fields.append({i + 1, QString::fromUtf8(kImportFieldLabels[i])});
    // The map is kept per company, under the same column by which clearColumnMap() deletes.
    d.scopeColumn = QStringLiteral("REPRESENTADA");
    d.scopeValue = company;
    return d;
}

void ProductImport::clearColumnMap(QSqlDatabase main, int company)
{
    Sql::exec(main, QStringLiteral("delete from IMPPROEXC where REPRESENTADA = :R"), {{QStringLiteral("R"), company}});
}

ProductImport::ProductImport(QSqlDatabase transfer, const ExcelColumnMap& map, const sheet::SheetGrid& grid)
    : db_(std::move(transfer)), map_(map), grid_(grid)
{
}

QString ProductImport::composeDescription(const QString& d, const QString& a1, const QString& a2, const QString& a3)
{
    QString s = (d + u' ' + a1.left(200) + u' ' + a2.left(200) + u' ' + a3.left(200)).left(120);
    for (QChar b : {u'[', u']'}) {
        int replaced = 0;
        for (qsizetype i = 0; i < s.size() && replaced < 80; ++i) {
            if (s.at(i) == b) {
                s[i] = u' ';
                ++replaced;
            }
        }
    }
    return s.toUpper();
}

ProductImportOutcome ProductImport::run(const ProductImportOptions& o)
{
    ProductImportOutcome out;
    const int firstGrid = o.firstRow - 1;
    // The tests run in this order so that cells are read only once the row is known to lie in the
    // grid; firstRow 2 is grid row 1. Nothing has been written when this returns.
    if (o.firstRow < 1 || firstGrid >= grid_.rowCount() || map_.ReadMappedCell(grid_, FCode, firstGrid).trimmed().isEmpty()
        || map_.ReadMappedCell(grid_, FCode, firstGrid) == QLatin1String(".")) {
        out.end = ProductImportOutcome::End::NoTable;
        out.message = QStringLiteral("NÃO FOI SELECIONADA NENHUMA TABELA - OU A LINHA  INFORMADA QUE ESTÁ O PRIMEIRO CLIENTE ESTÁ ERRADO");
        return out;
    }
    // Done before the transaction opens, so that undoing the run does not take the table with it;
    // datedDiscount() needs it to exist.
    ProDesDatStore(db_).ensureTable();

    // Trailing rows whose mapped cells are all empty end the run.
    auto rowEmpty = [&](int r) {
        for (const ExcelColumnMap::Row& m : map_.rows()) {
            // These fields hold a row number or the ends of a range, not a column with a value of
            // the product. A row filled only inside such a range therefore counts as empty.
            if (m.number == FTitleRow || m.number == FPriceFirst || m.number == FPriceLast || m.number == FSizeFirst
                || m.number == FSizeLast || m.number == FColourFirst || m.number == FColourLast || !m.column)
                continue;
            if (!grid_.cell(r, *m.column - 1).trimmed().isEmpty())
                return false;
        }
        return true;
    };
    int last = grid_.rowCount() - 1;
    // Only trailing rows are dropped; an empty row between two products is reached by the loop and
    // refused for its missing code.
    while (last >= firstGrid && rowEmpty(last))
        --last;

    TxGuard tx(db_);
    // Made after tx because it reads through it at once, and destroyed before it, so its prepared
    // statements are gone when an uncommitted transaction is rolled back.
    ProductImportRowRun rows(tx.db(), map_, grid_, o);
    out.end = ProductImportOutcome::End::Finished;
    out.message = QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO");
    for (int r = firstGrid; r <= last; ++r) {
        const QString code = map_.ReadMappedCell(grid_, FCode, r);
        if (progress)
            progress(code);
        if (code == QLatin1String("FIM")) {
            out.end = ProductImportOutcome::End::BlockEnd;
            // The next block starts on the row after this one: grid row 9 is sheet row 10, so 11
            // is returned. The rows before it are committed below.
            out.nextFirstRow = r + 2;
            out.message = QStringLiteral("VEJA O PROXIMO PROCESSO (COLEÇÃO OU CLASSE)");
            break;
        }
        if (code.trimmed().isEmpty() || code == QLatin1String("."))
            throw ImportRowError(r + 1, QStringLiteral("SEM CÓDIGO DO PRODUTO"));
        bool noTitle = false;
        try {
            rows.write(r, noTitle);
        } catch (const DbError& e) {
            // A database error does not know its sheet row, so it is thrown again with the number.
            throw ImportRowError(r + 1, e.message());
        }
        if (noTitle) {
            // Ranges are the same for every row: nothing of this row nor after it is read.
            out.end = ProductImportOutcome::End::NoTitleRow;
            out.message = QStringLiteral("NÃO FOI DETERMINADA A LINHA DE TÍTULO");
            return out; // the transaction rolls back: the row stays unwritten
        }
        ++out.stored;
    }
    tx.commit();
    return out;
}
