#pragma once
#include "ui/lookup_window.h"

class QComboBox;
class QPushButton;

// The contact look-up, "Consulta contatos por nome - 094": names searched as typed in the list,
// a filter by the kind of record the contacts belong to. The choice is QContatos' current row.
class TRepForDet094 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet094(QWidget* parent = nullptr);

    QComboBox* AQuem = nullptr;
    QPushButton* Aplica = nullptr;
    QPushButton* LimpaFiltro = nullptr; // "Todos"

    void AplicaClick();
    void LimpaFiltroClick();

protected:
    void FirstActivation() override;
};
