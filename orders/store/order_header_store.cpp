/*
 * Saves, loads and checks document headers, and hands out each company's block numbers. A load, or
 * a save that does its own commit, keeps the updatable columns as a stamp; the next update locks
 * the row and refuses to overwrite a value another station changed since. Insert and update pass
 * the header through the same preparation, so blank texts, characters and a fixed delivery are
 * stored alike. The checks report the first fault with its field and text, and writes report
 * failure by throwing DbError. Which columns, table and wording apply comes from the document
 * kind.
 */
#include "orders/store/order_header_store.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"
#include "ui/registry_store.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <QSqlRecord>
#include <limits>

namespace orderheader {

// A typed text as the database takes it: "." when empty, characters mapped to Windows-1252.
QString stored(const QString& text)
{
    // Mapped before the test, so a text that maps to nothing also becomes ".". The text is not
    // trimmed: spaces alone are stored as spaces.
    const QString t = cp1252::nearest(text);
    return t.isEmpty() ? QStringLiteral(".") : t;
}

// The 59 columns in table order, with the first save's values.
QList<QPair<QString, QVariant>> insertValues(const OrderHeader& h, bool sellersCopy, const SalesDocumentKind& kind)
{
    // the seller's own number: the seller's copy tells for the order, always 0 for the others
    const int sellerNumber = kind.entry.sellersNumber == SalesDocumentKind::Entry::SellersNumber::SellersCopy ? (sellersCopy ? 0 : -1) : 0;
    // The integer and the floating zero are kept apart so that flags and numbers bind as int and
    // amounts and percentages as double.
    const QVariant zero = 0;
    const QVariant zeroMoney = 0.0;
    const QVariant dot = QStringLiteral(".");
    // Names and values stand in pairs, so a column cannot slip against its value. Some fields of h
    // are passed over on purpose of a first save: freight, payment form, bordero and the
    // commission percentages start at fixed values whatever h holds. PEDSEQREP becomes 0 when the
    // block number is no integer. DATAPROGRAMACAO is a null of type date, which is stored as NULL.
    return {
        {QStringLiteral("PEDIDO"), h.pedido},
        {QStringLiteral("PEDIDOREP"), QStringLiteral("0")},
        {QStringLiteral("PEDIDOVENDEDOR"), sellerNumber},
        {QStringLiteral("CODIGOVENDEDOR"), h.codigoVendedor},
        {QStringLiteral("CODIGOCLIENTE"), h.codigoCliente},
        {QStringLiteral("CODIGOFORNECEDOR"), h.codigoFornecedor},
        {QStringLiteral("CODIGOTRANSPORTADORA"), h.codigoTransportadora},
        {QStringLiteral("DATAPEDIDO"), h.dataPedido},
        {QStringLiteral("DATAENTREGA"), stored(h.dataEntrega)},
        {QStringLiteral("COMPRADOR"), stored(h.comprador)},
        {QStringLiteral("FORMAPAGAMENTO"), dot},
        {QStringLiteral("OBSERVACAO"), RegistryStore::noteBytes(h.observacao)},
        {QStringLiteral("OBSERVACAONOTA"), dot},
        {QStringLiteral("CONDICAOPAGAMENTO"), stored(h.condicaoPagamento)},
        {QStringLiteral("VALORPEDIDO"), h.valorPedido.toVariant()},
        {QStringLiteral("VALORENTREGUE"), zeroMoney},
        {QStringLiteral("VALORCOMISSAO"), zeroMoney},
        {QStringLiteral("SALDOPEDIDO"), zeroMoney},
        {QStringLiteral("SALDOCOMISSAO"), zeroMoney},
        {QStringLiteral("LANCADO"), zero},
        {QStringLiteral("COLECAO"), stored(h.colecao)},
        {QStringLiteral("TOTIPI"), zeroMoney},
        {QStringLiteral("REAJUSTE"), zero},
        {QStringLiteral("REAJUSTECONDICIONAL"), dot},
        {QStringLiteral("TOTDES"), zeroMoney},
        {QStringLiteral("DESMUL"), dot},
        {QStringLiteral("COMISSAOVENDEDOR"), zeroMoney},
        {QStringLiteral("COMISSAOPAGAVENDEDOR"), zeroMoney},
        {QStringLiteral("PERCAPL"), zeroMoney},
        {QStringLiteral("FORMAAPL"), dot},
        {QStringLiteral("QTDTOTAL"), h.qtdTotal.toVariant()},
        {QStringLiteral("ESTADO"), zero},
        {QStringLiteral("TABELA"), dot},
        {QStringLiteral("PEDSEQREP"), h.pedidoRep.trimmed().toInt()},
        {QStringLiteral("TABIND"), zero},
        {QStringLiteral("BORDERO"), zero},
        {QStringLiteral("FRETE"), dot},
        {QStringLiteral("CANCELADO"), zero},
        {QStringLiteral("MOTIVO"), dot},
        {QStringLiteral("COTA"), zero},
        {QStringLiteral("PERAJU"), zeroMoney},
        {QStringLiteral("DIF"), zeroMoney},
        {QStringLiteral("TOTSUBTRI"), zeroMoney},
        {QStringLiteral("DIFIPI"), zeroMoney},
        {QStringLiteral("PERFAT"), zeroMoney},
        {QStringLiteral("PERCOMREP"), zeroMoney},
        {QStringLiteral("REFERENCIA"), stored(h.referencia)},
        {QStringLiteral("PERNFPF"), zeroMoney},
        {QStringLiteral("VALORPF"), zeroMoney},
        {QStringLiteral("VALORPD"), zeroMoney},
        {QStringLiteral("SEL"), dot},
        {QStringLiteral("VALDESDIG"), zeroMoney},
        {QStringLiteral("ORDCOM"), stored(h.ordCom)},
        {QStringLiteral("PERCOMVEN"), zeroMoney},
        {QStringLiteral("PROGRAMADO"), zero},
        {QStringLiteral("DATAPROGRAMACAO"), QVariant(QMetaType::fromType<QDate>())},
        {QStringLiteral("ENTFAT"), zero},
        {QStringLiteral("VALPEDCOM"), zeroMoney},
        {QStringLiteral("REDESPACHE"), zero},
    };
}

// The value of a column the header page's update writes.
QVariant updateValue(const OrderHeader& h, const QString& column)
{
    // Built once, on the first call, and shared by later ones. The functions therefore take the
    // header as a parameter and capture nothing; a captured header would be the first one for
    // good.
    static const QHash<QString, std::function<QVariant(const OrderHeader&)>> values{
        {QStringLiteral("PEDSEQREP"), [](const OrderHeader& h) -> QVariant { return h.pedidoRep.trimmed().toInt(); }},
        {QStringLiteral("CODIGOVENDEDOR"), [](const OrderHeader& h) -> QVariant { return h.codigoVendedor; }},
        {QStringLiteral("CODIGOCLIENTE"), [](const OrderHeader& h) -> QVariant { return h.codigoCliente; }},
        {QStringLiteral("CODIGOFORNECEDOR"), [](const OrderHeader& h) -> QVariant { return h.codigoFornecedor; }},
        {QStringLiteral("DATAPEDIDO"), [](const OrderHeader& h) -> QVariant { return h.dataPedido; }},
        {QStringLiteral("DATAENTREGA"), [](const OrderHeader& h) -> QVariant { return stored(h.dataEntrega); }},
        {QStringLiteral("COMPRADOR"), [](const OrderHeader& h) -> QVariant { return stored(h.comprador); }},
        {QStringLiteral("CONDICAOPAGAMENTO"), [](const OrderHeader& h) -> QVariant { return stored(h.condicaoPagamento); }},
        {QStringLiteral("COLECAO"), [](const OrderHeader& h) -> QVariant { return stored(h.colecao); }},
        {QStringLiteral("REFERENCIA"), [](const OrderHeader& h) -> QVariant { return stored(h.referencia); }},
        {QStringLiteral("BORDERO"), [](const OrderHeader& h) -> QVariant { return h.bordero; }},
        {QStringLiteral("ORDCOM"), [](const OrderHeader& h) -> QVariant { return stored(h.ordCom); }},
        // the kinds whose header update marks the document open
        {QStringLiteral("SEL"), [](const OrderHeader&) -> QVariant { return QStringLiteral("U"); }},
    };
    // A column added to a kind's headerUpdateColumns needs an entry in the table above. Without
    // one the save stops here instead of writing a column with no value.
    const auto f = values.constFind(column);
    if (f == values.constEnd())
        throw DbError(QStringLiteral("Coluna da capa desconhecida: ") + column);
    return (*f)(h);
}

QVariantList updateValues(const OrderHeader& h, const QStringList& columns)
{
    // Keeps the order of columns: update() pairs names, new values and stamp by index.
    QVariantList out;
    for (const QString& c : columns)
        out << updateValue(h, c);
    return out;
}

// One value as compared: the stored row's and a bound parameter's forms agree.
QString comparable(const QVariant& v)
{
    // NULL gets a control character as its mark, so it differs from an empty text; a change from
    // NULL to "" counts as a change.
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\u0001");
    // Date and timestamp are both cut down to the day: a QDate and a QDateTime of 5 March 2020
    // both give "2020-03-05". Otherwise the same day could look changed just because the driver
    // returned another type.
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return v.toDate().toString(Qt::ISODate);
    // The text form makes types agree: an integer 7 and the string "7" compare equal.
    return v.toString();
}

QVariantList stampOf(const QSqlRecord& r, const QStringList& columns)
{
    // Values are fetched by name and listed in the order of columns, so a "select *" record and
    // one with just these columns give the same stamp.
    QVariantList out;
    for (const QString& c : columns)
        out << r.value(c);
    return out;
}

QString text(const QSqlRecord& r, const char* column)
{
    // NULL is shown as the same "." that stored() writes for a blank; an empty string in the row
    // stays empty.
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QStringLiteral(".") : v.toString();
}

// A participle agreeing with the kind's noun: "ALTERAD" gives "ALTERADO" for the order,
// "ALTERADA" for the claim, as its article says.
QString agreeing(const SalesDocumentKind& kind, const char* stem)
{
    // The article text begins with "A " or another article followed by the noun. The space belongs
    // to the test, so that a text whose first word merely begins with A is not taken as feminine.
    const bool feminine = kind.article.startsWith(QLatin1String("A "));
    return QLatin1String(stem) + (feminine ? u'A' : u'O');
}

// The header as the kind stores it: a delivery the kind fixes replaces the typed one.
OrderHeader asStored(const OrderHeader& h, const SalesDocumentKind& kind)
{
    // A copy, so the caller's header keeps the typed delivery. Since update() compares and writes
    // the prepared copy, a fixed delivery also takes part in the check for changes.
    OrderHeader v = h;
    if (!kind.entry.fixedDelivery.isEmpty())
        v.dataEntrega = kind.entry.fixedDelivery;
    return v;
}

} // namespace orderheader

QString OrderHeaderStore::changedElsewhereMessage(const SalesDocumentKind& kind)
{
    return QStringLiteral("%1 %2 EM OUTRA ESTAÇÃO").arg(kind.noun, orderheader::agreeing(kind, "ALTERAD"));
}

QString OrderHeaderStore::invalidNumberMessage(const SalesDocumentKind& kind)
{
    return QStringLiteral("NÚMERO DE %1 INVÁLIDO").arg(kind.noun);
}

QString OrderHeaderStore::storedElsewhereMessage(const SalesDocumentKind& kind, int number)
{
    return QStringLiteral("%1 %2 JÁ FOI %3 POR OUTRA ESTAÇÃO - A CAPA NÃO FOI GRAVADA")
        .arg(kind.article)
        .arg(number)
        .arg(orderheader::agreeing(kind, "GRAVAD"));
}

QString OrderHeaderStore::goneMessage(const SalesDocumentKind& kind, int number)
{
    return QStringLiteral("%1 %2 NÃO EXISTE MAIS - A CAPA NÃO FOI GRAVADA").arg(kind.article).arg(number);
}

// The stamp is read again after the commit, so a following update() compares with the row as it
// was really stored, including what the database made of the values.
void OrderHeaderStore::insert(const OrderHeader& h, bool sellersCopy)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    insert(tx.db(), h, sellersCopy);
    tx.commit();
    remember(h.pedido);
}

// Runs in the caller's transaction and leaves stamp_ alone, since the row does not count until the
// caller commits.
void OrderHeaderStore::insert(QSqlDatabase& db, const OrderHeader& h, bool sellersCopy)
{
    // Numbers start at 1; a zero or negative one is refused before any SQL runs.
    if (h.pedido <= 0)
        throw DbError(invalidNumberMessage(kind_) + QStringLiteral(" - A CAPA NÃO FOI GRAVADA"));
    const auto values = orderheader::insertValues(orderheader::asStored(h, kind_), sellersCopy, kind_);
    QStringList columns;
    QVariantMap params;
    // The column list and the parameters come from the same pairs; the ":" prefix matches each
    // column to its place in the generated statement.
    for (const auto& [column, value] : values) {
        columns << column;
        params.insert(QLatin1Char(':') + column, value);
    }
    try {
        Sql::exec(db, Sql::insertSql(kind_.headerTable, columns), params);
    } catch (const DbError& e) {
        // A key clash means the number was taken between its choice and this insert, and gets a
        // message that says so, with the database's detail kept. Other errors go on unchanged.
        if (isKeyClash(e))
            throw DbError(storedElsewhereMessage(kind_, h.pedido), e.detail());
        throw;
    }
}

void OrderHeaderStore::remember(int number)
{
    // Emptied before the read: if the query throws or finds no row, the values of an earlier
    // document do not stay behind as if they were current.
    stamp_ = {};
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select %1 from %2 where PEDIDO = :P")
                                .arg(kind_.entry.headerUpdateColumns.join(QStringLiteral(", ")), kind_.headerTable),
                            {{QStringLiteral(":P"), number}});
    // The number is kept with the values because update() uses the stamp just for the document it
    // belongs to.
    if (q.next())
        stamp_ = {number, orderheader::stampOf(q.record(), kind_.entry.headerUpdateColumns)};
}

bool OrderHeaderStore::validNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // isDigit() also accepts digits of other scripts, hence the limit of 127. Signs, separators
    // and inner spaces are refused, so "+5" and "1 2" are no numbers.
    for (const QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // Read as 64 bits and then held to the 32-bit range of the number column: 2147483647 passes
    // and 2147483648 does not. A text too long even for 64 bits fails through ok.
    return ok && n >= 1 && n <= std::numeric_limits<qint32>::max();
}

// The lock, the comparison and the write share one transaction; the new stamp is taken once it is
// committed, so a second save from the same window does not trip over its own first one.
void OrderHeaderStore::update(const OrderHeader& h)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    update(tx.db(), h);
    tx.commit();
    remember(h.pedido);
}

// Compares three versions of each column: the row as it stands now, the stamp from the last load
// or save, and the value about to be written. A mismatch throws before the update, so nothing is
// written. Like the joined insert, this form does not renew stamp_.
void OrderHeaderStore::update(QSqlDatabase& db, const OrderHeader& h)
{
    const QStringList& columns = kind_.entry.headerUpdateColumns;
    const QVariantList values = orderheader::updateValues(orderheader::asStored(h, kind_), columns);
    QStringList sets;
    QVariantMap params{{QStringLiteral(":PEDIDO"), h.pedido}};
    for (int i = 0; i < columns.size(); ++i) {
        sets << columns.at(i) + QStringLiteral(" = :") + columns.at(i);
        params.insert(QLatin1Char(':') + columns.at(i), values.at(i));
    }
    const QString gone = goneMessage(kind_, h.pedido);
    {
        // the row as it stands, locked until the end of the transaction
        QSqlQuery cur = Sql::exec(db,
                                  QStringLiteral("select %1 from %2 where PEDIDO = :P with lock")
                                      .arg(columns.join(QStringLiteral(", ")), kind_.headerTable),
                                  {{QStringLiteral(":P"), h.pedido}});
        // No row to lock means the document was deleted after it was loaded.
        if (!Sql::next(cur))
            throw DbError(gone);
        const QVariantList now = orderheader::stampOf(cur.record(), columns);
        // A stamp of another document says nothing about this one, so the comparison is made just
        // when the numbers match.
        if (stamp_.pedido == h.pedido) {
            using orderheader::comparable;
            for (int i = 0; i < columns.size(); ++i) {
                if (columns.at(i) == kind_.inUseColumn)
                    continue; // the open mark is the windows' own, never the user's change
                const QString stored = comparable(now.at(i));
                // A conflict needs the stored value to differ from both others. With COLECAO
                // loaded as "A" and since stored as "B", saving "C" or the untouched "A" is
                // refused, as either would undo the other station's work. Saving "B" passes,
                // because nothing is lost.
                if (stored != comparable(stamp_.values.at(i)) && stored != comparable(values.at(i)))
                    throw DbError(changedElsewhereMessage(kind_));
            }
        }
    }
    // The block above has ended, and the reading query with it, but the row lock lasts as long as
    // the transaction; the row cannot change between the comparison and this write.
    QSqlQuery q = Sql::exec(db,
                            QStringLiteral("update %1 set %2 where PEDIDO = :PEDIDO")
                                .arg(kind_.headerTable, sets.join(QStringLiteral(", "))),
                            params);
    // A second guard for the same case: an update that reports no row touched must not pass for a
    // save.
    if (q.numRowsAffected() < 1)
        throw DbError(gone);
}

bool OrderHeaderStore::exists(int number)
{
    // "select 1" is never NULL for a row that is there, so a null scalar can mean just that there
    // is none.
    return !Sql::scalar(dm_.db(kind_.headerDatabase),
                        QStringLiteral("select 1 from %1 where PEDIDO = :P").arg(kind_.headerTable),
                        {{QStringLiteral(":P"), number}})
                .isNull();
}

namespace orderheader {
// The customer's name, place and situation; false when there is no such customer.
bool readCustomer(TDMTab& dm, int code, LoadedOrder& out)
{
    QSqlQuery c = Sql::exec(dm.db(DbId::Main), QStringLiteral("select NOME, CIDADE, UF, CGC, SITUACAO from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    // Returns before out is touched; load() turns the false into its CustomerMissing status.
    if (!c.next())
        return false;
    out.nome = c.value(0).toString();
    out.cidade = c.value(1).toString();
    out.uf = c.value(2).toString();
    out.cgc = c.value(3).toString();
    out.situacao = c.value(4).toInt();
    return true;
}

// A seller that is not there does not stop the load: sellerFound and the name simply keep their
// initial values.
void readSeller(TDMTab& dm, int code, LoadedOrder& out)
{
    QSqlQuery v = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    if (v.next()) {
        out.sellerFound = true;
        out.sellerName = v.value(0).toString();
    }
}

// The company's name, layout and options; false when there is no such company.
bool readCompany(TDMTab& dm, int code, LoadedOrder& out)
{
    QSqlQuery c = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select NOME, TIPORELATORIO from REPRES where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    if (!c.next())
        return false;
    out.companyName = c.value(0).toString();
    out.tipoRelatorio = c.value(1).toInt();
    // Read once the company is known to exist; validate() takes its required fields from such
    // options.
    out.parEmp = CompanyOptions::read(dm, code);
    return true;
}

// Serves both the carrier and the redispatch carrier. With no match the two outputs keep what they
// held, so the window shows no code for a carrier that does not exist.
void readCarrier(TDMTab& dm, int code, QString& outCode, QString& outName)
{
    QSqlQuery t = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select CODIGO, DESCRICAO from TRANSP where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    if (t.next()) {
        outCode = t.value(0).toString();
        outName = t.value(1).toString();
    }
}

// The header's fields after its customer, company and seller.
void readRest(const QSqlRecord& r, OrderHeader& h)
{
    const QVariant date = r.value(QStringLiteral("DATAPEDIDO"));
    // A NULL order date becomes 1 January 1900, so the header has a valid date to show and to
    // write back.
    h.dataPedido = date.isNull() ? QDate(1900, 1, 1) : date.toDate();
    h.dataEntrega = text(r, "DATAENTREGA");
    h.colecao = text(r, "COLECAO");
    h.observacaoNota = text(r, "OBSERVACAONOTA");
    h.comprador = text(r, "COMPRADOR");
    h.condicaoPagamento = text(r, "CONDICAOPAGAMENTO");
    h.referencia = text(r, "REFERENCIA");
    h.ordCom = text(r, "ORDCOM");
    h.frete = text(r, "FRETE");
    h.formaPagamento = text(r, "FORMAPAGAMENTO");
    h.codigoTransportadora = r.value(QStringLiteral("CODIGOTRANSPORTADORA")).toInt();
    h.redespache = r.value(QStringLiteral("REDESPACHE")).toInt();
    // The note is not read as a plain text column: insertValues() stores it through noteBytes(),
    // and noteText() is its counterpart here.
    h.observacao = RegistryStore::noteText(r.value(QStringLiteral("OBSERVACAO")));
    h.valorPedido = Money::fromVariant(r.value(QStringLiteral("VALORPEDIDO")));
    h.qtdTotal = Money::fromVariant(r.value(QStringLiteral("QTDTOTAL")));
    h.totDes = Money::fromVariant(r.value(QStringLiteral("TOTDES")));
    h.pedidoVendedor = r.value(QStringLiteral("PEDIDOVENDEDOR")).toInt();
}
} // namespace orderheader

// Field by field in the order the window fills them, so a missing customer or company leaves
// what was read before it.
LoadedOrder OrderHeaderStore::load(int number)
{
    using namespace orderheader;
    // The result starts with the status for a missing document, so the early return needs no
    // assignment.
    LoadedOrder out;
    QSqlRecord r;
    {
        QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                                QStringLiteral("select * from %1 where PEDIDO = :P").arg(kind_.headerTable),
                                {{QStringLiteral(":P"), number}});
        if (!q.next()) {
            // a row that cannot be fetched is a failed read, not a missing document
            if (q.lastError().isValid())
                throwDbError(QStringLiteral("ERRO AO LER"), q.lastError());
            return out; // Missing
        }
        // The record is copied out so that the query ends with this block, before the customer,
        // company and carrier reads begin.
        r = q.record();
    }
    // Taken before the customer and company are looked up, so a document that loads in part has
    // its stamp as well.
    stamp_ = {number, stampOf(r, kind_.entry.headerUpdateColumns)};
    OrderHeader& h = out.header;
    h.pedido = r.value(QStringLiteral("PEDIDO")).toInt();
    h.bordero = r.value(QStringLiteral("BORDERO")).toInt();
    h.perComRep = Money::fromVariant(r.value(QStringLiteral("PERCOMREP")));
    h.perComVen = Money::fromVariant(r.value(QStringLiteral("PERCOMVEN")));
    h.codigoCliente = r.value(QStringLiteral("CODIGOCLIENTE")).toInt();
    h.cancelado = r.value(QStringLiteral("CANCELADO")).toInt();
    h.sel = r.value(QStringLiteral("SEL")).toString();
    // The number, commissions, cancellation and open mark are filled by now and stay readable; the
    // seller, company and remaining fields are not.
    if (!readCustomer(dm_, h.codigoCliente, out)) {
        out.status = LoadedOrder::Status::CustomerMissing;
        return out;
    }
    // A header without a block number shows "0", not an empty field.
    const QVariant seq = r.value(QStringLiteral("PEDSEQREP"));
    h.pedidoRep = seq.isNull() ? QStringLiteral("0") : seq.toString();
    h.codigoVendedor = r.value(QStringLiteral("CODIGOVENDEDOR")).toInt();
    readSeller(dm_, h.codigoVendedor, out);
    h.codigoFornecedor = r.value(QStringLiteral("CODIGOFORNECEDOR")).toInt();
    // The seller was read before this point, so its name is there even when the company is
    // missing.
    if (!readCompany(dm_, h.codigoFornecedor, out)) {
        out.status = LoadedOrder::Status::CompanyMissing;
        return out;
    }
    readRest(r, h);
    readCarrier(dm_, h.codigoTransportadora, out.carrierCode, out.carrierName);
    readCarrier(dm_, h.redespache, out.redispatchCode, out.redispatchName);
    out.status = LoadedOrder::Status::Loaded;
    return out;
}

// Checks typed texts without touching the database. Faults are reported one at a time in this
// order; the fields an option requires come first, and the company and seller codes are checked
// just when full is set.
std::optional<OrderHeaderFault> OrderHeaderStore::validate(const OrderHeaderFields& f, const CompanyOptions& parEmp, bool full)
{
    using F = OrderHeaderFault::Field;
    const auto empty = [](const QString& t) { return t.trimmed().isEmpty() || t.trimmed() == QLatin1String("."); };
    const auto on = [&](int position) { return parEmp.at(position) == u'1'; };
    // An untouched masked date still holds its slashes: "  /  /    " without them is blank and so
    // counts as not filled.
    QString date = f.dataEntregaD;
    date.remove(u'/');
    // Option 4 is met by either delivery field, the free text or the masked date.
    if (on(4) && empty(f.dataEntrega) && date.trimmed().isEmpty())
        return OrderHeaderFault{F::DataEntrega, QStringLiteral("PREVISÃO DE ENTREGA NÃO FOI PREENCHIDA  ")};
    if (on(23) && empty(f.colecao))
        return OrderHeaderFault{F::Colecao, QStringLiteral("Coleção  NÃO FOI PREENCHIDA ")};
    if (on(20) && empty(f.referencia))
        return OrderHeaderFault{F::Referencia, QStringLiteral("TABELA DE PREÇO NÃO FOI PREENCHIDA ")};
    if (!full)
        return std::nullopt;
    const QString company = f.codigoFornecedor.trimmed();
    if (company.isEmpty() || company == QLatin1String(".") || company == QLatin1String("0"))
        return OrderHeaderFault{F::CodigoFornecedor, QStringLiteral("CÓDIGO REPRESENTADA INVÁLIDO!!!! ")};
    bool ok = false;
    // The conversion is made for ok alone. A blank seller fails here, while "0" passes.
    f.codigoVendedor.trimmed().toInt(&ok);
    if (!ok)
        return OrderHeaderFault{F::CodigoVendedor, QStringLiteral("CÓDIGO VENDEDOR INVÁLIDO!!!! ")};
    return std::nullopt;
}

// The checks before a save that need more than the option rules: real dates and amounts, and codes
// that exist in their tables. Cheap text checks on a field come before its table lookup.
std::optional<OrderHeaderFault> OrderHeaderStore::checkWhole(const OrderHeaderFields& f)
{
    using F = OrderHeaderFault::Field;
    if (!QDate::fromString(f.dataPedido.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
        return OrderHeaderFault{F::DataPedido, QStringLiteral("Data Inválida")};
    // Shared by the conversions below, each of which sets it anew. In the total's test the comma
    // runs parseTotal first and then looks at ok; a blank total skips both and is accepted.
    bool ok = false;
    // a total that is no value would be stored as 0
    if (!f.valTotPed.trimmed().isEmpty() && (parseTotal(f.valTotPed, &ok), !ok))
        return OrderHeaderFault{F::ValTotPed, invalidTotalMessage()};
    // "abc", "0" and "-3" are refused here, before REPRES is asked.
    const int company = f.codigoFornecedor.trimmed().toInt(&ok);
    if (!ok || company <= 0)
        return OrderHeaderFault{F::CodigoFornecedor, QStringLiteral("CÓDIGO REPRESENTADA INVÁLIDO!!!! ")};
    // True when the table has no row with that code; the table name is one of the two literals
    // passed below.
    const auto missing = [&](const QString& table, int code) {
        return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select 1 from %1 where CODIGO = :C").arg(table),
                           {{QStringLiteral(":C"), code}})
            .isNull();
    };
    if (missing(QStringLiteral("REPRES"), company))
        return OrderHeaderFault{F::CodigoFornecedor, QStringLiteral("Registro Inexiste")};
    const QString sellerText = f.codigoVendedor.trimmed();
    // A blank text gives 0 with ok false, hence the isEmpty() test next. Both a blank and a typed
    // 0 mean no seller and skip the lookup in VENDEDOR.
    const int seller = sellerText.toInt(&ok);
    if (!sellerText.isEmpty() && (!ok || seller < 0))
        return OrderHeaderFault{F::CodigoVendedor, QStringLiteral("CÓDIGO VENDEDOR INVÁLIDO!!!! ")};
    if (seller != 0 && missing(QStringLiteral("VENDEDOR"), seller))
        return OrderHeaderFault{F::CodigoVendedor, QStringLiteral("Registro Inexiste")};
    return std::nullopt;
}

QString OrderHeaderStore::textRefusal(const OrderHeader& h)
{
    // Looks at the texts as typed, before stored() would replace characters, and returns the first
    // refusal. An empty result means no text was refused.
    for (const QString* t : {&h.dataEntrega, &h.comprador, &h.observacao, &h.condicaoPagamento, &h.colecao,
                             &h.referencia, &h.ordCom}) {
        const QString m = cp1252::refusalMessage(*t);
        if (!m.isEmpty())
            return m;
    }
    return {};
}

Money OrderHeaderStore::parseTotal(const QString& text, bool* ok)
{
    bool good = false;
    Money m = Money::parse(text, &good);
    if (ok)
        *ok = good;
    // The value is dropped unless the whole parse succeeded. The caller learns from ok whether a 0
    // was typed or stands for unreadable text.
    return good ? m : Money();
}

// Takes the next block number for good and commits it at once, apart from any header save. Use the
// form with a connection when the number should be undone together with the caller's other work.
int OrderHeaderStore::advanceCompanySequence(int company)
{
    TxGuard tx(dm_.db(DbId::Trans));
    const int next = advanceCompanySequence(tx.db(), company);
    tx.commit();
    return next;
}

int OrderHeaderStore::advanceCompanySequence(QSqlDatabase& db, int company)
{
    // Raises and reads the number in one statement, so two stations cannot be given the same one.
    // coalesce lets a company with a NULL sequence start at 1; a stored 41 becomes 42 and 42 is
    // returned.
    QSqlQuery q = Sql::exec(db, QStringLiteral("update REPRES set PEDSEQ = coalesce(PEDSEQ, 0) + 1 where CODIGO = :C returning PEDSEQ"),
                            {{QStringLiteral(":C"), company}});
    // 1 is the answer when no REPRES row matched; nothing was stored in that case.
    const int next = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 1;
    // Ends the statement with its open result before the transaction that holds it is committed.
    q.finish();
    return next;
}

// A preview that stores nothing: with PEDSEQ at 41 two windows may both be offered 42.
// advanceCompanySequence() is what really takes a number.
int OrderHeaderStore::nextCompanySequence(int company)
{
    // unread, a block number of 1 would be offered and stored: the caller says it
    return Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select PEDSEQ from REPRES where CODIGO = :C"),
                       {{QStringLiteral(":C"), company}})
               .toInt()
        + 1;
}

bool OrderHeaderStore::blockNumberTaken(int company, const QString& blockNumber, int exceptOrder)
{
    bool ok = false;
    const int n = blockNumber.trimmed().toInt(&ok);
    // PEDSEQREP is an integer column, so a text that is no integer cannot match any stored block
    // number. Zeros in front do not matter: "0042" is looked up as 42.
    if (!ok)
        return false;
    // The document being edited is left out through exceptOrder, or its own number would count as
    // taken. One row is enough to decide, hence "first 1".
    return !Sql::scalar(dm_.db(kind_.headerDatabase),
                        QStringLiteral("select first 1 PEDIDO from %1 where CODIGOFORNECEDOR = :C and PEDSEQREP = :N "
                                       "and PEDIDO <> :P").arg(kind_.headerTable),
                        {{QStringLiteral(":C"), company}, {QStringLiteral(":N"), n}, {QStringLiteral(":P"), exceptOrder}})
                .isNull();
}

bool OrderHeaderStore::isFirstOrder(int company, int customer)
{
    // True while no header pairs this company with this customer. Cancelled documents count as
    // well, since CANCELADO is not tested. Once the new header is stored the answer is false, so
    // ask before the insert.
    return Sql::scalar(dm_.db(kind_.headerDatabase),
                       QStringLiteral("select first 1 PEDIDO from %1 where CODIGOFORNECEDOR = :R and CODIGOCLIENTE = :C")
                           .arg(kind_.headerTable),
                       {{QStringLiteral(":R"), company}, {QStringLiteral(":C"), customer}})
        .isNull();
}
