#pragma once
#include "ui/lookup_window.h"

// The carrier look-up, "CONSULTA TRASPORTADORA  POR NOME - 010": the choice is QTra's current row.
class TRepForDet010 : public LookupWindow {
    Q_OBJECT
public:
    static LookupDescriptor Descriptor();
    explicit TRepForDet010(QWidget* parent = nullptr) : LookupWindow(Descriptor(), parent) {}
};
