/*
 * Runs the queries behind the debt settlement window, composes the proposals of its settlement
 * panel and writes single order columns and one company option. The list methods hand their SQL to
 * records(), which returns rows detached from the query. Instalments, posted invoices, companies
 * and sellers come from the Trans database, commission movements and customers from Main. Both
 * ways of building a Panel, from an instalment or from an order alone, share proposeRates() and
 * markSheetMode(). Nothing is kept between calls except the TDMTab reference, which must outlive
 * the object.
 */
#include "finance/debt_settlement.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "finance/posting_numbers.h"
#include "finance/posting_order.h"
#include "registries/option_string.h"

#include <QSqlQuery>

QList<QSqlRecord> DebtSettlement::records(DbId db, const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = Sql::exec(dm_.db(db), sql, params);
    QList<QSqlRecord> out;
    while (q.next())
        out.append(q.record());
    return out;
}

std::optional<QString> DebtSettlement::companyName(int code)
{
    if (code == 0)
        return QString();
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select NOME from REPRES where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QList<QSqlRecord> DebtSettlement::companyCommissions(int company)
{
    return records(DbId::Main, QStringLiteral("select * from COMVEN where CODIGOREPRESENTADA = :R order by DATAMOVIMENTO, ID"),
                   {{QStringLiteral(":R"), company}});
}

QList<QSqlRecord> DebtSettlement::invoiceCommissions(int company, const QString& nf, bool like)
{
    // Only the operator part is spliced into the SQL; the number itself is bound as :Nf in either
    // case. ID breaks ties between movements of the same date, which keeps the row order stable.
    return records(DbId::Main,
                   QStringLiteral("select * from COMVEN where CODIGOREPRESENTADA = :R and NF %1 order by DATAMOVIMENTO, ID")
                       .arg(like ? QStringLiteral("like ") + Sql::likePattern(QStringLiteral("Nf")) : QStringLiteral("= :Nf")),
                   {{QStringLiteral(":R"), company}, {QStringLiteral(":Nf"), nf}});
}

QList<QSqlRecord> DebtSettlement::allCommissions()
{
    return records(DbId::Main, QStringLiteral("select * from COMVEN order by ID"));
}

QList<QSqlRecord> DebtSettlement::invoicesNumbered(const QString& nf)
{
    return records(DbId::Trans, QStringLiteral("select * from NFPED where NF = :Nf order by REP"), {{QStringLiteral(":Nf"), nf}});
}

QList<QSqlRecord> DebtSettlement::invoicesContaining(const QString& text)
{
    // The percent signs go into the bound value: 12 is sent as %12% and matches 12, 3124 and 12A
    // alike. An empty text becomes %% and matches every row whose number is not null.
    return records(DbId::Trans, QStringLiteral("select * from NFPED where NF like %1 order by NF, REP").arg(Sql::likePattern(QStringLiteral("Nf"))),
                   {{QStringLiteral(":Nf"), u'%' + text + u'%'}});
}

QList<QSqlRecord> DebtSettlement::instalments(int company, const QString& nf, Situation s)
{
    QString sql = QStringLiteral("select * from DEBCLI where REPRESENTADA = :R and NF = :Nf");
    if (s == Situation::Open)
        sql += QStringLiteral(" and SITUACAO = 0");
    else if (s == Situation::Paid)
        sql += QStringLiteral(" and SITUACAO = 1");
    return records(DbId::Trans, sql + QStringLiteral(" order by DATAVENCIMENTO, TITULO"),
                   {{QStringLiteral(":R"), company}, {QStringLiteral(":Nf"), nf}});
}

std::optional<QString> DebtSettlement::customerOfOrder(int pedido)
{
    // The instalment carries just the order number, so the customer code has to come from the
    // order before the name can be read from CLIENTE.
    const PostingOrder o = PostingOrder::read(dm_, pedido);
    if (!o.found)
        return std::nullopt;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select NOME from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral(":C"), o.codigoCliente}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

DebtSettlement::Panel DebtSettlement::panel(int company, int seq, bool sheetMode)
{
    Panel p;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select NRPEDIDO, SITUACAO, DATAVENCIMENTO, VALOR from DEBCLI where REPRESENTADA = :R "
                                           "and SEQ = :S"),
                            {{QStringLiteral(":R"), company}, {QStringLiteral(":S"), seq}});
    if (!q.next())
        return p;
    p.found = true;
    p.pedido = q.value(0).toInt();
    const PostingOrder o = PostingOrder::read(dm_, p.pedido);
    // If the order cannot be read, the option is taken from the instalment's own company.
    p.orderCompany = o.found ? o.codigoFornecedor : company;
    p.datDia = CompanyOptions::read(dm_, p.orderCompany).dataPagamentoDoDia();
    // A paid instalment returns with found, settled, pedido, orderCompany and datDia filled; the
    // text fields stay empty.
    if (q.value(1).toInt() == 1) {
        p.settled = true;
        return p;
    }
    p.datPag = q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    p.valEnt = PostingNumbers::formatted(Money::fromVariant(q.value(3)), PostingNumbers::kMoneyPattern);
    p.codVen = QString::number(o.codigoVendedor);
    p.nomVen = sellerName(o.codigoVendedor).value_or(QStringLiteral("SEM VENDEDOR"));
    proposeRates(p, o);
    // Has to follow the company option read above, because it overrides datDia with true.
    if (sheetMode)
        markSheetMode(p);
    return p;
}

DebtSettlement::Panel DebtSettlement::sheetPanel(int pedido)
{
    PostingOrder o = PostingOrder::read(dm_, pedido);
    // Set after the read, so the panel carries the requested number even when no order was found.
    o.pedido = pedido;
    return sheetPanel(o);
}

DebtSettlement::Panel DebtSettlement::sheetPanel(const PostingOrder& o)
{
    // No instalment is read here, so the date, value and seller fields stay empty.
    Panel p;
    p.found = true;
    p.pedido = o.pedido;
    proposeRates(p, o);
    markSheetMode(p);
    return p;
}

void DebtSettlement::proposeRates(Panel& p, const PostingOrder& o)
{
    // A rate the order does not hold is proposed as zero rather than left blank.
    p.perRepMud = PostingNumbers::formatted(o.perComRep.value_or(Money()), PostingNumbers::kPercentPattern);
    p.perVenMud = PostingNumbers::formatted(o.perComVen.value_or(Money()), PostingNumbers::kPercentPattern);
}

void DebtSettlement::markSheetMode(Panel& p)
{
    p.datDia = true;
    p.documento = QStringLiteral("Por Exc");
}

namespace {
std::optional<QString> shownAs(const QString& typed, const QString& pattern)
{
    // Blank counts as zero, whereas text that is present but unreadable gives nullopt, so the
    // caller can keep what was typed.
    if (typed.trimmed().isEmpty())
        return PostingNumbers::formatted(Money(), pattern);
    if (const std::optional<Money> m = PostingNumbers::readField(typed))
        return PostingNumbers::formatted(*m, pattern);
    return std::nullopt;
}
} // namespace

std::optional<QString> DebtSettlement::valueText(const QString& typed) { return shownAs(typed, PostingNumbers::kMoneyPattern); }

std::optional<QString> DebtSettlement::percentText(const QString& typed) { return shownAs(typed, PostingNumbers::kPercentPattern); }

void DebtSettlement::storeRate(int pedido, const QString& column, Money rate)
{
    // The column name is passed on as given; the window uses PERCOMREP and PERCOMVEN. The write
    // does not wait for the instalment to be settled.
    updateOrderColumn(dm_, pedido, column, rate.toVariant());
}

std::optional<QString> DebtSettlement::sellerName(int code)
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void DebtSettlement::storeSeller(int pedido, int seller)
{
    // Does not check that the seller exists; CodVenLeft() looks the name up first for a code other
    // than 0.
    updateOrderColumn(dm_, pedido, QStringLiteral("CODIGOVENDEDOR"), seller);
}

bool DebtSettlement::todayOption(int company) { return CompanyOptions::read(dm_, company).dataPagamentoDoDia(); }

void DebtSettlement::setTodayOption(int company, bool on)
{
    CompanyOptions::update(dm_, company, [on](CompanyOptions& o) { o.setDataPagamentoDoDia(on); });
}
