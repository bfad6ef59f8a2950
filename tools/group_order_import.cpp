#include "tools/group_order_import.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_calculate.h"
#include "orders/store/order_choice_lists.h"
#include "tools/held_number.h"
#include "platform/text/cp1252.h"
#include "registries/contacts_import.h"
#include "tools/import_start.h"
#include "tools/imported_orders.h"

#include <QHash>
#include <algorithm>
#include <optional>

namespace {
// A group without a minimum orders at least this much.
const Money kMinimumWhenEmpty = Money::fromInt(6000);

QString refusedLine(const QString& cnpj, const QString& product) { return cnpj + QStringLiteral(" ou Prod.: ") + product; }

QString rowError(const QString& cnpj, int sheetRow, const QString& why)
{
    return QStringLiteral("ERRO: %1 - Linha: %2\n%3").arg(cnpj).arg(sheetRow).arg(why);
}
QString rowError(const QString& cnpj, int sheetRow, const DbError& e) { return rowError(cnpj, sheetRow, e.logged()); }
}

OrderCalcResult RecalculateGroupOrder(TDMTab& dm, QSqlDatabase& main, int order, int company, Money groupMinimum)
{
    ImportedRecalcOptions options;
    options.storeFinalSwitch = false;
    options.companyIpiSwitch = true;
    const OrderCalcResult result = RecalculateImportedOrder(dm, main, order, 0, company, options);
    Sql::exec(main, QStringLiteral("update CAPPED set BORDERO = :Bordero where PEDIDO = :Pedido"),
              {{QStringLiteral("Bordero"), groupMinimum > result.value ? 1 : 0}, {QStringLiteral("Pedido"), order}});
    return result;
}

ExcelColumnMap::Definition GroupOrderImport::MapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPPEDREG");
    d.db = DbId::Main;
    d.fields = {{1, QStringLiteral("CNPJ CLIENTE")},
                {2, QStringLiteral("CÓDIGO DO PRODUTO")},
                {3, QStringLiteral("QUANTIDADE")},
                {4, QStringLiteral("PEDIDO FORNECEDOR")}};
    return d;
}

GroupOrderImport::GroupOrderImport(TDMTab& dm) : dm_(dm), map_(dm, MapDefinition()), log_(ImportedOrders::logBook()) {}

void GroupOrderImport::ClearMap()
{
    Sql::exec(map_.database(), QStringLiteral("delete from IMPPEDREG"));
    EnsureImportMap();
}

QStringList GroupOrderImport::collections(int company) const
{
    // the order header's own list: on a database whose LINHA has no state, every general one
    return OrderChoiceLists(dm_).headerCollections(company);
}

// A row of a run: its cells as read and checked, and the product it names.
struct GroupOrderImport::Row {
    int sheetRow = 0;
    QString product;   // the code as typed, for the log
    QString reference; // checked for ORDCOM
    Money quantity;
    int classe = 0, seqUsuario = 0;
    Money price;
    QString description, unit;
    bool refused = false;
    QString error; // "ERRO: ..." of a failure that was not the row's own
};

// Consecutive rows of one customer: one order takes them all.
struct GroupOrderImport::Run {
    QString cnpj;
    int firstRow = 0;
    bool refused = false;
    QString error; // the look-up of the customer or the open order failed
    ImportedOrders::Customer customer;
    Money minimum;
    int order = 0; // the order the run's rows go to (0 until one is stored)
    QList<Row> rows;
};

// The company's products by factory code (in the chosen collection), each read once in an
// import: the first one found, as a read per row finds it.
class GroupOrderImport::Products {
public:
    Products(TDMTab& dm, const Request& req) : dm_(dm), req_(req) {}
    // Fills the row's product; false when the company has none of that code. Throws DbError.
    bool find(const QString& code, Row& row)
    {
        auto it = found_.constFind(code);
        if (it == found_.cend())
            it = found_.insert(code, read(code));
        if (!*it)
            return false;
        row.classe = (*it)->classe;
        row.seqUsuario = (*it)->seqUsuario;
        row.price = (*it)->price;
        row.description = (*it)->description;
        row.unit = (*it)->unit;
        return true;
    }

private:
    struct Product {
        int classe = 0, seqUsuario = 0;
        Money price;
        QString description, unit;
    };
    std::optional<Product> read(const QString& code) const
    {
        QString sql = QStringLiteral("select first 1 COD_CLASSE, SEQ_USUARIO, PRECO_VENDA, DESCRICAO, UNIDADE from PRODUTO "
                                     "where COD_LINHA = :Rep and COD_DA_FABRICA = :Cod");
        QVariantMap pp{{QStringLiteral("Rep"), req_.company}, {QStringLiteral("Cod"), code}};
        if (!req_.collection.isEmpty()) {
            sql += QStringLiteral(" and LINHA = :Lin");
            pp.insert(QStringLiteral("Lin"), req_.collection);
        }
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), sql, pp);
        if (!q.next())
            return std::nullopt;
        return Product{q.value(0).toInt(), q.value(1).toInt(), Money::fromVariant(q.value(2)),
                       cp1252::nearest(q.value(3).toString()), q.value(4).toString()};
    }
    TDMTab& dm_;
    const Request& req_;
    QHash<QString, std::optional<Product>> found_;
};

GroupOrderImport::Result GroupOrderImport::Process(const Request& req, const Progress& progress)
{
    Result res;
    const std::optional<int> start = importStart(map_, req.grid, req.inicio, res);
    if (!start)
        return res;
    const int first = *start;
    const sheet::SheetGrid& g = *req.grid;
    Products products(dm_, req);
    std::optional<QHash<int, Money>> minimums;
    std::optional<Run> run;
    for (int r = first - 1; r < g.rowCount(); ++r) {
        const int sheetRow = r + 1;
        QStringList cells;
        for (int f = 1; f <= 4; ++f)
            cells << map_.ReadMappedCell(g, f, r);
        const QString& cnpj = cells[0];
        // the run before is stored before the next one looks for the customer's open order
        if (!run || cnpj != run->cnpj) {
            if (run)
                finishRun(*run, req, res);
            run = startRun(cnpj, sheetRow, req, minimums);
        }
        if (progress)
            progress(sheetRow, cnpj);
        run->rows << readRow(*run, cells, sheetRow, products);
    }
    if (run)
        finishRun(*run, req, res);
    res.message = ContactImport::DoneMessage();
    return res;
}

GroupOrderImport::Run GroupOrderImport::startRun(const QString& cnpj, int sheetRow, const Request& req,
                                                 std::optional<QHash<int, Money>>& minimums)
{
    Run run;
    run.cnpj = cnpj;
    run.firstRow = sheetRow;
    try {
        run.customer = ImportedOrders::customerByCgc(dm_.db(DbId::Main), cnpj);
        if (run.customer.code == 0 || run.customer.group.isNull() || run.customer.group.toString().trimmed().isEmpty()) {
            run.refused = true;
            return run;
        }
        // the groups, read once in an import: a missing one has no minimum
        if (!minimums) {
            QHash<int, Money> read;
            QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select CODIGO, VALMINPED from GRUCLI"));
            while (q.next())
                read.insert(q.value(0).toInt(), q.value(1).isNull() ? kMinimumWhenEmpty : Money::fromVariant(q.value(1)));
            minimums = std::move(read);
        }
        run.minimum = minimums->value(run.customer.group.toInt());
        // the customer's open order of the company takes the run's rows
        run.order = Sql::scalar(dm_.db(DbId::Main),
                                QStringLiteral("select first 1 PEDIDO from CAPPED where BORDERO = 1 and "
                                               "CODIGOFORNECEDOR = :Rep and CODIGOCLIENTE = :Cli order by PEDIDO"),
                                {{QStringLiteral("Rep"), req.company}, {QStringLiteral("Cli"), run.customer.code}})
                        .toInt();
    } catch (const DbError& e) {
        run.refused = true;
        run.error = rowError(cnpj, sheetRow, e);
    }
    return run;
}

GroupOrderImport::Row GroupOrderImport::readRow(const Run& run, const QStringList& cells, int sheetRow, Products& products)
{
    Row row;
    row.sheetRow = sheetRow;
    row.product = cells[1];
    if (run.refused) {
        row.refused = true;
        return row;
    }
    try {
        row.reference = ImportedOrders::text(cells[3].trimmed(), 15, QStringLiteral("PEDIDO FORNECEDOR"));
        bool quantityOk = false;
        row.quantity = Money::parse(cells[2].trimmed(), &quantityOk);
        if (!quantityOk)
            throw ImportedOrders::RowRefused(QStringLiteral("QUANTIDADE INVÁLIDA"));
        if (!products.find(cells[1].trimmed(), row))
            throw ImportedOrders::RowRefused(QStringLiteral("PRODUTO NÃO ENCONTRADO"));
    } catch (const ImportedOrders::RowRefused&) {
        row.refused = true;
    } catch (const DbError& e) {
        row.refused = true;
        row.error = rowError(run.cnpj, sheetRow, e);
    }
    return row;
}

void GroupOrderImport::finishRun(Run& run, const Request& req, Result& res)
{
    QString situationError;
    int firstStored = 0;
    if (std::any_of(run.rows.cbegin(), run.rows.cend(), [](const Row& r) { return !r.refused; })) {
        // nothing of a run that fails is stored: each of its rows is refused, a failure of the
        // database said once, at the first of them
        const auto refuseAll = [&run](const QString& why) {
            bool said = why.isEmpty();
            for (Row& row : run.rows) {
                if (!row.refused && !said) {
                    row.error = rowError(run.cnpj, row.sheetRow, why);
                    said = true;
                }
                row.refused = true;
            }
        };
        try {
            situationError = writeRun(run, req);
        } catch (const ImportedOrders::RowRefused&) {
            refuseAll({});
        } catch (const DbError& e) {
            refuseAll(e.logged());
        }
    }
    if (!run.error.isEmpty())
        res.errors << run.error;
    for (const Row& row : run.rows) {
        if (!row.error.isEmpty())
            res.errors << row.error;
        if (row.refused) {
            log_.add({refusedLine(run.cnpj, row.product)});
            ++res.refused;
            continue;
        }
        if (firstStored == 0) {
            firstStored = row.sheetRow;
            if (!situationError.isEmpty())
                res.errors << rowError(run.cnpj, firstStored, situationError);
        }
        ++res.imported;
        if (!res.orders.contains(run.order))
            res.orders << run.order;
    }
}

namespace {
// A new item of a run: the values of its row, "." and 0 in the columns nothing is known for.
QString itemInsert()
{
    QStringList columns{QStringLiteral("PEDIDO"), QStringLiteral("FORNECEDOR"), QStringLiteral("CLASSE"),
                        QStringLiteral("SEQUSUARIO"), QStringLiteral("SEQ"), QStringLiteral("ITEM"), QStringLiteral("PRODUTO"),
                        QStringLiteral("QTDTOTAL"), QStringLiteral("DESCRICAO"), QStringLiteral("UNIDADE"),
                        QStringLiteral("VALORDIGITADO")};
    QStringList values(columns.size(), QStringLiteral("?"));
    for (const char* dot : {"COR", "TIPO", "DES", "COMPLEMENTO", "COMDES"}) {
        columns << QString::fromLatin1(dot);
        values << QStringLiteral("'.'");
    }
    for (const char* zero : {"PRECOUNITARIO", "PRECOTOTAL", "PERCDES", "IPI", "IPIPER", "SUBTRI", "VALLIQCOMIMP", "CODESC",
                             "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12", "T13", "T14", "T15"}) {
        columns << QString::fromLatin1(zero);
        values << QStringLiteral("0");
    }
    return QStringLiteral("insert into IMPPED (%1) values (%2)").arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString joinReference(const QString& remarks, const QString& reference)
{
    if (reference.isEmpty() || remarks.contains(reference))
        return remarks;
    return remarks.isEmpty() ? QStringLiteral(" Pedido(s): ") + reference : remarks + QStringLiteral(" / ") + reference;
}
}

// The order a run's rows go to, as its transaction reads it and as the rows leave it.
struct GroupOrderImport::OrderRows {
    // An item of the company without colour: as stored, or made by the run.
    struct Item {
        int seq = 0;
        bool stored = false;
        bool touched = false;
        Money quantity;
        Money calculated; // of a stored item: its QTDTOTAL once a calculation rewrote it
        QString code, description, unit;
        Money price;
    };
    QHash<QPair<int, int>, Item> items; // by class and product sequence
    QList<QPair<int, int>> made;        // the new items, in the order they were made
    int lastSeq = 0;
    QString storedRemarks = QStringLiteral("."), remarks = QStringLiteral(".");
    QString reference; // ORDCOM of a new order: its first row's
    bool any = false;  // some row was added

    // The open order's items and remarks (a new order has none). Throws DbError.
    static OrderRows read(QSqlDatabase& db, int order, int company)
    {
        OrderRows o;
        const QVariantMap byOrder{{QStringLiteral("Pedido"), order}};
        QSqlQuery q = Sql::exec(db,
                                QStringLiteral("select SEQ, CLASSE, SEQUSUARIO, QTDTOTAL, T1, T2, T3, T4, T5, T6, T7, T8, T9, "
                                               "T10, T11, T12, T13, T14, T15 from IMPPED where PEDIDO = :Pedido and "
                                               "FORNECEDOR = :For and COR = '.' order by SEQ"),
                                {{QStringLiteral("Pedido"), order}, {QStringLiteral("For"), company}});
        while (q.next()) {
            const QPair<int, int> key{q.value(1).toInt(), q.value(2).toInt()};
            if (o.items.contains(key))
                continue; // the first by SEQ is the one a row adds to
            OrderCalcItem sizes;
            sizes.storedQuantity = Money::fromVariant(q.value(3));
            for (int i = 0; i < 15; ++i)
                sizes.sizes[i] = Money::fromVariant(q.value(4 + i));
            Item it;
            it.seq = q.value(0).toInt();
            it.stored = true;
            it.quantity = sizes.storedQuantity;
            // a calculation leaves the sizes' sum in QTDTOTAL when there are sizes
            it.calculated = sizes.quantity();
            o.items.insert(key, it);
        }
        q.finish();
        o.lastSeq = Sql::scalar(db, QStringLiteral("select max(SEQ) from IMPPED where PEDIDO = :Pedido"), byOrder).toInt();
        const QVariant stored = Sql::scalar(db, QStringLiteral("select OBSERVACAO from CAPPED where PEDIDO = :Pedido"), byOrder);
        o.storedRemarks = stored.isNull() ? QString()
            : stored.typeId() == QMetaType::QByteArray ? cp1252::decode(stored.toByteArray())
                                                        : stored.toString();
        o.remarks = o.storedRemarks;
        return o;
    }

    // The rows added in sheet order, as a row at a time with the order calculated after each
    // would leave them: a second quantity of an item must be whole (else the row is refused),
    // and a stored item first met after the run's first row adds to its calculated quantity.
    void add(QList<Row>& rows)
    {
        for (Row& row : rows) {
            if (row.refused)
                continue;
            const QPair<int, int> key{row.classe, row.seqUsuario};
            auto it = items.find(key);
            if (it != items.end()) {
                if (row.quantity.raw() % Money::kScale != 0) {
                    row.refused = true;
                    continue;
                }
                if (it->stored && !it->touched && any)
                    it->quantity = it->calculated;
                it->quantity = it->quantity + row.quantity;
            } else {
                Item item;
                item.seq = ++lastSeq;
                item.quantity = row.quantity;
                item.description = row.description;
                item.unit = row.unit;
                it = items.insert(key, item);
                made << key;
            }
            it->touched = true;
            it->code = row.product.trimmed();
            it->price = row.price;
            if (!any)
                reference = row.reference;
            remarks = joinReference(remarks, row.reference);
            any = true;
        }
    }
};

QString GroupOrderImport::writeRun(Run& run, const Request& req)
{
    // A new order's number is held before the run's transaction and given back if it fails.
    DocumentNumbers numbers(dm_, SalesDocumentKind::order());
    const bool newOrder = run.order == 0;
    std::optional<HeldNumber> held;
    if (newOrder)
        held.emplace(numbers);
    const int order = newOrder ? held->number() : run.order;
    {
        TxGuard tx(dm_.db(DbId::Main));
        QSqlDatabase& db = tx.db();
        // gather, work it out
        OrderRows o = newOrder ? OrderRows{} : OrderRows::read(db, order, req.company);
        o.add(run.rows);
        if (!o.any)
            return {}; // every row refused: nothing to write

        // write it
        if (newOrder) {
            QVariantMap h = ImportedOrders::header(order, run.customer, req.company, req.today);
            h.insert(QStringLiteral("PEDIDOVENDEDOR"), -1);
            h.insert(QStringLiteral("COLECAO"), ImportedOrders::text(req.collection, 60, QStringLiteral("COLEÇÃO")));
            h.insert(QStringLiteral("BORDERO"), 1);
            h.insert(QStringLiteral("ORDCOM"), o.reference);
            h.insert(QStringLiteral("OBSERVACAO"), cp1252::encode(o.remarks));
            ImportedOrders::insertHeader(db, h);
        }
        if (!o.made.isEmpty()) {
            Sql::Prepared insert(db, itemInsert());
            for (const QPair<int, int>& key : o.made) {
                const OrderRows::Item& it = o.items[key];
                insert.run({order, req.company, key.first, key.second, it.seq, it.seq, it.code, it.quantity.toDouble(),
                            it.description, it.unit, it.price.toDouble()});
            }
        }
        std::optional<Sql::Prepared> update;
        for (auto it = o.items.cbegin(); it != o.items.cend(); ++it) {
            if (!it->stored || !it->touched)
                continue;
            if (!update)
                update.emplace(db, QStringLiteral(
                    "update IMPPED set PRODUTO = ?, QTDTOTAL = ?, VALORDIGITADO = ?, T1 = 0, T2 = 0, T3 = 0, T4 = 0, "
                    "T5 = 0, T6 = 0, T7 = 0, T8 = 0, T9 = 0, T10 = 0, T11 = 0, T12 = 0, T13 = 0, T14 = 0, T15 = 0, "
                    "PRECOTOTAL = 0, PERCDES = 0, IPI = 0, IPIPER = 0, CODESC = 0, COMDES = '.' where PEDIDO = ? and "
                    "FORNECEDOR = ? and CLASSE = ? and SEQUSUARIO = ? and COR = '.' and SEQ = ?"));
            update->run({it->code, it->quantity.toDouble(), it->price.toDouble(), order, req.company, it.key().first,
                         it.key().second, it->seq});
        }
        RecalculateGroupOrder(dm_, db, order, req.company, run.minimum);
        // the customers' references join the order's remarks once each
        if (!newOrder && o.remarks != o.storedRemarks)
            Sql::exec(db, QStringLiteral("update CAPPED set OBSERVACAO = :Obs where PEDIDO = :Pedido"),
                      {{QStringLiteral("Obs"), cp1252::encode(o.remarks)}, {QStringLiteral("Pedido"), order}});
        if (beforeCommit)
            beforeCommit(run.firstRow);
        tx.commit();
    }
    if (newOrder) {
        held->keep();
        run.order = order;
        try {
            ImportedOrders::ensureSituation(dm_, order);
        } catch (const DbError& e) {
            // the order is stored: its sending situation is added by the next look at it
            return e.logged();
        }
    }
    return {};
}
