#include "printing/bonus/bonus_print_kind.h"
#include "printing/bonus/bonus_wide_layouts.h"

#include "orders/model/sales_document_kind.h"

static void initBonusReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(bonus_reports);
}

namespace printkind {

const DocKind& bonus()
{
    static const DocKind& k = registerKind(SalesDocumentKind::bonus(),
                                           {.name = QStringLiteral("bonus"), .pdfPrefix = QStringLiteral("B"), .archivalPdf = false,
                                            .templateFolder = QStringLiteral("bonus"), .nullStreetKeepsVariant = true},
                                           [](const QString& name) {
                                               initBonusReports();
                                               deriveRecipes(name, [](const Recipe& o) { return bonusprint::printsLayout(o.layout); },
                                                             [](Recipe& r) {
                                                                 bonusprint::adjustSteps(r, r.steps);
                                                                 // the bonus templates of these layouts carry their labels,
                                                                 // price table and descriptions as designed: nothing runs
                                                                 // while they are prepared
                                                                 r.prePrint.clear();
                                                             });
                                               bonusprint::addWideLayouts(name);
                                           });
    return k;
}

const PrintProfile& bonusProfile()
{
    static const PrintProfile p = [] {
        PrintProfile q;
        q.name = QStringLiteral("bonus");
        q.folderFailure = QStringLiteral("Não Pude Criar o diretório ");
        q.emailFolder = printkind::userEmailFolder;
        return q;
    }();
    return p;
}

} // namespace printkind

namespace bonusprint {

bool printsLayout(int layout)
{
    switch (layout) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return true;
    default:
        return false;
    }
}

void adjustSteps(const Recipe& r, QVector<RecipeStep>& s)
{
    using namespace printkind;
    const QString S1 = QStringLiteral("S1"), S4 = QStringLiteral("S4"), S5 = QStringLiteral("S5"), S7 = QStringLiteral("S7");
    const QString S10 = QStringLiteral("S10");
    // the customer's own code after the company's number may fail quietly on these layouts
    if (r.layout >= 0 && r.layout <= 5)
        mergeArgs(s, S7, {{"extensionGuarded", true}});
    switch (r.layout) {
    case 2:
        if (r.variant == 1) {
            // no seller in the template, and only the bonus's own number, always shown
            removeStep(s, S4);
            setArgs(s, S10, {{"system", "Memo26"}, {"typed", ""}});
        }
        break;
    case 4:
        removeStep(s, S5); // "Tot.  C /  Imp.:" whatever the IPI
        break;
    case 5:
        setArgs(s, S1, titleLineArgs(5));
        break;
    case 6:
        setArgs(s, S1, titleLineArgs(6));
        break;
    default:
        break;
    }
}

} // namespace bonusprint
