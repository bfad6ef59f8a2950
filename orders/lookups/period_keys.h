#pragma once
class QWidget;
class WindowConventions;

// The keys of a list's period search, the bar's or the period line's.
struct PeriodKeys {
    bool endBackToStart = true;   // Esc in the end date goes to the start
    bool searchBackToEnd = false; // Esc on "Executa pesquisa" goes to the end date
    bool enterSteps = false;      // Enter goes start, end, "Executa pesquisa"
    bool gridBackToEnd = false;   // Esc in the grid goes to the end date
};

struct PeriodWidgets {
    QWidget* start = nullptr;
    QWidget* end = nullptr;
    QWidget* search = nullptr;
};

// Esc in the start closes the window; the rest as `keys` asks, the grid's Esc where given.
void wirePeriodKeys(WindowConventions& c, const PeriodWidgets& w, const PeriodKeys& keys, QWidget* grid);
