#pragma once
#include "ui/lookup_window.h"

// The seller look-up, "CONSULTA VENDEDORES POR NOME - 009": opens on the active sellers unless
// the caller sets Ativado = 1; the choice is the current row of QVen. No list shows the
// password column.
class TRepForDet009 : public LookupWindow {
    Q_OBJECT
    Q_PROPERTY(int Ativado MEMBER Ativado)
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet009(QWidget* parent = nullptr);

    int Ativado = 0; // 1 = deactivated sellers listed too

    void ResetSellerListTitles();

protected:
    bool includeInactive() const override { return Ativado == 1; }
    void SearchCleared() override { ResetSellerListTitles(); }
};
