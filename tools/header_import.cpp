/*
 * Turns sheet rows into order headers, one new order per row and no items, and can delete a
 * company's orders for a date range. Process reads six mapped cells per row, resolves the customer
 * from the document number, then writes the header under a freshly held order number in that row's
 * own transaction, so a refused row leaves earlier orders in place. Its result and the log collect
 * what happened to the rows. DeletePeriod works across both databases, and the firm check compares
 * an agency's CNPJ with a configured one.
 */
#include "tools/header_import.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "tools/held_number.h"
#include "orders/store/order_cascade.h"
#include "orders/store/order_deletion.h"
#include "platform/core/app_settings.h"
#include "platform/core/shared_routines.h"
#include "registries/contacts_import.h"
#include "tools/import_start.h"
#include "tools/imported_orders.h"
#include "ui/messages.h"

namespace {
QString digitsOf(const QString& t)
{
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// Stops early when no occurrence is left, and marks beyond the given count stay in the text: with
// a count of 3, a fourth dot remains.
void removeFirst(QString& t, QChar c, int times)
{
    for (int i = 0; i < times; ++i) {
        const int at = t.indexOf(c);
        if (at < 0)
            return;
        t.remove(at, 1);
    }
}
}

ExcelColumnMap::Definition HeaderImport::MapDefinition()
{
    ExcelColumnMap::Definition d;
    d.table = QStringLiteral("IMPLAQ");
    d.db = DbId::Main;
    // These numbers are the ones Process passes to ReadMappedCell, and it finds field n at c[n -
    // 1]: the value, field 4, is c[3]. Renumbering a field here means changing those indexes too.
    d.fields = {{1, QStringLiteral("Cnpj Cliente")},   {2, QStringLiteral("CONDIÇÃO DE PAGAMENTO")},
                {3, QStringLiteral("DATA PEDIDO/NF")}, {4, QStringLiteral("VALOR PEDDO")},
                {5, QStringLiteral("NOTA FISCAL")},    {6, QStringLiteral("PEDIDO FORNECEDOR")}};
    return d;
}

HeaderImport::HeaderImport(TDMTab& dm) : dm_(dm), map_(dm, MapDefinition()), log_(ImportedOrders::logBook()) {}

void HeaderImport::ClearMap()
{
    // The delete has to come first; the other way round it would leave the map table empty.
    Sql::exec(map_.database(), QStringLiteral("delete from IMPLAQ"));
    EnsureImportMap();
}

QString HeaderImport::firmCnpjSetting() { return AppSettings::value(QStringLiteral("menu/tarvelaCnpj"), QString()); }

bool HeaderImport::isFirmCnpj(const QString& agencyCgc)
{
    const QString firm = digitsOf(firmCnpjSetting());
    // Punctuation is ignored, so 12.345.678/0001-95 matches 12345678000195. Without a configured
    // CNPJ nobody matches; otherwise an agency with an empty CGC would equal the empty setting.
    return !firm.isEmpty() && digitsOf(agencyCgc) == firm;
}

bool HeaderImport::isFirmInstallation(int agencyRecord) const
{
    return isFirmCnpj(Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select CGC from USUARIO where CODIGO = :C"),
                                  {{QStringLiteral("C"), agencyRecord}})
                          .toString());
}

// Gives the punctuated form used for the customer look-up, or nullopt when the cell passes as
// neither CNPJ nor CPF. The CNPJ is tried first.
std::optional<QString> HeaderImport::formattedDocument(const QString& cell)
{
    QString t = cell;
    if (t == QLatin1String("  .   .   /    -  "))
        t = QStringLiteral("00.000.000/0000-00");
    t = t.trimmed();
    removeFirst(t, u'/', 1);
    removeFirst(t, u'.', 3);
    removeFirst(t, u'-', 1);
    // Kept before the padding, since the CPF test needs exactly eleven digits and the padded text
    // has fourteen.
    const QString bare = t;
    // Restores leading zeros missing from the cell: 1234567000195 has 13 digits and becomes
    // 01234567000195, shown as 01.234.567/0001-95 if the check accepts it.
    if (t.size() < 14)
        t = t.rightJustified(14, u'0');
    if (IsValidCnpj(t))
        return t.mid(0, 2) + u'.' + t.mid(2, 3) + u'.' + t.mid(5, 3) + u'/' + t.mid(8, 4) + u'-' + t.mid(12, 2);
    // a CPF keeps its eleven digits
    if (bare.size() == 11 && digitsOf(bare) == bare && IsValidCpf(bare))
        return bare.mid(0, 3) + u'.' + bare.mid(3, 3) + u'.' + bare.mid(6, 3) + u'-' + bare.mid(9, 2);
    return std::nullopt;
}

HeaderImport::Result HeaderImport::Process(const Request& req, const Progress& progress)
{
    Result res;
    const std::optional<int> start = importStart(map_, req.grid, req.inicio, res);
    if (!start)
        return res;
    const int first = *start;
    const sheet::SheetGrid& g = *req.grid;
    // The start row counts from 1 and the grid from 0: a start of 2 reads index 1 and reports
    // sheet row 2.
    for (int r = first - 1; r < g.rowCount(); ++r) {
        const int sheetRow = r + 1;
        QStringList c;
        for (int f = 1; f <= 6; ++f)
            c << map_.ReadMappedCell(g, f, r);
        const QString& cell = c[0];
        if (progress)
            progress(sheetRow, cell);
        const QString valueCell = c[3];
        const std::optional<QString> doc = formattedDocument(cell);
        // An unusable document is reported even when the cell is empty, but only a non-empty one
        // goes to the log.
        if (!doc) {
            res.said << cell;
            if (!cell.isEmpty())
                log_.add({cell, valueCell});
            ++res.skipped;
            continue;
        }
        try {
            const ImportedOrders::Customer customer = ImportedOrders::customerByCgc(dm_.db(DbId::Main), *doc);
            // An unknown customer is logged and counted as skipped, with nothing added to the
            // messages.
            if (customer.code == 0) {
                log_.add({cell, valueCell});
                ++res.skipped;
                continue;
            }
            // a value column without a usable column reads "." and gives 0, as before
            bool valueOk = valueCell.trimmed() == u".";
            const Money value = valueOk ? Money() : Money::parse(valueCell, &valueOk);
            if (!valueOk)
                throw ImportedOrders::RowRefused(QStringLiteral("VALOR DO PEDIDO INVÁLIDO: ") + valueCell.trimmed());
            // Only the first ten characters count, so a time after the date is ignored: 05/03/2024
            // 10:30 reads as 5 March 2024.
            const QDate date = QDate::fromString(c[2].left(10), QStringLiteral("dd/MM/yyyy"));
            bool numberOk = false;
            const int companyNumber = c[5].trimmed().toInt(&numberOk);
            if (!date.isValid() || !numberOk)
                throw ImportedOrders::RowRefused(QStringLiteral("VALOR, DATA OU NÚMERO DO PEDIDO INVÁLIDO"));
            const QString condition = ImportedOrders::text(c[1], 50, QStringLiteral("CONDIÇÃO DE PAGAMENTO"));
            const QString invoice = ImportedOrders::text(c[4], 15, QStringLiteral("NOTA FISCAL"));
            DocumentNumbers numbers(dm_, SalesDocumentKind::order());
            // Taken only after the row's cells have been checked, so a refusal there uses no
            // number. It is declared outside the transaction's block and therefore outlives it
            // when a write throws.
            HeldNumber held(numbers);
            const int order = held.number();
            {
                TxGuard tx(dm_.db(DbId::Main));
                QVariantMap h = ImportedOrders::header(order, customer, req.company, date);
                h.insert(QStringLiteral("PEDIDOVENDEDOR"), companyNumber);
                h.insert(QStringLiteral("CONDICAOPAGAMENTO"), condition);
                h.insert(QStringLiteral("VALORPEDIDO"), value.toDouble());
                h.insert(QStringLiteral("ORDCOM"), invoice);
                h.insert(QStringLiteral("COLECAO"), QStringLiteral(".."));
                ImportedOrders::insertHeader(tx.db(), h);
                if (beforeCommit)
                    beforeCommit(sheetRow);
                tx.commit();
            }
            // Reached only once the commit has succeeded; a failure before this leaves the number
            // unkept.
            held.keep();
            res.orders << order;
            ++res.imported;
            // Stored rows are logged too, with the formatted document and parsed value, while
            // failed rows are logged with their cells as read.
            log_.add({*doc, value.toString(2, true)});
        } catch (const ImportedOrders::RowRefused& e) {
            res.said << cell + QStringLiteral(" - ERRO AO GRAVAR O PEDIDO\n") + e.message();
            log_.add({cell, valueCell});
            ++res.skipped;
        } catch (const DbError& e) {
            res.said << cell + QStringLiteral(" - ERRO AO GRAVAR O PEDIDO\n") + e.logged();
            log_.add({cell, valueCell});
            ++res.skipped;
        }
    }
    res.message = ContactImport::DoneMessage();
    return res;
}

// Returns the number of orders deleted, 0 when the period has none. nullopt does not always mean
// nothing changed: it is also returned when the main database has committed and the second commit
// fails.
std::optional<int> HeaderImport::DeletePeriod(int company, const QDate& from, const QDate& to)
{
    if (company <= 0 || !from.isValid() || !to.isValid()) {
        ShowMessageForm(periodMessage());
        return std::nullopt;
    }
    QList<int> orders;
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                                QStringLiteral("select PEDIDO from CAPPED where DATAPEDIDO between :Ini and :Fin and "
                                               "CODIGOFORNECEDOR = :Rep order by PEDIDO"),
                                {{QStringLiteral("Ini"), from}, {QStringLiteral("Fin"), to}, {QStringLiteral("Rep"), company}});
        while (q.next())
            orders << q.value(0).toInt();
    }
    OrderDeletion deletion(dm_);
    // Every order is checked before the first deletion, so a single invoiced one stops the whole
    // period.
    for (int o : orders)
        if (deletion.invoiced(o)) {
            ShowMessageForm(QStringLiteral("PEDIDO %1 COM FATURAMENTO - NADA FOI ELIMINADO").arg(o));
            return std::nullopt;
        }
    // Both transactions stay open until all orders have been processed; an error during the
    // deletions leaves before either commit.
    TxGuard main(dm_.db(DbId::Main));
    TxGuard trans(dm_.db(DbId::Trans));
    for (int o : orders)
        deletion.deleteRows(main.db(), trans.db(), o);
    main.commit();
    // The two databases commit one after the other: once the orders are gone, a failure of
    // the second says what went and what stayed.
    try {
        trans.commit();
    } catch (const DbError& e) {
        QStringList numbers, tables;
        for (int o : orders)
            numbers << QString::number(o);
        // Names each table of the second database that holds rows by order once, even if several
        // cascade steps touch it.
        for (const CascadeStep& s : OrderCascade::orderSteps())
            if (s.db == DbId::Trans && s.withOrder && !tables.contains(s.table))
                tables << s.table;
        ShowMessageForm(QStringLiteral("OS PEDIDOS %1 FORAM ELIMINADOS, MAS NÃO OS SEUS REGISTROS DE %2\n%3")
                            .arg(numbers.join(QStringLiteral(", ")), tables.join(QStringLiteral(", ")), e.logged()));
        return std::nullopt;
    }
    return int(orders.size());
}
