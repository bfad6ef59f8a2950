#pragma once
#include "ui/lookup_window.h"

// The colour look-up, "Consulta cor - 027": the choice is the current row of QCor. Codrep
// lists only that company's colours.
class TRepForDet027 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet027(QWidget* parent = nullptr);

    int Codrep = 0;

protected:
    QList<LookupCondition> openingConditions() const override;
    void FirstActivation() override;
};
