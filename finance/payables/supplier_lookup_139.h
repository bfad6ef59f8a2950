#pragma once
#include "ui/lookup_window.h"

// The supplier look-up, "CONSULTA FORNECEDOR CTAS.A PAGAR  POR NOME - 139": names that contain
// the typed text, listed in the database's order; the choice is the current row of QForCPR.
// It keeps the minimise command.
class TRepForDet139 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet139(QWidget* parent = nullptr) : LookupWindow(Descriptor(), parent) {}
};
