#pragma once
// The order-list window's controls, for its own file only: other windows and tests reach them
// by their object names or through the window's calls. Included by that file after its header
// (including the header here would make the two a circle of units).

class PeriodFields;
class ProgressStrip;
class QLabel;
class QPushButton;
class QTableView;

struct OrderListWindow::Controls {
    QTableView* DBGrid1 = nullptr;
    QPushButton* SpeedButton4 = nullptr; // "Seleciona todos"
    QPushButton* SpeedButton9 = nullptr; // "Tira Seleção"
    QPushButton* VerPed = nullptr;       // "Ver pedidos", or the descriptor's caption
    QLabel* SitPedCap = nullptr;         // with the search bar
    ProgressStrip* Progresso = nullptr;  // in the grid's place while a search runs (003)
    // the period search (the descriptor's PeriodLine)
    QPushButton* SpeedButton22 = nullptr; // "FILTRAR POR REPRESENTADA"
    QPushButton* SpeedButton5 = nullptr;  // "Desfazer"
    QPushButton* SpeedButton6 = nullptr;  // "FILTRAR POR CLIENTE"
    QPushButton* SpeedButton7 = nullptr;  // "Desfazer"
    QLabel* FRep = nullptr;
    QLabel* FCli = nullptr;
    PeriodFields* Period = nullptr;
    QPushButton* Executa = nullptr;
};
