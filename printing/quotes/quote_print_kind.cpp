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

// Start positions (1-based) of the column titles in the title line with the item title.
struct TitleAt {
    const char* title;
    int at;
};

const TitleAt kTitles5[] = {{"It.", 1},       {"Código", 6},    {"Descrição", 21}, {"Unid.", 64}, {"Qtd.", 76}, {"Vl.Bruto", 82},
                            {"Des.", 93},     {"Val.Liq.", 102}, {"Ipi", 113},      {"St.", 122},  {"Vl.Total", 131}};
const TitleAt kTitles6[] = {{"It.", 1},   {"Código", 6},    {"Descrição", 21}, {"Unid.", 79},    {"Qtd.", 91},
                            {"Vl.Bruto", 99}, {"Des.", 112}, {"Val.Liq.", 122}, {"Vl.Total", 134}};
const TitleAt kTitles78[] = {{"It.", 1},       {"Código", 6},     {"Descrição", 21}, {"Unid.", 68}, {"Qtd.", 80},
                             {"Vl.Bruto", 89}, {"Val.Liq.", 105}, {"Ipi", 116},      {"St.", 125},  {"Vl.Total", 134}};

template <size_t N>
QString placeTitles(const TitleAt (&titles)[N])
{
    QString line;
    for (const TitleAt& t : titles) {
        line = line.leftJustified(t.at - 1, u' ');
        line += QString::fromUtf8(t.title);
    }
    return line;
}

QVariantMap textForm(int layout)
{
    return {{"item", "Item"}, {"heading", "Cabecalho"}, {"independent", true},
            {"without", quoteprint::titleLine(layout, false)}, {"with", quoteprint::titleLine(layout, true)}};
}

QVariantMap visibilityForm(const char* title)
{
    return {{"item", "Item"}, {"title", title}, {"independent", true}};
}

QVariantMap formats(const QStringList& values)
{
    return {{"quantity", "QtdTot"}, {"values", values}};
}

QVariantMap formats(const char* unitPrice)
{
    return formats(QStringList{"ValDig", QString::fromLatin1(unitPrice), "PreTot"});
}

// The customer line: a customer without a name is an error; `extension` says whether the line
// may get " / " and the code, and whether a failure there is caught.
// `distinctFromCode`: the company's number must also differ from the customer's code text.
enum class Extension { Never, Guarded, Unguarded };
RecipeStep customerLine(Extension e, bool distinctFromCode = false)
{
    QVariantMap args{{"nameRequired", true}};
    if (e == Extension::Never)
        args.insert(QStringLiteral("extend"), false);
    if (e == Extension::Guarded)
        args.insert(QStringLiteral("extensionGuarded"), true);
    if (distinctFromCode)
        args.insert(QStringLiteral("distinctFromCode"), true);
    return quoteStep("S7", args);
}

const QVariantMap kDotsForNull{{"nullName", ".."}};

// Layouts 0 and 3: the size grid's frame, the size titles of the company's six grids.
QVector<RecipeStep> sizeGridSteps(const Recipe& r)
{
    QVector<RecipeStep> s;
    if (r.layout == 0 && r.variant == 0)
        s << quoteStep("S3");
    s << quoteStep("S4") << quoteStep("S5", {{"label", "TotPed"}}) << quoteStep("S6", {}, true) << customerLine(Extension::Never)
      << quoteStep("S8") << quoteStep("S9", kDotsForNull) << quoteStep("S11", kDotsForNull) << quoteStep("S10")
      << quoteStep("S12", {{"rows", 6}, {"columns", r.layout == 3 ? 15 : 10}});
    return s;
}

// The line-item layouts, block by block in each routine's own order.
QVector<RecipeStep> lineItemSteps(const Recipe& r)
{
    const RecipeStep seller = quoteStep("S4"), total = quoteStep("S5", {{"label", "TotPed"}}), taxRegime = quoteStep("S6", {}, true);
    const RecipeStep discount = quoteStep("S8"), agency = quoteStep("S9", kDotsForNull), company = quoteStep("S11", kDotsForNull);
    const RecipeStep numbers = quoteStep("S10");
    QVector<RecipeStep> s;
    switch (r.layout) {
    case 2:
        s << quoteStep("S1", visibilityForm("Cabecalho"), true) << quoteStep("S2", formats("PreUni999")) << seller << total << taxRegime
          << customerLine(Extension::Guarded) << discount << agency << numbers << company;
        break;
    case 4:
        // No total label: "TotPed" keeps its caption.
        s << quoteStep("S1", visibilityForm("ItemCab"), true) << quoteStep("S2", formats("PreUni")) << seller << taxRegime
          << customerLine(Extension::Guarded) << discount << agency << numbers << company;
        break;
    case 5:
        // The templates hold "Item" but no "Cabecalho": the item number alone follows the company.
        s << quoteStep("S1", textForm(5), true) << quoteStep("S2", formats("PreUni")) << seller << total << taxRegime
          << customerLine(Extension::Guarded) << discount << agency << numbers << company;
        break;
    case 6:
        // No total label and no company block; the options are the ones the entry read.
        s << quoteStep("S1", textForm(6), true) << quoteStep("S2", formats("PreUni999")) << seller << taxRegime
          << customerLine(Extension::Unguarded) << discount << agency << numbers;
        break;
    case 7:
        // The templates hold neither "Item" nor "Cabecalho": the item numbers always print.
        s << quoteStep("S1", textForm(7), true) << quoteStep("S2", formats("PreUni")) << seller << total << taxRegime
          << customerLine(Extension::Unguarded) << discount << agency << numbers << company;
        break;
    case 8:
        // No company block: report 13 shows the company's logo as designed.
        s << quoteStep("S1", textForm(8), true) << quoteStep("S2", formats("PreUni")) << seller << total << taxRegime;
        if (r.variant == 1)
            s << customerLine(Extension::Unguarded) << numbers;
        else
            s << numbers << customerLine(Extension::Unguarded);
        s << discount << agency;
        break;
    default:
        break;
    }
    return s;
}

// Layouts 1 and 9 to 20: the blocks each routine runs, in its order.
QVector<RecipeStep> remainingSteps(const Recipe& r)
{
    const RecipeStep seller = quoteStep("S4"), total = quoteStep("S5", {{"label", "TotPed"}}), taxRegime = quoteStep("S6", {}, true);
    const RecipeStep discount = quoteStep("S8"), agency = quoteStep("S9", kDotsForNull), company = quoteStep("S11", kDotsForNull);
    const RecipeStep numbers = quoteStep("S10"), quantity = quoteStep("S2", {{"quantity", "QtdTot"}});
    const RecipeStep itemColumn = quoteStep("S1", visibilityForm("Cabecalho"), true);
    const auto standard = [&](Extension e, bool distinctFromCode = false) {
        return QVector<RecipeStep>{seller, total, taxRegime, customerLine(e, distinctFromCode), discount, agency, company, numbers};
    };
    const auto titles = [](int columns) { return quoteStep("S12", {{"rows", 6}, {"columns", columns}}); };
    switch (r.layout) {
    case 1:
        return QVector<RecipeStep>{quantity} + standard(Extension::Unguarded);
    case 9:
        if (r.templateName == u"frxReport19")
            // No seller, total label or company block on this page; the company's PedRep keeps
            // the quote number (1) or the number typed from the order block (2).
            return {quoteStep("S2", formats({"PreUni", "PreTot"})), taxRegime,
                    quoteStep("S10", {{"system", "Memo4"}, {"typed", "Memo1"}}), customerLine(Extension::Unguarded), discount, agency};
        return standard(Extension::Unguarded) << titles(10);
    case 10:
        return standard(Extension::Unguarded) << titles(10);
    case 11:
        return standard(Extension::Unguarded) << titles(8);
    case 12:
        return QVector<RecipeStep>{quantity} + standard(Extension::Unguarded) << titles(8);
    case 13:
        // Seller, item column, numbers and total label as designed, whatever the options say.
        return {quoteStep("S2", formats("PreUni")), taxRegime, customerLine(Extension::Unguarded), discount, agency, company};
    case 14:
    case 18:
        return QVector<RecipeStep>{itemColumn, quoteStep("S2", formats("PreUni"))} + standard(Extension::Guarded);
    case 15:
        return standard(Extension::Guarded, true) << titles(12);
    case 16:
        return standard(Extension::Guarded) << titles(13);
    case 17:
    case 20:
        // Reports 28 and 31 have no seller line, total label, tax regime or discount label.
        return {customerLine(Extension::Guarded), agency, company, numbers};
    case 19:
        // The tax regime prints empty on this layout.
        return {seller, customerLine(Extension::Guarded), discount, agency, company, numbers};
    default:
        return {};
    }
}

// The steps run while a report is prepared, per report.
QVector<RecipeStep> prePrintSteps(const Recipe& r)
{
    const int n = r.templateName.mid(QStringLiteral("frxReport").size()).toInt();
    const RecipeStep forecast = quoteStep("P1", {{"label", "Memo82"}});
    const RecipeStep table = quoteStep("P2", {{"table", "TabRef"}, {"nullFallsBack", true}});
    const RecipeStep picture = quoteStep("P6", {{"picture", "ImaFor"}});
    const RecipeStep description = quoteStep("P4", {{"description", "Memo21"}});
    const RecipeStep titles = quoteStep("P7", {{"columns", 15}});
    switch (n) {
    case 18:
    case 26:
        return {forecast, table, picture};
    case 19:
        return {forecast, description};
    case 24:
        return {forecast, quoteStep("P5", {{"format", "##,##0"}}), table, picture};
    case 28:
        return {forecast, titles, picture};
    case 29:
        // "." falls back on the quote's reference too; a class without a row keeps the
        // "not found" name.
        return {forecast, quoteStep("P2", {{"table", "TabRef"}, {"nullFallsBack", true}, {"dotFallsBack", true}}), description,
                quoteStep("P5", {{"format", "###,##0"}}), quoteStep("P8", {{"label", "NomCla"}, {"missingNotFound", true}})};
    case 30:
        return {forecast, picture};
    case 31:
        return {forecast, titles};
    default:
        break;
    }
    QVector<RecipeStep> s{forecast, table};
    if (n >= 14)
        return s;
    if (n >= 4 && n <= 9)
        s << quoteStep("P3", {{"form", "wording"}});
    if (n == 11)
        s << quoteStep("P3", {{"report", r.templateName}});
    if (n >= 4)
        s << description;
    return s;
}

struct QuoteTables {
    const DocKind* kind = nullptr;
    QuoteTables()
    {
        initQuoteReports();
        DocKind k;
        k.name = QStringLiteral("quote");
        k.headerQuery = QStringLiteral("QOrcCap");
        k.itemsQuery = QStringLiteral("QOrcCor");
        k.itemsTable = SalesDocumentKind::quote().itemTable;
        k.numberColumn = QStringLiteral("PEDIDO");
        // Dataset 3 reads the agency record the entry opens on CodUS.
        k.links = {{"frxDBDataset1", "QOrcCap"}, {"frxDBDataset2", "QOrcCor"}, {"frxDBDataset3", "QUsu"},
                   {"frxDBDataset4", "QRep"},    {"frxDBDataset5", "QCli"},    {"frxDBDataset6", "QRepTam"},
                   {"frxDBDataset7", "QTra"},    {"frxDBDataset8", "QRed"},    {"frxDBDataset9", "QVen"}};
        k.pdfPrefix = QStringLiteral("ORC");
        k.numberLabel = QStringLiteral("ORÇAMENTO");
        k.article = QStringLiteral("O");
        k.archivalPdf = true;
        k.templateFolder = QStringLiteral("quotes");
        printkind::addKind(k);
        kind = printkind::kind(k.name);
        const QString order = printkind::order().name;
        QVector<Recipe> quotes;
        const auto finish = [](Recipe r) {
            r.steps = r.layout == 0 || r.layout == 3 ? sizeGridSteps(r) : r.layout >= 2 && r.layout <= 8 ? lineItemSteps(r) : remainingSteps(r);
            r.prePrint = prePrintSteps(r);
            return r;
        };
        for (const Recipe& o : printkind::recipes()) {
            if (o.kind != order || !quoteLayout(o.layout))
                continue;
            Recipe r;
            r.kind = k.name;
            r.layout = o.layout;
            r.variant = o.variant;
            r.templateName = o.templateName;
            r.fill = o.fill;
            r.itemOrder = o.itemOrder;
            if (r.layout == 9) {
                // Where the customer has addresses of its own, layout 9 prints a line-item page.
                Recipe items = r;
                items.variant = 0;
                items.templateName = QStringLiteral("frxReport19");
                items.fill = QStringLiteral("FillLayout9Items");
                quotes << finish(items);
                r.variant = 1;
            }
            quotes << finish(r);
        }
        for (const Recipe& r : quotes)
            printkind::addRecipe(r);
    }
};

} // namespace

namespace printkind {

const DocKind& quote()
{
    static const QuoteTables t;
    return *t.kind;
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
                } else if (st.id == u"S1" && r.layout == 2) {
                    st.args = {{"item", "Item"}, {"heading", "Cabecalho"}, {"independent", true}, {"oneLine", true},
                               {"without", quoteprint::lookupTitleLine(false)}, {"with", quoteprint::lookupTitleLine(true)}};
                }
            }
        };
        return q;
    }();
    return p;
}

} // namespace printkind

namespace quoteprint {

QString titleLine(int layout, bool withItem)
{
    const QString line = layout == 5 ? placeTitles(kTitles5) : layout == 6 ? placeTitles(kTitles6) : placeTitles(kTitles78);
    return withItem ? line : QString(6, u' ') + line.mid(5);
}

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

QString lookupTitleLine(bool withItem)
{
    const QString titles = QStringLiteral("Código") + QString(9, u' ') + QStringLiteral("Descrição") + QString(23, u' ')
                           + QStringLiteral("Unid.  Qtd. Vl.Bruto  Des.   Desc.Mult.") + QString(7, u' ')
                           + QStringLiteral("Val.Liq.   Ipi   St.    Vl.Total");
    return (withItem ? QStringLiteral("It.  ") : QString(6, u' ')) + titles;
}

} // namespace quoteprint
