#include "printing/order_copy_kind.h"

#include "orders/model/sales_document_kind.h"

namespace {

bool copyLayout(int layout) { return layout >= 0 && layout <= 12; }

// The copy's steps over the order's of the same layout.
void adjustSteps(Recipe& r)
{
    using namespace printkind;
    auto& s = r.steps;
    const QString S5 = QStringLiteral("S5"), S7 = QStringLiteral("S7"), S9 = QStringLiteral("S9"), S11 = QStringLiteral("S11");
    // the company's number extends the line only where it is another number than the code; a
    // customer without a name is not printed
    mergeArgs(s, S7, {{"distinctAsNumber", true}, {"nameRequired", true}});
    // ".." for an agency or company without a name
    const QVariantMap dots{{"nullName", ".."}};
    mergeArgs(s, S9, dots);
    mergeArgs(s, S11, dots);
    if (r.layout == 4)
        removeStep(s, S5); // "TotPed" keeps its caption
    if (r.templateName == u"frxReport13")
        removeStep(s, S11); // the company's logo as designed
}

} // namespace

namespace printkind {

const DocKind& orderCopy()
{
    static const DocKind& k = [] {
        OwnPrint own = orderPrint();
        own.name = QStringLiteral("order copy");
        return registerKind(SalesDocumentKind::order(), own, [](const QString& name) {
            deriveRecipesSplittingLayout9(name, [](const Recipe& o) { return copyLayout(o.layout); }, adjustSteps);
        });
    }();
    return k;
}

} // namespace printkind
