/*
 * Holds the table of look-up kinds and moves a chosen row from a shared query into a window's
 * filter fields. A button click runs apply(), which shows the kind's window modally and then calls
 * takeCurrent(); a typed value runs takeTyped(), which opens the same query on that value and ends
 * in takeCurrent() too. The shared query in DMTab is the link between look-up and filter: the row
 * it stands on when the window has closed is the choice, and no other result is passed back.
 */
#include "ui/lookup_filter.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "ui/lookup_store.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <deque>

namespace LookupFilterKinds {
namespace {

LookupFilterKind kind(const char* name, const char* window, const char* query, const char* code, const char* shown,
                      const char* steering = "", const QString& failure = {})
{
    return {QString::fromLatin1(name),   QString::fromLatin1(window), QString::fromLatin1(query),
            QString::fromLatin1(code),   QString::fromLatin1(shown),  QString::fromLatin1(steering),
            failure};
}

// Adds what takeTyped() needs; a kind left without these two columns has its filter cleared by any
// typed value.
LookupFilterKind typed(LookupFilterKind k, const char* valueColumn, const char* table)
{
    k.valueColumn = QString::fromLatin1(valueColumn);
    k.table = QString::fromLatin1(table);
    return k;
}

// Stable addresses: windows keep references to their kinds.
std::deque<LookupFilterKind>& table()
{
    // Built at the first call, so find() and add() work whatever the order of static
    // initialisation. push_back on a deque leaves references to its elements valid.
    static std::deque<LookupFilterKind> kinds{
        kind("company", "TRepForDet023", "QRep", "CODIGO", "NOME"),
        kind("customer", "TRepForDet031", "QCli", "CODIGO", "NOME"),
        kind("seller", "TRepForDet009", "QVen", "CODIGO", "NOME", "Ativado"),
        kind("region", "TRepForDet011", "QReg", "CODIGO", "DESCRICAO", "", QStringLiteral("REGIÃO NÃO SELECIONADA...")),
        kind("customerGroup", "TRepForDet017", "QGruCli", "CODIGO", "DESCRICAO"),
        kind("productClass", "TRepForDet025", "QCla", "CODIGO", "DESCRICAO", "CodRep"),
        kind("collection", "TRepForDet029", "QLin", "", "DESCRICAO", "CodRep"),
        typed(kind("product", "TRepForDet033", "QPro", "", "DESCRICAO", "FilRepTra"), "COD_DA_FABRICA", "PRODUTO"),
    };
    return kinds;
}

// The name must be one of table()'s, since the result of find() is dereferenced as it comes. add()
// replaces or appends but never removes, so the built-in names stay found.
const LookupFilterKind& builtIn(const char* name)
{
    return *find(QString::fromLatin1(name));
}

} // namespace

const LookupFilterKind& company() { return builtIn("company"); }
const LookupFilterKind& customer() { return builtIn("customer"); }
const LookupFilterKind& seller() { return builtIn("seller"); }
const LookupFilterKind& region() { return builtIn("region"); }
const LookupFilterKind& customerGroup() { return builtIn("customerGroup"); }
const LookupFilterKind& productClass() { return builtIn("productClass"); }
const LookupFilterKind& collection() { return builtIn("collection"); }
const LookupFilterKind& product() { return builtIn("product"); }

const LookupFilterKind* find(const QString& name)
{
    for (const LookupFilterKind& k : table())
        if (k.name == name)
            return &k;
    return nullptr;
}

void add(const LookupFilterKind& kind)
{
    for (LookupFilterKind& k : table())
        if (k.name == kind.name) {
            // Assigned in place, so a window already holding a reference to this kind sees the new
            // values.
            k = kind;
            return;
        }
    table().push_back(kind);
}

QStringList names()
{
    QStringList out;
    for (const LookupFilterKind& k : table())
        out << k.name;
    return out;
}

} // namespace LookupFilterKinds

void LookupFilter::apply()
{
    WindowRegistry& reg = windowRegistry();
    if (!reg.isAvailable(kind.window))
        return;
    reg.showModal(kind.window, [this](QWidget* w) {
        // Both are needed: a kind with a steering field, such as seller with "Ativado", leaves the
        // look-up's field alone when the filter gives no value.
        if (!kind.steeringField.isEmpty() && steering.isValid())
            w->setProperty(kind.steeringField.toLatin1().constData(), steering);
    });
    takeCurrent();
}

void LookupFilter::clear()
{
    if (code)
        *code = 0;
    if (text)
        text->clear();
    if (label)
        label->setText(clearedCaption);
}

bool LookupFilter::takeCurrent()
{
    QVariant c, n;
    // Stays false with no DMTab, a closed query, no current row, or a null in either column; all
    // of these go to the failure step below.
    bool readable = false;
    bestEffort("the row a look-up left, taken as nothing chosen", [&] {
        if (DMTab) {
            SharedQuery& q = DMTab->Q(kind.query);
            if (q.isOpen() && q.hasRow()) {
                n = q.value(kind.nameColumn);
                // The filter value by order of preference: CODIGO for company, COD_DA_FABRICA for
                // product, which has no code column, and the description itself for collection,
                // which has neither.
                c = !kind.codeColumn.isEmpty()  ? q.value(kind.codeColumn)
                    : !kind.valueColumn.isEmpty() ? q.value(kind.valueColumn)
                                                  : n;
                readable = !c.isNull() && !n.isNull();
            }
        }
    });
    bool isCode = false;
    const int v = c.toInt(&isCode);
    // A kind with a code column also needs a code that reads as an integer: "12" is taken, "A12"
    // fails. Without a code column the number does not matter, and *code is left untouched even if
    // the value happens to be numeric.
    if (readable && (kind.codeColumn.isEmpty() || isCode)) {
        if (!kind.codeColumn.isEmpty() && code)
            *code = v;
        if (text)
            *text = c.toString();
        if (label)
            label->setText(n.toString());
        if (focusAfter)
            focusAfter->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Returns before any field is touched, so the earlier choice stays in force.
    if (onFailure == OnFailure::Report) {
        ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL LER O REGISTRO ESCOLHIDO"));
        return false;
    }
    if (!kind.failureMessage.isEmpty())
        ShowMessageForm(kind.failureMessage);
    if (code)
        *code = 0;
    if (text)
        text->clear();
    if (label && onFailure == OnFailure::Clear)
        label->setText(clearedCaption);
    return false;
}

bool LookupFilter::takeTyped(const QString& typed)
{
    const QString value = typed.trimmed();
    if (value.isEmpty() || kind.table.isEmpty() || kind.valueColumn.isEmpty() || !DMTab) {
        clear();
        return false;
    }
    // A database error clears the filter whatever onFailure says. When the query opens but holds
    // no row, takeCurrent() fails instead and onFailure decides.
    try {
        OpenLookupValue(DMTab->Q(kind.query), kind.table, kind.valueColumn, value);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        clear();
        return false;
    }
    return takeCurrent();
}

// Either button may be null. The handlers capture `this`, so the filter must not move after this
// call; LookupFilterSet therefore stores it in its deque first and binds it there.
void LookupFilter::bind(QAbstractButton* applyButton, QAbstractButton* undoButton, QObject* context)
{
    if (applyButton) {
        offerWindow(applyButton, kind.window, applyButton->text());
        QObject::connect(applyButton, &QAbstractButton::clicked, context, [this] { apply(); });
    }
    if (undoButton)
        QObject::connect(undoButton, &QAbstractButton::clicked, context, [this] { clear(); });
}
