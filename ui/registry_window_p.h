#pragma once
// The registry window's own controls, for its own file only: member windows, other windows and
// tests reach them by their object names or through the window's calls.
#include "ui/registry_window.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class QWidget;

struct RegistryWindow::Controls {
    QWidget* Tela1 = nullptr;            // the fields
    QScrollArea* FieldsScroll = nullptr; // holds Tela1
    QLineEdit* Codigo = nullptr;
    QLabel* TitleLabel = nullptr;
    QWidget* Tela2 = nullptr;         // the list's side, only with a list
    QTableView* Lista = nullptr;      // only with a list
    QPushButton* Seleciona = nullptr; // only with a list
    QPushButton* Grava = nullptr;
    QPushButton* Elimina = nullptr;
    QWidget* TelaRodape = nullptr;
    QPushButton* Consulta = nullptr;
};
