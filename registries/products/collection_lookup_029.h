#pragma once
#include "ui/lookup_window.h"

// The collection look-up, "Consulta coleção - 029": the choice is the current row of QLin
// (callers read DESCRICAO). CodRep lists that company's collections with those of company 0;
// SoAtivo 9 lists deactivated ones too.
class TRepForDet029 : public LookupWindow {
    Q_OBJECT
    Q_PROPERTY(int CodRep MEMBER CodRep)
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet029(QWidget* parent = nullptr);

    int CodRep = 0;
    int SoAtivo = 0;

protected:
    QList<LookupCondition> openingConditions() const override;
    void FirstActivation() override;
};
