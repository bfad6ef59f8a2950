#pragma once
// What printing needs of a kind of sales document, and how a request of one caller behaves,
// as data: the order kind and the order profile are filled in here; later kinds (quotes,
// warranties, bonus orders, the copies) add their own rows and recipes.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>
#include <functional>

class TDMTab;

// One dataset link of the report module: the name templates use and the shared query behind it.
struct DatasetLink {
    QString name;   // "frxDBDataset1"
    QString query;  // "QCapPed"
};

struct DocKind {
    QString name;                 // "order"
    QString headerQuery;          // the caller positions it on the document: "QCapPed"
    QString itemsQuery;           // "QImpPed"
    QString itemsTable;           // "ImpPed"
    QString numberColumn;         // header column of the document number: "PEDIDO"
    QVector<DatasetLink> links;   // frxDBDataset1..11
    QString pdfPrefix;            // "P"
    QString numberLabel;          // "PEDIDO", in messages
    QString article;              // "O", before the noun in messages: "O PEDIDO", "A GARANTIA"
    bool archivalPdf = true;      // PDF/A-1b
    // A folder of the template tree holding the kind's own templates, each an overlay whose
    // base is the order template of the same name ("quotes"); empty: the order set itself.
    QString templateFolder;
    // A customer without a street (null RUA) keeps the company's address variant: its billing
    // and delivery streets never count as equal to it.
    bool nullStreetKeepsVariant = false;

    // The noun with its article, as messages name the document: "O PEDIDO".
    QString named() const { return article + u' ' + numberLabel; }
};

struct SalesDocumentKind;

// What a kind's print states of its own; the rest comes from its document profile.
struct OwnPrint {
    QString name;                 // "quote"
    QString pdfPrefix;            // "ORC"
    bool archivalPdf = true;
    QString templateFolder;       // "quotes"; empty: the order set
    bool nullStreetKeepsVariant = false;
};

// What a kind's own check before a request decides: print; refuse with its message (the
// request still clears the hand-off file, then ends unprinted); or stop at once, quietly.
struct PrintGate {
    enum class Outcome { Print, Refuse, Stop };
    Outcome outcome = Outcome::Print;
    QString reason;
};

struct Recipe;
struct RecipeStep;

struct PrintProfile {
    enum class FailurePolicy { Message, Silent };
    QString name;
    bool handOff = true;          // write "ArqTra[NNN].TXT" after a PDF
    bool previewOnly = false;     // mode 9 previews as well (no PDF)
    int productOrderPosition = 5; // option position: items by product code ("1"); 0: never
    int descriptionOrderPosition = 10; // option position: items by description (wins); 0: never
    FailurePolicy failure = FailurePolicy::Message;
    // The reason, before the folder's name, when the e-mail folder cannot be made; empty: the
    // framework's own wording.
    QString folderFailure;
    // Run first, on the document's number (the items of some kinds are checked before
    // anything is touched); none: every request prints.
    std::function<PrintGate(TDMTab&, const DocKind&, int number)> gate;
    QString pdfPrefix;            // empty: the kind's
    int lastLayout = -1;          // the highest layout this caller prints; -1: every layout
    // The e-mail folder of the request; none: the root's "Email".
    std::function<QString(TDMTab&)> emailFolder;
    // The caller's own arguments over the recipe's steps; none: the recipe as it stands.
    std::function<void(const Recipe&, QVector<RecipeStep>&)> adjustSteps;
};

// One step of a recipe: its name ("S1", "P3") and what it takes (object names, texts,
// column counts, formats); guarded steps catch their own failure.
struct RecipeStep {
    QString id;
    QVariantMap args;
    bool guarded = false;
};

struct Recipe {
    QString kind;                 // DocKind::name
    int layout = 0;
    int variant = -1;             // 0, 1; -1 for every variant
    QString templateName;         // "frxReport9"
    QString fill;                 // the fill routine's name, for messages and tests
    QVector<RecipeStep> steps;    // fill steps, in order
    QVector<RecipeStep> prePrint; // run from the band hook while the report is prepared
    QString itemOrder;            // the items read again in this order, whatever the options say
    QVector<DatasetLink> links;   // datasets of this template beyond the kind's
};

namespace printkind {

const DocKind& order();
const PrintProfile& orderProfile();
// The order's own print, as the kinds that print the order state it.
OwnPrint orderPrint();

// The one registration of a kind: its header and items queries, items table, number column
// and noun from `doc`; the dataset links of every template (frxDBDataset1..9) over its two
// queries and the shared ones; `own`. `recipes` then adds its recipes under its name. Returns
// the kind as kept; a name registered before keeps its first registration.
const DocKind& registerKind(const SalesDocumentKind& doc, const OwnPrint& own,
                            const std::function<void(const QString& name)>& recipes = {});

// Every recipe known; tests add synthetic ones with addRecipe (kept until removeRecipes).
const QVector<Recipe>& recipes();
void addRecipe(const Recipe& r);
void removeRecipes(const QString& kind);
void addKind(const DocKind& k);
const DocKind* kind(const QString& name);
// The recipe for (kind, layout, variant); nullptr when there is none (a variant other than 0
// and 1 finds only the layouts with one template for both).
const Recipe* find(const QString& kind, int layout, int variant);
// The layouts the kind serves with at least one recipe.
QList<int> layouts(const QString& kind);

// A twin's recipes, derived from the order's: a copy of each order recipe that `takes`
// accepts, kept under the twin's name once `adjust` has made the twin's differences (its
// steps, its before-print steps) and nothing else. Returns how many were added.
int deriveRecipes(const QString& twin, const std::function<bool(const Recipe&)>& takes,
                  const std::function<void(Recipe&)>& adjust);

// How a twin prints layout 9 beyond deriveRecipes.
struct Layout9Split {
    // Variant 1 as the line-item page too, on report 18 (the claim, the bonus); else the
    // order's picture grid.
    bool lineItemsInBothVariants = false;
    // Run on each line-item page once it is made.
    std::function<void(Recipe&)> adjustPage;
};

// deriveRecipes for the twins that print layout 9 apart by the customer's addresses: the
// order's picture grid where they are the customer's own (variant 1; or the line-item page, as
// `split` says), and elsewhere frxReport19, a line-item page with no seller, total label or
// company block, where the company's PedRep keeps the system's number (1) or the number typed
// from the order block (2); its customer line and agency block take the twin's grid's
// arguments.
int deriveRecipesSplittingLayout9(const QString& twin, const std::function<bool(const Recipe&)>& takes,
                                  const std::function<void(Recipe&)>& adjust, const Layout9Split& split = {});

// The line-item page of layout 9 made from a twin's derived recipe of that layout: frxReport19's
// steps (formats of quantity and both prices, tax regime, PedRep between the system's number
// and the order block's, customer line, discount label, agency block) and its delivery label
// and description, the customer line and agency block keeping the twin's arguments. The one
// builder of that page for every twin.
Recipe layout9ItemsRecipe(const Recipe& twinLayout9, int variant = 0, const QString& templateName = QStringLiteral("frxReport19"),
                          const QString& fill = QStringLiteral("FillLayout9Items"));

// The item column's titles as one header line, as the kinds write it into "Cabecalho" on
// layouts 5, 6, 7 and 8 and the look-ups on layout 2: "It.  " before "Código" with the item
// title, six blanks without it, then each title after its run of blanks. Empty for another
// layout.
QString titleLine(int layout, bool withItem);
// The item-number step's arguments that write that line: the numbers by the company's "Item".
QVariantMap titleLineArgs(int layout);

// The edits a twin makes to steps copied from the order's; each does nothing where the step
// is not in the list.
void mergeArgs(QVector<RecipeStep>& steps, const QString& id, const QVariantMap& args);
void setArgs(QVector<RecipeStep>& steps, const QString& id, const QVariantMap& args);
void removeArg(QVector<RecipeStep>& steps, const QString& id, const QString& arg);
void removeStep(QVector<RecipeStep>& steps, const QString& id);
// `id` moved right before (or after) `other`, where both are in the list.
void moveBefore(QVector<RecipeStep>& steps, const QString& id, const QString& other);
void moveAfter(QVector<RecipeStep>& steps, const QString& id, const QString& other);
// What the quote and the claim leave out of the order's steps on layouts 13 and 19: 13 prints
// its item column, seller, numbers and total label as designed, 19 its tax regime empty.
void removeTwinDesignSteps(int layout, QVector<RecipeStep>& steps);

// The e-mail folder of the profiles that write into the user's own folder: the logged-in
// user's folder (USUSEN.PASTA) + "Email" when the user's row has a name and a folder, else the
// root's "Email". Throws DbError.
QString userEmailFolder(TDMTab& dm);

} // namespace printkind
