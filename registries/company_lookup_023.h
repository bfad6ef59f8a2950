#pragma once
#include "ui/lookup_window.h"

// The represented-company look-up, "Consulta representada por nome - 023": lists the companies
// by name, deactivated ones (ESTADO 1) only when the caller sets Todas = 1; a click on a column
// title chooses the code, the name or the trade name as the search column. The choice is the
// current row of QRep.
class TRepForDet023 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet023(QWidget* parent = nullptr);

    int Todas = 0; // 1 = deactivated companies listed too

protected:
    bool includeInactive() const override { return Todas == 1; }
    void FirstActivation() override;
};
