/*
 * Passes the bonus kind to the shared items window.
 */
#include "bonus/bonus_items_086.h"

TRepForDet086::TRepForDet086(QWidget* parent) : TRepForDet040(SalesDocumentKind::bonus(), parent) {}
