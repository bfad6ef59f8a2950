#pragma once
#include "ui/lookup_window.h"

// The class look-up, "Consulta classe por descrição - 025": the choice is the current row of
// QCla. CodRep lists that company's classes with those of company 0; ColSel narrows both to a
// collection.
class TRepForDet025 : public LookupWindow {
    Q_OBJECT
    Q_PROPERTY(int CodRep MEMBER CodRep)
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet025(QWidget* parent = nullptr);

    int CodRep = 0;
    QString ColSel;

protected:
    QList<LookupCondition> openingConditions() const override;
    void FirstActivation() override;
    void SearchCleared() override;
};
