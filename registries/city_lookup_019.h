#pragma once
#include "ui/lookup_window.h"

// The city look-up, "Consulta cidades por nome - 019": keys typed in the list, the search
// column chosen by a column title (name at first). The choice is QCid's current row.
class TRepForDet019 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet019(QWidget* parent = nullptr);

protected:
    void FirstActivation() override;
};
