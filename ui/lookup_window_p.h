#pragma once
// The look-up window's controls, for its own file only: other windows and tests reach them by
// their object names or through the window's calls.
#include "ui/lookup_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

struct LookupWindow::Controls {
    QLabel* TitleLabel = nullptr;
    QLineEdit* CamPes = nullptr; // visible search field
    QLineEdit* Edit1 = nullptr;  // hidden: the search text
    QTableView* Lista = nullptr;
    QPushButton* Seleciona = nullptr;
};
