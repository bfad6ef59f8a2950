#include "tools/group_order_import.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/staged_rows.h"
#include "orders/service/order_calculate.h"
#include "orders/store/order_choice_lists.h"
#include "tools/held_number.h"
#include "platform/text/cp1252.h"
#include "registries/contacts_import.h"
#include "tools/import_start.h"
#include "tools/imported_orders.h"

namespace {
// A group without a minimum orders at least this much.
const Money kMinimumWhenEmpty = Money::fromInt(6000);

QString refusedLine(const QString& cnpj, const QString& product) { return cnpj + QStringLiteral(" ou Prod.: ") + product; }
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

struct GroupOrderImport::RunState {
    QString cnpj;
    bool started = false;
    bool refused = false;
    ImportedOrders::Customer customer;
    Money minimum;
    int order = 0; // the order the run's rows go to (0 until one is stored)
};

GroupOrderImport::Result GroupOrderImport::Process(const Request& req, const Progress& progress)
{
    Result res;
    const std::optional<int> start = importStart(map_, req.grid, req.inicio, res);
    if (!start)
        return res;
    const int first = *start;
    const sheet::SheetGrid& g = *req.grid;
    RunState run;
    for (int r = first - 1; r < g.rowCount(); ++r) {
        const int sheetRow = r + 1;
        QStringList cells;
        for (int f = 1; f <= 4; ++f)
            cells << map_.ReadMappedCell(g, f, r);
        const QString& cnpj = cells[0];
        if (progress)
            progress(sheetRow, cnpj);
        if (!run.started || cnpj != run.cnpj) {
            run = RunState{};
            run.started = true;
            run.cnpj = cnpj;
            try {
                run.customer = ImportedOrders::customerByCgc(dm_.db(DbId::Main), cnpj);
                if (run.customer.code == 0 || run.customer.group.isNull() || run.customer.group.toString().trimmed().isEmpty()) {
                    run.refused = true;
                } else {
                    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select VALMINPED from GRUCLI where CODIGO = :G"),
                                            {{QStringLiteral("G"), run.customer.group}});
                    run.minimum = !q.next() ? Money() : q.value(0).isNull() ? kMinimumWhenEmpty : Money::fromVariant(q.value(0));
                    // the customer's open order of the company takes the run's rows
                    run.order = Sql::scalar(dm_.db(DbId::Main),
                                            QStringLiteral("select first 1 PEDIDO from CAPPED where BORDERO = 1 and "
                                                           "CODIGOFORNECEDOR = :Rep and CODIGOCLIENTE = :Cli order by PEDIDO"),
                                            {{QStringLiteral("Rep"), req.company}, {QStringLiteral("Cli"), run.customer.code}})
                                    .toInt();
                }
            } catch (const DbError& e) {
                run.refused = true;
                res.errors << QStringLiteral("ERRO: %1 - Linha: %2\n%3").arg(cnpj).arg(sheetRow).arg(e.logged());
            }
        }
        if (run.refused) {
            log_.add({refusedLine(cnpj, cells[1])});
            ++res.refused;
            continue;
        }
        try {
            if (const QString e = importRow(run, cells, sheetRow, req); !e.isEmpty())
                res.errors << e;
            ++res.imported;
            if (!res.orders.contains(run.order))
                res.orders << run.order;
        } catch (const ImportedOrders::RowRefused&) {
            log_.add({refusedLine(cnpj, cells[1])});
            ++res.refused;
        } catch (const DbError& e) {
            res.errors << QStringLiteral("ERRO: %1 - Linha: %2\n%3").arg(cnpj).arg(sheetRow).arg(e.logged());
            log_.add({refusedLine(cnpj, cells[1])});
            ++res.refused;
        }
    }
    res.message = ContactImport::DoneMessage();
    return res;
}

QString GroupOrderImport::importRow(RunState& run, const QStringList& cells, int sheetRow, const Request& req)
{
    const QString code = cells[1].trimmed();
    const QString reference = ImportedOrders::text(cells[3].trimmed(), 15, QStringLiteral("PEDIDO FORNECEDOR"));
    bool quantityOk = false;
    const Money quantity = Money::parse(cells[2].trimmed(), &quantityOk);
    if (!quantityOk)
        throw ImportedOrders::RowRefused(QStringLiteral("QUANTIDADE INVÁLIDA"));
    // the product of the company (and of the collection, when one was chosen)
    QString sql = QStringLiteral("select first 1 COD_CLASSE, SEQ_USUARIO, PRECO_VENDA, DESCRICAO, UNIDADE from PRODUTO "
                                 "where COD_LINHA = :Rep and COD_DA_FABRICA = :Cod");
    QVariantMap pp{{QStringLiteral("Rep"), req.company}, {QStringLiteral("Cod"), code}};
    if (!req.collection.isEmpty()) {
        sql += QStringLiteral(" and LINHA = :Lin");
        pp.insert(QStringLiteral("Lin"), req.collection);
    }
    QSqlQuery product = Sql::exec(dm_.db(DbId::Trans), sql, pp);
    if (!product.next())
        throw ImportedOrders::RowRefused(QStringLiteral("PRODUTO NÃO ENCONTRADO"));
    const int classe = product.value(0).toInt(), seqUsuario = product.value(1).toInt();
    const Money price = Money::fromVariant(product.value(2));
    const QString description = cp1252::nearest(product.value(3).toString());
    const QString unit = product.value(4).toString();

    // A new order's number is held before its row's transaction and given back if the row fails.
    DocumentNumbers numbers(dm_, SalesDocumentKind::order());
    const bool newOrder = run.order == 0;
    std::optional<HeldNumber> held;
    if (newOrder)
        held.emplace(numbers);
    const int order = newOrder ? held->number() : run.order;
    {
        TxGuard tx(dm_.db(DbId::Main));
        QSqlDatabase& db = tx.db();
        if (newOrder) {
            QVariantMap h = ImportedOrders::header(order, run.customer, req.company, req.today);
            h.insert(QStringLiteral("PEDIDOVENDEDOR"), -1);
            h.insert(QStringLiteral("COLECAO"), ImportedOrders::text(req.collection, 60, QStringLiteral("COLEÇÃO")));
            h.insert(QStringLiteral("BORDERO"), 1);
            h.insert(QStringLiteral("ORDCOM"), reference);
            ImportedOrders::insertHeader(db, h);
        }
        const QVariantMap key{{QStringLiteral("Pedido"), order},
                              {QStringLiteral("For"), req.company},
                              {QStringLiteral("Cla"), classe},
                              {QStringLiteral("Seq"), seqUsuario}};
        QSqlQuery item = Sql::exec(db,
                                   QStringLiteral("select first 1 SEQ, QTDTOTAL from IMPPED where PEDIDO = :Pedido and "
                                                  "FORNECEDOR = :For and CLASSE = :Cla and SEQUSUARIO = :Seq and COR = '.' "
                                                  "order by SEQ"),
                                   key);
        if (item.next()) {
            if (quantity.raw() % Money::kScale != 0)
                throw ImportedOrders::RowRefused(QStringLiteral("QUANTIDADE NÃO É UM NÚMERO INTEIRO"));
            QVariantMap u = key;
            u.insert(QStringLiteral("ItemSeq"), item.value(0).toInt());
            u.insert(QStringLiteral("Qtd"), (Money::fromVariant(item.value(1)) + quantity).toDouble());
            u.insert(QStringLiteral("Val"), price.toDouble());
            u.insert(QStringLiteral("Pro"), code);
            Sql::exec(db,
                      QStringLiteral("update IMPPED set PRODUTO = :Pro, QTDTOTAL = :Qtd, VALORDIGITADO = :Val, T1 = 0, "
                                     "T2 = 0, T3 = 0, T4 = 0, T5 = 0, T6 = 0, T7 = 0, T8 = 0, T9 = 0, T10 = 0, T11 = 0, "
                                     "T12 = 0, T13 = 0, T14 = 0, T15 = 0, PRECOTOTAL = 0, PERCDES = 0, IPI = 0, IPIPER = 0, "
                                     "CODESC = 0, COMDES = '.' where PEDIDO = :Pedido and FORNECEDOR = :For and "
                                     "CLASSE = :Cla and SEQUSUARIO = :Seq and COR = '.' and SEQ = :ItemSeq"),
                      u);
        } else {
            const int seq = Sql::scalar(db, QStringLiteral("select max(SEQ) from IMPPED where PEDIDO = :Pedido"),
                                        {{QStringLiteral("Pedido"), order}})
                                .toInt()
                + 1;
            QVariantMap i{{QStringLiteral("PEDIDO"), order},          {QStringLiteral("FORNECEDOR"), req.company},
                          {QStringLiteral("CLASSE"), classe},         {QStringLiteral("SEQUSUARIO"), seqUsuario},
                          {QStringLiteral("COR"), QStringLiteral(".")}, {QStringLiteral("SEQ"), seq},
                          {QStringLiteral("ITEM"), seq},              {QStringLiteral("PRODUTO"), code},
                          {QStringLiteral("QTDTOTAL"), quantity.toDouble()},
                          {QStringLiteral("DESCRICAO"), description}, {QStringLiteral("UNIDADE"), unit},
                          {QStringLiteral("VALORDIGITADO"), price.toDouble()}};
            for (const char* dot : {"TIPO", "DES", "COMPLEMENTO", "COMDES"})
                i.insert(QString::fromLatin1(dot), QStringLiteral("."));
            for (const char* zero : {"PRECOUNITARIO", "PRECOTOTAL", "PERCDES", "IPI", "IPIPER", "SUBTRI", "VALLIQCOMIMP",
                                     "CODESC", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12",
                                     "T13", "T14", "T15"})
                i.insert(QString::fromLatin1(zero), 0);
            StagedRows::insert(db, QStringLiteral("IMPPED"), i);
        }
        RecalculateGroupOrder(dm_, db, order, req.company, run.minimum);
        // the customer's reference joins the order's remarks once
        if (!reference.isEmpty()) {
            const QVariant stored = Sql::scalar(db, QStringLiteral("select OBSERVACAO from CAPPED where PEDIDO = :Pedido"),
                                                {{QStringLiteral("Pedido"), order}});
            const QString remarks = stored.isNull() ? QString()
                : stored.typeId() == QMetaType::QByteArray ? cp1252::decode(stored.toByteArray())
                                                            : stored.toString();
            if (!remarks.contains(reference)) {
                const QString joined = remarks.isEmpty() ? QStringLiteral(" Pedido(s): ") + reference
                                                         : remarks + QStringLiteral(" / ") + reference;
                Sql::exec(db, QStringLiteral("update CAPPED set OBSERVACAO = :Obs where PEDIDO = :Pedido"),
                          {{QStringLiteral("Obs"), cp1252::encode(joined)}, {QStringLiteral("Pedido"), order}});
            }
        }
        if (beforeCommit)
            beforeCommit(sheetRow);
        tx.commit();
    }
    if (newOrder) {
        held->keep();
        run.order = order;
        try {
            ImportedOrders::ensureSituation(dm_, order);
        } catch (const DbError& e) {
            // the order is stored: its sending situation is added by the next look at it
            return QStringLiteral("ERRO: %1 - Linha: %2\n%3").arg(run.cnpj).arg(sheetRow).arg(e.logged());
        }
    }
    return {};
}
