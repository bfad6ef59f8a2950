/*
 * Gathers confirmed orders or quotes into a report result. gather turns the request into SQL
 * conditions, reads the registries from the transfer database and the documents with their items
 * from the main one, and matches them in memory by code and order number. The registries and item
 * maps must be filled before the loop over the documents, which decides row by row what to keep,
 * reports missing companies and customers, and adds the rows. The value and key helpers hold no
 * state and can be called from other reports.
 */
#include "reports/orders/confirmed_documents.h"

#include "reports/frame/report_run.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/text/cp1252.h"
#include "ui/calendar_dates.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace reports {

namespace {

struct Company {
    // A null name, unlike an empty one, keeps the company's documents off the list when that name
    // is the one shown.
    QString nome, fantasia;
};

// The conditions both reads of a gathering share, spliced by which filters have values.
struct Conditions {
    QStringList where;
    // Each placeholder in where needs its value here under the same name, colon included.
    QVariantMap params;
};

// The texts are meant to be joined by "and", so an absent filter simply adds nothing. They rely on
// the aliases c for the document table and cl for CLIENTE, which the statements in gather must
// keep. A condition on cl also drops documents without a customer row, despite the left join,
// since a null column equals nothing.
Conditions conditions(const ReportRequest& q, confirmed::Source source, bool forecast)
{
    Conditions c;
    c.where << QStringLiteral("c.DATAPEDIDO between :Ini and :Fin");
    // A forecast reads the orders of the last five months up to today; the asked period is applied
    // later, in gather, to the delivery date, which has to be parsed from its text first. With
    // today at 2024-08-20 the read starts at 2024-03-20.
    if (forecast) {
        c.params.insert(QStringLiteral(":Ini"), CalendarDates::plusMonths(q.today, -5));
        c.params.insert(QStringLiteral(":Fin"), q.today);
    } else {
        c.params.insert(QStringLiteral(":Ini"), q.from);
        c.params.insert(QStringLiteral(":Fin"), q.to);
    }
    auto code = [&](const QString& kind, const char* column, const char* param) {
        // Code 0 means nothing chosen, so the filter is left out. Seller 7 adds "c.CODIGOVENDEDOR
        // = :Ven" and binds :Ven to 7; column and placeholder come from the literals in the calls
        // below, the request supplies the bound value alone.
        if (const int v = q.code(kind); v != 0) {
            c.where << QStringLiteral("c.%1 = :%2").arg(QLatin1String(column), QLatin1String(param));
            c.params.insert(u':' + QLatin1String(param), v);
        }
    };
    code(QStringLiteral("company"), "CODIGOFORNECEDOR", "Rep");
    code(QStringLiteral("customer"), "CODIGOCLIENTE", "Cli");
    code(QStringLiteral("seller"), "CODIGOVENDEDOR", "Ven");
    if (const QString col = q.filterText(QStringLiteral("collection")); !col.isEmpty()) {
        c.where << QStringLiteral("c.COLECAO = :Col");
        c.params.insert(QStringLiteral(":Col"), col);
    }
    if (source == confirmed::Source::Orders) {
        if (const int g = q.code(QStringLiteral("customerGroup")); g != 0) {
            c.where << QStringLiteral("cl.CODGRU = :Gru");
            c.params.insert(QStringLiteral(":Gru"), g);
        }
        // Statuses 0 to 3 ask for exactly that BORDERO, a null counting as 0; any other value, the
        // default 4 included, takes everything but 3.
        const int status = q.options.value(confirmed::kStatus, 4).toInt();
        if (status >= 0 && status <= 3) {
            c.where << QStringLiteral("coalesce(c.BORDERO, 0) = :Bordero");
            c.params.insert(QStringLiteral(":Bordero"), status);
        } else {
            c.where << QStringLiteral("coalesce(c.BORDERO, 0) <> 3");
        }
        if (forecast)
            c.where << QStringLiteral("coalesce(c.BORDERO, 0) <= 2");
    } else {
        // Situation 1 takes the quotes with BORDERO above 3, 2 those where it is null, and other
        // choices add no condition. Null is tested as such here, not folded into 0 as it is for
        // orders.
        const int sit = q.choice(confirmed::kQuoteSituation);
        if (sit == 1)
            c.where << QStringLiteral("c.BORDERO > 3");
        else if (sit == 2)
            c.where << QStringLiteral("c.BORDERO is null");
    }
    if (const QString uf = q.text(confirmed::kUf); !uf.isEmpty()) {
        c.where << QStringLiteral("cl.UF = :Uf");
        c.params.insert(QStringLiteral(":Uf"), uf);
    }
    return c;
}

// The item conditions: the typed product and the chosen class.
void itemConditions(const ReportRequest& q, Conditions& c)
{
    // Trimmed before it is tested and bound, so a field of blanks filters nothing. gather decides
    // productTyped on the same trimmed text, and the two must agree.
    if (const QString p = q.text(confirmed::kProduct).trimmed(); !p.isEmpty()) {
        c.where << QStringLiteral("i.PRODUTO = :Prod");
        c.params.insert(QStringLiteral(":Prod"), p);
    }
    if (const int cla = q.code(QStringLiteral("productClass")); cla != 0) {
        c.where << QStringLiteral("i.CLASSE = :Cla");
        c.params.insert(QStringLiteral(":Cla"), cla);
    }
}

QString text(const QVariant& v, int width)
{
    return v.toString().left(width);
}

// The day as the decimal number of its "yyyyMMdd" text; 0 for no day.
qint64 dayNumber(const QDate& d)
{
    if (!d.isValid())
        return 0;
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // The arithmetic equals the text form for four-digit years only, so other years go through the
    // text. 2024-03-05 gives 2024 × 10000 + 3 × 100 + 5 = 20240305.
    if (y < 1000 || y > 9999)
        return d.toString(QStringLiteral("yyyyMMdd")).toLongLong();
    return qint64(y) * 10000 + m * 100 + day;
}

QString blobText(const QVariant& v)
{
    if (v.isNull())
        return {};
    // Raw bytes carry no encoding of their own and are decoded as Windows-1252, which keeps
    // accented letters; a value that arrives as text already passes through unchanged.
    if (v.typeId() == QMetaType::QByteArray)
        return cp1252::decode(v.toByteArray());
    return v.toString();
}

} // namespace

namespace confirmed {

// Blank text gives 0, which listedValue takes as no factor, while "5" gives 1 + 5/100 = 1.05. Text
// that cannot be read throws an error that carries the field's caption.
Money freightFactor(const QString& typed, const QString& caption)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const Money p = Money::parse(t, &ok);
    if (!ok)
        throw DbError(Money::unreadMessage(caption, typed));
    return Money::fromInt(1) + p.dividedBy(Money::fromInt(100), Money::Rounding::HalfAwayFromZero);
}

// Taxes come off before the division, so the factor applies to the net value: 1100 with IPI 50, ST
// 0 and factor 1.05 gives 1050 / 1.05 = 1000. Without noTaxes the ipi and st passed in have no
// effect.
Money listedValue(Money valor, Money ipi, Money st, bool noTaxes, Money factor)
{
    Money v = valor;
    if (noTaxes)
        v = v - ipi - st;
    // A factor of 0 stands for no freight typed and must not reach the division.
    if (factor != Money())
        v = v.dividedBy(factor, Money::Rounding::HalfAwayFromZero);
    return v;
}

// The number is a sum, not digits set side by side: company ALFA with code 12 and order 345 of
// 2024-03-05 give 20240305 + 12 + 345, hence "ALFA - 20240662".
QString orderKey(const QString& company, int code, int number, const QDate& date)
{
    // made at its size: a column keeps each key as it comes
    const QString n = QString::number(qint64(code) + number + dayNumber(date));
    // The 3 is the length of " - ". The text starts uninitialised, so the writes below must fill
    // exactly this size; a change of separator has to change both places.
    QString key(company.size() + 3 + n.size(), Qt::Uninitialized);
    QChar* out = key.data();
    std::copy(company.cbegin(), company.cend(), out);
    out += company.size();
    *out++ = u' ';
    *out++ = u'-';
    *out++ = u' ';
    std::copy(n.cbegin(), n.cend(), out);
    return key;
}

// The date comes first, then the number padded to seven digits, so text order is date order and,
// within a day, number order for numbers of up to seven digits. Order 345 of 2024-03-05 gives
// 202403050000345.
QString dateOrderKey(const QDate& d, int number)
{
    const qint64 ymd = dayNumber(d);
    // Negative numbers and days outside the four-digit years take the slower formatted way,
    // because the digit loops below assume eight date digits and no sign.
    if (number < 0 || ymd < 10000101 || ymd > 99991231)
        return d.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(number, 7, 10, QChar(u'0'));
    // Digits come out lowest first and are reversed when written. The test n < 7 supplies the
    // leading zeros, for number 0 too, and a longer number keeps all its digits; an int has at
    // most ten, so the buffer holds them.
    char digits[24];
    int n = 0;
    for (int v = number; v > 0 || n < 7; v /= 10)
        digits[n++] = char('0' + v % 10);
    QString out(8 + n, Qt::Uninitialized);
    QChar* o = out.data();
    qint64 day = ymd;
    // Filled from the right, since the remainder by 10 yields the last digit still left.
    for (int i = 7; i >= 0; --i, day /= 10)
        o[i] = QChar(u'0' + int(day % 10));
    for (int i = 0; i < n; ++i)
        o[8 + i] = QChar(u'0' + (digits[n - 1 - i] - '0'));
    return out;
}

// Filters act in three places: in the SQL of the documents, in the item maps, and in the loop for
// what the SQL was not asked, namely the marked cities, a company without a name and the period of
// a forecast.
ReportResult gather(ReportRun& run, Source source)
{
    const ReportRequest& q = run.request();
    const bool orders = source == Source::Orders;
    // Forecast and items exist for orders alone and exclude each other, the forecast winning, so
    // at most one of the two item maps below is filled.
    const bool forecast = orders && q.ticked(kForecast);
    const bool withItems = orders && !forecast && q.ticked(kWithItems);
    const bool forSheet = q.ticked(kForSheet);
    const bool productTyped = !q.text(kProduct).trimmed().isEmpty();
    const QString table = orders ? QStringLiteral("CAPPED") : QStringLiteral("ORCCAP");
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    const bool fanCli = q.ticked(QStringLiteral("PorFanCli"));
    // Computed before the first query, so an unreadable freight text fails before anything is
    // read. Quotes take no freight factor.
    const Money factor = orders ? freightFactor(q.text(kFreight), kFreightCaption) : Money();
    const bool noTaxes = q.ticked(kNoTaxes);
    const QSet<QString> cities(q.cities.cbegin(), q.cities.cend());

    ReportResult r = resultOf(orders ? confirmedOrders053() : confirmedQuotes167());

    // the registries of the transfer database, once
    QHash<int, Company> companies;
    {
        // With a company chosen its one registry row is enough, because conditions puts the same
        // code on the documents.
        QVariantMap p;
        QString sql = QStringLiteral("select CODIGO, NOME, NOMEFANTASIA from REPRES");
        if (const int rep = q.code(QStringLiteral("company")); rep != 0) {
            sql += QStringLiteral(" where CODIGO = :Codigo");
            p.insert(QStringLiteral(":Codigo"), rep);
        }
        QSqlQuery c = run.exec(DbId::Trans, sql, p);
        // A null name is stored as a null QString on purpose: the loop over the documents tests
        // isNull, and an empty name must not be mistaken for a missing one.
        while (c.next())
            companies.insert(c.value(0).toInt(), {c.value(1).isNull() ? QString() : c.value(1).toString(),
                                                   c.value(2).isNull() ? QString() : c.value(2).toString()});
    }
    const bool sellerColumn = orders && q.ticked(kSellerColumn);
    QHash<int, QString> sellers;
    if (sellerColumn || forSheet) {
        QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR"));
        while (s.next())
            sellers.insert(s.value(0).toInt(), s.value(1).toString());
    }

    // Used by the item read and the document read alike, so both select the same documents.
    // Product and class go on a copy and do not narrow the document read; the loop deals with
    // orders that have no matching item.
    Conditions cond = conditions(q, source, forecast);
    const QString join = QStringLiteral(" from %1 c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE").arg(table);

    // the items of the main database: every matching item, or their pieces per order
    struct OrderItem {
        QString produto, descricao;
        Money preco, qtd;
    };
    // An order without a matching item is absent from these maps, and the loop relies on that
    // absence. The vectors keep the order of the SQL, by ITEM within an order.
    QHash<int, std::vector<OrderItem>> itemsOf;
    QHash<int, Money> piecesOf;
    if (withItems || forecast) {
        Conditions ic = cond;
        itemConditions(q, ic);
        const QString where = QStringLiteral(" where ") + ic.where.join(QStringLiteral(" and "));
        if (forecast) {
            // The sum covers the matching items alone, so with a product typed the forecast shows
            // and tests the pieces of that product, not of the whole order.
            QSqlQuery s = run.exec(DbId::Main,
                                   QStringLiteral("select i.PEDIDO, sum(i.QTDTOTAL) from IMPPED i join %1 c on c.PEDIDO = i.PEDIDO"
                                                  " left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE")
                                           .arg(table) + where + QStringLiteral(" group by i.PEDIDO"),
                                   ic.params);
            while (s.next())
                piecesOf.insert(s.value(0).toInt(), Money::fromVariant(s.value(1)));
        } else {
            QSqlQuery s = run.exec(DbId::Main,
                                   QStringLiteral("select i.PEDIDO, i.PRODUTO, i.DESCRICAO, i.PRECOUNITARIO, i.QTDTOTAL"
                                                  " from IMPPED i join %1 c on c.PEDIDO = i.PEDIDO"
                                                  " left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE")
                                           .arg(table) + where + QStringLiteral(" order by i.PEDIDO, i.ITEM"),
                                   ic.params);
            while (s.next())
                itemsOf[s.value(0).toInt()].push_back({s.value(1).toString().left(20), s.value(2).toString().left(90),
                                                       Money::fromVariant(s.value(3)), Money::fromVariant(s.value(4))});
        }
    }

    // the columns read: one that an option alone needs is asked only with that option
    QStringList read = {"c.PEDIDO", "c.DATAPEDIDO", "c.CONDICAOPAGAMENTO", "c.DATAENTREGA", "c.ORDCOM", "c.COLECAO",
                        "c.VALORPEDIDO", "c.QTDTOTAL", "c.LANCADO", "c.REFERENCIA", "c.CODIGOFORNECEDOR", "c.CODIGOCLIENTE",
                        "c.CODIGOVENDEDOR", "c.PEDIDOVENDEDOR", "c.DESMUL", "cl.CODIGO", "cl.CGC", "cl.CIDADE", "cl.UF"};
    if (noTaxes)
        read << QStringLiteral("c.TOTIPI") << QStringLiteral("c.TOTSUBTRI");
    // The item lines show cl.NOME even when the order rows show cl.NOMEFAN, hence the second case.
    if (!fanCli || withItems)
        read << QStringLiteral("cl.NOME");
    if (fanCli)
        read << QStringLiteral("cl.NOMEFAN");
    if (!cities.isEmpty())
        read << QStringLiteral("cl.SITUACAO");
    if (forSheet)
        read << QStringLiteral("c.OBSERVACAO");
    // Positions are found by name because the list varies with the options. A column that was not
    // asked gets -1, so the use of an optional column below has to stand behind the option that
    // asks for it.
    auto at = [&read](const char* column) { return int(read.indexOf(QLatin1String(column))); };
    const int cPedido = at("c.PEDIDO"), cData = at("c.DATAPEDIDO"), cCondicao = at("c.CONDICAOPAGAMENTO"),
              cEntrega = at("c.DATAENTREGA"), cOrdCom = at("c.ORDCOM"), cColecao = at("c.COLECAO"), cValor = at("c.VALORPEDIDO"),
              cIpi = at("c.TOTIPI"), cSt = at("c.TOTSUBTRI"), cQtd = at("c.QTDTOTAL"), cLancado = at("c.LANCADO"),
              cReferencia = at("c.REFERENCIA"), cRep = at("c.CODIGOFORNECEDOR"), cCli = at("c.CODIGOCLIENTE"),
              cVendedor = at("c.CODIGOVENDEDOR"), cPedidoVendedor = at("c.PEDIDOVENDEDOR"), cDesMul = at("c.DESMUL"),
              cFound = at("cl.CODIGO"), cNome = at("cl.NOME"), cNomeFan = at("cl.NOMEFAN"), cCgc = at("cl.CGC"),
              cCidade = at("cl.CIDADE"), cUf = at("cl.UF"), cSituacao = at("cl.SITUACAO"), cObs = at("c.OBSERVACAO");
    QSqlQuery h = run.exec(DbId::Main,
                           QStringLiteral("select ") + read.join(QStringLiteral(", ")) + join + QStringLiteral(" where ")
                               + cond.where.join(QStringLiteral(" and ")) + QStringLiteral(" order by c.DATAPEDIDO, c.PEDIDO"),
                           cond.params);
    const QString noun = orders ? QStringLiteral("PEDIDO ") : QStringLiteral("ORÇAMENTO ");
    // Seller and table share the Colecao column of the rows, and the seller wins when both are
    // ticked. A forecast shows the collection itself.
    const bool tableColumn = !forecast && orders && !sellerColumn && q.ticked(kTableColumn);
    // what repeats down the rows is made once: a company's caption, a seller's text
    QHash<int, QString> captions;
    QHash<qint64, QString> sellerTexts;
    const QString noTable = QStringLiteral("..");
    const QString closed = QStringLiteral("FECHADO"), open = QStringLiteral("ABERTO");
    const QString quoteTable = orders ? QString() : noTable;
    while (h.next()) {
        const int pedido = h.value(cPedido).toInt();
        const QDate dataPedido = h.value(cData).toDate();
        const int rep = h.value(cRep).toInt();
        const int cli = h.value(cCli).toInt();
        // The left join keeps documents whose customer has no row; a null cl.CODIGO marks them.
        const bool customerFound = !h.value(cFound).isNull();
        const QVariant cidade = h.value(cCidade);

        // a city selection in force takes the active customers of the marked cities alone
        const bool selected = cities.isEmpty()
                              || (customerFound && h.value(cSituacao).toInt() == 0 && cities.contains(cidade.toString()));
        const auto company = companies.constFind(rep);
        // Null covers both a company absent from the registry and one whose chosen name is null;
        // either way the document is reported and left out.
        const QString repName = company == companies.cend() ? QString() : fanRep ? company->fantasia : company->nome;
        if (selected && repName.isNull()) {
            r.problems << noun + QString::number(pedido) + QStringLiteral(": REPRESENTADA ") + QString::number(rep)
                              + QStringLiteral(" NÃO ENCONTRADA - NÃO LISTADO");
        }
        bool keep = selected && !repName.isNull();
        QDate listedDate = dataPedido;
        Money qtd = Money::fromVariant(h.value(cQtd));
        // The delivery date takes the place of the order date, and the pieces of the matching
        // items that of QTDTOTAL. An unreadable date, no matching item or a sum of 0 drops the
        // order without a problem line; both ends of the period are included.
        if (keep && forecast) {
            listedDate = CalendarDates::fromField(h.value(cEntrega).toString());
            qtd = piecesOf.value(pedido);
            // the forecast falls in the period: the rows printed are the rows counted
            keep = listedDate.isValid() && qtd != Money() && listedDate >= q.from && listedDate <= q.to;
        }
        // With a product typed, an order without a matching item is dropped. A product class alone
        // does not drop it: the order stays, with no item lines.
        if (keep && withItems && productTyped && !itemsOf.contains(pedido))
            keep = false;
        if (keep) {
            // cl.NOME is not read when NOMEFAN is shown without items; nome is then null and
            // nothing below uses it.
            const QVariant nome = cNome >= 0 ? h.value(cNome) : QVariant();
            const QVariant cliName = fanCli ? h.value(cNomeFan) : nome;
            // A null name is replaced by the code, whether the customer row is missing or merely
            // lacks the name. Just the missing row is reported as a problem, and the document is
            // listed in both cases.
            const QString customer = cliName.isNull() ? QStringLiteral("CDO.: ") + QString::number(cli) + QStringLiteral(" Inexiste")
                                                      : cliName.toString();
            if (!customerFound)
                r.problems << noun + QString::number(pedido) + QStringLiteral(": CLIENTE ") + QString::number(cli)
                                  + QStringLiteral(" NÃO ENCONTRADO");
            const QVariant valor = h.value(cValor), ipi = noTaxes ? h.value(cIpi) : QVariant(),
                           st = noTaxes ? h.value(cSt) : QVariant();
            // An empty value, or an empty IPI or ST when taxes are to come off, lists 0 rather
            // than a figure worked out from part of its terms.
            const bool valueRead = !valor.isNull() && (!noTaxes || (!ipi.isNull() && !st.isNull()));
            const Money value = valueRead ? listedValue(Money::fromVariant(valor), Money::fromVariant(ipi),
                                                        Money::fromVariant(st), noTaxes, factor)
                                          : Money();
            const QVariant vendedor = h.value(cVendedor);
            // The lowest 64-bit number stands for a null seller, so that it does not share the
            // cached text of code 0.
            const qint64 sellerKey = vendedor.isNull() ? std::numeric_limits<qint64>::min() : vendedor.toLongLong();
            auto sellerText = sellerTexts.constFind(sellerKey);
            if (sellerText == sellerTexts.cend()) {
                const int code = vendedor.toInt();
                sellerText = sellerTexts.insert(sellerKey, sellers.contains(code) ? sellers.value(code)
                                                               : QStringLiteral("VENDEDOR NÃO ENCONTRAOD - CÓDIGO : ")
                                                                     + vendedor.toString());
            }
            // A reference into the cache, good until the next insertion, which cannot come before
            // the next row.
            const QString& seller = *sellerText;
            const QVariant referencia = h.value(cReferencia);
            const QString tabela = referencia.isNull() ? noTable : referencia.toString();
            const QString colecao = !forecast && sellerColumn ? seller : tableColumn ? tabela : h.value(cColecao).toString();
            auto caption = captions.constFind(rep);
            if (caption == captions.cend())
                caption = captions.insert(rep, (repName + QStringLiteral(" - ") + QString::number(rep)).left(60));
            // The forecast key leaves the order number out: company 12 on 2024-03-05 gives
            // 20240317, so its orders of one day share a key. Both forms use the order date, not
            // the listed one.
            const QString key = forecast ? repName + QStringLiteral(" - ") + QString::number(qint64(rep) + dayNumber(dataPedido))
                                         : orderKey(repName, rep, pedido, dataPedido);
            // DataPedido holds the listed day, which is the delivery date in a forecast, while
            // DatPed stays built on the order date.
            r.rows.add()
                .set("PEDIDO", pedido)
                .set("DataPedido", listedDate)
                .set("CondicaoPagamento", text(h.value(cCondicao), 50))
                .set("DataEntrega", text(h.value(cEntrega), 30))
                .set("Colecao", colecao.left(60))
                .set("Cidade", text(cidade, 90))
                .set("Uf", text(h.value(cUf), 2))
                .set("OrdCom", text(h.value(cOrdCom), 30))
                .set("ValorPedido", value)
                .set("QTD", qtd)
                .set("SITUACAO", (h.value(cLancado).toInt() == 2 ? closed : open))
                .set("REPRESENTADA", *caption)
                .set("Ordem", key.left(120))
                .set("CLIENTE", customer.left(60))
                .set("Cnpj", text(h.value(cCgc), 20))
                .set("DatPed", dateOrderKey(dataPedido, pedido))
                .set("CodCla", 0)
                .set("Classe", quoteTable)
                .set("Referencia", tabela)
                .set("Observacao", (forSheet ? blobText(h.value(cObs)) : QString()))
                .set("DesMul", text(h.value(cDesMul), 80))
                .set("PEDIDOVENDEDOR", h.value(cPedidoVendedor).toInt())
                .set("VENDEDOR", seller);
            // Item lines are added inside the kept branch, so none appears without its order's
            // row; PEDIDO ties the two sets together.
            if (withItems) {
                const auto its = itemsOf.constFind(pedido);
                if (its != itemsOf.cend())
                    for (const OrderItem& it : *its)
                        r.items.add()
                            .set("PEDIDO", pedido)
                            .set("DatPedido", dataPedido)
                            .set("NomCliente", text(nome, 90))
                            .set("CIDADE", text(cidade, 90))
                            .set("UF", text(h.value(cUf), 2))
                            .set("PRODUTO", it.produto)
                            .set("DESCRICAO", it.descricao)
                            .set("PRECOUNITARIO", it.preco)
                            .set("QTDTOTAL", it.qtd);
            }
        }
        // Called for dropped documents as well as kept ones. A true result ends the loop, and the
        // rows gathered so far are returned with their count.
        if (run.step())
            break;
    }
    r.totals.insert(QStringLiteral("TotPed"), r.rows.rowCount());
    return r;
}

// The value is fetched just to learn whether a row matches: a matched COD_DA_FABRICA equals the
// bound text and so cannot itself be null. The product is compared as passed, without trimming.
bool companyMakes(TDMTab& dm, int company, const QString& product)
{
    return !Sql::scalar(dm.KalmetQuibTransFB(),
                        QStringLiteral("select COD_DA_FABRICA from PRODUTO where COD_LINHA = :Rep and COD_DA_FABRICA = :Codigo"),
                        {{QStringLiteral(":Rep"), company}, {QStringLiteral(":Codigo"), product}})
                .isNull();
}

} // namespace confirmed

} // namespace reports
