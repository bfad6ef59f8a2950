/*
 * Holds the registry of document kinds and print recipes, with the tools that derive another
 * kind's recipes from the order's. The first call of tables() builds it: the order kind goes in
 * first, then each row of kOrderRows becomes a recipe of fill and pre-print steps chosen by layout
 * and template name. registerKind adds a further kind and lets its callback append recipes,
 * usually copies of the order's edited with the step helpers at the end. A print then looks its
 * recipe up with find by kind, layout and address variant, so the order of the recipes decides
 * which match wins.
 */
#include "printing/print_kind.h"

#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/app_paths.h"

#include <algorithm>
#include <deque>

namespace printkind {

namespace {

// The order layouts as the print entry dispatches them: (layout, variant) -> template, fill.
struct OrderRow {
    // Variant -1 stands for a layout with one template, whatever the address variant; 0 and 1 name
    // the templates of a layout that has two.
    int layout, variant;
    const char* report;
    const char* fill;
};

// layouts() reports layouts in the order of these rows, so 9 comes after 12. The report name also
// selects steps further down (frxReport6, 7, 8, 13 and 17), so renaming a template here changes
// its recipe unless those comparisons follow.
const OrderRow kOrderRows[] = {
    {0, 0, "frxReport1", "FillSizeColourGrid"},
    {0, 1, "frxReport2", "FillSizeColourGridOneAddress"},
    {1, 0, "frxReport21", "FillCodeQuantity3Col"},
    {1, 1, "frxReport22", "FillCodeQuantity3ColOneAddress"},
    {2, 0, "frxReport5", "FillPlainItems"},
    {2, 1, "frxReport4", "FillPlainItemsOneAddress"},
    {3, -1, "frxReport3", "FillSizeColourGridLandscape"},
    {4, -1, "frxReport8", "FillIpiNoSt"},
    {5, 0, "frxReport7", "FillNoItemDiscount"},
    {5, 1, "frxReport6", "FillNoItemDiscountOneAddress"},
    {6, -1, "frxReport9", "FillSimple"},
    {7, 0, "frxReport10", "FillHiddenDiscounts"},
    {7, 1, "frxReport11", "FillHiddenDiscountsOneAddress"},
    {8, 0, "frxReport13", "FillSimpleHiddenDiscounts"},
    {8, 1, "frxReport12", "FillSimpleHiddenDiscountsOneAddress"},
    {10, 0, "frxReport15", "FillSizeGrid10NoDiscount"},
    {10, 1, "frxReport14", "FillSizeGrid10NoDiscountOneAddress"},
    {11, 0, "frxReport16", "FillSizeGrid8"},
    {11, 1, "frxReport17", "FillSizeGrid8OneAddress"},
    {12, -1, "frxReport20", "FillFootwearGrid8"},
    {9, -1, "frxReport18", "FillSizeGrid10Picture"},
    {13, -1, "frxReport23", "FillPlainItemsLandscape"},
    {14, -1, "frxReport24", "FillLandscapePicture"},
    {15, -1, "frxReport25", "FillSizeGrid12NoTax"},
    {16, -1, "frxReport26", "FillSizeGrid13Picture"},
    {17, -1, "frxReport28", "FillSizeGrid15Picture"},
    {18, -1, "frxReport29", "FillByClass"},
    {19, -1, "frxReport30", "FillIpiNoStPicture"},
    {20, -1, "frxReport31", "FillSizeGrid15"},
    {200, -1, "frxReport27", "FillXmlInvoice"},
};

// A title after its run of blanks.
struct TitleRun {
    // Spaces between the end of the previous title and this one; changing one run shifts every
    // title after it.
    int blanks;
    const char* title;
};

// The titles after "Código", by layout.
const TitleRun kTitles2[] = {{9, "Descrição"}, {23, "Unid."}, {2, "Qtd."}, {1, "Vl.Bruto"}, {2, "Des."}, {3, "Desc.Mult."},
                             {7, "Val.Liq."},  {3, "Ipi"},    {3, "St."},  {4, "Vl.Total"}};
const TitleRun kTitles5[] = {{9, "Descrição"}, {34, "Unid."}, {7, "Qtd."}, {2, "Vl.Bruto"}, {3, "Des."},
                             {5, "Val.Liq."},  {3, "Ipi"},    {6, "St."},  {6, "Vl.Total"}};
const TitleRun kTitles6[] = {{9, "Descrição"}, {49, "Unid."}, {7, "Qtd."}, {4, "Vl.Bruto"}, {5, "Des."}, {6, "Val.Liq."}, {4, "Vl.Total"}};
const TitleRun kTitles78[] = {{9, "Descrição"}, {38, "Unid."}, {7, "Qtd."}, {5, "Vl.Bruto"},
                              {8, "Val.Liq."},  {3, "Ipi"},    {6, "St."},  {6, "Vl.Total"}};

// The array's length comes from the template argument, so a title can be added to a table without
// a count to update.
template <size_t N>
QString placeTitles(const TitleRun (&titles)[N], bool withItem)
{
    // The prefix is 11 characters with the item and 12 without. "Descrição", after 9 blanks,
    // therefore starts at position 20 or 21, counted from 0.
    QString line = withItem ? QStringLiteral("It.  Código") : QString(6, u' ') + QStringLiteral("Código");
    // The titles hold accented letters in UTF-8; fromLatin1, enough for the plain step ids and
    // report names, would garble them.
    for (const TitleRun& t : titles)
        line += QString(t.blanks, u' ') + QString::fromUtf8(t.title);
    return line;
}

// Steps are unguarded unless asked otherwise. Here S1 and S6 are built guarded, so their failure
// ends just that step, while a failure in another fill step propagates out of the run.
RecipeStep step(const char* id, QVariantMap args = {}, bool guarded = false)
{
    return RecipeStep{QString::fromLatin1(id), std::move(args), guarded};
}

// The shared steps S1, S2 and S4 to S11, numbered F1 to F10 as the frame of the later layouts
// names them. Each layout lists the ones it runs.
QVector<RecipeStep> frameSteps(std::initializer_list<int> fs)
{
    QVector<RecipeStep> s;
    // Steps come out in the order listed, and an unknown number adds nothing. From F3 on the S
    // number is one higher, since S3 has no F number: {3, 5} gives S4, S6. S12 has none either and
    // is appended by the layouts that need it.
    for (const int f : fs) {
        switch (f) {
        case 1: s << step("S1", {{"item", "Item"}, {"title", "Cabecalho"}}, true); break;
        case 2: s << step("S2", {{"quantity", "QtdTot"}, {"values", QStringList{"ValDig", "PreUni", "PreTot"}}}); break;
        case 3: s << step("S4"); break;
        case 4: s << step("S5", {{"label", "TotPed"}}); break;
        case 5: s << step("S6", {}, true); break;
        case 6: s << step("S7"); break;
        case 7: s << step("S8"); break;
        case 8: s << step("S9"); break;
        case 9: s << step("S10"); break;
        case 10: s << step("S11"); break;
        default: break;
        }
    }
    return s;
}

// The shared steps of the line-item family of layouts 6 to 8, with what sets them apart.
QVector<RecipeStep> lineItemSteps(int layout, const QString& report)
{
    // Layout 6 ends up with neither S5 nor S11, layout 7 with both. Layout 8 has S5 in both
    // templates but S11 just in frxReport13, not in frxReport12.
    QVector<RecipeStep> s;
    if (layout == 6)
        s << step("S1", {{"item", "Item"}, {"title", "Memo147"}}, true);
    else if (layout == 7)
        // Layout 7 carries its item number in Memo151 under the title Memo147.
        s << step("S1", {{"item", "Memo151"}, {"title", "Memo147"}}, true);
    else
        s << step("S1", titleLineArgs(layout), true);
    s << step("S2", {{"quantity", "QtdTot"}, {"values", QStringList{"ValDig", "PreUni", "PreTot"}}});
    s << step("S4");
    if (layout != 6)
        s << step("S5", {{"label", "TotPed"}});
    s << step("S6", {}, true);
    s << step("S7");
    s << step("S8");
    s << step("S9");
    s << step("S10");
    // Report 13 shares layout 7's header and chooses the company's name or picture as it does.
    if (layout == 7 || report == u"frxReport13")
        s << step("S11");
    return s;
}

// Layouts 2, 4 and 5: the item number with its own title memo, the company block named as
// the company chooses (S11), the total label by the order's IPI (S5).
QVector<RecipeStep> plainItemSteps(const QString& report)
{
    // frxReport6 and 7 are layout 5's templates and frxReport8 is layout 4's; layout 2's two
    // templates take the last branch.
    QVector<RecipeStep> s;
    if (report == u"frxReport6")
        s << step("S1", {{"item", "Item_Quib"}, {"title", "Memo100"}}, true);
    else if (report == u"frxReport7")
        s << step("S1", {{"item", "Item"}, {"title", "Memo147"}}, true);
    else if (report == u"frxReport8")
        s << step("S1", {{"item", "Item"}, {"title", "ItemCab"}}, true);
    else
        s << step("S1", {{"item", "Item"}, {"title", "Cabecalho"}}, true);
    // F1 is left out because the S1 above takes its place. With it the recipe would hold two S1
    // steps, and the argument helpers reach just the first one.
    return s << frameSteps({2, 3, 4, 5, 6, 7, 8, 9, 10});
}

// Layouts 9 and 13 to 20 and 200: frame steps, size titles and pre-print steps per layout.
void remainingLayout(Recipe& r)
{
    // Shared by several cases below; each recipe receives its own copy, so a later edit of one
    // recipe's arguments leaves the others alone.
    const RecipeStep p1 = step("P1", {{"label", "Memo82"}});
    const RecipeStep p2 = step("P2", {{"table", "TabRef"}});
    const RecipeStep p6 = step("P6", {{"picture", "ImaFor"}});
    const RecipeStep p7 = step("P7", {{"columns", 15}});
    const auto legend = [](int columns) { return step("S12", {{"rows", 6}, {"columns", columns}}); };
    switch (r.layout) {
    case 9:
        // Layout 0's one-address steps without item number, formats or delivery address.
        r.steps = frameSteps({3, 4, 5, 6, 7, 8, 9, 10}) << legend(10);
        r.prePrint = {p1, p2, p6};
        break;
    case 13:
        // The frame's skipped steps (F1, F3, F4, F9, F10) run here as everywhere else.
        r.steps = frameSteps({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        r.prePrint = {p1, p2};
        break;
    case 14:
        r.steps = frameSteps({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        r.prePrint = {p1, step("P5", {{"format", "##,##0"}}), p2, p6};
        break;
    case 15:
    case 16:
        // Both layouts have a six-row S12, with 12 columns for layout 15 and 13 for layout 16,
        // which also adds P6.
        r.steps = frameSteps({3, 4, 5, 6, 7, 8, 9, 10}) << legend(r.layout == 15 ? 12 : 13);
        r.prePrint = {p1, p2};
        if (r.layout == 16)
            r.prePrint << p6;
        break;
    case 17:
    case 20:
        // No seller line and no frame discount label in these templates: F3 and F7 have nothing to do.
        r.steps = frameSteps({6, 8, 9, 10});
        r.prePrint = {p1, p7};
        if (r.layout == 17)
            r.prePrint << p6;
        break;
    case 18:
        r.steps = frameSteps({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        // No other order recipe sets an item order of its own.
        r.itemOrder = QStringLiteral("CLASSE, DESCRICAO");
        r.prePrint = {p1, step("P2", {{"table", "TabRef"}, {"dotFallsBack", true}}), step("P4", {{"description", "Memo21"}}),
                      step("P5", {{"format", "###,##0"}}), step("P8", {{"label", "NomCla"}})};
        break;
    case 19:
        // F5 runs as in the rest of the frame; the template keeps its own formats.
        r.steps = frameSteps({3, 5, 6, 7, 8, 9, 10});
        r.prePrint = {p1, p6};
        break;
    case 200:
        // The frame's F10 would add S11 without arguments; this layout needs nameAlways, so the
        // step is written out. There are no pre-print steps.
        r.steps = frameSteps({6}) << step("S11", {{"nameAlways", true}});
        // The recipe's own links, beside those of the kind: the two queries that
        // printImportedInvoice opens before it asks for layout 200.
        r.links = {{"frxDBDatasetNFCor", "QNfBaiCor"}, {"frxDBDatasetNFCab", "QNFBaiCab"}};
        break;
    default:
        break;
    }
}

DocKind docKind(const SalesDocumentKind& doc, const OwnPrint& own)
{
    DocKind k;
    k.name = own.name;
    // The two query names must be set before the links below, which copy them into datasets 1 and
    // 2. Datasets 3 to 9 name the same queries for every kind.
    k.headerQuery = doc.entry.sharedHeaderQuery;
    k.itemsQuery = doc.sharedItemsQuery;
    k.itemsTable = doc.itemTable;
    k.numberColumn = doc.numberColumn;
    // dataset 3 reads the agency record the request opens on CodUS
    k.links = {{"frxDBDataset1", k.headerQuery}, {"frxDBDataset2", k.itemsQuery}, {"frxDBDataset3", "QUsu"},
               {"frxDBDataset4", "QRep"},        {"frxDBDataset5", "QCli"},       {"frxDBDataset6", "QRepTam"},
               {"frxDBDataset7", "QTra"},        {"frxDBDataset8", "QRed"},       {"frxDBDataset9", "QVen"}};
    k.pdfPrefix = own.pdfPrefix;
    k.numberLabel = doc.noun;
    // the profile names its subject whole ("O PEDIDO"): the article is what stands before the noun
    Q_ASSERT(doc.article.endsWith(doc.noun));
    // Cuts the noun off the end: "O PEDIDO" with the noun "PEDIDO" loses 6 characters and,
    // trimmed, leaves "O". The assertion above is compiled out of release builds, so a new
    // document kind has to keep its article ending in its noun.
    k.article = doc.article.chopped(doc.noun.size()).trimmed();
    k.archivalPdf = own.archivalPdf;
    k.templateFolder = own.templateFolder;
    k.nullStreetKeepsVariant = own.nullStreetKeepsVariant;
    return k;
}

struct Tables {
    // A deque, because callers keep references to kinds (orderCopy() stores one in a static) and
    // push_back on a deque leaves references to its elements valid. The recipes' vector gives no
    // such promise.
    std::deque<DocKind> kinds;
    QVector<Recipe> recipes;
    // Runs while the static in tables() is being initialised, so nothing called from here may go
    // through tables(): order(), kind() or addRecipe() would re-enter that initialisation, which
    // is undefined behaviour.
    Tables()
    {
        const DocKind o = docKind(SalesDocumentKind::order(), orderPrint());
        kinds.push_back(o);
        // Each row matches exactly one of the layout branches below. A new layout from 13 up also
        // needs a case in remainingLayout, or its recipe has no steps.
        for (const OrderRow& row : kOrderRows) {
            Recipe r;
            r.kind = o.name;
            r.layout = row.layout;
            r.variant = row.variant;
            r.templateName = QString::fromLatin1(row.report);
            r.fill = QString::fromLatin1(row.fill);
            if (row.layout == 0 || row.layout == 3 || row.layout == 10 || row.layout == 11 || row.layout == 12) {
                // Layouts 3, 10 and 11 bind their delivery block to the customer's columns: no S3.
                if (row.layout == 0 && row.variant == 0)
                    r.steps << step("S3");
                // Layout 12 formats the quantity alone; the other grid layouts here run no S2.
                if (row.layout == 12)
                    r.steps << step("S2", {{"quantity", "QtdTot"}});
                // S12 gets 15 columns for layout 3, 8 for layouts 11 and 12, and 10 for layouts 0
                // and 10.
                r.steps << frameSteps({3, 4, 5, 6, 7, 8, 9, 10})
                        << step("S12", {{"rows", 6}, {"columns", row.layout == 3 ? 15 : row.layout >= 11 ? 8 : 10}});
                // Report 17 names its delivery-date label Memo105.
                const char* dateLabel = r.templateName == u"frxReport17" ? "Memo105" : "Memo82";
                r.prePrint = {step("P1", {{"label", dateLabel}}), step("P2", {{"table", "TabRef"}})};
            }
            if (row.layout == 1) {
                // Code and quantity only: the quantity's format is the one format step.
                r.steps << step("S2", {{"quantity", "QtdTot"}}) << frameSteps({3, 4, 5, 6, 7, 8, 9, 10});
                r.prePrint = {step("P1", {{"label", "Memo82"}}), step("P2", {{"table", "TabRef"}})};
            }
            if (row.layout == 2 || row.layout == 4 || row.layout == 5) {
                r.steps = plainItemSteps(r.templateName);
                r.prePrint = {step("P1", {{"label", "Memo82"}})};
                // The pre-print order is built up in place. Layout 2 gets P1, P3, P2, P4, P5;
                // layout 5 the same with another P5 format and no dotFallsBack; layout 4 just P1,
                // P2, P4.
                if (row.layout != 4)
                    r.prePrint << step("P3", {{"report", r.templateName}});
                QVariantMap p2{{"table", "TabRef"}};
                if (row.layout == 2)
                    p2.insert(QStringLiteral("dotFallsBack"), true);
                r.prePrint << step("P2", p2) << step("P4", {{"description", "Memo21"}});
                if (row.layout != 4)
                    r.prePrint << step("P5", {{"format", row.layout == 2 ? "###,##0" : "##,##0"}});
            }
            if (row.layout >= 6 && row.layout <= 8) {
                r.steps = lineItemSteps(row.layout, r.templateName);
                r.prePrint = {step("P1", {{"label", "Memo82"}})};
                // P3 goes in between P1 and P2 for layout 7; layouts 6 and 8 go from P1 straight
                // to P2.
                if (row.layout == 7)
                    r.prePrint << step("P3", {{"report", r.templateName}});
                r.prePrint << step("P2", {{"table", "TabRef"}})
                           << step("P4", {{"description", "Memo21"}});
            }
            if (row.layout == 9 || row.layout >= 13)
                remainingLayout(r);
            recipes << r;
        }
    }
};

// Built on first use rather than at program start, so a kind registered from another file's static
// finds the order's tables ready.
Tables& tables()
{
    static Tables t;
    return t;
}

} // namespace

// Relies on the order kind being pushed first in the Tables constructor and on kinds being added
// at the back.
const DocKind& order() { return tables().kinds.front(); }

// Returned by value so that a twin can start from it and change what differs: orderCopy() replaces
// the name and keeps the "P" prefix.
OwnPrint orderPrint()
{
    OwnPrint p;
    p.name = QStringLiteral("order");
    p.pdfPrefix = QStringLiteral("P");
    return p;
}

// The name decides. If it is already registered, the existing kind is returned, doc and own are
// ignored and the callback does not run, so repeated calls add no duplicate recipes.
const DocKind& registerKind(const SalesDocumentKind& doc, const OwnPrint& own, const std::function<void(const QString&)>& recipes)
{
    if (const DocKind* k = kind(own.name))
        return *k;
    // The kind goes in before its recipes, so the callback can already look it up by name.
    addKind(docKind(doc, own));
    if (recipes)
        recipes(own.name);
    return *kind(own.name);
}

// One shared, constant profile. A caller that needs another failure policy changes a copy, as
// OrderPrinter does.
const PrintProfile& orderProfile()
{
    static const PrintProfile p = [] {
        PrintProfile q;
        q.name = QStringLiteral("order");
        return q;
    }();
    return p;
}

// A reference to the live vector: adding or removing recipes can move its elements, so keep no
// iterator or element pointer across such a call.
const QVector<Recipe>& recipes() { return tables().recipes; }

// Duplicates are not checked. A second recipe for the same kind, layout and variant is stored, but
// find returns the earlier one.
void addRecipe(const Recipe& r) { tables().recipes << r; }

// The kind itself stays registered, so a later registerKind with this name will not rebuild the
// recipes.
void removeRecipes(const QString& kindName)
{
    auto& rs = tables().recipes;
    rs.erase(std::remove_if(rs.begin(), rs.end(), [&](const Recipe& r) { return r.kind == kindName; }), rs.end());
}

// The first kind of a name stays; a later one with the same name is dropped silently.
void addKind(const DocKind& k)
{
    if (!kind(k.name))
        tables().kinds.push_back(k);
}

const DocKind* kind(const QString& name)
{
    for (const DocKind& k : tables().kinds)
        if (k.name == name)
            return &k;
    return nullptr;
}

// The first match wins, so a recipe with variant -1 hides any later one of the same kind and
// layout. The pointer is good until the recipes next change.
const Recipe* find(const QString& kindName, int layout, int variant)
{
    // A layout with one template prints it for any address variant; one with two templates
    // has nothing for a variant other than 0 and 1.
    for (const Recipe& r : tables().recipes)
        if (r.kind == kindName && r.layout == layout && (r.variant == -1 || r.variant == variant))
            return &r;
    return nullptr;
}

// Each layout is listed once, at its first recipe, however many variants it has.
QList<int> layouts(const QString& kindName)
{
    QList<int> out;
    for (const Recipe& r : tables().recipes)
        if (r.kind == kindName && !out.contains(r.layout))
            out << r.layout;
    return out;
}

// takes judges the order's recipe; adjust edits the copy, which already carries the twin's name.
// Recipes of other twins are passed over. A second call for the same twin appends a second set.
int deriveRecipes(const QString& twin, const std::function<bool(const Recipe&)>& takes, const std::function<void(Recipe&)>& adjust)
{
    // Collected apart and appended after the loop, because growing the vector while it is being
    // walked would invalidate the iteration. For the same reason neither callback may add or
    // remove recipes.
    QVector<Recipe> derived;
    for (const Recipe& o : tables().recipes) {
        if (o.kind != order().name || !takes(o))
            continue;
        Recipe r = o;
        r.kind = twin;
        adjust(r);
        derived << r;
    }
    tables().recipes << derived;
    return int(derived.size());
}

static RecipeStep* stepOf(QVector<RecipeStep>& steps, const QString& id);

Recipe layout9ItemsRecipe(const Recipe& grid, int variant, const QString& templateName, const QString& fill)
{
    // Kind, layout, links and item order carry over from the grid; template, fill, steps and
    // pre-print steps are replaced.
    Recipe r = grid;
    r.variant = variant;
    r.templateName = templateName;
    r.fill = fill;
    // stepOf needs a vector it may modify and grid is constant, hence the copy.
    QVector<RecipeStep> own = grid.steps;
    const auto argsOf = [&own](const char* id) {
        const RecipeStep* s = stepOf(own, QString::fromLatin1(id));
        return s ? s->args : QVariantMap();
    };
    // S7 and S9 keep the arguments the grid had, so the twin's adjustments must be made before
    // this call: the order copy's nullName on S9 survives here. A step absent from the grid gives
    // empty arguments. S10 stands before S7 here, unlike in the frame.
    r.steps = {step("S2", {{"quantity", "QtdTot"}, {"values", QStringList{"PreUni", "PreTot"}}}), step("S6", {}, true),
               step("S10", {{"system", "Memo4"}, {"typed", "Memo1"}}), step("S7", argsOf("S7")), step("S8"), step("S9", argsOf("S9"))};
    r.prePrint = {step("P1", {{"label", "Memo82"}}), step("P4", {{"description", "Memo21"}})};
    return r;
}

int deriveRecipesSplittingLayout9(const QString& twin, const std::function<bool(const Recipe&)>& takes,
                                  const std::function<void(Recipe&)>& adjust, const Layout9Split& split)
{
    const auto page = [&](Recipe r) {
        // An empty std::function throws when called, so the hook is tested first. It is applied to
        // the line-item recipes, not to a size grid kept for variant 1.
        if (split.adjustPage)
            split.adjustPage(r);
        return r;
    };
    // The grids are set aside because adding recipes inside the callback would disturb the loop in
    // deriveRecipes.
    QVector<Recipe> grids;
    const int n = deriveRecipes(twin, takes, [&](Recipe& r) {
        adjust(r);
        if (r.layout != 9)
            return;
        // The order's layout 9 has variant -1, which find accepts for any address variant; left
        // so, it would hide the line-item recipe appended below.
        r.variant = 1;
        // Saved before r may be overwritten, so the second recipe is still derived from the grid
        // and its arguments.
        grids << r;
        if (split.lineItemsInBothVariants)
            r = page(layout9ItemsRecipe(r, 1, QStringLiteral("frxReport18"), QStringLiteral("FillLayout9ItemsOneAddress")));
    });
    for (const Recipe& grid : grids)
        addRecipe(page(layout9ItemsRecipe(grid)));
    // Every layout 9 recipe counts twice. The order copy takes 21 order recipes, one of them
    // layout 9, and gets 22.
    return n + int(grids.size());
}

QString titleLine(int layout, bool withItem)
{
    // Layouts without a title line of this kind give a null string rather than an error.
    switch (layout) {
    case 2: return placeTitles(kTitles2, withItem);
    case 5: return placeTitles(kTitles5, withItem);
    case 6: return placeTitles(kTitles6, withItem);
    case 7:
    case 8: return placeTitles(kTitles78, withItem);
    default: return QString();
    }
}

// Both lines are handed over, since whether the item number is shown is not decided when the
// recipe is built.
QVariantMap titleLineArgs(int layout)
{
    return {{"item", "Item"}, {"heading", "Cabecalho"}, {"without", titleLine(layout, false)}, {"with", titleLine(layout, true)}};
}

static RecipeStep* stepOf(QVector<RecipeStep>& steps, const QString& id)
{
    // Finds the first step with the id. The pointer is good until the vector changes. Walking a
    // non-const QVector detaches it from copies that share its data, so editing a derived recipe
    // leaves the order's untouched.
    for (RecipeStep& s : steps)
        if (s.id == id)
            return &s;
    return nullptr;
}

void mergeArgs(QVector<RecipeStep>& steps, const QString& id, const QVariantMap& args)
{
    // Keys already present take the new value, the other arguments stay; without such a step
    // nothing happens.
    if (RecipeStep* s = stepOf(steps, id))
        s->args.insert(args);
}

void setArgs(QVector<RecipeStep>& steps, const QString& id, const QVariantMap& args)
{
    if (RecipeStep* s = stepOf(steps, id))
        s->args = args;
}

void removeArg(QVector<RecipeStep>& steps, const QString& id, const QString& arg)
{
    if (RecipeStep* s = stepOf(steps, id))
        s->args.remove(arg);
}

void removeStep(QVector<RecipeStep>& steps, const QString& id)
{
    // Takes out every step with the id, where the argument helpers touch just the first.
    steps.erase(std::remove_if(steps.begin(), steps.end(), [&](const RecipeStep& s) { return s.id == id; }), steps.end());
}

static void moveNextTo(QVector<RecipeStep>& steps, const QString& id, const QString& other, bool after)
{
    RecipeStep* s = stepOf(steps, id);
    // Equal ids must stop here: removing the step would also remove the place to put it.
    if (!s || !stepOf(steps, other) || id == other)
        return;
    // Copied first, because removeStep leaves s dangling.
    const RecipeStep moved = *s;
    removeStep(steps, id);
    // The position is read after the removal, which may have shifted it. Moving S1 after S4 in S1,
    // S2, S4 leaves S2, S4, finds S4 at 1 and inserts at 2: S2, S4, S1.
    const qsizetype at = stepOf(steps, other) - steps.data();
    steps.insert(at + (after ? 1 : 0), moved);
}

void moveBefore(QVector<RecipeStep>& steps, const QString& id, const QString& other)
{
    moveNextTo(steps, id, other, false);
}

void moveAfter(QVector<RecipeStep>& steps, const QString& id, const QString& other)
{
    moveNextTo(steps, id, other, true);
}

// For use while a twin's recipe is adjusted; layouts other than 13 and 19 pass through unchanged.
void removeTwinDesignSteps(int layout, QVector<RecipeStep>& steps)
{
    if (layout == 13)
        for (const char* id : {"S1", "S4", "S5", "S10"})
            removeStep(steps, QLatin1String(id));
    else if (layout == 19)
        removeStep(steps, QStringLiteral("S6"));
}

QString userEmailFolder(TDMTab& dm)
{
    const int user = session().CodUsu;
    // User number 0 has no row to look up and gets the common folder.
    if (user == 0)
        return AppPaths::emailDir();
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select NOME, PASTA from USUSEN where CODUSU = :C"),
                            {{QStringLiteral("C"), user}});
    // NOME is read just for this test: a row whose name is null counts as no user.
    if (!q.next() || q.value(0).isNull())
        return AppPaths::emailDir();
    // a row without a folder would otherwise name "/Email" at the top of the file system
    const QString folder = q.value(1).toString().trimmed();
    if (folder.isEmpty())
        return AppPaths::emailDir();
    return AppPaths::toNative(folder) + QStringLiteral("/Email");
}

} // namespace printkind
