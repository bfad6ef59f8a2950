#pragma once
// The look-up filter buttons of the list windows: the button opens the kind's look-up window
// modally and takes the code and name of the row left current in its shared query; "Desfazer"
// clears the filter. Written once, the kinds as data.
#include <QString>

class QLabel;
class QWidget;

namespace Mail {

struct LookupFilterKind {
    const char* window;     // the look-up window
    const char* query;      // its shared query
    const char* codeColumn;
    const char* nameColumn;
};

inline constexpr LookupFilterKind kCompanyFilter{"TRepForDet023", "QRep", "CODIGO", "NOME"};
inline constexpr LookupFilterKind kCustomerFilter{"TRepForDet031", "QCli", "CODIGO", "NOME"};

struct LookupFilter {
    const LookupFilterKind& kind;
    int* code;
    QLabel* label;
    QWidget* focusAfter = nullptr;

    // ApplyLookupFilter: with no row to take, code 0 and "SEM FILTRO".
    void apply();
    // ClearLookupFilter.
    void clear();
    // Takes the current row of the kind's query (what apply() does after the look-up closed).
    void takeCurrent();
};

inline constexpr const char* kNoFilter = "SEM FILTRO";

} // namespace Mail
