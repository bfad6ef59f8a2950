/*
 * Reads and writes the payment conditions of represented companies through a generic registry
 * store on CONPGT and its shared query QConPgt. The company is the store's scope and is set before
 * a company's list is opened and before a save or removal. A Condition carries the data: current()
 * fills one from the query's row, and save() completes its blanks and maps it to columns. The
 * percentage helpers convert between field text and Money.
 */
#include "registries/company_payment_conditions.h"

#include "data/empty_values.h"
#include "data/dm_tab.h"

namespace {
const QString kRep = QStringLiteral("REP");
const QString kCodigo = QStringLiteral("CODIGO");
}

RegistryDescriptor PaymentConditionStore::Descriptor()
{
    RegistryDescriptor d;
    d.windowName = QStringLiteral("TRepForDet038");
    d.title = QStringLiteral("Cadastro de condição de pagamento - 038");
    d.queryName = QStringLiteral("QConPgt");
    d.table = QStringLiteral("CONPGT");
    d.codeColumn = kCodigo;
    // REP separates the companies; listCompany, save and remove set its value before they use the
    // store.
    d.scopeColumns = {kRep};
    d.unknownCodeMessage = QStringLiteral("Registro Inexiste");
    d.listColumns = {{kRep, QStringLiteral("REP"), 50},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 220},
                     {QStringLiteral("PRAZOMEDIO"), QStringLiteral("PRAZOMEDIO"), 160},
                     {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 50}};
    d.openListOnActivation = false;
    return d;
}

PaymentConditionStore::PaymentConditionStore(TDMTab& dm) : store_(dm, Descriptor()) {}

// Goes past the store and its scope, so the rows of all companies are in the query afterwards.
void PaymentConditionStore::listAll() { query().open(QStringLiteral("SELECT *  FROM CONPGT")); }

void PaymentConditionStore::listCompany(int company)
{
    store_.setScope({{kRep, company}});
    store_.openList();
}

std::optional<PaymentConditionStore::Condition> PaymentConditionStore::current() const
{
    const SharedQuery& q = query();
    // A row without a code is treated like no row, since it could not be saved or removed by its
    // code.
    if (!q.hasRow() || q.value(kCodigo).isNull())
        return std::nullopt;
    Condition c;
    c.rep = q.integer(kRep, 0);
    c.codigo = q.integer(kCodigo, 0);
    // The dots are the same placeholder that withDefaults puts into blank texts. The type has no
    // placeholder here and gets "(+)" only on saving.
    c.descricao = q.text(QStringLiteral("DESCRICAO"), kDots);
    c.prazoMedio = q.text(QStringLiteral("PRAZOMEDIO"), kDots);
    c.perApl = q.money(QStringLiteral("PERAPL"));
    c.tipo = q.text(QStringLiteral("TIPO"));
    c.tabPre = q.text(QStringLiteral("TABPRE"), kDots);
    return c;
}

std::optional<PaymentConditionStore::Condition> PaymentConditionStore::findByDescription(int company,
                                                                                        const QString& descricao)
{
    SharedQuery& q = query();
    if (!q.isOpen())
        return std::nullopt;
    // Searches only the rows the query already holds. A match leaves the query on the row found;
    // without one, the earlier row is restored.
    const int keep = q.rowIndex();
    // Exact and case-sensitive, unlike the query's own locate.
    if (q.first()) {
        do {
            // The company is compared too, because listAll may have loaded several. The fallback
            // of -1 keeps a row without REP from matching company 0.
            if (q.integer(kRep, -1) == company && q.text(QStringLiteral("DESCRICAO")) == descricao)
                return current();
        } while (q.next());
    }
    q.seek(keep);
    return std::nullopt;
}

// Works on its own copy, so the caller's condition keeps its blanks. Only empty texts are
// replaced; the percentage and the codes stay as given.
PaymentConditionStore::Condition PaymentConditionStore::withDefaults(Condition c)
{
    if (c.descricao.isEmpty())
        c.descricao = kDots;
    if (c.prazoMedio.isEmpty())
        c.prazoMedio = kDots;
    if (c.tipo.isEmpty())
        c.tipo = QStringLiteral("(+)");
    if (c.tabPre.isEmpty())
        c.tabPre = kDots;
    return c;
}

// REP and CODIGO are left out: they reach the store through the scope and the code argument.
QVariantMap PaymentConditionStore::values(const Condition& c)
{
    return {{QStringLiteral("DESCRICAO"), c.descricao},
            {QStringLiteral("PRAZOMEDIO"), c.prazoMedio},
            {QStringLiteral("PERAPL"), c.perApl.toVariant()},
            {QStringLiteral("TIPO"), c.tipo},
            {QStringLiteral("TABPRE"), c.tabPre}};
}

int PaymentConditionStore::save(const Condition& given, LoadedRow* loaded)
{
    const Condition c = withDefaults(given);
    // Taken from the condition itself, so the save goes to its own company whichever one was
    // listed last.
    store_.setScope({{kRep, c.rep}});
    return store_.save(c.codigo, values(c), {}, loaded);
}

void PaymentConditionStore::remove(int company, int codigo)
{
    store_.setScope({{kRep, company}});
    store_.remove(codigo);
}

std::optional<Money> PaymentConditionStore::parsePercent(const QString& text)
{
    const QString t = text.trimmed();
    // A blank field counts as the default Money value, not as a wrong entry.
    if (t.isEmpty())
        return Money();
    // Only digits and the decimal comma count, as the field accepts them.
    for (QChar ch : t)
        if (!ch.isDigit() && ch != u',')
            return std::nullopt;
    // "1,5" goes on to the parser, while "1.5", "-2" and "1,2,3" give no value. What passes these
    // checks can still be refused by the parser.
    if (t.count(u',') > 1)
        return std::nullopt;
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    if (!ok)
        return std::nullopt;
    return m;
}

QString PaymentConditionStore::formatPercent(Money value) { return value.toString(2, false); }
