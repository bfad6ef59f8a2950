/*
 * Checks the code fields of the customer registry against four look-up tables and formats typed
 * amounts, without touching a widget. One set of constants ties a code kind to its shared query,
 * table, name column and look-up window, and the other functions read it through info().
 * checkCode() opens a kind's query when it finds it closed; rows added later are seen after
 * reopenLookups().
 */
#include "registries/customers/customer_registry_rules.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/money.h"

#include <algorithm>

namespace CustomerRegistryRules {

namespace {
struct KindInfo {
    const char* query;
    const char* table;
    const char* nameColumn;
    const char* lookup;
};
KindInfo info(CodeKind k)
{
    switch (k) {
    case CodeKind::Seller:
        return {"QVen", "VENDEDOR", "NOME", "TRepForDet009"};
    case CodeKind::Carrier:
        return {"QTra", "TRANSP", "DESCRICAO", "TRepForDet010"};
    case CodeKind::Group:
        return {"QGruCli", "GRUCLI", "DESCRICAO", "TRepForDet017"};
    case CodeKind::Region:
        break;
    }
    return {"QReg", "REGIAO", "DESCRICAO", "TRepForDet011"};
}

void openWhole(TDMTab& dm, CodeKind k)
{
    const KindInfo i = info(k);
    dm.Q(QString::fromLatin1(i.query)).open(QStringLiteral("SELECT *  FROM ") + QString::fromLatin1(i.table));
}
}

void reopenLookups(TDMTab& dm)
{
    // A DbError ends the loop, leaving the kinds after the failing one as they were.
    for (CodeKind k : {CodeKind::Seller, CodeKind::Region, CodeKind::Carrier, CodeKind::Group})
        openWhole(dm, k);
}

QString queryName(CodeKind kind) { return QString::fromLatin1(info(kind).query); }
QString lookupWindow(CodeKind kind) { return QString::fromLatin1(info(kind).lookup); }

CodeCheck checkCode(TDMTab& dm, CodeKind kind, const QString& text)
{
    const QString t = text.trimmed();
    // Apart from an empty text, just "0" counts as no code: "00" parses to 0 and is looked up.
    if (t.isEmpty() || t == QLatin1String("0"))
        return {true, {}};
    bool ok = false;
    const int code = t.toInt(&ok);
    if (!ok)
        return {false, {}};
    SharedQuery& q = dm.Q(queryName(kind));
    if (!q.isOpen())
        openWhole(dm, kind);
    if (!q.locate(QStringLiteral("CODIGO"), code))
        return {false, {}};
    return {true, q.text(QString::fromLatin1(info(kind).nameColumn))};
}

QString unknownCodeMessage(CodeKind kind)
{
    return kind == CodeKind::Group ? QStringLiteral("Registro Inexiste!!!") : QStringLiteral("Registro Inexiste!");
}

std::optional<QString> amountText(const QString& typed)
{
    QString t = typed.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    const bool onlyNumberChars = std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit() || c == u',' || c == u'.'; });
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    // "1,2,3" has two commas and "-5" a character outside the set, so both are refused whatever
    // Money::parse says.
    if (!ok || !onlyNumberChars || t.count(u',') > 1)
        return std::nullopt;
    return m.toString(2, true);
}

}
