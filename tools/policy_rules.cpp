/*
 * Reads, saves and deletes the discount rules in PolVen and the payment rules in PolVenConPag, and
 * looks up products and classes. Both kinds of rule are turned into maps keyed by column name and
 * share saveRule, which inserts when the ID is 0 and updates otherwise. The same map builders
 * serve the save and the shownRow snapshots, so the two can be compared column by column. Texts
 * are checked while the map is built, before saveRule opens a transaction, and runPolicyCommand
 * turns the resulting errors into messages. A stored ".." stands for no product or no condition.
 */
#include "tools/policy_rules.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/staged_rows.h"
#include "platform/text/cp1252.h"
#include "ui/messages.h"

namespace {
// Prepares a typed text for storing, or throws PolicyError naming the field. Blank gives ".."
// before any check is made.
QString storedText(const QString& typed, int width, const QString& field, bool upper)
{
    QString text = typed.trimmed();
    if (upper)
        text = text.toUpper();
    if (text.isEmpty())
        return QStringLiteral("..");
    if (const QString refusal = cp1252::refusalMessage(text); !refusal.isEmpty())
        throw PolicyError(QStringLiteral("%1: %2").arg(field, refusal));
    text = cp1252::nearest(text);
    // The width is measured on the converted text, the form that is stored. A text of exactly
    // width characters passes; one more is refused.
    if (text.size() > width)
        throw PolicyError(QStringLiteral("%1 COM MAIS DE %2 CARACTERES").arg(field).arg(width));
    return text;
}

QVariant moneyValue(Money m) { return m.toVariant(); }

// A stored text as the save writes it back: ".." for none.
QString shownText(const QString& stored, bool upper)
{
    const QString t = upper ? stored.trimmed().toUpper() : stored.trimmed();
    return t.isEmpty() ? QStringLiteral("..") : t;
}

// The columns a rule's save writes, as the rule gives them (`typed`: texts checked first).
QVariantMap discountValues(const PolicyRules::DiscountRule& rule, bool typed = true)
{
    // A ".." is passed on as blank, so it skips the checks and comes back as "..". With typed
    // false nothing is checked, so a stored code that would be refused today can still be shown.
    // The letter case of the product is kept either way.
    const QString product = !typed ? shownText(rule.product, false)
                                   : storedText(rule.product == QLatin1String("..") ? QString() : rule.product,
                                                PolicyRules::kProductWidth, QStringLiteral("CÓDIGO DO PRODUTO"), false);
    return {{QStringLiteral("CODPRO"), product},
            {QStringLiteral("VALINI"), moneyValue(rule.low)},
            {QStringLiteral("VALFIN"), moneyValue(rule.high)},
            {QStringLiteral("PER"), moneyValue(rule.percent)},
            {QStringLiteral("CODCLA"), rule.productClass}};
}

QVariantMap paymentValues(const PolicyRules::PaymentRule& rule, bool typed = true)
{
    // Upper-cased on both paths, so a stored "abc" and a typed "ABC" give the same value. Neither
    // this map nor the discount one holds CODREP; saveRule adds it on insert.
    const QString condition = !typed ? shownText(rule.condition, true)
                                     : storedText(rule.condition == QLatin1String("..") ? QString() : rule.condition,
                                                  PolicyRules::kConditionWidth, QStringLiteral("CONDIÇÃO DE PAGAMENTO"), true);
    return {{QStringLiteral("VALINI"), moneyValue(rule.low)},
            {QStringLiteral("VALFIN"), moneyValue(rule.high)},
            {QStringLiteral("CONPAG"), condition}};
}

// A rule as its fields show it: its values are what the fields save untouched.
LoadedRow withId(const QVariantMap& values, int id)
{
    // The ID goes into a copy: the row needs it to be recognised by its key, while values must
    // hold only the columns a save writes.
    QVariantMap row = values;
    row.insert(QStringLiteral("ID"), id);
    return LoadedRow::fill(StoredRow::of(row), values);
}
}

// Blank counts as zero, not as an error; nullopt is kept for text that cannot be read as an
// amount.
std::optional<Money> PolicyRules::fieldValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Money();
    bool ok = false;
    const Money m = Money::parse(text, &ok);
    return ok ? std::optional<Money>(m) : std::nullopt;
}

// Code and company must both match, so a code that exists only under another company gives
// nullopt.
std::optional<PolicyRules::Product> PolicyRules::product(int company, const QString& code) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select first 1 COD_DA_FABRICA, DESCRICAO from PRODUTO where COD_DA_FABRICA = :Cod "
                                           "and COD_LINHA = :Rep order by COD_DA_FABRICA"),
                            {{QStringLiteral("Cod"), code}, {QStringLiteral("Rep"), company}});
    if (!q.next())
        return std::nullopt;
    return Product{q.value(0).toString(), q.value(1).toString()};
}

std::optional<PolicyRules::Product> PolicyRules::productByKey(int company, int productClass, int seq) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select COD_DA_FABRICA, DESCRICAO from PRODUTO where COD_LINHA = :Rep and "
                                           "COD_CLASSE = :Cla and SEQ_USUARIO = :Seq"),
                            {{QStringLiteral("Rep"), company}, {QStringLiteral("Cla"), productClass}, {QStringLiteral("Seq"), seq}});
    if (!q.next())
        return std::nullopt;
    // The sequence number is added to the description: "ABC" with seq 7 becomes "ABC - 7".
    return Product{q.value(0).toString(), q.value(1).toString() + QStringLiteral(" - ") + QString::number(seq)};
}

std::optional<QString> PolicyRules::className(int productClass) const
{
    const QVariant v = Sql::scalar(dm_.db(DbId::Trans), QStringLiteral("select DESCRICAO from CLASSE where CODIGO = :C"),
                                   {{QStringLiteral("C"), productClass}});
    // A class whose DESCRICAO is null also counts as not found.
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QList<PolicyRules::DiscountRule> PolicyRules::discountRules(std::optional<int> company, Show show,
                                                            const std::optional<QString>& product) const
{
    // The condition that is always true lets every filter below start with " and", whichever of
    // them apply. Company 5 with WithProduct gives "where 1 = 1 and CODREP = :CodRep and CODPRO <>
    // '..' order by ID".
    QString sql = QStringLiteral("select ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA from PolVen where 1 = 1");
    QVariantMap p;
    if (company) {
        sql += QStringLiteral(" and CODREP = :CodRep");
        p.insert(QStringLiteral("CodRep"), *company);
    }
    if (product) {
        sql += QStringLiteral(" and CODPRO = :CodPro");
        // An empty product asks for the rules stored without one, whereas nullopt applies no
        // product filter.
        p.insert(QStringLiteral("CodPro"), product->isEmpty() ? QStringLiteral("..") : *product);
    }
    // A null CODPRO satisfies neither comparison, so such a row appears only when no product
    // condition is added.
    if (show == Show::WithProduct)
        sql += QStringLiteral(" and CODPRO <> '..'");
    else if (show == Show::WithoutProduct)
        sql += QStringLiteral(" and CODPRO = '..'");
    // The discount window selects the last row and so depends on this order.
    sql += QStringLiteral(" order by ID");
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), sql, p);
    QList<DiscountRule> out;
    while (q.next()) {
        DiscountRule r;
        r.id = q.value(0).toInt();
        r.company = q.value(1).toInt();
        r.product = q.value(2).toString();
        r.low = Money::fromVariant(q.value(3));
        r.high = Money::fromVariant(q.value(4));
        r.percent = Money::fromVariant(q.value(5));
        r.productClass = q.value(6).toInt(); // an empty class reads as 0
        out.append(r);
    }
    return out;
}

QList<PolicyRules::PaymentRule> PolicyRules::paymentRules(std::optional<int> company) const
{
    QString sql = QStringLiteral("select ID, CODREP, VALINI, VALFIN, CONPAG from PolVenConPag");
    QVariantMap p;
    if (company) {
        sql += QStringLiteral(" where CODREP = :CodRep");
        p.insert(QStringLiteral("CodRep"), *company);
    }
    sql += QStringLiteral(" order by ID");
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), sql, p);
    QList<PaymentRule> out;
    while (q.next()) {
        PaymentRule r;
        r.id = q.value(0).toInt();
        r.company = q.value(1).toInt();
        r.low = Money::fromVariant(q.value(2));
        r.high = Money::fromVariant(q.value(3));
        r.condition = q.value(4).toString();
        out.append(r);
    }
    return out;
}

// Returns the ID of the rule, old or new. values is taken by copy because the insert path adds
// CODREP to it.
int PolicyRules::saveRule(const QString& table, int id, int company, QVariantMap values, LoadedRow* shown)
{
    if (id != 0) {
        const QVariantMap key{{QStringLiteral("ID"), id}};
        TxGuard tx(dm_.db(DbId::Trans));
        // The snapshot counts only if it belongs to this ID; without one, all the values are
        // written. The comparison runs on the same transaction as the update.
        QVariantMap write = shown && shown->isRow(key) ? RowMerge::changes(tx.db(), table, key, values, *shown) : values;
        // With nothing to write, the statement would have an empty set list, so it is skipped and
        // the ID is still returned.
        if (!write.isEmpty()) {
            // Column names double as parameter names: PER and VALFIN give "PER = :PER, VALFIN =
            // :VALFIN".
            QStringList set;
            for (auto it = write.cbegin(); it != write.cend(); ++it)
                set << it.key() + QStringLiteral(" = :") + it.key();
            // Added after the loop so that it stays out of the set list, and under a name of its
            // own so that it cannot clash with a column's parameter.
            write.insert(QStringLiteral("KqId"), id);
            Sql::exec(tx.db(), QStringLiteral("update %1 set %2 where ID = :KqId").arg(table, set.join(QStringLiteral(", "))), write);
        }
        tx.commit();
        return id;
    }
    // CODREP is written only on insert; the update path does not use company.
    values.insert(QStringLiteral("CODREP"), company);
    return saveWithNextKey(dm_.db(DbId::Trans), table, QStringLiteral("ID"), [&](QSqlDatabase& db, int key) {
        QVariantMap row = values;
        row.insert(QStringLiteral("ID"), key);
        StagedRows::insert(db, table, row);
    });
}

int PolicyRules::saveDiscountRule(const DiscountRule& rule, LoadedRow* shown)
{
    return saveRule(QStringLiteral("PolVen"), rule.id, rule.company, discountValues(rule), shown);
}

int PolicyRules::savePaymentRule(const PaymentRule& rule, LoadedRow* shown)
{
    return saveRule(QStringLiteral("PolVenConPag"), rule.id, rule.company, paymentValues(rule), shown);
}

// Built with typed false, so taking the snapshot of a stored rule does not throw over its text.
LoadedRow PolicyRules::shownRow(const DiscountRule& rule) { return withId(discountValues(rule, false), rule.id); }

LoadedRow PolicyRules::shownRow(const PaymentRule& rule) { return withId(paymentValues(rule, false), rule.id); }

// Returns true only if the command ran through. The failure text heads database errors alone,
// since a PolicyError already names the field; other exceptions pass on to the caller.
bool runPolicyCommand(const std::function<void()>& command, const QString& failure)
{
    try {
        command();
        return true;
    } catch (const PolicyError& e) {
        ShowMessageForm(e.message());
    } catch (const DbError& e) {
        ShowMessageForm(failure + u'\n' + e.logged());
    }
    return false;
}

void PolicyRules::deleteRule(const QString& table, int id)
{
    TxGuard tx(dm_.db(DbId::Trans));
    // A table name cannot be a bound parameter, so it is put into the text and must come from the
    // code, never from input. Only the ID is bound.
    Sql::exec(tx.db(), QStringLiteral("delete from %1 where ID = :ID").arg(table), {{QStringLiteral("ID"), id}});
    tx.commit();
}
