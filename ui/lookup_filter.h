#pragma once
// The look-up filter buttons of the list and report windows, written once: the filter button
// opens its kind's look-up window modally and takes the code and the name of the row left
// current in the look-up's shared query into the window's filter code and label; "Desfazer"
// clears the filter. A window declares its filters (kind, fields, variant); it writes no
// handler of its own.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>

class QAbstractButton;
class QLabel;
class QObject;
class QWidget;

// What one kind of filter opens and reads.
struct LookupFilterKind {
    QString name;           // "company", "customer"...
    QString window;         // the look-up window, by its registry name
    QString query;          // the shared query it leaves on the choice
    QString codeColumn;     // becomes the filter code; empty: the name is the filter value
    QString nameColumn;     // becomes the label's caption
    QString steeringField;  // the look-up's field a filter may set before showing it
    QString failureMessage; // shown when no row can be taken, before the filter is cleared
    QString valueColumn;    // the filter text where it is not the name (a product's factory code)
    QString table;          // where a typed value is looked up on valueColumn; empty: none is typed
};

namespace LookupFilterKinds {
const LookupFilterKind& company();       // 023, QRep
const LookupFilterKind& customer();      // 031, QCli
const LookupFilterKind& seller();        // 009, QVen, steered by Ativado
const LookupFilterKind& region();        // 011, QReg, "REGIÃO NÃO SELECIONADA..."
const LookupFilterKind& customerGroup(); // 017, QGruCli
const LookupFilterKind& productClass();  // 025, QCla, steered by CodRep
const LookupFilterKind& collection();    // 029, QLin, steered by CodRep; the description is the value
const LookupFilterKind& product();       // 033, QPro, steered by FilRepTra; the factory code is the value

// A kind by its name: the built-in ones and those a later part of the program adds (its
// look-up window comes with it); nullptr when unknown.
const LookupFilterKind* find(const QString& name);
void add(const LookupFilterKind& kind);
QStringList names();
} // namespace LookupFilterKinds

// One filter of a window: its kind, the window's fields it fills, and the window's variant of
// the failure step.
struct LookupFilter {
    static constexpr const char* kNoFilter = "SEM FILTRO";

    // What a failed choice does.
    enum class OnFailure {
        Clear,     // code 0 (text empty), label back to the cleared caption
        KeepLabel, // code 0 (text empty), the label left as it was
        Report,    // no failure step: the failure is reported and the filter keeps its value
    };

    const LookupFilterKind& kind;
    int* code = nullptr;           // the filter code (0 = no filter)
    QLabel* label = nullptr;
    QWidget* focusAfter = nullptr; // the field that gets the focus after a choice
    QString* text = nullptr;       // the filter text of a kind without a code column
    QVariant steering = QVariant(); // set on the kind's steering field when valid
    OnFailure onFailure = OnFailure::Clear;
    QString clearedCaption = QString::fromLatin1(kNoFilter); // "CLAS.sem filtro" in some windows

    // ApplyLookupFilter: the look-up shown modally, then takeCurrent(). Nothing happens while
    // the kind's look-up window is not part of the program.
    void apply();
    // ClearLookupFilter.
    void clear();
    // Takes the current row of the kind's shared query (what apply() does once the look-up
    // has closed); false when there was no row to take.
    bool takeCurrent();
    // A value typed in the window: the kind's shared query opened on the first row of its table
    // holding it and that row taken; an empty text, or one not found, clears the filter.
    bool takeTyped(const QString& typed);

    // The filter button and its "Desfazer" wired to apply() and clear(); the filter must live as
    // long as `context`. The button is offered only while the look-up window is registered.
    void bind(QAbstractButton* applyButton, QAbstractButton* undoButton, QObject* context);
};

// The filters a window declares, each bound to its two buttons.
class LookupFilterSet {
public:
    LookupFilter& add(LookupFilter filter, QAbstractButton* applyButton, QAbstractButton* undoButton, QObject* context)
    {
        filters_.push_back(std::move(filter));
        filters_.back().bind(applyButton, undoButton, context);
        return filters_.back();
    }

private:
    std::deque<LookupFilter> filters_; // stable addresses for the buttons' connections
};
