/*
 * Writes the finish page's fields into a document header one column or several at a time, and
 * works out the texts the page shows about value, discount and pieces. Column names come from one
 * enum mapping, which both update forms use for the SQL and the bind names. Methods that take a
 * connection run inside the caller's transaction; their counterparts open one, delegate and
 * commit. The value shown is calculated afresh from the stored lines and written nowhere. The item
 * page's entry switches are stored here as well, in the user's parameter string.
 */
#include "orders/store/order_finish_store.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/calc/order_arith.h"
#include "orders/store/order_calc_store.h"
#include "platform/text/cp1252.h"
#include "registries/option_string.h"

#include <QLocale>

QString OrderFinishStore::columnName(FinishColumn c)
{
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // at a new FinishColumn without a name here.
    switch (c) {
    case FinishColumn::CodigoTransportadora: return QStringLiteral("CODIGOTRANSPORTADORA");
    case FinishColumn::Frete: return QStringLiteral("FRETE");
    case FinishColumn::Redespache: return QStringLiteral("REDESPACHE");
    case FinishColumn::DataEntrega: return QStringLiteral("DATAENTREGA");
    case FinishColumn::PerComRep: return QStringLiteral("PERCOMREP");
    case FinishColumn::PerComVen: return QStringLiteral("PERCOMVEN");
    case FinishColumn::FormaPagamento: return QStringLiteral("FORMAPAGAMENTO");
    case FinishColumn::CondicaoPagamento: return QStringLiteral("CONDICAOPAGAMENTO");
    case FinishColumn::PerNfPF: return QStringLiteral("PERNFPF");
    }
    // Reached just for a value outside the enum; the empty name would make the update's SQL
    // invalid.
    return {};
}

void OrderFinishStore::store(int order, FinishColumn c, const QVariant& value)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    store(tx.db(), order, c, value);
    tx.commit();
}

void OrderFinishStore::store(QSqlDatabase& db, int order, FinishColumn c, const QVariant& value)
{
    // The column name doubles as the parameter name: Frete gives "FRETE = :FRETE", with the value
    // bound under "FRETE".
    const QString col = columnName(c);
    Sql::exec(db, QStringLiteral("update %2 set %1 = :%1 where PEDIDO = :PEDIDO").arg(col, kind_.headerTable),
              {{col, value}, {QStringLiteral("PEDIDO"), order}});
}

void OrderFinishStore::store(int order, const QList<Value>& values)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    store(tx.db(), order, values);
    tx.commit();
}

// Builds one update from the pairs, so the columns change together or not at all. The list must
// hold at least one pair, and a column should stand in it once: binds keeps a single value per
// name.
void OrderFinishStore::store(QSqlDatabase& db, int order, const QList<Value>& values)
{
    QStringList sets;
    QVariantMap binds{{QStringLiteral("PEDIDO"), order}};
    for (const auto& [column, value] : values) {
        const QString col = columnName(column);
        sets << QStringLiteral("%1 = :%1").arg(col);
        binds.insert(col, value);
    }
    Sql::exec(db, QStringLiteral("update %1 set %2 where %3 = :PEDIDO").arg(kind_.headerTable, sets.join(QStringLiteral(", ")), kind_.numberColumn),
              binds);
}

void OrderFinishStore::saveNote(int order, const QString& note)
{
    TxGuard tx(dm_.db(kind_.headerDatabase));
    saveNote(tx.db(), order, note);
    tx.commit();
}

void OrderFinishStore::saveNote(QSqlDatabase& db, int order, const QString& note)
{
    // nearest() first replaces characters the code page lacks, then encode() turns the text into
    // bytes. The bytes are bound instead of the string, so the note is stored in Windows-1252
    // form.
    Sql::exec(db, QStringLiteral("update %1 set OBSERVACAO = :O where %2 = :P").arg(kind_.headerTable, kind_.numberColumn),
              {{QStringLiteral("O"), cp1252::encode(cp1252::nearest(note))}, {QStringLiteral("P"), order}});
}

std::optional<OrderFinishStore::Stored> OrderFinishStore::stored(int order) const
{
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select FRETE, REDESPACHE, PERCOMREP, PERCOMVEN, FORMAPAGAMENTO from %1 where %2 = :P")
                                .arg(kind_.headerTable, kind_.numberColumn),
                            {{QStringLiteral("P"), order}});
    if (!q.next())
        return std::nullopt;
    // NULL columns become an empty text or 0, so a caller cannot tell them from stored blanks and
    // zeros.
    Stored s;
    s.frete = q.value(0).toString();
    s.redespache = q.value(1).toInt();
    s.perComRep = q.value(2).toDouble();
    s.perComVen = q.value(3).toDouble();
    s.formaPagamento = q.value(4).toString();
    return s;
}

// Blank text gives 0 with ok false, the same as unreadable text, because good turns true only
// through a successful parse. A caller that accepts an empty field has to test for it before
// looking at ok.
Money OrderFinishStore::typedNumber(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    bool good = false;
    const Money m = t.isEmpty() ? Money() : Money::parse(t, &good);
    if (ok)
        *ok = good;
    return good ? m : Money();
}

std::optional<QString> OrderFinishStore::carrierName(int code) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select DESCRICAO from TRANSP where CODIGO = :Codigo"),
                            {{QStringLiteral("Codigo"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void OrderFinishStore::ensureSitPedRow(int order)
{
    TxGuard tx(dm_.db(kind_.situationDatabase));
    ensureSitPedRow(tx.db(), order);
    tx.commit();
}

void OrderFinishStore::ensureSitPedRow(QSqlDatabase& db, int order)
{
    // The table name comes from the kind through require(), since the situation row depends on the
    // kind having such a table.
    const QString& table = kind_.require(kind_.situationTable, "linha de situação");
    // An existing row is left as it is, whatever its SITCLI and SITREP hold; the zeros go into a
    // new row alone. Calling this again for the same order therefore changes nothing.
    if (Sql::scalar(db, QStringLiteral("select count(*) from %1 where PEDIDO = :Pedido").arg(table),
                    {{QStringLiteral("Pedido"), order}})
            .toInt()
        == 0)
        Sql::exec(db, QStringLiteral("insert into %1 (PEDIDO, SITCLI, SITREP) values (:Pedido, :SitCli, :SitRep)").arg(table),
                  {{QStringLiteral("Pedido"), order}, {QStringLiteral("SitCli"), 0}, {QStringLiteral("SitRep"), 0}});
}

void OrderFinishStore::deleteOrderHistory(int order)
{
    // HISCLI is in the main database whatever the kind. No rows for the order is no error.
    Sql::exec(dm_.db(DbId::Main), QStringLiteral("delete from HISCLI where PEDIDO = :Pedido"), {{QStringLiteral("Pedido"), order}});
}

bool OrderFinishStore::SetProgrammedDate(int order, const QString& dateText)
{
    // Parsed strictly before a transaction is opened: "31/02/2020" or "1/2/20" returns false and
    // touches nothing.
    const QDate d = QDate::fromString(dateText.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return false;
    TxGuard tx(dm_.db(kind_.headerDatabase));
    SetProgrammedDate(tx.db(), order, d);
    tx.commit();
    return true;
}

void OrderFinishStore::SetProgrammedDate(QSqlDatabase& db, int order, const QDate& date)
{
    // PROGRAMADO holds the document's number, not a 0/1 flag, so both :Programado and :Pedido are
    // bound to order.
    Sql::exec(db,
              QStringLiteral("update %1 set DATAPROGRAMACAO = :Data, PROGRAMADO = :Programado where PEDIDO = :Pedido")
                  .arg(kind_.headerTable),
              {{QStringLiteral("Data"), date}, {QStringLiteral("Programado"), order}, {QStringLiteral("Pedido"), order}});
}

Money OrderFinishStore::currentValue(int order, int company, const OrderCalcSwitches& boxes) const
{
    // Works on a copy of the page's boxes. The two tax switches are then overwritten from the
    // company's options, so what the caller set in them has no effect.
    OrderCalcSwitches sw = boxes;
    const CompanyOptions opt = CompanyOptions::read(dm_, company);
    sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    sw.totalWithTaxes = opt.totalWithTaxes();
    return OrderCalculator::calculate(OrderCalcStore(dm_, kind_).load(order, company, sw)).value;
}

// Adds typed price times quantity over the items and sets the header's TOTDES against the sum.
// Lines of 10 x 3 and 5 x 2 give 40; a TOTDES of 2 is then 5 %.
QString OrderFinishStore::averageDiscountText(int order) const
{
    Money typed;
    QSqlQuery q = Sql::exec(dm_.db(kind_.headerDatabase),
                            QStringLiteral("select VALORDIGITADO, QTDTOTAL from %1 where PEDIDO = :Pedido").arg(kind_.itemTable),
                            {{QStringLiteral("Pedido"), order}});
    while (q.next()) {
        // A line without a price or a quantity adds nothing to the sum.
        if (q.value(0).isNull() || q.value(1).isNull())
            continue;
        typed += OrderArith::product(Money::fromVariant(q.value(0)), Money::fromVariant(q.value(1)));
    }
    const Money totDes = Money::fromVariant(Sql::scalar(dm_.db(kind_.headerDatabase),
                                                        QStringLiteral("select TOTDES from %1 where PEDIDO = :Pedido").arg(kind_.headerTable),
                                                        {{QStringLiteral("Pedido"), order}}));
    return OrderCalculator::averageDiscountText(totDes, typed);
}

QString OrderFinishStore::piecesText(int order) const
{
    const QVariant v = Sql::scalar(dm_.db(kind_.headerDatabase),
                                   QStringLiteral("select QTDTOTAL from %1 where PEDIDO = :Pedido").arg(kind_.headerTable),
                                   {{QStringLiteral("Pedido"), order}});
    bool ok = false;
    const double q = v.toDouble(&ok);
    // No row or an unreadable quantity is shown as "0".
    return piecesText(ok ? Money::fromDouble(q) : Money());
}

QString OrderFinishStore::piecesText(Money quantity)
{
    // Zero decimals and Brazilian grouping: 1234 shows as "1.234".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantity.toDouble(), 'f', 0);
}

ParString ItemEntryOptions::store(TDMTab& dm, int codUS) const
{
    // The lambda sets six positions in the string update() hands it and leaves the others alone.
    // u'0' is the character written for a switch that is off; without a tick the position still
    // gets a value.
    return ParameterRow::update(dm, codUS, [this](ParString& p) {
        p.setSwitch(ParPos::Verificar, verificar, u'0');
        p.setSwitch(ParPos::Limpar, limpar, u'0');
        p.setSwitch(ParPos::PreAnt, preAnt, u'0');
        p.setSwitch(ParPos::CalDes, calDes, u'0');
        p.setSwitch(ParPos::St, st, u'0');
        p.setSwitch(ParPos::MosTotPed, mosTotPed, u'0');
    });
}

