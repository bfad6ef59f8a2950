#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

// The frame of the look-up windows, laid out on `window`: at the top ("TelaTop") the title and
// the search field ("CamPes", upper case as typed) with the hidden field the search follows
// ("Edit1"); in the middle ("Tela1") the read-only list, whose titles take clicks; in the foot
// ("TelaRodape") "SELECIONA".
struct LookupFrame {
    QLabel* title = nullptr;
    QLineEdit* search = nullptr;
    QLineEdit* edit1 = nullptr;
    QTableView* list = nullptr;
    QVBoxLayout* middle = nullptr; // holds the list; what the window adds goes under it
    QPushButton* choose = nullptr;

    static LookupFrame build(QWidget* window, const QString& title, const QString& listName);
};
