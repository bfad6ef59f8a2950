#include "printing/warranty/warranty_print_kind.h"

#include "orders/model/sales_document_kind.h"

static void initWarrantyReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(warranty_reports);
}

namespace {

// The claim's layouts: the order's own 0 to 20.
bool warrantyLayout(int layout) { return layout >= 0 && layout <= 20; }

// The claim's fill steps over the order's of the same layout.
void adjustClaimSteps(const Recipe& r, QVector<RecipeStep>& s)
{
    using namespace printkind;
    const QString S1 = QStringLiteral("S1"), S3 = QStringLiteral("S3"), S5 = QStringLiteral("S5"), S7 = QStringLiteral("S7");
    const QString S9 = QStringLiteral("S9"), S10 = QStringLiteral("S10"), S11 = QStringLiteral("S11");
    // the customer's number at the company is looked up quietly: a failure keeps the first line
    mergeArgs(s, S7, {{"extensionGuarded", true}});
    // a delivery column that cannot be read, nor its main-address column, prints empty
    mergeArgs(s, S3, {{"fallbackEmpty", true}});
    switch (r.layout) {
    case 4:
        removeStep(s, S5); // "Tot.  C /  Imp.:" whatever the IPI
        break;
    case 5:
    case 7:
    case 8:
        setArgs(s, S1, titleLineArgs(r.layout));
        break;
    case 6:
        setArgs(s, S1, titleLineArgs(6));
        removeStep(s, S5);  // the fixed "Total Pedido:"
        removeStep(s, S11); // the company's name from its bound memo
        moveBefore(s, S10, S9);
        break;
    default:
        break;
    }
    for (RecipeStep& st : s)
        if (st.id == S1)
            st.guarded = true;
}

} // namespace

namespace printkind {

const DocKind& warranty()
{
    // PDF 1.7 with its fonts embedded
    static const DocKind& k = registerKind(
        SalesDocumentKind::warranty(),
        {.name = QStringLiteral("warranty"), .pdfPrefix = QStringLiteral("G"), .archivalPdf = false, .templateFolder = QStringLiteral("warranty")},
        [](const QString& name) {
            initWarrantyReports();
            deriveRecipesSplittingLayout9(
                name, [](const Recipe& o) { return warrantyLayout(o.layout); },
                [](Recipe& r) {
                    if (warrantyprint::listedLayout(r.layout)) {
                        adjustClaimSteps(r, r.steps);
                        // nothing runs while these reports print: labels, table and columns as designed
                        r.prePrint.clear();
                    } else
                        warrantyprint::adjustRemainingLayout(r);
                },
                {.lineItemsInBothVariants = true});
        });
    return k;
}

const PrintProfile& warrantyProfile()
{
    static const PrintProfile p = [] {
        PrintProfile q;
        q.name = QStringLiteral("warranty");
        q.folderFailure = QStringLiteral("Não Pude Criar o diretório ");
        return q;
    }();
    return p;
}

} // namespace printkind

namespace warrantyprint {

bool listedLayout(int layout) { return layout == 0 || (layout >= 2 && layout <= 8); }

} // namespace warrantyprint
