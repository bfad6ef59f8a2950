#include "printing/quotes/quote_print_kind.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

static void initQuoteReports()
{
    // the resources of a static library are linked only when referenced
    Q_INIT_RESOURCE(quote_reports);
}

namespace {

RecipeStep quoteStep(const char* id, QVariantMap args = {}, bool guarded = false)
{
    return RecipeStep{QString::fromLatin1(id), std::move(args), guarded};
}

// The quote layouts the entry dispatches: the order's own layouts 0 to 20, each quote template
// an overlay of the order template of the same name.
bool quoteLayout(int layout) { return layout >= 0 && layout <= 20; }

QVariantMap textForm(int layout)
{
    QVariantMap args = printkind::titleLineArgs(layout);
    args.insert(QStringLiteral("independent"), true);
    return args;
}

// The customer line: a customer without a name is an error; `extension` says whether the line
// may get " / " and the code, and whether a failure there is caught.
// `distinctFromCode`: the company's number must also differ from the customer's code text.
enum class Extension { Never, Guarded, Unguarded };
QVariantMap customerLine(Extension e, bool distinctFromCode = false)
{
    QVariantMap args{{"nameRequired", true}};
    if (e == Extension::Never)
        args.insert(QStringLiteral("extend"), false);
    if (e == Extension::Guarded)
        args.insert(QStringLiteral("extensionGuarded"), true);
    if (distinctFromCode)
        args.insert(QStringLiteral("distinctFromCode"), true);
    return args;
}

Extension extensionOf(int layout)
{
    switch (layout) {
    case 0:
    case 3:
        return Extension::Never;
    case 2:
    case 4:
    case 5:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
        return Extension::Guarded;
    default:
        return Extension::Unguarded;
    }
}

const QVariantMap kDotsForNull{{"nullName", ".."}};

void setUnitPrice(QVector<RecipeStep>& steps, const char* unitPrice)
{
    printkind::mergeArgs(steps, QStringLiteral("S2"), {{"values", QStringList{"ValDig", QString::fromLatin1(unitPrice), "PreTot"}}});
}

// The quote's fill steps over the order's of the same layout: the blocks each quote routine
// runs otherwise, in its own order.
void adjustSteps(const Recipe& r, QVector<RecipeStep>& s)
{
    using namespace printkind;
    const QString S1 = QStringLiteral("S1"), S4 = QStringLiteral("S4"), S5 = QStringLiteral("S5"), S6 = QStringLiteral("S6");
    const QString S7 = QStringLiteral("S7"), S8 = QStringLiteral("S8"), S9 = QStringLiteral("S9"), S10 = QStringLiteral("S10");
    const QString S11 = QStringLiteral("S11");
    // every layout: the item column apart from the customer line, a customer without a name
    // refused, ".." for an agency or company without a name
    mergeArgs(s, S1, {{"independent", true}});
    setArgs(s, S7, customerLine(extensionOf(r.layout), r.layout == 15));
    mergeArgs(s, S9, kDotsForNull);
    mergeArgs(s, S11, kDotsForNull);
    const bool lineItems = r.layout >= 2 && r.layout <= 8 && r.layout != 3;
    if (!lineItems)
        moveBefore(s, S11, S10); // the company block before the numbers
    switch (r.layout) {
    case 2:
        setUnitPrice(s, "PreUni999");
        break;
    case 4:
        removeStep(s, S5); // no total label: "TotPed" keeps its caption
        break;
    case 5:
        // The templates hold "Item" but no "Cabecalho": the item number alone follows the company.
    case 7:
        // The templates hold neither "Item" nor "Cabecalho": the item numbers always print.
        setArgs(s, S1, textForm(r.layout));
        break;
    case 6:
        // No total label and no company block; the options are the ones the entry read.
        setArgs(s, S1, textForm(6));
        setUnitPrice(s, "PreUni999");
        break;
    case 8:
        // No company block: report 13 shows the company's logo as designed.
        removeStep(s, S11);
        if (r.variant == 1)
            moveBefore(s, S10, S8);
        else
            moveBefore(s, S10, S7);
        break;
    default:
        break;
    }
    removeTwinDesignSteps(r.layout, s);
}

// The quote's steps run while a report is prepared, over the order's: the price table falls
// back on a null reference; the payment wording of reports 4 to 9, report 11's own and none
// on report 10, after the price table; no quantity format on layouts 2 and 5.
void adjustPrePrint(const Recipe& r, QVector<RecipeStep>& s)
{
    using namespace printkind;
    const QString P1 = QStringLiteral("P1"), P2 = QStringLiteral("P2"), P3 = QStringLiteral("P3"), P5 = QStringLiteral("P5");
    const int n = r.templateName.mid(QStringLiteral("frxReport").size()).toInt();
    mergeArgs(s, P2, {{"nullFallsBack", true}});
    mergeArgs(s, QStringLiteral("P8"), {{"missingNotFound", true}}); // a class without a row keeps the "not found" name
    if (n == 17)
        setArgs(s, P1, {{"label", "Memo82"}}); // the quote's report 17 names its date label as the others
    if (r.layout == 2)
        removeArg(s, P2, QStringLiteral("dotFallsBack"));
    if (r.layout == 2 || r.layout == 5)
        removeStep(s, P5);
    if (n >= 4 && n <= 9) {
        removeStep(s, P3);
        const qsizetype at = std::find_if(s.begin(), s.end(), [&](const RecipeStep& st) { return st.id == P2; }) - s.begin();
        s.insert(at + 1, quoteStep("P3", {{"form", "wording"}}));
    } else if (n == 10) {
        removeStep(s, P3);
    } else {
        moveAfter(s, P3, P2);
    }
}

} // namespace

namespace printkind {

const DocKind& quote()
{
    static const DocKind& k = registerKind(SalesDocumentKind::quote(), {.name = QStringLiteral("quote"), .pdfPrefix = QStringLiteral("ORC"),
                                                                       .templateFolder = QStringLiteral("quotes")},
                                           [](const QString& name) {
                                               initQuoteReports();
                                               deriveRecipesSplittingLayout9(name, [](const Recipe& o) { return quoteLayout(o.layout); },
                                                                             [](Recipe& r) {
                                                                                 adjustSteps(r, r.steps);
                                                                                 adjustPrePrint(r, r.prePrint);
                                                                             });
                                           });
    return k;
}

const PrintProfile& quoteProfile()
{
    static const PrintProfile p = [] {
        PrintProfile q;
        q.name = QStringLiteral("quote");
        q.folderFailure = QStringLiteral("Não Pude Criar o diretório ");
        q.gate = quoteprint::checkItems;
        return q;
    }();
    return p;
}

const PrintProfile& quoteLookupProfile()
{
    static const PrintProfile p = [] {
        PrintProfile q = quoteProfile();
        q.name = QStringLiteral("quote look-up");
        q.handOff = false;
        q.productOrderPosition = q.descriptionOrderPosition = 0;
        q.gate = nullptr;
        q.pdfPrefix = QStringLiteral("Orc");
        q.lastLayout = 12;
        q.emailFolder = printkind::userEmailFolder;
        q.adjustSteps = [](const Recipe& r, QVector<RecipeStep>& steps) {
            for (RecipeStep& st : steps) {
                if (st.id == u"S7") {
                    for (const char* k : {"extend", "extensionGuarded", "distinctFromCode"})
                        st.args.remove(QLatin1String(k));
                    st.args.insert(QStringLiteral("distinctAsNumber"), true);
                }
            }
            quoteprint::setLookupTitleLine(r, steps);
        };
        return q;
    }();
    return p;
}

} // namespace printkind

namespace quoteprint {

PrintGate checkItems(TDMTab& dm, const DocKind& kind, int number)
{
    SharedQuery& items = dm.Q(kind.itemsQuery);
    items.open(QStringLiteral("select ITEM from ") + kind.itemsTable + QStringLiteral(" where PEDIDO = :Pedido"),
               {{QStringLiteral("Pedido"), number}});
    if (!items.hasRow())
        return {PrintGate::Outcome::Refuse, QStringLiteral("ERRO - PROVAVELMENTE VC NÃO TEM ITEM NO ORÇAMENTO")};
    if (items.integer(QStringLiteral("ITEM"), -1) == 999)
        return {PrintGate::Outcome::Stop, QStringLiteral("o primeiro item do orçamento é o 999")};
    return {};
}

void setLookupTitleLine(const Recipe& r, QVector<RecipeStep>& steps)
{
    if (r.layout != 2)
        return;
    QVariantMap args = textForm(2);
    args.insert(QStringLiteral("oneLine"), true);
    printkind::setArgs(steps, QStringLiteral("S1"), args);
}

} // namespace quoteprint
