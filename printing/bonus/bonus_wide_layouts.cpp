#include "printing/bonus/bonus_wide_layouts.h"

static void initBonusWideReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(bonus_wide_reports);
}

namespace {

RecipeStep wideStep(const char* id, QVariantMap args = {})
{
    return RecipeStep{QString::fromLatin1(id), std::move(args), false};
}

// What reports 24, 26 and 28 change while they print; the other reports print as designed.
QVector<RecipeStep> whilePrinting(int layout)
{
    const RecipeStep picture = wideStep("P6", {{"picture", "ImaFor"}});
    switch (layout) {
    case 14:
        // the company's reference read first, then the bonus's own
        return {wideStep("P5", {{"format", "##,##0"}}), wideStep("P2", {{"table", "TabRef"}, {"first", "REFERENCIA"}}), picture};
    case 16:
        return {wideStep("P2", {{"table", "TabRef"}}), picture};
    case 17:
        return {wideStep("P7", {{"columns", 15}}), picture};
    default:
        return {};
    }
}

} // namespace

namespace bonusprint {

bool printsWideLayout(int layout)
{
    return (layout >= 7 && layout <= 12) || layout == 1 || (layout >= 14 && layout <= 17);
}

void adjustWideLayout(Recipe& r)
{
    using namespace printkind;
    // a failure while extending the customer line with the own code keeps its first part
    if (r.layout >= 15 && r.layout <= 17)
        mergeArgs(r.steps, QStringLiteral("S7"), {{"extensionGuarded", true}});
    // the one-address page of layout 8 names the company by its name alone
    if (r.layout == 8 && r.variant == 1)
        removeStep(r.steps, QStringLiteral("S11"));
    r.prePrint = whilePrinting(r.layout);
}

int addWideLayouts(const QString& kind)
{
    initBonusWideReports();
    // Layout 9: the line-item page in both variants; the order's picture grid never serves the
    // bonus, and nothing runs while the pages print.
    return printkind::deriveRecipesSplittingLayout9(kind, [](const Recipe& o) { return printsWideLayout(o.layout); }, adjustWideLayout,
                                                    {.lineItemsInBothVariants = true, .adjustPage = [](Recipe& r) { r.prePrint.clear(); }});
}

} // namespace bonusprint
