#pragma once
#include "orders/store/order_complement.h"

#include <QFrame>
#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The order's cancellation panel `TelCan`: who cancelled, the reason and the date. The order
// window edits it ("GRAVA", "Desfazer"); the order lists show it read-only with "SAIR" only.
class CancellationPanel : public QFrame {
    Q_OBJECT
public:
    enum class Mode { Editable, ReadOnly };
    CancellationPanel(QWidget* parent, Mode mode);

    QList<QRadioButton*> QUEM; // "O Cliente", "O Representante", "A Representada"
    QLineEdit* CanObs = nullptr;
    QLineEdit* DataCanPed = nullptr;
    QPushButton* Grava = nullptr;    // "GRAVA" (editable only)
    QPushButton* Desfazer = nullptr; // "Desfazer" (editable only)
    QPushButton* Sair = nullptr;     // "SAIR": hides the panel

    // The panel cleared, then filled from the view (no choice and no date left empty).
    void fill(const CancellationView& v);
    // The item chosen, -1 for none.
    int chosen() const;

private:
    Mode mode_;
};

// "Sit.Cancelado" of the order lists: the panel filled from the stored order and shown docked
// on the left of its parent, with the focus in it. A failed read leaves it hidden.
void ShowCancellationPanel(CancellationPanel& panel, TDMTab& dm, int order);
