#include "printing/print_kind.h"

#include <deque>

namespace printkind {

namespace {

// The order layouts as the print entry dispatches them: (layout, variant) -> template, fill.
struct OrderRow {
    int layout, variant;
    const char* report;
    const char* fill;
};

const OrderRow kOrderRows[] = {
    {0, 0, "frxReport1", "FillSizeColourGrid"},
    {0, 1, "frxReport2", "FillSizeColourGridOneAddress"},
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
};

const QString kCabecalhoWithout = QStringLiteral(
    "      Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        Val.Liq.   Ipi      St.      Vl.Total");
const QString kCabecalhoWith = QStringLiteral(
    "It.  Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        Val.Liq.   Ipi      St.      Vl.Total");

RecipeStep step(const char* id, QVariantMap args = {}, bool guarded = false)
{
    return RecipeStep{QString::fromLatin1(id), std::move(args), guarded};
}

// The shared steps of the line-item family of layouts 6 to 8, with what sets them apart.
QVector<RecipeStep> lineItemSteps(int layout, const QString& report)
{
    QVector<RecipeStep> s;
    if (layout == 6)
        s << step("S1", {{"item", "Item"}, {"title", "Memo147"}}, true);
    else if (layout == 7)
        // Layout 7 carries its item number in Memo151 under the title Memo147.
        s << step("S1", {{"item", "Memo151"}, {"title", "Memo147"}}, true);
    else
        s << step("S1", {{"item", "Item"}, {"heading", "Cabecalho"}, {"without", kCabecalhoWithout},
                         {"with", kCabecalhoWith}}, true);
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
    QVector<RecipeStep> s;
    if (report == u"frxReport6")
        s << step("S1", {{"item", "Item_Quib"}, {"title", "Memo100"}}, true);
    else if (report == u"frxReport7")
        s << step("S1", {{"item", "Item"}, {"title", "Memo147"}}, true);
    else if (report == u"frxReport8")
        s << step("S1", {{"item", "Item"}, {"title", "ItemCab"}}, true);
    else
        s << step("S1", {{"item", "Item"}, {"title", "Cabecalho"}}, true);
    s << step("S2", {{"quantity", "QtdTot"}, {"values", QStringList{"ValDig", "PreUni", "PreTot"}}})
      << step("S4") << step("S5", {{"label", "TotPed"}}) << step("S6", {}, true) << step("S7") << step("S8")
      << step("S9") << step("S10") << step("S11");
    return s;
}

struct Tables {
    std::deque<DocKind> kinds;
    QVector<Recipe> recipes;
    Tables()
    {
        DocKind o;
        o.name = QStringLiteral("order");
        o.headerQuery = QStringLiteral("QCapPed");
        o.itemsQuery = QStringLiteral("QImpPed");
        o.itemsTable = QStringLiteral("ImpPed");
        o.numberColumn = QStringLiteral("PEDIDO");
        o.links = {{"frxDBDataset1", "QCapPed"}, {"frxDBDataset2", "QImpPed"}, {"frxDBDataset3", "QUsu"},
                   {"frxDBDataset4", "QRep"},    {"frxDBDataset5", "QCli"},    {"frxDBDataset6", "QRepTam"},
                   {"frxDBDataset7", "QTra"},    {"frxDBDataset8", "QRed"},    {"frxDBDataset9", "QVen"}};
        o.pdfPrefix = QStringLiteral("P");
        o.numberLabel = QStringLiteral("PEDIDO");
        kinds.push_back(o);
        for (const OrderRow& row : kOrderRows) {
            Recipe r;
            r.kind = o.name;
            r.layout = row.layout;
            r.variant = row.variant;
            r.templateName = QString::fromLatin1(row.report);
            r.fill = QString::fromLatin1(row.fill);
            if (row.layout == 0) {
                if (row.variant == 0)
                    r.steps << step("S3");
                r.steps << step("S4") << step("S5", {{"label", "TotPed"}}) << step("S6", {}, true) << step("S7")
                        << step("S8") << step("S9") << step("S10") << step("S11")
                        << step("S12", {{"rows", 6}, {"columns", 10}});
                r.prePrint = {step("P1", {{"label", "Memo82"}}), step("P2", {{"table", "TabRef"}})};
            }
            if (row.layout == 2 || row.layout == 4 || row.layout == 5) {
                r.steps = plainItemSteps(r.templateName);
                r.prePrint = {step("P1", {{"label", "Memo82"}})};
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
                if (row.layout == 7)
                    r.prePrint << step("P3", {{"report", r.templateName}});
                r.prePrint << step("P2", {{"table", "TabRef"}})
                           << step("P4", {{"description", "Memo21"}});
            }
            recipes << r;
        }
    }
};

Tables& tables()
{
    static Tables t;
    return t;
}

} // namespace

const DocKind& order() { return tables().kinds.front(); }

const PrintProfile& orderProfile()
{
    static const PrintProfile p{QStringLiteral("order"), true, false, 5, 10, PrintProfile::FailurePolicy::Message};
    return p;
}

const QVector<Recipe>& recipes() { return tables().recipes; }

void addRecipe(const Recipe& r) { tables().recipes << r; }

void removeRecipes(const QString& kindName)
{
    auto& rs = tables().recipes;
    rs.erase(std::remove_if(rs.begin(), rs.end(), [&](const Recipe& r) { return r.kind == kindName; }), rs.end());
}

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

const Recipe* find(const QString& kindName, int layout, int variant)
{
    for (const Recipe& r : tables().recipes)
        if (r.kind == kindName && r.layout == layout && (r.variant == -1 || r.variant == variant) &&
            (variant == 0 || variant == 1))
            return &r;
    return nullptr;
}

QList<int> layouts(const QString& kindName)
{
    QList<int> out;
    for (const Recipe& r : tables().recipes)
        if (r.kind == kindName && !out.contains(r.layout))
            out << r.layout;
    return out;
}

} // namespace printkind
