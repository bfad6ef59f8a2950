// The claim's layouts 1 and 9 to 20 over the order's recipes of the same layout: the steps each
// routine runs otherwise, layout 9 as the line-item page in both address variants, and the
// steps of the six reports that change while they print (pictures, titles per item, the
// delivery label, the price table, the class name). Their templates are overlays in the
// "warranty" folder of the template tree, in a resource file of their own.
#include "printing/warranty/warranty_print_kind.h"

static void initWarrantyWideReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(warranty_wide_reports);
}

namespace {

RecipeStep wideStep(const char* id, QVariantMap args = {})
{
    return RecipeStep{QString::fromLatin1(id), std::move(args), false};
}

// The steps the report changes while it prints, by layout; none where the claim's report has
// no such handler (the templates print as designed).
QVector<RecipeStep> whilePrinting(int layout)
{
    const RecipeStep picture = wideStep("P6", {{"picture", "ImaFor"}});
    const RecipeStep dateLabel = wideStep("P1", {{"label", "Memo82"}});
    const RecipeStep titles = wideStep("P7", {{"columns", 15}});
    switch (layout) {
    case 14:
        // the claim's own reference, whatever the company's table in force
        return {wideStep("P5", {{"format", "##,##0"}}), wideStep("P2", {{"table", "TabRef"}, {"first", QString()}}), picture};
    case 16:
        return {wideStep("P2", {{"table", "TabRef"}}), picture};
    case 17:
        return {titles, picture};
    case 18:
        return {dateLabel, wideStep("P8", {{"label", "NomCla"}})};
    case 19:
        return {dateLabel, picture};
    case 20:
        return {dateLabel, titles};
    default:
        return {};
    }
}

} // namespace

namespace warrantyprint {

void adjustRemainingLayout(Recipe& r)
{
    static const bool once = (initWarrantyWideReports(), true);
    Q_UNUSED(once);
    using namespace printkind;
    auto& s = r.steps;
    const QString S1 = QStringLiteral("S1"), S4 = QStringLiteral("S4"), S5 = QStringLiteral("S5"), S6 = QStringLiteral("S6");
    const QString S7 = QStringLiteral("S7"), S10 = QStringLiteral("S10");
    // The customer's number at the company: on layout 15 never extended with the code; a
    // failure while extending it keeps the first line on 14 and 16 to 20 and ends the others.
    if (r.layout == 15)
        mergeArgs(s, S7, {{"extend", false}});
    else
        mergeArgs(s, S7, {{"extensionGuarded", r.layout >= 14}});
    removeTwinDesignSteps(r.layout, s);
    r.prePrint = whilePrinting(r.layout);
}

} // namespace warrantyprint
