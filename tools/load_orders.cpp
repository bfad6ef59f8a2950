/*
 * Searches orders, turns chosen ones into a numbered load order, and lists, deletes and prints the
 * stored ones. build reserves a number, copies the items of each order with product data into
 * OrdCar and commits them together; list, remove and printout then work from those rows alone.
 * Orders, customers and load orders are read through the Main connection, while companies, sellers
 * and products come through Trans, so their data is matched in code and not by a join. Database
 * errors are left to the caller as DbError.
 */
#include "tools/load_orders.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_catalogue.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "tools/held_number.h"
#include "platform/report/dataset.h"
#include "platform/report/report.h"
#include "platform/text/cp1252.h"
#include "tools/tools_templates.h"

#include <QHash>

namespace {
// listed() reads these columns by position, 0 for CANCELADO up to 11 for NOME, so a column added,
// removed or moved here needs the same change there. The aliases c and cl must be set by the query
// that uses the list.
const QString kCols = QStringLiteral(
    "c.CANCELADO, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.CODIGOFORNECEDOR, c.CODIGOVENDEDOR, "
    "c.CONDICAOPAGAMENTO, c.DATAENTREGA, c.DATAPROGRAMACAO, c.DESMUL, cl.NOME");

// The register of load-order numbers, numbered as orders are from theirs.
const NumberRegister& loadOrderNumbering()
{
    static const NumberRegister r{QStringLiteral("CONTORDCAR"), QStringLiteral("ORDCAR"), DbId::Main,
                                  NumberRegister::Base::LastRegisterRow, QStringLiteral("DA ORDEM DE CARGA"),
                                  QStringLiteral("OrdCar"), DbId::Main, QString()};
    return r;
}

// Creates the table from its catalogue definition only when it is missing; an existing table is
// left as it is, whatever its columns. A name the catalogue does not know is an error, since there
// is nothing to create it from.
void ensureCatalogueTable(QSqlDatabase db, const QString& table)
{
    if (SchemaUpgrade::tableExists(db, table))
        return;
    const TableDef* t = SchemaCatalogue::builtIn().table(table, DbId::Main);
    if (!t)
        throw DbError(QStringLiteral("TABELA %1 FORA DO CATÁLOGO").arg(table));
    Sql::exec(db, createTableSql(*t));
}

// Reads a whole code-to-name table into memory, so that a list of orders costs one query per table
// and not one per row.
QHash<int, QString> names(const QSqlDatabase& db, const QString& table)
{
    QHash<int, QString> out;
    QSqlQuery q = Sql::exec(db, QStringLiteral("select CODIGO, NOME from %1").arg(table));
    while (q.next())
        out.insert(q.value(0).toInt(), q.value(1).toString());
    return out;
}

LoadOrders::Listed listed(const QSqlQuery& q, const QHash<int, QString>& companies, const QHash<int, QString>& sellers)
{
    LoadOrders::Listed r;
    // Codes from 4 up count as cancelled, in line with the codes 4, 5 and 6 that cancellation()
    // tells apart. The mark "X" is not set here.
    r.sel = q.value(0).toInt() > 3 ? QStringLiteral("C") : QStringLiteral(" ");
    r.pedido = q.value(1).toInt();
    r.pedidoVendedor = q.value(2).toInt();
    r.dataPedido = q.value(3).toDate();
    r.valorPedido = Money::fromVariant(q.value(4));
    r.company = q.value(5).toInt();
    r.representada = companies.value(r.company);
    // A seller code without a register entry gets a fixed text, whereas an unknown company gets an
    // empty name.
    r.nomVen = sellers.value(q.value(6).toInt(), QStringLiteral("SEM VENDEDOR"));
    r.condicaoPagamento = q.value(7).toString();
    r.dataEntrega = q.value(8).toString();
    r.dataProg = q.value(9).toDate();
    r.desMul = q.value(10).toString();
    r.cliente = q.value(11).toString();
    // Zero filling makes text order equal to date and number order: order 1523 of 5 March 2024
    // gives "202403050001523", which sorts before "202403050010000". This holds for numbers of up
    // to seven digits.
    r.datPed = r.dataPedido.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(r.pedido, 7, 10, QChar(u'0'));
    return r;
}

// Characters are replaced by their nearest cp1252 match before the cut. That code page has one
// byte per character, so the width is also the length in bytes. A null value becomes an empty
// text.
QString fit(const QVariant& v, int width) { return cp1252::nearest(v.toString()).left(width); }
}

void LoadOrders::ensureTables()
{
    ensureCatalogueTable(dm_.db(DbId::Main), QStringLiteral("OrdCar"));
    ensureCatalogueTable(dm_.db(DbId::Main), QStringLiteral("CONTORDCAR"));
}

QList<LoadOrders::Listed> LoadOrders::search(const QDate& from, const QDate& to, int company, int customer) const
{
    QString sql = QStringLiteral("select ") + kCols
        + QStringLiteral(" from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
                         "where c.DATAPEDIDO between :Ini and :Fin");
    QVariantMap p{{QStringLiteral("Ini"), from}, {QStringLiteral("Fin"), to}};
    // A zero customer or company adds no condition and no parameter, so the parameters always
    // match the placeholders in the SQL text.
    if (customer) {
        sql += QStringLiteral(" and c.CODIGOCLIENTE = :Cli");
        p.insert(QStringLiteral("Cli"), customer);
    }
    if (company) {
        sql += QStringLiteral(" and c.CODIGOFORNECEDOR = :Rep");
        p.insert(QStringLiteral("Rep"), company);
    }
    const QHash<int, QString> companies = names(dm_.db(DbId::Trans), QStringLiteral("REPRES"));
    const QHash<int, QString> sellers = names(dm_.db(DbId::Trans), QStringLiteral("VENDEDOR"));
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), sql, p);
    QList<Listed> out;
    while (q.next())
        out.append(listed(q, companies, sellers));
    std::stable_sort(out.begin(), out.end(), [](const Listed& a, const Listed& b) { return a.datPed < b.datPed; });
    return out;
}

std::optional<LoadOrders::Listed> LoadOrders::order(int number) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select ") + kCols
                                + QStringLiteral(" from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
                                                 "where c.PEDIDO = :Pedido"),
                            {{QStringLiteral("Pedido"), number}});
    if (!q.next())
        return std::nullopt;
    Listed r = listed(q, names(dm_.db(DbId::Trans), QStringLiteral("REPRES")),
                      names(dm_.db(DbId::Trans), QStringLiteral("VENDEDOR")));
    // The sort key is emptied for an order fetched by its number, so datPed is filled only in rows
    // that come from search().
    r.datPed.clear();
    return r;
}

int LoadOrders::companyLayout(int company) const
{
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select TIPORELATORIO from REPRES where CODIGO = :C"),
                       {{QStringLiteral("C"), company}})
        .toInt();
}

LoadOrders::Cancellation LoadOrders::cancellation(int number) const
{
    Cancellation c;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select c.BORDERO, c.CANCELADO, c.MOTIVO, p.DATCANPED from CAPPED c "
                                           "left join PEDCOM p on p.PEDIDO = c.PEDIDO where c.PEDIDO = :Pedido"),
                            {{QStringLiteral("Pedido"), number}});
    // The details are read only for an order that exists and has BORDERO 3; otherwise the empty
    // result is returned. With another CANCELADO code than the three below, quem stays empty but
    // reason and date are still filled.
    if (!q.next() || q.value(0).toInt() != 3)
        return c;
    switch (q.value(1).toInt()) {
    case 4: c.quem = QStringLiteral("O Cliente"); break;
    case 5: c.quem = QStringLiteral("O Representante"); break;
    case 6: c.quem = QStringLiteral("A Representada"); break;
    default: break;
    }
    c.motivo = q.value(2).toString();
    c.data = q.value(3).toDate();
    return c;
}

QString LoadOrders::title(int number)
{
    QString digits = QString::number(number);
    if (digits.size() < 3)
        digits = digits.rightJustified(3, u'0');
    // Dots are put in from the right, so the positions still to come are not shifted: 1234567
    // becomes 1234.567 and then 1.234.567. With three digits the loop does not run, and 7 becomes
    // 007.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u'.');
    return QStringLiteral("ORDEM DE CARGA NR.:") + digits;
}

LoadOrders::Built LoadOrders::build(const BuildRequest& req)
{
    // The text and the marks are checked before a number is reserved, so a refusal here leaves the
    // register untouched.
    if (const QString refusal = cp1252::refusalMessage(req.obs); !refusal.isEmpty())
        throw LoadOrderError(QStringLiteral("OBSERVAÇÃO: ") + refusal);
    // a load order is its rows: without a marked order there is nothing to number
    if (req.orders.isEmpty())
        throw LoadOrderError(nothingMarkedMessage());
    // The tables are ensured here as well, so build does not depend on an earlier call, and before
    // the transaction for the rows is opened.
    ensureTables();
    DocumentNumbers numbers(dm_, loadOrderNumbering());
    // The number is held until keep() is called. Leaving by an exception before that gives it
    // back, which is why keep() stands after the commit.
    HeldNumber held(numbers);
    Built built;
    built.number = held.number();
    {
        if (afterReserve)
            afterReserve(built.number);
        // The transaction lives in this inner block, so on an error it ends before the held number
        // is given back. Only Main is written; Trans is just read for the products.
        TxGuard tx(dm_.db(DbId::Main));
        QSqlDatabase& db = tx.db();
        const QSqlDatabase trans = dm_.db(DbId::Trans);
        // The statements are prepared once and run again for each order or item. The order of the
        // question marks is the order of the values given to run().
        Sql::Prepared header(db, QStringLiteral("select c.ORDCOM, c.CODIGOCLIENTE, c.CODIGOFORNECEDOR, cl.NOME, n.CLIENTE "
                                                "from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
                                                "left join NUMCLI n on n.CODIGOREPRES = c.CODIGOFORNECEDOR "
                                                "and n.CODIGOCLIENTE = c.CODIGOCLIENTE where c.PEDIDO = ?"));
        Sql::Prepared items(db, QStringLiteral("select ITEM, SEQ, FORNECEDOR, CLASSE, SEQUSUARIO, PRODUTO, DESCRICAO, "
                                               "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL from IMPPED where PEDIDO = ? "
                                               "order by ITEM, SEQ"));
        Sql::Prepared byKey(trans, QStringLiteral("select COD_DA_FABRICA, EMBALAGEM1, PESO from PRODUTO where "
                                                  "COD_LINHA = ? and COD_CLASSE = ? and SEQ_USUARIO = ?"));
        Sql::Prepared byCode(trans, QStringLiteral("select first 1 COD_DA_FABRICA, EMBALAGEM1, PESO from PRODUTO where "
                                                   "COD_DA_FABRICA = ? and COD_LINHA = ?"));
        Sql::Prepared insert(db, Sql::insertSql(QStringLiteral("OrdCar"),
                                                {QStringLiteral("ORDCAR"), QStringLiteral("PEDNOMCLI"), QStringLiteral("ITEM"),
                                                 QStringLiteral("ORDCOM"), QStringLiteral("DATAENTREGA"),
                                                 QStringLiteral("DATACARREGAMENTO"), QStringLiteral("OBS"),
                                                 QStringLiteral("CODPRO"), QStringLiteral("DESPRO"),
                                                 QStringLiteral("EMBALAGEM"), QStringLiteral("QTD"), QStringLiteral("VALUNI"),
                                                 QStringLiteral("VALTOT"), QStringLiteral("PESUNI"), QStringLiteral("PESTOT"),
                                                 QStringLiteral("DATFAT")}));
        // A null that still carries the date type, so a date left open is bound as an empty date.
        const QVariant noDate{QMetaType(QMetaType::QDate)};
        const QVariant entrega = req.entrega.isValid() ? QVariant(req.entrega) : noDate;
        const QVariant carregamento = req.carregamento.isValid() ? QVariant(req.carregamento) : noDate;
        // The note is stored as cp1252 bytes, and printout() decodes it the same way; the two must
        // change together. The same note goes into each row of the load order.
        const QByteArray obs = cp1252::encode(cp1252::nearest(req.obs));
        for (int pedido : req.orders) {
            QSqlQuery& h = header.run({pedido});
            if (!h.next())
                continue; // gone meanwhile
            const QString ordCom = fit(h.value(0), 30);
            const int customer = h.value(1).toInt();
            // The customer's number at the company goes first when NUMCLI has one. Order 1523 of
            // customer 41 with number 88 starts with "1523 - 88 / 41 - ", and without one with
            // "1523 - 41 - ".
            const QString part = h.value(4).isNull() ? QString::number(customer)
                                                     : h.value(4).toString() + QStringLiteral(" / ") + QString::number(customer);
            const QString pedNomCli = cp1252::nearest(QString::number(pedido) + QStringLiteral(" - ") + part
                                                      + QStringLiteral(" - ") + h.value(3).toString())
                                          .left(120);
            QSqlQuery& it = items.run({pedido});
            struct Item {
                int item, fornecedor, classe, seqUsuario;
                QString produto, descricao;
                QVariant qtd, uni, tot;
            };
            // The items are copied out first, so their query is read to its end before the lookups
            // and inserts run. ITEM falls back to SEQ when it is null.
            QList<Item> rows;
            while (it.next())
                rows.append({it.value(0).isNull() ? it.value(1).toInt() : it.value(0).toInt(), it.value(2).toInt(),
                             it.value(3).toInt(), it.value(4).toInt(), it.value(5).toString(), it.value(6).toString(),
                             it.value(7), it.value(8), it.value(9)});
            for (const Item& i : rows) {
                // The product is looked up by line, class and user sequence, but the hit counts
                // only if its factory code equals the item's product. If the key now leads to
                // "B200" while the item says "A100", the second query looks for "A100" within the
                // same line.
                QSqlQuery* p = &byKey.run({i.fornecedor, i.classe, i.seqUsuario});
                bool found = p->next() && p->value(0).toString() == i.produto;
                if (!found) {
                    p = &byCode.run({i.produto, i.fornecedor});
                    found = p->next() && p->value(0).toString() == i.produto;
                }
                if (!found)
                    continue; // a product no longer registered goes without a line
                const Money pesUni = Money::fromVariant(p->value(2));
                const Money qtd = Money::fromVariant(i.qtd);
                const QString embalagem = fit(p->value(1), 20);
                if (beforeRow)
                    beforeRow(built.rows + 1);
                // The values follow the column list of the prepared insert one by one. Total
                // weight is quantity times unit weight, rounded half to even: 12 pieces of 2.5
                // give 30. The last value, DATFAT, is the day list() searches by.
                insert.run({built.number, pedNomCli, i.item, ordCom, entrega, carregamento, obs, fit(i.produto, 20),
                            fit(i.descricao, 250), embalagem, qtd.toDouble(), Money::fromVariant(i.uni).toDouble(),
                            Money::fromVariant(i.tot).toDouble(), pesUni.toDouble(), qtd.times(pesUni, Money::Rounding::HalfEven).toDouble(), req.today});
                ++built.rows;
            }
        }
        // no item of the marked orders could be written: the number goes back unused
        if (built.rows == 0)
            throw LoadOrderError(noRowsMessage());
        tx.commit();
    }
    held.keep();
    return built;
}

QList<LoadOrders::Stored> LoadOrders::list(const QDate& from, const QDate& to) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select ORDCAR, DATFAT, PEDNOMCLI from OrdCar where DATFAT between :Ini and :Fin"),
                            {{QStringLiteral("Ini"), from}, {QStringLiteral("Fin"), to}});
    QList<Stored> out;
    QHash<int, int> seen;
    while (q.next()) {
        const int n = q.value(0).toInt();
        // OrdCar has one row per item, so a number comes up repeatedly; the first row read
        // supplies the date and the customer line. Numbers are therefore unique in the result, and
        // the sort has no ties to settle.
        if (seen.contains(n))
            continue;
        seen.insert(n, int(out.size()));
        out.append({n, q.value(1).toDate(), q.value(2).toString()});
    }
    std::sort(out.begin(), out.end(), [](const Stored& a, const Stored& b) { return a.number < b.number; });
    return out;
}

// Deletes the rows in OrdCar and nothing else; the number register is not touched. A number
// without rows is no error.
void LoadOrders::remove(int number)
{
    TxGuard tx(dm_.db(DbId::Main));
    Sql::exec(tx.db(), QStringLiteral("delete from OrdCar where ORDCAR = :OrdCar"), {{QStringLiteral("OrdCar"), number}});
    tx.commit();
}

report::PreparedReport LoadOrders::printout(int number, const QString& agency, Print kind, const QDate& printDate) const
{
    // The position in this list decides how a value is converted below: 2 and 3 are dates, 4 is
    // the note, 8 and up are figures. A field put in between shifts those positions.
    static const QStringList kFields{QStringLiteral("PEDNOMCLI"),  QStringLiteral("ORDCOM"),
                                     QStringLiteral("DATAENTREGA"), QStringLiteral("DATACARREGAMENTO"),
                                     QStringLiteral("OBS"),        QStringLiteral("CODPRO"),
                                     QStringLiteral("DESPRO"),     QStringLiteral("EMBALAGEM"),
                                     QStringLiteral("QTD"),        QStringLiteral("VALUNI"),
                                     QStringLiteral("VALTOT"),     QStringLiteral("PESUNI"),
                                     QStringLiteral("PESTOT")};
    report::MemoryDataset rows(kFields);
    // PEDNOMCLI begins with the order number, so sorting by it keeps the rows of one order
    // together, with its items in sequence.
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select ") + kFields.join(QStringLiteral(", "))
                                + QStringLiteral(" from OrdCar where ORDCAR = :OrdCar order by PEDNOMCLI, ITEM"),
                            {{QStringLiteral("OrdCar"), number}});
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < kFields.size(); ++i) {
            QVariant x = q.value(i);
            if (i == 2 || i == 3)
                x = x.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else if (i == 4)
                x = x.isNull() ? QString() : cp1252::decode(x.toByteArray());
            else if (i >= 8)
                x = Money::fromVariant(x).toDouble();
            v << x;
        }
        rows.addRow(v);
    }
    report::Report rep = report::Report::fromFile(toolsTemplate(QStringLiteral("load_order.json")));
    // The report is given the address of a local dataset, so prepare() has to run before this
    // function returns.
    rep.setDataset(QStringLiteral("frxDBDataset1"), &rows);
    rep.text(QStringLiteral("NomeUsu")).setText(agency);
    // The title with the number is set only for a freshly built load order. For a stored one the
    // group and total quantities are hidden, and the title text stays as the template has it.
    if (kind == Print::AsBuilt) {
        rep.text(QStringLiteral("OrdCarRel")).setText(title(number));
    } else {
        rep.text(QStringLiteral("GruQtd")).setVisible(false);
        rep.text(QStringLiteral("TotQtd")).setVisible(false);
    }
    if (printDate.isValid())
        rep.setPrintDate(printDate);
    return rep.prepare();
}
