/*
 * Applies the order header's field rules by looking values up and testing the company's option
 * string, and hands results back without touching a control. leaveCompany reads the options into
 * parEmp, and the reference, forecast and quick-header rules take that same object as an argument,
 * so the company has to be read before them. The entry rules answer nullopt for "keep the field"
 * once cond is not 0, except the order date's, which still replaces unreadable text. No state is
 * kept between calls beyond the data module.
 */
#include "orders/service/order_header_field_rules.h"

#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_header_defaults.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {
// A lone "." counts as empty, so a required field holding it still stops quickHeaderChain; ".."
// counts as filled.
bool headerFieldEmpty(const QString& t)
{
    const QString s = t.trimmed();
    return s.isEmpty() || s == QLatin1String(".");
}
}

OrderHeaderFieldRules::Company OrderHeaderFieldRules::leaveCompany(const QString& text)
{
    Company c;
    bool ok = false;
    // Empty text or text such as "12a" does not convert and returns with found false before any
    // query runs.
    const int code = text.trimmed().toInt(&ok);
    if (!ok)
        return c;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select CODIGO, NOME, CONCLI from REPRES where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    if (!q.next())
        return c;
    c.found = true;
    c.codigo = q.value(0).toInt();
    c.nome = q.value(1).toString();
    c.conCli = q.value(2).toInt();
    // Must stay below the row check: the read appends a missing PAREMP row, which an unknown code
    // must not get.
    c.parEmp = CompanyOptions::read(dm_, code);
    c.mulEmb = c.parEmp.at(35) == u'1' ? 1 : 0;
    c.maskedForecast = c.parEmp.at(22) == u'1';
    c.sizeGrid = hasSizeGrid(code);
    return c;
}

// The user's own CODVEN wins over the customer's seller when it is not 0. With customerSeller 7, a
// CODVEN of 3 gives "3", while a CODVEN of 0, a null or no USUSEN row gives "7".
std::optional<QString> OrderHeaderFieldRules::sellerOnEntry(int cond, int customerSeller, int codUsu)
{
    if (cond != 0)
        return std::nullopt;
    int seller = customerSeller;
    if (codUsu != 0) {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select CODVEN from USUSEN where CODUSU = :U"),
                                {{QStringLiteral(":U"), codUsu}});
        if (q.next() && q.value(0).toInt() != 0)
            seller = q.value(0).toInt();
    }
    return QString::number(seller);
}

OrderHeaderFieldRules::Seller OrderHeaderFieldRules::leaveSeller(const QString& text, int customerSeller, bool nmv)
{
    Seller s;
    s.text = text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed();
    // With nmv set the customer's seller replaces whatever was typed: "5" typed with
    // customerSeller 7 ends as "7".
    if (customerSeller != 0 && nmv)
        s.text = QString::number(customerSeller);
    // "0" means no seller and is accepted without a lookup, with found still at its default of
    // true.
    if (s.text == QLatin1String("0"))
        return s;
    bool ok = false;
    const int code = s.text.toInt(&ok);
    // From here the code has to exist, so found is cleared first and set again only by a VENDEDOR
    // row.
    s.found = false;
    if (!ok)
        return s;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"),
                            {{QStringLiteral(":C"), code}});
    if (q.next()) {
        s.found = true;
        s.nome = q.value(0).toString();
    }
    return s;
}

// Three results once cond is 0: the contact text, the standard message when the customer has no
// row, or the database error's own text when the read fails. A customer whose CONTATO is null
// gives an empty text and no message.
std::optional<OrderHeaderFieldRules::Buyer> OrderHeaderFieldRules::buyerOnEntry(int cond, int customer)
{
    if (cond != 0)
        return std::nullopt;
    Buyer b;
    try {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select CONTATO from CLIENTE where CODIGO = :C"),
                                {{QStringLiteral(":C"), customer}});
        if (q.next())
            b.text = q.value(0).toString();
        else
            b.message = contactErrorMessage();
    } catch (const DbError& e) {
        b.message = e.logged(); // unread, not a customer without a contact
    }
    return b;
}

std::optional<QString> OrderHeaderFieldRules::referenceOnEntry(int cond, int tipCon, int company, const QString& condition,
                                                           const CompanyOptions& parEmp)
{
    if (tipCon == 1 || cond != 0)
        return std::nullopt;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select TABPRE, PRAZOMEDIO from CONPGT where REP = :Rep and DESCRICAO = :D"),
                            {{QStringLiteral(":Rep"), company}, {QStringLiteral(":D"), condition}});
    const bool row = q.next();
    std::optional<QString> out;
    // A null or ".." price table leaves out unset, so the field keeps what it has.
    if (row && !q.value(0).isNull() && q.value(0).toString().trimmed() != QLatin1String(".."))
        out = q.value(0).toString();
    // Option 25 puts the average term in place of the price table and overrides the choice above.
    // Without a CONPGT row it returns an empty string, which clears the field, whereas nullopt
    // would have kept it.
    if (parEmp.at(25) == u'1')
        out = row ? q.value(1).toString() : QString();
    return out;
}

std::optional<QString> OrderHeaderFieldRules::forecastOnEntry(int cond, const CompanyOptions& parEmp, const QDate& today)
{
    if (cond != 0 || parEmp.at(19) != u'1')
        return std::nullopt;
    return OrderHeaderDefaults::shortForecast(today).toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QString> OrderHeaderFieldRules::orderDateOnEntry(int cond, const QString& text, const QDate& today)
{
    // Only digits count, so the bare mask with its slashes and spaces is blank.
    const bool blank = QString(text).remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty();
    if (cond == 0 && blank)
        return today.toString(QStringLiteral("dd/MM/yyyy"));
    // Applies whatever cond is: text that is no real day, such as a 31st of February, is replaced
    // by today on a stored order too.
    if (!readDate(text).isValid())
        return today.toString(QStringLiteral("dd/MM/yyyy"));
    return std::nullopt;
}

QDate OrderHeaderFieldRules::readDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Returns the first missing field only, so the caller asks again after each one is filled. With
// options 23 and 3 on and both fields ".", the answer is Colecao; the same call with
// fromCollection true skips that test and answers CondicaoPagamento. A capRap other than 9
// requires nothing.
OrderHeaderFieldRules::Required OrderHeaderFieldRules::quickHeaderChain(int capRap, const CompanyOptions& parEmp,
                                                                const QString& colecao, const QString& condicao,
                                                                const QString& referencia, bool fromCollection)
{
    if (capRap != 9)
        return Required::None;
    if (!fromCollection && parEmp.at(23) == u'1' && headerFieldEmpty(colecao))
        return Required::Colecao;
    if (parEmp.at(3) == u'1' && headerFieldEmpty(condicao))
        return Required::CondicaoPagamento;
    if (parEmp.at(20) == u'1' && headerFieldEmpty(referencia))
        return Required::Referencia;
    return Required::None;
}

bool OrderHeaderFieldRules::hasOpenWarranties(int company, int customer)
{
    const SalesDocumentKind& w = SalesDocumentKind::warranty();
    // The table names come from the warranty kind and go in through arg, because SQL cannot bind
    // identifiers; the company and customer are bound.
    QSqlQuery q = Sql::exec(dm_.db(w.headerDatabase),
                            QStringLiteral("select first 1 1 from %1 g where g.CODIGOFORNECEDOR = :F and "
                                           "g.CODIGOCLIENTE = :C and exists (select 1 from %2 s where s.PEDIDO = g.PEDIDO)")
                                .arg(w.headerTable, w.situationTable),
                            {{QStringLiteral(":F"), company}, {QStringLiteral(":C"), customer}});
    return q.next();
}

bool OrderHeaderFieldRules::hasSizeGrid(int company)
{
    return Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select first 1 1 from REPTAM where CODIGOREP = :C"),
                     {{QStringLiteral(":C"), company}})
        .next();
}
