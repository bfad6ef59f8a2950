#pragma once
#include "ui/lookup_window.h"

// The region look-up, "Consulta região por descrição - 011": the choice is the current row of
// QReg.
class TRepForDet011 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet011(QWidget* parent = nullptr) : LookupWindow(Descriptor(), parent) {}
};
